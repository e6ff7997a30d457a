#pragma once
// The studio's resources: equipment, software and the library under their three
// fixed roots, each resource's card with its value lists (learnt when saved), its
// deadlines pushed into the agenda or the to-do list, and its register protocol.
// A page of the main window (kind 7), driven by its numbered commands.

#include "platform/db/Table.h"
#include "shared/moduli/Pagina.h"

#include <QList>

class QFormLayout;
class QMenu;
class QStackedWidget;
class QToolButton;
class QTreeWidget;

namespace office {

class GestioneRisorseForm : public shared::Pagina {
  Q_OBJECT
 public:
  explicit GestioneRisorseForm(QWidget* parent = nullptr);

  bool carica() override;
  void aggiorna() override;
  bool scriviInUscita() override;
  QWidget* focusPredefinito() const override;
  bool Trafficator(int comando, int variante) override;
  shared::StatoComando statoComando(int comando, int variante) const override;
  QMenu* menuOperazioni() override { return PopupMenuRISORSE; }

  // The commands, also for tests: true when something changed.
  bool Appendi();
  bool Duplica();
  bool Elimina();
  // A deadline button of the page shown (its link type): into the agenda, or its
  // events out of it.
  void PulsanteScadenza(int tipoLink);
  // The resource's protocol: an incoming one picked, a new one, the entry opened.
  void SelezionaProtocollo();
  void NuovoProtocollo();
  void VisualizzaProtocollo();
  // The focused resource (0 on a root or none) and the page shown (0 empty, 1 to 3).
  qint64 risorsaCorrente() const;
  bool schedaAperta() const;
  int paginaMostrata() const;
  // The deadline button of a link type on the page shown (nullptr when none).
  QToolButton* pulsante(int tipoLink) const;

  QTreeWidget* TreeListRISORSE = nullptr;
  QStackedWidget* PageControlRISORSE = nullptr;
  QMenu* PopupMenuRISORSE = nullptr;
  db::Table TableRISORSE;
  struct Campo;  // one control of a card's description

 private:
  QWidget* costruisciScheda(int tipo);
  void rigaCampo(QWidget* pagina, QFormLayout* f, int tipo, const Campo& c);
  void rigaProtocollo(QWidget* pagina, QFormLayout* f, int tipo);
  void menu();
  void caricaAlbero(qint64 fuoco);
  void nodoCambiato();
  bool salva();
  bool nuovaIntatta() const;
  void togliNuova();
  bool stampa(int comando);
  void imparaCategorie();
  void aggiornaPulsanti();
  qint64 nuovoCodice(int tipo);
  bool puo(int livello) const;
  qint64 primaDellaNuova_ = 0;  // the tree's item focused when a resource was appended
  bool caricando_ = false;
};

void registraPaginaRisorse();

}  // namespace office
