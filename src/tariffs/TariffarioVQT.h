#pragma once
// The calculator of the surveyors' body's guideline tariff (tariff code 8) on the
// calculator frame: the tree of VQT_GEOTARIFFE, the 57 input pages built from their
// descriptions, the per-item set-up, the check-box pairs and surface rules, the
// lists, check lists, grids and registrations tree that no field holds, and the
// expense box. One window serves the whole run: each call starts it afresh, and it
// goes with the main window.

#include "tariffs/CalcoloVQT.h"
#include "tariffs/FormTariffario.h"
#include "tariffs/PagineVQT.h"

#include <QHash>

class QCheckBox;
class QDoubleSpinBox;
class QGroupBox;
class QLabel;
class QListWidget;
class QStandardItemModel;
class QStyledItemDelegate;
class QTableView;
class QTreeView;

namespace tariffs {

struct RigaVoceVQT {
  QString descrizione;
  double importo1 = 0, importo2 = 0;
  int chiave = 0;
};

class TariffarioVQTForm : public FormTariffario {
  Q_OBJECT
 public:
  explicit TariffarioVQTForm(QWidget* parent = nullptr);
  ~TariffarioVQTForm() override;

  void imposta(qint64 idTariffa, bool nuovo, bool standAlone) override;

  // The input rules, by the names the tests call them.
  void CheckBoxClick(QCheckBox* casella);
  void cxDBTextEditDIMExit();
  void cxDBTextEditDIMENSIONEExit(int pagina);
  void cxDBTextEditExit(const QString& suffisso);
  void cxDBTextEditIMPORTOCOSTRUZIONIExit();
  void cxDBComboBoxFABBRSCALAExit();
  void cxDBComboBoxTIPOTERRENOPropertiesChange();
  // `cambiata` when the user chose another kind (not at the item's entry).
  void cxDBComboBoxFUNZCONTNATINCARICOPropertiesChange(bool cambiata = true);
  void cxDBComboBoxMEDICORELAZIONEExit();
  void cxDBComboBoxGIUDIZANIMALIExit();
  void cxDBListBoxClick(QListWidget* lista);
  void AggiornaValore();
  void RiempiElencoVociVQT(QListWidget* lista, const QString& tabella, bool abbrevia, int chiave);
  void RipristinaDatiVQT();

  // The editing actions of the grids and of the registrations tree.
  void AppendiRigaGriglia(const QString& nome);
  void EliminaRigheGriglia(const QString& nome);  // after "Eliminare il record selezionato?"
  void Appendivoltura1Click();
  void Appendinota1Click();
  void EliminaVoltura10Click();
  // The energy certificate's kind of building and the machinery appraisal's fee at discretion.
  void cxDBComboBoxCERTIFICAZIONETIPOEDIFICIOExit();
  void cxDBCheckBoxPERIZIEESTIMATIVEClick();
  // An "Aggiornamento di progetto" box of the design stage `stadio` (0 to 3) clicked.
  void cxDBCheckBoxAGGCOSTPROGETTOESECUTIVOClick(int stadio);
  // " Preleva importo dal progetto": the design phases' fee into IMPORTO2.
  void LabelTORNAClick();
  QTreeView* alberoVolture() const { return alberoVolture_; }
  QTableView* vistaGriglia(const QString& nome) const { return viste_.value(nome); }

  // The controls on a page bound to `campo` (the first).
  QWidget* controllo(int pagina, const QString& campo) const;
  QStandardItemModel* griglia(const QString& nome) const { return griglie_.value(nome); }
  QStandardItemModel* volture() const { return volture_; }
  QListWidget* lista(const QString& nome) const { return liste_.value(nome); }
  QLabel* LabelPanelRovivVACAZIONI = nullptr;
  QGroupBox* cxGroupBoxSPESE = nullptr;
  // The parameters the last "Calcola" handed to the calculation.
  double ultimiParametri[3] = {0, 0, 0};

 protected:
  bool apriTabelleTariffa(QString* errore) override;
  int paginaVoce(int id, int padre, bool figli) const override;
  bool voceCalcolata(int id) const override;
  void preparaVoce(int id, bool ripristinato) override;
  void nascondiPannelli() override;
  bool mostraNote(int pagina) const override { return false; }
  bool ripristinaCalcolo() override;
  void pulisciInput() override;
  std::optional<double> CalcolaTariffa(int id) override;
  bool eventFilter(QObject* o, QEvent* e) override;

 private:
  void costruisciPagine();
  QWidget* costruisciCampo(QWidget* padre, int pagina, const QString& campo, QString* didascalia);
  void costruisciGriglia(QWidget* pagina, QLayout* l, const QString& nome, const QStringList& colonne);
  void costruisciElenchi(int pagina, QWidget* contenitore, QLayout* l);
  void costruisciAlbero(QWidget* contenitore, QLayout* l);
  bool rotellaGriglia(QObject* o, QEvent* e);
  void collegaRegoleSezioni();
  void applicaPrestazioniParziali();  // the partial-services surcharge, for no updated stage
  void preparaVoceGiudiziaria(int id, int pagina);
  // The page's inputs as the item asks for them: caption, shown or not, read-only.
  void mostraInputVoce(int id, int pagina);
  void impostaIntervallo(int pagina, const vqt::IntervalloOnorario& r);  // caption and limits of the fee input
  QVector<RigaVoceVQT> righe(const QString& tabella, int chiave) const;
  void applicaCoppie(int pagina);
  void applicaCoppia(const vqt::CoppiaVQT& c);
  void mostraAvviso(const char* nome, bool si);
  vqt::ContestoVQT contesto(int id);

  vqt::TabelleVQT tabelle_;
  QVector<RigaVoceVQT> vociGeo_;      // VQT_GEOVOCI
  QVector<RigaVoceVQT> vociMerloni_;  // VQT_MERLONIVOCI in "OrdIndex" order
  QVector<RigaVoceVQT> rangeCorrente_;
  QHash<QString, QStandardItemModel*> griglie_;
  QHash<QString, QListWidget*> liste_;
  QStandardItemModel* volture_ = nullptr;
  QTreeView* alberoVolture_ = nullptr;
  QHash<QString, QTableView*> viste_;
  QHash<int, QHash<QString, QWidget*>> controlli_;  // page -> field -> control
  QHash<QWidget*, QLabel*> etichette_;              // an input's caption
  QLabel* avvisoRilievi_ = nullptr;
};

// The delegate of the grids' and the tree's number columns: Italian text checked as it is
// committed (a message for letters, the value kept); `zeroVuoto` shows 0 as an empty cell,
// `importi` shows the numbers as amounts, with two decimals.
QStyledItemDelegate* DelegatoNumeriVQT(QObject* padre, bool zeroVuoto = false, bool importi = false);

bool EseguiTariffarioVQT(qint64 nIDTariffa, bool lNuovo, bool standAlone);
// The window of the run, once created (for the tests).
TariffarioVQTForm* FinestraTariffarioVQT();

}  // namespace tariffs
