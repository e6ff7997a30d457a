#include "einvoice/ScritturaFatturaPA.h"

#include "einvoice/TestiFatturaPA.h"
#include "platform/xml/Documento.h"
#include "shared/Date.h"
#include "shared/FatturaPAFile.h"
#include "shared/Numeri.h"
#include "shared/OperazioniRecord.h"

#include <QFile>
#include <QFileInfo>
#include <QLocale>
#include <cmath>

namespace einvoice {

namespace {

const QDate kDettaglioNature(2021, 1, 1);

QString S(const char* t) { return QString::fromUtf8(t); }

bool fisica(const QString& natura) { return natura.trimmed().toUpper() == QLatin1String("PERSONA FISICA"); }

// Writes an element only when its fitted text is not empty.
void seNonVuoto(xml::Nodo& padre, const char* nome, const QString& testo) {
  if (!testo.isEmpty()) padre.aggiungiFiglio(S(nome), testo);
}

void importo(xml::Nodo& padre, const char* nome, double valore) { padre.aggiungiFiglio(S(nome), FormattaImportoXML(valore)); }

QString riferimentoNormativo(const QString& codice) {
  static const QHash<QString, QString> t{
      {S("E08"), S("Non imponibile (Art. 8 - DPR 633/72)")},
      {S("E10"), S("Esente (Art. 10 - DPR 633/72)")},
      {S("E15"), S("Escluso (Art. 15 - DPR 633/72)")},
      {S("E15.2"), S("Escluso (Art. 15 punto 2 - DPR 633/72)")},
      {S("E15.3"), S("Escluso (Art. 15 punto 3 - DPR 633/72)")},
      {S("244"), S("Esente (Art. 1, comma 100, Legge 244/2007)")},
      {S("FORF"), S("Operazione non soggetta (art. 1, commi 54-89, L. 190/2014)")},
  };
  return t.value(codice);
}

class Scrittore {
 public:
  Scrittore(const DatiFatturaPA& d, const ScelteFatturaPA& s)
      : d_(d), s_(s), oggi_(s.oggi.isValid() ? s.oggi : shared::Oggi()),
        dataDoc_(d.documento.data(S("DATA"))), formato_(FormatoTrasmissione(d)) {}

  bool scrivi(xml::Documento* out, ProblemaFatturaPA* problema);

 private:
  bool ferma(PaginaWizard pagina, const char* campo, const QString& messaggio) {
    problema_ = {pagina, S(campo), messaggio};
    return false;
  }
  AliquotaNatura regola(const QString& codice, bool cassa = false) const { return RegolaNatura(d_, codice, oggi_, cassa); }
  bool vxml13() const { return d_.documento.testo(S("VXML")) == QLatin1String("1.3") && dataDoc_ < kDettaglioNature; }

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
  QString numeroDocumento(const Record& f) const {
    return shared::NumeroDocumentoConSezionale(f.intero(S("NUMDOCUMENTO")), f.intero(S("SEZIONALE")), f.data(S("DATA")));
  }

  const DatiFatturaPA& d_;
  const ScelteFatturaPA& s_;
  QDate oggi_;
  QDate dataDoc_;
  QString formato_;
  AliquotaNatura cassaIva_;
  ProblemaFatturaPA problema_;
};

bool Scrittore::anagrafica(xml::Nodo padre, const Record& r, const char* natura, const char* cognome, const char* nome,
                           const char* titolo, PaginaWizard pagina, const QString& chi) {
  xml::Nodo a = padre.aggiungiFiglio(S("Anagrafica"));
  if (!fisica(r.testo(S(natura)))) {
    const QString den = TestoLatino(r.testo(S(cognome)), 80);
    if (den.isEmpty()) return ferma(pagina, cognome, S("Indicare la ragione sociale ") + chi);
    a.aggiungiFiglio(S("Denominazione"), den);
  } else {
    const QString n = TestoLatino(r.testo(S(nome)), 60);
    const QString c = TestoLatino(r.testo(S(cognome)), 60);
    if (n.isEmpty()) return ferma(pagina, nome, S("Indicare il nome ") + chi);
    if (c.isEmpty()) return ferma(pagina, cognome, S("Indicare il cognome ") + chi);
    a.aggiungiFiglio(S("Nome"), n);
    a.aggiungiFiglio(S("Cognome"), c);
  }
  seNonVuoto(a, "Titolo", TitoloXML(r.testo(S(titolo))));
  return true;
}

bool Scrittore::sede(xml::Nodo padre, const Record& r, const char* ind, const char* civ, const char* cap, const char* com,
                     const char* prov, const QString& nazione, PaginaWizard pagina, const QString& chi) {
  xml::Nodo s = padre.aggiungiFiglio(S("Sede"));
  const QString indirizzo = TestoLatino(r.testo(S(ind)), 60);
  if (indirizzo.isEmpty()) return ferma(pagina, ind, S("Indicare l'indirizzo ") + chi);
  s.aggiungiFiglio(S("Indirizzo"), indirizzo);
  seNonVuoto(s, "NumeroCivico", TestoBase(r.testo(S(civ)), 8));
  QString c = CapXML(r.testo(S(cap)));
  // A foreign address has no Italian postcode: the exchange system expects zeros.
  if (c.isEmpty() && nazione != QLatin1String("IT")) c = S("00000");
  if (c.isEmpty())
    return ferma(pagina, cap, S("Il CAP ") + chi + S(" deve essere di cinque cifre (") + r.testo(S(cap)) + S(")"));
  s.aggiungiFiglio(S("CAP"), c);
  const QString comune = TestoLatino(r.testo(S(com)), 60);
  if (comune.isEmpty()) return ferma(pagina, com, S("Indicare il comune ") + chi);
  s.aggiungiFiglio(S("Comune"), comune);
  const QString p = SiglaXML(r.testo(S(prov)));
  if (nazione == QLatin1String("IT") && p.size() == 2 && p != QLatin1String("EE")) s.aggiungiFiglio(S("Provincia"), p);
  s.aggiungiFiglio(S("Nazione"), nazione);
  return true;
}

void Scrittore::trasmissione(xml::Nodo header) {
  const Record& st = d_.studio;
  const bool trasm = st.vero(S("TRASMITTENTE"));
  xml::Nodo dt = header.aggiungiFiglio(S("DatiTrasmissione"));
  xml::Nodo id = dt.aggiungiFiglio(S("IdTrasmittente"));
  if (trasm) {
    id.aggiungiFiglio(S("IdPaese"), SiglaXML(st.testo(S("TRASMITTENTEPAESE"))));
    id.aggiungiFiglio(S("IdCodice"), SiglaXML(st.testo(S("TRASMITTENTEPIVA"))).left(28));
  } else {
    const QString cf = st.testo(S("CODFIS"));
    id.aggiungiFiglio(S("IdPaese"), S("IT"));
    id.aggiungiFiglio(S("IdCodice"), SiglaXML(cf.isEmpty() ? st.testo(S("PIVA")) : cf).left(28));
  }
  dt.aggiungiFiglio(S("ProgressivoInvio"), s_.prova ? S("0") : QString::number(s_.progressivo));
  dt.aggiungiFiglio(S("FormatoTrasmissione"), formato_);
  const Record& cl = d_.cliente;
  QString codice;
  if (formato_ == QLatin1String("FPR12")) {
    codice = SiglaXML(cl.testo(S("CODICEIPAPRIVATI")));
    if (codice.size() != 7) codice = S("0000000");
  } else {
    codice = SiglaXML(cl.testo(S("CODICEIPA")));
  }
  dt.aggiungiFiglio(S("CodiceDestinatario"), codice);
  const QString tel = TelefonoXML(st.testo(trasm ? S("TRASMITTENTETEL") : S("TELEFONO")));
  const QString mail = TestoBase(st.testo(trasm ? S("TRASMITTENTEEMAIL") : S("EMAIL")), 256);
  if (!tel.isEmpty() || !mail.isEmpty()) {
    xml::Nodo c = dt.aggiungiFiglio(S("ContattiTrasmittente"));
    seNonVuoto(c, "Telefono", tel);
    seNonVuoto(c, "Email", mail);
  }
  // A PEC address is read only beside the code of "no channel".
  const QString pec = TestoBase(cl.testo(S("PEC")), 256);
  if (formato_ == QLatin1String("FPR12") && codice == QLatin1String("0000000") && !pec.isEmpty())
    dt.aggiungiFiglio(S("PECDestinatario"), pec);
}

bool Scrittore::cedente(xml::Nodo header) {
  const Record& st = d_.studio;
  xml::Nodo cp = header.aggiungiFiglio(S("CedentePrestatore"));
  xml::Nodo da = cp.aggiungiFiglio(S("DatiAnagrafici"));
  const QString piva = SiglaXML(st.testo(S("PIVA")));
  if (piva.isEmpty()) return ferma(PaginaWizard::Studio, "PIVA", S("Indicare la partita IVA dello studio"));
  xml::Nodo iva = da.aggiungiFiglio(S("IdFiscaleIVA"));
  iva.aggiungiFiglio(S("IdPaese"), S("IT"));
  iva.aggiungiFiglio(S("IdCodice"), piva.left(28));
  seNonVuoto(da, "CodiceFiscale", SiglaXML(st.testo(S("CODFIS"))));
  if (!anagrafica(da, st, "NATURA", "COGNOME-RAGSOC", "NOME", "TITOLO", PaginaWizard::Studio, S("dello studio"))) return false;
  seNonVuoto(da, "AlboProfessionale", TestoLatino(st.testo(S("ALBO")), 60));
  const QString provAlbo = SiglaXML(st.testo(S("PROVINCIAALBO")));
  if (provAlbo.size() == 2) da.aggiungiFiglio(S("ProvinciaAlbo"), provAlbo);
  seNonVuoto(da, "NumeroIscrizioneAlbo", TestoBase(st.testo(S("NUMEROALBO")), 60));
  if (st.data(S("DATAALBO")).isValid()) da.aggiungiFiglio(S("DataIscrizioneAlbo"), FormattaDataXML(st.data(S("DATAALBO"))));
  const QString regime = SiglaXML(st.testo(S("REGIMEFISCALEFATTURA")));
  if (regime.isEmpty()) return ferma(PaginaWizard::StudioContabile, "REGIMEFISCALEFATTURA", S("Indicare il regime fiscale"));
  da.aggiungiFiglio(S("RegimeFiscale"), regime);
  if (!sede(cp, st, "SEDEINDIRIZZO", "SEDENCIVICO", "SEDECAP", "SEDECOMUNE", "SEDEPROVINCIA", S("IT"), PaginaWizard::Studio,
            S("dello studio")))
    return false;
  const QString ufficio = SiglaXML(st.testo(S("REAUFFICIO")));
  if (!ufficio.isEmpty()) {
    xml::Nodo rea = cp.aggiungiFiglio(S("IscrizioneREA"));
    rea.aggiungiFiglio(S("Ufficio"), ufficio);
    rea.aggiungiFiglio(S("NumeroREA"), TestoBase(st.testo(S("REANUMERO")), 20));
    importo(rea, "CapitaleSociale", st.numero(S("REACAPITALE")));
    seNonVuoto(rea, "SocioUnico", SiglaXML(st.testo(S("REASOCIOUNICO"))));
    const QString liq = SiglaXML(st.testo(S("REASTATOLIQUIDAZIONE")));
    rea.aggiungiFiglio(S("StatoLiquidazione"), liq.isEmpty() ? S("LN") : liq);
  }
  const QString tel = TelefonoXML(st.testo(S("TELEFONO")));
  const QString fax = TelefonoXML(st.testo(S("FAX")));
  const QString mail = TestoBase(st.testo(S("EMAIL")), 256);
  if (!tel.isEmpty() || !fax.isEmpty() || !mail.isEmpty()) {
    xml::Nodo c = cp.aggiungiFiglio(S("Contatti"));
    seNonVuoto(c, "Telefono", tel);
    seNonVuoto(c, "Fax", fax);
    seNonVuoto(c, "Email", mail);
  }
  seNonVuoto(cp, "RiferimentoAmministrazione", TestoBase(st.testo(S("RIFAMM")), 20));
  return true;
}

bool Scrittore::cessionario(xml::Nodo header) {
  const Record& cl = d_.cliente;
  const QString& paese = d_.paeseCliente;
  const QString natura = cl.testo(S("NATURA")).toUpper();
  const QString piva = SiglaXML(cl.testo(S("PIVA")));
  const QString cf = SiglaXML(cl.testo(S("CODFIS")));
  xml::Nodo cc = header.aggiungiFiglio(S("CessionarioCommittente"));
  xml::Nodo da = cc.aggiungiFiglio(S("DatiAnagrafici"));
  auto idIva = [&](const QString& p, const QString& codice) {
    xml::Nodo iva = da.aggiungiFiglio(S("IdFiscaleIVA"));
    iva.aggiungiFiglio(S("IdPaese"), p);
    iva.aggiungiFiglio(S("IdCodice"), codice.left(28));
  };
  if (natura == QLatin1String("PERSONA GIURIDICA")) {
    if (!piva.isEmpty()) idIva(paese, piva);
    if (paese == QLatin1String("IT") && !cf.isEmpty()) da.aggiungiFiglio(S("CodiceFiscale"), cf);
  } else if (paese == QLatin1String("IT")) {
    if (!piva.isEmpty()) idIva(S("IT"), piva);
    if (!cf.isEmpty()) da.aggiungiFiglio(S("CodiceFiscale"), cf);
  } else {
    const QString id = cf.isEmpty() ? piva : cf;
    if (!id.isEmpty()) {
      idIva(paese, id);
      da.aggiungiFiglio(S("CodiceFiscale"), id.left(16));
    }
  }
  if (!anagrafica(da, cl, "NATURA", "COGNOME-RAGSOC", "NOME", "TITOLO", PaginaWizard::Cliente, S("del cliente"))) return false;
  if (fisica(natura))
    return sede(cc, cl, "IDIRES", "NCIVICODIRES", "CAPDIRES", "LDIRES", "PDIRES", paese, PaginaWizard::Cliente, S("del cliente"));
  return sede(cc, cl, "ISEDELEG", "NCIVICOSEDELEG", "CAPSEDELEG", "LSEDELEG", "PSEDELEG", paese, PaginaWizard::Cliente,
              S("del cliente"));
}

void Scrittore::intermediario(xml::Nodo header) {
  const Record& st = d_.studio;
  if (!st.vero(S("INTERMEDIARIO"))) return;
  xml::Nodo t = header.aggiungiFiglio(S("TerzoIntermediarioOSoggettoEmittente"));
  xml::Nodo da = t.aggiungiFiglio(S("DatiAnagrafici"));
  const QString piva = SiglaXML(st.testo(S("INTERMEDIARIOPIVA")));
  if (!piva.isEmpty()) {
    xml::Nodo iva = da.aggiungiFiglio(S("IdFiscaleIVA"));
    iva.aggiungiFiglio(S("IdPaese"), SiglaXML(st.testo(S("INTERMEDIARIOPAESE"))));
    iva.aggiungiFiglio(S("IdCodice"), piva.left(28));
  }
  seNonVuoto(da, "CodiceFiscale", SiglaXML(st.testo(S("INTERMEDIARIOCODFIS"))));
  xml::Nodo a = da.aggiungiFiglio(S("Anagrafica"));
  if (!fisica(st.testo(S("INTERMEDIARIONATURA")))) {
    a.aggiungiFiglio(S("Denominazione"), TestoLatino(st.testo(S("INTERMEDIARIOCOGNOME-RAGSOC")), 80));
  } else {
    a.aggiungiFiglio(S("Nome"), TestoLatino(st.testo(S("INTERMEDIARIONOME")), 60));
    a.aggiungiFiglio(S("Cognome"), TestoLatino(st.testo(S("INTERMEDIARIOCOGNOME-RAGSOC")), 60));
  }
  seNonVuoto(a, "Titolo", TitoloXML(st.testo(S("INTERMEDIARIOTITOLO"))));
  seNonVuoto(a, "CodEORI", TestoBase(st.testo(S("INTERMEDIARIOEORI")), 17));
  const QString emittente = SiglaXML(st.testo(S("INTERMEDIARIOEMITTENTE")));
  if (!emittente.isEmpty()) header.aggiungiFiglio(S("SoggettoEmittente"), emittente);
}

bool Scrittore::casse(xml::Nodo dgd) {
  const Record& f = d_.documento;
  const Record& p = d_.parametri;
  auto blocco = [&](const QString& tipo, double aliquota, double contributo, const double* imponibile, const QString& rifAmm) {
    xml::Nodo c = dgd.aggiungiFiglio(S("DatiCassaPrevidenziale"));
    c.aggiungiFiglio(S("TipoCassa"), SiglaXML(tipo));
    importo(c, "AlCassa", aliquota);
    importo(c, "ImportoContributoCassa", contributo);
    if (imponibile) importo(c, "ImponibileCassa", *imponibile);
    importo(c, "AliquotaIVA", cassaIva_.aliquota);
    seNonVuoto(c, "Natura", cassaIva_.natura);
    seNonVuoto(c, "RiferimentoAmministrazione", TestoBase(rifAmm, 20));
  };
  if (f.vero(S("CALCOLACASSA"))) {
    if (!p.vero(S("ASSOCIATO"))) {
      const double imp = f.numero(S("IMPONIBILECASSA"));
      if (f.testo(S("TIPOCASSA")).isEmpty())
        return ferma(PaginaWizard::Documento, "TIPOCASSA", S("Indicare la tipologia della cassa di previdenza"));
      blocco(f.testo(S("TIPOCASSA")), f.numero(S("ALIQUOTACASSA")), f.numero(S("TOTALECASSA")), &imp, f.testo(S("RIFAMMCASSA")));
    } else {
      QList<int> quote;
      for (int n = 1; n <= 4; ++n)
        if (p.numero(QStringLiteral("CASSA%1_ALIQUOTA").arg(n)) > 0 && p.numero(QStringLiteral("CASSA%1_QUOTA").arg(n)) > 0)
          quote.append(n);
      const double aliquotaCassa = p.numero(S("ALIQUOTACASSA"));
      if (!quote.isEmpty() && aliquotaCassa <= 0)
        return ferma(PaginaWizard::Documento, "ALIQUOTACASSA", S("Aliquota della cassa di previdenza non indicata nei parametri"));
      const double totale = f.numero(S("TOTALECASSA"));
      double somma = 0;
      for (const int n : quote) {
        const double al = p.numero(QStringLiteral("CASSA%1_ALIQUOTA").arg(n));
        double contributo;
        if (n != quote.last()) {
          contributo = shared::Arrotonda(2, totale * al * p.numero(QStringLiteral("CASSA%1_QUOTA").arg(n)) / 100.0 / aliquotaCassa);
          somma += contributo;
        } else {
          contributo = shared::Arrotonda(2, totale - somma);
        }
        const QString tipo = p.testo(QStringLiteral("CASSA%1_TIPO").arg(n));
        if (tipo.isEmpty())
          return ferma(PaginaWizard::Documento, "TIPOCASSA",
                       S("Indicare le tipologie di aliquota della cassa di previdenza premendo il pulsante \"Definizione tipologie\""));
        blocco(tipo, al, contributo, nullptr, p.testo(QStringLiteral("CASSA%1_RIFAMM").arg(n)));
      }
    }
  }
  if (f.vero(S("CALCOLAINPS"))) {
    const double imp = f.numero(S("IMPONIBILE-INPS"));
    blocco(S("TC22"), f.numero(S("ALIQUOTAINPS")), f.numero(S("TOTALEINPS")), &imp, {});
  }
  return true;
}

bool Scrittore::datiGenerali(xml::Nodo body) {
  const Record& f = d_.documento;
  xml::Nodo dg = body.aggiungiFiglio(S("DatiGenerali"));
  xml::Nodo dgd = dg.aggiungiFiglio(S("DatiGeneraliDocumento"));
  dgd.aggiungiFiglio(S("TipoDocumento"), s_.tipoDocumento);
  dgd.aggiungiFiglio(S("Divisa"), S("EUR"));
  dgd.aggiungiFiglio(S("Data"), FormattaDataXML(dataDoc_));
  dgd.aggiungiFiglio(S("Numero"), TestoBase(numeroDocumento(f), 20));
  if (f.vero(S("CALCOLARA"))) {
    xml::Nodo r = dgd.aggiungiFiglio(S("DatiRitenuta"));
    r.aggiungiFiglio(S("TipoRitenuta"), fisica(d_.studio.testo(S("NATURA"))) ? S("RT01") : S("RT02"));
    importo(r, "ImportoRitenuta", f.numero(S("TOTALERITACC")));
    importo(r, "AliquotaRitenuta", f.numero(S("ALIQUOTARA")));
    const QString causale = SiglaXML(f.testo(S("CAUSALERA")));
    if (causale.isEmpty())
      return ferma(PaginaWizard::Documento, "CAUSALERA",
                   S("Indicare la causale del pagamento della ritenuta d'acconto come da codifiche del Modello 770S"));
    r.aggiungiFiglio(S("CausalePagamento"), causale);
  }
  if (f.vero(S("BOLLOVIRTUALE"))) {
    xml::Nodo b = dgd.aggiungiFiglio(S("DatiBollo"));
    b.aggiungiFiglio(S("BolloVirtuale"), S("SI"));
    if (f.numero(S("BOLLOVIRTUALEIMP")) > 0) importo(b, "ImportoBollo", f.numero(S("BOLLOVIRTUALEIMP")));
  }
  if (!casse(dgd)) return false;
  importo(dgd, "ImportoTotaleDocumento", f.numero(S("TOTALEDOCUMENTO")));
  // The subject in pieces of at most 200 characters, never cutting a word.
  const QStringList parole = TestoLatino(PulisciTestoFatturaPA(f.testo(S("OGGETTO")), true), 0)
                                 .split(QLatin1Char(' '), Qt::SkipEmptyParts);
  QString pezzo;
  for (const QString& parola : parole) {
    const QString w = parola.left(200);
    if (!pezzo.isEmpty() && pezzo.size() + 1 + w.size() > 200) {
      dgd.aggiungiFiglio(S("Causale"), pezzo);
      pezzo.clear();
    }
    pezzo = pezzo.isEmpty() ? w : pezzo + QLatin1Char(' ') + w;
  }
  if (!pezzo.isEmpty()) dgd.aggiungiFiglio(S("Causale"), pezzo);
  commesse(dg);
  collegate(dg);
  return true;
}

void Scrittore::commesse(xml::Nodo dg) {
  static const char* const kTipi[] = {"DatiOrdineAcquisto", "DatiContratto", "DatiConvenzione"};
  const Record& f = d_.documento;
  int scritti = 0;
  for (int tipo = 1; tipo <= 3; ++tipo)
    for (const QString& suf : {QString(), S("2")}) {
      if (scritti >= 2 || f.intero(S("TIPOCOMMESSA") + suf) != tipo) continue;
      xml::Nodo c = dg.aggiungiFiglio(S(kTipi[tipo - 1]));
      c.aggiungiFiglio(S("IdDocumento"), TestoBase(f.testo(S("NUMCOMMESSA") + suf), 20));
      if (f.data(S("DATACOMMESSA") + suf).isValid()) c.aggiungiFiglio(S("Data"), FormattaDataXML(f.data(S("DATACOMMESSA") + suf)));
      seNonVuoto(c, "CodiceCommessaConvenzione", TestoLatino(f.testo(S("CODICECOMMESSA") + suf), 100));
      seNonVuoto(c, "CodiceCUP", TestoBase(f.testo(S("CUPCOMMESSA") + suf), 15));
      seNonVuoto(c, "CodiceCIG", TestoBase(f.testo(S("CIGCOMMESSA") + suf), 15));
      ++scritti;
    }
}

void Scrittore::collegate(xml::Nodo dg) {
  QList<Record> collegati;
  if (s_.tipoDocumento == QLatin1String("TD04")) {
    if (!d_.fatturaRiferimento.vuoto()) collegati.append(d_.fatturaRiferimento);
  } else if (s_.tipoDocumento == QLatin1String("TD01") || s_.tipoDocumento == QLatin1String("TD06")) {
    collegati = d_.acconti;
  }
  for (const Record& r : collegati) {
    xml::Nodo c = dg.aggiungiFiglio(S("DatiFattureCollegate"));
    c.aggiungiFiglio(S("IdDocumento"), TestoBase(numeroDocumento(r), 20));
    if (r.data(S("DATA")).isValid()) c.aggiungiFiglio(S("Data"), FormattaDataXML(r.data(S("DATA"))));
  }
}

void Scrittore::righe(xml::Nodo dbs) {
  const Record& f = d_.documento;
  const bool ritenutaDoc = f.vero(S("CALCOLARA"));
  int numero = 0;
  for (const Record& r : d_.righe) {
    ++numero;
    const QString descr = TestoLatino(PulisciTestoFatturaPA(r.testo(S("DESCRIZIONE")), false), 1000);
    if (descr.isEmpty()) continue;
    xml::Nodo l = dbs.aggiungiFiglio(S("DettaglioLinee"));
    l.aggiungiFiglio(S("NumeroLinea"), QString::number(numero));
    l.aggiungiFiglio(S("Descrizione"), descr);
    importo(l, "PrezzoUnitario", r.numero(S("COMPENSOLORDO")));
    const double sconto = shared::Arrotonda(2, r.numero(S("SCONTO")));
    if (sconto != 0) {
      // A negative discount is an increase of the price.
      xml::Nodo sm = l.aggiungiFiglio(S("ScontoMaggiorazione"));
      sm.aggiungiFiglio(S("Tipo"), sconto > 0 ? S("SC") : S("MG"));
      importo(sm, "Importo", std::abs(sconto));
    }
    importo(l, "PrezzoTotale", r.numero(S("COMPENSONETTO")));
    const AliquotaNatura an = regola(r.testo(S("CODICEIVA")));
    importo(l, "AliquotaIVA", an.aliquota);
    if (ritenutaDoc && r.vero(S("CALCOLARA"))) l.aggiungiFiglio(S("Ritenuta"), S("SI"));
    seNonVuoto(l, "Natura", an.natura);
    seNonVuoto(l, "RiferimentoAmministrazione", TestoBase(r.testo(S("RIFAMM")), 20));
    for (const QString& riga : r.testo(S("ALTRIDATIGESTIONALI")).split(QStringLiteral("\r\n"))) {
      const QStringList c = riga.split(QLatin1Char('\t'));
      if (c.value(0).trimmed().isEmpty()) continue;
      xml::Nodo a = l.aggiungiFiglio(S("AltriDatiGestionali"));
      a.aggiungiFiglio(S("TipoDato"), TestoBase(c.value(0), 10));
      seNonVuoto(a, "RiferimentoTesto", TestoLatino(c.value(1), 60));
      QString n = c.value(2).trimmed();
      n.replace(QLatin1Char(','), QLatin1Char('.'));
      bool ok = false;
      const double v = n.toDouble(&ok);
      if (!n.isEmpty() && ok) importo(a, "RiferimentoNumero", v);
      const QDate data = QLocale(QLocale::Italian, QLocale::Italy).toDate(c.value(3).trimmed(), QStringLiteral("dd/MM/yyyy"));
      if (data.isValid()) a.aggiungiFiglio(S("RiferimentoData"), FormattaDataXML(data));
    }
  }
  // Deductions of the down payments this document settles.
  const bool rf19 = d_.studio.testo(S("REGIMEFISCALEFATTURA")).toUpper() == QLatin1String("RF19");
  const QLocale it(QLocale::Italian, QLocale::Italy);
  for (const Record& a : d_.acconti) {
    const QString rif = QString::number(a.intero(S("NUMDOCUMENTO"))) + S(" del ") + it.toString(a.data(S("DATA")), QStringLiteral("dd/MM/yyyy"));
    const bool ritenuta = a.vero(S("CALCOLARA"));
    if (a.numero(S("COMPENSONETTO")) + a.numero(S("TOTALESPESEIMPONIBILI")) > 0) {
      xml::Nodo l = dbs.aggiungiFiglio(S("DettaglioLinee"));
      l.aggiungiFiglio(S("NumeroLinea"), QString::number(++numero));
      l.aggiungiFiglio(S("Descrizione"), TestoLatino(S("A detrarre acconto fattura n. ") + rif, 1000));
      importo(l, "PrezzoUnitario", -a.numero(S("COMPENSONETTO")));
      importo(l, "PrezzoTotale", -a.numero(S("COMPENSONETTO")));
      QString natura;
      if (a.numero(S("TOTALEIVA")) > 0) {
        const double base = a.numero(S("IMPONIBILE-IVA"));
        importo(l, "AliquotaIVA", base > 0 ? shared::Arrotonda(0, a.numero(S("TOTALEIVA")) * 100.0 / base) : 22.0);
      } else {
        importo(l, "AliquotaIVA", 0);
        natura = rf19 ? (vxml13() ? S("N2") : S("N2.2")) : regola(a.testo(S("CODICEIVAZERO"))).natura;
      }
      if (ritenuta) l.aggiungiFiglio(S("Ritenuta"), S("SI"));
      seNonVuoto(l, "Natura", natura);
    }
    if (a.numero(S("TOTALEESCLUSO")) > 0) {
      xml::Nodo l = dbs.aggiungiFiglio(S("DettaglioLinee"));
      l.aggiungiFiglio(S("NumeroLinea"), QString::number(++numero));
      l.aggiungiFiglio(S("Descrizione"), TestoLatino(S("A detrarre acconto anticipazioni fattura n. ") + rif, 1000));
      importo(l, "PrezzoUnitario", -a.numero(S("TOTALEESCLUSO")));
      importo(l, "PrezzoTotale", -a.numero(S("TOTALEESCLUSO")));
      importo(l, "AliquotaIVA", 0);
      if (ritenuta) l.aggiungiFiglio(S("Ritenuta"), S("SI"));
      l.aggiungiFiglio(S("Natura"), S("N1"));
    }
  }
}

void Scrittore::riepilogo(xml::Nodo dbs) {
  const Record& f = d_.documento;
  const QString esig = f.vero(S("SPLITPAYMENT")) ? S("S") : f.vero(S("IVADIFFERITA")) ? S("D") : S("I");
  auto blocco = [&](const QString& codice, const AliquotaNatura& an, double imponibile, double imposta) {
    xml::Nodo r = dbs.aggiungiFiglio(S("DatiRiepilogo"));
    importo(r, "AliquotaIVA", an.aliquota);
    seNonVuoto(r, "Natura", an.natura);
    importo(r, "ImponibileImporto", imponibile);
    importo(r, "Imposta", imposta);
    r.aggiungiFiglio(S("EsigibilitaIVA"), esig);
    if (an.aliquota == 0) seNonVuoto(r, "RiferimentoNormativo", TestoLatino(riferimentoNormativo(codice), 100));
  };
  const QString codiceCassa = f.testo(S("ALIQUOTAIVACASSA"));
  if (f.vero(S("CALCOLACASSA")) && f.numero(S("IMPONIBILECASSA")) != 0) {
    const bool presente = std::any_of(d_.riepilogo.cbegin(), d_.riepilogo.cend(), [&](const Record& r) {
      return r.testo(S("CODICEIVA")) == codiceCassa && shared::Arrotonda(2, r.numero(S("PERCENTUALE"))) ==
                                                          shared::Arrotonda(2, cassaIva_.aliquota);
    });
    if (!presente) {
      // The contributions alone at the fund's code: those of the funds and, at the
      // same code, the separate social-security contribution.
      double base = f.numero(S("TOTALECASSA"));
      if (f.vero(S("CALCOLAINPS"))) base += f.numero(S("TOTALEINPS"));
      base = shared::Arrotonda(2, base);
      blocco(codiceCassa, cassaIva_, base, shared::Arrotonda(2, base * cassaIva_.aliquota / 100.0));
    }
  }
  for (const Record& r : d_.riepilogo) {
    const QString codice = r.testo(S("CODICEIVA"));
    blocco(codice, regola(codice), r.numero(S("IMPONIBILE")), r.numero(S("IMPORTOIVA")));
  }
}

void Scrittore::pagamento(xml::Nodo body) {
  const Record& f = d_.documento;
  const QString modalita = SiglaXML(f.testo(S("MODALITAPAGAMENTO")));
  if (modalita.isEmpty()) return;
  xml::Nodo p = body.aggiungiFiglio(S("DatiPagamento"));
  const bool acconto = s_.tipoDocumento == QLatin1String("TD02") || s_.tipoDocumento == QLatin1String("TD03");
  p.aggiungiFiglio(S("CondizioniPagamento"), acconto ? S("TP03") : S("TP02"));
  xml::Nodo dp = p.aggiungiFiglio(S("DettaglioPagamento"));
  dp.aggiungiFiglio(S("ModalitaPagamento"), modalita);
  if (f.data(S("SCADENZA")).isValid()) dp.aggiungiFiglio(S("DataScadenzaPagamento"), FormattaDataXML(f.data(S("SCADENZA"))));
  importo(dp, "ImportoPagamento", f.numero(S("NETTOAPAGARE")));
  if (modalita == QLatin1String("MP05")) {
    seNonVuoto(dp, "IBAN", SiglaXML(f.testo(S("IBAN"))));
    seNonVuoto(dp, "BIC", SiglaXML(f.testo(S("BIC"))));
  }
}

void Scrittore::allegati(xml::Nodo body) {
  for (const AllegatoFatturaPA& a : d_.allegati) {
    QFile file(a.file);
    if (!file.open(QIODevice::ReadOnly)) continue;
    const QByteArray b64 = file.readAll().toBase64();
    if (b64.isEmpty()) continue;
    const QFileInfo fi(a.file);
    xml::Nodo n = body.aggiungiFiglio(S("Allegati"));
    n.aggiungiFiglio(S("NomeAttachment"), TestoLatino(fi.fileName(), 60));
    seNonVuoto(n, "FormatoAttachment", TestoBase(fi.suffix().toUpper(), 10));
    seNonVuoto(n, "DescrizioneAttachment", TestoLatino(a.descrizione, 100));
    n.aggiungiFiglio(S("Attachment"), QString::fromLatin1(b64));
  }
}

bool Scrittore::scrivi(xml::Documento* out, ProblemaFatturaPA* problema) {
  const Record& f = d_.documento;
  if ((f.vero(S("CALCOLACASSA")) || f.vero(S("CALCOLAINPS"))) && !f.testo(S("ALIQUOTAIVACASSA")).isEmpty()) {
    cassaIva_ = regola(f.testo(S("ALIQUOTAIVACASSA")), true);
  }
  xml::Documento doc = xml::Documento::nuovo(S("FatturaElettronica"), S(NamespaceFatturaPA), S("p"));
  doc.aggiungiIstruzione(S("xml-stylesheet"), S("type=\"text/xsl\" href=\"") + shared::FoglioStileFatturaPA(dataDoc_) + S("\""));
  xml::Nodo radice = doc.radice();
  radice.impostaAttributo(S("versione"), formato_);
  doc.dichiaraNamespace(S("ds"), S("http://www.w3.org/2000/09/xmldsig#"));
  doc.dichiaraNamespace(S("xsi"), S("http://www.w3.org/2001/XMLSchema-instance"));
  xml::Nodo header = radice.aggiungiFiglio(S("FatturaElettronicaHeader"));
  trasmissione(header);
  bool ok = cedente(header) && cessionario(header);
  if (ok) {
    intermediario(header);
    xml::Nodo body = radice.aggiungiFiglio(S("FatturaElettronicaBody"));
    ok = datiGenerali(body);
    if (ok) {
      xml::Nodo dbs = body.aggiungiFiglio(S("DatiBeniServizi"));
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

QString FormatoTrasmissione(const DatiFatturaPA& dati) {
  return dati.cliente.testo(S("TIPOFATTURAPA")).toUpper() == QLatin1String("PR") ? S("FPR12") : S("FPA12");
}

AliquotaNatura RegolaNatura(const DatiFatturaPA& dati, const QString& codiceIva, const QDate& oggi, bool cassa) {
  AliquotaNatura r;
  const auto it = dati.codiciIva.constFind(codiceIva.trimmed());
  if (!codiceIva.trimmed().isEmpty() && it != dati.codiciIva.cend()) {
    r.aliquota = it->percentuale;
    r.natura = it->natura;
  }
  // The generic natures of layout 1.3 exist only for documents before 2021.
  const QDate dataDoc = dati.documento.data(S("DATA"));
  const bool l13 = dati.documento.testo(S("VXML")) == QLatin1String("1.3") && dataDoc.isValid() && dataDoc < kDettaglioNature;
  if (l13) {
    r.natura = r.natura.left(2);
  } else if (oggi >= kDettaglioNature || (dataDoc.isValid() && dataDoc >= kDettaglioNature)) {
    if (r.natura == QLatin1String("N2")) r.natura = S("N2.1");
    else if (r.natura == QLatin1String("N3")) r.natura = S("N3.1");
    else if (r.natura == QLatin1String("N6")) r.natura = S("N6.1");
  }
  if (shared::Arrotonda(2, r.aliquota) == 0 && r.natura.isEmpty()) {
    const QString c = codiceIva.trimmed().toUpper();
    if (c.startsWith(QLatin1String("E15"))) r.natura = S("N1");
    else if (c.startsWith(QLatin1String("E08"))) r.natura = l13 ? S("N3") : S("N3.1");
    else if (c.startsWith(QLatin1String("E10"))) r.natura = S("N4");
    else if (c.startsWith(QLatin1String("FORF"))) r.natura = l13 ? S("N2") : cassa ? S("N2.1") : S("N2.2");
    else r.natura = S("N4");
  }
  if (shared::Arrotonda(2, r.aliquota) != 0) r.natura.clear();
  return r;
}

bool GeneraXMLFatturaPA(const DatiFatturaPA& dati, const ScelteFatturaPA& scelte, xml::Documento* documento,
                        ProblemaFatturaPA* problema) {
  Scrittore s(dati, scelte);
  return s.scrivi(documento, problema);
}

QString ElencoAllegatiFatturaPA(const QList<AllegatoFatturaPA>& allegati) {
  QStringList righe;
  for (const AllegatoFatturaPA& a : allegati) righe.append(a.file + QLatin1Char('\t') + a.descrizione);
  return righe.join(QStringLiteral("\r\n"));
}

}  // namespace einvoice
