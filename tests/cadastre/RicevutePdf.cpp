/*
 * Supplies the sample documents as data and writes one kind of them to PDF by itself. Receipts and
 * notices are lists of lines whose cells carry an x position, in the form ScriviEstratto takes.
 * The certificate is a flat list of runs instead, each with a font flag, which ScriviAttestato
 * turns into the bytes of a whole PDF, keeping count of offsets as it goes.
 */
#include "RicevutePdf.h"

#include <QFile>

namespace prova {

namespace {
QString s(const char* t) { return QString::fromUtf8(t); }
}  // namespace

// Each party takes two lines, the name ending in a comma and the tax code below it. The last row
// starts its cells at 70, 200 and 250 where the first has 73, 210 and 260, so columns cannot be
// told by one exact x.
QVector<RigaEstratto> RicevutaDocfa() {
  return {
      {{40, s("Agenzia delle Entrate")}},
      {{40, s("Direzione Provinciale di")}},
      {{40, s("di ROMA")}},
      {{40, s("Ufficio Provinciale di Latina")}},
      {{40, s("Catasto Fabbricati")}},
      {{40, s("Denuncia di variazione")}},
      {{40, s("Data: 12/03/2024")}},
      {{40, s("Comune di ROMA (RM)")}},
      {{40, s("Protocollo n.: RM0123456")}},
      {{40, s("Codice di riscontro: ABC123XYZ")}},
      {{40, s("Motivo della variazione: DIVISIONE")}},
      {{40, s("1. DE LUCA MARIO GIUSEPPE nato a ROMA (RM) il 01/02/1950,")}},
      {{40, s("DLCMGS50B01H501X")}},
      {{40, s("2. EDILIZIA ROMANA SRL con sede in ROMA (RM),")}},
      {{40, s("01234567890")}},
      {{40, s("Ubicazione")}},
      {{295, s("VIA ROMA n. 5 piano: 1")}},
      {{73, s("C")}, {150, s("12")}, {210, s("345")}, {260, s("3")}},
      {{73, s("X")}, {150, s("99")}, {210, s("99")}},
      {{70, s("S")}, {150, s("12")}, {200, s("346")}, {250, s("7")}},
  };
}

// The second row has no cell at 300, so a row may end after three cells.
QVector<RigaEstratto> RicevutaVoltura() {
  return {
      {{40, s("Catasto Terreni")}},
      {{40, s("Ufficio Provinciale di AVEZZANO - Territorio")}},
      {{40, s("Data: 05/04/2024")}},
      {{40, s("Comune di AVEZZANO (AQ)")}},
      {{40, s("Protocollo n.: AQ0012345")}},
      {{40, s("Causale: COMPRAVENDITA")}},
      {{40, s("Genere del documento: DICHIARAZIONE DI SUCCESSIONE")}},
      {{40, s("1. ROSSI ANNA nata a AVEZZANO (AQ) il 03/04/1960,")}},
      {{40, s("RSSNNA60D43A515Z")}},
      {{40, s("2. EDILIZIA SRL con sede in CELANO (AQ),")}},
      {{40, s("01234567890")}},
      {{270, s("VIA NAZIONALE 1")}},
      {{96, s("1")}, {160, s("5")}, {230, s("120")}, {300, s("2")}},
      {{96, s("2")}, {160, s("5")}, {230, s("121")}},
  };
}

// Marker and date share one run, joined by a single space: "Ricevuta del:" and "12/03/2024" give
// "Ricevuta del: 12/03/2024". The colon must come with the marker.
QVector<RigaEstratto> RicevutaTrasmissione(const char* marcatore, const char* data) {
  return {{{40, s("Ricevuta di trasmissione")}}, {{40, s(marcatore) + QLatin1Char(' ') + s(data)}}};
}

// One run a printed line, as the newer notice reads them.
QVector<RigaEstratto> ComunicazioneSuccessione() {
  QVector<RigaEstratto> r;
  // The order of the pieces is the document's reading order, and labels are split too: "Codice"
  // and "fiscale" are two lines. The 37 pieces fit on one page of 50 lines.
  for (const char* t : {"Agenzia delle Entrate", "Direzione", "Provinciale", "di", "ROMA 1", "Comunicazione", "di", "acquisizione",
                        "dichiarazione", "di successione", "Volume", "12345", "numero", "000456", "anno", "2024",
                        "ricevuta il", "12/03/2024", "alle", "ore 10:15", "con protocollo 24031012345678901",
                        "Defunto:", "BIANCHI", "GIUSEPPE", "Codice", "fiscale", "BNCGPP30A01H501A", "Dichiarante:", "ROSSI",
                        "MARIO GIUSEPPE", "Codice", "fiscale", "RSSMRA70A01H501S", "presentata", "il", "11/03/2024", "fine"})
    r.append({{40, s(t)}});
  return r;
}

// Volume, number and year come last here, while the other notice has them before the protocol. The
// declarant has a surname of two words, "DE ROSSI".
QVector<RigaEstratto> ComunicazioneSuccessioneVecchia() {
  return {
      {{40, s("Comunicazione di acquisizione dichiarazione di successione")}},
      {{40, s("Direzione Provinciale di ROMA 2")}},
      {{40, s("in data 12/03/2024 con protocollo 24031012345678901")}},
      {{40, s("Defunto: BIANCHI GIUSEPPE")}},
      {{40, s("Dichiarante: DE ROSSI MARIO codice fiscale DRSMRA70A01H501X")}},
      {{40, s("presentata il 11/03/2024")}},
      {{40, s("registrata al volume 12345 numero 000456 anno 2024")}},
  };
}

// Parcel cells are separate runs, so a row shows only by its order: "S", "00345", "000". One row
// has an extra "x" before 347, and the first row comes again at the end.
QVector<RunCertificato> AttestatoPregeo() {
  return {
      {false, s("Attestato di approvazione")},
      {false, s("Codice file PREGEO: 123456")},
      {false, s("Ufficio Provinciale di ROMA")},
      {false, s("Tipo Mappale")},
      {false, s("Tipo Frazionamento e Mappale")},
      {true, s("ROMA")},
      {true, s("12")},
      {true, s("Altro")},
      {false, s("Data di approvazione:")},
      {false, s("2024/RM123456")},
      {false, s("15/03/2024")},
      {false, s("S")}, {false, s("00345")}, {false, s("000")},
      {false, s("C")}, {false, s("346")}, {false, s("005")},
      {false, s("C")}, {false, s("000")}, {false, s("x")}, {false, s("347")},
      {false, s("S")}, {false, s("00345")}, {false, s("000")},
  };
}

// A PDF of one A4 page, a run a line, the fonts named and not embedded: the
// text layer reads them as it reads the agency's.
bool ScriviAttestato(const QString& file, const QVector<RunCertificato>& runs) {
  QByteArray contenuto;
  // Lines go down from 800 in steps of 14, and no second page is started: the 58th run stands at
  // 2, a 59th would fall below the page.
  double y = 800;
  for (const RunCertificato& r : runs) {
    QByteArray t = r.testo.toLatin1();
    // Parentheses delimit a PDF string, so those in the text are escaped. The backslash goes
    // first, or the ones added for the parentheses would be doubled.
    t.replace('\\', "\\\\").replace('(', "\\(").replace(')', "\\)");
    contenuto += "BT /" + QByteArray(r.monospaziato ? "F2" : "F1") + " 9 Tf 1 0 0 1 60 " + QByteArray::number(y, 'f', 0) +
                 " Tm (" + t + ") Tj ET\n";
    y -= 14;
  }
  // An object's number is its place in this list plus one, and references such as "4 0 R" rely on
  // it, so the order must stay.
  const QList<QByteArray> oggetti = {
      "<< /Type /Catalog /Pages 2 0 R >>",
      "<< /Type /Pages /Kids [3 0 R] /Count 1 >>",
      "<< /Type /Page /Parent 2 0 R /MediaBox [0 0 595 842] /Contents 4 0 R /Resources << /Font << /F1 5 0 R /F2 6 0 R >> >> >>",
      "<< /Length " + QByteArray::number(contenuto.size()) + " >>\nstream\n" + contenuto + "endstream",
      "<< /Type /Font /Subtype /Type1 /BaseFont /Helvetica /Encoding /WinAnsiEncoding >>",
      "<< /Type /Font /Subtype /Type1 /BaseFont /ABCDEF+CourierNewPSMT /Encoding /WinAnsiEncoding >>",
  };
  QByteArray pdf = "%PDF-1.4\n";
  QList<qsizetype> posizioni;
  for (int i = 0; i < oggetti.size(); ++i) {
    // Taken before the object is appended, so it is the offset of its first byte: 9 for object 1,
    // right after the header line.
    posizioni << pdf.size();
    pdf += QByteArray::number(i + 1) + " 0 obj\n" + oggetti[i] + "\nendobj\n";
  }
  const qsizetype xref = pdf.size();
  pdf += "xref\n0 " + QByteArray::number(oggetti.size() + 1) + "\n0000000000 65535 f \n";
  // A cross-reference entry must be exactly 20 bytes, hence the padding to ten digits and the
  // blank before the newline: object 1 gives "0000000009 00000 n ".
  for (qsizetype p : posizioni) pdf += QByteArray::number(p).rightJustified(10, '0') + " 00000 n \n";
  pdf += "trailer\n<< /Size " + QByteArray::number(oggetti.size() + 1) + " /Root 1 0 R >>\nstartxref\n" +
         QByteArray::number(xref) + "\n%%EOF\n";
  QFile f(file);
  return f.open(QIODevice::WriteOnly) && f.write(pdf) == pdf.size();
}

}  // namespace prova
