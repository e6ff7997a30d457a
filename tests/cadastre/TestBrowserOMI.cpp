// The OMI consultation page in the embedded browser, against the site's loopback
// stand-in over plain HTTP: the quotation table closes it with 1 and its rows are
// read; the wrong-code answer with 2 and the loader's message; a page asking for a
// choice keeps it open; "Chiudi" gives 0 and the last page read; a link to another
// host is not followed. The page texts alone are a table of cases.

#include "cadastre/WebBrowserRovivOMI.h"
#include "practices/economia/QuotazioniOMI.h"
#include "practices/economia/ZoneOMI.h"
#include "support/Attesa.h"
#include "support/DialogoModale.h"
#include "support/ServerDiProva.h"

#include <QPushButton>
#include <QTemporaryDir>
#include <QTest>
#include <gtest/gtest.h>

namespace {

TEST(BrowserOMI, EsitoDellaPagina) {
  const struct {
    const char* pagina;
    int esito;
  } casi[] = {
      {"<th>Tipologia</th>", 1},
      {"Il campo Codice di sicurezza non e' corretto", 2},
      {"Il campo Codice di sicurezza", 0},  // without its trailing space
      {"Selezionare la destinazione ... Tipologia", 0},
      {"Il campo Codice di sicurezza errato ... Tipologia", 1},
      {"<th>TIPOLOGIA</th>", 0},  // case counts
      {"", 0},
  };
  for (const auto& c : casi) EXPECT_EQ(cadastre::EsitoPaginaOMI(QString::fromLatin1(c.pagina)), c.esito) << c.pagina;
}

class BrowserSito : public ::testing::Test {
 protected:
  static void SetUpTestSuite() {
    // Chromium's sandbox does not run as root in the test machines.
    qputenv("QTWEBENGINE_DISABLE_SANDBOX", "1");
    qputenv("QTWEBENGINE_CHROMIUM_FLAGS", "--no-sandbox --disable-gpu");
  }
  void SetUp() override {
    registro_ = cartella_.filePath(QStringLiteral("richieste.txt"));
    ASSERT_TRUE(server_.avvia(QStringLiteral("../practices/server_omi.py"),
                              {QStringLiteral("--cartella"), QStringLiteral(QUORLEN_SOURCE_DIR "/tests/practices/omi"),
                               QStringLiteral("--registro"), registro_}))
        << server_.errori().toStdString();
  }
  QString link(const char* pagina) const {
    return QStringLiteral("http://127.0.0.1:%1/servizi/Consultazione/ricerca.htm?co=%2").arg(server_.porta()).arg(QLatin1String(pagina));
  }
  QTemporaryDir cartella_;
  QString registro_;
  testnet::ServerDiProva server_;
};

TEST_F(BrowserSito, QuotazioniCodiceErratoEChiusura) {
  // The quotation table: 1, and the loader reads its rows.
  QString pagina;
  EXPECT_EQ(cadastre::EseguiWebBrowserRovivOMI(pagina, link("quotazioni-residenziale")), 1);
  bool riconosciuta = false;
  const QList<practices::QuotazioneOMI> righe = practices::QuotazioniDaPagina(pagina, QStringLiteral("G479B1"), &riconosciuta);
  EXPECT_TRUE(riconosciuta);
  EXPECT_EQ(righe.size(), 4) << pagina.left(400).toStdString();

  // The wrong code: 2, and the loader's message for it.
  QTemporaryDir semestre;
  const practices::RisultatoQuotazioniOMI r = practices::CaricaQuotazioniOMI(
      semestre.path(), QStringLiteral("http://127.0.0.1"), QStringLiteral("G479B1"), QStringLiteral("G479"), QStringLiteral("2019.01"),
      [this](QString& testo, const QString&) { return cadastre::EseguiWebBrowserRovivOMI(testo, link("codice-errato")); });
  EXPECT_EQ(r.esito, practices::EsitoQuotazioniOMI::CodiceErrato);
  EXPECT_FALSE(r.messaggio.isEmpty());

  // A page asking for a choice stays open until the table comes.
  pagina.clear();
  EXPECT_EQ(cadastre::EseguiWebBrowserRovivOMI(pagina, link("selezione-destinazione")), 1);
  EXPECT_TRUE(pagina.contains(QStringLiteral("Tipologia")));
  EXPECT_FALSE(pagina.contains(QStringLiteral("Selezionare la destinazione")));
}

TEST_F(BrowserSito, ChiudiEAltroSito) {
  // A page that leads to another host: not followed; "Chiudi" then gives 0 and that page.
  bool mostrato = false;
  testsupport::quandoAperto([&](QDialog* d) {
    auto* b = qobject_cast<cadastre::WebBrowserROVIVForm*>(d);
    if (!b) return d->reject();
    mostrato = testsupport::attendiFinche([b] { return b->pagina().contains(QStringLiteral("fuori dal sito")); }, 20000);
    testsupport::attendiFinche([] { return false; }, 800);  // time for the script to try
    b->grab().save(QCoreApplication::applicationDirPath() + QStringLiteral("/../screenshots/browser-omi.png"));
    QTest::mouseClick(b->findChild<QPushButton*>(QStringLiteral("ButtonCHIUDIPERIZIA")), Qt::LeftButton);
  });
  QString pagina = QStringLiteral("prima");
  EXPECT_EQ(cadastre::EseguiWebBrowserRovivOMI(pagina, link("altro-sito")), 0);
  EXPECT_TRUE(mostrato);
  EXPECT_TRUE(pagina.contains(QStringLiteral("fuori dal sito"))) << pagina.toStdString();
  EXPECT_FALSE(pagina.contains(QStringLiteral("Tipologia")));
}

}  // namespace
