// A fee note's print dialog as a studio meets it: signed in on the demonstration
// archive, a note opened from "Fatture e parcelle", the main toolbar's "Stampa".
#include "PercorsoStampa.h"

#include <QListWidget>

namespace {

class PercorsoStampaParcella : public prova::PercorsoStampa {};

// A format with no model: "Stampa" says how to make one, prints nothing and leaves the
// note as it was.
TEST_P(PercorsoStampaParcella, StampaSenzaModelloLoDice) {
  feenotes::ParcellaForm* f = apriParcella(QStringLiteral("704,55"));
  ASSERT_NE(f, nullptr) << messaggi();
  const qint64 nota = f->nIDParcella;
  const QString prima = leggi(QStringLiteral("SELECT NUMDOCUMENTO || '|' || STAMPATA FROM FATTURE WHERE IDUNICO = ?"), {nota});
  int elencati = -1;
  u.quandoAppare(
      [&] {
        ASSERT_TRUE(u.clicca(QStringLiteral("Formato ROVIV")));
        auto* lista = u.finestra()->findChild<QListWidget*>(QStringLiteral("cxListBoxMODELLI"));
        ASSERT_TRUE(lista);
        elencati = lista->count();
        u.rispondi(QStringLiteral("OK"), QStringLiteral("Nessun modello di stampa disponibile per questo formato: crearne uno con "
                                                        "\"Nuovo modello\" prima di stampare."));
        ASSERT_TRUE(u.clicca(QStringLiteral("Stampa")));
        ASSERT_TRUE(u.attendiRisposte()) << messaggi();
        u.fotografa(QStringLiteral("stampa-senza-modello"));
        u.clicca(QStringLiteral("Annulla"));
      },
      QStringLiteral("Ristampa parcella"));  // the demonstration's note was printed already
  ASSERT_TRUE(u.clicca(QStringLiteral("Stampa"), programma->main().ToolBarMAIN));
  ASSERT_TRUE(u.attendiRisposte()) << messaggi();
  EXPECT_EQ(elencati, 0);
  EXPECT_TRUE(aperti.isEmpty()) << aperti.join(QLatin1Char('|')).toStdString();
  EXPECT_EQ(leggi(QStringLiteral("SELECT NUMDOCUMENTO || '|' || STAMPATA FROM FATTURE WHERE IDUNICO = ?"), {nota}), prima);
}

QUORLEN_SU_OGNI_MOTORE(PercorsoStampaParcella);

}  // namespace
