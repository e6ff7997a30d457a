// "Stampa liquidazione I.V.A.": the period (the current quarter of the accounting
// year by default, an empty bound left open), the previous period's credit or debit
// (never both), the advance, the quarterly interest and the two print options.
#include "accounting/stampe/DialoghiStampa.h"
#include "accounting/stampe/LiquidazioneIVA.h"
#include "shared/documenti/CorniceStampa.h"
#include "shared/dati/Date.h"
#include "shared/moduli/EditorData.h"
#include "shared/moduli/EditorImporto.h"
#include "shared/dati/Globali.h"
#include "shared/dati/Messaggi.h"
#include "shared/dati/Numeri.h"

#include <QCheckBox>
#include <QDialog>
#include <QFormLayout>
#include <QGridLayout>
#include <QLabel>
#include <QPushButton>
#include <QVBoxLayout>

namespace accounting::stampe {

namespace {

// Ties a tick box to its field. Both widgets are children of the dialog, which deletes them, so
// copies of this pair own nothing.
struct Importo {
  QCheckBox* casella;
  shared::EditorImporto* valore;
};

// Adds one line to the grid and returns its two controls. The field starts disabled and follows
// its box, so a value can be typed only once the box is ticked.
Importo importo(QDialog& d, QGridLayout* g, const char* nome, const char* testo, double iniziale, const char* unita = nullptr) {
  auto* c = new QCheckBox(QString::fromUtf8(testo), &d);
  c->setObjectName(QStringLiteral("cxCheckBox") + QLatin1String(nome));
  auto* v = new shared::EditorImporto(2, &d);
  v->setObjectName(QStringLiteral("cxSpinEdit") + QLatin1String(nome));
  v->impostaValore(iniziale);
  v->setEnabled(false);
  QObject::connect(c, &QCheckBox::toggled, v, &QWidget::setEnabled);
  // Read once, before anything is added: the first addWidget enlarges the grid, and asking again
  // would put the field one row below its box.
  const int riga = g->rowCount();
  g->addWidget(c, riga, 0);
  g->addWidget(v, riga, 1);
  if (unita) g->addWidget(new QLabel(QString::fromLatin1(unita), &d), riga, 2);
  return {c, v};
}

// The amount of a ticked box: false (the message shown, the focus in the field) when it is no number.
bool leggi(const Importo& i, std::optional<double>* valore, double massimo = -1) {
  // An unticked box leaves the value unset, which the request can tell apart from a ticked box
  // holding 0. The reset also clears whatever the caller passed in.
  valore->reset();
  if (!i.casella->isChecked()) return true;
  double v = 0;
  QString errore;
  // A negative massimo means no upper limit. With a limit of 100 a value of 120 is refused and 100
  // accepted; the amounts, read without a limit, accept 120. A negative number is refused in both
  // cases.
  if (!shared::InterpretaNumero(i.valore->text(), &v, &errore) || v < 0 || (massimo >= 0 && v > massimo)) {
    // The parser's own message comes first; the other two cover a number that was read but lies
    // outside its range.
    shared::MostraMessaggio(!errore.isEmpty() ? errore
                            : massimo >= 0   ? QStringLiteral("Indicare un tasso tra 0 e 100")
                                             : QStringLiteral("Indicare un importo non negativo"));
    i.valore->setFocus();
    i.valore->selectAll();
    return false;
  }
  *valore = shared::Arrotonda(2, v);
  return true;
}

}  // namespace

// Builds the dialog and collects the request. primaNota is not offered as a choice: it comes from
// the caller and goes into the request unchanged.
void EseguiStampaLiquidazioneIVA(bool primaNota) {
  shared::DatiMainForm* m = shared::MainForm();
  if (!m) return;
  const int anno = shared::AnnoContabile;
  QDialog d(m->finestra);
  d.setObjectName(QStringLiteral("StampaLiquidazioneIVAForm"));
  d.setWindowTitle(QStringLiteral("Stampa liquidazione I.V.A."));
  auto* l = new QVBoxLayout(&d);
  const auto [inizio, fine] = TrimestreLiquidazione(anno, shared::Oggi());
  auto* fp = new QFormLayout;
  shared::EditorData* dal = EditorPeriodo(d, "cxDateEditINIZIO", inizio);
  shared::EditorData* al = EditorPeriodo(d, "cxDateEditFINE", fine);
  fp->addRow(QStringLiteral(" Dalla data:"), dal);
  fp->addRow(QStringLiteral(" Alla data:"), al);
  l->addLayout(fp);
  auto* g = new QGridLayout;
  const Importo credito = importo(d, g, "IVACREDITO", "Importo I.V.A. a credito periodo precedente", 0);
  const Importo debito = importo(d, g, "IVADEBITO", "Importo I.V.A. a debito periodo precedente", 0);
  const Importo acconto = importo(d, g, "ACCONTOIVA", "Importo acconto I.V.A.", 0);
  // The rate is proposed as 1 per cent but, like the amounts, it counts only when its box is
  // ticked.
  const Importo interessi = importo(d, g, "INTERESSI", "Applica interessi per liquidazione I.V.A. trimestrale", 1, "%");
  l->addLayout(g);
  // Once either is touched exactly one of the two previous-period boxes is ticked.
  QObject::connect(credito.casella, &QCheckBox::toggled, debito.casella, [c = debito.casella](bool on) { c->setChecked(!on); });
  // The pair does not loop. Ticking the credit unticks the debit, whose signal asks for the credit
  // to be ticked; it already is, so no further signal is raised. Both start unticked, since the
  // connections act only on a change.
  QObject::connect(debito.casella, &QCheckBox::toggled, credito.casella, [c = credito.casella](bool on) { c->setChecked(!on); });
  auto* sezionali = new QCheckBox(QStringLiteral("Stampa dettaglio sezionali"), &d);
  sezionali->setObjectName(QStringLiteral("cxCheckBoxDETTAGLIOSEZIONALI"));
  sezionali->setChecked(true);
  auto* fatture = new QCheckBox(QStringLiteral("Stampa elenco fatture"), &d);
  fatture->setObjectName(QStringLiteral("cxCheckBoxFATTURE"));
  fatture->setChecked(true);
  l->addWidget(sezionali);
  l->addWidget(fatture);
  QPushButton* stampa = PulsantiStampa(d, l);

  QObject::connect(stampa, &QPushButton::clicked, &d, [&, dal = dal, al = al] {
    RichiestaLiquidazioneIVA r;
    r.anno = anno;
    r.primaNota = primaNota;
    // An empty bound is a legitimate answer here, so false stands for a text that cannot be read
    // and not for a missing date.
    if (!LeggiDataDigitata(dal, &r.dal) || !LeggiDataDigitata(al, &r.al)) return;
    // The order is checked only when both bounds are given. Equal dates pass, so a single day can
    // be printed.
    if (r.dal.isValid() && r.al.isValid() && r.al < r.dal) {
      shared::MostraMessaggio(QStringLiteral("La data finale precede quella iniziale"));
      al->setFocus();
      return;
    }
    // The chain stops at the first field refused, so the user sees one message and the focus stays
    // on the field it refers to. Only the interest has an upper limit.
    if (!leggi(credito, &r.credito) || !leggi(debito, &r.debito) || !leggi(acconto, &r.acconto) ||
        !leggi(interessi, &r.tassoInteressi, 100))
      return;
    r.dettaglioSezionali = sezionali->isChecked();
    r.elencoFatture = fatture->isChecked();
    {
      // The print runs inside its own block so that the guard is gone before the dialog is
      // accepted.
      shared::GuardiaStampa guardia(stampa);
      StampaLiquidazioneIVA(m->SessionDATA, r);
    }
    d.accept();
  });
  d.exec();
}

}  // namespace accounting::stampe
