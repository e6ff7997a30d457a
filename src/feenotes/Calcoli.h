#pragma once
// The recomputation of a customer document: from its lines (and, for a balance
// note, the negative copies of its advance notes' lines) every total of its FATTURE
// row, the VAT of each line and the VAT summary RIEPILOGOIVA, deleted and rebuilt.
// Rounding follows the stored figures: each line keeps its own rounded VAT, each
// summary base is rounded at every addition, and the document's VAT is the rounded
// sum of the summary rows' rounded VAT, so totals add what the screens show.
// Runs in one transaction; shows nothing.

#include <QString>

namespace db {
class Session;
}

namespace feenotes {

// The document's totals as written into its row, with the hints of the summary panel.
struct TotaliParcella {
  double compensoLordo = 0, sconto = 0, compensoNetto = 0;
  double imponibileInps = 0, totaleInps = 0;
  double imponibileCassa = 0, totaleCassa = 0;
  double imponibileRitenuta = 0, totaleRitenuta = 0;
  double imponibileIva = 0, totaleIva = 0;
  double totaleEsente = 0, totaleEscluso = 0, totaleNonImponibile = 0;
  double totaleSpeseImponibili = 0;
  double totaleDocumento = 0, nettoAPagare = 0;
  QString suggerimentoCassa;     // "40,00 pari al 4% di 1.000,00"; empty without a fund
  QString suggerimentoRitenuta;  // the same for the withholding
};

// Net and discount of one line from its gross, discount and time-based part.
struct ImportiRiga {
  double sconto = 0;
  double scontoPercentuale = 0;
  double netto = 0;
};
// Discount entered in euro: the percentage follows; a gross made only of
// time-based fees takes no discount.
ImportiRiga CalcolaImportiRiga(double lordo, double sconto, double vacazioni);
// Discount entered as a percentage of the gross minus the time-based fees.
ImportiRiga CalcolaScontoPercentuale(double lordo, double percentuale, double vacazioni);

class Calcoli {
 public:
  explicit Calcoli(db::Session& dati) : dati_(dati) {}

  // Recomputes the document. True when done, or when the user lacks right 9 at
  // level 3 (then nothing changes and eseguito() is false); false when the engine
  // refused, with the text in *errore and nothing written.
  //
  // A registered document (numbered and booked) agrees with its books, so it is only
  // checked: nothing is written, and inSospeso() tells whether its lines now give
  // other figures than those stored. Its figures are rewritten only with
  // `riscriviRegistrato`, by the rewrite that re-books it in the same transaction.
  bool esegui(qint64 documento, QString* errore = nullptr, bool riscriviRegistrato = false);
  // Template mode: only the closing lines of the template are refreshed.
  bool eseguiSchema(qint64 schema, QString* errore = nullptr);

  bool eseguito() const { return eseguito_; }
  bool inSospeso() const { return inSospeso_; }
  const TotaliParcella& totali() const { return totali_; }

 private:
  db::Session& dati_;
  TotaliParcella totali_;
  bool eseguito_ = false;
  bool inSospeso_ = false;
};

// The rate as the hints show it: the shortest Italian form ("4", "4,5").
QString TestoAliquota(double aliquota);

}  // namespace feenotes
