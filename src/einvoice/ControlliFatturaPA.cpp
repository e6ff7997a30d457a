/*
 * Runs a parsed FatturaPA document through the exchange rules and collects what it finds in one
 * list. ControllaFatturaPA answers at once for an unreadable document; otherwise a Controllo
 * checks the header and then each body in file order. Inside a body, contributions and lines first
 * add their amounts to totals kept per rate or nature, and the summary rows are compared with
 * those totals afterwards, so that order must stay. Refusals and warnings differ only by a flag,
 * which ContieneRifiuti and TestoRilievi read from the finished list.
 */
#include "einvoice/ControlliFatturaPA.h"

#include "einvoice/TestiFatturaPA.h"
#include "platform/xml/Documento.h"
#include "shared/dati/Controlli.h"
#include "shared/dati/Date.h"
#include "shared/servizi/ServiziAree.h"

#include <QHash>
#include <QRegularExpression>
#include <QSet>
#include <cmath>

namespace einvoice {

namespace {

QString S(const char* t) { return QString::fromUtf8(t); }

// Amounts of the file are read with the C rules (dot decimals), then kept in cents.
qint64 cent(const QString& t) { return std::llround(t.trimmed().toDouble() * 100.0); }
// Unrounded, for rates, prices and quantities, which may carry more than two decimals; text that
// is not a number reads as 0.
double num(const QString& t) { return t.trimmed().toDouble(); }
QString eur(qint64 c) { return FormattaImportoXML(double(c) / 100.0); }

// A rate and nature pair as the summary rows are keyed.
QString chiave(const xml::Nodo& n) {
  // The rate goes through cents so that "22", "22.0" and "22.00" share the key "2200". At rate
  // zero the nature tells rows apart, as in "0/N4".
  const qint64 al = cent(n.testoDi(S("AliquotaIVA")));
  return al == 0 ? S("0/") + n.testoDi(S("Natura")).trimmed() : QString::number(al);
}
// Undoes chiave for the messages: "0/N4" becomes "Natura N4", while "2200" goes back through eur
// as a rate.
QString descriviChiave(const QString& k) {
  return k.startsWith(S("0/")) ? S("Natura ") + k.mid(2) : S("AliquotaIVA ") + eur(k.toLongLong());
}

// One run over one document. It keeps references to the document and the context, so both must
// outlive it; ControllaFatturaPA uses it as a local and returns its list.
class Controllo {
 public:
  Controllo(const xml::Documento& d, const ContestoControlli& c) : doc_(d), c_(c), oggi_(c.oggi.isValid() ? c.oggi : shared::Oggi()) {}
  QList<RilievoFatturaPA> esegui();

 private:
  void rifiuta(const char* codice, const xml::Nodo& n, const QString& frase) { aggiungi(codice, true, n, frase); }
  void avverti(const char* codice, const xml::Nodo& n, const QString& frase) { aggiungi(codice, false, n, frase); }
  void aggiungi(const char* codice, bool rifiuto, const xml::Nodo& n, const QString& frase) {
    const int riga = n ? n.riga() : 0;
    r_.append({S(codice), rifiuto, riga, (riga > 0 ? QStringLiteral("Riga %1: ").arg(riga) : QString()) + frase});
  }
  void natura(const xml::Nodo& n, const char* senza, const char* con, const QString& chi, bool dal2021);
  void aliquotaPercentuale(const xml::Nodo& n, const QString& chi);
  void intestazione(const xml::Nodo& h);
  void corpo(const xml::Nodo& b);
  void linea(const xml::Nodo& l, bool ritenuta);

  const xml::Documento& doc_;
  const ContestoControlli& c_;
  QDate oggi_;
  QList<RilievoFatturaPA> r_;
};

// Rate and nature exclude each other: zero needs a nature, any other rate forbids one. The caller
// passes the two codes because the same fault has a different code in lines, contributions and
// summary rows.
void Controllo::natura(const xml::Nodo& n, const char* senza, const char* con, const QString& chi, bool dal2021) {
  const qint64 al = cent(n.testoDi(S("AliquotaIVA")));
  const QString nat = n.testoDi(S("Natura")).trimmed();
  if (al == 0 && nat.isEmpty()) rifiuta(senza, n, chi + S(": con AliquotaIVA 0.00 l'elemento Natura è obbligatorio"));
  if (al != 0 && !nat.isEmpty()) rifiuta(con, n, chi + S(": l'elemento Natura non è ammesso con AliquotaIVA ") + eur(al));
  // Whole codes are compared, so "N2" is refused from 2021 while a detailed code such as "N2.1"
  // passes.
  if (dal2021 && (nat == QLatin1String("N2") || nat == QLatin1String("N3") || nat == QLatin1String("N6")))
    rifiuta("00445", n, chi + S(": la Natura ") + nat + S(" non è più ammessa dal 1° gennaio 2021, indicare il codice di dettaglio"));
}

// Catches a rate written as a fraction: 0.22 is refused, while 22.00, 1.00 and 0 pass.
void Controllo::aliquotaPercentuale(const xml::Nodo& n, const QString& chi) {
  const double al = num(n.testoDi(S("AliquotaIVA")));
  if (al > 0 && al < 1) rifiuta("00424", n, chi + S(": l'AliquotaIVA va indicata in percentuale (") + n.testoDi(S("AliquotaIVA")) + S(")"));
}

void Controllo::intestazione(const xml::Nodo& h) {
  const xml::Nodo radice = doc_.radice();
  const xml::Nodo dt = h.figlio(S("DatiTrasmissione"));
  const QString formato = dt.testoDi(S("FormatoTrasmissione")).trimmed();
  if (radice.attributo(S("versione")) != formato)
    rifiuta("00428", dt.figlio(S("FormatoTrasmissione")),
            S("FormatoTrasmissione ") + formato + S(" diverso dall'attributo versione ") + radice.attributo(S("versione")));
  const xml::Nodo cod = dt.figlio(S("CodiceDestinatario"));
  const QString codice = cod.testo().trimmed();
  // The required length depends on the format, six for FPA12 and seven for FPR12; with another
  // format the length is not judged here.
  if ((formato == QLatin1String("FPA12") && codice.size() != 6) || (formato == QLatin1String("FPR12") && codice.size() != 7))
    rifiuta("00427", cod, S("CodiceDestinatario \"") + codice + S("\" di lunghezza non ammessa per il formato ") + formato);
  const xml::Nodo pec = dt.figlio(S("PECDestinatario"));
  if (pec && codice != QLatin1String("0000000"))
    rifiuta("00426", pec, S("PECDestinatario ammesso solo con CodiceDestinatario 0000000"));

  const xml::Nodo ced = h.trova(S("CedentePrestatore/DatiAnagrafici/IdFiscaleIVA"));
  // The check digit rule is Italian, so a number from another country is not tested.
  if (ced.testoDi(S("IdPaese")) == QLatin1String("IT") && !shared::ControllaPartitaIVA(ced.testoDi(S("IdCodice"))))
    avverti("00301", ced, S("la partita IVA del cedente ") + ced.testoDi(S("IdCodice")) + S(" non supera il controllo formale"));
  const xml::Nodo cda = h.trova(S("CessionarioCommittente/DatiAnagrafici"));
  const xml::Nodo civa = cda.figlio(S("IdFiscaleIVA"));
  const xml::Nodo ccf = cda.figlio(S("CodiceFiscale"));
  if (!civa && !ccf) rifiuta("00417", cda, S("CessionarioCommittente senza IdFiscaleIVA né CodiceFiscale"));
  if (civa.testoDi(S("IdPaese")) == QLatin1String("IT") && !shared::ControllaPartitaIVA(civa.testoDi(S("IdCodice"))))
    avverti("00305", civa, S("la partita IVA del cessionario ") + civa.testoDi(S("IdCodice")) + S(" non supera il controllo formale"));
  if (ccf) {
    const QString cf = ccf.testo().trimmed();
    // A tax code of eleven characters has the form of a VAT number and is checked as one; other
    // lengths go to the check for personal codes.
    const bool ok = cf.size() == 11 ? shared::ControllaPartitaIVA(cf) : shared::ServiziAree::verificaCodiceFiscale(cf);
    if (!ok) avverti("00306", ccf, S("il codice fiscale del cessionario ") + cf + S(" non supera il controllo formale"));
  }
  // Without a file name neither the form of the name nor its reuse can be judged, so both checks
  // are skipped.
  if (!c_.nomeFile.isEmpty()) {
    const xml::Nodo id = dt.figlio(S("IdTrasmittente"));
    if (!NomeFileFatturaPAValido(c_.nomeFile, id.testoDi(S("IdPaese")).trimmed(), id.testoDi(S("IdCodice")).trimmed()))
      rifiuta("00001", {}, S("il nome del file ") + c_.nomeFile +
                               S(" non è formato da paese e identificativo del trasmittente, \"_\" e cinque caratteri alfanumerici"));
    // Names that differ only in letter case count as the same name.
    if (c_.nomiUsati.contains(c_.nomeFile, Qt::CaseInsensitive))
      rifiuta("00002", {}, S("il nome del file ") + c_.nomeFile + S(" è già stato usato per un altro invio"));
  }
}

void Controllo::linea(const xml::Nodo& l, bool ritenuta) {
  const QString chi = S("DettaglioLinee ") + l.testoDi(S("NumeroLinea"));
  // The 2021 nature rule is switched off here because corpo applies it to the lines itself;
  // passing true would report the same line twice.
  natura(l, "00400", "00401", chi, false);
  aliquotaPercentuale(l, chi);
  if (l.testoDi(S("Ritenuta")).trimmed() == QLatin1String("SI") && !ritenuta)
    rifiuta("00411", l.figlio(S("Ritenuta")), chi + S(": Ritenuta SI senza il blocco DatiRitenuta"));
  // The total: unit price less discounts and plus increases, in their order, times the quantity.
  const xml::Nodo pu = l.figlio(S("PrezzoUnitario"));
  // Stays a double until the final rounding, since rounding the unit price to cents would be
  // multiplied by the quantity.
  double prezzo = num(pu.testo());
  // Each step works on the price left by the one before, so order matters: 100 less 10% and then
  // less 5 gives 85, while 5 first and then 10% gives 85.5.
  for (const xml::Nodo& sm : l.figli(S("ScontoMaggiorazione"))) {
    const bool sc = sm.testoDi(S("Tipo")).trimmed() == QLatin1String("SC");
    const xml::Nodo perc = sm.figlio(S("Percentuale"));
    const xml::Nodo imp = sm.figlio(S("Importo"));
    if (!perc && !imp) {
      rifiuta("00437", sm, chi + S(": ScontoMaggiorazione senza Percentuale né Importo"));
      // An entry without a value leaves the price as it is, and the total is still checked.
      continue;
    }
    // When both are present the amount is used and the percentage ignored.
    if (imp) prezzo += sc ? -num(imp.testo()) : num(imp.testo());
    else prezzo *= 1.0 + (sc ? -1.0 : 1.0) * num(perc.testo()) / 100.0;
  }
  const xml::Nodo q = l.figlio(S("Quantita"));
  // A line without Quantita counts as one unit.
  const double quantita = q ? num(q.testo()) : 1.0;
  const qint64 atteso = std::llround(prezzo * quantita * 100.0);
  const qint64 scritto = cent(l.testoDi(S("PrezzoTotale")));
  // One cent of difference is tolerated. A price of 85 times 2 expects 17000 cents, so 169.99
  // passes and 169.98 is refused.
  if (std::llabs(atteso - scritto) > 1)
    rifiuta("00423", l.figlio(S("PrezzoTotale")),
            chi + S(": PrezzoTotale ") + eur(scritto) + S(" diverso da PrezzoUnitario per Quantita con sconti e maggiorazioni (") +
                eur(atteso) + S(")"));
}

void Controllo::corpo(const xml::Nodo& b) {
  const xml::Nodo dgd = b.trova(S("DatiGenerali/DatiGeneraliDocumento"));
  const QDate data = QDate::fromString(dgd.testoDi(S("Data")).trimmed(), Qt::ISODate);
  // A missing or unreadable date leaves this false, so the nature rule of 2021 is not applied to
  // such a document.
  const bool dal2021 = data.isValid() && data >= QDate(2021, 1, 1);
  if (data.isValid() && data > oggi_)
    rifiuta("00403", dgd.figlio(S("Data")), S("la data del documento ") + data.toString(S("dd/MM/yyyy")) + S(" è successiva a oggi"));
  static const QRegularExpression cifra(S("[0-9]"));
  if (!dgd.testoDi(S("Numero")).contains(cifra))
    rifiuta("00425", dgd.figlio(S("Numero")), S("il Numero del documento deve contenere almeno una cifra"));
  for (const xml::Nodo& c : b.trovaTutti(S("DatiGenerali/DatiFattureCollegate"))) {
    const QDate dc = QDate::fromString(c.testoDi(S("Data")).trimmed(), Qt::ISODate);
    // Both dates must be readable to be compared; a linked invoice of the same day passes.
    if (dc.isValid() && data.isValid() && dc > data)
      rifiuta("00418", c, S("la fattura collegata ") + c.testoDi(S("IdDocumento")) + S(" ha una data successiva al documento"));
  }
  for (const xml::Nodo& sm : dgd.figli(S("ScontoMaggiorazione")))
    if (!sm.figlio(S("Percentuale")) && !sm.figlio(S("Importo")))
      rifiuta("00438", sm, S("ScontoMaggiorazione del documento senza Percentuale né Importo"));
  // Read once for the body, because contributions and lines marked SI both depend on this block.
  const bool ritenuta = bool(dgd.figlio(S("DatiRitenuta")));

  QHash<QString, qint64> usate;  // rate/nature -> lines and contributions, in cents
  // The hash has no dependable order, so the keys are also kept in order of first use and missing
  // summaries are reported in that order.
  QList<QString> ordine;
  auto usa = [&](const xml::Nodo& n, qint64 importo) {
    const QString k = chiave(n);
    // Must come before the addition below, which creates the entry and would make the key look
    // already known.
    if (!usate.contains(k)) ordine.append(k);
    usate[k] += importo;
  };
  for (const xml::Nodo& c : dgd.figli(S("DatiCassaPrevidenziale"))) {
    const QString chi = S("DatiCassaPrevidenziale ") + c.testoDi(S("TipoCassa"));
    natura(c, "00413", "00414", chi, dal2021);
    aliquotaPercentuale(c, chi);
    if (c.testoDi(S("Ritenuta")).trimmed() == QLatin1String("SI") && !ritenuta)
      rifiuta("00415", c.figlio(S("Ritenuta")), chi + S(": Ritenuta SI senza il blocco DatiRitenuta"));
    usa(c, cent(c.testoDi(S("ImportoContributoCassa"))));
  }
  const QList<xml::Nodo> linee = b.trovaTutti(S("DatiBeniServizi/DettaglioLinee"));
  for (const xml::Nodo& l : linee) {
    linea(l, ritenuta);
    const QString nat = l.testoDi(S("Natura")).trimmed();
    if (dal2021 && (nat == QLatin1String("N2") || nat == QLatin1String("N3") || nat == QLatin1String("N6")))
      rifiuta("00445", l, S("DettaglioLinee ") + l.testoDi(S("NumeroLinea")) + S(": la Natura ") + nat +
                              S(" non è più ammessa dal 1° gennaio 2021, indicare il codice di dettaglio"));
    usa(l, cent(l.testoDi(S("PrezzoTotale"))));
  }
  QSet<QString> riepilogate;
  qint64 totale = 0, fuoriIva = 0;
  for (const xml::Nodo& r : b.trovaTutti(S("DatiBeniServizi/DatiRiepilogo"))) {
    const QString k = chiave(r);
    const QString chi = S("DatiRiepilogo ") + descriviChiave(k);
    natura(r, "00429", "00430", chi, dal2021);
    aliquotaPercentuale(r, chi);
    riepilogate.insert(k);
    // From here on the sums are whole cents, so adding many rows brings no binary rounding drift.
    const qint64 imponibile = cent(r.testoDi(S("ImponibileImporto")));
    const qint64 imposta = cent(r.testoDi(S("Imposta")));
    totale += imponibile + imposta;
    // Counted by the presence of a nature, for the stamp duty warning after the loop.
    if (!r.testoDi(S("Natura")).trimmed().isEmpty()) fuoriIva += imponibile;
    if (!usate.contains(k)) {
      rifiuta("00443", r, chi + S(": nessuna linea né cassa previdenziale ha questa aliquota o natura"));
    } else {
      // The declared rounding is part of the expected figure, and a difference of up to 100 cents
      // is accepted. Lines of 100.40 and a contribution of 4.02 give 10442, so a taxable amount of
      // 105.00 passes by 58 cents.
      const qint64 atteso = usate.value(k) + cent(r.testoDi(S("Arrotondamento")));
      if (std::llabs(atteso - imponibile) > 100)
        rifiuta("00422", r.figlio(S("ImponibileImporto")),
                chi + S(": ImponibileImporto ") + eur(imponibile) + S(" diverso dalla somma delle linee e dei contributi (") +
                    eur(atteso) + S(")"));
    }
    // Cents times a percentage over 100 stays in cents: 10000 at 22.00 gives 2200, and one cent
    // either way is accepted.
    const qint64 calcolata = std::llround(double(imponibile) * num(r.testoDi(S("AliquotaIVA"))) / 100.0);
    if (std::llabs(calcolata - imposta) > 1)
      rifiuta("00421", r.figlio(S("Imposta")),
              chi + S(": Imposta ") + eur(imposta) + S(" diversa da ImponibileImporto per AliquotaIVA (") + eur(calcolata) + S(")"));
  }
  // The reverse of the check on the summary rows: a rate or nature in use that no row sums up. It
  // needs riepilogate complete, hence its place after the loop.
  for (const QString& k : ordine)
    if (!riepilogate.contains(k))
      rifiuta(k.startsWith(S("0/")) ? "00444" : "00419", b.figlio(S("DatiBeniServizi")),
              S("DatiRiepilogo mancante per ") + descriviChiave(k) + S(" usata dalle linee o dalla cassa previdenziale"));
  // The threshold is in cents: exactly 77.47 gives no warning, 77.48 does.
  if (fuoriIva > 7747 && !dgd.figlio(S("DatiBollo")))
    avverti("BOLLO", dgd, S("importi fuori campo IVA di ") + eur(fuoriIva) + S(" senza DatiBollo: è dovuta l'imposta di bollo"));
  const xml::Nodo itd = dgd.figlio(S("ImportoTotaleDocumento"));
  // Compared only when the element is present, with the same one-cent tolerance.
  if (itd && std::llabs(cent(itd.testo()) - totale) > 1)
    avverti("TOTALE", itd, S("ImportoTotaleDocumento ") + eur(cent(itd.testo())) + S(" diverso dalla somma di imponibili e imposte (") +
                               eur(totale) + S(")"));
}

QList<RilievoFatturaPA> Controllo::esegui() {
  const xml::Nodo radice = doc_.radice();
  const xml::Nodo h = radice.figlio(S("FatturaElettronicaHeader"));
  intestazione(h);
  // A file may hold several bodies; each is checked with its own totals, dates and withholding
  // block.
  for (const xml::Nodo& b : radice.figli(S("FatturaElettronicaBody"))) corpo(b);
  // The limit is 5242880 bytes and exactly that size passes; a size left at 0 gives no warning.
  if (c_.dimensione > 5 * 1024 * 1024) avverti("DIMENSIONE", {}, S("il file supera 5 MB, il limite del Sistema di Interscambio"));
  if (c_.giaInviato)
    avverti("00404", {}, S("il documento è già stato trasmesso: se quell'invio è stato accettato, questo sarà scartato come duplicato"));
  return r_;
}

}  // namespace

QList<RilievoFatturaPA> ControllaFatturaPA(const xml::Documento& documento, const ContestoControlli& contesto) {
  // Nothing else can be checked without a tree, so this refusal is the only finding.
  if (!documento.valido()) return {{S("00200"), true, 0, S("il file non è un documento XML leggibile")}};
  Controllo c(documento, contesto);
  return c.esegui();
}

// Warnings alone, or an empty list, give false.
bool ContieneRifiuti(const QList<RilievoFatturaPA>& rilievi) {
  return std::any_of(rilievi.cbegin(), rilievi.cend(), [](const RilievoFatturaPA& r) { return r.rifiuto; });
}

QString TestoRilievi(const QList<RilievoFatturaPA>& rilievi) {
  QStringList righe;
  // Two passes over the list put refusals first and keep the order of finding within each group.
  for (const bool rifiuti : {true, false})
    for (const RilievoFatturaPA& r : rilievi)
      if (r.rifiuto == rifiuti)
        righe.append((rifiuti ? S("Scarto ") : S("Avviso ")) + r.codice + S(" - ") + r.frase);
  return righe.join(S("\r\n"));
}

bool NomeFileFatturaPAValido(const QString& nome, const QString& paese, const QString& codice) {
  static const QRegularExpression forma(S("^([A-Z]{2})([A-Za-z0-9]{2,28})_[A-Za-z0-9]{5}\\.(xml|xml\\.p7m)$"),
                                        QRegularExpression::CaseInsensitiveOption);
  const QRegularExpressionMatch m = forma.match(nome);
  // The form alone is not enough, the parts must name the transmitter: "IT01234567890_00042.xml"
  // yields "IT" and "01234567890". The country must match letter for letter, the identifier in
  // either case.
  return m.hasMatch() && m.captured(1) == paese && m.captured(2).compare(codice, Qt::CaseInsensitive) == 0;
}

}  // namespace einvoice
