#pragma once
// The common half of the two accounting pages: the header (accounting year, go to
// number, go to date, numbering series), the title bar with its drop-down menu, and
// the two VAT-register tabs of the year, issued fee notes and purchases, with every
// action on their documents. The pages add their own tabs and command tables; every
// action ends by reloading the active tab and returning to the affected row. A
// missing right makes an action do nothing, without a message.

#include "platform/db/Table.h"
#include "shared/moduli/Pagina.h"

#include <QList>
#include <QPointer>

class QAction;
class QAbstractItemView;
class QComboBox;
class QLabel;
class QLineEdit;
class QMenu;
class QTabWidget;
class QToolButton;

namespace shared {
class EditorData;
}  // namespace shared

namespace db {
class Session;
}
namespace shared {
class ModelloTabella;
class VistaGriglia;
struct ColonnaGriglia;
}  // namespace shared

namespace accounting::pagine {

// The rights of the accounting pages: function 10 at level 1 (read), 3 (change), 7 (delete).
bool DirittoContabilita(int livello);
// A register grid of the pages: read-only, whole rows, its own context menu.
shared::VistaGriglia* NuovaGrigliaRegistro(QWidget* parent, const QString& nome);

class PaginaContabile : public shared::Pagina {
  Q_OBJECT
 public:
  PaginaContabile(int tipo, bool primaNota, QWidget* parent = nullptr);
  ~PaginaContabile() override;

  // The page.
  bool carica() override;
  void aggiorna() override { ricaricaScheda(); }
  QWidget* focusPredefinito() const override;
  QMenu* menuOperazioni() override;
  shared::FattiPagina fatti() const override;
  shared::StatoComando statoComando(int comando, int variante) const override;
  void primaDellaChiusura() override { FormDestroy(); }

  // Reloads the active tab (the tab control's change event).
  virtual void ricaricaScheda();
  virtual void FormDestroy();
  QAction* azione(int n) const { return azioni_.value(n - 1); }
  db::Session& dati() const;

  // Header.
  QLabel* TitoloPagina = nullptr;
  QToolButton* ToolButtonMENU = nullptr;
  QComboBox* LookupComboBoxANNO = nullptr;
  QLineEdit* ButtonEditGOTONUMBER = nullptr;
  shared::EditorData* DateEditGOTODATA = nullptr;
  QLabel* LabelSEZIONALE = nullptr;
  QComboBox* ImageComboBoxSEZIONALE = nullptr;
  QTabWidget* PageControl = nullptr;
  // The register tabs.
  db::Table TablePARCELLE;         // memory table TMPFTATTIVE_1
  db::Table TableFATTUREPASSIVE;   // memory table TMPFTPASSIVE_1
  shared::VistaGriglia* GridIVAEMESSE = nullptr;
  shared::VistaGriglia* GridIVAACQUISTI = nullptr;
  QMenu* PopupMenuPARCELLE = nullptr;
  QMenu* PopupMenuFATTUREPASSIVE = nullptr;
  QMenu* MenuItemANNULLAFLAG1 = nullptr;
  QMenu* MenuItemANNULLAFLAG2 = nullptr;
  QMenu* MenuPROTOCOLLO = nullptr;

  // Document actions of the register tabs (the pages' commands reach them on those tabs).
  void appendiDocumento(bool notaCredito);
  void duplicaDocumento();
  void apriDocumento();
  void eliminaDocumento();
  void incassoParcella();
  void impostaSaldo();
  void impostaDataVersamentoRA();
  void creaProtocollo();
  void associaProtocollo();
  void visualizzaProtocollo();
  void annullaFlagSingolo();
  void annullaFlagAvanzato();
  void visualizzaMovimenti();
  void vaiANumero();
  void vaiAData();
  // Imports dropped or chosen e-invoice files into the purchase register.
  virtual void importaFatture(const QStringList& file);

 protected:
  // The tab indexes of the two registers in this page.
  int schedaParcelle() const { return primaNota_ ? 1 : 0; }
  int schedaAcquisti() const { return primaNota_ ? 2 : 1; }
  bool suRegistri() const;
  bool suParcelle() const;
  bool suAcquisti() const;
  qint64 documentoCorrente() const;  // the current row of the active register tab, 0 when none
  db::Table* tabellaCorrente();
  QAbstractItemView* grigliaCorrente() const;
  void creaAzioni(const char* const (*tabella)[2], int numero);
  void aggiungiScheda(QWidget* w, const QString& titolo);
  void ricaricaRegistro(bool parcelle);
  void tornaA(db::Table& t, QAbstractItemView* griglia, qint64 chiave);
  // Gives a grid its new model keeping the user's layout: the one stored for grid
  // `idGrid` the first time (or the design widths, the date columns widened at a
  // screen scale above 1), then what the user made of it; FormDestroy stores it.
  void impostaModelloGriglia(shared::VistaGriglia* griglia, shared::ModelloTabella* modello, int idGrid,
                             const QList<int>& colonneData = {});
  // The layout numbers of this page's grids: 130 (double entry) or 170 (cash book) plus the grid.
  int idGriglia(int n) const { return (primaNota_ ? 170 : 130) + n; }
  void aggiornaAnni();
  void cambioAnno();
  void preparaMenuRegistri();
  QString nomeSoggetto(qint64 codice) const;
  // What the pages do on their own tabs with the go-to boxes (nothing by default).
  virtual void vaiANumeroProprio(qint64) {}
  virtual void vaiADataProprio(const QDate&) {}
  virtual void dopoCambioAnno() {}
  bool eventFilter(QObject* o, QEvent* e) override;
  // Whether FormDestroy has anything to do: the page was loaded and the archive is still open
  // (a page freed with the main window finds its data gone).
  bool daChiudere() const;

  bool primaNota_ = false;
  bool inizializzato_ = false;
  db::Table TablePROGRESSIVIANNUALI;
  QList<QAction*> azioni_;
  QAction* ActionAnnullaFlagParcella = nullptr;
  QAction* ActionAnnullaFlagFattura = nullptr;
  QAction* ActionIncassoParcella = nullptr;
  QAction* ActionImpostaSaldoParcella = nullptr;
  QAction* ActionImpostaSaldoFattura = nullptr;
  QAction* ActionDataVersamentoRA = nullptr;
  QAction* ActionVisualizzaProtocollo = nullptr;
  QAction* ActionCreaProtocollo = nullptr;
  QAction* ActionAssociaProtocollo = nullptr;

 private:
  QList<shared::ColonnaGriglia> colonneParcelle();
  QList<shared::ColonnaGriglia> colonneAcquisti();
  shared::ModelloTabella* modelloParcelle_ = nullptr;
  shared::ModelloTabella* modelloAcquisti_ = nullptr;
  mutable QHash<qint64, QString> nomi_;
  QHash<shared::VistaGriglia*, int> layout_;  // the grids with a layout, by their number
};

}  // namespace accounting::pagine
