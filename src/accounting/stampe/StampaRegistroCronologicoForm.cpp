// "Stampa Registro Cronologico": by date or by register number, provisional or
// definitive on the bound register, with the page numbers of the register.
#include "accounting/stampe/DialoghiStampa.h"
#include "accounting/stampe/RegistroCronologico.h"
#include "shared/documenti/CorniceStampa.h"
#include "shared/dati/Date.h"
#include "shared/moduli/EditorData.h"
#include "shared/dati/Globali.h"
#include "shared/dati/Messaggi.h"
#include "shared/dati/Permessi.h"

#include <QCheckBox>
#include <QDialog>
#include <QFormLayout>
#include <QLineEdit>
#include <QPushButton>
#include <QSpinBox>
#include <QTabWidget>
#include <QVBoxLayout>

namespace accounting::stampe {

// Collects the choices in a modal dialog and passes them to the print. The register counter is
// read once, before the dialog is built, so the range proposed is the one valid at opening.
void EseguiStampaRegistroCronologico() {
  shared::DatiMainForm* m = shared::MainForm();
  if (!m) return;
  const int anno = shared::AnnoContabile;
  const qint64 contatore = ContatoreCronologico(m->SessionDATA, anno);
  QDialog d(m->finestra);
  d.setObjectName(QStringLiteral("StampaRegistroCronologicoForm"));
  d.setWindowTitle(QStringLiteral("Stampa Registro Cronologico"));
  auto* l = new QVBoxLayout(&d);
  // The order matters, as the helper receives bare names: the tab control, its two pages, the two
  // dates, then the two numbers.
  static const char* const nomi[7] = {"cxPageControlREGISTRO", "cxTabSheetDATA", "cxTabSheetNUMERO", "cxDateEditINIZIO",
                                      "cxDateEditFINE", "cxTextEditNUMEROINIZIO", "cxTextEditNUMEROFINE"};
  const PeriodoONumero scelta = SceltaPeriodoONumero(d, nomi, QStringLiteral("Per data "), QStringLiteral("Per numero "), anno);
  // A reprint of what is already numbered is proposed.
  if (contatore > 0) {
    // With a counter of 120 the fields propose 1 to 120. With nothing numbered yet they stay as
    // the helper made them.
    scelta.dalNumero->setText(QStringLiteral("1"));
    scelta.alNumero->setText(QString::number(contatore));
  }
  l->addWidget(scelta.pagine);
  const OpzioniRegistro opzioni = OpzioniStampaRegistro(d, l, "cxCheckBoxDEFINITIVA", QStringLiteral(" Stampa definitiva"),
                                                        "cxCheckBoxINTESTAZIONE", QStringLiteral(" Stampa dell'intestazione"));
  QCheckBox* definitiva = opzioni.definitiva;
  QCheckBox* intestazione = opzioni.intestazione;
  QSpinBox* primaPagina = opzioni.primaPagina;
  QPushButton* stampa = PulsantiStampa(d, l);
  QObject::connect(stampa, &QPushButton::clicked, &d, [&] {
    RichiestaRegistroCronologico r;
    r.anno = anno;
    // Date and number choices come back in one structure; perNumero tells which of the two ranges
    // the print must follow.
    SceltaLetta letta;
    // An empty date takes the calendar year's bound.
    if (!LeggiPeriodoONumero(scelta, shared::Oggi().year(), &letta)) return;
    r.dal = letta.dal;
    r.al = letta.al;
    r.perNumero = letta.perNumero;
    r.dalNumero = letta.dalNumero;
    r.alNumero = letta.alNumero;
    // A disabled box may still be ticked, so both states are tested: a definitive print needs a
    // box the user can actually change.
    r.definitiva = definitiva->isEnabled() && definitiva->isChecked();
    r.intestazione = intestazione->isChecked();
    r.primaPagina = primaPagina->value();
    // A provisional print skips the question, because the first half of the test is already true.
    // When the user declines a definitive one, nothing is printed and the dialog still closes,
    // since accept() stands outside this block.
    if (!r.definitiva ||
        shared::ChiediConfermaOK(QStringLiteral("ATTENZIONE! Richiesta operazione di stampa definitiva del\nRegistro "
                                                "Cronologico su bollato. Conferma?"),
                                 shared::Pulsante::Cancel)) {
      // The guard lasts only for the print and ends with the block, before accept().
      shared::GuardiaStampa guardia(stampa);
      StampaRegistroCronologico(m->SessionDATA, r);
    }
    d.accept();
  });
  d.exec();
}

}  // namespace accounting::stampe
