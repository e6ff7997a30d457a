#pragma once
// The arithmetic of the Italian tax code (codice fiscale) of a natural person:
// the letters of surname and name, the date and sex part, the check letter, and
// the homocode substitution (letters for digits, which the revenue agency gives
// to the second and later people whose codes would coincide). No tables, no state.

#include <QChar>
#include <QDate>
#include <QString>

namespace shared {

// Upper case with accented and similar letters folded to their plain letter
// ("Fò" -> "FO"); every other character is kept as it is.
QString LetterePiane(const QString& testo);

// Three letters from a surname or a first name: consonants, then vowels, then
// "X"; a first name with four or more consonants takes the first, third and
// fourth. Characters that are not letters do not count. Three blanks when fewer
// than two letters are usable.
QString ParteCognome(const QString& cognome);
QString ParteNome(const QString& nome);

QChar LetteraMese(int mese);  // "ABCDEHLMPRST"; a blank outside 1..12
int MeseDaLettera(QChar lettera);  // 1..12, 0 when not a month letter

// The check letter of the first fifteen characters; characters other than digits
// and upper-case letters count 0.
QChar CarattereControllo(const QString& primiQuindici);

// The seven positions that hold digits, 0-based, from the left.
inline constexpr int kPosizioniNumeriche[7] = {6, 7, 9, 10, 12, 13, 14};
// The homocode letter of a digit and back ("LMNPQRSTUV" for 0..9); -1 when none.
int CifraOmocodia(QChar lettera);

// Blanks removed; the homocode letters turned back into digits (the check letter
// is recomputed). Empty when the text is not a well-formed code.
QString CodiceNormalizzato(const QString& codice);

// A code is valid when, blanks removed, it has sixteen upper-case letters and
// digits in the layout of the rule (digits or homocode letters where digits go, a
// month letter, a day of 1-31 or 41-71) and the right check letter.
bool CodiceFiscaleValido(const QString& codice);

// What a valid code says of its holder. The century of the year is not in the
// code: the latest one that does not put the birth after `oggi` is taken.
struct CodiceDecodificato {
  bool valido = false;
  QString cognome;        // the three letters
  QString nome;           // the three letters
  QDate dataNascita;
  bool femmina = false;
  QString codiceComune;   // four characters, digits restored
  int livelloOmocodia = 0;  // how many digits are replaced by letters
};
CodiceDecodificato DecodificaCodiceFiscale(const QString& codice, const QDate& oggi);

// True when two codes are the same person's code, one possibly a homocode of the other.
bool StessoCodiceFiscale(const QString& a, const QString& b);

}  // namespace shared
