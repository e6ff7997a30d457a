#pragma once
// The administrator's editor of the program's users: the list of logins, the
// details of the selected user and the grid of his rights, one row per program
// function with the view, modify and delete flags of its digit. Users are the
// SOGGETTI rows with UTENTI "SI", read through the main window's users table. A new
// user and one whose password is cleared get a random password, shown once, since
// an empty password never signs in. On the server every user is also a role of its
// own with the same password (a renamed user gets a new one too), the rights and
// identity fields are written only through the archive's checked routines, and a
// change of rights changes the rights roles the user's role holds.

#include <QDialog>
#include <QString>
#include <QVector>
#include <functional>

class QComboBox;
class QLabel;
class QLineEdit;
class QListWidget;
class QPushButton;
class QTableWidget;

namespace db {
class Session;
}

namespace archive {

// The four internal-mail folders of a new user (in arrivo, inviata, letta, eliminata).
bool ScriviCartellePosta(db::Session& s, qint64 utente, QString* errore = nullptr);

struct DirittiFunzione {
  bool v = false, m = false, c = false;
  bool operator==(const DirittiFunzione&) const = default;
};

// The rows loaded from a rights string: each row whose position the string reaches
// takes its digit; the others (and every row, for a string longer than the rows)
// keep what they held.
QVector<DirittiFunzione> CaricaDiritti(const QString& permessi, QVector<DirittiFunzione> righe);
// One digit per row, C 4 + M 2 + V 1.
QString SalvaDiritti(const QVector<DirittiFunzione>& righe);

using GeneratorePassword = std::function<QString()>;

// The operations of the editor, on the main window's data session; each shows its
// own messages and returns false when it changed nothing. `password` receives the
// random password given, which the caller shows once.
bool NuovoUtente(const QString& login, const GeneratorePassword& genera, qint64* codice = nullptr, QString* password = nullptr);
bool RinominaUtente(qint64 codice, const QString& nuovo, const GeneratorePassword& genera, QString* password = nullptr);
bool EliminaUtente(qint64 codice);
bool AzzeraPassword(qint64 codice, const GeneratorePassword& genera, QString* password = nullptr);
bool ScriviPermessi(qint64 codice, const QString& permessi);

class GestioneUtentiForm : public QDialog {
  Q_OBJECT
 public:
  explicit GestioneUtentiForm(GeneratorePassword genera, QWidget* parent = nullptr);

  bool lModificaEffettuata = false;

  QListWidget* GridUTENTI = nullptr;
  QLabel* LabelNOMEUTENTE = nullptr;
  QLineEdit* TextEditNOMEUTENTE = nullptr;
  QLineEdit* TextEditCOGNOME = nullptr;
  QLineEdit* TextEditNOME = nullptr;
  QComboBox* ComboBoxSESSO = nullptr;
  QLineEdit* TextEditEMAIL1 = nullptr;
  QComboBox* ComboBoxGRUPPO = nullptr;
  QPushButton* ButtonMODIFICAAVANZATA = nullptr;
  QTableWidget* GridPERMESSI = nullptr;
  QPushButton* ButtonCONFERMA = nullptr;

  // The commands of the two pop-up menus (named actions of the form).
  void Nuovoutente1Click();
  void Eliminautente1Click();
  void Azzerapassword1Click();
  void Verificautentisudatabaseserver1Click();
  void Modificadirittidiaccesso1Click();
  void Salvadirittidiaccesso1Click();
  void LabelNOMEUTENTEDblClick();
  void ButtonMODIFICAAVANZATAClick();

  // The user on show, by its key (0 when none).
  qint64 utenteCorrente() const;
  bool selezionaUtente(qint64 codice);

 protected:
  void showEvent(QShowEvent* e) override;
  void closeEvent(QCloseEvent* e) override;
  bool eventFilter(QObject* o, QEvent* e) override;

 private:
  // The builders of the form's parts.
  void grigliaPermessi();
  void comandiGriglie();
  void collegaCampi();
  void caricaElenco(qint64 seleziona);
  void cambioUtente();
  void caricaUtente();
  void scriviCampo(const char* campo, const QVariant& valore);
  void chiediSalvataggio();
  void mostraPassword(const QString& login, const QString& password);
  bool rigaAmministratore() const;
  void abilitaModificaDiritti(bool si);
  QVector<DirittiFunzione> righeGriglia() const;
  GeneratorePassword genera_;
  QVector<DirittiFunzione> diritti_;
  qint64 corrente_ = 0;
  bool inCaricamento_ = false;
};

// Shows the editor; the main window refreshes its tables afterwards.
void EseguiGestioneUtenti(const GeneratorePassword& genera);

}  // namespace archive
