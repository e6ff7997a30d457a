/*
 * Checks the helpers that open, name, list, copy, compare and delete files, using real files in a
 * temporary folder. The fixture stands in for the user and the desktop: URLs to be opened land in
 * a list, and messages are recorded and answered from a queue. A test writes its files, queues an
 * answer where a question is due, makes the call, then looks at the result, the URLs, the last
 * message and the disk. Later steps often build on files left by earlier ones, so their order
 * matters.
 */
#include "shared/dati/FileSistema.h"

#include "shared/dati/Globali.h"
#include "shared/dati/Messaggi.h"

#include <QCoreApplication>
#include <QDir>
#include <QFileInfo>
#include <QFile>
#include <QTemporaryDir>
#include <gtest/gtest.h>

using namespace shared;

namespace {
// GoogleTest builds a new fixture object for each test, so the folder, the URL list and the
// opener's result start fresh. The opener and the message responder live outside the object and
// have to be switched back by hand.
class FileSistema : public ::testing::Test {
 protected:
  void SetUp() override {
    ASSERT_TRUE(dir.isValid());
    RisponditoreMessaggi::attiva();
    RisponditoreMessaggi::azzera();
    ImpostaApritoreUrl([this](const QUrl& u) {
      aperti.append(u);
      return apritoreRiesce;
    });
  }
  void TearDown() override {
    // The installed lambda holds a pointer to this object, so it has to go before the object is
    // destroyed.
    ImpostaApritoreUrl(nullptr);
    RisponditoreMessaggi::disattiva();
  }
  // Writes the bytes without line end translation and replaces a file of the same name. Subfolders
  // in the name must exist already, because QFile::open does not create them.
  QString scrivi(const QString& nome, const QByteArray& contenuto, bool eseguibile = false) {
    const QString p = dir.path() + QLatin1Char('/') + nome;
    QFile f(p);
    EXPECT_TRUE(f.open(QIODevice::WriteOnly));
    f.write(contenuto);
    f.close();
    if (eseguibile) f.setPermissions(f.permissions() | QFile::ExeOwner | QFile::ExeUser);
    return p;
  }
  QString ultimoMessaggio() const {
    return RisponditoreMessaggi::mostrati().isEmpty() ? QString() : RisponditoreMessaggi::mostrati().back().testo;
  }
  QTemporaryDir dir;
  QList<QUrl> aperti;
  bool apritoreRiesce = true;
};
}  // namespace

TEST_F(FileSistema, ApriFileDocumentiSiProgrammiNo) {
  const QString pdf = scrivi(QStringLiteral("relazione.pdf"), "%PDF-1.4\n");
  EXPECT_TRUE(ApriFile(pdf));
  ASSERT_EQ(aperti.size(), 1);
  EXPECT_EQ(aperti.front().toLocalFile(), pdf);

  EXPECT_FALSE(ApriFile(dir.path() + QStringLiteral("/manca.pdf")));
  EXPECT_EQ(ultimoMessaggio(), QStringLiteral("Impossibile avviare il file\nFile non trovato."));

  // Name, content and execute bit vary: script.sh is refused without the bit, and fattura.pdf
  // despite its document name, as it starts with the ELF signature. That literal is split after
  // \x7f because the E of ELF is a hex digit and would be read as part of the escape.
  const struct { const char* nome; QByteArray contenuto; bool eseguibile; } rifiutati[] = {
      {"script.sh", "#!/bin/sh\necho ciao\n", false},
      {"senza-estensione", "#!/bin/sh\necho ciao\n", true},
      {"programma.exe", "MZ\x90\x00", false},
      {"avvio.desktop", "[Desktop Entry]\nExec=xterm\n", false},
      {"fattura.pdf", QByteArray("\x7f" "ELF\x02\x01", 6), true},
  };
  for (const auto& r : rifiutati) {
    aperti.clear();
    EXPECT_FALSE(ApriFile(scrivi(QString::fromLatin1(r.nome), r.contenuto, r.eseguibile))) << r.nome;
    EXPECT_TRUE(aperti.isEmpty()) << r.nome;
    EXPECT_TRUE(ultimoMessaggio().startsWith(QStringLiteral("Impossibile avviare il file\n"))) << r.nome;
  }
  // A document with the executable bit (as removable drives set it) still opens.
  aperti.clear();
  EXPECT_TRUE(ApriFile(scrivi(QStringLiteral("da-chiavetta.txt"), "testo\n", true)));
  EXPECT_EQ(aperti.size(), 1);
}

TEST_F(FileSistema, ApriFileIndirizziEProgrammaMancante) {
  EXPECT_TRUE(ApriFile(QStringLiteral("https://www.example.com/pagina")));
  EXPECT_TRUE(ApriFile(QStringLiteral("www.example.com")));
  ASSERT_EQ(aperti.size(), 2);
  EXPECT_EQ(aperti.at(1), QUrl(QStringLiteral("http://www.example.com")));
  aperti.clear();
  EXPECT_FALSE(ApriFile(QStringLiteral("javascript:alert(1)")));
  EXPECT_TRUE(aperti.isEmpty());

  // From here the opener itself reports failure, which must give a different message with the bare
  // file name and no folder.
  apritoreRiesce = false;
  EXPECT_FALSE(ApriFile(scrivi(QStringLiteral("disegno.xyz"), "x")));
  EXPECT_EQ(ultimoMessaggio(), QStringLiteral("Impossibile avviare il file\nNessun programma è impostato su questo computer "
                                              "per aprire il file \"disegno.xyz\"."));
  // A PDF without a viewer names the file too, whatever program the desktop lacks.
  EXPECT_FALSE(ApriFile(scrivi(QStringLiteral("Parcella 0001.PDF"), "%PDF-1.4")));
  EXPECT_EQ(ultimoMessaggio(), QStringLiteral("Impossibile avviare il file\nNessun programma è impostato su questo computer "
                                              "per aprire il file \"Parcella 0001.PDF\"."));
}

// Each expected name follows from what the earlier steps left in the folder. A call returns a name
// without creating the file, which is why number 2 is still free when it comes up a second time.
TEST_F(FileSistema, NomeDocumentoUscita) {
  const QString base = dir.path() + QStringLiteral("/Parcella");
  // Nothing there yet: the plain name.
  EXPECT_EQ(NomeDocumentoUscita(base, QStringLiteral("PDF"), DocumentoEsistente::Chiedi), base + QStringLiteral(".PDF"));
  scrivi(QStringLiteral("Parcella.PDF"), "1");
  scrivi(QStringLiteral("Parcella (1).PDF"), "2");
  // No keeps the existing files and takes the first free number.
  RisponditoreMessaggi::accodaRisposta(Pulsante::No);
  EXPECT_EQ(NomeDocumentoUscita(base, QStringLiteral("PDF"), DocumentoEsistente::Chiedi), base + QStringLiteral(" (2).PDF"));
  EXPECT_EQ(ultimoMessaggio(),
            QStringLiteral("Documento già esistente. Sovrascrivere? (Premendo NO verrà creato il documento \"Parcella (2)\")."));
  // Cancel gives no name at all.
  RisponditoreMessaggi::accodaRisposta(Pulsante::Cancel);
  EXPECT_TRUE(NomeDocumentoUscita(base, QStringLiteral("PDF"), DocumentoEsistente::Chiedi).isEmpty());
  // Yes deletes the existing file and reuses its name.
  RisponditoreMessaggi::accodaRisposta(Pulsante::Yes);
  EXPECT_EQ(NomeDocumentoUscita(base, QStringLiteral("PDF"), DocumentoEsistente::Chiedi), base + QStringLiteral(".PDF"));
  EXPECT_FALSE(QFile::exists(base + QStringLiteral(".PDF")));
  // Without asking the existing file stays.
  scrivi(QStringLiteral("Parcella.PDF"), "1");
  EXPECT_EQ(NomeDocumentoUscita(base, QStringLiteral("PDF"), DocumentoEsistente::NuovoNome), base + QStringLiteral(" (2).PDF"));
  // Overwrite deletes.
  EXPECT_EQ(NomeDocumentoUscita(base, QStringLiteral("PDF"), DocumentoEsistente::Sovrascrivi), base + QStringLiteral(".PDF"));
  EXPECT_FALSE(QFile::exists(base + QStringLiteral(".PDF")));
  // Characters no file name may hold are removed from the name, not from the folder.
  EXPECT_EQ(NomeDocumentoUscita(dir.path() + QStringLiteral("/A:B*C?\"D\""), QStringLiteral("pdf"), DocumentoEsistente::NuovoNome),
            dir.path() + QStringLiteral("/ABCD.pdf"));
}

// The first argument picks the base: 0 the documents folder, 1 its Pratiche subfolder, 3 the
// folder passed second. With 1 as third argument a non-null archive code adds a subfolder, its
// slashes turned into hyphens so that 12/2018 stays one folder, 12-2018.
TEST_F(FileSistema, CartellePratiche) {
  CartellaDocumenti = QStringLiteral("/home/studio/Documenti");
  const QString arch = QStringLiteral("12/2018");
  EXPECT_EQ(CartellaPraticheDa(1, {}, 1, &arch), QStringLiteral("/home/studio/Documenti/Pratiche/12-2018/"));
  EXPECT_EQ(CartellaPraticheDa(1, {}, 0, &arch), QStringLiteral("/home/studio/Documenti/Pratiche"));
  EXPECT_EQ(CartellaPraticheDa(0, {}, 1, nullptr), QStringLiteral("/home/studio/Documenti"));
  EXPECT_EQ(CartellaPraticheDa(3, QStringLiteral("/srv/pratiche"), 0, nullptr), QStringLiteral("/srv/pratiche"));
  // A typed archive code never climbs out of the base folder.
  const QString risalita = QStringLiteral("..");
  EXPECT_EQ(CartellaPraticheDa(3, QStringLiteral("/srv/pratiche"), 1, &risalita), QStringLiteral("/srv/pratiche"));
  const QString conBarre = QStringLiteral("../../etc");
  EXPECT_EQ(CartellaPraticheDa(3, QStringLiteral("/srv/pratiche"), 1, &conBarre), QStringLiteral("/srv/pratiche/..-..-etc/"));
  // This is a global and not part of the fixture, so a later test would otherwise still see the
  // folder.
  CartellaDocumenti.clear();
}

// The refused paths are empty, blank, relative, the root or the home folder. /tmp/.. belongs here
// because it turns out to be the root only once it is normalised.
TEST_F(FileSistema, EliminaCartellaRifiutaPercorsiPericolosi) {
  for (const QString& p : {QString(), QStringLiteral("  "), QStringLiteral("/"), QStringLiteral("relativa/cartella"),
                           QStringLiteral("/tmp/.."), QDir::homePath()})
    EXPECT_FALSE(EliminaCartella(p)) << p.toStdString();
  const QString c = dir.path() + QStringLiteral("/da-eliminare/sotto");
  ASSERT_TRUE(CreaCartella(c));
  scrivi(QStringLiteral("da-eliminare/sotto/f.txt"), "x");
  EXPECT_TRUE(EliminaCartella(dir.path() + QStringLiteral("/da-eliminare")));
  EXPECT_FALSE(EsisteCartella(dir.path() + QStringLiteral("/da-eliminare")));
}

TEST_F(FileSistema, ElenchiCopieETesti) {
  ASSERT_TRUE(CreaCartella(dir.path() + QStringLiteral("/a/b")));
  scrivi(QStringLiteral("uno.TXT"), "x");
  scrivi(QStringLiteral("a/due.txt"), "x");
  scrivi(QStringLiteral("a/b/tre.txt"), "x");
  scrivi(QStringLiteral("a/b/quattro.pdf"), "x");
  QStringList l;
  // The pattern ignores letter case, so uno.TXT counts along with due.txt and tre.txt, which makes
  // 3. Text files created further down would raise that number, so the listing comes first.
  ElencaFileRicorsivo(dir.path(), QStringLiteral("*.txt"), l, true);
  EXPECT_EQ(l.size(), 3);
  EXPECT_TRUE(l.contains(dir.path() + QStringLiteral("/a/b/tre.txt")));
  l.clear();
  ElencaCartella(dir.path() + QStringLiteral("/a"), l);
  EXPECT_EQ(l, (QStringList{dir.path() + QStringLiteral("/a/b"), dir.path() + QStringLiteral("/a/due.txt")}));

  EXPECT_TRUE(CopiaFileShell(dir.path() + QStringLiteral("/uno.TXT"), dir.path() + QStringLiteral("/a")));
  EXPECT_TRUE(EsisteFile(dir.path() + QStringLiteral("/a/uno.TXT")));
  EXPECT_FALSE(CopiaFileShell(dir.path() + QStringLiteral("/a"), dir.path() + QStringLiteral("/x")));

  const QString f = dir.path() + QStringLiteral("/conf.txt");
  ASSERT_TRUE(ScriviFileTesto(QStringLiteral("VERSIONE=  2.21b  \nNOTE: una VERSIONE=x"), f));
  // The value is the rest of the line after the key, trimmed. A key met only in the middle of a
  // line, like una, yields an empty string.
  EXPECT_EQ(LeggiValoreDaFileTesto(f, QStringLiteral("VERSIONE=")), QStringLiteral("2.21b"));
  EXPECT_EQ(LeggiValoreDaFileTesto(f, QStringLiteral("una")), QString());
  QStringList righe;
  ASSERT_TRUE(LeggiFileTesto(f, righe));
  EXPECT_EQ(righe.size(), 2);
  // A file of the earlier program in its single-byte code page reads right.
  const QString ansi = scrivi(QStringLiteral("ansi.txt"), "citt\xe0\r\n");
  righe.clear();
  // The byte 0xE0 before a carriage return is not valid UTF-8 and has to come out as à. The
  // closing line end adds no empty second line.
  ASSERT_TRUE(LeggiFileTesto(ansi, righe));
  EXPECT_EQ(righe, QStringList{QStringLiteral("città")});
  EXPECT_FALSE(LeggiFileTesto(dir.path() + QStringLiteral("/manca.txt"), righe));
}

// The result is a percentage cut to a whole number. The values fit a comparison by two bytes: ab,
// cd, ef against ab, Xd, ef agree in 2 of 3, giving 66, and ab, c against ab, d in 1 of 2, giving
// 50. Different lengths give 0 even when the beginning is shared, and two empty files give 100.
TEST_F(FileSistema, ConfrontaFile) {
  const QString a = scrivi(QStringLiteral("a"), "abcdef"), b = scrivi(QStringLiteral("b"), "abXdef");
  const QString v1 = scrivi(QStringLiteral("v1"), ""), v2 = scrivi(QStringLiteral("v2"), "");
  const QString d1 = scrivi(QStringLiteral("d1"), "abc"), d2 = scrivi(QStringLiteral("d2"), "abd");
  EXPECT_EQ(ConfrontaFile(a, a), 100);
  EXPECT_EQ(ConfrontaFile(a, b), 66);
  EXPECT_EQ(ConfrontaFile(a, d1), 0);
  EXPECT_EQ(ConfrontaFile(v1, v2), 100);
  EXPECT_EQ(ConfrontaFile(d1, d2), 50);
}

TEST_F(FileSistema, ProcessiEVersione) {
  // The test program looks for itself, a process sure to be running, and in capitals to show that
  // letter case does not matter.
  EXPECT_TRUE(ProcessoInEsecuzione(QFileInfo(QCoreApplication::applicationFilePath()).fileName().toUpper()));
  EXPECT_FALSE(ProcessoInEsecuzione(QStringLiteral("nessun-programma-con-questo-nome")));
  EXPECT_EQ(VersioneFileProgramma().split(QLatin1Char('.')).size(), 4);
}
