#pragma once
// The registry of the installation: hierarchical keys ("\SOFTWARE\Roviv\Quorlen")
// holding named values, kept in one INI file. The file is QUORLEN_REGISTRY when
// set, else "registro.ini" in the user's configuration folder. When the file cannot
// be written every object opens read-only, as the program does without rights.

#include <QString>
#include <QStringList>
#include <QVariant>
#include <memory>

class QSettings;

namespace settings {

class Registro {
 public:
  // readOnly: forced read-only access; a file that cannot be written is always read-only.
  explicit Registro(bool readOnly = false);
  explicit Registro(const QString& file, bool readOnly = false);
  ~Registro();

  static QString percorsoFile();  // the file in use by default
  // Whether the registry file can be written (the program's RegistroScrivibile).
  static bool scrivibile(const QString& file = percorsoFile());

  bool isReadOnly() const;
  const QString& file() const;

  bool keyExists(const QString& key) const;
  // Opens a key (absolute "\A\B" or relative to the open one); creates it when
  // canCreate and writable. False when it does not exist.
  bool openKey(const QString& key, bool canCreate = false);
  void closeKey();
  const QString& currentKey() const;

  bool valueExists(const QString& name) const;
  QString readString(const QString& name) const;  // empty when missing
  int readInteger(const QString& name, int defaultValue = 0) const;
  bool readBool(const QString& name, bool defaultValue = false) const;
  QVariant readValue(const QString& name, const QVariant& defaultValue = {}) const;
  bool writeString(const QString& name, const QString& value);
  bool writeInteger(const QString& name, int value);
  bool writeBool(const QString& name, bool value);
  bool deleteValue(const QString& name);
  bool deleteKey(const QString& key);
  QStringList keyNames() const;    // sub-keys of the open key
  QStringList valueNames() const;  // values of the open key
  bool sync();

 private:
  QString group(const QString& key) const;
  std::unique_ptr<QSettings> s_;
  QString file_;
  QString current_;
  bool readOnly_ = false;
};

}  // namespace settings
