#pragma once
// The timed-hours booking ("Imputazione ore") that the agenda opens when an event
// linked to a step is marked done, and the routines it rests on: the hours of a
// span and the service row written under the step.

#include <QDate>
#include <QString>

class QWidget;

namespace db {
class Session;
}

namespace practices {

// Hours + minutes / 60 of a span given in days, rounded to cents; seconds and whole
// days are dropped.
double QuantitaOreDaDurata(double giorni);

struct RigaOre {
  qint64 pratica = 0;
  qint64 iter = 0;  // the step the hours go under
  QDate data;
  qint64 utente = 0;
  QString descrizione;
  double quantita = 0, unitario = 0, totale = 0;
};
// Appends the service row ("3", "ore") under the step; it takes its own key as
// order, in the same transaction. Its key, 0 on failure.
qint64 InserisciOreIter(db::Session& dati, const RigaOre& r, QString* errore = nullptr);

// The dialog: true when confirmed (whether or not a row was written), false after "No".
bool EseguiImpostaOreTimer(qint64 nIDIter, const QString& cDescrizioneEvento, double nOre);

// "Selezionare il tipo di documento da inserire": 1 to 5 by the button, 0 for Annulla.
// `cPageState` "10" shows the customers' page only, "01" the suppliers', "11" both.
int EseguiTipoDoc(const QString& cPageState);

}  // namespace practices
