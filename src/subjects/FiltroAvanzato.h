#pragma once
// The filter a user types in the advanced filter editor, read by a small grammar
// of ours and turned into a condition with bound values for db::Table::setFilter.
// The typed text never reaches SQL: only the table's own field names, the listed
// operators and the grammar's keywords are written into the condition, and every
// value (texts, numbers, dates) is bound. Anything the grammar does not know is
// refused with an Italian message that says where the reading stopped.
//
//   espressione := termine { OR termine }
//   termine     := fattore { AND fattore }
//   fattore     := NOT fattore | "(" espressione ")" | confronto
//   confronto   := colonna ( "=" | "<>" | "<" | "<=" | ">" | ">=" ) valore
//                | colonna [NOT] BETWEEN valore AND valore
//                | colonna [NOT] IN "(" valore { "," valore } ")"
//                | colonna [NOT] LIKE testo
//                | colonna IS [NOT] NULL
//   colonna     := campo | UPPER "(" campo ")" | CAST "(" campo AS VARCHAR "(" numero ")" ")"
//   campo       := a field of the table, bare or between double quotes ("COGNOME-RAGSOC")
//   valore      := 'testo' | numero | gg/mm/aaaa | TRUE | FALSE
//
// Keywords and field names ignore letter case. A text compared with "=" or "<>" that
// ends in "*" matches every value beginning with the rest, unless whole words only
// are asked for. With `ignoraMaiuscole` text fields are compared as UPPER(campo)
// against the upper-cased value. "IS NULL" on a text field also finds empty texts.

#include <QString>
#include <QVariantList>

namespace db {
struct TableDef;
}

namespace shared {

struct FiltroAnalizzato {
  bool ok = false;
  QString condizione;   // empty for an empty text; "?" for each value, in order
  QVariantList valori;  // the values to bind
  QString errore;       // the message for the user when !ok
  int posizione = -1;   // 0-based character where the reading stopped, when !ok
};

FiltroAnalizzato AnalizzaFiltroAvanzato(const QString& testo, const db::TableDef& tabella, bool soloParoleIntere,
                                        bool ignoraMaiuscole);

}  // namespace shared
