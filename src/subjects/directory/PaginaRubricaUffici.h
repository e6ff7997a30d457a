#pragma once
// The directory of public offices, a page the main window hosts ("Rubrica
// uffici"): the offices' grid, the editors of the current office and of its
// opening hours, and the grid of its staff, which can be switched to editing in
// place. Commands 1 to 13 of the main window arrive through Trafficator; rights on
// the directory (function 3) are checked here: 3 to change, 7 to delete, silently.

#include "platform/db/Table.h"
#include "shared/moduli/Pagina.h"

#include <QMap>

class QLineEdit;
class QMenu;
class QPushButton;
class QToolButton;
class QVBoxLayout;
class QWidget;

namespace shared {
class ElencoAzioni;
class ModelloTabella;
class VistaGriglia;
}  // namespace shared

namespace subjects::directory {

class ModelloAddetti;

class PaginaRubricaUffici : public shared::Pagina {
  Q_OBJECT
 public:
  explicit PaginaRubricaUffici(QWidget* parent = nullptr);
  ~PaginaRubricaUffici() override;

  db::Table TableRUBRICAUFFICI;
  db::Table TableRUBRICAUFFICISOGGETTI;
  shared::VistaGriglia* GridRUBRICAUFFICI = nullptr;
  shared::VistaGriglia* GridRUBRICAUFFICISOGGETTI = nullptr;
  QMap<QString, QLineEdit*> editori;  // by field
  QPushButton* ButtonEMAIL = nullptr;
  QPushButton* ButtonPEC = nullptr;
  QPushButton* ButtonSITOWEB = nullptr;
  QWidget* PanelDATI = nullptr;
  QWidget* PanelORARI = nullptr;
  QWidget* PanelADDETTI = nullptr;
  QMenu* PopupMenuRUBRICAUFFICI = nullptr;
  QMenu* PopupMenuRUBRICAUFFICISOGGETTI = nullptr;
  shared::ElencoAzioni* ActionListRUBRICAUFFICI = nullptr;

  bool carica() override;
  void salvaModifiche() override;
  QWidget* focusPredefinito() const override;
  bool Trafficator(int comando, int variante) override;
  shared::StatoComando statoComando(int comando, int variante) const override;
  QMenu* menuOperazioni() override { return PopupMenuRUBRICAUFFICI; }

  bool modificaAddetti() const { return modifica_; }
  void impostaModificaAddetti(bool attiva);
  // The staff menu's own Appendi and Elimina act on the staff wherever the focus is.
  void Appendi(bool addetti);
  void Elimina(bool addetti);
  void Duplica();
  void Sposta(bool su);
  bool Stampa();

 private:
  void costruisci();
  void azioniRubrica();
  void menuAddetti();
  void barraConMenu(QVBoxLayout* l, const QString& testo, const char* nome, QMenu* menu);
  QLineEdit* editore(const char* campo, QWidget* padre);
  void grigliaUffici(QVBoxLayout* l);
  void pannelloDati(QVBoxLayout* l);
  void pannelloOrari(QVBoxLayout* l);
  void pannelloAddetti(QVBoxLayout* l);
  void dopoScorrimento();
  bool suAddetti() const;
  void abilitaPannelli();
  bool nuovoIntatto() const;
  void scrivi(const QString& indirizzo);

  shared::ModelloTabella* modelloUffici_ = nullptr;
  ModelloAddetti* modelloAddetti_ = nullptr;
  bool modifica_ = false;
};

// Registers the page as the main window's page kind 5.
void registraPaginaRubricaUffici();

}  // namespace subjects::directory
