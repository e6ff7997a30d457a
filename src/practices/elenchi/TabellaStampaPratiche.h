#pragma once
// The work table of the practice lists: one row per practice the register shows, with
// its money values worked out from three grouped queries run once (the bookings by
// kind, the issued fee notes with the list of their number, date, total and residual,
// the users), the "Dati fatture" text, the state words and the sub-state; then the
// selection of the rows a list prints (fee-note filter, sort, the practice filter).

#include <QDate>
#include <QString>
#include <QVector>
#include <optional>

namespace db {
class Session;
}

namespace practices {

struct RigaStampaPratiche {
  qint64 idUnico = 0;  // the register's order
  qint64 idPratica = 0;
  QDate dataApertura, dataChiusura;
  QString intestatario, descrizioneBreve, archivioPratica, archivioStorico, archivioDisegni;
  QString fatturata;  // the "Dati fatture" lines; in the detailed list "SI" or "NO"
  bool conFatture = false;
  QString stato, sottostato, curataDa;
  int idTipologia = 0;
  double totaleDovuto = 0, totaleAcconti = 0, totaleParcelleIncassate = 0;
  std::optional<double> saldoDovuto;  // empty when nothing is due and no advances were read
  double totalePrestazioni = 0, totaleSpese = 0, speseGenerali = 0, altriCosti = 0;
};

// The sums of a practice's issued fee notes.
struct SommeFatture {
  double totaleDocumento = 0, saldo = 0, compensoNetto = 0, totaleEscluso = 0, totaleEsente = 0, totaleNonImponibile = 0;
};
// What was collected: with SOLOIMPONIBILE the collected share of the taxable amounts,
// otherwise the documents' totals less their residuals.
double ParcelleIncassate(bool soloImponibile, const SommeFatture& s);

// The list aggregate's text of one practice (entries "number TAB d/m/yyyy TAB cents TAB
// cents" separated by CR) as the "Dati fatture" lines: "N. 12 del 5/3/2025 € 1.220,00
// (saldo € 305,00)", the residual only when above 0, lines joined by CR LF.
QString TestoDatiFatture(const QString& lista);
// The SELECT of the issued fee notes of every practice, grouped, with the list aggregate
// of the session's engine (columns: PRATICA, the six sums, DATIFATTURE).
QString SqlFatturePratiche(const db::Session& dati);

struct OpzioniTabellaStampa {
  bool acconti = false;       // read the advances (the column or the economic block is chosen)
  bool dettagliata = false;   // FATTURATA as "SI"/"NO"
};

// Fills the rows from the register's memory table in the register's order (`ordinamento`
// as the register words it, "ARCHIVIOPRATICA DESC"; anything else: the practice id).
bool RiempiTabellaStampaPratiche(db::Session& dati, const QString& memoriaRegistro, const QString& ordinamento,
                                 const OpzioniTabellaStampa& opzioni, QVector<RigaStampaPratiche>* righe,
                                 QString* errore = nullptr);

// The practice filter of the lists (empty texts and invalid dates set no bound).
struct FiltroStampaPratiche {
  bool perNumero = false;
  QString dalNumero, alNumero;
  QDate dal, al;
  QString utente;      // "TUTTI" or a login
  QString stato;       // "TUTTE" or a state word
  QString sottostato;  // empty: any
  QString tipologia;   // "TUTTE" or a category of the type box
  QString parcelle;    // "TUTTE", "SI", "NO"
};
// The category of the type box holds for the practice (the building-practice test reads the archive).
bool TipologiaPraticaCorrisponde(db::Session& dati, const QString& tipologia, int tipo, qint64 pratica);
// The sort of the lists: 0 "Data apertura" … 5 "Storico pratica", -1 none (the register's order).
enum class VersoStampa { Crescente, Decrescente };
// The rows a list prints: the fee-note filter, the sort (letter case ignored, then the
// row's order), the practice filter.
QVector<RigaStampaPratiche> SelezioneStampaPratiche(db::Session& dati, const QVector<RigaStampaPratiche>& righe,
                                                    const FiltroStampaPratiche& filtro, int ordinamento, VersoStampa verso);

}  // namespace practices
