#include "Atlante.h"

#include "shell/BarraNavigazione.h"
#include "shell/MainForm.h"
#include "support/Attesa.h"
#include "support/Utente.h"

#include <QAbstractButton>
#include <QAbstractItemView>
#include <QApplication>
#include <QDesktopServices>
#include <QDialog>
#include <QElapsedTimer>
#include <QHeaderView>
#include <QLabel>
#include <QMenu>
#include <QMenuBar>
#include <QMessageBox>
#include <QMimeData>
#include <QClipboard>
#include <QPainter>
#include <QStatusBar>
#include <QRegularExpression>
#include <QScrollArea>
#include <QStackedWidget>
#include <QTabBar>
#include <QTableView>
#include <QTest>
#include <QToolBar>
#include <QToolButton>
#include <QTreeView>
#include <QTreeWidget>
#include <QUrl>
#include <QWizard>

namespace atlante {

using testsupport::Utente;

namespace {

// The buttons a person closes a window with, in the order tried.
const QStringList kChiusura = {QStringLiteral("Annulla"), QStringLiteral("Chiudi"), QStringLiteral("Esci")};
// The answers to a message that leave things as they were, in the order tried.
const QStringList kRisposteSicure = {QStringLiteral("No"), QStringLiteral("Annulla"), QStringLiteral("Chiudi"),
                                     QStringLiteral("OK")};
// The menu whose entries work on the records of the page on show: run on every page.
const QStringList kMenuDellaPagina = {QStringLiteral("Modifica")};
// Entries that show or hide a part of the page: chosen twice.
const QStringList kAlternanze = {QStringLiteral("Visualizza/Nascondi elenco soggetti")};
constexpr int kModaliPerVoce = 8;   // windows an entry may open one after another
constexpr int kPagineProcedura = 40;

bool finestraUtile(const QWidget* w) {
  return w->isVisible() && w->isWindow() && w->windowType() != Qt::Popup && w->windowType() != Qt::ToolTip &&
         !w->testAttribute(Qt::WA_DontShowOnScreen) && !qobject_cast<const QMenu*>(w);
}

// "012-Menu_File_Backup.png": the number, then the last steps of the way there.
QString nomeFile(int n, const QString& come) {
  QString s = come.section(QStringLiteral(" > "), -2).section(QStringLiteral(" ["), 0, 0);
  s.replace(QRegularExpression(QStringLiteral("[^A-Za-z0-9]+")), QStringLiteral("_"));
  return QStringLiteral("%1-%2.png").arg(n, 3, 10, QLatin1Char('0')).arg(s.left(60));
}

// A person scrolls a scrolled area until what they want (the widget, or a point of it)
// is in view.
void scorriFinoA(QWidget* w, QPoint punto = QPoint(-1, -1)) {
  for (QWidget* p = w->parentWidget(); p; p = p->parentWidget())
    if (auto* sa = qobject_cast<QScrollArea*>(p); sa && sa->widget()) {
      if (punto == QPoint(-1, -1)) {
        sa->ensureWidgetVisible(w, 0, 0);
      } else {
        const QPoint q = w->mapTo(sa->widget(), punto);
        sa->ensureVisible(q.x(), q.y(), 20, 20);
      }
    }
}

void chiudiMenuAperti() {
  for (QWidget* p = QApplication::activePopupWidget(); p; p = QApplication::activePopupWidget()) p->close();
}

QHeaderView* intestazioneDi(QAbstractItemView* v) {
  if (auto* t = qobject_cast<QTableView*>(v)) return t->horizontalHeader();
  if (auto* t = qobject_cast<QTreeView*>(v)) return t->header();
  return nullptr;
}

// How a person names a grid: its first column title.
QString nomeVista(QAbstractItemView* v) {
  QHeaderView* h = intestazioneDi(v);
  if (h && v->model() && !h->isHidden())
    for (int i = 0; i < h->count(); ++i) {
      const int c = h->logicalIndex(i);
      if (h->isSectionHidden(c)) continue;
      const QString t = v->model()->headerData(c, Qt::Horizontal).toString().simplified();
      if (!t.isEmpty()) return t;
    }
  return v->objectName();
}

QModelIndex primaCella(QAbstractItemView* v) {
  if (!v || !v->model()) return {};
  if (v->currentIndex().isValid()) return v->currentIndex();
  QHeaderView* h = intestazioneDi(v);
  int colonna = 0;
  if (h)
    for (int i = 0; i < h->count(); ++i)
      if (!h->isSectionHidden(h->logicalIndex(i))) {
        colonna = h->logicalIndex(i);
        break;
      }
  return v->model()->index(0, colonna, v->rootIndex());
}

// What the window shows in its pages, to tell one wizard page from the next.
QString firma(QWidget* d) {
  QStringList t{d->windowTitle()};
  if (auto* w = qobject_cast<QWizard*>(d)) t << QString::number(w->currentId());
  for (QLabel* l : d->findChildren<QLabel*>())
    if (l->isVisible()) t << l->text();
  for (QWidget* w : d->findChildren<QWidget*>())
    if (w->isVisible()) t << QString::fromLatin1(w->metaObject()->className());
  return t.join(QLatin1Char('|'));
}

QAbstractButton* pulsanteDi(QWidget* w, const QString& didascalia) {
  for (QAbstractButton* b : w->findChildren<QAbstractButton*>())
    if (b->window() == w && b->isVisible() && ComeSiLegge(b->text()) == didascalia) return b;
  return nullptr;
}

// Documents and addresses the program hands to the desktop: taken here, so nothing
// leaves the test, and counted as something a person sees.
class Desktop : public QObject {
  Q_OBJECT
 public:
  explicit Desktop(std::function<void(const QUrl&)> fn) : fn_(std::move(fn)) {}
 public Q_SLOTS:
  void apri(const QUrl& url) { fn_(url); }

 private:
  std::function<void(const QUrl&)> fn_;
};

}  // namespace

Atlante::Atlante(shell::MainForm& f, Utente& u, const QString& cartella, QList<Salto> salti, Parte parte)
    : f_(f), u_(u), cartella_(cartella), salti_(std::move(salti)), parte_(std::move(parte)) {
  auto* desktop = new Desktop([this](const QUrl& url) {
    ++url_;
    urlAperti_ << url.toString();
  });
  desktop->setParent(&f_);
  for (const char* schema : {"file", "http", "https", "mailto"})
    QDesktopServices::setUrlHandler(QLatin1String(schema), desktop, "apri");
}

Atlante::~Atlante() {
  for (const char* schema : {"file", "http", "https", "mailto"}) QDesktopServices::unsetUrlHandler(QLatin1String(schema));
}

void Atlante::attendiQuiete(int ms) {
  QTest::qWait(ms);
}

std::optional<QString> Atlante::motivoSalto(const QString& come) const {
  const QString percorso = come.section(QStringLiteral(" ["), 0, 0);
  for (const Salto& s : salti_) {
    const QString v = QString::fromUtf8(s.voce);
    if (percorso == v || percorso.endsWith(QStringLiteral(" ") + v) || percorso.endsWith(QStringLiteral("> ") + v))
      return QString::fromUtf8(s.motivo);
  }
  return std::nullopt;
}

// ---- Windows

int Atlante::registra(QWidget* w, const QString& come, bool schede) {
  attendiQuiete(60);
  Scheda s;
  s.numero = int(schede_.size()) + 1;
  s.come = come;
  s.titolo = w->windowTitle().remove(QStringLiteral("[*]"));
  s.geometria = w->frameGeometry();
  s.foto = nomeFile(s.numero, come);
  Utente::schermo().save(cartella_ + QLatin1Char('/') + s.foto);
  s.rilievi = VerificaFinestra(w);
  schede_ << s;
  const int i = int(schede_.size()) - 1;
  if (schede) visitaSchede(w, i);
  return i;
}

// Each tab of the window, clicked as a person clicks it, for what it shows cut; then
// the tab it opened on.
void Atlante::visitaSchede(QWidget* f, int i) {
  QList<QPointer<QTabBar>> barre;
  for (QTabBar* t : f->findChildren<QTabBar*>())
    if (t->isVisible() && t->window() == f) barre << t;
  for (const QPointer<QTabBar>& barra : barre) {
    if (!barra || !barra->isVisible()) continue;
    const int iniziale = barra->currentIndex();
    for (int k = 0; k < barra->count(); ++k) {
      if (!barra || !f->isVisible()) return;
      if (k == iniziale || !barra->isTabVisible(k) || !barra->isTabEnabled(k)) continue;
      const QString scheda = Utente::pulito(barra->tabText(k));
      // The page scrolled to the tabs, and a tab bar too narrow for its tabs moved on
      // with its arrows, as a person does.
      scorriFinoA(barra, barra->tabRect(k).center());
      scorriSchede(barra, k);
      const QPoint punto = barra->tabRect(k).center();
      if (const QString o = Utente::ostacolo(barra, punto); !o.isEmpty()) {
        schede_[i].rilievi << Rilievo{Verifica::Pulsante, QStringLiteral("scheda «") + scheda + QStringLiteral("»: ") + o};
        continue;
      }
      prevediModale();
      u_.clicca(barra, punto);
      attendiQuiete(80);
      if (!f->isVisible()) return;
      schede_[i].note << QStringLiteral("scheda «") + scheda + QStringLiteral("»");
      for (const Rilievo& r : VerificaTagli(f)) {
        bool gia = false;
        for (const Rilievo& x : schede_[i].rilievi) gia = gia || (x.verifica == r.verifica && x.dettaglio.endsWith(r.dettaglio));
        if (!gia) schede_[i].rilievi << Rilievo{r.verifica, QStringLiteral("scheda «") + scheda + QStringLiteral("»: ") + r.dettaglio};
      }
    }
    if (barra && barra->isVisible() && iniziale >= 0 && barra->currentIndex() != iniziale) {
      prevediModale();
      scorriFinoA(barra, barra->tabRect(iniziale).center());
      scorriSchede(barra, iniziale);
      u_.clicca(barra, barra->tabRect(iniziale).center());
      attendiQuiete(50);
    }
  }
}

// Clicks the tab bar's scroll arrow toward tab `k` until the tab shows whole.
void Atlante::scorriSchede(QTabBar* barra, int k) {
  QList<QToolButton*> frecce;
  for (QToolButton* b : barra->findChildren<QToolButton*>(Qt::FindDirectChildrenOnly))
    if (b->isVisible()) frecce << b;
  if (frecce.size() < 2) return;
  std::sort(frecce.begin(), frecce.end(), [](QToolButton* a, QToolButton* b) { return a->x() < b->x(); });
  for (int n = 0; n < 40; ++n) {
    const QRect r = barra->tabRect(k);
    const int destra = frecce.first()->x();  // the arrows sit at the bar's right end
    QToolButton* freccia = r.left() < 0 ? frecce.first() : r.right() > destra ? frecce.last() : nullptr;
    if (!freccia || !freccia->isEnabled() || !u_.clicca(freccia)) return;
    attendiQuiete(20);
  }
}

bool Atlante::chiudi(QWidget* w, int i) {
  QPointer<QWidget> g(w);
  auto chiusa = [&] { return !g || !g->isVisible(); };
  auto annota = [&](const QString& come) {
    if (i >= 0) schede_[i].note << come;
    return true;
  };
  for (const QString& didascalia : kChiusura) {
    QAbstractButton* b = pulsanteDi(w, didascalia);
    if (!b || !b->isEnabled() || !Utente::ostacolo(b).isEmpty()) continue;
    prevediModale();
    u_.clicca(b);
    attendiQuiete(80);
    if (chiusa()) return annota(QStringLiteral("chiusa con «") + didascalia + QStringLiteral("»"));
  }
  if (!w->isActiveWindow()) {
    w->activateWindow();
    testsupport::attendiFinche([&] { return chiusa() || w->isActiveWindow(); }, 500);
  }
  if (!chiusa()) {
    prevediModale();
    u_.premi(Qt::Key_Escape);
    attendiQuiete(80);
    if (chiusa()) return annota(QStringLiteral("chiusa con Esc"));
  }
  // The title bar's close button, which every window has.
  if (!chiusa()) {
    prevediModale();
    u_.chiudi(w);
    attendiQuiete(80);
    if (chiusa()) return annota(QStringLiteral("chiusa dalla barra del titolo"));
  }
  if (i >= 0)
    schede_[i].rilievi << Rilievo{Verifica::Chiusura,
                                  QStringLiteral("non si chiude con Annulla, Chiudi, Esci, Esc né dalla barra del titolo")};
  if (auto* d = qobject_cast<QDialog*>(w)) d->reject();
  if (g && g->isVisible()) g->hide();
  return false;
}

// ---- Modal windows, answered from inside their loop

void Atlante::prevediModale() {
  if (pendenti_ > 0 || riserva_ <= 0) return;
  --riserva_;
  ++pendenti_;
  u_.quandoAppare([this] { modaleApparsa(); });
}

void Atlante::modaleApparsa() {
  pendenti_ = std::max(0, pendenti_ - 1);
  // The next window this one may bring (a question on closing, a window after it).
  prevediModale();
  // The window on top now: a window may open another as it shows (a progress bar while
  // it loads), and the one below is answered once the one above has gone.
  for (int n = 0; n < 4; ++n) {
    QPointer<QWidget> m = QApplication::activeModalWidget();
    if (!m || !m->isVisible() || inCorso_.contains(m)) return;
    inCorso_ << m;
    ++profondita_;
    if (qobject_cast<QMessageBox*>(m)) rispondiMessaggio(m);
    else ispezionaDialogo(m);
    --profondita_;
    inCorso_.removeAll(m);
    inCorso_.removeAll(QPointer<QWidget>());
  }
}

void Atlante::rispondiMessaggio(QWidget* w) {
  auto* box = qobject_cast<QMessageBox*>(w);
  const int i = registra(box, voceCorrente_ + QStringLiteral(" > messaggio"));
  schede_[i].note << QStringLiteral("«") + box->windowTitle() + QStringLiteral("»: ") + box->text();
  QAbstractButton* scelto = nullptr;
  for (const QString& r : kRisposteSicure)
    for (QAbstractButton* b : box->buttons())
      if (!scelto && Utente::pulito(b->text()) == r) scelto = b;
  if (!scelto) scelto = box->escapeButton();
  if (!scelto && !box->buttons().isEmpty()) scelto = box->buttons().last();
  if (scelto) schede_[i].note << QStringLiteral("risposta «") + Utente::pulito(scelto->text()) + QStringLiteral("»");
  QPointer<QMessageBox> g(box);
  if (scelto && u_.clicca(scelto)) attendiQuiete(30);
  if (g && g->isVisible()) {
    schede_[i].rilievi << Rilievo{Verifica::Chiusura, QStringLiteral("il messaggio non si chiude con la sua risposta")};
    g->reject();
  }
}

void Atlante::ispezionaDialogo(QWidget* d) {
  attendiQuiete(150);
  QPointer<QWidget> g(d);
  if (!g || !d->isVisible()) return;
  const QString come = profondita_ > 1 ? voceCorrente_ + QStringLiteral(" > «") + d->windowTitle() + QStringLiteral("»")
                                       : voceCorrente_;
  const int i = registra(d, come);
  if (g && d->isVisible() && profondita_ <= 2) sfogliaProcedura(d, i);
  if (g && d->isVisible()) chiudi(d, i);
}

// A wizard's pages, through "Avanti" while the page lets a person go on.
void Atlante::sfogliaProcedura(QWidget* d, int i) {
  QPointer<QWidget> g(d);
  const QString come = schede_[i].come;
  for (int pagina = 2; pagina <= kPagineProcedura; ++pagina) {
    QAbstractButton* avanti = pulsanteDi(d, QStringLiteral("Avanti"));
    if (!avanti || !avanti->isEnabled() || !Utente::ostacolo(avanti).isEmpty()) return;
    const QString prima = firma(d);
    prevediModale();
    if (!u_.clicca(avanti)) return;
    attendiQuiete(150);
    if (!g || !d->isVisible() || firma(d) == prima) return;
    registra(d, come + QStringLiteral(" > pagina %1").arg(pagina));
  }
}

// ---- Entries

QWidget* Atlante::paginaCorrente() const {
  if (f_.PageControlMAIN->currentIndex() != 1) return f_.PageControlMAIN->currentWidget();
  return f_.PageControlNAVBAR->currentWidget();
}

// The kind of page on show: the hosted page's caption ("Registro fatture" for every
// register), or the built-in page's name. Pages of one kind answer the same commands.
QString Atlante::tipoPagina() const {
  QWidget* p = paginaCorrente();
  if (!p) return {};
  return p->windowTitle().isEmpty() ? p->objectName() : p->windowTitle();
}

Atlante::StatoSchermo Atlante::statoSchermo() const {
  StatoSchermo s;
  for (QWidget* w : QApplication::topLevelWidgets())
    if (finestraUtile(w)) s.finestre << QPointer<QWidget>(w);
  s.pagina = paginaCorrente();
  s.titoloPagina = s.pagina ? s.pagina->windowTitle() : QString();
  // What the main window shows, the pointer away from it (no button lit under it) and
  // the hint line of the status bar left out (it follows the pointer).
  QTest::mouseMove(f_.windowHandle(), f_.statusBar()->geometry().center());
  s.immagine = f_.grab().toImage();
  if (!f_.pannelliStato.isEmpty()) {
    QLabel* suggerimento = f_.pannelliStato.first();
    QPainter(&s.immagine).fillRect(QRect(suggerimento->mapTo(&f_, QPoint(0, 0)), suggerimento->size()), Qt::black);
  }
  s.url = url_;
  if (const QMimeData* m = QGuiApplication::clipboard()->mimeData())
    s.appunti = m->formats().join(QLatin1Char(',')) + QLatin1Char('|') + m->text();
  return s;
}

void Atlante::voce(Voce v, const std::function<bool()>& agisci, const std::function<void()>& prepara, bool naviga) {
  if (const auto motivo = motivoSalto(v.come)) {
    v.esito = QStringLiteral("saltata: ") + *motivo;
    voci_ << v;
    return;
  }
  voceCorrente_ = v.come;
  // A person acts once the main window is in front again: a window an earlier entry
  // closed hands the activation back a moment later, later still on a slow machine.
  if (!QApplication::activeModalWidget() && !f_.isActiveWindow()) {
    f_.activateWindow();
    testsupport::attendiFinche([this] { return f_.isActiveWindow(); }, 2000);
  }
  QElapsedTimer tempo;
  tempo.start();
  riserva_ = kModaliPerVoce;
  if (prepara) {
    prevediModale();
    prepara();
    attendiQuiete(40);
  }
  const int primaSchede = int(schede_.size());
  const QMap<QString, QString> impronta = impronta_ ? impronta_->leggi() : QMap<QString, QString>();
  const StatoSchermo prima = statoSchermo();
  prevediModale();
  errore_.clear();
  const bool fatto = agisci();
  const QString rifiuto = fatto ? QString() : errore_.isEmpty() ? u_.ultimoRifiuto() : errore_;
  attendiQuiete();
  u_.lasciaAttese();
  pendenti_ = 0;
  chiudiMenuAperti();
  // A modal window still up that nobody could answer: closed, and said.
  for (int n = 0; n < 5 && QApplication::activeModalWidget(); ++n) {
    QWidget* m = QApplication::activeModalWidget();
    v.rilievi << Rilievo{Verifica::Chiusura, QStringLiteral("resta aperta «") + m->windowTitle() + QStringLiteral("»")};
    if (auto* d = qobject_cast<QDialog*>(m)) d->reject();
    else m->close();
    attendiQuiete(50);
  }
  // Windows that stay open beside the main window. Closing one may free others (owned
  // by it, deleted on close): each is held by a guard.
  QList<QPointer<QWidget>> nuove;
  for (QWidget* w : QApplication::topLevelWidgets())
    if (w != &f_ && finestraUtile(w) && !prima.finestre.contains(QPointer<QWidget>(w))) nuove << w;
  for (const QPointer<QWidget>& w : nuove)
    if (w && finestraUtile(w)) {
      riserva_ = kModaliPerVoce;
      // A person brings it forward first.
      w->activateWindow();
      testsupport::attendiFinche([w] { return w->isActiveWindow(); }, 500);
      const int i = registra(w, v.come);
      chiudi(w, i);
      u_.lasciaAttese();
      pendenti_ = 0;
    }
  for (int i = primaSchede; i < schede_.size(); ++i) v.finestre << schede_[i].numero;
  const StatoSchermo dopo = statoSchermo();
  const bool altraPagina = dopo.pagina != prima.pagina || dopo.titoloPagina != prima.titoloPagina;
  // A window that came and went is the effect; what the page shows after it is not looked at again.
  const bool cambiata = v.finestre.isEmpty() && dopo.immagine != prima.immagine;
  QStringList esiti;
  if (!v.finestre.isEmpty()) esiti << QStringLiteral("finestre");
  if (dopo.url > prima.url) esiti << QStringLiteral("apre «") + urlAperti_.last() + QStringLiteral("» sul desktop");
  if (dopo.appunti != prima.appunti) esiti << QStringLiteral("copia negli appunti");
  if (naviga || altraPagina || cambiata) {
    QWidget* p = paginaCorrente();
    const bool vuota = !p || p->objectName() == QLatin1String("TabSheetEMPTY") || p->findChildren<QWidget*>().isEmpty();
    if (naviga && vuota) v.rilievi << Rilievo{Verifica::Inerte, QStringLiteral("mostra una pagina vuota")};
    // The tabs of a kind of page are visited on its first page.
    const bool nuovoTipo = !tipiVisti_.contains(tipoPagina());
    const int i = registra(&f_, v.come, nuovoTipo || !naviga);
    if (naviga) tipiVisti_ << tipoPagina();
    v.finestre << schede_[i].numero;
    esiti << (altraPagina || naviga ? QStringLiteral("pagina «") + dopo.titoloPagina + QStringLiteral("»")
                                    : QStringLiteral("cambia ciò che la pagina mostra"));
  }
  if (!fatto) {
    if (rifiuto.contains(QStringLiteral("è disabilitat"))) {
      v.esito = QStringLiteral("disabilitata");
    } else if (rifiuto.contains(QStringLiteral("nel menu; ci sono"))) {
      // A menu made anew at each opening no longer holds it (the page's state moved on).
      v.esito = QStringLiteral("non più nel menu alla seconda apertura");
    } else if (!errore_.isEmpty()) {
      // The page could not be brought back as it was after the entry before.
      v.esito = QStringLiteral("non provata: ") + errore_;
    } else {
      v.rilievi << Rilievo{Verifica::Rifiuto, rifiuto};
      v.esito = QStringLiteral("non raggiungibile");
    }
  } else if (esiti.isEmpty()) {
    v.rilievi << Rilievo{Verifica::Inerte, QStringLiteral("non fa nulla che una persona veda")};
    v.esito = QStringLiteral("nessun effetto");
  } else {
    v.esito = esiti.join(QStringLiteral(", "));
  }
  if (const QStringList scritte = impronta_ ? ImprontaArchivio::differenze(impronta, impronta_->leggi()) : QStringList();
      !scritte.isEmpty())
    v.rilievi << Rilievo{Verifica::Scrittura, QStringLiteral("scrive nell'archivio: ") + scritte.join(QStringLiteral(", "))};
  // An entry that shows and hides something is chosen once more, as a person puts back what they hid.
  const QString ultima = v.come.section(QStringLiteral(" > "), -1).section(QStringLiteral(" ["), 0, 0);
  if (fatto && kAlternanze.contains(ultima)) {
    riserva_ = kModaliPerVoce;
    prevediModale();
    // The way it came may be hidden now (the list's own pop-up): the toolbar's menu has it too.
    errore_.clear();
    if (!agisci() && f_.ButtonOPERAZIONI) {
      attendiQuiete(50);
      u_.menuPulsante(f_.ButtonOPERAZIONI, {ultima});
    }
    attendiQuiete(100);
    u_.lasciaAttese();
    pendenti_ = 0;
    chiudiMenuAperti();
  } else if (!naviga && (altraPagina || cambiata)) {
    tornaAllaPagina();
  }
  v.millisecondi = tempo.elapsed();
  voci_ << v;
}

void Atlante::tornaAllaPagina() {
  if (!riapriPagina_) return;
  riserva_ = kModaliPerVoce;
  prevediModale();
  riapriPagina_();
  attendiQuiete(150);
  // A record opened in place of its list: back to the list by its own link.
  if (QWidget* p = paginaCorrente())
    for (QLabel* l : p->findChildren<QLabel*>())
      if (l->isVisible() && Utente::pulito(l->text()).startsWith(QStringLiteral("Torna al"))) {
        prevediModale();
        u_.clicca(l);
        attendiQuiete(100);
        break;
      }
  u_.lasciaAttese();
  pendenti_ = 0;
  chiudiMenuAperti();
}

// ---- Menus

QList<Atlante::VoceMenu> Atlante::leggiMenu(QMenu* m, const VoceMenu& prefisso) const {
  QList<VoceMenu> r;
  for (QAction* a : m->actions()) {
    if (!a->isVisible() || a->isSeparator()) continue;
    VoceMenu v = prefisso;
    v.percorso << Utente::pulito(a->text());
    v.testi << a->text();
    if (a->menu()) {
      QList<VoceMenu> sotto = leggiMenu(a->menu(), v);
      for (VoceMenu& s : sotto) s.abilitata = s.abilitata && a->isEnabled();
      r += sotto;
      continue;
    }
    v.abilitata = a->isEnabled();
    r << v;
  }
  return r;
}

// A pop-up opened as `apri` opens it, read while it shows, then closed.
QList<Atlante::VoceMenu> Atlante::leggiMenuAperto(const std::function<void()>& apri) {
  QList<VoceMenu> r;
  bool letto = false;
  QTimer t;
  t.setInterval(10);
  QObject::connect(&t, &QTimer::timeout, [&] {
    auto* m = qobject_cast<QMenu*>(QApplication::activePopupWidget());
    if (!m || !m->isVisible()) return;
    t.stop();
    r = leggiMenu(m, {});
    letto = true;
    chiudiMenuAperti();
  });
  t.start();
  apri();
  testsupport::attendiFinche([&] { return letto; }, 800);
  t.stop();
  chiudiMenuAperti();
  return r;
}

namespace {
QList<Rilievo> didascalieVoce(const QStringList& percorso) {
  return VerificaDidascalia(QStringLiteral("voce di menu"), percorso.last());
}
}  // namespace

// The entries of the menu bar; those of the Edit menu again on each kind of page.
void Atlante::barraDeiMenu() {
  // What the menus offer follows the record chosen on the page: one is chosen first.
  riserva_ = kModaliPerVoce;
  prevediModale();
  scegliRigaPrincipale();
  attendiQuiete(60);
  u_.lasciaAttese();
  pendenti_ = 0;
  for (QAction* a : f_.menuBar()->actions()) {
    if (!a->isVisible() || !a->menu()) continue;
    const QString titolo = Utente::pulito(a->text());
    const bool dellaPagina = kMenuDellaPagina.contains(titolo);
    if (dellaPagina && !paginaIntera_) continue;
    for (const VoceMenu& m : leggiMenu(a->menu(), VoceMenu{{titolo}, {a->text()}})) {
      if (!dellaPagina && !(parte_.menu && parte_.menu(m.percorso))) continue;
      const QString percorso = QStringLiteral("Menu ") + m.percorso.join(QStringLiteral(" > "));
      const QString chiave = dellaPagina ? percorso + QStringLiteral(" @") + tipoPagina() : percorso;
      const QString come = dellaPagina ? percorso + QStringLiteral(" [") + comePagina_ + QLatin1Char(']') : percorso;
      if (!nuova(chiave, come, m.abilitata)) continue;
      const QStringList testi = m.testi;
      voce(Voce{come, {}, {}, didascalieVoce(m.percorso)}, [this, testi] { return u_.menu(testi); },
           dellaPagina ? std::function<void()>([this] { scegliRigaPrincipale(); }) : std::function<void()>());
    }
  }
}

// An entry not met yet on this kind of page; a disabled one is listed at the end unless
// it shows enabled somewhere.
bool Atlante::nuova(const QString& chiave, const QString& come, bool abilitata) {
  if (esplorate_.contains(chiave)) return false;
  if (!abilitata) {
    if (!disabilitate_.contains(chiave)) disabilitate_.insert(chiave, come);
    return false;
  }
  esplorate_ << chiave;
  disabilitate_.remove(chiave);
  return true;
}

// The toolbar's buttons and their menus, on each kind of page: they send their
// commands to the page on show.
void Atlante::barreStrumenti() {
  for (QToolBar* barra : f_.findChildren<QToolBar*>()) {
    if (!barra->isVisible()) continue;
    for (QAction* a : barra->actions()) {
      if (!a->isVisible() || a->isSeparator()) continue;
      QWidget* w = barra->widgetForAction(a);
      auto* b = qobject_cast<QToolButton*>(w);
      if (!b && w) b = w->findChild<QToolButton*>();
      if (!b || !b->isVisible()) continue;
      QString nome = Utente::pulito(a->text());
      if (nome.isEmpty()) nome = Utente::pulito(b->text());
      if (nome.isEmpty()) nome = Utente::pulito(b->toolTip());
      const QString pagina = QStringLiteral(" [") + comePagina_ + QLatin1Char(']');
      const QString chiave = QStringLiteral("Barra > ") + nome + QStringLiteral(" @") + tipoPagina();
      QPointer<QToolButton> pulsante(b);
      const bool conMenu = b->menu() || a->menu() || b->popupMode() == QToolButton::InstantPopup;
      if (!conMenu || b->popupMode() == QToolButton::MenuButtonPopup) {
        if (!nuova(chiave, QStringLiteral("Barra > ") + nome + pagina, b->isEnabled())) continue;
        voce(Voce{QStringLiteral("Barra > ") + nome + pagina, {}, {}, VerificaDidascalia(QStringLiteral("pulsante"), nome)},
             [this, pulsante] { return pulsante ? u_.clicca(pulsante) : nonPiu(QStringLiteral("il pulsante")); },
             [this] { scegliRigaPrincipale(); });
        if (!conMenu) continue;
      }
      if (!b->isEnabled()) continue;
      // Its menu, read as it opens (a page's "Operazioni" are made at the press).
      const QList<VoceMenu> voci = leggiMenuAperto([pulsante] {
        if (!pulsante) return;
        const QPoint p = pulsante->popupMode() == QToolButton::MenuButtonPopup
                             ? QPoint(pulsante->width() - 6, pulsante->height() / 2)
                             : pulsante->rect().center();
        if (!Utente::ostacolo(pulsante, p).isEmpty()) return;
        QWidget* f = pulsante->window();
        QTest::mouseClick(f->windowHandle(), Qt::LeftButton, {}, pulsante->mapTo(f, p));
      });
      for (const VoceMenu& m : voci) {
        const QString percorso = QStringLiteral("Barra > ") + nome + QStringLiteral(" > ") + m.percorso.join(QStringLiteral(" > "));
        if (!nuova(percorso + QStringLiteral(" @") + tipoPagina(), percorso + pagina, m.abilitata)) continue;
        const QStringList testi = m.testi;
        voce(
            Voce{percorso + pagina, {}, {}, didascalieVoce(m.percorso)},
            [this, pulsante, testi] {
              return pulsante ? u_.menuPulsante(pulsante, testi) : nonPiu(QStringLiteral("il pulsante"));
            },
            [this] { scegliRigaPrincipale(); });
      }
    }
  }
}

// Before a command on the page's records, a person picks a record: the first row of the
// page's largest grid, clicked.
void Atlante::scegliRigaPrincipale() {
  QWidget* p = paginaCorrente();
  if (!p) return;
  QAbstractItemView* scelta = nullptr;
  for (QAbstractItemView* v : p->findChildren<QAbstractItemView*>()) {
    if (!v->isVisible() || !v->model() || v->model()->rowCount(v->rootIndex()) == 0) continue;
    if (!qobject_cast<QTableView*>(v) && !qobject_cast<QTreeView*>(v)) continue;
    if (!scelta || v->width() * v->height() > scelta->width() * scelta->height()) scelta = v;
  }
  if (!scelta) return;
  const QModelIndex i = primaCella(scelta);
  scelta->scrollTo(i);
  scorriFinoA(scelta->viewport(), scelta->visualRect(i).center());
  u_.cliccaCella(scelta, i);
}

bool Atlante::nonPiu(const QString& cosa) {
  errore_ = cosa + QStringLiteral(" non c'è più sulla pagina");
  return false;
}

// ---- Pages

void Atlante::griglieDellaPagina(const QString& comePagina) {
  QWidget* p = paginaCorrente();
  if (!p) return;
  // Views are found again by their name before each entry: an entry may make the page anew.
  auto trova = [this](const QString& nome) -> QAbstractItemView* {
    QWidget* pagina = paginaCorrente();
    if (!pagina) return nullptr;
    for (QAbstractItemView* v : pagina->findChildren<QAbstractItemView*>())
      if (v->isVisible() && nomeVista(v) == nome) return v;
    return nullptr;
  };
  // A person scrolls the page to the row, then clicks it.
  auto selezionaRiga = [this](QAbstractItemView* v) {
    const QModelIndex i = primaCella(v);
    v->scrollTo(i);
    scorriFinoA(v->viewport(), v->visualRect(i).center());
    return u_.cliccaCella(v, i);
  };
  QStringList nomi;
  for (QAbstractItemView* v : p->findChildren<QAbstractItemView*>()) {
    if (!v->isVisible() || !v->model() || v->model()->rowCount(v->rootIndex()) == 0) continue;
    if (!qobject_cast<QTableView*>(v) && !qobject_cast<QTreeView*>(v)) continue;
    if (!nomi.contains(nomeVista(v))) nomi << nomeVista(v);
  }
  for (const QString& nome : nomi) {
    QAbstractItemView* v = trova(nome);
    if (!v || !primaCella(v).isValid()) continue;
    riserva_ = kModaliPerVoce;
    prevediModale();
    selezionaRiga(v);
    attendiQuiete(60);
    const QList<VoceMenu> voci = leggiMenuAperto([v] {
      const QModelIndex i = primaCella(v);
      const QPoint punto = v->visualRect(i).center();
      if (!Utente::ostacolo(v->viewport(), punto).isEmpty()) return;
      QWidget* f = v->window();
      QTest::mouseClick(f->windowHandle(), Qt::RightButton, {}, v->viewport()->mapTo(f, punto));
    });
    u_.lasciaAttese();
    pendenti_ = 0;
    for (const VoceMenu& m : voci) {
      const QString percorso = QStringLiteral(" > griglia «") + nome + QStringLiteral("» > menu contestuale > ") +
                               m.percorso.join(QStringLiteral(" > "));
      if (!nuova(tipoPagina() + percorso, comePagina + percorso, m.abilitata)) continue;
      const QStringList testi = m.testi;
      voce(
          Voce{comePagina + percorso, {}, {}, didascalieVoce(m.percorso)},
          [this, trova, nome, testi] {
            QAbstractItemView* g = trova(nome);
            return g ? u_.menuContestuale(g, primaCella(g), testi) : nonPiu(QStringLiteral("la griglia «") + nome + QStringLiteral("»"));
          },
          [trova, nome, selezionaRiga] {
            if (QAbstractItemView* g = trova(nome)) selezionaRiga(g);
          });
    }
  }
}

void Atlante::pagina(const QString& come, const std::function<bool()>& apri, bool intera) {
  riapriPagina_ = apri;
  comePagina_ = come.section(QStringLiteral(" > "), -1);
  paginaIntera_ = intera;
  voce(Voce{come}, apri, {}, true);
  if (intera) griglieDellaPagina(come);
  barraDeiMenu();
  if (intera) barreStrumenti();
}

void Atlante::esplora() {
  // The menu-bar entries that act on no page run on the first page, once.
  bool prima = true;
  auto pagina = [this, &prima](const QString& gruppo, const QString& come, const std::function<bool()>& apri) {
    const bool intera = parte_.gruppi.contains(gruppo);
    if (intera || prima) this->pagina(come, apri, intera);
    prima = false;
  };
  for (shell::GruppoNavigazione* g : f_.NavBarMAIN->gruppi()) {
    if (!g->isVisible()) continue;
    const QString gruppo = Utente::pulito(g->titolo());
    if (!prima && !parte_.gruppi.contains(gruppo)) continue;
    if (!g->espanso()) {
      scorriFinoA(g->intestazione());
      u_.clicca(g->intestazione());
      attendiQuiete(60);
    }
    for (QToolButton* l : g->link()) {
      if (!l->isVisible()) continue;
      QPointer<QToolButton> link(l);
      pagina(gruppo, QStringLiteral("Navigazione > ") + gruppo + QStringLiteral(" > ") + Utente::pulito(l->text()), [this, link] {
        if (!link) return nonPiu(QStringLiteral("il collegamento"));
        scorriFinoA(link);
        return u_.clicca(link);
      });
    }
    for (QTreeWidget* t : g->findChildren<QTreeWidget*>()) {
      if (!t->isVisible()) continue;
      QPointer<QTreeWidget> albero(t);
      for (int k = 0; k < t->topLevelItemCount(); ++k) {
        if (t->topLevelItem(k)->isHidden()) continue;
        pagina(gruppo, QStringLiteral("Navigazione > ") + gruppo + QStringLiteral(" > ") + t->topLevelItem(k)->text(0),
               [this, albero, k] {
                 if (!albero) return nonPiu(QStringLiteral("l'albero"));
                 const QModelIndex i = albero->model()->index(k, 0);
                 // A click on the node already chosen, in the tree that has the focus,
                 // asks for nothing: a person picks another node first.
                 if (albero->hasFocus() && albero->currentIndex() == i)
                   for (int altro = 0; altro < albero->topLevelItemCount(); ++altro)
                     if (altro != k && !albero->topLevelItem(altro)->isHidden()) {
                       const QModelIndex j = albero->model()->index(altro, 0);
                       scorriFinoA(albero->viewport(), albero->visualRect(j).center());
                       u_.cliccaCella(albero, j);
                       attendiQuiete(60);
                       break;
                     }
                 scorriFinoA(albero->viewport(), albero->visualRect(i).center());
                 return u_.cliccaCella(albero, i);
               });
      }
    }
  }
  for (auto it = disabilitate_.constBegin(); it != disabilitate_.constEnd(); ++it)
    voci_ << Voce{it.value(), QStringLiteral("disabilitata")};
  u_.lasciaAttese();
  pendenti_ = 0;
}

// ---- Known faults

bool Corrisponde(const DaSistemare& n, const QString& come, const QString& titolo, const Rilievo& r) {
  const QString finestra = QString::fromUtf8(n.finestra);
  return r.verifica == QLatin1String(n.verifica) && (come.contains(finestra) || titolo.contains(finestra)) &&
         r.dettaglio.contains(QString::fromUtf8(n.dettaglio));
}

QStringList Atlante::nonNoti(const QList<DaSistemare>& noti) const {
  QStringList r;
  auto controlla = [&](const QString& come, const QString& titolo, const QList<Rilievo>& rilievi) {
    for (const Rilievo& x : rilievi) {
      bool noto = false;
      for (const DaSistemare& n : noti) noto = noto || Corrisponde(n, come, titolo, x);
      if (!noto) r << come + (titolo.isEmpty() ? QString() : QStringLiteral(" «") + titolo + QStringLiteral("»")) +
                          QStringLiteral(": ") + x.verifica + QStringLiteral(": ") + x.dettaglio;
    }
  };
  for (const Scheda& s : schede_) controlla(s.come, s.titolo, s.rilievi);
  for (const Voce& v : voci_) controlla(v.come, {}, v.rilievi);
  r.removeDuplicates();
  return r;
}

QStringList Atlante::notiNonVisti(const QList<DaSistemare>& noti) const {
  QStringList r;
  for (const DaSistemare& n : noti) {
    bool visto = false;
    for (const Scheda& s : schede_)
      for (const Rilievo& x : s.rilievi) visto = visto || Corrisponde(n, s.come, s.titolo, x);
    for (const Voce& v : voci_)
      for (const Rilievo& x : v.rilievi) visto = visto || Corrisponde(n, v.come, {}, x);
    if (!visto)
      r << QString::fromUtf8(n.finestra) + QStringLiteral(": ") + QLatin1String(n.verifica) + QStringLiteral(": ") +
               QString::fromUtf8(n.dettaglio);
  }
  return r;
}

}  // namespace atlante

#include "Atlante.moc"
