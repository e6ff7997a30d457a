#pragma once
// What the office area lends to the others (shared::ServiziAree::ufficio()): call
// registraServizi() once at start-up, before any form is shown.

#include <QList>
#include <QPair>
#include <QString>
#include <functional>

namespace office {

void registraServizi();
// The protocol register's page, editor, picker and prints (part of registraServizi).
void registraRegistro();
// The File menu's entries of the area ("Testi base"), for the main window to register.
QList<QPair<QString, std::function<bool()>>> VociMenu();

}  // namespace office
