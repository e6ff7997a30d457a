#pragma once
// A user's hands and eyes for the window tests: it finds what a person finds (a
// button by its caption, a field by its label, a cell by its column title and row
// text) and acts only where a person could: the widget visible, enabled, in the
// active window or the active modal dialog, its point of action on the screen and on
// top there. Clicks and keys go through window events; menus open by their titles,
// level by level; grid cells are typed through the view's own editor; message boxes
// are real and answered by clicking their buttons.
//
// A refusal fails the running test with its reason (off screen by how many pixels,
// hidden, disabled, covered by which widget, no such entry) and saves a picture of
// the whole screen beside the test program.
//
// A click that opens a modal dialog returns only when the dialog closes, as for a
// person the program waits there: what to do in it is said before the click, with
// `quandoAppare` (any modal window) or `rispondi` (a message box). A modal window
// that shows while an action waits on it, with nothing said for it, is a failure: it
// is pictured and closed, so the test never hangs.
//
// The screen of a test program that uses the driver is one 1280x800 screen under
// the offscreen platform.

#include <QImage>
#include <QModelIndex>
#include <QPoint>
#include <QPointer>
#include <QString>
#include <QStringList>
#include <QTimer>
#include <deque>
#include <functional>

class QAbstractButton;
class QAbstractItemView;
class QComboBox;
class QMenu;
class QWidget;

namespace testsupport {

// True when the offscreen platform got the 1280x800 screen (a program that links the
// driver gets it before its application starts).
bool SchermoDiProva();

class Utente {
 public:
  // `nome` prefixes the pictures; by default the running test's name.
  explicit Utente(QString nome = {});
  ~Utente();
  Utente(const Utente&) = delete;
  Utente& operator=(const Utente&) = delete;

  // ---- Where a person acts: the active modal dialog, else the active window.
  QWidget* finestra() const;
  QString titolo() const;  // its title, without the program's suffix

  // ---- Finding, as a person does. Null (and a failure, with a picture) when nothing
  // visible matches. Captions compare without '&' accelerators and their shortcut text.
  // A button, tool button, check box or radio by its caption, else by its tooltip;
  // only inside `dentro` (a panel, the navigation bar) when it is given.
  QAbstractButton* pulsante(const QString& didascalia, QWidget* dentro = nullptr);
  // The input a label names: the label's buddy, or the nearest input at its right or below.
  QWidget* campo(const QString& etichetta);
  // The visible grid or tree that has a column titled so.
  QAbstractItemView* griglia(const QString& titoloColonna);
  // In that grid, the cell of `colonna` on the first row where some cell reads `testoRiga`
  // (an empty `testoRiga`: the current row).
  QModelIndex cella(QAbstractItemView* g, const QString& colonna, const QString& testoRiga);
  // A widget that shows no text (a picture, a bare grid), by its object name.
  QWidget* senzaTesto(const QString& nomeOggetto);
  // The group box titled so (to look for captions inside it).
  QWidget* gruppo(const QString& titolo);

  // ---- Acting. Each returns false (the test failed, with the reason) on a refusal.
  // A button, tab, tool button, check box, radio, navigation link, list or tree item,
  // label link or label that shows the hand pointer, by its caption or tooltip, clicked
  // in its middle; only inside `dentro` when it is given.
  bool clicca(const QString& didascalia, QWidget* dentro = nullptr);
  bool clicca(QWidget* w, QPoint punto = QPoint(-1, -1));
  bool doppioClic(QWidget* w, QPoint punto = QPoint(-1, -1));
  // A grid row's cell, clicked or double-clicked (scrolled into view as the wheel would).
  bool cliccaCella(QAbstractItemView* g, const QModelIndex& i);
  bool doppioClicCella(QAbstractItemView* g, const QModelIndex& i);
  // A check column's cell clicked on its box, where the view toggles it (its middle
  // may lie beside the box); a cell with no box is a refusal.
  bool spuntaCella(QAbstractItemView* g, const QModelIndex& i);
  // The mouse wheel turned `scatti` notches over `w` at `punto` (its middle by default):
  // away from the person (up) for a positive count, towards for a negative one.
  bool rotella(QWidget* w, int scatti, QPoint punto = QPoint(-1, -1));
  // Files dragged from the file manager and dropped on `w` at `punto`: drag-enter,
  // drag-move and drop with the files' URLs go to the widget there that takes drops,
  // after the checks of a click; `modificatori` held while dropping (Ctrl: a copy).
  // A widget that refuses the drag is a refusal.
  bool lasciaFile(QWidget* w, const QStringList& percorsi, QPoint punto = QPoint(-1, -1),
                  Qt::KeyboardModifiers modificatori = Qt::NoModifier);
  // The menu bar's menus by their titles, submenus level by level: {"File", "Esci"}.
  bool menu(const QStringList& percorso);
  // A right click, then the pop-up's entries by caption (submenus level by level).
  bool menuContestuale(QWidget* w, QPoint punto, const QStringList& voci);
  bool menuContestuale(QAbstractItemView* g, const QModelIndex& i, const QStringList& voci);
  // A button's drop-down menu (its arrow or the button) and its entries by caption.
  bool menuPulsante(const QString& didascalia, const QStringList& voci);
  bool menuPulsante(QAbstractButton* b, const QStringList& voci);
  // Key events into the focused widget only.
  bool scrivi(const QString& testo);
  bool premi(int tasto, Qt::KeyboardModifiers modificatori = Qt::NoModifier);
  // The captioned field clicked, its text selected, `testo` typed; then Tab unless `tab` is false.
  bool compila(const QString& etichetta, const QString& testo, bool tab = true);
  bool compila(QWidget* campo, const QString& testo, bool tab = true);
  // A combo box (by its label) opened with the mouse and the entry of that text clicked.
  bool scegli(const QString& etichetta, const QString& voce);
  bool scegli(QComboBox* c, const QString& voce);
  // A grid cell edited as the view lets a person: `avvio` opens the editor (double
  // click, F2, or typing straight on the selected cell), the text typed over what the
  // editor holds (an empty text clears it), then `conferma` (Enter or Tab). A cell that
  // opens no editor is a refusal.
  enum class Avvio { DoppioClic, F2, Digitando };
  bool scriviCella(QAbstractItemView* g, const QModelIndex& i, const QString& testo, Avvio avvio = Avvio::DoppioClic,
                   int conferma = Qt::Key_Return);
  // A drag with the left button from `da` to `a` (both in `w`'s coordinates): pressed
  // where a click could be, moved in small steps, released at the end, which must lie
  // on the screen too, the keys `modificatori` held throughout (Ctrl: a designer's
  // element moved with its contents). A header's section border dragged resizes it.
  bool trascina(QWidget* w, QPoint da, QPoint a, Qt::KeyboardModifiers modificatori = Qt::NoModifier);

  // ---- Real dialogs. Said before the action that opens them; run inside their loop.
  // The next modal window (its title containing `titolo`, when given): `azione` acts in it.
  void quandoAppare(std::function<void()> azione, const QString& titolo = {});
  // The next message box: its text must contain `testoAtteso` (when given); its button
  // of caption `pulsante` is clicked.
  void rispondi(const QString& pulsante, const QString& testoAtteso = {});
  // Waits for a window (modal or not) whose title contains `titolo`; true once active.
  bool attendiFinestra(const QString& titolo, int ms = 10000);
  // Waits until every scheduled answer was given (the dialogs shown and handled).
  bool attendiRisposte(int ms = 10000);
  // Drops the answers said for windows that did not show, after a step that may or may
  // not open one (the atlas, a walk through the menus); how many were dropped.
  int lasciaAttese();
  // A window closed from its title bar, as the window manager closes it.
  bool chiudi(QWidget* finestra);
  // The text of the active message box (title and text), or empty.
  QString testoMessaggio() const;
  // Every message box the driver answered: "title: text", in order.
  const QStringList& messaggi() const { return messaggi_; }

  // ---- Eyes.
  // Every visible top-level window painted at its geometry on a 1280x800 image.
  static QImage schermo();
  // Saves the whole-screen picture beside the test program (or in `cartella`) and prints its path.
  QString fotografa(const QString& nome, const QString& cartella = {});

  // ---- For the driver's own tests and the atlas.
  // The reason a person could not act on `w` at `punto` (its own coordinates), or empty.
  static QString ostacolo(QWidget* w, QPoint punto = QPoint(-1, -1));
  // The last refusal's reason.
  const QString& ultimoRifiuto() const { return rifiuto_; }
  // A refusal fails the test (default) or is only recorded (the atlas reports them in a list).
  void falliscoSuRifiuto(bool si) { fallisci_ = si; }
  // Normalises a caption: no '&', no shortcut after a tab, no trailing blanks.
  static QString pulito(const QString& testo);

  // A grid row's cell clicked with keys held: Ctrl adds the row to the rows selected.
  bool cliccaCellaTenendo(QAbstractItemView* g, const QModelIndex& i, Qt::KeyboardModifiers tasti);

 private:
  struct Attesa {
    std::function<bool(QWidget*)> accetta;  // the modal window it is meant for
    std::function<void(QWidget*)> azione;
    QString descrizione;
  };
  bool rifiuta(const QString& motivo);
  bool cellaInVista(QAbstractItemView* g, const QModelIndex& i);
  bool puoAgire(QWidget* w, QPoint punto);
  // `aperto` runs once, when the first pop-up shows (before any entry is chosen).
  bool aprendoMenu(std::function<void()> apri, const QStringList& voci, const QString& dove,
                   std::function<void()> aperto = {});
  bool sceltaNelMenu(QMenu* m, const QString& voce, QString* errore);
  void sorveglia();
  QString nomeImmagine(const QString& nome) const;

  QString nome_;
  QString rifiuto_;
  bool fallisci_ = true;
  int azioni_ = 0;  // actions running (a modal loop under one of them is waited on)
  std::deque<Attesa> attese_;
  QList<QPointer<QWidget>> gestite_;  // modal windows already handed to an answer
  int comparse_ = 0;                  // modal windows handled so far
  int inattese_ = 0;                  // modal windows closed because nothing was said for them
  static constexpr int kMassimoInattese = 10;
  QPointer<QWidget> inattesa_;
  QList<QPointer<QWidget>> attive_;  // the windows active in turn, the latest last
  qint64 inattesaDa_ = 0;
  QPointer<QWidget> ferma_;  // a modal window open while no action runs, since `fermaDa_`
  qint64 fermaDa_ = 0;
  QTimer sentinella_;
  QStringList messaggi_;
  int foto_ = 0;
};

}  // namespace testsupport
