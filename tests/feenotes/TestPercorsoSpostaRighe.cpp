// A new note's lines inserted and moved from the lines' pop-up, as a studio does it
// on the demonstration archive: the closing stamp-duty line stays where it is.
#include "PercorsoParcelle.h"

#include "feenotes/Parcella.h"

namespace {

class PercorsoSpostaRighe : public prova::PercorsoParcelle {
 protected:
  // "description:order" of the note's lines in order.
  QStringList ordine() {
    QStringList l;
    const int n = leggi(QStringLiteral("SELECT COUNT(*) FROM DETTAGLI WHERE PARCELLA = ?"), {documento}).toInt();
    const QString sql = QStringLiteral("SELECT %1 FROM DETTAGLI WHERE PARCELLA = ? ORDER BY ORDINE, IDUNICO LIMIT 1 OFFSET %2");
    for (int i = 0; i < n; ++i)
      l << leggi(sql.arg(QStringLiteral("DESCRIZIONE")).arg(i), {documento}).trimmed() + QLatin1Char(':') +
               leggi(sql.arg(QStringLiteral("ORDINE")).arg(i), {documento}).trimmed();
    return l;
  }
  // A free fee line from the pop-up's `voce` on the current line ("Appendi" or "Inserisci").
  bool onorario(QAbstractItemView* g, const QString& voce) {
    u.quandoAppare(
        [this] {
          u.scegli(QStringLiteral("Tipologia specifica:"), QStringLiteral("Onorario libero"));
          u.clicca(QStringLiteral("OK"));
        },
        QStringLiteral("Nuova specifica"));
    return u.menuContestuale(g, g->currentIndex(), {voce}) && u.attendiRisposte();
  }
  // The line that reads `testo` clicked, then the pop-up's `voce` on it.
  bool suRiga(QAbstractItemView* g, const QString& testo, const QString& voce) {
    const QModelIndex i = u.cella(g, QStringLiteral("Descrizione specifica"), testo);
    return u.cliccaCella(g, i) && u.menuContestuale(g, i, {voce});
  }
};

}  // namespace

// Lines "A" (100,00) and "B" (200,00), then a stamp with its offered 2,00 (line 998).
// "Sposta su" on B puts it first; "Sposta giù" on A, the last ordinary line, would put
// it past the stamp: refused with the message, nothing moved. "Inserisci" on B puts
// the new line "C" in B's place, the others one down; on the stamp it puts the new
// line ("Nuova specifica", as it comes) after the last ordinary one (4), the stamp
// keeping 998.
TEST_P(PercorsoSpostaRighe, InserisciESpostaDalMenuDelleRighe) {
  feenotes::ParcellaForm* f = nuovaParcella();
  ASSERT_NE(f, nullptr) << messaggi();
  QAbstractItemView* g = f->GridDETTAGLI;
  const QString descrizione = QStringLiteral("Descrizione specifica"), lordo = QStringLiteral("Importo lordo");
  ASSERT_TRUE(u.scriviCella(g, u.cella(g, descrizione, g->model()->index(0, 0).data().toString()), QStringLiteral("A"),
                            testsupport::Utente::Avvio::F2));
  ASSERT_TRUE(u.scriviCella(g, u.cella(g, lordo, QStringLiteral("A")), QStringLiteral("100"), testsupport::Utente::Avvio::F2));
  ASSERT_TRUE(onorario(g, QStringLiteral("Appendi"))) << messaggi();
  ASSERT_TRUE(u.scriviCella(g, u.cella(g, descrizione, QString()), QStringLiteral("B"), testsupport::Utente::Avvio::F2));
  ASSERT_TRUE(u.scriviCella(g, u.cella(g, lordo, QStringLiteral("B")), QStringLiteral("200"), testsupport::Utente::Avvio::F2));
  u.quandoAppare(
      [this] {
        u.scegli(QStringLiteral("Tipologia specifica:"), QStringLiteral("Marca da bollo"));
        u.clicca(QStringLiteral("OK"));
      },
      QStringLiteral("Nuova specifica"));
  u.quandoAppare([this] { u.clicca(QStringLiteral("OK")); }, QStringLiteral("Marca da bollo"));
  ASSERT_TRUE(u.menuContestuale(g, g->currentIndex(), {QStringLiteral("Appendi")}));
  ASSERT_TRUE(u.attendiRisposte()) << messaggi();
  ASSERT_EQ(ordine(), (QStringList{QStringLiteral("A:1"), QStringLiteral("B:2"), QStringLiteral("Marca da bollo:998")}));

  ASSERT_TRUE(suRiga(g, QStringLiteral("B"), QStringLiteral("Sposta su")));
  EXPECT_EQ(ordine(), (QStringList{QStringLiteral("B:1"), QStringLiteral("A:2"), QStringLiteral("Marca da bollo:998")}));
  u.rispondi(QStringLiteral("OK"), QStringLiteral("Non è possibile spostare una specifica \"Marca da bollo\""));
  ASSERT_TRUE(suRiga(g, QStringLiteral("A"), QStringLiteral("Sposta giù")));
  ASSERT_TRUE(u.attendiRisposte()) << messaggi();
  EXPECT_EQ(ordine(), (QStringList{QStringLiteral("B:1"), QStringLiteral("A:2"), QStringLiteral("Marca da bollo:998")}));

  ASSERT_TRUE(u.cliccaCella(g, u.cella(g, descrizione, QStringLiteral("B"))));
  ASSERT_TRUE(onorario(g, QStringLiteral("Inserisci"))) << messaggi();
  ASSERT_TRUE(u.scriviCella(g, u.cella(g, descrizione, QString()), QStringLiteral("C"), testsupport::Utente::Avvio::F2));
  EXPECT_EQ(ordine(), (QStringList{QStringLiteral("C:1"), QStringLiteral("B:2"), QStringLiteral("A:3"),
                                   QStringLiteral("Marca da bollo:998")}));
  ASSERT_TRUE(u.cliccaCella(g, u.cella(g, descrizione, QStringLiteral("Marca da bollo"))));
  ASSERT_TRUE(onorario(g, QStringLiteral("Inserisci"))) << messaggi();
  EXPECT_EQ(ordine(), (QStringList{QStringLiteral("C:1"), QStringLiteral("B:2"), QStringLiteral("A:3"), QStringLiteral("Nuova specifica:4"),
                                   QStringLiteral("Marca da bollo:998")}));
  u.fotografa(QStringLiteral("righe-spostate-") + motore());
}

QUORLEN_SU_OGNI_MOTORE(PercorsoSpostaRighe);
