// The ledger cards, the statements and the fixed-asset prints, rendered to PDF and
// read back: totals and balances worked out by hand, the collective accounts, the
// zero-balance exclusion, page numbers and the register's first page number.
#include "ArchivioContabile.h"

#include "accounting/pagine/StampaCespiti.h"
#include "accounting/pagine/StampaMastrini.h"
#include "platform/pdf/TestoPdf.h"
#include "platform/report/Uscite.h"

#include <QTemporaryDir>

namespace {

using namespace accounting::pagine;

// Seeds single journal rows and asset records with plain SQL, so the amounts each print must show
// come only from the test body. A request goes through mastrini, which composes the document, and
// then testo, which saves it, reopens it and flattens its text; the asset tests compose their own
// document and join at testo. The page count is a side effect of testo, so it describes the last
// document rendered and has to be read before the next one. GoogleTest builds a new fixture object
// for each test, so the folder and the count are not shared between tests.
class StampeContabili : public prova::ArchivioContabile {
 public:
  // Writes one side only, with no balancing row: the amounts expected below count these rows
  // alone. The year column is taken from the date, so a 2019 date also places the row in that
  // accounting year.
  void riga(qint64 numero, const QDate& data, const char* conto, const char* segno, double importo, const char* descrizione,
            qint64 soggetto = 0, qint64 documento = 0, const char* progressivo = "=") {
    // The values follow the column order, where the document comes before the subject; the
    // parameters of riga have them the other way round.
    esegui(QStringLiteral("INSERT INTO MOVIMENTI (ANNO, NUMERO, ORDINE, DATA, DESCRIZIONE, CONTOALFA, SEGNO, IMPORTO, "
                          "PROGRESSIVO, IDFATTURA, IDCLIENTEFORNITORE, STAMPATO) VALUES (?, ?, 1, ?, ?, ?, ?, ?, ?, ?, ?, ?)"),
           {data.year(), numero, data, QLatin1String(descrizione), QLatin1String(conto), QLatin1String(segno), importo,
            QLatin1String(progressivo), documento, soggetto, false});
  }
  // The text of the document as a PDF reader sees it, pages joined.
  QString testo(const report::Documento& d) {
    // Each call writes over the same file, so only the latest print stays on disk.
    const QString uscita = cartella.filePath(QStringLiteral("stampa.pdf"));
    QString e;
    EXPECT_TRUE(report::salvaPdf(d, uscita, &e)) << e.toStdString();
    pdf::TestoPdf t;
    EXPECT_TRUE(t.apri(uscita, &e)) << e.toStdString();
    numeroPagine = t.numeroPagine();
    // simplified() turns line breaks and runs of blanks into single spaces, which lets one
    // expected string span several cells of a printed row.
    return t.testoDocumento(pdf::FormaTesto::Semplice).simplified();
  }
  QString mastrini(const RichiestaMastrini& r) {
    report::Documento d;
    QString e;
    // EXPECT and not ASSERT, because GoogleTest's fatal assertions need a function returning void.
    // After a failure the text is still read, and the caller's checks fail as well.
    EXPECT_TRUE(ComponiMastrini(dati(), r, &d, &e)) << e.toStdString();
    return testo(d);
  }
  RichiestaMastrini schede(const char* da, const char* a, bool saldo) {
    RichiestaMastrini r;
    r.tipo = 1;
    r.contoIniziale = QLatin1String(da);
    r.contoFinale = QLatin1String(a);
    r.saldo = saldo;
    // The period starts in February so that January rows fall before it and can show up only in
    // the previous totals.
    r.inizio = QDate(2020, 2, 1);
    r.fine = QDate(2020, 12, 31);
    return r;
  }
  QTemporaryDir cartella;
  int numeroPagine = 0;
};

TEST_P(StampeContabili, SchedaDiUnConto) {
  riga(1, QDate(2020, 1, 10), "01.01.01", "DARE", 100, "Versamento iniziale", 0, 0, "0000001");
  // Dated on the period's first day: it must be listed and counted in the period (50,00), not in
  // the previous totals, which stay at 100,00.
  riga(2, QDate(2020, 2, 1), "01.01.01", "DARE", 50, "Incasso del primo giorno", 0, 0, "0000002");
  riga(3, QDate(2020, 3, 1), "01.01.01", "AVERE", 80, "Pagamento affitto");
  // An earlier year must not reach this account's previous totals: they are 100,00, not 1.099,00.
  // The collective account in the next test behaves differently.
  riga(4, QDate(2019, 3, 1), "01.01.01", "DARE", 999, "Anno prima");
  // Running balance: 100 brought forward, + 50 = 150, − 80 = 70. The period alone gives 50 against
  // 80, printed as 30,00 without a sign.
  const QString t = mastrini(schede("01.01.01", "", true));
  EXPECT_EQ(numeroPagine, 1);
  for (const char* atteso :
       {"MASTRINO CONTABILE 01.01.01", "Saldo 100,00", "2 01/02/2020 Incasso del primo giorno 50,00 150,00",
        "01/03/2020 Pagamento affitto 80,00 70,00", "TOTALI DI PERIODO 50,00 80,00", "SALDO DI PERIODO 30,00",
        "TOTALI PRECEDENTI (AL 31/01/2020) 100,00 0,00", "TOTALI AL 31/12/2020 150,00 80,00", "SALDO AL 31/12/2020 70,00",
        "DAL 01/02/2020 AL 31/12/2020", "Pagina 1 di 1"})
    EXPECT_TRUE(t.contains(QString::fromUtf8(atteso))) << atteso << "\n" << t.toStdString();
  EXPECT_FALSE(t.contains(QStringLiteral("Anno prima")));
  EXPECT_FALSE(t.contains(QStringLiteral("Versamento iniziale")));  // before the period: only in the totals
  // A range without movements in the year: no card at all.
  EXPECT_FALSE(mastrini(schede("03.01.01", "03.09.99", false)).contains(QStringLiteral("TOTALI DI PERIODO")));
  // Many lines: the pages are counted.
  for (int i = 0; i < 120; ++i) riga(100 + i, QDate(2020, 6, 1), "01.01.01", "DARE", 1, "Riga");
  // Called only to refresh numeroPagine; the text is not needed.
  mastrini(schede("01.01.01", "", false));
  EXPECT_EQ(numeroPagine, 2);
}

TEST_P(StampeContabili, ContoCollettivoEdEstrattiConto) {
  // One person with movements on both 01.05.01 and 02.04.01, to show that the statement brings the
  // two accounts together while the card of 01.05.01 shows just its own rows.
  const qint64 doppio = soggetto("Verdi", "Anna", "SI", "SI");
  const qint64 p = parcellaSemplice("Parcella emessa", QDate(2020, 3, 1));
  const qint64 f = documentoContabile("Fattura passiva", QDate(2020, 3, 2), doppio, {}, {});
  riga(1, QDate(2019, 12, 1), "01.05.01", "DARE", 10, "Manuale dell'anno prima", doppio);
  riga(2, QDate(2020, 3, 1), "01.05.01", "DARE", 20, "Parcella del cliente", doppio, p);
  riga(3, QDate(2020, 3, 2), "02.04.01", "AVERE", 30, "Acquisto del fornitore", doppio, f);
  // Another client whose period movements cancel out, though earlier ones do not.
  riga(4, QDate(2020, 1, 5), "01.05.01", "DARE", 70, "Vecchio credito", cliente);
  riga(5, QDate(2020, 4, 1), "01.05.01", "DARE", 25, "Addebito", cliente);
  riga(6, QDate(2020, 4, 2), "01.05.01", "AVERE", 25, "Storno", cliente);
  const QString t = mastrini(schede("01.05.01", "", false));
  EXPECT_TRUE(t.contains(QStringLiteral("Parcella del cliente"))) << t.toStdString();
  EXPECT_FALSE(t.contains(QStringLiteral("Acquisto del fornitore")));
  // Previous totals of the collective card count every earlier year: 10 + 70.
  EXPECT_TRUE(t.contains(QStringLiteral("TOTALI PRECEDENTI (AL 31/01/2020) 80,00 0,00"))) << t.toStdString();
  // Debits 20 + 25 = 45, credits 25; the supplier's 30 sits on 02.04.01 and stays out.
  EXPECT_TRUE(t.contains(QStringLiteral("TOTALI DI PERIODO 45,00 25,00")));

  RichiestaMastrini r;
  r.tipo = 2;
  r.clienti = true;
  r.fornitori = true;
  // The exclusion looks at the period's movements alone: 25 − 25 = 0 drops the client even though
  // 70 from January is still open.
  r.escludiSaldoZero = true;
  r.inizio = QDate(2020, 2, 1);
  r.fine = QDate(2020, 12, 31);
  const QString e = mastrini(r);
  EXPECT_TRUE(e.contains(QStringLiteral("ESTRATTO CONTO DI VERDI ANNA"))) << e.toStdString();
  EXPECT_FALSE(e.contains(QStringLiteral("ESTRATTO CONTO DI ROSSI MARIO")));
  // 20 from 01.05.01 and 30 from 02.04.01 in a single statement, hence a balance of 10,00.
  EXPECT_TRUE(e.contains(QStringLiteral("TOTALI DI PERIODO 20,00 30,00")));
  EXPECT_TRUE(e.contains(QStringLiteral("SALDO DI PERIODO 10,00")));
  EXPECT_TRUE(e.contains(QStringLiteral("TOTALI PRECEDENTI (AL 31/01/2020) 10,00 0,00")));
  // Only this flag changes, so the client's return is due to it alone.
  r.escludiSaldoZero = false;
  EXPECT_TRUE(mastrini(r).contains(QStringLiteral("ESTRATTO CONTO DI ROSSI MARIO")));
  // The dialog's checks.
  RichiestaMastrini vuota;
  EXPECT_EQ(ControllaRichiestaMastrini(vuota), QStringLiteral("Inserire il conto iniziale"));
  // The start is still in 2020, so the period now spans two years.
  r.fine = QDate(2021, 1, 1);
  EXPECT_EQ(ControllaRichiestaMastrini(r),
            QStringLiteral("Modificare una delle due date impostate in quanto non appartenenti al solito anno contabile"));
  // The valid date goes back first, leaving the missing subject type as the only thing to refuse.
  r.fine = QDate(2020, 12, 31);
  r.clienti = r.fornitori = false;
  EXPECT_EQ(ControllaRichiestaMastrini(r), QStringLiteral("Selezionare la tipologia di soggetto di cui stampare l'estratto conto"));
}

TEST_P(StampeContabili, RegistroERiepilogoCespiti) {
  // Stores the residue as cost less the amount set aside and returns the new id, which the yearly
  // shares need as their key.
  const auto cespite = [&](const char* descrizione, const char* categoria, double importo, double accantonato) {
    db::Query q(&dati());
    q.setSql(QStringLiteral("INSERT INTO REGISTROCESPITI (DESCRIZIONE, CATEGORIA, IMPORTO, PERCAMM, ACCANTONATO, RESIDUO, DATADOC, "
                            "NUMDOC, FORNITORE) VALUES (?, ?, ?, 20, ?, ?, ?, 'F/9', 'Ditta Uno') RETURNING IDUNICO"));
    // Same order as the question marks in the SQL; the rate, document number and supplier are
    // literals there.
    for (const QVariant& v : QVariantList{QLatin1String(descrizione), QLatin1String(categoria), importo, accantonato,
                                          importo - accantonato, QDate(2019, 5, 2)})
      q.addBind(v);
    EXPECT_TRUE(q.exec()) << q.lastError().toStdString();
    return q.lastInsertId().toLongLong();
  };
  const qint64 a = cespite("Plotter A0", "Macchine", 1000, 400);
  const qint64 b = cespite("Scrivania", "Arredi", 500, 500);
  cespite("Sedia senza anni", "Arredi", 300, 0);
  // The shares add up to the amounts set aside above: 200 + 200 = 400 for the plotter, 500 for the
  // desk. The chair gets none.
  for (const auto& [c, anno, quota] : {std::tuple{a, "2019", 200.0}, std::tuple{a, "2020", 200.0}, std::tuple{b, "2019", 500.0}})
    esegui(QStringLiteral("INSERT INTO REGISTROCESPITIANNUALITA (IDCESPITE, ANNO, PERCAMM, IMPORTO) VALUES (?, ?, 20, ?)"),
           {c, QLatin1String(anno), quota});
  report::Documento d;
  ASSERT_TRUE(ComponiRegistroCespiti(dati(), 2020, true, 5, &d));
  QString t = testo(d);
  EXPECT_TRUE(t.contains(QStringLiteral("REGISTRO CESPITI AMMORTIZZABILI PER L'ANNO 2020"))) << t.toStdString();
  // Cost 1.000,00, rate 20,00, share of 2020 200,00, set aside 400,00, residue 600,00.
  EXPECT_TRUE(t.contains(QStringLiteral("02/05/2019 F/9 - Ditta Uno 1.000,00 20,00 200,00 400,00 600,00"))) << t.toStdString();
  EXPECT_TRUE(t.contains(QStringLiteral("Plotter A0")));
  EXPECT_FALSE(t.contains(QStringLiteral("Scrivania")));  // no year 2020 of its own
  EXPECT_TRUE(t.contains(QStringLiteral("Pagina 5")));
  // The same document object is passed to every composer: the checks for absent text hold only if
  // each call replaces the earlier pages.
  ASSERT_TRUE(ComponiRegistroCespiti(dati(), 2020, false, 1, &d));
  t = testo(d);
  EXPECT_FALSE(t.contains(QStringLiteral("PER L'ANNO")));
  EXPECT_FALSE(t.contains(QStringLiteral("Pagina")));

  // With 0 every asset counts: furniture costs 500 + 300 and has 0 + 300 left, machines 1.000 with
  // 600 left.
  ASSERT_TRUE(ComponiRiepilogoCespiti(dati(), 0, &d));
  t = testo(d);
  for (const char* atteso : {"TOTALE ARREDI 800,00 300,00", "TOTALE MACCHINE 1.000,00 600,00", "TOTALE GENERALE 1.800,00 900,00",
                             "Dettagli 2019 20,00 200,00", "Pagina 1 di 1"})
    EXPECT_TRUE(t.contains(QString::fromUtf8(atteso))) << atteso << "\n" << t.toStdString();
  // With 2 only the fully depreciated asset remains: the desk, 500 − 500 = 0 left.
  ASSERT_TRUE(ComponiRiepilogoCespiti(dati(), 2, &d));
  t = testo(d);
  EXPECT_TRUE(t.contains(QStringLiteral("Scrivania")));
  EXPECT_FALSE(t.contains(QStringLiteral("Plotter A0")));
  EXPECT_TRUE(t.contains(QStringLiteral("TOTALE GENERALE 500,00 0,00"))) << t.toStdString();
  // The assets still to depreciate: all but the desk, 1.000,00 + 300,00 of cost, 600,00 + 300,00 left.
  ASSERT_TRUE(ComponiRiepilogoCespiti(dati(), 1, &d));
  t = testo(d);
  EXPECT_TRUE(t.contains(QStringLiteral("TOTALE GENERALE 1.300,00 900,00"))) << t.toStdString();
  EXPECT_FALSE(t.contains(QStringLiteral("Scrivania")));
}

// GoogleTest runs TEST_P bodies only for a suite that has been instantiated with parameters, so a
// new fixture class needs its own line like this.
QUORLEN_SU_OGNI_MOTORE(StampeContabili);

}  // namespace
