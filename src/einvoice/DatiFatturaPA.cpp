/*
 * Copies an issued document and the rows around it out of the archive into plain records.
 * CaricaDatiFatturaPA reads the document first, because its fields lead to the client, the down
 * payments and the attachments, and fills a local copy that reaches the caller only on success.
 * The row helpers turn query results into Records, whose getters convert values on demand and give
 * an empty or zero result for a field that is null or absent.
 */
#include "einvoice/DatiFatturaPA.h"

#include <QRegularExpression>

#include "platform/db/Definizioni.h"
#include "platform/db/Query.h"
#include "platform/db/Session.h"
#include "shared/dati/Permessi.h"

namespace einvoice {

namespace {

QString chiave(const QString& campo) { return db::nomeSql(campo); }

QVariantMap rigaCorrente(const db::Query& q) {
  // Names are stored in upper case, the form the getters look up; were a name to occur twice in
  // the result, the later column would win.
  QVariantMap m;
  const QStringList nomi = q.fieldNames();
  for (int i = 0; i < nomi.size(); ++i) m.insert(nomi.at(i).toUpper(), q.value(i));
  return m;
}

// An empty list can mean no rows or a failed query; the text in `errore` tells them apart.
// Parameters are bound in the order of the question marks.
QList<Record> leggiRighe(db::Session& s, const QString& sql, const QVariantList& parametri, QString* errore) {
  QList<Record> righe;
  db::Query q(&s);
  q.setReadOnly(true);
  q.setSql(sql);
  for (const QVariant& p : parametri) q.addBind(p);
  if (!q.open(errore)) return righe;
  for (; !q.eof(); q.next()) righe.append(Record(rigaCorrente(q)));
  return righe;
}

// Reads the whole result and keeps its first row, so the ORDER BY of a query decides which one
// that is. No row gives an empty Record.
Record leggiRiga(db::Session& s, const QString& sql, const QVariantList& parametri, QString* errore) {
  const QList<Record> r = leggiRighe(s, sql, parametri, errore);
  return r.isEmpty() ? Record() : r.first();
}

}  // namespace

Record::Record(const QVariantMap& valori) {
  v_.reserve(valori.size());
  // Keys are taken as they come, without conversion, so the map must already use the SQL names.
  for (auto it = valori.cbegin(); it != valori.cend(); ++it) v_.insert(it.key(), it.value());
}

QVariant Record::valore(const QString& campo) const {
  // Most names are already their SQL form: no new text for them.
  const auto it = v_.constFind(campo);
  // The name is converted only when the direct lookup fails; a field unknown in both forms gives a
  // null value.
  return it != v_.cend() ? *it : v_.value(chiave(campo));
}

QString Record::testo(const QString& campo) const {
  const QVariant v = valore(campo);
  return v.isNull() ? QString() : v.toString().trimmed();
}

double Record::numero(const QString& campo) const { return valore(campo).toDouble(); }
qint64 Record::intero(const QString& campo) const { return valore(campo).toLongLong(); }

bool Record::vero(const QString& campo) const {
  const QVariant v = valore(campo);
  // Text needs its own list of true words, since QVariant would take any text other than empty,
  // "0" or "false" as true, "NO" included.
  if (v.typeId() == QMetaType::QString) {
    const QString t = v.toString().trimmed().toUpper();
    return t == QLatin1String("SI") || t == QLatin1String("TRUE") || t == QLatin1String("1") || t == QLatin1String("-1");
  }
  return v.toBool();
}

QDate Record::data(const QString& campo) const {
  const QVariant v = valore(campo);
  if (v.isNull()) return {};
  if (v.typeId() == QMetaType::QDate) return v.toDate();
  if (v.typeId() == QMetaType::QDateTime) return v.toDateTime().date();
  // The first ten characters hold the date even when a time follows: "2024-03-15 10:30:00" gives
  // 15 March 2024.
  return QDate::fromString(v.toString().left(10), Qt::ISODate);
}

// Stored under the SQL name, so a later read finds it by either form of the name.
void Record::imposta(const QString& campo, const QVariant& valore) { v_.insert(chiave(campo), valore); }

QList<qint64> IdDaElenco(const QString& elenco) {
  QList<qint64> id;
  for (const QString& p : elenco.split(QLatin1Char(';'), Qt::SkipEmptyParts)) {
    bool ok = false;
    const qint64 n = p.trimmed().toLongLong(&ok);
    // "12; x;;-3;7" gives 12 and 7: text, blanks, zero and negatives are dropped, while order and
    // repeats are kept.
    if (ok && n > 0) id.append(n);
  }
  return id;
}

QString PaeseCliente(const Record& cliente) {
  // A legal person is placed by its registered office, everybody else by residence.
  const bool giuridica = cliente.testo(QStringLiteral("NATURA")).toUpper() == QLatin1String("PERSONA GIURIDICA");
  const QString provincia = cliente.testo(giuridica ? QStringLiteral("PSEDELEG") : QStringLiteral("PDIRES")).toUpper();
  // Only "EE" means abroad; an empty province counts as Italy.
  if (provincia != QLatin1String("EE")) return QStringLiteral("IT");
  // Abroad: the two-letter code of the nation field (the system's table of foreign
  // states has their names and cadastral codes, not these codes).
  const QString nazione = cliente.testo(giuridica ? QStringLiteral("NAZIONESEDELEG") : QStringLiteral("NAZIONEDIRES")).toUpper();
  static const QRegularExpression sigla(QStringLiteral("^[A-Z]{2}$"));
  // For a client abroad "FR" is returned as it is, while "FRANCIA" or the contradictory "IT" gives
  // an empty text, which marks the country as unknown.
  return sigla.match(nazione).hasMatch() && nazione != QLatin1String("IT") ? nazione : QString();
}

bool CaricaDatiFatturaPA(db::Session& dati, qint64 documento, qint64 fatturaRiferimento, DatiFatturaPA* out,
                         QString* errore, db::Session* sistema) {
  // Filled locally and moved out at the end, so a failed load leaves the caller's `out` untouched.
  DatiFatturaPA d;
  QString e;
  d.documento = leggiRiga(dati, QStringLiteral("SELECT * FROM FATTURE WHERE IDUNICO = ?"), {documento}, &e);
  if (d.documento.vuoto()) {
    // The query's own error takes precedence; without one the row simply does not exist.
    if (errore) *errore = e.isEmpty() ? QStringLiteral("Documento non trovato") : e;
    return false;
  }
  // The columns are listed by ColonneLeggibili instead of "*"; a column it leaves out reads like a
  // null field in the Record.
  d.cliente = leggiRiga(dati, QStringLiteral("SELECT ") + shared::ColonneLeggibili(dati, QStringLiteral("SOGGETTI")) +
                                  QStringLiteral(" FROM SOGGETTI WHERE CODICE = ?"),
                        {d.documento.intero(QStringLiteral("CODICECLIENTE"))}, &e);
  if (d.cliente.vuoto()) {
    if (errore) *errore = e.isEmpty() ? QStringLiteral("Cliente del documento non trovato") : e;
    return false;
  }
  d.studio = leggiRiga(dati, QStringLiteral("SELECT * FROM INTESTAZIONE ORDER BY IDUNICO"), {}, &e);
  d.parametri = leggiRiga(dati, QStringLiteral("SELECT * FROM PARAMETRI ORDER BY IDUNICO"), {}, &e);
  d.righe = leggiRighe(dati, QStringLiteral("SELECT * FROM DETTAGLI WHERE PARCELLA = ? ORDER BY ORDINE, IDUNICO"), {documento}, &e);
  d.riepilogo = leggiRighe(dati, QStringLiteral("SELECT * FROM RIEPILOGOIVA WHERE CODPARCELLA = ? ORDER BY CODICEIVA, IDUNICO"),
                           {documento}, &e);
  // Keyed by the trimmed code, so a repeated code keeps the row read last.
  for (const Record& r : leggiRighe(dati, QStringLiteral("SELECT CODICEIVA, PERCENTUALE, NATURAFATT FROM TABELLAIVA"), {}, &e))
    d.codiciIva.insert(r.testo(QStringLiteral("CODICEIVA")),
                       CodiceIva{r.numero(QStringLiteral("PERCENTUALE")), r.testo(QStringLiteral("NATURAFATT")).toUpper()});
  for (const qint64 id : IdDaElenco(d.documento.testo(QStringLiteral("FATTUREACCONTO")))) {
    Record a = leggiRiga(dati, QStringLiteral("SELECT * FROM FATTURE WHERE IDUNICO = ?"), {id}, &e);
    // A listed down payment that has no row is skipped and does not stop the load.
    if (a.vuoto()) continue;
    // The zero-rate code of its summary gives the nature of a deduction without VAT.
    a.imposta(QStringLiteral("CODICEIVAZERO"),
              db::scalar(dati, QStringLiteral("SELECT MIN(CODICEIVA) FROM RIEPILOGOIVA WHERE CODPARCELLA = ? AND PERCENTUALE = 0"), {id}));
    d.acconti.append(a);
  }
  // Without a reference the Record stays empty, which is how the reader recognises that none was
  // chosen.
  if (fatturaRiferimento > 0)
    d.fatturaRiferimento = leggiRiga(dati, QStringLiteral("SELECT * FROM FATTURE WHERE IDUNICO = ?"), {fatturaRiferimento}, &e);
  d.paeseCliente = PaeseCliente(d.cliente);
  // One attachment per line, path and description parted by a tab. A line with a blank path is
  // dropped; without a tab the description is empty.
  for (const QString& riga : d.documento.testo(QStringLiteral("ALLEGATI")).split(QStringLiteral("\r\n"), Qt::SkipEmptyParts)) {
    const QStringList campi = riga.split(QLatin1Char('\t'));
    if (!campi.value(0).trimmed().isEmpty()) d.allegati.append({campi.value(0).trimmed(), campi.value(1)});
  }
  *out = std::move(d);
  return true;
}

}  // namespace einvoice
