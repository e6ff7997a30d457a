/*
 * Turns a request for practices into SQL or into a filled memory table, and gives the register its
 * column data, captions and sort rules. The signed sort number ties it together:
 * OrdinePraticheValido brings it back to a usable column, and the list, the prints and the label
 * then use it less one as a position in kColonne. CaricaElencoPratiche has two ways to order rows,
 * an ORDER BY when every field is read and an index when only the register's fields are. Both
 * share condizioniElenco and campiOrdine, so filter and sort fields agree.
 */
#include "practices/registro/ElencoPratiche.h"

#include "platform/db/Query.h"
#include "platform/db/Session.h"

#include <cstdlib>

namespace practices {

namespace {

// The position is the column number used by the ColonnaPratica constants, by the sort state and by
// kRicerca, so a row inserted in the middle shifts all three. Entries 7 and 8 have no field and
// only keep the numbering.
const ColonnaPratiche kColonne[NumeroColonnePratiche] = {
    {"DATAAPERTURA", "Data di apertura", true, true},
    {"ARCHIVIOPRATICA", "Codice archivio", true, true},
    {"STATO", "Stato", true, true},
    {"DESCRIZIONEBREVE", "Descrizione", true, true},
    {"TEMPPARTI", "Parti", true, true},
    {"ARCHIVIOSTORICO", "Archivio storico", true, true},
    {"DATACHIUSURA", "Data di chiusura", false, true},
    {"", "", false, false},
    {"", "", false, false},
    {"IDUNICO", "", false, false},
    {"PRIORITA", "Priorità", false, true},
    {"TOTALEDOVUTO", "Totale dovuto", false, true},
    {"SALDODOVUTO", "Saldo", false, true},
    {"ARCHIVIODISEGNI", "Archivio disegni", false, true},
    {"SOTTOSTATO", "", false, false},
};

// Parallel to kColonne: the same index must name the same column. The blanks fall where the title
// there is empty.
const char* const kRicerca[NumeroColonnePratiche] = {
    "DATA DI APERTURA", "CODICE ARCHIVIO", "STATO", "DESCRIZIONE", "PARTI", "ARCHIVIO STORICO", "DATA DI CHIUSURA", "",
    "", "", "PRIORITÀ", "TOTALE DOVUTO", "SALDO", "ARCHIVIO DISEGNI", ""};

}  // namespace

// Clamps instead of failing: -1 gives column 0 and 20 gives column 14.
const ColonnaPratiche& ColonnaElencoPratiche(int indice) {
  return kColonne[qBound(0, indice, NumeroColonnePratiche - 1)];
}

// The range tests come first so that the title is never read outside the array. Columns 7, 8, 9
// and 14 have an empty title and answer false.
bool ColonnaOrdinabile(int indice) {
  return indice >= 0 && indice < NumeroColonnePratiche && *kColonne[indice].titolo != '\0';
}

// Takes the column from the validated order, so the index stays inside kColonne: 7 gives
// "DATACHIUSURA ASC".
QString OrdinamentoStampa(int ordine) {
  const int colonna = std::abs(OrdinePraticheValido(ordine)) - 1;
  return QString::fromLatin1(kColonne[colonna].campo) + (ordine < 0 ? QStringLiteral(" DESC") : QStringLiteral(" ASC"));
}

namespace {

// The fields of the register's list: the key, the kind, the columns.
QStringList campiElenco() {
  // IDUNICO goes in first and is skipped in the loop, because it is also column 9 and a field
  // named twice would break the copy's definition. TIPO is no column of the list, so it is added
  // by hand.
  QStringList campi{QStringLiteral("IDUNICO"), QStringLiteral("TIPO")};
  for (const ColonnaPratiche& c : kColonne)
    if (*c.campo != '\0' && qstrcmp(c.campo, "IDUNICO") != 0) campi << QString::fromLatin1(c.campo);
  return campi;
}

// " WHERE …" of the request, its values appended.
QString condizioniElenco(const RichiestaPratiche& r, QVariantList* valori) {
  QString sql;
  // EXISTS rather than a join: a practice that has the subject in PARTI twice is still listed
  // once.
  if (r.soggetto > 0)
    sql += QStringLiteral(" WHERE EXISTS (SELECT 1 FROM PARTI WHERE PARTI.IDPRATICA = PRATICHE.IDUNICO AND PARTI.IDSOGGETTO = ?) AND");
  else
    sql += QStringLiteral(" WHERE");
  // Values are appended in the order their "?" stand in the text, the subject before the state.
  if (r.soggetto > 0) valori->append(r.soggetto);
  // The ticked box wins over the requested state: with stato 4 and the box ticked, the practices
  // in state "1" are listed.
  if (r.soloInCorso) {
    sql += QStringLiteral(" PRATICHE.STATO = ? AND");
    valori->append(QStringLiteral("1"));
  } else if (r.stato >= 2 && r.stato <= 5) {
    sql += QStringLiteral(" PRATICHE.STATO = ? AND");
    // Requests count one above the stored code: stato 3 looks for "2".
    valori->append(QString::number(r.stato - 1));
  }
  // Each piece above ends in WHERE or AND, so this last condition must always follow, even when
  // nothing is filtered.
  return sql + QStringLiteral(" PRATICHE.IDUNICO > 0");
}

// The fields the list is sorted by before IDUNICO (the sub-state follows the state),
// and whether descending.
QStringList campiOrdine(const RichiestaPratiche& r, bool* discendente) {
  const int ordine = OrdinePraticheValido(r.ordine);
  *discendente = ordine < 0;
  const int colonna = std::abs(ordine) - 1;
  QStringList campi{QString::fromLatin1(kColonne[colonna].campo)};
  // SOTTOSTATO is also in campiElenco, which lets the index of the memory copy use it.
  if (colonna == ColonnaPratica::Stato) campi << QStringLiteral("SOTTOSTATO");
  return campi;
}

}  // namespace

QString TestoElencoPratiche(const RichiestaPratiche& r, QVariantList* valori) {
  const QString sql = QStringLiteral("SELECT PRATICHE.* FROM PRATICHE") + condizioniElenco(r, valori) + QStringLiteral(" ORDER BY ");
  bool discendente = false;
  const QStringList campi = campiOrdine(r, &discendente);
  QStringList ordine;
  // In SQL a direction holds for one field only, so it is repeated on each. Order -3 gives
  // "PRATICHE.STATO DESC, PRATICHE.SOTTOSTATO DESC, PRATICHE.IDUNICO"; the key stays ascending and
  // settles ties.
  for (const QString& c : campi)
    ordine << QStringLiteral("PRATICHE.") + c + QLatin1String(discendente ? " DESC" : " ASC");
  return sql + ordine.join(QStringLiteral(", ")) + QStringLiteral(", PRATICHE.IDUNICO");
}

bool CaricaElencoPratiche(db::Session& dati, const RichiestaPratiche& r, const QString& memoria, QString* errore) {
  QVariantList valori;
  if (!r.soloColonneElenco) {
    // The prints read every field, in the list's order.
    db::Query q(&dati);
    // The text must be built before the binding loop, since building it is what fills valori.
    q.setSql(TestoElencoPratiche(r, &valori));
    for (const QVariant& v : valori) q.addBind(v);
    return q.selectInto(memoria, errore);
  }
  // The register's list: its fields copied as they come, kept in the order asked
  // for by an index of the copy. Sorting the copied rows whole costs more than the
  // copy itself; the index sorts their keys only.
  db::TableDef pratiche;
  if (!dati.describeTable(QStringLiteral("PRATICHE"), &pratiche, errore)) return false;
  db::TableDef copia;
  copia.name = memoria;
  const QStringList campi = campiElenco();
  QStringList origine;
  for (const QString& c : campi) {
    const db::FieldDef* f = pratiche.field(c);
    if (!f) {
      // A missing field stops the load here, before the drop below, so the list loaded earlier is
      // still there.
      if (errore) *errore = QStringLiteral("Campo %1 mancante nella tabella PRATICHE.").arg(c);
      return false;
    }
    copia.fields.append(*f);
    // campi and origine grow in step: the INSERT pairs target and source fields by position.
    origine << QStringLiteral("PRATICHE.") + c;
  }
  db::IndexDef ordine;
  ordine.name = QLatin1String(IndiceElencoPratiche);
  ordine.fields = campiOrdine(r, &ordine.descending);
  copia.indexes = {ordine};
  // Dropped only once the new definition is complete; the new table takes the same name.
  dati.dropMemoryTable(memoria);
  if (!dati.createMemoryTable(copia, errore)) return false;
  const QString sql = QStringLiteral("INSERT INTO %1 (%2) SELECT %3 FROM PRATICHE")
                          .arg(dati.memoryTableSql(memoria), campi.join(QStringLiteral(", ")), origine.join(QStringLiteral(", ")));
  return dati.execute(sql + condizioniElenco(r, &valori), valori, errore);
}

// From -2, a click on column 1 gives 2 and the next one -2 again; a click on column 0 gives -1
// whatever the direction was.
int OrdinePraticheDopoClic(int ordine, int colonna) {
  return ordine == -(colonna + 1) ? colonna + 1 : -(colonna + 1);
}

// 0 and columns without a title fall back to -2: order 8 means column 7, which cannot be sorted. A
// valid order comes back with its sign.
int OrdinePraticheValido(int ordine) {
  const int colonna = std::abs(ordine) - 1;
  if (ordine == 0 || !ColonnaOrdinabile(colonna)) return -(ColonnaPratica::CodiceArchivio + 1);
  return ordine;
}

// A column that cannot be sorted gets the label of Codice archivio, the same fallback as the sort
// itself.
QString EtichettaRicercaPratiche(int colonna) {
  if (!ColonnaOrdinabile(colonna)) colonna = ColonnaPratica::CodiceArchivio;
  return QStringLiteral(" Ricerca [") + QString::fromUtf8(kRicerca[colonna]) + QStringLiteral("]:");
}

// Takes the request's numbering (2 to 5), not the stored codes that TestoStatoPratica reads.
QString TitoloRegistroPratiche(int stato) {
  switch (stato) {
    case 2: return QStringLiteral("     Registro pratiche in corso");
    case 3: return QStringLiteral("     Registro pratiche sospese");
    case 4: return QStringLiteral("     Registro pratiche chiuse");
    case 5: return QStringLiteral("     Registro pratiche annullate");
    default: return QStringLiteral("     Registro pratiche");
  }
}

// An unknown or empty code gives an empty text.
QString TestoStatoPratica(const QString& stato) {
  if (stato == QLatin1String("1")) return QStringLiteral("IN CORSO");
  if (stato == QLatin1String("2")) return QStringLiteral("SOSPESA");
  if (stato == QLatin1String("3")) return QStringLiteral("CHIUSA");
  if (stato == QLatin1String("4")) return QStringLiteral("ANNULLATA");
  return {};
}

// Anything but "1" to "4", an empty priority included, reads as "VALUTARE".
QString TestoPrioritaPratica(const QString& priorita) {
  if (priorita == QLatin1String("4")) return QStringLiteral("URGENTE");
  if (priorita == QLatin1String("3")) return QStringLiteral("ALTA");
  if (priorita == QLatin1String("2")) return QStringLiteral("MEDIA");
  if (priorita == QLatin1String("1")) return QStringLiteral("BASSA");
  return QStringLiteral("VALUTARE");
}

}  // namespace practices
