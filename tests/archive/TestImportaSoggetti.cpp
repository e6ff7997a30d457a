/*
 * Checks the import of subjects from a dBASE table, from the single field up to the rows in the
 * database. The fixture writes a small table with a memo file; a reader turns its records into
 * rows, a mapping ties target fields to source columns or constants, and the import stores the
 * rows and advances a counter. A reader is used up by one pass, so each import opens a new one.
 * The last step repeats the import with a bad mapping and expects no trace of it.
 */
#include "ArchivioFabbrica.h"
#include "ScrittoreDbf.h"

#include "archive/importazione/ImportaSoggetti.h"
#include "archive/importazione/LettoreDbf.h"

using namespace archive::importazione;

// The characters U+0082 to U+0097 carry DOS byte values that were never decoded, so U+0082 becomes
// é and U+0085 à. U+008D has two readings: before a line feed it is a soft line break and both
// vanish, joining riga and due, while elsewhere it is ì.
TEST(ImportaSoggetti, AccentiDosEGruppi) {
  EXPECT_EQ(ConvertiAccentiDOS(QStringLiteral("perch\u0082 citt\u0085 \u008Ariga\u008D\ndue pi\u008D pu\u0095 gi\u0097")),
            QStringLiteral("perché città èrigadue piì può giù"));
  // Each group named in the text sets one of eight flags: Cliente the first and Fornitore the
  // second, so both give 11000000. In these cases only the studio user group also turns utenti to
  // SI.
  const struct { const char* testo; const char* tipologia; const char* utenti; } casi[] = {
      {"", "00000000", "NO"}, {"Cliente; Fornitore", "11000000", "NO"}, {"Gruppo utente studio", "00001000", "SI"},
      {"Impresa; Altro soggetto", "00010100", "NO"}};
  for (const auto& c : casi) {
    const Gruppi g = GruppiDaTesto(QString::fromUtf8(c.testo));
    EXPECT_EQ(g.tipologia, QLatin1String(c.tipologia)) << c.testo;
    EXPECT_EQ(g.utenti, QLatin1String(c.utenti)) << c.testo;
  }
}

namespace {
class ImportaDbf : public prova::ArchivioFabbrica {
 protected:
  // Writes three records, the middle one marked as deleted, and returns the path of the table. The
  // memo file gets a lower-case name on purpose, and the last record has empty fields and an
  // undetermined logical value.
  QString scrivi() {
    // Code page 850 (driver 0x02): "é" is 0x82 there.
    const QString dbf = cartella.filePath(QStringLiteral("CLIENTI.DBF"));
    EXPECT_TRUE(prova::ScriviDbf(dbf,
                                 {{"COGNOME", 'C', 20}, {"NOME", 'C', 15}, {"IMPORTO", 'N', 8, 2}, {"NATO", 'D', 8}, {"ATTIVO", 'L', 1},
                                  {"NOTE", 'M', 10}},
                                 {{{"Rossi", "Jos\x82", "12.50", "19800229", "T", "una nota\x8D\nsu due righe perch\x82"}},
                                  {{"Cancellato", "X", "1", "", "F", ""}, true},
                                  {{"Bianchi", "Anna", "", "", "?", ""}}},
                                 0x02, cartella.filePath(QStringLiteral("clienti.dbt"))));
    return dbf;
  }
};
}  // namespace

TEST_P(ImportaDbf, LettoreEImportazione) {
  LettoreDbf l(scrivi());
  QString e;
  ASSERT_TRUE(l.apri({}, &e)) << e.toStdString();  // the memo file found whatever its letter case
  EXPECT_EQ(NomiCampiMaiuscoli(l), (QStringList{"COGNOME", "NOME", "IMPORTO", "NATO", "ATTIVO", "NOTE"}));
  QVariantList r;
  ASSERT_TRUE(l.prossimaRiga(&r));
  EXPECT_EQ(r.at(1).toString(), QStringLiteral("José"));
  EXPECT_DOUBLE_EQ(r.at(2).toDouble(), 12.5);
  EXPECT_EQ(r.at(3).toDate(), QDate(1980, 2, 29));
  EXPECT_EQ(r.at(4), QVariant(true));
  EXPECT_EQ(ConvertiAccentiDOS(r.at(5).toString()), QStringLiteral("una notasu due righe perché"));
  ASSERT_TRUE(l.prossimaRiga(&r));  // the deleted record is skipped
  EXPECT_EQ(r.at(0).toString(), QStringLiteral("Bianchi"));
  // The question mark means neither true nor false, so it has to arrive as null.
  EXPECT_TRUE(r.at(4).isNull());
  EXPECT_FALSE(l.prossimaRiga(&r));

  // Into SOGGETTI: the fields of the same name, NOTE as memo through the DOS accents.
  LettoreDbf origine(scrivi());
  ASSERT_TRUE(origine.apri({}, &e));
  QVector<Corrispondenza> mappa;
  ASSERT_TRUE(MappaturaPredefinita(sessione(), NomiCampiMaiuscoli(origine), &mappa, &e));
  // COGNOME has no target of the same name, so it is assigned by hand. A correspondence in double
  // quotes is a constant instead of a column, and the two bare quotes stand for an empty one.
  for (Corrispondenza& c : mappa) {
    if (c.contenuto == QLatin1String("COGNOME-RAGSOC")) c.corrispondenza = QStringLiteral("COGNOME");
    if (c.contenuto == QLatin1String("PROFESSIONE")) c.corrispondenza = QStringLiteral("\"\"");
  }
  const int prima = valore(QStringLiteral("SELECT COUNT(*) FROM SOGGETTI")).toInt();
  const qint64 contatore = valore(QStringLiteral("SELECT COALESCE(SOGGETTI, 0) FROM PROGRESSIVI")).toLongLong();
  int n = 0;
  ASSERT_TRUE(ImportaSoggetti(sessione(), origine, mappa, QStringLiteral("Cliente"), &n, &e)) << e.toStdString();
  EXPECT_EQ(n, 2);
  EXPECT_EQ(valore(QStringLiteral("SELECT COUNT(*) FROM SOGGETTI")).toInt(), prima + 2);
  EXPECT_EQ(valore(QStringLiteral("SELECT NOME FROM SOGGETTI WHERE COGNOME_RAGSOC = ?"), {QStringLiteral("Rossi")}).toString(), QStringLiteral("José"));
  EXPECT_EQ(valore(QStringLiteral("SELECT NOTE FROM SOGGETTI WHERE COGNOME_RAGSOC = ?"), {QStringLiteral("Rossi")}).toString(),
            QStringLiteral("una notasu due righe perché"));
  // The second stored row gets the second number: from a counter at 5, Rossi takes 6 and Bianchi
  // 7. The deleted record between them uses up none.
  EXPECT_EQ(valore(QStringLiteral("SELECT CODICEUTENTE FROM SOGGETTI WHERE COGNOME_RAGSOC = ?"), {QStringLiteral("Bianchi")}).toString(),
            QString::number(contatore + 2));
  EXPECT_EQ(valore(QStringLiteral("SELECT TIPOLOGIA FROM SOGGETTI WHERE COGNOME_RAGSOC = ?"), {QStringLiteral("Bianchi")}).toString(),
            QStringLiteral("10000000"));
  EXPECT_EQ(valore(QStringLiteral("SELECT PROFESSIONE FROM SOGGETTI WHERE COGNOME_RAGSOC = ?"), {QStringLiteral("Rossi")}).toString(), QString());
  EXPECT_EQ(valore(QStringLiteral("SELECT NATURA FROM SOGGETTI WHERE COGNOME_RAGSOC = ?"), {QStringLiteral("Rossi")}).toString(),
            QStringLiteral("PERSONA FISICA"));
  // The constant "True" of CALCCODICE arrives as the engine's boolean, not as a text.
  EXPECT_EQ(valore(QStringLiteral("SELECT COUNT(*) FROM SOGGETTI WHERE CALCCODICE = ? AND COGNOME_RAGSOC IN ('Rossi', 'Bianchi')"),
                   {true}).toInt(), 2);

  // A value the target cannot take: nothing of the import stays, the counter neither.
  LettoreDbf terza(scrivi());
  ASSERT_TRUE(terza.apri({}, &e));
  for (Corrispondenza& c : mappa)
    if (c.contenuto == QLatin1String("PDINAS")) c.corrispondenza = QStringLiteral("COGNOME");  // two characters only
  // The surname Rossi has five characters and does not fit PDINAS. The error must name the field,
  // and the totals below must equal those after the first import.
  EXPECT_FALSE(ImportaSoggetti(sessione(), terza, mappa, QStringLiteral("Cliente"), &n, &e));
  EXPECT_TRUE(e.contains(QStringLiteral("PDINAS"))) << e.toStdString();
  EXPECT_EQ(valore(QStringLiteral("SELECT COUNT(*) FROM SOGGETTI")).toInt(), prima + 2);
  EXPECT_EQ(valore(QStringLiteral("SELECT SOGGETTI FROM PROGRESSIVI")).toLongLong(), contatore + 2);
}

QUORLEN_SU_OGNI_MOTORE(ImportaDbf);
