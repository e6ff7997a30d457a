/*
 * Builds a received e-invoice in two steps: sommaRiepilogo returns one VAT summary as text, and
 * one or more of these, joined, go to ricevuta as riepiloghi, which sets them in the whole
 * document and returns it as UTF-8. The amounts are copied as given, so a test can pass summaries
 * that disagree with the total.
 */
#pragma once
// Small received e-invoices for the import tests: one of Studio Gamma Srl (VAT
// 99988877766), dated 15/11/2018, number G-8, with the summaries and printed total given.
#include <QByteArray>
#include <QString>

namespace prova {

inline QByteArray ricevuta(const QString& committente, const QString& riepiloghi, const char* totale) {
  // The three-argument arg replaces the markers in one pass, so a percent sign inside riepiloghi
  // is not expanded again. The numbers follow the order of the arguments, not their place in the
  // XML.
  return QStringLiteral(
             "<?xml version=\"1.0\" encoding=\"UTF-8\"?>\n"
             "<p:FatturaElettronica versione=\"FPR12\" xmlns:p=\"http://ivaservizi.agenziaentrate.gov.it/docs/xsd/fatture/v1.2\">"
             "<FatturaElettronicaHeader><CedentePrestatore><DatiAnagrafici><IdFiscaleIVA><IdPaese>IT</IdPaese>"
             "<IdCodice>99988877766</IdCodice></IdFiscaleIVA><Anagrafica><Denominazione>Studio Gamma Srl</Denominazione>"
             "</Anagrafica></DatiAnagrafici></CedentePrestatore><CessionarioCommittente><DatiAnagrafici><IdFiscaleIVA>"
             "<IdPaese>IT</IdPaese><IdCodice>%1</IdCodice></IdFiscaleIVA></DatiAnagrafici></CessionarioCommittente>"
             "</FatturaElettronicaHeader><FatturaElettronicaBody><DatiGenerali><DatiGeneraliDocumento>"
             "<TipoDocumento>TD01</TipoDocumento><Divisa>EUR</Divisa><Data>2018-11-15</Data><Numero>G-8</Numero>"
             "<ImportoTotaleDocumento>%3</ImportoTotaleDocumento></DatiGeneraliDocumento></DatiGenerali>"
             "<DatiBeniServizi>%2</DatiBeniServizi></FatturaElettronicaBody></p:FatturaElettronica>")
      .arg(committente, riepiloghi, QLatin1String(totale))
      .toUtf8();
}

// A VAT summary: at 22 %, or at 0 % with the nature given.
inline QString sommaRiepilogo(const char* natura, const char* base, const char* imposta) {
  // natura must not be null, since its first character decides: an empty text gives 22.00 and no
  // Natura element, "N4" gives 0.00 and a Natura element holding N4.
  return QStringLiteral("<DatiRiepilogo><AliquotaIVA>%1</AliquotaIVA>%2<ImponibileImporto>%3</ImponibileImporto>"
                        "<Imposta>%4</Imposta></DatiRiepilogo>")
      .arg(*natura ? QStringLiteral("0.00") : QStringLiteral("22.00"),
           *natura ? QStringLiteral("<Natura>%1</Natura>").arg(QLatin1String(natura)) : QString(), QLatin1String(base),
           QLatin1String(imposta));
}

}  // namespace prova
