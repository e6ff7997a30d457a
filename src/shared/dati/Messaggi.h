#pragma once
// Information, warning and error notices and the confirmation questions. Every
// routine but the custom-button one ends a non-empty text with "." unless it already
// ends in ".", "?" or "!". A box that reports a failure says in its sentence what
// failed and what to do; the engine's own text, the path or the SQL state go in the
// optional details, shown in the box's details pane. In tests a scripted responder
// answers in place of the user and records every box shown, so no test ever waits
// on a modal dialog.

#include <QList>
#include <QString>
#include <QStringList>
#include <QVector>
#include <initializer_list>

namespace shared {

// The modal results callers test (the platform's numbers: Yes 6, No 7, Cancel 2).
enum class Pulsante { OK = 1, Cancel = 2, Yes = 6, No = 7 };
enum class TipoBox { Informazione, Avviso, Errore, Conferma };

QString TestoMessaggio(const QString& testo);  // the text rule
// The details pane of a failure: the non-empty parts (path, engine text, SQL
// state), one a line.
QString DettagliErrore(std::initializer_list<QString> parti);

bool ChiediConfermaOK(const QString& testo, Pulsante predefinito = Pulsante::Cancel, const QString& dettagli = {});
bool ChiediConferma(const QString& testo, Pulsante predefinito = Pulsante::No, const QString& dettagli = {});
int ChiediConfermaSiNoAnnulla(const QString& testo, Pulsante predefinito = Pulsante::Yes);
bool ChiediConfermaAvviso(const QString& testo, Pulsante predefinito = Pulsante::No, const QString& dettagli = {});
void MostraMessaggio(const QString& testo);
void MostraMessaggioSonoro(const QString& testo);
void MessaggioErrore(const QString& testo, const QString& dettagli = {});
void MessaggioAvviso(const QString& testo, const QString& dettagli = {});
int MessaggioPulsantiPersonalizzati(const QString& testo, TipoBox tipo, const QList<Pulsante>& pulsanti,
                                    const QStringList& didascalieDaTrovare, const QStringList& didascalieDaUsare,
                                    const QString& titolo);

// What a box showed, as the responder records it.
struct MessaggioMostrato {
  TipoBox tipo;
  QString testo;  // after the text rule
  QList<Pulsante> pulsanti;
  QStringList didascalie;  // captions of the buttons, in order
  Pulsante predefinito;
  bool beep;
  QString titolo;
  int risposta;
  QString dettagli;  // the details pane, as given
};

// Test seam: while active, boxes are not shown; the next scripted answer is used,
// or the default button when none is queued.
class RisponditoreMessaggi {
 public:
  static void attiva();
  static void disattiva();
  static bool attivo();
  static void accodaRisposta(Pulsante p);
  static const QVector<MessaggioMostrato>& mostrati();
  static QStringList testi();
  static void azzera();
};

}  // namespace shared
