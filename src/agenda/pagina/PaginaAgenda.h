#pragma once
// The main window's agenda page: the views tab (day, planner, week, month, year and
// the list), the scheduler with its date navigator over the storage of the run, the
// list with its filter bar, and the agenda operations of the main window: whose
// agenda is shown, the privacy of a colleague's events, the done toggle, copy and
// paste, moving and copying to a colleague, the persisted time scale and the
// storage's change stamps. It works on the main window's data (shared::MainForm).

#include "agenda/cloud/ImportaCloud.h"
#include "agenda/pagina/ElencoAgenda.h"
#include "shared/moduli/Pagina.h"

#include <QDateTime>
#include <QPointer>
#include <QVariant>

#include <functional>
#include <memory>

class QCheckBox;
class QComboBox;
class QHBoxLayout;
class QMenu;
class QScrollArea;
class QStackedWidget;
class QTabBar;
class QToolButton;

namespace shared {
class EditorData;
class ElencoAzioni;
class ModelloTabella;
class VistaGriglia;
}  // namespace shared

namespace db {
class Table;
}

namespace agenda {

enum class TipoStampaToDo;

// Where the page's print rule hands each print: the to-do list of a kind in an order
// (the table's index name), the list view's table, the agenda in a layout (the views'
// numbering). An empty entry is the agenda's own print.
struct StampePaginaAgenda {
  std::function<void(TipoStampaToDo tipo, const QString& indice)> toDoList;
  std::function<void(db::Table& elenco)> elenco;
  std::function<void(int layout)> agenda;
};
StampePaginaAgenda& StampeDellaPaginaAgenda();

class NavigatoreDate;
class PannelloToDo;
class SchedulerControlEvent;
class SchedulerDBStorage;
class SchedulerEvent;
class VistaAgenda;
class SchedulerReminders;

class PaginaAgenda : public shared::Pagina {
  Q_OBJECT
 public:
  explicit PaginaAgenda(QWidget* parent = nullptr);
  ~PaginaAgenda() override;

  QTabBar* TabControlAGENDAVIEW;
  QToolButton* ToolButtonAGENDA;
  QStackedWidget* PageControlAGENDA;
  NavigatoreDate* DateNavigator;
  QWidget* PanelTODOLIST;  // the to-do pane's place beside the calendar
  PannelloToDo* ToDo;
  QScrollArea* ScrollScheduler;
  VistaAgenda* Scheduler1;
  shared::EditorData* DateEditDALLADATA;
  shared::EditorData* DateEditALLADATA;
  QComboBox* LookupComboBoxLUOGO;
  QComboBox* ComboBoxUTENTE;
  QCheckBox* CheckBoxDONE;
  QComboBox* ComboBoxCATEGORIA;
  QCheckBox* CheckBoxTDL;
  shared::VistaGriglia* GridAGENDAELENCO;
  QMenu* PopupMenuAGENDA;
  QMenu* PopupMenuAGENDAELENCO;
  QMenu* MenuVisualizzaAgendaDi;

  QDate AnchorDate;
  const OrdineElenco& ordineElenco() const { return ordine_; }

  void dopoAccesso() override;
  void primaDellaChiusura() override;
  void aggiorna() override;
  // The agenda link followed again: the count of register entries to examine is read anew.
  void riusa(const shared::ParametriPagina& p) override;
  QWidget* focusPredefinito() const override;
  // The main window's "Operazioni": the calendar's menu, or the list's on its tab.
  QMenu* menuOperazioni() override;
  // Events and to-do items are made, opened and deleted here; the subjects list's own
  // record commands are not this page's.
  shared::StatoComando statoComando(int comando, int variante) const override;

  // The views tab (Sender: a change by the user, which moves AnchorDate).
  void cambiaVista(int indice, bool daUtente = true);
  // Agenda operations of the main window.
  void CambiaUtenteAgenda(const QVariant& codice);
  void AggiornaAgendaUtente();
  bool AgendaAltrui() const;
  bool chiusoAlVisitatore(const SchedulerEvent& e) const;
  // The list (Algorithms of the list view); `campoColonna` set for a header click.
  void costruisciElenco(const QString& campoColonna = {});
  // The time scale chosen in the day view's ruler menu, stored for the agenda user.
  void impostaScalaTempo(int minuti);
  // The event pop-up's and content pop-up's operations, on the selected event.
  void segnaFatto(bool fatto);
  void copiaEvento();
  void incollaEvento();
  void spostaEventoA(const QVariant& codice, const QString& nome);
  void copiaEventoA(const QVariant& codice, const QString& nome);
  void spostaRigaElencoA(const QVariant& codice, const QString& nome);
  void copiaRigaElencoA(const QVariant& codice, const QString& nome);
  // The list row's event or to-do item opened in its editor ("Visualizza dettaglio", double click).
  void visualizzaRigaElenco();
  // A new event at the selected time in the agenda shown (its PRIVATE set by the rule).
  SchedulerEvent* nuovoEvento(bool tuttoIlGiorno);
  void eliminaEventoSelezionato();
  // The pop-ups as they would open now (nullptr for an event closed to the viewer).
  QMenu* menuEvento(SchedulerControlEvent* e);
  QMenu* menuContenuto();
  void aggiornaMenuElenco();

  // The print command on this page, and the agenda print in a layout (the views'
  // numbering) after its dialog; the PDF written in `file`.
  void stampa();
  void stampaDaEsaminare();
  bool EseguiStampaAgenda(int layout, QString* file = nullptr);

  // The cloud timer's import for the signed-in user; its outcome shown in the status bar.
  EsitoImportazioneCloud importaCloud(const QString& certificatiCA = {});

  // The reminders of the run (made at sign-in).
  SchedulerReminders* Promemoria() const { return promemoria_.get(); }

  // Whether a colleague changed an agenda since this workstation last looked.
  static bool AgendaModificataDaAltri();

 private:
  void costruisci();
  QHBoxLayout* costruisciBarra();
  QWidget* costruisciCalendario();
  QWidget* costruisciFoglioElenco();
  void costruisciMenu();
  void collegaCalendario();
  void collegaElenco();
  void collegaAzioni();
  void stampaToDo(TipoStampaToDo tipo);
  void stampaLayout(int layout);
  void selezioneNavigatore(const QDate& inizio, const QDate& fine);
  void applicaSettimana();
  void impostaUtenteAgendaInVista();
  void apriEditor(SchedulerControlEvent* e);
  // The editor on a stored event, or on a new one when null; the calendar reloaded after.
  void apriEditorSorgente(SchedulerEvent* sorgente);
  void eventoModificato(SchedulerEvent& e);
  void ricaricaStorage();
  // The event's row was written by someone else since it was read (its LASTUPDATE differs).
  void riempiMenuUtenti(QMenu* menu, const char* prefisso, std::function<void(const QVariant&, const QString&)> azione);
  SchedulerEvent* eventoSelezionatoNelloStorage() const;
  QVariant codiceUtenteCorrente() const;
  int ordineToDoUtente() const;
  QString loginUtenteCorrente() const;

  QPointer<shared::ElencoAzioni> azioniCollegate_;
  shared::ModelloTabella* modelloElenco_ = nullptr;
  OrdineElenco ordine_;
  bool elencoCostruito_ = false;
  bool inCambioVista_ = false;
  std::unique_ptr<SchedulerReminders> promemoria_;
};

// The event editor installed at start-up: the stored event, or a new one the storage
// made and has not posted yet; true when the event was saved.
using EditorEvento = std::function<bool(SchedulerEvent* evento, bool nuovo)>;
EditorEvento& ServiziEditorAgenda();

void registraPaginaAgenda();

}  // namespace agenda
