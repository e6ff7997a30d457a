#pragma once
// The due-date schedule ("SCADENZARIO CONTABILE"): the definitively printed documents
// that pass the user's filters, by due date (those without one first), with their
// totals signed by kind and, from the fee-note register over every series, the
// totals of each series; and the advice notes falling due in a range
// ("AVVISI PARCELLA IN SCADENZA").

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

struct RichiestaScadenzario {
  QString tipo = QStringLiteral("TUTTI");  // "FATTURA PASSIVA", "PARCELLA EMESSA" or "TUTTI"
  qint64 soggetto = 0;                      // 0: every subject
  QDate dalScadenza, alScadenza, dalDocumento, alDocumento;  // null: no bound
  bool saldati = false, senzaScadenza = false, inContestazione = false;
  bool tuttiISezionali = false;
};

struct RigaScadenza {
  enum Tipo { Documento, Totale, Sezionale } tipo = Documento;
  QString scadenza, soggetto, estremi;
  QString totale, netto, saldo;
};

struct Scadenzario {
  QVector<RigaScadenza> righe;
  double totale = 0, netto = 0, saldo = 0;
};

bool CalcolaScadenzario(db::Session& dati, const RichiestaScadenzario& r, Scadenzario* s, QString* errore);
bool CalcolaAvvisiInScadenza(db::Session& dati, const QDate& dal, const QDate& al, Scadenzario* s, QString* errore);
// The five columns of the advice notes, the six of the schedule.
bool ComponiScadenzario(const Scadenzario& s, bool avvisi, const QString& studio, report::Documento* documento);
QString StampaScadenzario(db::Session& dati, const RichiestaScadenzario& r);
QString StampaAvvisiInScadenza(db::Session& dati, const QDate& dal, const QDate& al);

void EseguiStampaScadenzarioContabile(bool chiamataDaRegistroParcelle, bool tuttiSezionali);
void EseguiStampaScadenzarioAvvisiParcella();

}  // namespace accounting::stampe
