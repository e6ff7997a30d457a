/*
 * Lets the user pick one or more properties of a practice and returns their keys as text separated
 * by semicolons. The constructor opens IMMOBILI read-only, limits it to the practice and binds it
 * to the grid through a ModelloTabella. On OK, conferma turns the selected rows into keys through
 * that same model, and EseguiSelezionaImmobili hands the text to the caller.
 */
#include "cadastre/SelezionaImmobili.h"

#include "platform/db/Table.h"
#include "shared/dati/AccessoDati.h"
#include "shared/dati/Globali.h"
#include "shared/griglie/ModelloTabella.h"
#include "shared/griglie/VistaGriglia.h"

#include <QDialogButtonBox>
#include <QHeaderView>
#include <QPushButton>
#include <QVBoxLayout>
#include <algorithm>

namespace cadastre {

SelezionaImmobiliForm::SelezionaImmobiliForm(qint64 pratica, QWidget* parent)
    : QDialog(parent), tabella_(new db::Table(this)) {
  setObjectName(QStringLiteral("SelezionaImmobiliForm"));
  setWindowTitle(QStringLiteral("Seleziona Immobili"));
  tabella_->setObjectName(QStringLiteral("TableIMMOBILI"));
  const shared::DatiMainForm* m = shared::MainForm();
  // If there is no main form an empty path is passed, and the range below is set only when the
  // table did open.
  shared::ApriTabella(*tabella_, shared::SessioneDati(), m ? m->DatabaseDati() : QString(), QStringLiteral("IMMOBILI"), {},
                      {.solaLettura = true});
  if (tabella_->isActive()) tabella_->setRange(QVariantList{pratica}, QVariantList{pratica});

  // Answers for the alignment role alone and returns an empty QVariant for the others. The flags
  // are cast to int so that the QVariant holds a plain number.
  auto destra = [](const shared::RigaGriglia&, int ruolo) {
    return ruolo == Qt::TextAlignmentRole ? QVariant(int(Qt::AlignRight | Qt::AlignVCenter)) : QVariant();
  };
  QList<shared::ColonnaGriglia> colonne{{QStringLiteral("COMUNE"), QStringLiteral("Comune"), -1},
                                        {QStringLiteral("PROVINCIA"), QStringLiteral("Prov."), -1},
                                        {QStringLiteral("CATASTO"), QStringLiteral("Catasto"), -1},
                                        {QStringLiteral("FOGLIO"), QStringLiteral("Foglio"), -1},
                                        {QStringLiteral("MAPPALE"), QStringLiteral("Mappale"), -1},
                                        {QStringLiteral("SUB"), QStringLiteral("Sub."), -1}};
  // Positions 3 to 5 are Foglio, Mappale and Sub. in the list above; inserting or moving a column
  // means changing these bounds too.
  for (int i = 3; i < 6; ++i) colonne[i].aspetto = destra;
  modello_ = new shared::ModelloTabella(tabella_, colonne, this);
  griglia_ = new shared::VistaGriglia(this);
  griglia_->setObjectName(QStringLiteral("GridIMMOBILI"));
  griglia_->impostaModello(modello_);
  griglia_->setSelectionBehavior(QAbstractItemView::SelectRows);
  // Several rows may be selected with Ctrl or Shift, hence a list of keys as the result.
  griglia_->setSelectionMode(QAbstractItemView::ExtendedSelection);
  griglia_->setEditTriggers(QAbstractItemView::NoEditTriggers);
  griglia_->setAlternatingRowColors(true);
  griglia_->setSortingEnabled(false);
  griglia_->horizontalHeader()->setDefaultAlignment(Qt::AlignCenter);
  griglia_->horizontalHeader()->setSectionsMovable(false);

  auto* pulsanti = new QDialogButtonBox(this);
  QPushButton* ok = pulsanti->addButton(QStringLiteral("OK"), QDialogButtonBox::AcceptRole);
  ok->setObjectName(QStringLiteral("ButtonOK"));
  QPushButton* annulla = pulsanti->addButton(QStringLiteral("Annulla"), QDialogButtonBox::RejectRole);
  annulla->setObjectName(QStringLiteral("ButtonANNULLA"));
  connect(ok, &QPushButton::clicked, this, &SelezionaImmobiliForm::conferma);
  connect(annulla, &QPushButton::clicked, this, &QDialog::reject);
  auto* l = new QVBoxLayout(this);
  l->addWidget(griglia_);
  l->addWidget(pulsanti);
  resize(560, 320);
}

SelezionaImmobiliForm::~SelezionaImmobiliForm() = default;

// Row numbers of the selection are used directly on modello_, which holds because the grid shows
// that model itself. A sorting proxy in between would make them point to other properties.
void SelezionaImmobiliForm::conferma() {
  QList<int> righe;
  for (const QModelIndex& i : griglia_->selectionModel()->selectedRows()) righe << i.row();
  // selectedRows promises no order, so sorting makes the result follow the grid and not the
  // clicks: rows 4 and 1, with keys 12 and 7, give "7;12".
  std::sort(righe.begin(), righe.end());
  QStringList chiavi;
  for (const int r : righe) chiavi << QString::number(modello_->chiave(r));
  // With nothing selected the join is empty and the dialog still closes as accepted.
  cResult_ = chiavi.join(QLatin1Char(';'));
  accept();
}

// An empty answer means either Annulla or OK with no row selected; the caller sees no difference
// between them.
QString EseguiSelezionaImmobili(qint64 pratica, QWidget* parent) {
  SelezionaImmobiliForm f(pratica, parent);
  return f.exec() == QDialog::Accepted ? f.risultato() : QString();
}

}  // namespace cadastre
