#pragma once
// The practice form's export of a succession to the sibling succession program:
// the paper model ("*.KOPR") opened with that program, or the telematic model, which
// the sibling's own Windows program converts ("*.KOPRX"). The file goes into the
// practice documents' base folder and is registered among the practice's documents
// once it is written.

#include <QString>
#include <QStringList>
#include <functional>

namespace practices {

class TPraticaForm;

enum class FormatoKopr { Chiedi = 0, Modello4 = 1, Telematico = 2 };

// The sibling's program version, four numbers joined by points, compared as numbers:
// the telematic model needs a version after 2.0.15.78.
bool VersioneKoprSufficiente(const QString& versione);

// A program and its arguments, started without a shell.
struct ComandoEsterno {
  QString programma;
  QStringList argomenti;
};
// The sibling's conversion of an exported file to the telematic model.
ComandoEsterno ComandoConversioneKopr(const QString& cartellaProgramma, const QString& file);

// Seams for what this system lacks: the version of the sibling's Windows program
// (none can be read here, so the telematic export stops) and the start of its
// conversion. Empty functions restore the defaults.
using LettoreVersioneKopr = std::function<QString(const QString& programma)>;
void ImpostaLettoreVersioneKopr(LettoreVersioneKopr lettore);
using AvvioComandoEsterno = std::function<bool(const ComandoEsterno& comando)>;
void ImpostaAvvioConversioneKopr(AvvioComandoEsterno avvio);
// How long the export waits for the converted file (default two minutes).
void ImpostaAttesaConversioneKopr(int millisecondi);

// The file name for a deceased's surname and name: "Successione di ..." without the
// characters a file name may not hold.
QString NomeFileSuccessione(const QString& cognome, const QString& nome);

void EseguiEsportazioneKopr(TPraticaForm& form, FormatoKopr formato);
void registraEsportazioneSuccessione();

}  // namespace practices
