/*
 * Examines a live window and returns what a user would find wrong with it: a frame off the screen,
 * placeholder or English captions, text cut short, buttons out of reach. VerificaFinestra runs all
 * the checks and gathers their findings in one list, dropping repeats among captions and cuts;
 * VerificaDidascalia and VerificaTagli can also be called alone. Captions are read even on pages
 * of a stack or wizard not on show, while cuts and buttons are judged only on widgets visible now,
 * because they depend on actual sizes and positions. Nothing is kept between calls, but the button
 * check scrolls the window's scroll areas and leaves them so.
 */
#include "Verifiche.h"

#include "support/Utente.h"

#include <QAbstractButton>
#include <QAbstractItemView>
#include <QApplication>
#include <QDockWidget>
#include <QGroupBox>
#include <QHeaderView>
#include <QLabel>
#include <QRegularExpression>
#include <QScreen>
#include <QScrollArea>
#include <QStackedWidget>
#include <QStatusBar>
#include <QStyle>
#include <QTabBar>
#include <QTableView>
#include <QTextDocument>
#include <QToolButton>
#include <QToolTip>
#include <QTreeView>
#include <QWindow>
#include <QWizardPage>

namespace atlante {

namespace {

using testsupport::Utente;

// Capitals that are not object names: this trade's abbreviations, and the captions
// the program shows in capitals on purpose (column heads, choices of a print).
const QStringList kSigle = {
    QStringLiteral("IBAN"),      QStringLiteral("DOCFA"),    QStringLiteral("DOCTE"),       QStringLiteral("PREGEO"),
    QStringLiteral("FATTURAPA"), QStringLiteral("ISTAT"),    QStringLiteral("LOCALE"),      QStringLiteral("RETE"),
    QStringLiteral("UFFICIO"),   QStringLiteral("RECAPITI"), QStringLiteral("DEBITO"),      QStringLiteral("CREDITO"),
    QStringLiteral("VERTICALE"), QStringLiteral("ORIZZONTALE"),
    // The agenda list's column heads, in capitals like its print's.
    QStringLiteral("UTENTE"),    QStringLiteral("DESCRIZIONE"), QStringLiteral("INIZIO"), QStringLiteral("CATEGORIA"),
};

// English a user of an Italian program should not meet. "No" reads the same in
// Italian: a box with English buttons shows through its "Yes" or "Cancel".
const QStringList kInglese = {
    QStringLiteral("Cancel"),       QStringLiteral("Close"),     QStringLiteral("Yes"),
    QStringLiteral("Apply"),        QStringLiteral("Browse"),    QStringLiteral("Save"),
    QStringLiteral("Open"),         QStringLiteral("Print"),     QStringLiteral("File name"),
    QStringLiteral("Files of type"), QStringLiteral("Look in"),  QStringLiteral("Help"),
    QStringLiteral("Back"),         QStringLiteral("Next"),      QStringLiteral("Finish"),
    QStringLiteral("Reset"),        QStringLiteral("Discard"),   QStringLiteral("Abort"),
    QStringLiteral("Retry"),        QStringLiteral("Ignore"),    QStringLiteral("Show Details"),
    QStringLiteral("Hide Details"), QStringLiteral("Select All"), QStringLiteral("Undo"),
    QStringLiteral("Redo"),         QStringLiteral("Delete"),    QStringLiteral("Today"),
    QStringLiteral("None"),         QStringLiteral("Clear"),     QStringLiteral("Directory"),
    QStringLiteral("Name"),         QStringLiteral("Size"),      QStringLiteral("Type"),
    QStringLiteral("Date Modified"),
};

}  // namespace

// Reduces a caption to its bare words, so that it can be compared whole with the word lists above:
// "< Back" becomes "Back" and "Next >" becomes "Next".
QString ComeSiLegge(const QString& testo) {
  QString t = Utente::pulito(testo);
  static const QRegularExpression coda(QStringLiteral("\\s*(:|\\.\\.\\.|…)\\s*$"));
  static const QRegularExpression frecce(QStringLiteral("^[<\\s]+|[>\\s]+$"));
  t.remove(frecce);
  // Tails can be stacked, and each round takes off one: "Nome: ..." becomes "Nome:", then "Nome",
  // and the third round changes nothing and ends the loop. An empty text never enters it, since a
  // null string equals an empty one.
  for (QString prima; prima != t;) {
    prima = t;
    t.remove(coda);
  }
  return t.trimmed();
}

namespace {

QString testoSemplice(const QString& testo) {
  // Plain text is returned untouched, line breaks included; only text that looks like markup goes
  // through a document, which drops the tags and resolves the entities.
  if (!Qt::mightBeRichText(testo)) return testo;
  QTextDocument d;
  d.setHtml(testo);
  return d.toPlainText();
}

// The main window's page stacks show one page at a time and the navigation visits
// each; any other stack (a form's pages, a wizard's) is read whole.
bool pilaPrincipale(const QWidget* w) {
  return w->objectName() == QLatin1String("PageControlMAIN") || w->objectName() == QLatin1String("PageControlNAVBAR");
}

// Shows now, or would on its page of a stack, a tab or a wizard.
bool siMostrerebbe(const QWidget* w, const QWidget* finestra) {
  // Climbs from the widget to the window, the window itself excluded. isHidden is true only for a
  // widget hidden in its own right, not for one whose parent is hidden, so each hidden step can be
  // judged singly. A label on a wizard's second page passes, because the hidden step is the page;
  // a label the program has hidden does not.
  for (const QWidget* x = w; x && x != finestra; x = x->parentWidget()) {
    if (!x->isHidden()) continue;
    const QWidget* p = x->parentWidget();
    const bool pagina = (qobject_cast<const QStackedWidget*>(p) && !pilaPrincipale(p)) || qobject_cast<const QWizardPage*>(x);
    if (!pagina) return false;
  }
  return true;
}

// Looks at the ancestors only: the widget itself and the window do not count, even if they are of
// that class.
bool dentro(const QWidget* w, const char* classe, const QWidget* finestra) {
  for (const QWidget* x = w->parentWidget(); x && x != finestra; x = x->parentWidget())
    if (x->inherits(classe)) return true;
  return false;
}

// Qt's own file chooser, laid out by Qt: on a desktop the desktop's chooser takes its
// place. Its captions are still read (they must be Italian).
bool diQt(const QWidget* f) { return f->inherits("QFileDialog"); }

// Null for views without column titles, such as lists; callers must test for it.
QHeaderView* intestazione(QAbstractItemView* v) {
  if (auto* t = qobject_cast<QTableView*>(v)) return t->horizontalHeader();
  if (auto* t = qobject_cast<QTreeView*>(v)) return t->header();
  return nullptr;
}

// Every caption of the window with where it is: labels, buttons, group titles, tabs,
// column titles and the window's title.
void perOgniDidascalia(QWidget* f, const std::function<void(const QString&, const QString&)>& fn) {
  // "[*]" is Qt's place for the mark of unsaved changes and is not shown as written, so it is
  // taken out before the title is read.
  fn(QStringLiteral("titolo della finestra"), f->windowTitle().remove(QStringLiteral("[*]")));
  for (QWidget* w : f->findChildren<QWidget*>()) {
    // findChildren also returns the widgets of dialogs that are children of this window; those
    // belong to another window and are left to its own check.
    if (w->window() != f || !siMostrerebbe(w, f)) continue;
    if (auto* l = qobject_cast<QLabel*>(w)) {
      fn(QStringLiteral("etichetta"), testoSemplice(l->text()));
    } else if (auto* b = qobject_cast<QAbstractButton*>(w)) {
      if (qobject_cast<QTabBar*>(b->parentWidget())) continue;
      QString t = b->text();
      // A tool button without a text of its own is read through its default action. If that is
      // empty too, the empty text is passed on and VerificaDidascalia ignores it.
      if (auto* tb = qobject_cast<QToolButton*>(b); t.isEmpty() && tb && tb->defaultAction()) t = tb->defaultAction()->text();
      fn(QStringLiteral("pulsante"), t);
    } else if (auto* g = qobject_cast<QGroupBox*>(w)) {
      fn(QStringLiteral("gruppo"), g->title());
    } else if (auto* d = qobject_cast<QDockWidget*>(w)) {
      fn(QStringLiteral("riquadro"), d->windowTitle());
    } else if (auto* t = qobject_cast<QTabBar*>(w)) {
      for (int i = 0; i < t->count(); ++i)
        if (t->isTabVisible(i)) fn(QStringLiteral("scheda"), t->tabText(i));
    } else if (auto* v = qobject_cast<QAbstractItemView*>(w)) {
      // A header is itself an item view and comes through here as well; intestazione gives null
      // for it, so its titles are read once, through the view that owns it.
      QHeaderView* h = intestazione(v);
      if (!v->model() || !h || h->isHidden()) continue;
      for (int c = 0; c < v->model()->columnCount(v->rootIndex()); ++c)
        if (!h->isSectionHidden(c))
          fn(QStringLiteral("colonna"), v->model()->headerData(c, Qt::Horizontal, Qt::DisplayRole).toString());
    }
  }
}

void tagliEtichette(QWidget* f, QList<Rilievo>& r) {
  for (QLabel* l : f->findChildren<QLabel*>()) {
    if (!l->isVisible() || l->window() != f || l->text().trimmed().isEmpty()) continue;
    // The status bar shows the user, the archive and hints: data, not captions.
    if (dentro(l, "QStatusBar", f) || diQt(f)) continue;
    const QString testo = testoSemplice(l->text());
    const QString come = QStringLiteral("etichetta «") + testo.simplified() + QStringLiteral("»");
    // A label holding the ellipsis character is reported whatever its width, and is not measured
    // further: the text has already been shortened, so it would fit. Three separate dots do not
    // count.
    if (testo.contains(QChar(0x2026))) {
      r << Rilievo{Verifica::Tagliato, come + QStringLiteral(" è accorciata")};
      continue;
    }
    // The room for text is what is left inside the frame and the margin on every side. A negative
    // indent, Qt's default, means that none was set, so only a positive one is taken off.
    QRect spazio = l->contentsRect().adjusted(l->margin(), l->margin(), -l->margin(), -l->margin());
    if (l->indent() > 0) spazio.setWidth(spazio.width() - l->indent());
    if (l->wordWrap()) {
      // heightForWidth answers for the whole label, margins included, so it is compared with the
      // full height and not with the inner room. One pixel is forgiven: 33 needed in 32 passes, 34
      // is a finding.
      const int serve = l->heightForWidth(l->width());
      if (serve > l->height() + 1)
        r << Rilievo{Verifica::Tagliato, come + QStringLiteral(" chiede %1 px di altezza, ne ha %2").arg(serve).arg(l->height())};
      continue;
    }
    int serve = 0;
    if (Qt::mightBeRichText(l->text()) && l->textFormat() != Qt::PlainText) {
      QTextDocument d;
      d.setDefaultFont(l->font());
      // A document has a margin of its own by default; left in, it would make the text seem wider
      // than the label draws it.
      d.setDocumentMargin(0);
      d.setHtml(l->text());
      serve = int(std::ceil(d.idealWidth()));
    } else {
      // With a buddy the '&' marks the mnemonic and is not drawn.
      const QString mostrato = l->buddy() ? Utente::pulito(l->text()) : l->text();
      // The widest line decides: lines of 80 and 120 px need 120.
      for (const QString& riga : mostrato.split(QLatin1Char('\n')))
        serve = std::max(serve, l->fontMetrics().horizontalAdvance(riga));
    }
    if (serve > spazio.width() + 1)
      r << Rilievo{Verifica::Tagliato, come + QStringLiteral(" chiede %1 px, ne ha %2").arg(serve).arg(spazio.width())};
  }
}

void tagliColonne(QWidget* f, QList<Rilievo>& r) {
  if (diQt(f)) return;
  for (QAbstractItemView* v : f->findChildren<QAbstractItemView*>()) {
    if (!v->isVisible() || v->window() != f || !v->model()) continue;
    QHeaderView* h = intestazione(v);
    if (!h || !h->isVisible()) continue;
    const int margine = h->style()->pixelMetric(QStyle::PM_HeaderMargin, nullptr, h);
    for (int c = 0; c < v->model()->columnCount(v->rootIndex()); ++c) {
      if (h->isSectionHidden(c) || h->sectionSize(c) <= 0) continue;
      const QString titolo = v->model()->headerData(c, Qt::Horizontal, Qt::DisplayRole).toString();
      if (titolo.trimmed().isEmpty()) continue;
      const QVariant carattere = v->model()->headerData(c, Qt::Horizontal, Qt::FontRole);
      // The model may set a font for a single title, a bold one for instance; measuring with the
      // header's font would then give the wrong width.
      const QFontMetrics fm(carattere.isValid() ? carattere.value<QFont>() : h->font());
      int serve = 0;
      for (const QString& riga : titolo.split(QLatin1Char('\n'))) serve = std::max(serve, fm.horizontalAdvance(riga));
      serve += 2 * margine;
      // No pixel is forgiven here, unlike for labels. A title of 70 px with a margin of 4 on each
      // side needs 78, so a column of 77 is a finding.
      if (serve > h->sectionSize(c))
        r << Rilievo{Verifica::Tagliato, QStringLiteral("colonna «%1» larga %2 px, il titolo ne chiede %3")
                                             .arg(titolo.simplified())
                                             .arg(h->sectionSize(c))
                                             .arg(serve)};
    }
  }
}

// The title as the window manager shows it ("Titolo — Quorlen"), in its bar: the
// icon and three buttons take about 90 px.
void tagliTitolo(QWidget* f, QList<Rilievo>& r) {
  QString titolo = f->windowTitle().remove(QStringLiteral("[*]"));
  if (titolo.isEmpty()) return;
  const QString programma = QGuiApplication::applicationDisplayName();
  // The name is added only where the title lacks it, so that a title already carrying it is not
  // measured with the name twice.
  if (!programma.isEmpty() && !titolo.contains(programma)) titolo += QStringLiteral(" — ") + programma;
  // Matches three dots with text on both sides, as left by shortening in the middle. A title that
  // merely ends in dots, like "Stampa ...", is not matched.
  static const QRegularExpression troncato(QStringLiteral("\\S\\.\\.\\.\\S"));
  if (titolo.contains(QChar(0x2026)) || titolo.contains(troncato))
    r << Rilievo{Verifica::Tagliato, QStringLiteral("titolo «") + titolo + QStringLiteral("» accorciato")};
  QFont grassetto = QApplication::font();
  grassetto.setBold(true);
  const int serve = QFontMetrics(grassetto).horizontalAdvance(titolo) + 90;
  // A title of 300 px asks for 390 with the icon and buttons: in a frame of 380 it is a finding,
  // in one of 390 it is not.
  if (serve > f->frameGeometry().width())
    r << Rilievo{Verifica::Tagliato, QStringLiteral("titolo «%1» chiede %2 px nella barra, la finestra è larga %3")
                                         .arg(titolo)
                                         .arg(serve)
                                         .arg(f->frameGeometry().width())};
}

// The available area leaves out what the desktop keeps for itself, such as a panel. The fixed
// rectangle serves only when there is no screen at all.
QRect areaDi(const QWidget* f) {
  const QScreen* s = f->screen() ? f->screen() : QGuiApplication::primaryScreen();
  return s ? s->availableGeometry() : QRect(0, 0, 1280, 800);
}

void cornice(QWidget* f, QList<Rilievo>& r) {
  const QRect area = areaDi(f);
  const QRect c = f->frameGeometry();
  if (area.contains(c)) return;
  QStringList fuori;
  // QRect's right and bottom are the last pixel inside, on both rectangles, so the difference is
  // the exact overhang: a frame 300 wide at x 1000 ends at 1299, on a screen 1280 wide ending at
  // 1279, hence 20 px. A frame can overhang several sides, and all of them go into one finding.
  if (c.right() > area.right()) fuori << QStringLiteral("%1 px oltre il bordo destro").arg(c.right() - area.right());
  if (c.bottom() > area.bottom()) fuori << QStringLiteral("%1 px sotto il bordo inferiore").arg(c.bottom() - area.bottom());
  if (c.left() < area.left()) fuori << QStringLiteral("%1 px oltre il bordo sinistro").arg(area.left() - c.left());
  if (c.top() < area.top()) fuori << QStringLiteral("%1 px sopra il bordo superiore").arg(area.top() - c.top());
  r << Rilievo{Verifica::Cornice, QStringLiteral("%1×%2 a %3,%4: ").arg(c.width()).arg(c.height()).arg(c.x()).arg(c.y()) +
                                      fuori.join(QStringLiteral(", "))};
}

void pulsanti(QWidget* f, QList<Rilievo>& r) {
  QToolTip::hideText();
  const QRect area = areaDi(f);
  for (QAbstractButton* b : f->findChildren<QAbstractButton*>()) {
    if (!b->isVisible() || b->window() != f) continue;
    // A tab bar's arrows and a view's cell buttons come and go with what they scroll.
    if (qobject_cast<QTabBar*>(b->parentWidget()) || dentro(b, "QAbstractItemView", f)) continue;
    // A person scrolls a scrolled area to what it holds.
    for (QWidget* p = b->parentWidget(); p && p != f; p = p->parentWidget())
      if (auto* sa = qobject_cast<QScrollArea*>(p)) sa->ensureWidgetVisible(b, 0, 0);
    QString o;
    // An enabled button is judged by the user driver, whose answer, when not empty, is the
    // finding's whole text.
    if (b->isEnabled()) {
      o = Utente::ostacolo(b);
    } else {
      // Disabled now: it must be on screen for when it is enabled.
      const QPoint centro = b->mapToGlobal(b->rect().center());
      // Only the centre is tested, so a disabled button cut at an edge still passes if its middle
      // shows. The screen is tried first: a button both off the screen and clipped is reported as
      // off the screen.
      if (!area.contains(centro)) o = QStringLiteral("fuori dallo schermo");
      else if (!b->visibleRegion().contains(b->rect().center())) o = QStringLiteral("nascosto dal suo contenitore");
      if (!o.isEmpty()) o = QStringLiteral("il pulsante disabilitato «") + Utente::pulito(b->text()) + QStringLiteral("» è ") + o;
    }
    if (!o.isEmpty()) r << Rilievo{Verifica::Pulsante, o};
  }
}

void aggiungiSenzaDoppi(QList<Rilievo>& a, const QList<Rilievo>& b) {
  // Keeps the first of equal findings and their order. Ten buttons with the same wrong caption
  // give one finding, not ten.
  for (const Rilievo& x : b)
    if (!a.contains(x)) a << x;
}

}  // namespace

QList<Rilievo> VerificaDidascalia(const QString& dove, const QString& testo) {
  QList<Rilievo> r;
  const QString grezzo = Utente::pulito(testo);
  if (grezzo.isEmpty()) return r;
  const QString come = dove + QStringLiteral(" «") + grezzo.simplified() + QStringLiteral("»");
  // Must come before ComeSiLegge, which would reduce a lone colon to nothing and lose the finding.
  if (grezzo == QLatin1String(":")) {
    r << Rilievo{Verifica::Segnaposto, come};
    return r;
  }
  const QString t = ComeSiLegge(testo);
  static const QRegularExpression segnaposto(QStringLiteral("^(Importo|Quantità|Valore|Opzione|Descrizione)\\s*\\d+$"));
  // Six or more capitals or underscores and nothing else; a space, a digit or an accented letter
  // is enough to escape it. A caption meant to be in such capitals has to be added to kSigle, or
  // it is reported as a placeholder.
  static const QRegularExpression nomeOggetto(QStringLiteral("^[A-Z_]{6,}$"));
  if (t.contains(segnaposto) || (t.contains(nomeOggetto) && !kSigle.contains(t)))
    r << Rilievo{Verifica::Segnaposto, come};
  // The whole caption must be a word of the list, in any case: "Close" is found, a longer phrase
  // containing it is not. The two tests are independent, so "CANCEL" gives two findings, a
  // placeholder for its six capitals and English.
  if (kInglese.contains(t, Qt::CaseInsensitive)) r << Rilievo{Verifica::Inglese, come};
  return r;
}

QList<Rilievo> VerificaTagli(QWidget* f) {
  QList<Rilievo> r;
  tagliEtichette(f, r);
  tagliColonne(f, r);
  tagliTitolo(f, r);
  return r;
}

QList<Rilievo> VerificaFinestra(QWidget* f) {
  QList<Rilievo> r;
  cornice(f, r);
  perOgniDidascalia(f, [&](const QString& dove, const QString& testo) { aggiungiSenzaDoppi(r, VerificaDidascalia(dove, testo)); });
  aggiungiSenzaDoppi(r, VerificaTagli(f));
  pulsanti(f, r);
  return r;
}

}  // namespace atlante
