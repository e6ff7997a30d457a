// Booking of issued fee notes and customer credit notes and of their collections.
#include "ArchivioContabile.h"

#include "accounting/posting/Documento.h"
#include "accounting/posting/Emissione.h"
#include "accounting/posting/Movimenti.h"

#include <QElapsedTimer>
#include <QThread>
#include <cstdio>

namespace {

using prova::cent;

using prova::Riga;

// The second workstation: posts one entry of 2020 and holds its transaction open
// until told to go on, then commits a moment later.
QUORLEN_ROUTINE_FIGLIO(TieneLAnno) {
  db::Session s(QStringLiteral("SecondaPostazione"));
  QString e;
  ASSERT_TRUE(testsupport::apriArchivioDelPadre(s, &e)) << e.toStdString();
  db::Transaction t(s, QStringLiteral("registrazione della seconda postazione"));
  accounting::Registrazione reg;
  accounting::Movimento m(2020, QDate(2020, 7, 1), QStringLiteral("Giroconto"), 0);
  m.conto(QStringLiteral("01.01.01"), accounting::Dare, 50);
  m.conto(QStringLiteral("01.02.01"), accounting::Avere, 50);
  reg.aggiungi(m);
  ASSERT_TRUE(reg.scrivi(s, &e)) << e.toStdString();
  std::printf("PRONTO\n");
  std::fflush(stdout);
  char via[8];
  ASSERT_NE(std::fgets(via, sizeof via, stdin), nullptr);
  QThread::msleep(1500);
  ASSERT_TRUE(t.commit(&e)) << e.toStdString();
}

class Emissione : public prova::ArchivioContabile {};

TEST_P(Emissione, PrimoIncassoParzialeESaldoConArrotondamenti) {
  parametri(false, false);
  const qint64 d = parcellaCompleta(500);
  ASSERT_EQ(emetti(d, 500), 1);
  // r = 500 / 1118.80: withholding 89.38, fees 446.91, expenses 22.35, VAT 102.25, fund
  // 17.88; the second side is a cent over, evened on 03.06.05 at the number kept for it.
  const QStringList emissione{"1.1 cliente DARE 1118.80", "1.2 02.03.01 AVERE 1118.80",
                              "2.1 01.01.01 DARE 500.00", "2.2 01.04.01 DARE 89.38",
                              "2.3 03.06.05 DARE 0.01",   "2.5 01.04.09 AVERE 22.35",
                              "2.6 04.01.01 AVERE 446.91", "2.7 02.01.02 AVERE 102.25",
                              "2.8 02.02.01 AVERE 17.88", "3.1 02.03.01 DARE 500.00",
                              "3.2 cliente AVERE 500.00"};
  EXPECT_EQ(movimentiDi(d), emissione);
  EXPECT_EQ(cent(campo(d, "SALDO")), 618.80);
  incassa(d, QStringLiteral("01.01.01"), 618.80, QDate(2020, 6, 20));
  // The final collection books what the first left: 110.62, 553.09, 27.65, 126.55,
  // 22.12; now the first side is a cent over, evened on 04.03.01.
  QStringList tutto = emissione;
  tutto << "4.1 01.01.01 DARE 618.80" << "4.2 01.04.01 DARE 110.62" << "4.5 01.04.09 AVERE 27.65"
        << "4.6 04.01.01 AVERE 553.09" << "4.7 02.01.02 AVERE 126.55" << "4.8 02.02.01 AVERE 22.12"
        << "4.9 04.03.01 AVERE 0.01" << "5.1 02.03.01 DARE 618.80" << "5.2 cliente AVERE 618.80";
  EXPECT_EQ(movimentiDi(d), tutto);
  const QString incasso = QStringLiteral("Incasso parcella n. 1 del 14/05/2020 (ROSSI MARIO)");
  EXPECT_EQ(descrizioni(d), (QStringList{"Emissione parcella n. 1 del 14/05/2020 (ROSSI MARIO)", incasso, incasso, incasso,
                                         incasso}));
  // The document's own figures, whole, once it is collected.
  EXPECT_EQ(saldoConto("02.01.02"), 228.80);
  EXPECT_EQ(saldoConto("04.01.01"), 1000.00);
  EXPECT_EQ(saldoConto("02.02.01"), 40.00);
  EXPECT_EQ(saldoConto("01.04.01", false), 200.00);
  EXPECT_EQ(saldoConto("02.03.01"), 0);
  EXPECT_EQ(saldoSoggetto(cliente), 0);
}

TEST_P(Emissione, FormaDiretta) {
  parametri(false, true);
  // Collected in full at issue: revenues and charges straight away, then the cash.
  const qint64 d = parcellaCompleta(1118.80);
  ASSERT_EQ(emetti(d, 1118.80), 1);
  EXPECT_EQ(movimentiDi(d), (QStringList{"1.1 cliente DARE 1118.80", "1.2 01.04.01 DARE 200.00", "1.4 01.04.09 AVERE 50.00",
                                         "1.5 04.01.01 AVERE 1000.00", "1.6 02.01.02 AVERE 228.80",
                                         "1.7 02.02.01 AVERE 40.00", "2.1 01.01.01 DARE 1118.80",
                                         "2.2 cliente AVERE 1118.80"}));
  // A residue written off at issue is an allowance, and still the direct form.
  const qint64 r = parcellaSemplice("Parcella emessa", QDate(2020, 5, 15), 1215);
  ASSERT_EQ(emetti(r, 1220), 2);
  EXPECT_EQ(movimentiDi(r), (QStringList{"3.1 cliente DARE 1220.00", "3.3 04.01.01 AVERE 1000.00", "3.4 02.01.02 AVERE 220.00",
                                         "4.1 01.01.01 DARE 1215.00", "4.2 03.06.05 DARE 5.00",
                                         "4.3 cliente AVERE 1220.00"}));
  // Short of the net amount without a residue: through the suspended revenues.
  const qint64 s = parcellaSemplice("Parcella emessa", QDate(2020, 5, 16), 610);
  ASSERT_EQ(emetti(s, 610), 3);
  EXPECT_EQ(movimentiDi(s), (QStringList{"5.1 cliente DARE 1220.00", "5.2 02.03.01 AVERE 1220.00", "6.1 01.01.01 DARE 610.00",
                                         "6.4 04.01.01 AVERE 500.00", "6.5 02.01.02 AVERE 110.00",
                                         "7.1 02.03.01 DARE 610.00", "7.2 cliente AVERE 610.00"}));
}

TEST_P(Emissione, NotaDiCreditoEAbbuono) {
  parametri(false, false);
  const qint64 nc = parcellaSemplice("Nota di credito a cliente", QDate(2020, 5, 14));
  ASSERT_EQ(emetti(nc), 1);
  incassa(nc, QStringLiteral("01.02.01"), 1220, QDate(2021, 1, 10));
  // Client on the credit side; the payment numbers its entries in its own year.
  EXPECT_EQ(movimentiDi(nc), (QStringList{"1.1 cliente AVERE 1220.00", "1.2 02.03.01 DARE 1220.00",
                                          "1.1 01.02.01 AVERE 1220.00", "1.4 04.01.01 DARE 1000.00",
                                          "1.5 02.01.02 DARE 220.00", "2.1 02.03.01 AVERE 1220.00",
                                          "2.2 cliente DARE 1220.00"}));
  EXPECT_EQ(descrizioni(nc), (QStringList{"Emissione nota di credito n. 1 del 14/05/2020 (ROSSI MARIO)",
                                          "Pagamento nota di credito n. 1 del 14/05/2020 (ROSSI MARIO)",
                                          "Pagamento nota di credito n. 1 del 14/05/2020 (ROSSI MARIO)"}));
  EXPECT_EQ(valore(QStringLiteral("SELECT ANNO FROM MOVIMENTI WHERE IDFATTURA = ? AND CONTOALFA = '01.02.01'"), {nc}).toInt(),
            2021);
  // Collected 1215.00 with 5.00 written off: the allowance on 03.06.05, 1220.00 out of 02.03.01.
  const qint64 p = parcellaSemplice("Parcella emessa", QDate(2020, 6, 1));
  ASSERT_EQ(emetti(p), 2);
  incassa(p, QStringLiteral("01.01.01"), 1215, QDate(2020, 6, 30), 5);
  EXPECT_EQ(movimentiDi(p), (QStringList{"2.1 cliente DARE 1220.00", "2.2 02.03.01 AVERE 1220.00",
                                         "3.1 01.01.01 DARE 1215.00", "3.2 03.06.05 DARE 5.00",
                                         "3.5 04.01.01 AVERE 1000.00", "3.6 02.01.02 AVERE 220.00",
                                         "4.1 02.03.01 DARE 1220.00", "4.2 cliente AVERE 1220.00"}));
}

TEST_P(Emissione, SplitPaymentInDueMeta) {
  parametri(false, false);
  // Fees 1000.00, VAT 220.00 paid by the public body itself, withholding 200.00: net 800.00.
  const qint64 d = documentoContabile("Parcella emessa", QDate(2020, 9, 1), cliente,
                                      {{"TOTALEDOCUMENTO", 1220.0}, {"NETTOAPAGARE", 800.0}, {"TOTALERITACC", 200.0},
                                       {"TOTALEIVA", 220.0}, {"SPLITPAYMENT", true}, {"IMPORTOPRIMOINCASSO", 400.0},
                                       {"CONTOPRIMOINCASSO", QStringLiteral("01.02.01")}},
                                      {{1000, "04.01.01", "22", 220}});
  ASSERT_EQ(emetti(d, 400), 1);
  incassa(d, QStringLiteral("01.02.01"), 400, QDate(2020, 10, 1));
  // The second half reads the VAT of the first on 02.01.99, not on 02.01.02.
  const QStringList meta{"01.02.01 DARE 400.00", "01.04.01 DARE 100.00", "02.01.99 DARE 110.00", "04.01.01 AVERE 500.00",
                         "02.01.99 AVERE 110.00"};
  QStringList attese{"1.1 cliente DARE 800.00", "1.2 02.03.01 AVERE 800.00"};
  for (int n : {2, 4}) {
    const int ordini[] = {1, 2, 4, 5, 6};
    for (int i = 0; i < 5; ++i) attese << QStringLiteral("%1.%2 ").arg(n).arg(ordini[i]) + meta.at(i);
    attese << QStringLiteral("%1.1 02.03.01 DARE 400.00").arg(n + 1) << QStringLiteral("%1.2 cliente AVERE 400.00").arg(n + 1);
  }
  EXPECT_EQ(movimentiDi(d), attese);
  EXPECT_EQ(saldoConto("02.01.99"), 0);
  EXPECT_EQ(saldoConto("02.01.02"), 0);
}

TEST_P(Emissione, RitenutaBancariaPerData) {
  parametri(false, true);
  struct Caso {
    QDate data;
    double aliquota;
    const char* ritenuta;  // 1220.00 / 1.22 × rate
  } casi[] = {{QDate(2014, 12, 31), 0.04, "40.00"},
              {QDate(2015, 1, 1), 0.08, "80.00"},
              {QDate(2024, 2, 29), 0.08, "80.00"},
              {QDate(2024, 3, 1), 0.11, "110.00"}};
  int n = 0;
  for (const Caso& c : casi) {
    SCOPED_TRACE(c.data.toString().toStdString());
    EXPECT_EQ(accounting::AliquotaRitenutaBancaria(c.data), c.aliquota);
    const qint64 d = parcellaSemplice("Parcella emessa", c.data, 1220, "01.02.01");
    imposta(d, {{"RITENUTABANCARIA", true}});
    emetti(d, 1220);
    ++n;
    const QStringList l = movimentiDi(d);
    ASSERT_EQ(l.size(), 7);
    const int primo = c.data.year() == 2024 && c.data.month() == 3 ? 4 : 1;  // two of the cases share 2024
    const int numero = c.data.year() == 2024 ? primo + 2 : 3;
    EXPECT_EQ(l.mid(5), (QStringList{QStringLiteral("%1.1 01.04.01 DARE ").arg(numero) + QLatin1String(c.ritenuta),
                                     QStringLiteral("%1.2 01.02.01 AVERE ").arg(numero) + QLatin1String(c.ritenuta)}));
    EXPECT_TRUE(descrizioni(d).last().startsWith(QStringLiteral("R/A bancaria relativa a parcella n. ")));
  }
  EXPECT_EQ(n, 4);
}

TEST_P(Emissione, SerieEContatori) {
  parametri(false, false);
  const qint64 terza = parcellaSemplice("Parcella emessa", QDate(2020, 2, 1));
  EXPECT_EQ(emetti(terza, 0, 3), 1);
  EXPECT_EQ(campo(terza, "SEZIONALE"), 3);
  EXPECT_EQ(valore(QStringLiteral("SELECT FATTURE3 FROM PROGRESSIVIANNUALI WHERE ANNO = 2020")).toInt(), 1);
  EXPECT_EQ(movimentiDi(terza).size(), 2);
  // Cash book, no first collection: nothing written.
  parametri(true, false);
  const qint64 cassa = parcellaSemplice("Parcella emessa", QDate(2020, 2, 2));
  EXPECT_EQ(emetti(cassa), 1);
  EXPECT_EQ(valore(QStringLiteral("SELECT COUNT(*) FROM PRIMANOTA")).toInt(), 0);
  EXPECT_TRUE(movimentiDi(cassa).isEmpty());
}

TEST_P(Emissione, LAnnoEQuelloDellaDataAlMomentoDellaRegistrazione) {
  parametri(false, false);
  const qint64 vecchia = parcellaSemplice("Parcella emessa", QDate(2018, 10, 9));
  ASSERT_EQ(emetti(vecchia), 1);
  // Created in 2018, its date then moved to 17/12/2026 in the editor, which writes
  // ANNO back only when it closes: the stored year is still 2018.
  const qint64 d = parcellaSemplice("Parcella emessa", QDate(2018, 10, 20));
  esegui(QStringLiteral("UPDATE FATTURE SET DATA = ? WHERE IDUNICO = ?"), {QDate(2026, 12, 17), d});
  ASSERT_EQ(campo(d, "ANNO"), 2018);
  ASSERT_EQ(emetti(d), 1);  // the first number of 2026
  EXPECT_EQ(campo(d, "ANNO"), 2026);
  EXPECT_EQ(valore(QStringLiteral("SELECT PARCELLE FROM PROGRESSIVIANNUALI WHERE ANNO = 2026")).toInt(), 1);
  EXPECT_EQ(valore(QStringLiteral("SELECT PARCELLE FROM PROGRESSIVIANNUALI WHERE ANNO = 2018")).toInt(), 1);
  // Its entry is the first of 2026, dated with it.
  EXPECT_EQ(movimenti(QStringLiteral("ANNO = 2026"), {}), (QStringList{"1.1 cliente DARE 1220.00", "1.2 02.03.01 AVERE 1220.00"}));
  EXPECT_EQ(valore(QStringLiteral("SELECT MIN(DATA) FROM MOVIMENTI WHERE ANNO = 2026")).toDate(), QDate(2026, 12, 17));
  // The journal of 2018 still holds only its own document: 1220.00 on each side.
  EXPECT_EQ(movimenti(QStringLiteral("ANNO = 2018"), {}), (QStringList{"1.1 cliente DARE 1220.00", "1.2 02.03.01 AVERE 1220.00"}));
}

TEST_P(Emissione, ControlloDellaData) {
  parametri(false, false);
  const qint64 prima = parcellaSemplice("Parcella emessa", QDate(2020, 6, 10));
  emetti(prima);
  const qint64 dopo = parcellaSemplice("Parcella emessa", QDate(2020, 6, 1));
  // No: the date stays and the document is numbered all the same.
  shared::RisponditoreMessaggi::accodaRisposta(shared::Pulsante::No);
  shared::ServiziAree::contabilita().controllaDataDocumento(dati(), dopo);
  EXPECT_EQ(shared::RisponditoreMessaggi::testi().value(0),
            QStringLiteral("La data del documento è precedente all'ultima parcella emessa. Correggere la data al 10/06/2020?"));
  EXPECT_EQ(valore(QStringLiteral("SELECT DATA FROM FATTURE WHERE IDUNICO = ?"), {dopo}).toDate(), QDate(2020, 6, 1));
  // Yes: moved to the last issued document's date.
  shared::RisponditoreMessaggi::accodaRisposta(shared::Pulsante::Yes);
  shared::ServiziAree::contabilita().controllaDataDocumento(dati(), dopo);
  EXPECT_EQ(valore(QStringLiteral("SELECT DATA FROM FATTURE WHERE IDUNICO = ?"), {dopo}).toDate(), QDate(2020, 6, 10));
  EXPECT_EQ(emetti(dopo), 2);
  // A credit note is checked against credit notes only.
  shared::RisponditoreMessaggi::azzera();
  const qint64 nc = parcellaSemplice("Nota di credito a cliente", QDate(2020, 1, 5));
  shared::ServiziAree::contabilita().controllaDataDocumento(dati(), nc);
  EXPECT_TRUE(shared::RisponditoreMessaggi::testi().isEmpty());
}

TEST_P(Emissione, GuastoAMetaNonLasciaNulla) {
  parametri(false, false);
  // Two lines of one document with the same description and number are refused:
  // the third entry of the issue fails after the first two were written.
  esegui(QStringLiteral("CREATE UNIQUE INDEX GUASTO ON MOVIMENTI (IDFATTURA, DESCRIZIONE, ORDINE)"));
  const qint64 d = parcellaCompleta(500);
  feenotes::RichiestaNumero r;
  r.documento = d;
  r.primoIncasso = 500;
  QString e;
  EXPECT_EQ(feenotes::RegistraEmissioneParcella(dati(), r, &e), 0);
  EXPECT_FALSE(e.isEmpty());
  EXPECT_EQ(valore(QStringLiteral("SELECT PARCELLE FROM PROGRESSIVIANNUALI WHERE ANNO = 2020")).toInt(), 0);
  EXPECT_EQ(campo(d, "NUMDOCUMENTO"), 0);
  EXPECT_FALSE(valore(QStringLiteral("SELECT STAMPATA FROM FATTURE WHERE IDUNICO = ?"), {d}).toBool());
  EXPECT_EQ(valore(QStringLiteral("SELECT COUNT(*) FROM MOVIMENTI")).toInt(), 0);
  // A later collection that fails leaves the balance it was meant to lower.
  esegui(QStringLiteral("DROP INDEX GUASTO"));
  ASSERT_EQ(emetti(d, 500), 1);
  // Now the cash line of the collection repeats the first collection's.
  esegui(QStringLiteral("CREATE UNIQUE INDEX GUASTO ON MOVIMENTI (IDFATTURA, CONTOALFA, SEGNO, ORDINE)"));
  {
    db::Transaction t(dati(), QStringLiteral("incasso che fallisce"));
    esegui(QStringLiteral("UPDATE FATTURE SET SALDO = 0 WHERE IDUNICO = ?"), {d});
    EXPECT_FALSE(shared::ServiziAree::contabilita().registraIncassoParcella(
        dati(), {d, QStringLiteral("01.01.01"), 618.80, QDate(2020, 6, 20), 0}, &e));
  }
  EXPECT_EQ(cent(campo(d, "SALDO")), 618.80);
  EXPECT_EQ(movimentiDi(d).size(), 11);
}

TEST_P(Emissione, SecondaPostazioneInAttesa) {
  parametri(false, false);
  const qint64 d = parcellaSemplice("Parcella emessa", QDate(2020, 8, 1));
  QProcessEnvironment env;
  testsupport::AltroProcesso altro(*archivio, QStringLiteral("TieneLAnno"), env);
  ASSERT_TRUE(altro.pronto()) << altro.uscita().toStdString();
  altro.scrivi("VIA\n");
  QElapsedTimer tempo;
  tempo.start();
  ASSERT_EQ(emetti(d), 1);
  EXPECT_GE(tempo.elapsed(), 1000);  // it waited for the other workstation's commit
  ASSERT_TRUE(altro.attendiFine(60000)) << altro.uscita().toStdString();
  // The other workstation's entry is 1: the issue took the next number.
  EXPECT_EQ(movimentiDi(d), (QStringList{"2.1 cliente DARE 1220.00", "2.2 02.03.01 AVERE 1220.00"}));
  EXPECT_EQ(movimenti(QStringLiteral("IDFATTURA = 0"), {}),
            (QStringList{"1.1 01.01.01 DARE 50.00", "1.2 01.02.01 AVERE 50.00"}));
}

QUORLEN_SU_OGNI_MOTORE(Emissione);

}  // namespace

