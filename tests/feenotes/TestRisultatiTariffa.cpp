// A calculator's result into fee-note lines, with stand-in calculators.
#include "ArchivioParcelle.h"

#include "feenotes/ChiediTipoSpecifica.h"
#include "feenotes/Ingressi.h"
#include "feenotes/RisultatiTariffa.h"

using prova::cent;

namespace {

// The two hooks set by the tests sit in the object that feenotes::ingressi() returns, which
// outlives a single test. TearDown empties them before the base class takes the archive down, so a
// later test can't call a lambda left here.
class RisultatiTariffa : public prova::ArchivioParcelle {
 protected:
  void TearDown() override {
    feenotes::ingressi().tariffario = {};
    feenotes::ingressi().risultati = {};
    ArchivioParcelle::TearDown();
  }
};

// What the public-works calculator leaves on "Importa".
feenotes::RecordRisultati lavoriPubblici() {
  // Keys are the calculator's names, not always the columns': DESCRIZIONE1 is read back below from
  // DESCRIZIO1.
  feenotes::RecordRisultati r;
  r[QStringLiteral("TIPO")] = 4;
  r[QStringLiteral("TARIFFATIPO")] = 17;
  r[QStringLiteral("DESCRIZIONE")] = QStringLiteral("Progettazione esecutiva");
  r[QStringLiteral("CALCOLI")] = QStringLiteral("Importo lavori 100.000,00");
  r[QStringLiteral("DESCRIZIONE1")] = QStringLiteral("Scuola");
  r[QStringLiteral("IMPORTO1")] = 100000.0;
  r[QStringLiteral("TEMPL3")] = true;
  r[QStringLiteral("TOTALE")] = 1500.0;
  // An expense with an amount becomes a line of its own, described by DESCRIMBORSOSPESE1. The
  // second one is 0.0 and must give no line.
  r[QStringLiteral("RIMBORSOSPESE1")] = 120.0;
  r[QStringLiteral("DESCRIMBORSOSPESE1")] = QStringLiteral("Spese conglobate");
  r[QStringLiteral("RIMBORSOSPESE2")] = 0.0;
  return r;
}

}  // namespace

TEST_P(RisultatiTariffa, LavoriPubbliciConLaRigaSorella) {
  const qint64 d = documento();
  // A line already in the note, at order 998, to show that the new lines go before it and leave it
  // in place.
  riga(d, 2, "E15", 998, 1);
  // Answers true for this one combination of arguments and false for others, so the stub also
  // checks how the calculator is called.
  feenotes::ingressi().tariffario = [](int codice, qint64 id, bool nuovo, bool standAlone) {
    return codice == 4 && id == 0 && nuovo && !standAlone;
  };
  feenotes::ingressi().risultati = [] { return lavoriPubblici(); };
  const qint64 linea = feenotes::AggiungiSpecifica(dati(), {d, false}, 8, 4, 0, false);
  ASSERT_GT(linea, 0);
  db::Query q(&dati());
  // The checks below read columns by position, so a column added in the middle shifts them. The
  // new line and its sister share ORDINE 1, and IDUNICO settles which comes first.
  q.setSql(QStringLiteral("SELECT IDUNICO, ORDINE, TIPO, COMPENSOLORDO, COMPENSONETTO, CONGLOBAMENTO, TEMPN1, DESCRIZIONE, "
                          "DESCRIZIO1, IMPORTO1, TEMPL3, IDSPECIFICASORELLA, TARIFFATIPO FROM DETTAGLI WHERE PARCELLA = ? "
                          "ORDER BY ORDINE, IDUNICO"));
  q.addBind(d);
  ASSERT_TRUE(q.open());
  ASSERT_FALSE(q.eof());
  EXPECT_EQ(q.value(0).toLongLong(), linea);
  EXPECT_EQ(q.value(1).toInt(), 1);
  EXPECT_EQ(q.value(2).toInt(), 4);
  EXPECT_EQ(cent(q.value(3).toDouble()), 1500.0);
  EXPECT_EQ(cent(q.value(4).toDouble()), 1500.0);
  EXPECT_TRUE(q.value(5).toBool());
  EXPECT_EQ(q.value(7).toString(), QStringLiteral("Progettazione esecutiva"));
  EXPECT_EQ(q.value(8).toString(), QStringLiteral("Scuola"));
  EXPECT_EQ(cent(q.value(9).toDouble()), 100000.0);
  EXPECT_TRUE(q.value(10).toBool());
  ASSERT_TRUE(q.next());
  // The sister line takes the same order as its main line, is marked by TEMPN1 = 1 and points back
  // through IDSPECIFICASORELLA.
  EXPECT_EQ(q.value(1).toInt(), 1);
  EXPECT_EQ(cent(q.value(3).toDouble()), 120.0);
  EXPECT_FALSE(q.value(5).toBool());
  EXPECT_EQ(q.value(6).toInt(), 1);
  EXPECT_EQ(q.value(7).toString(), QStringLiteral("Spese conglobate"));
  EXPECT_EQ(q.value(11).toLongLong(), linea);
  // The record holds the number 17, while the column is compared as text.
  EXPECT_EQ(q.value(12).toString(), QStringLiteral("17"));
  ASSERT_TRUE(q.next());
  EXPECT_EQ(q.value(1).toInt(), 998);
  // Three rows in all: main, sister and the earlier one. A fourth would mean that the zero expense
  // had produced a line.
  EXPECT_FALSE(q.next());
  q.close();
  // 1500 from the main line plus 120 from the sister make 1620; the amount of 2 on the E15 line is
  // not part of it.
  EXPECT_EQ(cent(campo(d, "COMPENSONETTO")), 1620.0);
}

TEST_P(RisultatiTariffa, OrientamentoEsclusoArt15) {
  const qint64 d = documento();
  feenotes::RecordRisultati r;
  r[QStringLiteral("TIPO")] = 8;
  // TEMPA1 carries the VAT code and is expected in the line's CODICEIVA.
  r[QStringLiteral("TEMPA1")] = QStringLiteral("E15");
  r[QStringLiteral("TEMPN1")] = 2;
  r[QStringLiteral("TOTALE")] = 300.0;
  r[QStringLiteral("TOTALEVACAZIONI")] = 100.0;
  r[QStringLiteral("DESCRIZIONE10")] = QStringLiteral("Decima");
  // The record is handed over directly, so neither hook is needed here.
  const qint64 linea = feenotes::ImportaRisultatoTariffa(dati(), {d, false}, r);
  ASSERT_GT(linea, 0);
  EXPECT_EQ(valore(QStringLiteral("SELECT CODICEIVA FROM DETTAGLI WHERE IDUNICO = ?"), {linea}).toString(),
            QStringLiteral("E15"));
  EXPECT_EQ(valore(QStringLiteral("SELECT TEMPN1 FROM DETTAGLI WHERE IDUNICO = ?"), {linea}).toInt(), 2);
  EXPECT_EQ(valore(QStringLiteral("SELECT DESCRIZIO10 FROM DETTAGLI WHERE IDUNICO = ?"), {linea}).toString(),
            QStringLiteral("Decima"));
  // TOTALEVACAZIONI lands in ONORARIOVACAZIONE as a share of the fee, not an addition: the
  // excluded total below stays 300, not 400.
  EXPECT_EQ(cent(valore(QStringLiteral("SELECT ONORARIOVACAZIONE FROM DETTAGLI WHERE IDUNICO = ?"), {linea}).toDouble()),
            100.0);
  EXPECT_EQ(cent(campo(d, "TOTALEESCLUSO")), 300.0);
  // With E15 the whole 300 goes to the excluded total and nothing is left in the taxable one.
  EXPECT_EQ(cent(campo(d, "IMPONIBILE-IVA")), 0.0);
}

QUORLEN_SU_OGNI_MOTORE(RisultatiTariffa);
