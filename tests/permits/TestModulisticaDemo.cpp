// The building-permit forms of demonstration practices from the real main window after
// login, on both engines, the templates synthetic ones with fields whose titles are
// known: a practice of the shipped building-permit type in Tuscany and in
// Friuli-Venezia Giulia, the request with its annex and the technical report, from
// their document rows; the CIL, the report and the works' end, the alternative SCIA.
#include "Programma.h"

#include "permits/RoutineModelli.h"
#include "permits/TitoliModelli.h"
#include "practices/ufficiotecnico/DatiUfficioTecnico.h"
#include "platform/db/Query.h"
#include "platform/pdf/DocumentoPdf.h"
#include "platform/pdf/TestoPdf.h"
#include "practices/form/PraticaForm.h"
#include "practices/registro/NuovaPratica.h"
#include "shared/dati/Globali.h"
#include "shared/dati/Date.h"
#include "shared/dati/FileSistema.h"
#include "shared/dati/Messaggi.h"
#include "shell/BarraNavigazione.h"
#include "shell/MainForm.h"
#include "support/Archivi.h"
#include "support/Attesa.h"
#include "support/ModelliProva.h"
#include "support/Utente.h"

#include <QAbstractItemModel>
#include <QAction>
#include <QApplication>
#include <QCheckBox>
#include <QComboBox>
#include <QLineEdit>
#include <QMenu>
#include <QPushButton>
#include <QTimer>
#include <QToolButton>
#include <QCoreApplication>
#include <QDir>
#include <QRegularExpression>
#include <QTabBar>
#include <QTabWidget>
#include <QTableView>
#include <QTest>
#include <QToolBar>
#include <QTreeView>
#include <QTreeWidget>
#include <QUrl>
#include <functional>
#include <iostream>

inline void PrintTo(const QString& s, std::ostream* os) { *os << '"' << s.toStdString() << '"'; }

using namespace primogiorno;

namespace {

class ModulisticaDemo : public ::testing::TestWithParam<db::Engine> {
 protected:
  void SetUp() override {
    QUORLEN_RICHIEDI_MOTORE(GetParam());
    ASSERT_TRUE(inst.ok()) << inst.errore().toStdString();
    shared::ImpostaOggi(QDate(2018, 11, 30));
    QString e;
    ASSERT_TRUE(CreaArchivioDimostrativo(GetParam(), inst, &archivio, &e)) << e.toStdString();
  }
  void TearDown() override {
    permits::RegistraRoutineModelli();
    shared::ImpostaApritoreUrl({});
    programma.reset();
    shared::ImpostaOggi({});
    if (GetParam() == db::Engine::PostgreSQL && !archivio.isEmpty()) EliminaArchivioServer(archivio);
  }
  std::string messaggi() const { return shared::RisponditoreMessaggi::testi().join(QLatin1Char('|')).toStdString(); }
  // What a print said besides how many fields of the synthetic templates lack a title,
  // which it says once at most.
  static QStringList detti() {
    QStringList r = shared::RisponditoreMessaggi::testi();
    const auto senzaTitolo = r.filter(QRegularExpression(QStringLiteral("^Campi del modello non compilati per mancanza del titolo: \\d+\\.$")));
    EXPECT_LE(senzaTitolo.size(), 1) << r.join(QLatin1Char('|')).toStdString();
    for (const QString& t : senzaTitolo) r.removeAll(t);
    return r;
  }
  QVariant leggi(const QString& sql, const QVariantList& valori = {}) {
    QString e;
    const QVariant v = LeggiSuArchivio(GetParam(), archivio, sql, valori, &e);
    EXPECT_TRUE(e.isEmpty()) << e.toStdString();
    return v;
  }
  // The index of a tree row whose text is the one given, looked for everywhere below.
  static QModelIndex trova(const QAbstractItemModel* m, const QString& testo, const QModelIndex& padre = {}) {
    for (int r = 0; r < m->rowCount(padre); ++r) {
      const QModelIndex i = m->index(r, 0, padre);
      if (i.data().toString() == testo) return i;
      if (const QModelIndex sotto = trova(m, testo, i); sotto.isValid()) return sotto;
    }
    return {};
  }
  void accedi() {
    programma = Avvia();
    ASSERT_TRUE(programma);
    ASSERT_TRUE(Accedi(programma->main(), QStringLiteral("DEMO"))) << messaggi();
  }
  void apriDalRegistro(const QString& numero, practices::TPraticaForm** aperta) {
    shell::MainForm& f = programma->main();
    QTreeWidget* pratiche = f.TreeListPRATICHE;
    QTest::mouseClick(pratiche->viewport(), Qt::LeftButton, {}, pratiche->visualItemRect(pratiche->topLevelItem(0)).center());
    ASSERT_TRUE(testsupport::attendiFinche([&] {
      return f.foglioOspitato() && f.foglioOspitato()->windowTitle() == QStringLiteral("Registro pratiche");
    })) << messaggi();
    auto* registro = f.foglioOspitato()->findChild<QTableView*>(QStringLiteral("GridREGISTROPRATICHE"));
    ASSERT_NE(registro, nullptr);
    ASSERT_TRUE(testsupport::attendiFinche([&] { return registro->model() && registro->model()->rowCount() > 0; }));
    QModelIndex riga;
    for (int r = 0; r < registro->model()->rowCount() && !riga.isValid(); ++r)
      for (int c = 0; c < registro->model()->columnCount(); ++c)
        if (!registro->isColumnHidden(c) && registro->model()->index(r, c).data().toString() == numero)
          riga = registro->model()->index(r, c);
    ASSERT_TRUE(riga.isValid());
    registro->scrollTo(riga);
    const QPoint punto = registro->visualRect(riga).center();
    QTest::mouseClick(registro->viewport(), Qt::LeftButton, {}, punto);
    QTest::mouseDClick(registro->viewport(), Qt::LeftButton, {}, punto);
    practices::TPraticaForm* pratica = nullptr;
    ASSERT_TRUE(testsupport::attendiFinche([&] {
      for (practices::TPraticaForm* x : f.foglioOspitato()->findChildren<practices::TPraticaForm*>())
        if (x->isVisible() && x->inizializzata() && x->TablePRATICHE.value(QStringLiteral("ARCHIVIOPRATICA")).toString() == numero)
          pratica = x;
      return pratica != nullptr;
    })) << messaggi();
    ASSERT_EQ(pratica->TablePRATICHE.value(QStringLiteral("ARCHIVIOPRATICA")).toString(), numero);
    *aperta = pratica;
  }
  // The "Iter" page, the document row of that description focused, "Stampa" on the
  // toolbar; the files opened are gathered in `aperti`.
  void premiStampa(practices::TPraticaForm* pratica, const QString& riga, QStringList* aperti) {
    shell::MainForm& f = programma->main();
    shared::ImpostaApritoreUrl([aperti](const QUrl& u) {
      *aperti << u.toLocalFile();
      return true;
    });
    // No row named: the one in focus, the focus left in its editor.
    if (!riga.isEmpty()) {
      ASSERT_NO_FATAL_FAILURE(rigaIter(pratica, riga));
    }
    // "Stampa" on the toolbar.
    QAction* stampa = f.comando(QStringLiteral("btnStampa"));
    ASSERT_TRUE(stampa && stampa->isEnabled());
    shared::RisponditoreMessaggi::azzera();
    Clicca(f.ToolBarMAIN->widgetForAction(stampa));
    ASSERT_TRUE(testsupport::attendiFinche([&] { return !aperti->isEmpty(); }, 10000)) << messaggi();
  }
  // The "Iter" page, the document row of that description focused.
  void rigaIter(practices::TPraticaForm* pratica, const QString& riga) {
    // Its "Iter" page, and the document row.
    QTabBar* linguette = pratica->PageControlPRATICA()->tabBar();
    int iter = -1;
    for (int i = 0; i < linguette->count(); ++i)
      if (pratica->PageControlPRATICA()->widget(i)->objectName() == QStringLiteral("TabSheetITER")) iter = i;
    ASSERT_GE(iter, 0);
    QTest::mouseClick(linguette, Qt::LeftButton, {}, linguette->tabRect(iter).center());
    QTreeView* albero = pratica->TreeListITER();
    ASSERT_TRUE(testsupport::attendiFinche([&] { return albero->isVisible() && albero->model(); }));
    albero->expandAll();
    const QModelIndex documento = trova(albero->model(), riga);
    ASSERT_TRUE(documento.isValid()) << riga.toStdString();
    albero->scrollTo(documento);
    QTest::mouseClick(albero->viewport(), Qt::LeftButton, {}, albero->visualRect(documento).center());
    ASSERT_EQ(pratica->profonditaIterCorrente(), 2);
  }
  // A practice of the shipped building-permit type, made as the program makes one, with
  // the property in the town given: Sartori Barbara signs, a second applicant and a designer.
  void praticaPdc(const QString& numero, const char* comune, const char* provincia) {
    db::Session& s = shared::MainForm()->SessionDATA;
    const QString cognome = db::nomeSql(QStringLiteral("COGNOME-RAGSOC"));
    QString e;
    practices::DatiNuovaPratica d;
    // The type whose template is "RICHIESTA PERMESSO DI COSTRUIRE (MODELLI UNICI EDILIZIA)".
    d.tipologia = db::scalar(s, QStringLiteral("SELECT PADRE FROM TIPOLOGIEPRATICHE WHERE DESCRIZIONE = ?"),
                             {QStringLiteral("RICHIESTA PERMESSO DI COSTRUIRE (MODELLI UNICI EDILIZIA)")})
                      .toLongLong();
    ASSERT_GT(d.tipologia, 0);
    d.cliente = db::scalar(s, QStringLiteral("SELECT CODICE FROM SOGGETTI WHERE ") + cognome + QStringLiteral(" = ? AND NOME = ?"),
                           {QStringLiteral("Sartori"), QStringLiteral("Barbara")})
                    .toLongLong();
    ASSERT_GT(d.cliente, 0);
    d.nome = QStringLiteral("Ampliamento");
    d.archivio = numero;
    d.archivioProposto = false;
    d.apertura = shared::Oggi();
    const qint64 id = practices::CreaNuovaPratica(s, d, &e);
    ASSERT_GT(id, 0) << e.toStdString();
    const QString documenti = inst.percorso(QStringLiteral("documenti/") + QString(numero).replace(QLatin1Char('/'), QLatin1Char('-')));
    ASSERT_TRUE(QDir().mkpath(documenti));
    ASSERT_TRUE(s.execute(QStringLiteral("UPDATE PRATICHE SET COMUNEIMMOBILE = ?, PROVINCIAIMMOBILE = ?, PATHDOCUMENTI = ? "
                                         "WHERE IDUNICO = ?"),
                          {QLatin1String(comune), QLatin1String(provincia), documenti, id}, &e))
        << e.toStdString();
    for (const auto& [codice, nome] : {std::pair{9001, "Verdi"}}) {
      if (db::scalar(s, QStringLiteral("SELECT COUNT(*) FROM SOGGETTI WHERE CODICE = ?"), {codice}).toInt() > 0) continue;
      ASSERT_TRUE(s.execute(QStringLiteral("INSERT INTO SOGGETTI (CODICE, NATURA, ") + cognome + QStringLiteral(", NOME) VALUES (?, ?, ?, ?)"),
                            {codice, QStringLiteral("PERSONA FISICA"), QLatin1String(nome), QStringLiteral("Anna")}, &e))
          << e.toStdString();
    }
    ASSERT_TRUE(s.execute(QStringLiteral("INSERT INTO PARTI (IDPRATICA, IDSOGGETTO, ORDINE, FIRMATARIO) VALUES (?, 9001, 2, ?)"),
                          {id, false}, &e))
        << e.toStdString();
    idPdc = id;
    sartori = d.cliente;
  }
  // On the open practice's general page, as the studio does: the designer made with his
  // role's "Nuovo soggetto", the practice's object typed.
  void progettistaEOggetto() {
    testsupport::Utente u;
    ASSERT_TRUE(u.clicca(QStringLiteral("Dati generali")));
    QWidget* progettista = u.campo(QStringLiteral("Progettista architettonico"));
    ASSERT_NE(progettista, nullptr);
    u.quandoAppare([&] {
      u.compila(QStringLiteral("Cognome:"), QStringLiteral("Rossi"));
      u.compila(QStringLiteral("Nome:"), QStringLiteral("Anna"));
      u.clicca(QStringLiteral("OK"));
    }, QStringLiteral("Nuovo soggetto"));
    ASSERT_TRUE(u.clicca(QStringLiteral("Nuovo soggetto"), progettista));
    ASSERT_TRUE(u.attendiRisposte()) << messaggi();
    ASSERT_TRUE(u.compila(QStringLiteral("Oggetto della pratica"), QStringLiteral("Ampliamento del piano terra")));
    EXPECT_EQ(leggi(QStringLiteral("SELECT DESCRIZIONEESTESA FROM PRATICHE WHERE IDUNICO = ?"), {idPdc}).toString(),
              QStringLiteral("Ampliamento del piano terra"));
    const QString rossi = leggi(QStringLiteral("SELECT PROGETTISTAARCHITETTONICO FROM PRATICHE WHERE IDUNICO = ?"), {idPdc}).toString();
    EXPECT_EQ(leggi(QStringLiteral("SELECT ") + db::nomeSql(QStringLiteral("COGNOME-RAGSOC")) +
                        QStringLiteral(" FROM SOGGETTI WHERE CODICE = ?"),
                    {rossi.toLongLong()})
                  .toString(),
              QStringLiteral("Rossi"));
  }
  // The page 1 of a filing as a picture beside the test program.
  static void pagina1(const QString& file, const QString& nome) {
    pdf::TestoPdf t;
    ASSERT_TRUE(t.apri(file));
    const QString png = QCoreApplication::applicationDirPath() + QLatin1Char('/') + nome + QStringLiteral(".png");
    EXPECT_TRUE(t.immaginePagina(1, 72).save(png));
    std::cout << "pagina: " << png.toStdString() << std::endl;
  }
  // Every field a family's template has in the blocks whose title is known, the given ones first.
  static QList<testsupport::CampoProva> campiFamiglia(std::initializer_list<const char*> primi,
                                                      std::initializer_list<const char*> blocchi, int famiglia = permits::ABR) {
    QStringList titoli;
    for (const char* t : primi) titoli << QLatin1String(t);
    for (const char* b : blocchi)
      for (const QString& r : permits::RigheBlocco(QLatin1String(b)))
        if (const QString t = permits::TitoliRiga(QLatin1String(b), r)[std::size_t(famiglia)]; permits::TitoloNoto(t)) titoli << t;
    titoli.removeDuplicates();
    QList<testsupport::CampoProva> campi;
    for (const QString& t : titoli) campi.push_back({t, t.startsWith(QLatin1String("CHECK_")), QStringLiteral("Yes")});
    return campi;
  }
  // The "Iter" page, the SCIA's row chosen, the popup's "Modelli e documenti" -> "Appendi",
  // and the model's name typed into the new row's "Modello" box.
  void appendiDocumento(practices::TPraticaForm* pratica, const QString& nomeModello) {
    // Its task gets the new document.
    QTabBar* linguette = pratica->PageControlPRATICA()->tabBar();
    for (int i = 0; i < linguette->count(); ++i)
      if (pratica->PageControlPRATICA()->widget(i)->objectName() == QStringLiteral("TabSheetITER"))
        QTest::mouseClick(linguette, Qt::LeftButton, {}, linguette->tabRect(i).center());
    QTreeView* albero = pratica->TreeListITER();
    ASSERT_TRUE(testsupport::attendiFinche([&] { return albero->isVisible() && albero->model(); }));
    albero->expandAll();
    const QModelIndex scia = trova(albero->model(), QStringLiteral("Compilazione della segnalazione certificata di inizio attività"));
    ASSERT_TRUE(scia.isValid());
    QTest::mouseClick(albero->viewport(), Qt::LeftButton, {}, albero->visualRect(scia).center());
    // The popup from a right click, "Modelli e documenti", "Appendi".
    auto* menu = pratica->findChild<QMenu*>(QStringLiteral("PopupMenuITER"));
    ASSERT_NE(menu, nullptr);
    const QPoint punto = albero->visualRect(scia).center();
    QMetaObject::invokeMethod(albero, "customContextMenuRequested", Q_ARG(QPoint, punto));
    ASSERT_TRUE(testsupport::attendiFinche([&] { return menu->isVisible(); }, 2000));
    QAction* modelli = pratica->findChild<QAction*>(QStringLiteral("Modelliedocumenti1"));
    ASSERT_NE(modelli, nullptr);
    QTest::mouseClick(menu, Qt::LeftButton, {}, menu->actionGeometry(modelli).center());
    QMenu* sotto = modelli->menu();
    ASSERT_TRUE(testsupport::attendiFinche([&] { return sotto->isVisible(); }, 2000));
    ASSERT_EQ(sotto->actions().value(0) ? sotto->actions().value(0)->text() : QString(), QStringLiteral("Appendi"));
    QTest::mouseClick(sotto, Qt::LeftButton, {}, sotto->actionGeometry(sotto->actions().value(0)).center());
    ASSERT_TRUE(testsupport::attendiFinche([&] { return trova(albero->model(), QStringLiteral("Nuovo documento")).isValid(); }));

    // The new row's "Modello" box, typed into.
    albero->expandAll();
    const QModelIndex nuovo = trova(albero->model(), QStringLiteral("Nuovo documento"));
    QTest::mouseClick(albero->viewport(), Qt::LeftButton, {}, albero->visualRect(nuovo).center());
    auto* modello = pratica->findChild<QLineEdit*>(QStringLiteral("ButtonEditMODELLODSP"));
    ASSERT_NE(modello, nullptr);
    if (!modello->isVisible()) QTest::keyClick(albero, Qt::Key_F2);
    ASSERT_TRUE(testsupport::attendiFinche([&] { return modello->isVisible() && modello->isEnabled(); }));
    QTest::mouseClick(modello, Qt::LeftButton);
    modello->selectAll();
    QTest::keyClicks(modello, nomeModello);
  }
  // A second owner of the practice, left by the model for the annex.
  static void secondoProprietario(qint64 id) {
    db::Session& s = shared::MainForm()->SessionDATA;
    QString e;
    ASSERT_TRUE(s.execute(QStringLiteral("INSERT INTO SOGGETTI (CODICE, NATURA, ") + db::nomeSql(QStringLiteral("COGNOME-RAGSOC")) +
                              QStringLiteral(", NOME, LDIRES) VALUES (9001, 'PERSONA FISICA', 'Verdi', 'Anna', 'Celano')"),
                          {}, &e))
        << e.toStdString();
    ASSERT_TRUE(s.execute(QStringLiteral("INSERT INTO PARTI (IDPRATICA, IDSOGGETTO, ORDINE, FIRMATARIO) VALUES (?, 9001, 9, ?)"),
                          {id, false}, &e))
        << e.toStdString();
  }
  // Synthetic templates of a kind's Abruzzo folder.
  void modelliAbruzzo(const char* tipo, std::initializer_list<std::pair<const char*, QList<testsupport::CampoProva>>> file) {
    const QString cartella = inst.percorso(QStringLiteral("sistema/MODELLIPDF/MUE/") + QLatin1String(tipo) + QStringLiteral("/ABR"));
    ASSERT_TRUE(QDir().mkpath(cartella));
    for (const auto& [nome, campi] : file)
      ASSERT_TRUE(testsupport::scriviModelloProva(QDir(cartella).filePath(QLatin1String(nome)), campi)) << nome;
  }
  Installazione inst;
  QString archivio;
  std::unique_ptr<shell::Programma> programma;
  qint64 idPdc = 0, sartori = 0;
};

// The SCIA of practice 0003/2018 and the technical office's dialog, signed in through the
// user driver: TestPercorsoModulistica.

// The request in Tuscany, with the second applicant on the annex page, joined into one
// file whose renamed fields follow the templates' order, part after part; its report;
// in Friuli-Venezia Giulia one file per part.
TEST_P(ModulisticaDemo, PermessoDiCostruireDalleRigheDellIter) {
  ASSERT_NO_FATAL_FAILURE(accedi());
  ASSERT_NO_FATAL_FAILURE(praticaPdc(QStringLiteral("0101/2018"), "Firenze", "FI"));
  const QString base = inst.percorso(QStringLiteral("sistema/MODELLIPDF/MUE/PDC/"));
  const auto modello = [&](const char* relativo, const QList<testsupport::CampoProva>& campi) {
    QDir().mkpath(QFileInfo(base + QLatin1String(relativo)).absolutePath());
    return testsupport::scriviModelloProva(base + QLatin1String(relativo), campi);
  };
  ASSERT_TRUE(modello("TOS/Modello.pdf", {{QStringLiteral("TESTO_2")},
                                          {QStringLiteral("TESTO_14")},
                                          {QStringLiteral("TESTO_18")},
                                          {QStringLiteral("CHECK_130"), true, QStringLiteral("Yes")},
                                          {QStringLiteral("CHECK_131"), true, QStringLiteral("Yes")}}));
  ASSERT_TRUE(modello("TOS/Soggetti.pdf", {{QStringLiteral("TESTO_1")}, {QStringLiteral("TESTO_2")}, {QStringLiteral("TESTO_15")}}));
  ASSERT_TRUE(modello("TOS/Asseverazione.pdf", {{QStringLiteral("TESTO_1")}, {QStringLiteral("TESTO_412")}}));
  ASSERT_TRUE(modello("FVG/Modello.pdf", {{QStringLiteral("Campo di testo 1_35")}, {QStringLiteral("Campo di testo 1")}}));
  ASSERT_TRUE(modello("FVG/Soggetti.pdf", {{QStringLiteral("Campo di testo 1")}}));
  const QString nome = QString::fromStdString(testsupport::nomeMotore(GetParam()));
  const auto nessunoMancante = [] {
    for (const QString& m : shared::RisponditoreMessaggi::testi())
      if (m.contains(QStringLiteral("non ancora disponibile")) || m.startsWith(QStringLiteral("Impossibile"))) return false;
    return true;
  };

  practices::TPraticaForm* pratica = nullptr;
  ASSERT_NO_FATAL_FAILURE(apriDalRegistro(QStringLiteral("0101/2018"), &pratica));
  ASSERT_NO_FATAL_FAILURE(progettistaEOggetto());
  QStringList aperti;
  ASSERT_NO_FATAL_FAILURE(premiStampa(pratica, QStringLiteral("Compilazione del modulo unificato"), &aperti));
  EXPECT_TRUE(nessunoMancante()) << messaggi();
  ASSERT_EQ(aperti.size(), 1);
  EXPECT_EQ(QFileInfo(aperti[0]).fileName(), QStringLiteral("Richiesta di permesso di costruire.PDF"));
  pdf::DocumentoPdf d;
  ASSERT_TRUE(d.carica(aperti[0]));
  EXPECT_EQ(d.numeroPagine(), 2);
  ASSERT_EQ(d.numeroCampi(), 8);
  const auto campo = [&d](const char* t) { return d.valoreCampo(d.trovaCampo(QLatin1String(t))); };
  const QString cf = leggi(QStringLiteral("SELECT CODFIS FROM SOGGETTI WHERE CODICE = ?"), {sartori}).toString();
  const QDate nascita = leggi(QStringLiteral("SELECT DDINAS FROM SOGGETTI WHERE CODICE = ?"), {sartori}).toDate();
  EXPECT_EQ(campo("TESTO_0000001"), QStringLiteral("FIRENZE"));
  EXPECT_EQ(campo("TESTO_0000002"), cf.toUpper());
  EXPECT_EQ(campo("TESTO_0000003"), nascita.isValid() ? nascita.toString(QStringLiteral("dd/MM/yyyy")) : QString());
  EXPECT_EQ(campo("CHECK_0000004"), QStringLiteral("Off"));  // no parcel: the land register
  EXPECT_EQ(campo("CHECK_0000005"), QStringLiteral("Yes"));
  EXPECT_EQ(campo("TESTO_0000006"), QStringLiteral("FIRENZE"));  // the annex page
  EXPECT_EQ(campo("TESTO_0000007"), QStringLiteral("VERDI ANNA"));
  EXPECT_EQ(campo("TESTO_0000008"), QString());
  Schermata(&programma->main(), QStringLiteral("modulistica-pdc-") + nome);
  ASSERT_NO_FATAL_FAILURE(pagina1(aperti[0], QStringLiteral("modulistica-pdc-pagina1-") + nome));

  // The technical report from its own row: the designer even though the annex placed him.
  aperti.clear();
  shared::RisponditoreMessaggi::azzera();
  ASSERT_NO_FATAL_FAILURE(premiStampa(pratica, QStringLiteral("Compilazione della relazione tecnica di asseverazione"), &aperti));
  EXPECT_TRUE(nessunoMancante()) << messaggi();
  ASSERT_EQ(aperti.size(), 1);
  EXPECT_EQ(QFileInfo(aperti[0]).fileName(), QStringLiteral("Relazione tecnica di asseverazione.PDF"));
  ASSERT_TRUE(d.carica(aperti[0]));
  EXPECT_EQ(campo("TESTO_0000001"), QStringLiteral("ROSSI ANNA"));
  EXPECT_EQ(campo("TESTO_0000002"), QStringLiteral("FIRENZE"));
  ASSERT_NO_FATAL_FAILURE(pagina1(aperti[0], QStringLiteral("modulistica-asseverazione-pagina1-") + nome));
}

// Friuli-Venezia Giulia: the model and the annex page each a document of its own.
TEST_P(ModulisticaDemo, PermessoDiCostruireInFriuliUnFilePerParte) {
  ASSERT_NO_FATAL_FAILURE(accedi());
  ASSERT_NO_FATAL_FAILURE(praticaPdc(QStringLiteral("0102/2018"), "Udine", "UD"));
  const QString base = inst.percorso(QStringLiteral("sistema/MODELLIPDF/MUE/PDC/FVG/"));
  ASSERT_TRUE(QDir().mkpath(base));
  ASSERT_TRUE(testsupport::scriviModelloProva(base + QStringLiteral("Modello.pdf"),
                                              {{QStringLiteral("Campo di testo 1_35")}, {QStringLiteral("Campo di testo 1")}}));
  ASSERT_TRUE(testsupport::scriviModelloProva(base + QStringLiteral("Soggetti.pdf"), {{QStringLiteral("Campo di testo 1")}}));
  const QString nome = QString::fromStdString(testsupport::nomeMotore(GetParam()));
  practices::TPraticaForm* pratica = nullptr;
  ASSERT_NO_FATAL_FAILURE(apriDalRegistro(QStringLiteral("0102/2018"), &pratica));
  ASSERT_NO_FATAL_FAILURE(progettistaEOggetto());
  QStringList aperti;
  pdf::DocumentoPdf d;
  const auto campo = [&d](const char* t) { return d.valoreCampo(d.trovaCampo(QLatin1String(t))); };
  ASSERT_NO_FATAL_FAILURE(premiStampa(pratica, QStringLiteral("Compilazione del modulo unificato"), &aperti));
  QStringList nomi;
  for (const QString& a : aperti) nomi << QFileInfo(a).fileName();
  EXPECT_EQ(nomi, (QStringList{"Richiesta di permesso di costruire.PDF", "Richiesta di permesso di costruire (Soggetti 1).PDF"}));
  ASSERT_EQ(aperti.size(), 2);
  ASSERT_TRUE(d.carica(aperti[0]));
  EXPECT_EQ(campo("Campo di testo 1_35"), QStringLiteral("UDINE"));
  EXPECT_EQ(campo("Campo di testo 1"), QStringLiteral("SARTORI"));
  ASSERT_TRUE(d.carica(aperti[1]));
  EXPECT_EQ(campo("Campo di testo 1"), QStringLiteral("VERDI"));
  Schermata(&programma->main(), QStringLiteral("modulistica-pdc-friuli-") + nome);
  ASSERT_NO_FATAL_FAILURE(pagina1(aperti[0], QStringLiteral("modulistica-pdc-friuli-pagina1-") + nome));
  ASSERT_NO_FATAL_FAILURE(pagina1(aperti[1], QStringLiteral("modulistica-pdc-friuli-soggetti-") + nome));
}

// The CIL of practice 0003/2018 (Avezzano, Abruzzo) from a document row the user appends
// through the Iter menu's "Modelli e documenti" -> "Appendi", typing the model's name into
// the new row's "Modello" box: the model and its subjects annex joined into one file,
// read back against the stored rows.
TEST_P(ModulisticaDemo, CilDaUnaRigaAppesaNellIter) {
  ASSERT_NO_FATAL_FAILURE(accedi());
  db::Session& s = shared::MainForm()->SessionDATA;
  const QString cognome = db::nomeSql(QStringLiteral("COGNOME-RAGSOC"));
  const qint64 id = db::scalar(s, QStringLiteral("SELECT IDUNICO FROM PRATICHE WHERE ARCHIVIOPRATICA = '0003/2018'")).toLongLong();
  ASSERT_GT(id, 0);
  ASSERT_NO_FATAL_FAILURE(secondoProprietario(id));
  const QString cartella = inst.percorso(QStringLiteral("sistema/MODELLIPDF/MUE/CIL/ABR"));
  ASSERT_TRUE(QDir().mkpath(cartella));
  // Synthetic Abruzzo templates with every field whose title the forms know, the ones read back first.
  const QList<testsupport::CampoProva> campiModello =
      campiFamiglia({"TESTO_1", "TESTO_9", "TESTO_11", "TESTO_49", "CHECK_47", "CHECK_48"},
                    {"cil_modello", "cil_titolare_persona", "cil_titolare_ditta"});
  const QList<testsupport::CampoProva> campiAllegato =
      campiFamiglia({"TESTO_4", "TESTO_197"}, {"allegato_pagina", "allegato_richiedente", "allegato_professionisti", "allegato_impresa"});
  ASSERT_TRUE(testsupport::scriviModelloProva(QDir(cartella).filePath(QStringLiteral("Modello.pdf")), campiModello));
  ASSERT_TRUE(testsupport::scriviModelloProva(QDir(cartella).filePath(QStringLiteral("Soggetti.pdf")), campiAllegato));
  practices::TPraticaForm* pratica = nullptr;
  ASSERT_NO_FATAL_FAILURE(apriDalRegistro(QStringLiteral("0003/2018"), &pratica));

  ASSERT_NO_FATAL_FAILURE(appendiDocumento(pratica, QStringLiteral("Modello_CIL.PDF")));

  QStringList aperti;
  // "Stampa" at once: what was typed into the row is kept.
  ASSERT_NO_FATAL_FAILURE(premiStampa(pratica, QString(), &aperti));
  EXPECT_EQ(detti(), QStringList()) << messaggi();
  ASSERT_EQ(aperti.size(), 1);
  EXPECT_EQ(QFileInfo(aperti[0]).fileName(), QStringLiteral("Comunicazione di inizio lavori.PDF"));
  pdf::DocumentoPdf d;
  ASSERT_TRUE(d.carica(aperti[0]));
  EXPECT_EQ(leggi(QStringLiteral("SELECT MODELLODSP FROM ITER WHERE IDPRATICA = ? AND DESCRIZIONE = 'Nuovo documento'"), {id}).toString(),
            QStringLiteral("Modello_CIL.PDF"));
  EXPECT_EQ(d.numeroPagine(), 2);
  ASSERT_EQ(d.numeroCampi(), campiModello.size() + campiAllegato.size());
  const auto campo = [&d](const char* t) { return d.valoreCampo(d.trovaCampo(QLatin1String(t))); };
  const auto allegato = [&](int n, const char* tipo) {
    return d.valoreCampo(d.trovaCampo(QStringLiteral("%1_%2").arg(QLatin1String(tipo)).arg(campiModello.size() + n, 7, 10, QLatin1Char('0'))));
  };
  const qint64 richiedente =
      leggi(QStringLiteral("SELECT IDSOGGETTO FROM PARTI WHERE IDPRATICA = ? AND FIRMATARIO = ?"), {id, true}).toLongLong();
  const auto soggetto = [&](const QString& f) {
    return leggi(QStringLiteral("SELECT ") + f + QStringLiteral(" FROM SOGGETTI WHERE CODICE = ?"), {richiedente}).toString();
  };
  const auto immobile = [&](const char* f) {
    return leggi(QStringLiteral("SELECT ") + QLatin1String(f) + QStringLiteral(" FROM IMMOBILI WHERE IDPRATICA = ? ORDER BY ORDINE, IDUNICO"),
                 {id})
        .toString();
  };
  EXPECT_EQ(campo("TESTO_0000001"), leggi(QStringLiteral("SELECT COMUNEIMMOBILE FROM PRATICHE WHERE IDUNICO = ?"), {id}).toString().toUpper());
  EXPECT_EQ(campo("TESTO_0000002"), soggetto(cognome).toUpper());
  EXPECT_EQ(campo("TESTO_0000003"), soggetto(QStringLiteral("CODFIS")).toUpper());
  EXPECT_EQ(campo("TESTO_0000004"), immobile("FOGLIO").toUpper());
  const bool fabbricati = immobile("CATASTO") == QStringLiteral("CF");
  EXPECT_EQ(campo("CHECK_0000005"), fabbricati ? QStringLiteral("Yes") : QStringLiteral("Off"));
  EXPECT_EQ(campo("CHECK_0000006"), fabbricati ? QStringLiteral("Off") : QStringLiteral("Yes"));
  // The annex page: the second owner, the signatory's town and today's date.
  EXPECT_EQ(allegato(1, "TESTO"), QStringLiteral("VERDI ANNA"));
  EXPECT_EQ(allegato(2, "TESTO"), soggetto(QStringLiteral("LDIRES")).toUpper() + QStringLiteral(", li 30 novembre 2018"));
  const QString nome = QString::fromStdString(testsupport::nomeMotore(GetParam()));
  Schermata(&programma->main(), QStringLiteral("modulistica-cil-") + nome);
  ASSERT_NO_FATAL_FAILURE(pagina1(aperti[0], QStringLiteral("modulistica-cil-pagina1-") + nome));
}

// Practice 0003/2018 (Avezzano, Abruzzo): the SCIA's technical report and the end-of-works
// communication from their own document rows. The practice has no designer: the report
// carries the office and the description; the end of works is joined with its annex page,
// which lists the second owner.
TEST_P(ModulisticaDemo, RelazioneEFineLavoriDalleRigheDellIter) {
  ASSERT_NO_FATAL_FAILURE(accedi());
  db::Session& s = shared::MainForm()->SessionDATA;
  const qint64 id = db::scalar(s, QStringLiteral("SELECT IDUNICO FROM PRATICHE WHERE ARCHIVIOPRATICA = '0003/2018'")).toLongLong();
  ASSERT_GT(id, 0);
  ASSERT_NO_FATAL_FAILURE(secondoProprietario(id));
  const QList<testsupport::CampoProva> relazione = campiFamiglia({"TESTO_177", "TESTO_10"}, {"asseverazione_generica"});
  ASSERT_NO_FATAL_FAILURE(modelliAbruzzo("SCIA", {{"Asseverazione.pdf", relazione}}));
  const QList<testsupport::CampoProva> fine = campiFamiglia({"TESTO_2"}, {"fine_lavori"});
  ASSERT_NO_FATAL_FAILURE(modelliAbruzzo("FL", {{"Modello.pdf", fine}, {"Soggetti.pdf", {{QStringLiteral("TESTO_1")}}}}));
  practices::TPraticaForm* pratica = nullptr;
  ASSERT_NO_FATAL_FAILURE(apriDalRegistro(QStringLiteral("0003/2018"), &pratica));
  const QString nome = QString::fromStdString(testsupport::nomeMotore(GetParam()));
  const QString comune = leggi(QStringLiteral("SELECT COMUNEIMMOBILE FROM PRATICHE WHERE IDUNICO = ?"), {id}).toString();
  pdf::DocumentoPdf d;
  const auto campo = [&d](const char* t) { return d.valoreCampo(d.trovaCampo(QLatin1String(t))); };

  QStringList aperti;
  ASSERT_NO_FATAL_FAILURE(premiStampa(pratica, QStringLiteral("Compilazione della relazione tecnica di asseverazione"), &aperti));
  // The report places no subject: the closing message names the owners, and nothing else is said.
  EXPECT_EQ(shared::RisponditoreMessaggi::testi().filter(QStringLiteral("Soggetti non riportati")).size(),
            shared::RisponditoreMessaggi::testi().size())
      << messaggi();
  ASSERT_EQ(aperti.size(), 1);
  // The practice's documents folder, as the print made it.
  const QString documenti = leggi(QStringLiteral("SELECT PATHDOCUMENTI FROM PRATICHE WHERE IDUNICO = ?"), {id}).toString();
  ASSERT_FALSE(documenti.isEmpty());
  EXPECT_EQ(QFileInfo(aperti[0]).absoluteFilePath(),
            QFileInfo(QDir(documenti).filePath(QStringLiteral("Relazione tecnica di asseverazione.PDF"))).absoluteFilePath());
  ASSERT_TRUE(d.carica(aperti[0]));
  ASSERT_EQ(d.numeroCampi(), relazione.size());
  EXPECT_EQ(campo("TESTO_0000001"), comune.toUpper());
  EXPECT_EQ(campo("TESTO_0000002"), leggi(QStringLiteral("SELECT DESCRIZIONEESTESA FROM PRATICHE WHERE IDUNICO = ?"), {id}).toString());
  Schermata(&programma->main(), QStringLiteral("modulistica-relazione-") + nome);
  ASSERT_NO_FATAL_FAILURE(pagina1(aperti[0], QStringLiteral("modulistica-relazione-pagina1-") + nome));

  aperti.clear();
  ASSERT_NO_FATAL_FAILURE(premiStampa(pratica, QStringLiteral("Comunicazione fine lavori"), &aperti));
  // Abruzzo's annex has no field of known title for an applicant: both owners are named.
  EXPECT_EQ(detti(), QStringList{QStringLiteral("Soggetti non riportati nei modelli: Sartori Barbara, Verdi Anna.")}) << messaggi();
  ASSERT_EQ(aperti.size(), 1);
  EXPECT_EQ(QFileInfo(aperti[0]).absoluteFilePath(),
            QFileInfo(QDir(documenti).filePath(QStringLiteral("Comunicazione fine lavori.PDF"))).absoluteFilePath());
  ASSERT_TRUE(d.carica(aperti[0]));
  EXPECT_EQ(d.numeroPagine(), 2);  // the model and one annex page
  EXPECT_EQ(campo("TESTO_0000001"), comune.toUpper());
  EXPECT_EQ(d.informazione(pdf::Informazione::Titolo), QStringLiteral("Comunicazione fine lavori"));
  Schermata(&programma->main(), QStringLiteral("modulistica-fine-lavori-") + nome);
  ASSERT_NO_FATAL_FAILURE(pagina1(aperti[0], QStringLiteral("modulistica-fine-lavori-pagina1-") + nome));
}

// The shipped SCIA-alternative type names its model row "Modello_SCIA_PDC.PDF": such a row
// prints the SCIA alternative, which Abruzzo fills as its SCIA.
TEST_P(ModulisticaDemo, SciaAlternativaDaUnaRigaDelTipoDiFabbrica) {
  ASSERT_NO_FATAL_FAILURE(accedi());
  ASSERT_NO_FATAL_FAILURE(modelliAbruzzo("SCIANOPDC", {{"Modello.pdf", {{QStringLiteral("TESTO_1")}, {QStringLiteral("TESTO_13")}}},
                                                       {"Soggetti.pdf", {{QStringLiteral("TESTO_4")}}}}));
  practices::TPraticaForm* pratica = nullptr;
  ASSERT_NO_FATAL_FAILURE(apriDalRegistro(QStringLiteral("0003/2018"), &pratica));
  const qint64 id = pratica->nIDPratica();
  ASSERT_NO_FATAL_FAILURE(appendiDocumento(pratica, QStringLiteral("Modello_SCIA_PDC.PDF")));
  QStringList aperti;
  ASSERT_NO_FATAL_FAILURE(premiStampa(pratica, QString(), &aperti));
  ASSERT_EQ(aperti.size(), 1) << messaggi();
  EXPECT_EQ(QFileInfo(aperti[0]).fileName(), QStringLiteral("Segnalazione certificata di inizio attività alternativa al PDC.PDF"));
  pdf::DocumentoPdf d;
  ASSERT_TRUE(d.carica(aperti[0]));
  EXPECT_EQ(d.valoreCampo(d.trovaCampo(QStringLiteral("TESTO_0000001"))),
            leggi(QStringLiteral("SELECT COMUNEIMMOBILE FROM PRATICHE WHERE IDUNICO = ?"), {id}).toString().toUpper());
  const qint64 richiedente =
      leggi(QStringLiteral("SELECT IDSOGGETTO FROM PARTI WHERE IDPRATICA = ? AND FIRMATARIO = ?"), {id, true}).toLongLong();
  EXPECT_EQ(d.valoreCampo(d.trovaCampo(QStringLiteral("TESTO_0000002"))),
            leggi(QStringLiteral("SELECT CODFIS FROM SOGGETTI WHERE CODICE = ?"), {richiedente}).toString().toUpper());
}

QUORLEN_SU_OGNI_MOTORE(ModulisticaDemo);

}  // namespace
