// Signing in on a fresh archive of the factory dictionary: the main page, with the
// navigation bar this product shows and the accounting mode of the archive.
#include "Installazione.h"
#include "archive/CreaArchivio.h"
#include "platform/db/Session.h"
#include "platform/db/Table.h"
#include "shared/moduli/Comandi.h"
#include "shell/BarraNavigazione.h"
#include "shell/MainForm.h"
#include "shared/moduli/Pagina.h"
#include "shared/servizi/ServiziAree.h"
#include "subjects/ServiziSoggetti.h"
#include "support/Attesa.h"

#include <QAction>
#include <QComboBox>
#include <QLineEdit>
#include <QMenu>
#include <QTabWidget>
#include <QPushButton>
#include <QStackedWidget>
#include <QTimer>
#include <QToolButton>
#include <QTreeWidget>
#include <gtest/gtest.h>
#include <iostream>

using namespace shared;

namespace {

// Adds to the installation a local archive in a second temporary folder and sets the copied system
// database to point at it. Each test then builds its own MainForm and signs in through entra().
class Accesso : public Installazione {
 protected:
  void SetUp() override {
    Installazione::SetUp();
    ASSERT_TRUE(archivioDir.isValid());
    // Both sessions are local to SetUp, so they are gone before a test builds the main form on the
    // same files.
    db::Session sistema(QStringLiteral("ProvaSistemaAccesso"));
    db::Session dati(QStringLiteral("ProvaDatiAccesso"));
    QString e;
    ASSERT_TRUE(sistema.openFile(dir_.filePath(QStringLiteral("sistema/sistema.db")), &e)) << e.toStdString();
    ASSERT_TRUE(dati.openLocal(archivioDir.path(), &e)) << e.toStdString();
    ASSERT_EQ(archive::CreaTabelleArchivio(dati, sistema, archivioDir.path(), QString(), false, &e),
              archive::EsitoCreazione::Eseguita)
        << e.toStdString();
    // The archive gets the program's own version number, so the two agree when the form opens it.
    ASSERT_TRUE(dati.execute(QStringLiteral("UPDATE VERSIONE SET CURRENTVERSION = ?"),
                             {QString::fromLatin1(VersioneProgramma)}, &e))
        << e.toStdString();
    // The settings name the archive folder, the user and a local connection. This matters because
    // entra() types only the password. The update touches the copy of sistema.db, never the
    // factory file.
    ASSERT_TRUE(sistema.execute(QStringLiteral("UPDATE SETTAGGI SET DATABASE = ?, NOME = ?, CONNESSIONE = ?"),
                                {archivioDir.path(), QStringLiteral("ADMIN"), QStringLiteral("LOCALE")}, &e))
        << e.toStdString();
  }
  // Returns false when either wait runs out, and the callers then print the messages collected by
  // the responder, which usually tell why the sign-in stopped.
  bool entra(shell::MainForm& f) {
    f.resize(1280, 800);
    f.show();
    // The login fields are used only after the start-up timer has stopped, so that its work is not
    // still pending when the button is clicked.
    if (!testsupport::attendiFinche([&] { return !f.TimerINIZIO->isActive(); })) return false;
    f.TextEditPASSWORD->setText(QStringLiteral("TRAVIGLO"));
    f.ButtonLOGIN->click();
    // Reaching page 1 is not enough: the active-page timer must have stopped too, otherwise the
    // checks could look at a page that is still being prepared.
    return testsupport::attendiFinche([&] { return f.PageControlMAIN->currentIndex() == 1 && !f.TimerPAGINAATTIVA->isActive(); });
  }
  QTemporaryDir archivioDir;
};

}  // namespace

TEST_F(Accesso, PaginaPrincipaleDopoLAccesso) {
  shell::MainForm f;
  ASSERT_TRUE(entra(f)) << RisponditoreMessaggi::testi().join(QLatin1Char('|')).toStdString();
  shell::BarraNavigazione* barra = f.NavBarMAIN;
  // isVisibleTo asks whether the group would show once the form is shown, so it also takes hidden
  // parents between the two into account.
  EXPECT_TRUE(barra->gruppo(QStringLiteral("NavBarMAINGroupSOGGETTI"))->isVisibleTo(&f));
  EXPECT_TRUE(barra->gruppo(QStringLiteral("NavBarMAINGroupPARCELLAZIONE"))->isVisibleTo(&f));
  EXPECT_EQ(barra->gruppo(QStringLiteral("NavBarMAINGroupPARCELLAZIONE"))->titolo(), QStringLiteral("Registro documenti"));
  for (const char* nascosto : {"NavBarMAINGroupATTIVITA", "NavBarMAINGroupPRATICHE", "NavBarMAINGroupCONTABILITA",
                               "NavBarMAINGroupIMPOSTE", "NavBarMAINGroupMODULISTICA", "NavBarMAINGroupONERI",
                               "NavBarMAINGroupREPERTORIO"})
    EXPECT_FALSE(barra->gruppo(QLatin1String(nascosto))->isVisibleTo(&f)) << nascosto;
  EXPECT_FALSE(barra->link(QStringLiteral("NavBarMAINItemRICERCHESOGGETTI"))->isVisibleTo(&f));
  EXPECT_EQ(f.TreeListPARCELLAZIONE->topLevelItem(0)->text(0), QStringLiteral("Fatture e parcelle"));
  EXPECT_TRUE(f.TreeListPARCELLAZIONE->topLevelItem(3)->isHidden());
  // A new archive keeps double-entry accounting.
  EXPECT_TRUE(f.btnSelezioneContabilitaOrdinaria->isChecked());
  // Measured against its own group, which is hidden as checked above. Against the form the link
  // would count as hidden whatever its own state, and the check would prove nothing.
  EXPECT_FALSE(barra->link(QStringLiteral("NavBarMAINItemPRIMANOTA"))->isVisibleTo(barra->gruppo(QStringLiteral("NavBarMAINGroupCONTABILITA"))));
  // The enum value doubles as the page index of PageControlNAVBAR.
  EXPECT_EQ(f.PageControlNAVBAR->currentIndex(), PaginaMain::ElencoSoggetti);
  // No area answers the card print in this test: the button waits for one.
  EXPECT_FALSE(f.comando(QStringLiteral("btnStampaScheda"))->isVisible());
  EXPECT_FALSE(f.comando(QStringLiteral("btnLiquidazioneIVAXML"))->isVisible());
  const QString png = QCoreApplication::applicationDirPath() + QStringLiteral("/pagina-principale.png");
  // The result of save is not checked: the picture is for a person to look at and does not decide
  // the test.
  f.grab().save(png);
  std::cout << "schermata: " << png.toStdString() << std::endl;
}

// The areas registered as start-up registers them: the subjects page with its card.
TEST_F(Accesso, PaginaSoggettiConSchedaComeAllAvvio) {
  // Registered before the form is built, as at start-up, so that the form finds the subjects page
  // when it signs in.
  subjects::registraServizi();
  {
    // The block ends before the form is built, so the table and its session are gone by then. The
    // table is declared after the session it points to and is therefore destroyed first.
    db::Session dati(QStringLiteral("ProvaDatiSoggetti"));
    ASSERT_TRUE(dati.openLocal(archivioDir.path()));
    db::Table t;
    t.setSession(&dati);
    t.setTableName(QStringLiteral("SOGGETTI"));
    ASSERT_TRUE(t.open() && t.append());
    for (const auto& [campo, valore] :
         {std::pair{"CODICEUTENTE", "1"}, std::pair{"COGNOME-RAGSOC", "Rossi"}, std::pair{"NOME", "Mario"},
          std::pair{"NATURA", "PERSONA FISICA"}, std::pair{"LDIRES", "Pavia"}, std::pair{"PDIRES", "PV"},
          std::pair{"TELUFF1", "0382 123456"}, std::pair{"CLIENTI", "SI"}, std::pair{"TIPOLOGIA", "10000000"}})
      t.setValue(QLatin1String(campo), QLatin1String(valore));
    ASSERT_TRUE(t.post());
  }
  {
    // The inner block destroys the form before the registrations are emptied below, so no living
    // page loses its services.
    shell::MainForm f;
    ASSERT_TRUE(entra(f)) << RisponditoreMessaggi::testi().join(QLatin1Char('|')).toStdString();
    auto* pagina = f.paginaIncorporata(PaginaMain::ElencoSoggetti);
    ASSERT_NE(pagina, nullptr);
    EXPECT_TRUE(pagina->isVisible());
    auto* scheda = f.findChild<QWidget*>(QStringLiteral("SchedaSoggetto"));
    ASSERT_NE(scheda, nullptr);
    EXPECT_TRUE(scheda->isVisible());
    auto* griglia = f.findChild<QWidget*>(QStringLiteral("GridSOGGETTIDBTableView1"));
    ASSERT_NE(griglia, nullptr);
    EXPECT_TRUE(griglia->isVisible());
    // The menu is built on request for the page in view, so the call has to come before the checks
    // on its name and actions.
    f.ImpostaMenuOperazioni();
    ASSERT_NE(f.ButtonOPERAZIONI->menu(), nullptr);
    EXPECT_EQ(f.ButtonOPERAZIONI->menu()->objectName(), QStringLiteral("PopupMenuSOGGETTI"));
    EXPECT_FALSE(f.ButtonOPERAZIONI->menu()->actions().isEmpty());
    const QString png = QCoreApplication::applicationDirPath() + QStringLiteral("/pagina-soggetti.png");
    f.grab().save(png);
    std::cout << "schermata: " << png.toStdString() << std::endl;
    // The contacts tab with its buttons.
    auto* schede = scheda->findChild<QTabWidget*>(QStringLiteral("PageControlANAGRAFICA"));
    ASSERT_NE(schede, nullptr);
    schede->setCurrentWidget(scheda->findChild<QWidget*>(QStringLiteral("TabSheetRECAPITI")));
    const QString recapiti = QCoreApplication::applicationDirPath() + QStringLiteral("/scheda-recapiti.png");
    scheda->grab().save(recapiti);
    std::cout << "schermata: " << recapiti.toStdString() << std::endl;
  }
  // The registrations are static and outlive this test. Empty functions replace them, so that a
  // later test in the same process starts without the subjects area.
  RegistroPagine::registraIncorporata(PaginaMain::ElencoSoggetti, {});
  ServiziAree::registraCalcoloCodiceFiscale({});
  ServiziAree::registraVerificaCodiceFiscale({});
}
