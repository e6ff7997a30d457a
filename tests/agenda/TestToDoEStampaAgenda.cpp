// The to-do pane beside the calendar, on both engines over the factory tables, for the
// entries other areas make: the done toggle with its linked step; and the pages of the
// agenda print in each layout.
#include "AmbienteAgenda.h"
#include "agenda/pagina/NavigatoreDate.h"
#include "agenda/pagina/PaginaAgenda.h"
#include "agenda/pagina/PannelloToDo.h"
#include "agenda/pagina/VistaAgenda.h"
#include "agenda/stampe/StampaAgenda.h"
#include "shared/dati/AzioniRecord.h"
#include "shared/dati/FileSistema.h"
#include "shared/griglie/ModelloTabella.h"
#include "shared/servizi/ServiziAree.h"
#include "shared/griglie/VistaGriglia.h"
#include "support/Attesa.h"
#include "support/Utente.h"

#include <QAction>
#include <QHeaderView>
#include <QMenu>
#include <QPushButton>
#include <QRadioButton>
#include <QTabBar>
#include <QTest>
#include <QTimer>
#include <QUrl>

using namespace prova;

namespace {

// Fixture run once per database engine. The rows go in before the page exists, so the page finds
// them when it opens; a row added later by a test needs a refresh of the table.
class ToDoEStampa : public AmbienteAgenda {
 protected:
  void SetUp() override {
    AmbienteAgenda::SetUp();
    // An ASSERT that fails in the base SetUp returns from that function only, so without this
    // check the page would be built on a half-made environment.
    if (HasFatalFailure()) return;
    ASSERT_TRUE(temp.isValid());
    // A global, so TearDown has to clear it before the temporary folder goes away with the
    // fixture.
    shared::TempPath = temp.path();
    voce(mario, "Richiedere la visura", false, 4);
    voce(mario, "Archiviare le tavole", false, 1);
    voce(mario, "Pagare il bollo", true, 2);
    voce(luca, "Di Luca", false, 0);
    pagina = std::make_unique<PaginaAgenda>();
    pagina->resize(1200, 780);
    pagina->show();
    pagina->activateWindow();
    pagina->dopoAccesso();
    ASSERT_TRUE(testsupport::attendiFinche([&] { return pagina->isActiveWindow(); }));
    RisponditoreMessaggi::azzera();
  }
  void TearDown() override {
    // The page goes first, while the tables it works on, set up by the base class, still exist.
    pagina.reset();
    shared::TempPath.clear();
    AmbienteAgenda::TearDown();
  }
  qint64 voce(qint64 chi, const char* testo, bool fatto, int priorita, int tipoLink = 0, qint64 link = 0) {
    EXPECT_TRUE(dati().execute(QStringLiteral("INSERT INTO TODOLIST (IDUTENTE, DESCRIZIONE, DONE, PRIORITA, ORDINE, TIPOLINK, "
                                              "IDLINK) VALUES (?, ?, ?, ?, ?, ?, ?)"),
                               {chi, QString::fromUtf8(testo), fatto, priorita, ++ordine, tipoLink, link}));
    return valore(QStringLiteral("SELECT MAX(IDUNICO) FROM TODOLIST")).toLongLong();
  }
  PannelloToDo* todo() { return pagina->ToDo; }
  // The grid's first column as the user reads it, top to bottom.
  QString righe() {
    QStringList l;
    QAbstractItemModel* m = todo()->GridTODOLIST->model();
    for (int r = 0; m && r < m->rowCount(); ++r) l << m->index(r, 0).data().toString();
    return l.join(QStringLiteral(" | "));
  }
  // Makes the first row with exactly that text current. A missing text records a failure but
  // doesn't stop the test, and the current row stays as it was.
  void vaiA(const QString& testo) {
    QAbstractItemModel* m = todo()->GridTODOLIST->model();
    for (int r = 0; r < m->rowCount(); ++r)
      if (m->index(r, 0).data().toString() == testo) {
        todo()->GridTODOLIST->setCurrentIndex(m->index(r, 0));
        return;
      }
    ADD_FAILURE() << "nessuna riga " << testo.toStdString();
  }
  // The pop-up of the grid opened on the row of that text (on the empty grid when none),
  // and its entry clicked.
  bool voceMenu(const QString& riga, const QString& voce) {
    QAbstractItemView* g = todo()->GridTODOLIST;
    // A point 10 pixels above the bottom edge is empty only while the rows don't fill the
    // viewport.
    if (riga.isEmpty()) return u.menuContestuale(g->viewport(), QPoint(g->viewport()->width() / 2, g->viewport()->height() - 10), {voce});
    // The cell is looked up by column title and text, so the title is read from the model instead
    // of being repeated here.
    return u.menuContestuale(g, u.cella(g, g->model()->headerData(0, Qt::Horizontal).toString(), riga), {voce});
  }
  testsupport::Utente u;
  std::unique_ptr<PaginaAgenda> pagina;
  QTemporaryDir temp;
  // Last ORDINE given out. Each test gets a new fixture, so the rows of SetUp take 1 to 4 and the
  // first one a test adds takes 5.
  int ordine = 0;
};

}  // namespace

TEST_P(ToDoEStampa, FattoDiUnaFaseCollegata) {
  ASSERT_TRUE(dati().execute(QStringLiteral("INSERT INTO ITER (DESCRIZIONE) VALUES ('Deposito in comune')")));
  const qint64 iter = valore(QStringLiteral("SELECT MAX(IDUNICO) FROM ITER")).toLongLong();
  voce(mario, "Depositare la pratica", false, 0, shared::LinkIter, iter);
  // The row was written straight to the database after the page had opened, so the grid can't show
  // it until the table is read again.
  main->TableTODOLIST.refresh();
  ASSERT_TRUE(voceMenu(QStringLiteral("Depositare la pratica"), QStringLiteral("Segna come già fatto")));
  // Marking the entry done must also complete the linked ITER step: who did it is the user of the
  // entry, and the date is filled in.
  EXPECT_EQ(valore(QStringLiteral("SELECT FATTODA FROM ITER WHERE IDUNICO = ?"), {iter}).toLongLong(), mario);
  EXPECT_FALSE(valore(QStringLiteral("SELECT FATTOIL FROM ITER WHERE IDUNICO = ?"), {iter}).isNull());
  // The entry is now done, so finished activities have to be shown before its row can be found
  // again. The menu is opened on another row, which is still to do and therefore visible.
  ASSERT_TRUE(voceMenu(QStringLiteral("Richiedere la visura"), QStringLiteral("Visualizza anche le attività terminate")));
  ASSERT_TRUE(voceMenu(QStringLiteral("Depositare la pratica"), QStringLiteral("Segna come da fare")));
  EXPECT_TRUE(valore(QStringLiteral("SELECT FATTODA FROM ITER WHERE IDUNICO = ?"), {iter}).isNull());
}

TEST(StampaAgendaPagine, PeriodiDiOgniLayout) {
  struct Caso {
    LayoutAgenda layout;
    QDate dal, al;
    QList<QDate> pagine;
  };
  const Caso casi[] = {
      {LayoutAgenda::Giornaliera, {2025, 3, 3}, {2025, 3, 3}, {{2025, 3, 3}}},
      {LayoutAgenda::Planner, {2025, 3, 3}, {2025, 3, 5}, {{2025, 3, 3}, {2025, 3, 4}, {2025, 3, 5}}},
      // A Wednesday to the next Tuesday: the two weeks from their Mondays.
      {LayoutAgenda::Settimanale, {2025, 3, 5}, {2025, 3, 11}, {{2025, 3, 3}, {2025, 3, 10}}},
      // The month view of March 2025 runs from 24 February to 6 April: March only.
      {LayoutAgenda::Mensile, {2025, 2, 24}, {2025, 4, 6}, {{2025, 3, 1}}},
      {LayoutAgenda::Mensile, {2025, 3, 20}, {2025, 3, 25}, {{2025, 3, 1}}},
      {LayoutAgenda::Annuale, {2024, 12, 30}, {2025, 2, 2}, {{2025, 1, 1}}},
  };
  for (const Caso& c : casi) EXPECT_EQ(PagineStampaAgenda(c.layout, c.dal, c.al), c.pagine) << int(c.layout);
  // 2025 has 365 days but only 62 pages are expected, so a long daily range is cut short.
  EXPECT_EQ(PagineStampaAgenda(LayoutAgenda::Giornaliera, {2025, 1, 1}, {2025, 12, 31}).size(), 62);
}

// Gives the TEST_P above its engines; without it that test would have no instances. The plain TEST
// on the pages needs no database and runs once.
QUORLEN_SU_OGNI_MOTORE(ToDoEStampa);
