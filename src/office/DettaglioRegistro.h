#pragma once
// The register entry editor ("Dettaglio registro"): one REGISTRO row, its date,
// time, means, category and text, the link to a subject, numbering as a protocol,
// the documents of its protocol folder (files and mail items dropped on it), a
// reminder in the agenda and the entry sheet. Opened modally; the row is written
// when an operation saves it or when the window closes. The bound fields are
// read-only without right 5 at level 3; the digital tab needs right 6.

#include "platform/db/Table.h"

#include <QDialog>

class QCheckBox;
class QComboBox;
class QLabel;
class QListWidget;
class QPlainTextEdit;
class QPushButton;
class QSlider;
class QStackedWidget;
class QTabWidget;
class QToolButton;

namespace shared {
class SequenzaScansione;
class EditorData;
class EditorOra;
struct DocumentiRilasciati;
}  // namespace shared

namespace office {

class DettaglioRegistroForm : public QDialog {
  Q_OBJECT
 public:
  DettaglioRegistroForm(qint64 idUnico, bool daRegistroProtocolli, bool daAgenda, bool correlatoVisibile, bool daPratica,
                        QWidget* parent = nullptr);

  qint64 nIDUnico = 0;
  bool lCallingFromRegistroProtocolli = false;
  bool lCallingFromAgenda = false;
  bool lCorrelatoVisible = false;
  bool lCallingFromPratica = false;
  bool lTabellaPostata = false;
  QString cProtocollo;
  QString cDirProtocollo;

  db::Table TableREGISTRO;
  db::Table TableSOGGETTI;
  QLabel* LabelCODICE = nullptr;
  shared::EditorData* EditDATA = nullptr;
  shared::EditorOra* EditORA = nullptr;
  QLabel* LabelINSERITODA = nullptr;
  QLabel* LabelSOGGETTO = nullptr;
  QLabel* LabelPRATICA = nullptr;
  QLabel* LabelSTATO = nullptr;
  QComboBox* ComboMEDIA = nullptr;
  QComboBox* ComboCATEGORIA = nullptr;
  QLabel* LabelPROTOCOLLO = nullptr;
  QCheckBox* CheckDIGITALE = nullptr;
  QCheckBox* CheckDAESAMINARE = nullptr;
  QPlainTextEdit* MemoDESCRIZIONE = nullptr;
  QToolButton* ButtonSCADENZA = nullptr;
  QToolButton* ButtonSOGGETTO = nullptr;
  QToolButton* ButtonPRATICA = nullptr;
  QPushButton* ButtonINVIA = nullptr;
  QPushButton* ButtonCORRELATO = nullptr;  // "Appendi record correlato"
  QPushButton* ButtonPROTOCOLLA = nullptr;
  QPushButton* ButtonMODIFICAINCARICO = nullptr;
  QPushButton* ButtonSTAMPA = nullptr;
  QPushButton* ButtonCHIUDI = nullptr;
  QTabWidget* PageControlDETTAGLIO = nullptr;
  QPushButton* ButtonSCANNER = nullptr;
  QPushButton* ButtonRISORSE = nullptr;
  QSlider* TrackBarCOMPRESSIONE = nullptr;
  QStackedWidget* PanelFILE = nullptr;  // the file list, or "Nessun protocollo digitale associato"
  QListWidget* ListFILE = nullptr;
  QLabel* PanelNESSUNPROTOCOLLO = nullptr;

  // Loads the row; false (the error shown) when it is not there.
  bool CaricaDettaglio();
  void Protocolla();
  void AggiornaProtocolloDigitale();
  void CollegaSoggetto();
  void CollegaPratica();
  void ScadenzaAgenda();
  // The entry sent as internal mail from the user's sent-mail folder.
  void Invia();
  // A follow-up of this entry (of the practice when opened from one), on which the
  // editor reloads itself.
  void AppendiCorrelato();
  // Files and mail items dropped on the tab.
  void Rilascia(const shared::DocumentiRilasciati& documenti);
  // Writes what is pending; true when the row changed during the dialog.
  bool Termina();

 protected:
  bool eventFilter(QObject* o, QEvent* e) override;
  void closeEvent(QCloseEvent* e) override;

 private:
  void costruisci();
  void intestazione();
  void campi();
  void paginaDigitale();
  void pulsanti();
  bool salva();
  void aggiornaTesti();
  void aggiornaPulsanteScadenza();
  // The entry's link field and its direct follow-ups' set to `valore`.
  void scriviCollegamento(const QString& campo, qint64 valore);
  qint64 utente() const;
  bool modificabile_ = false;
  shared::SequenzaScansione* scansione_ = nullptr;

 public:
  shared::SequenzaScansione* scansione() const { return scansione_; }
};

// Opens the editor on the row; true when the row was saved during the dialog (the
// callers then refresh their lists). "Record non trovato. Errore nel database."
// and false when the row is missing.
bool EseguiDettaglioRegistro(qint64 idUnico, bool daRegistroProtocolli, bool daAgenda, bool correlatoVisibile,
                             bool daPratica);

// A diary entry under `padre` for the subject (0: none), dated now, still to be
// examined, entered by `utente`; its key, 0 with the reason in `errore`.
qint64 InserisciVoceCorrelata(db::Session& s, qint64 padre, qint64 soggetto, qint64 utente, QString* errore = nullptr);

}  // namespace office
