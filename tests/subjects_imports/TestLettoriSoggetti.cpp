// The readers of the maker's other programs' files and the import of the list.
#include "elenco_soggetti/Ambiente.h"
#include "platform/db/DateIso.h"
#include "platform/settings/Registro.h"
#include "platform/zip/Zip.h"
#include "shared/dati/Password.h"
#include "subjects/imports/LettoriSoggetti.h"

#include <QDir>
#include <QFile>
#include <QTemporaryDir>
#include <gtest/gtest.h>

using namespace subjects::imports;

namespace {

// A model-4 record "04" with its fields at their positions (counted from 1).
QString record04(const QString& cognome, const QString& nome, const QString& data, QChar sesso, const QString& codice, int lunghezza = 238) {
  QString r(lunghezza, QLatin1Char(' '));
  auto metti = [&r](int posizione, const QString& v) {
    for (int i = 0; i < v.size() && posizione - 1 + i < r.size(); ++i) r[posizione - 1 + i] = v[i];
  };
  metti(1, QStringLiteral("04"));
  metti(13, cognome);
  metti(41, nome);
  metti(72, QStringLiteral("ROMA"));
  metti(112, QStringLiteral("RM"));
  metti(114, data);
  metti(122, QString(sesso));
  metti(124, codice);
  metti(140, QStringLiteral("MILANO"));
  metti(180, QStringLiteral("MI"));
  metti(182, QStringLiteral("VIA VERDI"));
  metti(228, QStringLiteral("12"));
  metti(234, QStringLiteral("20100"));
  return r;
}

TEST(Modello4, RecordTraAltreRigheSessiERigaCorta) {
  const QStringList righe{QStringLiteral("000001KOPR"), record04(QStringLiteral("ROSSI"), QStringLiteral("MARIO"), QStringLiteral("03041975"), u'1',
                                                                 QStringLiteral("RSSMRA75D03H501X")),
                          QStringLiteral("05 altro record"),
                          record04(QStringLiteral("D'AMICO"), QStringLiteral("ANNA"), QStringLiteral("30121899"), u'2', QStringLiteral("DMCNNA80A41F205Y")),
                          record04(QStringLiteral("VERDI"), QStringLiteral("LUCA"), {}, u'1', {}, 113)};
  QVector<RigaPrelievo> r;
  QString errore;
  ASSERT_TRUE(LeggiRecordModello4(righe, &r, &errore)) << errore.toStdString();
  ASSERT_EQ(r.size(), 3);
  // Positions as given, not trimmed.
  EXPECT_EQ(r[0].testo(QStringLiteral("COGNOME-RAGSOC")), QStringLiteral("ROSSI").leftJustified(28));
  EXPECT_EQ(r[0].testo(QStringLiteral("NOME")).size(), 31);
  EXPECT_EQ(r[0].testo(QStringLiteral("PDINAS")), QStringLiteral("RM"));
  EXPECT_EQ(r[0].campi.value(QStringLiteral("DDINAS")).toDate(), QDate(1975, 4, 3));
  EXPECT_EQ(r[0].testo(QStringLiteral("SESSO")), QStringLiteral("MASCHILE"));
  EXPECT_EQ(r[0].testo(QStringLiteral("CODFIS")), QStringLiteral("RSSMRA75D03H501X"));
  EXPECT_EQ(r[0].testo(QStringLiteral("IDIRES")), QStringLiteral("VIA VERDI").leftJustified(46));
  EXPECT_EQ(r[0].testo(QStringLiteral("NCIVICODIRES")), QStringLiteral("12    "));
  EXPECT_EQ(r[0].testo(QStringLiteral("CAPDIRES")), QStringLiteral("20100"));
  EXPECT_EQ(r[0].testo(QStringLiteral("NATURA")), QStringLiteral("PERSONA FISICA"));
  // Any other character than "1" is a woman; the writer's day zero is no date.
  EXPECT_EQ(r[1].testo(QStringLiteral("SESSO")), QStringLiteral("FEMMINILE"));
  EXPECT_TRUE(r[1].campi.value(QStringLiteral("DDINAS")).isNull());
  // A line that stops before position 114 has no birth date.
  EXPECT_TRUE(r[2].campi.value(QStringLiteral("DDINAS")).isNull());
  EXPECT_EQ(r[2].testo(QStringLiteral("COGNOME-RAGSOC")).trimmed(), QStringLiteral("VERDI"));

  r.clear();
  EXPECT_FALSE(LeggiRecordModello4({record04(QStringLiteral("X"), QStringLiteral("Y"), QStringLiteral("31021990"), u'1', {})}, &r, &errore));
  EXPECT_TRUE(errore.contains(QStringLiteral("31021990"))) << errore.toStdString();
}

// Reads the stand-in tables: <nome>.DAT in the reader's folder, one row a line,
// "FIELD=value" pairs separated by "|". It records where it was asked to read.
struct LettoreProva : LettoreTabelle {
  static inline QString cartellaLetta;
  static inline bool aggiornata = false;
  QStringList righe;
  bool apri(const QString& cartella, const QString& nome, bool aggiorna, QString* errore) override {
    cartellaLetta = cartella;
    aggiornata = aggiorna;
    QFile f(cartella + QLatin1Char('/') + nome + QStringLiteral(".DAT"));
    if (!f.open(QIODevice::ReadOnly)) {
      *errore = QStringLiteral("manca ") + f.fileName();
      return false;
    }
    righe = QString::fromUtf8(f.readAll()).split(QLatin1Char('\n'), Qt::SkipEmptyParts);
    return true;
  }
  bool prossimaRiga(QHash<QString, QVariant>* riga) override {
    if (righe.isEmpty()) return false;
    riga->clear();
    for (const QString& c : righe.takeFirst().split(QLatin1Char('|'))) riga->insert(c.section(QLatin1Char('='), 0, 0), c.section(QLatin1Char('='), 1));
    return true;
  }
};

class Lettori : public ::testing::Test {
 protected:
  void SetUp() override {
    ASSERT_TRUE(cartella.isValid());
    ImpostaLettoreTabelle([] { return std::make_unique<LettoreProva>(); });
  }
  void TearDown() override { ImpostaLettoreTabelle({}); }
  QString scrivi(const QString& nome, const QByteArray& contenuto) {
    const QString p = cartella.filePath(nome);
    QFile f(p);
    EXPECT_TRUE(f.open(QIODevice::WriteOnly | QIODevice::Truncate));
    f.write(contenuto);
    return p;
  }
  QString zip(const QString& nome, const QList<QPair<QString, QByteArray>>& voci) {
    QTemporaryDir dentro;
    QList<compressione::Voce> v;
    for (const auto& [n, c] : voci) {
      QFile f(dentro.filePath(n));
      EXPECT_TRUE(f.open(QIODevice::WriteOnly));
      f.write(c);
      v.append({dentro.filePath(n), n});
    }
    QString errore;
    EXPECT_TRUE(compressione::CreaZip(cartella.filePath(nome), v, &errore)) << errore.toStdString();
    return cartella.filePath(nome);
  }
  QTemporaryDir cartella;
};

TEST_F(Lettori, Modello4DaFileInWindows1252) {
  const QString f = scrivi(QStringLiteral("pratica.kopr"),
                           shared::TestoInAnsi(record04(QStringLiteral("NICOLÒ"), QStringLiteral("ANNA"), QStringLiteral("01011990"), u'2', {}) +
                                               QStringLiteral("\r\n")));
  QVector<RigaPrelievo> r;
  QString errore;
  ASSERT_TRUE(LeggiOrigine(Kopr, f, &r, &errore)) << errore.toStdString();
  ASSERT_EQ(r.size(), 1);
  EXPECT_EQ(r[0].testo(QStringLiteral("COGNOME-RAGSOC")).trimmed(), QStringLiteral("NICOLÒ"));
}

TEST_F(Lettori, PacchettoXmlInUnoZip) {
  const QByteArray xml =
      "<?xml version=\"1.0\" standalone=\"yes\"?><DATAPACKET Version=\"2.0\"><METADATA><FIELDS>"
      "<FIELD attrname=\"COGNOME-RAGSOC\" fieldtype=\"string\" WIDTH=\"60\"/><FIELD attrname=\"NOME\" fieldtype=\"string\" WIDTH=\"60\"/>"
      "<FIELD attrname=\"DDINAS\" fieldtype=\"date\"/><FIELD attrname=\"CODFIS\" fieldtype=\"string\" WIDTH=\"16\"/>"
      "<FIELD attrname=\"TELEFONO\" fieldtype=\"string\" WIDTH=\"20\"/><FIELD attrname=\"EMAIL\" fieldtype=\"string\" WIDTH=\"100\"/>"
      "</FIELDS><PARAMS/></METADATA><ROWDATA>"
      "<ROW COGNOME-RAGSOC=\"Rossi\" NOME=\"Mario\" DDINAS=\"19750403\" CODFIS=\"RSSMRA75D03H501X\" TELEFONO=\"06 123\" EMAIL=\"m@r.it\"/>"
      "<ROW COGNOME-RAGSOC=\"Bianchi &amp; C.\"/></ROWDATA></DATAPACKET>";
  const QString f = zip(QStringLiteral("atto.sv1"), {{QStringLiteral("SOGGETTI.XML"), xml}, {QStringLiteral("ALTRO.XML"), "<x/>"}});
  QVector<RigaPrelievo> r;
  QString errore;
  ASSERT_TRUE(LeggiOrigine(SarveltTrasferimenti, f, &r, &errore)) << errore.toStdString();
  ASSERT_EQ(r.size(), 2);
  // The list is ordered by name.
  EXPECT_EQ(r[0].testo(QStringLiteral("COGNOME-RAGSOC")), QStringLiteral("Bianchi & C."));
  EXPECT_TRUE(r[0].campi.value(QStringLiteral("CODFIS")).isNull());
  EXPECT_EQ(r[1].campi.value(QStringLiteral("DDINAS")).toDate(), QDate(1975, 4, 3));
  EXPECT_EQ(r[1].testo(QStringLiteral("TELABI1")), QStringLiteral("06 123"));
  EXPECT_EQ(r[1].testo(QStringLiteral("EMAIL1")), QStringLiteral("m@r.it"));

  // Not a ZIP, or a ZIP without the packet: an error, nothing read.
  EXPECT_FALSE(LeggiOrigine(SarveltStime, scrivi(QStringLiteral("rotto.sv3"), "non zip"), &r, &errore));
  EXPECT_TRUE(r.isEmpty());
  EXPECT_FALSE(LeggiOrigine(SarveltStime, zip(QStringLiteral("vuoto.sv3"), {{QStringLiteral("ALTRO.XML"), "<x/>"}}), &r, &errore));
  EXPECT_TRUE(errore.contains(QStringLiteral("SOGGETTI.XML"))) << errore.toStdString();
}

TEST_F(Lettori, TabelleDelMotoreAttraversoIlLettore) {
  // Kind 1: the table's files copied into a folder of the run, upgraded, contacts of Ombrisca.
  QDir().mkpath(cartella.filePath(QStringLiteral("ombrisca")));
  const QString dat = cartella.filePath(QStringLiteral("ombrisca/SOGGETTI.DAT"));
  auto scriviDat = [&](const QByteArray& c) {
    QFile f(dat);
    ASSERT_TRUE(f.open(QIODevice::WriteOnly | QIODevice::Truncate));
    f.write(c);
  };
  scriviDat("COGNOME-RAGSOC=Rossi|DDINAS=1975-04-03|FAXUFF=06 999|TELEFONO=no\n");
  QVector<RigaPrelievo> r;
  QString errore;
  ASSERT_TRUE(LeggiOrigine(Ombrisca, dat, &r, &errore)) << errore.toStdString();
  ASSERT_EQ(r.size(), 1);
  EXPECT_TRUE(LettoreProva::aggiornata);
  EXPECT_NE(QDir(LettoreProva::cartellaLetta), QDir(cartella.filePath(QStringLiteral("ombrisca"))));
  EXPECT_FALSE(QDir(LettoreProva::cartellaLetta).exists()) << "la cartella di lavoro resta";
  EXPECT_EQ(r[0].campi.value(QStringLiteral("DDINAS")).toDate(), QDate(1975, 4, 3));
  EXPECT_EQ(r[0].testo(QStringLiteral("FAXABI")), QStringLiteral("06 999"));
  EXPECT_TRUE(r[0].testo(QStringLiteral("TELABI1")).isEmpty());
  // Kind 8 reads its own contact fields, without upgrade; a new run reads the new file.
  scriviDat("COGNOME-RAGSOC=Verdi|TELEFONO=055 1\n");
  ASSERT_TRUE(LeggiOrigine(SarveltImu, dat, &r, &errore)) << errore.toStdString();
  EXPECT_FALSE(LettoreProva::aggiornata);
  EXPECT_EQ(r[0].testo(QStringLiteral("COGNOME-RAGSOC")), QStringLiteral("Verdi"));
  EXPECT_EQ(r[0].testo(QStringLiteral("TELABI1")), QStringLiteral("055 1"));

  // Kind 3: firms from the ZIP's IMPRESE table, the offices filled, no first name.
  const QString drs = zip(QStringLiteral("cantiere.DRS"),
                          {{QStringLiteral("imprese.dat"), "RAGIONESOCIALE=Edil Srl|PIVA=01234567890|CITTA=Pisa|CAP=56100|TEL1=050 1\n"}});
  ASSERT_TRUE(LeggiOrigine(Dravenio, drs, &r, &errore)) << errore.toStdString();
  ASSERT_EQ(r.size(), 1);
  EXPECT_EQ(r[0].testo(QStringLiteral("NATURA")), QStringLiteral("PERSONA GIURIDICA"));
  EXPECT_EQ(r[0].testo(QStringLiteral("LSEDELEG")), QStringLiteral("Pisa"));
  EXPECT_EQ(r[0].testo(QStringLiteral("LSEDEOPE")), QStringLiteral("Pisa"));
  EXPECT_EQ(r[0].testo(QStringLiteral("CAPSEDEOPE")), QStringLiteral("56100"));
  EXPECT_EQ(r[0].testo(QStringLiteral("TELUFF1")), QStringLiteral("050 1"));
  EXPECT_TRUE(r[0].testo(QStringLiteral("LDIRES")).isEmpty());

  // The telematic model: SOGGETTI in a ZIP, SESSO an integer.
  const QString koprx = zip(QStringLiteral("pratica.KOPRX"),
                            {{QStringLiteral("SOGGETTI.DAT"), "COGNOME=Neri|NOME=Ada|SESSO=2|NCIVICO=3|CAP=00100\n"}});
  ASSERT_TRUE(LeggiOrigine(Kopr, koprx, &r, &errore)) << errore.toStdString();
  ASSERT_EQ(r.size(), 1);
  EXPECT_EQ(r[0].testo(QStringLiteral("COGNOME-RAGSOC")), QStringLiteral("Neri"));
  EXPECT_EQ(r[0].testo(QStringLiteral("SESSO")), QStringLiteral("FEMMINILE"));
  EXPECT_EQ(r[0].testo(QStringLiteral("NCIVICODIRES")), QStringLiteral("3"));
  EXPECT_EQ(r[0].testo(QStringLiteral("CAPDIRES")), QStringLiteral("00100"));

  // Without a reader of the engine's format every such file is refused.
  ImpostaLettoreTabelle({});
  for (int tipo : {int(Ombrisca), int(SarveltImu)}) {
    EXPECT_FALSE(LeggiOrigine(tipo, dat, &r, &errore));
    EXPECT_EQ(errore, QString::fromUtf8(kFormatoNonSupportato));
    EXPECT_TRUE(r.isEmpty());
  }
  EXPECT_FALSE(LeggiOrigine(Dravenio, drs, &r, &errore));
  EXPECT_EQ(errore, QString::fromUtf8(kFormatoNonSupportato));
  EXPECT_FALSE(LeggiOrigine(Kopr, koprx, &r, &errore));
  EXPECT_EQ(errore, QString::fromUtf8(kFormatoNonSupportato));
}

TEST(Origini, CartellaInizialeDallaPrimaChiaveEsistente) {
  {
    settings::Registro r;
    ASSERT_TRUE(r.openKey(QStringLiteral("\\SOFTWARE\\Roviv\\Dravenio Sicurezza Cantieri"), true));
    ASSERT_TRUE(r.writeString(QStringLiteral("DataPath"), QStringLiteral("/dati/dravenio")));
    r.sync();
  }
  EXPECT_EQ(CartellaDatiProgramma(Origine(Dravenio)), QStringLiteral("/dati/dravenio"));
  EXPECT_TRUE(CartellaDatiProgramma(Origine(SarveltStime)).isEmpty());
  EXPECT_EQ(Origine(SarveltImu).titolo, QStringLiteral("Importazione soggetti da Sarvelt IMU & TASI"));
  EXPECT_EQ(Origine(4).tipo, 0);
}

class ImportazionePrelievo : public prova::Soggetti {};

RigaPrelievo riga(const char* nome, const char* codfis, const char* piva, bool spunta = true) {
  RigaPrelievo r;
  r.selezionato = spunta;
  r.campi = {{QStringLiteral("COGNOME-RAGSOC"), QLatin1String(nome)},
             {QStringLiteral("CODFIS"), QLatin1String(codfis)},
             {QStringLiteral("PIVA"), QLatin1String(piva)},
             {QStringLiteral("LDIRES"), QString(80, QLatin1Char('x'))}};
  return r;
}

TEST_P(ImportazionePrelievo, NuoviSoloINonPresentiPerCodiceFiscaleEPartitaIva) {
  soggetto(QStringLiteral("Gia presente"), {{QStringLiteral("CODFIS"), QStringLiteral("BBBBBB00B00B000B")}});
  esegui(QStringLiteral("UPDATE PROGRESSIVI SET SOGGETTI = 10"));
  const QVector<RigaPrelievo> righe{riga("Uno", "AAAAAA00A00A000A", ""),
                                    riga("Uno di nuovo", "AAAAAA00A00A000A", ""),
                                    riga("Codice noto, IVA nuova", "BBBBBB00B00B000B", "99999999999"),
                                    riga("Impresa senza codici", "", ""),
                                    riga("Impresa senza codici", "", ""),
                                    riga("Non spuntato", "CCCCCC00C00C000C", "", false),
                                    riga("Solo IVA", "", "12345678901")};
  EsitoPrelievo esito;
  QString errore;
  int avanzamenti = 0;
  ASSERT_TRUE(ImportaPrelievo(dati(), Dravenio, righe, &esito, &errore, [&](int n) { avanzamenti = n; })) << errore.toStdString();
  EXPECT_EQ(esito.inseriti, 4);
  EXPECT_EQ(esito.saltati, 2);
  EXPECT_EQ(avanzamenti, 6);  // the ticked rows only
  EXPECT_EQ(conta(QStringLiteral("SOGGETTI WHERE CODFIS = ?"), {QStringLiteral("AAAAAA00A00A000A")}), 1);
  EXPECT_EQ(conta(QStringLiteral("SOGGETTI WHERE CODFIS = ?"), {QStringLiteral("BBBBBB00B00B000B")}), 1);
  EXPECT_EQ(conta(QStringLiteral("SOGGETTI WHERE CODFIS = ?"), {QStringLiteral("CCCCCC00C00C000C")}), 0);
  db::Query q(&dati());
  q.setSql(QStringLiteral("SELECT CODICEUTENTE, TIPOLOGIA, IMPRESE, CLIENTI, CALCCODICE, LDIRES FROM SOGGETTI WHERE COGNOME_RAGSOC = ?"));
  q.addBind(QStringLiteral("Solo IVA"));
  ASSERT_TRUE(q.open(&errore)) << errore.toStdString();
  EXPECT_EQ(q.value(0).toString(), QStringLiteral("14"));
  EXPECT_EQ(q.value(1).toString(), QStringLiteral("00010000"));
  EXPECT_EQ(q.value(2).toString(), QStringLiteral("SI"));
  EXPECT_EQ(q.value(3).toString(), QStringLiteral("NO"));
  EXPECT_TRUE(q.value(4).toBool());
  EXPECT_EQ(q.value(5).toString().size(), 60);  // what fits of an 80-character town
}

QUORLEN_SU_OGNI_MOTORE(ImportazionePrelievo);

}  // namespace
