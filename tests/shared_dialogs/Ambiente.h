#pragma once
// A main window's data on a fresh archive of each engine: the data session on the
// test archive, the system session on a SQLite file of its own, the scripted
// message boxes. Tables are created by the tests with the fields they need.

#include "platform/db/Definizioni.h"
#include "platform/db/Session.h"
#include "platform/db/Table.h"
#include "shared/Globali.h"
#include "shared/Messaggi.h"
#include "support/Archivi.h"

#include <QTemporaryDir>
#include <gtest/gtest.h>
#include <initializer_list>
#include <memory>

namespace prova {

struct Campo {
  const char* nome;
  char tipo;
  int dimensione = 0;
};

// A table definition: fields, then indexes as "Nome:CAMPO1;CAMPO2" (the first with
// "*" in front is the primary one).
inline db::TableDef definizione(const char* nome, std::initializer_list<Campo> campi,
                                std::initializer_list<const char*> indici = {}) {
  db::TableDef d;
  d.name = QString::fromLatin1(nome);
  for (const Campo& c : campi) d.fields.push_back({QString::fromLatin1(c.nome), QLatin1Char(c.tipo), c.dimensione});
  for (const char* i : indici) {
    QString t = QString::fromLatin1(i);
    db::IndexDef x;
    x.primary = t.startsWith(QLatin1Char('*'));
    if (x.primary) t.remove(0, 1);
    x.name = t.section(QLatin1Char(':'), 0, 0);
    x.fields = t.section(QLatin1Char(':'), 1).split(QLatin1Char(';'));
    x.unique = x.primary;
    d.indexes.push_back(x);
  }
  return d;
}

class ProvaArchivio : public testsupport::ProvaSuMotore {
 protected:
  void SetUp() override {
    testsupport::ProvaSuMotore::SetUp();
    ASSERT_TRUE(archivio && archivio->ok()) << (archivio ? archivio->errore().toStdString() : std::string());
    shared::RisponditoreMessaggi::attiva();
    shared::RisponditoreMessaggi::azzera();
    main = std::make_unique<shared::DatiMainForm>();
    QString errore;
    const bool aperta = pg() ? main->SessionDATA.openServer(archivio->parametri(), &errore)
                             : main->SessionDATA.openLocal(archivio->nome(), &errore);
    ASSERT_TRUE(aperta) << errore.toStdString();
    ASSERT_TRUE(main->SessionSYSTEM.openFile(sistema.filePath(QStringLiteral("sistema.db")), &errore))
        << errore.toStdString();
    shared::ImpostaMainForm(main.get());
  }
  void TearDown() override {
    shared::ImpostaMainForm(nullptr);
    main.reset();
    shared::RisponditoreMessaggi::disattiva();
    testsupport::ProvaSuMotore::TearDown();
  }

  db::Session& dati() { return main->SessionDATA; }
  void crea(const db::TableDef& d, db::Session* s = nullptr) {
    QString errore;
    ASSERT_TRUE((s ? *s : dati()).createTable(d, &errore)) << errore.toStdString();
  }
  void esegui(const QString& sql, const QVariantList& valori = {}) {
    QString errore;
    ASSERT_TRUE(dati().execute(sql, valori, &errore)) << errore.toStdString() << " in " << sql.toStdString();
  }
  void apri(db::Table& t, const char* nome, db::Session* s = nullptr, const char* indice = nullptr) {
    t.setSession(s ? s : &dati());
    t.setTableName(QString::fromLatin1(nome));
    QString errore;
    ASSERT_TRUE(t.open(&errore)) << errore.toStdString();
    if (indice) {
      ASSERT_TRUE(t.setIndexName(QString::fromLatin1(indice)));
    }
  }

  std::unique_ptr<shared::DatiMainForm> main;
  QTemporaryDir sistema;
};

}  // namespace prova
