#pragma once
// Files, folders, the desktop, the registry and processes. Paths use "/" and are kept
// without a trailing separator; names are appended with "/". Documents and web
// addresses are handed to the desktop's default program; programs and scripts never
// are: a stored link or a received attachment must not be able to run code.

#include <QString>
#include <QStringList>
#include <QUrl>
#include <functional>

namespace db {
class Table;
}

namespace shared {

// Opens a document, folder or web address with the desktop's default program.
// Failures are explained with an error box ("Impossibile avviare il file" and the reason).
bool ApriFile(const QString& percorso);
// The text for a file no program of the desktop is set to open; it names the file.
QString MessaggioNessunProgramma(const QString& file);
// Whether ApriFile would refuse the file because it is a program or a script.
bool FileEseguibile(const QString& percorso);

// Test seam: who opens URLs in place of the desktop (nullptr: the desktop).
using ApritoreUrl = std::function<bool(const QUrl&)>;
void ImpostaApritoreUrl(ApritoreUrl apritore);
// Hands an address the caller has already checked ("tel:", "skype:") to the desktop
// (or to the test's opener); false when nothing opened it.
bool ApriUrl(const QUrl& url);

// What NomeDocumentoUscita does when "base.ext" exists: delete it, ask whether to
// overwrite it (No takes a free name), or take a free "base (n).ext" at once.
enum class DocumentoEsistente { Sovrascrivi, Chiedi, NuovoNome };
// The file to write for a generated document "base.ext". Empty when the user cancels
// the question: callers must test it.
QString NomeDocumentoUscita(const QString& base, const QString& estensione, DocumentoEsistente seEsiste);

// Base folder of practice documents from the archive's IMPOSTAZIONI row; with a
// practice table (and documents saved per practice) the practice's own folder,
// ending with "/".
QString CartellaPratiche(const db::Table* pratica = nullptr);
QString CartellaPraticheDa(int tipoDirBase, const QString& cartellaPersonale, int tipoSaveDoc,
                           const QString* archivioPratica);
// Base folder of the protocol archive ("" when not set).
QString CartellaProtocolli();
// The archive folder: the server archive's folder in server mode, else SETTAGGI.DATABASE.
QString CartellaArchivio();

// Deletes a folder and everything in it. Refuses an empty, relative or root path
// and the user's home folder.
bool EliminaCartella(const QString& cartella);
// Copies a file (into a folder when the destination is one), replacing an existing one.
bool CopiaFileShell(const QString& origine, const QString& destinazione);
// Appends folder + "/" + name of every entry matching the mask (letter case ignored),
// with `ricorsivo` also those of every subfolder.
void ElencaFileRicorsivo(const QString& cartella, const QString& maschera, QStringList& elenco, bool ricorsivo);
// Appends folder + "/" + name of every file and folder in it.
void ElencaCartella(const QString& cartella, QStringList& elenco);
bool EsisteCartella(const QString& cartella);
bool CreaCartella(const QString& cartella);  // with its missing parents
bool EsisteFile(const QString& file);

// Text files: UTF-8, or the earlier program's single-byte code page when not UTF-8.
bool LeggiFileTesto(const QString& file, QStringList& righe);
bool ScriviFileTesto(const QString& testo, const QString& file);
// The rest of the first line starting with the prefix, trimmed; "" when none does.
QString LeggiValoreDaFileTesto(const QString& file, const QString& prefisso);
// Percentage of equal 2-byte blocks of two files of the same size (0 when the sizes
// differ; 100 for two empty files; a last odd byte counts as a block).
int ConfrontaFile(const QString& file1, const QString& file2);

// A string value of the installation registry; `valore` is left alone when the key is missing.
void LeggiStringaRegistro(const QString& chiave, const QString& nome, QString& valore);
// Computers of the local network: none is listed on this system.
void ElencaComputerRete(QStringList& elenco);
// Whether a running process has this executable name (letter case ignored).
bool ProcessoInEsecuzione(const QString& eseguibile);
// The table readers of the importers are built in, so they are always available.
bool VerificaBDE();
// The program's file version, four numbers joined by ".".
QString VersioneFileProgramma();
// Developer extras: on when QUORLEN_SVILUPPO is set in the environment.
bool ModalitaSviluppo();

}  // namespace shared
