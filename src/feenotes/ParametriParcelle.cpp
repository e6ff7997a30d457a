/*
 * Works out the split-payment annotation and the weighted pension-fund rate from the arguments
 * alone, touching no table or widget.
 */
#include "feenotes/ParametriParcelle.h"

#include "shared/dati/Numeri.h"

namespace feenotes {

QString AnnotazioniSplitPayment(const QString& annotazioni, bool splitPayment) {
  const QString frase = QString::fromUtf8(TestoSplitPayment);
  if (splitPayment) return annotazioni.contains(frase) ? annotazioni : frase + QStringLiteral("\r\n") + annotazioni;
  QString t = annotazioni;
  // The sentence goes with its line break first; otherwise an empty line would stay on top. The
  // second removal catches one without a break.
  t.remove(frase + QStringLiteral("\r\n"));
  t.remove(frase);
  return t;
}

bool AliquotaQuoteCassa(const QVector<QuotaCassa>& quote, double* aliquota, QString* messaggio) {
  static const char* const ordinali[] = {"prima", "seconda", "terza", "quarta"};
  double somma = 0, pesata = 0;
  for (int i = 0; i < quote.size(); ++i) {
    const QuotaCassa& q = quote[i];
    if (q.aliquota <= 0 || q.quota <= 0) continue;
    if (q.tipo.trimmed().isEmpty()) {
      if (messaggio)
        *messaggio = QStringLiteral("Indicare la tipologia della ") +
                     QString::fromLatin1(i < 4 ? ordinali[i] : "successiva") + QStringLiteral(" aliquota");
      return false;
    }
    // Rounding each share and then the sum lets the exact comparison with 100 hold. Shares 60 at
    // 4% and 40 at 2% give 2.4 + 0.8 = 3.2.
    somma += shared::Arrotonda(2, q.quota);
    pesata += q.aliquota / 100 * q.quota;
  }
  somma = shared::Arrotonda(2, somma);
  if (somma != 100) {
    if (messaggio)
      *messaggio = QStringLiteral("La somma delle quote delle aliquote (") + shared::FormattaNumero(2, false, somma) +
                   QStringLiteral("%) deve essere uguale a ") + shared::FormattaNumero(2, false, 100) + QLatin1Char('%');
    return false;
  }
  *aliquota = pesata;
  return true;
}

}  // namespace feenotes
