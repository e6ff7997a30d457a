// The visura import as a studio reaches it, on the demonstration archive and on
// both engines: sign in; Strumenti -> "Leggi visura ..." opens the form for export
// only; practice 0003/2018 from "Registro pratiche", a right click on its properties
// -> "Importa dati da visura ...", the right and share given in the group editor,
// "Inserisci"; the row follows the practice's stored property.
#include "Programma.h"

#include "EstrattiVisura.h"
#include "platform/db/Session.h"
#include "platform/sheet/CartellaXlsx.h"
#include "shared/dati/FileSistema.h"
#include "shared/dati/Date.h"
#include "shared/dati/Messaggi.h"
#include "shared/dialoghi/Input.h"
#include "shell/MainForm.h"
#include "support/Archivi.h"
#include "support/Attesa.h"
#include "support/DialogoModale.h"
#include "support/Utente.h"

#include <QAbstractItemView>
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
#include <QUrl>
#include <QToolButton>
#include <QTreeWidget>

using namespace primogiorno;
using testsupport::Utente;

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
  }
  void TearDown() override {
    programma.reset();
    if (GetParam() == db::Engine::PostgreSQL && !archivio.isEmpty()) EliminaArchivioServer(archivio);
  }
  std::string messaggi() const { return u.messaggi().join(QLatin1Char('|')).toStdString(); }
  void accedi() {
    programma = Avvia();
    shell::MainForm& f = programma->main();
    ASSERT_TRUE(testsupport::attendiFinche([&] { return !f.TimerINIZIO->isActive(); }));
    ASSERT_TRUE(Accedi(u, f, QStringLiteral("DEMO"))) << messaggi();
  }
  // The file dialog to come: the extract's path typed into its name field, Return; then
  // the count of its four properties read and closed.
  void estrattoScelto() {
    u.quandoAppare(
        [this] {
          u.scrivi(visura);
          u.premi(Qt::Key_Return);
        },
        QStringLiteral("Leggi visura in formato PDF"));
    u.rispondi(QStringLiteral("OK"), QStringLiteral("Operazione terminata. Sono stati importati n. 4 immobili."));
  }

  Installazione inst{Installazione::Messaggi::Veri};
  Utente u;
  QString archivio;
  QTemporaryDir dir;
  QString visura;
  std::unique_ptr<shell::Programma> programma;
};

TEST_P(PercorsoVisure, DagliStrumentiSoloEsportazione) {
  accedi();
  estrattoScelto();
  bool visto = false;
  u.quandoAppare(
      [&] {
        QWidget* d = u.finestra();
        visto = d->objectName() == QStringLiteral("ImportaVisureForm");
        QAbstractItemView* g = u.griglia(QStringLiteral("Consistenza"));
        ASSERT_NE(g, nullptr);
        EXPECT_EQ(g->model()->rowCount(), 4);
        // Opened for export only: no "Inserisci", the export offered.
        EXPECT_FALSE(d->findChild<QPushButton*>(QStringLiteral("ButtonINSERISCI"))->isVisible());
        EXPECT_TRUE(d->findChild<QToolButton*>(QStringLiteral("ButtonESPORTA"))->isVisible());
        u.fotografa(QStringLiteral("visura-strumenti-") + QString::fromStdString(testsupport::nomeMotore(GetParam())));
        u.clicca(QStringLiteral("Chiudi"));
      },
      QStringLiteral("Importa dati da visura"));
  ASSERT_TRUE(u.menu({QStringLiteral("Strumenti"), QStringLiteral("Leggi visura in formato PDF (per soggetto/per immobile) ...")}));
  ASSERT_TRUE(u.attendiRisposte()) << messaggi();
  EXPECT_TRUE(visto);
}

// The group editor typed into, from the tools' import of a four-property extract: "OK"
// waits for a field ticked; a share over "x2" is refused by a real box and the editor
// stays open; "3" from number 3 on gives the third and fourth properties a third and
// leaves the first two as they were.
TEST_P(PercorsoVisure, GruppoDigitatoRifiutaUnDenominatoreNonNumerico) {
  accedi();
  estrattoScelto();
  QStringList prima, dopo;
  const auto quote = [&](QAbstractItemView* g) {
    QStringList q;
    for (int c = 0; c < g->model()->columnCount(); ++c)
      if (g->model()->headerData(c, Qt::Horizontal).toString() == QLatin1String("Quota"))
        for (int r = 0; r < g->model()->rowCount(); ++r) q << g->model()->index(r, c).data().toString();
    return q;
  };
  u.quandoAppare(
      [&] {
        QAbstractItemView* g = u.griglia(QStringLiteral("Consistenza"));
        ASSERT_NE(g, nullptr);
        prima = quote(g);
        u.quandoAppare(
            [&] {
              EXPECT_EQ(u.campo(QStringLiteral("Dal numero:"))->property("value").toInt(), 1);
              EXPECT_EQ(u.campo(QStringLiteral("Al numero:"))->property("value").toInt(), 4);  // every row
              EXPECT_FALSE(u.pulsante(QStringLiteral("OK"))->isEnabled());
              u.clicca(QStringLiteral("Quota trasferita:"));
              EXPECT_TRUE(u.pulsante(QStringLiteral("OK"))->isEnabled());
              QWidget* divore = u.senzaTesto(QStringLiteral("cxSpinEditDIVORE"));
              u.compila(divore, QStringLiteral("x2"), false);
              u.rispondi(QStringLiteral("OK"), QStringLiteral("Il denominatore della quota trasferita deve essere un numero intero"));
              u.clicca(QStringLiteral("OK"));
              EXPECT_TRUE(u.attendiRisposte()) << messaggi();
              EXPECT_EQ(u.finestra()->windowTitle(), QStringLiteral("Modifica dati per gruppi di immobili"));
              u.compila(divore, QStringLiteral("3"), false);
              // "Dal numero" above "Al numero" raises it.
              u.compila(QStringLiteral("Dal numero:"), QStringLiteral("3"));
              EXPECT_EQ(u.campo(QStringLiteral("Al numero:"))->property("minimum").toInt(), 3);
              u.clicca(QStringLiteral("OK"));
            },
            QStringLiteral("Modifica dati per gruppi di immobili"));
        u.clicca(QStringLiteral("Modifica dati per gruppi di immobili"));
        dopo = quote(g);
        u.clicca(QStringLiteral("Chiudi"));
      },
      QStringLiteral("Importa dati da visura"));
  ASSERT_TRUE(u.menu({QStringLiteral("Strumenti"), QStringLiteral("Leggi visura in formato PDF (per soggetto/per immobile) ...")}));
  ASSERT_TRUE(u.attendiRisposte()) << messaggi();
  ASSERT_EQ(prima.size(), 4);
  EXPECT_EQ(dopo, (QStringList{prima[0], prima[1], QStringLiteral("1/3"), QStringLiteral("1/3")}));
}

// A person's hands on real message boxes: practice 0003/2018 from the register, its
// properties' grid, a right click, the import entry, the extract chosen in the file
// dialog, the list exported, the whole property given in a third through the group
// editor, "Inserisci".
class PercorsoVisurePratica : public ::testing::TestWithParam<db::Engine> {
 protected:
  void SetUp() override {
    QUORLEN_RICHIEDI_MOTORE(GetParam());
    ASSERT_TRUE(inst.ok()) << inst.errore().toStdString();
    shared::ImpostaOggi(QDate(2018, 11, 30));
    QString e;
    ASSERT_TRUE(CreaArchivioDimostrativo(GetParam(), inst, &archivio, &e)) << e.toStdString();
    // TEST DATA: a per-property extract of one dwelling, A/3 of 4 rooms with an income of 800,00.
    visura = dir.filePath(QStringLiteral("abitazione.pdf"));
    const auto s = [](const char* t) { return QString::fromUtf8(t); };
    ASSERT_TRUE(prova::ScriviEstratto(
        visura, {{{200, s("Visura per immobile")}},
                 {{120, s("Comune di AVEZZANO (Codice A515)")}},
                 {{120, s("Catasto Fabbricati")}},
                 {{38, s("1")}, {116, s("7")}, {165, s("60")}, {206, s("5")}, {306, s("A/3")}, {350, s("2")},
                  {382, s("4 vani")}, {505, s("Euro 800,00")}, {562, s("VIA MAZZINI n. 3 piano: 2;")}},
                 {{38, s("2")}, {116, s("7")}, {165, s("60")}, {206, s("9")}, {306, s("C/6")}, {350, s("U")},
                  {382, s("18 m2")}, {505, s("Euro 40,00")}}}));
    shared::ImpostaApritoreUrl([this](const QUrl& indirizzo) {
      aperti << indirizzo.toLocalFile();
      return true;
    });
  }
  void TearDown() override {
    shared::ImpostaApritoreUrl({});
    programma.reset();
    if (GetParam() == db::Engine::PostgreSQL && !archivio.isEmpty()) EliminaArchivioServer(archivio);
  }
  std::string messaggi() const { return u.messaggi().join(QLatin1Char('|')).toStdString(); }
  QVariant leggi(const QString& sql, const QVariantList& valori = {}) {
    QString e;
    const QVariant v = LeggiSuArchivio(GetParam(), archivio, sql, valori, &e);
    EXPECT_TRUE(e.isEmpty()) << e.toStdString();
    return v;
  }

  Installazione inst{Installazione::Messaggi::Veri};
  Utente u;
  QString archivio;
  QTemporaryDir dir;
  QString visura;
  std::unique_ptr<shell::Programma> programma;
  QStringList aperti;
};

TEST_P(PercorsoVisurePratica, NellaPratica4DopoLImmobileRegistrato) {
  programma = Avvia();
  shell::MainForm& f = programma->main();
  ASSERT_TRUE(testsupport::attendiFinche([&] { return !f.TimerINIZIO->isActive(); }));
  ASSERT_TRUE(Accedi(u, f, QStringLiteral("DEMO"))) << messaggi();
  const qint64 pratica = leggi(QStringLiteral("SELECT IDUNICO FROM PRATICHE WHERE ARCHIVIOPRATICA = ?"),
                               {QStringLiteral("0003/2018")}).toLongLong();
  ASSERT_GT(pratica, 0);
  ASSERT_EQ(leggi(QStringLiteral("SELECT MAX(ORDINE) FROM IMMOBILI WHERE IDPRATICA = ?"), {pratica}).toInt(), 2);

  ASSERT_TRUE(u.clicca(QStringLiteral("Registro pratiche"), u.senzaTesto(QStringLiteral("NavBarMAIN"))));
  QAbstractItemView* registro = u.griglia(QStringLiteral("Codice archivio"));
  ASSERT_NE(registro, nullptr);
  ASSERT_TRUE(testsupport::attendiFinche([&] { return registro->model() && registro->model()->rowCount() > 0; }));
  ASSERT_TRUE(u.doppioClicCella(registro, u.cella(registro, QStringLiteral("Codice archivio"), QStringLiteral("0003/2018"))));
  ASSERT_TRUE(testsupport::attendiFinche([&] {
    auto* e = f.foglioOspitato()->findChild<QWidget*>(QStringLiteral("PanelEDITORPRATICA"));
    return e && e->isVisible();
  })) << messaggi();
  ASSERT_TRUE(u.clicca(QStringLiteral("Immobili")));
  QAbstractItemView* immobili = u.griglia(QStringLiteral("R.C. / R.D."));
  ASSERT_NE(immobili, nullptr);
  ASSERT_TRUE(testsupport::attendiFinche([&] { return immobili->model()->rowCount() == 1; }));

  // The file dialog: the extract's path typed into its name field, Return.
  u.quandoAppare(
      [&] {
        u.scrivi(visura);
        u.premi(Qt::Key_Return);
      },
      QStringLiteral("Leggi visura in formato PDF"));
  u.rispondi(QStringLiteral("OK"), QStringLiteral("Operazione terminata. Sono stati importati n. 2 immobili."));
  bool inserito = false;
  u.quandoAppare(
      [&] {
        QAbstractItemView* g = u.griglia(QStringLiteral("Consistenza"));
        ASSERT_NE(g, nullptr);
        ASSERT_EQ(g->model()->rowCount(), 2);
        // The list in a workbook: the box's consistency whole.
        u.menuContestuale(g, g->model()->index(0, 3), {QStringLiteral("Esporta elenco in formato Excel")});
        ASSERT_EQ(aperti.size(), 1);
        sheet::CartellaXlsx cartella;
        ASSERT_TRUE(cartella.apri(aperti.last()));
        QStringList celle;
        for (int r = 0; r <= cartella.ultimaRiga(); ++r)
          for (int c = 0; c <= cartella.ultimaColonna(); ++c) celle << cartella.testo(r, c);
        EXPECT_TRUE(celle.contains(QStringLiteral("18 m2"))) << celle.join('|').toStdString();
        u.quandoAppare(
            [&] {
              u.clicca(QStringLiteral("Diritto trasferito:"));
              u.clicca(QStringLiteral("Quota trasferita:"));
              QWidget* divore = u.senzaTesto(QStringLiteral("cxSpinEditDIVORE"));
              u.compila(divore, QStringLiteral("3"), false);
              u.fotografa(QStringLiteral("gruppo"));
              u.clicca(QStringLiteral("OK"));
            },
            QStringLiteral("Modifica dati per gruppi di immobili"));
        u.clicca(QStringLiteral("Modifica dati per gruppi di immobili"));
        EXPECT_EQ(u.cella(g, QStringLiteral("Quota"), QString()).data().toString(), QStringLiteral("1/3"));
        u.fotografa(QStringLiteral("visura"));
        u.clicca(QStringLiteral("Inserisci"));
        inserito = true;
      },
      QStringLiteral("Importa dati da visura"));
  ASSERT_TRUE(u.menuContestuale(immobili, immobili->model()->index(0, 0),
                                {QStringLiteral("Importa dati da visura per soggetto/immobile (PDF) ...")}));
  ASSERT_TRUE(u.attendiRisposte()) << messaggi();
  ASSERT_TRUE(inserito);

  // 800 x 1.05 x 120 (group A) for a third.
  const QString sql = QStringLiteral("SELECT %1 FROM IMMOBILI WHERE IDPRATICA = ? AND ORDINE = 3");
  const auto campo = [&](const char* c) { return leggi(sql.arg(QLatin1String(c)), {pratica}); };
  EXPECT_EQ(campo("CATEGORIA").toString(), QStringLiteral("A/3"));
  EXPECT_DOUBLE_EQ(campo("VANI").toDouble(), 4.0);  // "4 vani": the number before the word
  EXPECT_NEAR(campo("RENDITA").toDouble(), 800.0, 0.005);
  EXPECT_EQ(campo("DIRITTO").toString(), QStringLiteral("PIENA PROPRIETA'"));
  EXPECT_EQ(campo("DIVENDO").toInt(), 1);
  EXPECT_EQ(campo("DIVORE").toInt(), 3);
  EXPECT_EQ(campo("CALVAL").toString(), QStringLiteral("SI"));
  EXPECT_NEAR(campo("VALORE").toDouble(), 33600.0, 0.005);
  // The practice's grid shows it.
  EXPECT_TRUE(testsupport::attendiFinche([&] { return immobili->model()->rowCount() == 3; }));
  EXPECT_TRUE(u.cella(immobili, QStringLiteral("Valore"), QStringLiteral("800,00")).isValid());
  u.fotografa(QStringLiteral("immobili-pratica"));
}

QUORLEN_SU_OGNI_MOTORE(PercorsoVisurePratica);

QUORLEN_SU_OGNI_MOTORE(PercorsoVisure);

}  // namespace
