#pragma once
// The editor of one practice (caption "Pratica"). It never stands alone: the
// practice register creates it inside a container of its own, sets the practice
// once (nIDPratica, fixed for the form's life) and forwards the main window's
// numbered commands to Trafficator. On showing, Inizializza opens the practice's
// tables with their ranges, shows the pages its kind and the user's rights allow,
// and wires the practice routines; on destruction the form writes the parties'
// names into the practice, drops its memory tables, posts what is pending and
// keeps the user's fee-notes grid layout. Without right 8/3 its tables are
// read-only and nothing but the layout is written.

#include "platform/db/Table.h"
#include "practices/form/AzioniPratica.h"
#include "practices/form/RegolePratica.h"
#include "practices/routines/TestiIter.h"

#include <QHash>
#include <QPointer>
#include <QString>
#include <QWidget>
#include <memory>

class QComboBox;
class QGroupBox;
class QLineEdit;
class QMenu;
class QStackedWidget;
class QTabWidget;
class QToolButton;
class QTreeView;

#include "shared/griglie/ModelloTabella.h"

namespace shared {
class ElencoAzioni;
class VistaGriglia;
class ModelloAlbero;
}  // namespace shared

namespace practices {

using shared::ModelloAlbero;

class TPraticaForm : public QWidget {
  Q_OBJECT
 public:
  // Created into the register's container (borderless, filling it).
  explicit TPraticaForm(QWidget* contenitore);
  ~TPraticaForm() override;

  // Set by the creator between construction and showing; later calls are ignored.
  void impostaPratica(qint64 idPratica);
  qint64 nIDPratica() const { return nIDPratica_; }

  // Loads everything for the practice; FormShow runs it once. False when a table
  // could not be opened (the form stays usable with what was opened; the reason
  // in erroreApertura()).
  bool Inizializza();
  bool inizializzata() const { return inizializzata_; }
  const QString& erroreApertura() const { return errore_; }

  // A command of the register: action number nSottoAction when it is not 0, else
  // nAction (1-based positions in ActionListPRATICA). True when an enabled action ran.
  bool Trafficator(int nAction, int nSottoAction);

  shared::ElencoAzioni* ActionListPRATICA() const { return azioni_; }
  QAction* azione(AzionePratica a) const;
  // Shows each action while its area is there, and enables it by its handler and state.
  void aggiornaAzioni();

  const DirittiPratica& diritti() const { return diritti_; }
  const AspettoPratica& aspetto() const { return aspetto_; }
  int tipoPratica() const { return tipo_; }
  bool paginaVisibile(PaginaPratica p) const;
  PaginaPratica paginaCorrente() const;
  void mostraPagina(PaginaPratica p);
  // The popup menu of the page in view (the register's practice button shows it;
  // on the repertory page, the embedded repertory's own menu).
  QMenu* menuPagina() const;
  // The toolbar button whose drop-down menu follows the page in view (the
  // register's practice button when the form is hosted there).
  void impostaPulsanteMenu(QToolButton* pulsante);
  QToolButton* pulsanteMenu() const;
  // The telematic repertory embedded in its page, made on the page's first visit.
  QWidget* repertorio() const { return repertorio_; }
  void impostaRepertorio(QWidget* repertorio) { repertorio_ = repertorio; }

  // The datasets (component names without their prefix).
  db::Table TablePRATICHE, TablePARTI, TableIMMOBILI, TablePREGRESSO, TablePRATICHEEDILIZIE, TableOPERE,
      TableINTERVENTIDIA, TableAFFITTI, TableSUCCESSIONI, TableITER, TableITERSP, TableDOCUMENTI, TableFATTURE,
      TableSOGGETTI, TableUTENTI, TableSPESEPRESTAZIONI, TableUFFICIPRATICHE, TableUFFICI, TableTRIBUTI,
      TableOMIVALORI;
  // The register's and the analysis page's rows, read into memory tables.
  db::Table TableREGISTRO, TableITERSPGENERALI;
  db::Table* tabella(const QString& nomeComponente);

  // Views.
  QTabWidget* PageControlPRATICA() const { return pagine_; }
  QStackedWidget* PageControlDETTAGLIO() const { return dettaglio_; }
  QTreeView* TreeListITER() const { return alberoIter_; }
  QTreeView* TreeListDOCUMENTI() const { return alberoDocumenti_; }
  QTreeView* TreeListREGISTRO() const { return alberoRegistro_; }
  ModelloAlbero* modelloIter() const { return modelloIter_; }
  ModelloAlbero* modelloDocumenti() const { return modelloDocumenti_; }
  ModelloAlbero* modelloRegistro() const { return modelloRegistro_; }
  shared::VistaGriglia* griglia(const QString& nome) const;
  // The iter node in focus: its key, its depth (0 step, 1 task, 2 document; -1 none).
  qint64 nodoIterCorrente() const;
  int profonditaIterCorrente() const;
  void selezionaNodoIter(qint64 chiave);
  void selezionaVoceRegistro(qint64 chiave);
  // Ranges the bookings on the node in focus (a document's bookings are its task's).
  void seguiNodoIter();

  // The grid or tree the row commands act on: the last one that had the focus.
  QWidget* vistaAttiva() const { return vistaAttiva_; }
  void impostaVistaAttiva(QWidget* vista) { vistaAttiva_ = vista; }
  // Reads a table again and keeps its current row; the trees over it follow.
  void aggiornaTabella(db::Table& tabella, qint64 chiave = 0);
  // Shows the pages again after a change of the building practices.
  void applicaAspetto();

  // The iter node as the tree shows it.
  NodoIter nodoIter(const QModelIndex& indice) const;
  // Links the focused task's due date to the agenda, or unlinks it (the button of the task page).
  void InserisciScadenzaIter();
  // Whether the task has linked agenda events or to-do entries.
  bool scadenzaCollegata(qint64 incombenza) const;

  // Memory tables the form keeps while it lives.
  static QString nomeMemoriaRegistro();    // "TMPREGPRAT_1"
  static QString nomeMemoriaAnalisi();     // "ITERSPESEGENERALI_1"
  // Reads the register's and the analysis rows again.
  bool aggiornaRegistro();
  bool aggiornaElencoSpese();
  // While a change routine runs: the value its field held before the post.
  const QVariant& valorePrecedente() const { return valorePrecedente_; }

 protected:
  void showEvent(QShowEvent* e) override;
  bool eventFilter(QObject* oggetto, QEvent* evento) override;

 private:
  void FormCreate();
  void FormShow();
  void costruisciPagine();
  void costruisciMenu();
  bool apriTabelle(QString* errore);
  void installaEventiDataSet();
  void osservaCampi(db::Table& tabella, const QStringList& campi, const QString& routine);
  void installaEventiControlli();
  void leggiLayoutParcelle();
  void legaSorgenti();
  void FormDestroy();
  void scriviTempParti();
  void svuotaMenuComponi();
  void eseguiRoutine(const char* nome, const QString& campo = {});

  qint64 nIDPratica_ = 0;
  QVariant valorePrecedente_;
  bool praticaImpostata_ = false;
  bool inizializzata_ = false;
  bool totaleDovutoManuale_ = false;
  int tipo_ = 0;
  QString errore_;
  DirittiPratica diritti_;
  AspettoPratica aspetto_;
  shared::ElencoAzioni* azioni_ = nullptr;
  QTabWidget* pagine_ = nullptr;
  QStackedWidget* dettaglio_ = nullptr;
  QTreeView* alberoIter_ = nullptr;
  QTreeView* alberoDocumenti_ = nullptr;
  QTreeView* alberoRegistro_ = nullptr;
  ModelloAlbero* modelloIter_ = nullptr;
  ModelloAlbero* modelloDocumenti_ = nullptr;
  ModelloAlbero* modelloRegistro_ = nullptr;
  QHash<QString, shared::VistaGriglia*> griglie_;
  QHash<QString, shared::ModelloTabella*> modelli_;  // made at the end of Inizializza
  QHash<int, QMenu*> menuPagine_;                    // by PaginaPratica
  QComboBox* comboSottostato_ = nullptr;
  QComboBox* comboQualita_ = nullptr;
  QComboBox* comboSemestre_ = nullptr;
  QWidget* pannelloTestamento_ = nullptr;
  QWidget* pannelloSpese_ = nullptr;
  QGroupBox* preventivi_[2] = {};
  QTabWidget* pagineAnalisi_ = nullptr;
  QTabWidget* pagineImmobili_ = nullptr;
  QPointer<QWidget> repertorio_;
  QPointer<QWidget> pulsanteMenu_;
  QPointer<QWidget> vistaAttiva_;
  QList<QWidget*> vistaInAggiornamento_;
  // Bound at the end of Inizializza: editors to fields, grids to their tables.
  struct Legame {
    QWidget* editore;
    db::Table* tabella;
    QString campo;
  };
  QList<Legame> legami_;
  struct DefinizioneGriglia {
    shared::VistaGriglia* vista;
    db::Table* tabella;
    QList<shared::ColonnaGriglia> colonne;
  };
  QList<DefinizioneGriglia> definizioniGriglie_;
  friend class CostruttorePagine;
};

}  // namespace practices
