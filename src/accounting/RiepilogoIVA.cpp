/*
 * Condenses a document's DETTAGLI lines into one RIEPILOGOIVA row per VAT code, plus a second row
 * for the part whose VAT cannot be deducted. Lines, code table and existing summary rows are first
 * read into memory; the lines are then added up in a hash keyed by code, and the touched rows are
 * written back as updates or inserts. The whole run shares one transaction, so a failed step
 * leaves no partial summary committed.
 */
#include "accounting/RiepilogoIVA.h"

#include "platform/db/Query.h"
#include "platform/db/Session.h"
#include "shared/dati/Numeri.h"

#include <QHash>
#include <QVector>

namespace accounting {

namespace {
// A summary row while it is being added up. The id decides how it is written: valid means update,
// invalid means insert.
struct RigaRiepilogo {
  QVariant id;  // invalid: a new row
  QString codice;
  QString descrizione;
  QVariant percentuale;
  double imponibile = 0, iva = 0, ivaDetraibile = 0;
  bool toccata = false;
};

// In the lookup, trovato separates a code really read from the table from the default value that
// QHash returns for a missing key.
struct CodiceIva {
  QString descrizione;
  QVariant percentuale;
  bool trovato = false;
};
}  // namespace

// With cancellaPrima false the lines are added on top of what is stored, so a second run counts
// them twice: a row of 40.00 becomes 80.00. Pass true to rebuild from scratch.
bool AggiornaRiepilogoIVA(db::Session& dati, qint64 documento, bool cancellaPrima, QString* errore) {
  db::Transaction tr(dati, QStringLiteral("riepilogo IVA"));
  if (!tr.ok()) return false;
  if (cancellaPrima &&
      !dati.execute(QStringLiteral("DELETE FROM RIEPILOGOIVA WHERE CODPARCELLA = ?"), {documento}, errore))
    return false;

  struct Linea {
    QString codice;
    double netto, iva, detraibile;
  };
  QVector<Linea> linee;
  {
    db::Query q(&dati);
    q.setSql(QStringLiteral("SELECT CODICEIVA, COMPENSONETTO, TOTALEIVA, TOTIVADETRAIBILE FROM DETTAGLI "
                            "WHERE PARCELLA = ? ORDER BY ORDINE, IDUNICO"));
    q.addBind(documento);
    if (!q.open(errore)) return false;
    for (; !q.eof(); q.next())
      linee.append({q.value(0).toString(), q.value(1).toDouble(), q.value(2).toDouble(), q.value(3).toDouble()});
  }
  // With no lines there is nothing to add, but the commit is still needed to make the deletion
  // above effective.
  if (linee.isEmpty()) return tr.commit(errore);

  QHash<QString, CodiceIva> codici;
  {
    db::Query q(&dati);
    q.setSql(QStringLiteral("SELECT CODICEIVA, DESCRIZIONECODICE, PERCENTUALE FROM TABELLAIVA"));
    if (!q.open(errore)) return false;
    for (; !q.eof(); q.next()) codici.insert(q.value(0).toString(), {q.value(1).toString(), q.value(2), true});
  }
  QHash<QString, RigaRiepilogo> righe;
  {
    db::Query q(&dati);
    // Sorting by IDUNICO within a code makes the oldest row the one that is kept and updated.
    q.setSql(QStringLiteral("SELECT IDUNICO, CODICEIVA, IMPONIBILE, IMPORTOIVA, IMPORTOIVADETRAIBILE FROM RIEPILOGOIVA "
                            "WHERE CODPARCELLA = ? ORDER BY CODICEIVA, IDUNICO"));
    q.addBind(documento);
    if (!q.open(errore)) return false;
    for (; !q.eof(); q.next()) {
      const QString codice = q.value(1).toString();
      if (righe.contains(codice)) continue;  // the first row of a code is the one that grows
      RigaRiepilogo r;
      r.id = q.value(0);
      r.codice = codice;
      r.imponibile = q.value(2).toDouble();
      r.iva = q.value(3).toDouble();
      r.ivaDetraibile = q.value(4).toDouble();
      righe.insert(codice, r);
    }
  }
  QStringList ordine;  // new rows are written in the order the lines name them
  // Finds the row of a code or creates it, and records it once in ordine. The table code is passed
  // separately because an ND row takes its description and rate from the plain code. The returned
  // reference points into the hash, where a later insertion may move the entries, so it must not
  // be used after the next call.
  const auto riga = [&](const QString& codice, const QString& codiceTabella, const QString& suffisso) -> RigaRiepilogo& {
    auto it = righe.find(codice);
    if (it == righe.end()) {
      RigaRiepilogo r;
      r.codice = codice;
      const CodiceIva c = codici.value(codiceTabella);
      if (c.trovato) {
        r.descrizione = c.descrizione + suffisso;
        r.percentuale = c.percentuale;
      }
      it = righe.insert(codice, r);
      ordine.append(codice);
    } else if (!ordine.contains(codice)) {
      ordine.append(codice);
    }
    return it.value();
  };

  for (const Linea& l : std::as_const(linee)) {
    // A line without a code belongs to no summary row and is passed over.
    if (l.codice.isEmpty()) continue;
    RigaRiepilogo& d = riga(l.codice, l.codice, {});
    // Kept in cents: the deductible taxable share is rounded and the non-deductible
    // one is the rest of the line, so a document's rows add up to its lines.
    const double quotaDetraibile = shared::Arrotonda(2, l.iva == 0 ? l.netto : l.detraibile * l.netto / l.iva);
    d.imponibile += quotaDetraibile;
    d.iva += l.detraibile;
    d.ivaDetraibile += l.detraibile;
    d.toccata = true;
    if (l.detraibile != l.iva) {
      // By now d is finished with; this call may insert into the hash and invalidate it.
      RigaRiepilogo& nd = riga(l.codice + QStringLiteral(" ND"), l.codice, QStringLiteral(" ND"));
      nd.imponibile += l.netto - quotaDetraibile;
      nd.iva += l.iva - l.detraibile;
      nd.toccata = true;
    }
  }
  for (const QString& codice : std::as_const(ordine)) {
    const RigaRiepilogo& r = righe[codice];
    if (!r.toccata) continue;
    if (r.id.isValid()) {
      // Only the amounts change; the stored description and rate stay as they are.
      if (!dati.execute(QStringLiteral("UPDATE RIEPILOGOIVA SET IMPONIBILE = ?, IMPORTOIVA = ?, IMPORTOIVADETRAIBILE = ? "
                                       "WHERE IDUNICO = ?"),
                        {shared::Arrotonda(2, r.imponibile), shared::Arrotonda(2, r.iva),
                         shared::Arrotonda(2, r.ivaDetraibile), r.id},
                        errore))
        return false;
    } else if (shared::Arrotonda(2, r.imponibile) != 0 || r.codice.endsWith(QStringLiteral(" ND"))) {
      // A new deductible row with no taxable amount is not kept; a non-deductible one always is.
      const bool nd = r.codice.endsWith(QStringLiteral(" ND"));
      // An ND row gets a null deductible amount instead of zero, and a code missing from the table
      // gets a null description.
      if (!dati.execute(QStringLiteral("INSERT INTO RIEPILOGOIVA (CODPARCELLA, CODICEIVA, DESCRIZIONE, PERCENTUALE, "
                                       "IMPONIBILE, IMPORTOIVA, IMPORTOIVADETRAIBILE) VALUES (?, ?, ?, ?, ?, ?, ?)"),
                        {documento, r.codice, r.descrizione.isEmpty() ? QVariant() : QVariant(r.descrizione), r.percentuale,
                         shared::Arrotonda(2, r.imponibile), shared::Arrotonda(2, r.iva),
                         nd ? QVariant() : QVariant(shared::Arrotonda(2, r.ivaDetraibile))},
                        errore))
        return false;
    }
  }
  return tr.commit(errore);
}

}  // namespace accounting
