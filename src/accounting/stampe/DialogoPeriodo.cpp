/*
 * Builds a modal dialog on the stack and calls the caller's function from the print button's click
 * handler, before EseguiDialogoPeriodo returns; without a main form nothing opens.
 */
#include "accounting/stampe/DialogoPeriodo.h"

#include "accounting/stampe/DialoghiStampa.h"
#include "shared/dati/Globali.h"
#include "shared/documenti/CorniceStampa.h"
#include "shared/moduli/EditorData.h"

#include <QDialog>
#include <QFormLayout>
#include <QPushButton>
#include <QVBoxLayout>

namespace accounting::stampe {

void EseguiDialogoPeriodo(const char* nomeForm, const QString& titolo,
                          const std::function<void(const QDate&, const QDate&)>& esegui) {
  shared::DatiMainForm* m = shared::MainForm();
  if (!m) return;
  const int anno = shared::AnnoContabile;
  QDialog d(m->finestra);
  d.setObjectName(QLatin1String(nomeForm));
  d.setWindowTitle(titolo);
  auto* l = new QVBoxLayout(&d);
  auto* f = new QFormLayout;
  shared::EditorData* inizio = EditorPeriodo(d, "cxDateEditINIZIO", QDate(anno, 1, 1));
  shared::EditorData* fine = EditorPeriodo(d, "cxDateEditFINE", QDate(anno, 12, 31));
  f->addRow(QStringLiteral(" Data iniziale:"), inizio);
  f->addRow(QStringLiteral(" Data finale:"), fine);
  l->addLayout(f);
  QPushButton* stampa = PulsantiStampa(d, l);
  // Capturing the locals by reference works because exec() keeps this frame alive while the button
  // can be clicked.
  QObject::connect(stampa, &QPushButton::clicked, &d, [&] {
    QDate dal, al;
    // A failed read of either field leaves the handler before the print runs, and the dialog stays
    // open.
    if (!LeggiDataDigitata(inizio, &dal) || !LeggiDataDigitata(fine, &al)) return;
    if (!dal.isValid()) inizio->setDate(dal = QDate(anno, 1, 1));
    if (!al.isValid()) fine->setDate(al = QDate(anno, 12, 31));
    {
      // The inner block ends the guard's life before accept() closes the dialog.
      shared::GuardiaStampa guardia(stampa);
      esegui(dal, al);
    }
    d.accept();
  });
  d.exec();
}

}  // namespace accounting::stampe
