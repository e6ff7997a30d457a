/*
 * Computes the VAT settlement of a period and keeps it as a row of a memory table. The table must
 * first be made with crea; calcola then reads the archive, sums by VAT code and writes a row,
 * while ricalcola works only from the amounts already in the current row, after they have been
 * edited. limite gives the ceiling for tax credits that ricalcola applies. Amounts are stored in
 * euros but added and compared as whole cents, and the table is dropped with the object.
 */
#include "taxfiles/LiquidazioneIVA.h"

#include "platform/db/Definizioni.h"
#include "platform/db/Query.h"
#include "platform/db/Session.h"
#include "shared/dati/Numeri.h"
#include "taxfiles/DocumentiComunicazioni.h"
#include "shared/servizi/ServiziAree.h"
#include "shared/servizi/ServiziContabilita.h"

#include <QHash>
#include <QSet>
#include <cmath>

namespace taxfiles {

namespace {

const QString& kParcella = kParcellaEmessa;
const QString& kNotaCliente = kNotaCreditoCliente;
const QString& kPassiva = kFatturaPassiva;
const QString& kNotaFornitore = kNotaCreditoFornitore;

// Whole cents keep sums and comparisons exact: 12.34 is handled as 1234 and turned back only when
// it is stored.
qint64 cent(double v) { return InCentesimi(v); }
double euro(qint64 c) { return DaCentesimi(c); }

// Taxable, VAT and non-deductible VAT of one VAT code, in cents.
struct Terna {
  qint64 t = 0, v = 0, n = 0;
};

// The codes that count: those of the VAT table and, for a rate above 0, its
// non-deductible variant that purchase summaries carry.
bool CodiciIVA(db::Session& dati, QSet<QString>* codici, QString* errore) {
  db::Query tabella(&dati);
  tabella.setReadOnly(true);
  tabella.setSql(QStringLiteral("SELECT CODICEIVA, PERCENTUALE FROM TABELLAIVA"));
  if (!tabella.open(errore)) return false;
  for (; !tabella.eof(); tabella.next()) {
    const QString c = tabella.value(0).toString();
    codici->insert(c);
    // A code "22" with rate 22 admits both "22" and "22 ND"; a code with rate 0, or with no rate,
    // admits only itself.
    if (tabella.value(1).toDouble() > 0) codici->insert(c + QStringLiteral(" ND"));
  }
  return true;
}

// The cash book keeps no purchase summaries worth the name: D is the documents' deductible VAT.
bool IvaDetraibileCassa(db::Session& dati, const RichiestaLiquidazione& r, const QDate& fineAcquisti,
                        qint64* detratta, QString* errore) {
  const PeriodoLiquidazione& p = r.periodo;
  db::Query c(&dati);
  c.setReadOnly(true);
  c.setSql(QStringLiteral("SELECT TIPODOCUMENTO, TOTALEIVADETRAIBILE FROM FATTURE "
                          "WHERE ANNO = ? AND TIPODOCUMENTO IN (?, ?) AND DATA >= ? AND DATA <= ?") +
           QString::fromLatin1(r.passiveAnnotate ? " AND DATAFATTURAPASSIVA >= ? AND DATAFATTURAPASSIVA <= ?" : ""));
  QVariantList cassa{r.anno, kPassiva, kNotaFornitore, p.inizio, fineAcquisti};
  if (r.passiveAnnotate) cassa << p.inizio << p.fine;
  for (const QVariant& v : cassa) c.addBind(v);
  if (!c.open(errore)) return false;
  *detratta = 0;
  // Starts again from zero, so the figure already summed from the summaries is replaced and not
  // added to. Credit notes count negative: an invoice with 100.00 and a note with 20.00 leave 8000
  // cents.
  for (; !c.eof(); c.next()) *detratta += (c.value(0).toString() == kNotaFornitore ? -1 : 1) * cent(c.value(1).toDouble());
  return true;
}

}  // namespace

db::TableDef DefinizioneLiquidazioneIVA() {
  db::TableDef d;
  d.name = kTabellaLiquidazione;
  // Fields become columns in the order of these calls, and a size left out is 0.
  auto a = [&](const char* nome, QChar tipo, int misura = 0) { d.fields.append({QLatin1String(nome), tipo, misura}); };
  a("IDUNICO", '+');
  a("CONTRIBUENTE-CODFIS", 'A', 16);
  a("CONTRIBUENTE-PIVA", 'A', 11);
  a("CONTRIBUENTE-NATURA", 'A', 1);
  a("ANNOIMPOSTA", 'A', 4);
  a("DICHIARANTE-CODFIS", 'A', 16);
  a("DICHIARANTE-CARICA", 'A', 2);
  a("INTERMEDIARIO", 'L');
  a("INTERMEDIARIO-IMPEGNO", 'A', 1);
  a("INTERMEDIARIO-DATAIMPEGNO", 'D');
  a("INTERMEDIARIO-CODFIS", 'A', 16);
  a("MESE", 'A', 2);
  a("TRIMESTRE", 'A', 1);
  a("SUBFORNITURA", 'L');
  a("EVENTIECC", 'A', 1);
  for (const char* n : {"TOTOPERAZIONIATTIVE", "TOTOPERAZIONIPASSIVE", "IVAESIGIBILE", "IVADETRATTA", "IVADOVUTA",
                        "IVACREDITO", "DEBITOPREC", "CREDITOPERIODOPREC", "CREDITOANNOPREC", "VERSAMENTIAUTOUE",
                        "CREDITIIMPOSTA", "INTERESSIDOVUTI"})
    a(n, '#');
  a("METODO", 'I');
  for (const char* n : {"ACCONTO", "IMPORTODAVERSARE", "IMPORTOACREDITO"}) a(n, '#');
  // Rows stay in the order they were made.
  d.indexes = {{QStringLiteral("Primario"), {QStringLiteral("IDUNICO")}, true, true}};
  return d;
}

// Quarter 2 starts in month (2 - 1) * 3 + 1 = 4, so it runs from 1 April to 30 June with purchases
// up to 15 July. Quarter 5 is brought back to 4 and starts in month 10. Out of range, all three
// dates stay null.
PeriodoLiquidazione PeriodoTrimestre(int anno, int trimestre) {
  if (trimestre < 1 || trimestre > 5) return {};
  const int primo = (qMin(trimestre, 4) - 1) * 3 + 1;
  PeriodoLiquidazione p;
  p.inizio = QDate(anno, primo, 1);
  p.fine = p.inizio.addMonths(3).addDays(-1);
  // The last quarter ends its purchases with the year; month 10 + 3 would not be a valid one.
  p.fineAcquisti = primo == 10 ? p.fine : QDate(anno, primo + 3, 15);
  return p;
}

PeriodoLiquidazione PeriodoMese(int anno, int mese) {
  if (mese < 1 || mese > 12) return {};
  PeriodoLiquidazione p;
  p.inizio = QDate(anno, mese, 1);
  // daysInMonth takes care of February in leap years.
  p.fine = QDate(anno, mese, p.inizio.daysInMonth());
  p.fineAcquisti = mese == 12 ? p.fine : QDate(anno, mese + 1, 15);
  return p;
}

// Totals of one period in cents. somme adds to the first three, so it must be given a fresh,
// zeroed one.
struct LiquidazioneIVA::Somme {
  qint64 attive = 0, esigibile = 0, passive = 0, detratta = 0;
};

// Only prepares the table object; it cannot be used until crea has opened it. The session is held
// by reference and must outlive this object, whose destructor still uses it.
LiquidazioneIVA::LiquidazioneIVA(db::Session& dati) : dati_(dati) {
  t_.setSession(&dati_);
  t_.setMemory(true);
  t_.setTableName(kTabellaLiquidazione);
}

LiquidazioneIVA::~LiquidazioneIVA() {
  // Closed before the table under it is dropped.
  t_.close();
  dati_.dropMemoryTable(kTabellaLiquidazione);
}

bool LiquidazioneIVA::crea(QString* errore) {
  // Makes a second call possible: the open table is closed before it is replaced.
  t_.close();
  // A table of that name left by a form that closed badly is not ours to reuse.
  dati_.dropMemoryTable(kTabellaLiquidazione);
  return dati_.createMemoryTable(DefinizioneLiquidazioneIVA(), errore) && t_.open(errore);
}

// A null field counts as 0.
double LiquidazioneIVA::importo(const QString& campo) const { return shared::Arrotonda(2, t_.value(campo).toDouble()); }

// Sales and purchases are gathered by VAT code first and totalled at the end, since whether a code
// counts depends on its net amounts. Codes that CodiciIVA does not give are left out of both.
bool LiquidazioneIVA::somme(const RichiestaLiquidazione& r, Somme* s, QString* errore) {
  const PeriodoLiquidazione& p = r.periodo;
  QSet<QString> codici;
  if (!CodiciIVA(dati_, &codici, errore)) return false;
  QHash<QString, Terna> vendite, acquisti;
  // The service is optional: without it no deferred VAT is added. Its shares go in first, so the
  // immediate summaries of the same code are then added on top.
  if (const auto& differita = shared::ServiziAree::contabilita().ivaDifferitaIncassata) {
    QVector<shared::QuotaIvaDifferita> quote;
    if (!differita(dati_, p.inizio, p.fine, &quote, errore)) return false;
    for (const shared::QuotaIvaDifferita& q : quote)
      if (codici.contains(q.codice)) vendite[q.codice] = {cent(q.imponibile), cent(q.imposta), 0};
  }
  // One pass over the year's numbered, immediate-VAT summaries, each kind in its window,
  // summed by code, kind and split payment (the amounts are stored to the cent).
  const QDate fineAcquisti = r.passiveAnnotate ? p.fineAcquisti : p.fine;
  db::Query q(&dati_);
  q.setReadOnly(true);
  // A null IVADIFFERITA counts as immediate VAT. SPLITPAYMENT is in the grouping because such
  // sales count in the taxable total but not in the VAT, which could not be told apart once summed
  // together.
  q.setSql(QStringLiteral("SELECT R.CODICEIVA, SUM(R.IMPONIBILE), SUM(R.IMPORTOIVA), SUM(R.IMPORTOIVADETRAIBILE), "
                          "F.TIPODOCUMENTO, F.SPLITPAYMENT FROM RIEPILOGOIVA R JOIN FATTURE F ON F.IDUNICO = R.CODPARCELLA "
                          "WHERE F.ANNO = ? AND F.NUMDOCUMENTO >= ? AND (F.IVADIFFERITA IS NULL OR F.IVADIFFERITA = ?) AND "
                          "((F.TIPODOCUMENTO IN (?, ?) AND F.DATA >= ? AND F.DATA <= ?) OR "
                          "(F.TIPODOCUMENTO IN (?, ?) AND F.DATA >= ? AND F.DATA <= ?") +
           QString::fromLatin1(r.passiveAnnotate ? " AND F.DATAFATTURAPASSIVA >= ? AND F.DATAFATTURAPASSIVA <= ?))" : "))") +
           QStringLiteral(" GROUP BY R.CODICEIVA, F.TIPODOCUMENTO, F.SPLITPAYMENT"));
  // The order must follow the placeholders: year, lowest number, deferred flag, then types and
  // dates of sales, then those of purchases.
  QVariantList valori{r.anno, 1, false, kParcella, kNotaCliente, p.inizio, p.fine, kPassiva, kNotaFornitore, p.inizio, fineAcquisti};
  if (r.passiveAnnotate) valori << p.inizio << p.fine;
  for (const QVariant& v : valori) q.addBind(v);
  if (!q.open(errore)) return false;
  for (; !q.eof(); q.next()) {
    const QString codice = q.value(0).toString();
    if (!codici.contains(codice)) continue;
    const QString tipo = q.value(4).toString();
    const qint64 imponibile = cent(q.value(1).toDouble()), iva = cent(q.value(2).toDouble()),
                 detraibile = cent(q.value(3).toDouble());
    // Credit notes of either side reduce their own side's totals.
    const qint64 segno = tipo == kNotaCliente || tipo == kNotaFornitore ? -1 : 1;
    if (tipo == kParcella || tipo == kNotaCliente) {
      Terna& x = vendite[codice];
      x.t += segno * imponibile;
      // Under split payment the client pays the VAT to the treasury.
      if (!q.value(5).toBool()) x.v += segno * iva;
    } else {
      Terna& x = acquisti[codice];
      x.t += segno * imponibile;
      // For purchases only the deductible part is kept as VAT and the rest goes to `n`: 22.00 of
      // VAT with 8.80 deductible gives 880 and 1320.
      x.v += segno * detraibile;
      x.n += segno * (iva - detraibile);
    }
  }
  // A code whose documents cancel out, such as an invoice and its full credit note, adds nothing.
  // `n` is 0 for sales, so there the taxable amount decides alone.
  for (const Terna& x : std::as_const(vendite))
    if (x.t != 0 || x.n != 0) {
      s->attive += x.t;
      s->esigibile += x.v;
    }
  for (const Terna& x : std::as_const(acquisti))
    if (x.t != 0 || x.n != 0) {
      s->passive += x.t;
      s->detratta += x.v;
    }
  // Only the deductible VAT is taken from the documents here; the purchases' taxable total stays
  // as summed above.
  return !r.primaNota || IvaDetraibileCassa(dati_, r, fineAcquisti, &s->detratta, errore);
}

bool LiquidazioneIVA::calcola(const RichiestaLiquidazione& r, bool modifica, QString* errore) {
  CursoreOccupato cursore;
  Somme s;
  // Everything is read before the row is touched, so a failed query leaves the table as it was.
  if (!somme(r, &s, errore)) return false;
  // Asking to change a row in an empty table makes a new one instead.
  const bool riga = modifica && !t_.isEmpty();
  if (!(riga ? t_.edit() : t_.append())) {
    if (errore) *errore = t_.lastError();
    return false;
  }
  auto metti = [&](const char* campo, qint64 c) { t_.setValue(QLatin1String(campo), euro(c)); };
  t_.setValue(QStringLiteral("TRIMESTRE"), r.trimestre);
  // A later month's row starts with the first method, as the first row does.
  if (t_.value(QStringLiteral("METODO")).isNull()) t_.setValue(QStringLiteral("METODO"), 1);
  t_.setValue(QStringLiteral("MESE"), r.mese);
  metti("TOTOPERAZIONIATTIVE", s.attive);
  metti("TOTOPERAZIONIPASSIVE", s.passive);
  metti("IVAESIGIBILE", s.esigibile);
  metti("IVADETRATTA", s.detratta);
  // With 1000.00 due and 400.00 deductible the balance is 60000 cents. An earlier credit of 100.00
  // and no advance leave x at 50000; at 1 per cent the interest is 500 and the amount to pay
  // 505.00.
  const qint64 saldo = s.esigibile - s.detratta;
  metti("IVADOVUTA", saldo > 0 ? saldo : 0);
  metti("IVACREDITO", saldo > 0 ? 0 : -saldo);
  // On a new row these two fields are still empty and count as 0; on a changed row the amounts
  // already there are used.
  const qint64 x = saldo - cent(importo(QStringLiteral("CREDITOPERIODOPREC"))) - cent(importo(QStringLiteral("ACCONTO")));
  // Interest is due only on an amount to pay and when asked for. The rate is held between 0 and
  // 100, and the result is rounded to the cent.
  const qint64 interessi = x > 0 && r.interessi ? cent(euro(x) * qBound(0.0, r.tasso, 100.0) / 100) : 0;
  metti("INTERESSIDOVUTI", interessi);
  metti("IMPORTODAVERSARE", x > 0 ? x + interessi : 0);
  metti("IMPORTOACREDITO", x < 0 ? -x : 0);
  if (!t_.post(errore)) return false;
  // A new row is found again by its key, so that it is the current one on return.
  if (!riga) t_.moveToKey(t_.lastInsertedKey());
  return true;
}

// Without an open table or a row, or when the row cannot be edited, it changes nothing and returns
// a disabled limit.
LimiteCreditiImposta LiquidazioneIVA::ricalcola() {
  LimiteCreditiImposta limite;
  if (!t_.isActive() || t_.isEmpty()) return limite;
  auto c = [&](const char* campo) { return cent(importo(QLatin1String(campo))); };
  // An edit already under way is left open and unposted for whoever began it; otherwise the edit
  // is opened and posted here.
  const bool inModifica = t_.state() != db::DataSetState::Browse;
  if (!inModifica && !t_.edit()) return limite;
  auto metti = [&](const char* campo, qint64 v) { t_.setValue(QLatin1String(campo), euro(v)); };
  const qint64 esigibile = c("IVAESIGIBILE"), detratta = c("IVADETRATTA");
  // Written before the limit is asked for, because limite reads IVADOVUTA back from the row.
  metti("IVADOVUTA", detratta < esigibile ? esigibile - detratta : 0);
  metti("IVACREDITO", detratta > esigibile ? detratta - esigibile : 0);
  // B, what the tax credits may bring down at most.
  limite = this->limite();
  const qint64 b = cent(limite.massimo);
  // Must come before the totals, which take the reduced credit. With VAT due 600.00, an earlier
  // credit of 100.00 and interest of 5.00, B is 500.00; a tax credit of 700.00 becomes 500.00, so
  // 605.00 against 600.00 leaves 5.00 to pay.
  if (!limite.abilitato) metti("CREDITIIMPOSTA", 0);
  else if (c("CREDITIIMPOSTA") > b) metti("CREDITIIMPOSTA", b);
  // The interest is taken as it stands in the row, not worked out again.
  const qint64 debito = c("DEBITOPREC") + c("IVADOVUTA") + c("INTERESSIDOVUTI");
  const qint64 credito = c("CREDITOPERIODOPREC") + c("IVACREDITO") + c("CREDITOANNOPREC") + c("VERSAMENTIAUTOUE") +
                         c("CREDITIIMPOSTA") + c("ACCONTO");
  metti("IMPORTODAVERSARE", debito > credito ? debito - credito : 0);
  metti("IMPORTOACREDITO", credito > debito ? credito - debito : 0);
  if (!inModifica) t_.post();
  return limite;
}

LimiteCreditiImposta LiquidazioneIVA::limite() const {
  auto c = [&](const char* campo) { return cent(importo(QLatin1String(campo))); };
  // Interest, ACCONTO and IVACREDITO do not enter B. At zero or below there is nothing for a tax
  // credit to reduce, so the limit is disabled with a maximum of 0.
  const qint64 b = c("DEBITOPREC") + c("IVADOVUTA") - c("CREDITOPERIODOPREC") - c("CREDITOANNOPREC") - c("VERSAMENTIAUTOUE");
  return {b > 0, b > 0 ? euro(b) : 0};
}

// Removes from the end, so the first row is never the one deleted, and leaves it current. With one
// row or none, nothing is removed.
void LiquidazioneIVA::tieniPrimaRiga() {
  while (t_.recordCount() > 1 && t_.last()) t_.remove();
  t_.first();
}

}  // namespace taxfiles
