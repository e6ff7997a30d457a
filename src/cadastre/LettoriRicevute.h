#pragma once
// The land agency's PDF documents read into a receipt for the repertory: the
// registration receipts of DOCFA declarations and of volture, the approval
// certificate of a PREGEO survey and the notice of a succession declaration.
// Each reader works on the page text of the document (the positioned runs, one a
// line; the certificate with its fonts), so the rules below can be tried on text
// as well as on files. No windows.

#include "cadastre/ImmobiliVisura.h"
#include "cadastre/RicevuteRepertorio.h"

#include <QString>
#include <QStringList>

namespace cadastre {

// The text, its "." read as the decimal point, is a number within [da, a].
bool NumeroInIntervallo(const QString& testo, double da, double a);
// "SUCCESSIONE" for any text holding it; the text unchanged otherwise.
QString NormalizzaGenereDocumento(const QString& testo);
// The lines of a page text (CR LF, empty lines dropped); with `normalizza` a
// first field that is a number gets two decimals ("72" -> "72.00").
QStringList RigheRicevuta(const QString& testo, bool normalizza);
// A line's fields at every comma, empty pieces dropped.
QStringList CampiRiga(const QString& riga);

// The readers on the upper-cased or raw page text as each needs it; the
// province of a place is looked up through `provincia` (may be empty). NonValido,
// with the message to show, for a text that is not of the kind. The transmission
// date, the attachments and the caption are not theirs: see LeggiRicevuta.
EsitoLettura LeggiTestoRicevutaDocfa(const QString& testo, const CercaProvincia& provincia, Ricevuta* r, QString* messaggio);
EsitoLettura LeggiTestoRicevutaVoltura(const QString& testo, const CercaProvincia& provincia, Ricevuta* r, QString* messaggio);
// The certificate's text with its fonts (the monospaced runs give the municipality and the sheet).
EsitoLettura LeggiTestoAttestatoPregeo(const QString& testoCaratteri, const CercaProvincia& provincia, Ricevuta* r,
                                       QString* messaggio);
EsitoLettura LeggiTestoComunicazioneSuccessione(const QString& testo, Ricevuta* r, QString* messaggio);

// The date of the agency's transmission receipt lying beside a DOCFA receipt or
// a PREGEO certificate ("Ricevuta di Trasmissione.pdf", or the file's own name
// with "RDT_" before it and its "DRG"/"PRG" made "_OK"); null when there is none.
QDate DataRicevutaTrasmissione(int tipo, const QString& file);
// The folder's entries proposed for copying, and those ticked, by the kind's rule.
void ProponiAllegati(int tipo, const QString& file, Ricevuta* r);

// One document of the repertory's type (1 DOCFA, 2 PREGEO, 3 floor-plan request,
// 4 volture, 5 succession) read from its file, with its transmission receipt
// and its attachments.
EsitoLettura LeggiRicevuta(int tipo, const QString& file, const CercaProvincia& provincia, Ricevuta* r, QString* messaggio);
// The import dialog's caption for the type.
QString TitoloImportazione(int tipo);

}  // namespace cadastre
