#pragma once
// Writing a file whose name someone else can predict or choose (an attachment, a ZIP
// entry, a download, a saved message, a report) without ever writing through a link
// planted at that name: the data goes into a new file of a unique name in the target
// folder, which is renamed into place only when complete. A final name that is a
// symbolic link is refused; a rename replaces names, it never follows them.

#include <QByteArray>
#include <QFileDevice>
#include <QString>
#include <memory>

class QIODevice;

namespace scrittura {

// Permissions of a new file when the caller gives none: read and write for the
// owner, read for the others (what the user's documents usually get).
inline constexpr QFileDevice::Permissions kPermessiDocumento =
    QFileDevice::ReadOwner | QFileDevice::WriteOwner | QFileDevice::ReadGroup | QFileDevice::ReadOther;
inline constexpr QFileDevice::Permissions kPermessiPrivati = QFileDevice::ReadOwner | QFileDevice::WriteOwner;

// Whether the name itself is a symbolic link (dangling or not).
bool CollegamentoSimbolico(const QString& percorso);
// Whether every existing part of `relativo` below `base` is a real folder or file,
// never a symbolic link ("a/b/c": a, a/b and a/b/c are checked when they exist).
bool PercorsoSenzaCollegamenti(const QString& base, const QString& relativo);

// Streaming form: open(), write to device(), commit(). Without commit() (failure,
// cancel, destruction) nothing is left behind and the old file stays as it was.
class FileSicuro {
 public:
  explicit FileSicuro(QString percorso, QFileDevice::Permissions permessi = kPermessiDocumento);
  ~FileSicuro();
  FileSicuro(const FileSicuro&) = delete;
  FileSicuro& operator=(const FileSicuro&) = delete;

  bool open(QString* errore = nullptr);
  QIODevice* device();
  qint64 write(const QByteArray& dati);
  bool commit(QString* errore = nullptr);
  void cancel();
  const QString& percorso() const { return percorso_; }

 private:
  struct Impl;
  std::unique_ptr<Impl> d;
  QString percorso_;
  QFileDevice::Permissions permessi_;
};

// A database file not yet there is created empty and owner-only (0600), or shared
// with the owner's group (0660) when the installation says the folder is a group's
// (ArchivioCondivisoGruppo). An existing file is left as it is. True when it exists.
bool PreparaFileDatabase(const QString& percorso);

// The whole file at once.
bool ScriviFileSicuro(const QString& percorso, const QByteArray& dati, QString* errore = nullptr,
                      QFileDevice::Permissions permessi = kPermessiDocumento);
// Copies a file with the same care for the destination.
bool CopiaFileSicuro(const QString& origine, const QString& destinazione, QString* errore = nullptr);

}  // namespace scrittura
