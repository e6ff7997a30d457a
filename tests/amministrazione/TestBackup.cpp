// Backup and restore of a local archive: default names, what goes into each ZIP,
// the folders left out, a copy taken while another session writes, and restores
// that either succeed whole or leave the target exactly as it was.
#include "Fixture.h"
#include "archive/Backup.h"
#include "platform/db/Query.h"
#include "platform/zip/Zip.h"
#include "support/Ambiente.h"

#include <QDate>
#include <QTemporaryDir>
#include <algorithm>

using namespace amministrazione;

namespace {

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
  EXPECT_EQ(archive::NomeBackupSecondario(QStringLiteral("/b/Copia.VBK"), true), QStringLiteral("/b/Copia (PROTOCOLLI).VBKP"));
  EXPECT_EQ(archive::NomeBackupSecondario(QStringLiteral("/b/copia.vbk"), false),
            QStringLiteral("/b/copia (DOCUMENTI PRATICHE).VBKD"));
}

TEST(NomiBackup, CartellaDentroPerPrefisso) {
  EXPECT_TRUE(archive::CartellaDentro(QStringLiteral("/s/DATA/PROTOCOLLI"), QStringLiteral("/s/DATA")));
  EXPECT_TRUE(archive::CartellaDentro(QStringLiteral("/s/DATA/"), QStringLiteral("/s/DATA")));
  EXPECT_TRUE(archive::CartellaDentro(QStringLiteral("/s/DATA/x/../PRATICHE"), QStringLiteral("/s/DATA")));
  EXPECT_FALSE(archive::CartellaDentro(QStringLiteral("/s/DATA2/PROTOCOLLI"), QStringLiteral("/s/DATA")));
  EXPECT_FALSE(archive::CartellaDentro(QStringLiteral("/s"), QStringLiteral("/s/DATA")));
}

class Backup : public testsupport::ProvaArchivio {
 protected:
  void SetUp() override {
    ProvaArchivio::SetUp();
    if (HasFatalFailure()) return;
    cartella = archivio->nome();
    crea(testsupport::definizione("VERSIONE", {{"VERSIONE", 'A', 10}}));
    crea(testsupport::definizione("PROVA", {{"ID", '+'}, {"NOME", 'A', 40}}, {"*Primario:ID", "NomeIndex:NOME"}));
    esegui(QStringLiteral("INSERT INTO VERSIONE (VERSIONE) VALUES ('2.21b')"));
    for (const char* n : {"ROSSI", "BIANCHI", "VERDI"}) esegui(QStringLiteral("INSERT INTO PROVA (NOME) VALUES (?)"), {QLatin1String(n)});
    scrivi(cartella + QStringLiteral("/note.txt"), "note");
    scrivi(cartella + QStringLiteral("/MODELLI/lettera.txt"), "lettera");
    ASSERT_TRUE(esterna.isValid());
  }
  archive::SorgentiBackup sorgenti(const QString& protocolli = {}, const QString& documenti = {}) const {
    return {cartella, protocolli, documenti};
  }
  QString cartella;
  QTemporaryDir esterna;
};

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
  const archive::EsitoSalvataggio e = archive::SalvaBackup(sorgenti(fuori, dentro), true, vbk);
  ASSERT_EQ(e.esito, archive::BackupEseguito) << e.dettagli.toStdString();
  const QString vbkp = archive::NomeBackupSecondario(vbk, true);
  EXPECT_EQ(voci(vbkp), QStringList{QStringLiteral("2026/p1.pdf")});
  EXPECT_FALSE(QFile::exists(archive::NomeBackupSecondario(vbk, false)));
  EXPECT_TRUE(voci(vbk).contains(QStringLiteral("PRATICHE/d1.pdf")));
  EXPECT_EQ(e.fileSalvati, QStringLiteral("- ") + vbk + QStringLiteral("\r\n- ") + vbkp);
  QDir(cartella + QStringLiteral("2")).removeRecursively();
}

TEST_P(Backup, NellaCartellaDatiRifiutatoInUnaSottocartellaAccettato) {
  EXPECT_EQ(archive::SalvaBackup(sorgenti(), true, cartella + QStringLiteral("/x.VBK")).esito, archive::BackupNellArchivio);
  EXPECT_FALSE(QFile::exists(cartella + QStringLiteral("/x.VBK")));
  const QString sotto = cartella + QStringLiteral("/MODELLI/x.VBK");
  scrivi(cartella + QStringLiteral("/MODELLI/altro.VBK.a1B2c3"), "in scrittura");
  ASSERT_EQ(archive::SalvaBackup(sorgenti(), true, sotto).esito, archive::BackupEseguito);
  // Neither the file being written nor another backup in progress goes in.
  EXPECT_EQ(voci(sotto), (QStringList{QStringLiteral("MODELLI/lettera.txt"), QStringLiteral("archivio.db"),
                                      QStringLiteral("note.txt")}));
}

TEST_P(Backup, CopiaConsistenteMentreUnAltroScrive) {
  std::unique_ptr<db::Session> altra = archivio->nuovaSessione(QStringLiteral("Session_ALTRA"));
  ASSERT_TRUE(altra && altra->isOpen());
  ASSERT_TRUE(altra->begin());
  ASSERT_TRUE(altra->execute(QStringLiteral("INSERT INTO PROVA (NOME) VALUES ('NON SALVATO')")));
  const QString vbk = esterna.filePath(QStringLiteral("c.VBK"));
  ASSERT_EQ(archive::SalvaBackup(sorgenti(), false, vbk).esito, archive::BackupEseguito);
  ASSERT_TRUE(altra->commit());
  QTemporaryDir dove;
  ASSERT_TRUE(compressione::EstraiZip(vbk, dove.path()));
  db::Session copia(QStringLiteral("Session_COPIA"));
  ASSERT_TRUE(copia.openLocal(dove.path()));
  EXPECT_EQ(db::scalar(copia, QStringLiteral("PRAGMA integrity_check")).toString(), QStringLiteral("ok"));
  EXPECT_EQ(righe(copia, QStringLiteral("PROVA")), 3);
}

class Ripristino : public Backup {
 protected:
  void SetUp() override {
    Backup::SetUp();
    if (HasFatalFailure()) return;
    vbk = esterna.filePath(QStringLiteral("r.VBK"));
    ASSERT_EQ(archive::SalvaBackup(sorgenti(), true, vbk).esito, archive::BackupEseguito);
    // The target: another archive with other rows and a file of its own.
    ASSERT_TRUE(bersaglio.isValid());
    target = bersaglio.filePath(QStringLiteral("DATA"));
    QDir().mkpath(target);
    db::Session s(QStringLiteral("Session_TARGET"));
    ASSERT_TRUE(s.openLocal(target));
    ASSERT_TRUE(s.createTable(testsupport::definizione("PROVA", {{"ID", '+'}, {"NOME", 'A', 40}})));
    ASSERT_TRUE(s.execute(QStringLiteral("INSERT INTO PROVA (NOME) VALUES ('UNICO')")));
    s.close();
    scrivi(target + QStringLiteral("/note.txt"), "vecchie note");
    scrivi(target + QStringLiteral("/proprio.txt"), "resta");
    prima = contenuto(target);
  }
  void verificaInvariato() {
    EXPECT_EQ(contenuto(target), prima);
    const QStringList resti = QDir(bersaglio.path()).entryList(QDir::AllEntries | QDir::Hidden | QDir::NoDotAndDotDot);
    EXPECT_EQ(resti, QStringList{QStringLiteral("DATA")}) << resti.join(QLatin1Char(',')).toStdString();
  }
  QString vbk, target;
  QTemporaryDir bersaglio;
  QMap<QString, QByteArray> prima;
};

TEST_P(Ripristino, UnBackupBuonoSiRipristina) {
  QString dettagli;
  ASSERT_EQ(archive::RipristinaBackup(vbk, target, &dettagli), archive::RipristinoEseguito) << dettagli.toStdString();
  const auto dopo = contenuto(target);
  EXPECT_EQ(dopo.value(QStringLiteral("note.txt")), QByteArray("note"));
  EXPECT_EQ(dopo.value(QStringLiteral("MODELLI/lettera.txt")), QByteArray("lettera"));
  EXPECT_EQ(dopo.value(QStringLiteral("proprio.txt")), QByteArray("resta"));
  db::Session s(QStringLiteral("Session_RIPRISTINATO"));
  ASSERT_TRUE(s.openLocal(target));
  EXPECT_EQ(righe(s, QStringLiteral("PROVA")), 3);
  EXPECT_EQ(QDir(bersaglio.path()).entryList(QDir::AllEntries | QDir::Hidden | QDir::NoDotAndDotDot),
            QStringList{QStringLiteral("DATA")});
}

TEST_P(Ripristino, ZipTroncatoOArchivioDanneggiatoNonToccanoNulla) {
  QFile f(vbk);
  ASSERT_TRUE(f.open(QIODevice::ReadOnly));
  const QByteArray intero = f.readAll();
  f.close();
  const QString troncato = esterna.filePath(QStringLiteral("troncato.VBK"));
  scrivi(troncato, intero.left(intero.size() / 2));
  EXPECT_EQ(archive::RipristinaBackup(troncato, target), archive::RipristinoErrore);
  verificaInvariato();

  QTemporaryDir finto;
  scrivi(finto.filePath(QStringLiteral("archivio.db")), QByteArray("SQLite format 3").append(4096, 'x'));
  scrivi(finto.filePath(QStringLiteral("note.txt")), "nuove");
  const QString danneggiato = esterna.filePath(QStringLiteral("danneggiato.VBK"));
  ASSERT_TRUE(compressione::CreaZip(danneggiato, {{finto.filePath(QStringLiteral("archivio.db")), QStringLiteral("archivio.db")},
                                                  {finto.filePath(QStringLiteral("note.txt")), QStringLiteral("note.txt")}}));
  EXPECT_EQ(archive::RipristinaBackup(danneggiato, target), archive::RipristinoErrore);
  verificaInvariato();
}

TEST_P(Ripristino, RifiutatoMentreUnAltroProcessoTieneLArchivio) {
  testsupport::Archivio tenuto(db::Engine::SQLite);
  ASSERT_TRUE(tenuto.ok());
  testsupport::AltroProcesso altro(tenuto);
  ASSERT_TRUE(altro.pronto()) << altro.uscita().toStdString();
  const auto primaTenuto = contenuto(tenuto.nome());
  QString dettagli;
  EXPECT_EQ(archive::RipristinaBackup(vbk, tenuto.nome(), &dettagli), archive::RipristinoErrore);
  EXPECT_EQ(contenuto(tenuto.nome()), primaTenuto);
}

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

// Backup and restore are for local archives: the server's own copy is another matter.
INSTANTIATE_TEST_SUITE_P(Locale, Backup, ::testing::Values(db::Engine::SQLite), testsupport::NomeMotore());
INSTANTIATE_TEST_SUITE_P(Locale, Ripristino, ::testing::Values(db::Engine::SQLite), testsupport::NomeMotore());

}  // namespace

QUORLEN_PROCESSO_ESTERNO()
