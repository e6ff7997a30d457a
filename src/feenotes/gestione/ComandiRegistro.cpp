/*
 * Runs the commands of the document register. EseguiComandoRegistro turns a position into a
 * handler; handlers such as elimina or converti re-read the FATTURE row by key, test rights and
 * state, ask the user, call the routine that does the work and show its error text. A command that
 * is refused or cancelled returns an empty result. VoceRegistroVisibile answers beforehand whether
 * a menu entry applies, with conditions that mirror those of the handlers.
 * RegistraGestioneParcelle puts these functions into the shared hooks, so it has to run before the
 * hooks are called.
 */
#include "feenotes/gestione/ComandiRegistro.h"

#include "feenotes/CostantiParcella.h"
#include "feenotes/ElencoFatture.h"
#include "feenotes/RegistroFatture.h"
#include "feenotes/RegistrazioneParcella.h"
#include "feenotes/Sezionali.h"
#include "feenotes/gestione/AzioniFatturaPA.h"
#include "feenotes/gestione/ImportaSpesePrestazioni.h"
#include "feenotes/gestione/IncassoParcella.h"
#include "feenotes/gestione/OperazioniDocumento.h"
#include "feenotes/gestione/ParcelleAcconto.h"
#include "feenotes/gestione/ScambioZid.h"
#include "feenotes/gestione/SchemiParcelle.h"
#include "feenotes/gestione/SelezioneDocumenti.h"
#include "feenotes/gestione/WizardDM.h"
#include "feenotes/gestione/WizardParcella.h"
#include "platform/db/Query.h"
#include "platform/db/Session.h"
#include "shared/dati/Date.h"
#include "shared/dati/DocumentiParcella.h"
#include "shared/dialoghi/DialoghiComuni.h"
#include "shared/documenti/FatturaPAFile.h"
#include "shared/dati/Globali.h"
#include "shared/dialoghi/Input.h"
#include "shared/dati/Messaggi.h"
#include "shared/dati/OperazioniRecord.h"
#include "shared/dati/Permessi.h"
#include "shared/servizi/ServiziAree.h"
#include "shared/servizi/ServiziContabilita.h"
#include "shared/servizi/ServiziParcelle.h"
#include "shared/servizi/ServiziStampe.h"
#include "shared/dati/FileSistema.h"

#include <QComboBox>
#include <QLocale>
#include <QUrl>

namespace feenotes {

namespace {

// Null while there is no main form, so callers test the pointer before they use it.
db::Session* sessione() {
  shared::DatiMainForm* m = shared::MainForm();
  return m ? &m->SessionDATA : nullptr;
}

bool parcelle(int livello) { return shared::UtenteAbilitato(shared::FunzioneGestioneParcelle, livello); }
// Collections and registrations touch both areas, so the modify level is required on fee notes and
// on accounting together.
bool contabilita() {
  return parcelle(LivelloModificaParcelle) &&
         shared::UtenteAbilitato(shared::FunzioneGestioneContabilita, LivelloModificaParcelle);
}

// A snapshot of the FATTURE row as the handlers need it. With trovata false the other fields hold
// their defaults, so tipo is empty and matches no document type.
struct Riga {
  bool trovata = false;
  QString tipo;
  qint64 numero = 0;
  qint64 cliente = 0;
  double saldo = 0;
  bool stampata = false;
  int sezionale = 1;
};

Riga leggi(db::Session& s, qint64 documento) {
  Riga r;
  db::Query q(&s);
  q.setReadOnly(true);
  q.setSql(QStringLiteral("SELECT TIPODOCUMENTO, NUMDOCUMENTO, CODICECLIENTE, SALDO, STAMPATA, SEZIONALE FROM FATTURE "
                          "WHERE IDUNICO = ?"));
  q.addBind(documento);
  // A key of 0 or less, a failed query and a missing row all end the same way, with trovata false;
  // callers cannot tell them apart and return without a message.
  if (documento <= 0 || !q.open() || q.eof()) return r;
  r.trovata = true;
  r.tipo = q.value(0).toString();
  r.numero = q.value(1).toLongLong();
  r.cliente = q.value(2).toLongLong();
  r.saldo = q.value(3).toDouble();
  r.stampata = q.value(4).toBool();
  // NULL, 0 and 1 all read as series 1; a stored 3 stays 3.
  r.sezionale = q.value(5).toInt() > 1 ? q.value(5).toInt() : 1;
  return r;
}

QString testoSelezionato(const QString& tipo) {
  if (tipo == QLatin1String(NotaCreditoCliente)) return QStringLiteral("la nota di credito selezionata");
  if (tipo == QLatin1String(AvvisoParcella)) return QStringLiteral("l'avviso di parcella selezionato");
  if (tipo == QLatin1String(Preventivo)) return QStringLiteral("il preventivo selezionato");
  return QStringLiteral("la parcella selezionata");
}

// Opens the creation wizard with no document, client or matter set. notaCredito forces the credit
// note type; otherwise the type follows the register shown.
EsitoOperazioneRegistro appendi(const OperazioneRegistro& o, bool notaCredito) {
  if (o.tipoRegistro == TipoRegistro::StudiSettore || !parcelle(LivelloModificaParcelle)) return {};
  const QString tipo = notaCredito ? QString::fromUtf8(NotaCreditoCliente) : TipoDocumentoRegistro(o.tipoRegistro);
  // Only the fee note register passes its series on; the other registers send 0.
  const int sezionale = o.tipoRegistro == TipoRegistro::Parcelle ? o.sezionale : 0;
  const EsitoWizardParcella w = EseguiWizardParcella(tipo, 0, 0, 0, sezionale);
  // A wizard that ends without a document key counts as cancelled, and nothing is reported.
  if (w.documento <= 0) return {};
  return {true, w.documento, true, w.ricalcola, w.tipoTariffa > 0 ? w.tipoTariffa : 0};
}

// The returned key is that of the copy, not of the source document.
EsitoOperazioneRegistro duplica(db::Session& s, const OperazioneRegistro& o) {
  const Riga r = leggi(s, o.documento);
  if (!r.trovata || !parcelle(LivelloModificaParcelle)) return {};
  if (!shared::ChiediConfermaOK(QStringLiteral("Duplicare ") + testoSelezionato(r.tipo) + QLatin1Char('?'))) return {};
  QString errore;
  const qint64 id = DuplicaDocumento(s, o.documento, &errore);
  if (id <= 0) {
    shared::MessaggioErrore(QStringLiteral("Impossibile duplicare il documento"), errore);
    return {};
  }
  return {true, id, false, false, 0};
}

// Deletion needs its own level, LivelloEliminaParcelle, where the other handlers ask for the
// modify level.
EsitoOperazioneRegistro elimina(db::Session& s, const OperazioneRegistro& o) {
  const Riga r = leggi(s, o.documento);
  if (!r.trovata || !parcelle(LivelloEliminaParcelle)) return {};
  QString errore;
  // With the VAT register already printed no question is asked: the text EliminaDocumento leaves
  // in errore is shown and the result stays empty.
  if (StampatoRegistroIva(s, o.documento)) {
    EliminaDocumento(s, o.documento, &errore);
    shared::MostraMessaggio(errore);
    return {};
  }
  // The stronger warning needs both conditions, a printed document and a fee note or credit note.
  // A printed quote gets the plain question.
  const bool numerato = r.tipo == QLatin1String(ParcellaEmessa) || r.tipo == QLatin1String(NotaCreditoCliente);
  const QString domanda =
      r.stampata && numerato
          ? QString(QStringLiteral("Attenzione! E' stata richiesta la cancellazione di ") +
                (r.tipo == QLatin1String(NotaCreditoCliente) ? QStringLiteral("una nota di credito stampata")
                                                             : QStringLiteral("una parcella stampata")) +
                QStringLiteral(" in modo definitivo. Eventuali movimenti contabili collegati al documento non verranno "
                               "eliminati. Continuare?"))
          : QString(QStringLiteral("Eliminare ") + testoSelezionato(r.tipo) + QLatin1Char('?'));
  if (!shared::ChiediConfermaOK(domanda)) return {};
  if (!EliminaDocumento(s, o.documento, &errore)) {
    shared::MessaggioErrore(QStringLiteral("Impossibile eliminare il documento"), errore);
    return {};
  }
  return {true, 0, false, false, 0};
}

// Sets the outstanding balance by hand, and only from the fee note register.
EsitoOperazioneRegistro saldo(db::Session& s, const OperazioneRegistro& o) {
  const Riga r = leggi(s, o.documento);
  if (!r.trovata || !parcelle(LivelloModificaParcelle) || o.tipoRegistro != TipoRegistro::Parcelle) return {};
  const QLocale it(QLocale::Italian, QLocale::Italy);
  // The box starts from the current balance in Italian format, so 1234.5 appears as 1.234,50. A
  // cancelled box and a text LeggiImportoSaldo cannot read both leave the balance as it was,
  // without a message.
  const auto risposta =
      shared::ChiediTesto(QStringLiteral("Imposta saldo"), QStringLiteral("Importo saldo"), it.toString(r.saldo, 'f', 2));
  double importo = 0;
  if (!risposta || !LeggiImportoSaldo(*risposta, &importo)) return {};
  QString errore;
  if (!ImpostaSaldo(s, o.documento, importo, &errore)) {
    shared::MessaggioErrore(QStringLiteral("Impossibile impostare il saldo"), errore);
    return {};
  }
  return {true, o.documento, false, false, 0};
}

// Records a collection against a document that still has a positive balance. The dialog only
// gathers the data; RegistraIncasso does the writing.
EsitoOperazioneRegistro incasso(db::Session& s, const OperazioneRegistro& o) {
  const Riga r = leggi(s, o.documento);
  if (!r.trovata || r.saldo <= 0 || !contabilita()) return {};
  const bool primaNota = db::scalar(s, QStringLiteral("SELECT PRIMANOTA FROM PARAMETRI")).toBool();
  // The account proposed is CASSA when PRIMANOTA is set in PARAMETRI, otherwise the one stored in
  // CONTOINCASSI.
  const QString conto =
      primaNota ? QStringLiteral("CASSA") : db::scalar(s, QStringLiteral("SELECT CONTOINCASSI FROM PARAMETRI")).toString();
  // Read once, so that both dates handed to the dialog are the same day even around midnight.
  const QDate oggi = shared::Oggi();
  const EsitoIncasso e =
      EseguiIncassoParcella(r.saldo, conto, oggi, o.documento, r.tipo == QLatin1String(NotaCreditoCliente), oggi);
  if (!e.confermato) return {};
  // The members are filled by position: document, amount, allowance, account, due date, date.
  // Reordering the struct would swap values without an error wherever the types agree.
  Incasso i{o.documento, e.importo, e.abbuono, e.conto, e.scadenza, e.data};
  QString errore;
  if (!RegistraIncasso(s, i, &errore)) {
    shared::MessaggioErrore(QStringLiteral("Impossibile registrare l'incasso: il residuo del documento non è cambiato"),
                            errore);
    return {};
  }
  return {true, o.documento, false, false, 0};
}

// Registers a document that has no number yet. The type must be a numbered one, a client must be
// set and numero must be 0, which keeps a registered document from going through again.
EsitoOperazioneRegistro registrazione(db::Session& s, const OperazioneRegistro& o) {
  const Riga r = leggi(s, o.documento);
  if (!r.trovata || !TipoNumerato(r.tipo) || r.numero != 0 || r.cliente <= 0 || !contabilita()) return {};
  db::Query q(&s);
  q.setReadOnly(true);
  q.setSql(QStringLiteral("SELECT TIPOFATTURAPA, CODICEIPA, CODICEIPAPRIVATI, PEC FROM SOGGETTI WHERE CODICE = ?"));
  q.addBind(r.cliente);
  // Stays false when the client's row cannot be read, so such a client is treated like one with
  // incomplete data.
  bool completi = false;
  QString tipoPA;
  if (q.open() && !q.eof()) {
    tipoPA = q.value(0).toString();
    completi = shared::VerificaDestinatarioFatturaPA(tipoPA, q.value(1).toString(), q.value(2).toString(),
                                                     q.value(3).toString());
  }
  // The read is closed before the message box or the print dialog can open.
  q.close();
  const int sezionale =
      SezionaleRegistrazioneRegistro(completi, tipoPA, o.sezionale, int(shared::SezionaleDefault()));
  // Series 2 is the electronic one. With incomplete recipient data it can still come from the
  // series shown or from the default, and the procedure stops here before anything is printed or
  // numbered.
  if (sezionale == 2 && !completi) {
    shared::MostraMessaggio(QStringLiteral(
        "Per avviare la procedura di esportazione di una fattura elettronica è necessario specificare nei dati "
        "contabili del cliente il \"Codice Univoco ufficio\" (per fatture verso la Pubblica Amministrazione) oppure il "
        "\"Codice destinatario\" o indirizzo PEC (per fatture verso privati)"));
    return {};
  }
  EseguiStampaParcella(o.documento, sezionale, true);
  return {true, o.documento, false, false, 0};
}

// Shared by the three conversions; c selects the question, the operation and the closing message,
// which must agree with each other.
EsitoOperazioneRegistro converti(db::Session& s, const OperazioneRegistro& o, Conversione c) {
  const Riga r = leggi(s, o.documento);
  if (!r.trovata || !parcelle(LivelloModificaParcelle)) return {};
  if (!shared::ChiediConfermaOK(DomandaConversione(c))) return {};
  QString errore;
  if (!ConvertiDocumento(s, o.documento, c, &errore)) {
    shared::MessaggioErrore(QStringLiteral("Impossibile trasformare il documento"), errore);
    return {};
  }
  shared::MostraMessaggio(MessaggioConversione(c));
  return {true, 0, false, false, 0};
}

// Moves a document to another series, allowed only while it has no number, since the number
// belongs to the series it was given in.
EsitoOperazioneRegistro sposta(db::Session& s, const OperazioneRegistro& o) {
  const Riga r = leggi(s, o.documento);
  if (!r.trovata || r.numero != 0 || !TipoNumerato(r.tipo) || !parcelle(LivelloModificaParcelle)) return {};
  // The combo is never shown. It serves to let CaricaComboSezionali supply the texts and numbers
  // of the series.
  QComboBox combo;
  shared::CaricaComboSezionali(&combo, false);
  QStringList testi;
  QList<int> serie;
  // testi and serie grow together, so an index into one is valid in the other. With series 1, 2
  // and 3 and 2 on show, the lists hold 1 and 3, and choice 1 means series 3.
  for (int i = 0; i < combo.count(); ++i) {
    if (combo.itemData(i).toInt() == o.sezionale) continue;
    testi.append(combo.itemText(i));
    serie.append(combo.itemData(i).toInt());
  }
  const int scelta = shared::EseguiStringListSelection(testi, QStringLiteral("Selezione sezionale"), {}, false);
  // A cancelled dialog falls outside the range; the test must precede the access to serie.
  if (scelta < 0 || scelta >= serie.size()) return {};
  QString errore;
  if (!SpostaInSezionale(s, o.documento, serie[scelta], &errore)) {
    shared::MostraMessaggio(errore);
    return {};
  }
  return {true, 0, false, false, 0};
}

// Supplies the callbacks an electronic invoice action may need. They capture the session by
// reference and are meant for the duration of the call below.
void fatturaElettronica(db::Session& s, qint64 documento, int indice) {
  ContestoFatturaPA c;
  c.registra = [&s, documento] { return RegistraParcella(s, documento); };
  c.apriCartella = [](const QString& d) { shared::ApriUrl(QUrl::fromLocalFile(d)); };
  c.visualizza = [&s, documento](const QString& f) {
    shared::VisualizzaFatturaXML(
        f, db::scalar(s, QStringLiteral("SELECT DATA FROM FATTURE WHERE IDUNICO = ?"), {documento}).toDate());
  };
  // indice is cast straight to AzioneFatturaPA, so callers must reduce their own positions to 0..3
  // first.
  EseguiAzioneFatturaPA(s, documento, AzioneFatturaPA(indice), c);
}

}  // namespace

// Pure decision, kept apart from the database. Complete private data with series 2 shown and
// default 1 gives 1, with 3 shown gives 3; incomplete data with 2 shown gives 2, which
// registrazione then refuses.
int SezionaleRegistrazioneRegistro(bool datiCompleti, const QString& tipoFatturaPA, int sezionaleMostrato,
                                   int sezionaleDefault) {
  if (datiCompleti && tipoFatturaPA == QLatin1String("PA")) return 2;
  if (datiCompleti) return sezionaleMostrato > 0 && sezionaleMostrato != 2 ? sezionaleMostrato : sezionaleDefault;
  return sezionaleMostrato > 0 ? sezionaleMostrato : sezionaleDefault;
}

// Single entry for the register's commands. Positions not listed go to the general routine in the
// default branch, so a new case here takes that position away from it.
EsitoOperazioneRegistro EseguiComandoRegistro(const OperazioneRegistro& o) {
  db::Session* s = sessione();
  if (!s) return {};
  switch (o.posizione) {
    case AzioneRegistro::Appendi: return appendi(o, false);
    case AzioneRegistro::NotaDiCredito: return appendi(o, true);
    case AzioneRegistro::Duplica: return duplica(*s, o);
    case AzioneRegistro::Elimina: return elimina(*s, o);
    case 19: return saldo(*s, o);
    case 30: return sposta(*s, o);
    case 23: {
      // The import returns the key of the document it created; 0 or less means nothing was
      // imported and the result asks for nothing.
      const qint64 id = EseguiImportaZid();
      return {id > 0, id, id > 0, true, 0};
    }
    // Exporting changes nothing in the register, hence the empty result.
    case 24: EseguiEsportaZid(o.documento); return {};
    case 26:
    case 27:
    case 28:
    case 29:
      // Positions 26 to 29 become actions 0 to 3; position 28, for instance, is action 2.
      if (o.documento > 0) fatturaElettronica(*s, o.documento, o.posizione - 26);
      return {true, o.documento, false, false, 0};
    case VoceRegistro::Incasso: return incasso(*s, o);
    case VoceRegistro::Registrazione: return registrazione(*s, o);
    case VoceRegistro::AvvisoInParcella: return converti(*s, o, Conversione::AvvisoInParcella);
    case VoceRegistro::PreventivoInAvviso: return converti(*s, o, Conversione::PreventivoInAvviso);
    case VoceRegistro::PreventivoInParcella: return converti(*s, o, Conversione::PreventivoInParcella);
    case VoceRegistro::SchemiParcella:
      if (parcelle(LivelloModificaParcelle)) EseguiSchemiParcelle(true);
      return {};
    case VoceRegistro::ModelliStampa:
      // The print dialog in its models mode, on the current document and series 1.
      if (const auto& stampa = shared::ServiziAree::stampe().stampaParcella;
          stampa && o.documento > 0 && parcelle(LivelloModificaParcelle))
        stampa(o.documento, true, {}, {}, false, 1);
      return {true, o.documento, false, false, 0};
    default: {
      EsitoOperazioneRegistro e;
      e.rileggi = EseguiOperazioneRegistro(o.posizione, o.tipoRegistro, o.documento);
      // The new document's key is asked for only when the operation reports a change and the hook
      // is set; otherwise it is 0.
      e.creato = e.rileggi && ingressi().documentoCreato ? ingressi().documentoCreato() : 0;
      return e;
    }
  }
}

// Decides whether a menu entry shows and, for the collection entry, which caption it has.
// didascalia may be null.
bool VoceRegistroVisibile(const OperazioneRegistro& o, QString* didascalia) {
  db::Session* s = sessione();
  // Relies on the register types from Parcelle to Preventivi being consecutive values.
  if (!s || o.tipoRegistro < TipoRegistro::Parcelle || o.tipoRegistro > TipoRegistro::Preventivi) return false;
  // The row may be missing. The cases that compare only the type still answer false then, because
  // the type is empty.
  const Riga r = leggi(*s, o.documento);
  switch (o.posizione) {
    case VoceRegistro::Incasso:
      if (r.tipo == QLatin1String(NotaCreditoCliente) && didascalia) *didascalia = QStringLiteral("Pagamento nota ...");
      else if (didascalia) *didascalia = QStringLiteral("Incasso parcella ...");
      // Same conditions as in incasso; the two have to change together, or the menu offers an
      // entry that does nothing.
      return r.trovata && r.saldo > 0 && contabilita();
    case VoceRegistro::Registrazione:
      // Repeats the test at the head of registrazione and must follow it.
      return r.trovata && TipoNumerato(r.tipo) && r.numero == 0 && r.cliente > 0 && contabilita();
    case VoceRegistro::AvvisoInParcella: return r.tipo == QLatin1String(AvvisoParcella);
    case VoceRegistro::PreventivoInAvviso:
    case VoceRegistro::PreventivoInParcella: return r.tipo == QLatin1String(Preventivo);
    case VoceRegistro::SchemiParcella: return true;
    case VoceRegistro::ModelliStampa: return bool(shared::ServiziAree::stampe().stampaParcella);
    default: return false;
  }
}

// Assigns the functions to hooks other areas call. Each assignment replaces what the hook held
// before.
void RegistraGestioneParcelle() {
  ingressi().operazioneRegistroSezionale = EseguiComandoRegistro;
  ingressi().voceRegistroVisibile = VoceRegistroVisibile;
  ingressi().selezioneAcconti = EseguiParcelleAcconto;
  RegistraWizardDM();
  ingressi().importaSpesePratica = EseguiImportaSpesePrestazioni;
  // The false here distinguishes choosing a scheme from the true that the SchemiParcella command
  // passes.
  shared::RegistraSceltaSchemaParcella([] { return EseguiSchemiParcelle(false); });
  // This hook numbers the same four actions 20 to 23, unlike the 26 to 29 of
  // EseguiComandoRegistro. Other positions are ignored.
  ingressi().fatturaElettronica = [](int posizione, qint64 documento) {
    if (db::Session* s = sessione(); s && posizione >= 20 && posizione <= 23) fatturaElettronica(*s, documento, posizione - 20);
  };
  shared::ServiziAree::parcelle().selectFatture = EseguiSelectFatture;
  shared::ServiziAree::parcelle().giveMeDate = EseguiGiveMeDate;
  // The received invoices ask for a series, pick the document a movement refers to
  // and show a protocol entry (through whatever opens register entries).
  auto& ricevute = shared::ServiziAree::fattureRicevute();
  ricevute.chiediSezionale = EseguiChiediSezionale;
  ricevute.selectFatture = [] { return EseguiSelectFatture(QString()); };
  ricevute.dettaglioRegistro = [](qint64 voce) {
    // The hook is looked up at each call and not at registration, so it may be filled later; while
    // it is empty the answer is false.
    const auto& apri = shared::ServiziAree::azioniRecord().dettaglioRegistro;
    return voce > 0 && apri && apri(voce, shared::ChiamanteRegistro::Protocolli);
  };
  // Reopens the wizard on an existing document with its type, client, matter and series taken from
  // the row. True means the wizard returned a document.
  ingressi().wizardParcella = [](qint64 documento) {
    db::Session* s = sessione();
    if (!s) return false;
    db::Query q(s);
    q.setReadOnly(true);
    q.setSql(QStringLiteral("SELECT TIPODOCUMENTO, CODICECLIENTE, PRATICA, SEZIONALE FROM FATTURE WHERE IDUNICO = ?"));
    q.addBind(documento);
    if (!q.open() || q.eof()) return false;
    const QString tipo = q.value(0).toString();
    const qint64 cliente = q.value(1).toLongLong(), pratica = q.value(2).toLongLong(), sezionale = q.value(3).toLongLong();
    // The values are already copied out, so the query need not stay open while the wizard runs.
    q.close();
    return EseguiWizardParcella(tipo, documento, cliente, pratica, sezionale > 1 ? sezionale : 1).documento > 0;
  };
}

}  // namespace feenotes
