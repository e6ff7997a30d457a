#include "practices/routines/RighePratica.h"

#include "platform/db/Definizioni.h"
#include "platform/db/Query.h"
#include "platform/db/Session.h"
#include "platform/db/Table.h"

#include <QHash>
#include <QLocale>
#include <QVariant>

namespace practices {

namespace {

QString testo(const db::Table& t, const char* campo) { return t.value(QLatin1String(campo)).toString().trimmed(); }
double numero(const db::Table& t, const char* campo) { return t.value(QLatin1String(campo)).toDouble(); }

const QLocale& italiano() {
  static const QLocale l(QLocale::Italian, QLocale::Italy);
  return l;
}
QString importo(double v) { return italiano().toString(v, 'f', 2); }
QString quantita(const db::Table& t, const char* campo) {
  return db::Table::plainText(t.fieldType(QLatin1String(campo)), t.value(QLatin1String(campo)));
}

// One statement with bound values; the key of an INSERT when asked.
bool esegui(db::Session& s, const QString& sql, const QVariantList& valori, QString* errore, qint64* chiave = nullptr) {
  db::Query q(&s);
  q.setSql(chiave ? sql + QStringLiteral(" RETURNING IDUNICO") : sql);
  for (const QVariant& v : valori) q.addBind(v);
  if (!q.exec(errore)) return false;
  if (chiave) *chiave = q.lastInsertId().toLongLong();
  return !chiave || *chiave > 0;
}

QList<QVariantList> righe(db::Session& s, const QString& sql, const QVariantList& valori, int colonne) {
  QList<QVariantList> r;
  db::Query q(&s);
  q.setSql(sql);
  for (const QVariant& v : valori) q.addBind(v);
  for (q.open(); q.isActive() && !q.eof(); q.next()) {
    QVariantList riga;
    for (int c = 0; c < colonne; ++c) riga << q.value(c);
    r << riga;
  }
  return r;
}

const QVariant kNullo = QVariant(QMetaType(QMetaType::QString));

}  // namespace

QString DescrizioneImmobile(const db::Table& t) {
  QString d = QStringLiteral("unità immobiliare");
  const QString comune = testo(t, "COMUNE"), catasto = testo(t, "CATASTO"), ubicazione = testo(t, "UBICAZIONE");
  if (!comune.isEmpty()) {
    d += QStringLiteral(" sita in Comune di ") + comune;
    if (const QString p = testo(t, "PROVINCIA"); !p.isEmpty()) d += QStringLiteral(" (") + p + QLatin1Char(')');
  }
  if (!catasto.isEmpty()) {
    d += QStringLiteral(" identificata al ") + catasto;
    if (!comune.isEmpty()) d += QStringLiteral(" del Comune di cui sopra");
    if (const QString v = testo(t, "SEZIONE"); !v.isEmpty()) d += QStringLiteral(", sezione ") + v;
    if (const QString v = testo(t, "FOGLIO"); !v.isEmpty()) d += QStringLiteral(", foglio n. ") + v;
    if (const QString v = testo(t, "MAPPALE"); !v.isEmpty()) {
      d += QStringLiteral(", mappale ") + v;
      if (const QString sub = testo(t, "SUB"); !sub.isEmpty()) d += QStringLiteral(", sub. ") + sub;
    }
  }
  if (!ubicazione.isEmpty()) {
    d += QStringLiteral(", ") + ubicazione;
    if (const QString v = testo(t, "NCIVICO"); !v.isEmpty()) d += QStringLiteral(", n. ") + v;
    if (const QString v = testo(t, "PIANO"); !v.isEmpty()) d += QStringLiteral(", piano ") + v;
    if (const QString v = testo(t, "SCALA"); !v.isEmpty()) d += QStringLiteral(", scala ") + v;
    if (const QString v = testo(t, "INTERNO"); !v.isEmpty()) d += QStringLiteral(", interno ") + v;
  }
  if (const QString v = testo(t, "ZONA"); !v.isEmpty()) d += QStringLiteral(", zona censuaria ") + v;
  const std::pair<const char*, const char*> misure[] = {{"VANI", " vani "}, {"METRIC", " mc. "}, {"METRIQ", " mq. "},
                                                         {"ETTARI", " ettari "}};
  for (auto [campo, etichetta] : misure)
    if (numero(t, campo) != 0) d += QLatin1String(etichetta) + quantita(t, campo);
  if (!catasto.contains(QLatin1String("CT"))) {
    if (numero(t, "RENDITA") > 0) d += QStringLiteral(", R.C. € ") + importo(numero(t, "RENDITA"));
  } else {
    if (numero(t, "RENDITA") > 0) d += QStringLiteral(", R.D. € ") + importo(numero(t, "RENDITA"));
    if (numero(t, "RAL") > 0) d += QStringLiteral(", R.A. € ") + importo(numero(t, "RAL"));
  }
  if (!testo(t, "GRAFFATI").isEmpty()) d += QStringLiteral(", ") + testo(t, "GRAFFATITESTO");
  return d;
}

QString TestoElencoImmobili(const QStringList& d) {
  if (d.isEmpty()) return {};
  if (d.size() == 1) return d.first() + QLatin1Char(' ');
  QString t;
  for (int i = 0; i < d.size(); ++i)
    t += QStringLiteral("- ") + d.at(i) +
         (i == d.size() - 1 ? QStringLiteral(".") : i == d.size() - 2 ? QStringLiteral(" e") : QStringLiteral(";")) +
         QLatin1Char('\n');
  return t;
}

QList<qint64> AggiungiPartiPratica(db::Session& s, qint64 pratica, const QList<qint64>& soggetti, qint64 primaDi,
                                   QString* errore) {
  QString e;
  QList<qint64> aggiunte;
  db::Transaction aggiunta(s, QStringLiteral("Aggiunta delle parti della pratica"));
  const QList<QVariantList> esistenti =
      righe(s, QStringLiteral("SELECT IDSOGGETTO FROM PARTI WHERE IDPRATICA = ?"), {pratica}, 1);
  QList<qint64> gia;
  for (const QVariantList& r : esistenti) gia << r.at(0).toLongLong();
  const bool firmatari = gia.isEmpty();
  QList<qint64> nuovi;
  for (qint64 k : soggetti)
    if (!gia.contains(k) && !nuovi.contains(k)) nuovi << k;
  if (nuovi.isEmpty()) return {};
  int ordine = 0;
  if (primaDi > 0) {
    ordine = db::scalar(s, QStringLiteral("SELECT ORDINE FROM PARTI WHERE IDUNICO = ?"), {primaDi}).toInt();
    if (!esegui(s, QStringLiteral("UPDATE PARTI SET ORDINE = ORDINE + ? WHERE IDPRATICA = ? AND ORDINE >= ?"),
                {int(nuovi.size()), pratica, ordine}, &e))
      nuovi.clear();
  }
  for (qint64 soggetto : nuovi) {
    qint64 k = 0;
    if (!esegui(s, QStringLiteral("INSERT INTO PARTI (IDPRATICA, IDSOGGETTO, FIRMATARIO, ORDINE) VALUES (?, ?, ?, 0)"),
                {pratica, soggetto, firmatari}, &e, &k) ||
        !esegui(s, QStringLiteral("UPDATE PARTI SET ORDINE = ? WHERE IDUNICO = ?"),
                {primaDi > 0 ? QVariant(ordine++) : QVariant(k), k}, &e)) {
      aggiunte.clear();
      break;
    }
    aggiunte << k;
  }
  if (aggiunte.isEmpty() || !aggiunta.commit(&e)) {
    if (errore) *errore = e;
    return {};
  }
  return aggiunte;
}

EsitoAdempimenti AppendiAdempimentiDaArchivio(db::Session& s, qint64 pratica, const QList<qint64>& modelli) {
  EsitoAdempimenti esito;
  QString& e = esito.errore;
  db::Transaction appendi(s, QStringLiteral("Adempimenti da archivio"));
  auto contaAlbero = [&] {
    return db::scalar(s, QStringLiteral("SELECT COUNT(*) FROM ITER WHERE IDPRATICA = ? AND (TIPODSP IS NULL OR TIPODSP <= '1')"),
                      {pratica})
        .toInt();
  };
  // Steps: after the existing rows of the tree, in the order chosen.
  const int n = contaAlbero();
  QList<std::pair<qint64, qint64>> passi;  // (template, new step)
  for (int k = 0; k < modelli.size(); ++k) {
    const QList<QVariantList> m = righe(
        s, QStringLiteral("SELECT DESCRIZIONE, PREVENTIVOSPESE, PREVENTIVOPRESTAZIONI, TOTALE, PRATICAEDILIZIA, "
                          "DESCRIZIONETIPOLOGIA, TIPOPRATICAEDILIZIA, DIA FROM TIPOLOGIEADEMPIMENTI WHERE IDUNICO = ?"),
        {modelli.at(k)}, 8);
    if (m.isEmpty()) continue;
    const QVariantList& r = m.first();
    if (r.at(4).toBool()) {
      qint64 edilizia = 0;
      if (!esegui(s, QStringLiteral("INSERT INTO PRATICHEEDILIZIE (IDPRATICA, ORDINE, DESCRIZIONE, DESCRIZIONEPRATEDILIZIA, "
                                    "TIPOPRATICAEDILIZIA, DIA) VALUES (?, 0, ?, ?, ?, ?)"),
                  {pratica, r.at(0), r.at(5), r.at(6), r.at(7).toBool()}, &e, &edilizia) ||
          !esegui(s, QStringLiteral("UPDATE PRATICHEEDILIZIE SET ORDINE = IDUNICO WHERE IDUNICO = ?"), {edilizia}, &e))
        return esito;
      if (r.at(7).toBool() &&
          !esegui(s, QStringLiteral("INSERT INTO INTERVENTIDIA (IDPRATICAEDILIZIA, DESCRIZIONE, SELEZIONATO) "
                                    "SELECT ?, DESCRIZIONE, SELEZIONATO FROM TIPIINTERVENTIDIA ORDER BY IDUNICO"),
                  {edilizia}, &e))
        return esito;
      esito.praticaEdilizia = true;
    }
    qint64 passo = 0;
    if (!esegui(s, QStringLiteral("INSERT INTO ITER (PADRE, ORDINE, DESCRIZIONE, IDPRATICA, PREVENTIVOSPESE, "
                                  "PREVENTIVOPRESTAZIONI, TOTALE) VALUES (?, ?, ?, ?, ?, ?, ?)"),
                {-pratica, n + int(passi.size()) + 1, r.at(0), pratica, r.at(1), r.at(2), r.at(3)}, &e, &passo))
      return esito;
    passi.append({modelli.at(k), passo});
    esito.passi << passo;
  }
  // Tasks under each new step, numbered after the rows of the tree, step by step.
  const int dopoPassi = contaAlbero();
  QList<std::pair<qint64, qint64>> incombenze;
  for (auto [modello, passo] : passi) {
    const QList<QVariantList> figli =
        righe(s, QStringLiteral("SELECT IDUNICO, DESCRIZIONE, UFFICIO, PREVENTIVOSPESE, PREVENTIVOPRESTAZIONI, TOTALE "
                                "FROM TIPOLOGIEADEMPIMENTI WHERE PADRE = ? ORDER BY ORDINE, IDUNICO"),
              {modello}, 6);
    int posizione = 0;
    for (const QVariantList& r : figli) {
      qint64 k = 0;
      if (!esegui(s, QStringLiteral("INSERT INTO ITER (PADRE, ORDINE, DESCRIZIONE, UFFICIO, IDPRATICA, PREVENTIVOSPESE, "
                                    "PREVENTIVOPRESTAZIONI, TOTALE) VALUES (?, ?, ?, ?, ?, ?, ?, ?)"),
                  {passo, dopoPassi + ++posizione, r.at(1), r.at(2), pratica, r.at(3), r.at(4), r.at(5)}, &e, &k))
        return esito;
      incombenze.append({r.at(0).toLongLong(), k});
    }
  }
  // Documents to produce and bookings under each new task.
  const int dopoIncombenze = contaAlbero();
  for (auto [modello, incombenza] : incombenze) {
    const QList<QVariantList> figli =
        righe(s, QStringLiteral("SELECT DESCRIZIONE, TIPODSP, MODELLODSP, NUMEROCOPIE, UNITA, QUANTITA, UNITARIO, TOTALE "
                                "FROM TIPOLOGIEADEMPIMENTI WHERE PADRE = ? ORDER BY ORDINE, IDUNICO"),
              {modello}, 8);
    int posizione = 0;
    for (const QVariantList& r : figli) {
      qint64 k = 0;
      if (!esegui(s, QStringLiteral("INSERT INTO ITER (PADRE, ORDINE, DESCRIZIONE, TIPODSP, MODELLODSP, NUMEROCOPIE, UNITA, "
                                    "QUANTITA, UNITARIO, TOTALE, IDPRATICA) VALUES (?, ?, ?, ?, ?, ?, ?, ?, ?, ?, ?)"),
                  {incombenza, dopoIncombenze + ++posizione, r.at(0), r.at(1).toString().isEmpty() ? kNullo : r.at(1),
                   r.at(2), r.at(3), r.at(4), r.at(5), r.at(6), r.at(7), pratica},
                  &e, &k))
        return esito;
    }
  }
  esito.ok = appendi.commit(&e);
  if (!esito.ok) esito.passi.clear();
  return esito;
}

QList<qint64> DiscendentiIter(db::Session& s, const QString& tabella, qint64 radice) {
  QList<qint64> l{radice};
  db::Query q(&s);
  q.setSql(QStringLiteral("SELECT IDUNICO FROM ") + tabella + QStringLiteral(" WHERE PADRE = ? ORDER BY ORDINE, IDUNICO"));
  for (int i = 0; i < l.size(); ++i) {
    q.clearBinds();
    q.addBind(l.at(i));
    for (q.open(); q.isActive() && !q.eof(); q.next())
      if (const qint64 k = q.value(0).toLongLong(); !l.contains(k)) l << k;  // a loop in damaged data stops here
    q.close();
  }
  return l;
}

qint64 CopiaSottoalberoIter(db::Session& s, qint64 radice, QString* errore) {
  QString e;
  db::TableDef def;
  if (!s.describeTable(QStringLiteral("ITER"), &def, &e)) {
    if (errore) *errore = e;
    return 0;
  }
  QStringList campi;
  for (const db::FieldDef& f : def.fields)
    if (f.type != QLatin1Char('+')) campi << db::nomeSql(f.name);
  const QList<qint64> nodi = DiscendentiIter(s, QStringLiteral("ITER"), radice);
  db::Transaction copia(s, QStringLiteral("Copia dell'iter"));
  QHash<qint64, qint64> nuovi;
  const QString segni = QStringList(QList<QString>(campi.size(), QStringLiteral("?"))).join(QStringLiteral(", "));
  for (qint64 nodo : nodi) {
    const QList<QVariantList> r =
        righe(s, QStringLiteral("SELECT ") + campi.join(QStringLiteral(", ")) + QStringLiteral(" FROM ITER WHERE IDUNICO = ?"),
              {nodo}, int(campi.size()));
    if (r.isEmpty()) continue;
    QVariantList valori = r.first();
    const int padre = int(campi.indexOf(QStringLiteral("PADRE")));
    const int descrizione = int(campi.indexOf(QStringLiteral("DESCRIZIONE")));
    if (nodo == radice)
      valori[descrizione] = QString(QStringLiteral("Copia di ") + valori.at(descrizione).toString());
    else
      valori[padre] = nuovi.value(valori.at(padre).toLongLong());
    qint64 k = 0;
    if (!esegui(s, QStringLiteral("INSERT INTO ITER (") + campi.join(QStringLiteral(", ")) + QStringLiteral(") VALUES (") +
                       segni + QLatin1Char(')'),
                valori, &e, &k) ||
        !esegui(s, QStringLiteral("UPDATE ITER SET ORDINE = IDUNICO WHERE IDUNICO = ?"), {k}, &e)) {
      if (errore) *errore = e;
      return 0;
    }
    nuovi.insert(nodo, k);
  }
  if (!copia.commit(&e)) {
    if (errore) *errore = e;
    return 0;
  }
  return nuovi.value(radice);
}

bool EliminaSottoalberoIter(db::Session& s, qint64 radice, QString* errore) {
  const QList<qint64> nodi = DiscendentiIter(s, QStringLiteral("ITER"), radice);
  db::Transaction eliminazione(s, QStringLiteral("Eliminazione dall'iter"));
  for (qint64 k : nodi)
    if (!esegui(s, QStringLiteral("DELETE FROM ITER WHERE IDUNICO = ?"), {k}, errore)) return false;
  return eliminazione.commit(errore);
}

}  // namespace practices
