/*
 * Builds a fixed-size dialog that stays above other windows, with a title, two labels and a bar,
 * and moves it on one phase per call. Showing it wipes both labels and sets the bar back to zero,
 * so a caller writes its texts and phases after the show. The code here only clears LabelWORK; its
 * text comes from whoever holds the form.
 */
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
  LabelWORK = new QLabel(this);
  LabelWORK->setObjectName(QStringLiteral("LabelWORK"));
  LabelSTEP = new QLabel(this);
  LabelSTEP->setObjectName(QStringLiteral("LabelSTEP"));
  ProgressBar1 = new QProgressBar(this);
  ProgressBar1->setObjectName(QStringLiteral("ProgressBar1"));
  ProgressBar1->setTextVisible(false);
  for (QWidget* w : {static_cast<QWidget*>(TitoloLabel), static_cast<QWidget*>(LabelWORK),
                     static_cast<QWidget*>(LabelSTEP), static_cast<QWidget*>(ProgressBar1)})
    l->addWidget(w);
}

void ProgressBarForm::showEvent(QShowEvent* e) {
  LabelWORK->clear();
  LabelSTEP->clear();
  ProgressBar1->setVisible(true);
  ProgressBar1->setValue(0);
  QDialog::showEvent(e);
}

void ProgressBarForm::AggiornaLabelSTEP(int& fase, int fasi) {
  LabelSTEP->setText(QStringLiteral("Fase %1 di %2").arg(fase).arg(fasi));
  ProgressBar1->setMaximum(fasi);
  ProgressBar1->setValue(fase);
  // Paints at once: an update left to the event loop would wait until the job running on this
  // thread gives control back.
  repaint();
  ++fase;
}

}  // namespace archive
