#pragma once
// What the office area (documents, protocol register, studio tools) lends to the
// others (the practice form and the engagement wizard call it). Filled by
// office::registraServizi() at start-up; an entry left empty means the office area
// is not there and its callers say so.

#include <QString>
#include <functional>

namespace db {
class Table;
}

namespace shared {

struct ServiziUfficio {
  // Defines the composer's one-row memory table DOCUMENTO and points the table at it
  // (left closed); false with the reason when it cannot be made.
  std::function<bool(db::Table& tabella, QString* errore)> creaTabellaDocumento;
};

}  // namespace shared
