#pragma once
// The protocol register ("Registro protocolli"): the protocols of one direction,
// newest number first, and new protocols. Hosted by the main window as page kind
// 6 (commands 1 to 14 arrive through Trafficator) or shown modally as the picker
// that hands back a protocol number. Diary entries without a number never appear.
// New protocols need right 6 at level 3; protocols are never deleted here.

#include "platform/db/Table.h"
#include "shared/moduli/Pagina.h"

class QLineEdit;
class QMenu;
class QPushButton;
class QToolButton;

namespace shared {
class ElencoAzioni;
class ModelloTabella;
class VistaGriglia;
struct DocumentiRilasciati;
}  // namespace shared

namespace office {

class RegistroProtocolliForm : public shared::Pagina {
  Q_OBJECT
 public:
  explicit RegistroProtocolliForm(bool selettore = false, QWidget* parent = nullptr);
  ~RegistroProtocolliForm() override;

  QString cTipoProtocollo;  // "IN", "OUT", or empty until one is shown
  bool lSelected = false;
  QString cResult;

  db::Table TableREGISTRO;
  db::Table TableSOGGETTI;
  QToolButton* ButtonIN = nullptr;
  QToolButton* ButtonOUT = nullptr;
  QLineEdit* EditRICERCAPROTOCOLLO = nullptr;
  QLineEdit* EditRICERCACATEGORIA = nullptr;
  shared::VistaGriglia* GridREGISTRO = nullptr;
  QPushButton* ButtonOK = nullptr;
  QPushButton* ButtonANNULLA = nullptr;
  QMenu* PopupMenuREGISTRO = nullptr;
  shared::ElencoAzioni* ActionListREGISTRO = nullptr;

  bool carica() override;
  void aggiorna() override;
  QWidget* focusPredefinito() const override;
  bool Trafficator(int comando, int variante) override;
  shared::StatoComando statoComando(int comando, int variante) const override;
  QMenu* menuOperazioni() override { return PopupMenuREGISTRO; }

  // Shows the protocols of "IN" or "OUT".
  bool MostraDirezione(const QString& direzione);
  // A new protocol (direction asked, or confirmed when one is shown): its IDUNICO,
  // 0 when none was added.
  qint64 NuovoProtocollo();
  void Appendi();
  void VisualizzaEditor();
  // Files and mail items dropped on the list: a new digital protocol holding them.
  qint64 Rilascia(const shared::DocumentiRilasciati& documenti);

 protected:
  bool eventFilter(QObject* o, QEvent* e) override;

 private:
  void costruisci();
  void barraStrumenti();
  void griglia();
  bool apriTabelle();
  void cercaProtocollo(const QString& testo);
  void cercaCategoria(const QString& testo);
  void selezionaSoloCorrente();

  bool selettore_;
  shared::ModelloTabella* modello_ = nullptr;
};

// The picker: the protocol number chosen ("IN" lists the incoming protocols, any
// other non-empty text the outgoing ones, an empty one none); empty on Annulla.
QString EseguiRegistroProtocolli(const QString& direzione);

// Registers page kind 6.
void registraPaginaRegistroProtocolli();

}  // namespace office
