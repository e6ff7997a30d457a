#pragma once
// Numbers and amounts: rounding, display texts with Italian separators whatever
// the process locale, amounts and ordinals in Italian words, fixed-width amount
// fields of tax records and a few numeric helpers of the tariff calculators.
// Pure functions: no state, no messages.

#include <QLocale>
#include <QString>
#include <QStringList>
#include <array>

namespace shared {

// The Italian locale every number shown to users goes through ("," decimals,
// "." thousands).
const QLocale& LocaleItaliano();

// Rounds half away from zero after fixing the scaled value to four further
// decimals, which absorbs the binary noise of values such as 2.675.
double Arrotonda(int decimali, double valore);

// Fixed-point text with thousands separators; with `eliminaZeri` the trailing
// decimal zeros and then a bare decimal separator are dropped.
QString FormattaNumero(int decimali, bool eliminaZeri, double valore);
// Drops trailing "0" after the decimal separator, and the separator when it becomes
// last. A text without a decimal part (or decimali < 0) is left as it is.
QString EliminaZeriDecimali(const QString& testo, int decimali);
QString FormattaNumeroNonZero(int decimali, double valore);  // "" for zero
QString FormattaValoreNonZero(int decimali, double valore);  // "" for zero
QString NumeroInTestoNonZero(double valore);                 // shortest general text, "" for zero
// Drops the trailing "0" of the decimal part, then a bare ",". A text without a
// decimal comma is an integer ("12.500" is twelve thousand five hundred) and is
// left as it is.
QString EliminaZeriFinali(const QString& testo);

// Eleven digits into *campo: the euro part padded to nine, then the cents. An
// amount that does not fit (negative, a billion or more, not a number) is refused:
// false, and *campo is left alone, so no record ever gets a shorter field.
[[nodiscard]] bool ImportoCampoFisso(double importo, QString* campo);

// The amount in Italian words with the cents as "/dd" (rounded to cents first).
QString NumeroInLettere(double importo, bool conZeroZero, bool spaziato);
QString CentinaiaInLettere(int numero);  // 1..999; "" otherwise
QString NumeroOrdinale(int numero, bool maschile, bool minuscolo);  // "" below 1

// "\n" then one line "<label><percentage>%" for each non-zero surcharge; "" when none.
QString ElencoMaggiorazioni(const std::array<QString, 7>& etichette, const std::array<double, 7>& percentuali);

double InterpolazioneLineare(double x, double x0, double x1, double y0, double y1);
bool ValoreCompreso(double valore, double minimo, double massimo);
// True when the text reads as a number the Italian way; with `rimuoviMigliaia`
// every "." is removed first.
bool VerificaNumero(const QString& testo, bool rimuoviMigliaia);
QString FiltraCaratteriNumerici(const QString& testo);  // digits, blank, "," and "+"
QString UnisciConVirgola(const QStringList& testi);

// Reads a typed number (blanks and non-breaking spaces are dropped, "€" too). An
// empty text is 0 with *vuoto set. False with an Italian sentence in *errore.
bool InterpretaNumero(const QString& testo, double* valore, QString* errore = nullptr, bool* vuoto = nullptr);

}  // namespace shared
