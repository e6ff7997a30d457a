#pragma once
// The engineers' and architects' tariff calculator (L. 143/1949, tariff code 2) on
// the calculator frame: 41 items on 22 pages, the lists of entries with their rates
// and table columns (INGVOCI), the item's scale, territory and urgency (INGTARIFFE),
// the partial services of the classes of works, the handlers that follow the chosen
// entry and warn on small amounts, and the restore of a stored calculation. What a
// user with right 9 at level 3 types into the rates stays as the studio's own.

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

class TariffarioIngForm : public FormTariffario {
  Q_OBJECT
 public:
  explicit TariffarioIngForm(QWidget* parent = nullptr);
  ~TariffarioIngForm() override;

  // The handlers, by the names the form's tests call them.
  void cxDBListBoxClick(QListWidget* lista);
  void CheckBoxClick(QCheckBox* casella);
  void cxDBComboBoxDESCRIZIONE2PropertiesChange();
  void cxDBTextEditExit(QLineEdit* editor);
  void cxDBCheckBoxBENIAFFITTOClick();
  void RiempiElenco(QListWidget* lista, int chiave);

  bool lTotIncr = false;
  db::Table TableINGVOCI;

 protected:
  bool apriTabelleTariffa(QString* errore) override;
  int paginaVoce(int id, int padre, bool figli) const override;
  bool voceCalcolata(int id) const override;
  void preparaVoce(int id, bool ripristinato) override;
  void nascondiPannelli() override;
  bool ripristinaCalcolo() override;
  std::optional<double> CalcolaTariffa(int id) override;
  QList<db::Table*> tabelleForm() override;

 private:
  void costruisciPagine();
  void pagineOpere(QList<QLineEdit*>& uscite);
  void pagineAgrarie(QList<QLineEdit*>& uscite);
  void pagineRilievi(QList<QLineEdit*>& uscite);
  void pagineNavali(QList<QLineEdit*>& uscite);
  QLineEdit* riga(QFormLayout* l, QWidget* p, const QString& didascalia, const QString& nome, const QString& campo,
                  db::Table* t = nullptr);
  QComboBox* combo(QFormLayout* l, QWidget* p, const QString& didascalia, const QString& nome, const QStringList& valori,
                   const QString& campo, db::Table* t = nullptr);
  QListWidget* lista(QWidget* pagina, const QString& nome);
  QCheckBox* casella(QFormLayout* l, const QString& nome, const QString& testo, const QString& campo,
                     const QString& spinCampo = {}, double minimo = 0, double massimo = 100, db::Table* tabellaSpin = nullptr,
                     const QString& nomeSpin = {});
  void vaiVoce(int n);  // INGVOCI to entry n of the current item's range
  void mostra(std::initializer_list<const char*> nomi, bool si);
  void impostaOpzione(const QString& campo, const QVariant& valore);  // INGTARIFFE, posted
  // Of two editors of one field on a page, only the shown one keeps its binding.
  void legaSoloSe(QWidget* editor, bool si);

  TabelleScaglioni tabelle_;
  QHash<QString, QDoubleSpinBox*> spinDiCasella_;
  QHash<int, QListWidget*> listaDiVoce_;
  QListWidget* listaCorrente_ = nullptr;
  QListWidget* prestazioni_ = nullptr;
  QCheckBox* urgenza_ = nullptr;
  QHash<QLineEdit*, bool> controlloUscita_;  // the amount edits whose exit checks the threshold
};

bool EseguiTariffarioIng(qint64 nIDTariffa, bool lNuovo, bool standAlone);

}  // namespace tariffs
