#pragma once
// The row of "OK" and "Annulla" at the foot of the register's dialogs.

#include <QBoxLayout>
#include <QDialog>
#include <QPushButton>
#include <utility>

namespace practices {

inline std::pair<QPushButton*, QPushButton*> AggiungiOkAnnulla(QDialog& d, QBoxLayout* radice) {
  auto* pulsanti = new QHBoxLayout;
  pulsanti->addStretch(1);
  auto* ok = new QPushButton(QStringLiteral("OK"), &d);
  ok->setObjectName(QStringLiteral("ButtonOK"));
  auto* annulla = new QPushButton(QStringLiteral("Annulla"), &d);
  annulla->setObjectName(QStringLiteral("ButtonANNULLA"));
  pulsanti->addWidget(ok);
  pulsanti->addWidget(annulla);
  radice->addLayout(pulsanti);
  QObject::connect(annulla, &QPushButton::clicked, &d, &QDialog::reject);
  return {ok, annulla};
}

}  // namespace practices
