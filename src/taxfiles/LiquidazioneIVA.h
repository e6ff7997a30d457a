#pragma once
// The periodic VAT settlement communication's figures: one row per period (a quarter,
// or each chosen month of a quarter) in the memory table LIQUIDAZIONEIVA, computed
// from the issued and purchase documents' VAT summaries of the accounting year and
// the deferred VAT the period's collections made due. The wizard edits the rows and
// the IVP18 writer reads them; nothing is written to the archive.

#include "platform/db/Table.h"

#include <QDate>
#include <QString>

namespace db {
class Session;
struct TableDef;
}  // namespace db

namespace taxfiles {

inline const QString kTabellaLiquidazione = QStringLiteral("LIQUIDAZIONEIVA");

db::TableDef DefinizioneLiquidazioneIVA();

// One period: its first and last day and the end of the purchases' extended window
// (the 15th of the following month; 31 December for the last period of the year).
struct PeriodoLiquidazione {
  QDate inizio, fine, fineAcquisti;
};
// Quarter 1 to 5 (the fifth is the fourth's months); an out-of-range one is invalid.
PeriodoLiquidazione PeriodoTrimestre(int anno, int trimestre);
PeriodoLiquidazione PeriodoMese(int anno, int mese);

struct RichiestaLiquidazione {
  int anno = 0;
  PeriodoLiquidazione periodo;
  QString trimestre;  // "1" to "5"
  QString mese;       // "1" to "12"; empty for a quarter
  bool primaNota = false;
  // "Includi fatture passive annotate entro il termine di presentazione della liquidazione".
  bool passiveAnnotate = false;
  bool interessi = false;  // quarterly payers' interest, at `tasso` per cent
  double tasso = 1;
};

// What the recalculation leaves to the tax-credit edit.
struct LimiteCreditiImposta {
  bool abilitato = false;
  double massimo = 0;  // B, when enabled
};

class LiquidazioneIVA {
 public:
  explicit LiquidazioneIVA(db::Session& dati);
  ~LiquidazioneIVA();
  LiquidazioneIVA(const LiquidazioneIVA&) = delete;
  LiquidazioneIVA& operator=(const LiquidazioneIVA&) = delete;

  // Drops any table of that name left behind, makes it anew and opens it, empty.
  bool crea(QString* errore = nullptr);
  db::Table& tabella() { return t_; }

  // Computes one period into the current row (`modifica`) or a new one, then leaves
  // that row current. False, with the engine's words, when the archive cannot be read.
  bool calcola(const RichiestaLiquidazione& r, bool modifica, QString* errore = nullptr);
  // The balance of the current row from its amounts (the rule the wizard's amount
  // edits follow): VAT due or in credit, the tax-credit limit and the amount to pay
  // or to carry. A tax credit above its limit is brought down to it.
  LimiteCreditiImposta ricalcola();
  // The tax-credit limit of the current row as it stands.
  LimiteCreditiImposta limite() const;
  // Every row but the first goes.
  void tieniPrimaRiga();

 private:
  struct Somme;
  bool somme(const RichiestaLiquidazione& r, Somme* s, QString* errore);
  double importo(const QString& campo) const;

  db::Session& dati_;
  db::Table t_;
};

}  // namespace taxfiles
