#pragma once
// A main window's data on a fresh archive of each engine: the data session on the
// test archive, the system session on a copy of the factory system tables the build
// makes from data/system, the scripted message boxes, and the program-wide
// variables put back as they were when the test ends. Archive tables are created
// by the tests, from the factory dictionary (definizioneFabbrica) or with the
// fields a case needs (definizione).

#include "platform/db/Definizioni.h"
#include "platform/db/Session.h"
#include "platform/db/Table.h"
#include "shared/dati/Globali.h"
#include "shared/dati/Messaggi.h"
#include "support/Archivi.h"

#include <QTemporaryDir>
#include <gtest/gtest.h>
#include <initializer_list>
#include <memory>

namespace testsupport {

struct Campo {
  const char* nome;
  char tipo;
  int dimensione = 0;
};

// A table definition: fields, then indexes as "Nome:CAMPO1;CAMPO2" (the first with
// "*" in front is the primary one).
db::TableDef definizione(const char* nome, std::initializer_list<Campo> campi,
                         std::initializer_list<const char*> indici = {});

// An archive table as the factory data dictionary defines it (fields, indexes,
// full-text fields); a failed test when the dictionary does not list it.
db::TableDef definizioneFabbrica(const QString& nome);

// Saves every program-wide variable (paths, flags, the main window's data, the
// select-on-click flag) and puts them back when it goes, so no test leaves
// another one a changed program.
class VariabiliProgramma {
 public:
  VariabiliProgramma();
  ~VariabiliProgramma();
  VariabiliProgramma(const VariabiliProgramma&) = delete;
  VariabiliProgramma& operator=(const VariabiliProgramma&) = delete;

 private:
  struct Valori;
  std::unique_ptr<Valori> v_;
};

class ProvaArchivio : public ProvaSuMotore {
 protected:
  void SetUp() override;
  void TearDown() override;

  db::Session& dati() { return main->SessionDATA; }
  db::Session& sistemaSessione() { return main->SessionSYSTEM; }
  void crea(const db::TableDef& d, db::Session* s = nullptr);
  void esegui(const QString& sql, const QVariantList& valori = {});
  void apri(db::Table& t, const char* nome, db::Session* s = nullptr, const char* indice = nullptr);

  std::unique_ptr<VariabiliProgramma> variabili;
  std::unique_ptr<shared::DatiMainForm> main;
  QTemporaryDir sistema;
};

}  // namespace testsupport
