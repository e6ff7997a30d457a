/*
 * Asks for page margins and for a new table's shape in two modal dialogs built on one small form
 * class. The user sees centimetres and points, while the callers' structures hold twips, so values
 * are converted on the way in and again on OK. Results reach the caller's structure only after
 * acceptance, and a cancel leaves it as it was.
 */
#include "office/FinestraDocumentoDialoghi.h"

#include "shared/dati/Messaggi.h"
#include "shared/dati/Numeri.h"

#include <QDialog>
#include <QDoubleSpinBox>
#include <QFormLayout>
#include <QHBoxLayout>
#include <QPushButton>
#include <QSpinBox>
#include <QVBoxLayout>
#include <cmath>
#include <functional>

namespace office {

// Twips per inch over 2.54 cm per inch: at 1440 to the inch, 1 cm is 566.93 and rounds to 567.
int CentimetriInTwips(double cm) { return int(std::lround(cm * text::Twips / 2.54)); }
double TwipsInCentimetri(int twips) { return std::round(twips * 254.0 / text::Twips) / 100.0; }

namespace {

// A dialog with a form above "OK" and "Annulla"; `valida` may refuse the OK.
class Dialogo : public QDialog {
 public:
  Dialogo(QWidget* parent, const QString& titolo) : QDialog(parent) {
    setWindowTitle(titolo);
    auto* v = new QVBoxLayout(this);
    modulo = new QFormLayout;
    v->addLayout(modulo);
    auto* pulsanti = new QHBoxLayout;
    pulsanti->addStretch(1);
    auto* ok = new QPushButton(QStringLiteral("OK"), this);
    ok->setObjectName(QStringLiteral("ButtonOK"));
    ok->setDefault(true);
    auto* annulla = new QPushButton(QStringLiteral("Annulla"), this);
    annulla->setObjectName(QStringLiteral("ButtonANNULLA"));
    pulsanti->addWidget(ok);
    pulsanti->addWidget(annulla);
    v->addLayout(pulsanti);
    // With no check set, OK accepts at once; a check that returns false keeps the dialog open with
    // its values.
    connect(ok, &QPushButton::clicked, this, [this] {
      if (!valida || valida()) accept();
    });
    connect(annulla, &QPushButton::clicked, this, &QDialog::reject);
  }
  // Decimals and range go before the value, since the spin box rounds and clamps what it is given
  // to the settings in force.
  QDoubleSpinBox* decimale(const QString& etichetta, double minimo, double massimo, double valore) {
    auto* s = new QDoubleSpinBox(this);
    s->setLocale(shared::LocaleItaliano());
    s->setDecimals(2);
    s->setRange(minimo, massimo);
    s->setValue(valore);
    modulo->addRow(etichetta, s);
    return s;
  }
  QSpinBox* intero(const QString& etichetta, int minimo, int massimo, int valore) {
    auto* s = new QSpinBox(this);
    // Before the value: a spin box starts with a top of 99 and would cut a larger number down to
    // it.
    s->setRange(minimo, massimo);
    s->setValue(valore);
    modulo->addRow(etichetta, s);
    return s;
  }
  QFormLayout* modulo;
  std::function<bool()> valida;
};

}  // namespace

bool ChiediMargini(QWidget* parent, text::PageSetup* pagina) {
  Dialogo d(parent, QStringLiteral("Margini della pagina"));
  d.setObjectName(QStringLiteral("MarginiForm"));
  QDoubleSpinBox* sinistro = d.decimale(QStringLiteral("Sinistro (cm):"), 0, 20, TwipsInCentimetri(pagina->left));
  QDoubleSpinBox* superiore = d.decimale(QStringLiteral("Superiore (cm):"), 0, 20, TwipsInCentimetri(pagina->top));
  QDoubleSpinBox* destro = d.decimale(QStringLiteral("Destro (cm):"), 0, 20, TwipsInCentimetri(pagina->right));
  QDoubleSpinBox* inferiore = d.decimale(QStringLiteral("Inferiore (cm):"), 0, 20, TwipsInCentimetri(pagina->bottom));
  // The check fills this copy, so a refused attempt followed by a cancel does not touch the
  // caller's page.
  text::PageSetup nuova = *pagina;
  // Captures by reference, which holds because the dialog and the fields live until this function
  // returns.
  d.valida = [&] {
    nuova.left = CentimetriInTwips(sinistro->value());
    nuova.top = CentimetriInTwips(superiore->value());
    nuova.right = CentimetriInTwips(destro->value());
    nuova.bottom = CentimetriInTwips(inferiore->value());
    // A text area of at least a centimetre each way, or nothing could be written.
    const int minimo = CentimetriInTwips(1);
    // Width and height are tested separately: on a page 21 cm wide, side margins of 10 and 10.5
    // leave 0.5 cm and are refused.
    if (nuova.width - nuova.left - nuova.right >= minimo && nuova.height - nuova.top - nuova.bottom >= minimo) return true;
    shared::MostraMessaggio(QStringLiteral("I margini lasciano meno di un centimetro per il testo: ridurli e riprovare"));
    sinistro->setFocus();
    return false;
  };
  if (d.exec() != QDialog::Accepted) return false;
  *pagina = nuova;
  return true;
}

// The values already in the structure are the ones first shown, clamped to each field's range.
bool ChiediTabella(QWidget* parent, SceltaTabella* scelta) {
  Dialogo d(parent, QStringLiteral("Inserisci tabella"));
  d.setObjectName(QStringLiteral("InserisciTabellaForm"));
  QSpinBox* righe = d.intero(QStringLiteral("Righe:"), 1, 200, scelta->righe);
  QSpinBox* colonne = d.intero(QStringLiteral("Colonne:"), 1, 30, scelta->colonne);
  QDoubleSpinBox* larghezza = d.decimale(QStringLiteral("Larghezza colonne (cm, 0 automatica):"), 0, 40,
                                         TwipsInCentimetri(scelta->larghezza));
  QDoubleSpinBox* bordo = d.decimale(QStringLiteral("Spessore bordi (punti, 0 senza):"), 0, 6, scelta->bordo / 20.0);
  if (d.exec() != QDialog::Accepted) return false;
  scelta->righe = righe->value();
  scelta->colonne = colonne->value();
  scelta->larghezza = CentimetriInTwips(larghezza->value());
  // The border is held in twentieths of a point: 0.75 points become 15, and the field above
  // divides by 20 to show them again.
  scelta->bordo = int(std::lround(bordo->value() * 20));
  return true;
}

}  // namespace office
