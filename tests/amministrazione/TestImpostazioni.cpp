// General and per-user settings: the flat-rate VAT code over the contents of
// TABELLAIVA, the logo scaled, the folder choices normalised and reported, the ready
// annotations, an older settings row given its new fields, the dialogs driven.
#include "archive/Impostazioni.h"
#include "archive/ImpostazioniUtente.h"
#include "platform/db/Query.h"
#include "shared/dati/Globali.h"
#include "shared/dati/Messaggi.h"
#include "shared/servizi/ServiziAree.h"
#include "shared/servizi/ServiziStampe.h"
#include "support/Ambiente.h"

#include <QCheckBox>
#include <QComboBox>
#include <QImage>
#include <QLineEdit>
#include <QCoreApplication>
#include <QPlainTextEdit>
#include <QPushButton>
#include <QSpinBox>
#include <QTabWidget>
#include <QTemporaryDir>
#include <iostream>

using namespace shared;

namespace {

// Starts each case with one row in PARAMETRI, INTESTAZIONE and IMPOSTAZIONI and none in
// TABELLAIVA. Both VAT codes begin at 22, so a result of 22/22 means that the routine changed
// nothing.
class Impostazioni : public testsupport::ProvaArchivio {
 protected:
  void SetUp() override {
    ProvaArchivio::SetUp();
    // A failed ASSERT in the base SetUp returns only from that function; without this check the
    // tables would be created on an archive that is not there.
    if (HasFatalFailure()) return;
    for (const char* t : {"TABELLAIVA", "PARAMETRI", "INTESTAZIONE", "IMPOSTAZIONI"})
      crea(testsupport::definizioneFabbrica(QLatin1String(t)));
    esegui(QStringLiteral("INSERT INTO PARAMETRI (ALIQUOTAIVA, ALIQUOTAIVACASSA) VALUES ('22', '22')"));
    esegui(QStringLiteral("INSERT INTO INTESTAZIONE (INTESTA1) VALUES ('STUDIO ROSSI')"));
    esegui(QStringLiteral("INSERT INTO IMPOSTAZIONI (TIPODIRBASE, TIPOSAVEDOC) VALUES (2, 1)"));
  }
  void iva(const char* codice, double percentuale, bool cassa, bool forfettone) {
    esegui(QStringLiteral("INSERT INTO TABELLAIVA (CODICEIVA, PERCENTUALE, CASSAPREVIDENZA, FORFETTONE) VALUES (?, ?, ?, ?)"),
           {QLatin1String(codice), percentuale, cassa, forfettone});
  }
  // Joins the two codes in one string, the ordinary one first and the cassa one second, so that a
  // case compares both at once, as in MIN/MIN.
  QString aliquote() {
    return db::scalar(dati(), QStringLiteral("SELECT ALIQUOTAIVA FROM PARAMETRI")).toString() + QLatin1Char('/') +
           db::scalar(dati(), QStringLiteral("SELECT ALIQUOTAIVACASSA FROM PARAMETRI")).toString();
  }
};

TEST_P(Impostazioni, AliquotaDelRegimeForfettario) {
  // Each row gives code, percentage, cassa and forfettone. FORF wins wherever it stands and
  // whatever its flags, then MIN. Failing both, a code needs percentage zero and both flags, and
  // the exempt E codes are passed over: E08 and E15.2 give way to N2. B0 and C0 lack a flag and D0
  // has 4 per cent, so 22 stays.
  struct Caso {
    const char* nome;
    std::vector<std::tuple<const char*, double, bool, bool>> righe;
    const char* atteso;
  } casi[] = {
      {"FORF prima di tutto", {{"MIN", 0, true, true}, {"FORF", 0, false, false}, {"A0", 0, true, true}}, "FORF/FORF"},
      {"MIN senza FORF", {{"MIN", 0, false, false}, {"A0", 0, true, true}}, "MIN/MIN"},
      {"esenzioni escluse", {{"E08", 0, true, true}, {"E15.2", 0, true, true}, {"N2", 0, true, true}}, "N2/N2"},
      {"servono cassa e forfettone", {{"B0", 0, true, false}, {"C0", 0, false, true}, {"D0", 4, true, true}}, "22/22"},
      {"tabella vuota", {}, "22/22"},
  };
  for (const Caso& c : casi) {
    esegui(QStringLiteral("DELETE FROM TABELLAIVA"));
    // The previous case may have left its own code here, which would be mistaken for the result of
    // this one.
    esegui(QStringLiteral("UPDATE PARAMETRI SET ALIQUOTAIVA = '22', ALIQUOTAIVACASSA = '22'"));
    for (const auto& [codice, p, cassa, forf] : c.righe) iva(codice, p, cassa, forf);
    archive::ImpostaIVARegimeForfettario(dati());
    EXPECT_EQ(aliquote(), QLatin1String(c.atteso)) << c.nome;
    // Twice is the same as once.
    archive::ImpostaIVARegimeForfettario(dati());
    EXPECT_EQ(aliquote(), QLatin1String(c.atteso)) << c.nome;
  }
}

TEST(ImpostazioniLogo, JpegLargoRidotto) {
  QTemporaryDir dir;
  struct Caso {
    // Widths above 500 are brought to 500 and the height follows in proportion: 600 x 500 / 1200 =
    // 250, while 333 x 500 / 1000 = 166.5 is rounded to 167. The 300 pixel picture is not
    // enlarged.
    int w, h, attesoW, attesoH;
  } casi[] = {{1200, 600, 500, 250}, {300, 200, 300, 200}, {1000, 333, 500, 167}};
  for (const Caso& c : casi) {
    QImage i(c.w, c.h, QImage::Format_RGB32);
    i.fill(Qt::darkBlue);
    const QString f = dir.filePath(QStringLiteral("logo%1.jpg").arg(c.w));
    ASSERT_TRUE(i.save(f, "JPG"));
    const QImage l = archive::ImmagineLogo(f);
    EXPECT_EQ(l.size(), QSize(c.attesoW, c.attesoH)) << c.w;
    // The bytes to be stored are decoded again, since a logo that could not be read back would
    // have the right size only in memory.
    EXPECT_EQ(QImage::fromData(archive::BytesLogo(l)).size(), QSize(c.attesoW, c.attesoH));
  }
  QImage b(800, 100, QImage::Format_RGB32);
  b.fill(Qt::white);
  ASSERT_TRUE(b.save(dir.filePath(QStringLiteral("logo.bmp")), "BMP"));
  // The reduction concerns the JPEG: a BMP 800 pixels wide keeps its width.
  EXPECT_EQ(archive::ImmagineLogo(dir.filePath(QStringLiteral("logo.bmp"))).width(), 800);
}

TEST(ImpostazioniCartelle, NormalizzazioneEMessaggio) {
  using archive::CartelleImpostazioni;
  const CartelleImpostazioni altroVuoti{3, QString(), 1, QString()};
  // A choice that needs a folder but has none falls back: type 3 with an empty path becomes 2 for
  // the documents, and type 1 becomes 0 for the protocols.
  const CartelleImpostazioni n = archive::NormalizzaCartelle(altroVuoti);
  EXPECT_EQ(n.tipoDirBase, 2);
  EXPECT_EQ(n.tipoDirBaseProt, 0);
  EXPECT_EQ(archive::MessaggioCartelleModificate(altroVuoti, n),
            QStringLiteral("E' stato modificato il percorso dell'archivio documenti della pratica e dell'archivio protocolli.\r\n\r\n"
                           "Sarà necessario chiudere il programma e spostare l'archivio manualmente"));
  // With both paths filled in nothing is normalised, and equal settings before and after give an
  // empty message.
  const CartelleImpostazioni pieni{3, QStringLiteral("/studio/pratiche"), 1, QStringLiteral("/studio/prot")};
  EXPECT_TRUE(archive::MessaggioCartelleModificate(pieni, archive::NormalizzaCartelle(pieni)).isEmpty());
  // Type 2 needs no path and stays as it is, so the message names the protocols alone.
  const CartelleImpostazioni soloProt{2, QString(), 1, QString()};
  EXPECT_EQ(archive::MessaggioCartelleModificate(soloProt, archive::NormalizzaCartelle(soloProt)),
            QStringLiteral("E' stato modificato il percorso dell'archivio protocolli.\r\n\r\nSarà necessario chiudere il programma "
                           "e spostare l'archivio manualmente"));
}

TEST(ImpostazioniAnnotazioni, DueVolteDueVolte) {
  const QString t = archive::AnnotazioniPronte()[2].testo;
  // The first annotation goes in without a leading line break; the break is put only between two
  // texts. A text already present is added again, not skipped.
  const QString una = archive::AggiungiAnnotazione(QString(), t);
  EXPECT_EQ(una, t);
  EXPECT_EQ(archive::AggiungiAnnotazione(una, t), t + QStringLiteral("\r\n") + t);
  EXPECT_TRUE(archive::FatturazioneElettronicaObbligatoria(QStringLiteral("RF01")));
  EXPECT_FALSE(archive::FatturazioneElettronicaObbligatoria(QStringLiteral("RF02")));
  EXPECT_FALSE(archive::FatturazioneElettronicaObbligatoria(QStringLiteral("RF19")));
}

TEST_P(Impostazioni, SettaggiDiUnaVecchiaInstallazione) {
  // Rebuilds SETTAGGI as an older installation has it, with two columns and one row already filled
  // in.
  ASSERT_TRUE(sistemaSessione().dropTable(QStringLiteral("SETTAGGI")));
  crea(testsupport::definizione("SETTAGGI", {{"IDUNICO", '+'}, {"DATABASE", 'A', 250}}, {"*Primario:IDUNICO"}), &sistemaSessione());
  ASSERT_TRUE(sistemaSessione().execute(QStringLiteral("INSERT INTO SETTAGGI (DATABASE) VALUES ('/studio/DATA')")));
  QString errore;
  ASSERT_TRUE(archive::AggiungiCampiSettaggi(sistemaSessione(), &errore)) << errore.toStdString();
  EXPECT_EQ(db::scalar(sistemaSessione(), QStringLiteral("SELECT DATABASE FROM SETTAGGI")).toString(), QStringLiteral("/studio/DATA"));
  // Writing to the two fields proves that they were added. The call below then finds them already
  // there and must still succeed.
  ASSERT_TRUE(sistemaSessione().execute(QStringLiteral("UPDATE SETTAGGI SET DIRECTORYBACKUP = ?, SYSTRAYSOUND = ?"),
                                        {QStringLiteral("/backup"), true}));
  EXPECT_TRUE(archive::AggiungiCampiSettaggi(sistemaSessione()));
}

TEST_P(Impostazioni, LogoDaUnDisegnoDXF) {
  // The print area's capture, stood in for: the width asked, and a picture or a cancel.
  auto& importa = ServiziAree::stampe().importaDXF;
  // The reference changes the service itself, so the previous function is copied here and put back
  // at the end. The replacement captures local variables by reference and must not outlive this
  // case; an ASSERT added in between could skip the restoring line.
  const auto vecchia = importa;
  QList<int> larghezze;
  bool cattura = false;
  importa = [&](const QString&, QImage* i, int larghezza) {
    larghezze << larghezza;
    if (!cattura) return false;
    *i = QImage(larghezza, 300, QImage::Format_RGB32);
    i->fill(Qt::black);
    return true;
  };
  // Reads the stored picture from the archive at each call, not from the dialog. With no bytes in
  // the field the image is null.
  auto figura = [&] { return QImage::fromData(db::scalar(dati(), QStringLiteral("SELECT FIGURA FROM INTESTAZIONE")).toByteArray()); };
  archive::ImpostazioniForm f;
  RisponditoreMessaggi::azzera();
  // Cancelled: nothing stored, nothing said.
  f.InserisciImmagine(QStringLiteral("/tmp/pianta.dxf"));
  EXPECT_TRUE(figura().isNull());
  cattura = true;
  // The extension in capitals takes the same road as the small one, and so does dwg further down.
  f.InserisciImmagine(QStringLiteral("/tmp/pianta.DXF"));
  EXPECT_EQ(figura().size(), QSize(500, 300));
  // A later cancel keeps the logo stored before.
  cattura = false;
  f.InserisciImmagine(QStringLiteral("/tmp/pianta.dwg"));
  EXPECT_EQ(figura().size(), QSize(500, 300));
  // Three entries mean that each of the three files reached the print service, the cancelled ones
  // included, with 500 as the width asked.
  EXPECT_EQ(larghezze, (QList<int>{500, 500, 500}));
  EXPECT_TRUE(RisponditoreMessaggi::testi().isEmpty());
  importa = vecchia;
}

// Covers the TEST_P cases, which need an archive. The plain TEST cases on logo, folders and
// annotations run once, whatever the engines.
QUORLEN_SU_OGNI_MOTORE(Impostazioni);

}  // namespace
