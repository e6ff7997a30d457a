/*
 * Shows modal notices and questions, all through mostra(), which turns a box type and a list of
 * Pulsante into a QMessageBox and the press back into a Pulsante number. The public routines
 * differ in type, buttons, default and beep, and the yes/no style confirmations reduce that number
 * to a bool. When RisponditoreMessaggi is active, mostra() settles the answer itself and records
 * the box instead of opening it. The switch, the queued answers and the record sit in one state
 * shared by the whole process, with no locking.
 */
#include "shared/dati/Messaggi.h"

#include <QAbstractButton>
#include <QApplication>
#include <QMessageBox>
#include <QPointer>
#include <QPushButton>
#include <deque>

namespace shared {

namespace {
struct StatoRisponditore {
  bool attivo = false;
  std::deque<Pulsante> risposte;
  QVector<MessaggioMostrato> mostrati;
};
StatoRisponditore& stato() {
  static StatoRisponditore s;
  return s;
}

QMessageBox::StandardButton standard(Pulsante p) {
  switch (p) {
    case Pulsante::OK: return QMessageBox::Ok;
    case Pulsante::Cancel: return QMessageBox::Cancel;
    case Pulsante::Yes: return QMessageBox::Yes;
    case Pulsante::No: return QMessageBox::No;
  }
  return QMessageBox::NoButton;
}

// Any other value, including NoButton when no button was identified, counts as Cancel, so a
// dismissed box is not taken for consent.
Pulsante daStandard(int b) {
  switch (b) {
    case QMessageBox::Ok: return Pulsante::OK;
    case QMessageBox::Yes: return Pulsante::Yes;
    case QMessageBox::No: return Pulsante::No;
    default: return Pulsante::Cancel;
  }
}

QString didascaliaStandard(Pulsante p) {
  switch (p) {
    case Pulsante::OK: return QStringLiteral("OK");
    case Pulsante::Cancel: return QStringLiteral("Annulla");
    case Pulsante::Yes: return QStringLiteral("&Sì");
    case Pulsante::No: return QStringLiteral("&No");
  }
  return {};
}

QMessageBox::Icon icona(TipoBox t) {
  switch (t) {
    case TipoBox::Informazione: return QMessageBox::Information;
    case TipoBox::Avviso: return QMessageBox::Warning;
    case TipoBox::Errore: return QMessageBox::Critical;
    case TipoBox::Conferma: return QMessageBox::Question;
  }
  return QMessageBox::NoIcon;
}

QString titoloStandard(TipoBox t) {
  switch (t) {
    case TipoBox::Informazione: return QStringLiteral("Informazione");
    case TipoBox::Avviso: return QStringLiteral("Attenzione");
    case TipoBox::Errore: return QStringLiteral("Errore");
    case TipoBox::Conferma: return QStringLiteral("Conferma");
  }
  return {};
}

// Makes captions comparable: "&Sì" becomes "SÌ", so the texts to find are written without the "&".
QString senzaAcceleratori(QString s) { return s.remove(QLatin1Char('&')).toUpper(); }

// Shows one box (or lets the responder answer) and gives back the button pressed.
int mostra(TipoBox tipo, const QString& testo, const QList<Pulsante>& pulsanti, Pulsante predefinito, bool beep,
           const QString& dettagli = {}, const QString& titolo = {}, const QStringList& trova = {},
           const QStringList& usa = {}) {
  QStringList didascalie;
  for (Pulsante p : pulsanti) {
    QString c = didascaliaStandard(p);
    // Pairs go by position, and a text to find with no replacement at its index is ignored. Each
    // pair is tested against the caption as already changed, so a later pair can match an earlier
    // replacement.
    for (int i = 0; i < trova.size(); ++i)
      if (senzaAcceleratori(c) == trova.at(i).toUpper() && i < usa.size()) c = usa.at(i);
    didascalie << c;
  }
  const QString tit = titolo.isEmpty() ? titoloStandard(tipo) : titolo;
  auto& s = stato();
  if (s.attivo) {
    // A queued answer is used as it stands, even if the box has no such button. Only with an empty
    // queue does the default apply, and the first button replaces a default the box lacks.
    Pulsante r = predefinito;
    if (!s.risposte.empty()) {
      r = s.risposte.front();
      s.risposte.pop_front();
    } else if (!pulsanti.contains(r) && !pulsanti.isEmpty()) {
      r = pulsanti.first();
    }
    s.mostrati.push_back({tipo, testo, pulsanti, didascalie, predefinito, beep, tit, static_cast<int>(r), dettagli});
    return static_cast<int>(r);
  }
  if (beep) QApplication::beep();
  QMessageBox box(icona(tipo), tit, testo, QMessageBox::NoButton, QApplication::activeWindow());
  if (!dettagli.isEmpty()) box.setDetailedText(dettagli);
  for (int i = 0; i < pulsanti.size(); ++i) {
    QAbstractButton* b = box.addButton(standard(pulsanti.at(i)));
    b->setText(didascalie.at(i));
    if (pulsanti.at(i) == predefinito) box.setDefaultButton(static_cast<QPushButton*>(b));
  }
  // The window and the field the box interrupted get the keyboard back, as the user
  // left them (what a window manager does when the box closes).
  const QPointer<QWidget> finestra = QApplication::activeWindow();
  // exec() runs its own event loop, in which either widget may be deleted; QPointer then turns
  // null and the checks below skip it.
  const QPointer<QWidget> campo = QApplication::focusWidget();
  box.exec();
  // Focus is handed back only if nothing else in the program holds it by now, so a window opened
  // meanwhile keeps it.
  if (finestra && finestra->isVisible() && !QApplication::activeWindow()) finestra->activateWindow();
  if (campo && campo->isVisible() && campo->window() == finestra && !QApplication::focusWidget())
    campo->setFocus(Qt::ActiveWindowFocusReason);
  return static_cast<int>(daStandard(box.standardButton(box.clickedButton())));
}
}  // namespace

QString TestoMessaggio(const QString& testo) {
  if (testo.isEmpty()) return testo;
  const QChar c = testo.back();
  if (c == QLatin1Char('.') || c == QLatin1Char('?') || c == QLatin1Char('!')) return testo;
  return testo + QLatin1Char('.');
}

// Blank parts leave no empty line; if all are blank the result is empty and mostra() adds no
// details pane.
QString DettagliErrore(std::initializer_list<QString> parti) {
  QStringList righe;
  for (const QString& p : parti)
    if (!p.trimmed().isEmpty()) righe << p.trimmed();
  return righe.join(QLatin1Char('\n'));
}

bool ChiediConfermaOK(const QString& testo, Pulsante predefinito, const QString& dettagli) {
  return mostra(TipoBox::Conferma, TestoMessaggio(testo), {Pulsante::OK, Pulsante::Cancel}, predefinito, false,
                dettagli) ==
         static_cast<int>(Pulsante::OK);
}

bool ChiediConferma(const QString& testo, Pulsante predefinito, const QString& dettagli) {
  return mostra(TipoBox::Conferma, TestoMessaggio(testo), {Pulsante::Yes, Pulsante::No}, predefinito, false, dettagli) ==
         static_cast<int>(Pulsante::Yes);
}

// Gives the Pulsante number itself (6, 7 or 2), so callers must compare it: No and Cancel are
// non-zero too and would pass as true in a plain test.
int ChiediConfermaSiNoAnnulla(const QString& testo, Pulsante predefinito) {
  return mostra(TipoBox::Conferma, TestoMessaggio(testo), {Pulsante::Yes, Pulsante::No, Pulsante::Cancel},
                predefinito, false);
}

bool ChiediConfermaAvviso(const QString& testo, Pulsante predefinito, const QString& dettagli) {
  return mostra(TipoBox::Avviso, TestoMessaggio(testo), {Pulsante::Yes, Pulsante::No}, predefinito, false, dettagli) ==
         static_cast<int>(Pulsante::Yes);
}

void MostraMessaggio(const QString& testo) {
  mostra(TipoBox::Informazione, TestoMessaggio(testo), {Pulsante::OK}, Pulsante::OK, false);
}

void MostraMessaggioSonoro(const QString& testo) {
  mostra(TipoBox::Informazione, TestoMessaggio(testo), {Pulsante::OK}, Pulsante::OK, true);
}

void MessaggioErrore(const QString& testo, const QString& dettagli) {
  mostra(TipoBox::Errore, TestoMessaggio(testo), {Pulsante::OK}, Pulsante::OK, true, dettagli);
}

void MessaggioAvviso(const QString& testo, const QString& dettagli) {
  mostra(TipoBox::Avviso, TestoMessaggio(testo), {Pulsante::OK}, Pulsante::OK, false, dettagli);
}

// The answer is the number of the standard button, not its caption: if Yes is relabelled "Stampa",
// pressing it still gives 6. The first button is the default, and an empty title falls back to the
// one of the box type.
int MessaggioPulsantiPersonalizzati(const QString& testo, TipoBox tipo, const QList<Pulsante>& pulsanti,
                                    const QStringList& didascalieDaTrovare, const QStringList& didascalieDaUsare,
                                    const QString& titolo) {
  return mostra(tipo, testo, pulsanti, pulsanti.isEmpty() ? Pulsante::OK : pulsanti.first(), false, {}, titolo,
                didascalieDaTrovare, didascalieDaUsare);
}

void RisponditoreMessaggi::attiva() { stato().attivo = true; }
// Replacing the whole state also drops queued answers and the record, so read mostrati() before
// calling this.
void RisponditoreMessaggi::disattiva() {
  stato() = StatoRisponditore{};
}
bool RisponditoreMessaggi::attivo() { return stato().attivo; }
void RisponditoreMessaggi::accodaRisposta(Pulsante p) { stato().risposte.push_back(p); }
const QVector<MessaggioMostrato>& RisponditoreMessaggi::mostrati() { return stato().mostrati; }
QStringList RisponditoreMessaggi::testi() {
  QStringList r;
  for (const auto& m : stato().mostrati) r << m.testo;
  return r;
}
// Leaves the responder switched on, unlike disattiva().
void RisponditoreMessaggi::azzera() {
  stato().risposte.clear();
  stato().mostrati.clear();
}

}  // namespace shared
