#include "ArchivioFabbrica.h"
#include "ScrittoreParadox.h"
#include "SoggettiParadox.h"

#include "archive/importazione/ImportaSoggetti.h"
#include "archive/importazione/LettoreMdb.h"
#include "archive/importazione/LettoreParadox.h"

using namespace archive::importazione;


TEST(LettoreParadox, CodicePaginaCampiEMaiuscole) {
  // The same letter in the bytes of each header's code page.
  const struct { int codepage; const char* byte; const char* atteso; const char* codifica; } casi[] = {
      {850, "\x82", "é", "IBM850"}, {437, "\x94", "ö", "IBM437"}, {1252, "\xe9", "é", "windows-1252"}, {1250, "\x9a", "š", "windows-1250"}};
  for (const auto& c : casi) {
    QTemporaryDir d;
    ASSERT_TRUE(ScriviSoggetti(d.path(), c.codepage, c.byte)) << c.codepage;
    LettoreParadox l(d.path() + QStringLiteral("/Soggetti.DB"));  // matched whatever the letter case, its ".MB" too
    QString e;
    ASSERT_TRUE(l.apri({}, &e)) << e.toStdString();
    EXPECT_EQ(l.codifica(), QByteArray(c.codifica));
    const QString lettera = QString::fromUtf8(c.atteso);
    QVariantList r;
    ASSERT_TRUE(l.prossimaRiga(&r));
    EXPECT_EQ(r.at(0).toString(), QStringLiteral("Jos") + lettera) << c.codepage;
    EXPECT_EQ(r.at(4).toString(), TestoLungo(lettera)) << c.codepage;
    if (c.codepage != 850) continue;
    // Types and the other values once.
    QString tipi;
    for (const CampoEsterno& f : l.campi()) tipi += f.tipo;
    EXPECT_EQ(tipi, QStringLiteral("ADNLMB"));
    EXPECT_EQ(NomiCampiMaiuscoli(l), (QStringList{"COGNOME", "NATO", "IMPORTO", "ATTIVO", "NOTE", "FOTO"}));
    EXPECT_EQ(r.at(1).toDate(), QDate(1980, 2, 29));
    EXPECT_DOUBLE_EQ(r.at(2).toDouble(), 12.5);
    EXPECT_EQ(r.at(3), QVariant(true));
    EXPECT_EQ(r.at(5).toByteArray(), Immagine);
    ASSERT_TRUE(l.prossimaRiga(&r));  // the empty row
    EXPECT_TRUE(r.at(0).isNull());
    EXPECT_TRUE(r.at(1).isNull());
    EXPECT_TRUE(r.at(3).isNull());
    EXPECT_EQ(r.at(4).toString(), QString());
    EXPECT_FALSE(l.prossimaRiga(&r));
    EXPECT_TRUE(l.errore().isEmpty());
  }
}

TEST(LettoreParadox, ProtettaDaPasswordEFileMancanti) {
  QTemporaryDir d;
  // pxlib writes wrong blob pointers into a protected table's records: the memo here
  // stays within the part the record itself holds.
  ASSERT_TRUE(prova::ScriviParadox(d.path() + QStringLiteral("/PROTETTA.DB"), {{"COGNOME", pxfAlpha, 20}, {"NOTE", pxfMemoBLOb, 20}},
                                   {{QByteArray("Jos\x85"), QByteArray("breve \x85")}}, 850, d.path() + QStringLiteral("/PROTETTA.MB"),
                                   "segreta"));
  {
    LettoreParadox l(d.path() + QStringLiteral("/protetta.db"));
    QString e;
    ASSERT_TRUE(l.apri({}, &e)) << e.toStdString();  // read without its password
    QVariantList r;
    ASSERT_TRUE(l.prossimaRiga(&r));
    EXPECT_EQ(r.at(0).toString(), QStringLiteral("Josà"));
    EXPECT_EQ(r.at(1).toString(), QStringLiteral("breve à"));
  }
  // The protection is read from the header, whatever case the name is typed in.
  EXPECT_TRUE(LettoreParadox::Protetta(d.path() + QStringLiteral("/protetta.db")));
  ASSERT_TRUE(ScriviSoggetti(d.path(), 850, "\x85"));
  EXPECT_FALSE(LettoreParadox::Protetta(d.path() + QStringLiteral("/SOGGETTI.DB")));
  // A missing table, a file that is no table, a missing blob file: each named in the error.
  QFile altro(d.path() + QStringLiteral("/ALTRO.DB"));
  ASSERT_TRUE(altro.open(QIODevice::WriteOnly));
  altro.write("non sono una tabella");
  altro.close();
  ASSERT_TRUE(QFile::remove(d.path() + QStringLiteral("/SOGGETTI.MB")));
  const struct { const char* file; const char* errore; } casi[] = {
      {"/MANCA.DB", "Impossibile aprire la tabella Paradox"}, {"/altro.db", "File non valido o danneggiato: ALTRO.DB"},
      {"/soggetti.db", "Il file dei memo della tabella"}};
  for (const auto& c : casi) {
    LettoreParadox l(d.path() + QLatin1String(c.file));
    QString e;
    EXPECT_FALSE(l.apri({}, &e)) << c.file;
    EXPECT_TRUE(e.startsWith(QLatin1String(c.errore))) << e.toStdString();
    QVariantList r;
    EXPECT_FALSE(l.prossimaRiga(&r));
  }
}

TEST(LettoreMdb, ValoriEDatabaseIllegibile) {
  const struct { char tipo; QByteArray testo; bool nullo; QVariant atteso; } casi[] = {
      {'A', "\xc5\x81ukasz \xe2\x82\xac", false, QStringLiteral("Łukasz €")},
      {'A', "", true, QString()},
      {'M', "riga\r\nriga", false, QStringLiteral("riga\r\nriga")},
      {'L', "1", false, true},
      {'L', "0", false, false},
      {'I', "-42", false, qint64(-42)},
      {'N', "1234.5", false, 1234.5},
      {'N', "", true, QVariant()},
      {'@', "2020-02-29 00:00:00", false, QDate(2020, 2, 29)},
      {'@', "2020-02-29 13:45:10", false, QDateTime(QDate(2020, 2, 29), QTime(13, 45, 10))},
      {'@', "29/02/2020", false, QVariant()},
  };
  for (const auto& c : casi) EXPECT_EQ(LettoreMdb::Valore(QLatin1Char(c.tipo), c.testo, c.nullo), c.atteso) << c.testo.constData();

  // A file that is no Access database is opened once and refused with the message.
  QTemporaryDir d;
  QFile f(d.path() + QStringLiteral("/dati.mdb"));
  ASSERT_TRUE(f.open(QIODevice::WriteOnly));
  f.write(QByteArray(4096, 'x'));
  f.close();
  LettoreMdb l(d.path() + QStringLiteral("/DATI.MDB"));
  QString e;
  EXPECT_FALSE(l.apri(QStringLiteral("SOGGETTI"), &e));
  EXPECT_EQ(e, QStringLiteral("File non valido o danneggiato: dati.mdb (non è un database Access)"));
  EXPECT_TRUE(l.nomiTabelle().isEmpty());
}

namespace {
// Rows as an Access table hands them over: nothing on this machine writes an ".MDB".
class TabellaDiProva : public TabellaEsterna {
 public:
  TabellaDiProva(QVector<CampoEsterno> c, QVector<QVariantList> r) : campi_(std::move(c)), righe_(std::move(r)) {}
  QStringList nomiTabelle() const override { return {QStringLiteral("Clienti"), QStringLiteral("Fornitori")}; }
  bool apri(const QString&, QString*) override { return true; }
  QVector<CampoEsterno> campi() const override { return campi_; }
  bool prossimaRiga(QVariantList* riga) override {
    if (letta_ >= righe_.size()) return false;
    *riga = righe_.at(letta_++);
    return true;
  }
  QString errore() const override { return {}; }

 private:
  QVector<CampoEsterno> campi_;
  QVector<QVariantList> righe_;
  qsizetype letta_ = 0;
};

class ImportaTabellaEsterna : public prova::ArchivioFabbrica {
 protected:
  QVector<Corrispondenza> mappa(const TabellaEsterna& t) {
    QVector<Corrispondenza> m;
    QString e;
    EXPECT_TRUE(MappaturaPredefinita(sessione(), NomiCampiMaiuscoli(t), &m, &e)) << e.toStdString();
    return m;
  }
  static void imposta(QVector<Corrispondenza>& m, const char* campo, const QString& valore) {
    for (Corrispondenza& c : m)
      if (c.contenuto == QLatin1String(campo)) c.corrispondenza = valore;
  }
  QString campo(const char* nome, const QString& cognome) {
    return valore(QStringLiteral("SELECT ") + QLatin1String(nome) + QStringLiteral(" FROM SOGGETTI WHERE COGNOME_RAGSOC = ?"), {cognome})
        .toString();
  }
};
}  // namespace

TEST_P(ImportaTabellaEsterna, AccessMarcatoreDoppioECampoMancante) {
  TabellaDiProva t({{QStringLiteral("Cognome"), QLatin1Char('A'), 50}, {QStringLiteral("Nome"), QLatin1Char('A'), 50}},
                   {{QStringLiteral("Łukasz €"), QStringLiteral("Żaneta")}, {QStringLiteral("Verdi"), QVariant()}});
  QVector<Corrispondenza> m = mappa(t);
  imposta(m, "COGNOME-RAGSOC", QStringLiteral("COGNOME"));
  imposta(m, "TESTOLIBERO1", QLatin1String(ValoreAutoincrementante));  // a second marker: two codes a row
  const qint64 contatore = valore(QStringLiteral("SELECT COALESCE(SOGGETTI, 0) FROM PROGRESSIVI")).toLongLong();
  int n = 0;
  QString e;
  ASSERT_TRUE(ImportaSoggetti(sessione(), t, m, QString(), &n, &e)) << e.toStdString();
  EXPECT_EQ(n, 2);
  EXPECT_EQ(campo("NOME", QStringLiteral("Łukasz €")), QStringLiteral("Żaneta"));
  EXPECT_EQ(campo("CODICEUTENTE", QStringLiteral("Łukasz €")), QString::number(contatore + 2));  // the second of each pair
  EXPECT_EQ(campo("CODICEUTENTE", QStringLiteral("Verdi")), QString::number(contatore + 4));
  EXPECT_EQ(campo("TESTOLIBERO1", QStringLiteral("Verdi")), QString());
  EXPECT_EQ(valore(QStringLiteral("SELECT SOGGETTI FROM PROGRESSIVI")).toLongLong(), contatore + 4);
  // No group checked: all six flags "NO".
  EXPECT_EQ(campo("TIPOLOGIA", QStringLiteral("Verdi")), QStringLiteral("00000000"));
  EXPECT_EQ(campo("UTENTI", QStringLiteral("Verdi")), QStringLiteral("NO"));

  // A mapping naming a field the source lacks stops before any row.
  const int prima = valore(QStringLiteral("SELECT COUNT(*) FROM SOGGETTI")).toInt();
  TabellaDiProva altra({{QStringLiteral("Cognome"), QLatin1Char('A'), 50}}, {{QStringLiteral("Neri")}});
  imposta(m, "NOME", QStringLiteral("NOME"));
  EXPECT_FALSE(ImportaSoggetti(sessione(), altra, m, QString(), &n, &e));
  EXPECT_TRUE(e.contains(QStringLiteral("NOME"))) << e.toStdString();
  EXPECT_EQ(valore(QStringLiteral("SELECT COUNT(*) FROM SOGGETTI")).toInt(), prima);
}

TEST_P(ImportaTabellaEsterna, DaParadox) {
  QTemporaryDir d;
  ASSERT_TRUE(ScriviSoggetti(d.path(), 850, "\x8a"));
  LettoreParadox l(d.path() + QStringLiteral("/SOGGETTI.DB"));
  QString e;
  ASSERT_TRUE(l.apri({}, &e)) << e.toStdString();
  QVector<Corrispondenza> m = mappa(l);
  imposta(m, "COGNOME-RAGSOC", QStringLiteral("COGNOME"));
  imposta(m, "DDINAS", QStringLiteral("NATO"));
  int n = 0;
  ASSERT_TRUE(ImportaSoggetti(sessione(), l, m, QStringLiteral("Fornitore; Impresa"), &n, &e)) << e.toStdString();
  EXPECT_EQ(n, 2);  // the empty row too: nothing checks the rows
  EXPECT_EQ(campo("NOTE", QStringLiteral("Josè")), TestoLungo(QStringLiteral("è")));
  EXPECT_EQ(valore(QStringLiteral("SELECT DDINAS FROM SOGGETTI WHERE COGNOME_RAGSOC = ?"), {QStringLiteral("Josè")}).toDate(),
            QDate(1980, 2, 29));
  EXPECT_EQ(campo("TIPOLOGIA", QStringLiteral("Josè")), QStringLiteral("01010000"));
}


// The dialog's own guard.
#include "archive/importazione/ImportaDBFForm.h"

#include <QPushButton>

// Import with no source open: the dialog only shows once a source is open, so only
// its own check is left to meet this. (The dialog from the tools menu, and the sources
// it refuses: TestPercorsoImportaSoggetti.)
TEST_P(ImportaTabellaEsterna, ImportaSenzaOrigine) {
  shared::RisponditoreMessaggi::azzera();
  ImportaDBFForm vuota(sessione());
  vuota.ButtonIMPORTA->click();
  EXPECT_EQ(shared::RisponditoreMessaggi::testi(), QStringList{QStringLiteral("Selezionare un archivio da cui importare i dati.")});
}

QUORLEN_SU_OGNI_MOTORE(ImportaTabellaEsterna);
