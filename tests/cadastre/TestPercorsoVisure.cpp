// The visura import as a studio reaches it, on the demonstration archive and on
// both engines: sign in; Strumenti -> "Leggi visura ..." opens the form for export
// only; practice 4 from "Registro pratiche", its properties' popup -> "Importa dati
// da visura ...", rows chosen, right and share typed into the group editor,
// "Inserisci"; the rows follow the practice's stored property.
#include "Programma.h"

#include "EstrattiVisura.h"
#include "platform/db/Session.h"
#include "shared/dati/Date.h"
#include "shared/dati/Messaggi.h"
#include "shared/dialoghi/Input.h"
#include "shell/MainForm.h"
#include "support/Archivi.h"
#include "support/Attesa.h"
#include "support/DialogoModale.h"

#include <QAction>
#include <QApplication>
#include <QCheckBox>
#include <QLineEdit>
#include <QMenu>
#include <QMenuBar>
#include <QPushButton>
#include <QTabBar>
#include <QTabWidget>
#include <QTableView>
#include <QTemporaryDir>
#include <QTest>
#include <QTimer>
#include <QToolButton>
#include <QTreeWidget>

using namespace primogiorno;
using shared::RisponditoreMessaggi;

namespace {

class PercorsoVisure : public ::testing::TestWithParam<db::Engine> {
 protected:
  void SetUp() override {
    QUORLEN_RICHIEDI_MOTORE(GetParam());
    ASSERT_TRUE(inst.ok()) << inst.errore().toStdString();
    shared::ImpostaOggi(QDate(2018, 11, 30));
    QString e;
    ASSERT_TRUE(CreaArchivioDimostrativo(GetParam(), inst, &archivio, &e)) << e.toStdString();
    visura = dir.filePath(QStringLiteral("visura.pdf"));
    ASSERT_TRUE(prova::ScriviEstratto(visura, prova::EstrattoFabbricatiSoggetto()));
    shared::RisponditoreInput::attiva();
  }
  void TearDown() override {
    shared::RisponditoreInput::disattiva();
    programma.reset();
    if (GetParam() == db::Engine::PostgreSQL && !archivio.isEmpty()) EliminaArchivioServer(archivio);
  }
  std::string messaggi() const { return RisponditoreMessaggi::testi().join(QLatin1Char('|')).toStdString(); }
  QString motore() const { return QString::fromStdString(testsupport::nomeMotore(GetParam())); }
  QVariant leggi(const QString& sql, const QVariantList& valori = {}) {
    QString e;
    const QVariant v = LeggiSuArchivio(GetParam(), archivio, sql, valori, &e);
    EXPECT_TRUE(e.isEmpty()) << e.toStdString();
    return v;
  }
  void accedi() {
    programma = Avvia();
    shell::MainForm& f = programma->main();
    ASSERT_TRUE(testsupport::attendiFinche([&] { return !f.TimerINIZIO->isActive(); }));
    ASSERT_TRUE(Accedi(f, QStringLiteral("DEMO"))) << messaggi();
  }

  Installazione inst;
  QString archivio;
  QTemporaryDir dir;
  QString visura;
  std::unique_ptr<shell::Programma> programma;
};

TEST_P(PercorsoVisure, DagliStrumentiSoloEsportazione) {
  accedi();
  shell::MainForm& f = programma->main();
  QAction* voce = f.comando(QStringLiteral("btnImportaVisura"));
  ASSERT_NE(voce, nullptr);
  ASSERT_TRUE(testsupport::attendiFinche([&] { return voce->isVisible() && voce->isEnabled(); }));
  EXPECT_TRUE(f.siSTRUMENTI->actions().contains(voce));
  shared::RisponditoreInput::accoda({visura});
  RisponditoreMessaggi::azzera();
  bool visto = false;
  testsupport::quandoAperto([&](QDialog* d) {
    visto = d->objectName() == QStringLiteral("ImportaVisureForm");
    auto* g = d->findChild<QTableView*>(QStringLiteral("cxGridIMMOBILIVISURADBTableView1"));
    EXPECT_EQ(g->model()->rowCount(), 4);
    EXPECT_FALSE(d->findChild<QPushButton*>(QStringLiteral("ButtonINSERISCI"))->isVisible());
    EXPECT_TRUE(d->findChild<QToolButton*>(QStringLiteral("ButtonESPORTA"))->isVisible());
    Schermata(d, QStringLiteral("visura-strumenti-") + motore());
    Clicca(d->findChild<QPushButton*>(QStringLiteral("ButtonCHIUDI")));
  });
  voce->trigger();
  EXPECT_TRUE(visto);
  ASSERT_FALSE(RisponditoreMessaggi::testi().isEmpty());
  EXPECT_TRUE(RisponditoreMessaggi::testi().first().startsWith(QStringLiteral("Operazione terminata. Sono stati importati n. 4 immobili.")))
      << messaggi();
}

TEST_P(PercorsoVisure, NellaPratica4DopoLImmobileRegistrato) {
  accedi();
  shell::MainForm& f = programma->main();
  const qint64 pratica = leggi(QStringLiteral("SELECT IDUNICO FROM PRATICHE WHERE DESCRIZIONEBREVE = ?"),
                               {QStringLiteral("Sanatoria opere interne")}).toLongLong();
  ASSERT_GT(pratica, 0);
  const int ultimo = leggi(QStringLiteral("SELECT MAX(ORDINE) FROM IMMOBILI WHERE IDPRATICA = ?"), {pratica}).toInt();
  const int prima = leggi(QStringLiteral("SELECT COUNT(*) FROM IMMOBILI WHERE IDPRATICA = ?"), {pratica}).toInt();
  ASSERT_EQ(prima, 1);

  QTreeWidget* alberoPratiche = f.TreeListPRATICHE;
  QTest::mouseClick(alberoPratiche->viewport(), Qt::LeftButton, {}, alberoPratiche->visualItemRect(alberoPratiche->topLevelItem(0)).center());
  ASSERT_TRUE(testsupport::attendiFinche([&] {
    return f.foglioOspitato() && f.foglioOspitato()->windowTitle() == QStringLiteral("Registro pratiche");
  })) << messaggi();
  auto* registro = f.foglioOspitato()->findChild<QTableView*>(QStringLiteral("GridREGISTROPRATICHE"));
  ASSERT_TRUE(testsupport::attendiFinche([&] { return registro->model() && registro->model()->rowCount() > 0; }));
  int riga = -1;
  for (int r = 0; r < registro->model()->rowCount() && riga < 0; ++r)
    for (int c = 0; c < registro->model()->columnCount(); ++c)
      if (registro->model()->index(r, c).data().toString() == QStringLiteral("Sanatoria opere interne")) riga = r;
  ASSERT_GE(riga, 0);
  const QRect cella = registro->visualRect(registro->model()->index(riga, 1));
  QTest::mouseClick(registro->viewport(), Qt::LeftButton, {}, cella.center());
  QTest::mouseDClick(registro->viewport(), Qt::LeftButton, {}, cella.center());
  ASSERT_TRUE(testsupport::attendiFinche([&] {
    auto* e = f.foglioOspitato()->findChild<QWidget*>(QStringLiteral("PanelEDITORPRATICA"));
    return e && e->isVisible();
  })) << messaggi();
  QWidget* form = f.foglioOspitato();
  auto* schede = form->findChild<QTabWidget*>(QStringLiteral("PageControlPRATICA"));
  ASSERT_NE(schede, nullptr);
  int scheda = -1;
  for (int i = 0; i < schede->count(); ++i)
    if (schede->widget(i)->objectName() == QStringLiteral("TabSheetIMMOBILI")) scheda = i;
  ASSERT_GE(scheda, 0);
  QTest::mouseClick(schede->tabBar(), Qt::LeftButton, {}, schede->tabBar()->tabRect(scheda).center());
  ASSERT_EQ(schede->currentIndex(), scheda);

  // The properties' popup shows the entry.
  auto* popup = form->findChild<QMenu*>(QStringLiteral("PopupMenuOPERAZIONI"));
  ASSERT_NE(popup, nullptr);
  auto* voce = form->findChild<QAction*>(QStringLiteral("MenuItemIMPORTAVISURA"));
  ASSERT_NE(voce, nullptr);
  QTimer::singleShot(0, popup, [popup] { popup->close(); });
  popup->exec(form->mapToGlobal(QPoint(20, 20)));
  EXPECT_TRUE(voce->isVisible());
  EXPECT_TRUE(voce->isEnabled());

  shared::RisponditoreInput::accoda({visura});
  RisponditoreMessaggi::azzera();
  bool inserito = false;
  testsupport::quandoAperto([&](QDialog* d) {
    auto* g = d->findChild<QTableView*>(QStringLiteral("cxGridIMMOBILIVISURADBTableView1"));
    ASSERT_EQ(g->model()->rowCount(), 4);
    ASSERT_TRUE(QTest::qWaitForWindowExposed(d));
    // The last row left out by a double click on it.
    const QRect r = g->visualRect(g->model()->index(3, 3));
    QTest::mouseDClick(g->viewport(), Qt::LeftButton, {}, r.center());
    EXPECT_EQ(g->model()->index(3, 0).data(Qt::CheckStateRole).toInt(), int(Qt::Unchecked));
    testsupport::quandoAperto([&](QDialog* e) {
      Clicca(e->findChild<QCheckBox*>(QStringLiteral("cxCheckBoxDIRITTO")));
      Clicca(e->findChild<QCheckBox*>(QStringLiteral("cxCheckBoxQUOTA")));
      auto* divendo = e->findChild<QLineEdit*>(QStringLiteral("cxSpinEditDIVENDO"));
      Clicca(divendo);
      QTest::keyClick(divendo, Qt::Key_A, Qt::ControlModifier);
      QTest::keyClicks(divendo, QStringLiteral("1"));
      auto* divore = e->findChild<QLineEdit*>(QStringLiteral("cxSpinEditDIVORE"));
      Clicca(divore);
      QTest::keyClick(divore, Qt::Key_A, Qt::ControlModifier);
      QTest::keyClicks(divore, QStringLiteral("2"));
      Schermata(e, QStringLiteral("visura-gruppo-") + motore());
      Clicca(e->findChild<QPushButton*>(QStringLiteral("ButtonOK")));
    });
    Clicca(d->findChild<QPushButton*>(QStringLiteral("cxLabelMODIFICAGRUPPO")));
    EXPECT_EQ(g->model()->index(0, 16).data().toString(), QStringLiteral("1/2"));
    Schermata(d, QStringLiteral("visura-pratica-") + motore());
    Clicca(d->findChild<QPushButton*>(QStringLiteral("ButtonINSERISCI")));
    inserito = !d->isVisible();
  });
  voce->trigger();
  EXPECT_TRUE(inserito) << messaggi();
  EXPECT_EQ(leggi(QStringLiteral("SELECT COUNT(*) FROM IMMOBILI WHERE IDPRATICA = ?"), {pratica}).toInt(), 4);
  // The rows keep the extract's order after the stored property.
  const QString sql = QStringLiteral("SELECT FOGLIO FROM IMMOBILI WHERE IDPRATICA = ? AND ORDINE = ?");
  EXPECT_EQ(leggi(sql, {pratica, ultimo + 1}).toString(), QStringLiteral("12"));
  EXPECT_EQ(leggi(sql, {pratica, ultimo + 2}).toString(), QStringLiteral("13"));
  EXPECT_EQ(leggi(sql, {pratica, ultimo + 3}).toString(), QStringLiteral("14"));
  EXPECT_NEAR(leggi(QStringLiteral("SELECT VALORE FROM IMMOBILI WHERE IDPRATICA = ? AND ORDINE = ?"), {pratica, ultimo + 1}).toDouble(),
              77777.28, 0.005);
  // The practice's grid shows them.
  auto* griglia = form->findChild<QTableView*>(QStringLiteral("GridIMMOBILI"));
  ASSERT_NE(griglia, nullptr);
  EXPECT_TRUE(testsupport::attendiFinche([&] { return griglia->model()->rowCount() == 4; }));
  Schermata(form, QStringLiteral("visura-immobili-pratica-") + motore());
}

QUORLEN_SU_OGNI_MOTORE(PercorsoVisure);

}  // namespace
