// The look every window gets from the program, whatever form builds it: a column at
// least as wide as its title, also when a list is reloaded with other titles, and a
// dialog wide enough to show its whole title in the window manager's bar.
#include "shell/Aspetto.h"

#include "support/Attesa.h"

#include <QApplication>
#include <QDialog>
#include <QHeaderView>
#include <QScreen>
#include <QStandardItemModel>
#include <QTableView>
#include <QVBoxLayout>
#include <gtest/gtest.h>

namespace {

int larghezzaTesto(const QFont& f, const QString& t) { return QFontMetrics(f).horizontalAdvance(t); }

TEST(Aspetto, ColonneLargheAlmenoQuantoIlTitolo) {
  shell::InstallaAspetto(*qobject_cast<QApplication*>(QCoreApplication::instance()));
  QStandardItemModel modello(2, 3);
  modello.setHorizontalHeaderLabels({QStringLiteral("N."), QStringLiteral("Moltiplicatore altri immobili"),
                                     QStringLiteral("Descrizione")});
  QTableView vista;
  vista.setModel(&modello);
  vista.horizontalHeader()->setStretchLastSection(true);
  vista.resize(600, 200);
  vista.show();
  QHeaderView* h = vista.horizontalHeader();
  ASSERT_TRUE(testsupport::attendiFinche([&] { return vista.isVisible(); }));
  EXPECT_GE(h->sectionSize(1), larghezzaTesto(h->font(), QStringLiteral("Moltiplicatore altri immobili")));
  // A short title keeps its width: nothing is narrowed.
  EXPECT_EQ(h->sectionSize(0), h->defaultSectionSize());
  // The same list reloaded with a longer title.
  modello.setHorizontalHeaderItem(0, new QStandardItem(QStringLiteral("Richiedente/Intestatario")));
  EXPECT_GE(h->sectionSize(0), larghezzaTesto(h->font(), QStringLiteral("Richiedente/Intestatario")));
}

TEST(Aspetto, DialogoLargoQuantoIlSuoTitolo) {
  shell::InstallaAspetto(*qobject_cast<QApplication*>(QCoreApplication::instance()));
  const QString titolo = QStringLiteral("Stampa registro cespiti ammortizzabili");
  QDialog d;
  d.setWindowTitle(titolo);
  d.setFixedSize(220, 120);
  d.show();
  QFont grassetto = QApplication::font();
  grassetto.setBold(true);
  QString mostrato = titolo;
  if (!QGuiApplication::applicationDisplayName().isEmpty() && !titolo.contains(QGuiApplication::applicationDisplayName()))
    mostrato += QStringLiteral(" — ") + QGuiApplication::applicationDisplayName();
  const int serve = std::min(larghezzaTesto(grassetto, mostrato) + 90, d.screen()->availableGeometry().width());
  EXPECT_TRUE(testsupport::attendiFinche([&] { return d.frameGeometry().width() >= serve; }, 2000))
      << d.frameGeometry().width() << " < " << serve;
  EXPECT_EQ(d.height(), 120);
  EXPECT_TRUE(d.screen()->availableGeometry().contains(d.frameGeometry()));
}

}  // namespace
