// The internal mail on the demonstration archive, after MARCO signs in to the real
// main window: the link opens the mailbox with its default folders, a message
// typed into the composing form reaches everyone, and the link counts it.

#include "ProvaDemo.h"

#include "office/NuovaMail.h"
#include "office/PostaForm.h"
#include "shell/BarraNavigazione.h"
#include "shell/MainForm.h"
#include "support/Archivi.h"
#include "support/Attesa.h"
#include "support/DialogoModale.h"

#include <QLineEdit>
#include <QPushButton>
#include <QTableWidget>
#include <QTest>
#include <QTextEdit>
#include <QToolButton>
#include <QTreeWidget>

using namespace primogiorno;

namespace {

class PostaDemo : public ProvaDemo {
 protected:
  QVariant leggi(const QString& sql) {
    QString e;
    return LeggiSuArchivio(GetParam(), archivio, sql, {}, &e);
  }
  QString motore() const { return QString::fromStdString(testsupport::nomeMotore(GetParam())); }
};

TEST_P(PostaDemo, DallaBarraUnMessaggioATutti) {
  shell::MainForm& f = programma->main();
  auto* link = f.NavBarMAIN->link(QStringLiteral("NavBarMAINItemPOSTA"));
  ASSERT_NE(link, nullptr);
  ASSERT_TRUE(link->isVisibleTo(&f));
  f.NavBarMAINLinkClick(f.NavBarMAIN, link);
  office::PostaForm* pagina = nullptr;
  ASSERT_TRUE(testsupport::attendiFinche([&] {
    pagina = f.foglioOspitato() ? f.foglioOspitato()->findChild<office::PostaForm*>() : nullptr;
    return pagina && pagina->isVisible();
  }));
  ASSERT_EQ(pagina->TreeCATPOSTA->topLevelItemCount(), 4);
  EXPECT_EQ(pagina->TreeCATPOSTA->topLevelItem(0)->text(0), QStringLiteral("Posta in arrivo"));
  EXPECT_EQ(link->text(), QStringLiteral("Posta interna"));

  testsupport::quandoAperto([&](QDialog* d) {
    auto* m = qobject_cast<office::NuovaMailForm*>(d);
    ASSERT_NE(m, nullptr);
    QTest::keyClicks(m->EditDESTINATARI, QStringLiteral("tutti"));
    QTest::keyClicks(m->EditOGGETTO, QStringLiteral("Chiusura dello studio"));
    QTest::keyClicks(m->MemoTESTO, QStringLiteral("Lo studio resta chiuso il 24 dicembre."));
    Schermata(m, QStringLiteral("posta-nuovo-") + motore());
    Clicca(m->ButtonINVIA);
  });
  pagina->Trafficator(5, 0);
  const qint64 utenti = leggi(QStringLiteral("SELECT COUNT(*) FROM SOGGETTI WHERE UTENTI = 'SI'")).toLongLong();
  ASSERT_GT(utenti, 0);
  EXPECT_EQ(leggi(QStringLiteral("SELECT COUNT(*) FROM POSTA WHERE TIPO = 8")).toLongLong(), utenti);
  EXPECT_EQ(leggi(QStringLiteral("SELECT COUNT(*) FROM POSTA WHERE TIPO = 7 AND MITTENTE = 'MARCO'")).toLongLong(), 1);
  // MARCO is among everyone: his in-box and the link count the message.
  pagina->aggiorna();
  EXPECT_EQ(pagina->TreeCATPOSTA->topLevelItem(0)->text(0), QStringLiteral("Posta in arrivo (1)"));
  EXPECT_EQ(link->text(), QStringLiteral("Posta interna (1)"));
  EXPECT_EQ(pagina->GridPOSTA->rowCount(), 1);
  Schermata(&f, QStringLiteral("posta-pagina-") + motore());
}

}  // namespace

QUORLEN_SU_OGNI_MOTORE(PostaDemo);
