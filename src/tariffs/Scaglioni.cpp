/*
 * Looks up the bounds and rates of the tariff tables and prices an amount by brackets. Bounds are
 * held in a list sorted by code and found by binary search; rates are found by their full code.
 * The search functions turn an amount into row numbers, and the callers append those to a prefix
 * to fetch the rates, interpolating, extrapolating or summing bracket by bracket. A lookup that
 * fails usually yields 0 or an empty result and notes the table as missing, so callers should
 * check that list before using a price.
 */
#include "tariffs/Scaglioni.h"

#include "platform/db/Query.h"
#include "platform/db/Session.h"
#include "shared/dati/Numeri.h"

#include <algorithm>
#include <cmath>

namespace tariffs {

bool TabelleScaglioni::carica(db::Session& sistema, const QString& prefisso, QString* errore) {
  // Emptied before the first query, so after a failed load no rows of an earlier tariff remain. If
  // only the second query fails, the bounds are loaded and the rates are empty.
  misure_.clear();
  aliquote_.clear();
  db::Query q(&sistema);
  q.setSql(QStringLiteral("SELECT CODICE, NUMERO FROM ") + prefisso + QStringLiteral("MISURE ORDER BY CODICE"));
  if (!q.open(errore)) return false;
  for (; !q.eof(); q.next()) misure_.append({q.value(0).toString(), q.value(1).toDouble()});
  // The database may order text by its own collation, while the binary searches compare with
  // QString's operator. Without this second sort they could miss codes that are present.
  std::stable_sort(misure_.begin(), misure_.end(), [](const Misura& a, const Misura& b) { return a.codice < b.codice; });
  q.close();
  q.setSql(QStringLiteral("SELECT CODICE, IMP1, PERC FROM ") + prefisso + QStringLiteral("TABELLE"));
  if (!q.open(errore)) return false;
  for (; !q.eof(); q.next()) aliquote_.insert(q.value(0).toString(), {q.value(1).toDouble(), q.value(2).toDouble()});
  return true;
}

void TabelleScaglioni::aggiungiMisura(const QString& codice, double numero) {
  // Inserts behind any equal code and keeps the list sorted, as the binary searches require.
  auto i = std::upper_bound(misure_.begin(), misure_.end(), codice,
                            [](const QString& c, const Misura& m) { return c < m.codice; });
  misure_.insert(i, {codice, numero});
}

void TabelleScaglioni::aggiungiAliquota(const QString& codice, double imp1, double perc) {
  aliquote_.insert(codice, {imp1, perc});
}

std::optional<Aliquota> TabelleScaglioni::aliquota(const QString& codice) const {
  auto i = aliquote_.constFind(codice);
  if (i == aliquote_.cend()) {
    // This is the difference from facoltativa: a rate asked for here is required, so its absence
    // is recorded.
    segnaMancante(codice);
    return std::nullopt;
  }
  return *i;
}

std::optional<Aliquota> TabelleScaglioni::facoltativa(const QString& codice) const {
  auto i = aliquote_.constFind(codice);
  if (i == aliquote_.cend()) return std::nullopt;
  return *i;
}

// A missing code gives the field of a default Aliquota, and aliquota has already noted the table.
double TabelleScaglioni::imp1(const QString& codice) const { return aliquota(codice).value_or(Aliquota{}).imp1; }
double TabelleScaglioni::perc(const QString& codice) const { return aliquota(codice).value_or(Aliquota{}).perc; }

QString TabelleScaglioni::tabellaVoci() const {
  if (tariffa_ == QLatin1String("2")) return QStringLiteral("INGVOCI");
  if (tariffa_ == QLatin1String("4")) return QStringLiteral("MERLONIVOCI");
  return QStringLiteral("GEOVOCI");
}

void TabelleScaglioni::segnaMancante(const QString& codice) const {
  // "p.TTT" and more: TTT names the table; anything else came from an entry that
  // lacks its table code.
  const bool codiceTabella = codice.size() >= 5 && codice.startsWith(tariffa_ + QLatin1Char('.')) &&
                             !codice.mid(2, 3).contains(QLatin1Char('.')) && (codice.size() == 5 || codice.at(5) == QLatin1Char('.'));
  const QString t = codiceTabella ? codice.mid(2, 3) : tabellaVoci();
  // Each table is listed once, however many of its codes are missing.
  if (!mancanti_.contains(t)) mancanti_.append(t);
}

namespace {

// The first bound row of table TTT: the nearest key to "p.TTT.".
int inizioTabella(const TabelleScaglioni& t, const QString& chiave) {
  const auto& m = t.misure();
  // Gives the first position not below the key, which may be the end of the list or a row of
  // another table. Callers must check both before using it.
  auto i = std::lower_bound(m.cbegin(), m.cend(), chiave, [](const Misura& r, const QString& c) { return r.codice < c; });
  return int(i - m.cbegin());
}

QString numero(const Misura& m) { return m.codice.mid(6, 2); }

}  // namespace

// Finds the first bound that is not below x. With bounds 100, 200 and 300, x = 150 and x = 200
// both give the row of 200, and x = 500 gives the last row. The bounds must rise with their codes
// for this to hold.
QString CercaScaglioneSuperiore(const TabelleScaglioni& t, const QString& tabella, double x) {
  const QString chiave = t.tariffa() + QLatin1Char('.') + tabella + QLatin1Char('.');
  const auto& m = t.misure();
  QString ultimo;
  for (int i = inizioTabella(t, chiave); i < m.size() && m.at(i).codice.left(6) == chiave; ++i) {
    if (m.at(i).numero >= x) return m.at(i).codice.mid(6, 3);
    ultimo = m.at(i).codice.mid(6, 3);
  }
  if (ultimo.isEmpty()) t.segnaMancante(chiave);
  return ultimo;
}

// Returns one row number when x lies on a bound, or two joined by "|" when it lies between them.
// With 01 = 100, 02 = 200 and 03 = 300, x = 150 gives "01|02" with limits 100 and 200, x = 200
// gives "02", and x = 500 gives "03" with an upper limit of 300.
Scaglione CercaScaglione(const TabelleScaglioni& t, const QString& tabella, double x) {
  const QString chiave = t.tariffa() + QLatin1Char('.') + tabella + QLatin1Char('.');
  const auto& m = t.misure();
  Scaglione r;
  int i = inizioTabella(t, chiave);
  if (i >= m.size() || m.at(i).codice.left(6) != chiave) {
    t.segnaMancante(chiave);
    return r;
  }
  double lo = m.at(i).numero;
  QString s = numero(m.at(i));
  QString risultato;
  // Row 00 is only a starting value and is not returned as a bracket: with 00 = 50 and 01 = 100, x
  // = 70 gives "01" alone and so no interpolation.
  if (s == QLatin1String("00")) {
    ++i;
    if (i < m.size() && m.at(i).codice.left(6) == chiave) {
      if (m.at(i).numero > x) risultato = numero(m.at(i));
      s = numero(m.at(i));
    }
  }
  for (; i < m.size() && m.at(i).codice.left(6) == chiave && risultato.isEmpty(); ++i) {
    const double n = m.at(i).numero;
    if (n == x)
      risultato = numero(m.at(i));
    else if (lo <= x && n > x)
      risultato = s + QLatin1Char('|') + numero(m.at(i));
    else {
      lo = n;
      s = numero(m.at(i));
    }
    // Beyond the table this ends as the highest bound, which is how AliquotaScaglione recognises
    // that x is out of range.
    r.superiore = n;
  }
  r.inferiore = lo;
  r.numeri = risultato.isEmpty() ? s : risultato;
  return r;
}

double EstrapolaAliquota(const TabelleScaglioni& t, const QString& codice, double x, double h) {
  const auto r = t.aliquota(codice);
  // The row 00 of the same column holds the exponent, not a rate. Both lookups run before the
  // test, so both gaps are noted. With a rate of 2, x = 400, h = 100 and exponent -0.5 the result
  // is 2 x 4^-0.5 = 1.
  const auto k = t.aliquota(codice.left(9) + QStringLiteral("00"));
  if (!r || !k || h <= 0) return 0;
  return r->perc * std::pow(x / h, k->perc);
}

double AliquotaScaglione(const TabelleScaglioni& t, const QString& prefisso, double x, CampoAliquota campo,
                         bool estrapola) {
  const Scaglione s = CercaScaglione(t, prefisso.mid(2, 3), x);
  if (s.numeri.isEmpty()) return 0;
  if (estrapola && s.superiore < x) return EstrapolaAliquota(t, prefisso + s.numeri, x, s.superiore);
  auto valore = [&](const QString& n) {
    return campo == CampoAliquota::Imp1 ? t.imp1(prefisso + n) : t.perc(prefisso + n);
  };
  // A single number needs no interpolation; otherwise the numbers before and after the bar give
  // the rates at the lower and upper limits.
  if (!s.numeri.contains(QLatin1Char('|'))) return valore(s.numeri);
  return InterpolaScaglione(x, s.inferiore, s.superiore, valore(s.numeri.section(QLatin1Char('|'), 0, 0)),
                            valore(s.numeri.section(QLatin1Char('|'), 1, 1)));
}

double QuotaPrestazione(const TabelleScaglioni& t, const QString& colonna, const QString& riga,
                        const QString& tipoOpera) {
  double s = t.perc(colonna + riga);
  const QString aggiornamento = t.tariffa() + QStringLiteral(".I20.14.") + riga;
  // The existence test comes first because perc would note an absent row as missing, and this one
  // is optional. The factor multiplies as stored, without a division by 100.
  if (tipoOpera == QLatin1String("Aggiornamento di progetto") && t.esiste(aggiornamento)) s *= t.perc(aggiornamento);
  return s;
}

namespace {

double sommaScaglioni(const TabelleScaglioni& t, const QString& prefisso, double x, CampoAliquota campo) {
  const auto& m = t.misure();
  // The surveyors' progressive tables carry their own bounds under the column
  // ("1.TTT.NN.RR"); the engineers' brackets are the points of the group ("2.GGG.PP").
  QString primo = prefisso + QStringLiteral("01");
  int i = inizioTabella(t, primo);
  if ((i >= m.size() || m.at(i).codice != primo) && t.tariffa() != QLatin1String("1")) {
    primo = prefisso.left(6) + QStringLiteral("01");
    i = inizioTabella(t, primo);
  }
  if (i >= m.size() || m.at(i).codice != primo) {
    t.segnaMancante(prefisso);
    return 0;
  }
  // Percentages are divided by 100; amounts apply per unit of x.
  const double unita = campo == CampoAliquota::Perc ? 100 : 1;
  double somma = 0, precedente = 0, limite = m.at(i).numero;
  for (;;) {
    const QString riga = prefisso + m.at(i).codice.mid(6, 2);
    const double r = campo == CampoAliquota::Perc ? t.perc(riga) : t.imp1(riga);
    // Only the part of x inside a bracket takes that bracket's rate. With engineers' bounds 100
    // and 300 at 10 and 5 percent, x = 200 gives 10 + 5 = 15.
    if (x <= limite) return somma + (x - precedente) * r / unita;
    somma += (limite - precedente) * r / unita;
    ++i;
    // Past the last bound the last rate goes on: in the same table x = 500 gives 10 + 10 + 10 =
    // 30.
    if (i >= m.size() || m.at(i).codice.left(5) != prefisso.left(5)) return somma + (x - limite) * r / unita;
    precedente = limite;
    limite = m.at(i).numero;
  }
}

}  // namespace

double CalcolaScaglioniPercentuale(const TabelleScaglioni& t, const QString& prefisso, double x) {
  return sommaScaglioni(t, prefisso, x, CampoAliquota::Perc);
}

double CalcolaScaglioniImporto(const TabelleScaglioni& t, const QString& prefisso, double x) {
  return sommaScaglioni(t, prefisso, x, CampoAliquota::Imp1);
}

// Needs an exact code. An empty optional keeps a missing bound apart from a bound of 0.
std::optional<double> NumeroMisura(const TabelleScaglioni& t, const QString& codice) {
  const auto& m = t.misure();
  const int i = inizioTabella(t, codice);
  if (i < m.size() && m.at(i).codice == codice) return m.at(i).numero;
  t.segnaMancante(codice);
  return std::nullopt;
}

double InterpolaScaglione(double x, double x0, double x1, double y0, double y1) {
  // Equal bounds leave no interval to interpolate over, so the lower value is returned.
  if (x1 == x0) return y0;
  return shared::InterpolazioneLineare(x, x0, x1, y0, y1);
}

// On 1000 with increases of 10 and 20, progressive application gives 1000 x 1.1 x 1.2 = 1320, and
// the plain sum gives 1000 x 1.3 = 1300. An empty list returns the total unchanged either way.
double ApplicaAumenti(double totale, const QVector<double>& percentuali, bool progressivi) {
  if (progressivi) {
    for (double p : percentuali) totale *= 1 + p / 100;
    return totale;
  }
  double somma = 0;
  for (double p : percentuali) somma += p;
  return totale * (1 + somma / 100);
}

QString FormattaQuattroDecimali(double x) { return shared::FormattaNumero(4, false, x); }

}  // namespace tariffs
