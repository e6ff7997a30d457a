/*
 * Builds the XML of a periodic VAT settlement from a work table, checks it against the agency's
 * schema and saves it. The first row gives the heading and the front page, and each row becomes
 * one numbered module inside a single communication. The helpers read whatever row the table
 * stands on, so DocumentoIVP controls the cursor and puts it back on the first row, where
 * CreaFileIVP then reads the tax code and the quarter for the file name. The progressive is part
 * of the name alone, so a change of name does not need a new document.
 */
#include "taxfiles/FileIVP.h"

#include "platform/db/Table.h"
#include "platform/file/FileSicuro.h"
#include "platform/settings/ImpostazioniInstallazione.h"
#include "platform/xml/Documento.h"
#include "shared/dati/Date.h"
#include "shared/dati/Globali.h"
#include "shared/dati/Messaggi.h"
#include "shared/dati/Numeri.h"
#include "taxfiles/FileAgenzia.h"
#include "taxfiles/TestiComunicazioni.h"

#include <QDir>
#include <QFileInfo>
#include <cmath>

namespace taxfiles {

namespace {

QString testo(const db::Table& t, const char* campo) { return t.value(QLatin1String(campo)).toString(); }
double importo(const db::Table& t, const char* campo) { return shared::Arrotonda(2, t.value(QLatin1String(campo)).toDouble()); }
// Compares in whole hundredths, so a trace of binary rounding does not make an amount count as
// present: 0.004 gives 0, 0.01 gives 1.
bool zero(double v) { return std::llround(v * 100) == 0; }

// Shared by the code that composes the name and the code that splits the progressive out of it
// again; the two must agree.
const QString kSeparatore = QStringLiteral("_LI_");
// Takes the progressive ready made, so it serves both the usual name and the one with a free
// progressive.
QString nomeFile(const QString& cartella, const QString& codiceFiscale, const QString& progressivo) {
  return QDir(cartella).filePath(QStringLiteral("IT") + codiceFiscale + kSeparatore + progressivo + QStringLiteral(".xml"));
}

// An element only when its value is there.
void seTesto(xml::Nodo padre, const char* nome, const QString& valore) {
  if (!valore.isEmpty()) padre.aggiungiFiglio(QLatin1String(nome), valore);
}
// Drops an amount that is zero to the cent. A negative one is still written, with its sign.
void seImporto(xml::Nodo padre, const char* nome, double valore) {
  if (!zero(valore)) padre.aggiungiFiglio(QLatin1String(nome), ImportoXMLLiquidazione(valore));
}

// Reads the current row, so the table must stand on the first one when this is called.
void frontespizio(xml::Nodo comunicazione, const db::Table& t, const QString& produttore) {
  xml::Nodo f = comunicazione.aggiungiFiglio(QStringLiteral("iv:Frontespizio"));
  f.aggiungiFiglio(QStringLiteral("iv:CodiceFiscale"), PulisciTestoLiquidazione(testo(t, "CONTRIBUENTE-CODFIS")));
  f.aggiungiFiglio(QStringLiteral("iv:AnnoImposta"), PulisciTestoLiquidazione(testo(t, "ANNOIMPOSTA")));
  f.aggiungiFiglio(QStringLiteral("iv:PartitaIVA"), testo(t, "CONTRIBUENTE-PIVA"));
  seTesto(f, "iv:CFDichiarante", PulisciTestoLiquidazione(testo(t, "DICHIARANTE-CODFIS")));
  seTesto(f, "iv:CodiceCaricaDichiarante", PulisciTestoLiquidazione(testo(t, "DICHIARANTE-CARICA")));
  // Set to true for each supply; no field of the table governs it.
  f.aggiungiFiglio(QStringLiteral("iv:FirmaDichiarazione"), BooleanoXMLLiquidazione(true));
  // A tax code left in the box after the intermediary was unticked is not a transmission by him.
  const QString intermediario = PulisciTestoLiquidazione(testo(t, "INTERMEDIARIO-CODFIS"));
  // Needs both the tick and a tax code. The commitment, its date and the intermediary's signature
  // depend on the same test, so none of them appears without CFIntermediario.
  if (t.value(QStringLiteral("INTERMEDIARIO")).toBool() && !intermediario.isEmpty()) {
    f.aggiungiFiglio(QStringLiteral("iv:CFIntermediario"), intermediario);
    seTesto(f, "iv:ImpegnoPresentazione", PulisciTestoLiquidazione(testo(t, "INTERMEDIARIO-IMPEGNO")));
    seTesto(f, "iv:DataImpegno", DataXMLLiquidazione(t.value(QStringLiteral("INTERMEDIARIO-DATAIMPEGNO")).toDate()));
    f.aggiungiFiglio(QStringLiteral("iv:FirmaIntermediario"), BooleanoXMLLiquidazione(true));
  }
  seTesto(f, "iv:IdentificativoProdSoftware", PulisciTestoLiquidazione(produttore));
}

// Writes the table's current row as one module. The number comes from the caller, because the
// row's place in the table decides it.
void modulo(xml::Nodo dati, const db::Table& t, int numero, bool trimestrale) {
  xml::Nodo m = dati.aggiungiFiglio(QStringLiteral("iv:Modulo"));
  m.aggiungiFiglio(QStringLiteral("iv:NumeroModulo"), QString::number(numero));
  // A module carries either the quarter or the month, by the caller's choice and not by which
  // field is filled.
  if (trimestrale)
    m.aggiungiFiglio(QStringLiteral("iv:Trimestre"), PulisciTestoLiquidazione(testo(t, "TRIMESTRE")));
  else
    m.aggiungiFiglio(QStringLiteral("iv:Mese"), PulisciTestoLiquidazione(testo(t, "MESE")));
  // Kept in a variable because it also decides, further down, whether a fifth quarter shows its
  // balance.
  const bool subfornitura = t.value(QStringLiteral("SUBFORNITURA")).toBool();
  if (subfornitura) m.aggiungiFiglio(QStringLiteral("iv:Subfornitura"), BooleanoXMLLiquidazione(true));
  seTesto(m, "iv:EventiEccezionali", PulisciTestoLiquidazione(testo(t, "EVENTIECC")));
  // The order of the pairs is the order of the elements in the file, so a new amount has to go
  // where the schema expects it.
  const std::pair<const char*, const char*> importi[] = {
      {"iv:TotaleOperazioniAttive", "TOTOPERAZIONIATTIVE"}, {"iv:TotaleOperazioniPassive", "TOTOPERAZIONIPASSIVE"},
      {"iv:IvaEsigibile", "IVAESIGIBILE"},                  {"iv:IvaDetratta", "IVADETRATTA"},
      {"iv:IvaDovuta", "IVADOVUTA"},                        {"iv:IvaCredito", "IVACREDITO"},
      {"iv:DebitoPrecedente", "DEBITOPREC"},                {"iv:CreditoPeriodoPrecedente", "CREDITOPERIODOPREC"},
      {"iv:CreditoAnnoPrecedente", "CREDITOANNOPREC"},      {"iv:VersamentiAutoUE", "VERSAMENTIAUTOUE"}};
  for (const auto& [elemento, campo] : importi) seImporto(m, elemento, importo(t, campo));
  // The fifth quarter carries its balance only for a subcontractor.
  const bool saldo = testo(t, "TRIMESTRE") != QLatin1String("5") || subfornitura;
  // Quarter "5" without subcontracting omits the tax credits and the two closing amounts, while
  // interest and advance payment are still written. Quarter "3", or "5" with subcontracting,
  // writes them all when not zero.
  if (saldo) seImporto(m, "iv:CreditiImposta", importo(t, "CREDITIIMPOSTA"));
  seImporto(m, "iv:InteressiDovuti", importo(t, "INTERESSIDOVUTI"));
  // The method explains the advance payment, so the two go together: with an advance of 0 neither
  // is written, even if a method is set.
  if (!zero(importo(t, "ACCONTO"))) {
    m.aggiungiFiglio(QStringLiteral("iv:Metodo"), QString::number(t.value(QStringLiteral("METODO")).toInt()));
    m.aggiungiFiglio(QStringLiteral("iv:Acconto"), ImportoXMLLiquidazione(importo(t, "ACCONTO")));
  }
  if (saldo) {
    seImporto(m, "iv:ImportoDaVersare", importo(t, "IMPORTODAVERSARE"));
    // Written without its sign, so a credit held as -150 comes out as 150.
    seImporto(m, "iv:ImportoACredito", std::abs(importo(t, "IMPORTOACREDITO")));
  }
}

}  // namespace

// From 2018 on the code stays "IVP18"; earlier years use their last two digits, so "2017" gives
// "IVP17". A text that is not a number converts to 0 and takes the second path.
QString CodiceFornituraIVP(const QString& annoImposta) {
  if (annoImposta.trimmed().toInt() >= 2018) return QStringLiteral("IVP18");
  return QStringLiteral("IVP") + annoImposta.mid(2, 2);
}

xml::Documento DocumentoIVP(db::Table& t, bool trimestrale, const QString& codiceProduttore) {
  xml::Documento doc = xml::Documento::nuovo(QStringLiteral("Fornitura"), kNamespaceIVP, QStringLiteral("iv"));
  doc.dichiaraNamespace(QStringLiteral("ds"), kNamespaceFirma);
  xml::Nodo radice = doc.radice();
  // The heading and the front page below are read from this row.
  t.first();
  xml::Nodo intestazione = radice.aggiungiFiglio(QStringLiteral("iv:Intestazione"));
  intestazione.aggiungiFiglio(QStringLiteral("iv:CodiceFornitura"), CodiceFornituraIVP(testo(t, "ANNOIMPOSTA")));
  seTesto(intestazione, "iv:CodiceFiscaleDichiarante", PulisciTestoLiquidazione(testo(t, "DICHIARANTE-CODFIS")));
  seTesto(intestazione, "iv:CodiceCarica", PulisciTestoLiquidazione(testo(t, "DICHIARANTE-CARICA")));
  xml::Nodo comunicazione = radice.aggiungiFiglio(QStringLiteral("iv:Comunicazione"));
  // The supply holds one communication, so its identifier is fixed.
  comunicazione.impostaAttributo(QStringLiteral("identificativo"), QStringLiteral("00001"));
  frontespizio(comunicazione, t, codiceProduttore);
  xml::Nodo dati = comunicazione.aggiungiFiglio(QStringLiteral("iv:DatiContabili"));
  int numero = 0;
  // Modules are numbered from 1 in the table's row order. With no rows, DatiContabili is left
  // without modules.
  for (bool riga = t.first(); riga; riga = t.next()) modulo(dati, t, ++numero, trimestrale);
  // Puts the cursor back for the caller, who still reads the tax code and the quarter from the
  // table.
  t.first();
  return doc;
}

// The progressive is month, day and quarter: 20 May with quarter "1" gives "05201". A second file
// for the same taxpayer, day and quarter therefore gets the same name, which CreaFileIVP deals
// with.
QString NomeFileIVP(const QString& cartella, const QString& codiceFiscale, const QString& trimestre, const QDate& oggi) {
  return nomeFile(cartella, codiceFiscale, oggi.toString(QStringLiteral("MMdd")) + trimestre);
}

QString CreaFileIVP(db::Table& t, bool trimestrale) {
  const xml::Documento doc =
      DocumentoIVP(t, trimestrale, settings::leggi(settings::Chiave::CodiceFiscaleProduttore).toString().trimmed());
  const QString codiceFiscale = testo(t, "CONTRIBUENTE-CODFIS");
  QString file = NomeFileIVP(shared::TempPath, codiceFiscale, testo(t, "TRIMESTRE"), shared::Oggi());
  // Serialised once: the bytes checked here are the ones written, even if the name changes
  // afterwards.
  const QByteArray dati = doc.scrivi(xml::Formato::Leggibile);
  // Checked before anything is said: a file the agency would refuse is not made.
  QString frase, dettagli;
  if (!ValidaFileAgenzia(dati, kSchemaIVP18, &frase, &dettagli)) {
    shared::MessaggioErrore(QStringLiteral("Il file ") + QFileInfo(file).fileName() +
                                QStringLiteral(" non è stato creato perché l'Agenzia delle Entrate lo rifiuterebbe. ") + frase,
                            dettagli);
    return {};
  }
  if (!ScriviSottoIlNome(file)) {
    // Takes the progressive back out of the name, as the part after the last separator:
    // "IT123_LI_05201" gives "05201". From it a free one is sought in the folder.
    const QString progressivo = ProgressivoLibero(shared::TempPath, QFileInfo(file).completeBaseName().section(kSeparatore, -1),
                                                  kSeparatore, QStringLiteral(".xml"));
    // Empty means no progressive is left to use, so nothing is written and the existing file
    // stays.
    if (progressivo.isEmpty()) {
      shared::MessaggioErrore(QStringLiteral("Non è stato possibile creare il file: nella cartella ") +
                              QDir::toNativeSeparators(shared::TempPath) +
                              QStringLiteral(" non resta un progressivo libero per la giornata"));
      return {};
    }
    file = nomeFile(shared::TempPath, codiceFiscale, progressivo);
  }
  const QFileInfo info(file);
  QString errore;
  // The order matters: QFileInfo may remember what it has read from disk, so existence must be
  // asked only once the write is done.
  if (scrittura::ScriviFileSicuro(file, dati, &errore) && info.exists()) {
    shared::MostraMessaggio(QStringLiteral("Il file ") + info.fileName() + QStringLiteral(" è stato creato in ") +
                            QDir::toNativeSeparators(info.absolutePath() + QLatin1Char('/')));
    return file;
  }
  shared::MessaggioErrore(QStringLiteral("Non è stato possibile creare il file ") + info.fileName(), errore);
  return {};
}

}  // namespace taxfiles
