/*
 * Lends the subjects area's functions to the shared code, which calls them through registries
 * without knowing this area, and adds entries to the subjects' register. registraServizi mostly
 * stores functions: the tax-code, telephone and description work runs later, when a form or report
 * asks for it. The main window's data is therefore looked up at the moment of use, and a missing
 * main form or closed table is handled there.
 */
#include "subjects/ServiziSoggetti.h"

#include "platform/db/Definizioni.h"
#include "platform/db/Query.h"
#include "platform/db/Session.h"
#include "shared/dati/Date.h"
#include "shared/dati/Globali.h"
#include "shared/dati/Messaggi.h"
#include "shared/dialoghi/SelectSoggetti.h"
#include "shared/moduli/Pagina.h"
#include "shared/servizi/ServiziAree.h"
#include "subjects/Contatti.h"
#include "subjects/DescrizioniSoggetto.h"
#include "subjects/ElencoSoggetti.h"
#include "subjects/PaginaSoggetti.h"
#include "subjects/directory/PaginaRubricaUffici.h"
#include "subjects/documents/ServiziDocumenti.h"
#include "subjects/fiscalcode/CodiceFiscale.h"
#include "subjects/ricerca/PaginaRicerca.h"
#include "subjects/ricerca/RicercaIpertestuale.h"

namespace subjects {

// Without a main form or with a code that is not positive it returns 0 silently; a failed insert
// returns 0 after an error message. The user is written as 0 when the current-user table is not
// open.
qint64 InserisciVoceRegistro(qint64 soggetto) {
  shared::DatiMainForm* m = shared::MainForm();
  if (!m || soggetto <= 0) return 0;
  const qint64 utente = m->TableUTENTECORRENTE.isActive() ? m->TableUTENTECORRENTE.value(QStringLiteral("CODICE")).toLongLong() : 0;
  QString errore;
  db::Query q(&m->SessionDATA);
  q.setSql(QStringLiteral("INSERT INTO REGISTRO (IDSOGGETTO, PADRE, ICONA, DATA, ORA, DAESAMINARE, INSERITODA) "
                          "VALUES (?, 0, 0, ?, ?, ?, ?) RETURNING IDUNICO"));
  // The values are bound by position and must keep the order of the question marks: IDSOGGETTO,
  // DATA, ORA, DAESAMINARE, INSERITODA. PADRE and ICONA are fixed zeros in the statement and take
  // no value.
  for (const QVariant& v : QVariantList{soggetto, shared::Oggi(), QTime::currentTime(), true, utente}) q.addBind(v);
  // An insert that runs but yields no positive key also counts as failed, since callers need the
  // key to reach the new entry.
  if (!q.exec(&errore) || q.lastInsertId().toLongLong() <= 0) {
    shared::MessaggioErrore(QStringLiteral("Impossibile aggiungere la voce del registro"), errore);
    return 0;
  }
  return q.lastInsertId().toLongLong();
}

void registraServizi() {
  shared::ServiziAree::azioniRecord().inserisciVoceRegistro = InserisciVoceRegistro;
  // The general settings list the lines the subject card's telephone buttons dial through.
  shared::ServiziAree::telefonia().linee = [] { return lineaTelefonica().nomiLinee(); };
  // The subject card's tabs this area fills (the contacts register waits for its own).
  for (const char* scheda : {"TabSheetCAMPILIBERI", "TabSheetRUOLI", "TabSheetPROFESSIONISTA", "TabSheetSOGGETTIPRATICHE",
                             "TabSheetDOCUMENTIIDENTITA", "TabSheetIMPRESA"})
    shared::RegistroVoci::registra(QLatin1String(scheda));
  // A new CodiceFiscale serves each call, so no value of a previous person can remain in it.
  shared::ServiziAree::registraCalcoloCodiceFiscale([](const shared::DatiCodiceFiscale& dati) {
    CodiceFiscale cf;
    cf.setDataSetCOMUNI(dati.comuni);
    cf.setCognome(dati.cognome);
    cf.setNome(dati.nome);
    cf.setLuogodiNascita(dati.luogoNascita);
    cf.setSesso(dati.sesso);
    // The date is passed as text, for example 5 March 1980 as "05/03/1980"; an invalid date is not
    // set at all.
    if (dati.dataNascita.isValid()) cf.setDatadiNascita(dati.dataNascita.toString(QStringLiteral("dd/MM/yyyy")));
    return cf.Calcola();
  });
  shared::ServiziAree::registraVerificaCodiceFiscale([](const QString& codice) {
    CodiceFiscale cf;
    cf.setCodice(codice);
    cf.Verifica();
    return cf.Valido();
  });
  // The picker describes a legal representative as the subjects registry does.
  shared::SelectSoggettiForm::descrizioneLegale() = [](db::Table& t) { return ComponiDescrizioneSoggetto(false, t); };
  registraPaginaSoggetti();
  registraServiziDocumenti();
  ricerca::registraPaginaRicerca();
  directory::registraPaginaRubricaUffici();
  // The search report describes a found subject as the card's contact list does.
  ricerca::ImpostaContattiSoggetto([]() -> ricerca::ContattiSoggettoFn {
    QStringList didascalie;  // the free fields' captions, once for the whole report
    if (shared::DatiMainForm* m = shared::MainForm(); m && m->TableLABEL.isActive())
      didascalie = DidascalieCampiLiberi(m->TableLABEL);
    // The returned function holds its own copy of the captions, so describing each subject does
    // not read TableLABEL again. The list is empty when that table is not open.
    return [didascalie](const ricerca::Riga& r) { return ComponiContattiSoggetto(ricerca::LettoreRiga(r), didascalie); };
  });
}

}  // namespace subjects
