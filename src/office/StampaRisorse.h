#pragma once
// The prints of the studio's resources: the inventory of one kind (equipment,
// software, library) grouped and ordered by the fields chosen, and the card of one
// resource with the documents of its protocol folder appended as further pages.
// PDF files in the temporary folder, opened once written.

#include <QDialog>
#include <QString>
#include <QStringList>

class QComboBox;
class QPushButton;

namespace office {

// The grouping choices of a kind, and its ordering list without the grouping
// (also the inventory's columns, in that order).
QStringList RaggruppamentiRisorse(int tipo);
QStringList OrdinamentiRisorse(int tipo, const QString& raggruppamento);
// The inventory written and opened; its file, empty when nothing was written.
QString StampaInventarioRisorse(int tipo, const QString& raggruppamento, const QString& ordinamento);
// The card of a resource, its protocol's documents appended; its file.
QString StampaSchedaRisorsa(qint64 risorsa);

class StampaRisorseForm : public QDialog {
  Q_OBJECT
 public:
  explicit StampaRisorseForm(int tipo, QWidget* parent = nullptr);
  QComboBox* ComboRAGGRUPPAMENTO = nullptr;
  QComboBox* ComboORDINAMENTO = nullptr;
  QPushButton* ButtonSTAMPA = nullptr;
  QString fileStampato;

 private:
  void raggruppamentoCambiato();
  int nTipo;
};

// Kind 1 to 3: with a resource its card at once, without one the inventory's dialog.
void EseguiStampaRisorse(int tipo, qint64 risorsa);

}  // namespace office
