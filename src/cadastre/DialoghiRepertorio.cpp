/*
 * Builds the repertory's small modal dialogs in code and hands their outcome back as plain values.
 * The type chooser draws its buttons and its keyboard letters from one table, and both ways of
 * choosing end in scegli(). The list selection and the print format dialogs live on the stack of
 * their functions and share one OK/Annulla button row, whose signals close them. The functions
 * read the widgets after exec() has returned, while the dialog still exists.
 */
#include "cadastre/DialoghiRepertorio.h"

#include <QComboBox>
#include <QDialogButtonBox>
#include <QHBoxLayout>
#include <QKeyEvent>
#include <QLabel>
#include <QListWidget>
#include <QPushButton>
#include <QStandardItemModel>
#include <QStyle>
#include <QToolButton>
#include <QVBoxLayout>

namespace cadastre {

namespace {
struct VoceTipo {
  const char *testo, *suggerimento;
  char lettera;
};
// The position gives the type: entry 0 is type 1, entry 4 is type 5. The constructor and
// keyPressEvent() both count to five, so an added entry means changing both. Each lettera is also
// the mnemonic marked by & in its testo; PLANIMETRIE has M, as P already stands for PREGEO.
const VoceTipo kTipi[] = {
    {"Repertorio &DOCFA", "Inserisci repertorio DOCFA", 'D'},
    {"Repertorio &PREGEO", "Inserisci repertorio PREGEO", 'P'},
    {"Repertorio PLANI&METRIE", "Inserisci repertorio PLANIMETRIE", 'M'},
    {"Repertorio &VOLTURE", "Inserisci repertorio VOLTURE", 'V'},
    {"Repertorio &SUCCESSIONI", "Inserisci repertorio SUCCESSIONI", 'S'},
};
}  // namespace

TChiediAdTForm::TChiediAdTForm(int tipo, QWidget* padre) : QDialog(padre), nTipoResult(tipo) {
  setObjectName(QStringLiteral("ChiediAdTForm"));
  setWindowTitle(QStringLiteral("Selezionare il tipo di repertorio da inserire"));
  auto* l = new QHBoxLayout(this);
  for (int t = 1; t <= 5; ++t) {
    const VoceTipo& v = kTipi[t - 1];
    auto* b = new QToolButton(this);
    b->setObjectName(QStringLiteral("ButtonTIPO%1").arg(t));
    b->setText(QString::fromUtf8(v.testo));
    b->setToolTip(QString::fromUtf8(v.suggerimento));
    b->setIcon(style()->standardIcon(QStyle::SP_FileIcon));
    b->setIconSize(QSize(32, 32));
    b->setToolButtonStyle(Qt::ToolButtonTextUnderIcon);
    b->setAutoRaise(true);
    b->setMinimumWidth(120);
    // t is captured by value, since the loop variable is gone by the time a button is clicked.
    connect(b, &QToolButton::clicked, this, [this, t] { scegli(t); });
    l->addWidget(b);
  }
}

// nTipoResult already holds the caller's type from the constructor, so lResult alone tells a
// choice from a closed dialog.
void TChiediAdTForm::scegli(int tipo) {
  lResult = true;
  nTipoResult = tipo;
  accept();
}

void TChiediAdTForm::keyPressEvent(QKeyEvent* e) {
  // A lower-case m becomes M, matches kTipi[2] and chooses type 3. Keys without text, such as the
  // arrows, match nothing and go on to QDialog.
  const QString t = e->text().toUpper();
  for (int i = 0; i < 5; ++i)
    if (t == QLatin1Char(kTipi[i].lettera)) {
      scegli(i + 1);
      return;
    }
  QDialog::keyPressEvent(e);  // Esc closes
}

bool EseguiChiediAdT(int* tipo, QWidget* padre) {
  TChiediAdTForm f(*tipo, padre);
  f.exec();
  if (f.lResult) *tipo = f.nTipoResult;
  return f.lResult;
}

namespace {
QDialogButtonBox* pulsantiOkAnnulla(QDialog* d) {
  // The box belongs to d, and its signals end d's exec() with Accepted or Rejected, which the
  // callers test.
  auto* pulsanti = new QDialogButtonBox(d);
  pulsanti->addButton(QStringLiteral("OK"), QDialogButtonBox::AcceptRole)->setObjectName(QStringLiteral("ButtonOK"));
  pulsanti->addButton(QStringLiteral("Annulla"), QDialogButtonBox::RejectRole)->setObjectName(QStringLiteral("ButtonANNULLA"));
  QObject::connect(pulsanti, &QDialogButtonBox::accepted, d, &QDialog::accept);
  QObject::connect(pulsanti, &QDialogButtonBox::rejected, d, &QDialog::reject);
  return pulsanti;
}
}  // namespace

void EseguiStringListMultiSelection(QStringList* lista, const QString& titolo, QWidget* padre) {
  QDialog d(padre);
  d.setObjectName(QStringLiteral("StringListMultiSelectionForm"));
  d.setWindowTitle(titolo.isEmpty() ? QStringLiteral("Selezione") : titolo);
  auto* voci = new QListWidget(&d);
  voci->setObjectName(QStringLiteral("CheckListBoxVALORI"));
  for (const QString& v : std::as_const(*lista)) {
    auto* it = new QListWidgetItem(v, voci);
    it->setFlags(it->flags() | Qt::ItemIsUserCheckable);
    it->setCheckState(Qt::Unchecked);
  }
  auto* l = new QVBoxLayout(&d);
  l->addWidget(voci, 1);
  l->addWidget(pulsantiOkAnnulla(&d));
  d.resize(420, 360);
  const bool ok = d.exec() == QDialog::Accepted;
  // The items hold their own copies of the texts, so the list can be emptied before the ticked
  // ones are put back.
  lista->clear();
  if (!ok) return;
  for (int i = 0; i < voci->count(); ++i)
    if (voci->item(i)->checkState() == Qt::Checked) *lista << voci->item(i)->text();
}

int EseguiGetTipoStampa(bool editabile, QWidget* padre) {
  QDialog d(padre);
  d.setObjectName(QStringLiteral("GetTipoStampaForm"));
  d.setWindowTitle(QStringLiteral("Stampa"));
  auto* formato = new QComboBox(&d);
  formato->setObjectName(QStringLiteral("cxImageComboBoxFORMATO"));
  // The item data, not the row, is what the function returns: row 0 carries 1 and row 1 carries 0.
  formato->addItem(d.style()->standardIcon(QStyle::SP_FileIcon), QStringLiteral("Formato PDF"), 1);
  formato->addItem(d.style()->standardIcon(QStyle::SP_FileDialogDetailedView), QStringLiteral("Formato editabile (.ROVIV; .RTF; .DOC)"),
                   0);
  // Without the office's composer the editable documents cannot be made.
  if (auto* m = qobject_cast<QStandardItemModel*>(formato->model()); m && !editabile) m->item(1)->setEnabled(false);
  auto* riga = new QHBoxLayout;
  riga->addWidget(new QLabel(QStringLiteral(" Formato stampa:"), &d));
  riga->addWidget(formato, 1);
  auto* l = new QVBoxLayout(&d);
  l->addLayout(riga);
  l->addWidget(pulsantiOkAnnulla(&d));
  if (d.exec() != QDialog::Accepted) return -1;
  return formato->currentData().toInt();
}

}  // namespace cadastre
