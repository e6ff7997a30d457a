// The new-practice wizard as a studio goes through it from the register's "Appendi",
// signed in on the demonstration archive (30 November 2018) with the practice types the
// program ships: the archive number proposed but drawn only by "Fine", and a number
// typed by the user kept as typed.
#include "DallaPratica.h"

#include <QAbstractButton>
#include <QTreeWidget>

namespace {

class PercorsoNuovaPratica : public prova::DallaPratica {
 protected:
  int contatore() { return leggi(QStringLiteral("SELECT COALESCE(PRATICHE, 0) FROM PROGRESSIVI")).toInt(); }
  int pratiche() { return leggi(QStringLiteral("SELECT COUNT(*) FROM PRATICHE")).toInt(); }
  // "Appendi" of the register, `passi` acting in the wizard.
  bool procedura(const std::function<void()>& passi) {
    u.quandoAppare(passi, QStringLiteral("Creazione nuova pratica"));
    return u.clicca(QStringLiteral("Appendi")) && u.attendiRisposte();
  }
  static constexpr const char* kTipo = "Registrazione contratto di locazione";
};

// The demonstration holds the practices 0001 to 0003/2018, its counter at 3: the
// wizard proposes 0004/2018.
TEST_P(PercorsoNuovaPratica, ProceduraGuidataSenzaNumeriSprecati) {
  ASSERT_NE(registro(), nullptr) << messaggi();
  ASSERT_EQ(contatore(), 3);
  // Forth, back, forth and "Annulla": no number taken, no practice.
  QString proposto;
  bool avantiSuCategoria = true, fineSenzaNome = true;
  ASSERT_TRUE(procedura([&] {
    auto* t = u.finestra()->findChild<QTreeWidget*>(QStringLiteral("TreeListTIPOLOGIE"));
    if (!t) return;
    u.cliccaCella(t, t->indexFromItem(t->topLevelItem(0)));  // a category
    avantiSuCategoria = u.pulsante(QStringLiteral("Avanti >"))->isEnabled();
    u.clicca(QString::fromUtf8(kTipo));
    u.clicca(QStringLiteral("Avanti >"));
    if (QWidget* c = u.campo(QStringLiteral("N° archivio:"))) proposto = c->property("text").toString();
    fineSenzaNome = u.pulsante(QStringLiteral("Fine"))->isEnabled();
    u.clicca(QStringLiteral("< Indietro"));
    u.clicca(QStringLiteral("Avanti >"));
    u.clicca(QStringLiteral("Annulla"));
  })) << messaggi();
  EXPECT_FALSE(avantiSuCategoria);
  EXPECT_EQ(proposto, QStringLiteral("0004/2018"));
  EXPECT_FALSE(fineSenzaNome);
  EXPECT_EQ(contatore(), 3);
  EXPECT_EQ(pratiche(), 3);
  // "Fine" with the proposal draws it.
  ASSERT_TRUE(procedura([this] {
    u.clicca(QString::fromUtf8(kTipo));
    u.clicca(QStringLiteral("Avanti >"));
    u.compila(QStringLiteral("Nome della nuova pratica:"), QStringLiteral("Locazione alloggio"), false);
    u.clicca(QStringLiteral("Fine"));
  })) << messaggi();
  EXPECT_EQ(leggi(QStringLiteral("SELECT ARCHIVIOPRATICA FROM PRATICHE WHERE DESCRIZIONEBREVE = 'Locazione alloggio'")),
            QStringLiteral("0004/2018"));
  EXPECT_EQ(contatore(), 4);
  // Back to the list from the new practice's editor: a code typed by the user is kept
  // as typed and takes no number.
  ASSERT_TRUE(u.clicca(QStringLiteral("Torna al registro pratiche")));
  ASSERT_TRUE(procedura([this] {
    u.clicca(QString::fromUtf8(kTipo));
    u.clicca(QStringLiteral("Avanti >"));
    u.compila(QStringLiteral("Nome della nuova pratica:"), QStringLiteral("Seconda"));
    u.compila(QStringLiteral("N° archivio:"), QStringLiteral("A-77"), false);
    u.clicca(QStringLiteral("Fine"));
  })) << messaggi();
  EXPECT_EQ(leggi(QStringLiteral("SELECT ARCHIVIOPRATICA FROM PRATICHE WHERE DESCRIZIONEBREVE = 'Seconda'")), QStringLiteral("A-77"));
  EXPECT_EQ(contatore(), 4);
}

QUORLEN_SU_OGNI_MOTORE(PercorsoNuovaPratica);

}  // namespace
