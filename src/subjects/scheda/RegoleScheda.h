#pragma once
// The rules of the subject card that need no window: which tabs a subject and a
// user get, the practices query, the default purchase account as the user types it,
// the rename of a subject's code and of a free-field label, the recipient codes of
// electronic invoices. The card (SchedaSoggetto.h) calls them; tests call them alone.

#include <QString>
#include <QStringList>
#include <QVariantList>

namespace db {
class Session;
class Table;
}  // namespace db

namespace subjects {

// What the tab rules read of the subject row and of the user's rights.
struct DatiVisibilita {
  bool utente = false, professionista = false, impresa = false, cliente = false, fornitore = false;
  bool dirittoContabili = false;  // function 2 at view level
  bool dirittoPratiche = false;   // function 8
  bool dirittoParcelle = false;   // function 9
};
DatiVisibilita LeggiDatiVisibilita(const db::Table& soggetti);  // the flags of the current row, the signed-in user's rights

// The tabs that depend on the subject or the user; the others are always shown.
struct VisibilitaSchede {
  bool professionista = false;  // "Dati professionista "
  bool impresa = false;         // "Dati impresa "
  bool contabili = false;       // " Dati contabili "
  bool fatture = false;         // "Fatture e preventivi "
  bool registro = false;        // "Registro contatti ": never
  bool pratiche = false;        // "Pratiche "
  bool operator==(const VisibilitaSchede&) const = default;
};
VisibilitaSchede CalcolaVisibilitaSchede(const DatiVisibilita& d);

// Practice states as the state combo lists them; the index is the STATO code.
inline constexpr int StatoTutte = 0;
inline constexpr int StatoInCorso = 1;
const QStringList& StatiPratica();  // "TUTTE", "IN CORSO", "SOSPESE", "CHIUSE", "ANNULLATE"
QString TestoStatoPratica(const QString& stato);  // "1" -> "IN CORSO" ... as the grid shows it

// The practices of a subject, newest first: the ids are bound, the state (when above
// 0) and the sub-state (when above 0) too. `sql` has no INTO clause: the caller
// selects into the memory table.
struct QueryPratiche {
  QString sql;
  QVariantList valori;
};
QueryPratiche ComponiQueryPratiche(const QStringList& pratiche, int stato, qint64 sottostato);

// A typed default purchase account: longer than five characters and without exactly
// two dots it is rewritten as ab.cd.ef (every dot dropped first); anything else is
// kept as typed.
QString NormalizzaContoDefault(const QString& conto);

// The rename of the shown code. The new text is upper-cased; an empty one or one
// equal to the stored code changes nothing; a code another subject holds is refused.
enum class EsitoRinomina { Invariato, GiaAssegnato, Rinominato, Errore };
EsitoRinomina RinominaCodiceSoggetto(db::Table& soggetti, const QString& nuovo, QString* errore = nullptr);

// A free-field label (CAMPO1 … CAMPO5 of LABEL): written and posted when the text is
// not empty and differs from the stored one. True when it was written.
bool RinominaEtichettaCampoLibero(db::Table& label, const QString& campo, const QString& nuovo);

// Which recipient code an electronic-invoice kind lets the user type.
struct CodiciDestinatario {
  bool codiceIpa = false;       // public administration ("PA")
  bool codicePrivati = false;   // private ("PR")
};
CodiciDestinatario AbilitazioneCodiciDestinatario(const QString& tipoFatturaPA);

// Whether the e-mail editors are locked: the subject is another user than the one
// signed in.
bool EmailBloccate(const QString& loginSoggetto, const QString& loginCorrente);

}  // namespace subjects
