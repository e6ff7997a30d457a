#pragma once
// The advanced subject search: rows of (field caption, operator, value, AND/OR)
// become the WHERE condition of a query on SOGGETTI, with every typed value bound
// as a parameter. Also the notice of register entries still to be examined.

#include <QList>
#include <QString>
#include <QVariantList>

class QLabel;

namespace db {
class Session;
class Table;
}  // namespace db

namespace shared {

struct RigaRicerca {
  QString campo;              // CAMPO: the caption chosen by the user ("NOME", "COMUNE" …)
  QString operatore;          // OPERATORE: "è uguale a", "contiene" …
  QString operatoreBooleano;  // OPERATOREBOOLEANO: "AND" or "OR"
  QString valore;             // VALORE: as typed
};

struct FiltroRicerca {
  QString condizione;   // without the word WHERE; "?" for each value, in order
  QVariantList valori;  // the values to bind
  // Why the rows were refused (a joining word other than AND or OR); then the
  // condition matches no row, so that a caller that does not look finds nothing.
  QString errore;
  bool valido() const { return errore.isEmpty(); }
  bool vuoto() const { return condizione.isEmpty(); }
  // The condition with the values written in as SQL literals, for showing it to the user only.
  QString anteprima() const;
};

// The condition of the rows with both CAMPO and OPERATORE filled (rows naming an
// unknown caption or operator are skipped the same way). With `ignoraMaiuscole` the
// columns (but the birth date) are compared as UPPER(column) against UPPER(value).
// The texts are engine-neutral: LIKE carries its ESCAPE clause, and UPPER folds all of
// Unicode on both engines (SQLite's connections register it).
FiltroRicerca CostruisciFiltroRicerca(const QList<RigaRicerca>& righe, bool ignoraMaiuscole);
// The same over a search-rows table (CAMPO, OPERATORE, OPERATOREBOOLEANO, VALORE) in its order.
FiltroRicerca CostruisciFiltroRicerca(db::Table& righe, bool ignoraMaiuscole);

// Register entries inserted by `utente` and still to be examined.
int ContaRegistroDaEsaminare(db::Session& sessione, qint64 utente, QString* errore = nullptr);
// "Hai ancora un record del registro da esaminare!", "Hai ancora 3 record …"; empty for 0.
QString TestoContatoreDaEsaminare(int quanti);
// Counts for the agenda user of the main window and shows the notice in the label,
// hidden when there is nothing to examine.
void AggiornaContatoreDaEsaminare(QLabel* etichetta);

}  // namespace shared
