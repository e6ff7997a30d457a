/*
 * Obtains a protocol direction from the user and writes the matching register row. The dialog
 * funnels buttons and keys through scegli, which stores the answer and accepts.
 * InserisciVoceProtocollo does not open the prompt: it takes the direction as an argument, so a
 * caller asks first and goes on only with a non-empty answer.
 */
#include "office/ChiediProtocollo.h"

#include "platform/db/Query.h"
#include "platform/db/Session.h"
#include "shared/dati/Date.h"
#include "shared/dati/Protocolli.h"

#include <QApplication>
#include <QHBoxLayout>
#include <QKeyEvent>
#include <QLabel>
#include <QStyle>
#include <QTime>
#include <QToolButton>
#include <QVBoxLayout>

namespace office {

ChiediProtocolloForm::ChiediProtocolloForm(QWidget* parent) : QDialog(parent) {
  setObjectName(QStringLiteral("ChiediProtocolloForm"));
  setWindowTitle(QStringLiteral("Inserimento protocollo"));
  auto* l = new QVBoxLayout(this);
  l->addWidget(new QLabel(QStringLiteral("Selezionare il tipo di protocollo da inserire."), this));
  auto* pulsanti = new QHBoxLayout;
  const auto pulsante = [&](const char* nome, const QString& testo, QStyle::StandardPixmap icona, const QString& direzione) {
    auto* b = new QToolButton(this);
    b->setObjectName(QLatin1String(nome));
    b->setText(testo);
    b->setToolTip(QStringLiteral("Inserisci protocollo ") + direzione);
    b->setIcon(style()->standardIcon(icona));
    b->setIconSize(QSize(48, 48));
    b->setToolButtonStyle(Qt::ToolButtonTextUnderIcon);
    b->setMinimumSize(96, 80);
    // The direction is captured by copy, since the parameter is a reference that is gone by the
    // time of the click.
    connect(b, &QToolButton::clicked, this, [this, direzione] { scegli(direzione); });
    pulsanti->addWidget(b);
    return b;
  };
  ButtonIN = pulsante("ButtonIN", QStringLiteral("IN"), QStyle::SP_ArrowDown, QStringLiteral("IN"));
  ButtonOUT = pulsante("ButtonOUT", QStringLiteral("OUT"), QStyle::SP_ArrowUp, QStringLiteral("OUT"));
  l->addLayout(pulsanti);
}

// Clears the answer at each showing, so a form shown again cannot report an earlier choice.
void ChiediProtocolloForm::showEvent(QShowEvent* e) {
  cResult.clear();
  QDialog::showEvent(e);
}

void ChiediProtocolloForm::keyPressEvent(QKeyEvent* e) {
  if (e->key() == Qt::Key_I) return scegli(QStringLiteral("IN"));
  if (e->key() == Qt::Key_O) return scegli(QStringLiteral("OUT"));
  // Other keys must reach QDialog, which turns Esc into a rejection.
  QDialog::keyPressEvent(e);
}

void ChiediProtocolloForm::scegli(const QString& direzione) {
  cResult = direzione;
  accept();
}

QString EseguiChiediProtocollo() {
  ChiediProtocolloForm f(QApplication::activeWindow());
  return f.exec() == QDialog::Accepted ? f.cResult : QString();
}

// `numero` must point to a string, as it is written on success and failure alike.
qint64 InserisciVoceProtocollo(db::Session& s, const QString& direzione, qint64 utente, QString* numero, QString* errore) {
  db::Transaction t(s, QStringLiteral("nuovo protocollo"));
  *numero = shared::PrendiNumeroProtocollo(s, direzione, shared::Oggi(), errore);
  db::Query q(&s);
  q.setSql(QStringLiteral("INSERT INTO REGISTRO (IDSOGGETTO, PADRE, DATA, ORA, PROTOCOLLO, ICONA, DAESAMINARE, INSERITODA, "
                          "DIGITALE, IDPRATICA, ASSEGNATOA, FATTODA) VALUES (0, 0, ?, ?, ?, ?, ?, ?, ?, 0, 0, 0) RETURNING IDUNICO"));
  // The order must follow the seven placeholders, from DATA to DIGITALE. ICONA is 1 for "IN" and 2
  // for any other direction.
  for (const QVariant& v : QVariantList{shared::Oggi(), QTime::currentTime(), *numero, direzione == QLatin1String("IN") ? 1 : 2,
                                        true, utente, false})
    q.addBind(v);
  qint64 id = 0;
  // The order of the tests matters: without a number the insert is not attempted, and the commit
  // comes last, once the row has given a non-zero key. On failure the number is cleared, so the
  // caller cannot show one that has no row.
  if (numero->isEmpty() || !q.exec(errore) || !(id = q.lastInsertId().toLongLong()) || !t.commit(errore)) {
    numero->clear();
    return 0;
  }
  return id;
}

}  // namespace office
