#pragma once
// A fingerprint of what the archive holds, read through a connection of its own
// (not a session of the program, so it holds no archive lock and no program code
// reads it): per table its row count and, on PostgreSQL, the newest writing
// transaction of its rows (an insert or an update gives a row a newer one); on SQLite
// the engine's change counter, which moves whenever another connection commits, and a
// digest of each table's rows, read again whenever the counter moved.
// Two fingerprints differ exactly when something was written in between.

#include "platform/db/Session.h"

#include <QMap>
#include <QSqlDatabase>
#include <QString>
#include <QStringList>

namespace atlante {

class ImprontaArchivio {
 public:
  ImprontaArchivio(db::Engine motore, const QString& archivio);
  ~ImprontaArchivio();
  bool ok() const { return errore_.isEmpty(); }
  const QString& errore() const { return errore_; }
  // Table name (or "(modifiche)" for SQLite's counter) to its value.
  QMap<QString, QString> leggi();
  // What moved between two readings: the tables, or the counter alone.
  static QStringList differenze(const QMap<QString, QString>& prima, const QMap<QString, QString>& dopo);

 private:
  QSqlDatabase apri();
  db::Engine motore_;
  QString archivio_;
  QString connessione_;
  QString errore_;
  QString interrogazione_;  // one statement over every table
  // SQLite: each table's rows as text, read again when the counter moves.
  QMap<QString, QString> contenuti_;
  QMap<QString, QString> righe_;
  QString contatore_;
};

}  // namespace atlante
