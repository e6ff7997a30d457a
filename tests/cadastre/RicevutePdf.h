#pragma once
// The land agency's documents made for the tests, laid out as the agency prints
// them: each printed line a list of runs at chosen x positions. The positioned
// ones go through the report layer (ScriviEstratto); the PREGEO certificate, whose
// municipality and sheet stand in a monospaced font the machine may not have, is
// written by hand with the fonts named in the file.

#include "EstrattiVisura.h"

namespace prova {

// A DOCFA registration receipt: office, date, municipality, protocol, check code,
// reason, a person and a company, the address and three rows (a code left blank
// repeats the one above it; layout B for the third).
QVector<RigaEstratto> RicevutaDocfa();
// A volture receipt of the land cadastre: a woman's and a company's parts, two rows.
QVector<RigaEstratto> RicevutaVoltura();
// The agency's transmission receipt: "Data ricevuta: <data>" or "Ricevuta del: <data>".
QVector<RigaEstratto> RicevutaTrasmissione(const char* marcatore, const char* data);
// A succession notice in runs (the newer layout) and in plain lines (the older one).
QVector<RigaEstratto> ComunicazioneSuccessione();
QVector<RigaEstratto> ComunicazioneSuccessioneVecchia();

// A certificate of approval: its lines, each a run in one of two fonts.
struct RunCertificato {
  bool monospaziato;
  QString testo;
};
QVector<RunCertificato> AttestatoPregeo();
bool ScriviAttestato(const QString& file, const QVector<RunCertificato>& runs);

}  // namespace prova
