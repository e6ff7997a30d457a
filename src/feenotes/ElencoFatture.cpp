/*
 * Turns a register request into SQL text and has its rows written to a memory table. TestoElenco
 * grows the conditions and the bound values side by side, one value for each "?", and
 * CaricaElencoFatture binds them in that order after taking the field names from the description
 * of FATTURE. The column table serves both the ORDER BY and the check of the sort state, whose
 * absolute value less one is an index into it. The functions share nothing but that constant
 * table.
 */
#include "feenotes/ElencoFatture.h"

#include "feenotes/CostantiParcella.h"
#include "platform/db/Definizioni.h"
#include "platform/db/Query.h"
#include "platform/db/Session.h"

#include <cstdlib>

namespace feenotes {

namespace {

// The position of a row is the column's index, so moving one changes the meaning of every sort
// state in use: -2 means index 1, DATA, descending. NOMINATIVO, DESCRIZIONEPRATICA and OGGETTOCALC
// are aliases made by the SELECT in TestoElenco, not fields of FATTURE, and must keep the same
// spelling there.
const ColonnaRegistro kColonne[NumeroColonneElenco] = {
    {"NUMDOCUMENTO", "Numero", true, true},
    {"DATA", "Data", true, true},
    {"NOMINATIVO", "Intestazione", true, true},
    {"DESCRIZIONEPRATICA", "Pratica", true, true},
    {"OGGETTOCALC", "Oggetto", true, true},
    {"TOTALEDOCUMENTO", "Importo", true, true},
    {"SALDO", "Saldo", true, true},
    {"", "", false, false},
    {"", "", false, false},
    {"TOTALECASSA", "Cassa prev.", true, true},
    {"TOTALERITACC", "Rit. di acconto", true, true},
    {"SCADENZA", "Data di scadenza", true, true},
    {"IMPONIBILE-IVA", "Imponibile I.V.A.", true, true},
    {"COMPENSONETTO", "Imponibile", true, true},
    {"NETTOAPAGARE", "Netto a pagare", true, true},
    {"SEZIONALE", "", false, false},
};

}  // namespace

// An index out of range is clamped, not refused: -1 gives the first column and 16 the last. A
// caller that must tell a wrong index apart has to test it first, as OrdineValido does.
const ColonnaRegistro& ColonnaElenco(int indice) { return kColonne[qBound(0, indice, NumeroColonneElenco - 1)]; }

// An unknown kind is answered as an issued fee note. The query uses this text as a bound value for
// the advice and estimate kinds only; kinds 1 and 4 take their own branch in TestoElenco.
QString TipoDocumentoRegistro(int tipo) {
  switch (tipo) {
    case TipoRegistro::Avvisi: return QString::fromUtf8(AvvisoParcella);
    case TipoRegistro::Preventivi: return QString::fromUtf8(Preventivo);
    case TipoRegistro::StudiSettore: return QStringLiteral("Studi di settore");
    default: return QString::fromUtf8(ParcellaEmessa);
  }
}

QString TitoloRegistro(int tipo) {
  switch (tipo) {
    case TipoRegistro::Avvisi: return QStringLiteral("     Registro avvisi di parcella");
    case TipoRegistro::Preventivi: return QStringLiteral("     Registro preventivi");
    case TipoRegistro::StudiSettore: return QStringLiteral("     Indici sintetici di affidabilità (Studi di settore)");
    default: return QStringLiteral("     Registro parcelle emesse");
  }
}

QString SettaggiPredefinitiRegistro(int tipo) {
  return tipo == TipoRegistro::Parcelle || tipo == TipoRegistro::StudiSettore ? QStringLiteral("1111011000")
                                                                              : QStringLiteral("0111010000");
}

// Values are appended to `valori` without clearing it, so it must come in empty. `campi` needs at
// least one name, because the computed columns that follow it begin with a comma.
QString TestoElenco(const RichiestaElenco& r, const QStringList& campi, QVariantList* valori) {
  QStringList dove;
  if (r.soggetto > 0) {
    dove.append(QStringLiteral("F.CODICECLIENTE = ?"));
    valori->append(r.soggetto);
    if (!r.notaCreditoPA) {
      dove.append(QStringLiteral("F.TIPOPARCELLA = ?"));
      valori->append(QString::fromLatin1(ParcellaInAcconto));
    }
  }
  dove.append(QStringLiteral("F.ANNO = ?"));
  valori->append(r.anno);
  if (r.tipo == TipoRegistro::Parcelle || r.tipo == TipoRegistro::StudiSettore) {
    // When picking the invoice for an electronic credit note, the client's credit notes are left
    // out; otherwise they are listed together with the fee notes.
    if (r.notaCreditoPA) {
      dove.append(QStringLiteral("F.TIPODOCUMENTO = ?"));
      valori->append(QString::fromUtf8(ParcellaEmessa));
    } else {
      dove.append(QStringLiteral("F.TIPODOCUMENTO IN (?, ?)"));
      valori->append(QString::fromUtf8(ParcellaEmessa));
      valori->append(QString::fromUtf8(NotaCreditoCliente));
    }
    // Series 1 is stored empty; older rows may hold 0 or 1.
    if (r.sezionale == 1) {
      // NULL <= 1 is not true in SQL, so the empty series needs its own test. A request for series
      // 0 passes both branches and adds no condition.
      dove.append(QStringLiteral("(F.SEZIONALE IS NULL OR F.SEZIONALE <= 1)"));
    } else if (r.sezionale > 1) {
      dove.append(QStringLiteral("F.SEZIONALE = ?"));
      valori->append(r.sezionale);
    }
  } else {
    dove.append(QStringLiteral("F.TIPODOCUMENTO = ?"));
    valori->append(TipoDocumentoRegistro(r.tipo));
  }
  if (r.saldo == RichiestaElenco::DaIncassare) {
    dove.append(QStringLiteral("F.SALDO > 0"));
  } else if (r.saldo == RichiestaElenco::Incassati) {
    // The flag may be NULL, and NULL = false is not true: without the IS NULL test the documents
    // where it was never set would drop out of the collected list.
    dove.append(QStringLiteral("F.SALDO = 0 AND (F.REVERSECHARGE IS NULL OR F.REVERSECHARGE = ?)"));
    valori->append(false);
  }
  // Worked example: ordine -7 gives index 6, SALDO, and DESC further down. State 0 gives index -1,
  // clamped to NUMDOCUMENTO, ascending. A column that cannot be sorted, such as index 7, falls
  // back to DATA but keeps the sign's direction.
  const ColonnaRegistro& c = ColonnaElenco(std::abs(r.ordine) - 1);
  const QString campo = c.ordinabile ? QString::fromLatin1(c.campo) : QStringLiteral("DATA");
  // These names exist only as aliases of the result, so ORDER BY must name them without the "F."
  // prefix.
  const bool calcolato = campo == QLatin1String("NOMINATIVO") || campo == QLatin1String("DESCRIZIONEPRATICA") ||
                         campo == QLatin1String("OGGETTOCALC");
  QStringList elenco;
  for (const QString& nome : campi) elenco.append(QStringLiteral("F.") + db::nomeSql(nome));
  // The LEFT JOINs keep documents without a client or practice, and COALESCE keeps one NULL part
  // from making the whole joined text NULL. IDUNICO stays ascending even under DESC, so rows with
  // equal values have a fixed order.
  return QStringLiteral("SELECT ") + elenco.join(QStringLiteral(", ")) +
         QStringLiteral(
             ", SUBSTR(F.OGGETTO, 1, 512) AS OGGETTOCALC, "
             "COALESCE(S.COGNOME_RAGSOC, '') || ' ' || COALESCE(S.NOME, '') AS NOMINATIVO, S.CODICE AS CODICE, "
             "LTRIM(COALESCE(P.ARCHIVIOPRATICA, '') || ' ' || COALESCE(P.DESCRIZIONEBREVE, '')) AS DESCRIZIONEPRATICA "
             "FROM FATTURE F LEFT JOIN SOGGETTI S ON S.CODICE = F.CODICECLIENTE "
             "LEFT JOIN PRATICHE P ON P.IDUNICO = F.PRATICA WHERE ") +
         dove.join(QStringLiteral(" AND ")) + QStringLiteral(" ORDER BY ") +
         (calcolato ? campo : QStringLiteral("F.") + db::nomeSql(campo)) +
         (r.ordine < 0 ? QStringLiteral(" DESC") : QStringLiteral(" ASC")) + QStringLiteral(", F.IDUNICO");
}

bool CaricaElencoFatture(db::Session& dati, const RichiestaElenco& r, const QString& memoria, QString* errore) {
  // Every field of the document but those the list computes under the same name.
  db::TableDef def;
  if (!dati.describeTable(QStringLiteral("FATTURE"), &def, errore)) return false;
  QStringList campi;
  for (const db::FieldDef& f : def.fields) {
    const QString n = db::nomeSql(f.name);
    // A field of FATTURE with one of these names would appear twice in the result, once as F.name
    // and once as the alias.
    if (n != QLatin1String("NOMINATIVO") && n != QLatin1String("CODICE") && n != QLatin1String("OGGETTOCALC") &&
        n != QLatin1String("DESCRIZIONEPRATICA"))
      campi.append(f.name);
  }
  QVariantList valori;
  db::Query q(&dati);
  q.setSql(TestoElenco(r, campi, &valori));
  for (const QVariant& v : valori) q.addBind(v);
  return q.selectInto(memoria, errore);
}

int OrdineDopoClic(int ordine, int colonna) { return ordine == -(colonna + 1) ? colonna + 1 : -(colonna + 1); }

int OrdineValido(int ordine, const std::function<bool(int)>& nascosta) {
  const int colonna = std::abs(ordine) - 1;
  // The range is tested before ColonnaElenco, which would clamp 17 to the last column. `nascosta`
  // is asked last, so it only receives the index of an existing sortable column.
  if (ordine == 0 || colonna >= NumeroColonneElenco || !ColonnaElenco(colonna).ordinabile || nascosta(colonna))
    return ColonnaData + 1;
  return ordine;
}

}  // namespace feenotes
