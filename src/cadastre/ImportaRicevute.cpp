/*
 * Reads a receipt file, shows what was found in a modal dialog and registers it as a new row of
 * the repertory. EseguiImportaRicevute has the reader fill a Ricevuta, completes the province and
 * office of a floor-plan request, then runs the dialog on its own copy. The constructor builds
 * each panel for each kind and hides those that do not apply; only the transmission date and the
 * attachment ticks can be changed. Each edit of the date goes through AggiornaData, which decides
 * whether OK is enabled, and ButtonOKClick checks again before it registers. The outcome travels
 * back in nIdUnicoNuovoRepertorio, not in the dialog's result code.
 */
#include "cadastre/ImportaRicevute.h"

#include "cadastre/ImmobiliVisura.h"
#include "cadastre/LettoriRicevute.h"
#include "cadastre/RepertorioTelematico.h"
#include "platform/db/Query.h"
#include "platform/db/Session.h"
#include "shared/dati/AccessoDati.h"
#include "shared/dati/Date.h"
#include "shared/dati/Globali.h"
#include "shared/dati/Messaggi.h"
#include "shared/dati/Permessi.h"

#include <QFileInfo>
#include <QFormLayout>
#include <QGuiApplication>
#include <QHBoxLayout>
#include <QHeaderView>
#include <QLabel>
#include <QLineEdit>
#include <QListWidget>
#include <QMenu>
#include <QPushButton>
#include <QTableWidget>
#include <QVBoxLayout>

namespace cadastre {

namespace {

QLineEdit* casella(QWidget* padre, const char* nome, const QString& testo) {
  auto* e = new QLineEdit(testo, padre);
  e->setObjectName(QLatin1String(nome));
  e->setEnabled(false);  // shown, not editable
  return e;
}

// Tries the two-digit form first, then the short one: "05/03/2024" is taken by the first format
// and "5/3/2024" by the second. Blanks around the text are dropped. Text that fits neither, or
// names a day that does not exist such as 31/02/2024, gives an invalid QDate, which callers must
// test with isValid.
QDate leggiData(const QString& testo) {
  const QString t = testo.trimmed();
  for (const char* f : {"dd/MM/yyyy", "d/M/yyyy"}) {
    const QDate d = QDate::fromString(t, QLatin1String(f));
    if (d.isValid()) return d;
  }
  return {};
}

}  // namespace

TImportaRicevuteForm::TImportaRicevuteForm(const QString& file, const Ricevuta& r, TRepertorioTelematicoForm* pagina,
                                           QWidget* padre)
    : QDialog(padre), cFileName(file), ricevuta_(r), pagina_(pagina) {
  setObjectName(QStringLiteral("ImportaRicevuteDocfaPregeoForm"));
  setWindowTitle(TitoloImportazione(r.tipo));
  // A succession hides the grid of cadastral rows, so its dialog is less tall.
  resize(501, r.tipo == 5 ? 345 : 481);
  auto* v = new QVBoxLayout(this);
  // Creates data_, which the connection and AggiornaData further down depend on, so it has to come
  // before them.
  costruisciTestata(v);
  v->addWidget(costruisciImmobili(), 1);
  costruisciAllegati(v);

  auto* piede = new QHBoxLayout;
  avviso_ = new QLabel(QStringLiteral("Inserire la data della richiesta"), this);
  avviso_->setObjectName(QStringLiteral("cxLabelACHTUNG"));
  QFont f = avviso_->font();
  f.setBold(true);
  avviso_->setFont(f);
  avviso_->setAlignment(Qt::AlignRight | Qt::AlignVCenter);
  piede->addWidget(avviso_, 1);
  ok_ = new QPushButton(QStringLiteral("OK"), this);
  ok_->setObjectName(QStringLiteral("ButtonOK"));
  auto* annulla = new QPushButton(QStringLiteral("Annulla"), this);
  annulla->setObjectName(QStringLiteral("ButtonANNULLA"));
  piede->addWidget(ok_);
  piede->addWidget(annulla);
  v->addLayout(piede);
  connect(ok_, &QPushButton::clicked, this, &TImportaRicevuteForm::ButtonOKClick);
  connect(annulla, &QPushButton::clicked, this, &QDialog::reject);
  connect(data_, &QLineEdit::textChanged, this, &TImportaRicevuteForm::AggiornaData);
  // The date was filled in before textChanged was connected, so the first state of OK and of the
  // warning must be worked out by hand. It comes last because it uses data_, ok_ and avviso_.
  AggiornaData();
}

// The boxes of what was read, by the kind: the act and the date, the approval
// (not for a floor-plan request), the office and municipality, the address.
void TImportaRicevuteForm::costruisciTestata(QVBoxLayout* v) {
  const Ricevuta& r = ricevuta_;
  const bool planimetria = r.tipo == 3, successione = r.tipo == 5;
  auto* testa = new QFormLayout;
  testa->addRow(QStringLiteral(" Tipo atto:"), casella(this, "cxTextEditTIPOATTO", r.tipoAtto));
  data_ = new QLineEdit(r.dataTrasmissione.isValid() ? r.dataTrasmissione.toString(QStringLiteral("dd/MM/yyyy")) : QString(), this);
  data_->setObjectName(QStringLiteral("cxDateEditDATATRASMISSIONE"));
  data_->setPlaceholderText(QStringLiteral("gg/mm/aaaa"));
  data_->setEnabled(!r.dataTrasmissioneFissa);  // the agency's own receipt gave it
  auto* etichettaData = new QLabel(planimetria ? QStringLiteral(" Data richiesta:") : QStringLiteral(" Data trasmissione:"), this);
  etichettaData->setObjectName(QStringLiteral("cxLabel6"));
  testa->addRow(etichettaData, data_);
  v->addLayout(testa);

  auto* approvazione = new QWidget(this);
  approvazione->setObjectName(QStringLiteral("PanelDATIDOCFAPREGEO"));
  auto* fa = new QFormLayout(approvazione);
  fa->setContentsMargins(0, 0, 0, 0);
  fa->addRow(QStringLiteral(" Causale:"), casella(approvazione, "cxTextEditCAUSALE", r.causale));
  auto* ap = new QHBoxLayout;
  ap->addWidget(casella(approvazione, "cxDateEditDATAAPPROVAZIONE",
                        r.dataApprovazione.isValid() ? r.dataApprovazione.toString(QStringLiteral("dd/MM/yyyy")) : QString()));
  ap->addWidget(casella(approvazione, "cxTextEditPROTAPPROVAZIONE", r.protocollo), 1);
  fa->addRow(QStringLiteral(" Data e protocollo di approvazione:"), ap);
  auto* riscontro = new QLabel(successione ? QStringLiteral(" Estremi registrazione:") : QStringLiteral(" Codice di riscontro:"),
                               approvazione);
  riscontro->setObjectName(QStringLiteral("cxLabelCODICERISCONTRO"));
  fa->addRow(riscontro, casella(approvazione, "cxTextEditCODICERISCONTRO", r.riscontro));
  // The panel is hidden as a whole, labels included, since its rows are all children of this one
  // widget.
  approvazione->setVisible(!planimetria);
  v->addWidget(approvazione);

  auto* ufficio = new QWidget(this);
  ufficio->setObjectName(QStringLiteral("Panel3"));
  auto* fu = new QFormLayout(ufficio);
  fu->setContentsMargins(0, 0, 0, 0);
  fu->addRow(QStringLiteral(" Ufficio provinciale di:"), casella(ufficio, "cxTextEditCATASTO", r.catasto));
  auto* comune = new QWidget(ufficio);
  auto* cp = new QHBoxLayout(comune);
  cp->setContentsMargins(0, 0, 0, 0);
  cp->addWidget(casella(comune, "cxTextEditCOMUNE", r.comune), 1);
  auto* prov = casella(comune, "cxTextEditPROVINCIA", r.provincia);
  prov->setMaximumWidth(40);
  cp->addWidget(prov);
  auto* etichettaComune = new QLabel(QStringLiteral(" Comune e provincia:"), ufficio);
  etichettaComune->setObjectName(QStringLiteral("cxLabelCOMUNEPROVINCIA"));
  fu->addRow(etichettaComune, comune);
  // Label and boxes are separate children of ufficio, so each must be hidden; hiding only the
  // boxes would leave the caption alone on the row.
  etichettaComune->setVisible(!successione);
  comune->setVisible(!successione);
  v->addWidget(ufficio);

  auto* indirizzo = new QWidget(this);
  indirizzo->setObjectName(QStringLiteral("PanelINDIRIZZO"));
  auto* fi = new QFormLayout(indirizzo);
  fi->setContentsMargins(0, 0, 0, 0);
  fi->addRow(QStringLiteral(" Indirizzo:"), casella(indirizzo, "cxTextEditINDIRIZZO", r.indirizzo));
  indirizzo->setVisible(!planimetria && !successione);
  v->addWidget(indirizzo);
}

// The cadastral rows read (none for a succession); the operation shown where the kind has it.
QTableWidget* TImportaRicevuteForm::costruisciImmobili() {
  const Ricevuta& r = ricevuta_;
  auto* g = new QTableWidget(r.immobili.size(), 5, this);
  g->setObjectName(QStringLiteral("cxGridIMMOBILI"));
  g->setHorizontalHeaderLabels(
      {QStringLiteral("#"), QStringLiteral("Op."), QStringLiteral("Foglio"), QStringLiteral("Numero"), QStringLiteral("Sub.")});
  g->setEditTriggers(QAbstractItemView::NoEditTriggers);
  g->setAlternatingRowColors(true);
  g->verticalHeader()->hide();
  for (int i = 0; i < r.immobili.size(); ++i) {
    const RigaCatastale& u = r.immobili.at(i);
    // The cells follow the order of the header labels, and the loop below relies on there being
    // exactly five. The first is a running number from 1, not something read from the file.
    const QString celle[] = {QString::number(i + 1), u.op, u.foglio, u.mappale, u.sub};
    for (int c = 0; c < 5; ++c) {
      auto* it = new QTableWidgetItem(celle[c]);
      it->setTextAlignment(c == 1 ? Qt::AlignCenter : c > 1 ? Qt::AlignRight | Qt::AlignVCenter : Qt::AlignLeft | Qt::AlignVCenter);
      g->setItem(i, c, it);
    }
  }
  // Column 1 is the operation; kinds 3 and 4 go without it. The column is still filled, so the
  // indexes of the others do not shift.
  g->setColumnHidden(1, r.tipo == 3 || r.tipo == 4);
  g->setVisible(r.tipo != 5);
  return g;
}

// The folder's entries to copy into the filing's folder, ticked as the reader proposed.
void TImportaRicevuteForm::costruisciAllegati(QVBoxLayout* v) {
  allegati_ = new QListWidget(this);
  allegati_->setObjectName(QStringLiteral("cxCheckListBoxALLEGATI"));
  for (const QString& a : std::as_const(ricevuta_.allegati)) {
    // Passing the list as parent also appends the item to it and gives the list its ownership.
    auto* it = new QListWidgetItem(a, allegati_);
    it->setFlags(it->flags() | Qt::ItemIsUserCheckable);
    // An entry is ticked only when spuntati holds exactly the same text, upper and lower case
    // included.
    it->setCheckState(ricevuta_.spuntati.contains(a) ? Qt::Checked : Qt::Unchecked);
  }
  if (allegati_->count() > 0) allegati_->setCurrentRow(0);
  allegati_->setContextMenuPolicy(Qt::CustomContextMenu);
  auto* menu = new QMenu(allegati_);
  menu->setObjectName(QStringLiteral("PopupMenuALLEGATI"));
  // The lambda takes tutti by value because it runs long after the loop variable is gone; each of
  // the two actions keeps its own true or false.
  for (bool tutti : {true, false})
    menu->addAction(tutti ? QStringLiteral("Seleziona tutto") : QStringLiteral("Deseleziona tutto"), this, [this, tutti] {
      for (int i = 0; i < allegati_->count(); ++i) allegati_->item(i)->setCheckState(tutti ? Qt::Checked : Qt::Unchecked);
    });
  connect(allegati_, &QWidget::customContextMenuRequested, this,
          [this, menu](const QPoint& p) { menu->popup(allegati_->viewport()->mapToGlobal(p)); });
  v->addWidget(allegati_, 1);
}

// Runs at each change of the date text. Kinds 3 and 4 need only a valid date; the others also need
// a valid approval date that is not earlier, the same day being accepted. With approval on
// 10/03/2024, a transmission date of 10/03/2024 enables OK and 11/03/2024 disables it. The warning
// is visible exactly when OK is disabled.
void TImportaRicevuteForm::AggiornaData() {
  const QDate trasmissione = leggiData(data_->text());
  const int tipo = ricevuta_.tipo;
  if (tipo == 3 || tipo == 4) {
    ok_->setEnabled(trasmissione.isValid());
  } else {
    // The approval cannot come before the filing was sent; none at all counts as earlier.
    const QDate approvazione = ricevuta_.dataApprovazione;
    ok_->setEnabled(trasmissione.isValid() && approvazione.isValid() && approvazione >= trasmissione);
    avviso_->setText(QStringLiteral("Inserire data trasmissione antecedente al ") +
                     (approvazione.isValid() ? approvazione.toString(QStringLiteral("dd/MM/yyyy")) : QString()));
  }
  avviso_->setVisible(!ok_->isEnabled());
}

// Works on a copy of the receipt, so a failed registration leaves ricevuta_ as it was read and the
// user can try again. The returns before the protocol check leave the dialog open with nothing
// written.
void TImportaRicevuteForm::ButtonOKClick() {
  if (!shared::UtenteAbilitato(shared::FunzioneRepertorioTelematico, shared::LivelloModifica)) return;
  db::Session* s = shared::SessioneDati();
  shared::DatiMainForm* m = shared::MainForm();
  if (!s || !m) return;
  Ricevuta r = ricevuta_;
  r.dataTrasmissione = leggiData(data_->text());
  if (!r.dataTrasmissione.isValid()) return;
  // A floor-plan request has no approval protocol to look for, so kind 3 skips the search for a
  // duplicate.
  if (r.tipo != 3 && ProtocolloGiaRegistrato(*s, r.protocollo) &&
      !shared::ChiediConferma(QStringLiteral("Attenzione! Il repertorio contiene già una pratica con protocollo di approvazione ") +
                              r.protocollo + QStringLiteral(". Procedere comunque con l'inserimento?"))) {
    // Declining the duplicate closes the dialog through accept, with the key still 0. The caller
    // therefore cannot tell from the dialog's result whether a row was made and has to look at the
    // key.
    accept();
    return;
  }
  // Only the names are gathered here; the folder they belong to is passed separately, as the one
  // that holds the receipt file.
  QStringList scelti;
  for (int i = 0; i < allegati_->count(); ++i)
    if (allegati_->item(i)->checkState() == Qt::Checked) scelti << allegati_->item(i)->text();
  // With no current user row open, the filing is registered under user code 0.
  const qint64 utente = m->TableUTENTECORRENTE.isActive() ? m->TableUTENTECORRENTE.value(QStringLiteral("CODICE")).toLongLong() : 0;
  QString errore;
  nIdUnicoNuovoRepertorio = RegistraRicevuta(*s, r, pagina_ ? pagina_->cArchivioPratiche : QString(), utente, shared::Oggi(),
                                             QFileInfo(cFileName).absolutePath(), scelti, &errore);
  if (nIdUnicoNuovoRepertorio <= 0) {
    // Any failure code is brought to 0, because EseguiImportaRicevute keeps -1 for a file that
    // could not be read.
    nIdUnicoNuovoRepertorio = 0;
    // Nothing was written: the dialog stays open with what was read.
    shared::MessaggioErrore(QStringLiteral("Impossibile registrare il documento nel repertorio telematico"), errore);
    return;
  }
  accept();
}

qint64 EseguiImportaRicevute(const QString& file, TRepertorioTelematicoForm* pagina) {
  // Without a page, or with a kind outside 1 to 5, the file is read as kind 3; an nTipo of 0 or 7
  // ends up there too.
  const int tipo = pagina && pagina->nTipo >= 1 && pagina->nTipo <= 5 ? pagina->nTipo : 3;
  shared::DatiMainForm* m = shared::MainForm();
  // Without the main form this is an empty function, and calling one throws. That is why the
  // direct call further down also tests m.
  const CercaProvincia provincia = m ? ProvinciaDaComuni(m->SessionSYSTEM) : CercaProvincia();
  Ricevuta r;
  QString messaggio;
  EsitoLettura esito = EsitoLettura::NonValido;
  {
    QGuiApplication::setOverrideCursor(Qt::WaitCursor);
    esito = LeggiRicevuta(tipo, file, provincia, &r, &messaggio);
    // The cursor goes back to normal before the message box or the dialog can appear.
    QGuiApplication::restoreOverrideCursor();
  }
  if (esito != EsitoLettura::Letto) {
    shared::MostraMessaggio(messaggio);
    return -1;
  }
  if (tipo == 3 && m && !r.comune.isEmpty()) {
    // A request names only the municipality: its province and office come from the tables.
    QString nome = r.comune;
    // The lookup may rewrite the name it is given, so it works on a copy; r.comune takes the name
    // found only when a province came back. Otherwise the municipality stays as read and the
    // office is not looked up.
    r.provincia = provincia(&nome);
    if (!r.provincia.isEmpty()) {
      r.comune = nome;
      r.catasto = db::scalar(m->SessionSYSTEM, QStringLiteral("SELECT DESCRIZIONE FROM PROVINCE WHERE SIGLA = ?"), {r.provincia})
                      .toString();
    }
  }
  TImportaRicevuteForm f(file, r, pagina, pagina);
  f.exec();
  // The key is 0 after Annulla and after a declined duplicate, and positive only when a row was
  // registered.
  return f.nIdUnicoNuovoRepertorio;
}

}  // namespace cadastre
