// The lines the program computes, made from a new note's "Nuova specifica" on the
// demonstration archive: the reimbursable expenses and the approval fees, which
// follow the fees they are worked out on.
#include "PercorsoParcelle.h"

#include "feenotes/Parcella.h"

namespace {

class PercorsoRigheAutomatiche : public prova::PercorsoParcelle {
 protected:
  // "Appendi" on the current line, that kind chosen in "Nuova specifica"; then the
  // message that follows, when `messaggio` is given, answered "OK".
  bool specifica(QAbstractItemView* g, const QString& tipo, const QString& messaggio = {}) {
    u.quandoAppare(
        [=, this] {
          u.scegli(QStringLiteral("Tipologia specifica:"), tipo);
          u.clicca(QStringLiteral("OK"));
        },
        QStringLiteral("Nuova specifica"));
    if (!messaggio.isEmpty()) u.rispondi(QStringLiteral("OK"), messaggio);
    return u.menuContestuale(g, g->currentIndex(), {QStringLiteral("Appendi")}) && u.attendiRisposte();
  }
  double lordo(int ordine) {
    return shared::Arrotonda(
        2, leggi(QStringLiteral("SELECT COMPENSOLORDO FROM DETTAGLI WHERE PARCELLA = ? AND ORDINE = ?"), {documento, ordine})
               .toDouble());
  }
  int righe() { return leggi(QStringLiteral("SELECT COUNT(*) FROM DETTAGLI WHERE PARCELLA = ?"), {documento}).toInt(); }
};

}  // namespace

// A fee of 2000,00 on the demonstration's parameters (reimbursable expenses 20 %):
// after its question, line 999 of 20 % × 2000 = 400,00. The approval fees (3 % up
// to 898,60; expenses 0,5 % between 2,58 and 25,82; one stamp of 14,62) make line
// 1000 of 60,00 + 10,00 + 14,62 = 84,62. The fee typed again as 3000,00: 600,00 and
// 90,00 + 15,00 + 14,62 = 119,62. The approval fees again, their line the last:
// refused, nothing added.
TEST_P(PercorsoRigheAutomatiche, SpeseRimborsabiliEDirittiSeguonoICompensi) {
  feenotes::ParcellaForm* f = nuovaParcella();
  ASSERT_NE(f, nullptr) << messaggi();
  QAbstractItemView* g = f->GridDETTAGLI;
  const QString colonna = QStringLiteral("Importo lordo");
  const QModelIndex prima = u.cella(g, colonna, g->model()->index(0, 0).data().toString());
  ASSERT_TRUE(u.scriviCella(g, prima, QStringLiteral("2000"), testsupport::Utente::Avvio::F2));

  ASSERT_TRUE(specifica(g, QStringLiteral("Spesa rimborsabile (in percentuale)"),
                        QStringLiteral("Inserire una specifica \"Spese rimborsabili\" pari al 20% sul totale del compenso "
                                       "soggetto a conglobamento spese?")))
      << messaggi();
  EXPECT_EQ(lordo(999), 400.0);
  ASSERT_TRUE(specifica(g, QStringLiteral("Diritti per approvazione parcella"))) << messaggi();
  EXPECT_EQ(lordo(1000), 84.62);
  EXPECT_TRUE(leggi(QStringLiteral("SELECT DESCRIZIONE FROM DETTAGLI WHERE PARCELLA = ? AND ORDINE = 1000"), {documento})
                  .endsWith(QStringLiteral("Totale diritti, spese e bolli = € 84,62")));

  ASSERT_TRUE(u.scriviCella(g, u.cella(g, colonna, QStringLiteral("2.000,00")), QStringLiteral("3000"),
                            testsupport::Utente::Avvio::F2));
  EXPECT_TRUE(testsupport::attendiFinche([&] { return lordo(999) == 600.0; })) << lordo(999);
  EXPECT_EQ(lordo(1000), 119.62);

  ASSERT_EQ(righe(), 3);
  ASSERT_TRUE(specifica(g, QStringLiteral("Diritti per approvazione parcella"), QStringLiteral("già stata inserita"))) << messaggi();
  EXPECT_EQ(righe(), 3);
  u.fotografa(QStringLiteral("righe-automatiche-") + motore());
}

QUORLEN_SU_OGNI_MOTORE(PercorsoRigheAutomatiche);
