/*
 * Asks which printed marks of a register to clear and runs the reset once the user confirms. The
 * choice, the two numbers and the current accounting year are packed into one request, which
 * produces both the question and the reset. The caller learns the outcome from lResult, not from
 * the dialog's result code.
 */
#include "accounting/pagine/AnnullaFlagAvanzatoForm.h"

#include "shared/dati/Globali.h"
#include "shared/dati/Messaggi.h"

#include <QComboBox>
#include <QFormLayout>
#include <QHBoxLayout>
#include <QPushButton>
#include <QSpinBox>
#include <QVBoxLayout>

namespace accounting::pagine {

AnnullaFlagAvanzatoForm::AnnullaFlagAvanzatoForm(Registro registro, QWidget* parent) : QDialog(parent), nTipo(registro) {
  setObjectName(QStringLiteral("AnnullaFlagAvanzatoForm"));
  setWindowTitle(QStringLiteral("Annullamento flag contabili"));
  auto* l = new QVBoxLayout(this);
  auto* campi = new QFormLayout;
  cxComboBoxTIPO = new QComboBox(this);
  cxComboBoxTIPO->setObjectName(QStringLiteral("cxComboBoxTIPO"));
  cxComboBoxTIPO->addItems({QStringLiteral("SELEZIONE NUMERO"), QStringLiteral("INTERO ANNO CONTABILE")});
  campi->addRow(QStringLiteral(" Tipologia:"), cxComboBoxTIPO);
  // Each tuple carries the address of a member pointer, so the loop creates the two boxes and
  // stores them in the class.
  for (auto [box, nome, etichetta] : {std::tuple{&cxSpinEditDA, "cxSpinEditDA", " Dal numero:"},
                                      std::tuple{&cxSpinEditA, "cxSpinEditA", " Al numero:"}}) {
    *box = new QSpinBox(this);
    (*box)->setObjectName(QLatin1String(nome));
    (*box)->setRange(1, 9999999);
    (*box)->setValue(1);
    (*box)->setButtonSymbols(QAbstractSpinBox::NoButtons);
    campi->addRow(QString::fromLatin1(etichetta), *box);
  }
  l->addLayout(campi);
  auto* pulsanti = new QHBoxLayout;
  pulsanti->addStretch(1);
  auto* ok = new QPushButton(QStringLiteral("OK"), this);
  ok->setObjectName(QStringLiteral("ButtonOK"));
  auto* annulla = new QPushButton(QStringLiteral("Annulla"), this);
  annulla->setObjectName(QStringLiteral("ButtonANNULLA"));
  pulsanti->addWidget(ok);
  pulsanti->addWidget(annulla);
  l->addLayout(pulsanti);
  // Entry 0 is the number range. The combo starts there and the boxes start enabled, so no first
  // call is needed.
  connect(cxComboBoxTIPO, &QComboBox::currentIndexChanged, this, [this](int i) {
    cxSpinEditDA->setEnabled(i == 0);
    cxSpinEditA->setEnabled(i == 0);
  });
  connect(ok, &QPushButton::clicked, this, &AnnullaFlagAvanzatoForm::ButtonOKClick);
  connect(annulla, &QPushButton::clicked, this, &QDialog::reject);
}

// The two numbers are filled in even for a whole year; interoAnno tells which case applies.
void AnnullaFlagAvanzatoForm::ButtonOKClick() {
  RichiestaAnnullaFlag r;
  r.registro = nTipo;
  r.interoAnno = cxComboBoxTIPO->currentIndex() == 1;
  r.da = cxSpinEditDA->value();
  r.a = cxSpinEditA->value();
  r.anno = shared::AnnoContabile;
  // Cancel on the question leaves the dialog open with what was typed.
  if (!shared::ChiediConfermaOK(DomandaAnnullaFlag(r))) return;
  QString e;
  if (!AnnullaFlagAvanzato(shared::MainForm()->SessionDATA, r, &e))
    shared::MessaggioErrore(QStringLiteral("Non è stato possibile annullare i flag di stampa"), e);
  // Set after a failed reset too: it says that one was run, not that it succeeded.
  lResult = true;
  accept();
}

bool EseguiAnnullaFlagAvanzato(Registro registro) {
  shared::DatiMainForm* m = shared::MainForm();
  // Without a main form the dialog simply has no parent.
  AnnullaFlagAvanzatoForm f(registro, m ? m->finestra : nullptr);
  f.exec();
  return f.lResult;
}

}  // namespace accounting::pagine
