#pragma once
// A fresh archive on each engine, for every test that touches the database.
//
//   class MiaProva : public testsupport::ProvaSuMotore {};
//   TEST_P(MiaProva, Qualcosa) { db::Session& s = sessione(); ... }
//   QUORLEN_SU_OGNI_MOTORE(MiaProva);
//
// The cases run on SQLite always and on PostgreSQL when QUORLEN_TEST_PG holds a
// connection line ("host=127.0.0.1 port=N user=postgres password=..."); with CI=true
// and no such line the PostgreSQL cases are listed anyway and fail, so CI never skips
// them. CTest lists the cases when it runs them (discovery at test time), so the line
// the test command exports is the one that counts.
// SQLite archives are folders of a QTemporaryDir; PostgreSQL archives are databases
// created with a unique name through an administrator connection and dropped when
// the Archivio object goes.

#include "platform/db/Query.h"
#include "platform/db/Session.h"
#include "support/AltroProcesso.h"

#include <QProcess>
#include <QString>
#include <QTemporaryDir>
#include <gtest/gtest.h>
#include <memory>
#include <ostream>
#include <string>
#include <vector>

namespace db {
// Readable parameter in the test names and messages.
inline void PrintTo(Engine e, std::ostream* os) { *os << (e == Engine::SQLite ? "SQLite" : "PostgreSQL"); }
}  // namespace db

namespace testsupport {

std::vector<db::Engine> Motori();
// Whether the engine can be tested here; when not, *motivo says why and whether that
// is a failure (CI) or a skip.
bool motoreDisponibile(db::Engine e, bool* fallire, std::string* motivo);
std::string nomeMotore(db::Engine e);  // "SQLite", "PostgreSQL"
struct NomeMotore {
  std::string operator()(const ::testing::TestParamInfo<db::Engine>& info) const { return nomeMotore(info.param); }
};

// The administrator parameters of QUORLEN_TEST_PG (database "postgres"); false when unset.
bool parametriPg(db::ServerParams* out);

class Archivio {
 public:
  explicit Archivio(db::Engine motore);
  ~Archivio();
  Archivio(const Archivio&) = delete;
  Archivio& operator=(const Archivio&) = delete;

  bool ok() const { return sessione_ && sessione_->isOpen(); }
  const QString& errore() const { return errore_; }
  db::Engine motore() const { return motore_; }
  db::Session& sessione() { return *sessione_; }
  // The archive folder (SQLite) or database name (PostgreSQL).
  const QString& nome() const { return nome_; }
  db::ServerParams parametri() const { return parametri_; }  // PostgreSQL: this database
  // One more session on the same archive (as a second workstation would open it).
  std::unique_ptr<db::Session> nuovaSessione(const QString& nomeSessione, QString* errore = nullptr) const;

 private:
  db::Engine motore_;
  QString nome_;
  QString errore_;
  db::ServerParams parametri_;
  std::unique_ptr<QTemporaryDir> cartella_;
  std::unique_ptr<db::Session> sessione_;
};

// The brief form: a session on a fresh archive; the archive is removed when the
// process ends. `nome` receives the folder or database name.
std::unique_ptr<db::Session> nuovoArchivio(db::Engine motore, QString* nome = nullptr);

// Base of the tests run on both engines.
class ProvaSuMotore : public ::testing::TestWithParam<db::Engine> {
 protected:
  void SetUp() override;
  void TearDown() override { archivio.reset(); }
  db::Session& sessione() { return archivio->sessione(); }
  bool pg() const { return GetParam() == db::Engine::PostgreSQL; }
  // Writes through the fixture's session, or through one of its own once a test
  // has closed the fixture's (a login under test takes the archive over).
  void scriviArchivio(const QString& sql, const QVariantList& p = {}) {
    db::Session* s = &sessione();
    std::unique_ptr<db::Session> propria;
    if (!s->isOpen()) {
      propria = archivio->nuovaSessione(QStringLiteral("ProvaScrittura"));
      s = propria.get();
    }
    QString e;
    ASSERT_TRUE(s->execute(sql, p, &e)) << e.toStdString();
  }
  // Reads one value through a session of its own.
  QVariant leggiArchivio(const QString& sql, const QVariantList& p = {}) {
    auto s = archivio->nuovaSessione(QStringLiteral("ProvaLettura"));
    return db::scalar(*s, sql, p);
  }
  std::unique_ptr<Archivio> archivio;
};

}  // namespace testsupport

#define QUORLEN_RICHIEDI_MOTORE(motore)                                       \
  do {                                                                        \
    bool fallire_ = false;                                                    \
    std::string motivo_;                                                      \
    if (!::testsupport::motoreDisponibile((motore), &fallire_, &motivo_)) {   \
      if (fallire_) FAIL() << motivo_;                                        \
      GTEST_SKIP() << motivo_;                                                \
    }                                                                         \
  } while (0)

#define QUORLEN_SU_OGNI_MOTORE(Suite) \
  INSTANTIATE_TEST_SUITE_P(Motori, Suite, ::testing::ValuesIn(::testsupport::Motori()), ::testsupport::NomeMotore())
