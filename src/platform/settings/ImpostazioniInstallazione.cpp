#include "platform/settings/ImpostazioniInstallazione.h"

#include "platform/settings/Registro.h"

#include <QFile>
#include <QFileInfo>
#include <QSettings>
#include <array>

namespace settings {

namespace {
const QString kGruppo = QStringLiteral("\\SOFTWARE\\Roviv\\Quorlen\\Installazione");

const std::array<DefinizioneImpostazione, 16> kTabella{{
    {Chiave::ModalitaServer, "ModalitaServer", false, false},
    {Chiave::ServerHost, "ServerHost", QStringLiteral("127.0.0.1"), false},
    {Chiave::ServerPorta, "ServerPorta", 5432, false},
    {Chiave::ServerSslMode, "ServerSslMode", QStringLiteral("prefer"), false},
    {Chiave::AmministratoreServer, "AmministratoreServer", QStringLiteral("admin"), false},
    {Chiave::PasswordAmministratore, "PasswordAmministratore", QStringLiteral("QTXvrop"), true},
    {Chiave::PasswordTabelleProtette, "PasswordTabelleProtette", QStringLiteral("Vk7R2T5e8"), true},
    {Chiave::PasswordCrittografiaRemota, "PasswordCrittografiaRemota", QStringLiteral("quarnimbolt"), true},
    {Chiave::LoginRiserva, "LoginRiserva", QStringLiteral("ADMIN"), false},
    {Chiave::PasswordLoginRiserva, "PasswordLoginRiserva", QStringLiteral("TRAVIGLO"), true},
    {Chiave::ChiaveCifraturaSegreti, "ChiaveCifraturaSegreti", QString(), true},
    {Chiave::ChiavePasswordUtenti, "ChiavePasswordUtenti", QStringLiteral("PRUVELDIMO"), true},
    {Chiave::ChiavePasswordMail, "ChiavePasswordMail", QStringLiteral("k2m5r81q7wiv4.u93tb6y1"), true},
    {Chiave::CartellaArchiviServer, "CartellaArchiviServer", QString(), false},
    {Chiave::ProvinceCollegio, "ProvinceCollegio", QStringLiteral("AL;AT;BI;CN;NO;TO;VB;VC"), false},
    {Chiave::DimensioneMassimaXml, "DimensioneMassimaXml", 20, false},
}};

QString registro(const QString& f) { return f.isEmpty() ? Registro::percorsoFile() : f; }
}  // namespace

const DefinizioneImpostazione& definizione(Chiave k) { return kTabella.at(static_cast<size_t>(k)); }

QString percorsoFilePrivato(const QString& fileRegistro) {
  return QFileInfo(registro(fileRegistro)).absolutePath() + QStringLiteral("/privato.ini");
}

QVariant leggi(Chiave k, const QString& fileRegistro) {
  const auto& d = definizione(k);
  if (d.privata) {
    QSettings s(percorsoFilePrivato(fileRegistro), QSettings::IniFormat);
    return s.value(QLatin1String(d.nome), d.predefinito);
  }
  Registro r(registro(fileRegistro), true);
  if (!r.openKey(kGruppo) || !r.valueExists(QLatin1String(d.nome))) return d.predefinito;
  QVariant v = r.readValue(QLatin1String(d.nome));
  if (d.predefinito.typeId() == QMetaType::Bool) return r.readBool(QLatin1String(d.nome));
  if (d.predefinito.typeId() == QMetaType::Int) return v.toInt();
  return v;
}

bool scrivi(Chiave k, const QVariant& valore, const QString& fileRegistro) {
  const auto& d = definizione(k);
  if (d.privata) {
    const QString path = percorsoFilePrivato(fileRegistro);
    {
      QSettings s(path, QSettings::IniFormat);
      s.setValue(QLatin1String(d.nome), valore);
      s.sync();
      if (s.status() != QSettings::NoError) return false;
    }
    return QFile::setPermissions(path, QFile::ReadOwner | QFile::WriteOwner);
  }
  Registro r(registro(fileRegistro));
  if (!r.openKey(kGruppo, true)) return false;
  const bool ok = valore.typeId() == QMetaType::Bool ? r.writeBool(QLatin1String(d.nome), valore.toBool())
                                                      : r.writeString(QLatin1String(d.nome), valore.toString());
  return ok && r.sync();
}

}  // namespace settings
