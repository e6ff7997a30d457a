// The routines behind the accounting editors, on both engines: the journal entry's
// checks and write, the chart of accounts with its print, guided movements, unbilled
// expenses and the depreciation years of fixed assets. Figures are worked out by
// hand from the rules of each editor.
#include "ArchivioContabile.h"

#include "accounting/editori/Cespiti.h"
#include "accounting/editori/Editori.h"
#include "accounting/editori/MovimentoContabile.h"
#include "accounting/editori/MovimentoGuidato.h"
#include "accounting/editori/PianoDeiConti.h"
#include "accounting/editori/SpeseNonFatturate.h"
#include "accounting/posting/Movimenti.h"
#include "platform/pdf/TestoPdf.h"
#include "platform/report/Documento.h"
#include "platform/report/Uscite.h"

#include <QDir>
#include <QTemporaryDir>

namespace {

using namespace accounting;
using prova::cent;

// Exercises the routines under the accounting editors without opening a window: entries are built
// in memory, passed to the checks and writers, then read back from the tables as short strings.
// The small builders here supply lines and entries to several tests. Most expectations depend on
// order, since numbers grow with each entry written to the same archive and a refused one must use
// up none. Some steps also change the shared accounting year, which has to be put back.
RigaEditorMovimento conto(const char* codice, const char* segno, double importo) {
  RigaEditorMovimento r;
  r.codice = QString::fromLatin1(codice);
  r.descrizione = QStringLiteral("conto ") + r.codice;
  r.segno = QString::fromLatin1(segno);
  r.importo = importo;
  return r;
}

class EditoriContabili : public prova::ArchivioContabile {
 public:
  // The year stays 2020 whatever date is passed. A date in another year therefore gives an entry
  // that fails the date check, unless the caller also sets anno.
  MovimentoEditato movimento(std::initializer_list<RigaEditorMovimento> righe, const QDate& data = QDate(2020, 3, 2)) {
    MovimentoEditato m;
    m.anno = 2020;
    m.data = data;
    m.descrizione = QStringLiteral("Giroconto");
    m.righe = righe;
    return m;
  }
  qint64 idConto(const char* codice) {
    return valore(QStringLiteral("SELECT IDUNICO FROM PIANODEICONTI WHERE CODICEALFA = ?"), {QString::fromLatin1(codice)})
        .toLongLong();
  }
};

TEST_P(EditoriContabili, ControlliDelMovimento) {
  using E = EsitoControlloMovimento;
  RigaEditorMovimento senzaSegno = conto("01.01.01", "", 10);
  RigaEditorMovimento senzaConto = conto("", "DARE", 10);
  // conto() fills in a description even for an empty code, so it is cleared here to get a line
  // that truly names no account.
  senzaConto.descrizione.clear();
  // In the first case 0.1 + 0.2 is not exactly 0.3 in binary doubles, so the two sides match only
  // if they are compared in cents. The second is one cent apart and must fail.
  const struct {
    const char* nome;
    MovimentoEditato m;
    E atteso;
  } casi[] = {
      {"bilanciato in centesimi", movimento({conto("01.01.01", "DARE", 0.1), conto("01.01.01", "DARE", 0.2),
                                             conto("01.02.01", "AVERE", 0.3)}),
       E::Valido},
      {"sbilanciato", movimento({conto("01.01.01", "DARE", 100), conto("01.02.01", "AVERE", 99.99)}), E::Sbilanciato},
      {"riga senza segno", movimento({senzaSegno, conto("01.02.01", "AVERE", 10)}), E::RigaIncompleta},
      {"riga senza conto", movimento({senzaConto, conto("01.02.01", "AVERE", 10)}), E::RigaIncompleta},
      {"importi negativi", movimento({conto("01.01.01", "DARE", -50), conto("01.02.01", "AVERE", -50)}), E::Valido},
      {"righe vuote ignorate", movimento({conto("", "", 0), conto("01.01.01", "DARE", 5), conto("01.02.01", "AVERE", 5)}),
       E::Valido},
      {"nessun importo", movimento({conto("01.01.01", "DARE", 0)}), E::Vuoto},
      {"data di un altro anno", movimento({conto("01.01.01", "DARE", 5), conto("01.02.01", "AVERE", 5)}, QDate(2019, 12, 31)),
       E::DataNonValida},
  };
  // The name is printed on failure, since the comparison alone would not tell which case went
  // wrong.
  for (const auto& c : casi) EXPECT_EQ(ControllaMovimento(c.m), c.atteso) << c.nome;
  // The year in the message is the one passed in, not one read from an entry.
  EXPECT_EQ(TestoControlloMovimento(E::DataNonValida, 2019),
            QStringLiteral("Data non valida. Inserire una data valida per l'anno contabile 2019"));
  EXPECT_EQ(TestoControlloMovimento(E::Sbilanciato, 2020), QStringLiteral("Attenzione! Movimento sbilanciato"));
}

TEST_P(EditoriContabili, MovimentoScrittoEModificato) {
  // The first entry of the year takes number 1; blank lines leave no gap in ORDINE.
  MovimentoEditato m = movimento({conto("01.01.01", "DARE", 100), conto("", "", 0), conto("01.02.01", "AVERE", 60),
                                  conto("01.02.01", "AVERE", 40)});
  // The return value is the entry's number within its year; 0 would mean that it was refused.
  const qint64 n = ScriviMovimento(dati(), m);
  EXPECT_EQ(n, 1);
  EXPECT_EQ(movimenti(QStringLiteral("ANNO = 2020"), {}),
            (QStringList{"1.1 01.01.01 DARE 100.00", "1.2 01.02.01 AVERE 60.00", "1.3 01.02.01 AVERE 40.00"}));
  bilanciati();
  // An entry of another year keeps its year and number when changed.
  MovimentoEditato vecchio = movimento({conto("01.01.01", "DARE", 7), conto("01.02.01", "AVERE", 7)}, QDate(2019, 6, 1));
  // movimento() has set 2020, so the year is changed to agree with the 2019 date. Otherwise the
  // check would reject the entry.
  vecchio.anno = 2019;
  // Number 1 again, although 2020 already has an entry 1: numbering runs separately for each year.
  ASSERT_EQ(ScriviMovimento(dati(), vecchio), 1);
  MovimentoEditato letto;
  ASSERT_TRUE(LeggiMovimento(dati(), 2019, 1, &letto));
  // Both sides change together, 7 to 8, so the entry stays balanced.
  letto.righe[0].importo = letto.righe[1].importo = 8;
  EXPECT_EQ(ControllaMovimento(letto), EsitoControlloMovimento::Valido);
  // The entry read back carries its number, so writing it replaces the lines of 2019/1 instead of
  // taking number 2.
  EXPECT_EQ(ScriviMovimento(dati(), letto), 1);
  EXPECT_EQ(movimenti(QStringLiteral("ANNO = 2019"), {}), (QStringList{"1.1 01.01.01 DARE 8.00", "1.2 01.02.01 AVERE 8.00"}));
  // Entry 2020/1 has the same number and must keep its three lines: a rewrite that picked rows by
  // number alone would have damaged it.
  EXPECT_EQ(valore(QStringLiteral("SELECT COUNT(*) FROM MOVIMENTI WHERE ANNO = 2020 AND NUMERO = 1")).toInt(), 3);
}

// Whoever calls it, the write refuses what the journal cannot carry, says why in
// Italian and writes nothing: sides apart by a cent, an account the chart lacks.
TEST_P(EditoriContabili, LaScritturaRifiutaSbilanciatiEContiFuoriPiano) {
  const struct {
    const char* nome;
    MovimentoEditato m;
    const char* messaggio;
  } rifiutati[] = {
      {"un centesimo di differenza", movimento({conto("01.01.01", "DARE", 100), conto("01.02.01", "AVERE", 99.99)}),
       "Movimento sbilanciato: \"Giroconto\" (dare 100,00, avere 99,99). Il movimento non è stato registrato."},
      {"conto che il piano non ha", movimento({conto("03.03.99", "DARE", 86), conto("01.01.01", "AVERE", 86)}),
       "Il conto 03.03.99 del movimento \"Giroconto\" non esiste nel piano dei conti. Il movimento non è stato "
       "registrato: aggiungere il conto al piano dei conti o correggere il documento."},
      {"riga senza segno", movimento({conto("01.01.01", "", 5), conto("01.02.01", "AVERE", 5)}),
       "Impossibile registrare il movimento. Specificare il segno (DARE) o (AVERE) ed il codice CONTO per ciascuna riga"},
  };
  for (const auto& c : rifiutati) {
    QString e;
    EXPECT_EQ(ScriviMovimento(dati(), c.m, &e), 0) << c.nome;
    // The expected texts contain accented letters, so they are decoded as UTF-8.
    EXPECT_EQ(e, QString::fromUtf8(c.messaggio)) << c.nome;
  }
  // Counted after the three refusals together: not even the valid lines of a refused entry may
  // remain.
  EXPECT_EQ(valore(QStringLiteral("SELECT COUNT(*) FROM MOVIMENTI")).toInt(), 0);
  // The postings refuse the same account, and a line of 0,00 is left out.
  Registrazione reg;
  // The same refusal is tried through Registrazione, the way the automatic postings write, to show
  // that the rule does not depend on the editor.
  Movimento fuori(2020, QDate(2020, 3, 2), QStringLiteral("Costo"), 0);
  fuori.conto(QStringLiteral("03.03.99"), Dare, 86);
  fuori.conto(QStringLiteral("01.01.01"), Avere, 86);
  reg.aggiungi(fuori);
  QString e;
  EXPECT_FALSE(reg.scrivi(dati(), &e));
  EXPECT_TRUE(e.startsWith(QStringLiteral("Il conto 03.03.99 del movimento \"Costo\" non esiste"))) << e.toStdString();
  EXPECT_EQ(valore(QStringLiteral("SELECT COUNT(*) FROM MOVIMENTI")).toInt(), 0);
  // The factory chart has the cost accounts of electricity and telephone.
  Registrazione buona;
  Movimento costi(2020, QDate(2020, 3, 2), QStringLiteral("Costi"), 0);
  costi.conto(QStringLiteral("03.03.04"), Dare, 86);
  costi.conto(QStringLiteral("03.03.01"), Dare, 96.13);
  // A line of 0 is not written but still uses its place: the next one gets ORDINE 4, not 3. This
  // differs from ScriviMovimento, which renumbers without gaps. The sides balance at 86 + 96.13 =
  // 182.13.
  costi.conto(QStringLiteral("01.04.09"), Dare, 0);
  costi.conto(QStringLiteral("01.01.01"), Avere, 182.13);
  buona.aggiungi(costi);
  ASSERT_TRUE(buona.scrivi(dati(), &e)) << e.toStdString();
  EXPECT_EQ(movimenti(QStringLiteral("ANNO = 2020"), {}),
            (QStringList{"1.1 03.03.04 DARE 86.00", "1.2 03.03.01 DARE 96.13", "1.4 01.01.01 AVERE 182.13"}));
}

TEST_P(EditoriContabili, ProssimoCodiceDelPianoDeiConti) {
  // Numbers 1 and 3 to 99 are taken, which leaves 2 as the one free place. The highest plus one
  // would be 100, too long for a two-digit group.
  QStringList quasiPieno{QStringLiteral("01.02.01")};
  for (int i = 3; i <= 99; ++i) quasiPieno.append(QStringLiteral("01.02.%1").arg(i, 2, 10, QLatin1Char('0')));
  const struct {
    const char* nome;
    QStringList figli;
    bool conto;
    int atteso;
  } casi[] = {
      {"conto dopo 01 e 03", {"01.02.01", "01.02.03"}, true, 4},
      {"primo conto", {}, true, 1},
      {"oltre 99: il primo libero", quasiPieno, true, 2},
      {"mastro 99 saltato", {"02.01", "02.02", "02.99"}, false, 3},
  };
  // The normal rule is highest plus one, so 01 and 03 give 4 and the gap at 2 is left alone. For a
  // mastro, 99 is disregarded: 01, 02 and 99 give 3.
  for (const auto& c : casi)
    EXPECT_EQ(c.conto ? ProssimoNumeroConto(c.figli) : ProssimoNumeroMastro(c.figli), c.atteso) << c.nome;
}

TEST_P(EditoriContabili, AppendiEdEliminaNelPianoDeiConti) {
  const qint64 banche = idConto("01.02");
  ASSERT_GT(banche, 0);
  QString e;
  const qint64 nuovo = AppendiConto(dati(), banche, 1, &e);
  ASSERT_GT(nuovo, 0) << e.toStdString();
  RigaPianoConti r;
  ASSERT_TRUE(LeggiRigaPianoConti(dati(), nuovo, &r));
  EXPECT_EQ(r.contoCronologico, QStringLiteral("Banca"));
  EXPECT_EQ(r.descrizione, QStringLiteral("Nuovo conto"));
  EXPECT_EQ(r.livello, 3);
  EXPECT_EQ(r.percDetraibilita, 100);
  // The last group depends on the accounts already in the chart, so the prefix inherited from the
  // parent is checked and the number is left open.
  EXPECT_EQ(r.codice.left(6), QStringLiteral("01.02."));
  // Used by a movement: refused; a mastro with accounts: refused; an empty one goes.
  MovimentoEditato m = movimento({conto("01.01.01", "DARE", 5), conto("", "AVERE", 5)});
  // The new account goes on the AVERE line, opposite 5.00 on the cash side, so that the entry
  // balances and can be written.
  m.righe[1].codice = r.codice;
  m.righe[1].descrizione = r.descrizione;
  ASSERT_GT(ScriviMovimento(dati(), m), 0);
  // The entry just written refers to the account by its code, and that is enough to keep it from
  // being deleted.
  EXPECT_EQ(EliminaConto(dati(), nuovo), EsitoEliminazioneConto::UsatoDaMovimenti);
  const qint64 mastro = AppendiMastro(dati(), idConto("03"), 3, &e);
  ASSERT_GT(mastro, 0) << e.toStdString();
  const qint64 figlio = AppendiConto(dati(), mastro, 3, &e);
  ASSERT_GT(figlio, 0) << e.toStdString();
  EXPECT_EQ(EliminaConto(dati(), mastro), EsitoEliminazioneConto::MastroConConti);
  EXPECT_EQ(EliminaConto(dati(), figlio), EsitoEliminazioneConto::Eliminato);
  // The same call that was refused two steps before now succeeds, because the child account has
  // been deleted in between. The order of these lines is the point of the test.
  EXPECT_EQ(EliminaConto(dati(), mastro), EsitoEliminazioneConto::Eliminato);
  // The entry above also uses 01.01.01, yet the answer is NonEliminabile: the protection of the
  // account prevails over its use in movements.
  EXPECT_EQ(EliminaConto(dati(), idConto("01.01.01")), EsitoEliminazioneConto::NonEliminabile);
}

TEST_P(EditoriContabili, StampaDelPianoDeiConti) {
  report::Documento doc;
  QString e;
  ASSERT_TRUE(DisegnaPianoDeiConti(dati(), QStringLiteral("STUDIO ROSSI"), &doc, &e)) << e.toStdString();
  QTemporaryDir cartella;
  const QString pdfFile = cartella.filePath(QStringLiteral("PIANO DEI CONTI.PDF"));
  ASSERT_TRUE(report::salvaPdf(doc, pdfFile, &e)) << e.toStdString();
  pdf::TestoPdf lettore;
  ASSERT_TRUE(lettore.apri(pdfFile, &e)) << e.toStdString();
  QStringList pagine;
  for (int i = 1; i <= lettore.numeroPagine(); ++i) pagine.append(lettore.testoPagina(i, pdf::FormaTesto::Semplice));
  // Fatal, because the checks below take pages from the list and expect the two statements to lie
  // on different pages.
  ASSERT_GE(pagine.size(), 2);
  const QString prima = pagine.first();
  for (const char* t : {"PIANO DEI CONTI", "STUDIO ROSSI", "STATO PATRIMONIALE", "ATTIVITA'", "PASSIVITA'", "01.01.01"})
    EXPECT_TRUE(prima.contains(QString::fromLatin1(t))) << t;
  // The income statement must not begin on the page that opens the balance sheet.
  EXPECT_FALSE(prima.contains(QStringLiteral("CONTO ECONOMICO")));
  // When no page matches, the index equals the number of pages; the assertion that follows stops
  // the test before at() would go out of range.
  const int economico = int(std::find_if(pagine.begin(), pagine.end(),
                                         [](const QString& p) { return p.contains(QStringLiteral("CONTO ECONOMICO")); }) -
                            pagine.begin());
  ASSERT_LT(economico, pagine.size());
  EXPECT_TRUE(pagine.at(economico).contains(QStringLiteral("COSTI")));
  EXPECT_TRUE(pagine.at(economico).contains(QStringLiteral("RICAVI")));
  EXPECT_TRUE(pagine.at(economico).contains(QStringLiteral("03.01.01")));
  // Both places hold the same marker, so one arg call fills them together: with three pages the
  // text sought is "Pagina 3 di 3".
  EXPECT_TRUE(pagine.last().contains(QStringLiteral("Pagina %1 di %1").arg(pagine.size())));
}

TEST_P(EditoriContabili, MovimentiGuidati) {
  // The cases run in this order on one archive, so the number of each entry equals its kind.
  // Adding or moving a case shifts the expected numbers of those after it.
  const struct {
    int tipo;
    const char* conto;
    QStringList righe;
  } casi[] = {
      {1, "01.02.01", {"1.1 01.02.01 DARE 150.00", "1.2 01.01.01 AVERE 150.00"}},
      {2, "01.02.01", {"2.1 01.01.01 DARE 150.00", "2.2 01.02.01 AVERE 150.00"}},
      {3, "01.01.01", {"3.1 01.04.03 DARE 150.00", "3.2 01.01.01 AVERE 150.00"}},
      {4, "01.01.01", {"4.1 01.01.01 DARE 150.00", "4.2 02.03.06 AVERE 150.00"}},
      {5, "01.02.01", {"5.1 02.03.07 DARE 150.00", "5.2 01.02.01 AVERE 150.00"}},
      {6, "01.01.01", {"6.1 01.04.09 DARE 150.00", "6.2 01.01.01 AVERE 150.00"}},
  };
  for (const auto& c : casi) {
    QString e;
    const qint64 n = RegistraMovimentoGuidato(dati(), c.tipo, QDate(2020, 2, 3), DatiTipoMovimentoGuidato(c.tipo).descrizione,
                                              QString::fromLatin1(c.conto), 150, &e);
    ASSERT_EQ(n, c.tipo) << e.toStdString();
    // For the first six kinds the return value is the entry number, and it is used here to fetch
    // the lines just written.
    EXPECT_EQ(movimenti(QStringLiteral("NUMERO = ?"), {n}), c.righe) << c.tipo;
  }
  bilanciati();
  // Kind 6 books on the account the fee notes use for advanced expenses.
  esegui(QStringLiteral("UPDATE PARAMETRI SET CONTOSPESEART15 = '01.04.01'"));
  // Six entries exist already, so this one is 7. Its DARE account is 01.04.01 from the parameters,
  // in place of the 01.04.09 seen in the loop.
  EXPECT_EQ(movimenti(QStringLiteral("NUMERO = ?"),
                      {RegistraMovimentoGuidato(dati(), 6, QDate(2020, 2, 3), QStringLiteral("x"),
                                                QStringLiteral("01.01.01"), 1)})
                .first(),
            QStringLiteral("7.1 01.04.01 DARE 1.00"));
  // Kind 7: one cash-book row, the amount out of the chosen column.
  const qint64 id = RegistraMovimentoGuidato(dati(), 7, QDate(2020, 2, 4), QStringLiteral("Spese"), QStringLiteral("BANCA2"), 80);
  // For kind 7 the account argument names a column of PRIMANOTA, here BANCA2, and the result is
  // the row's id, not an entry number.
  ASSERT_GT(id, 0);
  db::Query q(&dati());
  q.setSql(QStringLiteral("SELECT ORDINE, CASSA, BANCA2 FROM PRIMANOTA WHERE IDUNICO = ?"));
  q.addBind(id);
  ASSERT_TRUE(q.open() && !q.eof());
  // The row is ordered by its own id.
  EXPECT_EQ(q.value(0).toLongLong(), id);
  EXPECT_EQ(cent(q.value(1).toDouble()), 0);
  EXPECT_EQ(cent(q.value(2).toDouble()), -80);
  // Refusals, naming the mode.
  EXPECT_EQ(ControllaMovimentoGuidato(7, QDate(2020, 1, 1), 0),
            QStringLiteral("Impossibile inserire un movimento in prima nota con importo minore o uguale a zero"));
  // A default QDate is invalid, and the amount of 10 is good, so the message can only concern the
  // date.
  EXPECT_EQ(ControllaMovimentoGuidato(3, QDate(), 10),
            QStringLiteral("Data di registrazione non valida. Impossibile inserire il movimento in contabilità"));
  // The accounting year follows a date whose year has its counters, and only then.
  esegui(QStringLiteral("INSERT INTO PROGRESSIVIANNUALI (ANNO) VALUES (2021)"));
  // 2022 has no row in PROGRESSIVIANNUALI, so the year must stay at 2020; 2021 has just been given
  // one.
  AllineaAnnoContabile(dati(), QDate(2022, 1, 5));
  EXPECT_EQ(shared::AnnoContabile, 2020);
  AllineaAnnoContabile(dati(), QDate(2021, 1, 5));
  EXPECT_EQ(shared::AnnoContabile, 2021);
  // AnnoContabile is shared state outside the fixture, so the value changed above is put back
  // before the test ends.
  shared::AnnoContabile = 2020;
}

TEST_P(EditoriContabili, AnnualitaDeiCespiti) {
  // Inserts an asset with the given cost and rate and no depreciation years, and returns its id.
  const auto cespite = [this](double importo, double perc) {
    db::Query q(&dati());
    q.setSql(QStringLiteral("INSERT INTO REGISTROCESPITI (DESCRIZIONE, IMPORTO, PERCAMM) VALUES ('PC', ?, ?) RETURNING IDUNICO"));
    q.addBind(importo);
    q.addBind(perc);
    EXPECT_TRUE(q.exec());
    return q.lastInsertId().toLongLong();
  };
  // Gives the years of an asset in ascending order as "year rate amount", so a whole plan can be
  // compared at once, whatever order the years were written in.
  const auto anni = [this](qint64 c) {
    QStringList l;
    db::Query q(&dati());
    q.setSql(QStringLiteral("SELECT ANNO, PERCAMM, IMPORTO FROM REGISTROCESPITIANNUALITA WHERE IDCESPITE = ? ORDER BY ANNO"));
    q.addBind(c);
    for (q.open(); !q.eof(); q.next())
      l.append(QStringLiteral("%1 %2 %3").arg(q.value(0).toString(), QString::number(q.value(1).toDouble()),
                                              QString::number(cent(q.value(2).toDouble()), 'f', 2)));
    return l;
  };
  const auto residuo = [this](qint64 c) {
    return cent(valore(QStringLiteral("SELECT RESIDUO FROM REGISTROCESPITI WHERE IDUNICO = ?"), {c}).toDouble());
  };
  // Cost 1000 at 30 %: three years of 300, the fourth capped at 100 with rate 10.
  const qint64 a = cespite(1000, 30);
  // Three years take 900 of the 1,000. The fourth can have just the 100 left, and its rate is
  // worked back from that amount: 100 / 1,000 is 10 %.
  for (const char* anno : {"2018", "2019", "2020", "2021"}) ASSERT_TRUE(ScriviAnnualita(dati(), a, QString::fromLatin1(anno), 30));
  EXPECT_EQ(anni(a), (QStringList{"2018 30 300.00", "2019 30 300.00", "2020 30 300.00", "2021 10 100.00"}));
  EXPECT_EQ(residuo(a), 0);
  // With a residual of 0 a further year is refused.
  EXPECT_EQ(ControllaNuovaAnnualita(dati(), a), EsitoAnnualita::Ammortizzato);
  // An earlier year inserted afterwards moves the cap to the last year.
  ASSERT_TRUE(ScriviAnnualita(dati(), a, QStringLiteral("2017"), 30));
  EXPECT_EQ(anni(a).first(), QStringLiteral("2017 30 300.00"));
  // The years are recalculated in date order: 2017 to 2019 now take 900, 2020 falls to the
  // remaining 100, and 2021 stays in the register with nothing.
  EXPECT_EQ(anni(a).at(3), QStringLiteral("2020 10 100.00"));
  EXPECT_EQ(anni(a).last(), QStringLiteral("2021 0 0.00"));
  // Deleting a middle year recomputes nothing: the residual grows by its amount.
  ASSERT_TRUE(EliminaAnnualita(dati(), a, QStringLiteral("2018")));
  // The years left are 2017, 2019, 2020 and 2021, worth 300 + 300 + 100 + 0 = 700, so 300 of the
  // cost is open again.
  EXPECT_EQ(residuo(a), 300);
  // 2020 has moved to the third place and keeps its reduced amount, although there would now be
  // room for a full 300.
  EXPECT_EQ(anni(a).at(2), QStringLiteral("2020 10 100.00"));
  // Rounded per year: 100 at 33.33 gives 33.33 three times and 0.01 at rate 0.01.
  const qint64 b = cespite(100, 33.33);
  for (const char* anno : {"2018", "2019", "2020", "2021"}) ASSERT_TRUE(ScriviAnnualita(dati(), b, QString::fromLatin1(anno), 33.33));
  // Three rounded years add up to 99.99. The last takes the missing cent, so the plan closes on
  // the cost exactly.
  EXPECT_EQ(anni(b), (QStringList{"2018 33.33 33.33", "2019 33.33 33.33", "2020 33.33 33.33", "2021 0.01 0.01"}));
  // The refusals before any year.
  EXPECT_EQ(ControllaNuovaAnnualita(dati(), cespite(0, 20)), EsitoAnnualita::ImportoMancante);
  EXPECT_EQ(ControllaNuovaAnnualita(dati(), cespite(500, 0)), EsitoAnnualita::PercentualeMancante);
  // Cost and rate are present and no year exists yet, so the check lets the first one through.
  EXPECT_EQ(ControllaNuovaAnnualita(dati(), cespite(500, 20)), EsitoAnnualita::Inserita);
}

TEST_P(EditoriContabili, SpeseNonFatturate) {
  // Builds one expense line; the tests vary the date, the account with its description and the
  // amount, the parts the checks look at.
  const auto spesa = [](const QDate& d, const char* conto, const char* descrizione, double importo) {
    SpesaNonFatturata s;
    s.data = d;
    s.descrizione = QStringLiteral("Spesa");
    s.conto = QString::fromLatin1(conto);
    s.descrizioneConto = QString::fromUtf8(descrizione);
    s.importo = importo;
    return s;
  };
  // Nothing used: the year's highest number, nothing written.
  EXPECT_EQ(RegistraSpeseNonFatturate(dati(), {spesa(QDate(2020, 2, 1), "03.01.01", "x", 0)}, QStringLiteral("01.01.01"), 2020), 0);
  // The line of 0 sits between used ones on purpose: it must be skipped without leaving a gap in
  // the numbers.
  const QVector<SpesaNonFatturata> righe{spesa(QDate(2020, 2, 1), "03.01.01", "Acquisti", 10),
                                         spesa(QDate(2020, 2, 1), "03.01.01", "Acquisti", 0),
                                         spesa(QDate(2020, 2, 2), "03.01.01", "Acquisti", 20.5),
                                         spesa(QDate(2020, 2, 3), "03.01.01", "Acquisti", 4)};
  // An empty text means that the lines can be registered; the line of 0 is not an error.
  EXPECT_TRUE(ControllaSpeseNonFatturate(righe, 2020).isEmpty());
  // The three used lines become three separate entries, each balanced against 01.02.01, and the
  // highest number is returned.
  EXPECT_EQ(RegistraSpeseNonFatturate(dati(), righe, QStringLiteral("01.02.01"), 2020), 3);
  EXPECT_EQ(movimenti(QStringLiteral("ANNO = 2020"), {}),
            (QStringList{"1.1 03.01.01 DARE 10.00", "1.2 01.02.01 AVERE 10.00", "2.1 03.01.01 DARE 20.50",
                         "2.2 01.02.01 AVERE 20.50", "3.1 03.01.01 DARE 4.00", "3.2 01.02.01 AVERE 4.00"}));
  // The message of the last wrong line is the one shown.
  EXPECT_EQ(ControllaSpeseNonFatturate({spesa(QDate(2019, 5, 1), "03.01.01", "x", 1), spesa(QDate(), "03.01.01", "x", 1)},
                                       2020),
            QStringLiteral("Registrazione non corretta. E' necessario indicare una data valida."));
  // Date and amount are good here, so the message comes from the account: a code without the
  // dotted form and with no description.
  EXPECT_EQ(ControllaSpeseNonFatturate({spesa(QDate(2020, 5, 1), "0203", "", 1)}, 2020),
            QStringLiteral("Registrazione non corretta. E' necessario selezionare un conto esistente."));
  // The date is valid but belongs to a year other than the 2020 passed in, and the message ends by
  // naming the year of the line.
  EXPECT_TRUE(ControllaSpeseNonFatturate({spesa(QDate(2019, 5, 1), "03.01.01", "x", 1)}, 2020)
                  .endsWith(QStringLiteral("registrazione relativa al 2019")));
}

// The TEST_P bodies above run only for the parameters they are instantiated with, so a fixture
// without this line would have its tests defined but not executed.
QUORLEN_SU_OGNI_MOTORE(EditoriContabili);

}  // namespace
