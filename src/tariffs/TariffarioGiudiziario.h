#pragma once
// The court-appraisal calculator (tariff code 5, D.M. 30 maggio 2002) on the
// calculator frame: 29 pages, the entry lists of 16 items, the fee-range warnings
// against the chosen entry, the value limits, the previous balance sheets of item 17
// and the result.

#include "tariffs/CalcoloGiud.h"
#include "tariffs/FormTariffario.h"

#include <QHash>

class QCheckBox;
class QComboBox;
class QLabel;
class QLineEdit;
class QListWidget;
class QSpinBox;
class QTableWidget;

namespace tariffs {

class TariffarioGiudiziarioForm : public FormTariffario {
  Q_OBJECT
 public:
  explicit TariffarioGiudiziarioForm(QWidget* parent = nullptr);
  ~TariffarioGiudiziarioForm() override;

  // The page of each item with a rule.
  static const QHash<int, int>& PaginaDiVoce();

  void cxDBTextEditExit(QLineEdit* e);   // the fee against the entry's minimum and maximum
  void limiteValore(QLineEdit* e);       // the value limits of the value edits
  void cxDBSpinEditNUMPropertiesChange(int numero);
  void AggiornaValore(QListWidget* l);   // a double click on a list

  QLineEdit* cxTextEditTOTALE = nullptr;
  QTableWidget* cxGridBILANCIO = nullptr;

 protected:
  bool apriTabelleTariffa(QString* errore) override;
  int paginaVoce(int id, int padre, bool figli) const override;
  bool voceCalcolata(int id) const override;
  void preparaVoce(int id, bool ripristinato) override;
  std::optional<double> CalcolaTariffa(int id) override;

 private:
  void costruisciPagine();
  void campoTesto(QFormLayout* l, QWidget* p, const QString& nome, const QString& campo, const QString& didascalia);
  void campoScelta(QFormLayout* l, QWidget* p, const QString& nome, const QString& campo, const QString& didascalia,
                   const QStringList& valori);
  void campoCasella(QFormLayout* l, QWidget* p, const QString& nome, const QString& campo, const QString& didascalia);
  void campoLista(QFormLayout* l, QWidget* p, const QString& nome, int indice);
  void campoRiquadri(QFormLayout* l, QWidget* p, const QString& infisso, int indice);
  void campoBilanci(QFormLayout* l, QWidget* p, const QString& nome, const QString& didascalia);
  const VoceGiud* voceCorrenteGiud(int id) const;
  QWidget* pannelloAvviso(QWidget* pagina, const QString& nome, const QString& testo, QLabel** etichetta = nullptr);
  VociGiud voci_;
  TabelleGiud tabelle_;
  QHash<int, QListWidget*> listaDiVoce_;
  QHash<int, QPair<QLineEdit*, QLineEdit*>> riquadri_;  // page -> minimum and maximum boxes
  QHash<QLineEdit*, QWidget*> avvisoDi_;                // fee edit or value edit -> its warning panel
  QSpinBox* cxDBSpinEditNUM = nullptr;
};

bool EseguiTariffarioGiudiziario(qint64 nIDTariffa, bool lNuovo, bool standAlone);

}  // namespace tariffs
