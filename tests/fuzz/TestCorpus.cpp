// Every stored input of the fuzz targets through its reader: the seeds read or are
// refused, the inputs that once crashed or hung a reader are refused, and nothing
// crashes. The three files that first showed the faults are rebuilt here.
#include "LettoriFuzz.h"
#include "archive/ScrittoreParadox.h"

#include "archive/importazione/LettoreDbf.h"
#include "archive/importazione/LettoreParadox.h"
#include "printing/designer/NavigatoreDXF.h"

#include <QDir>
#include <QFile>
#include <QTemporaryDir>
#include <QtEndian>

#include <gtest/gtest.h>

namespace {

const QString kNonValido = QStringLiteral("File non valido o danneggiato: ");

// The readers that take a file of their own and name it when they refuse it.
bool lettoreDiFile(const QString& lettore) {
  return QStringList{QStringLiteral("dbf"), QStringLiteral("paradox"), QStringLiteral("mdb"), QStringLiteral("dxf")}.contains(lettore);
}

QStringList ingressi(const QString& cartella) {
  QStringList file;
  for (const QFileInfo& f : QDir(cartella).entryInfoList(QDir::Files, QDir::Name)) file << f.absoluteFilePath();
  return file;
}

QByteArray contenuto(const QString& file) {
  QFile f(file);
  return f.open(QIODevice::ReadOnly) ? f.readAll() : QByteArray();
}

bool scrivi(const QString& file, const QByteArray& dati) {
  QFile f(file);
  return f.open(QIODevice::WriteOnly) && f.write(dati) == dati.size();
}

}  // namespace

TEST(CorpusLettori, OgniIngressoMemorizzatoPassaDalSuoLettore) {
  const QString radice = QStringLiteral(QUORLEN_CORPUS_FUZZ);
  int semi = 0;
  for (const QString& lettore : fuzz::Lettori()) {
    const QStringList corpus = ingressi(radice + QStringLiteral("/corpus/") + lettore);
    EXPECT_FALSE(corpus.isEmpty()) << "nessun seme per " << lettore.toStdString();
    for (const QString& f : corpus) {
      QString errore;
      ASSERT_TRUE(fuzz::LeggiIngresso(lettore, contenuto(f), &errore)) << lettore.toStdString();
      ++semi;
    }
    // What once crashed or hung the reader is refused, with the file named.
    for (const QString& f : ingressi(radice + QStringLiteral("/guasti/") + lettore)) {
      QString errore;
      ASSERT_TRUE(fuzz::LeggiIngresso(lettore, contenuto(f), &errore)) << f.toStdString();
      EXPECT_FALSE(errore.isEmpty()) << f.toStdString();
      if (lettoreDiFile(lettore)) {
        EXPECT_TRUE(errore.startsWith(kNonValido)) << f.toStdString() << ": " << errore.toStdString();
      }
    }
  }
  EXPECT_GT(semi, 10);
}

// A light polyline that declares two thousand million vertices and holds one: the
// library would allocate 64 GB for it.
TEST(CorpusLettori, DisegnoConTroppiVerticiDichiarati) {
  QTemporaryDir d;
  const struct { const char* nome; QByteArray entita; } casi[] = {
      {"CONTEGGIO.DXF", "0\nLWPOLYLINE\n90\n2000000000\n10\n0\n20\n0\n"},
      {"NEGATIVO.DXF", "0\nLWPOLYLINE\n90\n-5\n10\n0\n20\n0\n"},
      {"CURVATURA.DXF", "0\nLWPOLYLINE\n90\n1\n42\n1\n10\n0\n20\n0\n"},       // a bulge before its vertex
      {"SENZACONTO.DXF", "0\nLWPOLYLINE\n10\n0\n20\n0\n"},                   // vertices before their count
      {"SPLINE.DXF", "0\nSPLINE\n72\n900000000\n73\n1\n10\n0\n20\n0\n40\n0\n"},
      {"LEADER.DXF", "0\nLEADER\n76\n900000000\n10\n0\n20\n0\n"},
      {"RIGALUNGA.DXF", "0\nTEXT\n1\n" + QByteArray(5000, 'x') + "\n40\n1\n"},  // longer than the library's line
      {"CODICE.DXF", "0\nLINE\nxx\n0\n"},
  };
  for (const auto& c : casi) {
    const QString file = d.filePath(QLatin1String(c.nome));
    ASSERT_TRUE(scrivi(file, "0\nSECTION\n2\nENTITIES\n" + c.entita + "0\nENDSEC\n0\nEOF\n"));
    printing::DisegnoDXF disegno;
    QString errore;
    EXPECT_FALSE(disegno.carica(file, &errore)) << c.nome;
    EXPECT_TRUE(errore.startsWith(kNonValido + QLatin1String(c.nome))) << errore.toStdString();
  }
  // The same polyline with its real count is drawn.
  const QString buono = d.filePath(QStringLiteral("BUONO.DXF"));
  ASSERT_TRUE(scrivi(buono, "0\nSECTION\n2\nENTITIES\n0\nLWPOLYLINE\n90\n2\n10\n0\n20\n0\n10\n5\n20\n5\n0\nENDSEC\n0\nEOF\n"));
  printing::DisegnoDXF disegno;
  QString errore;
  EXPECT_TRUE(disegno.carica(buono, &errore)) << errore.toStdString();
  EXPECT_EQ(disegno.limiti(), QRectF(0, 0, 5, 5));
}

namespace {
// A dBase III header: `righe` records of `lunghezzaRiga` bytes, one character field.
QByteArray intestazioneDbf(quint32 righe, quint16 lunghezzaIntestazione, quint16 lunghezzaRiga, int lunghezzaCampo) {
  QByteArray h(32, '\0');
  h[0] = 0x03;
  qToLittleEndian<quint32>(righe, h.data() + 4);
  qToLittleEndian<quint16>(lunghezzaIntestazione, h.data() + 8);
  qToLittleEndian<quint16>(lunghezzaRiga, h.data() + 10);
  QByteArray campo(32, '\0');
  campo.replace(0, 4, "NOME");
  campo[11] = 'C';
  campo[16] = char(lunghezzaCampo);
  return h + campo + '\r';
}
}  // namespace

TEST(CorpusLettori, TabelleDbaseDanneggiate) {
  QTemporaryDir d;
  const struct { const char* nome; QByteArray dati; } casi[] = {
      // Records of no length: the reader once took the first byte of an empty record.
      {"VUOTI.DBF", intestazioneDbf(3, 65, 0, 10) + QByteArray(30, ' ')},
      {"CAMPOFUORI.DBF", intestazioneDbf(1, 65, 5, 10) + QByteArray(5, ' ')},
      {"INTESTAZIONE.DBF", intestazioneDbf(1, 60000, 11, 10) + QByteArray(11, ' ')},
      {"TRONCATA.DBF", intestazioneDbf(4000000000u, 65, 11, 10) + QByteArray(11, ' ')},
      {"SENZAFINE.DBF", intestazioneDbf(1, 65, 11, 10).left(64) + QByteArray(12, ' ')},
  };
  for (const auto& c : casi) {
    const QString file = d.filePath(QLatin1String(c.nome));
    ASSERT_TRUE(scrivi(file, c.dati));
    archive::importazione::LettoreDbf l(file);
    QString errore;
    EXPECT_FALSE(l.apri({}, &errore)) << c.nome;
    EXPECT_TRUE(errore.startsWith(kNonValido + QLatin1String(c.nome))) << errore.toStdString();
    QVariantList riga;
    EXPECT_FALSE(l.prossimaRiga(&riga));
  }
  // The same header with its real sizes reads its record.
  const QString buono = d.filePath(QStringLiteral("BUONO.DBF"));
  ASSERT_TRUE(scrivi(buono, intestazioneDbf(1, 65, 11, 10) + " Rossi     \x1A"));
  archive::importazione::LettoreDbf l(buono);
  QString errore;
  ASSERT_TRUE(l.apri({}, &errore)) << errore.toStdString();
  QVariantList riga;
  ASSERT_TRUE(l.prossimaRiga(&riga));
  EXPECT_EQ(riga, QVariantList{QStringLiteral("Rossi")});
  EXPECT_FALSE(l.prossimaRiga(&riga));
}

// A table pxlib writes, then altered where the library trusts it: the header's record
// count, the block's record count, the header size, the file cut after 212 bytes.
TEST(CorpusLettori, TabelleParadoxDanneggiate) {
  QTemporaryDir d;
  const QString originale = d.filePath(QStringLiteral("ORIGINALE.DB"));
  ASSERT_TRUE(prova::ScriviParadox(originale, {{"COGNOME", pxfAlpha, 20}, {"NATO", pxfDate, 4}},
                                   {{QByteArray("Rossi"), QDate(1970, 1, 1)}, {QByteArray("Bianchi"), QVariant()}}, 1252));
  const QByteArray buono = contenuto(originale);
  ASSERT_GT(buono.size(), 0x800);
  const int intestazione = qFromLittleEndian<quint16>(buono.constData() + 2);
  const auto cambia = [&](int posizione, QByteArray byte) { return QByteArray(buono).replace(posizione, byte.size(), byte); };
  const struct { const char* nome; QByteArray dati; } casi[] = {
      {"RECORD.DB", cambia(0x06, QByteArray("\xff\xff\xff\x7f", 4))},
      {"BLOCCO.DB", cambia(intestazione + 4, QByteArray("\xff\x7f", 2))},
      {"CATENA.DB", cambia(intestazione, QByteArray("\x07\x00", 2))},
      {"INTESTAZIONE.DB", cambia(0x02, QByteArray("\xff\xff", 2))},
      {"CAMPI.DB", cambia(0x21, QByteArray("\xff\x7f", 2))},
      {"CORTA.DB", buono.left(212)},
  };
  for (const auto& c : casi) {
    const QString file = d.filePath(QLatin1String(c.nome));
    ASSERT_TRUE(scrivi(file, c.dati));
    archive::importazione::LettoreParadox l(file);
    QString errore;
    EXPECT_FALSE(l.apri({}, &errore)) << c.nome;
    EXPECT_TRUE(errore.startsWith(kNonValido + QLatin1String(c.nome))) << errore.toStdString();
  }
  archive::importazione::LettoreParadox l(originale);
  QString errore;
  ASSERT_TRUE(l.apri({}, &errore)) << errore.toStdString();
  QVariantList riga;
  int righe = 0;
  while (l.prossimaRiga(&riga)) ++righe;
  EXPECT_EQ(righe, 2);
  EXPECT_TRUE(l.errore().isEmpty());
}
