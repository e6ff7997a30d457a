#pragma once
// Information, warning and error notices and the confirmation questions. Every
// routine but the custom-button one ends a non-empty text with "." unless it already
// ends in ".", "?" or "!". In tests a scripted responder answers in place of the
// user and records every box shown, so no test ever waits on a modal dialog.

#include <QList>
#include <QString>
#include <QStringList>
#include <QVector>

namespace shared {

// The modal results callers test (the platform's numbers: Yes 6, No 7, Cancel 2).
enum class Pulsante { OK = 1, Cancel = 2, Yes = 6, No = 7 };
enum class TipoBox { Informazione, Avviso, Errore, Conferma };

QString TestoMessaggio(const QString& testo);  // the text rule

bool ChiediConfermaOK(const QString& testo, Pulsante predefinito = Pulsante::Cancel);
bool ChiediConferma(const QString& testo, Pulsante predefinito = Pulsante::No);
int ChiediConfermaSiNoAnnulla(const QString& testo, Pulsante predefinito = Pulsante::Yes);
bool ChiediConfermaAvviso(const QString& testo, Pulsante predefinito = Pulsante::No);
void MostraMessaggio(const QString& testo);
void MostraMessaggioSonoro(const QString& testo);
void MessaggioErrore(const QString& testo);
void MessaggioAvviso(const QString& testo);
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
