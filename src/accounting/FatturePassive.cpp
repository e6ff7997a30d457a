/*
 * Computes, saves and settles purchase documents without touching any widget. An editor's cost
 * rows or typed totals first become a TotaliFatturaPassiva, which SalvaFatturaPassiva writes to
 * FATTURE with the cost lines in DETTAGLI. The IDUNICO it returns is the key that ties later
 * payments and the cash-book VAT summary to the document. Each writing function opens its own
 * db::Transaction and commits as its last database step, so an early return leaves nothing
 * committed by it. Amounts are rounded to two decimals as they go into SQL.
 */
#include "accounting/FatturePassive.h"

#include "accounting/posting/Documento.h"
#include "accounting/posting/Movimenti.h"
#include "accounting/posting/Passive.h"
#include "platform/db/Contatori.h"
#include "platform/db/Query.h"
#include "platform/db/Session.h"
#include "shared/dati/Numeri.h"

namespace accounting {

namespace {
double cent(double v) { return shared::Arrotonda(2, v); }
}  // namespace

// Builds a lookup from code to rate and description, with the rate kept as a percentage (22, not
// 0.22). A failed read gives an empty table.
TabellaCodiciIva LeggiTabellaIva(db::Session& dati) {
  TabellaCodiciIva t;
  db::Query q(&dati);
  q.setSql(QStringLiteral("SELECT CODICEIVA, PERCENTUALE, DESCRIZIONECODICE FROM TABELLAIVA"));
  if (!q.open()) return t;
  for (; !q.eof(); q.next()) t.insert(q.value(0).toString(), {q.value(1).toDouble(), q.value(2).toString()});
  return t;
}

// Works on the caller's rows in place: besides the sums it returns, it leaves VAT, deductible VAT
// and description in each row, and SalvaFatturaPassiva later writes those to DETTAGLI. Example:
// 100.05 at 22% with 40% deductible gives VAT 22.01, deductible 8.80 and non-deductible 13.21. The
// document total is 122.06, and with a withholding of 20 the net to pay is 102.06, or 80.05 under
// reverse charge.
TotaliFatturaPassiva CalcolaTotaliPartitaDoppia(QVector<RigaCosto>& righe, const TabellaCodiciIva& codici, double ritenuta,
                                                bool reverseCharge, bool ivaManuale) {
  TotaliFatturaPassiva t;
  for (RigaCosto& r : righe) {
    if (r.vuota) continue;
    // A code not found in the table keeps rate 0, so its row is sorted by the prefix of the code
    // alone, and the row's description stays as it was.
    double aliquota = 0;
    const auto it = codici.constFind(r.codiceIva);
    if (it != codici.constEnd()) {
      aliquota = it->percentuale / 100;
      r.descrizioneIva = it->descrizione;
    }
    if (aliquota > 0)
      t.imponibile += r.importo;
    else if (r.codiceIva.startsWith(QLatin1String("E15")))
      t.escluso += r.importo;
    else if (r.codiceIva.startsWith(QLatin1String("E08")))
      t.nonImponibile += r.importo;
    else
      t.esente += r.importo;
    // With manual VAT the typed figure is left alone, but the deductible part below is still
    // derived from it.
    if (!ivaManuale) r.iva = cent(r.importo * aliquota);
    r.ivaDetraibile = cent(r.iva * r.percDetraibile / 100);
    // The sums take VAT already rounded row by row, so the document's VAT equals the total of its
    // rows; rounding one overall product could differ by a cent.
    t.iva += r.iva;
    t.ivaDetraibile += r.ivaDetraibile;
  }
  t.ivaIndetraibile = cent(t.iva - t.ivaDetraibile);
  t.totaleDocumento = t.imponibile + t.iva + t.nonImponibile + t.esente + t.escluso;
  t.ritenuta = cent(ritenuta);
  // Under reverse charge the VAT stays in the document total but is not owed to the supplier, so
  // it comes off the net to pay.
  t.nettoAPagare = t.totaleDocumento - (reverseCharge ? t.iva : 0) - t.ritenuta;
  return t;
}

// Derived figures in the argument (document total, net to pay, deductible VAT) are ignored and
// recomputed. The parts are rounded before they are added, so the total matches the figures shown
// beside it. VAT 22.00 with 8.80 typed as non-deductible leaves 13.20 deductible.
TotaliFatturaPassiva CalcolaTotaliPrimaNota(TotaliFatturaPassiva d, bool reverseCharge) {
  TotaliFatturaPassiva t;
  t.imponibile = cent(d.imponibile);
  t.iva = cent(d.iva);
  t.ivaIndetraibile = cent(d.ivaIndetraibile);
  t.nonImponibile = cent(d.nonImponibile);
  t.esente = cent(d.esente);
  t.escluso = cent(d.escluso);
  t.ritenuta = cent(d.ritenuta);
  t.totaleDocumento = t.imponibile + t.iva + t.nonImponibile + t.esente + t.escluso;
  t.nettoAPagare = t.totaleDocumento - t.ritenuta - (reverseCharge ? t.iva : 0);
  t.ivaDetraibile = cent(t.iva - t.ivaIndetraibile);
  return t;
}

// Reads the counter without reserving anything. The number actually assigned is drawn by
// SalvaFatturaPassiva and may be higher if another document was saved meanwhile.
qint64 ProtocolloProposto(db::Session& dati, int anno) {
  return db::scalar(dati, QStringLiteral("SELECT FATTUREPASSIVE FROM PROGRESSIVIANNUALI WHERE ANNO = ?"), {anno})
             .toLongLong() +
         1;
}

// The document is taken by value, so the number drawn here changes the local copy; the caller
// learns it through protocollo. A saved document is written with the number it came in with.
qint64 SalvaFatturaPassiva(db::Session& dati, FatturaPassivaDaSalvare f, qint64* protocollo, QString* errore) {
  db::Transaction t(dati, QStringLiteral("registrazione del documento d'acquisto"));
  if (!t.ok()) return 0;
  const bool nuovo = f.id <= 0;
  if (nuovo) {
    // Drawn here, under the year's write lock: two workstations never share a number.
    if (!BloccaAnnoContabile(dati, f.anno, errore)) return 0;
    f.protocollo = db::ProssimoNumero(dati, QStringLiteral("FATTUREPASSIVE"), f.anno, errore);
    if (f.protocollo <= 0) return 0;
  }
  const TotaliFatturaPassiva& k = f.totali;
  // An invalid date becomes a null that still carries the date type, so the column is cleared and
  // the binding keeps its type.
  const auto data = [](const QDate& d) { return d.isValid() ? QVariant(d) : QVariant(QMetaType(QMetaType::QDate)); };
  // The order must match campi below, entry for entry, because both the INSERT and the UPDATE bind
  // by position. The taxable amount goes in twice, for COMPENSONETTO and IMPONIBILE_IVA. SALDO is
  // the net less what was paid: 102.06 with 50 paid leaves 52.06.
  const QVariantList valori{f.anno,
                            f.protocollo,
                            f.tipo,
                            data(f.data),
                            f.fornitore,
                            cent(k.imponibile),
                            cent(k.imponibile),
                            cent(k.iva),
                            cent(k.ivaDetraibile),
                            cent(k.esente),
                            cent(k.ritenuta),
                            cent(k.totaleDocumento),
                            cent(k.nonImponibile),
                            cent(k.escluso),
                            cent(k.nettoAPagare),
                            data(f.dataFatturaPassiva),
                            f.numeroFatturaPassiva,
                            true,
                            true,
                            f.stampataRegistro,
                            f.contestata,
                            cent(f.importoPagato),
                            cent(k.nettoAPagare - f.importoPagato),
                            f.contoPagamento,
                            data(f.scadenza),
                            data(f.dataVersamentoRA),
                            f.spesometro,
                            f.reverseCharge,
                            f.regimeMinimi,
                            cent(f.imponibileRA)};
  // The UPDATE branch splits this text on a comma followed by one space, so that separator has to
  // be kept when a column is added.
  const QString campi = QStringLiteral(
      "ANNO, NUMDOCUMENTO, TIPODOCUMENTO, DATA, CODICECLIENTE, COMPENSONETTO, IMPONIBILE_IVA, TOTALEIVA, "
      "TOTALEIVADETRAIBILE, TOTALEESENTE, TOTALERITACC, TOTALEDOCUMENTO, TOTALENONIMPONIBILE, TOTALEESCLUSO, "
      "NETTOAPAGARE, DATAFATTURAPASSIVA, NUMEROFATTURAPASSIVA, FATTURAINEURO, STAMPATA, STAMPATAREGISTRO, CONTESTATA, "
      "IMPORTOPRIMOINCASSO, SALDO, CONTOPRIMOINCASSO, SCADENZA, DATAVERSAMENTORA, SPESOMETRO, REVERSECHARGE, "
      "REGIMEMINIMI, IMPONIBILERA");
  qint64 id = f.id;
  if (nuovo) {
    db::Query q(&dati);
    QStringList segni;
    for (int i = 0; i < valori.size(); ++i) segni.append(QStringLiteral("?"));
    q.setSql(QStringLiteral("INSERT INTO FATTURE (") + campi + QStringLiteral(") VALUES (") +
             segni.join(QStringLiteral(", ")) + QStringLiteral(") RETURNING IDUNICO"));
    for (const QVariant& v : valori) q.addBind(v);
    if (!q.exec(errore)) return 0;
    id = q.lastInsertId().toLongLong();
  } else {
    // Rewritten in place: rows that refer to the document keep pointing at it.
    QStringList assegna;
    for (const QString& c : campi.split(QStringLiteral(", "))) assegna.append(c + QStringLiteral(" = ?"));
    QVariantList v = valori;
    // The id goes last, to meet the placeholder of the WHERE clause after those of the columns.
    v.append(id);
    if (!dati.execute(QStringLiteral("UPDATE FATTURE SET ") + assegna.join(QStringLiteral(", ")) +
                          QStringLiteral(" WHERE IDUNICO = ?"),
                      v, errore))
      return 0;
    // Cost lines are inserted again just below; the VAT summary, journal and cash-book rows are
    // not, so after a rewrite they have to be produced by separate calls.
    for (const char* sql : {"DELETE FROM DETTAGLI WHERE PARCELLA = ?", "DELETE FROM RIEPILOGOIVA WHERE CODPARCELLA = ?",
                            "DELETE FROM MOVIMENTI WHERE IDFATTURA = ?", "DELETE FROM PRIMANOTA WHERE IDFATTURA = ?"})
      if (!dati.execute(QString::fromLatin1(sql), {id}, errore)) return 0;
  }
  // ORDINE comes from the position in the grid, gaps included: with the second of three rows
  // blank, the lines are stored as 1 and 3.
  for (int i = 0; i < f.righe.size(); ++i) {
    const RigaCosto& r = f.righe.at(i);
    if (r.vuota || Centesimi(r.importo) == 0) continue;  // the next row keeps its grid position
    if (!dati.execute(QStringLiteral("INSERT INTO DETTAGLI (PARCELLA, ORDINE, TIPO, COMPENSONETTO, CODICEIVA, DESCRIVA, "
                                     "CODICEALFACP, TOTALEIVA, PERCIVADETRAIBILE, TOTIVADETRAIBILE) "
                                     "VALUES (?, ?, 0, ?, ?, ?, ?, ?, ?, ?)"),
                      {id, i + 1, cent(r.importo), r.codiceIva, r.descrizioneIva, r.conto, cent(r.iva), r.percDetraibile,
                       cent(r.ivaDetraibile)},
                      errore))
      return 0;
  }
  if (!t.commit(errore)) return 0;
  // Handed over after the commit, so a failed save never reports a number.
  if (protocollo) *protocollo = f.protocollo;
  return id;
}

// The balance is lowered and the payment booked together: a balance of 102.06 with 50 paid becomes
// 52.06. The commit is reached only when the booking answers Registrata; any other outcome returns
// false with the new balance uncommitted.
bool RegistraPagamentoSuccessivo(db::Session& dati, qint64 documento, const QString& conto, double importo,
                                 const QDate& dataPagamento, const QDate& scadenza, QString* errore) {
  if (!AbilitatoContabilita()) {
    if (errore) *errore = QStringLiteral("Diritti insufficienti per registrare il pagamento");
    return false;
  }
  db::Transaction t(dati, QStringLiteral("pagamento del documento d'acquisto"));
  if (!t.ok()) return false;
  const double saldo =
      db::scalar(dati, QStringLiteral("SELECT SALDO FROM FATTURE WHERE IDUNICO = ?"), {documento}).toDouble();
  if (!dati.execute(QStringLiteral("UPDATE FATTURE SET SALDO = ?, SCADENZA = ? WHERE IDUNICO = ?"),
                    {cent(saldo - importo), scadenza.isValid() ? QVariant(scadenza) : QVariant(QMetaType(QMetaType::QDate)),
                     documento},
                    errore))
    return false;
  return RegistraPagamentoFatturaPassiva(dati, documento, conto, importo, dataPagamento, errore) ==
             EsitoPassiva::Registrata &&
         t.commit(errore);
}

// Replaces the document's summary with at most four rows: one for the taxable amount, which
// carries no code or description, and one each for exempt, excluded and non-taxable amounts, with
// zero VAT. Deductible VAT is taken as VAT less the non-deductible part, so the ivaDetraibile
// field is not read.
bool ScriviRiepilogoIVA(db::Session& dati, qint64 documento, const TotaliFatturaPassiva& k, QString* errore) {
  db::Transaction t(dati, QStringLiteral("riepilogo IVA di prima nota"));
  if (!t.ok() || !dati.execute(QStringLiteral("DELETE FROM RIEPILOGOIVA WHERE CODPARCELLA = ?"), {documento}, errore))
    return false;
  const QString sql = QStringLiteral("INSERT INTO RIEPILOGOIVA (CODPARCELLA, CODICEIVA, DESCRIZIONE, IMPONIBILE, "
                                     "IMPORTOIVA, IMPORTOIVADETRAIBILE) VALUES (?, ?, ?, ?, ?, ?)");
  const QVariant nessuno(QMetaType(QMetaType::QString));
  if (Centesimi(k.imponibile) != 0 &&
      !dati.execute(sql, {documento, nessuno, nessuno, cent(k.imponibile), cent(k.iva), cent(k.iva - k.ivaIndetraibile)},
                    errore))
    return false;
  // Fixed codes for the amounts without VAT. E15 and E08 are the same prefixes by which
  // CalcolaTotaliPartitaDoppia sorts its rows.
  const struct {
    double importo;
    const char* codice;
    const char* descrizione;
  } altri[] = {{k.esente, "E10", "Esente IVA"}, {k.escluso, "E15", "Escluso IVA"}, {k.nonImponibile, "E08", "Non imponibile"}};
  for (const auto& a : altri)
    if (Centesimi(a.importo) != 0 &&
        !dati.execute(sql, {documento, QString::fromLatin1(a.codice), QString::fromLatin1(a.descrizione), cent(a.importo), 0.0,
                            0.0},
                      errore))
      return false;
  return t.commit(errore);
}

}  // namespace accounting
