/*
 * Translates the XML of an electronic invoice into records named after the archive's fields,
 * without writing to the archive. The overload that takes a path opens the file, unwrapping a
 * signed one, and passes the parsed document to the other overload, which fills one supplier and
 * one document per invoice body. Small converters turn the coded values of the format into the
 * program's own words and VAT codes, and the database is queried only for the supplier's code and
 * the VAT table. The style sheet name is settled last, from the first bytes of the XML.
 */
#include "einvoice/LetturaFatturaPA.h"

#include "einvoice/FirmaP7M.h"

#include "platform/db/Query.h"
#include "platform/db/Session.h"
#include "platform/xml/Documento.h"
#include "shared/dati/Date.h"
#include "shared/documenti/FatturaPAFile.h"
#include "shared/dati/FileEsterni.h"
#include "shared/dati/Numeri.h"

#include <QDateTime>
#include <QHash>
#include <QDir>
#include <QFile>
#include <QFileInfo>
#include <QRegularExpression>

namespace einvoice {

namespace {

QString S(const char* t) { return QString::fromUtf8(t); }

// Numbers of the file are written with a dot whatever the locale.
double numero(const xml::Nodo& n, const QString& percorso) { return n.testoDi(percorso).trimmed().toDouble(); }
QString testo(const xml::Nodo& n, const QString& percorso) { return n.testoDi(percorso).trimmed(); }
QDate data(const xml::Nodo& n, const QString& percorso) { return QDate::fromString(testo(n, percorso), Qt::ISODate); }

// The style sheet a received file names is kept only when it is a bare name of a
// sheet the system folder has: never a path, never an address.
QString foglioDi(const QByteArray& inizio) {
  static const QRegularExpression pi(S("<\\?xml-stylesheet[^>]*href\\s*=\\s*[\"']([^\"']*)[\"']"));
  const QRegularExpressionMatch m = pi.match(QString::fromUtf8(inizio.left(4096)));
  const QString href = m.hasMatch() ? m.captured(1).trimmed() : QString();
  // With "../x.xsl" the file name is "x.xsl", which differs from the reference, so the default
  // sheet is used. The backslash is tested apart because it is a path separator only on some
  // platforms, and the colon rules out drive letters and URL schemes.
  const bool nostro = !href.isEmpty() && QFileInfo(href).fileName() == href && !href.contains(QLatin1Char('\\')) &&
                      !href.contains(QLatin1Char(':')) && QFileInfo::exists(shared::CartellaSistemaFatturaPA() + QLatin1Char('/') + href);
  return nostro ? href : S("fatturapa_v1.2.1.xsl");
}

}  // namespace

QString DescrizioneTipoCassa(const QString& codice) {
  static const char* const kCasse[] = {
      "Cassa nazionale previdenza e assistenza avvocati e procuratori legali",
      "Cassa previdenza dottori commercialisti",
      "Cassa previdenza e assistenza geometri",
      "Cassa nazionale previdenza e assistenza ingegneri e architetti liberi professionisti",
      "Cassa nazionale del notariato",
      "Cassa nazionale previdenza e assistenza ragionieri e periti commerciali",
      "Ente nazionale assistenza agenti e rappresentanti di commercio (ENASARCO)",
      "Ente nazionale previdenza e assistenza consulenti del lavoro (ENPACL)",
      "Ente nazionale previdenza e assistenza medici (ENPAM)",
      "Ente nazionale previdenza e assistenza farmacisti (ENPAF)",
      "Ente nazionale previdenza e assistenza veterinari (ENPAV)",
      "Ente nazionale previdenza e assistenza impiegati dell'agricoltura (ENPAIA)",
      "Fondo previdenza impiegati imprese di spedizione e agenzie marittime",
      "Istituto nazionale previdenza giornalisti italiani (INPGI)",
      "Opera nazionale assistenza orfani sanitari italiani (ONAOSI)",
      "Cassa autonoma assistenza integrativa giornalisti italiani (CASAGIT)",
      "Ente previdenza periti industriali e periti industriali laureati (EPPI)",
      "Ente previdenza e assistenza pluricategoriale (EPAP)",
      "Ente nazionale previdenza e assistenza biologi (ENPAB)",
      "Ente nazionale previdenza e assistenza professione infermieristica (ENPAPI)",
      "Ente nazionale previdenza e assistenza psicologi (ENPAP)",
      "INPS",
  };
  const QString c = codice.trimmed().toUpper();
  if (!c.startsWith(QLatin1String("TC"))) return {};
  bool ok = false;
  const int n = c.mid(2).toInt(&ok);
  // The codes count from 1 and the table from 0: "TC07" gives n = 7 and entry 6, ENASARCO. The
  // limit 22 is the length of the table and must change together with it; other codes give an
  // empty text.
  return ok && n >= 1 && n <= 22 ? S(kCasse[n - 1]) : QString();
}

QString SessoDaCodiceFiscale(const QString& codiceFiscale) {
  // Characters 10 and 11 of an Italian personal tax code hold the day of birth, with 40 added for
  // women, so 11 characters are the least that can be read.
  if (codiceFiscale.size() < 11) return {};
  static const QString kOmocodia = S("LMNPQRSTUV");
  QString giorno = codiceFiscale.mid(9, 2).toUpper();
  for (QChar& c : giorno) {
    // When two people would share a code, digits are replaced by letters, L for 0 up to V for 9.
    // The position in kOmocodia is therefore the digit: "QM" becomes "41", which is above 31 and
    // gives FEMMINILE.
    const int i = kOmocodia.indexOf(c);
    if (i >= 0) c = QChar(u'0' + i);
  }
  bool ok = false;
  const int n = giorno.toInt(&ok);
  if (!ok) return {};
  return n < 32 ? S("MASCHILE") : S("FEMMINILE");
}

QString TipoDocumentoDaTD(const QString& codice) {
  // Only the number after the first two characters counts: "TD04" gives 4, a credit note.
  // Unreadable text gives 0 and is therefore taken as an invoice.
  const int n = codice.trimmed().mid(2).toInt();
  return n == 4 || n == 8 ? S("Nota di credito da fornitore") : S("Fattura passiva");
}

QString CodiceIVADaNatura(const QString& natura, const QString& precedente) {
  // Only the digit after the letter decides, so the subcodes share a result: "N3.5" gives E08 and
  // "N6.1" gives RC. Natures 2, 5 and 7 deliberately clear the code, whereas an absent or unknown
  // nature keeps precedente.
  switch (natura.trimmed().size() >= 2 ? natura.trimmed().at(1).unicode() : 0) {
    case '1': return S("E15");
    case '3': return S("E08");
    case '4': return S("E10");
    case '6': return S("RC");
    case '2': case '5': case '7': return {};
    default: return precedente;
  }
}

namespace {

// The VAT code of a line or fund block by its rate, or by its nature at rate 0.
struct IvaRiga {
  QString codice;
  QString descrizione;
  double imposta = 0;
  bool inversione = false;
};

// The VAT codes of the archive, each condition looked up once per file.
class CodiciIva {
 public:
  explicit CodiciIva(db::Session& dati) : dati_(dati) {}
  // The first VAT code the condition finds, with its description.
  bool cerca(const QString& condizione, const QVariant& valore, IvaRiga* r) {
    // The key joins column and value, so a rate and a code with the same text do not collide.
    const QString chiave = condizione + QLatin1Char('=') + valore.toString();
    auto it = trovati_.constFind(chiave);
    if (it == trovati_.cend()) {
      std::pair<QString, QString> v;
      db::Query q(&dati_);
      q.setReadOnly(true);
      // condizione goes into the SQL as it is and must stay a fixed column name, as both calls in
      // ivaDi() pass; only the value is bound. Ordering by IDUNICO makes the choice stable when
      // several codes share a rate.
      q.setSql(S("SELECT CODICEIVA, DESCRIZIONECODICE FROM TABELLAIVA WHERE ") + condizione + S(" = ? ORDER BY IDUNICO"));
      q.addBind(valore);
      if (q.open() && !q.eof()) v = {q.value(0).toString().trimmed(), q.value(1).toString().trimmed()};
      // A lookup that finds nothing is stored too, as an empty pair, so a missing rate is not
      // queried again for each line. In that case *r is left as it was.
      it = trovati_.insert(chiave, v);
    }
    if (it->first.isEmpty()) return false;
    r->codice = it->first;
    r->descrizione = it->second;
    return true;
  }

 private:
  db::Session& dati_;
  QHash<QString, std::pair<QString, QString>> trovati_;
};

IvaRiga ivaDi(CodiciIva& dati, double aliquota, const QString& natura, double imponibile, bool conInversione) {
  IvaRiga r;
  if (aliquota > 0) {
    // Tax is computed only when the archive has a code for the rate: 200.00 at 22 gives 44.00.
    // Otherwise the code stays empty and the tax 0.
    if (dati.cerca(S("PERCENTUALE"), aliquota, &r)) r.imposta = shared::Arrotonda(2, imponibile * aliquota / 100.0);
    return r;
  }
  const QString codice = CodiceIVADaNatura(natura);
  // "RC" is a marker and is not looked up in TABELLAIVA: the line keeps an empty code and, if the
  // caller allows it, raises the reverse-charge flag.
  if (codice == QLatin1String("RC")) r.inversione = conInversione;
  else if (!codice.isEmpty()) dati.cerca(S("CODICEIVA"), codice, &r);
  return r;
}

Record riga(const QString& descrizione, double importo, const IvaRiga& iva) {
  Record r;
  r.imposta(S("TIPO"), 0);
  r.imposta(S("DESCRIZIONE"), descrizione);
  r.imposta(S("COMPENSONETTO"), importo);
  r.imposta(S("CODICEIVA"), iva.codice);
  r.imposta(S("DESCRIVA"), iva.descrizione);
  r.imposta(S("TOTALEIVA"), iva.imposta);
  return r;
}

}  // namespace

bool LeggiFatturaXML(const xml::Documento& doc, db::Session& dati, FatturaRicevuta* out, QString* errore) {
  FatturaRicevuta f;
  f.foglioStile = S("fatturapa_v1.2.1.xsl");
  const xml::Nodo radice = doc.radice();
  const xml::Nodo da = radice.trova(S("FatturaElettronicaHeader/CedentePrestatore/DatiAnagrafici"));
  const QString piva = testo(da, S("IdFiscaleIVA/IdCodice"));
  // The importer compares this exact text to skip the file without a message, so it must be passed
  // on unchanged. *out has not been touched yet; it is assigned only once the whole file is read.
  if (piva.isEmpty()) {
    if (errore) *errore = S(SenzaPartitaIvaFornitore);
    return false;
  }
  Record& s = f.fornitore;
  // MIN picks the lowest code when several subjects share the VAT number. With no match it yields
  // NULL, which becomes 0 and marks a supplier still to be created.
  s.imposta(S("CODICE"), db::scalar(dati, S("SELECT MIN(CODICE) FROM SOGGETTI WHERE PIVA = ?"), {piva}).toLongLong());
  s.imposta(S("TIPOLOGIA"), S("01000000"));
  s.imposta(S("FORNITORI"), S("SI"));
  for (const char* c : {"CLIENTI", "PROFESSIONISTI", "IMPRESE", "UTENTI", "ALTRISOGGETTI"}) s.imposta(S(c), S("NO"));
  s.imposta(S("CALCCODICE"), false);
  s.imposta(S("PIVA"), piva);
  const QString cf = testo(da, S("CodiceFiscale"));
  s.imposta(S("CODFIS"), cf);
  const QString denominazione = testo(da, S("Anagrafica/Denominazione"));
  // A company name makes the supplier a legal person. The same flag later chooses the address
  // fields and whether the company register data are kept.
  const bool giuridica = !denominazione.isEmpty();
  if (giuridica) {
    s.imposta(S("NATURA"), S("PERSONA GIURIDICA"));
    s.imposta(S("COGNOME-RAGSOC"), denominazione);
  } else {
    s.imposta(S("NATURA"), S("PERSONA FISICA"));
    s.imposta(S("COGNOME-RAGSOC"), testo(da, S("Anagrafica/Cognome")));
    s.imposta(S("NOME"), testo(da, S("Anagrafica/Nome")));
    if (!cf.isEmpty()) s.imposta(S("SESSO"), SessoDaCodiceFiscale(cf));
  }
  s.imposta(S("TITOLO"), testo(da, S("Anagrafica/Titolo")));
  const xml::Nodo cp = radice.trova(S("FatturaElettronicaHeader/CedentePrestatore"));
  const xml::Nodo sede = cp.figlio(S("Sede"));
  const char* const kGiuridica[] = {"ISEDELEG", "NCIVICOSEDELEG", "CAPSEDELEG", "LSEDELEG", "PSEDELEG", "NAZIONESEDELEG"};
  const char* const kFisica[] = {"IDIRES", "NCIVICODIRES", "CAPDIRES", "LDIRES", "PDIRES", "NAZIONEDIRES"};
  const char* const kSede[] = {"Indirizzo", "NumeroCivico", "CAP", "Comune", "Provincia", "Nazione"};
  // The three arrays run in parallel and must keep the same order and length: at i = 3, "Comune"
  // goes to LSEDELEG for a company and to LDIRES for a person.
  for (int i = 0; i < 6; ++i) s.imposta(S(giuridica ? kGiuridica[i] : kFisica[i]), testo(sede, S(kSede[i])));
  const xml::Nodo rea = cp.figlio(S("IscrizioneREA"));
  if (giuridica && rea) {
    s.imposta(S("TRIBUNALE"), testo(rea, S("Ufficio")));
    s.imposta(S("REA"), testo(rea, S("NumeroREA")));
    // Set only when the element exists, so that an undeclared capital is not stored as 0.
    if (rea.figlio(S("CapitaleSociale"))) s.imposta(S("CAPSOC"), numero(rea, S("CapitaleSociale")));
  }
  s.imposta(S("TELUFF1"), testo(cp, S("Contatti/Telefono")));
  s.imposta(S("FAXUFF"), testo(cp, S("Contatti/Fax")));
  s.imposta(S("EMAIL1"), testo(cp, S("Contatti/Email")));
  f.pivaCommittente = testo(radice, S("FatturaElettronicaHeader/CessionarioCommittente/DatiAnagrafici/IdFiscaleIVA/IdCodice"));

  // Every body of a batch is a document of its own.
  CodiciIva codici(dati);
  for (const xml::Nodo& b : radice.figli(S("FatturaElettronicaBody"))) {
    DocumentoRicevuto r;
    Record& d = r.documento;
    const xml::Nodo g = b.trova(S("DatiGenerali/DatiGeneraliDocumento"));
    d.imposta(S("CODICECLIENTE"), s.intero(S("CODICE")));
    // ANNO and DATA are those of the import; the supplier's own date and number go into
    // DATAFATTURAPASSIVA and NUMEROFATTURAPASSIVA.
    d.imposta(S("ANNO"), shared::Oggi().year());
    d.imposta(S("TIPODOCUMENTO"), TipoDocumentoDaTD(testo(g, S("TipoDocumento"))));
    d.imposta(S("DATA"), QDateTime(shared::Oggi(), QTime::currentTime()));
    d.imposta(S("DATAFATTURAPASSIVA"), data(g, S("Data")));
    d.imposta(S("NUMEROFATTURAPASSIVA"), testo(g, S("Numero")));
    if (const xml::Nodo rit = g.figlio(S("DatiRitenuta"))) {
      const double importo = numero(rit, S("ImportoRitenuta"));
      const double aliquota = numero(rit, S("AliquotaRitenuta"));
      d.imposta(S("TOTALERITACC"), importo);
      // The file gives the tax withheld and its rate, so the base is worked back: 200.00 at 20
      // gives 1000.00. At rate 0 the field is left unset, which also avoids a division by zero.
      if (aliquota > 0) d.imposta(S("IMPONIBILERA"), shared::Arrotonda(2, importo * 100.0 / aliquota));
    }
    d.imposta(S("TOTALEDOCUMENTO"), numero(g, S("ImportoTotaleDocumento")));
    d.imposta(S("FATTURAINEURO"), true);
    d.imposta(S("STAMPATA"), true);
    d.imposta(S("STAMPATAREGISTRO"), false);
    d.imposta(S("CONTESTATA"), false);
    bool inversione = false;
    for (const xml::Nodo& c : g.figli(S("DatiCassaPrevidenziale"))) {
      const double importo = numero(c, S("ImportoContributoCassa"));
      // Fund contributions become ordinary lines placed before the goods and services. They pass
      // false, so a fund block does not set the reverse charge on the document.
      const IvaRiga iva = ivaDi(codici, numero(c, S("AliquotaIVA")), testo(c, S("Natura")), importo, false);
      // "TC22" with AlCassa "4.00" reads "INPS (4.00%)".
      r.righe.append(riga(DescrizioneTipoCassa(testo(c, S("TipoCassa"))) + S(" (") + testo(c, S("AlCassa")) + S("%)"), importo, iva));
    }
    for (const xml::Nodo& l : b.trovaTutti(S("DatiBeniServizi/DettaglioLinee"))) {
      const double importo = numero(l, S("PrezzoTotale"));
      const IvaRiga iva = ivaDi(codici, numero(l, S("AliquotaIVA")), testo(l, S("Natura")), importo, true);
      // One line under reverse charge is enough to mark the whole document.
      inversione = inversione || iva.inversione;
      r.righe.append(riga(testo(l, S("Descrizione")), importo, iva));
    }
    d.imposta(S("REVERSECHARGE"), inversione);
    f.documenti.append(r);
  }
  *out = std::move(f);
  return true;
}

bool LeggiFatturaXML(const QString& file, db::Session& dati, FatturaRicevuta* out, QString* errore) {
  xml::Documento doc;
  QString e;
  QByteArray inizio;
  if (FileFirmatoP7M(file)) {
    // The signed envelope is read whole (within the XML size limit), then its content as the XML.
    QFile f(file);
    if (!f.open(QIODevice::ReadOnly)) {
      if (errore) *errore = QStringLiteral("Impossibile aprire il file ") + QFileInfo(file).fileName();
      return false;
    }
    // Checked before readAll(), so that an oversized file is not loaded into memory.
    if (f.size() > xml::Documento::dimensioneMassimaFile()) {
      if (errore) *errore = QStringLiteral("Il file ") + QFileInfo(file).fileName() + QStringLiteral(" è troppo grande per essere una fattura elettronica");
      return false;
    }
    QByteArray contenuto;
    // The order matters: the content reaches the XML parser only after its signature has matched,
    // and e holds the message of whichever step failed.
    if (EstraiContenutoP7M(f.readAll(), &contenuto, &e) != EsitoP7M::Letto || !doc.caricaDati(contenuto, &e, file)) {
      if (errore) *errore = shared::FileNonValido(file, e);
      return false;
    }
    // Taken from the extracted content, because the style sheet instruction belongs to the XML and
    // not to the envelope around it.
    inizio = contenuto.left(4096);
  } else {
    if (!doc.caricaFile(file, &e)) {
      // A path that is not a file keeps the loader's own message, since calling it an invalid file
      // would mislead.
      if (errore) *errore = QFileInfo(file).isFile() ? shared::FileNonValido(file, e) : e;
      return false;
    }
    QFile f(file);
    // If the second opening fails, inizio stays empty and foglioDi() falls back to the default
    // sheet; the import does not fail for it.
    if (f.open(QIODevice::ReadOnly)) inizio = f.read(4096);
  }
  if (!LeggiFatturaXML(doc, dati, out, errore)) return false;
  // Must follow the call above, which replaces *out as a whole and sets the default sheet.
  out->foglioStile = foglioDi(inizio);
  return true;
}

}  // namespace einvoice
