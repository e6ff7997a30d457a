/*
 * Loads, edits and saves one journal entry through a grid model and a dialog. apri() prepares
 * movimento_ (blank, read from the archive or turned into a copy) and hands its lines to the
 * model; the date, the description and the lines then live in the controls until salvaForm()
 * gathers them, checks them and writes them. A typed code travels from the model's setData()
 * through a callback to validaCodice(), which looks it up and puts the completed line back. The
 * enabled state of ButtonOK doubles as the test for whether the pickers may change the entry.
 */
#include "accounting/editori/DettaglioMovimentoForm.h"

#include "accounting/editori/DettaglioFatturaPassivaForm.h"
#include "accounting/editori/RegistrazionePassiva.h"
#include "accounting/editori/RigheCostoModello.h"
#include "accounting/posting/Movimenti.h"
#include "platform/db/Query.h"
#include "platform/db/Session.h"
#include "shared/dati/Date.h"
#include "shared/moduli/EditorData.h"
#include "shared/dati/Globali.h"
#include "shared/dati/Messaggi.h"
#include "shared/dati/Numeri.h"
#include "shared/dati/Permessi.h"
#include "shared/dati/Ricerche.h"
#include "shared/dialoghi/SelectSoggetti.h"
#include "shared/dialoghi/SelezioneConto.h"
#include "shared/servizi/ServiziAree.h"
#include "shared/servizi/ServiziContabilita.h"

#include <QAction>
#include <QApplication>
#include <QFormLayout>
#include <QHBoxLayout>
#include <QHeaderView>
#include <QLabel>
#include <QLineEdit>
#include <QMouseEvent>
#include <QPushButton>
#include <QTableView>
#include <QVBoxLayout>

namespace accounting {

namespace {
constexpr int RigheMovimento = 50;
// The lowest date the field accepts stands for no date: the control shows it as a blank.
const QDate DataVuota(1900, 1, 1);
}  // namespace

QVariant RigheMovimentoModello::data(const QModelIndex& index, int role) const {
  if (!index.isValid() || index.row() >= righe_.size()) return {};
  const RigaEditorMovimento& r = righe_.at(index.row());
  if (index.column() == Soggetto && role == Qt::CheckStateRole) return r.soggetto ? Qt::Checked : Qt::Unchecked;
  if (role == Qt::TextAlignmentRole && index.column() == Importo) return QVariant(Qt::AlignRight | Qt::AlignVCenter);
  if (role != Qt::DisplayRole && role != Qt::EditRole) return {};
  switch (index.column()) {
    case Codice: return r.codice;
    case Descrizione: return r.descrizione;
    case Segno: return r.segno;
    case Importo:
      // An amount of zero cents opens as an empty cell, so there is no zero to delete before
      // typing.
      if (role == Qt::EditRole) return Centesimi(r.importo) == 0 ? QVariant(QString()) : QVariant(r.importo);
      return shared::FormattaNumeroNonZero(2, r.importo);
    default: return {};
  }
}

bool RigheMovimentoModello::setData(const QModelIndex& index, const QVariant& value, int role) {
  if (!index.isValid() || index.row() >= righe_.size()) return false;
  RigaEditorMovimento& r = righe_[index.row()];
  if (index.column() == Soggetto && role == Qt::CheckStateRole) {
    // Ticking or clearing the box empties the whole line, amount included, because the code and
    // key of one kind mean nothing for the other: an account line of 50.00 that is ticked becomes
    // a blank subject line.
    r = {};
    r.soggetto = value.toInt() == Qt::Checked;
  } else if (role != Qt::EditRole) {
    return false;
  } else {
    switch (index.column()) {
      case Codice: r.codice = value.toString().trimmed().toUpper(); break;
      case Segno: {
        const QString s = value.toString().trimmed().toUpper();
        // Returning false leaves the old side in place; an empty side is accepted so that a line
        // can be cleared.
        if (!s.isEmpty() && s != Dare && s != Avere) return false;
        r.segno = s;
        break;
      }
      case Importo: {
        bool ok = true;
        const double v = LeggiImporto(value.toString(), &ok);
        if (!ok) return false;
        r.importo = v;
        break;
      }
      default: return false;
    }
  }
  Q_EMIT dataChanged(this->index(index.row(), 0), this->index(index.row(), NumeroColonne - 1));
  // The look-up runs last, when the typed code is already stored, since validaCodice() reads the
  // line back from the model.
  if (index.column() == Codice && codiceDigitato) codiceDigitato(index.row());
  return true;
}

Qt::ItemFlags RigheMovimentoModello::flags(const QModelIndex& index) const {
  if (!index.isValid()) return Qt::NoItemFlags;
  if (solaLettura_) return Qt::ItemIsSelectable;
  Qt::ItemFlags f = Qt::ItemIsSelectable | Qt::ItemIsEnabled;
  if (index.column() == Soggetto) return f | Qt::ItemIsUserCheckable;
  if (index.column() != Descrizione) f |= Qt::ItemIsEditable;
  return f;
}

QVariant RigheMovimentoModello::headerData(int section, Qt::Orientation orientation, int role) const {
  if (orientation != Qt::Horizontal || role != Qt::DisplayRole) return QAbstractTableModel::headerData(section, orientation, role);
  // Indexed by Colonna, so the titles must keep its order and number: a column added there needs
  // its title here.
  static const char* const titoli[] = {"Cliente Fornitore", "Codice conto", "Descrizione del conto", "Segno", "Importo, €"};
  return section >= 0 && section < NumeroColonne ? QString::fromUtf8(titoli[section]) : QVariant();
}

// Pads the grid with blank lines up to `minimo`; saving skips them because they have no amount.
// Loading goes through a model reset and emits no dataChanged, the signal that marks the entry as
// modified.
void RigheMovimentoModello::imposta(const QVector<RigaEditorMovimento>& righe, int minimo) {
  beginResetModel();
  righe_ = righe;
  while (righe_.size() < minimo) righe_.append(RigaEditorMovimento{});
  endResetModel();
}

// Bypasses the checks of setData(), so the caller passes a line already completed. A row outside
// the grid is ignored.
void RigheMovimentoModello::impostaRiga(int riga, const RigaEditorMovimento& r) {
  if (riga < 0 || riga >= righe_.size()) return;
  righe_[riga] = r;
  Q_EMIT dataChanged(index(riga, 0), index(riga, NumeroColonne - 1));
}

DettaglioMovimentoForm::DettaglioMovimentoForm(db::Session& dati, QWidget* parent)
    : shared::FormModifica(parent), dati_(dati) {
  setObjectName(QStringLiteral("DettaglioMovimentoForm"));
  auto* testata = new QFormLayout;
  DateEditDATAMOVIMENTO = new shared::EditorData(this);
  DateEditDATAMOVIMENTO->setObjectName(QStringLiteral("DateEditDATAMOVIMENTO"));
  DateEditDATAMOVIMENTO->setDisplayFormat(QStringLiteral("dd/MM/yyyy"));
  DateEditDATAMOVIMENTO->setCalendarPopup(true);
  DateEditDATAMOVIMENTO->setMinimumDate(DataVuota);
  DateEditDATAMOVIMENTO->setSpecialValueText(QStringLiteral(" "));
  testata->addRow(QStringLiteral(" Data di registrazione:"), DateEditDATAMOVIMENTO);
  TextEditDESCRIZIONEMOVIMENTO = new QLineEdit(this);
  TextEditDESCRIZIONEMOVIMENTO->setObjectName(QStringLiteral("TextEditDESCRIZIONEMOVIMENTO"));
  testata->addRow(QStringLiteral(" Descrizione del movimento:"), TextEditDESCRIZIONEMOVIMENTO);
  TextEditRIFDOC = new QLineEdit(this);
  TextEditRIFDOC->setObjectName(QStringLiteral("TextEditRIFDOC"));
  TextEditRIFDOC->setReadOnly(true);
  TextEditRIFDOC->setToolTip(QStringLiteral("Doppio click per modificare il documento di riferimento"));
  TextEditRIFDOC->installEventFilter(this);
  testata->addRow(QStringLiteral("Rif. doc."), TextEditRIFDOC);
  righe = new RigheMovimentoModello(this);
  righe->codiceDigitato = [this](int r) { validaCodice(r); };
  GridDETTAGLIOMOVIMENTO = new QTableView(this);
  GridDETTAGLIOMOVIMENTO->setObjectName(QStringLiteral("GridDETTAGLIOMOVIMENTO"));
  GridDETTAGLIOMOVIMENTO->setModel(righe);
  // The sides offered here are the same three values that setData() accepts; a new one has to be
  // added in both places.
  GridDETTAGLIOMOVIMENTO->setItemDelegate(new DelegatoRighe(RigheMovimentoModello::Segno,
                                                            {{QString(), QString()}, {Dare, Dare}, {Avere, Avere}},
                                                            {RigheMovimentoModello::Importo}, GridDETTAGLIOMOVIMENTO));
  GridDETTAGLIOMOVIMENTO->horizontalHeader()->setSectionResizeMode(RigheMovimentoModello::Descrizione, QHeaderView::Stretch);
  connect(GridDETTAGLIOMOVIMENTO, &QTableView::doubleClicked, this, [this](const QModelIndex& i) {
    if (i.column() == RigheMovimentoModello::Descrizione) SelezionaCodice(i.row());
  });
  auto* scegli = new QAction(QStringLiteral("Seleziona conto"), GridDETTAGLIOMOVIMENTO);
  scegli->setObjectName(QStringLiteral("SelezionaConto"));
  scegli->setShortcut(Qt::Key_F4);
  // F4 works while the grid or a cell editor inside it has the focus, not from the header fields.
  scegli->setShortcutContext(Qt::WidgetWithChildrenShortcut);
  GridDETTAGLIOMOVIMENTO->addAction(scegli);
  connect(scegli, &QAction::triggered, this, [this] { SelezionaCodice(GridDETTAGLIOMOVIMENTO->currentIndex().row()); });
  ButtonOK = new QPushButton(QStringLiteral("Conferma"), this);
  ButtonOK->setObjectName(QStringLiteral("ButtonOK"));
  ButtonANNULLA = new QPushButton(QStringLiteral("Annulla"), this);
  ButtonANNULLA->setObjectName(QStringLiteral("ButtonANNULLA"));
  auto* pulsanti = new QHBoxLayout;
  pulsanti->addStretch();
  pulsanti->addWidget(ButtonOK);
  pulsanti->addWidget(ButtonANNULLA);
  auto* l = new QVBoxLayout(this);
  l->addLayout(testata);
  l->addWidget(GridDETTAGLIOMOVIMENTO, 1);
  l->addLayout(pulsanti);
  connect(ButtonOK, &QPushButton::clicked, this, &DettaglioMovimentoForm::ButtonOKClick);
  connect(ButtonANNULLA, &QPushButton::clicked, this, &QDialog::reject);
  seguiTutto();
  connect(righe, &QAbstractItemModel::dataChanged, this, &FormModifica::segnaModificata);
  resize(900, 640);
}

// Call it after dmoAzione, anno and numero are set, since they decide what is loaded; a new entry
// does not read the last two. False means the entry could not be read and the message has been
// shown.
bool DettaglioMovimentoForm::apri() {
  QString caption = QStringLiteral("Dettaglio movimento contabile");
  const QDate oggi = shared::Oggi();
  if (dmoAzione == AzioneMovimento::Appendi) {
    movimento_ = {};
    movimento_.anno = shared::AnnoContabile;
    movimento_.descrizione = QStringLiteral("Nuovo movimento");
    // Outside the accounting year the date starts blank: with AnnoContabile 2023 and today in 2024
    // the user has to enter one, because ControllaMovimento() refuses a date of another year.
    movimento_.data = oggi.year() == shared::AnnoContabile ? oggi : QDate();
    caption += QStringLiteral(" [NUOVO]");
  } else {
    QString e;
    if (!LeggiMovimento(dati_, anno, numero, &movimento_, &e)) {
      shared::MessaggioErrore(QStringLiteral("Impossibile leggere il movimento selezionato"), e);
      return false;
    }
    if (dmoAzione == AzioneMovimento::Duplica) {
      // A new entry of the accounting year, not printed.
      movimento_.anno = shared::AnnoContabile;
      // Number 0 makes ScriviMovimento() draw a new number instead of replacing the source entry.
      movimento_.numero = 0;
      movimento_.data = oggi.year() == shared::AnnoContabile ? oggi : QDate();
      movimento_.stampato = movimento_.movimentoChiusura = movimento_.movimentoApertura = false;
      movimento_.chiusuraPatrimoniale = movimento_.stampatoIva = false;
      movimento_.progressivo = QStringLiteral("=");
      caption += QStringLiteral(" [DUPLICAZIONE]");
    }
  }
  ImpostaDataCampo(DateEditDATAMOVIMENTO, movimento_.data);
  TextEditDESCRIZIONEMOVIMENTO->setText(movimento_.descrizione);
  mostraDocumento();
  // The extra line leaves room to add one: 20 lines open as 50, 50 lines as 51.
  righe->imposta(movimento_.righe, std::max<int>(RigheMovimento, int(movimento_.righe.size()) + 1));
  const bool bloccato = dmoAzione == AzioneMovimento::Modifica && movimento_.stampato;
  if (bloccato) {
    caption += QStringLiteral(" [NON MODIFICABILE]");
    DateEditDATAMOVIMENTO->setEnabled(false);
    TextEditDESCRIZIONEMOVIMENTO->setEnabled(false);
    righe->impostaSolaLettura(true);
  }
  // The button also governs the grid's picker and the document link, so a user without the modify
  // right cannot use those either.
  ButtonOK->setEnabled(!bloccato && shared::UtenteAbilitato(10, shared::LivelloModifica));
  setWindowTitle(caption);
  impostaModificata(false);  // what was read is no change
  return true;
}

// Shows the link as year/number, for example 2024/15, and leaves the field blank when the entry
// has no document or its row is not found.
void DettaglioMovimentoForm::mostraDocumento() {
  TextEditRIFDOC->clear();
  if (movimento_.idFattura == 0) return;
  db::Query q(&dati_);
  q.setSql(QStringLiteral("SELECT ANNO, NUMDOCUMENTO FROM FATTURE WHERE IDUNICO = ?"));
  q.addBind(movimento_.idFattura);
  if (q.open() && !q.eof()) TextEditRIFDOC->setText(q.value(0).toString() + QLatin1Char('/') + q.value(1).toString());
}

bool DettaglioMovimentoForm::eventFilter(QObject* watched, QEvent* event) {
  if (watched == TextEditRIFDOC && event->type() == QEvent::MouseButtonDblClick && ButtonOK->isEnabled()) {
    SelezionaDocumento();
    // The event stops here, so the line edit does not also select text on the double click.
    return true;
  }
  return QDialog::eventFilter(watched, event);
}

void DettaglioMovimentoForm::SelezionaDocumento() {
  const auto& s = shared::ServiziAree::fattureRicevute();
  // The picker is a service that may not be set; that case and a choice without a positive key
  // both keep the current link.
  const qint64 id = s.selectFatture ? s.selectFatture() : 0;
  if (id <= 0) return;
  movimento_.idFattura = id;
  mostraDocumento();
}

// Completes a line from the typed code: a subject line from the client or supplier key, an account
// line from the chart of accounts. Text that gives no key leaves a subject line as typed.
void DettaglioMovimentoForm::validaCodice(int riga) {
  RigaEditorMovimento r = righe->righe().value(riga);
  if (r.soggetto) {
    bool ok = false;
    qint64 codice = r.codice.toLongLong(&ok);
    // A full subject account is accepted as well as the bare key: the first six characters are
    // dropped, so both 42 and 05.01.42 give 42.
    if (!ok) codice = r.codice.mid(6).toLongLong(&ok);
    if (!ok || codice <= 0) return;
    r.id = codice;
    r.codice = shared::ContoSoggetto(nullptr, codice);
    r.descrizione = shared::NomeSoggetto(nullptr, codice, false, false, false, true);
  } else {
    r.codice = NormalizzaCodiceConto(r.codice, true);
    // Codes under seven characters that do not start with "05." are only normalised, without a
    // query.
    if (r.codice.size() >= 7 || r.codice.startsWith(QLatin1String("05."))) {
      db::Query q(&dati_);
      q.setSql(QStringLiteral("SELECT IDUNICO, CODICEALFA, DESCRIZIONE FROM PIANODEICONTI WHERE CODICEALFA = ?"));
      q.addBind(r.codice);
      if (q.open() && !q.eof()) {
        r.id = q.value(0).toLongLong();
        r.codice = q.value(1).toString();
        r.descrizione = q.value(2).toString();
      }
    }
  }
  const auto prima = righe->codiceDigitato;
  righe->codiceDigitato = nullptr;
  righe->impostaRiga(riga, r);
  righe->codiceDigitato = prima;
}

void DettaglioMovimentoForm::SelezionaCodice(int riga) {
  // The row is -1 when F4 is pressed with no current cell.
  if (riga < 0 || !ButtonOK->isEnabled()) return;
  RigaEditorMovimento r = righe->righe().value(riga);
  if (r.soggetto) {
    bool ok = false;
    const qint64 codice =
        shared::EseguiSelectSoggetti(false, 0, std::nullopt, -1, nullptr, {}, 0, false).toLongLong(&ok);
    if (!ok || codice <= 0) return;
    r.id = codice;
    r.codice = shared::ContoSoggetto(nullptr, codice);
    r.descrizione = shared::NomeSoggetto(nullptr, codice, false, false, false, true);
  } else {
    QString codice, descrizione;
    double perc = 100;
    const qint64 id = shared::EseguiSelectConto(r.id, &codice, &descrizione, &perc);
    if (id <= 0) return;
    r.id = id;
    r.codice = codice;
    r.descrizione = descrizione;
  }
  righe->impostaRiga(riga, r);
}

void DettaglioMovimentoForm::ButtonOKClick() { accept(); }

// Copies the screen into movimento_ and writes it. The document link, the flags and the
// progressive stay as apri() or SelezionaDocumento() left them and are saved with the lines. False
// means nothing was recorded.
bool DettaglioMovimentoForm::salvaForm() {
  movimento_.data = DataCampo(DateEditDATAMOVIMENTO);
  movimento_.descrizione = TextEditDESCRIZIONEMOVIMENTO->text();
  movimento_.righe = righe->righe();
  const EsitoControlloMovimento esito = ControllaMovimento(movimento_);
  // Refused without a message, as TestoControlloMovimento() has no text for an empty entry.
  if (esito == EsitoControlloMovimento::Vuoto) return false;
  if (esito != EsitoControlloMovimento::Valido) {
    shared::MessaggioErrore(TestoControlloMovimento(esito, movimento_.anno));
    return false;
  }
  QString errore;
  QApplication::setOverrideCursor(Qt::WaitCursor);
  numeroScritto = ScriviMovimento(dati_, movimento_, &errore);
  QApplication::restoreOverrideCursor();
  if (numeroScritto <= 0) {
    shared::MessaggioErrore(QStringLiteral("Impossibile registrare il movimento"), errore);
    return false;
  }
  lResult = true;
  return true;
}

// Runs the dialog on the main window's session and returns the number written; a change gives back
// the number it was opened with. Without a main window, after a failed load or when nothing was
// saved the result is 0.
qint64 EseguiDettaglioMovimento(AzioneMovimento azione, int anno, qint64 numero) {
  shared::DatiMainForm* m = shared::MainForm();
  if (!m) return 0;
  DettaglioMovimentoForm f(m->SessionDATA, m->finestra);
  f.dmoAzione = azione;
  f.anno = anno;
  f.numero = numero;
  if (!f.apri()) return 0;
  f.exec();
  return f.lResult ? f.numeroScritto : 0;
}

}  // namespace accounting
