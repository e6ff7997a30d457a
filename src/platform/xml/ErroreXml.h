#pragma once
// One message of the XML reader or of the schema validator, with where it points.

#include <QString>

namespace xml {

struct ErroreXml {
  QString file;      // the document's name or path, may be empty
  int riga = 0;      // 0 when unknown
  int colonna = 0;
  QString messaggio; // libxml2's own text, one line, without the final line break

  // "file:riga.colonna: messaggio", the form the validation tools print.
  QString testo() const;
};

}  // namespace xml
