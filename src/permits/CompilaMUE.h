#pragma once
// Filling one building-permit template from the field table, and joining the filled
// parts of a filing into one PDF with every field renamed so that no two share a
// name. Both write only into the folder they are given; an earlier file of the same
// name is replaced whole or kept whole, never left half-written.

#include "permits/Campi.h"

#include <QImage>
#include <QString>
#include <QStringList>
#include <optional>

namespace permits {

// The municipal logo of the practice (PRATICHE.LOGOCOMUNE and its own placement).
struct LogoPratica {
  QImage immagine;
  bool personale = false;  // LOGOPERSONALE: the margins and size below hold
  double sinistra = 0, dallAlto = 0, larghezza = 0, altezza = 0;  // millimetres
};

struct RettangoloLogo {
  double sinistra, alto, larghezza, altezza;  // millimetres from the bottom-left corner
};

// Where the logo goes: only Lazio templates get one, by kind folder ("SCIA", "CIL",
// ...) and file name; none when the template takes no logo or there is no picture.
std::optional<RettangoloLogo> PosizioneLogo(const QString& tipo, const QString& famiglia, const QString& file,
                                            const LogoPratica& logo);

struct EsitoModello {
  QString file;          // the saved part
  QStringList mancanti;  // titles the template lacks, once per row that names them
  QStringList troncati;  // texts that did not fit their fields: "datum: «what was lost»"
  int senzaTitolo = 0;   // rows with a value whose title in the family is still "?"
  QString errore;        // why nothing was saved
};

// The producer entry of every filing: the maker and its site (a setting).
QString ProduttorePdf();

// Loads the template, draws the logo, writes every row titled in `colonna` (the
// last row of a title wins; "?" writes nothing), stamps the document information
// and saves the part as `cartella`/<documento>.PDF. False, with the reason, when
// the template cannot be loaded or the part cannot be saved.
bool CompilaModelloMUE(const Campi& campi, const QString& modello, const QString& tipo, const QString& documento,
                       const QString& colonna, const LogoPratica& logo, const QString& cartella, EsitoModello& esito);
// The information box of one document's missing titles and cut texts; empty when none.
QString TestoCampiNonTrovati(const EsitoModello& esito);

// Renames every field of the parts "TESTO_"/"CHECK_" and a seven-digit running
// number, appends the later parts' pages to the first, stamps the information and
// saves the result as `cartella`/<documento>.PDF. The parts are rewritten in place.
bool UnisciModelliMUE(const QStringList& parti, const QString& documento, const QString& cartella, QString& risultato,
                      QString* errore = nullptr);

}  // namespace permits
