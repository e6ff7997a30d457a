/*
 * Loads the accounting registers into named in-memory tables and carries out the operations on
 * their rows: deletions, print flags, balances, protocol numbers and yearly depreciation of
 * assets. The loaders share one bind-and-select helper, while the changes go straight to the
 * database through the session they are given. Documents and journal entries carry a printed flag
 * that blocks their deletion until one of the flag-clearing functions resets it. Changes that
 * touch several tables run in a transaction and commit only after the last step succeeds. Failures
 * come back as a false, empty, -1 or enum result, with the text in the optional error string.
 */
#include "accounting/pagine/RegistriContabili.h"

#include "accounting/TotaliPrimaNota.h"
#include "platform/db/Query.h"
#include "platform/db/Session.h"
#include "shared/dati/Numeri.h"
#include "shared/dati/OperazioniRecord.h"
#include "shared/dati/Protocolli.h"
#include "shared/servizi/IncassiDocumenti.h"
#include "shared/servizi/ServiziAree.h"
#include "shared/servizi/ServiziContabilita.h"
#include "shared/servizi/ServiziPagineContabili.h"

#include <QLocale>
#include <QMap>
#include <QVector>

namespace accounting::pagine {

namespace {

QString tipo(const char* t) { return QString::fromUtf8(t); }

// Values are bound by position, so callers must list them in the order of the question marks in
// the SQL. The rows end up in the in-memory table named by memoria.
bool seleziona(db::Session& dati, const QString& sql, const QVariantList& valori, const QString& memoria, QString* errore) {
  db::Query q(&dati);
  q.setSql(sql);
  for (const QVariant& v : valori) q.addBind(v);
  return q.selectInto(memoria, errore);
}

// Callers may pass a null errore when they do not want the text.
void imposta(QString* errore, const QString& testo) {
  if (errore) *errore = testo;
}

}  // namespace

// Loads the issued invoices and customer credit notes of one year that already have a number.
// Sections above 1 show their code after the number: document 15 of a section coded B reads 15/B,
// while in the main section it stays 15. A missing code leaves 15/ rather than a null text, thanks
// to COALESCE.
bool CaricaRegistroParcelle(db::Session& dati, int anno, qint64 sezionale, bool primaNota, const QString& memoria,
                            QString* errore) {
  QString sql = QStringLiteral(
      "SELECT CASE WHEN F.SEZIONALE > 1 THEN CAST(F.NUMDOCUMENTO AS VARCHAR(6)) || '/' || COALESCE(S.SIGLA, '') "
      "ELSE CAST(F.NUMDOCUMENTO AS VARCHAR(6)) END AS NUMERODOCUMENTO, F.* "
      "FROM FATTURE F LEFT JOIN SEZIONALI S ON S.IDUNICO = F.SEZIONALE "
      "WHERE F.ANNO = ? AND (F.TIPODOCUMENTO = ? OR F.TIPODOCUMENTO = ?) AND F.NUMDOCUMENTO > 0");
  QVariantList valori{anno, tipo(ParcellaEmessa), tipo(NotaCreditoCliente)};
  // Section 1 stands for the main one, stored in the documents as 0 or NULL, so it cannot be
  // matched with a plain equality. With 0 no condition is added and the documents of every section
  // are loaded.
  if (sezionale == 1) {
    sql += QStringLiteral(" AND (F.SEZIONALE = 0 OR F.SEZIONALE IS NULL)");
  } else if (sezionale > 1) {
    sql += QStringLiteral(" AND F.SEZIONALE = ?");
    valori.append(sezionale);
  }
  // The cash-book page lists by number, the other caller by date first. IDUNICO settles ties, so
  // equal numbers from different sections keep a stable order.
  sql += primaNota ? QStringLiteral(" ORDER BY F.NUMDOCUMENTO, F.IDUNICO")
                   : QStringLiteral(" ORDER BY F.DATA, F.NUMDOCUMENTO, F.IDUNICO");
  return seleziona(dati, sql, valori, memoria, errore);
}

// Purchases are numbered in one series, so there is no section filter here. Rows whose number is
// zero or NULL stay out of the register.
bool CaricaRegistroAcquisti(db::Session& dati, int anno, const QString& memoria, QString* errore) {
  return seleziona(dati,
                   QStringLiteral("SELECT * FROM FATTURE WHERE ANNO = ? AND NUMDOCUMENTO > 0 AND "
                                  "(TIPODOCUMENTO = ? OR TIPODOCUMENTO = ?) ORDER BY NUMDOCUMENTO, IDUNICO"),
                   {anno, tipo(FatturaPassiva), tipo(NotaCreditoFornitore)}, memoria, errore);
}

// Gives one row per journal entry, grouping its lines by year and number. Only the DARE lines are
// read, so an entry with debits of 70 and 30 shows a total of 100 and its credit side is not added
// again. STAMPATO becomes 1 as soon as one of those lines is printed.
bool CaricaCronologico(db::Session& dati, int anno, const QString& memoria, QString* errore) {
  // The definitive numbers are zero-padded texts of digits, which sort alike under
  // every collation; "=" (not yet numbered) and an empty number go last on both engines.
  return seleziona(
      dati,
      QStringLiteral("SELECT ANNO, NUMERO, MIN(IDUNICO) AS IDUNICO, MAX(PROGRESSIVO) AS PROGRESSIVO, MIN(DATA) AS DATA, "
                     "MIN(DESCRIZIONE) AS DESCRIZIONE, MAX(CASE WHEN STAMPATO THEN 1 ELSE 0 END) AS STAMPATO, "
                     "SUM(IMPORTO) AS TOTALE FROM MOVIMENTI WHERE ANNO = ? AND SEGNO = ? GROUP BY ANNO, NUMERO "
                     "ORDER BY CASE WHEN MAX(PROGRESSIVO) IS NULL OR MAX(PROGRESSIVO) = '=' OR MAX(PROGRESSIVO) = '' "
                     "THEN 1 ELSE 0 END, MAX(PROGRESSIVO), MIN(DATA), NUMERO"),
      {anno, QStringLiteral("DARE")}, memoria, errore);
}

bool CaricaCespiti(db::Session& dati, const QString& memoria, QString* errore) {
  return seleziona(dati, QStringLiteral("SELECT * FROM REGISTROCESPITI ORDER BY DESCRIZIONE, IDUNICO"), {}, memoria, errore);
}

// Turns the padded definitive number into its display form: 0000012 gives 12. Text that is not a
// number, such as the = of an entry not yet numbered, gives an empty string.
QString TestoProgressivo(const QString& progressivo) {
  bool ok = false;
  const qint64 n = progressivo.trimmed().toLongLong(&ok);
  return ok ? QString::number(n) : QString();
}

QString MessaggioMovimentoStampato() {
  return QStringLiteral("Impossibile eliminare il movimento selezionato in quanto è già stato stampato in forma "
                        "definitiva nel registro cronologico dei movimenti");
}

// Deletes all the lines of an entry, debit and credit, since they share year and number. A single
// printed line is enough to refuse the whole entry, and errore then holds the message for the
// user.
EsitoEliminazione EliminaMovimento(db::Session& dati, int anno, qint64 numero, QString* errore) {
  const int stampate =
      db::scalar(dati, QStringLiteral("SELECT COUNT(*) FROM MOVIMENTI WHERE ANNO = ? AND NUMERO = ? AND STAMPATO = ?"),
                 {anno, numero, true})
          .toInt();
  if (stampate > 0) {
    imposta(errore, MessaggioMovimentoStampato());
    return EsitoEliminazione::Stampato;
  }
  return dati.execute(QStringLiteral("DELETE FROM MOVIMENTI WHERE NUMERO = ? AND ANNO = ?"), {numero, anno}, errore)
             ? EsitoEliminazione::Eliminato
             : EsitoEliminazione::Errore;
}

// Only the supplier credit note has its own wording; every other type is called a fattura passiva.
QString MessaggioDocumentoStampato(const QString& tipoDocumento) {
  return QStringLiteral("La ") +
         (tipoDocumento == tipo(NotaCreditoFornitore) ? QStringLiteral("nota di credito") : QStringLiteral("fattura passiva")) +
         QStringLiteral(" selezionata risulta già essere stampata nei registri IVA. Impossibile completare l'operazione");
}

// Removes a purchase document with its details, VAT summary, journal lines and cash-book rows,
// then brings the cash-book totals up to date. A document that no longer exists counts as already
// deleted, while a printed one is refused before anything is changed.
EsitoEliminazione EliminaDocumentoPassivo(db::Session& dati, qint64 documento, QString* errore) {
  db::Query q(&dati);
  q.setSql(QStringLiteral("SELECT TIPODOCUMENTO, STAMPATAREGISTRO FROM FATTURE WHERE IDUNICO = ?"));
  q.addBind(documento);
  if (!q.open(errore)) return EsitoEliminazione::Errore;
  if (q.eof()) return EsitoEliminazione::Eliminato;
  if (q.value(1).toBool()) {
    imposta(errore, MessaggioDocumentoStampato(q.value(0).toString()));
    return EsitoEliminazione::Stampato;
  }
  q.close();
  // The cash-book rows that go: from the earliest of each year on the totals change.
  QMap<int, QDate> primaData;
  {
    db::Query r(&dati);
    r.setSql(QStringLiteral("SELECT DATA FROM PRIMANOTA WHERE IDFATTURA = ?"));
    r.addBind(documento);
    if (!r.open(errore)) return EsitoEliminazione::Errore;
    for (; !r.eof(); r.next()) {
      const QDate d = r.value(0).toDate();
      if (!d.isValid()) continue;
      if (!primaData.contains(d.year()) || d < primaData.value(d.year())) primaData.insert(d.year(), d);
    }
  }
  db::Transaction t(dati, QStringLiteral("eliminazione del documento passivo"));
  if (!t.ok()) return EsitoEliminazione::Errore;
  // The rows that refer to the document go first and the document itself last.
  for (const char* s : {"DELETE FROM DETTAGLI WHERE PARCELLA = ?", "DELETE FROM RIEPILOGOIVA WHERE CODPARCELLA = ?",
                        "DELETE FROM MOVIMENTI WHERE IDFATTURA = ?", "DELETE FROM PRIMANOTA WHERE IDFATTURA = ?",
                        "DELETE FROM FATTURE WHERE IDUNICO = ?"})
    if (!dati.execute(QString::fromLatin1(s), {documento}, errore)) return EsitoEliminazione::Errore;
  // Each year is recomputed on its own, starting from the first remaining row on or after the
  // earliest deleted date. If no such row is left up to 31 December, no later total depended on
  // the deleted rows and the year is skipped.
  for (auto it = primaData.cbegin(); it != primaData.cend(); ++it) {
    const QVariant da = db::scalar(
        dati,
        QStringLiteral("SELECT IDUNICO FROM PRIMANOTA WHERE DATA >= ? AND DATA <= ? ORDER BY DATA, ORDINE, IDUNICO"),
        {it.value(), QDate(it.key(), 12, 31)});
    if (!da.isNull() && !AggiornaTotaliPrimaNota(dati, da.toLongLong(), errore)) return EsitoEliminazione::Errore;
  }
  return t.commit(errore) ? EsitoEliminazione::Eliminato : EsitoEliminazione::Errore;
}

// Once the flag is cleared, EliminaDocumentoPassivo accepts the document again.
bool AnnullaFlagDocumento(db::Session& dati, qint64 documento, QString* errore) {
  return dati.execute(QStringLiteral("UPDATE FATTURE SET STAMPATAREGISTRO = ? WHERE IDUNICO = ?"), {false, documento}, errore);
}

// Clears every line of the entry, because EliminaMovimento refuses it while even one is still
// flagged.
bool AnnullaFlagMovimento(db::Session& dati, int anno, qint64 numero, QString* errore) {
  return dati.execute(QStringLiteral("UPDATE MOVIMENTI SET STAMPATO = ? WHERE ANNO = ? AND NUMERO = ?"), {false, anno, numero},
                      errore);
}

// Builds the confirmation question for the same request that AnnullaFlagAvanzato carries out, for
// example: Annullare i flag di stampa delle fatture passive/note di credito dal numero 3 al numero
// 9 per l'anno contabile 2024?
QString DomandaAnnullaFlag(const RichiestaAnnullaFlag& r) {
  QString d = QStringLiteral("Annullare i flag di stampa");
  // The enum value is the index into both text arrays, so their order must follow the order of the
  // values in Registro.
  const int i = static_cast<int>(r.registro);
  if (r.interoAnno) {
    const char* const tutto[] = {" di tutto il registro I.V.A. parcelle emesse", " di tutto il registro I.V.A. acquisti",
                                 " di tutto il registro movimenti cronologico"};
    d += QString::fromUtf8(tutto[i]);
  } else {
    const char* const numeri[] = {" delle parcelle/note di credito dal numero ",
                                  " delle fatture passive/note di credito dal numero ",
                                  " dei movimenti contabili dal numero "};
    d += QString::fromUtf8(numeri[i]) + QString::number(r.da) + QStringLiteral(" al numero ") + QString::number(r.a);
  }
  return d + QStringLiteral(" per l'anno contabile ") + QString::number(r.anno) + QLatin1Char('?');
}

// Clears the printed flags of one register, for the whole year or for a range of numbers with both
// ends included. The SQL and its values grow together, so each added condition must append its
// values in the same order.
bool AnnullaFlagAvanzato(db::Session& dati, const RichiestaAnnullaFlag& r, QString* errore) {
  const bool cronologico = r.registro == Registro::Cronologico;
  QString sql = cronologico ? QStringLiteral("UPDATE MOVIMENTI SET STAMPATO = ? WHERE ANNO = ?")
                            : QStringLiteral("UPDATE FATTURE SET STAMPATAREGISTRO = ? WHERE ANNO = ?");
  QVariantList valori{false, r.anno};
  if (!r.interoAnno) {
    // The journal keeps its definitive number as a 7-character zero-padded text.
    sql += cronologico ? QStringLiteral(" AND PROGRESSIVO >= ? AND PROGRESSIVO <= ?")
                       : QStringLiteral(" AND NUMDOCUMENTO >= ? AND NUMDOCUMENTO <= ?");
    // The bounds get the same padding as the stored text, because the comparison is between
    // strings: 12 becomes 0000012, which sorts before 0000100, whereas a bare 12 would sort after
    // it.
    if (cronologico) {
      valori << QStringLiteral("%1").arg(r.da, 7, 10, QLatin1Char('0')) << QStringLiteral("%1").arg(r.a, 7, 10, QLatin1Char('0'));
    } else {
      valori << r.da << r.a;
    }
  }
  // Both VAT registers live in FATTURE, so the document types keep a purchase reset from touching
  // issued invoices and the other way round.
  if (!cronologico) {
    sql += QStringLiteral(" AND (TIPODOCUMENTO = ? OR TIPODOCUMENTO = ?)");
    if (r.registro == Registro::ParcelleEmesse)
      valori << tipo(ParcellaEmessa) << tipo(NotaCreditoCliente);
    else
      valori << tipo(FatturaPassiva) << tipo(NotaCreditoFornitore);
  }
  db::Transaction t(dati, QStringLiteral("annullamento flag contabili"));
  if (!t.ok() || !dati.execute(sql, valori, errore)) return false;
  // The VAT flag on the journal lines is reset only with the whole register of issued invoices; a
  // range of numbers leaves it as it is.
  if (r.registro == Registro::ParcelleEmesse && r.interoAnno &&
      !dati.execute(QStringLiteral("UPDATE MOVIMENTI SET STAMPATOIVA = ? WHERE ANNO = ?"), {false, r.anno}, errore))
    return false;
  return t.commit(errore);
}

// Accepts either a point or a comma as decimal sign: 1234.56 and 1234,56 both give 1234.56.
// Thousands separators are not accepted, so 1.234,56 turns into 1,234,56 and returns nullopt, as
// does empty text.
std::optional<double> LeggiImportoSaldo(const QString& testo) {
  QString t = testo.trimmed();
  t.replace(QLatin1Char('.'), QLatin1Char(','));
  QLocale it(QLocale::Italian, QLocale::Italy);
  it.setNumberOptions(QLocale::RejectGroupSeparator);
  bool ok = false;
  const double v = it.toDouble(t, &ok);
  if (!ok) return std::nullopt;
  return v;
}

bool ImpostaSaldoDocumento(db::Session& dati, qint64 documento, double saldo, QString* errore) {
  return dati.execute(QStringLiteral("UPDATE FATTURE SET SALDO = ? WHERE IDUNICO = ?"), {shared::Arrotonda(2, saldo), documento},
                      errore);
}

bool IncassaDocumento(db::Session& dati, const shared::IncassoDocumento& incasso, const QDate& scadenza, QString* errore) {
  return shared::RegistraIncassoDocumento(dati, incasso, scadenza, errore);
}

// Registers an incoming protocol entry for a purchase document and writes its number back on the
// document. The result is empty if the document is missing or a step fails.
ProtocolloCreato CreaProtocolloFatturaPassiva(db::Session& dati, qint64 documento, qint64 utente, const QDateTime& adesso,
                                              QString* errore) {
  db::Query d(&dati);
  d.setSql(QStringLiteral("SELECT CODICECLIENTE, NUMEROFATTURAPASSIVA, DATAFATTURAPASSIVA FROM FATTURE WHERE IDUNICO = ?"));
  d.addBind(documento);
  if (!d.open(errore) || d.eof()) return {};
  // Number and date are added only when present, giving for example: Fattura passiva n. 123 del
  // 05/03/2024.
  QString descrizione = QStringLiteral("Fattura passiva");
  const QString numero = d.value(1).toString();
  if (!numero.isEmpty()) descrizione += QStringLiteral(" n. ") + numero;
  const QDate data = d.value(2).toDate();
  if (data.isValid()) descrizione += QStringLiteral(" del ") + data.toString(QStringLiteral("dd/MM/yyyy"));
  const qint64 soggetto = d.value(0).toLongLong();
  d.close();

  db::Transaction t(dati, QStringLiteral("protocollo della fattura passiva"));
  if (!t.ok()) return {};
  ProtocolloCreato p;
  // The number is taken inside the transaction, together with the REGISTRO row and the link in
  // FATTURE that use it. An empty number means failure and stops the operation.
  p.numero = shared::PrendiNumeroProtocollo(dati, QStringLiteral("IN"), adesso.date(), errore);
  if (p.numero.isEmpty()) return {};
  db::Query q(&dati);
  q.setSql(QStringLiteral("INSERT INTO REGISTRO (IDSOGGETTO, PADRE, DATA, ORA, PROTOCOLLO, ICONA, DAESAMINARE, INSERITODA, "
                          "DIGITALE, DESCRIZIONE) VALUES (?, 0, ?, ?, ?, 1, ?, ?, ?, ?) RETURNING IDUNICO"));
  // The order follows the question marks, not the column list: PADRE and ICONA are literals in the
  // SQL and have no value here.
  for (const QVariant& v :
       QVariantList{soggetto, adesso.date(), adesso.time(), p.numero, false, utente, true, descrizione})
    q.addBind(v);
  if (!q.exec(errore)) return {};
  p.id = q.lastInsertId().toLongLong();
  if (!dati.execute(QStringLiteral("UPDATE FATTURE SET PROTOCOLLO = ? WHERE IDUNICO = ?"), {p.numero, documento}, errore))
    return {};
  if (!t.commit(errore)) return {};
  return p;
}

// Links a number that was chosen elsewhere; unlike CreaProtocolloFatturaPassiva it adds no
// REGISTRO row.
bool AssociaProtocollo(db::Session& dati, qint64 documento, const QString& protocollo, QString* errore) {
  return dati.execute(QStringLiteral("UPDATE FATTURE SET PROTOCOLLO = ? WHERE IDUNICO = ?"), {protocollo, documento}, errore);
}

// Rebuilds both totals from the yearly rows instead of adjusting the stored ones, so it can be
// repeated without drift. An asset of 1000 with two years of 200 gets ACCANTONATO 400 and RESIDUO
// 600. With no yearly rows the sum is NULL, which reads as 0, and the residue equals the full
// amount.
bool RicalcolaTotaliCespite(db::Session& dati, qint64 cespite, QString* errore) {
  const double accantonato = shared::Arrotonda(
      2, db::scalar(dati, QStringLiteral("SELECT SUM(IMPORTO) FROM REGISTROCESPITIANNUALITA WHERE IDCESPITE = ?"), {cespite})
             .toDouble());
  const double importo =
      db::scalar(dati, QStringLiteral("SELECT IMPORTO FROM REGISTROCESPITI WHERE IDUNICO = ?"), {cespite}).toDouble();
  return dati.execute(QStringLiteral("UPDATE REGISTROCESPITI SET ACCANTONATO = ?, RESIDUO = ? WHERE IDUNICO = ?"),
                      {accantonato, shared::Arrotonda(2, importo - accantonato), cespite}, errore);
}

// Adds the depreciation row of the given year to each asset that still needs one and returns how
// many were added, or -1 on failure. Assets that already have a row for the year are skipped, so a
// second run does not duplicate them.
int InserisciAnnualitaCespiti(db::Session& dati, int anno, QString* errore) {
  struct Cespite {
    qint64 id;
    double importo, perc;
    QString vendita;
    QDate acquisto;
  };
  QVector<Cespite> cespiti;
  {
    db::Query q(&dati);
    q.setSql(QStringLiteral("SELECT IDUNICO, IMPORTO, PERCAMM, ANNOVENDITA, DATADOC FROM REGISTROCESPITI ORDER BY IDUNICO"));
    if (!q.open(errore)) return -1;
    for (; !q.eof(); q.next())
      cespiti.append({q.value(0).toLongLong(), q.value(1).toDouble(), q.value(2).toDouble(), q.value(3).toString().trimmed(),
                      q.value(4).toDate()});
  }
  const QString y = QStringLiteral("%1").arg(anno, 4, 10, QLatin1Char('0'));
  db::Transaction t(dati, QStringLiteral("annualità dei cespiti"));
  if (!t.ok()) return -1;
  // The loop below decides on the stored RESIDUO, so it is first brought in line with the yearly
  // rows.
  for (const Cespite& c : cespiti)
    if (!RicalcolaTotaliCespite(dati, c.id, errore)) return -1;
  const auto& ricalcola = shared::ServiziAree::pagineContabili().ricalcolaCespite;
  int aggiunte = 0;
  for (const Cespite& c : cespiti) {
    // Years compare as four-digit texts: sold in the year or before, bought after it.
    if (!c.vendita.isEmpty() && !(c.vendita > y)) continue;
    if (c.acquisto.isValid() && QStringLiteral("%1").arg(c.acquisto.year(), 4, 10, QLatin1Char('0')) > y) continue;
    const double residuo =
        db::scalar(dati, QStringLiteral("SELECT RESIDUO FROM REGISTROCESPITI WHERE IDUNICO = ?"), {c.id}).toDouble();
    if (shared::Arrotonda(2, residuo) <= 0) continue;
    if (db::scalar(dati, QStringLiteral("SELECT COUNT(*) FROM REGISTROCESPITIANNUALITA WHERE IDCESPITE = ? AND ANNO = ?"),
                   {c.id, y})
            .toInt() > 0)
      continue;
    // The normal quota is the percentage of the purchase amount, not of the residue. The last one
    // is cut to what is left: with 1000 at 20% the quota is 200, but a residue of 150 gives a
    // quota of 150 and a stored percentage of 15.
    double quota = shared::Arrotonda(2, c.perc * c.importo / 100);
    double perc = c.perc;
    if (shared::Arrotonda(2, residuo) < quota) {
      quota = shared::Arrotonda(2, residuo);
      if (c.importo != 0) perc = shared::Arrotonda(2, quota * 100 / c.importo);
    }
    if (!dati.execute(QStringLiteral("INSERT INTO REGISTROCESPITIANNUALITA (IDCESPITE, ANNO, PERCAMM, IMPORTO) "
                                     "VALUES (?, ?, ?, ?)"),
                      {c.id, y, perc, quota}, errore))
      return -1;
    ++aggiunte;
    // The recalculation hook is optional; when it is set, its failure stops the whole run.
    if (ricalcola && !ricalcola(dati, c.id, errore)) return -1;
  }
  // The new rows have changed the sums, so the totals are rebuilt once more before the commit.
  for (const Cespite& c : cespiti)
    if (!RicalcolaTotaliCespite(dati, c.id, errore)) return -1;
  return t.commit(errore) ? aggiunte : -1;
}

// The chain stops at the first failure, so the commit is reached only when both the asset and its
// yearly rows have been deleted.
bool EliminaCespite(db::Session& dati, qint64 cespite, QString* errore) {
  db::Transaction t(dati, QStringLiteral("eliminazione del cespite"));
  return t.ok() && dati.execute(QStringLiteral("DELETE FROM REGISTROCESPITI WHERE IDUNICO = ?"), {cespite}, errore) &&
         dati.execute(QStringLiteral("DELETE FROM REGISTROCESPITIANNUALITA WHERE IDCESPITE = ?"), {cespite}, errore) &&
         t.commit(errore);
}

}  // namespace accounting::pagine
