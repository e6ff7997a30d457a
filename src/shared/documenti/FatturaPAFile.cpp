/*
 * Names, checks, renders and unpacks electronic invoice files. To show an invoice, the XML is
 * parsed once; that document feeds both scriviVista, which turns it into HTML through a sheet of
 * the system folder, and estraiAllegati, which decodes the embedded files. The invoice date picks
 * the sheet. Output goes below the global TempPath, which must be set before a view or an
 * attachment can be written, while the naming routines only compose paths and look for an existing
 * file.
 */
#include "shared/documenti/FatturaPAFile.h"

#include "platform/db/Table.h"
#include "platform/file/FileSicuro.h"
#include "platform/xml/Documento.h"
#include "platform/xml/FoglioStile.h"
#include "shared/dati/AccessoDati.h"
#include "shared/dati/FileSistema.h"
#include "shared/dati/Globali.h"
#include "shared/dati/Messaggi.h"

#include <QDir>
#include <QFile>
#include <QFileInfo>

namespace shared {

namespace {

const QString kFoglio11 = QStringLiteral("fatturapa_v1.1.xsl");
const QString kFoglio12 = QStringLiteral("fatturapa_v1.2.xsl");
const QString kFoglio121 = QStringLiteral("fatturapa_v1.2.1.xsl");
const QString kFoglioStudio = QStringLiteral("fatturapa_v1.2.1 QX.xsl");

// Declared here because VistaFatturaXML calls it ahead of its body, which stands in a second
// unnamed namespace block; within one source file both blocks are the same namespace.
QString scriviVista(const xml::Documento& doc, const QString& fileXml, const QDate& dataFattura, int tipoXsl,
                   QString* errore);

// Never the shared system folder for temporary files: whoever else uses it could
// have planted names there.
const QString kSenzaTempPath =
    QStringLiteral("Cartella dei file temporanei non impostata (TempPath): impossibile aprire gli allegati della fattura");

// The attachments of an invoice go into a folder of their own, apart from the
// reading views: an attachment named like a view can never replace it.
QString cartellaAllegati(const QString& fileXml, QString* errore) {
  if (TempPath.isEmpty()) {
    if (errore) *errore = kSenzaTempPath;
    return {};
  }
  // The invoice's own name goes through the same cleaning as an attachment name, since it becomes
  // a folder name. Only the last suffix is dropped: "a.xml.p7m" gives the folder "a.xml".
  QString nome = NomeAllegatoFatturaPA(QFileInfo(fileXml).completeBaseName());
  if (nome.isEmpty()) nome = QStringLiteral("fattura");
  const QString relativo = QStringLiteral("Allegati/") + nome;
  const QString cartella = TempPath + QLatin1Char('/') + relativo;
  // The path is checked before mkpath, so that no folder is created through a link, and again
  // afterwards, when the folders just made exist and can be examined too.
  if (!scrittura::PercorsoSenzaCollegamenti(TempPath, relativo) || !QDir().mkpath(cartella) ||
      !scrittura::PercorsoSenzaCollegamenti(TempPath, relativo)) {
    if (errore) *errore = QStringLiteral("Impossibile creare la cartella %1").arg(QDir::toNativeSeparators(cartella));
    return {};
  }
  return cartella;
}

void estraiAllegati(const xml::Documento& doc, const QString& fileXml, QStringList& elenco) {
  const xml::Nodo corpo = doc.radice().figlio(QStringLiteral("FatturaElettronicaBody"));
  if (!corpo) return;
  const QList<xml::Nodo> allegati = corpo.figli(QStringLiteral("Allegati"));
  // Leaving here keeps an invoice without attachments from creating an empty folder or reporting
  // an unset TempPath.
  if (allegati.isEmpty()) return;
  QString errore;
  const QString cartella = cartellaAllegati(fileXml, &errore);
  if (cartella.isEmpty()) {
    MessaggioErrore(errore);
    return;
  }
  const QDir dir(cartella);
  // Every Allegati below the first body, as the format allows only direct children.
  for (const xml::Nodo& allegato : allegati) {
    const QString nome = NomeAllegatoFatturaPA(allegato.testoDi(QStringLiteral("NomeAttachment")));
    if (nome.isEmpty()) continue;
    // fromBase64 skips characters outside the alphabet by default, so line breaks inside the
    // encoded text do no harm.
    const QByteArray dati = QByteArray::fromBase64(allegato.testoDi(QStringLiteral("Attachment")).toLatin1());
    const QString percorso = dir.filePath(nome);
    // Only files really written enter the list, so the count shown to the user and the files
    // opened later match what is on disk.
    if (scrittura::ScriviFileSicuro(percorso, dati)) elenco.append(percorso);
  }
}

}  // namespace

// The limits belong to the newer sheet: 31 December 2016 gives 1.1, 1 January 2017 gives 1.2 and
// 24 March 2017 gives 1.2.1. An invalid QDate compares as earlier than any valid one and so gives
// 1.1.
QString FoglioStileFatturaPA(const QDate& dataFattura) {
  if (dataFattura < QDate(2017, 1, 1)) return kFoglio11;
  if (dataFattura < QDate(2017, 3, 24)) return kFoglio12;
  return kFoglio121;
}

QString FoglioStileSistemaFatturaPA(const QDate& dataFattura, int tipoXsl) {
  const QString ufficiale = FoglioStileFatturaPA(dataFattura);
  // Older invoices return before tipoXsl is looked at, so a value such as 2, which means no sheet
  // from 1.2.1 on, still gives them the official one.
  if (ufficiale != kFoglio121) return ufficiale;
  if (tipoXsl == 0) return kFoglio121;
  if (tipoXsl == 1) return kFoglioStudio;
  return {};
}

QString CartellaSistemaFatturaPA() { return SystemPath + QStringLiteral("/fatturapa"); }

QString NomeFileFatturaPA(const QString& cartella, const QString& progressivo, const QString& partitaIva,
                          const QString& codiceFiscale) {
  // The unpadded name is tried first, with the VAT number even when a tax code exists. Progressive
  // "7" first looks for "_7.xml"; only when that file is absent does the result end in
  // "_00007.xml", with the tax code preferred.
  const QString comeSalvato = cartella + QStringLiteral("/IT") + partitaIva + QLatin1Char('_') + progressivo + QStringLiteral(".xml");
  if (QFileInfo::exists(comeSalvato)) return comeSalvato;
  const QString identificativo = codiceFiscale.isEmpty() ? partitaIva : codiceFiscale;
  return NomeFileFatturaPATrasmittente(cartella, progressivo, QStringLiteral("IT"), identificativo);
}

QString NomeFileFatturaPATrasmittente(const QString& cartella, const QString& progressivo, const QString& paese,
                                      const QString& identificativo) {
  return cartella + QLatin1Char('/') + paese + identificativo + QLatin1Char('_') + ProgressivoNomeFileFatturaPA(progressivo) +
         QStringLiteral(".xml");
}

QString ProgressivoNomeFileFatturaPA(const QString& progressivo) {
  bool ok = false;
  const qint64 n = progressivo.toLongLong(&ok);
  // Text that is not a number is padded as well, "B7" becoming "000B7"; rightJustified does not
  // cut longer text.
  if (!ok || n <= 99999) return progressivo.rightJustified(5, QLatin1Char('0'));
  // Five characters hold 99999 files; then a letter leads four digits (100000 is "A0000").
  const qint64 oltre = n - 100000;
  // The letters cover 260000 numbers, up to 359999 as "Z9999". From 360000 on the progressive
  // comes back unchanged, longer than five characters.
  if (oltre >= 26 * 10000) return progressivo;
  // For 123456, oltre is 23456: the quotient 2 gives "C" and the remainder 3456 gives "C3456". The
  // remainder is padded so that 100007 becomes "A0007".
  return QChar(u'A' + int(oltre / 10000)) + QString::number(oltre % 10000).rightJustified(4, QLatin1Char('0'));
}

QString NomeFileFatturaPA(const QString& cartella, const QString& progressivo) {
  // A separate transmitter names the files with its own country and id.
  if (LeggiValoreSQL(QStringLiteral("INTESTAZIONE"), QStringLiteral("TRASMITTENTE")).toBool())
    return NomeFileFatturaPATrasmittente(
        cartella, progressivo, LeggiValoreSQL(QStringLiteral("INTESTAZIONE"), QStringLiteral("TRASMITTENTEPAESE")).toString().trimmed(),
        LeggiValoreSQL(QStringLiteral("INTESTAZIONE"), QStringLiteral("TRASMITTENTEPIVA")).toString().trimmed());
  // Only this branch looks for a file already saved under the unpadded name; the transmitter's
  // branch composes the name without touching the disk.
  return NomeFileFatturaPA(cartella, progressivo, LeggiValoreSQL(QStringLiteral("INTESTAZIONE"), QStringLiteral("PIVA")).toString(),
                           LeggiValoreSQL(QStringLiteral("INTESTAZIONE"), QStringLiteral("CODFIS")).toString());
}

bool VerificaDestinatarioFatturaPA(const QString& tipoFatturaPA, const QString& codiceIPA, const QString& codiceIPAPrivati,
                                   const QString& pec) {
  if (tipoFatturaPA == QLatin1String("PR")) return !codiceIPAPrivati.isEmpty() || !pec.isEmpty();
  if (tipoFatturaPA == QLatin1String("PA")) return !codiceIPA.isEmpty();
  return false;
}

bool VerificaDestinatarioFatturaPA(const db::Table& soggetti) {
  return VerificaDestinatarioFatturaPA(soggetti.text(QStringLiteral("TIPOFATTURAPA")), soggetti.text(QStringLiteral("CODICEIPA")),
                                       soggetti.text(QStringLiteral("CODICEIPAPRIVATI")), soggetti.text(QStringLiteral("PEC")));
}

QString NomeAllegatoFatturaPA(const QString& nomeAttachment) {
  QString nome = nomeAttachment;
  // Both separators count on every platform, because the name may come from another system:
  // "C:\tmp\nota.pdf" becomes "nota.pdf". The drive step below serves names without a separator,
  // such as "C:nota.pdf".
  const int separatore = qMax(nome.lastIndexOf(QLatin1Char('/')), nome.lastIndexOf(QLatin1Char('\\')));
  if (separatore >= 0) nome = nome.mid(separatore + 1);
  if (nome.size() >= 2 && nome.at(1) == QLatin1Char(':') && nome.at(0).isLetter()) nome = nome.mid(2);
  QString pulito;
  for (QChar c : nome)
    if (c.unicode() >= 0x20 && c.unicode() != 0x7F) pulito.append(c);
  pulito = pulito.trimmed();
  // These two names would mean the folder itself or its parent once joined to a path. The test
  // comes after the cleaning because removing a control character or a space can leave exactly
  // such a name.
  if (pulito == QLatin1String(".") || pulito == QLatin1String("..")) return {};
  return pulito;
}

// An unreadable invoice leaves the list as it was and shows no message.
void EstraiAllegatiFatturaXML(const QString& fileXml, QStringList& elenco) {
  xml::Documento doc;
  if (doc.caricaFile(fileXml)) estraiAllegati(doc, fileXml, elenco);
}

QString VistaFatturaXML(const QString& fileXml, const QDate& dataFattura, int tipoXsl, QString* errore) {
  xml::Documento doc;
  if (!doc.caricaFile(fileXml, errore)) return {};
  return scriviVista(doc, fileXml, dataFattura, tipoXsl, errore);
}

namespace {

QString scriviVista(const xml::Documento& doc, const QString& fileXml, const QDate& dataFattura, int tipoXsl, QString* errore) {
  const QString foglio = FoglioStileSistemaFatturaPA(dataFattura, tipoXsl);
  if (foglio.isEmpty()) return {};
  xml::FoglioStile xsl;
  QByteArray html;
  // The HTML is completed in memory before the target is touched, so a sheet that fails to load or
  // apply leaves an earlier view intact.
  if (!xsl.carica(CartellaSistemaFatturaPA() + QLatin1Char('/') + foglio, errore) || !xsl.trasforma(doc, &html, errore))
    return {};
  if (TempPath.isEmpty()) {
    if (errore) *errore = kSenzaTempPath;
    return {};
  }
  const QString vista = QDir(TempPath).filePath(QFileInfo(fileXml).completeBaseName() + QStringLiteral(".html"));
  return scrittura::ScriviFileSicuro(vista, html, errore) ? vista : QString();
}

}  // namespace

void VisualizzaFatturaXML(const QString& fileXml, const QDate& dataFattura, int tipoXsl) {
  if (!QFileInfo::exists(fileXml)) return;
  xml::Documento doc;
  QString errore;
  if (!doc.caricaFile(fileXml, &errore)) {
    MessaggioErrore(QStringLiteral("Impossibile leggere la fattura elettronica"), DettagliErrore({fileXml, errore}));
    return;
  }

  // The sheet beside the file serves other viewers; a missing system sheet is skipped silently.
  const QString beside = QFileInfo(fileXml).dir().filePath(FoglioStileFatturaPA(dataFattura));
  const QString sorgente = FoglioStileSistemaFatturaPA(dataFattura, tipoXsl);
  // exists() follows links and is false for one whose target is gone, hence the separate link
  // test. The copy takes the official name even when the studio's variant is the source. Its
  // result is ignored, since our own view reads the system folder's sheet.
  if (!QFileInfo::exists(beside) && !scrittura::CollegamentoSimbolico(beside) && !sorgente.isEmpty())
    scrittura::CopiaFileSicuro(CartellaSistemaFatturaPA() + QLatin1Char('/') + sorgente, beside);

  // Our own reading view; without a sheet (or when it fails) the XML file itself is opened.
  QString vista = scriviVista(doc, fileXml, dataFattura, tipoXsl, nullptr);
  if (vista.isEmpty()) vista = fileXml;

  QStringList elenco;
  // The attachments are unpacked before the question is asked, because its wording depends on how
  // many could be written.
  estraiAllegati(doc, fileXml, elenco);
  if (!elenco.isEmpty()) {
    const QString domanda =
        elenco.size() == 1
            ? QStringLiteral("Nel file XML è presente un allegato alla fattura. Si desidera visualizzarlo?")
            : QStringLiteral("Nel file XML sono presenti %1 allegati alla fattura. Si desidera visualizzarli?").arg(elenco.size());
    if (ChiediConferma(domanda, Pulsante::No)) {
      // The view goes first so that it is opened ahead of the attachments.
      elenco.prepend(vista);
    } else {
      // On refusal the files just unpacked are deleted again; their folder stays.
      for (const QString& f : elenco) QFile::remove(f);
      elenco = {vista};
    }
  } else {
    elenco = {vista};
  }
  for (const QString& f : elenco) ApriFile(f);
}

void VisualizzaFatturaXML(const QString& fileXml, const QDate& dataFattura) {
  // The studio's choice matters only from version 1.2.1 on; older invoices never read it.
  int tipoXsl = 0;
  // A missing file skips the setting too, since the call below would do nothing with it. An empty
  // or non-numeric setting converts to 0, the official sheet.
  if (QFileInfo::exists(fileXml) && FoglioStileFatturaPA(dataFattura) == kFoglio121)
    tipoXsl = LeggiValoreSQL(QStringLiteral("INTESTAZIONE"), QStringLiteral("TIPOXSLFATTURAELETTRONICA")).toInt();
  VisualizzaFatturaXML(fileXml, dataFattura, tipoXsl);
}

}  // namespace shared
