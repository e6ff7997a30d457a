// The to-do pane beside the calendar and the agenda print, on both engines over the
// factory tables: the range with and without finished items, the two orders, the done
// toggle with its linked step, the switch to the register entries to examine and its
// label texts, the record actions on the grid; the agenda in its four layouts read
// back from the PDF, with a colleague's private event masked.
#include "AmbienteAgenda.h"
#include "agenda/pagina/NavigatoreDate.h"
#include "agenda/pagina/PaginaAgenda.h"
#include "agenda/pagina/PannelloToDo.h"
#include "agenda/pagina/VistaAgenda.h"
#include "agenda/stampe/StampaAgenda.h"
#include "platform/pdf/TestoPdf.h"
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

class ToDoEStampa : public AmbienteAgenda {
 protected:
  void SetUp() override {
    AmbienteAgenda::SetUp();
    if (HasFatalFailure()) return;
    ASSERT_TRUE(temp.isValid());
    shared::TempPath = temp.path();
    shared::ImpostaApritoreUrl([this](const QUrl& indirizzo) {
      aperti << indirizzo.toLocalFile();
      return true;
    });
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
    pagina.reset();
    shared::ImpostaApritoreUrl(nullptr);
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
    if (riga.isEmpty()) return u.menuContestuale(g->viewport(), QPoint(g->viewport()->width() / 2, g->viewport()->height() - 10), {voce});
    return u.menuContestuale(g, u.cella(g, g->model()->headerData(0, Qt::Horizontal).toString(), riga), {voce});
  }
  // The print dialog answered with its choices, then the PDF read back.
  QString stampa(int layout, bool tuttoIlGiorno = false, bool orizzontale = false, int* pagine = nullptr) {
    QTimer::singleShot(0, [&] {
      auto* f = qobject_cast<StampaAgendaForm*>(QApplication::activeModalWidget());
      if (!f) return;
      finestra = f->windowTitle();
      tipoAbilitato = f->RadioButtonTUTTOILGIORNO->isEnabled();
      if (tuttoIlGiorno) f->RadioButtonTUTTOILGIORNO->click();
      if (orizzontale) f->RadioButtonORIZZONTALE->click();
      f->ButtonSTAMPA->click();
    });
    QString percorso;
    EXPECT_TRUE(pagina->EseguiStampaAgenda(layout, &percorso));
    // A copy for a person to look at, beside the screenshots.
    const QString copie = QCoreApplication::applicationDirPath() + QStringLiteral("/screenshots");
    QDir().mkpath(copie);
    const QString copia = copie + QStringLiteral("/agenda_stampa_%1%2.pdf").arg(layout).arg(orizzontale ? "_orizzontale" : "");
    QFile::remove(copia);
    QFile::copy(percorso, copia);
    pdf::TestoPdf t;
    EXPECT_TRUE(t.apri(percorso));
    if (pagine) *pagine = t.numeroPagine();
    if (orizzontale) {
      EXPECT_GT(t.dimensionePagina(1).width(), t.dimensionePagina(1).height());
    }
    return t.testoDocumento(pdf::FormaTesto::Semplice).simplified();
  }
  testsupport::Utente u;
  std::unique_ptr<PaginaAgenda> pagina;
  QTemporaryDir temp;
  QStringList aperti;
  QString finestra;
  bool tipoAbilitato = false;
  int ordine = 0;
};

}  // namespace

TEST_P(ToDoEStampa, IntervalloOrdiniEFatto) {
  // The agenda user's open items, in the manual order, without the "!" column.
  EXPECT_EQ(righe(), QStringLiteral("Richiedere la visura | Archiviare le tavole"));
  EXPECT_TRUE(todo()->GridTODOLIST->isColumnHidden(1));
  // By priority (the dictionary's ascending order): the column shows and the low item
  // comes first; a second click keeps the order chosen.
  ASSERT_TRUE(voceMenu(QStringLiteral("Richiedere la visura"), QStringLiteral("Ordinamento per priorità")));
  EXPECT_TRUE(todo()->perPriorita());
  EXPECT_FALSE(todo()->GridTODOLIST->isColumnHidden(1));
  EXPECT_EQ(righe(), QStringLiteral("Archiviare le tavole | Richiedere la visura"));
  ASSERT_TRUE(voceMenu(QStringLiteral("Richiedere la visura"), QStringLiteral("Ordinamento per priorità")));
  EXPECT_TRUE(todo()->MenuItemINDEXPRIORITA->isChecked());
  EXPECT_FALSE(todo()->MenuItemINDEXMAIN->isChecked());
  ASSERT_TRUE(voceMenu(QStringLiteral("Richiedere la visura"), QStringLiteral("Ordinamento manuale")));
  EXPECT_FALSE(todo()->perPriorita());
  EXPECT_TRUE(todo()->GridTODOLIST->isColumnHidden(1));

  // Done without the finished items shown: the item leaves the list.
  ASSERT_TRUE(voceMenu(QStringLiteral("Richiedere la visura"), QStringLiteral("Segna come già fatto")));
  EXPECT_EQ(righe(), QStringLiteral("Archiviare le tavole"));
  EXPECT_TRUE(valore(QStringLiteral("SELECT DONE FROM TODOLIST WHERE DESCRIZIONE = 'Richiedere la visura'")).toBool());
  EXPECT_FALSE(valore(QStringLiteral("SELECT LASTUPDATE FROM TODOLIST WHERE DESCRIZIONE = 'Richiedere la visura'")).isNull());
  // With the finished items shown they stay, struck out in grey, and the toggle reads "da fare".
  ASSERT_TRUE(voceMenu(QStringLiteral("Archiviare le tavole"), QStringLiteral("Visualizza anche le attività terminate")));
  EXPECT_EQ(righe().count(QStringLiteral(" | ")), 2);
  vaiA(QStringLiteral("Pagare il bollo"));
  const QModelIndex i = todo()->GridTODOLIST->currentIndex();
  EXPECT_TRUE(i.data(Qt::FontRole).value<QFont>().strikeOut());
  EXPECT_EQ(i.data(Qt::ForegroundRole).value<QColor>(), QColor(128, 128, 128));
  ASSERT_TRUE(voceMenu(QStringLiteral("Pagare il bollo"), QStringLiteral("Segna come da fare")));
  EXPECT_FALSE(valore(QStringLiteral("SELECT DONE FROM TODOLIST WHERE DESCRIZIONE = 'Pagare il bollo'")).toBool());
  schermata(pagina.get(), pg() ? "agenda_todo_pg" : "agenda_todo");
}

TEST_P(ToDoEStampa, FattoDiUnaFaseCollegata) {
  ASSERT_TRUE(dati().execute(QStringLiteral("INSERT INTO ITER (DESCRIZIONE) VALUES ('Deposito in comune')")));
  const qint64 iter = valore(QStringLiteral("SELECT MAX(IDUNICO) FROM ITER")).toLongLong();
  voce(mario, "Depositare la pratica", false, 0, shared::LinkIter, iter);
  main->TableTODOLIST.refresh();
  ASSERT_TRUE(voceMenu(QStringLiteral("Depositare la pratica"), QStringLiteral("Segna come già fatto")));
  EXPECT_EQ(valore(QStringLiteral("SELECT FATTODA FROM ITER WHERE IDUNICO = ?"), {iter}).toLongLong(), mario);
  EXPECT_FALSE(valore(QStringLiteral("SELECT FATTOIL FROM ITER WHERE IDUNICO = ?"), {iter}).isNull());
  ASSERT_TRUE(voceMenu(QStringLiteral("Richiedere la visura"), QStringLiteral("Visualizza anche le attività terminate")));
  ASSERT_TRUE(voceMenu(QStringLiteral("Depositare la pratica"), QStringLiteral("Segna come da fare")));
  EXPECT_TRUE(valore(QStringLiteral("SELECT FATTODA FROM ITER WHERE IDUNICO = ?"), {iter}).isNull());
}

TEST_P(ToDoEStampa, RegistroDaEsaminareEAzioni) {
  // One open item left, and an entry of the register to examine.
  dati().execute(QStringLiteral("DELETE FROM TODOLIST WHERE DESCRIZIONE = 'Archiviare le tavole'"));
  ASSERT_TRUE(dati().execute(QStringLiteral("INSERT INTO REGISTRO (DATA, PADRE, DESCRIZIONE, DAESAMINARE, INSERITODA) VALUES (?, 0, ?, ?, ?)"),
                             {QDate(2025, 3, 3), QStringLiteral("Telefonata del geometra"), true, mario}));
  main->TableTODOLIST.refresh();
  todo()->AlternaListaDaEsaminare(false);
  EXPECT_EQ(todo()->cxLabelCONTATTIDAESAMINARE->text(), QStringLiteral("Hai ancora un record del registro da esaminare!"));
  ASSERT_TRUE(u.clicca(QStringLiteral("Hai ancora un record del registro da esaminare!")));
  EXPECT_TRUE(todo()->mostraDaEsaminare());
  EXPECT_EQ(todo()->GridTODOLIST->model()->headerData(0, Qt::Horizontal).toString(), QStringLiteral("Record da esaminare"));
  EXPECT_EQ(righe(), QStringLiteral("Telefonata del geometra"));
  EXPECT_EQ(todo()->cxLabelCONTATTIDAESAMINARE->text(), QStringLiteral("Hai un adempimento nella TO-DO-LIST"));
  ASSERT_TRUE(u.clicca(QStringLiteral("Hai un adempimento nella TO-DO-LIST")));
  EXPECT_FALSE(todo()->mostraDaEsaminare());
  EXPECT_EQ(righe(), QStringLiteral("Richiedere la visura"));
  // Again, and the entry examined in the register's detail: the list empties and the to-do list is back.
  ASSERT_TRUE(u.clicca(QStringLiteral("Hai ancora un record del registro da esaminare!")));
  EXPECT_EQ(righe(), QStringLiteral("Telefonata del geometra"));
  auto& dettaglio = shared::ServiziAree::azioniRecord().dettaglioRegistro;
  const auto prima = dettaglio;
  dettaglio = [this](qint64 voce) {
    return dati().execute(QStringLiteral("UPDATE REGISTRO SET DAESAMINARE = ? WHERE IDUNICO = ?"), {false, voce});
  };
  ASSERT_TRUE(u.doppioClicCella(todo()->GridTODOLIST, u.cella(todo()->GridTODOLIST, QStringLiteral("Record da esaminare"),
                                                             QStringLiteral("Telefonata del geometra"))));
  dettaglio = prima;
  EXPECT_FALSE(todo()->mostraDaEsaminare());
  EXPECT_EQ(righe(), QStringLiteral("Richiedere la visura"));

  // The main window's commands on the focused grid: move down, then delete after the question.
  voce(mario, "Seconda voce", false, 4);  // moves happen among items of one priority
  main->TableTODOLIST.refresh();
  EXPECT_EQ(righe(), QStringLiteral("Richiedere la visura | Seconda voce"));
  ASSERT_TRUE(voceMenu(QStringLiteral("Richiedere la visura"), QStringLiteral("Sposta giu")));
  EXPECT_EQ(righe(), QStringLiteral("Seconda voce | Richiedere la visura"));
  // The question is a real box, answered by its button.
  RisponditoreMessaggi::disattiva();
  u.rispondi(QStringLiteral("OK"), QLatin1String(shared::DomandaEliminaToDoUna));
  ASSERT_TRUE(voceMenu(QStringLiteral("Seconda voce"), QStringLiteral("Elimina")));
  ASSERT_TRUE(u.attendiRisposte());
  EXPECT_EQ(righe(), QStringLiteral("Richiedere la visura"));
  EXPECT_EQ(valore(QStringLiteral("SELECT COUNT(*) FROM TODOLIST WHERE DESCRIZIONE = 'Seconda voce'")).toInt(), 0);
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
  EXPECT_EQ(PagineStampaAgenda(LayoutAgenda::Giornaliera, {2025, 1, 1}, {2025, 12, 31}).size(), 62);
}

TEST_P(ToDoEStampa, AgendaNeiQuattroLayout) {
  pagina->DateNavigator->seleziona(QDate(2025, 3, 3), QDate(2025, 3, 3));
  QApplication::processEvents();
  // Daily, working hours: the morning's event with its place, no hour outside 8-18.
  QString t = stampa(0);
  EXPECT_EQ(finestra, QStringLiteral("Stampa agenda giornaliera"));
  EXPECT_TRUE(tipoAbilitato);
  for (const char* atteso : {"Agenda giornaliera", "MARIO", "Lunedì 3 marzo 2025", "08:00", "17:00",
                             "09:00-10:00 Sopralluogo (Lodi)", "14:00-15:00 Riunione", "Pagina 1 di 1"})
    EXPECT_TRUE(t.contains(QString::fromUtf8(atteso))) << atteso << " in " << t.toStdString();
  EXPECT_FALSE(t.contains(QStringLiteral("07:00")));
  EXPECT_FALSE(t.contains(QStringLiteral("Privato di Luca")));
  EXPECT_EQ(aperti.value(aperti.size() - 1), QFileInfo(temp.filePath(QStringLiteral("Agenda.PDF"))).absoluteFilePath());
  // The whole day.
  t = stampa(0, true);
  EXPECT_TRUE(t.contains(QStringLiteral("00:00")) && t.contains(QStringLiteral("23:00"))) << t.toStdString();

  // Weekly from the view's Monday, in landscape; the all-day leave without a time.
  t = stampa(2, false, true);
  EXPECT_FALSE(tipoAbilitato);
  for (const char* atteso : {"Agenda settimanale dal 03/03/2025 al 09/03/2025", "Lunedì 3 marzo", "Domenica 9 marzo",
                             "09:00 Sopralluogo", "Ferie", "09:00 Consegna", "14:00 Riunione"})
    EXPECT_TRUE(t.contains(QString::fromUtf8(atteso))) << atteso << " in " << t.toStdString();
  EXPECT_FALSE(t.contains(QStringLiteral("00:00 Ferie")));

  // Monthly: the month's name, the week days, the occurrences of the meeting.
  t = stampa(3);
  for (const char* atteso : {"Agenda mensile", "Marzo 2025", "Lunedì", "Domenica", "14:00 Riunione", "09:00 Sopralluogo"})
    EXPECT_TRUE(t.contains(QString::fromUtf8(atteso))) << atteso << " in " << t.toStdString();
  EXPECT_GE(t.count(QStringLiteral("14:00 Riunione")), 10);  // ten daily occurrences

  // Yearly: one page of twelve months.
  int pagine = 0;
  t = stampa(4, false, false, &pagine);
  EXPECT_EQ(pagine, 1);
  for (const char* atteso : {"Anno 2025", "Gennaio", "Marzo", "Dicembre"})
    EXPECT_TRUE(t.contains(QString::fromUtf8(atteso))) << atteso << " in " << t.toStdString();

  // A colleague's agenda: the private event masked.
  pagina->CambiaUtenteAgenda(luca);
  pagina->DateNavigator->seleziona(QDate(2025, 3, 3), QDate(2025, 3, 3));
  QApplication::processEvents();
  t = stampa(0);
  EXPECT_TRUE(t.contains(QStringLiteral("11:00-12:00 Evento privato"))) << t.toStdString();
  EXPECT_TRUE(t.contains(QStringLiteral("Pubblico di Luca")));
  EXPECT_FALSE(t.contains(QStringLiteral("Privato di Luca")));
}

TEST_P(ToDoEStampa, StampaAnnullataNonScriveNulla) {
  QTimer::singleShot(0, [] {
    if (auto* f = qobject_cast<StampaAgendaForm*>(QApplication::activeModalWidget())) f->ButtonANNULLA->click();
  });
  EXPECT_FALSE(pagina->EseguiStampaAgenda(3));
  EXPECT_FALSE(QFile::exists(temp.filePath(QStringLiteral("Agenda.PDF"))));
  EXPECT_TRUE(aperti.isEmpty());
}


namespace {
SchedulerControlEvent* mostratoIn(VistaAgenda* v, const QString& titolo) {
  for (SchedulerControlEvent* e : v->eventiMostrati())
    if (e->Caption() == titolo) return e;
  return nullptr;
}
}  // namespace

TEST_P(ToDoEStampa, TitoloModificatoSulPosto) {
  pagina->DateNavigator->seleziona(QDate(2025, 3, 3), QDate(2025, 3, 3));
  QApplication::processEvents();
  VistaAgenda* v = pagina->Scheduler1;
  // A click selects, a second click on the selected event opens the editor over its box.
  SchedulerControlEvent* e = mostratoIn(v, QStringLiteral("Sopralluogo"));
  ASSERT_NE(e, nullptr);
  const QPoint centro = v->rettangoloEvento(e).center();
  mouse(v, QEvent::MouseButtonPress, centro, Qt::LeftButton);
  mouse(v, QEvent::MouseButtonRelease, centro, Qt::NoButton);
  EXPECT_EQ(v->editorInLinea(), nullptr);
  mouse(v, QEvent::MouseButtonPress, centro, Qt::LeftButton);
  mouse(v, QEvent::MouseButtonRelease, centro, Qt::NoButton);
  ASSERT_NE(v->editorInLinea(), nullptr);
  EXPECT_EQ(v->editorInLinea()->text(), QStringLiteral("Sopralluogo"));
  schermata(pagina.get(), pg() ? "agenda_titolo_sul_posto_pg" : "agenda_titolo_sul_posto");
  QTest::keyClicks(v->editorInLinea(), QStringLiteral("Sopralluogo in cantiere"));
  QTest::keyClick(v->editorInLinea(), Qt::Key_Return);
  EXPECT_EQ(v->editorInLinea(), nullptr);
  EXPECT_EQ(valore(QStringLiteral("SELECT CAPTION FROM SCHEDULER WHERE ID = ?"), {sopralluogo}).toString(),
            QStringLiteral("Sopralluogo in cantiere"));

  // Escape leaves the caption as it was.
  e = mostratoIn(v, QStringLiteral("Sopralluogo in cantiere"));
  ASSERT_NE(e, nullptr);
  v->selezionaEvento(e);
  ASSERT_TRUE(v->modificaInLinea());
  QTest::keyClicks(v->editorInLinea(), QStringLiteral("altro"));
  QTest::keyClick(v->editorInLinea(), Qt::Key_Escape);
  EXPECT_EQ(valore(QStringLiteral("SELECT CAPTION FROM SCHEDULER WHERE ID = ?"), {sopralluogo}).toString(),
            QStringLiteral("Sopralluogo in cantiere"));

  // One occurrence of the daily meeting becomes a changed occurrence; the pattern keeps its caption.
  e = mostratoIn(v, QStringLiteral("Riunione"));
  ASSERT_NE(e, nullptr);
  v->selezionaEvento(e);
  QTest::keyClick(v, Qt::Key_F2);
  ASSERT_NE(v->editorInLinea(), nullptr);
  v->editorInLinea()->setText(QStringLiteral("Riunione di cantiere"));
  QTest::keyClick(v->editorInLinea(), Qt::Key_Enter);
  EXPECT_EQ(valore(QStringLiteral("SELECT CAPTION FROM SCHEDULER WHERE ID = ?"), {riunione}).toString(), QStringLiteral("Riunione"));
  EXPECT_EQ(valore(QStringLiteral("SELECT COUNT(*) FROM SCHEDULER WHERE PARENTID = ? AND CAPTION = 'Riunione di cantiere'"),
                   {riunione})
                .toInt(),
            1);

  // A colleague's agenda: nothing to edit.
  pagina->CambiaUtenteAgenda(luca);
  pagina->DateNavigator->seleziona(QDate(2025, 3, 3), QDate(2025, 3, 3));
  QApplication::processEvents();
  e = mostratoIn(v, QStringLiteral("Pubblico di Luca"));
  ASSERT_NE(e, nullptr);
  v->selezionaEvento(e);
  EXPECT_FALSE(v->modificaInLinea());
}

QUORLEN_SU_OGNI_MOTORE(ToDoEStampa);
