#pragma once
// Fixtures of the benchmarks that fill an archive of their own: tables made from the
// factory dictionary the build ships, rows written by plain bound statements (the
// filling is outside the timed part, and a failure stops the program).

#include "archive/Dizionario.h"
#include "platform/db/Session.h"

#include <QSqlQuery>
#include <QString>
#include <QVariantList>
#include <QVector>

#include <initializer_list>

namespace prestazioni {

inline void esegui(QSqlQuery& q, const QString& sql, const QVariantList& v) {
  q.prepare(sql);
  for (int i = 0; i < v.size(); ++i) q.bindValue(i, v.at(i));
  if (!q.exec()) qFatal("%s", qPrintable(sql));
}

// Creates each named table in `s` as the factory dictionary of `cartellaSistema`
// defines it.
inline void creaTabelleFabbrica(db::Session& s, const QString& cartellaSistema, std::initializer_list<const char*> tabelle) {
  QString e;
  db::Session sistema(QStringLiteral("BenchSistema"));
  if (!sistema.openFile(cartellaSistema + QStringLiteral("/sistema.db"), &e)) qFatal("%s", qPrintable(e));
  for (const char* t : tabelle) {
    QVector<db::TableDef> d;
    if (!archive::LeggiDizionario(sistema, QLatin1String(t), &d, &e) || d.isEmpty() || !s.createTable(d.first(), &e))
      qFatal("%s: %s", t, qPrintable(e));
  }
}

}  // namespace prestazioni
