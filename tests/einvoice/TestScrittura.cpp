// The FatturaPA writer on the fixture archive: every fixture is written, valid
// against the official 1.2.2 schema, and carries the amounts worked out by hand.

#include "einvoice/ScritturaFatturaPA.h"
#include "einvoice/TestiFatturaPA.h"
#include "einvoice/ArchivioFatture.h"
#include "platform/xml/Documento.h"
#include "platform/xml/Schema.h"

#include <QFile>

namespace {

using prova::ArchivioFatture;

// QUORLEN_SOURCE_DIR has to expand to a plain string literal, because QStringLiteral joins the two
// pieces at compile time. The schema is read from the source tree when the tests run, so the tree
// must still be there then.
const QString kSchema = QStringLiteral(QUORLEN_SOURCE_DIR "/data/system/fatturapa/Schema_del_file_xml_FatturaPA_v1.2.2.xsd");

// Puts one schema error on each line, for the failure message in scrivi.
QString errori(const QList<xml::ErroreXml>& e) {
  QStringList l;
  for (const auto& x : e) l.append(x.testo());
  return l.join(u'\n');
}

// Loads the schema on first use and keeps it for the whole run, so the tests share one copy. A
// failed load is recorded with EXPECT and the schema is returned all the same: googletest's ASSERT
// macros return without a value and so can't be used in a function that returns something.
xml::Schema& schema() {
  static xml::Schema s;
  if (!s.caricato()) {
    QString e;
    EXPECT_TRUE(s.carica(kSchema, &e)) << e.toStdString();
  }
  return s;
}

// Fixture for the parameterized tests below. They change rows or records of the archive, load them
// with carica and pass the result to scrivi, which generates the XML and validates it before the
// test reads single elements by path. Cases that must be refused call GeneraXMLFatturaPA
// themselves, since scrivi counts a refusal as a failure.
class Scrittura : public ArchivioFatture {
 protected:
  // Writes the document and checks it against the schema.
  xml::Documento scrivi(const einvoice::DatiFatturaPA& d, const QString& tipo = QStringLiteral("TD06")) {
    einvoice::ScelteFatturaPA s;
    s.tipoDocumento = tipo;
    // Any fixed number would do, but LaParcellaCalcolataAMano expects to read this one back as
    // ProgressivoInvio.
    s.progressivo = 42;
    xml::Documento doc;
    einvoice::ProblemaFatturaPA p;
    // The text after << is evaluated only when the check fails, which is after the call, so p
    // already holds the reason by then.
    EXPECT_TRUE(einvoice::GeneraXMLFatturaPA(d, s, &doc, &p)) << p.messaggio.toStdString();
    // A refused document has nothing to validate. The failure is already recorded above, so the
    // caller just gets the invalid document and can test it with valido().
    if (!doc.valido()) return doc;
    QList<xml::ErroreXml> e;
    EXPECT_TRUE(schema().valida(doc, &e)) << errori(e).toStdString() << "\n" << doc.scrivi().toStdString();
    return doc;
  }
};

// The expected amounts hang together. On a base of 1870.00, the 20 % withholding is 374.00 and the
// 4 % fund 74.80. Base and fund make 1944.80, whose 22 % is 427.856, rounded to 427.86. Adding the
// 100.00 outside VAT gives 1944.80 + 427.86 + 100.00 = 2472.66, and taking off the withholding
// leaves 2098.66 to pay. A change to one fixture amount therefore moves several of the checks.
TEST_P(Scrittura, LaParcellaCalcolataAMano) {
  einvoice::DatiFatturaPA d = carica();
  // An IBAN as people type it: the file takes it without blanks.
  d.documento.imposta(QStringLiteral("IBAN"), QStringLiteral("IT60 X054 2811 1010 0000 0123 456"));
  const xml::Documento doc = scrivi(d);
  ASSERT_TRUE(doc.valido());
  const xml::Nodo r = doc.radice();
  EXPECT_EQ(r.attributo(QStringLiteral("versione")), QStringLiteral("FPR12"));
  const xml::Nodo h = r.figlio(QStringLiteral("FatturaElettronicaHeader"));
  EXPECT_EQ(h.testoDi(QStringLiteral("DatiTrasmissione/IdTrasmittente/IdCodice")), QStringLiteral("RSSMRA80A01H501U"));
  EXPECT_EQ(h.testoDi(QStringLiteral("DatiTrasmissione/ProgressivoInvio")), QStringLiteral("42"));
  EXPECT_EQ(h.testoDi(QStringLiteral("DatiTrasmissione/CodiceDestinatario")), QStringLiteral("ABC1234"));
  // With a recipient code written, the PEC element must be missing altogether, not merely empty.
  EXPECT_FALSE(h.trova(QStringLiteral("DatiTrasmissione/PECDestinatario")));
  EXPECT_EQ(h.testoDi(QStringLiteral("DatiTrasmissione/ContattiTrasmittente/Telefono")), QStringLiteral("051123456"));
  EXPECT_EQ(h.testoDi(QStringLiteral("CedentePrestatore/DatiAnagrafici/Anagrafica/Cognome")), QStringLiteral("Rossi"));
  EXPECT_EQ(h.testoDi(QStringLiteral("CessionarioCommittente/DatiAnagrafici/Anagrafica/Denominazione")),
            QStringLiteral("Edilizia Bianchi S.r.l."));
  const xml::Nodo b = r.figlio(QStringLiteral("FatturaElettronicaBody"));
  const xml::Nodo g = b.trova(QStringLiteral("DatiGenerali/DatiGeneraliDocumento"));
  EXPECT_EQ(g.testoDi(QStringLiteral("TipoDocumento")), QStringLiteral("TD06"));
  EXPECT_EQ(g.testoDi(QStringLiteral("Data")), QStringLiteral("2021-03-15"));
  EXPECT_EQ(g.testoDi(QStringLiteral("DatiRitenuta/TipoRitenuta")), QStringLiteral("RT01"));
  EXPECT_EQ(g.testoDi(QStringLiteral("DatiRitenuta/ImportoRitenuta")), QStringLiteral("374.00"));
  EXPECT_EQ(g.testoDi(QStringLiteral("DatiRitenuta/AliquotaRitenuta")), QStringLiteral("20.00"));
  EXPECT_EQ(g.testoDi(QStringLiteral("DatiRitenuta/CausalePagamento")), QStringLiteral("A"));
  EXPECT_EQ(g.testoDi(QStringLiteral("DatiBollo/BolloVirtuale")), QStringLiteral("SI"));
  EXPECT_EQ(g.testoDi(QStringLiteral("DatiBollo/ImportoBollo")), QStringLiteral("2.00"));
  EXPECT_EQ(g.testoDi(QStringLiteral("DatiCassaPrevidenziale/TipoCassa")), QStringLiteral("TC04"));
  EXPECT_EQ(g.testoDi(QStringLiteral("DatiCassaPrevidenziale/AlCassa")), QStringLiteral("4.00"));
  EXPECT_EQ(g.testoDi(QStringLiteral("DatiCassaPrevidenziale/ImportoContributoCassa")), QStringLiteral("74.80"));
  // The fund is reckoned on 1870.00, the fees before the fund itself is added; the 22 % summary
  // below has the fund inside its taxable amount.
  EXPECT_EQ(g.testoDi(QStringLiteral("DatiCassaPrevidenziale/ImponibileCassa")), QStringLiteral("1870.00"));
  EXPECT_EQ(g.testoDi(QStringLiteral("DatiCassaPrevidenziale/AliquotaIVA")), QStringLiteral("22.00"));
  EXPECT_EQ(g.testoDi(QStringLiteral("ImportoTotaleDocumento")), QStringLiteral("2472.66"));
  // The en dash of the subject becomes a hyphen.
  EXPECT_EQ(g.testoDi(QStringLiteral("Causale")), QStringLiteral("Progettazione e direzione dei lavori - ampliamento del capannone"));

  const QList<xml::Nodo> linee = b.trovaTutti(QStringLiteral("DatiBeniServizi/DettaglioLinee"));
  // ASSERT rather than EXPECT, because the lines below index the list and must not run if it is
  // shorter.
  ASSERT_EQ(linee.size(), 5);
  // The unit price stays gross and the discount has its own element: 1500.00 less 150.00 gives the
  // line total of 1350.00.
  EXPECT_EQ(linee[0].testoDi(QStringLiteral("PrezzoUnitario")), QStringLiteral("1500.00"));
  EXPECT_EQ(linee[0].testoDi(QStringLiteral("ScontoMaggiorazione/Tipo")), QStringLiteral("SC"));
  EXPECT_EQ(linee[0].testoDi(QStringLiteral("ScontoMaggiorazione/Importo")), QStringLiteral("150.00"));
  EXPECT_EQ(linee[0].testoDi(QStringLiteral("PrezzoTotale")), QStringLiteral("1350.00"));
  EXPECT_EQ(linee[0].testoDi(QStringLiteral("Ritenuta")), QStringLiteral("SI"));
  EXPECT_EQ(linee[3].testoDi(QStringLiteral("Natura")), QStringLiteral("N1"));
  // A line that bears no withholding leaves the element out; it is not written with a "NO".
  EXPECT_FALSE(linee[3].figlio(QStringLiteral("Ritenuta")));
  // The stamp duty appears twice: as this line of 2.00 at rate 0.00 and as ImportoBollo in the
  // general data.
  EXPECT_EQ(linee[4].testoDi(QStringLiteral("PrezzoTotale")), QStringLiteral("2.00"));
  EXPECT_EQ(linee[4].testoDi(QStringLiteral("AliquotaIVA")), QStringLiteral("0.00"));

  const QList<xml::Nodo> riep = b.trovaTutti(QStringLiteral("DatiBeniServizi/DatiRiepilogo"));
  ASSERT_EQ(riep.size(), 2);
  EXPECT_EQ(riep[0].testoDi(QStringLiteral("AliquotaIVA")), QStringLiteral("22.00"));
  // The fund contribution has no line of its own among the five, yet it counts here: 1870.00 +
  // 74.80.
  EXPECT_EQ(riep[0].testoDi(QStringLiteral("ImponibileImporto")), QStringLiteral("1944.80"));
  EXPECT_EQ(riep[0].testoDi(QStringLiteral("Imposta")), QStringLiteral("427.86"));
  EXPECT_EQ(riep[1].testoDi(QStringLiteral("Natura")), QStringLiteral("N1"));
  EXPECT_EQ(riep[1].testoDi(QStringLiteral("ImponibileImporto")), QStringLiteral("100.00"));
  EXPECT_EQ(riep[1].testoDi(QStringLiteral("Imposta")), QStringLiteral("0.00"));
  EXPECT_EQ(riep[1].testoDi(QStringLiteral("RiferimentoNormativo")), QStringLiteral("Escluso (Art. 15 - DPR 633/72)"));

  EXPECT_EQ(b.testoDi(QStringLiteral("DatiPagamento/CondizioniPagamento")), QStringLiteral("TP02"));
  EXPECT_EQ(b.testoDi(QStringLiteral("DatiPagamento/DettaglioPagamento/ModalitaPagamento")), QStringLiteral("MP05"));
  // The total less the withholding, 2472.66 - 374.00, and not the document total.
  EXPECT_EQ(b.testoDi(QStringLiteral("DatiPagamento/DettaglioPagamento/ImportoPagamento")), QStringLiteral("2098.66"));
  EXPECT_EQ(b.testoDi(QStringLiteral("DatiPagamento/DettaglioPagamento/IBAN")), QStringLiteral("IT60X0542811101000000123456"));
}

// The other fixtures: each is written and valid against the schema, and shows
// the element its case is about.
TEST_P(Scrittura, AltriCasi) {
  {  // A public-administration client: FPA12 with its office code.
    // Changes made with aggiorna stay in the archive for the rest of this test, so each block
    // starts from what the earlier ones left. Take care when reordering, adding or removing
    // blocks.
    aggiorna("SOGGETTI", {{"TIPOFATTURAPA", "PA"}, {"CODICEIPA", "UFY9MH"}}, QStringLiteral("CODICE = 500"));
    const xml::Documento doc = scrivi(carica());
    EXPECT_EQ(doc.radice().attributo(QStringLiteral("versione")), QStringLiteral("FPA12"));
    EXPECT_EQ(doc.radice().testoDi(QStringLiteral("FatturaElettronicaHeader/DatiTrasmissione/CodiceDestinatario")),
              QStringLiteral("UFY9MH"));
  }
  {  // A private client reached by PEC only: "0000000" and the address.
    // The code "ABC12" has five characters, against the seven of "ABC1234" that the first test
    // sees written. It is treated as no code at all, which gives "0000000" and brings in the PEC
    // address. TIPOFATTURAPA also goes back from "PA" to "PR" here.
    aggiorna("SOGGETTI", {{"TIPOFATTURAPA", "PR"}, {"CODICEIPAPRIVATI", "ABC12"}, {"PEC", "bianchi@pec.it"}},
             QStringLiteral("CODICE = 500"));
    const xml::Documento doc = scrivi(carica());
    const xml::Nodo t = doc.radice().trova(QStringLiteral("FatturaElettronicaHeader/DatiTrasmissione"));
    EXPECT_EQ(t.testoDi(QStringLiteral("CodiceDestinatario")), QStringLiteral("0000000"));
    EXPECT_EQ(t.testoDi(QStringLiteral("PECDestinatario")), QStringLiteral("bianchi@pec.it"));
  }
  {  // A code beside the PEC address: the address is not written.
    // Only the code changes. The PEC address is still the one stored by the block before, and
    // without it this check would prove nothing.
    aggiorna("SOGGETTI", {{"CODICEIPAPRIVATI", "ABC1234"}}, QStringLiteral("CODICE = 500"));
    const xml::Documento doc = scrivi(carica());
    EXPECT_FALSE(doc.radice().trova(QStringLiteral("FatturaElettronicaHeader/DatiTrasmissione/PECDestinatario")));
  }
  {  // A subject of 450 characters of short words: three pieces, no word cut.
    // Each word has seven characters, so n words joined by blanks take 8n - 1. The loop stops at
    // 57 words, 455 characters. Twenty-five words fill 199 of the 200 characters allowed in a
    // piece, which splits the subject into 25, 25 and 7 words.
    QStringList parole;
    while (parole.join(u' ').size() < 450) parole.append(QStringLiteral("parola%1").arg(parole.size() % 10));
    aggiorna("FATTURE", {{"OGGETTO", parole.join(u' ')}}, QStringLiteral("IDUNICO = ?"), {documento});
    const xml::Documento doc = scrivi(carica());
    const QList<xml::Nodo> c = doc.radice().trovaTutti(QStringLiteral("FatturaElettronicaBody/DatiGenerali/DatiGeneraliDocumento/Causale"));
    ASSERT_EQ(c.size(), 3);
    QStringList insieme;
    for (const xml::Nodo& n : c) {
      EXPECT_LE(n.testo().size(), 200);
      insieme.append(n.testo());
    }
    // Joining the pieces with one blank must give back the whole subject: each break uses up
    // exactly one blank and no word is lost, doubled or moved.
    EXPECT_EQ(insieme.join(u' '), parole.join(u' '));
  }
  {  // A foreign natural person: the country from the nation field, no province, CAP "00000".
    // The null strings matter as much as the values: they empty the VAT number and the postcode,
    // so that the country has to come from elsewhere and "00000" is really the writer's own
    // filling. The nation is in lower case to show that it is raised to "FR".
    aggiorna("SOGGETTI", {{"NATURA", "PERSONA FISICA"}, {"COGNOME-RAGSOC", "Dupont"}, {"NOME", "Jean"}, {"PIVA", QString()},
                          {"CODFIS", "FR1234567890"}, {"IDIRES", "Rue de Rivoli"}, {"NCIVICODIRES", "12"},
                          {"CAPDIRES", QString()}, {"LDIRES", "Parigi"}, {"PDIRES", "EE"}, {"NAZIONEDIRES", "fr"}},
             QStringLiteral("CODICE = 500"));
    const einvoice::DatiFatturaPA d = carica();
    EXPECT_EQ(d.paeseCliente, QStringLiteral("FR"));
    const xml::Documento doc = scrivi(d);
    const xml::Nodo cc = doc.radice().trova(QStringLiteral("FatturaElettronicaHeader/CessionarioCommittente"));
    EXPECT_EQ(cc.testoDi(QStringLiteral("DatiAnagrafici/IdFiscaleIVA/IdPaese")), QStringLiteral("FR"));
    EXPECT_EQ(cc.testoDi(QStringLiteral("Sede/Nazione")), QStringLiteral("FR"));
    EXPECT_EQ(cc.testoDi(QStringLiteral("Sede/CAP")), QStringLiteral("00000"));
    // "EE" in the province field stands for no Italian province, so the element is left out
    // instead of being written with that value.
    EXPECT_FALSE(cc.trova(QStringLiteral("Sede/Provincia")));
    // A state written by name gives no code: the writer asks for it on the client's page.
    einvoice::Record cliente = d.cliente;
    cliente.imposta(QStringLiteral("NAZIONEDIRES"), QStringLiteral("FRANCIA"));
    EXPECT_TRUE(einvoice::PaeseCliente(cliente).isEmpty());
    einvoice::DatiFatturaPA senza = d;
    // The country is worked out when the data are loaded and kept in paeseCliente, so changing the
    // record alone would not reach the writer. Here the client record in senza still says "fr" and
    // only paeseCliente is empty: that is enough for the refusal, and the problem still names the
    // field the user has to fill in.
    senza.paeseCliente = einvoice::PaeseCliente(cliente);
    xml::Documento nulla;
    einvoice::ProblemaFatturaPA p;
    EXPECT_FALSE(einvoice::GeneraXMLFatturaPA(senza, {}, &nulla, &p));
    EXPECT_EQ(p.pagina, einvoice::PaginaWizard::Cliente);
    EXPECT_EQ(p.campo, QStringLiteral("NAZIONEDIRES"));
    // Turns the client back into a company before the next block writes a document for it. The
    // residence fields not listed here, such as NAZIONEDIRES, keep their foreign values.
    aggiorna("SOGGETTI", {{"NATURA", "PERSONA GIURIDICA"}, {"COGNOME-RAGSOC", "Edilizia Bianchi S.r.l."}, {"NOME", QString()},
                          {"PIVA", "07654321012"}, {"CODFIS", QString()}, {"PDIRES", QString()}},
             QStringLiteral("CODICE = 500"));
  }
  {  // A PDF attachment: its bare name, "PDF" and the Base64 of its bytes.
    const QString pdf = file.path() + QStringLiteral("/Relazione tecnica.pdf");
    QFile f(pdf);
    // Opened without QIODevice::Text, so that line ends are not translated on Windows and the
    // bytes on disk are exactly those compared at the end of the block.
    ASSERT_TRUE(f.open(QIODevice::WriteOnly));
    f.write("%PDF-1.4\n%fixture\n");
    // Closing flushes QFile's buffer. Without it the writer could read an empty or partial file
    // through its path.
    f.close();
    einvoice::DatiFatturaPA d = carica();
    d.allegati.append({pdf, QStringLiteral("Relazione")});
    const xml::Documento doc = scrivi(d);
    const xml::Nodo a = doc.radice().trova(QStringLiteral("FatturaElettronicaBody/Allegati"));
    // The name comes from the path, without its folder and with the blank kept, and not from the
    // second value "Relazione".
    EXPECT_EQ(a.testoDi(QStringLiteral("NomeAttachment")), QStringLiteral("Relazione tecnica.pdf"));
    EXPECT_EQ(a.testoDi(QStringLiteral("FormatoAttachment")), QStringLiteral("PDF"));
    EXPECT_EQ(QByteArray::fromBase64(a.testoDi(QStringLiteral("Attachment")).toLatin1()), QByteArray("%PDF-1.4\n%fixture\n"));
  }
}

TEST_P(Scrittura, NotaDiCreditoConRiferimento) {
  // The figures agree across the three inserts: a line of 100.00 and a summary of 100.00 with
  // 22.00 of tax make the 122.00 in the header row. The returned key ties the line and the summary
  // to the note.
  const qint64 nota = inserisci(
      "FATTURE", {{"TIPODOCUMENTO", "Nota di credito a cliente"}, {"NUMDOCUMENTO", 2}, {"DATA", QDate(2021, 3, 18)},
                  {"CODICECLIENTE", 500}, {"OGGETTO", "Storno parziale"}, {"TOTALEDOCUMENTO", 122.0},
                  {"NETTOAPAGARE", 122.0}, {"MODALITAPAGAMENTO", "MP01"}, {"VXML", "1.3.1"}});
  riga(1, "Storno sopralluogo", 100, 0, 100, "22", false, nota);
  inserisci("RIEPILOGOIVA", {{"CODPARCELLA", nota}, {"CODICEIVA", "22"}, {"PERCENTUALE", 22.0}, {"IMPONIBILE", 100.0},
                             {"IMPORTOIVA", 22.0}});
  // The second argument of carica is the document the note refers to, here the fixture's own
  // invoice; the date checked below is that invoice's, not the 18 March of the note.
  const xml::Documento doc = scrivi(carica(nota, documento), QStringLiteral("TD04"));
  const xml::Nodo c = doc.radice().trova(QStringLiteral("FatturaElettronicaBody/DatiGenerali/DatiFattureCollegate"));
  // Stops here if the link is missing, since the next checks read inside it.
  ASSERT_TRUE(c);
  EXPECT_TRUE(c.testoDi(QStringLiteral("IdDocumento")).startsWith(QStringLiteral("7")));
  EXPECT_EQ(c.testoDi(QStringLiteral("Data")), QStringLiteral("2021-03-15"));
  // Without a chosen reference nothing is linked.
  const xml::Documento senza = scrivi(carica(nota, 0), QStringLiteral("TD04"));
  EXPECT_FALSE(senza.radice().trova(QStringLiteral("FatturaElettronicaBody/DatiGenerali/DatiFattureCollegate")));
}

TEST_P(Scrittura, AssociazioneConDueCasse) {
  // Two shares, 60 and 40, that add up to 100. They sit in CASSA1 and CASSA3, so the writer has to
  // go through the numbered slots and can't stop after the first or count on them being next to
  // each other.
  aggiorna("PARAMETRI", {{"ASSOCIATO", true}, {"ALIQUOTACASSA", 4.0}, {"CASSA1_ALIQUOTA", 4.0}, {"CASSA1_QUOTA", 60.0},
                         {"CASSA1_TIPO", "TC04"}, {"CASSA3_ALIQUOTA", 4.0}, {"CASSA3_QUOTA", 40.0}, {"CASSA3_TIPO", "TC02"}});
  const xml::Documento doc = scrivi(carica());
  const QList<xml::Nodo> casse =
      doc.radice().trovaTutti(QStringLiteral("FatturaElettronicaBody/DatiGenerali/DatiGeneraliDocumento/DatiCassaPrevidenziale"));
  ASSERT_EQ(casse.size(), 2);
  // 74.80 × 4 × 60 / 100 / 4 = 44.88; the last share takes the rest, 29.92.
  EXPECT_EQ(casse[0].testoDi(QStringLiteral("TipoCassa")), QStringLiteral("TC04"));
  EXPECT_EQ(casse[0].testoDi(QStringLiteral("ImportoContributoCassa")), QStringLiteral("44.88"));
  EXPECT_EQ(casse[1].testoDi(QStringLiteral("TipoCassa")), QStringLiteral("TC02"));
  // Taking the rest for the last share, 74.80 - 44.88, keeps the sum of the shares equal to the
  // contribution whatever the rounding of the earlier ones.
  EXPECT_EQ(casse[1].testoDi(QStringLiteral("ImportoContributoCassa")), QStringLiteral("29.92"));
  EXPECT_FALSE(casse[1].figlio(QStringLiteral("ImponibileCassa")));

  // Without the parameters' own rate the writer stops instead of leaving out an amount.
  aggiorna("PARAMETRI", {{"ALIQUOTACASSA", 0.0}});
  // The association and both shares are still set from above, so the zero rate is the only thing
  // that changes. The call bypasses scrivi because a refusal is what is expected.
  einvoice::ScelteFatturaPA s;
  xml::Documento vuoto;
  einvoice::ProblemaFatturaPA p;
  EXPECT_FALSE(einvoice::GeneraXMLFatturaPA(carica(), s, &vuoto, &p));
  EXPECT_EQ(p.messaggio, QStringLiteral("Aliquota della cassa di previdenza non indicata nei parametri"));
  EXPECT_EQ(p.pagina, einvoice::PaginaWizard::Documento);
}

TEST_P(Scrittura, AccontoESaldo) {
  // The down payment: 500.00 at 22 % plus 4 % fund, on its own TD03 document.
  const qint64 acconto = inserisci(
      "FATTURE", {{"TIPODOCUMENTO", "Parcella emessa"}, {"TIPOPARCELLA", "1"}, {"NUMDOCUMENTO", 3}, {"DATA", QDate(2021, 2, 1)},
                  {"CODICECLIENTE", 500}, {"OGGETTO", "Acconto"}, {"COMPENSONETTO", 500.0}, {"TOTALEIVA", 110.0},
                  {"IMPONIBILE-IVA", 500.0}, {"TOTALEDOCUMENTO", 610.0}, {"NETTOAPAGARE", 610.0},
                  {"MODALITAPAGAMENTO", "MP01"}, {"VXML", "1.3.1"}});
  // The last argument attaches the line to the down payment; the calls in ForfettarioConBollo
  // leave it out and describe the fixture's own document.
  riga(1, "Acconto sulla progettazione", 500, 0, 500, "22", false, acconto);
  inserisci("RIEPILOGOIVA", {{"CODPARCELLA", acconto}, {"CODICEIVA", "22"}, {"PERCENTUALE", 22.0}, {"IMPONIBILE", 500.0},
                             {"IMPORTOIVA", 110.0}});
  const xml::Documento a = scrivi(carica(acconto), QStringLiteral("TD03"));
  // A down payment is paid under TP03, where the fee note of the first test has TP02.
  EXPECT_EQ(a.radice().testoDi(QStringLiteral("FatturaElettronicaBody/DatiPagamento/CondizioniPagamento")), QStringLiteral("TP03"));

  // The balance: the fee note less the down payment (summary 22 %: 1444.80 and 317.86).
  aggiorna("FATTURE", {{"FATTUREACCONTO", QStringLiteral("%1;").arg(acconto)}, {"TOTALEDOCUMENTO", 1862.66},
                       {"NETTOAPAGARE", 1488.66}},
           QStringLiteral("IDUNICO = ?"), {documento});
  // All the figures are those of the first test less the down payment: 1944.80 - 500.00 = 1444.80,
  // whose 22 % is 317.86; 2472.66 - 610.00 = 1862.66 in total; and 1862.66 - 374.00 = 1488.66 to
  // pay. The total also equals 1444.80 + 317.86 + 100.00. The withholding stays whole, as the down
  // payment had none.
  aggiorna("RIEPILOGOIVA", {{"IMPONIBILE", 1444.80}, {"IMPORTOIVA", 317.86}}, QStringLiteral("CODPARCELLA = ? AND CODICEIVA = '22'"),
           {documento});
  const xml::Documento s = scrivi(carica());
  const xml::Nodo b = s.radice().figlio(QStringLiteral("FatturaElettronicaBody"));
  const QList<xml::Nodo> linee = b.trovaTutti(QStringLiteral("DatiBeniServizi/DettaglioLinee"));
  // The archive still holds five lines for this document. The writer adds the sixth itself from
  // the key listed in FATTUREACCONTO.
  ASSERT_EQ(linee.size(), 6);
  EXPECT_EQ(linee[5].testoDi(QStringLiteral("Descrizione")), QStringLiteral("A detrarre acconto fattura n. 3 del 01/02/2021"));
  // The deduction is the taxable 500.00 and not the 610.00 paid. At the same 22 % it brings the
  // lines into step with the reduced summary, and the 110.00 of tax comes off there.
  EXPECT_EQ(linee[5].testoDi(QStringLiteral("PrezzoTotale")), QStringLiteral("-500.00"));
  EXPECT_EQ(linee[5].testoDi(QStringLiteral("AliquotaIVA")), QStringLiteral("22.00"));
  EXPECT_EQ(b.testoDi(QStringLiteral("DatiGenerali/DatiFattureCollegate/Data")), QStringLiteral("2021-02-01"));
}

TEST_P(Scrittura, ForfettarioConBollo) {
  aggiorna("INTESTAZIONE", {{"REGIMEFISCALEFATTURA", "RF19"}});
  aggiorna("FATTURE", {{"CALCOLARA", false}, {"CALCOLACASSA", false}, {"TOTALEDOCUMENTO", 1000.0}, {"NETTOAPAGARE", 1000.0}},
           QStringLiteral("IDUNICO = ?"), {documento});
  // The fixture's lines and summary go first, so that only the rows inserted below count. They add
  // up to 998 + 2 = 1000, the total set above, with no tax, withholding or fund.
  esegui(QStringLiteral("DELETE FROM DETTAGLI WHERE PARCELLA = ?"), {documento});
  esegui(QStringLiteral("DELETE FROM RIEPILOGOIVA WHERE CODPARCELLA = ?"), {documento});
  riga(1, "Consulenza", 998, 0, 998, "FORF", false);
  riga(998, "Imposta di bollo", 2, 0, 2, "E15", false);
  inserisci("RIEPILOGOIVA", {{"CODPARCELLA", documento}, {"CODICEIVA", "E15"}, {"PERCENTUALE", 0.0}, {"IMPONIBILE", 2.0},
                             {"IMPORTOIVA", 0.0}});
  inserisci("RIEPILOGOIVA", {{"CODPARCELLA", documento}, {"CODICEIVA", "FORF"}, {"PERCENTUALE", 0.0}, {"IMPONIBILE", 998.0},
                             {"IMPORTOIVA", 0.0}});
  const xml::Documento doc = scrivi(carica());
  const xml::Nodo b = doc.radice().figlio(QStringLiteral("FatturaElettronicaBody"));
  // Two lines match this path. The value expected is that of the first, the FORF line.
  EXPECT_EQ(b.testoDi(QStringLiteral("DatiBeniServizi/DettaglioLinee/Natura")), QStringLiteral("N2.2"));
  // Index 1 is the FORF summary: the E15 row is inserted before it and is expected first.
  EXPECT_EQ(b.trovaTutti(QStringLiteral("DatiBeniServizi/DatiRiepilogo")).at(1).testoDi(QStringLiteral("RiferimentoNormativo")),
            QStringLiteral("Operazione non soggetta (art. 1, commi 54-89, L. 190/2014)"));
  EXPECT_EQ(b.testoDi(QStringLiteral("DatiGenerali/DatiGeneraliDocumento/DatiBollo/BolloVirtuale")), QStringLiteral("SI"));
}

TEST_P(Scrittura, ValoriCheNonSiPossonoAdattare) {
  // One refusal per row: the table and field to spoil, the value to put there, and the wizard page
  // the problem must point to.
  struct Caso {
    const char* tabella;
    const char* campo;
    QVariant valore;
    einvoice::PaginaWizard pagina;
  };
  // The values cover an empty field, one made of blanks only, and postcodes of four and three
  // digits instead of five. The writer must refuse them, since it has no right value to put in
  // their place.
  const QList<Caso> casi{
      {"INTESTAZIONE", "SEDECAP", QStringLiteral("4012"), einvoice::PaginaWizard::Studio},
      {"INTESTAZIONE", "NOME", QString(), einvoice::PaginaWizard::Studio},
      {"INTESTAZIONE", "REGIMEFISCALEFATTURA", QString(), einvoice::PaginaWizard::StudioContabile},
      {"SOGGETTI", "COGNOME-RAGSOC", QStringLiteral("   "), einvoice::PaginaWizard::Cliente},
      {"SOGGETTI", "CAPSEDELEG", QStringLiteral("401"), einvoice::PaginaWizard::Cliente},
      {"FATTURE", "CAUSALERA", QString(), einvoice::PaginaWizard::Documento},
  };
  for (const Caso& c : casi) {
    // Loaded afresh for each case, so that a spoiled field doesn't carry over and hide the next
    // one.
    einvoice::DatiFatturaPA d = carica();
    // A reference into d, not a copy: the three branches are lvalues of the same type, so the
    // change below reaches the data given to the writer. Any table other than the first two falls
    // to the document record, so a new table in the list needs its own branch.
    einvoice::Record& r = QLatin1String(c.tabella) == QLatin1String("INTESTAZIONE") ? d.studio
                          : QLatin1String(c.tabella) == QLatin1String("SOGGETTI")   ? d.cliente
                                                                                       : d.documento;
    r.imposta(QString::fromLatin1(c.campo), c.valore);
    xml::Documento doc;
    einvoice::ProblemaFatturaPA p;
    EXPECT_FALSE(einvoice::GeneraXMLFatturaPA(d, {}, &doc, &p)) << c.campo;
    // A refusal must also leave the document invalid, which is what scrivi relies on to return
    // early.
    EXPECT_FALSE(doc.valido());
    EXPECT_EQ(p.pagina, c.pagina) << c.campo;
    EXPECT_EQ(p.campo, QString::fromLatin1(c.campo));
    EXPECT_FALSE(p.messaggio.isEmpty());
  }
}

// googletest runs TEST_P bodies only for a suite that has been instantiated with parameters, so
// the tests above depend on this line. The plain TESTs below need neither the archive nor a
// parameter.
QUORLEN_SU_OGNI_MOTORE(Scrittura);

TEST(TestiFatturaPA, AdattamentoAlTipo) {
  using namespace einvoice;
  EXPECT_EQ(FormattaImportoXML(1234.5), QStringLiteral("1234.50"));
  EXPECT_EQ(FormattaImportoXML(-100), QStringLiteral("-100.00"));
  EXPECT_EQ(FormattaImportoXML(0), QStringLiteral("0.00"));
  // Rounds to zero and must lose its sign as well: "-0.00" is not acceptable.
  EXPECT_EQ(FormattaImportoXML(-0.001), QStringLiteral("0.00"));
  // A half cent that a double can't hold exactly; it has to round up whichever side of the half
  // the stored value falls on.
  EXPECT_EQ(FormattaImportoXML(427.855), QStringLiteral("427.86"));
  struct Caso {
    const char* ingresso;
    const char* latino;
    const char* base;
  };
  // TestoLatino keeps accented letters, while TestoBase turns them into plain ones, with an
  // apostrophe in "Forli'" but none in "Francois". Both replace dashes, curly quotes, the ellipsis
  // and the euro sign, drop what they can't write and trim the blank left at the edge. CR, LF and
  // tab become one blank each, without merging, hence the two blanks in the last row. When adding
  // rows, remember that a \x escape swallows any hex digits that follow it, including the letters
  // a to f.
  const QList<Caso> casi{
      {"Citt\xc3\xa0 \xe2\x80\x93 \xe2\x80\x9cnuova\xe2\x80\x9d\xe2\x80\xa6", "Citt\xc3\xa0 - \"nuova\"...", "Citta' - \"nuova\"..."},
      {"Forl\xc3\xac", "Forl\xc3\xac", "Forli'"},
      {"Fran\xc3\xa7ois \xe2\x82\xac 5", "Fran\xc3\xa7ois Euro 5", "Francois Euro 5"},
      {"\xe4\xb8\xad\xe6\x96\x87 ok", "ok", "ok"},
      {"riga\r\nnuova\tTAB", "riga  nuova TAB", "riga  nuova TAB"},
  };
  for (const Caso& c : casi) {
    // A limit of 0 means no limit; the check after the loop uses 80 and gets 80 characters out of
    // 100.
    EXPECT_EQ(TestoLatino(QString::fromUtf8(c.ingresso), 0), QString::fromUtf8(c.latino)) << c.ingresso;
    EXPECT_EQ(TestoBase(QString::fromUtf8(c.ingresso), 0), QString::fromUtf8(c.base)) << c.ingresso;
  }
  EXPECT_EQ(TestoLatino(QString(100, u'x'), 80).size(), 80);
  EXPECT_EQ(TelefonoXML(QStringLiteral("051 12 34 56")), QStringLiteral("051123456"));
  EXPECT_EQ(TelefonoXML(QStringLiteral("1234")), QString());
  // Without blanks this is still 14 characters, too long for the element. The result is empty, not
  // shortened, because a cut number would be a different number. "1234" is refused for being too
  // short.
  EXPECT_EQ(TelefonoXML(QStringLiteral("+39 051 1234 5678")), QString());
  EXPECT_EQ(CapXML(QStringLiteral(" 40121")), QStringLiteral("40121"));
  // A postcode is trimmed but never padded or repaired: four digits, or a letter among five
  // characters, give an empty string.
  EXPECT_EQ(CapXML(QStringLiteral("4012")), QString());
  EXPECT_EQ(CapXML(QStringLiteral("4012A")), QString());
  EXPECT_EQ(SiglaXML(QStringLiteral("bo ")), QStringLiteral("BO"));
  EXPECT_EQ(TitoloXML(QStringLiteral("I")), QString());
  // Nineteen characters come back as the first word of ten letters, while the single letter above
  // is too short to be a title and gives nothing.
  EXPECT_EQ(TitoloXML(QStringLiteral("Dottoressa in legge")), QStringLiteral("Dottoressa"));
}

TEST(TestiFatturaPA, RegolaDellaNatura) {
  using namespace einvoice;
  DatiFatturaPA d;
  // Each entry holds a rate and, if the code has one, its own nature. FORF, E15.2, E10 and the
  // empty code in the cases below are deliberately not in this map, so their natures come from the
  // rule alone.
  d.codiciIva.insert(QStringLiteral("22"), {22, {}});
  d.codiciIva.insert(QStringLiteral("E08"), {0, {}});
  d.codiciIva.insert(QStringLiteral("X22"), {0, QStringLiteral("N2.2")});
  d.codiciIva.insert(QStringLiteral("X3"), {0, QStringLiteral("N3")});
  struct Caso {
    const char* codice;
    const char* vxml;
    QDate data;
    QDate oggi;
    bool cassa;
    const char* natura;
  };
  const QDate prima(2020, 6, 1), dopo(2021, 2, 1);
  // In these rows the detailed codes follow the current date: X3 on a June 2020 document gives
  // N3.1 when asked in February 2021 but N3 when asked in June 2020, and X22 gives N2.2 in 2021
  // even with version "1.3". A rate other than zero gives no nature, FORF changes from N2.2 to
  // N2.1 for the fund, and an empty code ends up as N4, like E10.
  const QList<Caso> casi{
      {"22", "1.3.1", dopo, dopo, false, ""},       {"E08", "1.3.1", dopo, dopo, false, "N3.1"},
      {"E08", "1.3", prima, prima, false, "N3"},    {"X22", "1.3", prima, prima, false, "N2"},
      {"X3", "1.3.1", prima, dopo, false, "N3.1"},  {"X3", "1.3.1", prima, prima, false, "N3"},
      {"X22", "1.3", dopo, dopo, false, "N2.2"},    {"FORF", "1.3.1", dopo, dopo, false, "N2.2"},
      {"FORF", "1.3.1", dopo, dopo, true, "N2.1"},  {"E15.2", "1.3.1", dopo, dopo, false, "N1"},
      {"E10", "1.3.1", dopo, dopo, false, "N4"},    {"", "1.3.1", dopo, dopo, false, "N4"},
  };
  for (const Caso& c : casi) {
    // The same d serves all the cases; version and date are overwritten at every turn, so nothing
    // is left over from the case before.
    d.documento.imposta(QStringLiteral("VXML"), QString::fromLatin1(c.vxml));
    d.documento.imposta(QStringLiteral("DATA"), c.data);
    EXPECT_EQ(RegolaNatura(d, QString::fromLatin1(c.codice), c.oggi, c.cassa).natura, QString::fromLatin1(c.natura))
        << c.codice << " " << c.vxml << " " << c.data.toString(Qt::ISODate).toStdString();
  }
}

}  // namespace
