#pragma once
// The brackets of the court-appraisal tariff (D.M. 30 maggio 2002, tariff code 5):
// the rows of a bracket table of GIUDTABELLE, lowest first, and the minimum and
// maximum fees of a value summed over them. Plain functions, so a calculation reads
// the table once and a test can state its rows.

#include <QHash>
#include <QString>
#include <QVector>
#include <functional>

namespace db {
class Session;
}

namespace tariffs {

struct ScaglioneGiud {
  double inferiore = 0, superiore = 0;  // IMPORTO1, IMPORTO2
  double percMinimo = 0, percMassimo = 0;  // PERC1, PERC2
};

class TabelleGiud {
 public:
  // Every row of GIUDTABELLE, or of the guideline's copy named `tabella`.
  bool carica(db::Session& sistema, QString* errore = nullptr, const QString& tabella = QStringLiteral("GIUDTABELLE"));
  void aggiungi(const QString& codice, const ScaglioneGiud& s);  // after the code's lower rows
  QVector<ScaglioneGiud> scaglioni(const QString& codice) const { return righe_.value(codice); }

 private:
  QHash<QString, QVector<ScaglioneGiud>> righe_;
};

struct MinMax {
  double minimo = 0, massimo = 0;
};

// Each bracket takes its width (IMPORTO2 - IMPORTO1) of the value at its two
// percentages, until the value is used up; what lies above the last bracket counts
// for nothing. Both sums rounded half away from zero to the declared decimals of
// GIUDTABELLE.IMPORTO1. A code without rows gives 0 and 0.
MinMax CalcolaScaglioniMinMax(const TabelleGiud& t, const QString& codice, double valore);
// The same walk, telling each bracket priced (its position, the row, the part of the
// value it takes) before the sums are rounded.
MinMax CalcolaScaglioniMinMax(const TabelleGiud& t, const QString& codice, double valore,
                              const std::function<void(int, const ScaglioneGiud&, double)>& ogniScaglione);

}  // namespace tariffs
