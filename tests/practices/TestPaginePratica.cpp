// What each page of the practice form prepares when the user switches to it (the
// toolbar's drop-down menu, the works of a D.I.A., the telematic repertory made
// once), the model file of a document row chosen in its dialog, and the iter
// popup's detail item, which says whether it opens or closes the detail.

#include "ArchivioPratiche.h"

#include "practices/form/ComandiRighe.h"
#include "practices/form/DocumentiPratica.h"
#include "shared/griglie/ModelloAlbero.h"
#include "practices/form/SceltePratica.h"
#include "practices/routines/CartellePratica.h"
#include "shared/dati/Globali.h"
#include "shared/servizi/ServiziAree.h"
#include "support/DialogoModale.h"
#include "support/Utente.h"

#include <QFileDialog>
#include <QLineEdit>
#include <QMenu>
#include <QPlainTextEdit>
#include <QStackedWidget>
#include <QTabBar>
#include <QTabWidget>
#include <QTest>
#include <QTimer>
#include <QToolButton>
#include <QTreeView>

namespace practices {
void registraRoutineIter();
}

using namespace practices;
using P = PaginaPratica;

namespace prova {
namespace {

class PaginePratica : public ArchivioPratiche {
 protected:
  void SetUp() override {
    ArchivioPratiche::SetUp();
    if (HasFatalFailure() || IsSkipped()) return;
    registraDocumentiPratica();
    registraScelte();
    registraRoutineIter();
    registraComandiRighe();
    registraAppuntiPratica();
    id = pratica(0);
  }
  void TearDown() override {
    shared::ServiziAree::pratiche().repertorioTelematico = {};
    shared::ModalitaServer = server;
    shared::PercorsoDatabaseServer = percorsoServer;
    ArchivioPratiche::TearDown();
  }
  // A click on the page's tab, as the user makes it.
  static void clicPagina(TPraticaForm& f, P p) {
    QTabBar* barra = f.PageControlPRATICA()->tabBar();
    QTest::mouseClick(barra, Qt::LeftButton, {}, barra->tabRect(int(p)).center());
    ASSERT_EQ(f.paginaCorrente(), p);
  }
  qint64 id = 0;
  const bool server = shared::ModalitaServer;
  const QString percorsoServer = shared::PercorsoDatabaseServer;
  QTemporaryDir radice;
};

// The iter row of that description clicked in the tree, as a person picks it.
bool scegliNodo(testsupport::Utente& u, TPraticaForm& f, const QString& descrizione) {
  QTreeView* albero = f.TreeListITER();
  if (!testsupport::attendiFinche([&] { return albero->model() && albero->model()->rowCount() > 0; })) return false;
  const QModelIndexList trovati =
      albero->model()->match(albero->model()->index(0, 0), Qt::DisplayRole, descrizione, 1, Qt::MatchRecursive);
  return !trovati.isEmpty() && u.cliccaCella(albero, trovati.first());
}

TEST_P(PaginePratica, OgniPaginaPreparaIlMenuEIlSuoContenuto) {
  // A building practice filed as a D.I.A. with two works, one chosen; a plain one.
  const qint64 dia = inserisci(QStringLiteral("INSERT INTO PRATICHEEDILIZIE (IDPRATICA, ORDINE, DESCRIZIONE, DIA) "
                                              "VALUES (?, 1, 'D.I.A. facciata', ?)"),
                               {id, true});
  inserisci(QStringLiteral("INSERT INTO PRATICHEEDILIZIE (IDPRATICA, ORDINE, DESCRIZIONE, DIA) VALUES (?, 2, 'SCIA', ?)"),
            {id, false});
  inserisci(QStringLiteral("INSERT INTO INTERVENTIDIA (IDPRATICAEDILIZIA, DESCRIZIONE, SELEZIONATO) VALUES (?, ?, ?)"),
            {dia, QStringLiteral("Tinteggiatura"), true});
  inserisci(QStringLiteral("INSERT INTO INTERVENTIDIA (IDPRATICAEDILIZIA, DESCRIZIONE, SELEZIONATO) VALUES (?, ?, ?)"),
            {dia, QStringLiteral("Rifacimento intonaco"), false});
  inserisci(QStringLiteral("INSERT INTO INTERVENTIDIA (IDPRATICAEDILIZIA, DESCRIZIONE, SELEZIONATO) VALUES (?, ?, ?)"),
            {dia, QStringLiteral("Nuove grondaie"), true});
  // The repertory's stand-in: what it was asked for, and its own popup menu.
  QStringList repertori;
  shared::ServiziAree::pratiche().repertorioTelematico = [&](QWidget* pagina, const QString& numero) {
    repertori << numero;
    auto* r = new QWidget(pagina);
    r->setObjectName(QStringLiteral("RepertorioTelematicoForm"));
    (new QMenu(r))->setObjectName(QStringLiteral("PopupMenuREPERTORIO"));
    return r;
  };
  HostPratica& h = apriPratica(id);
  TPraticaForm& f = *h.form;
  QToolButton pulsante;
  f.impostaPulsanteMenu(&pulsante);
  const auto menu = [&] { return pulsante.menu() ? pulsante.menu()->objectName() : QStringLiteral("-"); };
  struct Caso {
    P pagina;
    const char* menu;
  };
  const Caso casi[] = {{P::Immobili, "PopupMenuIMMOBILI"}, {P::Iter, "PopupMenuITER"},
                       {P::Documenti, "PopupMenuDOCUMENTI"}, {P::Contatti, "PopupMenuREGISTRO"},
                       {P::AnalisiEconomica, "PopupMenuANALISIECONOMICA"}, {P::DatiGenerali, "PopupMenuPARTI"},
                       {P::Repertorio, "PopupMenuREPERTORIO"}, {P::PraticheEdilizie, "PopupMenuOPERAZIONI"}};
  for (const Caso& c : casi) {
    clicPagina(f, c.pagina);
    EXPECT_EQ(menu(), QLatin1String(c.menu)) << int(c.pagina);
  }
  // The building-practices page: the grid has the focus and the D.I.A.'s chosen works
  // fill the memo, in table order.
  auto* memo = f.findChild<QPlainTextEdit*>(QStringLiteral("MemoINTERVENTIDIA"));
  ASSERT_TRUE(memo);
  EXPECT_EQ(f.window()->focusWidget(), f.findChild<QWidget*>(QStringLiteral("GridPRATICHEEDILIZIE")));
  EXPECT_TRUE(memo->isVisible());
  EXPECT_EQ(memo->toPlainText(), QStringLiteral("Tinteggiatura; Nuove grondaie"));
  f.grab().save(cartellaSchermate() + QStringLiteral("/pagina-edilizie-dia.png"));
  // Moving to the plain building practice hides the works.
  QTest::keyClick(f.findChild<QWidget*>(QStringLiteral("GridPRATICHEEDILIZIE")), Qt::Key_Down);
  EXPECT_EQ(f.TablePRATICHEEDILIZIE.value(QStringLiteral("DESCRIZIONE")).toString(), QStringLiteral("SCIA"));
  EXPECT_FALSE(memo->isVisible());
  EXPECT_FALSE(f.findChild<QWidget*>(QStringLiteral("ButtonINTERVENTIDIA"))->isVisible());
  // Back on the repertory page: the same repertory, not a second one.
  clicPagina(f, P::Repertorio);
  EXPECT_EQ(repertori, QStringList{QStringLiteral("0001/2021")});
  ASSERT_TRUE(f.repertorio());
  EXPECT_TRUE(f.repertorio()->isVisible());
  EXPECT_EQ(f.findChildren<QWidget*>(QStringLiteral("RepertorioTelematicoForm")).size(), 1);
  EXPECT_EQ(menu(), QStringLiteral("PopupMenuREPERTORIO"));
}

TEST_P(PaginePratica, ModelloDelDocumentoSceltoDalSuoDialogo) {
  // The archive folder (in server mode the server's path, on both engines here).
  shared::ModalitaServer = true;
  shared::PercorsoDatabaseServer = radice.path() + QStringLiteral("/Archivio");
  const QString modelli = shared::PercorsoDatabaseServer + QStringLiteral("/MODELLI/");
  const QString altrove = radice.path() + QStringLiteral("/Archivio2/");  // a prefix by text, not by folder
  for (const QString& percorso : QStringList{modelli + QStringLiteral("LETTERA.ROVIV"),
                                            modelli + QStringLiteral("Sotto/VERBALE.ROVIV"), altrove + QStringLiteral("DOMANDA.PDF")}) {
    QDir().mkpath(QFileInfo(percorso).path());
    QFile o(percorso);
    ASSERT_TRUE(o.open(QIODevice::WriteOnly));
  }
  const qint64 passo = iter(id, -id, 1, QStringLiteral("Passo"));
  const qint64 inc = iter(id, passo, 2, QStringLiteral("Incombenza"));
  const qint64 doc = iter(id, inc, 3, QStringLiteral("Lettera al comune"), QStringLiteral("1"));
  TPraticaForm& f = *apriPratica(id).form;
  QMenu componi;
  shared::ServiziAree::pratiche().menuComponiDocumenti = &componi;
  testsupport::Utente u;
  clicPagina(f, P::Iter);
  ASSERT_TRUE(scegliNodo(u, f, QStringLiteral("Lettera al comune")));
  ASSERT_EQ(f.nodoIterCorrente(), doc);
  ASSERT_EQ(f.profonditaIterCorrente(), 2);
  auto* campo = f.findChild<QLineEdit*>(QStringLiteral("ButtonEditMODELLODSP"));
  ASSERT_TRUE(campo);
  struct Caso {
    QString scelto;
    QString cartellaAttesa;  // where the dialog starts
    QString memorizzato;
  };
  const Caso casi[] = {
      // No model yet: the archive's "MODELLI"; inside the archive the path below it.
      {modelli + QStringLiteral("Sotto/VERBALE.ROVIV"), modelli, QStringLiteral("MODELLI/Sotto/VERBALE.ROVIV")},
      // Then the current model's folder.
      {modelli + QStringLiteral("LETTERA.ROVIV"), modelli + QStringLiteral("Sotto/"), QStringLiteral("MODELLI/LETTERA.ROVIV")},
      // Outside the archive folder (its name only begins the same): the full path.
      {altrove + QStringLiteral("DOMANDA.PDF"), modelli, altrove + QStringLiteral("DOMANDA.PDF")},
  };
  for (const Caso& c : casi) {
    QString cartella, filtro;
    // The file dialog: the path typed into its name field, Return.
    u.quandoAppare([&] {
      auto* dialogo = qobject_cast<QFileDialog*>(u.finestra());
      ASSERT_TRUE(dialogo);
      cartella = NormalizzaCartella(dialogo->directory().absolutePath());
      filtro = dialogo->selectedNameFilter();
      u.scrivi(c.scelto);
      u.premi(Qt::Key_Return);
    });
    // The field's button at its right end.
    ASSERT_TRUE(u.clicca(QStringLiteral("..."), campo));
    ASSERT_TRUE(u.attendiRisposte());
    EXPECT_EQ(cartella, c.cartellaAttesa) << c.scelto.toStdString();
    EXPECT_EQ(filtro, QStringLiteral("Documento Polvane (*.ROVIV)"));
    EXPECT_EQ(valore(QStringLiteral("SELECT MODELLODSP FROM ITER WHERE IDUNICO = ?"), {doc}).toString(), c.memorizzato);
  }
  // The "Composizione documenti" submenu follows the new model (a ruled form now).
  QStringList voci;
  for (QAction* a : componi.actions())
    if (!a->isSeparator()) voci << a->text();
  EXPECT_EQ(voci, (QStringList{"Lettera al comune", "Selezione da modello ..."}));
  // Cancelled: nothing changes.
  u.quandoAppare([&] { u.premi(Qt::Key_Escape); });
  ASSERT_TRUE(u.clicca(QStringLiteral("..."), campo));
  ASSERT_TRUE(u.attendiRisposte());
  EXPECT_EQ(valore(QStringLiteral("SELECT MODELLODSP FROM ITER WHERE IDUNICO = ?"), {doc}).toString(),
            altrove + QStringLiteral("DOMANDA.PDF"));
  // Without right 8/3 the button does nothing.
  host.reset();
  permessi(conCifra(8, '1'));
  TPraticaForm& g = *apriPratica(id).form;
  clicPagina(g, P::Iter);
  ASSERT_TRUE(scegliNodo(u, g, QStringLiteral("Lettera al comune")));
  // A dialog opening here would fail the test: the driver expects none.
  ASSERT_TRUE(u.clicca(QStringLiteral("..."), g.findChild<QLineEdit*>(QStringLiteral("ButtonEditMODELLODSP"))));
  QTest::qWait(150);
  EXPECT_EQ(QApplication::activeModalWidget(), nullptr);
  shared::ServiziAree::pratiche().menuComponiDocumenti = nullptr;
}

TEST_P(PaginePratica, VoceDettaglioDelMenuDellIter) {
  const qint64 passo = iter(id, -id, 1, QStringLiteral("Sopralluogo"));
  iter(id, passo, 2, QStringLiteral("Rilievo"));
  TPraticaForm& f = *apriPratica(id).form;
  clicPagina(f, P::Iter);
  QTreeView* albero = f.TreeListITER();
  testsupport::Utente u;
  ASSERT_TRUE(scegliNodo(u, f, QStringLiteral("Sopralluogo")));
  ASSERT_EQ(f.nodoIterCorrente(), passo);
  // A right click on the tree opens the popup; the item reads by the detail's state,
  // and choosing it opens or closes the detail.
  ASSERT_FALSE(f.PageControlDETTAGLIO()->isHidden());
  u.fotografa(QStringLiteral("iter-dettaglio-aperto"));
  ASSERT_TRUE(u.menuContestuale(albero, albero->currentIndex(), {QStringLiteral("Nascondi dettaglio ...")}));
  EXPECT_TRUE(f.PageControlDETTAGLIO()->isHidden());
  // The action the item stands for (F2) opens it again.
  ASSERT_TRUE(u.cliccaCella(albero, albero->currentIndex()));
  ASSERT_TRUE(u.premi(Qt::Key_F2));
  EXPECT_FALSE(f.PageControlDETTAGLIO()->isHidden());
  ASSERT_TRUE(u.menuContestuale(albero, albero->currentIndex(), {QStringLiteral("Nascondi dettaglio ...")}));
  EXPECT_TRUE(f.PageControlDETTAGLIO()->isHidden());
  ASSERT_TRUE(u.menuContestuale(albero, albero->currentIndex(), {QStringLiteral("Visualizza dettaglio ...")}));
  EXPECT_FALSE(f.PageControlDETTAGLIO()->isHidden());
  // The other pages' menus keep the plain caption.
  EXPECT_EQ(f.azione(AzionePratica::VISUALIZZAEDITOR)->text(), QStringLiteral("Visualizza dettaglio ..."));
}

QUORLEN_SU_OGNI_MOTORE(PaginePratica);

}  // namespace
}  // namespace prova
