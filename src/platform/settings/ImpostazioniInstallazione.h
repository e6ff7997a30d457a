#pragma once
// Settings of the installation, declared once: name, default and meaning. They live
// in the registry under "\SOFTWARE\Roviv\Quorlen\Installazione"; secrets that must
// not sit in a world-readable file go to the private settings file (mode 0600)
// beside the registry file, "privato.ini".

#include <QString>
#include <QVariant>

namespace settings {

enum class Chiave {
  ModalitaServer,            // the archive is a PostgreSQL database (client/server)
  ServerHost,                // PostgreSQL host of the archives in server mode
  ServerPorta,               // its port
  ServerSslMode,             // libpq sslmode; "prefer" uses TLS whenever offered
  AmministratoreServer,      // server administrator role used by the database tools
  PasswordAmministratore,    // private: its password
  PasswordTabelleProtette,   // private: password of the protected system tables
  PasswordCrittografiaRemota,// private: kept for compatibility; the connection uses TLS
  LoginRiserva,              // fallback login offered by the login page
  PasswordLoginRiserva,      // private: its password
  ChiaveCifraturaSegreti,    // private: key that encrypts mail and PEC passwords
  ChiavePasswordUtenti,      // private: key of the scrambled user passwords of older archives
  ChiavePasswordMail,        // private: key of the scrambled mail passwords of older archives
  CartellaArchiviServer,     // folder of the server archives' files (empty: documents folder)
  ProvinceCollegio,          // the professional body's region: its province codes, ";"-separated
  EstrazioneMassimaMB,       // ZIP extraction stops past this many megabytes written
  EstrazioneRapportoMassimo, // ... or past this many times the archive's own size
  ArchivioCondivisoGruppo,   // the archive folder is shared by a group: its files are 0660, not 0600
  DimensioneMassimaXml,      // largest XML file read from outside, in MB
  SitoProduttore,            // the maker's web site (news page of the product); empty: none
  IndirizzoFAQ,              // the page of frequent questions; empty: none
  IndirizzoAssistenza,       // the support address the tickets go to; empty: none
  ServizioAggiornamenti,     // address of the maker's update service
  ChiavePubblicaAggiornamenti,  // public key file (ASCII-armoured) that signs the downloaded setups
  ServizioAssistenza,        // address of the maker's technical-support ticket service
  IndirizzoTivra,            // HTTPS address of the installer of the maker's spreadsheet program
  SitoConsultazioneOMI,      // HTTPS address of the Revenue Agency's OMI quotation consultation site
  CodiceFiscaleProduttore,   // the software producer's tax code the VAT communications and the single
                             // certification carry; empty: not written
  IndirizzoWebProduttorePdf, // web address written as producer of the single certification's PDFs; empty: the maker's name
  CertificatoPostaAggiuntivo,// PEM file of an authority trusted for the mail and PEC servers besides the system's; empty: none
};

struct DefinizioneImpostazione {
  Chiave chiave;
  const char* nome;
  QVariant predefinito;
  bool privata;  // kept in the private file
  bool cifrata;  // a password: sealed with the installation's key inside the private file
};

const DefinizioneImpostazione& definizione(Chiave k);

// Read and write through the default registry file (or the one given). A sealed
// value that cannot be opened (another installation's key, a damaged file) reads
// as empty; a value written in clear by an earlier version is read as it is.
QVariant leggi(Chiave k, const QString& fileRegistro = {});
bool scrivi(Chiave k, const QVariant& valore, const QString& fileRegistro = {});
// Whether the value is stored (and, when sealed, opens), rather than read as its default.
bool presente(Chiave k, const QString& fileRegistro = {});
QString percorsoFilePrivato(const QString& fileRegistro = {});

}  // namespace settings
