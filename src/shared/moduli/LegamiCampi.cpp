#include "shared/moduli/LegamiCampi.h"

#include "platform/db/Session.h"
#include "platform/db/Table.h"
#include "shared/moduli/CaselleCombo.h"
#include "shared/dati/Date.h"
#include "shared/moduli/EditorData.h"
#include "shared/moduli/EditorImporto.h"
#include "shared/moduli/EditorOra.h"
#include "shared/dati/Messaggi.h"

#include <QAbstractSpinBox>
#include <QCheckBox>
#include <QComboBox>
#include <QFocusEvent>
#include <QPointer>
#include <QTimer>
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

// The dynamic property of a spin box that shows an empty field: the number it shows for it.
constexpr const char* kNumeroDelVuoto = "_numeroDelVuoto";

const QLocale& italiano() {
  static const QLocale l(QLocale::Italian, QLocale::Italy);
  return l;
}

constexpr const char* kDisabilitatoDaLegame = "disabilitatoDaLegame";
constexpr const char* kSolaLetturaDaLegame = "solaLetturaDaLegame";
constexpr const char* kPostaAlleConferme = "postaAlleConferme";

// Leaving the application or opening a pop-up (a message box, a calendar) is no
// commit of the edit.
bool uscitaVera(const QEvent* e) {
  const Qt::FocusReason r = static_cast<const QFocusEvent*>(e)->reason();
  return r != Qt::PopupFocusReason && r != Qt::ActiveWindowFocusReason;
}

// Editors whose value is committed when they are left; the others (check boxes,
// closed lists) write on their click.
bool editorDiTesto(const QWidget* w) {
  if (const auto* c = qobject_cast<const QComboBox*>(w)) return c->isEditable();
  return qobject_cast<const QLineEdit*>(w) || qobject_cast<const QPlainTextEdit*>(w) ||
         qobject_cast<const QTextEdit*>(w) || qobject_cast<const QAbstractSpinBox*>(w);
}

bool solaLetturaTesto(const QWidget* w) {
  if (const auto* e = qobject_cast<const QLineEdit*>(w)) return e->isReadOnly();
  if (const auto* p = qobject_cast<const QPlainTextEdit*>(w)) return p->isReadOnly();
  if (const auto* x = qobject_cast<const QTextEdit*>(w)) return x->isReadOnly();
  if (const auto* s = qobject_cast<const QAbstractSpinBox*>(w)) return s->isReadOnly();
  return false;
}

void impostaSolaLetturaTesto(QWidget* w, bool si) {
  if (auto* e = qobject_cast<QLineEdit*>(w)) e->setReadOnly(si);
  else if (auto* p = qobject_cast<QPlainTextEdit*>(w)) p->setReadOnly(si);
  else if (auto* x = qobject_cast<QTextEdit*>(w)) x->setReadOnly(si);
  else if (auto* s = qobject_cast<QAbstractSpinBox*>(w)) s->setReadOnly(si);
}

void avvisaTroncato(int larghezza) {
  MessaggioAvviso(QStringLiteral("Il testo supera la lunghezza del campo ed è stato troncato a %1 caratteri").arg(larghezza));
}

// Cuts an editor's text to its limit and says so.
class LimiteLunghezza : public QObject {
 public:
  LimiteLunghezza(QWidget* editor, int larghezza) : QObject(editor), larghezza_(larghezza) {
    setObjectName(QStringLiteral("LimiteLunghezza"));
    if (auto* e = qobject_cast<QLineEdit*>(editor)) {
      connect(e, &QLineEdit::textEdited, this, [this, e] {
        if (e->text().size() <= larghezza_) return;
        const int cursore = std::min(e->cursorPosition(), larghezza_);
        e->setText(e->text().left(larghezza_));
        e->setCursorPosition(cursore);
        avvisa();
      });
    } else if (auto* p = qobject_cast<QPlainTextEdit*>(editor)) {
      connect(p, &QPlainTextEdit::textChanged, this, [this, p] { taglia(p); });
    } else if (auto* x = qobject_cast<QTextEdit*>(editor)) {
      connect(x, &QTextEdit::textChanged, this, [this, x] { taglia(x); });
    } else if (auto* c = qobject_cast<QComboBox*>(editor); c && c->lineEdit()) {
      c->lineEdit()->setMaxLength(larghezza_);
    }
  }
  int larghezza() const { return larghezza_; }

 private:
  template <class Memo>
  void taglia(Memo* m) {
    // Only what the user types or pastes: a stored text is shown as it is.
    if (!m->hasFocus() || m->toPlainText().size() <= larghezza_) return;
    const QSignalBlocker blocco(m);
    m->setPlainText(m->toPlainText().left(larghezza_));
    m->moveCursor(QTextCursor::End);
    avvisa();
  }
  void avvisa() const { avvisaTroncato(larghezza_); }
  int larghezza_;
};

bool numerico(QChar t) { return t == u'$' || t == u'#' || t == u'N'; }
bool intero(QChar t) { return t == u'S' || t == u'I' || t == u'+'; }
bool testuale(QChar t) { return !numerico(t) && !intero(t) && t != u'L' && t != u'D' && t != u'T' && t != u'@'; }

// Every binding hears of every field written through ImpostaValoreCampo.
class Notificatore : public QObject {
  Q_OBJECT
 public:
  static Notificatore& istanza() {
    static Notificatore n;
    return n;
  }
  Notificatore() {
    AscoltaCampiScritti([this](db::Table* t, const QString& c) { Q_EMIT campoScritto(t, c); });
  }
 Q_SIGNALS:
  void campoScritto(db::Table* tabella, const QString& campo);
};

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
    t.remove(QRegularExpression(QStringLiteral(",?0+$")));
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

QVariant ValoreDaTesto(QChar tipo, const QString& testo, QString* errore) {
  const QString t = testo.trimmed();
  auto sbagliato = [&](const QString& cosa) {
    if (errore) *errore = QStringLiteral("«%1» non è %2").arg(t, cosa);
    return QVariant();
  };
  if (!testuale(tipo) && t.isEmpty()) {
    if (errore) errore->clear();
    return {};
  }
  bool ok = false;
  if (numerico(tipo)) {
    // The program's one rule for typed numbers (comma decimals, or a lone point).
    double d = 0;
    return InterpretaNumero(t, &d) ? QVariant(d) : sbagliato(QStringLiteral("un numero valido"));
  }
  if (intero(tipo)) {
    const qint64 i = t.toLongLong(&ok);
    return ok ? QVariant(i) : sbagliato(QStringLiteral("un numero intero valido"));
  }
  if (tipo == u'D') {
    // A date typed without its year ("5/3", "0503") is of the current year. The date
    // editor's words ("oggi", "+3") are the editor's own, never read from a file.
    QDate d = LeggiData(t);
    if (!d.isValid()) CompletaDataSenzaAnno(t, d);
    return d.isValid() ? QVariant(d) : sbagliato(QStringLiteral("una data valida"));
  }
  if (tipo == u'T') {
    QTime o = QTime::fromString(t, QStringLiteral("H:mm"));
    if (!o.isValid()) o = QTime::fromString(t, QStringLiteral("H:mm:ss"));
    return o.isValid() ? QVariant(o) : sbagliato(QStringLiteral("un orario valido"));
  }
  if (tipo == u'@') {
    const QStringList parti = t.split(QLatin1Char(' '), Qt::SkipEmptyParts);
    const QDate d = parti.isEmpty() ? QDate() : LeggiData(parti[0]);
    const QTime o = parti.size() > 1 ? QTime::fromString(parti[1], QStringLiteral("H:mm")) : QTime(0, 0);
    return d.isValid() && o.isValid() ? QVariant(QDateTime(d, o)) : sbagliato(QStringLiteral("una data valida"));
  }
  if (tipo == u'L') {
    const QString u = t.toUpper();
    if (u == QLatin1String("SI") || u == QLatin1String("1") || u == QLatin1String("TRUE")) return true;
    if (u == QLatin1String("NO") || u == QLatin1String("0") || u == QLatin1String("FALSE")) return false;
    return sbagliato(QStringLiteral("un valore Sì/No valido"));
  }
  return testo;
}

LegameCampo::LegameCampo(QWidget* editor, db::Table* tabella, const QString& campo)
    : QObject(editor), tabella_(tabella), campo_(campo) {
  setObjectName(QStringLiteral("LegameCampo"));
  if (tabella) {
    connect(tabella, &db::Table::afterScroll, this, &LegameCampo::carica);
    connect(tabella, &db::Table::afterOpen, this, &LegameCampo::carica);
  }
  connect(&Notificatore::istanza(), &Notificatore::campoScritto, this, [this](db::Table* t, const QString& c) {
    if (t == tabella_ && c.compare(campo_, Qt::CaseInsensitive) == 0) carica();
  });
  if (editorDiTesto(editor)) {
    editor->installEventFilter(this);
    if (auto* e = qobject_cast<QLineEdit*>(editor)) connect(e, &QLineEdit::returnPressed, this, &LegameCampo::conferma);
  }
  limitaTesto();
  // A check box or a closed list is changed by a click, without leaving it: the
  // value goes into the row at once.
  const auto scriviEPosta = [this] {
    if (scrivi()) postaSeRichiesto();
  };
  if (auto* k = qobject_cast<QCheckBox*>(editor)) connect(k, &QCheckBox::toggled, this, scriviEPosta);
  if (auto* k = qobject_cast<CaselleCombo*>(editor)) connect(k, &CaselleCombo::chiuso, this, scriviEPosta);
  else if (auto* c = qobject_cast<QComboBox*>(editor)) connect(c, &QComboBox::activated, this, scriviEPosta);
}

LegameCampo* LegameCampo::lega(QWidget* editor, db::Table* tabella, const QString& campo) {
  if (!editor) return nullptr;
  delete di(editor);
  // Numbers and dates in the user's face are Italian whatever the process locale:
  // the spin boxes read and write with it, the keypad's point follows it.
  editor->setLocale(italiano());
  auto* l = new LegameCampo(editor, tabella, campo);
  l->carica();
  return l;
}

LegameCampo* LegameCampo::di(const QObject* editor) {
  return editor ? editor->findChild<LegameCampo*>(QStringLiteral("LegameCampo"), Qt::FindDirectChildrenOnly) : nullptr;
}

QWidget* LegameCampo::editor() const { return qobject_cast<QWidget*>(parent()); }

bool LegameCampo::eventFilter(QObject* o, QEvent* e) {
  if (o == parent()) {
    if (e->type() == QEvent::FocusIn) o->setProperty(ProprietaErroreSegnalato, QVariant());
    else if (e->type() == QEvent::FocusOut && uscitaVera(e)) conferma();
  }
  return false;
}

bool LegameCampo::conferma() {
  QString errore;
  if (!scrivi(&errore)) {
    SegnalaErroreCampo(editor(), errore);
    return false;
  }
  return postaSeRichiesto();
}

bool LegameCampo::postaSeRichiesto() {
  if (!tabella_ || !tabella_->isActive()) return true;
  if (tabella_->state() != db::DataSetState::Edit && tabella_->state() != db::DataSetState::Insert) return true;
  bool richiesto = false;
  for (QWidget* w = editor(); w && !richiesto; w = w->parentWidget()) richiesto = w->property(kPostaAlleConferme).toBool();
  if (!richiesto) return true;
  QString errore;
  if (tabella_->post(&errore)) return true;
  // A lost server connection is told once, by the question to connect again, which names the change.
  if (tabella_->session() && tabella_->session()->connectionLost()) return false;
  MessaggioErrore(QStringLiteral("Impossibile registrare le modifiche"), errore);
  return false;
}

void PostaAlleConferme(QWidget* radice, bool si) {
  if (radice) radice->setProperty(kPostaAlleConferme, si ? QVariant(true) : QVariant());
}

void LegameCampo::limitaTesto() {
  // The table may open after the binding (the main window's, at login): the width is
  // taken again whenever it is known or changes.
  const int larghezza = tabella_ && testuale(tipo()) && tipo() != u'M' ? LarghezzaCampo(*tabella_, campo_) : 0;
  if (larghezza == larghezza_) return;
  const bool applicata = larghezza_ > 0;
  larghezza_ = larghezza;
  if (larghezza > 0 || applicata) LimitaLunghezzaTesto(editor(), larghezza);
}

int LarghezzaCampo(db::Session& sessione, const QString& tabella, const QString& campo) {
  db::TableDef def;
  if (!sessione.describeTable(tabella, &def)) return 0;
  const db::FieldDef* f = def.field(campo);
  return f && f->type == u'A' ? f->size : 0;
}

int LarghezzaCampo(const db::Table& tabella, const QString& campo) {
  const db::FieldDef* f = tabella.definition().field(campo);
  return f && f->type == u'A' ? f->size : 0;
}

void LimitaLunghezzaTesto(QWidget* editor, int larghezza) {
  if (!editor) return;
  delete editor->findChild<LimiteLunghezza*>(QStringLiteral("LimiteLunghezza"), Qt::FindDirectChildrenOnly);
  if (larghezza > 0) new LimiteLunghezza(editor, larghezza);
}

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
  carica();
}

void LegameCampo::impostaValori(const QList<ValoreFisso>& valori) {
  auto* combo = qobject_cast<QComboBox*>(editor());
  if (!combo) return;
  caricando_ = true;
  combo->clear();
  combo->setEditable(false);
  for (const ValoreFisso& v : valori) combo->addItem(v.first, v.second);
  valoriFissi_ = true;
  caricando_ = false;
  carica();
}

void LegameCampo::applicaSolaLettura() {
  QWidget* w = editor();
  const int ora = tabella_ && tabella_->isReadOnly() ? 1 : 0;
  if (!w || ora == solaLettura_) return;
  solaLettura_ = ora;
  // A text editor's read-only flag is the form's as well: the binding undoes only
  // what it did itself, so an editor the form made read-only (the card's "Codice")
  // stays so over a writable table.
  if (editorDiTesto(w) && !qobject_cast<QComboBox*>(w)) {
    if (ora && !solaLetturaTesto(w)) {
      w->setProperty(kSolaLetturaDaLegame, true);
      impostaSolaLetturaTesto(w, true);
    } else if (!ora && w->property(kSolaLetturaDaLegame).toBool()) {
      w->setProperty(kSolaLetturaDaLegame, QVariant());
      impostaSolaLetturaTesto(w, false);
    }
  } else if (ora) {
    // Enabled again only by a binding, and only when a binding disabled it: what a
    // form enables or disables by its own rules stays as the form set it.
    if (!w->testAttribute(Qt::WA_ForceDisabled)) {
      w->setProperty(kDisabilitatoDaLegame, true);
      w->setEnabled(false);
    }
  } else if (w->property(kDisabilitatoDaLegame).toBool()) {
    w->setProperty(kDisabilitatoDaLegame, QVariant());
    w->setEnabled(true);
  }
}

void LegameCampo::carica() {
  QWidget* w = editor();
  if (!w || !tabella_ || !tabella_->isActive()) return;
  applicaSolaLettura();
  limitaTesto();
  const QVariant v = tabella_->isEmpty() && tabella_->state() == db::DataSetState::Browse ? QVariant()
                                                                                          : tabella_->value(campo_);
  const QChar t = tipo();
  caricando_ = true;
  if (auto* ed = qobject_cast<EditorData*>(w)) {
    ed->setPermettiVuota(true);
    ed->setDate(t == u'@' ? v.toDateTime().date() : v.toDate());
  } else if (auto* eo = qobject_cast<EditorOra*>(w)) {
    eo->setPermettiVuota(true);
    eo->setTime(t == u'@' ? v.toDateTime().time() : v.toTime());
  } else if (auto* e = qobject_cast<QLineEdit*>(w)) {
    e->setText(TestoValore(t, v));
  } else if (auto* p = qobject_cast<QPlainTextEdit*>(w)) {
    p->setPlainText(v.toString());
  } else if (auto* x = qobject_cast<QTextEdit*>(w)) {
    x->setPlainText(v.toString());
  } else if (auto* k2 = qobject_cast<CaselleCombo*>(w)) {
    k2->impostaStato(v.toString());
  } else if (auto* c = qobject_cast<QComboBox*>(w)) {
    const int i = elenco_ ? c->findData(v)
                  : valoriFissi_ ? c->findData(v.isNull() ? QVariant(QString()) : v)
                                 : c->findText(v.toString());
    if (i >= 0 || !c->isEditable()) c->setCurrentIndex(i);
    else c->setEditText(v.toString());
  } else if (auto* k = qobject_cast<QCheckBox*>(w)) {
    k->setChecked(t == u'L' ? v.toBool() : v.toString() == QLatin1String("SI"));
  } else if (auto* s = qobject_cast<QSpinBox*>(w)) {
    s->setValue(v.toInt());
  } else if (auto* s2 = qobject_cast<QDoubleSpinBox*>(w)) {
    s2->setValue(v.toDouble());
  }
  // A spin box shows an empty field as a number: what it showed is kept on it, so
  // that leaving it unchanged writes no number the user never typed.
  QVariant numeroDelVuoto;
  if (v.isNull()) {
    if (auto* s = qobject_cast<QSpinBox*>(w)) numeroDelVuoto = double(s->value());
    else if (auto* s2 = qobject_cast<QDoubleSpinBox*>(w)) numeroDelVuoto = s2->value();
  }
  w->setProperty(kNumeroDelVuoto, numeroDelVuoto);
  caricando_ = false;
}

QVariant LegameCampo::valoreEditor(QString* errore) const {
  if (errore) errore->clear();
  QWidget* w = editor();
  const QChar t = tipo();
  if (auto* ed = qobject_cast<EditorData*>(w)) {
    if (!ed->valida(errore)) return {};
    const QDate d = ed->valore();
    if (!d.isValid()) return {};
    return t == u'@' ? QVariant(QDateTime(d, QTime(0, 0))) : QVariant(d);
  }
  if (auto* eo = qobject_cast<EditorOra*>(w)) {
    if (!eo->valida(errore)) return {};
    const QTime o = eo->valore();
    return o.isValid() ? QVariant(o) : QVariant();
  }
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
  if (auto* s = qobject_cast<QSpinBox*>(w)) return s->value();
  if (auto* s2 = qobject_cast<QDoubleSpinBox*>(w)) return s2->value();
  return {};
}

bool LegameCampo::scrivi(QString* errore) {
  if (!tabella_ || !tabella_->isActive() || tabella_->isReadOnly() || caricando_) return true;
  QString e;
  QVariant v = valoreEditor(&e);
  if (!e.isEmpty()) {
    if (errore) *errore = e;
    return false;
  }
  if (tabella_->isEmpty() && tabella_->state() == db::DataSetState::Browse) return true;  // no row to write
  // Never more than the field holds, and never cut unsaid: a text the editor's own
  // limit did not see (set by the program) is cut here with the same message.
  if (const int larghezza = LarghezzaCampo(*tabella_, campo_); larghezza > 0 && v.typeId() == QMetaType::QString &&
                                                              v.toString().size() > larghezza) {
    v = v.toString().left(larghezza);
    avvisaTroncato(larghezza);
  }
  // An editor that shows less than its field (hh:mm of a time with seconds) writes
  // only a change of what it shows: opening and leaving it keeps 21:38:16.
  QVariant presente = tabella_->value(campo_);
  if ((qobject_cast<EditorOra*>(editor()) || qobject_cast<QLineEdit*>(editor())) && tipo() == u'T' &&
      presente.toTime().isValid()) {
    const QTime o = presente.toTime();
    presente = QTime(o.hour(), o.minute());
  }
  if (uguali(tipo(), v, presente)) return true;
  // An empty field stays empty until its spin box shows another number.
  if (const QVariant n = editor()->property(kNumeroDelVuoto); n.isValid() && presente.isNull() && v.toDouble() == n.toDouble())
    return true;
  if (ImpostaValoreCampo(*tabella_, campo_, v)) return true;
  if (errore) *errore = QStringLiteral("Il campo %1 non può essere modificato").arg(campo_);
  return false;
}

void CaricaLegami(QWidget* radice) {
  if (!radice) return;
  for (LegameCampo* l : radice->findChildren<LegameCampo*>(QStringLiteral("LegameCampo"))) l->carica();
}

bool ScriviLegami(QWidget* radice, QString* errore) {
  if (!radice) return true;
  for (LegameCampo* l : radice->findChildren<LegameCampo*>(QStringLiteral("LegameCampo"))) {
    if (!l->scrivi(errore)) {
      if (QWidget* w = l->editor()) w->setFocus(Qt::OtherFocusReason);
      return false;
    }
  }
  // An unbound date or time the form will read must be a good one too.
  return VerificaEditoriDataOra(radice, errore);
}

bool ScriviLegamiInUscita(QWidget* radice) {
  QString errore;
  if (ScriviLegami(radice, &errore)) return true;
  QWidget* campo = radice ? radice->focusWidget() : nullptr;
  if (campo) campo->setProperty(ProprietaErroreSegnalato, QVariant());
  SegnalaErroreCampo(campo, errore);
  return false;
}

}  // namespace shared

#include "LegamiCampi.moc"
