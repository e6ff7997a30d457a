// The internal mail on the demonstration archive, after MARCO signs in to the real
// main window, through the user driver: the link opens the mailbox with its default
// folders; on the empty in-box the operations on a message are off in the grid's
// menu; a message typed into the composing form from "Nuovo messaggio" reaches
// everyone, the link counts it, and "Segna come già letto" on it clears the count.

#include "ProvaDemo.h"

#include "office/NuovaMail.h"
#include "office/PostaForm.h"
#include "platform/pdf/TestoPdf.h"
#include "shared/dati/FileSistema.h"
#include "shell/BarraNavigazione.h"
#include "shell/MainForm.h"
#include "support/Archivi.h"
#include "support/Attesa.h"
#include "support/Utente.h"

#include <QApplication>
#include <QLineEdit>
#include <QUrl>
#include <QPushButton>
#include <QTableWidget>
#include <QTextEdit>
#include <QToolButton>
#include <QTreeWidget>

using namespace primogiorno;
using testsupport::Utente;

namespace {

class PostaDemo : public ProvaDemoUtente {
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
  ASSERT_TRUE(u.clicca(QStringLiteral("Posta interna")));
  office::PostaForm* pagina = paginaOspitata<office::PostaForm>();
  ASSERT_NE(pagina, nullptr);
  ASSERT_EQ(pagina->TreeCATPOSTA->topLevelItemCount(), 4);
  EXPECT_EQ(pagina->TreeCATPOSTA->topLevelItem(0)->text(0), QStringLiteral("Posta in arrivo"));
  EXPECT_EQ(link->text(), QStringLiteral("Posta interna"));

  // No message in the in-box: what works on one is off; a new message is not.
  ASSERT_EQ(pagina->GridPOSTA->rowCount(), 0);
  u.falliscoSuRifiuto(false);
  for (const char* voce : {"Segna come già letto", "Segna come da leggere", "Elimina", "Rispondi all'autore", "Inoltra messaggio",
                           "Stampa messaggio"}) {
    EXPECT_FALSE(u.menuContestuale(pagina->GridPOSTA->viewport(), QPoint(-1, -1), {QString::fromUtf8(voce)})) << voce;
    EXPECT_TRUE(u.ultimoRifiuto().contains(QStringLiteral("è disabilitata"))) << u.ultimoRifiuto().toStdString();
  }
  u.falliscoSuRifiuto(true);

  bool composta = false;
  u.quandoAppare([&] {
    auto* m = dynamic_cast<office::NuovaMailForm*>(u.finestra());
    composta = m != nullptr;
    ASSERT_NE(m, nullptr);
    ASSERT_TRUE(u.compila(m->EditDESTINATARI, QStringLiteral("tutti")));
    ASSERT_TRUE(u.compila(m->EditOGGETTO, QStringLiteral("Chiusura dello studio")));
    ASSERT_TRUE(u.compila(m->MemoTESTO, QStringLiteral("Lo studio resta chiuso il 24 dicembre."), false));
    u.fotografa(QStringLiteral("posta-nuovo-") + motore());
    ASSERT_TRUE(u.clicca(QStringLiteral("Invia")));
  });
  ASSERT_TRUE(u.menuContestuale(pagina->GridPOSTA->viewport(), QPoint(-1, -1), {QStringLiteral("Nuovo messaggio")}));
  ASSERT_TRUE(u.attendiRisposte());
  ASSERT_TRUE(composta);
  const qint64 utenti = leggi(QStringLiteral("SELECT COUNT(*) FROM SOGGETTI WHERE UTENTI = 'SI'")).toLongLong();
  ASSERT_GT(utenti, 0);
  EXPECT_EQ(leggi(QStringLiteral("SELECT COUNT(*) FROM POSTA WHERE TIPO = 8")).toLongLong(), utenti);
  EXPECT_EQ(leggi(QStringLiteral("SELECT COUNT(*) FROM POSTA WHERE TIPO = 7 AND MITTENTE = 'MARCO'")).toLongLong(), 1);
  // MARCO is among everyone: his in-box and the link count the message.
  ASSERT_TRUE(testsupport::attendiFinche([&] { return pagina->GridPOSTA->rowCount() == 1; }));
  EXPECT_EQ(pagina->TreeCATPOSTA->topLevelItem(0)->text(0), QStringLiteral("Posta in arrivo (1)"));
  EXPECT_EQ(link->text(), QStringLiteral("Posta interna (1)"));
  u.fotografa(QStringLiteral("posta-pagina-") + motore());
  // On the message the operations are on: marked read, the counts go.
  ASSERT_TRUE(u.menuContestuale(pagina->GridPOSTA, pagina->GridPOSTA->model()->index(0, 3), {QStringLiteral("Segna come già letto")}));
  EXPECT_EQ(pagina->TreeCATPOSTA->topLevelItem(0)->text(0), QStringLiteral("Posta in arrivo"));
  EXPECT_EQ(link->text(), QStringLiteral("Posta interna"));
}

// The print menu's "Stampa messaggio ...": off while no message is chosen; on the
// message chosen in the in-box, its PDF opens with the header and the text.
TEST_P(PostaDemo, StampaDelMessaggioDalMenuStampe) {
  QStringList aperti;
  shared::ImpostaApritoreUrl([&](const QUrl& url) {
    aperti << url.toLocalFile();
    return true;
  });
  ASSERT_TRUE(u.clicca(QStringLiteral("Posta interna")));
  office::PostaForm* pagina = paginaOspitata<office::PostaForm>();
  ASSERT_NE(pagina, nullptr);
  const QStringList stampa{QStringLiteral("Stampe"), QStringLiteral("Stampa messaggio ...")};
  u.falliscoSuRifiuto(false);
  EXPECT_FALSE(u.menu(stampa));
  EXPECT_TRUE(u.ultimoRifiuto().contains(QStringLiteral("è disabilitata"))) << u.ultimoRifiuto().toStdString();
  u.falliscoSuRifiuto(true);
  if (QApplication::activePopupWidget()) u.premi(Qt::Key_Escape);
  if (QApplication::activePopupWidget()) u.premi(Qt::Key_Escape);

  u.quandoAppare([&] {
    auto* m = dynamic_cast<office::NuovaMailForm*>(u.finestra());
    ASSERT_NE(m, nullptr);
    ASSERT_TRUE(u.compila(m->EditDESTINATARI, QStringLiteral("MARCO")));
    ASSERT_TRUE(u.compila(m->EditOGGETTO, QStringLiteral("Sopralluogo")));
    ASSERT_TRUE(u.compila(m->MemoTESTO, QStringLiteral("Domani alle 9 in via Corta."), false));
    ASSERT_TRUE(u.clicca(QStringLiteral("Invia")));
  });
  ASSERT_TRUE(u.menuContestuale(pagina->GridPOSTA->viewport(), QPoint(-1, -1), {QStringLiteral("Nuovo messaggio")}));
  ASSERT_TRUE(u.attendiRisposte()) << messaggi();
  ASSERT_TRUE(testsupport::attendiFinche([&] { return pagina->GridPOSTA->rowCount() == 1; }));
  ASSERT_TRUE(u.cliccaCella(pagina->GridPOSTA, pagina->GridPOSTA->model()->index(0, 3)));
  ASSERT_TRUE(u.menu(stampa));
  shared::ImpostaApritoreUrl({});
  ASSERT_EQ(aperti.size(), 1) << messaggi();
  pdf::TestoPdf t;
  ASSERT_TRUE(t.apri(aperti.first()));
  const QString testo = t.testoDocumento(pdf::FormaTesto::Semplice);
  for (const char* atteso : {"Da:", "MARCO", "Oggetto:", "Sopralluogo", "Domani alle 9 in via Corta.", "Pagina 1 di 1"})
    EXPECT_TRUE(testo.contains(QLatin1String(atteso))) << atteso << "\n" << testo.toStdString();
  u.fotografa(QStringLiteral("posta-stampa-") + motore());
}

}  // namespace

QUORLEN_SU_OGNI_MOTORE(PostaDemo);
