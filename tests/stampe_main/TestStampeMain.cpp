// The main window's print, export, estimate and import commands on the demonstration
// archive, MARCO signed in to the real main window, on both engines.
#include "ProvaDemo.h"

#include "accounting/stampe/ElencoFatture.h"
#include "agenda/pagina/PaginaAgenda.h"
#include "agenda/pagina/PannelloToDo.h"
#include "agenda/stampe/StampeAgenda.h"
#include "agenda/pagina/VistaAgenda.h"
#include "office/FinestraDocumento.h"
#include "platform/pdf/TestoPdf.h"
#include "platform/text/Formats.h"
#include "shared/dati/FileSistema.h"
#include "shared/documenti/DocumentiTesto.h"
#include "platform/db/Query.h"
#include "platform/sheet/CartellaXlsx.h"
#include "shared/dati/Globali.h"
#include "shared/dati/Messaggi.h"
#include "shared/dialoghi/FormattaExcel.h"
#include "shared/dialoghi/SelectSoggetti.h"
#include "shared/dialoghi/SelezioneDataBase.h"
#include "subjects/imports/ImportaDaAltroArchivio.h"
#include "shared/griglie/Griglie.h"
#include "shared/griglie/ModelloTabella.h"
#include "shared/griglie/VistaGriglia.h"
#include "shared/servizi/ServiziAree.h"
#include "shared/servizi/ServiziUfficio.h"
#include "shell/BarraNavigazione.h"
#include "shell/MainForm.h"
#include "shell/StampeMain.h"
#include "subjects/PaginaSoggetti.h"
#include "subjects/scheda/SchedaSoggetto.h"
#include "support/Attesa.h"
#include "support/Utente.h"

#include <QAction>
#include <QAbstractScrollArea>
#include <QMenuBar>
#include <QApplication>
#include <QComboBox>
#include <QCryptographicHash>
#include <QDir>
#include <QFileDialog>
#include <QFile>
#include <QLabel>
#include <QLineEdit>
#include <QMenu>
#include <QProcess>
#include <QPushButton>
#include <QStackedWidget>
#include <QTabBar>
#include <QTabWidget>
#include <QTextBlock>
#include <QTimer>
#include <QUrl>
#include <QToolButton>

using namespace primogiorno;

namespace {

constexpr qint64 kFabbri = 69;
constexpr qint64 kSartori = 160;

// MARCO signed in by typing his password, every message box and file dialog a real
// one, answered by its buttons.
class StampeDemo : public ProvaDemoUtente {
 protected:
  void SetUp() override {
    ProvaDemoUtente::SetUp();
    if (HasFatalFailure() || IsSkipped()) return;
    shell::IngressiStampe() = {};
    shared::RegistraApriFileEsportazione([](const QString&) { return true; });
  }
  void TearDown() override {
    shell::IngressiStampe() = {};
    agenda::StampeDellaPaginaAgenda() = {};
    shared::ImpostaApritoreUrl({});
    shared::RisponditoreSalvataggio::disattiva();
    shared::RegistraApriFileEsportazione({});
    if (!secondo_.isEmpty() && GetParam() == db::Engine::PostgreSQL) EliminaArchivioServer(secondo_);
    ProvaDemoUtente::TearDown();
  }
  shell::MainForm& f() { return programma->main(); }
  shared::DatiMainForm& m() { return f().dati(); }
  subjects::PaginaSoggetti* pagina() {
    return qobject_cast<subjects::PaginaSoggetti*>(f().paginaIncorporata(shared::PaginaMain::ElencoSoggetti));
  }
  subjects::SchedaSoggetto* scheda() { return pagina()->findChild<subjects::SchedaSoggetto*>(); }
  // The agenda link followed, as the user follows it.
  agenda::PaginaAgenda* paginaAgenda() {
    if (!u.clicca(QStringLiteral("Agenda"), u.senzaTesto(QStringLiteral("NavBarMAIN")))) return nullptr;
    if (f().PageControlNAVBAR->currentIndex() != shared::PaginaMain::Agenda) return nullptr;
    return f().findChild<agenda::PaginaAgenda*>();
  }
  QVariant leggi(const QString& sql, const QVariantList& v = {}) {
    QString e;
    const QVariant r = LeggiSuArchivio(GetParam(), archivio, sql, v, &e);
    EXPECT_TRUE(e.isEmpty()) << e.toStdString();
    return r;
  }
  // The subject found by the list's quick search, typed as the user types it.
  void cerca(const QString& testo, qint64 atteso) {
    ASSERT_TRUE(u.compila(pagina()->TextEditRICERCAVELOCE, testo, false));
    ASSERT_TRUE(testsupport::attendiFinche([&] { return m().TableSOGGETTI.currentKey() == atteso; }, 5000))
        << m().TableSOGGETTI.currentKey();
  }
  // A card tab clicked by its caption.
  void mostraScheda(QWidget* tab) {
    QTabWidget* t = scheda()->PageControlANAGRAFICA;
    ASSERT_TRUE(u.clicca(t->tabText(t->indexOf(tab)), t->tabBar()));
    ASSERT_EQ(t->currentWidget(), tab);
  }
  void mostraDocumenti() { mostraScheda(scheda()->TabSheetSOGGETTIFATTURE); }
  // The first row's first visible cell of a grid, for its pop-up menu.
  static QModelIndex primaCella(QTableView* g) {
    int c = 0;
    while (c < g->model()->columnCount() && g->isColumnHidden(c)) ++c;
    return g->model()->index(0, c);
  }
  // A grid's pop-up opened on its current row (the first when none), or on the empty
  // grid, and the entries clicked by caption.
  bool menuGriglia(QTableView* g, const QStringList& voci) {
    QModelIndex i = g->currentIndex();
    if (!i.isValid() && g->model() && g->model()->rowCount() > 0) i = primaCella(g);
    return i.isValid() ? u.menuContestuale(g, i, voci) : u.menuContestuale(g->viewport(), g->viewport()->rect().center(), voci);
  }
  bool stampe(const QString& voce) { return u.menu({QStringLiteral("Stampe"), voce}); }
  // The captions that lead to a command in the menu bar, menu by menu.
  QStringList percorsoMenu(QAction* a) {
    const std::function<bool(QMenu*, QStringList*)> cerca = [&](QMenu* menu, QStringList* via) {
      for (QAction* v : menu->actions()) {
        if (v == a) return via->append(testsupport::Utente::pulito(v->text())), true;
        if (v->menu()) {
          via->append(testsupport::Utente::pulito(v->text()));
          if (cerca(v->menu(), via)) return true;
          via->removeLast();
        }
      }
      return false;
    };
    QStringList via;
    for (QAction* m : f().menuBar()->actions())
      if (m->menu()) {
        via = {testsupport::Utente::pulito(m->text())};
        if (cerca(m->menu(), &via)) return via;
      }
    return {};
  }
  bool importaDaAltroArchivio() {
    return menuGriglia(pagina()->GridSOGGETTIDBTableView1, {QStringLiteral("Importa soggetti da altro archivio ...")});
  }
  // The next file dialog, as the user answers it: `nome` typed as its file name, then
  // Enter; the folder it opened on and its filter recorded.
  void nelDialogoFile(const QString& nome, QString* cartella = nullptr, QString* filtro = nullptr) {
    u.quandoAppare([=, this] {
      auto* d = qobject_cast<QFileDialog*>(u.finestra());
      ASSERT_NE(d, nullptr) << u.titolo().toStdString();
      if (cartella) *cartella = d->directory().absolutePath();
      if (filtro) *filtro = d->selectedNameFilter();
      ASSERT_TRUE(u.compila(d->findChild<QLineEdit*>(QStringLiteral("fileNameEdit")), nome, false));
      ASSERT_TRUE(u.premi(Qt::Key_Return));
    });
  }
  // The other archive chosen as the user chooses it: the server's database list, or
  // the folder in the folder dialog.
  void scegliAltroArchivio(const QString& secondo) {
    if (!shared::ModalitaServer) {
      nelDialogoFile(secondo);
      return;
    }
    u.quandoAppare([this, secondo] {
      auto* d = qobject_cast<shared::SelezioneDataBaseForm*>(u.finestra());
      ASSERT_NE(d, nullptr);
      u.compila(d->ComboBoxDATABASE, secondo, false);
      u.clicca(d->ButtonSELEZIONA);
    });
  }
  // The picker on the other archive: the subject's row clicked, then OK (or Annulla).
  void scegliNelSelettore(qint64 codice, bool conferma, QString* schermata) {
    u.quandoAppare([=, this] {
      auto* s = qobject_cast<shared::SelectSoggettiForm*>(u.finestra());
      ASSERT_NE(s, nullptr);
      const int riga = s->rigaDelCodice(codice);
      if (riga >= 0) {
        int colonna = 0;
        while (s->GridSOGGETTI->isColumnHidden(colonna)) ++colonna;
        u.cliccaCella(s->GridSOGGETTI, s->GridSOGGETTI->model()->index(riga, colonna));
      }
      if (schermata) *schermata = Schermata(s, QStringLiteral("importa-selettore"));
      u.clicca(conferma ? s->ButtonOK : s->ButtonANNULLA);
    });
  }
  QAction* comando(const char* nome) {
    QAction* a = f().comando(QLatin1String(nome));
    EXPECT_NE(a, nullptr) << nome;
    return a;
  }
  // A second demonstration archive, made by the program's own tool.
  QString secondoArchivio() {
    QString e;
    if (GetParam() == db::Engine::SQLite) {
      secondo_ = inst.percorso(QStringLiteral("archivi/Secondo"));
      EXPECT_TRUE(QDir().mkpath(secondo_));
      EXPECT_TRUE(QFile::copy(QDir(archivio).filePath(db::Session::nomeFileArchivio()),
                              QDir(secondo_).filePath(db::Session::nomeFileArchivio())));
    } else {
      const bool ok = CreaArchivioDimostrativoCome(QStringLiteral("quorlen_stampe2_%1").arg(QCoreApplication::applicationPid()), &e);
      EXPECT_TRUE(ok) << e.toStdString();
      secondo_ = QStringLiteral("quorlen_stampe2_%1").arg(QCoreApplication::applicationPid());
    }
    return secondo_;
  }
  bool CreaArchivioDimostrativoCome(const QString& nome, QString* e);
  // The second user signed out, MARCO signed in again (asked nothing this time).
  bool tornaAMarco() {
    return prova::Disconnetti(u, f()) && prova::AccediCome(u, f(), QStringLiteral("MARCO"), QStringLiteral("DEMO"), false);
  }
  QString secondo_;
};

// The tests that walk the windows; `StampeDemo` keeps the copy routine's own rules.
class StampeUtente : public StampeDemo {};

bool StampeDemo::CreaArchivioDimostrativoCome(const QString& nome, QString* e) {
  db::ServerParams admin;
  if (!testsupport::parametriPg(&admin)) return false;
  QProcess p;
  QProcessEnvironment env = QProcessEnvironment::systemEnvironment();
  env.insert(QStringLiteral("QUORLEN_PG_ADMIN_PASSWORD"), admin.password);
  p.setProcessEnvironment(env);
  p.start(QStringLiteral(QUORLEN_ARCHIVIODEMO), {QStringLiteral("--server"), inst.registro(), QString::number(admin.port),
                                                 nome, QStringLiteral("DEMO")});
  if (!p.waitForFinished(180000) || p.exitCode() != 0) {
    *e = QString::fromLocal8Bit(p.readAllStandardError() + p.readAllStandardOutput());
    return false;
  }
  return true;
}

struct Registrato {
  accounting::stampe::InsiemeElenco insieme;
  bool quadro = true, soloIncassate = true, pratica = false, totali = true, tutti = true;
  int tipo = 0, volte = 0;
};

void registra(Registrato* r) {
  shell::IngressiStampe().elencoFatture = [r](const accounting::stampe::InsiemeElenco& i, bool q, bool s, int t, bool p,
                                              bool tot, bool tutti) {
    *r = Registrato{i, q, s, p, tot, tutti, t, r->volte + 1};
  };
}

// "Stampe" → "Stampa elenco fatture ..." on Fabbri Elisabetta lists her n. 1 of
// 09/10/2018 at 424,32; the card's export writes it as a number with the currency
// format; "Appendi preventivo" adds her estimate.
TEST_P(StampeUtente, ElencoFattureEsportazioneEPreventivoDiFabbri) {
  cerca(QStringLiteral("Fabbri"), kFabbri);
  Registrato r;
  registra(&r);
  ASSERT_TRUE(u.menu({QStringLiteral("Stampe"), QStringLiteral("Stampa elenco fatture ...")}));
  ASSERT_EQ(r.volte, 1);
  EXPECT_EQ(scheda()->PageControlANAGRAFICA->currentWidget(), scheda()->TabSheetSOGGETTIFATTURE);
  EXPECT_FALSE(r.quadro);
  EXPECT_FALSE(r.soloIncassate);
  EXPECT_EQ(r.tipo, 1);
  EXPECT_TRUE(r.pratica);
  EXPECT_TRUE(r.insieme.perSoggetto);
  EXPECT_EQ(r.insieme.tabella, QStringLiteral("FATTURE"));
  EXPECT_FALSE(r.insieme.memoria);
  // The set handed over, worked out by the list: her one fee note.
  accounting::stampe::RichiestaElencoFatture richiesta;
  richiesta.insieme = r.insieme;
  richiesta.conPratica = true;
  accounting::stampe::ElencoFatture elenco;
  QString e;
  ASSERT_TRUE(accounting::stampe::CalcolaElencoFatture(m().SessionDATA, richiesta, &elenco, &e)) << e.toStdString();
  QStringList documenti;
  for (const auto& riga : elenco.righe)
    if (riga.tipo == accounting::stampe::RigaElenco::Documento) {
      QStringList celle;
      for (const auto& c : riga.celle) celle << c.testo;
      documenti << celle.join(QLatin1Char('|'));
    }
  ASSERT_EQ(documenti.size(), 1) << documenti.join(QLatin1Char('\n')).toStdString();
  EXPECT_TRUE(documenti[0].contains(QStringLiteral("09/10/2018"))) << documenti[0].toStdString();
  EXPECT_TRUE(documenti[0].contains(QStringLiteral("424,32"))) << documenti[0].toStdString();
  EXPECT_TRUE(elenco.titolo.contains(QStringLiteral("FABBRI ELISABETTA"))) << elenco.titolo.toStdString();

  // The card's documents grid: its pop-up's export, the formatting dialog on show.
  mostraDocumenti();
  const QString file = inst.percorso(QStringLiteral("temp/fatture-fabbri.xlsx"));
  nelDialogoFile(file);
  QString schermata;
  u.quandoAppare([&] {
    if (auto* d = qobject_cast<shared::FormattaExcelForm*>(u.finestra())) schermata = Schermata(d, QStringLiteral("formatta-excel"));
  }, QStringLiteral("Esportazione in formato Excel"));
  QTableView* griglia = scheda()->GridFATTURE;
  ASSERT_TRUE(u.menuContestuale(griglia, primaCella(griglia), {QStringLiteral("Esporta elenco fatture in formato Excel ...")}));
  ASSERT_TRUE(u.attendiRisposte()) << u.messaggi().join(QLatin1Char('|')).toStdString();
  EXPECT_FALSE(schermata.isEmpty());
  sheet::CartellaXlsx x;
  ASSERT_TRUE(x.apri(file, &e)) << e.toStdString();
  int colonna = -1;
  for (int c = 0; c <= x.ultimaColonna(); ++c)
    if (x.valore(0, c).toString() == QLatin1String("Totale doc.")) colonna = c;
  ASSERT_GE(colonna, 0);
  ASSERT_GE(x.ultimaRiga(), 1);
  const double totale = leggi(QStringLiteral("SELECT TOTALEDOCUMENTO FROM FATTURE WHERE CODICECLIENTE = ? AND NUMDOCUMENTO = 1"),
                              {kFabbri})
                            .toDouble();
  EXPECT_DOUBLE_EQ(totale, 424.32);
  EXPECT_EQ(x.valore(1, colonna).typeId(), QMetaType::Double);
  EXPECT_DOUBLE_EQ(x.valore(1, colonna).toDouble(), totale);
  EXPECT_EQ(x.formato(1, colonna).formatoNumerico, 7);

  // "Appendi preventivo": series 1, clientele "-", the year of the selector (today's
  // when it shows every year), withholding as the subject's.
  const int prima = leggi(QStringLiteral("SELECT COUNT(*) FROM FATTURE WHERE CODICECLIENTE = ? AND TIPODOCUMENTO = ?"),
                          {kFabbri, QStringLiteral("Preventivo")}).toInt();
  const QVariant annoScelto = scheda()->ImageComboBoxANNO->currentData();
  ASSERT_TRUE(u.menuContestuale(griglia, primaCella(griglia), {QStringLiteral("Appendi preventivo")}));
  EXPECT_EQ(leggi(QStringLiteral("SELECT COUNT(*) FROM FATTURE WHERE CODICECLIENTE = ? AND TIPODOCUMENTO = ?"),
                  {kFabbri, QStringLiteral("Preventivo")}).toInt(),
            prima + 1);
  const int anno = !annoScelto.isValid() || annoScelto.toInt() == -1 ? shared::Oggi().year() : annoScelto.toInt();
  const QString sql = QStringLiteral("SELECT %1 FROM FATTURE WHERE CODICECLIENTE = ? AND TIPODOCUMENTO = ? ORDER BY IDUNICO DESC");
  EXPECT_EQ(leggi(sql.arg(QStringLiteral("ANNO")), {kFabbri, QStringLiteral("Preventivo")}).toInt(), anno);
  EXPECT_EQ(leggi(sql.arg(QStringLiteral("SS_CLIENTELA")), {kFabbri, QStringLiteral("Preventivo")}).toString(), QStringLiteral("-"));
  EXPECT_LE(leggi(sql.arg(QStringLiteral("COALESCE(SEZIONALE, 0)")), {kFabbri, QStringLiteral("Preventivo")}).toInt(), 1);
  EXPECT_EQ(leggi(sql.arg(QStringLiteral("CALCOLARA")), {kFabbri, QStringLiteral("Preventivo")}).toBool(),
            m().TableSOGGETTI.value(QStringLiteral("SOGGETTORA")).toBool());
  // No editor was opened: the subjects page is still on show.
  EXPECT_EQ(f().PageControlNAVBAR->currentIndex(), shared::PaginaMain::ElencoSoggetti);
}

// Without the rights the documents tab's "Appendi" needs, no estimate is added: a
// user who may only view the subjects' accounting data, then one who may only view
// the fee notes, each made by MARCO in the users' window; a third with every right
// whole adds one.
TEST_P(StampeUtente, SenzaDirittiNessunPreventivo) {
  const QString conta = QStringLiteral("SELECT COUNT(*) FROM FATTURE WHERE TIPODOCUMENTO = 'Preventivo'");
  const int prima = leggi(conta).toInt();
  struct Caso {
    QString login;
    int funzione;  // cut to view only; 0: none cut
    int aggiunti;
  };
  const Caso casi[] = {{QStringLiteral("LETTORE"), shared::FunzioneDatiContabiliSoggetti, 0},
                       {QStringLiteral("LETTRICE"), shared::FunzioneGestioneParcelle, 0},
                       {QStringLiteral("AUTORE"), 0, 1}};
  for (const Caso& c : casi) {
    if (c.login != casi[0].login) {
      ASSERT_TRUE(tornaAMarco()) << messaggi();
    }
    std::vector<prova::Diritti> tagli;
    if (c.funzione > 0) tagli.push_back({c.funzione, true, false, false});
    ASSERT_TRUE(prova::AccediConDiritti(u, f(), c.login, tagli)) << messaggi();
    cerca(QStringLiteral("Fabbri"), kFabbri);
    mostraDocumenti();
    ASSERT_TRUE(menuGriglia(scheda()->GridFATTURE, {QStringLiteral("Appendi preventivo")})) << c.funzione;
    EXPECT_EQ(leggi(conta).toInt(), prima + c.aggiunti) << c.login.toStdString();
  }
}

// Each command reaches its entry with the page's arguments; the ones the user has no
// right to call nothing.
TEST_P(StampeUtente, OgniComandoRaggiungeLaSuaVoce) {
  cerca(QStringLiteral("Fabbri"), kFabbri);
  Registrato r;
  registra(&r);
  QList<qint64> registri;
  QList<QPair<int, qint64>> incarichi;
  QList<bool> liquidazioni;
  int spesometri = 0;
  auto& i = shell::IngressiStampe();
  i.stampaRegistro = [&](qint64 utente) { registri << utente; };
  i.componiDocumentiVQT = [&](int tipo, bool nuovo, qint64 s, const QString& dati, qint64 doc) {
    EXPECT_TRUE(nuovo);
    EXPECT_TRUE(dati.isEmpty());
    EXPECT_EQ(doc, 0);
    incarichi.append({tipo, s});
    return true;
  };
  i.liquidazioneIVA = [&](bool primaNota) { liquidazioni << primaNota; };
  i.spesometro = [&] { ++spesometri; };
  int nuoviSpesometri = 0;
  i.nuovoSpesometro = [&] { ++nuoviSpesometri; };

  // "Stampa" on the documents tab is the subject's document list.
  mostraDocumenti();
  ASSERT_TRUE(stampe(QStringLiteral("Stampa")));
  EXPECT_EQ(r.volte, 1);
  EXPECT_FALSE(r.soloIncassate);
  EXPECT_TRUE(r.pratica);
  // The collected ones only: her documents with nothing left to pay.
  ASSERT_TRUE(stampe(QStringLiteral("Stampa elenco parcelle incassate ...")));
  EXPECT_EQ(r.volte, 2);
  EXPECT_TRUE(r.soloIncassate);
  EXPECT_EQ(r.insieme.parametri, (QVariantList{kFabbri, 0}));
  EXPECT_TRUE(r.insieme.filtro.contains(QStringLiteral("SALDO = ?")));
  // The register print, with no user; its button shows on the subjects page.
  ASSERT_TRUE(stampe(QStringLiteral("Stampa registro contatti ...")));
  EXPECT_EQ(registri, (QList<qint64>{0}));

  // The exports: each by the menu item that ran it.
  QStringList esportate;
  i.esportaGriglia = [&](QAbstractItemView* g) { esportate << g->objectName(); };
  ASSERT_TRUE(menuGriglia(pagina()->GridSOGGETTIDBTableView1, {QStringLiteral("Esporta elenco soggetti in formato Excel ...")}));
  ASSERT_EQ(m().TableSOGGETTI.currentKey(), kFabbri);
  mostraScheda(scheda()->TabSheetSOGGETTIPRATICHE);
  ASSERT_TRUE(menuGriglia(scheda()->GridPRATICHE, {QStringLiteral("Esporta elenco pratiche in formato Excel ...")}));
  EXPECT_EQ(esportate, (QStringList{QStringLiteral("GridSOGGETTIDBTableView1"), QStringLiteral("GridPRATICHE")}));
  // "Stampa" on the register tab is the register print.
  if (scheda()->schedaVisibile(scheda()->TabSheetREGISTRO)) {
    mostraScheda(scheda()->TabSheetREGISTRO);
    ASSERT_TRUE(stampe(QStringLiteral("Stampa")));
    EXPECT_EQ(registri, (QList<qint64>{0, 0}));
    registri.removeLast();
  }

  // The engagement documents: the current subject on the subjects page.
  const QString kIncarico = QStringLiteral("Composizione incarico professionale");
  const QString kIncaricoIng = QStringLiteral("Composizione incarico professionale Architetti/Ingegneri ...");
  ASSERT_TRUE(u.menu({QStringLiteral("Stampe"), kIncarico, kIncaricoIng}));
  EXPECT_EQ(incarichi, (QList<QPair<int, qint64>>{{4, kFabbri}}));

  // Tax files: the VAT settlement in cash-book mode while "Prima nota" is down.
  const auto modo = [&](QAction* a) {
    if (!a->isChecked()) {
      ASSERT_TRUE(u.menu({QStringLiteral("Strumenti"), a->text()}));
    }
    ASSERT_TRUE(a->isChecked());
  };
  const bool primaNota = f().btnSelezionePrimaNota->isChecked();
  const auto strumenti = [&](const QString& voce) { return u.menu({QStringLiteral("Strumenti"), voce}); };
  const QString kLiquidazione = QStringLiteral("Comunicazione liquidazioni periodiche I.V.A. ...");
  const QString kSpesometro = QStringLiteral("Comunicazione operazioni I.V.A. (Spesometro) 2012 ...");
  modo(f().btnSelezionePrimaNota);
  ASSERT_TRUE(strumenti(kLiquidazione));
  modo(f().btnSelezioneContabilitaOrdinaria);
  ASSERT_TRUE(strumenti(kLiquidazione));
  EXPECT_EQ(liquidazioni, (QList<bool>{true, false}));
  ASSERT_TRUE(strumenti(kSpesometro));
  EXPECT_EQ(spesometri, 1);
  ASSERT_TRUE(strumenti(QStringLiteral("Comunicazione operazioni I.V.A. 2016 ...")));
  EXPECT_EQ(nuoviSpesometri, 1);
  modo(primaNota ? f().btnSelezionePrimaNota : f().btnSelezioneContabilitaOrdinaria);

  // The fee-note register hosted: its focused document's client.
  ASSERT_TRUE(u.clicca(QStringLiteral("Fatture e parcelle")));
  ASSERT_TRUE(testsupport::attendiFinche([&] { return f().paginaOspitata() && f().paginaOspitata()->fatti().idClienteDocumento > 0; }));
  const qint64 cliente = f().paginaOspitata()->fatti().idClienteDocumento;
  incarichi.clear();
  ASSERT_TRUE(u.menu({QStringLiteral("Stampe"), kIncarico, kIncaricoIng}));
  EXPECT_EQ(incarichi, (QList<QPair<int, qint64>>{{4, cliente}}));
  // A fee note of hers opened from the register: its accompanying card is the current subject's.
  const QString kIntestazione = QStringLiteral("Intestazione");
  QAbstractItemView* registro = u.griglia(kIntestazione);
  ASSERT_NE(registro, nullptr);
  QString intestazione;
  for (int riga = 0; riga < registro->model()->rowCount() && intestazione.isEmpty(); ++riga)
    for (int c = 0; c < registro->model()->columnCount(); ++c)
      if (const QString t = registro->model()->index(riga, c).data().toString(); t.startsWith(QStringLiteral("Fabbri"), Qt::CaseInsensitive))
        intestazione = t;
  ASSERT_FALSE(intestazione.isEmpty());
  ASSERT_TRUE(u.doppioClicCella(registro, u.cella(registro, kIntestazione, intestazione)));
  ASSERT_TRUE(testsupport::attendiFinche([&] { return f().comando(QStringLiteral("btnComponiSchedaAccompagnatoria"))->isVisible(); }));
  incarichi.clear();
  ASSERT_TRUE(stampe(QStringLiteral("Composizione scheda accompagnatoria ...")));
  EXPECT_EQ(incarichi, (QList<QPair<int, qint64>>{{1, kFabbri}}));

  // The agenda list's export.
  agenda::PaginaAgenda* agenda = paginaAgenda();
  ASSERT_NE(agenda, nullptr);
  QTabBar* viste = agenda->TabControlAGENDAVIEW;
  ASSERT_TRUE(u.clicca(viste->tabText(5), viste));
  ASSERT_TRUE(menuGriglia(agenda->GridAGENDAELENCO, {QStringLiteral("Esporta elenco in formato Excel")}));
  EXPECT_EQ(esportate.last(), agenda->GridAGENDAELENCO->objectName());

  // Without the accounting right nothing is called: a user of the studio with no
  // right to the accounting, made by MARCO in the users' window.
  ASSERT_TRUE(prova::AccediConDiritti(u, f(), QStringLiteral("LETTORE"), shared::FunzioneGestioneContabilita, false, false, false))
      << messaggi();
  const QString kNegato = QStringLiteral("Non si dispongono i diritti di accesso per la funzione selezionata");
  for (const QString& voce : {kLiquidazione, kSpesometro}) {
    u.rispondi(QStringLiteral("OK"), kNegato);
    ASSERT_TRUE(strumenti(voce));
    ASSERT_TRUE(u.attendiRisposte()) << voce.toStdString();
  }
  EXPECT_EQ(liquidazioni.size(), 2);
  EXPECT_EQ(spesometri, 1);
}

// The agenda page's print rule, first match wins: each print button, and "Stampa" in
// each state of the page (the view on show, the to-do grid with the focus showing its
// items or the register entries to examine, the to-do list's order), reaches its print
// with the page's arguments.
TEST_P(StampeUtente, RegolaDiStampaDellAgenda) {
  QStringList stampe;
  auto& a = agenda::StampeDellaPaginaAgenda();
  a.toDoList = [&](agenda::TipoStampaToDo t, const QString& indice) {
    stampe << QStringLiteral("to-do %1 %2").arg(int(t)).arg(indice).trimmed();
  };
  a.elenco = [&](db::Table& t) {
    stampe << (&t == &m().TableSCHEDULERELENCO ? QStringLiteral("elenco") : QStringLiteral("un'altra tabella"));
  };
  a.agenda = [&](int layout) { stampe << QStringLiteral("agenda %1").arg(layout); };
  const shared::ServiziUfficio prima = shared::ServiziAree::ufficio();
  shared::ServiziAree::ufficio().stampaRegistro = [&](qint64 utente) { stampe << QStringLiteral("registro %1").arg(utente); };
  agenda::PaginaAgenda* p = paginaAgenda();
  ASSERT_NE(p, nullptr);
  const QString utente = QStringLiteral("registro ") + m().TableUTENTEAGENDA.value(QStringLiteral("CODICE")).toString();
  // The demonstration archive has no register entries to examine: MARCO makes one as
  // the agenda lets him, a new event tied to the contacts of practice 0001/2018; the
  // agenda link, followed again, counts it and shows the pane's label.
  u.quandoAppare(
      [&] {
        u.compila(QStringLiteral("Oggetto:"), QStringLiteral("Telefonata del geometra"));
        u.compila(QStringLiteral("Pratica correlata:"), QStringLiteral("0001/2018"));
        u.rispondi(QStringLiteral("OK"), QStringLiteral("inserire un nuovo record nel registro contatti"));
        u.clicca(QStringLiteral("Associa l'evento ai contatti della pratica"));
        u.fotografa(QStringLiteral("evento-ai-contatti"));
        u.clicca(QStringLiteral("OK"));
      },
      QStringLiteral("Evento"));
  ASSERT_TRUE(u.clicca(p->TabControlAGENDAVIEW, p->TabControlAGENDAVIEW->tabRect(0).center()));
  // A free hour near the day's end.
  ASSERT_TRUE(u.menuContestuale(p->Scheduler1, QPoint(p->Scheduler1->width() / 2, p->Scheduler1->height() - 20),
                                {QStringLiteral("Nuovo evento")}));
  ASSERT_TRUE(u.attendiRisposte()) << u.messaggi().join(QLatin1Char('|')).toStdString();
  ASSERT_EQ(paginaAgenda(), p);
  QLabel* etichetta = p->ToDo->cxLabelCONTATTIDAESAMINARE;
  ASSERT_TRUE(testsupport::attendiFinche([&] { return etichetta->isVisible(); }));
  EXPECT_EQ(etichetta->text(), QStringLiteral("Hai ancora un record del registro da esaminare!"));

  enum Fuoco { Calendario, ToDo, DaEsaminare };
  struct Caso {
    const char* comando;
    int vista;  // the views' tab: 0 day … 4 year, 5 the list
    Fuoco fuoco;
    bool perPriorita;
    QString atteso;
  };
  const Caso casi[] = {
      {"btnStampaElencoContattiDaEsaminare", 0, Calendario, false, utente},
      {"btnStampa", 3, DaEsaminare, false, utente},  // before the view
      {"btnStampaDoneList", 0, Calendario, false, QStringLiteral("to-do 1")},
      {"btnStampaDoneList", 3, ToDo, true, QStringLiteral("to-do 1 PrioritaIndex")},
      {"btnStampaToDoList", 5, Calendario, false, QStringLiteral("to-do 0")},  // before the list
      {"btnStampaToDoList", 0, DaEsaminare, true, QStringLiteral("to-do 0 PrioritaIndex")},
      {"btnStampa", 3, ToDo, false, QStringLiteral("to-do 2")},  // before the view
      {"btnStampa", 1, ToDo, true, QStringLiteral("to-do 2 PrioritaIndex")},
      {"btnStampa", 5, Calendario, false, QStringLiteral("elenco")},
      {"btnStampa", 1, Calendario, false, QStringLiteral("agenda 1")},
      {"btnStampa", 4, Calendario, true, QStringLiteral("agenda 4")},
      {"btnStampaAgendaGiornaliera", 3, ToDo, false, QStringLiteral("agenda 0")},
      {"btnStampaAgendaSettimanale", 5, Calendario, false, QStringLiteral("agenda 2")},
      {"btnStampaAgendaMensile", 0, DaEsaminare, false, QStringLiteral("agenda 3")},
  };
  for (const Caso& c : casi) {
    const std::string nome = std::string(c.comando) + " " + std::to_string(c.vista) + " " + std::to_string(c.fuoco);
    // The view's tab clicked, the to-do list's order chosen from its pop-up, the pane
    // turned to the entries to examine or back as its label does.
    QTabBar* viste = p->TabControlAGENDAVIEW;
    // The order's pop-up belongs to the to-do items, which the list view hides: the
    // order is chosen on the day view first.
    ASSERT_TRUE(u.clicca(viste, viste->tabRect(0).center())) << nome;
    // The pane's switch, its label clicked.
    if (p->ToDo->mostraDaEsaminare()) {
      ASSERT_TRUE(u.clicca(etichetta)) << nome;
    }
    ASSERT_FALSE(p->ToDo->mostraDaEsaminare()) << nome;
    QWidget* righe = p->ToDo->GridTODOLIST->viewport();
    ASSERT_TRUE(u.menuContestuale(righe, righe->rect().center(),
                                  {c.perPriorita ? QStringLiteral("Ordinamento per priorità") : QStringLiteral("Ordinamento manuale")}))
        << nome;
    ASSERT_EQ(p->ToDo->perPriorita(), c.perPriorita) << nome;
    ASSERT_TRUE(u.clicca(viste, viste->tabRect(c.vista).center())) << nome;
    ASSERT_EQ(viste->currentIndex(), c.vista) << nome;
    if (c.fuoco == DaEsaminare) {
      ASSERT_TRUE(u.clicca(etichetta)) << nome;
    }
    ASSERT_EQ(p->ToDo->mostraDaEsaminare(), c.fuoco == DaEsaminare) << nome;
    QWidget* fuoco = c.fuoco == Calendario ? static_cast<QWidget*>(c.vista == 5 ? p->focusPredefinito() : p->Scheduler1)
                                           : p->ToDo->GridTODOLIST;
    if (auto* area = qobject_cast<QAbstractScrollArea*>(fuoco)) fuoco = area->viewport();
    ASSERT_TRUE(u.clicca(fuoco)) << nome;
    ASSERT_TRUE(testsupport::attendiFinche([&] { return p->ToDo->haFocus() == (c.fuoco != Calendario); })) << nome;
    stampe.clear();
    // The main window's commands, or the agenda's own entries of its print menu.
    QAction* azione = f().comando(QLatin1String(c.comando));
    if (!azione) azione = f().findChild<QAction*>(QLatin1String(c.comando));
    ASSERT_NE(azione, nullptr) << nome;
    ASSERT_TRUE(u.menu(percorsoMenu(azione))) << nome;
    EXPECT_EQ(stampe.join(QLatin1Char('|')).toStdString(), c.atteso.toStdString()) << nome;
  }
  shared::ServiziAree::ufficio() = prima;
}

// Sartori Barbara from a second demonstration archive: asked about, since she is
// here, and on Yes copied with a new CODICE and CODICEUTENTE; the list moves to her.
TEST_P(StampeUtente, SartoriDaUnAltroArchivio) {
  const QString secondo = secondoArchivio();
  ASSERT_FALSE(secondo.isEmpty());
  const QString conta = QStringLiteral("SELECT COUNT(*) FROM SOGGETTI WHERE UPPER(COGNOME_RAGSOC) = 'SARTORI' AND UPPER(NOME) = 'BARBARA'");
  ASSERT_EQ(leggi(conta).toInt(), 1);
  const QString codiceUtente = leggi(QStringLiteral("SELECT CODICEUTENTE FROM SOGGETTI WHERE CODICE = ?"), {kSartori}).toString();
  QString schermata;
  scegliAltroArchivio(secondo);
  scegliNelSelettore(kSartori, true, &schermata);
  u.rispondi(QStringLiteral("Sì"), QStringLiteral("Il soggetto Sartori Barbara è già presente in archivio. Continuare?"));
  ASSERT_TRUE(importaDaAltroArchivio());
  ASSERT_TRUE(u.attendiRisposte()) << u.messaggi().join(QLatin1Char('|')).toStdString();
  EXPECT_FALSE(schermata.isEmpty());
  EXPECT_EQ(leggi(conta).toInt(), 2);
  const qint64 nuovo = leggi(QStringLiteral("SELECT MAX(CODICE) FROM SOGGETTI WHERE UPPER(COGNOME_RAGSOC) = 'SARTORI'")).toLongLong();
  EXPECT_NE(nuovo, kSartori);
  EXPECT_NE(leggi(QStringLiteral("SELECT CODICEUTENTE FROM SOGGETTI WHERE CODICE = ?"), {nuovo}).toString(), codiceUtente);
  EXPECT_EQ(leggi(QStringLiteral("SELECT CODFIS FROM SOGGETTI WHERE CODICE = ?"), {nuovo}),
            leggi(QStringLiteral("SELECT CODFIS FROM SOGGETTI WHERE CODICE = ?"), {kSartori}));
  EXPECT_EQ(m().TableSOGGETTI.currentKey(), nuovo);
}

// The copy's rules, on a second demonstration archive changed for the cases: No skips
// and Yes copies, a company is looked for by VAT number, an empty tax code is never
// present, two chosen with one tax code ask for the second, a user comes as a plain
// subject; the other archive is only read, and a failing copy leaves none.
TEST_P(StampeDemo, LeRegoleDellaCopia) {
  const QString secondo = secondoArchivio();
  ASSERT_FALSE(secondo.isEmpty());
  const db::Engine motore = GetParam();
  QString e;
  const auto altroSql = [&](const QString& sql, const QVariantList& v) {
    ASSERT_TRUE(EseguiSuArchivio(motore, secondo, sql, v, &e)) << e.toStdString();
  };
  const qint64 societa = LeggiSuArchivio(motore, secondo,
                                         QStringLiteral("SELECT MIN(CODICE) FROM SOGGETTI WHERE NATURA = 'PERSONA GIURIDICA' AND PIVA <> ''"),
                                         {}, &e).toLongLong();
  ASSERT_GT(societa, 0) << e.toStdString();
  QList<qint64> fisiche;
  {
    db::ServerParams p;
    db::Session l(QStringLiteral("ProvaLetturaSecondo"));
    ASSERT_TRUE(motore == db::Engine::SQLite ? bool(l.openLocal(secondo, &e))
                                             : (testsupport::parametriPg(&p), p.database = secondo, bool(l.openServer(p, &e))))
        << e.toStdString();
    db::Query q(&l);
    q.setSql(QStringLiteral("SELECT CODICE FROM SOGGETTI WHERE NATURA <> 'PERSONA GIURIDICA' AND CODICE NOT IN (1, 69, 160) "
                            "ORDER BY CODICE"));
    ASSERT_TRUE(q.open(&e)) << e.toStdString();
    for (; !q.eof() && fisiche.size() < 7; q.next()) fisiche << q.value(0).toLongLong();
  }
  ASSERT_EQ(fisiche.size(), 7);
  // A company's tax code changed there: it is still found, by its VAT number.
  altroSql(QStringLiteral("UPDATE SOGGETTI SET CODFIS = 'XXXXXXXXXXXXXXXX' WHERE CODICE = ?"), {societa});
  // An empty tax code there and here.
  altroSql(QStringLiteral("UPDATE SOGGETTI SET CODFIS = '' WHERE CODICE = ?"), {fisiche[0]});
  ASSERT_TRUE(EseguiSuArchivio(motore, archivio, QStringLiteral("UPDATE SOGGETTI SET CODFIS = '' WHERE CODICE = ?"), {fisiche[0]}, &e));
  altroSql(QStringLiteral("UPDATE SOGGETTI SET CODFIS = 'ZZZZZZ00A00Z000Z' WHERE CODICE IN (?, ?)"), {fisiche[1], fisiche[2]});
  altroSql(QStringLiteral("UPDATE SOGGETTI SET CODFIS = 'GUASTO0000000000' WHERE CODICE = ?"), {fisiche[5]});
  const bool marcoChiesto =
      !LeggiSuArchivio(motore, secondo, QStringLiteral("SELECT COALESCE(CODFIS, '') FROM SOGGETTI WHERE CODICE = 1"), {}, &e)
           .toString().trimmed().isEmpty();
  const QString nomeSartori = QStringLiteral("Il soggetto Sartori Barbara è già presente in archivio. Continuare?");
  const qint64 ultimoPrima = leggi(QStringLiteral("SELECT MAX(CODICE) FROM SOGGETTI")).toLongLong();

  db::Session altro(QStringLiteral("ProvaAltroArchivio"));
  ASSERT_TRUE(subjects::imports::ApriAltroArchivio(altro, secondo, shared::ModalitaServer, m().SessionDATA, &e))
      << e.toStdString();
  if (motore == db::Engine::PostgreSQL) {
    // The signed-in user's own role, never the server's administrator.
    db::ServerParams admin;
    ASSERT_TRUE(testsupport::parametriPg(&admin));
    EXPECT_EQ(altro.serverParams().user, m().SessionDATA.serverParams().user);
    EXPECT_NE(altro.serverParams().user, admin.user);
  }
  const QString file = QDir(motore == db::Engine::SQLite ? secondo : QString()).filePath(db::Session::nomeFileArchivio());
  const auto impronta = [&] {
    QFile f2(file);
    return f2.open(QIODevice::ReadOnly) ? QCryptographicHash::hash(f2.readAll(), QCryptographicHash::Sha256) : QByteArray();
  };
  const QByteArray prima = motore == db::Engine::SQLite ? impronta() : QByteArray();
  const int soggettiPrima = leggi(QStringLiteral("SELECT COUNT(*) FROM SOGGETTI")).toInt();

  QStringList domande;
  const auto chiedi = [&](const QString& d) {
    domande << d;
    return d != nomeSartori;  // Sartori: No; every other question: Yes
  };
  const qint64 marco = 1;
  const auto esito = subjects::imports::CopiaSoggettiDaArchivio(altro, m().SessionDATA,
                                                                {kSartori, societa, fisiche[0], fisiche[1], fisiche[2], marco}, chiedi);
  ASSERT_GE(esito.copiati, 0) << esito.errore.toStdString();
  // Sartori skipped; the company, 10, 11, 12 (asked, Yes) and MARCO copied.
  EXPECT_EQ(esito.copiati, 5);
  EXPECT_EQ(leggi(QStringLiteral("SELECT COUNT(*) FROM SOGGETTI")).toInt(), soggettiPrima + 5);
  EXPECT_TRUE(domande.contains(nomeSartori));
  // Sartori, the company, the second with the shared tax code, MARCO when he has one.
  EXPECT_EQ(domande.size(), marcoChiesto ? 4 : 3) << domande.join(QLatin1Char('|')).toStdString();
  EXPECT_EQ(leggi(QStringLiteral("SELECT COUNT(*) FROM SOGGETTI WHERE CODFIS = 'ZZZZZZ00A00Z000Z'")).toInt(), 2);
  // MARCO's copy is no user.
  const QString copia = QStringLiteral("SELECT %1 FROM SOGGETTI WHERE CODICE = (SELECT MAX(CODICE) FROM SOGGETTI)");
  EXPECT_EQ(leggi(copia.arg(QStringLiteral("UTENTI"))).toString(), QStringLiteral("NO"));
  EXPECT_TRUE(leggi(copia.arg(QStringLiteral("COALESCE(LOGIN, '')"))).toString().isEmpty());
  EXPECT_TRUE(leggi(copia.arg(QStringLiteral("COALESCE(PASSWORD, '')"))).toString().isEmpty());
  EXPECT_TRUE(leggi(copia.arg(QStringLiteral("COALESCE(PERMESSI, '')"))).toString().isEmpty());
  EXPECT_EQ(leggi(copia.arg(QStringLiteral("SUBSTR(TIPOLOGIA, 5, 1)"))).toString(), QStringLiteral("0"));
  // Each copy has a CODICEUTENTE of its own.
  EXPECT_EQ(leggi(QStringLiteral("SELECT COUNT(DISTINCT CODICEUTENTE) FROM SOGGETTI WHERE CODICE > ?"), {ultimoPrima}).toInt(), 5);
  EXPECT_EQ(leggi(QStringLiteral("SELECT COUNT(*) FROM SOGGETTI WHERE CODICE > ? AND CODICEUTENTE IN "
                                 "(SELECT CODICEUTENTE FROM SOGGETTI WHERE CODICE <= ?)"),
                  {ultimoPrima, ultimoPrima}).toInt(),
            0);

  // A copy refused at the third subject: none of the three stays.
  const QStringList trigger =
      motore == db::Engine::SQLite
          ? QStringList{QStringLiteral("CREATE TRIGGER RIFIUTA BEFORE INSERT ON SOGGETTI WHEN NEW.CODFIS = 'GUASTO0000000000' "
                                       "BEGIN SELECT RAISE(ABORT, 'rifiutato'); END")}
          : QStringList{QStringLiteral("CREATE FUNCTION RIFIUTA() RETURNS trigger AS $$ BEGIN IF NEW.CODFIS = 'GUASTO0000000000' "
                                       "THEN RAISE EXCEPTION 'rifiutato'; END IF; RETURN NEW; END $$ LANGUAGE plpgsql"),
                        QStringLiteral("CREATE TRIGGER RIFIUTA BEFORE INSERT ON SOGGETTI FOR EACH ROW EXECUTE FUNCTION RIFIUTA()")};
  for (const QString& t : trigger) ASSERT_TRUE(EseguiSuArchivio(motore, archivio, t, {}, &e)) << e.toStdString();
  const int primaDelGuasto = leggi(QStringLiteral("SELECT COUNT(*) FROM SOGGETTI")).toInt();
  const auto guasto = subjects::imports::CopiaSoggettiDaArchivio(altro, m().SessionDATA, {fisiche[3], fisiche[4], fisiche[5], fisiche[6]},
                                                                 [](const QString&) { return true; });
  EXPECT_EQ(guasto.copiati, -1);
  EXPECT_FALSE(guasto.errore.isEmpty());
  EXPECT_EQ(leggi(QStringLiteral("SELECT COUNT(*) FROM SOGGETTI")).toInt(), primaDelGuasto);
  altro.close();
  if (motore == db::Engine::SQLite) {
    EXPECT_EQ(impronta(), prima);
  }
}

// Bad choices write nothing: a folder with no archive, one that does not exist, a
// database the user cannot reach, Cancel in the picker; the circulars' model missing
// or of another kind.
TEST_P(StampeUtente, SceltesbagliateNonScrivonoNulla) {
  const int soggetti = leggi(QStringLiteral("SELECT COUNT(*) FROM SOGGETTI")).toInt();
  const QString nessuno = QStringLiteral("La cartella dati specificata non è corretta. Selezionare un archivio valido di Quorlen");
  QString e;
  QString chiuso;
  if (!shared::ModalitaServer) {
    const QString vuota = inst.percorso(QStringLiteral("archivi/Vuota"));
    ASSERT_TRUE(QDir().mkpath(vuota));
    for (const QString& cartella : {vuota, inst.percorso(QStringLiteral("archivi/NonCe"))}) {
      // A folder that is not there the dialog itself refuses: it reaches the program
      // only through the file seam.
      const bool manca = !QDir(cartella).exists();
      if (manca) {
        shared::RisponditoreSalvataggio::attiva();
        shared::RisponditoreSalvataggio::accodaNome(cartella);
      } else {
        scegliAltroArchivio(cartella);
      }
      u.rispondi(QStringLiteral("OK"), shared::TestoMessaggio(nessuno));
      ASSERT_TRUE(importaDaAltroArchivio());
      EXPECT_TRUE(u.attendiRisposte()) << cartella.toStdString();
      shared::RisponditoreSalvataggio::disattiva();
    }
    EXPECT_FALSE(QFile::exists(QDir(vuota).filePath(db::Session::nomeFileArchivio())));
    EXPECT_FALSE(QDir(inst.percorso(QStringLiteral("archivi/NonCe"))).exists());
  } else {
    // A database of the server with no grant for the user's role.
    chiuso = QStringLiteral("quorlen_stampe_chiuso_%1").arg(QCoreApplication::applicationPid());
    db::ServerParams admin;
    ASSERT_TRUE(testsupport::parametriPg(&admin));
    db::Session a(QStringLiteral("ProvaAdminChiuso"));
    admin.database = QStringLiteral("postgres");
    ASSERT_TRUE(a.openServer(admin, &e)) << e.toStdString();
    a.execute(QStringLiteral("DROP DATABASE IF EXISTS ") + chiuso, {}, &e);
    ASSERT_TRUE(a.execute(QStringLiteral("CREATE DATABASE ") + chiuso, {}, &e)) << e.toStdString();
    ASSERT_TRUE(a.execute(QStringLiteral("REVOKE ALL ON DATABASE ") + chiuso + QStringLiteral(" FROM PUBLIC"), {}, &e));
    QStringList elenco;
    u.quandoAppare([&] {
      if (auto* s = qobject_cast<shared::SelezioneDataBaseForm*>(u.finestra()))
        for (int i = 0; i < s->ComboBoxDATABASE->count(); ++i) elenco << s->ComboBoxDATABASE->itemText(i);
      u.premi(Qt::Key_Escape);
    });
    ASSERT_TRUE(importaDaAltroArchivio());
    ASSERT_TRUE(u.attendiRisposte());
    EXPECT_FALSE(elenco.contains(chiuso));
    EXPECT_FALSE(elenco.contains(archivio));
    scegliAltroArchivio(chiuso);
    u.rispondi(QStringLiteral("OK"), QStringLiteral("Impossibile aprire l'archivio ") + chiuso);
    ASSERT_TRUE(importaDaAltroArchivio());
    EXPECT_TRUE(u.attendiRisposte()) << u.messaggi().join(QLatin1Char('|')).toStdString();
    a.execute(QStringLiteral("DROP DATABASE IF EXISTS ") + chiuso + QStringLiteral(" WITH (FORCE)"), {}, &e);
  }
  // Annulla in the picker on a real archive.
  const QString secondo = secondoArchivio();
  const qsizetype risposte = u.messaggi().size();
  scegliAltroArchivio(secondo);
  scegliNelSelettore(kSartori, false, nullptr);
  ASSERT_TRUE(importaDaAltroArchivio());
  ASSERT_TRUE(u.attendiRisposte());
  EXPECT_EQ(u.messaggi().size(), risposte) << u.messaggi().join(QLatin1Char('|')).toStdString();
  EXPECT_EQ(leggi(QStringLiteral("SELECT COUNT(*) FROM SOGGETTI")).toInt(), soggetti);

  // The circulars: the model's folder is proposed, a missing file and one of another kind are refused.
  QList<QString> composti;
  shell::IngressiStampe().circolari = [&](const QString& t, QAbstractItemView*) { composti << t; };
  const QString testo = inst.percorso(QStringLiteral("temp/lettera.txt"));
  QFile t(testo);
  ASSERT_TRUE(t.open(QIODevice::WriteOnly));
  t.write("testo");
  t.close();
  const QString kManca = QStringLiteral("non esiste."), kAltroTipo = QStringLiteral("non è un testo base (*.roviv).");
  for (const auto& [scelto, atteso] : {std::pair{inst.percorso(QStringLiteral("temp/manca.roviv")), kManca}, std::pair{testo, kAltroTipo}}) {
    // A file that is not there the dialog itself refuses: it reaches the program only
    // through the file seam, which records what was proposed.
    const bool manca = !QFile::exists(scelto);
    QString cartella, filtro;
    if (manca) {
      shared::RisponditoreSalvataggio::attiva();
      shared::RisponditoreSalvataggio::accodaNome(scelto);
    } else {
      nelDialogoFile(scelto, &cartella, &filtro);
    }
    u.rispondi(QStringLiteral("OK"), atteso);
    ASSERT_TRUE(stampe(QStringLiteral("Composizione circolari ...")));
    EXPECT_TRUE(u.attendiRisposte()) << u.messaggi().join(QLatin1Char('|')).toStdString();
    EXPECT_TRUE(u.messaggi().last().endsWith(atteso)) << u.messaggi().last().toStdString();
    if (manca) {
      cartella = shared::RisponditoreSalvataggio::ultimaProposta();
      filtro = shared::RisponditoreSalvataggio::ultimoFiltro();
      shared::RisponditoreSalvataggio::disattiva();
    }
    EXPECT_TRUE(cartella.endsWith(QStringLiteral("/Circolari"))) << cartella.toStdString();
    EXPECT_EQ(filtro, QStringLiteral("Testi base (*.roviv)"));
  }
  EXPECT_TRUE(composti.isEmpty());
}

// "Composizione circolari ...": a base text of the archive's "MODELLI/Circolari" chosen
// in "Selezione modello (testo base)", composed for the two subjects selected in the
// list; the gathered document opens in the program's window, one letter for each,
// their stored names filled in.
TEST_P(StampeUtente, CircolariAiSoggettiSelezionati) {
  const QString cartella = QDir(shared::CartellaArchivio()).filePath(QStringLiteral("MODELLI/Circolari"));
  ASSERT_TRUE(QDir().mkpath(cartella));
  const QString modello = cartella + QStringLiteral("/Lettera.roviv");
  {
    shared::SuperficieTesto t;
    t.cursore.insertText(QStringLiteral("#TESTOCAT#Gentile (|SOGGETTI.COGNOME-RAGSOC|) (|SOGGETTI.NOME|)"));
    shared::RecordPagina r;
    ASSERT_TRUE(shared::SalvaDocumentoTX(modello, 0, nullptr, r, false, t));
  }
  // Sartori clicked in the list, then Fabbri with Ctrl held.
  cerca(QStringLiteral("Sartori"), kSartori);
  shared::VistaGriglia* griglia = pagina()->GridSOGGETTIDBTableView1;
  const auto clicca = [&](qint64 codice, Qt::KeyboardModifiers tasti) {
    const int riga = m().TableSOGGETTI.positionOfKey(codice);
    ASSERT_GE(riga, 0) << codice;
    int colonna = 0;
    while (griglia->isColumnHidden(colonna)) ++colonna;
    ASSERT_TRUE(u.cliccaCellaTenendo(griglia, griglia->model()->index(riga, colonna), tasti)) << codice;
  };
  clicca(kSartori, {});
  clicca(kFabbri, Qt::ControlModifier);
  ASSERT_EQ(griglia->selectionModel()->selectedRows().size(), 2);
  // The letters follow the list's order.
  QList<qint64> ordine{kFabbri, kSartori};
  if (m().TableSOGGETTI.positionOfKey(kSartori) < m().TableSOGGETTI.positionOfKey(kFabbri)) std::swap(ordine[0], ordine[1]);
  QStringList attese;
  for (qint64 k : ordine)
    attese << QStringLiteral("Gentile ") +
                  leggi(QStringLiteral("SELECT COGNOME_RAGSOC FROM SOGGETTI WHERE CODICE = ?"), {k}).toString().trimmed() +
                  QLatin1Char(' ') + leggi(QStringLiteral("SELECT NOME FROM SOGGETTI WHERE CODICE = ?"), {k}).toString().trimmed();

  const qsizetype risposte = u.messaggi().size();  // the sign-in's question
  QString proposta, filtro;
  nelDialogoFile(modello, &proposta, &filtro);
  ASSERT_TRUE(stampe(QStringLiteral("Composizione circolari ...")));
  EXPECT_EQ(QDir::cleanPath(proposta), QDir::cleanPath(cartella));
  EXPECT_EQ(filtro, QStringLiteral("Testi base (*.roviv)"));
  office::FinestraDocumento* finestra = nullptr;
  ASSERT_TRUE(testsupport::attendiFinche([&] {
    for (QWidget* w : QApplication::topLevelWidgets())
      if (auto* x = qobject_cast<office::FinestraDocumento*>(w); x && x->isVisible()) finestra = x;
    return finestra != nullptr;
  }, 10000)) << u.messaggi().join(QLatin1Char('|')).toStdString();
  EXPECT_EQ(u.messaggi().size(), risposte) << u.messaggi().join(QLatin1Char('|')).toStdString();
  // The base is the model's name cut before ".ROVIV" in capitals: this one is taken whole.
  const QString risultato = QDir(shared::TempPath).filePath(QStringLiteral("Lettera.roviv.ROVIV"));
  EXPECT_EQ(QFileInfo(finestra->file()), QFileInfo(risultato));
  Schermata(finestra, QStringLiteral("circolari-") + QString::fromStdString(testsupport::nomeMotore(GetParam())));
  ASSERT_TRUE(u.chiudi(finestra));
  shared::SuperficieTesto letto;
  shared::RecordPagina r;
  ASSERT_TRUE(shared::ApriDocumentoTX(risultato, text::Format::Native, false, r, false, letto, nullptr));
  EXPECT_EQ(letto.documento.body().toPlainText().trimmed(), attese.join(QLatin1Char('\n')));
  // The second letter starts on a page of its own.
  int salti = 0;
  for (QTextBlock b = letto.documento.body().begin(); b.isValid(); b = b.next())
    if (b.blockFormat().pageBreakPolicy() & QTextFormat::PageBreak_AlwaysBefore) ++salti;
  EXPECT_EQ(salti, 1);
}

// "Stampa" on a card tab other than the documents and the register prints the subject's
// record card: Fabbri's, written as a PDF and opened, with her stored name and tax code.
TEST_P(StampeUtente, StampaDaUnAltraSchedaESchedaSoggetto) {
  cerca(QStringLiteral("Fabbri"), kFabbri);
  Registrato r;
  registra(&r);
  int registri = 0;
  shell::IngressiStampe().stampaRegistro = [&](qint64) { ++registri; };
  QStringList aperti;
  shared::ImpostaApritoreUrl([&](const QUrl& url) {
    aperti << url.toLocalFile();
    return true;
  });
  const QString cognome = leggi(QStringLiteral("SELECT COGNOME_RAGSOC FROM SOGGETTI WHERE CODICE = ?"), {kFabbri}).toString().trimmed();
  const QString codiceFiscale = leggi(QStringLiteral("SELECT CODFIS FROM SOGGETTI WHERE CODICE = ?"), {kFabbri}).toString().trimmed();
  ASSERT_FALSE(codiceFiscale.isEmpty());
  for (QWidget* tab : {scheda()->TabSheetANAGRAFICA, scheda()->TabSheetSOGGETTIPRATICHE}) {
    ASSERT_TRUE(scheda()->schedaVisibile(tab)) << tab->objectName().toStdString();
    mostraScheda(tab);
    aperti.clear();
    ASSERT_TRUE(stampe(QStringLiteral("Stampa")));
    ASSERT_EQ(aperti.size(), 1) << tab->objectName().toStdString();
    EXPECT_TRUE(QFileInfo(aperti[0]).fileName().startsWith(QStringLiteral("Scheda "))) << aperti[0].toStdString();
    pdf::TestoPdf t;
    QString e;
    ASSERT_TRUE(t.apri(aperti[0], &e)) << e.toStdString();
    const QString testo = t.testoDocumento(pdf::FormaTesto::Semplice);
    EXPECT_TRUE(testo.contains(cognome, Qt::CaseInsensitive)) << testo.toStdString();
    EXPECT_TRUE(testo.contains(codiceFiscale)) << testo.toStdString();
    EXPECT_EQ(m().TableSOGGETTI.currentKey(), kFabbri);
  }
  // Neither the documents' list nor the register print ran.
  EXPECT_EQ(r.volte, 0);
  EXPECT_EQ(registri, 0);
}

// "Personalizza layout ...": the free columns take the captions the studio gave its
// free fields, then the column dialog opens on the list.
TEST_P(StampeUtente, PersonalizzaLayoutDaiNomiDeiCampiLiberi) {
  // The first free field's caption renamed as the studio renames it: the card's
  // "Altri dati", a double click on the caption, the new one typed with blanks around.
  mostraScheda(scheda()->TabSheetCAMPILIBERI);
  u.quandoAppare(
      [&] {
        u.premi(Qt::Key_A, Qt::ControlModifier);
        u.scrivi(QStringLiteral("  Referente  "));
        u.fotografa(QStringLiteral("etichetta-campo-libero"));
        u.clicca(QStringLiteral("OK"));
      },
      QStringLiteral("Modifica etichetta campo libero"));
  ASSERT_TRUE(u.doppioClic(scheda()->LabelCAMPILIBERI[0]));
  ASSERT_TRUE(u.attendiRisposte()) << messaggi();
  ASSERT_EQ(leggi(QStringLiteral("SELECT CAMPO1 FROM LABEL")).toString().trimmed(), QStringLiteral("Referente"));
  bool aperto = false;
  u.quandoAppare([&] {
    aperto = true;
    Schermata(u.finestra(), QStringLiteral("personalizza-layout"));
    u.premi(Qt::Key_Escape);
  });
  ASSERT_TRUE(menuGriglia(pagina()->GridSOGGETTIDBTableView1, {QStringLiteral("Personalizza layout ...")}));
  ASSERT_TRUE(u.attendiRisposte());
  EXPECT_TRUE(aperto);
  const int colonna = pagina()->modello()->colonnaDi(QStringLiteral("TESTOLIBERO1"));
  ASSERT_GE(colonna, 0);
  EXPECT_EQ(pagina()->modello()->headerData(colonna, Qt::Horizontal).toString(), QStringLiteral("Referente"));
}

QUORLEN_SU_OGNI_MOTORE(StampeDemo);
QUORLEN_SU_OGNI_MOTORE(StampeUtente);

}  // namespace
