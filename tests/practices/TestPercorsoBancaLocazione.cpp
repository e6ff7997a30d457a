// The lease page's "Preleva dati da archivio banche", as a studio uses it: signed in
// on the demonstration archive, a bank typed in File -> Tabelle -> Modulistica PDF ->
// Modello F24 -> "Tabella banche/concessionari ...", a new lease made with the
// wizard, an old agent typed in its F23 data; the button opens the bank table as a
// picker and its "OK" copies the bank into the lease.
#include "PercorsoPratica.h"

#include <QApplication>
#include <QLineEdit>
#include <QPushButton>
#include <QTreeView>

namespace prova {
namespace {

class PercorsoBancaLocazione : public PercorsoPratica {
 protected:
  QString affitto(const char* campo) {
    return leggi(QStringLiteral("SELECT %1 FROM AFFITTI WHERE IDPRATICA = ?").arg(QLatin1String(campo)), {id}).toString();
  }
  qint64 id = 0;
};

TEST_P(PercorsoBancaLocazione, BancaDellaLocazioneDallArchivio) {
  // The bank, as the table's own walk types one (its keys: see TestPercorsoBanche).
  u.quandoAppare(
      [this] {
        QWidget* d = u.finestra();
        auto* albero = d->findChild<QTreeView*>(QStringLiteral("cxDBTreeListTIPOLOGIE"));
        ASSERT_NE(albero, nullptr);
        ASSERT_TRUE(u.clicca(albero->viewport(), QPoint(40, 20)));
        u.rispondi(QStringLiteral("OK"), QStringLiteral("Inserire una nuova banca/concessionario?"));
        ASSERT_TRUE(u.premi(Qt::Key_Insert, Qt::ControlModifier));
        ASSERT_TRUE(u.attendiRisposte()) << messaggi();
        for (const auto& [campo, testo] : {std::pair{"BANCA", "Banca Adriatica"}, std::pair{"AGENZIA", "Filiale 3"},
                                           std::pair{"PROVINCIA", "pu"}, std::pair{"CODICEAZIENDA", "ab1"},
                                           std::pair{"CODICECAB", "13300"}, std::pair{"IBAN", "it60x"}}) {
          auto* e = d->findChild<QLineEdit*>(QStringLiteral("cxDBTextEdit") + QLatin1String(campo));
          ASSERT_NE(e, nullptr) << campo;
          ASSERT_TRUE(u.compila(e, QString::fromUtf8(testo))) << campo;
        }
        u.clicca(QStringLiteral("Chiudi"));
      },
      QStringLiteral("Tabella banche e concessionari"));
  ASSERT_TRUE(u.menu({QStringLiteral("File"), QStringLiteral("Tabelle"), QStringLiteral("Modulistica PDF"), QStringLiteral("Modello F24"),
                      QStringLiteral("Tabella banche/concessionari ...")}));
  ASSERT_TRUE(u.attendiRisposte()) << messaggi();
  // The main window active again before its navigation is clicked.
  ASSERT_TRUE(testsupport::attendiFinche([&] { return !QApplication::activeModalWidget() && main().isActiveWindow(); }));

  id = nuovaPratica(QStringLiteral("Registrazione contratto di locazione"), QStringLiteral("Locazione alloggio"));
  ASSERT_GT(id, 0) << messaggi();
  ASSERT_TRUE(pagina(QStringLiteral("Dati del contratto")));
  ASSERT_TRUE(u.compila(QStringLiteral("Concessionario"), QStringLiteral("Vecchio")));
  ASSERT_EQ(affitto("CONCESSIONARIOF23"), QStringLiteral("Vecchio"));

  bool scelta = false;
  u.quandoAppare(
      [&] {
        QWidget* d = u.finestra();
        auto* ok = d->findChild<QPushButton*>(QStringLiteral("ButtonOK"));
        ASSERT_NE(ok, nullptr);
        EXPECT_TRUE(ok->isVisible());  // a picker here
        scelta = u.clicca(QStringLiteral("OK"));
      },
      QStringLiteral("Tabella banche e concessionari"));
  ASSERT_TRUE(u.clicca(QStringLiteral("Preleva dati da archivio banche")));
  ASSERT_TRUE(u.attendiRisposte()) << messaggi();
  ASSERT_TRUE(scelta);
  EXPECT_EQ(affitto("DELEGAF23"), QStringLiteral("Banca Adriatica"));
  EXPECT_EQ(affitto("AGENZIAF23"), QStringLiteral("Filiale 3"));
  EXPECT_EQ(affitto("PROVINCIAF23"), QStringLiteral("PU"));
  EXPECT_EQ(affitto("AZIENDA"), QStringLiteral("AB1"));
  EXPECT_EQ(affitto("AZIENDACAB"), QStringLiteral("13300"));
  EXPECT_EQ(affitto("CONCESSIONARIOF23"), QString());  // the bank names no agent: the old one goes
  // The page shows what the lease holds now.
  EXPECT_EQ(qobject_cast<QLineEdit*>(u.campo(QStringLiteral("Banca (F23)")))->text(), QStringLiteral("Banca Adriatica"));
  u.fotografa(QStringLiteral("locazione-banca-") + QString::fromStdString(testsupport::nomeMotore(GetParam())));
}

QUORLEN_SU_OGNI_MOTORE(PercorsoBancaLocazione);

}  // namespace
}  // namespace prova
