// The fee-note lists on the register's own set of documents: five documents of 2020
// whose stored figures give every total by hand, the number texts, the credit note's
// sign, the series and detailed totals, the associates' funds, the collection date
// from the journal, the summary's filters and the workbook.
#include "ArchivioContabile.h"

#include "accounting/stampe/ElencoFatture.h"
#include "accounting/stampe/RitenuteAcconto.h"
#include "accounting/stampe/ContributiPrevidenziali.h"
#include "accounting/stampe/Scadenzario.h"
#include "accounting/stampe/AnagraficaClientiFornitori.h"
#include "accounting/stampe/CertificazioneRitenute.h"
#include "feenotes/ElencoFatture.h"
#include "platform/pdf/TestoPdf.h"
#include "platform/report/Uscite.h"
#include "platform/sheet/CartellaXlsx.h"
#include "shared/dati/FileSistema.h"
#include "shared/dati/Globali.h"
#include "shared/dati/Messaggi.h"
#include "shared/servizi/ServiziAree.h"
#include "support/Archivi.h"

#include <QUrl>

namespace {

using namespace accounting::stampe;
using shared::RisponditoreMessaggi;

// These rules take their values as arguments and touch no archive, so this is a plain TEST outside
// the fixture; the suites declared with TEST_P below run on the database.
TEST(RegoleElencoFatture, NumeriELarghezze) {
  struct Caso {
    const char* tipo;
    qint64 numero;
    int sezionale;
    const char* passivo;
    const char* atteso;
  } casi[] = {
      {"Parcella emessa", 15, 2, "", "15/B"},
      {"Parcella emessa", 0, 2, "", "/B"},
      {"Parcella emessa", 4, 1, "", "4"},
      {"Parcella emessa", 0, 1, "", ""},
      {"Nota di credito a cliente", 0, 1, "", "NC "},
      {"Nota di credito a cliente", 7, 1, "", "NC 7"},
      {"Fattura passiva", 3, 1, "A/12", "A/12"},
      {"Fattura passiva", 0, 1, "0", ""},  // a bare "0" prints empty
  };
  // The series code "B" is passed in every case, so the rows with series 1 also prove that the
  // main series prints no suffix: number 4 gives "4", while number 15 of series 2 gives "15/B". A
  // purchase invoice ignores the register number and prints the supplier's own text.
  for (const Caso& c : casi)
    EXPECT_EQ(NumeroDocumentoElenco(QString::fromUtf8(c.tipo), c.numero, c.sezionale, QStringLiteral("B"),
                                    QString::fromLatin1(c.passivo)),
              QLatin1String(c.atteso))
        << c.tipo << " " << c.numero;

  // The twelve default columns fill 257,46 mm: each widens by 9,54 / 12 mm.
  QVector<int> predefinite, tutte;
  // Gathers the column indexes, not the columns themselves, because LarghezzeRiepilogo and the
  // request's "colonne" both work on positions in ColonneRiepilogo().
  for (int i = 0; i < ColonneRiepilogo().size(); ++i) {
    tutte << i;
    if (ColonneRiepilogo().at(i).predefinita) predefinite << i;
  }
  // An ASSERT, since the expected widths below divide the spare room by 12 and would mean nothing
  // with another count.
  ASSERT_EQ(predefinite.size(), 12);
  QVector<double> l;
  double somma = 0;
  // With false the columns keep their natural widths and "somma" receives their sum; the checks
  // after the next call still use this sum, because that call does not ask for one.
  ASSERT_TRUE(LarghezzeRiepilogo(predefinite, false, &l, &somma));
  EXPECT_NEAR(somma, 257.46, 0.005);
  ASSERT_TRUE(LarghezzeRiepilogo(predefinite, true, &l));
  // The first column's natural width is 267 / 14 = 19,07 mm; its share of the spare 267 − 257,46 =
  // 9,54 mm is 0,795, so it ends at about 19,87 mm.
  EXPECT_NEAR(l.at(0), 267.0 / 14 + (267 - somma) / 12, 1e-9);
  EXPECT_NEAR((267 - somma) / 12, 0.795, 0.001);
  // The whole set of columns needs 368,08 mm against the 267 available, so the call is refused;
  // the sum is written all the same, which lets a caller say how much too wide the choice is.
  EXPECT_FALSE(LarghezzeRiepilogo(tutte, true, &l, &somma));
  EXPECT_NEAR(somma, 368.08, 0.005);
}

// Adds five documents of 2020 to the accounting archive, plus what the lists need around them: a
// folder of its own for output, a memory table for the register's set and process-wide settings
// that are replaced in SetUp and put back in TearDown. Tests that need other figures change the
// archive and, if they use the set, load it again.
class ElenchiFatture : public prova::ArchivioContabile {
 protected:
  void SetUp() override {
    ArchivioContabile::SetUp();
    // A fatal failure or a skip in the base SetUp only returns from that function. Without this
    // check the lines below would go on to use an archive that may not be there.
    if (HasFatalFailure() || IsSkipped()) return;
    parametri(false, false);
    RisponditoreMessaggi::attiva();
    RisponditoreMessaggi::azzera();
    // TempPath is global to the program, so its value is kept before it is pointed at this test's
    // folder; otherwise later tests would inherit a path that is deleted with the fixture.
    tempPrima = shared::TempPath;
    shared::TempPath = cartella.path();
    // Files handed over for opening are recorded by local path and reported as opened, so no
    // external viewer starts. The function captures this fixture and therefore must not outlive
    // it: TearDown replaces it with an empty one.
    shared::ImpostaApritoreUrl([this](const QUrl& u) {
      aperti.append(u.toLocalFile());
      return true;
    });
    // documenti() is void and contains an ASSERT, which ends only that function; the wrapper
    // carries the failure on, so that a test body does not run on half a set of documents.
    ASSERT_NO_FATAL_FAILURE(documenti());
  }
  void TearDown() override {
    // GoogleTest calls TearDown even when SetUp stopped early, hence the test on main. The memory
    // table is dropped here because insieme() creates it under the same name in each test that
    // needs it.
    if (main) main->SessionDATA.dropMemoryTable(kSet);
    shared::TempPath = tempPrima;
    shared::ImpostaApritoreUrl({});
    RisponditoreMessaggi::disattiva();
    // Goes last, in the reverse order of SetUp, since dropping the table above still needs the
    // session behind main.
    ArchivioContabile::TearDown();
  }

 public:
  // A 10/01 fee note of Rossi (private) 300,00; B 20/02 his credit note 100,00, number 7;
  // C 15/03 fee note 15 of series "B" for Verdi Srl (VAT number) 500,00; D 20/03 a
  // fee note of that series not yet issued, 50,00; E 10/04 a reverse-charge fee
  // note of Rossi, collected, 80,00. Fund contribution 1.000,00 on A only.
  void documenti() {
    // Verdi gets a VAT number in the next statement, and that is what places C and D among the VAT
    // clients in the detailed totals; Rossi's documents count as private.
    verdi = soggetto("Verdi Srl", "", "SI", "NO");
    esegui(QStringLiteral("UPDATE SOGGETTI SET PIVA = '01234567890' WHERE CODICE = ?"), {verdi});
    esegui(QStringLiteral("INSERT INTO SEZIONALI (DESCRIZIONE, SIGLA) VALUES ('Parcelle', '')"));
    // The second series takes an explicit key, one above the highest present, so its number is
    // known here without reading it back and can be stored in the documents' SEZIONALE.
    serie = valore(QStringLiteral("SELECT MAX(IDUNICO) FROM SEZIONALI")).toLongLong() + 1;
    esegui(QStringLiteral("INSERT INTO SEZIONALI (IDUNICO, DESCRIZIONE, SIGLA) VALUES (?, 'Sede Bologna', 'B')"), {serie});
    // Series 1 is the main one and prints without its code. If this key were 1, C would read "15"
    // instead of "15/B" and the split by series would collapse into one.
    ASSERT_GT(serie, 1);
    // TOTALECASSA is larger than the document's own total on purpose of arithmetic alone: the
    // lists add up stored columns, so 1.000,00 gives round shares when it is divided between
    // funds.
    a = documentoContabile("Parcella emessa", QDate(2020, 1, 10), cliente,
                           {{"TOTALEDOCUMENTO", 300.0}, {"NETTOAPAGARE", 300.0}, {"TOTALEIVA", 50.0}, {"IMPONIBILE_IVA", 250.0},
                            {"COMPENSONETTO", 250.0}, {"TOTALECASSA", 1000.0}},
                           {{250, "04.01.01", "22", 50}});
    // A is the one document that goes through emetti(), which gives it number 1 and its issue
    // posting; the collection-date test builds on that posting. The others simply store their
    // number and printed flag.
    emetti(a);
    // Stored with positive amounts: 82,00 + 18,00 = 100,00. The lists turn the sign from the
    // document type, so the row shows "- 100,00" and the total falls by 100,00.
    b = documentoContabile("Nota di credito a cliente", QDate(2020, 2, 20), cliente,
                           {{"TOTALEDOCUMENTO", 100.0}, {"TOTALEIVA", 18.0}, {"IMPONIBILE_IVA", 82.0}, {"NUMDOCUMENTO", 7},
                            {"STAMPATA", true}, {"SALDO", 0.0}},
                           {});
    // 400,00 taxable + 88,00 VAT + 12,00 excluded = 500,00. It is the sole document with an
    // excluded amount, so that column's total must be exactly 12,00.
    c = documentoContabile("Parcella emessa", QDate(2020, 3, 15), verdi,
                           {{"TOTALEDOCUMENTO", 500.0}, {"TOTALEIVA", 88.0}, {"IMPONIBILE_IVA", 400.0}, {"TOTALEESCLUSO", 12.0},
                            {"NUMDOCUMENTO", 15}, {"SEZIONALE", serie}, {"STAMPATA", true}, {"SALDO", 500.0}},
                           {});
    // Has neither number nor printed flag, so it shows as "/B" in the full list and drops out when
    // documents not issued are excluded.
    d = documentoContabile("Parcella emessa", QDate(2020, 3, 20), verdi,
                           {{"TOTALEDOCUMENTO", 50.0}, {"TOTALENONIMPONIBILE", 50.0}, {"SEZIONALE", serie}, {"SALDO", 50.0}}, {});
    // SALDO 0 makes it collected, but the reverse charge keeps it out of the list of collected fee
    // notes; together the two flags test that exception.
    e = documentoContabile("Parcella emessa", QDate(2020, 4, 10), cliente,
                           {{"TOTALEDOCUMENTO", 80.0}, {"TOTALENONIMPONIBILE", 80.0}, {"NUMDOCUMENTO", 3}, {"STAMPATA", true},
                            {"REVERSECHARGE", true}, {"SALDO", 0.0}},
                           {});
  }
  // The register's set: every series of the year, in date order.
  void insieme() {
    feenotes::RichiestaElenco r;
    r.anno = 2020;
    // Zero stands for no particular series, so documents of both enter the set and the "di cui "
    // rows have something to divide.
    r.sezionale = 0;
    QString errore;
    // Fills the table that richiesta() names as its source. After a change to FATTURE or to the
    // postings the tests call this again before calculating; a change to PARAMETRI needs no
    // reload, as the fund test shows.
    ASSERT_TRUE(feenotes::CaricaElencoFatture(dati(), r, kSet, &errore)) << errore.toStdString();
  }
  // Base request for both printouts: true gives the summary, false the full list with the detailed
  // totals. Tests start from it and alter just the fields they are about, so a new default here
  // changes the expected figures of several of them.
  RichiestaElencoFatture richiesta(bool riepilogo) {
    RichiestaElencoFatture r;
    r.insieme.tabella = kSet;
    r.anno = 2020;
    r.riepilogo = riepilogo;
    r.totaliDettagliati = !riepilogo;
    r.tuttiISezionali = true;
    r.dal = QDate(2020, 1, 1);
    r.al = QDate(2020, 12, 31);
    // The chosen columns matter to the summary. The full list has its own ten, as its test checks,
    // although this request carries twelve.
    for (int i = 0; i < ColonneRiepilogo().size(); ++i)
      if (ColonneRiepilogo().at(i).predefinita) r.colonne << i;
    return r;
  }
  // Uses EXPECT because an ASSERT cannot stand in a function that returns a value. After a failure
  // the caller receives the list as far as it was filled, so it should check sizes before
  // indexing.
  ElencoFatture calcola(const RichiestaElencoFatture& r) {
    ElencoFatture el;
    QString errore;
    EXPECT_TRUE(CalcolaElencoFatture(dati(), r, &el, &errore)) << errore.toStdString();
    return el;
  }
  // Finds a column by key, so the checks do not depend on its position. A missing key gives -1:
  // celle.value(-1) then yields an empty cell and a readable failure, whereas celle.at(-1) is out
  // of range.
  static int colonna(const ElencoFatture& el, const char* chiave) {
    for (int i = 0; i < el.colonne.size(); ++i)
      if (el.colonne.at(i).chiave == QLatin1String(chiave)) return i;
    return -1;
  }
  // Keeps the order of the list and returns an empty vector when there is no row of that kind,
  // which is why callers read the first one with value(0).
  static QVector<RigaElenco> righe(const ElencoFatture& el, RigaElenco::Tipo tipo) {
    QVector<RigaElenco> r;
    for (const RigaElenco& x : el.righe)
      if (x.tipo == tipo) r << x;
    return r;
  }
  // Composes the list, saves it as PDF and reads the text back from the file, so the checks cover
  // what is really printed. simplified() reduces each run of white space and line breaks to one
  // blank, which lets an expected text span neighbouring cells.
  QString testoPdf(const ElencoFatture& el, const QString& nome) {
    report::Documento documento;
    EXPECT_TRUE(ComponiElencoFatture(el, QStringLiteral("Studio Prova"), &documento));
    const QString uscita = cartella.filePath(QStringLiteral("letto.pdf"));
    QString errore;
    EXPECT_TRUE(report::salvaPdf(documento, uscita, &errore)) << errore.toStdString();
    pdf::TestoPdf t;
    EXPECT_TRUE(t.apri(uscita, &errore)) << errore.toStdString();
    // The first page for a person to look at.
    t.immaginePagina(1, 80).save(QDir::tempPath() + QStringLiteral("/quorlen-contabilita/pdf-") + nome + QStringLiteral(".png"));
    return t.testoDocumento(pdf::FormaTesto::Semplice).simplified();
  }

  // One name shared by the loader, the request and the clean-up in TearDown; a different name in
  // any of them would make the lists read an empty or stale table.
  const QString kSet = QStringLiteral("TMPFATTURE_3");
  // QTemporaryDir removes the folder and its contents when the fixture is destroyed, so the PDF
  // and workbook files written by the tests need no deletion of their own.
  QTemporaryDir cartella;
  QString tempPrima;
  QStringList aperti;
  // Keys of the second client, the second series and the five documents, filled by documenti();
  // they stay 0 until it has run.
  qint64 verdi = 0, serie = 0, a = 0, b = 0, c = 0, d = 0, e = 0;
};

TEST_P(ElenchiFatture, ElencoCompletoConSerieETotaliDettagliati) {
  ASSERT_NO_FATAL_FAILURE(insieme());
  const ElencoFatture el = calcola(richiesta(false));
  ASSERT_EQ(el.colonne.size(), 10);
  EXPECT_EQ(el.colonne.at(1).larghezza, 79);
  const int num = colonna(el, "NUMDOCUMENTO"), tot = colonna(el, "TOTALEDOCUMENTO"), imp = colonna(el, "IMPONIBILE-IVA");
  const int nome = colonna(el, "NOMINATIVO"), escluso = colonna(el, "TOTALEESCLUSO");
  const QVector<RigaElenco> doc = righe(el, RigaElenco::Documento);
  // Stops here if a document is missing, since the loop below indexes five rows. Their order is
  // that of the dates, from A in January to E in April.
  ASSERT_EQ(doc.size(), 5);
  // Each row shows its own amount, the credit note's with "- ".
  const char* numeri[] = {"1", "NC 7", "15/B", "/B", "3"};
  const char* totali[] = {"300,00", "- 100,00", "500,00", "50,00", "80,00"};
  for (int i = 0; i < 5; ++i) {
    EXPECT_EQ(doc.at(i).celle.at(num).testo, QLatin1String(numeri[i])) << i;
    EXPECT_EQ(doc.at(i).celle.at(tot).testo, QLatin1String(totali[i])) << i;
  }
  EXPECT_EQ(doc.at(0).celle.at(nome).testo, QStringLiteral("ROSSI MARIO"));
  EXPECT_EQ(doc.at(1).celle.at(imp).testo, QStringLiteral("- 82,00"));
  // 300 − 100 + 500 + 50 + 80; taxable 250 − 82 + 400.
  const RigaElenco totale = righe(el, RigaElenco::Totale).value(0);
  EXPECT_EQ(totale.celle.at(nome).testo, QStringLiteral("TOTALE"));
  // The same sum must come out of each split below: 280,00 private + 550,00 VAT clients, and
  // 280,00 main series + 550,00 second series, both give 830,00.
  EXPECT_EQ(totale.celle.at(tot).testo, QStringLiteral("830,00"));
  EXPECT_EQ(totale.celle.at(imp).testo, QStringLiteral("568,00"));
  EXPECT_EQ(totale.celle.at(escluso).testo, QStringLiteral("12,00"));
  // Private: A, B, E; VAT clients: C, D.
  EXPECT_EQ(righe(el, RigaElenco::Privati).value(0).celle.at(tot).testo, QStringLiteral("280,00"));
  EXPECT_EQ(righe(el, RigaElenco::SoggettiIva).value(0).celle.at(tot).testo, QStringLiteral("550,00"));
  // Two series: the main one (A, B, E) and "Sede Bologna" (C, D).
  const QVector<RigaElenco> s = righe(el, RigaElenco::Sezionale);
  ASSERT_EQ(s.size(), 2);
  EXPECT_EQ(s.at(0).celle.at(nome).testo, QStringLiteral("di cui PARCELLE EMESSE"));
  EXPECT_EQ(s.at(0).celle.at(tot).testo, QStringLiteral("280,00"));
  EXPECT_EQ(s.at(1).celle.at(nome).testo, QStringLiteral("di cui SEDE BOLOGNA"));
  EXPECT_EQ(s.at(1).celle.at(tot).testo, QStringLiteral("550,00"));
  // The funds' rows belong to an association, and this test leaves ASSOCIATO as the fixture set
  // it.
  EXPECT_TRUE(righe(el, RigaElenco::Fondo).isEmpty());

  const QString t = testoPdf(el, QStringLiteral("elenco-fatture"));
  for (const char* atteso : {"ELENCO PARCELLE DELL'ANNO 2020", "Studio Prova", "Intestazione", "Inc./Pag.", "NC 7", "15/B",
                             "- 100,00", "TOTALE", "830,00", "di cui PARCELLE EMESSE", "di cui SEDE BOLOGNA",
                             "TOTALE PRIVATI", "TOTALE SOGGETTI I.V.A.", "Pagina 1 di 1"})
    EXPECT_TRUE(t.contains(QString::fromUtf8(atteso))) << atteso << "\n" << t.toStdString();

  // One series only: no "di cui " rows.
  esegui(QStringLiteral("UPDATE FATTURE SET SEZIONALE = NULL"));
  // The update emptied SEZIONALE in FATTURE, so the set is loaded again to bring every document
  // under the main series.
  ASSERT_NO_FATAL_FAILURE(insieme());
  EXPECT_TRUE(righe(calcola(richiesta(false)), RigaElenco::Sezionale).isEmpty());
}

TEST_P(ElenchiFatture, QuadroRiassuntivoFiltriEFondi) {
  ASSERT_NO_FATAL_FAILURE(insieme());
  struct Caso {
    const char* nome;
    QDate dal, al;
    bool incassate, nonEmessi;
    qint64* cliente;
    int righe;
    const char* totale;
  };
  // Zero in the request means every client. The cases hold pointers so that this value and the
  // fixture's key can stand in the same table.
  qint64 tutti = 0;
  // Worked out from the documents: January and February hold A and B, 300 − 100 = 200,00; leaving
  // out D gives 300 − 100 + 500 + 80 = 780,00; with it 830,00. Among the collected ones only B
  // remains, and the total row writes "-100,00" without the blank that a document's cell has.
  const Caso casi[] = {
      {"gennaio e febbraio", QDate(2020, 1, 1), QDate(2020, 2, 29), false, true, &tutti, 2, "200,00"},
      {"emessi dell'anno", QDate(2020, 1, 1), QDate(2020, 12, 31), false, true, &tutti, 4, "780,00"},
      {"anche i non emessi", QDate(2020, 1, 1), QDate(2020, 12, 31), false, false, &tutti, 5, "830,00"},
      // E is collected but reverse charge; A, C and D are still to collect.
      {"solo incassate", QDate(2020, 1, 1), QDate(2020, 12, 31), true, false, &tutti, 1, "-100,00"},
      {"un soggetto", QDate(2020, 1, 1), QDate(2020, 12, 31), false, false, &verdi, 2, "550,00"},
  };
  // Each case starts from a fresh summary request, so no filter carries over from the case before;
  // SCOPED_TRACE puts the case's name in any failure message.
  for (const Caso& k : casi) {
    SCOPED_TRACE(k.nome);
    RichiestaElencoFatture r = richiesta(true);
    r.dal = k.dal;
    r.al = k.al;
    r.soloParcelleIncassate = k.incassate;
    r.escludiNonEmessi = k.nonEmessi;
    r.cliente = *k.cliente;
    const ElencoFatture el = calcola(r);
    EXPECT_EQ(righe(el, RigaElenco::Documento).size(), k.righe);
    EXPECT_EQ(righe(el, RigaElenco::Totale).value(0).celle.value(colonna(el, "TOTALEDOCUMENTO")).testo, QLatin1String(k.totale));
  }
  // The series rows sum the whole set, whatever the period.
  RichiestaElencoFatture r = richiesta(true);
  // Only A falls in January, yet the second series' row must still read 500 + 50 = 550,00, though
  // neither of its documents is in the period.
  r.al = QDate(2020, 1, 31);
  ElencoFatture el = calcola(r);
  EXPECT_EQ(righe(el, RigaElenco::Sezionale).value(1).celle.value(colonna(el, "TOTALEDOCUMENTO")).testo, QStringLiteral("550,00"));
  EXPECT_EQ(el.titolo, QStringLiteral("ELENCO PARCELLE DAL 01/01/2020 AL 31/01/2020"));

  // An association: fund 1 TC03 at 4 % for 60 %, fund 2 TC04 at 4 % for 40 %, the studio's rate 4.
  esegui(QStringLiteral("UPDATE PARAMETRI SET ASSOCIATO = ?, ALIQUOTACASSA = 4, CASSA1_TIPO = 'TC03', CASSA1_ALIQUOTA = 4, "
                        "CASSA1_QUOTA = 60, CASSA2_TIPO = 'TC04', CASSA2_ALIQUOTA = 4, CASSA2_QUOTA = 40"),
         {true});
  // The set is not loaded again: the association and its funds are read from PARAMETRI when the
  // list is calculated.
  el = calcola(richiesta(true));
  // In the summary the name stands in the column with key CODICECLIENTE, not in NOMINATIVO as in
  // the full list.
  const int cassa = colonna(el, "TOTALECASSA"), nome = colonna(el, "CODICECLIENTE");
  EXPECT_EQ(righe(el, RigaElenco::Totale).value(0).celle.value(cassa).testo, QStringLiteral("1.000,00"));
  const QVector<RigaElenco> fondi = righe(el, RigaElenco::Fondo);
  // Both rates equal the studio's 4, so only the quota divides the 1.000,00 of A: 60 % is 600,00
  // and 40 % is 400,00. The label joins the stored type code with the fund's name.
  ASSERT_EQ(fondi.size(), 2);
  EXPECT_EQ(fondi.at(0).celle.at(nome).testo, QStringLiteral("TC03 - Cassa geometri"));
  EXPECT_EQ(fondi.at(0).celle.at(cassa).testo, QStringLiteral("600,00"));
  EXPECT_EQ(fondi.at(1).celle.at(nome).testo, QStringLiteral("TC04 - Cassa ingegneri e architetti"));
  EXPECT_EQ(fondi.at(1).celle.at(cassa).testo, QStringLiteral("400,00"));
  const QString t = testoPdf(el, QStringLiteral("quadro-riassuntivo"));
  // "Ritenuta" and "d'acconto" are looked for apart, so the check does not depend on whether the
  // heading breaks between the two words.
  for (const char* atteso : {"TC03 - Cassa geometri", "600,00", "400,00", "Ritenuta", "d'acconto"})
    EXPECT_TRUE(t.contains(QString::fromUtf8(atteso))) << atteso << "\n" << t.toStdString();
}

TEST_P(ElenchiFatture, DataIncassoDallaPartitaDoppia) {
  ASSERT_NO_FATAL_FAILURE(insieme());
  // Calculates the list afresh at each call and reads the first document row, which is A because
  // it has the earliest date. It does not reload the set; the test does that itself after adding
  // collections.
  const auto incasso = [&] {
    const ElencoFatture el = calcola(richiesta(false));
    return righe(el, RigaElenco::Documento).value(0).celle.value(colonna(el, "INCASSO")).testo;
  };
  // Only the issue posting: no collection yet.
  EXPECT_EQ(incasso(), QString());
  // Two part payments, 100,00 + 200,00, settle the 300,00 of A. The date expected is that of the
  // second, which is both the latest and the one that completes the sum; the first alone must not
  // win.
  incassa(a, QStringLiteral("01.01.01"), 100, QDate(2020, 2, 5));
  incassa(a, QStringLiteral("01.01.01"), 200, QDate(2020, 3, 9));
  // The collections were posted after the first load, so the set is filled again before the date
  // is read.
  ASSERT_NO_FATAL_FAILURE(insieme());
  EXPECT_EQ(incasso(), QStringLiteral("09/03/2020"));
}

TEST_P(ElenchiFatture, FoglioDiLavoro) {
  ASSERT_NO_FATAL_FAILURE(insieme());
  // One file serves three workbooks in turn: each writing replaces it and x opens it again, so the
  // checks always concern the last one written.
  const QString libro = cartella.filePath(QStringLiteral("elenco.xlsx"));
  QString errore;
  ASSERT_TRUE(ScriviElencoFattureXlsx(calcola(richiesta(false)), libro, &errore)) << errore.toStdString();
  sheet::CartellaXlsx x;
  ASSERT_TRUE(x.apri(libro, &errore)) << errore.toStdString();
  // Cells are addressed by row and then column, both from zero; row 0 holds the headings, which is
  // why the documents begin at row 1.
  EXPECT_EQ(x.nomeFoglio(0), QStringLiteral("ELENCO PARCELLE 2020"));
  EXPECT_EQ(x.testo(0, 1), QStringLiteral("Intestazione"));
  EXPECT_EQ(x.testo(0, 3), QStringLiteral("Num"));
  // Rows 1 to 5 the documents, amounts as numbers of format 4; row 6 empty; row 7 the totals.
  EXPECT_EQ(x.testo(2, 3), QStringLiteral("NC 7"));
  EXPECT_DOUBLE_EQ(x.valore(1, 9).toDouble(), 300.0);
  // In the workbook the credit note is a true negative number, not the text "- 100,00" of the
  // printed list, so that formulas can add the column.
  EXPECT_DOUBLE_EQ(x.valore(2, 9).toDouble(), -100.0);
  EXPECT_EQ(x.formato(1, 9).formatoNumerico, 4);
  EXPECT_TRUE(x.testo(6, 1).isEmpty());
  EXPECT_EQ(x.testo(7, 1), QStringLiteral("TOTALE"));
  EXPECT_DOUBLE_EQ(x.valore(7, 9).toDouble(), 830.0);
  EXPECT_TRUE(x.formato(7, 9).grassetto);
  // The series rows follow at once, then one empty row and the detailed totals.
  EXPECT_EQ(x.testo(8, 1), QStringLiteral("di cui PARCELLE EMESSE"));
  // Row 10 is the empty one, row 11 the private clients and row 12 the VAT clients, whose 550,00
  // is checked below.
  EXPECT_EQ(x.testo(9, 1), QStringLiteral("di cui SEDE BOLOGNA"));
  EXPECT_EQ(x.testo(11, 1), QStringLiteral("TOTALE PRIVATI"));
  EXPECT_DOUBLE_EQ(x.valore(12, 9).toDouble(), 550.0);

  // An association with only fund 2: the first fund row stays empty. The summary's
  // columns keep their fractions, all sixteen without a size check.
  esegui(QStringLiteral("UPDATE PARAMETRI SET ASSOCIATO = ?, ALIQUOTACASSA = 4, CASSA2_TIPO = 'TC04', CASSA2_ALIQUOTA = 4, "
                        "CASSA2_QUOTA = 40"),
         {true});
  RichiestaElencoFatture r = richiesta(true);
  // Marks the request as meant for the workbook. On paper the same columns come to 368,08 mm and
  // LarghezzeRiepilogo refuses them; a sheet has no such limit.
  r.foglio = true;
  // Without the series rows the funds come straight after the total: documents in rows 1 to 5,
  // "TOTALE" in row 6, the two fund rows in 7 and 8. Unlike the full list, the summary has no
  // empty row before its total.
  r.tuttiISezionali = false;
  r.colonne.clear();
  for (int i = 0; i < ColonneRiepilogo().size(); ++i) r.colonne << i;
  ASSERT_TRUE(ScriviElencoFattureXlsx(calcola(r), libro, &errore)) << errore.toStdString();
  ASSERT_TRUE(x.apri(libro, &errore)) << errore.toStdString();
  EXPECT_EQ(x.nomeFoglio(0), QStringLiteral("QUADRO RIASSUNTIVO PARCELLE"));
  EXPECT_EQ(x.ultimaColonna(), 15);
  EXPECT_EQ(x.testo(6, 2), QStringLiteral("TOTALE"));
  EXPECT_TRUE(x.testo(7, 2).isEmpty());
  EXPECT_EQ(x.testo(8, 2), QStringLiteral("TC04 - Cassa ingegneri e architetti"));
  // 40 % of the 1.000,00 stored in A, at a rate equal to the studio's. The missing first fund
  // leaves a gap and does not move this amount up a row.
  EXPECT_DOUBLE_EQ(x.valore(8, 6).toDouble(), 400.0);

  // An empty list: headings, one empty row, "TOTALE" with empty bordered amounts.
  esegui(QStringLiteral("UPDATE PARAMETRI SET ASSOCIATO = ?"), {false});
  // Emptying FATTURE is followed by a new load, so the workbook is written from an empty set and
  // not from the five documents still in the memory table.
  esegui(QStringLiteral("DELETE FROM FATTURE"));
  ASSERT_NO_FATAL_FAILURE(insieme());
  ASSERT_TRUE(ScriviElencoFattureXlsx(calcola(richiesta(false)), libro, &errore)) << errore.toStdString();
  ASSERT_TRUE(x.apri(libro, &errore)) << errore.toStdString();
  EXPECT_EQ(x.testo(2, 1), QStringLiteral("TOTALE"));
  EXPECT_TRUE(x.testo(2, 9).isEmpty());
  // Row 2 is the last, so with no documents neither series rows nor detailed totals follow, even
  // though the request asks for both.
  EXPECT_EQ(x.ultimaRiga(), 2);
}

// The withholding list over the years of the bank withholding's table: each row's
// amount worked out by hand from the collected part, divisor and rate of its date.
TEST_P(ElenchiFatture, RitenuteConRitenutaBancaria) {
  // For a bank withholding the collected part is totale − saldo, and the list works the amount out
  // from it, ignoring what is stored: the case of 2013 stores 99 and shows 40,00. Without the flag
  // the stored amount is shown as it is, as for number 12. The pairs of dates around July 2011 and
  // March 2024 test the changes of rate, those of 2012 and 2013 the change of divisor.
  struct Caso {
    const char* tipo;
    QDate data;
    int numero;
    double totale, saldo, ritenuta;
    bool bancaria;
    const char* atteso;
  } casi[] = {
      {"Parcella emessa", QDate(2011, 7, 5), 21, 1200, 200, 0, true, "83,33"},    // 1000 / 1,20 × 10 %
      {"Parcella emessa", QDate(2011, 7, 6), 22, 1200, 200, 0, true, "33,33"},    // 1000 / 1,20 × 4 %
      {"Parcella emessa", QDate(2012, 5, 2), 23, 1220, 0, 0, true, "40,33"},      // 1220 / 1,21 × 4 %
      {"Parcella emessa", QDate(2013, 10, 10), 24, 1220, 0, 99, true, "40,00"},   // 1220 / 1,22 × 4 %, whatever is stored
      {"Parcella emessa", QDate(2015, 1, 1), 25, 1220, 0, 0, true, "80,00"},      // 8 %
      {"Parcella emessa", QDate(2016, 3, 1), 26, 1220, 1220, 0, true, "0,00"},    // nothing collected yet
      {"Parcella emessa", QDate(2024, 2, 29), 27, 1220, 0, 0, true, "80,00"},
      {"Parcella emessa", QDate(2024, 3, 15), 28, 1220, 0, 0, true, "110,00"},    // 11 %
      {"Parcella emessa", QDate(2019, 3, 12), 12, 1000, 0, 200, false, "200,00"},
      {"Nota di credito a cliente", QDate(2019, 6, 3), 3, 100, 0, 50, false, "- 50,00"},
      {"Parcella emessa", QDate(2019, 7, 1), 0, 1000, 0, 200, false, nullptr},   // not numbered
      {"Avviso di parcella", QDate(2019, 7, 2), 40, 1000, 0, 200, false, nullptr},
  };
  for (const Caso& k : casi)
    documentoContabile(k.tipo, k.data, cliente,
                       {{"TOTALEDOCUMENTO", k.totale}, {"SALDO", k.saldo}, {"TOTALERITACC", k.ritenuta},
                        {"RITENUTABANCARIA", k.bancaria}, {"NUMDOCUMENTO", k.numero}, {"STAMPATA", true}},
                       {});
  ElencoRitenute el;
  QString errore;
  // The period also covers the fixture's documents of 2020; they store no withholding and carry no
  // bank flag, so they must not appear. Number 26 does appear with 0,00, since the bank flag is
  // enough to list it.
  ASSERT_TRUE(CalcolaRitenuteAcconto(dati(), QDate(2011, 1, 1), QDate(2024, 12, 31), &el, &errore)) << errore.toStdString();
  // By number: the credit note 3 first, then 12, then 21 to 28.
  QStringList numeri, importi;
  for (const RigaRitenuta& r : el.righe) {
    numeri << r.numero;
    importi << r.importo;
  }
  // Documents were entered with 12 and 3 after 28, so this order proves sorting by number rather
  // than by entry or date; the credit note counts by its number 3, despite the "NC " before it.
  EXPECT_EQ(numeri, (QStringList{"NC 3", "12", "21", "22", "23", "24", "25", "26", "27", "28"}));
  // Amounts are rounded to cents row by row, and the total adds the rounded figures: 83,33 + 33,33
  // + 40,33 = 156,99, while the unrounded values come to 156,997 and would make the total 617,00
  // instead of 616,99.
  EXPECT_EQ(importi, (QStringList{"- 50,00", "200,00", "83,33", "33,33", "40,33", "40,00", "80,00", "0,00", "80,00", "110,00"}));
  // The mark distinguishes the bank rows: index 2 is number 21, a bank withholding, and index 0 is
  // the credit note 3, an ordinary one.
  EXPECT_TRUE(el.righe.at(2).intestatario.endsWith(QStringLiteral(" (*)")));
  EXPECT_FALSE(el.righe.at(0).intestatario.endsWith(QStringLiteral(" (*)")));
  // −50 + 200 + 83,33 + 33,33 + 40,33 + 40 + 80 + 0 + 80 + 110
  EXPECT_DOUBLE_EQ(el.totale, 616.99);
  report::Documento documento;
  ASSERT_TRUE(ComponiRitenuteAcconto(el, QStringLiteral("Studio Prova"), &documento));
  const QString uscita = cartella.filePath(QStringLiteral("ritenute.pdf"));
  ASSERT_TRUE(report::salvaPdf(documento, uscita, &errore)) << errore.toStdString();
  pdf::TestoPdf t;
  ASSERT_TRUE(t.apri(uscita, &errore));
  t.immaginePagina(1, 80).save(QDir::tempPath() + QStringLiteral("/quorlen-contabilita/pdf-ritenute.png"));
  const QString testo = t.testoDocumento(pdf::FormaTesto::Semplice).simplified();
  for (const char* atteso : {"STAMPA ELENCO RITENUTE D'ACCONTO", "Importo RA", "NC 3 03/06/2019 Rossi Mario - 50,00",
                             "28 15/03/2024 Rossi Mario (*) 110,00", "616,99", "(*) Parcella soggetta a ritenuta bancaria"})
    EXPECT_TRUE(testo.contains(QString::fromUtf8(atteso))) << atteso << "\n" << testo.toStdString();

  // A period without documents: a total of 0,00 and no note.
  ElencoRitenute vuoto;
  ASSERT_TRUE(CalcolaRitenuteAcconto(dati(), QDate(2010, 1, 1), QDate(2010, 12, 31), &vuoto, &errore));
  EXPECT_TRUE(vuoto.righe.isEmpty());
  // This flag goes with the note that explains the "(*)" mark; with no marked row there is nothing
  // to explain.
  EXPECT_FALSE(vuoto.bancaria);

  // The postings withhold the same figure: collected at issue, 1.220,00 on 2 May 2012 and on 15 March 2024.
  for (const auto& [data, ritenuta] : {std::pair{QDate(2012, 5, 2), "40.33"}, std::pair{QDate(2024, 3, 15), "110.00"}}) {
    const qint64 doc = parcellaSemplice("Parcella emessa", data, 1220, "01.02.01");
    // Set before emetti(), because the issue creates the postings and the withholding must already
    // be known by then.
    imposta(doc, {{"RITENUTABANCARIA", true}});
    emetti(doc, 1220);
    // The 1.220,00 of 2012 give 1220 / 1,21 × 4 % = 40,33 and those of 2024 give 1220 / 1,22 × 11
    // % = 110,00, so posting and printed list agree. The postings' text uses a decimal point,
    // unlike the lists.
    EXPECT_TRUE(movimentiDi(doc).join(QLatin1Char('|')).contains(QStringLiteral("01.04.01 DARE ") + QLatin1String(ritenuta)))
        << movimentiDi(doc).join(QLatin1Char('|')).toStdString();
  }
}

// The contributions of 2021: fund rates 4 and 5 (a credit note of series "B" at 5),
// a note with only INPS whose fund rate 2 turns the fund breakdown on without
// entering it, and an association of two.
TEST_P(ElenchiFatture, ContributiConAliquoteEAssociati) {
  // Only the fund and INPS figures vary; "serieB" chooses between the second series of the fixture
  // and no series at all.
  struct Caso {
    const char* tipo;
    int numero;
    bool serieB;
    double cassa, aliquotaCassa, inps, aliquotaInps;
  } casi[] = {
      {"Parcella emessa", 1, false, 40, 4, 0, 0},           {"Parcella emessa", 2, false, 50, 5, 0, 0},
      {"Parcella emessa", 7, true, 20, 4, 0, 0},            {"Nota di credito a cliente", 4, true, 10, 5, 0, 0},
      {"Parcella emessa", 5, false, 0, 2, 30, 4},           {"Parcella emessa", 0, false, 99, 4, 0, 0},  // not numbered
  };
  // Incremented before use, so the documents fall one a day from 2 March. The last check relies on
  // this: 2 March holds document 1 alone.
  int giorno = 0;
  for (const Caso& k : casi)
    documentoContabile(k.tipo, QDate(2021, 3, 1).addDays(++giorno), cliente,
                       {{"TOTALECASSA", k.cassa}, {"ALIQUOTACASSA", k.aliquotaCassa}, {"TOTALEINPS", k.inps},
                        {"ALIQUOTAINPS", k.aliquotaInps}, {"NUMDOCUMENTO", k.numero},
                        {"SEZIONALE", k.serieB ? QVariant(serie) : QVariant()}, {"STAMPATA", true}},
                       {});
  // The first fund has a description of its own, the second only a type code, which tests both
  // ways of naming a fund. The quotas are equal, so the different rates alone explain the
  // different shares.
  esegui(QStringLiteral("UPDATE PARAMETRI SET ASSOCIATO = ?, ALIQUOTACASSA = 4, CASSA1_DESCRI = 'Cassa del geometra', "
                        "CASSA1_ALIQUOTA = 4, CASSA1_QUOTA = 50, CASSA2_TIPO = 'TC04', CASSA2_ALIQUOTA = 2, CASSA2_QUOTA = 50"),
         {true});
  ElencoContributi el;
  QString errore;
  ASSERT_TRUE(CalcolaContributiPrevidenziali(dati(), QDate(2021, 1, 1), QDate(2021, 12, 31), &el, &errore)) << errore.toStdString();
  QStringList righe;
  for (const RigaContributo& r : el.righe) righe << r.numero + QLatin1Char(' ') + r.cassa + QLatin1Char(' ') + r.inps;
  // One order by number across both series and both document types: 1, 2, 4, 5, 7. By date the
  // note 7/B would come before 4/B. Suffix and "NC " are part of the number's text.
  EXPECT_EQ(righe, (QStringList{"1 40,00 0,00", "2 50,00 0,00", "NC 4/B - 10,00 0,00", "5 0,00 30,00", "7/B 20,00 0,00"}));
  // 40 + 50 − 10 + 20; INPS 30.
  EXPECT_DOUBLE_EQ(el.cassa, 100.0);
  EXPECT_DOUBLE_EQ(el.inps, 30.0);
  // At 4 % there are 40 + 20 = 60,00, at 5 % 50 − 10 = 40,00. Note 5 has rate 2 but no fund
  // amount, so no third row may appear.
  ASSERT_EQ(el.perCassa.size(), 2);
  EXPECT_EQ(el.perCassa.at(0).aliquota + QLatin1Char(' ') + el.perCassa.at(0).importo, QStringLiteral("4,00 60,00"));
  EXPECT_EQ(el.perCassa.at(1).aliquota + QLatin1Char(' ') + el.perCassa.at(1).importo, QStringLiteral("5,00 40,00"));
  ASSERT_EQ(el.perInps.size(), 1);
  EXPECT_EQ(el.perInps.at(0).importo, QStringLiteral("30,00"));
  // Half the fund total at the studio's rate; half at rate 2 is a quarter.
  ASSERT_EQ(el.associati.size(), 2);
  // Each share is total × quota × fund rate / studio rate: 100 × 50 % × 4 / 4 = 50,00 and 100 × 50
  // % × 2 / 4 = 25,00. The shares therefore need not add up to the total.
  EXPECT_EQ(el.associati.at(0).aliquota + QLatin1Char(' ') + el.associati.at(0).importo, QStringLiteral("Cassa del geometra 50,00"));
  EXPECT_EQ(el.associati.at(1).aliquota + QLatin1Char(' ') + el.associati.at(1).importo,
            QStringLiteral("TC04 - Cassa ingegneri e architetti 25,00"));
  report::Documento documento;
  ASSERT_TRUE(ComponiContributiPrevidenziali(el, QStringLiteral("Studio Prova"), &documento));
  const QString uscita = cartella.filePath(QStringLiteral("contributi.pdf"));
  ASSERT_TRUE(report::salvaPdf(documento, uscita, &errore)) << errore.toStdString();
  pdf::TestoPdf t;
  ASSERT_TRUE(t.apri(uscita, &errore));
  t.immaginePagina(1, 80).save(QDir::tempPath() + QStringLiteral("/quorlen-contabilita/pdf-contributi.png"));
  const QString testo = t.testoDocumento(pdf::FormaTesto::Semplice).simplified();
  for (const char* atteso : {"STAMPA ELENCO CONTRIBUTI PREVIDENZIALI", "TOTALI 100,00 30,00", "di cui per Cassa Naz. Prev. aliquota 4,00% 60,00",
                             "aliquota 5,00% 40,00", "di cui per Contributo INPS aliquota 4,00% 30,00", "Elenco stampato in data"})
    EXPECT_TRUE(testo.contains(QString::fromUtf8(atteso))) << atteso << "\n" << testo.toStdString();

  // One rate of each kind: no breakdown.
  ElencoContributi uno;
  // A period of a single day includes both its ends, so document 1 is found; with it alone the
  // total already says what a breakdown would.
  ASSERT_TRUE(CalcolaContributiPrevidenziali(dati(), QDate(2021, 3, 2), QDate(2021, 3, 2), &uno, &errore));
  EXPECT_EQ(uno.righe.size(), 1);
  EXPECT_TRUE(uno.perCassa.isEmpty());
  EXPECT_TRUE(uno.perInps.isEmpty());
}

// The schedule's filters over the five documents and three more: a purchase invoice
// due 01/03, a credit note due 20/02, C contested; the same order on both engines.
TEST_P(ElenchiFatture, ScadenzarioFiltriEOrdine) {
  // Gives the fixture's documents what a schedule needs. After these lines A is open and due, C
  // open but contested, E settled with a due date, while B and D still have none.
  imposta(a, {{"SCADENZA", QDate(2020, 2, 10)}, {"SALDO", 300.0}});
  imposta(c, {{"SCADENZA", QDate(2020, 4, 15)}, {"CONTESTATA", true}, {"NETTOAPAGARE", 500.0}});
  imposta(e, {{"SCADENZA", QDate(2020, 5, 1)}});
  const qint64 y = documentoContabile("Nota di credito a cliente", QDate(2020, 2, 15), cliente,
                                      {{"TOTALEDOCUMENTO", 100.0}, {"NETTOAPAGARE", 100.0}, {"SALDO", 100.0},
                                       {"NUMDOCUMENTO", 8}, {"STAMPATA", true}, {"SCADENZA", QDate(2020, 2, 20)}},
                                      {});
  // The register number 4 and the date 03/02 differ from the supplier's A/12 and 01/02, so the
  // description checked further down shows which pair is printed.
  documentoContabile("Fattura passiva", QDate(2020, 2, 3), fornitore,
                     {{"TOTALEDOCUMENTO", 122.0}, {"NETTOAPAGARE", 122.0}, {"SALDO", 122.0}, {"NUMDOCUMENTO", 4},
                      {"NUMEROFATTURAPASSIVA", QStringLiteral("A/12")}, {"DATAFATTURAPASSIVA", QDate(2020, 2, 1)},
                      {"STAMPATA", true}, {"SCADENZA", QDate(2020, 3, 1)}},
                     {});
  Q_UNUSED(y);
  struct Caso {
    const char* nome;
    const char* tipo;
    bool saldati, senza, contestati;
    QDate dal, al;
    qint64* soggetto;
    const char* scadenze;  // the due dates listed, "-" for none
    const char* totale;    // empty: no totals row
  };
  // Zero means every subject, as with the clients of the summary.
  qint64 tutti = 0;
  // Plain case: A 300 − the new credit note 100 + the purchase 122 = 322,00. The type "PARCELLA
  // EMESSA" takes credit notes to clients too, so with the contested C it gives 300 − 100 + 500 =
  // 700,00. A start date leaves out documents without a due date, an end date alone keeps them. D,
  // not issued, is absent even when undated documents are asked for.
  const Caso casi[] = {
      {"tutti", "TUTTI", false, false, false, {}, {}, &tutti, "10/02 20/02 01/03", "322,00"},
      {"parcelle e contestate", "PARCELLA EMESSA", false, false, true, {}, {}, &tutti, "10/02 20/02 15/04", "700,00"},
      {"passive", "FATTURA PASSIVA", false, false, false, {}, {}, &tutti, "01/03", "122,00"},
      // B (credit note, no due date) first; 300 − 100 − 100 + 122 + 80.
      {"saldate e senza scadenza", "TUTTI", true, true, false, {}, {}, &tutti, "- 10/02 20/02 01/03 01/05", "302,00"},
      {"dal 15/02: senza scadenza fuori", "TUTTI", true, true, false, QDate(2020, 2, 15), {}, &tutti, "20/02 01/03 01/05", "102,00"},
      {"solo al 25/02: senza scadenza dentro", "TUTTI", true, true, false, {}, QDate(2020, 2, 25), &tutti, "- 10/02 20/02", "100,00"},
      {"solo una nota di credito", "PARCELLA EMESSA", false, false, false, QDate(2020, 2, 15), QDate(2020, 2, 25), &tutti, "20/02", ""},
      {"un soggetto", "TUTTI", false, false, true, {}, {}, &verdi, "15/04", "500,00"},
  };
  for (const Caso& k : casi) {
    SCOPED_TRACE(k.nome);
    RichiestaScadenzario r;
    r.tipo = QLatin1String(k.tipo);
    r.saldati = k.saldati;
    r.senzaScadenza = k.senza;
    r.inContestazione = k.contestati;
    r.dalScadenza = k.dal;
    r.alScadenza = k.al;
    r.soggetto = *k.soggetto;
    Scadenzario s;
    QString errore;
    ASSERT_TRUE(CalcolaScadenzario(dati(), r, &s, &errore)) << errore.toStdString();
    QStringList scadenze;
    QString totale;
    // Collects day and month of each document and the amount of the total row. When there is no
    // total row "totale" stays empty, which is what the case with a lone credit note expects.
    for (const RigaScadenza& x : s.righe) {
      if (x.tipo == RigaScadenza::Documento) scadenze << (x.scadenza.isEmpty() ? QStringLiteral("-") : x.scadenza.left(5));
      if (x.tipo == RigaScadenza::Totale) totale = x.totale;
    }
    EXPECT_EQ(scadenze.join(QLatin1Char(' ')), QLatin1String(k.scadenze));
    EXPECT_EQ(totale, QLatin1String(k.totale));
  }

  // From the fee-note register over every series: the totals of each series.
  RichiestaScadenzario r;
  r.tipo = QStringLiteral("PARCELLA EMESSA");
  r.inContestazione = true;
  r.tuttiISezionali = true;
  Scadenzario s;
  QString errore;
  ASSERT_TRUE(CalcolaScadenzario(dati(), r, &s, &errore)) << errore.toStdString();
  // Three documents, one total and two series rows. The size is asserted because the checks below
  // index up to row 5.
  ASSERT_EQ(s.righe.size(), 6);
  EXPECT_EQ(s.righe.at(0).estremi, QStringLiteral("Parcella emessa nr. 1 del 10/01/2020"));
  EXPECT_EQ(s.righe.at(0).soggetto, QStringLiteral("ROSSI MARIO"));
  // The main series nets A against the new credit note, 300 − 100 = 200,00; the second series
  // holds C alone, 500,00.
  EXPECT_EQ(s.righe.at(4).estremi + QLatin1Char(' ') + s.righe.at(4).totale, QStringLiteral("di cui PARCELLE EMESSE 200,00"));
  EXPECT_EQ(s.righe.at(5).estremi + QLatin1Char(' ') + s.righe.at(5).totale, QStringLiteral("di cui SEDE BOLOGNA 500,00"));
  // The same request is used again with another type, so contested documents and the split by
  // series stay switched on for the purchase invoice.
  r.tipo = QStringLiteral("FATTURA PASSIVA");
  Scadenzario passive;
  ASSERT_TRUE(CalcolaScadenzario(dati(), r, &passive, &errore));
  EXPECT_EQ(passive.righe.value(0).estremi, QStringLiteral("Fattura passiva nr. A/12 del 01/02/2020"));
  report::Documento documento;
  ASSERT_TRUE(ComponiScadenzario(s, false, QStringLiteral("Studio Prova"), &documento));
  const QString uscita = cartella.filePath(QStringLiteral("scadenzario.pdf"));
  ASSERT_TRUE(report::salvaPdf(documento, uscita, &errore)) << errore.toStdString();
  pdf::TestoPdf t;
  ASSERT_TRUE(t.apri(uscita, &errore));
  t.immaginePagina(1, 80).save(QDir::tempPath() + QStringLiteral("/quorlen-contabilita/pdf-scadenzario.png"));
  const QString testo = t.testoDocumento(pdf::FormaTesto::Semplice).simplified();
  for (const char* atteso : {"SCADENZARIO CONTABILE", "Importo a saldo", "TOTALE 700,00", "di cui SEDE BOLOGNA 500,00", "Pagina 1 di 1"})
    EXPECT_TRUE(testo.contains(QString::fromUtf8(atteso))) << atteso << "\n" << testo.toStdString();
}

TEST_P(ElenchiFatture, AvvisiDiParcellaInScadenza) {
  struct Avviso {
    QDate scadenza;
    bool stampato;
    double totale;
  } avvisi[] = {{QDate(2020, 6, 30), true, 200}, {QDate(2020, 7, 1), true, 300}, {QDate(2020, 6, 15), false, 400}, {{}, true, 50}};
  // The notice without a due date stores a null QVariant, so the column is NULL rather than an
  // invalid date; the schedule shows it as having no due date.
  for (const Avviso& k : avvisi)
    documentoContabile("Avviso di parcella", QDate(2020, 3, 1), cliente,
                       {{"TOTALEDOCUMENTO", k.totale}, {"NETTOAPAGARE", k.totale}, {"STAMPATA", k.stampato},
                        {"SCADENZA", k.scadenza.isValid() ? QVariant(k.scadenza) : QVariant()}},
                       {});
  // Writes each row as due date and amount. The total row has no due date either, so it too begins
  // with "- "; what tells it from an undated notice is its place at the end.
  const auto elenco = [&](const QDate& dal, const QDate& al) {
    Scadenzario s;
    QString errore;
    EXPECT_TRUE(CalcolaAvvisiInScadenza(dati(), dal, al, &s, &errore)) << errore.toStdString();
    QStringList r;
    for (const RigaScadenza& x : s.righe) r << (x.scadenza.isEmpty() ? QStringLiteral("-") : x.scadenza) + QLatin1Char(' ') + x.totale;
    return r.join(QLatin1Char('|'));
  };
  // Due on the last day in, the day after out; not printed never.
  EXPECT_EQ(elenco(QDate(2020, 1, 1), QDate(2020, 6, 30)), QStringLiteral("30/06/2020 200,00|- 200,00"));
  // With no limits the undated notice comes first and the sum is 50 + 200 + 300 = 550,00; the
  // 400,00 not printed are missing from it.
  EXPECT_EQ(elenco({}, {}), QStringLiteral("- 50,00|30/06/2020 200,00|01/07/2020 300,00|- 550,00"));
  // No notice is due from 2021 on and the start date also excludes the undated one. An empty
  // result has no total row, so the text is empty.
  EXPECT_EQ(elenco(QDate(2021, 1, 1), {}), QString());
}

// The registry of 2021: Rossi's fee note and credit note; Bianchi (client and supplier)
// netted; a subject whose VAT number and tax code differ; what is never counted.
TEST_P(ElenchiFatture, AnagraficaClientiFornitori) {
  // Bianchi becomes client and supplier at once, so it appears in both lists and can be netted.
  // VAT number and tax code are equal here, so its row is not marked "doppia".
  esegui(QStringLiteral("UPDATE SOGGETTI SET CLIENTI = 'SI', PIVA = '01234567890', CODFIS = '01234567890', CODICEUTENTE = 'B1' "
                        "WHERE CODICE = ?"),
         {fornitore});
  // The tax code differs from the VAT number set in documenti(), which makes the row "doppia"; the
  // long name serves the check on the printed page.
  esegui(QStringLiteral("UPDATE SOGGETTI SET CODFIS = 'VRDLGU70A01H501X', CODICEUTENTE = 'V1', "
                        "COGNOME_RAGSOC = 'Verdi Costruzioni Edili Generali e Ristrutturazioni Srl' WHERE CODICE = ?"),
         {verdi});
  // The defaults describe a document that counts: printed and numbered. The calls that pass them
  // explicitly are those that must be left out.
  const auto documento = [&](const char* tipo, const QDate& data, qint64 s, double imponibile, double iva, bool stampato = true,
                             int numero = 1) {
    documentoContabile(tipo, data, s,
                       {{"IMPONIBILE_IVA", imponibile}, {"TOTALEIVA", iva}, {"TOTALEDOCUMENTO", imponibile + iva},
                        {"NUMDOCUMENTO", numero}, {"STAMPATA", stampato}},
                       {});
  };
  documento("Parcella emessa", QDate(2021, 2, 1), cliente, 1000, 220);
  documento("Nota di credito a cliente", QDate(2021, 3, 1), cliente, 100, 22);
  documento("Parcella emessa", QDate(2021, 4, 1), cliente, 50, 11, false);     // not issued
  documento("Parcella emessa", QDate(2021, 4, 2), cliente, 60, 0, true, 0);    // not numbered
  documento("Parcella emessa", QDate(2022, 1, 2), cliente, 70, 0);             // another year
  documento("Parcella emessa", QDate(2021, 5, 1), fornitore, 1000, 220);
  documento("Fattura passiva", QDate(2021, 5, 2), fornitore, 1229.51, 270.49);
  documento("Parcella emessa", QDate(2021, 6, 1), verdi, 10, 2.2);
  // Prints the code and three of the amounts, at positions 0, 4 and 5: taxable, VAT and total.
  // Rossi has no user code, so that line begins with a blank.
  const auto righe = [&](bool fornitori, bool sommatoria) {
    QVector<RigaAnagrafica> r;
    QString errore;
    EXPECT_TRUE(CalcolaAnagrafica(dati(), 2021, fornitori, sommatoria, &r, &errore)) << errore.toStdString();
    QStringList t;
    for (const RigaAnagrafica& x : r)
      t << x.codice + QLatin1Char(' ') + x.importi[0] + QLatin1Char(' ') + x.importi[4] + QLatin1Char(' ') + x.importi[5] +
               (x.doppia ? QStringLiteral(" doppia") : QString());
    return t;
  };
  // Bianchi, Rossi, Verdi by name; 1000 − 100, 220 − 22, 1220 − 122.
  EXPECT_EQ(righe(false, false), (QStringList{"B1 1.000,00 220,00 1.220,00", " 900,00 198,00 1.098,00", "V1 10,00 2,20 12,20 doppia"}));
  // The purchase of 1.229,51 + 270,49 = 1.500,00 appears here and does not touch Bianchi's sales
  // in the clients' list, as long as netting is off.
  EXPECT_EQ(righe(true, false), (QStringList{"B1 1.229,51 270,49 1.500,00"}));
  // Netted: |1220 − 1500| = 280.
  EXPECT_EQ(righe(true, true).value(0), QStringLiteral("B1 229,51 50,49 280,00"));

  // Calculated again without the lambda, because the page needs the rows themselves and not their
  // text.
  QVector<RigaAnagrafica> r;
  QString errore;
  ASSERT_TRUE(CalcolaAnagrafica(dati(), 2021, false, false, &r, &errore));
  report::Documento pagine;
  ASSERT_TRUE(ComponiAnagrafica(r, false, QStringLiteral("Studio Prova"), &pagine));
  const QString uscita = cartella.filePath(QStringLiteral("anagrafica.pdf"));
  ASSERT_TRUE(report::salvaPdf(pagine, uscita, &errore)) << errore.toStdString();
  pdf::TestoPdf t;
  ASSERT_TRUE(t.apri(uscita, &errore));
  t.immaginePagina(1, 80).save(QDir::tempPath() + QStringLiteral("/quorlen-contabilita/pdf-anagrafica.png"));
  const QString testo = t.testoDocumento(pdf::FormaTesto::Semplice).simplified();
  // The long name is printed whole, in a smaller font.
  for (const char* atteso : {"ELENCO CLIENTI", "NOMINATIVO / RAGIONE SOCIALE", "Verdi Costruzioni Edili Generali e Ristrutturazioni Srl",
                             "VRDLGU70A01H501X", "1.098,00"})
    EXPECT_TRUE(testo.contains(QString::fromUtf8(atteso))) << atteso << "\n" << testo.toStdString();
}

// A supplier's credit note lowers the sums by its magnitude, whether it was entered
// with negative amounts or positive ones: purchases of 1.000,00 + 220,00 and
// 500,00 + 110,00, less a credit note of 100,00 + 22,00, give 1.400,00 / 308,00 / 1.708,00.
TEST_P(ElenchiFatture, NotaDiCreditoNegativaAbbassaLeSomme) {
  // Both passes expect identical figures, so subtracting the stored value as it stands would fail
  // the negative pass: 1500 + 100 = 1.600,00 instead of 1.400,00.
  for (const double segno : {-1.0, 1.0}) {
    SCOPED_TRACE(segno < 0 ? "negativa" : "positiva");
    // Removes the documents of the fixture and of the pass before; otherwise the second pass would
    // add its sums to those of the first.
    esegui(QStringLiteral("DELETE FROM FATTURE"));
    const auto documento = [&](const char* tipo, int giorno, double imponibile, double iva) {
      documentoContabile(tipo, QDate(2021, 3, giorno), fornitore,
                         {{"IMPONIBILE_IVA", imponibile}, {"TOTALEIVA", iva}, {"TOTALEDOCUMENTO", imponibile + iva},
                          {"NUMDOCUMENTO", giorno}, {"STAMPATA", true}},
                         {});
    };
    documento("Fattura passiva", 1, 1000, 220);
    documento("Fattura passiva", 2, 500, 110);
    documento("Nota di credito da fornitore", 3, segno * 100, segno * 22);
    QVector<RigaAnagrafica> r;
    QString errore;
    ASSERT_TRUE(CalcolaAnagrafica(dati(), 2021, true, false, &r, &errore)) << errore.toStdString();
    // Three documents of one supplier make a single row; the size is asserted because r[0] is read
    // below.
    ASSERT_EQ(r.size(), 1);
    EXPECT_EQ(r[0].importi[0], QStringLiteral("1.400,00"));
    EXPECT_EQ(r[0].importi[4], QStringLiteral("308,00"));
    EXPECT_EQ(r[0].importi[5], QStringLiteral("1.708,00"));
  }
}

// The certificates of 2020: Bianchi Srl (a company, no tax code) with two invoices
// paid in the other order and a credit note; Azzurri Luca (a natural person); a
// supplier without withheld documents and an invoice without withholding left out.
TEST_P(ElenchiFatture, CertificazioniDelleRitenute) {
  // Name and surname are both given, for a natural person; Zeta below has no document at all and
  // must therefore produce no certificate.
  const qint64 azzurri = soggetto("Azzurri", "Luca", "NO", "SI");
  soggetto("Zeta Forniture", "", "NO", "SI");
  // The address comes from the residence columns for a natural person and from the
  // registered-office columns for a company, so each subject fills the set that its NATURA calls
  // for.
  esegui(QStringLiteral("UPDATE SOGGETTI SET NATURA = 'PERSONA FISICA', CODFIS = 'ZZRLCU80A01H501Z', PIVA = '09876543210', "
                        "IDIRES = 'Via Roma', NCIVICODIRES = '3', CAPDIRES = '16100', LDIRES = 'Genova', PDIRES = 'GE' WHERE CODICE = ?"),
         {azzurri});
  esegui(QStringLiteral("UPDATE SOGGETTI SET NATURA = 'SOCIETA', PIVA = '01234567890', ISEDELEG = 'Corso Italia', "
                        "NCIVICOSEDELEG = '10', CAPSEDELEG = '20100', LSEDELEG = 'Milano', PSEDELEG = 'MI' WHERE CODICE = ?"),
         {fornitore});
  // Entry date and invoice date are the same for each document, so the order of a certificate's
  // rows can come only from the payment date of the withholding.
  const auto passivo = [&](const char* tipo, qint64 s, const char* numero, double totale, double ritenuta, const QDate& versamento) {
    documentoContabile(tipo, QDate(2020, 1, 20), s,
                       {{"NUMEROFATTURAPASSIVA", QString::fromLatin1(numero)}, {"DATAFATTURAPASSIVA", QDate(2020, 1, 15)},
                        {"TOTALEDOCUMENTO", totale}, {"TOTALERITACC", ritenuta},
                        {"DATAVERSAMENTORA", versamento.isValid() ? QVariant(versamento) : QVariant()}},
                       {});
  };
  // M1 is entered first but paid a month after F1; the certificate must list F1 first.
  passivo("Fattura passiva", fornitore, "M1", 1000, 200, QDate(2020, 3, 16));
  passivo("Fattura passiva", fornitore, "F1", 500, 100, QDate(2020, 2, 16));
  passivo("Nota di credito da fornitore", fornitore, "N1", 100, 20, QDate(2020, 4, 16));
  // Has a payment date but no withholding, so it enters neither the rows nor the totals.
  passivo("Fattura passiva", fornitore, "Z0", 300, 0, QDate(2020, 2, 1));
  // The withholding has not been paid yet: the row is still certified, with an empty payment date,
  // as the last check confirms.
  passivo("Fattura passiva", azzurri, "7", 1248, 200, {});
  esegui(QStringLiteral("DELETE FROM INTESTAZIONE"));
  esegui(QStringLiteral("INSERT INTO INTESTAZIONE (INTESTA1, INTESTA2) VALUES ('Studio Tecnico Prova', 'Via Garibaldi 1')"));
  RichiestaCertificazione r;
  r.anno = 2020;
  QVector<Certificato> cert;
  QString errore;
  ASSERT_TRUE(CalcolaCertificazioni(dati(), r, &cert, &errore)) << errore.toStdString();
  ASSERT_EQ(cert.size(), 2);  // Azzurri, Bianchi; Zeta has nothing
  EXPECT_EQ(cert.at(0).studio.mid(0, 2), (QStringList{"Studio Tecnico Prova", "Via Garibaldi 1"}));
  EXPECT_EQ(cert.at(0).percipiente, (QStringList{"Azzurri Luca", "Via Roma 3", "16100 Genova(GE)", "Partita IVA: 09876543210",
                                              "Codice Fiscale: ZZRLCU80A01H501Z"}));
  // The supplier has no tax code, so the list ends with the VAT number and no empty "Codice
  // Fiscale:" line is added.
  EXPECT_EQ(cert.at(1).percipiente, (QStringList{"Bianchi Srl", "Corso Italia 10", "20100 Milano(MI)", "Partita IVA: 01234567890"}));
  QStringList righe;
  for (const RigaCertificato& x : cert.at(1).righe) righe << x.versamento + QLatin1Char(' ') + x.estremi + QLatin1Char(' ') + x.totale + QLatin1Char(' ') + x.ritenuta;
  EXPECT_EQ(righe, (QStringList{"16/02/2020 Fattura n. F1 del 15/01/2020 500,00 100,00", "16/03/2020 Fattura n. M1 del 15/01/2020 1.000,00 200,00",
                                "16/04/2020 Nota di credito n. N1 del 15/01/2020 - 100,00 - 20,00"}));
  // The credit note is subtracted from both sums: 1000 + 500 − 100 = 1.400,00 and 200 + 100 − 20 =
  // 280,00.
  EXPECT_DOUBLE_EQ(cert.at(1).totale, 1400.0);
  EXPECT_DOUBLE_EQ(cert.at(1).ritenute, 280.0);
  r.dataStampa = QStringLiteral("31/01/2021");
  report::Documento documento;
  ASSERT_TRUE(ComponiCertificazioni(cert, r, &documento));
  const QString uscita = cartella.filePath(QStringLiteral("certificazioni.pdf"));
  ASSERT_TRUE(report::salvaPdf(documento, uscita, &errore)) << errore.toStdString();
  pdf::TestoPdf t;
  ASSERT_TRUE(t.apri(uscita, &errore));
  // One page for each certificate, in the order of the vector, so page 2 read below is that of
  // Bianchi.
  EXPECT_EQ(t.numeroPagine(), 2);
  t.immaginePagina(2, 80).save(QDir::tempPath() + QStringLiteral("/quorlen-contabilita/pdf-certificazione.png"));
  const QString seconda = t.testoPagina(2, pdf::FormaTesto::Semplice).simplified();
  for (const char* atteso : {"CERTIFICAZIONE DEI REDDITI EROGATI E DELLE RITENUTE OPERATE", "Studio Tecnico Prova", "Bianchi Srl", "nell'anno 2020",
                             "TOTALI: 1.400,00 280,00", "Data: 31/01/2021", "Timbro e Firma"})
    EXPECT_TRUE(seconda.contains(QString::fromUtf8(atteso))) << atteso << "\n" << seconda.toStdString();
  EXPECT_FALSE(seconda.contains(QStringLiteral("Codice Fiscale:"))) << seconda.toStdString();

  // One supplier only.
  r.fornitore = azzurri;
  cert.clear();
  ASSERT_TRUE(CalcolaCertificazioni(dati(), r, &cert, &errore));
  ASSERT_EQ(cert.size(), 1);
  EXPECT_EQ(cert.at(0).righe.value(0).versamento, QString());
}

// The suite is parameterised, so its TEST_P bodies run only once it is instantiated; this line
// must follow the fixture. The plain TEST at the top does not need it.
QUORLEN_SU_OGNI_MOTORE(ElenchiFatture);

}  // namespace
