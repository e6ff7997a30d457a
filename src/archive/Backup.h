#pragma once
// Backup of the studio's archive into ZIP files and restore of such a file. A data
// backup (".VBK") holds the archive folder with a consistent copy of the archive
// file, taken while other workstations go on working; a full backup also takes the
// sub-folders and, when they lie outside the archive folder, the protocol folder
// (".VBKP") and the practice-documents folder (".VBKD"). A restore never leaves a
// half-restored folder: the new folder is built whole beside the target (the backup's
// files, checked, and the target's files the backup does not replace) and takes the
// target's place in one rename; a restore stopped half-way is finished or undone at
// the next start.
// A server archive is backed up in the local format: its ".VBK" holds the server's
// tables copied into an archive file, with the files of the archive's folder, and
// restores as a local archive.

#include <QDate>
#include <QDialog>
#include <QString>
#include <QStringList>

#include <functional>

class QCheckBox;
class QLabel;
class QLineEdit;
class QPushButton;
class QToolButton;

namespace db {
class Session;
}

namespace archive {

// Sent before a backup to the tray helper of the maker's programs.
inline constexpr const char* MessaggioTrayBackup = "CALL_V2B_TO_VEXASYSTRAY";

// Results of EseguiSalvataggio.
inline constexpr int BackupEseguito = 1;
inline constexpr int BackupAnnullato = 0;
inline constexpr int BackupErrore = -1;
inline constexpr int BackupNellArchivio = -2;
inline constexpr int BackupFileMancanti = -3;
// Results of EseguiRipristino.
inline constexpr int RipristinoEseguito = 1;
inline constexpr int RipristinoAnnullato = 0;
inline constexpr int RipristinoErrore = -1;

// "Backup VAZU (<last part of the folder>) del yyyy-mm-dd" (no extension).
QString NomeBackupPredefinito(const QString& cartellaDati, const QDate& data);
// The ".VBKP" (protocolli true) or ".VBKD" name beside a ".VBK" file.
QString NomeBackupSecondario(const QString& fileVbk, bool protocolli);
// Whether `cartella` is `base` or lies below it (cleaned absolute paths).
bool CartellaDentro(const QString& cartella, const QString& base);

// The texts the tools menu and the form show for a result.
QString TestoEsitoBackup(int esito, const QString& fileSalvati);
QString TestoEsitoRipristino(int esito);

// Detailed entries, for the tools menu, the form and the tests.
struct EsitoSalvataggio {
  int esito = BackupErrore;
  QString fileSalvati;  // "- name" lines joined by CR LF; empty when only the ".VBK" was written
  QStringList scritti;  // every file written
  QString dettagli;     // what went wrong, for the details pane
};
// `cartellaDati`, `cartellaProtocolli` and `cartellaDocumenti` as the backup finds
// them (empty protocol or document folders are not backed up). With `archivioServer`
// the archive file of the ".VBK" is a copy of the archive open in that session, and
// the data folder (the server archive's own files) may be missing.
struct SorgentiBackup {
  QString cartellaDati;
  QString cartellaProtocolli;
  QString cartellaDocumenti;
  db::Session* archivioServer = nullptr;
};
// The backup itself, once the file is chosen.
EsitoSalvataggio SalvaBackup(const SorgentiBackup& sorgenti, bool completo, const QString& fileVbk);
// The folders of the archive named by the settings row (SETTAGGI.DATABASE).
SorgentiBackup SorgentiArchivio();

// `nomeFile` empty: the save dialog asks. Results as the constants above.
int EseguiSalvataggio(bool completo, const QString& nomeFile, QString* fileSalvati = nullptr, QString* dettagli = nullptr);
// Whether the archive file of a restored data backup is sound, read as the program
// reads it (on a connection prepared like every session's); the reason when not.
bool ArchivioDelBackupSano(const QString& file, QString* errore = nullptr);
// `dettagli` receives what went wrong on a failure (for the details pane). On a
// server a data backup becomes a new database of the server (RipristinaSulServer),
// whose new roles get passwords from `genera`.
int EseguiRipristino(QString* dettagli = nullptr, const std::function<QString()>& genera = {});
// Restores `fileBackup` into `cartella` (after the questions).
int RipristinaBackup(const QString& fileBackup, const QString& cartella, QString* dettagli = nullptr);
// At start-up, before any archive opens: finishes the restores that were ready when
// the program stopped and undoes the others. The texts say what was done.
QStringList RiprendiRipristiniInterrotti();
// Interactive: the form of the automatic backup; otherwise a backup (backup true)
// or a restore without the form.
int EseguiBackup(bool backup, QString* fileSalvati, bool completo, bool interattivo);

class BackupForm : public QDialog {
  Q_OBJECT
 public:
  explicit BackupForm(QWidget* parent = nullptr);

  int nResult = 0;
  QString cFileSalvati;
  bool lErrori = false;

  QLabel* LabelCAPTION = nullptr;
  QLineEdit* ButtonEditFILE = nullptr;
  QToolButton* ButtonEditFILEScegli = nullptr;
  QCheckBox* CheckBoxMODELLI = nullptr;
  QPushButton* SpeedButtonSALVA = nullptr;
  QPushButton* ButtonANNULLA = nullptr;

  void ButtonEditFILEPropertiesButtonClick();
  void SpeedButtonSALVAClick();

 protected:
  void showEvent(QShowEvent* e) override;
};

}  // namespace archive
