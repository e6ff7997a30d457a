/*
 * Lets the user split the column groups between two lists, then prints the subjects with the
 * chosen groups as columns. The order of the right-hand list decides the columns:
 * ButtonSTAMPAClick turns it into colonne, and StampaElencoSoggetti prints from that. The other
 * two kinds skip the dialog and use cAnno instead, so EseguiStampaElenchi sets cAnno before it
 * prints. A separate small dialog returns the year as text.
 */
#include "subjects/prints/StampaElenchiForm.h"

#include "shared/dati/Date.h"
#include "shared/dati/Globali.h"
#include "shared/dati/Messaggi.h"
#include "shared/dati/Permessi.h"
#include "subjects/prints/StampaElenchi.h"
#include "subjects/prints/UscitaStampa.h"

#include <QApplication>
#include <QComboBox>
#include <QGridLayout>
#include <QHBoxLayout>
#include <QLabel>
#include <QListWidget>
#include <QPushButton>
#include <QVBoxLayout>

namespace subjects::prints {

namespace {
// Without focus or auto-default, a click leaves the keyboard focus in the lists and Enter presses
// none of these buttons.
QPushButton* pulsante(const char* nome, const QString& testo, QWidget* padre) {
  auto* b = new QPushButton(testo, padre);
  b->setObjectName(QLatin1String(nome));
  b->setFocusPolicy(Qt::NoFocus);
  b->setAutoDefault(false);
  return b;
}
}  // namespace

StampaElenchiForm::StampaElenchiForm(const SoggettiStampa& soggetti, QWidget* parent)
    : QDialog(parent), soggetti_(soggetti) {
  setObjectName(QStringLiteral("StampaElenchiForm"));
  setWindowTitle(QStringLiteral("Stampa elenchi"));
  ListBox1 = new QListWidget(this);
  ListBox1->setObjectName(QStringLiteral("cxListBox1"));
  ListBox2 = new QListWidget(this);
  ListBox2->setObjectName(QStringLiteral("cxListBox2"));
  auto* panel2 = new QWidget(this);
  panel2->setObjectName(QStringLiteral("Panel2"));
  SpeedButton1 = pulsante("SpeedButton1", QStringLiteral(">"), panel2);
  SpeedButton2 = pulsante("SpeedButton2", QStringLiteral(">>"), panel2);
  SpeedButton3 = pulsante("SpeedButton3", QStringLiteral("<<"), panel2);
  SpeedButton4 = pulsante("SpeedButton4", QStringLiteral("<"), panel2);
  auto* frecce = new QVBoxLayout(panel2);
  frecce->addStretch();
  for (QPushButton* b : {SpeedButton1, SpeedButton2, SpeedButton3, SpeedButton4}) frecce->addWidget(b);
  frecce->addStretch();
  ButtonSTAMPA = pulsante("ButtonSTAMPA", QStringLiteral("Stampa"), this);
  ButtonANNULLA = pulsante("ButtonANNULLA", QStringLiteral("Annulla"), this);

  auto* liste = new QHBoxLayout;
  liste->addWidget(ListBox1, 1);
  liste->addWidget(panel2);
  liste->addWidget(ListBox2, 1);
  auto* basso = new QHBoxLayout;
  basso->addStretch();
  basso->addWidget(ButtonSTAMPA);
  basso->addWidget(ButtonANNULLA);
  auto* l = new QVBoxLayout(this);
  l->addLayout(liste, 1);
  l->addLayout(basso);
  resize(620, 300);

  connect(SpeedButton1, &QPushButton::clicked, this, [this] { SpostaVoce(ListBox1, ListBox2); });
  connect(SpeedButton4, &QPushButton::clicked, this, [this] { SpostaVoce(ListBox2, ListBox1); });
  // The first pass starts at the current row, not at the top. With A, B, C and B current, B goes
  // first, then C, then A, and the columns follow that order. On an empty list the single pass
  // moves nothing.
  connect(SpeedButton2, &QPushButton::clicked, this, [this] {
    do SpostaVoce(ListBox1, ListBox2);
    while (ListBox1->count() > 0);
  });
  connect(SpeedButton3, &QPushButton::clicked, this, [this] {
    do SpostaVoce(ListBox2, ListBox1);
    while (ListBox2->count() > 0);
  });
  connect(ButtonSTAMPA, &QPushButton::clicked, this, &StampaElenchiForm::ButtonSTAMPAClick);
  connect(ButtonANNULLA, &QPushButton::clicked, this, &QDialog::reject);
  // Last, because it fills the lists created above.
  FormShow();
}

void StampaElenchiForm::FormShow() {
  // The outcome of the user check is handed on, so the groups offered can depend on it.
  ListBox1->addItems(GruppiDisponibiliIniziali(shared::UtenteAbilitato(9, 1)));
  ListBox2->addItems(GruppiSceltiIniziali());
  ListBox1->setCurrentRow(0);
  ListBox2->setCurrentRow(0);
}

// Takes the current item out of one list and gives it to the other. takeItem passes ownership to
// the caller and addItem takes it over, so nothing is deleted here.
void StampaElenchiForm::SpostaVoce(QListWidget* origine, QListWidget* destinazione) {
  if (origine->count() > 0) {
    if (origine->currentRow() < 0) origine->setCurrentRow(0);
    const int i = origine->currentRow();
    // Appended at the end: the order of the chosen list is the order of the columns.
    destinazione->addItem(origine->takeItem(i));
    // The selection stays at the same position, or on the new last row, so repeated clicks keep
    // moving items. Taking row 2 of three leaves two, and min(2, 1) selects row 1.
    if (origine->count() > 0) origine->setCurrentRow(std::min(i, origine->count() - 1));
  }
  // Evaluated on every call, even when nothing moved; this is also what turns the button on again
  // after a list that was too wide.
  ButtonSTAMPA->setEnabled(ListBox2->count() > 0);
}

QStringList StampaElenchiForm::scelti() const {
  QStringList l;
  for (int i = 0; i < ListBox2->count(); ++i) l << ListBox2->item(i)->text();
  return l;
}

void StampaElenchiForm::ButtonSTAMPAClick() {
  QApplication::setOverrideCursor(Qt::WaitCursor);
  ButtonSTAMPA->setEnabled(false);
  // The width available is 297 - 15 - 15 = 267 mm; stampabile tells whether the chosen groups fit
  // in it.
  colonne = GestioneColonne(scelti(), LarghezzaElenco);
  QApplication::restoreOverrideCursor();
  if (colonne.stampabile) {
    StampaElencoSoggetti(1);
    accept();
    return;
  }
  shared::MostraMessaggio(QStringLiteral("La dimensione della stampa supera la lunghezza del foglio.\n\nDeselezionare una "
                                         "o più colonne"));
  // The button stays off until the next move of a group.
  colonne = ColonneElenco{};
}

// Kind 1 needs colonne already built by ButtonSTAMPAClick; the others need cAnno, because their
// sums are calculated here before the document is composed. A null subject table ends the print
// without a message.
bool StampaElenchiForm::StampaElencoSoggetti(int tipo) {
  if (!soggetti_.soggetti) return false;
  const TestataElenco testata{TitoloElenco(soggetti_), PrimaRigaIntestazione()};
  report::Documento d;
  if (tipo == 1) {
    d = ElencoPersonalizzabile(*soggetti_.soggetti, testata, colonne);
  } else {
    shared::DatiMainForm* m = shared::MainForm();
    QHash<qint64, SommeDocumenti> somme;
    QString errore;
    if (!m || !CalcolaSommeDocumenti(m->SessionDATA, cAnno, &somme, &errore)) {
      shared::MessaggioErrore(QStringLiteral("Impossibile leggere i documenti dei soggetti"), errore);
      return false;
    }
    d = tipo == 2 ? ElencoDatiAnagrafici(*soggetti_.soggetti, testata, somme, cAnno)
                  : ElencoDatiEconomici(*soggetti_.soggetti, testata, somme, DecimaliSomme());
  }
  return ScriviEApriStampa(d, QStringLiteral("Elenco soggetti"));
}

void EseguiStampaElenchi(const SoggettiStampa& soggetti, int tipo, const QString& anno) {
  // Built for every kind, since the printing is a member of the dialog, but shown only for kind 1.
  StampaElenchiForm f(soggetti, shared::MainForm() ? shared::MainForm()->finestra : nullptr);
  f.cAnno = anno;
  if (tipo == 1)
    f.exec();
  else
    f.StampaElencoSoggetti(tipo);
}

SelectAnnoForm::SelectAnnoForm(QWidget* parent) : QDialog(parent) {
  setObjectName(QStringLiteral("SelectAnnoForm"));
  auto* etichetta = new QLabel(QStringLiteral(" Selezione anno:"), this);
  etichetta->setAutoFillBackground(true);
  etichetta->setBackgroundRole(QPalette::ToolTipBase);
  etichetta->setFrameShape(QFrame::StyledPanel);
  ComboBox1 = new QComboBox(this);
  ComboBox1->setObjectName(QStringLiteral("cxComboBox1"));
  ComboBox1->addItems(AnniSelezionabili(shared::Oggi().year()));
  ComboBox1->setCurrentIndex(0);
  ButtonOK = new QPushButton(QStringLiteral("OK"), this);
  ButtonOK->setObjectName(QStringLiteral("ButtonOK"));
  ButtonOK->setDefault(true);
  ButtonANNULLA = new QPushButton(QStringLiteral("Annulla"), this);
  ButtonANNULLA->setObjectName(QStringLiteral("ButtonANNULLA"));
  auto* g = new QGridLayout(this);
  g->addWidget(etichetta, 0, 0);
  g->addWidget(ComboBox1, 0, 1, 1, 2);
  g->addWidget(ButtonOK, 1, 1);
  g->addWidget(ButtonANNULLA, 1, 2);
  // cResult is filled only here, so closing the window in another way leaves it empty.
  connect(ButtonOK, &QPushButton::clicked, this, [this] {
    cResult = ComboBox1->currentText();
    accept();
  });
  connect(ButtonANNULLA, &QPushButton::clicked, this, [this] {
    cResult.clear();
    reject();
  });
}

QString EseguiSelectAnno() {
  SelectAnnoForm f(shared::MainForm() ? shared::MainForm()->finestra : nullptr);
  f.exec();
  // The dialog's result decides, so an empty string means that no year was confirmed.
  return f.result() == QDialog::Accepted ? f.cResult : QString();
}

}  // namespace subjects::prints
