// The text import: lines of files and clipboard, the splitter and the cutter, what
// survives going back and forth in the wizard, and the rows written on both engines.
#include "elenco_soggetti/Ambiente.h"
#include "platform/db/DateIso.h"
#include "subjects/imports/TestoImportazione.h"

#include <QBuffer>
#include <QFile>
#include <QTemporaryDir>
#include <gtest/gtest.h>

using namespace subjects::imports;

namespace {

struct CasoDivisione {
  const char* nome;
  QStringList righe;
  int rigaIniziale;
  QString delimitatore;
  QString qualificatore;
  QStringList campi;
  QVector<QStringList> attese;
};

class Divisione : public ::testing::TestWithParam<CasoDivisione> {};

TEST_P(Divisione, ValoriEColonne) {
  const CasoDivisione& c = GetParam();
  const TabellaValori t = DividiTestoDelimitato(c.righe, c.rigaIniziale, c.delimitatore, c.qualificatore);
  EXPECT_EQ(t.campi, c.campi);
  EXPECT_EQ(t.righe, c.attese);
}

INSTANTIATE_TEST_SUITE_P(
    Casi, Divisione,
    ::testing::Values(
        CasoDivisione{"ValoreVuotoInMezzo", {"Alfa,,Beta"}, 1, ",", "NESSUNO", {"CAMPO0", "CAMPO1", "CAMPO2"}, {{"Alfa", "", "Beta"}}},
        CasoDivisione{"QualificatoreTolto", {"\"Alfa\",Beta,\"\""}, 1, ",", "\"", {"CAMPO0", "CAMPO1", "CAMPO2"}, {{"Alfa", "Beta", ""}}},
        // The split comes first: a qualified value holding the delimiter is split.
        CasoDivisione{"DelimitatoreNelQualificato", {"\"Alfa, Beta\""}, 1, ",", "\"", {"CAMPO0", "CAMPO1"}, {{"Alfa", " Beta"}}},
        CasoDivisione{"IntestazioneSaltataEColonneDallaRigaIniziale",
                      {"Cognome;Nome;Citta;Note", "Rossi;Mario", "Bianchi;Anna;Roma", "Verdi"},
                      2, ";", "NESSUNO", {"CAMPO0", "CAMPO1"}, {{"Rossi", "Mario"}, {"Bianchi", "Anna"}, {"Verdi", ""}}},
        CasoDivisione{"RigaInizialeOltreLUltima", {"a\tb", "c\td\te"}, 5, "\t", "NESSUNO", {"CAMPO0", "CAMPO1", "CAMPO2"}, {}},
        CasoDivisione{"AltroDiPiuCaratteri", {"uno||due||tre"}, 1, "||", "NESSUNO", {"CAMPO0", "CAMPO1", "CAMPO2"},
                      {{"uno", "due", "tre"}}}),
    [](const auto& i) { return std::string(i.param.nome); });

TEST(RigheTesto, FileInWindows1252ConRigheVuoteEAppuntiSenza) {
  EXPECT_EQ(RigheFile(QByteArray("Citt\xE0;Perch\xE9\r\n\r\nultima\r\n")), (QStringList{"Città;Perché", "", "ultima"}));
  EXPECT_EQ(RigheFile(QByteArray("a\nb")), (QStringList{"a", "b"}));
  EXPECT_EQ(RigheAppunti(QStringLiteral("a\r\n\r\nb\r\n")), (QStringList{"a", "b"}));
}

// A line longer than the limit stops the reading there, with its number; lines at
// the limit, of any break, are read whole.
TEST(LetturaFile, RigaOltreIlLimiteRifiutataSenzaLeggereOltre) {
  const QByteArray limite(int(kRigaMassimaTesto), 'x');
  const struct {
    const char* nome;
    QByteArray contenuto;
    int rigaLunga;  // 0: read whole
  } casi[] = {
      {"al limite", limite + "\r\nfine", 0},
      {"oltre alla terza (CR LF)", "a\r\nb\r\n" + limite + "y\r\n", 3},
      {"oltre alla terza (CR)", "a\rb\r" + limite + "y", 3},
      {"oltre alla seconda dopo una riga vuota (LF)", "\n" + limite + "y", 2},
  };
  for (const auto& c : casi) {
    QBuffer in;
    in.setData(c.contenuto);
    ASSERT_TRUE(in.open(QIODevice::ReadOnly));
    QByteArray letto;
    QString errore;
    const EsitoLettura e = LeggiFileTesto(in, QStringLiteral("elenco.txt"), &letto, &errore);
    if (c.rigaLunga == 0) {
      EXPECT_EQ(e, EsitoLettura::Letto) << c.nome;
      EXPECT_EQ(letto, c.contenuto) << c.nome;
    } else {
      EXPECT_EQ(e, EsitoLettura::Rifiutato) << c.nome;
      EXPECT_EQ(errore, QStringLiteral("File non valido o danneggiato: elenco.txt (riga %1 troppo lunga).").arg(c.rigaLunga))
          << c.nome;
      EXPECT_TRUE(letto.isEmpty()) << c.nome;
    }
  }
}

TEST(LetturaFile, UnaRigaDiSessantaMegaLettaFinoAlLimite) {
  QTemporaryDir dir;
  QFile f(dir.filePath(QStringLiteral("una riga.csv")));
  ASSERT_TRUE(f.open(QIODevice::WriteOnly));
  const QByteArray mega(1 << 20, 'a');
  for (int i = 0; i < 60; ++i) ASSERT_EQ(f.write(mega), mega.size());
  f.close();
  ASSERT_TRUE(f.open(QIODevice::ReadOnly));
  QByteArray letto;
  QString errore;
  qint64 sentiti = 0;
  EXPECT_EQ(LeggiFileTesto(f, QStringLiteral("una riga.csv"), &letto, &errore,
                           [&](qint64 l, qint64 totale) {
                             sentiti = l;
                             EXPECT_EQ(totale, 60 * mega.size());
                             return true;
                           }),
            EsitoLettura::Rifiutato);
  EXPECT_EQ(errore, QStringLiteral("File non valido o danneggiato: una riga.csv (riga 1 troppo lunga)."));
  EXPECT_EQ(f.pos(), kRigaMassimaTesto + 1) << "bytes read";
  EXPECT_LE(sentiti, kRigaMassimaTesto + 1);
  // A reading the user cancels ends at the next block.
  f.seek(0);
  int blocchi = 0;
  EXPECT_EQ(LeggiFileTesto(f, QStringLiteral("una riga.csv"), &letto, &errore, [&](qint64, qint64) { return ++blocchi < 2; }),
            EsitoLettura::Annullato);
  EXPECT_EQ(blocchi, 2);
  EXPECT_TRUE(letto.isEmpty());
}

TEST(LarghezzaFissa, TaglioEDimensioni) {
  QVector<CampoMappa> campi = PreparaCampiLarghezzaFissa(3);
  ASSERT_EQ(campi.size(), 3);
  EXPECT_EQ(campi[2].nomeCampoOrigine, QStringLiteral("CAMPO3"));
  EXPECT_EQ(campi[0].dimensione, 20);
  // A width of 0 or less is stored as 1; a text that is no number is not stored.
  EXPECT_TRUE(ImpostaDimensione(campi[0], QStringLiteral("0")));
  EXPECT_EQ(campi[0].dimensione, 1);
  EXPECT_TRUE(ImpostaDimensione(campi[0], QStringLiteral("-4")));
  EXPECT_EQ(campi[0].dimensione, 1);
  EXPECT_FALSE(ImpostaDimensione(campi[0], QStringLiteral("4,5")));
  EXPECT_EQ(campi[0].dimensione, 1);
  ASSERT_TRUE(ImpostaDimensione(campi[0], QStringLiteral("6")));
  ASSERT_TRUE(ImpostaDimensione(campi[1], QStringLiteral("5")));
  ASSERT_TRUE(ImpostaDimensione(campi[2], QStringLiteral("5")));
  const TabellaValori t = TagliaTestoLarghezzaFissa({"intestazione", "ROSSI Mario ROMA", "VERDI"}, 2, campi);
  EXPECT_EQ(t.campi, (QStringList{"CAMPO1", "CAMPO2", "CAMPO3"}));
  EXPECT_EQ(t.righe, (QVector<QStringList>{{"ROSSI", "Mario", "ROMA"}, {"VERDI", "", ""}}));
}

TEST(Procedura, AvantiEIndietroConservanoOPreparanoDiNuovo) {
  ProceduraTesto p({"Rossi,Mario", "Bianchi,Anna"});
  p.delimitatore = QStringLiteral(",");
  ASSERT_TRUE(p.avanti(ProceduraTesto::Delimitato, 1, 1));
  p.preparaAssociazione();
  ASSERT_EQ(p.campi.size(), 2);
  EXPECT_EQ(p.campi[1].campoOrigine, QStringLiteral("Mario"));
  p.campi[0].campoDestinazione = QStringLiteral("COGNOME-RAGSOC");
  // Back to page 0 and forward unchanged: nothing prepared again; the map of
  // delimited text is built anew all the same.
  EXPECT_FALSE(p.avanti(ProceduraTesto::Delimitato, 1, 1));
  p.preparaAssociazione();
  EXPECT_TRUE(p.campi[0].campoDestinazione.isEmpty());

  // Fixed width keeps its widths and its targets while nothing changes on page 0.
  ASSERT_TRUE(p.avanti(ProceduraTesto::LarghezzaFissa, 1, 2));
  ASSERT_TRUE(p.impostaDimensione(0, QStringLiteral("6")));
  EXPECT_EQ(p.valori.righe[0], (QStringList{"Rossi,", "Mario"}));
  p.preparaAssociazione();
  p.campi[1].campoDestinazione = QStringLiteral("NOME");
  EXPECT_FALSE(p.avanti(ProceduraTesto::LarghezzaFissa, 1, 2));
  p.preparaAssociazione();
  EXPECT_EQ(p.campi[0].dimensione, 6);
  EXPECT_EQ(p.campi[1].campoDestinazione, QStringLiteral("NOME"));
  EXPECT_EQ(p.campi[0].campoOrigine, QStringLiteral("Rossi,"));
  // A new start row prepares again: widths back to 20, targets gone.
  ASSERT_TRUE(p.avanti(ProceduraTesto::LarghezzaFissa, 2, 2));
  EXPECT_EQ(p.campi[0].dimensione, 20);
  EXPECT_TRUE(p.campi[1].campoDestinazione.isEmpty());
  EXPECT_EQ(p.valori.righe.size(), 1);
}

TEST(Categorie, ParoleCercateNelTesto) {
  const Categorie nessuna = CategorieDaTesto(QString());
  EXPECT_EQ(nessuna.tipologia, QStringLiteral("00000000"));
  EXPECT_EQ(nessuna.flag, QStringList(6, QStringLiteral("NO")));
  const Categorie c = CategorieDaTesto(QStringLiteral("Cliente; Impresa; Altro soggetto"));
  EXPECT_EQ(c.tipologia, QStringLiteral("10010100"));
  EXPECT_EQ(c.flag, (QStringList{"SI", "NO", "NO", "SI", "NO", "SI"}));
}

class ImportazioneTesto : public prova::Soggetti {
 protected:
  void SetUp() override {
    prova::Soggetti::SetUp();
    if (HasFatalFailure()) return;
    esegui(QStringLiteral("UPDATE PROGRESSIVI SET SOGGETTI = 41"));
  }
  static CampoMappa mappa(const char* origine, const char* destinazione) {
    return {QLatin1String(origine), {}, QLatin1String(destinazione), 0};
  }
};

TEST_P(ImportazioneTesto, RigheScritteConCodiciTipiECategorie) {
  const TabellaValori v = DividiTestoDelimitato(
      {"Cognome;Nome;Nato il;Capitale;Secondo", "Rossi;Mario;03/04/1975;1.234,50;Srl", ";;;;"}, 2, ";", "NESSUNO");
  const QVector<CampoMappa> campi{mappa("CAMPO0", "COGNOME-RAGSOC"), mappa("CAMPO1", "NOME"), mappa("CAMPO2", "DDINAS"),
                                  mappa("CAMPO3", "CAPSOC"), mappa("CAMPO4", "COGNOME-RAGSOC")};
  int importati = 0;
  QString errore;
  ASSERT_TRUE(ImportaSoggettiDaTesto(dati(), v, campi, QStringLiteral("Cliente; Fornitore"), &importati, &errore))
      << errore.toStdString();
  EXPECT_EQ(importati, 2);
  db::Query q(&dati());
  q.setSql(QStringLiteral("SELECT CODICEUTENTE, COGNOME_RAGSOC, NOME, DDINAS, CAPSOC, NATURA, TIPOLOGIA, CLIENTI, FORNITORI, "
                          "IMPRESE FROM SOGGETTI ORDER BY CODICE"));
  ASSERT_TRUE(q.open(&errore)) << errore.toStdString();
  EXPECT_EQ(q.value(0).toString(), QStringLiteral("42"));
  // Two columns onto one field: joined by one blank.
  EXPECT_EQ(q.value(1).toString(), QStringLiteral("Rossi Srl"));
  EXPECT_EQ(q.value(2).toString(), QStringLiteral("Mario"));
  EXPECT_EQ(db::comeData(q.value(3)), QDate(1975, 4, 3));
  EXPECT_DOUBLE_EQ(q.value(4).toDouble(), 1234.5);
  EXPECT_EQ(q.value(5).toString(), QStringLiteral("PERSONA FISICA"));
  EXPECT_EQ(q.value(6).toString(), QStringLiteral("11000000"));
  EXPECT_EQ(q.value(7).toString(), QStringLiteral("SI"));
  EXPECT_EQ(q.value(8).toString(), QStringLiteral("SI"));
  EXPECT_EQ(q.value(9).toString(), QStringLiteral("NO"));
  // A line of empty values is a subject with only its code, nature and categories.
  ASSERT_TRUE(q.next());
  EXPECT_EQ(q.value(0).toString(), QStringLiteral("43"));
  EXPECT_TRUE(q.value(1).toString().isEmpty());
  EXPECT_TRUE(q.value(3).isNull());
  EXPECT_EQ(db::scalar(dati(), QStringLiteral("SELECT SOGGETTI FROM PROGRESSIVI")).toInt(), 43);
}

TEST_P(ImportazioneTesto, ValoreNonValidoNonScriveNulla) {
  const TabellaValori v = DividiTestoDelimitato({"Rossi;01/02/1960", "Bianchi;ieri"}, 1, ";", "NESSUNO");
  int importati = 0;
  QString errore;
  EXPECT_FALSE(ImportaSoggettiDaTesto(dati(), v, {mappa("CAMPO0", "COGNOME-RAGSOC"), mappa("CAMPO1", "DDINAS")}, {}, &importati,
                                      &errore));
  EXPECT_TRUE(errore.contains(QStringLiteral("Riga 2"))) << errore.toStdString();
  EXPECT_TRUE(errore.contains(QStringLiteral("\"ieri\""))) << errore.toStdString();
  EXPECT_TRUE(errore.contains(QStringLiteral("DDINAS"))) << errore.toStdString();
  EXPECT_EQ(conta(QStringLiteral("SOGGETTI")), 0);
  EXPECT_EQ(db::scalar(dati(), QStringLiteral("SELECT SOGGETTI FROM PROGRESSIVI")).toInt(), 41);
  // A text longer than its field is refused the same way.
  const TabellaValori lungo = DividiTestoDelimitato({QString(3, QLatin1Char('X'))}, 1, ";", "NESSUNO");
  EXPECT_FALSE(ImportaSoggettiDaTesto(dati(), lungo, {mappa("CAMPO0", "PDINAS")}, {}, &importati, &errore));
  EXPECT_TRUE(errore.contains(QStringLiteral("PDINAS"))) << errore.toStdString();
  EXPECT_EQ(conta(QStringLiteral("SOGGETTI")), 0);
}

TEST_P(ImportazioneTesto, CampiDestinazioneSenzaLaChiave) {
  db::TableDef def;
  ASSERT_TRUE(dati().describeTable(QStringLiteral("SOGGETTI"), &def));
  const QStringList c = CampiDestinazione(def);
  EXPECT_FALSE(c.contains(QStringLiteral("CODICE"), Qt::CaseInsensitive));
  EXPECT_TRUE(c.contains(QStringLiteral("COGNOME-RAGSOC"), Qt::CaseInsensitive));
  EXPECT_TRUE(c.contains(QStringLiteral("CODICEUTENTE"), Qt::CaseInsensitive));
  EXPECT_EQ(c.size(), QSet<QString>(c.begin(), c.end()).size());
}

// A file as the user picks it: its bytes decide the encoding, and what is written is
// the text the user saw in the other program.
TEST_P(ImportazioneTesto, CodificaDelFileDecisaDaiSuoiByte) {
  const struct { const char* nome; QByteArray file; QStringList cognomi; } casi[] = {
      {"Utf8SenzaMarca", "Niccol\xC3\xB2;Mario\r\nFran\xC3\xA7ois\r\n", {"Niccolò", "François"}},
      {"Utf8ConMarca", "\xEF\xBB\xBFNiccol\xC3\xB2\nZ\xC3\xBCrich\n", {"Niccolò", "Zürich"}},
      // "Ã²" would be valid UTF-8 alone: the whole file decides.
      {"Windows1252", "Niccol\xF2;Mario\r\n\x80uro\r\nNiccol\xC3\xB2\r\n", {"Niccolò", "€uro", "NiccolÃ²"}},
      {"SoloAscii", "Rossi\nBianchi", {"Rossi", "Bianchi"}},
      {"Vuoto", "", {}},
      // One line of five thousand values: the first is the surname.
      {"UnaRigaLunghissima", "Caff\xC3\xA8;" + QByteArray("valore;").repeated(5000) + "\r\n", {"Caffè"}},
  };
  for (const auto& c : casi) {
    SCOPED_TRACE(c.nome);
    esegui(QStringLiteral("DELETE FROM SOGGETTI"));
    const TabellaValori v = DividiTestoDelimitato(RigheFile(c.file), 1, ";", "NESSUNO");
    int importati = 0;
    QString errore;
    ASSERT_TRUE(ImportaSoggettiDaTesto(dati(), v, {mappa("CAMPO0", "COGNOME-RAGSOC")}, {}, &importati, &errore)) << errore.toStdString();
    EXPECT_EQ(importati, c.cognomi.size());
    db::Query q(&dati());
    q.setSql(QStringLiteral("SELECT COGNOME_RAGSOC FROM SOGGETTI ORDER BY CODICE"));
    ASSERT_TRUE(q.open(&errore)) << errore.toStdString();
    QStringList scritti;
    for (; !q.eof(); q.next()) scritti << q.value(0).toString();
    EXPECT_EQ(scritti, c.cognomi);
  }
}

QUORLEN_SU_OGNI_MOTORE(ImportazioneTesto);

}  // namespace
