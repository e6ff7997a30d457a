// The documents printed for a filing, read back from the PDF they write: the
// declaration of a DOCFA filing with two parties, the covers of a PREGEO and of a
// succession filing, the transfer's delegation; and on both engines the printing
// into the protocol folder, whose second declaration keeps the first one's date.

#include "ArchivioDocfa.h"

#include "cadastre/StampeDichiarazioni.h"
#include "platform/db/Query.h"
#include "platform/pdf/TestoPdf.h"
#include "platform/report/Uscite.h"
#include "shared/dati/Date.h"

#include <QCoreApplication>
#include <QTemporaryDir>

using namespace cadastre;

namespace prova {
namespace {

// The whole text of a print, its lines joined by blanks (a paragraph may wrap
// anywhere); its first page kept as a picture beside the test to look at.
QString testo(StampaDichiarazione s, const DatiDichiarazione& d, const char* immagine = nullptr) {
  // Goes the whole way, from composing the document to saving it as PDF and reading its text. A
  // check on the result covers what the reader of the print would see, not just what was put into
  // the document.
  report::Documento doc;
  QString e;
  EXPECT_TRUE(ComponiDichiarazione(s, d, &doc, &e)) << e.toStdString();
  QTemporaryDir t;
  const QString f = t.filePath(QStringLiteral("stampa.pdf"));
  EXPECT_TRUE(report::salvaPdf(doc, f, &e)) << e.toStdString();
  if (immagine) {
    pdf::TestoPdf p;
    // The picture is an extra: if the PDF cannot be opened here no image is saved and the test
    // goes on, since the text check below judges the file anyway.
    if (p.apri(f)) p.immaginePagina(1, 70).save(QCoreApplication::applicationDirPath() + QLatin1Char('/') + QLatin1String(immagine));
  }
  // simplified() turns line ends and runs of spaces into single blanks, so the expected phrases
  // match wherever a paragraph wrapped. The text is read before the temporary directory is removed
  // on return.
  return pdf::testoFile(f, pdf::FormaTesto::Semplice).simplified();
}

// The filing the tests start from; each changes its type, parties or dates and leaves the rest.
DatiDichiarazione docfa() {
  DatiDichiarazione d;
  d.tipo = 1;
  d.progressivo = 12;
  // The three dates differ on purpose, so each one found in a print tells which field it came
  // from: the 11th is the transmission, the 12th the approval, the 20th the printing.
  d.dataTrasmissione = QDate(2024, 3, 11);
  d.dataApprovazione = QDate(2024, 3, 12);
  d.dataStampa = QDateTime(QDate(2024, 3, 20), QTime(9, 0));
  d.comune = QStringLiteral("AVEZZANO");
  d.provincia = QStringLiteral("AQ");
  d.catasto = QStringLiteral("L'AQUILA");
  d.foglio = QStringLiteral("12");
  d.particella = QStringLiteral("345");
  d.tipoAtto = QStringLiteral("VARIAZIONE");
  d.causale = QStringLiteral("DIVISIONE");
  d.protocollo = QStringLiteral("AQ0012345");
  d.riscontro = QStringLiteral("ABC123");
  // The two parties cover both shapes of a description: one ends with a comma and has a role, the
  // other has neither. The last value marks who signs, which the delegation uses to choose the
  // delegating party.
  d.parti = {{QStringLiteral("ROSSI MARIO, nato a ROMA (RM) il 01/02/1950,"), QStringLiteral("MASCHILE"), QStringLiteral("comproprietario"), true},
             {QStringLiteral("BIANCHI ANNA"), QStringLiteral("FEMMINILE"), QString(), false}};
  // The trailing comma and blank are part of the data; the prints must join the next words to it
  // without leaving a stray comma.
  d.professionista = QStringLiteral("Geom. VERDI LUCA, con studio in AVEZZANO (AQ), ");
  d.sedeProfessionista = QStringLiteral("AVEZZANO");
  // One row for each kind, so the cover has to write out all three labels. The second has a
  // subordinate and the others do not.
  d.righe = {{"O", "12", "345", ""}, {"V", "12", "346", "2"}, {"C", "12", "347", ""}};
  return d;
}

TEST(StampeDichiarazioni, DichiarazioneDocfaConDueParti) {
  const QString t = testo(StampaDichiarazione::Dichiarazione, docfa(), "dichiarazione-docfa.png");
  // The letter-spaced title reads back as one word.
  for (const char* x : {"DICHIARAZIONE ai sensi dell'art. 7", "UFFICIO PROVINCIALE DI L'AQUILA", "CATASTO FABBRICATI", "I sottoscritti",
                        // The role after a description that ends with a comma gets no second one.
                        "- ROSSI MARIO, nato a ROMA (RM) il 01/02/1950, in qualità di comproprietario", "- BIANCHI ANNA",
                        "hanno presentato, tramite invio telematico a cura del professionista Geom. VERDI LUCA",
                        "per l'immobile sito in Comune di:", "AVEZZANO (AQ)", "distinto al Catasto Fabbricati con il foglio 12, n. 345",
                        "la DICHIARAZIONE DI VARIAZIONE per \"DIVISIONE\" redatta con procedura DOCFA.", "Registrata in data:",
                        "12 marzo 2024", "AQ0012345", "ABC123", "AVEZZANO, 20/03/2024", "Il soggetto dichiarante", "Il professionista",
                        "Rep. Num.: DOCFA-00012-2024", "Pagina 1 di 1"})
    EXPECT_TRUE(t.contains(QString::fromUtf8(x))) << x << "\n" << t.toStdString();
  EXPECT_FALSE(t.contains(QStringLiteral("comproprietario, in qualità")));
  // One party: its own word and "ha".
  DatiDichiarazione uno = docfa();
  // Removing the first leaves only BIANCHI ANNA, so the opening word has to follow her sex as well
  // as the number of parties.
  uno.parti.removeFirst();
  const QString u = testo(StampaDichiarazione::Dichiarazione, uno);
  EXPECT_TRUE(u.contains(QStringLiteral("La sottoscritta"))) << u.toStdString();
  EXPECT_TRUE(u.contains(QStringLiteral("ha presentato"))) << u.toStdString();
}

TEST(StampeDichiarazioni, CopertinePerTipo) {
  DatiDichiarazione p = docfa();
  // Type 2 changes the prefix of the repertory number to PREGEO; the number and year are composed
  // as for the other types.
  p.tipo = 2;
  p.tipoAtto = QStringLiteral("TIPO MAPPALE");
  // Only two of the six heading lines are filled; the empty ones must not prevent the print.
  p.intestazione = {QStringLiteral("Studio Tecnico Verdi"), QStringLiteral("Via Roma 1"), {}, {}, {}, {}};
  const QString t = testo(StampaDichiarazione::Copertina, p, "copertina-pregeo.png");
  for (const char* x : {"Studio Tecnico Verdi", "Immobile sito in", "Comune di AVEZZANO (AQ)", "TIPO MAPPALE", "DIVISIONE",
                        "Approvato in data 12/03/2024 con prot. AQ0012345", "Numero di repertorio telematico PREGEO-00012-2024", "Ditta:",
                        "Dati catastali:", "[Originale] Fgl. 12, num. 345", "[Variazione] Fgl. 12, num. 346, sub. 2",
                        "[Costituzione] Fgl. 12, num. 347"})
    EXPECT_TRUE(t.contains(QString::fromUtf8(x))) << x << "\n" << t.toStdString();
  // The rows keep the order of the data, O before V.
  EXPECT_LT(t.indexOf(QStringLiteral("[Originale]")), t.indexOf(QStringLiteral("[Variazione]")));
  EXPECT_FALSE(t.contains(QStringLiteral("Pagina 1"))) << "the cover has no footer";

  // Without approval data the cover claims no approval; with them it says when and with which protocol.
  DatiDichiarazione a = docfa();
  // Both the date and the protocol have to be cleared for this case, as docfa() fills them.
  a.dataApprovazione = QDate();
  a.protocollo.clear();
  EXPECT_FALSE(testo(StampaDichiarazione::Copertina, a).contains(QStringLiteral("Approvato")));
  a.dataApprovazione = QDate(2024, 3, 2);
  a.protocollo = QStringLiteral("RM0123456");
  const QString approvata = testo(StampaDichiarazione::Copertina, a);
  EXPECT_TRUE(approvata.contains(QStringLiteral("Approvato in data 02/03/2024 con prot. RM0123456"))) << approvata.toStdString();

  // On a succession's cover the reason is split into title and name, so the "DI" before BIANCHI
  // GIUSEPPE disappears. The role is put in lower case to fit the sentence, "Erede" becoming
  // "erede". A succession has no property of its own to show, so the cadastral part is left out
  // although docfa() supplies rows.
  DatiDichiarazione s = docfa();
  s.tipo = 5;
  s.causale = QStringLiteral("DICHIARAZIONE DI SUCCESSIONE DI BIANCHI GIUSEPPE");
  s.parti = {{QStringLiteral("ROSSI MARIO,"), QStringLiteral("MASCHILE"), QStringLiteral("Erede"), false}};
  const QString c = testo(StampaDichiarazione::Copertina, s);
  EXPECT_TRUE(c.contains(QStringLiteral("DICHIARAZIONE DI SUCCESSIONE BIANCHI GIUSEPPE"))) << c.toStdString();
  EXPECT_TRUE(c.contains(QStringLiteral("- ROSSI MARIO, in qualità di erede"))) << c.toStdString();
  EXPECT_FALSE(c.contains(QStringLiteral("Dati catastali")));
  EXPECT_FALSE(c.contains(QStringLiteral("Immobile sito in")));
}

TEST(StampeDichiarazioni, DelegaIncaricoEImpegno) {
  DatiDichiarazione v = docfa();
  v.tipo = 4;
  // The delegating party is the second one, who has the signing mark. Taking the first would give
  // "La sottoscritta" and BIANCHI ANNA.
  v.parti = {{QStringLiteral("BIANCHI ANNA,"), QStringLiteral("FEMMINILE"), QStringLiteral("Usufruttuaria"), false},
             {QStringLiteral("ROSSI MARIO,"), QStringLiteral("MASCHILE"), QStringLiteral("Proprietario"), true}};
  const QString d = testo(StampaDichiarazione::Delega, v);
  // "AVEZZANO (AQ) a presentare" shows that the comma at the end of the professional's description
  // is taken off before the sentence goes on.
  for (const char* x : {"DELEGA PER LA PRESENTAZIONE DI", "DOMANDA DI VOLTURA CATASTALE", "Il sottoscritto",
                        "ROSSI MARIO, in qualità di proprietario", "Il professionista Geom. VERDI LUCA, con studio in AVEZZANO (AQ) a "
                        "presentare in sua vece la domanda di voltura catastale.", "Il delegante", "Rep. Num.: VOLTURE-00012-2024"})
    EXPECT_TRUE(d.contains(QString::fromUtf8(x))) << x << "\n" << d.toStdString();

  DatiDichiarazione p = docfa();
  p.tipo = 3;
  // The party whose role is "Altro" does not give the assignment and is left out. With only
  // BIANCHI ANNA remaining, the opening becomes feminine singular: the parties are filtered before
  // the wording is chosen.
  p.parti = {{QStringLiteral("ROSSI MARIO,"), QStringLiteral("MASCHILE"), QStringLiteral("Altro"), false},
             {QStringLiteral("BIANCHI ANNA,"), QStringLiteral("FEMMINILE"), QStringLiteral("intestatario"), false}};
  const QString i = testo(StampaDichiarazione::Incarico, p, "incarico-planimetrie.png");
  // The assignment is dated with the transmission, 11 March, unlike the declaration, which uses
  // the print date. The second property is checked because it also has a subordinate.
  for (const char* x : {"INCARICO PROFESSIONALE", "La sottoscritta", "- BIANCHI ANNA, in qualità di intestatario", "INCARICA Il professionista",
                        "agli immobili siti nel Comune di AVEZZANO (AQ) così distinti al Catasto Fabbricati:", "- Foglio 12, n. 346, sub. 2",
                        "AVEZZANO, 11/03/2024", "DICHIARAZIONE DI CONSENSO AL TRATTAMENTO DEI DATI SENSIBILI", "(Firma)"})
    EXPECT_TRUE(i.contains(QString::fromUtf8(x))) << x << "\n" << i.toStdString();
  EXPECT_FALSE(i.contains(QStringLiteral("ROSSI MARIO")));

  DatiDichiarazione s = docfa();
  s.tipo = 5;
  s.causale = QStringLiteral("DICHIARAZIONE DI SUCCESSIONE DI BIANCHI GIUSEPPE");
  s.parti = {{QStringLiteral("ROSSI MARIO,"), QStringLiteral("MASCHILE"), QStringLiteral("Erede"), false}};
  const QString m = testo(StampaDichiarazione::Impegno, s);
  // Here the reason is quoted whole, with the "DI" that the cover drops, because it is part of a
  // running sentence.
  for (const char* x : {"IMPEGNO ALLA TRASMISSIONE TELEMATICA", "SI IMPEGNA",
                        "a presentare in via telematica la DICHIARAZIONE DI SUCCESSIONE DI BIANCHI GIUSEPPE per delega di ROSSI MARIO, in "
                        "qualità di erede.", "L'intermediario", "Il delegante"})
    EXPECT_TRUE(m.contains(QString::fromUtf8(x))) << x << "\n" << m.toStdString();
}

// Fixture for printing from a stored row. The prints go to a temporary folder passed in by the
// test, so no settings table is needed.
class StampeSuArchivio : public ArchivioDocfa {
 protected:
  void SetUp() override {
    ArchivioDocfa::SetUp();
    if (HasFatalFailure() || IsSkipped()) return;
    for (const char* t : {"REPERTORIO", "INTESTAZIONE"}) crea(testsupport::definizioneFabbrica(QLatin1String(t)));
  }
  QTemporaryDir cartella;
};

TEST_P(StampeSuArchivio, SecondaDichiarazioneTieneLaData) {
  esegui(QStringLiteral("INSERT INTO REPERTORIO (TIPO, PROGRESSIVO, DATATRASMISSIONE, COMUNE, TIPOATTO) VALUES (1, 3, ?, 'AVEZZANO', "
                        "'VARIAZIONE')"),
         {QDate(2024, 3, 11)});
  // The id is read back because the engine assigns it; the row just inserted is the only one.
  const qint64 id = db::scalar(dati(), QStringLiteral("SELECT MAX(IDUNICO) FROM REPERTORIO")).toLongLong();
  // Fixes the program's idea of today, so the recorded print date does not depend on the day the
  // test runs.
  shared::ImpostaOggi(QDate(2024, 3, 20));
  QString e;
  const QString f = ScriviDichiarazione(dati(), id, StampaDichiarazione::Dichiarazione, cartella.path(), &e);
  ASSERT_FALSE(f.isEmpty()) << e.toStdString();
  EXPECT_TRUE(f.endsWith(QStringLiteral("/Dichiarazione committenza.PDF")));
  // The first declaration stores its date in the row. This is what the second one finds and prints
  // again.
  EXPECT_EQ(db::scalar(dati(), QStringLiteral("SELECT DATASTAMPARICEVUTA FROM REPERTORIO")).toDateTime().date(), QDate(2024, 3, 20));
  shared::ImpostaOggi(QDate(2024, 4, 2));
  // With today moved to 2 April, a print that used the current day would show 02/04/2024. It goes
  // to the same folder and name as the first, so f is read again below.
  ASSERT_FALSE(ScriviDichiarazione(dati(), id, StampaDichiarazione::Dichiarazione, cartella.path(), &e).isEmpty()) << e.toStdString();
  const QString t = pdf::testoFile(f, pdf::FormaTesto::Semplice);
  EXPECT_TRUE(t.contains(QStringLiteral(", 20/03/2024"))) << t.toStdString();
  // The year in the number is that of the transmission date, as in the register.
  EXPECT_TRUE(t.contains(QStringLiteral("Rep. Num.: DOCFA-00003-2024")));
  // The cover records no date.
  ASSERT_FALSE(ScriviDichiarazione(dati(), id, StampaDichiarazione::Copertina, cartella.path(), &e).isEmpty()) << e.toStdString();
  EXPECT_TRUE(QFileInfo::exists(cartella.filePath(QStringLiteral("Copertina.PDF"))));
  // The date set is shared by the whole process: left in place, later tests would see 2 April as
  // today.
  shared::ImpostaOggi({});
}

// Runs the test on both engines, because the stored print date has to survive the round trip
// through each one's date type.
QUORLEN_SU_OGNI_MOTORE(StampeSuArchivio);

}  // namespace
}  // namespace prova
