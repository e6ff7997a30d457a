// The fee-note register's commands as a studio reaches them, from the sign-in on the
// demonstration archive: "Appendi" through the creation wizard into the editor, and
// the collection from the register's pop-up menu.
#include "PercorsoParcelle.h"

#include <QApplication>
#include <QToolBar>

namespace {

class PercorsoRegistro : public prova::PercorsoParcelle {
 protected:
  int parcelle() { return leggi(QStringLiteral("SELECT COUNT(*) FROM FATTURE WHERE TIPODOCUMENTO = 'Parcella emessa'")).toInt(); }
};

TEST_P(PercorsoRegistro, AppendiApreIlWizardPoiLEditor) {
  ASSERT_NE(registroParcelle(), nullptr);
  const int prima = parcelle();
  u.quandoAppare(
      [&] {
        u.scegli(QStringLiteral("Tipologia:"), QStringLiteral("VUOTA"));
        u.fotografa(QStringLiteral("wizard-da-registro-") + motore());
        u.rispondi(QStringLiteral("Sì"), QStringLiteral("Non è stato inserito il nominativo del cliente"));  // no client: go on
        u.clicca(QStringLiteral("OK"));
      },
      QStringLiteral("Creazione guidata parcella"));
  ASSERT_TRUE(u.clicca(QStringLiteral("Appendi"), programma->main().ToolBarMAIN));
  ASSERT_TRUE(u.attendiRisposte()) << u.messaggi().join(QLatin1Char('|')).toStdString();
  EXPECT_EQ(parcelle(), prima + 1);
  // The new document is open in the register.
  ASSERT_NE(righeDellaParcella(), nullptr);
  u.fotografa(QStringLiteral("registro-dopo-appendi-") + motore());
}

// Note 1 (424,32) collected from the register's pop-up: 419,32 typed, the residual of
// 5,00 taken as a rounding off; the note is settled and the entry leaves the menu.
TEST_P(PercorsoRegistro, IncassoDalMenu) {
  QAbstractItemView* g = registroParcelle();
  ASSERT_NE(g, nullptr);
  u.quandoAppare(
      [&] {
        u.compila(QStringLiteral("Importo incassato:"), QStringLiteral("419,32"));
        u.rispondi(QStringLiteral("Sì"), QStringLiteral("L'importo residuo è inferiore ai 10,00 Euro"));
        u.clicca(QStringLiteral("Conferma"));
      },
      QStringLiteral("Incasso parcella"));
  ASSERT_TRUE(u.menuContestuale(g, u.cella(g, QStringLiteral("Importo"), QStringLiteral("424,32")),
                                {QStringLiteral("Incasso parcella ...")}));
  ASSERT_TRUE(u.attendiRisposte()) << u.messaggi().join(QLatin1Char('|')).toStdString();
  EXPECT_EQ(shared::Arrotonda(2, leggi(QStringLiteral("SELECT SALDO FROM FATTURE WHERE IDUNICO = 1")).toDouble()), 0.0);
  // The collection's entry: the cash in, the rounding off among the costs.
  const QString numero = leggi(QStringLiteral("SELECT MIN(NUMERO) FROM MOVIMENTI WHERE ANNO = 2018 AND DATA = ? AND "
                                              "CONTOALFA = '01.01.01'"),
                               {QDate(2018, 11, 30)});
  ASSERT_FALSE(numero.isEmpty());
  const QStringList incasso = righe(2018, numero.toLongLong());
  EXPECT_TRUE(incasso.contains(QStringLiteral("01.01.01 DARE 419.32"))) << incasso.join(u'|').toStdString();
  EXPECT_EQ(incasso.filter(QStringLiteral("DARE 5.00")).size(), 1) << incasso.join(u'|').toStdString();
  // Settled: the pop-up offers the collection no more.
  u.falliscoSuRifiuto(false);
  const bool ancora = u.menuContestuale(g, u.cella(g, QStringLiteral("Importo"), QStringLiteral("424,32")),
                                        {QStringLiteral("Incasso parcella ...")});
  u.falliscoSuRifiuto(true);
  EXPECT_FALSE(ancora);
  if (QApplication::activePopupWidget()) u.premi(Qt::Key_Escape);
}

QUORLEN_SU_OGNI_MOTORE(PercorsoRegistro);

}  // namespace
