// The studio's bank accounts as a studio manages them, signed in on the demonstration
// archive: Strumenti > "Impostazioni generali ...", page "Dati contabili dello studio",
// the BIC typed and "Gestione altre coordinate bancarie": the main account kept, a
// second one added and made the main one, a wrong IBAN reported and kept as typed.
#include "digitazione/DallAccesso.h"

#include <QAbstractButton>

namespace {

const QString kPrincipale = QStringLiteral("IT60X0542811101000000123456");  // the demonstration studio's
const QString kEstero = QStringLiteral("DE89370400440532013000");

class PercorsoAltriIBAN : public prova::DallAccesso {
 protected:
  std::string messaggi() const { return u.messaggi().join(QLatin1Char('|')).toStdString(); }
  QString studio(const char* campo) { return leggi(QStringLiteral("SELECT %1 FROM INTESTAZIONE").arg(QLatin1String(campo))); }
  // The text of the list's row `riga`.
  static QString conto(QAbstractItemView* g, int riga) { return g->model()->index(riga, 0).data().toString(); }
};

TEST_P(PercorsoAltriIBAN, ModificaDalleImpostazioniGenerali) {
  QString iban, bic;
  u.quandoAppare(
      [=, this, &iban, &bic] {
        ASSERT_TRUE(u.clicca(QStringLiteral("Dati contabili dello studio")));
        // Typed in the settings, saved by the button before the list opens.
        ASSERT_TRUE(u.compila(QStringLiteral("BIC:"), QStringLiteral("BPMOIT22")));
        u.quandoAppare(
            [=, this] {
              QAbstractItemView* g = u.griglia(QStringLiteral("IBAN"));
              ASSERT_NE(g, nullptr);
              ASSERT_EQ(g->model()->rowCount(), 1);
              EXPECT_EQ(conto(g, 0), kPrincipale + QStringLiteral(" [Principale]"));
              u.falliscoSuRifiuto(false);
              EXPECT_EQ(u.pulsante(QStringLiteral("Imposta come conto corrente principale")), nullptr);
              u.falliscoSuRifiuto(true);
              // The main account cannot go.
              u.rispondi(QStringLiteral("OK"), QStringLiteral("Impossibile eliminare le coordinate bancarie principali dello studio"));
              ASSERT_TRUE(u.clicca(QStringLiteral("Elimina")));
              ASSERT_TRUE(u.attendiRisposte()) << messaggi();
              // A second account, then one with a wrong IBAN: reported, kept as typed.
              ASSERT_TRUE(u.clicca(QStringLiteral("Aggiungi")));
              ASSERT_TRUE(u.compila(QStringLiteral(" IBAN:"), kEstero));
              ASSERT_TRUE(u.clicca(QStringLiteral("Aggiungi")));
              ASSERT_EQ(g->model()->rowCount(), 3);
              u.rispondi(QStringLiteral("OK"), QStringLiteral("Il codice IBAN inserito non è corretto"));
              ASSERT_TRUE(u.compila(QStringLiteral(" IBAN:"), QStringLiteral("IT00X123")));
              ASSERT_TRUE(u.attendiRisposte()) << messaggi();
              ASSERT_TRUE(u.compila(QStringLiteral(" BIC:"), QStringLiteral("NUOVO")));
              EXPECT_EQ(conto(g, 2), QStringLiteral("IT00X123"));
              // The second account becomes the main one.
              ASSERT_TRUE(u.cliccaCella(g, g->model()->index(1, 0)));
              ASSERT_TRUE(u.clicca(QStringLiteral("Imposta come conto corrente principale")));
              EXPECT_EQ(conto(g, 1), kEstero + QStringLiteral(" [Principale]"));
              EXPECT_EQ(conto(g, 0), kPrincipale);
              u.fotografa(QStringLiteral("coordinate-bancarie"));
              u.clicca(QStringLiteral("OK"));
            },
            QStringLiteral("Coordinate bancarie dello studio"));
        ASSERT_TRUE(u.clicca(QStringLiteral("Gestione altre coordinate bancarie")));
        ASSERT_TRUE(u.attendiRisposte()) << messaggi();
        // The settings show the new main account.
        if (auto* e = qobject_cast<QLineEdit*>(u.campo(QStringLiteral("IBAN:")))) iban = e->text();
        if (auto* e = qobject_cast<QLineEdit*>(u.campo(QStringLiteral("BIC:")))) bic = e->text();
        u.clicca(QStringLiteral("Chiudi"));
      },
      QStringLiteral("Impostazioni generali"));
  ASSERT_TRUE(u.menu({QStringLiteral("Strumenti"), QStringLiteral("Impostazioni generali ...")}));
  ASSERT_TRUE(u.attendiRisposte()) << messaggi();
  EXPECT_EQ(iban, kEstero);
  EXPECT_EQ(bic, QString());
  EXPECT_EQ(studio("IBAN").trimmed(), kEstero);
  EXPECT_EQ(studio("BIC").trimmed(), QString());
  // The old main account with the BIC typed in the settings, then the wrong one.
  EXPECT_EQ(studio("ALTRIIBAN"), kPrincipale + QStringLiteral("\tBPMOIT22\r\nIT00X123\tNUOVO"));
}

QUORLEN_SU_OGNI_MOTORE(PercorsoAltriIBAN);

}  // namespace
