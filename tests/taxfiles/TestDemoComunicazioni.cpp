// The demonstration archive in the annual communications: its documents are of
// 2018, so neither 2012 nor 2016 lists anything; moved into 2016, its two fee notes
// and two purchases are written with their stored totals in whole euros.
#include "accounting/RiepilogoIVA.h"
#include "accounting/ServiziContabilita.h"
#include "accounting/TotaliPrimaNota.h"
#include "archive/AggiornaArchivio.h"
#include "archive/CreaArchivio.h"
#include "archive/PassiVersione.h"
#include "demo/CaricaDatiDimostrativi.h"
#include "platform/db/Query.h"
#include "shared/servizi/ServiziAree.h"
#include "shared/servizi/ServiziContabilita.h"
#include "support/Ambiente.h"
#include "taxfiles/LavoroNSP00.h"
#include "taxfiles/OperazioniART21.h"

#include <QTemporaryDir>
#include <gtest/gtest.h>

namespace {

// Runs the communications code over a complete archive: SetUp creates the tables, brings them up
// to date and loads the demonstration data, and the test then reads that archive through the ART21
// selection and the NSP00 work tables. Control goes from costruisci, which rebuilds the work
// tables and reads one of them back, to ScriviNSP00, whose data record is taken apart by campo.
// The steps in SetUp depend on their order, since the data needs the tables. The accounting
// services are shared state outside the fixture, so TearDown empties them.
class DemoComunicazioni : public testsupport::ProvaArchivio {
 protected:
  void SetUp() override {
    ProvaArchivio::SetUp();
    // A fatal failure or a skip in the base SetUp only returns from that function, so without this
    // check the steps below would run on an archive that was not set up.
    if (HasFatalFailure() || IsSkipped()) return;
    archive::RoutineContabili() = {accounting::AggiornaRiepilogoIVA, accounting::AggiornaTotaliPrimaNota};
    QString e;
    ASSERT_EQ(archive::CreaTabelleArchivio(dati(), sistemaSessione(), cartella.path(), {}, false, &e),
              archive::EsitoCreazione::Eseguita)
        << e.toStdString();
    const archive::EsitoAggiornamento a =
        archive::AggiornaArchivio(dati(), sistemaSessione(), cartella.path(), QString::fromLatin1(archive::VersioneNuovoArchivio));
    ASSERT_TRUE(a.errore.isEmpty()) << a.errore.toStdString();
    accounting::registraServizi();
    ASSERT_TRUE(demo::CaricaDatiDimostrativi(dati(), QStringLiteral("Demo-2018"), cartella.path(), &e, QStringLiteral(":/demo"),
                                             &sistemaSessione()))
        << e.toStdString();
  }
  void TearDown() override {
    shared::ServiziAree::contabilita() = {};
    ProvaArchivio::TearDown();
  }
  // Each call rebuilds the work tables from the archive, so a change made to FATTURE between two
  // calls shows in the second. It uses EXPECT because the ASSERT macros need a function returning
  // void.
  QVector<taxfiles::RigaNSP00> costruisci(const QString& tabella) {
    QString e;
    EXPECT_TRUE(taxfiles::CreaTabelleLavoroNSP00(dati(), &e)) << e.toStdString();
    EXPECT_TRUE(taxfiles::CostruisciOperazioni(dati(), &e)) << e.toStdString();
    QVector<taxfiles::RigaNSP00> r;
    EXPECT_TRUE(taxfiles::LeggiRigheNSP00(dati(), tabella, &r, &e)) << e.toStdString();
    return r;
  }
  // The value of a coded field of a data record, trimmed; "<manca>" when absent.
  static QString campo(const QByteArray& record, const char* codice) {
    // Coded fields lie in 75 slots of 24 bytes from offset 89: eight for the code, sixteen for the
    // value. The first slot has its code at 89 to 96 and its value at 97 to 112.
    for (int p = 89; p + 24 <= 1889; p += 24)
      if (record.mid(p, 8) == codice) return QString::fromLatin1(record.mid(p + 8, 16)).trimmed();
    // A marker, because a field present but blank is trimmed to an empty string.
    return QStringLiteral("<manca>");
  }
  QTemporaryDir cartella;
};

TEST_P(DemoComunicazioni, NienteNel2012ENel2016PoiITotaliArchiviati) {
  QVector<taxfiles::OperazioneART21> ops;
  QString e;
  ASSERT_TRUE(taxfiles::CaricaOperazioniART21(dati(), {}, &ops, &e)) << e.toStdString();
  EXPECT_TRUE(ops.isEmpty());
  EXPECT_TRUE(costruisci(taxfiles::kTabellaAggregati).isEmpty());
  EXPECT_TRUE(costruisci(taxfiles::kTabellaAnalitici).isEmpty());

  // Only ANNO moves: the documents keep their 2018 dates, as the two FR001 dates below show.
  esegui(QStringLiteral("UPDATE FATTURE SET ANNO = ? WHERE IDUNICO IN (1, 2, 11, 12)"), {2016});
  const QVector<taxfiles::RigaNSP00> analitici = costruisci(taxfiles::kTabellaAnalitici);
  ASSERT_EQ(analitici.size(), 4);
  taxfiles::FrontespizioNSP00 f;
  f.valori = {{QStringLiteral("CONTRIBUENTE-CODFIS"), QStringLiteral("BRTMRC68E14E463R")},
              {QStringLiteral("TIPOLOGIA"), QStringLiteral("O")}};
  f.datiAnalitici = true;
  const taxfiles::EsitoNSP00 esito = taxfiles::ScriviNSP00(f, {}, analitici);
  ASSERT_EQ(esito.recordD, 1);
  // Records take 1,900 bytes, so the third starts at offset 3,800; the last two bytes are left
  // out.
  const QByteArray d = esito.file.mid(2 * 1900, 1898);
  // Fabbri 315,00 + 69,30; Sartori 577,50 + 127,05; the purchases 86,00 + 18,92 and 96,13 + 21,15.
  EXPECT_EQ(campo(d, "FE001002"), QStringLiteral("FBBLBT66R45G273L"));
  EXPECT_EQ(campo(d, "FE001010"), QStringLiteral("315"));
  EXPECT_EQ(campo(d, "FE001011"), QStringLiteral("69"));
  // 577,50 goes up to 578 while 127,05 goes down to 127: amount and tax are rounded separately.
  EXPECT_EQ(campo(d, "FE002010"), QStringLiteral("578"));
  EXPECT_EQ(campo(d, "FE002011"), QStringLiteral("127"));
  EXPECT_EQ(campo(d, "FR001001"), QStringLiteral("07359140212"));
  EXPECT_EQ(campo(d, "FR001003"), QStringLiteral("13092018"));
  EXPECT_EQ(campo(d, "FR001004"), QStringLiteral("02102018"));
  EXPECT_EQ(campo(d, "FR001008"), QStringLiteral("86"));
  EXPECT_EQ(campo(d, "FR001009"), QStringLiteral("19"));
  EXPECT_EQ(campo(d, "FR002008"), QStringLiteral("96"));
  EXPECT_EQ(campo(d, "FR002009"), QStringLiteral("21"));
  EXPECT_EQ(esito.conteggi.mid(5, 4), (QVector<int>{2, 0, 2, 0}));
  // One aggregated row per counterpart, with its number of operations.
  const QVector<taxfiles::RigaNSP00> aggregati = costruisci(taxfiles::kTabellaAggregati);
  ASSERT_EQ(aggregati.size(), 4);
}

QUORLEN_SU_OGNI_MOTORE(DemoComunicazioni);

}  // namespace
