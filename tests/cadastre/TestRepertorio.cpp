// The telematic repertory's model on both engines, on tables made from the factory
// dictionary: numbers shown, protocol folders, the cadastral rows' text and their
// summary, the numbering that skips numbers in use (also against a second
// workstation on PostgreSQL), the deletion and the renumbering of a type.

#include "ArchivioDocfa.h"

#include "cadastre/Repertorio.h"
#include "platform/db/Query.h"
#include "support/Archivi.h"

#include <QDir>
#include <QElapsedTimer>
#include <QFile>
#include <QProcessEnvironment>
#include <QSet>
#include <QThread>

using namespace cadastre;

namespace prova {
namespace {

// The second workstation: draws the DOCFA number as the counter routine does,
// writes its row and holds the transaction until told to go on.
QUORLEN_ROUTINE_FIGLIO(TieneIlContatore) {
  // Runs in a child process with its own connection, since a row lock can only block another
  // session. QString e collects the error text that each failed assertion prints.
  db::Session s(QStringLiteral("SecondaPostazione"));
  QString e;
  ASSERT_TRUE(testsupport::apriArchivioDelPadre(s, &e)) << e.toStdString();
  db::Transaction t(s, QStringLiteral("numero della seconda postazione"));
  // This UPDATE takes the lock on the PROGRESSIVI row, and PostgreSQL keeps it until the
  // transaction ends. COALESCE matters because the fixture leaves DOCFA null: null plus 1 would
  // stay null, while 0 + 1 gives the child number 1.
  ASSERT_TRUE(s.execute(QStringLiteral("UPDATE PROGRESSIVI SET DOCFA = COALESCE(DOCFA, 0) + 1"), {}, &e)) << e.toStdString();
  // Reads back the value inside the same transaction, so it sees its own uncommitted increment.
  const qint64 n = db::scalar(s, QStringLiteral("SELECT DOCFA FROM PROGRESSIVI")).toLongLong();
  ASSERT_TRUE(s.execute(QStringLiteral("INSERT INTO REPERTORIO (TIPO, PROGRESSIVO) VALUES (1, ?)"), {n}, &e)) << e.toStdString();
  std::printf("PRONTO\n");
  // Output to a pipe is buffered in blocks. Without the flush the word could stay in the child
  // while the parent waits for it.
  std::fflush(stdout);
  char via[8];
  // Blocks until the parent sends a line. Eight bytes hold "VIA", its newline and the terminator;
  // a null return means the input was closed, and the test fails instead of going on.
  ASSERT_NE(std::fgets(via, sizeof via, stdin), nullptr);
  // Keeps the lock for 1.5 seconds after the go-ahead, so the parent's own draw is sure to run
  // into it. The parent's lower limit of 1000 ms depends on this figure: change them together.
  QThread::msleep(1500);
  ASSERT_TRUE(t.commit(&e)) << e.toStdString();
}

// Fixture for the tests that need a database. It adds the repertory, counter and settings tables
// to the base archive and points the protocol folders at a temporary directory, so the folders
// made, moved and deleted are real ones.
class Repertorio : public ArchivioDocfa {
 protected:
  void SetUp() override {
    ArchivioDocfa::SetUp();
    // A fatal failure or a skip in the base SetUp returns from that function only. Without this
    // check the lines below would go on to use an archive that may not be open.
    if (HasFatalFailure() || IsSkipped()) return;
    for (const char* t : {"REPERTORIO", "PROGRESSIVI", "IMPOSTAZIONI"}) crea(testsupport::definizioneFabbrica(QLatin1String(t)));
    // Only PREGEO gets a value. The other counters stay null, which is how the tests reach the
    // case of a type never numbered before.
    esegui(QStringLiteral("INSERT INTO PROGRESSIVI (PREGEO) VALUES (7)"));
    esegui(QStringLiteral("INSERT INTO IMPOSTAZIONI (TIPODIRBASEPROT, PROTOCOLLIPATH) VALUES (1, ?)"), {protocolli.path()});
  }
  // Writes a row with a number chosen by the test, going round the counter, so that gaps,
  // duplicates and numbers ahead of the counter can be set up. The new id is read as the highest
  // IDUNICO, which holds while ids grow and nobody else is inserting.
  qint64 riga(int tipo, int numero, const QDate& data) {
    esegui(QStringLiteral("INSERT INTO REPERTORIO (TIPO, PROGRESSIVO, DATATRASMISSIONE) VALUES (?, ?, ?)"), {tipo, numero, data});
    return db::scalar(dati(), QStringLiteral("SELECT MAX(IDUNICO) FROM REPERTORIO")).toLongLong();
  }
  qint64 numero(qint64 id) {
    return db::scalar(dati(), QStringLiteral("SELECT PROGRESSIVO FROM REPERTORIO WHERE IDUNICO = ?"), {id}).toLongLong();
  }
  // A column name cannot be a bound parameter, so it is put into the SQL text. Pass literals only,
  // as the callers here do.
  qint64 contatore(const char* c) { return db::scalar(dati(), QStringLiteral("SELECT %1 FROM PROGRESSIVI").arg(QLatin1String(c))).toLongLong(); }
  // A folder with one file in it, as a filing leaves them.
  QString cartella(const QString& percorso, const char* file) {
    QDir().mkpath(percorso);
    // Opening for writing is enough to create the file, which stays empty: the tests look at where
    // it ends up, not at its content.
    QFile f(percorso + QLatin1Char('/') + QLatin1String(file));
    EXPECT_TRUE(f.open(QIODevice::WriteOnly));
    return percorso;
  }
  QTemporaryDir protocolli;
};

TEST(RepertorioTesti, NumeriCartelleERighe) {
  // The number is padded to five digits and followed by the year of the date. Five is a minimum
  // width: 123456 comes out whole. Without a valid date both the padding and the year go, so 7
  // stays "7".
  EXPECT_EQ(NumeroRepertorio(12, QDate(2024, 3, 1)), QStringLiteral("00012/2024"));
  EXPECT_EQ(NumeroRepertorio(123456, QDate(2024, 3, 1)), QStringLiteral("123456/2024"));
  EXPECT_EQ(NumeroRepertorio(7, QDate()), QStringLiteral("7"));
  EXPECT_EQ(CodiceProtocolloRepertorio(3, 12), QStringLiteral("PLAN-00012"));

  // The stored form has one row per line, ended by CR LF, with fields parted by tabs: kind, sheet,
  // parcel, subordinate. Empty fields keep their tab, as the end of the first row and the start of
  // the second show; writing the rows back must give the same text.
  const QString tipo1 = QStringLiteral("C\t12\t345\t\r\n\t12\t346\t2");
  const QVector<RigaCatastale> r = LeggiDatiCatastali(1, tipo1);
  EXPECT_EQ(r, (QVector<RigaCatastale>{{"C", "12", "345", ""}, {"", "12", "346", "2"}}));
  EXPECT_EQ(ScriviDatiCatastali(r), tipo1);
  // Requests: the placeholder operation is dropped, three fields read the same.
  EXPECT_EQ(LeggiDatiCatastali(3, QStringLiteral("OP\t7\t90\t3")), (QVector<RigaCatastale>{{"", "7", "90", "3"}}));
  EXPECT_EQ(LeggiDatiCatastali(3, QStringLiteral("7\t90\t3")), (QVector<RigaCatastale>{{"", "7", "90", "3"}}));
  // Type 5 has no cadastral rows, so even a text that parses well for type 1 yields an empty list.
  EXPECT_TRUE(LeggiDatiCatastali(5, tipo1).isEmpty());

  struct Caso {
    int tipo;
    QVector<RigaCatastale> righe;
    const char* foglio;
  };
  // In the first case the C rows win over the S row, and sheet 6, present twice, is shown once. In
  // the second there is no C row, so S gives 5 and O is left out. Type 3 lists its distinct sheets
  // in order of appearance, and type 4 has no summary sheet.
  const Caso casi[] = {{1, {{"S", "5", "1", ""}, {"C", "6", "2", ""}, {"C", "6", "3", ""}}, "6"},
                       {1, {{"S", "5", "1", ""}, {"O", "4", "2", ""}}, "5"},
                       {3, {{"", "12", "1", ""}, {"", "14", "2", ""}, {"", "12", "3", ""}}, "12, 14"},
                       {4, {{"", "12", "1", ""}}, ""}};
  for (const Caso& c : casi) EXPECT_EQ(Sommario(c.tipo, c.righe).foglio, QLatin1String(c.foglio)) << c.tipo;

  // Five names of 60 characters with "; " between them make 5 x 60 + 4 x 2 = 308, too long for the
  // field. The result keeps 245 characters, one short of the end of the fourth name, and adds the
  // four of " ...": 249.
  const QString lungo(60, QLatin1Char('x'));
  const QString d = DittaDaNomi({lungo, lungo, lungo, lungo, lungo});
  EXPECT_EQ(d.size(), 249);
  EXPECT_TRUE(d.endsWith(QStringLiteral(" ...")));
  EXPECT_EQ(DittaDaNomi({}), QString());
}

TEST_P(Repertorio, NumerazioneSaltaINumeriInUso) {
  // An empty counter gives 1.
  const qint64 a = AppendiRecordRepertorio(dati(), 1, QStringLiteral("0003/2018"), 1, QDate(2024, 3, 1));
  ASSERT_GT(a, 0);
  EXPECT_EQ(numero(a), 1);
  EXPECT_EQ(db::scalar(dati(), QStringLiteral("SELECT ARCHIVIOPRATICHE FROM REPERTORIO WHERE IDUNICO = ?"), {a}).toString(),
            QStringLiteral("0003/2018"));
  // Counter 7 with rows 8 and 9 (and an 8 of another type, which does not count).
  riga(2, 8, QDate(2024, 1, 1));
  riga(2, 9, QDate(2024, 1, 2));
  // Counter 7 proposes 8, then 9, both taken by type 2 rows, and stops at 10. This type 1 row
  // already holds 10, so getting 10 below also proves that each type is numbered by itself.
  riga(1, 10, QDate(2024, 1, 2));
  const qint64 b = AppendiRecordRepertorio(dati(), 2, {}, 1, QDate(2024, 3, 1));
  EXPECT_EQ(numero(b), 10);
  // The counter must end on the number really given, not on 7 + 1, or the next filing would walk
  // through the used numbers again.
  EXPECT_EQ(contatore("PREGEO"), 10);
  // For a floor-plan request the kind of deed is filled in at creation, with no value passed by
  // the caller.
  const qint64 c = AppendiRecordRepertorio(dati(), 3, {}, 1, QDate(2024, 3, 1));
  EXPECT_EQ(db::scalar(dati(), QStringLiteral("SELECT TIPOATTO FROM REPERTORIO WHERE IDUNICO = ?"), {c}).toString(),
            QStringLiteral("RICHIESTA DI PLANIMETRIA"));
  EXPECT_TRUE(CartellaRepertorio(3, 12).endsWith(QStringLiteral("/PLAN/00012")));
}

// Two workstations drawing at once: the second waits for the first's commit and
// takes the next number.
TEST_P(Repertorio, DuePostazioniNonCondividonoIlNumero) {
  if (!pg()) GTEST_SKIP() << "one writer at a time on SQLite: the lock is the file's";
  QProcessEnvironment env;
  testsupport::AltroProcesso altro(*archivio, QStringLiteral("TieneIlContatore"), env);
  // The child announces itself after its UPDATE and INSERT, so by now it holds the counter's lock
  // and an uncommitted row with number 1.
  ASSERT_TRUE(altro.pronto()) << altro.uscita().toStdString();
  // The newline is needed: the child's fgets returns at the end of a line.
  altro.scrivi("VIA\n");
  QElapsedTimer tempo;
  tempo.start();
  const qint64 mio = AppendiRecordRepertorio(dati(), 1, {}, 1, QDate(2024, 3, 1));
  // The wait shows that the call was blocked by the lock. The child sleeps 1500 ms and 1000 are
  // asked for, which leaves room for the time between the message and the start of the timer.
  EXPECT_GE(tempo.elapsed(), 1000);
  ASSERT_TRUE(altro.attendiFine(60000)) << altro.uscita().toStdString();
  // The child's commit brought the counter from null to 1, so this draw must see that value and
  // take 2.
  EXPECT_EQ(numero(mio), 2);
  EXPECT_EQ(db::scalar(dati(), QStringLiteral("SELECT COUNT(DISTINCT PROGRESSIVO) FROM REPERTORIO WHERE TIPO = 1")).toInt(), 2);
}

TEST_P(Repertorio, EliminaRigaPartiECartella) {
  const qint64 id = AppendiRecordRepertorio(dati(), 1, {}, 1, QDate(2024, 3, 1));
  // A repertory row's parties sit in PARTI under the negative of its id, while a practice's sit
  // under its positive id. One table serves both without clashes, and a deletion that lost the
  // sign would hit a practice.
  esegui(QStringLiteral("INSERT INTO PARTI (IDPRATICA, ORDINE, IDSOGGETTO) VALUES (?, 1, 2)"), {-id});
  const QString c = cartella(CartellaRepertorio(1, numero(id)), "ricevuta.pdf");
  QString rimasta, e;
  ASSERT_TRUE(EliminaRecordRepertorio(dati(), id, &rimasta, &e)) << e.toStdString();
  // The folder could be removed, so no path is reported as left behind.
  EXPECT_TRUE(rimasta.isEmpty());
  EXPECT_FALSE(QFileInfo::exists(c));
  EXPECT_EQ(db::scalar(dati(), QStringLiteral("SELECT COUNT(*) FROM PARTI WHERE IDPRATICA = ?"), {-id}).toInt(), 0);
  // The practice's own parties stay.
  EXPECT_EQ(db::scalar(dati(), QStringLiteral("SELECT COUNT(*) FROM PARTI WHERE IDPRATICA = ?"), {kPratica}).toInt(), 2);
}

TEST_P(Repertorio, RinumerazioneInOrdineCronologico) {
  // Sorted by date the five rows are the two of June 2023, then January, February and March 2024,
  // to become 1 to 5. So 9 goes to 5, 2 to 3, and 4 keeps its number.
  const qint64 marzo = riga(1, 9, QDate(2024, 3, 1));
  const qint64 gennaio = riga(1, 2, QDate(2024, 1, 5));
  const qint64 febbraio = riga(1, 4, QDate(2024, 2, 20));
  // Two rows of one date sharing a number: each keeps a number of its own.
  const qint64 doppio1 = riga(1, 6, QDate(2023, 6, 1));
  const qint64 doppio2 = riga(1, 6, QDate(2023, 6, 1));
  const qint64 altroTipo = riga(2, 9, QDate(2024, 3, 1));
  const QString base = protocolli.path() + QStringLiteral("/DOCFA/");
  cartella(base + QStringLiteral("00009"), "marzo.pdf");
  cartella(base + QStringLiteral("00002"), "gennaio.pdf");
  cartella(base + QStringLiteral("00004"), "febbraio.pdf");
  QString e;
  ASSERT_TRUE(RinumeraRepertorio(dati(), 1, &e)) << e.toStdString();
  EXPECT_EQ(numero(marzo), 5);
  EXPECT_EQ(numero(febbraio), 4);
  EXPECT_EQ(numero(gennaio), 3);
  // The two rows share a date, so which comes first is not fixed: the set accepts 1 and 2 either
  // way round.
  EXPECT_EQ(QSet<qint64>({numero(doppio1), numero(doppio2)}), QSet<qint64>({1, 2}));
  EXPECT_EQ(numero(altroTipo), 9);
  EXPECT_EQ(contatore("DOCFA"), 5);
  EXPECT_TRUE(QFileInfo::exists(base + QStringLiteral("00005/marzo.pdf")));
  EXPECT_TRUE(QFileInfo::exists(base + QStringLiteral("00004/febbraio.pdf")));
  EXPECT_TRUE(QFileInfo::exists(base + QStringLiteral("00003/gennaio.pdf")));
  EXPECT_FALSE(QFileInfo::exists(base + QStringLiteral("00009")));
  // Only the file is looked for here, not the folder: number 2 now belongs to one of the June 2023
  // rows.
  EXPECT_FALSE(QFileInfo::exists(base + QStringLiteral("00002/gennaio.pdf")));

  // A failure while the numbers are written changes nothing, folders included.
  if (!pg()) {
    // The trigger lets other updates through and stops the row that receives number 2, so the
    // failure comes from the engine during the renumbering.
    esegui(QStringLiteral("CREATE TRIGGER GUASTO BEFORE UPDATE ON REPERTORIO WHEN NEW.PROGRESSIVO = 2 "
                          "BEGIN SELECT RAISE(ABORT, 'guasto di prova'); END"));
  } else {
    // PostgreSQL needs the trigger's body in a function of its own. RETURN NEW is essential: a
    // BEFORE trigger that returned null would silently skip the update.
    esegui(QStringLiteral("CREATE FUNCTION GUASTO() RETURNS trigger AS $$ BEGIN IF NEW.PROGRESSIVO = 2 THEN "
                          "RAISE EXCEPTION 'guasto di prova'; END IF; RETURN NEW; END $$ LANGUAGE plpgsql"));
    esegui(QStringLiteral("CREATE TRIGGER GUASTO BEFORE UPDATE ON REPERTORIO FOR EACH ROW EXECUTE FUNCTION GUASTO()"));
  }
  // March moves to 2022 and becomes the oldest row, so the order changes and some row must take
  // number 2. This statement passes the trigger itself, because the row still has number 5.
  esegui(QStringLiteral("UPDATE REPERTORIO SET DATATRASMISSIONE = ? WHERE IDUNICO = ?"), {QDate(2022, 1, 1), marzo});
  EXPECT_FALSE(RinumeraRepertorio(dati(), 1, &e));
  EXPECT_EQ(numero(marzo), 5);
  EXPECT_EQ(numero(gennaio), 3);
  EXPECT_EQ(contatore("DOCFA"), 5);
  EXPECT_TRUE(QFileInfo::exists(base + QStringLiteral("00005/marzo.pdf")));
}

// Closing the detail: the parties' names and the rows' summary go with the row.
TEST_P(Repertorio, SalvataggioEcambioNumero) {
  const qint64 id = AppendiRecordRepertorio(dati(), 1, {}, 1, QDate(2024, 3, 1));
  esegui(QStringLiteral("INSERT INTO PARTI (IDPRATICA, ORDINE, IDSOGGETTO) VALUES (?, 1, 2)"), {-id});
  esegui(QStringLiteral("INSERT INTO PARTI (IDPRATICA, ORDINE, IDSOGGETTO) VALUES (?, 2, 3)"), {-id});
  QString e;
  // The parties are given in PARTI and not in this call, so DITTA has to be built from the
  // database, in ORDINE order. The summary columns come from the C rows, with parcels 2 and 3
  // joined and the empty subordinate left out, while DATICATASTALI keeps all three rows.
  ASSERT_TRUE(SalvaRecordRepertorio(dati(), id, {{QStringLiteral("COMUNE"), QStringLiteral("Avezzano")}},
                                    {{"S", "5", "1", ""}, {"C", "6", "2", ""}, {"C", "6", "3", "4"}}, &e))
      << e.toStdString();
  db::Query q(&dati());
  q.setSql(QStringLiteral("SELECT DITTA, FOGLIO, PARTICELLA, SUB, DATICATASTALI, COMUNE FROM REPERTORIO WHERE IDUNICO = ?"));
  q.addBind(id);
  ASSERT_TRUE(q.open());
  EXPECT_EQ(q.value(0).toString(), QStringLiteral("Bianchi Anna; Edilizia Marsicana S.r.l."));
  EXPECT_EQ(q.value(1).toString(), QStringLiteral("6"));
  EXPECT_EQ(q.value(2).toString(), QStringLiteral("2, 3"));
  EXPECT_EQ(q.value(3).toString(), QStringLiteral("4"));
  EXPECT_EQ(q.value(4).toString(), QStringLiteral("S\t5\t1\t\r\nC\t6\t2\t\r\nC\t6\t3\t4"));
  EXPECT_EQ(q.value(5).toString(), QStringLiteral("Avezzano"));

  // Number 1 becomes 15: the folder follows; onto a used number or an existing folder it is refused.
  const QString base = protocolli.path() + QStringLiteral("/DOCFA/");
  cartella(CartellaRepertorio(1, 1), "ricevuta.pdf");
  ASSERT_TRUE(CambiaNumeroRepertorio(dati(), id, 15, &e)) << e.toStdString();
  EXPECT_EQ(numero(id), 15);
  EXPECT_TRUE(QFileInfo::exists(base + QStringLiteral("00015/ricevuta.pdf")));
  EXPECT_FALSE(QFileInfo::exists(base + QStringLiteral("00001")));
  // The two refusals have separate causes: 20 is held by another row and has no folder, 30 has a
  // folder and no row. After both, the number must still be 15.
  riga(1, 20, QDate(2024, 1, 1));
  EXPECT_FALSE(CambiaNumeroRepertorio(dati(), id, 20, &e));
  EXPECT_EQ(e, QStringLiteral("Numero di repertorio già esistente in archivio. Impossibile proseguire."));
  QDir().mkpath(base + QStringLiteral("00030"));
  EXPECT_FALSE(CambiaNumeroRepertorio(dati(), id, 30, &e));
  EXPECT_TRUE(e.contains(QStringLiteral("00030"))) << e.toStdString();
  EXPECT_EQ(numero(id), 15);
}

// TEST_P cases run only once instantiated; this line supplies the engines that pg() tells apart.
QUORLEN_SU_OGNI_MOTORE(Repertorio);

}  // namespace
}  // namespace prova
