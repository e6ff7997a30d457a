/*
 * Prepares a fixture that leaves a test a new archive, an open copy of the system tables and the
 * program's global settings pointing at temporary folders. SetUp builds on the per-engine base
 * class: system tables first, then globals, then the archive, since creating it needs the first.
 * Tests then run steps by id and look at the outcome through small SQL helpers working on the same
 * session. TearDown puts the globals back, because they outlive the fixture.
 */
#pragma once
// A fresh archive of the factory dictionary on each engine, with the accounting
// routines the steps call registered, and a way to run one version step as the
// upgrade driver runs it (in its own transaction).

#include "accounting/RiepilogoIVA.h"
#include "accounting/TotaliPrimaNota.h"
#include "archive/AggiornaArchivio.h"
#include "archive/CreaArchivio.h"
#include "archive/PassiComuni.h"
#include "archive/PassiVersione.h"
#include "platform/db/Query.h"
#include "platform/db/Session.h"
#include "shared/dati/FileSistema.h"
#include "shared/dati/Globali.h"
#include "shared/dati/Messaggi.h"
#include "support/Archivi.h"
#include "support/TabelleSistema.h"

#include <QFile>
#include <QTemporaryDir>
#include <gtest/gtest.h>

#ifndef QUORLEN_SISTEMA_DB
#define QUORLEN_SISTEMA_DB ""
#endif

namespace prova {

class ArchivioFabbrica : public testsupport::ProvaSuMotore {
 protected:
  void SetUp() override {
    ProvaSuMotore::SetUp();
    ASSERT_TRUE(archivio->ok()) << archivio->errore().toStdString();
    const QString origine = QStringLiteral(QUORLEN_SISTEMA_DB);
    ASSERT_TRUE(QFile::exists(origine)) << "tabelle di sistema non costruite: " << origine.toStdString();
    // Works on a copy, so what a step writes to the system tables never reaches the built file or
    // the next test.
    ASSERT_TRUE(QFile::copy(origine, cartella.path() + QStringLiteral("/sistema.db")));
    ASSERT_TRUE(sistema.openFile(cartella.path() + QStringLiteral("/sistema.db")));
    shared::SystemPath = cartella.path();
    QString pacchetti;
    ASSERT_TRUE(testsupport::copiaPacchettiFabbrica(cartella.path(), &pacchetti)) << pacchetti.toStdString();
    shared::TempPath = temporanea.path();
    shared::RisponditoreMessaggi::attiva();
    // The opener captures this fixture, so TearDown must clear it before the object dies;
    // returning true reports the file as opened.
    shared::ImpostaApritoreUrl([this](const QUrl& u) {
      aperti.append(u.toLocalFile());
      return true;
    });
    archive::RoutineContabili() = {accounting::AggiornaRiepilogoIVA, accounting::AggiornaTotaliPrimaNota};
    QString e;
    ASSERT_EQ(archive::CreaTabelleArchivio(sessione(), sistema, file.path(), {}, false, &e), archive::EsitoCreazione::Eseguita)
        << e.toStdString();
    archive::passi::impostaCartellaFile(file.path());
  }
  void TearDown() override {
    archive::RoutineContabili() = {};
    shared::ImpostaApritoreUrl(nullptr);
    archive::passi::impostaCartellaFile({});
    shared::RisponditoreMessaggi::disattiva();
    shared::SystemPath.clear();
    shared::TempPath.clear();
    ProvaSuMotore::TearDown();
  }
  // Runs the step of that id, committed as the driver does; false with the text on failure.
  bool passo(const QString& id, QString* errore = nullptr) {
    for (const archive::PassoVersione& p : archive::PassiVersione()) {
      if (p.id != id) continue;
      QString e;
      db::Transaction tr(sessione(), id);
      // The chain stops at the first failure, so the commit is reached only after a successful
      // step. A step with no function counts as done and still commits.
      const bool ok = tr.ok() && (!p.esegui || p.esegui(sessione(), sistema, &e)) && tr.commit(&e);
      if (errore) *errore = e;
      if (!ok) ADD_FAILURE() << id.toStdString() << ": " << e.toStdString();
      return ok;
    }
    ADD_FAILURE() << "passo sconosciuto " << id.toStdString();
    return false;
  }
  QVariant valore(const QString& sql, const QVariantList& p = {}) { return db::scalar(sessione(), sql, p); }
  void esegui(const QString& sql, const QVariantList& p = {}) {
    QString e;
    ASSERT_TRUE(sessione().execute(sql, p, &e)) << sql.toStdString() << ": " << e.toStdString();
  }
  qint64 inserisci(const QString& tabella, const QStringList& campi, const QVariantList& valori) {
    QString e;
    qint64 k = 0;
    // EXPECT rather than ASSERT, which cannot be used in a function returning a value; on failure
    // the test goes on, with key 0 unless the call set one.
    EXPECT_TRUE(archive::passi::inserisci(sessione(), tabella, campi, valori, &e, &k)) << e.toStdString();
    return k;
  }
  // Gathers the first column of the result in row order; NULL comes out as an empty string.
  QStringList colonna(const QString& sql, const QVariantList& p = {}) {
    QStringList l;
    db::Query q(&sessione());
    q.setSql(sql);
    for (const QVariant& v : p) q.addBind(v);
    EXPECT_TRUE(q.open()) << sql.toStdString();
    for (; !q.eof(); q.next()) l.append(q.value(0).toString());
    return l;
  }

  QTemporaryDir cartella, file, temporanea;
  QStringList aperti;  // files handed to the desktop
  db::Session sistema{QStringLiteral("SistemaFabbrica")};
};

}  // namespace prova
