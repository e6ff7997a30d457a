/*
 * Shows the offices of UFFICI one kind at a time, to edit them or to pick one. The constructor
 * builds and connects the widgets without touching the table; the caller then sets lRicerca,
 * cCodice and nFiltro, and the first show opens the table, binds the detail boxes and applies the
 * filter. From there the list, the boxes and the handlers share the current row of TableUFFICI. A
 * picker leaves its choice in cResult, while pending edits are posted when the filter changes or
 * the form is destroyed. The import changes no row: it turns a pasted list into SQL text.
 */
#include "practices/economia/TabellaUfficiForm.h"

#include "practices/ServiziPratiche.h"
#include "shared/dati/AccessoDati.h"
#include "shared/dati/FileSistema.h"
#include "shared/moduli/GestoriForm.h"
#include "shared/dati/Globali.h"
#include "shared/dialoghi/Input.h"
#include "shared/moduli/LegamiCampi.h"
#include "shared/dati/Messaggi.h"
#include "shared/griglie/ModelloTabella.h"
#include "shared/griglie/VistaGriglia.h"

#include <QApplication>
#include <QCheckBox>
#include <QClipboard>
#include <QComboBox>
#include <QFormLayout>
#include <QGroupBox>
#include <QHBoxLayout>
#include <QHeaderView>
#include <QLabel>
#include <QLineEdit>
#include <QMenu>
#include <QPushButton>
#include <QSet>
#include <QVBoxLayout>

namespace practices {

namespace {

// Closed offices are listed in silver.
class ModelloUffici : public shared::ModelloTabella {
 public:
  using shared::ModelloTabella::ModelloTabella;
  QVariant data(const QModelIndex& i, int ruolo) const override {
    if (ruolo == Qt::ForegroundRole && i.isValid()) {
      // A table without SOPPRESSO gives a negative index, and the row keeps the base model's
      // colour.
      const int campo = tabella()->fieldIndex(QStringLiteral("SOPPRESSO"));
      if (campo >= 0 && tabella()->valueAt(i.row(), campo).toBool()) return QColor(192, 192, 192);
    }
    return shared::ModelloTabella::data(i, ruolo);
  }
};

// An SQL text literal with its quotes doubled: L'AQUILA becomes 'L''AQUILA'. The import script is
// plain text without bound values, so a town with an apostrophe would otherwise end its literal
// early.
QString letterale(const QString& testo) { return QLatin1Char('\'') + QString(testo).replace(QLatin1Char('\''), QLatin1String("''")) + QLatin1Char('\''); }

}  // namespace

// The texts are data as well as labels: filtra compares them with UFFICIO and ScriptImportazione
// tests two of them. Their order counts too, since nFiltro is a position in this list starting
// from 1.
const QStringList& TTabellaUfficiForm::TipiUfficio() {
  static const QStringList t = {QStringLiteral("ENTE"), QStringLiteral("UFFICIO DEL DEMANIO"),
                                QStringLiteral("UFFICIO DELLE ENTRATE"), QStringLiteral("U.P.T. CATASTO"),
                                QStringLiteral("U.P.T. CONS. RR.II.")};
  return t;
}

TTabellaUfficiForm::TTabellaUfficiForm(QWidget* parent) : QDialog(parent) {
  setObjectName(QStringLiteral("TabellaUfficiForm"));
  setWindowTitle(QStringLiteral("Tabella Uffici"));
  auto* h = new QHBoxLayout(this);
  auto* sinistra = new QVBoxLayout;
  auto* filtri = new QFormLayout;
  ricerca_ = new QLineEdit;
  ricerca_->setObjectName(QStringLiteral("TextEditRICERCAUFFICI"));
  filtri->addRow(QStringLiteral(" Ricerca Uffici:"), ricerca_);
  tipo_ = new QComboBox;
  tipo_->setObjectName(QStringLiteral("ComboBoxTIPOUFFICIO"));
  tipo_->addItems(TipiUfficio());
  filtri->addRow(QStringLiteral(" Tipo Ufficio:"), tipo_);
  soloAttivi_ = new QCheckBox(QStringLiteral("Solo attivi"));
  soloAttivi_->setObjectName(QStringLiteral("CheckBoxSOLOATTIVI"));
  filtri->addRow(QString(), soloAttivi_);
  sinistra->addLayout(filtri);
  lista_ = new shared::VistaGriglia;
  lista_->setObjectName(QStringLiteral("DBTreeListTIPOLOGIE"));
  lista_->setSelectionBehavior(QAbstractItemView::SelectRows);
  lista_->setSelectionMode(QAbstractItemView::SingleSelection);
  lista_->setEditTriggers(QAbstractItemView::NoEditTriggers);
  lista_->horizontalHeader()->setVisible(false);
  lista_->horizontalHeader()->setStretchLastSection(true);
  sinistra->addWidget(lista_, 1);
  h->addLayout(sinistra, 1);

  auto* destra = new QVBoxLayout;
  auto* dettaglio = new QGroupBox(QStringLiteral(" Dettaglio ufficio selezionato "));
  auto* d = new QFormLayout(dettaglio);
  // Each call also appends its box to dettaglio_, so the order of the calls here, with the check
  // box in between, is the order of the field names in FormShow.
  auto campo = [this](QFormLayout* l, const QString& etichetta, const char* nome) {
    auto* e = new QLineEdit;
    e->setObjectName(QLatin1String(nome));
    l->addRow(etichetta, e);
    dettaglio_ << e;
    return e;
  };
  campo(d, QStringLiteral(" Codice:"), "EditCODICE");
  campo(d, QStringLiteral(" Città:"), "EditCITTA");
  campo(d, QStringLiteral(" Provincia:"), "EditPROVINCIA");
  destra->addWidget(dettaglio);
  auto* periodo = new QGroupBox(QStringLiteral(" Periodo di attività "));
  auto* p = new QFormLayout(periodo);
  auto* soppresso = new QCheckBox(QStringLiteral("Soppresso"));
  soppresso->setObjectName(QStringLiteral("CheckBoxSOPPRESSO"));
  p->addRow(QString(), soppresso);
  dettaglio_ << soppresso;
  campo(p, QStringLiteral(" Dalla data:"), "EditATTIVODAL");
  campo(p, QStringLiteral(" Alla data:"), "EditATTIVOAL");
  campo(p, QStringLiteral(" Descrizione:"), "EditPERIODO");
  destra->addWidget(periodo);
  destra->addStretch();
  auto* pulsanti = new QHBoxLayout;
  auto pulsante = [pulsanti](const char* nome, const QString& testo) {
    auto* b = new QPushButton(testo);
    b->setObjectName(QLatin1String(nome));
    // In a dialog, Enter in a line edit would otherwise press an auto-default button, so searching
    // for a town could close the form.
    b->setAutoDefault(false);
    pulsanti->addWidget(b);
    return b;
  };
  importa_ = pulsante("ButtonIMPORTA", QStringLiteral("Importa"));
  ok_ = pulsante("ButtonOK", QStringLiteral("OK"));
  chiudi_ = pulsante("ButtonCHIUDI", QStringLiteral("Chiudi"));
  // Both stay hidden until FormShow knows the mode, which the caller sets after construction.
  importa_->hide();
  ok_->hide();
  destra->addLayout(pulsanti);
  h->addLayout(destra);

  connect(chiudi_, &QPushButton::clicked, this, &QDialog::reject);
  connect(ok_, &QPushButton::clicked, this, &TTabellaUfficiForm::ButtonOKClick);
  connect(importa_, &QPushButton::clicked, this, &TTabellaUfficiForm::ButtonIMPORTAClick);
  connect(tipo_, &QComboBox::currentIndexChanged, this, &TTabellaUfficiForm::filtra);
  connect(soloAttivi_, &QCheckBox::toggled, this, &TTabellaUfficiForm::filtra);
  connect(ricerca_, &QLineEdit::textChanged, this, &TTabellaUfficiForm::cerca);
  // lRicerca is read at the click, not at the connection, because it still has its default value
  // here.
  connect(lista_, &QAbstractItemView::doubleClicked, this, [this] {
    if (lRicerca) ButtonOKClick();
  });
}

TTabellaUfficiForm::~TTabellaUfficiForm() {
  // Closing with Chiudi or the window's own button does not discard an edit: what is still pending
  // in the table is posted here.
  if (TableUFFICI.isActive() && TableUFFICI.state() != db::DataSetState::Browse) TableUFFICI.post();
}

void TTabellaUfficiForm::showEvent(QShowEvent* e) {
  QDialog::showEvent(e);
  // A dialog gets a show event each time it is shown again. FormShow must run once, or the combo
  // would lose a second kind and the actions would be added twice.
  if (!mostrato_) {
    mostrato_ = true;
    FormShow();
  }
}

void TTabellaUfficiForm::FormShow() {
  shared::DatiMainForm* m = shared::MainForm();
  // A picker opens the table read-only. When the opening fails the form stays on screen without a
  // list, which is why the handlers test isActive first.
  const bool aperta = m && shared::ApriTabellaProtetta(TableUFFICI, &m->SessionSYSTEM, shared::SystemPath,
                                                       QStringLiteral("UFFICI"), QStringLiteral("CittaIndex"),
                                                       {.solaLettura = lRicerca});
  if (!aperta) {
    shared::MessaggioErrore(QStringLiteral("Impossibile aprire la tabella degli uffici."), TableUFFICI.lastError());
    return;
  }
  shared::ColonnaGriglia citta;
  citta.campo = QStringLiteral("CITTA");
  // The single column joins town and period: CITTA "ROMA" with PERIODO "1998-2005" reads "ROMA
  // 1998-2005". A row just appended has no town yet and shows as NUOVO UFFICIO.
  citta.testo = [](const shared::RigaGriglia& r) {
    QString t = r.valore(QStringLiteral("CITTA")).toString();
    if (t.isEmpty()) return QStringLiteral("NUOVO UFFICIO");
    const QString periodo = r.valore(QStringLiteral("PERIODO")).toString();
    if (!periodo.isEmpty()) t += QLatin1Char(' ') + periodo;
    return t;
  };
  lista_->impostaModello(new ModelloUffici(&TableUFFICI, {citta}, lista_));
  // Matched by position with dettaglio_: seven names for seven widgets. A box added in the
  // constructor needs its name at the same place here, or the boxes after it are bound to the
  // wrong field.
  const char* campi[] = {"CODICE", "CITTA", "PROVINCIA", "SOPPRESSO", "ATTIVODAL", "ATTIVOAL", "PERIODO"};
  for (int i = 0; i < dettaglio_.size(); ++i) shared::LegameCampo::lega(dettaglio_.at(i), &TableUFFICI, QLatin1String(campi[i]));
  // A box that is already read-only stays so; picker mode can add the restriction but editing mode
  // never lifts it.
  for (QWidget* w : dettaglio_)
    if (auto* e = qobject_cast<QLineEdit*>(w)) e->setReadOnly(lRicerca || e->isReadOnly());
  // nFiltro 3 removes the item at index 2, UFFICIO DELLE ENTRATE. From here the combo's indexes
  // may differ from those of TipiUfficio, so the form goes on by text.
  if (nFiltro > 0 && nFiltro <= tipo_->count()) tipo_->removeItem(nFiltro - 1);
  const int entrate = tipo_->findText(QStringLiteral("UFFICIO DELLE ENTRATE"));
  // When the preferred kind was left out, the first one left is chosen. The signal is blocked and
  // filtra called directly, because setCurrentIndex emits nothing if the index does not change,
  // and the list would then stay unfiltered.
  tipo_->blockSignals(true);
  tipo_->setCurrentIndex(entrate >= 0 ? entrate : 0);
  tipo_->blockSignals(false);
  filtra();
  if (lRicerca) {
    chiudi_->setText(QStringLiteral("Annulla"));
    ok_->show();
    lista_->setContextMenuPolicy(Qt::NoContextMenu);
    // A check box has no read-only state, so in picker mode it is disabled instead.
    for (QWidget* w : dettaglio_)
      if (qobject_cast<QCheckBox*>(w)) w->setEnabled(false);
  } else {
    // The actions belong to the list itself, so they make up its context menu and their shortcuts
    // work without opening it.
    lista_->setContextMenuPolicy(Qt::ActionsContextMenu);
    auto* appendi = new QAction(QStringLiteral("Appendi nuovo ufficio"), lista_);
    appendi->setObjectName(QStringLiteral("AppendinuovoUfficio1"));
    appendi->setShortcut(QKeySequence(Qt::CTRL | Qt::Key_Insert));
    connect(appendi, &QAction::triggered, this, &TTabellaUfficiForm::AppendinuovoUfficio1Click);
    auto* elimina = new QAction(QStringLiteral("Elimina ufficio"), lista_);
    elimina->setObjectName(QStringLiteral("Eliminaufficio1"));
    elimina->setShortcut(QKeySequence(Qt::CTRL | Qt::Key_Delete));
    connect(elimina, &QAction::triggered, this, &TTabellaUfficiForm::Eliminaufficio1Click);
    lista_->addActions({appendi, elimina});
  }
  // Must come after filtra, which ends on the first row and would undo this positioning.
  if (!cCodice.isEmpty()) TableUFFICI.locate(QStringLiteral("CODICE"), {cCodice}, {.caseInsensitive = true});
  importa_->setVisible(shared::ModalitaSviluppo() && !lRicerca);
  shared::InstallaGestoriForm(this);
}

void TTabellaUfficiForm::filtra() {
  if (!TableUFFICI.isActive()) return;
  // A pending edit is posted before the filter changes the set of rows under it.
  if (TableUFFICI.state() != db::DataSetState::Browse) TableUFFICI.post();
  QString condizione = QStringLiteral("UPPER(UFFICIO) = UPPER(?)");
  QVariantList valori{tipo_->currentText()};
  if (soloAttivi_->isChecked()) {
    // An unset SOPPRESSO counts as active: neither the append action nor the import script fills
    // that field. The value is added together with its placeholder, so the two stay in step.
    condizione += QStringLiteral(" AND (SOPPRESSO IS NULL OR SOPPRESSO = ?)");
    valori << false;
  }
  TableUFFICI.setFilter(condizione, valori);
  TableUFFICI.first();
}

// Moves to the first town starting with the typed text, in either case: "bol" reaches BOLOGNA.
// Nothing is hidden, and an emptied box goes back to the first row.
void TTabellaUfficiForm::cerca(const QString& testo) {
  if (!TableUFFICI.isActive()) return;
  if (testo.isEmpty())
    TableUFFICI.first();
  else
    TableUFFICI.locate(QStringLiteral("CITTA"), {testo}, {.caseInsensitive = true, .partialKey = true});
}

void TTabellaUfficiForm::AppendinuovoUfficio1Click() {
  if (lRicerca || TableUFFICI.isReadOnly() || !shared::ChiediConferma(QStringLiteral("Inserire un nuovo ufficio?"))) return;
  if (!TableUFFICI.append()) return;
  // The new row takes the kind shown in the combo; without it the row would not meet the filter
  // that is active.
  TableUFFICI.setValue(QStringLiteral("UFFICIO"), tipo_->currentText());
  TableUFFICI.post();
}

void TTabellaUfficiForm::Eliminaufficio1Click() {
  if (lRicerca || TableUFFICI.isReadOnly() || TableUFFICI.isEmpty()) return;
  if (!shared::ChiediConferma(QStringLiteral("Eliminare dalla tabella l'ufficio di ") +
                              TableUFFICI.value(QStringLiteral("CITTA")).toString() + QStringLiteral("?")))
    return;
  TableUFFICI.remove();
}

// The one place that sets cResult, so an empty result tells the caller that nothing was chosen.
// With no office listed the click does nothing and the form stays open.
void TTabellaUfficiForm::ButtonOKClick() {
  if (!TableUFFICI.isActive() || TableUFFICI.isEmpty()) return;
  cResult = TableUFFICI.value(QStringLiteral("CODICE")).toString() + QLatin1Char('\t') +
            TableUFFICI.value(QStringLiteral("CITTA")).toString();
  accept();
}

// Compares the pasted list with the stored rows by code, without touching the database. With A1
// and B2 stored and lines for B2 and C3, the script deletes A1, inserts C3 and leaves B2 as it is,
// even if its name differs. A line without a tab stops the work before script is cleared, and
// errore must then not be null.
bool TTabellaUfficiForm::ScriptImportazione(const QString& tipo, const QStringList& righe,
                                            const QList<QPair<QString, QString>>& presenti,
                                            const std::function<QString(const QString&)>& provincia, QString* script,
                                            QString* errore) {
  QStringList codici;
  QHash<QString, QString> citta;
  for (int i = 0; i < righe.size(); ++i) {
    const QString& r = righe.at(i);
    // Text that ends with a line feed gives an empty last piece, which must not count as a bad
    // line.
    if (r.trimmed().isEmpty()) continue;
    const qsizetype tab = r.indexOf(QLatin1Char('\t'));
    if (tab < 0) {
      *errore = QStringLiteral("Errore tabulazione in: ") + QString::number(i) + QStringLiteral(" - ") + r;
      return false;
    }
    const QString codice = r.left(tab).trimmed().toUpper();
    // For a code listed twice the first line wins.
    if (codici.contains(codice)) continue;
    QString nome = r.mid(tab + 1);
    const QString prefisso = tipo == QLatin1String("U.P.T. CATASTO")        ? QStringLiteral("U.P.T. Catasto ")
                             : tipo == QLatin1String("U.P.T. CONS. RR.II.") ? QStringLiteral("U.P.T. Cons. RR.II. ")
                                                                             : QString();
    // Everything through the prefix is dropped, so "U.P.T. Catasto Roma" becomes "ROMA". The
    // search is case-sensitive and must come before the upper-casing below.
    if (!prefisso.isEmpty() && nome.contains(prefisso)) nome = nome.mid(nome.indexOf(prefisso) + prefisso.size());
    codici << codice;
    citta.insert(codice, nome.trimmed().toUpper());
  }
  QSet<QString> gia;
  script->clear();
  // The rows passed in must be of this kind alone: one of another kind would not be found in the
  // pasted list and would get a DELETE.
  for (const auto& [codice, nomeCitta] : presenti) {
    gia.insert(codice);
    if (!codici.contains(codice))
      *script += QStringLiteral("DELETE FROM UFFICI WHERE CODICE = ") + letterale(codice) + QStringLiteral(";\n");
  }
  // Goes through the list and not the hash, which has no order, so the inserts follow the pasted
  // lines.
  for (const QString& codice : codici) {
    if (gia.contains(codice)) continue;
    const QString c = citta.value(codice);
    const QString p = provincia(c);
    if (p.isNull()) continue;  // the province was not given: the office is skipped
    *script += QStringLiteral("INSERT INTO UFFICI (CITTA, PROVINCIA, CODICE, UFFICIO) VALUES (") + letterale(c) +
               QStringLiteral(", ") + letterale(p) + QStringLiteral(", ") + letterale(codice) + QStringLiteral(", ") +
               letterale(tipo) + QStringLiteral(");\n");
  }
  return true;
}

bool TTabellaUfficiForm::ButtonIMPORTAClick() {
  shared::DatiMainForm* m = shared::MainForm();
  if (!m || !TableUFFICI.isActive()) return false;
  const QStringList righe = QApplication::clipboard()->text().split(QLatin1Char('\n'));
  QList<QPair<QString, QString>> presenti;
  for (int i = 0; i < TableUFFICI.recordCount(); ++i) {
    const int c = TableUFFICI.fieldIndex(QStringLiteral("CODICE")), t = TableUFFICI.fieldIndex(QStringLiteral("CITTA"));
    presenti.append({TableUFFICI.valueAt(i, c).toString(), TableUFFICI.valueAt(i, t).toString()});
  }
  QString precedente;
  // Looks the town up in COMUNI and asks the user only when no province is found there, offering
  // the last answer again. A null result means the question was cancelled, and the office is
  // skipped.
  auto provincia = [&](const QString& citta) -> QString {
    const QVariant p = db::scalar(m->SessionSYSTEM, QStringLiteral("SELECT PROVINCIA FROM COMUNI WHERE UPPER(COMUNE) = ?"),
                                  {citta.toUpper()});
    if (p.isValid() && !p.toString().isEmpty()) return p.toString();
    const std::optional<QString> r = shared::ChiediTesto(citta, QStringLiteral("Provincia"), precedente);
    if (!r) return QString();
    precedente = *r;
    // An empty answer that was confirmed must not look like a cancelled one, so a null string
    // becomes an empty, non-null one and the office is inserted with a blank province.
    return r->isNull() ? QStringLiteral("") : *r;
  };
  QString script, errore;
  QStringList pulite;
  for (QString r : righe) pulite << r.remove(QLatin1Char('\r'));
  if (!ScriptImportazione(tipo_->currentText(), pulite, presenti, provincia, &script, &errore)) {
    shared::MessaggioErrore(errore);
    return false;
  }
  // The script replaces the pasted list, so another run needs the list copied again. On a bad line
  // the clipboard is left as it was.
  QApplication::clipboard()->setText(script);
  shared::MostraMessaggio(QStringLiteral(
      "Operazione terminata. Per l'importazione eseguire le Query presenti nel blocco degli appunti"));
  return true;
}

// The three fields must be set before exec, because FormShow reads them at the first show.
QString EseguiTabellaUffici(bool ricerca, const QString& codice, int filtro) {
  TTabellaUfficiForm f(shared::MainForm() ? shared::MainForm()->finestra : nullptr);
  f.lRicerca = ricerca;
  f.cCodice = codice;
  f.nFiltro = filtro;
  f.exec();
  return f.cResult;
}

}  // namespace practices
