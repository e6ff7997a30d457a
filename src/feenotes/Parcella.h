#pragma once
// "Dettaglio parcella": one customer document with its header, subject and
// annotations, lines, VAT summary and totals; or, in template mode, the lines of a
// fee-note template. Hosted by the register (which routes the main window's
// numbered commands to Trafficator), opened modally by accounting (no top panel),
// and by the template archive. Every change is written at once and followed by the
// totals run; there is no OK or Cancel. A document printed in the VAT register is
// read-only but for "Stampa ...".

#include "feenotes/DocumentoRegistrato.h"
#include "feenotes/RigheAutomatiche.h"
#include "platform/db/Table.h"

#include <QList>
#include <QDialog>
#include <QWidget>
#include <functional>

class QAction;
class QCheckBox;
class QComboBox;
class QLabel;
class QLineEdit;
class QMenu;
class QPlainTextEdit;
class QStackedWidget;
class QStandardItemModel;
class QToolButton;
class QTreeView;

namespace shared {
class EditorData;
class VistaGriglia;
}

namespace feenotes {

class ModelloRighe;

// Positions of the editor's commands, as the main window and the register number them.
namespace AzioneParcella {
inline constexpr int Taglia = 1, Copia = 2, Incolla = 3, Duplica = 4, Appendi = 5, Inserisci = 6, Elimina = 7,
                     SpostaSu = 8, SpostaGiu = 9, VisualizzaEditor = 10, Trova = 11, Stampa = 12, ImportaSchema = 13,
                     Parametri = 14, ImportaSpesePrestazioni = 15, Registra = 16, EsportaExcel = 17,
                     PrelevaDM1402012 = 18, PrelevaDM1432013 = 19, EsportaXml = 20, VisualizzaXml = 21,
                     VisualizzaCartella = 22, InviaPec = 23, PrelevaDM17062016 = 24, Sconto = 25;
inline constexpr int Numero = 25;
}  // namespace AzioneParcella

class ParcellaForm : public QWidget {
  Q_OBJECT
 public:
  explicit ParcellaForm(QWidget* parent = nullptr);
  ~ParcellaForm() override;

  qint64 nIDParcella = 0;
  qint64 nIDSchemaParcella = 0;
  bool lPanelTOPVisible = true;
  QString cCodIVADefaultCliente;

  // Opens the tables and shows the document (or template) with fresh totals.
  bool FormShow();
  bool Inizializza();
  // The totals run and the panels read again.
  bool Calcoli();
  // Runs the command at that position (1 to 25); false when it is not there or disabled.
  bool Trafficator(int nAction);
  QAction* azione(int posizione) const;
  bool modoSchema() const { return nIDSchemaParcella > 0; }
  bool solaLettura() const { return solaLettura_; }
  // Closing: ANNO follows the year of DATA, pending edits are posted.
  void FormDestroy();
  // Before any way out of the editor: the cell being typed into, the pending bound
  // values and the rows written. False, with the reason shown and the focus on the
  // value, when one is refused: the user stays in the editor.
  bool scriviInUscita();

  db::Table TableFATTURE;
  db::Table TableDETTAGLI;
  db::Table TableTABELLAIVA;
  db::Table TableSOGGETTITEMP;

  QWidget* PanelTOP;
  QWidget* PanelINTESTAZIONE;
  QLineEdit* DBTextEditNUMDOCUMENTO;
  shared::EditorData* DBDateEditDATA;
  QCheckBox* DBCheckBoxCONTESTATA;
  QCheckBox* DBCheckBoxIVADIFFERITA;
  QToolButton* ButtonEditDIFFERITA;
  QComboBox* DBComboBoxTIPOPARCELLA;
  QLineEdit* ButtonEditCOGNOME;
  QWidget* PanelOGGETTO;
  QPlainTextEdit* DBMemoOGGETTO;
  QStackedWidget* PageControlANNOTAZIONI;
  QList<QPlainTextEdit*> DBMemoANNOTAZIONI;
  QList<QLabel*> LabelANNOTAZIONI;
  shared::VistaGriglia* GridDETTAGLI;
  QTreeView* TreeListRIEPILOGOIVA;
  QWidget* PanelRIEPILOGO;
  QLineEdit* DBTextEditTOTALECASSACGT;
  QLineEdit* DBTextEditTOTALERITACCCGT;
  QLineEdit* ButtonEditFATTUREACCONTOCGT;
  QMenu* PopupMenuPARCELLA;
  QAction* ActionPRELEVAOGGETTO;
  QAction* ActionPRELEVAANNOTAZIONE;
  QAction* ActionCALCOLOARITROSO;

  // Handlers reached from controls, callable by hosts and tests.
  void AggiornaIntestazioneCliente();
  void sceltaCliente(bool nuovo);
  void sceltaIvaDifferita();
  void prelevaDaArchivio(bool oggetto);
  void mostraAnnotazione(int n);
  void correggiNumero();
  void selezioneAcconti();
  void aggiungiDaTariffario(int codice);
  // The decree wizard of kind 9 to 11 on the document's empty line of that kind (the
  // one the creation wizard wrote), else on a new one.
  void calcoloDecreto(int tipo);
  qint64 rigaCorrente() const;
  // "Visualizza cartella di archiviazione": the current and the earlier transmissions.
  QMenu* MenuCARTELLE = nullptr;

 Q_SIGNALS:
  // The document's row was read again (number, date, totals may have changed).
  void documentoAggiornato();

 protected:
  bool eventFilter(QObject* o, QEvent* e) override;

 private:
  Contenitore contenitore() const;
  bool abilitato(int livello = 3) const;
  bool registraTabelle();
  void rileggiDocumento();
  void rileggiRighe(qint64 posiziona = 0);
  void aggiornaRiepilogo();
  void aggiornaStato();
  QWidget* costruisciTestata();
  QWidget* costruisciOggetto();
  void costruisciGriglia();
  QWidget* costruisciRiepilogo();
  void creaAzioni();
  void creaMenu();
  void testataCambiata();
  void aggiungi(bool inserisci);
  void elimina();
  void sposta(bool su);
  void visualizzaEditor();
  void stampa();
  void importaSchema();
  void parametri();
  void registra();
  void sconto();
  void decreto(int tipo);
  void calcoloARitroso();
  void negliAppunti(int azione);
  void totaliDopoRighe();
  QList<QAction*> azioni_;
  ModelloRighe* modelloRighe_ = nullptr;
  QStandardItemModel* riepilogo_ = nullptr;
  int annotazione_ = 0;
  bool solaLettura_ = false;
  bool totaliInSospeso_ = false;  // a line was written while another cell was being typed into
  // A registered document: its books' state, and the row and lines as they agreed with
  // them, to undo a change of amounts the user did not want re-booked.
  void verificaRegistrato();
  void chiediRiscrittura();
  EsameRegistrato registrato_;
  FotoDocumento foto_;
  bool fotoValida_ = false;
  bool domandaInCoda_ = false;
  QLabel* LabelIMPORTIBLOCCATI = nullptr;
};

// A modal window holding a fee-note editor: Esc, closing it or a button leave only once
// primaDiUscire (the editor's scriviInUscita) has written what was typed.
class DialogoParcella : public QDialog {
  Q_OBJECT
 public:
  using QDialog::QDialog;
  std::function<bool()> primaDiUscire;
  void done(int risultato) override;
};

// The editor of a document in its own modal window (accounting's register of
// issued fee notes): no top panel.
void EseguiParcella(qint64 documento);

}  // namespace feenotes
