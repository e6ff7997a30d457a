#pragma once
// "Registrazione pagamento spese non fatturate": small expenses paid without an
// invoice from one cash or bank account, one journal entry per used line (cost
// DARE, payment AVERE), all written in one transaction. No widgets.

#include <QDate>
#include <QString>
#include <QVector>

namespace db {
class Session;
}

namespace accounting {

struct SpesaNonFatturata {
  QDate data;
  QString descrizione;
  QString conto;
  QString descrizioneConto;  // empty: no existing account chosen
  double importo = 0;        // 0: the line is not used
};

// The message of the last wrong used line, empty when all are right.
QString ControllaSpeseNonFatturate(const QVector<SpesaNonFatturata>& righe, int anno);
// The number of the last entry written (the year's highest when no line is used); -1 on failure.
qint64 RegistraSpeseNonFatturate(db::Session& dati, const QVector<SpesaNonFatturata>& righe, const QString& contoPagamento,
                                 int anno, QString* errore = nullptr);

}  // namespace accounting
