// The program-wide fitting of windows (shared::InstallaAdattamentoFinestre), on
// windows made to break it: content larger than the screen, a minimum set by the
// code, a wizard whose pages differ, a window that grows once shown, a long title,
// narrow columns, a combo of long entries. Each window is checked as a person meets
// it (testsupport::DifettiFinestra) and pictured.
#include "shared/griglie/Griglie.h"
#include "shared/moduli/Finestre.h"
#include "support/Attesa.h"
#include "support/ControlloFinestre.h"
#include "support/Utente.h"

#include <QApplication>
#include <QComboBox>
#include <QDialog>
#include <QFormLayout>
#include <QHBoxLayout>
#include <QHeaderView>
#include <QLabel>
#include <QPushButton>
#include <QScreen>
#include <QScrollArea>
#include <QScrollBar>
#include <QTableWidget>
#include <QTest>
#include <QVBoxLayout>
#include <QWizard>
#include <gtest/gtest.h>

using testsupport::Utente;

namespace {

class Adattamento : public ::testing::Test {
 protected:
  void SetUp() override { shared::InstallaAdattamentoFinestre(*qobject_cast<QApplication*>(QCoreApplication::instance())); }
  static QRect area() { return QGuiApplication::primaryScreen()->availableGeometry(); }
  // Shown and active, its queued fitting done.
  static bool mostra(QWidget* w) {
    w->show();
    w->activateWindow();
    if (!QTest::qWaitForWindowActive(w)) return false;
    QTest::qWait(50);
    return true;
  }
  // A dialog: content of the given minimum size above a row of two buttons.
  static std::unique_ptr<QDialog> dialogo(QSize contenuto, const QString& titolo = QStringLiteral("Prova")) {
    auto d = std::make_unique<QDialog>();
    d->setWindowTitle(titolo);
    auto* l = new QVBoxLayout(d.get());
    auto* dentro = new QWidget;
    dentro->setMinimumSize(contenuto);
    // A button at the content's far corner: a person scrolls to it.
    auto* fondo = new QPushButton(QStringLiteral("&Fondo"), dentro);
    fondo->move(contenuto.width() - 100, contenuto.height() - 40);
    l->addWidget(dentro, 1);
    auto* pulsanti = new QHBoxLayout;
    pulsanti->addStretch();
    pulsanti->addWidget(new QPushButton(QStringLiteral("&OK")));
    pulsanti->addWidget(new QPushButton(QStringLiteral("&Annulla")));
    l->addLayout(pulsanti);
    return d;
  }
};

// Content twice the screen scrolls inside a window that fits; the buttons below it stay on screen.
TEST_F(Adattamento, UnContenutoPiuGrandeDelloSchermoScorreDentroLaFinestra) {
  auto d = dialogo(QSize(1900, 1500));
  ASSERT_TRUE(mostra(d.get()));
  Utente u;
  u.fotografa(QStringLiteral("contenuto-grande"));
  EXPECT_EQ(testsupport::DifettiFinestra(d.get()), QStringList());
  auto* scorrimento = d->findChild<QScrollArea*>();
  ASSERT_NE(scorrimento, nullptr);
  EXPECT_FALSE(scorrimento->isAncestorOf(u.pulsante(QStringLiteral("OK"))));
  EXPECT_TRUE(scorrimento->isAncestorOf(u.pulsante(QStringLiteral("Fondo"))));
  // As large as the screen allows.
  EXPECT_GE(d->frameGeometry().width(), area().width() - 8);
}

// A minimum the code set, larger than the screen, gives way to it.
TEST_F(Adattamento, UnMinimoPiuGrandeDelloSchermoCede) {
  auto d = dialogo(QSize(300, 200));
  d->setMinimumSize(1500, 950);
  ASSERT_TRUE(mostra(d.get()));
  EXPECT_EQ(testsupport::DifettiFinestra(d.get()), QStringList());
  EXPECT_LE(d->minimumWidth(), area().width());
}

// A window that fits is left as the code made it, centred over nothing in particular.
TEST_F(Adattamento, UnaFinestraCheStaNelloSchermoNonCambia) {
  auto d = dialogo(QSize(300, 200));
  d->resize(500, 400);
  d->move(300, 200);
  ASSERT_TRUE(mostra(d.get()));
  EXPECT_EQ(d->size(), QSize(500, 400));
  EXPECT_EQ(d->pos(), QPoint(300, 200));
  EXPECT_EQ(d->findChild<QScrollArea*>(), nullptr);
}

// A shown window that grows past the edge is brought back inside.
TEST_F(Adattamento, UnaFinestraCheCresceTornaNelloSchermo) {
  auto d = dialogo(QSize(300, 200));
  d->move(900, 500);
  ASSERT_TRUE(mostra(d.get()));
  d->resize(800, 600);
  QTest::qWait(50);
  EXPECT_EQ(testsupport::FuoriSchermo(d.get()), QStringList());
  EXPECT_EQ(d->size(), QSize(800, 600));
}

// A small dialog with a long title opens wide enough to show it whole.
TEST_F(Adattamento, IlTitoloSiLeggeIntero) {
  auto d = dialogo(QSize(100, 60), QStringLiteral("Stampa elenco delle fatture emesse nel periodo indicato"));
  ASSERT_TRUE(mostra(d.get()));
  EXPECT_EQ(testsupport::TitoloTagliato(d.get()), QStringList());
  EXPECT_GE(d->width(), shared::LarghezzaTitolo(d.get()));
}

// Columns narrower than their titles at opening are widened to them; a stretched one is left alone.
TEST_F(Adattamento, LeColonneSonoLargheQuantoITitoli) {
  QDialog d;
  d.setWindowTitle(QStringLiteral("Colonne"));
  auto* l = new QVBoxLayout(&d);
  auto* g = new QTableWidget(2, 3);
  g->setHorizontalHeaderLabels({QStringLiteral("Totale documento"), QStringLiteral("Imp. non soggetto IVA"),
                                QStringLiteral("Note")});
  g->setColumnWidth(0, 30);
  g->setColumnWidth(1, 40);
  l->addWidget(g);
  d.resize(700, 300);
  ASSERT_TRUE(mostra(&d));
  EXPECT_EQ(testsupport::TitoliColonneTagliati(&d), QStringList());
  EXPECT_GE(g->columnWidth(0), shared::LarghezzaTitoloColonna(g->horizontalHeader(), 0));
}

// A combo of long entries does not widen its window; its list still shows them whole.
TEST_F(Adattamento, UnElencoDiVociLungheNonAllargaLaFinestra) {
  QDialog d;
  d.setWindowTitle(QStringLiteral("Elenco"));
  auto* f = new QFormLayout(&d);
  auto* c = new QComboBox;
  const QString lunga = QStringLiteral("Cassa nazionale di previdenza e assistenza per gli ingegneri e architetti liberi "
                                       "professionisti, sezione dei pensionati e dei loro superstiti");
  c->addItems({QStringLiteral("Breve"), lunga});
  f->addRow(QStringLiteral("Tipologia:"), c);
  ASSERT_TRUE(mostra(&d));
  EXPECT_LE(d.width(), area().width() / 2);
  EXPECT_GE(c->view()->minimumWidth(), c->fontMetrics().horizontalAdvance(lunga));
  Utente u;
  ASSERT_TRUE(u.scegli(QStringLiteral("Tipologia:"), lunga));
  EXPECT_EQ(c->currentText(), lunga);
}

// A wizard sized once for its largest page (a wide one, a tall one, a long subtitle)
// keeps its size and place from page to page, within the screen; a page larger than
// that scrolls inside it.
TEST_F(Adattamento, UnaProceduraGuidataTieneMisuraEPosto) {
  QWizard w;
  w.setWindowTitle(QStringLiteral("Procedura"));
  w.setWizardStyle(QWizard::ClassicStyle);
  w.setButtonText(QWizard::NextButton, QStringLiteral("A&vanti"));
  w.setButtonText(QWizard::BackButton, QStringLiteral("&Indietro"));
  w.setButtonText(QWizard::CancelButton, QStringLiteral("&Annulla"));
  w.setButtonText(QWizard::FinishButton, QStringLiteral("&Fine"));
  auto pagina = [&](QSize minimo, const QString& sottotitolo) {
    auto* p = new QWizardPage;
    p->setTitle(QStringLiteral("Procedura"));
    p->setSubTitle(sottotitolo);
    auto* l = new QVBoxLayout(p);
    auto* dentro = new QLabel(QStringLiteral("Contenuto"));
    dentro->setMinimumSize(minimo);
    l->addWidget(dentro);
    w.addPage(p);
  };
  pagina(QSize(200, 100), QStringLiteral("Breve"));
  pagina(QSize(700, 200), QStringLiteral("Indicare - qualora risultassero mancanti - i dati del soggetto trasmittente "
                                         "e dell'intermediario"));
  pagina(QSize(300, 1400), QStringLiteral("Alta"));
  ASSERT_TRUE(mostra(&w));
  Utente u;
  const QRect prima = w.frameGeometry();
  for (int i = 0; i < 3; ++i) {
    SCOPED_TRACE(i);
    EXPECT_EQ(w.frameGeometry(), prima);
    EXPECT_EQ(testsupport::DifettiFinestra(&w), QStringList());
    u.fotografa(QStringLiteral("procedura-%1").arg(i));
    if (i < 2) {
      ASSERT_TRUE(u.clicca(QStringLiteral("Avanti")));
    }
    QTest::qWait(30);
  }
  // Large enough for the wide page without a sideways scroll.
  EXPECT_GE(w.currentPage()->width(), 700);
  auto* alta = w.currentPage()->findChild<QScrollArea*>();
  ASSERT_NE(alta, nullptr);
  EXPECT_TRUE(alta->verticalScrollBar()->isVisible());
}

}  // namespace
