#pragma once
// A practice type added to the archive from a package (".ITR"): a ZIP holding one
// SQLite file with the package's TIPOLOGIEPRATICHE, TIPOLOGIEADEMPIMENTI and
// VARIABILI (in the dictionary's definitions: a category row, the type under it and
// its descendants, the step trees they name, the variables the models use) and the
// model files under the folders their MODELLODSP names. The package is unpacked into
// a temporary folder of its own; the archive changes in one transaction.

#include <QString>

namespace db {
class Session;
}

namespace archive {

// The file name of the SQLite file inside a package.
inline constexpr const char* FileTabellePacchetto = "tipologia.db";

enum class EsitoTipologia {
  Importata,
  FileMancante,
  CartellaNonCreata,
  PacchettoNonValido,  // no category with a type under it, or no tables
  GiaPresente,
  Errore,              // the engine refused; nothing was written
};

// Models are copied below `cartellaFile` (the archive's file folder). The text of an
// engine error goes to `errore`.
EsitoTipologia ImportaTipologiaPratica(db::Session& dati, const QString& file, const QString& cartellaFile,
                                       QString* errore = nullptr);

// The interactive form: reports the outcome with a message box. False whenever it
// shows an error text (also when the type is already there).
bool ImportaTipologiaPratica(db::Session& dati, const QString& file, bool silenzioso);

// The silent form the version steps use: a type already present is no failure; a
// package missing or unreadable is, as is an archive that could not be written
// (`errore` says which package and why).
bool ImportaTipologiaPraticaSilenziosa(db::Session& dati, const QString& file, QString* errore);

}  // namespace archive
