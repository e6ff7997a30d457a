#pragma once
// The list of the practice register: its fifteen columns, the SELECT of the practices
// of one state (optionally of one subject) into a memory table, ordered by one column
// and then by IDUNICO, and the register's sort state (+(column + 1) ascending,
// -(column + 1) descending, 0 none yet), kept by the register and never read back
// from the SQL text.

#include <QString>
#include <QVariantList>

namespace db {
class Session;
}

namespace practices {

struct ColonnaPratiche {
  const char* campo;   // field of PRATICHE; empty for the columns that only hold a sort glyph
  const char* titolo;  // empty: never shown
  bool predefinita;    // shown when the user has no layout of his own
  bool layout;         // one character of SETTAGGI
};
inline constexpr int NumeroColonnePratiche = 15;
const ColonnaPratiche& ColonnaElencoPratiche(int indice);
namespace ColonnaPratica {
inline constexpr int DataApertura = 0, CodiceArchivio = 1, Stato = 2, Descrizione = 3, Parti = 4, ArchivioStorico = 5,
                     DataChiusura = 6, IdUnico = 9, Priorita = 10, TotaleDovuto = 11, Saldo = 12,
                     ArchivioDisegni = 13, SottoStato = 14;
}
bool ColonnaOrdinabile(int indice);

// What is listed: nStato 2 to 5 one state ("1" to "4"), anything else every practice.
struct RichiestaPratiche {
  int stato = 0;
  bool soloInCorso = false;   // the in-progress box of the picker, ticked
  qint64 soggetto = 0;        // only the practices where the subject is a party (0: all)
  int ordine = -(ColonnaPratica::CodiceArchivio + 1);
  // Only the fields the register shows and reads (key, kind, the list's columns);
  // otherwise every field, as the list prints read them.
  bool soloColonneElenco = false;
};

// The SELECT of every field in the list's order (the prints' copy), with its bound values.
QString TestoElencoPratiche(const RichiestaPratiche& r, QVariantList* valori);
// "… ORDER BY" part alone, in words of SQL ("ARCHIVIOPRATICA DESC"), as the list prints read it.
QString OrdinamentoStampa(int ordine);
// Makes the memory table of the list again. With soloColonneElenco its rows are in
// the order asked for through its index IndiceElencoPratiche; otherwise in the
// table's own order (the prints).
bool CaricaElencoPratiche(db::Session& dati, const RichiestaPratiche& r, const QString& memoria, QString* errore = nullptr);
inline constexpr const char* IndiceElencoPratiche = "Ordine";

// The sort after a click on a column: the sorted column reverses, another sorts descending first.
int OrdinePraticheDopoClic(int ordine, int colonna);
// The order to use when the list is (re)loaded: the saved one when it names a sortable
// column, else Codice archivio descending.
int OrdinePraticheValido(int ordine);

// The search label of the sort column (" Ricerca [CODICE ARCHIVIO]:").
QString EtichettaRicercaPratiche(int colonna);
// The header caption for nStato ("     Registro pratiche in corso").
QString TitoloRegistroPratiche(int stato);
// The state's caption ("IN CORSO", …) and the priority's ("URGENTE", …, "VALUTARE").
QString TestoStatoPratica(const QString& stato);
QString TestoPrioritaPratica(const QString& priorita);

}  // namespace practices
