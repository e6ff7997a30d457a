// The factory chart a new archive gets, the journal-line composer and the account look-ups.
#include "ArchivioContabile.h"

#include "accounting/posting/Movimenti.h"

namespace {

using prova::cent;

using namespace accounting;

// Adds nothing to the archive fixture; it gives these tests a suite name of their own to be
// instantiated under.
class Movimenti : public prova::ArchivioContabile {};

TEST_P(Movimenti, PianoDeiContiDiFabbrica) {
  // The four roots have keys equal to their NATURA, which is why id serves as both the parameter
  // and the expected value. A root has PADRE 0 and LIVELLO 1.
  for (int id = 1; id <= 4; ++id) {
    EXPECT_EQ(valore(QStringLiteral("SELECT NATURA FROM PIANODEICONTI WHERE IDUNICO = ?"), {id}).toInt(), id);
    EXPECT_EQ(valore(QStringLiteral("SELECT PADRE FROM PIANODEICONTI WHERE IDUNICO = ?"), {id}).toInt(), 0);
    EXPECT_EQ(valore(QStringLiteral("SELECT LIVELLO FROM PIANODEICONTI WHERE IDUNICO = ?"), {id}).toInt(), 1);
  }
  // Accounts expected in every new archive and not modifiable by the user. The last two codes end
  // in a dot with no third part, yet they too are at level 3.
  const char* fissi[] = {"01.01.01", "01.04.01", "01.04.02", "01.04.03", "01.04.09", "01.05.01", "02.01.01", "02.01.02",
                         "02.01.99", "02.02.01", "02.03.01", "02.03.06", "02.03.07", "02.04.01", "02.99.01", "02.99.02",
                         "03.06.05", "04.01.01", "04.01.04", "04.03.01", "04.03.99", "05.02.",   "05.03."};
  for (const char* c : fissi) {
    SCOPED_TRACE(c);
    db::Query q(&dati());
    // A LEFT JOIN keeps an account whose parent is not found; an inner join would drop the row,
    // and the test would report a missing account instead of a wrong parent.
    q.setSql(QStringLiteral("SELECT c.NATURA, c.LIVELLO, c.MODIFICABILE, m.CODICEALFA, c.PERCDETRAIBILITAIVA FROM PIANODEICONTI c "
                            "LEFT JOIN PIANODEICONTI m ON m.IDUNICO = c.PADRE WHERE c.CODICEALFA = ?"));
    q.addBind(QString::fromLatin1(c));
    ASSERT_TRUE(q.open());
    ASSERT_FALSE(q.eof());
    const QString codice = QString::fromLatin1(c);
    // The first two digits of the code give the NATURA: 02.01.99 has 2.
    EXPECT_EQ(q.value(0).toInt(), codice.left(2).toInt());
    EXPECT_EQ(q.value(1).toInt(), 3);
    EXPECT_FALSE(q.value(2).toBool());
    // The parent is checked for natures 1 to 4, where it is the first five characters of the code:
    // 02.01.99 sits under 02.01. The 05 accounts are left out of this check.
    if (q.value(0).toInt() < 5) {
      EXPECT_EQ(q.value(3).toString(), codice.left(5));  // under its mastro
    }
    EXPECT_EQ(q.value(4).toDouble(), 100);
  }
  EXPECT_EQ(valore(QStringLiteral("SELECT DESCRIZIONE FROM PIANODEICONTI WHERE CODICEALFA = '02.01.99'")).toString(),
            QStringLiteral("Iva c/Split Payment"));
  EXPECT_EQ(valore(QStringLiteral("SELECT DESCRIZIONE FROM PIANODEICONTI WHERE CODICEALFA = '04.03.99'")).toString(),
            QStringLiteral("Ricavi da autofattura"));
  EXPECT_GE(valore(QStringLiteral("SELECT COUNT(*) FROM PIANODEICONTI WHERE CODICEALFA LIKE '01.02.%'")).toInt(), 1);
  EXPECT_EQ(valore(QStringLiteral("SELECT CONTOCRONOLOGICO FROM PIANODEICONTI WHERE CODICEALFA = '01.01.01'")).toString(),
            QStringLiteral("Cassa"));
  // A chart account added later takes a key after the factory ones.
  esegui(QStringLiteral("INSERT INTO PIANODEICONTI (PADRE, CODICEALFA, DESCRIZIONE, NATURA, LIVELLO) "
                        "VALUES (11, '01.02.02', 'Banca due', 1, 3)"));
  // 501 is the factory key of 05.03., so a key above it cannot collide with the fixed ones.
  EXPECT_GT(IdContoDaCodice(dati(), QStringLiteral("01.02.02")), 501);
}

TEST_P(Movimenti, ComponiInsertMovimento) {
  // Amounts are rounded to cents with halves going away from zero: 12.345 becomes 12.35 and -2.675
  // becomes -2.68. The latter is stored in binary as slightly less than 2.675 in size, so plain
  // rounding of the double would give -2.67. The apostrophes check that the text arrives
  // unaltered.
  struct Caso {
    const char* nome;
    double importo;
    const char* descrizione;
    double atteso;
  } casi[] = {{"mezzo centesimo in su", 12.345, "Incasso", 12.35},
              {"somma binaria", 0.1 + 0.2, "Incasso", 0.30},
              {"negativo", -2.675, "Storno", -2.68},
              {"apostrofo", 10, "Spese d'ufficio l'anno", 10}};
  int ordine = 0;
  for (const Caso& c : casi) {
    SCOPED_TRACE(c.nome);
    RigaMovimento r;
    r.anno = 2020;
    r.numero = 1;
    // The lines share year and entry number, so a distinct ORDINE is what lets the query below
    // find the line of this pass.
    r.ordine = ++ordine;
    r.data = QDate(2020, 3, 1);
    r.descrizione = QString::fromUtf8(c.descrizione);
    r.segno = Dare;
    r.contoAlfa = QStringLiteral("01.01.01");
    r.importo = c.importo;
    r.stampatoIva = true;
    // The composer builds the statement and its values without running it; the line is stored by
    // the execute below.
    const ComandoSql sql = ComponiInsertMovimento(dati(), r);
    QString e;
    ASSERT_TRUE(dati().execute(sql.sql, sql.valori, &e)) << e.toStdString();
    db::Query q(&dati());
    q.setSql(QStringLiteral("SELECT IMPORTO, DESCRIZIONE, IDCONTO, PROGRESSIVO, STAMPATOIVA, STAMPATO FROM MOVIMENTI "
                            "WHERE ORDINE = ?"));
    q.addBind(ordine);
    ASSERT_TRUE(q.open());
    // Compared exactly, without cent(), so that an unrounded 0.30000000000000004 in the table
    // would fail.
    EXPECT_EQ(q.value(0).toDouble(), c.atteso);
    EXPECT_EQ(q.value(1).toString(), QString::fromUtf8(c.descrizione));
    EXPECT_EQ(q.value(2).toLongLong(), 100);  // the factory key of 01.01.01, looked up
    EXPECT_EQ(q.value(3).toString(), QStringLiteral("="));
    EXPECT_TRUE(q.value(4).toBool());
    // Only the VAT flag was set on the line, and it must not carry over to the general printed
    // flag.
    EXPECT_FALSE(q.value(5).toBool());
  }
}

TEST_P(Movimenti, IdContoEDescrizioneConto) {
  EXPECT_EQ(IdContoDaCodice(dati(), QStringLiteral("04.01.01")), 400);
  EXPECT_EQ(IdContoDaCodice(dati(), QStringLiteral("04.01")), 0);   // a mastro: no key
  EXPECT_EQ(IdContoDaCodice(dati(), QStringLiteral("05.03.")), 501);
  EXPECT_EQ(IdContoDaCodice(dati(), QStringLiteral("09.09.09")), 0);
  // Typed dots do not matter when the digits make a full code: 040101 and 04.0101 both become
  // 04.01.01. An unknown code stays as typed, 090909, and gets the not-found text. A mastro such
  // as 04.01 leaves both strings untouched.
  struct Caso {
    const char* digitato;
    const char* codice;
    const char* descrizione;
  } casi[] = {{"040101", "04.01.01", "Compensi professionali"},
              {"04.0101", "04.01.01", "Compensi professionali"},
              {"04.01.01", "04.01.01", "Compensi professionali"},
              {"090909", "090909", "Conto non trovato"},
              {"04.01", "04.01", "(invariata)"},
              {"05.03.", "05.03.", "Profitti e perdite"}};
  for (const Caso& c : casi) {
    SCOPED_TRACE(c.digitato);
    // The placeholder text shows whether the function wrote a description at all; an empty string
    // could not tell that apart from an empty description.
    QString codice = QString::fromLatin1(c.digitato), descrizione = QStringLiteral("(invariata)");
    // An account that is not found still returns true, so callers must look at the description to
    // notice it.
    ASSERT_TRUE(DescrizioneConto(dati(), &codice, &descrizione));
    EXPECT_EQ(codice, QString::fromLatin1(c.codice));
    EXPECT_EQ(descrizione, QString::fromUtf8(c.descrizione));
  }
}

TEST_P(Movimenti, UltimoNumeroEAnnoNuovo) {
  QString e;
  db::Transaction t(dati(), QStringLiteral("prova"));
  // Asking for a year without a counter answers 0 and also creates its row in PROGRESSIVIANNUALI,
  // so the question writes to the database and is asked here inside a transaction that is then
  // committed.
  EXPECT_EQ(UltimoNumeroMovimento(dati(), QDate(2037, 6, 1), &e), 0) << e.toStdString();
  ASSERT_TRUE(t.commit());
  EXPECT_EQ(valore(QStringLiteral("SELECT COUNT(*) FROM PROGRESSIVIANNUALI WHERE ANNO = 2037")).toInt(), 1);
  Registrazione reg;
  Movimento m(2037, QDate(2037, 6, 1), QStringLiteral("Giroconto"), 0);
  m.conto(QStringLiteral("01.01.01"), Dare, 10);
  m.conto(QStringLiteral("01.02.01"), Avere, 10);
  // The same entry added twice is stored as two entries; the numbers follow the last one of the
  // year, 0, and so become 1 and 2.
  reg.aggiungi(m);
  reg.aggiungi(m);
  ASSERT_TRUE(reg.scrivi(dati(), &e)) << e.toStdString();
  EXPECT_EQ(reg.numeri(), (QVector<qint64>{1, 2}));
  // The counter goes by year, not by day: 31 December sees the entries dated 1 June.
  EXPECT_EQ(UltimoNumeroMovimento(dati(), QDate(2037, 12, 31)), 2);
  // An entry whose sides differ in cents is refused and nothing of the posting is stored.
  Registrazione storta;
  Movimento s(2037, QDate(2037, 6, 2), QStringLiteral("Errato"), 0);
  s.conto(QStringLiteral("01.01.01"), Dare, 10.01);
  s.conto(QStringLiteral("01.02.01"), Avere, 10);
  // The balanced entry goes in first on purpose: the refusal of the second must discard it too, so
  // the last number stays 2 instead of moving to 3.
  storta.aggiungi(m);
  storta.aggiungi(s);
  EXPECT_FALSE(storta.scrivi(dati(), &e));
  EXPECT_TRUE(e.startsWith(QStringLiteral("Movimento sbilanciato"))) << e.toStdString();
  EXPECT_EQ(UltimoNumeroMovimento(dati(), QDate(2037, 12, 31)), 2);
}

// Printed entries first, "=" after every printed number, whatever the engine's collation.
TEST_P(Movimenti, NonStampatiDopoIStampati) {
  // Inserted with "=" first, so reading the rows in insertion order would not pass. Printed
  // numbers are padded with zeros because they sort as text: a bare 2 would come after 10.
  for (const char* p : {"=", "0000002", "0000010"})
    esegui(QStringLiteral("INSERT INTO MOVIMENTI (ANNO, NUMERO, ORDINE, PROGRESSIVO) VALUES (2020, 1, 1, ?)"),
           {QString::fromLatin1(p)});
  db::Query q(&dati());
  // OrdineProgressivo() returns a fragment for use inside an ORDER BY, after other columns. A
  // plain sort on PROGRESSIVO would not do, as some collations put "=" before the digits.
  q.setSql(QStringLiteral("SELECT PROGRESSIVO FROM MOVIMENTI ORDER BY ANNO, ") + OrdineProgressivo());
  ASSERT_TRUE(q.open());
  QStringList l;
  for (; !q.eof(); q.next()) l.append(q.value(0).toString());
  EXPECT_EQ(l, (QStringList{"0000002", "0000010", "="}));
}

QUORLEN_SU_OGNI_MOTORE(Movimenti);

}  // namespace
