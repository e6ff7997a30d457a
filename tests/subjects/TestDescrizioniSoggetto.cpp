// A subject quoted in prose: the identity texts, the contacts, the SYLK rows and the
// lists of selected subjects, over rows given as field maps.
#include "subjects/DescrizioniSoggetto.h"

#include <QDate>
#include <QVariantMap>
#include <gtest/gtest.h>

using namespace subjects;

namespace {

// The map is captured by value, so the reader stays usable after a temporary such as the result of
// con() is gone. A field not in the map reads as an invalid QVariant, which stands for an empty
// column.
LettoreCampo riga(const QVariantMap& m) {
  return [m](const QString& campo) { return m.value(campo); };
}

// DDINAS is a real date, not text, because the outputs format it differently: "5 marzo 1970" in
// prose and "05/03/1970" in a SYLK cell.
const QVariantMap kRossi{{"NATURA", "PERSONA FISICA"}, {"COGNOME-RAGSOC", "Rossi"}, {"NOME", "Mario"},
                         {"SESSO", "MASCHILE"},        {"LDINAS", "Pavia"},          {"PDINAS", "PV"},
                         {"DDINAS", QDate(1970, 3, 5)}, {"LDIRES", "Milano"},        {"PDIRES", "MI"},
                         {"IDIRES", "Via Roma"},       {"NCIVICODIRES", "12"},       {"CODFIS", "RSSMRA70C05G388X"}};

// Works on a copy, so the shared constants stay unchanged. An existing key is replaced, which is
// how a case empties a field: {"TRIBUNALE", ""}.
QVariantMap con(QVariantMap m, const QVariantMap& altri) {
  for (auto it = altri.cbegin(); it != altri.cend(); ++it) m.insert(it.key(), it.value());
  return m;
}

// The operating seat has no province on purpose: the text must then read "Asti" without brackets.
const QVariantMap kAcme{{"NATURA", "PERSONA GIURIDICA"}, {"COGNOME-RAGSOC", "Acme S.r.l."},
                        {"LSEDELEG", "Torino"},          {"PSEDELEG", "TO"},
                        {"ISEDELEG", "Corso Francia"},   {"NCIVICOSEDELEG", "3"},
                        {"LSEDEOPE", "Asti"},            {"TRIBUNALE", "Torino"},
                        {"REGIMP", "TO-123"},            {"REA", "456"},
                        {"CODFIS", "01234567890"},       {"PIVA", "01234567890"},
                        {"LEGALI", "Bianchi Anna"}};

struct CasoDescrizione {
  // Becomes part of the test's name through the lambda given at instantiation, so it must be
  // unique and made of letters, digits or underscores.
  const char* nome;
  QVariantMap riga;
  const char* atteso;
};

class Descrizione : public ::testing::TestWithParam<CasoDescrizione> {};

TEST_P(Descrizione, Testo) {
  EXPECT_EQ(ComponiDescrizioneSoggetto(false, riga(GetParam().riga)), QString::fromUtf8(GetParam().atteso));
}

// A piece whose field is empty disappears together with its comma and lead-in words. Some pieces
// depend on others: the street number 4 is dropped when there is no street, and the register and
// R.E.A. numbers vanish without a court even though their fields are filled. An empty sex gives
// the feminine "nata".
INSTANTIATE_TEST_SUITE_P(
    Casi, Descrizione,
    ::testing::Values(
        CasoDescrizione{"PersonaFisicaDueCitta", kRossi,
                        "Rossi Mario, nato a Pavia (PV) il giorno 5 marzo 1970, residente in Milano (MI), Via Roma n. "
                        "12, codice fiscale RSSMRA70C05G388X"},
        CasoDescrizione{"SessoVuotoNata",
                        {{"NATURA", "PERSONA FISICA"}, {"COGNOME-RAGSOC", "Verdi"}, {"NOME", "Lucia"}, {"LDINAS", "Como"}},
                        "Verdi Lucia, nata a Como"},
        CasoDescrizione{"SenzaNomeNeViaIlCivicoNonCompare",
                        {{"NATURA", "PERSONA FISICA"}, {"COGNOME-RAGSOC", "Neri"}, {"LDIRES", "Lodi"},
                         {"NCIVICODIRES", "4"}},
                        "Neri, residente in Lodi"},
        CasoDescrizione{"PersonaGiuridica", kAcme,
                        "Acme S.r.l., con sede legale in Torino (TO), Corso Francia n. 3, sede operativa in Asti, "
                        "iscritta presso il Tribunale di Torino, Reg. Imp. TO-123, R.E.A. n. 456, codice fiscale "
                        "01234567890, partita IVA 01234567890, rappresentata da Bianchi Anna"},
        CasoDescrizione{"SenzaTribunaleNienteRegistro", con(kAcme, {{"TRIBUNALE", ""}, {"LSEDEOPE", ""}, {"LEGALI", ""}}),
                        "Acme S.r.l., con sede legale in Torino (TO), Corso Francia n. 3, codice fiscale 01234567890, "
                        "partita IVA 01234567890"}),
    [](const ::testing::TestParamInfo<CasoDescrizione>& caso) { return std::string(caso.param.nome); });

// A minimal RTF reader: groups, control words, \'hh, \uN with its stand-in, "\par".
// Returns false on unbalanced braces or a dangling backslash.
bool leggiRtf(const QString& rtf, QString* testo) {
  // Brace depth. Plain characters are kept only at depth 0 or 1, so the text of nested groups is
  // left out.
  int livello = 0;
  int salta = 0;
  for (int i = 0; i < rtf.size(); ++i) {
    const QChar c = rtf.at(i);
    if (c == QLatin1Char('{')) {
      ++livello;
    } else if (c == QLatin1Char('}')) {
      // A closing brace with no open group makes the text invalid at once; groups left open are
      // caught by the final return.
      if (--livello < 0) return false;
    } else if (c == QLatin1Char('\\')) {
      if (++i >= rtf.size()) return false;
      const QChar d = rtf.at(i);
      // A backslash before a non-letter is a complete escape: \{ gives the brace itself and
      // doesn't touch the depth.
      if (!d.isLetter()) {
        if (d == QLatin1Char('\'')) {
          *testo += QChar(rtf.mid(i + 1, 2).toInt(nullptr, 16));
          // Passes over the two hex digits; the loop's own increment then moves to the next
          // character.
          i += 2;
        } else {
          *testo += d;
        }
        continue;
      }
      QString parola;
      while (i < rtf.size() && rtf.at(i).isLetter()) parola += rtf.at(i++);
      QString numero;
      while (i < rtf.size() && (rtf.at(i).isDigit() || rtf.at(i) == QLatin1Char('-'))) numero += rtf.at(i++);
      // A space ends the control word and is swallowed by the loop's increment. Anything else must
      // be read again: in "\b0, con" the index steps back to the 0 so that the comma comes next.
      if (i < rtf.size() && rtf.at(i) != QLatin1Char(' ')) --i;  // the delimiter is part of the text
      if (parola == QLatin1String("par")) *testo += QLatin1Char('\n');
      // RTF writes this number as signed 16 bits, so values above 32767 arrive negative; the cast
      // wraps them back, for example -10179 to 55357.
      if (parola == QLatin1String("u")) {
        *testo += QChar(char16_t(numero.toInt()));
        salta = 1;
      }
    } else if (salta > 0) {
      --salta;
    } else if (livello <= 1) {
      *testo += c;
    }
  }
  return livello == 0;
}

}  // namespace

// Checks the RTF from both sides: the exact escapes, and a round trip in which the text read back
// must equal the plain version.
TEST(DescrizioneRtf, GrassettoEValoriProtetti) {
  // The name holds a brace pair, a backslash and an accent, the characters that would break the
  // markup or leave ASCII if copied as they are.
  const QVariantMap m = con(kAcme, {{"COGNOME-RAGSOC", "Caffè {Uno} \\ due"}, {"LSEDEOPE", ""}, {"TRIBUNALE", ""}});
  const QString rtf = ComponiDescrizioneSoggetto(true, riga(m));
  EXPECT_TRUE(rtf.startsWith(QStringLiteral("\\pard\\plain\\f0\\fs20\\cf0\\b Caff\\u232?")));
  EXPECT_TRUE(rtf.contains(QStringLiteral("\\{Uno\\} \\\\ due\\b0, con sede legale in Torino")));
  for (const QChar c : rtf) EXPECT_LT(c.unicode(), 0x80) << "carattere non ASCII nel testo RTF";
  QString letto;
  // The function returns a fragment without an outer group, so one is added for the reader.
  ASSERT_TRUE(leggiRtf(QStringLiteral("{\\rtf1 ") + rtf + QStringLiteral("}"), &letto));
  EXPECT_EQ(letto, ComponiDescrizioneSoggetto(false, riga(m)));
}

TEST(DescrizioneRtf, PersonaFisicaTagliataPrimaDelGrassetto) {
  // With no first name, the blank that would separate it must not remain between the surname and
  // \b0.
  const QString rtf = ComponiDescrizioneSoggetto(true, riga({{"NATURA", "PERSONA FISICA"}, {"COGNOME-RAGSOC", "Neri"}}));
  EXPECT_EQ(rtf, QStringLiteral("\\pard\\plain\\f0\\fs20\\cf0\\b Neri\\b0"));
}

TEST(Contatti, OgniGruppoConDidascalie) {
  // Captions pair with the free texts by position, so the second goes with TESTOLIBERO2 and the
  // fifth with TESTOLIBERO5. They are trimmed, and numbers of one kind share one label, as in
  // "tel. 02 123 0382 9".
  const QVariantMap m = con(kRossi, {{"TELUFF1", "02 123"}, {"TELABI2", "0382 9"}, {"CELLULARE2", "333 1"},
                                     {"FAXUFF", "02 124"}, {"PEC", "rossi@pec.it"}, {"EMAIL1", "m@rossi.it"},
                                     {"EMAIL2", "mario@rossi.it"}, {"TESTOLIBERO2", "Milan"}, {"TESTOLIBERO5", "Sì"}});
  EXPECT_EQ(ComponiContattiSoggetto(riga(m), {QStringLiteral("Uno"), QStringLiteral(" Squadra "), QString(), QString(),
                                              QStringLiteral("Privacy")}),
            QStringLiteral(", nato a Pavia (PV) il giorno 5 marzo 1970, residente in Milano (MI), Via Roma n. 12, codice "
                           "fiscale RSSMRA70C05G388X, tel. 02 123 0382 9, cell. 333 1, fax 02 124, e-mail (PEC) "
                           "rossi@pec.it, e-mail m@rossi.it mario@rossi.it. Squadra Milan. Privacy Sì"));
  // The text leaves the name out and starts with a comma, ready to follow it; with nothing to say
  // it must be empty, without a stray comma.
  EXPECT_EQ(ComponiContattiSoggetto(riga({{"NATURA", "PERSONA FISICA"}, {"COGNOME-RAGSOC", "Neri"}}), {}), QString());
}

TEST(Sylk, RigaDiUnaPersonaEDiUnaSocieta) {
  // The first argument is the sheet row, written as Y. Cell values stand between quotes, so a
  // quote inside a value is removed: Ma"rio becomes Mario.
  EXPECT_EQ(ComponiRigaSYLK(1, riga(con(kRossi, {{"NOME", "Ma\"rio"}}))),
            QStringLiteral("C;Y1;X1;K\"Rossi\"\r\nC;Y1;X2;K\"Mario\"\r\nC;Y1;X3;K\"Pavia\"\r\nC;Y1;X4;K\"PV\"\r\n"
                           "C;Y1;X5;K\"05/03/1970\"\r\nC;Y1;X6;K\"Milano\"\r\nC;Y1;X7;K\"MI\"\r\nC;Y1;X8;K\"Via Roma 12\"\r\n"
                           "C;Y1;X9;K\"RSSMRA70C05G388X\"\r\n"));
  // A company has no first name or birth date, but those cells are written empty so that the
  // columns still line up with a person's row. A semicolon separates fields in SYLK and is doubled
  // inside a value.
  const QString societa = ComponiRigaSYLK(3, riga(con(kAcme, {{"COGNOME-RAGSOC", "Alfa; Beta"}})));
  EXPECT_TRUE(societa.startsWith(QStringLiteral("C;Y3;X1;K\"Alfa;; Beta\"\r\nC;Y3;X2;K\"\"\r\n")));
  EXPECT_TRUE(societa.contains(QStringLiteral("C;Y3;X5;K\"\"\r\nC;Y3;X6;K\"Torino\"\r\nC;Y3;X7;K\"TO\"\r\n"
                                              "C;Y3;X8;K\"Corso Francia 3\"\r\nC;Y3;X9;K\"01234567890\"\r\n")));
  // Every cell line still reads as four fields once the doubled ";" are taken as one.
  for (const QString& l : societa.split(QStringLiteral("\r\n"), Qt::SkipEmptyParts))
    EXPECT_EQ(QString(l).replace(QStringLiteral(";;"), QStringLiteral(",")).count(QLatin1Char(';')), 3) << l.toStdString();
}

TEST(ElencoSelezionati, FiniDiRigaPerNumero) {
  EXPECT_EQ(ComponiElencoDescrizioni({}), QString());
  // A single description gets no dash or full stop, just a trailing blank; from two on, each has
  // its own line and "e" stands before the last.
  EXPECT_EQ(ComponiElencoDescrizioni({QStringLiteral("A")}), QStringLiteral("A "));
  EXPECT_EQ(ComponiElencoDescrizioni({QStringLiteral("A"), QStringLiteral("B")}), QStringLiteral("- A e\r\n- B.\r\n"));
  EXPECT_EQ(ComponiElencoDescrizioni({QStringLiteral("A"), QStringLiteral("B"), QStringLiteral("C")}),
            QStringLiteral("- A;\r\n- B e\r\n- C.\r\n"));
  // The second argument replaces the default line ending, here with an RTF paragraph mark, and
  // leaves the punctuation unchanged.
  EXPECT_EQ(ComponiElencoDescrizioni({QStringLiteral("A"), QStringLiteral("B")}, QStringLiteral("\\par ")),
            QStringLiteral("- A e\\par - B.\\par "));
}
