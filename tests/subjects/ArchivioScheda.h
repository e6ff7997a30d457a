/*
 * SetUp builds its world in a fixed order: it copies the system database to a temporary folder,
 * sets the shared globals, creates the archive's tables, opens the data session, then inserts a
 * user and lets accedi() open the tables for that login. The helpers soggetto(), esegui() and
 * valore() work through main->SessionDATA, so they need that session open. The system path, engine
 * mode, main form pointer and message responder are globals that outlive a test, so TearDown
 * resets them.
 */
#pragma once
// A signed-in user on a fresh archive of each engine, made from the factory data
// dictionary: the main window's sessions and the tables the subject card and the
// picker read, opened as the login opens them, and the scripted message boxes.

#include "archive/CreaArchivio.h"
#include "platform/db/Query.h"
#include "shared/dati/AccessoDati.h"
#include "shared/dati/Globali.h"
#include "shared/dati/Messaggi.h"
#include "shared/dati/Permessi.h"
#include "support/Archivi.h"

#include <QCoreApplication>
#include <QDir>
#include <QFile>
#include <QTemporaryDir>
#include <gtest/gtest.h>
#include <memory>

namespace provascheda {

// The folder sits beside the executable's own directory, so the working directory has no
// influence: from /b/bin the result is /b/screenshots, with the ".." already resolved.
inline QString cartellaSchermate() {
  const QString d = QCoreApplication::applicationDirPath() + QStringLiteral("/../screenshots");
  QDir().mkpath(d);
  return QDir(d).absolutePath();
}

class ArchivioScheda : public testsupport::ProvaSuMotore {
 protected:
  void SetUp() override {
    ProvaSuMotore::SetUp();
    // A fatal assertion inside the base SetUp returns only from that function, so the archive is
    // checked again before anything uses it.
    ASSERT_TRUE(archivio && archivio->ok()) << (archivio ? archivio->errore().toStdString() : std::string());
    ASSERT_TRUE(sistema.isValid() && file.isValid());
    const QString fabbrica = QStringLiteral(QUORLEN_SISTEMA_FABBRICA) + QStringLiteral("/sistema.db");
    // Tests write to this copy, for instance the SETTAGGI row below, and the factory file stays as
    // it was.
    ASSERT_TRUE(QFile::copy(fabbrica, sistema.filePath(QStringLiteral("sistema.db")))) << fabbrica.toStdString();
    shared::SystemPath = sistema.path();
    shared::ModalitaServer = pg();
    shared::RisponditoreMessaggi::attiva();
    shared::RisponditoreMessaggi::azzera();
    main = std::make_unique<shared::DatiMainForm>();
    QString e;
    ASSERT_TRUE(main->SessionSYSTEM.openFile(sistema.filePath(QStringLiteral("sistema.db")), &e)) << e.toStdString();
    // The system session is an argument here, so it must already be open; the data session follows
    // once the tables exist.
    ASSERT_EQ(archive::CreaTabelleArchivio(sessione(), main->SessionSYSTEM, file.path(), {}, false, &e),
              archive::EsitoCreazione::Eseguita)
        << e.toStdString();
    const bool aperta = pg() ? main->SessionDATA.openServer(archivio->parametri(), &e)
                             : main->SessionDATA.openLocal(archivio->nome(), &e);
    ASSERT_TRUE(aperta) << e.toStdString();
    shared::ImpostaMainForm(main.get());
    // The settings row names the archive, as the login leaves it.
    ASSERT_TRUE(shared::ApriTabellaProtetta(main->TableSETTAGGI, &main->SessionSYSTEM, shared::SystemPath,
                                            QStringLiteral("SETTAGGI")));
    // setValue needs a row in insert or edit state, and the copied table may or may not already
    // hold one.
    if (main->TableSETTAGGI.isEmpty()) ASSERT_TRUE(main->TableSETTAGGI.append());
    else ASSERT_TRUE(main->TableSETTAGGI.edit());
    main->TableSETTAGGI.setValue(QStringLiteral("DATABASE"), archivio->nome());
    ASSERT_TRUE(main->TableSETTAGGI.post());
    // UTENTI "SI" and LOGIN "MARIO" are the pair that accedi() looks for by default; without this
    // row its range would be empty.
    utente = soggetto({{"COGNOME-RAGSOC", "ROSSI"}, {"NOME", "MARIO"}, {"UTENTI", "SI"}, {"LOGIN", "MARIO"},
                       {"PERMESSI", shared::PermessiAmministratore}, {"TIPOLOGIA", "00001000"}});
    accedi();
  }
  // Also runs when an assertion ended SetUp early, so main may still be null here. The global
  // pointer is cleared before the form is destroyed, so nobody can reach a dead form through it.
  void TearDown() override {
    shared::ImpostaMainForm(nullptr);
    main.reset();
    shared::ChiudiSessioniPredefinite();
    shared::RisponditoreMessaggi::disattiva();
    shared::ModalitaServer = false;
    shared::SystemPath.clear();
    ProvaSuMotore::TearDown();
  }

  db::Session& dati() { return main->SessionDATA; }
  // A failure here ends only this helper; the calling test is marked as failed but carries on.
  void esegui(const QString& sql, const QVariantList& v = {}) {
    QString e;
    ASSERT_TRUE(dati().execute(sql, v, &e)) << e.toStdString() << " in " << sql.toStdString();
  }
  QVariant valore(const QString& sql, const QVariantList& v = {}) { return db::scalar(dati(), sql, v); }

  // A SOGGETTI row with the given fields (the others empty, flags "NO"); its CODICE.
  qint64 soggetto(std::initializer_list<std::pair<const char*, QVariant>> campi) {
    // A separate table object keeps the cursors of the main window's tables where they are. A test
    // that then reads the row through TableSOGGETTI refreshes that table first.
    db::Table t;
    t.setSession(&dati());
    t.setTableName(QStringLiteral("SOGGETTI"));
    if (!t.open() || !t.append()) return 0;
    for (const char* f : {"CLIENTI", "FORNITORI", "PROFESSIONISTI", "IMPRESE", "UTENTI", "ALTRISOGGETTI",
                          "GRUPPOLIBERO1", "GRUPPOLIBERO2"})
      t.setValue(QString::fromLatin1(f), QStringLiteral("NO"));
    t.setValue(QStringLiteral("NATURA"), QStringLiteral("PERSONA FISICA"));
    // Applied after the defaults, so a field given by the caller wins: UTENTI "SI" replaces the
    // "NO" set above.
    for (const auto& [campo, v] : campi) t.setValue(QString::fromLatin1(campo), v);
    QString e;
    if (!t.post(&e)) {
      ADD_FAILURE() << e.toStdString();
      return 0;
    }
    return t.lastInsertedKey();
  }

  // The main window's tables, as the login opens them for the user's rights.
  void accedi(const QString& login = QStringLiteral("MARIO")) {
    shared::DatiMainForm& m = *main;
    // Closing first lets a test call accedi() again with another login. TableSETTAGGI stays open
    // because it holds the row written in SetUp.
    for (db::Table* t : m.tabelle())
      if (t != &m.TableSETTAGGI) t->close();
    const QString db = m.DatabaseDati();
    ASSERT_TRUE(shared::ApriTabella(m.TableUTENTECORRENTE, &m.SessionDATA, db, QStringLiteral("SOGGETTI"),
                                    QStringLiteral("LoginIndex")));
    // Equal lower and upper bounds leave only the rows of that exact pair, so an unknown login
    // gives an empty table.
    m.TableUTENTECORRENTE.setRange({QStringLiteral("SI"), login}, {QStringLiteral("SI"), login});
    m.TableUTENTECORRENTE.first();
    // Asked only after the current user's row is in place; the answer decides whether
    // TableSOGGETTI opens read-only.
    const bool modifica = shared::UtenteAbilitato(shared::FunzioneElencoSoggetti, shared::LivelloModifica);
    ASSERT_TRUE(shared::ApriTabella(m.TableGRUPPI, &m.SessionDATA, db, QStringLiteral("GRUPPI")));
    ASSERT_TRUE(shared::ApriTabella(m.TableSOGGETTI, &m.SessionDATA, db, QStringLiteral("SOGGETTI"), {}, {.solaLettura = !modifica}));
    ASSERT_TRUE(shared::ApriTabella(m.TableFATTURE, &m.SessionDATA, db, QStringLiteral("FATTURE"),
                                    QStringLiteral("ClientiIndex"), {.solaLettura = true}));
    for (auto [t, nome] : {std::pair{&m.TableRUOLI, "RUOLI"}, std::pair{&m.TableDOCIDENTITA, "DOCIDENTITA"},
                           std::pair{&m.TableTABELLAIVA, "TABELLAIVA"}, std::pair{&m.TableLABEL, "LABEL"}})
      ASSERT_TRUE(shared::ApriTabella(*t, &m.SessionDATA, db, QString::fromLatin1(nome)));
    shared::PreparaQuery(m.QueryPRATICHE, &m.SessionDATA, db);
  }

  // TearDown resets this before the fixture's members are destroyed, so the form is gone before
  // the temporary folders are removed.
  std::unique_ptr<shared::DatiMainForm> main;
  QTemporaryDir sistema, file;
  qint64 utente = 0;
};

}  // namespace provascheda
