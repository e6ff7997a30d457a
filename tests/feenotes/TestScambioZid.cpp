// The ".ZID" exchange file: a registered fee note exported and imported again, its
// client found or created with registry data only, and files that are refused.
#include "ArchivioParcelle.h"

#include "feenotes/gestione/ScambioZid.h"
#include "platform/zip/Zip.h"

#include <QFile>

using prova::cent;
namespace fn = feenotes;

namespace {

class ScambioZid : public prova::ArchivioParcelle {
 protected:
  void SetUp() override {
    ArchivioParcelle::SetUp();
    // A fatal failure or a skip in the base SetUp returns from that function alone, so it has to
    // be tested here before the archive is used.
    if (HasFatalFailure() || IsSkipped()) return;
    // Deliberately not the year of the note's date (2019), so the import's year and date can be
    // told apart.
    shared::AnnoContabile = 2021;
    // Login, password and rights have recognisable values, because the export test searches the
    // exported bytes for them.
    esegui(QStringLiteral("INSERT INTO SOGGETTI (CODICE, COGNOME_RAGSOC, CODFIS, LOGIN, PASSWORD, PERMESSI) "
                          "VALUES (50, 'Rossi', 'RSSMRA80A01H501U', 'MROSSI', 'segreta', '9999999999999999')"));
  }
  // The fee note of the totals' worked example, registered and with a sister line.
  qint64 parcella() {
    const qint64 d = documento(QDate(2019, 3, 2));
    imposta(d, {{"CODICECLIENTE", 50}, {"SEZIONALE", 3}, {"CALCOLACASSA", true},
                {"ALIQUOTACASSA", 4}, {"ALIQUOTAIVACASSA", QStringLiteral("22")}, {"CALCOLARA", true},
                {"ALIQUOTARA", 20}, {"OGGETTO", QStringLiteral("Rilievo")}});
    const qint64 principale = riga(d, 1000, "22");
    // The sister line is worth 0, so it leaves the totals alone and serves to test the link
    // between lines.
    const qint64 sorella = riga(d, 0, "22", 1, 1);
    // The link is stored as the main line's IDUNICO, so it can be written once both rows exist.
    esegui(QStringLiteral("UPDATE DETTAGLI SET IDSPECIFICASORELLA = ? WHERE IDUNICO = ?"), {principale, sorella});
    EXPECT_TRUE(calcola(d));
    // Registered once its totals are made: a registered note's figures are its books'.
    imposta(d, {{"NUMDOCUMENTO", 12}, {"STAMPATA", true}});
    return d;
  }
  QString zid(const char* nome) { return file.path() + QLatin1Char('/') + QString::fromLatin1(nome); }
  int contaFatture() { return valore(QStringLiteral("SELECT COUNT(*) FROM FATTURE")).toInt(); }
};

}  // namespace

TEST_P(ScambioZid, EsportaEReimporta) {
  const qint64 d = parcella();
  // 1000 plus 4% fund is 1040; 22% VAT on that is 228.80, which gives 1268.80.
  EXPECT_EQ(cent(campo(d, "TOTALEDOCUMENTO")), 1268.80);
  QString errore;
  ASSERT_TRUE(fn::EsportaZid(dati(), d, zid("parcella.ZID"), &errore)) << errore.toStdString();
  QList<compressione::VoceArchivio> voci;
  ASSERT_TRUE(compressione::ElencoZip(zid("parcella.ZID"), &voci));
  QStringList nomi;
  for (const auto& v : voci) nomi.append(v.nome);
  // The list comparison fixes the entries' order as well as their names.
  EXPECT_EQ(nomi, (QStringList{QStringLiteral("FATTURE.DAT"), QStringLiteral("DETTAGLI.DAT"), QStringLiteral("SOGGETTI.DAT")}));
  {  // the client travels without login, password or rights
    QTemporaryDir t;
    ASSERT_TRUE(compressione::EstraiZip(zid("parcella.ZID"), t.path()));
    QFile f(t.path() + QStringLiteral("/SOGGETTI.DAT"));
    ASSERT_TRUE(f.open(QIODevice::ReadOnly));
    const QByteArray b = f.readAll();
    // Finding the fiscal code shows that the text is readable in the file, which gives the three
    // absences below their meaning.
    EXPECT_TRUE(b.contains("RSSMRA80A01H501U"));
    EXPECT_FALSE(b.contains("MROSSI"));
    EXPECT_FALSE(b.contains("segreta"));
    EXPECT_FALSE(b.contains("9999999999999999"));
  }
  const int soggetti = valore(QStringLiteral("SELECT COUNT(*) FROM SOGGETTI")).toInt();
  // The callback is the consent to take the client from the file. The result is the new document's
  // id, and 0 means refused.
  const qint64 n = fn::ImportaZid(dati(), zid("parcella.ZID"), [] { return true; }, &errore);
  ASSERT_GT(n, 0) << errore.toStdString();
  // The copy comes in unregistered: number 0, no series, not printed. The year is the current
  // accounting year, while the document keeps its own date.
  EXPECT_EQ(valore(QStringLiteral("SELECT NUMDOCUMENTO FROM FATTURE WHERE IDUNICO = ?"), {n}).toInt(), 0);
  EXPECT_EQ(valore(QStringLiteral("SELECT ANNO FROM FATTURE WHERE IDUNICO = ?"), {n}).toInt(), 2021);
  EXPECT_EQ(valore(QStringLiteral("SELECT DATA FROM FATTURE WHERE IDUNICO = ?"), {n}).toDate(), QDate(2019, 3, 2));
  EXPECT_TRUE(valore(QStringLiteral("SELECT SEZIONALE FROM FATTURE WHERE IDUNICO = ?"), {n}).isNull());
  EXPECT_FALSE(valore(QStringLiteral("SELECT STAMPATA FROM FATTURE WHERE IDUNICO = ?"), {n}).toBool());
  EXPECT_EQ(valore(QStringLiteral("SELECT OGGETTO FROM FATTURE WHERE IDUNICO = ?"), {n}).toString(), QStringLiteral("Rilievo"));
  // The client is found by its fiscal code, not duplicated.
  EXPECT_EQ(valore(QStringLiteral("SELECT CODICECLIENTE FROM FATTURE WHERE IDUNICO = ?"), {n}).toInt(), 50);
  EXPECT_EQ(valore(QStringLiteral("SELECT COUNT(*) FROM SOGGETTI")).toInt(), soggetti);
  // The totals are made again from the imported lines and rates, so the figures below test what
  // was carried over.
  ASSERT_TRUE(calcola(n));
  EXPECT_EQ(cent(campo(n, "TOTALEDOCUMENTO")), 1268.80);
  // The 20% withholding is on the 1000 without the fund: 1268.80 less 200 is 1068.80.
  EXPECT_EQ(cent(campo(n, "NETTOAPAGARE")), 1068.80);
  const qint64 sorella =
      valore(QStringLiteral("SELECT IDSPECIFICASORELLA FROM DETTAGLI WHERE PARCELLA = ? AND TEMPN1 = 1"), {n}).toLongLong();
  // The original note is still in the archive with its own ids, so the copy's sister must point to
  // the copy's main line, not to the original's.
  EXPECT_EQ(sorella, valore(QStringLiteral("SELECT IDUNICO FROM DETTAGLI WHERE PARCELLA = ? AND TEMPN1 = 0"), {n}).toLongLong());

  // Into an archive without that client: created with registry data only and a new user code.
  esegui(QStringLiteral("UPDATE FATTURE SET CODICECLIENTE = 0"));
  // The notes' client codes are zeroed first, so no note is left pointing to the deleted row.
  esegui(QStringLiteral("DELETE FROM SOGGETTI WHERE CODICE = 50"));
  const qint64 m = fn::ImportaZid(dati(), zid("parcella.ZID"), [] { return true; }, &errore);
  ASSERT_GT(m, 0) << errore.toStdString();
  const qint64 nuovo = valore(QStringLiteral("SELECT CODICECLIENTE FROM FATTURE WHERE IDUNICO = ?"), {m}).toLongLong();
  ASSERT_GT(nuovo, 0);
  EXPECT_EQ(valore(QStringLiteral("SELECT CODFIS FROM SOGGETTI WHERE CODICE = ?"), {nuovo}).toString(),
            QStringLiteral("RSSMRA80A01H501U"));
  // Null rather than empty: the created client has no login and no rights.
  EXPECT_TRUE(valore(QStringLiteral("SELECT LOGIN FROM SOGGETTI WHERE CODICE = ?"), {nuovo}).isNull());
  EXPECT_TRUE(valore(QStringLiteral("SELECT PERMESSI FROM SOGGETTI WHERE CODICE = ?"), {nuovo}).isNull());
  // Declining the client leaves the document without one.
  const qint64 senza = fn::ImportaZid(dati(), zid("parcella.ZID"), [] { return false; }, &errore);
  EXPECT_EQ(valore(QStringLiteral("SELECT CODICECLIENTE FROM FATTURE WHERE IDUNICO = ?"), {senza}).toInt(), 0);
}

TEST_P(ScambioZid, FileRifiutati) {
  const qint64 d = parcella();
  QString e;
  ASSERT_TRUE(fn::EsportaZid(dati(), d, zid("buono.ZID"), &e)) << e.toStdString();
  QTemporaryDir t;
  // The DAT files of a real export are reused, so the archives below differ in their list of
  // entries, not in damaged data.
  ASSERT_TRUE(compressione::EstraiZip(zid("buono.ZID"), t.path()));
  QFile extra(t.path() + QStringLiteral("/x"));
  ASSERT_TRUE(extra.open(QIODevice::WriteOnly));
  extra.write("x");
  // Closed before zipping, so that the byte is on disk when the file is read.
  extra.close();
  // Each pair is a file in the temporary folder and its name inside the archive. Keeping them
  // apart lets x be stored as "../x".
  auto voci = [&](std::initializer_list<std::pair<const char*, const char*>> l) {
    QList<compressione::Voce> v;
    for (const auto& [origine, nome] : l)
      v.append({t.path() + QLatin1Char('/') + QString::fromLatin1(origine), QString::fromLatin1(nome)});
    return v;
  };
  // An entry whose path climbs out of the folder it is extracted to.
  ASSERT_TRUE(compressione::CreaZip(zid("risalita.ZID"), voci({{"FATTURE.DAT", "FATTURE.DAT"},
                                                               {"DETTAGLI.DAT", "DETTAGLI.DAT"}, {"x", "../x"}})));
  ASSERT_TRUE(compressione::CreaZip(zid("extra.ZID"), voci({{"FATTURE.DAT", "FATTURE.DAT"},
                                                            {"DETTAGLI.DAT", "DETTAGLI.DAT"}, {"x", "LEGGIMI.TXT"}})));
  // The lines' file is missing, so the note would arrive without its details.
  ASSERT_TRUE(compressione::CreaZip(zid("monco.ZID"), voci({{"FATTURE.DAT", "FATTURE.DAT"}})));
  const int prima = contaFatture();
  for (const char* f : {"risalita.ZID", "extra.ZID", "monco.ZID"}) {
    // Declared inside the loop, so a message from the previous file can't satisfy the check on
    // this one.
    QString errore;
    EXPECT_EQ(fn::ImportaZid(dati(), zid(f), [] { return true; }, &errore), 0) << f;
    EXPECT_FALSE(errore.isEmpty()) << f;
    // A refusal must also leave no half-imported note behind.
    EXPECT_EQ(contaFatture(), prima) << f;
  }
  EXPECT_FALSE(QFile::exists(file.path() + QStringLiteral("/x")));
}

QUORLEN_SU_OGNI_MOTORE(ScambioZid);
