// The editing actions of the guideline form: rows appended to and deleted from its four
// grids, the registrations tree's requests and notes, the wheel on the grids, and the
// design page's link that takes the phases' fee into the fee input.
#include "tariffs/TariffarioVQT.h"

#include "shared/dati/Messaggi.h"
#include "shared/dati/Numeri.h"
#include "shared/moduli/GestoriForm.h"

#include <QCheckBox>
#include <QComboBox>
#include <QEvent>
#include <QLabel>
#include <QLayout>
#include <QLineEdit>
#include <QMenu>
#include <QStandardItemModel>
#include <QStyledItemDelegate>
#include <QTableView>
#include <QTreeView>
#include <QWheelEvent>

#include <algorithm>

namespace tariffs {

namespace {

const QString kConfermaElimina = QStringLiteral("Eliminare il record selezionato?");

// Numbers typed into a grid's amount column are checked as they are committed.
class DelegatoImporti : public QStyledItemDelegate {
 public:
  DelegatoImporti(QObject* padre, bool zeroVuoto, bool importi)
      : QStyledItemDelegate(padre), zeroVuoto_(zeroVuoto), importi_(importi) {}
  // The parcels of a note show empty for 0.
  QString displayText(const QVariant& v, const QLocale& locale) const override {
    if (zeroVuoto_ && !v.toString().isEmpty() && vqt::NumeroCella(v) == 0) return {};
    // An amount shows its cents, as the fee note will.
    if (importi_ && !v.toString().isEmpty()) return shared::LocaleItaliano().toString(vqt::NumeroCella(v), 'f', 2);
    return QStyledItemDelegate::displayText(v, locale);
  }
  // An amount is typed as Italian text (a spin box would drop the comma and letters).
  QWidget* createEditor(QWidget* parent, const QStyleOptionViewItem& option, const QModelIndex& index) const override {
    if (index.column() == 0) return QStyledItemDelegate::createEditor(parent, option, index);
    auto* e = new QLineEdit(parent);
    e->setFrame(false);
    e->setAlignment(Qt::AlignRight | Qt::AlignVCenter);
    return e;
  }
  void setEditorData(QWidget* editor, const QModelIndex& index) const override {
    auto* e = qobject_cast<QLineEdit*>(editor);
    if (!e || index.column() == 0) return QStyledItemDelegate::setEditorData(editor, index);
    const QVariant v = index.data(Qt::EditRole);
    // A reopened grid holds its numbers as Italian text.
    e->setText(v.isNull() || v.toString().isEmpty() ? QString() : shared::LocaleItaliano().toString(vqt::NumeroCella(v), 'f', 2));
  }
  void setModelData(QWidget* editor, QAbstractItemModel* model, const QModelIndex& index) const override {
    auto* e = qobject_cast<QLineEdit*>(editor);
    if (e && index.column() > 0) {
      const QString t = e->text().trimmed();
      bool ok = t.isEmpty();
      const double x = ok ? 0 : shared::LocaleItaliano().toDouble(t, &ok);
      if (!ok) {
        shared::MostraMessaggio(QStringLiteral("Il valore \"") + t + QStringLiteral("\" non è un importo valido."));
        return;
      }
      model->setData(index, t.isEmpty() ? QVariant() : QVariant(x), Qt::EditRole);
      return;
    }
    QStyledItemDelegate::setModelData(editor, model, index);
  }

 private:
  bool zeroVuoto_;
  bool importi_;
};

}  // namespace

QStyledItemDelegate* DelegatoNumeriVQT(QObject* padre, bool zeroVuoto, bool importi) {
  return new DelegatoImporti(padre, zeroVuoto, importi);
}

void TariffarioVQTForm::costruisciAlbero(QWidget* contenitore, QLayout* l) {
  auto* albero = new QTreeView(contenitore);
  albero->setObjectName(QStringLiteral("cxTreeListVOLTURE10SUCCESSIONI"));
  albero->setModel(volture_);
  albero->setItemDelegateForColumn(1, DelegatoNumeriVQT(albero, true));
  albero->setLocale(shared::LocaleItaliano());
  albero->setMaximumHeight(140);
  albero->setColumnWidth(0, 320);
  albero->setContextMenuPolicy(Qt::CustomContextMenu);
  connect(albero, &QWidget::customContextMenuRequested, this, [this, albero](const QPoint& p) {
    QMenu menu(albero);
    QAction* voltura = menu.addAction(QStringLiteral("Appendi voltura"));
    QAction* nota = menu.addAction(QStringLiteral("Appendi nota"));
    QAction* elimina = menu.addAction(QStringLiteral("Elimina"));
    nota->setEnabled(albero->currentIndex().isValid());
    QAction* scelta = menu.exec(albero->viewport()->mapToGlobal(p));
    if (scelta == voltura) Appendivoltura1Click();
    if (scelta == nota) Appendinota1Click();
    if (scelta == elimina) EliminaVoltura10Click();
  });
  alberoVolture_ = albero;
  l->addWidget(albero);
}

void TariffarioVQTForm::AppendiRigaGriglia(const QString& nome) {
  QStandardItemModel* m = griglie_.value(nome);
  if (!m) return;
  m->appendRow(QList<QStandardItem*>());
  if (QTableView* v = viste_.value(nome)) v->setCurrentIndex(m->index(m->rowCount() - 1, 0));
}

void TariffarioVQTForm::EliminaRigheGriglia(const QString& nome) {
  QStandardItemModel* m = griglie_.value(nome);
  QTableView* v = viste_.value(nome);
  if (!m || !v) return;
  QList<int> righe;
  for (const QModelIndex& i : v->selectionModel()->selectedRows()) righe << i.row();
  if (righe.isEmpty() && v->currentIndex().isValid()) righe << v->currentIndex().row();
  if (righe.isEmpty() || !shared::ChiediConfermaOK(kConfermaElimina)) return;
  std::sort(righe.begin(), righe.end(), std::greater<>());
  for (int r : righe) m->removeRow(r);
}

void TariffarioVQTForm::Appendivoltura1Click() {
  const QList<QStandardItem*> riga = vqt::RichiestaVoltura(QStringLiteral("Domanda di voltura"));
  volture_->appendRow(riga);
  riga.first()->appendRow({new QStandardItem(QStringLiteral("Nota n. 1")), new QStandardItem()});
  alberoVolture_->expand(riga.first()->index());
  alberoVolture_->setCurrentIndex(riga.first()->child(0)->index());
}

void TariffarioVQTForm::Appendinota1Click() {
  const QModelIndex i = alberoVolture_->currentIndex();
  if (!i.isValid()) return;
  // A note adds to its own request.
  const QModelIndex r = i.parent().isValid() ? i.parent() : i;
  QStandardItem* richiesta = volture_->itemFromIndex(r.siblingAtColumn(0));
  auto* nota = new QStandardItem(QStringLiteral("Nota n. %1").arg(richiesta->rowCount() + 1));
  richiesta->appendRow({nota, new QStandardItem()});
  alberoVolture_->expand(r.siblingAtColumn(0));
  alberoVolture_->setCurrentIndex(nota->index());
}

void TariffarioVQTForm::EliminaVoltura10Click() {
  const QModelIndex i = alberoVolture_->currentIndex();
  if (!i.isValid() || !shared::ChiediConfermaOK(kConfermaElimina)) return;
  volture_->removeRow(i.row(), i.parent());
  alberoVolture_->viewport()->update();
}

void TariffarioVQTForm::LabelTORNAClick() {
  vqt::ContestoVQT ctx = contesto(voceCorrente());
  ctx.soloImporto = true;
  ctx.sistema = nullptr;  // the fee alone: nothing is written
  const std::optional<double> importo = vqt::CalcolaSezioneVQT(ctx);
  // Figures the phases lack are said, as "Calcola" says them: the fee input keeps its amount.
  if (!tariffaDisponibile(ctx.mancante)) return;
  if (importo) impostaCampo(QStringLiteral("IMPORTO2"), *importo);
}

namespace {
constexpr int kPaginaCostruzioni = 5, kPaginaPerizieEstimative = 41, kPaginaCertificazione = 43;

// The design stages with an "Aggiornamento di progetto" box: the update box, the stage's
// own box and its percentage, on the constructions' page; and the partial-services
// surcharge that no updated stage takes.
struct StadioProgetto {
  const char* aggiornamento;
  const char* stadio;
  const char* percentuale;
};
constexpr StadioProgetto kStadiProgetto[] = {
    {"LOGIC8", "LOGIC3", "NUM3"},   // Progetto esecutivo
    {"LOGIC9", "LOGIC4", "NUM4"},   // Preventivo particolareggiato
    {"LOGIC10", "LOGIC5", "NUM5"},  // Particolari costruttivi
    {"LOGIC11", "LOGIC6", "NUM6"},  // Capitolati e contratti
};
constexpr const char* kPrestazioniParziali = "LOGIC7";

// Besides the appraisal's own fee-at-discretion box, two boxes of other pages apply its
// rule when clicked (the constructions' works accounting and the energy certificate's
// surcharge), on top of their own.
struct CasellaRegola {
  int pagina;
  const char* campo;
};
constexpr CasellaRegola kAltreCasellePerizie[] = {{kPaginaCostruzioni, "TEMPL1"}, {kPaginaCertificazione, "LOGIC1"}};
}  // namespace

void TariffarioVQTForm::collegaRegoleSezioni() {
  if (auto* c = qobject_cast<QComboBox*>(controllo(kPaginaCertificazione, QStringLiteral("DESCRIZIONE4"))))
    connect(c, &QComboBox::currentIndexChanged, this, [this] { cxDBComboBoxCERTIFICAZIONETIPOEDIFICIOExit(); });
  // The fee-at-discretion box follows its field also when a stored calculation sets it.
  if (auto* c = qobject_cast<QCheckBox*>(controllo(kPaginaPerizieEstimative, QStringLiteral("LOGIC2"))))
    connect(c, &QCheckBox::toggled, this, [this] { cxDBCheckBoxPERIZIEESTIMATIVEClick(); });
  for (const CasellaRegola& r : kAltreCasellePerizie)
    if (auto* c = qobject_cast<QCheckBox*>(controllo(r.pagina, QLatin1String(r.campo))))
      connect(c, &QCheckBox::clicked, this, [this] { cxDBCheckBoxPERIZIEESTIMATIVEClick(); });
  for (int i = 0; i < int(std::size(kStadiProgetto)); ++i)
    if (auto* c = qobject_cast<QCheckBox*>(controllo(kPaginaCostruzioni, QLatin1String(kStadiProgetto[i].aggiornamento))))
      connect(c, &QCheckBox::clicked, this, [this, i] { cxDBCheckBoxAGGCOSTPROGETTOESECUTIVOClick(i); });
}

void TariffarioVQTForm::cxDBCheckBoxAGGCOSTPROGETTOESECUTIVOClick(int stadio) {
  const StadioProgetto& s = kStadiProgetto[stadio];
  auto* aggiornamento = qobject_cast<QCheckBox*>(controllo(kPaginaCostruzioni, QLatin1String(s.aggiornamento)));
  auto* proprio = qobject_cast<QCheckBox*>(controllo(kPaginaCostruzioni, QLatin1String(s.stadio)));
  QWidget* percentuale = controllo(kPaginaCostruzioni, QLatin1String(s.percentuale));
  if (aggiornamento && proprio && percentuale) {
    percentuale->setEnabled(!aggiornamento->isChecked() && proprio->isChecked());
    // An updated design counts the stage whole.
    if (!percentuale->isEnabled()) impostaCampo(QLatin1String(s.percentuale), 100.0);
  }
  applicaPrestazioniParziali();
}

void TariffarioVQTForm::applicaPrestazioniParziali() {
  bool aggiornato = false;
  for (const StadioProgetto& s : kStadiProgetto)
    if (auto* c = qobject_cast<QCheckBox*>(controllo(kPaginaCostruzioni, QLatin1String(s.aggiornamento)))) aggiornato |= c->isChecked();
  if (QWidget* w = controllo(kPaginaCostruzioni, QLatin1String(kPrestazioniParziali))) w->setEnabled(!aggiornato);
}

void TariffarioVQTForm::cxDBComboBoxCERTIFICAZIONETIPOEDIFICIOExit() {
  auto* c = qobject_cast<QComboBox*>(controllo(kPaginaCertificazione, QStringLiteral("DESCRIZIONE4")));
  if (!c) return;
  // The several-levels surcharge is for flats in regular buildings; non-residential buildings count mc.
  if (QWidget* w = controllo(kPaginaCertificazione, QStringLiteral("LOGIC1"))) w->setEnabled(c->currentIndex() == 0 || c->currentIndex() == 1);
  if (auto* l = findChild<QLabel*>(QStringLiteral("cxLabelCERTIFICAZIONESOFTWARE")))
    l->setText(c->currentIndex() == 3 ? QStringLiteral(" Volume mc.:") : QStringLiteral(" Totale vani:"));
}

void TariffarioVQTForm::cxDBCheckBoxPERIZIEESTIMATIVEClick() {
  auto* c = qobject_cast<QCheckBox*>(controllo(kPaginaPerizieEstimative, QStringLiteral("LOGIC2")));
  if (!c) return;
  // The fee at discretion, or the tabled fee's inputs.
  if (QWidget* w = controllo(kPaginaPerizieEstimative, QStringLiteral("IMPORTO2"))) w->setEnabled(c->isChecked());
  for (const char* campo : {"DESCRIZIONE2", "DESCRIZIONE4", "IMPORTO3", "LOGIC1"})
    if (QWidget* w = controllo(kPaginaPerizieEstimative, QLatin1String(campo))) w->setEnabled(!c->isChecked());
}

bool TariffarioVQTForm::rotellaGriglia(QObject* o, QEvent* e) {
  if (e->type() != QEvent::Wheel) return false;
  for (QTableView* v : std::as_const(viste_))
    if (o == v->viewport()) {
      shared::ScorriGrigliaConRotella(v, static_cast<QWheelEvent*>(e)->angleDelta().y());
      return true;
    }
  return false;
}

}  // namespace tariffs
