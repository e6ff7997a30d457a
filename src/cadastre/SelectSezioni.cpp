/*
 * Shows the sections of one municipality in a read-only grid and returns the SIGLA of the chosen
 * one. The constructor opens SEZCT, narrows it to the municipality and shows either the grid or a
 * label explaining why there is nothing to choose. OK and a double click both end in conferma,
 * which stores the answer before closing, and EseguiSelectSezioni wraps the whole exchange in one
 * modal call.
 */
#include "cadastre/SelectSezioni.h"

#include "platform/db/Table.h"
#include "shared/dati/AccessoDati.h"
#include "shared/dati/Globali.h"
#include "shared/griglie/ModelloTabella.h"
#include "shared/griglie/VistaGriglia.h"

#include <QDialogButtonBox>
#include <QLabel>
#include <QPushButton>
#include <QStackedLayout>
#include <QVBoxLayout>

namespace cadastre {

SelectSezioniForm::SelectSezioniForm(const QString& codice, QWidget* parent) : QDialog(parent), tabella_(new db::Table(this)) {
  setObjectName(QStringLiteral("SelectSezioniForm"));
  setWindowTitle(QStringLiteral("Elenco sezioni"));
  shared::DatiMainForm* m = shared::MainForm();
  // Without the main form the table is never opened; the inactive table then leads to the label
  // and a disabled OK.
  if (m) shared::ApriTabellaProtetta(*tabella_, &m->SessionSYSTEM, shared::SystemPath, QStringLiteral("SEZCT"), {}, {.solaLettura = true});
  // An empty table says nothing of the municipality: it is the studio's to fill.
  const bool compilata = tabella_->isActive() && !tabella_->isEmpty();
  // Both ends of the range are the same code, leaving that municipality's rows alone. From here
  // isEmpty speaks of the municipality and no longer of the whole table, which is why compilata is
  // read earlier.
  if (tabella_->isActive()) tabella_->setRange(QVariantList{codice}, QVariantList{codice});
  QList<shared::ColonnaGriglia> colonne{{QStringLiteral("SIGLA"), QStringLiteral("Sigla"), -1, true, 45},
                                        {QStringLiteral("NOME"), QStringLiteral("Sezione"), -1}};
  modello_ = new shared::ModelloTabella(tabella_, colonne, this);
  auto* g = new shared::VistaGriglia(this);
  g->setObjectName(QStringLiteral("GridSEZIONI"));
  g->impostaModello(modello_);
  g->setSelectionBehavior(QAbstractItemView::SelectRows);
  g->setSelectionMode(QAbstractItemView::SingleSelection);
  g->setEditTriggers(QAbstractItemView::NoEditTriggers);
  griglia_ = g;
  auto* vuoto = new QLabel(compilata ? QStringLiteral("Il comune non è diviso in sezioni.")
                                     : QStringLiteral("La tabella delle sezioni catastali non è compilata: scrivere la sezione nel "
                                                      "campo Sez."),
                           this);
  vuoto->setWordWrap(true);
  vuoto->setObjectName(QStringLiteral("LabelNESSUNASEZIONE"));
  vuoto->setAlignment(Qt::AlignCenter);
  auto* pila = new QStackedLayout;
  pila->addWidget(griglia_);
  pila->addWidget(vuoto);
  const bool righe = tabella_->isActive() && !tabella_->isEmpty();
  // The indexes follow the order of the addWidget calls: 0 is the grid, 1 the label.
  pila->setCurrentIndex(righe ? 0 : 1);
  auto* pulsanti = new QDialogButtonBox(this);
  ok_ = pulsanti->addButton(QStringLiteral("OK"), QDialogButtonBox::AcceptRole);
  ok_->setObjectName(QStringLiteral("ButtonOK"));
  ok_->setEnabled(righe);
  QPushButton* annulla = pulsanti->addButton(QStringLiteral("Annulla"), QDialogButtonBox::RejectRole);
  annulla->setObjectName(QStringLiteral("ButtonANNULLA"));
  // The button's own click is connected, not the box's accepted signal, so the dialog is accepted
  // only through conferma.
  connect(ok_, &QPushButton::clicked, this, &SelectSezioniForm::conferma);
  connect(annulla, &QPushButton::clicked, this, &QDialog::reject);
  connect(griglia_, &QAbstractItemView::doubleClicked, this, &SelectSezioniForm::conferma);
  auto* l = new QVBoxLayout(this);
  l->addLayout(pila);
  l->addWidget(pulsanti);
  resize(360, 280);
}

SelectSezioniForm::~SelectSezioniForm() = default;

// The answer comes from the table's current record, not from the grid's selection. The guard is
// needed because a double click does not depend on OK being enabled.
void SelectSezioniForm::conferma() {
  if (!tabella_->isActive() || tabella_->isEmpty()) return;
  cResult_ = tabella_->value(QStringLiteral("SIGLA")).toString();
  accept();
}

QString EseguiSelectSezioni(const QString& codice, QWidget* parent) {
  // Only the first four characters identify the municipality here: "H501A" is looked up as "H501".
  SelectSezioniForm f(codice.left(4), parent);
  return f.exec() == QDialog::Accepted ? f.risultato() : QString();
}

}  // namespace cadastre
