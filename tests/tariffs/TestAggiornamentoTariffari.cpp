// An upgrade's refresh of the factory tariff tables keeps the rates the studio typed
// into a calculator and takes everything else from the new factory copy. The new
// copy is the shipped system file with a few changes made here (marked in the test).
#include "ProvaTariffari.h"

#include "archive/AggiornaArchiviSistema.h"
#include "support/TabelleSistema.h"
#include "tariffs/TariffarioGeom.h"

#include <QFile>
#include <QListWidget>
#include <QTemporaryDir>

using prova::figlio;

namespace {

class AggiornamentoTariffari : public prova::ProvaTariffari {
 protected:
  QVariant sistemaValore(const QString& sql, const QVariantList& p = {}) { return db::scalar(sistemaSessione(), sql, p); }
  QString tariffaOraria() {
    QString testo;
    apri<tariffs::TariffarioGeomForm>([] { return tariffs::EseguiTariffarioGeom(0, true, false); },
                                      [&testo](tariffs::TariffarioGeomForm* f) {
                                        ASSERT_TRUE(f->selezionaVoce(1));
                                        auto* l = figlio<QListWidget>(f, "cxDBListBoxVACAZIONE");
                                        const auto voci = l->findItems(QStringLiteral("Frazionamenti"), Qt::MatchExactly);
                                        ASSERT_EQ(voci.size(), 1);
                                        l->setCurrentItem(voci.first());
                                        Q_EMIT l->itemClicked(voci.first());
                                        testo = figlio<QLineEdit>(f, "cxDBTextEditTARIFFAORARIA")->text();
                                      });
    return testo;
  }
};

TEST_P(AggiornamentoTariffari, TieneLeTariffeDelloStudioERinnovaIlResto) {
  // The studio types its hourly rate of item 1 ("Frazionamenti") into the calculator.
  apri<tariffs::TariffarioGeomForm>([] { return tariffs::EseguiTariffarioGeom(0, true, false); },
                                    [](tariffs::TariffarioGeomForm* f) {
                                      ASSERT_TRUE(f->selezionaVoce(1));
                                      prova::scrivi(f, "cxDBTextEditTARIFFAORARIA", QStringLiteral("45"));
                                      prova::premi(f, "SpeedButtonCALCOLA");
                                    });
  const QString studio = QStringLiteral("SELECT %1 FROM GEOVOCI WHERE VOCE = 1 AND DESCRIZIONE = 'Frazionamenti'");
  ASSERT_EQ(sistemaValore(studio.arg(QStringLiteral("IMPORTO1"))).toDouble(), 45);
  EXPECT_TRUE(sistemaValore(studio.arg(QStringLiteral("PERSONALIZZATO"))).toBool());
  EXPECT_EQ(sistemaValore(QStringLiteral("SELECT COUNT(*) FROM GEOVOCI WHERE PERSONALIZZATO = ?"), {true}).toInt(), 1);
  // A row of the installed folder the new factory copy no longer has.
  sistemaSql(QStringLiteral("INSERT INTO GEOVOCI (VOCE, ORDINE, DESCRIZIONE) VALUES (8, 9, 'Voce soppressa')"));

  // The update's factory copy (changed here): a rate on the studio's entry and on
  // another, a group retitled, an entry added.
  QTemporaryDir nuova;
  QString e;
  ASSERT_TRUE(testsupport::copiaSistemaFabbrica(nuova.path(), &e)) << e.toStdString();
  {
    db::Session f(QStringLiteral("FabbricaNuova"));
    ASSERT_TRUE(f.openFile(nuova.filePath(QStringLiteral("sistema.db")), &e)) << e.toStdString();
    for (const char* sql : {"UPDATE GEOVOCI SET IMPORTO1 = 30 WHERE VOCE = 1 AND DESCRIZIONE = 'Frazionamenti'",
                            "UPDATE GEOVOCI SET IMPORTO1 = 12.5 WHERE VOCE = 8 AND ORDINE = 1",
                            "UPDATE GEOTARIFFE SET TITOLO = 'RILIEVI E TRACCIAMENTI' WHERE IDUNICO = 2",
                            "INSERT INTO GEOVOCI (VOCE, ORDINE, DESCRIZIONE, IMPORTO1) VALUES (1, 2, 'Sopralluoghi', 40)"})
      ASSERT_TRUE(f.execute(QString::fromLatin1(sql), {}, &e)) << e.toStdString();
  }
  const QString consegnato = shared::SystemPath + QLatin1Char('/') + QLatin1String(archive::FileTariffariAggiornati);
  ASSERT_TRUE(QFile::rename(nuova.filePath(QStringLiteral("sistema.db")), consegnato));
  // One row goes, one comes.
  const int righe = sistemaValore(QStringLiteral("SELECT COUNT(*) FROM GEOVOCI")).toInt();

  ASSERT_TRUE(archive::AggiornaArchiviSistema(sistemaSessione(), shared::SystemPath, {}, &e)) << e.toStdString();
  EXPECT_FALSE(QFile::exists(consegnato));
  EXPECT_EQ(sistemaValore(studio.arg(QStringLiteral("IMPORTO1"))).toDouble(), 45);
  EXPECT_TRUE(sistemaValore(studio.arg(QStringLiteral("PERSONALIZZATO"))).toBool());
  EXPECT_EQ(sistemaValore(QStringLiteral("SELECT IMPORTO1 FROM GEOVOCI WHERE VOCE = 8 AND ORDINE = 1")).toDouble(), 12.5);
  EXPECT_EQ(sistemaValore(QStringLiteral("SELECT TITOLO FROM GEOTARIFFE WHERE IDUNICO = 2")).toString(),
            QStringLiteral("RILIEVI E TRACCIAMENTI"));
  EXPECT_EQ(sistemaValore(QStringLiteral("SELECT IMPORTO1 FROM GEOVOCI WHERE DESCRIZIONE = 'Sopralluoghi'")).toDouble(), 40);
  EXPECT_EQ(sistemaValore(QStringLiteral("SELECT COUNT(*) FROM GEOVOCI WHERE DESCRIZIONE = 'Voce soppressa'")).toInt(), 0);
  EXPECT_EQ(sistemaValore(QStringLiteral("SELECT COUNT(*) FROM GEOVOCI")).toInt(), righe);
  // The calculator shows the studio's rate after the upgrade.
  EXPECT_EQ(tariffaOraria(), QStringLiteral("45"));
}

QUORLEN_SU_OGNI_MOTORE(AggiornamentoTariffari);

}  // namespace
