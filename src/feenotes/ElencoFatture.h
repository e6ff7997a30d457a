#pragma once
// The list of the fee-note register: one SELECT of a year's documents of one kind
// (with the client's name, the practice and a shortened subject) into a memory
// table, ordered by one column and then by IDUNICO; and the sort state the register
// keeps (+(column + 1) ascending, -(column + 1) descending), never read back from SQL.

#include <QString>
#include <QStringList>
#include <QVariantList>
#include <functional>

namespace db {
class Session;
}

namespace feenotes {

// Register kinds.
namespace TipoRegistro {
inline constexpr int Parcelle = 1, Avvisi = 2, Preventivi = 3, StudiSettore = 4;
}

struct ColonnaRegistro {
  const char* campo;   // field of the memory table (empty: a column for the sort pictures)
  const char* titolo;
  bool layout;         // shown or hidden by the saved layout
  bool ordinabile;
};
// The sixteen columns by index.
const ColonnaRegistro& ColonnaElenco(int indice);
inline constexpr int NumeroColonneElenco = 16;
inline constexpr int ColonnaData = 1;

QString TipoDocumentoRegistro(int tipo);  // "Parcella emessa", … ("Studi di settore" for 4)
QString TitoloRegistro(int tipo);         // "     Registro parcelle emesse", …
// SETTAGGI of a new layout row: "1111011000" for kinds 1 and 4, "0111010000" else.
QString SettaggiPredefinitiRegistro(int tipo);

struct RichiestaElenco {
  int tipo = TipoRegistro::Parcelle;
  int anno = 0;
  qint64 soggetto = 0;        // only this client's advance notes (all its fee notes with notaCreditoPA)
  bool notaCreditoPA = false; // picking the invoice an electronic credit note refers to
  int sezionale = 1;          // 0 every series; 1 series 1 (stored as NULL, 0 or 1); above 1 that series
  int ordine = 2;             // the sort state: ±(column + 1)
  // One more condition of the list prints: documents still to collect, or collected
  // ones without reverse charge.
  enum Saldo { Tutti, DaIncassare, Incassati };
  Saldo saldo = Tutti;
};

// The SELECT of the fields given (FATTURE's, the computed ones left out) with its
// bound values, ordered as asked.
QString TestoElenco(const RichiestaElenco& r, const QStringList& campi, QVariantList* valori);
// Runs it into the memory table (dropped and made again).
bool CaricaElencoFatture(db::Session& dati, const RichiestaElenco& r, const QString& memoria, QString* errore = nullptr);

// The sort state after a click on a column: descending first, then ascending.
int OrdineDopoClic(int ordine, int colonna);
// The state to use: the column of `ordine`, "Data" ascending when none is set or
// its column is hidden (`nascosta` tells, by index).
int OrdineValido(int ordine, const std::function<bool(int)>& nascosta);

}  // namespace feenotes
