/*
 * Asks for the amount, identifier and optional issue date of a stamp and returns them as one
 * DatiBollo. EseguiChiediDatiBollo takes the answer either from the active input responder or from
 * the modal form, and both paths parse the amount with leggiImporto, so the same text is accepted
 * or refused alike. On refusal or cancel the caller's structure is left untouched.
 */
#include "feenotes/ChiediDatiBollo.h"

#include "shared/dati/Date.h"
#include "shared/moduli/EditorData.h"
#include "shared/dati/Globali.h"
#include "shared/dialoghi/Input.h"
#include "shared/dati/Messaggi.h"
#include "shared/dati/Numeri.h"

#include <QCheckBox>
#include <QDialogButtonBox>
#include <QFormLayout>
#include <QLineEdit>
#include <QPushButton>

namespace shared {

namespace {
constexpr const char* kTitolo = "Marca da bollo";

// Parses with the Italian locale, so "2,00" gives 2.0, and rounds to two decimals. Text that is
// not a number leaves *valore alone; a negative number is stored but still refused by the result.
bool leggiImporto(const QString& testo, double* valore) {
  bool ok = false;
  const double v = LocaleItaliano().toDouble(testo.trimmed(), &ok);
  if (ok) *valore = Arrotonda(2, v);
  return ok && v >= 0;
}
}  // namespace

ChiediDatiBolloForm::ChiediDatiBolloForm(QWidget* parent) : QDialog(parent) {
  setObjectName(QStringLiteral("ChiediDatiBolloForm"));
  setWindowTitle(QString::fromUtf8(kTitolo));
  auto* layout = new QFormLayout(this);
  importo_ = new QLineEdit(FormattaNumero(2, false, 2.0), this);
  importo_->setObjectName(QStringLiteral("EditIMPORTO"));
  identificativo_ = new QLineEdit(this);
  identificativo_->setObjectName(QStringLiteral("EditIDENTIFICATIVO"));
  conData_ = new QCheckBox(QStringLiteral("Data di emissione:"), this);
  conData_->setObjectName(QStringLiteral("CheckBoxDATA"));
  data_ = new EditorData(Oggi(), this);
  data_->setObjectName(QStringLiteral("DateEditDATA"));
  data_->setDisplayFormat(QStringLiteral("dd/MM/yyyy"));
  data_->setCalendarPopup(true);
  data_->setEnabled(false);
  // The date editor follows the tick and starts disabled; dati() reads the date on the same
  // condition, so an unticked box gives a null date even though the editor shows today.
  connect(conData_, &QCheckBox::toggled, data_, &QWidget::setEnabled);
  layout->addRow(QStringLiteral("Importo:"), importo_);
  layout->addRow(QStringLiteral("Identificativo:"), identificativo_);
  layout->addRow(conData_, data_);
  auto* pulsanti = new QDialogButtonBox(QDialogButtonBox::Ok | QDialogButtonBox::Cancel, this);
  pulsanti->button(QDialogButtonBox::Ok)->setObjectName(QStringLiteral("ButtonOK"));
  pulsanti->button(QDialogButtonBox::Cancel)->setObjectName(QStringLiteral("ButtonANNULLA"));
  pulsanti->button(QDialogButtonBox::Cancel)->setText(QStringLiteral("Annulla"));
  connect(pulsanti, &QDialogButtonBox::accepted, this, &ChiediDatiBolloForm::conferma);
  connect(pulsanti, &QDialogButtonBox::rejected, this, &QDialog::reject);
  layout->addRow(pulsanti);
}

bool ChiediDatiBolloForm::importoValido() const {
  double v = 0;
  return leggiImporto(importo_->text(), &v);
}

// OK is routed here instead of straight to accept(), so a bad amount keeps the window open and the
// caller reads dati() only after a valid one.
void ChiediDatiBolloForm::conferma() {
  if (!importoValido()) {
    MostraMessaggio(QStringLiteral("Indicare l'importo della marca da bollo in euro, per esempio 2,00"));
    importo_->setFocus();
    return;
  }
  accept();
}

DatiBollo ChiediDatiBolloForm::dati() const {
  DatiBollo d;
  leggiImporto(importo_->text(), &d.importo);
  d.identificativo = identificativo_->text().trimmed();
  if (conData_->isChecked()) d.dataEmissione = data_->date();
  return d;
}

bool EseguiChiediDatiBollo(DatiBollo* dati) {
  if (RisponditoreInput::attivo()) {
    const auto r = RisponditoreInput::prossima(QString::fromUtf8(kTitolo));
    if (!r) return false;
    DatiBollo d;
    if (!leggiImporto(r->value(0), &d.importo)) return false;
    d.identificativo = r->value(1).trimmed();
    // Text that does not match the pattern gives a null QDate, the same as an unticked box in the
    // form.
    d.dataEmissione = QDate::fromString(r->value(2).trimmed(), QStringLiteral("dd/MM/yyyy"));
    *dati = d;
    return true;
  }
  ChiediDatiBolloForm f(MainForm() ? MainForm()->finestra : nullptr);
  if (f.exec() != QDialog::Accepted) return false;
  *dati = f.dati();
  return true;
}

}  // namespace shared
