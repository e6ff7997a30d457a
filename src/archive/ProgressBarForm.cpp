#include "archive/ProgressBarForm.h"

#include <QLabel>
#include <QProgressBar>
#include <QVBoxLayout>

namespace archive {

ProgressBarForm::ProgressBarForm(QWidget* parent) : QDialog(parent) {
  setObjectName(QStringLiteral("ProgressBarForm"));
  setWindowTitle(QStringLiteral("Informazioni"));
  setWindowFlags(Qt::Tool | Qt::WindowStaysOnTopHint | Qt::WindowTitleHint);
  setFixedSize(365, 110);
  auto* l = new QVBoxLayout(this);
  TitoloLabel = new QLabel(QStringLiteral("Vazu Studio Tecnico"), this);
  TitoloLabel->setObjectName(QStringLiteral("TitoloLabel"));
  QFont f = TitoloLabel->font();
  f.setBold(true);
  TitoloLabel->setFont(f);
  cxLabelWORK = new QLabel(this);
  cxLabelWORK->setObjectName(QStringLiteral("cxLabelWORK"));
  cxLabelSTEP = new QLabel(this);
  cxLabelSTEP->setObjectName(QStringLiteral("cxLabelSTEP"));
  cxProgressBar1 = new QProgressBar(this);
  cxProgressBar1->setObjectName(QStringLiteral("cxProgressBar1"));
  cxProgressBar1->setTextVisible(false);
  for (QWidget* w : {static_cast<QWidget*>(TitoloLabel), static_cast<QWidget*>(cxLabelWORK),
                     static_cast<QWidget*>(cxLabelSTEP), static_cast<QWidget*>(cxProgressBar1)})
    l->addWidget(w);
}

void ProgressBarForm::showEvent(QShowEvent* e) {
  cxLabelWORK->clear();
  cxLabelSTEP->clear();
  cxProgressBar1->setVisible(true);
  cxProgressBar1->setValue(0);
  QDialog::showEvent(e);
}

void ProgressBarForm::AggiornacxLabelSTEP(int& fase, int fasi) {
  cxLabelSTEP->setText(QStringLiteral("Fase %1 di %2").arg(fase).arg(fasi));
  cxProgressBar1->setMaximum(fasi);
  cxProgressBar1->setValue(fase);
  repaint();
  ++fase;
}

}  // namespace archive
