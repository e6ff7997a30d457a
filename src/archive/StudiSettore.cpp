/*
 * Moves the sector-study codes kept in fee notes (FATTURE) and their lines (DETTAGLI) from one
 * numbering to the next. Pure functions turn an old code, or a line's set of codes, into the new
 * one; the step functions read the rows, pass them through these and write back what changed. Four
 * steps do so for a single year through convertiAnno, others renumber columns from lists of pairs,
 * and the 2013 one also reports the codes that have no successor. Shifts add up when repeated, so
 * a step must not run twice over the same notes. A step stops with false at its first failed
 * query, leaving its earlier writes to the caller.
 */
#include "archive/StudiSettore.h"

#include "archive/CoppieStudiSettore.h"
#include "archive/PassiComuni.h"
#include "archive/PassiVersione.h"
#include "archive/ReportStudiSettore.h"
#include "platform/db/Query.h"
#include "platform/db/Session.h"
#include "shared/dati/Messaggi.h"

#include <QHash>
#include <QSet>

namespace archive {

using namespace passi;

// The number sits at the fifth and sixth characters: INGD35 and INGD35A both give 35. A shorter
// code, or one without two digits there, has no number, which callers take as "leave it alone".
std::optional<int> NumeroCodice(const QString& codice) {
  if (codice.size() < 6 || !codice.at(4).isDigit() || !codice.at(5).isDigit()) return std::nullopt;
  return codice.mid(4, 2).toInt();
}

// A code without a number, or one the rule gives no answer for, comes back unchanged.
QString CambiaNumeroCodice(const QString& codice, const std::function<std::optional<int>(int)>& regola) {
  const std::optional<int> n = NumeroCodice(codice);
  if (!n) return codice;
  const std::optional<int> nuovo = regola(*n);
  if (!nuovo) return codice;
  // Only the first four characters are kept and the number is padded to two digits: GEOD08 moved
  // by -3 becomes GEOD05. Anything after the sixth character is dropped, so INGD40A moved by -5
  // would become INGD35 and lose its letter.
  return codice.left(4) + QStringLiteral("%1").arg(*nuovo, 2, 10, QLatin1Char('0'));
}

namespace {
// Matches anywhere in the code, not just at its start, and is case sensitive. Where branches
// follow one another, the first match wins.
bool ha(const QString& codice, const char* prefisso) { return codice.contains(QLatin1String(prefisso)); }
std::optional<int> piu(int n, int d) { return n + d; }
// Both ends are included; outside them there is no result, so the code keeps its old number.
std::optional<int> tra(int n, int da, int a, int d) { return n >= da && n <= a ? std::optional<int>(n + d) : std::nullopt; }
}  // namespace

QString Clientela211d(const QString& c) {
  if (ha(c, "GEO")) return CambiaNumeroCodice(c, [](int n) { return piu(n, -3); });
  if (ha(c, "ARC")) return CambiaNumeroCodice(c, [](int n) { return piu(n, 6); });
  return c;
}

CodiciRiga Riga211d(const CodiciRiga& r) {
  CodiciRiga o = r;
  o.aree = Clientela211d(r.aree);
  // The new activity is built from the complementary code, not from the old activity: with GEOD10
  // and complementary GEOZ12 it becomes GEOD12. The old activity only decides whether this
  // happens, and the complementary code itself stays.
  if (ha(r.attivita, "GEO") || ha(r.attivita, "ARC")) o.attivita = QString(r.complementari).replace(QLatin1Char('Z'), QLatin1Char('D'));
  return o;
}

QString Clientela215e(const QString& c) {
  if (ha(c, "GEO"))
    return CambiaNumeroCodice(c, [](int n) -> std::optional<int> {
      // The three rules together close the range without gaps: 42 and 43 give 26 and 27, 44 and 45
      // merge into 28, and 46 to 53 give 29 to 36. The merge cannot be undone from the new code.
      if (n == 42 || n == 43) return n - 16;
      if (n == 44 || n == 45) return 28;
      return tra(n, 46, 53, -17);
    });
  if (ha(c, "ARC"))
    return CambiaNumeroCodice(c, [](int n) -> std::optional<int> {
      // Same pattern as for GEO: 50 and 51 give 46 and 47, 52 and 53 merge into 48, and 54 to 59
      // give 49 to 54.
      if (n == 50 || n == 51) return n - 4;
      if (n == 52 || n == 53) return 48;
      return tra(n, 54, 59, -5);
    });
  return c;
}

// The branches test the codes in `r`, never those already changed in `o`, so clearing the area has
// no effect on how the activity is converted.
CodiciRiga Riga215e(const CodiciRiga& r) {
  CodiciRiga o = r;
  if (ha(r.aree, "GEO"))
    o.aree.clear();
  else if (ha(r.aree, "ARC"))
    o.aree = CambiaNumeroCodice(r.aree, [](int n) -> std::optional<int> {
      // Two different shifts: 32 to 48 become 26 to 42, while 49 and above become 45 and above.
      // Numbers under 32 stay.
      if (n >= 49) return n - 4;
      return tra(n, 32, 48, -6);
    });
  if (ha(r.attivita, "GEO"))
    o.attivita = CambiaNumeroCodice(r.attivita, [](int n) -> std::optional<int> {
      // 12 and 13 merge into 12, and the numbers up to 26 close the gap: 14 becomes 13, 26 becomes
      // 25.
      if (n == 12 || n == 13) return 12;
      return tra(n, 14, 26, -1);
    });
  else if (ha(r.attivita, "ARC"))
    o.attivita = CambiaNumeroCodice(r.attivita, [](int n) -> std::optional<int> {
      if (n == 18 || n == 19) return 18;
      return tra(n, 20, 26, -1);
    });
  return o;
}

CodiciRiga Riga216h(const CodiciRiga& r) {
  CodiciRiga o = r;
  if (ha(r.aree, "ING") || ha(r.aree, "PER")) {
    // Codes with a trailing letter go through the table, since the plain shift would cut the
    // letter off.
    if (r.aree.size() <= 6) {
      o.aree = CambiaNumeroCodice(r.aree, [](int n) { return piu(n, -5); });
    } else {
      static const QHash<QString, QString> lunghi{{QStringLiteral("INGD40A"), QStringLiteral("INGD35A")},
                                                  {QStringLiteral("INGD42A"), QStringLiteral("INGD37A")},
                                                  {QStringLiteral("INGD44A"), QStringLiteral("INGD39A")}};
      // A long code missing from the table keeps its value instead of being emptied.
      o.aree = lunghi.value(r.aree, r.aree);
    }
  } else if (ha(r.aree, "GEO")) {
    o.aree.clear();
  }
  if (ha(r.attivita, "ING")) o.attivita = CambiaNumeroCodice(r.attivita, [](int n) { return piu(n, -5); });
  return o;
}

// Computes both new codes before touching the copy. Besides the number, the fourth character
// becomes C, so ARCD26 turns into ARCC27.
CodiciRiga Riga219d(const CodiciRiga& r) {
  std::optional<int> area;
  const std::optional<int> n = NumeroCodice(r.aree);
  if (ha(r.aree, "ARC")) {
    // Numbers outside these cases leave `area` unset, and the code then keeps its fourth character
    // too. The mapping is not monotonic: 37 and 41 go to 39, while 38 goes down to 36 and 42 to
    // 37.
    if (n) {
      const int x = *n;
      if (x == 26 || x == 27) area = x + 1;
      else if (x >= 28 && x <= 30) area = 29;
      else if (x >= 31 && x <= 36) area = x - 1;
      else if (x == 37 || x == 41) area = 39;
      else if (x == 38) area = 36;
      else if (x == 39 || x == 40 || x == 43) area = 38;
      else if (x == 42) area = 37;
      else if (x == 44 || x == 45) area = x - 4;
    }
  } else if (ha(r.aree, "ING")) {
    // Looked up by the whole code because the number alone is not enough: INGD39A gives 38 but
    // INGD39 gives 39, and NumeroCodice reads 39 from both.
    static const QHash<QString, int> ing{{QStringLiteral("INGD35A"), 36}, {QStringLiteral("INGD36"), 36},
                                         {QStringLiteral("INGD37A"), 37}, {QStringLiteral("INGD38"), 37},
                                         {QStringLiteral("INGD39A"), 38}, {QStringLiteral("INGD40"), 38},
                                         {QStringLiteral("INGD39"), 39}};
    if (ing.contains(r.aree)) area = ing.value(r.aree);
  } else if (ha(r.aree, "PER")) {
    if (n) area = *n + 1;
  }
  QString attivita;
  // The activity keeps its number and changes only its fourth character, and whatever follows the
  // sixth is dropped: GEOD14 becomes GEOC14. Without a readable number it stays as it is.
  if ((ha(r.attivita, "ARC") || ha(r.attivita, "ING") || ha(r.attivita, "GEO") || ha(r.attivita, "PER")) &&
      NumeroCodice(r.attivita))
    attivita = r.attivita.left(3) + QLatin1Char('C') + r.attivita.mid(4, 2);
  CodiciRiga o = r;
  // Each field changes only when its new code exists.
  if (area) o.aree = r.aree.left(3) + QLatin1Char('C') + QString::number(*area);
  if (!attivita.isEmpty()) o.attivita = attivita;
  return o;
}

CodiciRiga Riga220(const CodiciRiga& r) {
  CodiciRiga o = r;
  // Only the area moves here; activity and complementary codes pass through unchanged.
  if (ha(r.aree, "ING") || ha(r.aree, "PER") || ha(r.aree, "ARC"))
    o.aree = CambiaNumeroCodice(r.aree, [](int n) { return piu(n, -1); });
  return o;
}

// The result pairs the new code with a flag that says the old one has no successor. Only ING areas
// can be lost: one not in the table comes back empty and flagged, for the caller to report.
Conversione213e Area213e(const QString& c) {
  if (ha(c, "ING")) {
    // One lookup per code, never chained: INGD29 becomes INGD41 and stops there, although INGD41
    // is itself a key that leads to INGD46. Running these pairs as successive updates on the
    // column would merge the two.
    static const QHash<QString, QString> m{{QStringLiteral("INGD29"), QStringLiteral("INGD41")},
                                           {QStringLiteral("INGD35"), QStringLiteral("INGD43")},
                                           {QStringLiteral("INGD36"), QStringLiteral("INGD45")},
                                           {QStringLiteral("INGD37"), QStringLiteral("INGD40")},
                                           {QStringLiteral("INGD41"), QStringLiteral("INGD46")}};
    if (m.contains(c)) return {m.value(c), false};
    return {QString(), true};
  }
  if (ha(c, "PER")) return {CambiaNumeroCodice(c, [](int n) { return piu(n, 9); }), false};
  return {c, false};
}

Conversione213e Attivita213e(const QString& c) {
  if (c.isEmpty()) return {c, false};
  QHash<QString, QString> m;
  if (ha(c, "ING")) {
    // INGD08 maps to itself on purpose of the lookup below: without its entry it would count as
    // lost and be emptied. Several old codes may share a new one, as 13, 18 and 20 all become
    // INGD32.
    static const QHash<QString, QString> ing{
        {QStringLiteral("INGD08"), QStringLiteral("INGD08")}, {QStringLiteral("INGD06"), QStringLiteral("INGD07")},
        {QStringLiteral("INGD11"), QStringLiteral("INGD21")}, {QStringLiteral("INGD12"), QStringLiteral("INGD26")},
        {QStringLiteral("INGD13"), QStringLiteral("INGD32")}, {QStringLiteral("INGD15"), QStringLiteral("INGD23")},
        {QStringLiteral("INGD16"), QStringLiteral("INGD24")}, {QStringLiteral("INGD17"), QStringLiteral("INGD25")},
        {QStringLiteral("INGD18"), QStringLiteral("INGD32")}, {QStringLiteral("INGD19"), QStringLiteral("INGD31")},
        {QStringLiteral("INGD20"), QStringLiteral("INGD32")}, {QStringLiteral("INGD21"), QStringLiteral("INGD37")},
        {QStringLiteral("INGD22"), QStringLiteral("INGD38")}, {QStringLiteral("INGD23"), QStringLiteral("INGD39")}};
    m = ing;
  } else if (ha(c, "PER")) {
    static const QHash<QString, QString> per{
        {QStringLiteral("PER03"), QStringLiteral("PER12")}, {QStringLiteral("PER04"), QStringLiteral("PER13")},
        {QStringLiteral("PER07"), QStringLiteral("PER17")}, {QStringLiteral("PER08"), QStringLiteral("PER17")},
        {QStringLiteral("PER09"), QStringLiteral("PER18")}, {QStringLiteral("PER12"), QStringLiteral("PER19")},
        {QStringLiteral("PER14"), QStringLiteral("PER23")}, {QStringLiteral("PER15"), QStringLiteral("PER24")}};
    m = per;
  } else {
    return {c, false};
  }
  if (m.contains(c)) return {m.value(c), false};
  // Reached only by ING and PER codes absent from their table; other families returned earlier,
  // unflagged.
  return {QString(), true};
}

// Client kinds are only shifted, so unlike areas and activities they are never lost and need no
// flag.
QString Clientela213e(const QString& c) {
  if (ha(c, "ING")) return CambiaNumeroCodice(c, [](int n) { return piu(n, 9); });
  if (ha(c, "PER")) return CambiaNumeroCodice(c, [](int n) { return piu(n, 10); });
  return c;
}

namespace {

// Works on whole columns, with no filter on year or document. Groups run in array order, and those
// before a failed one have already been applied.
bool applicaGruppi(db::Session& d, const coppie_studi::Gruppo* inizio, const coppie_studi::Gruppo* fine, QString* e) {
  for (const coppie_studi::Gruppo* g = inizio; g != fine; ++g)
    if (!rinumera(d, QLatin1String(g->tabella), QLatin1String(g->campo), coppie(g->coppie), e)) return false;
  return true;
}

// The issued fee notes of a year: id, client kind.
bool parcelleEmesse(db::Session& d, int anno, Righe* r, QString* e) {
  // Callers read these columns by position: 0 and 1 for the id and client kind, 4 and 5 for the
  // note type and its list of advance invoices. New columns belong at the end.
  return leggi(d, QStringLiteral("SELECT IDUNICO, SS_CLIENTELA, NUMDOCUMENTO, ANNO, TIPOPARCELLA, FATTUREACCONTO FROM FATTURE "
                                 "WHERE ANNO = ? AND TIPODOCUMENTO = ? ORDER BY IDUNICO"),
               {anno, QLatin1String(ParcellaEmessa)}, r, e);
}

// Lines of a fee note: id, area, activity, complementary, description.
bool righeParcella(db::Session& d, const QString& condizione, const QVariantList& p, Righe* r, QString* e) {
  // `condizione` becomes part of the SQL text, so it must be fixed text with its values passed in
  // `p`. The order fixes the line numbers in the 2013 report; when both id and -id are asked for,
  // the lines under -id come first.
  return leggi(d, QStringLiteral("SELECT IDUNICO, SS_AREE, SS_ATTIVITA, SS_COMPLEMENTARI, DESCRIZIONE FROM DETTAGLI WHERE ") +
                      condizione + QStringLiteral(" ORDER BY PARCELLA, ORDINE, IDUNICO"),
               p, r, e);
}

QVariant testoONullo(const QString& nuovo, const QVariant& vecchio) {
  // An empty code stays as it was stored (NULL or empty); a changed one is written.
  if (nuovo.isEmpty() && vecchio.toString().isEmpty()) return vecchio;
  return nuovo;
}

// `grezzi` must be the row exactly as righeParcella returned it, because its positions 1 to 3
// supply the stored values. All three columns are written together, so a NULL in a column that did
// not change has to be put back as NULL.
bool scriviRiga(db::Session& d, const QVariant& id, const CodiciRiga& prima, const CodiciRiga& dopo, const QVariantList& grezzi,
                QString* e) {
  if (prima == dopo) return true;
  return esegui(d, QStringLiteral("UPDATE DETTAGLI SET SS_AREE = ?, SS_ATTIVITA = ?, SS_COMPLEMENTARI = ? WHERE IDUNICO = ?"),
                {testoONullo(dopo.aree, grezzi.value(1)), testoONullo(dopo.attivita, grezzi.value(2)),
                 testoONullo(dopo.complementari, grezzi.value(3)), id},
                e);
}

// Every issued fee note of the year: its client kind and each of its lines (range on PARCELLA).
bool convertiAnno(db::Session& d, int anno, const std::function<QString(const QString&)>& clientela,
                  const std::function<CodiciRiga(const CodiciRiga&)>& riga, QString* e) {
  Righe parcelle;
  if (!parcelleEmesse(d, anno, &parcelle, e)) return false;
  for (const QVariantList& p : std::as_const(parcelle)) {
    // An empty function means the client kind is not converted in this step. `riga` has no such
    // test and must always be given.
    if (clientela) {
      const QString vecchio = p.at(1).toString(), nuovo = clientela(vecchio);
      if (nuovo != vecchio &&
          !esegui(d, QStringLiteral("UPDATE FATTURE SET SS_CLIENTELA = ? WHERE IDUNICO = ?"), {nuovo, p.at(0)}, e))
        return false;
    }
    Righe linee;
    if (!righeParcella(d, QStringLiteral("PARCELLA = ?"), {p.at(0)}, &linee, e)) return false;
    for (const QVariantList& l : std::as_const(linee)) {
      // The whole set of codes goes to `riga`, since one field may be derived from another, as the
      // activity is in Riga211d.
      const CodiciRiga prima{l.at(1).toString(), l.at(2).toString(), l.at(3).toString()};
      if (!scriviRiga(d, l.at(0), prima, riga(prima), l, e)) return false;
    }
  }
  return true;
}

}  // namespace

bool Passo208c(db::Session& d, db::Session&, QString* e) {
  return applicaGruppi(d, std::begin(coppie_studi::Gruppi208c), std::end(coppie_studi::Gruppi208c), e);
}

bool Passo209l(db::Session& d, db::Session&, QString* e) {
  // The order matters: the complementary code is copied into the activity before SS_COMPLEMENTARI
  // is overwritten on every line. The && chain also prevents the overwrite when the copy fails,
  // which would otherwise destroy the only copy of those codes.
  return applicaGruppi(d, std::begin(coppie_studi::Gruppi209l), std::end(coppie_studi::Gruppi209l), e) &&
         esegui(d, QStringLiteral("UPDATE DETTAGLI SET SS_ATTIVITA = SS_COMPLEMENTARI WHERE SS_ATTIVITA IS NULL OR SS_ATTIVITA = ?"),
                {QString(QLatin1String(""))}, e) &&
         esegui(d, QStringLiteral("UPDATE DETTAGLI SET SS_COMPLEMENTARI = ?"), {QString(QLatin1String(""))}, e);
}

bool Passo211d(db::Session& d, db::Session&, QString* e) { return convertiAnno(d, 2012, Clientela211d, Riga211d, e); }

bool Passo211g(db::Session& d, db::Session&, QString* e) {
  Righe parcelle;
  if (!parcelleEmesse(d, 2012, &parcelle, e)) return false;
  // Listed from the highest down: if the pairs were applied one after another in rising order, a
  // GEOD23 would become 24, then 25, then 26.
  const Coppie c = coppie("GEOD25 → GEOD26, GEOD24 → GEOD25, GEOD23 → GEOD24");
  for (const QVariantList& p : std::as_const(parcelle)) {
    const qint64 id = p.at(0).toLongLong();
    // Takes in the lines filed under the note's id and those filed under the same id negated.
    if (!rinumera(d, QStringLiteral("DETTAGLI"), QStringLiteral("SS_ATTIVITA"), c, e, QStringLiteral("PARCELLA = ? OR PARCELLA = ?"),
                  {id, -id}))
      return false;
  }
  return true;
}

bool Passo213e(db::Session& d, db::Session&, QString* e) {
  QVariant n;
  if (!valore(d, QStringLiteral("SELECT COUNT(*) FROM FATTURE"), {}, &n, e)) return false;
  // With no fee notes at all the step succeeds at once, without message or report table.
  if (n.toLongLong() == 0) return true;
  const QString crlf = QStringLiteral("\r\n");
  shared::MostraMessaggio(
      QStringLiteral("Aggiornamento studi di settore 2014 necessario.") + crlf + crlf +
      QStringLiteral("Potrebbero essere azzerate parcelle già compilate perchè analizzate con codici non più presenti nei nuovi "
                     "modelli.") +
      crlf + crlf +
      QStringLiteral("In tal caso verrà visualizzato un report con l'elenco delle parcelle interessate da questa modifica "
                     "dettagliate per specifica (si consiglia di stampare e conservare il report)."));
  // A REPORT of another print may be there with other fields: this one starts afresh.
  if (!CreaTabellaReportStudiSettore(d, e)) return false;

  Righe parcelle;
  if (!parcelleEmesse(d, 2013, &parcelle, e)) return false;
  QVector<qint64> ids;
  QSet<qint64> visti;
  // Keeps the first occurrence of each id. A note reached both by its year and as an advance of
  // another would otherwise be converted twice, its ING client kind moving by 18 instead of 9.
  // Zero is what unreadable text converts to, so it is dropped.
  const auto aggiungi = [&](qint64 id) {
    if (id != 0 && !visti.contains(id)) {
      visti.insert(id);
      ids.append(id);
    }
  };
  for (const QVariantList& p : std::as_const(parcelle)) aggiungi(p.at(0).toLongLong());
  // Notes of type 2 name their advance invoices in a list such as "12;15", and those are converted
  // as well. They are fetched by id alone, so they may belong to a year other than 2013.
  for (const QVariantList& p : std::as_const(parcelle))
    if (p.at(4).toString() == QLatin1String("2"))
      for (const QString& a : p.at(5).toString().split(QLatin1Char(';'), Qt::SkipEmptyParts)) aggiungi(a.trimmed().toLongLong());

  const QString report = d.memoryTableSql(QLatin1String(TabellaReportStudiSettore));
  for (const qint64 id : std::as_const(ids)) {
    Righe f;
    if (!leggi(d, QStringLiteral("SELECT NUMDOCUMENTO, ANNO, SS_CLIENTELA FROM FATTURE WHERE IDUNICO = ?"), {id}, &f, e)) return false;
    // An id from such a list may match no document any more; it is skipped, not treated as an
    // error.
    if (f.isEmpty()) continue;
    Righe linee;
    if (!righeParcella(d, QStringLiteral("PARCELLA = ? OR PARCELLA = ?"), {id, -id}, &linee, e)) return false;
    int posizione = 0;
    for (const QVariantList& l : std::as_const(linee)) {
      // Counts every line, converted or not, so the report gives the line's place within the note.
      ++posizione;
      const CodiciRiga prima{l.at(1).toString(), l.at(2).toString(), l.at(3).toString()};
      CodiciRiga dopo = prima;
      // Writes one report row with the old code, the note's number and year, and the first 40
      // characters of the description. ING or PER are the only types needed, as no other family is
      // ever flagged lost.
      const auto segnala = [&](const char* sezione, const QString& codice) {
        const QString tipo = codice.contains(QLatin1String("ING")) ? QStringLiteral("ING") : QStringLiteral("PER");
        return esegui(d, QStringLiteral("INSERT INTO ") + report +
                             QStringLiteral(" (NUMFATTURA, TIPO, SEZIONE, PROGSPECIFICA, DESCRIZIONE, CODICE, ANNO) "
                                            "VALUES (?, ?, ?, ?, ?, ?, ?)"),
                      {f.at(0).at(0), tipo, QLatin1String(sezione), posizione, l.at(4).toString().left(40), codice,
                       f.at(0).at(1)},
                      e);
      };
      const Conversione213e a = Area213e(prima.aree);
      // The lost code is recorded before the line is rewritten, so a failed insert stops the step
      // while the code is still in the archive.
      if (a.perso && !segnala("SS_AREE", prima.aree)) return false;
      dopo.aree = a.codice;
      const Conversione213e t = Attivita213e(prima.attivita);
      if (t.perso && !segnala("SS_ATTIVITA", prima.attivita)) return false;
      dopo.attivita = t.codice;
      if (!scriviRiga(d, l.at(0), prima, dopo, l, e)) return false;
    }
    const QString vecchio = f.at(0).at(2).toString(), nuovo = Clientela213e(vecchio);
    if (nuovo != vecchio && !esegui(d, QStringLiteral("UPDATE FATTURE SET SS_CLIENTELA = ? WHERE IDUNICO = ?"), {nuovo, id}, e))
      return false;
  }
  QVariant righe;
  if (!valore(d, QStringLiteral("SELECT COUNT(*) FROM ") + report, {}, &righe, e)) return false;
  // The report is printed only when at least one code was lost.
  if (righe.toLongLong() > 0) EseguiStampaReportStudiSettore(d);
  return true;
}

bool Passo215e(db::Session& d, db::Session&, QString* e) { return convertiAnno(d, 2015, Clientela215e, Riga215e, e); }
// This step and the two after it pass no client function, so only the lines of their notes change.
bool Passo216h(db::Session& d, db::Session&, QString* e) { return convertiAnno(d, 2016, {}, Riga216h, e); }
bool Passo219d(db::Session& d, db::Session&, QString* e) { return convertiAnno(d, 2018, {}, Riga219d, e); }
bool Passo220(db::Session& d, db::Session&, QString* e) { return convertiAnno(d, 2019, {}, Riga220, e); }

}  // namespace archive
