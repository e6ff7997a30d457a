#pragma once
// The four fixed covers of a practice, drawn in code and written straight to a PDF
// (no dialog): 1 the folder cover with its spine label, 2 the A4 cover with the
// studio's heading, 3 the reduced cover, 4 the inner card for the client with the
// tables to fill by hand. The covers users design are another print.

#include <QDate>
#include <QString>
#include <QVariantHash>
#include <QVector>

namespace db {
class Session;
}

namespace practices {

// A party's subject: SOGGETTI fields by name ("COGNOME" for the surname or company name).
struct SoggettoCopertina {
  QVariantHash campi;
  QString testo(const char* campo) const { return campi.value(QLatin1String(campo)).toString().trimmed(); }
  QString nome() const;               // surname or company name, a blank, the first name
  QString residenza() const;          // street and number
  QString localitaResidenza() const;  // "CAP - town (province)"
  QString sede() const;               // the same of the registered office
  QString localitaSede() const;
};

struct DatiCopertina {
  QString archivioPratica, archivioDisegni, archivioStorico, descrizioneBreve, descrizioneEstesa;
  QDate apertura, chiusura;
  QVector<SoggettoCopertina> parti;  // the practice's parties whose subject exists, in order
  QString intesta1, intesta2, intesta3;
};

// The 16 characters of a tax code in groups: after the 3rd, 6th and 11th (and with
// `quintoGruppo` the 15th); a code of another length is left as it is.
QString CodiceFiscaleRaggruppato(const QString& codice, bool quintoGruppo = false);
// " Archivio n. …" of the folder cover's box, by what the practice has.
QString TestoArchivioStorico(const QString& archivio, const QDate& chiusura);
// The output file's name of a cover, "" for a number outside 1 to 4.
QString NomeFileCopertina(int tipo);

bool LeggiDatiCopertina(db::Session& dati, qint64 pratica, DatiCopertina* d, QString* errore = nullptr);
bool StampaCopertinaPdf(const DatiCopertina& d, int tipo, const QString& file, QString* errore = nullptr);

// Prints cover `tipo` of the practice into the temporary folder and opens it; the file
// written, empty when none (another number prints nothing).
QString EseguiStampaCopertine(qint64 pratica, int tipo);

}  // namespace practices
