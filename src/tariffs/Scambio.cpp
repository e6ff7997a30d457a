#include "tariffs/Scambio.h"

#include "platform/db/Definizioni.h"
#include "platform/db/Query.h"
#include "platform/db/Session.h"
#include "platform/db/Table.h"

namespace tariffs {

namespace {

void gruppo(QStringList* l, const char* nome, int da, int a) {
  for (int i = da; i <= a; ++i) l->append(QString::fromLatin1(nome) + QString::number(i));
}

Record leggiUnico(db::Session& s, const QString& tabella) {
  Record r;
  db::Query q(&s);
  q.setSql(QStringLiteral("SELECT * FROM ") + tabella);
  if (!q.open() || q.eof()) return r;
  const QStringList nomi = q.fieldNames();
  for (int i = 0; i < nomi.size(); ++i) r.insert(nomi.at(i).toUpper(), q.value(i));
  return r;
}

}  // namespace

QStringList CampiInsiemeBreve(bool templ) {
  QStringList l;
  gruppo(&l, "DESCRIZIONE", 1, 3);
  gruppo(&l, "NUM", 1, 3);
  gruppo(&l, "IMPORTO", 1, 3);
  gruppo(&l, "PERC", 1, 3);
  gruppo(&l, "LOGIC", 1, 20);
  if (templ) gruppo(&l, "TEMPL", 1, 8);
  return l;
}

QString ComponiDescrizione(const QStringList& descrizioni, const QString& calcoli, bool conCalcoli) {
  QString d = descrizioni.value(0);
  for (int i = 1; i < descrizioni.size(); ++i)
    if (!descrizioni.at(i).isEmpty()) d += QLatin1Char('\n') + descrizioni.at(i);
  if (conCalcoli && !calcoli.isEmpty()) d += QLatin1Char('\n') + calcoli;
  return d;
}

Record LeggiRisultati(db::Session& sistema) { return leggiUnico(sistema, QStringLiteral("RISULTATI")); }

bool ScriviRisultati(db::Session& sistema, const Record& valori, QString* errore) {
  db::Transaction t(sistema, QStringLiteral("scrittura del risultato della tariffa"));
  if (!sistema.execute(QStringLiteral("DELETE FROM RISULTATI"), {}, errore)) return false;
  QStringList campi, segni;
  QVariantList v;
  for (auto i = valori.cbegin(); i != valori.cend(); ++i) {
    campi << db::nomeSql(i.key());
    segni << QStringLiteral("?");
    v << i.value();
  }
  if (!campi.isEmpty() &&
      !sistema.execute(QStringLiteral("INSERT INTO RISULTATI (") + campi.join(QStringLiteral(", ")) +
                           QStringLiteral(") VALUES (") + segni.join(QStringLiteral(", ")) + QLatin1Char(')'),
                       v, errore))
    return false;
  return t.commit(errore);
}

bool SvuotaRisultati(db::Session& sistema, QString* errore) {
  return sistema.execute(QStringLiteral("DELETE FROM RISULTATI"), {}, errore);
}

bool PreparaTemporaneo(db::Session& sistema, bool nuovo, QString* errore) {
  if (nuovo && !sistema.execute(QStringLiteral("DELETE FROM TARIFFARIOTEMP"), {}, errore)) return false;
  if (db::scalar(sistema, QStringLiteral("SELECT COUNT(*) FROM TARIFFARIOTEMP")).toInt() > 0) return true;
  return sistema.execute(QStringLiteral("INSERT INTO TARIFFARIOTEMP (DESCRIZIONE1) VALUES (?)"), {QString()}, errore);
}

bool PulisciInput(db::Table& t) {
  if (!t.isActive() || t.isEmpty()) return false;
  t.edit();
  for (const QString& c : CampiInsiemeBreve()) {
    if (c.startsWith(QLatin1String("DESCRIZIONE")))
      t.setValue(c, QString());
    else if (c.startsWith(QLatin1String("LOGIC")))
      t.setValue(c, false);
    else
      t.setValue(c, 0.0);
  }
  return t.post();
}

bool RipristinaCalcolo(db::Session& sistema, db::Table& t, Record* restituito) {
  const Record r = leggiUnico(sistema, QStringLiteral("RITORNATARIFFA"));
  if (restituito) *restituito = r;
  if (!t.isActive() || t.isEmpty()) return false;
  t.edit();
  for (const QString& c : CampiInsiemeBreve()) t.setValue(c, r.value(c));
  return t.post();
}

}  // namespace tariffs
