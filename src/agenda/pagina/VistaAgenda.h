#pragma once
// The scheduler's calendar area: the events of the agenda shown, in one of five
// views (days with a time scale, the planner's time grid, the week, the month as
// weeks, the year), read through a cached event list of the storage. A click selects
// an event or a time, a drag moves an event and a drag of its lower edge resizes it
// (day view), a double click asks for the editor, a right click for a pop-up. The
// page supplies what the views draw (display text, privacy, done) and decides who
// may touch an event.

#include "agenda/storage/CachedEventList.h"

#include <QDate>
#include <QDateTime>
#include <QList>
#include <QPair>
#include <QRect>
#include <QTime>
#include <QLineEdit>
#include <QPointer>
#include <QWidget>

#include <functional>



namespace agenda {

class SchedulerStorage;

enum class ModoVista { Giorno, Planner, Settimana, Mese, Anno };

class VistaAgenda : public QWidget {
  Q_OBJECT
 public:
  explicit VistaAgenda(QWidget* parent = nullptr);
  ~VistaAgenda() override;

  void impostaStorage(SchedulerStorage* storage, const QVariant& risorsa);
  SchedulerStorage* storage() const { return storage_; }
  SchedulerCachedEventList& lista() { return lista_; }

  ModoVista modo() const { return modo_; }
  // The view and its days: the first and how many (the day view shows them as
  // columns; the others show the week, the month's weeks or the year of the first).
  void mostra(ModoVista modo, const QDate& primo, int giorni = 1);
  QDate primoGiorno() const { return primo_; }
  int numeroGiorni() const { return giorni_; }
  // The first and last day the view shows.
  QDate inizioPeriodo() const;
  QDate finePeriodo() const;

  int scala() const { return scala_; }
  void impostaScala(int minuti);
  void impostaOrarioLavoro(const QTime& inizio, const QTime& fine);
  bool giornoLavorativo(const QDate& g) const { return g.dayOfWeek() != Qt::Sunday; }

  // Re-reads the period's events.
  void ricarica();

  // What the page decides.
  std::function<QString(const SchedulerEvent&)> testoEvento;       // the displayed caption
  std::function<bool(const SchedulerEvent&)> chiuso;               // closed to the viewer
  std::function<QString(const QDate&)> intestazioneGiorno;         // the day header of the day view
  bool agendaAltrui = false;                                       // another user's agenda is shown
  bool consentiSovrapposizioni = true;                             // a drag onto a busy time is allowed

  // The time selected (a cell or a run of cells): start and finish.
  QDateTime inizioSelezione() const { return selInizio_; }
  QDateTime fineSelezione() const { return selFine_; }
  void selezionaTempo(const QDateTime& inizio, const QDateTime& fine);
  // The single selected event (nullptr when none or several).
  SchedulerControlEvent* eventoSelezionato() const;
  int eventiSelezionati() const { return const_cast<SchedulerCachedEventList&>(lista_).Selection().Count(); }
  void selezionaEvento(SchedulerControlEvent* e);
  // In-place editing of the selected event's caption (F2, or a click on the event
  // already selected): an editor over its box; Enter writes the caption through the
  // cached list (one occurrence of a pattern becomes a changed occurrence), Escape
  // drops it. False when the event may not be touched or is not shown.
  bool modificaInLinea();
  QLineEdit* editorInLinea() const { return editorInLinea_; }
  void confermaInLinea(bool applica);

  // Geometry, for the drawing and for the tests that drive the mouse.
  QRect rettangoloEvento(const SchedulerEvent* e) const;  // first box of the event; empty when not shown
  QPoint puntoDi(const QDateTime& quando) const;          // the day view's point of a time
  QList<SchedulerControlEvent*> eventiMostrati() const;
  // The boxes the last paint drew and their texts (for the benchmark's floor).
  QList<QPair<QRect, QString>> scatoleDisegnate() const;
  int altezzaRiga() const { return 20; }
  QSize sizeHint() const override;
  QSize minimumSizeHint() const override;

 Q_SIGNALS:
  void doppioClic(agenda::SchedulerControlEvent* evento);  // nullptr on a free cell
  void richiestaMenu(const QPoint& globale, agenda::SchedulerControlEvent* evento);
  void eventoSpostato(agenda::SchedulerEvent* evento);
  void selezioneCambiata();
  void periodoCambiato();

 protected:
  void paintEvent(QPaintEvent*) override;
  void resizeEvent(QResizeEvent*) override;
  void mousePressEvent(QMouseEvent* e) override;
  void mouseMoveEvent(QMouseEvent* e) override;
  void mouseReleaseEvent(QMouseEvent* e) override;
  void mouseDoubleClickEvent(QMouseEvent* e) override;
  void keyPressEvent(QKeyEvent* e) override;
  bool eventFilter(QObject* o, QEvent* e) override;

 private:
  struct Scatola {
    QRect r;
    SchedulerControlEvent* evento;
  };
  void disponi();
  void disponiGiorni();
  void disponiPlanner();
  void disponiCaselle(int colonne, int righe);
  void disponiAnno();
  void disegnaEvento(QPainter& p, const Scatola& s, bool compatto) const;
  void disegnaGiorni(QPainter& p);
  void disegnaTestataFissa(QPainter& p);
  // How far the day view is scrolled down inside its scroll area, and a mouse point
  // with the pinned header band mapped back to the header it shows.
  int scostamentoTestata() const;
  QPoint puntoVista(const QPoint& pos) const;
  void disegnaPlanner(QPainter& p);
  void disegnaCaselle(QPainter& p, int colonne, int righe);
  void disegnaAnno(QPainter& p);
  Scatola* scatolaIn(const QPoint& pos);
  QDateTime tempoIn(const QPoint& pos, bool* valido = nullptr) const;
  QRect rettangoloCasella(const QDate& g) const;
  QDate giornoCasella(const QPoint& pos) const;
  bool puoToccare(const SchedulerEvent& e) const { return !(chiuso && chiuso(e)); }
  QString testo(const SchedulerEvent& e) const;
  void terminaTrascinamento(bool applica, bool copia);
  int larghezzaRighello() const { return 52; }
  int altezzaIntestazione() const { return 22; }
  int altezzaGiornata() const;
  double yDaMinuti(int minuti) const;

  SchedulerStorage* storage_ = nullptr;
  QVariant risorsa_;
  SchedulerCachedEventList lista_;
  ModoVista modo_ = ModoVista::Giorno;
  QDate primo_;
  int giorni_ = 1;
  int scala_ = 30;
  QTime lavoroInizio_{8, 0}, lavoroFine_{18, 0};
  QDateTime selInizio_, selFine_;
  QList<Scatola> scatole_;
  int righeGiornata_ = 1;  // all-day lanes
  bool disposto_ = false;

  // The drag under way.
  enum class Trascina { Nessuno, Attesa, Sposta, Ridimensiona, Tempo };
  Trascina trascina_ = Trascina::Nessuno;
  QPoint premuto_;
  QDateTime tempoPremuto_;
  SchedulerControlEvent* trascinato_ = nullptr;
  DataOra inizioOriginale_ = 0, fineOriginale_ = 0;
  bool ridimensiona_ = false;
  bool giaSelezionato_ = false;  // the press fell on the event already selected

  QPointer<QLineEdit> editorInLinea_;
  SchedulerControlEvent* inModifica_ = nullptr;
};

}  // namespace agenda
