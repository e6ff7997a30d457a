// The main window on the demonstration archive, made as the development
// installation makes it: the demonstration user signs in and finds the subjects (this
// product's list shows every subject, its group selector off).
#include "accounting/RiepilogoIVA.h"
#include "accounting/ServiziContabilita.h"
#include "accounting/TotaliPrimaNota.h"
#include "archive/AggiornaArchivio.h"
#include "archive/CreaArchivio.h"
#include "archive/PassiVersione.h"
#include "demo/CaricaDatiDimostrativi.h"
#include "shared/Pagina.h"
#include "shared/ServiziAree.h"
#include "shell/MainForm.h"
#include "shell_main/Installazione.h"
#include "subjects/ServiziSoggetti.h"
#include "support/Attesa.h"

#include <QAbstractItemModel>
#include <QLabel>
#include <QLineEdit>
#include <QPushButton>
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
