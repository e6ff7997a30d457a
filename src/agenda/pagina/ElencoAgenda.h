#pragma once
// The agenda list ("Elenco"): the events of one user or of every user, filtered by
// dates, place, category and done state, with the to-do items when asked, built into
// the memory table TMPSCHEDULERELENCO (every field of SCHEDULER and ISSCHEDULERFIELD,
// TRUEID, UTENTE, DATASCADENZA) in the order chosen by the header clicks. Every value
// of the filter is bound; the statement is the same text on both engines.

#include <QString>
#include <QVariant>

namespace db {
class Session;
}

namespace agenda {

inline constexpr const char* TabellaElenco = "TMPSCHEDULERELENCO";
inline constexpr const char* IndiceElenco = "Primary";

struct FiltroElenco {
  QString dallaData, allaData;  // as typed; a text that is no date adds no condition
  QString luogo;                // empty: any place
  QString categoria;            // empty: any category
  QString utente;               // "TUTTI", empty, or a user's login
  bool terminati = false;       // "Visualizza anche eventi terminati"
  bool todo = false;            // "Visualizza anche to-do-list"
};

// The order: a field of the list and its direction, kept from one build to the next.
struct OrdineElenco {
  QString campo = QStringLiteral("START");
  bool discendente = true;
};
// The field a column orders by: the description column orders by the caption.
QString CampoOrdineColonna(const QString& campoColonna);
// A click on a column's header: the same field descending turns ascending, any other
// click orders by that field descending.
void ClicIntestazione(OrdineElenco& ordine, const QString& campoColonna);

// Builds the memory table; false with the reason when a statement failed (the table
// of the previous build is gone then).
bool CostruisciElenco(db::Session& sessione, const FiltroElenco& filtro, const OrdineElenco& ordine,
                      const QVariant& utenteCorrente, QString* errore = nullptr);

}  // namespace agenda
