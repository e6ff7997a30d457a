#pragma once
// The hourglass cursor for the length of a scope (nothing without a GUI application),
// restored also when the work stops half-way.

#include <QCursor>
#include <QGuiApplication>

namespace archive {

class CursoreAttesa {
 public:
  CursoreAttesa() {
    if (qobject_cast<QGuiApplication*>(QCoreApplication::instance())) {
      QGuiApplication::setOverrideCursor(QCursor(Qt::WaitCursor));
      attivo_ = true;
    }
  }
  ~CursoreAttesa() { ripristina(); }
  CursoreAttesa(const CursoreAttesa&) = delete;
  CursoreAttesa& operator=(const CursoreAttesa&) = delete;
  void ripristina() {
    if (attivo_) QGuiApplication::restoreOverrideCursor();
    attivo_ = false;
  }

 private:
  bool attivo_ = false;
};

}  // namespace archive
