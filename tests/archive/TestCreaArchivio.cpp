/*
 * Checks that an archive built from a dictionary has the right tables, default rows, copied files
 * and version, and what happens when it is built over an existing one. The parameterized cases
 * work through two sessions, one on the archive and one on the system tables that hold the
 * dictionary; the plain ones pass just a folder and let the call open what it needs. Questions are
 * answered by a scripted responder, so a reply has to be queued before the call that asks. The
 * responder and the system path are process-wide, and each test that sets them puts them back.
 */
#include "archive/CreaArchivio.h"
#include "archive/Dizionario.h"
#include "support/SistemaProva.h"
#include "platform/db/Query.h"
#include "platform/db/Table.h"
#include "shared/dati/AccessoDati.h"
#include "shared/dati/Date.h"
#include "shared/dati/Globali.h"
#include "shared/dati/Messaggi.h"
#include "support/Archivi.h"

#include <QDir>
#include <QFile>
#include <QTemporaryDir>
#include <gtest/gtest.h>

using archive::EsitoCreazione;
using testsupport::SistemaProva;

namespace {
// Runs once per engine, with a fresh system folder and a fresh destination folder for each test,
// so no test sees another's rows or files.
class CreaArchivio : public testsupport::ProvaSuMotore {
 protected:
  // The base set-up comes first because it provides the archive tested on the next line. Messages
  // left by an earlier test are cleared, since the tests count what was shown.
  void SetUp() override {
    ProvaSuMotore::SetUp();
    ASSERT_TRUE(archivio->ok()) << archivio->errore().toStdString();
    ASSERT_TRUE(sistema.ok()) << sistema.errore().toStdString();
    shared::RisponditoreMessaggi::attiva();
    shared::RisponditoreMessaggi::azzera();
    shared::SystemPath = sistema.cartella();
  }
  void TearDown() override {
    shared::RisponditoreMessaggi::disattiva();
    shared::SystemPath.clear();
    ProvaSuMotore::TearDown();
  }
  // With no arguments it creates the whole archive; with a table name, that table alone, and with
  // the flag set it rebuilds it and keeps its rows. Only an error fails here, with its text; a
  // declined creation passes through, so callers compare the result themselves.
  EsitoCreazione crea(const QString& tabella = {}, bool ristruttura = false) {
    QString e;
    const EsitoCreazione r = archive::CreaTabelleArchivio(sessione(), sistema.sessione(), file.path(), tabella, ristruttura, &e);
    EXPECT_NE(r, EsitoCreazione::Errore) << e.toStdString();
    return r;
  }
  // Reads any integer, not just counts: the yearly counters' test gets the year itself through it.
  qint64 conta(const QString& sql, const QVariantList& p = {}) {
    return db::scalar(sessione(), sql, p).toLongLong();
  }
  QVariant valore(const QString& sql, const QVariantList& p = {}) { return db::scalar(sessione(), sql, p); }
  SistemaProva sistema;
  QTemporaryDir file;
};
}  // namespace

TEST_P(CreaArchivio, ArchivioInteroDalDizionario) {
  sistema.dizionarioBase();
  ASSERT_EQ(crea(), EsitoCreazione::Eseguita);

  QVector<db::TableDef> diz;
  // No table name means the whole dictionary, here the seven tables of the base one.
  ASSERT_TRUE(archive::LeggiDizionario(sistema.sessione(), {}, &diz));
  ASSERT_EQ(diz.size(), 7);
  for (const db::TableDef& t : diz) {
    db::TableDef fatta;
    ASSERT_TRUE(sessione().describeTable(t.name, &fatta)) << t.name.toStdString();
    // Fields must match one by one and in order, while for indexes only the number is compared.
    EXPECT_EQ(fatta.fields, t.fields) << t.name.toStdString();
    EXPECT_EQ(fatta.indexes.size(), t.indexes.size()) << t.name.toStdString();
  }
  // The last full-text row wins; a table without TABINDEX rows has no index.
  db::TableDef soggetti, note;
  ASSERT_TRUE(sessione().describeTable(QStringLiteral("SOGGETTI"), &soggetti));
  // The description gives the field name with its hyphen, as the dictionary has it, though SQL
  // statements write COGNOME_RAGSOC.
  EXPECT_EQ(soggetti.fullTextFields, (QStringList{QStringLiteral("COGNOME-RAGSOC"), QStringLiteral("NOTE")}));
  ASSERT_TRUE(sessione().describeTable(QStringLiteral("NOTEVARIE"), &note));
  EXPECT_TRUE(note.indexes.isEmpty());

  // Default rows.
  EXPECT_EQ(conta(QStringLiteral("SELECT COUNT(*) FROM GRUPPI")), 7);
  // The same seven as the total above, so every default group is marked as a system one.
  EXPECT_EQ(conta(QStringLiteral("SELECT COUNT(*) FROM GRUPPI WHERE SISTEMA = ?"), {true}), 7);
  EXPECT_EQ(valore(QStringLiteral("SELECT DESCRIZIONESINGOLARE FROM GRUPPI WHERE DESCRIZIONEPLURALE = ?"), {QStringLiteral("ALTRI SOGGETTI")}),
            QVariant(QStringLiteral("Altro soggetto")));
  EXPECT_EQ(conta(QStringLiteral("SELECT COUNT(*) FROM TABELLAIVA")), 10);
  EXPECT_EQ(conta(QStringLiteral("SELECT COUNT(*) FROM TABELLAIVA WHERE FORFETTONE = ?"), {true}), 2);
  EXPECT_DOUBLE_EQ(valore(QStringLiteral("SELECT PERCENTUALE FROM TABELLAIVA WHERE CODICEIVA = ?"), {QStringLiteral("22")}).toDouble(), 22.0);
  EXPECT_EQ(valore(QStringLiteral("SELECT DESCRIZIONECODICE FROM TABELLAIVA WHERE CODICEIVA = ?"), {QStringLiteral("E15.2")}),
            QVariant(QStringLiteral("Escluso art.15/2")));
  EXPECT_EQ(conta(QStringLiteral("SELECT COUNT(*) FROM PARAMETRI")), 1);
  EXPECT_EQ(valore(QStringLiteral("SELECT CONTOSPESEART15 FROM PARAMETRI")), QVariant(QStringLiteral("01.04.09")));
  EXPECT_DOUBLE_EQ(valore(QStringLiteral("SELECT ALIQUOTARA FROM PARAMETRI")).toDouble(), 20.0);
  EXPECT_EQ(conta(QStringLiteral("SELECT COUNT(*) FROM PROGRESSIVI WHERE SOGGETTI = 0")), 1);
  EXPECT_EQ(conta(QStringLiteral("SELECT ANNO FROM PROGRESSIVIANNUALI")), shared::Oggi().year());
  EXPECT_EQ(conta(QStringLiteral("SELECT COUNT(*) FROM NOTEVARIE")), 0);
  EXPECT_EQ(valore(QStringLiteral("SELECT CURRENTVERSION FROM VERSIONE")), QVariant(QStringLiteral("2.01")));

  // Files: the pattern row with its subfolders, the plain row, nothing outside the folders.
  EXPECT_TRUE(QFile::exists(file.path() + QStringLiteral("/MODELLI/lettera.roviv")));
  EXPECT_TRUE(QFile::exists(file.path() + QStringLiteral("/MODELLI/Circolari/circolare.roviv")));
  // Lies in the same source folder as the letters but does not fit the pattern, so it must stay
  // behind.
  EXPECT_FALSE(QFile::exists(file.path() + QStringLiteral("/MODELLI/nota.txt")));
  EXPECT_TRUE(QFile::exists(file.path() + QStringLiteral("/LOGHI/logo.png")));
  EXPECT_FALSE(QFile::exists(file.path() + QStringLiteral("/fuori.txt")));
  // A first creation asks nothing and warns of nothing.
  EXPECT_TRUE(shared::RisponditoreMessaggi::mostrati().isEmpty());
}

TEST_P(CreaArchivio, SopraUnArchivioEsistenteChiedePrima) {
  sistema.dizionarioBase();
  ASSERT_EQ(crea(), EsitoCreazione::Eseguita);
  // Three marks tell the outcomes apart: one subject added, the groups emptied, the logo deleted.
  // Declining must leave 1, 0 and no logo; confirming must give 0, 7 and the logo back.
  ASSERT_TRUE(sessione().execute(QStringLiteral("INSERT INTO SOGGETTI (NOME) VALUES (?)"), {QStringLiteral("ROSSI")}));
  ASSERT_TRUE(sessione().execute(QStringLiteral("DELETE FROM GRUPPI")));
  QFile::remove(file.path() + QStringLiteral("/LOGHI/logo.png"));

  // Declining touches nothing.
  shared::RisponditoreMessaggi::accodaRisposta(shared::Pulsante::No);
  EXPECT_EQ(crea(), EsitoCreazione::Rinunciata);
  // Must stop the test on failure, because front() on an empty list is undefined. The count of one
  // also shows that the first creation added no message.
  ASSERT_EQ(shared::RisponditoreMessaggi::mostrati().size(), 1);
  EXPECT_EQ(shared::RisponditoreMessaggi::mostrati().front().tipo, shared::TipoBox::Avviso);
  EXPECT_TRUE(shared::RisponditoreMessaggi::mostrati().front().testo.startsWith(
      QStringLiteral("La cartella specificata contiene già un archivio dati.")));
  EXPECT_EQ(conta(QStringLiteral("SELECT COUNT(*) FROM SOGGETTI")), 1);
  EXPECT_EQ(conta(QStringLiteral("SELECT COUNT(*) FROM GRUPPI")), 0);
  EXPECT_FALSE(QFile::exists(file.path() + QStringLiteral("/LOGHI/logo.png")));
  EXPECT_EQ(valore(QStringLiteral("SELECT CURRENTVERSION FROM VERSIONE")), QVariant(QStringLiteral("2.01")));

  // Confirming makes every table again, empty with its defaults; the version row
  // that was kept says the archive is current.
  shared::RisponditoreMessaggi::accodaRisposta(shared::Pulsante::Yes);
  EXPECT_EQ(crea(), EsitoCreazione::Eseguita);
  EXPECT_EQ(conta(QStringLiteral("SELECT COUNT(*) FROM SOGGETTI")), 0);
  EXPECT_EQ(conta(QStringLiteral("SELECT COUNT(*) FROM GRUPPI")), 7);
  EXPECT_TRUE(QFile::exists(file.path() + QStringLiteral("/LOGHI/logo.png")));
  EXPECT_EQ(valore(QStringLiteral("SELECT CURRENTVERSION FROM VERSIONE")), QVariant(QStringLiteral("2.21b")));
}

TEST_P(CreaArchivio, UnaTabellaERistrutturazione) {
  sistema.dizionarioBase();
  ASSERT_EQ(crea(), EsitoCreazione::Eseguita);

  // One table made again: empty, with its default rows.
  ASSERT_TRUE(sessione().execute(QStringLiteral("INSERT INTO GRUPPI (DESCRIZIONEPLURALE) VALUES (?)"), {QStringLiteral("AMICI")}));
  EXPECT_EQ(crea(QStringLiteral("GRUPPI")), EsitoCreazione::Eseguita);
  EXPECT_EQ(conta(QStringLiteral("SELECT COUNT(*) FROM GRUPPI")), 7);

  // A rebuild keeps the rows; for PARAMETRI an empty account is filled, a filled one kept.
  ASSERT_TRUE(sessione().execute(QStringLiteral("UPDATE PARAMETRI SET CONTOSPESEART15 = ''")));
  ASSERT_TRUE(sessione().execute(QStringLiteral("INSERT INTO PARAMETRI (ALIQUOTAIVA, CONTOSPESEART15) VALUES (?, ?)"),
                                 {QStringLiteral("10"), QStringLiteral("09.09.09")}));
  // Adds to the dictionary a field the existing table lacks, which the rebuild has to bring into
  // the archive.
  sistema.campo(QStringLiteral("PARAMETRI"), QStringLiteral("NUOVOCAMPO"), 'A', 5);
  EXPECT_EQ(crea(QStringLiteral("PARAMETRI"), true), EsitoCreazione::Eseguita);
  EXPECT_EQ(conta(QStringLiteral("SELECT COUNT(*) FROM PARAMETRI")), 2);
  EXPECT_EQ(valore(QStringLiteral("SELECT CONTOSPESEART15 FROM PARAMETRI WHERE ALIQUOTAIVA = ?"), {QStringLiteral("22")}),
            QVariant(QStringLiteral("01.04.09")));
  EXPECT_EQ(valore(QStringLiteral("SELECT CONTOSPESEART15 FROM PARAMETRI WHERE ALIQUOTAIVA = ?"), {QStringLiteral("10")}),
            QVariant(QStringLiteral("09.09.09")));
  db::TableDef p;
  ASSERT_TRUE(sessione().describeTable(QStringLiteral("PARAMETRI"), &p));
  EXPECT_TRUE(p.field(QStringLiteral("NUOVOCAMPO")));
}

TEST(CreaArchivioInCartella, CartellaNuovaEDomandaSullEsistente) {
  SistemaProva sistema;
  ASSERT_TRUE(sistema.ok());
  sistema.dizionarioBase();
  shared::SystemPath = sistema.cartella();
  shared::RisponditoreMessaggi::attiva();
  QTemporaryDir base;
  // Neither of the two levels exists yet; the call has to make both.
  const QString cartella = base.path() + QStringLiteral("/Studio/Archivio");
  EXPECT_EQ(archive::CreaTabelleArchivio(cartella), EsitoCreazione::Eseguita);
  EXPECT_TRUE(QFile::exists(cartella + QLatin1Char('/') + db::Session::nomeFileArchivio()));
  EXPECT_TRUE(QFile::exists(cartella + QStringLiteral("/MODELLI/lettera.roviv")));
  shared::RisponditoreMessaggi::accodaRisposta(shared::Pulsante::No);
  EXPECT_EQ(archive::CreaTabelleArchivio(cartella), EsitoCreazione::Rinunciata);
  shared::RisponditoreMessaggi::disattiva();
  // The folder overload leaves its default sessions open, so they are closed before the temporary
  // folders are removed at the end of the scope.
  shared::ChiudiSessioniPredefinite();
  shared::SystemPath.clear();
}

TEST(ParoleVuote, ElencoDelTestoLibero) {
  const QStringList& p = archive::ParoleVuote();
  EXPECT_EQ(p.size(), 422);
  EXPECT_EQ(p.front(), QStringLiteral("a"));
  // Accented words and those ending in an apostrophe must be in the list as written.
  EXPECT_TRUE(p.contains(QStringLiteral("perché")));
  EXPECT_TRUE(p.contains(QStringLiteral("po'")));
  EXPECT_EQ(p.back(), QStringLiteral("verso"));
}

// TEST_P cases run only through this instantiation; the plain TEST cases do not depend on it.
QUORLEN_SU_OGNI_MOTORE(CreaArchivio);

// A failed creation says what failed in one sentence; the folder and the engine's
// words are in the details.
TEST(CreaArchivioMessaggi, ArchivioIlleggibileSpiegatoNeiDettagli) {
  SistemaProva sistema;
  ASSERT_TRUE(sistema.ok()) << sistema.errore().toStdString();
  sistema.dizionarioBase();
  shared::SystemPath = sistema.cartella();
  QTemporaryDir cartella;
  QFile f(cartella.path() + QLatin1Char('/') + db::Session::nomeFileArchivio());
  ASSERT_TRUE(f.open(QIODevice::WriteOnly));
  // 4096 bytes of x are no SQLite database, so the file is found under the archive's name but
  // cannot be read as one.
  f.write(QByteArray(4096, 'x'));
  f.close();
  shared::RisponditoreMessaggi::attiva();
  EXPECT_EQ(archive::CreaTabelleArchivio(cartella.path(), {}, false), EsitoCreazione::Errore);
  // The messages are copied and the globals put back before the first ASSERT on them, since a
  // failed ASSERT leaves the test at once and would skip the cleanup.
  const QVector<shared::MessaggioMostrato> mostrati = shared::RisponditoreMessaggi::mostrati();
  shared::RisponditoreMessaggi::disattiva();
  shared::SystemPath.clear();
  ASSERT_EQ(mostrati.size(), 1);
  EXPECT_EQ(mostrati.front().tipo, shared::TipoBox::Errore);
  EXPECT_FALSE(mostrati.front().testo.contains(cartella.path())) << mostrati.front().testo.toStdString();
  EXPECT_TRUE(mostrati.front().testo.startsWith(QStringLiteral("Impossibile "))) << mostrati.front().testo.toStdString();
  const QStringList righe = mostrati.front().dettagli.split(QLatin1Char('\n'));
  // Guards the access to the second line below: the folder is line one, the engine's words start
  // at line two.
  ASSERT_GE(righe.size(), 2) << mostrati.front().dettagli.toStdString();
  EXPECT_EQ(righe.front(), cartella.path());
  EXPECT_FALSE(righe.at(1).isEmpty());
}
