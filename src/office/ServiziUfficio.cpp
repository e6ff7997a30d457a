/*
 * Connects the office area to the rest of the program by storing its functions in the shared
 * service tables, which other areas call without including the office headers. registraServizi
 * does the wiring and must run before those services are used; it also registers the office pages,
 * with the protocol register's own entries kept together in registraRegistro. Composing a fee note
 * needs more than forwarding, so ComponiParcella first opens and positions the tables that the
 * text composer reads. VociMenu hands the main window its buttons by name, with a result telling
 * whether its own data must be read again.
 */
#include "office/ServiziUfficio.h"

#include "office/CalcolatriceDate.h"
#include "office/TabelleRiferimento.h"
#include "office/ChiediProtocollo.h"
#include "office/Circolari.h"
#include "office/DettaglioRegistro.h"
#include "office/RegistroProtocolli.h"
#include "office/StampaRegistro.h"
#include "office/PostaForm.h"
#include "office/ComponiTesti.h"
#include "office/ComponiDocumentiVQT.h"
#include "office/FinestraDocumento.h"
#include "office/GestioneRisorse.h"
#include "office/DefinizioneVariabili.h"
#include "office/DocumentoIncarico.h"
#include "platform/db/Table.h"
#include "shared/dati/AccessoDati.h"
#include "shared/documenti/DocumentiTesto.h"
#include "shared/documenti/ElenchiVariabili.h"
#include "shared/dati/Globali.h"
#include "shared/dati/Messaggi.h"
#include "shared/servizi/ServiziAree.h"
#include "shared/servizi/ServiziPagineContabili.h"
#include "shared/servizi/ServiziPratiche.h"
#include "shared/servizi/ServiziStampe.h"
#include "shared/servizi/ServiziUfficio.h"

#include <QObject>

namespace office {

namespace {

// The table is named after its contents, "TableFATTURE" for FATTURE, and belongs to `padre`, which
// destroys it. When opening fails the caller gets null, but the object still goes away with its
// parent.
db::Table* apri(QObject* padre, const QString& nome, db::Session& s) {
  auto* t = new db::Table(padre);
  t->setObjectName(QStringLiteral("Table") + nome);
  t->setSession(&s);
  t->setTableName(nome);
  t->setReadOnly(false);
  return t->open() ? t : nullptr;
}

}  // namespace

// The fee-note print's context: the document, its lines in their order, the
// studio's heading and the client, as the print dialog shows them.
bool ComponiParcella(qint64 documento, const QString& modello, const QString& uscita, bool apriDocumento) {
  db::Session* s = shared::SessioneDati();
  if (!s) return false;
  // Stands in for the print dialog: the composer receives this object, with the tables as its
  // children. It lives on the stack, so the tables close when the function returns, on the early
  // exits too.
  QObject contesto;
  contesto.setObjectName(QStringLiteral("StampaParcellaForm"));
  db::Table* fatture = apri(&contesto, QStringLiteral("FATTURE"), *s);
  db::Table* dettagli = apri(&contesto, QStringLiteral("DETTAGLI"), *s);
  db::Table* intestazione = apri(&contesto, QStringLiteral("INTESTAZIONE"), *s);
  db::Table* soggetti = apri(&contesto, QStringLiteral("SOGGETTI"), *s);
  // The search comes last, so it runs only with all four tables open, and it leaves FATTURE on the
  // document; an unknown number ends here with the same message as a table that did not open.
  if (!fatture || !dettagli || !intestazione || !soggetti || !fatture->locate(QStringLiteral("IDUNICO"), {documento})) {
    shared::MessaggioErrore(QStringLiteral("Impossibile leggere il documento da comporre"));
    return false;
  }
  // Equal lower and upper bounds keep the lines of this document alone: for document 42 the range
  // runs from 42 to 42.
  dettagli->setRange(QVariantList{documento}, QVariantList{documento});
  dettagli->first();
  intestazione->first();
  // Uses the document's own CODICECLIENTE, so FATTURE must already stand on the right record.
  soggetti->locate(QStringLiteral("CODICE"), {fatture->value(QStringLiteral("CODICECLIENTE"))});
  return EseguiComponiTesti(&contesto, modello, uscita, apriDocumento);
}

// Assigns functions and registers pages, without opening a window or a table; the work starts when
// another area calls one of them.
void registraServizi() {
  auto& u = shared::ServiziAree::ufficio();
  u.creaTabellaDocumento = [](db::Table& t, QString* e) { return CreaTabellaDocumento(t, e); };
  u.componiTesti = [](QObject* form, const QString& base, const QString& uscita, bool apriDoc) {
    return EseguiComponiTesti(form, base, uscita, apriDoc);
  };
  u.circolari = [](const QString& base, QAbstractItemView* griglia) { EseguiCircolari(base, griglia); };
  u.finestraDocumento = [](const QString& file) { return ApriFinestraDocumento(file); };
  // The same composer as above for the case area, whose service passes a QWidget instead of a
  // QObject.
  shared::ServiziAree::pratiche().componiTesti = [](QWidget* form, const QString& base, const QString& uscita, bool apriDoc) {
    return EseguiComponiTesti(form, base, uscita, apriDoc);
  };
  // The print service is given a document's number rather than a form, so it goes to
  // ComponiParcella, which builds the context the composer expects.
  shared::ServiziAree::stampe().componiTesti = ComponiParcella;
  shared::ServiziAree::pratiche().chiediProtocollo = [] { return EseguiChiediProtocollo(); };
  u.componiDocumentiVQT = [](int tipo, bool nuovo, qint64 soggetto, const QString& dati, qint64 fattura) {
    return EseguiComponiDocumentiVQT(tipo, nuovo, soggetto, dati, fattura);
  };
  shared::ServiziAree::azioniRecord().componiDocumentoIncarico = [](int tipo, const QVariantMap& record) {
    ComponiDocumentoIncarico(tipo, record);
  };
  registraRegistro();
  registraPaginaPosta();
  registraPaginaRisorse();
}

// The protocol register: its page, the entry editor and the prints, for every area
// that lists or opens register entries.
void registraRegistro() {
  // The page comes first, then the calls through which the other areas edit, pick or print entries
  // without knowing the form.
  registraPaginaRegistroProtocolli();
  shared::ServiziAree::azioniRecord().dettaglioRegistro = [](qint64 voce, shared::ChiamanteRegistro da) {
    using C = shared::ChiamanteRegistro;
    // Turns the caller into the editor's four flags. Protocolli gives true, false, false, false,
    // the same values the register page passes itself; Ricerca gives true, false, true, false;
    // Agenda gives false, true, true, false; Pratica gives false, false, true, true.
    const bool protocolli = da == C::Protocolli || da == C::Ricerca;
    return EseguiDettaglioRegistro(voce, protocolli, da == C::Agenda, da != C::Protocolli, da == C::Pratica);
  };
  shared::ServiziAree::pagineContabili().registroProtocolli = [](const QString& d) { return EseguiRegistroProtocolli(d); };
  // With no table handed over, the print is told what to list by a key: here the case, in the next
  // line the user, with 0 in the other place.
  shared::ServiziAree::pratiche().stampaRegistroPratica = [](qint64 pratica) { EseguiStampaRegistro(nullptr, pratica, 0); };
  shared::ServiziAree::ufficio().stampaRegistro = [](qint64 utente) { EseguiStampaRegistro(nullptr, 0, utente); };
}

// Pairs a button's name with what it runs. The result is true when the main window must read its
// data again, which only btnTabellaComuni asks for. The short entries use the comma operator: the
// dialog runs first, its own result is dropped and the value after the comma is returned.
QList<QPair<QString, std::function<bool()>>> VociMenu() {
  return {{QStringLiteral("btnDefinizioneVariabili"), [] {
             EseguiDefinizioneVariabili();
             return false;
           }},
          {QStringLiteral("btnModificaTestiBase"), [] {
             // The text program gets the lists of variables and fields it offers.
             shared::ScriviFileVariabili();
             // Started after the lists are written, so that the program finds the current ones
             // when it opens.
             shared::AvviaProgrammaTesti(shared::CartellaProgrammaTesti, QString(), shared::OpzioniProgrammaTesti(),
                                         shared::CartellaModelli());
             return false;
           }},
          {QStringLiteral("btnCalcolatriceDate"), [] {
             EseguiCalcDate();
             return false;
           }},
          {QStringLiteral("btnTabellaProgressivi"), [] { return EseguiTabellaProgressivi(), false; }},
          // The main window re-reads its municipalities after this one.
          {QStringLiteral("btnTabellaComuni"), [] { return EseguiTabellaComuni(), true; }},
          {QStringLiteral("btnTabellaCategorie"), [] { return EseguiTabellaCategorie(), false; }},
          {QStringLiteral("btnTabellaMoltiplicatori"), [] { return EseguiTabellaMoltiplicatori(), false; }},
          {QStringLiteral("btnTabellaUsufrutto"), [] { return EseguiTabellaUsufrutto(), false; }},
          {QStringLiteral("btnTabellaTassiLegali"), [] { return EseguiTabellaTassoLegale(), false; }},
          {QStringLiteral("btnTabellaIndiciIstat"), [] { return EseguiIndiciIstat(), false; }},
          {QStringLiteral("btnTabellaRaccordoISTAT"), [] { return EseguiRaccordiIstat(), false; }},
          {QStringLiteral("btnCalcolaISTAT"), [] { return EseguiCalcolaIstat(), false; }}};
}

}  // namespace office
