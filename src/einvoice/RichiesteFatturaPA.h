#pragma once
// The two prompts of the e-invoice road: what to do with a fee note whose file
// already exists, and what to do with a file just created (send it by PEC, view
// it, open its folder). Each returns a short code to the fee notes' dispatcher.

#include <QDialog>
#include <QString>

class QLabel;
class QPushButton;
class QTimer;

namespace einvoice {

class ChiediFatturaPAForm : public QDialog {
 public:
  explicit ChiediFatturaPAForm(QWidget* parent = nullptr);
  QString cResult;  // "NEW", "RENEW", "VIEW", "VIEWDIR" or empty
  QPushButton* ButtonRICREA = nullptr;
  QPushButton* ButtonVISUALIZZA = nullptr;
  QPushButton* ButtonCARTELLA = nullptr;
  QPushButton* ButtonANNULLA = nullptr;

 protected:
  void keyPressEvent(QKeyEvent* e) override;

 private:
  void ricrea();
  void scegli(const QString& r);
};

class ChiediFatturaPAInvioForm : public QDialog {
 public:
  // `valido` false: the file failed its checks and cannot be sent.
  ChiediFatturaPAInvioForm(const QString& file, const QString& tipoFattura, bool prova, bool valido = true,
                           QWidget* parent = nullptr);
  QString cResult;  // "INVIA", "VIEW", "VIEWDIR" or empty
  QLabel* LabelTESTO = nullptr;
  QPushButton* ButtonINVIA = nullptr;
  QPushButton* ButtonVISUALIZZA = nullptr;
  QPushButton* ButtonCARTELLA = nullptr;
  QPushButton* ButtonANNULLA = nullptr;
  // Shows and enables the buttons for the file's state now (run while the prompt is open).
  void aggiornaPulsanti();

 protected:
  void keyPressEvent(QKeyEvent* e) override;

 private:
  void scegli(const QString& r);
  QString file_;
  bool privato_;
  bool prova_;
  bool valido_;
  QTimer* controllo_ = nullptr;
};

QString EseguiChiediFatturaPA();
QString EseguiChiediFatturaPAInvio(const QString& file, const QString& tipoFattura, bool prova);

// The files written in this session that failed their checks: the after-creation
// prompt offers no sending for them.
void SegnaFileFatturaPA(const QString& file, bool valido);
bool FileFatturaPANonValido(const QString& file);

}  // namespace einvoice
