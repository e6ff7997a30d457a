#pragma once
// The exchange system's own checks beyond the schema, run on any FatturaPA
// document before it may be sent: each finding carries the code the exchange
// system would answer with and an Italian sentence naming the element and the line
// of the file. Refusals make the file unfit to send; warnings are shown only (the
// exchange system looks the numbers up itself, or the matter is the studio's).

#include <QDate>
#include <QList>
#include <QString>
#include <QStringList>

namespace xml {
class Documento;
}

namespace einvoice {

struct RilievoFatturaPA {
  QString codice;    // "00400" ...; our own warnings have a word ("BOLLO", "DIMENSIONE", "TOTALE")
  bool rifiuto = true;
  int riga = 0;      // line of the file, 0 when unknown
  QString frase;     // "Riga 12: ..." in Italian
};

struct ContestoControlli {
  QString nomeFile;          // bare file name ("IT01234567890_00042.xml"); empty: not checked
  QStringList nomiUsati;     // file names already sent by the studio
  QDate oggi;                // invalid: shared::Oggi()
  qint64 dimensione = 0;     // bytes of the file
  bool giaInviato = false;   // a new transmission of a document already sent
};

QList<RilievoFatturaPA> ControllaFatturaPA(const xml::Documento& documento, const ContestoControlli& contesto = {});
bool ContieneRifiuti(const QList<RilievoFatturaPA>& rilievi);
// The findings one per line, refusals first.
QString TestoRilievi(const QList<RilievoFatturaPA>& rilievi);

// Whether a file name follows the exchange system's rule: country and id of the
// transmitter, "_", five letters or digits, ".xml" or ".xml.p7m".
bool NomeFileFatturaPAValido(const QString& nome, const QString& paese, const QString& codice);

}  // namespace einvoice
