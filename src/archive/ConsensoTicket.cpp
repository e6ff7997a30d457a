/*
 * Asks the user to tick the declarations on personal data and tells the caller whether he
 * accepted. A static table describes the declarations of both modes; the constructor makes a
 * checkbox from each row, but shows and requires just those of the mode it was given.
 * EseguiConsensoTicket runs the dialog modally and returns lResult, which ButtonOKClick sets after
 * finding every required box ticked. Leaving by "ButtonANNULLA" or closing the window keeps it
 * false, which counts as a refusal.
 */
#include "archive/ConsensoTicket.h"

#include "archive/RigaPulsanti.h"
#include "platform/settings/ImpostazioniInstallazione.h"
#include "shared/dati/FileSistema.h"
#include "shared/dati/Globali.h"
#include "shared/dati/Messaggi.h"

#include <QCheckBox>
#include <QHBoxLayout>
#include <QLabel>
#include <QMouseEvent>
#include <QUrl>
#include <QVBoxLayout>

namespace archive {

namespace {
// The label holds the box without owning it; both become children of the same dialog.
class TestoDichiarazione : public QLabel {
 public:
  explicit TestoDichiarazione(QCheckBox* casella) : casella_(casella) {}

 protected:
  void mouseReleaseEvent(QMouseEvent* e) override {
    QLabel::mouseReleaseEvent(e);
    // A second click on the text clears the box again; other mouse buttons leave it as it is.
    if (e->button() == Qt::LeftButton) casella_->toggle();
  }

 private:
  QCheckBox* casella_;
};

// `campo` is a pointer to member naming the field of the form that receives the box, so the
// constructor needs no branch per declaration.
struct Dichiarazione {
  QCheckBox* ConsensoTicketForm::*campo;
  const char* nome;
  const char* testo;
  bool remota;
};

const Dichiarazione kDichiarazioni[] = {
    {&ConsensoTicketForm::cxCheckBoxTCK1, "cxCheckBoxTCK1",
     "Dichiaro di essere stato autorizzato dall'interessato alla trasmissione dei suoi dati personali a Roviv, in qualità di "
     "responsabile del trattamento, per le finalità di assistenza tecnica.",
     false},
    {&ConsensoTicketForm::cxCheckBoxTCK2, "cxCheckBoxTCK2",
     "Dichiaro di aver letto le condizioni del conferimento dell'incarico a Roviv quale responsabile del trattamento, che confermo e "
     "sottoscrivo telematicamente e, pertanto, nomino Roviv responsabile del trattamento, autorizzandolo espressamente al trattamento "
     "dei dati personali contenuti nella documentazione trasmessa.",
     false},
    {&ConsensoTicketForm::cxCheckBoxTVW1, "cxCheckBoxTVW1",
     "Dichiaro di autorizzare Roviv all'accesso in remoto sul mio PC, nonché a visionare ed eventualmente acquisire i documenti ivi "
     "contenuti, anche comprensivi di dati personali di terzi interessati, qualora necessario per l'espletamento del servizio di "
     "assistenza tecnica.",
     true},
    {&ConsensoTicketForm::cxCheckBoxTVW2, "cxCheckBoxTVW2",
     "Dichiaro di essere stato autorizzato dall'interessato alla condivisione/trasmissione dei suoi dati personali a Roviv, in "
     "qualità di responsabile del trattamento, per le finalità di assistenza tecnica.",
     true},
    {&ConsensoTicketForm::cxCheckBoxTVW3, "cxCheckBoxTVW3",
     "Dichiaro di aver letto le condizioni del conferimento dell'incarico a Roviv quale responsabile del trattamento, che confermo e "
     "sottoscrivo telematicamente e, pertanto, nomino Roviv responsabile del trattamento, autorizzandola espressamente al trattamento "
     "dei dati personali contenuti nella documentazione acquisita.",
     true},
};
}  // namespace

ConsensoTicketForm::ConsensoTicketForm(bool assistenzaRemota, QWidget* parent) : QDialog(parent), lTeamViewer(assistenzaRemota) {
  setObjectName(QStringLiteral("ConsensoTicketForm"));
  setWindowTitle(QStringLiteral("Consenso al trattamento dati"));
  auto* colonna = new QVBoxLayout(this);
  for (const Dichiarazione& d : kDichiarazioni) {
    auto* c = new QCheckBox(this);
    c->setObjectName(QLatin1String(d.nome));
    // The box carries no text of its own, so assistive tools get the declaration from here.
    c->setAccessibleName(QString::fromUtf8(d.testo));
    this->*(d.campo) = c;
    // A box of the other mode is still created, so none of the five members stays null, but it is
    // hidden and kept out of richieste_; otherwise OK would wait for a tick the user cannot give.
    if (d.remota != assistenzaRemota) {
      c->hide();
      continue;
    }
    // A declaration is long: its text wraps beside the box, and a click on it ticks the box.
    auto* riga = new QHBoxLayout;
    riga->addWidget(c, 0, Qt::AlignTop);
    auto* testo = new TestoDichiarazione(c);
    testo->setText(QString::fromUtf8(d.testo));
    testo->setWordWrap(true);
    testo->setMinimumWidth(560);
    riga->addWidget(testo, 1);
    // The labels are made without a parent: adding the row to the dialog's own layout is what
    // gives them one, and with it their deletion.
    colonna->addLayout(riga);
    richieste_.append(c);
  }
  auto* condizioni = new QPushButton(QStringLiteral("Visualizza condizioni"), this);
  condizioni->setObjectName(QStringLiteral("ButtonCONDIZIONI"));
  ButtonCONDIZIONI = condizioni;
  const RigaPulsanti pulsanti = CreaRigaPulsanti(QStringLiteral("OK"), "ButtonOK");
  pulsanti.riga->insertWidget(0, condizioni);
  ButtonOK = pulsanti.conferma;
  ButtonANNULLA = pulsanti.annulla;
  colonna->addLayout(pulsanti.riga);
  connect(ButtonOK, &QPushButton::clicked, this, &ConsensoTicketForm::ButtonOKClick);
  connect(ButtonANNULLA, &QPushButton::clicked, this, &QDialog::reject);
  connect(ButtonCONDIZIONI, &QPushButton::clicked, this, &ConsensoTicketForm::ButtonCONDIZIONIClick);
}

// The first unticked box stops the method with the dialog still open, so the ticks already given
// are kept.
void ConsensoTicketForm::ButtonOKClick() {
  for (QCheckBox* c : richieste_)
    if (!c->isChecked()) {
      shared::MostraMessaggio(QStringLiteral("Per proseguire è necessario acconsentire alle condizioni per il trattamento dei dati"));
      return;
    }
  lResult = true;
  accept();
}

void ConsensoTicketForm::ButtonCONDIZIONIClick() {
  QString sito = settings::leggi(settings::Chiave::SitoProduttore).toString().trimmed();
  if (sito.isEmpty()) return;
  // The page of the appointment, always over HTTPS.
  QUrl u = QUrl::fromUserInput(sito);
  u.setScheme(QStringLiteral("https"));
  // Just the host part of the configured site survives: scheme, path, query and fragment are all
  // replaced. The leading slash is required, since a QUrl with a host and a relative path is
  // invalid.
  u.setPath(QStringLiteral("/incarico_responsabile_trattamento_dati/"));
  u.setQuery(QString());
  u.setFragment(QString());
  shared::ApriUrl(u);
}

bool EseguiConsensoTicket(bool assistenzaRemota) {
  shared::DatiMainForm* m = shared::MainForm();
  ConsensoTicketForm f(assistenzaRemota, m ? m->finestra : nullptr);
  f.exec();
  return f.lResult;
}

}  // namespace archive
