/*
 * Carries out the append, duplicate, delete and open-editor commands of the subjects page,
 * according to the tab on show. EseguiAzionePaginaSoggetti passes each request through
 * AzioneDisponibile, which checks the user's right, the tab and the services other areas have
 * registered, then hands it to the routine for that action. Those routines work on the current
 * rows of the main form's tables and on the ids in the context, and test again what depends on
 * them. A false result means that the command was refused or not completed.
 */
#include "subjects/AzioniPaginaSoggetti.h"

#include "platform/db/Session.h"
#include "platform/db/Table.h"
#include "shared/dati/AccessoDati.h"
#include "shared/dati/AzioniRecord.h"
#include "shared/dati/Date.h"
#include "shared/dati/Globali.h"
#include "shared/dati/Messaggi.h"
#include "shared/dati/Permessi.h"
#include "shared/servizi/ServiziAree.h"

namespace shared {

namespace {

bool haRiga(const db::Table& t) { return t.isActive() && !t.isEmpty() && t.recNo() >= 0; }

bool documentoAcquisto(const QString& tipo) {
  return tipo == QLatin1String("Fattura passiva") || tipo == QLatin1String("Nota di credito da fornitore");
}
bool documentoParcella(const QString& tipo) {
  return tipo == QLatin1String("Parcella emessa") || tipo == QLatin1String("Avviso di parcella") ||
         tipo == QLatin1String("Nota di credito a cliente") || tipo == QLatin1String("Preventivo");
}

// The refresh comes first so that a row written outside this table can be found. With id 0 there
// is only the refresh, and a failed locate is not reported.
void ritrova(db::Table& t, qint64 id) {
  t.refresh();
  if (id > 0) t.locate(QStringLiteral("IDUNICO"), {id});
}

bool appendiDocumento(DatiMainForm& m, const ContestoSoggetti& c) {
  ServiziAzioniRecord& s = ServiziAree::azioniRecord();
  if (!UtenteAbilitato(FunzioneDatiContabiliSoggetti, LivelloModifica) ||
      !UtenteAbilitato(FunzioneGestioneParcelle, LivelloModifica) || !haRiga(m.TableSOGGETTI))
    return false;
  // Two digits, customer then supplier: CLIENTI "SI" with FORNITORI empty gives "10", both "SI"
  // give "11". Whatever differs from "SI" counts as 0.
  const QString stato = QString(m.TableSOGGETTI.value(QStringLiteral("CLIENTI")).toString() == QLatin1String("SI")
                                    ? QLatin1Char('1') : QLatin1Char('0')) +
                        (m.TableSOGGETTI.value(QStringLiteral("FORNITORI")).toString() == QLatin1String("SI")
                             ? QLatin1Char('1') : QLatin1Char('0'));
  if (stato == QLatin1String("00")) {
    MostraMessaggio(QStringLiteral("Per inserire documenti contabili è necessario selezionare un cliente o un fornitore"));
    return false;
  }
  if (!s.tipoDocumento) return false;
  const int tipo = s.tipoDocumento(stato);
  // Leaves before the subject is saved or a document created.
  if (tipo <= 0) return false;
  SalvaDataSet(m.TableSOGGETTI);
  // Types 4 and 5 are the purchase documents, numbered as in visualizzaEditor: 4 for "Fattura
  // passiva", 5 for "Nota di credito da fornitore". The 0 takes the place of the key that
  // visualizzaEditor passes for an existing document.
  if (tipo == 4 || tipo == 5) {
    if (!s.dettaglioFatturaPassiva) return false;
    const qint64 id = s.dettaglioFatturaPassiva(tipo, 0, c.partitaDoppia);
    if (id > 0) ritrova(m.TableFATTURE, id);
    return id > 0;
  }
  // AzioneDisponibile is content with either this service or dettaglioFatturaPassiva, so each path
  // has to test its own.
  if (!s.nuovoDocumento) return false;
  // A year of -1 in the context is replaced by the current one; another value, such as 2021, is
  // passed on as it is.
  const int anno = c.anno == -1 ? Oggi().year() : c.anno;
  const qint64 id = s.nuovoDocumento(tipo, m.TableSOGGETTI.value(QStringLiteral("CODICE")).toLongLong(), anno,
                                     m.TableSOGGETTI.value(QStringLiteral("SOGGETTORA")).toBool());
  if (id <= 0) return false;
  // The update needs the new document's id, and it runs before ritrova so that the refresh picks
  // up the changed row. If it fails the error is shown, but the document stays and the result is
  // still true.
  if (m.TableSOGGETTI.value(QStringLiteral("SPLITPAYMENT")).toBool()) {
    QString errore;
    if (!m.SessionDATA.execute(QStringLiteral("UPDATE FATTURE SET SPLITPAYMENT = ?, ANNOTAZIONI = ? WHERE IDUNICO = ?"),
                               {true, QString::fromUtf8(AnnotazioneSplitPayment), id}, &errore))
      MessaggioErrore(errore);
  }
  ritrova(m.TableFATTURE, id);
  // Comes after ritrova, so that the new document has already been looked up in TableFATTURE.
  // Without the callback the append still counts as done.
  if (s.apriPagina) s.apriPagina(10);
  return true;
}

bool appendi(DatiMainForm& m, const ContestoSoggetti& c) {
  ServiziAzioniRecord& s = ServiziAree::azioniRecord();
  const qint64 soggetto = haRiga(m.TableSOGGETTI) ? m.TableSOGGETTI.value(QStringLiteral("CODICE")).toLongLong() : 0;
  switch (c.scheda) {
    case SchedaSoggetto::Anagrafica:
      return AppendiSoggetto(m.TableSOGGETTI, c.gruppo, c.filtroAttivo);
    case SchedaSoggetto::Documenti:
      return appendiDocumento(m, c);
    case SchedaSoggetto::Registro: {
      if (!UtenteAbilitato(FunzioneRegistroAzioni, LivelloModifica) || !s.inserisciVoceRegistro || soggetto <= 0)
        return false;
      const qint64 voce = s.inserisciVoceRegistro(soggetto);
      // The entry already exists here, so the outcome of its detail does not change the result.
      if (voce > 0 && s.dettaglioRegistro) s.dettaglioRegistro(voce, ChiamanteRegistro::Diario);
      return voce > 0;
    }
    case SchedaSoggetto::Ruoli:
      return AppendiRuolo(m.TableRUOLI, soggetto);
    case SchedaSoggetto::DocumentiIdentita:
      if (!AppendiDocumentoIdentita(m.TableDOCIDENTITA, soggetto)) return false;
      // Takes the key from the table's current row, so it relies on the append leaving the new row
      // current.
      if (s.dettaglioDocumentoIdentita) s.dettaglioDocumentoIdentita(m.TableDOCIDENTITA.currentKey());
      return true;
    case SchedaSoggetto::Pratiche:
    case SchedaSoggetto::Altro:
      return false;
  }
  return false;
}

// The register entry and the practice are deleted by the ids in the context, the other records by
// the current row of their table, so the caller has to keep both in step with what is selected.
bool elimina(DatiMainForm& m, const ContestoSoggetti& c) {
  const qint64 soggetto = haRiga(m.TableSOGGETTI) ? m.TableSOGGETTI.value(QStringLiteral("CODICE")).toLongLong() : 0;
  switch (c.scheda) {
    case SchedaSoggetto::Anagrafica: return EliminaSoggetto(m.TableSOGGETTI, c.gruppo);
    case SchedaSoggetto::Documenti: return EliminaDocumento(m.TableFATTURE);
    case SchedaSoggetto::Registro: return EliminaVoceRegistro(m.SessionDATA, c.voceRegistro);
    case SchedaSoggetto::Pratiche: return soggetto > 0 && EliminaPraticaSoggetto(m.SessionDATA, c.pratica, soggetto);
    case SchedaSoggetto::Ruoli: return EliminaRuolo(m.TableRUOLI);
    case SchedaSoggetto::DocumentiIdentita: return EliminaDocumentoIdentita(m.TableDOCIDENTITA);
    case SchedaSoggetto::Altro: return false;
  }
  return false;
}

bool visualizzaEditor(DatiMainForm& m, const ContestoSoggetti& c) {
  ServiziAzioniRecord& s = ServiziAree::azioniRecord();
  switch (c.scheda) {
    case SchedaSoggetto::Registro:
      // A double-click opens only a leaf; the command opens any entry.
      if (c.voceRegistro <= 0 || (!c.daAzione && c.voceConFigli) || !s.dettaglioRegistro) return false;
      return s.dettaglioRegistro(c.voceRegistro, ChiamanteRegistro::Diario);
    case SchedaSoggetto::Documenti: {
      if (!haRiga(m.TableFATTURE)) return false;
      const QString tipo = m.TableFATTURE.value(QStringLiteral("TIPODOCUMENTO")).toString();
      if (documentoParcella(tipo)) return s.apriPagina && s.apriPagina(10);
      if (documentoAcquisto(tipo) && s.dettaglioFatturaPassiva) {
        const int kind = tipo == QLatin1String("Fattura passiva") ? 4 : 5;
        const qint64 id = s.dettaglioFatturaPassiva(kind, m.TableFATTURE.currentKey(), c.partitaDoppia);
        if (id > 0) ritrova(m.TableFATTURE, id);
        return id > 0;
      }
      return false;
    }
    case SchedaSoggetto::Pratiche:
      // The sign tells a practice from a page number: practice 37 is asked for as -37, while 10 is
      // a page. The test on c.pratica keeps a missing practice from being sent as 0.
      return c.pratica > 0 && s.apriPagina && s.apriPagina(int(-c.pratica));
    case SchedaSoggetto::DocumentiIdentita:
      return haRiga(m.TableDOCIDENTITA) && s.dettaglioDocumentoIdentita &&
             s.dettaglioDocumentoIdentita(m.TableDOCIDENTITA.currentKey());
    case SchedaSoggetto::Anagrafica:
    case SchedaSoggetto::Ruoli:
    case SchedaSoggetto::Altro:
      return false;
  }
  return false;
}

// The signed-in user's right over the records of a tab: a command it refuses is
// shown disabled rather than left to do nothing.
bool dirittoAzione(AzioneRecord azione, SchedaSoggetto scheda) {
  const int livello = azione == AzioneRecord::Elimina           ? LivelloElimina
                      : azione == AzioneRecord::VisualizzaEditor ? LivelloVisualizza
                                                                 : LivelloModifica;
  switch (scheda) {
    case SchedaSoggetto::Documenti:
      // Appending needs two rights, the same pair that appendiDocumento tests; deleting and
      // opening need only the first.
      return UtenteAbilitato(FunzioneGestioneParcelle, livello) &&
             (azione != AzioneRecord::Appendi || UtenteAbilitato(FunzioneDatiContabiliSoggetti, livello));
    case SchedaSoggetto::Registro: return UtenteAbilitato(FunzioneRegistroAzioni, livello);
    case SchedaSoggetto::Pratiche: return UtenteAbilitato(FunzioneGestionePratiche, livello);
    // Also reached by Altro, which AzioneDisponibile then refuses for each action.
    default: return UtenteAbilitato(FunzioneElencoSoggetti, livello);
  }
}

}  // namespace

// Looks at rights, tab, context and services, not at the tables: with no current subject an append
// can be available and still return false when run.
bool AzioneDisponibile(AzioneRecord azione, const ContestoSoggetti& c) {
  const ServiziAzioniRecord& s = ServiziAree::azioniRecord();
  if (!dirittoAzione(azione, c.scheda)) return false;
  switch (azione) {
    case AzioneRecord::Appendi:
      switch (c.scheda) {
        case SchedaSoggetto::Documenti: return bool(s.tipoDocumento) && (s.nuovoDocumento || s.dettaglioFatturaPassiva);
        case SchedaSoggetto::Registro: return bool(s.inserisciVoceRegistro);
        case SchedaSoggetto::Pratiche:
        case SchedaSoggetto::Altro: return false;
        default: return true;
      }
    case AzioneRecord::Duplica:
      return c.scheda == SchedaSoggetto::Anagrafica;
    case AzioneRecord::Elimina:
      // The practices' tab deletes the chosen practice: with none chosen it has nothing to do.
      return c.scheda != SchedaSoggetto::Altro && (c.scheda != SchedaSoggetto::Pratiche || c.pratica > 0);
    case AzioneRecord::VisualizzaEditor:
      switch (c.scheda) {
        case SchedaSoggetto::Registro: return bool(s.dettaglioRegistro);
        // Either service is enough, because the type of the current document is not read here;
        // visualizzaEditor then tests the one that type needs.
        case SchedaSoggetto::Documenti: return s.apriPagina || s.dettaglioFatturaPassiva;
        case SchedaSoggetto::Pratiche: return bool(s.apriPagina);
        case SchedaSoggetto::DocumentiIdentita: return bool(s.dettaglioDocumentoIdentita);
        default: return false;
      }
  }
  return false;
}

bool EseguiAzionePaginaSoggetti(AzioneRecord azione, const ContestoSoggetti& c) {
  DatiMainForm* m = MainForm();
  // Checked again at execution, so a command started while its button was out of date is still
  // refused. The null test has to come first, as the routines take the data by reference.
  if (!m || !AzioneDisponibile(azione, c)) return false;
  switch (azione) {
    case AzioneRecord::Appendi: return appendi(*m, c);
    case AzioneRecord::Duplica: return DuplicaSoggetto(m->TableSOGGETTI);
    case AzioneRecord::Elimina: return elimina(*m, c);
    case AzioneRecord::VisualizzaEditor: return visualizzaEditor(*m, c);
  }
  return false;
}

}  // namespace shared
