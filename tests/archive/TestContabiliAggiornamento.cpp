/*
 * Checks the accounting recalculations used when an archive is updated: the VAT summary of a
 * document and the running totals of the cash book. Each test inserts rows through the fixture,
 * calls the accounting function or the update step by name, and compares the stored results.
 * Amounts are compared as text, in whole cents or in rounded form, so that floating-point noise
 * and differences between engines do not matter.
 */
#include "ArchivioFabbrica.h"

#include <QDate>

namespace {
class ContabiliAggiornamento : public prova::ArchivioFabbrica {
 protected:
  qint64 documento() {
    return inserisci(QStringLiteral("FATTURE"), {QStringLiteral("ANNO"), QStringLiteral("TIPODOCUMENTO")}, {2024, QStringLiteral("Fattura passiva")});
  }
  // Adds one line to a document. The last amount is the part of the VAT that can be deducted, and
  // its ratio to the VAT decides how the summary splits the line.
  void linea(qint64 doc, const char* codice, double netto, double iva, double detraibile) {
    inserisci(QStringLiteral("DETTAGLI"),
              {QStringLiteral("PARCELLA"), QStringLiteral("CODICEIVA"), QStringLiteral("COMPENSONETTO"), QStringLiteral("TOTALEIVA"),
               QStringLiteral("TOTIVADETRAIBILE")},
              {doc, QLatin1String(codice), netto, iva, detraibile});
  }
  // "code: taxable, VAT, deductible VAT" per summary row, by code.
  QStringList riepilogo(qint64 doc) {
    // Cents as integers print alike on every engine. COALESCE shows a NULL deductible amount as
    // "-", which keeps it distinct from a stored 0.
    return colonna(QStringLiteral("SELECT CODICEIVA || ': ' || CAST(ROUND(IMPONIBILE * 100) AS INTEGER) || ' ' || CAST(ROUND(IMPORTOIVA * 100) AS INTEGER) "
                                  "|| ' ' || COALESCE(CAST(CAST(ROUND(IMPORTOIVADETRAIBILE * 100) AS INTEGER) AS VARCHAR(20)), '-') "
                                  "FROM RIEPILOGOIVA WHERE CODPARCELLA = ? ORDER BY CODICEIVA"),
                   {doc});
  }
};
}  // namespace

TEST_P(ContabiliAggiornamento, RiepilogoIva) {
  inserisci(QStringLiteral("TABELLAIVA"), {QStringLiteral("CODICEIVA"), QStringLiteral("DESCRIZIONECODICE"), QStringLiteral("PERCENTUALE")},
            {QStringLiteral("T22"), QStringLiteral("22% prova"), 22});
  // A line is split by its deductible share. With 11 of 22 deductible, half of the 100 goes under
  // T22 (50 taxable, 11 VAT) and half under "T22 ND" with no deductible amount. At 0 of 22 only
  // the ND row is left, but a line with no VAT at all, such as E10, stays in the ordinary row.
  const struct {
    const char* nome;
    std::vector<std::tuple<const char*, double, double, double>> linee;
    QStringList atteso;
  } casi[] = {
      {"detraibile", {{"T22", 100, 22, 22}}, {"T22: 10000 2200 2200"}},
      {"meta detraibile", {{"T22", 100, 22, 11}}, {"T22: 5000 1100 1100", "T22 ND: 5000 1100 -"}},
      {"indetraibile", {{"T22", 100, 22, 0}}, {"T22 ND: 10000 2200 -"}},
      {"esente", {{"E10", 80, 0, 0}}, {"E10: 8000 0 0"}},
      {"due linee", {{"T22", 100, 22, 22}, {"T22", 50, 11, 11}}, {"T22: 15000 3300 3300"}},
  };
  for (const auto& c : casi) {
    // A new document for each case keeps the summaries apart, as riepilogo() filters by document.
    const qint64 doc = documento();
    for (const auto& [codice, netto, iva, detraibile] : c.linee) linea(doc, codice, netto, iva, detraibile);
    QString e;
    ASSERT_TRUE(accounting::AggiornaRiepilogoIVA(sessione(), doc, true, &e)) << e.toStdString();
    EXPECT_EQ(riepilogo(doc), c.atteso) << c.nome;
    // The split row also gets its own description, the one from the VAT table followed by ND.
    if (QLatin1String(c.nome) == QLatin1String("meta detraibile")) {
      EXPECT_EQ(valore(QStringLiteral("SELECT DESCRIZIONE FROM RIEPILOGOIVA WHERE CODICEIVA = ?"), {QStringLiteral("T22 ND")}).toString(),
                QStringLiteral("22% prova ND"));
    }
    // Without deleting first, a second call doubles every amount.
    if (QLatin1String(c.nome) == QLatin1String("detraibile")) {
      ASSERT_TRUE(accounting::AggiornaRiepilogoIVA(sessione(), doc, false, &e));
      EXPECT_EQ(riepilogo(doc), QStringList{"T22: 20000 4400 4400"});
    }
  }
}

TEST_P(ContabiliAggiornamento, PassoRicostruisceSoloIDocumentiSenzaDetraibile) {
  // Both documents get the same line, and only b has a deductible total. Its summary stays empty,
  // which shows that the step chose by that total and not by the missing summary.
  const qint64 a = documento(), b = documento();
  esegui(QStringLiteral("UPDATE FATTURE SET TOTALEIVADETRAIBILE = 22 WHERE IDUNICO = ?"), {b});
  linea(a, "22", 100, 22, 22);
  linea(b, "22", 100, 22, 22);
  ASSERT_TRUE(passo(QStringLiteral("2.03e-riepiloghi-iva-senza-detraibile")));
  EXPECT_EQ(riepilogo(a), QStringList{"22: 10000 2200 2200"});
  EXPECT_TRUE(riepilogo(b).isEmpty());
}

TEST_P(ContabiliAggiornamento, TotaliPrimaNota) {
  // The recalculation takes the year from this global, so it has to be set before the call.
  shared::AnnoContabile = 2024;
  const auto riga = [&](const QDate& data, int ordine, double cassa, double banca2) {
    return inserisci(QStringLiteral("PRIMANOTA"), {QStringLiteral("DATA"), QStringLiteral("ORDINE"), QStringLiteral("CASSA"), QStringLiteral("BANCA2")},
                     {data, ordine, cassa, banca2});
  };
  const qint64 altroAnno = riga(QDate(2023, 12, 31), 1, 5, 0);
  // A wrong total put there on purpose: if the 2023 row were recalculated, 99 would turn into 5.
  esegui(QStringLiteral("UPDATE PRIMANOTA SET TOTCASSA = 99 WHERE IDUNICO = ?"), {altroAnno});
  const qint64 a = riga(QDate(2024, 1, 10), 1, 100, 0);
  // Inserted before b but with a higher ORDINE on the same day, so the totals come out right only
  // if rows are taken by date and ORDINE and not by key.
  const qint64 c = riga(QDate(2024, 2, 1), 3, 0.1, 0.2);
  const qint64 b = riga(QDate(2024, 2, 1), 2, -30.5, 10);
  // An empty amount must not make the calculation fail.
  esegui(QStringLiteral("UPDATE PRIMANOTA SET BANCA1 = NULL"));
  QString e;
  // An id no row has: the whole accounting year, the other year's row untouched.
  ASSERT_TRUE(accounting::AggiornaTotaliPrimaNota(sessione(), -1, &e)) << e.toStdString();
  // QString::number keeps six significant digits, which hides the binary remainder of sums such as
  // 69.5 + 0.1.
  const auto totali = [&](qint64 id) -> QString {
    return QString::number(valore(QStringLiteral("SELECT TOTCASSA FROM PRIMANOTA WHERE IDUNICO = ?"), {id}).toDouble()) + QLatin1Char('/') +
           QString::number(valore(QStringLiteral("SELECT TOTBANCA2 FROM PRIMANOTA WHERE IDUNICO = ?"), {id}).toDouble());
  };
  EXPECT_EQ(totali(a), QStringLiteral("100/0"));
  EXPECT_EQ(totali(b), QStringLiteral("69.5/10"));
  // Cash runs 100, then 100 - 30.5 = 69.5, then 69.6; the bank column runs 0, 10, 10.2.
  EXPECT_EQ(totali(c), QStringLiteral("69.6/10.2"));
  EXPECT_EQ(totali(altroAnno), QStringLiteral("99/0"));
  // From a changed row on, earlier rows untouched.
  esegui(QStringLiteral("UPDATE PRIMANOTA SET CASSA = 1, TOTCASSA = 7 WHERE IDUNICO = ?"), {a});
  esegui(QStringLiteral("UPDATE PRIMANOTA SET CASSA = 0.4 WHERE IDUNICO = ?"), {c});
  // Starts from the total stored in the row before c, 69.5, and adds 0.4 to give 69.9. The 7
  // planted in a stays, which proves that the earlier rows were not recalculated.
  ASSERT_TRUE(accounting::AggiornaTotaliPrimaNota(sessione(), c, &e));
  EXPECT_EQ(totali(a), QStringLiteral("7/0"));
  EXPECT_EQ(totali(c), QStringLiteral("69.9/10.2"));
}

// Gives the fixture its engines; without it the TEST_P bodies above would not run.
QUORLEN_SU_OGNI_MOTORE(ContabiliAggiornamento);
