/*
 * Builds three titled top-level windows with no content of their own. Qt::Window keeps each a
 * separate window even under a parent, which still owns and deletes it; the object names let
 * findChild reach them.
 */
#include "shell/FormePermanenti.h"

namespace shell {

DesignParcellaForm::DesignParcellaForm(QWidget* parent) : QWidget(parent, Qt::Window) {
  setObjectName(QStringLiteral("DesignParcellaForm"));
  setWindowTitle(QStringLiteral("Gestione modelli di stampa"));
}

StampaEtichetteForm::StampaEtichetteForm(QWidget* parent) : QWidget(parent, Qt::Window) {
  setObjectName(QStringLiteral("StampaEtichetteForm"));
  setWindowTitle(QStringLiteral("Stampa etichette"));
}

DesignCopertinaForm::DesignCopertinaForm(QWidget* parent) : QWidget(parent, Qt::Window) {
  setObjectName(QStringLiteral("DesignCopertinaForm"));
  setWindowTitle(QStringLiteral("Gestione modelli copertine"));
}

}  // namespace shell
