/*
 * Lets the user type a batch of expenses in a fixed grid and hands them over together for posting.
 * While typing, cellaModificata tidies the changed cell and fills the ones that depend on it; on
 * confirmation ButtonOKClick reads the grid back, has the lines checked and then registers them.
 * The number of the entry is left in a public field, which EseguiRegistraSpese reads after the
 * dialog closes.
 */
#include "accounting/editori/RegistraSpeseForm.h"

#include "accounting/editori/Editori.h"
#include "accounting/editori/MovimentoGuidato.h"
#include "accounting/editori/RegistrazionePassiva.h"
#include "accounting/editori/RigheCostoModello.h"
#include "accounting/editori/SpeseNonFatturate.h"
#include "platform/db/Query.h"
#include "platform/db/Session.h"
#include "shared/dati/Date.h"
#include "shared/dati/Globali.h"
#include "shared/dati/Messaggi.h"
#include "shared/dati/Numeri.h"

#include <QComboBox>
#include <QFormLayout>
#include <QHBoxLayout>
#include <QHeaderView>
#include <QPushButton>
#include <QTableWidget>
#include <QVBoxLayout>

namespace accounting {

namespace {
// Both the construction of the grid and its reading on confirmation run to this count.
constexpr int RigheSpese = 20;
// The values are the column indexes of the grid, so their order must match the header labels.
enum Colonna { Data, Descrizione, Conto, DescrizioneConto, Importo };
}  // namespace

RegistraSpeseForm::RegistraSpeseForm(db::Session& dati, QWidget* parent) : QDialog(parent), dati_(dati) {
  setObjectName(QStringLiteral("RegistraSpeseForm"));
  setWindowTitle(QStringLiteral("Registrazione pagamento spese non fatturate"));
  // Each entry shows the second member of the pair and carries the first as its data; the data is
  // what the registration receives.
  ImageComboBoxCONTO = new QComboBox(this);
  ImageComboBoxCONTO->setObjectName(QStringLiteral("ImageComboBoxCONTO"));
  // The cash account and the banks, as the guided movements list them.
  for (const auto& c : ContiMovimentoGuidato(dati_, 3)) ImageComboBoxCONTO->addItem(c.second, c.first);
  GridSPESE = new QTableWidget(RigheSpese, 5, this);
  GridSPESE->setObjectName(QStringLiteral("GridSPESE"));
  GridSPESE->setHorizontalHeaderLabels({QStringLiteral("Data"), QStringLiteral("Descrizione spesa"),
                                        QStringLiteral("Codice conto"), QStringLiteral("Descrizione del conto"),
                                        QStringLiteral("Importo, €")});
  GridSPESE->horizontalHeader()->setSectionResizeMode(Descrizione, QHeaderView::Stretch);
  GridSPESE->setItemDelegate(new DelegatoRighe(-1, {}, {Importo}, GridSPESE));
  // QTableWidget returns null for a cell that was never given an item. Each cell gets one here
  // because the other methods use item() without testing it.
  for (int r = 0; r < RigheSpese; ++r)
    for (int c = 0; c < 5; ++c) {
      auto* i = new QTableWidgetItem;
      // The account description can't be typed; cellaModificata fills it from the code.
      if (c == DescrizioneConto) i->setFlags(i->flags() & ~Qt::ItemIsEditable);
      if (c == Importo) i->setTextAlignment(Qt::AlignRight | Qt::AlignVCenter);
      GridSPESE->setItem(r, c, i);
    }
  GridSPESE->item(0, Data)->setText(shared::Oggi().toString(QStringLiteral("dd/MM/yyyy")));
  ButtonOK = new QPushButton(QStringLiteral("Registra"), this);
  ButtonOK->setObjectName(QStringLiteral("ButtonOK"));
  ButtonANNULLA = new QPushButton(QStringLiteral("Annulla"), this);
  ButtonANNULLA->setObjectName(QStringLiteral("ButtonANNULLA"));
  auto* form = new QFormLayout;
  form->addRow(QStringLiteral(" Pagamento tramite il conto:"), ImageComboBoxCONTO);
  auto* pulsanti = new QHBoxLayout;
  pulsanti->addStretch();
  pulsanti->addWidget(ButtonOK);
  pulsanti->addWidget(ButtonANNULLA);
  auto* l = new QVBoxLayout(this);
  l->addLayout(form);
  l->addWidget(GridSPESE, 1);
  l->addLayout(pulsanti);
  // Connected after the grid is filled, so the setup doesn't run the handler.
  connect(GridSPESE, &QTableWidget::cellChanged, this, &RegistraSpeseForm::cellaModificata);
  connect(ButtonOK, &QPushButton::clicked, this, &RegistraSpeseForm::ButtonOKClick);
  connect(ButtonANNULLA, &QPushButton::clicked, this, &QDialog::reject);
  resize(900, 600);
}

// Writing to a cell emits cellChanged again, so scrivendo_ makes the nested calls return at once.
// It must be lowered on the way out, or later edits would be ignored; a new early return in the
// middle would break that.
void RegistraSpeseForm::cellaModificata(int riga, int colonna) {
  if (scrivendo_) return;
  scrivendo_ = true;
  QTableWidgetItem* i = GridSPESE->item(riga, colonna);
  if (colonna == Conto) {
    // The code is normalised before the search because the chart holds it with its dots: 0301015
    // becomes 03.01.015.
    const QString codice = NormalizzaCodiceConto(i->text().trimmed().toUpper());
    i->setText(codice);
    // Seven characters is the shortest full form, two pairs of digits, two dots and one more
    // character; a shorter code such as 03.01 is not looked up.
    if (codice.size() >= 7) {
      db::Query q(&dati_);
      q.setSql(QStringLiteral("SELECT CODICEALFA, DESCRIZIONE FROM PIANODEICONTI WHERE CODICEALFA = ?"));
      q.addBind(codice);
      if (q.open() && !q.eof()) {
        i->setText(q.value(0).toString());
        GridSPESE->item(riga, DescrizioneConto)->setText(q.value(1).toString());
      }
    }
  } else if (colonna == Importo) {
    // The text is parsed and written back with two decimals, so the cell shows the amount as it
    // was understood. The date is then copied from the line directly above only: if that one is
    // blank too, this one stays blank.
    const double v = LeggiImporto(i->text());
    i->setText(shared::FormattaNumeroNonZero(2, v));
    // A line without a date takes the one of the line above.
    if (riga > 0 && GridSPESE->item(riga, Data)->text().trimmed().isEmpty())
      GridSPESE->item(riga, Data)->setText(GridSPESE->item(riga - 1, Data)->text());
  }
  scrivendo_ = false;
}

// All the lines go to the check, blank ones included, so positions in righe match the rows of the
// grid. On an error the dialog stays open with what was typed.
void RegistraSpeseForm::ButtonOKClick() {
  QVector<SpesaNonFatturata> righe;
  for (int r = 0; r < RigheSpese; ++r) {
    SpesaNonFatturata s;
    // A text that is not a valid dd/MM/yyyy date gives a null QDate, and the line is still passed
    // on.
    s.data = QDate::fromString(GridSPESE->item(r, Data)->text().trimmed(), QStringLiteral("dd/MM/yyyy"));
    s.descrizione = GridSPESE->item(r, Descrizione)->text();
    s.conto = GridSPESE->item(r, Conto)->text();
    s.descrizioneConto = GridSPESE->item(r, DescrizioneConto)->text();
    s.importo = LeggiImporto(GridSPESE->item(r, Importo)->text());
    righe.append(s);
  }
  const QString errore = ControllaSpeseNonFatturate(righe, shared::AnnoContabile);
  if (!errore.isEmpty()) return shared::MostraMessaggio(errore);
  QString e;
  const qint64 n = RegistraSpeseNonFatturate(dati_, righe, ImageComboBoxCONTO->currentData().toString(),
                                             shared::AnnoContabile, &e);
  // Only a negative result is a failure; the number is stored before accept so the caller finds
  // it.
  if (n < 0) return shared::MessaggioErrore(QStringLiteral("Impossibile registrare le spese"), e);
  nNumeroMovimentoInserito = n;
  accept();
}

// The result of exec is not needed: the number stays 0 unless the registration succeeded, so
// cancelling returns 0.
qint64 EseguiRegistraSpese() {
  shared::DatiMainForm* m = shared::MainForm();
  if (!m) return 0;
  RegistraSpeseForm f(m->SessionDATA, m->finestra);
  f.exec();
  return f.nNumeroMovimentoInserito;
}

}  // namespace accounting
