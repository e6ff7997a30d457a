// The "Operazioni" button's menu, chosen from the page on show at each press, the
// timer button, and the record commands' state as the page on show answers it, with
// stand-in pages.
#include "Installazione.h"
#include "platform/db/Query.h"
#include "platform/db/Session.h"
#include "shared/dati/Alberi.h"
#include "shared/moduli/Comandi.h"
#include "shared/moduli/Pagina.h"
#include "shell/CampiSettaggi.h"
#include "shell/MainForm.h"
#include "shell/StatoComandi.h"
#include "support/Attesa.h"
#include "support/Utente.h"

#include <QAction>
#include <QMenu>
#include <QStackedWidget>
#include <QTimer>
#include <QTemporaryDir>
#include <QToolButton>
#include <QTreeView>
#include <QVBoxLayout>
#include <gtest/gtest.h>

using namespace shared;
using shell::OrigineMenuOperazioni;

namespace {

// A page with its own menu; `elimina` says whether its Elimina branch is available.
class PaginaConMenu : public Pagina {
 public:
  explicit PaginaConMenu(int tipo, const QString& voce) : Pagina(tipo), menu(new QMenu(this)) {
    menu->setObjectName(QStringLiteral("Menu") + voce);
    menu->addAction(voce);
  }
  QMenu* menuOperazioni() override { return menu; }
  StatoComando statoComando(int comando, int variante) const override {
    StatoComando s;
    if (comando == 7 && variante == 0) {
      s.gestito = true;
      s.abilitato = elimina;
    }
    return s;
  }
  QMenu* menu;
  bool elimina = false;
};

class Operazioni : public Installazione {
 protected:
  void SetUp() override {
    Installazione::SetUp();
    RegistroPagine::registraIncorporata(PaginaMain::ElencoSoggetti,
                                        [] { return std::make_unique<PaginaConMenu>(0, QStringLiteral("Soggetti")); });
    for (int tipo : {9, 12, 13})
      RegistroPagine::registra(tipo, [tipo] { return std::make_unique<PaginaConMenu>(tipo, TitoloTipoPagina(tipo)); });
    f = std::make_unique<shell::MainForm>();
    f->resize(1100, 750);
    f->show();
    ASSERT_TRUE(testsupport::attendiFinche([&] { return !f->TimerINIZIO->isActive(); }));
    f->PageControlMAIN->setCurrentIndex(1);
  }
  void TearDown() override {
    f.reset();
    RegistroPagine::registraIncorporata(PaginaMain::ElencoSoggetti, {});
    for (int tipo : {9, 12, 13}) RegistroPagine::registra(tipo, {});
    Installazione::TearDown();
  }
  QString menu() const {
    return f->ButtonOPERAZIONI->menu() ? f->ButtonOPERAZIONI->menu()->objectName() : QString();
  }
  std::unique_ptr<shell::MainForm> f;
};

}  // namespace

TEST(SceltaMenuOperazioni, PerPaginaEDidascalia) {
  struct Caso {
    int attiva;
    int pagine;  // 4: no hosted page
    const char* titolo;
    OrigineMenuOperazioni attesa;
  };
  const Caso casi[] = {
      {PaginaMain::ElencoSoggetti, 4, "", OrigineMenuOperazioni::PaginaIncorporata},
      {PaginaMain::RicercaIpertestuale, 4, "", OrigineMenuOperazioni::PaginaIncorporata},
      {PaginaMain::Agenda, 5, "Registro fatture", OrigineMenuOperazioni::PaginaIncorporata},  // a built-in page on show
      {PaginaMain::Vuota, 4, "", OrigineMenuOperazioni::Invariato},
      {4, 5, "Rubrica uffici", OrigineMenuOperazioni::PaginaOspitata},
      {4, 5, "Registro protocolli", OrigineMenuOperazioni::PaginaOspitata},
      {4, 5, "Gestione delle risorse", OrigineMenuOperazioni::PaginaOspitata},
      {4, 5, "Posta", OrigineMenuOperazioni::PaginaOspitata},
      {4, 5, "Registro fatture", OrigineMenuOperazioni::PaginaOspitata},
      {4, 5, "Contabilità ordinaria", OrigineMenuOperazioni::PaginaOspitata},
      {4, 5, "Prima nota", OrigineMenuOperazioni::PaginaOspitata},
      {4, 5, "Registro pratiche", OrigineMenuOperazioni::Invariato},
      {4, 5, "Repertorio telematico", OrigineMenuOperazioni::Invariato},
      {4, 5, "Modulistica PDF", OrigineMenuOperazioni::Invariato},
      {4, 5, "Registro calcoli oneri", OrigineMenuOperazioni::Invariato},
      {4, 5, "Registro calcolo imposte", OrigineMenuOperazioni::Invariato},
      {4, 5, "registro fatture", OrigineMenuOperazioni::Invariato},  // captions compare exactly
  };
  for (const Caso& c : casi)
    EXPECT_EQ(shell::SceltaMenuOperazioni(c.attiva, PaginaMain::Standard, c.pagine, QString::fromUtf8(c.titolo)), c.attesa)
        << c.attiva << " " << c.titolo;
}

TEST_F(Operazioni, MenuDellaPaginaInVistaAdOgniPressione) {
  EXPECT_FALSE(f->ButtonOPERAZIONI->isEnabled());  // until a user signs in
  EXPECT_FALSE(f->ButtonTIMER->isEnabled());
  f->PageControlNAVBAR->setCurrentIndex(PaginaMain::ElencoSoggetti);
  f->ImpostaMenuOperazioni();
  EXPECT_EQ(menu(), QStringLiteral("MenuSoggetti"));
  // "Registro pratiche" has no menu of its own: the button keeps the one it had.
  f->CreaFormInTabSheet(TipoPagina::RegistroPratiche);
  f->ImpostaMenuOperazioni();
  EXPECT_EQ(menu(), QStringLiteral("MenuSoggetti"));
  f->CreaFormInTabSheet(TipoPagina::RegistroFatture);
  f->ImpostaMenuOperazioni();
  EXPECT_EQ(menu(), QStringLiteral("MenuRegistro fatture"));
  f->CreaFormInTabSheet(TipoPagina::ContabilitaOrdinaria);
  f->ImpostaMenuOperazioni();
  EXPECT_EQ(menu(), QStringLiteral("MenuContabilità ordinaria"));
  // Back on the subjects page while the accounting page stays hosted.
  f->PageControlNAVBAR->setCurrentIndex(PaginaMain::ElencoSoggetti);
  f->ImpostaMenuOperazioni();
  EXPECT_EQ(menu(), QStringLiteral("MenuSoggetti"));
  // A freed hosted page takes its menu with it: the button is never left with a dangling one.
  f->CreaFormInTabSheet(TipoPagina::RegistroFatture);
  f->ImpostaMenuOperazioni();
  f->CreaFormInTabSheet(TipoPagina::RegistroPratiche);
  EXPECT_EQ(f->ButtonOPERAZIONI->menu(), nullptr);

  QStringList timer;
  for (QAction* a : f->PopupMenuTIMER->actions()) timer << a->text();
  EXPECT_EQ(timer, (QStringList{QStringLiteral("Avvia timer"), QStringLiteral("Ferma timer"),
                                QStringLiteral("Metti timer in pausa")}));
}

TEST_F(Operazioni, ComandiDiRecordComeDiceLaPagina) {
  // On the login page no record command is usable at all.
  f->PageControlMAIN->setCurrentIndex(0);
  f->UpdateItems();
  EXPECT_FALSE(f->comando(QStringLiteral("btnElimina"))->isEnabled());
  EXPECT_FALSE(f->comando(QStringLiteral("btnCopia"))->isEnabled());
  // The main page, as after a sign-in.
  f->PageControlMAIN->setCurrentIndex(1);
  f->PageControlNAVBAR->setCurrentIndex(PaginaMain::ElencoSoggetti);
  auto* pagina = static_cast<PaginaConMenu*>(f->paginaIncorporata(PaginaMain::ElencoSoggetti));
  ASSERT_NE(pagina, nullptr);
  // The page answers the delete as a real page does, through the main window's action.
  QObject::connect(f->comando(QStringLiteral("ActionELIMINA")), &QAction::triggered, pagina, [] {});
  f->UpdateItems();
  EXPECT_FALSE(f->comando(QStringLiteral("ActionELIMINA"))->isEnabled());
  EXPECT_FALSE(f->comando(QStringLiteral("btnElimina"))->isEnabled());
  EXPECT_TRUE(f->comando(QStringLiteral("ActionAPPENDI"))->isEnabled());  // not answered: left alone
  pagina->elimina = true;
  f->UpdateItems();
  EXPECT_TRUE(f->comando(QStringLiteral("ActionELIMINA"))->isEnabled());
  EXPECT_TRUE(f->comando(QStringLiteral("btnElimina"))->isEnabled());
  // An entry whose area is not there stays disabled.
  EXPECT_FALSE(f->comando(QStringLiteral("btnImputazioneMultiplaSpesePrestazioni"))->isEnabled());
  EXPECT_FALSE(f->comando(QStringLiteral("ButtonVERSIONE"))->isEnabled());
}

TEST(CampiSettaggi, AggiuntiAdUnaTabellaVecchia) {
  QTemporaryDir dir;
  db::Session s(QStringLiteral("SettaggiVecchi"));
  ASSERT_TRUE(s.openFile(dir.filePath(QStringLiteral("sistema.db"))));
  ASSERT_TRUE(s.execute(QStringLiteral("CREATE TABLE SETTAGGI (IDUNICO INTEGER PRIMARY KEY, DATABASE TEXT)")));
  ASSERT_TRUE(s.execute(QStringLiteral("INSERT INTO SETTAGGI (DATABASE) VALUES (?)"), {QStringLiteral("/archivio")}));
  QString e;
  ASSERT_TRUE(shell::AggiungiCampiMancantiSettaggi(s, &e)) << e.toStdString();
  EXPECT_EQ(db::scalar(s, QStringLiteral("SELECT DISPOSITIVOTELEFONICO FROM SETTAGGI")).toInt(), -1);
  // Run again on the table it mended: nothing to add, nothing changed.
  ASSERT_TRUE(s.execute(QStringLiteral("UPDATE SETTAGGI SET DISPOSITIVOTELEFONICO = 2")));
  ASSERT_TRUE(shell::AggiungiCampiMancantiSettaggi(s, &e)) << e.toStdString();
  EXPECT_EQ(db::scalar(s, QStringLiteral("SELECT DISPOSITIVOTELEFONICO FROM SETTAGGI")).toInt(), 2);
}

TEST(EspandiDescrizioneContatti, VoceCheAllargaLeCelle) {
  // A contacts tree with the entry in its pop-up, as the pages that list contacts give it.
  QWidget finestra;
  auto* l = new QVBoxLayout(&finestra);
  auto* albero = new QTreeView;
  l->addWidget(albero);
  QMenu menu;
  QAction* voce = CreaVoceEspandiDescrizioneContatti(&menu, albero);
  albero->setContextMenuPolicy(Qt::CustomContextMenu);
  QObject::connect(albero, &QWidget::customContextMenuRequested, &menu,
                   [&](const QPoint& p) { menu.popup(albero->viewport()->mapToGlobal(p)); });
  finestra.resize(400, 300);
  finestra.show();
  finestra.activateWindow();
  ASSERT_TRUE(testsupport::attendiFinche([&] { return finestra.isActiveWindow(); }));
  testsupport::Utente u;
  EXPECT_EQ(voce->text(), QStringLiteral("Espandi descrizione contatti"));
  EXPECT_FALSE(voce->isChecked());
  EXPECT_FALSE(albero->wordWrap());
  ASSERT_TRUE(u.menuContestuale(albero->viewport(), albero->viewport()->rect().center(), {QStringLiteral("Espandi descrizione contatti")}));
  ASSERT_TRUE(testsupport::attendiFinche([&] { return voce->isChecked(); }));
  EXPECT_TRUE(albero->wordWrap());
  EXPECT_FALSE(albero->uniformRowHeights());
  ASSERT_TRUE(u.menuContestuale(albero->viewport(), albero->viewport()->rect().center(), {QStringLiteral("Espandi descrizione contatti")}));
  ASSERT_TRUE(testsupport::attendiFinche([&] { return !albero->wordWrap(); }));
}
