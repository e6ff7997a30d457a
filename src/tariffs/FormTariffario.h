#pragma once
// The frame every tariff calculator sits on: the tree of the tariff's items, one
// page of inputs per item kind (bound to the scratch record TARIFFARIOTEMP), the
// item's warnings, and the bottom bar with "Calcola", "Annulla", "Importa", the
// amount and the option that puts the calculation text into the fee line. A
// calculator adds its pages, says which page an item shows and computes; the frame
// runs the order of showing, the item change (clear, or restore the stored line's
// inputs every time its item comes back) and the writing of the result.

#include "platform/db/Table.h"
#include "tariffs/Scambio.h"

#include <QDialog>
#include <functional>
#include <optional>

class QCheckBox;
class QComboBox;
class QFormLayout;
class QHBoxLayout;
class QLabel;
class QLineEdit;
class QListWidget;
class QPlainTextEdit;
class QPushButton;
class QStackedWidget;
class QStandardItemModel;
class QTreeView;

namespace db {
class Session;
}

namespace tariffs {

// The mark of an item or entry row whose figures the studio set.
inline constexpr const char* kCampoStudio = "PERSONALIZZATO";

// What a calculator says for an item that needs a figure `tabella` lacks; for the
// entries whose rates the studio may type into the calculator, it says so.
QString MessaggioTariffaMancante(const QString& tabella, const QString& titolo);

class FormTariffario : public QDialog {
  Q_OBJECT
 public:
  // `codice` the tariff code, `tabellaVoci` the item table, `nomePagine` the page
  // control's name.
  FormTariffario(int codice, const QString& titolo, const QString& tabellaVoci, const QString& nomePagine,
                 QWidget* parent = nullptr);
  ~FormTariffario() override;

  // The entry routine's arguments: the item to show first (0 new, -1 stand-alone),
  // new or reopened, stand-alone (no "Importa": "Calcola" takes its place).
  virtual void imposta(qint64 idTariffa, bool nuovo, bool standAlone);

  qint64 nIDTariffa = 0;
  bool lNuovo = true;
  bool lResult = false;
  int nNum = 0;

  int voceCorrente() const;  // IDUNICO of the focused item, 0 when none
  bool selezionaVoce(int id);

 public:
  void CambioVoce();
  void Calcola();
  void Importa();

 protected:
  void showEvent(QShowEvent* e) override;

  // What each calculator provides.
  virtual bool apriTabelleTariffa(QString* errore) = 0;
  virtual int paginaVoce(int id, int padre, bool figli) const;
  virtual bool voceCalcolata(int id) const = 0;
  // After the inputs were cleared or restored: the item's defaults and panels.
  virtual void preparaVoce(int id, bool ripristinato) = 0;
  virtual void nascondiPannelli() {}
  virtual bool mostraNote(int pagina) const { return pagina != 0; }
  // The fee, with the result written; nullopt when the item has no calculation or
  // the calculation could not run (its message already shown).
  virtual std::optional<double> CalcolaTariffa(int id) = 0;
  virtual bool ripristinaCalcolo();
  virtual QList<db::Table*> tabelleForm();
  // The item table into TableVOCI: the system folder's, read-only without the right.
  virtual bool apriTabellaVoci(const QString& nome, QString* errore);
  // The inputs of an item that is not the stored one.
  virtual void pulisciInput();
  // Before the focused item changes (the table still on the item being left).
  virtual void lasciaVoce() {}
  // Whether an editor writes its value into its row before a calculation: a shown one.
  // A hidden editor holds what was read, and may stand for a field another editor (a
  // grid's cell) has since written.
  virtual bool scriveAlCalcolo(const QWidget* editor, const db::Table* tabella) const;
  // The editors under `radice` that write (scriveAlCalcolo) into their rows.
  bool scriviEditori(QWidget* radice, QString* errore = nullptr);
  // A window kept for later calls runs its showing again at the next one.
  void riprendiAlProssimoIngresso() { mostrato_ = false; }
  // The tree again from TableVOCI; in the table's order when `alberoInOrdineTabella_`.
  void costruisciAlbero();
  void impostaTitoloNodo(int id, const QString& titolo);
  bool alberoInOrdineTabella_ = false;
  QList<QLabel*> avvisiPagina_;

  // Helpers for the pages.
  QWidget* aggiungiPagina(const QString& nome, QFormLayout** layout, bool descrizione = true);
  QWidget* lega(QWidget* editor, const QString& campo, db::Table* tabella = nullptr);
  static QLineEdit* editorTesto(QWidget* pagina, const QString& nome);
  static QComboBox* sceltaFissa(QWidget* pagina, const QString& nome, const QStringList& valori);  // nothing chosen
  // A red warning under the page's fields, hidden until the page's check shows it.
  QLabel* avviso(QFormLayout* l, const QString& nome, const QString& testo);
  void nascondiAvvisi();
  // An entry list: a click writes the entry's text into DESCRIZIONE1 and then runs
  // `clic`; a double click posts the scratch record.
  QListWidget* listaVoci(QWidget* pagina, const QString& nome, std::function<void(QListWidget*)> clic);
  void impostaCampo(const QString& campo, const QVariant& valore);  // scratch record, posted
  double num(const QString& campo) const;
  QString testo(const QString& campo) const;
  bool flag(const QString& campo) const;
  // RISULTATI from the scratch record: the descriptions, NUM/IMPORTO/PERC 1..3,
  // LOGIC1..ultimoLogic (the rest false), then `extra`.
  bool scriviRisultati(const QStringList& descrizioni, double totale, const QString& calcoli, int ultimoLogic,
                       const Record& extra = {});
  bool descrizioneCalcoli() const;
  // False, with the message shown, when the calculation found `mancante` lacking a
  // figure of the focused item ("" when nothing was missing).
  bool tariffaDisponibile(const QString& mancante) const;
  db::Session& sistema() const;
  bool tariffeModificabili() const;  // right 9 at level 3: the studio's own rates and options
  // Marks every row the user changes in `t` as the studio's own (kCampoStudio).
  void segnaRigheDelloStudio(db::Table* t);

  const int codice_;
  db::Table TableTARIFFARIOTEMP;
  db::Table TableVOCI;
  db::Table TablePARAMETRI;

  QTreeView* cxDBTreeListTARIFFARIO = nullptr;
  QStackedWidget* PageControl = nullptr;
  QWidget* PanelNOTE = nullptr;
  QPlainTextEdit* cxDBMemoNOTE = nullptr;
  QWidget* PanelBUTTONS = nullptr;
  QPushButton* SpeedButtonCALCOLA = nullptr;
  QPushButton* ButtonANNULLA = nullptr;
  QPushButton* ButtonIMPORTA = nullptr;
  QLabel* cxLabelTOTALE = nullptr;
  QCheckBox* cxCheckBoxDESCRIZIONECALCOLI = nullptr;
  QWidget* areaCondizionale = nullptr;  // between the pages and the notes: a calculator's own panels

 private:
  QString tabellaVoci_;
  QStandardItemModel* modello_ = nullptr;

 protected:
  QHBoxLayout* pulsanti_ = nullptr;

 private:
  bool mostrato_ = false;
  bool inCambio_ = false;  // the item-change handler is off while the form prepares, restores or computes
};

// The entry routine every calculator shares: create, show modally, read lResult.
template <typename Form>
bool EseguiCalcolatore(qint64 nIDTariffa, bool lNuovo, bool standAlone) {
  Form f;
  f.imposta(nIDTariffa, lNuovo, standAlone);
  f.exec();
  return f.lResult;
}

}  // namespace tariffs
