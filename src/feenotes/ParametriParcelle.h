#pragma once
// The rules of the fee and invoice parameters that do not need the dialog: the
// split-payment sentence in a document's annotations, and the pension-fund shares
// of an associated studio with their weighted rate.

#include <QString>
#include <QVector>

namespace feenotes {

inline constexpr const char* TestoSplitPayment =
    "L'I.V.A. esposta in fattura deve essere versata dal destinatario all'Erario ai sensi dell'art. 17 ter del D.P.R. "
    "633/1972 con scissione dei pagamenti";

// The annotations with the sentence put at the top (split payment on) or taken out
// (off); unchanged when already so.
QString AnnotazioniSplitPayment(const QString& annotazioni, bool splitPayment);

struct QuotaCassa {
  double aliquota = 0;
  double quota = 0;  // percent of the fees the fund covers
  QString tipo;      // fund kind ("TC03" …)
};

// The weighted rate of the shares in use (rate and quota above 0): Σ rate / 100 ×
// quota. False with the message when a share in use lacks its kind or the quotas
// do not add up to 100.
bool AliquotaQuoteCassa(const QVector<QuotaCassa>& quote, double* aliquota, QString* messaggio);

}  // namespace feenotes
