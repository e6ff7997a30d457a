/*
 * Assigns document numbers from yearly counters and writes them to FATTURE, keeping the counter,
 * the document and the accounting booking in one transaction. A request is reduced to a series and
 * the year of the document's date, which select the counter column and row. The counter is moved
 * first, then the number is checked against the other documents, written to the document and
 * passed to the booking function, if one was set; the commit comes last. Correcting a number by
 * hand uses the same duplicate check but leaves the counters alone.
 */
#include "feenotes/Numerazione.h"

#include "feenotes/CostantiParcella.h"
#include "platform/db/Query.h"
#include "platform/db/Session.h"
#include "shared/dati/Numeri.h"

namespace feenotes {

namespace {

// The holder is a local static, created on first use, so it can be set at any point of start-up.
// It stays empty until ImpostaRegistrazioneContabile fills it, and the emission then skips the
// booking.
RegistrazioneContabile& registrazione() {
  static RegistrazioneContabile fn;
  return fn;
}

// Documents of the series and of the year of a date, as a condition; its values are appended.
QString condizioneSerieAnno(int sezionale, int anno, QVariantList* valori) {
  // The values are appended in the order of the placeholders, so callers must add their own
  // afterwards. For 2024 the range runs from 1 January 2024 up to, but not including, 1 January
  // 2025.
  valori->append(QString::fromUtf8(ParcellaEmessa));
  valori->append(QString::fromUtf8(NotaCreditoCliente));
  valori->append(QDate(anno, 1, 1));
  valori->append(QDate(anno + 1, 1, 1));
  const QString sql = QStringLiteral("TIPODOCUMENTO IN (?, ?) AND DATA >= ? AND DATA < ? AND ");
  // This form has no placeholder and so appends no value; a series above 1 adds both.
  if (sezionale <= 1) return sql + QStringLiteral("(SEZIONALE IS NULL OR SEZIONALE <= 1)");
  valori->append(sezionale);
  return sql + QStringLiteral("SEZIONALE = ?");
}

QString messaggioDoppio(qint64 numero) {
  return QStringLiteral("Il numero %1 è già stato assegnato").arg(numero);
}

}  // namespace

int SezionaleNormalizzato(qint64 sezionale) { return sezionale <= 1 ? 1 : int(sezionale); }

QString CampoProgressivo(int sezionale) {
  switch (SezionaleNormalizzato(sezionale)) {
    case 1: return QStringLiteral("PARCELLE");
    case 2: return QStringLiteral("FATTUREPA");
    // Only series from 3 up get here, where normalising changes nothing: 4 gives FATTURE4.
    default: return QStringLiteral("FATTURE%1").arg(sezionale);
  }
}

void ImpostaRegistrazioneContabile(RegistrazioneContabile fn) { registrazione() = std::move(fn); }

// New rows start every counter at 0, so the first increment of a year yields 1.
bool AssicuraAnnoProgressivi(db::Session& dati, int anno, QString* errore) {
  // One text for both engines: the key on ANNO makes the second insert a no-op.
  return dati.execute(QStringLiteral("INSERT INTO PROGRESSIVIANNUALI (ANNO, PARCELLE, FATTUREPASSIVE, FATTUREPA, "
                                     "FATTURE3, FATTURE4, FATTURE5, PROGCRONOLOGICO, REGFT, MOVIMENTI) "
                                     "VALUES (?, 0, 0, 0, 0, 0, 0, 0, 0, 0) ON CONFLICT (ANNO) DO NOTHING"),
                      {anno}, errore);
}

bool ArchiviaNellAnnoDellaData(db::Session& dati, qint64 documento, QString* errore) {
  db::Transaction t(dati, QStringLiteral("anno del documento"));
  if (!t.ok()) return false;
  const QDate giorno = db::scalar(dati, QStringLiteral("SELECT DATA FROM FATTURE WHERE IDUNICO = ?"), {documento}, errore).toDate();
  // A document without a valid date has no year to be filed under; it is left as it is and this
  // counts as success.
  if (!giorno.isValid()) return true;
  // A document viewed and closed in its own year is not written again.
  const QVariant anno = db::scalar(dati, QStringLiteral("SELECT ANNO FROM FATTURE WHERE IDUNICO = ?"), {documento}, errore);
  if (!anno.isNull() && anno.toInt() == giorno.year()) return true;
  if (!dati.execute(QStringLiteral("UPDATE FATTURE SET ANNO = ? WHERE IDUNICO = ?"), {giorno.year(), documento}, errore) ||
      !AssicuraAnnoProgressivi(dati, giorno.year(), errore))
    return false;
  return t.commit(errore);
}

// escluso leaves the document itself out of the count, so giving it the number it already holds is
// not a duplicate.
bool NumeroGiaAssegnato(db::Session& dati, qint64 sezionale, const QDate& data, qint64 numero, qint64 escluso) {
  QVariantList valori;
  const QString dove = condizioneSerieAnno(SezionaleNormalizzato(sezionale), data.year(), &valori);
  valori.append(numero);
  valori.append(escluso);
  return db::scalar(dati,
                    QStringLiteral("SELECT COUNT(*) FROM FATTURE WHERE ") + dove +
                        QStringLiteral(" AND NUMDOCUMENTO = ? AND IDUNICO <> ?"),
                    valori)
             .toInt() > 0;
}

// This only reads the counter and reserves nothing, so the number finally assigned can differ if
// another document is issued in between.
qint64 NumeroProposto(db::Session& dati, qint64 sezionale, const QDate& data) {
  const QVariant v = db::scalar(dati,
                                QStringLiteral("SELECT ") + CampoProgressivo(SezionaleNormalizzato(sezionale)) +
                                    QStringLiteral(" FROM PROGRESSIVIANNUALI WHERE ANNO = ?"),
                                {data.year()});
  return v.toLongLong() + 1;
}

qint64 RegistraEmissioneParcella(db::Session& dati, const RichiestaNumero& r, QString* errore) {
  const int sezionale = SezionaleNormalizzato(r.sezionale);
  const QString campo = CampoProgressivo(sezionale);
  db::Transaction t(dati, QStringLiteral("numerazione della parcella"));
  db::Query doc(&dati);
  doc.setSql(QStringLiteral("SELECT DATA, NETTOAPAGARE FROM FATTURE WHERE IDUNICO = ?"));
  doc.addBind(r.documento);
  if (!doc.open(errore)) return 0;
  if (doc.eof()) {
    if (errore) *errore = QStringLiteral("Documento non trovato");
    return 0;
  }
  const QDate data = doc.value(0).toDate();
  // Becomes SALDO below, less the first collection and the write-off: 1000 with 300 collected and
  // 0.50 written off leaves 699.50.
  const double netto = doc.value(1).toDouble();
  doc.close();
  if (!data.isValid()) {
    if (errore) *errore = QStringLiteral("Indicare la data del documento prima di registrarlo");
    return 0;
  }
  const int anno = data.year();
  // The year's row must exist before the counter updates, which would otherwise match no row and
  // leave nothing to read back.
  if (!AssicuraAnnoProgressivi(dati, anno, errore)) return 0;
  qint64 numero = 0;
  if (r.numeroDigitato) {
    // A number typed in the print dialog: the counter is only ever raised to it (the
    // update also takes the row's write lock before the check).
    numero = *r.numeroDigitato;
    if (numero <= 0) {
      if (errore) *errore = QStringLiteral("Il numero del documento deve essere maggiore di zero");
      return 0;
    }
    // With the counter at 10, typing 15 moves it to 15, while typing 7 leaves it at 10 and uses 7
    // for this document alone.
    if (!dati.execute(QStringLiteral("UPDATE PROGRESSIVIANNUALI SET %1 = CASE WHEN COALESCE(%1, 0) < ? THEN ? ELSE %1 END "
                                     "WHERE ANNO = ?")
                          .arg(campo),
                      {numero, numero, anno}, errore))
      return 0;
  } else {
    // The counter is set one below the chosen number so that the common increment lands on it: 20
    // stores 19, then reads back 20. Unlike a typed number, this can also lower the counter.
    if (r.numeroScelto &&
        !dati.execute(QStringLiteral("UPDATE PROGRESSIVIANNUALI SET ") + campo + QStringLiteral(" = ? WHERE ANNO = ?"),
                      {*r.numeroScelto - 1, anno}, errore))
      return 0;
    // The update takes the row's write lock first; the read then sees our own value.
    if (!dati.execute(QStringLiteral("UPDATE PROGRESSIVIANNUALI SET ") + campo + QStringLiteral(" = COALESCE(") + campo +
                          QStringLiteral(", 0) + 1 WHERE ANNO = ?"),
                      {anno}, errore))
      return 0;
    numero = db::scalar(dati, QStringLiteral("SELECT ") + campo + QStringLiteral(" FROM PROGRESSIVIANNUALI WHERE ANNO = ?"),
                        {anno}, errore)
                 .toLongLong();
  }
  if (numero <= 0) return 0;
  // The check runs after the counter has moved but before the commit, so a refusal drops the
  // counter change as well.
  if (NumeroGiaAssegnato(dati, sezionale, data, numero, r.documento)) {
    if (errore) *errore = messaggioDoppio(numero);
    return 0;
  }
  // The document takes the year of its date with its number: the editor may not
  // have written ANNO back yet after the date was changed.
  if (!dati.execute(QStringLiteral("UPDATE FATTURE SET ANNO = ?, NUMDOCUMENTO = ?, STAMPATA = ?, SALDO = ?, SEZIONALE = ? "
                                   "WHERE IDUNICO = ?"),
                    {anno, numero, true, shared::Arrotonda(2, netto - r.primoIncasso - r.abbuono),
                     sezionale > 1 ? QVariant(sezionale) : QVariant(QMetaType(QMetaType::Int)), r.documento},
                    errore))
    return 0;
  // The booking comes after the document row has its number and before the commit, so it can find
  // the numbered document and can still cancel the whole emission by returning false.
  if (registrazione() && !registrazione()(dati, {r.documento, sezionale, numero, r.primoIncasso, data, r.abbuono}, errore))
    return 0;
  if (!t.commit(errore)) return 0;
  return numero;
}

bool CorreggiNumeroDocumento(db::Session& dati, qint64 documento, qint64 numero, QString* errore) {
  db::Transaction t(dati, QStringLiteral("correzione del numero"));
  db::Query q(&dati);
  q.setSql(QStringLiteral("SELECT DATA, SEZIONALE FROM FATTURE WHERE IDUNICO = ?"));
  q.addBind(documento);
  if (!q.open(errore) || q.eof()) return false;
  const QDate data = q.value(0).toDate();
  const qint64 sezionale = q.value(1).toLongLong();
  q.close();
  // Zero or less skips the check, so several documents may be without a number at once.
  if (numero > 0 && NumeroGiaAssegnato(dati, sezionale, data, numero, documento)) {
    if (errore) *errore = messaggioDoppio(numero);
    return false;
  }
  if (!dati.execute(QStringLiteral("UPDATE FATTURE SET NUMDOCUMENTO = ? WHERE IDUNICO = ?"), {numero, documento}, errore))
    return false;
  return t.commit(errore);
}

QString TestoNumeroDocumento(qint64 numero, const QString& tipoDocumento, qint64 sezionale, const QString& sigla,
                             bool tuttiISezionali) {
  // A document number is a name, not a quantity: never grouped by thousands.
  QString t = numero == 0 ? QString() : QString::number(numero);
  // The prefix goes on before the series tag is added: credit note 5 of series 2 with tag PA reads
  // "NC 5/PA".
  if (tipoDocumento == QLatin1String(NotaCreditoCliente)) t.prepend(QStringLiteral("NC "));
  if (tuttiISezionali && SezionaleNormalizzato(sezionale) > 1) t += QLatin1Char('/') + sigla;
  return t;
}

// numeroScelto stays unset, so a print either uses the typed number or takes the next one from the
// counter.
qint64 RegistraEmissioneStampa(db::Session& dati, const shared::RichiestaEmissione& r, QString* errore) {
  RichiestaNumero n;
  n.documento = r.documento;
  n.sezionale = r.sezionale;
  n.primoIncasso = r.primoIncasso;
  n.abbuono = r.abbuono;
  n.numeroDigitato = r.numeroDigitato;
  return RegistraEmissioneParcella(dati, n, errore);
}

}  // namespace feenotes
