#pragma once
// What the fee notes lend to the other areas: the document picker (the accounting
// movement editor, the engagement wizard) and the date prompt (the practice form).
// Filled by feenotes::registraServizi() at start-up; an entry left empty means the
// fee notes are not there: the caller keeps its own value and asks nothing.

#include <QDate>
#include <QString>
#include <functional>

namespace shared {

struct ServiziParcelle {
  // "Selezione fattura": a document of the kind (empty: the user chooses among the
  // numbered kinds); its IDUNICO, 0 when none.
  std::function<qint64(const QString& tipoDocumento)> selectFatture;
  // "Richiesta data": true when confirmed, with the date chosen in `data`.
  std::function<bool(const QString& titolo, QDate& data)> giveMeDate;
  // "Calcola aliquota": the pension-fund kinds and quotas of an association (only
  // the kinds with `soloTipologie`), written to PARAMETRI; the rate they give.
  std::function<double(bool soloTipologie)> quoteCassaPrev;
  // The sector-study code tables as a picker on a page (0 activities, 1 specialist
  // areas, 2 client categories, 3 complementary data): the code chosen, empty when
  // none (the subject card's client category). Registered with the tax communications.
  std::function<QString(int pagina)> tabellaStudiSettore;
};

}  // namespace shared
