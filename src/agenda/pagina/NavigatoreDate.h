#pragma once
// The agenda's date navigator: two months side by side, a day or a run of days
// selected by click, shift-click or drag, the arrows of the first month's title
// moving back and the second's forward. Sundays and holidays are red; a day holding
// the signed-in user's events is bold, struck out when all of them are done (the
// page answers which, for the months in view).

#include <QDate>
#include <QHash>
#include <QWidget>

#include <functional>

namespace agenda {

struct EventiDelGiorno {
  bool presenti = false;
  bool tuttiFatti = false;
};

// How a day number is drawn.
struct AspettoGiorno {
  bool rosso = false;
  bool grassetto = false;
  bool barrato = false;
  bool delMese = true;  // false: a day of the month before or after, greyed
};

class NavigatoreDate : public QWidget {
  Q_OBJECT
 public:
  explicit NavigatoreDate(QWidget* parent = nullptr);

  // The events of the days from the first to the last given, as the page reads them.
  std::function<QHash<QDate, EventiDelGiorno>(const QDate&, const QDate&)> eventiGiorni;

  QDate primoMese() const { return primoMese_; }
  void impostaPrimoMese(const QDate& mese);
  QDate inizioSelezione() const { return inizio_; }
  QDate fineSelezione() const { return fine_; }
  // Selects the days (the months follow when they are out of view); says so when it changed.
  void seleziona(const QDate& inizio, const QDate& fine);
  // The events changed: read them again at the next paint.
  void invalida();

  AspettoGiorno aspetto(const QDate& giorno, const QDate& meseMostrato);
  // Where a day of a month in view is drawn (empty when not in view).
  QRect rettangoloGiorno(const QDate& giorno) const;
  QSize sizeHint() const override;

 Q_SIGNALS:
  void selezioneCambiata(const QDate& inizio, const QDate& fine);

 protected:
  void paintEvent(QPaintEvent*) override;
  void mousePressEvent(QMouseEvent* e) override;
  void mouseMoveEvent(QMouseEvent* e) override;

 private:
  QRect rettangoloMese(int i) const;
  QDate primaCella(int i) const;  // the Monday that opens month i's grid
  QDate giornoIn(const QPoint& p, int* mese = nullptr) const;
  void caricaEventi();

  QDate primoMese_;
  QDate inizio_, fine_, ancora_;
  QHash<QDate, EventiDelGiorno> eventi_;
  bool eventiValidi_ = false;
};

}  // namespace agenda
