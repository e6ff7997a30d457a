#include "printing/designer/EditorDidascalia.h"

#include "printing/designer/VariabiliDesigner.h"
#include "shared/dati/Messaggi.h"

#include <QApplication>
#include <QHBoxLayout>
#include <QLineEdit>
#include <QMenu>
#include <QPushButton>
#include <QToolButton>
#include <QVBoxLayout>

namespace printing {

EditVariabileForm::EditVariabileForm(const QString& cTesto, bool lDesignCopertina, QWidget* parent)
    : QDialog(parent), cResult(cTesto), m_iniziale(cTesto) {
  setObjectName(QStringLiteral("EditVariabileForm"));
  setWindowTitle(QStringLiteral("Modifica titolo etichetta"));
  auto* colonna = new QVBoxLayout(this);
  auto* riga = new QHBoxLayout;
  // One line: a caption prints on one line, so the memo takes no line breaks.
  MemoTESTO = new QLineEdit(cTesto, this);
  MemoTESTO->setObjectName(QStringLiteral("MemoTESTO"));
  MemoTESTO->setMinimumWidth(420);
  MemoTESTO->setMaxLength(200);  // the size of CAPTION
  riga->addWidget(MemoTESTO, 1);
  ButtonVARIABILI = new QToolButton(this);
  ButtonVARIABILI->setObjectName(QStringLiteral("ButtonVARIABILI"));
  ButtonVARIABILI->setText(QStringLiteral("Variabili"));
  ButtonVARIABILI->setPopupMode(QToolButton::InstantPopup);
  PopupMenuVARIABILI = new QMenu(ButtonVARIABILI);
  PopupMenuVARIABILI->setObjectName(QStringLiteral("PopupMenuVARIABILI"));
  // Every table's submenu exists; the kind shows its own.
  const QVector<VariabiliTabella> offerte = VariabiliDesigner(lDesignCopertina);
  for (const char* nome : {"FATTURE", "INTESTAZIONE", "SOGGETTI", "PRATICHE"}) {
    const QString tabella = QString::fromLatin1(nome);
    QMenu* m = PopupMenuVARIABILI->addMenu(tabella);
    m->setObjectName(QStringLiteral("Menu") + tabella);
    auto it = std::find_if(offerte.cbegin(), offerte.cend(), [&](const VariabiliTabella& v) { return v.tabella == tabella; });
    if (it == offerte.cend()) {
      m->menuAction()->setVisible(false);
      continue;
    }
    auto voce = [this, m](const QString& testo, const QString& variabile) {
      connect(m->addAction(testo), &QAction::triggered, this, [this, variabile] { InserisciVariabile(variabile); });
    };
    for (const QString& v : it->calcolate) voce(v, v);
    m->addSeparator();
    for (const QString& campo : CampiTabellaArchivio(tabella)) voce(campo, QLatin1Char('$') + tabella + QLatin1Char('.') + campo + QLatin1Char('$'));
  }
  ButtonVARIABILI->setMenu(PopupMenuVARIABILI);
  riga->addWidget(ButtonVARIABILI);
  colonna->addLayout(riga);
  auto* pulsanti = new QHBoxLayout;
  pulsanti->addStretch();
  ButtonOK = new QPushButton(QStringLiteral("OK"), this);
  ButtonOK->setObjectName(QStringLiteral("ButtonOK"));
  ButtonOK->setEnabled(false);
  ButtonCHIUDI = new QPushButton(QStringLiteral("Chiudi"), this);
  ButtonCHIUDI->setObjectName(QStringLiteral("ButtonCHIUDI"));
  pulsanti->addWidget(ButtonOK);
  pulsanti->addWidget(ButtonCHIUDI);
  colonna->addLayout(pulsanti);
  connect(MemoTESTO, &QLineEdit::textChanged, this, [this](const QString& t) { ButtonOK->setEnabled(t != m_iniziale); });
  connect(ButtonOK, &QPushButton::clicked, this, [this] {
    cResult = MemoTESTO->text();
    accept();
  });
  connect(ButtonCHIUDI, &QPushButton::clicked, this, &QDialog::reject);
}

QMenu* EditVariabileForm::sottomenu(const QString& tabella) const {
  QMenu* m = PopupMenuVARIABILI->findChild<QMenu*>(QStringLiteral("Menu") + tabella);
  return m && m->menuAction()->isVisible() ? m : nullptr;
}

void EditVariabileForm::InserisciVariabile(const QString& variabile) {
  const qsizetype lunghezza = MemoTESTO->text().size() + variabile.size() + (MemoTESTO->hasSelectedText() ? -MemoTESTO->selectedText().size() : 1);
  if (lunghezza > MemoTESTO->maxLength()) {
    shared::MessaggioAvviso(QStringLiteral("Il titolo non può superare i %1 caratteri.").arg(MemoTESTO->maxLength()));
    return;
  }
  if (MemoTESTO->hasSelectedText()) {
    MemoTESTO->insert(variabile);  // replaces the selection
  } else {
    MemoTESTO->setText(MemoTESTO->text() + QLatin1Char(' ') + variabile);
    MemoTESTO->setCursorPosition(MemoTESTO->text().size());
  }
}

QString EseguiEditVariabile(const QString& cTesto, bool lDesignCopertina, QWidget* parent) {
  EditVariabileForm f(cTesto, lDesignCopertina, parent ? parent : QApplication::activeModalWidget());
  f.exec();
  return f.result() == QDialog::Accepted ? f.cResult : cTesto;
}

}  // namespace printing
