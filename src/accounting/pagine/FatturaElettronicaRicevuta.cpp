/*
 * Turns a received FatturaPA XML file into a supplier map and a document map, then stores each as
 * a row in a memory table. LeggiFileFatturaElettronica only parses and fills a FatturaRicevuta.
 * LeggiFatturaElettronica calls it, creates the work tables if needed, looks up the supplier by
 * VAT number and links the two rows through CODICECLIENTE. The supplier row must be written first,
 * because a new supplier's code comes from its key. Rows stay in the tables until
 * EliminaTabelleFatturaXml drops them.
 */
#include "accounting/pagine/FatturaElettronicaRicevuta.h"

#include "platform/db/Definizioni.h"
#include "platform/db/Query.h"
#include "platform/db/Session.h"
#include "platform/xml/Documento.h"
#include "shared/dati/Date.h"
#include "shared/dati/Numeri.h"

#include <QDate>
#include <QDateTime>
#include <QFile>
#include <QRegularExpression>

namespace accounting::pagine {

namespace {

// FatturaPA writes numbers with "." whatever the locale.
double numero(const QString& t) { return t.trimmed().toDouble(); }

// Searches the first 4096 bytes as plain text, since the xml-stylesheet instruction stands before
// the root element. The result is empty both when the file cannot be opened and when no such
// instruction is found; the caller then puts in the default name.
QString foglioDi(const QString& file) {
  QFile f(file);
  if (!f.open(QIODevice::ReadOnly)) return {};
  const QString testa = QString::fromUtf8(f.read(4096));
  static const QRegularExpression re(QStringLiteral("<\\?xml-stylesheet[^>]*href\\s*=\\s*[\"']([^\"']+)[\"']"));
  const QRegularExpressionMatch m = re.match(testa);
  return m.hasMatch() ? m.captured(1) : QString();
}

// Copies the definition of the real table and changes only its name, so the work table has the
// same columns. A table that already exists is kept with its rows, so repeated readings add to it.
bool creaTabella(db::Session& dati, const QString& tabella, const QString& memoria, QString* errore) {
  if (dati.memoryTableExists(memoria)) return true;
  db::TableDef def;
  if (!dati.describeTable(tabella, &def, errore)) return false;
  def.name = memoria;
  return dati.createMemoryTable(def, errore);
}

// Inserts one row from a field map and returns the generated key, or an invalid QVariant on
// failure. The table and key names go into the SQL text as they are, so callers must pass names
// fixed in code.
QVariant aggiungi(db::Session& dati, const QString& memoria, const QVariantMap& campi, const QString& chiave, QString* errore) {
  QStringList nomi, segni;
  db::Query q(&dati);
  for (auto it = campi.cbegin(); it != campi.cend(); ++it) {
    // Field names such as COGNOME-RAGSOC contain a hyphen, so they go through nomeSql before
    // entering the statement.
    nomi.append(db::nomeSql(it.key()));
    segni.append(QStringLiteral("?"));
  }
  q.setSql(QStringLiteral("INSERT INTO MEMORY.") + memoria + QStringLiteral(" (") + nomi.join(QStringLiteral(", ")) +
           QStringLiteral(") VALUES (") + segni.join(QStringLiteral(", ")) + QStringLiteral(") RETURNING ") + chiave);
  // QVariantMap iterates in key order both times, so the values bound here line up with the names
  // and placeholders collected above.
  for (const QVariant& v : campi) q.addBind(v);
  if (!q.exec(errore)) return {};
  return q.lastInsertId();
}

}  // namespace

// Female birth days are written with 40 added, hence the limit of 32. The position of a letter in
// omocodia is the digit it replaces: "1N" gives 12 and "MASCHILE", "QR" gives 45 and "FEMMINILE".
QString SessoDaCodiceFiscale(const QString& codiceFiscale) {
  const QString cf = codiceFiscale.trimmed().toUpper();
  if (cf.size() < 11) return {};
  static const QString omocodia = QStringLiteral("LMNPQRSTUV");
  int giorno = 0;
  for (int i = 9; i <= 10; ++i) {
    const QChar c = cf.at(i);
    const int cifra = c.isDigit() ? c.digitValue() : omocodia.indexOf(c);
    if (cifra < 0) return {};
    giorno = giorno * 10 + cifra;
  }
  return giorno < 32 ? QStringLiteral("MASCHILE") : QStringLiteral("FEMMINILE");
}

// Returns at the first required part that is missing. In that case letta stays false and errore
// stays empty, because errore is filled only when the XML itself cannot be loaded; callers must
// check both.
FatturaRicevuta LeggiFileFatturaElettronica(const QString& file) {
  FatturaRicevuta r;
  r.foglioStile = foglioDi(file);
  if (r.foglioStile.isEmpty()) r.foglioStile = QStringLiteral("fatturapa_v1.2.1.xsl");
  xml::Documento doc;
  if (!doc.caricaFile(file, &r.errore)) return r;
  const xml::Nodo radice = doc.radice();
  const xml::Nodo testata = radice.figlio(QStringLiteral("FatturaElettronicaHeader"));
  if (!testata) return r;
  const xml::Nodo cedente = testata.figlio(QStringLiteral("CedentePrestatore"));
  const xml::Nodo anagrafici = cedente.figlio(QStringLiteral("DatiAnagrafici"));
  const QString piva = anagrafici.testoDi(QStringLiteral("IdFiscaleIVA/IdCodice")).trimmed();
  // Read before the check on the supplier's number, so the buyer's number is available even when
  // the supplier has none.
  r.pivaCommittente = testata.testoDi(QStringLiteral("CessionarioCommittente/DatiAnagrafici/IdFiscaleIVA/IdCodice")).trimmed();
  if (piva.isEmpty()) return r;

  QVariantMap& s = r.soggetto;
  s[QStringLiteral("PIVA")] = piva;
  s[QStringLiteral("TIPOLOGIA")] = QStringLiteral("01000000");
  for (const char* g : {"CLIENTI", "PROFESSIONISTI", "IMPRESE", "UTENTI", "ALTRISOGGETTI"}) s[QLatin1String(g)] = QStringLiteral("NO");
  s[QStringLiteral("FORNITORI")] = QStringLiteral("SI");
  s[QStringLiteral("CALCCODICE")] = false;
  const QString cf = anagrafici.testoDi(QStringLiteral("CodiceFiscale")).trimmed();
  s[QStringLiteral("CODFIS")] = cf;
  const xml::Nodo anagrafica = anagrafici.figlio(QStringLiteral("Anagrafica"));
  const QString denominazione = anagrafica.testoDi(QStringLiteral("Denominazione")).trimmed();
  // The presence of Denominazione decides between company and person. The choice governs the name
  // fields, NATURA and SESSO here, and the address and register columns further down.
  const bool societa = !denominazione.isEmpty();
  if (societa) {
    s[QStringLiteral("COGNOME-RAGSOC")] = denominazione;
    s[QStringLiteral("NATURA")] = QStringLiteral("PERSONA GIURIDICA");
  } else {
    s[QStringLiteral("COGNOME-RAGSOC")] = anagrafica.testoDi(QStringLiteral("Cognome")).trimmed();
    s[QStringLiteral("NOME")] = anagrafica.testoDi(QStringLiteral("Nome")).trimmed();
    s[QStringLiteral("NATURA")] = QStringLiteral("PERSONA FISICA");
    if (!cf.isEmpty()) s[QStringLiteral("SESSO")] = SessoDaCodiceFiscale(cf);
  }
  const QString titolo = anagrafica.testoDi(QStringLiteral("Titolo")).trimmed();
  if (!titolo.isEmpty()) s[QStringLiteral("TITOLO")] = titolo;
  const xml::Nodo sede = cedente.figlio(QStringLiteral("Sede"));
  // The three arrays run in parallel and must keep the same order and length. Index 2, for
  // example, takes CAP to CAPSEDELEG for a company and to CAPDIRES for a person.
  const char* const elementi[] = {"Indirizzo", "NumeroCivico", "CAP", "Comune", "Provincia", "Nazione"};
  const char* const azienda[] = {"ISEDELEG", "NCIVICOSEDELEG", "CAPSEDELEG", "LSEDELEG", "PSEDELEG", "NAZIONESEDELEG"};
  const char* const persona[] = {"IDIRES", "NCIVICODIRES", "CAPDIRES", "LDIRES", "PDIRES", "NAZIONEDIRES"};
  for (int i = 0; i < 6; ++i)
    s[QLatin1String(societa ? azienda[i] : persona[i])] = sede.testoDi(QLatin1String(elementi[i])).trimmed();
  if (societa) {
    s[QStringLiteral("TRIBUNALE")] = cedente.testoDi(QStringLiteral("IscrizioneREA/Ufficio")).trimmed();
    s[QStringLiteral("REGIMP")] = cedente.testoDi(QStringLiteral("IscrizioneREA/NumeroREA")).trimmed();
  }
  s[QStringLiteral("TELUFF1")] = cedente.testoDi(QStringLiteral("Contatti/Telefono")).trimmed();
  s[QStringLiteral("FAXUFF")] = cedente.testoDi(QStringLiteral("Contatti/Fax")).trimmed();
  s[QStringLiteral("EMAIL1")] = cedente.testoDi(QStringLiteral("Contatti/Email")).trimmed();

  // Only the first body, even when the file holds several invoices.
  const xml::Nodo corpo = radice.figlio(QStringLiteral("FatturaElettronicaBody"));
  if (!corpo) return r;
  QVariantMap& d = r.documento;
  // ANNO and DATA take the day of reading; the supplier's own invoice date goes to
  // DATAFATTURAPASSIVA below.
  d[QStringLiteral("ANNO")] = shared::Oggi().year();
  d[QStringLiteral("DATA")] = shared::Oggi();
  d[QStringLiteral("FATTURAINEURO")] = true;
  d[QStringLiteral("STAMPATA")] = true;
  d[QStringLiteral("STAMPATAREGISTRO")] = false;
  d[QStringLiteral("CONTESTATA")] = false;
  d[QStringLiteral("TIPODOCUMENTO")] = QStringLiteral("Fattura passiva");
  const xml::Nodo generali = corpo.trova(QStringLiteral("DatiGenerali/DatiGeneraliDocumento"));
  if (generali) {
    const QString tipo = generali.testoDi(QStringLiteral("TipoDocumento")).trimmed().toUpper();
    // "TD04" becomes 4 and "TD01" becomes 1, while a missing or malformed code becomes 0 and keeps
    // the default type. TD04 and TD08 are the ordinary and the simplified credit note.
    const int n = tipo.startsWith(QLatin1String("TD")) ? tipo.mid(2).toInt() : 0;
    if (n == 4 || n == 8) d[QStringLiteral("TIPODOCUMENTO")] = QStringLiteral("Nota di credito da fornitore");
    const QDate data = QDate::fromString(generali.testoDi(QStringLiteral("Data")).trimmed(), Qt::ISODate);
    if (data.isValid()) d[QStringLiteral("DATAFATTURAPASSIVA")] = data;
    d[QStringLiteral("NUMEROFATTURAPASSIVA")] = generali.testoDi(QStringLiteral("Numero")).trimmed();
    const xml::Nodo ritenuta = generali.figlio(QStringLiteral("DatiRitenuta"));
    if (ritenuta) {
      const double importo = numero(ritenuta.testoDi(QStringLiteral("ImportoRitenuta")));
      const double aliquota = numero(ritenuta.testoDi(QStringLiteral("AliquotaRitenuta")));
      d[QStringLiteral("TOTALERITACC")] = importo;
      // Works the taxable base back from the tax withheld: 200.00 at 20% gives 200 * 100 / 20 =
      // 1000.00. Without a positive rate the field is left out, which also avoids a division by
      // zero.
      if (aliquota > 0) d[QStringLiteral("IMPONIBILERA")] = shared::Arrotonda(2, importo * 100 / aliquota);
    }
    const QString totale = generali.testoDi(QStringLiteral("ImportoTotaleDocumento")).trimmed();
    // A missing total leaves the field unset, so it can be told from a total of zero.
    if (!totale.isEmpty()) d[QStringLiteral("TOTALEDOCUMENTO")] = numero(totale);
  }
  const xml::Nodo beni = corpo.figlio(QStringLiteral("DatiBeniServizi"));
  if (beni) {
    // One sum per nature of the summaries; the natures without VAT that the table
    // has no code for (N5, N7) count as exempt.
    double imponibile = 0, iva = 0, escluso = 0, nonImponibile = 0, esente = 0;
    bool reverse = false;
    // Each summary adds its tax to iva and its base to exactly one of the four sums. A summary of
    // 100.00 with 22.00 of tax and no nature, plus one of 50.00 with "N3.5", gives 100 taxable, 22
    // VAT and 50 non-taxable.
    for (const xml::Nodo& riepilogo : beni.figli(QStringLiteral("DatiRiepilogo"))) {
      iva += numero(riepilogo.testoDi(QStringLiteral("Imposta")));
      const double base = numero(riepilogo.testoDi(QStringLiteral("ImponibileImporto")));
      const QString natura = riepilogo.testoDi(QStringLiteral("Natura")).trimmed().toUpper();
      // Only the character after "N" matters, so subcodes such as "N2.1" and "N2.2" fall in the
      // same group. A one-character nature gives a null QChar and ends up in the last branch.
      const QChar cifra = natura.size() >= 2 ? natura.at(1) : QChar();
      if (natura.isEmpty()) {
        imponibile += base;
      } else if (cifra == QLatin1Char('1') || cifra == QLatin1Char('2')) {
        escluso += base;
      } else if (cifra == QLatin1Char('3')) {
        nonImponibile += base;
      } else if (cifra == QLatin1Char('6')) {
        // For reverse charge the base counts as taxable, and the flag marks the whole document
        // even if only one summary has this nature.
        imponibile += base;
        reverse = true;
      } else {
        esente += base;
      }
    }
    d[QStringLiteral("IMPONIBILE-IVA")] = shared::Arrotonda(2, imponibile);
    d[QStringLiteral("TOTALEIVA")] = shared::Arrotonda(2, iva);
    // Deductible unless the user types a non-deductible part: left empty, the editor
    // would take the whole VAT as non-deductible.
    d[QStringLiteral("TOTALEIVADETRAIBILE")] = shared::Arrotonda(2, iva);
    d[QStringLiteral("TOTALEESCLUSO")] = shared::Arrotonda(2, escluso);
    d[QStringLiteral("TOTALENONIMPONIBILE")] = shared::Arrotonda(2, nonImponibile);
    d[QStringLiteral("TOTALEESENTE")] = shared::Arrotonda(2, esente);
    d[QStringLiteral("REVERSECHARGE")] = reverse;
  }
  // Reached only with a supplier number and a body; missing general data or summaries merely leave
  // their fields unset.
  r.letta = true;
  return r;
}

// A false result has several causes: an unreadable file, a file without the required parts, or a
// failed write. The struct is handed back for the first two, but not when a table or an insert
// fails.
bool LeggiFatturaElettronica(db::Session& dati, const QString& file, FatturaRicevuta* letta, QString* errore) {
  FatturaRicevuta r = LeggiFileFatturaElettronica(file);
  if (!r.errore.isEmpty()) {
    if (errore) *errore = r.errore;
    if (letta) *letta = r;
    return false;
  }
  bool scritta = false;
  if (r.letta) {
    const QString memF = QLatin1String(TabellaFatturaXml), memS = QLatin1String(TabellaSoggettoXml);
    if (!creaTabella(dati, QStringLiteral("FATTURE"), memF, errore) ||
        !creaTabella(dati, QStringLiteral("SOGGETTI"), memS, errore))
      return false;
    // When several subjects share the VAT number, the ordering makes the lowest CODICE win.
    const qint64 esistente =
        db::scalar(dati, QStringLiteral("SELECT CODICE FROM SOGGETTI WHERE PIVA = ? ORDER BY CODICE"),
                   {r.soggetto.value(QStringLiteral("PIVA"))})
            .toLongLong();
    // The supplier row is written even if the subject already exists, so the work table also holds
    // the data as the file gives it.
    const QVariant riga = aggiungi(dati, memS, r.soggetto, QStringLiteral("CODICE"), errore);
    if (!riga.isValid()) return false;
    // The sign tells the two cases apart: a subject found with code 57 gives 57, while a new
    // supplier in work row 1 gives -1.
    const qint64 codice = esistente > 0 ? esistente : -riga.toLongLong();
    if (codice != 0) {
      // Must be set before the insert below, which writes whatever the map holds at that moment.
      r.documento[QStringLiteral("CODICECLIENTE")] = codice;
      const QVariant id = aggiungi(dati, memF, r.documento, QStringLiteral("IDUNICO"), errore);
      if (!id.isValid()) return false;
      r.idDocumento = id.toLongLong();
      scritta = true;
    }
  }
  if (letta) *letta = r;
  return scritta;
}

// Dropping the tables discards the rows of earlier readings; the next call to
// LeggiFatturaElettronica creates them again.
void EliminaTabelleFatturaXml(db::Session& dati) {
  dati.dropMemoryTable(QLatin1String(TabellaFatturaXml));
  dati.dropMemoryTable(QLatin1String(TabellaSoggettoXml));
}

}  // namespace accounting::pagine
