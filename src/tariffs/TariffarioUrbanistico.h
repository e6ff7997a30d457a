#pragma once
// The urban-planning calculator (tariff code 6) on the calculator frame: its pages,
// the surcharges and their warning, the ISTAT date and the result.

#include "tariffs/FormTariffario.h"

#include <QHash>
#include <QVector>

class QCheckBox;
class QDoubleSpinBox;
namespace shared {
class EditorData;
}

namespace tariffs {

struct RigaUrbanistica;

class TariffarioUrbanisticoForm : public FormTariffario {
  Q_OBJECT
 public:
  explicit TariffarioUrbanisticoForm(QWidget* parent = nullptr);
  ~TariffarioUrbanisticoForm() override;

  void CheckBoxClick(QCheckBox* casella);
  void cxDBSpinEditExit();

 protected:
  bool apriTabelleTariffa(QString* errore) override;
  bool voceCalcolata(int id) const override;
  void preparaVoce(int id, bool ripristinato) override;
  void nascondiPannelli() override;
  std::optional<double> CalcolaTariffa(int id) override;

 private:
  void paginaSuperfici(const QString& pagina, const QString& suffisso);
  void paginaAumenti(const QString& pagina, const QString& suffisso, const QString& pannello, const QString& avviso);
  QCheckBox* aumento(QFormLayout* l, const QString& nome, const QString& testo, const QString& flag,
                     const QString& campo, double minimo, double massimo);
  // Each surcharge box and the spin edit it enables (the name with "cxDBCheckBox"
  // turned into "cxDBSpinEdit").
  QHash<QCheckBox*, QDoubleSpinBox*> spinDiCasella_;
  QHash<int, QList<QCheckBox*>> caselleDiPagina_;
  QList<QWidget*> avvisi_;
  QWidget* PanelISTAT = nullptr;
  shared::EditorData* cxDateEditISTAT = nullptr;
  QVector<RigaUrbanistica> tabelle_;
};

bool EseguiTariffarioUrbanistico(qint64 nIDTariffa, bool lNuovo, bool standAlone);

}  // namespace tariffs
