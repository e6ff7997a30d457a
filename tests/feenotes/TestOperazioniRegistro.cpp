// The register's document operations: duplicate, delete, balance, collection with
// its booking, conversions and series moves (the collection dialog is walked from the
// sign-in).
#include "ArchivioParcelle.h"

#include "feenotes/gestione/ComandiRegistro.h"
#include "feenotes/gestione/IncassoParcella.h"
#include "feenotes/gestione/OperazioniDocumento.h"
#include "shared/servizi/ServiziAree.h"
#include "shared/servizi/ServiziContabilita.h"

using prova::cent;
namespace fn = feenotes;

namespace {

// Fixture for the register tests that need an archive. The accounting area's booking hook is
// shared by the whole process, so the fixture keeps the original and puts it back after each test.
class OperazioniRegistro : public prova::ArchivioParcelle {
 protected:
  // The hook goes back before the base class tears down. A test's replacement lambda captures
  // locals of the test body by reference, so left in place it would later run on variables that no
  // longer exist.
  void TearDown() override {
    shared::ServiziAree::contabilita().registraIncassoParcella = prenotato;
    ArchivioParcelle::TearDown();
  }
  // One column of the document's FATTURE row. A column name can't be bound as a parameter, so it
  // goes into the text through `nomeSql`; only the key is bound.
  QVariant di(qint64 d, const char* campo) {
    return valore(QStringLiteral("SELECT %1 FROM FATTURE WHERE IDUNICO = ?").arg(db::nomeSql(QString::fromLatin1(campo))), {d});
  }
  int conta(const char* sql, qint64 d) { return valore(QString::fromLatin1(sql), {d}).toInt(); }
  // Initialised when the fixture is built, hence before a test body can replace the hook.
  decltype(shared::ServiziContabilita::registraIncassoParcella) prenotato =
      shared::ServiziAree::contabilita().registraIncassoParcella;
};

}  // namespace

// Duplicating must drop whatever belongs to the original's own life (number, print flag, balance,
// sending, collection) and keep its year and series. The source is filled with non-default values
// so that a field copied by mistake shows up.
TEST_P(OperazioniRegistro, DuplicaUnaParcellaNumerataEIncassata) {
  const qint64 d = documento(QDate(2019, 3, 2));
  imposta(d, {{"NUMDOCUMENTO", 12}, {"STAMPATA", true}, {"SALDO", 0.0}, {"IMPORTOPRIMOINCASSO", 100.0},
              {"PROGRESSIVOINVIO", 4}, {"STORICOINVIOPA", QStringLiteral("3\t2019-03-02")},
              {"DATAINCASSO", QDate(2019, 4, 1)}, {"SEZIONALE", 3}, {"ANNO", 2019}});
  const qint64 principale = riga(d, 100, "22");
  const qint64 sorella = riga(d, 5, "22", 1, 1);
  // The second row points to the first by key, a link that the copy has to rebuild with its own
  // keys.
  esegui(QStringLiteral("UPDATE DETTAGLI SET IDSPECIFICASORELLA = ? WHERE IDUNICO = ?"), {principale, sorella});
  ASSERT_TRUE(calcola(d));
  const qint64 c = fn::DuplicaDocumento(dati(), d);
  ASSERT_GT(c, 0);
  EXPECT_EQ(di(c, "NUMDOCUMENTO").toInt(), 0);
  EXPECT_FALSE(di(c, "STAMPATA").toBool());
  // The copy gets a new date in 2020 while ANNO stays 2019: the year is carried over, not derived
  // from the date.
  EXPECT_EQ(di(c, "DATA").toDate(), QDate(2020, 5, 14));
  EXPECT_EQ(di(c, "ANNO").toInt(), 2019);
  EXPECT_EQ(di(c, "SEZIONALE").toInt(), 3);
  EXPECT_EQ(cent(di(c, "SALDO").toDouble()), 0.0);
  EXPECT_TRUE(di(c, "PROGRESSIVOINVIO").isNull());
  EXPECT_TRUE(di(c, "STORICOINVIOPA").isNull());
  EXPECT_TRUE(di(c, "DATAINCASSO").isNull());
  EXPECT_EQ(conta("SELECT COUNT(*) FROM DETTAGLI WHERE PARCELLA = ?", c), 2);
  // The VAT summary written by `calcola` is not copied, so the copy has none until it is
  // calculated itself.
  EXPECT_EQ(conta("SELECT COUNT(*) FROM RIEPILOGOIVA WHERE CODPARCELLA = ?", c), 0);
  // Both lookups are limited to the copy's rows. A link copied unchanged would still hold the key
  // of the original's row and the comparison would fail.
  const qint64 cs = valore(QStringLiteral("SELECT IDSPECIFICASORELLA FROM DETTAGLI WHERE PARCELLA = ? AND TEMPN1 = 1"), {c})
                        .toLongLong();
  EXPECT_EQ(cs, valore(QStringLiteral("SELECT IDUNICO FROM DETTAGLI WHERE PARCELLA = ? AND TEMPN1 = 0"), {c}).toLongLong());
}

TEST_P(OperazioniRegistro, DuplicaUnaNotaASaldoConLeDetrazioni) {
  const qint64 acconto = documento();
  const qint64 saldo = documento();
  riga(saldo, 3000, "22");
  imposta(saldo, {{"FATTUREACCONTO", QString::number(acconto)}});
  // A deduction row carries the advance note's key negated in PARCELLA and the balance note in
  // IDPARCELLASALDO. A copy that looked for rows by PARCELLA alone would miss it.
  esegui(QStringLiteral("INSERT INTO DETTAGLI (PARCELLA, IDPARCELLASALDO, ORDINE, COMPENSONETTO, CODICEIVA) "
                        "VALUES (?, ?, 1, -1000, '22')"),
         {-acconto, saldo});
  const qint64 c = fn::DuplicaDocumento(dati(), saldo);
  EXPECT_EQ(conta("SELECT COUNT(*) FROM DETTAGLI WHERE IDPARCELLASALDO = ?", c), 1);
  EXPECT_EQ(conta("SELECT COUNT(*) FROM DETTAGLI WHERE IDPARCELLASALDO = ?", saldo), 1);
  // Only IDPARCELLASALDO changes in the copy; the negated key still names the same advance note.
  EXPECT_EQ(valore(QStringLiteral("SELECT PARCELLA FROM DETTAGLI WHERE IDPARCELLASALDO = ?"), {c}).toLongLong(), -acconto);
}

TEST_P(OperazioniRegistro, EliminaRifiutataDopoIlRegistroIva) {
  const qint64 d = documento();
  riga(d, 100, "22");
  ASSERT_TRUE(calcola(d));
  imposta(d, {{"STAMPATAREGISTRO", true}});
  QString errore;
  EXPECT_FALSE(fn::EliminaDocumento(dati(), d, &errore));
  EXPECT_EQ(errore, QStringLiteral("La parcella selezionata risulta già essere stampata nei registri IVA. Impossibile "
                                   "completare l'operazione"));
  // A refusal must leave the detail and VAT summary rows in place too, not just return false.
  EXPECT_EQ(conta("SELECT COUNT(*) FROM DETTAGLI WHERE PARCELLA = ?", d), 1);
  EXPECT_EQ(conta("SELECT COUNT(*) FROM RIEPILOGOIVA WHERE CODPARCELLA = ?", d), 1);
  // With the flag cleared the same document can go, which shows that the flag alone caused the
  // refusal. Its rows in all three tables go with it.
  imposta(d, {{"STAMPATAREGISTRO", false}});
  ASSERT_TRUE(fn::EliminaDocumento(dati(), d, &errore)) << errore.toStdString();
  EXPECT_EQ(conta("SELECT COUNT(*) FROM FATTURE WHERE IDUNICO = ?", d), 0);
  EXPECT_EQ(conta("SELECT COUNT(*) FROM DETTAGLI WHERE PARCELLA = ?", d), 0);
  EXPECT_EQ(conta("SELECT COUNT(*) FROM RIEPILOGOIVA WHERE CODPARCELLA = ?", d), 0);
}

TEST(LeggiImportoSaldo, PuntoComeSeparatoreDecimale) {
  // A lone point is read as the decimal mark, but before a comma it groups thousands: "1.234,56"
  // gives 1234.56.
  const std::pair<const char*, double> casi[] = {{"150.5", 150.50}, {"150,5", 150.50}, {"1.234,56", 1234.56}, {"0", 0}};
  for (const auto& [testo, atteso] : casi) {
    // Starts at -1 so that the "0" case proves a value was really written.
    double v = -1;
    ASSERT_TRUE(fn::LeggiImportoSaldo(QString::fromLatin1(testo), &v)) << testo;
    EXPECT_EQ(cent(v), atteso) << testo;
  }
  double v = 0;
  EXPECT_FALSE(fn::LeggiImportoSaldo(QStringLiteral("abc"), &v));
}

TEST(AbbuonoProponibile, SottoIDieciEuro) {
  // The proposed write-off is what remains to collect: 1000 - 995 = 5. A remainder of exactly 10
  // is already too much, and with nothing collected the remainder of 1000 proposes 0.
  EXPECT_EQ(cent(fn::AbbuonoProponibile(1000, 995)), 5.0);
  EXPECT_EQ(fn::AbbuonoProponibile(1000, 990), 0.0);
  EXPECT_EQ(fn::AbbuonoProponibile(1000, 1000), 0.0);
  EXPECT_EQ(fn::AbbuonoProponibile(1000, 0), 0.0);
}

TEST_P(OperazioniRegistro, IncassoAbbassaIlSaldoEPrenotaNellaStessaTransazione) {
  const qint64 d = documento();
  imposta(d, {{"SALDO", 1000.0}, {"NUMDOCUMENTO", 1}, {"STAMPATA", true}});
  double saldoLetto = -1;
  shared::ServiziAree::contabilita().registraIncassoParcella = [&](db::Session& s, const shared::IncassoDocumento& i,
                                                                   QString*) {
    // Read through the session handed to the booking, so it sees the balance as already lowered:
    // 1000 - 995 - 5 = 0.
    saldoLetto = db::scalar(s, QStringLiteral("SELECT SALDO FROM FATTURE WHERE IDUNICO = ?"), {i.documento}).toDouble();
    return i.abbuono < 50;  // a booking that fails on a large write-off
  };
  fn::Incasso i{d, 995, 5, QStringLiteral("CASSA"), QDate(2020, 6, 1), QDate(2020, 5, 14)};
  ASSERT_TRUE(fn::RegistraIncasso(dati(), i));
  EXPECT_EQ(cent(saldoLetto), 0.0);
  EXPECT_EQ(cent(di(d, "SALDO").toDouble()), 0.0);
  EXPECT_EQ(di(d, "SCADENZA").toDate(), QDate(2020, 6, 1));
  imposta(d, {{"SALDO", 1000.0}});
  // 900 + 100 would also bring the balance to 0, but the booking returns false for a write-off of
  // 100. Finding 1000 afterwards shows that the lowering was undone with it.
  i.importo = 900;
  i.abbuono = 100;
  EXPECT_FALSE(fn::RegistraIncasso(dati(), i));
  EXPECT_EQ(cent(di(d, "SALDO").toDouble()), 1000.0);
}

TEST_P(OperazioniRegistro, ConversioneESpostamento) {
  const qint64 p = documento(QDate(2020, 5, 14), "Preventivo");
  // The conversion changes the same row, so `p` stays valid as the key of the fee note.
  ASSERT_TRUE(fn::ConvertiDocumento(dati(), p, fn::Conversione::PreventivoInParcella));
  EXPECT_EQ(di(p, "TIPODOCUMENTO").toString(), QStringLiteral("Parcella emessa"));
  EXPECT_EQ(di(p, "NUMDOCUMENTO").toInt(), 0);
  EXPECT_TRUE(di(p, "SEZIONALE").isNull());
  ASSERT_TRUE(fn::SpostaInSezionale(dati(), p, 3));
  EXPECT_EQ(di(p, "SEZIONALE").toInt(), 3);
  ASSERT_TRUE(fn::SpostaInSezionale(dati(), p, 1));
  // Series 1 is stored as null, not as 1, so a query on SEZIONALE has to allow for both forms.
  EXPECT_TRUE(di(p, "SEZIONALE").isNull());
  // Once numbered, a document can no longer change series.
  imposta(p, {{"NUMDOCUMENTO", 4}});
  EXPECT_FALSE(fn::SpostaInSezionale(dati(), p, 3));
}

TEST(SezionaleRegistrazioneRegistro, Casi) {
  // With the first argument true, "PA" gives 2 whatever the series, while "PR" turns series 2 into
  // 1 and keeps 3. With it false the document's series holds, and 0 falls back on the last
  // argument.
  EXPECT_EQ(fn::SezionaleRegistrazioneRegistro(true, QStringLiteral("PA"), 3, 1), 2);
  EXPECT_EQ(fn::SezionaleRegistrazioneRegistro(true, QStringLiteral("PA"), 0, 1), 2);
  EXPECT_EQ(fn::SezionaleRegistrazioneRegistro(true, QStringLiteral("PR"), 2, 1), 1);
  EXPECT_EQ(fn::SezionaleRegistrazioneRegistro(true, QStringLiteral("PR"), 3, 1), 3);
  EXPECT_EQ(fn::SezionaleRegistrazioneRegistro(false, QString(), 0, 4), 4);
  EXPECT_EQ(fn::SezionaleRegistrazioneRegistro(false, QString(), 2, 4), 2);
}

QUORLEN_SU_OGNI_MOTORE(OperazioniRegistro);
