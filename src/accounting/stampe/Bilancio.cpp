/*
 * Computes a period's balances from the movements, stores them on the chart of accounts and turns
 * them into lines for a PDF or a workbook. The calculation runs in a fixed order: load the
 * accounts, add the movements, round, sum the groups, save, then build the section and summary
 * lines. Accounts stay in one vector and are reached by index, through one map from code to index
 * and another from parent to children, so the vector must not be reordered or resized once loaded.
 * Both outputs read the same finished Bilancio and do no accounting of their own.
 */
#include "accounting/stampe/Bilancio.h"

#include "accounting/stampe/QuoteIVADifferita.h"
#include "platform/db/Query.h"
#include "platform/db/Session.h"
#include "platform/report/Report.h"
#include "platform/sheet/LibroXlsx.h"
#include "shared/documenti/CorniceStampa.h"
#include "shared/dati/FileSistema.h"
#include "shared/documenti/FoglioCalcolo.h"
#include "shared/dati/Messaggi.h"
#include "shared/dati/Numeri.h"

#include <QFile>
#include <QHash>
#include <cmath>

namespace accounting::stampe {

namespace {

// These two accounts take their balances from movements that carry a subject, not from movements
// booked on their own codes.
const char* const kClienti = "01.05.01";
const char* const kFornitori = "02.04.01";
// A workbook's sheet name cannot end with an apostrophe.
const char* const kSezioni[4] = {"ATTIVITA", "PASSIVITA", "COSTI", "RICAVI"};
// The sections' names as the printed pages give them.
const char* const kNomiSezioni[4] = {"ATTIVITA'", "PASSIVITA'", "COSTI", "RICAVI"};

// Whole cents make comparisons exact: -0.001 becomes 0 and 12.345 is rounded before it is scaled.
qint64 cent(double v) { return std::llround(shared::Arrotonda(2, v) * 100); }
// The sign is dropped because the debit or credit column already expresses it. Anything that
// rounds to zero cents is formatted as plain zero.
QString importo(double v) { return shared::FormattaNumero(2, false, std::abs(cent(v) == 0 ? 0.0 : v)); }
QString giorno(const QDate& d) { return d.isValid() ? d.toString(QStringLiteral("dd/MM/yyyy")) : QString(); }

// An account or group of the chart. Natura runs from 1 to 4 for assets, liabilities, costs and
// revenues, and saldo is positive when it lies on the usual side of that natura: debit for 1 and
// 3, credit for 2 and 4.
struct ContoPiano {
  qint64 id = 0, padre = 0;
  int livello = 0, natura = 0;
  QString codice, descrizione;
  double saldo = 0;
};

// A balance in its column: assets and costs debit when positive, liabilities and revenues credit.
RigaBilancio riga(RigaBilancio::Tipo tipo, const QString& codice, const QString& descrizione, double saldo, bool dareSePositivo) {
  RigaBilancio r;
  r.tipo = tipo;
  r.codice = codice;
  r.descrizione = descrizione;
  // A negative balance moves to the opposite column: an asset of -50 gives false == true, hence
  // credit 50. Zero counts as positive and stays in the usual column.
  const bool dare = (saldo >= 0) == dareSePositivo;
  (dare ? r.dare : r.avere) = importo(saldo);
  (dare ? r.valoreDare : r.valoreAvere) = std::abs(shared::Arrotonda(2, saldo));
  return r;
}
// Fills both columns, unlike riga. A zero becomes a formatted text too, so callers clear the side
// that must stay blank.
RigaBilancio coppia(RigaBilancio::Tipo tipo, const QString& descrizione, double dare, double avere) {
  RigaBilancio r;
  r.tipo = tipo;
  r.descrizione = descrizione;
  r.dare = importo(dare);
  r.avere = importo(avere);
  r.valoreDare = std::abs(shared::Arrotonda(2, dare));
  r.valoreAvere = std::abs(shared::Arrotonda(2, avere));
  return r;
}

using Conti = QVector<ContoPiano>;
using Figli = QHash<qint64, QVector<int>>;

bool leggiPiano(db::Session& dati, Conti* conti, QHash<QString, int>* perCodice, QString* errore) {
  db::Query q(&dati);
  q.setSql(QStringLiteral("SELECT IDUNICO, PADRE, LIVELLO, NATURA, CODICEALFA, DESCRIZIONE FROM PIANODEICONTI ORDER BY "
                          "CODICEALFA, IDUNICO"));
  if (!q.open(errore)) return false;
  for (; !q.eof(); q.next()) {
    ContoPiano c{q.value(0).toLongLong(), q.value(1).toLongLong(), q.value(2).toInt(), q.value(3).toInt(),
                 q.value(4).toString().trimmed(), q.value(5).toString()};
    // Inserted before the append, so the current size is the index the account is about to get. If
    // two accounts share a code, the later one, with the higher IDUNICO, takes the entry.
    perCodice->insert(c.codice, int(conti->size()));
    conti->append(c);
  }
  return true;
}

// The period's postings onto the accounts; clients and suppliers go to their two totals.
bool sommaMovimenti(db::Session& dati, const RichiestaBilancio& r, Conti& conti, const QHash<QString, int>& perCodice,
                    QString* errore) {
  // Both totals are kept positive on their usual side: clients in debit, suppliers in credit.
  double clienti = 0, fornitori = 0;
  db::Query q(&dati);
  // The left joins keep movements without an invoice or a known subject; a null F.IDUNICO or
  // S.CODICE is how the loop recognises them.
  q.setSql(QStringLiteral("SELECT M.DATA, M.CONTOALFA, M.IDCLIENTEFORNITORE, M.SEGNO, M.IMPORTO, M.MOVIMENTOCHIUSURA, "
                          "M.MOVIMENTOAPERTURA, F.IDUNICO, F.TIPODOCUMENTO, S.CODICE, S.CLIENTI, S.FORNITORI FROM MOVIMENTI M "
                          "LEFT JOIN FATTURE F ON F.IDUNICO = M.IDFATTURA LEFT JOIN SOGGETTI S ON S.CODICE = M.IDCLIENTEFORNITORE "
                          "WHERE M.ANNO = ?"));
  q.addBind(r.anno);
  if (!q.open(errore)) return false;
  for (; !q.eof(); q.next()) {
    const QDate data = q.value(0).toDate();
    // The dates narrow the year chosen in the query and cannot reach outside it. Both bounds are
    // included, and an invalid one does not filter.
    if ((r.dal.isValid() && data < r.dal) || (r.al.isValid() && data > r.al)) continue;
    const bool dare = q.value(3).toString() == QLatin1String("DARE");
    const double v = q.value(4).toDouble();
    // A movement with a subject never reaches the account in its CONTOALFA: it goes to the client
    // or supplier total, or nowhere if no side can be settled.
    if (q.value(2).toLongLong() != 0) {
      int lato = 0;  // 1 client, 2 supplier
      // The invoice decides first, whatever the subject's own flags say: kParcella and
      // kNotaCliente mean client, any other kind supplier.
      if (!q.value(7).isNull()) {
        const QString tipo = q.value(8).toString();
        lato = tipo == kParcella || tipo == kNotaCliente ? 1 : 2;
      } else if (!q.value(9).isNull()) {
        const bool c = q.value(10).toString() == QLatin1String("SI"), f = q.value(11).toString() == QLatin1String("SI");
        // Without an invoice the side has to come from the entry itself. In a closing entry, debit
        // cancels a supplier balance and credit a client one; in an opening entry, debit opens a
        // client balance and credit a supplier one. An opening debit of 200 therefore adds 200 to
        // clients, and the closing credit of 200 takes it away.
        if (c && f) {
          // A subject on both sides counts only in the closing and opening entries.
          if (q.value(5).toBool()) (dare ? fornitori : clienti) -= v;
          else if (q.value(6).toBool()) (dare ? clienti : fornitori) += v;
          continue;
        }
        lato = c ? 1 : f ? 2 : 0;
      }
      if (lato == 1) clienti += dare ? v : -v;
      else if (lato == 2) fornitori += dare ? -v : v;
      continue;
    }
    const auto it = perCodice.constFind(q.value(1).toString().trimmed());
    // A code that is not in the chart is passed over without an error.
    if (it == perCodice.cend()) continue;
    ContoPiano& c = conti[*it];
    // Debit raises assets and costs, credit raises liabilities and revenues. An account with any
    // other natura keeps a zero balance.
    if (c.natura == 1 || c.natura == 3) c.saldo += dare ? v : -v;
    else if (c.natura == 2 || c.natura == 4) c.saldo += dare ? -v : v;
  }
  // The assignment replaces whatever the loop had put on the account. The contains test matters
  // because value() gives 0 for a missing code, and that would overwrite the first account of the
  // chart.
  if (perCodice.contains(QLatin1String(kClienti))) conti[perCodice.value(QLatin1String(kClienti))].saldo = clienti;
  if (perCodice.contains(QLatin1String(kFornitori))) conti[perCodice.value(QLatin1String(kFornitori))].saldo = fornitori;
  return true;
}

// The index counts from 0 while natura counts from 1, so callers pass natura - 1.
double* sezioniBilancio(Bilancio* b, int n) {
  double* sezione[4] = {&b->attivita, &b->passivita, &b->costi, &b->ricavi};
  return sezione[n];
}

// The groups' balances and the four sections' totals.
void sommaGruppi(Conti& conti, const Figli& figli, Bilancio* b) {
  for (ContoPiano& g : conti) {
    // Only accounts whose parent is a level 2 group are added up, both for the group and for the
    // sections.
    if (g.livello != 2) continue;
    double s = 0;
    for (int i : figli.value(g.id)) {
      s += conti[i].saldo;
      // The section is chosen by the sub-account's own natura, not by that of its group.
      if (conti[i].natura >= 1 && conti[i].natura <= 4) *sezioniBilancio(b, conti[i].natura - 1) += conti[i].saldo;
    }
    // The addends are already rounded to cents; rounding again removes what the floating-point
    // additions may have left.
    g.saldo = shared::Arrotonda(2, s);
  }
  for (int n = 0; n < 4; ++n) *sezioniBilancio(b, n) = shared::Arrotonda(2, *sezioniBilancio(b, n));
}

// All balances are written in one transaction, and a failed update returns before the commit.
// SALDO therefore holds the figures of the last period calculated, not necessarily those of a full
// year.
bool salvaSaldi(db::Session& dati, const Conti& conti, QString* errore) {
  db::Transaction t(dati, QStringLiteral("saldi del bilancio"));
  if (!t.ok()) return false;
  for (const ContoPiano& c : conti)
    if (!dati.execute(QStringLiteral("UPDATE PIANODEICONTI SET SALDO = ? WHERE IDUNICO = ?"), {c.saldo, c.id}, errore))
      return false;
  return t.commit(errore);
}

// Lines follow the order of the chart, which was read by CODICEALFA: group, its sub-accounts, then
// a blank line.
void righeSezioni(const Conti& conti, const Figli& figli, Bilancio* b) {
  for (int n = 1; n <= 4; ++n) {
    QVector<RigaBilancio>& l = b->sezioni[n - 1];
    const bool dare = n == 1 || n == 3;
    for (const ContoPiano& g : conti) {
      // A group that sums to zero is left out together with its sub-accounts: with 100 and -100
      // below it, none of the three lines appears.
      if (g.livello != 2 || g.natura != n || cent(g.saldo) == 0) continue;
      l.append(riga(RigaBilancio::Gruppo, g.codice, g.descrizione, g.saldo, dare));
      for (int i : figli.value(g.id))
        if (cent(conti[i].saldo) != 0) l.append(riga(RigaBilancio::Conto, conti[i].codice, conti[i].descrizione, conti[i].saldo, dare));
      l.append(RigaBilancio{});
    }
    // The total is added even when the section has no other lines, and then shows zero in the
    // section's usual column.
    l.append(riga(RigaBilancio::Totale, {}, QStringLiteral("T O T A L E"), *sezioniBilancio(b, n - 1), dare));
    l.append(RigaBilancio{});
  }
}

// The summary: the balance sheet, the income statement and the warning when they disagree.
void righeRiepilogo(Bilancio* b) {
  QVector<RigaBilancio>& s = b->riepilogo;
  RigaBilancio titolo;
  titolo.tipo = RigaBilancio::Titolo;
  titolo.descrizione = QStringLiteral("Stato Patrimoniale");
  s << titolo << RigaBilancio{};
  s << riga(RigaBilancio::Voce, {}, QStringLiteral("Totale ATTIVITA'"), b->attivita, true)
    << riga(RigaBilancio::Voce, {}, QStringLiteral("Totale PASSIVITA'"), b->passivita, false);
  // The result is worked out twice. Assets 1000, liabilities 800, costs 500 and revenues 700 give
  // 200 both as 1000 - 800 and as 700 - 500.
  const double sp = shared::Arrotonda(2, b->utileSP()), ce = shared::Arrotonda(2, b->utile());
  const double at = std::abs(b->attivita), pa = std::abs(b->passivita);
  // The result goes on the side that levels the two columns. With assets 800 and liabilities 1000,
  // sp is -200 and the loss brings the debit side to 800 + 200 = 1000.
  if (sp < 0) {
    s << coppia(RigaBilancio::Voce, QStringLiteral("Perdita dell'esercizio corrente"), -sp, 0);
    // Cleared so that the line shows an amount on one side only; the workbook also uses the empty
    // text to leave the cell blank.
    s.last().avere.clear();
    // Negative assets were printed in the credit column, so the totals swap sides. Assets -300 and
    // liabilities -100 give sp = -200, debit 100 + 200 = 300 and credit 300.
    s << (b->attivita >= 0 ? coppia(RigaBilancio::TotaleVoci, QStringLiteral("Totali Stato Patrimoniale"), at - sp, pa)
                           : coppia(RigaBilancio::TotaleVoci, QStringLiteral("Totali Stato Patrimoniale"), pa - sp, at));
  } else {
    s << coppia(RigaBilancio::Voce, QStringLiteral("Utile dell'esercizio corrente"), 0, sp);
    s.last().dare.clear();
    // A profit is added on the credit side: assets 1000 against 800 + 200. With assets -100 and
    // liabilities -300 the columns swap again: 300 against 100 + 200.
    s << (b->attivita >= 0 ? coppia(RigaBilancio::TotaleVoci, QStringLiteral("Totali Stato Patrimoniale"), at, b->passivita + sp)
                           : coppia(RigaBilancio::TotaleVoci, QStringLiteral("Totali Stato Patrimoniale"), pa, at + sp));
  }
  // The vector holds its own copy of the first title, so the variable can be reused for the
  // second.
  titolo.descrizione = QStringLiteral("Conto Economico");
  s << RigaBilancio{} << RigaBilancio{} << titolo << RigaBilancio{};
  s << riga(RigaBilancio::Voce, {}, QStringLiteral("Totale COSTI"), b->costi, true)
    << riga(RigaBilancio::Voce, {}, QStringLiteral("Totale RICAVI"), b->ricavi, false);
  // The sides mirror those of the balance sheet: here a loss goes to credit and a profit to debit.
  // Costs 700 and revenues 500 give ce = -200, so credit becomes 500 + 200 = 700.
  if (ce < 0) {
    s << coppia(RigaBilancio::Voce, QStringLiteral("Perdita dell'esercizio corrente"), 0, -ce);
    s.last().dare.clear();
    s << coppia(RigaBilancio::TotaleVoci, QStringLiteral("Totali Conto Economico"), std::abs(b->costi), std::abs(b->ricavi) - ce);
  } else {
    s << coppia(RigaBilancio::Voce, QStringLiteral("Utile dell'esercizio corrente"), ce, 0);
    s.last().avere.clear();
    s << coppia(RigaBilancio::TotaleVoci, QStringLiteral("Totali Conto Economico"), b->costi + ce, std::abs(b->ricavi));
  }
  s << RigaBilancio{};
  // Compared in cents, so a floating-point remainder cannot raise the warning. A disagreement sets
  // the flag and adds a line but does not make the calculation fail.
  b->sbilancio = cent(sp) != cent(ce);
  if (b->sbilancio) {
    RigaBilancio a;
    a.tipo = RigaBilancio::Avviso;
    a.descrizione = QStringLiteral("* ATTENZIONE, sbilancio tra stato patrimoniale e conto economico *");
    s << a << RigaBilancio{};
  }
}

}  // namespace

// Expects a fresh Bilancio, since totals are added to and lines appended to what it already holds.
// On false its content is not complete.
bool CalcolaBilancio(db::Session& dati, const RichiestaBilancio& r, Bilancio* b, QString* errore) {
  Conti conti;
  QHash<QString, int> perCodice;
  if (!leggiPiano(dati, &conti, &perCodice, errore) || !sommaMovimenti(dati, r, conti, perCodice, errore)) return false;
  // Rounded before the groups are summed, so that each total equals the sum of the amounts printed
  // under it.
  for (ContoPiano& c : conti) c.saldo = shared::Arrotonda(2, c.saldo);
  Figli figli;
  for (int i = 0; i < conti.size(); ++i) figli[conti[i].padre].append(i);
  sommaGruppi(conti, figli, b);
  // Saved after the groups are summed, because their balances are stored along with those of the
  // accounts.
  if (!salvaSaldi(dati, conti, errore)) return false;
  righeSezioni(conti, figli, b);
  righeRiepilogo(b);
  return true;
}

bool ComponiBilancio(const Bilancio& b, const RichiestaBilancio& r, const QString& studio, report::Documento* documento) {
  report::Report rep;
  rep.setMargini(15, 15, 15, 15);
  rep.setOrientamento(QPageLayout::Portrait);
  rep.setTitolo(QStringLiteral("BILANCIO CONTABILE"));
  const double sx = rep.margineSinistro(), dx = sx + rep.larghezzaStampabile();
  constexpr double kCorpo = 8;
  // Shared by reference with the page callback, so it must be changed before nuovaPagina is
  // called; otherwise the new page would carry the name of the previous section.
  int sezione = 0;  // 0 to 3 the sections, 4 the summary
  // A section's first line, on each of its pages: which section the page holds.
  auto nomeSezione = [&](report::Report& p) {
    p.cancellaColonne();
    p.aggiungiColonna(sx + 20, report::Allineamento::Centro, 110);
    p.setGrassetto(true);
    p.stampaColonna(QString::fromLatin1(kNomiSezioni[sezione]));
    p.setGrassetto(false);
    p.nuovaRiga(2);
  };
  rep.NuovaPagina = [&](report::Report& p) {
    const double cima = p.margineSuperiore(), fondo = p.altezzaPagina() - p.margineInferiore() - 5;
    p.inizio();
    p.setFont(QStringLiteral("Arial"), kCorpo);
    shared::TitoloPaginaStampa(p, QStringLiteral("BILANCIO CONTABILE DAL ") + giorno(r.dal) + QStringLiteral(" AL ") + giorno(r.al),
                               studio, kCorpo - 2, kCorpo);
    p.rettangolo(sx, cima + 5, dx, fondo);
    p.linea(sx, cima + 15, dx, cima + 15);
    // Offsets from the left margin. They must match the columns of stampaRiga, which start at 0,
    // 20, 130 and 155 with widths 20, 110, 25 and 25, or the amounts drift off the ruled lines.
    const double bordi[] = {0, 20, 130, 155, dx - sx};
    const char* titoli[] = {"CODICE", "DESCRIZIONE CONTO", "DARE", "AVERE"};
    for (int i = 1; i < 4; ++i) p.linea(sx + bordi[i], cima + 5, sx + bordi[i], fondo);
    p.setGrassetto(true);
    p.setYPos(cima + 11);
    for (int i = 0; i < 4; ++i) p.stampaCentro(QString::fromLatin1(titoli[i]), sx + (bordi[i] + bordi[i + 1]) / 2);
    p.setGrassetto(false);
    p.setYPos(cima + 19);
    p.setFondoSezione(fondo);
    // The summary, number 4, has no entry in kNomiSezioni, and this test also keeps the index
    // inside the array.
    if (sezione < 4) nomeSezione(p);
  };
  rep.PiePagina = [&](report::Report& p) { shared::PiePaginaStampa(p, QString(), kCorpo - 2, kCorpo); };
  auto stampaRiga = [&](report::Report& p, const RigaBilancio& l) {
    shared::NuovaPaginaSeServe(p, l.tipo == RigaBilancio::Conto ? 3 : 2);
    p.cancellaColonne();
    p.aggiungiColonna(sx, report::Allineamento::Destra, 20);
    p.aggiungiColonna(sx + 20, l.tipo == RigaBilancio::Titolo ? report::Allineamento::Centro : report::Allineamento::Sinistra, 110);
    // The top border on the two amount columns draws the sum line above the totals of the summary.
    p.aggiungiColonna(sx + 130, report::Allineamento::Destra, 25, -1,
                      l.tipo == RigaBilancio::TotaleVoci ? report::BordoSuperiore : report::NessunBordo);
    p.aggiungiColonna(sx + 155, report::Allineamento::Destra, 25, -1,
                      l.tipo == RigaBilancio::TotaleVoci ? report::BordoSuperiore : report::NessunBordo);
    const bool grassetto = l.tipo == RigaBilancio::Gruppo || l.tipo == RigaBilancio::Totale ||
                           l.tipo == RigaBilancio::Titolo || l.tipo == RigaBilancio::Avviso;
    p.setGrassetto(grassetto);
    for (const QString& t : {l.codice, l.descrizione, l.dare, l.avere}) p.stampaColonna(t);
    p.setGrassetto(false);
    p.nuovaRiga();
  };
  rep.Stampa = [&](report::Report& p) {
    for (int n = 0; n < 4; ++n) {
      // The first section prints on the page already open; each later one starts its own.
      if (n > 0) {
        sezione = n;
        p.nuovaPagina();
      }
      for (const RigaBilancio& l : b.sezioni[n]) stampaRiga(p, l);
    }
    sezione = 4;
    p.nuovaPagina();
    // Leaves an empty line at the top, where the other sections have their name.
    p.nuovaRiga();
    for (const RigaBilancio& l : b.riepilogo) stampaRiga(p, l);
  };
  return shared::ComponiStampa(rep, documento, nullptr);
}

bool ScriviBilancioXlsx(const Bilancio& b, const QString& file, QString* errore) {
  sheet::LibroXlsx libro;
  libro.setFontPredefinito(QStringLiteral("Arial"), 8);
  const auto scrivi = [&](int foglio, int riga, const RigaBilancio& l, bool intestazione) {
    int colonna = 0;
    const bool grassetto = l.tipo == RigaBilancio::Gruppo || l.tipo == RigaBilancio::Totale ||
                           l.tipo == RigaBilancio::Titolo || l.tipo == RigaBilancio::Avviso;
    const unsigned stile = grassetto ? unsigned(shared::FontGrassetto) : 0u;
    const auto bordo = intestazione ? sheet::StileBordo::Sottile : sheet::StileBordo::Nessuno;
    const int sfondo = intestazione ? (242 << 16) | (225 << 8) | 217 : shared::SfondoNessuno;
    // Gives a decimal comma without thousands separators, so 1234.5 becomes 1234,50. A zero amount
    // leaves the cell empty, whereas the PDF prints it as a formatted zero.
    const auto testo = [](double v) { return cent(v) == 0 ? QString() : QString::number(v, 'f', 2).replace(QLatin1Char('.'), QLatin1Char(',')); };
    // The heading has words in its amount fields, so its texts are used as they are. For the other
    // lines the text only tells which columns are filled, and the number comes from valoreDare and
    // valoreAvere.
    const QStringList celle = intestazione ? QStringList{l.codice, l.descrizione, l.dare, l.avere}
                                           : QStringList{l.codice, l.descrizione, l.dare.isEmpty() ? QString() : testo(l.valoreDare),
                                                         l.avere.isEmpty() ? QString() : testo(l.valoreAvere)};
    for (int i = 0; i < 4; ++i) {
      // Headings are centred throughout; titles and warnings centre only the description. On
      // ordinary lines the description is left-aligned, and code and amounts are right-aligned.
      const sheet::AllineamentoOrizzontale a = intestazione || l.tipo == RigaBilancio::Titolo || l.tipo == RigaBilancio::Avviso
                                                   ? (i == 1 || intestazione ? sheet::AllineamentoOrizzontale::Centro
                                                                             : sheet::AllineamentoOrizzontale::Sinistra)
                                               : i == 1 ? sheet::AllineamentoOrizzontale::Sinistra
                                                        : sheet::AllineamentoOrizzontale::Destra;
      shared::ScriviCellaFoglio(libro, foglio, celle[i], riga, colonna, a, shared::ColoreNessuno, 10, stile, sfondo,
                                i >= 2 && !intestazione ? 4 : 0, bordo, bordo, sheet::StileBordo::Sottile,
                                sheet::StileBordo::Sottile, false, 0, 0, sheet::StileBordo::Nessuno, false, false);
    }
  };
  RigaBilancio testata;
  testata.codice = QStringLiteral("CODICE");
  testata.descrizione = QStringLiteral("DESCRIZIONE CONTO");
  testata.dare = QStringLiteral("DARE");
  testata.avere = QStringLiteral("AVERE");
  // Sheets 0 to 3 are the sections and 4 is the summary, the same numbering as in the PDF.
  for (int n = 0; n < 5; ++n) {
    const int f = libro.aggiungiFoglio(n < 4 ? QString::fromLatin1(kSezioni[n]) : QStringLiteral("RIEPILOGO"));
    libro.foglio(f).setLarghezzaColonna(1, 72);  // 508 pixels
    libro.foglio(f).setAltezzaRiga(0, 30);       // 40 pixels
    int riga = 0;
    scrivi(f, riga, testata, true);
    // The heading is on row 0 and the lines start on row 3, leaving two rows free between them.
    riga += 3;
    const QVector<RigaBilancio>& righe = n < 4 ? b.sezioni[n] : b.riepilogo;
    for (const RigaBilancio& l : righe) scrivi(f, riga++, l, false);
  }
  return libro.salva(file, errore);
}

// Returns the path of the file, or an empty string after an error message. The balances are
// already stored by the time the output is produced, so a failure there does not undo them.
QString StampaBilancio(db::Session& dati, const RichiestaBilancio& r) {
  Bilancio b;
  QString e;
  if (!CalcolaBilancio(dati, r, &b, &e)) {
    shared::MessaggioErrore(QStringLiteral("Non è stato possibile calcolare i saldi del bilancio"), e);
    return {};
  }
  if (r.foglio) {
    const QString file = shared::FileStampa(QStringLiteral("Stampa bilancio"), QStringLiteral("xlsx"));
    // An empty path is treated like a failed write, and the short-circuit keeps the writer from
    // being called with it.
    if (file.isEmpty() || !ScriviBilancioXlsx(b, file, &e)) {
      shared::MessaggioErrore(QStringLiteral("Impossibile creare il file ") + file, e);
      return {};
    }
    shared::ApriFile(file);
    return file;
  }
  report::Documento d;
  if (!ComponiBilancio(b, r, shared::IntestazioneStudio(dati), &d)) {
    shared::MessaggioErrore(QStringLiteral("Non è stato possibile comporre la stampa"));
    return {};
  }
  QString file;
  return shared::ScriviEApriStampa(d, QStringLiteral("BILANCIO CONTABILE"), &file) ? file : QString();
}

}  // namespace accounting::stampe
