// The archive history, the style sheet an invoice is shown with and the viewer of a
// received invoice file: its own folder, only the system folder's sheets, the
// attachments kept or deleted by the answer.
#include "shared/dati/FileSistema.h"
#include "shared/dati/Globali.h"
#include "shared/dati/Messaggi.h"
#include "shared/servizi/ServiziMain.h"

#include <QDir>
#include <QFile>
#include <QTemporaryDir>
#include <QUrl>
#include <gtest/gtest.h>

using namespace shared;

// The history is one string in which a tab follows every entry, the last included. Both routines
// return the list rebuilt in that form, even when they add or remove nothing: taking the absent
// /arch/C out of "/arch/A\t\t/arch/B" drops the empty entry and supplies the missing final tab,
// giving "/arch/A\t/arch/B\t".
TEST(Cronologia, AggiungiERimuoviRicostruisconoLElenco) {
  struct Caso {
    const char* nome;
    bool aggiungi;
    const char* voce;
    const char* elenco;
    const char* atteso;
  };
  const Caso casi[] = {
      {"AggiuntaAElencoVuoto", true, "/arch/A", "", "/arch/A\t"},
      {"AggiuntaInCoda", true, "/arch/B", "/arch/A\t", "/arch/A\t/arch/B\t"},
      {"GiaPresenteInvariato", true, "/arch/A", "/arch/A\t/arch/B\t", "/arch/A\t/arch/B\t"},
      {"SenzaTabFinaleRicostruito", true, "/arch/A", "/arch/A", "/arch/A\t"},
      {"Rimozione", false, "/arch/A", "/arch/A\t/arch/B\t", "/arch/B\t"},
      {"RimozioneDiAssenteRicostruisce", false, "/arch/C", "/arch/A\t\t/arch/B", "/arch/A\t/arch/B\t"},
  };
  for (const Caso& c : casi) {
    const QString r = c.aggiungi ? AggiungiACronologia(QString::fromUtf8(c.voce), QString::fromUtf8(c.elenco))
                                 : RimuoviDaCronologia(QString::fromUtf8(c.voce), QString::fromUtf8(c.elenco));
    EXPECT_EQ(r, QString::fromUtf8(c.atteso)) << c.nome;
  }
}

// The number is the setting: 0 keeps the sheet the invoice names, 1 puts the QXP sheet in place of
// either standard name, 2 gives an empty name, meaning no sheet. A name outside the two standard
// ones comes back unchanged even with 1.
TEST(FoglioFattura, SceltaPerRiferimentoEImpostazione) {
  const QString std = QStringLiteral("fatturapa_v1.2.1.xsl");
  const QString ord = QStringLiteral("fatturaordinaria_v1.2.1");
  const QString qxp = QStringLiteral("fatturapa_v1.2.1 QXP.xsl");
  EXPECT_EQ(FoglioPerFatturaXML(std, 0), std);
  EXPECT_EQ(FoglioPerFatturaXML(std, 1), qxp);
  EXPECT_EQ(FoglioPerFatturaXML(std, 2), QString());
  EXPECT_EQ(FoglioPerFatturaXML(ord, 0), ord);
  EXPECT_EQ(FoglioPerFatturaXML(ord, 1), qxp);
  EXPECT_EQ(FoglioPerFatturaXML(QStringLiteral("altro.xsl"), 1), QStringLiteral("altro.xsl"));
}

namespace {

class VistaFattura : public ::testing::Test {
 protected:
  // The program's folders are process-wide globals, so each test points them at its own temporary
  // ones. The two sheets hold different words, which lets a test tell from the content which of
  // them was copied under the standard name.
  void SetUp() override {
    ASSERT_TRUE(sistema.isValid() && temp.isValid() && lavoro.isValid());
    SystemPath = sistema.path();
    TempPath = temp.path();
    QDir(sistema.path()).mkpath(QStringLiteral("fatturapa"));
    scriviFile(sistema.filePath(QStringLiteral("fatturapa/fatturapa_v1.2.1.xsl")), "STANDARD");
    scriviFile(sistema.filePath(QStringLiteral("fatturapa/fatturapa_v1.2.1 QXP.xsl")), "STUDIO");
    // Stands in for the desktop: the path is recorded in `aperti` and true reports a successful
    // opening. The lambda holds `this`, so it must not outlive the fixture.
    ImpostaApritoreUrl([this](const QUrl& u) {
      aperti << u.toLocalFile();
      return true;
    });
    RisponditoreMessaggi::attiva();
    RisponditoreMessaggi::azzera();
  }
  // Undoes what SetUp left in the process: the opener refers to this fixture and the paths to
  // folders that are deleted with it.
  void TearDown() override {
    RisponditoreMessaggi::disattiva();
    ImpostaApritoreUrl(nullptr);
    SystemPath.clear();
    TempPath.clear();
  }
  // A failed ASSERT returns from this helper only; the calling test is marked failed but goes on.
  static void scriviFile(const QString& p, const QByteArray& dati) {
    QFile f(p);
    ASSERT_TRUE(f.open(QIODevice::WriteOnly));
    f.write(dati);
  }
  // A file that is missing and one that is empty both read as an empty array. The case without a
  // sheet relies on this.
  static QByteArray leggi(const QString& p) {
    QFile f(p);
    return f.open(QIODevice::ReadOnly) ? f.readAll() : QByteArray();
  }
  QString campione(const char* nome) const {
    return QStringLiteral(QUORLEN_SOURCE_DIR "/../shared/data/fatturapa/v1.2.2/examples/") + QLatin1String(nome);
  }
  QTemporaryDir sistema, temp, lavoro;
  QStringList aperti;
};

}  // namespace

TEST_F(VistaFattura, FoglioSceltoPerOgniImpostazione) {
  const QString fattura = campione("IT01234567890_FPA01.xml");
  ASSERT_TRUE(QFile::exists(fattura));
  struct Caso {
    int tipoXsl;
    QByteArray foglio;  // what lands beside the copy under the standard name; empty: none
  };
  for (const Caso& c : {Caso{0, "STANDARD"}, Caso{1, "STUDIO"}, Caso{2, {}}}) {
    // The opener appends, so without this the second case would find the first case's path in the
    // list too.
    aperti.clear();
    const QString cartella = ApriFatturaXML(fattura, c.tipoXsl);
    ASSERT_FALSE(cartella.isEmpty());
    const QString copia = QDir(cartella).filePath(QStringLiteral("IT01234567890_FPA01.xml"));
    EXPECT_EQ(aperti, QStringList{copia}) << c.tipoXsl;
    // The sample names no sheet: the copy gets the standard instruction.
    EXPECT_TRUE(leggi(copia).contains("<?xml-stylesheet type=\"text/xsl\" href=\"fatturapa_v1.2.1.xsl\"?>"));
    EXPECT_EQ(leggi(QDir(cartella).filePath(QStringLiteral("fatturapa_v1.2.1.xsl"))), c.foglio) << c.tipoXsl;
  }
}

// The file names a sheet at an outside address. Its copy must lose that address and refer to the
// standard sheet placed beside it, and opening the same file twice must give two different
// folders.
TEST_F(VistaFattura, OgniVistaNellaSuaCartellaEFoglioEsternoIgnorato) {
  const QString fattura = lavoro.filePath(QStringLiteral("ricevuta.xml"));
  scriviFile(fattura,
             "<?xml version=\"1.0\" encoding=\"UTF-8\"?>\n<?xml-stylesheet type=\"text/xsl\" "
             "href=\"http://esempio.invalid/furbo.xsl\"?>\n<p:FatturaElettronica xmlns:p=\"x\"/>\n");
  const QString prima = ApriFatturaXML(fattura, 0);
  const QString seconda = ApriFatturaXML(fattura, 0);
  ASSERT_FALSE(prima.isEmpty());
  EXPECT_NE(prima, seconda);
  const QByteArray copia = leggi(QDir(prima).filePath(QStringLiteral("ricevuta.xml")));
  EXPECT_FALSE(copia.contains("esempio.invalid"));
  EXPECT_TRUE(copia.contains("href=\"fatturapa_v1.2.1.xsl\""));
  EXPECT_EQ(leggi(QDir(prima).filePath(QStringLiteral("fatturapa_v1.2.1.xsl"))), QByteArray("STANDARD"));
}

TEST_F(VistaFattura, TreAllegatiRifiutatiVengonoEliminati) {
  QByteArray xml =
      "<?xml version=\"1.0\" encoding=\"UTF-8\"?>\n<p:FatturaElettronica xmlns:p=\"http://ivaservizi.agenziaentrate.gov.it/"
      "docs/xsd/fatture/v1.2\" versione=\"FPR12\"><FatturaElettronicaHeader/><FatturaElettronicaBody>";
  // Each attachment carries its own name as content, in base64, so the decoded due.txt must read
  // "due.txt".
  for (const char* nome : {"uno.pdf", "due.txt", "tre.png"})
    xml += "<Allegati><NomeAttachment>" + QByteArray(nome) + "</NomeAttachment><Attachment>" +
           QByteArray(nome).toBase64() + "</Attachment></Allegati>";
  xml += "</FatturaElettronicaBody></p:FatturaElettronica>\n";
  const QString fattura = lavoro.filePath(QStringLiteral("con-allegati.xml"));
  scriviFile(fattura, xml);

  // Queued before the call, because the question is asked and answered while ApriFatturaXML runs.
  RisponditoreMessaggi::accodaRisposta(Pulsante::No);
  const QString cartella = ApriFatturaXML(fattura, 0);
  EXPECT_EQ(RisponditoreMessaggi::testi(),
            QStringList{QStringLiteral("Nel file XML sono presenti 3 allegati alla fattura. Si desidera visualizzarli?")});
  EXPECT_EQ(aperti, QStringList{QDir(cartella).filePath(QStringLiteral("con-allegati.xml"))});
  for (const char* nome : {"uno.pdf", "due.txt", "tre.png"}) {
    EXPECT_FALSE(QFile::exists(QDir(cartella).filePath(QLatin1String(nome)))) << nome;
    // A refusal must leave nothing in the temporary folder either, not just in the folder of the
    // view.
    EXPECT_FALSE(QFile::exists(QDir(temp.path()).filePath(QLatin1String(nome)))) << nome;
  }

  aperti.clear();
  RisponditoreMessaggi::accodaRisposta(Pulsante::Yes);
  const QString seconda = ApriFatturaXML(fattura, 0);
  // One opening for the invoice and one for each of its three attachments.
  ASSERT_EQ(aperti.size(), 4);
  EXPECT_EQ(leggi(QDir(seconda).filePath(QStringLiteral("due.txt"))), QByteArray("due.txt"));
}
