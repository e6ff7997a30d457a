#pragma once
// A main window's data on a fresh archive of each engine with the factory system
// tables: the data and system sessions, the archive tables a test names made from
// the factory dictionary, the scripted message boxes; all put back when it ends.
#include "agenda/ServiziAgenda.h"
#include "archive/CreaArchivio.h"
#include "shared/dati/Globali.h"
#include "shared/dati/Messaggi.h"
#include "support/Archivi.h"

#include <QFile>
#include <QTemporaryDir>
#include <gtest/gtest.h>
#include <initializer_list>
#include <memory>

#ifndef QUORLEN_SISTEMA_DB
#define QUORLEN_SISTEMA_DB ""
#endif

namespace prova {

class ArchivioAgenda : public testsupport::ProvaSuMotore {
 protected:
  void preparaArchivio(std::initializer_list<const char*> tabelle) {
    ASSERT_TRUE(archivio->ok()) << archivio->errore().toStdString();
    const QString origine = QStringLiteral(QUORLEN_SISTEMA_DB);
    ASSERT_TRUE(QFile::exists(origine)) << "tabelle di sistema non costruite: " << origine.toStdString();
    ASSERT_TRUE(QFile::copy(origine, cartella.path() + QStringLiteral("/sistema.db")));
    shared::SystemPath = cartella.path();
    shared::RisponditoreMessaggi::attiva();
    main = std::make_unique<shared::DatiMainForm>();
    QString e;
    ASSERT_TRUE(main->SessionSYSTEM.openFile(cartella.path() + QStringLiteral("/sistema.db"), &e)) << e.toStdString();
    ASSERT_TRUE(pg() ? main->SessionDATA.openServer(archivio->parametri(), &e) : main->SessionDATA.openLocal(archivio->nome(), &e))
        << e.toStdString();
    shared::ImpostaMainForm(main.get());
    for (const char* tabella : tabelle)
      ASSERT_EQ(archive::CreaTabelleArchivio(dati(), main->SessionSYSTEM, file.path(), QLatin1String(tabella), false, &e),
                archive::EsitoCreazione::Eseguita)
          << tabella << ": " << e.toStdString();
  }
  void TearDown() override {
    agenda::ServiziAgenda::ChiudiStorage();
    shared::ImpostaMainForm(nullptr);
    main.reset();
    shared::RisponditoreMessaggi::disattiva();
    shared::ModalitaServer = false;
    shared::SystemPath.clear();
    ProvaSuMotore::TearDown();
  }
  db::Session& dati() { return main->SessionDATA; }

  QTemporaryDir cartella, file;
  std::unique_ptr<shared::DatiMainForm> main;
};

}  // namespace prova
