#pragma once
// The chronological register of an accounting year ("Stampa Registro Cronologico"),
// landscape: every journal entry with its rows, the account or subject of each row,
// its amount and the register column its account feeds; then a totals page with each
// column's total of the period and from 1 January. A definitive print numbers the
// entries it drew that no earlier definitive print numbered, continuing the year's
// counter, once its file is written: numbers, flags and counter in one transaction.

#include "accounting/stampe/StampaDefinitiva.h"

#include <QDate>
#include <QString>
#include <QVector>
#include <optional>

namespace db {
class Session;
}
namespace report {
struct Documento;
}

namespace accounting::stampe {

struct RichiestaRegistroCronologico {
  int anno = 0;
  bool perNumero = false;
  QDate dal, al;  // null: open bound
  std::optional<qint64> dalNumero, alNumero;
  bool definitiva = false;
  bool intestazione = true;
  int primaPagina = 1;
};

// What a print drew and would number: each entry (NUMERO) with its register number.
struct DisegnatoCronologico {
  qint64 contatore = 0;  // the year's counter the print started from
  qint64 ultimo = 0;     // the last number given
  QVector<std::pair<qint64, qint64>> numerati;
  bool dateAnteriori = false;  // entries dated before the last one numbered
};

// The 18 register columns by their CONTOCRONOLOGICO label, with their natural side.
struct ColonnaCronologico {
  const char* nome;
  bool dare;
  const char* riga1;
  const char* riga2;
};
const ColonnaCronologico* ColonneCronologico();  // 18 entries

// The year's counter: the last number a definitive print gave (0 before the first).
qint64 ContatoreCronologico(db::Session& dati, int anno);
bool ComponiRegistroCronologico(db::Session& dati, const RichiestaRegistroCronologico& r, report::Documento* documento,
                                DisegnatoCronologico* disegnato, QString* errore);
EsitoDefinitiva RegistraRegistroCronologico(db::Session& dati, int anno, const DisegnatoCronologico& disegnato,
                                            QString* errore);
QString StampaRegistroCronologico(db::Session& dati, const RichiestaRegistroCronologico& r);

void EseguiStampaRegistroCronologico();

}  // namespace accounting::stampe
