/*
 * Runs the user's record actions as a chain of gates followed by a write: state and rights are
 * checked, refusals shown and the question asked before anything is deleted or appended. Appending
 * and duplicating a subject both end in one helper that draws the code and posts the row inside a
 * transaction. Deletions that span several tables use SQL on the session, so the subject and
 * document tables are refreshed and repositioned afterwards. Scan folders are outside the
 * database's reach and are removed only after their rows are gone.
 */
#include "shared/dati/AzioniRecord.h"

#include "platform/db/Query.h"
#include "platform/db/Session.h"
#include "platform/db/Table.h"
#include "shared/dati/AccessoDati.h"
#include "shared/dati/CategorieSoggetto.h"
#include "shared/dati/FileSistema.h"
#include "shared/dati/Messaggi.h"
#include "shared/dati/Numeri.h"
#include "shared/dati/OperazioniRecord.h"
#include "shared/dati/Permessi.h"

#include <QDir>
#include <QVariantList>

namespace shared {

namespace {

const QString kCodice = QStringLiteral("CODICE");

// A newly appended row counts as well as an edited one: both hold values not yet posted.
bool inModifica(const db::Table& t) {
  return t.state() == db::DataSetState::Edit || t.state() == db::DataSetState::Insert;
}

// An open table with rows may still have no current one, hence the test on the row number.
bool haRiga(const db::Table& t) { return t.isActive() && !t.isEmpty() && t.recNo() >= 0; }

// Runs the statements in the transaction already open on the session; the first
// failure stops and says which.
bool esegui(db::Session& s, const QString& sql, const QVariantList& valori, QString* errore) {
  // The text goes through a local so that callers may pass a null errore; the caller's text is
  // touched only on failure.
  QString e;
  if (s.execute(sql, valori, &e)) return true;
  if (errore) *errore = e;
  return false;
}

// A query that fails to open gives an empty list, just as one without rows does, so callers must
// look at the error text to tell the two apart.
QList<qint64> chiavi(db::Session& s, const QString& sql, const QVariantList& valori, QString* errore) {
  QList<qint64> out;
  db::Query q(&s);
  q.setSql(sql);
  for (const QVariant& v : valori) q.addBind(v);
  if (!q.open(errore)) return out;
  for (; !q.eof(); q.next()) out << q.value(0).toLongLong();
  return out;
}

void rifiutaErrore(const QString& cosa, const QString& errore) {
  MessaggioErrore(cosa, errore);
}

// The new subject's defaults (Appendi): a natural person, Italian addresses.
void valoriNuovoSoggetto(db::Table& t, int gruppo) {
  // Only TIPOLOGIA depends on the group; the other defaults are fixed.
  t.setValue(QStringLiteral("TIPOLOGIA"), TipologiaNuovoSoggetto(gruppo));
  t.setValue(QStringLiteral("COGNOME-RAGSOC"), QStringLiteral("Nuovo soggetto"));
  t.setValue(QStringLiteral("NATURA"), QStringLiteral("PERSONA FISICA"));
  t.setValue(QStringLiteral("SESSO"), QStringLiteral("MASCHILE"));
  t.setValue(QStringLiteral("CALCCODICE"), true);
  for (const char* campo : {"NAZIONEDIRES", "NAZIONESEDELEG", "NAZIONESEDEOPE"})
    t.setValue(QString::fromLatin1(campo), QStringLiteral("ITALIA"));
}

// Posts the row in edit with a CODICEUTENTE drawn in the same transaction, and
// makes the new row current again by the key its insert returned.
bool postaConCodice(db::Table& t, const QString& operazione) {
  db::Session* s = t.session();
  if (!s) return false;
  // Opened before the code is drawn, so that the counter and the new row are committed together or
  // not at all.
  db::Transaction tr(*s, operazione);
  if (!tr.ok()) {
    t.cancel();
    return false;
  }
  // Zero means that no code could be drawn. The pending row is dropped then, so the table does not
  // stay in insert state.
  if (ProssimoProgressivo(QStringLiteral("SOGGETTI"), &t, QStringLiteral("CODICEUTENTE")) == 0) {
    t.cancel();
    MessaggioErrore(QStringLiteral("Impossibile assegnare il codice al nuovo soggetto."));
    return false;
  }
  QString errore;
  // The commit is tried only after a successful post, and either failure is handled alike: the
  // pending row is cancelled and the table read again, so that it shows what the database really
  // holds.
  if (!t.post(&errore) || !tr.commit(&errore)) {
    t.cancel();
    t.refresh();
    rifiutaErrore(QStringLiteral("Impossibile salvare il nuovo soggetto."), errore);
    return false;
  }
  const qint64 nuovo = t.lastInsertedKey();
  // After the post the cursor may stand on another row. The key is looked up only when it differs
  // and when the insert returned a valid one.
  if (nuovo > 0 && t.currentKey() != nuovo) t.locate(kCodice, {nuovo});
  return true;
}

}  // namespace

bool AppendiSoggetto(db::Table& soggetti, int gruppo, const QString& filtroAttivo) {
  if (!soggetti.isActive()) return false;
  if (!filtroAttivo.isEmpty()) {
    MostraMessaggio(QStringLiteral("Esiste un filtro attivo (") + filtroAttivo +
                    QStringLiteral("). Impossibile completare l'operazione"));
    return false;
  }
  if (!UtenteAbilitato(FunzioneElencoSoggetti, LivelloModifica)) return false;
  if (!ChiediConferma(QStringLiteral("Richiesta operazione di inserimento di un nuovo record nell'archivio dei soggetti. "
                                     "Proseguire?"),
                      Pulsante::No))
    return false;
  if (gruppo == GruppoUtenti) {
    MostraMessaggio(QStringLiteral("Impossibile inserire direttamente un utente dall'archivio dei soggetti.\r\n"
                                   "Utilizzare la funzione File | Gestione Utenti"));
    return false;
  }
  // Edits pending on the current row are saved before append leaves it.
  if (inModifica(soggetti)) SalvaDataSet(soggetti);
  if (!soggetti.append()) return false;
  valoriNuovoSoggetto(soggetti, gruppo);
  // Runs after the defaults, so TIPOLOGIA is already in the row it is given.
  ImpostaCategorieSoggetto(soggetti);
  // Until this call the row exists only as a pending insert; the helper either posts it or cancels
  // it.
  return postaConCodice(soggetti, QStringLiteral("Nuovo soggetto"));
}

bool DuplicaSoggetto(db::Table& soggetti) {
  // Rows with UTENTI set to "SI" belong to users and end the action without a message.
  if (!haRiga(soggetti) || soggetti.value(QStringLiteral("UTENTI")).toString() == QLatin1String("SI")) return false;
  if (!UtenteAbilitato(FunzioneElencoSoggetti, LivelloModifica)) return false;
  if (!ChiediConferma(QStringLiteral("Richiesta duplicazione del soggetto selezionato.\r\nProseguire con l'operazione?"),
                      Pulsante::No))
    return false;
  if (inModifica(soggetti)) SalvaDataSet(soggetti);
  const db::TableDef& def = soggetti.definition();
  // The values are read before append, because afterwards value() would read the new row. The list
  // runs parallel to def.fields, so the same index pairs field and value below.
  QVariantList valori;
  for (const db::FieldDef& f : def.fields) valori << soggetti.value(f.name);
  if (!soggetti.append()) return false;
  for (int i = 0; i < def.fields.size(); ++i) {
    const db::FieldDef& f = def.fields.at(i);
    // CODICEUTENTE is drawn anew by postaConCodice, and fields of type '+' keep what the new row
    // gives them; copying them would repeat the source row's numbers.
    if (f.type == QLatin1Char('+') || f.name == QLatin1String("CODICEUTENTE")) continue;
    soggetti.setValue(f.name, valori.at(i));
  }
  return postaConCodice(soggetti, QStringLiteral("Duplicazione del soggetto"));
}

bool EliminaSoggetto(db::Table& soggetti, int gruppo) {
  if (!UtenteAbilitato(FunzioneElencoSoggetti, LivelloElimina)) return false;
  if (gruppo == GruppoUtenti) {
    MostraMessaggio(QStringLiteral("Impossibile eliminare direttamente un utente dall'archivio dei soggetti.\r\n"
                                   "Utilizzare la funzione File | Gestione Utenti"));
    return false;
  }
  if (!haRiga(soggetti) || !soggetti.session()) return false;
  // Pending edits are saved before the checks, so the SQL counts and the deletion work on the
  // stored row.
  if (inModifica(soggetti)) SalvaDataSet(soggetti);
  db::Session& s = *soggetti.session();
  // The key is taken now because the table is refreshed after the deletion and its cursor then no
  // longer stands on this subject.
  const qint64 codice = soggetti.value(kCodice).toLongLong();
  // Documents of every year count, not only those of the year on show.
  const int documenti =
      db::scalar(s, QStringLiteral("SELECT COUNT(*) FROM FATTURE WHERE CODICECLIENTE = ?"), {codice}).toInt();
  if (documenti > 0) {
    MostraMessaggio(QStringLiteral("Al soggetto selezionato sono stati associati uno o più documenti contabili. "
                                   "E' necessario eliminare tutti i documenti prima di poter cancellare il soggetto"));
    return false;
  }
  // Only entries with a real protocol stop the deletion. Those with NULL or an empty text do not,
  // and they are deleted together with the subject.
  const int protocolli =
      db::scalar(s, QStringLiteral("SELECT COUNT(*) FROM REGISTRO WHERE IDSOGGETTO = ? AND PROTOCOLLO IS NOT NULL "
                                   "AND PROTOCOLLO <> ''"),
                 {codice})
          .toInt();
  if (protocolli > 0) {
    MostraMessaggio(QStringLiteral("Al soggetto selezionato sono stati associati uno o più protocolli. E' necessario "
                                   "eliminare tutte le associazioni per poter cancellare il soggetto"));
    return false;
  }
  if (soggetti.value(QStringLiteral("ISADMIN")).toBool()) return false;
  if (!ChiediConferma(QStringLiteral("Eliminare il soggetto selezionato?"), Pulsante::No)) return false;
  const int posizione = soggetti.recNo();
  QString errore;
  if (!EliminaSoggettoECollegati(s, codice, &errore)) {
    rifiutaErrore(QStringLiteral("Impossibile eliminare il soggetto selezionato."), errore);
    soggetti.refresh();
    return false;
  }
  soggetti.refresh();
  // The row number is kept within the new count. Deleting row 4 of 10 leaves the cursor on 4, now
  // the following row; deleting the last, 9, gives min(9, 8) = 8.
  if (!soggetti.isEmpty()) soggetti.moveTo(qMin(posizione, soggetti.recordCount() - 1));
  return true;
}

bool EliminaSoggettoECollegati(db::Session& s, qint64 codice, QString* errore) {
  QString letti;
  // The document keys are read before the rows are deleted, since the folder codes are built from
  // them and they could not be found afterwards.
  const QList<qint64> documenti =
      chiavi(s, QStringLiteral("SELECT IDUNICO FROM DOCIDENTITA WHERE IDSOGGETTO = ?"), {codice}, &letti);
  // An empty list alone could mean a subject without documents. The error text shows a failed
  // read, which must stop here or the scan folders would be left behind unnoticed.
  if (!letti.isEmpty()) {
    if (errore) *errore = letti;
    return false;
  }
  {
    // The inner block ends the transaction before any folder is touched.
    db::Transaction tr(s, QStringLiteral("Eliminazione del soggetto"));
    if (!tr.ok()) return false;
    // Agenda and to-do rows tied to the expiry of the subject's identity document or
    // to its register entries; then the rows that hang on the subject.
    const QString collegati = QStringLiteral(
        " WHERE (TIPOLINK = ? AND IDLINK = ?)"
        " OR (TIPOLINK = ? AND IDLINK IN (SELECT IDUNICO FROM REGISTRO WHERE IDSOGGETTO = ?))");
    const QVariantList link{LinkScadenzaDocumento, codice, LinkVoceRegistro, codice};
    // The order matters: the agenda and to-do deletions look up the subject's entries in REGISTRO,
    // so they must run before those entries go. The subject's own row is last. The && chain stops
    // at the first failure, so errore keeps the text of the statement that failed.
    const bool ok = esegui(s, QStringLiteral("DELETE FROM PARTI WHERE IDSOGGETTO = ?"), {codice}, errore) &&
                    esegui(s, QStringLiteral("DELETE FROM RUOLI WHERE IDSOGGETTO = ?"), {codice}, errore) &&
                    esegui(s, QStringLiteral("DELETE FROM SCHEDULER") + collegati, link, errore) &&
                    esegui(s, QStringLiteral("DELETE FROM TODOLIST") + collegati, link, errore) &&
                    esegui(s, QStringLiteral("DELETE FROM DOCIDENTITA WHERE IDSOGGETTO = ?"), {codice}, errore) &&
                    esegui(s, QStringLiteral("DELETE FROM REGISTRO WHERE IDSOGGETTO = ?"), {codice}, errore) &&
                    esegui(s, QStringLiteral("DELETE FROM SOGGETTI WHERE CODICE = ?"), {codice}, errore);
    // Leaving here without a commit also skips the folders, so the scans of documents that still
    // exist are kept.
    if (!ok || !tr.commit(errore)) return false;
  }
  // The scans are files: they go once the rows are gone for good.
  for (qint64 id : documenti) {
    const QString cartella = CartellaProtocollo(CodiceProtocolloDocumentoIdentita(id));
    // An empty path means there is no folder to remove and is never handed to the deletion.
    if (!cartella.isEmpty()) EliminaCartella(cartella);
  }
  return true;
}

// Puts the question together from the kind of document. For example, "Fattura passiva" not yet
// printed gives "Eliminare la fattura passiva selezionata?", while a printed fee note gets the
// longer text warning that linked accounting entries stay.
QString DomandaEliminaDocumento(const QString& tipo, bool stampata) {
  if (stampata) {
    QString cosa;
    if (tipo == QLatin1String("Parcella emessa")) cosa = QStringLiteral("una parcella stampata");
    else if (tipo == QLatin1String("Nota di credito a cliente")) cosa = QStringLiteral("una nota di credito stampata");
    return QStringLiteral("Attenzione! E' stata richiesta la cancellazione di ") + cosa +
           QStringLiteral(" in modo definitivo. Eventuali movimenti contabili collegati al documento non verranno "
                          "eliminati. Continuare?");
  }
  QString cosa;
  if (tipo == QLatin1String("Parcella emessa")) cosa = QStringLiteral("la parcella selezionata");
  else if (tipo == QLatin1String("Nota di credito a cliente") || tipo == QLatin1String("Nota di credito da fornitore"))
    cosa = QStringLiteral("la nota di credito selezionata");
  else if (tipo == QLatin1String("Fattura passiva")) cosa = QStringLiteral("la fattura passiva selezionata");
  else if (tipo == QLatin1String("Avviso di parcella")) cosa = QStringLiteral("l'avviso di parcella selezionata");
  return QStringLiteral("Eliminare ") + cosa + QLatin1Char('?');
}

bool EliminaDocumento(db::Table& fatture) {
  if (!haRiga(fatture) || !fatture.session() || !UtenteAbilitato(FunzioneGestioneParcelle, LivelloElimina)) return false;
  const QString tipo = fatture.value(QStringLiteral("TIPODOCUMENTO")).toString();
  // Two different flags: STAMPATAREGISTRO forbids the deletion outright, while STAMPATA below only
  // changes the wording of the question.
  if (fatture.value(QStringLiteral("STAMPATAREGISTRO")).toBool()) {
    QString parola;
    if (tipo == QLatin1String("Parcella emessa")) parola = QStringLiteral("parcella");
    else if (tipo == QLatin1String("Nota di credito a cliente") || tipo == QLatin1String("Nota di credito da fornitore"))
      parola = QStringLiteral("nota di credito");
    else if (tipo == QLatin1String("Fattura passiva")) parola = QStringLiteral("fattura passiva");
    MostraMessaggio(QStringLiteral("La ") + parola +
                    QStringLiteral(" selezionata risulta già essere stampata nei registri IVA. Impossibile completare "
                                   "l'operazione"));
    return false;
  }
  if (!ChiediConferma(DomandaEliminaDocumento(tipo, fatture.value(QStringLiteral("STAMPATA")).toBool()), Pulsante::No))
    return false;
  // Key and position are read while the cursor is still on the document; the refresh below may
  // move it.
  const qint64 id = fatture.currentKey();
  const int posizione = fatture.recNo();
  QString errore;
  db::Session& s = *fatture.session();
  // Declared outside the block because the result is needed after the transaction has ended.
  bool ok = false;
  {
    db::Transaction tr(s, QStringLiteral("Eliminazione del documento"));
    // Lines and VAT rows go before the document they refer to, and the commit is the last link of
    // the chain: ok is true only when everything has been written.
    ok = tr.ok() && esegui(s, QStringLiteral("DELETE FROM DETTAGLI WHERE PARCELLA = ?"), {id}, &errore) &&
         esegui(s, QStringLiteral("DELETE FROM RIEPILOGOIVA WHERE CODPARCELLA = ?"), {id}, &errore) &&
         esegui(s, QStringLiteral("DELETE FROM FATTURE WHERE IDUNICO = ?"), {id}, &errore) && tr.commit(&errore);
  }
  // Refreshed after success and failure alike, so that the grid matches the database before any
  // error box opens.
  fatture.refresh();
  if (!fatture.isEmpty()) fatture.moveTo(qMin(posizione, fatture.recordCount() - 1));
  if (!ok) rifiutaErrore(QStringLiteral("Impossibile eliminare il documento selezionato."), errore);
  return ok;
}

// The count includes the selected entry itself, so 1 gives the plain question, 2 mentions one
// related record, and 4 speaks of the other three, written in words.
QString DomandaEliminaRegistro(int quanti) {
  const QString base = QStringLiteral("Eliminare il record selezionato?");
  if (quanti <= 1) return base;
  if (quanti == 2) return base + QStringLiteral(" Attenzione! Verrà eliminato anche il record correlato!");
  QString parole = NumeroInLettere(quanti - 1, false, false);
  // Keeps the part of the number's text before the first slash, or the whole text when there is
  // none.
  parole = parole.section(QLatin1Char('/'), 0, 0);
  return base + QStringLiteral(" Attenzione! Verranno eliminati anche i ") + parole + QStringLiteral(" record correlati!");
}

bool EliminaVoceRegistro(db::Session& s, qint64 voce) {
  if (voce <= 0 || !UtenteAbilitato(FunzioneRegistroAzioni, LivelloElimina)) return false;
  // The entry and its whole subtree, read level by level (a key seen twice ends a loop in damaged data).
  QList<qint64> raccolti{voce};
  // Holds the keys whose children are still to be read. With 10 the parent of 11 and 12, and 11
  // the parent of 13, the levels are {10}, {11, 12}, {13}, and raccolti ends with four keys.
  QList<qint64> livello{voce};
  bool protocollo = false;
  QString errore;
  while (!livello.isEmpty()) {
    QStringList segnaposti;
    QVariantList valori;
    // One mark is added for each key, so the marks in the IN list and the bound values stay equal
    // in number.
    for (qint64 k : livello) {
      segnaposti << QStringLiteral("?");
      valori << k;
    }
    const QString in = segnaposti.join(QLatin1Char(','));
    // Once a protocol is found the count is no longer queried, but the walk goes on to the end of
    // the tree.
    protocollo = protocollo ||
                 db::scalar(s, QStringLiteral("SELECT COUNT(*) FROM REGISTRO WHERE IDUNICO IN (%1) AND PROTOCOLLO IS "
                                              "NOT NULL AND PROTOCOLLO <> ''").arg(in), valori).toInt() > 0;
    QList<qint64> figli;
    const QList<qint64> trovati =
        chiavi(s, QStringLiteral("SELECT IDUNICO FROM REGISTRO WHERE PADRE IN (%1) ORDER BY IDUNICO").arg(in), valori, &errore);
    // A failed read ends the action before anything is deleted: with an incomplete list,
    // descendants would be left without their parent.
    if (!errore.isEmpty()) {
      rifiutaErrore(QStringLiteral("Impossibile eliminare il record selezionato."), errore);
      return false;
    }
    // Only keys not yet collected form the next level, so levels run out even when an entry is its
    // own ancestor.
    for (qint64 k : trovati)
      if (!raccolti.contains(k)) figli << k;
    raccolti << figli;
    livello = figli;
  }
  // Checked after the whole walk, because a protocol on the deepest descendant is enough to
  // refuse.
  if (protocollo) {
    MostraMessaggio(QStringLiteral("Impossibile eliminare il record selezionato in quanto esistono uno o più protocolli ad "
                                   "esso associati"));
    return false;
  }
  if (!ChiediConferma(DomandaEliminaRegistro(int(raccolti.size())), Pulsante::No)) return false;
  QStringList segnaposti;
  QVariantList valori;
  for (qint64 k : raccolti) {
    segnaposti << QStringLiteral("?");
    valori << k;
  }
  // A single statement removes the entry and its descendants together, so no explicit transaction
  // is opened here.
  if (!s.execute(QStringLiteral("DELETE FROM REGISTRO WHERE IDUNICO IN (%1)").arg(segnaposti.join(QLatin1Char(','))),
                 valori, &errore)) {
    rifiutaErrore(QStringLiteral("Impossibile eliminare il record selezionato."), errore);
    return false;
  }
  return true;
}

bool EliminaPraticaSoggetto(db::Session& s, qint64 pratica, qint64 soggetto) {
  if (pratica <= 0 || !UtenteAbilitato(FunzioneGestionePratiche, LivelloElimina)) return false;
  if (!ChiediConferma(QStringLiteral("Eliminare la pratica selezionata?"), Pulsante::No)) return false;
  QString errore;
  // Covers both stages: removing the subject's link and, if it was the last one, removing the
  // practice itself.
  db::Transaction tr(s, QStringLiteral("Eliminazione della pratica"));
  if (!tr.ok() ||
      !esegui(s, QStringLiteral("DELETE FROM PARTI WHERE IDPRATICA = ? AND IDSOGGETTO = ?"), {pratica, soggetto}, &errore)) {
    rifiutaErrore(QStringLiteral("Impossibile eliminare la pratica selezionata."), errore);
    return false;
  }
  // Counted in the same transaction after the deletion, so the link just removed is no longer
  // included. Zero means that this subject was the last party.
  const int altri = db::scalar(s, QStringLiteral("SELECT COUNT(*) FROM PARTI WHERE IDPRATICA = ?"), {pratica}).toInt();
  // A "No" here does not undo the first stage: the link's removal is still committed below and the
  // practice stays without parties.
  if (altri == 0 &&
      ChiediConferma(QStringLiteral("La pratica selezionata non ha più soggetti associati si desidera eliminarla anche dal "
                                    "registro pratiche? Eventuali fatture e protocolli associati alla pratica non verranno "
                                    "eliminati"),
                     Pulsante::No)) {
    const QVariantList p{pratica};
    // Gives the building files of the practice. OPERE and INTERVENTIDIA refer to those files and
    // not to the practice, so they are reached through this subquery.
    const QString edilizie = QStringLiteral("SELECT IDUNICO FROM PRATICHEEDILIZIE WHERE IDPRATICA = ?");
    bool ok = esegui(s, QStringLiteral("DELETE FROM PRATICHE WHERE IDUNICO = ?"), p, &errore);
    // Table names cannot be bound as values, so they are put into the text from this fixed list;
    // the practice's key is still bound.
    for (const char* t : {"ITER", "AFFITTI", "DOCUMENTI", "IMMOBILI", "SUCCESSIONI", "PREGRESSO"})
      ok = ok && esegui(s, QStringLiteral("DELETE FROM %1 WHERE IDPRATICA = ?").arg(QLatin1String(t)), p, &errore);
    // Register entries with a protocol are kept, as the question promises. PRATICHEEDILIZIE goes
    // last because the two deletions before it still read it through the subquery.
    ok = ok &&
         esegui(s, QStringLiteral("DELETE FROM REGISTRO WHERE IDPRATICA = ? AND (PROTOCOLLO IS NULL OR PROTOCOLLO = '')"),
                p, &errore) &&
         esegui(s, QStringLiteral("DELETE FROM OPERE WHERE IDPRATICAEDILIZIA IN (%1)").arg(edilizie), p, &errore) &&
         esegui(s, QStringLiteral("DELETE FROM INTERVENTIDIA WHERE IDPRATICAEDILIZIA IN (%1)").arg(edilizie), p, &errore) &&
         esegui(s, QStringLiteral("DELETE FROM PRATICHEEDILIZIE WHERE IDPRATICA = ?"), p, &errore);
    // Returning without a commit gives up the link's removal too, so a failure in the second stage
    // leaves the subject tied to the practice.
    if (!ok) {
      rifiutaErrore(QStringLiteral("Impossibile eliminare la pratica selezionata."), errore);
      return false;
    }
  }
  if (!tr.commit(&errore)) {
    rifiutaErrore(QStringLiteral("Impossibile eliminare la pratica selezionata."), errore);
    return false;
  }
  return true;
}

// The new row is posted at once with just the subject's key set here; the remaining fields are
// left for later editing.
bool AppendiRuolo(db::Table& ruoli, qint64 soggetto) {
  if (!ruoli.isActive() || soggetto <= 0) return false;
  if (!ChiediConfermaOK(QStringLiteral("Inserire un nuovo ruolo per il soggetto selezionato?"), Pulsante::OK)) return false;
  if (!ruoli.append()) return false;
  ruoli.setValue(QStringLiteral("IDSOGGETTO"), soggetto);
  QString errore;
  if (ruoli.post(&errore)) return true;
  // Drops the pending row before the error is shown, so the table does not stay in insert state.
  ruoli.cancel();
  rifiutaErrore(QStringLiteral("Impossibile inserire il ruolo."), errore);
  return false;
}

bool EliminaRuolo(db::Table& ruoli) {
  if (!haRiga(ruoli)) return false;
  if (!ChiediConferma(QStringLiteral("Eliminare il ruolo \"") + ruoli.value(QStringLiteral("RUOLO")).toString() +
                          QStringLiteral("\" per il soggetto selezionato?"),
                      Pulsante::No))
    return false;
  QString errore;
  if (ruoli.remove(&errore)) return true;
  rifiutaErrore(QStringLiteral("Impossibile eliminare il ruolo."), errore);
  return false;
}

// Works as AppendiRuolo does: the link to the subject is written first and the document's details
// are filled in afterwards.
bool AppendiDocumentoIdentita(db::Table& documenti, qint64 soggetto) {
  if (!documenti.isActive() || soggetto <= 0) return false;
  if (!ChiediConfermaOK(QStringLiteral("Inserire un nuovo documento di identità per il soggetto selezionato?"), Pulsante::OK))
    return false;
  if (!documenti.append()) return false;
  documenti.setValue(QStringLiteral("IDSOGGETTO"), soggetto);
  QString errore;
  if (documenti.post(&errore)) return true;
  documenti.cancel();
  rifiutaErrore(QStringLiteral("Impossibile inserire il documento di identità."), errore);
  return false;
}

// Five digits are a minimum width and not a limit: 123456 gives "DOC-123456". Both the subject's
// and the single document's deletion find the scan folder through this code, so a change of format
// would no longer lead them to existing folders.
QString CodiceProtocolloDocumentoIdentita(qint64 id) {
  return QStringLiteral("DOC-") + QStringLiteral("%1").arg(id, 5, 10, QLatin1Char('0'));
}

bool EliminaDocumentoIdentita(db::Table& documenti) {
  if (!haRiga(documenti)) return false;
  if (!ChiediConferma(QStringLiteral("Eliminare il documento selezionato?"), Pulsante::No)) return false;
  // Read before the removal, after which the cursor no longer stands on this document.
  const qint64 id = documenti.currentKey();
  QString errore;
  if (!documenti.remove(&errore)) {
    rifiutaErrore(QStringLiteral("Impossibile eliminare il documento selezionato."), errore);
    return false;
  }
  // The row first: a scan folder without its row is only wasted space.
  const QString cartella = CartellaProtocollo(CodiceProtocolloDocumentoIdentita(id));
  if (!cartella.isEmpty()) EliminaCartella(cartella);
  return true;
}

void SpostaToDo(db::Table& todo, bool su) {
  if (!haRiga(todo)) return;
  // An empty index name stands for the table's primary order, where rows are grouped by parent;
  // with a named index they are grouped by priority.
  QString gruppo = todo.indexName().isEmpty() ? QStringLiteral("PADRE") : QStringLiteral("PRIORITA");
  // The factory to-do table has no tree: its rows move among those of the same priority.
  if (!todo.hasField(gruppo)) gruppo = QStringLiteral("PRIORITA");
  // ORDINE gives the place within the group and IDUNICO identifies the row; su passes on the
  // direction.
  SpostaRecordInOrdine(todo, su, gruppo, QStringLiteral("ORDINE"), QStringLiteral("IDUNICO"));
}

}  // namespace shared
