/*
 * Holds the properties of a cadastral search in a memory table and copies the selected ones into a
 * practice's IMMOBILI rows. CreaImmobiliVisura fills the table, ApplicaModificaGruppo changes
 * rights, shares and addresses over a range of rows, and DirittiQuoteCompleti tells whether rights
 * and shares are filled in. InserisciImmobiliVisura then does the copy in one transaction, reading
 * sizes with LeggiConsistenza and asking a lookup such as ProvinciaDaComuni for the province.
 */
#include "cadastre/ImmobiliVisura.h"

#include "platform/db/Query.h"
#include "platform/db/Session.h"
#include "platform/db/Table.h"
#include "shared/dati/DatiCatastali.h"
#include "shared/dati/Numeri.h"
#include "shared/dati/ValoreImmobile.h"

namespace cadastre {

namespace {

// Handed to AggiornaValoreImmobile for each inserted row; CALVAL, the share, the right and the
// cadastral fields among them are set on the row before that call.
const QString kCampiValore = QStringLiteral("CATASTO;CATEGORIA;RENDITA;DIRITTO;DIVENDO;DIVORE;ETA;PRIMACASA;CALVAL;VALORE");

// Gives a null value, not 0, for text that isn't a number, so the caller can leave the field
// unset. With the group separator rejected, "5,5" is 5.5 but "1.200" is refused instead of being
// read as 1200.
QVariant numeroOVuoto(const QString& testo) {
  QLocale l = shared::LocaleItaliano();
  l.setNumberOptions(QLocale::RejectGroupSeparator);
  bool ok = false;
  const double v = l.toDouble(testo.trimmed(), &ok);
  return ok ? QVariant(v) : QVariant();
}

// A failed query and a query without rows both give an invalid value; callers can't tell them
// apart.
QVariant primoValore(db::Session& s, const QString& sql, const QVariant& parametro) {
  db::Query q(&s);
  q.setReadOnly(true);
  q.setSql(sql);
  q.addBind(parametro);
  if (!q.open() || q.eof()) return {};
  return q.value(0);
}

}  // namespace

// The names here have to match those that CreaImmobiliVisura sets and InserisciImmobiliVisura
// reads. PROG carries the index and is the number by which ApplicaModificaGruppo picks its rows.
db::TableDef DefinizioneImmobiliVisura() {
  db::TableDef t;
  t.name = kImmobiliVisura;
  t.fields = {{"IDUNICO", '+', 0},     {"PROG", 'I', 0},       {"CATASTO", 'A', 2},      {"COMUNE", 'A', 100},
              {"SEZIONE", 'A', 10},    {"FOGLIO", 'A', 10},    {"MAPPALE", 'A', 10},     {"SUB", 'A', 10},
              {"ZONA", 'A', 10},       {"CATEGORIA", 'A', 10}, {"CLASSE", 'A', 10},      {"CONSISTENZA", 'A', 30},
              {"RENDITA", '#', 2},     {"RAL", '#', 2},        {"UBICAZIONE", 'A', 80},  {"GRAFFATI", 'M', 0},
              {"DIRITTO", 'A', 20},    {"DIVENDO", 'I', 0},    {"DIVORE", 'I', 0},       {"QUOTA", 'A', 20},
              {"GRAFFATO", 'I', 0},    {"SELEZIONE", 'L', 0}};
  t.indexes = {{QStringLiteral("Primario"), {"PROG"}, true, true}};
  return t;
}

// The old table is dropped first, so edits and selections made in it are lost. PROG counts from 1
// in the order of righe; if a row fails to post, the rows before it stay in the table.
bool CreaImmobiliVisura(db::Session& s, const QVector<ImmobileVisura>& righe, QString* errore) {
  s.dropMemoryTable(kImmobiliVisura);
  if (!s.createMemoryTable(DefinizioneImmobiliVisura(), errore)) return false;
  db::Table t;
  t.setSession(&s);
  t.setMemory(true);
  t.setTableName(kImmobiliVisura);
  if (!t.open(errore)) return false;
  int prog = 0;
  for (const ImmobileVisura& v : righe) {
    t.append();
    const std::pair<const char*, QVariant> valori[] = {
        {"PROG", ++prog},         {"CATASTO", v.catasto},       {"COMUNE", v.comune},     {"SEZIONE", v.sezione},
        {"FOGLIO", v.foglio},     {"MAPPALE", v.mappale},       {"SUB", v.sub},           {"ZONA", v.zona},
        {"CATEGORIA", v.categoria}, {"CLASSE", v.classe},       {"CONSISTENZA", v.consistenza},
        {"RENDITA", v.rendita},   {"RAL", v.ral},               {"UBICAZIONE", v.ubicazione.left(80)},
        {"GRAFFATI", v.graffati}, {"DIRITTO", v.diritto},       {"DIVENDO", v.divendo},   {"DIVORE", v.divore},
        {"QUOTA", v.quota},       {"GRAFFATO", v.graffato},     {"SELEZIONE", v.selezione}};
    for (const auto& [campo, valore] : valori) t.setValue(QLatin1String(campo), valore);
    if (!t.post(errore)) return false;
  }
  return true;
}

// Both ends of the range are included, and da greater than a changes nothing. A part of m that
// isn't set leaves its field alone. On a failed post the loop stops, but rows already posted keep
// their change.
bool ApplicaModificaGruppo(db::Table& t, int da, int a, const ModificaGruppo& m, QString* errore) {
  bool ok = true;
  for (bool r = t.first(); r && !t.eof(); r = t.next()) {
    const int prog = t.value(QStringLiteral("PROG")).toInt();
    if (prog < da || prog > a) continue;
    t.edit();
    if (m.diritto) t.setValue(QStringLiteral("DIRITTO"), *m.diritto);
    if (m.quota) {
      // A share is at least one part of one: a denominator of 0 would divide the value by zero.
      const int n = std::max(0, m.quota->first), d = std::max(1, m.quota->second);
      // Number and text are written together so that they agree: 1 and 2 give "1/2", while -1 and
      // 0 are raised to "0/1", which DirittiQuoteCompleti then reports as incomplete.
      t.setValue(QStringLiteral("DIVENDO"), n);
      t.setValue(QStringLiteral("DIVORE"), d);
      t.setValue(QStringLiteral("QUOTA"), QStringLiteral("%1/%2").arg(n).arg(d));
    }
    if (m.ubicazione) t.setValue(QStringLiteral("UBICAZIONE"), m.ubicazione->left(80));
    if (!t.post(errore)) {
      ok = false;
      break;
    }
  }
  return ok;
}

// Looks at all rows, selected or not; an empty table counts as complete.
bool DirittiQuoteCompleti(db::Table& t) {
  for (bool r = t.first(); r && !t.eof(); r = t.next())
    if (t.value(QStringLiteral("DIVENDO")).toInt() <= 0 || t.value(QStringLiteral("DIRITTO")).toString().isEmpty())
      return false;
  return true;
}

ConsistenzaImmobile LeggiConsistenza(const QString& catasto, const QString& testo) {
  ConsistenzaImmobile c;
  if (catasto == QLatin1String("CT")) {
    // "001.23.45": hectares, ares and centiares.
    const QStringList p = testo.trimmed().split(QLatin1Char('.'));
    // All three parts must be whole numbers or ettari stays unset. The example gives 1 + 23 / 100
    // + 45 / 10000 = 1.2345.
    bool a = false, b = false, d = false;
    if (p.size() == 3) {
      const int ha = p[0].toInt(&a), are = p[1].toInt(&b), ca = p[2].toInt(&d);
      if (a && b && d) c.ettari = ha + are / 100.0 + ca / 10000.0;
    }
    return c;
  }
  if (catasto != QLatin1String("CF")) return c;
  const QString su = testo.toUpper();
  // At most one measure is set, and the order matters: "m²" also contains "m", so testing "m"
  // first would put "45 m²" into metric instead of metriq.
  if (const qsizetype v = su.indexOf(QLatin1String("VANI")); v >= 0) c.vani = numeroOVuoto(testo.left(v));
  else if (const qsizetype q = testo.indexOf(QStringLiteral("m²")); q >= 0) c.metriq = numeroOVuoto(testo.left(q));
  else if (const qsizetype m = testo.indexOf(QLatin1Char('m')); m >= 0) c.metric = numeroOVuoto(testo.left(m));
  return c;
}

// The returned function keeps a reference to sistema, so the session has to outlive it.
CercaProvincia ProvinciaDaComuni(db::Session& sistema) {
  return [&sistema](QString* nome) {
    // The name is the key of COMUNI, whatever its case; a place that exists today comes first.
    const QString sql = QStringLiteral(
        "SELECT PROVINCIA FROM COMUNI WHERE UPPER(COMUNE) = ? ORDER BY CASE WHEN DATAFINE IS NULL THEN 0 ELSE 1 END");
    QVariant p = primoValore(sistema, sql, nome->trimmed().toUpper());
    if (p.isValid()) return p.toString();
    // Second try without any blanks, so "L' Aquila" can match "L'Aquila". Only when it matches is
    // the caller's name replaced by this form; if both tries fail, the name stays and the province
    // is empty.
    const QString compatto = QString(*nome).remove(QLatin1Char(' '));
    p = primoValore(sistema, sql, compatto.toUpper());
    if (!p.isValid()) return QString();
    *nome = compatto;
    return p.toString();
  };
}

// The name must match NOME as written, with no change of case; an unknown section gives an empty
// text. The reference to sistema has to stay valid here too.
SiglaSezione SiglaDaSezct(db::Session& sistema) {
  return [&sistema](const QString& nome) {
    return primoValore(sistema, QStringLiteral("SELECT SIGLA FROM SEZCT WHERE NOME = ?"), nome).toString();
  };
}

bool InserisciImmobiliVisura(db::Session& dati, db::Table& visura, qint64 pratica, const CercaProvincia& provincia,
                             int* inseriti, QString* errore) {
  if (inseriti) *inseriti = 0;
  db::Transaction tr(dati, QStringLiteral("Inserimento degli immobili della visura"));
  if (!tr.ok()) {
    if (errore) *errore = QStringLiteral("Impossibile iniziare la transazione");
    return false;
  }
  // A practice without properties has a NULL maximum, read as 0, so numbering starts at 1; with a
  // maximum of 7 it goes on from 8. Rows that aren't selected use up no number.
  int ordine = 1 + db::scalar(dati, QStringLiteral("SELECT MAX(ORDINE) FROM IMMOBILI WHERE IDPRATICA = ?"), {pratica}).toInt();
  db::Table im;
  im.setSession(&dati);
  im.setTableName(QStringLiteral("IMMOBILI"));
  if (!im.open(errore)) return false;
  int n = 0;
  for (bool r = visura.first(); r && !visura.eof(); r = visura.next()) {
    if (!visura.value(QStringLiteral("SELEZIONE")).toBool()) continue;
    const auto v = [&](const char* c) { return visura.value(QLatin1String(c)); };
    // A modifiable copy, because provincia may rewrite the name; it has to be called before COMUNE
    // is stored below.
    QString comune = v("COMUNE").toString();
    const QString prov = provincia ? provincia(&comune) : QString();
    const QString catasto = v("CATASTO").toString();
    const ConsistenzaImmobile c = LeggiConsistenza(catasto, v("CONSISTENZA").toString());
    const QString graffati = v("GRAFFATI").toString();
    im.append();
    const std::pair<const char*, QVariant> valori[] = {
        {"IDPRATICA", pratica},      {"ORDINE", ordine++},        {"CALVAL", QStringLiteral("SI")},
        {"OMINUOVACOSTRUZIONE", false}, {"CATASTO", catasto},     {"COMUNE", comune.left(60)},
        {"PROVINCIA", prov},         {"UBICAZIONE", v("UBICAZIONE")}, {"SEZIONE", v("SEZIONE")},
        {"FOGLIO", v("FOGLIO")},     {"MAPPALE", v("MAPPALE")},   {"SUB", v("SUB")},
        {"ZONA", v("ZONA")},         {"CATEGORIA", v("CATEGORIA")}, {"CLASSE", v("CLASSE")},
        {"RENDITA", v("RENDITA")},   {"VANI", c.vani},            {"METRIQ", c.metriq},
        {"METRIC", c.metric},        {"ETTARI", c.ettari},        {"GRAFFATI", graffati},
        {"GRAFFATITESTO", shared::DescriviDatiCatastali(graffati).left(250)},
        {"DIVENDO", v("DIVENDO")},   {"DIVORE", v("DIVORE")},     {"DIRITTO", v("DIRITTO")}};
    for (const auto& [campo, valore] : valori)
      if (valore.isValid()) im.setValue(QLatin1String(campo), valore);
    // A zero agrarian income stays unset.
    if (const double ral = v("RAL").toDouble(); ral > 0) im.setValue(QStringLiteral("RAL"), shared::Arrotonda(2, ral));
    // Must come after the fields are set, since it works on this row, and before post, so that
    // what it changes is saved with it.
    shared::AggiornaValoreImmobile(kCampiValore, im);
    if (!im.post(errore)) return false;  // the transaction rolls back: nothing of the visura stays
    ++n;
  }
  if (!tr.commit(errore)) return false;
  // The count is handed out only after the commit; on any failure the caller finds 0.
  if (inseriti) *inseriti = n;
  return true;
}

}  // namespace cadastre
