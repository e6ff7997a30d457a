// Advance notes deducted by a balance note: the candidates, the negative copies and
// the totals they give (the choosing dialog is walked from the sign-in).
#include "ArchivioParcelle.h"

#include "feenotes/gestione/ParcelleAcconto.h"

using prova::cent;
namespace fn = feenotes;

namespace {
class ParcelleAcconto : public prova::ArchivioParcelle {};
}  // namespace

TEST(IdAcconti, SoloNumeriInteri) {
  EXPECT_EQ(fn::IdAcconti(QStringLiteral("3;x;5; 7 ;3;-2;1 OR 1=1")), (QList<qint64>{3, 5, 7}));
  EXPECT_TRUE(fn::IdAcconti(QString()).isEmpty());
}

TEST_P(ParcelleAcconto, DetrazioneDallaNotaASaldo) {
  const qint64 acconto = documento();
  imposta(acconto, {{"TIPOPARCELLA", QStringLiteral("1")}, {"NUMDOCUMENTO", 3}});
  riga(acconto, 1000, "22");
  ASSERT_TRUE(calcola(acconto));
  const qint64 nonNumerato = documento();
  imposta(nonNumerato, {{"TIPOPARCELLA", QStringLiteral("1")}});
  const qint64 saldo = documento();
  imposta(saldo, {{"TIPOPARCELLA", QStringLiteral("2")}});
  riga(saldo, 3000, "22");
  const QList<fn::CandidatoAcconto> c = fn::CandidatiAcconto(dati(), saldo, 1);
  ASSERT_EQ(c.size(), 1);  // the unnumbered advance note is not offered
  EXPECT_EQ(c[0].id, acconto);
  EXPECT_EQ(c[0].numero, QStringLiteral("3/2020"));

  for (int volta = 0; volta < 2; ++volta) {  // confirming again does not double the deduction
    ASSERT_TRUE(fn::ApplicaAcconti(dati(), saldo, {acconto}));
    ASSERT_TRUE(calcola(saldo));
    EXPECT_EQ(cent(campo(saldo, "COMPENSONETTO")), 2000.0);
    EXPECT_EQ(riepilogo(saldo), QStringList{QStringLiteral("22 2000.00/440.00")});
  }
  EXPECT_EQ(valore(QStringLiteral("SELECT FATTUREACCONTO FROM FATTURE WHERE IDUNICO = ?"), {saldo}).toString(),
            QString::number(acconto));
  EXPECT_EQ(valore(QStringLiteral("SELECT PARCELLA FROM DETTAGLI WHERE IDPARCELLASALDO = ?"), {saldo}).toLongLong(), -acconto);
  EXPECT_EQ(fn::TestoElencoAcconti(dati(), QString::number(acconto)), QStringLiteral(" 3/2020"));
  // A note that is not a candidate is never deducted; none chosen restores the note's own totals.
  ASSERT_TRUE(fn::ApplicaAcconti(dati(), saldo, {nonNumerato}));
  ASSERT_TRUE(calcola(saldo));
  EXPECT_EQ(cent(campo(saldo, "COMPENSONETTO")), 3000.0);
  EXPECT_TRUE(valore(QStringLiteral("SELECT FATTUREACCONTO FROM FATTURE WHERE IDUNICO = ?"), {saldo}).toString().isEmpty());
}

QUORLEN_SU_OGNI_MOTORE(ParcelleAcconto);
