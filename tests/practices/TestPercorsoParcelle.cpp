// The fee notes of a practice's economic analysis as a studio handles them, signed in
// on the demonstration archive on 30 November 2018: practice 0002/2018, its fee note
// number 1 of 2018 (printed) duplicated and then deleted from the page's menu, the real
// questions answered.
#include "DallaPratica.h"

namespace {

class PercorsoParcelle : public prova::DallaPratica {
 protected:
  QString di(const char* campi, qint64 k) {
    return leggi(QStringLiteral("SELECT %1 FROM FATTURE WHERE IDUNICO = ?").arg(QLatin1String(campi)), {k});
  }
  int conta(const char* tabella, const char* campo, qint64 k) {
    return leggi(QStringLiteral("SELECT COUNT(*) FROM %1 WHERE %2 = ?").arg(QLatin1String(tabella), QLatin1String(campo)), {k}).toInt();
  }
};

// A copy is unnumbered, unprinted, uncollected, of the practice, dated today, with the
// lines of the original and no VAT summary. The printed original is deleted after the
// stronger question, with its lines and its VAT summary.
TEST_P(PercorsoParcelle, DuplicaEdEliminaDallAnalisi) {
  ASSERT_NE(apriPratica(QStringLiteral("0002/2018")), nullptr) << messaggi();
  ASSERT_TRUE(pagina(QStringLiteral("Analisi economica")));
  ASSERT_TRUE(u.clicca(QStringLiteral("Parcelle")));
  QAbstractItemView* parcelle = u.griglia(QStringLiteral("Numero progr."));
  ASSERT_NE(parcelle, nullptr);
  const qint64 originale = 1;
  const int righe = conta("DETTAGLI", "PARCELLA", originale);
  ASSERT_GT(righe, 0);
  ASSERT_GT(conta("RIEPILOGOIVA", "CODPARCELLA", originale), 0);
  ASSERT_TRUE(u.cliccaCella(parcelle, u.cella(parcelle, QStringLiteral("Numero progr."), QStringLiteral("1"))));
  u.rispondi(QStringLiteral("OK"), QStringLiteral("Duplicare la parcella selezionata."));
  ASSERT_TRUE(u.menuPulsante(QStringLiteral("▾"), {QStringLiteral("Duplica")}));
  ASSERT_TRUE(u.attendiRisposte()) << messaggi();
  const qint64 copia = leggi(QStringLiteral("SELECT MAX(IDUNICO) FROM FATTURE")).toLongLong();
  ASSERT_NE(copia, originale);
  for (const char* c : {"NUMDOCUMENTO", "SALDO", "IMPORTOPRIMOINCASSO"}) EXPECT_EQ(di(c, copia).toDouble(), 0) << c;
  EXPECT_EQ(di("CASE WHEN STAMPATA THEN 1 ELSE 0 END || '|' || COALESCE(CONTOPRIMOINCASSO, '') || '|' || PRATICA", copia),
            QStringLiteral("0||2"));
  EXPECT_EQ(di("DATA", copia).left(10), QStringLiteral("2018-11-30"));
  EXPECT_EQ(conta("DETTAGLI", "PARCELLA", copia), righe);
  EXPECT_EQ(conta("RIEPILOGOIVA", "CODPARCELLA", copia), 0);

  ASSERT_TRUE(u.cliccaCella(parcelle, u.cella(parcelle, QStringLiteral("Numero progr."), QStringLiteral("1"))));
  u.rispondi(QStringLiteral("OK"),
             QStringLiteral("Attenzione! E' stata richiesta la cancellazione di una parcella stampata in modo definitivo."));
  ASSERT_TRUE(u.menuPulsante(QStringLiteral("▾"), {QStringLiteral("Elimina")}));
  ASSERT_TRUE(u.attendiRisposte()) << messaggi();
  EXPECT_EQ(conta("FATTURE", "IDUNICO", originale), 0);
  EXPECT_EQ(conta("DETTAGLI", "PARCELLA", originale), 0);
  EXPECT_EQ(conta("RIEPILOGOIVA", "CODPARCELLA", originale), 0);
  EXPECT_EQ(conta("FATTURE", "IDUNICO", copia), 1);
}

QUORLEN_SU_OGNI_MOTORE(PercorsoParcelle);

}  // namespace
