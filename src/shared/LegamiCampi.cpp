/*
 * Keeps form editors and the fields of a table row in step. A LegameCampo is a child object of its
 * editor: carica moves the field's value into the widget when the table opens or scrolls, and
 * scrivi parses the widget and stores the value only if it differs. The field's type letter drives
 * both directions, through TestoValore and ValoreDaTesto. Stores go through ImpostaValoreCampo,
 * whose notice makes the bindings on the same table and field reload. The flag caricando_ holds
 * back writes while a widget is being filled. CaricaLegami and ScriviLegami apply all this to a
 * whole form.
 */
#include "shared/LegamiCampi.h"

#include "platform/db/Table.h"
#include "shared/CaselleCombo.h"
#include "shared/Date.h"

#include <QCheckBox>
#include <QComboBox>
#include <QDateEdit>
#include <QAbstractSpinBox>
#include <QDoubleSpinBox>
#include <QLineEdit>
#include <QLocale>
#include <QPlainTextEdit>
#include <QRegularExpression>
#include <QSpinBox>
#include <QTextEdit>
#include <cmath>

namespace shared {

namespace {

// Fixed to Italian whatever the system locale, so 1234.5 is written 1.234,5 and read back the same
// way.
const QLocale& italiano() {
  static const QLocale l(QLocale::Italian, QLocale::Italy);
  return l;
}

// Dynamic property that marks a widget disabled by applicaSolaLettura, which enables again only
// widgets carrying it.
constexpr const char* kDisabilitatoDaLegame = "disabilitatoDaLegame";

bool numerico(QChar t) { return t == u'$' || t == u'#' || t == u'N'; }
bool intero(QChar t) { return t == u'S' || t == u'I' || t == u'+'; }
// Takes whatever letter the other families leave, including the 'A' that tipo() answers for an
// unknown field.
bool testuale(QChar t) { return !numerico(t) && !intero(t) && t != u'L' && t != u'D' && t != u'T' && t != u'@'; }

// Every binding hears of every field written through ImpostaValoreCampo.
class Notificatore : public QObject {
  Q_OBJECT
 public:
  static Notificatore& istanza() {
    static Notificatore n;
    return n;
  }
 Q_SIGNALS:
  void campoScritto(db::Table* tabella, const QString& campo);
};

// A null and an empty text count as the same value, but null differs from 0 and from false: an
// unchecked box over a null field is therefore written. Decimals compare within 1e-9, to absorb
// binary rounding.
bool uguali(QChar tipo, const QVariant& a, const QVariant& b) {
  const bool vuotoA = a.isNull() || (a.typeId() == QMetaType::QString && a.toString().isEmpty());
  const bool vuotoB = b.isNull() || (b.typeId() == QMetaType::QString && b.toString().isEmpty());
  if (vuotoA || vuotoB) return vuotoA == vuotoB;
  if (numerico(tipo)) return std::abs(a.toDouble() - b.toDouble()) < 1e-9;
  if (intero(tipo)) return a.toLongLong() == b.toLongLong();
  if (tipo == u'L') return a.toBool() == b.toBool();
  if (tipo == u'D') return a.toDate() == b.toDate();
  if (tipo == u'@') return a.toDateTime() == b.toDateTime();
  if (tipo == u'T') return a.toTime() == b.toTime();
  return a.toString() == b.toString();
}

}  // namespace

QString TestoValore(QChar tipo, const QVariant& v) {
  if (v.isNull()) return {};
  if (numerico(tipo)) {
    QString t = italiano().toString(v.toDouble(), 'f', tipo == u'N' ? 6 : 4);
    // Drops the trailing zeros, and the comma too when nothing is left after it: 100,0000 becomes
    // 100 and 12,5000 becomes 12,5. The zeros of 100 survive because the match must reach the end
    // of the text in one run.
    t.remove(QRegularExpression(QStringLiteral(",?0+$")));
    // Type $ shows at least two decimals: 100 becomes 100,00 and 12,5 becomes 12,50, while 12,3456
    // keeps its four.
    if (tipo == u'$' && !t.contains(QLatin1Char(','))) t += QStringLiteral(",00");
    else if (tipo == u'$' && t.section(QLatin1Char(','), 1).size() == 1) t += QLatin1Char('0');
    return t;
  }
  if (intero(tipo)) return QString::number(v.toLongLong());
  if (tipo == u'D') return v.toDate().toString(QStringLiteral("dd/MM/yyyy"));
  if (tipo == u'T') return v.toTime().toString(QStringLiteral("HH:mm"));
  if (tipo == u'@') return v.toDateTime().toString(QStringLiteral("dd/MM/yyyy HH:mm"));
  if (tipo == u'L') return v.toBool() ? QStringLiteral("SI") : QStringLiteral("NO");
  return v.toString();
}

// An invalid QVariant comes back both for an empty typed field and for a wrong text; only *errore
// tells them apart. A successful conversion leaves *errore untouched, so the caller clears it
// first, as valoreEditor does.
QVariant ValoreDaTesto(QChar tipo, const QString& testo, QString* errore) {
  const QString t = testo.trimmed();
  auto sbagliato = [&](const QString& cosa) {
    if (errore) *errore = QStringLiteral("«%1» non è %2 valido").arg(t, cosa);
    return QVariant();
  };
  if (!testuale(tipo) && t.isEmpty()) {
    if (errore) errore->clear();
    return {};
  }
  bool ok = false;
  if (numerico(tipo)) {
    // People type the thousands point and a non-breaking space too.
    QString n = t;
    n.remove(QChar(0x00A0)).remove(QChar(0x202F)).remove(QLatin1Char(' '));
    const double d = italiano().toDouble(n, &ok);
    return ok ? QVariant(d) : sbagliato(QStringLiteral("un numero"));
  }
  if (intero(tipo)) {
    // Unlike the decimal types, whole numbers accept no thousands point: 1.000 is refused.
    const qint64 i = t.toLongLong(&ok);
    return ok ? QVariant(i) : sbagliato(QStringLiteral("un numero intero"));
  }
  if (tipo == u'D') {
    const QDate d = LeggiData(t);
    return d.isValid() ? QVariant(d) : sbagliato(QStringLiteral("una data"));
  }
  if (tipo == u'T') {
    QTime o = QTime::fromString(t, QStringLiteral("H:mm"));
    if (!o.isValid()) o = QTime::fromString(t, QStringLiteral("H:mm:ss"));
    return o.isValid() ? QVariant(o) : sbagliato(QStringLiteral("un orario"));
  }
  if (tipo == u'@') {
    const QStringList parti = t.split(QLatin1Char(' '), Qt::SkipEmptyParts);
    const QDate d = parti.isEmpty() ? QDate() : LeggiData(parti[0]);
    // The time is optional and a date alone means midnight, but a second part that is not H:mm
    // makes the whole value invalid.
    const QTime o = parti.size() > 1 ? QTime::fromString(parti[1], QStringLiteral("H:mm")) : QTime(0, 0);
    return d.isValid() && o.isValid() ? QVariant(QDateTime(d, o)) : sbagliato(QStringLiteral("una data"));
  }
  if (tipo == u'L') {
    const QString u = t.toUpper();
    if (u == QLatin1String("SI") || u == QLatin1String("1") || u == QLatin1String("TRUE")) return true;
    if (u == QLatin1String("NO") || u == QLatin1String("0") || u == QLatin1String("FALSE")) return false;
    return sbagliato(QStringLiteral("un valore Sì/No"));
  }
  // Text keeps its outer spaces; the trimmed copy serves only the other types.
  return testo;
}

// The editor is the QObject parent, so the binding is destroyed with it, and di() finds it by
// object name among the editor's direct children.
LegameCampo::LegameCampo(QWidget* editor, db::Table* tabella, const QString& campo)
    : QObject(editor), tabella_(tabella), campo_(campo) {
  setObjectName(QStringLiteral("LegameCampo"));
  if (tabella) {
    connect(tabella, &db::Table::afterScroll, this, &LegameCampo::carica);
    connect(tabella, &db::Table::afterOpen, this, &LegameCampo::carica);
  }
  // Several editors may show the same field: a write made by one, or by code calling
  // ImpostaValoreCampo, refreshes the others. Field names match ignoring case.
  connect(&Notificatore::istanza(), &Notificatore::campoScritto, this, [this](db::Table* t, const QString& c) {
    if (t == tabella_ && c.compare(campo_, Qt::CaseInsensitive) == 0) carica();
  });
  // A check box or a closed list is changed by a click, without leaving it: the
  // value goes into the row at once.
  if (auto* k = qobject_cast<QCheckBox*>(editor)) connect(k, &QCheckBox::toggled, this, [this] { scrivi(); });
  // CaselleCombo is tested before QComboBox here, in carica and in valoreEditor, so an editor that
  // is both is handled as the former.
  if (auto* k = qobject_cast<CaselleCombo*>(editor)) connect(k, &CaselleCombo::chiuso, this, [this] { scrivi(); });
  else if (auto* c = qobject_cast<QComboBox*>(editor)) connect(c, &QComboBox::activated, this, [this] { scrivi(); });
}

// An editor has one binding at most. The former one is deleted together with its list or fixed
// values, so impostaElenco and impostaValori must be called after this.
LegameCampo* LegameCampo::lega(QWidget* editor, db::Table* tabella, const QString& campo) {
  if (!editor) return nullptr;
  delete di(editor);
  auto* l = new LegameCampo(editor, tabella, campo);
  l->carica();
  return l;
}

LegameCampo* LegameCampo::di(const QObject* editor) {
  return editor ? editor->findChild<LegameCampo*>(QStringLiteral("LegameCampo"), Qt::FindDirectChildrenOnly) : nullptr;
}

QWidget* LegameCampo::editor() const { return qobject_cast<QWidget*>(parent()); }

QChar LegameCampo::tipo() const {
  if (!tabella_) return u'A';
  const db::FieldDef* f = tabella_->definition().field(campo_);
  return f ? f->type : u'A';
}

void LegameCampo::impostaElenco(db::Table* elenco, const QString& campoChiave, const QString& campoTesto) {
  elenco_ = elenco;
  campoChiave_ = campoChiave;
  campoTesto_ = campoTesto;
  ricaricaElenco();
}

// Walks elenco_ from its first row to its last, then puts its current row back. Each entry shows
// campoTesto_ and carries campoChiave_ as data, which is what valoreEditor returns. While elenco_
// is closed nothing changes, so this has to run again once it is open.
void LegameCampo::ricaricaElenco() {
  auto* combo = qobject_cast<QComboBox*>(editor());
  if (!combo || !elenco_ || !elenco_->isActive()) return;
  caricando_ = true;
  combo->clear();
  const int posizione = elenco_->recNo();
  elenco_->first();
  while (!elenco_->isEmpty() && !elenco_->eof()) {
    combo->addItem(elenco_->text(campoTesto_), elenco_->value(campoChiave_));
    elenco_->next();
  }
  if (posizione >= 0) elenco_->moveTo(posizione);
  caricando_ = false;
  // Clearing the combo lost its selection; the load selects the row's value again.
  carica();
}

void LegameCampo::impostaValori(const QList<ValoreFisso>& valori) {
  auto* combo = qobject_cast<QComboBox*>(editor());
  if (!combo) return;
  caricando_ = true;
  combo->clear();
  combo->setEditable(false);
  for (const ValoreFisso& v : valori) combo->addItem(v.first, v.second);
  // From here on the combo is set and read by the data of its entries instead of their text.
  valoriFissi_ = true;
  caricando_ = false;
  carica();
}

// Runs at each load but acts only when the table's state differs from the one last applied, kept
// in solaLettura_. Text and spin editors have a read-only mode; other widgets, such as combos and
// check boxes, are disabled instead.
void LegameCampo::applicaSolaLettura() {
  QWidget* w = editor();
  const int ora = tabella_ && tabella_->isReadOnly() ? 1 : 0;
  if (!w || ora == solaLettura_) return;
  solaLettura_ = ora;
  if (auto* e = qobject_cast<QLineEdit*>(w)) e->setReadOnly(ora);
  else if (auto* p = qobject_cast<QPlainTextEdit*>(w)) p->setReadOnly(ora);
  else if (auto* x = qobject_cast<QTextEdit*>(w)) x->setReadOnly(ora);
  else if (auto* s = qobject_cast<QAbstractSpinBox*>(w)) s->setReadOnly(ora);
  else if (ora) {
    // Enabled again only by a binding, and only when a binding disabled it: what a
    // form enables or disables by its own rules stays as the form set it.
    w->setProperty(kDisabilitatoDaLegame, true);
    w->setEnabled(false);
  } else if (w->property(kDisabilitatoDaLegame).toBool()) {
    w->setProperty(kDisabilitatoDaLegame, QVariant());
    w->setEnabled(true);
  }
}

void LegameCampo::carica() {
  QWidget* w = editor();
  if (!w || !tabella_ || !tabella_->isActive()) return;
  applicaSolaLettura();
  // An empty table in browse state has no row to read, so the editor is blanked. In another state,
  // such as an insert, the field is read even if the table counts as empty.
  const QVariant v = tabella_->isEmpty() && tabella_->state() == db::DataSetState::Browse ? QVariant()
                                                                                          : tabella_->value(campo_);
  const QChar t = tipo();
  // Filling a check box emits toggled, which is connected to scrivi; with the flag up that call
  // returns at once instead of writing the value back.
  caricando_ = true;
  if (auto* e = qobject_cast<QLineEdit*>(w)) {
    e->setText(TestoValore(t, v));
  } else if (auto* p = qobject_cast<QPlainTextEdit*>(w)) {
    p->setPlainText(v.toString());
  } else if (auto* x = qobject_cast<QTextEdit*>(w)) {
    x->setPlainText(v.toString());
  } else if (auto* k2 = qobject_cast<CaselleCombo*>(w)) {
    k2->impostaStato(v.toString());
  } else if (auto* c = qobject_cast<QComboBox*>(w)) {
    // List keys and fixed values are searched in the entries' data, a null field matching the
    // fixed entry that holds an empty text. A plain combo is searched by its visible text.
    const int i = elenco_ ? c->findData(v)
                  : valoriFissi_ ? c->findData(v.isNull() ? QVariant(QString()) : v)
                                 : c->findText(v.toString());
    // A value missing from the entries is shown as typed text if the combo is editable; otherwise
    // index -1 leaves nothing selected.
    if (i >= 0 || !c->isEditable()) c->setCurrentIndex(i);
    else c->setEditText(v.toString());
  } else if (auto* k = qobject_cast<QCheckBox*>(w)) {
    k->setChecked(t == u'L' ? v.toBool() : v.toString() == QLatin1String("SI"));
  } else if (auto* d = qobject_cast<QDateEdit*>(w)) {
    // The minimum date stands for "no date" and valoreEditor turns it back into null, so the
    // minimum must be a day that is not needed as a real value.
    d->setDate(v.toDate().isValid() ? v.toDate() : d->minimumDate());
  } else if (auto* s = qobject_cast<QSpinBox*>(w)) {
    s->setValue(v.toInt());
  } else if (auto* s2 = qobject_cast<QDoubleSpinBox*>(w)) {
    s2->setValue(v.toDouble());
  }
  caricando_ = false;
}

QVariant LegameCampo::valoreEditor(QString* errore) const {
  if (errore) errore->clear();
  QWidget* w = editor();
  const QChar t = tipo();
  if (auto* e = qobject_cast<QLineEdit*>(w)) return ValoreDaTesto(t, e->text(), errore);
  if (auto* p = qobject_cast<QPlainTextEdit*>(w)) return p->toPlainText();
  if (auto* x = qobject_cast<QTextEdit*>(w)) return x->toPlainText();
  if (auto* k2 = qobject_cast<CaselleCombo*>(w)) return k2->stato();
  if (auto* c = qobject_cast<QComboBox*>(w)) {
    if (elenco_ || valoriFissi_) return c->currentIndex() >= 0 ? c->currentData() : QVariant();
    return ValoreDaTesto(t, c->currentText(), errore);
  }
  if (auto* k = qobject_cast<QCheckBox*>(w)) {
    if (t == u'L') return k->isChecked();
    return k->isChecked() ? QStringLiteral("SI") : QStringLiteral("NO");
  }
  if (auto* d = qobject_cast<QDateEdit*>(w)) return d->date() == d->minimumDate() ? QVariant() : QVariant(d->date());
  if (auto* s = qobject_cast<QSpinBox*>(w)) return s->value();
  if (auto* s2 = qobject_cast<QDoubleSpinBox*>(w)) return s2->value();
  return {};
}

// True means that nothing is wrong, not that something was written: a closed or read-only table, a
// load in progress and an unchanged value answer true as well. False with no message in *errore
// means that ImpostaValoreCampo failed.
bool LegameCampo::scrivi(QString* errore) {
  if (!tabella_ || !tabella_->isActive() || tabella_->isReadOnly() || caricando_) return true;
  QString e;
  const QVariant v = valoreEditor(&e);
  if (!e.isEmpty()) {
    if (errore) *errore = e;
    return false;
  }
  if (tabella_->isEmpty() && tabella_->state() == db::DataSetState::Browse) return true;  // no row to write
  // Without this test, leaving an untouched editor would put the row into edit state.
  if (uguali(tipo(), v, tabella_->value(campo_))) return true;
  return ImpostaValoreCampo(*tabella_, campo_, v);
}

// Leaves the row in edit state: posting is up to the caller. edit() is called only from browse
// state, so an insert or edit under way goes on. The notice follows a successful setValue, and the
// reload it causes shows the value in its standard form: 1234,5 typed in a $ field becomes
// 1.234,50.
bool ImpostaValoreCampo(db::Table& tabella, const QString& campo, const QVariant& valore) {
  if (!tabella.isActive() || tabella.isReadOnly() || !tabella.hasField(campo)) return false;
  if (tabella.state() == db::DataSetState::Browse && !tabella.edit()) return false;
  if (!tabella.setValue(campo, valore)) return false;
  Q_EMIT Notificatore::istanza().campoScritto(&tabella, campo);
  return true;
}

void CaricaLegami(QWidget* radice) {
  if (!radice) return;
  for (LegameCampo* l : radice->findChildren<LegameCampo*>(QStringLiteral("LegameCampo"))) l->carica();
}

// Stops at the first binding that fails and moves the focus to its editor. Fields written before
// it stay changed in the row, so a caller must not post after a false.
bool ScriviLegami(QWidget* radice, QString* errore) {
  if (!radice) return true;
  for (LegameCampo* l : radice->findChildren<LegameCampo*>(QStringLiteral("LegameCampo"))) {
    if (!l->scrivi(errore)) {
      if (QWidget* w = l->editor()) w->setFocus(Qt::OtherFocusReason);
      return false;
    }
  }
  return true;
}

}  // namespace shared

#include "LegamiCampi.moc"
