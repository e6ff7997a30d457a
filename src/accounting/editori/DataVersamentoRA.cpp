/*
 * Asks for a date and writes it straight to one row of FATTURE. The wrapper function at the end
 * fills the document id and the current date, calls FormShow() and then runs the dialog, in that
 * order. ButtonOKClick stores the date and raises lResult only after the update has succeeded, so
 * the wrapper returns false on every other way out.
 */
#include "accounting/editori/DataVersamentoRA.h"

#include "platform/db/Session.h"
#include "shared/dati/AccessoDati.h"
#include "shared/dati/Date.h"
#include "shared/dialoghi/DialoghiComuni.h"
#include "shared/dati/Globali.h"
#include "shared/dati/Messaggi.h"
#include "shared/dati/Permessi.h"
#include "shared/moduli/EditorData.h"

#include <QHBoxLayout>
#include <QLabel>
#include <QLineEdit>
#include <QPushButton>
#include <QVBoxLayout>

namespace accounting {

InputDataVersamentoRAForm::InputDataVersamentoRAForm(QWidget* parent) : QDialog(parent) {
  setObjectName(QStringLiteral("InputDataVersamentoRAForm"));
  setWindowTitle(QStringLiteral("Richesta data"));
  auto* l = new QVBoxLayout(this);
  auto* riga = new QHBoxLayout;
  auto* etichetta = new QLabel(QStringLiteral(" Data versamento R/A:"), this);
  etichetta->setToolTip(QStringLiteral("Data di versamento della ritenuta d'acconto"));
  cxDateEditDATAVERSAMENTORA = new shared::EditorData(this);
  cxDateEditDATAVERSAMENTORA->setObjectName(QStringLiteral("cxDateEditDATAVERSAMENTORA"));
  // An empty field is accepted by the editor, so ButtonOKClick has to refuse it separately.
  cxDateEditDATAVERSAMENTORA->setPermettiVuota(true);
  etichetta->setBuddy(cxDateEditDATAVERSAMENTORA);
  riga->addWidget(etichetta);
  riga->addWidget(cxDateEditDATAVERSAMENTORA);
  l->addLayout(riga);
  auto* pulsanti = new QHBoxLayout;
  pulsanti->addStretch();
  ButtonOK = new QPushButton(QStringLiteral("Ok"), this);
  ButtonOK->setObjectName(QStringLiteral("ButtonOK"));
  ButtonOK->setDefault(true);
  ButtonANNULLA = new QPushButton(QStringLiteral("Annulla"), this);
  ButtonANNULLA->setObjectName(QStringLiteral("ButtonANNULLA"));
  pulsanti->addWidget(ButtonOK);
  pulsanti->addWidget(ButtonANNULLA);
  l->addLayout(pulsanti);
  connect(ButtonOK, &QPushButton::clicked, this, &InputDataVersamentoRAForm::ButtonOKClick);
  connect(ButtonANNULLA, &QPushButton::clicked, this, [this] {
    lResult = false;
    reject();
  });
}

void InputDataVersamentoRAForm::FormShow() {
  // Writing the date needs right 10 at level 3; the prints open at level 1.
  ButtonOK->setEnabled(shared::UtenteAbilitato(10, 3));
  // Called by hand before exec(), not by a Qt show event; cDate must already be set, since this
  // line reads it.
  const QDate d = shared::LeggiData(cDate);
  cxDateEditDATAVERSAMENTORA->setDate(d);
}

void InputDataVersamentoRAForm::ButtonOKClick() {
  if (!shared::UtenteAbilitato(10, 3)) return;
  // A text that is no date is refused by the editor itself, with its reason.
  if (!cxDateEditDATAVERSAMENTORA->conferma()) return;
  // Read after conferma(), which has to accept the typed text first.
  const QDate d = cxDateEditDATAVERSAMENTORA->valore();
  if (!d.isValid()) {
    shared::MostraMessaggio(QStringLiteral("Impostare una data valida"));
    cxDateEditDATAVERSAMENTORA->setFocus();
    return;
  }
  db::Session* s = shared::SessioneDati();
  QString errore;
  // The values follow the order of the question marks: the date, then the row's id. A missing
  // session takes the same error path, with an empty error text.
  if (!s || !s->execute(QStringLiteral("UPDATE FATTURE SET DATAVERSAMENTORA = ? WHERE IDUNICO = ?"), {d, nIDUnico}, &errore)) {
    shared::MessaggioErrore(QStringLiteral("Non è stato possibile salvare la data di versamento della ritenuta"), errore);
    return;
  }
  lResult = true;
  accept();
}

bool EseguiInputDataVersamentoRA(qint64 documento, const QString& dataAttuale) {
  InputDataVersamentoRAForm f(shared::FinestraPrincipale());
  // The inputs go in before FormShow(); nIDUnico selects the row that the update will touch.
  f.nIDUnico = documento;
  f.cDate = dataAttuale;
  f.FormShow();
  f.exec();
  return f.lResult;
}

}  // namespace accounting
