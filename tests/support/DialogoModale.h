#pragma once
// Acts on the next modal dialog once it shows: the routine under test runs it with
// exec(), so the action has to come from the event loop.
#include <QApplication>
#include <QDialog>
#include <QFileDialog>
#include <QFileInfo>
#include <QLineEdit>
#include <QTimer>
#include <functional>
#include <gtest/gtest.h>

namespace testsupport {
// The action belongs to the test that asked for it: one left waiting when its test
// ends (no dialog came) is dropped, never run on a dialog of a later test.
inline void quandoAperto(std::function<void(QDialog*)> azione) {
  auto* t = new QTimer;
  t->setInterval(10);
  const ::testing::TestInfo* prova = ::testing::UnitTest::GetInstance()->current_test_info();
  QObject::connect(t, &QTimer::timeout, [t, azione, prova] {
    if (::testing::UnitTest::GetInstance()->current_test_info() != prova) {
      t->stop();
      t->deleteLater();
      return;
    }
    auto* d = qobject_cast<QDialog*>(QApplication::activeModalWidget());
    if (!d || !d->isVisible()) return;
    t->stop();
    t->deleteLater();
    azione(d);
  });
  t->start();
}

// Chooses `percorso` in an open file dialog and accepts it. The dialog reads the folder
// in the background, and selectFile leaves the name box alone once it has the focus:
// the name is typed again until the dialog hands back that file.
inline void scegliFile(QFileDialog* dialogo, const QString& percorso) {
  dialogo->setDirectory(QFileInfo(percorso).path());
  dialogo->selectFile(QFileInfo(percorso).fileName());
  auto* ancora = new QTimer(dialogo);
  QObject::connect(ancora, &QTimer::timeout, dialogo, [dialogo, percorso, volte = 0]() mutable {
    const QStringList scelti = dialogo->selectedFiles();
    if ((scelti.size() == 1 && QFileInfo(scelti.first()) == QFileInfo(percorso)) || ++volte > 500)
      QMetaObject::invokeMethod(dialogo, "accept");
    else if (auto* nome = dialogo->findChild<QLineEdit*>(QStringLiteral("fileNameEdit")))
      nome->setText(QFileInfo(percorso).fileName());
  });
  ancora->start(10);
}
}  // namespace testsupport
