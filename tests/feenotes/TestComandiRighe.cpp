// Adding, copying, removing, moving and discounting lines.
#include "ArchivioParcelle.h"

#include "feenotes/ComandiRighe.h"
#include "shared/dati/Messaggi.h"

using feenotes::NuovaRiga;
using prova::cent;
using shared::Pulsante;
using shared::RisponditoreMessaggi;

namespace {

class ComandiRighe : public prova::ArchivioParcelle {
 protected:
  feenotes::Contenitore c(qint64 d) { return {d, false}; }
  // "description:order" of the document's lines in order.
  QStringList ordine(qint64 d) {
    QStringList l;
    db::Query q(&dati());
    // Linked lines share one ORDINE, so IDUNICO breaks the tie and keeps the expected lists
    // stable.
    q.setSql(QStringLiteral("SELECT DESCRIZIONE, ORDINE FROM DETTAGLI WHERE PARCELLA = ? ORDER BY ORDINE, IDUNICO"));
    q.addBind(d);
    for (q.open(); !q.eof(); q.next()) l.append(q.value(0).toString() + QLatin1Char(':') + q.value(1).toString());
    return l;
  }
  qint64 conTesto(qint64 d, double importo, const char* testo, int ordine) {
    const qint64 id = riga(d, importo, "22", ordine);
    // The description is written afterwards because the helper that adds the line is not given
    // one.
    esegui(QStringLiteral("UPDATE DETTAGLI SET DESCRIZIONE = ? WHERE IDUNICO = ?"), {QString::fromUtf8(testo), id});
    return id;
  }
};

}  // namespace

TEST_P(ComandiRighe, InserisciSpostaLeRigheOrdinarieSoltanto) {
  const qint64 d = documento();
  const qint64 a = conTesto(d, 100, "A", 1);
  conTesto(d, 100, "B", 2);
  // Order 998 marks a closing line, which keeps its number whatever happens to the ordinary ones.
  const qint64 bollo = conTesto(d, 2, "Bollo", 998);
  NuovaRiga n;
  n.descrizione = QStringLiteral("Nuova specifica");
  n.inserisci = true;
  n.rigaCorrente = a;
  // The new line takes the place of the current one: A and B move from 1 and 2 to 2 and 3, and the
  // stamp stays at 998.
  ASSERT_GT(feenotes::AppendiDettagli(dati(), c(d), n), 0);
  EXPECT_EQ(ordine(d), (QStringList{QStringLiteral("Nuova specifica:1"), QStringLiteral("A:2"), QStringLiteral("B:3"),
                                    QStringLiteral("Bollo:998")}));
  // On a closing line the new line goes after the last ordinary one.
  n.rigaCorrente = bollo;
  n.descrizione = QStringLiteral("Nuova spesa");
  n.tipoRiga = feenotes::TipoRiga::Spesa;
  const qint64 spesa = feenotes::AppendiDettagli(dati(), c(d), n);
  // Position 4 follows B at 3; nothing is numbered after 998 even though the stamp was the current
  // line.
  EXPECT_EQ(ordine(d).value(3), QStringLiteral("Nuova spesa:4"));
  EXPECT_FALSE(valore(QStringLiteral("SELECT CONGLOBAMENTO FROM DETTAGLI WHERE IDUNICO = ?"), {spesa}).toBool());
  // An advance is excluded under art. 15.
  n.inserisci = false;
  // No VAT code is set on the request: the line's type alone must lead to E15.
  n.tipoRiga = feenotes::TipoRiga::Anticipazione;
  const qint64 anticipo = feenotes::AppendiDettagli(dati(), c(d), n);
  EXPECT_EQ(valore(QStringLiteral("SELECT CODICEIVA FROM DETTAGLI WHERE IDUNICO = ?"), {anticipo}).toString(),
            QStringLiteral("E15"));
}

TEST_P(ComandiRighe, DuplicaVaInFondo) {
  const qint64 d = documento();
  qint64 seconda = 0;
  for (int i = 1; i <= 5; ++i) {
    // The temporary byte array lives until the end of the full expression, so the pointer stays
    // valid during the call, but it must not be kept.
    const qint64 id = conTesto(d, 10.0 * i, QString::number(i).toLatin1().constData(), i);
    if (i == 2) seconda = id;
  }
  const qint64 copia = feenotes::DuplicaRiga(dati(), c(d), seconda);
  ASSERT_GT(copia, 0);
  EXPECT_EQ(ordine(d).last(), QStringLiteral("Copia di 2:6"));
  EXPECT_EQ(cent(valore(QStringLiteral("SELECT COMPENSONETTO FROM DETTAGLI WHERE IDUNICO = ?"), {copia}).toDouble()), 20.0);
  // The five lines make 150 and the copy adds 20, so the total was refreshed by the command
  // itself.
  EXPECT_EQ(cent(campo(d, "COMPENSONETTO")), 170.0);
}

TEST_P(ComandiRighe, SpostaConLeRigheSorelleERifiutaLeRiservate) {
  const qint64 d = documento();
  conTesto(d, 100, "A", 1);
  const qint64 tariffa = conTesto(d, 1500, "Tariffa", 2);
  const qint64 sorella = conTesto(d, 120, "Spese tariffa", 2);
  // The link goes from the expense line to the fee line's id, and both have ORDINE 2: they must
  // move as one.
  esegui(QStringLiteral("UPDATE DETTAGLI SET IDSPECIFICASORELLA = ? WHERE IDUNICO = ?"), {tariffa, sorella});
  const qint64 ultima = conTesto(d, 50, "C", 3);
  conTesto(d, 2, "Bollo", 998);
  // Moving starts from the linked line here and from the main one further down; either way the
  // pair changes places with A and keeps a common number.
  ASSERT_TRUE(feenotes::SpostaRiga(dati(), c(d), sorella, true));
  EXPECT_EQ(ordine(d), (QStringList{QStringLiteral("Tariffa:1"), QStringLiteral("Spese tariffa:1"), QStringLiteral("A:2"),
                                    QStringLiteral("C:3"), QStringLiteral("Bollo:998")}));
  ASSERT_TRUE(feenotes::SpostaRiga(dati(), c(d), tariffa, false));
  EXPECT_EQ(ordine(d).mid(0, 3),
            (QStringList{QStringLiteral("A:1"), QStringLiteral("Tariffa:2"), QStringLiteral("Spese tariffa:2")}));
  // The next line down is the stamp at 998, so the move is refused with a message and C stays at
  // 3.
  EXPECT_FALSE(feenotes::SpostaRiga(dati(), c(d), ultima, false));
  EXPECT_EQ(RisponditoreMessaggi::testi().last(),
            QStringLiteral("Non è possibile spostare una specifica \"Marca da bollo\"."));
  EXPECT_EQ(ordine(d).value(3), QStringLiteral("C:3"));
}

TEST_P(ComandiRighe, EliminaChiedeEServeIlLivello7) {
  const qint64 d = documento();
  const qint64 a = riga(d, 100, "22"), b = riga(d, 50, "22");
  // The answer must be queued before the command, which asks its question while it runs.
  RisponditoreMessaggi::accodaRisposta(Pulsante::Cancel);
  // Cancelling returns false and must leave both lines in place.
  EXPECT_FALSE(feenotes::EliminaRighe(dati(), c(d), {a, b}));
  EXPECT_EQ(RisponditoreMessaggi::testi().last(), QStringLiteral("Eliminare le specifiche selezionate?"));
  // Just the ninth digit is lowered, to 3; that is below the level needed to delete, so the
  // command fails without an answer having been queued.
  permessi("7777777737777777");
  EXPECT_FALSE(feenotes::EliminaRighe(dati(), c(d), {a}));
  permessi("7777777777777777");
  RisponditoreMessaggi::accodaRisposta(Pulsante::OK);
  ASSERT_TRUE(feenotes::EliminaRighe(dati(), c(d), {a}));
  // Of 100 and 50 the first is gone, and the document's net fee follows.
  EXPECT_EQ(cent(campo(d, "COMPENSONETTO")), 50.0);
  // Printed in the VAT register: its lines stay as they are.
  imposta(d, {{"STAMPATAREGISTRO", true}});
  NuovaRiga n;
  // Refusal is told by 0 in place of a line id, together with the message.
  EXPECT_EQ(feenotes::AppendiDettagli(dati(), c(d), n), 0);
  EXPECT_EQ(RisponditoreMessaggi::testi().last(),
            QStringLiteral("La fattura è già stata stampata nel registro IVA. Impossibile modificarne le specifiche."));
}

TEST_P(ComandiRighe, ScontoPercentuale) {
  double p = 0;
  // Zero, negative numbers, text and values above 100 are refused, whether the decimal sign is a
  // comma or a point.
  for (const char* no : {"0", "100,5", "100.5", "dieci", "-3"}) EXPECT_FALSE(feenotes::VerificaPercentualeSconto(QString::fromLatin1(no), &p)) << no;
  ASSERT_TRUE(feenotes::VerificaPercentualeSconto(QStringLiteral("12.5"), &p));
  EXPECT_EQ(p, 12.5);
  const qint64 d = documento();
  const qint64 a = riga(d, 1000, "22");
  esegui(QStringLiteral("UPDATE DETTAGLI SET ONORARIOVACAZIONE = 200 WHERE IDUNICO = ?"), {a});
  riga(d, 40, "22", 0, 1);  // expenses take no discount
  ASSERT_TRUE(feenotes::ApplicaScontoPercentuale(dati(), c(d), 10));
  // The percentage is taken on the whole 1000, ONORARIOVACAZIONE included: 100, where
  // CalcolaScontoPercentuale gives 80 for the same figures.
  EXPECT_EQ(cent(valore(QStringLiteral("SELECT SCONTO FROM DETTAGLI WHERE IDUNICO = ?"), {a}).toDouble()), 100.0);
  // 1000 - 100 + 40: the expense line enters the total undiscounted.
  EXPECT_EQ(cent(campo(d, "COMPENSONETTO")), 940.0);
  // The upper limit itself is allowed and brings the net to 0, the time-based part included.
  ASSERT_TRUE(feenotes::ApplicaScontoPercentuale(dati(), c(d), 100));
  EXPECT_EQ(cent(valore(QStringLiteral("SELECT COMPENSONETTO FROM DETTAGLI WHERE IDUNICO = ?"), {a}).toDouble()), 0.0);
}

QUORLEN_SU_OGNI_MOTORE(ComandiRighe);
