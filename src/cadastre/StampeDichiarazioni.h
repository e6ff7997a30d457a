#pragma once
// The documents that go with a telematic filing, printed from its detail form into
// its protocol folder: the file's cover and, by type, the client's declaration of
// commission (DOCFA, PREGEO), the assignment to obtain floor plans, the delegation
// to file a transfer and the undertaking to transmit a succession. Drawn in code
// to PDF; the data are read first, so the pages can be composed without windows.

#include "cadastre/Repertorio.h"

#include <QDateTime>
#include <QImage>
#include <QString>
#include <QVector>

namespace db {
class Session;
}
namespace report {
struct Documento;
}

namespace cadastre {

enum class StampaDichiarazione { Copertina, Dichiarazione, Incarico, Impegno, Delega };

struct VoceStampa {
  StampaDichiarazione stampa;
  QString voce;   // "Stampa copertina"
  QString file;   // "Copertina" (.PDF in the protocol folder)
  QString oggetto;  // the menu entry's object name
  QString modello;  // the editable template's name (.ROVIV); empty for the cover, PDF only
};
// The entries of the detail form's "Stampa" menu for a type, in order.
QVector<VoceStampa> VociStampa(int tipo);

struct ParteStampa {
  QString descrizione;  // shared::DescriviDichiarante
  QString sesso, qualita;
  bool firmatario = false;
};

struct DatiDichiarazione {
  int tipo = 0;
  qint64 progressivo = 0;
  QDate dataTrasmissione, dataApprovazione;
  QDateTime dataStampa;  // DATASTAMPARICEVUTA
  QString comune, provincia, catasto, indirizzo, foglio, particella, sub, tipoAtto, causale, protocollo, riscontro, documenti, note,
      archivio;
  QVector<RigaCatastale> righe;
  QVector<ParteStampa> parti;
  QString professionista;  // DescriviProfessionista, with its closing ", "
  QString sedeProfessionista;
  QStringList intestazione;  // the studio's letterhead lines
  QImage logo;
};

// The professional in charge, ending with ", ".
QString DescriviProfessionista(db::Session& dati, qint64 utente, QString* sede = nullptr);
// The row, its parties and the studio; false when the row is not there.
bool LeggiDatiDichiarazione(db::Session& dati, qint64 id, DatiDichiarazione* d, QString* errore = nullptr);
// The pages of one print.
bool ComponiDichiarazione(StampaDichiarazione stampa, const DatiDichiarazione& d, report::Documento* documento,
                          QString* errore = nullptr);
// The declaration and the delegation record the date of their first printing
// (DATASTAMPARICEVUTA, when empty); false with the reason when it cannot be written.
bool SegnaPrimaStampa(db::Session& dati, qint64 id, StampaDichiarazione stampa, QString* errore = nullptr);
// The editable template of a print in the archive's "Modelli/Repertorio Telematico"
// (name.ROVIV, letter case ignored); the path looked for when it is not there.
QString ModelloEditabile(const QString& nome);
// Writes the print into the row's protocol folder (an older file replaced) and
// gives its path; the declaration and the delegation first record the date of
// their first printing. Empty, with the reason, when it could not be written.
QString ScriviDichiarazione(db::Session& dati, qint64 id, StampaDichiarazione stampa, const QString& cartella,
                            QString* errore = nullptr);

}  // namespace cadastre
