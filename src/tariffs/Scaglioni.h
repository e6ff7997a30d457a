#pragma once
// The bracket and rate look-ups of the statutory tariffs built on "measures and
// tables" (surveyors "1.", engineers "2."): the bounds (CODICE "p.TTT.NN", the
// progressive tables "p.TTT.NN.RR", in CODICE order) and the rates (CODICE
// "p.TTT.CC.RR", row 00 of a column its exponent beyond the last bracket). Plain
// functions over the two tables read once, so a calculation never goes back to the
// database and a test can state its rows.

#include <QHash>
#include <QString>
#include <QStringList>
#include <QVector>
#include <optional>

namespace db {
class Session;
}

namespace tariffs {

struct Misura {
  QString codice;
  double numero = 0;
};
struct Aliquota {
  double imp1 = 0;
  double perc = 0;
};

class TabelleScaglioni {
 public:
  // `tariffa` is the code's first character, "1" surveyors, "2" engineers.
  explicit TabelleScaglioni(QString tariffa = QStringLiteral("1")) : tariffa_(std::move(tariffa)) {}
  // The rows of <prefisso>MISURE and <prefisso>TABELLE ("GEO", "ING").
  bool carica(db::Session& sistema, const QString& prefisso, QString* errore = nullptr);

  void aggiungiMisura(const QString& codice, double numero);  // kept in CODICE order
  void aggiungiAliquota(const QString& codice, double imp1, double perc);

  const QString& tariffa() const { return tariffa_; }
  const QVector<Misura>& misure() const { return misure_; }
  std::optional<Aliquota> aliquota(const QString& codice) const;  // a missing row is noted
  std::optional<Aliquota> facoltativa(const QString& codice) const;  // a row that may be absent
  double imp1(const QString& codice) const;  // 0 when missing
  double perc(const QString& codice) const;  // 0 when missing
  bool esiste(const QString& codice) const { return aliquote_.contains(codice); }

  // The tables a calculation looked a figure up in and did not find it, in the
  // order asked: a rate row, or a bracket table without bounds. A calculation
  // starts with azzeraMancanti and, when mancante() is not empty, prices nothing.
  void azzeraMancanti() const { mancanti_.clear(); }
  QString mancante() const { return mancanti_.value(0); }
  // Notes the table of `codice` ("p.TTT..."), or the tariff's entry table for a code
  // an entry without its table code gave.
  void segnaMancante(const QString& codice) const;
  // The table of the tariff's entries: GEOVOCI, INGVOCI, MERLONIVOCI.
  QString tabellaVoci() const;

 private:
  QString tariffa_;
  QVector<Misura> misure_;
  QHash<QString, Aliquota> aliquote_;
  mutable QStringList mancanti_;
};

struct Scaglione {
  double inferiore = 0;
  double superiore = 0;
  QString numeri;  // "02", or "02|03" between two bounds
};

// The bracket number (characters 7 to 9 of the code) of the first bound at least x;
// the last bracket above every bound; "" for a table without rows.
QString CercaScaglioneSuperiore(const TabelleScaglioni& t, const QString& tabella, double x);
Scaglione CercaScaglione(const TabelleScaglioni& t, const QString& tabella, double x);
double EstrapolaAliquota(const TabelleScaglioni& t, const QString& codice, double x, double ultimoLimite);

enum class CampoAliquota { Imp1, Perc };
double AliquotaScaglione(const TabelleScaglioni& t, const QString& prefisso, double x, CampoAliquota campo,
                         bool estrapola);
// The share of a service; for a project update ("Aggiornamento di progetto") times
// its update factor row "1.I20.14." + row.
double QuotaPrestazione(const TabelleScaglioni& t, const QString& colonna, const QString& riga,
                        const QString& tipoOpera);
// Progressive sum over the brackets of `prefisso`; a bracket without its rate row
// charges 0 and the sum goes on.
double CalcolaScaglioniPercentuale(const TabelleScaglioni& t, const QString& prefisso, double x);
// The same sum with IMP1, an amount per unit of each bracket.
double CalcolaScaglioniImporto(const TabelleScaglioni& t, const QString& prefisso, double x);
// NUMERO of the bound `codice`, when the table has it.
std::optional<double> NumeroMisura(const TabelleScaglioni& t, const QString& codice);

// Interpolation that gives the lower value when the two bounds are equal.
double InterpolaScaglione(double x, double x0, double x1, double y0, double y1);

// Percentage increases on an amount: one after the other (PARAMETRI.TOTINCR) or summed.
double ApplicaAumenti(double totale, const QVector<double>& percentuali, bool progressivi);

QString FormattaQuattroDecimali(double x);

}  // namespace tariffs
