/*
 * Prints numbered blank sheets for the accounting registers and offers the dialog that asks for
 * them. The dialog gathers a RichiestaNumerazione, the composer turns it into a document that has
 * only a title and a page number on each sheet, and the shared helpers write and open it. One
 * index identifies the register all the way through, from the combo box to the title table.
 */
#include "accounting/stampe/NumerazioneRegistri.h"

#include "accounting/stampe/DialoghiStampa.h"
#include "platform/report/Report.h"
#include "shared/documenti/CorniceStampa.h"
#include "shared/dati/Globali.h"
#include "shared/dati/Messaggi.h"

#include <QCheckBox>
#include <QComboBox>
#include <QDialog>
#include <QFormLayout>
#include <QPushButton>
#include <QSpinBox>
#include <QVBoxLayout>

namespace accounting::stampe {

namespace {
// List label and page title of each register. The row number is the value of
// RichiestaNumerazione::registro, so reordering the rows changes what a request means, including
// which register is landscape.
const char* const kRegistri[4][2] = {{"Registro cronologico professionisti", "REGISTRO CRONOLOGICO PROFESSIONISTI"},
                                     {"Registro I.V.A. acquisti", "REGISTRO IVA ACQUISTI"},
                                     {"Registro I.V.A. parcelle emesse", "REGISTRO IVA PARCELLE EMESSE"},
                                     {"Registro cespiti ammortizzabili", "REGISTRO CESPITI AMMORTIZZABILI"}};
}  // namespace

// An index outside the table gives an empty name instead of reading past it.
QString NomeRegistroNumerazione(int registro) {
  return registro >= 0 && registro < 4 ? QString::fromLatin1(kRegistri[registro][0]) : QString();
}

bool ComponiNumerazioneRegistri(const RichiestaNumerazione& r, const QString& studio, report::Documento* documento) {
  // Must come before the callbacks are set up, as they index the title table without a check.
  if (r.registro < 0 || r.registro > 3) return false;
  report::Report rep;
  rep.setMargini(15, 15, 15, 15);
  rep.setOrientamento(r.registro == 0 ? QPageLayout::Landscape : QPageLayout::Portrait);
  rep.setTitolo(QStringLiteral("Numerazione ") + NomeRegistroNumerazione(r.registro));
  // A last page not after the first gives the single sheet of the first.
  const int ultima = qMax(r.dallaPagina, r.allaPagina);
  rep.NuovaPagina = [&](report::Report& p) {
    p.inizio();
    p.setSpessorePenna(p.spessoreMinimo() * 3);
    p.setFont(QStringLiteral("Arial"), 7);
    shared::TitoloPaginaStampa(p, QString::fromLatin1(kRegistri[r.registro][1]), studio, 7, 9);
  };
  rep.PiePagina = [&](report::Report& p) {
    // The report counts its sheets from 1, so the requested start is added: from page 51, the
    // third sheet is 51 + 3 - 1 = 53.
    const int pagina = r.dallaPagina + p.paginaCorrente() - 1;
    shared::PiePaginaStampa(p, QString(), 7, 9,
                            r.stampaAnno ? QStringLiteral("Pagina %1/%2").arg(r.anno).arg(pagina)
                                         : QStringLiteral("Pagina %1").arg(pagina));
  };
  // The sheets have no body: one new page per further number.
  rep.Stampa = [&](report::Report& p) {
    // The first sheet exists without a call, so pages 1 to 100 need 99 breaks. With equal bounds
    // the loop does not run and one sheet is left.
    for (int k = r.dallaPagina; k < ultima; ++k) p.nuovaPagina();
  };
  return shared::ComponiStampa(rep, documento, nullptr);
}

void EseguiStampaNumerazioneRegistri() {
  shared::DatiMainForm* m = shared::MainForm();
  if (!m) return;
  QDialog d(m->finestra);
  d.setObjectName(QStringLiteral("StampaNumerazioneRegistriForm"));
  d.setWindowTitle(QStringLiteral(" Numerazione Registri Contabili"));
  auto* l = new QVBoxLayout(&d);
  auto* f = new QFormLayout;
  auto* registro = new QComboBox(&d);
  registro->setObjectName(QStringLiteral("cxComboBoxTIPOREGISTRO"));
  for (int i = 0; i < 4; ++i) registro->addItem(NomeRegistroNumerazione(i));
  auto* dalla = new QSpinBox(&d);
  dalla->setObjectName(QStringLiteral("cxSpinEditDALLAPAGINA"));
  auto* alla = new QSpinBox(&d);
  alla->setObjectName(QStringLiteral("cxSpinEditALLAPAGINA"));
  // The range must be set before the values: a QSpinBox stops at 99 by default and would cut the
  // 100 below.
  for (QSpinBox* s : {dalla, alla}) s->setRange(1, 99999);
  dalla->setValue(1);
  alla->setValue(100);
  auto* anno = new QSpinBox(&d);
  anno->setObjectName(QStringLiteral("cxSpinEditANNO"));
  anno->setRange(1900, 9999);
  anno->setValue(shared::AnnoContabile);
  auto* stampaAnno = new QCheckBox(QStringLiteral("Stampa anno contabile"), &d);
  stampaAnno->setObjectName(QStringLiteral("cxCheckBoxSTAMPAANNO"));
  stampaAnno->setChecked(true);
  // Unticking the box disables the year field; its value still travels in the request but is not
  // printed.
  QObject::connect(stampaAnno, &QCheckBox::toggled, anno, &QWidget::setEnabled);
  f->addRow(QStringLiteral(" Tipo di registro: "), registro);
  f->addRow(QStringLiteral(" Dalla pagina:"), dalla);
  f->addRow(QStringLiteral(" Alla pagina:"), alla);
  f->addRow(QStringLiteral(" Anno:"), anno);
  f->addRow(stampaAnno);
  l->addLayout(f);
  QPushButton* stampa = PulsantiStampa(d, l);
  // Capturing the locals by reference works because exec() keeps this function alive while the
  // dialog is open.
  QObject::connect(stampa, &QPushButton::clicked, &d, [&] {
    if (registro->currentIndex() < 0) {
      shared::MostraMessaggio(QStringLiteral("Non è stato selezionato il tipo di registro da stampare"));
      return;
    }
    RichiestaNumerazione r{registro->currentIndex(), dalla->value(), alla->value(), anno->value(), stampaAnno->isChecked()};
    // Lives until the handler returns, so it spans both the composition and the writing.
    shared::GuardiaStampa guardia(stampa);
    report::Documento doc;
    if (!ComponiNumerazioneRegistri(r, shared::IntestazioneStudio(m->SessionDATA), &doc)) {
      shared::MessaggioErrore(QStringLiteral("Non è stato possibile comporre la stampa"));
      return;
    }
    // The dialog stays open for further ranges or registers.
    shared::ScriviEApriStampa(doc, QStringLiteral("Numerazione ") + registro->currentText());
  });
  d.exec();
}

}  // namespace accounting::stampe
