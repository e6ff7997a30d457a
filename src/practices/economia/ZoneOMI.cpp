/*
 * Keeps the OMI zones of each semester in a local archive of its own and fills them from the
 * consultation site. CaricaZoneOMI runs the whole path: it builds the address, downloads the page,
 * decodes it, cuts the zones out of its list and replaces those stored for the town. The archives
 * are reached through sessions cached by folder, which the cache owns; callers get plain pointers
 * that end with ChiudiSessioniOMI or with the application. SessioneSemestreOMI creates what is
 * missing, while SessioneEsistenteOMI opens only an archive already on disk.
 */
#include "practices/economia/ZoneOMI.h"

#include "platform/db/Query.h"
#include "platform/db/Session.h"
#include "platform/net/Http.h"
#include "shared/dati/Globali.h"

#include <QCoreApplication>
#include <QDir>
#include <QFileInfo>
#include <QRegularExpression>
#include <QStringDecoder>
#include <QTextDocumentFragment>
#include <QUrlQuery>
#include <map>
#include <memory>

namespace practices {

namespace {

// Closed before the application goes, while the SQL drivers are still there.
std::map<QString, std::unique_ptr<db::Session>>& sessioni() {
  static std::map<QString, std::unique_ptr<db::Session>> m;
  // The static makes the registration happen once, at the first call. The routine runs when the
  // application object is destroyed, and clearing the map deletes the sessions.
  static const bool registrato = [] {
    qAddPostRoutine([] { sessioni().clear(); });
    return true;
  }();
  Q_UNUSED(registrato)
  return m;
}

// One spelling for each path, so that "a/../b" and "b" share a session instead of opening the same
// archive twice.
QString chiaveCartella(const QString& cartella) { return QDir::cleanPath(QFileInfo(cartella).absoluteFilePath()); }

db::FieldDef campo(const char* nome, char tipo, int misura = 0) { return {QLatin1String(nome), QLatin1Char(tipo), misura}; }

// The text between two markers, as the site's pages are cut: from the first
// `inizio` (the whole text when missing) through the first `fine` after it (to the
// end when missing).
QString taglia(const QString& testo, const QString& inizio, const QString& fine) {
  const qsizetype a = testo.indexOf(inizio);
  QString t = a < 0 ? testo : testo.mid(a);
  const qsizetype b = t.indexOf(fine);
  if (b >= 0) t.truncate(b + fine.size());
  return t;
}

}  // namespace

// The form the site's query uses: "2020.02" becomes "20202".
QString SemestreCompattoOMI(const QString& semestre) {
  QString s = semestre;
  return s.remove(QStringLiteral(".0"));
}

bool SemestreCaricabileOMI(const QString& semestre) {
  // Comparing as text follows the calendar because year and half have a fixed width. "2009.02"
  // itself is refused and "2010.01" is the first half-year accepted.
  return semestre.size() == 7 && semestre.compare(QLatin1String("2009.02")) > 0;
}

QString CartellaSemestreOMI(const QString& semestre) { return shared::SystemPath + QStringLiteral("/PERIZIE/") + semestre; }
QString CartellaLocaleOMI(const QString& semestre) { return shared::CommonPath + QStringLiteral("/OMI.") + semestre; }

QString TestoNessunSemestreOMI() {
  return QStringLiteral("Nessun semestre delle quotazioni OMI è disponibile: il programma cerca i semestri nella cartella "
                        "\"%1\". Creare il semestre con \"Nuovo semestre ...\" accanto a \"Semestre:\", poi caricarne le "
                        "zone con \"Carica Zone\". La copia delle quotazioni pubblicate, per la loro stampa, va nella "
                        "cartella \"%2\" (per esempio \"%3\").")
      .arg(QDir::toNativeSeparators(shared::SystemPath + QStringLiteral("/PERIZIE")),
           QDir::toNativeSeparators(CartellaLocaleOMI(QStringLiteral("aaaa.0s"))),
           QDir::toNativeSeparators(CartellaLocaleOMI(QStringLiteral("2020.02"))));
}

bool SemestreValidoOMI(const QString& semestre) {
  // Allows 01 and 02 as halves, so "2020.03" fails. The dollar sign would also match before a
  // final line feed, but the length of seven required by SemestreCaricabileOMI excludes that.
  static const QRegularExpression forma(QStringLiteral("^\\d{4}\\.0[12]$"));
  return forma.match(semestre).hasMatch() && SemestreCaricabileOMI(semestre);
}

bool CreaSemestreOMI(const QString& semestre, QString* errore) {
  if (!SemestreValidoOMI(semestre)) {
    if (errore) *errore = QStringLiteral("Semestre non valido");
    return false;
  }
  // Opening the session is what creates the folder and the tables. For a semester that already
  // exists this succeeds and changes nothing in it.
  return SessioneSemestreOMI(CartellaSemestreOMI(semestre), errore) != nullptr;
}

db::TableDef DefinizioneOMIZONE() {
  db::TableDef d;
  d.name = QStringLiteral("OMIZONE");
  // ScriviZoneOMI cuts its values to these widths of 10 and 250; change them together. It gives no
  // IDUNICO, which is left to the table.
  d.fields = {campo("IDUNICO", '+'), campo("CODICECOMUNE", 'A', 4), campo("CODICE", 'A', 10), campo("DESCRIZIONE", 'A', 250)};
  d.indexes = {{QStringLiteral("Primario"), {QStringLiteral("IDUNICO")}, true, true},
               {QStringLiteral("ComuneIndex"), {QStringLiteral("CODICECOMUNE"), QStringLiteral("CODICE")}}};
  return d;
}

db::TableDef DefinizioneOMIVALORI() {
  db::TableDef d;
  d.name = QStringLiteral("OMIVALORI");
  // IDZONA has the width of CODICE in OMIZONE, and IDTIPOLOGIA holds two-character codes such as
  // "01", with their leading zero.
  d.fields = {campo("IDUNICO", '+'),     campo("IDZONA", 'A', 10), campo("DESTINAZIONE", 'I'), campo("IDTIPOLOGIA", 'A', 2),
              campo("STATO", 'A', 30), campo("MIN", 'N'),       campo("MAX", 'N')};
  d.indexes = {{QStringLiteral("Primario"), {QStringLiteral("IDUNICO")}, true, true},
               {QStringLiteral("ZonaIndex"), {QStringLiteral("IDZONA"), QStringLiteral("IDTIPOLOGIA")}}};
  return d;
}

db::Session* SessioneSemestreOMI(const QString& cartella, QString* errore) {
  const QString chiave = chiaveCartella(cartella);
  auto& m = sessioni();
  auto it = m.find(chiave);
  // A cached session that has been closed is not reused: a new one takes its place in the map and
  // the old object is deleted, so pointers to it must not be kept.
  db::Session* s = it != m.end() && it->second->isOpen() ? it->second.get() : nullptr;
  if (!s) {
    if (!QDir().mkpath(chiave)) {
      if (errore) *errore = QStringLiteral("Impossibile creare la cartella %1").arg(QDir::toNativeSeparators(chiave));
      return nullptr;
    }
    auto nuova = std::make_unique<db::Session>(QStringLiteral("OMI%1").arg(m.size() + 1));
    if (!nuova->openLocal(chiave, errore)) return nullptr;
    s = nuova.get();
    m[chiave] = std::move(nuova);
  }
  // Checked on a cached session too. Missing tables are created, while existing ones are not
  // compared with the definition.
  for (const db::TableDef& d : {DefinizioneOMIZONE(), DefinizioneOMIVALORI()})
    if (!s->tableExists(d.name) && !s->createTable(d, errore)) return nullptr;
  return s;
}

db::Session* SessioneEsistenteOMI(const QString& cartella) {
  const QString chiave = chiaveCartella(cartella);
  // Looking for the file first keeps a mere query from creating a semester. Unlike
  // SessioneSemestreOMI, this adds no missing tables either.
  if (!QFileInfo::exists(chiave + QLatin1Char('/') + db::Session::nomeFileArchivio())) return nullptr;
  auto& m = sessioni();
  auto it = m.find(chiave);
  if (it != m.end() && it->second->isOpen()) return it->second.get();
  auto nuova = std::make_unique<db::Session>(QStringLiteral("OMI%1").arg(m.size() + 1));
  if (!nuova->openLocal(chiave)) return nullptr;
  db::Session* s = nuova.get();
  m[chiave] = std::move(nuova);
  return s;
}

void ChiudiSessioniOMI() { sessioni().clear(); }

QUrl IndirizzoZoneOMI(const QString& sito, const QString& provincia, const QString& codiceComune, const QString& semestre) {
  QUrl u(sito.trimmed());
  QString percorso = u.path();
  while (percorso.endsWith(QLatin1Char('/'))) percorso.chop(1);
  u.setPath(percorso + QStringLiteral("/servizi/Consultazione/ricerca.htm"));
  const QString p = provincia.trimmed().toUpper();
  QUrlQuery q;
  q.addQueryItem(QStringLiteral("level"), QStringLiteral("2"));
  q.addQueryItem(QStringLiteral("lingua"), QStringLiteral("IT"));
  // The query sends PS for the province PU; the other codes go as they are, trimmed and in upper
  // case.
  q.addQueryItem(QStringLiteral("pr"), p == QLatin1String("PU") ? QStringLiteral("PS") : p);
  q.addQueryItem(QStringLiteral("co"), codiceComune.trimmed());
  q.addQueryItem(QStringLiteral("anno_semestre"), SemestreCompattoOMI(semestre));
  u.setQuery(q);
  return u;
}

QList<ZonaOMI> ZoneDaPagina(const QString& pagina) {
  QString t = taglia(pagina, QStringLiteral("<select name=\"linkzona\""), QStringLiteral("</select>"));
  const QString opzione = QStringLiteral("<option value=");
  QList<ZonaOMI> zone;
  // The text is consumed from the front: each turn removes the option it has read, so the next
  // search finds the following one.
  for (qsizetype a = t.indexOf(opzione); a >= 0; a = t.indexOf(opzione)) {
    t.remove(0, a + opzione.size() + 1);  // and the opening quote
    const qsizetype chiusa = t.indexOf(QLatin1Char('>'));
    if (chiusa < 0) break;
    // For a value B1 followed by the word selected, the text up to the bracket is B1" selected.
    // Chopping one character leaves B1" selecte, and the cut at the quote gives B1. Without other
    // attributes the chop alone is enough.
    QString codice = t.left(chiusa).chopped(chiusa > 0 ? 1 : 0);  // without the closing quote
    if (const qsizetype q = codice.indexOf(QLatin1Char('"')); q >= 0) codice.truncate(q);  // value="X" selected
    t.remove(0, chiusa + 1);
    const qsizetype fine = t.indexOf(QStringLiteral("</option>"));
    const QString descrizione = fine < 0 ? t : t.left(fine);
    // The 9 is the length of the closing tag. If that tag is missing, the rest of the text is the
    // description and emptying it ends the loop.
    t.remove(0, fine < 0 ? t.size() : fine + 9);
    // The name as the page shows it: character references decoded.
    const QString nome = descrizione.contains(QLatin1Char('&'))
                             ? QTextDocumentFragment::fromHtml(descrizione).toPlainText()
                             : descrizione;
    // An entry without a code, such as a prompt at the top of the list, is not a zone.
    if (!codice.trimmed().isEmpty()) zone.append({codice.trimmed(), nome.simplified()});
  }
  return zone;
}

QString TestoPagina(const QByteArray& corpo, const QByteArray& tipoContenuto) {
  // A charset named in the header wins if the decoder knows it. Otherwise the bytes are tried as
  // UTF-8 and, at the first invalid sequence, read again as Latin-1, which accepts any byte.
  const qsizetype c = tipoContenuto.toLower().indexOf("charset=");
  if (c >= 0) {
    const QByteArray nome = tipoContenuto.mid(c + 8).split(';').first().trimmed().replace('"', "");
    QStringDecoder d(nome.constData());
    if (d.isValid()) return d.decode(corpo);
  }
  // Stateless makes a sequence cut off at the end count as an error instead of being held for a
  // next block.
  QStringDecoder utf8(QStringDecoder::Utf8, QStringDecoder::Flag::Stateless);
  const QString t = utf8.decode(corpo);
  return utf8.hasError() ? QString::fromLatin1(corpo) : t;
}

bool ScriviZoneOMI(db::Session& s, const QString& codiceComune, const QList<ZonaOMI>& zone, QString* errore) {
  // The delete and the inserts share one transaction, committed after the last row, so an error
  // returns before the commit. An empty list would just remove the town's zones; CaricaZoneOMI
  // stops before that.
  db::Transaction sostituzione(s, QStringLiteral("Zone OMI del comune"));
  if (!s.execute(QStringLiteral("DELETE FROM OMIZONE WHERE CODICECOMUNE = ?"), {codiceComune}, errore)) return false;
  db::Query q(&s);
  q.setSql(QStringLiteral("INSERT INTO OMIZONE (CODICECOMUNE, CODICE, DESCRIZIONE) VALUES (?, ?, ?)"));
  for (const ZonaOMI& z : zone) {
    // The same query serves all the rows, so the three values of the previous zone are cleared
    // before the new ones.
    q.clearBinds();
    q.addBind(codiceComune);
    q.addBind(z.codice.left(10));
    q.addBind(z.descrizione.left(250));
    if (!q.exec(errore)) return false;
  }
  return sostituzione.commit(errore);
}

RisultatoZoneOMI CaricaZoneOMI(const QString& cartella, const QString& sito, const QString& provincia,
                               const QString& codiceComune, const QString& semestre, const net::OpzioniTls& tls,
                               const net::Progresso& progresso) {
  RisultatoZoneOMI r;
  // Tested before any request is made, so an address with another scheme is never contacted.
  if (QUrl(sito.trimmed()).scheme().compare(QLatin1String("https"), Qt::CaseInsensitive) != 0) {
    r.messaggio = QStringLiteral("L'indirizzo del sito di consultazione delle quotazioni OMI deve iniziare con https://");
    return r;
  }
  net::RichiestaHttp richiesta;
  richiesta.url = IndirizzoZoneOMI(sito, provincia, codiceComune, semestre).toString(QUrl::FullyEncoded);
  richiesta.tls = tls;
  const net::RispostaHttp risposta = net::HttpGet(richiesta, progresso);
  r.dettaglio = risposta.dettaglio;
  // These cases are recognised by the text of the detail, so the wording must stay in step with
  // what net::HttpGet puts there.
  const bool chiusa = risposta.dettaglio.contains(QLatin1String("(codice 52)")) ||
                      risposta.dettaglio.contains(QLatin1String("(codice 56)"));
  // Comes before the other outcomes, so that a download stopped by the user is not reported as a
  // connection fault.
  if (risposta.esito == net::EsitoRete::Annullato) {
    r.esito = EsitoZoneOMI::Annullato;
    return r;
  }
  // With a status of 400 or more the server did answer, and the message with its code further down
  // says more than a closed connection.
  if (chiusa && risposta.codiceRisposta < 400) {
    r.esito = EsitoZoneOMI::ConnessioneChiusa;
    r.messaggio = QStringLiteral("La connessione è stata chiusa per un errore imprevisto, non è possibile proseguire con la "
                                 "consultazione dei dati");
    return r;
  }
  if (risposta.esito == net::EsitoRete::ServerIrraggiungibile) {
    r.esito = EsitoZoneOMI::NessunaConnessione;
    r.messaggio = QStringLiteral("Nessuna connessione ad internet attiva, non è possibile proseguire con la consultazione dei dati");
    return r;
  }
  if (!risposta.ok() || risposta.codiceRisposta != 200) {
    r.esito = EsitoZoneOMI::RispostaErrata;
    // A status other than 0 and 200 is shown as a number. With 0 there was no answer, and with 200
    // the transfer itself failed, so the error text is given instead.
    r.messaggio = risposta.codiceRisposta && risposta.codiceRisposta != 200
                      ? QStringLiteral("Il sito di consultazione delle quotazioni OMI ha risposto con il codice %1: "
                                       "le zone non sono state caricate.")
                            .arg(risposta.codiceRisposta)
                      : QStringLiteral("Impossibile leggere le zone OMI dal sito di consultazione: %1").arg(risposta.errore);
    return r;
  }
  const QList<ZonaOMI> zone = ZoneDaPagina(TestoPagina(risposta.corpo, risposta.tipoContenuto));
  // Stops before the delete in ScriviZoneOMI, so a page without a list does not wipe the zones
  // already loaded.
  if (zone.isEmpty()) {
    r.esito = EsitoZoneOMI::NessunaZona;
    r.messaggio = QStringLiteral("La pagina del sito di consultazione non elenca zone OMI per questo comune e semestre: "
                                 "le zone già caricate restano invariate.");
    return r;
  }
  QString errore;
  // Opened only now that there are zones to store: a failed download leaves no new semester folder
  // behind.
  db::Session* s = SessioneSemestreOMI(cartella, &errore);
  if (!s || !ScriviZoneOMI(*s, codiceComune, zone, &errore)) {
    r.esito = EsitoZoneOMI::ErroreTabella;
    r.messaggio = QStringLiteral("Impossibile salvare le zone OMI del comune");
    r.dettaglio = errore;
    return r;
  }
  r.esito = EsitoZoneOMI::Caricate;
  r.zone = int(zone.size());
  return r;
}

}  // namespace practices
