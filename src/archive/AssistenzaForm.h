#pragma once
// The wizard that opens a technical-support ticket: it signs in to the maker's
// service, takes the description of the problem and the files to attach (added by
// the dialog or dropped from the desktop), asks consent before any file leaves the
// workstation and sends the ticket; when sending fails it offers a mail instead.

#include <QDialog>
#include <QStringList>

class QLabel;
class QLineEdit;
class QPlainTextEdit;
class QProgressBar;
class QPushButton;
class QStackedWidget;
class QTimer;
class QTreeWidget;
class QWidget;

namespace archive {

class AssistenzaForm : public QDialog {
  Q_OBJECT
 public:
  enum Pagina { PaginaConnessione, PaginaLogin, PaginaTesto, PaginaFile };

  explicit AssistenzaForm(QWidget* parent = nullptr);

  QString cEmail;
  qint64 nCodiceMorvella = 0;

  QStackedWidget* Pagine = nullptr;
  QLabel* LabelTITOLO = nullptr;
  QLabel* LabelDESCRIZIONE = nullptr;
  QLineEdit* TextEditEMAIL = nullptr;
  QLineEdit* TextEditPASSWORD = nullptr;
  QPlainTextEdit* MemoTESTO = nullptr;
  QTreeWidget* GridALLEGATI = nullptr;
  QWidget* PannelloTRASCINA = nullptr;
  QLabel* LabelPROGRESSO = nullptr;
  QProgressBar* ProgressBarINVIO = nullptr;
  QPushButton* ButtonADD = nullptr;
  QPushButton* ButtonDEL = nullptr;
  QPushButton* ButtonINDIETRO = nullptr;
  QPushButton* ButtonAVANTI = nullptr;
  QPushButton* ButtonINVIA = nullptr;
  QPushButton* ButtonANNULLA = nullptr;
  QTimer* Timer1 = nullptr;

  void AvviaConnessioneAssistenza();
  bool VerificaLoginAssistenza();
  bool InviaTicket();
  // Adds the files that exist, one row each; the dialog's and the drop's way in.
  void AggiungiFile(const QStringList& file);
  void ButtonAVANTIClick();
  void ButtonINDIETROClick();
  void ButtonINVIAClick();
  void cxButtonADDClick();
  void cxButtonDELClick();

  QStringList allegati() const;
  int paginaCorrente() const;

 protected:
  void showEvent(QShowEvent* e) override;
  bool eventFilter(QObject* o, QEvent* e) override;

 private:
  // The builders of the form's parts.
  void pagineIniziali();
  void paginaAllegati();
  void mostraPagina(Pagina p);
  void aggiornaAllegati();
  void abilitaInvio(bool si);
  bool avviata_ = false;
};

// Shows the wizard.
void EseguiAssistenza();

}  // namespace archive
