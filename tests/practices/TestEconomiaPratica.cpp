// The practice's economics: the analysis figures worked out by hand from the
// formulas, both total-due modes, both collection modes, the stored balance of the
// fee-note postings, the advances file and its tolerant amounts, and the advances'
// print of all twenty rows.

#include "ArchivioPratiche.h"

#include "platform/pdf/TestoPdf.h"
#include "practices/ServiziPratiche.h"
#include "practices/economia/AccontiForm.h"
#include "practices/economia/AnalisiEconomica.h"
#include "practices/economia/EconomiaPratica.h"
#include "practices/economia/FileAcconti.h"
#include "shared/dati/FileSistema.h"
#include "shared/dati/Globali.h"
#include "shared/dati/Messaggi.h"
#include "shared/dati/Password.h"
#include "shared/servizi/ServiziAree.h"
#include "support/DialogoModale.h"

#include <QFile>
#include <QLineEdit>
#include <cmath>
#include <iostream>

using namespace practices;

namespace prova {
namespace {

// ASSERT_TRUE needs a function returning void, and on failure it leaves only this function: the
// caller goes on. Opening with WriteOnly empties an existing file, so a test can write the same
// path several times, and the bytes go out unchanged, line ends included.
void scriviFile(const QString& file, const QByteArray& byte) {
  QFile f(file);
  ASSERT_TRUE(f.open(QIODevice::WriteOnly));
  f.write(byte);
}
// A file that cannot be opened gives an empty array, the same as an empty file, so callers compare
// with the full content they expect.
QByteArray leggiFile(const QString& file) {
  QFile f(file);
  return f.open(QIODevice::ReadOnly) ? f.readAll() : QByteArray();
}

// ---- the tolerant amount reader and the advances file ----

struct CasoImporto {
  const char* testo;
  double atteso;
};

// When both separators occur the last one is the decimal, so "1.500,00" and "1,500.00" are both
// 1500, and one repeated, as in "1.234.567,8", separates thousands. A leading point or comma
// starts the decimals (".250" is 0.25). Two minus signs cancel out, brackets do not change the
// sign, a currency sign is passed over, and text without digits gives 0.
TEST(ImportoTollerante, FormeScritteDallePersone) {
  const CasoImporto casi[] = {
      {"1.500,00", 1500},  {"1,500.00", 1500},     {"2000", 2000},     {"  +12,5", 12.5},   {"-(12,5)", -12.5},
      {"--3", 3},          {",5", 0.5},            {"7,", 7},          {"", 0},             {"acconto", 0},
      {".250", 0.25},       {"1,234,567.8", 1234567.8}, {"1.234.567,8", 1234567.8}, {"€ 1.000,50", 1000.5},
  };
  for (const CasoImporto& c : casi) {
    SCOPED_TRACE(c.testo);
    EXPECT_DOUBLE_EQ(ImportoTollerante(QString::fromUtf8(c.testo)), c.atteso);
  }
}

TEST(FileAcconti, TotaleDalleRigheDegliImporti) {
  QTemporaryDir d;
  struct Caso {
    const char* nome;
    QByteArray byte;
    double atteso;
  } casi[] = {
      {"righe 3 e 6", "E\r\n01/02/2020\r\n1.500,00\r\nacconto\r\n\r\n2000\r\n\r\n", 3500},
      {"separatori inglesi", "E\r\n01/02/2020\r\n1,500.00\r\n", 1500},
      {"minuscola", "e\r\n\r\n10\r\n", 10},
      {"prima riga vuota", "\r\n\r\n1.500,00\r\n", 0},
      {"senza E", "X\r\n\r\n1.500,00\r\n", 0},
      {"vuoto", "", 0},
      // The earlier layout: "E" and the total on its own.
      {"formato precedente", "E\r\n750,25\r\n", 750.25},
  };
  for (const Caso& c : casi) {
    SCOPED_TRACE(c.nome);
    // All the cases write the file of the same practice 12, each replacing the one before.
    scriviFile(FileAcconti(d.path(), 12), c.byte);
    // The folder is passed with a final slash here and without one when writing: both must lead to
    // the same file.
    EXPECT_DOUBLE_EQ(TotaleAcconti(d.path() + QStringLiteral("/"), 12), c.atteso);
  }
  // Without a folder there is no file to look for, and the total is 0.
  EXPECT_EQ(TotaleAcconti(QString(), 12), 0);
  EXPECT_EQ(TotaleAcconti(d.path(), 99), 0);  // no file
}

TEST(FileAcconti, FormatoPrecedenteLettoSulPostoSenzaRiscriverlo) {
  QTemporaryDir d;
  const QString f = FileAcconti(d.path(), 5);
  scriviFile(f, "E\r\n750,25\r\n");
  QStringList campi;
  ASSERT_TRUE(LeggiCampiAcconti(f, &campi));
  // Fatal, because the at() calls below need the fields to be there.
  ASSERT_EQ(campi.size(), CampiAcconti);
  EXPECT_EQ(campi.at(0), QString());
  // The earlier total takes the place of the first entry's amount, with an empty date before it,
  // so the usual sum over the amounts gives it back.
  EXPECT_EQ(campi.at(1), QStringLiteral("750,25"));
  EXPECT_EQ(leggiFile(f), QByteArray("E\r\n750,25\r\n"));
}

// 61 lines are the "E" and three fields for each of the twenty entries; empty fields are written
// as empty lines, so that every field keeps its position. Field 4 is the amount of the second
// entry: "non so" counts as 0 and the total stays 1234.5.
TEST(FileAcconti, SalvataggioDiSessantaUnaRigheInWindows1252) {
  QTemporaryDir d;
  const QString f = FileAcconti(d.path(), 7);
  QStringList campi(CampiAcconti, QString());
  campi[0] = QStringLiteral("01/02/2021");
  campi[1] = QStringLiteral("1.234,50");
  campi[2] = QStringLiteral("caparra già versata");
  campi[4] = QStringLiteral("non so");
  ASSERT_TRUE(ScriviCampiAcconti(f, campi));
  const QByteArray b = leggiFile(f);
  EXPECT_EQ(b.count("\r\n"), 61);
  // The accented letter must be the single byte E0 of Windows-1252; in UTF-8 it would take two.
  EXPECT_TRUE(b.startsWith("E\r\n01/02/2021\r\n1.234,50\r\ncaparra gi\xe0 versata\r\n\r\nnon so\r\n"));
  EXPECT_TRUE(b.endsWith("\r\n\r\n\r\n"));
  EXPECT_DOUBLE_EQ(TotaleCampiAcconti(campi), 1234.5);
  EXPECT_DOUBLE_EQ(TotaleFileAcconti(f), 1234.5);
}

// ---- the formulas ----

TEST(AnalisiEconomica, CostiETotaleDovutoCalcolatiAMano) {
  TotaliSpese t;
  t.spese = 200;
  t.prestazioni = 1000;
  t.anticipazioni = 150;
  t.preventivoSpese = 100;
  t.preventivoPrestazioni = 400;
  ParametriAnalisi p;
  p.aliquotaSpeseGenerali = 10;
  p.altriCosti = 50;
  p.aliquotaCassa = 4;
  p.aliquotaIva = 22;
  p.totaleAutomatico = true;
  RiepilogoEconomico r = CalcolaCosti(t, p);
  // T1 = 1200; SG = 120; T2 = 50 + 1320 + 150; CP = 4% of 1370; I = 22% of 1424.8.
  EXPECT_DOUBLE_EQ(r.T1, 1200);
  EXPECT_DOUBLE_EQ(r.SG, 120);
  EXPECT_DOUBLE_EQ(r.T2, 1520);
  EXPECT_NEAR(r.CP, 54.8, 1e-9);
  EXPECT_NEAR(r.I, 313.456, 1e-9);
  EXPECT_NEAR(r.T3, 1888.256, 1e-9);
  // The estimate has its own general expenses at the same rate: 10% of 100 + 400 is 50, for a
  // total of 550.
  EXPECT_DOUBLE_EQ(r.preventivoSpeseGenerali, 50);
  EXPECT_DOUBLE_EQ(r.preventivoTotale, 550);
  // Taxable only: T3 stops at T2, without CP and I.
  p.soloImponibile = true;
  EXPECT_DOUBLE_EQ(CalcolaCosti(t, p).T3, 1520);
  // With the automatic total off the typed figure is taken as it is; soloImponibile is still set
  // and makes no difference.
  p.totaleAutomatico = false;
  p.totaleDigitato = 2000;
  EXPECT_DOUBLE_EQ(CalcolaCosti(t, p).T3, 2000);
  // Nothing booked: everything 0.
  const RiepilogoEconomico vuoto = CalcolaCosti({}, ParametriAnalisi{.aliquotaSpeseGenerali = 10, .aliquotaIva = 22,
                                                                      .totaleAutomatico = true});
  EXPECT_EQ(vuoto.T2, 0);
  EXPECT_EQ(vuoto.T3, 0);
}

// The gross mode is total - (balance + withholding). The taxable mode applies the collected share,
// 700/1000 in the first case, to the sum of net, excluded, exempt and non-taxable amounts. A
// balance of 0 counts as a share of 1, although 450 of 500 would give 0.9; a total of 0 gives 0,
// with no division. A credit note changes the sign of both.
TEST(AnalisiEconomica, QuotaIncassataNeiDueModi) {
  struct Caso {
    const char* nome;
    // Filled by position: credit note, balance, total, net, excluded, exempt, non-taxable,
    // withholding. A field moved in the struct would shift these figures without a compile error.
    ParcellaPratica f;
    double lordo, imponibile;
  } casi[] = {
      // 1000 - (200 + 100) collected; 70 % of (20 + 800).
      {"residuo e ritenuta", {false, 200, 1000, 800, 0, 0, 20, 100}, 700, 574},
      // Fully collected in the taxable mode even with a withholding.
      {"saldo 0", {false, 0, 500, 400, 0, 0, 0, 50}, 450, 400},
      {"totale 0", {false, 30, 0, 0, 0, 0, 0, 0}, -30, 0},
      {"nota di credito", {true, 0, 100, 80, 0, 0, 0, 0}, -100, -80},
      {"escluso ed esente", {false, 0, 300, 100, 50, 25, 10, 0}, 300, 185},
  };
  for (const Caso& c : casi) {
    SCOPED_TRACE(c.nome);
    EXPECT_NEAR(QuotaIncassata(c.f, false), c.lordo, 1e-9);
    EXPECT_NEAR(QuotaIncassata(c.f, true), c.imponibile, 1e-9);
  }
  // With nothing due the balance is 0, not -600.
  EXPECT_EQ(SaldoDovuto(0, 500, 100), 0);
  EXPECT_DOUBLE_EQ(SaldoDovuto(1000, 500, 100), 400);
}

// ---- on the archive, through the form ----

class EconomiaPratica : public ArchivioPratiche {
 protected:
  void SetUp() override {
    ArchivioPratiche::SetUp();
    if (HasFatalFailure() || IsSkipped()) return;
    // Both temporary folders must exist before their paths go into the settings.
    ASSERT_TRUE(acconti.isValid() && temp.isValid());
    practices::registraServizi();
    shared::TempPath = temp.path();
    // The advances folder is pointed at the test's own directory, where praticaConDati writes its
    // file.
    esegui(QStringLiteral("UPDATE IMPOSTAZIONI SET ACCONTIDIR = ?"), {QString(acconti.path() + QStringLiteral("/"))});
    // Takes the place of the opener for the whole process: addresses are collected in aperti and
    // reported as opened. The lambda holds this, so it must not outlive the fixture.
    shared::ImpostaApritoreUrl([this](const QUrl& u) {
      aperti << u;
      return true;
    });
  }
  void TearDown() override {
    // Removed while the fixture still exists, because the opener captures it.
    shared::ImpostaApritoreUrl(nullptr);
    ArchivioPratiche::TearDown();
  }
  // The practice of the hand-worked figures: services 600 + 400, an expense of 200,
  // an advance of 150, estimate 100 + 400, rates 10 / 4 / 22 and other costs 50.
  qint64 praticaConDati(bool automatico = true) {
    // TOTALEDOVUTO starts at 0: a test that needs a stored total has to set it itself.
    const qint64 id = pratica(0);
    esegui(QStringLiteral("UPDATE PRATICHE SET ALIQUOTASPESEGENERALI = 10, ALTRICOSTI = 50, ALIQUOTACASSA = 4, "
                          "ALIQUOTAIVA = 22, AUTOTOTALEDOVUTO = ?, SOLOIMPONIBILE = ?, TOTALEDOVUTO = 0 WHERE IDUNICO = ?"),
           {automatico, false, id});
    const qint64 fase = iter(id, -id, 1, QStringLiteral("Rilievo"));
    // The estimate is split over two levels, 100 on the step and 400 on the task below it, so a
    // sum that stopped at one level would miss a part.
    esegui(QStringLiteral("UPDATE ITER SET PREVENTIVOSPESE = 100 WHERE IDUNICO = ?"), {fase});
    const qint64 incombenza = iter(id, fase, 1, QStringLiteral("Misure"), QStringLiteral("1"));
    esegui(QStringLiteral("UPDATE ITER SET PREVENTIVOPRESTAZIONI = 400 WHERE IDUNICO = ?"), {incombenza});
    spesa(id, incombenza, "3", 600);
    spesa(id, incombenza, "3", 400);
    spesa(id, incombenza, "2", 200);
    spesa(id, incombenza, "4", 150);
    // Other practices' rows never count.
    const qint64 altra = pratica(0, QStringLiteral("Altra"));
    spesa(altra, iter(altra, -altra, 1, QStringLiteral("X")), "3", 9999);
    parcella(id, "Parcella emessa", true, 200, 1000, 800, 0, 0, 20, 100);
    parcella(id, "Parcella emessa", true, 0, 500, 400, 0, 0, 0, 50);
    parcella(id, "Parcella emessa", true, 30, 0, 0, 0, 0, 0, 0);
    parcella(id, "Nota di credito a cliente", true, 0, 100, 80, 0, 0, 0, 0);
    parcella(id, "Parcella emessa", false, 0, 999, 999, 0, 0, 0, 0);  // not printed yet
    parcella(id, "Preventivo", true, 0, 777, 777, 0, 0, 0, 0);
    parcella(altra, "Parcella emessa", true, 0, 5000, 5000, 0, 0, 0, 0);
    // The file goes by the practice's id; only the 300,00 on its third line counts.
    scriviFile(FileAcconti(acconti.path(), id), "E\r\n01/03/2021\r\n300,00\r\nacconto\r\n");
    return id;
  }
  // The kinds used here are "2" for an expense, "3" for a service and "4" for an advance; each
  // enters a different total.
  void spesa(qint64 pratica, qint64 padre, const char* tipo, double totale) {
    inserisci(QStringLiteral("INSERT INTO ITER (IDPRATICA, PADRE, ORDINE, DESCRIZIONE, TIPODSP, TOTALE, FATTOIL) "
                             "VALUES (?, ?, 1, 'voce', ?, ?, ?)"),
              {pratica, padre, QString::fromLatin1(tipo), totale, QDate(2021, 3, 2)});
  }
  // The amounts follow the order of ParcellaPratica, but a credit note is told by its document
  // type here, not by a flag.
  void parcella(qint64 pratica, const char* tipo, bool stampata, double saldo, double totale, double netto, double escluso,
                double esente, double nonImponibile, double ritenuta) {
    inserisci(QStringLiteral("INSERT INTO FATTURE (ANNO, TIPODOCUMENTO, PRATICA, STAMPATA, SALDO, TOTALEDOCUMENTO, "
                             "COMPENSONETTO, TOTALEESCLUSO, TOTALEESENTE, TOTALENONIMPONIBILE, TOTALERITACC) "
                             "VALUES (2021, ?, ?, ?, ?, ?, ?, ?, ?, ?, ?)"),
              {QString::fromLatin1(tipo), pratica, stampata, saldo, totale, netto, escluso, esente, nonImponibile, ritenuta});
  }
  // A missing field gives "<manca>" instead of a null pointer access, so the comparison fails with
  // a readable text.
  QString testo(TPraticaForm& f, const char* nome) {
    auto* e = f.findChild<QLineEdit*>(QLatin1String(nome));
    return e ? e->text() : QStringLiteral("<manca>");
  }
  // Reads the archive and not the form, so it sees only what was really stored.
  double saldoSalvato(qint64 id) {
    return valore(QStringLiteral("SELECT SALDODOVUTO FROM PRATICHE WHERE IDUNICO = ?"), {id}).toDouble();
  }
  QTemporaryDir acconti, temp;
  QList<QUrl> aperti;
};

// The balance the fee-note postings store, from the stored total due: 1.888,26 (T3 of
// the figures above to the cent) less the collected 700 + 450 - 30 - 100 = 1.020,00
// (the unprinted note, the estimate and the other practice's note do not count) and
// the advances' 300,00: 568,26. Taxable only, on the total 1.520,00 (T2): collected
// 574 + 400 + 0 - 80 = 894,00, 1.520 - (894 + 300) = 326,00. A total due of 0 leaves
// the stored balance alone. (The analysis page's own figures, typed rates and both
// total-due modes: TestPercorsoAnalisiEconomica.cpp.)
TEST_P(EconomiaPratica, SaldoDovutoDelleRegistrazioniDelleParcelle) {
  const qint64 id = praticaConDati();
  // The old balance of 1 is neither of the expected results, so an update that wrote nothing would
  // be noticed.
  esegui(QStringLiteral("UPDATE PRATICHE SET TOTALEDOVUTO = 1888.26, SALDODOVUTO = 1 WHERE IDUNICO = ?"), {id});
  // Fatal, since the next line calls through this entry.
  ASSERT_TRUE(shared::ServiziAree::pratiche().aggiornaSaldoDovutoPratica);
  EXPECT_TRUE(shared::ServiziAree::pratiche().aggiornaSaldoDovutoPratica(id));
  EXPECT_NEAR(saldoSalvato(id), 568.26, 1e-4);
  esegui(QStringLiteral("UPDATE PRATICHE SET TOTALEDOVUTO = 1520, SOLOIMPONIBILE = ? WHERE IDUNICO = ?"), {true, id});
  EXPECT_TRUE(AggiornaSaldoDovutoPratica(id));
  EXPECT_NEAR(saldoSalvato(id), 326, 1e-4);
  // With a total due of 0 the call still returns true, and the 12 must survive.
  esegui(QStringLiteral("UPDATE PRATICHE SET TOTALEDOVUTO = 0, SALDODOVUTO = 12 WHERE IDUNICO = ?"), {id});
  EXPECT_TRUE(AggiornaSaldoDovutoPratica(id));
  EXPECT_DOUBLE_EQ(saldoSalvato(id), 12);
}

// The right is taken away before the form opens. The page shows 0,00 as paid, yet the balance is
// still reckoned with the 1.020,00 collected: hiding the figure must not change what the practice
// owes.
TEST_P(EconomiaPratica, SenzaDirittoParcelleIlPagatoSiNascondeSoltanto) {
  const qint64 id = praticaConDati();
  permessi(conCifra(9, '0'));
  TPraticaForm& f = *apriPratica(id).form;
  f.mostraPagina(PaginaPratica::AnalisiEconomica);
  EXPECT_EQ(testo(f, "TextEditPARCELLEPAGATE"), QStringLiteral("0,00"));
  // T3 is 1888.256, which would leave 568.256; the tolerance of 1e-6 therefore also requires the
  // rounding to the cent.
  EXPECT_NEAR(f.TablePRATICHE.value(QStringLiteral("SALDODOVUTO")).toDouble(), 568.26, 1e-6);
}

TEST_P(EconomiaPratica, CartellaAccontiPredefinitaEGrigliaDelleSpese) {
  // An empty setting takes the archive's folder, and keeps it: on the server the
  // server archive's folder.
  const bool server = shared::ModalitaServer;
  // These two are global to the process, so their values are kept and put back at the end. The
  // checks in between are EXPECTs, which do not leave the test before that.
  const QString percorso = shared::PercorsoDatabaseServer;
  if (GetParam() == db::Engine::PostgreSQL) {
    shared::ModalitaServer = true;
    shared::PercorsoDatabaseServer = acconti.path();
  }
  // Clears the folder SetUp has set, so that the default comes into play.
  esegui(QStringLiteral("UPDATE IMPOSTAZIONI SET ACCONTIDIR = ''"));
  const QString attesa = shared::CartellaArchivio();
  EXPECT_EQ(CartellaAcconti(), attesa);
  // The folder found is also written to the settings: later calls read it from there.
  EXPECT_EQ(valore(QStringLiteral("SELECT ACCONTIDIR FROM IMPOSTAZIONI")).toString(), attesa);
  if (GetParam() == db::Engine::PostgreSQL) {
    EXPECT_EQ(attesa, acconti.path());
  }
  shared::ModalitaServer = server;
  shared::PercorsoDatabaseServer = percorso;
  // The flag matters only for kind 4: true adds "cont.", a null counts as not set, and an expense
  // with the flag on stays "Spesa".
  EXPECT_EQ(TestoTipoSpesa(QStringLiteral("4"), true), QStringLiteral("Anticipazione cont."));
  EXPECT_EQ(TestoTipoSpesa(QStringLiteral("4"), QVariant()), QStringLiteral("Anticipazione"));
  EXPECT_EQ(TestoTipoSpesa(QStringLiteral("2"), true), QStringLiteral("Spesa"));
  EXPECT_EQ(TestoTipoSpesa(QStringLiteral("3"), false), QStringLiteral("Prestazione"));
}

// ---- the advances' print ----

// (The advances editor, typed from the practice's analysis page: TestPercorsoAcconti.cpp.)
TEST_P(EconomiaPratica, StampaConTutteLeVentiRighe) {
  const QString fileAcc = FileAcconti(acconti.path(), 3);
  QStringList campi(CampiAcconti, QString());
  // The note of entry v is field 3 * v + 2, from 2 for the first to 59 for the twentieth. The two
  // digits keep the names apart: "voce1" would also be found inside "voce10", and a missing row
  // would go unnoticed.
  for (int v = 0; v < VociAcconti; ++v) campi[3 * v + 2] = QStringLiteral("voce%1").arg(v + 1, 2, 10, QLatin1Char('0'));
  ASSERT_TRUE(ScriviCampiAcconti(fileAcc, campi));
  const QString pdf = TAccontiForm::StampaAcconti(fileAcc);
  ASSERT_FALSE(pdf.isEmpty());
  pdf::TestoPdf t;
  ASSERT_TRUE(t.apri(pdf));
  const QString testo = t.testoDocumento(pdf::FormaTesto::Semplice);
  for (int v = 1; v <= VociAcconti; ++v)
    EXPECT_TRUE(testo.contains(QStringLiteral("voce%1").arg(v, 2, 10, QLatin1Char('0')))) << v;
  // A file with no entries still prints its page of twenty empty rows.
  scriviFile(fileAcc, "");
  ASSERT_FALSE(TAccontiForm::StampaAcconti(fileAcc).isEmpty());
  ASSERT_TRUE(t.apri(pdf));
  EXPECT_EQ(t.numeroPagine(), 1);
  EXPECT_TRUE(t.testoDocumento(pdf::FormaTesto::Semplice).contains(QStringLiteral("ELENCO ACCONTI")));
}

QUORLEN_SU_OGNI_MOTORE(EconomiaPratica);

}  // namespace
}  // namespace prova
