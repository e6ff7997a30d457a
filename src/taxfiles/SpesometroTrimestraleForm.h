#pragma once
// "Comunicazione dati fatture (art. 4, comma 1, D.L. 193/2016)": the three-page
// wizard of the invoice-data communication. Page 1 takes the period, the files to
// write, the declarant and the taxpayer; leaving it builds the document tree. Page 2
// reviews the tree (what is sent, each node's data) and "Fine" writes the DTE and
// DTR files; page 3 takes the file to cancel and "Fine" writes the cancellation.

#include "taxfiles/DatiFatture.h"

#include <QDate>
#include <QHash>
#include <QWizard>

class QCheckBox;
class QComboBox;
class QLabel;
class QLineEdit;
class QStackedWidget;
class QTabBar;
class QTreeWidget;
class QTreeWidgetItem;

namespace shared {
class EditorData;
class EditorImporto;
}  // namespace shared

namespace taxfiles {

// The period proposed on opening, for the accounting year and today's month.
QString PeriodoPropostoDatiFatture(int anno, int mese);
// First and last day of a period's name in the year (invalid for an unknown name).
std::pair<QDate, QDate> PeriodoDatiFatture(int anno, const QString& periodo);
// The tree's text of a row of DATIFATTURE.
QString TestoNodoDatiFatture(const db::Table& riga);

class SpesometroTrimestraleForm : public QWizard {
 public:
  explicit SpesometroTrimestraleForm(db::Session& dati, QWidget* parent = nullptr);
  ~SpesometroTrimestraleForm() override;

  enum Pagine { kPaginaPeriodo, kPaginaFatture, kPaginaAnnullamento };

  bool pronto() const { return pronto_; }
  DatiFatture& tabelle() { return tab_; }
  QStringList cFileCreati;  // the files written

  bool lPrimaNota = false;
  QDate dDataInizio, dDataFine;
  int nRecordDTE = 0, nRecordDTR = 0;

  // Page 1
  QComboBox* ComboPERIODO = nullptr;
  QCheckBox* CheckBoxDTE = nullptr;
  QCheckBox* CheckBoxDTR = nullptr;
  QCheckBox* CheckBoxANN = nullptr;
  QComboBox* ComboTIPODICH = nullptr;
  QHash<QString, QLineEdit*> campi;  // the header's text fields by name
  QComboBox* ComboNATURA = nullptr;
  QComboBox* ComboCARICA = nullptr;
  // Page 2
  QTabBar* SchedeDATIFATTURE = nullptr;
  QTreeWidget* AlberoDATIFATTURE = nullptr;
  QStackedWidget* PaginaDETTAGLI = nullptr;
  QHash<QString, QLineEdit*> campiNodo;  // the tree's detail fields by name
  QHash<QString, shared::EditorImporto*> importiNodo;
  shared::EditorData* EditDATADOC = nullptr;
  shared::EditorData* EditDATAREG = nullptr;
  QComboBox* ComboNATURADETTAGLIO = nullptr;
  QComboBox* ComboESIGIBILITA = nullptr;
  QLabel* Avvisi[4] = {};
  // Page 3
  QLineEdit* EditFILEXML = nullptr;
  QComboBox* ComboDOCUMENTI = nullptr;

  bool altroSoggetto() const;
  // Reads a sent file into the documents' list of the cancellation page.
  bool leggiFileInviato(const QString& percorso);
  // Flips SELECT of the row and of each of its descendants.
  void invertiSelezione(qint64 nodo);
  void selezionaTutto(bool seleziona);
  // Writes the detail editors into the current node; false (message shown) when refused.
  bool salvaNodo();

  bool validateCurrentPage() override;
  int nextId() const override;

 private:
  void paginaPeriodo();
  void paginaFatture();
  QWidget* dettaglioControparte();
  QWidget* dettaglioDocumento();
  QWidget* dettaglioRiepilogo();
  void collegaAlbero();
  void paginaAnnullamento();
  void mostraIntestazione();
  bool salvaIntestazione();
  void scelte(QCheckBox* cambiata);
  void mostraScheda(int classe);
  void mostraNodo(qint64 nodo);
  void aggiornaTesti();
  bool avanti();
  bool fine();

  db::Session& dati_;
  DatiFatture tab_;
  bool pronto_ = false;
  bool inAggiornamento_ = false;
  qint64 nodo_ = 0;
};

// Opens the wizard over the data session when the user has the accounting rights.
void EseguiSpesometroTrimestrale();

}  // namespace taxfiles
