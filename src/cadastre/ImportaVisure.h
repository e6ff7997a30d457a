#pragma once
// "Importa dati da visura per soggetto (formato PDF)": the properties read from a
// cadastral extract, chosen, given their right and share in groups and inserted
// among a practice's properties; without a practice the list is only exported.
// And the small group editor "Modifica dati per gruppi di immobili".

#include <QDialog>

class QCheckBox;
class QComboBox;
class QLineEdit;
class QPushButton;
class QSpinBox;
class QToolButton;

namespace db {
class Table;
}
namespace shared {
class ModelloTabella;
class VistaGriglia;
}  // namespace shared

namespace cadastre {

class TImportaVisureForm : public QDialog {
  Q_OBJECT
 public:
  TImportaVisureForm(const QString& fileName, qint64 idPratica, QWidget* parent = nullptr);
  ~TImportaVisureForm() override;

  // Reads the extract into IMMOBILIVISURA and says how many properties it found;
  // false (after "Nessun dato disponibile ...") when it found none.
  bool LeggiVisura();

  db::Table& tabella() const { return *visura_; }
  bool lDirittiQuoteOk = false;
  int inseriti() const { return inseriti_; }

  void ModificaGruppo();
  void SelezionaTutto(bool seleziona);
  void Inserisci();
  void Esporta(int tipo);  // 1 spreadsheet, 2 text document

 protected:
  bool eventFilter(QObject* o, QEvent* e) override;

 private:
  void costruisci();
  void commutaSelezione(int riga);
  QString cFileName;
  qint64 nIDPratica = 0;
  db::Table* visura_;
  shared::ModelloTabella* modello_ = nullptr;
  shared::VistaGriglia* griglia_ = nullptr;
  int inseriti_ = 0;
};

class TModDirittoQuoteVisuraForm : public QDialog {
  Q_OBJECT
 public:
  TModDirittoQuoteVisuraForm(db::Table& tabella, int nStart, int nEnd, QWidget* parent = nullptr);

 private:
  void aggiornaOK();
  void conferma();
  db::Table& tabella_;
  QSpinBox* da_;
  QSpinBox* a_;
  QCheckBox* diritto_;
  QComboBox* testoDiritto_;
  QCheckBox* quota_;
  QLineEdit* divendo_;
  QLineEdit* divore_;
  QCheckBox* ubicazione_;
  QLineEdit* testoUbicazione_;
  QPushButton* ok_;
};

// The import from a practice (its id and, refreshed afterwards, its IMMOBILI table)
// or, with id 0 and no table, from the tools for export only. An empty file name:
// the user picks the PDF first. How many properties were inserted.
int EseguiImportaVisure(const QString& fileName, qint64 idPratica, db::Table* immobili, QWidget* parent = nullptr);
void EseguiModDirittoQuoteVisura(db::Table& tabella, int nStart, int nEnd, QWidget* parent = nullptr);

// Makes the import reachable: the practice form's service and the tools' entry.
void registraServiziVisure();

}  // namespace cadastre
