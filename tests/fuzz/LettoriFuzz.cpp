/*
 * Feeds a block of bytes to the parser chosen by name and hands back the message it leaves.
 * LeggiIngresso either saves the bytes in a temporary folder, for parsers that want a path, or
 * passes them straight from memory. The table formats then share leggiTabelle, which walks through
 * their rows. Parsed results are thrown away, and a refused input still counts as a completed run:
 * true with a filled errore is a normal outcome.
 */
#include "LettoriFuzz.h"

#include "agenda/cloud/ImportaCloud.h"
#include "archive/importazione/LettoreDbf.h"
#include "archive/importazione/LettoreMdb.h"
#include "archive/importazione/LettoreParadox.h"
#include "einvoice/FirmaP7M.h"
#include "platform/xml/Documento.h"
#include "practices/economia/QuotazioniOMI.h"
#include "printing/designer/NavigatoreDXF.h"
#include "subjects/imports/LettoriSoggetti.h"
#include "subjects/imports/TestoImportazione.h"

#include <QDateTime>
#include <QFile>
#include <QRegularExpression>
#include <QTemporaryDir>

namespace fuzz {

namespace {

// The bytes as a file named `nome` in a fresh folder; empty when it cannot be written.
QString scrivi(const QTemporaryDir& cartella, const QString& nome, const QByteArray& dati) {
  const QString percorso = cartella.filePath(nome);
  QFile f(percorso);
  // A short write counts as a failure too, so a truncated copy gives an empty path.
  if (!f.open(QIODevice::WriteOnly) || f.write(dati) != dati.size()) return {};
  return percorso;
}

// Every table of a reader read to its last row.
QString leggiTabelle(archive::importazione::TabellaEsterna& t) {
  QString errore;
  const QStringList tabelle = t.nomiTabelle();
  for (const QString& nome : tabelle) {
    // The first table that fails to open ends the run; the ones after it are not read.
    if (!t.apri(nome, &errore)) return errore;
    QVariantList riga;
    while (t.prossimaRiga(&riga)) {
    }
    // The loop ends on false whatever the cause; errore() tells a failed read from the end of the
    // rows.
    if (!t.errore().isEmpty()) return t.errore();
  }
  // With no table to open, the loop never looks at errore(), so a failure to list the tables is
  // picked up here.
  return tabelle.isEmpty() && !t.errore().isEmpty() ? t.errore() : QString();
}

}  // namespace

// A name added here needs its own branch in LeggiIngresso, which gives false for names it does not
// know.
QStringList Lettori() {
  return {QStringLiteral("dbf"),       QStringLiteral("paradox"), QStringLiteral("mdb"),       QStringLiteral("dxf"),
          QStringLiteral("testo"),     QStringLiteral("kopr"),    QStringLiteral("pacchetto"), QStringLiteral("omi"),
          QStringLiteral("fatturapa"), QStringLiteral("icalendar")};
}

bool LeggiIngresso(const QString& lettore, const QByteArray& dati, QString* errore) {
  errore->clear();
  // Declared before the readers, so the folder is removed only after they have been destroyed.
  QTemporaryDir cartella;
  if (!cartella.isValid()) return false;
  if (lettore == QLatin1String("dbf")) {
    archive::importazione::LettoreDbf l(scrivi(cartella, QStringLiteral("PROVA.DBF"), dati));
    *errore = leggiTabelle(l);
  } else if (lettore == QLatin1String("paradox")) {
    archive::importazione::LettoreParadox l(scrivi(cartella, QStringLiteral("PROVA.DB"), dati));
    *errore = leggiTabelle(l);
  } else if (lettore == QLatin1String("mdb")) {
    archive::importazione::LettoreMdb l(scrivi(cartella, QStringLiteral("PROVA.MDB"), dati));
    // Tables are listed only once the database opens; otherwise errore keeps what apriDatabase
    // reported.
    if (l.apriDatabase(errore)) *errore = leggiTabelle(l);
  } else if (lettore == QLatin1String("dxf")) {
    printing::DisegnoDXF d;
    d.carica(scrivi(cartella, QStringLiteral("PROVA.DXF"), dati), errore);
  } else if (lettore == QLatin1String("testo")) {
    // The calls in this branch take no error output, so errore stays empty whatever the text.
    const QStringList righe = subjects::imports::RigheFile(dati);
    subjects::imports::DividiTestoDelimitato(righe, 1, QStringLiteral(";"), QStringLiteral("\""));
    subjects::imports::TagliaTestoLarghezzaFissa(righe, 1, subjects::imports::PreparaCampiLarghezzaFissa(3));
  } else if (lettore == QLatin1String("kopr")) {
    QVector<subjects::imports::RigaPrelievo> righe;
    subjects::imports::LeggiSoggettiSuccessione(scrivi(cartella, QStringLiteral("PROVA.KOPR"), dati), &righe, errore);
  } else if (lettore == QLatin1String("pacchetto")) {
    QVector<QHash<QString, QString>> righe;
    subjects::imports::LeggiPacchettoDati(dati, &righe, errore);
  } else if (lettore == QLatin1String("omi")) {
    bool riconosciuta = false;
    practices::QuotazioniDaPagina(QString::fromUtf8(dati), QStringLiteral("A1"), &riconosciuta);
    if (!riconosciuta) *errore = QStringLiteral("pagina non riconosciuta");
  } else if (lettore == QLatin1String("fatturapa")) {
    // A received invoice: the signed envelope opened when it is one, then the XML.
    QByteArray contenuto;
    if (einvoice::EstraiContenutoP7M(dati, &contenuto, errore) != einvoice::EsitoP7M::Letto) contenuto = dati;
    xml::Documento doc;
    // Drops the message of a failed envelope attempt, so that a plain XML invoice is judged by its
    // parsing alone.
    errore->clear();
    doc.caricaDati(contenuto, errore, QStringLiteral("PROVA.xml"));
  } else if (lettore == QLatin1String("icalendar")) {
    // A refused feed ends here with true, because the reader was found and did its work.
    if (!agenda::ControllaICalendar(dati, errore)) return true;
    // Each rule the feed carries, as the import turns it into a pattern.
    static const QRegularExpression regola(QStringLiteral("RRULE:([^\\r\\n]*)"));
    const QString testo = QString::fromUtf8(dati);
    // The capture stops at the line break: a line "RRULE:FREQ=DAILY" gives "FREQ=DAILY".
    for (auto it = regola.globalMatch(testo); it.hasNext();) {
      agenda::RecordRicorrenza record;
      // The fixed start keeps a run repeatable, and it falls on the 31st, a day that shorter
      // months lack.
      agenda::RegolaInRicorrenza(it.next().captured(1), QDateTime(QDate(2020, 1, 31), QTime(9, 0)), &record);
    }
  } else {
    return false;
  }
  return true;
}

}  // namespace fuzz
