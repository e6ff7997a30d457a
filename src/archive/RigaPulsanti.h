#pragma once
// The confirm and cancel buttons at the bottom right of the administration dialogs,
// named as the forms name them; the caller connects them and adds the row.

#include <QHBoxLayout>
#include <QPushButton>

namespace archive {

struct RigaPulsanti {
  QHBoxLayout* riga;
  QPushButton* conferma;
  QPushButton* annulla;
};

inline RigaPulsanti CreaRigaPulsanti(const QString& testoConferma, const char* nomeConferma) {
  auto* riga = new QHBoxLayout;
  riga->addStretch();
  auto* conferma = new QPushButton(testoConferma);
  conferma->setObjectName(QLatin1String(nomeConferma));
  auto* annulla = new QPushButton(QStringLiteral("Annulla"));
  annulla->setObjectName(QStringLiteral("ButtonANNULLA"));
  riga->addWidget(conferma);
  riga->addWidget(annulla);
  return {riga, conferma, annulla};
}

}  // namespace archive
