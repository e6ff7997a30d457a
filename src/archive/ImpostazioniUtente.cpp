/*
 * Shows a modal dialog with one user's agenda hours, new-event defaults and cloud calendar
 * options, and writes them back to that user's row. The row is whichever one TableUTENTI stands
 * on, so the entry function moves the table to the current user before the dialog is built. The
 * constructor fills the controls from the row, ApplicaRegola keeps the cloud controls enabled or
 * disabled to match the choices made, and ButtonOKClick checks, saves and refreshes. The caller
 * learns the outcome through lResult.
 */
#include "archive/ImpostazioniUtente.h"

#include "archive/RigaPulsanti.h"
#include "shared/moduli/EditorOra.h"
#include "shared/dati/Globali.h"
#include "shared/dati/Messaggi.h"
#include "shared/dati/Password.h"

#include <QCheckBox>
#include <QComboBox>
#include <QFormLayout>
#include <QGroupBox>
#include <QHBoxLayout>
#include <QLineEdit>
#include <QPushButton>
#include <QSpinBox>
#include <QVBoxLayout>

namespace archive {

using namespace shared;

namespace {
// Stored CLOUDDEFAULT codes, indexed by the position in ImageComboBoxCLOUDDEFAULT. The order must
// match the items added to that combo box and the code-to-index mapping in the constructor: "2"
// selects index 2, iCloud Calendar, and index 2 is saved as "2" again.
const char* const kCloud[] = {"", "1", "2"};

// The box is created without a parent; the layout it is later added to gives it one, and with it
// an owner. The text is read as UTF-8, the object name as Latin-1.
QCheckBox* casella(const char* nome, const char* testo) {
  auto* c = new QCheckBox(QString::fromUtf8(testo));
  c->setObjectName(QLatin1String(nome));
  return c;
}
}  // namespace

// Builds the controls first, then loads the row, then connects the signals, so that loading
// doesn't trigger ApplicaRegola halfway through. With no open, non-empty TableUTENTI the controls
// keep their initial values.
ImpostazioniUtenteForm::ImpostazioniUtenteForm(QWidget* parent) : QDialog(parent) {
  setObjectName(QStringLiteral("ImpostazioniUtenteForm"));
  setWindowTitle(QStringLiteral("Impostazioni utente"));
  auto* l = new QVBoxLayout(this);
  auto* orario = new QHBoxLayout;
  TimeEditORALAVOROINI = new shared::EditorOra;
  TimeEditORALAVOROINI->setObjectName(QStringLiteral("TimeEditORALAVOROINI"));
  TimeEditORALAVOROFIN = new shared::EditorOra;
  TimeEditORALAVOROFIN->setObjectName(QStringLiteral("TimeEditORALAVOROFIN"));
  for (shared::EditorOra* t : {TimeEditORALAVOROINI, TimeEditORALAVOROFIN}) t->setDisplayFormat(QStringLiteral("HH:mm"));
  orario->addWidget(TimeEditORALAVOROINI);
  orario->addWidget(TimeEditORALAVOROFIN);
  auto* form = new QFormLayout;
  form->addRow(QStringLiteral("Orario lavorativo per agenda:"), orario);
  l->addLayout(form);
  CheckBoxAGENDAPRIVATE = casella("CheckBoxAGENDAPRIVATE", "Imposta come privato ogni nuovo evento dell'agenda");
  CheckBoxAGENDAAVVISO = casella("CheckBoxAGENDAAVVISO", "Imposta avviso per ogni nuovo evento dell'agenda");
  CheckBoxSETTIMACOLONNA = casella("CheckBoxSETTIMACOLONNA", "Visualizzazione settimanale dell'agenda a colonne");
  for (QCheckBox* c : {CheckBoxAGENDAPRIVATE, CheckBoxAGENDAAVVISO, CheckBoxSETTIMACOLONNA}) l->addWidget(c);
  auto* gruppo = new QGroupBox(QStringLiteral("Opzioni di sincronizzazione:"));
  auto* fg = new QFormLayout(gruppo);
  ImageComboBoxCLOUDDEFAULT = new QComboBox;
  ImageComboBoxCLOUDDEFAULT->setObjectName(QStringLiteral("ImageComboBoxCLOUDDEFAULT"));
  ImageComboBoxCLOUDDEFAULT->addItems({QStringLiteral("Nessun agenda"), QStringLiteral("Google Calendar"), QStringLiteral("iCloud Calendar")});
  fg->addRow(QStringLiteral("Agenda cloud per sincronizzazione:"), ImageComboBoxCLOUDDEFAULT);
  // The feed's address carries the calendar's access token: kept sealed, shown masked.
  EditINDIRIZZOAGENDACLOUD = new QLineEdit;
  EditINDIRIZZOAGENDACLOUD->setObjectName(QStringLiteral("EditINDIRIZZOAGENDACLOUD"));
  // The address is readable only while it is being edited and masked otherwise.
  EditINDIRIZZOAGENDACLOUD->setEchoMode(QLineEdit::PasswordEchoOnEdit);
  EditINDIRIZZOAGENDACLOUD->setPlaceholderText(QStringLiteral("https://"));
  fg->addRow(QStringLiteral(" Indirizzo iCalendar:"), EditINDIRIZZOAGENDACLOUD);
  CheckBoxUPLOADEVENTI = casella("CheckBoxUPLOADEVENTI", "Agenda");
  CheckBoxUPLOADTASK = casella("CheckBoxUPLOADTASK", "TO-DO-LIST");
  CheckBoxDOWNLOADEVENTI = casella("CheckBoxDOWNLOADEVENTI", "Agenda");
  CheckBoxDOWNLOADTASK = casella("CheckBoxDOWNLOADTASK", "TO-DO-LIST");
  auto coppia = [](QCheckBox* a, QCheckBox* b) {
    auto* h = new QHBoxLayout;
    h->addWidget(a);
    h->addWidget(b);
    return h;
  };
  fg->addRow(QStringLiteral("Upload immediato su agenda Cloud predefinita:"), coppia(CheckBoxUPLOADEVENTI, CheckBoxUPLOADTASK));
  fg->addRow(QStringLiteral("Ricezione eventi da agenda Cloud predefinita:"), coppia(CheckBoxDOWNLOADEVENTI, CheckBoxDOWNLOADTASK));
  SpinEditMINUTIDOWNLOAD = new QSpinBox;
  SpinEditMINUTIDOWNLOAD->setObjectName(QStringLiteral("SpinEditMINUTIDOWNLOAD"));
  // From half an hour to a whole day (1440 minutes). The range is set before the row is loaded
  // because the spin box clamps what it receives: an empty or zero MINUTIDOWNLOAD shows as 30, and
  // 30 is what OK then stores.
  SpinEditMINUTIDOWNLOAD->setRange(30, 24 * 60);
  fg->addRow(QStringLiteral("Minuti sincronizzazione per la ricezione:"), SpinEditMINUTIDOWNLOAD);
  l->addWidget(gruppo);
  const RigaPulsanti pulsanti = CreaRigaPulsanti(QStringLiteral("OK"), "ButtonOK");
  ButtonOK = pulsanti.conferma;
  ButtonANNULLA = pulsanti.annulla;
  l->addLayout(pulsanti.riga);

  if (DatiMainForm* m = MainForm(); m && m->TableUTENTI.isActive() && !m->TableUTENTI.isEmpty()) {
    const db::Table& u = m->TableUTENTI;
    TimeEditORALAVOROINI->setTime(u.value(QStringLiteral("ORALAVOROINI")).toTime());
    TimeEditORALAVOROFIN->setTime(u.value(QStringLiteral("ORALAVOROFIN")).toTime());
    CheckBoxAGENDAPRIVATE->setChecked(u.value(QStringLiteral("AGENDAPRIVATE")).toBool());
    CheckBoxAGENDAAVVISO->setChecked(u.value(QStringLiteral("AGENDAAVVISO")).toBool());
    CheckBoxSETTIMACOLONNA->setChecked(u.value(QStringLiteral("SETTIMACOLONNA")).toBool());
    cloudIniziale_ = u.value(QStringLiteral("CLOUDDEFAULT")).toString();
    // A code other than "1" or "2", the empty one included, selects "Nessun agenda".
    ImageComboBoxCLOUDDEFAULT->setCurrentIndex(cloudIniziale_ == QLatin1String("1") ? 1 : cloudIniziale_ == QLatin1String("2") ? 2 : 0);
    CheckBoxUPLOADEVENTI->setChecked(u.value(QStringLiteral("UPLOADEVENTI")).toBool());
    CheckBoxUPLOADTASK->setChecked(u.value(QStringLiteral("UPLOADTASK")).toBool());
    CheckBoxDOWNLOADEVENTI->setChecked(u.value(QStringLiteral("DOWNLOADEVENTI")).toBool());
    CheckBoxDOWNLOADTASK->setChecked(u.value(QStringLiteral("DOWNLOADTASK")).toBool());
    SpinEditMINUTIDOWNLOAD->setValue(u.value(QStringLiteral("MINUTIDOWNLOAD")).toInt());
    // The column may be absent from the table; the save loop makes the same check for each field.
    if (u.hasField(QStringLiteral("INDIRIZZOAGENDACLOUD"))) {
      QString indirizzo;
      const QString memorizzato = u.value(QStringLiteral("INDIRIZZOAGENDACLOUD")).toString();
      if (!memorizzato.isEmpty() && DecifraSegreto(memorizzato, &indirizzo)) EditINDIRIZZOAGENDACLOUD->setText(indirizzo);
    }
  }
  connect(ImageComboBoxCLOUDDEFAULT, &QComboBox::currentIndexChanged, this, &ImpostazioniUtenteForm::ApplicaRegola);
  connect(CheckBoxDOWNLOADEVENTI, &QCheckBox::toggled, this, &ImpostazioniUtenteForm::ApplicaRegola);
  connect(CheckBoxDOWNLOADTASK, &QCheckBox::toggled, this, &ImpostazioniUtenteForm::ApplicaRegola);
  connect(ButtonOK, &QPushButton::clicked, this, &ImpostazioniUtenteForm::ButtonOKClick);
  connect(ButtonANNULLA, &QPushButton::clicked, this, &QDialog::reject);
  // The signals were not connected during loading, so the initial enabled state has to be set
  // here.
  ApplicaRegola();
}

// Without a cloud calendar all the synchronisation controls are disabled; the minutes also need at
// least one kind of reception ticked. Disabling doesn't clear anything: the values stay in the
// controls and are still saved by ButtonOKClick.
void ImpostazioniUtenteForm::ApplicaRegola() {
  const bool cloud = ImageComboBoxCLOUDDEFAULT->currentIndex() > 0;
  for (QCheckBox* c : {CheckBoxUPLOADEVENTI, CheckBoxUPLOADTASK, CheckBoxDOWNLOADEVENTI, CheckBoxDOWNLOADTASK}) c->setEnabled(cloud);
  EditINDIRIZZOAGENDACLOUD->setEnabled(cloud);
  SpinEditMINUTIDOWNLOAD->setEnabled(cloud && (CheckBoxDOWNLOADEVENTI->isChecked() || CheckBoxDOWNLOADTASK->isChecked()));
}

// Without a user row it returns at once and the dialog stays open. A rejected address or a failed
// save also leaves it open, with the entries intact.
void ImpostazioniUtenteForm::ButtonOKClick() {
  DatiMainForm* m = MainForm();
  if (!m || !m->TableUTENTI.isActive() || m->TableUTENTI.isEmpty()) return;
  db::Table& u = m->TableUTENTI;
  const QString cloud = QLatin1String(kCloud[ImageComboBoxCLOUDDEFAULT->currentIndex()]);
  const QString indirizzo = EditINDIRIZZOAGENDACLOUD->text().trimmed();
  if (!indirizzo.isEmpty() && !indirizzo.startsWith(QLatin1String("https://"), Qt::CaseInsensitive)) {
    MostraMessaggio(QStringLiteral("L'indirizzo iCalendar deve iniziare con \"https://\"."));
    EditINDIRIZZOAGENDACLOUD->setFocus();
    return;
  }
  // A value already set is kept. Otherwise it becomes 1 when the calendar choice differs from the
  // loaded one, 2 when it doesn't: from "1" to "2" gives 1, "1" left alone gives 2.
  if (nDoAuth == 0) nDoAuth = cloud != cloudIniziale_ ? 1 : 2;
  QString errore;
  const std::pair<const char*, QVariant> valori[] = {
      {"ORALAVOROINI", TimeEditORALAVOROINI->time()},        {"ORALAVOROFIN", TimeEditORALAVOROFIN->time()},
      {"AGENDAPRIVATE", CheckBoxAGENDAPRIVATE->isChecked()}, {"AGENDAAVVISO", CheckBoxAGENDAAVVISO->isChecked()},
      {"SETTIMACOLONNA", CheckBoxSETTIMACOLONNA->isChecked()}, {"CLOUDDEFAULT", cloud},
      {"UPLOADEVENTI", CheckBoxUPLOADEVENTI->isChecked()},   {"UPLOADTASK", CheckBoxUPLOADTASK->isChecked()},
      {"DOWNLOADEVENTI", CheckBoxDOWNLOADEVENTI->isChecked()}, {"DOWNLOADTASK", CheckBoxDOWNLOADTASK->isChecked()},
      {"MINUTIDOWNLOAD", SpinEditMINUTIDOWNLOAD->value()},
      {"INDIRIZZOAGENDACLOUD", indirizzo.isEmpty() ? QString() : CifraSegreto(indirizzo)}};
  bool ok = u.edit();
  // The first failure stops further writes, since ok is tested before each one; fields the table
  // lacks are skipped without counting as failures.
  for (const auto& [campo, valore] : valori)
    if (ok && u.hasField(QLatin1String(campo))) ok = u.setValue(QLatin1String(campo), valore);
  if (!ok || !u.post(&errore)) {
    // Drops the partly filled edit, so no half-changed row is left pending.
    u.cancel();
    MessaggioErrore(QStringLiteral("Impossibile salvare le impostazioni dell'utente"), errore);
    return;
  }
  // Re-reads the tables that are open; the closed ones are left closed.
  for (db::Table* t : {&m->TableSOGGETTI, &m->TableUTENTECORRENTE, &m->TableUTENTI, &m->TableUTENTEAGENDA})
    if (t->isActive()) t->refresh();
  // Authorising a cloud calendar account has no meaning on this system.
  lResult = true;
  accept();
}

// The move to the current user must precede the construction of the form, which reads the row in
// its constructor. exec() blocks until the dialog closes.
bool EseguiImpostazioniUtente() {
  DatiMainForm* m = MainForm();
  if (m && m->TableUTENTI.isActive() && m->TableUTENTECORRENTE.isActive())
    m->TableUTENTI.locate(QStringLiteral("CODICE"), {m->TableUTENTECORRENTE.value(QStringLiteral("CODICE"))});
  ImpostazioniUtenteForm f(m ? m->finestra : nullptr);
  f.exec();
  return f.lResult;
}

}  // namespace archive
