#pragma once
// The dialog of the lists that take only a period of document dates (" Data
// iniziale:", " Data finale:", 1 January to 31 December of the accounting year, an
// empty date refilled with those): the print runs with the two dates and the dialog closes.

#include <QDate>
#include <QString>
#include <functional>

namespace accounting::stampe {

void EseguiDialogoPeriodo(const char* nomeForm, const QString& titolo, const std::function<void(const QDate&, const QDate&)>& stampa);

}  // namespace accounting::stampe
