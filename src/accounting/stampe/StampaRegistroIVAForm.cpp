// "Stampa registro I.V.A.": the period or the number range, the series, the
// definitive print on the bound register and the first page number.
#include "accounting/stampe/DialoghiStampa.h"
#include "accounting/stampe/RegistroIVA.h"
#include "shared/documenti/CorniceStampa.h"
#include "shared/moduli/EditorData.h"
#include "shared/dati/Globali.h"
#include "shared/dati/Messaggi.h"
#include "shared/dati/OperazioniRecord.h"
#include "shared/dati/Permessi.h"

#include <QCheckBox>
#include <QComboBox>
#include <QDialog>
#include <QFormLayout>
#include <QLabel>
#include <QLineEdit>
#include <QPushButton>
#include <QSpinBox>
#include <QTabWidget>
#include <QVBoxLayout>

namespace accounting::stampe {

// One dialog for every kind of register, told apart by tipo. Only kind 1 has a series to choose;
// for the others the panel is hidden and the request carries series 0.
void EseguiStampaRegistroIVA(int tipo) {
  shared::DatiMainForm* m = shared::MainForm();
  if (!m) return;
  const int anno = shared::AnnoContabile;
  QDialog d(m->finestra);
  d.setObjectName(QStringLiteral("StampaRegistroIVAForm"));
  d.setWindowTitle(QStringLiteral("Stampa registro I.V.A."));
  auto* l = new QVBoxLayout(&d);

  auto* pannello = new QWidget(&d);
  pannello->setObjectName(QStringLiteral("PanelTOP"));
  auto* fp = new QFormLayout(pannello);
  fp->setContentsMargins(0, 0, 0, 0);
  auto* sezionale = new QComboBox(pannello);
  sezionale->setObjectName(QStringLiteral("cxImageComboBoxSEZIONALE"));
  fp->addRow(QStringLiteral(" Selezione sezionale:"), sezionale);
  l->addWidget(pannello);
  // The series are loaded for kind 1 alone, so for the other kinds the combo stays empty as well
  // as hidden.
  if (tipo == 1) shared::CaricaComboSezionali(sezionale, true);
  else pannello->hide();

  static const char* const nomi[7] = {"cxPageControlSTAMPAREGISTROIVA", "cxTabSheetDATA", "cxTabSheetNUMERO",
                                      "cxDateEditDALLA", "cxDateEditALLA", "cxTextEditDALNUMERO", "cxTextEditALNUMERO"};
  const PeriodoONumero scelta = SceltaPeriodoONumero(d, nomi, QStringLiteral("Per data"), QStringLiteral("Per numero"), anno);
  // Kept by name because a refused request may have to put both dates back.
  shared::EditorData* dalla = scelta.dal;
  shared::EditorData* alla = scelta.al;
  l->addWidget(scelta.pagine);
  const OpzioniRegistro opzioni = OpzioniStampaRegistro(d, l, "cxCheckBoxSTAMPADEFINITIVA", QStringLiteral("Stampa definitiva"),
                                                        "cxCheckBoxSTAMPAINTESTAZIONE", QStringLiteral("Stampa intestazione"));
  QCheckBox* definitiva = opzioni.definitiva;
  QCheckBox* intestazione = opzioni.intestazione;
  QSpinBox* primaPagina = opzioni.primaPagina;
  QPushButton* stampa = PulsantiStampa(d, l);

  QObject::connect(stampa, &QPushButton::clicked, &d, [&] {
    RichiestaRegistroIVA r;
    r.tipo = tipo;
    r.anno = anno;
    SceltaLetta letta;
    // Here an empty date is completed from the accounting year, the same year the check further
    // down compares with.
    if (!LeggiPeriodoONumero(scelta, anno, &letta)) return;
    r.dal = letta.dal;
    r.al = letta.al;
    r.perNumero = letta.perNumero;
    r.dalNumero = letta.dalNumero;
    r.alNumero = letta.alNumero;
    // The request is checked before the confirmation, so the user is not asked to approve a print
    // that would then be refused. An empty text means it is accepted.
    const QString errore = ControllaRichiestaRegistroIVA(r);
    if (!errore.isEmpty()) {
      shared::MostraMessaggio(errore);
      // One bound outside the year resets both: in 2024, a period from 15/12/2023 to 31/03/2024
      // becomes the whole of 2024. An invalid date has year 0 and so counts as outside. For any
      // other error the dates stay as typed.
      if (r.dal.year() != anno || r.al.year() != anno) {
        dalla->setDate(QDate(anno, 1, 1));
        alla->setDate(QDate(anno, 12, 31));
      }
      return;
    }
    // The value is forced to 0 for the other kinds rather than read from their empty combo.
    r.sezionale = tipo == 1 ? sezionale->currentData().toLongLong() : 0;
    r.descrizioneSezionale = sezionale->currentText();
    // A tick left on a disabled box does not make the print definitive.
    r.definitiva = definitiva->isEnabled() && definitiva->isChecked();
    r.intestazione = intestazione->isChecked();
    r.primaPagina = primaPagina->value();
    // Declining leaves the handler before accept(), so the dialog stays open with its choices and
    // the user can still ask for a provisional print.
    if (r.definitiva &&
        !shared::ChiediConfermaOK(QStringLiteral("ATTENZIONE! Richiesta operazione di stampa definitiva del Registro I.V.A. "
                                                 "su bollato. Conferma?"),
                                  shared::Pulsante::Cancel))
      return;
    {
      // Everything that can send the user back to the fields has been settled by now, so the guard
      // covers the print alone.
      shared::GuardiaStampa guardia(stampa);
      StampaRegistroIVA(m->SessionDATA, r);
    }
    d.accept();
  });
  d.exec();
}

}  // namespace accounting::stampe
