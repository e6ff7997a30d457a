/*
 * Asks how a purchase document was paid and hands the answer back without writing to the database.
 * EseguiPagamentoFattura builds the dialog on the main window's session, runs it and copies the
 * values out. The dialog works on its own copy, valori_, which changes when ButtonOKClick gathers
 * the fields. Its caller must look at the returned flag, since the values come back after a
 * refusal too.
 */
#include "accounting/PagamentoFatturaForm.h"

#include "accounting/posting/Documento.h"
#include "platform/db/Query.h"
#include "platform/db/Session.h"
#include "shared/moduli/EditorData.h"
#include "shared/dati/Globali.h"
#include "shared/moduli/EditorImporto.h"

#include <QCheckBox>
#include <QComboBox>
#include <QDoubleSpinBox>
#include <QFormLayout>
#include <QGroupBox>
#include <QHBoxLayout>
#include <QPushButton>
#include <QVBoxLayout>

namespace accounting {

// Creates the fields, then loads the accounts, and applies the restrictions last, because whether
// the confirm button is usable depends on how many accounts were found.
PagamentoFatturaForm::PagamentoFatturaForm(db::Session& dati, const shared::PagamentoFattura& valori, bool primaNota,
                                           QWidget* parent)
    : QDialog(parent), valori_(valori), primaNota_(primaNota) {
  setObjectName(QStringLiteral("PagamentoFatturaForm"));
  setWindowTitle(valori.notaCredito ? QStringLiteral("Incasso nota di credito") : QStringLiteral("Pagamento fattura passiva"));
  auto* gruppo = new QGroupBox(QStringLiteral(" Registrazione contabile: "), this);
  auto* form = new QFormLayout(gruppo);
  CheckBoxPAGAMENTOEFFETTUATO = new QCheckBox(QStringLiteral("Pagamento effettuato"), gruppo);
  CheckBoxPAGAMENTOEFFETTUATO->setObjectName(QStringLiteral("CheckBoxPAGAMENTOEFFETTUATO"));
  CheckBoxPAGAMENTOEFFETTUATO->setChecked(true);
  // When payment is not a choice the box stays ticked but locked, so the amount and account are
  // still taken on confirmation.
  CheckBoxPAGAMENTOEFFETTUATO->setEnabled(valori.pagamentoAbilitato);
  form->addRow(CheckBoxPAGAMENTOEFFETTUATO);
  SpinEditIMPORTO = new shared::CampoImporto(gruppo);
  SpinEditIMPORTO->setObjectName(QStringLiteral("SpinEditIMPORTO"));
  // From 0 up to the amount passed in (down to it, for a negative net to pay).
  SpinEditIMPORTO->setRange(std::min(0.0, valori.importo), std::max(0.0, valori.importo));
  // Must follow setRange: a spin box clamps the value to the range in force at that moment. An
  // amount of 1220 gives the range 0 to 1220, and a net of -50 gives -50 to 0.
  SpinEditIMPORTO->setValue(valori.importo);
  form->addRow(valori.notaCredito ? QStringLiteral(" Importo incassato:") : QStringLiteral(" Importo pagato:"), SpinEditIMPORTO);
  ImageComboBoxCONTO = new QComboBox(gruppo);
  ImageComboBoxCONTO->setObjectName(QStringLiteral("ImageComboBoxCONTO"));
  form->addRow(QStringLiteral(" Tramite il conto:"), ImageComboBoxCONTO);
  // A missing date is offered as today's, so the dialog opens with a usable date in both fields.
  const auto campoData = [gruppo](const char* nome, const QDate& d) {
    auto* e = new shared::EditorData(d.isValid() ? d : QDate::currentDate(), gruppo);
    e->setObjectName(QString::fromLatin1(nome));
    e->setDisplayFormat(QStringLiteral("dd/MM/yyyy"));
    e->setCalendarPopup(true);
    return e;
  };
  DateEditPAGAMENTO = campoData("DateEditPAGAMENTO", valori.dataPagamento);
  form->addRow(QStringLiteral(" Data pagamento:"), DateEditPAGAMENTO);
  DateEditSCADENZA = campoData("DateEditSCADENZA", valori.scadenza);
  form->addRow(QStringLiteral(" Scadenza del residuo:"), DateEditSCADENZA);
  ButtonOK = new QPushButton(QStringLiteral("Conferma"), this);
  ButtonOK->setObjectName(QStringLiteral("ButtonOK"));
  ButtonOK->setDefault(true);
  ButtonANNULLA = new QPushButton(QStringLiteral("Annulla"), this);
  ButtonANNULLA->setObjectName(QStringLiteral("ButtonANNULLA"));
  auto* pulsanti = new QHBoxLayout;
  pulsanti->addStretch();
  pulsanti->addWidget(ButtonOK);
  pulsanti->addWidget(ButtonANNULLA);
  auto* l = new QVBoxLayout(this);
  l->addWidget(gruppo);
  l->addLayout(pulsanti);
  caricaConti(dati);
  connect(CheckBoxPAGAMENTOEFFETTUATO, &QCheckBox::toggled, this, &PagamentoFatturaForm::PAGAMENTOEFFETTUATOChange);
  connect(ButtonOK, &QPushButton::clicked, this, [this] { ButtonOKClick(true); });
  connect(ButtonANNULLA, &QPushButton::clicked, this, [this] { ButtonOKClick(false); });
  // The fields keep their initial state, so confirming returns the full amount with the box
  // ticked.
  if (valori.reverseCharge) {
    // The whole amount is paid: only the account can be chosen.
    for (QWidget* w : std::initializer_list<QWidget*>{CheckBoxPAGAMENTOEFFETTUATO, SpinEditIMPORTO, DateEditPAGAMENTO,
                                                      DateEditSCADENZA, ButtonANNULLA})
      w->setEnabled(false);
  }
  // Without a cash or bank account nothing can be booked.
  ButtonOK->setEnabled(ImageComboBoxCONTO->count() > 0);
}

// Each entry shows a readable text and carries the account's code as item data, which is what
// ButtonOKClick reads back. In the cash book, CASSA is added by hand and is there even if the bank
// query fails; in double entry a failed query leaves the list empty and the confirm button
// disabled.
void PagamentoFatturaForm::caricaConti(db::Session& dati) {
  db::Query q(&dati);
  if (primaNota_) {
    ImageComboBoxCONTO->addItem(QStringLiteral("Cassa"), QStringLiteral("CASSA"));
    q.setSql(QStringLiteral("SELECT NOMECAMPO, DESCBREVE FROM PRIMANOTABANCHE ORDER BY NOMECAMPO"));
    if (q.open())
      for (; !q.eof(); q.next()) ImageComboBoxCONTO->addItem(q.value(1).toString(), q.value(0).toString());
  } else {
    // Takes the accounts below 01.02 and the single account 01.01.01.
    q.setSql(QStringLiteral("SELECT CODICEALFA, DESCRIZIONE FROM PIANODEICONTI WHERE CODICEALFA LIKE ? OR CODICEALFA = ? "
                            "ORDER BY CODICEALFA"));
    q.addBind(QStringLiteral("01.02.%"));
    q.addBind(QStringLiteral("01.01.01"));
    if (q.open())
      for (; !q.eof(); q.next()) {
        const QString codice = q.value(0).toString();
        // The code is padded to ten characters to line up the descriptions: 01.01.01 has eight, so
        // two spaces follow. The item data keeps it unpadded.
        ImageComboBoxCONTO->addItem(codice.leftJustified(10, QLatin1Char(' ')) + q.value(1).toString(), codice);
      }
  }
  ImageComboBoxCONTO->setCurrentIndex(ImageComboBoxCONTO->count() > 0 ? 0 : -1);
}

// The due date stays editable with the box cleared, because an unpaid document still has a date by
// which it is due.
void PagamentoFatturaForm::PAGAMENTOEFFETTUATOChange() {
  const bool on = CheckBoxPAGAMENTOEFFETTUATO->isChecked();
  SpinEditIMPORTO->setEnabled(on);
  ImageComboBoxCONTO->setEnabled(on);
  DateEditPAGAMENTO->setEnabled(on);
}

// Both buttons come through here, so valori_ is refreshed on refusal as well and lResult alone
// tells the two apart. Closing the window in another way skips this method: valori_ stays as
// passed in and lResult stays false.
void PagamentoFatturaForm::ButtonOKClick(bool conferma) {
  if (CheckBoxPAGAMENTOEFFETTUATO->isChecked()) {
    valori_.importo = SpinEditIMPORTO->value();
    valori_.conto = ImageComboBoxCONTO->currentData().toString();
  } else {
    valori_.importo = 0;
    valori_.conto.clear();
  }
  valori_.scadenza = DateEditSCADENZA->date();
  valori_.dataPagamento = DateEditPAGAMENTO->date();
  lResult = conferma;
  if (conferma)
    accept();
  else
    reject();
}

// Without a main window there is no session to work on, so it returns false and leaves pagamento
// untouched.
bool EseguiPagamentoFattura(shared::PagamentoFattura& pagamento) {
  shared::DatiMainForm* m = shared::MainForm();
  if (!m) return false;
  PagamentoFatturaForm f(m->SessionDATA, pagamento, LeggiParametri(m->SessionDATA).primaNota);
  f.exec();
  pagamento = f.valori();
  return f.lResult;
}

}  // namespace accounting
