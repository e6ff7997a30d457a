// The rules behind the tabs of the accounting pages: the register lists, deletions
// and their refusals, print-flag resets, balances, collections, protocols, the
// journal list, the fixed assets' yearly depreciation and the cash book's hand changes.
#include "ArchivioContabile.h"

#include "accounting/pagine/OperazioniPrimaNota.h"
#include "accounting/pagine/RegistriContabili.h"
#include "shared/servizi/ServiziAree.h"
#include "shared/servizi/ServiziPagineContabili.h"
#include "accounting/posting/Autofattura.h"

namespace {

using namespace accounting::pagine;
using prova::cent;
using prova::costo;

// Calls the rules behind the pages directly, with no window, and checks their effect through SQL.
// Test data comes from the inherited document helpers and from small inserters that write rows
// straight into the tables, without totals or postings; the readers turn results into texts or
// rounded amounts. A register or journal list is first loaded into a memory table by its Carica
// function and then read back with colonna, so the load must come before the read.
class RegistriPagine : public prova::ArchivioContabile {
 public:
  // One column of a memory table, as texts, in its order.
  QStringList colonna(const char* memoria, const char* campo) {
    QStringList l;
    db::Query q(&dati());
    // Table and column names cannot be bound as parameters, so they are put into the text. There
    // is no ORDER BY on purpose of the check: the rows are compared in the order the loading
    // function gave them.
    q.setSql(QStringLiteral("SELECT %1 FROM MEMORY.%2").arg(QLatin1String(campo), QLatin1String(memoria)));
    EXPECT_TRUE(q.open()) << q.lastError().toStdString();
    for (; !q.eof(); q.next()) l.append(q.value(0).toString());
    return l;
  }
  // The document is created first and its number and series are then overwritten, without posting
  // it. The series is a QVariant so that a test can tell null, 0 and a real key apart.
  qint64 numerato(const char* tipo, int numero, QVariant sezionale, const QDate& data = QDate(2020, 3, 1)) {
    const qint64 d = parcellaSemplice(tipo, data);
    imposta(d, {{"NUMDOCUMENTO", numero}, {"SEZIONALE", sezionale}});
    return d;
  }
  // Returns the key of the new series, which is the value that a document's SEZIONALE column
  // refers to.
  qint64 sezionale(const char* sigla) {
    db::Query q(&dati());
    q.setSql(QStringLiteral("INSERT INTO SEZIONALI (DESCRIZIONE, SIGLA) VALUES (?, ?) RETURNING IDUNICO"));
    q.addBind(QString(QStringLiteral("Serie ") + QLatin1String(sigla)));
    q.addBind(QLatin1String(sigla));
    EXPECT_TRUE(q.exec()) << q.lastError().toStdString();
    return q.lastInsertId().toLongLong();
  }
  // Amounts left out are bound as null. The row gets no running totals, so a test that reads them
  // must have a recomputation run first, either its own or that of the operation it calls.
  qint64 riga(const QDate& data, int ordine, QVariant cassa = {}, QVariant banca = {}, const char* descrizione = "") {
    db::Query q(&dati());
    q.setSql(QStringLiteral("INSERT INTO PRIMANOTA (DATA, ORDINE, CASSA, BANCA1, DESCRIZIONE) VALUES (?, ?, ?, ?, ?) "
                            "RETURNING IDUNICO"));
    for (const QVariant& v : QVariantList{data, ordine, cassa, banca, QString::fromUtf8(descrizione)}) q.addBind(v);
    EXPECT_TRUE(q.exec()) << q.lastError().toStdString();
    return q.lastInsertId().toLongLong();
  }
  // "ORDINE:description" of one date, in key order.
  QStringList ordini(const QDate& data) {
    QStringList l;
    db::Query q(&dati());
    q.setSql(QStringLiteral("SELECT ORDINE, DESCRIZIONE FROM PRIMANOTA WHERE DATA = ? ORDER BY ORDINE, IDUNICO"));
    q.addBind(data);
    EXPECT_TRUE(q.open());
    for (; !q.eof(); q.next()) l.append(q.value(0).toString() + QLatin1Char(':') + q.value(1).toString());
    return l;
  }
  double pn(qint64 id, const char* campo) {
    // Rounded to the cent; a null amount or total reads as 0.
    return cent(valore(QStringLiteral("SELECT %1 FROM PRIMANOTA WHERE IDUNICO = ?").arg(QLatin1String(campo)), {id}).toDouble());
  }
  qint64 movimento(int numero, const char* progressivo, bool stampato, const QDate& data, double importo) {
    // Each entry is a balanced pair of lines, DARE with ORDINE 1 and AVERE with ORDINE 2, for the
    // same amount, so counts on MOVIMENTI are twice the number of entries. STAMPATOIVA is set on
    // both lines whatever stampato says, and the value returned is the entry's number, not a
    // database key.
    for (const char* segno : {"DARE", "AVERE"})
      esegui(QStringLiteral("INSERT INTO MOVIMENTI (ANNO, NUMERO, ORDINE, STAMPATO, DATA, DESCRIZIONE, CONTOALFA, SEGNO, "
                            "IMPORTO, PROGRESSIVO, STAMPATOIVA, IDFATTURA, IDCLIENTEFORNITORE) "
                            "VALUES (?, ?, ?, ?, ?, ?, ?, ?, ?, ?, ?, 0, 0)"),
             {data.year(), numero, QLatin1String(segno) == QLatin1String("DARE") ? 1 : 2, stampato, data,
              QStringLiteral("Movimento %1").arg(numero), QStringLiteral("01.01.01"), QLatin1String(segno), importo,
              QLatin1String(progressivo), true});
    return numero;
  }
};

TEST_P(RegistriPagine, RegistroParcelleSezionaliENumeri) {
  const qint64 b = sezionale("B");
  // The cases below use 1 as a filter of its own, so the new series must have a different key for
  // the two filters to be told apart.
  ASSERT_GT(b, 1);
  numerato("Parcella emessa", 12, QVariant(QMetaType(QMetaType::Int)), QDate(2020, 3, 2));
  numerato("Parcella emessa", 7, b, QDate(2020, 3, 1));
  // Series 0 here and null on number 12: the filter on series 1 must bring back both.
  numerato("Nota di credito a cliente", 3, 0, QDate(2020, 4, 1));
  numerato("Parcella emessa", 0, QVariant(QMetaType(QMetaType::Int)));  // not numbered yet
  numerato("Parcella emessa", 9, QVariant(QMetaType(QMetaType::Int)), QDate(2019, 3, 1));  // another year
  // A purchase in the same year, which must stay out of the issued register and be the single row
  // of the purchase one.
  salva("Fattura passiva", QDate(2020, 2, 1), {costo(100, "22")}, 0);
  const struct {
    qint64 sezionale;
    bool primaNota;
    QStringList numeri;
  } casi[] = {{0, false, {"7/B", "12", "3"}}, {0, true, {"3", "7/B", "12"}}, {1, false, {"12", "3"}}, {b, false, {"7/B"}}};
  // Filter 0 takes all the series. With the flag off the expected order is that of the dates: 7/B
  // on 1 March, 12 on 2 March, 3 on 1 April. With it on, the order is that of the numbers: 3, 7/B,
  // 12.
  for (const auto& c : casi) {
    QString e;
    // The same memory table is loaded in every pass, so each load has to replace the rows of the
    // one before.
    ASSERT_TRUE(CaricaRegistroParcelle(dati(), 2020, c.sezionale, c.primaNota, QStringLiteral("TMPFTATTIVE_1"), &e))
        << e.toStdString();
    EXPECT_EQ(colonna("TMPFTATTIVE_1", "NUMERODOCUMENTO"), c.numeri) << c.sezionale << " " << c.primaNota;
  }
  ASSERT_TRUE(CaricaRegistroAcquisti(dati(), 2020, QStringLiteral("TMPFTPASSIVE_1")));
  EXPECT_EQ(colonna("TMPFTPASSIVE_1", "TIPODOCUMENTO"), QStringList{"Fattura passiva"});
}

TEST_P(RegistriPagine, EliminazioneDocumentoPassivoConIMovimenti) {
  parametri(true, false);
  // One cash row before the invoice and one after it, so that the later total shows whether the
  // invoice's payment is counted.
  const qint64 prima = riga(QDate(2020, 6, 1), 1, 500.0, {}, "Versamento");
  const qint64 f = salva("Fattura passiva", QDate(2020, 7, 1), {costo(100, "22")}, 122);
  registra(f, QDate(2020, 7, 1));
  const qint64 dopo = riga(QDate(2020, 8, 1), 1, 10.0);
  // The inserted rows have no totals yet; starting from the earliest one fills the whole year.
  ASSERT_TRUE(accounting::AggiornaTotaliPrimaNota(dati(), prima));
  EXPECT_DOUBLE_EQ(pn(dopo, "TOTCASSA"), 388.0);  // 500 - 122 + 10
  // The print flag is what blocks the deletion: the first attempt must be refused with the
  // message, and the second succeeds once AnnullaFlagDocumento has cleared it.
  imposta(f, {{"STAMPATAREGISTRO", true}});
  QString e;
  EXPECT_EQ(EliminaDocumentoPassivo(dati(), f, &e), EsitoEliminazione::Stampato);
  EXPECT_EQ(e, QStringLiteral("La fattura passiva selezionata risulta già essere stampata nei registri IVA. "
                              "Impossibile completare l'operazione"));
  // The first 19 characters are enough to show that the sentence is built from the document's
  // type, with the noun changed from the invoice's.
  EXPECT_EQ(MessaggioDocumentoStampato(QStringLiteral("Nota di credito da fornitore")).left(19),
            QStringLiteral("La nota di credito "));
  ASSERT_TRUE(AnnullaFlagDocumento(dati(), f));
  EXPECT_EQ(EliminaDocumentoPassivo(dati(), f, &e), EsitoEliminazione::Eliminato) << e.toStdString();
  // The document's rows are spread over these tables under different key columns. Each must be
  // empty for this key, or details, VAT summaries and postings would outlive their document.
  for (const char* sql : {"SELECT COUNT(*) FROM FATTURE WHERE IDUNICO = ?", "SELECT COUNT(*) FROM DETTAGLI WHERE PARCELLA = ?",
                          "SELECT COUNT(*) FROM RIEPILOGOIVA WHERE CODPARCELLA = ?",
                          "SELECT COUNT(*) FROM PRIMANOTA WHERE IDFATTURA = ?", "SELECT COUNT(*) FROM MOVIMENTI WHERE IDFATTURA = ?"})
    EXPECT_EQ(valore(QString::fromLatin1(sql), {f}).toInt(), 0) << sql;
  // 500 + 10 with the payment of 122 gone. The test asks for no recomputation here, so the
  // deletion itself has to move the later totals.
  EXPECT_DOUBLE_EQ(pn(dopo, "TOTCASSA"), 510.0);
}

TEST_P(RegistriPagine, EliminazioneMovimentoEFlag) {
  movimento(1, "0000001", true, QDate(2020, 2, 1), 100);
  // The earliest date but "=" for a progressive, so its last place in the list shows that the
  // order follows PROGRESSIVO and not DATA.
  movimento(2, "=", false, QDate(2020, 1, 15), 50);
  movimento(3, "0000002", false, QDate(2020, 3, 1), 70);
  ASSERT_TRUE(CaricaCronologico(dati(), 2020, QStringLiteral("TMPMOVIMENTI_1")));
  EXPECT_EQ(colonna("TMPMOVIMENTI_1", "NUMERO"), (QStringList{"1", "3", "2"}));  // "=" after every number
  QList<double> totali;
  for (const QString& t : colonna("TMPMOVIMENTI_1", "TOTALE")) totali.append(cent(t.toDouble()));
  // The total of an entry is one side of it: 100 for a pair of lines of 100 each, not 200.
  EXPECT_EQ(totali, (QList<double>{100, 70, 50}));
  // The stored progressive is padded with zeros, which are dropped for display; "=" stands for no
  // number and shows as an empty text.
  EXPECT_EQ(TestoProgressivo(QStringLiteral("0000042")), QStringLiteral("42"));
  EXPECT_EQ(TestoProgressivo(QStringLiteral("=")), QString());
  QString e;
  // An entry already printed is refused until its flag is cleared, the same rule as for documents.
  EXPECT_EQ(EliminaMovimento(dati(), 2020, 1, &e), EsitoEliminazione::Stampato);
  EXPECT_EQ(e, MessaggioMovimentoStampato());
  ASSERT_TRUE(AnnullaFlagMovimento(dati(), 2020, 1));
  EXPECT_EQ(EliminaMovimento(dati(), 2020, 1), EsitoEliminazione::Eliminato);
  EXPECT_EQ(valore(QStringLiteral("SELECT COUNT(*) FROM MOVIMENTI WHERE NUMERO = 1")).toInt(), 0);
  // Entries 2 and 3 are left, with two lines each.
  EXPECT_EQ(valore(QStringLiteral("SELECT COUNT(*) FROM MOVIMENTI")).toInt(), 4);
}

TEST_P(RegistriPagine, AnnullamentoFlagAvanzato) {
  const qint64 b = sezionale("B");
  const qint64 p3 = numerato("Parcella emessa", 3, QVariant(QMetaType(QMetaType::Int)));
  // The same number 3 in another series, to see whether a range of numbers looks at the series.
  const qint64 p3b = numerato("Parcella emessa", 3, b);
  const qint64 p4 = numerato("Nota di credito a cliente", 4, QVariant(QMetaType(QMetaType::Int)));
  const qint64 acq = salva("Fattura passiva", QDate(2020, 2, 1), {costo(100, "22")}, 0);
  // The purchase also gets number 3, so that a reset on the issued register would hit it if the
  // register were not taken into account.
  imposta(acq, {{"NUMDOCUMENTO", 3}});
  for (qint64 d : {p3, p3b, p4, acq}) imposta(d, {{"STAMPATAREGISTRO", true}});
  // Ten entries, 4 to 13, make twenty lines. The range 5 to 12 used below leaves one entry outside
  // at each end. The progressive is text padded to seven digits, because as plain text "12" would
  // sort before "5".
  for (int n = 4; n <= 13; ++n) movimento(n, qPrintable(QStringLiteral("%1").arg(n, 7, 10, QLatin1Char('0'))), true, QDate(2020, 5, 1), 1);
  const auto stampati = [&](const char* sql) { return valore(QString::fromLatin1(sql)).toInt(); };
  // Each request holds the register, whether all of it is meant, the first and last number, and
  // the year. When all of it is meant the numbers do not count: the last two cases say 1 to 1, yet
  // they must reset a purchase numbered 3 and a credit note numbered 4.
  const struct {
    RichiestaAnnullaFlag r;
    const char* domanda;
  } casi[] = {
      {{Registro::Cronologico, false, 5, 12, 2020},
       "Annullare i flag di stampa dei movimenti contabili dal numero 5 al numero 12 per l'anno contabile 2020?"},
      {{Registro::ParcelleEmesse, false, 3, 3, 2020},
       "Annullare i flag di stampa delle parcelle/note di credito dal numero 3 al numero 3 per l'anno contabile 2020?"},
      {{Registro::Acquisti, true, 1, 1, 2020},
       "Annullare i flag di stampa di tutto il registro I.V.A. acquisti per l'anno contabile 2020?"},
      {{Registro::ParcelleEmesse, true, 1, 1, 2020},
       "Annullare i flag di stampa di tutto il registro I.V.A. parcelle emesse per l'anno contabile 2020?"},
  };
  // The cases are applied one after the other on the same data, so every check below relies on the
  // flags the earlier requests have left.
  EXPECT_EQ(DomandaAnnullaFlag(casi[0].r), QString::fromUtf8(casi[0].domanda));
  ASSERT_TRUE(AnnullaFlagAvanzato(dati(), casi[0].r));
  // Entries 4 and 13 keep their flag (two lines each).
  EXPECT_EQ(stampati("SELECT COUNT(*) FROM MOVIMENTI WHERE STAMPATO = TRUE"), 4);
  for (const auto& c : {casi[1], casi[2], casi[3]}) EXPECT_EQ(DomandaAnnullaFlag(c.r), QString::fromUtf8(c.domanda));
  ASSERT_TRUE(AnnullaFlagAvanzato(dati(), casi[1].r));
  EXPECT_FALSE(campo(p3, "STAMPATAREGISTRO"));
  // The range carries no series, so both documents numbered 3 lose their flag, while number 4
  // keeps it.
  EXPECT_FALSE(campo(p3b, "STAMPATAREGISTRO"));
  EXPECT_TRUE(campo(p4, "STAMPATAREGISTRO"));
  EXPECT_TRUE(campo(acq, "STAMPATAREGISTRO"));  // a purchase numbered 3 is another register
  ASSERT_TRUE(AnnullaFlagAvanzato(dati(), casi[2].r));
  EXPECT_FALSE(campo(acq, "STAMPATAREGISTRO"));
  EXPECT_EQ(stampati("SELECT COUNT(*) FROM MOVIMENTI WHERE STAMPATOIVA = TRUE"), 20);  // the purchase side leaves them
  ASSERT_TRUE(AnnullaFlagAvanzato(dati(), casi[3].r));
  EXPECT_FALSE(campo(p4, "STAMPATAREGISTRO"));
  // All twenty lines started with STAMPATOIVA set by movimento; resetting the whole issued
  // register is the request that clears them.
  EXPECT_EQ(stampati("SELECT COUNT(*) FROM MOVIMENTI WHERE STAMPATOIVA = TRUE"), 0);
}

// 1.220,00 collected as 406,67 + 406,67 + 406,66: the residual is exactly 0 (not a
// hair's breadth below it), so the last collection is the final one and books what
// the others left: the revenue 1.000,00 and the VAT 220,00 whole.
TEST_P(RegistriPagine, TreIncassiPortanoIlSaldoEsattamenteAZero) {
  const qint64 p = parcellaSemplice("Parcella emessa", QDate(2020, 3, 1));
  emetti(p);
  ASSERT_EQ(campo(p, "SALDO"), 1220.0);
  const double rate[] = {406.67, 406.67, 406.66};
  // 1220.00 - 406.67 = 813.33, then 406.66, then 0. The comparison in the loop is an exact one, so
  // each residual must be stored as a value rounded to the cent and not as a raw difference.
  const double residui[] = {813.33, 406.66, 0};
  for (int i = 0; i < 3; ++i) {
    QString e;
    ASSERT_TRUE(IncassaDocumento(dati(), {p, QStringLiteral("01.01.01"), rate[i], QDate(2020, 4, 1 + i), 0}, QDate(2020, 6, 30), &e))
        << e.toStdString();
    EXPECT_EQ(campo(p, "SALDO"), residui[i]) << i;
  }
  EXPECT_EQ(campo(p, "SALDO"), 0.0);
  // If the last collection were treated as one more partial, the shares of revenue and VAT, each
  // rounded on its own, could miss these totals by a cent.
  EXPECT_DOUBLE_EQ(cent(saldoConto("04.01.01")), 1000.0);
  EXPECT_DOUBLE_EQ(cent(saldoConto("02.01.02")), 220.0);
  EXPECT_DOUBLE_EQ(cent(saldoConto("01.01.01", false)), 1220.0);
  bilanciati();
}

TEST_P(RegistriPagine, SaldoIncassoEProtocollo) {
  // A single point or comma is the decimal mark, so "1.234" is a little over one and not a
  // thousand. Blanks around the number are ignored; the two marks together, letters or an empty
  // text give no value at all.
  const struct {
    const char* testo;
    std::optional<double> atteso;
  } saldi[] = {{"1.234", 1.234}, {"1,5", 1.5}, {" 200 ", 200}, {"abc", std::nullopt}, {"1.234,5", std::nullopt}, {"", std::nullopt}};
  for (const auto& s : saldi) EXPECT_EQ(LeggiImportoSaldo(QString::fromLatin1(s.testo)), s.atteso) << s.testo;
  const qint64 p = parcellaSemplice("Parcella emessa", QDate(2020, 3, 1));
  emetti(p);
  // A residual is stored to the cent.
  ASSERT_TRUE(ImpostaSaldoDocumento(dati(), p, *LeggiImportoSaldo(QStringLiteral("1.234"))));
  EXPECT_EQ(campo(p, "SALDO"), 1.23);
  // Puts the full residual back, so that the collection below starts from 1220 and not from 1.23.
  ASSERT_TRUE(ImpostaSaldoDocumento(dati(), p, 1220));
  QString e;
  // The 20 lowers the residual without being collected: 1220 - 1000 - 20 = 200, while the account
  // 01.01.01 receives 1000 only. As something is still owed, the date passed after the request
  // becomes the document's new due date.
  ASSERT_TRUE(IncassaDocumento(dati(), {p, QStringLiteral("01.01.01"), 1000, QDate(2020, 6, 1), 20}, QDate(2020, 6, 30), &e))
      << e.toStdString();
  EXPECT_DOUBLE_EQ(cent(campo(p, "SALDO")), 200.0);
  EXPECT_EQ(valore(QStringLiteral("SELECT SCADENZA FROM FATTURE WHERE IDUNICO = ?"), {p}).toDate(), QDate(2020, 6, 30));
  EXPECT_DOUBLE_EQ(saldoConto("01.01.01", false), 1000.0);
  bilanciati();

  const qint64 f = salva("Fattura passiva", QDate(2019, 2, 1), {costo(100, "22")}, 0);
  esegui(QStringLiteral("UPDATE PROGRESSIVI SET PROTOCOLLIIN = 42"));
  const ProtocolloCreato pr = CreaProtocolloFatturaPassiva(dati(), f, 7, QDateTime(QDate(2019, 3, 4), QTime(10, 30)), &e);
  ASSERT_GT(pr.id, 0) << e.toStdString();
  // The counter stood at 42, so the next number is 43, padded to six digits after the year.
  EXPECT_EQ(pr.numero, QStringLiteral("IN-2019-000043"));
  // The number is written in two places, on the invoice and in the REGISTRO row, and they have to
  // agree.
  EXPECT_EQ(valore(QStringLiteral("SELECT PROTOCOLLO FROM FATTURE WHERE IDUNICO = ?"), {f}).toString(), pr.numero);
  db::Query q(&dati());
  q.setSql(QStringLiteral("SELECT PROTOCOLLO, DESCRIZIONE, IDSOGGETTO, INSERITODA, DIGITALE, ICONA FROM REGISTRO WHERE IDUNICO = ?"));
  q.addBind(pr.id);
  ASSERT_TRUE(q.open());
  ASSERT_FALSE(q.eof());
  EXPECT_EQ(q.value(0).toString(), pr.numero);
  // The date in the description is the document's own, five days before the 1 February given to
  // salva.
  EXPECT_EQ(q.value(1).toString(), QStringLiteral("Fattura passiva n. F-12 del 27/01/2019"));
  EXPECT_EQ(q.value(2).toLongLong(), fornitore);
  EXPECT_EQ(q.value(3).toLongLong(), 7);
  EXPECT_TRUE(q.value(4).toBool());
  EXPECT_EQ(q.value(5).toInt(), 1);
}

TEST_P(RegistriPagine, AnnualitaCespiti) {
  const auto cespite = [&](const char* descrizione, double importo, double perc, const char* vendita, const QDate& acquisto) {
    db::Query q(&dati());
    q.setSql(QStringLiteral("INSERT INTO REGISTROCESPITI (DESCRIZIONE, IMPORTO, PERCAMM, ANNOVENDITA, DATADOC) "
                            "VALUES (?, ?, ?, ?, ?) RETURNING IDUNICO"));
    for (const QVariant& v : QVariantList{QLatin1String(descrizione), importo, perc, QLatin1String(vendita), acquisto})
      q.addBind(v);
    EXPECT_TRUE(q.exec()) << q.lastError().toStdString();
    return q.lastInsertId().toLongLong();
  };
  const qint64 a = cespite("Plotter", 10000, 20, "", QDate(2012, 5, 1));
  // Eight years already set aside: 500 in 2012, 1000 in 2013 and 7000 / 6 in each of the six years
  // after, 8500 in all. From 2014 the recorded rate of 10 % does not match the amount, which is
  // why the recomputation at the end reaches another figure.
  for (int anno = 2012; anno <= 2019; ++anno)
    esegui(QStringLiteral("INSERT INTO REGISTROCESPITIANNUALITA (IDCESPITE, ANNO, PERCAMM, IMPORTO) VALUES (?, ?, ?, ?)"),
           {a, QString::number(anno), anno == 2012 ? 5.0 : 10.0, anno == 2012 ? 500.0 : anno == 2013 ? 1000.0 : (7000.0 / 6)});
  // Of this asset and the two below, only the last takes a 2020 quota: this one is sold in 2020,
  // the next is bought in 2021, the last is sold in 2021 and still counts the year before. With
  // the plotter this makes the 2 rows expected from the run.
  const qint64 venduto = cespite("Auto", 20000, 25, "2020", QDate(2018, 1, 10));
  const qint64 futuro = cespite("Notebook", 1500, 33.33, "", QDate(2021, 2, 1));
  const qint64 nuovo = cespite("Scrivania", 999.99, 12, "2021", QDate(2020, 2, 1));
  QString e;
  // The yearly run's own rule first: the asset editor's recomputation of the years,
  // which it calls when registered, is set aside here and checked at the end.
  auto& ricalcola = shared::ServiziAree::pagineContabili().ricalcolaCespite;
  // The copy has to be taken first: ricalcola is a reference to the service's own member, so
  // setting it to null empties the service itself until the copy is put back.
  const auto registrata = ricalcola;
  ricalcola = nullptr;
  EXPECT_EQ(InserisciAnnualitaCespiti(dati(), 2020, &e), 2) << e.toStdString();
  const auto quota = [&](qint64 c) {
    // A sum over no rows is null and reads as 0, so an asset that was skipped gives 0 here.
    return cent(valore(QStringLiteral("SELECT SUM(IMPORTO) FROM REGISTROCESPITIANNUALITA WHERE IDCESPITE = ? AND ANNO = '2020'"),
                       {c})
                    .toDouble());
  };
  // 8500 set aside before: the 2000 quota is capped at the residue 1500, the rate rewritten to 15 %.
  EXPECT_DOUBLE_EQ(quota(a), 1500.0);
  EXPECT_DOUBLE_EQ(valore(QStringLiteral("SELECT PERCAMM FROM REGISTROCESPITIANNUALITA WHERE IDCESPITE = ? AND ANNO = '2020'"), {a})
                       .toDouble(),
                   15.0);
  EXPECT_DOUBLE_EQ(cent(valore(QStringLiteral("SELECT ACCANTONATO FROM REGISTROCESPITI WHERE IDUNICO = ?"), {a}).toDouble()), 10000.0);
  EXPECT_DOUBLE_EQ(cent(valore(QStringLiteral("SELECT RESIDUO FROM REGISTROCESPITI WHERE IDUNICO = ?"), {a}).toDouble()), 0.0);
  EXPECT_DOUBLE_EQ(quota(venduto), 0.0);
  EXPECT_DOUBLE_EQ(quota(futuro), 0.0);
  EXPECT_DOUBLE_EQ(quota(nuovo), 120.0);  // 12 % of 999.99 = 119.9988, rounded
  // The year is already there for both assets, so a second run adds nothing and can be repeated
  // without doubling the quotas.
  EXPECT_EQ(InserisciAnnualitaCespiti(dati(), 2020), 0);
  ASSERT_TRUE(EliminaCespite(dati(), nuovo));
  // The yearly rows go with their asset; they are tied to it only through IDCESPITE.
  EXPECT_EQ(valore(QStringLiteral("SELECT COUNT(*) FROM REGISTROCESPITIANNUALITA WHERE IDCESPITE = ?"), {nuovo}).toInt(), 0);
  // The editor's recomputation sets every year to its rate of the cost: 5 % in 2012,
  // 10 % from 2013 to 2019, 15 % in 2020 give 500 + 7000 + 1500 = 9000, 1000 left.
  ricalcola = registrata;
  ASSERT_TRUE(ricalcola);
  ASSERT_TRUE(ricalcola(dati(), a, &e)) << e.toStdString();
  EXPECT_DOUBLE_EQ(cent(valore(QStringLiteral("SELECT ACCANTONATO FROM REGISTROCESPITI WHERE IDUNICO = ?"), {a}).toDouble()), 9000.0);
  EXPECT_DOUBLE_EQ(cent(valore(QStringLiteral("SELECT RESIDUO FROM REGISTROCESPITI WHERE IDUNICO = ?"), {a}).toDouble()), 1000.0);
}

TEST_P(RegistriPagine, PrimaNotaInserimentoSpostamentiApertura) {
  // A new row takes today's date when it falls in the accounting year, otherwise the last day of
  // that year.
  EXPECT_EQ(DataNuovaRigaPrimaNota(2020, QDate(2020, 3, 10)), QDate(2020, 3, 10));
  EXPECT_EQ(DataNuovaRigaPrimaNota(2019, QDate(2020, 3, 10)), QDate(2019, 12, 31));
  const QDate maggio(2020, 5, 5);
  // The amounts 1, 2, 4 and later 8 make every sum tell which rows are in it: 7 can only be a, b
  // and c.
  riga(maggio, 101, 1.0, {}, "a");
  const qint64 b = riga(maggio, 102, 2.0, {}, "b");
  const qint64 c = riga(maggio, 103, 4.0, {}, "c");
  const qint64 n = InserisciRigaPrimaNota(dati(), b);
  ASSERT_GT(n, 0);
  // The new row goes in front of b: it takes order 102, and b and c each move down by one.
  EXPECT_EQ(ordini(maggio), (QStringList{"101:a", "102:", "103:b", "104:c"}));
  // Moves stay within the date.
  const qint64 giugno = riga(QDate(2020, 6, 1), 1, 8.0, {}, "d");
  // False moves a row down and true moves it up. c is the last row of May and giugno the first of
  // June, so both moves would cross into another date and are refused.
  EXPECT_FALSE(SpostaRigaPrimaNota(dati(), c, false));
  EXPECT_FALSE(SpostaRigaPrimaNota(dati(), giugno, true));
  ASSERT_TRUE(SpostaRigaPrimaNota(dati(), c, true));
  EXPECT_EQ(ordini(maggio), (QStringList{"101:a", "102:", "103:c", "104:b"}));
  // b is now the last row of May, so its total takes in c as well: 1 + 4 + 2 = 7, where it was 3
  // before the swap. June follows with 7 + 8 = 15.
  EXPECT_DOUBLE_EQ(pn(b, "TOTCASSA"), 7.0);
  EXPECT_DOUBLE_EQ(pn(giugno, "TOTCASSA"), 15.0);
  const qint64 copia = DuplicaRigaPrimaNota(dati(), giugno);
  ASSERT_GT(copia, 0);
  // The copy carries the amount of 8 and comes after its original: 15 + 8 = 23. Deleting b below
  // takes 2 off, which gives 21.
  EXPECT_DOUBLE_EQ(pn(copia, "TOTCASSA"), 23.0);
  ASSERT_TRUE(EliminaRigaPrimaNota(dati(), b));
  EXPECT_DOUBLE_EQ(pn(copia, "TOTCASSA"), 21.0);
  const qint64 nuova = AppendiRigaPrimaNota(dati(), QDate(2020, 12, 31));
  // An appended row takes its own key as ORDINE, as posted rows do, so it needs no search for the
  // next free number.
  EXPECT_EQ(valore(QStringLiteral("SELECT ORDINE FROM PRIMANOTA WHERE IDUNICO = ?"), {nuova}).toLongLong(), nuova);

  // Carry-forward into 2021 from 2020's last balances: cash 21, bank 1 at -20.
  riga(QDate(2020, 12, 31), 999999, {}, -20.0, "banca");
  // The row inserted by SQL has no totals, so they must be worked out before the carry-forward
  // reads them. Its high ORDINE keeps it behind the appended row of the same date, as the last of
  // the year.
  ASSERT_TRUE(RicalcolaProgressivi(dati(), 2020));
  qint64 apertura = 0;
  QString e;
  ASSERT_EQ(AperturaContiPrimaNota(dati(), 2021, &apertura, &e), EsitoApertura::Eseguita) << e.toStdString();
  EXPECT_EQ(valore(QStringLiteral("SELECT DESCRIZIONE FROM PRIMANOTA WHERE IDUNICO = ?"), {apertura}).toString(),
            QStringLiteral("Riporto da esercizio contabile del 2020"));
  // The opening row is the first of its year, so its totals equal its own amounts.
  for (const char* f : {"CASSA", "TOTCASSA"}) EXPECT_DOUBLE_EQ(pn(apertura, f), 21.0) << f;
  for (const char* f : {"BANCA1", "TOTBANCA1"}) EXPECT_DOUBLE_EQ(pn(apertura, f), -20.0) << f;
  // A second carry-forward into the same year is refused with a message, and the count below shows
  // that no row is added. The pointer for the new key may be null.
  EXPECT_EQ(AperturaContiPrimaNota(dati(), 2021, nullptr, &e), EsitoApertura::GiaPresente);
  EXPECT_EQ(e, QString::fromUtf8(MessaggioRiportoPresente));
  EXPECT_EQ(valore(QStringLiteral("SELECT COUNT(*) FROM PRIMANOTA WHERE DATA = ?"), {QDate(2021, 1, 1)}).toInt(), 1);
}

// A year of documents of every kind: each register row carries its document's own
// figures, the VAT column sums tie to the VAT summaries, and once everything is
// collected and paid the VAT a settlement takes (issued with credit notes negative and
// split payment left out, minus the deductible VAT of purchases) is what the journal
// holds on the sales and purchase VAT accounts.
TEST_P(RegistriPagine, IvaDeiRegistriComeNelGiornale) {
  parametri(false, false);
  // Series 1 and 2, 1000.00 + 220.00 each; split payment 500.00 + 110.00; a credit note 100.00 + 22.00.
  const qint64 a = parcellaSemplice("Parcella emessa", QDate(2020, 3, 1));
  emetti(a, 0, 1);
  const qint64 b = parcellaSemplice("Parcella emessa", QDate(2020, 3, 2));
  emetti(b, 0, 2);
  // Under split payment the customer does not pay the VAT to the studio: 610 - 110 = 500 is
  // payable, and 500 is what the loop below collects.
  const qint64 sp = documentoContabile("Parcella emessa", QDate(2020, 4, 1), cliente,
                                       {{"TOTALEDOCUMENTO", 610.0}, {"NETTOAPAGARE", 500.0}, {"TOTALEIVA", 110.0},
                                        {"SPLITPAYMENT", true}},
                                       {{500, "04.01.01", "22", 110}});
  emetti(sp);
  const qint64 nc = documentoContabile("Nota di credito a cliente", QDate(2020, 5, 1), cliente,
                                       {{"TOTALEDOCUMENTO", 122.0}, {"NETTOAPAGARE", 122.0}, {"TOTALEIVA", 22.0}},
                                       {{100, "04.01.01", "22", 22}});
  emetti(nc);
  // Each document is settled for its whole net payable, so that none of its VAT is still waiting
  // for a collection when the accounts are read.
  for (const auto& [d, importo] : {std::pair{a, 1220.0}, std::pair{b, 1220.0}, std::pair{sp, 500.0}, std::pair{nc, 122.0}})
    incassa(d, QStringLiteral("01.01.01"), importo, QDate(2020, 6, 1));
  // Purchases: 100.00 + 22.00 half deductible, paid at once; reverse charge 1000.00 + 220.00 with its self-invoice.
  const qint64 meta = salva("Fattura passiva", QDate(2020, 3, 10), {costo(100, "22", 50)}, 122);
  registra(meta, QDate(2020, 3, 10));
  // The supplier is paid 1000 and not 1220: under reverse charge the 220 of VAT is not owed to him
  // but shown on the issued side by the self-invoice created below.
  const qint64 rc = salva("Fattura passiva", QDate(2020, 3, 12), {costo(1000, "22")}, 1000, true);
  registra(rc, QDate(2020, 3, 12));
  accounting::DatiAutofattura af;
  af.data = QDate(2020, 3, 12);
  af.imponibile = 1000;
  af.iva = 220;
  af.cliente = soggetto("Cliente per autofattura", "", "SI", "NO");
  af.fornitore = fornitore;
  af.sezionale = 2;
  QString e;
  const qint64 auto_ = accounting::CreaAutofatturaReverseCharge(dati(), af, &e);
  ASSERT_GT(auto_, 0) << e.toStdString();
  bilanciati();
  // The VAT summaries as the documents' editors write them.
  for (qint64 d : {a, b, sp, nc, meta, rc}) ASSERT_TRUE(accounting::AggiornaRiepilogoIVA(dati(), d, true, &e)) << e.toStdString();

  ASSERT_TRUE(CaricaRegistroParcelle(dati(), 2020, 0, false, QStringLiteral("TMPFTATTIVE_1")));
  ASSERT_TRUE(CaricaRegistroAcquisti(dati(), 2020, QStringLiteral("TMPFTPASSIVE_1")));
  // Each row shows its document's own figures; the column sums are those of the VAT summaries.
  for (const char* memoria : {"TMPFTATTIVE_1", "TMPFTPASSIVE_1"}) {
    db::Query q(&dati());
    q.setSql(QStringLiteral("SELECT IDUNICO, TOTALEIVA, TOTALEDOCUMENTO FROM MEMORY.%1").arg(QLatin1String(memoria)));
    ASSERT_TRUE(q.open());
    // The sums are kept unrounded and rounded once in the final comparison, so no rounding error
    // builds up row by row.
    double colonna = 0, riepiloghi = 0;
    for (; !q.eof(); q.next()) {
      const qint64 d = q.value(0).toLongLong();
      // The register repeats the figure stored on the document. The minus sign of a credit note
      // and the exclusion of split payment belong to the settlement, not to these columns.
      EXPECT_DOUBLE_EQ(cent(q.value(1).toDouble()), cent(campo(d, "TOTALEIVA"))) << d;
      EXPECT_DOUBLE_EQ(cent(q.value(2).toDouble()), cent(campo(d, "TOTALEDOCUMENTO"))) << d;
      colonna += q.value(1).toDouble();
      riepiloghi += valore(QStringLiteral("SELECT SUM(IMPORTOIVA) FROM RIEPILOGOIVA WHERE CODPARCELLA = ?"), {d}).toDouble();
    }
    EXPECT_DOUBLE_EQ(cent(colonna), cent(riepiloghi)) << memoria;
  }
  EXPECT_EQ(valore(QStringLiteral("SELECT COUNT(*) FROM MEMORY.TMPFTATTIVE_1")).toInt(), 5);  // with the self-invoice
  // Issued: 220 + 220 + 220 (self-invoice) - 22 (credit note), split payment out; deductible: 11 + 220.
  EXPECT_DOUBLE_EQ(saldoConto("02.01.02"), 638.0);
  EXPECT_DOUBLE_EQ(saldoConto("02.01.01", false), 231.0);
  // The reverse charge cancels out, its 220 being in both balances, so what is left is 220 + 220 -
  // 22 - 11 = 407.
  EXPECT_DOUBLE_EQ(saldoConto("02.01.02") - saldoConto("02.01.01", false), 407.0);
}

QUORLEN_SU_OGNI_MOTORE(RegistriPagine);

}  // namespace
