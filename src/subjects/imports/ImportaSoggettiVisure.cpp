/*
 * Lists the owners read from a PDF in a grid with a tick on each row, and adds the ticked ones to
 * the archive. SOGGETTIVISURA is the one store of the data: the grid's model reads it through
 * callbacks and keeps no copy, so a change to the vector has to be followed by ricarica or
 * rigaCambiata. LeggiProprietariVisura fills it, toggleRiga and selezionaTutto change its ticks,
 * and inserisci passes it whole to InserisciProprietari. Reading comes before showing:
 * EseguiImportaSoggettiVisure opens the dialog just when owners were found.
 */
#include "subjects/imports/ImportaSoggettiVisure.h"

#include "platform/pdf/TestoPdf.h"
#include "shared/moduli/GestoriForm.h"
#include "shared/dati/Globali.h"
#include "shared/dati/Messaggi.h"
#include "shared/dati/Permessi.h"
#include "subjects/PaginaSoggetti.h"
#include "subjects/imports/ModelloElenco.h"
#include "subjects/scheda/SchedaSoggetto.h"

#include "shared/griglie/VistaGriglia.h"

#include <QAction>
#include <QApplication>
#include <QHBoxLayout>
#include <QHeaderView>
#include <QMenu>
#include <QPushButton>
#include <QTableView>
#include <QVBoxLayout>

namespace subjects::imports {

ImportaSoggettiVisureForm::ImportaSoggettiVisureForm(const QString& fileName, QWidget* parent) : QDialog(parent), cFileName(fileName) {
  setObjectName(QStringLiteral("ImportaSoggettiVisureForm"));
  setWindowTitle(QStringLiteral("Importa soggetti da visura"));
  GridSOGGETTIVISURA = new QTableView(this);
  GridSOGGETTIVISURA->setObjectName(QStringLiteral("GridSOGGETTIVISURA"));
  GridSOGGETTIVISURA->setEditTriggers(QAbstractItemView::NoEditTriggers);
  GridSOGGETTIVISURA->setWordWrap(true);
  modello_ = new ModelloElenco([this] { return int(SOGGETTIVISURA.size()); }, this);
  // Builds a column's read function from a pointer to a text field of ProprietarioVisura. Both
  // captures are by value, because the returned function is called long after this constructor has
  // ended; roles other than the display one get an empty QVariant.
  auto testo = [this](QString ProprietarioVisura::*campo) {
    return [this, campo](int r, int ruolo) { return ruolo == Qt::DisplayRole ? QVariant(SOGGETTIVISURA[r].*campo) : QVariant(); };
  };
  // The last entry of each column is its edit function. It is empty in all six, so ticks are
  // changed by double-click or by the menu, not by editing a cell.
  modello_->impostaColonne(
      {{QString(), 24,
        [this](int r, int ruolo) {
          return ruolo == Qt::CheckStateRole ? QVariant(SOGGETTIVISURA[r].selezione ? Qt::Checked : Qt::Unchecked) : QVariant();
        },
        {}},
       {QStringLiteral("Cognome"), 160, testo(&ProprietarioVisura::cognome), {}},
       {QStringLiteral("Nome"), 130, testo(&ProprietarioVisura::nome), {}},
       {QStringLiteral("Luogo di nascita"), 200, testo(&ProprietarioVisura::ldinas), {}},
       {QStringLiteral("Data"), 90,
        [this](int r, int ruolo) {
          // An invalid date turns into empty text, so an owner without a birth date shows a blank
          // cell.
          return ruolo == Qt::DisplayRole ? QVariant(SOGGETTIVISURA[r].ddinas.toString(QStringLiteral("dd/MM/yyyy"))) : QVariant();
        },
        {}},
       {QStringLiteral("Codice fiscale"), 120, testo(&ProprietarioVisura::codiceFiscale), {}}});
  ImpostaGriglia(GridSOGGETTIVISURA, modello_, true);
  // Rows up to two lines high.
  GridSOGGETTIVISURA->verticalHeader()->setMaximumSectionSize(2 * fontMetrics().height() + 8);
  connect(GridSOGGETTIVISURA, &QTableView::doubleClicked, this, [this](const QModelIndex& i) { toggleRiga(i.row()); });

  PopupMenuSELEZIONE = MenuSpunte(GridSOGGETTIVISURA, QStringLiteral("Seleziona tutto"), QStringLiteral("Deseleziona tutto"),
                                  [this](bool spunta) { selezionaTutto(spunta); });
  ButtonINSERISCI = NuovoPulsante("ButtonINSERISCI", QStringLiteral("Inserisci"), this);
  ButtonCHIUDI = NuovoPulsante("ButtonCHIUDI", QStringLiteral("Chiudi"), this);
  connect(ButtonINSERISCI, &QPushButton::clicked, this, &ImportaSoggettiVisureForm::inserisci);
  connect(ButtonCHIUDI, &QPushButton::clicked, this, &QDialog::reject);
  DisponiDialogo(this, GridSOGGETTIVISURA, {ButtonINSERISCI, ButtonCHIUDI});
  resize(800, 440);
}

ImportaSoggettiVisureForm::~ImportaSoggettiVisureForm() = default;

bool ImportaSoggettiVisureForm::LeggiProprietariVisura() {
  SOGGETTIVISURA.clear();
  QApplication::setOverrideCursor(Qt::WaitCursor);
  pdf::TestoPdf documento;
  QString errore;
  const bool letto = documento.apri(cFileName, &errore);
  if (letto) {
    // The text is taken in the form that keeps positions, then cut into pieces by TestiVisura and
    // turned into owners. Sorting comes before the grid is reloaded, so a row number in the grid
    // is also the index in the vector. Without a main window there is no archive to compare with,
    // and the ticks stay as the reading left them.
    SOGGETTIVISURA = LeggiProprietari(TestiVisura(documento.testoDocumento(pdf::FormaTesto::Posizioni)));
    OrdinaProprietari(SOGGETTIVISURA);
    if (shared::DatiMainForm* m = shared::MainForm()) PreselezionaProprietari(m->SessionDATA, SOGGETTIVISURA);
  }
  QApplication::restoreOverrideCursor();
  // Runs on failure too: the vector was emptied at the start, and the model has to learn that its
  // earlier rows are gone. The wait cursor is already restored, so the messages below appear with
  // the normal one.
  modello_->ricarica();
  if (!letto) {
    shared::MessaggioErrore(QStringLiteral("Impossibile leggere il file selezionato: ") + errore);
    return false;
  }
  if (SOGGETTIVISURA.isEmpty()) {
    shared::MostraMessaggio(QStringLiteral("Nessun dato disponibile nel file selezionato"));
    return false;
  }
  // Row 0 exists, since the empty case has returned above. Column 1 is the surname; column 0 holds
  // just the tick.
  GridSOGGETTIVISURA->setCurrentIndex(modello_->index(0, 1));
  // The heights follow the wrapped text up to the limit set in the constructor: with a font 16
  // pixels high that is 2 * 16 + 8 = 40 pixels.
  GridSOGGETTIVISURA->resizeRowsToContents();
  // A tax code is read whole.
  AllargaColonna(GridSOGGETTIVISURA, 5);
  shared::MostraMessaggio(QStringLiteral("Operazione terminata. Sono stati importati n. ") + QString::number(SOGGETTIVISURA.size()) +
                          QStringLiteral(" soggetti. ") +
                          QStringLiteral("Verranno ora mostrati i dati rilevati al fine di effettuare il controllo, la selezione e ") +
                          QStringLiteral("l'inserimento dei dati"));
  return true;
}

void ImportaSoggettiVisureForm::toggleRiga(int riga) {
  // The method is public, so a row outside the vector is ignored here instead of being used as an
  // index.
  if (riga < 0 || riga >= SOGGETTIVISURA.size()) return;
  SOGGETTIVISURA[riga].selezione = !SOGGETTIVISURA[riga].selezione;
  modello_->rigaCambiata(riga);
}

void ImportaSoggettiVisureForm::selezionaTutto(bool spunta) {
  for (ProprietarioVisura& p : SOGGETTIVISURA) p.selezione = spunta;
  modello_->ricarica();
}

// The dialog closes just after a successful insertion. On a missing right or a failed write it
// stays open with its ticks, and the user can try again. The right is checked here as well as
// before opening, so it holds however the form was created.
void ImportaSoggettiVisureForm::inserisci() {
  shared::DatiMainForm* m = shared::MainForm();
  if (!m) return;
  if (!DirittoImportazione()) return;
  int inseriti = 0;
  QString errore;
  if (!InserisciProprietari(m->SessionDATA, SOGGETTIVISURA, &inseriti, &errore)) {
    shared::MessaggioErrore(QStringLiteral("Inserimento dei soggetti non riuscito: nessun soggetto è stato inserito"), errore);
    return;
  }
  // The table is read again before the grid's selection and the card are updated, because both
  // follow its current row.
  if (m->TableSOGGETTI.isActive()) m->TableSOGGETTI.refresh();
  // The subjects list keeps only its current row selected, and the card follows it.
  if (m->finestra) {
    if (auto* pagina = m->finestra->findChild<PaginaSoggetti*>()) shared::SelezionaSoloRigaCorrente(pagina->GridSOGGETTIDBTableView1);
    if (auto* scheda = m->finestra->findChild<SchedaSoggetto*>()) scheda->AggiornaPagineSoggetto();
  }
  accept();
}

void EseguiImportaSoggettiVisure(const QString& fileName) {
  if (!DirittoImportazione()) return;
  ImportaSoggettiVisureForm form(fileName, shared::MainForm() ? shared::MainForm()->finestra : nullptr);
  if (form.LeggiProprietariVisura()) form.exec();
}

}  // namespace subjects::imports
