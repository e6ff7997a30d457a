#pragma once
// The three closing lines of a fee note: the stamp duty (998), the reimbursable
// expenses as a percentage of the conglomerated fees (999) and the approval fees of
// the professional body (1000: rights, expenses and a stamp). They are added on
// request; 999 and 1000 are recomputed at the start of every totals run.

#include <QDate>
#include <QString>
#include <functional>

namespace db {
class Session;
}
namespace shared {
struct DatiBollo;
}

namespace feenotes {

// Rates and limits of the approval fees, from the document (or, for a template,
// from PARAMETRI).
struct ParametriApprovazione {
  double aliquotaDiritti = 0, minimoDiritti = 0, massimoDiritti = 0;
  double aliquotaSpese = 0, minimoSpese = 0, massimoSpese = 0;
  double bollo = 0;
};

// base / 100 × rate, raised to the minimum, then held to the maximum when that is
// above 0; rounded to cents.
double ValoreDirittiLiquidazione(double importo, double aliquota, double minimo, double massimo);

// The lines of the approval text, CR LF between them, ending with the total.
QString DescrizioneDirittiLiquidazione(double totale, double diritti, double spese, const ParametriApprovazione& p);

// The text of a stamp-duty line from its identifier and issue date.
QString DescrizioneMarcaDaBollo(const QString& identificativo, const QDate& data);

// Where the lines live: a document's DETTAGLI or a template's SCHEMIPARCELLEDETTAGLI.
struct Contenitore {
  qint64 id = 0;
  bool schema = false;
  QString tabellaRighe() const;
};

// Recomputes the lines 999 and 1000 that exist; *riscritta tells whether one was.
bool AggiornaRigheAutomatiche(db::Session& dati, const Contenitore& c, bool* riscritta = nullptr,
                              QString* errore = nullptr);

// The three additions, each with its checks (an information box and nothing written
// when refused) and the totals run, in one transaction. True when the line was added.
// Nothing without right 9 at level 3.
using ChiediBollo = std::function<bool(shared::DatiBollo*)>;
bool AppendiBollo(db::Session& dati, const Contenitore& c, const ChiediBollo& chiedi = {}, QString* errore = nullptr);
bool AppendiSpeseRimborsabili(db::Session& dati, const Contenitore& c, QString* errore = nullptr);
bool AppendiDirittiLiquidazioneParcella(db::Session& dati, const Contenitore& c, QString* errore = nullptr);

// The totals run of a document or of a template.
bool RicalcolaContenitore(db::Session& dati, const Contenitore& c, QString* errore = nullptr);

}  // namespace feenotes
