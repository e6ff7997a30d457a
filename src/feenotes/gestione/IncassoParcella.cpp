/*
 * Asks for the details of a receipt on a fee note, or of a payment on a credit note, and hands
 * them back without writing to the archive. The dialog's public fields carry data both ways:
 * EseguiIncassoParcella fills them, FormShow copies them into the controls, and ButtonOKClick
 * copies the controls back. nImporto changes meaning on the way, going in as the amount due and
 * coming out as the amount entered.
 */
#include "feenotes/gestione/IncassoParcella.h"

#include "feenotes/gestione/OperazioniDocumento.h"
#include "feenotes/gestione/PulsantiDialogo.h"
#include "platform/db/Query.h"
#include "platform/db/Session.h"
#include "shared/dialoghi/DialoghiComuni.h"
#include "shared/moduli/EditorData.h"
#include "shared/dati/Globali.h"
#include "shared/dati/Messaggi.h"
#include "shared/moduli/EditorImporto.h"

#include <QComboBox>
#include <QDoubleSpinBox>
#include <QFormLayout>
#include <QGroupBox>
#include <QHBoxLayout>
#include <QLocale>
#include <QPushButton>
#include <QVBoxLayout>

namespace feenotes {

// notaCredito changes only the title and two labels; the controls and their handling are the same
// for both cases.
IncassoParcellaForm::IncassoParcellaForm(bool notaCredito, QWidget* parent) : QDialog(parent) {
  setObjectName(QStringLiteral("IncassoParcellaForm"));
  setWindowTitle(notaCredito ? QStringLiteral("Pagamento nota di credito") : QStringLiteral("Incasso parcella"));
  const QLocale it(QLocale::Italian, QLocale::Italy);
  auto* v = new QVBoxLayout(this);
  auto* gruppo = new QGroupBox(QStringLiteral(" Registrazione contabile: "), this);
  auto* f = new QFormLayout(gruppo);
  SpinEditIMPORTO = new shared::CampoImporto(gruppo);
  SpinEditIMPORTO->setObjectName(QStringLiteral("SpinEditIMPORTO"));
  ImageComboBoxCONTO = new QComboBox(gruppo);
  ImageComboBoxCONTO->setObjectName(QStringLiteral("ImageComboBoxCONTO"));
  DateEditSCADENZA = new shared::EditorData(gruppo);
  DateEditSCADENZA->setObjectName(QStringLiteral("DateEditSCADENZA"));
  DateEditINCASSO = new shared::EditorData(gruppo);
  DateEditINCASSO->setObjectName(QStringLiteral("DateEditINCASSO"));
  for (shared::EditorData* d : {DateEditSCADENZA, DateEditINCASSO}) {
    d->setLocale(it);
    d->setDisplayFormat(QStringLiteral("dd/MM/yyyy"));
    d->setCalendarPopup(true);
  }
  f->addRow(notaCredito ? QStringLiteral(" Importo pagato:") : QStringLiteral(" Importo incassato:"), SpinEditIMPORTO);
  f->addRow(notaCredito ? QStringLiteral(" Pagamento dal conto:") : QStringLiteral(" Incasso nel conto:"), ImageComboBoxCONTO);
  f->addRow(QStringLiteral(" Scadenza del residuo:"), DateEditSCADENZA);
  f->addRow(QStringLiteral(" Data incasso:"), DateEditINCASSO);
  v->addWidget(gruppo);
  v->addLayout(PulsantiDialogo(this, ButtonOK, ButtonANNULLA, QStringLiteral("Conferma")));
  connect(ButtonOK, &QPushButton::clicked, this, [this] { ButtonOKClick(true); });
  // Any link already made from the cancel button to this dialog is dropped, leaving
  // ButtonOKClick(false) as the one handler, so that the fields and lResult are set before the
  // dialog closes.
  disconnect(ButtonANNULLA, nullptr, this, nullptr);
  connect(ButtonANNULLA, &QPushButton::clicked, this, [this] { ButtonOKClick(false); });
}

// Must run after the caller has set the fields. The accounts are loaded before cConto is looked
// up, since the lookup searches the item data just added.
void IncassoParcellaForm::FormShow() {
  ImageComboBoxCONTO->clear();
  shared::DatiMainForm* m = shared::MainForm();
  if (m) {
    db::Session& s = m->SessionDATA;
    const bool primaNota = db::scalar(s, QStringLiteral("SELECT PRIMANOTA FROM PARAMETRI")).toBool();
    db::Query q(&s);
    q.setReadOnly(true);
    // PRIMANOTA decides where the accounts come from: the chart of accounts, or a fixed cash entry
    // followed by the banks. Either way the item data holds the code that ends up in cConto, while
    // the text is only for display.
    if (!primaNota) {
      q.setSql(QStringLiteral("SELECT CODICEALFA, DESCRIZIONE FROM PIANODEICONTI WHERE CODICEALFA LIKE ? OR CODICEALFA = ? "
                              "ORDER BY CODICEALFA"));
      q.addBind(QStringLiteral("01.02.%"));
      q.addBind(QStringLiteral("01.01.01"));
      for (q.open(); !q.eof(); q.next())
        ImageComboBoxCONTO->addItem(q.value(0).toString().leftJustified(10) + q.value(1).toString(), q.value(0));
    } else {
      ImageComboBoxCONTO->addItem(QStringLiteral("Cassa"), QStringLiteral("CASSA"));
      q.setSql(QStringLiteral("SELECT NOMECAMPO, DESCBREVE FROM PRIMANOTABANCHE"));
      for (q.open(); !q.eof(); q.next()) ImageComboBoxCONTO->addItem(q.value(1).toString(), q.value(0));
    }
  }
  // An account not in the list falls back to the first entry, which is the cash entry when
  // PRIMANOTA is set.
  const int i = ImageComboBoxCONTO->findData(cConto);
  ImageComboBoxCONTO->setCurrentIndex(i >= 0 ? i : 0);
  // The range is set first so that the full amount is within the limits when it is assigned. It
  // also makes the amount due the ceiling: part of it can be entered, never more.
  SpinEditIMPORTO->setRange(0, nImporto);
  SpinEditIMPORTO->setValue(nImporto);
  DateEditSCADENZA->setDate(dDataScadenza);
  DateEditINCASSO->setDate(dDataIncasso);
}

// Serves both buttons. Confirming may first ask about a small residue: with 100 due, 95 entered
// and AbbuonoProponibile giving 5, Yes sets nAbbuono to 5 and No leaves it at 0.
void IncassoParcellaForm::ButtonOKClick(bool conferma) {
  const double importo = SpinEditIMPORTO->value();
  double abbuono = 0;
  if (conferma) {
    const double r = AbbuonoProponibile(nImporto, importo);
    if (r > 0) {
      const int risposta = shared::ChiediConfermaSiNoAnnulla(
          QStringLiteral("L'importo residuo è inferiore ai 10,00 Euro. Considerarlo come arrotondamento (abbuono passivo)?"));
      // Cancel here returns before any field is touched, so the dialog stays open and the amount
      // can be corrected.
      if (risposta == int(shared::Pulsante::Cancel)) return;
      if (risposta == int(shared::Pulsante::Yes)) abbuono = r;
    }
  }
  nAbbuono = abbuono;
  cConto = ImageComboBoxCONTO->currentData().toString();
  dDataScadenza = DateEditSCADENZA->date();
  dDataIncasso = DateEditINCASSO->date();
  // Overwrites the amount due, so it has to come after AbbuonoProponibile has compared the two.
  // The fields are also filled when the user cancels; lResult tells the cases apart.
  nImporto = importo;
  lResult = conferma;
  if (conferma) accept();
  else reject();
}

// Check the first member of the result before using the rest, as a cancelled dialog returns values
// too.
EsitoIncasso EseguiIncassoParcella(double importo, const QString& conto, const QDate& scadenza, qint64 documento,
                                   bool notaCredito, const QDate& dataIncasso) {
  IncassoParcellaForm f(notaCredito, shared::FinestraPrincipale());
  f.nImporto = importo;
  f.cConto = conto;
  f.dDataScadenza = scadenza;
  f.dDataIncasso = dataIncasso;
  f.nIDUnico = documento;
  f.FormShow();
  f.exec();
  return {f.lResult, f.nImporto, f.nAbbuono, f.cConto, f.dDataScadenza, f.dDataIncasso};
}

}  // namespace feenotes
