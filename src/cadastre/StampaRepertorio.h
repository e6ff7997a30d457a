#pragma once
// The register of the telematic repertory: the rows of the page's
// list, in its order, for one year of transmission or all of them, on landscape
// pages with seven columns (five for the floor-plan requests), written to
// "Repertorio telematico.PDF" in the temporary folder and opened.

#include "cadastre/RepertorioTelematico.h"

#include <QDialog>

class QComboBox;

namespace report {
struct Documento;
}

namespace cadastre {

// "AVEZZANO, Foglio 12, Particella 345, Sub. 3": each part only when present.
QString DatiCatastaliRegistro(const ModelloRepertorio::Riga& r);
// The years of the rows' transmission dates in their order (an empty date is
// 1899), the current year added when missing.
QStringList AnniRegistro(const QVector<ModelloRepertorio::Riga>& righe, const QDate& oggi);
// The register's pages: the layout by `tipo` (the type of the row current when
// the print starts), rows of `anno` only (0: every row); false with the reason.
bool ComponiRegistroRepertorio(const QVector<ModelloRepertorio::Riga>& righe, int tipo, int anno, const QString& studio,
                               report::Documento* documento, QString* errore = nullptr);

class TStampaRepertorioTelematicoForm : public QDialog {
 public:
  TStampaRepertorioTelematicoForm(const QVector<ModelloRepertorio::Riga>& righe, int tipo, QWidget* padre = nullptr);
  // Composes, writes and opens the register, then closes; the file written.
  QString ButtonSTAMPAClick();

 private:
  QVector<ModelloRepertorio::Riga> righe_;
  int tipo_;
  QComboBox* anno_ = nullptr;
};

void EseguiStampaRepertorioTelematico(const QVector<ModelloRepertorio::Riga>& righe, int tipo, QWidget* padre);

}  // namespace cadastre
