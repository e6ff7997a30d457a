/*
 * Two independent calculations share one dialog: the upper group counts days between two dates,
 * the lower one shifts a date by a number of days. Edits and check box toggles reach calcolaGiorni
 * or calcolaData through signals, so there is no compute button. Each slot reads its own fields
 * again, hands the arithmetic to the two free functions and writes a read-only result field, which
 * triggers nothing further. No result is kept outside the widgets.
 */
#include "office/CalcolatriceDate.h"

#include "shared/dati/Messaggi.h"
#include "shared/moduli/EditorData.h"

#include <QApplication>
#include <QCheckBox>
#include <QFormLayout>
#include <QGroupBox>
#include <QHBoxLayout>
#include <QLineEdit>
#include <QPushButton>
#include <QVBoxLayout>

namespace office {

// From 1 March to 10 March daysTo gives 9, and 10 with the departure day counted; the same date
// twice gives 0 or 1.
qint64 GiorniFraDate(const QDate& prima, const QDate& seconda, bool conteggiaPartenza) {
  return prima.daysTo(seconda) + (conteggiaPartenza ? 1 : 0);
}

// Mirrors GiorniFraDate, so the same flag takes a result back to its date: 1 March plus 10 with
// the departure day counted adds 9 and lands on 10 March. A negative count goes back in time.
QDate DataPiuGiorni(const QDate& partenza, qint64 giorni, bool conteggiaPartenza) {
  return partenza.addDays(giorni - (conteggiaPartenza ? 1 : 0));
}

CalcDateForm::CalcDateForm(QWidget* parent) : QDialog(parent) {
  setObjectName(QStringLiteral("CalcDateForm"));
  setWindowTitle(QStringLiteral("Calcolatrice Date"));
  auto* l = new QVBoxLayout(this);
  const auto risultato = [](const char* nome, QWidget* padre) {
    auto* e = new QLineEdit(padre);
    e->setObjectName(QLatin1String(nome));
    e->setReadOnly(true);
    e->setAlignment(Qt::AlignRight);
    return e;
  };
  const auto editorData = [](const char* nome, QWidget* padre) {
    auto* e = new shared::EditorData(padre);
    e->setObjectName(QLatin1String(nome));
    return e;
  };
  auto* giorni = new QGroupBox(QStringLiteral(" Calcolo numero di giorni fra due date: "), this);
  auto* fg = new QFormLayout(giorni);
  EditPRIMADATA = editorData("EditPRIMADATA", giorni);
  EditSECONDADATA = editorData("EditSECONDADATA", giorni);
  EditRISULTATOGIORNI = risultato("EditRISULTATOGIORNI", giorni);
  CheckPARTENZAGIORNI = new QCheckBox(QStringLiteral("Conteggia anche il giorno di partenza"), giorni);
  CheckPARTENZAGIORNI->setObjectName(QStringLiteral("CheckPARTENZAGIORNI"));
  fg->addRow(QStringLiteral(" Prima data: "), EditPRIMADATA);
  fg->addRow(QStringLiteral(" Seconda data: "), EditSECONDADATA);
  fg->addRow(QStringLiteral(" Risultato (n. giorni): "), EditRISULTATOGIORNI);
  fg->addRow(CheckPARTENZAGIORNI);
  l->addWidget(giorni);
  auto* somma = new QGroupBox(QStringLiteral(" Calcolo di una data a partire da: "), this);
  auto* fs = new QFormLayout(somma);
  EditDATAPARTENZA = editorData("EditDATAPARTENZA", somma);
  EditNUMEROGIORNI = new QLineEdit(somma);
  EditNUMEROGIORNI->setObjectName(QStringLiteral("EditNUMEROGIORNI"));
  EditRISULTATODATA = risultato("EditRISULTATODATA", somma);
  CheckPARTENZADATA = new QCheckBox(QStringLiteral("Conteggia anche il giorno di partenza"), somma);
  CheckPARTENZADATA->setObjectName(QStringLiteral("CheckPARTENZADATA"));
  fs->addRow(QStringLiteral(" Data di partenza: "), EditDATAPARTENZA);
  fs->addRow(QStringLiteral(" N. giorni da sommare:"), EditNUMEROGIORNI);
  fs->addRow(QStringLiteral(" Risultato (data): "), EditRISULTATODATA);
  fs->addRow(CheckPARTENZADATA);
  l->addWidget(somma);
  auto* b = new QHBoxLayout;
  b->addStretch();
  auto* chiudi = new QPushButton(QStringLiteral("Chiudi"), this);
  chiudi->setObjectName(QStringLiteral("ButtonCHIUDI"));
  // Enter in a field computes (the number of days is read as its editing ends): it must
  // not press "Chiudi" and close the calculator.
  chiudi->setAutoDefault(false);
  b->addWidget(chiudi);
  l->addLayout(b);
  connect(chiudi, &QPushButton::clicked, this, &QDialog::accept);
  // Recomputing at each keystroke is harmless here, because calcolaGiorni ignores a half-typed
  // date without a message.
  for (shared::EditorData* e : {EditPRIMADATA, EditSECONDADATA})
    connect(e, &QLineEdit::textChanged, this, &CalcDateForm::calcolaGiorni);
  connect(CheckPARTENZAGIORNI, &QCheckBox::toggled, this, &CalcDateForm::calcolaGiorni);
  connect(EditDATAPARTENZA, &QLineEdit::textChanged, this, &CalcDateForm::calcolaData);
  // Waits for the end of editing, unlike the dates: a lone minus sign on the way to -5 does not
  // convert, and would raise the error message while the user is still typing.
  connect(EditNUMEROGIORNI, &QLineEdit::editingFinished, this, &CalcDateForm::calcolaData);
  connect(CheckPARTENZADATA, &QCheckBox::toggled, this, &CalcDateForm::calcolaData);
}

void CalcDateForm::calcolaGiorni() {
  QDate a, b;
  // Only two complete dates give a result; anything else keeps the last one.
  if (!shared::InterpretaData(EditPRIMADATA->text(), &a) || !shared::InterpretaData(EditSECONDADATA->text(), &b) ||
      !a.isValid() || !b.isValid())
    return;
  EditRISULTATOGIORNI->setText(QString::number(GiorniFraDate(a, b, CheckPARTENZAGIORNI->isChecked())));
}

// Runs for a change in any of the three inputs of the lower group, so it must cope with the others
// still being blank.
void CalcDateForm::calcolaData() {
  QDate d;
  // A blank count means the user has not got there yet, so it is passed over silently like an
  // incomplete date.
  if (!shared::InterpretaData(EditDATAPARTENZA->text(), &d) || !d.isValid() || EditNUMEROGIORNI->text().trimmed().isEmpty()) return;
  bool ok = false;
  const qint64 giorni = EditNUMEROGIORNI->text().trimmed().toLongLong(&ok);
  // Text that is not a whole number, or one beyond 64 bits, ends here with the previous result
  // still displayed.
  if (!ok) {
    shared::MessaggioErrore(QStringLiteral("Data non valida!"));
    return;
  }
  EditRISULTATODATA->setText(DataPiuGiorni(d, giorni, CheckPARTENZADATA->isChecked()).toString(QStringLiteral("dd/MM/yyyy")));
}

// Modal, and the exec result is ignored because closing the dialog has nothing to confirm.
void EseguiCalcDate() {
  CalcDateForm f(QApplication::activeWindow());
  f.exec();
}

}  // namespace office
