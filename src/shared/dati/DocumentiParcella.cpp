/*
 * Creates billing documents and their detail rows, fills a document from a schema, and totals its
 * amounts flagged CONGLOBAMENTO. The two creating functions gather field and value pairs and hand
 * them to inserisci, which drops the fields the table lacks. Creating a document and applying a
 * schema each run in their own transaction, while a single detail row opens none. The dialog that
 * picks a schema is registered from outside as a function and called when no schema is given.
 */
#include "shared/dati/DocumentiParcella.h"

#include "platform/db/Definizioni.h"
#include "platform/db/Query.h"
#include "platform/db/Session.h"
#include "shared/dati/AccessoDati.h"
#include "shared/dati/Date.h"
#include "shared/dati/Messaggi.h"
#include "shared/dati/Numeri.h"
#include "shared/dati/Permessi.h"

#include <QDate>
#include <QVector>

namespace shared {

namespace {

using Valori = QVector<QPair<QString, QVariant>>;

// With the fund's flag and rate goes its kind (TIPOCASSA), as the guided creation
// copies it: without it the note's e-invoice cannot be written.
const char* const kDaParametri[] = {
    "CALCOLAINPS", "ALIQUOTAINPS", "ALIQUOTARA", "CALCOLACASSA", "ALIQUOTACASSA", "ALIQUOTAIVACASSA",
    "ALIQUOTACONGLOBAMENTO", "ALIQUOTAURGENZA", "DIRITTIAPPPARCELLAALIQUOTA", "DIRITTIAPPPARCELLAMIN",
    "DIRITTIAPPPARCELLAMAX", "SPESEAPPPARCELLAALIQUOTA", "SPESEAPPPARCELLAMIN", "SPESEAPPPARCELLAMAX",
    "BOLLOAPPPARCELLA", "TIPOCASSA"};

// Supplier documents take the short branch of NuovoDocumento: no subject line, practice,
// withholding or values from PARAMETRI.
bool tipoFornitore(const QString& tipo) {
  return tipo == QLatin1String("Fattura passiva") || tipo == QLatin1String("Nota di credito da fornitore");
}

// INSERT of the values whose fields the table has; the new key, 0 on failure.
qint64 inserisci(db::Session& s, const QString& tabella, const Valori& valori, QString* errore) {
  db::TableDef def;
  if (!s.describeTable(tabella, &def, errore)) return 0;
  // Field names, placeholders and values come out of the same call, so the positional binds below
  // match the column list.
  const CampiInserimento c = CampiPresenti(def, valori);
  db::Query q(&s);
  q.setSql(QStringLiteral("INSERT INTO ") + db::nomeSql(tabella) + QStringLiteral(" (") + c.campi +
           QStringLiteral(") VALUES (") + c.segni + QStringLiteral(") RETURNING IDUNICO"));
  for (const QVariant& v : c.valori) q.addBind(v);
  if (!q.exec(errore)) return 0;
  return q.lastInsertId().toLongLong();
}

// A static inside a function is built at its first use, so a chooser can be registered even during
// static initialisation. The reference lets RegistraSceltaSchemaParcella replace it; a later
// registration takes the place of the earlier one.
std::function<qint64()>& sceltaSchema() {
  static std::function<qint64()> f;
  return f;
}

}  // namespace

void RegistraSceltaSchemaParcella(std::function<qint64()> scelta) { sceltaSchema() = std::move(scelta); }

// Returns the new key, or 0 on failure. PARAMETRI is read before the transaction opens, so an
// error there leaves nothing written.
qint64 NuovoDocumento(db::Session& dati, const DatiNuovoDocumento& d, QString* errore) {
  const QDate oggi = Oggi();
  // The year's own day and month; 29 February of a common year falls back a day.
  QDate data(d.anno, oggi.month(), oggi.day());
  if (!data.isValid()) data = QDate(d.anno, oggi.month(), 28);
  Valori v{{QStringLiteral("TIPODOCUMENTO"), d.tipoDocumento},
           {QStringLiteral("NUMDOCUMENTO"), 0},
           {QStringLiteral("ANNO"), d.anno},
           {QStringLiteral("DATA"), data},
           {QStringLiteral("CODICECLIENTE"), d.cliente},
           {QStringLiteral("STAMPATA"), false},
           {QStringLiteral("STAMPATAREGISTRO"), false},
           {QStringLiteral("CONTESTATA"), false},
           {QStringLiteral("FATTURAINEURO"), true},
           {QStringLiteral("BOLLOVIRTUALEIMP"), 2.0}};
  if (tipoFornitore(d.tipoDocumento)) {
    v.append({QStringLiteral("NUMEROFATTURAPASSIVA"), 0});
  } else {
    const bool notaCredito = d.tipoDocumento == QLatin1String("Nota di credito a cliente");
    v.append({QStringLiteral("OGGETTO"),
              notaCredito ? QStringLiteral("Con la presente nota Vi accreditiamo per l'importo indicato:") : d.oggetto});
    v.append({QStringLiteral("PRATICA"), d.pratica});
    v.append({QStringLiteral("CALCOLARA"), d.ritenuta});
    db::Query p(&dati);
    p.setReadOnly(true);
    QStringList campi;
    for (const char* c : kDaParametri) campi.append(QString::fromLatin1(c));
    p.setSql(QStringLiteral("SELECT ") + campi.join(QLatin1Char(',')) + QStringLiteral(" FROM PARAMETRI"));
    if (!p.open(errore)) return 0;
    // The values are copied under the same field names, so a name added to kDaParametri has to
    // exist in PARAMETRI or the SELECT fails. With no row there the fields stay out of the INSERT.
    if (!p.eof())
      for (const QString& c : campi) v.append({c, p.value(c)});
    v.append({QStringLiteral("IVADIFFERITA"), false});
    v.append({QStringLiteral("SS_CLIENTELA"), d.studiSettore.isEmpty() ? QStringLiteral("-") : d.studiSettore});
    v.append({QStringLiteral("SCONTOPERCENTUALE"), true});
  }
  // Sections 0 and 1 are not written; the column then takes whatever the table gives by default.
  if (d.sezionale > 1) v.append({QStringLiteral("SEZIONALE"), d.sezionale});
  db::Transaction t(dati, QStringLiteral("nuovo documento"));
  const qint64 id = inserisci(dati, QStringLiteral("FATTURE"), v, errore);
  if (id <= 0 || !t.commit(errore)) return 0;
  return id;
}

// The row goes into the table named by the caller, who has to open a transaction if several rows
// belong together.
qint64 AggiungiRigaDettaglio(db::Session& dati, const QString& tabella, const DatiRigaDettaglio& r, QString* errore) {
  // Rounded once, so that gross and net start from the same figure.
  const double importo = Arrotonda(2, r.importo);
  Valori v{{QStringLiteral("PARCELLA"), r.documento},
           {QStringLiteral("DESCRIZIONE"), r.descrizione},
           {QStringLiteral("TIPO"), r.tipo},
           {QStringLiteral("TEMPN1"), r.tipoRiga},
           {QStringLiteral("CONGLOBAMENTO"), r.tipoRiga == 0},
           {QStringLiteral("CODICEIVA"), r.codiceIva},
           {QStringLiteral("ORDINE"), r.ordine},
           {QStringLiteral("TOTALEIVA"), 0.0},
           {QStringLiteral("CODICEALFACP"), r.conto},
           {QStringLiteral("IDSPECIFICASORELLA"), r.sorella},
           {QStringLiteral("TIPOSCONTO"), QStringLiteral("€")},
           {QStringLiteral("COMPENSOLORDO"), importo},
           {QStringLiteral("COMPENSONETTO"), importo}};
  if (!r.riferimentoAmministrazione.isEmpty())
    v.append({QStringLiteral("RIFAMM"), r.riferimentoAmministrazione});
  db::Query c(&dati);
  c.setReadOnly(true);
  c.setSql(QStringLiteral("SELECT DESCRIZIONECODICE, RITACCONTO, CASSAPREVIDENZA, CONTRIBUTOINPS FROM TABELLAIVA "
                          "WHERE CODICEIVA = ?"));
  c.addBind(r.codiceIva);
  if (!c.open(errore)) return 0;
  // The VAT code decides which charges apply to the row. A code not found in TABELLAIVA still lets
  // the row in, without description and flags.
  if (!c.eof()) {
    v.append({QStringLiteral("DESCRIVA"), c.value(0)});
    v.append({QStringLiteral("CALCOLARA"), c.value(1).toBool()});
    v.append({QStringLiteral("CALCOLACASSA"), c.value(2).toBool()});
    v.append({QStringLiteral("CALCOLAINPS"), c.value(3).toBool()});
  }
  c.close();
  return inserisci(dati, tabella, v, errore);
}

bool ApplicaSchemaParcella(db::Session& dati, qint64 documento, bool chiedi, qint64 schema, QString* errore) {
  // The chooser is asked when the caller passes no schema. A result of 0 or less ends the function
  // with false and `errore` untouched, so false alone does not mean a database error.
  if (schema <= 0 && sceltaSchema()) schema = sceltaSchema()();
  if (schema <= 0 || documento <= 0) return false;
  db::Query s(&dati);
  s.setReadOnly(true);
  s.setSql(QStringLiteral("SELECT OGGETTO, ANNOTAZIONI, ANNOTAZIONI2, ANNOTAZIONI3 FROM SCHEMIPARCELLE WHERE IDUNICO = ?"));
  s.addBind(schema);
  if (!s.open(errore) || s.eof()) return false;
  // Copied before the query closes, because the UPDATE further down needs them; their order is
  // that of its four placeholders.
  const QVariantList testa{s.value(0), s.value(1), s.value(2), s.value(3)};
  s.close();
  // Asked before the first write, so a refusal leaves the document as it was. It also returns
  // false without a message.
  if (chiedi && !ChiediConfermaOK(QStringLiteral("Sovrascrivere tutti i dati della parcella con quelli dello schema "
                                                 "selezionato?")))
    return false;
  db::TableDef righe, modello;
  if (!dati.describeTable(QStringLiteral("DETTAGLI"), &righe, errore) ||
      !dati.describeTable(QStringLiteral("SCHEMIPARCELLEDETTAGLI"), &modello, errore))
    return false;
  QStringList comuni;
  for (const db::FieldDef& f : modello.fields) {
    // PARCELLA must stay out of the list: it would carry the schema's key, and the INSERT already
    // names it once with the document's key.
    if (f.type == QLatin1Char('+') || f.name.compare(QLatin1String("PARCELLA"), Qt::CaseInsensitive) == 0) continue;
    if (righe.field(f.name)) comuni.append(db::nomeSql(f.name));
  }
  // The same list serves the INSERT and its SELECT, which pairs the columns by position. Fields
  // found in just one of the two tables are left out.
  const QString elenco = comuni.join(QLatin1Char(','));
  db::Transaction t(dati, QStringLiteral("applicazione dello schema"));
  // The three steps stop at the first failure, before the commit. The DELETE has to precede the
  // INSERT, since the new rows carry the same PARCELLA and would be removed with the old ones. In
  // the INSERT the first placeholder is the document, the second the schema.
  if (!dati.execute(QStringLiteral("UPDATE FATTURE SET OGGETTO = ?, ANNOTAZIONI = ?, ANNOTAZIONI2 = ?, ANNOTAZIONI3 = ? "
                                   "WHERE IDUNICO = ?"),
                    {testa[0], testa[1], testa[2], testa[3], documento}, errore) ||
      !dati.execute(QStringLiteral("DELETE FROM DETTAGLI WHERE PARCELLA = ?"), {documento}, errore) ||
      !dati.execute(QStringLiteral("INSERT INTO DETTAGLI (") + elenco + QStringLiteral(", PARCELLA) SELECT ") + elenco +
                        QStringLiteral(", ? FROM SCHEMIPARCELLEDETTAGLI WHERE PARCELLA = ? ORDER BY ORDINE, IDUNICO"),
                    {documento, schema}, errore))
    return false;
  return t.commit(errore);
}

// A user without the right to modify gets 0, the same answer as a document with no such rows.
double TotaleCompensiConglobati(db::Session& dati, qint64 documento, qint64 schema) {
  if (!UtenteAbilitato(FunzioneGestioneParcelle, LivelloModifica)) return 0;
  const bool daSchema = schema > 0;
  QString sql = daSchema ? QStringLiteral("SELECT SUM(COMPENSONETTO) FROM SCHEMIPARCELLEDETTAGLI WHERE PARCELLA = ? "
                                          "AND CONGLOBAMENTO = ?")
                         : QStringLiteral("SELECT SUM(COMPENSONETTO) FROM DETTAGLI WHERE PARCELLA = ? AND CONGLOBAMENTO = ?");
  double totale = db::scalar(dati, sql, {daSchema ? schema : documento, true}).toDouble();
  // A schema has no advance invoices to add, so its own rows are the whole total.
  if (daSchema) return totale;
  const QString acconti =
      db::scalar(dati, QStringLiteral("SELECT FATTUREACCONTO FROM FATTURE WHERE IDUNICO = ?"), {documento}).toString();
  // The text of FATTUREACCONTO just tells whether to look; the rows themselves are found by
  // IDPARCELLASALDO. Own rows of 500 and advance rows of 200 give 700.
  if (!acconti.trimmed().isEmpty())
    totale += db::scalar(dati,
                         QStringLiteral("SELECT SUM(COMPENSONETTO) FROM DETTAGLI WHERE IDPARCELLASALDO = ? "
                                        "AND CONGLOBAMENTO = ?"),
                         {documento, true})
                  .toDouble();
  return totale;
}

}  // namespace shared
