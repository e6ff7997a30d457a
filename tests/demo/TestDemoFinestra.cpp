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
#include "platform/db/Query.h"
#include "shared/Numeri.h"
#include "shared/Pagina.h"
#include "shared/ServiziAree.h"
#include "shared/Ricerche.h"
#include "shell/Avvio.h"
#include "shell/MainForm.h"
#include "shell_main/Installazione.h"
#include "subjects/ServiziSoggetti.h"
#include "support/Attesa.h"
#include "support/DialogoModale.h"

#include <QAbstractItemModel>
#include <QAction>
#include <QApplication>
#include <QLabel>
#include <QLineEdit>
#include <QPushButton>
#include <QScrollArea>
#include <QStackedWidget>
#include <QTableView>
#include <QTimer>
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
    ASSERT_TRUE(sistema.execute(QStringLiteral("UPDATE SETTAGGI SET DATABASE = ?, NOME = ?, CONNESSIONE = ?"),
                                {archivioDir.path(), QStringLiteral("MARCO"), QStringLiteral("LOCALE")}, &e))
        << e.toStdString();
  }
  void TearDown() override {
    shared::RegistroPagine::registraIncorporata(shared::PaginaMain::ElencoSoggetti, {});
    shared::ServiziAree::registraCalcoloCodiceFiscale({});
    shared::ServiziAree::registraVerificaCodiceFiscale({});
    Installazione::TearDown();
  }
  // The demonstration user signs in, at 1280×800, and the first page is up.
  static void entra(shell::MainForm& f) {
    f.resize(1280, 800);
    f.show();
    ASSERT_TRUE(testsupport::attendiFinche([&] { return !f.TimerINIZIO->isActive(); }));
    f.TextEditPASSWORD->setText(QStringLiteral("DEMO"));
    f.ButtonLOGIN->click();
    ASSERT_TRUE(testsupport::attendiFinche([&] { return f.PageControlMAIN->currentIndex() == 1 && !f.TimerPAGINAATTIVA->isActive(); }))
        << shared::RisponditoreMessaggi::testi().join(QLatin1Char('|')).toStdString();
  }
  QTemporaryDir archivioDir;
};

}  // namespace

TEST_F(FinestraDemo, LUtenteTrovaISoggetti) {
  subjects::registraServizi();
  shell::MainForm f;
  f.resize(1280, 800);
  f.show();
  ASSERT_TRUE(testsupport::attendiFinche([&] { return !f.TimerINIZIO->isActive(); }));
  EXPECT_EQ(f.TextEditUTENTE->text(), QStringLiteral("MARCO"));
  f.TextEditPASSWORD->setText(QStringLiteral("DEMO"));
  f.ButtonLOGIN->click();
  ASSERT_TRUE(testsupport::attendiFinche([&] { return f.PageControlMAIN->currentIndex() == 1 && !f.TimerPAGINAATTIVA->isActive(); }))
      << shared::RisponditoreMessaggi::testi().join(QLatin1Char('|')).toStdString();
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

// A practice opened from another page (the agenda, a subject's practices) is hosted by
// the main window through the program's own service, and fits it: opening it does not
// make the window grow (the shell's own navigation already sets its least size), the
// practice scrolls inside the page and its parties grid, with the client, can be
// brought into view.
TEST_F(FinestraDemo, LaPraticaStaNellaFinestra) {
  shell::RegistraAree();
  shell::MainForm f;
  ASSERT_NO_FATAL_FAILURE(entra(f));
  const auto& apri = shared::ServiziAree::azioniRecord().apriPagina;
  ASSERT_TRUE(apri);
  const qint64 pratica = 1;
  QApplication::processEvents();
  const QSize prima = f.size();
  ASSERT_TRUE(apri(int(-pratica)));
  QApplication::processEvents();
  auto* scorrimento = f.findChild<QScrollArea*>(QStringLiteral("PanelEDITORPRATICA"));
  ASSERT_NE(scorrimento, nullptr);
  auto* titolo = f.findChild<QLabel*>(QStringLiteral("TitoloPanelRovivPRATICHE"));
  ASSERT_NE(titolo, nullptr);
  EXPECT_EQ(titolo->text().trimmed(), shared::DescrizionePratica(pratica));
  EXPECT_LE(f.width(), prima.width());
  EXPECT_LE(f.height(), prima.height());
  auto* parti = f.findChild<QTableView*>(QStringLiteral("GridPARTI"));
  ASSERT_NE(parti, nullptr);
  ASSERT_TRUE(parti->model());
  EXPECT_GT(parti->model()->rowCount(), 0);
  scorrimento->ensureWidgetVisible(parti);
  QApplication::processEvents();
  const QRect visibile = scorrimento->viewport()->rect();
  const QRect griglia(parti->mapTo(scorrimento->viewport(), QPoint(0, 0)), parti->size());
  EXPECT_TRUE(visibile.intersects(griglia));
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
  ASSERT_NO_FATAL_FAILURE(entra(f));
  db::Session& dati = shared::MainForm()->SessionDATA;
  const auto valore = [&](const QString& sql) { return db::scalar(dati, sql); };
  ASSERT_FALSE(valore(QStringLiteral("SELECT PRIMANOTA FROM PARAMETRI")).toBool());
  const int prima = valore(QStringLiteral("SELECT COUNT(*) FROM MOVIMENTI WHERE IDFATTURA = 1")).toInt();
  shared::AnnoContabile = 2018;
  ASSERT_TRUE(shared::ServiziAree::azioniRecord().apriPagina(shared::TipoPagina::ContabilitaOrdinaria));
  auto* pagina = f.findChild<accounting::pagine::ContabilitaOrdinariaForm*>();
  ASSERT_NE(pagina, nullptr);
  pagina->PageControl->setCurrentIndex(0);
  ASSERT_TRUE(pagina->TablePARCELLE.locate(QStringLiteral("IDUNICO"), {1}));
  auto* incasso = pagina->findChild<QAction*>(QStringLiteral("Incassoparcella1"));
  ASSERT_NE(incasso, nullptr);
  EXPECT_TRUE(incasso->isEnabled());
  QString dialogo;
  testsupport::quandoAperto([&](QDialog* d) {
    dialogo = d->metaObject()->className();
    if (auto* ok = d->findChild<QPushButton*>(QStringLiteral("ButtonOK"))) ok->click();
    else d->reject();
  });
  incasso->trigger();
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
