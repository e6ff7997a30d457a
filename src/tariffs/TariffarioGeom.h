#pragma once
// The surveyors' tariff calculator (L. 144/1949, tariff code 1) on the calculator
// frame: 29 items on 21 pages, the lists of entries with their rates (GEOVOCI), the
// item's own options and increases (GEOTARIFFE), the handlers that react to
// hectares, amounts, scale, land type and kind of works, and the restore of a
// stored calculation. What a user with right 9 at level 3 types into the rates and
// options stays as the studio's own values for later calculations.

#include "tariffs/FormTariffario.h"
#include "tariffs/Scaglioni.h"

#include <QHash>

class QCheckBox;
class QComboBox;
class QDoubleSpinBox;
class QLabel;
class QLineEdit;
class QListWidget;

namespace tariffs {

class TariffarioGeomForm : public FormTariffario {
  Q_OBJECT
 public:
  explicit TariffarioGeomForm(QWidget* parent = nullptr);
  ~TariffarioGeomForm() override;

  // The handlers, by the names the form's tests call them.
  void cxDBListBoxClick(QListWidget* lista);
  void CheckBoxClick(QCheckBox* casella);
  void cxDBTextEditExit(QLineEdit* editor);
  void cxDBTextEditDIMExit();
  void cxDBTextEditDIMENSIONEExit(QLineEdit* editor);
  void cxDBComboBoxFABBRSCALAExit();
  void cxDBComboBoxTIPOTERRENOPropertiesChange();
  void cxDBComboBoxDESCRIZIONE2PropertiesChange();
  void RiempiListaVoci(QListWidget* lista, int chiave);

  bool lTotIncr = false;
  db::Table TableGEOVOCI;

 protected:
  bool apriTabelleTariffa(QString* errore) override;
  int paginaVoce(int id, int padre, bool figli) const override;
  bool voceCalcolata(int id) const override;
  void preparaVoce(int id, bool ripristinato) override;
  void nascondiPannelli() override;
  bool mostraNote(int pagina) const override { return pagina != 0 && pagina != 4; }
  bool ripristinaCalcolo() override;
  std::optional<double> CalcolaTariffa(int id) override;
  QList<db::Table*> tabelleForm() override;

 private:
  void costruisciPagine();
  void pagineMisure();
  void pagineEstimo();
  void pagineRilievi();
  void pagineStime();
  void pagineMisureTerreni();
  QLineEdit* importo(QFormLayout* l, QWidget* p, const QString& suffisso, const QString& didascalia);
  QListWidget* lista(QWidget* pagina, const QString& nome);
  QCheckBox* casella(QFormLayout* l, const QString& nome, const QString& testo, const QString& campo,
                     const QString& spinCampo = {}, double massimo = 100, db::Table* tabellaSpin = nullptr);
  QComboBox* scelta(QWidget* p, const QString& nome, const QStringList& valori);
  void vaiVoce(int n);  // GEOVOCI to entry n of the current list
  // The list shows the description's entry; a click (not the list following the
  // description) also prefills the entry's amount.
  void selezionaDescrizione();
  void aggiornaVoceLista(QListWidget* lista, bool clic);
  QString voceLista(const char* nome, int n) const;
  void impostaOpzione(const QString& campo, const QVariant& valore);  // GEOTARIFFE, posted

  TabelleScaglioni tabelle_;
  QHash<QString, QDoubleSpinBox*> spinDiCasella_;
  QHash<int, QListWidget*> listaDiVoce_;
  QListWidget* listaCorrente_ = nullptr;
  QListWidget* fasi_ = nullptr;
  QCheckBox* urgenza_ = nullptr;
  QCheckBox* contraddittorio_ = nullptr;
  QWidget* PanelURGENZA = nullptr;
  QWidget* PanelCONTRADDITTORIO = nullptr;
  QWidget* PanelAUMENTICOMUNI = nullptr;
  bool ripristinato_ = false;
};

bool EseguiTariffarioGeom(qint64 nIDTariffa, bool lNuovo, bool standAlone);

}  // namespace tariffs
