/*
 * Works out a practice's economic summary: costs, fund, VAT, total due, amount collected and
 * balance. Two readers total the ITER and FATTURE rows, while the calculations are plain functions
 * on structs that never touch the database. CalcolaRiepilogo joins them, reading first and then
 * computing. The queries run on the session passed in, so they work within a transaction the
 * caller has open on it.
 */
#include "practices/economia/AnalisiEconomica.h"

#include "platform/db/Query.h"

namespace practices {

// Example: expenses 100, fees 900, general expenses 10%, other costs 50, advances 200, fund 4%,
// VAT 22%. T1 is 1000, SG 100 and T2 1350; the fund on 1150 is 46, VAT on 1196 is 263.12, and the
// automatic T3 is 1659.12.
RiepilogoEconomico CalcolaCosti(const TotaliSpese& t, const ParametriAnalisi& p) {
  // Extended precision for the chain, as the analysis has always computed it.
  using E = long double;
  RiepilogoEconomico r;
  r.SS = t.spese;
  r.PE = t.prestazioni;
  r.SE = t.anticipazioni;
  r.AC = p.altriCosti;
  const E t1 = E(r.SS) + E(r.PE);
  const E sg = E(p.aliquotaSpeseGenerali) * t1 / 100;
  const E t2 = E(p.altriCosti) + (t1 + sg) + E(r.SE);
  // Advances are paid on the client's behalf: they bear neither fund nor VAT.
  const E cp = E(p.aliquotaCassa) * (t2 - E(r.SE)) / 100;
  const E iva = E(p.aliquotaIva) * (t2 + cp - E(r.SE)) / 100;
  r.T1 = double(t1);
  r.SG = double(sg);
  r.T2 = double(t2);
  r.CP = double(cp);
  r.I = double(iva);
  // In taxable-only mode the automatic total stops at T2, without fund and VAT; a typed total is
  // taken as it is.
  if (p.totaleAutomatico)
    r.T3 = p.soloImponibile ? r.T2 : double(t2 + iva + cp);
  else
    r.T3 = p.totaleDigitato;
  r.preventivoSpese = t.preventivoSpese;
  r.preventivoPrestazioni = t.preventivoPrestazioni;
  // The estimate bears general expenses at the same rate, but no fund, VAT or other costs.
  r.preventivoSpeseGenerali =
      double(E(p.aliquotaSpeseGenerali) * (E(t.preventivoSpese) + E(t.preventivoPrestazioni)) / 100);
  r.preventivoTotale = double(E(t.preventivoSpese) + E(t.preventivoPrestazioni) + E(r.preventivoSpeseGenerali));
  return r;
}

double QuotaIncassata(const ParcellaPratica& f, bool soloImponibile) {
  const double segno = f.notaDiCredito ? -1.0 : 1.0;
  // The withholding never reaches the practice, so it is not counted as collected: 1220 with 200
  // withheld and a balance of 510 gives 510.
  const double incassato = f.totaleDocumento - (f.saldo + f.totaleRitenuta);
  if (!soloImponibile) return segno * incassato;
  // The collected share of the net fees and of the amounts outside VAT.
  double percentuale = 0;
  // A settled document counts in full. The ratio would fall short because of the withholding: 1020
  // collected out of 1220 is only about 83.6%.
  if (f.saldo == 0)
    percentuale = 100;
  else if (f.totaleDocumento != 0)
    percentuale = incassato / f.totaleDocumento * 100;
  return segno * (f.totaleNonImponibile + (f.compensoNetto + f.totaleEscluso + f.totaleEsente)) * percentuale / 100;
}

double SaldoDovuto(double totaleDovuto, double parcellePagate, double acconti) {
  // A total due of 0 stands for none set and gives 0 instead of a negative balance. Otherwise 1000
  // due, 300 paid and 200 in advances leave 500, and an overpayment comes out negative.
  return totaleDovuto != 0 ? totaleDovuto - (parcellePagate + acconti) : 0;
}

bool LeggiTotaliSpese(db::Session& s, qint64 pratica, TotaliSpese* t, QString* errore) {
  *t = {};
  db::Query q(&s);
  q.setReadOnly(true);
  q.setSql(QStringLiteral("SELECT TIPODSP, SUM(TOTALE) AS TOTALESP, SUM(PREVENTIVOSPESE) AS TOTALEPREVSPESE, "
                          "SUM(PREVENTIVOPRESTAZIONI) AS TOTALEPREVPRESTAZIONI FROM ITER WHERE IDPRATICA = ? "
                          "GROUP BY TIPODSP"));
  q.addBind(pratica);
  if (!q.open(errore)) return false;
  for (; !q.eof(); q.next()) {
    // Grouping yields one row per type, so a plain assignment is enough; types other than these
    // three add only to the estimates.
    const QString tipo = q.value(0).toString();
    const double totale = q.value(1).toDouble();
    if (tipo == QLatin1String("2"))
      t->spese = totale;
    else if (tipo == QLatin1String("3"))
      t->prestazioni = totale;
    else if (tipo == QLatin1String("4"))
      t->anticipazioni = totale;
    // The estimate covers every row of the practice, the tree's included.
    t->preventivoSpese += q.value(2).toDouble();
    t->preventivoPrestazioni += q.value(3).toDouble();
  }
  return true;
}

bool LeggiParcellePagate(db::Session& s, qint64 pratica, bool soloImponibile, double* pagate, QString* errore) {
  *pagate = 0;
  db::Query q(&s);
  q.setReadOnly(true);
  q.setSql(QStringLiteral("SELECT TIPODOCUMENTO, SALDO, TOTALEDOCUMENTO, COMPENSONETTO, TOTALEESCLUSO, TOTALEESENTE, "
                          "TOTALENONIMPONIBILE, TOTALERITACC FROM FATTURE WHERE PRATICA = ? AND STAMPATA = ? "
                          "AND TIPODOCUMENTO IN (?, ?)"));
  // Bound in the order of the question marks. The credit note's text is compared again below to
  // set the sign, so the two must stay identical.
  q.addBind(pratica);
  q.addBind(true);
  q.addBind(QStringLiteral("Parcella emessa"));
  q.addBind(QStringLiteral("Nota di credito a cliente"));
  if (!q.open(errore)) return false;
  for (; !q.eof(); q.next()) {
    ParcellaPratica f;
    f.notaDiCredito = q.value(0).toString() == QLatin1String("Nota di credito a cliente");
    f.saldo = q.value(1).toDouble();
    f.totaleDocumento = q.value(2).toDouble();
    f.compensoNetto = q.value(3).toDouble();
    f.totaleEscluso = q.value(4).toDouble();
    f.totaleEsente = q.value(5).toDouble();
    f.totaleNonImponibile = q.value(6).toDouble();
    f.totaleRitenuta = q.value(7).toDouble();
    *pagate += QuotaIncassata(f, soloImponibile);
  }
  return true;
}

bool CalcolaRiepilogo(db::Session& s, qint64 pratica, const ParametriAnalisi& p, double acconti, RiepilogoEconomico* r,
                      QString* errore) {
  TotaliSpese t;
  double pagate = 0;
  // The first read that fails ends the work, so errore comes from that one and *r is left
  // untouched.
  if (!LeggiTotaliSpese(s, pratica, &t, errore) || !LeggiParcellePagate(s, pratica, p.soloImponibile, &pagate, errore))
    return false;
  *r = CalcolaCosti(t, p);
  r->PP = pagate;
  r->AR = acconti;
  // Has to follow the lines that set PP and AR, since it reads both back from the record.
  r->SD = SaldoDovuto(r->T3, r->PP, r->AR);
  return true;
}

}  // namespace practices
