// "Stampa Registro Cronologico": by date or by register number, provisional or
// definitive on the bound register, with the page numbers of the register.
#include "accounting/stampe/DialoghiStampa.h"
#include "accounting/stampe/RegistroCronologico.h"
#include "shared/CorniceStampa.h"
#include "shared/Date.h"
#include "shared/EditorData.h"
#include "shared/Globali.h"
#include "shared/Messaggi.h"
#include "shared/Permessi.h"

#include <QCheckBox>
#include <QDialog>
#include <QFormLayout>
#include <QLineEdit>
#include <QPushButton>
#include <QSpinBox>
#include <QTabWidget>
#include <QVBoxLayout>

namespace accounting::stampe {

void EseguiStampaRegistroCronologico() {
  shared::DatiMainForm* m = shared::MainForm();
  if (!m) return;
  const int anno = shared::AnnoContabile;
  const qint64 contatore = ContatoreCronologico(m->SessionDATA, anno);
  QDialog d(m->finestra);
  d.setObjectName(QStringLiteral("StampaRegistroCronologicoForm"));
  d.setWindowTitle(QStringLiteral("Stampa Registro Cronologico"));
  auto* l = new QVBoxLayout(&d);
  auto* pagine = new QTabWidget(&d);
  pagine->setObjectName(QStringLiteral("cxPageControlREGISTRO"));
  auto* perData = new QWidget;
  perData->setObjectName(QStringLiteral("cxTabSheetDATA"));
  auto* fd = new QFormLayout(perData);
  shared::EditorData* inizio = EditorPeriodo(d, "cxDateEditINIZIO", QDate(anno, 1, 1));
  shared::EditorData* fine = EditorPeriodo(d, "cxDateEditFINE", QDate(anno, 12, 31));
  fd->addRow(QStringLiteral(" Dalla data:"), inizio);
  fd->addRow(QStringLiteral(" Alla data:"), fine);
  auto* perNumero = new QWidget;
  perNumero->setObjectName(QStringLiteral("cxTabSheetNUMERO"));
  auto* fn = new QFormLayout(perNumero);
  auto* dal = new QLineEdit(contatore > 0 ? QStringLiteral("1") : QString(), &d);
  dal->setObjectName(QStringLiteral("cxTextEditNUMEROINIZIO"));
  auto* al = new QLineEdit(contatore > 0 ? QString::number(contatore) : QString(), &d);
  al->setObjectName(QStringLiteral("cxTextEditNUMEROFINE"));
  fn->addRow(QStringLiteral(" Dal numero:"), dal);
  fn->addRow(QStringLiteral(" Al numero:"), al);
  pagine->addTab(perData, QStringLiteral("Per data "));
  pagine->addTab(perNumero, QStringLiteral("Per numero "));
  l->addWidget(pagine);
  auto* definitiva = new QCheckBox(QStringLiteral(" Stampa definitiva"), &d);
  definitiva->setObjectName(QStringLiteral("cxCheckBoxDEFINITIVA"));
  QFont grassetto = definitiva->font();
  grassetto.setBold(true);
  definitiva->setFont(grassetto);
  definitiva->setEnabled(shared::UtenteAbilitato(10, 3));
  auto* intestazione = new QCheckBox(QStringLiteral(" Stampa dell'intestazione"), &d);
  intestazione->setObjectName(QStringLiteral("cxCheckBoxINTESTAZIONE"));
  intestazione->setChecked(true);
  auto* primaPagina = new QSpinBox(&d);
  primaPagina->setObjectName(QStringLiteral("cxSpinEditNUMEROPRIMAPAGINA"));
  primaPagina->setRange(1, 99999);
  auto* fo = new QFormLayout;
  fo->addRow(definitiva);
  fo->addRow(intestazione);
  fo->addRow(QStringLiteral(" Numero prima pagina:"), primaPagina);
  l->addLayout(fo);
  QPushButton* stampa = PulsantiStampa(d, l);
  QObject::connect(stampa, &QPushButton::clicked, &d, [&] {
    RichiestaRegistroCronologico r;
    r.anno = anno;
    if (!LeggiDataDigitata(inizio, &r.dal) || !LeggiDataDigitata(fine, &r.al)) return;
    const int annoSolare = shared::Oggi().year();
    if (!r.dal.isValid()) inizio->setDate(r.dal = QDate(annoSolare, 1, 1));
    if (!r.al.isValid()) fine->setDate(r.al = QDate(annoSolare, 12, 31));
    r.perNumero = pagine->currentIndex() == 1;
    if (r.perNumero && (!LeggiNumeroDigitato(dal, QStringLiteral("Dal numero"), &r.dalNumero) ||
                        !LeggiNumeroDigitato(al, QStringLiteral("Al numero"), &r.alNumero)))
      return;
    r.definitiva = definitiva->isEnabled() && definitiva->isChecked();
    r.intestazione = intestazione->isChecked();
    r.primaPagina = primaPagina->value();
    if (!r.definitiva ||
        shared::ChiediConfermaOK(QStringLiteral("ATTENZIONE! Richiesta operazione di stampa definitiva del\nRegistro "
                                                "Cronologico su bollato. Conferma?"),
                                 shared::Pulsante::Cancel)) {
      shared::GuardiaStampa guardia(stampa);
      StampaRegistroCronologico(m->SessionDATA, r);
    }
    d.accept();
  });
  d.exec();
}

}  // namespace accounting::stampe
