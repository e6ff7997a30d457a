#include "shared/griglie/VistaGriglia.h"

#include "shared/dati/Date.h"
#include "shared/dati/Globali.h"
#include "shared/dati/Messaggi.h"
#include "shared/dati/Numeri.h"
#include "shared/griglie/Griglie.h"

#include <QComboBox>
#include <QFontMetrics>
#include <QHeaderView>
#include <QKeyEvent>
#include <QLineEdit>
#include <QMetaProperty>
#include <QScopedValueRollback>
#include <QStyle>
#include <QStyledItemDelegate>

#include <algorithm>

namespace shared {

namespace {

// The editor's mark of the text its cell refused at the last commit: the editor stays
// open on it, to be mended or dropped.
constexpr const char* ProprietaCellaRifiutata = "_cellaRifiutata";

// What an editor holds, as the person reads it.
QString testoEditor(const QWidget* editor) {
  if (const auto* e = qobject_cast<const QLineEdit*>(editor)) return e->text();
  if (const auto* c = qobject_cast<const QComboBox*>(editor)) return c->currentText();
  const QByteArray proprieta = editor->metaObject()->userProperty().name();
  return proprieta.isEmpty() ? QString() : editor->property(proprieta.constData()).toString();
}

bool rifiutato(const QWidget* editor) { return editor && editor->property(ProprietaCellaRifiutata).isValid(); }

// A column of a number field of the dictionary.
bool numerica(const QModelIndex& index) {
  const QString t = index.model() ? index.model()->headerData(index.column(), Qt::Horizontal, RuoloTipoCampo).toString() : QString();
  return t.size() == 1 && QStringLiteral("$#NSI+").contains(t.at(0));
}

// A column of a date field of the dictionary.
bool diData(const QModelIndex& index) {
  return index.model() && index.model()->headerData(index.column(), Qt::Horizontal, RuoloTipoCampo).toString() == QLatin1String("D");
}

// The grid's cell editors: a drop-down for the columns that offer choices, text
// editors that read Italian numbers and dates for the number and date columns (a
// sectioned date editor scrambles a date typed over it), Qt's own for the rest.
class DelegatoGriglia : public QStyledItemDelegate {
 public:
  using QStyledItemDelegate::QStyledItemDelegate;

  QWidget* createEditor(QWidget* parent, const QStyleOptionViewItem& option, const QModelIndex& index) const override {
    const ColonnaGriglia* c = colonna(index);
    if (!c && numerica(index)) {
      // A spin box would drop a comma and letters unseen: the text is checked when committed.
      auto* e = new QLineEdit(parent);
      e->setObjectName(QStringLiteral("EditorNumero"));
      e->setFrame(false);
      e->setAlignment(Qt::AlignRight | Qt::AlignVCenter);
      return e;
    }
    if (!c && diData(index)) {
      auto* e = new QLineEdit(parent);
      e->setObjectName(QStringLiteral("EditorDataCella"));
      e->setFrame(false);
      e->setPlaceholderText(QStringLiteral("gg/mm/aaaa"));
      return e;
    }
    if (!c) return QStyledItemDelegate::createEditor(parent, option, index);
    auto* combo = new QComboBox(parent);
    combo->setObjectName(QStringLiteral("EditorScelta"));
    combo->setEditable(c->sceltaLibera);
    combo->setInsertPolicy(QComboBox::NoInsert);
    const auto* m = static_cast<const ModelloTabella*>(index.model());
    for (const SceltaCella& s : c->scelte(RigaGriglia(*m->tabella(), index.row()))) combo->addItem(s.testo, s.valore);
    return combo;
  }

  void setEditorData(QWidget* editor, const QModelIndex& index) const override {
    if (auto* e = qobject_cast<QLineEdit*>(editor); e && e->objectName() == QLatin1String("EditorNumero")) {
      // The cell opens on the figure as the grid shows it (its thousands points and
      // decimals read back alike).
      const QString mostrato = index.data(Qt::DisplayRole).toString();
      const QVariant v = index.data(Qt::EditRole);
      e->setText(!mostrato.isEmpty() ? mostrato : v.isNull() ? QString() : LocaleItaliano().toString(v.toDouble(), 'g', 15));
      return;
    }
    if (auto* e = qobject_cast<QLineEdit*>(editor); e && e->objectName() == QLatin1String("EditorDataCella")) {
      const QDate d = index.data(Qt::EditRole).toDate();
      e->setText(d.isValid() ? d.toString(QStringLiteral("dd/MM/yyyy")) : QString());
      return;
    }
    auto* combo = qobject_cast<QComboBox*>(editor);
    if (!combo || !colonna(index)) return QStyledItemDelegate::setEditorData(editor, index);
    const QVariant v = index.data(Qt::EditRole);
    const int i = combo->findData(v);
    if (combo->isEditable()) {
      combo->setCurrentIndex(-1);
      combo->setEditText(v.toString());
    } else {
      combo->setCurrentIndex(i);
    }
  }

  void setModelData(QWidget* editor, QAbstractItemModel* model, const QModelIndex& index) const override {
    editor->setProperty(ProprietaCellaRifiutata, scrivi(editor, model, index) ? QVariant() : QVariant(testoEditor(editor)));
  }

 private:
  // The editor's text written into the cell; false when the text or the cell's writer
  // refused it (and said why).
  bool scrivi(QWidget* editor, QAbstractItemModel* model, const QModelIndex& index) const {
    if (auto* e = qobject_cast<QLineEdit*>(editor); e && e->objectName() == QLatin1String("EditorNumero")) {
      double x = 0;
      QString errore;
      // Bad text keeps the cell as it was and says why.
      if (!InterpretaNumero(e->text(), &x, &errore)) {
        MostraMessaggio(errore + QLatin1Char('.'));
        return false;
      }
      return model->setData(index, x);
    }
    if (auto* e = qobject_cast<QLineEdit*>(editor); e && e->objectName() == QLatin1String("EditorDataCella")) {
      // Read as a date field reads it; an emptied cell clears the date, bad text keeps
      // the cell as it was and says why.
      QDate d;
      QString errore;
      if (!InterpretaData(e->text(), &d, &errore)) {
        MostraMessaggio(errore);
        return false;
      }
      return model->setData(index, d.isValid() ? QVariant(d) : QVariant(QMetaType(QMetaType::QDate)));
    }
    auto* combo = qobject_cast<QComboBox*>(editor);
    if (!combo || !colonna(index)) {
      // As Qt's own delegate writes: the editor's user property, where it has one.
      const QByteArray proprieta = editor->metaObject()->userProperty().name();
      if (!proprieta.isEmpty()) return model->setData(index, editor->property(proprieta.constData()), Qt::EditRole);
      QStyledItemDelegate::setModelData(editor, model, index);
      return true;
    }
    if (combo->isEditable()) {
      // A typed text that names an item is that item; any other stays as typed.
      const int i = combo->findText(combo->currentText(), Qt::MatchFixedString);
      return model->setData(index, i >= 0 ? combo->itemData(i) : QVariant(combo->currentText()));
    }
    return combo->currentIndex() < 0 || model->setData(index, combo->currentData());
  }

  static const ColonnaGriglia* colonna(const QModelIndex& index) {
    const auto* m = qobject_cast<const ModelloTabella*>(index.model());
    if (!m || !m->tabella() || index.column() >= m->columnCount()) return nullptr;
    const ColonnaGriglia& c = m->colonna(index.column());
    return c.scelte ? &c : nullptr;
  }
};

}  // namespace

VistaGriglia::VistaGriglia(QWidget* parent) : QTableView(parent) {
  setSelectionBehavior(QAbstractItemView::SelectRows);
  // Only the cells of a column with a writer are editable: they open their editor on a
  // double click, F2 or a key typed on them; every other cell stays read-only.
  setEditTriggers(QAbstractItemView::DoubleClicked | QAbstractItemView::EditKeyPressed | QAbstractItemView::AnyKeyPressed);
  setWordWrap(false);
  verticalHeader()->setSectionResizeMode(QHeaderView::Fixed);
  verticalHeader()->setDefaultSectionSize(fontMetrics().height() + 6);
  verticalHeader()->hide();
  horizontalHeader()->setSectionsMovable(false);
  horizontalHeader()->setHighlightSections(false);
  setItemDelegate(new DelegatoGriglia(this));
  connect(horizontalHeader(), &QHeaderView::sectionResized, this, [this](int c) { colonnaRidimensionata(c); });
}

VistaGriglia::~VistaGriglia() = default;

void VistaGriglia::impostaModello(ModelloTabella* modello) {
  if (modello_ && modello_->tabella()) disconnect(modello_->tabella(), nullptr, this, nullptr);
  if (modello_) disconnect(modello_, nullptr, this, nullptr);
  modello_ = modello;
  fissate_.clear();
  setModel(modello);
  if (!modello) return;
  const QScopedValueRollback adattando(adattando_, true);
  bool ordinabile = false;
  for (int c = 0; c < modello->columnCount(); ++c) {
    const ColonnaGriglia& col = modello->colonna(c);
    setColumnHidden(c, !col.visibile);
    // A column is never narrower than its whole title, whether it has a design width or not.
    setColumnWidth(c, qMax(col.larghezza > 0 ? col.larghezza : columnWidth(c), LarghezzaTitoloColonna(horizontalHeader(), c)));
    ordinabile = ordinabile || !col.indice.isEmpty();
  }
  // Enabling sorting sorts at once by the indicator's column: none, so the table
  // keeps the order (and range) it has.
  horizontalHeader()->setSortIndicator(-1, Qt::AscendingOrder);
  setSortingEnabled(ordinabile);
  if (db::Table* t = modello->tabella()) connect(t, &db::Table::afterScroll, this, &VistaGriglia::seguiTabella);
  connect(modello, &QAbstractItemModel::modelReset, this, &VistaGriglia::seguiTabella);
  connect(modello, &QAbstractItemModel::rowsInserted, this, &VistaGriglia::seguiTabella);
  connect(modello, &QAbstractItemModel::modelReset, this, &VistaGriglia::adattaColonne);
  connect(modello, &QAbstractItemModel::rowsInserted, this, &VistaGriglia::adattaColonne);
  connect(modello, &QAbstractItemModel::rowsRemoved, this, &VistaGriglia::seguiTabella);
  seguiTabella();
  adattaColonne();
  ColonneLargheComeTitoli(horizontalHeader());
}

void VistaGriglia::colonnaRidimensionata(int colonna) {
  // A column widened to its title is not one the user sized.
  if (!adattando_ && !horizontalHeader()->property("quorlenLarghezzaTitoli").toBool()) fissate_.insert(colonna);
}

void VistaGriglia::adattaColonne() {
  if (!modello_ || wordWrap()) return;
  const int righe = std::min(modello_->rowCount(), 40);
  if (righe == 0) return;
  const QScopedValueRollback adattando(adattando_, true);
  const QFontMetrics fm(font());
  const int massimo = std::max(120, viewport()->width() / 3);
  for (int c = 0; c < modello_->columnCount(); ++c) {
    if (isColumnHidden(c) || fissate_.contains(c) || modello_->colonna(c).spunta) continue;
    int serve = 0;
    for (int r = 0; r < righe; ++r) {
      const QString t = modello_->index(r, c).data(Qt::DisplayRole).toString();
      if (!t.contains(QLatin1Char('\n'))) serve = std::max(serve, fm.horizontalAdvance(t));
    }
    serve = std::min(serve + 2 * style()->pixelMetric(QStyle::PM_FocusFrameHMargin, nullptr, this) + 12, massimo);
    if (serve > columnWidth(c)) setColumnWidth(c, serve);
  }
}

void VistaGriglia::seguiTabella() {
  if (allineando_ || !modello_ || !selectionModel()) return;
  const int riga = modello_->rigaCorrente();
  if (riga < 0 || riga >= modello_->rowCount()) return;
  allineando_ = true;
  int colonna = currentIndex().isValid() ? currentIndex().column() : 0;
  if (isColumnHidden(colonna))
    for (int c = 0; c < modello_->columnCount(); ++c)
      if (!isColumnHidden(c)) {
        colonna = c;
        break;
      }
  const QModelIndex i = modello_->index(riga, colonna);
  if (currentIndex().row() != riga)
    selectionModel()->setCurrentIndex(i, QItemSelectionModel::ClearAndSelect | QItemSelectionModel::Rows);
  allineando_ = false;
  Q_EMIT rigaCambiata(riga);
}

bool VistaGriglia::registraModifiche() {
  db::Table* t = modello_ ? modello_->tabella() : nullptr;
  if (!t || (t->state() != db::DataSetState::Edit && t->state() != db::DataSetState::Insert)) return true;
  QString errore;
  if (t->post(&errore)) return true;
  // A lost server connection is told once, by the question to connect again, which names the change.
  if (t->session() && t->session()->connectionLost()) return false;
  MessaggioErrore(QStringLiteral("Impossibile registrare le modifiche"), errore);
  return false;
}

void VistaGriglia::currentChanged(const QModelIndex& current, const QModelIndex& previous) {
  QTableView::currentChanged(current, previous);
  if (allineando_ || !modello_ || !current.isValid()) return;
  db::Table* t = modello_->tabella();
  if (!t || !t->isActive() || current.row() == t->recNo()) return;
  const int voluta = current.row();
  allineando_ = true;
  const bool registrato = registraModifiche();
  allineando_ = false;
  if (registrato) {
    // A post that re-ordered the rows moved the key of the chosen row: find it again.
    allineando_ = true;
    t->moveTo(qMin(voluta, t->recordCount() - 1));
    allineando_ = false;
  }
  seguiTabella();
}

void VistaGriglia::commitData(QWidget* editor) {
  // The text refused and left as it was has been said of already: no second box.
  if (rifiutato(editor) && editor->property(ProprietaCellaRifiutata).toString() == testoEditor(editor)) return;
  const QPointer<QWidget> w(editor);
  {
    const QScopedValueRollback scrittura(inScrittura_, w);
    QTableView::commitData(editor);
  }
  if (!rifiutato(w)) return;
  appenaRifiutato_ = w;
  // The refusal's box took the focus: it goes back to the text, selected to be typed over.
  w->setFocus(Qt::OtherFocusReason);
  auto* campo = qobject_cast<QLineEdit*>(w.data());
  if (auto* combo = qobject_cast<QComboBox*>(w.data())) campo = combo->lineEdit();
  if (campo) campo->selectAll();
}

void VistaGriglia::closeEditor(QWidget* editor, QAbstractItemDelegate::EndEditHint hint) {
  // A close heard while the cell is written comes from the focus its box took.
  if (editor && editor == inScrittura_) return;
  const bool appena = editor && editor == appenaRifiutato_;
  appenaRifiutato_ = nullptr;
  if (rifiutato(editor)) {
    // The close that follows the refusal (Enter, Tab, another row) leaves the text to be
    // mended; a later one, with the text as it was, or Esc, drops it: the cell keeps its value.
    if (appena && hint != QAbstractItemDelegate::RevertModelCache) return;
    editor->setProperty(ProprietaCellaRifiutata, QVariant());
  }
  QTableView::closeEditor(editor, hint);
}

void VistaGriglia::impostaRicercaIncrementale(QLineEdit* campo, const QString& campoRicerca) {
  if (ricerca_) disconnect(ricerca_, nullptr, this, nullptr);
  ricerca_ = campo;
  campoCercato_ = campoRicerca;
  if (campo) connect(campo, &QLineEdit::textChanged, this, &VistaGriglia::cerca);
}

bool VistaGriglia::cerca(const QString& testo) {
  db::Table* t = modello_ ? modello_->tabella() : nullptr;
  if (!t || !registraModifiche()) return false;
  return CercaIncrementale(*t, testo, campoCercato_);
}

void VistaGriglia::keyPressEvent(QKeyEvent* e) {
  // Typing on a cell that can be written starts its editor, not the search.
  const bool scrivibile = currentIndex().isValid() && (currentIndex().flags() & Qt::ItemIsEditable);
  if (ricerca_ && !scrivibile) {
    if (e->key() == Qt::Key_Return || e->key() == Qt::Key_Enter) {
      focusNextPrevChild(true);
      return;
    }
    if (e->key() == Qt::Key_Backspace) {
      QString t = ricerca_->text();
      t.chop(1);
      ricerca_->setText(t);
      return;
    }
    const QString t = e->text();
    const bool comando = e->modifiers() & (Qt::ControlModifier | Qt::AltModifier | Qt::MetaModifier);
    if (!comando && !t.isEmpty() && t.at(0).unicode() >= 32 && t.at(0) != QChar(0x7f)) {
      ricerca_->setText(ricerca_->text() + t);
      return;
    }
  }
  QTableView::keyPressEvent(e);
}

bool CercaIncrementale(db::Table& tabella, const QString& testo, const QString& campo) {
  if (testo.isEmpty() || !tabella.isActive() || tabella.isEmpty()) return false;
  const QStringList indice = tabella.indexFields();
  const QVariantList intervallo = tabella.rangeStart();
  const QString cercato = campo.isEmpty() ? indice.value(int(intervallo.size())) : campo;
  if (cercato.isEmpty() || tabella.fieldIndex(cercato) < 0) return false;
  // On a case-insensitive index whose next field is the one searched, the first
  // match is the nearest key: one index seek instead of a scan.
  const db::IndexDef* def = tabella.definition().index(tabella.indexName());
  const int campoIndice = tabella.fieldIndex(cercato);
  if (def && def->caseInsensitive && indice.value(int(intervallo.size())).compare(cercato, Qt::CaseInsensitive) == 0) {
    QVariantList chiave = intervallo;
    chiave << testo;
    const int p = tabella.nearestPosition(chiave);
    if (p >= 0 && tabella.valueAt(p, campoIndice).toString().startsWith(testo, Qt::CaseInsensitive))
      return p == tabella.recNo() || tabella.moveTo(p);
  }
  db::LocateOptions o;
  o.caseInsensitive = true;
  o.partialKey = true;
  return tabella.locate(cercato, {testo}, o);
}

// Layout records.

void ApplicaLayoutGriglia(QTableView* griglia, const QString& settaggi, const QString& dim) {
  QAbstractItemModel* m = griglia ? griglia->model() : nullptr;
  if (!m) return;
  int n = 0;
  for (int c = 0; c < m->columnCount(); ++c) {
    const QVariant tag = m->headerData(c, Qt::Horizontal, RuoloTagColonna);
    if (tag.isValid() && tag.toInt() < 0) continue;
    griglia->setColumnHidden(c, n >= settaggi.size() || settaggi.at(n) != QLatin1Char('1'));
    ++n;
  }
  const QStringList larghezze = dim.split(QLatin1Char('\t'), Qt::SkipEmptyParts);
  int j = 0;
  for (int c = 0; c < m->columnCount() && j < larghezze.size(); ++c) {
    if (griglia->isColumnHidden(c)) continue;
    bool ok = false;
    const int w = larghezze.at(j++).trimmed().toInt(&ok);
    if (ok && w > 0) griglia->setColumnWidth(c, w);
  }
  // A layout saved before a title grew still shows the whole title.
  ColonneLargheComeTitoli(griglia->horizontalHeader());
}

QString SettaggiGriglia(const QTableView* griglia) {
  QAbstractItemModel* m = griglia ? griglia->model() : nullptr;
  QString s;
  if (!m) return s;
  for (int c = 0; c < m->columnCount(); ++c) {
    const QVariant tag = m->headerData(c, Qt::Horizontal, RuoloTagColonna);
    if (tag.isValid() && tag.toInt() < 0) continue;
    s += griglia->isColumnHidden(c) ? QLatin1Char('0') : QLatin1Char('1');
  }
  return s;
}

QString DimensioniGriglia(const QTableView* griglia) {
  QAbstractItemModel* m = griglia ? griglia->model() : nullptr;
  QString s;
  if (!m) return s;
  for (int c = 0; c < m->columnCount(); ++c)
    if (!griglia->isColumnHidden(c)) s += QString::number(griglia->columnWidth(c)) + QLatin1Char('\t');
  return s;
}

namespace {

qint64 utenteCorrente() {
  DatiMainForm* m = MainForm();
  if (!m || !m->TableUTENTECORRENTE.isActive() || m->TableUTENTECORRENTE.isEmpty()) return 0;
  return m->TableUTENTECORRENTE.value(QStringLiteral("CODICE")).toLongLong();
}

bool apriLayout(db::Table& layout) {
  DatiMainForm* m = MainForm();
  if (!m || !m->SessionDATA.isOpen()) return false;
  layout.setSession(&m->SessionDATA);
  layout.setTableName(QStringLiteral("GRIDLAYOUT"));
  return layout.open();
}

}  // namespace

bool CaricaLayoutGriglia(QTableView* griglia, int idGrid, const RegolaLetturaLayout& regola) {
  const qint64 utente = utenteCorrente();
  db::Table layout;
  if (!utente || !apriLayout(layout)) return false;
  if (!layout.locate(QStringLiteral("IDGRID;IDUTENTE"), {idGrid, utente})) return false;
  QString settaggi = layout.value(QStringLiteral("SETTAGGI")).toString();
  if (regola) settaggi = regola(settaggi);
  ApplicaLayoutGriglia(griglia, settaggi, layout.value(QStringLiteral("DIM")).toString());
  return true;
}

bool SalvaLayoutGriglia(const QTableView* griglia, int idGrid, const QString& settaggiNuovi) {
  const qint64 utente = utenteCorrente();
  db::Table layout;
  if (!utente || !apriLayout(layout)) return false;
  DatiMainForm* m = MainForm();
  QString errore;
  db::Transaction salvataggio(m->SessionDATA, QStringLiteral("Salvataggio del layout della griglia"));
  bool ok = true;
  if (!layout.locate(QStringLiteral("IDGRID;IDUTENTE"), {idGrid, utente}))
    ok = layout.append() && layout.setValue(QStringLiteral("IDGRID"), idGrid) &&
         layout.setValue(QStringLiteral("IDUTENTE"), utente) && layout.setValue(QStringLiteral("SETTAGGI"), settaggiNuovi) &&
         layout.post(&errore);
  ok = ok && layout.edit() && layout.setValue(QStringLiteral("DIM"), DimensioniGriglia(griglia)) &&
       layout.post(&errore) && salvataggio.commit(&errore);
  return ok;
}

}  // namespace shared
