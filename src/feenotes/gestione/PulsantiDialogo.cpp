/*
 * Builds the button row for a dialog and hands both buttons back through the reference parameters,
 * leaving the confirm button for the caller to connect.
 */
#include "feenotes/gestione/PulsantiDialogo.h"

#include <QDialog>
#include <QHBoxLayout>
#include <QPushButton>

namespace feenotes {

QHBoxLayout* PulsantiDialogo(QDialog* d, QPushButton*& ok, QPushButton*& annulla, const QString& testoOk) {
  auto* p = new QHBoxLayout;
  p->addStretch(1);
  ok = new QPushButton(testoOk, d);
  ok->setObjectName(QStringLiteral("ButtonOK"));
  ok->setDefault(true);
  annulla = new QPushButton(QStringLiteral("Annulla"), d);
  annulla->setObjectName(QStringLiteral("ButtonANNULLA"));
  p->addWidget(ok);
  p->addWidget(annulla);
  QObject::connect(annulla, &QPushButton::clicked, d, &QDialog::reject);
  // The layout has no parent yet; the caller must add it to its own.
  return p;
}

}  // namespace feenotes
