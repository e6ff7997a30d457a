#pragma once
// The choice of an archive database on the database server: it connects as the
// server's administrator (the installation settings AmministratoreServer and
// PasswordAmministratore) and lists the databases that carry no description on
// the server (the server's own ones do).

#include "platform/db/Session.h"

#include <QDialog>
#include <QString>

class QComboBox;
class QLabel;
class QPushButton;

namespace shared {

class SelezioneDataBaseForm : public QDialog {
  Q_OBJECT
 public:
  explicit SelezioneDataBaseForm(QWidget* parent = nullptr);
  // Connects and fills the list: the number of databases the server reported
  // (those not listed too), -1 when it cannot be reached or asked.
  int elenca();

  QString cServerName;
  QString cResult;
  db::Session SessionADMIN{QStringLiteral("Session_ADMIN")};
  QLabel* LabelELENCO;
  QComboBox* ComboBoxDATABASE;
  QPushButton* ButtonSELEZIONA;
  QPushButton* ButtonANNULLA;
};

// The chosen database name (empty when cancelled); with `soloConteggio` the number
// of databases as text ("-1" when the server cannot be reached), and nothing shown.
QString EseguiSelezioneDataBase(const QString& server, bool soloConteggio);

}  // namespace shared
