/*
 * Builds the texts that quote subjects in prose, RTF and SYLK, reading each row through a
 * LettoreCampo so that the table never moves. The identity is assembled once, in aggiungiIdentita,
 * which takes the escaping routine as a parameter and thus serves plain and RTF output alike.
 * ComponiTestiSoggetti makes one reader per position, collects the descriptions and sheet rows,
 * and wraps them in list, document and sheet. NATURA decides in several places between a natural
 * person and any other subject, and those tests must agree.
 */
#include "subjects/DescrizioniSoggetto.h"

#include "platform/db/Table.h"
#include "shared/dati/Date.h"

#include <QDate>
#include <utility>

namespace subjects {

namespace {

// A field's name from a literal (u"NOME"), without copying it.
QString nomeCampo(const char16_t* nome) {
  // The string points at the literal's own memory, so pass only text that lives as long as the
  // program.
  return QString::fromRawData(reinterpret_cast<const QChar*>(nome), qsizetype(std::char_traits<char16_t>::length(nome)));
}

QString testo(const LettoreCampo& campo, const char16_t* nome) {
  const QVariant v = campo(nomeCampo(nome));
  return v.isNull() ? QString() : v.toString();
}

QDate data(const LettoreCampo& campo, const char16_t* nome) {
  const QVariant v = campo(nomeCampo(nome));
  if (v.isNull()) return {};
  const QDate d = v.toDate();
  // When the value does not convert, its first ten characters are tried as an ISO date:
  // "1970-05-03 00:00" gives 3 May 1970. Text that fails here too yields an invalid date, which
  // callers leave out.
  return d.isValid() ? d : QDate::fromString(v.toString().left(10), Qt::ISODate);
}

// Appends the parts of the identity after the name; `scrivi` gives a field's text
// as it goes into the result (escaped for RTF when needed). Each field is read once.
void aggiungiIdentita(QString& t, const LettoreCampo& campo, QString (*scrivi)(const QString&)) {
  // Appends `prima` and the field's text when the field is filled; whether it was.
  auto parte = [&](const char* prima, const char16_t* nome) {
    const QString v = testo(campo, nome);
    if (v.isEmpty()) return false;
    t += QLatin1String(prima) + scrivi(v);
    return true;
  };
  // " (PR)", ", street" and " n. number" of a place, each only when filled.
  auto luogo = [&](const char16_t* prov, const char16_t* via, const char16_t* civico) {
    const QString p = testo(campo, prov);
    if (!p.isEmpty()) t += QStringLiteral(" (") + scrivi(p) + QLatin1Char(')');
    // A birthplace passes null for the street, as it has only a province. The house number is read
    // only after a filled street, so a number alone is dropped.
    if (via && parte(", ", via)) parte(" n. ", civico);
  };
  // Anything but the exact text, an empty NATURA included, is described by its seats and register
  // data.
  if (testo(campo, u"NATURA") != QLatin1String("PERSONA FISICA")) {
    // Town Roma, province RM, street Via Po and number 3 give ", con sede legale in Roma (RM), Via
    // Po n. 3"; without the town the other three are skipped.
    if (parte(", con sede legale in ", u"LSEDELEG")) luogo(u"PSEDELEG", u"ISEDELEG", u"NCIVICOSEDELEG");
    if (parte(", sede operativa in ", u"LSEDEOPE")) luogo(u"PSEDEOPE", u"ISEDEOPE", u"NCIVICOSEDEOPE");
    // The register and R.E.A. numbers appear only after a filled court.
    if (parte(", iscritta presso il Tribunale di ", u"TRIBUNALE")) {
      parte(", Reg. Imp. ", u"REGIMP");
      parte(", R.E.A. n. ", u"REA");
    }
    parte(", codice fiscale ", u"CODFIS");
    parte(", partita IVA ", u"PIVA");
    parte(", rappresentata da ", u"LEGALI");
    return;
  }
  // Sex and date of birth are used only when the birthplace is filled.
  const QString nascita = testo(campo, u"LDINAS");
  if (!nascita.isEmpty()) {
    t += testo(campo, u"SESSO") == QLatin1String("MASCHILE") ? QStringLiteral(", nato a ") : QStringLiteral(", nata a ");
    t += scrivi(nascita);
    luogo(u"PDINAS", nullptr, nullptr);
    const QDate giorno = data(campo, u"DDINAS");
    if (giorno.isValid()) t += QStringLiteral(" il giorno ") + shared::DataEstesa(giorno);
  }
  if (parte(", residente in ", u"LDIRES")) luogo(u"PDIRES", u"IDIRES", u"NCIVICODIRES");
  parte(", codice fiscale ", u"CODFIS");
}

// Gives plain output the same signature as TestoRtf, so either can be passed as `scrivi`.
QString comeScritto(const QString& v) { return v; }

// Appends " value" for each filled field after `prefisso`, the text trimmed before each.
void aggiungiNumeri(QString& t, const LettoreCampo& campo, const char* prefisso, std::initializer_list<const char16_t*> campi) {
  bool primo = true;
  for (const char16_t* c : campi) {
    const QString v = testo(campo, c);
    if (v.isEmpty()) continue;
    // The prefix goes in once, before the first filled field. Its final blank is then trimmed and
    // put back by the append below, so values "1" and "3" around an empty field give ", tel. 1 3".
    if (std::exchange(primo, false)) t += QLatin1String(prefisso);
    // Trimmed in place: the text is long, and only its end has blanks to drop.
    if (!t.isEmpty() && t.front().isSpace()) t = t.trimmed();
    while (!t.isEmpty() && t.back().isSpace()) t.chop(1);
    t += QLatin1Char(' ') + v;
  }
}

// The value is joined on after the arg() calls, so a "%1" inside it stays text. Row 2, column 1
// with A;B gives C;Y2;X1;K"A;;B".
QString cellaSylk(int riga, int colonna, QString valore) {
  valore.remove(QLatin1Char('"'));
  valore.replace(QLatin1Char(';'), QStringLiteral(";;"));
  return QStringLiteral("C;Y%1;X%2;K\"").arg(riga).arg(colonna) + valore + QStringLiteral("\"\r\n");
}

}  // namespace

// Holds a reference, so the table must outlive the reader. The row is the one current at each
// call, not at creation; a field the table lacks reads as null, hence not filled.
LettoreCampo LettoreRigaCorrente(const db::Table& tabella) {
  return [&tabella](const QString& campo) { return tabella.hasField(campo) ? tabella.value(campo) : QVariant(); };
}

LettoreCampo LettoreRiga(const db::Table& tabella, int posizione) {
  return [&tabella, posizione](const QString& campo) {
    const int f = tabella.fieldIndex(campo);
    if (f < 0) return QVariant();
    // The current row may hold an edit not yet posted: read it as the card shows it.
    return posizione == tabella.recNo() ? tabella.value(f) : tabella.valueAt(posizione, f);
  };
}

QString TestoRtf(const QString& testo) {
  QString out;
  out.reserve(testo.size());
  for (const QChar c : testo) {
    const char16_t u = c.unicode();
    if (u == '\\' || u == '{' || u == '}') {
      out += QLatin1Char('\\');
      out += c;
    } else if (u == '\n') {
      // The blank ends the control word; without it, following letters would be read as part of
      // it. Dropping the carriage return below makes a CR LF pair one line break.
      out += QStringLiteral("\\line ");
    } else if (u == '\r') {
      continue;
    } else if (u < 0x80) {
      out += c;
    } else {
      // RTF counts \u values as signed 16-bit numbers; "?" stands in for readers without Unicode.
      out += QStringLiteral("\\u%1?").arg(int(qint16(u)));
    }
  }
  return out;
}

QString ComponiDescrizioneSoggetto(bool rtf, const LettoreCampo& campo) {
  QString t = rtf ? QStringLiteral("\\pard\\plain\\f0\\fs20\\cf0\\b ") : QString();
  auto valore = [&](const char16_t* nome) { return rtf ? TestoRtf(testo(campo, nome)) : testo(campo, nome); };
  if (testo(campo, u"NATURA") != QLatin1String("PERSONA FISICA")) {
    t += valore(u"COGNOME-RAGSOC");
    // The text that follows starts with a comma or the list's own punctuation or blank, which ends
    // the \b0 control word.
    if (rtf) t = t.trimmed() + QStringLiteral("\\b0");
  } else {
    // Trimming removes the blank left when NOME is empty.
    t = QString(t + valore(u"COGNOME-RAGSOC") + QLatin1Char(' ') + valore(u"NOME")).trimmed();
    if (rtf) t += QStringLiteral("\\b0");
  }
  aggiungiIdentita(t, campo, rtf ? &TestoRtf : &comeScritto);
  return t;
}

QString ComponiDescrizioneSoggetto(bool rtf, const db::Table& tabella) {
  return ComponiDescrizioneSoggetto(rtf, LettoreRigaCorrente(tabella));
}

// The name is left out, so the result normally opens with a comma and is meant to follow one.
QString ComponiContattiSoggetto(const LettoreCampo& campo, const QStringList& didascalie) {
  QString t;
  t.reserve(256);  // grown once, not at every part
  aggiungiIdentita(t, campo, &comeScritto);
  aggiungiNumeri(t, campo, ", tel. ", {u"TELUFF1", u"TELUFF2", u"TELUFF3", u"TELABI1", u"TELABI2"});
  aggiungiNumeri(t, campo, ", cell. ", {u"CELLULARE1", u"CELLULARE2"});
  if (const QString fax = testo(campo, u"FAXUFF"); !fax.isEmpty()) t += QStringLiteral(", fax ") + fax;
  if (const QString pec = testo(campo, u"PEC"); !pec.isEmpty()) t += QStringLiteral(", e-mail (PEC) ") + pec;
  aggiungiNumeri(t, campo, ", e-mail ", {u"EMAIL1", u"EMAIL2"});
  static const char16_t* const kLiberi[] = {u"TESTOLIBERO1", u"TESTOLIBERO2", u"TESTOLIBERO3", u"TESTOLIBERO4", u"TESTOLIBERO5"};
  for (int i = 1; i <= 5; ++i) {
    const QString v = campo(nomeCampo(kLiberi[i - 1])).toString();
    if (v.isEmpty()) continue;
    // Captions go by field number, not by order of appearance: a filled TESTOLIBERO3 takes the
    // third caption even when the first two fields are empty. A list that is too short gives an
    // empty caption.
    const QString didascalia = i <= didascalie.size() ? didascalie.at(i - 1).trimmed() : QString();
    t += QStringLiteral(". ") + didascalia + QLatin1Char(' ') + v;
  }
  return t;
}

QString ComponiRigaSYLK(int riga, const LettoreCampo& campo) {
  const bool giuridica = testo(campo, u"NATURA") != QLatin1String("PERSONA FISICA");
  const QDate nascita = data(campo, u"DDINAS");
  // Empty values keep their place, so the columns line up across rows; town, province, street and
  // tax code switch to the seat and PIVA for a subject that is not a natural person.
  const QStringList celle{
      testo(campo, u"COGNOME-RAGSOC"),
      testo(campo, u"NOME"),
      testo(campo, u"LDINAS"),
      testo(campo, u"PDINAS"),
      nascita.isValid() ? nascita.toString(QStringLiteral("dd/MM/yyyy")) : QString(),
      testo(campo, giuridica ? u"LSEDELEG" : u"LDIRES"),
      testo(campo, giuridica ? u"PSEDELEG" : u"PDIRES"),
      testo(campo, giuridica ? u"ISEDELEG" : u"IDIRES") + QLatin1Char(' ') +
          testo(campo, giuridica ? u"NCIVICOSEDELEG" : u"NCIVICODIRES"),
      testo(campo, giuridica ? u"PIVA" : u"CODFIS")};
  QString t;
  for (int i = 0; i < celle.size(); ++i) t += cellaSylk(riga, i + 1, celle.at(i));
  return t;
}

QString ComponiElencoDescrizioni(const QStringList& descrizioni, const QString& finePara) {
  const int n = int(descrizioni.size());
  if (n == 0) return {};
  // A single description gets no dash, full stop or paragraph end, so it can be pasted into a
  // sentence.
  if (n == 1) return descrizioni.first() + QLatin1Char(' ');
  QString t;
  for (int i = 0; i < n; ++i) {
    // Three subjects end with ";", " e" and "."; two end with " e" and ".".
    const QString fine = i == n - 1 ? QStringLiteral(".") : i == n - 2 ? QStringLiteral(" e") : QStringLiteral(";");
    t += QStringLiteral("- ") + descrizioni.at(i) + fine + finePara;
  }
  return t;
}

TestiSoggetti ComponiTestiSoggetti(const db::Table& tabella, const QList<int>& posizioni) {
  QStringList piane;
  QStringList ricche;
  QString righe;
  int riga = 0;
  for (int p : posizioni) {
    const LettoreCampo campo = LettoreRiga(tabella, p);
    piane << ComponiDescrizioneSoggetto(false, campo);
    ricche << ComponiDescrizioneSoggetto(true, campo);
    // Sheet rows count from 1 in the order given, whatever the table positions: positions 4 and 9
    // become Y1 and Y2.
    righe += ComponiRigaSYLK(++riga, campo);
  }
  TestiSoggetti t;
  t.testo = ComponiElencoDescrizioni(piane);
  // The header defines font 0 and colour 0, to which the \f0 and \cf0 of every description refer.
  // The braces balance because TestoRtf escapes those found in the values.
  t.rtf = QStringLiteral("{\\rtf1\\ansi\\deff0\\deftab720{\\fonttbl{\\f0\\fnil Arial;}}{\\colortbl\\red0\\green0\\blue0;}") +
          ComponiElencoDescrizioni(ricche, QStringLiteral("\\par ")) + QStringLiteral(" }");
  // A SYLK sheet opens with its ID record and closes with E, so the rows must stay between them.
  t.sylk = QStringLiteral("ID;P\r\n") + righe + QStringLiteral("\r\nE");
  return t;
}

QString ComponiTestoSoggettiSelezionati(const db::Table& tabella, const QList<int>& posizioni) {
  QStringList piane;
  for (int p : posizioni) piane << ComponiDescrizioneSoggetto(false, LettoreRiga(tabella, p));
  return ComponiElencoDescrizioni(piane);
}

}  // namespace subjects
