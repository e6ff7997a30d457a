// The valuation, the property prints and the F23 banks from the real main window, on
// the demonstration archive and on both engines: after the sign-in the File menu's
// bank table; practice 2's worksheet and property workbook from its properties page;
// then a valuation practice and a lease practice added through "Registro pratiche",
// the valuation tab with its popup's workbook, and the lease page's bank button. The
// two practice types are TEST DATA written into the archive before the start (the
// shipped types are building permits only). Each step leaves a picture.
#include "Programma.h"

#include "platform/pdf/TestoPdf.h"
#include "platform/sheet/CartellaXlsx.h"
#include "practices/form/AzioniPratica.h"
#include "practices/form/PraticaForm.h"
#include "shared/dati/FileSistema.h"
#include "shared/dati/Messaggi.h"
#include "shared/griglie/ModelloTabella.h"
#include "shared/griglie/VistaGriglia.h"
#include "shell/MainForm.h"
#include "support/Archivi.h"
#include "support/Attesa.h"
#include "support/DialogoModale.h"

#include <QAction>
#include <QDialog>
#include <QLabel>
#include <QLineEdit>
#include <QMenu>
#include <QPushButton>
#include <QTabBar>
#include <QTabWidget>
#include <QTest>
#include <QToolBar>
#include <QTreeWidget>
#include <QUrl>
#include <QWizard>

using namespace primogiorno;
using shared::RisponditoreMessaggi;

namespace {

class PercorsoPerizia : public ::testing::TestWithParam<db::Engine> {
 protected:
  void SetUp() override {
    QUORLEN_RICHIEDI_MOTORE(GetParam());
    ASSERT_TRUE(inst.ok()) << inst.errore().toStdString();
    QString e;
    ASSERT_TRUE(CreaArchivioDimostrativo(GetParam(), inst, &archivio, &e)) << e.toStdString();
    // TEST DATA: a category with a valuation type (-8) and a lease type (-1).
    for (const auto& [sql, valori] :
         {std::pair{"INSERT INTO TIPOLOGIEPRATICHE (PADRE, ORDINE, DESCRIZIONE, CODICETIPOLOGIA) VALUES (0, 0, 'Estimi e contratti', 0)",
                    QVariantList{}},
          std::pair{"INSERT INTO TIPOLOGIEPRATICHE (PADRE, ORDINE, DESCRIZIONE, CODICETIPOLOGIA) SELECT IDUNICO, 1, 'Perizia di stima', -8 "
                    "FROM TIPOLOGIEPRATICHE WHERE DESCRIZIONE = 'Estimi e contratti'",
                    QVariantList{}},
          std::pair{"INSERT INTO TIPOLOGIEPRATICHE (PADRE, ORDINE, DESCRIZIONE, CODICETIPOLOGIA) SELECT IDUNICO, 2, 'Contratto di locazione', -1 "
                    "FROM TIPOLOGIEPRATICHE WHERE DESCRIZIONE = 'Estimi e contratti'",
                    QVariantList{}}})
      ASSERT_TRUE(EseguiSuArchivio(GetParam(), archivio, QLatin1String(sql), valori, &e)) << e.toStdString();
    shared::ImpostaApritoreUrl([this](const QUrl& u) {
      aperti << u.toLocalFile();
      return true;
    });
  }
  void TearDown() override {
    shared::ImpostaApritoreUrl({});
    programma.reset();
    if (GetParam() == db::Engine::PostgreSQL && !archivio.isEmpty()) EliminaArchivioServer(archivio);
  }
  std::string messaggi() const { return RisponditoreMessaggi::testi().join(QLatin1Char('|')).toStdString(); }
  QString nome(const char* passo) const {
    return QStringLiteral("perizia-") + QLatin1String(passo) + QLatin1Char('-') + QString::fromStdString(testsupport::nomeMotore(GetParam()));
  }
  QVariant leggi(const QString& sql, const QVariantList& valori = {}) {
    QString e;
    const QVariant v = LeggiSuArchivio(GetParam(), archivio, sql, valori, &e);
    EXPECT_TRUE(e.isEmpty()) << e.toStdString();
    return v;
  }
  practices::TPraticaForm* editor(shell::MainForm& f) {
    if (!testsupport::attendiFinche([&] {
          auto* p = f.foglioOspitato() ? f.foglioOspitato()->findChild<QWidget*>(QStringLiteral("PanelEDITORPRATICA")) : nullptr;
          return p && p->isVisible();
        }))
      return nullptr;
    return f.foglioOspitato()->findChild<practices::TPraticaForm*>();
  }
  static void scheda(practices::TPraticaForm* p, practices::PaginaPratica pagina) {
    QTabBar* barra = p->PageControlPRATICA()->tabBar();
    QTest::mouseClick(barra, Qt::LeftButton, {}, barra->tabRect(int(pagina)).center());
    QApplication::processEvents();
  }
  static void azione(practices::TPraticaForm* p, practices::AzionePratica a) {
    p->aggiornaAzioni();
    QAction* x = p->azione(a);
    ASSERT_TRUE(x);
    ASSERT_TRUE(x->isEnabled()) << x->objectName().toStdString();
    x->trigger();
  }
  // Back to the list, then a new practice of the named type through the wizard.
  qint64 nuovaPratica(shell::MainForm& f, const QString& tipo, const QString& descrizione) {
    const qint64 prima = leggi(QStringLiteral("SELECT MAX(IDUNICO) FROM PRATICHE")).toLongLong();
    if (auto* torna = f.foglioOspitato()->findChild<QLabel*>(QStringLiteral("LabelTORNA")); torna && torna->isVisible())
      Clicca(torna);
    testsupport::quandoAperto([&](QDialog* d) {
      auto* w = qobject_cast<QWizard*>(d);
      if (!w) return d->reject();
      auto* albero = w->findChild<QTreeWidget*>(QStringLiteral("TreeListTIPOLOGIE"));
      const QList<QTreeWidgetItem*> trovati = albero->findItems(tipo, Qt::MatchExactly | Qt::MatchRecursive);
      if (trovati.isEmpty()) return w->reject();
      albero->scrollToItem(trovati.first());
      QTest::mouseClick(albero->viewport(), Qt::LeftButton, {}, albero->visualItemRect(trovati.first()).center());
      Clicca(w->button(QWizard::NextButton));
      auto* campo = w->findChild<QLineEdit*>(QStringLiteral("EditNOME"));
      Clicca(campo);
      QTest::keyClicks(campo, descrizione);
      Clicca(w->button(QWizard::FinishButton));
      if (w->isVisible()) w->reject();
    });
    QAction* appendi = f.comando(QStringLiteral("btnAppendi"));
    if (!appendi) return 0;
    Clicca(f.ToolBarMAIN->widgetForAction(appendi));
    const qint64 id = leggi(QStringLiteral("SELECT MAX(IDUNICO) FROM PRATICHE")).toLongLong();
    return id > prima ? id : 0;
  }

  Installazione inst;
  QString archivio;
  std::unique_ptr<shell::Programma> programma;
  QStringList aperti;
};

TEST_P(PercorsoPerizia, PeriziaStampeImmobiliEBanche) {
  programma = Avvia();
  shell::MainForm& f = programma->main();
  ASSERT_TRUE(testsupport::attendiFinche([&] { return !f.TimerINIZIO->isActive(); }));
  ASSERT_TRUE(Accedi(f, QStringLiteral("DEMO"))) << messaggi();
  RisponditoreMessaggi::azzera();  // the sign-in's own questions

  // File > Tabelle > Modulistica PDF > Modello F24 > "Tabella banche/concessionari ...".
  QAction* banche = f.findChild<QAction*>(QStringLiteral("btnBancheF23F24"));
  ASSERT_NE(banche, nullptr);
  EXPECT_TRUE(banche->isEnabled());
  bool tabella = false;
  testsupport::quandoAperto([&](QDialog* d) {
    tabella = d->objectName() == QStringLiteral("TabellaBancheF23F24Form");
    Schermata(d, nome("01-tabella-banche"));
    Clicca(d->findChild<QPushButton*>(QStringLiteral("ButtonCHIUDI")));
    if (d->isVisible()) d->reject();
  });
  banche->trigger();
  ASSERT_TRUE(tabella) << messaggi();

  // Practice 2 from the register: its worksheet and its property workbook.
  f.activateWindow();
  ASSERT_TRUE(QTest::qWaitForWindowActive(&f));
  QTreeWidget* pratiche = f.TreeListPRATICHE;
  QTest::mouseClick(pratiche->viewport(), Qt::LeftButton, {}, pratiche->visualItemRect(pratiche->topLevelItem(0)).center());
  ASSERT_TRUE(testsupport::attendiFinche([&] {
    return f.foglioOspitato() && f.foglioOspitato()->windowTitle() == QStringLiteral("Registro pratiche");
  })) << messaggi();
  auto* registro = f.foglioOspitato()->findChild<shared::VistaGriglia*>(QStringLiteral("GridREGISTROPRATICHE"));
  ASSERT_NE(registro, nullptr);
  ASSERT_TRUE(testsupport::attendiFinche([&] { return registro->model() && registro->model()->rowCount() > 0; }));
  const int riga = registro->modello()->rigaDi(2);
  ASSERT_GE(riga, 0);
  int colonna = 0;
  while (colonna < registro->model()->columnCount() && registro->isColumnHidden(colonna)) ++colonna;
  const QModelIndex cella = registro->model()->index(riga, colonna);
  registro->scrollTo(cella);
  QTest::mouseClick(registro->viewport(), Qt::LeftButton, {}, registro->visualRect(cella).center());
  QTest::keyClick(registro, Qt::Key_F2);  // "Visualizza editor"
  practices::TPraticaForm* p = editor(f);
  ASSERT_NE(p, nullptr) << messaggi() << Schermata(&f, nome("errore-registro")).toStdString();
  ASSERT_EQ(p->nIDPratica(), 2);
  scheda(p, practices::PaginaPratica::Immobili);
  azione(p, practices::AzionePratica::STAMPABROGLIACCIO);
  ASSERT_EQ(aperti.size(), 1) << messaggi();
  pdf::TestoPdf pdf;
  ASSERT_TRUE(pdf.apri(aperti.last()));
  pdf.immaginePagina(1, 70).save(QCoreApplication::applicationDirPath() + QLatin1Char('/') + nome("02-brogliaccio") + QStringLiteral(".png"));
  const QString testo = pdf.testoDocumento(pdf::FormaTesto::Semplice);
  for (const char* atteso : {"BROGLIACCIO IMMOBILI", "1.237,82", "1/1", "155.965,32"})
    EXPECT_TRUE(testo.contains(QLatin1String(atteso))) << atteso << "\n" << testo.toStdString();
  QMenu* menu = p->menuPagina();
  ASSERT_NE(menu, nullptr);
  QAction* excel = menu->findChild<QAction*>(QStringLiteral("MenuItemESPORTAIMMOBILIEXCEL"));
  ASSERT_NE(excel, nullptr);
  excel->trigger();
  ASSERT_EQ(aperti.size(), 2) << messaggi();
  sheet::CartellaXlsx cartella;
  ASSERT_TRUE(cartella.apri(aperti.last()));
  ASSERT_EQ(cartella.numeroFogli(), 2);
  EXPECT_EQ(cartella.nomeFoglio(0), QStringLiteral("Catasto fabbricati"));
  QStringList celle;
  for (int c = 0; c <= cartella.ultimaColonna(); ++c) celle << cartella.testo(3, c);
  EXPECT_DOUBLE_EQ(cartella.valore(3, 10).toDouble(), 1237.82) << celle.join('|').toStdString();
  EXPECT_EQ(cartella.testo(3, 11), QStringLiteral("1/1"));
  EXPECT_DOUBLE_EQ(cartella.valore(3, 12).toDouble(), 155965.32);
  ASSERT_TRUE(cartella.setFoglioCorrente(1));
  EXPECT_EQ(cartella.ultimaRiga(), -1);

  // A new valuation practice: its tab and its popup's workbook.
  const qint64 perizia = nuovaPratica(f, QStringLiteral("Perizia di stima"), QStringLiteral("Stima alloggio Rossi"));
  ASSERT_GT(perizia, 0) << messaggi();
  EXPECT_EQ(leggi(QStringLiteral("SELECT TIPO FROM PRATICHE WHERE IDUNICO = ?"), {perizia}).toInt(), -8);
  p = editor(f);
  ASSERT_NE(p, nullptr);
  ASSERT_TRUE(p->paginaVisibile(practices::PaginaPratica::Perizia));
  scheda(p, practices::PaginaPratica::Perizia);
  ASSERT_EQ(p->paginaCorrente(), practices::PaginaPratica::Perizia);
  Schermata(f.foglioOspitato(), nome("03-scheda-perizia"));
  QMenu* popup = p->menuPagina();
  ASSERT_NE(popup, nullptr);
  EXPECT_EQ(popup->objectName(), QStringLiteral("PopupMenuPERIZIE"));
  azione(p, practices::AzionePratica::ESPORTAOMIEXCEL);
  ASSERT_EQ(aperti.size(), 3) << messaggi();
  EXPECT_TRUE(aperti.last().endsWith(QStringLiteral("/CalcoloOmi.XLSX")));
  // The quotations' print: no local copy of the quotations here, the headings alone.
  azione(p, practices::AzionePratica::STAMPAQUOTAZIONIOMI);
  ASSERT_EQ(aperti.size(), 4) << messaggi();
  ASSERT_TRUE(pdf.apri(aperti.last()));
  EXPECT_EQ(pdf.numeroPagine(), 1);
  EXPECT_TRUE(pdf.testoDocumento(pdf::FormaTesto::Semplice).contains(QStringLiteral("TIPOLOGIA")));

  // A new lease practice: the bank button fills the F23 bank (the table is empty, so "Chiudi").
  const qint64 locazione = nuovaPratica(f, QStringLiteral("Contratto di locazione"), QStringLiteral("Locazione Bianchi"));
  ASSERT_GT(locazione, 0) << messaggi();
  p = editor(f);
  ASSERT_NE(p, nullptr);
  scheda(p, practices::PaginaPratica::DatiContratto);
  auto* banca = p->findChild<QPushButton*>(QStringLiteral("LabelArchivioBanche"));
  ASSERT_NE(banca, nullptr);
  ASSERT_TRUE(banca->isVisible());
  Schermata(f.foglioOspitato(), nome("04-locazione"));
  bool picker = false;
  testsupport::quandoAperto([&](QDialog* d) {
    picker = d->findChild<QPushButton*>(QStringLiteral("ButtonOK"))->isVisible();
    Clicca(d->findChild<QPushButton*>(QStringLiteral("ButtonCHIUDI")));
    if (d->isVisible()) d->reject();
  });
  Clicca(banca);
  EXPECT_TRUE(picker);
  EXPECT_TRUE(RisponditoreMessaggi::testi().isEmpty()) << messaggi();
}

QUORLEN_SU_OGNI_MOTORE(PercorsoPerizia);

}  // namespace
