/*
 * Fetches one zone's price bands for a semester and stores them in that semester's OMIVALORI
 * table. CaricaQuotazioniOMI drives the flow: it asks the local source first and turns to the
 * browser callback only when there is none, parsing the page text it gets back. Both routes fill
 * the same row list, and the write step runs only when that list holds rows, so an early return
 * leaves the stored ones alone. The page parser works on upper-cased text throughout, so its
 * markers are written in capitals.
 */
#include "practices/economia/QuotazioniOMI.h"

#include "platform/db/Query.h"
#include "platform/db/Session.h"
#include "practices/economia/SceltePerizia.h"
#include "practices/economia/ZoneOMI.h"

#include <QRegularExpression>
#include <QUrlQuery>

namespace practices {

namespace {

QString rimuovi(QString t, std::initializer_list<const char*> marcatori) {
  for (const char* m : marcatori) t.remove(QLatin1String(m));
  return t;
}

// What the page says the destination of its table is (the page is in upper case).
QString testoDestinazione(const QString& p) {
  // With the marker at 900 and the first table at 1200, the piece starts at 900 and the table tag
  // sits 300 characters into it, so those 300 are kept. Without the marker the piece starts at the
  // top of the page; without a table the result is empty, which CodiceDestinazioneOMI turns into
  // 1.
  const qsizetype d = p.indexOf(QLatin1String("<STRONG>DESTINAZIONE: </STRONG>"));
  const qsizetype t = p.indexOf(QLatin1String("<TABLE CLASS"));
  // As many characters as the position of the page's first table, from the marker.
  QString pezzo = t < 0 ? QString() : p.mid(qMax<qsizetype>(d, 0), t + 1);
  const qsizetype propria = pezzo.indexOf(QLatin1String("<TABLE CLASS"));
  pezzo = propria < 0 ? QString() : pezzo.left(propria);
  const qsizetype verde = pezzo.indexOf(QLatin1String("<SPAN CLASS=\"GREEN\">"));
  if (verde >= 0) pezzo = pezzo.mid(verde);
  pezzo = rimuovi(pezzo, {"<SPAN CLASS=\"GREEN\">", "</SPAN>", "<BR>", "</P>", "\r", "\n", "\t"});
  const qsizetype div = pezzo.indexOf(QLatin1String("<DIV"));
  if (div >= 0) pezzo.truncate(div);
  return pezzo.trimmed();
}

// This header cell is the sole test that a page holds quotations. It is compared with upper-cased
// text, so it must stay in capitals, attributes included.
const QString kIntestazione = QStringLiteral("<TH CLASS=\"OSSIMMOUT\" ROWSPAN=\"2\">TIPOLOGIA</TH>");

}  // namespace

int CodiceDestinazioneOMI(const QString& testo) {
  static const QStringList nomi = {QStringLiteral("Residenziale"), QStringLiteral("Commerciale"), QStringLiteral("Terziaria"),
                                   QStringLiteral("Produttiva")};
  for (int i = 0; i < nomi.size(); ++i)
    if (nomi.at(i).compare(testo.trimmed(), Qt::CaseInsensitive) == 0) return i + 1;
  return 1;
}

// A comma decides how dots are read: "1.250,50" loses its dot and becomes 1250.5. Without a comma,
// dots count as thousands separators only when groups of exactly three digits follow, so "1.250"
// gives 1250 but "12.5" stays 12.5. Text that is no number gives 0.
double ValoreQuotazioneOMI(const QString& testo) {
  QString t = testo.trimmed();
  t.remove(QLatin1Char(' '));
  if (t.contains(QLatin1Char(','))) {
    t.remove(QLatin1Char('.'));
    t.replace(QLatin1Char(','), QLatin1Char('.'));
  } else {
    static const QRegularExpression migliaia(QStringLiteral("^\\d{1,3}(\\.\\d{3})+$"));
    if (migliaia.match(t).hasMatch()) t.remove(QLatin1Char('.'));
  }
  bool ok = false;
  const double v = t.toDouble(&ok);
  return ok ? v : 0.0;
}

// Reduces the table to plain text with one line per row and "</TD>" between cells, then reads the
// cells by position: type, state, minimum, maximum. All rows share the destination found above the
// table.
QList<QuotazioneOMI> QuotazioniDaPagina(const QString& pagina, const QString& zona, bool* riconosciuta) {
  const QString p = pagina.toUpper();
  const qsizetype h = p.indexOf(kIntestazione);
  if (riconosciuta) *riconosciuta = h >= 0;
  if (h < 0) return {};
  const int destinazione = CodiceDestinazioneOMI(testoDestinazione(p));

  QString t = p.mid(h);
  // Starting at the first data cell drops the header rows, which would otherwise be split into
  // quotations too.
  if (const qsizetype c = t.indexOf(QLatin1String("<TD CLASS=\"SIN\">")); c >= 0) t = t.mid(c);
  // The 8 is the length of "</TABLE>"; the closing tag is kept here and removed further down.
  if (const qsizetype f = t.indexOf(QLatin1String("</TABLE>")); f >= 0) t.truncate(f + 8);
  // The source's own line breaks have to go before "</TR>" is turned into CR LF: in the opposite
  // order the new row separators would be stripped as well and the rows would run together.
  t = rimuovi(t, {"<TD CLASS=\"SIN\">", "<TD CLASS=\"DX\" HEADERS=\"VM VMMIN\">", "<TD CLASS=\"DX\" HEADERS=\"VM VMMAX\">",
                  "<TD CLASS=\"CENTER\">", "<TD CLASS=\"DX\" HEADERS=\"VL VLMAX\">", "<TR CLASS=\"EVEN\" NODEINDEX=\"4\">",
                  "<TR NODEINDEX=\"5\">", "<TR CLASS=\"EVEN\" NODEINDEX=\"6\">", "<TR NODEINDEX=\"7\">", "<TR CLASS=\"EVEN\">",
                  "\r\n", "\r", "\n", "\t"});
  t.replace(QLatin1String("</TR>"), QLatin1String("\r\n"));
  t.remove(QLatin1String("<TR>"));
  t = t.remove(QLatin1String("</TABLE>")).trimmed();
  t = t.remove(QLatin1String("</TBODY>")).trimmed();

  QList<QuotazioneOMI> righe;
  for (const QString& riga : t.split(QLatin1String("\r\n"), Qt::SkipEmptyParts)) {
    if (riga.trimmed().isEmpty()) continue;
    // "</TD>" is the cell separator, so any opening tag still in front of a cell would become part
    // of its text. A row with few cells is still accepted: value() gives an empty string for a
    // missing one, which makes the state "Normale" and a price 0.
    QStringList celle = QString(riga).remove(QLatin1String("<TD>")).split(QLatin1String("</TD>"));
    for (QString& c : celle) c = c.trimmed();
    QuotazioneOMI q;
    q.zona = zona;
    q.destinazione = destinazione;
    q.tipologia = NumeroTipologiaOMI(celle.value(0));
    q.stato = celle.value(1).isEmpty() ? QStringLiteral("Normale") : celle.value(1);
    q.minimo = ValoreQuotazioneOMI(celle.value(2));
    q.massimo = ValoreQuotazioneOMI(celle.value(3));
    righe.append(q);
  }
  return righe;
}

// Only the base address is taken from IndirizzoZoneOMI, hence the two empty arguments: setQuery
// replaces whatever query it carried.
QUrl IndirizzoQuotazioniOMI(const QString& sito, const QString& zona, const QString& codiceComune, const QString& semestre) {
  QUrl u = IndirizzoZoneOMI(sito, {}, {}, semestre);
  QUrlQuery q;
  q.addQueryItem(QStringLiteral("level"), QStringLiteral("4"));
  q.addQueryItem(QStringLiteral("lingua"), QStringLiteral("IT"));
  q.addQueryItem(QStringLiteral("pr"), zona.left(2));
  q.addQueryItem(QStringLiteral("co"), codiceComune);
  q.addQueryItem(QStringLiteral("anno_semestre"), SemestreCompattoOMI(semestre));
  q.addQueryItem(QStringLiteral("linkzonastrada"), zona);
  u.setQuery(q);
  return u;
}

// The return value tells whether a source exists, not whether rows were found. The caller relies
// on this: false sends it to the browser, while true with an empty list ends the load. Rows are
// appended, so the caller passes an empty list.
bool QuotazioniLocaliOMI(const QString& semestre, const QString& zona, QList<QuotazioneOMI>* righe, QString* errore) {
  db::Session* s = SessioneEsistenteOMI(CartellaLocaleOMI(semestre));
  if (!s || !s->tableExists(QStringLiteral("OMIVALORI"))) return false;
  db::Query q(s);
  q.setReadOnly(true);
  q.setSql(QStringLiteral("SELECT IDZONA, DESTINAZIONE, IDTIPOLOGIA, STATO, MIN, MAX FROM OMIVALORI WHERE IDZONA = ? "
                          "ORDER BY IDTIPOLOGIA, IDUNICO"));
  q.addBind(zona);
  if (!q.open(errore)) return true;  // there is a source, but it cannot be read: nothing to copy
  // The columns of the SELECT stand in the order of QuotazioneOMI's members, because each row is
  // built by position; change one and the other must follow.
  for (; !q.eof(); q.next())
    righe->append({q.value(0).toString(), q.value(1).toInt(), q.value(2).toString(), q.value(3).toString(),
                   q.value(4).toDouble(), q.value(5).toDouble()});
  return true;
}

// The delete and the inserts share one transaction, and every failure returns before the commit.
// An empty list would simply clear the zone, so CaricaQuotazioniOMI stops before calling this when
// it has no rows.
bool ScriviQuotazioniOMI(db::Session& s, const QString& zona, const QList<QuotazioneOMI>& righe, QString* errore) {
  db::Transaction sostituzione(s, QStringLiteral("Quotazioni OMI della zona"));
  if (!s.execute(QStringLiteral("DELETE FROM OMIVALORI WHERE IDZONA = ?"), {zona}, errore)) return false;
  db::Query q(&s);
  q.setSql(QStringLiteral("INSERT INTO OMIVALORI (IDZONA, DESTINAZIONE, IDTIPOLOGIA, STATO, MIN, MAX) VALUES (?, ?, ?, ?, ?, ?)"));
  for (const QuotazioneOMI& r : righe) {
    q.clearBinds();
    // The zone written is the argument, not the row's own field, so the inserted rows always match
    // the ones just deleted. The state is cut to 30 characters.
    for (const QVariant& v : QVariantList{zona, r.destinazione, r.tipologia, r.stato.left(30), r.minimo, r.massimo}) q.addBind(v);
    if (!q.exec(errore)) return false;
  }
  return sostituzione.commit(errore);
}

RisultatoQuotazioniOMI CaricaQuotazioniOMI(const QString& cartella, const QString& sito, const QString& zona,
                                           const QString& codiceComune, const QString& semestre, const BrowserOMI& browser) {
  RisultatoQuotazioniOMI r;
  QList<QuotazioneOMI> righe;
  QString errore;
  // An existing local source is final: if it lacks the zone or cannot be read, the browser is not
  // tried. The error text tells the two cases apart, since both arrive here with an empty list.
  if (QuotazioniLocaliOMI(semestre, zona, &righe, &errore)) {
    r.locale = true;
    if (righe.isEmpty()) {
      r.esito = errore.isEmpty() ? EsitoQuotazioniOMI::PaginaSenzaValori : EsitoQuotazioniOMI::ErroreTabella;
      r.messaggio = errore.isEmpty() ? QStringLiteral("L'archivio locale delle quotazioni OMI del semestre non contiene "
                                                      "la zona scelta: i valori già caricati restano invariati.")
                                     : QStringLiteral("Impossibile leggere l'archivio locale delle quotazioni OMI");
      r.dettaglio = errore;
      return r;
    }
  } else {
    if (!browser) {
      r.esito = EsitoQuotazioniOMI::FonteMancante;
      r.messaggio = QStringLiteral("Le quotazioni della zona non possono essere prelevate: il semestre non ha un archivio "
                                   "locale e la consultazione del sito non è disponibile.");
      return r;
    }
    QString pagina;
    // The callback blocks the load until it returns. 0 and 2 end it here; any other value is taken
    // as a page to parse.
    const int esito = browser(pagina, IndirizzoQuotazioniOMI(sito, zona, codiceComune, semestre).toString(QUrl::FullyEncoded));
    if (esito == 0) {
      r.esito = EsitoQuotazioniOMI::ChiusoDallUtente;
      return r;
    }
    if (esito == 2) {
      r.esito = EsitoQuotazioniOMI::CodiceErrato;
      r.messaggio = QStringLiteral("Attenzione. Non è stato possibile prelevare i valori perchè è stato inserito un Codice "
                                   "di sicurezza errato!");
      return r;
    }
    righe = QuotazioniDaPagina(pagina, zona);
    if (righe.isEmpty()) {
      r.esito = EsitoQuotazioniOMI::PaginaSenzaValori;
      r.messaggio = QStringLiteral("La pagina del sito di consultazione non contiene la tabella delle quotazioni: "
                                   "i valori già caricati restano invariati.");
      return r;
    }
  }
  // The destination is opened only now, after rows are in hand, and it is the semester folder
  // passed in, separate from the local source read above.
  db::Session* s = SessioneSemestreOMI(cartella, &errore);
  if (!s || !ScriviQuotazioniOMI(*s, zona, righe, &errore)) {
    r.esito = EsitoQuotazioniOMI::ErroreTabella;
    r.messaggio = QStringLiteral("Impossibile salvare le quotazioni OMI della zona");
    r.dettaglio = errore;
    return r;
  }
  r.esito = EsitoQuotazioniOMI::Caricate;
  r.righe = int(righe.size());
  return r;
}

}  // namespace practices
