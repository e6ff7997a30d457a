// The telematic repertory as a studio reaches it, on the demonstration archive and
// on both engines: "Repertorio DOCFA" in the navigation opens the page in type mode
// (and the group shows only to a user with the repertory's right), where rows are
// inserted, sorted, searched, deleted and the renumbering refused without its
// number; practice 1 from "Registro pratiche" shows its filings in its tab, where
// a filing of another type is added.
#include "Programma.h"

#include "cadastre/ImportaRicevute.h"
#include "cadastre/RepertorioTelematico.h"
#include "platform/pdf/TestoPdf.h"
#include "shared/dati/FileSistema.h"
#include <QComboBox>
#include "cadastre/Repertorio.h"
#include "platform/db/Session.h"
#include "shared/dati/AccessoDati.h"
#include "shared/dati/Date.h"
#include "shared/dati/Messaggi.h"
#include "shared/dialoghi/Input.h"
#include "shell/BarraNavigazione.h"
#include "shell/MainForm.h"
#include "support/Archivi.h"
#include "support/Attesa.h"
#include "support/DialogoModale.h"

#include <QAction>
#include <QDir>
#include <QDropEvent>
#include <QFile>
#include <QFileInfo>
#include <QListWidget>
#include <QMimeData>
#include <QTableWidget>
#include <QTemporaryDir>
#include <QUrl>
#include <QHeaderView>
#include <QLabel>
#include <QLineEdit>
#include <QPushButton>
#include <QTabBar>
#include <QTabWidget>
#include <QTableView>
#include <QTest>
#include <QTimer>
#include <QToolButton>
#include <QTreeWidget>

using namespace primogiorno;
using shared::Pulsante;
using shared::RisponditoreMessaggi;

namespace {

class PercorsoRepertorio : public ::testing::TestWithParam<db::Engine> {
 protected:
  void SetUp() override {
    QUORLEN_RICHIEDI_MOTORE(GetParam());
    ASSERT_TRUE(inst.ok()) << inst.errore().toStdString();
    shared::ImpostaOggi(QDate(2018, 11, 30));
    QString e;
    ASSERT_TRUE(CreaArchivioDimostrativo(GetParam(), inst, &archivio, &e)) << e.toStdString();
    shared::RisponditoreInput::attiva();
  }
  void TearDown() override {
    shared::RisponditoreInput::disattiva();
    programma.reset();
    if (GetParam() == db::Engine::PostgreSQL && !archivio.isEmpty()) EliminaArchivioServer(archivio);
  }
  std::string messaggi() const { return RisponditoreMessaggi::testi().join(QLatin1Char('|')).toStdString(); }
  QString motore() const { return QString::fromStdString(testsupport::nomeMotore(GetParam())); }
  shell::MainForm& accedi() {
    programma = Avvia();
    shell::MainForm& f = programma->main();
    EXPECT_TRUE(testsupport::attendiFinche([&] { return !f.TimerINIZIO->isActive(); }));
    EXPECT_TRUE(Accedi(f, QStringLiteral("DEMO"))) << messaggi();
    return f;
  }
  static void azione(QWidget* w, const char* nome) {
    auto* a = w->findChild<QAction*>(QLatin1String(nome));
    ASSERT_NE(a, nullptr) << nome;
    ASSERT_TRUE(a->isEnabled()) << nome;
    a->trigger();
  }
  static QStringList colonna(QTableView* g, int c) {
    QStringList l;
    for (int r = 0; r < g->model()->rowCount(); ++r) l << g->model()->index(r, c).data().toString();
    return l;
  }

  Installazione inst;
  QString archivio;
  std::unique_ptr<shell::Programma> programma;
};

TEST_P(PercorsoRepertorio, PaginaPerTipoDallaNavigazione) {
  shell::MainForm& f = accedi();
  QToolButton* docfa = f.NavBarMAIN->link(QStringLiteral("NavBarMAINItemREPERTORIODOCFA"));
  ASSERT_NE(docfa, nullptr);
  ASSERT_TRUE(docfa->isVisibleTo(docfa->parentWidget()));
  Clicca(docfa);
  ASSERT_TRUE(testsupport::attendiFinche([&] { return f.foglioOspitato() && f.foglioOspitato()->findChild<cadastre::TRepertorioTelematicoForm*>(); }))
      << messaggi();
  auto* p = f.foglioOspitato()->findChild<cadastre::TRepertorioTelematicoForm*>();
  auto* titolo = p->findChild<QLabel*>(QStringLiteral("LabelTITOLO"));
  EXPECT_EQ(titolo->text(), QStringLiteral("     Repertorio telematico DOCFA (0)"));
  auto* g = p->findChild<QTableView*>(QStringLiteral("GridREPERTORIO"));

  // Two new rows, each after the question and through its detail; the main window's
  // command 5 reaches the page. In the first detail an impossible date is refused
  // with its message, then the right one saved with the act typed.
  RisponditoreMessaggi::accodaRisposta(Pulsante::Yes);
  bool dettaglio = false;
  testsupport::quandoAperto([&](QDialog* d) {
    auto* data = d->findChild<QLineEdit*>(QStringLiteral("cxDBDateEditDATATRASMISSIONE"));
    ASSERT_NE(data, nullptr);
    EXPECT_EQ(d->findChild<QLineEdit*>(QStringLiteral("cxTextEditPROGRESSIVO"))->text(), QStringLiteral("00001/2018"));
    Clicca(data);
    QTest::keyClick(data, Qt::Key_A, Qt::ControlModifier);
    QTest::keyClicks(data, QStringLiteral("31/02/2018"));
    RisponditoreMessaggi::azzera();
    Clicca(d->findChild<QPushButton*>(QStringLiteral("ButtonCHIUDI")));
    EXPECT_TRUE(d->isVisible());
    EXPECT_EQ(RisponditoreMessaggi::testi().value(0),
              QStringLiteral("La data di trasmissione non è valida: scriverla nella forma gg/mm/aaaa."));
    Clicca(data);
    QTest::keyClick(data, Qt::Key_A, Qt::ControlModifier);
    QTest::keyClicks(data, QStringLiteral("29/11/2018"));
    auto* riscontro = d->findChild<QLineEdit*>(QStringLiteral("cxDBTextEditCODICERISCONTRO"));
    Clicca(riscontro);
    QTest::keyClicks(riscontro, QStringLiteral("ABC123"));
    Schermata(d, QStringLiteral("repertorio-dettaglio-docfa-") + motore());
    Clicca(d->findChild<QPushButton*>(QStringLiteral("ButtonCHIUDI")));
    dettaglio = !d->isVisible();
  });
  azione(p, "ActionAPPENDI");
  EXPECT_TRUE(dettaglio);
  {
    QString e;
    EXPECT_EQ(LeggiSuArchivio(GetParam(), archivio, QStringLiteral("SELECT CODICERISCONTRO FROM REPERTORIO WHERE TIPO = 1"), {}, &e)
                  .toString(),
              QStringLiteral("ABC123"));
  }
  shared::ImpostaOggi(QDate(2018, 12, 3));
  RisponditoreMessaggi::accodaRisposta(Pulsante::Yes);
  testsupport::quandoAperto([](QDialog* d) { Clicca(d->findChild<QPushButton*>(QStringLiteral("ButtonCHIUDI"))); });
  EXPECT_TRUE(p->Trafficator(5, 0));
  EXPECT_EQ(colonna(g, 0), (QStringList{"00002/2018", "00001/2018"}));
  EXPECT_EQ(titolo->text(), QStringLiteral("     Repertorio telematico DOCFA (2)"));
  // "Data trasmissione" sorts newest first, then oldest first.
  auto* h = g->horizontalHeader();
  QTest::mouseClick(h->viewport(), Qt::LeftButton, {}, QPoint(h->sectionViewportPosition(1) + 5, h->height() / 2));
  EXPECT_EQ(colonna(g, 1), (QStringList{"03/12/2018", "29/11/2018"}));
  QTest::mouseClick(h->viewport(), Qt::LeftButton, {}, QPoint(h->sectionViewportPosition(1) + 5, h->height() / 2));
  EXPECT_EQ(colonna(g, 1), (QStringList{"29/11/2018", "03/12/2018"}));
  EXPECT_EQ(p->findChild<QLabel*>(QStringLiteral("LabelRICERCA"))->text(), QStringLiteral(" Ricerca [DATA TRASMISSIONE]:"));
  // The search, typed, finds the row of 3 December.
  auto* ricerca = p->findChild<QLineEdit*>(QStringLiteral("EditRICERCA"));
  Clicca(ricerca);
  QTest::keyClicks(ricerca, QStringLiteral("03/12"));
  QTest::keyClick(ricerca, Qt::Key_Return);
  EXPECT_EQ(g->currentIndex().row(), 1);
  Schermata(p, QStringLiteral("repertorio-docfa-") + motore());

  // The renumbering refused when the number typed is not the one asked.
  RisponditoreMessaggi::azzera();
  RisponditoreMessaggi::accodaRisposta(Pulsante::OK);
  shared::RisponditoreInput::accoda({QStringLiteral("123")});
  azione(p, "ActionRINUMERAPROGRESSIVI");
  EXPECT_TRUE(RisponditoreMessaggi::testi().contains(QStringLiteral("Operazione non effettuata."))) << messaggi();

  // The deletion of the current row after its question.
  RisponditoreMessaggi::accodaRisposta(Pulsante::OK);
  azione(p, "ActionELIMINA");
  EXPECT_EQ(colonna(g, 0), (QStringList{"00001/2018"}));
  QString e;
  EXPECT_EQ(LeggiSuArchivio(GetParam(), archivio, QStringLiteral("SELECT COUNT(*) FROM REPERTORIO"), {}, &e).toInt(), 1);

  // The PREGEO link shows the PREGEO repertory on the same page.
  Clicca(f.NavBarMAIN->link(QStringLiteral("NavBarMAINItemREPERTORIOPREGEO")));
  EXPECT_TRUE(testsupport::attendiFinche([&] { return titolo->text() == QStringLiteral("     Repertorio telematico PREGEO (0)"); }))
      << titolo->text().toStdString();
}

TEST_P(PercorsoRepertorio, SenzaDirittoNessunGruppo) {
  QString e;
  // Function 16 at level 0.
  ASSERT_TRUE(EseguiSuArchivio(GetParam(), archivio, QStringLiteral("UPDATE SOGGETTI SET PERMESSI = ? WHERE LOGIN = ?"),
                               {QStringLiteral("7777777777777770"), QStringLiteral("MARCO")}, &e))
      << e.toStdString();
  shell::MainForm& f = accedi();
  QToolButton* docfa = f.NavBarMAIN->link(QStringLiteral("NavBarMAINItemREPERTORIODOCFA"));
  ASSERT_NE(docfa, nullptr);
  EXPECT_FALSE(docfa->isVisibleTo(docfa->parentWidget()));
  QWidget* gruppo = docfa->parentWidget();
  while (gruppo && gruppo->objectName() != QStringLiteral("NavBarMAINGroupREPERTORIO")) gruppo = gruppo->parentWidget();
  ASSERT_NE(gruppo, nullptr);
  EXPECT_FALSE(gruppo->isVisibleTo(gruppo->parentWidget()));
}

TEST_P(PercorsoRepertorio, SchedaDellaPratica1) {
  shell::MainForm& f = accedi();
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
      if (registro->model()->index(r, c).data().toString() == QStringLiteral("Accatastamento fabbricato rurale")) riga = r;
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
  int scheda = -1;
  for (int i = 0; i < schede->count(); ++i)
    if (schede->widget(i)->objectName() == QStringLiteral("TabSheetREPERTORIO")) scheda = i;
  ASSERT_GE(scheda, 0);
  ASSERT_TRUE(schede->isTabVisible(scheda));
  QTest::mouseClick(schede->tabBar(), Qt::LeftButton, {}, schede->tabBar()->tabRect(scheda).center());
  auto* p = form->findChild<cadastre::TRepertorioTelematicoForm*>();
  ASSERT_NE(p, nullptr);
  EXPECT_TRUE(p->isVisible());
  EXPECT_FALSE(p->findChild<QLabel*>(QStringLiteral("LabelTITOLO"))->isVisible());
  // A transfer filing, its type chosen in the type dialog; its detail has no operation column.
  shared::RisponditoreInput::accoda({QStringLiteral("4")});
  testsupport::quandoAperto([&](QDialog* d) {
    auto* righe = d->findChild<QTableView*>(QStringLiteral("GridIMMOBILIRICEVUTA"));
    EXPECT_TRUE(righe->isColumnHidden(1));
    Schermata(d, QStringLiteral("repertorio-dettaglio-volture-") + motore());
    Clicca(d->findChild<QPushButton*>(QStringLiteral("ButtonCHIUDI")));
  });
  azione(p, "ActionAPPENDI");
  auto* g = p->findChild<QTableView*>(QStringLiteral("GridREPERTORIO"));
  EXPECT_EQ(colonna(g, 0), (QStringList{"VOLTURE-00001/2018"}));
  QString e;
  EXPECT_EQ(LeggiSuArchivio(GetParam(), archivio, QStringLiteral("SELECT ARCHIVIOPRATICHE FROM REPERTORIO WHERE TIPO = 4"), {}, &e)
                .toString(),
            QStringLiteral("0001/2018"));
  EXPECT_FALSE(p->findChild<QAction*>(QStringLiteral("ActionRINUMERAPROGRESSIVI"))->isEnabled());
  Schermata(form, QStringLiteral("repertorio-pratica-") + motore());
}

// Floor-plan requests become filings: one chosen by dialog (a wrong date typed
// first keeps OK off), one dropped with its name in capitals; a file that is no
// request is refused by dialog and passed over when dropped; "No" to the
// duplicate-protocol question registers nothing.
TEST_P(PercorsoRepertorio, RichiestePlanimetrieDaDialogoETrascinamento) {
  shell::MainForm& f = accedi();
  Clicca(f.NavBarMAIN->link(QStringLiteral("NavBarMAINItemREPERTORIOPLANIMETRIE")));
  ASSERT_TRUE(testsupport::attendiFinche([&] { return f.foglioOspitato() && f.foglioOspitato()->findChild<cadastre::TRepertorioTelematicoForm*>(); }))
      << messaggi();
  auto* p = f.foglioOspitato()->findChild<cadastre::TRepertorioTelematicoForm*>();
  auto* g = p->findChild<QTableView*>(QStringLiteral("GridREPERTORIO"));
  QTemporaryDir cartella;
  auto scrivi = [&](const char* nome, const QByteArray& testo) {
    QDir().mkpath(QFileInfo(cartella.filePath(QLatin1String(nome))).path());
    QFile x(cartella.filePath(QLatin1String(nome)));
    EXPECT_TRUE(x.open(QIODevice::WriteOnly));
    x.write(testo);
    return x.fileName();
  };
  const QString richiesta = scrivi("uno/richiesta.xml", R"(<richiesta><soggetti_coinvolti>
    <soggetto_prop><cognome>ROSSI</cognome><nome>BIANCHI MARIO</nome><codice_fiscale>RSSBNC70A01A515X</codice_fiscale><tipo>PF</tipo></soggetto_prop>
    <soggetto_doc><cognome>VERDI</cognome><nome>LUCIA</nome><codice_fiscale>VRDLCU80A41A515Y</codice_fiscale><ruolo>R</ruolo></soggetto_doc>
    </soggetti_coinvolti><immobile><definitivo><foglio>12</foglio><numero>345</numero><subalterno>3</subalterno></definitivo>
    <denom_comune>AVEZZANO</denom_comune></immobile></richiesta>)");
  scrivi("uno/planimetria.pdf", "%PDF-1.4");

  shared::RisponditoreInput::accoda({richiesta});
  bool registrata = false;
  testsupport::quandoAperto([&](QDialog* d) {
    EXPECT_EQ(d->findChild<QLineEdit*>(QStringLiteral("cxTextEditCOMUNE"))->text(), QStringLiteral("AVEZZANO"));
    EXPECT_EQ(d->findChild<QLineEdit*>(QStringLiteral("cxTextEditPROVINCIA"))->text(), QStringLiteral("AQ"));
    EXPECT_EQ(d->findChild<QTableWidget*>(QStringLiteral("cxGridIMMOBILI"))->rowCount(), 1);
    EXPECT_EQ(d->findChild<QListWidget*>(QStringLiteral("cxCheckListBoxALLEGATI"))->count(), 2);
    auto* data = d->findChild<QLineEdit*>(QStringLiteral("cxDateEditDATATRASMISSIONE"));
    auto* ok = d->findChild<QPushButton*>(QStringLiteral("ButtonOK"));
    Clicca(data);
    QTest::keyClick(data, Qt::Key_A, Qt::ControlModifier);
    QTest::keyClicks(data, QStringLiteral("31/11/2018"));
    EXPECT_FALSE(ok->isEnabled());
    EXPECT_TRUE(d->findChild<QLabel*>(QStringLiteral("cxLabelACHTUNG"))->isVisible());
    QTest::keyClick(data, Qt::Key_A, Qt::ControlModifier);
    QTest::keyClicks(data, QStringLiteral("15/11/2018"));
    EXPECT_TRUE(ok->isEnabled());
    Schermata(d, QStringLiteral("repertorio-importa-planimetria-") + motore());
    // The new filing's detail follows.
    testsupport::quandoAperto([&](QDialog* dettaglio) {
      registrata = true;
      Clicca(dettaglio->findChild<QPushButton*>(QStringLiteral("ButtonCHIUDI")));
    });
    Clicca(ok);
  });
  azione(p, "ActionIMPORTADARICEVUTEPREGEODOCFA");
  EXPECT_TRUE(registrata) << messaggi();
  ASSERT_TRUE(testsupport::attendiFinche([&] { return g->model()->rowCount() == 1; }));
  EXPECT_EQ(colonna(g, 1), (QStringList{"15/11/2018"}));
  QString e;
  EXPECT_EQ(LeggiSuArchivio(GetParam(), archivio,
                            QStringLiteral("SELECT COUNT(*) FROM PARTI P JOIN REPERTORIO R ON P.IDPRATICA = -R.IDUNICO WHERE R.TIPO = 3"),
                            {}, &e)
                .toInt(),
            2)
      << e.toStdString();
  EXPECT_EQ(LeggiSuArchivio(GetParam(), archivio, QStringLiteral("SELECT NOME FROM SOGGETTI WHERE CODFIS = 'RSSBNC70A01A515X'"), {}, &e)
                .toString(),
            QStringLiteral("MARIO"));
  EXPECT_TRUE(QFileInfo::exists(cadastre::CartellaRepertorio(3, 1) + QStringLiteral("/planimetria.pdf")));

  // By dialog, a file that is not a request: its message, nothing registered.
  const QString altro = scrivi("altro.xml", "<fattura/>");
  RisponditoreMessaggi::azzera();
  shared::RisponditoreInput::accoda({altro});
  EXPECT_EQ(p->ImportaRicevuta(), -1);
  EXPECT_EQ(RisponditoreMessaggi::testi().value(0), QStringLiteral("Il file selezionato non è una Richiesta di planimetrie valida."));

  // Dropped: the request in capitals is read, the other file passed over.
  const QString seconda = scrivi("due/RICHIESTA.XML", R"(<richiesta><soggetti_coinvolti><soggetto_prop><cognome>EDILIZIA SRL</cognome>
    <codice_fiscale>01234567890</codice_fiscale><tipo>PNF</tipo></soggetto_prop></soggetti_coinvolti></richiesta>)");
  QMimeData mime;
  mime.setUrls({QUrl::fromLocalFile(altro), QUrl::fromLocalFile(seconda)});
  QDragEnterEvent entra(QPoint(10, 10), Qt::CopyAction, &mime, Qt::LeftButton, {});
  QApplication::sendEvent(p, &entra);
  EXPECT_TRUE(entra.isAccepted());
  testsupport::quandoAperto([&](QDialog* d) {
    EXPECT_EQ(d->findChild<QLineEdit*>(QStringLiteral("cxTextEditTIPOATTO"))->text(), QStringLiteral("RICHIESTA DI PLANIMETRIA"));
    testsupport::quandoAperto([](QDialog* dettaglio) { Clicca(dettaglio->findChild<QPushButton*>(QStringLiteral("ButtonCHIUDI"))); });
    Clicca(d->findChild<QPushButton*>(QStringLiteral("ButtonOK")));
  });
  QDropEvent lascia(QPointF(10, 10), Qt::CopyAction, &mime, Qt::LeftButton, {});
  QApplication::sendEvent(p, &lascia);
  ASSERT_TRUE(testsupport::attendiFinche([&] { return g->model()->rowCount() == 2; }));
  Schermata(p, QStringLiteral("repertorio-planimetrie-") + motore());

  // The register of every year, written and handed to the viewer: the numbers and
  // dates the rows store, in the floor-plan layout.
  QString aperto;
  shared::ImpostaApritoreUrl([&](const QUrl& u) {
    aperto = u.toLocalFile();
    return true;
  });
  testsupport::quandoAperto([&](QDialog* d) {
    auto* anno = d->findChild<QComboBox*>(QStringLiteral("cxComboBoxANNO"));
    EXPECT_EQ(anno->currentText(), QStringLiteral("2018"));
    anno->setCurrentIndex(0);
    Schermata(d, QStringLiteral("repertorio-stampa-") + motore());
    Clicca(d->findChild<QPushButton*>(QStringLiteral("ButtonSTAMPA")));
  });
  azione(p, "ActionSTAMPA");
  shared::ImpostaApritoreUrl(nullptr);
  ASSERT_FALSE(aperto.isEmpty()) << messaggi();
  const QString registro = pdf::testoFile(aperto, pdf::FormaTesto::Semplice);
  for (const char* t : {"REPERTORIO TELEMATICO - PLANIMETRIE", "Richiedenti / intestatari", "00001/2018", "15/11/2018",
                        "ROSSI BIANCHI MARIO; VERDI LUCIA", "AVEZZANO, Foglio 12, Particella 345", "EDILIZIA SRL"})
    EXPECT_TRUE(registro.contains(QString::fromUtf8(t))) << t << "\n" << registro.toStdString();

  // A receipt whose approval protocol is already registered: "No" registers nothing.
  ASSERT_TRUE(shared::SessioneDati()->execute(QStringLiteral("UPDATE REPERTORIO SET PROTAPPROVAZIONE = 'T100' WHERE PROGRESSIVO = 1")));
  cadastre::Ricevuta docfa;
  docfa.tipo = 1;
  docfa.protocollo = QStringLiteral("T100");
  docfa.dataTrasmissione = QDate(2018, 11, 20);
  cadastre::TImportaRicevuteForm dialogo(richiesta, docfa, p);
  RisponditoreMessaggi::azzera();
  RisponditoreMessaggi::accodaRisposta(Pulsante::No);
  dialogo.ButtonOKClick();
  EXPECT_TRUE(RisponditoreMessaggi::testi().value(0).startsWith(
      QStringLiteral("Attenzione! Il repertorio contiene già una pratica con protocollo di approvazione T100.")))
      << messaggi();
  EXPECT_EQ(dialogo.nIdUnicoNuovoRepertorio, 0);
  EXPECT_EQ(LeggiSuArchivio(GetParam(), archivio, QStringLiteral("SELECT COUNT(*) FROM REPERTORIO"), {}, &e).toInt(), 2);
}

QUORLEN_SU_OGNI_MOTORE(PercorsoRepertorio);

}  // namespace
