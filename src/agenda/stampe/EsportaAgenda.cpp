/*
 * Exports the agenda's events to an Excel workbook with a single sheet. EseguiEsportaAgendaInExcel
 * turns the period shown into two dates and opens the dialog; its export button asks for a file
 * and calls EsportaAgenda, which queries SCHEDULER, passes each row through VistaPerUtente for the
 * current user and writes the texts with cella. The finished file is then opened.
 */
#include "agenda/stampe/EsportaAgenda.h"

#include "agenda/ServiziAgenda.h"
#include "platform/db/Query.h"
#include "platform/sheet/LibroXlsx.h"
#include "shared/dati/Date.h"
#include "shared/moduli/EditorData.h"
#include "shared/dati/FileSistema.h"
#include "shared/documenti/FoglioCalcolo.h"
#include "shared/dati/Globali.h"
#include "shared/dati/Messaggi.h"

#include <QApplication>
#include <QCheckBox>
#include <QFile>
#include <QFileDialog>
#include <QFormLayout>
#include <QHBoxLayout>
#include <QLineEdit>
#include <QPushButton>
#include <QVBoxLayout>

namespace agenda {

namespace {
constexpr int kSfondoIntestazione = 15917529;
// The date and the time of day as the cells show them; midnight has no time.
QPair<QString, QString> parti(const QDateTime& d) {
  // An invalid date leaves both the date and the time cell empty.
  if (!d.isValid()) return {};
  return {d.date().toString(QStringLiteral("dd/MM/yyyy")),
          d.time() == QTime(0, 0) ? QString() : d.time().toString(QStringLiteral("HH:mm:ss"))};
}
// Writes one bordered text cell. The callers never advance colonna themselves: they rely on the
// shared writing call to move it to the next column.
void cella(sheet::LibroXlsx& libro, int riga, int& colonna, const QString& testo, int sfondo) {
  QString t = testo;
  t.replace(QLatin1String("\r\n"), QLatin1String("\n"));
  // Kept before the call below, which may change colonna, so that the cell just written can be
  // found again.
  const int questa = colonna;
  shared::ScriviCellaFoglio(libro, 0, t, riga, colonna, sheet::AllineamentoOrizzontale::Sinistra, shared::ColoreNessuno, 10,
                            shared::FontNormale, sfondo, 0, sheet::StileBordo::Sottile, sheet::StileBordo::Sottile,
                            sheet::StileBordo::Sottile, sheet::StileBordo::Sottile, false, 0, 0, sheet::StileBordo::Nessuno, false,
                            false);
  // The cells hold texts: a date stays the text it was written as.
  sheet::Cella& c = libro.foglio(0).cella(riga, questa);
  // An empty text leaves the cell without a value instead of holding an empty string.
  c.valore = t.isEmpty() ? QVariant() : QVariant(t);
  c.formato.verticale = sheet::AllineamentoVerticale::Centro;
}
}  // namespace

// The yearly view takes the calendar year of its first day: 15/03/2024 gives 01/01/2024 to
// 31/12/2024. Otherwise the end is the day after the last one shown, because the query compares
// with midnight: a week from 4 to 10 March ends on 11 March at 00:00, which keeps the evening of
// the 10th.
QPair<QDate, QDate> IntervalloEsportazione(const QDate& primo, const QDate& ultimo, bool annuale) {
  if (annuale) return {QDate(primo.year(), 1, 1), QDate(primo.year(), 12, 31)};
  return {primo, ultimo.addDays(1)};
}

// With tutta set the two dates are ignored. False means no main form, a failed query or a failed
// save; in the first case errore is left untouched.
bool EsportaAgenda(const QString& file, bool tutta, const QDate& dalla, const QDate& alla, const QVariant& osservatore,
                   QString* errore) {
  shared::DatiMainForm* m = shared::MainForm();
  if (!m) return false;
  sheet::LibroXlsx libro;
  libro.setFontPredefinito(QStringLiteral("Arial"), 8);
  libro.aggiungiFoglio(QStringLiteral("Agenda"));
  int colonna = 1;
  for (const char* t : {"Oggetto", "Descrizione", "Luogo", "Data inizio", "Ora inizio", "Data fine", "Ora fine"})
    cella(libro, 1, colonna, QString::fromLatin1(t), kSfondoIntestazione);
  libro.foglio(0).setAltezzaRiga(1, 40);
  db::Query q(&m->SessionDATA);
  QString sql = QStringLiteral("SELECT CAPTION, MESSAGE, LOCATION, START, FINISH, PRIVATE, RESOURCEID FROM SCHEDULER");
  // An event has to lie wholly inside the period: one that begins earlier or ends later is left
  // out.
  if (!tutta) sql += QStringLiteral(" WHERE START >= ? AND FINISH <= ?");
  q.setSql(sql + QStringLiteral(" ORDER BY ID"));
  if (!tutta) {
    // Bound in the order of the two question marks, both at midnight.
    q.addBind(QDateTime(dalla, QTime(0, 0)));
    q.addBind(QDateTime(alla, QTime(0, 0)));
  }
  if (!q.open(errore)) return false;
  int riga = 2;
  // Eight places let the sheet's column number, counted from 1, serve as the index; 10 is the
  // narrowest width.
  QVector<int> larghezze(8, 10);
  for (; !q.eof(); q.next(), ++riga) {
    // A null PRIVATE counts as not private. The row's RESOURCEID and the viewer go along, and only
    // the texts that come back are written.
    const VistaEvento v = VistaPerUtente(q.value(0).toString(), q.value(1).toString(), q.value(2).toString(),
                                         !q.value(5).isNull() && q.value(5).toBool(), q.value(6), osservatore);
    const auto [dataInizio, oraInizio] = parti(q.value(3).toDateTime());
    const auto [dataFine, oraFine] = parti(q.value(4).toDateTime());
    const QStringList valori{v.caption, v.message, v.location, dataInizio, oraInizio, dataFine, oraFine};
    // Each row starts again from the first column.
    colonna = 1;
    for (int c = 0; c < valori.size(); ++c) {
      cella(libro, riga, colonna, valori[c], shared::SfondoNessuno);
      // c counts from 0 and columns from 1, so c = 2 is the place, in column 3. A place of 20
      // characters asks for a width of 22; the first two columns have a fixed width instead.
      if (c >= 2) larghezze[c + 1] = std::max(larghezze[c + 1], int(valori[c].size()) + 2);
    }
  }
  sheet::Foglio& f = libro.foglio(0);
  f.setLarghezzaColonna(1, 57);  // 400 units
  f.setLarghezzaColonna(2, 57);
  for (int c = 3; c <= 7; ++c) f.setLarghezzaColonna(c, larghezze[c]);
  return libro.salva(file, errore);
}

EsportaAgendaForm::EsportaAgendaForm(const QDate& dalla, const QDate& alla, QWidget* parent) : QDialog(parent) {
  setObjectName(QStringLiteral("EsportaAgendaInExcelForm"));
  setWindowTitle(QStringLiteral("Esporta agenda in Excel"));
  CheckBoxTUTTA = new QCheckBox(QStringLiteral("Stampa intera agenda"));
  DateEditDALLA = new shared::EditorData(dalla);
  DateEditALLA = new shared::EditorData(alla);
  ButtonESPORTA = new QPushButton(QStringLiteral("Esporta"));
  ButtonCHIUDI = new QPushButton(QStringLiteral("Chiudi"));
  auto* f = new QFormLayout;
  f->addRow(CheckBoxTUTTA);
  f->addRow(QStringLiteral(" Dalla data:"), DateEditDALLA);
  f->addRow(QStringLiteral(" Alla data:"), DateEditALLA);
  auto* b = new QHBoxLayout;
  b->addStretch(1);
  b->addWidget(ButtonESPORTA);
  b->addWidget(ButtonCHIUDI);
  auto* l = new QVBoxLayout(this);
  l->addLayout(f);
  l->addLayout(b);
  // The dates play no part in a full export, so they are disabled while the box is ticked.
  connect(CheckBoxTUTTA, &QCheckBox::toggled, this, [this](bool v) {
    DateEditDALLA->setEnabled(!v);
    DateEditALLA->setEnabled(!v);
  });
  connect(ButtonESPORTA, &QPushButton::clicked, this, &EsportaAgendaForm::esporta);
  connect(ButtonCHIUDI, &QPushButton::clicked, this, &QDialog::reject);
}

void EsportaAgendaForm::esporta() {
  const QString proposto = shared::TempPath + QLatin1Char('/') + windowTitle() + QStringLiteral(".xlsx");
  // The file dialog's own overwrite question is turned off, because the program asks its own
  // below; otherwise the user would be asked twice.
  const QString file = QFileDialog::getSaveFileName(this, windowTitle(), proposto, QStringLiteral("File Microsoft Excel (*.xlsx)"),
                                                    nullptr, QFileDialog::DontConfirmOverwrite);
  if (!file.isEmpty() && (!QFile::exists(file) ||
                          shared::ChiediConferma(QStringLiteral("Documento già esistente, si desidera sovrascriverlo?")))) {
    shared::DatiMainForm* m = shared::MainForm();
    // The viewer is the current user's code, or a null value when that table is not open.
    const QVariant io = m && m->TableUTENTECORRENTE.isActive() ? m->TableUTENTECORRENTE.value(QStringLiteral("CODICE")) : QVariant();
    QApplication::setOverrideCursor(Qt::WaitCursor);
    QString errore;
    const bool ok = EsportaAgenda(file, CheckBoxTUTTA->isChecked(), DateEditDALLA->valore(), DateEditALLA->valore(), io, &errore);
    // The normal cursor returns before any message or the opened file appears.
    QApplication::restoreOverrideCursor();
    if (!ok) shared::MessaggioErrore(QStringLiteral("Impossibile esportare l'agenda"), errore);
    else if (QFile::exists(file)) shared::ApriFile(file);
  }
  // The dialog closes in every case, also when no file was chosen, overwriting was refused or the
  // export failed.
  accept();
}

void EseguiEsportaAgendaInExcel(const QDate& primo, const QDate& ultimo, bool annuale) {
  const auto [dalla, alla] = IntervalloEsportazione(primo, ultimo, annuale);
  // Without a main form the dialog opens with no parent.
  EsportaAgendaForm f(dalla, alla, shared::MainForm() ? shared::MainForm()->finestra : nullptr);
  f.exec();
}

}  // namespace agenda
