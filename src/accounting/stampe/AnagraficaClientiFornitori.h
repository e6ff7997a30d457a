#pragma once
// "Stampa anagrafica clienti fornitori": for one year, every client (or supplier)
// with the sums of its numbered, definitively printed documents by VAT treatment,
// credit notes subtracted, optionally fee notes netted against purchase invoices;
// subjects whose six sums are all zero are left out.

#include <QString>
#include <QVector>

namespace db {
class Session;
}
namespace report {
struct Documento;
}

namespace accounting::stampe {

struct RigaAnagrafica {
  QString codice, nome, partitaIva, codiceFiscale;
  bool doppia = false;  // VAT number and tax code differ: one above the other
  QString importi[6];   // taxable, exempt, excluded, non-taxable, VAT, total (absolute values)
};

bool CalcolaAnagrafica(db::Session& dati, int anno, bool fornitori, bool sommatoria, QVector<RigaAnagrafica>* righe,
                       QString* errore);
bool ComponiAnagrafica(const QVector<RigaAnagrafica>& righe, bool fornitori, const QString& studio, report::Documento* documento);
QString StampaAnagrafica(db::Session& dati, int anno, bool fornitori, bool sommatoria);

void EseguiStampaAnagraficaClientiFornitori(int anno);

}  // namespace accounting::stampe
