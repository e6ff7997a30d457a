/*
 * Builds small practice-type packages, zip files holding a tables database and optional extra
 * files, imports them into a test archive and checks rows, copied files and messages. The fixture
 * turns rows held in memory into a package, and the test bodies import it and then query the
 * archive through the session. Package keys are arbitrary small numbers, so results are looked up
 * by description and compared through the keys the archive gave. The last test uses shipped
 * packages instead, first imported one by one, then through the archive update, which needs them
 * in the system folder too.
 */
#include "ArchivioFabbrica.h"

#include "archive/Dizionario.h"
#include "archive/ImportaTipologiaPratica.h"
#include "platform/zip/Zip.h"

#include <QDir>
#include <QFileInfo>

using archive::EsitoTipologia;

namespace {

// A package written by the test: rows per table (field list, then values), extra files.
struct Pacchetto {
  // Each row carries its own field list, so rows of one table may fill different columns. An empty
  // vector still yields the table, with no rows in it.
  QVector<std::pair<QStringList, QVariantList>> pratiche, adempimenti, variabili;
  // Each entry pairs a file on disk with the name it gets inside the zip.
  QList<compressione::Voce> allegati;
};

// GoogleTest makes a new fixture object for each test, so the temporary folders start empty every
// time. The helpers write package rows with fixed keys; the tests then follow the new keys in the
// archive.
class TipologiaPratica : public prova::ArchivioFabbrica {
 protected:
  // Writes the tables database, zips it with the extra files and returns the zip's path. It
  // returns a value, so its own checks are EXPECT: GoogleTest allows ASSERT only in functions
  // returning void.
  QString scrivi(const Pacchetto& p, const QString& nome = QStringLiteral("PROVA.ITR")) {
    // The package name is part of the database name, so packages made in one test do not share a
    // file. PacchettiNonValidi relies on this form when it opens "tipologia-INTERO.ITR.db".
    const QString db = pacchetti.filePath(QStringLiteral("tipologia-") + nome + QStringLiteral(".db"));
    {
      // The session lives only in this inner block: it is destroyed before the database file is
      // read into the zip.
      db::Session s(QStringLiteral("PacchettoProva"));
      EXPECT_TRUE(s.openFile(db));
      // An ASSERT that fails in here leaves only this lambda; the following tables and the zip are
      // still attempted, and the test is marked failed.
      const auto tabella = [&](const char* t, const QVector<std::pair<QStringList, QVariantList>>& righe) {
        QVector<db::TableDef> def;
        // The table layout is read from the system dictionary rather than written here, so the
        // package follows the dictionary's columns.
        ASSERT_TRUE(archive::LeggiDizionario(sistema, QLatin1String(t), &def));
        ASSERT_TRUE(s.createTable(def.first()));
        for (const auto& [campi, valori] : righe) {
          QString e;
          ASSERT_TRUE(archive::passi::inserisci(s, QLatin1String(t), campi, valori, &e)) << e.toStdString();
        }
      };
      tabella("TIPOLOGIEPRATICHE", p.pratiche);
      tabella("TIPOLOGIEADEMPIMENTI", p.adempimenti);
      tabella("VARIABILI", p.variabili);
    }
    // The tables file goes in under the fixed name the importer expects, whatever its name on
    // disk.
    QList<compressione::Voce> voci{{db, QLatin1String(archive::FileTabellePacchetto)}};
    voci += p.allegati;
    const QString zip = pacchetti.filePath(nome);
    QString e;
    EXPECT_TRUE(compressione::CreaZip(zip, voci, &e)) << e.toStdString();
    return zip;
  }
  // ORDINE takes the same number as the key. An adempimento of 0 means the row links no step tree,
  // as for a category.
  static std::pair<QStringList, QVariantList> pratica(int id, int padre, const char* d, int adempimento = 0) {
    return {{"IDUNICO", "PADRE", "ORDINE", "DESCRIZIONE", "IDADEMPIMENTO"}, {id, padre, id, QString::fromUtf8(d), adempimento}};
  }
  // PADRE 0 makes the step the root of a tree; otherwise it names the key of the step above.
  // ORDINE equals the key here too, which the first test uses to check the renumbering.
  static std::pair<QStringList, QVariantList> passo(int id, int padre, const char* d, const char* modello = "") {
    return {{"IDUNICO", "PADRE", "ORDINE", "DESCRIZIONE", "MODELLODSP"}, {id, padre, id, QString::fromUtf8(d), QString::fromUtf8(modello)}};
  }
  // A variable row with CATEGORIA 0 is itself a category; the others hold the key of their
  // category row.
  static std::pair<QStringList, QVariantList> variabile(int id, int categoria, const char* nome) {
    return {{"IDUNICO", "CATEGORIA", "NOME", "VALORE"}, {id, categoria, QString::fromUtf8(nome), QStringLiteral("v")}};
  }
  // This overload returns the precise outcome. The one taking a bool, called directly by some
  // tests, returns only true or false and leaves its text with RisponditoreMessaggi.
  EsitoTipologia importa(const QString& pacchetto) { return archive::ImportaTipologiaPratica(sessione(), pacchetto, cartellaModelli.path()); }
  // The smallest package with every relation in it: a category, a type and a variant under it, and
  // two step trees. It carries no extra files; a test adds them when it needs them.
  Pacchetto base() {
    Pacchetto p;
    // Three levels: EDILIZIA (1) holds SCIA (2), which holds Variante (3). SCIA links the tree
    // rooted at 10 and Variante the one rooted at 20.
    p.pratiche = {pratica(1, 0, "EDILIZIA"), pratica(2, 1, "SCIA", 10), pratica(3, 2, "Variante", 20)};
    // Tree 10 is a chain, 10 > 11 > 12, so a copy must follow more than one level. The model path
    // uses backslashes, while the zip entry and the copied file use forward slashes.
    p.adempimenti = {passo(10, 0, "PRATICA SCIA"), passo(11, 10, "Modulo", "Modelli\\Edilizia\\Scia.roviv"), passo(12, 11, "Allegato"),
                     passo(20, 0, "VARIANTE")};
    // Variables 2 and 3 belong to category 1, which is in the package. Variable 4 names category
    // 99, which has no row, so it has nowhere to go.
    p.variabili = {variabile(1, 0, "EDILIZIA"), variabile(2, 1, "DATA-SCIA"), variabile(3, 1, "GIA-PRESENTE"), variabile(4, 99, "ORFANA")};
    return p;
  }
  QTemporaryDir pacchetti, cartellaModelli;
};

}  // namespace

TEST_P(TipologiaPratica, ImportaUnaVoltaConAlberiEVariabili) {
  // A variable with a name the package also has, but under category 5, so a later query can tell
  // whether the import moved or duplicated it.
  inserisci(QStringLiteral("VARIABILI"), {QStringLiteral("CATEGORIA"), QStringLiteral("NOME")}, {5, QStringLiteral("GIA-PRESENTE")});
  Pacchetto p = base();
  const QString modello = pacchetti.filePath(QStringLiteral("Scia.roviv"));
  QFile f(modello);
  ASSERT_TRUE(f.open(QIODevice::WriteOnly));
  f.write("<html>modello</html>");
  f.close();
  // One file on disk serves both entries; only the names inside the zip differ, the second
  // pointing above the folder it is unpacked into.
  p.allegati = {{modello, QStringLiteral("Modelli/Edilizia/Scia.roviv")}, {modello, QStringLiteral("../fuori.roviv")}};
  const QString itr = scrivi(p);
  ASSERT_EQ(importa(itr), EsitoTipologia::Importata);
  // An entry named "../x" stays inside the work folder, which is gone afterwards.
  EXPECT_FALSE(QFile::exists(shared::TempPath + QStringLiteral("/fuori.roviv")));
  EXPECT_TRUE(QDir(shared::TempPath).entryList(QDir::NoDotAndDotDot | QDir::AllEntries).isEmpty());

  const QVariant categoria = valore(QStringLiteral("SELECT IDUNICO FROM TIPOLOGIEPRATICHE WHERE DESCRIZIONE = ?"), {QStringLiteral("EDILIZIA")});
  const QVariant tipo = valore(QStringLiteral("SELECT IDUNICO FROM TIPOLOGIEPRATICHE WHERE DESCRIZIONE = ?"), {QStringLiteral("SCIA")});
  // The package's PADRE values 1 and 2 mean nothing in the archive: the links must follow the new
  // keys of the parent rows.
  EXPECT_EQ(valore(QStringLiteral("SELECT PADRE FROM TIPOLOGIEPRATICHE WHERE IDUNICO = ?"), {tipo}), categoria);
  EXPECT_EQ(valore(QStringLiteral("SELECT PADRE FROM TIPOLOGIEPRATICHE WHERE DESCRIZIONE = ?"), {QStringLiteral("Variante")}), tipo);
  // Two trees, each copied once under its new keys.
  const QVariant radice = valore(QStringLiteral("SELECT IDADEMPIMENTO FROM TIPOLOGIEPRATICHE WHERE IDUNICO = ?"), {tipo});
  EXPECT_EQ(valore(QStringLiteral("SELECT DESCRIZIONE FROM TIPOLOGIEADEMPIMENTI WHERE IDUNICO = ?"), {radice}).toString(), QStringLiteral("PRATICA SCIA"));
  // In the package the root has ORDINE 10 and key 10. The copy must carry its new key in both
  // columns, not keep the old 10 as its order.
  EXPECT_EQ(valore(QStringLiteral("SELECT ORDINE FROM TIPOLOGIEADEMPIMENTI WHERE IDUNICO = ?"), {radice}), radice);
  // Walks down the copied tree by PADRE: the root's child is Modulo, and Modulo's child must be
  // Allegato, so both lower levels were linked again.
  const QVariant modulo = valore(QStringLiteral("SELECT IDUNICO FROM TIPOLOGIEADEMPIMENTI WHERE PADRE = ?"), {radice});
  EXPECT_EQ(valore(QStringLiteral("SELECT DESCRIZIONE FROM TIPOLOGIEADEMPIMENTI WHERE PADRE = ?"), {modulo}).toString(), QStringLiteral("Allegato"));
  EXPECT_EQ(valore(QStringLiteral("SELECT COUNT(*) FROM TIPOLOGIEADEMPIMENTI WHERE DESCRIZIONE = ?"), {QStringLiteral("VARIANTE")}).toInt(), 1);
  // The model lands in a folder the copy creates.
  EXPECT_TRUE(QFile::exists(cartellaModelli.path() + QStringLiteral("/Modelli/Edilizia/Scia.roviv")));
  // Variables: the new one under a new category, the known one and the orphan left out.
  EXPECT_EQ(colonna(QStringLiteral("SELECT NOME FROM VARIABILI ORDER BY NOME")), (QStringList{"DATA-SCIA", "EDILIZIA", "GIA-PRESENTE"}));
  // Still 5: the existing variable kept its category instead of taking the one that came with the
  // package.
  EXPECT_EQ(valore(QStringLiteral("SELECT CATEGORIA FROM VARIABILI WHERE NOME = ?"), {QStringLiteral("GIA-PRESENTE")}).toInt(), 5);

  // Again: the type is there, nothing changes; the interactive form says so.
  ASSERT_EQ(importa(itr), EsitoTipologia::GiaPresente);
  // Empties the recorded messages, so the list compared below holds only what the next call says.
  shared::RisponditoreMessaggi::azzera();
  EXPECT_FALSE(archive::ImportaTipologiaPratica(sessione(), itr, false));
  EXPECT_EQ(shared::RisponditoreMessaggi::testi(), QStringList{QStringLiteral("La tipologia di pratica \"SCIA\" è già presente in archivio.")});
  // Still the three rows of the first import: EDILIZIA, SCIA and Variante.
  EXPECT_EQ(valore(QStringLiteral("SELECT COUNT(*) FROM TIPOLOGIEPRATICHE")).toInt(), 3);
}

TEST_P(TipologiaPratica, AlberoEsistenteEModelloPresente) {
  // A root step with the same description as the package's tree 10, but with no children, so a
  // reused tree can be told from a copied one.
  const qint64 esistente = inserisci(QStringLiteral("TIPOLOGIEADEMPIMENTI"), {QStringLiteral("PADRE"), QStringLiteral("DESCRIZIONE")},
                                     {0, QStringLiteral("PRATICA SCIA")});
  // QFile creates the file but not its folders, so the path must exist before the open.
  QDir().mkpath(cartellaModelli.path() + QStringLiteral("/Modelli/Edilizia"));
  QFile mio(cartellaModelli.path() + QStringLiteral("/Modelli/Edilizia/Scia.roviv"));
  ASSERT_TRUE(mio.open(QIODevice::WriteOnly));
  mio.write("mio");
  mio.close();
  // Counted after the row above is inserted and compared as a difference, so the test does not
  // depend on what else the table holds.
  const qint64 prima = valore(QStringLiteral("SELECT COUNT(*) FROM TIPOLOGIEADEMPIMENTI")).toLongLong();
  ASSERT_EQ(importa(scrivi(base())), EsitoTipologia::Importata);
  // The type links the root already in the archive. Steps 10, 11 and 12 are not copied, so of the
  // package's four steps only number 20 is added.
  EXPECT_EQ(valore(QStringLiteral("SELECT IDADEMPIMENTO FROM TIPOLOGIEPRATICHE WHERE DESCRIZIONE = ?"), {QStringLiteral("SCIA")}).toLongLong(), esistente);
  EXPECT_EQ(valore(QStringLiteral("SELECT COUNT(*) FROM TIPOLOGIEADEMPIMENTI")).toLongLong(), prima + 1);  // only VARIANTE
  ASSERT_TRUE(mio.open(QIODevice::ReadOnly));
  EXPECT_EQ(mio.readAll(), QByteArray("mio"));
}

TEST_P(TipologiaPratica, PacchettiNonValidi) {
  EXPECT_EQ(importa(pacchetti.filePath(QStringLiteral("NESSUNO.ITR"))), EsitoTipologia::FileMancante);
  // A category with no type under it is refused. The two other tables exist but are empty, so the
  // cause is the lack of content, not a missing table.
  Pacchetto soloCategoria;
  soloCategoria.pratiche = {pratica(1, 0, "EDILIZIA")};
  EXPECT_EQ(importa(scrivi(soloCategoria, QStringLiteral("A.ITR"))), EsitoTipologia::PacchettoNonValido);
  // A tables file that is no database, or a real one cut short, is refused before the
  // engine reads it, with the file named; nothing is written.
  scrivi(base(), QStringLiteral("INTERO.ITR"));
  QFile intero(pacchetti.filePath(QStringLiteral("tipologia-INTERO.ITR.db")));
  ASSERT_TRUE(intero.open(QIODevice::ReadOnly));
  const QByteArray tabelle = intero.readAll();
  // Makes sure the cut version below is still a sizeable file: with more than 4096 bytes, over
  // 3072 remain after the last 1024 are dropped.
  ASSERT_GT(tabelle.size(), 4096);
  // Three kinds of damage: the right 16-byte signature followed by 200 meaningless bytes, a real
  // database without its end, and 1000 bytes of plain text. The explicit length 16 keeps the
  // signature's closing zero byte, which a plain C string would lose.
  const struct { const char* nome; QByteArray dati; } guasti[] = {
      {"FALSO.ITR", QByteArray("SQLite format 3\0", 16) + QByteArray(200, '\xff')},
      {"TRONCO.ITR", tabelle.left(tabelle.size() - 1024)},
      {"ALTRO.ITR", QByteArray("non sono un database").repeated(50)},
  };
  for (const auto& g : guasti) {
    const QString db = pacchetti.filePath(QStringLiteral("guasto.db"));
    QFile f(db);
    // WriteOnly empties the file, so each round replaces the previous content of the same path.
    // The close further down puts the bytes on disk before the zip is made.
    ASSERT_TRUE(f.open(QIODevice::WriteOnly));
    f.write(g.dati);
    f.close();
    const QString zip = pacchetti.filePath(QLatin1String(g.nome));
    ASSERT_TRUE(compressione::CreaZip(zip, {{db, QLatin1String(archive::FileTabellePacchetto)}}));
    QString e;
    EXPECT_EQ(archive::ImportaTipologiaPratica(sessione(), zip, cartellaModelli.path(), &e), EsitoTipologia::PacchettoNonValido) << g.nome;
    EXPECT_TRUE(e.startsWith(QStringLiteral("File non valido o danneggiato: tipologia.db"))) << e.toStdString();
  }
  // Here the package itself is no zip, unlike the cases above, where a sound zip holds a damaged
  // tables file.
  QFile rotto(pacchetti.filePath(QStringLiteral("ROTTO.ITR")));
  ASSERT_TRUE(rotto.open(QIODevice::WriteOnly));
  rotto.write("non un archivio");
  rotto.close();
  shared::RisponditoreMessaggi::azzera();
  EXPECT_FALSE(archive::ImportaTipologiaPratica(sessione(), rotto.fileName(), false));
  ASSERT_EQ(shared::RisponditoreMessaggi::testi().size(), 1);
  // Covers the whole test: none of the refused packages left a row behind, not even a category.
  EXPECT_EQ(valore(QStringLiteral("SELECT COUNT(*) FROM TIPOLOGIEPRATICHE")).toInt(), 0);
}

TEST_P(TipologiaPratica, PacchettiDiFabbrica) {
  // The packages are read from the folder that holds the system database.
  const QDir fabbrica = QFileInfo(QStringLiteral(QUORLEN_SISTEMA_DB)).absoluteDir();
  const QStringList nomi{"AGGITER_209L_SCIA.ITR", "AGGITER_214_SCIA.ITR", "AGGITER_214_PDC.ITR", "AGGITER_214_CIL.ITR",
                         "AGGITER_214_CILA.ITR", "AGGITER_216F_SCIANOPDC.ITR"};
  for (const QString& n : nomi) EXPECT_EQ(importa(fabbrica.filePath(n)), EsitoTipologia::Importata) << n.toStdString();
  // Six packages but two roots: a category already in the archive is used again by later packages
  // instead of being added twice.
  EXPECT_EQ(valore(QStringLiteral("SELECT COUNT(*) FROM TIPOLOGIEPRATICHE WHERE PADRE = 0")).toInt(), 2);
  // Each package: a type the wizard lists, and under it the template row linking its step tree.
  EXPECT_EQ(valore(QStringLiteral("SELECT COUNT(*) FROM TIPOLOGIEPRATICHE WHERE PADRE > 0 AND "
                                  "(IDADEMPIMENTO IS NULL OR IDADEMPIMENTO = 0)")).toInt(), 6);
  // P is the parent of the linked row and has a parent itself, so the chain is category, type,
  // template. A.PADRE = 0 requires the link to reach the root of a step tree, not a step inside
  // it.
  EXPECT_EQ(valore(QStringLiteral("SELECT COUNT(*) FROM TIPOLOGIEPRATICHE T JOIN TIPOLOGIEPRATICHE P ON P.IDUNICO = T.PADRE "
                                  "JOIN TIPOLOGIEADEMPIMENTI A ON A.IDUNICO = T.IDADEMPIMENTO "
                                  "WHERE P.PADRE > 0 AND A.PADRE = 0")).toInt(), 6);
  EXPECT_EQ(valore(QStringLiteral("SELECT COUNT(*) FROM TIPOLOGIEADEMPIMENTI WHERE PADRE = 0")).toInt(), 6);

  // At the first sign-in of a new archive the steps import them and then rework them.
  for (const QString& n : nomi) ASSERT_TRUE(QFile::exists(shared::SystemPath + QLatin1Char('/') + n)) << n.toStdString();
  // Without these deletions the update would find the types and trees of the imports above already
  // there.
  ASSERT_TRUE(sessione().execute(QStringLiteral("DELETE FROM TIPOLOGIEPRATICHE")));
  ASSERT_TRUE(sessione().execute(QStringLiteral("DELETE FROM TIPOLOGIEADEMPIMENTI")));
  const archive::EsitoAggiornamento r =
      archive::AggiornaArchivio(sessione(), sistema, file.path(), QLatin1String(archive::VersioneNuovoArchivio));
  ASSERT_TRUE(r.errore.isEmpty()) << r.errore.toStdString();
  // The CIL type and template are gone, the occupancy request is there and linked.
  EXPECT_EQ(valore(QStringLiteral("SELECT COUNT(*) FROM TIPOLOGIEPRATICHE WHERE DESCRIZIONE LIKE ?"), {QStringLiteral("C.I.L. %")}).toInt(), 0);
  EXPECT_EQ(valore(QStringLiteral("SELECT COUNT(*) FROM TIPOLOGIEADEMPIMENTI WHERE DESCRIZIONE = ?"),
                   {QStringLiteral("PRATICA PER CIL (MODELLI UNICI EDILIZIA)")}).toInt(), 0);
  const QVariant agibilita = valore(QStringLiteral("SELECT IDUNICO FROM TIPOLOGIEADEMPIMENTI WHERE DESCRIZIONE = ?"),
                                    {QStringLiteral("RICHIESTA DI AGIBILITÀ (MODELLI UNICI EDILIZIA)")});
  // Three rows share this one tree. Were the tree missing, the key would be null and the count 0,
  // so this also proves that it exists.
  EXPECT_EQ(valore(QStringLiteral("SELECT COUNT(*) FROM TIPOLOGIEPRATICHE WHERE IDADEMPIMENTO = ?"), {agibilita}).toInt(), 3);
  EXPECT_EQ(colonna(QStringLiteral("SELECT DESCRIZIONE FROM TIPOLOGIEADEMPIMENTI WHERE DESCRIZIONE = ?"),
                    {QStringLiteral("Stesura elaborati (modulistica)")}).size(), 3);
  EXPECT_EQ(valore(QStringLiteral("SELECT COUNT(*) FROM TIPOLOGIEADEMPIMENTI WHERE DESCRIZIONE = ?"),
                   {QStringLiteral("C.I.L.A., art. 6 bis, D.P.R. 380/2001 (MUE)")}).toInt(), 1);
  // The four types must be numbered without gaps or repeats. colonna gives text, hence the quoted
  // numbers.
  EXPECT_EQ(colonna(QStringLiteral("SELECT ORDINE FROM TIPOLOGIEPRATICHE WHERE PADRE > 0 AND (IDADEMPIMENTO IS NULL OR "
                                    "IDADEMPIMENTO = 0) AND DESCRIZIONE LIKE ? ORDER BY ORDINE"),
                    {QStringLiteral("%MODELLI UNICI%")}),
            (QStringList{"1", "2", "3", "4"}));
  // Five types stay for the wizard (the CIL one is withdrawn), each with its steps.
  EXPECT_EQ(valore(QStringLiteral("SELECT COUNT(*) FROM TIPOLOGIEPRATICHE T WHERE T.PADRE > 0 AND (T.IDADEMPIMENTO IS NULL OR "
                                  "T.IDADEMPIMENTO = 0) AND EXISTS (SELECT 1 FROM TIPOLOGIEPRATICHE L WHERE L.PADRE = T.IDUNICO "
                                  "AND L.IDADEMPIMENTO > 0)")).toInt(), 5);
  // For the version steps a type already there is no failure, a shipped package that
  // is missing or unreadable is one, and its name is said.
  QString e;
  // The same situation that gives GiaPresente in the first test counts as success in this form.
  EXPECT_TRUE(archive::ImportaTipologiaPraticaSilenziosa(sessione(), fabbrica.filePath(QStringLiteral("AGGITER_214_PDC.ITR")), &e))
      << e.toStdString();
  ASSERT_TRUE(QFile::remove(shared::SystemPath + QStringLiteral("/AGGITER_214_PDC.ITR")));
  // Fails although the type is in the archive, as the call above showed: a missing file is
  // reported even when there would be nothing to import.
  EXPECT_FALSE(archive::ImportaTipologiaPraticaSilenziosa(sessione(), shared::SystemPath + QStringLiteral("/AGGITER_214_PDC.ITR"), &e));
  EXPECT_TRUE(e.startsWith(QStringLiteral("Il pacchetto della tipologia di pratica AGGITER_214_PDC.ITR non è nella cartella di sistema")))
      << e.toStdString();
  // A file of the same name with unusable content, so the message must change from "not in the
  // system folder" to "not valid".
  QFile rotto(shared::SystemPath + QStringLiteral("/AGGITER_214_PDC.ITR"));
  ASSERT_TRUE(rotto.open(QIODevice::WriteOnly));
  rotto.write("non un archivio");
  rotto.close();
  EXPECT_FALSE(archive::ImportaTipologiaPraticaSilenziosa(sessione(), rotto.fileName(), &e));
  EXPECT_TRUE(e.startsWith(QStringLiteral("Il pacchetto della tipologia di pratica AGGITER_214_PDC.ITR non è valido"))) << e.toStdString();
}

// Tests written with TEST_P run only once their suite is instantiated with parameters.
QUORLEN_SU_OGNI_MOTORE(TipologiaPratica);
