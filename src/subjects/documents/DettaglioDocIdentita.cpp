/*
 * Edits the current row of a table of identity documents and gives access to the document's folder
 * and scanner. The constructor builds the widgets, binds them to the row's fields and derives the
 * folder from the row's key, then passes it to the file list and the scan sequence. Dates are
 * posted as they are entered; the other fields are posted by salva, which done calls on each way
 * out. The table belongs to the caller and has to outlive the dialog, on the same row.
 */
#include "subjects/documents/DettaglioDocIdentita.h"

#include "shared/moduli/EditorData.h"
#include "shared/dati/AzioniRecord.h"
#include "shared/dialoghi/DialoghiComuni.h"
#include "shared/dati/FileSistema.h"
#include "shared/moduli/GestoriForm.h"
#include "shared/dati/Globali.h"
#include "shared/dati/Installazione.h"
#include "shared/moduli/LegamiCampi.h"
#include "shared/dati/Messaggi.h"
#include "shared/dati/OperazioniRecord.h"
#include "shared/dati/Permessi.h"
#include "shared/scansione/SequenzaScansione.h"
#include "subjects/documents/CartellaFile.h"

#include <QComboBox>
#include <QFormLayout>
#include <QHBoxLayout>
#include <QKeyEvent>
#include <QLabel>
#include <QLineEdit>
#include <QPushButton>
#include <QSlider>
#include <QVBoxLayout>

namespace subjects {

namespace {

QLineEdit* casella(QWidget* padre, const char* nome) {
  auto* e = new QLineEdit(padre);
  e->setObjectName(QLatin1String(nome));
  return e;
}

QPushButton* pulsante(QWidget* padre, const QString& testo, const char* nome) {
  auto* b = new QPushButton(testo, padre);
  b->setObjectName(QLatin1String(nome));
  // In a dialog a button is otherwise auto-default, and Enter in an edit field would press it.
  b->setAutoDefault(false);
  return b;
}

}  // namespace

DettaglioDocIdentitaForm::DettaglioDocIdentitaForm(db::Table* documenti, QWidget* parent)
    : QDialog(parent), documenti_(documenti), scansione_(new shared::SequenzaScansione(QStringLiteral("DOCUMENTO "), this)) {
  setObjectName(QStringLiteral("DettaglioDocIdentitaForm"));
  setWindowTitle(QStringLiteral("Dettaglio documento di identità"));
  // Comes first: the lines below use the widgets it creates.
  costruisci();
  // The folder is derived from the row's key, so without a positive key the path stays empty, the
  // list is disabled and scanning is off.
  if (documenti_ && documenti_->currentKey() > 0)
    cDirProtocollo = shared::CartellaProtocollo(shared::CodiceProtocolloDocumentoIdentita(documenti_->currentKey()));
  ShellListViewFILE->impostaCartella(cDirProtocollo);
  ButtonACQUISIZIONE->setEnabled(!cDirProtocollo.isEmpty());
  scansione_->cDirProtocollo = cDirProtocollo;
  // A function rather than a number: the slider is read whenever the sequence asks, so moving it
  // after opening still counts.
  scansione_->qualita = [this] { return TrackBarCOMPRESSIONE->value(); };
  shared::InstallaGestoriForm(this);
}

DettaglioDocIdentitaForm::~DettaglioDocIdentitaForm() = default;

// Lays out the widgets, then opens the types table, then binds. The types come before the bindings
// because the combo box takes its list from them.
void DettaglioDocIdentitaForm::costruisci() {
  auto* principale = new QHBoxLayout(this);
  auto* sinistra = new QVBoxLayout;
  auto* campi = new QFormLayout;

  ImageComboBoxTIPO = new QComboBox(this);
  ImageComboBoxTIPO->setObjectName(QStringLiteral("ImageComboBoxTIPO"));
  EditNUMERO = casella(this, "EditNUMERO");
  DateEditDATAVALIDITA = new shared::EditorData(this);
  DateEditDATAVALIDITA->setObjectName(QStringLiteral("DateEditDATAVALIDITA"));
  DateEditDATASCADENZA = new shared::EditorData(this);
  DateEditDATASCADENZA->setObjectName(QStringLiteral("DateEditDATASCADENZA"));
  EditRILASCIATODA = casella(this, "EditRILASCIATODA");
  for (shared::EditorData* campoData : {DateEditDATAVALIDITA, DateEditDATASCADENZA}) {
    campoData->setPermettiVuota(true);
    campoData->installEventFilter(this);
    // A date is written and posted as soon as it is entered.
    connect(campoData, &QLineEdit::editingFinished, this, [this, campoData] {
      // Leaving an unchanged date finds the table in Browse and posts nothing. Whatever is still
      // pending when the dialog closes goes through salva.
      if (shared::LegameCampo* l = shared::LegameCampo::di(campoData); l && l->scrivi() && documenti_->state() != db::DataSetState::Browse)
        documenti_->post();
    });
  }
  // The number is kept in capitals as it is typed.
  connect(EditNUMERO, &QLineEdit::textEdited, this, [this](const QString& t) {
    if (t == t.toUpper()) return;
    // setText moves the cursor to the end. After an "x" typed into "AB12" behind the B, the cursor
    // is at 3 and would jump to 5. setText does not emit textEdited, so this handler is not called
    // again.
    const int cursore = EditNUMERO->cursorPosition();
    EditNUMERO->setText(t.toUpper());
    EditNUMERO->setCursorPosition(cursore);
  });
  campi->addRow(QStringLiteral("Tipo documento:"), ImageComboBoxTIPO);
  campi->addRow(QStringLiteral("Numero:"), EditNUMERO);
  campi->addRow(QStringLiteral("Data validità:"), DateEditDATAVALIDITA);
  campi->addRow(QStringLiteral("Data scadenza:"), DateEditDATASCADENZA);
  campi->addRow(QStringLiteral("Rilasciato da:"), EditRILASCIATODA);

  TrackBarCOMPRESSIONE = new QSlider(Qt::Horizontal, this);
  TrackBarCOMPRESSIONE->setObjectName(QStringLiteral("TrackBarCOMPRESSIONE"));
  TrackBarCOMPRESSIONE->setRange(1, 100);
  TrackBarCOMPRESSIONE->setValue(50);
  TrackBarCOMPRESSIONE->setTickInterval(5);
  TrackBarCOMPRESSIONE->setTickPosition(QSlider::TicksBelow);
  campi->addRow(QStringLiteral("Compressione immagine:"), TrackBarCOMPRESSIONE);
  sinistra->addLayout(campi);

  ButtonACQUISIZIONE = pulsante(this, QStringLiteral("Acquisizione documento da scanner"), "ButtonACQUISIZIONE");
  ButtonRISORSE = pulsante(this, QStringLiteral("Apri Risorse del Computer"), "ButtonRISORSE");
  ButtonCHIUDI = pulsante(this, QStringLiteral("Chiudi"), "ButtonCHIUDI");
  sinistra->addWidget(ButtonACQUISIZIONE);
  sinistra->addWidget(ButtonRISORSE);
  sinistra->addStretch();
  sinistra->addWidget(ButtonCHIUDI);
  principale->addLayout(sinistra, 1);

  auto* destra = new QVBoxLayout;
  destra->addWidget(new QLabel(QStringLiteral("Documenti acquisiti:"), this));
  ShellListViewFILE = new CartellaFileView(this);
  ShellListViewFILE->setObjectName(QStringLiteral("ShellListViewFILE"));
  destra->addWidget(ShellListViewFILE);
  principale->addLayout(destra, 1);
  resize(820, 380);

  // The types are read through the same session and database as the documents. If the table does
  // not exist, tipi_ stays inactive and the combo box is bound without a list.
  if (documenti_ && documenti_->session()) {
    tipi_.setSession(documenti_->session());
    tipi_.setDatabaseName(documenti_->databaseName());
    tipi_.setTableName(QStringLiteral("TIPIDOCIDENTITA"));
    tipi_.setReadOnly(true);
    if (documenti_->session()->tableExists(QStringLiteral("TIPIDOCIDENTITA"))) tipi_.open();
  }
  shared::LegameCampo* tipo = shared::LegameCampo::lega(ImageComboBoxTIPO, documenti_, QStringLiteral("TIPO"));
  // The list shows DESCRIZIONE and is keyed by IDUNICO, the value that TIPO refers to.
  if (tipi_.isActive()) tipo->impostaElenco(&tipi_, QStringLiteral("IDUNICO"), QStringLiteral("DESCRIZIONE"));
  shared::LegameCampo::lega(EditNUMERO, documenti_, QStringLiteral("NUMERO"));
  shared::LegameCampo::lega(DateEditDATAVALIDITA, documenti_, QStringLiteral("DATAVALIDITA"));
  shared::LegameCampo::lega(DateEditDATASCADENZA, documenti_, QStringLiteral("DATASCADENZA"));
  shared::LegameCampo::lega(EditRILASCIATODA, documenti_, QStringLiteral("RILASCIATODA"));

  connect(ButtonACQUISIZIONE, &QPushButton::clicked, this, &DettaglioDocIdentitaForm::acquisisci);
  connect(ButtonRISORSE, &QPushButton::clicked, this, [] {
    shared::ApriFile(shared::CartellaDocumenti.isEmpty() ? shared::CartellaDocumentiUtente() : shared::CartellaDocumenti);
  });
  connect(ButtonCHIUDI, &QPushButton::clicked, this, &QDialog::accept);
}

// Being public, it can be called without the button, so it tests the folder again and does not
// rely on the button being disabled.
void DettaglioDocIdentitaForm::acquisisci() {
  if (!shared::UtenteAbilitato(shared::FunzioneRegistroProtocolli, shared::LivelloModifica)) return;
  if (cDirProtocollo.isEmpty()) return;
  scansione_->avvia();
}

// True means that nothing stands in the way of closing, which includes having no open table or no
// change to post.
bool DettaglioDocIdentitaForm::salva() {
  if (!documenti_ || !documenti_->isActive()) return true;
  QString errore;
  // The editors are written before the state is looked at, because writing them is what can take
  // the row out of Browse. Testing the state first would miss a field changed last.
  if (!shared::ScriviLegami(this, &errore)) {
    shared::MostraMessaggio(errore);
    return false;
  }
  if (documenti_->state() == db::DataSetState::Browse) return true;
  if (!documenti_->post(&errore)) {
    shared::MessaggioErrore(QStringLiteral("Impossibile salvare il documento di identità"), errore);
    return false;
  }
  return true;
}

// A failed save returns without calling the base class, so the dialog stays open with the user's
// entries. Esc therefore saves too; it does not discard.
void DettaglioDocIdentitaForm::done(int esito) {
  // Chiudi, Esc and the window's close all leave through here.
  if (!salva()) return;
  // After the save, so that a refused close leaves the scan sequence untouched.
  scansione_->concludi();
  QDialog::done(esito);
}

bool DettaglioDocIdentitaForm::eventFilter(QObject* oggetto, QEvent* evento) {
  // Delete clears a date editor at once.
  if (evento->type() == QEvent::KeyPress && static_cast<QKeyEvent*>(evento)->key() == Qt::Key_Delete &&
      (oggetto == DateEditDATAVALIDITA || oggetto == DateEditDATASCADENZA)) {
    auto* campoData = static_cast<QLineEdit*>(oggetto);
    campoData->clear();
    // clear() does not emit this signal, and the handler that writes and posts the date hangs on
    // it. Without it the field would look empty while the row kept the old date until closing.
    Q_EMIT campoData->editingFinished();
    // The key ends here; the editor does not handle it a second time.
    return true;
  }
  return QDialog::eventFilter(oggetto, evento);
}

// False when there is no current row to edit. True says that the dialog was shown, not that
// anything was changed.
bool EseguiDettaglioDocIdentita(db::Table& documenti) {
  if (!documenti.isActive() || documenti.currentKey() <= 0) return false;
  DettaglioDocIdentitaForm f(&documenti, shared::FinestraPrincipale());
  f.exec();
  return true;
}

}  // namespace subjects
