#pragma once
// The permanent forms the program body creates after the main window and keeps for
// the whole run: the fee-note layout designer, the label printer and the cover-page
// layout designer. Their areas fill them in; until then they are empty forms.

#include <QWidget>

namespace shell {

class DesignParcellaForm : public QWidget {
  Q_OBJECT
 public:
  explicit DesignParcellaForm(QWidget* parent = nullptr);
};

class StampaEtichetteForm : public QWidget {
  Q_OBJECT
 public:
  explicit StampaEtichetteForm(QWidget* parent = nullptr);
};

class DesignCopertinaForm : public QWidget {
  Q_OBJECT
 public:
  explicit DesignCopertinaForm(QWidget* parent = nullptr);
};

}  // namespace shell
