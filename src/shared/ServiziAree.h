#pragma once
// Services that higher areas lend to the shared library. Shared cannot link the
// areas above it, so each area registers its implementations at start-up (the
// subjects area from subjects::registraServizi()) and the shared routines call
// them through here. Until an area registers, the defaults do nothing: the tax
// code computes to the empty text and every code passes the check, so no
// message is shown for a check nobody can make.

#include <QDate>
#include <QString>
#include <functional>

namespace db {
class Table;
}

namespace shared {

// What the tax-code computation needs, as the field actions collect it: texts
// upper-cased, the sex already spelt "MASCHILE" or "FEMMINILE".
struct DatiCodiceFiscale {
  QString cognome;
  QString nome;
  QString sesso;
  QDate dataNascita;       // invalid when the field is empty or not a date
  QString luogoNascita;    // municipality name, found in the municipalities table ignoring case
  db::Table* comuni = nullptr;  // the municipalities table to use (the main window's COMUNI when there is one)
};

using CalcolaCodiceFiscaleFn = std::function<QString(const DatiCodiceFiscale&)>;
using VerificaCodiceFiscaleFn = std::function<bool(const QString& codice)>;

class ServiziAree {
 public:
  // Register (or, with an empty function, remove) an implementation.
  static void registraCalcoloCodiceFiscale(CalcolaCodiceFiscaleFn fn);
  static void registraVerificaCodiceFiscale(VerificaCodiceFiscaleFn fn);

  // The 16-character code, or a shorter text when a part cannot be computed
  // (a birthplace missing from the municipalities table); empty when none is registered.
  static QString calcolaCodiceFiscale(const DatiCodiceFiscale& dati);
  // True when the check character of the code is right (always true when none is registered).
  static bool verificaCodiceFiscale(const QString& codice);
};

}  // namespace shared
