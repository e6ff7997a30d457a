// The year-end closing and the next opening, and a whole year of documents tying back
// to their own figures once everything is collected and paid.
#include "ArchivioContabile.h"

#include "accounting/RiepilogoIVA.h"
#include "accounting/posting/Autofattura.h"
#include "accounting/posting/Chiusura.h"
#include "accounting/posting/Movimenti.h"

namespace {

using prova::cent;

using namespace accounting;
using prova::costo;

class Chiusura : public prova::ArchivioContabile {};

TEST_P(Chiusura, ChiusuraEApertura) {
  // With these settings the two unpaid invoices wait on the suspended accounts at their gross
  // amounts, 610.00 on 02.03.01 and 61.00 on 01.04.02. That is why the profit expected below
  // counts only the collected 1000.00 and the paid 100.00.
  parametri(false, true);
  const qint64 verdi = soggetto("Verdi", "Luca", "SI", "NO");
  const qint64 neri = soggetto("Neri Spa", "", "NO", "SI");
  // Collected in full: 1000.00 fees + 220.00 VAT.
  emetti(parcellaSemplice("Parcella emessa", QDate(2020, 2, 1), 1220), 1220);
  // Still owed by another client: 500.00 + 110.00.
  const qint64 aperta = documentoContabile("Parcella emessa", QDate(2020, 3, 1), verdi,
                                           {{"TOTALEDOCUMENTO", 610.0}, {"NETTOAPAGARE", 610.0}, {"TOTALEIVA", 110.0}},
                                           {{500, "04.01.01", "22", 110}});
  emetti(aperta);
  // A purchase paid at receipt, 100.00 + 22.00, and one still to pay, 50.00 + 11.00.
  registra(salva("Fattura passiva", QDate(2020, 4, 1), {costo(100, "22")}, 122), QDate(2020, 4, 1));
  // salva takes no supplier argument, so the fixture's member has to change before the next
  // purchase is saved. The first purchase stays with the earlier supplier, whose balance is zero
  // and who gets no line in the closing.
  fornitore = neri;
  registra(salva("Fattura passiva", QDate(2020, 5, 1), {costo(50, "22")}, 0), QDate(2020, 5, 1));
  // The closing numbers its entries after the last one of the year. Six entries here make its
  // first one number 7, and the expected lines below depend on that.
  ASSERT_EQ(valore(QStringLiteral("SELECT MAX(NUMERO) FROM MOVIMENTI WHERE ANNO = 2020")).toInt(), 6);

  QString e;
  ASSERT_EQ(ChiusuraConti(dati(), 2020, &e), EsitoChiusura::Eseguita) << e.toStdString();
  bilanciati();
  // Revenues 1000.00, costs 100.00: profit 900.00. Cash 1220.00 − 122.00, the suspended
  // cost 61.00, deductible VAT 22.00; VAT 220.00 and the suspended revenue 610.00;
  // Verdi owes 610.00, Neri is owed 61.00.
  const QString v = QStringLiteral("S%1").arg(verdi), n = QStringLiteral("fornitore");
  // Entries 7 to 9 bring costs and revenues to 05.03. and move the profit to 02.99.01; 10 to 13
  // close assets, liabilities, subjects and profit against 05.02. That account ends at zero:
  // 1181.00 + 549.00 on the debit side, 830.00 + 900.00 on the credit side.
  EXPECT_EQ(movimenti(QStringLiteral("ANNO = 2020 AND MOVIMENTOCHIUSURA = ?"), {true}),
            (QStringList{"7.1 05.03. DARE 100.00", "7.2 03.01.01 AVERE 100.00", "8.1 04.01.01 DARE 1000.00",
                         "8.2 05.03. AVERE 1000.00", "9.1 05.03. DARE 900.00", "9.2 02.99.01 AVERE 900.00",
                         "10.1 05.02. DARE 1181.00", "10.2 01.01.01 AVERE 1098.00", "10.3 01.04.02 AVERE 61.00",
                         "10.4 02.01.01 AVERE 22.00", "11.1 02.01.02 DARE 220.00", "11.2 02.03.01 DARE 610.00",
                         "11.3 05.02. AVERE 830.00", "12.1 05.02. DARE 549.00", "12.2 " + n + " DARE 61.00",
                         "12.3 " + v + " AVERE 610.00", "13.1 02.99.01 DARE 900.00", "13.2 05.02. AVERE 900.00"}));
  // Only the balance-sheet part carries this flag: 4 + 3 + 3 + 2 lines in entries 10 to 13. The
  // six lines of entries 7 to 9 do not.
  EXPECT_EQ(valore(QStringLiteral("SELECT COUNT(*) FROM MOVIMENTI WHERE ANNO = 2020 AND CHIUSURAPATRIMONIALE = ?"), {true})
                .toInt(),
            12);
  EXPECT_EQ(valore(QStringLiteral("SELECT DISTINCT DATA FROM MOVIMENTI WHERE MOVIMENTOCHIUSURA = ?"), {true}).toDate(),
            QDate(2020, 12, 31));
  // SALDO still shows the year's balance after the closing, not the zero that the closing lines
  // bring the account to. Its sign depends on the account: the cash is debit less credit, while
  // 02.01.01 is credit less debit, so its debit of 22.00 reads -22.
  EXPECT_EQ(cent(valore(QStringLiteral("SELECT SALDO FROM PIANODEICONTI WHERE CODICEALFA = '01.01.01'")).toDouble()), 1098);
  EXPECT_EQ(cent(valore(QStringLiteral("SELECT SALDO FROM PIANODEICONTI WHERE CODICEALFA = '02.01.01'")).toDouble()), -22);
  EXPECT_EQ(cent(valore(QStringLiteral("SELECT SALDO FROM PIANODEICONTI WHERE CODICEALFA = '04.01.01'")).toDouble()), 1000);
  // A second closing is refused and writes nothing.
  shared::AnnoContabile = 2020;
  shared::RisponditoreMessaggi::azzera();
  // This variant takes the year from shared::AnnoContabile and asks before it starts, so the Yes
  // must be queued first. The question is text 0 and the refusal text 1.
  shared::RisponditoreMessaggi::accodaRisposta(shared::Pulsante::Yes);
  EXPECT_FALSE(EseguiChiusuraConti(dati()));
  EXPECT_EQ(shared::RisponditoreMessaggi::testi().value(1),
            QStringLiteral("I movimenti di chiusura dei conti per l'anno contabile 2020 sono già stati generati."));
  EXPECT_EQ(valore(QStringLiteral("SELECT MAX(NUMERO) FROM MOVIMENTI WHERE ANNO = 2020")).toInt(), 13);

  // The opening: the balance-sheet lines with their sides exchanged, "05.02." left out.
  shared::AnnoContabile = 2021;
  shared::RisponditoreMessaggi::azzera();
  shared::RisponditoreMessaggi::accodaRisposta(shared::Pulsante::Yes);
  ASSERT_TRUE(EseguiAperturaConti(dati()));
  bilanciati();
  EXPECT_EQ(shared::RisponditoreMessaggi::testi(),
            QStringList{"Procedere con la generazione dei movimenti di apertura dei conti per l'anno contabile 2021?"});
  // The lines of entries 10 to 13 come back in the same order as one entry, and the new year's
  // numbering restarts at 1. Without 05.02. it still balances: 1098.00 + 61.00 + 22.00 + 610.00 =
  // 1791.00 in debit, 220.00 + 610.00 + 61.00 + 900.00 = 1791.00 in credit.
  EXPECT_EQ(movimenti(QStringLiteral("ANNO = 2021"), {}),
            (QStringList{"1.1 01.01.01 DARE 1098.00", "1.2 01.04.02 DARE 61.00", "1.3 02.01.01 DARE 22.00",
                         "1.4 02.01.02 AVERE 220.00", "1.5 02.03.01 AVERE 610.00", "1.6 " + n + " AVERE 61.00",
                         "1.7 " + v + " DARE 610.00", "1.8 02.99.01 AVERE 900.00"}));
  EXPECT_EQ(valore(QStringLiteral("SELECT DISTINCT DESCRIZIONE FROM MOVIMENTI WHERE ANNO = 2021")).toString(),
            QStringLiteral("Apertura dei conti"));
  EXPECT_EQ(valore(QStringLiteral("SELECT DISTINCT DATA FROM MOVIMENTI WHERE ANNO = 2021")).toDate(), QDate(2021, 1, 1));
  // Again: the year has movements (asked, OK) and its opening already (refused).
  shared::RisponditoreMessaggi::azzera();
  // The answers are queued in the order of the boxes: Yes to the usual question, then OK to the
  // warning about existing movements. The check below skips the first text with mid(1).
  shared::RisponditoreMessaggi::accodaRisposta(shared::Pulsante::Yes);
  shared::RisponditoreMessaggi::accodaRisposta(shared::Pulsante::OK);
  EXPECT_FALSE(EseguiAperturaConti(dati()));
  EXPECT_EQ(shared::RisponditoreMessaggi::testi().mid(1),
            (QStringList{"Attenzione! Esistono già dei movimenti per l'anno contabile 2021. Procedere ugualmente con "
                         "l'apertura dei conti?",
                         "I movimenti di apertura dei conti per l'anno contabile 2021 sono già stati generati."}));
  // A year whose previous one was never closed.
  EXPECT_EQ(AperturaConti(dati(), 2022, &e), EsitoChiusura::SenzaChiusura);
  // By now 2021 has movements, those of its opening, but no closing ones, so having entries is not
  // enough. The message names the year that lacks the closing, not the one being opened.
  EXPECT_EQ(e, QStringLiteral("Non esistono movimenti di chiusura per l'anno 2021. Impossibile procedere con l'apertura dei "
                              "conti automatizzata"));
}

TEST_P(Chiusura, PerditaEContiInverso) {
  parametri(false, false);
  // Costs 400.00, revenue 300.00, and a cost account with a credit balance (a refund
  // of 30.00 on 03.06.05): closed in the revenues entry, on the debit side.
  Registrazione reg;
  // Each call adds one balanced entry of two lines, the first account in debit and the second in
  // credit for the same amount. Nothing reaches the archive until reg.scrivi.
  const auto giro = [&](const char* dare, const char* avere, double importo) {
    Movimento m(2019, QDate(2019, 6, 1), QStringLiteral("Giroconto"), 0);
    m.conto(QString::fromLatin1(dare), Dare, importo);
    m.conto(QString::fromLatin1(avere), Avere, importo);
    reg.aggiungi(m);
  };
  // The three transfers leave the cash at 300.00 + 30.00 - 400.00 = -70.00, a credit balance, so
  // it is closed on the debit side in entry 8, among the liabilities. The loss is the same 70.00:
  // costs of 400.00 against 330.00 in credit.
  giro("03.01.01", "01.01.01", 400);
  giro("01.01.01", "04.01.01", 300);
  giro("01.01.01", "03.06.05", 30);
  QString e;
  ASSERT_TRUE(reg.scrivi(dati(), &e)) << e.toStdString();
  esegui(QStringLiteral("DELETE FROM SOGGETTI"));  // no subject: the result's closing follows at once
  // The transfers hold numbers 1 to 3, so the closing starts at 4. An empty assets entry still
  // uses up its number, 7, while the missing subjects entry uses none: the result is closed in 9,
  // right after 8.
  ASSERT_EQ(ChiusuraConti(dati(), 2019, &e), EsitoChiusura::Eseguita) << e.toStdString();
  bilanciati();
  // No asset to close: entry 7 keeps its number and books no line of 0,00.
  EXPECT_EQ(movimenti(QStringLiteral("ANNO = 2019 AND NUMERO > 3"), {}),
            (QStringList{"4.1 05.03. DARE 400.00", "4.2 03.01.01 AVERE 400.00", "5.1 03.06.05 DARE 30.00",
                         "5.2 04.01.01 DARE 300.00", "5.3 05.03. AVERE 330.00", "6.1 02.99.02 DARE 70.00",
                         "6.2 05.03. AVERE 70.00", "8.1 01.01.01 DARE 70.00",
                         "8.2 05.02. AVERE 70.00", "9.1 05.02. DARE 70.00", "9.2 02.99.02 AVERE 70.00"}));
}

// Every document of 2020 fully collected or paid: the accounts carry exactly the
// documents' own figures.
TEST_P(Chiusura, QuadraturaDellAnno) {
  parametri(false, false);
  const qint64 pa = soggetto("Comune di Prova", "", "SI", "NO");
  const qint64 autofattura = soggetto("Cliente per autofattura", "", "SI", "NO");
  // These lists drive the checks at the end: each client must end with no balance, each sales
  // document in documenti with SALDO at zero, and each purchase in passivi with a VAT summary that
  // matches its lines.
  QList<qint64> clienti{cliente, pa, autofattura}, documenti, passivi;
  // Fee note with fund, withholding and VAT, collected in two goes.
  const qint64 a = parcellaCompleta(500);
  emetti(a, 500);
  incassa(a, QStringLiteral("01.02.01"), 618.80, QDate(2020, 6, 20));
  // A credit note paid back, a split-payment fee note, one with bank withholding.
  const qint64 nc = parcellaSemplice("Nota di credito a cliente", QDate(2020, 7, 1));
  emetti(nc);
  incassa(nc, QStringLiteral("01.01.01"), 1220, QDate(2020, 7, 2));
  // With split payment the client does not pay the VAT to the studio, so the net is 1220.00 -
  // 220.00 - 200.00 of withholding = 800.00. The two collections, 333.33 and 466.67, add up to
  // exactly that.
  const qint64 sp = documentoContabile("Parcella emessa", QDate(2020, 9, 1), pa,
                                       {{"TOTALEDOCUMENTO", 1220.0}, {"NETTOAPAGARE", 800.0}, {"TOTALERITACC", 200.0},
                                        {"TOTALEIVA", 220.0}, {"SPLITPAYMENT", true}},
                                       {{1000, "04.01.01", "22", 220}});
  emetti(sp);
  incassa(sp, QStringLiteral("01.02.01"), 333.33, QDate(2020, 10, 1));
  incassa(sp, QStringLiteral("01.02.01"), 466.67, QDate(2020, 11, 1));
  const qint64 rb = parcellaSemplice("Parcella emessa", QDate(2020, 10, 5), 700, "01.02.01");
  // The flag has to be set before the posting, because 700.00 is collected at that moment and
  // 45.90 of the bank withholding expected below comes from it.
  imposta(rb, {{"RITENUTABANCARIA", true}});
  emetti(rb, 700);
  incassa(rb, QStringLiteral("01.02.01"), 520, QDate(2020, 11, 5));
  documenti << a << nc << sp << rb;
  // Purchases: partly deductible paid in two goes, a reverse charge with its
  // self-invoice, a supplier credit note collected later.
  const qint64 p1 = salva("Fattura passiva", QDate(2020, 3, 12), {costo(100, "22", 40), costo(33.33, "10", 50)}, 40);
  registra(p1, QDate(2020, 3, 12));
  // The rest is worked out from the stored net, so the test does not have to repeat the rounding
  // of the VAT on 33.33.
  paga(p1, cent(campo(p1, "NETTOAPAGARE")) - 40, QDate(2020, 12, 1));
  // In a reverse charge the supplier receives only the taxable 1000.00, hence the payment without
  // the 220.00 of VAT. The self-invoice created below puts the same 220.00 on the sales side.
  const qint64 p2 = salva("Fattura passiva", QDate(2020, 4, 10), {costo(1000, "22")}, 1000, true);
  registra(p2, QDate(2020, 4, 10));
  DatiAutofattura af;
  af.data = QDate(2020, 10, 10);
  af.imponibile = 1000;
  af.iva = 220;
  af.cliente = autofattura;
  af.fornitore = fornitore;
  QString e;
  const qint64 s = CreaAutofatturaReverseCharge(dati(), af, &e);
  ASSERT_GT(s, 0) << e.toStdString();
  const qint64 p3 = salva("Nota di credito da fornitore", QDate(2020, 5, 2), {costo(50, "22")}, 0);
  registra(p3, QDate(2020, 5, 2));
  paga(p3, 61, QDate(2020, 6, 2));
  passivi << p1 << p2 << p3;
  bilanciati();

  // Expected figures from the documents themselves, credit notes negative.
  const auto somma = [&](const QString& sql, const QVariantList& p = {}) { return cent(valore(sql, p).toDouble()); };
  // The pattern catches both kinds of credit note, to clients and from suppliers. The text refers
  // to the alias f, so each query that uses it must name FATTURE that way.
  const QString segno = QStringLiteral("(CASE WHEN f.TIPODOCUMENTO LIKE 'Nota di credito%' THEN -1 ELSE 1 END)");
  // Split-payment documents are left out because their VAT is not owed by the studio. The NULL
  // test is needed: in SQL a comparison with NULL is not true, so documents without a value would
  // drop out of the sum.
  const double ivaVendite = somma(QStringLiteral("SELECT SUM(") + segno + QStringLiteral(" * f.TOTALEIVA) FROM FATTURE f "
                                  "WHERE f.TIPODOCUMENTO IN ('Parcella emessa', 'Nota di credito a cliente') AND "
                                  "(f.SPLITPAYMENT IS NULL OR f.SPLITPAYMENT <> ?)"),
                                  {true});
  EXPECT_EQ(ivaVendite, 228.80 - 220 + 220 + 220);  // a, less the credit note, rb, the self-invoice
  EXPECT_EQ(saldoConto("02.01.02"), ivaVendite);
  const double ivaAcquisti = somma(QStringLiteral("SELECT SUM(") + segno + QStringLiteral(" * f.TOTALEIVADETRAIBILE) FROM FATTURE f "
                                   "WHERE f.TIPODOCUMENTO IN ('Fattura passiva', 'Nota di credito da fornitore')"));
  EXPECT_EQ(saldoConto("02.01.01", false), ivaAcquisti);
  // Accounts that must be empty once all is settled; the first two are the suspended revenue and
  // cost seen in the first test.
  for (const char* c : {"02.03.01", "01.04.02", "02.01.99", "04.03.99"}) EXPECT_EQ(saldoConto(c), 0) << c;
  for (qint64 c : clienti) EXPECT_EQ(saldoSoggetto(c), 0) << c;
  EXPECT_EQ(saldoSoggetto(fornitore), 0);
  for (const char* conto : {"04.01.01", "01.04.09"}) {
    const double righe = somma(QStringLiteral("SELECT SUM(") + segno + QStringLiteral(" * d.COMPENSONETTO) FROM DETTAGLI d JOIN "
                               "FATTURE f ON f.IDUNICO = d.PARCELLA WHERE f.TIPODOCUMENTO IN ('Parcella emessa', "
                               "'Nota di credito a cliente') AND d.CODICEALFACP = '") + QLatin1String(conto) + QLatin1Char('\''));
    EXPECT_EQ(saldoConto(conto), righe) << conto;
  }
  // VAT that cannot be deducted becomes part of the cost. For the line of 100.00 at 22 %,
  // deductible at 40 %, the VAT is 22.00 and 8.80 of it is deducted, so 113.20 goes to 03.01.01.
  const double costi = somma(QStringLiteral("SELECT SUM(") + segno + QStringLiteral(" * (d.COMPENSONETTO + d.TOTALEIVA - "
                             "d.TOTIVADETRAIBILE)) FROM DETTAGLI d JOIN FATTURE f ON f.IDUNICO = d.PARCELLA WHERE "
                             "d.CODICEALFACP = '03.01.01'"));
  EXPECT_EQ(saldoConto("03.01.01", false), costi);
  const double ritenute = somma(QStringLiteral("SELECT SUM(TOTALERITACC) FROM FATTURE WHERE TIPODOCUMENTO = 'Parcella emessa'"));
  // Bank withholding lands on 01.04.01 together with the clients' withholding, but no document
  // total includes it. It is picked out by its description and subtracted before the comparison
  // with TOTALERITACC.
  const double bancarie = somma(QStringLiteral("SELECT SUM(IMPORTO) FROM MOVIMENTI WHERE CONTOALFA = '01.04.01' AND "
                                               "DESCRIZIONE LIKE 'R/A bancaria%'"));
  EXPECT_EQ(bancarie, 80.00);  // 8 % of 700.00 / 1.22 (45.90) and of 520.00 / 1.22 (34.10)
  EXPECT_EQ(cent(saldoConto("01.04.01", false) - bancarie), ritenute);
  // Every purchase's VAT summary adds up to its lines and totals.
  for (qint64 p : passivi) {
    // The summary rows must be brought up to date before the sums below read them.
    ASSERT_TRUE(AggiornaRiepilogoIVA(dati(), p, true, &e)) << e.toStdString();
    EXPECT_EQ(somma(QStringLiteral("SELECT SUM(IMPONIBILE) FROM RIEPILOGOIVA WHERE CODPARCELLA = %1").arg(p)),
              somma(QStringLiteral("SELECT SUM(COMPENSONETTO) FROM DETTAGLI WHERE PARCELLA = %1").arg(p)));
    EXPECT_EQ(somma(QStringLiteral("SELECT SUM(IMPORTOIVA) FROM RIEPILOGOIVA WHERE CODPARCELLA = %1").arg(p)), cent(campo(p, "TOTALEIVA")));
    EXPECT_EQ(somma(QStringLiteral("SELECT SUM(IMPORTOIVADETRAIBILE) FROM RIEPILOGOIVA WHERE CODPARCELLA = %1").arg(p)),
              cent(campo(p, "TOTALEIVADETRAIBILE")));
  }
  for (qint64 d : documenti) EXPECT_EQ(cent(campo(d, "SALDO")), 0) << d;
}

QUORLEN_SU_OGNI_MOTORE(Chiusura);

}  // namespace
