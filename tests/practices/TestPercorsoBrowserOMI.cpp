// The OMI site's page in the program's embedded browser, as a valuation brings it: a
// new "Perizia di stima immobile" on the first semester of 2019, Pesaro's zones
// loaded from the site's stand-in, then a zone chosen in the box and the box left.
// The zone whose page leads to another host: the link is not followed and "Chiudi"
// loads nothing; then the zone whose page asks for a choice first: the window stays
// until the quotation table comes, closes by itself and its four rows load. The
// wrong security code: the window closes by itself and the loader says so. A window
// that closes by itself is watched until it does: a person does nothing there.
#include "PercorsoPerizia.h"

#include "cadastre/WebBrowserRovivOMI.h"

#include <QPointer>
#include <QTemporaryDir>

namespace {

class PercorsoBrowserOMI : public prova::PercorsoPerizia {
 protected:
  static void SetUpTestSuite() {
    // Chromium's sandbox does not run as root in the test machines. The stand-in's
    // certificate is the tests' own: the program's client is given it through its TLS
    // options, Chromium (whose store cannot take it here) is told to let it pass.
    qputenv("QTWEBENGINE_DISABLE_SANDBOX", "1");
    qputenv("QTWEBENGINE_CHROMIUM_FLAGS", "--no-sandbox --disable-gpu --ignore-certificate-errors");
  }
  // The stand-in over TLS: Pesaro's zones (B1, C2, R1), and a page for each zone.
  void sitoDiProva() {
    const QString omi = prova::cartellaPagineOMI() + QLatin1Char('/');
    const std::pair<const char*, const char*> pagine[] = {{"G479.html", "G479.html"},
                                                          {"selezione-destinazione.html", "G479B1.html"},
                                                          {"quotazioni-residenziale.html", "quotazioni-residenziale.html"},
                                                          {"altro-sito.html", "G479C2.html"},
                                                          {"codice-errato.html", "G479R1.html"}};
    for (const auto& [da, a] : pagine) ASSERT_TRUE(QFile::copy(omi + QLatin1String(da), cartella.filePath(QLatin1String(a)))) << a;
    ASSERT_TRUE(server.avvia(QStringLiteral("../practices/sito_omi_zone.py"),
                             {QStringLiteral("--cartella"), cartella.path(), QStringLiteral("--registro"),
                              cartella.filePath(QStringLiteral("richieste.txt")), QStringLiteral("--cert"),
                              testnet::certificatoDiProva().cert, QStringLiteral("--chiave"), testnet::certificatoDiProva().chiave}))
        << server.errori().toStdString();
    ASSERT_TRUE(settings::scrivi(settings::Chiave::SitoConsultazioneOMI, QStringLiteral("https://127.0.0.1:%1").arg(server.porta())));
    practices::TlsConsultazioneOMI() = prova::SitoOMI::tls();
  }
  // The zone of that code picked in the box, and the box left.
  void zona(const QString& codice) {
    QComboBox* z = zone();
    ASSERT_NE(z, nullptr);
    const int i = z->findData(codice);
    ASSERT_GE(i, 0) << codice.toStdString();
    ASSERT_TRUE(u.scegli(z, z->itemText(i)));
    ASSERT_TRUE(u.premi(Qt::Key_Tab));
  }
  // The browser's window, once its page holds `testo`: `guida` acts in it. Without
  // `guida` the window must close by itself; should it stay, the test fails and
  // "Chiudi" is clicked.
  void nelBrowser(const QString& testo, bool* visto, const std::function<void(cadastre::WebBrowserROVIVForm*)>& guida = {}) {
    u.quandoAppare([this, testo, visto, guida] {
      QPointer<cadastre::WebBrowserROVIVForm> b = qobject_cast<cadastre::WebBrowserROVIVForm*>(u.finestra());
      ASSERT_FALSE(b.isNull()) << u.titolo().toStdString();
      *visto = testsupport::attendiFinche([b, testo] { return !b || !b->isVisible() || b->pagina().contains(testo); }, 20000);
      if (guida) {
        if (b && b->isVisible()) guida(b);
        return;
      }
      const bool chiusa = testsupport::attendiFinche([b] { return !b || !b->isVisible(); }, 20000);
      EXPECT_TRUE(chiusa) << (b ? b->pagina().left(400).toStdString() : std::string());
      if (!chiusa) {
        EXPECT_TRUE(u.clicca(QStringLiteral("Chiudi")));
      }
    });
  }
  // A new valuation on the first semester of 2019 with an A/2, Pesaro's zones loaded.
  void zoneDiPesaro() {
    ASSERT_NO_FATAL_FAILURE(sitoDiProva());
    ASSERT_NO_FATAL_FAILURE(apri());
    ASSERT_TRUE(u.scegli(semestri(), QStringLiteral("1° semestre 2019")));
    ASSERT_NO_FATAL_FAILURE(appendi(QStringLiteral("A/2")));
    ASSERT_NO_FATAL_FAILURE(caricaZone(QStringLiteral("Pesaro")));
    ASSERT_EQ(zone()->count(), 3);
  }
  QStringList richieste() {
    QFile f(cartella.filePath(QStringLiteral("richieste.txt")));
    return f.open(QIODevice::ReadOnly) ? QString::fromUtf8(f.readAll()).split(QLatin1Char('\n'), Qt::SkipEmptyParts) : QStringList();
  }
  QTemporaryDir cartella;
  testnet::ServerDiProva server;
};

TEST_P(PercorsoBrowserOMI, AltroSitoPoiQuotazioni) {
  ASSERT_NO_FATAL_FAILURE(zoneDiPesaro());

  // C2: a page that leads away; the other host is never reached, "Chiudi" gives up.
  bool visto = false;
  QString pagina;
  nelBrowser(QStringLiteral("fuori dal sito"), &visto, [&](cadastre::WebBrowserROVIVForm* b) {
    testsupport::attendiFinche([] { return false; }, 800);  // time for the page's script to try
    pagina = b->pagina();
    u.fotografa(QStringLiteral("browser-omi-altro-sito-") + QString::fromStdString(testsupport::nomeMotore(GetParam())));
    EXPECT_TRUE(u.clicca(QStringLiteral("Chiudi")));
  });
  ASSERT_NO_FATAL_FAILURE(zona(QStringLiteral("G479C2")));
  ASSERT_TRUE(u.attendiRisposte(30000)) << messaggi();
  EXPECT_TRUE(visto);
  EXPECT_TRUE(pagina.contains(QStringLiteral("fuori dal sito"))) << pagina.toStdString();
  EXPECT_FALSE(pagina.contains(QStringLiteral("Tipologia")));
  EXPECT_EQ(form->TableOMIVALORI.recordCount(), 0);

  // B1: the choice page keeps the window, the page's own script brings the table,
  // the window closes by itself and the four quotations load.
  visto = false;
  nelBrowser(QStringLiteral("Tipologia"), &visto);
  ASSERT_NO_FATAL_FAILURE(zona(QStringLiteral("G479B1")));
  ASSERT_TRUE(u.attendiRisposte(30000)) << messaggi();
  EXPECT_TRUE(visto);
  EXPECT_TRUE(testsupport::attendiFinche([&] { return form->TableOMIVALORI.recordCount() == 4; }, 30000)) << messaggi();
  EXPECT_EQ(form->TablePRATICHE.value(QStringLiteral("FASCIAZONASTIMA")).toString(), QStringLiteral("G479B1"));
  const QStringList richieste = this->richieste();
  // The zones, then each zone's page; the choice page's link to the table; never the other host.
  ASSERT_EQ(richieste.size(), 4) << richieste.join(QLatin1Char('|')).toStdString();
  EXPECT_TRUE(richieste.at(1).endsWith(QStringLiteral("linkzonastrada=G479C2")));
  EXPECT_TRUE(richieste.at(2).endsWith(QStringLiteral("linkzonastrada=G479B1")));
  EXPECT_EQ(richieste.at(3), QStringLiteral("co=quotazioni-residenziale"));
}

TEST_P(PercorsoBrowserOMI, CodiceErrato) {
  ASSERT_NO_FATAL_FAILURE(zoneDiPesaro());
  // R1: the wrong security code closes the window by itself (nothing for a person
  // to do in it); the loader's message.
  bool visto = false;
  nelBrowser(QStringLiteral("Il campo Codice di sicurezza "), &visto);
  u.rispondi(QStringLiteral("OK"), QStringLiteral("Codice di sicurezza errato"));
  ASSERT_NO_FATAL_FAILURE(zona(QStringLiteral("G479R1")));
  ASSERT_TRUE(u.attendiRisposte(30000)) << messaggi();
  EXPECT_TRUE(visto);
  EXPECT_EQ(form->TableOMIVALORI.recordCount(), 0);
  EXPECT_EQ(form->TablePRATICHE.value(QStringLiteral("FASCIAZONASTIMA")).toString(), QStringLiteral("G479R1"));
  EXPECT_EQ(richieste().size(), 2);
}

QUORLEN_SU_OGNI_MOTORE(PercorsoBrowserOMI);

}  // namespace
