#pragma once
// The public-works tariff calculator (D.M. 4 aprile 2001, tariff code 4) on the
// calculator frame: twelve pages, the class and category lists, the check lists of
// the design phases, of safety, environmental studies, project manager and building
// surveys (their marks travel in the result's LOGIC and TEMPL flags), the restore of
// a stored calculation and the lump-sum expenses that the fee note books as a
// sister expense line.

#include "tariffs/CalcoloMerloni.h"
#include "tariffs/FormTariffario.h"

#include <array>

class QCheckBox;
class QComboBox;
class QLabel;
class QLineEdit;
class QListWidget;

namespace tariffs {

class TariffarioMerloniForm : public FormTariffario {
  Q_OBJECT
 public:
  explicit TariffarioMerloniForm(QWidget* parent = nullptr);
  ~TariffarioMerloniForm() override;

  void cxDBListBoxClick(QListWidget* lista);
  void cxDBComboBoxPRESTAZIONEPropertiesChange();
  void cxDBComboBoxSCALAPROFILIPropertiesChange();
  void cxDBCheckBoxMAGTERRENIClick();
  void cxDBCheckBoxSUPPORTOClick();
  void cxDBTextEditExit(QLineEdit* editor);
  void RiempiElenco(QListWidget* lista, int gruppo, bool spunte);

  db::Table TableMERLONIVOCI;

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
  void pagineProgettazione();
  void pagineRilievi();
  QLineEdit* riga(QFormLayout* l, QWidget* p, const QString& didascalia, const QString& nome, const QString& campo);
  QComboBox* combo(QFormLayout* l, QWidget* p, const QString& didascalia, const QString& nome, const QStringList& valori,
                   const QString& campo, void (TariffarioMerloniForm::*gestore)() = nullptr);
  QCheckBox* casella(QFormLayout* l, QWidget* p, const QString& nome, const QString& testo, const QString& campo);
  QLineEdit* importo(QLineEdit* e);
  QListWidget* elenco(QFormLayout* l, const QString& nome, bool spunte);
  ElencoSpuntato spuntato(QListWidget* l) const;
  // The check lists of an item and the flag (LOGICn or TEMPLn) of each entry.
  QList<QPair<QListWidget*, QStringList>> flagDiVoce(int id) const;

  TabelleScaglioni tabelle_;
  QListWidget* discrezione_ = nullptr;
  QListWidget* classi_ = nullptr;
  QListWidget* categorie_ = nullptr;
  std::array<QListWidget*, 4> fasi_{};
  QListWidget* sicurezza_ = nullptr;
  QListWidget* maggiorazioni_ = nullptr;
  QListWidget* impatto_ = nullptr;
  QListWidget* rdp_ = nullptr;
  QListWidget* rilievo_ = nullptr;
  Record ritorno_;  // the hand-back record of the stored line, for its check marks
};

bool EseguiTariffarioMerloni(qint64 nIDTariffa, bool lNuovo, bool standAlone);

}  // namespace tariffs
