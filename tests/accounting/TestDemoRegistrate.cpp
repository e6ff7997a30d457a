// The demonstration's registered fee notes and their books, on both engines: a
// collection books each line on its own account, a change of amounts is either
// re-booked everywhere under the same numbers or undone, and once collected the
// amounts may no longer change. Figures worked out by hand.
#include "accounting/FatturePassive.h"
#include "accounting/ServiziContabilita.h"
#include "accounting/RiepilogoIVA.h"
#include "accounting/TotaliPrimaNota.h"
#include "accounting/pagine/RegistriContabili.h"
#include "accounting/posting/Chiusura.h"
#include "archive/AggiornaArchivio.h"
#include "archive/CreaArchivio.h"
#include "archive/PassiVersione.h"
#include "demo/CaricaDatiDimostrativi.h"
#include "feenotes/Calcoli.h"
#include "feenotes/DocumentoRegistrato.h"
#include "platform/db/Query.h"
#include "shared/dati/DocumentiParcella.h"
#include "shared/dati/Numeri.h"
#include "shared/servizi/ServiziAree.h"
#include "shared/servizi/ServiziContabilita.h"
#include "support/Ambiente.h"

#include <QTemporaryDir>
#include <gtest/gtest.h>

namespace {

// Builds a complete archive loaded with the demonstration data, runs the production routines for
// collection, rewriting and yearly closing on it, and compares the rows they leave with figures
// calculated by hand. SetUp prepares the archive in a fixed order: tables, update, services, data,
// then the current user's table. The tests act through the accounting and fee note routines and
// read back with plain SQL, so amounts, VAT summary and journal are checked against one another.
// Within a test the steps build on the rows left by earlier ones, so entry numbers depend on their
// order.
class DemoRegistrate : public testsupport::ProvaArchivio {
 protected:
  void SetUp() override {
    ProvaArchivio::SetUp();
    // A fatal failure or a skip inside the base SetUp returns from that function alone. Without
    // this test the lines below would go on with an archive that was not prepared.
    if (HasFatalFailure() || IsSkipped()) return;
    // The call gives an assignable slot. It is filled before the tables are created and updated,
    // so both steps run with the two accounting functions already in place.
    archive::RoutineContabili() = {accounting::AggiornaRiepilogoIVA, accounting::AggiornaTotaliPrimaNota};
    QString e;
    ASSERT_EQ(archive::CreaTabelleArchivio(dati(), sistemaSessione(), cartella.path(), {}, false, &e),
              archive::EsitoCreazione::Eseguita)
        << e.toStdString();
    // The update starts from the version declared for a new archive, and its outcome is judged by
    // the error text: empty means success.
    const archive::EsitoAggiornamento a =
        archive::AggiornaArchivio(dati(), sistemaSessione(), cartella.path(), QString::fromLatin1(archive::VersioneNuovoArchivio));
    ASSERT_TRUE(a.errore.isEmpty()) << a.errore.toStdString();
    accounting::registraServizi();
    // The data come from the Qt resource path :/demo, while the temporary folder serves as the
    // archive's folder. This step needs the tables, so it follows creation and update.
    ASSERT_TRUE(demo::CaricaDatiDimostrativi(dati(), QStringLiteral("Demo-2018"), cartella.path(), &e, QStringLiteral(":/demo"),
                                             &sistemaSessione()))
        << e.toStdString();
    apri(main->TableUTENTECORRENTE, "SOGGETTI");
    // Leaves the row with CODICE 1 as the current user. The table stays open for the whole test
    // and is closed in TearDown.
    ASSERT_TRUE(main->TableUTENTECORRENTE.setFilter(QStringLiteral("CODICE = 1")));
  }
  void TearDown() override {
    // TearDown also runs when SetUp stopped early, so main may still be null here. The table is
    // closed before the base class dismantles what it set up.
    if (main) main->TableUTENTECORRENTE.close();
    ProvaArchivio::TearDown();
  }
  QVariant valore(const QString& sql, const QVariantList& p = {}) { return db::scalar(dati(), sql, p); }
  // Rounding both ends to two decimals lets the tests compare doubles with literals such as 704.55
  // by plain equality. A null value counts as 0.
  double cent(const QString& sql, const QVariantList& p = {}) { return shared::Arrotonda(2, valore(sql, p).toDouble()); }
  double campo(qint64 doc, const char* nome) {
    // The column name passes through nomeSql because names such as IMPONIBILE-IVA hold a hyphen,
    // which bare SQL would read as a subtraction.
    return cent(QStringLiteral("SELECT ") + db::nomeSql(QString::fromLatin1(nome)) + QStringLiteral(" FROM FATTURE WHERE IDUNICO = ?"),
                {doc});
  }
  // An entry's lines as "account SIDE amount", the client's as "cliente".
  QStringList righe(int anno, qint64 numero) {
    db::Query q(&dati());
    q.setSql(QStringLiteral("SELECT CONTOALFA, IDCLIENTEFORNITORE, SEGNO, IMPORTO FROM MOVIMENTI WHERE ANNO = ? AND NUMERO = ? "
                            "ORDER BY ORDINE"));
    q.addBind(anno);
    q.addBind(numero);
    QStringList r;
    // If the query does not open, isActive ends the loop at once and the list stays empty, so the
    // comparison in the test fails instead of reading a closed query.
    for (q.open(); q.isActive() && !q.eof(); q.next())
      r << (q.value(1).toLongLong() > 0 ? QStringLiteral("cliente") : q.value(0).toString()) + QLatin1Char(' ') +
               q.value(2).toString() + QLatin1Char(' ') + QString::number(shared::Arrotonda(2, q.value(3).toDouble()), 'f', 2);
    return r;
  }
  // Every registered document: its total is the sum of its summary's taxable and VAT,
  // and the DARE side of its issue entry.
  void concordano() {
    db::Query q(&dati());
    q.setSql(QStringLiteral("SELECT IDUNICO, TOTALEDOCUMENTO FROM FATTURE WHERE TIPODOCUMENTO = 'Parcella emessa' AND "
                            "STAMPATA = ? AND NUMDOCUMENTO > 0"));
    q.addBind(true);
    // Counts the documents visited. With no rows the checks in the loop would not run at all and
    // the test would pass without having compared anything; the final count prevents that.
    int n = 0;
    for (q.open(); q.isActive() && !q.eof(); q.next(), ++n) {
      const qint64 d = q.value(0).toLongLong();
      const double totale = shared::Arrotonda(2, q.value(1).toDouble());
      // For note 2 as issued this is 577.50 + 127.05 = 704.55, the total held in its row.
      EXPECT_EQ(cent(QStringLiteral("SELECT SUM(IMPONIBILE + IMPORTOIVA) FROM RIEPILOGOIVA WHERE CODPARCELLA = ?"), {d}), totale) << d;
      // The lowest entry number linked to the document is taken as its issue, so the DARE lines of
      // entries added later, such as those of a collection, do not swell the sum.
      EXPECT_EQ(cent(QStringLiteral("SELECT SUM(IMPORTO) FROM MOVIMENTI WHERE IDFATTURA = ? AND SEGNO = 'DARE' AND NUMERO = "
                                    "(SELECT MIN(NUMERO) FROM MOVIMENTI WHERE IDFATTURA = ?)"),
                    {d, d}),
                totale)
          << d;
    }
    EXPECT_EQ(n, 2);
  }
  // Adds the same court line to note 2 at each call and returns its id. It writes to DETTAGLI
  // alone: the note's totals, VAT summary and journal entry stay as they were until a rewrite.
  qint64 lineaPerizia() {
    shared::DatiRigaDettaglio r;
    r.documento = 2;
    r.importo = 1121.61;
    r.codiceIva = QStringLiteral("22");
    // The note already has four lines, so this one goes fifth.
    r.ordine = 5;
    r.descrizione = QStringLiteral("Consulenza in materia di estimo");
    r.conto = QStringLiteral("04.01.01");
    QString e;
    const qint64 id = shared::AggiungiRigaDettaglio(dati(), QStringLiteral("DETTAGLI"), r, &e);
    // An EXPECT is used because the ASSERT macros return without a value and cannot stand in a
    // function that returns an id.
    EXPECT_GT(id, 0) << e.toStdString();
    // A fee like the note's other lines: in the fund's base.
    EXPECT_TRUE(dati().execute(QStringLiteral("UPDATE DETTAGLI SET COMPENSONETTO = ?, CALCOLACASSA = ?, CALCOLARA = ?, "
                                              "CALCOLAINPS = ? WHERE IDUNICO = ?"),
                               {1121.61, true, true, true, id}));
    return id;
  }

  // Belongs to the fixture, so the folder still exists during TearDown and is removed when the
  // fixture object is destroyed.
  QTemporaryDir cartella;
};

// Note 1 collected in full on 30/10/2018: fees, advances, VAT and fund each on its
// own account, the residual exactly 0. With both purchases paid, closing 2018 shows
// the profit of the fees less the two costs: 300,00 − 86,00 − 96,13 = 117,87.
TEST_P(DemoRegistrate, IncassoSuiContiEUtile) {
  QString e;
  ASSERT_TRUE(accounting::pagine::IncassaDocumento(dati(), {1, QStringLiteral("01.01.01"), 424.32, QDate(2018, 10, 30), 0},
                                                   QDate(2018, 10, 30), &e))
      << e.toStdString();
  EXPECT_EQ(campo(1, "SALDO"), 0.0);
  // Read without rounding on purpose: a leftover of 0.004 would pass the check above, which rounds
  // to cents, but not this one.
  EXPECT_EQ(valore(QStringLiteral("SELECT SALDO FROM FATTURE WHERE IDUNICO = 1")).toDouble(), 0.0);
  // The revenue groups come in the order of their accounts.
  EXPECT_EQ(righe(2018, 5), (QStringList{"01.01.01 DARE 424.32", "01.04.09 AVERE 40.02", "04.01.01 AVERE 300.00",
                                         "02.01.02 AVERE 69.30", "02.02.01 AVERE 15.00"}));
  // A collection writes two entries. The second turns round the accounts of the issue, where the
  // client is on the DARE side and 02.03.01 on the AVERE side.
  EXPECT_EQ(righe(2018, 6), (QStringList{"02.03.01 DARE 424.32", "cliente AVERE 424.32"}));
  // The payments are gross: 86.00 plus 22 % is 104.92, and 96.13 plus 22 % is 117.28 after
  // rounding. The VAT is not part of the costs in the profit below.
  ASSERT_TRUE(accounting::RegistraPagamentoSuccessivo(dati(), 11, QStringLiteral("01.01.01"), 104.92, QDate(2018, 11, 5),
                                                      QDate(2018, 11, 5), &e))
      << e.toStdString();
  ASSERT_TRUE(accounting::RegistraPagamentoSuccessivo(dati(), 12, QStringLiteral("01.01.01"), 117.28, QDate(2018, 11, 6),
                                                      QDate(2018, 11, 6), &e))
      << e.toStdString();
  ASSERT_EQ(accounting::ChiusuraConti(dati(), 2018, &e), accounting::EsitoChiusura::Eseguita) << e.toStdString();
  // One side of the entry is summed; taking both would count the profit twice.
  EXPECT_EQ(cent(QStringLiteral("SELECT SUM(IMPORTO) FROM MOVIMENTI WHERE DESCRIZIONE = 'Rilevamento utile di esercizio' AND "
                                "SEGNO = 'AVERE'")),
            117.87);
}

// Note 2 (704,55, entry 2018/2) with a court line of 1.121,61. Refused, nothing moves:
// the summary keeps 577,50 / 127,05 and the entry 704,55. Accepted: fees 550,00 +
// 1.121,61, fund 5 % 83,58, taxable 1.755,19, VAT 22 % 386,14, total 2.141,33 in the
// row, the residual and the summary; entry 2018/2 of 23/10/2018 at 2.141,33 a side.
// After a collection of 100,00 its amounts may no longer change.
TEST_P(DemoRegistrate, NotaRegistrataRiscrittaOAnnullata) {
  feenotes::EsameRegistrato esame = feenotes::EsaminaRegistrato(dati(), 2);
  ASSERT_EQ(esame.stato, feenotes::StatoImporti::Registrati);
  EXPECT_EQ(esame.documento, QStringLiteral("La parcella n. 2 del 23/10/2018"));
  EXPECT_EQ(esame.movimenti, QStringLiteral("il movimento n. 2/2018"));
  EXPECT_TRUE(feenotes::DomandaModificaRegistrato(esame).contains(QStringLiteral("il movimento n. 2/2018")));
  feenotes::FotoDocumento foto;
  // Taken before any change, because it is both the yardstick for the comparisons and the source
  // of the restoration further on.
  ASSERT_TRUE(feenotes::FotografaDocumento(dati(), 2, &foto));
  // Opening and re-reading write nothing.
  feenotes::Calcoli c(dati());
  ASSERT_TRUE(c.esegui(2));
  EXPECT_FALSE(c.inSospeso());

  lineaPerizia();
  ASSERT_TRUE(c.esegui(2));
  // The recalculation now differs from the stored figures and is held as pending, while the row in
  // FATTURE still shows the issued total.
  EXPECT_TRUE(c.inSospeso());
  EXPECT_EQ(campo(2, "TOTALEDOCUMENTO"), 704.55);
  // The comparison notices the added line even though the stored total has not moved.
  EXPECT_FALSE(feenotes::UgualeAllaFoto(dati(), foto));
  QString e;
  ASSERT_TRUE(feenotes::RipristinaDocumento(dati(), foto, &e)) << e.toStdString();
  EXPECT_TRUE(feenotes::UgualeAllaFoto(dati(), foto));
  // Back to four lines: the restoration also deletes rows added after the photograph, which is why
  // the court line is added afresh below.
  EXPECT_EQ(valore(QStringLiteral("SELECT COUNT(*) FROM DETTAGLI WHERE PARCELLA = 2")).toInt(), 4);
  EXPECT_EQ(cent(QStringLiteral("SELECT IMPONIBILE FROM RIEPILOGOIVA WHERE CODPARCELLA = 2")), 577.50);
  EXPECT_EQ(cent(QStringLiteral("SELECT IMPORTOIVA FROM RIEPILOGOIVA WHERE CODPARCELLA = 2")), 127.05);
  EXPECT_EQ(righe(2018, 2), (QStringList{"cliente DARE 704.55", "02.03.01 AVERE 704.55"}));
  concordano();

  lineaPerizia();
  ASSERT_TRUE(feenotes::RiscriviDocumentoRegistrato(dati(), 2, &e)) << e.toStdString();
  EXPECT_EQ(campo(2, "COMPENSONETTO"), 1671.61);
  // 5 % of 1,671.61 is 83.5805, rounded to 83.58 before it enters the taxable amount.
  EXPECT_EQ(campo(2, "TOTALECASSA"), 83.58);
  EXPECT_EQ(campo(2, "IMPONIBILE-IVA"), 1755.19);
  EXPECT_EQ(campo(2, "TOTALEIVA"), 386.14);
  EXPECT_EQ(campo(2, "TOTALEDOCUMENTO"), 2141.33);
  // Nothing has been collected yet, so the residual follows the whole new total.
  EXPECT_EQ(campo(2, "SALDO"), 2141.33);
  EXPECT_EQ(campo(2, "NUMDOCUMENTO"), 2.0);
  EXPECT_EQ(valore(QStringLiteral("SELECT DATA FROM FATTURE WHERE IDUNICO = 2")).toDate(), QDate(2018, 10, 23));
  EXPECT_EQ(cent(QStringLiteral("SELECT IMPONIBILE FROM RIEPILOGOIVA WHERE CODPARCELLA = 2")), 1755.19);
  EXPECT_EQ(cent(QStringLiteral("SELECT IMPORTOIVA FROM RIEPILOGOIVA WHERE CODPARCELLA = 2")), 386.14);
  EXPECT_EQ(righe(2018, 2), (QStringList{"cliente DARE 2141.33", "02.03.01 AVERE 2141.33"}));
  EXPECT_EQ(valore(QStringLiteral("SELECT DATA FROM MOVIMENTI WHERE ANNO = 2018 AND NUMERO = 2 AND ORDINE = 1")).toDate(),
            QDate(2018, 10, 23));
  // The archive starts with four entries for 2018. A maximum still at 4 shows that the rewrite
  // reused number 2 and did not append a correction.
  EXPECT_EQ(valore(QStringLiteral("SELECT MAX(NUMERO) FROM MOVIMENTI WHERE ANNO = 2018")).toInt(), 4);
  ASSERT_TRUE(c.esegui(2));
  EXPECT_FALSE(c.inSospeso());
  concordano();

  ASSERT_TRUE(accounting::pagine::IncassaDocumento(dati(), {2, QStringLiteral("01.01.01"), 100, QDate(2018, 11, 20), 0},
                                                   QDate(2018, 12, 31), &e))
      << e.toStdString();
  // The examination is a snapshot, so it must be repeated after the collection to see the new
  // state.
  esame = feenotes::EsaminaRegistrato(dati(), 2);
  EXPECT_EQ(esame.stato, feenotes::StatoImporti::Bloccati);
  EXPECT_TRUE(feenotes::AvvisoImportiBloccati(esame).contains(QStringLiteral("nota di credito")));
  // The partial collection leaves the total, the summary and the issue entry untouched, so the
  // three still agree.
  concordano();
}

QUORLEN_SU_OGNI_MOTORE(DemoRegistrate);

}  // namespace
