// The work table of the practice lists on both engines, against rows worked out by
// hand: the collected fees with and without SOLOIMPONIBILE, the balance due, the
// "Dati fatture" text from the engine's list aggregate; the selection's filters and
// sort; the fit of the report columns to the page.

#include "../practices/ArchivioPratiche.h"

#include "practices/elenchi/ColonneElenchi.h"
#include "practices/elenchi/TabellaStampaPratiche.h"
#include "practices/registro/ElencoPratiche.h"

#include <QTemporaryDir>

using namespace practices;

namespace prova {
namespace {

class TabellaStampaPratiche : public ArchivioPratiche {
 protected:
  void SetUp() override {
    ArchivioPratiche::SetUp();
    if (HasFatalFailure() || IsSkipped()) return;
    esegui(QStringLiteral("UPDATE SOGGETTI SET UTENTI = 'SI' WHERE CODICE = 1"));
  }
  void TearDown() override {
    if (main) dati().dropMemoryTable(QStringLiteral("TMPPRATICHE_1"));
    ArchivioPratiche::TearDown();
  }
  qint64 praticaCon(const char* numero, bool soloImponibile, double dovuto, const char* stato = "1", qint64 sottostato = 0) {
    return inserisci(QStringLiteral("INSERT INTO PRATICHE (TIPO, DESCRIZIONEBREVE, STATO, SOTTOSTATO, DATAAPERTURA, ARCHIVIOPRATICA, "
                                    "TOTALEDOVUTO, SOLOIMPONIBILE, ALIQUOTASPESEGENERALI, CURATADA) VALUES (0, ?, ?, ?, ?, ?, ?, ?, 10, 1)"),
                     {QString(QStringLiteral("Pratica ") + QLatin1String(numero)), QString(QLatin1String(stato)), sottostato, QDate(2025, 1, 10),
                      QString(QLatin1String(numero)), dovuto, soloImponibile});
  }
  void parcella(qint64 pratica, int numero, const QDate& data, double totale, double saldo, double compenso,
                const char* tipo = "Parcella emessa") {
    inserisci(QStringLiteral("INSERT INTO FATTURE (TIPODOCUMENTO, NUMDOCUMENTO, DATA, PRATICA, TOTALEDOCUMENTO, SALDO, COMPENSONETTO, "
                             "TOTALEESCLUSO, TOTALEESENTE, TOTALENONIMPONIBILE) VALUES (?, ?, ?, ?, ?, ?, ?, 0, 0, 0)"),
              {QString(QLatin1String(tipo)), numero, data, pratica, totale, saldo, compenso});
  }
  void spesa(qint64 pratica, const char* tipo, double totale) {
    inserisci(QStringLiteral("INSERT INTO ITER (IDPRATICA, PADRE, TIPODSP, TOTALE) VALUES (?, ?, ?, ?)"),
              {pratica, -pratica, QString(QLatin1String(tipo)), totale});
  }
  QVector<RigaStampaPratiche> riempi(const OpzioniTabellaStampa& o = {}) {
    RichiestaPratiche r;
    r.ordine = ColonnaPratica::CodiceArchivio + 1;
    dati().dropMemoryTable(QStringLiteral("TMPPRATICHE_1"));
    QString e;
    EXPECT_TRUE(CaricaElencoPratiche(dati(), r, QStringLiteral("TMPPRATICHE_1"), &e)) << e.toStdString();
    QVector<RigaStampaPratiche> righe;
    EXPECT_TRUE(RiempiTabellaStampaPratiche(dati(), QStringLiteral("TMPPRATICHE_1"), OrdinamentoStampa(r.ordine), o, &righe, &e))
        << e.toStdString();
    return righe;
  }
};

// 1.220,00 issued, 305,00 still due, 1.000,00 net fee: 75 % collected, 750,00 of the
// taxable amounts; without SOLOIMPONIBILE 1.220,00 - 305,00 = 915,00. Due 2.000,00: the
// balances are 1.250,00 and 1.085,00.
TEST_P(TabellaStampaPratiche, IncassatoSaldoEDatiFatture) {
  const qint64 sotto = inserisci(QStringLiteral("INSERT INTO SOTTOSTATI (ORDINE, DESCRIZIONE) VALUES (1, 'IN ATTESA')"), {});
  const qint64 p1 = praticaCon("0001/2025", true, 2000, "3", sotto);
  const qint64 p2 = praticaCon("0002/2025", false, 2000);
  const qint64 p3 = praticaCon("0003/2025", false, 0);
  for (qint64 p : {p1, p2}) parcella(p, 12, QDate(2025, 3, 5), 1220, 305, 1000);
  // Two notes written out of date order, and a document that is not an issued fee note.
  parcella(p3, 12, QDate(2025, 3, 5), 1220, 305, 1000);
  parcella(p3, 3, QDate(2025, 2, 1), 100.5, 0, 100.5);
  parcella(p3, 7, QDate(2025, 1, 1), 999, 999, 999, "Preavviso di parcella");
  spesa(p1, "2", 100);
  spesa(p1, "3", 250);
  spesa(p1, "4", 40);
  spesa(p1, "1", 999);  // not a booking

  const QVector<RigaStampaPratiche> r = riempi();
  ASSERT_EQ(r.size(), 3);
  EXPECT_EQ(r[0].idPratica, p1);
  EXPECT_DOUBLE_EQ(r[0].totaleParcelleIncassate, 750);
  ASSERT_TRUE(r[0].saldoDovuto.has_value());
  EXPECT_DOUBLE_EQ(*r[0].saldoDovuto, 1250);
  EXPECT_EQ(r[0].fatturata, QStringLiteral("N. 12 del 5/3/2025 € 1.220,00 (saldo € 305,00)"));
  EXPECT_EQ(r[0].stato, QStringLiteral("CHIUSA"));
  EXPECT_EQ(r[0].sottostato, QStringLiteral("IN ATTESA"));
  EXPECT_EQ(r[0].curataDa, QStringLiteral("PROVA"));
  // Expenses 100,00 + advances 40,00; services 250,00; 10 % of 350,00.
  EXPECT_DOUBLE_EQ(r[0].totaleSpese, 140);
  EXPECT_DOUBLE_EQ(r[0].totalePrestazioni, 250);
  EXPECT_DOUBLE_EQ(r[0].speseGenerali, 35);

  EXPECT_DOUBLE_EQ(r[1].totaleParcelleIncassate, 915);
  EXPECT_DOUBLE_EQ(*r[1].saldoDovuto, 1085);
  EXPECT_EQ(r[1].stato, QStringLiteral("IN CORSO"));
  // In date order; a paid note without its residual. Nothing due: no balance.
  EXPECT_EQ(r[2].fatturata, QStringLiteral("N. 3 del 1/2/2025 € 100,50\r\nN. 12 del 5/3/2025 € 1.220,00 (saldo € 305,00)"));
  EXPECT_DOUBLE_EQ(r[2].totaleParcelleIncassate, 1015.5);
  EXPECT_FALSE(r[2].saldoDovuto.has_value());

  // The list aggregate reads the same on both engines.
  {
    db::Query q(&dati());
    q.setSql(SqlFatturePratiche(dati()) + QStringLiteral(" HAVING PRATICA = ?"));
    q.addBind(QStringLiteral("Parcella emessa"));
    q.addBind(p3);
    ASSERT_TRUE(q.open());
    ASSERT_FALSE(q.eof());
    EXPECT_EQ(q.value(7).toString(), QStringLiteral("3\t1/2/2025\t10050\t0\r12\t5/3/2025\t122000\t30500"));
  }  // an open statement would keep SQLite from dropping the memory table

  // The detailed list: "SI" / "NO". With the advances read (no file yet: 0), a practice
  // with nothing due has a balance of minus what was collected.
  QTemporaryDir acconti;
  esegui(QStringLiteral("UPDATE IMPOSTAZIONI SET ACCONTIDIR = ?"), {acconti.path()});
  const QVector<RigaStampaPratiche> d = riempi({true, true});
  EXPECT_EQ(d[0].fatturata, QStringLiteral("SI"));
  ASSERT_TRUE(d[2].saldoDovuto.has_value());
  EXPECT_DOUBLE_EQ(*d[2].saldoDovuto, -1015.5);
}

// The selection: the number range compares texts ("50" lies between "5" and "7"), the
// fee-note filter, the state sort by words, and without a sort the register's order.
TEST_P(TabellaStampaPratiche, SelezioneFiltriEOrdinamento) {
  for (const char* n : {"7", "10", "50", "5", "6"}) praticaCon(n, false, 0, n == QLatin1String("6") ? "4" : "1");
  const QVector<RigaStampaPratiche> r = riempi();
  const auto numeri = [](const QVector<RigaStampaPratiche>& v) {
    QStringList l;
    for (const RigaStampaPratiche& x : v) l << x.archivioPratica;
    return l.join(QLatin1Char(' '));
  };
  EXPECT_EQ(numeri(r), QStringLiteral("10 5 50 6 7"));  // the register's order, ascending text
  FiltroStampaPratiche f;
  f.perNumero = true;
  f.dalNumero = QStringLiteral("5");
  f.alNumero = QStringLiteral("7");
  EXPECT_EQ(numeri(SelezioneStampaPratiche(dati(), r, f, -1, VersoStampa::Crescente)), QStringLiteral("5 50 6 7"));
  // "ANNULLATA" before "IN CORSO"; equal states keep the register's order.
  EXPECT_EQ(numeri(SelezioneStampaPratiche(dati(), r, {}, 4, VersoStampa::Crescente)), QStringLiteral("6 10 5 50 7"));
  EXPECT_EQ(numeri(SelezioneStampaPratiche(dati(), r, {}, 1, VersoStampa::Decrescente)), QStringLiteral("7 6 50 5 10"));
  f = {};
  f.parcelle = QStringLiteral("SI");
  EXPECT_TRUE(SelezioneStampaPratiche(dati(), r, f, -1, VersoStampa::Crescente).isEmpty());
  f.parcelle = QStringLiteral("NO");
  f.stato = QStringLiteral("ANNULLATA");
  EXPECT_EQ(numeri(SelezioneStampaPratiche(dati(), r, f, -1, VersoStampa::Crescente)), QStringLiteral("6"));
  // A date range ending before it starts lists nothing, and does not fail.
  f = {};
  f.dal = QDate(2025, 2, 1);
  f.al = QDate(2025, 1, 1);
  EXPECT_TRUE(SelezioneStampaPratiche(dati(), r, f, 0, VersoStampa::Crescente).isEmpty());
  // A memory table name that is not one is refused.
  QVector<RigaStampaPratiche> x;
  QString e;
  EXPECT_FALSE(RiempiTabellaStampaPratiche(dati(), QStringLiteral("X; DROP TABLE PRATICHE"), {}, {}, &x, &e));
}

QUORLEN_SU_OGNI_MOTORE(TabellaStampaPratiche);

// Fully paid taxable fee notes: everything taxable, exempt, excluded and non-taxable counts.
TEST(ParcelleIncassate, SoloImponibileSaldate) {
  const SommeFatture s{1500, 0, 1000, 50, 30, 20};
  EXPECT_DOUBLE_EQ(ParcelleIncassate(true, s), 1100);
  EXPECT_DOUBLE_EQ(ParcelleIncassate(false, s), 1500);
  EXPECT_DOUBLE_EQ(ParcelleIncassate(true, {0, 100, 1000, 0, 0, 0}), 0);  // no total: nothing collected
}

// Columns summing 310 mm with the description at 89 mm: 43 mm too many, 43 + 50 is not
// under 89, too wide. Summing 290 mm: the description shrinks by 23 mm to 66 mm.
TEST(ColonneElenchi, AdattamentoAllaPagina) {
  const QStringList titoli = {QStringLiteral("Breve descrizione della pratica"), QStringLiteral("Intestatario"),
                              QStringLiteral("Dati fatture"), QStringLiteral("Curata da")};
  QList<double> l = {89, 66.75, 66.75, 87.5};
  EXPECT_FALSE(AdattaColonneReport(titoli, l));
  l = {89, 66.75, 66.75, 67.5};
  ASSERT_TRUE(AdattaColonneReport(titoli, l));
  EXPECT_NEAR(l[0], 66, 1e-9);
  l = {89, 66.75};
  ASSERT_TRUE(AdattaColonneReport(titoli.mid(0, 2), l));
  EXPECT_NEAR(l[0], 267 - 66.75, 1e-9);  // the description takes the room left
  EXPECT_NEAR(LarghezzaColonnaReport(7, QStringLiteral("IN CORSO")), 26.7, 1e-9);
  EXPECT_NEAR(LarghezzaColonnaReport(7, QStringLiteral("CHIUSA")), 267.0 / 13, 1e-9);
}

}  // namespace
}  // namespace prova
