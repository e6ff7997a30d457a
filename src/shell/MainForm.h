#pragma once
// The main window: the login page, then the main page with its navigation bar.
// It owns the main window's shared data (sessions, settings row, shared tables),
// published to every area through shared::MainForm().

#include "shared/moduli/Comandi.h"
#include "shared/dati/Globali.h"
#include "shared/moduli/Pagina.h"
#include "shell/StatoComandi.h"

#include <QHash>
#include <QMainWindow>
#include <QPointer>
#include <array>
#include <functional>
#include <memory>

class QComboBox;
class QFormLayout;
class QFrame;
class QLabel;
class QLineEdit;
class QMenu;
class QProgressBar;
class QPushButton;
class QStackedWidget;
class QTimer;
class QToolBar;
class QToolButton;
class QTreeWidget;

namespace ipc {
class CanaleMessaggi;
}

namespace shared {
class ElencoAzioni;
}

namespace shell {

struct RisultatoLogin;
class BarraNavigazione;
class GruppoNavigazione;

class MainForm : public QMainWindow {
  Q_OBJECT
 public:
  // The message the maker's other programs send to ask for an agenda refresh.
  static constexpr const char* MessaggioAgenda = "CALL_VAZU_FROM_ZELBOSOFT";
  static constexpr qint64 RispostaMessaggioAgenda = -999;

  explicit MainForm(QWidget* parent = nullptr);
  ~MainForm() override;

  shared::DatiMainForm& dati() { return *dati_; }

  // The login logic, set by the program body (the login area registers it).
  using GestoreLogin = std::function<void(MainForm&)>;
  void impostaGestoreLogin(GestoreLogin g) { gestoreLogin_ = std::move(g); }

  // Handles the agenda-refresh message; public for the channel and the tests.
  qint64 messaggioAgenda(qint64 wParam, qint64 lParam);

  // Widgets of the login page, named as the program names them.
  QComboBox* ComboBoxCONNESSIONE = nullptr;
  QLineEdit* TextEditSERVERHOSTNAME = nullptr;
  QComboBox* ComboBoxARCHIVIO = nullptr;
  QLineEdit* TextEditUTENTE = nullptr;
  QLineEdit* TextEditPASSWORD = nullptr;
  QPushButton* ButtonLOGIN = nullptr;
  QPushButton* ButtonRECUPERA = nullptr;
  QLabel* LabelAGG = nullptr;
  QStackedWidget* PageControlMAIN = nullptr;
  QStackedWidget* PageControlNAVBAR = nullptr;
  BarraNavigazione* NavBarMAIN = nullptr;
  QTreeWidget* TreeListPRATICHE = nullptr;
  QTreeWidget* TreeListPARCELLAZIONE = nullptr;
  QToolBar* ToolBarMAIN = nullptr;
  QMenu* siFILE = nullptr;
  QMenu* siMODIFICA = nullptr;
  QMenu* siSTAMPE = nullptr;
  QMenu* siSTRUMENTI = nullptr;
  QTimer* TimerINIZIO = nullptr;
  QTimer* TimerPAGINAATTIVA = nullptr;
  QTimer* TimerREFRESH = nullptr;
  QTimer* TimerIMPORTAEVENTICLOUD = nullptr;
  QList<QLabel*> pannelliStato;  // StatusBar1's panels 0..3

  int nFailedPassword = 0;
  int nTabSheetStandard = 0;
  int nLastActivePageIndex = 0;

  // Page hosting and navigation.
  void CreaFormInTabSheet(int nTipo, QToolButton* link = nullptr);
  // A link of the bar clicked; with no sender (code clicking it) no denial is shown.
  void NavBarMAINLinkClick(QObject* sender, QToolButton* link);
  void NavBarMAINGroupPress(GruppoNavigazione* gruppo);
  void btnSelezioneContabilitaOrdinariaClick();
  shared::Pagina* paginaOspitata() const { return paginaOspitata_; }
  QWidget* foglioOspitato() const { return foglioOspitato_; }
  shared::Pagina* paginaIncorporata(int indice) const;

  // Commands.
  void EseguiComando(int nAction, int nSottoAction);
  // The professional-assignment wizard on the active page's client and document
  // (ActionWIZARDINCARICO and, with the flag, ActionWIZARDINCARICOSUPERBONUS).
  void ActionWIZARDINCARICOExecute(bool superBonus);
  void UpdateItems();
  IngressoStatoComandi ingressoStatoComandi() const;  // the facts UpdateItems decides on
  QAction* comando(const QString& nome) const;       // a named action, button or sub-menu
  shared::ElencoAzioni* ActionListMAIN = nullptr;
  QAction* btnSelezioneContabilitaOrdinaria = nullptr;
  QAction* btnSelezionePrimaNota = nullptr;
  void ShowHint(const QString& suggerimento);

  // The toolbar's "Operazioni" button (its menu is that of the page on show, chosen
  // again at every press), the timer button, and the version shown in the status bar.
  QToolButton* ButtonOPERAZIONI = nullptr;
  QToolButton* ButtonTIMER = nullptr;
  QMenu* PopupMenuTIMER = nullptr;
  QAction* ButtonVERSIONE = nullptr;
  void ImpostaMenuOperazioni();

  // Navigation groups and accounting mode after login.
  void AggiornaModuliAttivi();
  void AggiornaModalitaContabile();
  // Whether a navigation link's page is there (its area registered it).
  bool linkDisponibile(const QToolButton* link) const;

  // The settings row shown on the login page is written back before a login.
  void salvaCampiLogin();
  // Adds or removes an archive from the archive history of the login page.
  void AggiungiACronologia(const QString& archivio);
  void RimuoviDaCronologia(const QString& archivio);
  // The login page's connection and archive field.
  void AggiornaStatoConnessione();
  void ComboBoxARCHIVIOModificaAvanzata();
  void ComboBoxARCHIVIOCancellaCronologia();

 protected:
  void showEvent(QShowEvent* e) override;
  void closeEvent(QCloseEvent* e) override;

 private:
  bool copiaRigheDellaPagina();
  void creaInterfaccia();
  void creaMenuPrincipali();
  void creaPaginaLogin();
  void creaRigaArchivio(QFormLayout* form);
  void creaStatoETimer();
  void FormCreate();
  void FormShow();
  void TimerINIZIOTimer();
  void TimerPAGINAATTIVATimer();
  void TimerREFRESHTimer();
  void ButtonLOGINClick();
  void applicaEsitoLogin(const RisultatoLogin& r, const QString& archivio);
  void controlliAutomatici(QString* fileAggiornamento);
  void caricaCampiLogin();
  void creaNavigazione(QWidget* principale);
  void creaComandi();
  void creaPulsantiOperazioni();  // MainFormOperazioni.cpp
  void abilitaPulsantiOperazioni(bool operazioni, bool timer);
  void CollegaEventiMain();
  void ApplicaConfigurazioneProdotto();
  void aggiornaGruppiNavigazione();
  bool pulsanteServito(const shared::Comando& c) const;
  void dopoAccesso();
  void chiudiConErrore(const QString& messaggio);
  void entroLoSchermo();
  void TreeListEnter(QTreeWidget* albero);
  void TreeListFocusedNodeChanged(QTreeWidget* albero, QObject* sender);
  void liberaOspitata();
  QHash<QString, QAction*> comandi_;
  std::array<QPointer<shared::Pagina>, shared::PaginaMain::Standard> incorporate_{};
  QPointer<QWidget> foglioOspitato_;
  QPointer<shared::Pagina> paginaOspitata_;
  bool inIngressoAlbero_ = false;

  std::unique_ptr<shared::DatiMainForm> dati_;
  std::unique_ptr<ipc::CanaleMessaggi> canale_;
  GestoreLogin gestoreLogin_;
  QWidget* PanelNASCONDI = nullptr;
  QFrame* PageControlLOGIN = nullptr;
  QWidget* TabSheetLOGIN = nullptr;
  QProgressBar* ProgressBar1 = nullptr;
  QString fileGuida_;
  bool mostrata_ = false;
  bool dimensionata_ = false;
};

}  // namespace shell
