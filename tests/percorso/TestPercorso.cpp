// A studio's main road in one run, on the demonstration archive and on both engines:
// the program starts as its body starts it, the user signs in on the login page and,
// through the navigation, the menus, the buttons and the keyboard, enters a new client
// (a person, the tax code from the field's own action, the postal code from the
// municipality, the e-invoice recipient on the accounting page), opens a practice for them
// from a practice type, writes a fee note with one line priced by the court-appraisal
// tariff, registers it, writes its FatturaPA file (checked against the official schema)
// and sends it by PEC to a loopback server, finds its entries in the journal and prints
// it through the factory layout. Each step leaves a picture of the
// window beside the test program.
#include "Programma.h"

#include "einvoice/MailerFatturaPA.h"
#include "platform/db/Query.h"
#include "platform/pdf/TestoPdf.h"
#include "platform/db/Session.h"
#include "platform/xml/Documento.h"
#include "platform/xml/Schema.h"
#include "shared/dati/Date.h"
#include "shared/dati/FileSistema.h"
#include "shared/dati/Messaggi.h"
#include "shared/dati/OperazioniRecord.h"
#include "shell/BarraNavigazione.h"
#include "shell/MainForm.h"
#include "support/Archivi.h"
#include "support/Attesa.h"
#include "support/DialogoModale.h"
#include "support/ServerDiProva.h"

#include <QAction>
#include <QApplication>
#include <QCheckBox>
#include <QComboBox>
#include <QDir>
#include <QFile>
#include <QJsonArray>
#include <QJsonObject>
#include <QLabel>
#include <QLineEdit>
#include <QListWidget>
#include <QMenu>
#include <QTreeView>
#include <iostream>
#include <QTableView>
#include <QTabBar>
#include <QTabWidget>
#include <QTest>
#include <QTimer>
#include <QUrl>
#include <QToolBar>
#include <QPushButton>
#include <QToolButton>
#include <QTreeWidget>
#include <QWizard>

using namespace primogiorno;
using shared::Pulsante;
using shared::RisponditoreMessaggi;

namespace {

class Percorso : public ::testing::TestWithParam<db::Engine> {
 protected:
  void SetUp() override {
    QUORLEN_RICHIEDI_MOTORE(GetParam());
    ASSERT_TRUE(inst.ok()) << inst.errore().toStdString();
    // The e-invoice schemas the program validates its files with, as the installer lays them down.
    const QDir schemi(QStringLiteral(QUORLEN_SISTEMA_FABBRICA "/fatturapa"));
    ASSERT_TRUE(QDir().mkpath(inst.percorso(QStringLiteral("sistema/fatturapa"))));
    for (const QString& n : schemi.entryList(QDir::Files))
      ASSERT_TRUE(QFile::copy(schemi.filePath(n), inst.percorso(QStringLiteral("sistema/fatturapa/") + n))) << n.toStdString();
    // The demonstration studio works in 2018.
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
    for (const auto& m : RisponditoreMessaggi::mostrati())
      l << (m.dettagli.isEmpty() ? m.testo : m.testo + QStringLiteral(" [") + m.dettagli + QLatin1Char(']'));
    return l.join(QLatin1Char('|')).toStdString();
  }
  QString schermata(const char* passo) {
    return Schermata(&programma->main(), QStringLiteral("percorso-") + QLatin1String(passo) + QLatin1Char('-') +
                                             QString::fromStdString(testsupport::nomeMotore(GetParam())));
  }
  // A command of the toolbar clicked with the mouse.
  void comando(const char* nome) {
    shell::MainForm& f = programma->main();
    QAction* a = f.comando(QLatin1String(nome));
    ASSERT_NE(a, nullptr) << nome;
    ASSERT_TRUE(a->isEnabled()) << nome;
    QWidget* b = f.ToolBarMAIN->widgetForAction(a);
    ASSERT_NE(b, nullptr) << nome;
    Clicca(b);
  }
  // An editor of the window by name, clicked into and typed over.
  QWidget* campo(const QString& nome) {
    for (QWidget* w : programma->main().findChildren<QWidget*>(nome))
      if (w->isVisible()) return w;
    return nullptr;
  }
  void scrivi(const QString& nome, const QString& testo) {
    auto* e = qobject_cast<QLineEdit*>(campo(nome));
    ASSERT_NE(e, nullptr) << nome.toStdString();
    Clicca(e);
    ASSERT_TRUE(e->hasFocus()) << nome.toStdString();
    QTest::keyClick(e, Qt::Key_A, Qt::ControlModifier);
    QTest::keyClicks(e, testo);
  }
  // A button's drop-down menu opened with the mouse and one of its entries clicked, inside
  // the submenu named when there is one.
  static bool dalMenu(QToolButton* pulsante, const char* voce, const char* sottomenu = nullptr) {
    if (!pulsante) return false;
    bool cliccata = false, aperto = false;
    QMenu* primo = nullptr;
    auto* t = new QTimer;
    t->setInterval(10);
    QObject::connect(t, &QTimer::timeout, [&, t] {
      auto* menu = qobject_cast<QMenu*>(QApplication::activePopupWidget());
      if (!menu || menu == primo) return;
      if (sottomenu && !primo) {
        primo = menu;
        for (QAction* a : menu->actions())
          if (a->menu() && a->menu()->objectName() == QLatin1String(sottomenu) && a->isVisible()) {
            QTest::mouseClick(menu, Qt::LeftButton, {}, menu->actionGeometry(a).center());
            return;
          }
        sottomenu = nullptr;
      }
      aperto = true;
      t->stop();
      t->deleteLater();
      if (sottomenu || !primo)
        for (QAction* a : menu->actions())
          if (a->objectName() == QLatin1String(voce) && a->isVisible() && a->isEnabled()) {
            cliccata = true;
            QTest::mouseClick(menu, Qt::LeftButton, {}, menu->actionGeometry(a).center());
            return;
          }
      menu->close();
    });
    t->start();
    Clicca(pulsante);
    testsupport::attendiFinche([&] { return aperto; });
    return cliccata;
  }
  // A value read back from the archive, as its administrator.
  QVariant leggi(const QString& sql, const QVariantList& valori = {}) {
    QString e;
    const QVariant v = LeggiSuArchivio(GetParam(), archivio, sql, valori, &e);
    EXPECT_TRUE(e.isEmpty()) << e.toStdString();
    return v;
  }

  Installazione inst;
  QString archivio;
  std::unique_ptr<shell::Programma> programma;
};

}  // namespace

TEST_P(Percorso, DalClienteAllaParcellaStampata) {
  programma = Avvia();
  shell::MainForm& f = programma->main();
  ASSERT_TRUE(testsupport::attendiFinche([&] { return !f.TimerINIZIO->isActive(); }));
  schermata("01-accesso");
  ASSERT_TRUE(Accedi(f, QStringLiteral("DEMO"))) << messaggi();

  // A new client: the subjects list shows all groups, the first being the clients.
  auto* griglia = f.findChild<QTableView*>(QStringLiteral("GridSOGGETTIDBTableView1"));
  ASSERT_NE(griglia, nullptr);
  ASSERT_TRUE(testsupport::attendiFinche([&] { return griglia->model() && griglia->model()->rowCount() > 0; }));
  Clicca(griglia->viewport());
  const qint64 soggettiPrima = leggi(QStringLiteral("SELECT COUNT(*) FROM SOGGETTI")).toLongLong();
  RisponditoreMessaggi::azzera();
  RisponditoreMessaggi::accodaRisposta(Pulsante::Yes);
  comando("btnAppendi");
  ASSERT_TRUE(testsupport::attendiFinche([&] {
    auto* c = qobject_cast<QLineEdit*>(campo(QStringLiteral("TextEditCOGNOMERAGSOC")));
    return c && c->text() == QStringLiteral("Nuovo soggetto");
  })) << messaggi();
  auto* natura = qobject_cast<QComboBox*>(campo(QStringLiteral("ComboBoxNATURA")));
  ASSERT_NE(natura, nullptr);
  EXPECT_EQ(natura->currentText(), QStringLiteral("PERSONA FISICA"));
  scrivi(QStringLiteral("TextEditCOGNOMERAGSOC"), QStringLiteral("Zanichelli"));
  scrivi(QStringLiteral("TextEditNOME"), QStringLiteral("Mario"));
  scrivi(QStringLiteral("TextEditLDINAS"), QStringLiteral("Castelvetro di Modena"));
  scrivi(QStringLiteral("TextEditDDINAS"), QStringLiteral("17/02/1950"));
  auto* sesso = qobject_cast<QComboBox*>(campo(QStringLiteral("ComboBoxSESSO")));
  ASSERT_NE(sesso, nullptr);
  Clicca(sesso);
  if (QWidget* elenco = QApplication::activePopupWidget()) QTest::keyClick(elenco, Qt::Key_Escape);
  sesso->setFocus(Qt::TabFocusReason);
  QTest::keyClicks(sesso, QStringLiteral("M"));
  EXPECT_EQ(sesso->currentText(), QStringLiteral("MASCHILE"));
  auto* calcolo = qobject_cast<QCheckBox*>(campo(QStringLiteral("CheckBoxCALCCODICE")));
  ASSERT_NE(calcolo, nullptr);
  if (!calcolo->isChecked()) Clicca(calcolo);
  EXPECT_TRUE(calcolo->isChecked());
  // Entering the tax code computes it from the fields above (C287: Castelvetro di Modena).
  auto* codice = qobject_cast<QLineEdit*>(campo(QStringLiteral("TextEditCODFIS")));
  ASSERT_NE(codice, nullptr);
  Clicca(codice);
  EXPECT_EQ(codice->text(), QStringLiteral("ZNCMRA50B17C287U")) << messaggi();
  scrivi(QStringLiteral("TextEditLDIRES"), QStringLiteral("Castelvetro di Modena"));
  // Entering the postal code finds it from the municipality.
  auto* cap = qobject_cast<QLineEdit*>(campo(QStringLiteral("TextEditCAPDIRES")));
  ASSERT_NE(cap, nullptr);
  Clicca(cap);
  EXPECT_EQ(cap->text(), QStringLiteral("41014"));
  scrivi(QStringLiteral("TextEditIDIRES"), QStringLiteral("Via Roma"));
  scrivi(QStringLiteral("TextEditNCIVICODIRES"), QStringLiteral("12"));
  QTest::keyClick(QApplication::focusWidget(), Qt::Key_Tab);
  schermata("02-nuovo-cliente");
  // The e-invoice recipient on the card's accounting page: a private client, reached by PEC.
  auto* pagine = f.findChild<QTabWidget*>(QStringLiteral("PageControlANAGRAFICA"));
  ASSERT_NE(pagine, nullptr);
  for (int i = 0; i < pagine->count(); ++i)
    if (pagine->widget(i)->objectName() == QStringLiteral("TabSheetDATICONTABILI"))
      QTest::mouseClick(pagine->tabBar(), Qt::LeftButton, {}, pagine->tabBar()->tabRect(i).center());
  auto* tipoFe = qobject_cast<QComboBox*>(campo(QStringLiteral("ImageComboBoxTIPOFATTURAPA")));
  ASSERT_NE(tipoFe, nullptr);
  tipoFe->setFocus(Qt::TabFocusReason);
  QTest::keyClicks(tipoFe, QStringLiteral("P"));
  EXPECT_EQ(tipoFe->currentText(), QStringLiteral("Privato"));
  scrivi(QStringLiteral("TextEditCODICEIPAPRIVATI"), QStringLiteral("0000000"));
  scrivi(QStringLiteral("TextEditPECCONTABILI"), QStringLiteral("zanichelli@pec.esempio.it"));
  QTest::keyClick(QApplication::focusWidget(), Qt::Key_Tab);
  schermata("02b-dati-fatturazione");
  // Another row of the list: the card's row is written.
  Clicca(griglia->viewport());
  EXPECT_EQ(leggi(QStringLiteral("SELECT COUNT(*) FROM SOGGETTI")).toLongLong(), soggettiPrima + 1);
  const qint64 cliente = leggi(QStringLiteral("SELECT CODICE FROM SOGGETTI WHERE CODFIS = ?"),
                               {QStringLiteral("ZNCMRA50B17C287U")})
                             .toLongLong();
  ASSERT_GT(cliente, 0) << messaggi();
  EXPECT_EQ(leggi(QStringLiteral("SELECT CLIENTI FROM SOGGETTI WHERE CODICE = ?"), {cliente}).toString(), QStringLiteral("SI"));
  EXPECT_EQ(leggi(QStringLiteral("SELECT COGNOME_RAGSOC FROM SOGGETTI WHERE CODICE = ?"), {cliente}).toString(),
            QStringLiteral("Zanichelli"));
  EXPECT_EQ(leggi(QStringLiteral("SELECT CAPDIRES FROM SOGGETTI WHERE CODICE = ?"), {cliente}).toString(),
            QStringLiteral("41014"));
  EXPECT_EQ(leggi(QStringLiteral("SELECT IDIRES FROM SOGGETTI WHERE CODICE = ?"), {cliente}).toString(),
            QStringLiteral("Via Roma"));
  EXPECT_EQ(leggi(QStringLiteral("SELECT LDIRES FROM SOGGETTI WHERE CODICE = ?"), {cliente}).toString().toUpper(),
            QStringLiteral("CASTELVETRO DI MODENA"));
  // A new practice from a practice type, through the practice register's "new practice".
  QTreeWidget* pratiche = f.TreeListPRATICHE;
  QTest::mouseClick(pratiche->viewport(), Qt::LeftButton, {},
                    pratiche->visualItemRect(pratiche->topLevelItem(0)).center());
  ASSERT_TRUE(testsupport::attendiFinche([&] {
    return f.foglioOspitato() && f.foglioOspitato()->windowTitle() == QStringLiteral("Registro pratiche");
  })) << messaggi();
  auto* registro = f.foglioOspitato()->findChild<QTableView*>(QStringLiteral("GridREGISTROPRATICHE"));
  ASSERT_NE(registro, nullptr);
  ASSERT_TRUE(testsupport::attendiFinche([&] { return registro->model() && registro->model()->rowCount() > 0; }));
  Clicca(registro->viewport());
  const qint64 pratichePrima = leggi(QStringLiteral("SELECT COUNT(*) FROM PRATICHE")).toLongLong();
  QString tipologia;
  bool procedura = false;
  testsupport::quandoAperto([&](QDialog* d) {
    auto* w = qobject_cast<QWizard*>(d);
    if (!w || w->objectName() != QStringLiteral("NuovaPraticaForm")) return d->reject();
    procedura = true;
    auto* albero = w->findChild<QTreeWidget*>(QStringLiteral("TreeListTIPOLOGIE"));
    // The first type under the first category.
    QTreeWidgetItem* tipo = albero->topLevelItem(0)->child(0);
    tipologia = tipo->text(0);
    albero->scrollToItem(tipo);
    QTest::mouseClick(albero->viewport(), Qt::LeftButton, {}, albero->visualItemRect(tipo).center());
    Clicca(w->button(QWizard::NextButton));
    auto* nome = w->findChild<QLineEdit*>(QStringLiteral("EditNOME"));
    Clicca(nome);
    QTest::keyClicks(nome, QStringLiteral("Perizia di stima Zanichelli"));
    Schermata(w, QStringLiteral("percorso-03-nuova-pratica-") + QString::fromStdString(testsupport::nomeMotore(GetParam())));
    Clicca(w->button(QWizard::FinishButton));
    if (w->isVisible()) w->reject();
  });
  comando("btnAppendi");
  ASSERT_TRUE(procedura) << messaggi();
  ASSERT_EQ(leggi(QStringLiteral("SELECT COUNT(*) FROM PRATICHE")).toLongLong(), pratichePrima + 1) << messaggi();
  const qint64 pratica = leggi(QStringLiteral("SELECT MAX(IDUNICO) FROM PRATICHE")).toLongLong();
  EXPECT_EQ(leggi(QStringLiteral("SELECT DESCRIZIONEBREVE FROM PRATICHE WHERE IDUNICO = ?"), {pratica}).toString(),
            QStringLiteral("Perizia di stima Zanichelli"));
  ASSERT_TRUE(testsupport::attendiFinche([&] {
    auto* editor = f.foglioOspitato()->findChild<QWidget*>(QStringLiteral("PanelEDITORPRATICA"));
    return editor && editor->isVisible();
  })) << messaggi();
  // The client among its parties: appended from the parties' grid, chosen in the subjects' list.
  auto* parti = f.foglioOspitato()->findChild<QTableView*>(QStringLiteral("GridPARTI"));
  ASSERT_NE(parti, nullptr);
  ASSERT_TRUE(parti->isVisible());
  Clicca(parti->viewport());
  bool scelta = false;
  testsupport::quandoAperto([&](QDialog* d) {
    if (d->objectName() != QStringLiteral("SelectSoggettiForm")) return d->reject();
    scelta = true;
    auto* cerca = d->findChild<QLineEdit*>(QStringLiteral("TextEditRICERCASOGGETTI"));
    Clicca(cerca);
    QTest::keyClicks(cerca, QStringLiteral("Zanichelli"));
    testsupport::attendiFinche([] { return false; }, 300);
    Schermata(d, QStringLiteral("percorso-04-scelta-parte-") + QString::fromStdString(testsupport::nomeMotore(GetParam())));
    Clicca(d->findChild<QPushButton*>(QStringLiteral("ButtonOK")));
    if (d->isVisible()) d->reject();
  });
  comando("btnAppendi");
  ASSERT_TRUE(scelta) << messaggi();
  EXPECT_EQ(leggi(QStringLiteral("SELECT COUNT(*) FROM PARTI WHERE IDPRATICA = ? AND IDSOGGETTO = ?"), {pratica, cliente})
                .toLongLong(),
            1)
      << messaggi();
  schermata("05-pratica");
  // A fee note for the practice, from its economic analysis: the kind asked, the note
  // opened in its editor, then closed.
  auto* paginePratica = f.foglioOspitato()->findChild<QTabWidget*>(QStringLiteral("PageControlPRATICA"));
  ASSERT_NE(paginePratica, nullptr);
  const int analisi = paginePratica->indexOf(paginePratica->findChild<QWidget*>(QStringLiteral("TabSheetANALISIECONOMICA")));
  ASSERT_GE(analisi, 0);
  QTest::mouseClick(paginePratica->tabBar(), Qt::LeftButton, {}, paginePratica->tabBar()->tabRect(analisi).center());
  ASSERT_EQ(paginePratica->currentIndex(), analisi);
  auto* pagineAnalisi = paginePratica->findChild<QTabWidget*>(QStringLiteral("PageControlANALISI"));
  ASSERT_NE(pagineAnalisi, nullptr);
  QTest::mouseClick(pagineAnalisi->tabBar(), Qt::LeftButton, {}, pagineAnalisi->tabBar()->tabRect(1).center());
  ASSERT_EQ(pagineAnalisi->currentIndex(), 1);
  Clicca(paginePratica->findChild<QTableView*>(QStringLiteral("GridPARCELLE"))->viewport());
  const qint64 ultimaFattura = leggi(QStringLiteral("SELECT MAX(IDUNICO) FROM FATTURE")).toLongLong();
  bool tipoChiesto = false, dettaglio = false;
  testsupport::quandoAperto([&](QDialog* d) {
    if (d->objectName() != QStringLiteral("TipoDocForm")) return d->reject();
    tipoChiesto = true;
    testsupport::quandoAperto([&](QDialog* editor) {
      if (editor->objectName() != QStringLiteral("DettaglioParcellaDialog")) return editor->reject();
      dettaglio = true;
      Schermata(editor, QStringLiteral("percorso-06-nuova-parcella-") + QString::fromStdString(testsupport::nomeMotore(GetParam())));
      editor->reject();
    });
    Clicca(d->findChild<QPushButton*>(QStringLiteral("Button1")));
  });
  comando("btnAppendi");
  ASSERT_TRUE(tipoChiesto) << messaggi();
  ASSERT_TRUE(testsupport::attendiFinche([&] { return dettaglio; })) << messaggi();
  const qint64 parcella = leggi(QStringLiteral("SELECT MAX(IDUNICO) FROM FATTURE")).toLongLong();
  ASSERT_GT(parcella, ultimaFattura) << messaggi();
  EXPECT_EQ(leggi(QStringLiteral("SELECT PRATICA FROM FATTURE WHERE IDUNICO = ?"), {parcella}).toLongLong(), pratica);
  EXPECT_EQ(leggi(QStringLiteral("SELECT TIPODOCUMENTO FROM FATTURE WHERE IDUNICO = ?"), {parcella}).toString(),
            QStringLiteral("Parcella emessa"));
  // Then the documents' register, where the note is opened by a double click on its row.
  f.activateWindow();
  ASSERT_TRUE(QTest::qWaitForWindowActive(&f));
  QTreeWidget* documenti = f.TreeListPARCELLAZIONE;
  QTest::mouseClick(documenti->viewport(), Qt::LeftButton, {},
                    documenti->visualItemRect(documenti->topLevelItem(0)).center());
  ASSERT_TRUE(testsupport::attendiFinche([&] {
    return f.foglioOspitato() && f.foglioOspitato()->windowTitle() == QStringLiteral("Registro fatture");
  })) << messaggi() << " " << schermata("errore-registro-documenti").toStdString() << " "
      << (f.foglioOspitato() ? f.foglioOspitato()->windowTitle().toStdString() : std::string());
  auto* fatture = f.foglioOspitato()->findChild<QTableView*>(QStringLiteral("GridREGISTROFATTURE"));
  ASSERT_NE(fatture, nullptr);
  ASSERT_TRUE(testsupport::attendiFinche([&] { return fatture->model() && fatture->model()->rowCount() > 0; }));
  QModelIndex rigaNuova;
  for (int r = 0; r < fatture->model()->rowCount() && !rigaNuova.isValid(); ++r)
    for (int c = 0; c < fatture->model()->columnCount(); ++c)
      if (fatture->model()->index(r, c).data().toString().contains(QStringLiteral("Zanichelli"), Qt::CaseInsensitive)) {
        rigaNuova = fatture->model()->index(r, c);
        break;
      }
  ASSERT_TRUE(rigaNuova.isValid()) << messaggi();
  fatture->scrollTo(rigaNuova);
  QTest::mouseClick(fatture->viewport(), Qt::LeftButton, {}, fatture->visualRect(rigaNuova).center());
  QTest::mouseDClick(fatture->viewport(), Qt::LeftButton, {}, fatture->visualRect(rigaNuova).center());
  EXPECT_EQ(leggi(QStringLiteral("SELECT CODICECLIENTE FROM FATTURE WHERE IDUNICO = ?"), {parcella}).toLongLong(), cliente);
  ASSERT_TRUE(testsupport::attendiFinche([&] {
    auto* editor = f.foglioOspitato()->findChild<QWidget*>(QStringLiteral("ParcellaForm"));
    return editor && editor->isVisible();
  })) << messaggi();
  schermata("07-parcella");
  // One line priced by the court-appraisal tariff: item 19, a value of 100.000,00.
  auto* parcellaForm = f.foglioOspitato()->findChild<QWidget*>(QStringLiteral("ParcellaForm"));
  auto* menu = parcellaForm->findChild<QMenu*>(QStringLiteral("PopupMenuPARCELLA"));
  ASSERT_NE(menu, nullptr);
  QAction* giudiziario = menu->findChild<QAction*>(QStringLiteral("ItemTARIFFARIOGIUDIZIARIO"));
  ASSERT_NE(giudiziario, nullptr);
  QString totaleTariffa;
  QStringList limitiTariffa;
  bool tariffario = false;
  testsupport::quandoAperto([&](QDialog* d) {
    if (d->objectName() != QStringLiteral("TariffarioGiudiziarioForm")) return d->reject();
    tariffario = true;
    auto* albero = d->findChild<QTreeView*>(QStringLiteral("cxDBTreeListTARIFFARIO"));
    const QModelIndexList voce = albero->model()->match(albero->model()->index(0, 0), Qt::UserRole + 1, 19, 1,
                                                        Qt::MatchExactly | Qt::MatchRecursive);
    if (voce.isEmpty()) return d->reject();
    albero->scrollTo(voce.first());
    QTest::mouseClick(albero->viewport(), Qt::LeftButton, {}, albero->visualRect(voce.first()).center());
    if (auto* elenco = d->findChild<QListWidget*>(QStringLiteral("cxDBListBoxCOSTRUZIONI")); elenco && elenco->count() > 0)
      QTest::mouseClick(elenco->viewport(), Qt::LeftButton, {}, elenco->visualItemRect(elenco->item(0)).center());
    auto* valore = d->findChild<QLineEdit*>(QStringLiteral("cxDBTextEditCOSTRUZIONI"));
    if (!valore) return d->reject();
    Clicca(valore);
    QTest::keyClick(valore, Qt::Key_A, Qt::ControlModifier);
    QTest::keyClicks(valore, QStringLiteral("100000"));
    QTest::keyClick(valore, Qt::Key_Tab);
    Clicca(d->findChild<QPushButton*>(QStringLiteral("SpeedButtonCALCOLA")));
    totaleTariffa = d->findChild<QLineEdit*>(QStringLiteral("cxTextEditTOTALE"))->text();
    for (QLineEdit* e : d->findChildren<QLineEdit*>())
      if (e->isVisible()) limitiTariffa << e->text().trimmed();
    Schermata(d, QStringLiteral("percorso-08-tariffa-") + QString::fromStdString(testsupport::nomeMotore(GetParam())));
    Clicca(d->findChild<QPushButton*>(QStringLiteral("ButtonIMPORTA")));
    if (d->isVisible()) d->reject();
  });
  giudiziario->trigger();
  ASSERT_TRUE(tariffario) << messaggi();
  // By hand from table 5.D00.02 on 100.000,00: minimum 2.798,05, maximum 5.601,81; the
  // maximum is proposed and imported.
  EXPECT_TRUE(limitiTariffa.contains(QStringLiteral("2.798,05"))) << limitiTariffa.join(QLatin1Char('|')).toStdString();
  EXPECT_TRUE(limitiTariffa.contains(QStringLiteral("5.601,81"))) << limitiTariffa.join(QLatin1Char('|')).toStdString();
  EXPECT_EQ(totaleTariffa.trimmed(), QStringLiteral("5.601,81"));
  schermata("09-riga-tariffa");
  const auto centesimi = [&](const char* campo) {
    return qRound64(leggi(QStringLiteral("SELECT ") + QLatin1String(campo) + QStringLiteral(" FROM FATTURE WHERE IDUNICO = ?"),
                          {parcella})
                        .toDouble() *
                    100);
  };
  // The line of the court tariff (its kind 5) on item 19, beside the empty line the note starts with.
  const QString riga = QStringLiteral("SELECT %1 FROM DETTAGLI WHERE PARCELLA = ? AND COMPENSOLORDO > 0");
  EXPECT_EQ(leggi(riga.arg(QStringLiteral("COUNT(*)")), {parcella}).toInt(), 1);
  EXPECT_EQ(leggi(riga.arg(QStringLiteral("MAX(TIPO)")), {parcella}).toInt(), 5);
  EXPECT_EQ(leggi(riga.arg(QStringLiteral("MAX(TARIFFATIPO)")), {parcella}).toInt(), 19);
  // A private person: the office's 5 % fund contribution and 22 % VAT, no withholding.
  // 5.601,81 + 280,09 = 5.881,90; VAT 1.294,02; total 7.175,92.
  EXPECT_EQ(centesimi("COMPENSONETTO"), 560181);
  EXPECT_EQ(centesimi("TOTALECASSA"), 28009);
  EXPECT_EQ(centesimi("IMPONIBILE_IVA"), 588190);
  EXPECT_EQ(centesimi("TOTALEIVA"), 129402);
  EXPECT_EQ(centesimi("TOTALERITACC"), 0);
  EXPECT_EQ(centesimi("TOTALEDOCUMENTO"), 717592);
  // Back to the register, the note registered from its menu: it takes the next number of its year.
  const qint64 proposto =
      leggi(QStringLiteral("SELECT PARCELLE FROM PROGRESSIVIANNUALI WHERE ANNO = ?"), {2018}).toLongLong() + 1;
  Clicca(f.foglioOspitato()->findChild<QLabel*>(QStringLiteral("LabelTORNA")));
  ASSERT_TRUE(testsupport::attendiFinche([&] { return fatture->isVisible(); })) << messaggi();
  QModelIndex rigaNota;
  for (int r = 0; r < fatture->model()->rowCount() && !rigaNota.isValid(); ++r)
    for (int c = 0; c < fatture->model()->columnCount(); ++c)
      if (fatture->model()->index(r, c).data().toString().contains(QStringLiteral("Zanichelli"), Qt::CaseInsensitive)) {
        rigaNota = fatture->model()->index(r, c);
        break;
      }
  ASSERT_TRUE(rigaNota.isValid());
  fatture->scrollTo(rigaNota);
  QTest::mouseClick(fatture->viewport(), Qt::LeftButton, {}, fatture->visualRect(rigaNota).center());
  bool registrata = false;
  testsupport::quandoAperto([&](QDialog* d) {
    if (d->windowTitle() != QStringLiteral("Registrazione parcella")) return d->reject();
    registrata = true;
    Schermata(d, QStringLiteral("percorso-10-registrazione-") + QString::fromStdString(testsupport::nomeMotore(GetParam())));
    Clicca(d->findChild<QPushButton*>(QStringLiteral("cxButtonSTAMPA")));
    if (d->isVisible()) d->reject();
  });
  ASSERT_TRUE(dalMenu(f.foglioOspitato()->findChild<QToolButton*>(QStringLiteral("JvXPToolButton1")), "RegistrazioneParcella1"));
  ASSERT_TRUE(registrata) << messaggi();
  EXPECT_EQ(leggi(QStringLiteral("SELECT NUMDOCUMENTO FROM FATTURE WHERE IDUNICO = ?"), {parcella}).toLongLong(), proposto)
      << messaggi();
  EXPECT_EQ(centesimi("TOTALEDOCUMENTO"), 717592);
  schermata("11-registrata");
  // Its FatturaPA file from the register's "Fatturazione elettronica", through the guided
  // export, and sent by PEC to a loopback server.
  EXPECT_EQ(leggi(QStringLiteral("SELECT TIPOFATTURAPA FROM SOGGETTI WHERE CODICE = ?"), {cliente}).toString().trimmed(),
            QStringLiteral("PR"));
  EXPECT_EQ(leggi(QStringLiteral("SELECT CODICEIPAPRIVATI FROM SOGGETTI WHERE CODICE = ?"), {cliente}).toString().trimmed(),
            QStringLiteral("0000000"));
  EXPECT_EQ(leggi(QStringLiteral("SELECT PEC FROM SOGGETTI WHERE CODICE = ?"), {cliente}).toString().trimmed(),
            QStringLiteral("zanichelli@pec.esempio.it"));
  const QString kPec = QStringLiteral("studio@pec.esempio.it"), kPassword = QStringLiteral("pec-di-prova-42");
  testnet::ServerSmtp server;
  ASSERT_TRUE(server.avvia(testnet::ServerSmtp::Modo::Implicito, kPec, kPassword)) << server.errori().toStdString();
  einvoice::OpzioniTlsPosta().fileCaAggiuntivo = testnet::certificatoDiProva().cert;
  einvoice::OpzioniTlsPosta().secondiConnessione = 5;
  bool guidaFe = false, dopo = false, posta = false;
  const auto tipo = [](QLineEdit* e, const QString& t) {
    Clicca(e);
    QTest::keyClick(e, Qt::Key_A, Qt::ControlModifier);
    QTest::keyClicks(e, t);
  };
  testsupport::quandoAperto([&](QDialog* d) {
    auto* w = qobject_cast<QWizard*>(d);
    if (!w || d->objectName() != QStringLiteral("WizardFatturaElettronicaForm")) return d->reject();
    guidaFe = true;
    for (int i = 0; i < 12 && !w->button(QWizard::FinishButton)->isVisible(); ++i) Clicca(w->button(QWizard::NextButton));
    Schermata(w, QStringLiteral("percorso-11a-fatturapa-") + QString::fromStdString(testsupport::nomeMotore(GetParam())));
    testsupport::quandoAperto([&](QDialog* p) {
      if (p->objectName() != QStringLiteral("ChiediFatturaPAInvioForm")) return p->reject();
      dopo = true;
      testsupport::quandoAperto([&](QDialog* m) {
        if (m->objectName() != QStringLiteral("MailerForm")) return m->reject();
        posta = true;
        tipo(m->findChild<QLineEdit*>(QStringLiteral("EditSERVERPEC")), QStringLiteral("127.0.0.1"));
        tipo(m->findChild<QLineEdit*>(QStringLiteral("EditPORTAPEC")), QString::number(server.porta()));
        tipo(m->findChild<QLineEdit*>(QStringLiteral("EditPEC")), kPec);
        tipo(m->findChild<QLineEdit*>(QStringLiteral("EditPASSWORDPEC")), kPassword);
        tipo(m->findChild<QLineEdit*>(QStringLiteral("EditDESTINATARIO")), QStringLiteral("sdi@esempio.it"));
        Schermata(m, QStringLiteral("percorso-11b-pec-") + QString::fromStdString(testsupport::nomeMotore(GetParam())));
        RisponditoreMessaggi::azzera();
        RisponditoreMessaggi::accodaRisposta(Pulsante::Yes);  // send
        RisponditoreMessaggi::accodaRisposta(Pulsante::No);   // no protocol entry
        Clicca(m->findChild<QPushButton*>(QStringLiteral("ButtonINVIA")));
        if (m->isVisible()) m->reject();
      });
      Clicca(p->findChild<QPushButton*>(QStringLiteral("ButtonINVIA")));
      if (p->isVisible()) p->reject();
    });
    Clicca(w->button(QWizard::FinishButton));
    if (w->isVisible()) w->reject();
  });
  ASSERT_TRUE(dalMenu(f.foglioOspitato()->findChild<QToolButton*>(QStringLiteral("JvXPToolButton1")), "ActionEXPORTTOXML",
                      "MenuFATTURAZIONEELETTRONICA"));
  einvoice::OpzioniTlsPosta() = {};
  ASSERT_TRUE(guidaFe) << messaggi();
  ASSERT_TRUE(dopo) << messaggi();
  ASSERT_TRUE(posta) << messaggi();
  const qint64 progressivo =
      leggi(QStringLiteral("SELECT PROGRESSIVOINVIO FROM FATTURE WHERE IDUNICO = ?"), {parcella}).toLongLong();
  ASSERT_GT(progressivo, 0);
  QJsonObject ricevuto;
  ASSERT_TRUE(server.attendiMessaggio(1, &ricevuto)) << messaggi() << server.errori().toStdString();
  EXPECT_EQ(ricevuto[QStringLiteral("mittente")].toString(), kPec);
  const QJsonObject allegato = ricevuto[QStringLiteral("allegati")].toArray().at(0).toObject();
  const QString scritto = shared::CartellaProtocollo(QStringLiteral("PR-2018-%1").arg(progressivo, 6, 10, QLatin1Char('0'))) +
                          QLatin1Char('/') + allegato[QStringLiteral("nome")].toString();
  QFile xmlScritto(scritto);
  ASSERT_TRUE(xmlScritto.open(QIODevice::ReadOnly)) << scritto.toStdString();
  const QByteArray contenuto = xmlScritto.readAll();
  EXPECT_EQ(QByteArray::fromBase64(allegato[QStringLiteral("contenuto")].toString().toLatin1()), contenuto);
  // The private client reached by PEC, and the note's total.
  EXPECT_TRUE(contenuto.contains("<CodiceDestinatario>0000000</CodiceDestinatario>")) << contenuto.toStdString();
  EXPECT_TRUE(contenuto.contains("<PECDestinatario>zanichelli@pec.esempio.it</PECDestinatario>")) << contenuto.toStdString();
  EXPECT_TRUE(contenuto.contains("<ImportoTotaleDocumento>7175.92</ImportoTotaleDocumento>")) << contenuto.toStdString();
  {
    xml::Schema schema;
    QString e;
    // The official schema, its signature import resolved to the official copy beside it.
    const QString ufficiale = QStringLiteral(QUORLEN_SOURCE_DIR "/../shared/data/fatturapa/v1.2.2");
    const QString firma = QStringLiteral("http://www.w3.org/TR/2002/REC-xmldsig-core-20020212/xmldsig-core-schema.xsd");
    const QString catalogo = inst.percorso(QStringLiteral("temp/catalogo-fatturapa.xml"));
    QFile c(catalogo);
    ASSERT_TRUE(c.open(QIODevice::WriteOnly));
    const QString voce = QUrl::fromLocalFile(QDir(ufficiale).absoluteFilePath(QStringLiteral("xmldsig-core-schema.xsd"))).toString();
    c.write(QStringLiteral("<?xml version=\"1.0\"?><catalog xmlns=\"urn:oasis:names:tc:entity:xmlns:xml:catalog\">"
                           "<uri name=\"%1\" uri=\"%2\"/><system systemId=\"%1\" uri=\"%2\"/></catalog>")
                .arg(firma, voce)
                .toUtf8());
    c.close();
    ASSERT_TRUE(schema.carica(ufficiale + QStringLiteral("/Schema_del_file_xml_FatturaPA_v1.2.2.xsd"), &e, catalogo))
        << e.toStdString();
    xml::Documento doc;
    ASSERT_TRUE(doc.caricaDati(contenuto, &e)) << e.toStdString();
    QList<xml::ErroreXml> errori;
    QStringList testi;
    const bool valido = schema.valida(doc, &errori);
    for (const auto& x : errori) testi << x.testo();
    EXPECT_TRUE(valido) << testi.join(u'\n').toStdString();
  }
  schermata("11c-fatturapa-inviata");
  // The journal from the navigation: the note's entry in the note's year, balanced.
  const QVariantList movimento{parcella, 2018};
  const QString movimenti = QStringLiteral("SELECT %1 FROM MOVIMENTI WHERE IDFATTURA = ? AND ANNO = ?");
  ASSERT_GT(leggi(movimenti.arg(QStringLiteral("COUNT(*)")), movimento).toInt(), 1) << messaggi();
  const qint64 dare = qRound64(leggi(movimenti.arg(QStringLiteral("SUM(IMPORTO)")) + QStringLiteral(" AND SEGNO = 'DARE'"),
                                     movimento).toDouble() * 100);
  const qint64 avere = qRound64(leggi(movimenti.arg(QStringLiteral("SUM(IMPORTO)")) + QStringLiteral(" AND SEGNO = 'AVERE'"),
                                      movimento).toDouble() * 100);
  EXPECT_EQ(dare, avere);
  const int numeroMovimento = leggi(movimenti.arg(QStringLiteral("MAX(NUMERO)")), movimento).toInt();
  QToolButton* contabilita = f.NavBarMAIN->link(QStringLiteral("NavBarMAINItemCONTABILITA"));
  ASSERT_TRUE(contabilita && contabilita->isVisible());
  Clicca(contabilita);
  ASSERT_TRUE(testsupport::attendiFinche([&] {
    return f.foglioOspitato() && f.foglioOspitato()->windowTitle() == QStringLiteral("Contabilità ordinaria");
  })) << messaggi();
  auto* schede = f.foglioOspitato()->findChild<QTabWidget*>(QStringLiteral("cxPageControlCONTABILITA"));
  ASSERT_NE(schede, nullptr);
  QTabBar* linguette = schede->tabBar();
  for (int i = 0; i < schede->count(); ++i)
    if (schede->widget(i)->property("scheda").toString() == QStringLiteral("cxTabSheetCRONOLOGICO"))
      QTest::mouseClick(linguette, Qt::LeftButton, {}, linguette->tabRect(i).center());
  auto* giornale = f.foglioOspitato()->findChild<QTableView*>(QStringLiteral("cxGridCONTABILITACRONOLOGICO"));
  ASSERT_NE(giornale, nullptr);
  auto* anno = f.foglioOspitato()->findChild<QComboBox*>(QStringLiteral("cxLookupComboBoxANNO"));
  ASSERT_NE(anno, nullptr);
  EXPECT_EQ(anno->currentText(), QStringLiteral("2018"));
  int righeNota = 0;
  ASSERT_TRUE(testsupport::attendiFinche([&] {
    righeNota = 0;
    if (!giornale->isVisible() || !giornale->model()) return false;
    for (int r = 0; r < giornale->model()->rowCount(); ++r)
      for (int c = 0; c < giornale->model()->columnCount(); ++c)
        if (giornale->model()->index(r, c).data().toString().contains(QStringLiteral("ZANICHELLI MARIO"))) {
          ++righeNota;
          break;
        }
    return righeNota > 1;
  })) << messaggi() << " movimento " << numeroMovimento;
  EXPECT_EQ(righeNota, leggi(movimenti.arg(QStringLiteral("COUNT(DISTINCT NUMERO)")), movimento).toInt());
  // Each entry of the note balanced on its own: the issue and the collection the registration made.
  const int primo = leggi(movimenti.arg(QStringLiteral("MIN(NUMERO)")), movimento).toInt();
  for (int n = primo; n <= numeroMovimento; ++n) {
    const QVariantList voce{parcella, 2018, n};
    const QString somma =
        movimenti.arg(QStringLiteral("SUM(IMPORTO)")) + QStringLiteral(" AND NUMERO = ? AND SEGNO = '%1'");
    EXPECT_EQ(qRound64(leggi(somma.arg(QStringLiteral("DARE")), voce).toDouble() * 100),
              qRound64(leggi(somma.arg(QStringLiteral("AVERE")), voce).toDouble() * 100))
        << "movimento " << n;
  }
  EXPECT_EQ(leggi(movimenti.arg(QStringLiteral("MIN(DESCRIZIONE)")) + QStringLiteral(" AND NUMERO = ?"),
                  {parcella, 2018, primo})
                .toString(),
            QStringLiteral("Emissione parcella n. %1 del 30/11/2018 (ZANICHELLI MARIO)").arg(proposto));
  schermata("12-giornale");
  // The note printed through the factory layout from the register's "Stampa": the PDF
  // handed to the desktop's viewer carries the stored totals.
  QStringList aperti;
  shared::ImpostaApritoreUrl([&aperti](const QUrl& u) {
    aperti << u.toLocalFile();
    return true;
  });
  f.activateWindow();
  ASSERT_TRUE(QTest::qWaitForWindowActive(&f));
  QTest::mouseClick(documenti->viewport(), Qt::LeftButton, {},
                    documenti->visualItemRect(documenti->topLevelItem(0)).center());
  ASSERT_TRUE(testsupport::attendiFinche([&] {
    return f.foglioOspitato() && f.foglioOspitato()->windowTitle() == QStringLiteral("Registro fatture");
  })) << messaggi();
  fatture = f.foglioOspitato()->findChild<QTableView*>(QStringLiteral("GridREGISTROFATTURE"));
  ASSERT_TRUE(testsupport::attendiFinche([&] { return fatture->isVisible() && fatture->model()->rowCount() > 0; }));
  rigaNota = QModelIndex();
  for (int r = 0; r < fatture->model()->rowCount() && !rigaNota.isValid(); ++r)
    if (fatture->model()->index(r, 2).data().toString().contains(QStringLiteral("Zanichelli"), Qt::CaseInsensitive))
      rigaNota = fatture->model()->index(r, 2);
  ASSERT_TRUE(rigaNota.isValid());
  QTest::mouseClick(fatture->viewport(), Qt::LeftButton, {}, fatture->visualRect(rigaNota).center());
  QString modello;
  bool stampa = false;
  testsupport::quandoAperto([&](QDialog* d) {
    auto* modelli = d->findChild<QListWidget*>(QStringLiteral("cxListBoxMODELLI"));
    if (!modelli || modelli->count() == 0) return d->reject();
    stampa = true;
    if (!modelli->currentItem()) Clicca(modelli->viewport());
    modello = modelli->currentItem() ? modelli->currentItem()->text() : QString();
    Schermata(d, QStringLiteral("percorso-13-stampa-") + QString::fromStdString(testsupport::nomeMotore(GetParam())));
    Clicca(d->findChild<QPushButton*>(QStringLiteral("cxButtonSTAMPA")));
    if (d->isVisible()) d->reject();
  });
  // The note opened from the register, "Stampa" in its editor; an electronic-invoicing
  // regime asks whether to print a courtesy copy.
  QTest::mouseDClick(fatture->viewport(), Qt::LeftButton, {}, fatture->visualRect(rigaNota).center());
  ASSERT_TRUE(testsupport::attendiFinche([&] {
    auto* editor = f.foglioOspitato()->findChild<QWidget*>(QStringLiteral("ParcellaForm"));
    return editor && editor->isVisible();
  })) << messaggi();
  RisponditoreMessaggi::accodaRisposta(Pulsante::Yes);
  comando("btnStampa");
  shared::ImpostaApritoreUrl({});
  ASSERT_TRUE(stampa) << messaggi();
  ASSERT_EQ(aperti.size(), 1) << messaggi() << " modello " << modello.toStdString();
  pdf::TestoPdf pdf;
  ASSERT_TRUE(pdf.apri(aperti.first())) << aperti.first().toStdString();
  const QString testo = pdf.testoDocumento(pdf::FormaTesto::Semplice);
  for (const char* importo : {"5.601,81", "280,09", "5.881,90", "1.294,02", "7.175,92"})
    EXPECT_TRUE(testo.contains(QLatin1String(importo))) << importo << "\n" << testo.toStdString();
  EXPECT_TRUE(testo.contains(QStringLiteral("ZNCMRA50B17C287U"))) << testo.toStdString();
  // A copy beside the pictures, to be looked at.
  const QString copia = QCoreApplication::applicationDirPath() + QStringLiteral("/percorso-14-parcella-") +
                        QString::fromStdString(testsupport::nomeMotore(GetParam())) + QStringLiteral(".pdf");
  QFile::remove(copia);
  QFile::copy(aperti.first(), copia);
}

QUORLEN_SU_OGNI_MOTORE(Percorso);
