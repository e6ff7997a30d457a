// "Stampa registro I.V.A.": the period or the number range, the series, the
// definitive print on the bound register and the first page number.
#include "accounting/stampe/DialoghiStampa.h"
#include "accounting/stampe/RegistroIVA.h"
#include "shared/CorniceStampa.h"
#include "shared/EditorData.h"
#include "shared/Globali.h"
#include "shared/Messaggi.h"
#include "shared/OperazioniRecord.h"
#include "shared/Permessi.h"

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
  if (tipo == 1) shared::CaricaComboSezionali(sezionale, true);
  else pannello->hide();

  auto* pagine = new QTabWidget(&d);
  pagine->setObjectName(QStringLiteral("cxPageControlSTAMPAREGISTROIVA"));
  auto* perData = new QWidget;
  perData->setObjectName(QStringLiteral("cxTabSheetDATA"));
  auto* fd = new QFormLayout(perData);
  shared::EditorData* dalla = EditorPeriodo(d, "cxDateEditDALLA", QDate(anno, 1, 1));
  shared::EditorData* alla = EditorPeriodo(d, "cxDateEditALLA", QDate(anno, 12, 31));
  fd->addRow(QStringLiteral(" Dalla data:"), dalla);
  fd->addRow(QStringLiteral(" Alla data:"), alla);
  auto* perNumero = new QWidget;
  perNumero->setObjectName(QStringLiteral("cxTabSheetNUMERO"));
  auto* fn = new QFormLayout(perNumero);
  auto* dalNumero = new QLineEdit(&d);
  dalNumero->setObjectName(QStringLiteral("cxTextEditDALNUMERO"));
  auto* alNumero = new QLineEdit(&d);
  alNumero->setObjectName(QStringLiteral("cxTextEditALNUMERO"));
  fn->addRow(QStringLiteral(" Dal numero:"), dalNumero);
  fn->addRow(QStringLiteral(" Al numero:"), alNumero);
  pagine->addTab(perData, QStringLiteral("Per data"));
  pagine->addTab(perNumero, QStringLiteral("Per numero"));
  l->addWidget(pagine);

  auto* definitiva = new QCheckBox(QStringLiteral("Stampa definitiva"), &d);
  definitiva->setObjectName(QStringLiteral("cxCheckBoxSTAMPADEFINITIVA"));
  QFont grassetto = definitiva->font();
  grassetto.setBold(true);
  definitiva->setFont(grassetto);
  definitiva->setEnabled(shared::UtenteAbilitato(10, 3));
  auto* intestazione = new QCheckBox(QStringLiteral("Stampa intestazione"), &d);
  intestazione->setObjectName(QStringLiteral("cxCheckBoxSTAMPAINTESTAZIONE"));
  intestazione->setChecked(true);
  auto* primaPagina = new QSpinBox(&d);
  primaPagina->setObjectName(QStringLiteral("cxSpinEditNUMEROPRIMAPAGINA"));
  primaPagina->setRange(1, 99999);
  primaPagina->setValue(1);
  auto* fo = new QFormLayout;
  fo->addRow(definitiva);
  fo->addRow(intestazione);
  fo->addRow(QStringLiteral(" Numero prima pagina:"), primaPagina);
  l->addLayout(fo);
  QPushButton* stampa = PulsantiStampa(d, l);

  QObject::connect(stampa, &QPushButton::clicked, &d, [&] {
    RichiestaRegistroIVA r;
    r.tipo = tipo;
    r.anno = anno;
    if (!LeggiDataDigitata(dalla, &r.dal) || !LeggiDataDigitata(alla, &r.al)) return;
    if (!r.dal.isValid()) dalla->setDate(r.dal = QDate(anno, 1, 1));
    if (!r.al.isValid()) alla->setDate(r.al = QDate(anno, 12, 31));
    r.perNumero = pagine->currentIndex() == 1;
    if (r.perNumero && (!LeggiNumeroDigitato(dalNumero, QStringLiteral("Dal numero"), &r.dalNumero) ||
                        !LeggiNumeroDigitato(alNumero, QStringLiteral("Al numero"), &r.alNumero)))
      return;
    const QString errore = ControllaRichiestaRegistroIVA(r);
    if (!errore.isEmpty()) {
      shared::MostraMessaggio(errore);
      if (r.dal.year() != anno || r.al.year() != anno) {
        dalla->setDate(QDate(anno, 1, 1));
        alla->setDate(QDate(anno, 12, 31));
      }
      return;
    }
    r.sezionale = tipo == 1 ? sezionale->currentData().toLongLong() : 0;
    r.descrizioneSezionale = sezionale->currentText();
    r.definitiva = definitiva->isEnabled() && definitiva->isChecked();
    r.intestazione = intestazione->isChecked();
    r.primaPagina = primaPagina->value();
    if (r.definitiva &&
        !shared::ChiediConfermaOK(QStringLiteral("ATTENZIONE! Richiesta operazione di stampa definitiva del Registro I.V.A. "
                                                 "su bollato. Conferma?"),
                                  shared::Pulsante::Cancel))
      return;
    {
      shared::GuardiaStampa guardia(stampa);
      StampaRegistroIVA(m->SessionDATA, r);
    }
    d.accept();
  });
  d.exec();
}

}  // namespace accounting::stampe
