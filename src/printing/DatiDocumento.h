#pragma once
// The document a fee-note layout prints, read once before the report runs: the
// FATTURE row, its lines and VAT summary, the client, the studio's letterhead and
// the one-row settings tables, each with its field definitions (the decimals of
// an amount come from its field's size). The variables of captions and
// manual-grid cells are resolved against it in one left-to-right pass, so a value
// that holds "$" is never read again; a password field never prints.

#include "platform/db/Definizioni.h"

#include <QHash>
#include <QString>
#include <QVariantMap>
#include <QVector>
#include <functional>

namespace db {
class Session;
}

namespace printing {

// Rows of one table, keys the SQL names in upper case.
struct TabellaDati {
  bool esiste = false;
  QHash<QString, db::FieldDef> campi;  // by SQL name
  QVector<QVariantMap> righe;

  const QVariantMap* prima() const { return righe.isEmpty() ? nullptr : &righe.first(); }
  bool haCampo(const QString& nome) const;
  const db::FieldDef* campo(const QString& nome) const;
  // Decimals of an amount field: the size of a BCD field, 2 for currency, 0 otherwise.
  int decimali(const QString& nome) const;
};

// The rows of a table (none when it does not exist), in the order of its primary
// index or of IDUNICO, with the field definitions.
bool LeggiTabella(db::Session& s, const QString& tabella, const QString& dove, const QVariantList& parametri, TabellaDati* t,
                  QString* errore = nullptr, bool ordinaPerIndice = false);

// A value of a row by its dictionary name.
QVariant Valore(const QVariantMap* riga, const QString& nome);
double Importo(const QVariantMap* riga, const QString& nome);

class DatiDocumento {
 public:
  // Reads the document and what it prints; a missing document leaves its tables
  // empty (the layout still prints). False only on an engine failure.
  bool carica(db::Session& dati, qint64 documento, QString* errore = nullptr);

  qint64 documento = 0;
  QString titolo;  // the document title chosen in the print dialog
  TabellaDati fatture, dettagli, riepilogoIva, soggetti, intestazione, parametri, impostazioni, progressivi, sezionali,
      pratiche, tabellaIva, acconti;

  const QVariantMap* doc() const { return fatture.prima(); }
  const TabellaDati* tabella(const QString& nome) const;  // only the tables captions may read

  // Caption of a label (or its condition): the page for "NUMPAGINA" (the total
  // through the report's macro).
  QString risolviVariabili(const QString& testo, int pagina) const;
  // A manual-grid cell.
  QString risolviVariabiliGriglia(const QString& testo) const;

  // Amount text with the decimals of the field, empty for zero.
  static QString importo(int decimali, double valore);
  // The text of a field of a row, as a caption prints it.
  static QString testoCampo(const TabellaDati& t, const QVariantMap* riga, const QString& campo);

  // Sums over the lines by class (TEMPN1): net or gross amounts.
  double somma(int classe, bool lordo, bool conSaldo = false) const;
  // The printed totals, from the document's stored figures: fees (taxable net or
  // gross, without the taxable expenses), taxable expenses, art. 15 advances. Without
  // the advance notes' lines a balance note deducts unless asked for.
  enum class Totale { OnorariLordi, OnorariNetti, Spese, Escluse };
  double totaleStampato(Totale quale, bool conAcconti) const;
  // COMPENSONETTO of the reserved line ORDINE n, 0 when absent.
  double rigaRiservata(int ordine) const;

 private:
  bool valoreEtichetta(const QString& v, int pagina, QString* valore, bool* testoIntero) const;
  QString valoreGriglia(const QString& nome, bool* testoIntero) const;
  // The studio's computed names: CODICEFISCALE, PARTITAIVA, COORDINATEBANCARIE.
  bool valoreStudio(const QString& nome, QString* valore) const;
  QVector<QVariantMap> righeSaldo;  // lines of the advance documents reached through ParcellaSaldoIndex
};

// One pass from left to right: each text between two "$" becomes its value, which
// is never read again; a value that stands for the whole text (its flag set) ends the pass.
QString SostituisciVariabili(const QString& testo, const std::function<QString(const QString& variabile, bool* testoIntero)>& valore);

// "IT60  X0  5  42811  10100  0000123456": the IBAN in groups of 2, 2, 1, 5, 5 and the rest.
QString IbanSpaziato(const QString& iban);

}  // namespace printing
