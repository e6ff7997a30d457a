/*
 * Builds a fresh accounting archive for each gtest case and fills it with one studio, one client
 * and one document whose figures agree with each other. The first fixture creates and updates the
 * tables, then inserts the sample rows through small helpers that tests can also call to add,
 * change or load data. The second one adds folders, registered services and scripted message boxes
 * on top. SetUp stores the document's id, which the helpers use whenever a call gives none. Global
 * state such as today's date and the temporary path is changed during a test, so TearDown has to
 * put it back.
 */
#pragma once
// A studio's archive as the program makes it, on each engine, with the studio,
// a client and the fee note whose FatturaPA file is worked out by hand:
//   lines 1500.00 less a discount of 150.00 = 1350.00, 400.00 and 120.00 at 22 %
//   with withholding, 98.00 and the stamp line 2.00 excluded (E15);
//   pension fund TC04 4 % on 1870.00 = 74.80 at 22 %;
//   summary 22 %: 1944.80 and 427.86; E15: 100.00 and 0.00;
//   withholding 20 % of 1870.00 = 374.00; total 2472.66; to pay 2098.66.

#include "accounting/RiepilogoIVA.h"
#include "accounting/TotaliPrimaNota.h"
#include "archive/AggiornaArchivio.h"
#include "archive/CreaArchivio.h"
#include "archive/PassiVersione.h"
#include "einvoice/DatiFatturaPA.h"
#include "einvoice/ServiziEinvoice.h"
#include "platform/db/Definizioni.h"
#include "platform/db/Query.h"
#include "shared/dati/Date.h"
#include "shared/dati/Globali.h"
#include "shared/servizi/IngressiFatturaElettronica.h"
#include "shared/dati/Messaggi.h"
#include "shared/servizi/ServiziAree.h"
#include "shared/servizi/ServiziStampe.h"
#include "support/Ambiente.h"

#include <QDir>
#include <QFile>
#include <QTemporaryDir>
#include <gtest/gtest.h>

namespace prova {

class ArchivioFatture : public testsupport::ProvaArchivio {
 protected:
  void SetUp() override {
    ProvaArchivio::SetUp();
    // A fatal assertion or a skip in the base SetUp only returns from that function, so it must be
    // checked here before the database is touched.
    if (HasFatalFailure() || IsSkipped()) return;
    // Assigning the whole list, not appending, keeps it at two routines however many tests run in
    // the process.
    archive::RoutineContabili() = {accounting::AggiornaRiepilogoIVA, accounting::AggiornaTotaliPrimaNota};
    QString e;
    ASSERT_EQ(archive::CreaTabelleArchivio(dati(), sistemaSessione(), file.path(), {}, false, &e),
              archive::EsitoCreazione::Eseguita)
        << e.toStdString();
    const archive::EsitoAggiornamento a =
        archive::AggiornaArchivio(dati(), sistemaSessione(), file.path(), QString::fromLatin1(archive::VersioneNuovoArchivio));
    ASSERT_TRUE(a.errore.isEmpty()) << a.errore.toStdString();
    // A fixed today, five days after the document's date and before its due date, keeps
    // date-dependent results the same on every run.
    shared::ImpostaOggi(QDate(2021, 3, 20));
    // Clears whatever rows the table already holds, so the studio inserted next is the only one.
    esegui(QStringLiteral("DELETE FROM INTESTAZIONE"));
    inserisci("INTESTAZIONE", {{"NATURA", "PERSONA FISICA"}, {"COGNOME-RAGSOC", "Rossi"}, {"NOME", "Mario"},
                               {"TITOLO", "Ingegnere"}, {"CODFIS", "RSSMRA80A01H501U"}, {"PIVA", "01234567897"},
                               {"SEDEINDIRIZZO", "Via Roma"}, {"SEDENCIVICO", "10"}, {"SEDECAP", "40121"},
                               {"SEDECOMUNE", "Bologna"}, {"SEDEPROVINCIA", "BO"}, {"TELEFONO", "051 123456"},
                               {"EMAIL", "studio@rossi.it"}, {"REGIMEFISCALEFATTURA", "RF01"}, {"PROGRESSIVOINVIO", 41},
                               {"IBAN", "IT60X0542811101000000123456"}, {"TIPOXSLFATTURAELETTRONICA", 0}});
    inserisci("SOGGETTI", {{"CODICE", 500}, {"NATURA", "PERSONA GIURIDICA"}, {"COGNOME-RAGSOC", "Edilizia Bianchi S.r.l."},
                           {"PIVA", "07654321012"}, {"TIPOFATTURAPA", "PR"}, {"CODICEIPAPRIVATI", "ABC1234"},
                           {"ISEDELEG", "Via Po"}, {"NCIVICOSEDELEG", "3"}, {"CAPSEDELEG", "40100"}, {"LSEDELEG", "Bologna"},
                           {"PSEDELEG", "BO"}});
    // Must come before the riga calls, which attach their rows to this id. The totals are stored
    // literals, not computed here: a changed amount has to be carried by hand into the lines, the
    // summary and both totals. CODICECLIENTE 500 matches the client's CODICE above.
    documento = inserisci(
        "FATTURE",
        {{"TIPODOCUMENTO", "Parcella emessa"}, {"NUMDOCUMENTO", 7}, {"DATA", QDate(2021, 3, 15)}, {"CODICECLIENTE", 500},
         {"OGGETTO", "Progettazione e direzione dei lavori \xe2\x80\x93 ampliamento del capannone"},
         {"CALCOLARA", true}, {"TOTALERITACC", 374.0}, {"ALIQUOTARA", 20.0}, {"CAUSALERA", "A"},
         {"BOLLOVIRTUALE", true}, {"BOLLOVIRTUALEIMP", 2.0}, {"CALCOLACASSA", true}, {"TIPOCASSA", "TC04"},
         {"ALIQUOTACASSA", 4.0}, {"TOTALECASSA", 74.80}, {"IMPONIBILECASSA", 1870.0}, {"ALIQUOTAIVACASSA", "22"},
         {"CALCOLAINPS", false}, {"TOTALEDOCUMENTO", 2472.66}, {"NETTOAPAGARE", 2098.66}, {"MODALITAPAGAMENTO", "MP05"},
         {"IBAN", "IT60X0542811101000000123456"}, {"SCADENZA", QDate(2021, 4, 14)}, {"VXML", "1.3.1"}});
    // The net amounts of the first three lines, 1350 + 400 + 120, give the 1870 used as base for
    // both fund and withholding.
    riga(1, "Progetto architettonico", 1500, 150, 1350, "22", true);
    riga(2, "Direzione dei lavori", 400, 0, 400, "22", true);
    riga(3, "Sopralluogo", 120, 0, 120, "22", true);
    riga(4, "Spese anticipate in nome e per conto del cliente", 98, 0, 98, "E15", false);
    // Order 998 keeps the stamp line after the ordinary ones; with the 98.00 above it makes up the
    // 100.00 of E15.
    riga(998, "Imposta di bollo", 2, 0, 2, "E15", false);
    // 1870.00 plus the fund's 74.80 is 1944.80; 22 % of that is 427.856, rounded to 427.86.
    inserisci("RIEPILOGOIVA", {{"CODPARCELLA", documento}, {"CODICEIVA", "22"}, {"PERCENTUALE", 22.0},
                               {"IMPONIBILE", 1944.80}, {"IMPORTOIVA", 427.86}});
    inserisci("RIEPILOGOIVA", {{"CODPARCELLA", documento}, {"CODICEIVA", "E15"}, {"PERCENTUALE", 0.0},
                               {"IMPONIBILE", 100.0}, {"IMPORTOIVA", 0.0}});
  }
  void TearDown() override {
    // A null value means preparaCartelle never ran, as when SetUp stopped early, and then TempPath
    // is left alone.
    if (!tempPrecedente.isNull()) shared::TempPath = tempPrecedente;
    shared::ImpostaOggi({});
    ProvaArchivio::TearDown();
  }

  // The system folder's schemas and sheets as the installation lays them out, the
  // protocol archive and the temporary folder inside the fixture's folder.
  void preparaCartelle() {
    // Call once per test: a second call would save the test's own temporary folder as the path to
    // restore.
    const QString fatturapa = shared::SystemPath + QStringLiteral("/fatturapa");
    QDir().mkpath(fatturapa);
    const QDir origine(QStringLiteral(QUORLEN_SOURCE_DIR "/data/system/fatturapa"));
    // QFile::copy does not overwrite, so a file already present in the target stays as it is.
    for (const QString& f : origine.entryList(QDir::Files)) QFile::copy(origine.filePath(f), fatturapa + u'/' + f);
    protocolli = file.path() + QStringLiteral("/protocolli");
    // The protocol folder is only named in the settings; unlike the temporary one, it is not
    // created here.
    esegui(QStringLiteral("UPDATE IMPOSTAZIONI SET TIPODIRBASEPROT = 1, PROTOCOLLIPATH = ?"), {protocolli});
    // A null path is saved as an empty, non-null string, because TearDown reads null as "nothing
    // saved".
    tempPrecedente = shared::TempPath.isNull() ? QStringLiteral("") : shared::TempPath;
    shared::TempPath = file.path() + QStringLiteral("/temp");
    QDir().mkpath(shared::TempPath);
  }
  QString protocolli;
  QString tempPrecedente;

 public:
  using Campi = std::initializer_list<std::pair<const char*, QVariant>>;
  // Inserts one row and returns its IDUNICO. Names and placeholders grow in step with the values,
  // so each ? meets its own column; campi must not be empty. Column names pass through nomeSql
  // since some, such as COGNOME-RAGSOC, contain a hyphen.
  qint64 inserisci(const char* tabella, Campi campi) {
    QStringList nomi, segni;
    QVariantList valori;
    for (const auto& [c, v] : campi) {
      nomi.append(db::nomeSql(QString::fromLatin1(c)));
      segni.append(QStringLiteral("?"));
      valori.append(v.typeId() == QMetaType::Char || v.typeId() == QMetaType::QByteArray ? QVariant(v.toString()) : v);
    }
    esegui(QStringLiteral("INSERT INTO %1 (%2) VALUES (%3)").arg(QString::fromLatin1(tabella), nomi.join(u','), segni.join(u',')),
           valori);
    // The highest id is taken as the new row's, which requires ids that grow with each insertion.
    return db::scalar(dati(), QStringLiteral("SELECT MAX(IDUNICO) FROM %1").arg(QString::fromLatin1(tabella))).toLongLong();
  }
  // A doc of 0 means the sample document. Only the DETTAGLI row is written, so a test that needs
  // matching totals must update them itself.
  void riga(int ordine, const char* descrizione, double lordo, double sconto, double netto, const char* codice, bool ra,
            qint64 doc = 0) {
    inserisci("DETTAGLI", {{"PARCELLA", doc ? doc : documento}, {"ORDINE", ordine}, {"DESCRIZIONE", QString::fromUtf8(descrizione)},
                           {"COMPENSOLORDO", lordo}, {"SCONTO", sconto}, {"COMPENSONETTO", netto},
                           {"CODICEIVA", QString::fromLatin1(codice)}, {"CALCOLARA", ra}});
  }
  // Without a condition every row of the table is updated.
  void aggiorna(const char* tabella, Campi campi, const QString& dove = QStringLiteral("1 = 1"), const QVariantList& p = {}) {
    QStringList set;
    QVariantList valori;
    for (const auto& [c, v] : campi) {
      set.append(db::nomeSql(QString::fromLatin1(c)) + QStringLiteral(" = ?"));
      valori.append(v);
    }
    // The SET values come first and p after them, following the order of the ? marks in the
    // statement.
    esegui(QStringLiteral("UPDATE %1 SET %2 WHERE %3").arg(QString::fromLatin1(tabella), set.join(u','), dove), valori + p);
  }
  // Uses EXPECT because ASSERT cannot be used in a function that returns a value; after a failed
  // load the test goes on with whatever d holds.
  einvoice::DatiFatturaPA carica(qint64 doc = 0, qint64 rif = 0) {
    einvoice::DatiFatturaPA d;
    QString e;
    EXPECT_TRUE(einvoice::CaricaDatiFatturaPA(dati(), doc ? doc : documento, rif, &d, &e)) << e.toStdString();
    return d;
  }

  qint64 documento = 0;
  // gtest builds a new fixture object for each test, so each gets its own folder, deleted with the
  // object after TearDown.
  QTemporaryDir file;
};

// The same archive with the protocol folders laid out, the e-invoicing's entries
// registered as at start-up and the message boxes answered by script.
class ArchivioConServizi : public ArchivioFatture {
 protected:
  void SetUp() override {
    ArchivioFatture::SetUp();
    if (HasFatalFailure() || IsSkipped()) return;
    // Needs the archive already built, since it updates IMPOSTAZIONI.
    preparaCartelle();
    shared::RisponditoreMessaggi::attiva();
    einvoice::registraServizi();
  }
  void TearDown() override {
    shared::RisponditoreMessaggi::disattiva();
    // Entries and mailer are global, so they are emptied to stop one test's services from reaching
    // the next.
    shared::ingressiFatturaElettronica() = {};
    shared::ServiziAree::stampe().mailer = {};
    ArchivioFatture::TearDown();
  }
};

}  // namespace prova
