#pragma once
// The movements the studio records without choosing accounts: paying into or
// drawing from a bank, personal drawings and contributions, withholding payments,
// expenses advanced for a client (kinds 1 to 6, a two-line journal entry) and the
// same expense in the cash book (kind 7, one PRIMANOTA row). No widgets.

#include <QDate>
#include <QList>
#include <QPair>
#include <QString>

namespace db {
class Session;
}

namespace accounting {

struct TipoMovimentoGuidato {
  QString descrizione;  // proposed description
  QString etichettaConto;
  QString etichettaImporto;
};
TipoMovimentoGuidato DatiTipoMovimentoGuidato(int tipo);

// The accounts a kind offers (value, shown text), the first preselected.
QList<QPair<QString, QString>> ContiMovimentoGuidato(db::Session& dati, int tipo);

// Switches AnnoContabile to the date's year when that year has its yearly counters.
void AllineaAnnoContabile(db::Session& dati, const QDate& data);

// Refusal text of "Conferma", empty when the movement can be written.
QString ControllaMovimentoGuidato(int tipo, const QDate& data, double importo);

// Writes it in one transaction: the entry's number (kinds 1-6) or the cash-book
// row's IDUNICO (kind 7); 0 on failure.
qint64 RegistraMovimentoGuidato(db::Session& dati, int tipo, const QDate& data, const QString& descrizione,
                                const QString& conto, double importo, QString* errore = nullptr);

}  // namespace accounting
