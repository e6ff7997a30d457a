#pragma once
// Loads a factory system table (data/system/<NOME>.schema and .csv) into a test
// session, so tests run on the data the program ships. The CSV files of these
// tables have a header and no quoted fields; an empty value is NULL.

#include "platform/db/Definizioni.h"
#include "platform/db/Query.h"
#include "platform/db/Session.h"

#include <QFile>
#include <QString>
#include <QTextStream>

namespace testsupport {

inline QString cartellaDatiSistema() { return QStringLiteral(QUORLEN_SOURCE_DIR "/data/system/"); }

inline bool leggiSchema(const QString& nome, db::TableDef* def, QString* errore) {
  QFile f(cartellaDatiSistema() + nome + QStringLiteral(".schema"));
  if (!f.open(QIODevice::ReadOnly | QIODevice::Text)) return *errore = f.errorString(), false;
  def->name = nome;
  QTextStream in(&f);
  while (!in.atEnd()) {
    const QStringList p = in.readLine().split(QLatin1Char(' '), Qt::SkipEmptyParts);
    if (p.size() >= 4 && p[0] == QLatin1String("campo")) {
      def->fields.push_back({p[1], p[2].at(0), p[3].toInt()});
    } else if (p.size() >= 3 && p[0] == QLatin1String("indice")) {
      db::IndexDef i;
      i.name = p[1];
      i.fields = p[2].split(QLatin1Char(';'));
      i.primary = p.contains(QStringLiteral("primario"));
      i.unique = p.contains(QStringLiteral("unico"));
      i.descending = p.contains(QStringLiteral("discendente"));
      i.caseInsensitive = p.contains(QStringLiteral("nocase"));
      def->indexes.push_back(i);
    }
  }
  return true;
}

// Creates the table and fills it from its CSV, in one transaction.
inline bool caricaTabellaSistema(db::Session& s, const QString& nome, QString* errore) {
  db::TableDef def;
  if (!leggiSchema(nome, &def, errore) || !s.createTable(def, errore)) return false;
  QFile f(cartellaDatiSistema() + nome + QStringLiteral(".csv"));
  if (!f.open(QIODevice::ReadOnly | QIODevice::Text)) return *errore = f.errorString(), false;
  QTextStream in(&f);
  const QStringList colonne = in.readLine().split(QLatin1Char(','));
  QVector<QChar> tipi;
  for (const QString& c : colonne) tipi << def.field(c)->type;
  db::Transaction tr(s, QStringLiteral("caricamento di ") + nome);
  db::Query q(&s);
  QStringList nomiSql;
  for (const QString& c : colonne) nomiSql << db::nomeSql(c);
  q.setSql(QStringLiteral("INSERT INTO %1 (%2) VALUES (%3)")
               .arg(db::nomeSql(nome), nomiSql.join(QLatin1Char(',')),
                    QStringList(colonne.size(), QStringLiteral("?")).join(QLatin1Char(','))));
  while (!in.atEnd()) {
    const QStringList v = in.readLine().split(QLatin1Char(','));
    q.clearBinds();
    for (int i = 0; i < colonne.size(); ++i) {
      const QString t = v.value(i);
      if (t.isEmpty()) q.addBind(QVariant());
      else if (tipi[i] == QLatin1Char('D')) q.addBind(QDate::fromString(t, Qt::ISODate));
      else if (tipi[i] == QLatin1Char('N')) q.addBind(t.toDouble());
      else if (tipi[i] == QLatin1Char('I')) q.addBind(t.toLongLong());
      else q.addBind(t);
    }
    if (!q.exec(errore)) return false;
  }
  return tr.commit(errore);
}

}  // namespace testsupport
