// The single certification's saved works: a work written and read back whole, one
// saved by an earlier version (no name of the foreign state) still read, and
// the archives refused without touching the work in hand: an entry climbing out
// with "../", an extra entry, an oversized one, a table that is no table.
#include "platform/db/Session.h"
#include "platform/zip/Zip.h"
#include "taxfiles/LavoroSalvatoCU.h"

#include <QFile>
#include <QTemporaryDir>
#include <gtest/gtest.h>

// Saves works with SalvaLavoroCU, reads them back with CaricaLavoroCU and checks what survives. A
// saved work is a zip with two entries, DATI.DAT for the general data and AUTONOMO.DAT for the
// rows, each opened as a database table. The later tests take these two entries out of a good
// archive and pack them again, altered, to get the older layout and the archives to be refused.
// Each test works in a temporary folder of its own.
inline void PrintTo(const QString& s, std::ostream* os) { *os << '"' << s.toStdString() << '"'; }

namespace {

using namespace taxfiles;

// The refusals are compared with this exact text, whatever the cause, so a change of wording in
// the loader has to be made here too.
const QString kNonValido = QStringLiteral("Il file selezionato non è un lavoro salvato valido della Certificazione unica.");

TEST(LavoroSalvatoCU, AndataERitorno) {
  DatiCU d;
  d.sostitutoCodFis = QStringLiteral("01234567890");
  d.sostitutoCognome = QStringLiteral("STUDIO ROSSI");
  d.dataDocumento = QDate(2021, 3, 1);
  d.intermediario = true;
  d.fornitoreCarica = QStringLiteral("01");
  RigaAutonomo p;
  p.id = 12;
  p.cognome = QStringLiteral("VERDI");
  p.dataNascita = QDate(1970, 3, 15);
  p.eventi = 15;
  p.selezionato = false;
  p.statoEsteroRes = QStringLiteral("FRANCIA");
  p.codStatoEsteroRes = QStringLiteral("029");
  RigaAutonomo m;
  // The module hangs from its payee by number: padre repeats the payee's id, 12, and the link must
  // come back unchanged.
  m.padre = 12;
  m.id = 41;
  m.tipo = 1;
  m.prog = 1;
  m.importi[0] = 1234.5;
  m.importi[4] = 246.9;
  m.codice = QStringLiteral("7");
  QTemporaryDir cartella;
  const QString file = cartella.filePath(QStringLiteral("lavoro.CU"));
  QString e;
  ASSERT_TRUE(SalvaLavoroCU(file, d, {p, m}, &e)) << e.toStdString();
  QList<compressione::VoceArchivio> voci;
  ASSERT_TRUE(compressione::ElencoZip(file, &voci));
  // Exactly two entries: the loader refuses an archive with one more or one less, as
  // ArchiviRifiutati checks, so a saved work must not gain a third.
  ASSERT_EQ(voci.size(), 2);
  DatiCU d2;
  QVector<RigaAutonomo> r;
  ASSERT_TRUE(CaricaLavoroCU(file, &d2, &r, &e)) << e.toStdString();
  EXPECT_EQ(d2.sostitutoCognome, QStringLiteral("STUDIO ROSSI"));
  EXPECT_EQ(d2.dataDocumento, QDate(2021, 3, 1));
  EXPECT_TRUE(d2.intermediario);
  EXPECT_EQ(d2.fornitoreCarica, QStringLiteral("01"));
  ASSERT_EQ(r.size(), 2);
  EXPECT_EQ(r[0].id, 12);
  EXPECT_EQ(r[0].dataNascita, QDate(1970, 3, 15));
  // The fallback of -1 tells a lost value from the saved 15.
  EXPECT_EQ(r[0].eventi.value_or(-1), 15);
  EXPECT_FALSE(r[0].esclusione);
  EXPECT_FALSE(r[0].selezionato);
  EXPECT_EQ(r[0].statoEsteroRes, QStringLiteral("FRANCIA"));
  EXPECT_EQ(r[0].codStatoEsteroRes, QStringLiteral("029"));
  EXPECT_EQ(r[1].padre, 12);
  EXPECT_EQ(r[1].tipo, 1);
  EXPECT_DOUBLE_EQ(r[1].importi[0], 1234.5);
  EXPECT_DOUBLE_EQ(r[1].importi[4], 246.9);
  EXPECT_EQ(r[1].codice, QStringLiteral("7"));
}

// A work saved before the payees' foreign state had its name still loads: the name
// comes back empty, everything else as saved.
TEST(LavoroSalvatoCU, LavoroSenzaNomeDelloStato) {
  RigaAutonomo p;
  p.id = 7;
  p.cognome = QStringLiteral("DUPONT");
  p.statoEsteroRes = QStringLiteral("FRANCIA");
  p.codStatoEsteroRes = QStringLiteral("029");
  QTemporaryDir cartella;
  const QString nuovo = cartella.filePath(QStringLiteral("nuovo.CU")), vecchio = cartella.filePath(QStringLiteral("vecchio.CU"));
  QString e;
  ASSERT_TRUE(SalvaLavoroCU(nuovo, DatiCU{}, {p}, &e)) << e.toStdString();
  QByteArray dati, autonomo;
  ASSERT_TRUE(compressione::LeggiVoceZip(nuovo, QStringLiteral("DATI.DAT"), &dati));
  ASSERT_TRUE(compressione::LeggiVoceZip(nuovo, QStringLiteral("AUTONOMO.DAT"), &autonomo));
  const QString tabella = cartella.filePath(QStringLiteral("AUTONOMO.DAT"));
  {
    // The entry goes to disk because the session opens a file. The block closes the file, and so
    // flushes it, before the database reads it.
    QFile f(tabella);
    ASSERT_TRUE(f.open(QIODevice::WriteOnly));
    f.write(autonomo);
  }
  {
    db::Session s(QStringLiteral("LavoroVecchio"));
    ASSERT_TRUE(s.openFile(tabella, &e)) << e.toStdString();
    // Taking the column away from a freshly saved table gives the older layout, while the rest of
    // the table stays as the current code writes it.
    ASSERT_TRUE(s.execute(QStringLiteral("ALTER TABLE AUTONOMO DROP COLUMN STATOESTERORES"), {}, &e)) << e.toStdString();
    // The session is closed before the file is read again below, so that the bytes packed are
    // those of the altered table.
    s.close();
  }
  QFile f(tabella);
  ASSERT_TRUE(f.open(QIODevice::ReadOnly));
  // DATI.DAT goes back byte for byte and the entry names stay the same, which leaves the dropped
  // column as the only difference from a good work.
  ASSERT_TRUE(compressione::CreaZipDaDati(vecchio, {{QStringLiteral("DATI.DAT"), dati}, {QStringLiteral("AUTONOMO.DAT"), f.readAll()}}, &e));
  DatiCU d;
  QVector<RigaAutonomo> r;
  ASSERT_TRUE(CaricaLavoroCU(vecchio, &d, &r, &e)) << e.toStdString();
  ASSERT_EQ(r.size(), 1);
  EXPECT_EQ(r[0].cognome, QStringLiteral("DUPONT"));
  // Qt compares a null and an empty string as equal, so either is accepted here.
  EXPECT_EQ(r[0].statoEsteroRes, QString());
  EXPECT_EQ(r[0].codStatoEsteroRes, QStringLiteral("029"));
}

TEST(LavoroSalvatoCU, ArchiviRifiutati) {
  QTemporaryDir cartella;
  const QString buono = cartella.filePath(QStringLiteral("buono.CU"));
  QString e;
  // A work without rows can be saved too, and its two entries are the good material for the cases
  // below.
  ASSERT_TRUE(SalvaLavoroCU(buono, DatiCU{}, {}, &e)) << e.toStdString();
  QByteArray dati, autonomo;
  ASSERT_TRUE(compressione::LeggiVoceZip(buono, QStringLiteral("DATI.DAT"), &dati));
  ASSERT_TRUE(compressione::LeggiVoceZip(buono, QStringLiteral("AUTONOMO.DAT"), &autonomo));
  // Each case departs from the good pair: a name with "../" in place of DATI.DAT, a third entry,
  // 65 * 1024 * 1024 = 68157440 zero bytes, text instead of a table, AUTONOMO.DAT left out.
  const struct {
    const char* nome;
    QList<compressione::VoceDati> voci;
  } casi[] = {
      {"fuori", {{QStringLiteral("../x"), dati}, {QStringLiteral("AUTONOMO.DAT"), autonomo}}},
      {"in più", {{QStringLiteral("DATI.DAT"), dati}, {QStringLiteral("AUTONOMO.DAT"), autonomo}, {QStringLiteral("x.txt"), "x"}}},
      {"grande", {{QStringLiteral("DATI.DAT"), QByteArray(65 * 1024 * 1024, '\0')}, {QStringLiteral("AUTONOMO.DAT"), autonomo}}},
      {"guasta", {{QStringLiteral("DATI.DAT"), "non una tabella"}, {QStringLiteral("AUTONOMO.DAT"), autonomo}}},
      {"una sola", {{QStringLiteral("DATI.DAT"), dati}}},
  };
  for (const auto& c : casi) {
    const QString file = cartella.filePath(QStringLiteral("%1.CU").arg(QLatin1String(c.nome)));
    // Packing has to succeed even for the bad names and contents, so that the refusal tested is
    // the loader's.
    ASSERT_TRUE(compressione::CreaZipDaDati(file, c.voci, &e)) << c.nome << e.toStdString();
    DatiCU d;
    d.sostitutoCognome = QStringLiteral("IN CORSO");
    // One row and a known surname are put in beforehand: a loader that emptied or partly filled
    // its outputs before refusing would change them.
    QVector<RigaAutonomo> r(1);
    EXPECT_FALSE(CaricaLavoroCU(file, &d, &r, &e)) << c.nome;
    EXPECT_EQ(e, kNonValido) << c.nome;
    EXPECT_EQ(d.sostitutoCognome, QStringLiteral("IN CORSO")) << c.nome;  // the work in hand stays
    EXPECT_EQ(r.size(), 1) << c.nome;
  }
  // Unpacked in a folder just below this one, "../x" would land here.
  EXPECT_FALSE(QFile::exists(cartella.filePath(QStringLiteral("x"))));
}

}  // namespace
