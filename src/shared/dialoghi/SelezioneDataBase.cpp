/*
 * Reads the database names from a PostgreSQL server with the administrator's login and offers them
 * in a combo box. EseguiSelezioneDataBase sets cServerName, calls elenca, closes the session and
 * shows the dialog only if the server reported at least one database. The number from elenca also
 * carries failure as -1, and the chosen name comes back in cResult.
 */
#include "shared/dialoghi/SelezioneDataBase.h"

#include "shared/servizi/ServiziAree.h"

#include "platform/db/Query.h"
#include "platform/settings/ImpostazioniInstallazione.h"
#include "shared/dialoghi/DialoghiComuni.h"
#include "shared/moduli/GestoriForm.h"
#include "shared/dati/Messaggi.h"

#include <QComboBox>
#include <QDialogButtonBox>
#include <QHostAddress>
#include <QHostInfo>
#include <QLabel>
#include <QPushButton>
#include <QVBoxLayout>

namespace shared {

namespace {

// The first IPv4 address of the host; an empty name is this computer. A socket
// folder (a path) is kept as it is.
QString indirizzo(const QString& server) {
  const QString nome = server.trimmed();
  if (nome.isEmpty()) return QStringLiteral("127.0.0.1");
  if (nome.startsWith(QLatin1Char('/'))) return nome;
  // setAddress parses numeric addresses without a lookup, so a written IPv4 address returns at
  // once.
  QHostAddress a;
  if (a.setAddress(nome) && a.protocol() == QAbstractSocket::IPv4Protocol) return nome;
  // fromName blocks until the name is resolved or the lookup fails.
  for (const QHostAddress& h : QHostInfo::fromName(nome).addresses())
    if (h.protocol() == QAbstractSocket::IPv4Protocol) return h.toString();
  // The empty result makes elenca return -1 before it tries to connect.
  return {};
}

}  // namespace

SelezioneDataBaseForm::SelezioneDataBaseForm(QWidget* parent) : QDialog(parent) {
  setObjectName(QStringLiteral("SelezioneDataBaseForm"));
  setWindowTitle(QStringLiteral("Selezione database"));
  auto* l = new QVBoxLayout(this);
  LabelELENCO = new QLabel(QStringLiteral("Elenco database"), this);
  LabelELENCO->setObjectName(QStringLiteral("LabelELENCO"));
  ComboBoxDATABASE = new QComboBox(this);
  ComboBoxDATABASE->setObjectName(QStringLiteral("ComboBoxDATABASE"));
  auto* box = new QDialogButtonBox(this);
  ButtonSELEZIONA = box->addButton(QStringLiteral("Seleziona"), QDialogButtonBox::AcceptRole);
  ButtonSELEZIONA->setObjectName(QStringLiteral("ButtonSELEZIONA"));
  ButtonANNULLA = box->addButton(QStringLiteral("Annulla"), QDialogButtonBox::RejectRole);
  ButtonANNULLA->setObjectName(QStringLiteral("ButtonANNULLA"));
  l->addWidget(LabelELENCO);
  l->addWidget(ComboBoxDATABASE);
  l->addWidget(box);
  connect(box, &QDialogButtonBox::accepted, this, [this] {
    cResult = ComboBoxDATABASE->currentText();
    accept();
  });
  connect(box, &QDialogButtonBox::rejected, this, [this] {
    // Closing the window by other means skips this handler; cResult is then still empty because
    // only the accept handler fills it.
    cResult.clear();
    reject();
  });
  InstallaGestoriForm(this);
}

int SelezioneDataBaseForm::elenca() {
  const QString host = indirizzo(cServerName);
  if (host.isEmpty()) return -1;
  db::ServerParams p;
  p.host = host;
  p.port = settings::leggi(settings::Chiave::ServerPorta).toInt();
  const AmministratoreServer amministratore = AmministratoreServerCorrente();
  p.user = amministratore.utente;
  p.password = amministratore.password;
  p.sslMode = settings::leggi(settings::Chiave::ServerSslMode).toString();
  // A connection has to name a database, and the archives are not known yet, so it goes to the
  // server's maintenance database.
  p.database = QStringLiteral("postgres");
  if (!SessionADMIN.openServer(p)) return -1;
  db::Query q(&SessionADMIN);
  q.setReadOnly(true);
  q.setSql(QStringLiteral("SELECT d.datname, COALESCE(shobj_description(d.oid, 'pg_database'), '') "
                          "FROM pg_database d ORDER BY d.datname"));
  if (!q.open()) return -1;
  int quanti = 0;
  // The old list is cleared only after the query has opened, so a failed call leaves it as it was.
  ComboBoxDATABASE->clear();
  while (!q.eof()) {
    ++quanti;
    // Counted above but not listed when it has a description. With postgres, template0 and
    // template1 described and two archives without one, the result is 5 and the list has 2 names.
    if (q.value(1).toString().isEmpty()) ComboBoxDATABASE->addItem(q.value(0).toString());
    q.next();
  }
  ComboBoxDATABASE->setCurrentIndex(ComboBoxDATABASE->count() > 0 ? 0 : -1);
  LabelELENCO->setText(QStringLiteral("Elenco database (") + host + QLatin1Char(')'));
  return quanti;
}

QString EseguiSelezioneDataBase(const QString& server, bool soloConteggio) {
  SelezioneDataBaseForm f(FinestraPrincipale());
  f.cServerName = server;
  const int quanti = f.elenca();
  f.SessionADMIN.close();  // the list is read: the administrator's connection is not kept open
  // Comes before the messages so that a count, even a failed one, shows nothing.
  if (soloConteggio) return QString::number(quanti);
  if (quanti < 0) {
    MessaggioErrore(QStringLiteral("Impossibile connettersi al database server (") + server + QLatin1Char(')'));
    return {};
  }
  if (quanti == 0) {
    MessaggioErrore(QStringLiteral("Nessun database trovato all'host ") + server);
    return {};
  }
  f.exec();
  return f.cResult;
}

}  // namespace shared
