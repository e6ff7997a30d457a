#pragma once
// "Stampa elenco contributi previdenziali": the pension-fund and INPS contributions
// charged on the issued fee notes of a period of document dates, lowered by the
// credit notes, ordered by number; for an association the fund total split among
// the associates' funds, and the totals by rate when the documents carry more than one.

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

struct RigaContributo {
  QString numero, data, intestatario, cassa, inps;
};
// A rate and its subtotal, as printed.
struct QuotaAliquota {
  QString aliquota, importo;
};

struct ElencoContributi {
  QVector<RigaContributo> righe;
  double cassa = 0, inps = 0;
  QVector<QuotaAliquota> associati;  // fund description, amount
  QVector<QuotaAliquota> perCassa, perInps;  // empty with one rate only
};

bool CalcolaContributiPrevidenziali(db::Session& dati, const QDate& dal, const QDate& al, ElencoContributi* elenco,
                                    QString* errore);
bool ComponiContributiPrevidenziali(const ElencoContributi& e, const QString& studio, report::Documento* documento);
QString StampaContributiPrevidenziali(db::Session& dati, const QDate& dal, const QDate& al);

void EseguiStampaContributiPrevidenziali();

}  // namespace accounting::stampe
