/*
 * Lets the user pick a source file, shows the people or firms read from it in a grid with tick
 * marks, and imports the ticked ones into the main window's data session. The list PRELEVASOGGETTI
 * is the shared state: leggi fills it, the grid model reads it on demand, the tick methods change
 * it and importa passes it on. The model holds no copy of the rows, so a change to the list must
 * be followed by ricarica or rigaCambiata. The file is read before the dialog is shown.
 */
#include "subjects/imports/ImportaAnagraficheDaRoviv.h"

#include "shared/moduli/GestoriForm.h"
#include "shared/dati/Globali.h"
#include "shared/dati/Messaggi.h"
#include "shared/dati/Permessi.h"
#include "subjects/imports/ModelloElenco.h"

#include <QAction>
#include <QApplication>
#include <QFileInfo>
#include <QHBoxLayout>
#include <QLocale>
#include <QMenu>
#include <QProgressBar>
#include <QPushButton>
#include <QTableView>
#include <QVBoxLayout>

namespace subjects::imports {

// The type chosen here selects the title, the file filter, the reader and the import rules through
// nTipo.
ImportaAnagraficheDaRovivForm::ImportaAnagraficheDaRovivForm(int tipo, QWidget* parent) : QDialog(parent), nTipo(tipo) {
  setObjectName(QStringLiteral("ImportaAnagraficheDaRovivForm"));
  setWindowTitle(Origine(tipo).titolo);
  GridPRELEVASOGGETTI = new QTableView(this);
  GridPRELEVASOGGETTI->setObjectName(QStringLiteral("GridPRELEVASOGGETTI"));
  GridPRELEVASOGGETTI->setEditTriggers(QAbstractItemView::NoEditTriggers);
  // The row count is asked from the list each time, so it follows whatever leggi has loaded.
  modello_ = new ModelloElenco([this] { return int(PRELEVASOGGETTI.size()); }, this);
  // Makes the cell function of a text column. It keeps the bare pointer to the field name, so the
  // name must be a string literal or live as long as the model.
  auto testo = [this](const char* campo) {
    return [this, campo](int r, int ruolo) {
      return ruolo == Qt::DisplayRole ? QVariant(PRELEVASOGGETTI[r].testo(QLatin1String(campo))) : QVariant();
    };
  };
  // The column order matters: 2 is the first name hidden for firms, 5 and 6 are the codes widened
  // by leggi, and 1 is the cell made current after reading.
  modello_->impostaColonne({{QString(), 24,
                             [this](int r, int ruolo) {
                               return ruolo == Qt::CheckStateRole ? QVariant(PRELEVASOGGETTI[r].selezionato ? Qt::Checked : Qt::Unchecked)
                                                                  : QVariant();
                             },
                             {}},
                            {QStringLiteral("Cognome (o ragione sociale)"), 200, testo("COGNOME-RAGSOC"), {}},
                            {QStringLiteral("Nome"), 140, testo("NOME"), {}},
                            {QStringLiteral("Città"), 180, testo("LDIRES"), {}},
                            {QStringLiteral("Prov."), 50, testo("PDIRES"), {}},
                            {QStringLiteral("Cod. Fisc."), 115, testo("CODFIS"), {}},
                            {QStringLiteral("P. IVA"), 80, testo("PIVA"), {}}});
  ImpostaGriglia(GridPRELEVASOGGETTI, modello_, true);
  // Firms have no first name.
  GridPRELEVASOGGETTI->setColumnHidden(2, nTipo == Dravenio);
  // The grid does not edit its cells, so a double click anywhere on a row switches its tick.
  connect(GridPRELEVASOGGETTI, &QTableView::doubleClicked, this, [this](const QModelIndex& i) { toggleRiga(i.row()); });

  PopupMenuSELEZIONE = MenuSpunte(GridPRELEVASOGGETTI, QStringLiteral("Seleziona tutti i soggetti"),
                                  QStringLiteral("Deseleziona tutti i soggetti"), [this](bool spunta) { selezionaTutti(spunta); });
  ButtonIMPORTA = NuovoPulsante("ButtonIMPORTA", QStringLiteral("&Importa"), this);
  // There is nothing to import until leggi has been called.
  ButtonIMPORTA->setEnabled(false);
  ButtonANNULLA = NuovoPulsante("ButtonANNULLA", QStringLiteral("Annulla"), this);
  connect(ButtonIMPORTA, &QPushButton::clicked, this, &ImportaAnagraficheDaRovivForm::importa);
  connect(ButtonANNULLA, &QPushButton::clicked, this, &QDialog::reject);
  DisponiDialogo(this, GridPRELEVASOGGETTI, {ButtonIMPORTA, ButtonANNULLA});
  resize(820, 480);
}

ImportaAnagraficheDaRovivForm::~ImportaAnagraficheDaRovivForm() = default;

// False means that there is nothing to show: the choice was cancelled, the file does not exist or
// it could not be read. Only the last case shows a message, from leggi.
bool ImportaAnagraficheDaRovivForm::ApriFileOrigine() {
  const OrigineSoggetti o = Origine(nTipo);
  const QString file = ScegliFileDaAprire(o.titolo, CartellaDatiProgramma(o), o.filtro, this);
  if (file.isEmpty() || !QFileInfo::exists(file)) return false;
  return leggi(file);
}

bool ImportaAnagraficheDaRovivForm::leggi(const QString& file) {
  QApplication::setOverrideCursor(Qt::WaitCursor);
  ButtonIMPORTA->setEnabled(true);
  QString errore;
  const bool ok = LeggiOrigine(nTipo, file, &PRELEVASOGGETTI, &errore);
  // The normal cursor returns before any error message, which waits for the user.
  QApplication::restoreOverrideCursor();
  // The model must learn of the new rows before one of them can be made current; an empty list has
  // no row to select.
  modello_->ricarica();
  if (!PRELEVASOGGETTI.isEmpty()) GridPRELEVASOGGETTI->setCurrentIndex(modello_->index(0, 1));
  // The codes are read whole.
  for (int c : {5, 6}) AllargaColonna(GridPRELEVASOGGETTI, c);
  if (!ok) shared::MessaggioErrore(QStringLiteral("Impossibile leggere il file ") + QFileInfo(file).fileName() + QStringLiteral(": ") + errore);
  return ok;
}

// A row outside the list is ignored, which includes the -1 of an invalid index. Only removing a
// tick asks for confirmation; setting it again does not.
void ImportaAnagraficheDaRovivForm::toggleRiga(int riga) {
  if (riga < 0 || riga >= PRELEVASOGGETTI.size()) return;
  RigaPrelievo& r = PRELEVASOGGETTI[riga];
  if (r.selezionato && !shared::ChiediConfermaOK(QStringLiteral("Escludere il soggetto selezionato dall'elenco?"))) return;
  r.selezionato = !r.selezionato;
  modello_->rigaCambiata(riga);
}

// Changes all ticks without asking, unlike toggleRiga, and reloads the grid once at the end
// instead of row by row.
void ImportaAnagraficheDaRovivForm::selezionaTutti(bool spunta) {
  for (RigaPrelievo& r : PRELEVASOGGETTI) r.selezionato = spunta;
  modello_->ricarica();
}

// The right to import is checked again here, since the dialog may have stayed open for a while
// after the first check.
void ImportaAnagraficheDaRovivForm::importa() {
  shared::DatiMainForm* m = shared::MainForm();
  if (!m) return;
  if (!DirittoImportazione()) return;
  QApplication::setOverrideCursor(Qt::WaitCursor);
  QProgressBar* barra = m->ProgressBar1;
  // The bar's full length is the number of ticked rows, not of all rows read: with 3 ticked out of
  // 10 it ends at 3.
  const int spuntati = int(std::count_if(PRELEVASOGGETTI.cbegin(), PRELEVASOGGETTI.cend(), [](const RigaPrelievo& r) { return r.selezionato; }));
  if (barra) {
    barra->setValue(0);
    barra->setMaximum(spuntati);
    barra->show();
  }
  EsitoPrelievo esito;
  QString errore;
  // The whole list is passed, ticks included. The callback repaints the bar directly, because no
  // event loop runs here to do it while the import is working.
  const bool ok = ImportaPrelievo(m->SessionDATA, nTipo, PRELEVASOGGETTI, &esito, &errore, [barra](int fatti) {
    if (!barra) return;
    barra->setValue(fatti);
    barra->repaint();
  });
  QApplication::restoreOverrideCursor();
  if (ok)
    shared::MostraMessaggio(QStringLiteral("Operazione terminata"));
  else
    shared::MessaggioErrore(QStringLiteral("Importazione dei soggetti non riuscita: nessun soggetto è stato importato"), errore);
  // An open table of subjects is read again so that it shows the imported rows.
  if (m->TableSOGGETTI.isActive()) m->TableSOGGETTI.refresh();
  if (barra) barra->hide();
  accept();
}

// An unknown type, for which Origine gives type 0, ends here without a message. The rights come
// next, before the user is asked for a file, and the dialog appears only when the file was read
// successfully.
void EseguiImportaAnagraficheDaRoviv(int tipo) {
  if (Origine(tipo).tipo == 0) return;
  if (!DirittoImportazione()) return;
  ImportaAnagraficheDaRovivForm form(tipo, shared::MainForm() ? shared::MainForm()->finestra : nullptr);
  if (form.ApriFileOrigine()) form.exec();
}

}  // namespace subjects::imports
