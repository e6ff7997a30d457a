// Numbers of fee notes and credit notes by series and by the year of their date.
#include "ArchivioParcelle.h"

#include "feenotes/ChiediTipoSpecifica.h"
#include "feenotes/Ingressi.h"
#include "feenotes/Numerazione.h"
#include "feenotes/RegistrazioneParcella.h"
#include "shared/dati/Messaggi.h"
#include "shared/dati/OperazioniRecord.h"

#include <QProcessEnvironment>
#include <cstdio>
#include <iostream>

using feenotes::RegistraEmissioneParcella;
using feenotes::RichiestaNumero;
using prova::cent;

namespace {

// The second workstation: numbers the documents it is given as soon as it is told to start.
TEST(ProcessoEsterno, Numera) {
  // In an ordinary run the variable is unset and the test passes at once without doing anything.
  // The body runs when DuePostazioniInsieme starts this test in a second process with a list of
  // documents.
  const QString documenti = qEnvironmentVariable("QUORLEN_FIGLIO_DOCUMENTI");
  if (documenti.isEmpty()) return;
  db::Session s(QStringLiteral("SecondaPostazione"));
  QString e;
  ASSERT_TRUE(testsupport::apriArchivioDelPadre(s, &e)) << e.toStdString();
  // The parent waits for this word before giving the start. Without the flush it could stay in the
  // buffer, since standard output to a pipe is not line buffered, and both processes would wait
  // for each other.
  std::printf("PRONTO\n");
  std::fflush(stdout);
  char via[8];
  // Blocks until the parent writes "VIA\n", so that the two processes take numbers at the same
  // time and not one after the other. The four characters and the terminator fit in the eight
  // bytes.
  ASSERT_NE(std::fgets(via, sizeof via, stdin), nullptr);
  // Each entry is "id:series", joined by commas, in the form DuePostazioniInsieme builds it.
  for (const QString& voce : documenti.split(QLatin1Char(','))) {
    const QStringList parti = voce.split(QLatin1Char(':'));
    RichiestaNumero r;
    r.documento = parti.value(0).toLongLong();
    r.sezionale = parti.value(1).toLongLong();
    ASSERT_GT(RegistraEmissioneParcella(s, r, &e), 0) << e.toStdString();
  }
}

class Numerazione : public prova::ArchivioParcelle {
 protected:
  // The accounting callback is set globally and may hold references to a test's local variables,
  // so it is removed here, even when a test stopped early on a failed assertion.
  void TearDown() override {
    feenotes::ImpostaRegistrazioneContabile({});
    ArchivioParcelle::TearDown();
  }
  qint64 numero(qint64 d) {
    return valore(QStringLiteral("SELECT NUMDOCUMENTO FROM FATTURE WHERE IDUNICO = ?"), {d}).toLongLong();
  }
  qint64 contatore(int anno, const char* campo) {
    return valore(QStringLiteral("SELECT %1 FROM PROGRESSIVIANNUALI WHERE ANNO = ?").arg(QString::fromLatin1(campo)), {anno})
        .toLongLong();
  }
  // Returns the number assigned, or 0 when the registration is refused, with the reason in errore
  // if the caller passed one.
  qint64 registra(qint64 d, qint64 sezionale = 1, QString* errore = nullptr) {
    RichiestaNumero r;
    r.documento = d;
    r.sezionale = sezionale;
    return RegistraEmissioneParcella(dati(), r, errore);
  }
};

}  // namespace

TEST_P(Numerazione, LAnnoEQuelloDellaDataESerieCondividonoIlContatore) {
  const qint64 gennaio = documento(QDate(2020, 1, 3));
  // ANNO says 2019 but the date is in 2020. The checks below show that the date decides: the
  // number comes from the 2020 counter.
  imposta(gennaio, {{"ANNO", 2019}, {"NETTOAPAGARE", 1068.80}});
  EXPECT_EQ(valore(QStringLiteral("SELECT COUNT(*) FROM PROGRESSIVIANNUALI WHERE ANNO = 2020")).toInt(), 0);
  // The proposal works without a counter row for 2020 and gives 1. Registering then creates the
  // row, and the last check of the test finds exactly one.
  EXPECT_EQ(feenotes::NumeroProposto(dati(), 1, QDate(2020, 1, 3)), 1);
  EXPECT_EQ(registra(gennaio), 1);
  EXPECT_EQ(contatore(2020, "PARCELLE"), 1);
  EXPECT_EQ(valore(QStringLiteral("SELECT STAMPATA FROM FATTURE WHERE IDUNICO = ?"), {gennaio}).toBool(), true);
  // Registering copies the net to pay, 1068.80, into SALDO as the amount still open.
  EXPECT_EQ(cent(valore(QStringLiteral("SELECT SALDO FROM FATTURE WHERE IDUNICO = ?"), {gennaio}).toDouble()), 1068.80);
  EXPECT_TRUE(valore(QStringLiteral("SELECT SEZIONALE FROM FATTURE WHERE IDUNICO = ?"), {gennaio}).isNull());
  const qint64 nc = documento(QDate(2020, 2, 1), "Nota di credito a cliente");
  const qint64 pa = documento(QDate(2020, 2, 1));
  const qint64 terza = documento(QDate(2020, 3, 1));
  // The credit note continues the fee notes' series and gets 2. Series 2 has its own counter,
  // FATTUREPA, and starts at 1; series 0 is treated as series 1, so the third document gets 3.
  EXPECT_EQ(registra(nc), 2);
  EXPECT_EQ(registra(pa, 2), 1);
  EXPECT_EQ(registra(terza, 0), 3);
  EXPECT_EQ(valore(QStringLiteral("SELECT SEZIONALE FROM FATTURE WHERE IDUNICO = ?"), {pa}).toInt(), 2);
  EXPECT_EQ(contatore(2020, "FATTUREPA"), 1);
  EXPECT_EQ(valore(QStringLiteral("SELECT COUNT(*) FROM PROGRESSIVIANNUALI WHERE ANNO = 2020")).toInt(), 1);
}

// A document moved by its date into a year without a counter row is filed there and
// brings that year's row, so the registers' year lists offer it; a year that has its
// row keeps its counters.
TEST_P(Numerazione, DocumentoNellAnnoDellaSuaData) {
  const qint64 d = documento(QDate(2026, 12, 17));
  imposta(d, {{"ANNO", 2020}});
  // Creating the document may already have brought the 2026 row, so it is deleted to start from a
  // year without one.
  esegui(QStringLiteral("DELETE FROM PROGRESSIVIANNUALI WHERE ANNO = 2026"));
  ASSERT_TRUE(feenotes::ArchiviaNellAnnoDellaData(dati(), d));
  EXPECT_EQ(valore(QStringLiteral("SELECT ANNO FROM FATTURE WHERE IDUNICO = ?"), {d}).toInt(), 2026);
  EXPECT_EQ(valore(QStringLiteral("SELECT COUNT(*) FROM PROGRESSIVIANNUALI WHERE ANNO = 2026")).toInt(), 1);
  EXPECT_EQ(contatore(2026, "PARCELLE"), 0);
  esegui(QStringLiteral("UPDATE PROGRESSIVIANNUALI SET PARCELLE = 7 WHERE ANNO = 2026"));
  // The second call finds both the document and the row in place. It must neither reset the
  // counter from 7 to 0 nor add another row for the year.
  ASSERT_TRUE(feenotes::ArchiviaNellAnnoDellaData(dati(), d));
  EXPECT_EQ(contatore(2026, "PARCELLE"), 7);
  EXPECT_EQ(valore(QStringLiteral("SELECT COUNT(*) FROM PROGRESSIVIANNUALI WHERE ANNO = 2026")).toInt(), 1);
}

TEST_P(Numerazione, ContatoreCorrettoAManoENumeriGiaAssegnati) {
  const qint64 a = documento(QDate(2021, 4, 1));
  ASSERT_EQ(registra(a), 1);
  esegui(QStringLiteral("UPDATE PROGRESSIVIANNUALI SET PARCELLE = 41 WHERE ANNO = 2021"));
  const qint64 b = documento(QDate(2021, 4, 2));
  EXPECT_EQ(registra(b), 42);
  // Set back below a number in use: the next taking is refused and leaves nothing.
  esegui(QStringLiteral("UPDATE PROGRESSIVIANNUALI SET PARCELLE = 41 WHERE ANNO = 2021"));
  const qint64 c = documento(QDate(2021, 4, 3));
  QString e;
  EXPECT_EQ(registra(c, 1, &e), 0);
  EXPECT_EQ(e, QStringLiteral("Il numero 42 è già stato assegnato"));
  EXPECT_EQ(numero(c), 0);
  // The counter is not moved past the number in use, so a further attempt in this series would
  // meet 42 again until the counter is corrected.
  EXPECT_EQ(contatore(2021, "PARCELLE"), 41);
  EXPECT_FALSE(valore(QStringLiteral("SELECT STAMPATA FROM FATTURE WHERE IDUNICO = ?"), {c}).toBool());
  // A number in another series or year is free.
  EXPECT_EQ(registra(c, 3), 1);
  // A number chosen by hand: the series goes on from it.
  const qint64 d = documento(QDate(2021, 5, 1));
  // With numeroScelto set, the number does not come from the counter, which stands at 41. The
  // counter is raised to 50 instead, so the next automatic number would be 51.
  RichiestaNumero r;
  r.documento = d;
  r.numeroScelto = 50;
  EXPECT_EQ(RegistraEmissioneParcella(dati(), r), 50);
  EXPECT_EQ(contatore(2021, "PARCELLE"), 50);
  // The hand correction checks the same.
  EXPECT_FALSE(feenotes::CorreggiNumeroDocumento(dati(), d, 42, &e));
  EXPECT_EQ(e, QStringLiteral("Il numero 42 è già stato assegnato"));
  EXPECT_EQ(numero(d), 50);
  EXPECT_TRUE(feenotes::CorreggiNumeroDocumento(dati(), d, 43, &e)) << e.toStdString();
  EXPECT_EQ(numero(d), 43);
}

TEST_P(Numerazione, LaRegistrazioneContabileStaNellaStessaTransazione) {
  const qint64 d = documento(QDate(2022, 1, 10));
  feenotes::DatiEmissione vista;
  // The callback writes to the document through the session it is given, then reports failure.
  // That write has to disappear together with the number and the counter, which shows that all
  // three share one transaction.
  feenotes::ImpostaRegistrazioneContabile([&](db::Session& s, const feenotes::DatiEmissione& em, QString* e) {
    vista = em;
    s.execute(QStringLiteral("UPDATE FATTURE SET MODALITAPAGAMENTO = 'PRENOTATA' WHERE IDUNICO = ?"), {em.documento});
    if (e) *e = QStringLiteral("conto mancante");
    return false;
  });
  QString e;
  EXPECT_EQ(registra(d, 1, &e), 0);
  EXPECT_EQ(e, QStringLiteral("conto mancante"));
  // The callback already receives the number about to be assigned, although after the failure the
  // document is back at 0.
  EXPECT_EQ(vista.numero, 1);
  EXPECT_EQ(numero(d), 0);
  EXPECT_EQ(contatore(2022, "PARCELLE"), 0);
  EXPECT_NE(valore(QStringLiteral("SELECT MODALITAPAGAMENTO FROM FATTURE WHERE IDUNICO = ?"), {d}).toString(),
            QStringLiteral("PRENOTATA"));
  feenotes::ImpostaRegistrazioneContabile([](db::Session&, const feenotes::DatiEmissione&, QString*) { return true; });
  // The failed attempt used up no number: the document gets 1, so the series has no gap.
  EXPECT_EQ(registra(d), 1);
}

TEST_P(Numerazione, NumeroDellaFatturaElettronica) {
  // The two options shape the printed number. With 1 and 0 it is number and series code, 12/PA;
  // with 2 and 1 the year of the date comes between them, 12/2019/PA; with 2 and 0 the year stands
  // alone, 7/2019.
  esegui(QStringLiteral("UPDATE SEZIONALI SET OPZIONE1 = 1, OPZIONE2 = 0 WHERE IDUNICO = 2"));
  EXPECT_EQ(shared::NumeroDocumentoConSezionale(12, 2, QDate(2019, 6, 1)), QStringLiteral("12/PA"));
  esegui(QStringLiteral("UPDATE SEZIONALI SET OPZIONE1 = 2, OPZIONE2 = 1 WHERE IDUNICO = 2"));
  EXPECT_EQ(shared::NumeroDocumentoConSezionale(12, 2, QDate(2019, 6, 1)), QStringLiteral("12/2019/PA"));
  esegui(QStringLiteral("UPDATE SEZIONALI SET OPZIONE1 = 2, OPZIONE2 = 0 WHERE IDUNICO = 1"));
  // The options are set on series 1 while the call below passes 0, so 0 has to read the settings
  // of series 1.
  EXPECT_EQ(shared::NumeroDocumentoConSezionale(7, 0, QDate(2019, 6, 1)), QStringLiteral("7/2019"));
  EXPECT_EQ(shared::SezionaleDefault(), 1);
}

TEST_P(Numerazione, DuePostazioniInsieme) {
  // Unnumbered documents of a year without a counter row: fee notes and credit notes
  // of series 1, some fee notes of series 2; the two workstations share them out.
  QStringList figlio, padre;
  int serie1 = 0, serie2 = 0;
  for (int i = 0; i < 40; ++i) {
    // Of the 40 documents, 8 go to series 2 (i = 4, 9, ... 39) and 32 to series 1. Even i stay
    // with this process and odd i go to the other, so both processes take numbers from both
    // series.
    const bool nc = i % 3 == 1;
    const int sezionale = i % 5 == 4 ? 2 : 1;
    const qint64 d = documento(QDate(2031, 1 + i % 12, 1), nc ? "Nota di credito a cliente" : "Parcella emessa");
    (sezionale == 1 ? serie1 : serie2)++;
    (i % 2 ? figlio : padre).append(QStringLiteral("%1:%2").arg(d).arg(sezionale));
  }
  QProcessEnvironment env;
  env.insert(QStringLiteral("QUORLEN_FIGLIO_DOCUMENTI"), figlio.join(QLatin1Char(',')));
  testsupport::AltroProcesso altro(*archivio, QStringLiteral("ProcessoEsterno.Numera"), env);
  // The start is given once the other process has its archive open; otherwise this one could
  // finish its share before the other began.
  ASSERT_TRUE(altro.pronto()) << altro.uscita().toStdString();
  altro.scrivi("VIA\n");
  for (const QString& voce : padre) {
    QString e;
    ASSERT_GT(registra(voce.section(QLatin1Char(':'), 0, 0).toLongLong(), voce.section(QLatin1Char(':'), 1).toLongLong(), &e),
              0)
        << e.toStdString();
  }
  // The numbers are read after the other process has ended, since a document still unnumbered
  // would upset the lists and the counters.
  ASSERT_TRUE(altro.attendiFine(120000)) << altro.uscita().toStdString();
  // Collects the numbers of one series in order. Comparing them with 1, 2, ... n reveals both a
  // number given twice and a gap, which a count or a maximum alone would miss.
  auto numeri = [&](const QString& dove) {
    QList<qint64> l;
    db::Query q(&dati());
    q.setSql(QStringLiteral("SELECT NUMDOCUMENTO FROM FATTURE WHERE DATA >= ? AND ") + dove +
             QStringLiteral(" ORDER BY NUMDOCUMENTO"));
    q.addBind(QDate(2031, 1, 1));
    for (q.open(); !q.eof(); q.next()) l.append(q.value(0).toLongLong());
    return l;
  };
  QList<qint64> attesi1, attesi2;
  for (int i = 1; i <= serie1; ++i) attesi1.append(i);
  for (int i = 1; i <= serie2; ++i) attesi2.append(i);
  EXPECT_EQ(numeri(QStringLiteral("SEZIONALE IS NULL")), attesi1);
  EXPECT_EQ(numeri(QStringLiteral("SEZIONALE = 2")), attesi2);
  EXPECT_EQ(contatore(2031, "PARCELLE"), serie1);
  EXPECT_EQ(contatore(2031, "FATTUREPA"), serie2);
  // Either process may be the first to find the year without a counter row, yet together they must
  // leave a single one.
  EXPECT_EQ(valore(QStringLiteral("SELECT COUNT(*) FROM PROGRESSIVIANNUALI WHERE ANNO = 2031")).toInt(), 1);
}

TEST(SezionaleRegistrazione, DaiDatiDelCliente) {
  using feenotes::SezionaleRegistrazione;
  // A PA client without a series of its own goes to series 2. A PR client is moved from series 2
  // to the default, here 3, but keeps any other series, such as 4. When the first argument is
  // false, a series already given is kept, even 2, and 0 becomes the default.
  EXPECT_EQ(SezionaleRegistrazione(true, QStringLiteral("PA"), 0, 1), 2);
  EXPECT_EQ(SezionaleRegistrazione(true, QStringLiteral("PR"), 2, 3), 3);
  EXPECT_EQ(SezionaleRegistrazione(true, QStringLiteral("PR"), 4, 1), 4);
  EXPECT_EQ(SezionaleRegistrazione(false, {}, 0, 1), 1);
  EXPECT_EQ(SezionaleRegistrazione(false, {}, 2, 1), 2);
}

// The print dialog in registration-only mode, as the printing area will provide it.
void dialogoDiRegistrazione(db::Session& s) {
  // The lambda holds the session by reference and stays in the shared entry points, so each test
  // that installs it empties stampaParcella afterwards. It must return void for the ASSERT macros
  // to compile inside it.
  feenotes::ingressi().stampaParcella = [&s](qint64 documento, int sezionale, bool soloRegistrazione) {
    ASSERT_TRUE(soloRegistrazione);
    RichiestaNumero r;
    r.documento = documento;
    r.sezionale = sezionale;
    QString e;
    ASSERT_GT(RegistraEmissioneParcella(s, r, &e), 0) << e.toStdString();
  };
}

TEST_P(Numerazione, UnaParcellaDallInizioAllaRegistrazione) {
  esegui(QStringLiteral("INSERT INTO SOGGETTI (CODICE, TIPOFATTURAPA, CODICEIPAPRIVATI) VALUES (50, 'PR', '0000000')"));
  const qint64 d = documento();
  imposta(d, {{"CODICECLIENTE", 50}});
  const feenotes::Contenitore c{d, false};
  shared::RisponditoreInput::accoda({QStringLiteral("1")});
  int tariffa = 0;
  const qint64 fee = feenotes::AggiungiSpecifica(dati(), c, feenotes::EseguiChiediTipoSpecifica(dati(), &tariffa), tariffa, 0, false);
  ASSERT_GT(fee, 0);
  // The amounts are written straight to the table, so the document's totals do not follow yet;
  // they are checked after the next line has been added through the program.
  esegui(QStringLiteral("UPDATE DETTAGLI SET COMPENSOLORDO = 1000, COMPENSONETTO = 1000 WHERE IDUNICO = ?"), {fee});
  imposta(d, {{"CALCOLACASSA", true}, {"ALIQUOTACASSA", 4}, {"ALIQUOTAIVACASSA", QStringLiteral("22")},
              {"CALCOLARA", true}, {"ALIQUOTARA", 20}});
  // Answers are used in the order they are queued: first the kind of line, then the fields of the
  // prompt that follows, with the amount in the first one.
  shared::RisponditoreInput::accoda({QStringLiteral("10")});
  shared::RisponditoreInput::accoda({QStringLiteral("2,00"), {}, {}});
  feenotes::AggiungiSpecifica(dati(), c, feenotes::EseguiChiediTipoSpecifica(dati(), &tariffa), tariffa, fee, false);
  EXPECT_EQ(valore(QStringLiteral("SELECT CODICEIVA FROM DETTAGLI WHERE PARCELLA = ? AND ORDINE = 998"), {d}).toString(),
            QStringLiteral("E15"));
  // Fee 1000 plus 4% fund is 1040, VAT at 22% is 228.80, and the 2.00 expense carries no VAT: 1040
  // + 228.80 + 2 = 1270.80. The 20% withholding on the fee is 200, which leaves the 1070.80 found
  // in SALDO below.
  EXPECT_EQ(cent(campo(d, "TOTALEDOCUMENTO")), 1270.80);
  EXPECT_EQ(riepilogo(d), (QStringList{QStringLiteral("22 1040.00/228.80"), QStringLiteral("E15 2.00/0.00")}));
  dialogoDiRegistrazione(dati());
  ASSERT_TRUE(feenotes::RegistraParcella(dati(), d));
  feenotes::ingressi().stampaParcella = {};
  EXPECT_EQ(numero(d), 1);
  EXPECT_EQ(cent(valore(QStringLiteral("SELECT SALDO FROM FATTURE WHERE IDUNICO = ?"), {d}).toDouble()), 1070.80);
}

TEST_P(Numerazione, RegistraRifiutaLaPASenzaDatiECorreggeIlNumero) {
  esegui(QStringLiteral("INSERT INTO SOGGETTI (CODICE, TIPOFATTURAPA) VALUES (51, 'PA')"));
  const qint64 d = documento();
  // The client is of type PA, has no office code, and the document is in series 2: registration
  // stops with a message. With the series emptied below, the same client's document is registered.
  imposta(d, {{"CODICECLIENTE", 51}, {"SEZIONALE", 2}});
  dialogoDiRegistrazione(dati());
  EXPECT_FALSE(feenotes::RegistraParcella(dati(), d));
  EXPECT_TRUE(shared::RisponditoreMessaggi::testi().last().startsWith(
      QStringLiteral("Per avviare la procedura di registrazione di una fattura elettronica")));
  imposta(d, {{"SEZIONALE", QVariant()}});
  ASSERT_TRUE(feenotes::RegistraParcella(dati(), d));
  feenotes::ingressi().stampaParcella = {};
  EXPECT_EQ(numero(d), 1);
  // The number corrected by hand, after the warning.
  shared::RisponditoreMessaggi::accodaRisposta(shared::Pulsante::OK);
  shared::RisponditoreInput::accoda({QStringLiteral("7")});
  ASSERT_TRUE(feenotes::CorreggiNumeroParcella(dati(), d));
  EXPECT_EQ(shared::RisponditoreInput::titoli().last(), QStringLiteral("Modifica numero parcella"));
  EXPECT_EQ(numero(d), 7);
  const qint64 altra = documento();
  imposta(altra, {{"CODICECLIENTE", 51}});
  dialogoDiRegistrazione(dati());
  ASSERT_TRUE(feenotes::RegistraParcella(dati(), altra));
  feenotes::ingressi().stampaParcella = {};
  shared::RisponditoreMessaggi::accodaRisposta(shared::Pulsante::OK);
  shared::RisponditoreInput::accoda({QStringLiteral("7")});
  EXPECT_FALSE(feenotes::CorreggiNumeroParcella(dati(), altra));
  EXPECT_EQ(shared::RisponditoreMessaggi::testi().last(), QStringLiteral("Il numero 7 è già stato assegnato."));
  // Correcting the first document from 1 to 7 did not move the counter, so this one was registered
  // as 2, and it keeps that number after the refused correction.
  EXPECT_EQ(numero(altra), 2);
}

TEST(TestoNumero, ComeLoMostranoGliElenchi) {
  using feenotes::TestoNumeroDocumento;
  const QString fp = QStringLiteral("Parcella emessa"), nc = QStringLiteral("Nota di credito a cliente");
  EXPECT_EQ(TestoNumeroDocumento(1234, fp, 1, {}, false), QStringLiteral("1234"));  // never grouped
  EXPECT_EQ(TestoNumeroDocumento(0, fp, 1, {}, false), QString());
  EXPECT_EQ(TestoNumeroDocumento(5, nc, 1, {}, false), QStringLiteral("NC 5"));
  // An unnumbered fee note shows nothing, but an unnumbered credit note keeps its prefix and the
  // trailing space.
  EXPECT_EQ(TestoNumeroDocumento(0, nc, 1, {}, false), QStringLiteral("NC "));
  // The last argument decides whether the series code follows the number: the same document reads
  // 12/PA with it and 12 without.
  EXPECT_EQ(TestoNumeroDocumento(12, fp, 2, QStringLiteral("PA"), true), QStringLiteral("12/PA"));
  EXPECT_EQ(TestoNumeroDocumento(12, fp, 2, QStringLiteral("PA"), false), QStringLiteral("12"));
}

QUORLEN_SU_OGNI_MOTORE(Numerazione);
