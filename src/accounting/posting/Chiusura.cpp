/*
 * Generates the year-end closing entries and the next year's opening entry from the MOVIMENTI
 * journal. Closing sums the year's lines, refreshes the account balances, moves costs and revenues
 * to a profit and loss account, then moves assets, liabilities, subjects and the result to a
 * balance sheet account. Opening reads back the balance sheet closing lines of the year before and
 * posts them on the opposite side, so it depends on that closing having run. Each works in a
 * single transaction under the accounting year's lock and refuses a second run. The two Esegui
 * functions add the questions and messages around them.
 */
#include "accounting/posting/Chiusura.h"

#include "accounting/posting/Documento.h"
#include "accounting/posting/Movimenti.h"
#include "platform/db/Query.h"
#include "platform/db/Session.h"
#include "shared/dati/Globali.h"
#include "shared/dati/Messaggi.h"
#include "shared/dati/Numeri.h"

#include <QDate>
#include <QHash>
#include <QVector>

namespace accounting {

namespace {

// Transit accounts that the closing entries pass through. Both codes start with "05", the prefix
// AperturaConti uses to leave them out of the opening.
const QString Patrimoniale = QStringLiteral("05.02.");
const QString ProfittiPerdite = QStringLiteral("05.03.");

// Natura is 1 for assets, 2 for liabilities, 3 for costs and 4 for revenues. A positive saldo lies
// on the usual side for that nature, a negative one on the other. Whole cents keep the sums and
// the comparison of costs with revenues exact.
struct Conto {
  QString codice;
  int natura;
  qint64 saldo;  // cents
};

// The flag is joined into the SQL as a column name, which cannot be bound, so it must be a literal
// from the code and not input. Failure is told by the error text, because a count of 0 is a valid
// answer.
bool movimentiFlag(db::Session& dati, int anno, const char* flag, bool* esistono, QString* errore) {
  QString e;
  const QVariant n = db::scalar(dati,
                                QStringLiteral("SELECT COUNT(*) FROM MOVIMENTI WHERE ANNO = ? AND ") +
                                    QString::fromLatin1(flag) + QStringLiteral(" = ?"),
                                {anno, true}, &e);
  if (!e.isEmpty()) {
    if (errore) *errore = e;
    return false;
  }
  *esistono = n.toLongLong() > 0;
  return true;
}

QString messaggioGiaEseguita(const char* cosa, int anno) {
  return QStringLiteral("I movimenti di %1 dei conti per l'anno contabile %2 sono già stati generati")
      .arg(QString::fromLatin1(cosa))
      .arg(anno);
}

// The year's lines summed in one pass: by account and side, by subject and side,
// and whether any of them is a closing line.
struct SommeAnno {
  QHash<QString, qint64> dare, avere;  // account lines, cents
  QHash<qint64, qint64> soggetti;      // credit minus debit, cents
  bool chiuso = false;
};

bool sommeAnno(db::Session& dati, int anno, SommeAnno* s, QString* errore) {
  db::Query q(&dati);
  // The placeholders are bound in textual order: the closing flag in the CASE first, then the
  // year. MAX gives 1 for a group as soon as one of its lines is a closing line.
  q.setSql(QStringLiteral("SELECT CONTOALFA, IDCLIENTEFORNITORE, SEGNO, SUM(IMPORTO), "
                          "MAX(CASE WHEN MOVIMENTOCHIUSURA = ? THEN 1 ELSE 0 END) FROM MOVIMENTI WHERE ANNO = ? "
                          "GROUP BY CONTOALFA, IDCLIENTEFORNITORE, SEGNO"));
  q.addBind(true);
  q.addBind(anno);
  if (!q.open(errore)) return false;
  for (; !q.eof(); q.next()) {
    const qint64 c = Centesimi(q.value(3).toDouble());
    const bool dare = q.value(2).toString() == Dare;
    if (q.value(4).toInt() == 1) s->chiuso = true;
    // A line with a subject counts for the subject alone and not for its account, otherwise the
    // amount would be closed twice. Adding is needed because a key can come from several groups:
    // one subject under different accounts, or an account whose lines hold both NULL and 0 as
    // subject.
    if (const qint64 soggetto = q.value(1).toLongLong())
      s->soggetti[soggetto] += dare ? -c : c;
    else
      (dare ? s->dare : s->avere)[q.value(0).toString()] += c;
  }
  return true;
}

// Account balances by nature (debit minus credit for assets and costs, credit minus
// debit for liabilities and revenues), written to PIANODEICONTI.SALDO.
bool saldiConti(db::Session& dati, const SommeAnno& somme, QVector<Conto>* conti, QString* errore) {
  // Clearing everything first lets the loop skip zero balances and leaves no old figure on
  // accounts without movements.
  if (!dati.execute(QStringLiteral("UPDATE PIANODEICONTI SET SALDO = 0"), {}, errore)) return false;
  db::Query q(&dati);
  q.setSql(QStringLiteral("SELECT IDUNICO, CODICEALFA, NATURA FROM PIANODEICONTI ORDER BY CODICEALFA, IDUNICO"));
  if (!q.open(errore)) return false;
  db::Query aggiorna(&dati);
  aggiorna.setSql(QStringLiteral("UPDATE PIANODEICONTI SET SALDO = ? WHERE IDUNICO = ?"));
  for (; !q.eof(); q.next()) {
    const QString codice = q.value(1).toString();
    const int natura = q.value(2).toInt();
    // Accounts of any other nature are neither balanced nor closed.
    if (natura < 1 || natura > 4) continue;
    const qint64 d = somme.dare.value(codice), a = somme.avere.value(codice);
    // An asset with 100.00 debit and 30.00 credit gives 10000 - 3000 = 7000 cents, stored as
    // 70.00. A liability with the same lines gives -7000.
    const qint64 saldo = (natura == 1 || natura == 3) ? d - a : a - d;
    conti->append({codice, natura, saldo});
    if (saldo == 0) continue;
    aggiorna.clearBinds();
    aggiorna.addBind(double(saldo) / 100);
    aggiorna.addBind(q.value(0));
    if (!aggiorna.exec(errore)) return false;
  }
  return true;
}

// Amounts leave cents only here, when a movement line is written: 12345 becomes 123.45.
double euro(qint64 cent) { return double(cent) / 100; }

}  // namespace

// Balances are read once, before any closing line is written, so the figures below are those of
// the ordinary movements. GiaEseguita is returned before the stored balances are touched.
EsitoChiusura ChiusuraConti(db::Session& dati, int anno, QString* errore) {
  db::Transaction t(dati, QStringLiteral("chiusura dei conti"));
  if (!t.ok() || !BloccaAnnoContabile(dati, anno, errore)) return EsitoChiusura::Errore;
  SommeAnno somme;
  if (!sommeAnno(dati, anno, &somme, errore)) return EsitoChiusura::Errore;
  if (somme.chiuso) {
    if (errore) *errore = messaggioGiaEseguita("chiusura", anno);
    return EsitoChiusura::GiaEseguita;
  }
  const ParametriContabili p = LeggiParametri(dati);
  QVector<Conto> conti;
  if (!saldiConti(dati, somme, &conti, errore)) return EsitoChiusura::Errore;

  // Every subject, in table order, with its balance (0 without lines).
  QVector<QPair<qint64, qint64>> soggetti;
  qint64 u = 0;
  {
    db::Query s(&dati);
    s.setSql(QStringLiteral("SELECT CODICE FROM SOGGETTI ORDER BY CODICE"));
    if (!s.open(errore)) return EsitoChiusura::Errore;
    for (; !s.eof(); s.next()) {
      const qint64 codice = s.value(0).toLongLong();
      soggetti.append({codice, somme.soggetti.value(codice)});
      // u is the net of all subjects, credit minus debit: positive when the studio owes more than
      // it is owed.
      u += somme.soggetti.value(codice);
    }
  }

  const QDate data(anno, 12, 31);
  // The flag separates the income entries (false) from the balance sheet ones (true);
  // AperturaConti later selects on CHIUSURAPATRIMONIALE.
  const auto movimento = [&](const char* testo, bool patrimoniale) {
    Movimento m(anno, data, QString::fromUtf8(testo), 0);
    m.chiusura(patrimoniale);
    return m;
  };
  // Costs and revenues on the side that closes them.
  Movimento costi = movimento("Chiusura costi a profitti e perdite", false);
  // The total line is to come first but its amount is known only after the loop, so its position
  // is reserved here and used when the line is added.
  const int ordineCosti = costi.riserva();
  qint64 c = 0;
  // An account is closed on the side opposite to its balance. A revenue account with a debit
  // balance is therefore handled here with the costs, and a cost account with a credit balance
  // among the revenues below. Zero balances match neither loop.
  for (const Conto& k : std::as_const(conti))
    if ((k.natura == 3 && k.saldo > 0) || (k.natura == 4 && k.saldo < 0)) {
      costi.conto(k.codice, Avere, euro(std::abs(k.saldo)));
      c += std::abs(k.saldo);
    }
  costi.conto(ProfittiPerdite, Dare, euro(c), ordineCosti);
  Movimento ricavi = movimento("Chiusura ricavi a profitti e perdite", false);
  qint64 r = 0;
  for (const Conto& k : std::as_const(conti))
    if ((k.natura == 3 && k.saldo < 0) || (k.natura == 4 && k.saldo > 0)) {
      ricavi.conto(k.codice, Dare, euro(std::abs(k.saldo)));
      r += std::abs(k.saldo);
    }
  ricavi.conto(ProfittiPerdite, Avere, euro(r));
  Registrazione reg;
  reg.aggiungi(costi, true);
  reg.aggiungi(ricavi, true);
  // Brings the profit and loss account to zero. With costs of 600 and revenues of 1000 it holds
  // 600 debit and 1000 credit, so 400 is debited here and credited to the profit account. When the
  // two are equal no result entry is made.
  if (r > c) {
    Movimento m = movimento("Rilevamento utile di esercizio", false);
    m.conto(ProfittiPerdite, Dare, euro(r - c));
    m.conto(p.contoUtile, Avere, euro(r - c));
    reg.aggiungi(m);
  } else if (c > r) {
    Movimento m = movimento("Rilevamento perdita di esercizio", false);
    m.conto(p.contoPerdita, Dare, euro(c - r));
    m.conto(ProfittiPerdite, Avere, euro(c - r));
    reg.aggiungi(m);
  }
  // Same pattern as the costs: assets, and liabilities with a debit balance, are credited against
  // one reserved total line.
  Movimento attivita = movimento("Chiusura attività stato patrimoniale", true);
  const int ordineAttivita = attivita.riserva();
  qint64 somma = 0;
  for (const Conto& k : std::as_const(conti))
    if ((k.natura == 1 && k.saldo > 0) || (k.natura == 2 && k.saldo < 0)) {
      attivita.conto(k.codice, Avere, euro(std::abs(k.saldo)));
      somma += std::abs(k.saldo);
    }
  attivita.conto(Patrimoniale, Dare, euro(somma), ordineAttivita);
  reg.aggiungi(attivita, true);
  Movimento passivita = movimento("Chiusura passività stato patrimoniale", true);
  somma = 0;
  for (const Conto& k : std::as_const(conti))
    if ((k.natura == 1 && k.saldo < 0) || (k.natura == 2 && k.saldo > 0)) {
      passivita.conto(k.codice, Dare, euro(std::abs(k.saldo)));
      somma += std::abs(k.saldo);
    }
  passivita.conto(Patrimoniale, Avere, euro(somma));
  reg.aggiungi(passivita, true);
  // Zeroes each subject against the net u, debit lines first. With one subject at -500 and another
  // at +200, u is -300: the balance sheet account is debited 300, the second subject 200, and the
  // first is credited 500.
  Movimento clienti = movimento("Chiusura clienti e fornitori", true);
  if (u < 0) clienti.conto(Patrimoniale, Dare, euro(-u));
  for (const auto& [codice, saldo] : std::as_const(soggetti))
    if (saldo > 0) clienti.soggetto(codice, Dare, euro(saldo));
  if (u > 0) clienti.conto(Patrimoniale, Avere, euro(u));
  for (const auto& [codice, saldo] : std::as_const(soggetti))
    if (saldo < 0) clienti.soggetto(codice, Avere, euro(-saldo));
  reg.aggiungi(clienti, !soggetti.isEmpty());
  // Closes the result posted above, which the balances read at the start do not include. With
  // assets of 900, liabilities of 300, subjects at +200 and a profit of 400, the balance sheet
  // account gets 900 debit and 300 + 200 + 400 credit, so it ends at zero.
  if (r > c) {
    Movimento m = movimento("Chiusura stato patrimoniale. Utile di esercizio", true);
    m.conto(p.contoUtile, Dare, euro(r - c));
    m.conto(Patrimoniale, Avere, euro(r - c));
    reg.aggiungi(m);
  } else if (c > r) {
    Movimento m = movimento("Chiusura stato patrimoniale. Perdita di esercizio", true);
    m.conto(Patrimoniale, Dare, euro(c - r));
    m.conto(p.contoPerdita, Avere, euro(c - r));
    reg.aggiungi(m);
  }
  if (!reg.scrivi(dati, errore) || !t.commit(errore)) return EsitoChiusura::Errore;
  return EsitoChiusura::Eseguita;
}

// The entry is dated 1 January of anno and built from the closing lines of anno - 1. Only existing
// opening lines block it; other movements of the year do not.
EsitoChiusura AperturaConti(db::Session& dati, int anno, QString* errore) {
  db::Transaction t(dati, QStringLiteral("apertura dei conti"));
  if (!t.ok() || !BloccaAnnoContabile(dati, anno, errore)) return EsitoChiusura::Errore;
  bool aperto = false;
  if (!movimentiFlag(dati, anno, "MOVIMENTOAPERTURA", &aperto, errore)) return EsitoChiusura::Errore;
  if (aperto) {
    if (errore) *errore = messaggioGiaEseguita("apertura", anno);
    return EsitoChiusura::GiaEseguita;
  }
  Movimento m(anno, QDate(anno, 1, 1), QStringLiteral("Apertura dei conti"), 0);
  m.apertura();
  db::Query q(&dati);
  q.setSql(QStringLiteral("SELECT CONTOALFA, IDCLIENTEFORNITORE, SEGNO, IMPORTO FROM MOVIMENTI WHERE ANNO = ? AND "
                          "CHIUSURAPATRIMONIALE = ? ORDER BY NUMERO, ORDINE, IDUNICO"));
  q.addBind(anno - 1);
  q.addBind(true);
  if (!q.open(errore)) return EsitoChiusura::Errore;
  bool trovate = false;
  for (; !q.eof(); q.next()) {
    // Set before the transit lines are skipped, so finding any balance sheet closing line is
    // enough to count the previous year as closed.
    trovate = true;
    const QString codice = q.value(0).toString();
    // The transit lines can be dropped without upsetting the entry, because over the whole closing
    // they cancel out.
    if (codice.startsWith(QLatin1String("05"))) continue;
    // Closing credited an asset of 900, so opening debits it 900; the profit account debited 400
    // is credited 400 again.
    const QString segno = LatoOpposto(q.value(2).toString());
    if (q.value(1).toLongLong() != 0)
      m.soggetto(q.value(1).toLongLong(), segno, q.value(3).toDouble());
    else
      m.conto(codice, segno, q.value(3).toDouble());
  }
  q.close();
  if (!trovate) {
    if (errore)
      *errore = QStringLiteral("Non esistono movimenti di chiusura per l'anno %1. Impossibile procedere con l'apertura "
                               "dei conti automatizzata")
                    .arg(anno - 1);
    return EsitoChiusura::SenzaChiusura;
  }
  Registrazione reg;
  reg.aggiungi(m);
  if (!reg.scrivi(dati, errore) || !t.commit(errore)) return EsitoChiusura::Errore;
  return EsitoChiusura::Eseguita;
}

// True only when entries were written. A refused question and an already closed year both give
// false, the latter with a plain message and not an error.
bool EseguiChiusuraConti(db::Session& dati) {
  const int anno = shared::AnnoContabile;
  if (!shared::ChiediConferma(
          QStringLiteral("Procedere con la generazione dei movimenti di chiusura dei conti per l'anno contabile %1?").arg(anno)))
    return false;
  QString e;
  const EsitoChiusura esito = ChiusuraConti(dati, anno, &e);
  if (esito == EsitoChiusura::GiaEseguita) shared::MostraMessaggio(e);
  if (esito == EsitoChiusura::Errore) shared::MessaggioErrore(QStringLiteral("Impossibile generare i movimenti di chiusura."), e);
  return esito == EsitoChiusura::Eseguita;
}

bool EseguiAperturaConti(db::Session& dati) {
  const int anno = shared::AnnoContabile;
  if (!shared::ChiediConferma(
          QStringLiteral("Procedere con la generazione dei movimenti di apertura dei conti per l'anno contabile %1?").arg(anno)))
    return false;
  // A second question when the year already has movements of any kind. AperturaConti makes its own
  // check for opening lines, under the lock.
  if (db::scalar(dati, QStringLiteral("SELECT COUNT(*) FROM MOVIMENTI WHERE ANNO = ?"), {anno}).toLongLong() > 0 &&
      !shared::ChiediConfermaOK(QStringLiteral("Attenzione! Esistono già dei movimenti per l'anno contabile %1. Procedere "
                                               "ugualmente con l'apertura dei conti?")
                                    .arg(anno)))
    return false;
  QString e;
  const EsitoChiusura esito = AperturaConti(dati, anno, &e);
  if (esito == EsitoChiusura::GiaEseguita) shared::MostraMessaggio(e);
  // SenzaChiusura carries a complete explanation in e, so it is shown alone, while a general error
  // gets a heading sentence before the detail.
  if (esito == EsitoChiusura::SenzaChiusura) shared::MessaggioErrore(e);
  if (esito == EsitoChiusura::Errore) shared::MessaggioErrore(QStringLiteral("Impossibile generare i movimenti di apertura."), e);
  return esito == EsitoChiusura::Eseguita;
}

}  // namespace accounting
