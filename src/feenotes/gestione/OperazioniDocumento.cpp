/*
 * Works on one FATTURE row and the DETTAGLI lines tied to it, addressing the document by its
 * IDUNICO. Failures come back as false or 0, with the text in errore when the caller passes one.
 * DuplicaDocumento and EliminaDocumento touch several rows, so they open a db::Transaction and
 * reach commit only after each step has succeeded. Conversion, residual and series change are a
 * single UPDATE, while RegistraIncasso hands the collection to the shared accounting service.
 */
#include "feenotes/gestione/OperazioniDocumento.h"

#include "feenotes/CostantiParcella.h"
#include "feenotes/gestione/CopieRecord.h"
#include "platform/db/Query.h"
#include "platform/db/Session.h"
#include "shared/dati/Date.h"
#include "shared/dati/Numeri.h"
#include "shared/servizi/IncassiDocumenti.h"
#include "shared/servizi/ServiziAree.h"
#include "shared/servizi/ServiziContabilita.h"

#include <QLocale>

namespace feenotes {

qint64 DuplicaDocumento(db::Session& dati, qint64 documento, QString* errore) {
  db::Transaction t(dati, QStringLiteral("duplicazione del documento"));
  ValoriCampi v;
  if (!LeggiRiga(dati, QStringLiteral("FATTURE"), documento, &v, errore)) return 0;
  // FATTUREACCONTO is not cleared below, so the copy keeps the list of advance notes. A list that
  // is not blank marks a balance note, whose deduction lines must then be copied too.
  const bool saldo = !ValoreCampo(v, QStringLiteral("FATTUREACCONTO")).toString().trimmed().isEmpty();
  // 0 is the unnumbered state: SpostaInSezionale moves only such documents and CandidatiAcconto
  // leaves them out.
  ImpostaCampo(v, QStringLiteral("NUMDOCUMENTO"), 0);
  ImpostaCampo(v, QStringLiteral("STAMPATA"), false);
  ImpostaCampo(v, QStringLiteral("STAMPATAREGISTRO"), false);
  ImpostaCampo(v, QStringLiteral("IMPORTOPRIMOINCASSO"), 0.0);
  ImpostaCampo(v, QStringLiteral("SALDO"), 0.0);
  ImpostaCampo(v, QStringLiteral("DATA"), shared::Oggi());
  // The copy has neither the source's transmissions nor its collections.
  for (const char* c : {"CONTOPRIMOINCASSO", "PROGRESSIVOINVIO", "STORICOINVIOPA", "DATAINCASSO"})
    ImpostaCampo(v, QString::fromLatin1(c), QVariant());
  const qint64 id = InserisciRiga(dati, QStringLiteral("FATTURE"), v, errore);
  if (id <= 0) return 0;
  CopiaRighe righe;
  righe.origine = documento;
  righe.destinazione = id;
  if (!CopiaRigheDocumento(dati, righe, errore)) return 0;
  // Deduction lines belong to the balance note through IDPARCELLASALDO, while their PARCELLA holds
  // minus the advance note's id. They therefore need a second copy selected on that field.
  if (saldo) {
    CopiaRighe detrazioni;
    detrazioni.campoDocumento = QStringLiteral("IDPARCELLASALDO");
    detrazioni.origine = documento;
    detrazioni.destinazione = id;
    if (!CopiaRigheDocumento(dati, detrazioni, errore)) return 0;
  }
  return t.commit(errore) ? id : 0;
}

bool StampatoRegistroIva(db::Session& dati, qint64 documento) {
  return db::scalar(dati, QStringLiteral("SELECT STAMPATAREGISTRO FROM FATTURE WHERE IDUNICO = ?"), {documento}).toBool();
}

bool EliminaDocumento(db::Session& dati, qint64 documento, QString* errore) {
  // The check comes before the transaction, so a refusal has changed nothing.
  if (StampatoRegistroIva(dati, documento)) {
    const QString tipo =
        db::scalar(dati, QStringLiteral("SELECT TIPODOCUMENTO FROM FATTURE WHERE IDUNICO = ?"), {documento}).toString();
    if (errore)
      *errore = QStringLiteral("La ") +
                (tipo == QLatin1String(NotaCreditoCliente) ? QStringLiteral("nota di credito") : QStringLiteral("parcella")) +
                QStringLiteral(" selezionata risulta già essere stampata nei registri IVA. Impossibile completare "
                               "l'operazione");
    return false;
  }
  db::Transaction t(dati, QStringLiteral("eliminazione del documento"));
  // All four statements bind the same id. The last one is needed because deduction copies carry a
  // negative PARCELLA, which the first DELETE does not match.
  for (const char* sql : {"DELETE FROM DETTAGLI WHERE PARCELLA = ?", "DELETE FROM FATTURE WHERE IDUNICO = ?",
                          "DELETE FROM RIEPILOGOIVA WHERE CODPARCELLA = ?", "DELETE FROM DETTAGLI WHERE IDPARCELLASALDO = ?"})
    if (!dati.execute(QString::fromLatin1(sql), {documento}, errore)) return false;
  return t.commit(errore);
}

bool LeggiImportoSaldo(const QString& testo, double* importo) {
  QString t = testo.trimmed();
  const QLocale it(QLocale::Italian, QLocale::Italy);
  const int punto = t.indexOf(QLatin1Char('.'));
  // "12.50" has no comma and becomes "12,50", read as 12.5. "1.234,56" is left alone, its point
  // being a thousands separator, and gives 1234.56. By the same rule "1.234" is read as a decimal,
  // a little over one.
  if (punto >= 0 && !t.contains(QLatin1Char(','))) t[punto] = QLatin1Char(',');
  bool ok = false;
  const double v = it.toDouble(t, &ok);
  // On failure the caller's variable keeps its previous value.
  if (ok && importo) *importo = v;
  return ok;
}

bool ImpostaSaldo(db::Session& dati, qint64 documento, double saldo, QString* errore) {
  return dati.execute(QStringLiteral("UPDATE FATTURE SET SALDO = ? WHERE IDUNICO = ?"), {shared::Arrotonda(2, saldo), documento},
                      errore);
}

bool RegistraIncasso(db::Session& dati, const Incasso& i, QString* errore) {
  // The braces fill the shared structure by position, in a different order from Incasso. Amount
  // and write-off are both double, so swapping them would still compile.
  return shared::RegistraIncassoDocumento(dati, {i.documento, i.conto, i.importo, i.data, i.abbuono}, i.scadenza, errore);
}

double AbbuonoProponibile(double residuo, double importo) {
  // The remainder is rounded to whole cents before the comparison, so binary residue cannot push
  // an exact 10.00 under the limit. With 100.10 due and 95.05 collected it is 5.05 and is
  // proposed; 10.00, an overpayment or a zero amount gives 0.
  const double r = qRound64((residuo - importo) * 100) / 100.0;
  return importo > 0 && r > 0 && r < 10 ? r : 0;
}

QString DomandaConversione(Conversione c) {
  switch (c) {
    case Conversione::AvvisoInParcella: return QStringLiteral("Trasformare l'avviso di parcella selezionato in una parcella?");
    case Conversione::PreventivoInAvviso:
      return QStringLiteral("Trasformare il preventivo selezionato in un avviso di parcella?");
    default: return QStringLiteral("Trasformare il preventivo selezionato in una parcella?");
  }
}

QString MessaggioConversione(Conversione c) {
  switch (c) {
    case Conversione::AvvisoInParcella:
      return QStringLiteral("L'avviso selezionato è stato trasformato in parcella. Accedere al Registro Parcelle Emesse "
                            "per visualizzare, modificare e stampare il documento");
    case Conversione::PreventivoInAvviso:
      return QStringLiteral("Il preventivo selezionato è stato trasformato in avviso di parcella. Accedere al Registro "
                            "Avvisi di Parcelle per visualizzare, modificare e stampare il documento");
    default:
      return QStringLiteral("Il preventivo selezionato è stato trasformato in parcella. Accedere al Registro Parcelle "
                            "Emesse per visualizzare, modificare e stampare il documento");
  }
}

bool ConvertiDocumento(db::Session& dati, qint64 documento, Conversione c, QString* errore) {
  // The current type is not read here, so the caller must pass the conversion that fits the
  // document. Both conversions other than PreventivoInAvviso end in ParcellaEmessa.
  const QString tipo = QString::fromUtf8(c == Conversione::PreventivoInAvviso ? AvvisoParcella : ParcellaEmessa);
  // The row keeps its IDUNICO, so its lines stay attached. STAMPATA is reset because the document
  // has not been printed under its new type.
  return dati.execute(QStringLiteral("UPDATE FATTURE SET TIPODOCUMENTO = ?, STAMPATA = ? WHERE IDUNICO = ?"),
                      {tipo, false, documento}, errore);
}

bool SpostaInSezionale(db::Session& dati, qint64 documento, int sezionale, QString* errore) {
  if (db::scalar(dati, QStringLiteral("SELECT NUMDOCUMENTO FROM FATTURE WHERE IDUNICO = ?"), {documento}).toLongLong() != 0) {
    if (errore) *errore = QStringLiteral("Un documento già numerato non può cambiare sezionale");
    return false;
  }
  // Series 1 or lower is bound as a null that still carries the integer type; series 2 is stored
  // as 2.
  return dati.execute(QStringLiteral("UPDATE FATTURE SET SEZIONALE = ? WHERE IDUNICO = ?"),
                      {sezionale > 1 ? QVariant(sezionale) : QVariant(QMetaType(QMetaType::Int)), documento}, errore);
}

}  // namespace feenotes
