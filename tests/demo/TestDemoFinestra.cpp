// The main window on the demonstration archive, made as the development
// installation makes it: the demonstration user signs in and finds the subjects (this
// product's list shows every subject, its group selector off).
#include "accounting/RiepilogoIVA.h"
#include "accounting/ServiziContabilita.h"
#include "accounting/TotaliPrimaNota.h"
#include "accounting/pagine/ContabilitaOrdinariaForm.h"
#include "archive/AggiornaArchivio.h"
#include "archive/CreaArchivio.h"
#include "archive/PassiVersione.h"
#include "demo/CaricaDatiDimostrativi.h"
#include "feenotes/RegistroFatture.h"
#include "platform/db/Definizioni.h"
#include "platform/db/Query.h"
#include "platform/pdf/TestoPdf.h"
#include "practices/ServiziPratiche.h"
#include "practices/form/PraticaForm.h"
#include "practices/form/RegolePratica.h"
#include "practices/registro/RegistroPratiche.h"
#include "shared/moduli/EditorData.h"
#include "shared/dati/FileSistema.h"
#include "shared/moduli/LegamiCampi.h"
#include "shared/dati/Numeri.h"
#include "shared/moduli/Pagina.h"
#include "shared/dati/Ricerche.h"
#include "shared/servizi/ServiziAree.h"
#include "shared/griglie/VistaGriglia.h"
#include "shell/Avvio.h"
#include "shell/MainForm.h"
#include "shell_main/Installazione.h"
#include "subjects/ServiziSoggetti.h"
#include "support/Attesa.h"
#include "support/DialogoModale.h"
#include "support/Utente.h"

#include <QAbstractItemModel>
#include <QAction>
#include <QApplication>
#include <QLabel>
#include <QLineEdit>
#include <QPlainTextEdit>
#include <QPushButton>
#include <QRegularExpression>
#include <QScrollArea>
#include <QScrollBar>
#include <QStackedWidget>
#include <QTableView>
#include <QTest>
#include <QTimer>
#include <QTreeWidget>
#include <QComboBox>
#include <QUrl>
#include <iostream>

namespace {

class FinestraDemo : public Installazione {
 protected:
  void SetUp() override {
    Installazione::SetUp();
    // As the program does at sign-in: the version steps read the system folder's packages.
    shared::SystemPath = dir_.filePath(QStringLiteral("sistema"));
    shared::TempPath = dir_.filePath(QStringLiteral("temp"));
    db::Session sistema(QStringLiteral("ProvaSistemaDemo"));
    db::Session dati(QStringLiteral("ProvaDatiDemo"));
    QString e;
    ASSERT_TRUE(sistema.openFile(dir_.filePath(QStringLiteral("sistema/sistema.db")), &e)) << e.toStdString();
    ASSERT_TRUE(dati.openLocal(archivioDir.path(), &e)) << e.toStdString();
    ASSERT_EQ(archive::CreaTabelleArchivio(dati, sistema, archivioDir.path(), QString(), false, &e),
              archive::EsitoCreazione::Eseguita)
        << e.toStdString();
    archive::RoutineContabili() = {accounting::AggiornaRiepilogoIVA, accounting::AggiornaTotaliPrimaNota};
    const archive::EsitoAggiornamento a =
        archive::AggiornaArchivio(dati, sistema, archivioDir.path(), QString::fromLatin1(archive::VersioneNuovoArchivio));
    ASSERT_TRUE(a.errore.isEmpty()) << a.errore.toStdString();
    accounting::registraServizi();
    ASSERT_TRUE(demo::CaricaDatiDimostrativi(dati, QStringLiteral("DEMO"), archivioDir.path(), &e)) << e.toStdString();
    // An installation past its first start: the set-up wizard does not open.
    ASSERT_TRUE(sistema.execute(QStringLiteral("UPDATE SETTAGGI SET DATABASE = ?, NOME = ?, CONNESSIONE = ?, PRIMOAVVIO = ?"),
                                {archivioDir.path(), QStringLiteral("MARCO"), QStringLiteral("LOCALE"), false}, &e))
        << e.toStdString();
  }
  void TearDown() override {
    shared::RegistroPagine::registraIncorporata(shared::PaginaMain::ElencoSoggetti, {});
    shared::ServiziAree::registraCalcoloCodiceFiscale({});
    shared::ServiziAree::registraVerificaCodiceFiscale({});
    Installazione::TearDown();
  }
  // The demonstration user signs in through the user driver, at 1280×800, on the real
  // message boxes: the password typed into its field, "Accedi" clicked; the first page is up.
  static void entraComeUtente(testsupport::Utente& u, shell::MainForm& f) {
    shared::RisponditoreMessaggi::disattiva();
    f.resize(1280, 800);
    f.show();
    f.activateWindow();
    ASSERT_TRUE(testsupport::attendiFinche([&] { return !f.TimerINIZIO->isActive() && f.isActiveWindow(); }));
    // A user with no address to recover the password from is asked for one at sign-in.
    u.rispondi(QStringLiteral("No"), QStringLiteral("Si desidera impostare un indirizzo e-mail per un eventuale recupero"));
    ASSERT_TRUE(u.compila(QStringLiteral("Password:"), QStringLiteral("DEMO"), false));
    ASSERT_TRUE(u.clicca(QStringLiteral("Accedi")));
    ASSERT_TRUE(testsupport::attendiFinche(
        [&] { return f.PageControlMAIN->currentIndex() == 1 && !f.TimerPAGINAATTIVA->isActive(); }, 20000))
        << u.messaggi().join(QLatin1Char('|')).toStdString();
    u.lasciaAttese();
  }
  // The year chosen in a page's year list, as the studio picks it (the demonstration's
  // documents are of 2018, the installation's today of 2026).
  static bool annoContabile(testsupport::Utente& u, QComboBox* anni, int anno) {
    if (anni->currentText() != QString::number(anno) && !u.scegli(anni, QString::number(anno))) return false;
    return testsupport::attendiFinche([anno] { return shared::AnnoContabile == anno; });
  }
  // A link of the navigation bar clicked.
  static bool collegamento(testsupport::Utente& u, const char* didascalia) {
    QWidget* barra = u.senzaTesto(QStringLiteral("NavBarMAIN"));
    return barra && u.clicca(QString::fromUtf8(didascalia), barra);
  }
  QTemporaryDir archivioDir;
};

}  // namespace

TEST_F(FinestraDemo, LUtenteTrovaISoggetti) {
  subjects::registraServizi();
  shell::MainForm f;
  testsupport::Utente u;
  ASSERT_NO_FATAL_FAILURE(entraComeUtente(u, f));
  // The login page proposed the last user, who signed in with the password alone.
  EXPECT_EQ(f.TextEditUTENTE->text(), QStringLiteral("MARCO"));
  auto* griglia = f.findChild<QTableView*>(QStringLiteral("GridSOGGETTIDBTableView1"));
  ASSERT_NE(griglia, nullptr);
  const bool tutti = testsupport::attendiFinche([&] { return griglia->model() && griglia->model()->rowCount() == 183; }, 3000);
  const QString png = QCoreApplication::applicationDirPath() + QStringLiteral("/demo-soggetti.png");
  f.grab().save(png);
  std::cout << "schermata: " << png.toStdString() << std::endl;
  EXPECT_TRUE(tutti) << (griglia->model() ? griglia->model()->rowCount() : -1);
  auto* titolo = f.findChild<QLabel*>(QStringLiteral("TitoloPanelRovivSOGGETTI"));
  ASSERT_NE(titolo, nullptr);
  EXPECT_EQ(titolo->text().trimmed(), QStringLiteral("Elenco soggetti (183)"));
}

namespace {

// A distinct value for a field of the dictionary's type, as typed and as stored.
struct Valore {
  QString digitato;
  QVariant atteso;
};
Valore valorePer(QChar tipo, int n, int larghezza) {
  switch (tipo.unicode()) {
    case 'D': return {QStringLiteral("%1/03/2026").arg(n % 28 + 1, 2, 10, QLatin1Char('0')), QDate(2026, 3, n % 28 + 1)};
    case '$': case '#': case 'N': return {QStringLiteral("%1,50").arg(100 + n), 100 + n + 0.5};
    case 'S': case 'I': return {QString::number(10 + n), 10 + n};
    default: {
      const QString t = QStringLiteral("Testo %1").arg(n).left(larghezza > 0 ? larghezza : 100);
      return {t, t};
    }
  }
}

}  // namespace

// The practice's "Dati generali" from the real main window after login: every bound
// text, memo, number and date editor typed into, the practice left by "Torna al
// registro", opened again, and each field compared with the stored row and the screen.
TEST_F(FinestraDemo, DatiGeneraliDellaPraticaRestanoDopoIlRitornoAlRegistro) {
  subjects::registraServizi();
  practices::registraServizi();
  shell::MainForm f;
  testsupport::Utente u;
  ASSERT_NO_FATAL_FAILURE(entraComeUtente(u, f));
  ASSERT_TRUE(u.clicca(QStringLiteral("Registro pratiche")));
  practices::TRegistroPraticheForm* registro = nullptr;
  ASSERT_TRUE(testsupport::attendiFinche([&] { return (registro = f.findChild<practices::TRegistroPraticheForm*>()) != nullptr; }));
  auto apri = [&]() -> practices::TPraticaForm* {
    auto* g = registro->GridREGISTROPRATICHE;
    EXPECT_TRUE(testsupport::attendiFinche([g] { return g->model() && g->model()->rowCount() > 0; }, 3000));
    if (!g->model() || g->model()->rowCount() == 0) return nullptr;
    int colonna = 0;
    while (colonna < g->model()->columnCount() && g->isColumnHidden(colonna)) ++colonna;
    // The first practice opened by a double click on its row.
    if (!u.doppioClicCella(g, g->model()->index(0, colonna))) return nullptr;
    auto* p = registro->findChild<practices::TPraticaForm*>();
    return p && testsupport::attendiFinche([p] { return p->isVisible(); }, 3000) ? p : nullptr;
  };
  practices::TPraticaForm* pratica = apri();
  ASSERT_NE(pratica, nullptr);
  const qint64 id = pratica->TablePRATICHE.value(QStringLiteral("IDUNICO")).toLongLong();
  QWidget* pagina = pratica->PageControlPRATICA()->widget(int(practices::PaginaPratica::DatiGenerali));
  if (pratica->PageControlPRATICA()->currentWidget() != pagina) {
    ASSERT_TRUE(u.clicca(QStringLiteral("Dati generali")));
  }

  struct Campo {
    QString nome;
    QString oggetto;
    Valore valore;
  };
  QList<Campo> campi;
  QWidget* data = nullptr;
  int n = 0;
  for (shared::LegameCampo* l : pagina->findChildren<shared::LegameCampo*>(QStringLiteral("LegameCampo"))) {
    QWidget* w = l->editor();
    auto* e = qobject_cast<QLineEdit*>(w);
    auto* p = qobject_cast<QPlainTextEdit*>(w);
    if (l->tabella() != &pratica->TablePRATICHE || (!e && !p) || !w->isVisibleTo(pagina) || !w->isEnabled() ||
        (e && e->isReadOnly()) || (p && p->isReadOnly()))
      continue;
    const Valore v = valorePer(l->tipo(), ++n, shared::LarghezzaCampo(pratica->TablePRATICHE, l->campo()));
    EXPECT_TRUE(u.compila(w, v.digitato, false)) << l->campo().toStdString();
    campi.append({l->campo(), w->objectName(), v});
    if (l->tipo() == u'D' && !data) data = w;
  }
  ASSERT_GE(campi.size(), 5);
  // A bad date keeps the user in the practice with the message, the other edits kept.
  ASSERT_NE(data, nullptr);
  ASSERT_TRUE(u.compila(data, QStringLiteral("31/02/2026"), false));
  u.rispondi(QStringLiteral("OK"));
  ASSERT_TRUE(u.clicca(registro->LabelTORNA));
  EXPECT_TRUE(u.attendiRisposte());
  EXPECT_FALSE(registro->elencoVisibile());
  EXPECT_FALSE(u.messaggi().isEmpty());
  ASSERT_TRUE(u.compila(data, QStringLiteral("01/04/2026"), false));
  for (Campo& c : campi)
    if (c.oggetto == data->objectName()) c.valore = {QStringLiteral("01/04/2026"), QDate(2026, 4, 1)};
  ASSERT_TRUE(u.clicca(registro->LabelTORNA));
  ASSERT_TRUE(registro->elencoVisibile());

  db::Query q(&shared::MainForm()->SessionDATA);
  for (const Campo& c : campi) {
    q.setSql(QStringLiteral("SELECT %1 FROM PRATICHE WHERE IDUNICO = ?").arg(db::nomeSql(c.nome)));
    q.clearBinds();
    q.addBind(id);
    ASSERT_TRUE(q.open()) << c.nome.toStdString();
    const QVariant v = q.value(0);
    if (c.valore.atteso.typeId() == QMetaType::QDate) EXPECT_EQ(v.toDate(), c.valore.atteso.toDate()) << c.nome.toStdString();
    else if (c.valore.atteso.typeId() == QMetaType::Double) EXPECT_DOUBLE_EQ(v.toDouble(), c.valore.atteso.toDouble()) << c.nome.toStdString();
    else EXPECT_EQ(v.toString(), c.valore.atteso.toString()) << c.nome.toStdString();
    q.close();
  }
  pratica = apri();
  ASSERT_NE(pratica, nullptr);
  const QString png = QCoreApplication::applicationDirPath() + QStringLiteral("/demo-pratica-dati-generali.png");
  f.grab().save(png);
  std::cout << "schermata: " << png.toStdString() << std::endl;
  QWidget* riaperta = pratica->PageControlPRATICA()->widget(int(practices::PaginaPratica::DatiGenerali));
  for (const Campo& c : campi) {
    const shared::LegameCampo* l = nullptr;
    for (const shared::LegameCampo* x : riaperta->findChildren<shared::LegameCampo*>(QStringLiteral("LegameCampo")))
      if (x->tabella() == &pratica->TablePRATICHE && x->campo() == c.nome && x->editor()->objectName() == c.oggetto) l = x;
    ASSERT_NE(l, nullptr) << c.nome.toStdString();
    EXPECT_EQ(shared::TestoValore(l->tipo(), l->valoreEditor()), shared::TestoValore(l->tipo(), c.valore.atteso))
        << c.nome.toStdString();
  }
}

// A practice opened from another page (the agenda, a subject's practices) is hosted by
// the main window through the program's own service, and fits it: opening it does not
// make the window grow (the shell's own navigation already sets its least size), the
// practice scrolls inside the page and its parties grid, with the client, can be
// brought into view.
TEST_F(FinestraDemo, LaPraticaStaNellaFinestra) {
  shell::RegistraAree();
  shell::MainForm f;
  testsupport::Utente u;
  ASSERT_NO_FATAL_FAILURE(entraComeUtente(u, f));
  const qint64 pratica = 1;
  QApplication::processEvents();
  const QSize prima = f.size();
  // "Registro pratiche", the practice's row double-clicked.
  ASSERT_TRUE(collegamento(u, "Registro pratiche"));
  QAbstractItemView* registro = u.griglia(QStringLiteral("Codice archivio"));
  ASSERT_TRUE(registro && testsupport::attendiFinche([&] { return registro->model() && registro->model()->rowCount() > 0; }));
  const QString numero =
      db::scalar(shared::MainForm()->SessionDATA, QStringLiteral("SELECT ARCHIVIOPRATICA FROM PRATICHE WHERE IDUNICO = ?"), {pratica})
          .toString();
  // The row whose archive code is the practice's (another's historical number may read the same).
  QModelIndex riga;
  for (int r = 0; r < registro->model()->rowCount() && !riga.isValid(); ++r)
    for (int c = 0; c < registro->model()->columnCount(); ++c)
      if (registro->model()->headerData(c, Qt::Horizontal).toString() == QStringLiteral("Codice archivio") &&
          registro->model()->index(r, c).data().toString() == numero)
        riga = registro->model()->index(r, c);
  ASSERT_TRUE(u.doppioClicCella(registro, riga));
  QScrollArea* scorrimento = nullptr;
  ASSERT_TRUE(testsupport::attendiFinche([&] {
    scorrimento = f.findChild<QScrollArea*>(QStringLiteral("PanelEDITORPRATICA"));
    return scorrimento && scorrimento->isVisible();
  }));
  auto* titolo = f.findChild<QLabel*>(QStringLiteral("TitoloPanelRovivPRATICHE"));
  ASSERT_NE(titolo, nullptr);
  EXPECT_EQ(titolo->text().trimmed(), shared::DescrizionePratica(pratica));
  EXPECT_LE(f.width(), prima.width());
  EXPECT_LE(f.height(), prima.height());
  auto* parti = scorrimento->findChild<QTableView*>(QStringLiteral("GridPARTI"));
  ASSERT_NE(parti, nullptr);
  ASSERT_TRUE(parti->model());
  EXPECT_GT(parti->model()->rowCount(), 0);
  const auto inVista = [&] {
    const QRect griglia(parti->mapTo(scorrimento->viewport(), QPoint(0, 0)), parti->size());
    return parti->isVisible() && scorrimento->viewport()->rect().intersects(griglia);
  };
  // Paged down by clicks on the scroll bar's track below its handle.
  QScrollBar* barra = scorrimento->verticalScrollBar();
  for (int i = 0; i < 10 && !inVista(); ++i) ASSERT_TRUE(u.clicca(barra, QPoint(barra->width() / 2, barra->height() - 20)));
  u.fotografa(QStringLiteral("parti"));
  EXPECT_TRUE(inVista());
  const QString png = QCoreApplication::applicationDirPath() + QStringLiteral("/demo-pratica-1280x800.png");
  f.grab().save(png);
  std::cout << "schermata: " << png.toStdString() << std::endl;
}

// "Incasso parcella ..." of the double-entry page, on the demonstration fee note 1 of
// 2018 (balance 424,32): the fee notes' collection dialog opens, and on "Conferma"
// the accounting books the collection (the client's line of 424,32, every entry
// balanced), and the balance goes to nothing.
TEST_F(FinestraDemo, IncassoParcellaDallaContabilitaOrdinaria) {
  shell::RegistraAree();
  shell::MainForm f;
  testsupport::Utente u;
  ASSERT_NO_FATAL_FAILURE(entraComeUtente(u, f));
  db::Session& dati = shared::MainForm()->SessionDATA;
  const auto valore = [&](const QString& sql) { return db::scalar(dati, sql); };
  ASSERT_FALSE(valore(QStringLiteral("SELECT PRIMANOTA FROM PARAMETRI")).toBool());
  const int prima = valore(QStringLiteral("SELECT COUNT(*) FROM MOVIMENTI WHERE IDFATTURA = 1")).toInt();
  ASSERT_TRUE(collegamento(u, "Contabilità ordinaria"));
  accounting::pagine::ContabilitaOrdinariaForm* pagina = nullptr;
  ASSERT_TRUE(testsupport::attendiFinche([&] { return (pagina = f.findChild<accounting::pagine::ContabilitaOrdinariaForm*>()) != nullptr; }));
  ASSERT_TRUE(annoContabile(u, pagina->LookupComboBoxANNO, 2018));
  ASSERT_TRUE(u.clicca(QStringLiteral("Registro I.V.A. parcelle emesse")));
  // Fee note 1 of 2018, Fabbri Elisabetta's: its row's pop-up menu.
  QAbstractItemView* parcelle = u.griglia(QStringLiteral("Numero reg."));
  ASSERT_NE(parcelle, nullptr);
  QString dialogo;
  u.quandoAppare(
      [&] {
        dialogo = u.finestra()->metaObject()->className();
        u.clicca(QStringLiteral("Conferma"));
      },
      QStringLiteral("Incasso parcella"));
  ASSERT_TRUE(u.menuContestuale(parcelle, u.cella(parcelle, QStringLiteral("Cliente"), QStringLiteral("FABBRI ELISABETTA")),
                                {QStringLiteral("Incasso parcella ...")}));
  ASSERT_TRUE(u.attendiRisposte()) << u.messaggi().join(QLatin1Char('|')).toStdString();
  EXPECT_EQ(dialogo, QStringLiteral("feenotes::IncassoParcellaForm"));
  EXPECT_GT(valore(QStringLiteral("SELECT COUNT(*) FROM MOVIMENTI WHERE IDFATTURA = 1")).toInt(), prima);
  EXPECT_DOUBLE_EQ(shared::Arrotonda(2, valore(QStringLiteral("SELECT SALDO FROM FATTURE WHERE IDUNICO = 1")).toDouble()), 0.0);
  // The client's line: the whole 424,32 leaves the client on the collection.
  EXPECT_EQ(valore(QStringLiteral("SELECT COUNT(*) FROM MOVIMENTI WHERE IDFATTURA = 1 AND IDCLIENTEFORNITORE <> 0 "
                                  "AND SEGNO = 'AVERE' AND IMPORTO = 424.32")).toInt(), 1);
  // Every entry the collection made balances, each side on its own.
  db::Query q(&dati);
  q.setSql(QStringLiteral("SELECT M.ANNO, M.NUMERO, SUM(CASE WHEN M.SEGNO = 'DARE' THEN M.IMPORTO ELSE 0 END), "
                          "SUM(CASE WHEN M.SEGNO = 'AVERE' THEN M.IMPORTO ELSE 0 END) FROM MOVIMENTI M "
                          "WHERE EXISTS (SELECT 1 FROM MOVIMENTI I WHERE I.ANNO = M.ANNO AND I.NUMERO = M.NUMERO "
                          "AND I.IDFATTURA = 1 AND I.DESCRIZIONE LIKE 'Incasso%') GROUP BY M.ANNO, M.NUMERO"));
  ASSERT_TRUE(q.open());
  int registrazioni = 0;
  for (; !q.eof(); q.next(), ++registrazioni)
    EXPECT_DOUBLE_EQ(shared::Arrotonda(2, q.value(2).toDouble()), shared::Arrotonda(2, q.value(3).toDouble()))
        << q.value(0).toInt() << "/" << q.value(1).toInt();
  EXPECT_GT(registrazioni, 0);
}

namespace {

// A print of the "Stampe" menu, run as a person runs it: the entry by its caption, the
// dialog's period typed in, a picture of the screen, "Stampa"; the PDF the program
// opened, read back.
QString stampaDalMenu(testsupport::Utente& u, shell::MainForm& f, const char* azione, const QString& dal, const QString& al,
                      const QString& foto) {
  QAction* a = f.comando(QLatin1String(azione));  // its caption, as the menu shows it
  EXPECT_NE(a, nullptr) << azione;
  if (!a) return {};
  EXPECT_TRUE(a->isEnabled()) << azione;
  QStringList aperti;
  shared::ImpostaApritoreUrl([&](const QUrl& indirizzo) {
    aperti.append(indirizzo.toLocalFile());
    return true;
  });
  u.quandoAppare([&] {
    if (!dal.isEmpty()) {
      u.compila(QStringLiteral(" Dalla data:"), dal);
      u.compila(QStringLiteral(" Alla data:"), al);
    }
    u.fotografa(foto);
    u.clicca(QStringLiteral("Stampa"));
  });
  EXPECT_TRUE(u.menu({QStringLiteral("Stampe"), testsupport::Utente::pulito(a->text())})) << azione;
  EXPECT_TRUE(u.attendiRisposte()) << azione;
  shared::ImpostaApritoreUrl({});
  EXPECT_EQ(aperti.size(), 1) << azione << " " << u.messaggi().join(QLatin1Char('|')).toStdString();
  if (aperti.isEmpty()) return {};
  pdf::TestoPdf t;
  QString e;
  EXPECT_TRUE(t.apri(aperti.first(), &e)) << e.toStdString();
  return t.testoDocumento(pdf::FormaTesto::Semplice).simplified();
}

}  // namespace

// The fiscal prints of the demonstration year from the main window: the sales and
// purchase registers of the last quarter of 2018 and its settlement, every figure
// the stored documents' (n. 1 of 09/10 to Fabbri Elisabetta, 424,32: 22 % on 315,00
// and 40,02 outside VAT; n. 2 of 23/10 to Sartori Barbara, 704,55: 22 % on 577,50;
// two purchases of 86,00 + 18,92 and 96,13 + 21,15). The prints of later work stay
// disabled.
TEST_F(FinestraDemo, StampeFiscaliDallaContabilitaOrdinaria) {
  shell::RegistraAree();
  shell::MainForm f;
  testsupport::Utente u;
  ASSERT_NO_FATAL_FAILURE(entraComeUtente(u, f));
  db::Session& dati = shared::MainForm()->SessionDATA;
  const auto valore = [&](const QString& sql) { return shared::Arrotonda(2, db::scalar(dati, sql).toDouble()); };
  ASSERT_TRUE(collegamento(u, "Contabilità ordinaria"));
  accounting::pagine::ContabilitaOrdinariaForm* pagina = nullptr;
  ASSERT_TRUE(testsupport::attendiFinche([&] { return (pagina = f.findChild<accounting::pagine::ContabilitaOrdinariaForm*>()) != nullptr; }));
  ASSERT_TRUE(annoContabile(u, pagina->LookupComboBoxANNO, 2018));
  // The single certification is there: its command is on.
  for (const char* n : {"ActionSTAMPACERTIFICAZIONEUNICA"}) {
    auto* a = pagina->findChild<QAction*>(QLatin1String(n));
    ASSERT_NE(a, nullptr) << n;
    EXPECT_TRUE(a->isEnabled()) << n;
  }
  // The stored figures the prints must show.
  EXPECT_EQ(valore(QStringLiteral("SELECT TOTALEDOCUMENTO FROM FATTURE WHERE IDUNICO = 1")), 424.32);
  EXPECT_EQ(valore(QStringLiteral("SELECT TOTALEDOCUMENTO FROM FATTURE WHERE IDUNICO = 2")), 704.55);
  EXPECT_EQ(valore(QStringLiteral("SELECT SUM(IMPONIBILE) FROM RIEPILOGOIVA WHERE CODICEIVA = '22' AND CODPARCELLA IN (1, 2)")),
            892.50);
  EXPECT_EQ(valore(QStringLiteral("SELECT SUM(IMPORTOIVA) FROM RIEPILOGOIVA WHERE CODICEIVA = '22' AND CODPARCELLA IN (1, 2)")),
            196.35);
  EXPECT_EQ(valore(QStringLiteral("SELECT SUM(IMPORTOIVADETRAIBILE) FROM RIEPILOGOIVA WHERE CODPARCELLA IN (11, 12)")), 40.07);
  const QString dal = QStringLiteral("01/10/2018"), al = QStringLiteral("31/12/2018");

  QString t = stampaDalMenu(u, f, "btnStampaRegistroIvaParcelleEmesse", dal, al, QStringLiteral("demo-registro-vendite"));
  for (const char* atteso : {"Registro I.V.A. Parcelle emesse", "1 Parcella 1 09/10/2018 09/10/2018", "Fabbri Elisabetta",
                             "22 315,00 69,30", "E15 40,02 0,00", "2 Parcella 2 23/10/2018 23/10/2018", "Sartori Barbara",
                             "22 577,50 127,05", "22 22% 892,50 196,35", "E15 Escluso art.15 40,02 0,00", "Pagina 2018/1"})
    EXPECT_TRUE(t.contains(QString::fromUtf8(atteso), Qt::CaseInsensitive)) << atteso << "\n" << t.toStdString();

  t = stampaDalMenu(u, f, "btnStampaRegistroIvaFattureAcquisto", dal, al, QStringLiteral("demo-registro-acquisti"));
  for (const char* atteso : {"REGISTRO I.V.A. ACQUISTI", "22 86,00 18,92", "22 96,13 21,15", "22 22% 182,13 40,07 0,00"})
    EXPECT_TRUE(t.contains(QString::fromUtf8(atteso))) << atteso << "\n" << t.toStdString();

  t = stampaDalMenu(u, f, "btnStampaLiquidazioneIVA", dal, al, QStringLiteral("demo-liquidazione"));
  for (const char* atteso : {"LIQUIDAZIONE IVA DAL 01/10/2018 AL 31/12/2018", "315,00 69,30", "I.V.A. esigibile per il periodo 196,35",
                             "I.V.A. da detrarre per il periodo 40,07", "I.V.A. a debito per il periodo 156,28"})
    EXPECT_TRUE(t.contains(QString::fromUtf8(atteso))) << atteso << "\n" << t.toStdString();

  // The chronological register of the year: the stored entries in date order, numbered 1 on
  // (none is numbered yet); no demo account has a register column, so every total is 0,00.
  db::Query q(&dati);
  q.setSql(QStringLiteral("SELECT NUMERO, MIN(DATA), MIN(DESCRIZIONE) FROM MOVIMENTI WHERE ANNO = 2018 GROUP BY NUMERO "
                          "ORDER BY MIN(DATA), NUMERO"));
  ASSERT_TRUE(q.open());
  QStringList righe;
  for (; !q.eof(); q.next())
    righe.append(QString::number(righe.size() + 1) + QLatin1Char(' ') + q.value(1).toDate().toString(QStringLiteral("dd/MM/yyyy")) +
                 QLatin1Char(' ') + q.value(2).toString().simplified().left(40));  // the column cuts long descriptions
  EXPECT_EQ(righe.size(), 4);
  EXPECT_EQ(db::scalar(dati, QStringLiteral("SELECT COUNT(*) FROM MOVIMENTI WHERE ANNO = 2018 AND PROGRESSIVO <> '='")).toInt(), 0);
  t = stampaDalMenu(u, f, "btnStampaRegistroCronologicoMovimenti", QStringLiteral("01/01/2018"), QStringLiteral("31/12/2018"),
                    QStringLiteral("demo-registro-cronologico"));
  EXPECT_TRUE(t.contains(QStringLiteral("REGISTRO CRONOLOGICO"))) << t.toStdString();
  qsizetype dopo = 0;
  for (const QString& r : righe) {
    const qsizetype i = t.indexOf(r, dopo);
    EXPECT_GE(i, dopo) << r.toStdString() << "\n" << t.toStdString();
    if (i >= 0) dopo = i;
  }
  // No fifth entry.
  EXPECT_FALSE(t.contains(QRegularExpression(QStringLiteral("\\b5 [0-9]{2}/[0-9]{2}/2018"))));
  const QRegularExpression totale(QStringLiteral("(Periodo|Progressivo):((?: -?[0-9.]+,[0-9]{2})+)"));
  int totali = 0;
  for (auto it = totale.globalMatch(t); it.hasNext();) {
    QString cifre = it.next().captured(2);
    ++totali;
    EXPECT_TRUE(cifre.remove(QStringLiteral(" 0,00")).isEmpty()) << cifre.toStdString();
  }
  EXPECT_GT(totali, 0) << t.toStdString();

  // The balance sheet of the year against the stored rows: assets 01.05 and 01.04, liabilities 02.03 and 02.04.
  const auto saldo = [&](const char* conto, bool dare) {
    return valore(QStringLiteral("SELECT SUM(CASE WHEN SEGNO = 'DARE' THEN IMPORTO ELSE -IMPORTO END) FROM MOVIMENTI "
                                 "WHERE ANNO = 2018 AND CONTOALFA LIKE '") +
                  QLatin1String(conto) + QStringLiteral("%'")) * (dare ? 1 : -1);
  };
  // Clients (01.05) and suppliers (02.04) are the subjects' rows, by the kind of their document.
  const auto soggetti = [&](const char* tipo, bool dare) {
    return valore(QStringLiteral("SELECT SUM(CASE WHEN M.SEGNO = 'DARE' THEN M.IMPORTO ELSE -M.IMPORTO END) FROM MOVIMENTI M "
                                 "JOIN FATTURE F ON F.IDUNICO = M.IDFATTURA WHERE M.ANNO = 2018 AND M.IDCLIENTEFORNITORE <> 0 "
                                 "AND F.TIPODOCUMENTO = '") +
                  QLatin1String(tipo) + QStringLiteral("'")) * (dare ? 1 : -1);
  };
  EXPECT_EQ(soggetti("Parcella emessa", true), 1128.87);
  EXPECT_EQ(saldo("01.04", true), 222.20);
  EXPECT_EQ(saldo("02.03", false), 1128.87);
  EXPECT_EQ(soggetti("Fattura passiva", false), 222.20);
  t = stampaDalMenu(u, f, "btnStampaBilancioContabile", QStringLiteral("01/01/2018"), QStringLiteral("31/12/2018"),
                    QStringLiteral("demo-bilancio"));
  for (const char* conto : {"01\\.05 [^0-9]*1\\.128,87", "01\\.04 [^0-9]*222,20", "02\\.03 [^0-9]*1\\.128,87",
                            "02\\.04 [^0-9]*222,20", "Totali Stato Patrimoniale 1\\.351,07 1\\.351,07"})
    EXPECT_TRUE(t.contains(QRegularExpression(QLatin1String(conto)))) << conto << "\n" << t.toStdString();
  EXPECT_FALSE(t.contains(QStringLiteral("ATTENZIONE")));
}

// The fee-note lists of the demonstration year from the fee-note register's "Stampe"
// menu: the full list and the summary, against the stored documents and VAT rows.
TEST_F(FinestraDemo, ElenchiParcelleDalRegistroDocumenti) {
  shell::RegistraAree();
  shell::MainForm f;
  testsupport::Utente u;
  ASSERT_NO_FATAL_FAILURE(entraComeUtente(u, f));
  db::Session& dati = shared::MainForm()->SessionDATA;
  const auto valore = [&](const QString& sql) { return shared::Arrotonda(2, db::scalar(dati, sql).toDouble()); };
  EXPECT_EQ(valore(QStringLiteral("SELECT SUM(TOTALEDOCUMENTO) FROM FATTURE WHERE ANNO = 2018 AND TIPODOCUMENTO = "
                                  "'Parcella emessa'")),
            1128.87);
  EXPECT_EQ(valore(QStringLiteral("SELECT SUM(IMPONIBILE) FROM RIEPILOGOIVA WHERE CODICEIVA = '22' AND CODPARCELLA IN "
                                  "(SELECT IDUNICO FROM FATTURE WHERE TIPODOCUMENTO = 'Parcella emessa')")),
            892.50);
  EXPECT_EQ(valore(QStringLiteral("SELECT SUM(IMPONIBILE) FROM RIEPILOGOIVA WHERE CODICEIVA = 'E15' AND CODPARCELLA IN "
                                  "(SELECT IDUNICO FROM FATTURE WHERE TIPODOCUMENTO = 'Parcella emessa')")),
            40.02);
  EXPECT_EQ(valore(QStringLiteral("SELECT SUM(TOTALECASSA) FROM FATTURE WHERE ANNO = 2018 AND TIPODOCUMENTO = "
                                  "'Parcella emessa'")),
            42.50);
  // "Registro documenti", "Fatture e parcelle", the year 2018 chosen above its list.
  ASSERT_TRUE(u.clicca(QStringLiteral("Fatture e parcelle")));
  feenotes::RegistroFattureForm* registro = nullptr;
  ASSERT_TRUE(testsupport::attendiFinche([&] { return (registro = f.findChild<feenotes::RegistroFattureForm*>()) != nullptr; }));
  ASSERT_TRUE(annoContabile(u, registro->LookupComboBoxANNO, 2018));
  ASSERT_TRUE(testsupport::attendiFinche([&] { return f.comando(QStringLiteral("btnStampaElenchiParcelleAvvisiPreventivi"))->isEnabled(); }));
  QApplication::processEvents();
  u.fotografa(QStringLiteral("demo-registro-documenti"));

  QString t = stampaDalMenu(u, f, "btnStampaElenchiParcelleAvvisiPreventivi", {}, {}, QStringLiteral("demo-elenco-parcelle"));
  for (const char* atteso : {"ELENCO PARCELLE DELL'ANNO 2018", "FABBRI ELISABETTA", "SARTORI BARBARA", "315,00", "577,50",
                             "TOTALE 892,50 40,02 196,35 1.128,87", "TOTALE PRIVATI 892,50 40,02 196,35 1.128,87",
                             "TOTALE SOGGETTI I.V.A."})
    EXPECT_TRUE(t.contains(QString::fromUtf8(atteso))) << atteso << "\n" << t.toStdString();
  EXPECT_FALSE(t.contains(QStringLiteral("TOTALE SOGGETTI I.V.A. 8"))) << t.toStdString();

  t = stampaDalMenu(u, f, "btnStampaElencoParcelleAvanzato", QStringLiteral("01/01/2018"), QStringLiteral("31/12/2018"),
                    QStringLiteral("demo-quadro-riassuntivo"));
  for (const char* atteso : {"ELENCO PARCELLE DAL 01/01/2018 AL 31/12/2018", "Cassa", "42,50", "892,50", "196,35", "1.128,87"})
    EXPECT_TRUE(t.contains(QString::fromUtf8(atteso))) << atteso << "\n" << t.toStdString();

  // No demonstration fee note bears a withholding: the list is empty, its total 0,00.
  EXPECT_EQ(valore(QStringLiteral("SELECT COUNT(*) FROM FATTURE WHERE TOTALERITACC > 0")), 0);
  t = stampaDalMenu(u, f, "btnStampaElencoRitenuteAcconto", {}, {}, QStringLiteral("demo-ritenute-registro"));
  EXPECT_TRUE(t.contains(QStringLiteral("STAMPA ELENCO RITENUTE D'ACCONTO"))) << t.toStdString();
  EXPECT_TRUE(t.contains(QStringLiteral("Importo RA 0,00"))) << t.toStdString();
  // The contributions: 42,50 to the fund, no INPS, one rate so no breakdown.
  t = stampaDalMenu(u, f, "btnStampaContribPrev", {}, {}, QStringLiteral("demo-contributi-registro"));
  EXPECT_TRUE(t.contains(QStringLiteral("TOTALI 42,50 0,00"))) << t.toStdString();
  EXPECT_FALSE(t.contains(QStringLiteral("di cui"))) << t.toStdString();
  // The same from the double-entry page's "Stampe" menu.
  ASSERT_TRUE(collegamento(u, "Contabilità ordinaria"));
  ASSERT_TRUE(testsupport::attendiFinche([&] { return f.findChild<accounting::pagine::ContabilitaOrdinariaForm*>() != nullptr; }));
  t = stampaDalMenu(u, f, "btnStampaElencoRitenuteAccontoCnt", {}, {}, QStringLiteral("demo-ritenute-contabilita"));
  EXPECT_TRUE(t.contains(QStringLiteral("Importo RA 0,00"))) << t.toStdString();
  EXPECT_FALSE(t.contains(QStringLiteral("(*)"))) << t.toStdString();
  t = stampaDalMenu(u, f, "btnStampaContribPrevCnt", {}, {}, QStringLiteral("demo-contributi-contabilita"));
  EXPECT_TRUE(t.contains(QStringLiteral("TOTALI 42,50 0,00"))) << t.toStdString();

  // The schedule of every kind: the two fee notes and the two purchase invoices by due date.
  db::Query q(&dati);
  q.setSql(QStringLiteral("SELECT SCADENZA, TOTALEDOCUMENTO FROM FATTURE WHERE STAMPATA = ? AND SALDO > 0 AND "
                          "SCADENZA IS NOT NULL ORDER BY SCADENZA, DATA, NUMDOCUMENTO, IDUNICO"));
  q.addBind(true);
  ASSERT_TRUE(q.open());
  QStringList attese;
  for (; !q.eof(); q.next())
    attese << q.value(0).toDate().toString(QStringLiteral("dd/MM/yyyy")) + QStringLiteral(" .*? ") +
                  QRegularExpression::escape(shared::FormattaNumero(2, false, q.value(1).toDouble()));
  EXPECT_EQ(attese.size(), 4);
  t = stampaDalMenu(u, f, "btnStampaScadenzariContabili", {}, {}, QStringLiteral("demo-scadenzario"));
  EXPECT_TRUE(t.contains(QRegularExpression(attese.join(QStringLiteral(".*"))))) << attese.join(QLatin1Char('|')).toStdString() << "\n"
                                                                                  << t.toStdString();
  EXPECT_TRUE(t.contains(QStringLiteral("TOTALE 1.351,07"))) << t.toStdString();

  // The registry of the year: each subject on one row, against the stored documents.
  for (const char* riga : {"FABBRI ELISABETTA", "SARTORI BARBARA"})
    EXPECT_GT(valore(QStringLiteral("SELECT COUNT(*) FROM FATTURE F JOIN SOGGETTI S ON S.CODICE = F.CODICECLIENTE WHERE "
                                    "UPPER(S.COGNOME_RAGSOC || ' ' || S.NOME) = '") +
                     QLatin1String(riga) + QStringLiteral("'")),
              0)
        << riga;
  t = stampaDalMenu(u, f, "btnStampaAnagraficaClientiFornitori", {}, {}, QStringLiteral("demo-anagrafica-clienti"));
  for (const char* atteso : {"ELENCO CLIENTI", "Fabbri Elisabetta", "315,00 40,02 69,30 424,32", "Sartori Barbara",
                             "577,50 127,05 704,55"})
    EXPECT_TRUE(t.contains(QString::fromUtf8(atteso))) << atteso << "\n" << t.toStdString();
  // The suppliers, chosen in the dialog's list.
  QStringList aperti;
  shared::ImpostaApritoreUrl([&](const QUrl& indirizzo) {
    aperti.append(indirizzo.toLocalFile());
    return true;
  });
  const QString anagrafica = testsupport::Utente::pulito(f.comando(QStringLiteral("btnStampaAnagraficaClientiFornitori"))->text());
  u.quandoAppare([&] {
    if (auto* c = u.finestra()->findChild<QComboBox*>(QStringLiteral("cxComboBoxTIPOLOGIA"))) u.scegli(c, c->itemText(1));
    u.fotografa(QStringLiteral("demo-anagrafica-fornitori"));
    u.clicca(QStringLiteral("Stampa"));
  });
  ASSERT_TRUE(u.menu({QStringLiteral("Stampe"), anagrafica}));
  ASSERT_TRUE(u.attendiRisposte());
  shared::ImpostaApritoreUrl({});
  ASSERT_EQ(aperti.size(), 1);
  pdf::TestoPdf fornitori;
  ASSERT_TRUE(fornitori.apri(aperti.first()));
  t = fornitori.testoDocumento(pdf::FormaTesto::Semplice).simplified();
  for (const char* atteso : {"ELENCO FORNITORI", "86,00 18,92 104,92", "96,13 21,15 117,28"})
    EXPECT_TRUE(t.contains(QString::fromUtf8(atteso))) << atteso << "\n" << t.toStdString();
  // The withholding certificates of the whole archive: first "Stampa" without a supplier
  // is refused with a message and the dialog stays.
  // The demonstration's purchases carry no withholding: one invoice is given 20,00 paid on 16/03/2018.
  const qint64 passiva = db::scalar(dati, QStringLiteral("SELECT MIN(IDUNICO) FROM FATTURE WHERE ANNO = 2018 AND "
                                                         "TIPODOCUMENTO = 'Fattura passiva'")).toLongLong();
  ASSERT_GT(passiva, 0);
  {
    db::Query ritenuta(&dati);
    ritenuta.setSql(QStringLiteral("UPDATE FATTURE SET TOTALERITACC = 20, DATAVERSAMENTORA = ? WHERE IDUNICO = ?"));
    ritenuta.addBind(QDate(2018, 3, 16));
    ritenuta.addBind(passiva);
    ASSERT_TRUE(ritenuta.exec());
  }
  const QString totale = shared::FormattaNumero(2, false, valore(QStringLiteral("SELECT TOTALEDOCUMENTO FROM FATTURE WHERE IDUNICO = ") +
                                                                    QString::number(passiva)));
  aperti.clear();
  shared::ImpostaApritoreUrl([&](const QUrl& indirizzo) {
    aperti.append(indirizzo.toLocalFile());
    return true;
  });
  bool rifiutato = false;
  const QString certificazione = testsupport::Utente::pulito(f.comando(QStringLiteral("btnStampaCertificazioneRitenute"))->text());
  u.quandoAppare([&] {
    QWidget* d = u.finestra();
    u.rispondi(QStringLiteral("OK"), QStringLiteral("selezionare il soggetto"));
    ASSERT_TRUE(u.clicca(QStringLiteral("Stampa")));
    rifiutato = u.attendiRisposte() && d->isVisible();
    if (auto* c = d->findChild<QComboBox*>(QStringLiteral("cxComboBoxTIPOSTAMPA"))) u.scegli(c, c->itemText(1));
    u.fotografa(QStringLiteral("demo-certificazioni"));
    u.clicca(QStringLiteral("Stampa"));
    if (d->isVisible()) u.clicca(QStringLiteral("Chiudi"));
  });
  ASSERT_TRUE(u.menu({QStringLiteral("Stampe"), certificazione}));
  ASSERT_TRUE(u.attendiRisposte());
  shared::ImpostaApritoreUrl({});
  EXPECT_TRUE(rifiutato);
  ASSERT_EQ(aperti.size(), 1) << u.messaggi().join(QLatin1Char('|')).toStdString();
  pdf::TestoPdf certificati;
  ASSERT_TRUE(certificati.apri(aperti.first()));
  t = certificati.testoDocumento(pdf::FormaTesto::Semplice).simplified();
  EXPECT_EQ(certificati.numeroPagine(), 1);
  for (const QString& atteso : QStringList{QStringLiteral("CERTIFICAZIONE DEI REDDITI EROGATI E DELLE RITENUTE OPERATE"), QStringLiteral("nell'anno 2018"),
                                QStringLiteral("16/03/2018 Fattura n. "), QStringLiteral("TOTALI: ") + totale + QStringLiteral(" 20,00")})
    EXPECT_TRUE(t.contains(atteso)) << atteso.toStdString() << "\n" << t.toStdString();
}
