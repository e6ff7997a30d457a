/*
 * Computes a professional fee from the value of the works, a complexity grade and the incidences Q
 * of the selected services, and writes the texts that explain it. ParametroP gives a percentage,
 * the incidences add up to a total Q, and Compenso multiplies them with value and grade.
 * TotaleIncrementale keeps a running sum as services are ticked, whereas TotaleIncidenze adds up
 * the whole list again. The selection can be stored as text and read back.
 */
#include "feenotes/gestione/CalcoliDM.h"

#include "shared/dati/Numeri.h"

#include <QLocale>
#include <QRegularExpression>
#include <QStringList>
#include <algorithm>
#include <cmath>

namespace feenotes::dm {

namespace {

// Italian format whatever the system locale: 12345.5 with two decimals gives "12.345,50".
QString numero(double v, int decimali) { return QLocale(QLocale::Italian, QLocale::Italy).toString(v, 'f', decimali); }

}  // namespace

// The result is a percentage, so users divide it by 100. For 100000 the power is 100, and (0.03 +
// 10 / 100) * 100 gives 13. The minimum lifts zero and negative values too, so the zero result
// occurs just without it.
double ParametroP(double valore, bool minimo25000) {
  const double x = minimo25000 && valore < 25000 ? 25000 : valore;
  if (x <= 0) return 0;
  return (0.03 + 10 / std::pow(x, 0.4)) * 100;
}

// Average of the bracket rates weighted by the share of the base in each. With 0.1 up to 100000
// and 0.05 above, a base of 200000 gives 0.05 + 0.025 = 0.075. Brackets must be in ascending
// order; at most six are read.
double QFasce(const QList<Fascia>& fasce, double base) {
  if (base <= 0) return 0;
  double q = 0;
  for (int i = 0; i < fasce.size() && i < 6; ++i) {
    const Fascia& f = fasce[i];
    // An upper limit of zero or less means an open bracket. The one holding the base takes the
    // remainder and ends the sum.
    if (f.limite2 <= 0 || f.limite2 >= base) {
      q += (base - f.limite1) * f.q / base;
      break;
    }
    q += (f.limite2 - f.limite1) * f.q / base;
  }
  return q;
}

Incidenza IncidenzaPrestazione(const Prestazione& p, double parametroP, double valore, double grado, int tipoCampo,
                               bool apeRidotto) {
  Incidenza i;
  if (!p.selezionata) return i;
  const bool ape = p.codice == QLatin1String(CodiceApe);
  // For CodiceApe num counts the repetitions beyond the first, so 0 means once and 2 means three
  // times. Other codes count once here.
  i.volte = ape ? p.num + 1 : 1;
  i.q = tipoCampo == 8 && p.moltiplicatore ? p.q / 10 : p.q;
  i.incidenza = i.q * i.volte;
  i.parziale = i.incidenza == 0 ? 0 : i.incidenza * parametroP / 100 * valore * grado;
  // Halving comes last and touches incidenza and parziale alike, while q keeps the full rate for
  // the printed formula.
  if (ape && apeRidotto) {
    i.dimezzata = true;
    i.incidenza /= 2;
    i.parziale /= 2;
  }
  return i;
}

double TotaleIncidenze(const QList<Prestazione>& prestazioni, int tipoCampo, bool apeRidotto) {
  double t = 0;
  // Zeros will do for parameter, value and grade: they enter parziale, not the incidenza added
  // here.
  for (const Prestazione& p : prestazioni) t += IncidenzaPrestazione(p, 0, 0, 0, tipoCampo, apeRidotto).incidenza;
  return shared::Arrotonda(4, t);
}

double Compenso(double parametroP, double valore, double grado, double sommaQ) {
  return parametroP / 100 * valore * grado * sommaQ;
}

Riduzione RiduzioneCompenso(double cp, bool applica) {
  Riduzione r;
  // The reduction is filled in even when not applied: 1000 gives 300, and compenso is 700 or stays
  // 1000.
  r.riduzione = cp * 0.3;
  r.compenso = applica ? cp - r.riduzione : cp;
  return r;
}

double MassimaleSpeseForfettarie(double valore) {
  const double m = shared::Arrotonda(2, shared::InterpolazioneLineare(valore, 1000000, 25000000, 25, 10));
  // The clamp holds the percentage between 10 and 25 for values outside the interpolation range.
  return std::clamp(m, 10.0, 25.0);
}

// Call it on a real change of state, since each call adds or subtracts. With q 0.1, ticking adds
// 0.1 and raising num to 3 adds 0.3; unticking then takes off 0.1 * 4 and resets num.
void TotaleIncrementale::selezione(Prestazione& p, bool selezionata) {
  const bool ulteriori = p.codice == QLatin1String(CodiceUlterioriAdempimenti140);
  if (p.num <= 0) p.num = 0;
  const int c = ulteriori && !selezionata ? p.num + 1 : 1;
  p.selezionata = selezionata;
  totale_ += selezionata ? p.q * c : -p.q * c;
  if (ulteriori && !selezionata) p.num = 0;
}

void TotaleIncrementale::numero(Prestazione& p, int nuovo) {
  if (nuovo <= 0) nuovo = 0;
  const int vecchio = p.num;
  p.num = nuovo;
  // The number is stored in any case, but it moves the total just for a selected service with this
  // code.
  if (!p.selezionata || p.codice != QLatin1String(CodiceUlterioriAdempimenti140)) return;
  if (nuovo > vecchio) totale_ += p.q * (nuovo - vecchio);
  else totale_ -= p.q * (vecchio - nuovo);
}

QString TestoSpecifica(const DatiCalcolo& d, const QList<Prestazione>& prestazioni, const OpzioniTesto& o) {
  QString righe;
  QStringList termini;
  const QString fine = QStringLiteral("\r\n");
  for (const Prestazione& p : prestazioni) {
    if (!p.selezionata) continue;
    QString r;
    if (o.codice) r += p.codice + QStringLiteral(" - ");
    r += p.descrizione;
    const Incidenza i = IncidenzaPrestazione(p, d.parametroP, d.valore, d.grado, d.tipoCampo, o.apeRidotto);
    const int volte = p.num >= 1 ? p.num + 1 : 1;
    if (d.sommaQ > 0 && (o.importo || o.percentuale)) {
      double importo = volte * i.q * d.parametroP / 100 * d.valore * d.grado;
      // Rounded to cents here, so the percentage below is worked out on the halved amount as
      // printed.
      if (i.dimezzata) importo = shared::Arrotonda(2, importo / 2);
      if (importo > 0) {
        if (o.importo) r += QStringLiteral(" = ") + numero(importo, 2) + QStringLiteral(" €");
        if (o.percentuale && d.compenso > 0)
          r += QStringLiteral(" [pari al ") + numero(importo * 100 / d.compenso, 2) + QStringLiteral("% del totale]");
      }
    }
    righe += r + fine;
    const QString q = numero(i.q, 4);
    const QString mezzo = i.dimezzata ? QStringLiteral(" x 50%") : QString();
    // With q 0.03 the term is "0,0300" for num 0 and "(3 x 0,0300)" for num 2; a halved one adds "
    // x 50%" inside the brackets.
    if (p.num < 1) termini.append(mezzo.isEmpty() ? q : QString(QLatin1Char('(') + q + mezzo + QLatin1Char(')')));
    else termini.append(QLatin1Char('(') + QString::number(p.num + 1) + QStringLiteral(" x ") + q + mezzo + QLatin1Char(')'));
  }
  // With nothing selected the result is empty, without even the destination line.
  if (righe.isEmpty()) return {};
  QString t = d.destinazione + fine + righe;
  if (o.formula) {
    const QString somma = numero(d.sommaQ, 4);
    t += fine + QStringLiteral("Totale Q = ") + termini.join(QStringLiteral(" + ")) + QStringLiteral(" = ") + somma + fine +
         QStringLiteral("Totale CP = ") + numero(d.valore, 2) + QStringLiteral(" € x ") + numero(d.parametroP, 4) +
         QStringLiteral("% x ") + numero(d.grado, 2) + QStringLiteral(" x ") + somma + QStringLiteral(" = ") +
         numero(d.compenso, 2) + QStringLiteral(" €");
    if (o.riduzione)
      t += fine +
           QStringLiteral("Riduzione 30% di cui all'art. 34, comma 5, D.L. 189/2016, come modificato dall'art. 57, comma "
                          "4, D.L. 104/2020 = ") +
           numero(d.compenso, 2) + QStringLiteral(" € - ") + numero(d.riduzione.riduzione, 2) + QStringLiteral(" € = ") +
           numero(d.riduzione.compenso, 2) + QStringLiteral(" €");
  }
  return t;
}

// The destination key comes first, then one line per selected service: its id and, from 1 up, a
// tab and num. LeggiSceltaMemorizzata depends on this layout.
QString SceltaMemorizzata(const QString& chiaveDestinazione, const QList<Prestazione>& prestazioni) {
  const QString fine = QStringLiteral("\r\n");
  QString t = chiaveDestinazione + fine;
  for (const Prestazione& p : prestazioni)
    if (p.selezionata)
      t += QString::number(p.id) + (p.num >= 1 ? QString(QLatin1Char('\t') + QString::number(p.num)) : QString()) + fine;
  return t;
}

Scelta LeggiSceltaMemorizzata(const QString& testo) {
  Scelta s;
  QStringList righe = testo.split(QRegularExpression(QStringLiteral("\r?\n")), Qt::SkipEmptyParts);
  if (righe.isEmpty()) return s;
  s.destinazione = righe.takeFirst().trimmed();
  for (const QString& r : righe) {
    const QStringList parti = r.split(QLatin1Char('\t'));
    bool ok = false;
    const qint64 id = parti[0].trimmed().toLongLong(&ok);
    // Lines without a numeric id are skipped; a missing or unreadable number counts as 0.
    if (!ok) continue;
    s.prestazioni.append({id, parti.size() > 1 ? parti[1].trimmed().toInt() : 0});
  }
  return s;
}

QString TestoSpeseForfettarie(double percentuale) {
  return QStringLiteral("Spese forfettarie di cui all'art. 5. del D.M. 17/06/2016 pari al ") +
         QLocale(QLocale::Italian, QLocale::Italy).toString(percentuale, 'g', 15) + QLatin1Char('%');
}

// Cuts at the first " pari al" and writes the new percentage, so wording changed before that point
// survives and anything after it is lost. Text without the phrase gets it appended.
QString AggiornaTestoSpeseForfettarie(const QString& testo, double percentuale) {
  const int i = testo.indexOf(QStringLiteral(" pari al"));
  return (i >= 0 ? testo.left(i) : testo) + QStringLiteral(" pari al ") +
         QLocale(QLocale::Italian, QLocale::Italy).toString(percentuale, 'g', 15) + QLatin1Char('%');
}

}  // namespace feenotes::dm
