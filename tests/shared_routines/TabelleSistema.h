#pragma once
// Loads a factory system table (data/system/<NOME>.schema and .csv) into a test
// session on either engine, so tests run on the data the program ships. The
// texts are read by the system-folder builder's own parsers.

#include "CostruttoreSistema.h"
#include "platform/db/Definizioni.h"
#include "platform/db/Query.h"
#include "platform/db/Session.h"

#include <QFile>
#include <QString>

namespace testsupport {

inline QString cartellaDatiSistema() { return QStringLiteral(QUORLEN_SOURCE_DIR "/data/system/"); }

inline bool leggiTesto(const QString& file, QString* testo, QString* errore) {
  QFile f(file);
  if (!f.open(QIODevice::ReadOnly)) return *errore = f.errorString(), false;
  *testo = QString::fromUtf8(f.readAll());
  return true;
}

inline bool leggiSchema(const QString& nome, db::TableDef* def, QString* errore) {
  const QString file = cartellaDatiSistema() + nome + QStringLiteral(".schema");
  QString testo;
  return leggiTesto(file, &testo, errore) && mksistema::leggiSchema(testo, nome, file, def, errore);
}

// Creates the table and fills it from its CSV, in one transaction. Values are
// bound by field type (the CSV files of these tables quote nothing).
inline bool caricaTabellaSistema(db::Session& s, const QString& nome, QString* errore) {
  db::TableDef def;
  QString testo;
  QList<QStringList> righe;
  QList<QList<bool>> quotati;
  if (!leggiSchema(nome, &def, errore) || !s.createTable(def, errore) ||
      !leggiTesto(cartellaDatiSistema() + nome + QStringLiteral(".csv"), &testo, errore) ||
      !mksistema::leggiCsv(testo, &righe, &quotati, errore) || righe.isEmpty())
    return false;
  const QStringList colonne = righe.takeFirst();
  QStringList nomiSql;
  QVector<QChar> tipi;
  for (const QString& c : colonne) {
    nomiSql << db::nomeSql(c);
    tipi << def.field(c)->type;
  }
  db::Transaction tr(s, QStringLiteral("caricamento di ") + nome);
  db::Query q(&s);
  q.setSql(QStringLiteral("INSERT INTO %1 (%2) VALUES (%3)")
               .arg(db::nomeSql(nome), nomiSql.join(QLatin1Char(',')),
                    QStringList(colonne.size(), QStringLiteral("?")).join(QLatin1Char(','))));
  for (const QStringList& v : righe) {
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
