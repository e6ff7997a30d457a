#pragma once
// "Stampa elenco ritenute d'acconto": the withholding taxes the clients withheld on
// the issued fee notes of a period of document dates, lowered by the credit notes,
// ordered by number; a fee note under the bank withholding shows what the bank
// withholds on its collected part instead, marked " (*)" and explained at the end.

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

struct RigaRitenuta {
  QString numero, data, intestatario, importo;
  double valore = 0;  // signed
};

struct ElencoRitenute {
  QVector<RigaRitenuta> righe;
  double totale = 0;
  bool bancaria = false;  // some row is under the bank withholding: the closing note
};

inline QString NotaRitenutaBancaria() {
  return QStringLiteral("(*) Parcella soggetta a ritenuta bancaria art. 25 Legge 122/2010 e ss.mm.ii.");
}

bool CalcolaRitenuteAcconto(db::Session& dati, const QDate& dal, const QDate& al, ElencoRitenute* elenco, QString* errore);
bool ComponiRitenuteAcconto(const ElencoRitenute& e, const QString& studio, report::Documento* documento);
// "Elenco ritenute d'acconto.PDF", written and opened; its path, empty (message shown) on failure.
QString StampaRitenuteAcconto(db::Session& dati, const QDate& dal, const QDate& al);

void EseguiStampaRitenuteAcconto();

}  // namespace accounting::stampe
