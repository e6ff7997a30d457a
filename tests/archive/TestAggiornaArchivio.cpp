/*
 * Checks the archive update end to end, on an archive created afresh for each test from a
 * dictionary the test can edit. The fixture builds the tables from that dictionary; a test then
 * changes the dictionary, the factory files or the step list, calls aggiorna() with a starting
 * version and reads the outcome back through SQL or from disk. PassiVersione() hands out one step
 * list shared by the whole process, so a test that replaces it depends on it being put back. The
 * Versioni tests use no archive and cover how versions compare and which version a set of executed
 * steps has earned.
 */
#include "archive/AggiornaArchivio.h"
#include "archive/CreaArchivio.h"
#include "archive/Ristruttura.h"
#include "support/SistemaProva.h"
#include "platform/db/Query.h"
#include "shared/dati/Globali.h"
#include "shared/dati/Messaggi.h"
#include "support/Archivi.h"

#include <QDir>
#include <QFile>
#include <QFileInfo>
#include <QTemporaryDir>
#include <gtest/gtest.h>

using namespace archive;
using testsupport::SistemaProva;

namespace {
// Each test states its own step sequence; the program's one comes back afterwards.
class Aggiornamento : public testsupport::ProvaSuMotore {
 protected:
  // The order matters: the base class opens the archive that the first check looks at, and the
  // dictionary must be filled before CreaTabelleArchivio, which builds the tables from it. The
  // step list is copied here, before a test body can replace it.
  void SetUp() override {
    ProvaSuMotore::SetUp();
    ASSERT_TRUE(archivio->ok()) << archivio->errore().toStdString();
    ASSERT_TRUE(sistema.ok());
    shared::RisponditoreMessaggi::attiva();
    shared::SystemPath = sistema.cartella();
    originali = PassiVersione();
    sistema.dizionarioBase();
    QString e;
    ASSERT_EQ(CreaTabelleArchivio(sessione(), sistema.sessione(), file.path(), {}, false, &e), EsitoCreazione::Eseguita)
        << e.toStdString();
  }
  // Undoes the process-wide changes (step list, message responder, SystemPath) before the base
  // class tears down its own part, so that the next test starts from the program's own values.
  void TearDown() override {
    PassiVersione() = originali;
    shared::RisponditoreMessaggi::disattiva();
    shared::SystemPath.clear();
    ProvaSuMotore::TearDown();
  }
  // The starting version is an argument here, so a test can pretend that the same archive is at a
  // newer or an older version from one call to the next.
  EsitoAggiornamento aggiorna(const QString& versione) {
    return AggiornaArchivio(sessione(), sistema.sessione(), file.path(), versione);
  }
  // A step that notes its own name in the archive's notes.
  PassoVersione passo(const QString& id, const QString& versione) {
    // The id is captured by value because the step outlives this call inside the shared list. Only
    // the first session, the archive's, is written to.
    return {id, versione, [id](db::Session& s, db::Session&, QString* e) {
              return s.execute(QStringLiteral("INSERT INTO NOTEVARIE (TESTO) VALUES (?)"), {id}, e);
            }};
  }
  // Sorting by the generated key gives the order of insertion, so the list shows in which order
  // the steps ran and not only which ones did.
  QStringList note() {
    QStringList l;
    db::Query q(&sessione());
    q.setSql(QStringLiteral("SELECT TESTO FROM NOTEVARIE ORDER BY IDUNICO"));
    for (q.open(); !q.eof(); q.next()) l.append(q.value(0).toString());
    return l;
  }
  QVariant valore(const QString& sql, const QVariantList& p = {}) { return db::scalar(sessione(), sql, p); }
  SistemaProva sistema;
  QTemporaryDir file;
  // Copy of the program's own steps, used by TearDown and by the test that needs one real step.
  QVector<PassoVersione> originali;
};
}  // namespace

// The comparison goes character by character and not by numeric parts. A version that is a prefix
// of another comes first, so 2.04 is below 2.04d.
TEST(Versioni, ConfrontoOrdinale) {
  EXPECT_LT(ConfrontaVersioni(QStringLiteral("2.03h"), QStringLiteral("2.04")), 0);
  EXPECT_LT(ConfrontaVersioni(QStringLiteral("2.04"), QStringLiteral("2.04d")), 0);
  EXPECT_LT(ConfrontaVersioni(QStringLiteral("2.21"), QStringLiteral("2.21b")), 0);
  EXPECT_GT(ConfrontaVersioni(QStringLiteral("2.21c"), QStringLiteral("2.21b")), 0);
  // Here 2.3 beats 2.21b because '3' is greater than '2' at the third character; read as numbers,
  // 3 would be below 21.
  EXPECT_GT(ConfrontaVersioni(QStringLiteral("2.3"), QStringLiteral("2.21b")), 0);
  EXPECT_EQ(ConfrontaVersioni(QStringLiteral("2.21b"), QString::fromLatin1(shared::VersioneProgramma)), 0);
}

// Covers the structural half of the update: tables, field sizes and indexes are brought in line
// with the dictionary while the rows already stored keep their values and keys.
TEST_P(Aggiornamento, StrutturaAllineataConIlDizionario) {
  QString e;
  ASSERT_TRUE(sessione().execute(QStringLiteral("INSERT INTO NOTEVARIE (TESTO, IMPORTO, QUANDO) VALUES (?, ?, ?)"),
                                 {QStringLiteral("una nota piuttosto lunga"), 12.5, QDate(2020, 2, 29)}, &e))
      << e.toStdString();
  ASSERT_TRUE(sessione().execute(QStringLiteral("INSERT INTO NOTEVARIE (TESTO, IMPORTO) VALUES (?, ?)"),
                                 {QStringLiteral("seconda"), 3.0}, &e));
  // Taken before the rebuild, so that the later checks can tell a kept key from a renumbered one.
  const qint64 chiave = valore(QStringLiteral("SELECT IDUNICO FROM NOTEVARIE WHERE TESTO = ?"), {QStringLiteral("seconda")}).toLongLong();

  // The new release: a new table, a larger field, a new index.
  sistema.campo(QStringLiteral("NUOVATABELLA"), QStringLiteral("IDUNICO"), '+');
  sistema.campo(QStringLiteral("NUOVATABELLA"), QStringLiteral("DESCRIZIONE"), 'A', 30);
  // A size change on a table that holds rows is the delicate case, as the data has to come through
  // the change along with its keys.
  sistema.cambiaCampo(QStringLiteral("NOTEVARIE"), QStringLiteral("TESTO"), 'A', 80);
  sistema.indice(QStringLiteral("NOTEVARIE"), QStringLiteral("TestoIndex"), QStringLiteral("TESTO"));
  // With no steps in the list, whatever changes below comes from the alignment with the
  // dictionary.
  PassiVersione() = {};

  const EsitoAggiornamento r = aggiorna(QStringLiteral("2.01"));
  EXPECT_TRUE(r.errore.isEmpty()) << r.errore.toStdString();
  EXPECT_TRUE(sessione().tableExists(QStringLiteral("NUOVATABELLA")));
  db::TableDef note;
  // Reads the structure from the archive itself, not from the dictionary that was just edited.
  ASSERT_TRUE(sessione().describeTable(QStringLiteral("NOTEVARIE"), &note));
  EXPECT_EQ(note.field(QStringLiteral("TESTO"))->size, 80);
  // Must be an ASSERT: front() on an empty list is undefined, so the test has to stop here if the
  // index was not made.
  ASSERT_EQ(note.indexes.size(), 1);
  EXPECT_EQ(note.indexes.front().name, QStringLiteral("TestoIndex"));
  // Every row with every field, under its own key.
  EXPECT_EQ(valore(QStringLiteral("SELECT COUNT(*) FROM NOTEVARIE")).toInt(), 2);
  EXPECT_EQ(valore(QStringLiteral("SELECT TESTO FROM NOTEVARIE WHERE IDUNICO = ?"), {chiave}), QVariant(QStringLiteral("seconda")));
  EXPECT_DOUBLE_EQ(valore(QStringLiteral("SELECT IMPORTO FROM NOTEVARIE WHERE TESTO = ?"), {QStringLiteral("una nota piuttosto lunga")}).toDouble(), 12.5);
  EXPECT_EQ(valore(QStringLiteral("SELECT QUANDO FROM NOTEVARIE WHERE TESTO = ?"), {QStringLiteral("una nota piuttosto lunga")}).toDate(),
            QDate(2020, 2, 29));
  // New rows still get new keys.
  ASSERT_TRUE(sessione().execute(QStringLiteral("INSERT INTO NOTEVARIE (TESTO) VALUES (?)"), {QStringLiteral("terza")}, &e)) << e.toStdString();
  // The key counter has to survive the rebuild as well. A counter that started again from 1 would
  // collide with the copied keys or give a key no greater than this one.
  EXPECT_GT(valore(QStringLiteral("SELECT IDUNICO FROM NOTEVARIE WHERE TESTO = ?"), {QStringLiteral("terza")}).toLongLong(), chiave);

  // A second run finds nothing to do.
  db::TableDef prima = note;
  EXPECT_TRUE(aggiorna(QStringLiteral("2.01")).errore.isEmpty());
  // Both functions answer -1 when the table already matches the dictionary and 1 when they had to
  // change it.
  EXPECT_EQ(RistrutturaTabella(sessione(), sistema.sessione(), QStringLiteral("NOTEVARIE")), -1);
  EXPECT_EQ(VerificaIndiciTabella(sessione(), sistema.sessione(), QStringLiteral("NOTEVARIE")), -1);
}

// Follows three rows through successive type and size changes. A value that cannot be converted is
// lost alone, never with its row, and a text that is too long is cut.
TEST_P(Aggiornamento, CambioDiTipoEAccorciamento) {
  QString e;
  for (const char* t : {"123", "non numero", "7"})
    ASSERT_TRUE(sessione().execute(QStringLiteral("INSERT INTO NOTEVARIE (TESTO, IMPORTO) VALUES (?, ?)"),
                                   {QString::fromLatin1(t), 1.25}, &e));
  // TESTO becomes an integer, IMPORTO a text of 3 characters.
  sistema.cambiaCampo(QStringLiteral("NOTEVARIE"), QStringLiteral("TESTO"), 'I', 0);
  sistema.cambiaCampo(QStringLiteral("NOTEVARIE"), QStringLiteral("IMPORTO"), 'A', 3);
  EXPECT_EQ(RistrutturaTabella(sessione(), sistema.sessione(), QStringLiteral("NOTEVARIE"), &e), 1) << e.toStdString();
  db::Query q(&sessione());
  q.setSql(QStringLiteral("SELECT TESTO, IMPORTO FROM NOTEVARIE ORDER BY IDUNICO"));
  ASSERT_TRUE(q.open());
  EXPECT_EQ(q.value(0).toLongLong(), 123);
  // 1.25 becomes the text "1.25", and the field of 3 characters keeps "1.2".
  EXPECT_EQ(q.value(1).toString(), QStringLiteral("1.2"));
  q.next();
  EXPECT_TRUE(q.value(0).isNull());  // did not fit: left empty, the row is kept
  q.next();
  EXPECT_EQ(q.value(0).toLongLong(), 7);
  // The query is closed before the next rebuild, since on SQLite a statement still reading a table
  // can keep it from being dropped or altered.
  q.close();

  // Back to a shorter text: what fits is kept.
  sistema.cambiaCampo(QStringLiteral("NOTEVARIE"), QStringLiteral("TESTO"), 'A', 2);
  EXPECT_EQ(RistrutturaTabella(sessione(), sistema.sessione(), QStringLiteral("NOTEVARIE"), &e), 1) << e.toStdString();
  // The integer 123 turns back into text and is cut to "12"; the 7 fits in 2 characters as it is.
  EXPECT_EQ(valore(QStringLiteral("SELECT COUNT(*) FROM NOTEVARIE WHERE TESTO = ?"), {QStringLiteral("12")}).toInt(), 1);
  // Only shorter, same type: cut on SQLite as on PostgreSQL.
  sistema.cambiaCampo(QStringLiteral("NOTEVARIE"), QStringLiteral("IMPORTO"), 'A', 1);
  EXPECT_EQ(RistrutturaTabella(sessione(), sistema.sessione(), QStringLiteral("NOTEVARIE"), &e), 1) << e.toStdString();
  // All three rows held "1.2", so cutting to one character leaves "1" in each of them.
  EXPECT_EQ(valore(QStringLiteral("SELECT COUNT(*) FROM NOTEVARIE WHERE IMPORTO = ?"), {QStringLiteral("1")}).toInt(), 3);
}

// Two rules together: a step runs only if its version is above the starting one, and the steps
// chosen run in the order of the list, not of their versions. That is why "a" at 2.07 comes before
// "vuoto" at 2.06.
TEST_P(Aggiornamento, PassiInOrdineDiElencoSecondoLaVersione) {
  PassiVersione() = {passo(QStringLiteral("a"), QStringLiteral("2.07")), passo(QStringLiteral("b"), QStringLiteral("2.02d")),
                     passo(QStringLiteral("c"), QStringLiteral("2.05h")), passo(QStringLiteral("d"), QStringLiteral("2.05h")),
                     {QStringLiteral("vuoto"), QStringLiteral("2.06"), nullptr}, passo(QStringLiteral("e"), QStringLiteral("2.21"))};
  // Starting at 2.05h leaves out "b" at 2.02d, and also "c" and "d", whose version is equal and
  // not greater.
  EsitoAggiornamento r = aggiorna(QStringLiteral("2.05h"));
  EXPECT_TRUE(r.errore.isEmpty());
  EXPECT_EQ(note(), (QStringList{QStringLiteral("a"), QStringLiteral("e")}));
  // A step with no function leaves no note but is still reported as executed, in its place in the
  // list.
  EXPECT_EQ(r.eseguiti, (QStringList{QStringLiteral("a"), QStringLiteral("vuoto"), QStringLiteral("e")}));

  // Steps already done never run again, whatever the stored version says.
  r = aggiorna(QStringLiteral("2.05g"));
  // Going back to 2.05g lets in "c" and "d". "a" and "e" are above 2.05g too, but they are on
  // record as done and add no second note.
  EXPECT_EQ(note(), (QStringList{QStringLiteral("a"), QStringLiteral("e"), QStringLiteral("c"), QStringLiteral("d")}));
  r = aggiorna(QStringLiteral("2.01"));
  // From 2.01 every step qualifies by version, and "b" is the only one not yet recorded.
  EXPECT_EQ(r.eseguiti, QStringList{QStringLiteral("b")});
  EXPECT_EQ(aggiorna(QStringLiteral("2.01")).eseguiti, QStringList());
}

// A failed step leaves nothing behind and stops the ones after it, while the steps before it stay
// done. The next run picks up from the failed one.
TEST_P(Aggiornamento, UnPassoFallitoFermaEPoiRiprende) {
  // Captured by reference in the step below, so that changing it later repairs the step without
  // building the list again.
  bool guasto = true;
  PassiVersione() = {passo(QStringLiteral("uno"), QStringLiteral("2.10")),
                     {QStringLiteral("due"), QStringLiteral("2.11"),
                      [&guasto](db::Session& s, db::Session&, QString* e) {
                        // Half the work, then the failure: the half must not stay.
                        if (!s.execute(QStringLiteral("INSERT INTO NOTEVARIE (TESTO) VALUES (?)"), {QStringLiteral("due")}, e)) return false;
                        if (!guasto) return true;
                        *e = QStringLiteral("guasto simulato");
                        return false;
                      }},
                     passo(QStringLiteral("tre"), QStringLiteral("2.12"))};
  EsitoAggiornamento r = aggiorna(QStringLiteral("2.01"));
  // The message opens with the general sentence for the user and also carries the text the step
  // wrote into its error argument.
  EXPECT_TRUE(r.errore.startsWith(QStringLiteral("Si sono verificati errori durante la procedura di aggiornamento archivi.")));
  EXPECT_TRUE(r.errore.contains(QStringLiteral("guasto simulato")));
  // "due" had already inserted its row, so its absence shows the rollback; "tre" is missing
  // because the run stopped.
  EXPECT_EQ(note(), QStringList{QStringLiteral("uno")});

  guasto = false;
  r = aggiorna(QStringLiteral("2.01"));
  EXPECT_TRUE(r.errore.isEmpty());
  // "uno" is not repeated: it was recorded in the first run, although that run ended in an error.
  EXPECT_EQ(r.eseguiti, (QStringList{QStringLiteral("due"), QStringLiteral("tre")}));
  EXPECT_EQ(note(), (QStringList{QStringLiteral("uno"), QStringLiteral("due"), QStringLiteral("tre")}));
}

TEST_P(Aggiornamento, DirittiASediciFunzioni) {
  QString e;
  // Five-digit rights grow to sixteen: "77777" gains eleven more 7s and "31000" eleven zeros. An
  // empty text becomes sixteen zeros, and a text that is already longer stays as it is.
  const struct { const char* prima; const char* dopo; } casi[] = {
      {"77777", "7777777777777777"},
      {"31000", "3100000000000000"},
      {"", "0000000000000000"},
      {"77777777777777770", "77777777777777770"},
  };
  // The login is made from the old rights, which differ in each case, so the checks can find each
  // row again after PERMESSI has changed. The empty case gives "-utente".
  for (const auto& c : casi)
    ASSERT_TRUE(sessione().execute(QStringLiteral("INSERT INTO SOGGETTI (UTENTI, LOGIN, PERMESSI) VALUES (?, ?, ?)"),
                                   {QStringLiteral("SI"), QString(QString::fromLatin1(c.prima) + QStringLiteral("-utente")), QString::fromLatin1(c.prima)}, &e))
        << e.toStdString();
  // A row with UTENTI set to NO is not a user, and the step must leave its short value alone.
  ASSERT_TRUE(sessione().execute(QStringLiteral("INSERT INTO SOGGETTI (UTENTI, PERMESSI) VALUES (?, ?)"),
                                 {QStringLiteral("NO"), QStringLiteral("7")}));
  // The rights step alone: the others need the factory dictionary (tests/archive/TestPassiVersione.cpp).
  PassiVersione() = {originali.front()};
  // 2.06 is low enough for the step to qualify; starting from a version at or above the step's own
  // would skip it and leave the rights short.
  EXPECT_TRUE(aggiorna(QStringLiteral("2.06")).errore.isEmpty());
  for (const auto& c : casi)
    EXPECT_EQ(valore(QStringLiteral("SELECT PERMESSI FROM SOGGETTI WHERE LOGIN = ?"), {QString(QString::fromLatin1(c.prima) + QStringLiteral("-utente"))}),
              QVariant(QString::fromLatin1(c.dopo)))
        << c.prima;
  EXPECT_EQ(valore(QStringLiteral("SELECT PERMESSI FROM SOGGETTI WHERE UTENTI = ?"), {QStringLiteral("NO")}), QVariant(QStringLiteral("7")));
}

// Missing factory files are copied into the archive, but a file already there is never replaced,
// as the user may have edited it.
TEST_P(Aggiornamento, FileDaSistemaSenzaSovrascrivere) {
  PassiVersione() = {};
  const QString lettera = file.path() + QStringLiteral("/MODELLI/lettera.roviv");
  {
    // The inner block closes the file, and so flushes the text, before the update looks at it.
    QFile f(lettera);
    ASSERT_TRUE(f.open(QIODevice::WriteOnly));
    f.write("cambiata dall'utente");
  }
  QFile::remove(file.path() + QStringLiteral("/LOGHI/logo.png"));
  // An archive older than its circulars' folder, with no circular among the factory files.
  ASSERT_TRUE(QDir(file.path() + QStringLiteral("/MODELLI/Circolari")).removeRecursively());
  // With the folder gone from the factory files too, copying files cannot bring it back as a side
  // effect; the update has to create it on its own.
  ASSERT_TRUE(QDir(sistema.cartella() + QStringLiteral("/MODELLI/Circolari")).removeRecursively());
  EXPECT_TRUE(aggiorna(QStringLiteral("2.01")).errore.isEmpty());
  EXPECT_TRUE(QFileInfo(file.path() + QStringLiteral("/MODELLI/Circolari")).isDir());
  QFile f(lettera);
  ASSERT_TRUE(f.open(QIODevice::ReadOnly));
  EXPECT_EQ(f.readAll(), QByteArray("cambiata dall'utente"));
  EXPECT_TRUE(QFile::exists(file.path() + QStringLiteral("/LOGHI/logo.png")));
}

// An index dropped behind the program's back: the catalogue still lists it, the
// engine no longer has it. The check finds it and the rebuild makes it again.
TEST_P(Aggiornamento, IndicePersoRicostruito) {
  sistema.indice(QStringLiteral("NOTEVARIE"), QStringLiteral("TestoIndex"), QStringLiteral("TESTO"));
  QString e;
  // Creates the index the dictionary asks for, so that the next check starts from an archive in
  // order and -1 means nothing to repair.
  ASSERT_EQ(VerificaIndiciTabella(sessione(), sistema.sessione(), QStringLiteral("NOTEVARIE"), &e), 1) << e.toStdString();
  ASSERT_EQ(ControllaIndiciTabella(sessione(), sistema.sessione(), QStringLiteral("NOTEVARIE"), &e), -1) << e.toStdString();
  // The engine's name for the index joins the table and the index name, because the dictionary's
  // name is unique only within its table.
  ASSERT_TRUE(sessione().execute(QStringLiteral("DROP INDEX NOTEVARIE_TESTOINDEX"), {}, &e)) << e.toStdString();
  bool diversa = false;
  // The return value says whether the comparison could be made; the answer itself is in the last
  // but one argument. Checking only the first would miss the difference.
  ASSERT_TRUE(StrutturaDiversa(sessione(), sistema.sessione(), QStringLiteral("NOTEVARIE"), &diversa, &e));
  EXPECT_TRUE(diversa);
  // 1 for the repair, then -1 on the second call, which proves that the index is really back.
  EXPECT_EQ(ControllaIndiciTabella(sessione(), sistema.sessione(), QStringLiteral("NOTEVARIE"), &e), 1) << e.toStdString();
  EXPECT_EQ(ControllaIndiciTabella(sessione(), sistema.sessione(), QStringLiteral("NOTEVARIE"), &e), -1) << e.toStdString();
}

// The stamp follows what ran: positions of the full sequence that have no step yet
// hold it back; recorded steps count whatever the stored text says.
TEST(Versioni, VersioneRaggiuntaSoloConIPassiEseguiti) {
  // There is no fixture here to restore the list, so the test does it on its last line. The only
  // ASSERT comes before the list is touched, so an early exit cannot leave it changed.
  const QVector<PassoVersione> originali = PassiVersione();
  // The loop below counts on this number: position 103 is the last, at index 102.
  ASSERT_EQ(VersioniPosizioni().size(), 103);
  // The 2.07 step is on record, but positions between 2.01 and 2.07 have no step yet, so the
  // version does not move.
  EXPECT_EQ(VersioneRaggiunta(QStringLiteral("2.01"), {QStringLiteral("2.07-diritti-16-funzioni")}), QStringLiteral("2.01"));
  // The identity-document deadlines step of 2.21b holds 2.21 back until it has run.
  EXPECT_EQ(VersioneRaggiunta(QStringLiteral("2.21"), {}), QStringLiteral("2.21"));
  EXPECT_EQ(VersioneRaggiunta(QStringLiteral("2.21"), {QStringLiteral("2.21b-scadenze-documento-identita")}),
            QStringLiteral("2.21"));
  EXPECT_EQ(VersioneRaggiunta(QStringLiteral("2.21"), {QStringLiteral("2.21b-scadenze-documento-identita"),
                                                        QStringLiteral("2.21b-protocolli-unici")}),
            QStringLiteral("2.21"));
  EXPECT_EQ(VersioneRaggiunta(QStringLiteral("2.21"), {QStringLiteral("2.21b-scadenze-documento-identita"),
                                                        QStringLiteral("2.21b-protocolli-unici"),
                                                        QStringLiteral("2.21b-saldi-al-centesimo")}),
            QString::fromLatin1(shared::VersioneProgramma));
  // Steps for every position from 2.20n on: an archive at 2.20i reaches the program's version
  // once they are recorded, and stops below the first one missing otherwise.
  PassiVersione().clear();
  // The real steps are gone at this point, so the four added below are the only ones the
  // calculation can find.
  QSet<QString> fatti;
  // Positions count from 1 and the list from 0, hence at(n - 1). The function can be null because
  // nothing is executed: only ids, versions and positions are read.
  for (int n = 100; n <= 103; ++n) {
    PassiVersione().append({QString::number(n), VersioniPosizioni().at(n - 1), nullptr, n});
    fatti.insert(QString::number(n));
  }
  EXPECT_EQ(VersioneRaggiunta(QStringLiteral("2.20i"), fatti), QString::fromLatin1(shared::VersioneProgramma));
  // Position 103 is still recorded, but it does not count once 102 is missing: the version rises
  // only through an unbroken run of positions.
  fatti.remove(QStringLiteral("102"));
  EXPECT_EQ(VersioneRaggiunta(QStringLiteral("2.20i"), fatti), QStringLiteral("2.20n"));
  // From 2.10 the first positions to pass have no step in the list, so the recorded ones further
  // on do not help.
  EXPECT_EQ(VersioneRaggiunta(QStringLiteral("2.10"), fatti), QStringLiteral("2.10"));
  PassiVersione() = originali;
}

// Runs every TEST_P of the fixture once for each database engine. Without it GoogleTest has no
// parameters for them and their bodies do not run.
QUORLEN_SU_OGNI_MOTORE(Aggiornamento);
