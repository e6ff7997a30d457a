/*
 * Turns a fee note and its related records into the XML tree of an Italian electronic invoice
 * (FatturaPA), or stops at the first required value that is missing and reports the wizard page
 * and field to correct. One writer object serves one document: it works out the VAT rule of the
 * pension fund first, then fills header and body in schema order, because FatturaPA elements form
 * a fixed sequence. The steps share that rule, a cache of VAT rules by code and the recorded
 * problem. The caller's document is replaced only when the whole tree has been built.
 */
#include "einvoice/ScritturaFatturaPA.h"

#include "einvoice/TestiFatturaPA.h"
#include "platform/xml/Documento.h"
#include "shared/dati/Date.h"
#include "shared/documenti/FatturaPAFile.h"
#include "shared/dati/Numeri.h"
#include "shared/dati/OperazioniRecord.h"

#include <QFile>
#include <QFileInfo>
#include <QLocale>
#include <cmath>

namespace einvoice {

namespace {

// From this date the detailed natures (N2.1, N3.1 and so on) take the place of the generic ones.
// RegolaNatura compares both the document date and today's date with it.
const QDate kDettaglioNature(2021, 1, 1);

QString S(const char* t) { return QString::fromUtf8(t); }

// Spaces around the text and letter case do not matter. Every other value, the empty one included,
// counts as an organisation and is written with a Denominazione instead of Nome and Cognome.
bool fisica(const QString& natura) { return natura.trimmed().toUpper() == QLatin1String("PERSONA FISICA"); }

// Writes an element only when its fitted text is not empty.
void seNonVuoto(xml::Nodo& padre, const char* nome, const QString& testo) {
  // An optional element may be absent, while an empty one would break the length or pattern rule
  // of its type.
  if (!testo.isEmpty()) padre.aggiungiFiglio(S(nome), testo);
}

// Unlike seNonVuoto this writes the element at zero too, so an optional amount needs its own test
// before the call, as the stamp duty has in datiGenerali.
void importo(xml::Nodo& padre, const char* nome, double valore) { padre.aggiungiFiglio(S(nome), FormattaImportoXML(valore)); }

// The match is exact: "E15" and "E15.2" give different texts. A code not in the table gives an
// empty string, which makes riepilogo leave RiferimentoNormativo out.
QString riferimentoNormativo(const QString& codice) {
  static const QHash<QString, QString> t{
      {QStringLiteral("E08"), QStringLiteral("Non imponibile (Art. 8 - DPR 633/72)")},
      {QStringLiteral("E10"), QStringLiteral("Esente (Art. 10 - DPR 633/72)")},
      {QStringLiteral("E15"), QStringLiteral("Escluso (Art. 15 - DPR 633/72)")},
      {QStringLiteral("E15.2"), QStringLiteral("Escluso (Art. 15 punto 2 - DPR 633/72)")},
      {QStringLiteral("E15.3"), QStringLiteral("Escluso (Art. 15 punto 3 - DPR 633/72)")},
      {QStringLiteral("244"), QStringLiteral("Esente (Art. 1, comma 100, Legge 244/2007)")},
      {QStringLiteral("FORF"), QStringLiteral("Operazione non soggetta (art. 1, commi 54-89, L. 190/2014)")},
  };
  return t.value(codice);
}

// The fund's rule, the cache and the recorded problem belong to a single document, so an instance
// must not be reused for another. It holds references to the data and the choices, which must
// outlive it; GeneraXMLFatturaPA keeps it on the stack for one call.
class Scrittore {
 public:
  // An invalid day in the choices falls back to the current date, so a caller can fix the day that
  // the nature rules see. The format is worked out once here because the root attribute, the
  // recipient code and the PEC address all depend on it.
  Scrittore(const DatiFatturaPA& d, const ScelteFatturaPA& s)
      : d_(d), s_(s), oggi_(s.oggi.isValid() ? s.oggi : shared::Oggi()),
        dataDoc_(d.documento.data(QStringLiteral("DATA"))), formato_(FormatoTrasmissione(d)) {}

  bool scrivi(xml::Documento* out, ProblemaFatturaPA* problema);

 private:
  // Records where and why the work stopped and returns false, so that a step can report and leave
  // in one return statement. The callers pass that false straight up to scrivi, which copies the
  // record out; a step that went on after it could overwrite the first problem with a later one.
  bool ferma(PaginaWizard pagina, const char* campo, const QString& messaggio) {
    problema_ = {pagina, S(campo), messaggio};
    return false;
  }
  // The rule once per code: a long invoice repeats few codes.
  AliquotaNatura regola(const QString& codice, bool cassa = false) {
    // The fund's rule goes round the cache because the same code can give another nature there:
    // FORF with no nature in the code table becomes N2.1 for the fund and N2.2 for a line. The
    // cache is keyed by code alone and would mix the two.
    if (cassa) return RegolaNatura(d_, codice, oggi_, true);
    auto it = regole_.constFind(codice);
    if (it == regole_.cend()) it = regole_.insert(codice, RegolaNatura(d_, codice, oggi_, false));
    return *it;
  }
  // Tells whether the generic natures still apply. The RF19 deductions in righe use it to choose
  // between N2 and N2.2, as they do not go through RegolaNatura.
  bool vxml13() const { return d_.documento.testo(QStringLiteral("VXML")) == QLatin1String("1.3") && dataDoc_ < kDettaglioNature; }

  bool anagrafica(xml::Nodo padre, const Record& r, const char* natura, const char* cognome, const char* nome, const char* titolo,
                  PaginaWizard pagina, const QString& chi);
  bool sede(xml::Nodo padre, const Record& r, const char* ind, const char* civ, const char* cap, const char* com, const char* prov,
            const QString& nazione, PaginaWizard pagina, const QString& chi);
  void trasmissione(xml::Nodo header);
  bool cedente(xml::Nodo header);
  bool cessionario(xml::Nodo header);
  void intermediario(xml::Nodo header);
  bool datiGenerali(xml::Nodo body);
  bool casse(xml::Nodo dgd);
  void commesse(xml::Nodo dg);
  void collegate(xml::Nodo dg);
  void righe(xml::Nodo dbs);
  void riepilogo(xml::Nodo dbs);
  void pagamento(xml::Nodo body);
  void allegati(xml::Nodo body);
  // Serves this document and the linked ones alike, so the number in DatiFattureCollegate is
  // composed in the same way as the Numero of the invoice it points to.
  QString numeroDocumento(const Record& f) const {
    return shared::NumeroDocumentoConSezionale(f.intero(QStringLiteral("NUMDOCUMENTO")), f.intero(QStringLiteral("SEZIONALE")), f.data(QStringLiteral("DATA")));
  }

  const DatiFatturaPA& d_;
  const ScelteFatturaPA& s_;
  QDate oggi_;
  QDate dataDoc_;
  QString formato_;
  // Set at the start of scrivi when a fund or INPS contribution applies and its VAT code is filled
  // in. Both casse and riepilogo read it, so it has to be ready before them.
  AliquotaNatura cassaIva_;
  QHash<QString, AliquotaNatura> regole_;
  // Has a meaning only after ferma has run.
  ProblemaFatturaPA problema_;
};

// Shared by seller and customer: the character parameters are the names of the fields to read, and
// chi completes the message, as in "dello studio". The surname field doubles as company name for
// an organisation. A failed check leaves the node half filled, but scrivi then drops the whole
// tree.
bool Scrittore::anagrafica(xml::Nodo padre, const Record& r, const char* natura, const char* cognome, const char* nome,
                           const char* titolo, PaginaWizard pagina, const QString& chi) {
  xml::Nodo a = padre.aggiungiFiglio(QStringLiteral("Anagrafica"));
  if (!fisica(r.testo(S(natura)))) {
    const QString den = TestoLatino(r.testo(S(cognome)), 80);
    if (den.isEmpty()) return ferma(pagina, cognome, QStringLiteral("Indicare la ragione sociale ") + chi);
    a.aggiungiFiglio(QStringLiteral("Denominazione"), den);
  } else {
    // Emptiness is tested on the fitted text and not on the raw field, since the fitted text is
    // what would be written.
    const QString n = TestoLatino(r.testo(S(nome)), 60);
    const QString c = TestoLatino(r.testo(S(cognome)), 60);
    if (n.isEmpty()) return ferma(pagina, nome, QStringLiteral("Indicare il nome ") + chi);
    if (c.isEmpty()) return ferma(pagina, cognome, QStringLiteral("Indicare il cognome ") + chi);
    a.aggiungiFiglio(QStringLiteral("Nome"), n);
    a.aggiungiFiglio(QStringLiteral("Cognome"), c);
  }
  seNonVuoto(a, "Titolo", TitoloXML(r.testo(S(titolo))));
  return true;
}

// Shared by seller and customer like anagrafica. The country decides two rules here: how a missing
// postcode is treated and whether a province is written. Street, postcode and town are required;
// the house number is not.
bool Scrittore::sede(xml::Nodo padre, const Record& r, const char* ind, const char* civ, const char* cap, const char* com,
                     const char* prov, const QString& nazione, PaginaWizard pagina, const QString& chi) {
  xml::Nodo s = padre.aggiungiFiglio(QStringLiteral("Sede"));
  const QString indirizzo = TestoLatino(r.testo(S(ind)), 60);
  if (indirizzo.isEmpty()) return ferma(pagina, ind, QStringLiteral("Indicare l'indirizzo ") + chi);
  s.aggiungiFiglio(QStringLiteral("Indirizzo"), indirizzo);
  seNonVuoto(s, "NumeroCivico", TestoBase(r.testo(S(civ)), 8));
  QString c = CapXML(r.testo(S(cap)));
  // A foreign address has no Italian postcode: the exchange system expects zeros.
  if (c.isEmpty() && nazione != QLatin1String("IT")) c = QStringLiteral("00000");
  // Only an Italian address can still have an empty postcode here, as a foreign one has just
  // received zeros. The message quotes the field as it was typed, so the user can see what was
  // refused.
  if (c.isEmpty())
    return ferma(pagina, cap, QStringLiteral("Il CAP ") + chi + QStringLiteral(" deve essere di cinque cifre (") + r.testo(S(cap)) + QStringLiteral(")"));
  s.aggiungiFiglio(QStringLiteral("CAP"), c);
  const QString comune = TestoLatino(r.testo(S(com)), 60);
  if (comune.isEmpty()) return ferma(pagina, com, QStringLiteral("Indicare il comune ") + chi);
  s.aggiungiFiglio(QStringLiteral("Comune"), comune);
  const QString p = SiglaXML(r.testo(S(prov)));
  // "EE" stands for abroad and is no province. When the test fails the element is left out and the
  // work goes on, because Provincia is optional in the schema.
  if (nazione == QLatin1String("IT") && p.size() == 2 && p != QLatin1String("EE")) s.aggiungiFiglio(QStringLiteral("Provincia"), p);
  s.aggiungiFiglio(QStringLiteral("Nazione"), nazione);
  return true;
}

// Says who sends the file and where it is delivered. The TRASMITTENTE flag picks both the identity
// and the contacts, so a separate transmitter is never shown with the firm's telephone or email.
void Scrittore::trasmissione(xml::Nodo header) {
  const Record& st = d_.studio;
  const bool trasm = st.vero(QStringLiteral("TRASMITTENTE"));
  xml::Nodo dt = header.aggiungiFiglio(QStringLiteral("DatiTrasmissione"));
  xml::Nodo id = dt.aggiungiFiglio(QStringLiteral("IdTrasmittente"));
  if (trasm) {
    id.aggiungiFiglio(QStringLiteral("IdPaese"), SiglaXML(st.testo(QStringLiteral("TRASMITTENTEPAESE"))));
    id.aggiungiFiglio(QStringLiteral("IdCodice"), SiglaXML(st.testo(QStringLiteral("TRASMITTENTEPIVA"))).left(28));
  } else {
    const QString cf = st.testo(QStringLiteral("CODFIS"));
    id.aggiungiFiglio(QStringLiteral("IdPaese"), QStringLiteral("IT"));
    // The tax code comes first and the VAT number stands in only when it is empty. IdCodice holds
    // at most 28 characters, hence the cut here and in the other VAT identifiers.
    id.aggiungiFiglio(QStringLiteral("IdCodice"), SiglaXML(cf.isEmpty() ? st.testo(QStringLiteral("PIVA")) : cf).left(28));
  }
  // A trial file carries 0 in place of the progressive number given in the choices.
  dt.aggiungiFiglio(QStringLiteral("ProgressivoInvio"), s_.prova ? QStringLiteral("0") : QString::number(s_.progressivo));
  dt.aggiungiFiglio(QStringLiteral("FormatoTrasmissione"), formato_);
  const Record& cl = d_.cliente;
  QString codice;
  if (formato_ == QLatin1String("FPR12")) {
    codice = SiglaXML(cl.testo(QStringLiteral("CODICEIPAPRIVATI")));
    // A private recipient's code has exactly seven characters. Any other length, the empty one
    // included, becomes seven zeros: "ABC12" turns into "0000000", and this also lets the PEC
    // address be written further down.
    if (codice.size() != 7) codice = QStringLiteral("0000000");
  } else {
    codice = SiglaXML(cl.testo(QStringLiteral("CODICEIPA")));
  }
  dt.aggiungiFiglio(QStringLiteral("CodiceDestinatario"), codice);
  const QString tel = TelefonoXML(st.testo(trasm ? QStringLiteral("TRASMITTENTETEL") : QStringLiteral("TELEFONO")));
  const QString mail = TestoBase(st.testo(trasm ? QStringLiteral("TRASMITTENTEEMAIL") : QStringLiteral("EMAIL")), 256);
  // The container is created only when it will have a child, so no empty ContattiTrasmittente is
  // left in the file.
  if (!tel.isEmpty() || !mail.isEmpty()) {
    xml::Nodo c = dt.aggiungiFiglio(QStringLiteral("ContattiTrasmittente"));
    seNonVuoto(c, "Telefono", tel);
    seNonVuoto(c, "Email", mail);
  }
  // A PEC address is read only beside the code of "no channel".
  const QString pec = TestoBase(cl.testo(QStringLiteral("PEC")), 256);
  if (formato_ == QLatin1String("FPR12") && codice == QLatin1String("0000000") && !pec.isEmpty())
    dt.aggiungiFiglio(QStringLiteral("PECDestinatario"), pec);
}

// Writes the firm as the seller. VAT number, name, tax regime and address stop the work when
// missing; register, REA and contact data are simply left out. The regime is edited on another
// wizard page than the rest, so its problem names StudioContabile. The calls follow the schema:
// name before professional register, regime after it, address outside DatiAnagrafici.
bool Scrittore::cedente(xml::Nodo header) {
  const Record& st = d_.studio;
  xml::Nodo cp = header.aggiungiFiglio(QStringLiteral("CedentePrestatore"));
  xml::Nodo da = cp.aggiungiFiglio(QStringLiteral("DatiAnagrafici"));
  const QString piva = SiglaXML(st.testo(QStringLiteral("PIVA")));
  if (piva.isEmpty()) return ferma(PaginaWizard::Studio, "PIVA", QStringLiteral("Indicare la partita IVA dello studio"));
  xml::Nodo iva = da.aggiungiFiglio(QStringLiteral("IdFiscaleIVA"));
  iva.aggiungiFiglio(QStringLiteral("IdPaese"), QStringLiteral("IT"));
  iva.aggiungiFiglio(QStringLiteral("IdCodice"), piva.left(28));
  seNonVuoto(da, "CodiceFiscale", SiglaXML(st.testo(QStringLiteral("CODFIS"))));
  if (!anagrafica(da, st, "NATURA", "COGNOME-RAGSOC", "NOME", "TITOLO", PaginaWizard::Studio, QStringLiteral("dello studio"))) return false;
  seNonVuoto(da, "AlboProfessionale", TestoLatino(st.testo(QStringLiteral("ALBO")), 60));
  const QString provAlbo = SiglaXML(st.testo(QStringLiteral("PROVINCIAALBO")));
  if (provAlbo.size() == 2) da.aggiungiFiglio(QStringLiteral("ProvinciaAlbo"), provAlbo);
  seNonVuoto(da, "NumeroIscrizioneAlbo", TestoBase(st.testo(QStringLiteral("NUMEROALBO")), 60));
  if (st.data(QStringLiteral("DATAALBO")).isValid()) da.aggiungiFiglio(QStringLiteral("DataIscrizioneAlbo"), FormattaDataXML(st.data(QStringLiteral("DATAALBO"))));
  const QString regime = SiglaXML(st.testo(QStringLiteral("REGIMEFISCALEFATTURA")));
  if (regime.isEmpty()) return ferma(PaginaWizard::StudioContabile, "REGIMEFISCALEFATTURA", QStringLiteral("Indicare il regime fiscale"));
  da.aggiungiFiglio(QStringLiteral("RegimeFiscale"), regime);
  if (!sede(cp, st, "SEDEINDIRIZZO", "SEDENCIVICO", "SEDECAP", "SEDECOMUNE", "SEDEPROVINCIA", QStringLiteral("IT"), PaginaWizard::Studio,
            QStringLiteral("dello studio")))
    return false;
  const QString ufficio = SiglaXML(st.testo(QStringLiteral("REAUFFICIO")));
  // The office decides for the whole block: without it, number, capital and liquidation state are
  // ignored even when filled in.
  if (!ufficio.isEmpty()) {
    xml::Nodo rea = cp.aggiungiFiglio(QStringLiteral("IscrizioneREA"));
    rea.aggiungiFiglio(QStringLiteral("Ufficio"), ufficio);
    rea.aggiungiFiglio(QStringLiteral("NumeroREA"), TestoBase(st.testo(QStringLiteral("REANUMERO")), 20));
    importo(rea, "CapitaleSociale", st.numero(QStringLiteral("REACAPITALE")));
    seNonVuoto(rea, "SocioUnico", SiglaXML(st.testo(QStringLiteral("REASOCIOUNICO"))));
    const QString liq = SiglaXML(st.testo(QStringLiteral("REASTATOLIQUIDAZIONE")));
    // The state is mandatory inside IscrizioneREA, so an empty field is written as LN, meaning not
    // in liquidation.
    rea.aggiungiFiglio(QStringLiteral("StatoLiquidazione"), liq.isEmpty() ? QStringLiteral("LN") : liq);
  }
  const QString tel = TelefonoXML(st.testo(QStringLiteral("TELEFONO")));
  const QString fax = TelefonoXML(st.testo(QStringLiteral("FAX")));
  const QString mail = TestoBase(st.testo(QStringLiteral("EMAIL")), 256);
  if (!tel.isEmpty() || !fax.isEmpty() || !mail.isEmpty()) {
    xml::Nodo c = cp.aggiungiFiglio(QStringLiteral("Contatti"));
    seNonVuoto(c, "Telefono", tel);
    seNonVuoto(c, "Fax", fax);
    seNonVuoto(c, "Email", mail);
  }
  seNonVuoto(cp, "RiferimentoAmministrazione", TestoBase(st.testo(QStringLiteral("RIFAMM")), 20));
  return true;
}

// Writes the customer, whose identifiers depend on nature and country. An organisation gets its
// VAT number under its own country, an Italian individual gets VAT number and tax code as
// available, and a foreign individual gets one identifier in both places. Name and address then
// follow through the helpers used for the seller.
bool Scrittore::cessionario(xml::Nodo header) {
  const Record& cl = d_.cliente;
  const QString& paese = d_.paeseCliente;
  const QString natura = cl.testo(QStringLiteral("NATURA")).toUpper();
  // The country steers the identifiers, the postcode and the province, so it is checked before any
  // node is added. The field reported follows the nature: registered office for a legal person,
  // residence for the others.
  if (paese.isEmpty())
    return ferma(PaginaWizard::Cliente, natura == QLatin1String("PERSONA GIURIDICA") ? "NAZIONESEDELEG" : "NAZIONEDIRES",
                 S("Indicare nel campo Nazione del cliente la sigla di due lettere dello stato estero (ad esempio FR)"));
  const QString piva = SiglaXML(cl.testo(QStringLiteral("PIVA")));
  const QString cf = SiglaXML(cl.testo(QStringLiteral("CODFIS")));
  xml::Nodo cc = header.aggiungiFiglio(QStringLiteral("CessionarioCommittente"));
  xml::Nodo da = cc.aggiungiFiglio(QStringLiteral("DatiAnagrafici"));
  // Adds to the DatiAnagrafici node captured above. It must run before CodiceFiscale is added,
  // because the schema wants the VAT identifier first.
  auto idIva = [&](const QString& p, const QString& codice) {
    xml::Nodo iva = da.aggiungiFiglio(QStringLiteral("IdFiscaleIVA"));
    iva.aggiungiFiglio(QStringLiteral("IdPaese"), p);
    iva.aggiungiFiglio(QStringLiteral("IdCodice"), codice.left(28));
  };
  if (natura == QLatin1String("PERSONA GIURIDICA")) {
    // Neither identifier is required at this point. CodiceFiscale is an Italian code, so a foreign
    // organisation is identified by its VAT number alone.
    if (!piva.isEmpty()) idIva(paese, piva);
    if (paese == QLatin1String("IT") && !cf.isEmpty()) da.aggiungiFiglio(QStringLiteral("CodiceFiscale"), cf);
  } else if (paese == QLatin1String("IT")) {
    if (!piva.isEmpty()) idIva(QStringLiteral("IT"), piva);
    if (!cf.isEmpty()) da.aggiungiFiglio(QStringLiteral("CodiceFiscale"), cf);
  } else {
    // The tax code is preferred and the VAT number fills in for it. With no tax code and VAT
    // number "X123", that value goes into both IdCodice and CodiceFiscale, cut to the 28 and 16
    // characters the two elements allow.
    const QString id = cf.isEmpty() ? piva : cf;
    if (!id.isEmpty()) {
      idIva(paese, id);
      da.aggiungiFiglio(QStringLiteral("CodiceFiscale"), id.left(16));
    }
  }
  if (!anagrafica(da, cl, "NATURA", "COGNOME-RAGSOC", "NOME", "TITOLO", PaginaWizard::Cliente, QStringLiteral("del cliente"))) return false;
  // The address fields change with the nature, and with them the field named in a problem, so the
  // user is sent to the part of the customer's record that is really read.
  if (fisica(natura))
    return sede(cc, cl, "IDIRES", "NCIVICODIRES", "CAPDIRES", "LDIRES", "PDIRES", paese, PaginaWizard::Cliente, QStringLiteral("del cliente"));
  return sede(cc, cl, "ISEDELEG", "NCIVICOSEDELEG", "CAPSEDELEG", "LSEDELEG", "PSEDELEG", paese, PaginaWizard::Cliente,
              QStringLiteral("del cliente"));
}

// Writes the third party that issues the file on the firm's behalf, if one is set. It cannot stop
// the work, so its place in scrivi is fixed only by the schema: after the customer and before the
// body.
void Scrittore::intermediario(xml::Nodo header) {
  const Record& st = d_.studio;
  if (!st.vero(QStringLiteral("INTERMEDIARIO"))) return;
  xml::Nodo t = header.aggiungiFiglio(QStringLiteral("TerzoIntermediarioOSoggettoEmittente"));
  xml::Nodo da = t.aggiungiFiglio(QStringLiteral("DatiAnagrafici"));
  const QString piva = SiglaXML(st.testo(QStringLiteral("INTERMEDIARIOPIVA")));
  if (!piva.isEmpty()) {
    xml::Nodo iva = da.aggiungiFiglio(QStringLiteral("IdFiscaleIVA"));
    iva.aggiungiFiglio(QStringLiteral("IdPaese"), SiglaXML(st.testo(QStringLiteral("INTERMEDIARIOPAESE"))));
    iva.aggiungiFiglio(QStringLiteral("IdCodice"), piva.left(28));
  }
  seNonVuoto(da, "CodiceFiscale", SiglaXML(st.testo(QStringLiteral("INTERMEDIARIOCODFIS"))));
  // The name is written here and not through anagrafica, which would stop on a missing name and
  // gives no access to its node, needed below for CodEORI.
  xml::Nodo a = da.aggiungiFiglio(QStringLiteral("Anagrafica"));
  if (!fisica(st.testo(QStringLiteral("INTERMEDIARIONATURA")))) {
    a.aggiungiFiglio(QStringLiteral("Denominazione"), TestoLatino(st.testo(QStringLiteral("INTERMEDIARIOCOGNOME-RAGSOC")), 80));
  } else {
    a.aggiungiFiglio(QStringLiteral("Nome"), TestoLatino(st.testo(QStringLiteral("INTERMEDIARIONOME")), 60));
    a.aggiungiFiglio(QStringLiteral("Cognome"), TestoLatino(st.testo(QStringLiteral("INTERMEDIARIOCOGNOME-RAGSOC")), 60));
  }
  seNonVuoto(a, "Titolo", TitoloXML(st.testo(QStringLiteral("INTERMEDIARIOTITOLO"))));
  seNonVuoto(a, "CodEORI", TestoBase(st.testo(QStringLiteral("INTERMEDIARIOEORI")), 17));
  const QString emittente = SiglaXML(st.testo(QStringLiteral("INTERMEDIARIOEMITTENTE")));
  // SoggettoEmittente is a sibling of the block above, so it is added to the header. The early
  // return means it appears only together with an intermediary.
  if (!emittente.isEmpty()) header.aggiungiFiglio(QStringLiteral("SoggettoEmittente"), emittente);
}

// Writes one block for each social-security contribution. Without the ASSOCIATO flag there is a
// single fund, read from the document; with it, up to four funds from the parameters divide the
// document's total. The INPS contribution comes on top and does not depend on either.
bool Scrittore::casse(xml::Nodo dgd) {
  const Record& f = d_.documento;
  const Record& p = d_.parametri;
  // A null taxable amount leaves ImponibileCassa out, as happens for the divided funds. VAT rate
  // and nature come from cassaIva_ in every block, so all contributions are taxed alike.
  auto blocco = [&](const QString& tipo, double aliquota, double contributo, const double* imponibile, const QString& rifAmm) {
    xml::Nodo c = dgd.aggiungiFiglio(QStringLiteral("DatiCassaPrevidenziale"));
    c.aggiungiFiglio(QStringLiteral("TipoCassa"), SiglaXML(tipo));
    importo(c, "AlCassa", aliquota);
    importo(c, "ImportoContributoCassa", contributo);
    if (imponibile) importo(c, "ImponibileCassa", *imponibile);
    importo(c, "AliquotaIVA", cassaIva_.aliquota);
    seNonVuoto(c, "Natura", cassaIva_.natura);
    seNonVuoto(c, "RiferimentoAmministrazione", TestoBase(rifAmm, 20));
  };
  if (f.vero(QStringLiteral("CALCOLACASSA"))) {
    if (!p.vero(QStringLiteral("ASSOCIATO"))) {
      const double imp = f.numero(QStringLiteral("IMPONIBILECASSA"));
      if (f.testo(QStringLiteral("TIPOCASSA")).isEmpty())
        return ferma(PaginaWizard::Documento, "TIPOCASSA", QStringLiteral("Indicare la tipologia della cassa di previdenza"));
      blocco(f.testo(QStringLiteral("TIPOCASSA")), f.numero(QStringLiteral("ALIQUOTACASSA")), f.numero(QStringLiteral("TOTALECASSA")), &imp, f.testo(QStringLiteral("RIFAMMCASSA")));
    } else {
      // A fund takes part only when both its rate and its share are above zero. The list is built
      // before the amounts because the last fund is treated differently, and the last one in use
      // need not be number 4.
      QList<int> quote;
      for (int n = 1; n <= 4; ++n)
        if (p.numero(QStringLiteral("CASSA%1_ALIQUOTA").arg(n)) > 0 && p.numero(QStringLiteral("CASSA%1_QUOTA").arg(n)) > 0)
          quote.append(n);
      const double aliquotaCassa = p.numero(QStringLiteral("ALIQUOTACASSA"));
      // Guards the division below. With no fund in use the rate is not needed, so nothing stops.
      if (!quote.isEmpty() && aliquotaCassa <= 0)
        return ferma(PaginaWizard::Documento, "ALIQUOTACASSA", QStringLiteral("Aliquota della cassa di previdenza non indicata nei parametri"));
      const double totale = f.numero(QStringLiteral("TOTALECASSA"));
      double somma = 0;
      for (const int n : quote) {
        const double al = p.numero(QStringLiteral("CASSA%1_ALIQUOTA").arg(n));
        double contributo;
        if (n != quote.last()) {
          // The share is weighted by the fund's own rate against the overall one. With a total of
          // 90, an overall rate of 3 and two funds at 4 and 2 with shares of 50 each, the first
          // gets 90 * 4 * 50 / 100 / 3 = 60 and the last the remaining 30.
          contributo = shared::Arrotonda(2, totale * al * p.numero(QStringLiteral("CASSA%1_QUOTA").arg(n)) / 100.0 / aliquotaCassa);
          somma += contributo;
        } else {
          // The last fund takes the remainder, so the blocks add up to the total to the cent. A
          // total of 10.00 over three funds at the overall rate, with shares 33.33, 33.33 and
          // 33.34, gives 3.33, 3.33 and 10.00 - 6.66 = 3.34.
          contributo = shared::Arrotonda(2, totale - somma);
        }
        const QString tipo = p.testo(QStringLiteral("CASSA%1_TIPO").arg(n));
        if (tipo.isEmpty())
          return ferma(PaginaWizard::Documento, "TIPOCASSA",
                       QStringLiteral("Indicare le tipologie di aliquota della cassa di previdenza premendo il pulsante \"Definizione tipologie\""));
        blocco(tipo, al, contributo, nullptr, p.testo(QStringLiteral("CASSA%1_RIFAMM").arg(n)));
      }
    }
  }
  // TC22 is the fund code for INPS. This stands outside the fund test because the contribution can
  // be due with or without a fund.
  if (f.vero(QStringLiteral("CALCOLAINPS"))) {
    const double imp = f.numero(QStringLiteral("IMPONIBILE-INPS"));
    blocco(QStringLiteral("TC22"), f.numero(QStringLiteral("ALIQUOTAINPS")), f.numero(QStringLiteral("TOTALEINPS")), &imp, {});
  }
  return true;
}

// Withholding, stamp duty, funds, total and subject go inside DatiGeneraliDocumento in that order;
// orders and linked invoices are its siblings and come after it. A missing withholding reason or a
// problem in casse ends the work.
bool Scrittore::datiGenerali(xml::Nodo body) {
  const Record& f = d_.documento;
  xml::Nodo dg = body.aggiungiFiglio(QStringLiteral("DatiGenerali"));
  xml::Nodo dgd = dg.aggiungiFiglio(QStringLiteral("DatiGeneraliDocumento"));
  dgd.aggiungiFiglio(QStringLiteral("TipoDocumento"), s_.tipoDocumento);
  dgd.aggiungiFiglio(QStringLiteral("Divisa"), QStringLiteral("EUR"));
  dgd.aggiungiFiglio(QStringLiteral("Data"), FormattaDataXML(dataDoc_));
  dgd.aggiungiFiglio(QStringLiteral("Numero"), TestoBase(numeroDocumento(f), 20));
  if (f.vero(QStringLiteral("CALCOLARA"))) {
    xml::Nodo r = dgd.aggiungiFiglio(QStringLiteral("DatiRitenuta"));
    // RT01 is the withholding on natural persons and RT02 the one on legal persons, so the firm's
    // nature decides, not the customer's.
    r.aggiungiFiglio(QStringLiteral("TipoRitenuta"), fisica(d_.studio.testo(QStringLiteral("NATURA"))) ? QStringLiteral("RT01") : QStringLiteral("RT02"));
    importo(r, "ImportoRitenuta", f.numero(QStringLiteral("TOTALERITACC")));
    importo(r, "AliquotaRitenuta", f.numero(QStringLiteral("ALIQUOTARA")));
    const QString causale = SiglaXML(f.testo(QStringLiteral("CAUSALERA")));
    // CausalePagamento is mandatory inside DatiRitenuta, so the block cannot go out without it.
    if (causale.isEmpty())
      return ferma(PaginaWizard::Documento, "CAUSALERA",
                   QStringLiteral("Indicare la causale del pagamento della ritenuta d'acconto come da codifiche del Modello 770S"));
    r.aggiungiFiglio(QStringLiteral("CausalePagamento"), causale);
  }
  if (f.vero(QStringLiteral("BOLLOVIRTUALE"))) {
    xml::Nodo b = dgd.aggiungiFiglio(QStringLiteral("DatiBollo"));
    b.aggiungiFiglio(QStringLiteral("BolloVirtuale"), QStringLiteral("SI"));
    // The schema lets the amount be missing, so a zero is left out rather than written as 0.
    if (f.numero(QStringLiteral("BOLLOVIRTUALEIMP")) > 0) importo(b, "ImportoBollo", f.numero(QStringLiteral("BOLLOVIRTUALEIMP")));
  }
  if (!casse(dgd)) return false;
  importo(dgd, "ImportoTotaleDocumento", f.numero(QStringLiteral("TOTALEDOCUMENTO")));
  // The subject in pieces of at most 200 characters, never cutting a word.
  const QStringList parole = TestoLatino(PulisciTestoFatturaPA(f.testo(QStringLiteral("OGGETTO")), true), 0)
                                 .split(QLatin1Char(' '), Qt::SkipEmptyParts);
  QString pezzo;
  for (const QString& parola : parole) {
    // A single word above 200 characters is shortened first, otherwise it would make a piece
    // beyond the limit by itself.
    const QString w = parola.left(200);
    // The added 1 is the joining space. With 195 characters collected, a word of 4 makes exactly
    // 200 and is joined; a word of 5 would make 201, so the piece is written and the word opens
    // the next one.
    if (!pezzo.isEmpty() && pezzo.size() + 1 + w.size() > 200) {
      dgd.aggiungiFiglio(QStringLiteral("Causale"), pezzo);
      pezzo.clear();
    }
    pezzo = pezzo.isEmpty() ? w : pezzo + QLatin1Char(' ') + w;
  }
  // The loop writes a piece only when the next word does not fit, so the last one is still pending
  // here. An empty subject leaves no Causale at all.
  if (!pezzo.isEmpty()) dgd.aggiungiFiglio(QStringLiteral("Causale"), pezzo);
  commesse(dg);
  collegate(dg);
  return true;
}

// The document has room for two references, the second in fields with the suffix "2". The outer
// loop runs over the types because the schema wants purchase orders, then contracts, then
// conventions, in whatever order the user filled them in.
void Scrittore::commesse(xml::Nodo dg) {
  static const char* const kTipi[] = {"DatiOrdineAcquisto", "DatiContratto", "DatiConvenzione"};
  const Record& f = d_.documento;
  int scritti = 0;
  for (int tipo = 1; tipo <= 3; ++tipo)
    for (const QString& suf : {QString(), QStringLiteral("2")}) {
      // With type 3 in the first set and type 1 in the second, the second is written first, as
      // DatiOrdineAcquisto, and the first follows as DatiConvenzione. A type outside 1 to 3
      // matches no round and writes nothing.
      if (scritti >= 2 || f.intero(QStringLiteral("TIPOCOMMESSA") + suf) != tipo) continue;
      xml::Nodo c = dg.aggiungiFiglio(S(kTipi[tipo - 1]));
      c.aggiungiFiglio(QStringLiteral("IdDocumento"), TestoBase(f.testo(QStringLiteral("NUMCOMMESSA") + suf), 20));
      if (f.data(QStringLiteral("DATACOMMESSA") + suf).isValid()) c.aggiungiFiglio(QStringLiteral("Data"), FormattaDataXML(f.data(QStringLiteral("DATACOMMESSA") + suf)));
      seNonVuoto(c, "CodiceCommessaConvenzione", TestoLatino(f.testo(QStringLiteral("CODICECOMMESSA") + suf), 100));
      seNonVuoto(c, "CodiceCUP", TestoBase(f.testo(QStringLiteral("CUPCOMMESSA") + suf), 15));
      seNonVuoto(c, "CodiceCIG", TestoBase(f.testo(QStringLiteral("CIGCOMMESSA") + suf), 15));
      ++scritti;
    }
}

// Links earlier invoices by number and date. A credit note (TD04) points to the invoice it
// corrects, if one is given; an invoice or fee note (TD01, TD06) points to its down payments.
// Other document types get no link.
void Scrittore::collegate(xml::Nodo dg) {
  QList<Record> collegati;
  if (s_.tipoDocumento == QLatin1String("TD04")) {
    if (!d_.fatturaRiferimento.vuoto()) collegati.append(d_.fatturaRiferimento);
  } else if (s_.tipoDocumento == QLatin1String("TD01") || s_.tipoDocumento == QLatin1String("TD06")) {
    collegati = d_.acconti;
  }
  for (const Record& r : collegati) {
    xml::Nodo c = dg.aggiungiFiglio(QStringLiteral("DatiFattureCollegate"));
    c.aggiungiFiglio(QStringLiteral("IdDocumento"), TestoBase(numeroDocumento(r), 20));
    if (r.data(QStringLiteral("DATA")).isValid()) c.aggiungiFiglio(QStringLiteral("Data"), FormattaDataXML(r.data(QStringLiteral("DATA"))));
  }
}

// Writes the document's own lines and then negative lines for the down payments. Both share one
// running number, which therefore has to outlive the first loop.
void Scrittore::righe(xml::Nodo dbs) {
  const Record& f = d_.documento;
  const bool ritenutaDoc = f.vero(QStringLiteral("CALCOLARA"));
  int numero = 0;
  for (const Record& r : d_.righe) {
    // Counted before the empty ones are skipped, so a line keeps its position in the document.
    // With three lines and the second empty, the numbers are 1 and 3, and the first deduction gets
    // 4.
    ++numero;
    const QString descr = TestoLatino(PulisciTestoFatturaPA(r.testo(QStringLiteral("DESCRIZIONE")), false), 1000);
    if (descr.isEmpty()) continue;
    xml::Nodo l = dbs.aggiungiFiglio(QStringLiteral("DettaglioLinee"));
    l.aggiungiFiglio(QStringLiteral("NumeroLinea"), QString::number(numero));
    l.aggiungiFiglio(QStringLiteral("Descrizione"), descr);
    importo(l, "PrezzoUnitario", r.numero(QStringLiteral("COMPENSOLORDO")));
    const double sconto = shared::Arrotonda(2, r.numero(QStringLiteral("SCONTO")));
    if (sconto != 0) {
      // A negative discount is an increase of the price.
      xml::Nodo sm = l.aggiungiFiglio(QStringLiteral("ScontoMaggiorazione"));
      sm.aggiungiFiglio(QStringLiteral("Tipo"), sconto > 0 ? QStringLiteral("SC") : QStringLiteral("MG"));
      importo(sm, "Importo", std::abs(sconto));
    }
    importo(l, "PrezzoTotale", r.numero(QStringLiteral("COMPENSONETTO")));
    const AliquotaNatura an = regola(r.testo(QStringLiteral("CODICEIVA")));
    importo(l, "AliquotaIVA", an.aliquota);
    // Both flags are needed: a line marked for withholding is not flagged when the document as a
    // whole has none.
    if (ritenutaDoc && r.vero(QStringLiteral("CALCOLARA"))) l.aggiungiFiglio(QStringLiteral("Ritenuta"), QStringLiteral("SI"));
    seNonVuoto(l, "Natura", an.natura);
    seNonVuoto(l, "RiferimentoAmministrazione", TestoBase(r.testo(QStringLiteral("RIFAMM")), 20));
    // The field packs one entry per CRLF row, with type, text, number and date separated by tabs.
    // A row without a type is skipped; value() gives an empty string for a missing column, so
    // short rows need no test.
    for (const QString& riga : r.testo(QStringLiteral("ALTRIDATIGESTIONALI")).split(QStringLiteral("\r\n"))) {
      const QStringList c = riga.split(QLatin1Char('\t'));
      if (c.value(0).trimmed().isEmpty()) continue;
      xml::Nodo a = l.aggiungiFiglio(QStringLiteral("AltriDatiGestionali"));
      a.aggiungiFiglio(QStringLiteral("TipoDato"), TestoBase(c.value(0), 10));
      seNonVuoto(a, "RiferimentoTesto", TestoLatino(c.value(1), 60));
      QString n = c.value(2).trimmed();
      n.replace(QLatin1Char(','), QLatin1Char('.'));
      bool ok = false;
      const double v = n.toDouble(&ok);
      // A decimal comma was changed to a point above, so "12,5" is read as 12.5. Text that is not
      // a number, like a date that does not parse, leaves its element out while the rest of the
      // entry stays.
      if (!n.isEmpty() && ok) importo(a, "RiferimentoNumero", v);
      const QDate data = QLocale(QLocale::Italian, QLocale::Italy).toDate(c.value(3).trimmed(), QStringLiteral("dd/MM/yyyy"));
      if (data.isValid()) a.aggiungiFiglio(QStringLiteral("RiferimentoData"), FormattaDataXML(data));
    }
  }
  // Deductions of the down payments this document settles.
  const bool rf19 = d_.studio.testo(QStringLiteral("REGIMEFISCALEFATTURA")).toUpper() == QLatin1String("RF19");
  const QLocale it(QLocale::Italian, QLocale::Italy);
  for (const Record& a : d_.acconti) {
    const QString rif = QString::number(a.intero(QStringLiteral("NUMDOCUMENTO"))) + QStringLiteral(" del ") + it.toString(a.data(QStringLiteral("DATA")), QStringLiteral("dd/MM/yyyy"));
    const bool ritenuta = a.vero(QStringLiteral("CALCOLARA"));
    // A down payment can give two lines, one for its fees and one for its excluded amounts,
    // because they carry different VAT treatment. The prices are negative so that they reduce the
    // document.
    if (a.numero(QStringLiteral("COMPENSONETTO")) + a.numero(QStringLiteral("TOTALESPESEIMPONIBILI")) > 0) {
      xml::Nodo l = dbs.aggiungiFiglio(QStringLiteral("DettaglioLinee"));
      l.aggiungiFiglio(QStringLiteral("NumeroLinea"), QString::number(++numero));
      l.aggiungiFiglio(QStringLiteral("Descrizione"), TestoLatino(QStringLiteral("A detrarre acconto fattura n. ") + rif, 1000));
      importo(l, "PrezzoUnitario", -a.numero(QStringLiteral("COMPENSONETTO")));
      importo(l, "PrezzoTotale", -a.numero(QStringLiteral("COMPENSONETTO")));
      QString natura;
      if (a.numero(QStringLiteral("TOTALEIVA")) > 0) {
        const double base = a.numero(QStringLiteral("IMPONIBILE-IVA"));
        // The rate is worked back from the amounts and rounded to a whole percentage, which
        // absorbs the rounding of the tax: 219.98 on 1000 gives 21.998 and so 22. With no taxable
        // base there is nothing to divide by and 22 is used.
        importo(l, "AliquotaIVA", base > 0 ? shared::Arrotonda(0, a.numero(QStringLiteral("TOTALEIVA")) * 100.0 / base) : 22.0);
      } else {
        importo(l, "AliquotaIVA", 0);
        // A zero rate needs a nature. Under the RF19 regime it is fixed by the layout; otherwise
        // it comes from the down payment's own zero-rate code.
        natura = rf19 ? (vxml13() ? QStringLiteral("N2") : QStringLiteral("N2.2")) : regola(a.testo(QStringLiteral("CODICEIVAZERO"))).natura;
      }
      if (ritenuta) l.aggiungiFiglio(QStringLiteral("Ritenuta"), QStringLiteral("SI"));
      seNonVuoto(l, "Natura", natura);
    }
    if (a.numero(QStringLiteral("TOTALEESCLUSO")) > 0) {
      xml::Nodo l = dbs.aggiungiFiglio(QStringLiteral("DettaglioLinee"));
      l.aggiungiFiglio(QStringLiteral("NumeroLinea"), QString::number(++numero));
      l.aggiungiFiglio(QStringLiteral("Descrizione"), TestoLatino(QStringLiteral("A detrarre acconto anticipazioni fattura n. ") + rif, 1000));
      importo(l, "PrezzoUnitario", -a.numero(QStringLiteral("TOTALEESCLUSO")));
      importo(l, "PrezzoTotale", -a.numero(QStringLiteral("TOTALEESCLUSO")));
      importo(l, "AliquotaIVA", 0);
      if (ritenuta) l.aggiungiFiglio(QStringLiteral("Ritenuta"), QStringLiteral("SI"));
      // N1 is the nature of amounts excluded under Art. 15, so no code has to be looked up.
      l.aggiungiFiglio(QStringLiteral("Natura"), QStringLiteral("N1"));
    }
  }
}

// Writes the VAT summary, one block for each rate and nature. The rows come ready from the data;
// only the fund's contributions may need a block of their own, which is then placed first.
void Scrittore::riepilogo(xml::Nodo dbs) {
  const Record& f = d_.documento;
  const QString esig = f.vero(QStringLiteral("SPLITPAYMENT")) ? QStringLiteral("S") : f.vero(QStringLiteral("IVADIFFERITA")) ? QStringLiteral("D") : QStringLiteral("I");
  auto blocco = [&](const QString& codice, const AliquotaNatura& an, double imponibile, double imposta) {
    xml::Nodo r = dbs.aggiungiFiglio(QStringLiteral("DatiRiepilogo"));
    importo(r, "AliquotaIVA", an.aliquota);
    seNonVuoto(r, "Natura", an.natura);
    importo(r, "ImponibileImporto", imponibile);
    importo(r, "Imposta", imposta);
    r.aggiungiFiglio(QStringLiteral("EsigibilitaIVA"), esig);
    if (an.aliquota == 0) seNonVuoto(r, "RiferimentoNormativo", TestoLatino(riferimentoNormativo(codice), 100));
  };
  const QString codiceCassa = f.testo(QStringLiteral("ALIQUOTAIVACASSA"));
  if (f.vero(QStringLiteral("CALCOLACASSA")) && f.numero(QStringLiteral("IMPONIBILECASSA")) != 0) {
    // Looks for a row with the fund's code and rate. Rates are compared after rounding to two
    // decimals, so a tiny difference between stored values does not produce a second block for the
    // same code.
    const bool presente = std::any_of(d_.riepilogo.cbegin(), d_.riepilogo.cend(), [&](const Record& r) {
      return r.testo(QStringLiteral("CODICEIVA")) == codiceCassa && shared::Arrotonda(2, r.numero(QStringLiteral("PERCENTUALE"))) ==
                                                          shared::Arrotonda(2, cassaIva_.aliquota);
    });
    if (!presente) {
      // The contributions alone at the fund's code: those of the funds and, at the
      // same code, the separate social-security contribution.
      double base = f.numero(QStringLiteral("TOTALECASSA"));
      if (f.vero(QStringLiteral("CALCOLAINPS"))) base += f.numero(QStringLiteral("TOTALEINPS"));
      // Rounded before the tax is taken, so that Imposta agrees with the base as written:
      // contributions of 40.00 at 22 give a tax of 8.80.
      base = shared::Arrotonda(2, base);
      blocco(codiceCassa, cassaIva_, base, shared::Arrotonda(2, base * cassaIva_.aliquota / 100.0));
    }
  }
  // The rule comes from the same cache the lines used, so a code shows the same rate and nature
  // here as in DettaglioLinee.
  for (const Record& r : d_.riepilogo) {
    const QString codice = r.testo(QStringLiteral("CODICEIVA"));
    blocco(codice, regola(codice), r.numero(QStringLiteral("IMPONIBILE")), r.numero(QStringLiteral("IMPORTOIVA")));
  }
}

// Without a payment method the whole block is left out, since the schema makes it optional but
// requires the method inside it.
void Scrittore::pagamento(xml::Nodo body) {
  const Record& f = d_.documento;
  const QString modalita = SiglaXML(f.testo(QStringLiteral("MODALITAPAGAMENTO")));
  if (modalita.isEmpty()) return;
  xml::Nodo p = body.aggiungiFiglio(QStringLiteral("DatiPagamento"));
  // TD02 and TD03 are down payments and are marked TP03, an advance; other types are marked TP02,
  // payment in full.
  const bool acconto = s_.tipoDocumento == QLatin1String("TD02") || s_.tipoDocumento == QLatin1String("TD03");
  p.aggiungiFiglio(QStringLiteral("CondizioniPagamento"), acconto ? QStringLiteral("TP03") : QStringLiteral("TP02"));
  xml::Nodo dp = p.aggiungiFiglio(QStringLiteral("DettaglioPagamento"));
  dp.aggiungiFiglio(QStringLiteral("ModalitaPagamento"), modalita);
  if (f.data(QStringLiteral("SCADENZA")).isValid()) dp.aggiungiFiglio(QStringLiteral("DataScadenzaPagamento"), FormattaDataXML(f.data(QStringLiteral("SCADENZA"))));
  importo(dp, "ImportoPagamento", f.numero(QStringLiteral("NETTOAPAGARE")));
  // MP05 is the bank transfer, the one method here for which the account details are written.
  if (modalita == QLatin1String("MP05")) {
    seNonVuoto(dp, "IBAN", SiglaXML(f.testo(QStringLiteral("IBAN"))));
    seNonVuoto(dp, "BIC", SiglaXML(f.testo(QStringLiteral("BIC"))));
  }
}

// Embeds each attachment as base64 text. A file that cannot be opened or has no content is left
// out and the others follow. Each file is read whole into memory and grows by about a third in the
// encoding, so large attachments weigh on the finished document.
void Scrittore::allegati(xml::Nodo body) {
  for (const AllegatoFatturaPA& a : d_.allegati) {
    QFile file(a.file);
    if (!file.open(QIODevice::ReadOnly)) continue;
    const QByteArray b64 = file.readAll().toBase64();
    if (b64.isEmpty()) continue;
    const QFileInfo fi(a.file);
    xml::Nodo n = body.aggiungiFiglio(QStringLiteral("Allegati"));
    n.aggiungiFiglio(QStringLiteral("NomeAttachment"), TestoLatino(fi.fileName(), 60));
    seNonVuoto(n, "FormatoAttachment", TestoBase(fi.suffix().toUpper(), 10));
    seNonVuoto(n, "DescrizioneAttachment", TestoLatino(a.descrizione, 100));
    n.aggiungiFiglio(QStringLiteral("Attachment"), QString::fromLatin1(b64));
  }
}

// Builds into a local document and moves it to the caller's only at the end, so a failure leaves
// the caller's untouched. The caller's document pointer must be valid, while the one for the
// problem may be null when the reason is not wanted.
bool Scrittore::scrivi(xml::Documento* out, ProblemaFatturaPA* problema) {
  const Record& f = d_.documento;
  // Must come before the body, because casse and riepilogo read cassaIva_. Without a VAT code the
  // rule is not looked up.
  if ((f.vero(QStringLiteral("CALCOLACASSA")) || f.vero(QStringLiteral("CALCOLAINPS"))) && !f.testo(QStringLiteral("ALIQUOTAIVACASSA")).isEmpty()) {
    cassaIva_ = regola(f.testo(QStringLiteral("ALIQUOTAIVACASSA")), true);
  }
  xml::Documento doc = xml::Documento::nuovo(QStringLiteral("FatturaElettronica"), S(NamespaceFatturaPA), QStringLiteral("p"));
  doc.aggiungiIstruzione(QStringLiteral("xml-stylesheet"), QStringLiteral("type=\"text/xsl\" href=\"") + shared::FoglioStileFatturaPA(dataDoc_) + QStringLiteral("\""));
  xml::Nodo radice = doc.radice();
  radice.impostaAttributo(QStringLiteral("versione"), formato_);
  doc.dichiaraNamespace(QStringLiteral("ds"), QStringLiteral("http://www.w3.org/2000/09/xmldsig#"));
  doc.dichiaraNamespace(QStringLiteral("xsi"), QStringLiteral("http://www.w3.org/2001/XMLSchema-instance"));
  xml::Nodo header = radice.aggiungiFiglio(QStringLiteral("FatturaElettronicaHeader"));
  trasmissione(header);
  // The customer is not looked at until the firm's data are complete, so the user is shown one
  // problem at a time, in this order.
  bool ok = cedente(header) && cessionario(header);
  if (ok) {
    intermediario(header);
    xml::Nodo body = radice.aggiungiFiglio(QStringLiteral("FatturaElettronicaBody"));
    ok = datiGenerali(body);
    if (ok) {
      xml::Nodo dbs = body.aggiungiFiglio(QStringLiteral("DatiBeniServizi"));
      righe(dbs);
      riepilogo(dbs);
      pagamento(body);
      allegati(body);
    }
  }
  if (!ok) {
    if (problema) *problema = problema_;
    return false;
  }
  *out = std::move(doc);
  return true;
}

}  // namespace

// Only "PR", in either case, selects the format for private customers. Every other value, the
// empty one included, gives the public administration format.
QString FormatoTrasmissione(const DatiFatturaPA& dati) {
  return dati.cliente.testo(QStringLiteral("TIPOFATTURAPA")).toUpper() == QLatin1String("PR") ? QStringLiteral("FPR12") : QStringLiteral("FPA12");
}

// Gives the rate and nature to print for a VAT code. The code table comes first, then the nature
// is fitted to the layout, then a missing one is derived from the code, and last it is dropped if
// the rate is not zero. That order matters: a nature derived from the code is already chosen for
// the layout and must not be converted again.
AliquotaNatura RegolaNatura(const DatiFatturaPA& dati, const QString& codiceIva, const QDate& oggi, bool cassa) {
  AliquotaNatura r;
  const auto it = dati.codiciIva.constFind(codiceIva.trimmed());
  // A blank code is never looked up, even if the table had such an entry. An unknown code keeps
  // the defaults and goes on to the rules below.
  if (!codiceIva.trimmed().isEmpty() && it != dati.codiciIva.cend()) {
    r.aliquota = it->percentuale;
    r.natura = it->natura;
  }
  // The generic natures of layout 1.3 exist only for documents before 2021.
  const QDate dataDoc = dati.documento.data(QStringLiteral("DATA"));
  const bool l13 = dati.documento.testo(QStringLiteral("VXML")) == QLatin1String("1.3") && dataDoc.isValid() && dataDoc < kDettaglioNature;
  // Here "N2.1" goes back to "N2". Otherwise, once either date reaches 2021, a bare "N2" becomes
  // "N2.1"; so a document of December 2020 that is not in layout 1.3 gets the detailed code when
  // it is generated later.
  if (l13) {
    r.natura = r.natura.left(2);
  } else if (oggi >= kDettaglioNature || (dataDoc.isValid() && dataDoc >= kDettaglioNature)) {
    if (r.natura == QLatin1String("N2")) r.natura = QStringLiteral("N2.1");
    else if (r.natura == QLatin1String("N3")) r.natura = QStringLiteral("N3.1");
    else if (r.natura == QLatin1String("N6")) r.natura = QStringLiteral("N6.1");
  }
  // A zero rate must carry a nature, so one is derived from the start of the code, which lets
  // "E15.2" follow "E15". A code that matches nothing gets N4, exempt.
  if (shared::Arrotonda(2, r.aliquota) == 0 && r.natura.isEmpty()) {
    const QString c = codiceIva.trimmed().toUpper();
    if (c.startsWith(QLatin1String("E15"))) r.natura = QStringLiteral("N1");
    else if (c.startsWith(QLatin1String("E08"))) r.natura = l13 ? QStringLiteral("N3") : QStringLiteral("N3.1");
    else if (c.startsWith(QLatin1String("E10"))) r.natura = QStringLiteral("N4");
    else if (c.startsWith(QLatin1String("FORF"))) r.natura = l13 ? QStringLiteral("N2") : cassa ? QStringLiteral("N2.1") : QStringLiteral("N2.2");
    else r.natura = QStringLiteral("N4");
  }
  // Nature and a real rate exclude each other. The test uses two decimals, as above: a stored
  // 0.004 counts as zero and keeps its nature.
  if (shared::Arrotonda(2, r.aliquota) != 0) r.natura.clear();
  return r;
}

// The entry point for callers: true means the document has been filled, false that the problem, if
// a place for it was given, says what to correct.
bool GeneraXMLFatturaPA(const DatiFatturaPA& dati, const ScelteFatturaPA& scelte, xml::Documento* documento,
                        ProblemaFatturaPA* problema) {
  Scrittore s(dati, scelte);
  return s.scrivi(documento, problema);
}

// Uses one row per file with a tab before the description, and CRLF between rows but not after the
// last. An empty list gives an empty string.
QString ElencoAllegatiFatturaPA(const QList<AllegatoFatturaPA>& allegati) {
  QStringList righe;
  for (const AllegatoFatturaPA& a : allegati) righe.append(a.file + QLatin1Char('\t') + a.descrizione);
  return righe.join(QStringLiteral("\r\n"));
}

}  // namespace einvoice
