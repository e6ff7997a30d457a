#pragma once
// The main window's list of subjects without its widgets: the columns and their
// display rules, the group selector's indexes and ranges, the quick search, the
// filter (criteria of FILTRO or a typed expression), the title, and the per-user
// layout record of the list (grid 1 of GRIDLAYOUT) and the protocol grid's default
// (grid 7). The page binds these to its grid and controls.

#include <QString>
#include <QStringList>
#include <QVariant>
#include <QVector>
#include <functional>

namespace db {
class Session;
class Table;
}  // namespace db

namespace subjects {

// How a column's text is made from its row.
enum class RegolaColonna { Nessuna, SedeLegale, Telefono, Indirizzo };

struct ColonnaElenco {
  QString didascalia;
  QString campo;
  bool visibile;  // shown by default
  int tag;        // negative: never shown, not counted by the layout flags
  RegolaColonna regola;
  QString campoSedeLegale;  // the legal-seat field that replaces the residence one (SedeLegale)
};

// The columns of the list in their order (the layout flags count those with tag >= 0).
const QVector<ColonnaElenco>& ColonneElencoSoggetti();

// The column's text for a row: `valore` reads a field of that row (null or empty = not filled).
QString TestoColonnaElenco(const ColonnaElenco& colonna, const std::function<QVariant(const QString&)>& valore);

// Group selector: item 0 all subjects (primary index), 1 to 8 the groups' indexes ranged on "SI".
QString IndiceGruppoSoggetti(int voce);
inline constexpr const char* GruppoSenzaNome = "< ... >";
// Applies the group; nothing while the table is closed. A studio group still
// without a name (`testoVoce` "< ... >") shows its message and changes nothing.
bool ImpostaGruppoSoggetti(db::Table& soggetti, int voce, const QString& testoVoce);

// Quick search: partial, case-insensitive locate on COGNOME-RAGSOC in the current
// index and range; an empty text goes to the first row.
void RicercaVeloceSoggetti(db::Table& soggetti, const QString& testo);

// "     Elenco soggetti (12)", or the advanced-search title.
QString TitoloElencoSoggetti(int quanti, bool ricercaAvanzata);

// The filter of the list. `testo` empty: the criteria in FILTRO (system folder) with
// the case flag; otherwise an expression typed in the advanced editor, read by the
// filter grammar. The table is unfiltered first; an invalid expression is shown in
// an error box and the list stays unfiltered. On return `mostrato` is the filter
// as the user reads it (empty when none).
struct FiltroElenco {
  bool attivo = false;
  QString mostrato;
  QString didascaliaPulsante;  // "Modifica filtro" / "Imposta filtro"
  QString suggerimento;        // the button's hint
};
FiltroElenco ApplicaFiltroSoggetti(db::Table& soggetti, const QString& testo, bool soloParoleIntere, bool ignoraMaiuscole);

// Layout of grid 1 (read and written by the data grid's layout routines). A record
// shorter than 12 characters predates the three
// telephone columns after the sixth: its first six characters, "000", then the rest.
inline constexpr int GrigliaElencoSoggetti = 1;
inline constexpr int GrigliaProtocolli = 7;
inline constexpr const char* SettaggiElencoSoggettiPredefiniti = "111111000000";
QString AllargaSettaggiElencoSoggetti(const QString& settaggi);
struct LayoutGriglia {
  bool trovato = false;
  QString settaggi;
  QString dim;
};
LayoutGriglia LeggiLayoutGriglia(db::Session& sessione, int griglia, qint64 utente);
// The protocol register grid's default record (7, user), made when missing.
bool CreaLayoutProtocolliPredefinito(db::Session& sessione, qint64 utente);
// The captions of "Campo libero n. 1" to 5: the trimmed CAMPO1 to CAMPO5 of LABEL.
QStringList DidascalieCampiLiberi(db::Table& label);  // empty when LABEL has no row

}  // namespace subjects
