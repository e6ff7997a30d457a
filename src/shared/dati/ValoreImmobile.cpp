/*
 * Computes the value of a property right from its cadastral income, and the ISTAT factor between
 * two dates, using tables on the system session. AggiornaValoreImmobile reads the fields of a
 * record being edited, ValoreImmobileDaCampi picks the category, and CalcolaValoreImmobile applies
 * multiplier, share and age coefficient before rounding up to the cent. Failures travel in the
 * optional `esito` or `errore`, since a returned 0 can also be a plain result for a property. The
 * overloads without a session take the main window's.
 */
#include "shared/dati/ValoreImmobile.h"

#include "platform/db/Definizioni.h"
#include "platform/db/Query.h"
#include "platform/db/Session.h"
#include "platform/db/Table.h"
#include "shared/dati/Date.h"
#include "shared/dati/Globali.h"
#include "shared/dati/Messaggi.h"
#include "shared/dati/Numeri.h"

#include <QStringList>
#include <cmath>

namespace shared {

namespace {

// Percentage of the full value the usufruct is worth at that age: the last row
// of USU, in table order, whose range holds the age. An age above every range
// takes the row of the oldest ages: the statutory table's last bracket is open.
// Negative when the table cannot be read.
double coefficienteUsufrutto(db::Session& sistema, int eta) {
  db::Table usu;
  usu.setSession(&sistema);
  usu.setTableName(QStringLiteral("USU"));
  usu.setReadOnly(true);
  if (!usu.open()) return -1.0;
  double coeff = 0.0, coeffUltima = 0.0;
  int etaUltima = -1;
  bool trovata = false;
  // There is no early exit, because a later matching row must replace an earlier one.
  for (usu.first(); !usu.eof(); usu.next()) {
    const int da = usu.value(QStringLiteral("DAETA")).toInt(), a = usu.value(QStringLiteral("AETA")).toInt();
    const double c = usu.value(QStringLiteral("COEFF")).toDouble();
    if (da <= eta && eta <= a) {
      coeff = c;
      trovata = true;
    }
    if (a >= etaUltima) {
      etaUltima = a;
      coeffUltima = c;
    }
  }
  // An age below the ranges or in a gap between them keeps coefficient 0, which is distinct from
  // the -1 of an unreadable table.
  if (!trovata && etaUltima >= 0 && eta > etaUltima) coeff = coeffUltima;
  return coeff;
}

// The index of a month, 0 when the year or the month's value is missing.
double indiceMese(db::Session& sistema, const QDate& data) {
  // The month selects the column and the year the row. A column name cannot be bound, so it is put
  // into the text through nomeSql.
  const QVariant v = db::scalar(sistema,
                                QStringLiteral("SELECT %1 FROM INDICIISTAT WHERE ANNO = ?").arg(db::nomeSql(SiglaMese(data.month()))),
                                {data.year()});
  return v.isValid() && !v.isNull() ? v.toDouble() : 0.0;
}

// MainForm() must not be null here; code that runs without the main window has to use the
// overloads that take a session.
db::Session& sessioneSistema() { return MainForm()->SessionSYSTEM; }

}  // namespace

double CalcolaValoreImmobile(db::Session& sistema, const QString& categoria, double numeratore,
                             double denominatore, double rendita, const QString& diritto, int eta,
                             bool primaCasa, EsitoValoreImmobile* esito) {
  EsitoValoreImmobile scarto;
  // Outcomes always go through `e`, so the code below needs no null test when the caller passes no
  // `esito`.
  EsitoValoreImmobile& e = esito ? *esito : scarto;
  e = EsitoValoreImmobile::Calcolato;
  double moltiplicatore = 0.0, rivaluta = 0.0;
  db::Query q(&sistema);
  q.setSql(QStringLiteral("SELECT MULTIPC, MULTIALTRO, RIVALUTA FROM MULTI WHERE CATEGORIA = ?"));
  q.addBind(categoria.trimmed().toUpper());
  if (!q.open()) {
    e = EsitoValoreImmobile::TabellaMancante;
    return 0.0;
  }
  if (!q.eof()) {
    moltiplicatore = q.value(primaCasa ? QStringLiteral("MULTIPC") : QStringLiteral("MULTIALTRO")).toDouble();
    rivaluta = q.value(QStringLiteral("RIVALUTA")).toDouble();
  }
  q.close();
  // A category with no row in MULTI leaves the multiplier at 0 and ends here as Incompleto, while
  // a query that fails is TabellaMancante. The test also prevents a division by zero.
  if (moltiplicatore <= 0.0 || denominatore <= 0.0) {
    e = EsitoValoreImmobile::Incompleto;
    return 0.0;
  }
  // RIVALUTA is a factor, not a percentage: income 1000, multiplier 110, RIVALUTA 1.05 and a share
  // of 1/2 give 57750.
  double valore = numeratore / denominatore * (rendita * moltiplicatore * rivaluta);

  const bool nuda = diritto == QLatin1String("NUDA PROPRIETA'");
  if (nuda || diritto == QLatin1String("USUFRUTTO")) {
    const double coeff = coefficienteUsufrutto(sistema, eta);
    if (coeff < 0.0) {
      e = EsitoValoreImmobile::TabellaMancante;
      return 0.0;
    }
    // The two rights are complementary: at coefficient 40, a full value of 57750 splits into 23100
    // of usufruct and 34650 of bare ownership. Coefficient 0 leaves the value whole.
    if (coeff > 0.0) valore = nuda ? valore - valore * coeff / 100.0 : valore * coeff / 100.0;
  }
  if (valore <= 0.0) return valore;

  // Up to the next cent, ignoring a remainder below a ten-millionth of a cent.
  double c = Arrotonda(6, valore) * 100.0;
  // A value of 100.001 is 10000.1 cents and becomes 100.01. Binary error downwards is absorbed
  // too: 1.15 * 100 may be 114.99999999999999, which becomes 115.99999999999999 and is floored to
  // 115.
  if (c - std::floor(c) > 0.0000001) c += 1.0;
  return Arrotonda(2, std::floor(c) / 100.0);
}

double CalcolaValoreImmobile(const QString& categoria, double numeratore, double denominatore, double rendita,
                             const QString& diritto, int eta, bool primaCasa, EsitoValoreImmobile* esito) {
  return CalcolaValoreImmobile(sessioneSistema(), categoria, numeratore, denominatore, rendita, diritto, eta,
                               primaCasa, esito);
}

std::optional<double> ValoreImmobileDaCampi(const QString& catasto, const QString& categoria, double rendita,
                                            const QString& diritto, double numeratore, double denominatore, int eta,
                                            bool primaCasa, EsitoValoreImmobile* esito) {
  if (esito) *esito = EsitoValoreImmobile::Calcolato;
  const bool dirittoNoto = diritto == QLatin1String("PIENA PROPRIETA'") || diritto == QLatin1String("NUDA PROPRIETA'") ||
                           diritto == QLatin1String("USUFRUTTO");
  const bool fabbricati = catasto == QLatin1String("CF");
  // An unknown right or land registry is a computed 0, not a failure, so AggiornaValoreImmobile
  // writes that 0 into the record; with nullopt it leaves the field alone.
  if (!dirittoNoto || !(fabbricati || catasto == QLatin1String("CT"))) return 0.0;
  EsitoValoreImmobile e = EsitoValoreImmobile::Calcolato;
  // Land has no category of its own and uses the TERRENI row of MULTI.
  const double valore = CalcolaValoreImmobile(fabbricati ? categoria : QStringLiteral("TERRENI"), numeratore, denominatore,
                                              rendita, diritto, eta, primaCasa, &e);
  if (esito) *esito = e;
  if (e != EsitoValoreImmobile::Calcolato) return std::nullopt;
  return valore;
}

// `campi` holds ten field names in fixed order: registry, category, income, right, numerator,
// denominator, age, first home, the flag asking for the calculation, and the field receiving the
// result. The record must already be in edit or insert state; it is changed but not posted. The
// early returns leave `esito` untouched.
bool AggiornaValoreImmobile(const QString& campi, db::Table& t, EsitoValoreImmobile* esito) {
  const QStringList c = campi.split(QLatin1Char(';'));
  if (c.size() < 10 || !t.isActive() || t.state() == db::DataSetState::Browse) return false;
  const QVariant calcola = t.value(c[8]);
  // The flag may be a text field holding "SI" or a true boolean, depending on the table.
  const bool si = calcola.typeId() == QMetaType::QString ? calcola.toString().trimmed().toUpper() == QLatin1String("SI")
                                                         : calcola.toBool();
  if (!si) return false;
  const std::optional<double> v = ValoreImmobileDaCampi(
      t.value(c[0]).toString(), t.value(c[1]).toString(), t.value(c[2]).toDouble(), t.value(c[3]).toString(),
      t.value(c[4]).toDouble(), t.value(c[5]).toDouble(), t.value(c[6]).toInt(), t.value(c[7]).toBool(), esito);
  if (!v) return false;
  t.setValue(c[9], *v);
  return true;
}

double RivalutazioneIstat(db::Session& sistema, const QDate& da, const QDate& a, QString* errore) {
  // Backwards, the coefficient is the inverse of the forward one: the linking
  // coefficients of the base changes in between must divide, not be left out.
  if (da.isValid() && a.isValid() && a < da) {
    const double avanti = RivalutazioneIstat(sistema, a, da, errore);
    // 0 means a missing index, already reported by the inner call, and must be passed on instead
    // of divided by.
    return avanti == 0.0 ? 0.0 : 1.0 / avanti;
  }
  const double i1 = indiceMese(sistema, da);
  // The second index is not looked up when the first is missing, so the message names the starting
  // month.
  const double i2 = i1 == 0.0 ? 0.0 : indiceMese(sistema, a);
  if (i1 == 0.0 || i2 == 0.0) {
    // An absent index is no index of 1: the result would mix bases and be wrong.
    const QDate& manca = i1 == 0.0 ? da : a;
    const QString testo = QStringLiteral("Manca l'indice ISTAT di %1 %2: aggiornare la tabella degli indici ISTAT")
                              .arg(NomeMese(manca.month()))
                              .arg(manca.year());
    if (errore) *errore = testo;
    else MessaggioAvviso(testo);
    return 0.0;
  }
  double k = 1.0;
  db::Query q(&sistema);
  q.setSql(QStringLiteral("SELECT %1, COEFFICIENTE FROM RACCORDOISTATNEW").arg(db::nomeSql(QStringLiteral("DATA"))));
  if (q.open()) {
    for (; !q.eof(); q.next()) {
      const QDate d = q.value(0).toDate();
      // A base change on the starting date is left out and one on the final date counts, so
      // adjoining periods do not apply it twice. With indices 120 and 105 and one coefficient of
      // 1.2 between them, the result is 1.2 * 105 / 120 = 1.05.
      if (d.isValid() && d > da && d <= a) k *= q.value(QStringLiteral("COEFFICIENTE")).toDouble();
    }
  }
  // Cleared on success, so a caller reusing the same string can take any text in it as a failure.
  if (errore) errore->clear();
  return k * i2 / i1;
}

double RivalutazioneIstat(const QDate& da, const QDate& a, QString* errore) {
  return RivalutazioneIstat(sessioneSistema(), da, a, errore);
}

}  // namespace shared
