#pragma once
// "Registro fatture": a year's customer documents of one kind, as a page of the main
// window (one per kind; it hosts the fee-note editor of the chosen document in place
// of its list) or as a modal picker returning the chosen document. The page changes
// the program-wide accounting year with its year selector; the picker never does and
// selects into a memory table of its own, so it leaves the page's list alone.

#include "feenotes/ElencoFatture.h"
#include "platform/db/Table.h"
#include "shared/griglie/ModelloTabella.h"
#include "shared/moduli/Pagina.h"

#include <QPointer>

class QAction;
class QComboBox;
class QHBoxLayout;
class QLabel;
class QMenu;
class QPushButton;
class QStackedWidget;
class QToolButton;
class QVBoxLayout;

namespace shared {
class VistaGriglia;
}  // namespace shared

namespace feenotes {

class PannelloStudiSettore;

class ParcellaForm;

// Positions of the register's commands, as the main window numbers them.
namespace AzioneRegistro {
inline constexpr int Duplica = 4, Appendi = 5, Inserisci = 6, Elimina = 7, SpostaSu = 8, SpostaGiu = 9,
                     VisualizzaEditor = 10, Trova = 11, Stampa = 12, NotaDiCredito = 13, PersonalizzaLayout = 22,
                     SpostaInSezionale = 30, StampaRiepilogoIsa = 31;
inline constexpr int Numero = 31;
}  // namespace AzioneRegistro

// Entries of the list's menu that have no place in the main window's numbering.
namespace VoceRegistro {
inline constexpr int Incasso = 101, Registrazione = 102, AvvisoInParcella = 103, PreventivoInAvviso = 104,
                     PreventivoInParcella = 105, ModelliStampa = 106, SchemiParcella = 107;
inline constexpr int Prima = Incasso, Ultima = SchemiParcella;
}  // namespace VoceRegistro

class RegistroFattureForm : public shared::Pagina {
  Q_OBJECT
 public:
  explicit RegistroFattureForm(bool selezione = false, QWidget* parent = nullptr);
  ~RegistroFattureForm() override;

  int nTipoDocumento = TipoRegistro::Parcelle;
  int nTipoDocumentoAttuale = 0;
  QString cTipoDocumento;
  qint64 nIDFattura = 0;
  qint64 nIDSoggetto = 0;
  bool lCallFromNCPA = false;
  qint64 nResult = 0;
  int nLastOrder = 0;
  bool selezione() const { return selezione_; }

  // The page.
  void impostaParametri(const shared::ParametriPagina& p) override;
  bool carica() override;
  // Asked for again from the navigation (the same or another register kind): the list,
  // a document open in it closed first (the way out already wrote what was typed).
  void aggiorna() override;
  bool Trafficator(int comando, int variante) override;
  shared::StatoComando statoComando(int comando, int variante) const override;
  shared::FattiPagina fatti() const override;
  QMenu* menuOperazioni() override;
  QWidget* focusPredefinito() const override;
  void primaDellaChiusura() override { FormDestroy(); }
  // The open document's editor, when there is one, writes what was typed.
  bool scriviInUscita() override;

  bool Inizializza();
  // Reloads the list; with a column, the click on its header.
  bool CaricaElenco(int colonna = -1);
  void CaricaLayout();
  // The user's layout and sort order of the list, stored for register kind `tipo`.
  void SalvaLayout(int tipo);
  // Hosts the editor on the current document; the tariff kind opens its calculator or wizard.
  bool ApriDettaglioParcella(bool ricalcola = false, int tariffa = 0);
  void LabelTORNAClick();
  // Closes the document open in place of the list and shows the list; its key, 0 when none.
  qint64 chiudiDettaglio();
  void cambioAnno();
  void FormDestroy();
  QAction* azione(int posizione) const;
  // The sector-study view's codes of the current document (kind 4 only).
  PannelloStudiSettore* PanelSTUDIDISETTORE = nullptr;
  QMenu* MenuFATTURAZIONEELETTRONICA = nullptr;
  QMenu* MenuCARTELLE = nullptr;
  QAction* voce(int posizione) const { return voci_.value(posizione - VoceRegistro::Prima); }
  qint64 documentoCorrente() const;
  bool elencoVisibile() const;

  db::Table TableFATTURE;  // the memory table of the list
  db::Table TablePROGRESSIVIANNUALI;
  QLabel* TitoloPanelRovivFATTURE;
  QToolButton* ToolButtonMENU;
  QComboBox* LookupComboBoxANNO;
  QComboBox* ImageComboBoxSEZIONALE;
  QWidget* PanelSEZIONALE;
  QLabel* LabelNEWYEAR;
  QLabel* LabelTORNA;
  QStackedWidget* PanelCONTAINER;
  shared::VistaGriglia* GridREGISTROFATTURE;
  QWidget* PanelBOTTOM;
  QPushButton* ButtonOK;
  QPushButton* ButtonANNULLA;
  QMenu* PopupMenuREGISTRO;
  QPointer<ParcellaForm> editor;

  // The list's current statement as a request (year, series, client, order).
  RichiestaElenco richiestaCorrente() const;
  // The list prints (12, 14, 16, 20, 21, 25, 31), the summary print (18) and the
  // spreadsheet export (15) of what the list shows.
  void stampaElenchi(int posizione);
  void stampaRiepilogo();
  void esportaElenco();
  bool movimentiVisibili() const;

 Q_SIGNALS:
  void sceltaFatta();  // picker: OK or Annulla

 protected:
  bool eventFilter(QObject* o, QEvent* e) override;


 private:
  QString memoria() const { return selezione_ ? QStringLiteral("TMPFATTURE_1") : QStringLiteral("TMPFATTURE_2"); }
  int anno() const;
  int idGrid() const { return nTipoDocumento + 2; }
  QHBoxLayout* barraTitolo();
  QHBoxLayout* barraSelettori();
  void costruisciGriglia(QVBoxLayout* radice);
  QWidget* pannelloScelta();
  void impostaColonne();
  void creaAzioni();
  void menuFatturazioneElettronica();
  void aggiornaMenu();
  void eseguiAzione(int posizione);
  void aggiornaAnni();
  void aggiornaNuovoAnno();
  void aggiornaFrecce();
  bool richiedeDocumento(int posizione) const;
  void eseguiOperazione(int posizione);
  bool selezione_ = false;
  bool inizializzato_ = false;
  QList<QAction*> azioni_;
  QList<QAction*> voci_;  // VoceRegistro::Prima onwards
  shared::ModelloTabella* modello_ = nullptr;
  QList<shared::ColonnaGriglia> colonne_;
};

// The picker: the chosen document's IDUNICO, 0 when cancelled.
qint64 EseguiRegistroFatture(int tipo, qint64 documento, qint64 soggetto, bool notaCreditoPA);

// Registers the register pages and the editor's services (start-up).
void registraPagineParcelle();

}  // namespace feenotes
