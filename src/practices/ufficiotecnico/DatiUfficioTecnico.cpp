/*
 * Edits the contact data of a municipality's technical office and the choice of form templates, in
 * a dialog with two possible storage targets. Given a practice table, it loads and writes that
 * table's office fields; without one it works on the UFFICIOTECNICO row of the municipality code.
 * The constructor builds the widgets, loads the values and fills the template list last. OK runs
 * verifica and then scrivi, and the dialog closes as accepted only when both succeed. The
 * registration function at the end makes the dialog reachable from the shared services and from
 * the practice form.
 */
#include "practices/ufficiotecnico/DatiUfficioTecnico.h"

#include "platform/db/Query.h"
#include "platform/db/Table.h"
#include "practices/form/CablaggioPratica.h"
#include "practices/form/PraticaForm.h"
#include "shared/dati/Date.h"
#include "shared/dati/Globali.h"
#include "shared/dati/Messaggi.h"
#include "shared/servizi/ServiziAree.h"
#include "shared/servizi/ServiziPratiche.h"

#include <QCheckBox>
#include <QComboBox>
#include <QCompleter>
#include <QDialogButtonBox>
#include <QDir>
#include <QFileInfo>
#include <QFormLayout>
#include <QHBoxLayout>
#include <QLineEdit>
#include <QPushButton>
#include <QVBoxLayout>

namespace practices {

namespace {

// The template families of the building-permit forms (the folders under each kind).
const QStringList& famiglie() {
  // Each code does double duty: it is compared with the folder names under MODELLIPDF/MUE/CILA and
  // looked up as SIGLAREGIONE in PROVINCE. A folder whose code is not listed here is never
  // offered.
  static const QStringList f{QStringLiteral("ITA"), QStringLiteral("MAR"), QStringLiteral("LAZ"), QStringLiteral("TOS"),
                             QStringLiteral("EMR"), QStringLiteral("FVG"), QStringLiteral("CAM"), QStringLiteral("VEN"),
                             QStringLiteral("LOM"), QStringLiteral("ABR"), QStringLiteral("UMB"), QStringLiteral("CAL"),
                             QStringLiteral("SIC"), QStringLiteral("PUG")};
  return f;
}

// Null while there is no main form, so code using this session has to test for that first.
db::Session* sistema() { return shared::MainForm() ? &shared::MainForm()->SessionSYSTEM : nullptr; }

// Provinces of the municipalities of that name valid today.
QStringList provinceDelComune(const QString& nome) {
  QStringList r;
  if (!sistema() || nome.trimmed().isEmpty()) return r;
  db::Query q(sistema());
  q.setSql(QStringLiteral("SELECT PROVINCIA, DATAINIZIO, DATAFINE FROM COMUNI WHERE COMUNE = ?"));
  static const QLocale italiano(QLocale::Italian, QLocale::Italy);
  // The name is trimmed and uppercased before the lookup, so " Roma " is searched as "ROMA".
  q.addBind(italiano.toUpper(nome.trimmed()));
  const QDate oggi = shared::Oggi();
  for (q.open(); q.isActive() && !q.eof(); q.next()) {
    // A missing start or end date counts as open, and both limits are inclusive: a row ending
    // today is still valid. A province found in several valid rows is listed once.
    const QDate inizio = q.value(1).toDate(), fine = q.value(2).toDate();
    if ((!inizio.isValid() || inizio <= oggi) && (!fine.isValid() || fine >= oggi) && !r.contains(q.value(0).toString()))
      r << q.value(0).toString();
  }
  return r;
}

// Gives an empty string when there is no system session or no such province; CaricaModelliForzati
// then leaves the template list without a selection.
QString regioneDellaProvincia(const QString& sigla) {
  if (!sistema()) return {};
  return db::scalar(*sistema(), QStringLiteral("SELECT SIGLAREGIONE FROM PROVINCE WHERE SIGLA = ?"), {sigla.trimmed().toUpper()})
      .toString();
}

}  // namespace

TDatiUfficioTecnicoForm::TDatiUfficioTecnicoForm(db::Table* pratica, const QString& codiceComune, QWidget* parent)
    : QDialog(parent), pratica_(pratica), cCodiceComune(codiceComune) {
  setObjectName(QStringLiteral("DatiUfficioTecnicoForm"));
  setWindowTitle(QStringLiteral("Dati ufficio tecnico"));
  auto* v = new QVBoxLayout(this);
  auto* modulo = new QFormLayout;
  v->addLayout(modulo);

  auto* riga = new QHBoxLayout;
  cxLookupComboBoxUFFICIOTECNICOCOMUNE = new QComboBox;
  cxLookupComboBoxUFFICIOTECNICOCOMUNE->setObjectName(QStringLiteral("cxLookupComboBoxUFFICIOTECNICOCOMUNE"));
  cxLookupComboBoxUFFICIOTECNICOCOMUNE->setEditable(true);
  // Typed text must not become a list item, so the list holds only names read from COMUNI.
  cxLookupComboBoxUFFICIOTECNICOCOMUNE->setInsertPolicy(QComboBox::NoInsert);
  if (sistema()) {
    QStringList nomi;
    db::Query q(sistema());
    // The list takes only rows with no end date, while provinceDelComune also accepts an end date
    // still to come. A typed name missing from the list can therefore still pass verifica.
    q.setSql(QStringLiteral("SELECT DISTINCT COMUNE FROM COMUNI WHERE DATAFINE IS NULL AND PROVINCIA <> 'EE' ORDER BY COMUNE"));
    for (q.open(); q.isActive() && !q.eof(); q.next()) nomi << q.value(0).toString();
    cxLookupComboBoxUFFICIOTECNICOCOMUNE->addItems(nomi);
  }
  cxLookupComboBoxUFFICIOTECNICOCOMUNE->completer()->setCaseSensitivity(Qt::CaseInsensitive);
  // Filling an empty combo box selects its first item; without this reset the dialog would show
  // the first municipality when nothing is loaded afterwards.
  cxLookupComboBoxUFFICIOTECNICOCOMUNE->setCurrentIndex(-1);
  cxDBTextEditUFFICIOTECNICOPROVINCIA = new QLineEdit;
  cxDBTextEditUFFICIOTECNICOPROVINCIA->setObjectName(QStringLiteral("cxDBTextEditUFFICIOTECNICOPROVINCIA"));
  cxDBTextEditUFFICIOTECNICOPROVINCIA->setMaxLength(2);
  // textEdited fires only for the user's typing, so the setText inside does not call this handler
  // again.
  connect(cxDBTextEditUFFICIOTECNICOPROVINCIA, &QLineEdit::textEdited, this, [this](const QString& t) {
    if (t != t.toUpper()) cxDBTextEditUFFICIOTECNICOPROVINCIA->setText(t.toUpper());
  });
  riga->addWidget(cxLookupComboBoxUFFICIOTECNICOCOMUNE, 1);
  riga->addWidget(cxDBTextEditUFFICIOTECNICOPROVINCIA);
  modulo->addRow(QStringLiteral("Comune e provincia:"), riga);
  // Two signals are needed: editingFinished covers a name typed by hand, activated one picked from
  // the list.
  connect(cxLookupComboBoxUFFICIOTECNICOCOMUNE->lineEdit(), &QLineEdit::editingFinished, this,
          &TDatiUfficioTecnicoForm::provinciaDaComune);
  connect(cxLookupComboBoxUFFICIOTECNICOCOMUNE, &QComboBox::activated, this, &TDatiUfficioTecnicoForm::provinciaDaComune);

  cxDBTextEditUFFICIOTECNICOINDIRIZZO = new QLineEdit;
  cxDBTextEditUFFICIOTECNICOINDIRIZZO->setObjectName(QStringLiteral("cxDBTextEditUFFICIOTECNICOINDIRIZZO"));
  modulo->addRow(QStringLiteral("Indirizzo:"), cxDBTextEditUFFICIOTECNICOINDIRIZZO);
  cxDBTextEditUFFICIOTECNICOPEC = new QLineEdit;
  cxDBTextEditUFFICIOTECNICOPEC->setObjectName(QStringLiteral("cxDBTextEditUFFICIOTECNICOPEC"));
  modulo->addRow(QStringLiteral("Posta elettronica:"), cxDBTextEditUFFICIOTECNICOPEC);
  cxDBCheckBoxUFFICIOTECNICOSUAP = new QCheckBox(QStringLiteral("Sportello Unico Attività Produttive"));
  cxDBCheckBoxUFFICIOTECNICOSUAP->setObjectName(QStringLiteral("cxDBCheckBoxUFFICIOTECNICOSUAP"));
  cxDBCheckBoxUFFICIOTECNICOSUE = new QCheckBox(QStringLiteral("Sportello Unico Edilizia"));
  cxDBCheckBoxUFFICIOTECNICOSUE->setObjectName(QStringLiteral("cxDBCheckBoxUFFICIOTECNICOSUE"));
  modulo->addRow(QString(), cxDBCheckBoxUFFICIOTECNICOSUAP);
  modulo->addRow(QString(), cxDBCheckBoxUFFICIOTECNICOSUE);
  auto* forza = new QHBoxLayout;
  cxCheckBoxFORZAMODELLO = new QCheckBox(QStringLiteral("Utilizza modulistica di altra regione"));
  cxCheckBoxFORZAMODELLO->setObjectName(QStringLiteral("cxCheckBoxFORZAMODELLO"));
  cxComboBoxMODELLOFORZATO = new QComboBox;
  cxComboBoxMODELLOFORZATO->setObjectName(QStringLiteral("cxComboBoxMODELLOFORZATO"));
  cxComboBoxMODELLOFORZATO->setEditable(true);
  cxComboBoxMODELLOFORZATO->setInsertPolicy(QComboBox::NoInsert);
  // The check box starts unchecked, and toggled fires only on a change. Loading a false value
  // sends no signal, so the disabled state has to be set here; loading a true value enables the
  // list through the connection.
  cxComboBoxMODELLOFORZATO->setEnabled(false);
  connect(cxCheckBoxFORZAMODELLO, &QCheckBox::toggled, cxComboBoxMODELLOFORZATO, &QWidget::setEnabled);
  forza->addWidget(cxCheckBoxFORZAMODELLO);
  forza->addWidget(cxComboBoxMODELLOFORZATO, 1);
  modulo->addRow(QString(), forza);

  auto* pulsanti = new QDialogButtonBox;
  QPushButton* ok = pulsanti->addButton(QStringLiteral("OK"), QDialogButtonBox::AcceptRole);
  ok->setObjectName(QStringLiteral("cxButtonOK"));
  QPushButton* annulla = pulsanti->addButton(QStringLiteral("Annulla"), QDialogButtonBox::RejectRole);
  annulla->setObjectName(QStringLiteral("cxButtonANNULLA"));
  connect(ok, &QPushButton::clicked, this, &TDatiUfficioTecnicoForm::cxButtonOKClick);
  connect(annulla, &QPushButton::clicked, this, &QDialog::reject);
  v->addWidget(pulsanti);

  // Load the data: the practice's fields, or the municipality's stored row.
  QString regione;
  // The stored region is only kept in a variable in either branch, because the template list that
  // it selects from is still empty at this point.
  if (pratica_) {
    const auto t = [this](const char* f) { return pratica_->text(QLatin1String(f)); };
    cxLookupComboBoxUFFICIOTECNICOCOMUNE->setEditText(t("UFFICIOTECNICOCOMUNE"));
    cxDBTextEditUFFICIOTECNICOPROVINCIA->setText(t("UFFICIOTECNICOPROVINCIA"));
    cxDBTextEditUFFICIOTECNICOINDIRIZZO->setText(t("UFFICIOTECNICOINDIRIZZO"));
    cxDBTextEditUFFICIOTECNICOPEC->setText(t("UFFICIOTECNICOPEC"));
    cxDBCheckBoxUFFICIOTECNICOSUAP->setChecked(pratica_->value(QStringLiteral("UFFICIOTECNICOSUAP")).toBool());
    cxDBCheckBoxUFFICIOTECNICOSUE->setChecked(pratica_->value(QStringLiteral("UFFICIOTECNICOSUE")).toBool());
    cxCheckBoxFORZAMODELLO->setChecked(pratica_->value(QStringLiteral("FORZAMODELLO")).toBool());
    regione = t("MODELLOFORZATO");
  } else if (shared::MainForm()) {
    db::Query q(sistema());
    q.setSql(QStringLiteral("SELECT COMUNE, PROVINCIA FROM COMUNI WHERE CODICE = ? ORDER BY DATAFINE DESC"));
    q.addBind(cCodiceComune);
    // Only the first row for the code is used, so the sort on the end date decides which name and
    // province are shown.
    if (q.open() && !q.eof()) {
      cxLookupComboBoxUFFICIOTECNICOCOMUNE->setEditText(q.value(0).toString());
      cxDBTextEditUFFICIOTECNICOPROVINCIA->setText(q.value(1).toString());
    }
    // Name and province are fixed by the municipality code here, and scrivi does not store them in
    // this mode; they are shown for reference only.
    cxLookupComboBoxUFFICIOTECNICOCOMUNE->setEnabled(false);
    cxDBTextEditUFFICIOTECNICOPROVINCIA->setEnabled(false);
    db::Query u(&shared::MainForm()->SessionDATA);
    u.setSql(QStringLiteral("SELECT INDIRIZZO, PEC, SUAP, SUE, FORZAMODELLO, MODELLOFORZATO FROM UFFICIOTECNICO WHERE CODICECOMUNE = ?"));
    u.addBind(cCodiceComune);
    // With no stored row the office fields stay blank, and the first save inserts one.
    if (u.open() && !u.eof()) {
      cxDBTextEditUFFICIOTECNICOINDIRIZZO->setText(u.value(0).toString());
      cxDBTextEditUFFICIOTECNICOPEC->setText(u.value(1).toString());
      cxDBCheckBoxUFFICIOTECNICOSUAP->setChecked(u.value(2).toBool());
      cxDBCheckBoxUFFICIOTECNICOSUE->setChecked(u.value(3).toBool());
      cxCheckBoxFORZAMODELLO->setChecked(u.value(4).toBool());
      regione = u.value(5).toString();
    }
  }
  // This must follow the loading of the province, which supplies the default region when none is
  // stored.
  CaricaModelliForzati(regione);
}

// Rebuilds the list with the region's name as visible text and its family code as item data, then
// selects an entry. The code is what gets stored, so lookups by stored value go through the data
// and not the text.
void TDatiUfficioTecnicoForm::CaricaModelliForzati(const QString& stored) {
  QComboBox* c = cxComboBoxMODELLOFORZATO;
  c->clear();
  // The national entry is added unconditionally and first, so index 0 is a valid fallback below.
  c->addItem(QStringLiteral("NAZIONALE"), QStringLiteral("ITA"));
  const QDir cila(QDir(shared::SystemPath).filePath(QStringLiteral("MODELLIPDF/MUE/CILA")));
  for (const QString& nome : cila.entryList(QDir::Dirs | QDir::NoDotAndDotDot, QDir::Name)) {
    // ITA is skipped because it is already in the list. Any other folder needs a known code and,
    // just below, a region name found in PROVINCE.
    if (nome == QLatin1String("ITA") || !famiglie().contains(nome) || !sistema()) continue;
    const QString regione =
        db::scalar(*sistema(), QStringLiteral("SELECT REGIONE FROM PROVINCE WHERE SIGLAREGIONE = ?"), {nome}).toString();
    if (!regione.isEmpty()) c->addItem(regione, nome);
  }
  QString r = stored.trimmed();
  // A stored choice wins over the region of the province. If both are empty, nothing is selected.
  if (r.isEmpty()) r = regioneDellaProvincia(cxDBTextEditUFFICIOTECNICOPROVINCIA->text());
  if (r.isEmpty()) {
    c->setCurrentIndex(-1);
    return;
  }
  const int i = c->findData(r);
  // A region without its own template folder falls back to the national forms: with r "TOS" and no
  // TOS entry, findData gives -1 and index 0 is selected.
  c->setCurrentIndex(i >= 0 ? i : 0);
}

void TDatiUfficioTecnicoForm::provinciaDaComune() {
  const QStringList p = provinceDelComune(cxLookupComboBoxUFFICIOTECNICOCOMUNE->currentText());
  // A single match overwrites the province. With several, a province already entered is kept if it
  // is one of them, otherwise the first is taken; with none the field is left alone.
  if (p.size() == 1 || (!p.isEmpty() && !p.contains(cxDBTextEditUFFICIOTECNICOPROVINCIA->text().trimmed().toUpper())))
    cxDBTextEditUFFICIOTECNICOPROVINCIA->setText(p.first());
}

// Returns the message to show, or an empty string when the input can be saved. Municipality and
// province may both be blank, but a province alone is refused.
QString TDatiUfficioTecnicoForm::verifica() const {
  const QString comune = cxLookupComboBoxUFFICIOTECNICOCOMUNE->currentText().trimmed();
  const QString provincia = cxDBTextEditUFFICIOTECNICOPROVINCIA->text().trimmed().toUpper();
  if (!comune.isEmpty()) {
    const QStringList province = provinceDelComune(comune);
    if (province.isEmpty()) return QStringLiteral("Comune non trovato: ") + comune;
    // Namesakes in different provinces are all accepted, as long as the province entered belongs
    // to one of them.
    if (!province.contains(provincia))
      return QStringLiteral("La provincia \"") + provincia + QStringLiteral("\" non corrisponde al comune ") + comune;
  } else if (!provincia.isEmpty()) {
    return QStringLiteral("Indicare il comune della provincia ") + provincia;
  }
  // The region is checked only when the other region's forms are requested; otherwise whatever the
  // disabled list shows is let through.
  if (cxCheckBoxFORZAMODELLO->isChecked()) {
    const QString testo = cxComboBoxMODELLOFORZATO->currentText().trimmed();
    // The user may type the region's name in any case or its code: "mar" matches no name but is
    // found as data "MAR".
    if (cxComboBoxMODELLOFORZATO->findText(testo, Qt::MatchFixedString) < 0 &&
        cxComboBoxMODELLOFORZATO->findData(testo.toUpper()) < 0)
      return QStringLiteral("Modulistica non disponibile per la regione: ") + testo;
  }
  return {};
}

bool TDatiUfficioTecnicoForm::scrivi(QString* errore) {
  QComboBox* r = cxComboBoxMODELLOFORZATO;
  const QString testo = r->currentText().trimmed();
  // Resolves the text in the same two steps as verifica, name first and then code, so what was
  // accepted there is found here too. The current index is not used, since the text may have been
  // typed.
  int i = r->findText(testo, Qt::MatchFixedString);
  if (i < 0) i = r->findData(testo.toUpper());
  const bool conRegione = i >= 0;
  const QString regione = conRegione ? r->itemData(i).toString() : QString();
  if (pratica_) {
    db::Table& p = *pratica_;
    // A table already being edited or inserted is used as it is; only one in Browse has to be put
    // into edit before its fields are set.
    if (p.state() == db::DataSetState::Browse && !p.edit()) return false;
    p.setValue(QStringLiteral("UFFICIOTECNICOCOMUNE"), cxLookupComboBoxUFFICIOTECNICOCOMUNE->currentText().trimmed());
    p.setValue(QStringLiteral("UFFICIOTECNICOPROVINCIA"), cxDBTextEditUFFICIOTECNICOPROVINCIA->text().trimmed().toUpper());
    p.setValue(QStringLiteral("UFFICIOTECNICOINDIRIZZO"), cxDBTextEditUFFICIOTECNICOINDIRIZZO->text().trimmed());
    p.setValue(QStringLiteral("UFFICIOTECNICOPEC"), cxDBTextEditUFFICIOTECNICOPEC->text().trimmed());
    p.setValue(QStringLiteral("UFFICIOTECNICOSUAP"), cxDBCheckBoxUFFICIOTECNICOSUAP->isChecked());
    p.setValue(QStringLiteral("UFFICIOTECNICOSUE"), cxDBCheckBoxUFFICIOTECNICOSUE->isChecked());
    if (conRegione) {
      p.setValue(QStringLiteral("FORZAMODELLO"), cxCheckBoxFORZAMODELLO->isChecked());
      p.setValue(QStringLiteral("MODELLOFORZATO"), regione);
    }
    return p.post(errore);
  }
  db::Session& dati = shared::MainForm()->SessionDATA;
  // One list serves both statements below, so its order must match their placeholders. The
  // municipality code comes last because it is the WHERE value of the update and the last column
  // of the insert.
  const QVariantList valori{cxDBTextEditUFFICIOTECNICOINDIRIZZO->text().trimmed(), cxDBTextEditUFFICIOTECNICOPEC->text().trimmed(),
                            cxDBCheckBoxUFFICIOTECNICOSUAP->isChecked(), cxDBCheckBoxUFFICIOTECNICOSUE->isChecked(),
                            cxCheckBoxFORZAMODELLO->isChecked() && conRegione, regione, cCodiceComune};
  // The row count for the code chooses between updating the office row and inserting it.
  const bool esiste =
      db::scalar(dati, QStringLiteral("SELECT COUNT(*) FROM UFFICIOTECNICO WHERE CODICECOMUNE = ?"), {cCodiceComune}).toInt() > 0;
  return dati.execute(esiste ? QStringLiteral("UPDATE UFFICIOTECNICO SET INDIRIZZO = ?, PEC = ?, SUAP = ?, SUE = ?, "
                                              "FORZAMODELLO = ?, MODELLOFORZATO = ? WHERE CODICECOMUNE = ?")
                             : QStringLiteral("INSERT INTO UFFICIOTECNICO (INDIRIZZO, PEC, SUAP, SUE, FORZAMODELLO, "
                                              "MODELLOFORZATO, CODICECOMUNE) VALUES (?, ?, ?, ?, ?, ?, ?)"),
                      valori, errore);
}

void TDatiUfficioTecnicoForm::cxButtonOKClick() {
  if (const QString e = verifica(); !e.isEmpty()) {
    shared::MostraMessaggio(e);
    return;
  }
  QString errore;
  if (!scrivi(&errore)) {
    // A failed post can leave the practice in edit state; cancelling returns it to Browse. The
    // dialog stays open with its widgets unchanged, so the user can correct the input and press OK
    // again.
    if (pratica_ && pratica_->state() != db::DataSetState::Browse) pratica_->cancel();
    shared::MessaggioErrore(QStringLiteral("Impossibile salvare i dati dell'ufficio tecnico"), errore);
    return;
  }
  accept();
}

// Runs modally and returns nothing, so a caller cannot tell from it whether the user saved or
// cancelled.
void EseguiDatiUfficioTecnico(db::Table* pratica, const QString& codiceComune) {
  TDatiUfficioTecnicoForm f(pratica, codiceComune);
  f.exec();
}

// Publishes the dialog in two ways: as a function in the shared practice services and as a named
// routine of the practice form. Neither works until this has run.
void registraDatiUfficioTecnico() {
  shared::ServiziAree::pratiche().eseguiDatiUfficioTecnico = EseguiDatiUfficioTecnico;
  CablaggioPratica::registraRoutine(QStringLiteral("ApriDatiUfficioTecnico"), [](TPraticaForm& f, const QString&) {
    // The code is left empty because the dialog uses it only when it has no practice table. The
    // summary routine is looked up by name at each call, after the dialog closes, so it may be
    // registered later than this one and is skipped when absent.
    EseguiDatiUfficioTecnico(&f.TablePRATICHE, QString());
    // The practice's one-line summary of the office.
    if (const RoutinePratica r = CablaggioPratica::routine(QStringLiteral("TestoUfficioTecnico"))) r(f, {});
  });
}

}  // namespace practices
