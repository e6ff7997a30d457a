#pragma once
// The practice's documents folder. Paths follow one convention: "/" between
// components and a trailing "/" on a folder; stored values written with "\" (older
// archives) are read with either separator. Whether a row lies inside the practice
// folder is decided by whole path components, never by a text prefix, and only
// inside a non-empty practice folder.

#include <QString>

namespace db {
class Session;
}

namespace practices {

// "C:\Doc\12\" and "/doc/12" become "C:/Doc/12/" and "/doc/12/"; empty stays empty.
QString NormalizzaCartella(const QString& cartella);
// Whether `cartella` is `base` or lies below it (".../12" is not inside ".../1").
bool DentroCartella(const QString& cartella, const QString& base);
// A name typed by a user made fit for a file name: \ / : * ? " < > | become "-".
QString NomeFileValido(const QString& nome);

// The innermost folder row of `file` in the practice's documents register (0 when the
// file lies in the root), creating the missing folder rows with negative order.
// `base` is an alternative folder the file may lie under (may be empty).
qint64 CartelleDocumentoPratica(db::Session& s, qint64 pratica, const QString& file, const QString& base,
                                const QString& radice, QString* errore = nullptr);

// After a change of archive number: the last component of the documents folder
// takes the new number in place of the old (the folder is moved), and every register
// row below it, subfolders included, follows. Asks first when the folder holds three
// entries or more. The new folder in *nuova; false when nothing was renamed.
bool RinominaCartellaPratica(db::Session& s, qint64 pratica, const QString& cartella, const QString& vecchioNumero,
                             const QString& nuovoNumero, QString* nuova, QString* errore = nullptr);

}  // namespace practices
