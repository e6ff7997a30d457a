// The internal mail as the studio's users meet it on the demonstration archive, from
// the main window after the sign-in, every box a real one: a second user made in the
// users' window writes to the administrator through the composing form (the
// recipients typed and picked, part of the body in bold) and the administrator, signed
// in after him, finds it counted on the navigation link and answers or forwards it; on
// the mailbox page, dwelling on a message marks it read, the focused message is printed,
// the selection goes to the trash and from there, after the question, for good; the
// folder tree's menu makes, renames and deletes the user's categories.
#include "digitazione/AccessoConDiritti.h"
#include "digitazione/DallAccesso.h"
#include "office_demo/FileAperti.h"

#include "office/NuovaMail.h"
#include "office/PostaForm.h"
#include "office/PostaInterna.h"
#include "platform/pdf/TestoPdf.h"
#include "shared/dati/FileSistema.h"
#include "shell/BarraNavigazione.h"

#include <QLineEdit>
#include <QListWidget>
#include <QTableWidget>
#include <QTextCursor>
#include <QTextDocument>
#include <QTextEdit>
#include <QToolButton>
#include <QTreeWidget>
#include <QUrl>

namespace {

class PercorsoPosta : public prova::DallAccesso {
 protected:
  std::string detti() const { return u.messaggi().join(QLatin1Char('|')).toStdString(); }
  qint64 n(const QString& sql, const QVariantList& p = {}) { return leggi(sql, p).toLongLong(); }
  qint64 codice(const QString& login) { return n(QStringLiteral("SELECT CODICE FROM SOGGETTI WHERE LOGIN = ?"), {login}); }
  qint64 cartella(const QString& login, int tipo) {
    return n(QStringLiteral("SELECT IDUNICO FROM POSTA WHERE IDUTENTE = ? AND TIPO = ? AND PADRE = 0"), {codice(login), tipo});
  }
  qint64 daLeggere(qint64 c) { return n(QStringLiteral("SELECT NUMMSGDALEGGERE FROM POSTA WHERE IDUNICO = ?"), {c}); }
  // Every folder's count equals its unread messages; every message's kind agrees with LETTO.
  void verificaConteggi() {
    EXPECT_EQ(n(QStringLiteral("SELECT COUNT(*) FROM POSTA c WHERE c.TIPO NOT IN (7, 8) AND c.NUMMSGDALEGGERE <> "
                               "(SELECT COUNT(*) FROM POSTA m WHERE m.PADRE = c.IDUNICO AND m.TIPO = 8)")),
              0);
    EXPECT_EQ(n(QStringLiteral("SELECT COUNT(*) FROM POSTA WHERE (TIPO = 7 AND LETTO = ?) OR (TIPO = 8 AND LETTO = ?)"), {false, true}),
              0);
  }
  // "Posta interna" in the navigation: the mailbox page once it shows, else null.
  office::PostaForm* posta() {
    shell::MainForm& f = programma->main();
    if (!u.clicca(f.NavBarMAIN->link(QStringLiteral("NavBarMAINItemPOSTA")))) return nullptr;
    office::PostaForm* p = nullptr;
    testsupport::attendiFinche([&] {
      p = f.foglioOspitato() ? f.foglioOspitato()->findChild<office::PostaForm*>() : nullptr;
      return p && p->isVisible();
    });
    return p && p->isVisible() ? p : nullptr;
  }
  QString voceNavigazione() { return programma->main().NavBarMAIN->link(QStringLiteral("NavBarMAINItemPOSTA"))->text(); }
  // The composing form, opened by `apri` (a command of the page); `azione` acts in it.
  void componi(const std::function<void()>& apri, const std::function<void(office::NuovaMailForm*)>& azione) {
    bool vista = false;
    u.quandoAppare(
        [&] {
          auto* m = dynamic_cast<office::NuovaMailForm*>(u.finestra());
          ASSERT_NE(m, nullptr) << u.titolo().toStdString();
          vista = true;
          azione(m);
        },
        QStringLiteral("Nuovo messaggio di posta"));
    apri();
    ASSERT_TRUE(u.attendiRisposte()) << detti();
    ASSERT_TRUE(vista);
  }
  // A message typed from the grid's "Nuovo messaggio" and sent.
  void scriviMessaggio(office::PostaForm* p, const QString& destinatari, const QString& oggetto, const QString& testo) {
    componi([&] { u.menuContestuale(p->GridPOSTA->viewport(), QPoint(-1, -1), {QStringLiteral("Nuovo messaggio")}); },
            [&](office::NuovaMailForm* m) {
              u.compila(m->EditDESTINATARI, destinatari);
              u.compila(m->EditOGGETTO, oggetto);
              u.compila(m->MemoTESTO, testo, false);
              u.clicca(QStringLiteral("Invia"));
            });
  }
  // The grid's row of that subject clicked, then the grid's pop-up entry.
  void sulMessaggio(office::PostaForm* p, int riga, const QString& voce) {
    ASSERT_TRUE(u.cliccaCella(p->GridPOSTA, p->GridPOSTA->model()->index(riga, 3)));
    ASSERT_TRUE(u.menuContestuale(p->GridPOSTA, p->GridPOSTA->model()->index(riga, 3), {voce}));
  }
  QTreeWidgetItem* inCartelle(office::PostaForm* p, int i) { return p->TreeCATPOSTA->topLevelItem(i); }
  // The top folder at row `i` of the tree clicked; true once the page shows its messages.
  bool apriCartella(office::PostaForm* p, int i) {
    const qint64 id = inCartelle(p, i)->data(0, Qt::UserRole).toLongLong();
    return u.clicca(p->TreeCATPOSTA->viewport(), p->TreeCATPOSTA->visualItemRect(inCartelle(p, i)).center()) &&
           testsupport::attendiFinche([&] { return p->cartellaCorrente() == id; });
  }
};

// LUCA, a second user made by the administrator, writes to "marco; luca": the box turns
// the letters upper case; the picker, opened on that text, ticks both logins, and what
// is ticked there in list order comes back; "Annulla" changes nothing. Sent to MARCO and
// to LUCA's group "studio". MARCO, signed in
// after him, sees "(1)" on the link and the in-box; the reply proposes LUCA and "Re: ",
// the forward nobody and "I: ", both quoting the message with its bold part.
TEST_P(PercorsoPosta, DaUnUtenteAllAltroConRispostaEInoltro) {
  shell::MainForm& f = programma->main();
  ASSERT_TRUE(prova::AccediConDiritti(u, f, QStringLiteral("LUCA"), std::vector<prova::Diritti>{})) << detti();
  const qint64 marco = codice(QStringLiteral("MARCO")), luca = codice(QStringLiteral("LUCA"));
  ASSERT_GT(luca, marco);
  office::PostaForm* p = posta();
  ASSERT_NE(p, nullptr);
  // LUCA's first visit gives him the four default folders.
  EXPECT_EQ(n(QStringLiteral("SELECT COUNT(*) FROM POSTA WHERE IDUTENTE = ? AND PADRE = 0 AND TIPO IN (1, 2, 3, 4)"), {luca}), 4);
  ASSERT_EQ(p->TreeCATPOSTA->topLevelItemCount(), 4);
  EXPECT_EQ(inCartelle(p, 0)->text(0), QStringLiteral("Posta in arrivo"));

  componi([&] { u.menuContestuale(p->GridPOSTA->viewport(), QPoint(-1, -1), {QStringLiteral("Nuovo messaggio")}); },
          [&](office::NuovaMailForm* m) {
            ASSERT_TRUE(u.compila(m->EditDESTINATARI, QStringLiteral("marco; luca"), false));
            EXPECT_EQ(m->EditDESTINATARI->text(), QStringLiteral("MARCO; LUCA"));
            // The picker: the users' logins in the order of their index, the groups (the users'
            // window gives a new user the group "STUDIO"; MARCO has none), then "TUTTI".
            QStringList voci;
            QList<bool> spunte;
            u.quandoAppare(
                [&] {
                  auto* l = u.finestra()->findChild<QListWidget*>(QStringLiteral("CheckListDESTINATARI"));
                  ASSERT_NE(l, nullptr);
                  for (int i = 0; i < l->count(); ++i) {
                    voci << l->item(i)->text();
                    spunte << (l->item(i)->checkState() == Qt::Checked);
                  }
                  ASSERT_EQ(l->count(), 4);
                  // MARCO unticked, "TUTTI" ticked.
                  u.spuntaCella(l, l->model()->index(1, 0));
                  u.spuntaCella(l, l->model()->index(3, 0));
                  u.clicca(QStringLiteral("OK"));
                },
                QStringLiteral("Destinatari del messaggio di posta"));
            ASSERT_TRUE(u.clicca(m->ButtonDESTINATARI));
            ASSERT_TRUE(u.attendiRisposte()) << detti();
            EXPECT_EQ(voci, (QStringList{"LUCA", "MARCO", "STUDIO", "TUTTI"}));
            EXPECT_EQ(spunte, (QList<bool>{true, true, false, false}));
            EXPECT_EQ(m->EditDESTINATARI->text(), QStringLiteral("LUCA; TUTTI"));
            u.quandoAppare([&] { u.clicca(QStringLiteral("Annulla")); }, QStringLiteral("Destinatari del messaggio di posta"));
            ASSERT_TRUE(u.clicca(m->ButtonDESTINATARI));
            ASSERT_TRUE(u.attendiRisposte()) << detti();
            EXPECT_EQ(m->EditDESTINATARI->text(), QStringLiteral("LUCA; TUTTI"));
            // MARCO by his login, LUCA through his group, typed in small letters.
            ASSERT_TRUE(u.compila(m->EditDESTINATARI, QStringLiteral("marco; studio")));
            ASSERT_TRUE(u.compila(m->EditOGGETTO, QStringLiteral("Riunione")));
            ASSERT_TRUE(u.compila(m->MemoTESTO, QStringLiteral("Domani alle 10"), false));
            ASSERT_TRUE(u.clicca(m->ButtonBOLD));
            ASSERT_TRUE(u.scrivi(QStringLiteral(" in punto")));
            u.fotografa(QStringLiteral("posta-componi-") + motore());
            u.clicca(QStringLiteral("Invia"));
          });
  ASSERT_FALSE(HasFatalFailure());
  // One copy in each in-box (MARCO, who had not opened the mail yet, got his folders
  // with it), one in LUCA's sent folder.
  const QString copie = QStringLiteral("SELECT COUNT(*) FROM POSTA WHERE IDUTENTE = ? AND PADRE = ? AND TIPO = ? AND MITTENTE = 'LUCA'");
  EXPECT_EQ(n(copie, {marco, cartella(QStringLiteral("MARCO"), 1), 8}), 1);
  EXPECT_EQ(n(copie, {luca, cartella(QStringLiteral("LUCA"), 1), 8}), 1);
  EXPECT_EQ(n(copie, {luca, cartella(QStringLiteral("LUCA"), 2), 7}), 1);
  // The body is stored as RTF, its text with it.
  const QString corpo = leggi(QStringLiteral("SELECT TESTO FROM POSTA WHERE IDUTENTE = ? AND TIPO = 8"), {marco});
  EXPECT_TRUE(corpo.startsWith(QStringLiteral("{\\rtf"))) << corpo.toStdString();
  EXPECT_TRUE(corpo.contains(QStringLiteral("Domani alle 10"))) << corpo.toStdString();
  verificaConteggi();

  ASSERT_TRUE(prova::Disconnetti(u, f));
  ASSERT_TRUE(prova::AccediCome(u, f, QStringLiteral("MARCO"), QStringLiteral("DEMO"), false)) << detti();
  EXPECT_EQ(voceNavigazione(), QStringLiteral("Posta interna (1)"));
  p = posta();
  ASSERT_NE(p, nullptr);
  EXPECT_EQ(inCartelle(p, 0)->text(0), QStringLiteral("Posta in arrivo (1)"));
  ASSERT_EQ(p->GridPOSTA->rowCount(), 1);

  // A reply proposes the sender and "Re: "; a forward leaves the recipients empty.
  for (auto [voce, oggetto, dest, riga] : {std::tuple{"Rispondi all'autore", "Re: Riunione", "LUCA", "Messaggio precedente"},
                                           {"Inoltra messaggio", "I: Riunione", "", "Messaggio inoltrato"}}) {
    componi([&, voce = voce] { sulMessaggio(p, 0, QString::fromUtf8(voce)); },
            [&, oggetto = oggetto, dest = dest, riga = riga](office::NuovaMailForm* m) {
              EXPECT_EQ(m->EditOGGETTO->text(), QLatin1String(oggetto));
              EXPECT_EQ(m->EditDESTINATARI->text(), QLatin1String(dest));
              const QStringList righe = m->MemoTESTO->toPlainText().split(QLatin1Char('\n'));
              EXPECT_TRUE(righe.value(2).contains(QLatin1String(riga))) << righe.join(QLatin1Char('|')).toStdString();
              EXPECT_EQ(righe.value(4), QStringLiteral("DA: LUCA"));
              // Sent on the archive's today, 30 November 2018.
              EXPECT_TRUE(righe.value(5).startsWith(QStringLiteral("Spedito il 30 novembre 2018 alle ore "))) << righe.value(5).toStdString();
              EXPECT_EQ(righe.value(6), QStringLiteral("A: MARCO; STUDIO"));
              EXPECT_EQ(righe.value(7), QStringLiteral("Oggetto: Riunione"));
              EXPECT_TRUE(m->MemoTESTO->toPlainText().contains(QStringLiteral("Domani alle 10 in punto")));
              EXPECT_GE(m->MemoTESTO->document()->find(QStringLiteral("in punto")).charFormat().fontWeight(), QFont::Bold);
              EXPECT_LT(m->MemoTESTO->document()->find(QStringLiteral("Domani")).charFormat().fontWeight(), QFont::Bold);
              u.clicca(QStringLiteral("Annulla"));
            });
    ASSERT_FALSE(HasFatalFailure());
  }
  // Nothing more was written by the two cancelled forms.
  EXPECT_EQ(n(QStringLiteral("SELECT COUNT(*) FROM POSTA WHERE TIPO IN (7, 8)")), 3);
  verificaConteggi();
}

// Three messages MARCO wrote to himself: the in-box counts them, unread in bold; the
// one dwelt on for two ticks of the reading timer is marked read, in the tree and on
// the link; printed, its header and body come back from the PDF; the three, two unread,
// go to "Posta eliminata" with their count; there, deleting asks first, and they go.
TEST_P(PercorsoPosta, LetturaStampaEdEliminazione) {
  primogiorno::FileAperti aperti;
  office::PostaForm* p = posta();
  ASSERT_NE(p, nullptr);
  // Written from the sent folder, so that no message of the in-box is dwelt on meanwhile.
  ASSERT_TRUE(apriCartella(p, 1));
  for (int i = 0; i < 3; ++i) {
    scriviMessaggio(p, QStringLiteral("MARCO"), QStringLiteral("Sopralluogo"), QStringLiteral("Alle 9"));
    ASSERT_FALSE(HasFatalFailure());
  }
  EXPECT_EQ(p->GridPOSTA->rowCount(), 3);
  const qint64 in = cartella(QStringLiteral("MARCO"), 1), cestino = cartella(QStringLiteral("MARCO"), 4);
  EXPECT_EQ(daLeggere(in), 3);
  EXPECT_EQ(inCartelle(p, 0)->text(0), QStringLiteral("Posta in arrivo (3)"));
  EXPECT_EQ(voceNavigazione(), QStringLiteral("Posta interna (3)"));
  ASSERT_TRUE(apriCartella(p, 0));
  ASSERT_EQ(p->GridPOSTA->rowCount(), 3);
  EXPECT_TRUE(p->GridPOSTA->item(2, 3)->font().bold());

  // Dwelling on the first message: read after two ticks of 1.5 seconds.
  ASSERT_TRUE(u.cliccaCella(p->GridPOSTA, p->GridPOSTA->model()->index(0, 3)));
  ASSERT_TRUE(testsupport::attendiFinche([&] { return daLeggere(in) == 2; }, 10000));
  EXPECT_TRUE(testsupport::attendiFinche([&] { return inCartelle(p, 0)->text(0) == QStringLiteral("Posta in arrivo (2)"); }));
  EXPECT_EQ(voceNavigazione(), QStringLiteral("Posta interna (2)"));
  EXPECT_FALSE(p->GridPOSTA->item(0, 3)->font().bold());
  u.fotografa(QStringLiteral("posta-pagina-") + motore());

  // The focused message printed.
  sulMessaggio(p, 0, QStringLiteral("Stampa messaggio"));
  ASSERT_EQ(aperti.elenco.size(), 1);
  const QString letto = pdf::testoFile(aperti.elenco.first(), pdf::FormaTesto::Semplice);
  for (const char* atteso : {"Da:", "MARCO", "Oggetto:", "Sopralluogo", "Alle 9", "Pagina 1 di 1"})
    EXPECT_TRUE(letto.contains(QLatin1String(atteso))) << atteso << " in " << letto.toStdString();

  // Three selected, two unread, go to the trash.
  ASSERT_TRUE(u.cliccaCella(p->GridPOSTA, p->GridPOSTA->model()->index(0, 3)));
  ASSERT_TRUE(u.premi(Qt::Key_A, Qt::ControlModifier));
  ASSERT_EQ(p->messaggiSelezionati().size(), 3);
  // Ctrl+Del: a right click would leave one row selected.
  ASSERT_TRUE(u.premi(Qt::Key_Delete, Qt::ControlModifier));
  EXPECT_EQ(daLeggere(in), 0);
  EXPECT_EQ(daLeggere(cestino), 2);
  EXPECT_EQ(p->GridPOSTA->rowCount(), 0);
  EXPECT_EQ(inCartelle(p, 3)->text(0), QStringLiteral("Posta eliminata (2)"));
  verificaConteggi();

  // In the trash deleting asks first.
  ASSERT_TRUE(apriCartella(p, 3));
  ASSERT_EQ(p->GridPOSTA->rowCount(), 3);
  ASSERT_TRUE(u.cliccaCella(p->GridPOSTA, p->GridPOSTA->model()->index(0, 3)));
  ASSERT_TRUE(u.premi(Qt::Key_A, Qt::ControlModifier));
  u.rispondi(QStringLiteral("OK"), QStringLiteral("Eliminare il messaggio di posta in modo definitivo?"));
  ASSERT_TRUE(u.premi(Qt::Key_Delete, Qt::ControlModifier));
  ASSERT_TRUE(u.attendiRisposte()) << detti();
  // Only MARCO's three sent copies are left.
  EXPECT_EQ(n(QStringLiteral("SELECT COUNT(*) FROM POSTA WHERE TIPO IN (7, 8) AND IDUTENTE = ?"), {codice(QStringLiteral("MARCO"))}), 3);
  EXPECT_EQ(n(QStringLiteral("SELECT COUNT(*) FROM POSTA WHERE PADRE IN (?, ?)"), {in, cestino}), 0);
  EXPECT_EQ(voceNavigazione(), QStringLiteral("Posta interna"));
  verificaConteggi();
}

// The folder tree's menu: "Nuova categoria" on the in-box adds a top category of that
// name (the proposed "Nuova categoria" typed over), "Nuova sottocategoria" on it one
// below, "Rinomina" renames that one; on a default folder neither "Rinomina" nor
// "Elimina" is offered; the category deleted after the question takes its
// sub-category with it.
TEST_P(PercorsoPosta, CategorieDalMenuDelleCartelle) {
  office::PostaForm* p = posta();
  ASSERT_NE(p, nullptr);
  const qint64 marco = codice(QStringLiteral("MARCO"));
  QTreeWidget* t = p->TreeCATPOSTA;
  // A text dialog of that title: the proposed name read, `nome` typed over it, OK.
  const auto chiedi = [&](const QString& titolo, const QString& nome, QString* proposto) {
    u.quandoAppare(
        [this, nome, proposto] {
          auto* campo = u.finestra()->findChild<QLineEdit*>();
          ASSERT_NE(campo, nullptr);
          if (proposto) *proposto = campo->text();
          u.compila(campo, nome, false);
          u.clicca(QStringLiteral("OK"));
        },
        titolo);
  };
  const auto voce = [&](const QModelIndex& i, const QString& comando) { return u.menuContestuale(t, i, {comando}); };
  QString proposto;
  chiedi(QStringLiteral("Nuova categoria"), QStringLiteral("Cantieri"), &proposto);
  ASSERT_TRUE(voce(t->model()->index(0, 0), QStringLiteral("Nuova categoria")));
  ASSERT_TRUE(u.attendiRisposte()) << detti();
  EXPECT_EQ(proposto, QStringLiteral("Nuova categoria"));
  const qint64 cat = n(QStringLiteral("SELECT IDUNICO FROM POSTA WHERE IDUTENTE = ? AND TIPO = 6 AND PADRE = 0 AND OGGETTO = 'Cantieri'"),
                       {marco});
  ASSERT_GT(cat, 0);
  ASSERT_EQ(t->topLevelItemCount(), 5);
  EXPECT_EQ(p->cartellaCorrente(), cat);
  const QModelIndex cantieri = t->model()->index(4, 0);
  EXPECT_EQ(cantieri.data().toString(), QStringLiteral("Cantieri"));

  chiedi(QStringLiteral("Nuova categoria"), QStringLiteral("Via Roma"), nullptr);
  ASSERT_TRUE(voce(cantieri, QStringLiteral("Nuova sottocategoria")));
  ASSERT_TRUE(u.attendiRisposte()) << detti();
  const qint64 sotto = n(QStringLiteral("SELECT IDUNICO FROM POSTA WHERE TIPO = 6 AND PADRE = ? AND OGGETTO = 'Via Roma'"), {cat});
  ASSERT_GT(sotto, 0);
  ASSERT_EQ(t->topLevelItem(4)->childCount(), 1);

  chiedi(QStringLiteral("Rinomina categoria"), QStringLiteral("Via Po"), &proposto);
  ASSERT_TRUE(voce(t->model()->index(0, 0, t->model()->index(4, 0)), QStringLiteral("Rinomina")));
  ASSERT_TRUE(u.attendiRisposte()) << detti();
  EXPECT_EQ(proposto, QStringLiteral("Via Roma"));
  EXPECT_EQ(leggi(QStringLiteral("SELECT OGGETTO FROM POSTA WHERE IDUNICO = ?"), {sotto}), QStringLiteral("Via Po"));
  u.fotografa(QStringLiteral("posta-categorie-") + motore());

  u.falliscoSuRifiuto(false);
  for (const char* comando : {"Rinomina", "Elimina"}) {
    EXPECT_FALSE(voce(t->model()->index(0, 0), QString::fromUtf8(comando))) << comando;
    EXPECT_TRUE(u.ultimoRifiuto().contains(QStringLiteral("è disabilitata"))) << u.ultimoRifiuto().toStdString();
  }
  u.falliscoSuRifiuto(true);

  u.rispondi(QStringLiteral("OK"), QStringLiteral("Eliminare la categoria"));
  ASSERT_TRUE(voce(t->model()->index(4, 0), QStringLiteral("Elimina")));
  ASSERT_TRUE(u.attendiRisposte()) << detti();
  EXPECT_EQ(n(QStringLiteral("SELECT COUNT(*) FROM POSTA WHERE IDUNICO IN (?, ?)"), {cat, sotto}), 0);
  EXPECT_EQ(n(QStringLiteral("SELECT COUNT(*) FROM POSTA WHERE IDUTENTE = ?"), {marco}), 4);
  EXPECT_EQ(t->topLevelItemCount(), 4);
}

QUORLEN_SU_OGNI_MOTORE(PercorsoPosta);

}  // namespace
