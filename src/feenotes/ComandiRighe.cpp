/*
 * Changes the lines of one document or template, keeping ORDINE consistent and the totals in step.
 * The commands first test the user's right and the VAT register lock, then write inside a
 * transaction that ends in chiudi, which recalculates the totals before committing. Places are
 * found by neighbouring ORDINE values and not by counting, so gaps left by deletions do no harm.
 * An early return before chiudi leaves the transaction uncommitted.
 */
#include "feenotes/ComandiRighe.h"

#include "feenotes/Calcoli.h"
#include "platform/db/Definizioni.h"
#include "platform/db/Query.h"
#include "platform/db/Session.h"
#include "platform/db/Table.h"
#include "shared/dati/Alberi.h"
#include "shared/dati/DocumentiParcella.h"
#include "shared/dati/Messaggi.h"
#include "shared/dati/Numeri.h"
#include "shared/dati/Permessi.h"

namespace feenotes {

namespace {

bool abilitato(int livello) { return shared::UtenteAbilitato(shared::FunzioneGestioneParcelle, livello); }

QString tabella(const Contenitore& c) { return c.tabellaRighe(); }

// A document printed in the VAT register keeps its lines.
bool bloccato(db::Session& dati, const Contenitore& c) {
  if (c.schema) return false;
  if (!db::scalar(dati, QStringLiteral("SELECT STAMPATAREGISTRO FROM FATTURE WHERE IDUNICO = ?"), {c.id}).toBool())
    return false;
  shared::MostraMessaggio(
      QStringLiteral("La fattura è già stata stampata nel registro IVA. Impossibile modificarne le specifiche"));
  return true;
}

// Where a line stands: its key, its ORDINE and the key of the main line it belongs to, 0 when it
// has none.
struct Posizione {
  qint64 id = 0;
  int ordine = 0;
  qint64 sorella = 0;
};
bool leggiPosizione(db::Session& dati, const Contenitore& c, qint64 riga, Posizione* p) {
  db::Query q(&dati);
  q.setReadOnly(true);
  // PARCELLA is part of the search so that a line of another document counts as not found.
  q.setSql(QStringLiteral("SELECT IDUNICO, ORDINE, IDSPECIFICASORELLA FROM ") + tabella(c) +
           QStringLiteral(" WHERE IDUNICO = ? AND PARCELLA = ?"));
  q.addBind(riga);
  q.addBind(c.id);
  if (!q.open() || q.eof()) return false;
  *p = {q.value(0).toLongLong(), q.value(1).toInt(), q.value(2).toLongLong()};
  return true;
}

// ORDINE of the line before (up) or after (down) the value, 0 when none.
int ordineVicino(db::Session& dati, const Contenitore& c, int ordine, bool prima) {
  // With no matching row MAX or MIN is NULL, which converts to 0; this works because ordinary
  // places start at 1. For places 1, 2, 3, 998 the neighbours of 3 are 2 and 998.
  return db::scalar(dati,
                    QStringLiteral("SELECT ") + (prima ? QStringLiteral("MAX") : QStringLiteral("MIN")) +
                        QStringLiteral("(ORDINE) FROM ") + tabella(c) + QStringLiteral(" WHERE PARCELLA = ? AND ORDINE ") +
                        (prima ? QStringLiteral("< ?") : QStringLiteral("> ?")),
                    {c.id, ordine})
      .toInt();
}

QString nomeRiservata(int ordine) {
  switch (ordine) {
    case OrdineMarcaDaBollo: return QStringLiteral("Marca da bollo");
    case OrdineSpeseRimborsabili: return QStringLiteral("Spese rimborsabili");
    default: return QStringLiteral("Diritti approvazione parcella");
  }
}

void rifiutaSpostamento(int ordine) {
  shared::MostraMessaggio(QStringLiteral("Non è possibile spostare una specifica \"") + nomeRiservata(ordine) +
                          QLatin1Char('"'));
}

bool chiudi(db::Session& dati, const Contenitore& c, db::Transaction& t, QString* errore) {
  return RicalcolaContenitore(dati, c, errore) && t.commit(errore);
}

}  // namespace

int ProssimoOrdineRighe(db::Session& dati, const Contenitore& c) {
  db::Table t;
  t.setSession(&dati);
  t.setTableName(tabella(c));
  t.setReadOnly(true);
  if (!t.open() || !t.setRange(c.id)) return 1;
  return shared::ProssimoOrdine(t);
}

qint64 AppendiDettagli(db::Session& dati, const Contenitore& c, const NuovaRiga& n, QString* errore) {
  if (!abilitato(LivelloModificaParcelle) || bloccato(dati, c)) return 0;
  db::Transaction t(dati, QStringLiteral("nuova specifica"));
  int ordine = ProssimoOrdineRighe(dati, c);
  Posizione corrente;
  if (n.inserisci && leggiPosizione(dati, c, n.rigaCorrente, &corrente)) {
    const int prima = ordineVicino(dati, c, corrente.ordine, true);
    // Next to a closing line ordine keeps the end place computed above: with 1, 2, 998 and the
    // current line at 998, the new line gets 3.
    if (shared::OrdineRiservato(corrente.ordine) || shared::OrdineRiservato(prima)) {
      if (corrente.ordine == OrdineSpeseRimborsabili && prima == OrdineSpeseRimborsabili)
        shared::MostraMessaggio(QStringLiteral("Non è possibile inserire una specifica tra due \"Spese rimborsabili\""));
    } else {
      ordine = corrente.ordine;
      // Ordinary lines from here on move one place; the closing lines keep theirs.
      if (!dati.execute(QStringLiteral("UPDATE ") + tabella(c) +
                            QStringLiteral(" SET ORDINE = ORDINE + 1 WHERE PARCELLA = ? AND ORDINE >= ? AND ORDINE < ?"),
                        {c.id, ordine, OrdineMarcaDaBollo}, errore))
        return 0;
    }
  }
  shared::DatiRigaDettaglio r;
  r.documento = c.id;
  r.ordine = ordine;
  r.tipo = n.tipo;
  r.tipoRiga = int(n.tipoRiga);
  r.descrizione = n.descrizione;
  r.conto = n.conto;
  // An advance takes E15 even when the client has a code of its own; otherwise the client's code
  // comes before the general rate in PARAMETRI.
  if (n.tipoRiga == TipoRiga::Anticipazione) r.codiceIva = QString::fromLatin1(CodiceEscluso);
  else if (!n.codiceIvaCliente.isEmpty()) r.codiceIva = n.codiceIvaCliente;
  else r.codiceIva = db::scalar(dati, QStringLiteral("SELECT ALIQUOTAIVA FROM PARAMETRI")).toString();
  if (!c.schema)
    r.riferimentoAmministrazione =
        db::scalar(dati, QStringLiteral("SELECT S.RIFAMM FROM SOGGETTI S, FATTURE F WHERE F.IDUNICO = ? AND "
                                        "S.CODICE = F.CODICECLIENTE"),
                   {c.id})
            .toString();
  const qint64 id = shared::AggiungiRigaDettaglio(dati, tabella(c), r, errore);
  if (id <= 0 || !chiudi(dati, c, t, errore)) return 0;
  return id;
}

qint64 DuplicaRiga(db::Session& dati, const Contenitore& c, qint64 riga, QString* errore) {
  if (!abilitato(LivelloModificaParcelle) || bloccato(dati, c)) return 0;
  Posizione p;
  if (!leggiPosizione(dati, c, riga, &p)) return 0;
  db::TableDef def;
  if (!dati.describeTable(tabella(c), &def, errore)) return 0;
  QStringList campi;
  for (const db::FieldDef& f : def.fields) {
    // The '+' column is the autoincrement key, left out so that the database gives the copy its
    // own. Taking the columns from the table definition means that fields added to the table later
    // are copied too.
    if (f.type == QLatin1Char('+')) continue;
    const QString n = db::nomeSql(f.name);
    if (n != QLatin1String("DESCRIZIONE") && n != QLatin1String("ORDINE")) campi.append(n);
  }
  db::Transaction t(dati, QStringLiteral("copia della specifica"));
  // A copied closing line keeps its reserved number, so it stays among the closing lines.
  const int ordine = shared::OrdineRiservato(p.ordine) ? p.ordine : ProssimoOrdineRighe(dati, c);
  const QString elenco = campi.join(QLatin1Char(','));
  db::Query q(&dati);
  // The copy is made inside the database in one statement. COALESCE is needed because joining text
  // to NULL gives NULL; a line without a description becomes just "Copia di ".
  q.setSql(QStringLiteral("INSERT INTO ") + tabella(c) + QStringLiteral(" (") + elenco +
           QStringLiteral(", DESCRIZIONE, ORDINE) SELECT ") + elenco +
           QStringLiteral(", ? || COALESCE(DESCRIZIONE, ''), ? FROM ") + tabella(c) +
           QStringLiteral(" WHERE IDUNICO = ? RETURNING IDUNICO"));
  q.addBind(QStringLiteral("Copia di "));
  q.addBind(ordine);
  q.addBind(riga);
  if (!q.exec(errore)) return 0;
  const qint64 id = q.lastInsertId().toLongLong();
  if (id <= 0 || !chiudi(dati, c, t, errore)) return 0;
  return id;
}

bool EliminaRighe(db::Session& dati, const Contenitore& c, const QList<qint64>& righe, QString* errore) {
  if (righe.isEmpty() || !abilitato(LivelloEliminaParcelle) || bloccato(dati, c)) return false;
  if (!shared::ChiediConfermaOK(righe.size() > 1 ? QStringLiteral("Eliminare le specifiche selezionate?")
                                                 : QStringLiteral("Eliminare la specifica selezionata?")))
    return false;
  db::Transaction t(dati, QStringLiteral("eliminazione delle specifiche"));
  // A key that belongs to another document matches no row and deletes nothing there; the first
  // failed statement abandons the whole selection.
  for (qint64 id : righe)
    if (!dati.execute(QStringLiteral("DELETE FROM ") + tabella(c) + QStringLiteral(" WHERE IDUNICO = ? AND PARCELLA = ?"),
                      {id, c.id}, errore))
      return false;
  return chiudi(dati, c, t, errore);
}

bool SpostaRiga(db::Session& dati, const Contenitore& c, qint64 riga, bool su, QString* errore) {
  if (!abilitato(LivelloModificaParcelle) || bloccato(dati, c)) return false;
  Posizione p;
  if (!leggiPosizione(dati, c, riga, &p)) return false;
  if (shared::OrdineRiservato(p.ordine)) {
    rifiutaSpostamento(p.ordine);
    return false;
  }
  // A sister line moves as part of its main line.
  Posizione principale;
  // Only upwards: the sister starts from its main line's place, so the neighbour sought is the one
  // above the main line.
  if (su && p.sorella > 0 && leggiPosizione(dati, c, p.sorella, &principale)) p.ordine = principale.ordine;
  const int a = p.ordine;
  const int b = ordineVicino(dati, c, a, su);
  // The line is already first or last, so there is nothing to write and no message.
  if (b == 0) return false;
  if (shared::OrdineRiservato(b)) {
    rifiutaSpostamento(b);
    return false;
  }
  db::Transaction t(dati, QStringLiteral("spostamento della specifica"));
  const QString sql = QStringLiteral("UPDATE ") + tabella(c) + QStringLiteral(" SET ORDINE = ? WHERE PARCELLA = ? AND ORDINE = ?");
  // Three steps swap the two groups through a negative parking place. With a = 3 and b = 2, the 2s
  // become -3, the 3s become 2 and the -3s become 3. A direct swap would merge both groups at one
  // place, with no way to tell them apart afterwards.
  if (!dati.execute(sql, {-a, c.id, b}, errore) || !dati.execute(sql, {b, c.id, a}, errore) ||
      !dati.execute(sql, {a, c.id, -a}, errore))
    return false;
  return chiudi(dati, c, t, errore);
}

bool VerificaPercentualeSconto(const QString& testo, double* percentuale) {
  QString t = testo.trimmed();
  // In the Italian locale a point separates thousands, so it is turned into a comma first: "12.5"
  // is read as 12,5. *percentuale is written only on success.
  t.replace(QLatin1Char('.'), QLatin1Char(','));
  bool ok = false;
  const double v = shared::LocaleItaliano().toDouble(t, &ok);
  if (!ok || v <= 0 || v > 100) return false;
  *percentuale = v;
  return true;
}

bool ApplicaScontoPercentuale(db::Session& dati, const Contenitore& c, double percentuale, QString* errore) {
  if (!abilitato(LivelloModificaParcelle) || bloccato(dati, c)) return false;
  if (percentuale <= 0 || percentuale > 100) return false;
  db::Query q(&dati);
  q.setReadOnly(true);
  q.setSql(QStringLiteral("SELECT IDUNICO, COMPENSOLORDO, ONORARIOVACAZIONE FROM ") + tabella(c) +
           QStringLiteral(" WHERE PARCELLA = ? AND TEMPN1 = 0 AND COMPENSOLORDO > 0"));
  q.addBind(c.id);
  if (!q.open(errore)) return false;
  struct R {
    qint64 id;
    double lordo, vacazioni;
  };
  QList<R> righe;
  // The rows are collected and the query closed before the updates, so that the table is not
  // changed under an open read.
  for (; !q.eof(); q.next()) righe.append({q.value(0).toLongLong(), q.value(1).toDouble(), q.value(2).toDouble()});
  q.close();
  db::Transaction t(dati, QStringLiteral("sconto percentuale"));
  // Any earlier discount on the line is replaced. A gross of 333,33 at 5% gives 16,6665, passed on
  // as 16,67 euro; TIPOSCONTO becomes "€", so the detail window lets the amount be typed and
  // treats the percentage as computed.
  for (const R& r : righe) {
    // The discount is typed in euro on the gross; the line arithmetic gives its percentage.
    const ImportiRiga i = CalcolaImportiRiga(r.lordo, shared::Arrotonda(2, r.lordo * percentuale / 100), r.vacazioni);
    if (!dati.execute(QStringLiteral("UPDATE ") + tabella(c) +
                          QStringLiteral(" SET SCONTO = ?, SCONTOPERC = ?, COMPENSONETTO = ?, TIPOSCONTO = ? WHERE IDUNICO = ?"),
                      {i.sconto, i.scontoPercentuale, i.netto, QStringLiteral("€"), r.id}, errore))
      return false;
  }
  return chiudi(dati, c, t, errore);
}

}  // namespace feenotes
