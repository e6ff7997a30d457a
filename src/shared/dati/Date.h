#pragma once
// Dates and texts: Italian month names, long dates, fixed date fields of tax
// records, reading such texts back, completing a typed date without a year, and
// cleaning or reshaping texts. A null QDate is "no date". "Today" goes through
// Oggi(), which tests can pin.

#include <QDate>
#include <QDateTime>
#include <QString>
#include <QStringList>

namespace shared {

QDate Oggi();
// Test seam: a fixed today (a null date returns to the real clock).
void ImpostaOggi(const QDate& data);

// Month name for 1..12; any other number gives back `altrimenti` unchanged.
QString NomeMese(int mese, const QString& altrimenti = {});
QString SiglaMese(int mese);
QString DataEstesa(const QDate& data);
QString FormattaData(bool annoPrima, bool separatori, const QDate& data);
QString DataSenzaSeparatori(const QDate& data);
QDate TestoInData(const QString& testo, bool separatori);
// Reads a date typed the Italian way: d/m/yyyy (also "-" or "." as separator,
// two-digit years), or ddmmyyyy / ddmmyy without separators.
QDate LeggiData(const QString& testo);
bool VerificaData(const QString& testo);
// Reads a date as a person types it in a date field: the forms above, a day and month
// of this year ("5/3"), "oggi", "ieri", "domani", a day offset ("+3", "-1"). An empty
// text is a valid null date. False with an Italian sentence in *errore when the text is
// no date.
bool InterpretaData(const QString& testo, QDate* data, QString* errore = nullptr);
int GiornoSettimana(const QDate& data);  // Monday 0 ... Sunday 6
// Whole days since 30 December 1899 plus the time of the remaining seconds.
QDateTime SecondiInDataOra(quint64 secondi);
// The date editors' hook for a date typed without its year. False: leave the text
// to the editor. True: `risultato` holds the date (null when no completion is valid).
bool CompletaDataSenzaAnno(const QString& testo, QDate& risultato);

QString CapitalizzaParole(const QString& testo);
QString ConvertiInMaiuscolo(const QString& testo);
QString PulisciCaratteriSpeciali(const QString& testo, bool elimina, bool mantieniSeparatoreDecimale);
QString RendiNomeFileValido(const QString& testo, const QString& sostituzione);
QString FormattaCodiceFiscale(const QString& testo);
QString ElementoLista(const QStringList& lista, int indice);

}  // namespace shared
