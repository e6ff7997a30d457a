// Totals and VAT summary of a document, against figures worked out by hand.
#include "ArchivioParcelle.h"

#include "feenotes/Calcoli.h"

#include <functional>
#include <map>

using prova::cent;

namespace {

// Builds fee documents in an archive, runs the calculation on them and compares the stored totals
// and the summary by VAT code with fixed figures, rounded to cents. A test creates the document,
// sets its options, adds its lines and only then calculates, because the results are read back
// from the tables. The amounts of a single line are tried without an archive. The fixture adds no
// members and has the same name as the class under test, which is why the tests write
// feenotes::Calcoli in full.
class Calcoli : public prova::ArchivioParcelle {};

struct Caso {
  const char* nome;
  // Receives the fixture and the id of a new document; options and lines must be in place when it
  // returns, since the calculation follows at once.
  std::function<void(Calcoli&, qint64)> prepara;
  // Just the fields named here are compared, so a case can leave out totals it is not about.
  std::map<std::string, double> totali;  // FATTURE field -> value
  // Compared as a whole list: an extra, missing or misplaced code fails the case.
  QStringList riepilogo;                 // "code imponibile/iva", by code
};

}  // namespace

TEST_P(Calcoli, TabellaDeiCasi) {
  // Shared by the first two cases. The 4 % on 1000 gives 40 and enters the VAT base (1040, VAT
  // 228.80) but not the withholding base, so the 20 % is 200 and 1268.80 - 200 = 1068.80 is left
  // to pay.
  auto cassa4RA20 = [](Calcoli& t, qint64 d) {
    t.imposta(d, {{"CALCOLACASSA", true}, {"ALIQUOTACASSA", 4}, {"ALIQUOTAIVACASSA", QStringLiteral("22")},
                  {"CALCOLARA", true}, {"ALIQUOTARA", 20}});
    t.riga(d, 1000, "22");
  };
  const std::vector<Caso> casi = {
      {"esempio: cassa 4 % su 22, ritenuta 20 %", cassa4RA20,
       {{"TOTALECASSA", 40}, {"IMPONIBILECASSA", 1000 + 0.0}, {"IMPONIBILE-IVA", 1040}, {"TOTALEIVA", 228.80},
        {"TOTALERITACC", 200}, {"IMPONIBILE-RA-CASSA", 1000}, {"COMPENSONETTO", 1000}, {"TOTALEDOCUMENTO", 1268.80},
        {"NETTOAPAGARE", 1068.80}},
       {QStringLiteral("22 1040.00/228.80")}},
      {"lo stesso in split payment",
       [&](Calcoli& t, qint64 d) {
         cassa4RA20(t, d);
         // Split payment leaves the document total alone and takes the VAT off the amount to pay:
         // 1268.80 - 228.80 - 200 = 840.00.
         t.imposta(d, {{"SPLITPAYMENT", true}});
       },
       {{"TOTALEDOCUMENTO", 1268.80}, {"NETTOAPAGARE", 840.00}},
       {QStringLiteral("22 1040.00/228.80")}},
      {"due compensi di 10,02: l'IVA del documento è sul totale del codice",
       [](Calcoli& t, qint64 d) {
         // Two equal lines make the rounding visible: 10.02 x 22 % is 2.2044, so two rounded lines
         // would give 4.40, while 20.04 x 22 % is 4.4088, stored as 4.41.
         t.riga(d, 10.02, "22");
         t.riga(d, 10.02, "22");
       },
       {{"TOTALEIVA", 4.41}, {"IMPONIBILE-IVA", 20.04}, {"TOTALEDOCUMENTO", 24.45}, {"NETTOAPAGARE", 24.45}},
       {QStringLiteral("22 20.04/4.41")}},
      {"10,25 al 22 %: 2,255 arrotonda per eccesso", [](Calcoli& t, qint64 d) { t.riga(d, 10.25, "22"); },
       {{"TOTALEIVA", 2.26}, {"TOTALEDOCUMENTO", 12.51}},
       {QStringLiteral("22 10.25/2.26")}},
      {"INPS dentro le basi di cassa e ritenuta",
       [](Calcoli& t, qint64 d) {
         // The contributions chain: INPS 40 on 1000, cassa 41.60 on 1040, withholding 208 on 1040,
         // VAT 237.95 on 1081.60. The total is 1319.55, and 1111.55 is left after the withholding.
         t.imposta(d, {{"CALCOLAINPS", true}, {"ALIQUOTAINPS", 4}, {"CALCOLACASSA", true}, {"ALIQUOTACASSA", 4},
                       {"CALCOLARA", true}, {"ALIQUOTARA", 20}, {"ALIQUOTAIVACASSA", QStringLiteral("22")}});
         t.riga(d, 1000, "22");
       },
       {{"TOTALEINPS", 40}, {"IMPONIBILE-INPS", 1000}, {"IMPONIBILECASSA", 1040}, {"TOTALECASSA", 41.60},
        {"IMPONIBILE-RA-CASSA", 1040}, {"TOTALERITACC", 208}, {"IMPONIBILE-IVA", 1081.60}, {"TOTALEIVA", 237.95},
        {"TOTALEDOCUMENTO", 1319.55}, {"NETTOAPAGARE", 1111.55}},
       {QStringLiteral("22 1081.60/237.95")}},
      {"cassa su codice esente E10",
       [](Calcoli& t, qint64 d) {
         // No line uses E10, so its summary row comes from the cassa alone. The 20 stays out of
         // the VAT base, which remains 500, but counts in the total: 500 + 110 + 20 = 630.
         t.imposta(d, {{"CALCOLACASSA", true}, {"ALIQUOTACASSA", 4}, {"ALIQUOTAIVACASSA", QStringLiteral("E10")}});
         t.riga(d, 500, "22");
       },
       {{"TOTALECASSA", 20}, {"IMPONIBILE-IVA", 500}, {"TOTALEIVA", 110}, {"TOTALEDOCUMENTO", 630}},
       {QStringLiteral("22 500.00/110.00"), QStringLiteral("E10 20.00/0.00")}},
      {"documento senza righe", [](Calcoli&, qint64) {},
       {{"COMPENSONETTO", 0}, {"COMPENSOLORDO", 0}, {"IMPONIBILE-IVA", 0}, {"TOTALEIVA", 0}, {"TOTALEDOCUMENTO", 0},
        {"NETTOAPAGARE", 0}, {"TOTALECASSA", 0}, {"TOTALERITACC", 0}},
       {}},
      {"esente, escluso, non imponibile e forfetario",
       [](Calcoli& t, qint64 d) {
         // The codes feed different totals: E15 and E15.2 add up to 50 excluded yet keep separate
         // summary rows. FORF counts in both the net fee and the VAT base although its VAT is 0.
         t.riga(d, 100, "E10");
         t.riga(d, 30, "E15");
         t.riga(d, 20, "E15.2");
         t.riga(d, 50, "E08");
         t.riga(d, 200, "FORF");
       },
       {{"TOTALEESENTE", 100}, {"TOTALEESCLUSO", 50}, {"TOTALENONIMPONIBILE", 50}, {"COMPENSONETTO", 200},
        {"IMPONIBILE-IVA", 200}, {"TOTALEIVA", 0}, {"TOTALEDOCUMENTO", 400}},
       {QStringLiteral("E08 50.00/0.00"), QStringLiteral("E10 100.00/0.00"), QStringLiteral("E15 30.00/0.00"),
        QStringLiteral("E15.2 20.00/0.00"), QStringLiteral("FORF 200.00/0.00")}},
      {"un codice che la tabella non ha vale esente 0 %, non l'aliquota della riga prima",
       [](Calcoli& t, qint64 d) {
         t.riga(d, 100, "22");
         // It must follow the 22 % line: a rate carried over from there would add 11 of VAT and
         // bring the total to 183 instead of 172.
         t.riga(d, 50, "ZZ");
       },
       {{"IMPONIBILE-IVA", 100}, {"TOTALEIVA", 22}, {"TOTALEESENTE", 50}, {"TOTALEDOCUMENTO", 172}},
       {QStringLiteral("22 100.00/22.00"), QStringLiteral("ZZ 50.00/0.00")}},
  };
  for (const Caso& c : casi) {
    SCOPED_TRACE(c.nome);
    // A new document for each case, so that lines and options of the previous one cannot leak into
    // its totals.
    const qint64 d = documento();
    c.prepara(*this, d);
    // A failed calculation ends the whole table, because the figures read afterwards would mean
    // nothing.
    ASSERT_TRUE(calcola(d));
    for (const auto& [nome, atteso] : c.totali) EXPECT_EQ(cent(campo(d, nome.c_str())), cent(atteso)) << nome;
    EXPECT_EQ(riepilogo(d), c.riepilogo);
  }
}

TEST_P(Calcoli, OgniRigaTieneLaSuaIvaArrotondata) {
  const qint64 d = documento();
  const qint64 a = riga(d, 10.02, "22"), b = riga(d, 10.25, "22");
  ASSERT_TRUE(calcola(d));
  // 10.02 x 22 % = 2.2044 is rounded down on the line itself, and 10.25 x 22 % = 2.255 below is
  // rounded up.
  EXPECT_EQ(cent(valore(QStringLiteral("SELECT TOTALEIVA FROM DETTAGLI WHERE IDUNICO = ?"), {a}).toDouble()), 2.20);
  EXPECT_EQ(cent(valore(QStringLiteral("SELECT TOTALEIVA FROM DETTAGLI WHERE IDUNICO = ?"), {b}).toDouble()), 2.26);
}

TEST_P(Calcoli, CodiceVuotoDiventa22ERicalcoloRifaIlRiepilogo) {
  const qint64 d = documento();
  const qint64 r = riga(d, 100, "");
  ASSERT_TRUE(calcola(d));
  EXPECT_EQ(valore(QStringLiteral("SELECT CODICEIVA FROM DETTAGLI WHERE IDUNICO = ?"), {r}).toString(),
            QStringLiteral("22"));
  EXPECT_EQ(riepilogo(d), QStringList{QStringLiteral("22 100.00/22.00")});
  // The summary is rebuilt, never added to.
  esegui(QStringLiteral("DELETE FROM DETTAGLI WHERE IDUNICO = ?"), {r});
  // With no lines left the second run still has work to do: it must clear the old summary row and
  // bring the stored total back to 0.
  ASSERT_TRUE(calcola(d));
  EXPECT_TRUE(riepilogo(d).isEmpty());
  EXPECT_EQ(cent(campo(d, "TOTALEDOCUMENTO")), 0.0);
}

TEST_P(Calcoli, ParcellaASaldoDal2013RiportaLAccontoAl22) {
  // The two dates lie on either side of October 2013, the point from which the advance's 21 % is
  // summed under 22.
  const qint64 acconto = documento(QDate(2013, 6, 1));
  const qint64 saldo = documento(QDate(2013, 10, 1));
  imposta(saldo, {{"FATTUREACCONTO", QString::number(acconto)}});
  riga(saldo, 3000, "22");
  // The copy of the advance note's line, as the advance-notes picker writes it.
  const qint64 copia = riga(saldo, -1000, "21", 2);
  // The copied line carries the advance's id, negated, in PARCELLA, so what ties it to the balance
  // document is IDPARCELLASALDO. Both must be set before the calculation.
  esegui(QStringLiteral("UPDATE DETTAGLI SET PARCELLA = ?, IDPARCELLASALDO = ? WHERE IDUNICO = ?"), {-acconto, saldo, copia});
  ASSERT_TRUE(calcola(saldo));
  // 3000 - 1000 = 2000 at 22 % gives 440, in one row; the line itself keeps its code 21, as
  // checked below.
  EXPECT_EQ(riepilogo(saldo), QStringList{QStringLiteral("22 2000.00/440.00")});
  EXPECT_EQ(cent(campo(saldo, "COMPENSONETTO")), 2000.0);
  EXPECT_EQ(valore(QStringLiteral("SELECT CODICEIVA FROM DETTAGLI WHERE IDUNICO = ?"), {copia}).toString(),
            QStringLiteral("21"));
  // Before October 2013 the 21 % of the advance stays its own row (archives of
  // those years hold the code).
  esegui(QStringLiteral("DELETE FROM TABELLAIVA WHERE CODICEIVA = '21'"));
  // The code needs its rate in the table before the second run, since an unknown code counts as
  // exempt at 0 %. The delete just above prevents a double row.
  esegui(QStringLiteral("INSERT INTO TABELLAIVA (CODICEIVA, DESCRIZIONECODICE, PERCENTUALE, RITACCONTO, "
                        "CASSAPREVIDENZA, CONTRIBUTOINPS, FORFETTONE) VALUES ('21', '21%', 21, ?, ?, ?, ?)"),
         {true, true, true, false});
  // One day before the change is enough to split the summary again: -210 under 21 and 660 under
  // 22.
  imposta(saldo, {{"DATA", QDate(2013, 9, 30)}});
  ASSERT_TRUE(calcola(saldo));
  EXPECT_EQ(riepilogo(saldo), (QStringList{QStringLiteral("21 -1000.00/-210.00"), QStringLiteral("22 3000.00/660.00")}));
}

TEST_P(Calcoli, SuggerimentiDiCassaERitenuta) {
  const qint64 d = documento();
  imposta(d, {{"CALCOLACASSA", true}, {"ALIQUOTACASSA", 4.5}, {"CALCOLARA", true}, {"ALIQUOTARA", 20},
              {"ALIQUOTAIVACASSA", QStringLiteral("22")}});
  riga(d, 1000, "22");
  // Used directly because the hint texts are read from the object's totals, not from the archive.
  feenotes::Calcoli c(dati());
  ASSERT_TRUE(c.esegui(d));
  // Amounts have two decimals and a thousands point, while the rate drops useless zeros: 4,5 and
  // 20.
  EXPECT_EQ(c.totali().suggerimentoCassa, QStringLiteral("45,00 pari al 4,5% di 1.000,00"));
  EXPECT_EQ(c.totali().suggerimentoRitenuta, QStringLiteral("200,00 pari al 20% di 1.000,00"));
}

TEST_P(Calcoli, SenzaDirittoNonCalcolaNulla) {
  const qint64 d = documento();
  riga(d, 100, "22");
  // Set after the document and its line exist, so that the reduced right bears on the calculation
  // alone.
  permessi("7777777727777777");  // right 9 only to view
  feenotes::Calcoli c(dati());
  // A missing right is not an error: esegui still returns true, and eseguito is what tells whether
  // anything was calculated.
  ASSERT_TRUE(c.esegui(d));
  EXPECT_FALSE(c.eseguito());
  EXPECT_EQ(cent(campo(d, "TOTALEDOCUMENTO")), 0.0);
  EXPECT_TRUE(riepilogo(d).isEmpty());
}

TEST(ImportiRiga, ScontoInEuroEPercentuale) {
  // The discount rests on the fee less its time-based part: 80 on 1000 - 200 = 800 is 10 %. The
  // call below goes the other way, from 10 % to 80, and must agree.
  const auto e = feenotes::CalcolaImportiRiga(1000, 80, 200);
  EXPECT_EQ(cent(e.netto), 920.0);
  EXPECT_EQ(cent(e.scontoPercentuale), 10.0);
  const auto p = feenotes::CalcolaScontoPercentuale(1000, 10, 200);
  EXPECT_EQ(cent(p.sconto), 80.0);
  EXPECT_EQ(cent(p.netto), 920.0);
  // Only time-based fees: no discount can apply.
  const auto v = feenotes::CalcolaImportiRiga(200, 50, 200);
  // The base is 200 - 200 = 0, so the 50 asked for is dropped instead of lowering the net.
  EXPECT_EQ(cent(v.sconto), 0.0);
  EXPECT_EQ(cent(v.netto), 200.0);
}

QUORLEN_SU_OGNI_MOTORE(Calcoli);

// An advance paid in the client's name goes on the advances' account (PARAMETRI's
// CONTOSPESEART15, 01.04.09) whatever put it there: a line made as an advance on
// the fees' account, a fee line whose code becomes an art. 15 one. A fee keeps its
// account.
TEST_P(Calcoli, AnticipazioniSulConto) {
  const qint64 d = documento();
  const qint64 onorario = riga(d, 300, "22");
  const qint64 anticipazione = riga(d, 36.15, "E15", 0, 2);
  const qint64 spesa = riga(d, 2.58, "22");
  // All three lines start on the fees' account, so a line found on 01.04.09 later was moved there
  // by the calculation.
  esegui(QStringLiteral("UPDATE DETTAGLI SET CODICEALFACP = '04.01.01' WHERE PARCELLA = ?"), {d});
  const auto conto = [&](qint64 r) {
    return valore(QStringLiteral("SELECT CODICEALFACP FROM DETTAGLI WHERE IDUNICO = ?"), {r}).toString();
  };
  ASSERT_TRUE(calcola(d));
  EXPECT_EQ(conto(onorario), QStringLiteral("04.01.01"));
  EXPECT_EQ(conto(anticipazione), QStringLiteral("01.04.09"));
  EXPECT_EQ(conto(spesa), QStringLiteral("04.01.01"));
  // Changing the VAT code alone, without touching the line's type, must be enough to move the line
  // at the next run.
  esegui(QStringLiteral("UPDATE DETTAGLI SET CODICEIVA = 'E15' WHERE IDUNICO = ?"), {spesa});
  ASSERT_TRUE(calcola(d));
  EXPECT_EQ(conto(spesa), QStringLiteral("01.04.09"));
  // Both lines now count as excluded: 36.15 + 2.58 = 38.73.
  EXPECT_EQ(cent(campo(d, "TOTALEESCLUSO")), 38.73);
}
