#pragma once
// The practice's documents folder. Paths follow one convention: "/" between
// components and a trailing "/" on a folder; stored values written with "\" (older
// archives) are read with either separator. Whether a row lies inside the practice
// folder is decided by whole path components, never by a text prefix, and only
// inside a non-empty practice folder.

#include <QList>
#include <QString>
#include <QStringList>
#include <utility>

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


namespace practices {

// Registers one file in the practice's documents (a row of the same folder and name,
// compared exactly, is kept): under the folder rows CartelleDocumentoPratica gives,
// dated today, its picture by extension, ordered by its own key. Its key (the row
// already there, or the new one); 0 on failure.
qint64 AggiungiDocumentoPratica(db::Session& s, qint64 pratica, const QString& file, const QString& base,
                                const QString& cartellaPratica, QString* errore = nullptr);

// Registers the files found in the practice folder and its subfolders (only for a
// folder kept per practice, stored with its trailing separator); already registered
// files (folder and name compared without regard to case) are kept. With `completa`
// a registered file's folder row is set right again, and the files of linked folders
// (top-level folder rows outside the practice folder) are linked again. How many rows
// were added; -1 on a database error.
int SincronizzaDocumentiPratica(db::Session& s, qint64 pratica, const QString& cartellaPratica, bool completa,
                                QString* errore = nullptr);
// Links a dropped folder (every file below it, under folder rows named after it and its
// subfolders) or a dropped file (at the top level). Links are not followed.
int CollegaDocumentiPratica(db::Session& s, qint64 pratica, const QStringList& percorsi, const QString& cartellaPratica,
                            QString* errore = nullptr);

// The name a file row shows: without its extension, after "→ " when its folder lies
// outside the practice folder. Folder rows show their name.
QString TestoNomeDocumento(const QString& nome, const QString& cartella, bool cartellaRiga, const QString& cartellaPratica);

// The rows of the documents register a deletion collects: the row and every row below
// it. Whether the disk goes with them: only for a row inside the practice folder.
QList<qint64> DiscendentiDocumento(db::Session& s, qint64 pratica, qint64 riga);
// Deletes the rows; with `conFile` also their files, and a folder row's folder (only
// inside the practice folder, links never followed).
bool EliminaDocumentiPratica(db::Session& s, qint64 pratica, qint64 riga, bool conFile, const QString& cartellaPratica,
                             QString* errore = nullptr);

// One entry of the "Composizione documenti" submenu.
struct VoceComponi {
  QString titolo;
  QString modello;
  bool fincato = false;  // a ruled PDF form (else a text model)
};
// From the practice's document rows (model, description) in the iter's order: text
// models one per description (the first model wins), then ruled forms one per
// description, a description with two forms naming each after its file.
QList<VoceComponi> VociComponiDocumenti(const QList<std::pair<QString, QString>>& righe);

}  // namespace practices
