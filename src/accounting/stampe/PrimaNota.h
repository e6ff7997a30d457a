#pragma once
// The cash-book journal ("Stampa prima nota"): the entries of a period, one amount
// column per ticked account (the cash and the banks), optionally split into receipts
// and payments, page totals at the foot of every page, an optional row of earlier
// balances and the closing balances. "Segna come stampato" marks the entries drawn,
// once the file is written.

#include <QDate>
#include <QString>
#include <QVector>

namespace db {
class Session;
}
namespace report {
struct Documento;
}

namespace accounting::stampe {

// An account of the cash book: its PRIMANOTA field ("CASSA", "BANCA1" …) and its column title.
struct ContoPrimaNota {
  QString campo;
  QString titolo;
};

struct RichiestaPrimaNota {
  int anno = 0;
  QDate dal, al;
  bool verticale = false;
  bool entrataUscita = false;
  bool segnaStampato = false;
  bool intestazione = false;
  bool saldoPrecedente = false;
  QVector<ContoPrimaNota> conti;  // the ticked ones, in list order
};

// Widths of date, description and each amount column for `colonne` columns in all
// (date and description included); false when the layout has no such table row.
bool LarghezzePrimaNota(bool verticale, bool entrataUscita, int colonne, double* data, double* descrizione, double* importo);
// The accounts the cash book offers: "Cassa", then each bank its grid shows, with the list's text.
QVector<std::pair<QString, ContoPrimaNota>> ContiPrimaNota(db::Session& dati);
// Composes the journal; `disegnate` gets the entries drawn. False with the reason when
// the archive cannot be read or no amount column was asked for.
bool ComponiPrimaNota(db::Session& dati, const RichiestaPrimaNota& r, report::Documento* documento,
                      QVector<qint64>* disegnate, QString* errore);
QString StampaPrimaNota(db::Session& dati, const RichiestaPrimaNota& r);

void EseguiStampaPrimaNota();

}  // namespace accounting::stampe
