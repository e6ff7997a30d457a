#pragma once
// Reading the installation's paths from the registry at start-up, and the user's
// documents folder. Both fill the program-wide variables of Globali.h.

#include <QString>

namespace shared {

inline constexpr const char* ChiaveProdotto = "\\SOFTWARE\\Roviv\\Quorlen";
inline constexpr const char* ChiaveProduttore = "\\SOFTWARE\\Roviv";

// Decides RegistroScrivibile, reads BinPath, TempPath, SystemPath, CommonPath and the
// folders of the text and spreadsheet programs, reads ModalitaServer from the
// installation settings, and creates TempPath when missing. A missing product key
// shows "Chiavi di registro mancanti!" and leaves the paths empty (false).
bool LeggiPercorsiInstallazione();

// The user's documents folder; the home folder when that does not exist.
QString CartellaDocumentiUtente();

}  // namespace shared
