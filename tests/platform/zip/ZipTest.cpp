/*
 * Exercises the zip functions end to end on real files: archives are created, listed and extracted
 * in a temporary folder, and the results are read back from disk. Archives come either from
 * CreaZip or from zipGrezzo, which calls libzip directly so that a test can choose entry names and
 * types freely. After extraction the tests compare the esito lists, the error text and the files
 * found by fileSotto and leggi. Each test owns its QTemporaryDir, so no files pass from one test
 * to another.
 */
#include "platform/zip/Zip.h"

#include <zip.h>

#include <QDir>
#include <QDirIterator>
#include <QFile>
#include <QTemporaryDir>
#include <gtest/gtest.h>
#include <sys/stat.h>

namespace {

using compressione::CreaZip;
using compressione::ElencoZip;
using compressione::EsitoEstrazione;
using compressione::EstraiZip;
using compressione::VoceArchivio;

bool scrivi(const QString& percorso, const QByteArray& dati) {
  // QFile does not create folders, so the parent path has to exist before the open.
  QDir().mkpath(QFileInfo(percorso).absolutePath());
  QFile f(percorso);
  // A short write counts as a failure too, so a test never goes on with a truncated fixture.
  return f.open(QIODevice::WriteOnly) && f.write(dati) == dati.size();
}

QByteArray leggi(const QString& percorso) {
  QFile f(percorso);
  // The marker keeps a file that cannot be opened distinct from an empty one, which would read as
  // an empty array.
  return f.open(QIODevice::ReadOnly) ? f.readAll() : QByteArray("<manca>");
}

// An archive written with libzip itself, with whatever names a hostile sender chooses.
void zipGrezzo(const QString& file, const QList<QPair<QByteArray, QByteArray>>& voci, const QByteArray& collegamento = {}) {
  // The function returns void because the ASSERT macros need it; a failed one leaves only this
  // helper, and the calling test runs on with the failure recorded.
  int errore = 0;
  zip_t* za = zip_open(QFile::encodeName(file).constData(), ZIP_CREATE | ZIP_TRUNCATE, &errore);
  ASSERT_NE(za, nullptr);
  for (const auto& [nome, dati] : voci) {
    // The last argument 0 leaves the buffer with the caller. libzip reads it only at zip_close, so
    // the bytes in voci must stay alive and unchanged until then.
    zip_source_t* s = zip_source_buffer(za, dati.constData(), static_cast<zip_uint64_t>(dati.size()), 0);
    ASSERT_GE(zip_file_add(za, nome.constData(), s, ZIP_FL_ENC_UTF_8), 0) << nome.constData();
  }
  if (!collegamento.isEmpty()) {
    // Static because zip_close reads these bytes after this block has ended; an automatic array
    // would be gone by then.
    static const char destinazione[] = "/etc/passwd";
    // A link entry's content is its target path, here 11 bytes without the terminating null.
    zip_source_t* s = zip_source_buffer(za, destinazione, sizeof destinazione - 1, 0);
    const zip_int64_t i = zip_file_add(za, collegamento.constData(), s, 0);
    ASSERT_GE(i, 0);
    // With the Unix system code, the upper 16 bits of the attributes hold the file mode. S_IFLNK
    // there is what makes the entry a symbolic link instead of a small text file.
    zip_file_set_external_attributes(za, static_cast<zip_uint64_t>(i), 0, ZIP_OPSYS_UNIX, (S_IFLNK | 0777u) << 16);
  }
  ASSERT_EQ(zip_close(za), 0);
}

QStringList fileSotto(const QString& cartella) {
  QStringList r;
  // Hidden files are included so that leftovers show up. Linked folders are not entered, and empty
  // folders do not appear at all.
  QDirIterator it(cartella, QDir::Files | QDir::Hidden | QDir::System, QDirIterator::Subdirectories);
  while (it.hasNext()) r << QDir(cartella).relativeFilePath(it.next());
  // The iterator promises no order. The sort is case-sensitive, so "Windows/win.ini" comes before
  // "a/b.txt" in the expected lists.
  r.sort();
  return r;
}

TEST(Zip, CreaElencaEdEstraeFileECartelle) {
  QTemporaryDir dir;
  const QString sorgente = dir.filePath(QStringLiteral("pratica"));
  ASSERT_TRUE(scrivi(sorgente + QStringLiteral("/relazione.txt"), "Relazione tecnica"));
  ASSERT_TRUE(scrivi(sorgente + QStringLiteral("/tavole/pianta è.dxf"), QByteArray(300000, 'x')));
  QDir().mkpath(sorgente + QStringLiteral("/vuota"));
  const QString singolo = dir.filePath(QStringLiteral("fattura.xml"));
  ASSERT_TRUE(scrivi(singolo, "<a/>"));

  const QString archivio = dir.filePath(QStringLiteral("copia.zip"));
  QList<qint64> avanzamenti;
  qint64 totale = 0;
  QString errore;
  // An empty second member keeps the source's own name, so the folder is stored under "pratica/";
  // a given one replaces the whole path inside the archive.
  ASSERT_TRUE(CreaZip(archivio, {{sorgente, {}}, {singolo, QStringLiteral("xml/IT01_00001.xml")}}, &errore,
                      [&](qint64 fatto, qint64 tot) {
                        avanzamenti << fatto;
                        totale = tot;
                        return true;
                      }))
      << errore.toStdString();
  ASSERT_FALSE(avanzamenti.isEmpty());
  // Progress is measured in uncompressed file bytes: 17 for the report, 300000 for the drawing and
  // 4 for the invoice make 300021. Folders add nothing.
  EXPECT_EQ(totale, 17 + 300000 + 4);
  EXPECT_EQ(avanzamenti.last(), totale);
  EXPECT_TRUE(std::is_sorted(avanzamenti.begin(), avanzamenti.end()));

  QList<VoceArchivio> voci;
  ASSERT_TRUE(ElencoZip(archivio, &voci, &errore)) << errore.toStdString();
  QStringList nomi;
  for (const VoceArchivio& v : voci) nomi << v.nome;
  // Folders have entries of their own, ending in a slash and placed before their contents, which
  // is how the empty "vuota" survives. The indexes 0 and 3 used below depend on this order.
  EXPECT_EQ(nomi, (QStringList{QStringLiteral("pratica/"), QStringLiteral("pratica/relazione.txt"), QStringLiteral("pratica/tavole/"),
                               QStringLiteral("pratica/tavole/pianta è.dxf"), QStringLiteral("pratica/vuota/"),
                               QStringLiteral("xml/IT01_00001.xml")}));
  EXPECT_TRUE(voci[0].cartella);
  EXPECT_EQ(voci[3].dimensione, 300000);
  EXPECT_LT(voci[3].compressa, 10000);

  const QString destinazione = dir.filePath(QStringLiteral("estratto"));
  EsitoEstrazione esito;
  ASSERT_TRUE(EstraiZip(archivio, destinazione, &errore, {}, &esito)) << errore.toStdString();
  // The archive has six entries, but the three folders are not counted among the extracted ones.
  EXPECT_EQ(esito.estratti.size(), 3);
  EXPECT_TRUE(esito.scartati.isEmpty());
  EXPECT_EQ(leggi(destinazione + QStringLiteral("/pratica/relazione.txt")), QByteArray("Relazione tecnica"));
  EXPECT_EQ(leggi(destinazione + QStringLiteral("/pratica/tavole/pianta è.dxf")).size(), 300000);
  EXPECT_EQ(leggi(destinazione + QStringLiteral("/xml/IT01_00001.xml")), QByteArray("<a/>"));
  EXPECT_TRUE(QFileInfo(destinazione + QStringLiteral("/pratica/vuota")).isDir());
}

TEST(Zip, AnnullareLaCreazioneLasciaIntattoLArchivioPrecedente) {
  QTemporaryDir dir;
  const QString grande = dir.filePath(QStringLiteral("grande.bin"));
  QByteArray dati(4 * 1024 * 1024, Qt::Uninitialized);
  // The cast keeps the low byte: i = 1 gives 7919 >> 3 = 989, stored as 221.
  for (int i = 0; i < dati.size(); ++i) dati[i] = static_cast<char>((unsigned(i) * 7919u) >> 3);  // unsigned: the product outgrows an int
  ASSERT_TRUE(scrivi(grande, dati));
  const QString archivio = dir.filePath(QStringLiteral("a.zip"));
  ASSERT_TRUE(scrivi(archivio, "archivio precedente"));
  QString errore;
  // The callback returns false once 1 MiB of the 4 MiB is reported, which cancels the creation
  // midway.
  EXPECT_FALSE(CreaZip(archivio, {{grande, {}}}, &errore, [](qint64 fatto, qint64 totale) { return fatto < totale / 4; }));
  EXPECT_EQ(errore, QStringLiteral("Operazione annullata"));
  EXPECT_EQ(leggi(archivio), QByteArray("archivio precedente"));
  // The full listing also shows that no partial or temporary file stays beside the old archive.
  EXPECT_EQ(fileSotto(dir.path()), (QStringList{QStringLiteral("a.zip"), QStringLiteral("grande.bin")}));
}

TEST(Zip, LeVociOstiliRestanoDentroLaCartellaDiDestinazione) {
  QTemporaryDir dir;
  const QString archivio = dir.filePath(QStringLiteral("ostile.zip"));
  zipGrezzo(archivio,
            {{"../x", "1"},
             {"/tmp/assoluto.txt", "2"},
             {"C:\\Windows\\win.ini", "3"},
             {"a/../../b.txt", "4"},
             {"..\\..\\w.txt", "5"},
             {"./../..", "6"},
             {"buono/c.txt", "7"}},
            "collegamento");
  // Two levels deep and not created beforehand: a name climbing one or two levels would still land
  // inside the temporary folder, where the count below sees it.
  const QString destinazione = dir.filePath(QStringLiteral("dentro/qui"));
  EsitoEstrazione esito;
  QString errore;
  ASSERT_TRUE(EstraiZip(archivio, destinazione, &errore, {}, &esito)) << errore.toStdString();
  // Parent steps are dropped, not resolved: "a/../../b.txt" becomes "a/b.txt". A leading slash or
  // drive goes as well, and backslashes separate folders.
  EXPECT_EQ(fileSotto(destinazione), (QStringList{QStringLiteral("Windows/win.ini"), QStringLiteral("a/b.txt"), QStringLiteral("buono/c.txt"),
                                                  QStringLiteral("tmp/assoluto.txt"), QStringLiteral("w.txt"), QStringLiteral("x")}));
  EXPECT_EQ(leggi(destinazione + QStringLiteral("/x")), QByteArray("1"));
  // The first name has nothing left after cleaning; the second is refused for being a link, though
  // its name is plain.
  EXPECT_EQ(esito.scartati, (QStringList{QStringLiteral("./../.."), QStringLiteral("collegamento")}));
  // Nothing next to or above the target.
  EXPECT_EQ(fileSotto(dir.path()).size(), 7);
  EXPECT_FALSE(QFileInfo::exists(dir.filePath(QStringLiteral("dentro/x"))));
}

TEST(Zip, UnaCartellaCollegataFuoriNonVieneAttraversata) {
  QTemporaryDir dir;
  const QString fuori = dir.filePath(QStringLiteral("fuori"));
  QDir().mkpath(fuori);
  const QString destinazione = dir.filePath(QStringLiteral("dest"));
  QDir().mkpath(destinazione);
  ASSERT_TRUE(QFile::link(fuori, destinazione + QStringLiteral("/via")));
  const QString archivio = dir.filePath(QStringLiteral("a.zip"));
  // The name "via/evaso.txt" is harmless as text; only the link already on disk makes it lead
  // outside, so cleaning names cannot catch it.
  zipGrezzo(archivio, {{"via/evaso.txt", "no"}, {"ok.txt", "si"}});
  EsitoEstrazione esito;
  ASSERT_TRUE(EstraiZip(archivio, destinazione, nullptr, {}, &esito));
  EXPECT_EQ(esito.scartati, QStringList{QStringLiteral("via/evaso.txt")});
  EXPECT_TRUE(fileSotto(fuori).isEmpty());
  EXPECT_EQ(leggi(destinazione + QStringLiteral("/ok.txt")), QByteArray("si"));
}

TEST(Zip, EstrazioneAnnullataEArchivioIllegibile) {
  QTemporaryDir dir;
  const QString archivio = dir.filePath(QStringLiteral("a.zip"));
  zipGrezzo(archivio, {{"uno.txt", QByteArray(1000, 'a')}, {"due.txt", QByteArray(1000, 'b')}});
  QString errore;
  int chiamate = 0;
  // The first report lets the work go on and the second cancels it. Unlike a breached limit, a
  // cancellation keeps what is already extracted, so uno.txt stays.
  EXPECT_FALSE(EstraiZip(archivio, dir.filePath(QStringLiteral("d")), &errore, [&](qint64, qint64) { return ++chiamate < 2; }));
  EXPECT_EQ(errore, QStringLiteral("Operazione annullata"));
  EXPECT_TRUE(QFileInfo::exists(dir.filePath(QStringLiteral("d/uno.txt"))));
  EXPECT_FALSE(QFileInfo::exists(dir.filePath(QStringLiteral("d/due.txt"))));

  const QString falso = dir.filePath(QStringLiteral("falso.zip"));
  ASSERT_TRUE(scrivi(falso, "non sono uno zip"));
  EXPECT_FALSE(ElencoZip(falso, nullptr, &errore));
  EXPECT_TRUE(errore.startsWith(QStringLiteral("Impossibile aprire l'archivio ") + falso + QStringLiteral(": "))) << errore.toStdString();
  EXPECT_FALSE(CreaZip(dir.filePath(QStringLiteral("b.zip")), {{dir.filePath(QStringLiteral("manca")), {}}}, &errore));
  EXPECT_TRUE(errore.startsWith(QStringLiteral("Il file "))) << errore.toStdString();
}

// A link planted at an entry's name, or at a folder of its path: nothing is written
// through either, the entries are left out and the rest comes out.
TEST(Zip, CollegamentiPiantatiNonVengonoSeguiti) {
  QTemporaryDir dir;
  const QString bersaglio = dir.filePath(QStringLiteral("bersaglio.txt"));
  ASSERT_TRUE(scrivi(bersaglio, "intatto"));
  const QString destinazione = dir.filePath(QStringLiteral("dest"));
  QDir().mkpath(destinazione + QStringLiteral("/sotto"));
  ASSERT_TRUE(QFile::link(bersaglio, destinazione + QStringLiteral("/lettera.txt")));
  // The link leads back to the folder holding bersaglio.txt, so both planted entries aim at the
  // same file and one read of it covers both.
  ASSERT_TRUE(QFile::link(dir.path(), destinazione + QStringLiteral("/sotto/giu")));
  const QString archivio = dir.filePath(QStringLiteral("a.zip"));
  zipGrezzo(archivio, {{"lettera.txt", "sovrascritto"}, {"sotto/giu/bersaglio.txt", "sovrascritto"}, {"ok.txt", "si"}});
  EsitoEstrazione esito;
  QString errore;
  ASSERT_TRUE(EstraiZip(archivio, destinazione, &errore, {}, &esito)) << errore.toStdString();
  EXPECT_EQ(esito.scartati, (QStringList{QStringLiteral("lettera.txt"), QStringLiteral("sotto/giu/bersaglio.txt")}));
  EXPECT_EQ(leggi(bersaglio), QByteArray("intatto"));
  EXPECT_EQ(leggi(destinazione + QStringLiteral("/ok.txt")), QByteArray("si"));
}

// A small archive that expands far beyond its size stops at the installation's
// ratio (100:1 by default) and leaves nothing behind; a total size limit as well.
TEST(Zip, EspansioneOltreIlLimiteSiFermaSenzaLasciareNulla) {
  QTemporaryDir dir;
  const QString archivio = dir.filePath(QStringLiteral("bomba.zip"));
  // Zeros deflate at roughly 1000 to 1, so 80 MiB becomes an archive of about 80 KiB, and a 100 to
  // 1 allowance runs out well before one entry is complete.
  const QByteArray zeri(40 * 1024 * 1024, '\0');
  zipGrezzo(archivio, {{"primo/uno.bin", zeri}, {"due.bin", zeri}});
  ASSERT_LT(QFileInfo(archivio).size(), 1024 * 1024);
  const QString destinazione = dir.filePath(QStringLiteral("dest"));
  ASSERT_TRUE(QDir().mkpath(destinazione));
  ASSERT_TRUE(scrivi(destinazione + QStringLiteral("/gia.txt"), "mio"));
  QString errore;
  EXPECT_FALSE(EstraiZip(archivio, destinazione, &errore));
  EXPECT_TRUE(errore.contains(QStringLiteral("oltre il limite consentito"))) << errore.toStdString();
  EXPECT_EQ(fileSotto(destinazione), QStringList{QStringLiteral("gia.txt")});
  // fileSotto lists only files, so the folder "primo" needs its own check: folders made for the
  // failed extraction must go too.
  EXPECT_TRUE(QDir(destinazione).entryList(QDir::Dirs | QDir::NoDotAndDotDot).isEmpty());

  // Within the ratio, but past the total the installation allows.
  compressione::LimitiEstrazione limiti;
  // Each 600 KiB entry fits in 1 MiB but their 1200 KiB do not, so the limit applies to the sum.
  // The huge ratio below keeps the other limit from triggering first.
  limiti.byteMassimi = 1024 * 1024;
  limiti.rapportoMassimo = 1e9;
  const QString piccolo = dir.filePath(QStringLiteral("piccolo.zip"));
  zipGrezzo(piccolo, {{"a.bin", QByteArray(600 * 1024, 'a')}, {"b.bin", QByteArray(600 * 1024, 'b')}});
  EXPECT_FALSE(EstraiZip(piccolo, destinazione, &errore, {}, nullptr, limiti));
  EXPECT_EQ(fileSotto(destinazione), QStringList{QStringLiteral("gia.txt")});
}

TEST(Zip, NomiPuliti) {
  // A drive prefix is removed only at the start, so "x/C:/y" stays whole while "a:b/c" loses "a:".
  // An empty result means that no usable name is left.
  const QList<QPair<const char*, const char*>> casi{
      {"a/b.txt", "a/b.txt"},   {"../x", "x"},          {"/etc/passwd", "etc/passwd"}, {"C:\\dati\\f.txt", "dati/f.txt"},
      {"c:f.txt", "f.txt"},     {"a/./b//c", "a/b/c"}, {"..", ""},                    {"a:b/c", "b/c"},
      {"dir/", "dir"},          {"x/C:/y", "x/C:/y"},
  };
  for (const auto& [nome, atteso] : casi)
    EXPECT_EQ(compressione::NomePulitoVoce(QString::fromUtf8(nome)), QString::fromUtf8(atteso)) << nome;
}

}  // namespace
