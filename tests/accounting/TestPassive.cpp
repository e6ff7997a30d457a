// Purchase documents: totals, protocol and save, receipt and payment postings, the
// reverse-charge self-invoice and the VAT summaries.
#include "ArchivioContabile.h"

#include "accounting/RiepilogoIVA.h"
#include "accounting/posting/Autofattura.h"
#include "accounting/posting/Passive.h"

namespace {

using prova::cent;

using namespace accounting;
using prova::costo;

// Takes purchase documents through the accounting functions and compares the rows they write with
// figures worked out by hand. Totals are computed from cost lines in memory; a saved document then
// goes through the receipt posting, later payments and, for reverse charge, a self-invoice. The
// journal is read back as strings of entry and line number, account, side and amount. Entries
// share one numbering per year across the documents of a test, so the order of the calls decides
// the numbers expected. The accounting parameters set with parametri() select the form the
// postings take, and some tests change them midway.
class Passive : public prova::ArchivioContabile {};

// Each case feeds a single line of one VAT kind, so its amount must land in one bucket while the
// others stay at zero. An unknown code counts as exempt, and 2.25 at 22 % gives 0.495, which
// becomes 0.50. The document total is the sum of the four buckets and the VAT.
TEST_P(Passive, TotaliDellEditorAPartitaDoppia) {
  const TabellaCodiciIva codici = LeggiTabellaIva(dati());
  struct Caso {
    const char* nome;
    RigaCosto riga;
    double imponibile, escluso, esente, nonImponibile, iva, detraibile;
  } casi[] = {{"escluso E15.2", costo(100, "E15.2"), 0, 100, 0, 0, 0, 0},
              {"esente E10", costo(100, "E10"), 0, 0, 100, 0, 0, 0},
              {"non imponibile E08", costo(100, "E08"), 0, 0, 0, 100, 0, 0},
              {"codice sconosciuto", costo(100, "ZZ"), 0, 0, 100, 0, 0, 0},
              {"22 detraibile al 40", costo(100, "22", 40), 100, 0, 0, 0, 22.00, 8.80},
              {"mezzo centesimo", costo(2.25, "22"), 2.25, 0, 0, 0, 0.50, 0.50}};
  for (const Caso& c : casi) {
    SCOPED_TRACE(c.nome);
    // The line goes into a vector of its own because the calculation writes the deductible VAT
    // back into it, while the case table is const.
    QVector<RigaCosto> righe{c.riga};
    const TotaliFatturaPassiva t = CalcolaTotaliPartitaDoppia(righe, codici, 0, false, false);
    EXPECT_EQ(cent(t.imponibile), c.imponibile);
    EXPECT_EQ(cent(t.escluso), c.escluso);
    EXPECT_EQ(cent(t.esente), c.esente);
    EXPECT_EQ(cent(t.nonImponibile), c.nonImponibile);
    EXPECT_EQ(cent(t.iva), c.iva);
    EXPECT_EQ(cent(righe[0].ivaDetraibile), c.detraibile);
    EXPECT_EQ(cent(t.totaleDocumento), cent(c.imponibile + c.escluso + c.esente + c.nonImponibile + c.iva));
  }
  // Reverse charge: the VAT is not paid to the supplier; the withholding comes off too.
  QVector<RigaCosto> rc{costo(1000, "22")};
  // The document total stays 1000.00 + 220.00 = 1220.00, but what the supplier receives loses both
  // the VAT and the withholding: 1220.00 - 220.00 - 200.00 = 800.00.
  TotaliFatturaPassiva t = CalcolaTotaliPartitaDoppia(rc, codici, 200, true, false);
  EXPECT_EQ(cent(t.totaleDocumento), 1220);
  EXPECT_EQ(cent(t.nettoAPagare), 800);
  EXPECT_EQ(rc[0].descrizioneIva, QStringLiteral("22%"));
  // Manual VAT keeps the typed VAT; an empty amount takes no part.
  QVector<RigaCosto> manuale{costo(100, "22"), costo(0, "22")};
  // Computed from the rate the VAT would be 22.00; with the last argument true the typed 21.99 is
  // kept and reaches the total, 100.00 + 21.99 = 121.99.
  manuale[0].iva = 21.99;
  manuale[1].vuota = true;
  t = CalcolaTotaliPartitaDoppia(manuale, codici, 0, false, true);
  EXPECT_EQ(cent(t.iva), 21.99);
  EXPECT_EQ(cent(t.totaleDocumento), 121.99);
}

TEST_P(Passive, TotaliDellEditorDiPrimaNota) {
  TotaliFatturaPassiva d;
  d.imponibile = 1000.004;
  d.iva = 220.005;
  d.ivaIndetraibile = 20;
  d.esente = 15.5;
  d.ritenuta = 200;
  TotaliFatturaPassiva t = CalcolaTotaliPrimaNota(d, false);
  EXPECT_EQ(t.imponibile, 1000.00);
  EXPECT_EQ(t.iva, 220.01);
  EXPECT_EQ(cent(t.ivaDetraibile), 200.01);
  EXPECT_EQ(cent(t.totaleDocumento), 1235.51);
  EXPECT_EQ(cent(t.nettoAPagare), 1035.51);
  // Starts again from the raw input, not from the rounded result. Reverse charge takes the VAT off
  // as well: 1035.51 - 220.01 = 815.50.
  t = CalcolaTotaliPrimaNota(d, true);
  EXPECT_EQ(cent(t.nettoAPagare), 815.50);
}

TEST_P(Passive, ProtocolloSalvataggioERiscrittura) {
  // A year without a counter row proposes 1; otherwise the proposal is the stored counter plus
  // one, 6 + 1 = 7. Saving the document then brings the counter itself to 7.
  EXPECT_EQ(ProtocolloProposto(dati(), 2020), 1);
  esegui(QStringLiteral("INSERT INTO PROGRESSIVIANNUALI (ANNO, FATTUREPASSIVE) VALUES (2020, 6)"));
  EXPECT_EQ(ProtocolloProposto(dati(), 2020), 7);
  // The middle line has no amount and is not stored, yet the lines keep the position they were
  // entered in: two rows exist and the E10 one has ORDINE 3. With nothing paid the open balance is
  // 100.00 + 22.00 + 50.00 = 172.00.
  const qint64 id = salva("Fattura passiva", QDate(2020, 3, 10), {costo(100, "22"), costo(0, "22"), costo(50, "E10")}, 0);
  EXPECT_EQ(campo(id, "NUMDOCUMENTO"), 7);
  EXPECT_EQ(valore(QStringLiteral("SELECT FATTUREPASSIVE FROM PROGRESSIVIANNUALI WHERE ANNO = 2020")).toInt(), 7);
  EXPECT_EQ(valore(QStringLiteral("SELECT COUNT(*) FROM DETTAGLI WHERE PARCELLA = ?"), {id}).toInt(), 2);
  EXPECT_EQ(valore(QStringLiteral("SELECT ORDINE FROM DETTAGLI WHERE PARCELLA = ? AND CODICEIVA = 'E10'"), {id}).toInt(), 3);
  EXPECT_TRUE(valore(QStringLiteral("SELECT DATAVERSAMENTORA FROM FATTURE WHERE IDUNICO = ?"), {id}).isNull());
  EXPECT_EQ(cent(campo(id, "SALDO")), 172);
  EXPECT_TRUE(valore(QStringLiteral("SELECT STAMPATA FROM FATTURE WHERE IDUNICO = ?"), {id}).toBool());
  // Books the receipt so that the second save has movements to remove; without them the final
  // check for an empty list would prove nothing.
  registra(id, QDate(2020, 3, 10));
  ASSERT_FALSE(movimentiDi(id).isEmpty());
  // Saved again: same key and number, its lines and movements gone for the postings to rebuild.
  FatturaPassivaDaSalvare f;
  // Passing the existing key makes the save rewrite that document instead of adding one. It keeps
  // number 7, so the year's counter must stay at 7 and not move to 8.
  f.id = id;
  f.protocollo = 7;
  f.anno = 2020;
  f.tipo = QStringLiteral("Fattura passiva");
  f.data = QDate(2020, 3, 11);
  f.fornitore = fornitore;
  f.righe = {costo(200, "22")};
  f.totali = CalcolaTotaliPartitaDoppia(f.righe, LeggiTabellaIva(dati()), 0, false, false);
  QString e;
  EXPECT_EQ(SalvaFatturaPassiva(dati(), f, nullptr, &e), id) << e.toStdString();
  EXPECT_EQ(campo(id, "NUMDOCUMENTO"), 7);
  EXPECT_EQ(cent(campo(id, "TOTALEDOCUMENTO")), 244);
  EXPECT_EQ(valore(QStringLiteral("SELECT FATTUREPASSIVE FROM PROGRESSIVIANNUALI WHERE ANNO = 2020")).toInt(), 7);
  EXPECT_EQ(valore(QStringLiteral("SELECT COUNT(*) FROM DETTAGLI WHERE PARCELLA = ?"), {id}).toInt(), 1);
  EXPECT_TRUE(movimentiDi(id).isEmpty());
}

TEST_P(Passive, DetraibileAMetaNelleDueForme) {
  parametri(false, true);
  // 100.00 + 22.00 VAT, half deductible, paid in full at receipt: the direct form.
  const qint64 a = salva("Fattura passiva", QDate(2020, 3, 10), {costo(100, "22", 50)}, 122);
  registra(a, QDate(2020, 3, 10));
  // The 11.00 that cannot be deducted joins the cost, 100.00 + 11.00 = 111.00, and the other 11.00
  // goes to 02.01.01. The second entry clears the supplier's 122.00 against cash.
  EXPECT_EQ(movimentiDi(a), (QStringList{"1.2 03.01.01 DARE 111.00", "1.3 02.01.01 DARE 11.00", "1.4 fornitore AVERE 122.00",
                                         "2.2 fornitore DARE 122.00", "2.3 01.01.01 AVERE 122.00"}));
  EXPECT_EQ(descrizioni(a), (QStringList{"Ricevimento fattura prot. n. 1 del 10/03/2020 (BIANCHI SRL)",
                                         "Pagata fattura prot. n. 1 del 10/03/2020 (BIANCHI SRL)"}));
  // 40 % deductible (8.80), 40.00 paid at receipt, the rest next January: suspended costs.
  const qint64 b = salva("Fattura passiva", QDate(2020, 3, 12), {costo(100, "22", 40)}, 40);
  // A partial payment at receipt gives three entries: the whole 122.00 is parked on 01.04.02, the
  // paid share goes to costs and VAT against cash, and the suspended account is released by the
  // 40.00 paid.
  registra(b, QDate(2020, 3, 12));
  // Numbering restarts with the year, so the entries of this payment are 1 and 2 of 2021 and
  // follow 3 to 5 of 2020 in the list.
  paga(b, 82, QDate(2021, 1, 15));
  // r = 40 / 122: costs 113.20 × r = 37.11, VAT 2.89; the rest 76.09 and 5.91 in 2021.
  EXPECT_EQ(movimentiDi(b), (QStringList{"3.1 01.04.02 DARE 122.00", "3.2 fornitore AVERE 122.00", "4.2 03.01.01 DARE 37.11",
                                         "4.3 02.01.01 DARE 2.89", "4.5 01.01.01 AVERE 40.00", "5.1 fornitore DARE 40.00",
                                         "5.2 01.04.02 AVERE 40.00", "1.2 03.01.01 DARE 76.09", "1.3 02.01.01 DARE 5.91",
                                         "1.5 01.01.01 AVERE 82.00", "2.1 fornitore DARE 82.00",
                                         "2.2 01.04.02 AVERE 82.00"}));
  EXPECT_EQ(cent(campo(b, "SALDO")), 0);
  EXPECT_EQ(saldoConto("03.01.01", false), 224.20);  // nets 200.00 and the VAT not deducted, 11.00 + 13.20
  // 11.00 from the first invoice and 8.80 from the second, whose two parts 2.89 + 5.91 add up
  // again without losing a cent.
  EXPECT_EQ(saldoConto("02.01.01", false), 19.80);
  EXPECT_EQ(saldoConto("01.04.02"), 0);
  EXPECT_EQ(saldoSoggetto(fornitore), 0);
  // Without a payment and without the direct form: the suspended cost only.
  parametri(false, false);
  const qint64 c = salva("Fattura passiva", QDate(2020, 4, 1), {costo(100, "22", 50)}, 0);
  registra(c, QDate(2020, 4, 1));
  // Number 6 follows the five entries of 2020; the two booked in 2021 do not count.
  EXPECT_EQ(movimentiDi(c), (QStringList{"6.1 01.04.02 DARE 122.00", "6.2 fornitore AVERE 122.00"}));
}

TEST_P(Passive, NoteDiCreditoDaFornitore) {
  parametri(false, true);
  // Collected at receipt: the sides of an invoice exchanged.
  const qint64 a = salva("Nota di credito da fornitore", QDate(2020, 5, 2), {costo(50, "22")}, 61);
  registra(a, QDate(2020, 5, 2));
  EXPECT_EQ(movimentiDi(a), (QStringList{"1.2 03.01.01 AVERE 50.00", "1.3 02.01.01 AVERE 11.00", "1.4 fornitore DARE 61.00",
                                         "2.2 fornitore AVERE 61.00", "2.3 01.01.01 DARE 61.00"}));
  // Entered with negative amounts: each line on the side of its sign, second-side
  // lines numbered from 100; the withholding of a negative net balances on 02.03.07.
  const qint64 b = salva("Nota di credito da fornitore", QDate(2020, 5, 3), {costo(-100, "22")}, 0, false, -20);
  // The withholding is negative too, so subtracting it raises the net: -100.00 - 22.00 + 20.00 =
  // -102.00.
  EXPECT_EQ(cent(campo(b, "NETTOAPAGARE")), -102);
  registra(b, QDate(2020, 5, 3));
  EXPECT_EQ(movimentiDi(b), (QStringList{"3.4 02.03.07 AVERE 20.00", "3.5 fornitore AVERE 102.00",
                                         "3.102 03.01.01 DARE 100.00", "3.103 02.01.01 DARE 22.00"}));
}

// The document is saved before the rights are changed, so only the postings are refused. They must
// stop before writing: the balance stays at 122.00 and no movement exists. The receipt reports the
// refusal with its own result value, the payment by returning false.
TEST_P(Passive, SenzaDirittiNienteRegistrato) {
  parametri(false, false);
  const qint64 a = salva("Fattura passiva", QDate(2020, 3, 10), {costo(100, "22")}, 0);
  permessi("7777777700077777");
  QString e;
  EXPECT_EQ(RegistraFatturaPassiva(dati(), a, false, QDate(2020, 3, 10), &e), EsitoPassiva::SenzaDiritti);
  EXPECT_FALSE(RegistraPagamentoSuccessivo(dati(), a, QStringLiteral("01.01.01"), 122, QDate(2020, 4, 1), QDate(), &e));
  EXPECT_EQ(cent(campo(a, "SALDO")), 122);
  EXPECT_TRUE(movimentiDi(a).isEmpty());
}

TEST_P(Passive, ReverseChargeConAutofattura) {
  parametri(false, false);
  const qint64 clienteAutofattura = soggetto("Cliente per autofattura", "", "SI", "NO");
  // 1000.00 + 220.00 VAT owed by the studio: net to pay 1000.00, always the direct form.
  const qint64 a = salva("Fattura passiva", QDate(2020, 3, 10), {costo(1000, "22")}, 1000, true);
  EXPECT_EQ(cent(campo(a, "NETTOAPAGARE")), 1000);
  registra(a, QDate(2020, 3, 10));
  DatiAutofattura af;
  af.data = QDate(2020, 3, 10);
  af.imponibile = 1000;
  af.iva = 220;
  af.cliente = clienteAutofattura;
  af.fornitore = fornitore;
  af.sezionale = 2;
  QString e;
  const qint64 s = CreaAutofatturaReverseCharge(dati(), af, &e);
  ASSERT_GT(s, 0) << e.toStdString();
  bilanciati();
  EXPECT_EQ(movimentiDi(a), (QStringList{"1.2 03.01.01 DARE 1000.00", "1.3 02.01.01 DARE 220.00", "1.4 fornitore AVERE 1220.00",
                                         "2.2 fornitore DARE 1000.00", "2.3 01.01.01 AVERE 1000.00"}));
  const QString c = QStringLiteral("S%1").arg(clienteAutofattura);
  EXPECT_EQ(movimentiDi(s), (QStringList{"3.1 " + c + " DARE 1220.00", "3.2 04.03.99 AVERE 1000.00", "3.3 02.01.02 AVERE 220.00"}));
  // The closing entry belongs to no document, hence IDFATTURA = 0. It clears the 1000.00 on
  // 04.03.99, the 220.00 left on the supplier after 1220.00 - 1000.00, and the customer's 1220.00.
  EXPECT_EQ(movimenti(QStringLiteral("IDFATTURA = 0"), {}),
            (QStringList{"4.1 04.03.99 DARE 1000.00", "4.2 fornitore DARE 220.00", "4.3 " + c + " AVERE 1220.00"}));
  EXPECT_EQ(descrizioni(s), QStringList{"Emissione autofattura n. 1 del 10/03/2020"});
  EXPECT_EQ(cent(campo(s, "TOTALEDOCUMENTO")), 1220);
  EXPECT_EQ(campo(s, "NUMDOCUMENTO"), 1);
  EXPECT_EQ(campo(s, "SEZIONALE"), 2);
  EXPECT_EQ(cent(campo(s, "BOLLOVIRTUALEIMP")), 2);
  // Section 2 is numbered from the FATTUREPA counter. The section 1 document further down uses
  // PARCELLE instead and stores SEZIONALE as NULL.
  EXPECT_EQ(valore(QStringLiteral("SELECT FATTUREPA FROM PROGRESSIVIANNUALI WHERE ANNO = 2020")).toInt(), 1);
  EXPECT_EQ(riepilogo(s), QStringList{"22 1000.00/220.00"});
  EXPECT_EQ(valore(QStringLiteral("SELECT CODICEALFACP FROM DETTAGLI WHERE PARCELLA = ?"), {s}).toString(),
            QStringLiteral("04.03.99"));
  EXPECT_EQ(saldoSoggetto(fornitore), 0);
  EXPECT_EQ(saldoSoggetto(clienteAutofattura), 0);
  EXPECT_EQ(saldoConto("04.03.99"), 0);
  // The same 220.00 stands on the opposite side of 02.01.01, so the two VAT accounts offset each
  // other.
  EXPECT_EQ(saldoConto("02.01.02"), 220);
  EXPECT_EQ(saldoConto("02.01.01", false), 220);
  // Without a payment recorded only the receipt is booked; the later payment then
  // settles the supplier, whose costs are booked already.
  const qint64 b = salva("Fattura passiva", QDate(2020, 3, 20), {costo(100, "22")}, 0, true);
  registra(b, QDate(2020, 3, 20));
  EXPECT_EQ(movimentiDi(b).size(), 3);
  // The payment is the net 100.00, not 122.00. The 22.00 of VAT stays on the supplier, because no
  // self-invoice is made for this document.
  paga(b, 100, QDate(2020, 4, 20));
  EXPECT_EQ(movimentiDi(b).mid(3), (QStringList{"6.2 fornitore DARE 100.00", "6.3 01.01.01 AVERE 100.00"}));
  // A self-invoice dated before the last fee note issued asks to correct its date;
  // in the cash book it is numbered and written, with no movement.
  parametri(true, false);
  // The answer is queued before the call because the question comes up while the call runs. Yes
  // moves the date from 5 January to 10 March, that of the self-invoice made above; the other
  // fields of af are reused as they were.
  shared::RisponditoreMessaggi::accodaRisposta(shared::Pulsante::Yes);
  af.data = QDate(2020, 1, 5);
  af.sezionale = 1;
  const qint64 t = CreaAutofatturaReverseCharge(dati(), af, &e);
  ASSERT_GT(t, 0) << e.toStdString();
  EXPECT_EQ(valore(QStringLiteral("SELECT DATA FROM FATTURE WHERE IDUNICO = ?"), {t}).toDate(), QDate(2020, 3, 10));
  EXPECT_TRUE(valore(QStringLiteral("SELECT SEZIONALE FROM FATTURE WHERE IDUNICO = ?"), {t}).isNull());
  EXPECT_EQ(valore(QStringLiteral("SELECT PARCELLE FROM PROGRESSIVIANNUALI WHERE ANNO = 2020")).toInt(), 1);
  EXPECT_TRUE(movimentiDi(t).isEmpty());
}

TEST_P(Passive, RiepiloghiIVAInCentesimi) {
  // A third of the VAT deductible: 7.33 × 100.01 / 22 = 33.3215 → 33.32, the rest 66.69.
  const qint64 d = documentoContabile("Fattura passiva", QDate(2020, 3, 1), fornitore, {},
                                      {{100.01, "03.01.01", "22", 22.00, 7.33}, {100, "03.01.01", "E10"}});
  QString e;
  ASSERT_TRUE(AggiornaRiepilogoIVA(dati(), d, true, &e)) << e.toStdString();
  // The 22 line splits into a deductible row and an ND row that add back to it: 33.32 + 66.69 =
  // 100.01 and 7.33 + 14.67 = 22.00. With the exempt 100.00 the bases make 200.01.
  EXPECT_EQ(riepilogo(d), (QStringList{"22 33.32/7.33", "22 ND 66.69/14.67", "E10 100.00/0.00"}));
  EXPECT_EQ(cent(valore(QStringLiteral("SELECT SUM(IMPONIBILE) FROM RIEPILOGOIVA WHERE CODPARCELLA = ?"), {d}).toDouble()),
            200.01);
  // The cash-book editor's summary from its typed totals.
  TotaliFatturaPassiva t;
  t.esente = 80;
  // Writing the summary replaces the document's earlier rows: of the three only the exempt one is
  // left, and the taxable total of zero produces no row.
  ASSERT_TRUE(ScriviRiepilogoIVA(dati(), d, t, &e)) << e.toStdString();
  EXPECT_EQ(riepilogo(d), QStringList{"E10 80.00/0.00"});
  EXPECT_EQ(valore(QStringLiteral("SELECT DESCRIZIONE FROM RIEPILOGOIVA WHERE CODPARCELLA = ?"), {d}).toString(),
            QStringLiteral("Esente IVA"));
  t.imponibile = 100;
  t.iva = 22;
  t.ivaIndetraibile = 2;
  ASSERT_TRUE(ScriviRiepilogoIVA(dati(), d, t, &e));
  // Typed totals carry no VAT code, so the taxable row is the one whose CODICEIVA is NULL. Its
  // deductible VAT is 22.00 - 2.00 = 20.00.
  EXPECT_EQ(cent(valore(QStringLiteral("SELECT IMPORTOIVADETRAIBILE FROM RIEPILOGOIVA WHERE CODPARCELLA = ? AND "
                                       "CODICEIVA IS NULL"),
                        {d})
                     .toDouble()),
            20);
}

// TEST_P only defines test patterns; they run once the suite is instantiated with parameters, so a
// new fixture needs a line like this one too.
QUORLEN_SU_OGNI_MOTORE(Passive);

}  // namespace
