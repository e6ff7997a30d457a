#pragma once
// The client caption of a fee note: the subject's name, then its registered office
// (a company) or residence (a person), and its VAT number or tax code.

#include <QString>

namespace db {
class Session;
class Table;
}  // namespace db

namespace feenotes {

struct IntestazioneCliente {
  bool trovato = false;
  QString testo;
  QString codiceIva;  // the client's default VAT code (SOGGETTI.ALIQUOTAIVA)
};

// `soggetti` is an open SOGGETTI table used for the name; the caption of `codice`.
IntestazioneCliente AggiornaIntestazioneCliente(db::Session& dati, db::Table* soggetti, qint64 codice);

}  // namespace feenotes
