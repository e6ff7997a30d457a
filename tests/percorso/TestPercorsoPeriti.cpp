// The industrial experts' tariff from the real main window, on the demonstration
// archive and on both engines: after the sign-in the tariff's menu entry opens the
// calculator on its own ("Calcola" in the place of "Importa"); then a new fee note
// for a demonstration client, "Preleva da tariffario" ▸ the industrial experts'
// tariff, item 3 priced and imported, the note's totals, and the line reopened through
// its editor's "Tariffario" with its inputs. The bracket table 3.E00 is TEST DATA
// written into the installation's system file before the start (the factory ships no
// figures of this tariff). Each step leaves a picture beside the test program.
#include "Programma.h"
#include "UtenteTariffario.h"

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
#include <QComboBox>
#include <QDialog>
#include <QLabel>
#include <QLineEdit>
#include <QListWidget>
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

class PercorsoPeriti : public ::testing::TestWithParam<db::Engine> {
 protected:
  void SetUp() override {
    QUORLEN_RICHIEDI_MOTORE(GetParam());
    ASSERT_TRUE(inst.ok()) << inst.errore().toStdString();
    shared::ImpostaOggi(QDate(2018, 11, 30));
    // TEST DATA: 3.E00 with 5,000 at 4 % and 20,000 at 3 %, the last rate going on.
    {
      db::Session s(QStringLiteral("PercorsoPeritiSistema"));
      QString e;
      ASSERT_TRUE(s.openFile(inst.percorso(QStringLiteral("sistema/sistema.db")), &e)) << e.toStdString();
      for (const char* sql : {"INSERT INTO PERMISURE (CODICE, NUMERO) VALUES ('3.E00.01', 5000)",
                              "INSERT INTO PERMISURE (CODICE, NUMERO) VALUES ('3.E00.02', 20000)",
                              "INSERT INTO PERTABELLE (CODICE, IMP1, PERC) VALUES ('3.E00.01.01', 0, 4)",
                              "INSERT INTO PERTABELLE (CODICE, IMP1, PERC) VALUES ('3.E00.01.02', 0, 3)"})
        ASSERT_TRUE(s.execute(QLatin1String(sql), {}, &e)) << e.toStdString();
    }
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
    return QStringLiteral("periti-") + QLatin1String(passo) + QLatin1Char('-') +
           QString::fromStdString(testsupport::nomeMotore(GetParam()));
  }
  QVariant leggi(const QString& sql, const QVariantList& valori = {}) {
    QString e;
    const QVariant v = LeggiSuArchivio(GetParam(), archivio, sql, valori, &e);
    EXPECT_TRUE(e.isEmpty()) << e.toStdString();
    return v;
  }
  // Item 3 of the tree clicked with the mouse, 30,000.00 typed, "Altro" chosen, "Calcola".
  static QString calcolaContabilita(QDialog* d) {
    auto* albero = d->findChild<QTreeView*>(QStringLiteral("cxDBTreeListTARIFFARIO"));
    if (!albero) return {};
    const QModelIndexList voce = albero->model()->match(albero->model()->index(0, 0), Qt::UserRole + 1, 3, 1,
                                                        Qt::MatchExactly | Qt::MatchRecursive);
    if (voce.isEmpty()) return {};
    albero->scrollTo(voce.first());
    QTest::mouseClick(albero->viewport(), Qt::LeftButton, {}, albero->visualRect(voce.first()).center());
    auto* importo = d->findChild<QLineEdit*>(QStringLiteral("cxDBTextEditIMPORTOCONTABILITA"));
    auto* tipo = d->findChild<QComboBox*>(QStringLiteral("cxDBComboBoxTIPOLAVORICONTABILITA"));
    if (!importo || !tipo || !importo->isVisible()) return {};
    Clicca(importo);
    QTest::keyClick(importo, Qt::Key_A, Qt::ControlModifier);
    QTest::keyClicks(importo, QStringLiteral("30000"));
    QTest::keyClick(importo, Qt::Key_Tab);
    tipo->setCurrentIndex(tipo->findText(QStringLiteral("Altro")));
    Q_EMIT tipo->activated(tipo->currentIndex());
    Clicca(d->findChild<QPushButton*>(QStringLiteral("SpeedButtonCALCOLA")));
    return d->findChild<QLabel*>(QStringLiteral("cxLabelTOTALE"))->text().trimmed();
  }

  Installazione inst;
  QString archivio;
  std::unique_ptr<shell::Programma> programma;
};

TEST_P(PercorsoPeriti, DallaFinestraPrincipaleAllaRigaRiaperta) {
  programma = Avvia();
  shell::MainForm& f = programma->main();
  ASSERT_TRUE(testsupport::attendiFinche([&] { return !f.TimerINIZIO->isActive(); }));
  ASSERT_TRUE(Accedi(f, QStringLiteral("DEMO"))) << messaggi();

  // The menu entry: the calculator on its own, "Calcola" in the place of "Importa".
  QAction* voceMenu = f.findChild<QAction*>(QStringLiteral("btnTariffarioPeriti"));
  ASSERT_NE(voceMenu, nullptr);
  EXPECT_TRUE(voceMenu->isEnabled());
  bool solo = false;
  QString totaleSolo;
  testsupport::quandoAperto([&](QDialog* d) {
    if (d->objectName() != QStringLiteral("TariffarioPeritiForm")) return d->reject();
    solo = true;
    EXPECT_FALSE(d->findChild<QPushButton*>(QStringLiteral("ButtonIMPORTA"))->isVisible());
    EXPECT_TRUE(d->findChild<QPushButton*>(QStringLiteral("SpeedButtonCALCOLA"))->isVisible());
    totaleSolo = calcolaContabilita(d);
    Schermata(d, nome("01-da-solo"));
    d->reject();
  });
  voceMenu->trigger();
  ASSERT_TRUE(solo) << messaggi();
  EXPECT_EQ(totaleSolo, QStringLiteral("950,00"));

  // A new fee note from the documents' register for a demonstration client.
  const QString cliente =
      leggi(QStringLiteral("SELECT MIN(S.") + db::nomeSql(QStringLiteral("COGNOME-RAGSOC")) +
            QStringLiteral(") FROM SOGGETTI S JOIN FATTURE F ON F.CODICECLIENTE = S.CODICE"))
          .toString();
  ASSERT_FALSE(cliente.isEmpty());
  const qint64 altra = leggi(QStringLiteral("SELECT MIN(IDUNICO) FROM FATTURE")).toLongLong();
  const double altraTotale = leggi(QStringLiteral("SELECT TOTALEDOCUMENTO FROM FATTURE WHERE IDUNICO = ?"), {altra}).toDouble();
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
  const qint64 ultima = leggi(QStringLiteral("SELECT MAX(IDUNICO) FROM FATTURE")).toLongLong();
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
  ASSERT_GT(parcella, ultima) << messaggi();
  feenotes::ParcellaForm* editor = nullptr;
  ASSERT_TRUE(testsupport::attendiFinche([&] {
    editor = f.foglioOspitato()->findChild<feenotes::ParcellaForm*>(QStringLiteral("ParcellaForm"));
    return editor && editor->isVisible();
  })) << messaggi();

  // "Preleva da tariffario" ▸ the industrial experts' tariff: item 3, 950.00, "Importa".
  QAction* periti = editor->PopupMenuPARCELLA->findChild<QAction*>(QStringLiteral("ItemTARIFFARIOPERITI"));
  ASSERT_NE(periti, nullptr);
  EXPECT_TRUE(periti->isEnabled());
  QString totaleTariffa;
  testsupport::quandoAperto([&](QDialog* d) {
    if (d->objectName() != QStringLiteral("TariffarioPeritiForm")) return d->reject();
    totaleTariffa = calcolaContabilita(d);
    Schermata(d, nome("02-preleva"));
    Clicca(d->findChild<QPushButton*>(QStringLiteral("ButtonIMPORTA")));
    if (d->isVisible()) d->reject();
  });
  periti->trigger();
  EXPECT_EQ(totaleTariffa, QStringLiteral("950,00")) << messaggi();
  Schermata(&f, nome("03-riga"));
  const QString riga = QStringLiteral("SELECT %1 FROM DETTAGLI WHERE PARCELLA = ? AND TIPO = 3");
  ASSERT_EQ(leggi(riga.arg(QStringLiteral("COUNT(*)")), {parcella}).toInt(), 1) << messaggi();
  EXPECT_EQ(leggi(riga.arg(QStringLiteral("MAX(TARIFFATIPO)")), {parcella}).toInt(), 3);
  EXPECT_EQ(qRound64(leggi(riga.arg(QStringLiteral("MAX(COMPENSOLORDO)")), {parcella}).toDouble() * 100), 95000);
  EXPECT_EQ(leggi(riga.arg(QStringLiteral("MAX(DESCRIZIO2)")), {parcella}).toString(), QStringLiteral("Altro"));
  EXPECT_EQ(qRound64(leggi(QStringLiteral("SELECT COMPENSONETTO FROM FATTURE WHERE IDUNICO = ?"), {parcella}).toDouble() * 100),
            95000);
  EXPECT_DOUBLE_EQ(leggi(QStringLiteral("SELECT TOTALEDOCUMENTO FROM FATTURE WHERE IDUNICO = ?"), {altra}).toDouble(), altraTotale);

  // The line's editor, its "Tariffario": the item, the amount typed and the kind come back.
  int rigaGriglia = -1;
  auto* modello = editor->GridDETTAGLI->model();
  for (int r = 0; r < modello->rowCount() && rigaGriglia < 0; ++r)
    for (int c = 0; c < modello->columnCount(); ++c)
      if (modello->index(r, c).data().toString().contains(QStringLiteral("950,00"))) {
        rigaGriglia = r;
        break;
      }
  ASSERT_GE(rigaGriglia, 0);
  QString riaperto, importoRiaperto, tipoRiaperto;
  testsupport::quandoAperto([&](QDialog* d) {
    auto* dettaglio = qobject_cast<feenotes::DettaglioSpecificaForm*>(d);
    if (!dettaglio) return d->reject();
    testsupport::quandoAperto([&](QDialog* c) {
      if (c->objectName() != QStringLiteral("TariffarioPeritiForm")) return c->reject();
      riaperto = c->findChild<QLabel*>(QStringLiteral("cxLabelTOTALE"))->text().trimmed();
      importoRiaperto = c->findChild<QLineEdit*>(QStringLiteral("cxDBTextEditIMPORTOCONTABILITA"))->text();
      tipoRiaperto = c->findChild<QComboBox*>(QStringLiteral("cxDBComboBoxTIPOLAVORICONTABILITA"))->currentText();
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
  EXPECT_EQ(riaperto, QStringLiteral("950,00")) << messaggi();
  EXPECT_EQ(importoRiaperto, QStringLiteral("30.000,00"));
  EXPECT_EQ(tipoRiaperto, QStringLiteral("Altro"));
  EXPECT_EQ(leggi(riga.arg(QStringLiteral("COUNT(*)")), {parcella}).toInt(), 1);
  EXPECT_EQ(qRound64(leggi(riga.arg(QStringLiteral("MAX(COMPENSOLORDO)")), {parcella}).toDouble() * 100), 95000);
  Schermata(&f, nome("05-fine"));
}

QUORLEN_SU_OGNI_MOTORE(PercorsoPeriti);

// The industrial experts' tariff through the user driver only (UtenteTariffario.h), on
// the test's own system rows (TEST DATA: the factory ships no figures of this tariff);
// grid cells typed through their editors. Figures worked out by hand from the mines'
// rules and the conformity assessment's.
class UtentePeriti : public UtenteTariffario {
 protected:
  UtentePeriti() {
    finestra_ = "Tariffario dei Periti Industriali";
    menu_ = "Tariffario Periti Industriali (Legge 146/1957 e succ. agg.ti)";
    prefisso_ = "periti-";
  }
  void datiDiSistema() override {
    db::Session s(QStringLiteral("UtentePeritiSistema"));
    QString e;
    ASSERT_TRUE(s.openFile(inst.percorso(QStringLiteral("sistema/sistema.db")), &e)) << e.toStdString();
    for (const char* sql : {
             // 3.P01: up to 100 m³ at 1,00 a m³, up to 1.000 at 0,50; item 122's blasts underground + 10 %.
             "INSERT INTO PERMISURE (CODICE, NUMERO) VALUES ('3.P01.01', 100)",
             "INSERT INTO PERMISURE (CODICE, NUMERO) VALUES ('3.P01.02', 1000)",
             "INSERT INTO PERTABELLE (CODICE, IMP1, PERC) VALUES ('3.P01.01.01', 1, 0)",
             "INSERT INTO PERTABELLE (CODICE, IMP1, PERC) VALUES ('3.P01.01.02', 0.5, 0)",
             "INSERT INTO PERVOCI (IDTARIFFA, ORDINE, DESCRIZIONE, PERC, PERCAUM) VALUES (122, 1, 'Cava di prova', 0, 10)",
             // Item 29: one activity of rule 11 (the product of its quantities) and weight 1; one phase at 100 %.
             "INSERT INTO PERONORARI (IDTARIFFA, ORDINE, DESCRIZIONE, TIPO, ORE) VALUES (29, 1, 'Attività di prova', 11, 1)",
             "INSERT INTO PERVOCI (IDTARIFFA, ORDINE, DESCRIZIONE, PERCAUM) VALUES (-5, 1, 'Fase di prova', 100)"})
      ASSERT_TRUE(s.execute(QString::fromUtf8(sql), {}, &e)) << e.toStdString();
  }
  // The cell of `g` in the column titled `titolo`, row `r`.
  static QModelIndex cella(QAbstractItemView* g, const QString& titolo, int r) {
    for (int c = 0; c < g->model()->columnCount(); ++c)
      if (g->model()->headerData(c, Qt::Horizontal).toString() == titolo) return g->model()->index(r, c);
    return {};
  }
};

TEST_P(UtentePeriti, GriglieScritteDallUtenteERiaperte) {
  QAbstractItemView* righe = nuovaParcella();
  ASSERT_NE(righe, nullptr) << messaggi();
  const QString roccia = QStringLiteral("Quantità di roccia (m³)");

  // Mines: 2 rows, 80 and 300 m³ typed: 80 x 80 + 300 x (100 + 100) = 66.400,00;
  // blasts underground + 10 %: 73.040,00.
  QString totale, sotterraneo;
  ASSERT_TRUE(dalTariffario(righe, [&] {
    ASSERT_TRUE(voce(QStringLiteral("Mine in cave")));
    ASSERT_TRUE(u->compila(QStringLiteral("Mine (n°):"), QStringLiteral("2")));
    QAbstractItemView* g = u->griglia(roccia);
    ASSERT_NE(g, nullptr);
    ASSERT_EQ(g->model()->rowCount(), 2);
    ASSERT_TRUE(u->scriviCella(g, cella(g, roccia, 0), QStringLiteral("80")));
    ASSERT_TRUE(u->scriviCella(g, cella(g, roccia, 1), QStringLiteral("300"), testsupport::Utente::Avvio::F2, Qt::Key_Tab));
    ASSERT_TRUE(u->clicca(QStringLiteral("Calcola")));
    totale = importo();
    ASSERT_TRUE(u->clicca(QStringLiteral("Volate in sotterraneo")));
    ASSERT_TRUE(u->clicca(QStringLiteral("Calcola")));
    sotterraneo = importo();
    foto("01-mine");
    u->clicca(QStringLiteral("Importa"));
  })) << messaggi();
  EXPECT_EQ(totale, QStringLiteral("66.400,00"));
  EXPECT_EQ(sotterraneo, QStringLiteral("73.040,00"));
  EXPECT_EQ(righeNota("COMPENSOLORDO", "TARIFFATIPO = '122'"), 7304000);
  QStringList quantita;
  ASSERT_TRUE(riapri(righe, QStringLiteral("73.040,00"), [&] {
    QAbstractItemView* g = u->griglia(roccia);
    ASSERT_NE(g, nullptr);
    for (int r = 0; r < g->model()->rowCount(); ++r) quantita << cella(g, roccia, r).data().toString();
    totale = importo();
    foto("02-mine-riaperte");
    u->clicca(QStringLiteral("Importa"));
  })) << messaggi();
  EXPECT_EQ(quantita, (QStringList{QStringLiteral("80"), QStringLiteral("300")}));
  EXPECT_EQ(totale, QStringLiteral("73.040,00"));
  EXPECT_EQ(righeNota("COMPENSOLORDO", "TARIFFATIPO = '122'"), 7304000);

  // Item 29: the activity ticked with Space, 4 and 4 typed (q 16), the phase ticked, ISTAT
  // at 01/01/2005 (coefficient 1, applied as a percentage): 2,5 x 16^0,75 = 20,00;
  // (800 + 20) + (800 + 20) / 100 x 1 = 828,20.
  const QString attivita = QStringLiteral("Attività di prova");
  ASSERT_TRUE(dalTariffario(righe, [&] {
    ASSERT_TRUE(voce(QStringLiteral("Valutazione di conformità di attività soggette ai controlli di prevenzione incendi")));
    QAbstractItemView* g = u->griglia(QStringLiteral("Seconda quantità"));
    ASSERT_NE(g, nullptr);
    ASSERT_TRUE(u->cliccaCella(g, u->cella(g, QStringLiteral("Calcolato"), attivita)));
    ASSERT_TRUE(u->premi(Qt::Key_Space));
    ASSERT_TRUE(u->scriviCella(g, u->cella(g, QStringLiteral("Quantità"), attivita), QStringLiteral("4"),
                               testsupport::Utente::Avvio::Digitando));
    ASSERT_TRUE(u->scriviCella(g, u->cella(g, QStringLiteral("Seconda quantità"), attivita), QStringLiteral("4")));
    ASSERT_TRUE(u->clicca(QStringLiteral("Fase di prova")));
    ASSERT_TRUE(u->premi(Qt::Key_Space));
    ASSERT_TRUE(u->compila(QStringLiteral(" Applicazione Istat:"), QStringLiteral("01/01/2005")));
    ASSERT_TRUE(u->clicca(QStringLiteral("Calcola")));
    totale = importo();
    foto("03-conformita");
    u->clicca(QStringLiteral("Importa"));
  })) << messaggi();
  EXPECT_EQ(totale, QStringLiteral("828,20"));
  EXPECT_EQ(righeNota("COMPENSOLORDO", "TARIFFATIPO = '29'"), 82820);
  bool spuntata = false, fase = false;
  QStringList celle;
  QString istat;
  ASSERT_TRUE(riapri(righe, QStringLiteral("828,20"), [&] {
    QAbstractItemView* g = u->griglia(QStringLiteral("Seconda quantità"));
    ASSERT_NE(g, nullptr);
    spuntata = u->cella(g, QStringLiteral("Calcolato"), attivita).data(Qt::CheckStateRole).toInt() == Qt::Checked;
    celle << u->cella(g, QStringLiteral("Quantità"), attivita).data().toString()
          << u->cella(g, QStringLiteral("Seconda quantità"), attivita).data().toString();
    auto* fasi = qobject_cast<QListWidget*>(u->campo(QStringLiteral(" Fasi:")));
    fase = fasi && fasi->count() == 1 && fasi->item(0)->checkState() == Qt::Checked;
    if (auto* data = qobject_cast<QLineEdit*>(u->campo(QStringLiteral(" Applicazione Istat:")))) istat = data->text();
    totale = importo();
    foto("04-conformita-riaperta");
    u->clicca(QStringLiteral("Importa"));
  })) << messaggi();
  EXPECT_TRUE(spuntata);
  EXPECT_EQ(celle, (QStringList{QStringLiteral("4"), QStringLiteral("4")}));
  EXPECT_TRUE(fase);
  EXPECT_EQ(istat, QStringLiteral("01/01/2005"));  // the line's own date, not today's
  EXPECT_EQ(totale, QStringLiteral("828,20"));
  EXPECT_EQ(righeNota("COMPENSOLORDO", "TARIFFATIPO = '29'"), 82820);
  foto("05-righe");
}

QUORLEN_SU_OGNI_MOTORE(UtentePeriti);

}  // namespace
