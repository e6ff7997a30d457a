#pragma once
// The studio's own price list (tariff code 7) on the calculator frame. Opened from
// the tools (-1, stand-alone) it is the list's editor: categories and items are
// appended, copied, deleted, moved, their amounts raised by a percentage, and the
// list printed as a PDF catalogue. Opened from a fee note (0), or on a stored line
// (its item), it prices the focused item.

#include "tariffs/FormTariffario.h"

class QAction;
class QComboBox;
class QMenu;

namespace tariffs {

class TariffarioLiberoForm : public FormTariffario {
  Q_OBJECT
 public:
  explicit TariffarioLiberoForm(QWidget* parent = nullptr);
  ~TariffarioLiberoForm() override;

  // The entry's arguments; stand-alone hides "Calcola", "Importa" and the amount and
  // turns "Annulla" into "Chiudi".
  void imposta(qint64 idTariffa, bool nuovo, bool standAlone) override;
  bool modificaElenco() const { return modo_ == -1; }

  void AppendiCategoria1Click(bool categoria);
  void Duplica1Click();
  void Elimina1Click();
  void SpostaSu1Click(bool su);
  void Aggiornavociinpercentuale1Click();
  void btnStampaClick();
  void reject() override;

  QMenu* PopupMenuTARIFFARIO = nullptr;

 protected:
  bool apriTabelleTariffa(QString* errore) override;
  bool apriTabellaVoci(const QString& nome, QString* errore) override;
  int paginaVoce(int id, int padre, bool figli) const override;
  bool voceCalcolata(int id) const override;
  void preparaVoce(int id, bool ripristinato) override;
  void pulisciInput() override {}
  void lasciaVoce() override;
  std::optional<double> CalcolaTariffa(int id) override;

 private:
  bool voce() const;  // the focused row is an item
  void salvaVoce();
  void aggiornaPannelli(const QString& tipo);
  void ricarica(qint64 seleziona);
  QAction* azione(const char* nome, const QString& testo, const QKeySequence& tasto = {});
  int modo_ = 0;  // -1 list editing, otherwise calculation
  QComboBox* tipoVoce_ = nullptr;
  QComboBox* tipoCalcolo_ = nullptr;
  QWidget* PanelIMPORTO = nullptr;
  QWidget* PanelPERCENT = nullptr;
  QWidget* PanelIMPORTOCALC = nullptr;
  QWidget* PanelPERCENTCALC = nullptr;
  QAction* duplica_ = nullptr;
};

bool EseguiTariffarioLibero(qint64 nIDTariffa, bool lNuovo, bool standAlone);

}  // namespace tariffs
