/*
 * Presents one INI file as a tree of keys with named values, on top of QSettings. An object
 * remembers the open key, and group() turns each name a caller gives into a full path from it, so
 * openKey comes before reading or writing relative names. Whether the object may write is settled
 * once in the constructor; after that the writing methods return false on a read-only object.
 * Changes reach the file at sync, closeKey or destruction at the latest.
 */
#include "platform/settings/Registro.h"

#include <QDir>
#include <QFileInfo>
#include <QSettings>
#include <QStandardPaths>

namespace settings {

namespace {
// "\SOFTWARE\Roviv\Quorlen" -> "SOFTWARE/Roviv/Quorlen"
QString normalizza(QString key) {
  key.replace(QLatin1Char('\\'), QLatin1Char('/'));
  while (key.startsWith(QLatin1Char('/'))) key.remove(0, 1);
  while (key.endsWith(QLatin1Char('/'))) key.chop(1);
  return key;
}
}  // namespace

QString Registro::percorsoFile() {
  const QString env = qEnvironmentVariable("QUORLEN_REGISTRY");
  if (!env.isEmpty()) return env;
  return QStandardPaths::writableLocation(QStandardPaths::GenericConfigLocation) + QStringLiteral("/quorlen/registro.ini");
}

bool Registro::scrivibile(const QString& file) {
  const QFileInfo fi(file);
  // For a missing file the folder decides. When the folder is missing too it is created, so asking
  // the question can leave a new folder behind.
  if (fi.exists()) return fi.isWritable();
  const QFileInfo dir(fi.absolutePath());
  return dir.exists() ? dir.isWritable() : QDir().mkpath(fi.absolutePath());
}

Registro::Registro(bool readOnly) : Registro(percorsoFile(), readOnly) {}

Registro::Registro(const QString& file, bool readOnly)
    : s_(std::make_unique<QSettings>(file, QSettings::IniFormat)), file_(file), readOnly_(readOnly || !scrivibile(file)) {}

Registro::~Registro() {
  if (!readOnly_) s_->sync();
}

bool Registro::isReadOnly() const { return readOnly_; }
const QString& Registro::file() const { return file_; }
const QString& Registro::currentKey() const { return current_; }

// With "A/B" open, "C" gives "A/B/C", "\C" gives "C" and an empty name gives "A/B" itself. Value
// names take the same path, so one that begins with a slash is read from the root.
QString Registro::group(const QString& key) const {
  QString k = key;
  const bool absolute = k.startsWith(QLatin1Char('\\')) || k.startsWith(QLatin1Char('/'));
  k = normalizza(k);
  if (!absolute && !current_.isEmpty()) k = k.isEmpty() ? current_ : current_ + QLatin1Char('/') + k;
  return k;
}

bool Registro::keyExists(const QString& key) const {
  const QString g = group(key);
  if (g.isEmpty()) return true;
  // A key exists when it holds values or sub-keys, or was created empty (marker value).
  const QStringList all = s_->allKeys();
  // The closing slash keeps "A/B" from being found through a value of "A/Bc".
  const QString prefix = g + QLatin1Char('/');
  for (const QString& k : all)
    if (k.startsWith(prefix, Qt::CaseInsensitive)) return true;
  return false;
}

bool Registro::openKey(const QString& key, bool canCreate) {
  const QString g = group(key);
  if (!keyExists(key)) {
    if (!canCreate || readOnly_) return false;
    // An INI file cannot hold a group without values, so a marker value makes the new key visible
    // to keyExists; valueNames hides it.
    s_->setValue(g + QStringLiteral("/.chiave"), QString());
  }
  // Reached only when the key exists or was just created: a failed openKey leaves the previous key
  // open.
  current_ = g;
  return true;
}

void Registro::closeKey() {
  current_.clear();
  if (!readOnly_) s_->sync();
}

bool Registro::valueExists(const QString& name) const { return s_->contains(group(name)); }

QString Registro::readString(const QString& name) const { return s_->value(group(name)).toString(); }

int Registro::readInteger(const QString& name, int defaultValue) const {
  bool ok = false;
  const int v = s_->value(group(name)).toInt(&ok);
  return ok ? v : defaultValue;
}

bool Registro::readBool(const QString& name, bool defaultValue) const {
  const QVariant v = s_->value(group(name));
  if (!v.isValid()) return defaultValue;
  // The default serves for a missing value only; a stored text other than these three, once
  // trimmed and lowered, is false.
  const QString t = v.toString().trimmed().toLower();
  return t == QLatin1String("1") || t == QLatin1String("true") || t == QLatin1String("si");
}

QVariant Registro::readValue(const QString& name, const QVariant& defaultValue) const {
  return s_->value(group(name), defaultValue);
}

bool Registro::writeString(const QString& name, const QString& value) {
  if (readOnly_) return false;
  s_->setValue(group(name), value);
  return true;
}

bool Registro::writeInteger(const QString& name, int value) {
  if (readOnly_) return false;
  s_->setValue(group(name), value);
  return true;
}

bool Registro::writeBool(const QString& name, bool value) {
  if (readOnly_) return false;
  s_->setValue(group(name), value ? 1 : 0);
  return true;
}

bool Registro::deleteValue(const QString& name) {
  if (readOnly_ || !valueExists(name)) return false;
  s_->remove(group(name));
  return true;
}

bool Registro::deleteKey(const QString& key) {
  if (readOnly_ || !keyExists(key)) return false;
  // Values and sub-keys go together. The open key is not changed, even when it is the one removed.
  s_->remove(group(key));
  return true;
}

QStringList Registro::keyNames() const {
  // The group must be closed again before returning, because the other methods pass full paths
  // that QSettings would otherwise read below it.
  s_->beginGroup(current_);
  QStringList r = s_->childGroups();
  s_->endGroup();
  return r;
}

QStringList Registro::valueNames() const {
  s_->beginGroup(current_);
  QStringList r = s_->childKeys();
  s_->endGroup();
  r.removeAll(QStringLiteral(".chiave"));
  return r;
}

bool Registro::sync() {
  if (readOnly_) return false;
  s_->sync();
  return s_->status() == QSettings::NoError;
}

}  // namespace settings
