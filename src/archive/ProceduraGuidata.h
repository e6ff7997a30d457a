#pragma once
// The archive set-up wizard: it decides which archive the installation works on and
// records it in the settings row of SETTAGGI. It creates a new archive (a folder, or
// a database on the server) with its first administrator, his mail folders and the
// studio's letterhead, or registers one that exists. A run that fails after creating
// something removes what it created and registers nothing; an archive that was there
// before is never removed.

#include <QString>
#include <QStringList>
#include <QWizard>

class QComboBox;
class QLabel;
class QLineEdit;
class QPushButton;
class QStackedWidget;

namespace db {
class Session;
class Table;
}  // namespace db

namespace archive {

// The letterhead as typed on its page.
struct DatiIntestazione {
  QString natura = QStringLiteral("PERSONA GIURIDICA");
  QString cognome, nome, ragioneSociale;
  QString indirizzo, civico, comune, provincia, cap;
  QString telefono, fax, email, sitoWeb;
  QString piva, codFis;
};

// Its six heading lines (INTESTA1 to INTESTA6).
QStringList ComponiIntestazione(const DatiIntestazione& d);

// The first administrator, as typed on the user page.
struct DatiPrimoUtente {
  QString cognome, nome, sesso = QStringLiteral("MASCHILE"), email, login, password;
};

// A server database name is made of letters and digits only.
bool NomeDatabaseValido(const QString& nome);

// On a newly created archive: the first administrator, his four mail folders and the
// letterhead row, in one transaction. `codice` receives the user's key.
bool ScriviPrimoUtente(db::Session& s, const DatiPrimoUtente& u, const DatiIntestazione& i, qint64* codice = nullptr,
                       QString* errore = nullptr);

// What the wizard is run for.
enum Importazione { SceltaLibera = 0, DaVazuSt = 1, DaUfficius = 2, DaFentaro = 3 };

class ArchiviWizardForm : public QWizard {
  Q_OBJECT
 public:
  enum Pagina { WelcomePage1, InteriorPageTIPOARCHIVIO, InteriorPageUTENTE, InteriorPageINTESTAZIONE, InteriorPageLOCALE };

  ArchiviWizardForm(db::Table& settaggi, bool primoAvvio, int importazione, QWidget* parent = nullptr);

  db::Table& TableSETTAGGI;
  QString cIPAddress;
  bool lPrimoAvvio = false;
  int nImportazione = SceltaLibera;
  bool lResult = false;

  QComboBox* ComboBoxCONNESSIONE = nullptr;
  QComboBox* ComboBoxARCHIVIO = nullptr;
  QLabel* LabelNOMEPCSERVER = nullptr;
  QComboBox* ComboBoxNOMEPCSERVER = nullptr;
  QPushButton* ButtonCERCAHOST = nullptr;
  QLineEdit* TextEditCOGNOME = nullptr;
  QLineEdit* TextEditNOME = nullptr;
  QComboBox* ComboBoxSESSO = nullptr;
  QLineEdit* TextEditEMAILSOGGETTO = nullptr;
  QLineEdit* TextEditLOGIN = nullptr;
  QLineEdit* TextEditPASSWORD = nullptr;
  QLineEdit* TextEditCONFERMAPASSWORD = nullptr;
  QComboBox* ComboBoxNATURA = nullptr;
  QStackedWidget* PageControlPERSONA = nullptr;
  QLineEdit* TextEditCOGNOMEINT = nullptr;
  QLineEdit* TextEditNOMEINT = nullptr;
  QLineEdit* TextEditRAGSOCINT = nullptr;
  QLineEdit* TextEditINDIRIZZO = nullptr;
  QLineEdit* TextEditNCIVICO = nullptr;
  QComboBox* LookupComboBoxSEDE = nullptr;
  QLineEdit* TextEditPROVINCIA = nullptr;
  QLineEdit* TextEditCAP = nullptr;
  QLineEdit* TextEditTELEFONO = nullptr;
  QLineEdit* TextEditFAX = nullptr;
  QLineEdit* TextEditEMAIL = nullptr;
  QLineEdit* TextEditSITOWEB = nullptr;
  QLineEdit* TextEditPIVA = nullptr;
  QLineEdit* TextEditCODFIS = nullptr;
  QLabel* LabelDATABASE = nullptr;
  QLineEdit* ButtonEditPERCORSO = nullptr;
  QLabel* LabelDATINST = nullptr;
  QLineEdit* ButtonEditSOURCE = nullptr;
  QLabel* LabelSYSTEMNST = nullptr;
  QLineEdit* ButtonEditSYSTEM = nullptr;

  // The archive kind, as the archive box shows it.
  QString tipoArchivio() const;
  DatiPrimoUtente primoUtente() const;
  DatiIntestazione intestazione() const;

  void ButtonCERCAHOSTClick();
  void ButtonEditPERCORSOPropertiesButtonClick();

  int nextId() const override;
  bool validateCurrentPage() override;
  void compilaDaComune(const QString& comune);

 protected:
  void initializePage(int id) override;

 private:
  // The builders of the pages, and the showing of the form.
  void paginaBenvenuto();
  void paginaTipoArchivio();
  void paginaUtente();
  void paginaIntestazione();
  void pannelloPersona();
  void paginaPercorso();
  void mostra();
  bool server() const;
  QString cartellaDatiPredefinita() const;
  bool avantiTipoArchivio();
  bool avantiUtente();
  bool fine();
  bool creaLocale(const QString& percorso);
  bool creaServer(const QString& nome, QString* registrato);
  bool registra(const QString& database, const QString& login = {});
  void aggiornaPulsanti(int id);
  void riempiComuni();
};

// Shows the wizard on the settings table; true when it registered an archive.
bool EseguiArchiviWizard(db::Table& settaggi, bool primoAvvio, int importazione);

}  // namespace archive
