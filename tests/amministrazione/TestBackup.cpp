// Backup and restore of a local archive: default names, what goes into each ZIP,
// the folders left out, a copy taken while another session writes, and restores
// that either succeed whole or leave the target exactly as it was.
#include "ArchivioDimostrativo.h"
#include "Fixture.h"
#include "archive/Backup.h"
#include "archive/BackupServer.h"
#include "archive/SostituzioneCartella.h"
#include "platform/db/Query.h"
#include "platform/settings/Registro.h"
#include "platform/zip/Zip.h"
#include "support/Ambiente.h"

#include <QCoreApplication>
#include <QDate>
#include <QElapsedTimer>
#include <QProcess>
#include <QRandomGenerator>
#include <QTemporaryDir>
#include <algorithm>
#include <csignal>
#include <iostream>
#ifdef Q_OS_UNIX
#include <sys/stat.h>
#endif

using namespace amministrazione;

namespace {

// Lists the file entries of a ZIP and leaves its folder entries out, so tests compare files alone.
// The sort is by character code, with capitals before small letters, which is why the expected
// lists put "MODELLI/lettera.txt" ahead of "archivio.db". An unreadable ZIP records a failure but
// does not stop the calling test.
QStringList voci(const QString& zip) {
  QList<compressione::VoceArchivio> v;
  QString errore;
  EXPECT_TRUE(compressione::ElencoZip(zip, &v, &errore)) << errore.toStdString();
  QStringList nomi;
  for (const auto& x : v)
    if (!x.cartella) nomi << x.nome;
  nomi.sort();
  return nomi;
}

// The default name takes what follows the last separator, slash or backslash, so a path ending in
// "/" gives empty brackets. The date is passed in, so the expected text does not depend on the day
// of the run.
TEST(NomiBackup, PredefinitiESecondari) {
  struct Caso {
    const char* cartella;
    const char* atteso;
  } casi[] = {
      {"/studio/DATA", "Backup VAZU (DATA) del 2026-03-07"},
      {"/studio/DATA/", "Backup VAZU () del 2026-03-07"},
      {"C:\\Quorlen\\ARCHIVIO", "Backup VAZU (ARCHIVIO) del 2026-03-07"},
  };
  for (const Caso& c : casi)
    EXPECT_EQ(archive::NomeBackupPredefinito(QString::fromUtf8(c.cartella), QDate(2026, 3, 7)), QString::fromUtf8(c.atteso));
  // The label goes before the extension and one letter after it: P for the protocols, D for the
  // documents. The base name keeps its case while the extension comes out in capitals, so
  // "copia.vbk" becomes "copia (DOCUMENTI PRATICHE).VBKD".
  EXPECT_EQ(archive::NomeBackupSecondario(QStringLiteral("/b/Copia.VBK"), true), QStringLiteral("/b/Copia (PROTOCOLLI).VBKP"));
  EXPECT_EQ(archive::NomeBackupSecondario(QStringLiteral("/b/copia.vbk"), false),
            QStringLiteral("/b/copia (DOCUMENTI PRATICHE).VBKD"));
}

TEST(NomiBackup, CartellaDentroPerPrefisso) {
  // The comparison goes by whole path components after "." and ".." are resolved.
  // "/s/DATA/x/../PRATICHE" is therefore inside "/s/DATA", and so is the folder itself, while
  // "/s/DATA2" is not, although its text begins the same way.
  EXPECT_TRUE(archive::CartellaDentro(QStringLiteral("/s/DATA/PROTOCOLLI"), QStringLiteral("/s/DATA")));
  EXPECT_TRUE(archive::CartellaDentro(QStringLiteral("/s/DATA/"), QStringLiteral("/s/DATA")));
  EXPECT_TRUE(archive::CartellaDentro(QStringLiteral("/s/DATA/x/../PRATICHE"), QStringLiteral("/s/DATA")));
  EXPECT_FALSE(archive::CartellaDentro(QStringLiteral("/s/DATA2/PROTOCOLLI"), QStringLiteral("/s/DATA")));
  EXPECT_FALSE(archive::CartellaDentro(QStringLiteral("/s"), QStringLiteral("/s/DATA")));
}

// Gives each test a small local archive whose name is also its data folder: two tables, a file at
// the top and one in a subfolder, so that a data-only backup and a complete one differ. Backups
// are written to a second temporary folder, because one placed directly in the data folder is
// refused.
class Backup : public testsupport::ProvaArchivio {
 protected:
  void SetUp() override {
    ProvaArchivio::SetUp();
    // A fatal assertion in the base SetUp returns only from that function, so without this check
    // the next line would use an archive that may not exist.
    if (HasFatalFailure()) return;
    cartella = archivio->nome();
    crea(testsupport::definizione("VERSIONE", {{"VERSIONE", 'A', 10}}));
    crea(testsupport::definizione("PROVA", {{"ID", '+'}, {"NOME", 'A', 40}}, {"*Primario:ID", "NomeIndex:NOME"}));
    esegui(QStringLiteral("INSERT INTO VERSIONE (VERSIONE) VALUES ('2.21b')"));
    // These three rows are the committed state that the test with a concurrent writer counts in
    // its copy.
    for (const char* n : {"ROSSI", "BIANCHI", "VERDI"}) esegui(QStringLiteral("INSERT INTO PROVA (NOME) VALUES (?)"), {QLatin1String(n)});
    scrivi(cartella + QStringLiteral("/note.txt"), "note");
    scrivi(cartella + QStringLiteral("/MODELLI/lettera.txt"), "lettera");
    ASSERT_TRUE(esterna.isValid());
  }
  // An empty path stands for a folder of protocols or documents that is not in use, and then only
  // the main ".VBK" is expected.
  archive::SorgentiBackup sorgenti(const QString& protocolli = {}, const QString& documenti = {}) const {
    return {cartella, protocolli, documenti};
  }
  QString cartella;
  QTemporaryDir esterna;
};

// The flag of SalvaBackup decides about subfolders: with false only the top level of the data
// folder goes in, with true "MODELLI" does too. The list of saved files stays empty when the main
// backup is the only one made.
TEST_P(Backup, SoloDatiECompleto) {
  const QString solo = esterna.filePath(QStringLiteral("solo.VBK"));
  const archive::EsitoSalvataggio a = archive::SalvaBackup(sorgenti(), false, solo);
  ASSERT_EQ(a.esito, archive::BackupEseguito) << a.dettagli.toStdString();
  EXPECT_TRUE(a.fileSalvati.isEmpty());
  // The live file is replaced by its copy; the lock never goes in.
  EXPECT_EQ(voci(solo), (QStringList{QStringLiteral("archivio.db"), QStringLiteral("note.txt")}));

  const QString completo = esterna.filePath(QStringLiteral("completo.VBK"));
  ASSERT_EQ(archive::SalvaBackup(sorgenti(), true, completo).esito, archive::BackupEseguito);
  EXPECT_EQ(voci(completo), (QStringList{QStringLiteral("MODELLI/lettera.txt"), QStringLiteral("archivio.db"),
                                         QStringLiteral("note.txt")}));
}

TEST_P(Backup, ProtocolliFuoriEDentroLaCartellaDati) {
  // ".../DATA2/PROTOCOLLI" is beside the data folder "…/DATA", not inside it.
  const QString fuori = cartella + QStringLiteral("2/PROTOCOLLI");
  scrivi(fuori + QStringLiteral("/2026/p1.pdf"), "p1");
  const QString dentro = cartella + QStringLiteral("/PRATICHE");
  scrivi(dentro + QStringLiteral("/d1.pdf"), "d1");
  const QString vbk = esterna.filePath(QStringLiteral("b.VBK"));
  // An older secondary file of the same name is emptied, not merged.
  scrivi(archive::NomeBackupSecondario(vbk, true), "vecchio");
  // The folder outside gets a ZIP of its own with names relative to itself, hence "2026/p1.pdf".
  // The one inside travels in the main ZIP under its path from the data folder, hence
  // "PRATICHE/d1.pdf", and no document file is made for it.
  const archive::EsitoSalvataggio e = archive::SalvaBackup(sorgenti(fuori, dentro), true, vbk);
  ASSERT_EQ(e.esito, archive::BackupEseguito) << e.dettagli.toStdString();
  const QString vbkp = archive::NomeBackupSecondario(vbk, true);
  EXPECT_EQ(voci(vbkp), QStringList{QStringLiteral("2026/p1.pdf")});
  EXPECT_FALSE(QFile::exists(archive::NomeBackupSecondario(vbk, false)));
  EXPECT_TRUE(voci(vbk).contains(QStringLiteral("PRATICHE/d1.pdf")));
  // Once there is a secondary file the text names the main one as well, each on a line starting
  // with "- ", joined by CR LF and with none at the end.
  EXPECT_EQ(e.fileSalvati, QStringLiteral("- ") + vbk + QStringLiteral("\r\n- ") + vbkp);
  // This folder is a sibling of the data folder, made by the test itself, so the test removes it.
  QDir(cartella + QStringLiteral("2")).removeRecursively();
}

#ifdef Q_OS_UNIX
// Under the usual umask every backup is its owner's alone, a new one and one written
// over an older file that others could read; so are the restored archive and its lock.
TEST_P(Backup, FileSoloDelProprietario) {
  // The mask belongs to the whole process, so the old one is kept and put back at the end. With
  // 022 an ordinary new file would come out as 0644, readable by others, so owner-only permissions
  // can only come from the backup code.
  const mode_t primaMaschera = ::umask(022);
  const QString protocolli = cartella + QStringLiteral("2/PROTOCOLLI"), pratiche = cartella + QStringLiteral("3/PRATICHE");
  scrivi(protocolli + QStringLiteral("/p1.pdf"), "p1");
  scrivi(pratiche + QStringLiteral("/d1.pdf"), "d1");
  const QString vbk = esterna.filePath(QStringLiteral("privato.VBK"));
  scrivi(vbk, "un backup vecchio");
  // Writing over an existing file normally keeps its permissions. Starting from one that group and
  // others can read shows that the backup does not inherit them.
  QFile::setPermissions(vbk, QFileDevice::ReadOwner | QFileDevice::WriteOwner | QFileDevice::ReadGroup | QFileDevice::ReadOther);
  const archive::EsitoSalvataggio e = archive::SalvaBackup(sorgenti(protocolli, pratiche), true, vbk);
  ASSERT_EQ(e.esito, archive::BackupEseguito) << e.dettagli.toStdString();
  const auto privato = QFileDevice::ReadOwner | QFileDevice::WriteOwner;
  // Qt also reports the rights of the current user as separate flags. They are masked out so that
  // the result can be compared with the owner's read and write bits alone.
  auto permessi = [](const QString& f) {
    return QFile::permissions(f) & ~(QFileDevice::ReadUser | QFileDevice::WriteUser | QFileDevice::ExeUser);
  };
  for (const QString& f : {vbk, archive::NomeBackupSecondario(vbk, true), archive::NomeBackupSecondario(vbk, false)}) {
    ASSERT_TRUE(QFile::exists(f)) << f.toStdString();
    EXPECT_EQ(permessi(f), privato) << f.toStdString();
  }
  QTemporaryDir dove;
  const QString nuova = dove.filePath(QStringLiteral("NUOVA"));
  QDir().mkpath(nuova);
  QString dettagli;
  const QStringList motore{nuova + QLatin1Char('/') + db::Session::nomeFileArchivio(),
                           nuova + QLatin1Char('/') + db::Session::nomeFileBlocco()};
  // Into an empty folder, then over an archive whose files others could read.
  for (int volta = 0; volta < 2; ++volta) {
    // The first turn restores into an empty folder. The second finds the two files that the end of
    // the first made readable by others, and has to bring them back to the owner alone.
    ASSERT_EQ(archive::RipristinaBackup(vbk, nuova, &dettagli), archive::RipristinoEseguito) << dettagli.toStdString();
    for (const QString& f : motore) {
      ASSERT_TRUE(QFile::exists(f)) << f.toStdString();
      EXPECT_EQ(permessi(f), privato) << f.toStdString();
      QFile::setPermissions(f, privato | QFileDevice::ReadGroup | QFileDevice::ReadOther);
    }
  }
  ::umask(primaMaschera);
  QDir(cartella + QStringLiteral("2")).removeRecursively();
  QDir(cartella + QStringLiteral("3")).removeRecursively();
}
#endif

TEST_P(Backup, NellaCartellaDatiRifiutatoInUnaSottocartellaAccettato) {
  // A destination directly in the data folder is refused before any file appears there. A
  // subfolder is accepted, and there the backup must leave itself out of its own contents.
  EXPECT_EQ(archive::SalvaBackup(sorgenti(), true, cartella + QStringLiteral("/x.VBK")).esito, archive::BackupNellArchivio);
  EXPECT_FALSE(QFile::exists(cartella + QStringLiteral("/x.VBK")));
  const QString sotto = cartella + QStringLiteral("/MODELLI/x.VBK");
  // This has the shape of a backup still under its temporary name: ".VBK" followed by a dot and
  // six characters. It must be recognised by that shape, since its name does not end in ".VBK".
  scrivi(cartella + QStringLiteral("/MODELLI/altro.VBK.a1B2c3"), "in scrittura");
  ASSERT_EQ(archive::SalvaBackup(sorgenti(), true, sotto).esito, archive::BackupEseguito);
  // Neither the file being written nor another backup in progress goes in.
  EXPECT_EQ(voci(sotto), (QStringList{QStringLiteral("MODELLI/lettera.txt"), QStringLiteral("archivio.db"),
                                      QStringLiteral("note.txt")}));
}

TEST_P(Backup, CopiaConsistenteMentreUnAltroScrive) {
  std::unique_ptr<db::Session> altra = archivio->nuovaSessione(QStringLiteral("Session_ALTRA"));
  ASSERT_TRUE(altra && altra->isOpen());
  // The transaction stays open, with one row not yet committed, for the whole backup. The copy
  // must hold the 3 committed rows and not the fourth, and the commit afterwards must still
  // succeed, so the backup may neither wait for the writer nor disturb it.
  ASSERT_TRUE(altra->begin());
  ASSERT_TRUE(altra->execute(QStringLiteral("INSERT INTO PROVA (NOME) VALUES ('NON SALVATO')")));
  const QString vbk = esterna.filePath(QStringLiteral("c.VBK"));
  ASSERT_EQ(archive::SalvaBackup(sorgenti(), false, vbk).esito, archive::BackupEseguito);
  ASSERT_TRUE(altra->commit());
  QTemporaryDir dove;
  ASSERT_TRUE(compressione::EstraiZip(vbk, dove.path()));
  // The extracted file is opened as an archive of its own, so the check covers its internal
  // consistency as well as the row count.
  db::Session copia(QStringLiteral("Session_COPIA"));
  ASSERT_TRUE(copia.openLocal(dove.path()));
  EXPECT_EQ(db::scalar(copia, QStringLiteral("PRAGMA integrity_check")).toString(), QStringLiteral("ok"));
  EXPECT_EQ(righe(copia, QStringLiteral("PROVA")), 3);
}

// The backup restored: of the demonstration archive, with files of its own beside it,
// made once for the suite.
struct BackupDimostrativo {
  // Owned by a static object, so the folder and the backup in it last until the process ends and
  // every restore test can read them.
  QTemporaryDir dir;
  QString vbk;
  QMap<QString, int> righe;  // table -> rows
  // Why the backup could not be made. The path above is empty in that case.
  QString errore;
};
const QStringList kTabelleContate{QStringLiteral("SOGGETTI"), QStringLiteral("FATTURE"), QStringLiteral("PRATICHE"),
                                  QStringLiteral("PRIMANOTA"), QStringLiteral("SCHEDULER")};

// Builds the backup on the first call and returns the same object afterwards, so later arguments
// have no effect. A failed build is kept too and not tried again: the caller must check that the
// path is not empty before using it.
const BackupDimostrativo& backupDimostrativo(db::Session& sistema, const QString& cartellaSistema) {
  static std::unique_ptr<BackupDimostrativo> b;
  if (b) return *b;
  b = std::make_unique<BackupDimostrativo>();
  const QString cartella = b->dir.filePath(QStringLiteral("DIMOSTRATIVO"));
  QDir().mkpath(cartella);
  {
    // The inner block ends this session before the extra files are written and the backup is
    // taken.
    db::Session dati(QStringLiteral("Session_DIMOSTRATIVO"));
    if (!dati.openLocal(cartella, &b->errore) || !CreaArchivioDimostrativo(dati, sistema, cartellaSistema, cartella, &b->errore))
      return *b;
    // The expected counts are read from the source archive itself, so a change in the
    // demonstration data needs no change here.
    for (const QString& t : kTabelleContate) b->righe.insert(t, righe(dati, t));
  }
  scrivi(cartella + QStringLiteral("/note.txt"), "note");
  scrivi(cartella + QStringLiteral("/MODELLI/lettera.txt"), "lettera");
  b->vbk = b->dir.filePath(QStringLiteral("dimostrativo.VBK"));
  const archive::EsitoSalvataggio e = archive::SalvaBackup({cartella, {}, {}}, true, b->vbk);
  if (e.esito != archive::BackupEseguito) {
    b->errore = e.dettagli;
    b->vbk.clear();
  }
  return *b;
}

// Adds to the backup fixture a target folder with different contents and a picture of it taken
// before the restore. A test runs the restore, whole or interrupted, and then calls one of two
// checks: the target is byte for byte as before, or it is the restored archive. Both also require
// that nothing else is left beside it.
class Ripristino : public Backup {
 protected:
  void SetUp() override {
    Backup::SetUp();
    if (HasFatalFailure()) return;
    const BackupDimostrativo& b = backupDimostrativo(sistemaSessione(), sistema.path());
    ASSERT_FALSE(b.vbk.isEmpty()) << b.errore.toStdString();
    // Guards against a demonstration archive that is nearly empty, with which the comparison of
    // row counts would prove little.
    ASSERT_GT(b.righe.value(QStringLiteral("SOGGETTI")), 100);
    vbk = b.vbk;
    attese = b.righe;
    ASSERT_TRUE(bersaglio.isValid());
    target = bersaglio.filePath(QStringLiteral("DATA"));
    // The picture has to be taken after the target is prepared, since the check for an unchanged
    // target compares against it. Tests that prepare the target again take the picture again too.
    preparaBersaglio();
    prima = contenuto(target);
  }
  // The target: another archive with other rows and a file of its own.
  void preparaBersaglio() {
    // The loops call this once per round, and a completed restore leaves another archive here, so
    // the old folder is removed first.
    QDir(target).removeRecursively();
    QDir().mkpath(target);
    db::Session s(QStringLiteral("Session_TARGET"));
    ASSERT_TRUE(s.openLocal(target));
    // This table marks the old archive. The restored one must not have it, so its presence tells
    // which of the two the folder holds.
    ASSERT_TRUE(s.createTable(testsupport::definizione("PROVA", {{"ID", '+'}, {"NOME", 'A', 40}})));
    ASSERT_TRUE(s.execute(QStringLiteral("INSERT INTO PROVA (NOME) VALUES ('UNICO')")));
    // Closed before the caller takes its picture of the folder, so that no open session can still
    // change the files.
    s.close();
    scrivi(target + QStringLiteral("/note.txt"), "vecchie note");
    scrivi(target + QStringLiteral("/proprio.txt"), "resta");
  }
  // Beside the target nothing is left: no work folder, nothing in the registry.
  void soloIlBersaglio() {
    // The hidden flag matters: the work folders of a restore start with a dot, and without it a
    // leftover would go unseen.
    const QStringList resti = QDir(bersaglio.path()).entryList(QDir::AllEntries | QDir::Hidden | QDir::NoDotAndDotDot);
    EXPECT_EQ(resti, QStringList{QStringLiteral("DATA")}) << resti.join(QLatin1Char(',')).toStdString();
  }
  void verificaInvariato() {
    // Compares names and bytes of all the files, hidden ones included, so an added, missing or
    // changed file fails here.
    EXPECT_EQ(contenuto(target), prima);
    soloIlBersaglio();
  }
  // The target as the backup made it, with its own file kept.
  void verificaRipristinato() {
    // The restore merges files by name: "note.txt" changes from "vecchie note" to "note",
    // "MODELLI/lettera.txt" is added, and "proprio.txt", which the backup does not have, stays.
    const auto dopo = contenuto(target);
    EXPECT_EQ(dopo.value(QStringLiteral("note.txt")), QByteArray("note"));
    EXPECT_EQ(dopo.value(QStringLiteral("MODELLI/lettera.txt")), QByteArray("lettera"));
    EXPECT_EQ(dopo.value(QStringLiteral("proprio.txt")), QByteArray("resta"));
    db::Session s(QStringLiteral("Session_RIPRISTINATO"));
    ASSERT_TRUE(s.openLocal(target));
    EXPECT_EQ(db::scalar(s, QStringLiteral("PRAGMA integrity_check")).toString(), QStringLiteral("ok"));
    for (auto it = attese.cbegin(); it != attese.cend(); ++it) EXPECT_EQ(righe(s, it.key()), it.value()) << it.key().toStdString();
    // The database is replaced as a whole and not merged: the old table has to be gone.
    EXPECT_FALSE(s.tableExists(QStringLiteral("PROVA")));
    soloIlBersaglio();
  }
  // Error details are shown to the user, so they must not be empty nor carry phrases of the ZIP
  // library or of the database engine. The search ignores case.
  static bool dettagliItaliani(const QString& d) {
    for (const char* inglese : {"Not a zip", "CRC error", "Premature", "Zlib", "inconsistent", "malformed", "not a database"})
      if (d.contains(QLatin1String(inglese), Qt::CaseInsensitive)) return false;
    return !d.isEmpty();
  }
  QString vbk, target;
  // The parent folder of the target. It belongs to the test alone, so whatever a restore leaves
  // beside the target shows up in its listing.
  QTemporaryDir bersaglio;
  QMap<QString, QByteArray> prima;
  QMap<QString, int> attese;
};

TEST_P(Ripristino, UnBackupBuonoSiRipristina) {
  QString dettagli;
  ASSERT_EQ(archive::RipristinaBackup(vbk, target, &dettagli), archive::RipristinoEseguito) << dettagli.toStdString();
  verificaRipristinato();
}

TEST_P(Ripristino, ZipTroncatoOArchivioDanneggiatoNonToccanoNulla) {
  QFile f(vbk);
  ASSERT_TRUE(f.open(QIODevice::ReadOnly));
  const QByteArray intero = f.readAll();
  f.close();
  const QString troncato = esterna.filePath(QStringLiteral("troncato.VBK"));
  // A ZIP keeps its directory of entries at the end, so half the file has lost it.
  scrivi(troncato, intero.left(intero.size() / 2));
  QString dettagli;
  EXPECT_EQ(archive::RipristinaBackup(troncato, target, &dettagli), archive::RipristinoErrore);
  EXPECT_TRUE(dettagliItaliani(dettagli)) << dettagli.toStdString();
  verificaInvariato();
  // Bytes changed inside the stored data: the check of the entries finds it.
  QByteArray alterato = intero;
  // XOR with a value other than zero changes every byte it touches. With a file of 4000 bytes,
  // those from 1000 to 1063 are altered while the length stays the same.
  for (qsizetype i = alterato.size() / 4; i < alterato.size() / 4 + 64; ++i) alterato[i] = char(alterato[i] ^ 0x5a);
  const QString fileAlterato = esterna.filePath(QStringLiteral("alterato.VBK"));
  scrivi(fileAlterato, alterato);
  // Emptied so that the text left by the previous attempt cannot satisfy the check that follows.
  dettagli.clear();
  EXPECT_EQ(archive::RipristinaBackup(fileAlterato, target, &dettagli), archive::RipristinoErrore);
  EXPECT_TRUE(dettagliItaliani(dettagli)) << dettagli.toStdString();
  verificaInvariato();

  QTemporaryDir finto;
  // A sound ZIP around a broken database: the file begins like a SQLite one, but the header's
  // closing zero byte is an 'x' and no valid page follows. The ZIP checks pass, so the archive
  // itself has to be examined before anything is replaced, and "note.txt" must not reach the
  // target either.
  scrivi(finto.filePath(QStringLiteral("archivio.db")), QByteArray("SQLite format 3").append(4096, 'x'));
  scrivi(finto.filePath(QStringLiteral("note.txt")), "nuove");
  const QString danneggiato = esterna.filePath(QStringLiteral("danneggiato.VBK"));
  ASSERT_TRUE(compressione::CreaZip(danneggiato, {{finto.filePath(QStringLiteral("archivio.db")), QStringLiteral("archivio.db")},
                                                  {finto.filePath(QStringLiteral("note.txt")), QStringLiteral("note.txt")}}));
  dettagli.clear();
  EXPECT_EQ(archive::RipristinaBackup(danneggiato, target, &dettagli), archive::RipristinoErrore);
  EXPECT_TRUE(dettagliItaliani(dettagli)) << dettagli.toStdString();
  verificaInvariato();
}

// The restore killed at each of its steps, in a process of its own: what the next
// start finds is the old folder or the new one, whole, and no work folder; the user
// is told which.
TEST_P(Ripristino, InterrottoInOgniPuntoSiCompletaOSiAnnulla) {
  struct Caso {
    // The step, by the name the restore announces to its observer. The outcome turns at "pronta":
    // a restore killed at "preparata" or "completa" is undone at the next start, one killed at
    // "pronta" or later is carried to its end. Some steps appear twice, once for each way of
    // putting the new folder in place.
    const char* fase;
    bool dueRinomine;  // where the system has no atomic exchange
    bool nuova;        // the new folder is in place after the next start
  } casi[] = {
      {"preparata", false, false}, {"completa", false, false}, {"pronta", false, true},   {"sostituita", false, true},
      {"fatta", false, true},      {"svuotamento", false, true}, {"scambio", true, true}, {"sostituita", true, true},
      {"svuotamento", true, true},
  };
  for (const Caso& c : casi) {
    SCOPED_TRACE(std::string(c.fase) + (c.dueRinomine ? " (due rinomine)" : ""));
    // A completed case leaves the restored archive in the target, so each case starts from a new
    // target and a new picture.
    preparaBersaglio();
    prima = contenuto(target);
    QProcess figlio;
    QProcessEnvironment env = QProcessEnvironment::systemEnvironment();
    env.insert(QStringLiteral("QUORLEN_RIPRISTINO_FASE"), QLatin1String(c.fase));
    env.insert(QStringLiteral("QUORLEN_RIPRISTINO_FILE"), vbk);
    env.insert(QStringLiteral("QUORLEN_RIPRISTINO_CARTELLA"), target);
    if (c.dueRinomine) env.insert(QStringLiteral("QUORLEN_RIPRISTINO_DUE_RINOMINE"), QStringLiteral("1"));
    // The child lists its work folder where this start will look for it.
    env.insert(QStringLiteral("QUORLEN_REGISTRY"), settings::Registro::percorsoFile());
    figlio.setProcessEnvironment(env);
    figlio.setProcessChannelMode(QProcess::MergedChannels);
    // The child is this same test program, told to run only the test at the end of the file, which
    // reads its orders from the environment set above.
    figlio.start(QCoreApplication::applicationFilePath(), {QStringLiteral("--gtest_filter=RipristinoInterrotto.Figlio")});
    ASSERT_TRUE(figlio.waitForFinished(60000));
    // The child must die by a signal. A normal exit means that the step was never announced, and
    // the merged output then shows what the child reported.
    ASSERT_EQ(figlio.exitStatus(), QProcess::CrashExit) << figlio.readAll().toStdString();
    EXPECT_FALSE(QDir(bersaglio.path()).entryList({QStringLiteral(".quorlen-ripristino-*")}, QDir::Dirs | QDir::Hidden).isEmpty())
        << "the killed restore leaves its work folder, as a crash would";

    const QStringList testi = archive::RiprendiRipristiniInterrotti();
    ASSERT_EQ(testi.size(), 1) << testi.join(QLatin1Char('|')).toStdString();
    if (c.nuova) {
      EXPECT_TRUE(testi[0].contains(QStringLiteral("è stato completato"))) << testi[0].toStdString();
      verificaRipristinato();
    } else {
      EXPECT_TRUE(testi[0].contains(QStringLiteral("com'era prima del ripristino"))) << testi[0].toStdString();
      verificaInvariato();
    }
    EXPECT_TRUE(archive::RiprendiRipristiniInterrotti().isEmpty()) << "settled once";
  }
}

// The restore killed at random instants over its whole run, the clearing of its work
// folder included: the next start always finds one whole folder, the old or the new,
// no work folder, and says which when it says anything.
TEST_P(Ripristino, UccisoInUnIstanteQualsiasiLasciaUnaCartellaIntera) {
  // Runs the restore in a child process. A negative delay lets it finish and stores the time it
  // took. Otherwise the child is killed after that many milliseconds, and the pointer is not used
  // and may be null.
  auto figlio = [&](int ritardoMs, qint64* durata) {
    QProcess p;
    QProcessEnvironment env = QProcessEnvironment::systemEnvironment();
    env.insert(QStringLiteral("QUORLEN_RIPRISTINO_FASE"), QStringLiteral("mai"));
    env.insert(QStringLiteral("QUORLEN_RIPRISTINO_FILE"), vbk);
    env.insert(QStringLiteral("QUORLEN_RIPRISTINO_CARTELLA"), target);
    env.insert(QStringLiteral("QUORLEN_REGISTRY"), settings::Registro::percorsoFile());
    p.setProcessEnvironment(env);
    p.start(QCoreApplication::applicationFilePath(), {QStringLiteral("--gtest_filter=RipristinoInterrotto.Figlio")});
    // Timed from the start of the restore, not of the process.
    EXPECT_TRUE(p.waitForReadyRead(60000));
    // The test framework prints lines of its own first, so output is read until the child's word
    // appears. The loop also ends if the child stops without writing it.
    while (!p.readAll().contains("inizio") && p.waitForReadyRead(60000)) {
    }
    QElapsedTimer t;
    t.start();
    if (ritardoMs < 0) {
      EXPECT_TRUE(p.waitForFinished(120000));
      *durata = t.elapsed();
      return;
    }
    // The wait is itself the delay. A child that finishes sooner is not killed, and the round then
    // checks a completed restore. After a kill the second wait makes sure the process is gone
    // before its folder is examined.
    if (!p.waitForFinished(ritardoMs)) {
      p.kill();
      p.waitForFinished(10000);
    }
  };
  qint64 durata = 0;
  // The uninterrupted run gives the length from which the delays are drawn, and shows that a
  // normal restore leaves nothing to resume.
  figlio(-1, &durata);
  ASSERT_TRUE(archive::RiprendiRipristiniInterrotti().isEmpty());
  verificaRipristinato();
  QRandomGenerator caso(20261216);
  int nuove = 0, vecchie = 0;
  for (int prova = 0; prova < 16; ++prova) {
    // The range goes a quarter beyond the measured time, so that the last clearing is covered as
    // well. With 400 ms the delay is from 0 to 499, and about one in five falls after the expected
    // end. The lower limit of 1 keeps the range valid if the measured time is 0.
    const int ritardo = int(caso.bounded(qMax<qint64>(1, durata + durata / 4)));
    SCOPED_TRACE("ucciso dopo " + std::to_string(ritardo) + " ms su " + std::to_string(durata));
    preparaBersaglio();
    prima = contenuto(target);
    figlio(ritardo, nullptr);
    const QStringList testi = archive::RiprendiRipristiniInterrotti();
    // No text at all is a valid outcome: the child may have been killed before there was anything
    // to settle, or after it had finished.
    ASSERT_LE(testi.size(), 1) << testi.join(QLatin1Char('|')).toStdString();
    db::Session s(QStringLiteral("Session_DOPO"));
    ASSERT_TRUE(s.openLocal(target));
    // Where the kill fell is not known, so the folder itself tells which outcome to check. The
    // session is closed before the files are compared.
    const bool nuova = !s.tableExists(QStringLiteral("PROVA"));
    s.close();
    if (nuova) {
      ++nuove;
      verificaRipristinato();
    } else {
      ++vecchie;
      verificaInvariato();
    }
    if (!testi.isEmpty()) {
      EXPECT_TRUE(testi[0].contains(nuova ? QStringLiteral("è stato completato ora") : QStringLiteral("com'era prima del ripristino")))
          << testi[0].toStdString();
    }
    EXPECT_TRUE(archive::RiprendiRipristiniInterrotti().isEmpty()) << "settled once";
  }
  // How the rounds divide depends on the speed of the machine, so it is printed and not checked.
  std::cout << "cartelle nuove " << nuove << ", vecchie " << vecchie << std::endl;
}

// A restore the next start finds still under way in another instance is left to it.
TEST_P(Ripristino, UnRipristinoInCorsoNonSiTocca) {
  QStringList ripresi;
  archive::OsservatoreSostituzione o;
  // Called from within the running restore, in this same process, at a step from which an
  // abandoned one would be completed. The resume must see that its owner is alive and return no
  // text.
  o.fase = [&](const QString& f) {
    if (f == QLatin1String("pronta")) ripresi = archive::RiprendiRipristiniInterrotti();
  };
  archive::ImpostaOsservatoreSostituzione(o);
  QString dettagli;
  // Not a fatal check, so that the observer is removed on failure too.
  EXPECT_EQ(archive::RipristinaBackup(vbk, target, &dettagli), archive::RipristinoEseguito) << dettagli.toStdString();
  // The observer refers to local variables of this test. Left in place, it would be called by
  // later restores after they are gone.
  archive::ImpostaOsservatoreSostituzione({});
  EXPECT_TRUE(ripresi.isEmpty()) << ripresi.join(QLatin1Char('|')).toStdString();
  verificaRipristinato();
}

// Stopped right after creating its lock file, before writing who it is: the lock is
// nobody's, and the next start removes the work folder, the target as it was.
TEST_P(Ripristino, UnBloccoVuotoDiUnProcessoFermatoNonTrattieneLaCartella) {
  const QString lavoro = bersaglio.filePath(QStringLiteral(".quorlen-ripristino-fermo1"));
  ASSERT_TRUE(QDir().mkdir(lavoro));
  // The state is built by hand: a work folder with an empty lock file and, below, its entry in the
  // registry, by which the next start finds it.
  scrivi(lavoro + QStringLiteral("/IN_CORSO"), QByteArray());
  {
    settings::Registro r;
    ASSERT_TRUE(r.openKey(QStringLiteral("\\SOFTWARE\\Roviv\\Quorlen\\RipristiniInCorso"), true));
    r.writeString(QFileInfo(lavoro).fileName(), lavoro);
    // Written out now, because the resume reads the registry for itself.
    ASSERT_TRUE(r.sync());
  }
  const QStringList testi = archive::RiprendiRipristiniInterrotti();
  EXPECT_EQ(testi.size(), 1) << testi.join(QLatin1Char('|')).toStdString();
  // The same check covers the work folder, which must be gone from beside the target.
  verificaInvariato();
  EXPECT_TRUE(archive::RiprendiRipristiniInterrotti().isEmpty());
}

TEST_P(Ripristino, RifiutatoMentreUnAltroProcessoTieneLArchivio) {
  testsupport::Archivio tenuto(db::Engine::SQLite);
  ASSERT_TRUE(tenuto.ok());
  testsupport::AltroProcesso altro(tenuto);
  ASSERT_TRUE(altro.pronto()) << altro.uscita().toStdString();
  // Taken once the other process is up, so that whatever it wrote on opening the archive is
  // already counted.
  const auto primaTenuto = contenuto(tenuto.nome());
  QString dettagli;
  EXPECT_EQ(archive::RipristinaBackup(vbk, tenuto.nome(), &dettagli), archive::RipristinoErrore);
  EXPECT_EQ(contenuto(tenuto.nome()), primaTenuto);
}

// Entry names are reduced to a path below the target: "../../fuori.txt" lands as "fuori.txt" and
// "/etc/assoluto.txt" as "etc/assoluto.txt". The restore still succeeds, and it also accepts a ZIP
// with no database in it, as a file of documents is.
TEST_P(Ripristino, NomiOstiliRestanoDentro) {
  QTemporaryDir sorgente;
  scrivi(sorgente.filePath(QStringLiteral("x.txt")), "ostile");
  const QString zip = esterna.filePath(QStringLiteral("ostile.VBKD"));
  ASSERT_TRUE(compressione::CreaZip(zip, {{sorgente.filePath(QStringLiteral("x.txt")), QStringLiteral("../../fuori.txt")},
                                          {sorgente.filePath(QStringLiteral("x.txt")), QStringLiteral("/etc/assoluto.txt")}}));
  ASSERT_EQ(archive::RipristinaBackup(zip, target), archive::RipristinoEseguito);
  EXPECT_FALSE(QFile::exists(bersaglio.filePath(QStringLiteral("fuori.txt"))));
  EXPECT_TRUE(QFile::exists(target + QStringLiteral("/fuori.txt")));
  EXPECT_TRUE(QFile::exists(target + QStringLiteral("/etc/assoluto.txt")));
}

// The folder tests work on an archive folder; a server archive's backup is below.
INSTANTIATE_TEST_SUITE_P(Locale, Backup, ::testing::Values(db::Engine::SQLite), testsupport::NomeMotore());
// Deriving from the backup fixture does not bring in its tests: each suite runs only those
// declared under its own name, so each needs a line here.
INSTANTIATE_TEST_SUITE_P(Locale, Ripristino, ::testing::Values(db::Engine::SQLite), testsupport::NomeMotore());

// An archive (on either engine, a server database in use) copied into the local
// format: tables, keys, counters and rows as they were, read in one snapshot.
class BackupServer : public testsupport::ProvaArchivio {
 protected:
  void SetUp() override {
    ProvaArchivio::SetUp();
    if (HasFatalFailure()) return;
    crea(testsupport::definizione("VERSIONE", {{"VERSIONE", 'A', 10}}));
    // One field for each kind of value the copy has to carry over. The hyphen in the field name
    // becomes an underscore in SQL, so the statements below say COGNOME_RAGSOC.
    db::TableDef prova = testsupport::definizione(
        "PROVA",
        {{"ID", '+'}, {"COGNOME-RAGSOC", 'A', 40}, {"NATO", 'D'}, {"IMPORTO", '#', 2}, {"ATTIVO", 'L'}, {"NOTE", 'M'},
         {"FOTO", 'B'}, {"ORA", '@'}},
        {"*Primario:ID", "NomeIndex:COGNOME-RAGSOC"});
    prova.fullTextFields = {QStringLiteral("COGNOME-RAGSOC"), QStringLiteral("NOTE")};
    crea(prova);
    crea(testsupport::definizione("ALTRA", {{"CODICE", 'A', 5}, {"N", 'I'}}, {"*Primario:CODICE"}));
    esegui(QStringLiteral("INSERT INTO VERSIONE (VERSIONE) VALUES ('2.21b')"));
    const QString ins = QStringLiteral(
        "INSERT INTO PROVA (COGNOME_RAGSOC, NATO, IMPORTO, ATTIVO, NOTE, FOTO, ORA) VALUES (?, ?, ?, ?, ?, ?, ?)");
    // The length is given because the bytes begin with a zero, at which a plain C string would
    // end. The apostrophe in the note would break SQL text put together without parameters.
    esegui(ins, {QStringLiteral("ROSSI"), QDate(1970, 2, 28), 1234.56, true, QStringLiteral("perizia d'urgenza"),
                 QByteArray("\x00\x01\xff", 3), QDateTime(QDate(2026, 5, 4), QTime(9, 30))});
    esegui(ins, {QStringLiteral("BIANCHI"), QVariant(), QVariant(), false, QVariant(), QVariant(), QVariant()});
    // This row takes ID 3 and is deleted at once, so the counter is ahead of the highest row left.
    // The comparison uses that to tell a copied counter from a recomputed one.
    esegui(ins, {QStringLiteral("DA CANCELLARE"), QVariant(), 0.0, false, QVariant(), QVariant(), QVariant()});
    esegui(QStringLiteral("DELETE FROM PROVA WHERE ID = 3"));
    for (const char* c : {"A1", "B2"}) esegui(QStringLiteral("INSERT INTO ALTRA (CODICE, N) VALUES (?, 7)"), {QLatin1String(c)});
    ASSERT_TRUE(esterna.isValid());
  }
  // Every row of a table as text, in key order.
  static QStringList contenutoTabella(db::Session& s, const QString& tabella, const QString& ordine) {
    db::Query q(&s);
    q.setSql(QStringLiteral("SELECT * FROM %1 ORDER BY %2").arg(tabella, ordine));
    QString errore;
    EXPECT_TRUE(q.open(&errore)) << errore.toStdString();
    QStringList out;
    // The check above does not stop the function if the query fails to open, so the loop tests
    // that it is active before reading.
    for (; q.isActive() && !q.eof(); q.next()) {
      QStringList riga;
      for (int i = 0; i < q.fieldNames().size(); ++i) {
        const QVariant v = q.value(i);
        riga << (v.isNull() ? QStringLiteral("<null>")
                : v.typeId() == QMetaType::QByteArray ? QString::fromLatin1(v.toByteArray().toHex())
                : v.typeId() == QMetaType::QDateTime  ? v.toDateTime().toString(QStringLiteral("yyyy-MM-dd HH:mm:ss"))
                                                      : v.toString());
      }
      out << riga.join(QLatin1Char('|'));
    }
    return out;
  }
  // Compares the copy with the source by rows, table names and definitions. The last step inserts
  // a row into the copy, so this can be called only once on each copy, after any other check of
  // its contents.
  void confronta(db::Session& copia) {
    EXPECT_EQ(contenutoTabella(copia, QStringLiteral("PROVA"), QStringLiteral("ID")).join(QLatin1Char('\n')).toStdString(),
              contenutoTabella(dati(), QStringLiteral("PROVA"), QStringLiteral("ID")).join(QLatin1Char('\n')).toStdString());
    EXPECT_EQ(contenutoTabella(copia, QStringLiteral("ALTRA"), QStringLiteral("CODICE")),
              (QStringList{QStringLiteral("A1|7"), QStringLiteral("B2|7")}));
    EXPECT_EQ(contenutoTabella(copia, QStringLiteral("VERSIONE"), QStringLiteral("VERSIONE")), QStringList{QStringLiteral("2.21b")});
    // The local engine's full-text structures are tables of their own.
    QStringList tabelle = copia.tables();
    tabelle.removeIf([](const QString& t) { return t.contains(QLatin1String("_FTS")); });
    EXPECT_EQ(tabelle, (QStringList{QStringLiteral("ALTRA"), QStringLiteral("PROVA"), QStringLiteral("VERSIONE")}));
    for (const char* t : {"PROVA", "ALTRA"}) {
      db::TableDef a, b;
      ASSERT_TRUE(dati().describeTable(QLatin1String(t), &a));
      ASSERT_TRUE(copia.describeTable(QLatin1String(t), &b));
      EXPECT_EQ(b.fields, a.fields) << t;
      EXPECT_EQ(b.indexes, a.indexes) << t;
      EXPECT_EQ(b.fullTextFields, a.fullTextFields) << t;
    }
    // The counter goes on past the deleted row, as on the original.
    ASSERT_TRUE(copia.execute(QStringLiteral("INSERT INTO PROVA (COGNOME_RAGSOC) VALUES ('NUOVO')")));
    // IDs 1 and 2 are left and 3 was deleted. A counter carried over gives 4, one rebuilt from the
    // highest row would give 3.
    EXPECT_EQ(db::scalar(copia, QStringLiteral("SELECT MAX(ID) FROM PROVA")).toInt(), 4);
  }
  QTemporaryDir esterna;
};

TEST_P(BackupServer, LaCopiaLocaleHaLeStesseTabelleERighe) {
  QTemporaryDir dove;
  QString errore;
  // Starting from -1 shows that the progress function was really called. The total counts rows
  // over all the tables: 1 in VERSIONE, 2 in PROVA and 2 in ALTRA make 5, and the last call must
  // report all of them.
  qint64 ultimo = -1, totale = -1;
  ASSERT_TRUE(archive::CopiaArchivioInLocale(dati(), dove.path(),
                                             [&](qint64 f, qint64 t) {
                                               ultimo = f;
                                               totale = t;
                                               return true;
                                             },
                                             &errore))
      << errore.toStdString();
  EXPECT_EQ(totale, 5);
  EXPECT_EQ(ultimo, 5);
  // The copy reads inside a transaction on the caller's session, and has to end it before
  // returning.
  EXPECT_FALSE(dati().inTransaction());
  db::Session copia(QStringLiteral("Session_COPIA"));
  ASSERT_TRUE(copia.openLocal(dove.path()));
  EXPECT_EQ(db::scalar(copia, QStringLiteral("PRAGMA integrity_check")).toString(), QStringLiteral("ok"));
  confronta(copia);
  // A folder that already holds an archive is never written over.
  copia.close();
  EXPECT_FALSE(archive::CopiaArchivioInLocale(dati(), dove.path(), {}, &errore));
}

TEST_P(BackupServer, IlVbkSiRipristinaComeArchivioLocale) {
  const QString cartellaFile = esterna.filePath(QStringLiteral("ARCHIVIO"));
  scrivi(cartellaFile + QStringLiteral("/logo.bmp"), "logo");
  const QString vbk = esterna.filePath(QStringLiteral("server.VBK"));
  archive::SorgentiBackup s;
  s.cartellaDati = cartellaFile;
  // With a session given here the database comes from it, and the data folder supplies only the
  // files. In the ZIP the copy has the name of a local archive, which is why the ordinary restore
  // can take it.
  s.archivioServer = &dati();
  const archive::EsitoSalvataggio e = archive::SalvaBackup(s, false, vbk);
  ASSERT_EQ(e.esito, archive::BackupEseguito) << e.dettagli.toStdString();
  EXPECT_EQ(voci(vbk), (QStringList{QStringLiteral("archivio.db"), QStringLiteral("logo.bmp")}));

  const QString target = esterna.filePath(QStringLiteral("RIPRISTINO"));
  QDir().mkpath(target);
  QString dettagli;
  ASSERT_EQ(archive::RipristinaBackup(vbk, target, &dettagli), archive::RipristinoEseguito) << dettagli.toStdString();
  EXPECT_EQ(contenuto(target).value(QStringLiteral("logo.bmp")), QByteArray("logo"));
  db::Session copia(QStringLiteral("Session_RIPRISTINATO"));
  ASSERT_TRUE(copia.openLocal(target));
  confronta(copia);

  // The archive's folder of files not made yet: the ".VBK" holds the archive alone.
  s.cartellaDati = esterna.filePath(QStringLiteral("MAI_CREATA"));
  const QString soloArchivio = esterna.filePath(QStringLiteral("solo.VBK"));
  ASSERT_EQ(archive::SalvaBackup(s, false, soloArchivio).esito, archive::BackupEseguito);
  EXPECT_EQ(voci(soloArchivio), QStringList{QStringLiteral("archivio.db")});
}

// The progress call with 0 rows done comes after the counting and before the copying, and it is
// there that the second session adds its row. The copy must still hold 2 rows while the source has
// 3, so all tables are read from the one moment at which the copy began.
TEST_P(BackupServer, UnaFotografiaSolaMentreAltriScrivono) {
  if (GetParam() != db::Engine::PostgreSQL) GTEST_SKIP() << "readers and writers share a server archive only on the server";
  std::unique_ptr<db::Session> altra = archivio->nuovaSessione(QStringLiteral("Session_ALTRA"));
  ASSERT_TRUE(altra && altra->isOpen());
  QTemporaryDir dove;
  QString errore;
  bool scritto = false;
  // Once the copy has counted the rows, another workstation adds one and commits.
  ASSERT_TRUE(archive::CopiaArchivioInLocale(dati(), dove.path(),
                                             [&](qint64 f, qint64) {
                                               // The flag limits the insert to one, even if
                                               // progress is reported at 0 more than once.
                                               if (f == 0 && !scritto)
                                                 scritto = altra->execute(QStringLiteral(
                                                     "INSERT INTO ALTRA (CODICE, N) VALUES ('C3', 1)"));
                                               return true;
                                             },
                                             &errore))
      << errore.toStdString();
  ASSERT_TRUE(scritto);
  db::Session copia(QStringLiteral("Session_COPIA"));
  ASSERT_TRUE(copia.openLocal(dove.path()));
  EXPECT_EQ(righe(copia, QStringLiteral("ALTRA")), 2);
  EXPECT_EQ(righe(dati(), QStringLiteral("ALTRA")), 3);
}

TEST_P(BackupServer, ServerSenzaSessioneDaErrore) {
  shared::ModalitaServer = true;
  // In server mode with the session closed there is nothing to read from. The save has to end with
  // an error and a reason, and must not leave a file that could pass for a backup.
  dati().close();
  QString dettagli;
  EXPECT_EQ(archive::EseguiSalvataggio(false, esterna.filePath(QStringLiteral("x.VBK")), nullptr, &dettagli),
            archive::BackupErrore);
  EXPECT_FALSE(dettagli.isEmpty());
  EXPECT_FALSE(QFile::exists(esterna.filePath(QStringLiteral("x.VBK"))));
}

QUORLEN_SU_OGNI_MOTORE(BackupServer);

}  // namespace

// The child of InterrottoInOgniPuntoSiCompletaOSiAnnulla: a restore that kills its own
// process at the step named by the parent. Does nothing in an ordinary run.
TEST(RipristinoInterrotto, Figlio) {
  const QString fase = qEnvironmentVariable("QUORLEN_RIPRISTINO_FASE");
  // The variable is set only by the tests that start this program as a child.
  if (fase.isEmpty()) return;
  archive::OsservatoreSostituzione o;
  // Only the presence of the variable counts, not its value.
  o.senzaScambioAtomico = qEnvironmentVariableIsSet("QUORLEN_RIPRISTINO_DUE_RINOMINE");
  o.fase = [fase](const QString& f) {
    // This signal cannot be caught, so no destructor or clearing runs and the files stay exactly
    // as they are at this step, as in a power cut of the process alone.
    if (f == fase) ::raise(SIGKILL);
  };
  // In place before the word below is printed, since the parent starts its clock on that word. The
  // end of line also flushes it, otherwise it could stay in the buffer of the pipe.
  archive::ImpostaOsservatoreSostituzione(o);
  // "mai": killed from outside, at an instant of the parent's choosing.
  std::cout << "inizio" << std::endl;
  const int esito =
      archive::RipristinaBackup(qEnvironmentVariable("QUORLEN_RIPRISTINO_FILE"), qEnvironmentVariable("QUORLEN_RIPRISTINO_CARTELLA"));
  if (fase == QLatin1String("mai")) {
    EXPECT_EQ(esito, archive::RipristinoEseguito);
    return;
  }
  // Reached only if the named step was never announced. The child then exits normally, and the
  // parent reports that as a failure because it expects a killed process.
  FAIL() << "the restore went past the step " << fase.toStdString();
}

