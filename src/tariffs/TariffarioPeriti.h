#pragma once
// The industrial experts' tariff calculator (L. 146/1957, tariff code 3) on the
// calculator frame: the tree of PERTARIFFE, 101 pages built from their descriptions,
// the lists of the items' rows (PERVOCI) and of the laboratory tests (PERCATEGORIE),
// the activity grid of the fire-prevention items over the calculator's own copy of
// PERONORARI, the mine rows of the blasting items, the urgency and the ISTAT date.
// A stored line comes back with every input it was priced with: the short set, the
// further quantities, the ticks of its check lists, its activity and mine rows.

#include "tariffs/CalcoloPeriti.h"
#include "tariffs/FormTariffario.h"
#include "tariffs/PaginePeriti.h"
#include "tariffs/Scaglioni.h"

#include <QHash>

class QCheckBox;
class QComboBox;
class QDoubleSpinBox;
class QLabel;
class QLineEdit;
class QListWidget;

namespace shared {
class EditorData;
class VistaGriglia;
}

namespace tariffs {


class TariffarioPeritiForm : public FormTariffario {
  Q_OBJECT
 public:
  explicit TariffarioPeritiForm(QWidget* parent = nullptr);
  ~TariffarioPeritiForm() override;

  // The handlers, by the names the form's tests call them.
  void ListaClick(QListWidget* lista);
  void CheckBoxClick(QCheckBox* casella);
  void ImportoExit(QLineEdit* editor);
  void RiempiElencoVociPeriti(QListWidget* lista, int chiave);
  void AzzeraOnorariPeriti();
  void ComboClick(QComboBox* combo);

  bool lTotIncr = false;
  int nIdCategoria = 0;
  double nCoeffIstat = 0;
  db::Table TablePERVOCI;
  db::Table TablePERCATEGORIE;
  db::Table TableATTIVITA;  // the calculator's copy of PERONORARI
  db::Table TableMINIERE;   // TARIFFARIOTEMPMINIERE

 protected:
  bool apriTabelleTariffa(QString* errore) override;
  int paginaVoce(int id, int padre, bool figli) const override;
  bool voceCalcolata(int id) const override;
  void preparaVoce(int id, bool ripristinato) override;
  void nascondiPannelli() override;
  bool ripristinaCalcolo() override;
  std::optional<double> CalcolaTariffa(int id) override;
  QList<db::Table*> tabelleForm() override;
  bool scriveAlCalcolo(const QWidget* editor, const db::Table* tabella) const override;

 private:
  void costruisciPagine();
  void costruisciPannelliBasso();
  QWidget* costruisciControllo(QWidget* pagina, QFormLayout* l, const ControlloPeriti& c);
  db::Table* tabellaDi(int sorgente);
  void applicaCodifiche();
  void mostra(std::initializer_list<const char*> nomi, bool si);
  void abilita(std::initializer_list<const char*> nomi, bool si);
  void impostaOpzione(const QString& campo, const QVariant& valore);  // PERTARIFFE, posted
  void caricaAttivita(int id);
  void grigliaAttivitaCambiata();
  void ricaricaEditoriAttivita();  // the panel's editors of the current activity, from its row
  void righeMiniere(int quante);
  void svuotaMiniere();
  QVector<RigaVocePeriti> righe(int chiave) const;
  InputPeriti raccogli(int id);
  QHash<QString, QVector<bool>> spunte() const;
  void ripristinaStato();
  Record statoDaSalvare(int id) const;
  bool dataIstat(QDate* d) const;

  TabelleScaglioni tabelle_;
  QHash<QString, QListWidget*> spunte_;  // the check lists by name
  QHash<QString, QVector<SceltaPeriti>> codifiche_;
  QListWidget* listaCorrente_ = nullptr;
  QCheckBox* urgenza_ = nullptr;
  QDoubleSpinBox* urgenzaPerc_ = nullptr;
  shared::EditorData* dataIstat_ = nullptr;
  QWidget* PanelURGENZA = nullptr;
  QWidget* PanelISTAT = nullptr;
  QList<shared::VistaGriglia*> grigliaAttivita_;
  QList<shared::VistaGriglia*> grigliaMiniere_;
  Record ritorno_;      // the stored line's inputs, read when its item comes back
  bool codificheApplicate_ = false;
  bool ripristinando_ = false;
};

// The PERVOCI rows of an item (or of a shared list, by its negative key), in order.
QVector<RigaVocePeriti> RigheVocePeriti(db::Session& sistema, int chiave);

bool EseguiTariffarioPeriti(qint64 nIDTariffa, bool lNuovo, bool standAlone);

}  // namespace tariffs
