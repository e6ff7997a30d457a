// The guideline tariff from the real main window, on the demonstration archive and on
// both engines: after the sign-in its menu entry opens the calculator on its own
// ("Calcola" in the place of "Importa"), a second call reuses the window; then a new
// fee note for a demonstration client, "Preleva da tariffario" ▸ the guideline,
// item 68 (OR. 9, condominium administration, the guideline's own amounts 5.00 and
// 25.00) priced with its expenses and imported, and the line reopened through its
// editor's "Tariffario". Each step leaves a picture beside the test program.
#include "Programma.h"
#include "UtenteTariffario.h"

#include "feenotes/DettaglioSpecifica.h"
#include "feenotes/Parcella.h"
#include "platform/db/Query.h"
#include "platform/db/Session.h"
#include "shared/dati/Date.h"
#include "shared/dati/Globali.h"
#include "shared/dati/Numeri.h"
#include "shared/dati/Messaggi.h"
#include "shared/griglie/VistaGriglia.h"
#include "shell/MainForm.h"
#include "tariffs/TariffarioVQT.h"
#include "support/Archivi.h"
#include "support/Attesa.h"
#include "support/DialogoModale.h"
#include "support/MenuContestuale.h"
#include "support/Utente.h"

#include <QAbstractSpinBox>
#include <QAction>
#include <QStyledItemDelegate>
#include <QCheckBox>
#include <QComboBox>
#include <QDoubleSpinBox>
#include <QDialog>
#include <QLabel>
#include <QLineEdit>
#include <QListWidget>
#include <QMenu>
#include <QPushButton>
#include <QStandardItemModel>
#include <QTabBar>
#include <QTabWidget>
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
  // An item of the calculator's tree clicked with the mouse.
  static bool scegliVoce(QDialog* d, int id) {
    auto* albero = d->findChild<QTreeView*>(QStringLiteral("cxDBTreeListTARIFFARIO"));
    if (!albero) return false;
    const QModelIndexList voce = albero->model()->match(albero->model()->index(0, 0), Qt::UserRole + 1, id, 1,
                                                        Qt::MatchExactly | Qt::MatchRecursive);
    if (voce.isEmpty()) return false;
    albero->scrollTo(voce.first());
    QTest::mouseClick(albero->viewport(), Qt::LeftButton, {}, albero->visualRect(voce.first()).center());
    return true;
  }
  // Item 68 of the tree clicked with the mouse, the base fee ticked, 10 boxes, 20 other
  // units and lifts at 10 % typed, expenses at 10 %, "Calcola".
  static QString calcolaAmministrazione(QDialog* d) {
    if (!scegliVoce(d, 68)) return {};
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

  // The program started and the demonstration user signed in.
  void entra() {
    programma = Avvia();
    shell::MainForm& f = programma->main();
    ASSERT_TRUE(testsupport::attendiFinche([&] { return !f.TimerINIZIO->isActive(); }));
    ASSERT_TRUE(Accedi(f, QStringLiteral("DEMO"))) << messaggi();
  }
  // A sum over the notes up to `ultima`, in cents.
  qint64 totaleFino(const char* campo, qint64 ultima) {
    return qRound64(leggi(QStringLiteral("SELECT SUM(") + QLatin1String(campo) + QStringLiteral(") FROM FATTURE WHERE IDUNICO <= ?"), {ultima})
                        .toDouble() *
                    100);
  }
  // The demonstration notes' last id and totals, which a new note must leave as shipped.
  struct TotaliDemo {
    qint64 ultima = 0, documenti = 0, compensi = 0;
  };
  TotaliDemo totaliDemo() {
    TotaliDemo t;
    t.ultima = leggi(QStringLiteral("SELECT MAX(IDUNICO) FROM FATTURE")).toLongLong();
    t.documenti = totaleFino("TOTALEDOCUMENTO", t.ultima);
    t.compensi = totaleFino("COMPENSONETTO", t.ultima);
    return t;
  }
  void verificaDemo(const TotaliDemo& t) {
    EXPECT_EQ(totaleFino("TOTALEDOCUMENTO", t.ultima), t.documenti);
    EXPECT_EQ(totaleFino("COMPENSONETTO", t.ultima), t.compensi);
  }
  // `colonne` of a note's fee lines of kind 8 (not their sister lines), and of their sister lines.
  static QString righeTariffa(const char* colonne) {
    return QStringLiteral("SELECT ") + QLatin1String(colonne) +
           QStringLiteral(" FROM DETTAGLI WHERE PARCELLA = ? AND TIPO = 8 AND COALESCE(IDSPECIFICASORELLA, 0) = 0");
  }
  static QString righeSorelle(const char* colonne) {
    return QStringLiteral("SELECT ") + QLatin1String(colonne) +
           QStringLiteral(" FROM DETTAGLI S JOIN DETTAGLI R ON S.IDSPECIFICASORELLA = R.IDUNICO WHERE R.PARCELLA = ? AND R.TIPO = 8");
  }
  qint64 centesimi(const QString& sql, qint64 parcella) { return qRound64(leggi(sql, {parcella}).toDouble() * 100); }
  // The row of the note's grid that shows `importo`; -1 when none does.
  static int rigaConImporto(feenotes::ParcellaForm* editor, const QString& importo) {
    auto* modello = editor->GridDETTAGLI->model();
    for (int r = 0; r < modello->rowCount(); ++r)
      for (int c = 0; c < modello->columnCount(); ++c)
        if (modello->index(r, c).data().toString().contains(importo)) return r;
    return -1;
  }
  // The line's editor on grid row `riga`, its "Tariffario", `azione` on the calculator,
  // then the editor confirmed.
  static void riapriRiga(feenotes::ParcellaForm* editor, int riga, const std::function<void(QDialog*)>& azione) {
    testsupport::quandoAperto([&](QDialog* d) {
      auto* dettaglio = qobject_cast<feenotes::DettaglioSpecificaForm*>(d);
      if (!dettaglio) return d->reject();
      testsupport::quandoAperto([&](QDialog* c) {
        if (c->objectName() != QStringLiteral("TariffarioVQTForm")) return c->reject();
        azione(c);
      });
      Clicca(dettaglio->SpeedButtonTARIFFARIO);
      Clicca(dettaglio->ButtonOK);
      if (d->isVisible()) d->reject();
    });
    editor->GridDETTAGLI->selectRow(riga);
    editor->azione(feenotes::AzioneParcella::VisualizzaEditor)->trigger();
  }
  // A new fee note from the documents' register for a demonstration client: its editor
  // and its id, beyond the last demonstration note's.
  feenotes::ParcellaForm* nuovaParcella(shell::MainForm& f, qint64 ultimaDemo, qint64* parcella) {
    const QString cliente =
        leggi(QStringLiteral("SELECT MIN(S.") + db::nomeSql(QStringLiteral("COGNOME-RAGSOC")) +
              QStringLiteral(") FROM SOGGETTI S JOIN FATTURE F ON F.CODICECLIENTE = S.CODICE"))
            .toString();
    if (cliente.isEmpty()) return nullptr;
    f.activateWindow();
    if (!QTest::qWaitForWindowActive(&f)) return nullptr;
    QTreeWidget* documenti = f.TreeListPARCELLAZIONE;
    QTest::mouseClick(documenti->viewport(), Qt::LeftButton, {}, documenti->visualItemRect(documenti->topLevelItem(0)).center());
    if (!testsupport::attendiFinche([&] {
          return f.foglioOspitato() && f.foglioOspitato()->windowTitle() == QStringLiteral("Registro fatture");
        }))
      return nullptr;
    auto* fatture = f.foglioOspitato()->findChild<QTableView*>(QStringLiteral("GridREGISTROFATTURE"));
    if (!fatture || !testsupport::attendiFinche([&] { return fatture->model() && fatture->model()->rowCount() > 0; })) return nullptr;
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
    if (!appendi) return nullptr;
    Clicca(f.ToolBarMAIN->widgetForAction(appendi));
    *parcella = leggi(QStringLiteral("SELECT MAX(IDUNICO) FROM FATTURE")).toLongLong();
    if (*parcella <= ultimaDemo) return nullptr;
    feenotes::ParcellaForm* editor = nullptr;
    if (!testsupport::attendiFinche([&] {
          editor = f.foglioOspitato()->findChild<feenotes::ParcellaForm*>(QStringLiteral("ParcellaForm"));
          return editor && editor->isVisible();
        }))
      return nullptr;
    return editor;
  }

  // A field of the page: its inner tab clicked first, then ticked, chosen or typed into.
  static bool imposta(QDialog* d, const QString& nome, const QString& testo) {
    auto* w = d->findChild<QWidget*>(nome);
    if (!w) return false;
    for (QWidget* p = w->parentWidget(); p; p = p->parentWidget())
      if (auto* schede = qobject_cast<QTabWidget*>(p)) {
        for (int i = 0; i < schede->count(); ++i)
          if (schede->widget(i)->isAncestorOf(w))
            QTest::mouseClick(schede->tabBar(), Qt::LeftButton, {}, schede->tabBar()->tabRect(i).center());
        break;
      }
    if (auto* c = qobject_cast<QCheckBox*>(w)) {
      if (!c->isChecked()) QTest::mouseClick(c, Qt::LeftButton, {}, QPoint(8, c->height() / 2));
      return c->isChecked();
    }
    if (auto* c = qobject_cast<QComboBox*>(w)) {
      if (testo.contains(QLatin1Char(' '))) {
        // The space bar would open the list: the entry that begins with the text is reached
        // with the arrow keys from the first.
        const int i = c->findText(testo, Qt::MatchStartsWith);
        if (i < 0) return false;
        Clicca(c);
        if (QWidget* elenco = QApplication::activePopupWidget()) QTest::keyClick(elenco, Qt::Key_Escape);
        c->setFocus();
        QTest::keyClick(c, Qt::Key_Home);
        for (int k = 0; k < i; ++k) QTest::keyClick(c, Qt::Key_Down);
        QTest::keyClick(c, Qt::Key_Tab);
        return c->currentIndex() == i;
      }
      // A list is chosen from the keyboard, by the entry's first letters.
      c->setFocus();
      QTest::keyClicks(c, testo);
      QTest::keyClick(c, Qt::Key_Tab);
      return c->currentText() == testo;
    }
    Clicca(w);
    QTest::keyClick(w, Qt::Key_A, Qt::ControlModifier);
    QTest::keyClicks(w, testo);
    QTest::keyClick(w, Qt::Key_Tab);
    return true;
  }
  // "Appendi…" of a grid's or the tree's popup menu, opened with a right click below the rows.
  static bool appendiDalMenu(QAbstractItemView* v, const char* voce) {
    const QPoint sotto(v->viewport()->width() / 2, v->viewport()->height() - 3);
    return testsupport::DalMenuContestuale(v->viewport(), sotto, QString::fromUtf8(voce)).attiva;
  }
  // What a user types, ticks and appends on an item's page.
  struct Immissioni {
    std::vector<std::pair<const char*, const char*>> campi;  // a field's name and what is typed or chosen
    std::vector<std::pair<const char*, const char*>> righe;  // rows of `griglia`: description and amount
    const char* griglia = nullptr;
    std::vector<std::pair<const char*, std::vector<int>>> spunte;  // check lists and the entries ticked
  };
  // "Preleva da tariffario" ▸ the guideline from the note's editor: item `id` clicked in the
  // tree, its inputs entered, "Calcola", a picture, "Importa". The calculator's total;
  // `mancante` the first input that could not be entered.
  QString prezzaDallaParcella(feenotes::ParcellaForm* editor, int id, const Immissioni& in, const QByteArray& passo, QString* mancante) {
    QString totaleTariffa;
    testsupport::quandoAperto([&](QDialog* d) {
      if (d->objectName() != QStringLiteral("TariffarioVQTForm")) return d->reject();
      if (!scegliVoce(d, id)) return d->reject();
      const auto manca = [mancante](const char* n) {
        if (mancante->isEmpty()) *mancante = QLatin1String(n);
      };
      for (const auto& [nome, testo] : in.campi)
        if (!imposta(d, QLatin1String(nome), QString::fromUtf8(testo))) manca(nome);
      for (const auto& [descrizione, importo] : in.righe)
        if (!rigaGriglia(d, in.griglia, descrizione, importo)) manca(in.griglia);
      for (const auto& [lista, righe] : in.spunte)
        if (!spunta(d, lista, righe)) manca(lista);
      Clicca(d->findChild<QPushButton*>(QStringLiteral("SpeedButtonCALCOLA")));
      totaleTariffa = d->findChild<QLabel*>(QStringLiteral("cxLabelTOTALE"))->text().trimmed();
      Schermata(d, nome(passo.constData()));
      Clicca(d->findChild<QPushButton*>(QStringLiteral("ButtonIMPORTA")));
      if (d->isVisible()) d->reject();
    });
    editor->PopupMenuPARCELLA->findChild<QAction*>(QStringLiteral("ItemTARIFFARIOVQT"))->trigger();
    return totaleTariffa;
  }
  // Entries of a check list ticked as a user does: each clicked, then the space bar.
  static bool spunta(QDialog* d, const char* nome, const std::vector<int>& righe) {
    auto* l = d->findChild<QListWidget*>(QLatin1String(nome));
    if (!l || !l->isVisible()) return false;
    for (int r : righe) {
      QListWidgetItem* i = l->item(r);
      if (!i) return false;
      l->scrollToItem(i);
      QTest::mouseClick(l->viewport(), Qt::LeftButton, {}, l->visualItemRect(i).center());
      QTest::keyClick(l->viewport(), Qt::Key_Space);
      if (i->checkState() != Qt::Checked) return false;
    }
    return true;
  }
  // A grid row appended from its popup menu, its description and amount typed into the cells' editors.
  static bool rigaGriglia(QDialog* d, const char* griglia, const char* descrizione, const char* importo) {
    auto* f = qobject_cast<tariffs::TariffarioVQTForm*>(d);
    QTableView* v = f ? f->vistaGriglia(QLatin1String(griglia)) : nullptr;
    if (!v || !appendiDalMenu(v, "Appendi")) return false;
    const int r = v->model()->rowCount() - 1;
    for (const auto& [colonna, testo] : {std::pair{0, descrizione}, std::pair{1, importo}}) {
      const QModelIndex cella = v->model()->index(r, colonna);
      v->setCurrentIndex(cella);
      v->edit(cella);
      auto* e = v->findChild<QLineEdit*>();
      if (!e) return false;
      e->selectAll();
      QTest::keyClicks(e, QString::fromUtf8(testo));
      QTest::keyClick(e, Qt::Key_Return);
      QCoreApplication::processEvents();
      QCoreApplication::sendPostedEvents(nullptr, QEvent::DeferredDelete);
    }
    return true;
  }

  Installazione inst;
  QString archivio;
  std::unique_ptr<shell::Programma> programma;
};

TEST_P(PercorsoVQT, DallaFinestraPrincipaleAllaRigaRiaperta) {
  ASSERT_NO_FATAL_FAILURE(entra());
  shell::MainForm& f = programma->main();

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

  // The demonstration notes' totals, which the new note must leave as shipped.
  const qint64 ultimaDemo = leggi(QStringLiteral("SELECT MAX(IDUNICO) FROM FATTURE")).toLongLong();
  const auto totaleDemo = [&](const char* campo) { return totaleFino(campo, ultimaDemo); };
  const qint64 documentiDemo = totaleDemo("TOTALEDOCUMENTO"), compensiDemo = totaleDemo("COMPENSONETTO");
  qint64 parcella = 0;
  feenotes::ParcellaForm* editor = nuovaParcella(f, ultimaDemo, &parcella);
  ASSERT_NE(editor, nullptr) << messaggi();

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
  const int rigaGriglia = rigaConImporto(editor, QStringLiteral("1.121,00"));
  ASSERT_GE(rigaGriglia, 0);
  QString riaperto, boxRiaperti;
  bool baseRiaperta = false;
  riapriRiga(editor, rigaGriglia, [&](QDialog* c) {
    riaperto = c->findChild<QLabel*>(QStringLiteral("cxLabelTOTALE"))->text().trimmed();
    boxRiaperti = c->findChild<QLineEdit*>(QStringLiteral("cxDBTextEditNUMEROBOX"))->text();
    baseRiaperta = c->findChild<QCheckBox*>(QStringLiteral("cxDBCheckBoxMINIMOBASE"))->isChecked();
    Schermata(c, nome("04-riaperta"));
    Clicca(c->findChild<QPushButton*>(QStringLiteral("ButtonIMPORTA")));
    if (c->isVisible()) c->reject();
  });
  EXPECT_EQ(riaperto, QStringLiteral("1.233,10")) << messaggi();
  EXPECT_EQ(boxRiaperti, QStringLiteral("10"));
  EXPECT_TRUE(baseRiaperta);
  EXPECT_EQ(spese(), 11210);
  EXPECT_EQ(leggi(riga.arg(QStringLiteral("COUNT(*)")), {parcella}).toInt(), 1);
  EXPECT_EQ(qRound64(leggi(riga.arg(QStringLiteral("MAX(COMPENSOLORDO)")), {parcella}).toDouble() * 100), 112100);
  Schermata(&f, nome("05-fine"));
}

// Item 82 (simplified map type, Pregeo 8) with the guideline's own amounts: 3 points at
// 9.00 and the fixed 400.00, 2 professional hours at 22.47 and 1 assistant hour at
// 13.94, expenses at 10 % of the fees without the vacations: 427.00 + 58.88 = 485.88
// and 42.70 of expenses. Letters in the points first: a message and no price.
TEST_P(PercorsoVQT, MappaleSemplificatoDallaParcella) {
  ASSERT_NO_FATAL_FAILURE(entra());
  shell::MainForm& f = programma->main();
  const TotaliDemo demo = totaliDemo();
  qint64 parcella = 0;
  feenotes::ParcellaForm* editor = nuovaParcella(f, demo.ultima, &parcella);
  ASSERT_NE(editor, nullptr) << messaggi();

  const auto campo = [](QDialog* d, const char* nome) {
    return d->findChild<QLineEdit*>(QStringLiteral("cxDBEditMAPPALESEMPLPREGEO750") + QLatin1String(nome));
  };
  const auto digita = [](QLineEdit* e, const QString& testo) {
    Clicca(e);
    QTest::keyClick(e, Qt::Key_A, Qt::ControlModifier);
    QTest::keyClicks(e, testo);
    QTest::keyClick(e, Qt::Key_Tab);
  };
  QString dopoLettere, totaleTariffa, messaggioLettere;
  bool fissiSpuntati = false;
  testsupport::quandoAperto([&](QDialog* d) {
    if (d->objectName() != QStringLiteral("TariffarioVQTForm")) return d->reject();
    if (!scegliVoce(d, 82)) return d->reject();
    QLineEdit *punti = campo(d, "NUM1"), *ore = campo(d, "NUM2"), *aiuto = campo(d, "NUM3");
    auto* spese = d->findChild<QCheckBox*>(QStringLiteral("cxDBCheckBoxSPESE"));
    auto* percentuale = d->findChild<QDoubleSpinBox*>(QStringLiteral("cxDBSpinEditSPESE"));
    auto* fissi = d->findChild<QCheckBox*>(QStringLiteral("cxDBEditMAPPALESEMPLPREGEO750LOGIC1"));
    if (!punti || !ore || !aiuto || !spese || !percentuale || !fissi) return d->reject();
    fissiSpuntati = fissi->isChecked();
    auto* calcola = d->findChild<QPushButton*>(QStringLiteral("SpeedButtonCALCOLA"));
    RisponditoreMessaggi::azzera();
    digita(punti, QStringLiteral("tre"));
    Clicca(calcola);
    messaggioLettere = RisponditoreMessaggi::testi().isEmpty() ? QString() : RisponditoreMessaggi::testi().last();
    dopoLettere = d->findChild<QLabel*>(QStringLiteral("cxLabelTOTALE"))->text().trimmed();
    RisponditoreMessaggi::azzera();
    digita(punti, QStringLiteral("3"));
    digita(ore, QStringLiteral("2"));
    digita(aiuto, QStringLiteral("1"));
    if (!spese->isChecked()) QTest::mouseClick(spese, Qt::LeftButton, {}, QPoint(8, spese->height() / 2));
    Clicca(percentuale);
    QTest::keyClick(percentuale, Qt::Key_A, Qt::ControlModifier);
    QTest::keyClicks(percentuale, QStringLiteral("10"));
    QTest::keyClick(percentuale, Qt::Key_Tab);
    Clicca(calcola);
    totaleTariffa = d->findChild<QLabel*>(QStringLiteral("cxLabelTOTALE"))->text().trimmed();
    Schermata(d, nome("11-mappale"));
    Clicca(d->findChild<QPushButton*>(QStringLiteral("ButtonIMPORTA")));
    if (d->isVisible()) d->reject();
  });
  editor->PopupMenuPARCELLA->findChild<QAction*>(QStringLiteral("ItemTARIFFARIOVQT"))->trigger();
  EXPECT_TRUE(fissiSpuntati);
  EXPECT_FALSE(messaggioLettere.isEmpty());
  EXPECT_EQ(dopoLettere, QStringLiteral("0,00"));
  EXPECT_EQ(totaleTariffa, QStringLiteral("528,58")) << messaggi();
  Schermata(&f, nome("12-mappale-riga"));

  ASSERT_EQ(leggi(righeTariffa("COUNT(*)"), {parcella}).toInt(), 1) << messaggi();
  EXPECT_EQ(leggi(righeTariffa("MAX(TARIFFATIPO)"), {parcella}).toInt(), 82);
  EXPECT_EQ(centesimi(righeTariffa("MAX(COMPENSOLORDO)"), parcella), 48588);
  EXPECT_EQ(centesimi(righeTariffa("MAX(ONORARIOVACAZIONE)"), parcella), 5888);
  EXPECT_EQ(leggi(righeSorelle("COUNT(*)"), {parcella}).toInt(), 1);
  EXPECT_EQ(centesimi(righeSorelle("SUM(S.COMPENSOLORDO)"), parcella), 4270);
  EXPECT_EQ(centesimi(QStringLiteral("SELECT COMPENSONETTO FROM FATTURE WHERE IDUNICO = ?"), parcella), 52858);
  verificaDemo(demo);

  // "Tariffario" on the line: the same amount; the points changed by one digit read as
  // typed (31 points: 400 + 279 + 58.88 + 67.90 of expenses), then left without importing.
  const int rigaGriglia = rigaConImporto(editor, QStringLiteral("485,88"));
  ASSERT_GE(rigaGriglia, 0);
  QString riaperto, puntiRiaperti, ricalcolato;
  riapriRiga(editor, rigaGriglia, [&](QDialog* c) {
    riaperto = c->findChild<QLabel*>(QStringLiteral("cxLabelTOTALE"))->text().trimmed();
    if (QLineEdit* punti = campo(c, "NUM1")) {
      Clicca(punti);
      punti->end(false);
      QTest::keyClick(punti, Qt::Key_1);
      QTest::keyClick(punti, Qt::Key_Tab);
      puntiRiaperti = punti->text();
    }
    Clicca(c->findChild<QPushButton*>(QStringLiteral("SpeedButtonCALCOLA")));
    ricalcolato = c->findChild<QLabel*>(QStringLiteral("cxLabelTOTALE"))->text().trimmed();
    Schermata(c, nome("13-mappale-riaperta"));
    c->reject();
  });
  EXPECT_EQ(riaperto, QStringLiteral("528,58")) << messaggi();
  EXPECT_EQ(puntiRiaperti, QStringLiteral("31"));
  EXPECT_EQ(ricalcolato, QStringLiteral("805,78"));
  EXPECT_EQ(centesimi(righeTariffa("MAX(COMPENSOLORDO)"), parcella), 48588);
  EXPECT_EQ(centesimi(righeSorelle("SUM(S.COMPENSOLORDO)"), parcella), 4270);
}

// Item 23 (constructions, Art. 57) on TEST DATA written into the installation's system
// tables (the factory ones ship none): table H4 category A at 5 % up to 500,000, the
// shares 0.30, 0.50 and 0.30 of phases 01, 03 and 07, table M2 at 2 % up to 200,000.
// Design on 100,000 with phase 03 at 50 %: 0.55 × 5,000; direction: 0.30 raised to
// 0.45 by the 80 % rule; accounting 2,000 + 20 % + 60 %. Each block's expenses (10 %,
// 10 %, 5 %) come back as a sister line of their own: 275.00, 225.00, 180.00.
TEST_P(PercorsoVQT, CostruzioniConTreRimborsi) {
  ASSERT_NO_FATAL_FAILURE(entra());
  shell::MainForm& f = programma->main();
  const std::pair<const char*, double> misure[] = {{"1.H40.01", 500000}, {"1.M20.01", 200000}};
  const std::pair<const char*, double> percentuali[] = {
      {"1.H40.01.01", 5}, {"1.I20.01.01", 0.3}, {"1.I20.01.03", 0.5}, {"1.I20.01.07", 0.3}, {"1.M20.01.01", 2}};
  QString e;
  for (const auto& [codice, numero] : misure)
    ASSERT_TRUE(shared::MainForm()->SessionSYSTEM.execute(QStringLiteral("INSERT INTO VQT_GEOMISURE (CODICE, NUMERO) VALUES (?, ?)"),
                                                          {QString::fromLatin1(codice), numero}, &e))
        << e.toStdString();
  for (const auto& [codice, perc] : percentuali)
    ASSERT_TRUE(shared::MainForm()->SessionSYSTEM.execute(
        QStringLiteral("INSERT INTO VQT_GEOTABELLE (CODICE, IMP1, PERC) VALUES (?, 0, ?)"), {QString::fromLatin1(codice), perc}, &e))
        << e.toStdString();
  const TotaliDemo demo = totaliDemo();
  qint64 parcella = 0;
  feenotes::ParcellaForm* editor = nuovaParcella(f, demo.ultima, &parcella);
  ASSERT_NE(editor, nullptr) << messaggi();

  QString totaleTariffa, mancante;
  testsupport::quandoAperto([&](QDialog* d) {
    if (d->objectName() != QStringLiteral("TariffarioVQTForm")) return d->reject();
    if (!scegliVoce(d, 23)) return d->reject();
    const std::pair<const char*, const char*> campi[] = {
        {"cxDBTextEditIMPORTOCOSTRUZIONI", "100000"}, {"cxDBEditCOSTRUZIONILOGIC1", ""},  {"cxDBEditCOSTRUZIONILOGIC3", ""},
        {"cxDBEditCOSTRUZIONINUM3", "50"},            {"cxDBEditCOSTRUZIONILOGIC18", ""}, {"cxDBEditCOSTRUZIONITEMPN2", "10"},
        {"cxDBEditCOSTRUZIONIIMPORTO2", "100000"},    {"cxDBEditCOSTRUZIONILOGIC12", ""}, {"cxDBEditCOSTRUZIONILOGIC19", ""},
        {"cxDBEditCOSTRUZIONITEMPN3", "10"},          {"cxDBEditCOSTRUZIONITEMPL1", ""},  {"cxDBEditCOSTRUZIONIIMPORTO3", "100000"},
        {"cxDBEditCOSTRUZIONITEMPL2", ""},            {"cxDBEditCOSTRUZIONITEMPL4", ""},  {"cxDBEditCOSTRUZIONITEMPL5", ""},
        {"cxDBEditCOSTRUZIONITEMPN4", "5"},
    };
    for (const auto& [nome, testo] : campi)
      if (!imposta(d, QLatin1String(nome), QLatin1String(testo)) && mancante.isEmpty()) mancante = QLatin1String(nome);
    Clicca(d->findChild<QPushButton*>(QStringLiteral("SpeedButtonCALCOLA")));
    totaleTariffa = d->findChild<QLabel*>(QStringLiteral("cxLabelTOTALE"))->text().trimmed();
    Schermata(d, nome("21-costruzioni"));
    Clicca(d->findChild<QPushButton*>(QStringLiteral("ButtonIMPORTA")));
    if (d->isVisible()) d->reject();
  });
  editor->PopupMenuPARCELLA->findChild<QAction*>(QStringLiteral("ItemTARIFFARIOVQT"))->trigger();
  EXPECT_EQ(mancante, QString());
  EXPECT_EQ(totaleTariffa, QStringLiteral("9.280,00")) << messaggi();
  Schermata(&f, nome("22-costruzioni-righe"));

  ASSERT_EQ(leggi(righeTariffa("COUNT(*)"), {parcella}).toInt(), 1) << messaggi();
  EXPECT_EQ(leggi(righeTariffa("MAX(TARIFFATIPO)"), {parcella}).toInt(), 23);
  EXPECT_EQ(centesimi(righeTariffa("MAX(COMPENSOLORDO)"), parcella), 860000);
  EXPECT_EQ(leggi(righeSorelle("COUNT(*)"), {parcella}).toInt(), 3);
  EXPECT_EQ(centesimi(righeSorelle("MIN(S.COMPENSOLORDO)"), parcella), 18000);
  EXPECT_EQ(centesimi(righeSorelle("MAX(S.COMPENSOLORDO)"), parcella), 27500);
  EXPECT_EQ(centesimi(righeSorelle("SUM(S.COMPENSOLORDO)"), parcella), 68000);
  EXPECT_EQ(centesimi(QStringLiteral("SELECT COMPENSONETTO FROM FATTURE WHERE IDUNICO = ?"), parcella), 928000);
  verificaDemo(demo);

  // "Tariffario" on the fee line gives the same amount again.
  const int rigaGriglia = rigaConImporto(editor, QStringLiteral("8.600,00"));
  ASSERT_GE(rigaGriglia, 0);
  QString riaperto, importoRiaperto;
  riapriRiga(editor, rigaGriglia, [&](QDialog* c) {
    riaperto = c->findChild<QLabel*>(QStringLiteral("cxLabelTOTALE"))->text().trimmed();
    if (auto* importo = c->findChild<QLineEdit*>(QStringLiteral("cxDBTextEditIMPORTOCOSTRUZIONI"))) importoRiaperto = importo->text();
    Schermata(c, nome("23-costruzioni-riaperta"));
    c->reject();
  });
  EXPECT_EQ(riaperto, QStringLiteral("9.280,00")) << messaggi();
  // The works value comes back as it was typed.
  bool numero = false;
  EXPECT_EQ(shared::LocaleItaliano().toDouble(importoRiaperto.remove(shared::LocaleItaliano().groupSeparator()), &numero), 100000)
      << importoRiaperto.toStdString();
  EXPECT_TRUE(numero);
  EXPECT_EQ(leggi(righeSorelle("COUNT(*)"), {parcella}).toInt(), 3);
}

// Items 96 (OR. 2/III/A), 117 (art. 11 on the shipped court brackets), 74 (OR. RS) and
// 172 (art. 15 advances) priced one after the other into a new fee note, typed into
// their pages' widgets and grid cells: 442.00 + 58.88 of vacazioni with 44.20 of
// expenses; 1,891.38; 52.00 + 64.08 + 10.00 as a reimbursement line; 125.50 as an
// advance line out of the fees.
TEST_P(PercorsoVQT, CatastoGiudiziarieERimborsiDallaParcella) {
  ASSERT_NO_FATAL_FAILURE(entra());
  shell::MainForm& f = programma->main();
  const TotaliDemo demo = totaliDemo();
  qint64 parcella = 0;
  feenotes::ParcellaForm* editor = nuovaParcella(f, demo.ultima, &parcella);
  ASSERT_NE(editor, nullptr) << messaggi();
  struct Voce {
    int id;
    std::vector<std::pair<const char*, const char*>> campi, righe;
    const char* griglia;
    const char* atteso;
  };
  const Voce voci[] = {
      {96,
       {{"cxDBEditPRATICAUNITACTNUM1", "2"}, {"cxDBEditPRATICAUNITACTNUM2", "1"}, {"cxDBEditPRATICAUNITACTTEMPN18", "13"},
        {"cxDBEditPRATICAUNITACTLOGIC1", ""}, {"cxDBEditPRATICAUNITACTLOGIC2", ""}, {"cxDBCheckBoxSPESE", ""}, {"cxDBSpinEditSPESE", "10"}},
       {}, nullptr, "545,08"},
      {117, {{"cxDBEditGIUDIZAMMINISTRATIVAIMPORTO4", "20000"}, {"cxDBComboBoxGIUDIZAMMINISTRATIVA", "Massimo"}}, {}, nullptr, "1.891,38"},
      {74, {{"cxDBEditRIMBORSOSPESENUM1", "100"}, {"cxDBEditRIMBORSOSPESETEMPN3", "20"}}, {{"Spedizioni", "10"}},
       "cxGridTableViewRIMBORSOSPESE", "126,08"},
      {172, {}, {{"Diritti di segreteria", "100"}, {"Bolli", "25,50"}}, "cxGridRIMBORSOSPESENONIMPONIBILITableView", "125,50"},
  };
  for (const Voce& v : voci) {
    SCOPED_TRACE(v.id);
    QString mancante;
    const QString totaleTariffa =
        prezzaDallaParcella(editor, v.id, {v.campi, v.righe, v.griglia, {}}, QByteArray("3-" + QByteArray::number(v.id)), &mancante);
    EXPECT_EQ(mancante, QString());
    EXPECT_EQ(totaleTariffa, QLatin1String(v.atteso)) << messaggi();
  }
  Schermata(&f, nome("34-righe"));
  const auto riga = [&](const char* colonna, int voce) {
    return qRound64(leggi(QStringLiteral("SELECT ") + QLatin1String(colonna) +
                              QStringLiteral(" FROM DETTAGLI WHERE PARCELLA = ? AND TARIFFATIPO = ? AND COALESCE(IDSPECIFICASORELLA, 0) = 0"),
                          {parcella, voce})
                        .toDouble() *
                    100);
  };
  EXPECT_EQ(riga("COMPENSOLORDO", 96), 50088);
  EXPECT_EQ(riga("ONORARIOVACAZIONE", 96), 5888);
  EXPECT_EQ(centesimi(righeSorelle("SUM(S.COMPENSOLORDO)"), parcella), 4420);
  EXPECT_EQ(riga("COMPENSOLORDO", 117), 189138);
  EXPECT_EQ(riga("COMPENSOLORDO", 74), 12608);
  EXPECT_EQ(riga("TEMPN1", 74), 100);
  EXPECT_EQ(riga("COMPENSOLORDO", 172), 12550);
  EXPECT_EQ(riga("TEMPN1", 172), 200);
  // The new note's fees: 500.88 + 44.20 + 1,891.38 + 126.08; the advance stays out of them.
  EXPECT_EQ(centesimi(QStringLiteral("SELECT COMPENSONETTO FROM FATTURE WHERE IDUNICO = ?"), parcella), 256254);
  verificaDemo(demo);
}

// Item 73 (OR. 14) with a paper request of 8 parcels typed into its grid and a request
// made with the program whose note of 6 parcels is typed into the tree: 77 + 15 and
// 60 + 5; imported, then "Tariffario" on the line brings back the grid, the tree and
// the amount.
TEST_P(PercorsoVQT, SuccessioneConGrigliaEAlberoRiaperta) {
  ASSERT_NO_FATAL_FAILURE(entra());
  shell::MainForm& f = programma->main();
  const TotaliDemo demo = totaliDemo();
  qint64 parcella = 0;
  feenotes::ParcellaForm* editor = nuovaParcella(f, demo.ultima, &parcella);
  ASSERT_NE(editor, nullptr) << messaggi();
  QString totaleTariffa;
  bool scritti = false;
  testsupport::quandoAperto([&](QDialog* d) {
    auto* c = qobject_cast<tariffs::TariffarioVQTForm*>(d);
    if (!c || !scegliVoce(d, 73)) return d->reject();
    scritti = rigaGriglia(d, "cxGridDOMVOLTURATableView1", "Voltura Rossi", "8");
    QTreeView* albero = c->alberoVolture();
    scritti = appendiDalMenu(albero, "Appendi voltura") && c->volture()->rowCount() == 1 && scritti;
    const QModelIndex particelle = c->volture()->item(0)->child(0, 1)->index();
    albero->setCurrentIndex(particelle);
    albero->edit(particelle);
    if (auto* e = albero->findChild<QLineEdit*>()) {
      QTest::keyClicks(e, QStringLiteral("6"));
      QTest::keyClick(e, Qt::Key_Return);
      QCoreApplication::processEvents();
    } else {
      scritti = false;
    }
    Clicca(d->findChild<QPushButton*>(QStringLiteral("SpeedButtonCALCOLA")));
    totaleTariffa = d->findChild<QLabel*>(QStringLiteral("cxLabelTOTALE"))->text().trimmed();
    Schermata(d, nome("41-successione"));
    Clicca(d->findChild<QPushButton*>(QStringLiteral("ButtonIMPORTA")));
    if (d->isVisible()) d->reject();
  });
  editor->PopupMenuPARCELLA->findChild<QAction*>(QStringLiteral("ItemTARIFFARIOVQT"))->trigger();
  EXPECT_TRUE(scritti);
  EXPECT_EQ(totaleTariffa, QStringLiteral("157,00")) << messaggi();
  EXPECT_EQ(centesimi(righeTariffa("MAX(COMPENSOLORDO)"), parcella), 15700);
  verificaDemo(demo);

  const int rigaGriglia = rigaConImporto(editor, QStringLiteral("157,00"));
  ASSERT_GE(rigaGriglia, 0);
  QString riaperto, voltura;
  int righe = -1, note = -1;
  double particelle = -1;
  riapriRiga(editor, rigaGriglia, [&](QDialog* d) {
    auto* c = qobject_cast<tariffs::TariffarioVQTForm*>(d);
    riaperto = d->findChild<QLabel*>(QStringLiteral("cxLabelTOTALE"))->text().trimmed();
    if (c) {
      QStandardItemModel* g = c->griglia(QStringLiteral("cxGridDOMVOLTURATableView1"));
      righe = g->rowCount();
      voltura = g->index(0, 0).data().toString();
      if (c->volture()->rowCount() == 1) {
        note = c->volture()->item(0)->rowCount();
        particelle = c->volture()->item(0)->child(0, 1)->data(Qt::EditRole).toDouble();
      }
    }
    Schermata(d, nome("42-successione-riaperta"));
    d->reject();
  });
  EXPECT_EQ(riaperto, QStringLiteral("157,00")) << messaggi();
  EXPECT_EQ(righe, 1);
  EXPECT_EQ(voltura, QStringLiteral("Voltura Rossi"));
  EXPECT_EQ(note, 1);
  EXPECT_EQ(particelle, 6);
}

// OR. 11 to 15 and the public works priced one after the other into a new fee note, typed
// and ticked into their pages, each line then reopened through its editor's "Tariffario".
// OR. 11 to 13 and OR. 15 take the amounts the set-up writes; OR. 13's rates, the public
// works' coefficients and shares and the accounting brackets are TEST DATA written into
// the installation's system tables (the factory ones ship none). Figures by hand:
// - OR. 11: 10 units searched × 26 = 260, 12 inspected 124 + 138 + 2 × 18 = 298, less 20 %
//   of 558 = 111.60, copies 10 × 41 = 410: 856.40;
// - OR. 12: 3 × 26 + (50 + 4 × 5) + (50 + 3 × 15) + (52 + 3 × 5) = 310.00;
// - OR. 13: 30,000 between 2 % at 10,000 and 1 % at 50,000 is 1.5 %: 450, + 20 % for
//   difficulty, halved for a summary appraisal: 270.00;
// - OR. 15: kind Ib with 6 rooms 290, several levels + 10 % 29, 20 and 80 for the two
//   boxes, 2 meeting vacazioni at the guideline's 44.93: 508.86 with 89.86 by time,
//   expenses 10 % of the 419 of fees: 41.90;
// - safety, class group 14 with c = 5 (P = 6 %) on 100,000, phase share 0.20, increments
//   10 and 20 and risk 5: 6,000 × 0.26 × 1.05 = 1,638.00, flat expenses 29.9784 %: 491.05;
// - design, preliminary parts 0.10 and 0.05 on 100,000 at 6 %: 900.00, expenses 269.81;
// - works accounting on 150,000: 2 % of 100,000 + 1 % of 50,000 = 2,500.00, expenses 10 %: 250.00.
TEST_P(PercorsoVQT, OrientamentiEOperePubblicheDallaParcella) {
  ASSERT_NO_FATAL_FAILURE(entra());
  shell::MainForm& f = programma->main();
  db::Session& sistema = shared::MainForm()->SessionSYSTEM;
  QString e;
  const auto scrivi = [&](const char* sql, const QVariantList& valori) {
    EXPECT_TRUE(sistema.execute(QString::fromLatin1(sql), valori, &e)) << e.toStdString();
  };
  for (const auto& [codice, numero] : {std::pair{"1.R13.01", 10000}, std::pair{"1.R13.02", 50000}, std::pair{"1.M20.01", 100000},
                                       std::pair{"1.M20.02", 200000}})
    scrivi("INSERT INTO VQT_GEOMISURE (CODICE, NUMERO) VALUES (?, ?)", {QString::fromLatin1(codice), numero});
  for (const auto& [codice, perc] : {std::pair{"1.R13.01.01", 2}, std::pair{"1.R13.01.02", 1}, std::pair{"1.M20.01.01", 2},
                                     std::pair{"1.M20.01.02", 1}})
    scrivi("INSERT INTO VQT_GEOTABELLE (CODICE, IMP1, PERC) VALUES (?, 0, ?)", {QString::fromLatin1(codice), perc});
  scrivi("UPDATE VQT_MERLONIVOCI SET CODTAB = '1.SIC.01' WHERE IDTARIFFARIO = 14", {});
  for (const auto& [gruppo, ordine, testo, codice] :
       {std::tuple{41, 1, "Fase di progettazione", "1.FAS.01"}, std::tuple{42, 1, "Incremento primo", "1.INC.01"},
        std::tuple{42, 2, "Incremento secondo", "1.INC.02"}, std::tuple{42, 3, "Incremento terzo", "1.INC.03"},
        std::tuple{42, 4, "Rischio primo", "1.RIS.01"}, std::tuple{8, 1, "Relazione illustrativa", "1.P08.01"},
        std::tuple{8, 2, "Planimetria generale", "1.P08.02"}})
    scrivi("INSERT INTO VQT_MERLONIVOCI (IDTARIFFARIO, ORDINE, DESCRIZIONE, CODTAB) VALUES (?, ?, ?, ?)",
           {gruppo, ordine, QString::fromLatin1(testo), QString::fromLatin1(codice)});
  for (const auto& [codice, perc] :
       {std::pair{"1.SIC.01.01", 0.0}, std::pair{"1.SIC.02.01", 0.0}, std::pair{"1.SIC.03.01", 5.0}, std::pair{"1.FAS.01.01", 0.2},
        std::pair{"1.INC.01.01", 10.0}, std::pair{"1.INC.02.01", 20.0}, std::pair{"1.INC.03.01", 30.0}, std::pair{"1.RIS.01.01", 5.0},
        std::pair{"1.P08.01.01", 0.10}, std::pair{"1.P08.01.02", 0.05}})
    scrivi("INSERT INTO VQT_MERLONITABELLE (CODICE, IMP1, PERC) VALUES (?, 0, ?)", {QString::fromLatin1(codice), perc});

  const TotaliDemo demo = totaliDemo();
  qint64 parcella = 0;
  feenotes::ParcellaForm* editor = nuovaParcella(f, demo.ultima, &parcella);
  ASSERT_NE(editor, nullptr) << messaggi();
  struct Voce {
    int id;
    std::vector<std::pair<const char*, const char*>> campi;
    std::vector<std::pair<const char*, std::vector<int>>> spunte;  // check lists and the entries ticked
    const char* atteso;   // the calculator's total
    qint64 riga, sorella;  // the fee line and its sister expense line, in cents
    qint64 vacazioni;
  };
  const Voce voci[] = {
      {70,
       {{"cxDBEditVENDITABENIEDILIZIANUM1", "10"}, {"cxDBEditVENDITABENIEDILIZIANUM3", "12"}, {"cxDBEditVENDITABENIEDILIZIANUM9", "10"},
        {"cxDBEditVENDITABENIEDILIZIALOGIC1", ""}, {"cxDBEditVENDITABENIEDILIZIAIMPORTO7", "20"}},
       {}, "856,40", 85640, 0, 0},
      {71,
       {{"cxDBEditINDAGINIIPONUM2", "3"}, {"cxDBEditINDAGINIIPONUM8", "4"}, {"cxDBEditINDAGINIIPONUM9", "3"},
        {"cxDBEditINDAGINIIPONUM7", "8"}},
       {}, "310,00", 31000, 0, 0},
      {72,
       {{"cxDBEditPERIZIEESTIMATIVEIMPORTO3", "30000"}, {"cxDBComboBoxPERIZIEESTIMATIVETIPO", "Perizia sommaria"},
        {"cxDBEditPERIZIEESTIMATIVELOGIC1", ""}, {"cxDBEditPERIZIEESTIMATIVEIMPORTO1", "20"}},
       {}, "270,00", 27000, 0, 0},
      {148,
       {{"cxDBComboBoxCERTIFICAZIONETIPOEDIFICIO", "Appartamento in edificio a disposizione regolare con consistenza fino"},
        {"cxDBTextEditCERTIFICAZIONESOFTWARE", "6"}, {"cxDBEditCERTIFICAZIONELOGIC1", ""}, {"cxDBEditCERTIFICAZIONENUM6", "10"},
        {"cxDBEditCERTIFICAZIONELOGIC2", ""}, {"cxDBEditCERTIFICAZIONELOGIC3", ""}, {"cxDBEditCERTIFICAZIONENUM1", "2"},
        {"cxDBCheckBoxSPESE", ""}, {"cxDBSpinEditSPESE", "10"}},
       {}, "550,76", 50886, 4190, 8986},
      {150, {{"cxDBEditSICUREZZAIMPORTO1", "100000"}},
       {{"cxCheckListBoxSICUREZZA", {0}}, {"cxCheckListBoxMAGGIORAZIONISIC", {0, 1, 3}}}, "2.129,05", 163800, 49105, 0},
      {159, {{"cxDBEditCOSTRUZIONIDMIMPORTO1", "100000"}}, {{"cxCheckListBoxCOSTRDMPROGPREL", {0, 1}}}, "1.169,81", 90000, 26981, 0},
      {168, {{"cxDBEditCONTABILITAIMPORTO1", "150000"}, {"cxDBEditCONTABILITALOGIC1", ""}, {"cxDBEditCONTABILITANUM1", "10"}}, {},
       "2.750,00", 250000, 25000, 0},
  };
  for (const Voce& v : voci) {
    SCOPED_TRACE(v.id);
    QString mancante;
    const QString totaleTariffa =
        prezzaDallaParcella(editor, v.id, {v.campi, {}, nullptr, v.spunte}, QByteArray("5-" + QByteArray::number(v.id)), &mancante);
    EXPECT_EQ(mancante, QString());
    EXPECT_EQ(totaleTariffa, QLatin1String(v.atteso)) << messaggi();
  }
  Schermata(&f, nome("56-righe"));
  qint64 netto = 0;
  for (const Voce& v : voci) {
    SCOPED_TRACE(v.id);
    const QString riga = QStringLiteral(" FROM DETTAGLI WHERE PARCELLA = ? AND TARIFFATIPO = ? AND COALESCE(IDSPECIFICASORELLA, 0) = 0");
    EXPECT_EQ(leggi(QStringLiteral("SELECT COUNT(*)") + riga, {parcella, v.id}).toInt(), 1);
    EXPECT_EQ(qRound64(leggi(QStringLiteral("SELECT COMPENSOLORDO") + riga, {parcella, v.id}).toDouble() * 100), v.riga);
    EXPECT_EQ(qRound64(leggi(QStringLiteral("SELECT ONORARIOVACAZIONE") + riga, {parcella, v.id}).toDouble() * 100), v.vacazioni);
    EXPECT_EQ(qRound64(leggi(QStringLiteral("SELECT SUM(S.COMPENSOLORDO) FROM DETTAGLI S JOIN DETTAGLI R ON S.IDSPECIFICASORELLA = R.IDUNICO "
                                            "WHERE R.PARCELLA = ? AND R.TARIFFATIPO = ?"),
                             {parcella, v.id})
                           .toDouble() *
                       100),
              v.sorella);
    netto += v.riga + v.sorella;
  }
  // 856.40 + 310 + 270 + 508.86 + 41.90 + 1,638 + 491.05 + 900 + 269.81 + 2,500 + 250.
  EXPECT_EQ(netto, 803602);
  EXPECT_EQ(centesimi(QStringLiteral("SELECT COMPENSONETTO FROM FATTURE WHERE IDUNICO = ?"), parcella), 803602);
  verificaDemo(demo);

  // Each line reopened through "Tariffario": the same total, its inputs back.
  for (const Voce& v : voci) {
    SCOPED_TRACE(v.id);
    const QString importo = shared::LocaleItaliano().toString(v.riga / 100.0, 'f', 2);
    const int rigaGriglia = rigaConImporto(editor, importo);
    ASSERT_GE(rigaGriglia, 0) << importo.toStdString();
    QString riaperto, primo;
    int voce = 0;
    riapriRiga(editor, rigaGriglia, [&](QDialog* c) {
      riaperto = c->findChild<QLabel*>(QStringLiteral("cxLabelTOTALE"))->text().trimmed();
      if (auto* t = qobject_cast<tariffs::TariffarioVQTForm*>(c)) voce = t->voceCorrente();
      if (auto* w = c->findChild<QWidget*>(QLatin1String(v.campi.front().first))) {
        if (auto* l = qobject_cast<QLineEdit*>(w)) primo = l->text();
        if (auto* b = qobject_cast<QComboBox*>(w)) primo = b->currentText();
      }
      Schermata(c, nome(QByteArray("5-" + QByteArray::number(v.id) + "-riaperta").constData()));
      c->reject();
    });
    EXPECT_EQ(voce, v.id);
    EXPECT_EQ(riaperto, QLatin1String(v.atteso)) << messaggi();
    // The first input as it was typed (a number in the program's own format, or the entry chosen).
    const QString typed = QString::fromUtf8(v.campi.front().second);
    const auto numero = [](QString t) {
      bool ok = false;
      const double x = shared::LocaleItaliano().toDouble(t.remove(shared::LocaleItaliano().groupSeparator()), &ok);
      return ok ? x : -1;
    };
    if (typed.contains(QLatin1Char(' ')))
      EXPECT_TRUE(primo.startsWith(typed)) << primo.toStdString();
    else
      EXPECT_DOUBLE_EQ(numero(primo), numero(typed)) << primo.toStdString();
  }
  EXPECT_EQ(centesimi(QStringLiteral("SELECT COMPENSONETTO FROM FATTURE WHERE IDUNICO = ?"), parcella), 803602);
}

QUORLEN_SU_OGNI_MOTORE(PercorsoVQT);

// The guideline tariff as a studio works it (UtenteTariffario.h). Figures worked out by
// hand from the guideline's rules and the shipped court brackets.
class UtenteVQT : public UtenteTariffario {
 protected:
  UtenteVQT() {
    finestra_ = "Orientamento tariffario";
    menu_ = "Tariffario Collegio dei Geometri di Ostrenia e Provincia";
    prefisso_ = "vqt-";
  }
};

TEST_P(UtenteVQT, DalleDidascalieAlleRigheRiaperte) {
  QAbstractItemView* righe = nuovaParcella();
  ASSERT_NE(righe, nullptr) << messaggi();
  foto("01-parcella");

  // Item 82: 5 points, 3 hours of the professional and 2 of the assistant, the map type
  // ticked, expenses at 5 %: 400,00 + 5 x 9,00 = 445,00; 3 x 22,47 + 2 x 13,94 = 95,29;
  // expenses 22,25 on 445,00; 445,00 + 95,29 + 22,25 = 562,54.
  QString totale, split;
  ASSERT_TRUE(dalTariffario(righe, [&] {
    ASSERT_TRUE(voce(QStringLiteral("Tipo mappale semplificato (aggiornato)")));
    ASSERT_TRUE(u->compila(QStringLiteral(" Punti determinati oltre i primi due (n°):"), QStringLiteral("5")));
    ASSERT_TRUE(u->compila(QStringLiteral(" Sessioni all'Agenzia: vacazioni del professionista (ore):"), QStringLiteral("3")));
    ASSERT_TRUE(u->compila(QStringLiteral(" Sessioni all'Agenzia: vacazioni dell'aiuto di concetto (ore):"), QStringLiteral("2")));
    auto* tipo = u->pulsante(QStringLiteral("Redazione del tipo mappale"));
    ASSERT_NE(tipo, nullptr);
    if (!tipo->isChecked()) {
      ASSERT_TRUE(u->clicca(tipo));
    }
    ASSERT_TRUE(u->clicca(QStringLiteral("Percentuale rimborso spese")));
    ASSERT_TRUE(u->compila(QStringLiteral(" Rimborso spese (%):"), QStringLiteral("5")));
    ASSERT_TRUE(u->clicca(QStringLiteral("Calcola")));
    totale = importo();
    split = diCui();
    foto("02-mappale");
    u->clicca(QStringLiteral("Importa"));
  })) << messaggi();
  EXPECT_EQ(totale, QStringLiteral("562,54"));
  EXPECT_EQ(split, QStringLiteral("di cui [onorari a vacazione = 95,29 | rimborso spese = 22,25]"));
  EXPECT_EQ(righeNota("COMPENSOLORDO", "TARIFFATIPO = '82' AND COALESCE(IDSPECIFICASORELLA, 0) = 0"), 54029);
  EXPECT_EQ(righeNota("COMPENSOLORDO", "TARIFFATIPO = '82' AND IDSPECIFICASORELLA > 0"), 2225);

  // OR. 9: the base fee, 8 boxes at 7,00, 12 units at 28,00, lifts + 5 %, expenses at 10 %:
  // B = 56 + 336 = 392,00; lifts 19,60; fee 516 + 392 + 19,60 = 927,60; expenses 92,76;
  // 1.020,36. Reopened: the rates as typed, the amount before any "Calcola".
  ASSERT_TRUE(dalTariffario(righe, [&] {
    ASSERT_TRUE(voce(QStringLiteral("09) Compensi per amministrazione di immobili. Edifici in condominio")));
    auto* base = u->pulsante(QStringLiteral("Compenso fisso di minimo base (€. 516,00)"));
    ASSERT_NE(base, nullptr);
    if (!base->isChecked()) {
      ASSERT_TRUE(u->clicca(base));
    }
    ASSERT_TRUE(u->compila(QStringLiteral(" Numero di box (n°):"), QStringLiteral("8")));
    ASSERT_TRUE(u->compila(QStringLiteral(" Per ogni box (minimo €. 5,00)"), QStringLiteral("7")));
    ASSERT_TRUE(u->compila(QStringLiteral(" Numero di unità per altre destinazioni (n°):"), QStringLiteral("12")));
    ASSERT_TRUE(u->compila(QStringLiteral(" Per le altre destinazioni (minimo €. 25,00)"), QStringLiteral("28")));
    ASSERT_TRUE(u->compila(QStringLiteral(" Edificio con ascensori (%):"), QStringLiteral("5")));
    ASSERT_TRUE(u->clicca(QStringLiteral("Percentuale rimborso spese")));
    ASSERT_TRUE(u->compila(QStringLiteral(" Rimborso spese (%):"), QStringLiteral("10")));
    ASSERT_TRUE(u->clicca(QStringLiteral("Calcola")));
    totale = importo();
    foto("03-amministrazione");
    u->clicca(QStringLiteral("Importa"));
  })) << messaggi();
  EXPECT_EQ(totale, QStringLiteral("1.020,36"));
  EXPECT_EQ(righeNota("COMPENSOLORDO", "TARIFFATIPO = '68' AND COALESCE(IDSPECIFICASORELLA, 0) = 0"), 92760);
  EXPECT_EQ(righeNota("COMPENSOLORDO", "TARIFFATIPO = '68' AND IDSPECIFICASORELLA > 0"), 9276);
  QString box, altre;
  ASSERT_TRUE(riapri(righe, QStringLiteral("927,60"), [&] {
    totale = importo();
    box = testo(u->campo(QStringLiteral(" Per ogni box (minimo €. 5,00)")));
    altre = testo(u->campo(QStringLiteral(" Per le altre destinazioni (minimo €. 25,00)")));
    foto("04-amministrazione-riaperta");
    u->clicca(QStringLiteral("Importa"));
  })) << messaggi();
  EXPECT_EQ(totale, QStringLiteral("1.020,36"));
  EXPECT_EQ(box, QStringLiteral("7,00"));
  EXPECT_EQ(altre, QStringLiteral("28,00"));
  EXPECT_EQ(righeNota("COMPENSOLORDO", "TARIFFATIPO = '68' AND COALESCE(IDSPECIFICASORELLA, 0) = 0"), 92760);
  EXPECT_EQ(righeNota("COMPENSOLORDO", "TARIFFATIPO = '68' AND IDSPECIFICASORELLA > 0"), 9276);

  // Art. 13 at the maximum on 20.000,00: 106,83 + 97,04 + 163,39 = 367,26; reopened on "Massimo".
  QString livello;
  ASSERT_TRUE(dalTariffario(righe, [&] {
    ASSERT_TRUE(voce(QStringLiteral("Art. 13 - Compensi in materia di estimo")));
    ASSERT_TRUE(u->compila(QStringLiteral(" Importo stimato (€):"), QStringLiteral("20000")));
    ASSERT_TRUE(u->scegli(QStringLiteral(" Livello dell'onorario:"), QStringLiteral("Massimo")));
    ASSERT_TRUE(u->clicca(QStringLiteral("Calcola")));
    totale = importo();
    foto("05-estimo");
    u->clicca(QStringLiteral("Importa"));
  })) << messaggi();
  EXPECT_EQ(totale, QStringLiteral("367,26"));
  ASSERT_TRUE(riapri(righe, QStringLiteral("367,26"), [&] {
    totale = importo();
    livello = testo(u->campo(QStringLiteral(" Livello dell'onorario:")));
    u->clicca(QStringLiteral("Importa"));
  })) << messaggi();
  EXPECT_EQ(livello, QStringLiteral("Massimo"));
  EXPECT_EQ(totale, QStringLiteral("367,26"));

  // Art. 3 (factor 0,5) at the maximum on 10.000,00: 848,65 x 0,5 = 424,325: label and line 424,33.
  ASSERT_TRUE(dalTariffario(righe, [&] {
    ASSERT_TRUE(voce(QStringLiteral("Art. 3) Perizia in materia di valutazione di aziende, enti patrimoniali ecc..")));
    ASSERT_TRUE(u->compila(QStringLiteral(" Importo stimato (€):"), QStringLiteral("10000")));
    ASSERT_TRUE(u->scegli(QStringLiteral(" Livello dell'onorario:"), QStringLiteral("Massimo")));
    ASSERT_TRUE(u->clicca(QStringLiteral("Calcola")));
    totale = importo();
    u->clicca(QStringLiteral("Importa"));
  })) << messaggi();
  EXPECT_EQ(totale, QStringLiteral("424,33"));
  EXPECT_EQ(righeNota("COMPENSOLORDO", "TARIFFATIPO = '101'"), 42433);

  // Item 3 on 30 ha: its table 1.E20 is not shipped; the message, and no line.
  const qint64 prima = leggi(QStringLiteral("SELECT COUNT(*) FROM DETTAGLI WHERE PARCELLA = ?"), {parcella}).toLongLong();
  ASSERT_TRUE(dalTariffario(righe, [&] {
    ASSERT_TRUE(voce(QStringLiteral("Consegne, riconsegne, inventari, bilanci di fondi rustici")));
    ASSERT_TRUE(u->compila(QStringLiteral(" Superficie (ha):"), QStringLiteral("30")));
    u->rispondi(QStringLiteral("OK"), QStringLiteral("Tariffa non disponibile: mancano i valori della tabella 1.E20 per Consegne, "
                                                    "riconsegne, inventari, bilanci di fondi rustici."));
    ASSERT_TRUE(u->clicca(QStringLiteral("Calcola")));
    ASSERT_TRUE(u->attendiRisposte());
    totale = importo();
    u->rispondi(QStringLiteral("OK"), QStringLiteral("Tariffa non disponibile"));
    ASSERT_TRUE(u->clicca(QStringLiteral("Importa")));
    ASSERT_TRUE(u->attendiRisposte());
    u->clicca(QStringLiteral("Annulla"));
  })) << messaggi();
  EXPECT_EQ(totale, QStringLiteral("0,00"));
  EXPECT_EQ(leggi(QStringLiteral("SELECT COUNT(*) FROM DETTAGLI WHERE PARCELLA = ?"), {parcella}).toLongLong(), prima);

  // Art. 15: "Diritti di segreteria" 52 and "Marche" 16,5 typed into the grid: 52,00 and 16,50, 68,50.
  QStringList celle;
  ASSERT_TRUE(dalTariffario(righe, [&] {
    ASSERT_TRUE(voce(QStringLiteral("Spese escluse ai sensi dell'art. 15")));
    QAbstractItemView* spese = u->griglia(QStringLiteral("Descrizione spesa"));
    ASSERT_NE(spese, nullptr);
    const std::pair<const char*, const char*> voci[] = {{"Diritti di segreteria", "52"}, {"Marche", "16,5"}};
    for (const auto& [descrizione, valore] : voci) {
      ASSERT_TRUE(u->menuContestuale(spese->viewport(), QPoint(spese->viewport()->width() / 2, spese->viewport()->height() - 3),
                                    {QStringLiteral("Appendi")}));
      const int r = spese->model()->rowCount() - 1;
      ASSERT_TRUE(u->scriviCella(spese, spese->model()->index(r, 0), QString::fromUtf8(descrizione)));
      ASSERT_TRUE(u->scriviCella(spese, spese->model()->index(r, 1), QString::fromUtf8(valore)));
    }
    for (int r = 0; r < spese->model()->rowCount(); ++r) {
      const QModelIndex i = spese->model()->index(r, 1);
      auto* d = qobject_cast<QStyledItemDelegate*>(spese->itemDelegateForIndex(i));
      celle << (d ? d->displayText(i.data(), spese->locale()) : i.data().toString());
    }
    ASSERT_TRUE(u->clicca(QStringLiteral("Calcola")));
    totale = importo();
    foto("06-spese-art15");
    u->clicca(QStringLiteral("Importa"));
  })) << messaggi();
  EXPECT_EQ(celle, (QStringList{QStringLiteral("52,00"), QStringLiteral("16,50")}));
  EXPECT_EQ(totale, QStringLiteral("68,50"));
  EXPECT_EQ(righeNota("COMPENSOLORDO", "TARIFFATIPO = '172'"), 6850);
  foto("07-righe");
}

QUORLEN_SU_OGNI_MOTORE(UtenteVQT);

}  // namespace
