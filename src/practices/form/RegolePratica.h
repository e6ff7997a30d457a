#pragma once
// What the practice form shows, decided from the practice's kind, whether it has
// building practices, and the user's rights: pages, panels, the capacity list and
// the columns of the parties grid. Plain rules, so they are checked without a window.

#include <QString>
#include <QStringList>

namespace practices {

// The built-in practice kinds (PRATICHE.TIPO); 0 and above are the studio's own.
namespace TipoPratica {
inline constexpr int Locazione = -1;
inline constexpr int Successione = -2;
inline constexpr int SuccessioneTestamento = -6;
inline constexpr int Perizia = -8;
}  // namespace TipoPratica

// The pages of the form, in their order.
enum class PaginaPratica : int {
  DatiGenerali,
  Immobili,
  PraticheEdilizie,
  DatiContratto,
  Successione,
  Perizia,
  Iter,
  Documenti,
  Repertorio,
  Contatti,
  AnalisiEconomica,
};
inline constexpr int NumeroPaginePratica = 11;

// The rights the form asks, read once when it opens.
struct DirittiPratica {
  bool modifica = false;            // 8/3: tables open for writing, add/insert/duplicate/move
  bool elimina = false;             // 8/7
  bool contatti = false;            // 5/1
  bool contattiModifica = false;    // 5/3
  bool contattiElimina = false;     // 5/7
  bool protocolli = false;          // 6/3
  bool parcelle = false;            // 9/1
  bool parcelleModifica = false;    // 9/3
  bool parcelleElimina = false;     // 9/7
  bool contabilita = false;         // 10/3
  bool analisi = false;             // 12/1
  bool analisiModifica = false;     // 12/3
  bool analisiElimina = false;      // 12/7
  bool prestazioni = false;         // 13/1
  bool prestazioniElimina = false;  // 13/7
  bool repertorio = false;          // 16/1

  static DirittiPratica daPermessi(const QString& permessi);
  static DirittiPratica utenteCorrente();
};

struct AspettoPratica {
  bool pagina[NumeroPaginePratica] = {};
  bool pannelloTestamento = false;   // will data (kind -6)
  bool colonnaGradoParentela = false;
  bool colonnaPossesso = false;
  bool pannelloSpese = false;        // the bookings under the iter (13/1)
  bool preventiviVisibili = false;   // estimate boxes of the iter details (12/1)
  bool preventiviAbilitati = false;  // (12/3)
  bool paginaParcelle = false;       // fee notes inside the analysis page (9/1)
  QStringList qualita;               // capacities offered for a party
  bool visibile(PaginaPratica p) const { return pagina[int(p)]; }
};

AspettoPratica AspettoPerTipo(int tipo, bool conPraticheEdilizie, const DirittiPratica& diritti);

// The parties' names for the practice lists (PRATICHE.TEMPPARTI): joined by "; ",
// and past 250 characters cut to the first 245 followed by " ...".
QString TestoPartiPratica(const QStringList& nomi);

}  // namespace practices
