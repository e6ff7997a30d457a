#pragma once
// Writing an internal message ("Nuovo messaggio di posta") and choosing its
// recipients ("Destinatari del messaggio di posta").

#include "office/PostaInterna.h"

#include <QDialog>

class QCheckBox;
class QComboBox;
class QLineEdit;
class QListWidget;
class QPushButton;
class QTextEdit;
class QToolButton;

namespace office {

namespace TipoNuovaMail {
inline constexpr int Nuovo = 1;
inline constexpr int VoceRegistro = 2;  // a register entry sent to colleagues
inline constexpr int Risposta = 3;
inline constexpr int Inoltro = 4;
}  // namespace TipoNuovaMail

class NuovaMailForm : public QDialog {
  Q_OBJECT
 public:
  // `origine`: the POSTA message answered or forwarded (kinds 3, 4), the REGISTRO
  // entry (kind 2).
  NuovaMailForm(int nTipo, qint64 nIDPostaInviata, qint64 origine, QWidget* parent = nullptr);

  QLineEdit* EditDESTINATARI = nullptr;
  QToolButton* ButtonDESTINATARI = nullptr;
  QLineEdit* EditOGGETTO = nullptr;
  QToolButton* ButtonBOLD = nullptr;
  QToolButton* ButtonITALIC = nullptr;
  QToolButton* ButtonUNDERLINE = nullptr;
  QComboBox* ComboFONT = nullptr;
  QComboBox* ComboSIZE = nullptr;
  QComboBox* ComboCOLORE = nullptr;
  QTextEdit* MemoTESTO = nullptr;
  QPushButton* ButtonINVIA = nullptr;
  QPushButton* ButtonANNULLA = nullptr;
  bool lResult = false;

  // Sends; false with the message shown, the window left open.
  bool Invia();

 private:
  void preparaOrigine(qint64 origine);
  void mostraFormato();
  int nTipo_;
  qint64 nIDPostaInviata_;
};

// True when the message was sent.
bool EseguiNuovaMail(int nTipo, qint64 nIDPostaInviata, qint64 origine = 0);

class DestinatariMailForm : public QDialog {
  Q_OBJECT
 public:
  DestinatariMailForm(const QString& destinatari, QWidget* parent = nullptr);
  QListWidget* CheckListDESTINATARI = nullptr;
  QPushButton* ButtonOK = nullptr;
  QPushButton* ButtonANNULLA = nullptr;
  QStringList voci;
  QString cDestinatari;
};

// True when "OK" was pressed; `destinatari` is then replaced.
bool EseguiDestinatariMail(QString& destinatari, QWidget* parent = nullptr);

}  // namespace office
