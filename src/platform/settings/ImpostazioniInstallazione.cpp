/*
 * Reads and writes the installation's settings through one table that gives each key its stored
 * name, its default and the place where it lives. Plain settings go through Registro to the
 * registry file; private ones go to privato.ini in the same folder, and those marked cifrata are
 * sealed there with the key from ChiaveInstallazione. The two modules call each other:
 * ChiaveInstallazione stores its own key through scrivi, which works because that key is private
 * but not sealed.
 */
#include "platform/settings/ImpostazioniInstallazione.h"

#include "platform/settings/Registro.h"
#include "platform/settings/Segreti.h"

#include <QFile>
#include <QFileInfo>
#include <QSettings>
#include <array>

namespace settings {

namespace {
const QString kGruppo = QStringLiteral("\\SOFTWARE\\Roviv\\Quorlen\\Installazione");

// The rows stand in the order of Chiave, because definizione uses the enum value as the index: a
// key added to one must go at the same place in the other. The type of the default matters too,
// since leggi turns registry values into a bool or an int by it. ChiaveCifraturaSegreti has
// cifrata false because, with no key stored yet, sealing it would make scrivi and
// ChiaveInstallazione call each other without end.
const std::array<DefinizioneImpostazione, 30> kTabella{{
    {Chiave::ModalitaServer, "ModalitaServer", false, false, false},
    {Chiave::ServerHost, "ServerHost", QStringLiteral("127.0.0.1"), false, false},
    {Chiave::ServerPorta, "ServerPorta", 5432, false, false},
    {Chiave::ServerSslMode, "ServerSslMode", QStringLiteral("prefer"), false, false},
    {Chiave::AmministratoreServer, "AmministratoreServer", QStringLiteral("admin"), false, false},
    {Chiave::PasswordAmministratore, "PasswordAmministratore", QStringLiteral("QTXvrop"), true, true},
    {Chiave::PasswordTabelleProtette, "PasswordTabelleProtette", QStringLiteral("Vk7R2T5e8"), true, true},
    {Chiave::PasswordCrittografiaRemota, "PasswordCrittografiaRemota", QStringLiteral("quarnimbolt"), true, true},
    {Chiave::LoginRiserva, "LoginRiserva", QStringLiteral("ADMIN"), false, false},
    {Chiave::PasswordLoginRiserva, "PasswordLoginRiserva", QStringLiteral("TRAVIGLO"), true, true},
    {Chiave::ChiaveCifraturaSegreti, "ChiaveCifraturaSegreti", QString(), true, false},
    {Chiave::ChiavePasswordUtenti, "ChiavePasswordUtenti", QStringLiteral("PRUVELDIMO"), true, false},
    {Chiave::ChiavePasswordMail, "ChiavePasswordMail", QStringLiteral("k2m5r81q7wiv4.u93tb6y1"), true, false},
    {Chiave::CartellaArchiviServer, "CartellaArchiviServer", QString(), false, false},
    {Chiave::ProvinceCollegio, "ProvinceCollegio", QStringLiteral("AL;AT;BI;CN;NO;TO;VB;VC"), false, false},
    {Chiave::EstrazioneMassimaMB, "EstrazioneMassimaMB", 2048, false, false},
    {Chiave::EstrazioneRapportoMassimo, "EstrazioneRapportoMassimo", 100, false, false},
    {Chiave::ArchivioCondivisoGruppo, "ArchivioCondivisoGruppo", false, false, false},
    {Chiave::DimensioneMassimaXml, "DimensioneMassimaXml", 20, false, false},
    {Chiave::SitoProduttore, "SitoProduttore", QString(), false, false},
    {Chiave::IndirizzoFAQ, "IndirizzoFAQ", QString(), false, false},
    {Chiave::IndirizzoAssistenza, "IndirizzoAssistenza", QString(), false, false},
    {Chiave::ServizioAggiornamenti, "ServizioAggiornamenti", QStringLiteral("https://www.roviv.it"), false, false},
    {Chiave::ChiavePubblicaAggiornamenti, "ChiavePubblicaAggiornamenti", QString(), false, false},
    {Chiave::ServizioAssistenza, "ServizioAssistenza", QStringLiteral("https://www.roviv.it"), false, false},
    {Chiave::IndirizzoTivra, "IndirizzoTivra", QStringLiteral("https://www.roviv.it/download/tivrasetup.exe"), false, false},
    {Chiave::SitoConsultazioneOMI, "SitoConsultazioneOMI", QStringLiteral("https://www1.agenziaentrate.gov.it"), false, false},
    {Chiave::CodiceFiscaleProduttore, "CodiceFiscaleProduttore", QString(), false, false},
    {Chiave::IndirizzoWebProduttorePdf, "IndirizzoWebProduttorePdf", QString(), false, false},
    {Chiave::CertificatoPostaAggiuntivo, "CertificatoPostaAggiuntivo", QString(), false, false},
}};

QString registro(const QString& f) { return f.isEmpty() ? Registro::percorsoFile() : f; }
}  // namespace

const DefinizioneImpostazione& definizione(Chiave k) { return kTabella.at(static_cast<size_t>(k)); }

QString percorsoFilePrivato(const QString& fileRegistro) {
  return QFileInfo(registro(fileRegistro)).absolutePath() + QStringLiteral("/privato.ini");
}

namespace {
const QString kSigillo = QStringLiteral("s1:");

// A value without the seal's prefix passes through unchanged. Asking for the key may create one
// when the private file holds none, so even a read can write to that file; the old sealed value
// then reads as empty.
QVariant apriValore(const QVariant& v, const QString& fileRegistro) {
  const QString t = v.toString();
  if (!t.startsWith(kSigillo)) return v;
  QByteArray chiave, chiaro;
  if (!ChiaveInstallazione(&chiave, nullptr, fileRegistro) ||
      !ApriSigillo(chiave, QByteArray::fromBase64(t.mid(kSigillo.size()).toLatin1()), &chiaro))
    return QString();
  return QString::fromUtf8(chiaro);
}
}  // namespace

QVariant leggi(Chiave k, const QString& fileRegistro) {
  const auto& d = definizione(k);
  if (d.privata) {
    QVariant v;
    {
      // The inner block closes this QSettings before apriValore opens the same file again to fetch
      // the key.
      QSettings s(percorsoFilePrivato(fileRegistro), QSettings::IniFormat);
      if (!s.contains(QLatin1String(d.nome))) return d.predefinito;
      v = s.value(QLatin1String(d.nome));
    }
    return d.cifrata ? apriValore(v, fileRegistro) : v;
  }
  Registro r(registro(fileRegistro), true);
  if (!r.openKey(kGruppo) || !r.valueExists(QLatin1String(d.nome))) return d.predefinito;
  QVariant v = r.readValue(QLatin1String(d.nome));
  // The INI file gives text back, so the default's type decides the conversion: "si" reads as true
  // through readBool, and text that is no number reads as 0 for an int setting.
  if (d.predefinito.typeId() == QMetaType::Bool) return r.readBool(QLatin1String(d.nome));
  if (d.predefinito.typeId() == QMetaType::Int) return v.toInt();
  return v;
}

bool presente(Chiave k, const QString& fileRegistro) {
  const auto& d = definizione(k);
  if (!d.privata) {
    Registro r(registro(fileRegistro), true);
    return r.openKey(kGruppo) && r.valueExists(QLatin1String(d.nome));
  }
  {
    QSettings s(percorsoFilePrivato(fileRegistro), QSettings::IniFormat);
    if (!s.contains(QLatin1String(d.nome))) return false;
  }
  // A sealed value must also open to something not empty, so one sealed with another
  // installation's key counts as absent.
  return !d.cifrata || !leggi(k, fileRegistro).toString().isEmpty();
}

bool scrivi(Chiave k, const QVariant& valore, const QString& fileRegistro) {
  const auto& d = definizione(k);
  if (d.privata) {
    const QString path = percorsoFilePrivato(fileRegistro);
    QVariant scritto = valore;
    // An empty value is stored as it is, without the prefix, so clearing a password needs no key.
    if (d.cifrata && !valore.toString().isEmpty()) {
      QByteArray chiave;
      if (!ChiaveInstallazione(&chiave, nullptr, fileRegistro)) return false;
      const QByteArray sigillo = Sigilla(chiave, valore.toString().toUtf8());
      if (sigillo.isEmpty()) return false;
      scritto = QString(kSigillo + QString::fromLatin1(sigillo.toBase64()));
    }
    // Owner-only from its first byte: QSettings then keeps the permissions it finds.
    if (!CreaFilePrivato(path)) return false;
    {
      QSettings s(path, QSettings::IniFormat);
      s.setValue(QLatin1String(d.nome), scritto);
      s.sync();
      if (s.status() != QSettings::NoError) return false;
    }
    // CreaFilePrivato leaves an existing file's permissions alone, so they are narrowed here on
    // each write. If that fails the call returns false although the value is already stored.
    return QFile::setPermissions(path, QFile::ReadOwner | QFile::WriteOwner);
  }
  Registro r(registro(fileRegistro));
  if (!r.openKey(kGruppo, true)) return false;
  // The type of the value passed in decides, not that of the default: true is stored as 1, and the
  // number 5432 as the text "5432".
  const bool ok = valore.typeId() == QMetaType::Bool ? r.writeBool(QLatin1String(d.nome), valore.toBool())
                                                      : r.writeString(QLatin1String(d.nome), valore.toString());
  return ok && r.sync();
}

}  // namespace settings
