// "Stampa bilancio contabile": the period and the output, PDF or workbook.
#include "accounting/stampe/Bilancio.h"
#include "accounting/stampe/DialoghiStampa.h"
#include "shared/documenti/CorniceStampa.h"
#include "shared/moduli/EditorData.h"
#include "shared/dati/Globali.h"

#include <QComboBox>
#include <QDialog>
#include <QFormLayout>
#include <QPushButton>
#include <QVBoxLayout>

namespace accounting::stampe {

// The dialog lives on the stack and exec() blocks until it closes, so the click handler may hold
// every local by reference. Without a main form there is neither a parent window nor a session,
// and nothing opens.
void EseguiStampaBilancio() {
  shared::DatiMainForm* m = shared::MainForm();
  if (!m) return;
  const int anno = shared::AnnoContabile;
  QDialog d(m->finestra);
  d.setObjectName(QStringLiteral("StampaBilancioForm"));
  d.setWindowTitle(QStringLiteral("Stampa bilancio contabile"));
  auto* l = new QVBoxLayout(&d);
  auto* f = new QFormLayout;
  shared::EditorData* inizio = EditorPeriodo(d, "cxDateEditINIZIO", QDate(anno, 1, 1));
  shared::EditorData* fine = EditorPeriodo(d, "cxDateEditFINE", QDate(anno, 12, 31));
  auto* formato = new QComboBox(&d);
  formato->setObjectName(QStringLiteral("cxImageComboBoxFORMATO"));
  formato->addItem(QStringLiteral("Adobe® Acrobat (PDF)"), 0);
  formato->addItem(QStringLiteral("Microsoft® Excel (XLS)"), 1);
  f->addRow(QStringLiteral(" Dalla data:"), inizio);
  f->addRow(QStringLiteral(" Alla data:"), fine);
  f->addRow(QStringLiteral(" Formato di stampa:"), formato);
  l->addLayout(f);
  QPushButton* stampa = PulsantiStampa(d, l);
  // Leaving the handler early keeps the dialog open: a date that cannot be read stops the print
  // before anything is composed, and the user can correct it.
  QObject::connect(stampa, &QPushButton::clicked, &d, [&] {
    RichiestaBilancio r;
    r.anno = anno;
    if (!LeggiDataDigitata(inizio, &r.dal) || !LeggiDataDigitata(fine, &r.al)) return;
    // The choice is read from the item's data, 0 or 1, so the visible labels can change without
    // touching this test.
    r.foglio = formato->currentData().toInt() == 1;
    {
      // The inner braces end the guard before accept() closes the dialog.
      shared::GuardiaStampa guardia(stampa);
      StampaBilancio(m->SessionDATA, r);
    }
    d.accept();
  });
  d.exec();
}

}  // namespace accounting::stampe
