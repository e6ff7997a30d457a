// The guideline tariff from the real main window, on the demonstration archive and on
// both engines: after the sign-in its menu entry opens the calculator on its own
// ("Calcola" in the place of "Importa"), a second call reuses the window; then a new
// fee note for a demonstration client, "Preleva da tariffario" ▸ the guideline,
// item 68 (OR. 9, condominium administration, the guideline's own amounts 5.00 and
// 25.00) priced with its expenses and imported, and the line reopened through its
// editor's "Tariffario". Each step leaves a picture beside the test program.
#include "Programma.h"

#include "feenotes/DettaglioSpecifica.h"
#include "feenotes/Parcella.h"
#include "platform/db/Query.h"
#include "platform/db/Session.h"
#include "shared/dati/Date.h"
#include "shared/dati/Messaggi.h"
#include "shared/griglie/VistaGriglia.h"
#include "shell/MainForm.h"
#include "support/Archivi.h"
#include "support/Attesa.h"
#include "support/DialogoModale.h"

#include <QAction>
#include <QCheckBox>
#include <QComboBox>
#include <QDoubleSpinBox>
#include <QDialog>
#include <QLabel>
#include <QLineEdit>
#include <QMenu>
#include <QPushButton>
#include <QTableView>
#include <QTest>
#include <QToolBar>
#include <QToolButton>
#include <QTreeView>
#include <QTreeWidget>

using namespace primogiorno;
using shared::RisponditoreMessaggi;

namespace {


class PercorsoVQT : public ::testing::TestWithParam<db::Engine> {
 protected:
  void SetUp() override {
    QUORLEN_RICHIEDI_MOTORE(GetParam());
    ASSERT_TRUE(inst.ok()) << inst.errore().toStdString();
    shared::ImpostaOggi(QDate(2018, 11, 30));
    QString e;
    ASSERT_TRUE(CreaArchivioDimostrativo(GetParam(), inst, &archivio, &e)) << e.toStdString();
  }
  void TearDown() override {
    programma.reset();
    if (GetParam() == db::Engine::PostgreSQL && !archivio.isEmpty()) EliminaArchivioServer(archivio);
  }
  std::string messaggi() const {
    QStringList l;
    for (const auto& m : RisponditoreMessaggi::mostrati()) l << m.testo;
    return l.join(QLatin1Char('|')).toStdString();
  }
  QString nome(const char* passo) const {
    return QStringLiteral("vqt-") + QLatin1String(passo) + QLatin1Char('-') +
           QString::fromStdString(testsupport::nomeMotore(GetParam()));
  }
  QVariant leggi(const QString& sql, const QVariantList& valori = {}) {
    QString e;
    const QVariant v = LeggiSuArchivio(GetParam(), archivio, sql, valori, &e);
    EXPECT_TRUE(e.isEmpty()) << e.toStdString();
    return v;
  }
  // Item 68 of the tree clicked with the mouse, the base fee ticked, 10 boxes, 20 other
  // units and lifts at 10 % typed, expenses at 10 %, "Calcola".
  static QString calcolaAmministrazione(QDialog* d) {
    auto* albero = d->findChild<QTreeView*>(QStringLiteral("cxDBTreeListTARIFFARIO"));
    if (!albero) return {};
    const QModelIndexList voce = albero->model()->match(albero->model()->index(0, 0), Qt::UserRole + 1, 68, 1,
                                                        Qt::MatchExactly | Qt::MatchRecursive);
    if (voce.isEmpty()) return {};
    albero->scrollTo(voce.first());
    QTest::mouseClick(albero->viewport(), Qt::LeftButton, {}, albero->visualRect(voce.first()).center());
    auto* base = d->findChild<QCheckBox*>(QStringLiteral("cxDBCheckBoxMINIMOBASE"));
    auto* spese = d->findChild<QCheckBox*>(QStringLiteral("cxDBCheckBoxSPESE"));
    auto* percentuale = d->findChild<QDoubleSpinBox*>(QStringLiteral("cxDBSpinEditSPESE"));
    if (!base || !spese || !percentuale || !base->isVisible()) return {};
    // A check box stretched across its row is ticked on its box, as a user does.
    auto spunta = [](QCheckBox* c) { QTest::mouseClick(c, Qt::LeftButton, {}, QPoint(8, c->height() / 2)); };
    if (!base->isChecked()) spunta(base);
    for (const auto& [nome, testo] : {std::pair{"cxDBTextEditNUMEROBOX", "10"}, std::pair{"cxDBTextEditNUMEROALTRE", "20"},
                                      std::pair{"cxDBTextEditPERCASCENSORI", "10"}}) {
      auto* e = d->findChild<QLineEdit*>(QLatin1String(nome));
      if (!e) return {};
      Clicca(e);
      QTest::keyClick(e, Qt::Key_A, Qt::ControlModifier);
      QTest::keyClicks(e, QLatin1String(testo));
      QTest::keyClick(e, Qt::Key_Tab);
    }
    if (!spese->isChecked()) spunta(spese);
    Clicca(percentuale);
    QTest::keyClick(percentuale, Qt::Key_A, Qt::ControlModifier);
    QTest::keyClicks(percentuale, QStringLiteral("10"));
    QTest::keyClick(percentuale, Qt::Key_Tab);
    Clicca(d->findChild<QPushButton*>(QStringLiteral("SpeedButtonCALCOLA")));
    return d->findChild<QLabel*>(QStringLiteral("cxLabelTOTALE"))->text().trimmed();
  }

  Installazione inst;
  QString archivio;
  std::unique_ptr<shell::Programma> programma;
};

TEST_P(PercorsoVQT, DallaFinestraPrincipaleAllaRigaRiaperta) {
  programma = Avvia();
  shell::MainForm& f = programma->main();
  ASSERT_TRUE(testsupport::attendiFinche([&] { return !f.TimerINIZIO->isActive(); }));
  ASSERT_TRUE(Accedi(f, QStringLiteral("DEMO"))) << messaggi();

  // The menu entry: the calculator on its own, "Calcola" in the place of "Importa".
  QAction* voceMenu = f.findChild<QAction*>(QStringLiteral("btnTariffarioVQT"));
  ASSERT_NE(voceMenu, nullptr);
  EXPECT_TRUE(voceMenu->isEnabled());
  bool solo = false;
  QString totaleSolo, didascaliaSolo;
  QDialog* finestra = nullptr;
  testsupport::quandoAperto([&](QDialog* d) {
    if (d->objectName() != QStringLiteral("TariffarioVQTForm")) return d->reject();
    solo = true;
    finestra = d;
    EXPECT_FALSE(d->findChild<QPushButton*>(QStringLiteral("ButtonIMPORTA"))->isVisible());
    EXPECT_TRUE(d->findChild<QPushButton*>(QStringLiteral("SpeedButtonCALCOLA"))->isVisible());
    totaleSolo = calcolaAmministrazione(d);
    didascaliaSolo = d->findChild<QLabel*>(QStringLiteral("LabelPanelRovivVACAZIONI"))->text();
    Schermata(d, nome("01-da-solo"));
    d->reject();
  });
  voceMenu->trigger();
  ASSERT_TRUE(solo) << messaggi();
  EXPECT_EQ(totaleSolo, QStringLiteral("1.233,10"));
  EXPECT_EQ(didascaliaSolo, QStringLiteral("di cui [rimborso spese = 112,10]"));
  // The second call: the same window.
  bool stessa = false;
  testsupport::quandoAperto([&](QDialog* d) {
    stessa = d == finestra;
    d->reject();
  });
  voceMenu->trigger();
  EXPECT_TRUE(stessa);

  // A new fee note from the documents' register for a demonstration client.
  const QString cliente =
      leggi(QStringLiteral("SELECT MIN(S.") + db::nomeSql(QStringLiteral("COGNOME-RAGSOC")) +
            QStringLiteral(") FROM SOGGETTI S JOIN FATTURE F ON F.CODICECLIENTE = S.CODICE"))
          .toString();
  ASSERT_FALSE(cliente.isEmpty());
  // The demonstration notes' totals, which the new note must leave as shipped.
  const qint64 ultimaDemo = leggi(QStringLiteral("SELECT MAX(IDUNICO) FROM FATTURE")).toLongLong();
  const auto totaleDemo = [&](const char* campo) {
    return qRound64(leggi(QStringLiteral("SELECT SUM(") + QLatin1String(campo) + QStringLiteral(") FROM FATTURE WHERE IDUNICO <= ?"),
                          {ultimaDemo})
                        .toDouble() *
                    100);
  };
  const qint64 documentiDemo = totaleDemo("TOTALEDOCUMENTO"), compensiDemo = totaleDemo("COMPENSONETTO");
  f.activateWindow();
  ASSERT_TRUE(QTest::qWaitForWindowActive(&f));
  QTreeWidget* documenti = f.TreeListPARCELLAZIONE;
  QTest::mouseClick(documenti->viewport(), Qt::LeftButton, {}, documenti->visualItemRect(documenti->topLevelItem(0)).center());
  ASSERT_TRUE(testsupport::attendiFinche([&] {
    return f.foglioOspitato() && f.foglioOspitato()->windowTitle() == QStringLiteral("Registro fatture");
  })) << messaggi();
  auto* fatture = f.foglioOspitato()->findChild<QTableView*>(QStringLiteral("GridREGISTROFATTURE"));
  ASSERT_NE(fatture, nullptr);
  ASSERT_TRUE(testsupport::attendiFinche([&] { return fatture->model() && fatture->model()->rowCount() > 0; }));
  Clicca(fatture->viewport());
  testsupport::quandoAperto([&](QDialog* d) {
    if (d->objectName() != QStringLiteral("WizardParcellaForm")) return d->reject();
    auto* campo = d->findChild<QLineEdit*>(QStringLiteral("ButtonEditCLIENTE"));
    testsupport::quandoAperto([&](QDialog* elenco) {
      if (elenco->objectName() != QStringLiteral("SelectSoggettiForm")) return elenco->reject();
      auto* cerca = elenco->findChild<QLineEdit*>(QStringLiteral("TextEditRICERCASOGGETTI"));
      Clicca(cerca);
      QTest::keyClicks(cerca, cliente);
      testsupport::attendiFinche([] { return false; }, 300);
      Clicca(elenco->findChild<QPushButton*>(QStringLiteral("ButtonOK")));
      if (elenco->isVisible()) elenco->reject();
    });
    QAction* sceglie = d->findChild<QAction*>(QStringLiteral("ActionSCEGLICLIENTE"));
    for (QToolButton* b : campo->findChildren<QToolButton*>())
      if (b->defaultAction() == sceglie) Clicca(b);
    Clicca(d->findChild<QPushButton*>(QStringLiteral("ButtonOK")));
    if (d->isVisible()) d->reject();
  });
  QAction* appendi = f.comando(QStringLiteral("btnAppendi"));
  ASSERT_NE(appendi, nullptr);
  Clicca(f.ToolBarMAIN->widgetForAction(appendi));
  const qint64 parcella = leggi(QStringLiteral("SELECT MAX(IDUNICO) FROM FATTURE")).toLongLong();
  ASSERT_GT(parcella, ultimaDemo) << messaggi();
  feenotes::ParcellaForm* editor = nullptr;
  ASSERT_TRUE(testsupport::attendiFinche([&] {
    editor = f.foglioOspitato()->findChild<feenotes::ParcellaForm*>(QStringLiteral("ParcellaForm"));
    return editor && editor->isVisible();
  })) << messaggi();

  // "Preleva da tariffario" ▸ the guideline: item 68, 1,121.00 and 112.10 of expenses, "Importa".
  QAction* orientamento = editor->PopupMenuPARCELLA->findChild<QAction*>(QStringLiteral("ItemTARIFFARIOVQT"));
  ASSERT_NE(orientamento, nullptr);
  EXPECT_TRUE(orientamento->isEnabled());
  QString totaleTariffa;
  testsupport::quandoAperto([&](QDialog* d) {
    if (d->objectName() != QStringLiteral("TariffarioVQTForm")) return d->reject();
    totaleTariffa = calcolaAmministrazione(d);
    Schermata(d, nome("02-preleva"));
    Clicca(d->findChild<QPushButton*>(QStringLiteral("ButtonIMPORTA")));
    if (d->isVisible()) d->reject();
  });
  orientamento->trigger();
  EXPECT_EQ(totaleTariffa, QStringLiteral("1.233,10")) << messaggi();
  Schermata(&f, nome("03-riga"));
  // The expenses on the sister line of the fee line.
  const auto spese = [&] {
    return qRound64(leggi(QStringLiteral("SELECT SUM(S.COMPENSOLORDO) FROM DETTAGLI S JOIN DETTAGLI R ON S.IDSPECIFICASORELLA = R.IDUNICO "
                                         "WHERE R.PARCELLA = ? AND R.TIPO = 8"),
                          {parcella})
                        .toDouble() *
                    100);
  };
  const QString riga = QStringLiteral("SELECT %1 FROM DETTAGLI WHERE PARCELLA = ? AND TIPO = 8 AND COALESCE(IDSPECIFICASORELLA, 0) = 0");
  ASSERT_EQ(leggi(riga.arg(QStringLiteral("COUNT(*)")), {parcella}).toInt(), 1) << messaggi();
  EXPECT_EQ(leggi(riga.arg(QStringLiteral("MAX(TARIFFATIPO)")), {parcella}).toInt(), 68);
  EXPECT_EQ(qRound64(leggi(riga.arg(QStringLiteral("MAX(COMPENSOLORDO)")), {parcella}).toDouble() * 100), 112100);
  EXPECT_EQ(spese(), 11210);
  // The note's net fees: the fee line and its expenses.
  EXPECT_EQ(qRound64(leggi(QStringLiteral("SELECT COMPENSONETTO FROM FATTURE WHERE IDUNICO = ?"), {parcella}).toDouble() * 100),
            123310);
  EXPECT_EQ(totaleDemo("TOTALEDOCUMENTO"), documentiDemo);
  EXPECT_EQ(totaleDemo("COMPENSONETTO"), compensiDemo);
  EXPECT_EQ(leggi(riga.arg(QStringLiteral("MAX(CODICEIVA)")), {parcella}).toString(), QStringLiteral("22"));

  // The line's editor, its "Tariffario": the item, the amount typed and the kind come back.
  int rigaGriglia = -1;
  auto* modello = editor->GridDETTAGLI->model();
  for (int r = 0; r < modello->rowCount() && rigaGriglia < 0; ++r)
    for (int c = 0; c < modello->columnCount(); ++c)
      if (modello->index(r, c).data().toString().contains(QStringLiteral("1.121,00"))) {
        rigaGriglia = r;
        break;
      }
  ASSERT_GE(rigaGriglia, 0);
  QString riaperto, boxRiaperti;
  bool baseRiaperta = false;
  testsupport::quandoAperto([&](QDialog* d) {
    auto* dettaglio = qobject_cast<feenotes::DettaglioSpecificaForm*>(d);
    if (!dettaglio) return d->reject();
    testsupport::quandoAperto([&](QDialog* c) {
      if (c->objectName() != QStringLiteral("TariffarioVQTForm")) return c->reject();
      riaperto = c->findChild<QLabel*>(QStringLiteral("cxLabelTOTALE"))->text().trimmed();
      boxRiaperti = c->findChild<QLineEdit*>(QStringLiteral("cxDBTextEditNUMEROBOX"))->text();
      baseRiaperta = c->findChild<QCheckBox*>(QStringLiteral("cxDBCheckBoxMINIMOBASE"))->isChecked();
      Schermata(c, nome("04-riaperta"));
      Clicca(c->findChild<QPushButton*>(QStringLiteral("ButtonIMPORTA")));
      if (c->isVisible()) c->reject();
    });
    Clicca(dettaglio->SpeedButtonTARIFFARIO);
    Clicca(dettaglio->ButtonOK);
    if (d->isVisible()) d->reject();
  });
  editor->GridDETTAGLI->selectRow(rigaGriglia);
  editor->azione(feenotes::AzioneParcella::VisualizzaEditor)->trigger();
  EXPECT_EQ(riaperto, QStringLiteral("1.233,10")) << messaggi();
  EXPECT_EQ(boxRiaperti, QStringLiteral("10"));
  EXPECT_TRUE(baseRiaperta);
  EXPECT_EQ(spese(), 11210);
  EXPECT_EQ(leggi(riga.arg(QStringLiteral("COUNT(*)")), {parcella}).toInt(), 1);
  EXPECT_EQ(qRound64(leggi(riga.arg(QStringLiteral("MAX(COMPENSOLORDO)")), {parcella}).toDouble() * 100), 112100);
  Schermata(&f, nome("05-fine"));
}

QUORLEN_SU_OGNI_MOTORE(PercorsoVQT);

}  // namespace
