// The documents page of the practice form: the folder kept in step with the
// register, files dropped on the tree (copied with Ctrl, else linked), opening a
// document, its name and grey look, deletions, and the main window's
// "Composizione documenti" submenu with the composition of text models.

#include "platform/db/Query.h"
#include "practices/ServiziPratiche.h"
#include "practices/form/CablaggioPratica.h"
#include "practices/form/DocumentiPratica.h"
#include "practices/form/SceltePratica.h"
#include "shared/griglie/ModelloAlbero.h"
#include "practices/form/PraticaForm.h"
#include "practices/routines/ArchivioPratica.h"
#include "practices/routines/CartellePratica.h"
#include "practices/routines/RighePratica.h"
#include "shared/dati/AccessoDati.h"
#include "shared/dati/Date.h"
#include "shared/dati/FileSistema.h"
#include "shared/dati/Globali.h"
#include "shared/dati/Messaggi.h"
#include "shared/servizi/ServiziAree.h"

#include <QAction>
#include <QApplication>
#include <QComboBox>
#include <QDir>
#include <QDirIterator>
#include <QDragEnterEvent>
#include <QDropEvent>
#include <QFileDialog>
#include <QFileInfo>
#include <QLayout>
#include <QMenu>
#include <QMimeData>
#include <QPalette>
#include <QStyle>
#include <QTabWidget>
#include <QToolButton>
#include <QTreeView>

namespace practices {

namespace {

using A = AzionePratica;

// Dereferences the session pointer of TablePRATICHE with no test, so the practice table must be
// attached to a session before a caller reaches the database through here.
db::Session& sessione(TPraticaForm& f) { return *f.TablePRATICHE.session(); }
// Gives the folder exactly as the row stores it, backslashes included, and an empty string while
// the table is closed. Callers pass it through barre() before testing it on disk.
QString cartellaPratica(const TPraticaForm& f) {
  return f.TablePRATICHE.isActive() ? f.TablePRATICHE.value(QStringLiteral("PATHDOCUMENTI")).toString() : QString();
}
QString barre(QString p) { return p.replace(QLatin1Char('\\'), QLatin1Char('/')); }

// The column name is pasted into the SQL text, so pass a literal from the code. A null setting
// reads as 0 through toInt(), and 0 is a meaningful choice for both TIPOSAVEDOC and TIPOWP.
QVariant impostazione(db::Session& s, const char* campo) {
  return db::scalar(s, QStringLiteral("SELECT ") + QLatin1String(campo) + QStringLiteral(" FROM IMPOSTAZIONI"));
}

// The table is read again before the model is rebuilt, because the model ties its nodes to row
// positions of that table; in the other order the tree would be built on the old rows. The model
// may still be missing, hence the test.
void aggiornaDocumenti(TPraticaForm& f) {
  f.aggiornaTabella(f.TableDOCUMENTI);
  if (f.modelloDocumenti()) f.modelloDocumenti()->ricostruisci();
}

// Without the right to modify, even the refresh is skipped. A negative result means failure, but
// the tree is reloaded all the same, so it shows whatever the register now holds. Page changes and
// drops pass false for `completa`; the registered AggiornaDocumentiPratica routine passes true.
void sincronizza(TPraticaForm& f, bool completa) {
  if (!f.diritti().modifica) return;
  QString errore;
  if (SincronizzaDocumentiPratica(sessione(f), f.nIDPratica(), cartellaPratica(f), completa, &errore) < 0)
    shared::MessaggioErrore(QStringLiteral("Impossibile registrare i documenti della cartella della pratica"), errore);
  aggiornaDocumenti(f);
}

// The file a documents row stands for (folder + name).
QString percorsoRiga(const db::Table& t, int pos) {
  // The name is joined with no separator of its own, so this relies on NormalizzaCartella closing
  // the folder with one.
  return NormalizzaCartella(t.valueAt(pos, t.fieldIndex(QStringLiteral("PATHCOMPOSTO"))).toString()) +
         t.valueAt(pos, t.fieldIndex(QStringLiteral("NOMECOMPOSTO"))).toString();
}

// Dropped files and folders: copied into the documents folder, or linked where they lie.
class RilascioDocumenti : public QObject {
 public:
  // The form is the QObject parent: Qt deletes the filter together with it, so f_ does not outlive
  // the form it refers to.
  explicit RilascioDocumenti(TPraticaForm& f) : QObject(&f), f_(f) {}
  bool eventFilter(QObject* o, QEvent* e) override {
    if (e->type() == QEvent::DragEnter || e->type() == QEvent::DragMove) {
      // QDragEnterEvent derives from QDragMoveEvent, so one cast serves both event types.
      auto* d = static_cast<QDragMoveEvent*>(e);
      // Returning false leaves the event to the tree's own handling; returning true further down
      // ends it here.
      if (!d->mimeData()->hasUrls() || !f_.diritti().modifica) return false;
      // Ctrl is looked at again on each move, so the cursor changes when the key is pressed
      // halfway through a drag. accept() keeps the action set here, whereas acceptProposedAction()
      // would put the proposed one back.
      d->setDropAction(d->modifiers() & Qt::ControlModifier ? Qt::CopyAction : Qt::LinkAction);
      d->accept();
      return true;
    }
    if (e->type() == QEvent::Drop) {
      auto* d = static_cast<QDropEvent*>(e);
      QStringList percorsi;
      // Web addresses and other non-local URLs are dropped from the list. It may end up empty,
      // which RilasciaFileDocumenti treats as nothing to do.
      for (const QUrl& u : d->mimeData()->urls())
        if (u.isLocalFile()) percorsi << u.toLocalFile();
      const bool copia = d->modifiers() & Qt::ControlModifier || d->dropAction() == Qt::CopyAction;
      d->acceptProposedAction();
      RilasciaFileDocumenti(f_, percorsi, copia);
      return true;
    }
    return QObject::eventFilter(o, e);
  }

 private:
  TPraticaForm& f_;
};

// Falls back to 0 when there is no main form or its user table is closed; the number goes as it is
// into the protocolled entry.
qint64 utenteCorrente() {
  shared::DatiMainForm* m = shared::MainForm();
  return m && m->TableUTENTECORRENTE.isActive() ? m->TableUTENTECORRENTE.value(QStringLiteral("CODICE")).toLongLong() : 0;
}

// Files and mail dropped on the contacts register: a new protocolled entry.
class RilascioRegistroPratica : public QObject {
 public:
  explicit RilascioRegistroPratica(TPraticaForm& f) : QObject(&f), f_(f) {}
  // While dragging, only the kind of content is judged. The rights are checked at the drop, inside
  // RilasciaSuRegistroPratica, so a user without them still sees the drag accepted.
  bool eventFilter(QObject* o, QEvent* e) override {
    if (e->type() == QEvent::DragEnter || e->type() == QEvent::DragMove) {
      auto* d = static_cast<QDragMoveEvent*>(e);
      if (!shared::RilascioAccettabile(*d->mimeData())) return false;
      d->acceptProposedAction();
      return true;
    }
    if (e->type() == QEvent::Drop) {
      auto* d = static_cast<QDropEvent*>(e);
      // The content is taken out of the mime data first; what follows opens a prompt and perhaps
      // an editor, and works on `r` alone.
      const RilascioRegistro r{shared::LeggiRilascio(*d->mimeData())};
      d->acceptProposedAction();
      RilasciaSuRegistroPratica(f_, r);
      return true;
    }
    return QObject::eventFilter(o, e);
  }

 private:
  TPraticaForm& f_;
};

void apriDocumento(TPraticaForm& f, const QString&) {
  // The row comes from the tree's current index through the model, not from the table's current
  // record, so the two need not be aligned.
  ModelloAlbero* m = f.modelloDocumenti();
  const QModelIndex i = f.TreeListDOCUMENTI()->currentIndex();
  if (!m || !i.isValid()) return;
  const db::Table& t = f.TableDOCUMENTI;
  const int pos = m->posizioneTabella(i);
  // TIPO of 0 or less marks a folder row throughout this code, and a folder has no file to open.
  if (t.valueAt(pos, t.fieldIndex(QStringLiteral("TIPO"))).toInt() <= 0) return;
  const QString file = percorsoRiga(t, pos);
  // Qt stacks override cursors: this call is paired with the restore at the end, so a return added
  // in between would leave the wait cursor on.
  QApplication::setOverrideCursor(Qt::WaitCursor);
  const QString estensione = QFileInfo(file).suffix();
  // Both exporters are optional services. A DOA file goes to esportazioneDocfa when that is
  // installed and otherwise falls through to ApriFile, like a PDF.
  const auto& p = shared::ServiziAree::pratiche();
  if (estensione == QLatin1String("DOA") && p.esportazioneDocfa)
    p.esportazioneDocfa(&f, file);
  else if (estensione == QLatin1String("DTE") && p.esportazioneDocte)
    p.esportazioneDocte(&f, file);
  else
    shared::ApriFile(file);
  QApplication::restoreOverrideCursor();
}

void modificaCollegamento(TPraticaForm& f, const QString&) {
  if (!f.diritti().modifica || f.TableDOCUMENTI.isEmpty()) return;
  // Unlike apriDocumento, this works on the table's current record, since edit() and setValue()
  // act on that one.
  db::Table& t = f.TableDOCUMENTI;
  if (t.value(QStringLiteral("TIPO")).toInt() <= 0) {
    shared::MostraMessaggio(QStringLiteral("Impossibile modificare il percorso di una cartella"));
    return;
  }
  const QString attuale = percorsoRiga(t, t.recNo());
  // The extension limits the choice to files of the same kind: "pianta.pdf" gives the filter
  // "Tutti i file PDF (*.PDF)", arg() filling both %1 marks.
  const QString estensione = QFileInfo(attuale).suffix().toUpper();
  QString cartella = QFileInfo(attuale).path();
  if (!QDir(cartella).exists()) cartella = QDir::homePath();
  const QString scelto = QFileDialog::getOpenFileName(&f, {}, cartella,
                                                      QStringLiteral("Tutti i file %1 (*.%1)").arg(estensione));
  // The tests run left to right, so the question appears only when a different file was really
  // chosen.
  if (scelto.isEmpty() || scelto == attuale || !shared::ChiediConferma(QStringLiteral("Modificare il collegamento al documento?")))
    return;
  const QFileInfo fi(scelto);
  if (!t.edit()) return;
  t.setValue(QStringLiteral("PATHCOMPOSTO"), NormalizzaCartella(fi.path()));
  t.setValue(QStringLiteral("NOMECOMPOSTO"), fi.fileName());
  // The day comes from the program's own Oggi(), the time from the system clock.
  t.setValue(QStringLiteral("DATA"), QDateTime(shared::Oggi(), QTime::currentTime()));
  t.post();
}

// The model of the focused document row of the iter: a file chosen in the model's
// own folder (the archive's "MODELLI" when it has none), stored relative to the
// archive folder when it lies inside it.
void scegliModello(TPraticaForm& f, const QString&) {
  db::Table& t = f.TableITER;
  // Depth 2 is a document row of the iter tree; depth 1 is a task and depth 0 the level above it.
  if (!f.diritti().modifica || !t.isActive() || t.isReadOnly() || f.profonditaIterCorrente() != 2) return;
  const QString archivio = NormalizzaCartella(barre(shared::CartellaArchivio()));
  const QString attuale = barre(t.value(QStringLiteral("MODELLODSP")).toString());
  QString cartella;
  if (!attuale.isEmpty()) {
    // A relative model is resolved against the archive: with archive "D:/ARC/" the value
    // "MODELLI\A.ROVIV" becomes "D:/ARC/MODELLI/A.ROVIV" and the dialog opens in "D:/ARC/MODELLI".
    // With no archive folder the value is used as it stands.
    const QFileInfo fi(QDir::isAbsolutePath(attuale) || archivio.isEmpty() ? attuale : archivio + attuale);
    if (fi.dir().exists()) cartella = fi.path();
  }
  if (cartella.isEmpty()) cartella = archivio + QStringLiteral("MODELLI");
  QFileDialog d(&f, QStringLiteral("Modello del documento"), cartella);
  d.setObjectName(QStringLiteral("OpenDialogMODELLODSP"));
  d.setAcceptMode(QFileDialog::AcceptOpen);
  d.setFileMode(QFileDialog::ExistingFile);
  d.setDefaultSuffix(QStringLiteral("ROVIV"));
  d.setNameFilters({QStringLiteral("Documento Polvane (*.ROVIV)"), QStringLiteral("Documento Acrobat Reader (*.PDF)"),
                    QStringLiteral("Documento Microsoft Word (*.DOC)"), QStringLiteral("Documento HTML (*.HTM *.HTML)"),
                    QStringLiteral("Documento RTF (*.RTF)"), QStringLiteral("Documento solo testo (*.TXT)"),
                    QStringLiteral("Tutti i file (*)")});
  if (d.exec() != QDialog::Accepted || d.selectedFiles().isEmpty()) return;
  // cleanPath removes "." and ".." steps, so the prefix test below compares plain paths:
  // "D:/ARC/MODELLI/A.ROVIV" is then stored as "MODELLI/A.ROVIV".
  QString scelto = QDir::cleanPath(d.selectedFiles().first());
  // Inside the archive folder by whole components: the path below it.
  if (!archivio.isEmpty() && scelto.startsWith(archivio)) scelto = scelto.mid(archivio.size());
  // The key is kept in a variable because the write rebuilds the tree and its focus with it.
  // moveToKey puts the table on the focused node before the edit.
  const qint64 nodo = f.nodoIterCorrente();
  if (!t.moveToKey(nodo) || !t.edit()) return;
  t.setValue(QStringLiteral("MODELLODSP"), scelto);
  // The outcome is held back so that the node is focused again in both cases, before an error is
  // shown.
  const bool salvato = t.post();
  f.selezionaNodoIter(nodo);  // the tree is rebuilt by the write
  if (!salvato) return shared::MessaggioErrore(QStringLiteral("Impossibile salvare il modello del documento"), t.lastError());
  // The composition menu is built from the MODELLODSP values, so it is reloaded after the change.
  // A name with no routine behind it gives an empty function, hence the test.
  if (const RoutinePratica r = CablaggioPratica::routine(QStringLiteral("CaricaMenuComponiDocumenti"))) r(f, {});
}

// ---- The page in view ----

// The newest semester offered when the practice has none (stored), and its OMI values.
void preparaPerizia(TPraticaForm& f) {
  if (const RoutinePratica r = CablaggioPratica::routine(QStringLiteral("PreparaPaginaPerizia"))) r(f, {});
}

// The telematic repertory, made inside its page on the first visit only.
void preparaRepertorio(TPraticaForm& f) {
  // The widget is recorded by impostaRepertorio at the very end, so when the service is absent or
  // creation fails the next visit tries again.
  if (f.repertorio()) return;
  const auto& crea = shared::ServiziAree::pratiche().repertorioTelematico;
  QWidget* pagina = f.PageControlPRATICA()->currentWidget();
  if (!crea || !pagina) return;
  QWidget* r = crea(pagina, f.TablePRATICHE.value(QStringLiteral("ARCHIVIOPRATICA")).toString());
  if (!r) return;
  // Plain widget flags make it sit inside the page even if it was created as a window. Changing
  // the flags hides a widget in Qt, so the show() below is needed.
  r->setWindowFlags(Qt::Widget);
  if (pagina->layout()) pagina->layout()->addWidget(r);
  r->show();
  r->setFocus();
  f.impostaRepertorio(r);
}

// Each page, on coming into view, points the toolbar's drop-down menu at its own
// popup and brings what it shows up to date.
void cambiaPagina(TPraticaForm& f, const QString&) {
  // Page changes that come while the form is still being set up are ignored.
  if (!f.inizializzata()) return;
  using P = PaginaPratica;
  switch (f.paginaCorrente()) {
    case P::PraticheEdilizie:
      if (const RoutinePratica r = CablaggioPratica::routine(QStringLiteral("MostraInterventiPraticaEdilizia"))) r(f, {});
      if (QWidget* g = f.findChild<QWidget*>(QStringLiteral("GridPRATICHEEDILIZIE"))) g->setFocus();
      break;
    case P::Perizia: preparaPerizia(f); break;
    case P::Iter:
      if (const RoutinePratica r = CablaggioPratica::routine(QStringLiteral("CambiaNodoIter"))) r(f, {});
      break;
    // Entering the page registers what has changed in the folder, then reloads the tree; without
    // the right to modify the tree stays as it was.
    case P::Documenti: sincronizza(f, false); break;
    case P::Repertorio: preparaRepertorio(f); break;
    default: break;  // the analysis page reads the advances when it shows
  }
  // Runs after the switch for all pages, the default case included, so the button does not keep
  // the popup of the page just left.
  if (QToolButton* b = f.pulsanteMenu()) b->setMenu(f.menuPagina());
}

}  // namespace

void ComponiDocumentoDaModello(TPraticaForm& f, const QString& modello) {
  // Settles the folder first, since this call may create it and store it in the practice. The
  // steps after it choose the output name, ask about an existing file, compose, register and
  // refresh, and a refusal at one of them ends the command.
  const QString cartella = VerificaCartellaDocumenti(f);
  if (cartella.isEmpty()) {
    shared::MostraMessaggio(QStringLiteral("Impossibile accedere alla cartella "));
    return;
  }
  db::Session& s = sessione(f);
  const QString dir = NormalizzaCartella(cartella);
  // The slashes are turned first so that QFileInfo separates folder and name on all platforms:
  // "MODELLI\LETTERA.ROVIV" gives "LETTERA.ROVIV".
  const QFileInfo m(barre(modello));
  QString nome = m.fileName();
  // Unless TIPOSAVEDOC is 1, the archive number goes in front. Its slashes become dashes, as they
  // would otherwise read as folders: "12/2024" gives "[12-2024] LETTERA.ROVIV".
  if (impostazione(s, "TIPOSAVEDOC").toInt() != 1)
    nome = QLatin1Char('[') + f.TablePRATICHE.value(QStringLiteral("ARCHIVIOPRATICA")).toString().replace(QLatin1Char('/'), QLatin1Char('-')) +
           QStringLiteral("] ") + nome;
  static const char* const kEstensioni[] = {".DOC", ".ROVIV", ".RTF", ".HTML"};
  const int formato = impostazione(s, "TIPOWP").toInt();
  // Cuts the model's suffix and its dot, leaving the name alone when there is no suffix.
  // "[12-2024] LETTERA.ROVIV" has 23 characters; less 5 and 1 it leaves the first 17, "[12-2024]
  // LETTERA". With TIPOWP at 0 the output ends in ".DOC"; a value outside 0 to 3 adds no
  // extension.
  const QString base = nome.left(nome.size() - m.suffix().size() - (m.suffix().isEmpty() ? 0 : 1));
  const QString uscita = dir + base + (formato >= 0 && formato <= 3 ? QLatin1String(kEstensioni[formato]) : QLatin1String(""));
  if (QFileInfo::exists(uscita)) {
    // Answer 1 opens the existing file and stops, 2 goes on to compose over it, and other values
    // leave everything as it is.
    const int scelta = EseguiRicomponi(false);
    if (scelta == 1) shared::ApriFile(uscita);
    if (scelta != 2) return;
  }
  // The first 8 characters are "MODELLI" plus its separator, in either slash and any case. Such a
  // path is relative to the archive folder; others, such as those from the file dialog, are used
  // as given.
  const QString percorso = modello.left(8).compare(QLatin1String("MODELLI\\"), Qt::CaseInsensitive) == 0 ||
                                   modello.left(8).compare(QLatin1String("MODELLI/"), Qt::CaseInsensitive) == 0
                               ? shared::CartellaArchivio() + QLatin1Char('/') + barre(modello)
                               : barre(modello);
  const auto& componi = shared::ServiziAree::pratiche().componiTesti;
  // Without a composer, or when it reports failure, nothing is registered.
  if (!componi || !componi(&f, percorso, uscita, true)) return;
  // Only setting 0 registers the new file explicitly. With other values it enters the register
  // through a folder synchronization, such as the one just below when the documents page is in
  // view.
  if (impostazione(s, "TIPOSAVEDOC").toInt() == 0) {
    QString errore;
    if (!AggiungiDocumentoPratica(s, f.nIDPratica(), uscita, {}, cartella, &errore))
      shared::MessaggioErrore(QStringLiteral("Impossibile registrare il documento"), errore);
  }
  if (f.paginaCorrente() == PaginaPratica::Documenti) sincronizza(f, false);
  // Needed for the other pages and for users without the right to modify, where sincronizza has
  // not refreshed the tree.
  aggiornaDocumenti(f);
}

AzionePratica AzioneModelloFincato(const QString& modello) {
  static const QHash<QString, A> t = {
      {QStringLiteral("MODELLO F23.PDF"), A::STAMPAMODF23},
      {QStringLiteral("MODELLO 69.PDF"), A::STAMPAMOD69},
      {QStringLiteral("COMUNICAZIONE DI CESSIONE DEL FABBRICATO.PDF"), A::STAMPAMODCESSFABB},
      {QStringLiteral("DENUNCIA DI CONTRATTO VERBALE DI LOCAZIONE.PDF"), A::STAMPAMODDVL},
      {QStringLiteral("MODELLO CDC.PDF"), A::STAMPAMODCDC},
      {QStringLiteral("MODELLO_SCIA.PDF"), A::STAMPA_SCIA},
      {QStringLiteral("MODELLO_PDC.PDF"), A::STAMPA_PDC},
      {QStringLiteral("ASSEVERAZIONE_PDC.PDF"), A::STAMPA_ASSEVERAZIONE_PDC},
      {QStringLiteral("MODELLO_CIL.PDF"), A::STAMPA_CIL},
      {QStringLiteral("MODELLO_CILA.PDF"), A::STAMPA_CILA},
      {QStringLiteral("ASSEVERAZIONE_SCIA.PDF"), A::STAMPA_ASSEVERAZIONE_SCIA},
      {QStringLiteral("MODELLO_SCIANOPDC.PDF"), A::STAMPA_SCIANOPDC},
      {QStringLiteral("ASSEVERAZIONE_SCIANOPDC.PDF"), A::STAMPA_ASSEVERAZIONE_SCIANOPDC},
      // The shipped SCIA-alternative type names its rows so; archives already hold them.
      {QStringLiteral("MODELLO_SCIA_PDC.PDF"), A::STAMPA_SCIANOPDC},
      {QStringLiteral("ASSEVERAZIONE_SCIA_PDC.PDF"), A::STAMPA_ASSEVERAZIONE_SCIANOPDC},
      {QStringLiteral("MODELLO_AGI.PDF"), A::STAMPA_AGI},
      {QStringLiteral("ASSEVERAZIONE_AGI.PDF"), A::STAMPA_ASSEVERAZIONE_AGI},
      {QStringLiteral("MODELLO_FL.PDF"), A::STAMPA_FL},
  };
  // The keys are bare upper-case file names, so the argument is trimmed and raised first: "
  // modello_cila.pdf " finds STAMPA_CILA. A name that comes with a folder in front does not match
  // and gives 0.
  return t.value(modello.trimmed().toUpper(), AzionePratica(0));
}

namespace {

void voceTestoBase(TPraticaForm& f, const QString& modello) {
  // Only ROVIV texts go through the composer; a model of another kind is opened directly.
  if (!modello.toUpper().endsWith(QLatin1String(".ROVIV"))) {
    shared::ApriFile(barre(modello));
    return;
  }
  ComponiDocumentoDaModello(f, modello);
}

void voceModelloFincato(TPraticaForm& f, const QString& modello) {
  // A value of 0 means that no print action is tied to the name, so the model is opened as a plain
  // file instead.
  if (const AzionePratica a = AzioneModelloFincato(modello); int(a) != 0) {
    f.Trafficator(int(a), 0);
    return;
  }
  shared::ApriFile(barre(modello));
}

void caricaMenuComponi(TPraticaForm& f, const QString&) {
  QMenu* menu = shared::ServiziAree::pratiche().menuComponiDocumenti;
  if (!menu) return;
  // Cleared before the practice is tested, so that a form with no open practice leaves an empty
  // menu rather than the entries of an earlier load.
  menu->clear();
  if (!f.TablePRATICHE.isActive()) return;
  QList<std::pair<QString, QString>> righe;
  db::Query q(&sessione(f));
  // IDUNICO settles equal ORDINE values, which keeps the order of the entries stable from one load
  // to the next.
  q.setSql(QStringLiteral("SELECT MODELLODSP, DESCRIZIONE FROM ITER WHERE IDPRATICA = ? AND TIPODSP = '1' AND "
                          "MODELLODSP IS NOT NULL AND MODELLODSP <> '' ORDER BY ORDINE, IDUNICO"));
  q.addBind(f.nIDPratica());
  // If the query cannot be opened the loop does not run, and the menu still gets the selection
  // entry at its end.
  for (q.open(); q.isActive() && !q.eof(); q.next()) righe.append({q.value(0).toString(), q.value(1).toString()});
  // The pointer turns null when the form is destroyed, and each triggered handler tests it before
  // use.
  QPointer<TPraticaForm> forma(&f);
  bool primoFincato = true;
  for (const VoceComponi& v : VociComponiDocumenti(righe)) {
    // The separator is added once, before the first ruled form. It divides the menu in two groups
    // as long as VociComponiDocumenti lists the base texts first.
    if (v.fincato && primoFincato) {
      menu->addSeparator();
      primoFincato = false;
    }
    QAction* a = menu->addAction(v.titolo);
    a->setParent(&f);  // the form owns its buttons
    a->setData(v.modello);
    a->setToolTip((v.fincato ? QStringLiteral("Composizione del modello fincato \"") : QStringLiteral("Composizione del testo base \"")) +
                  v.titolo + QLatin1Char('"'));
    // `v` is captured by copy because the list it belongs to lasts only as long as the loop, while
    // the action is triggered later.
    QObject::connect(a, &QAction::triggered, &f, [forma, v] {
      if (!forma) return;
      v.fincato ? voceModelloFincato(*forma, v.modello) : voceTestoBase(*forma, v.modello);
    });
  }
  menu->addSeparator();
  QAction* scelta = menu->addAction(QStringLiteral("Selezione da modello ..."));
  // Being a child of the form, the action is deleted with it, and Qt then takes it out of the main
  // window's menu.
  scelta->setParent(&f);
  scelta->setToolTip(QStringLiteral("Scelta di un modello (testo base) per la composizione"));
  QObject::connect(scelta, &QAction::triggered, &f, [forma] {
    if (!forma) return;
    const QString file = QFileDialog::getOpenFileName(forma, {}, shared::CartellaArchivio() + QStringLiteral("/MODELLI"),
                                                      QStringLiteral("Testi base (*.ROVIV *.roviv)"));
    // A cancelled dialog returns an empty name, which fails this test too.
    if (file.toUpper().endsWith(QLatin1String(".ROVIV"))) ComponiDocumentoDaModello(*forma, file);
  });
}

}  // namespace

QString VerificaCartellaDocumenti(TPraticaForm& f) {
  // Returns the folder in its stored spelling, or an empty string when there is none or it cannot
  // be created. An empty PATHDOCUMENTI is replaced by the folder that CartellaPratiche proposes.
  db::Table& p = f.TablePRATICHE;
  if (!p.isActive()) return {};
  QString cartella = p.value(QStringLiteral("PATHDOCUMENTI")).toString();
  if (cartella.trimmed().isEmpty()) cartella = shared::CartellaPratiche(&p);
  if (cartella.trimmed().isEmpty()) return {};
  if (!shared::EsisteCartella(barre(cartella)) && !shared::CreaCartella(barre(cartella))) return {};
  // Written only when the value differs, that is when the proposed folder was used. On a read-only
  // table the folder is still returned, just not stored.
  if (p.value(QStringLiteral("PATHDOCUMENTI")).toString() != cartella && !p.isReadOnly()) {
    // A row already being edited needs no second edit(), and the post then saves its other pending
    // changes as well.
    const bool inModifica = p.state() != db::DataSetState::Browse;
    if (inModifica || p.edit()) {
      p.setValue(QStringLiteral("PATHDOCUMENTI"), cartella);
      p.post();
    }
  }
  return cartella;
}

QString VerificaCartellaDocumenti(QWidget* form) {
  // qobject_cast gives null for a null pointer or another kind of widget, and both end in an empty
  // string.
  auto* f = qobject_cast<TPraticaForm*>(form);
  return f ? VerificaCartellaDocumenti(*f) : QString();
}

void RilasciaFileDocumenti(TPraticaForm& f, const QStringList& percorsi, bool copia) {
  if (!f.diritti().modifica || percorsi.isEmpty()) return;
  db::Session& s = sessione(f);
  QString errore;
  if (copia) {
    QString cartella = cartellaPratica(f);
    // VerificaCartellaDocumenti is called only when the stored folder is not on disk; it creates
    // and stores one where it can.
    if (!shared::EsisteCartella(barre(cartella))) cartella = VerificaCartellaDocumenti(f);
    if (cartella.isEmpty() || !shared::EsisteCartella(barre(cartella))) return;
    const QString dir = NormalizzaCartella(cartella);
    for (const QString& p : percorsi) {
      const QFileInfo fi(barre(p));
      // Links are skipped here as NoSymLinks skips them inside a folder, so a link does not pull
      // in content from elsewhere.
      if (fi.isSymLink()) continue;
      if (fi.isDir()) {
        // A folder keeps its name and its tree inside the documents folder.
        const QString radice = NormalizzaCartella(fi.filePath());
        const QString destinazione = dir + fi.fileName() + QLatin1Char('/');
        // If the target lay below the dropped folder, the iterator could walk into the copies
        // being made.
        if (DentroCartella(destinazione, radice)) continue;  // never into itself
        QDir().mkpath(destinazione);
        for (QDirIterator i(radice, QDir::Files | QDir::Hidden | QDir::NoSymLinks, QDirIterator::Subdirectories); i.hasNext();) {
          const QString file = i.next();
          // What follows the root is kept as it is: with root "C:/FOTO/" (8 characters) the file
          // "C:/FOTO/2024/a.jpg" leaves "2024/a.jpg", which lands under "FOTO/2024/" in the
          // documents folder.
          const QString d = destinazione + file.mid(radice.size());
          // The iterator returns files and not folders, so the subfolders are made here as their
          // files turn up; an empty subfolder is not reproduced.
          QDir().mkpath(QFileInfo(d).path());
          shared::CopiaFileShell(file, d);
        }
        continue;
      }
      if (!fi.isFile()) continue;
      const QString destinazione = dir + fi.fileName();
      if (QFileInfo::exists(destinazione)) {
        // Canonical paths reveal a file dropped on the folder it already lives in, whatever its
        // spelling, and spare both the question and a copy onto itself.
        if (QFileInfo(destinazione).canonicalFilePath() == fi.canonicalFilePath()) continue;
        if (!shared::ChiediConferma(QStringLiteral("Il file ") + fi.fileName() + QStringLiteral(" esiste già. Sovrascriverlo?")))
          continue;
      }
      shared::CopiaFileShell(fi.filePath(), destinazione);
    }
    // The copies have no rows yet; the synchronization registers them and reloads the tree.
    sincronizza(f, false);
    return;
  }
  // Painting is suspended while rows are added and the tree is rebuilt. The calls must stay
  // paired: a return added before the last line would leave the tree frozen.
  f.TreeListDOCUMENTI()->setUpdatesEnabled(false);
  if (CollegaDocumentiPratica(s, f.nIDPratica(), percorsi, cartellaPratica(f), &errore) < 0)
    shared::MessaggioErrore(QStringLiteral("Impossibile collegare i documenti"), errore);
  aggiornaDocumenti(f);
  f.TreeListDOCUMENTI()->setUpdatesEnabled(true);
}

void EliminaDocumentoPratica(TPraticaForm& f) {
  ModelloAlbero* m = f.modelloDocumenti();
  if (!f.diritti().elimina || !m) return;
  const QModelIndex i = f.TreeListDOCUMENTI()->currentIndex();
  // A key of 0 means that no row is focused.
  const qint64 riga = m->chiave(i);
  if (!riga) return;
  const db::Table& t = f.TableDOCUMENTI;
  const int pos = m->posizioneTabella(i);
  const bool cartella = t.valueAt(pos, t.fieldIndex(QStringLiteral("TIPO"))).toInt() <= 0;
  const QString percorso = t.valueAt(pos, t.fieldIndex(QStringLiteral("PATHCOMPOSTO"))).toString();
  // A folder is tested by its own full path, a file by the folder that holds it. The answer
  // chooses the questions and tells EliminaDocumentiPratica whether the disk is involved.
  const bool dentro = DentroCartella(cartella ? percorsoRiga(t, pos) : percorso, cartellaPratica(f));
  const QString prima = cartella ? QStringLiteral("Eliminare la cartella selezionata dal registro documenti?")
                                 : QStringLiteral("Eliminare il documento selezionato dal registro documenti?");
  const QString fuori = cartella ? QStringLiteral("\nI file ad essa collegati non verranno eliminati.")
                                 : QStringLiteral("\nIl file ad esso collegato non verrà eliminato.");
  // A linked item gets one question, with the note that its files stay on disk; an item inside the
  // practice folder gets two, the second warning that the files go as well.
  if (!shared::ChiediConferma(dentro ? prima : prima + fuori)) return;
  if (dentro && !shared::ChiediConferma(cartella ? QStringLiteral("Attenzione verranno eliminati anche il file ad essa collegati. Continuare?")
                                                 : QStringLiteral("Attenzione verrà eliminato anche il file ad esso collegato. Continuare?")))
    return;
  QString errore;
  if (!EliminaDocumentiPratica(sessione(f), f.nIDPratica(), riga, dentro, cartellaPratica(f), &errore))
    shared::MessaggioErrore(QStringLiteral("Impossibile eliminare dal registro documenti"), errore);
  aggiornaDocumenti(f);
}

void RilasciaSuRegistroPratica(TPraticaForm& f, const RilascioRegistro& r) {
  // The drag usually starts in another program's window, so the form is brought forward before the
  // direction prompt appears.
  f.raise();
  f.activateWindow();
  const auto& chiedi = shared::ServiziAree::pratiche().chiediProtocollo;
  if (!f.diritti().contattiModifica || !f.diritti().protocolli || !f.TableREGISTRO.isActive() || !chiedi) return;
  if (r.file.isEmpty() && r.messaggi.isEmpty()) return;
  // An empty direction means the prompt was cancelled, and nothing has been written yet.
  const QString direzione = chiedi();
  if (direzione.isEmpty()) return;
  QString errore;
  const qint64 voce = ProtocollaRilascioRegistro(sessione(f), f.nIDPratica(), utenteCorrente(), direzione, shared::Oggi(),
                                                 r, nullptr, &errore);
  if (!voce) return shared::MessaggioErrore(QStringLiteral("Impossibile protocollare i file ricevuti"), errore);
  // The register is read again before the selection, because the new row is not in the loaded data
  // until then.
  f.aggiornaRegistro();
  f.selezionaVoceRegistro(voce);
  if (const auto& dettaglio = shared::ServiziAree::azioniRecord().dettaglioRegistro) {
    dettaglio(voce, shared::ChiamanteRegistro::Pratica);
    // Repeated after the editor, which may have changed the entry just filed.
    f.aggiornaRegistro();
    f.selezionaVoceRegistro(voce);
  }
}

void installaRilascioRegistro(TPraticaForm& f, QTreeView* albero) {
  albero->setAcceptDrops(true);
  albero->viewport()->setAcceptDrops(true);
  // In a Qt scroll area the drag and drop events reach the viewport, so the filter goes there and
  // not on the view itself.
  albero->viewport()->installEventFilter(new RilascioRegistroPratica(f));
}

// The documents tree: names without extension ("→ " before linked files), pictures by
// kind, and missing files and folders in grey.
void installaAspettoDocumenti(TPraticaForm& f, ModelloAlbero* modello, QTreeView* albero) {
  albero->setAcceptDrops(true);
  albero->viewport()->setAcceptDrops(true);
  albero->setDropIndicatorShown(true);
  albero->viewport()->installEventFilter(new RilascioDocumenti(f));
  // The texts, icons and colours are worked out from the table whenever the view asks, so nothing
  // is cached. The captured form and model must live as long as the callback is installed.
  modello->impostaAltriRuoli([&f, modello](const QModelIndex& i, int ruolo) -> QVariant {
    if (i.column() != 0) return {};
    const db::Table& t = f.TableDOCUMENTI;
    const int pos = modello->posizioneTabella(i);
    const bool cartella = t.valueAt(pos, t.fieldIndex(QStringLiteral("TIPO"))).toInt() <= 0;
    if (ruolo == Qt::DisplayRole)
      return TestoNomeDocumento(t.valueAt(pos, t.fieldIndex(QStringLiteral("NOMECOMPOSTO"))).toString(),
                                t.valueAt(pos, t.fieldIndex(QStringLiteral("PATHCOMPOSTO"))).toString(), cartella,
                                cartellaPratica(f));
    if (ruolo == Qt::DecorationRole)
      return QApplication::style()->standardIcon(cartella ? QStyle::SP_DirIcon : QStyle::SP_FileIcon);
    if (ruolo == Qt::ForegroundRole) {
      const QString nome = t.valueAt(pos, t.fieldIndex(QStringLiteral("NOMECOMPOSTO"))).toString();
      const QString dir = t.valueAt(pos, t.fieldIndex(QStringLiteral("PATHCOMPOSTO"))).toString();
      // Without both parts there is no path to look for, so the row keeps its normal colour.
      if (nome.isEmpty() || dir.isEmpty()) return {};
      // The disk is asked each time the colour is needed, so a file deleted outside the program
      // turns grey at the next repaint.
      const QFileInfo fi(percorsoRiga(t, pos));
      if (cartella ? !fi.isDir() : !fi.exists()) return QApplication::palette().color(QPalette::Disabled, QPalette::Text);
    }
    return {};
  });
}

namespace {

// A new archive number: the documents folder named after the old one follows it, and
// the register's rows with it.
void cambiaArchivio(TPraticaForm& f, const QString&) {
  db::Table& p = f.TablePRATICHE;
  // The old number comes from the form and the new one from the row, which already holds it when
  // this routine runs.
  const QString vecchio = f.valorePrecedente().toString(), nuovo = p.value(QStringLiteral("ARCHIVIOPRATICA")).toString();
  const QString cartella = cartellaPratica(f);
  if (vecchio.trimmed().isEmpty() || cartella.trimmed().isEmpty()) return;
  QString nuova, errore;
  // False with an empty message means that there was nothing to report, and the routine ends
  // silently; only a text in `errore` is shown.
  if (!RinominaCartellaPratica(sessione(f), f.nIDPratica(), barre(cartella), vecchio, nuovo, &nuova, &errore)) {
    if (!errore.isEmpty())
      shared::MessaggioErrore(QStringLiteral("Non è stato possibile rinominare la cartella dei documenti della pratica"), errore);
    return;
  }
  // The archive holds the new folder already; the form's row takes it too, so that
  // its next post does not write the old one back.
  if (p.state() != db::DataSetState::Browse || p.edit()) {
    p.setValue(QStringLiteral("PATHDOCUMENTI"), nuova);
    p.post();
  }
  aggiornaDocumenti(f);
}

}  // namespace

void registraDocumentiPratica() {
  using C = CablaggioPratica;
  // The strings are the keys that CablaggioPratica::routine looks up, for example
  // CaricaMenuComponiDocumenti in scegliModello. Callers pass over a missing routine in silence,
  // so a renamed key shows no error.
  C::registraRoutine(QStringLiteral("CambiaArchivioPratica"), cambiaArchivio);
  C::registraRoutine(QStringLiteral("ApriDocumentoPratica"), apriDocumento);
  C::registraRoutine(QStringLiteral("ModificaCollegamentoDocumento"), modificaCollegamento);
  C::registraRoutine(QStringLiteral("CaricaMenuComponiDocumenti"), caricaMenuComponi);
  C::registraRoutine(QStringLiteral("CambiaPaginaPratica"), cambiaPagina);
  C::registraRoutine(QStringLiteral("ScegliModelloDocumento"), scegliModello);
  C::registraRoutine(QStringLiteral("AggiornaDocumentiPratica"), [](TPraticaForm& f, const QString&) { sincronizza(f, true); });
}

}  // namespace practices
