#pragma once
// The archive's VAT codes (TABELLAIVA), read once per computation. A code the table
// does not hold counts as 0 % exempt with no flags: never the rate of some other
// line, which is what keeping the last code read would give.

#include "feenotes/CostantiParcella.h"

#include <QHash>
#include <QString>

namespace db {
class Session;
}

namespace feenotes {

struct CodiceIva {
  QString codice;
  QString descrizione;
  double percentuale = 0;
  bool forfettone = false;
  bool ritenuta = false;   // RITACCONTO
  bool cassa = false;      // CASSAPREVIDENZA
  bool inps = false;       // CONTRIBUTOINPS
  bool trovato = false;    // false for a code missing from the table

  bool imponibile() const { return percentuale != 0 || forfettone; }
  ClasseIva classe() const;
};

class TabellaIva {
 public:
  bool carica(db::Session& sessione, QString* errore = nullptr);
  // The code as the table has it; a missing or empty code gives an untaxed exempt one.
  CodiceIva codice(const QString& codice) const;
  bool contiene(const QString& codice) const { return codici_.contains(codice); }

 private:
  QHash<QString, CodiceIva> codici_;
};

}  // namespace feenotes
