/*
 * Builds the small widget groups that the agenda's editors share, and reads the users from
 * SOGGETTI and adds contact entries to REGISTRO. The widgets are created without a parent, so the
 * form that lays them out becomes their owner; the structs just carry the pointers. Database work
 * goes through the session of shared::MainForm(), and without a main form the functions that need
 * it return an empty list or 0.
 */
#include "agenda/editor/ControlliEditor.h"

#include "platform/db/Query.h"
#include "platform/db/Table.h"
#include "shared/dati/Globali.h"
#include "shared/dati/Messaggi.h"

#include <QComboBox>
#include <QLineEdit>
#include <QPlainTextEdit>
#include <QToolButton>

namespace agenda {

QToolButton* PulsanteEditor(const char* testo, const char* nome, const char* suggerimento) {
  auto* b = new QToolButton;
  b->setText(QString::fromUtf8(testo));
  b->setObjectName(QLatin1String(nome));
  if (suggerimento) b->setToolTip(QString::fromUtf8(suggerimento));
  return b;
}

QString TestoMemo(const QPlainTextEdit* memo) {
  // Existing CR LF pairs are first reduced to LF, then each LF becomes CR LF. Without the first
  // step a pair already in the text would come out as CR CR LF.
  return memo->toPlainText().replace(QLatin1String("\r\n"), QLatin1String("\n")).replace(QLatin1Char('\n'), QLatin1String("\r\n"));
}

QList<QPair<QVariant, QString>> UtentiAgenda() {
  QList<QPair<QVariant, QString>> utenti;
  shared::DatiMainForm* m = shared::MainForm();
  if (!m || !m->SessionDATA.isOpen()) return utenti;
  db::Query q(&m->SessionDATA);
  q.setSql(QStringLiteral("SELECT CODICE, LOGIN FROM SOGGETTI WHERE UTENTI = ? AND LOGIN IS NOT NULL ORDER BY LOGIN"));
  q.addBind(QStringLiteral("SI"));
  if (q.open())
    for (; !q.eof(); q.next()) utenti.append({q.value(0), q.value(1).toString()});
  return utenti;
}

void CaricaUtenti(QComboBox* combo, const QString& scelto) {
  for (const auto& [codice, login] : UtentiAgenda()) {
    combo->addItem(login, codice);
    // Logins are matched without regard to case. With no match the index stays where Qt put it, on
    // the first item if the combo was empty before.
    if (login.compare(scelto, Qt::CaseInsensitive) == 0) combo->setCurrentIndex(combo->count() - 1);
  }
}

ControlliCategoria::ControlliCategoria(const char* nomeElenco, const char* nomeScegli, const char* nomeElimina)
    : elenco(new QComboBox), scegli(PulsanteEditor("...", nomeScegli)), elimina(PulsanteEditor("✕", nomeElimina)) {
  elenco->setObjectName(QLatin1String(nomeElenco));
  elenco->setIconSize(QSize(28, 12));
  elenco->setMinimumWidth(160);
}

ControlliLegame::ControlliLegame(const char* nomePratica, const char* nomeCodice)
    : pratica(new QLineEdit),
      sceltaPratica(PulsanteEditor("...", "ButtonPRATICA")),
      codice(new QLineEdit),
      iter(PulsanteEditor("I", "ButtonITER", "Associa l'evento all'iter della pratica")),
      registro(PulsanteEditor("R", "ButtonREGISTRO", "Associa l'evento ai contatti della pratica")),
      nessuno(PulsanteEditor("✕", "ButtonNOLINK", "Elimina il collegamento")) {
  pratica->setObjectName(QLatin1String(nomePratica));
  codice->setObjectName(QLatin1String(nomeCodice));
  codice->setReadOnly(true);
}

QList<QWidget*> ControlliLegame::pulsantiCodice() const { return {codice, iter, registro, nessuno}; }

void ControlliLegame::mostra(const LegameAttivita& legame, bool visibili) const {
  codice->setText(legame.codice());
  // With `visibili` true the link still decides whether the code row appears; the text is set even
  // while the row is hidden.
  for (QWidget* w : pulsantiCodice()) w->setVisible(visibili && legame.mostraCodice());
}

qint64 InserisciRegistroContatti(qint64 pratica, const QDateTime& quando, const QString& descrizione) {
  shared::DatiMainForm* m = shared::MainForm();
  if (!m) return 0;
  db::Table r;
  r.setSession(&m->SessionDATA);
  r.setTableName(QStringLiteral("REGISTRO"));
  if (!r.open() || !r.append()) return 0;
  r.setValue(QStringLiteral("IDSOGGETTO"), 0);
  r.setValue(QStringLiteral("PADRE"), 0);
  r.setValue(QStringLiteral("ICONA"), 0);
  r.setValue(QStringLiteral("IDPRATICA"), pratica);
  r.setValue(QStringLiteral("DATA"), quando.date());
  // Rebuilt from hours, minutes and seconds, which drops the milliseconds: 10:15:30.250 is stored
  // as 10:15:30.
  r.setValue(QStringLiteral("ORA"), QTime(quando.time().hour(), quando.time().minute(), quando.time().second()));
  r.setValue(QStringLiteral("DAESAMINARE"), true);
  r.setValue(QStringLiteral("INSERITODA"), m->TableUTENTECORRENTE.value(QStringLiteral("CODICE")));
  if (!descrizione.isEmpty()) r.setValue(QStringLiteral("DESCRIZIONE"), descrizione);
  QString errore;
  if (!r.post(&errore)) {
    shared::MessaggioErrore(QStringLiteral("Impossibile inserire il record nel registro contatti"), errore);
    // 0 stands for no entry, whichever step failed, so it is not an id to link to.
    return 0;
  }
  return r.lastInsertedKey();
}

}  // namespace agenda
