// The user driver refuses what a person could not do, each time with its reason and
// a picture of the whole screen, and does what a person can: click, type, pick from
// menus, edit a cell through its editor, answer a real message box.
#include "support/Utente.h"

#include "support/Attesa.h"

#include <QApplication>
#include <QCheckBox>
#include <QComboBox>
#include <QCompleter>
#include <QDialog>
#include <QDir>
#include <QFileInfo>
#include <QHBoxLayout>
#include <QLabel>
#include <QLineEdit>
#include <QMainWindow>
#include <QMenu>
#include <QMenuBar>
#include <QMessageBox>
#include <QPushButton>
#include <QStandardItemModel>
#include <QTableView>
#include <QTest>
#include <QTextEdit>
#include <QTimer>
#include <QVBoxLayout>
#include <gtest/gtest-spi.h>
#include <gtest/gtest.h>
#include <memory>

using testsupport::Utente;

namespace {

// A small window with a field, two buttons, a grid (one editable column, one not)
// and a menu bar; shown and active at the screen's top left.
class Finestra : public QMainWindow {
 public:
  Finestra() {
    setWindowTitle(QStringLiteral("Prova"));
    auto* centro = new QWidget;
    auto* v = new QVBoxLayout(centro);
    auto* riga = new QHBoxLayout;
    auto* etichetta = new QLabel(QStringLiteral("Nome:"));
    nome = new QLineEdit;
    riga->addWidget(etichetta);
    riga->addWidget(nome);
    v->addLayout(riga);
    auto* rigaTipo = new QHBoxLayout;
    auto* etichettaTipo = new QLabel(QStringLiteral("&Tipo:"));
    tipo = new QComboBox;
    tipo->addItems({QStringLiteral("Alfa"), QStringLiteral("Beta"), QStringLiteral("Gamma")});
    etichettaTipo->setBuddy(tipo);
    rigaTipo->addWidget(etichettaTipo);
    rigaTipo->addWidget(tipo);
    v->addLayout(rigaTipo);
    ok = new QPushButton(QStringLiteral("&Registra"));
    v->addWidget(ok);
    elimina = new QPushButton(QStringLiteral("Elimina"));
    v->addWidget(elimina);
    // Stretched across the window: its middle lies beyond its caption.
    urgente = new QCheckBox(QStringLiteral("Urgente"));
    v->addWidget(urgente);
    modello.setHorizontalHeaderLabels({QStringLiteral("Descrizione"), QStringLiteral("Totale")});
    for (int r = 0; r < 3; ++r) {
      auto* d = new QStandardItem(QStringLiteral("Riga %1").arg(r + 1));
      auto* t = new QStandardItem(QStringLiteral("%1,00").arg(r * 10));
      t->setEditable(false);
      modello.appendRow({d, t});
    }
    griglia = new QTableView;
    griglia->setModel(&modello);
    griglia->setContextMenuPolicy(Qt::CustomContextMenu);
    QObject::connect(griglia, &QWidget::customContextMenuRequested, griglia, [this](const QPoint& p) {
      QMenu m;
      m.addAction(QStringLiteral("Copia riga"), [this] { ++copiate; });
      m.addAction(QStringLiteral("Elimina riga"), [this] {
        risposta = QMessageBox::question(this, QStringLiteral("Conferma"), QStringLiteral("Eliminare la riga?"));
      });
      m.exec(griglia->viewport()->mapToGlobal(p));
    });
    v->addWidget(griglia);
    setCentralWidget(centro);
    QMenu* file = menuBar()->addMenu(QStringLiteral("&File"));
    file->addAction(QStringLiteral("Apri ..."), [this] { ++aperti; });
    QMenu* altro = file->addMenu(QStringLiteral("Altro"));
    altro->addAction(QStringLiteral("Informazioni ..."), [this] {
      risposta = QMessageBox::question(this, QStringLiteral("Domanda"), QStringLiteral("Procedere?"));
    });
    QObject::connect(ok, &QPushButton::clicked, [this] { ++registrati; });
    setGeometry(40, 40, 600, 500);
  }
  QLineEdit* nome;
  QComboBox* tipo;
  QPushButton* ok;
  QPushButton* elimina;
  QCheckBox* urgente;
  QTableView* griglia;
  QStandardItemModel modello;
  int registrati = 0, aperti = 0, copiate = 0;
  int risposta = 0;
};

class Driver : public ::testing::Test {
 protected:
  void SetUp() override {
    f = std::make_unique<Finestra>();
    f->show();
    f->activateWindow();
    ASSERT_TRUE(QTest::qWaitForWindowActive(f.get()));
  }
  // The refusal's picture was saved and named in its reason's failure.
  static bool fotoSalvata() {
    const QDir d(QCoreApplication::applicationDirPath() + QStringLiteral("/schermo"));
    for (const QFileInfo& i : d.entryInfoList({QStringLiteral("*rifiuto.png")}, QDir::Files))
      if (i.lastModified().secsTo(QDateTime::currentDateTime()) < 30) return true;
    return false;
  }
  std::unique_ptr<Finestra> f;
};

TEST_F(Driver, FaCioCheFarebbeUnaPersona) {
  Utente u;
  ASSERT_TRUE(u.compila(QStringLiteral("Nome:"), QStringLiteral("Rossi")));
  EXPECT_EQ(f->nome->text(), QStringLiteral("Rossi"));
  ASSERT_TRUE(u.clicca(QStringLiteral("Registra")));
  EXPECT_EQ(f->registrati, 1);
  // A check box as wide as its row, clicked on its box and caption.
  ASSERT_TRUE(u.clicca(QStringLiteral("Urgente")));
  EXPECT_TRUE(f->urgente->isChecked());
  // A drop-down list opened with the mouse and its entry clicked.
  ASSERT_TRUE(u.scegli(QStringLiteral("Tipo:"), QStringLiteral("Gamma")));
  EXPECT_EQ(f->tipo->currentText(), QStringLiteral("Gamma"));
  // Alt and the underlined letter, as the keyboard does.
  f->nome->setFocus();
  ASSERT_TRUE(u.premi(Qt::Key_R, Qt::AltModifier));
  EXPECT_EQ(f->registrati, 2);
  ASSERT_TRUE(u.menu({QStringLiteral("File"), QStringLiteral("Apri ...")}));
  EXPECT_EQ(f->aperti, 1);
  // A real message box, reached through a submenu and answered by its button.
  u.rispondi(QStringLiteral("No"), QStringLiteral("Procedere?"));
  ASSERT_TRUE(u.menu({QStringLiteral("File"), QStringLiteral("Altro"), QStringLiteral("Informazioni ...")}));
  ASSERT_TRUE(u.attendiRisposte());
  EXPECT_EQ(f->risposta, QMessageBox::No);
  EXPECT_EQ(u.messaggi(), QStringList{QStringLiteral("Domanda: Procedere?")});
  // The grid's cell through its own editor, and its pop-up menu on a row.
  QAbstractItemView* g = u.griglia(QStringLiteral("Descrizione"));
  ASSERT_EQ(g, f->griglia);
  ASSERT_TRUE(u.scriviCella(g, u.cella(g, QStringLiteral("Descrizione"), QStringLiteral("Riga 2")), QStringLiteral("Seconda")));
  EXPECT_EQ(f->modello.item(1, 0)->text(), QStringLiteral("Seconda"));
  ASSERT_TRUE(u.scriviCella(g, u.cella(g, QStringLiteral("Descrizione"), QStringLiteral("Riga 3")), QStringLiteral("Terza"),
                            Utente::Avvio::F2));
  EXPECT_EQ(f->modello.item(2, 0)->text(), QStringLiteral("Terza"));
  // An empty text clears the cell.
  ASSERT_TRUE(u.scriviCella(g, u.cella(g, QStringLiteral("Descrizione"), QStringLiteral("Terza")), QString()));
  EXPECT_EQ(f->modello.item(2, 0)->text(), QString());
  ASSERT_TRUE(u.scriviCella(g, g->model()->index(2, 0), QStringLiteral("Terza")));
  ASSERT_TRUE(u.menuContestuale(g, u.cella(g, QStringLiteral("Totale"), QStringLiteral("Terza")), {QStringLiteral("Copia riga")}));
  EXPECT_EQ(f->copiate, 1);
  // The whole screen: the window at its place, the rest the desktop's.
  const QImage s = Utente::schermo();
  EXPECT_EQ(s.size(), QSize(1280, 800));
  EXPECT_EQ(s.pixelColor(1200, 700), QColor(58, 110, 165));
  EXPECT_NE(s.pixelColor(300, 300), QColor(58, 110, 165));
}

// Keys go where a keyboard sends them: an open pop-up takes them before the focused
// field. A completer's list closes on Tab, taking the focus on; a combo's list on Esc,
// the choice unchanged.
TEST_F(Driver, ITastiVannoAlMenuAperto) {
  auto* completamento = new QCompleter(QStringList{QStringLiteral("Roma"), QStringLiteral("Rovigo")}, f->nome);
  f->nome->setCompleter(completamento);
  Utente u;
  ASSERT_TRUE(u.compila(QStringLiteral("Nome:"), QStringLiteral("Ro"), false));
  ASSERT_TRUE(testsupport::attendiFinche([&] { return completamento->popup()->isVisible(); }));
  ASSERT_TRUE(u.scrivi(QStringLiteral("m")));
  ASSERT_TRUE(u.premi(Qt::Key_Tab));
  EXPECT_FALSE(completamento->popup()->isVisible());
  EXPECT_EQ(f->nome->text(), QStringLiteral("Rom"));
  EXPECT_FALSE(f->nome->hasFocus());
  ASSERT_TRUE(u.clicca(f->tipo));
  ASSERT_TRUE(testsupport::attendiFinche([&] { return f->tipo->view()->isVisible(); }));
  ASSERT_TRUE(u.premi(Qt::Key_Down));
  ASSERT_TRUE(u.premi(Qt::Key_Escape));
  EXPECT_FALSE(f->tipo->view()->isVisible());
  EXPECT_EQ(f->tipo->currentText(), QStringLiteral("Alfa"));
  EXPECT_TRUE(f->tipo->hasFocus());
}

// A text box is clicked in its middle, on the page its viewport shows, and typed into.
TEST_F(Driver, CasellaDiTestoCliccataNelSuoMezzo) {
  auto* testo = new QTextEdit(f->centralWidget());
  static_cast<QVBoxLayout*>(f->centralWidget()->layout())->addWidget(testo);
  testo->show();
  ASSERT_TRUE(testsupport::attendiFinche([&] { return testo->isVisible(); }));
  Utente u;
  ASSERT_TRUE(u.clicca(testo)) << u.ultimoRifiuto().toStdString();
  ASSERT_TRUE(testsupport::attendiFinche([&] { return testo->hasFocus(); }));
  ASSERT_TRUE(u.scrivi(QStringLiteral("Saluti")));
  EXPECT_EQ(testo->toPlainText(), QStringLiteral("Saluti"));
}

// A check box stretched across its row is clicked on its box and caption, where it
// reacts, not in the empty middle of the row.
TEST_F(Driver, CasellaLargaCliccataSullaSpunta) {
  auto* casella = new QCheckBox(QStringLiteral("Invio"), f->centralWidget());
  static_cast<QVBoxLayout*>(f->centralWidget()->layout())->addWidget(casella);
  casella->show();
  ASSERT_TRUE(testsupport::attendiFinche([&] { return casella->isVisible() && casella->width() > 300; }));
  Utente u;
  ASSERT_TRUE(u.clicca(QStringLiteral("Invio")));
  EXPECT_TRUE(casella->isChecked());
  ASSERT_TRUE(u.clicca(casella));
  EXPECT_FALSE(casella->isChecked());
}

// A grid's check cell is clicked on its box, where the view toggles it; a cell with
// no box is refused with its reason.
TEST_F(Driver, CellaDiSpuntaCliccataSullaCasella) {
  f->modello.setHorizontalHeaderLabels({QStringLiteral("Descrizione"), QStringLiteral("Totale"), QStringLiteral("Fatto")});
  for (int r = 0; r < 3; ++r) {
    auto* fatto = new QStandardItem;
    fatto->setCheckable(true);
    fatto->setCheckState(Qt::Unchecked);
    f->modello.setItem(r, 2, fatto);
  }
  f->griglia->setColumnWidth(2, 200);  // its middle far from its box
  Utente u;
  QAbstractItemView* g = u.griglia(QStringLiteral("Fatto"));
  ASSERT_NE(g, nullptr);
  // Its middle does nothing, as for a person.
  ASSERT_TRUE(u.cliccaCella(g, f->modello.index(1, 2)));
  EXPECT_EQ(f->modello.item(1, 2)->checkState(), Qt::Unchecked);
  ASSERT_TRUE(u.spuntaCella(g, f->modello.index(1, 2)));
  EXPECT_EQ(f->modello.item(1, 2)->checkState(), Qt::Checked);
  ASSERT_TRUE(u.spuntaCella(g, f->modello.index(1, 2)));
  EXPECT_EQ(f->modello.item(1, 2)->checkState(), Qt::Unchecked);
  EXPECT_NONFATAL_FAILURE(u.spuntaCella(g, f->modello.index(1, 0)), "non ha una casella di spunta");
}

// A list that is already open (as a grid's cell editor opens it) is picked from, not
// closed by a second click on its combo.
TEST_F(Driver, ElencoGiaApertoScelto) {
  Utente u;
  f->tipo->showPopup();
  ASSERT_TRUE(testsupport::attendiFinche([&] { return f->tipo->view()->isVisible(); }));
  ASSERT_TRUE(u.scegli(f->tipo, QStringLiteral("Gamma")));
  EXPECT_EQ(f->tipo->currentText(), QStringLiteral("Gamma"));
  EXPECT_FALSE(f->tipo->view()->isVisible());
}

// Every refusal fails the test with its reason and leaves a picture of the screen.
TEST_F(Driver, OgniRifiutoDiceIlPerche) {
  Utente u;
  struct Caso {
    const char* nome;
    std::function<void()> prepara;
    std::function<void()> azione;
    const char* motivo;
  };
  QWidget copertura;
  const Caso casi[] = {
      {"fuori dallo schermo", [&] { f->move(1000, 40); }, [&] { u.clicca(f->ok); }, "oltre il bordo destro"},
      {"nascosto", [&] { f->elimina->hide(); }, [&] { u.clicca(f->elimina); }, "non è visibile"},
      {"disabilitato", [&] { f->ok->setEnabled(false); }, [&] { u.clicca(QStringLiteral("Registra")); }, "è disabilitato"},
      {"coperto da un'altra finestra",
       [&] {
         copertura.setWindowTitle(QStringLiteral("Sopra"));
         const QPoint centro = f->ok->mapToGlobal(f->ok->rect().center());
         copertura.setGeometry(centro.x() - 50, centro.y() - 30, 100, 60);
         copertura.show();
         copertura.activateWindow();
         EXPECT_TRUE(QTest::qWaitForWindowActive(&copertura));
       },
       [&] { u.clicca(f->ok); }, "è coperto da QWidget «Sopra» della finestra «Sopra»"},
      {"voce di menu assente", [] {}, [&] { u.menu({QStringLiteral("File"), QStringLiteral("Chiudi")}); },
       "nessuna voce «Chiudi» nel menu; ci sono: Apri ..., Altro"},
      {"cella senza editor", [] {},
       [&] {
         QAbstractItemView* g = u.griglia(QStringLiteral("Totale"));
         u.scriviCella(g, u.cella(g, QStringLiteral("Totale"), QStringLiteral("Riga 1")), QStringLiteral("5"));
       },
       "la cella «Totale» (riga 1) non apre un editor"},
      // A row the program hides (a right this product does not sell) is no place to click.
      {"cella di una riga nascosta", [&] { f->griglia->setRowHidden(1, true); },
       [&] {
         QAbstractItemView* g = u.griglia(QStringLiteral("Descrizione"));
         u.cliccaCella(g, g->model()->index(1, 0));
       },
       "la cella «Descrizione» (riga 2) non si vede in"},
  };
  for (const Caso& c : casi) {
    SCOPED_TRACE(c.nome);
    SetUp();
    c.prepara();
    QApplication::processEvents();
    EXPECT_NONFATAL_FAILURE(c.azione(), c.motivo);
    EXPECT_TRUE(fotoSalvata());
    copertura.hide();
  }
}

// A modal window nobody said anything for is pictured and closed: the test goes on.
TEST_F(Driver, UnaFinestraInattesaNonBloccaLaProva) {
  Utente u;
  QObject::connect(f->elimina, &QPushButton::clicked, f.get(),
                   [this] { QMessageBox::warning(f.get(), QStringLiteral("Attenzione"), QStringLiteral("Eliminare?")); });
  EXPECT_NONFATAL_FAILURE(u.clicca(QStringLiteral("Elimina")), "nessuno attendeva: Attenzione: Eliminare?");
}

// A box the program's timer opens while the test only waits holds that wait under its
// own loop, where no action of the test can come: after a longer while it is refused
// and closed too, and the wait ends instead of hanging.
TEST_F(Driver, UnaFinestraApertaDuranteLAttesaNonLaFerma) {
  Utente u;
  QTimer::singleShot(0, f.get(), [this] {
    QMessageBox::warning(f.get(), QStringLiteral("Attenzione"), QStringLiteral("Data non valida"));
  });
  EXPECT_NONFATAL_FAILURE(testsupport::attendiFinche([] { return false; }, 200), "nessuno attendeva: Attenzione: Data non valida");
  EXPECT_EQ(QApplication::activeModalWidget(), nullptr);
}

// A window a modal dialog opens over itself (not modal, its child) is on top, and
// its buttons take a person's clicks.
TEST_F(Driver, LaFinestraApertaDalDialogoModaleGliStaSopra) {
  Utente u;
  int acquisite = 0;
  QObject::connect(f->elimina, &QPushButton::clicked, f.get(), [this, &acquisite] {
    QDialog d(f.get());
    d.setWindowTitle(QStringLiteral("Dettaglio"));
    auto* chiudi = new QPushButton(QStringLiteral("Chiudi"), &d);
    QObject::connect(chiudi, &QPushButton::clicked, &d, &QDialog::reject);
    auto* pagine = new QDialog(&d);
    pagine->setModal(false);
    pagine->setWindowTitle(QStringLiteral("Pagine"));
    auto* acquisisci = new QPushButton(QStringLiteral("Acquisisci"), pagine);
    QObject::connect(acquisisci, &QPushButton::clicked, pagine, [&acquisite] { ++acquisite; });
    d.setGeometry(100, 100, 300, 200);
    QTimer::singleShot(0, pagine, [pagine, &d] {
      pagine->setGeometry(d.geometry());  // right over its dialog
      pagine->show();
    });
    d.exec();
  });
  u.quandoAppare(
      [&] {
        ASSERT_TRUE(u.attendiFinestra(QStringLiteral("Pagine")));
        auto* pagine = u.finestra()->findChild<QDialog*>();
        ASSERT_NE(pagine, nullptr);
        EXPECT_TRUE(u.clicca(QStringLiteral("Acquisisci"), pagine));
        pagine->close();
        u.clicca(QStringLiteral("Chiudi"));
      },
      QStringLiteral("Dettaglio"));
  ASSERT_TRUE(u.clicca(QStringLiteral("Elimina")));
  ASSERT_TRUE(u.attendiRisposte());
  EXPECT_EQ(acquisite, 1);
}

// A pop-up entry that asks a question: the box is answered and closes, whether the
// grid builds its pop-up itself or shows its own actions.
TEST_F(Driver, LaDomandaDelMenuContestualeHaRisposta) {
  auto* azioni = new QTableView;
  azioni->setModel(&f->modello);
  azioni->setContextMenuPolicy(Qt::ActionsContextMenu);
  auto* elimina = new QAction(QStringLiteral("Elimina"), azioni);
  QObject::connect(elimina, &QAction::triggered, f.get(), [this] {
    f->risposta = QMessageBox::question(f.get(), QStringLiteral("Conferma"), QStringLiteral("Eliminare la riga?"));
  });
  azioni->addAction(elimina);
  static_cast<QVBoxLayout*>(f->centralWidget()->layout())->addWidget(azioni);
  ASSERT_TRUE(testsupport::attendiFinche([&] { return azioni->isVisible() && azioni->height() > 60; }));
  struct Caso {
    const char* nome;
    QAbstractItemView* griglia;
    QString voce;
    QString pulsante;
    int attesa;
  };
  const Caso casi[] = {
      {"menu fatto dalla griglia", f->griglia, QStringLiteral("Elimina riga"), QStringLiteral("Yes"), QMessageBox::Yes},
      {"azioni della griglia", azioni, QStringLiteral("Elimina"), QStringLiteral("No"), QMessageBox::No},
      {"di nuovo, dopo una risposta", f->griglia, QStringLiteral("Elimina riga"), QStringLiteral("No"), QMessageBox::No},
  };
  Utente u;
  for (const Caso& c : casi) {
    SCOPED_TRACE(c.nome);
    f->risposta = 0;
    u.rispondi(c.pulsante, QStringLiteral("Eliminare la riga?"));
    ASSERT_TRUE(u.menuContestuale(c.griglia, c.griglia->model()->index(1, 1), {c.voce}));
    ASSERT_TRUE(u.attendiRisposte());
    EXPECT_EQ(f->risposta, c.attesa);
    EXPECT_EQ(QApplication::activeModalWidget(), nullptr);
  }
  // A button's drop-down menu, opened on the press as well: its entry asks too.
  auto* operazioni = new QPushButton(QStringLiteral("Operazioni"));
  auto* menuOperazioni = new QMenu(operazioni);
  menuOperazioni->addAction(elimina);
  operazioni->setMenu(menuOperazioni);
  static_cast<QVBoxLayout*>(f->centralWidget()->layout())->addWidget(operazioni);
  ASSERT_TRUE(testsupport::attendiFinche([&] { return operazioni->isVisible(); }));
  f->risposta = 0;
  u.rispondi(QStringLiteral("Yes"), QStringLiteral("Eliminare la riga?"));
  ASSERT_TRUE(u.menuPulsante(QStringLiteral("Operazioni"), {QStringLiteral("Elimina")}));
  ASSERT_TRUE(u.attendiRisposte());
  EXPECT_EQ(f->risposta, QMessageBox::Yes);
  // The grid still takes its own pop-up afterwards.
  ASSERT_TRUE(u.menuContestuale(f->griglia, f->griglia->model()->index(0, 1), {QStringLiteral("Copia riga")}));
  EXPECT_EQ(f->copiate, 1);
}

// A row taller than the grid (a long text on many lines) is clicked, edited and opens
// its pop-up where it shows, not in its middle below the grid's edge.
TEST_F(Driver, RigaPiuAltaDellaGrigliaCliccataDoveSiVede) {
  f->griglia->setRowHeight(1, 3 * f->griglia->viewport()->height());
  Utente u;
  QAbstractItemView* g = u.griglia(QStringLiteral("Descrizione"));
  ASSERT_TRUE(u.scriviCella(g, u.cella(g, QStringLiteral("Descrizione"), QStringLiteral("Riga 2")), QStringLiteral("Alta")));
  EXPECT_EQ(f->modello.item(1, 0)->text(), QStringLiteral("Alta"));
  ASSERT_TRUE(u.menuContestuale(g, u.cella(g, QStringLiteral("Totale"), QStringLiteral("Alta")), {QStringLiteral("Copia riga")}));
  EXPECT_EQ(f->copiate, 1);
}

// A narrow list's entries are laid out wider than the list: the entry is clicked where
// it shows, not in its middle beyond the list's edge.
TEST_F(Driver, VoceDiElencoStrettoCliccataDoveSiVede) {
  auto* anno = new QComboBox(f->centralWidget());
  anno->addItems({QStringLiteral("2018"), QStringLiteral("2019")});
  anno->setFixedWidth(anno->fontMetrics().horizontalAdvance(QStringLiteral("2018")) + 30);
  static_cast<QVBoxLayout*>(f->centralWidget()->layout())->addWidget(anno);
  anno->show();
  ASSERT_TRUE(testsupport::attendiFinche([&] { return anno->isVisible(); }));
  Utente u;
  ASSERT_TRUE(u.scegli(anno, QStringLiteral("2019")));
  EXPECT_EQ(anno->currentText(), QStringLiteral("2019"));
}

}  // namespace
