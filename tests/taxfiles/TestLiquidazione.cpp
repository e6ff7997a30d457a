// The periodic settlement's figures on a studio's archive, worked out by hand from the
// second quarter of 2020: a fee note with deferred VAT half collected in May, a fee
// note, a split-payment fee note, a customer credit note, an unnumbered note, a
// purchase, a 40 % deductible purchase ("22 ND") and a supplier's credit note.
#include "ArchivioContabile.h"

#include "accounting/RiepilogoIVA.h"
#include "platform/db/Definizioni.h"
#include "taxfiles/LiquidazioneIVA.h"

#include <cmath>

namespace {

using prova::costo;
using taxfiles::LiquidazioneIVA;
using taxfiles::PeriodoLiquidazione;
using taxfiles::RichiestaLiquidazione;

// A row's figures in cents, in a fixed order, so one comparison shows them all.
struct Figure {
  qint64 attive, passive, esigibile, detratta, dovuta, credito, interessi, versare, acredito;
  bool operator==(const Figure&) const = default;
};
void PrintTo(const Figure& f, std::ostream* os) {
  *os << "attive " << f.attive << " passive " << f.passive << " E " << f.esigibile << " D " << f.detratta << " dovuta "
      << f.dovuta << " credito " << f.credito << " interessi " << f.interessi << " versare " << f.versare << " acredito "
      << f.acredito;
}

class Liquidazione : public prova::ArchivioContabile {
 protected:
  void SetUp() override {
    ArchivioContabile::SetUp();
    if (HasFatalFailure() || IsSkipped()) return;
    parametri(false, false);
    shared::AnnoContabile = 2020;
  }

 public:
  // A summary row as the fee-note editor leaves it (the editor's own routine is not
  // reached from here: hand-made, as the accounting's print tests make them).
  void riepilogo(qint64 doc, const char* codice, double imponibile, double iva) {
    esegui(QStringLiteral("INSERT INTO RIEPILOGOIVA (CODPARCELLA, CODICEIVA, DESCRIZIONE, IMPONIBILE, IMPORTOIVA) "
                          "VALUES (?, ?, ?, ?, ?)"),
           {doc, QLatin1String(codice), QLatin1String(codice), imponibile, iva});
  }
  qint64 emesso(const char* tipo, const QDate& data, double imponibile, double iva,
                std::initializer_list<std::pair<const char*, QVariant>> altro = {}, bool numera = true) {
    const qint64 id = documentoContabile(tipo, data, cliente,
                                         {{"TOTALEDOCUMENTO", imponibile + iva}, {"NETTOAPAGARE", imponibile + iva},
                                          {"TOTALEIVA", iva}, {"IMPONIBILE_IVA", imponibile}},
                                         {{imponibile, "04.01.01", "22", iva}});
    imposta(id, altro);
    riepilogo(id, "22", imponibile, iva);
    if (numera) emetti(id);
    return id;
  }
  // Saved and registered as the double-entry purchase editor does, summary included.
  qint64 passiva(const char* tipo, const QDate& data, accounting::RigaCosto riga, const QDate& dataFornitore = {}) {
    const qint64 id = salva(tipo, data, {riga}, 0);
    QString e;
    EXPECT_TRUE(accounting::AggiornaRiepilogoIVA(dati(), id, false, &e)) << e.toStdString();
    registra(id, data);
    if (dataFornitore.isValid()) imposta(id, {{"DATAFATTURAPASSIVA", dataFornitore}});
    return id;
  }
  void trimestre2() {
    const qint64 c = emesso("Parcella emessa", QDate(2020, 3, 3), 1000, 220, {{"IVADIFFERITA", true}});
    incassa(c, QStringLiteral("01.01.01"), 610, QDate(2020, 5, 10));
    emesso("Parcella emessa", QDate(2020, 5, 14), 1000, 220);
    emesso("Parcella emessa", QDate(2020, 6, 1), 1000, 220, {{"SPLITPAYMENT", true}});
    emesso("Nota di credito a cliente", QDate(2020, 6, 20), 100, 22);
    emesso("Parcella emessa", QDate(2020, 5, 15), 300, 66, {}, false);
    passiva("Fattura passiva", QDate(2020, 4, 10), costo(200, "22"));
    passiva("Fattura passiva", QDate(2020, 5, 5), costo(100, "22", 40));
    passiva("Nota di credito da fornitore", QDate(2020, 6, 12), costo(50, "22"));
  }
  static RichiestaLiquidazione trimestrale(int q) {
    RichiestaLiquidazione r;
    r.anno = 2020;
    r.periodo = taxfiles::PeriodoTrimestre(2020, q);
    r.trimestre = QString::number(q);
    return r;
  }
  Figure figure(LiquidazioneIVA& l) {
    auto c = [&](const char* campo) {
      return std::llround(shared::Arrotonda(2, l.tabella().value(QLatin1String(campo)).toDouble()) * 100);
    };
    return {c("TOTOPERAZIONIATTIVE"), c("TOTOPERAZIONIPASSIVE"), c("IVAESIGIBILE"), c("IVADETRATTA"), c("IVADOVUTA"),
            c("IVACREDITO"), c("INTERESSIDOVUTI"), c("IMPORTODAVERSARE"), c("IMPORTOACREDITO")};
  }
  void primaRiga(LiquidazioneIVA& l, std::initializer_list<std::pair<const char*, QVariant>> campi = {}) {
    QString e;
    ASSERT_TRUE(l.crea(&e)) << e.toStdString();
    ASSERT_TRUE(l.tabella().append());
    for (const auto& [campo, valore] : campi) l.tabella().setValue(QLatin1String(campo), valore);
    ASSERT_TRUE(l.tabella().post(&e)) << e.toStdString();
  }
};

TEST(PeriodiLiquidazione, TrimestriEMesi) {
  struct Caso {
    const char* nome;
    PeriodoLiquidazione p;
    QDate inizio, fine, acquisti;
  } casi[] = {
      {"primo trimestre", taxfiles::PeriodoTrimestre(2020, 1), {2020, 1, 1}, {2020, 3, 31}, {2020, 4, 15}},
      {"terzo trimestre", taxfiles::PeriodoTrimestre(2020, 3), {2020, 7, 1}, {2020, 9, 30}, {2020, 10, 15}},
      {"quarto: acquisti al 31 dicembre", taxfiles::PeriodoTrimestre(2020, 4), {2020, 10, 1}, {2020, 12, 31}, {2020, 12, 31}},
      {"quinto come il quarto", taxfiles::PeriodoTrimestre(2020, 5), {2020, 10, 1}, {2020, 12, 31}, {2020, 12, 31}},
      {"febbraio bisestile", taxfiles::PeriodoMese(2020, 2), {2020, 2, 1}, {2020, 2, 29}, {2020, 3, 15}},
      {"febbraio", taxfiles::PeriodoMese(2019, 2), {2019, 2, 1}, {2019, 2, 28}, {2019, 3, 15}},
      {"aprile", taxfiles::PeriodoMese(2019, 4), {2019, 4, 1}, {2019, 4, 30}, {2019, 5, 15}},
      {"dicembre", taxfiles::PeriodoMese(2019, 12), {2019, 12, 1}, {2019, 12, 31}, {2019, 12, 31}},
      {"trimestre fuori misura", taxfiles::PeriodoTrimestre(2019, 6), {}, {}, {}},
  };
  for (const Caso& k : casi) {
    SCOPED_TRACE(k.nome);
    EXPECT_EQ(k.p.inizio, k.inizio);
    EXPECT_EQ(k.p.fine, k.fine);
    EXPECT_EQ(k.p.fineAcquisti, k.acquisti);
  }
}

// Sales: deferred 500 / 110 collected, 1000 / 220, split 1000 / 0, credit note −100 / −22:
// 2400 and 308 (the unnumbered note left out). Purchases: 200 / 44, 40 + 60 ND / 8,80,
// credit −50 / −11: 250 and 41,80. Due 266,20; 1 % interest 2,662 → 2,66; 268,86.
TEST_P(Liquidazione, TrimestreConDifferitaSplitNoteENonDetraibile) {
  ASSERT_NO_FATAL_FAILURE(trimestre2());
  LiquidazioneIVA l(dati());
  ASSERT_NO_FATAL_FAILURE(primaRiga(l));
  RichiestaLiquidazione r = trimestrale(2);
  r.interessi = true;
  QString e;
  ASSERT_TRUE(l.calcola(r, true, &e)) << e.toStdString();
  EXPECT_EQ(l.tabella().recordCount(), 1);
  EXPECT_EQ(figure(l), (Figure{240000, 25000, 30800, 4180, 26620, 0, 266, 26886, 0}));
  EXPECT_EQ(l.tabella().value(QStringLiteral("TRIMESTRE")).toString(), QStringLiteral("2"));
  // Without the deferred-VAT routine of the accounting the collection is not seen: the
  // same service as the settlement print, so both give one E.
  shared::ServiziAree::contabilita().ivaDifferitaIncassata = {};
  r.interessi = false;
  ASSERT_TRUE(l.calcola(r, true, &e)) << e.toStdString();
  EXPECT_EQ(figure(l).esigibile, 19800);
}

// The same documents month by month: April 0 / 44 in credit; May 1500 / 330 and 100 /
// 8,80; June 900 / −22 and −50 / −11, 11 in credit. The first month edits the first row.
TEST_P(Liquidazione, TreMesiUnaRigaCiascuno) {
  ASSERT_NO_FATAL_FAILURE(trimestre2());
  LiquidazioneIVA l(dati());
  ASSERT_NO_FATAL_FAILURE(primaRiga(l, {{"CONTRIBUENTE-CODFIS", QStringLiteral("RSSMRA80A01H501U")}}));
  RichiestaLiquidazione r = trimestrale(2);
  for (int m : {4, 5, 6}) {
    r.periodo = taxfiles::PeriodoMese(2020, m);
    r.mese = QString::number(m);
    QString e;
    ASSERT_TRUE(l.calcola(r, m == 4, &e)) << e.toStdString();
  }
  db::Table& t = l.tabella();
  ASSERT_EQ(t.recordCount(), 3);
  EXPECT_EQ(t.value(QStringLiteral("MESE")).toString(), QStringLiteral("6"));
  EXPECT_EQ(figure(l), (Figure{90000, -5000, -2200, -1100, 0, 1100, 0, 0, 1100}));
  ASSERT_TRUE(t.first());
  EXPECT_EQ(t.value(QStringLiteral("CONTRIBUENTE-CODFIS")).toString(), QStringLiteral("RSSMRA80A01H501U"));
  EXPECT_EQ(figure(l), (Figure{0, 20000, 0, 4400, 0, 4400, 0, 0, 4400}));
  ASSERT_TRUE(t.next());
  EXPECT_EQ(figure(l), (Figure{150000, 10000, 33000, 880, 32120, 0, 0, 32120, 0}));
  // Back to the first page: one row is left, the first.
  l.tieniPrimaRiga();
  EXPECT_EQ(t.recordCount(), 1);
  EXPECT_EQ(t.value(QStringLiteral("MESE")).toString(), QStringLiteral("4"));
}

// In the cash book D is the purchase documents' deductible VAT, numbered or not and
// with a summary or not: 41,80 plus 30,00 of a purchase the cash book left bare.
TEST_P(Liquidazione, PrimaNotaDetraibileDaiDocumenti) {
  ASSERT_NO_FATAL_FAILURE(trimestre2());
  documentoContabile("Fattura passiva", QDate(2020, 5, 20), fornitore,
                     {{"TOTALEDOCUMENTO", 130.0}, {"TOTALEIVA", 30.0}, {"TOTALEIVADETRAIBILE", 30.0}, {"IMPONIBILE_IVA", 100.0},
                      {"DATAFATTURAPASSIVA", QDate(2020, 5, 18)}},
                     {});
  LiquidazioneIVA l(dati());
  ASSERT_NO_FATAL_FAILURE(primaRiga(l));
  RichiestaLiquidazione r = trimestrale(2);
  QString e;
  ASSERT_TRUE(l.calcola(r, true, &e)) << e.toStdString();
  EXPECT_EQ(figure(l).detratta, 4180);
  r.primaNota = true;
  ASSERT_TRUE(l.calcola(r, true, &e)) << e.toStdString();
  EXPECT_EQ(figure(l).detratta, 7180);
  EXPECT_EQ(figure(l).esigibile, 30800);
  EXPECT_EQ(figure(l).passive, 25000);
}

// Option on: a purchase dated 28 March by its supplier and registered 10 April counts in
// the first quarter, one dated 2 April does not. Option off: neither (registered in April).
TEST_P(Liquidazione, AcquistiAnnotatiEntroIlTermine) {
  passiva("Fattura passiva", QDate(2020, 4, 10), costo(100, "22"), QDate(2020, 3, 28));
  passiva("Fattura passiva", QDate(2020, 4, 10), costo(300, "22"), QDate(2020, 4, 2));
  LiquidazioneIVA l(dati());
  ASSERT_NO_FATAL_FAILURE(primaRiga(l));
  RichiestaLiquidazione r = trimestrale(1);
  QString e;
  ASSERT_TRUE(l.calcola(r, true, &e)) << e.toStdString();
  EXPECT_EQ(figure(l).detratta, 0);
  r.passiveAnnotate = true;
  ASSERT_TRUE(l.calcola(r, true, &e)) << e.toStdString();
  EXPECT_EQ(figure(l), (Figure{0, 10000, 0, 2200, 0, 2200, 0, 0, 2200}));
  // In the second quarter with the option only the one dated in April.
  r = trimestrale(2);
  r.passiveAnnotate = true;
  ASSERT_TRUE(l.calcola(r, true, &e)) << e.toStdString();
  EXPECT_EQ(figure(l).detratta, 6600);
}

// The row's own previous credit and advance take part: 266,20 − 300 leaves 33,80 in
// credit and no interest; with 200 and an advance of 50 it leaves 16,20 to pay (+0,16).
TEST_P(Liquidazione, CreditoPrecedenteEAcconto) {
  ASSERT_NO_FATAL_FAILURE(trimestre2());
  LiquidazioneIVA l(dati());
  ASSERT_NO_FATAL_FAILURE(primaRiga(l, {{"CREDITOPERIODOPREC", 300.0}}));
  RichiestaLiquidazione r = trimestrale(2);
  r.interessi = true;
  QString e;
  ASSERT_TRUE(l.calcola(r, true, &e)) << e.toStdString();
  EXPECT_EQ(figure(l), (Figure{240000, 25000, 30800, 4180, 26620, 0, 0, 0, 3380}));
  ASSERT_TRUE(l.tabella().edit());
  l.tabella().setValue(QStringLiteral("CREDITOPERIODOPREC"), 200.0);
  l.tabella().setValue(QStringLiteral("ACCONTO"), 50.0);
  ASSERT_TRUE(l.tabella().post());
  ASSERT_TRUE(l.calcola(r, true, &e)) << e.toStdString();
  EXPECT_EQ(figure(l), (Figure{240000, 25000, 30800, 4180, 26620, 0, 16, 1636, 0}));
}

// The balance the amount edits follow, row by row of hand-set amounts.
TEST_P(Liquidazione, RicalcoloELimiteDeiCreditiDImposta) {
  struct Caso {
    const char* nome;
    std::initializer_list<std::pair<const char*, QVariant>> campi;
    qint64 dovuta, credito, crediti, versare, acredito;
    bool abilitato;
    qint64 massimo;
  } casi[] = {
      {"esigibile pari al detratto", {{"IVAESIGIBILE", 100.0}, {"IVADETRATTA", 100.0}}, 0, 0, 0, 0, 0, false, 0},
      {"crediti oltre B riportati a B",
       {{"IVAESIGIBILE", 300.0}, {"IVADETRATTA", 100.0}, {"DEBITOPREC", 20.0}, {"CREDITOPERIODOPREC", 50.0},
        {"CREDITOANNOPREC", 30.0}, {"VERSAMENTIAUTOUE", 10.0}, {"CREDITIIMPOSTA", 500.0}, {"INTERESSIDOVUTI", 2.0},
        {"ACCONTO", 40.0}},
       20000, 0, 13000, 0, 3800, true, 13000},
      {"a credito: nessun credito d'imposta",
       {{"IVAESIGIBILE", 100.0}, {"IVADETRATTA", 300.0}, {"CREDITIIMPOSTA", 50.0}}, 0, 20000, 0, 0, 20000, false, 0},
      {"a debito con interessi", {{"IVAESIGIBILE", 500.0}, {"IVADETRATTA", 100.0}, {"INTERESSIDOVUTI", 4.0}},
       40000, 0, 0, 40400, 0, true, 40000},
  };
  for (const Caso& k : casi) {
    SCOPED_TRACE(k.nome);
    LiquidazioneIVA l(dati());
    ASSERT_NO_FATAL_FAILURE(primaRiga(l, k.campi));
    const taxfiles::LimiteCreditiImposta limite = l.ricalcola();
    const Figure f = figure(l);
    EXPECT_EQ(f.dovuta, k.dovuta);
    EXPECT_EQ(f.credito, k.credito);
    EXPECT_EQ(std::llround(l.tabella().value(QStringLiteral("CREDITIIMPOSTA")).toDouble() * 100), k.crediti);
    EXPECT_EQ(f.versare, k.versare);
    EXPECT_EQ(f.acredito, k.acredito);
    EXPECT_EQ(limite.abilitato, k.abilitato);
    EXPECT_EQ(std::llround(limite.massimo * 100), k.massimo);
  }
}

QUORLEN_SU_OGNI_MOTORE(Liquidazione);

}  // namespace
