/*
 * Runs the modal dialog for one guided movement and hands back the number or key that was written.
 * The constructor aligns the accounting year before it builds the fields, because the date range
 * is taken from that year. "Conferma" passes the fields through the check and then the
 * registration; a refusal or a failed write shows a message and leaves the dialog open with its
 * input. The result stays 0 until a write succeeds, so cancelling returns 0.
 */
#include "accounting/editori/MovimentoGuidatoForm.h"

#include "accounting/editori/DettaglioFatturaPassivaForm.h"
#include "accounting/editori/Editori.h"
#include "accounting/editori/MovimentoGuidato.h"
#include "platform/db/Session.h"
#include "shared/dati/Date.h"
#include "shared/moduli/EditorData.h"
#include "shared/dati/Globali.h"
#include "shared/dati/Messaggi.h"
#include "shared/dati/Numeri.h"
#include "shared/moduli/EditorImporto.h"

#include <QComboBox>
#include <QDoubleSpinBox>
#include <QFormLayout>
#include <QHBoxLayout>
#include <QLabel>
#include <QLineEdit>
#include <QPushButton>
#include <QVBoxLayout>

namespace accounting {

// The added description and the amount are used from kind 6 up and ignored below. Opening the
// dialog can change shared::AnnoContabile, and cancelling does not put it back.
RegistrazioneMovimentoGuidatoForm::RegistrazioneMovimentoGuidatoForm(db::Session& dati, int tipo,
                                                                     const QString& descrizioneAggiuntiva, int anno,
                                                                     const QDate& dataReg, double importo, QWidget* parent)
    : QDialog(parent), dati_(dati), tipo_(tipo) {
  setObjectName(QStringLiteral("RegistrazioneMovimentoGuidatoForm"));
  setWindowTitle(QStringLiteral("Registrazione movimento guidato"));
  const TipoMovimentoGuidato t = DatiTipoMovimentoGuidato(tipo);
  // The accounting year follows the date given, or today when neither date nor year is.
  QDate proposta;
  // A year without a date leaves both the field blank and the accounting year as it was; anno is
  // only compared with zero.
  if (dataReg.isValid()) {
    AllineaAnnoContabile(dati_, dataReg);
    // The alignment may have been declined. With year 2024 current and a date in 2023, the date is
    // proposed only if 2023 has its counters; otherwise it would lie outside the range set below.
    if (dataReg.year() == shared::AnnoContabile) proposta = dataReg;
  } else if (anno == 0) {
    AllineaAnnoContabile(dati_, shared::Oggi());
    if (shared::Oggi().year() == shared::AnnoContabile) proposta = shared::Oggi();
  }
  auto* form = new QFormLayout;
  DateEditDATA = new shared::EditorData(this);
  DateEditDATA->setObjectName(QStringLiteral("DateEditDATA"));
  DateEditDATA->setDisplayFormat(QStringLiteral("dd/MM/yyyy"));
  DateEditDATA->setCalendarPopup(true);
  // Only dates of the accounting year; its first day, shown blank, stands for none.
  DateEditDATA->setMinimumDate(QDate(shared::AnnoContabile, 1, 1).addDays(-1));
  DateEditDATA->setMaximumDate(QDate(shared::AnnoContabile, 12, 31));
  // Qt shows this text when the field holds its minimum, 31/12/2023 for accounting year 2024, so 1
  // January can still be chosen.
  DateEditDATA->setSpecialValueText(QStringLiteral(" "));
  ImpostaDataCampo(DateEditDATA, proposta);
  form->addRow(QStringLiteral(" Data di registrazione:"), DateEditDATA);
  TextEditDESCRIZIONE = new QLineEdit(this);
  TextEditDESCRIZIONE->setObjectName(QStringLiteral("TextEditDESCRIZIONE"));
  TextEditDESCRIZIONE->setMaxLength(100);
  // The limit of 100 characters is already set, so a longer composed text is cut here.
  TextEditDESCRIZIONE->setText(tipo >= 6 ? t.descrizione + descrizioneAggiuntiva : t.descrizione);
  form->addRow(QStringLiteral(" Descrizione del movimento:"), TextEditDESCRIZIONE);
  LabelBANCA = new QLabel(t.etichettaConto, this);
  ImageComboBoxBANCA = new QComboBox(this);
  ImageComboBoxBANCA->setObjectName(QStringLiteral("ImageComboBoxBANCA"));
  // The readable text is displayed and the account code or column name travels as item data, which
  // ButtonOKClick reads back.
  for (const auto& c : ContiMovimentoGuidato(dati_, tipo)) ImageComboBoxBANCA->addItem(c.second, c.first);
  form->addRow(LabelBANCA, ImageComboBoxBANCA);
  LabelIMPORTO = new QLabel(t.etichettaImporto, this);
  SpinEditIMPORTO = new shared::CampoImporto(this);
  SpinEditIMPORTO->setObjectName(QStringLiteral("SpinEditIMPORTO"));
  if (tipo >= 6) SpinEditIMPORTO->setValue(importo);
  form->addRow(LabelIMPORTO, SpinEditIMPORTO);
  ButtonOK = new QPushButton(QStringLiteral("Conferma"), this);
  ButtonOK->setObjectName(QStringLiteral("ButtonOK"));
  ButtonANNULLA = new QPushButton(QStringLiteral("Annulla"), this);
  ButtonANNULLA->setObjectName(QStringLiteral("ButtonANNULLA"));
  auto* pulsanti = new QHBoxLayout;
  pulsanti->addStretch();
  pulsanti->addWidget(ButtonOK);
  pulsanti->addWidget(ButtonANNULLA);
  auto* l = new QVBoxLayout(this);
  l->addLayout(form);
  l->addLayout(pulsanti);
  connect(ButtonOK, &QPushButton::clicked, this, &RegistrazioneMovimentoGuidatoForm::ButtonOKClick);
  connect(ButtonANNULLA, &QPushButton::clicked, this, &QDialog::reject);
  // Only these two kinds can end up with an empty list: the others start with a cash entry. The
  // message appears while the dialog is still being built, which then opens with "Conferma"
  // disabled.
  if ((tipo == 1 || tipo == 2) && ImageComboBoxBANCA->count() == 0) {
    shared::MostraMessaggio(QStringLiteral(
        "Non sono presenti banche all'interno del piano dei conti. Impossibile registrare il movimento"));
    ButtonOK->setEnabled(false);
  }
}

void RegistrazioneMovimentoGuidatoForm::ButtonOKClick() {
  const QDate registrazione = DataCampo(DateEditDATA);
  const QString rifiuto = ControllaMovimentoGuidato(tipo_, registrazione, SpinEditIMPORTO->value());
  if (!rifiuto.isEmpty()) return shared::MostraMessaggio(rifiuto);
  QString e;
  nNumeroMovimentoInserito = RegistraMovimentoGuidato(dati_, tipo_, registrazione, TextEditDESCRIZIONE->text(),
                                                      ImageComboBoxBANCA->currentData().toString(), SpinEditIMPORTO->value(),
                                                      &e);
  // Returning before accept() keeps the dialog open, so the user can correct the input and try
  // again.
  if (nNumeroMovimentoInserito <= 0) return shared::MessaggioErrore(QStringLiteral("Impossibile registrare il movimento"), e);
  accept();
}

qint64 EseguiRegistrazioneMovimentoGuidato(int tipo, const QString& descrizioneAggiuntiva, int anno, const QDate& data,
                                           double importo) {
  shared::DatiMainForm* m = shared::MainForm();
  // The session comes from the main form; without one no dialog is shown and the result is 0, as
  // for a cancelled one.
  if (!m) return 0;
  RegistrazioneMovimentoGuidatoForm f(m->SessionDATA, tipo, descrizioneAggiuntiva, anno, data, importo, m->finestra);
  f.exec();
  // The outcome of exec() is not needed, since the number alone tells whether something was
  // written.
  return f.nNumeroMovimentoInserito;
}

}  // namespace accounting
