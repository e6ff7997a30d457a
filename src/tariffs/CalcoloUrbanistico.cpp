/*
 * Prices an urban-planning item by pure arithmetic: CalcolaUrbanistico picks the formula by item
 * id, reads bracket amounts from the rows handed in and returns total, text and descriptions in
 * one record. Nothing is kept between calls. A figure that no bracket row holds does not stop the
 * calculation: the amount becomes 0 and the table's number goes to mancante, so a caller has to
 * look at that field as well as at calcolato.
 */
#include "tariffs/CalcoloUrbanistico.h"

#include "shared/dati/Numeri.h"
#include "tariffs/Scaglioni.h"

#include <cmath>

namespace tariffs {

namespace {

QString importo(double v) { return shared::FormattaNumeroNonZero(2, v); }

}  // namespace

QString TitoloVoceUrbanistica(int voce) {
  switch (voce) {
    case UrbVacazione: return QStringLiteral("ONORARI A VACAZIONE");
    case UrbTerritoriale: return QStringLiteral("Piano territoriale di coordinamento");
    case UrbRegolatore: return QStringLiteral("Piano regolatore a livello comprensoriale e comunale");
    case UrbGenerale: return QStringLiteral("Piano generale di settore");
    case UrbFabbricazione: return QStringLiteral("Programma di fabbricazione e regolamento edilizio");
    case UrbLottizzazione: return QStringLiteral("Piano paricolareggiato e di zona (lottizzazione)");
    case UrbRisanamento: return QStringLiteral("Piano particolareggiato di risanamento e conservazione");
    default: return {};
  }
}

// The titles double as the list of priced items: an id given a case in CalcolaUrbanistico but no
// title would be reported here as not calculated.
bool VoceUrbanisticaCalcolata(int voce) { return !TitoloVoceUrbanistica(voce).isEmpty(); }

double ValoreScaglioneUrbanistico(const QVector<RigaUrbanistica>& righe, int tabella, double x) {
  double v = 0;
  // Both bounds are inclusive and the loop does not stop at a match, so with rows 0-10 and 10-20
  // an x of 10 is priced by whichever row comes later in righe.
  for (const RigaUrbanistica& r : righe)
    if (r.tabella == tabella && r.intervallo1 <= x && x <= r.intervallo2)
      v = InterpolaScaglione(x, r.intervallo1, r.intervallo2, r.valore1, r.valore2);
  return v;
}

namespace {

// The number of a bracket table with no row around x, as the message names it.
QString senzaScaglione(const QVector<RigaUrbanistica>& righe, int tabella, double x) {
  // Must keep the same test as ValoreScaglioneUrbanistico. The separate scan is needed because an
  // amount of 0 cannot tell a missing row from a row worth 0.
  for (const RigaUrbanistica& r : righe)
    if (r.tabella == tabella && r.intervallo1 <= x && x <= r.intervallo2) return {};
  return QString::number(tabella);
}

}  // namespace

EsitoUrbanistico CalcolaUrbanistico(int voce, const InputUrbanistico& in, const QVector<RigaUrbanistica>& tabelle,
                                    double coefficiente) {
  EsitoUrbanistico e;
  const QString fine = QStringLiteral("\n");
  e.descrizioni = {in.descrizione[0], in.descrizione[1]};
  switch (voce) {
    case UrbVacazione: {
      // Fractions of a unit are dropped before pricing: 2.9, 3 and 10 give 5.58 + 5.01 + 10 =
      // 20.59.
      const double a = std::trunc(in.num[0]) * 2.79, b = std::trunc(in.num[1]) * 1.67, c = std::trunc(in.num[2]);
      e.totale = a + b + c;
      e.testo = QStringLiteral("Onorario Euro: ") + importo(a) + QStringLiteral(" + ") + importo(b) +
                QStringLiteral(" + ") + importo(c) + fine;
      e.descrizioni = {in.descrizione[0]};
      break;
    }
    case UrbTerritoriale:
    case UrbGenerale:
      e.totale = in.importo[0];
      e.testo = QStringLiteral("Onorario a discrezione: ") + shared::FormattaNumero(2, true, in.importo[0]) +
                QStringLiteral(" Euro") + fine;
      break;
    case UrbRegolatore:
    case UrbFabbricazione: {
      e.mancante = senzaScaglione(tabelle, 5, std::trunc(in.num[0]));
      const double v = ValoreScaglioneUrbanistico(tabelle, 5, std::trunc(in.num[0])) * coefficiente;
      // num[1] acts as a fourth percentage; the four are added, not compounded.
      const double s = (in.perc[0] + in.perc[1] + in.perc[2] + in.num[1]) / 100;
      if (voce == UrbRegolatore) {
        e.totale = v + v * s;
        e.testo = QStringLiteral("Onorario Euro: ") + importo(v) + QStringLiteral(" + ") + importo(s * 100) +
                  QStringLiteral("%") + fine;
      } else {
        // The 40% applies after the increase: v = 1000 and s = 0.2 give 480, against 1200 for
        // UrbRegolatore.
        e.totale = (v + v * s) * 0.4;
        e.testo = QStringLiteral("Onorario Euro: (") + importo(v) + QStringLiteral(" + ") + importo(s * 100) +
                  QStringLiteral("%) * ") + importo(40) + QStringLiteral("%") + fine;
      }
      break;
    }
    case UrbLottizzazione:
    case UrbRisanamento: {
      const double a = in.num[0], b = in.num[1];
      e.mancante = senzaScaglione(tabelle, 8, a);
      // The first figure counts twice, here and in the choice of bracket, and keeps its fraction,
      // unlike table 5's.
      const double u = a * 139.44, w = b * (voce == UrbLottizzazione ? 0.01 : 0.02);
      const double v = (u + w) * ValoreScaglioneUrbanistico(tabelle, 8, a) * coefficiente;
      const double s = (in.perc[0] + in.perc[1]) / 100;
      e.testo = QStringLiteral("Onorario Euro: ") + importo(v) + QStringLiteral(" + ") + importo(s * 100) +
                QStringLiteral("%");
      if (in.logic[2]) {
        // The 10% comes off v before the increase: v = 1000 and s = 0.2 give 1000 + 200 - 100 =
        // 1100, not 1080.
        e.totale = v + v * s - v * 0.1;
        e.testo += QStringLiteral(" - ") + importo(10) + QStringLiteral("%");
      } else {
        e.totale = v + v * s;
      }
      e.testo += fine;
      break;
    }
    default:
      return {};
  }
  e.calcolato = true;
  return e;
}

}  // namespace tariffs
