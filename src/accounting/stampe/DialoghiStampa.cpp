#include "accounting/stampe/DialoghiStampa.h"

#include "shared/EditorData.h"
#include "shared/Messaggi.h"

#include <QBoxLayout>
#include <QDialog>
#include <QLineEdit>
#include <QPushButton>

namespace accounting::stampe {

QPushButton* PulsantiStampa(QDialog& dialogo, QBoxLayout* layout) {
  auto* riga = new QHBoxLayout;
  riga->addStretch(1);
  auto* stampa = new QPushButton(QStringLiteral("Stampa"), &dialogo);
  stampa->setObjectName(QStringLiteral("ButtonSTAMPA"));
  stampa->setDefault(true);
  auto* chiudi = new QPushButton(QStringLiteral("Chiudi"), &dialogo);
  chiudi->setObjectName(QStringLiteral("ButtonCHIUDI"));
  riga->addWidget(stampa);
  riga->addWidget(chiudi);
  layout->addLayout(riga);
  QObject::connect(chiudi, &QPushButton::clicked, &dialogo, &QDialog::reject);
  return stampa;
}

shared::EditorData* EditorPeriodo(QDialog& dialogo, const char* nome, const QDate& data) {
  auto* e = new shared::EditorData(data, &dialogo);
  e->setObjectName(QLatin1String(nome));
  e->setPermettiVuota(true);
  e->setCalendarPopup(true);
  return e;
}

bool LeggiDataDigitata(shared::EditorData* editor, QDate* data) {
  QString errore;
  if (!editor->valida(&errore)) {
    shared::MostraMessaggio(errore);
    editor->setFocus();
    return false;
  }
  *data = editor->valore();
  return true;
}

bool LeggiNumeroDigitato(QLineEdit* editor, const QString& etichetta, std::optional<qint64>* numero) {
  const QString t = editor->text().trimmed();
  numero->reset();
  if (t.isEmpty()) return true;
  bool ok = false;
  const qint64 n = t.toLongLong(&ok);
  if (!ok || n < 0) {
    shared::MostraMessaggio(QStringLiteral("Il valore di \"") + etichetta +
                            QStringLiteral("\" non è un numero intero: correggerlo o lasciare il campo vuoto"));
    editor->setFocus();
    editor->selectAll();
    return false;
  }
  *numero = n;
  return true;
}

}  // namespace accounting::stampe
