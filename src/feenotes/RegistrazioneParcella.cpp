/*
 * Takes a document that has no number yet to the print dialog that registers it, and lets the user
 * overwrite a number already given. Registration reads the document and its client in one query,
 * works out the series from the client's electronic-invoice data, and stops with a message when
 * that gives series 2 with incomplete data. Both commands check their conditions on a read-only
 * query and close it before a message or dialog opens. A condition on the document that is not met
 * returns false without a message.
 */
#include "feenotes/RegistrazioneParcella.h"

#include "feenotes/CostantiParcella.h"
#include "feenotes/Ingressi.h"
#include "feenotes/Numerazione.h"
#include "platform/db/Query.h"
#include "platform/db/Session.h"
#include "shared/documenti/FatturaPAFile.h"
#include "shared/dialoghi/Input.h"
#include "shared/dati/Messaggi.h"
#include "shared/dati/Numeri.h"
#include "shared/dati/OperazioniRecord.h"
#include "shared/dati/Permessi.h"

namespace feenotes {

// With a default of 1: complete data of kind "PR" and document series 2 give 1, complete data of
// another kind give 2 whatever the document's series, and incomplete data with series 2 keep 2,
// which RegistraParcella then refuses.
int SezionaleRegistrazione(bool datiCompleti, const QString& tipoFatturaPA, qint64 sezionaleDocumento,
                           int sezionaleDefault) {
  if (datiCompleti) {
    if (tipoFatturaPA != QLatin1String("PR")) return 2;
    return sezionaleDocumento == 2 || sezionaleDocumento <= 0 ? sezionaleDefault : int(sezionaleDocumento);
  }
  return sezionaleDocumento <= 0 ? sezionaleDefault : int(sezionaleDocumento);
}

bool RegistraParcella(db::Session& dati, qint64 documento) {
  if (!shared::UtenteAbilitato(shared::FunzioneGestioneParcelle, LivelloModificaParcelle) ||
      !shared::UtenteAbilitato(shared::FunzioneGestioneContabilita, LivelloModificaParcelle))
    return false;
  db::Query q(&dati);
  q.setReadOnly(true);
  q.setSql(QStringLiteral("SELECT F.TIPODOCUMENTO, F.NUMDOCUMENTO, F.SEZIONALE, F.CODICECLIENTE, S.TIPOFATTURAPA, "
                          "S.CODICEIPA, S.CODICEIPAPRIVATI, S.PEC, S.CODICE FROM FATTURE F LEFT JOIN SOGGETTI S ON "
                          "S.CODICE = F.CODICECLIENTE WHERE F.IDUNICO = ?"));
  q.addBind(documento);
  if (!q.open() || q.eof()) return false;
  // A null NUMDOCUMENTO reads as 0 and so counts as not yet numbered; a null or zero client code
  // stops here.
  if (!TipoNumerato(q.value(0).toString()) || q.value(1).toLongLong() != 0 || q.value(3).toLongLong() <= 0) return false;
  // The LEFT JOIN still returns the document when its client row is missing. S.CODICE is then null
  // and the data count as incomplete.
  const bool cliente = !q.value(8).isNull();
  const QString tipoPA = q.value(4).toString();
  const bool completi = cliente && shared::VerificaDestinatarioFatturaPA(tipoPA, q.value(5).toString(),
                                                                          q.value(6).toString(), q.value(7).toString());
  const int sezionale =
      SezionaleRegistrazione(completi, tipoPA, q.value(2).toLongLong(), int(shared::SezionaleDefault()));
  q.close();
  // Complete data may lead to series 2, so this stops just the incomplete client whose document,
  // or the default, points there.
  if (sezionale == 2 && !completi) {
    shared::MostraMessaggio(QStringLiteral(
        "Per avviare la procedura di registrazione di una fattura elettronica è necessario specificare nei dati "
        "contabili del cliente il \"Codice Univoco ufficio\" (per fatture verso la Pubblica Amministrazione) oppure il "
        "\"Codice destinatario\" o indirizzo PEC (per fatture verso privati)"));
    return false;
  }
  return EseguiStampaParcella(documento, sezionale, true);
}

bool CorreggiNumeroParcella(db::Session& dati, qint64 documento) {
  db::Query q(&dati);
  q.setReadOnly(true);
  q.setSql(QStringLiteral("SELECT TIPODOCUMENTO, NUMDOCUMENTO, STAMPATAREGISTRO FROM FATTURE WHERE IDUNICO = ?"));
  q.addBind(documento);
  if (!q.open() || q.eof()) return false;
  const bool notaCredito = q.value(0).toString() == QLatin1String(NotaCreditoCliente);
  const qint64 attuale = q.value(1).toLongLong();
  // Printed in the VAT register, or still without a number: there is nothing that may be corrected
  // by hand.
  if (q.value(2).toBool() || attuale < 1) return false;
  q.close();
  const QString parola = notaCredito ? QStringLiteral("nota di credito") : QStringLiteral("parcella");
  if (!shared::ChiediConfermaOK(QStringLiteral("Attenzione! E' stata richiesta la modifica del numero di ") +
                                (notaCredito ? QStringLiteral("una nota di credito stampata")
                                             : QStringLiteral("una parcella stampata")) +
                                QStringLiteral(" in modo definitivo. Eventuali movimenti contabili collegati al "
                                               "documento non verranno modificati. Continuare?")))
    return false;
  const auto risposta = shared::ChiediTesto(QStringLiteral("Modifica numero ") + parola,
                                            QStringLiteral("Numero ") + parola + QLatin1Char(':'), QString::number(attuale));
  // Leaving the input box without an answer ends the command without a message.
  if (!risposta) return false;
  bool intero = false;
  // The whole trimmed text must be a number: " 12 " gives 12, while "12a", "3.5" and an empty text
  // are refused.
  const qint64 numero = risposta->trimmed().toLongLong(&intero);
  if (!intero || numero <= 0) {
    shared::MostraMessaggio(QStringLiteral("Indicare un numero intero maggiore di zero"));
    return false;
  }
  QString errore;
  // The reason shown for a refusal comes from CorreggiNumeroDocumento.
  if (!CorreggiNumeroDocumento(dati, documento, numero, &errore)) {
    shared::MostraMessaggio(errore);
    return false;
  }
  return true;
}

}  // namespace feenotes
