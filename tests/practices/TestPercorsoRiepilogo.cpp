// The practice's economic summary print, as a studio reaches it: the demonstration's
// practice opened from the register, its economic analysis page, "Stampa" in the
// toolbar.
#include "DallaPratica.h"

#include <QToolBar>

namespace {

class PercorsoRiepilogo : public prova::DallaPratica {};

// The form's print command on the economic analysis page opens the summary's dialog.
TEST_P(PercorsoRiepilogo, StampaDallaPaginaAnalisi) {
  practices::TPraticaForm* f = apriPratica(QStringLiteral("0002/2018"));
  ASSERT_NE(f, nullptr) << messaggi();
  ASSERT_TRUE(pagina(QStringLiteral("Analisi economica")));
  ASSERT_EQ(f->paginaCorrente(), practices::PaginaPratica::AnalisiEconomica);
  QString aperto;
  u.quandoAppare(
      [&] {
        aperto = u.finestra()->objectName();
        u.fotografa(QStringLiteral("riepilogo-economico-") + motore());
        u.clicca(QStringLiteral("Annulla"));
      },
      QStringLiteral("Stampa riepilogo economico pratica"));
  ASSERT_TRUE(u.clicca(QStringLiteral("Stampa"), programma->main().ToolBarMAIN));
  ASSERT_TRUE(u.attendiRisposte()) << messaggi();
  EXPECT_EQ(aperto, QStringLiteral("TStampaRiepilogoEconomicoPraticaForm"));
}

QUORLEN_SU_OGNI_MOTORE(PercorsoRiepilogo);

}  // namespace
