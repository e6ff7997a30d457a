#pragma once
// A system folder of the test's own: a SQLite file holding the dictionary tables,
// filled row by row by the test, so that a test of the archive's creation and
// upgrade states the dictionary it relies on. Reference tables (COMUNI) are the
// factory ones.

#include "platform/db/Session.h"

#include <QByteArray>
#include <QString>
#include <QTemporaryDir>

namespace testsupport {

class SistemaProva {
 public:
  SistemaProva();
  ~SistemaProva();
  bool ok() const { return ok_; }
  const QString& errore() const { return errore_; }
  db::Session& sessione() { return sessione_; }
  QString cartella() const { return dir_.path(); }

  void campo(const QString& tabella, const QString& campo, char tipo, int size = 0);
  void indice(const QString& tabella, const QString& nome, const QString& campi, bool primario = false,
              bool unico = false, bool testo = false);
  void file(const QString& origine, const QString& destinazione, bool sovrascrivi);
  void scriviFile(const QString& relativo, const QByteArray& contenuto);
  // Removes a table's rows from TABELLE and TABINDEX.
  void dimentica(const QString& tabella);
  void cambiaCampo(const QString& tabella, const QString& campo, char tipo, int size);

  // A small dictionary: the tables with default rows the creation writes, users,
  // a full-text index, a table without indexes.
  void dizionarioBase();
  // The tables the login and the main window open, on top of dizionarioBase().
  void dizionarioLogin();

 private:
  void esegui(const QString& sql, const QVariantList& p);
  QTemporaryDir dir_;
  db::Session sessione_;
  bool ok_ = false;
  QString errore_;
  QMap<QString, int> ordine_;
};

}  // namespace testsupport
