/*
 * Builds database files from folders of schema and CSV texts with mksistema::costruisci, then
 * reads them back through db::Session and db::Table. The first test takes the texts under
 * data/system and checks the starting settings. The second writes its own PROVA texts, checks the
 * resulting definition and values, then overwrites the same two files with faulty content and
 * checks the error text and that no output is left behind. The tests share no state: both work in
 * their own temporary folders.
 */
#include "CostruttoreSistema.h"
#include "platform/db/Session.h"
#include "platform/db/Table.h"

#include <QFile>
#include <QTemporaryDir>
#include <gtest/gtest.h>

namespace {

// WriteOnly truncates, so a second call with the same path replaces the content, and f closes on
// return, which puts the text on disk before the build reads it. A failed ASSERT leaves this
// helper but not the calling test.
void scrivi(const QString& path, const QByteArray& testo) {
  QFile f(path);
  ASSERT_TRUE(f.open(QIODevice::WriteOnly));
  f.write(testo);
}

TEST(Sistema, CostruitoDaiTestiDiFabbrica) {
  QTemporaryDir out;
  const QString file = out.filePath(QStringLiteral("sistema.db"));
  QString e;
  int tabelle = 0;
  ASSERT_TRUE(mksistema::costruisci(QStringLiteral(QUORLEN_SOURCE_DIR "/data/system"), file, &e, &tabelle))
      << e.toStdString();
  // SETTAGGI, AUTOUPDATE and AUTOBACKUP are opened below; the lower bound lets further tables be
  // added without touching this test.
  EXPECT_GE(tabelle, 3);
  db::Session s(QStringLiteral("Sistema"));
  ASSERT_TRUE(s.openFile(file, &e)) << e.toStdString();
  db::Table t;
  t.setSession(&s);
  t.setTableName(QStringLiteral("SETTAGGI"));
  ASSERT_TRUE(t.open(&e)) << e.toStdString();
  ASSERT_EQ(t.recordCount(), 1);
  EXPECT_EQ(t.value(QStringLiteral("CONNESSIONE")).toString(), QStringLiteral("LOCALE"));
  // A fresh installation starts with the set-up wizard.
  EXPECT_TRUE(t.value(QStringLiteral("PRIMOAVVIO")).toBool());
  EXPECT_TRUE(t.value(QStringLiteral("DATABASE")).isNull());
  EXPECT_EQ(t.fieldType(QStringLiteral("PATHARCHIVI")), QLatin1Char('M'));
  for (const char* una : {"AUTOUPDATE", "AUTOBACKUP"}) {
    t.setTableName(QString::fromLatin1(una));
    ASSERT_TRUE(t.open(&e)) << una << e.toStdString();
    EXPECT_EQ(t.recordCount(), 1) << una;
    EXPECT_TRUE(t.value(1).isNull()) << una;
  }
}

TEST(Sistema, ValoriEdErroriDeiTesti) {
  QTemporaryDir in, out;
  // IDUNICO is in the schema but not in the CSV header, so a CSV may leave out columns.
  scrivi(in.filePath(QStringLiteral("PROVA.schema")),
         "# prova\ncampo IDUNICO +\ncampo NOME A 10\ncampo NOTE M\ncampo ATTIVO L\ncampo DATA D\ncampo ORA T\n"
         "campo QUANDO @\ncampo IMPORTO # 2\ncampo FOTO G\nindice Primario NOME primario nocase\n"
         "indice DataIndex DATA;NOME discendente=DATA\ntesto NOME;NOTE\n");
  scrivi(in.filePath(QStringLiteral("PROVA.csv")),
         "NOME,NOTE,ATTIVO,DATA,ORA,QUANDO,IMPORTO,FOTO\r\n"
         "\"Rossi, Mario\",\"riga \"\"uno\"\"\ne due\",1,2019-03-07,09:30,2019-03-07 09:30:15,1234.5,AAEC\r\n"
         "Bianchi,\"\",0,,,,,\r\n");
  const QString file = out.filePath(QStringLiteral("s.db"));
  QString e;
  ASSERT_TRUE(mksistema::costruisci(in.path(), file, &e)) << e.toStdString();
  db::Session s(QStringLiteral("Sistema"));
  ASSERT_TRUE(s.openFile(file));
  db::TableDef def;
  ASSERT_TRUE(s.describeTable(QStringLiteral("PROVA"), &def));
  ASSERT_EQ(def.indexes.size(), 2);
  EXPECT_TRUE(def.indexes.at(0).primary && def.indexes.at(0).caseInsensitive);
  EXPECT_EQ(def.indexes.at(1).descendingFields, QStringList{"DATA"});
  EXPECT_EQ(def.fullTextFields, (QStringList{"NOME", "NOTE"}));
  db::Table t;
  t.setSession(&s);
  t.setTableName(QStringLiteral("PROVA"));
  ASSERT_TRUE(t.open());
  ASSERT_EQ(t.recordCount(), 2);
  // The CSV lists Rossi first, but the primary index is on NOME, so Bianchi is the row current
  // after open.
  EXPECT_EQ(t.value(QStringLiteral("NOME")).toString(), QStringLiteral("Bianchi")) << "ordine del primario";
  EXPECT_TRUE(t.value(QStringLiteral("NOTE")).toString().isEmpty());
  EXPECT_FALSE(t.value(QStringLiteral("NOTE")).isNull()) << "\"\" è un testo vuoto";
  EXPECT_TRUE(t.value(QStringLiteral("DATA")).isNull()) << "vuoto senza virgolette è NULL";
  ASSERT_TRUE(t.next());
  EXPECT_EQ(t.value(QStringLiteral("NOME")).toString(), QStringLiteral("Rossi, Mario"));
  EXPECT_EQ(t.value(QStringLiteral("NOTE")).toString(), QStringLiteral("riga \"uno\"\ne due"));
  EXPECT_TRUE(t.value(QStringLiteral("ATTIVO")).toBool());
  EXPECT_EQ(t.value(QStringLiteral("DATA")).toDate(), QDate(2019, 3, 7));
  EXPECT_EQ(t.value(QStringLiteral("ORA")).toTime(), QTime(9, 30));
  EXPECT_EQ(t.value(QStringLiteral("QUANDO")).toDateTime(), QDateTime(QDate(2019, 3, 7), QTime(9, 30, 15)));
  EXPECT_DOUBLE_EQ(t.value(QStringLiteral("IMPORTO")).toDouble(), 1234.5);
  // The explicit length matters: the data starts with a zero byte, and without the 3 the expected
  // array would be empty.
  EXPECT_EQ(t.value(QStringLiteral("FOTO")).toByteArray(), QByteArray("\x00\x01\x02", 3));
  s.close();

  // Schema errors carry a line number, value errors a record number that counts the header as
  // record 1: in A, 12, x the bad x is record 3. 2019-02-30 has the right shape but is no real
  // date.
  const struct {
    const char* schema;
    const char* csv;
    const char* errore;
  } casi[] = {{"campo A Q 1\n", "", "PROVA.schema:1: tipo Q sconosciuto"},
              {"campo A A\n", "", "PROVA.schema:1: campo A senza misura"},
              {"campo A I\nindice X B\n", "", "PROVA.schema:2: campo B dell'indice non definito prima"},
              {"campo A I\n", "A\n12\nx\n", "PROVA.csv: record 3: valore \"x\" non valido per A (tipo I)"},
              {"campo A D\n", "A\n2019-02-30\n", "PROVA.csv: record 2: valore \"2019-02-30\" non valido"},
              {"campo A I\n", "B\n1\n", "PROVA.csv:1: campo B non presente"},
              {"campo A I\ncampo B I\n", "A,B\n1\n", "PROVA.csv: record 2: 1 campi invece di 2"},
              {"campo A A 5\n", "A\n\"aperte\n", "virgolette non chiuse"}};
  for (const auto& c : casi) {
    scrivi(in.filePath(QStringLiteral("PROVA.schema")), c.schema);
    scrivi(in.filePath(QStringLiteral("PROVA.csv")), c.csv);
    const QString sbagliato = out.filePath(QStringLiteral("errato.db"));
    EXPECT_FALSE(mksistema::costruisci(in.path(), sbagliato, &e)) << c.schema;
    // A fragment is enough, so the message may say more around it.
    EXPECT_TRUE(e.contains(QString::fromUtf8(c.errore))) << e.toStdString();
    EXPECT_FALSE(QFile::exists(sbagliato)) << "nessun file a metà";
  }
}

}  // namespace
