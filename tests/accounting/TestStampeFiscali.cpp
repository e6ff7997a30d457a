// The VAT registers and the VAT settlement, rendered to PDF and read back: a year of
// documents worked out by hand (withholding, split payment, "E15", deferred VAT
// collected in two parts, credit notes of both kinds, a second series, a partly
// deductible purchase), the tie-back to the journal, the settlement block, the
// deferred-VAT shares and the definitive prints.
#include "ArchivioContabile.h"

#include "accounting/RiepilogoIVA.h"
#include "accounting/pagine/OperazioniPrimaNota.h"
#include "accounting/stampe/Bilancio.h"
#include "accounting/stampe/LiquidazioneIVA.h"
#include "accounting/stampe/NumerazioneRegistri.h"
#include "accounting/stampe/PrimaNota.h"
#include "accounting/stampe/QuoteIVADifferita.h"
#include "accounting/stampe/RegistroCronologico.h"
#include "accounting/stampe/RegistroIVA.h"
#include "accounting/stampe/StampaDefinitiva.h"
#include "platform/pdf/TestoPdf.h"
#include "platform/report/Uscite.h"
#include "platform/sheet/CartellaXlsx.h"
#include "shared/dati/FileSistema.h"
#include "shared/documenti/CorniceStampa.h"
#include "shared/dati/Globali.h"
#include "shared/dati/Messaggi.h"
#include "support/Archivi.h"
#include "support/Attesa.h"
#include "support/DialogoModale.h"
#include "support/PagineProva.h"

#include <QComboBox>
#include <QDialog>
#include <QProcessEnvironment>
#include <QPushButton>
#include <QTemporaryDir>
#include <QUrl>
#include <cstdio>

namespace {

using namespace accounting::stampe;
using prova::costo;
using shared::RisponditoreMessaggi;

struct Iva {
  const char* codice;
  const char* descrizione;
  double imponibile, imposta;
};

class StampeFiscali : public prova::ArchivioContabile {
 protected:
  void SetUp() override {
    ArchivioContabile::SetUp();
    if (HasFatalFailure() || IsSkipped()) return;
    parametri(false, false);
    RisponditoreMessaggi::attiva();
    RisponditoreMessaggi::azzera();
    tempPrima = shared::TempPath;
    shared::TempPath = cartella.path();
  }
  void TearDown() override {
    shared::TempPath = tempPrima;
    shared::ImpostaApritoreUrl({});
    RisponditoreMessaggi::disattiva();
    ArchivioContabile::TearDown();
  }

 public:
  void riepilogo(qint64 doc, std::initializer_list<Iva> righe) {
    for (const Iva& r : righe)
      esegui(QStringLiteral("INSERT INTO RIEPILOGOIVA (CODPARCELLA, CODICEIVA, DESCRIZIONE, IMPONIBILE, IMPORTOIVA) "
                            "VALUES (?, ?, ?, ?, ?)"),
             {doc, QLatin1String(r.codice), QLatin1String(r.descrizione), r.imponibile, r.imposta});
  }
  QString testo(const report::Documento& documento) {
    const QString uscita = cartella.filePath(QStringLiteral("letto.pdf"));
    QString errore;
    EXPECT_TRUE(report::salvaPdf(documento, uscita, &errore)) << errore.toStdString();
    pdf::TestoPdf t;
    EXPECT_TRUE(t.apri(uscita, &errore)) << errore.toStdString();
    pagine = t.numeroPagine();
    return t.testoDocumento(pdf::FormaTesto::Semplice).simplified();
  }
  QString registro(RichiestaRegistroIVA r, DisegnatoRegistroIVA* disegnato = nullptr) {
    report::Documento documento;
    DisegnatoRegistroIVA dd;
    QString errore;
    EXPECT_TRUE(ComponiRegistroIVA(dati(), r, &documento, disegnato ? disegnato : &dd, &errore)) << errore.toStdString();
    return testo(documento);
  }
  static RichiestaRegistroIVA anno(int tipo, bool definitiva = false) {
    RichiestaRegistroIVA r;
    r.tipo = tipo;
    r.anno = 2020;
    r.dal = QDate(2020, 1, 1);
    r.al = QDate(2020, 12, 31);
    r.definitiva = definitiva;
    return r;
  }
  QString liquidazione(RichiestaLiquidazioneIVA r, double* esigibile, double* detraibile) {
    report::Documento doc;
    QString errore;
    EXPECT_TRUE(ComponiLiquidazioneIVA(dati(), r, &doc, esigibile, detraibile, &errore)) << errore.toStdString();
    return testo(doc);
  }
  static void contiene(const QString& t, std::initializer_list<const char*> attesi) {
    for (const char* a : attesi) EXPECT_TRUE(t.contains(QString::fromUtf8(a))) << a << "\n" << t.toStdString();
  }

  // The year of the studio, every document collected:
  //   C 03/03 deferred fee note 1000 + VAT 220, collected 610 on 10/05 and 610 on 20/11;
  //   A 14/05 fees 1000 + fund 40, VAT 228,80 on 1040, 50 outside VAT (E15), withholding 200;
  //   D 20/06 customer credit note 100 + VAT 22, paid back on 25/06;
  //   E 15/07 fee note of series 2 ("PA"), 500 + VAT 110;
  //   B 01/09 split payment 1000 + VAT 220 (paid by the public body), withholding 200;
  //   F 05/02 purchase 100 + VAT 22, 40 % deductible (8,80);
  //   G 10/04 purchase 200 + VAT 44; H 12/06 supplier credit note 50 + VAT 11.
  void anno2020() {
    c = documentoContabile("Parcella emessa", QDate(2020, 3, 3), cliente,
                           {{"TOTALEDOCUMENTO", 1220.0}, {"NETTOAPAGARE", 1220.0}, {"TOTALEIVA", 220.0},
                            {"IMPONIBILE_IVA", 1000.0}, {"IVADIFFERITA", true}},
                           {{1000, "04.01.01", "22", 220}});
    riepilogo(c, {{"22", "22%", 1000, 220}});
    emetti(c);
    incassa(c, QStringLiteral("01.01.01"), 610, QDate(2020, 5, 10));
    incassa(c, QStringLiteral("01.01.01"), 610, QDate(2020, 11, 20));
    a = parcellaCompleta(1118.80);
    imposta(a, {{"IMPONIBILE_IVA", 1040.0}});
    riepilogo(a, {{"22", "22%", 1040, 228.80}, {"E15", "Escluso art.15", 50, 0}});
    emetti(a, 1118.80);
    d = documentoContabile("Nota di credito a cliente", QDate(2020, 6, 20), cliente,
                           {{"TOTALEDOCUMENTO", 122.0}, {"NETTOAPAGARE", 122.0}, {"TOTALEIVA", 22.0}, {"IMPONIBILE_IVA", 100.0}},
                           {{100, "04.01.01", "22", 22}});
    riepilogo(d, {{"22", "22%", 100, 22}});
    emetti(d);
    incassa(d, QStringLiteral("01.01.01"), 122, QDate(2020, 6, 25));
    e = documentoContabile("Parcella emessa", QDate(2020, 7, 15), cliente,
                           {{"TOTALEDOCUMENTO", 610.0}, {"NETTOAPAGARE", 610.0}, {"TOTALEIVA", 110.0}, {"IMPONIBILE_IVA", 500.0},
                            {"IMPORTOPRIMOINCASSO", 610.0}, {"CONTOPRIMOINCASSO", QStringLiteral("01.01.01")}},
                           {{500, "04.01.01", "22", 110}});
    riepilogo(e, {{"22", "22%", 500, 110}});
    emetti(e, 610, 2);
    b = documentoContabile("Parcella emessa", QDate(2020, 9, 1), cliente,
                           {{"TOTALEDOCUMENTO", 1220.0}, {"NETTOAPAGARE", 800.0}, {"TOTALERITACC", 200.0}, {"TOTALEIVA", 220.0},
                            {"IMPONIBILE_IVA", 1000.0}, {"SPLITPAYMENT", true}, {"IMPORTOPRIMOINCASSO", 800.0},
                            {"CONTOPRIMOINCASSO", QStringLiteral("01.02.01")}},
                           {{1000, "04.01.01", "22", 220}});
    riepilogo(b, {{"22", "22%", 1000, 220}});
    emetti(b, 800);
    // Saved as the purchase editor saves them: the VAT summary with the document.
    const auto passiva = [&](const char* tipo, const QDate& data, accounting::RigaCosto riga, double pagato) {
      const qint64 id = salva(tipo, data, {riga}, pagato);
      QString errore;
      EXPECT_TRUE(accounting::AggiornaRiepilogoIVA(dati(), id, false, &errore)) << errore.toStdString();
      registra(id, data);
      return id;
    };
    f = passiva("Fattura passiva", QDate(2020, 2, 5), costo(100, "22", 40), 122);
    g = passiva("Fattura passiva", QDate(2020, 4, 10), costo(200, "22"), 244);
    h = passiva("Nota di credito da fornitore", QDate(2020, 6, 12), costo(50, "22"), 61);
  }
  qint64 numero(qint64 doc) { return campo(doc, "NUMDOCUMENTO"); }

  QTemporaryDir cartella;
  QString tempPrima;
  int pagine = 0;
  qint64 a = 0, b = 0, c = 0, d = 0, e = 0, f = 0, g = 0, h = 0;
};

TEST(ChiusuraLiquidazione, BloccoDiLiquidazione) {
  struct Caso {
    const char* nome;
    double e, d, c, b, a;
    std::optional<double> tasso;
    double risultato, interessi, daVersare;
  } casi[] = {
      {"debito con interessi", 1000, 400, 100, 0, 0, 1.0, 500, 5, 505},
      {"credito", 300, 500, 0, 0, 0, std::nullopt, -200, 0, 0},
      {"pari", 700, 700, 0, 0, 0, 1.0, 0, 0, 0},
      {"debito precedente riportato", 700, 700, 0, 100, 0, std::nullopt, 100, 0, 100},
      {"acconto", 900, 100, 0, 0, 300, std::nullopt, 500, 0, 500},
      {"interessi al centesimo", 101.50, 100, 0, 0, 0, 1.0, 1.50, 0.02, 1.52},
  };
  for (const Caso& k : casi) {
    SCOPED_TRACE(k.nome);
    const ChiusuraLiquidazione r = CalcolaChiusuraLiquidazione(k.e, k.d, k.c, k.b, k.a, k.tasso);
    EXPECT_EQ(prova::cent(r.risultato), k.risultato);
    EXPECT_EQ(prova::cent(r.interessi), k.interessi);
    EXPECT_EQ(prova::cent(r.daVersare), k.daVersare);
  }
  EXPECT_EQ(TrimestreLiquidazione(2023, QDate(2026, 5, 12)), std::pair(QDate(2023, 4, 1), QDate(2023, 6, 30)));
  EXPECT_EQ(TrimestreLiquidazione(2023, QDate(2026, 12, 1)), std::pair(QDate(2023, 10, 1), QDate(2023, 12, 31)));
  EXPECT_EQ(TrimestreLiquidazione(2023, QDate(2026, 1, 31)), std::pair(QDate(2023, 1, 1), QDate(2023, 3, 31)));
}

TEST(NumerazioneRegistri, FogliNumerati) {
  struct Caso {
    const char* nome;
    int registro, dalla, alla;
    bool anno;
    int fogli;
    const char* primo;
    const char* ultimo;
    bool orizzontale;
  } casi[] = {
      {"cento fogli con l'anno", 2, 1, 100, true, 100, "Pagina 2024/1", "Pagina 2024/100", false},
      {"da 101 a 150", 1, 101, 150, true, 50, "Pagina 2024/101", "Pagina 2024/150", false},
      {"un foglio", 3, 5, 5, true, 1, "Pagina 2024/5", "Pagina 2024/5", false},
      {"l'ultima prima della prima", 3, 5, 3, true, 1, "Pagina 2024/5", "Pagina 2024/5", false},
      {"senza anno, registro cronologico orizzontale", 0, 1, 2, false, 2, "Pagina 1", "Pagina 2", true},
  };
  for (const Caso& k : casi) {
    SCOPED_TRACE(k.nome);
    report::Documento d;
    ASSERT_TRUE(ComponiNumerazioneRegistri({k.registro, k.dalla, k.alla, 2024, k.anno}, QStringLiteral("Studio Rossi"), &d));
    ASSERT_EQ(d.numeroPagine(), k.fogli);
    EXPECT_EQ(d.pagine.first().dimensione.width() > d.pagine.first().dimensione.height(), k.orizzontale);
    const QStringList testi[2] = {d.testiPagina(1), d.testiPagina(k.fogli)};
    EXPECT_TRUE(testi[0].contains(QString::fromLatin1(k.primo))) << testi[0].join(QLatin1Char('|')).toStdString();
    EXPECT_TRUE(testi[1].contains(QString::fromLatin1(k.ultimo))) << testi[1].join(QLatin1Char('|')).toStdString();
    EXPECT_TRUE(testi[0].contains(QStringLiteral("Studio Rossi")));
  }
}

TEST(QuoteIVADifferita, RipartizioneDegliIncassi) {
  const QVector<RigaIva> righe{{QStringLiteral("22"), {}, 1000, 220, 0}, {QStringLiteral("E15"), {}, 50, 0, 0}};
  struct Caso {
    const char* nome;
    QVector<double> incassi;
    double netto, totale;
    bool nota;
    QVector<double> attese;  // taxable and tax of each line, collection after collection
  } casi[] = {
      {"metà", {525}, 1050, 1050, false, {500, 110, 25, 0}},
      {"in due parti, la seconda salda", {350, 700}, 1050, 1050, false, {333.33, 73.33, 16.67, 0, 666.67, 146.67, 33.33, 0}},
      {"oltre il netto: mai più della riga", {2000}, 1050, 1050, false, {1000, 220, 50, 0}},
      {"netto zero: sul totale", {525}, 0, 1050, false, {500, 110, 25, 0}},
      {"nulla su cui ripartire: tutto al primo", {10, 10}, 0, 0, false, {1000, 220, 50, 0, 0, 0, 0, 0}},
      {"nota di credito: negativa", {525}, 1050, 1050, true, {-500, -110, -25, 0}},
  };
  for (const Caso& k : casi) {
    SCOPED_TRACE(k.nome);
    QVector<Incasso> incassi;
    for (double i : k.incassi) incassi.append({incassi.size() + 1, QDate(2020, 5, 1), i, false});
    const QVector<QuotaIncasso> q = RipartisciIncassi(incassi, righe, k.netto, k.totale, k.nota);
    ASSERT_EQ(q.size() * 2, k.attese.size());
    for (int i = 0; i < q.size(); ++i) {
      EXPECT_DOUBLE_EQ(prova::cent(q[i].imponibile), k.attese[2 * i]) << i;
      EXPECT_DOUBLE_EQ(prova::cent(q[i].imposta), k.attese[2 * i + 1]) << i;
    }
  }
}

TEST_P(StampeFiscali, AnnoCompletoRegistriELiquidazione) {
  ASSERT_NO_FATAL_FAILURE(anno2020());
  // Two-row documents, annotations, the summaries' boxes at half size: every row's
  // text stays between the rules around it.
  for (int tipo : {1, 2}) {
    report::Documento composto;
    DisegnatoRegistroIVA disegnato;
    QString errore;
    ASSERT_TRUE(ComponiRegistroIVA(dati(), anno(tipo), &composto, &disegnato, &errore)) << errore.toStdString();
    EXPECT_EQ(testsupport::RegoleSulTesto(composto).join(QStringLiteral(" | ")).toStdString(), "") << tipo;
  }
  ASSERT_EQ(campo(e, "SEZIONALE"), 2);
  // Sales register: ordinals by date C, A, D, E, B; C on two rows; its collections by date.
  QString t = registro(anno(1));
  const QString nc = QString::number(numero(c)), na = QString::number(numero(a));
  contiene(t, {"Registro I.V.A. Parcelle emesse e Note di credito a cliente", "Pagina 2020/1",
               "(I.V.A. Differita)", "22 1.040,00 228,80", "E15 50,00 0,00", "- 100,00 - 22,00", "/PA", "Parcella",
               "Nota di credito"});
  EXPECT_TRUE(t.contains(QStringLiteral("1 Parcella ") + nc + QStringLiteral(" 03/03/2020 03/03/2020"))) << t.toStdString();
  EXPECT_TRUE(t.contains(QStringLiteral("2 Parcella ") + na + QStringLiteral(" 14/05/2020 14/05/2020"))) << t.toStdString();
  EXPECT_TRUE(t.contains(QStringLiteral("5 Parcella"))) << t.toStdString();
  // The first collection stands before A (dated 14/05), the second after B.
  const int incasso1 = t.indexOf(QStringLiteral("(annotazione) 10/05/2020"));
  const int incasso2 = t.indexOf(QStringLiteral("(annotazione) 20/11/2020"));
  ASSERT_GE(incasso1, 0) << t.toStdString();
  ASSERT_GE(incasso2, 0);
  EXPECT_LT(incasso1, t.indexOf(QStringLiteral("14/05/2020 14/05/2020")));
  EXPECT_GT(incasso2, t.indexOf(QStringLiteral("01/09/2020 01/09/2020")));
  EXPECT_TRUE(t.contains(QStringLiteral("Incasso FT. ") + nc + QStringLiteral(" del 03/03/2020 I.V.A. diff.")));
  // Immediate 22: 1040 + 1000 − 100 + 500 = 2440, tax 228,80 + 220 − 22 + 110 = 536,80.
  contiene(t, {"TOTALI DI PERIODO", "I.V.A. ad esigibilità immediata", "22 22% 2.440,00 536,80",
               "E15 Escluso art.15 50,00 0,00", "I.V.A ad esigibilità differita - Da Incassare", "22 22% 1.000,00 220,00",
               "I.V.A ad esigibilità differita - Incassata"});
  // Collected: two halves of 500,00 / 110,00.
  const int incassata = t.indexOf(QStringLiteral("Incassata"));
  EXPECT_TRUE(t.indexOf(QStringLiteral("22 22% 1.000,00 220,00"), incassata) > incassata) << t.toStdString();

  // Purchase register: the 40 % line on two triples; summary 22: 40 + 200 − 50, tax 8,80 + 44 − 11.
  t = registro(anno(2));
  contiene(t, {"REGISTRO I.V.A. ACQUISTI", "22 40,00 8,80", "22 ND 60,00 13,20", "Nota Credito", "- 50,00 - 11,00",
               "22 22% 190,00 41,80 0,00", "60,00 13,20 13,20", "I.V.A. INDETRAIBILE"});

  // Settlement: E = immediate VAT 536,80 − split 220 + collected deferred 220; D = 41,80.
  RichiestaLiquidazioneIVA r;
  r.anno = 2020;
  r.dal = QDate(2020, 1, 1);
  r.al = QDate(2020, 12, 31);
  double esigibile = 0, detraibile = 0;
  t = liquidazione(r, &esigibile, &detraibile);
  EXPECT_DOUBLE_EQ(prova::cent(esigibile), 536.80);
  EXPECT_DOUBLE_EQ(prova::cent(detraibile), 41.80);
  // The journal agrees: the sales VAT account and the purchase VAT account.
  EXPECT_DOUBLE_EQ(saldoConto("02.01.02"), 536.80);
  EXPECT_DOUBLE_EQ(saldoConto("02.01.01", false), 41.80);
  contiene(t, {"LIQUIDAZIONE IVA DAL 01/01/2020 AL 31/12/2020", "PARCELLE EMESSE", "FATTURE PASSIVE",
               "INC - 10/05/2020", "INC - 20/11/2020", "REGISTRO PARCELLE EMESSE", "REGISTRO FATTURE PA",
               "REGISTRO IVA ACQUISTI", "22 ND - 22% ND 60,00 13,20", "I.V.A. esigibile per il periodo 536,80",
               "I.V.A. da detrarre per il periodo 41,80", "I.V.A. a debito per il periodo 495,00"});
  // The split-payment note is not in the issued list.
  EXPECT_FALSE(t.contains(QString::number(numero(b)) + QStringLiteral(" - 01/09/2020"))) << t.toStdString();
  // Without the lists the collected deferred VAT still counts.
  r.elencoFatture = false;
  liquidazione(r, &esigibile, &detraibile);
  EXPECT_DOUBLE_EQ(prova::cent(esigibile), 536.80);
  // A quarter: Q2 holds A, D, the first collection and G, H: E 228,80 − 22 + 110 = 316,80; D 44 − 11.
  r.dal = QDate(2020, 4, 1);
  r.al = QDate(2020, 6, 30);
  r.credito = 100;
  r.tassoInteressi = 1;
  t = liquidazione(r, &esigibile, &detraibile);
  EXPECT_DOUBLE_EQ(prova::cent(esigibile), 316.80);
  EXPECT_DOUBLE_EQ(prova::cent(detraibile), 33.00);
  // 316,80 − 33 − 100 = 183,80; interest 1,838 → 1,84; 185,64.
  contiene(t, {"I.V.A. a credito periodo precedente 100,00", "I.V.A. a debito per il periodo 183,80",
               "Interessi per liquidazione I.V.A. trimestrale 1,00% 1,84", "I.V.A. da versare 185,64"});
}

TEST_P(StampeFiscali, RegistroPerSezionaleEPerNumero) {
  ASSERT_NO_FATAL_FAILURE(anno2020());
  RichiestaRegistroIVA r = anno(1);
  r.sezionale = 2;
  r.descrizioneSezionale = QStringLiteral("Fatture PA");
  QString t = registro(r);
  contiene(t, {"Registro I.V.A. Fatture PA", "1 Parcella 1/PA 15/07/2020", "22 22% 500,00 110,00"});
  EXPECT_FALSE(t.contains(QStringLiteral("03/03/2020")));
  // The main series alone: C, A, D, B numbered 1 to 4.
  r.sezionale = 1;
  t = registro(r);
  EXPECT_TRUE(t.contains(QStringLiteral("4 Parcella"))) << t.toStdString();
  EXPECT_FALSE(t.contains(QStringLiteral("5 Parcella")));
  EXPECT_FALSE(t.contains(QStringLiteral("/PA")));
  // By number: no collections; an open upper bound.
  r = anno(1);
  r.perNumero = true;
  r.dalNumero = numero(a);
  t = registro(r);
  EXPECT_FALSE(t.contains(QStringLiteral("(annotazione)")));
  EXPECT_TRUE(t.contains(QStringLiteral("14/05/2020 14/05/2020")));
  // A period before A: A not drawn, but later ones keep their ordinals.
  r = anno(1);
  r.dal = QDate(2020, 7, 1);
  r.intestazione = false;
  r.primaPagina = 37;
  t = registro(r);
  EXPECT_TRUE(t.contains(QStringLiteral("4 Parcella 1/PA"))) << t.toStdString();
  EXPECT_FALSE(t.contains(QStringLiteral("14/05/2020 14/05/2020")));
  EXPECT_FALSE(t.contains(QStringLiteral("Pagina")));
  r.intestazione = true;
  EXPECT_TRUE(registro(r).contains(QStringLiteral("Pagina 2020/37")));
  EXPECT_EQ(ControllaRichiestaRegistroIVA(anno(1)), QString());
  r.dal = QDate(2019, 12, 1);
  EXPECT_TRUE(ControllaRichiestaRegistroIVA(r).startsWith(QStringLiteral("Impossibile stampare il Registro I.V.A. relativo")));
}

TEST_P(StampeFiscali, StampeDefinitive) {
  ASSERT_NO_FATAL_FAILURE(anno2020());
  QStringList aperti;
  shared::ImpostaApritoreUrl([&](const QUrl& u) {
    aperti.append(u.toLocalFile());
    return true;
  });
  const auto flag = [&](const char* sql) { return valore(QString::fromLatin1(sql), {true}).toInt(); };
  // A failure after the render (the temporary folder cannot be written): nothing flagged.
  shared::TempPath = QStringLiteral("/proc/quorlen-non-scrivibile");
  EXPECT_TRUE(StampaRegistroIVA(dati(), anno(1, true)).isEmpty());
  EXPECT_EQ(flag("SELECT COUNT(*) FROM FATTURE WHERE STAMPATAREGISTRO = ?"), 0);
  EXPECT_EQ(flag("SELECT COUNT(*) FROM MOVIMENTI WHERE STAMPATOIVA = ?"), 0);
  EXPECT_TRUE(RisponditoreMessaggi::testi().join(QLatin1Char('|')).contains(QStringLiteral("Impossibile creare il file")));
  shared::TempPath = cartella.path();
  // First definitive print of the first half: C, A, D and the May collection.
  RichiestaRegistroIVA r = anno(1, true);
  r.al = QDate(2020, 6, 30);
  const QString stampato = StampaRegistroIVA(dati(), r);
  ASSERT_FALSE(stampato.isEmpty());
  EXPECT_EQ(aperti, QStringList{stampato});
  EXPECT_TRUE(stampato.endsWith(QStringLiteral("/Registro IVA Parcelle emesse.PDF"))) << stampato.toStdString();
  EXPECT_EQ(flag("SELECT COUNT(*) FROM FATTURE WHERE STAMPATAREGISTRO = ?"), 3);
  EXPECT_EQ(flag("SELECT COUNT(*) FROM MOVIMENTI WHERE STAMPATOIVA = ?"), 1);
  // The same again: nothing left to draw, nothing more flagged.
  DisegnatoRegistroIVA disegnato;
  QString t = registro(r, &disegnato);
  EXPECT_TRUE(disegnato.documenti.isEmpty());
  EXPECT_TRUE(disegnato.incassi.isEmpty());
  EXPECT_FALSE(t.contains(QStringLiteral("(annotazione)")));
  EXPECT_TRUE(t.contains(QStringLiteral("TOTALI DI PERIODO")));
  // The whole year: only E, B and the November collection, numbered on from the earlier ones.
  r.al = QDate(2020, 12, 31);
  t = registro(r, &disegnato);
  EXPECT_EQ(disegnato.documenti, (QVector<qint64>{e, b}));
  EXPECT_EQ(disegnato.incassi.size(), 1);
  EXPECT_TRUE(t.contains(QStringLiteral("4 Parcella 1/PA"))) << t.toStdString();
  // Another workstation flags B meanwhile: nothing is written and the user is told.
  esegui(QStringLiteral("UPDATE FATTURE SET STAMPATAREGISTRO = ? WHERE IDUNICO = ?"), {true, b});
  QString errore;
  EXPECT_EQ(RegistraStampaRegistroIVA(dati(), 2020, disegnato, &errore), EsitoDefinitiva::Concorrente);
  EXPECT_FALSE(campo(e, "STAMPATAREGISTRO"));
  EXPECT_EQ(flag("SELECT COUNT(*) FROM MOVIMENTI WHERE STAMPATOIVA = ?"), 1);
  esegui(QStringLiteral("UPDATE FATTURE SET STAMPATAREGISTRO = ? WHERE IDUNICO = ?"), {false, b});
  EXPECT_EQ(RegistraStampaRegistroIVA(dati(), 2020, disegnato, &errore), EsitoDefinitiva::Registrata) << errore.toStdString();
  EXPECT_EQ(flag("SELECT COUNT(*) FROM FATTURE WHERE STAMPATAREGISTRO = ?"), 5);
  // The purchase register flags its documents too.
  ASSERT_FALSE(StampaRegistroIVA(dati(), anno(2, true)).isEmpty());
  EXPECT_EQ(flag("SELECT COUNT(*) FROM FATTURE WHERE STAMPATAREGISTRO = ?"), 8);
}

// A second workstation's definitive print: the parent's archive open, its own
// temporary folder, its messages recorded; at the end it tells the parent what it got.
struct SecondaPostazione {
  SecondaPostazione() {
    shared::TempPath = cartella.path();
    shared::ImpostaApritoreUrl([](const QUrl&) { return true; });
    RisponditoreMessaggi::attiva();
  }
  ~SecondaPostazione() {
    RisponditoreMessaggi::disattiva();
    shared::ImpostaApritoreUrl({});
  }
  bool aperta() { return testsupport::apriArchivioDelPadre(dati, &errore); }
  // Says "PRONTO" to the parent and waits for its "VIA".
  static bool pronta() {
    std::printf("PRONTO\n");
    std::fflush(stdout);
    char via[8];
    return std::fgets(via, sizeof via, stdin) != nullptr;
  }
  static void diciEsito(const QString& file) {
    std::printf("ESITO %s|%s\n", file.isEmpty() ? "NULLA" : "STAMPATO",
                RisponditoreMessaggi::testi().join(QLatin1Char('|')).toUtf8().constData());
    std::fflush(stdout);
  }
  db::Session dati{QStringLiteral("SecondaPostazione")};
  QTemporaryDir cartella;
  QString errore;
};

// The parent's side of two definitive prints at once: exactly one of the two printed
// (`mio`, or the child's "ESITO STAMPATO"); the other read the message and opened nothing.
void unaSolaStampa(testsupport::AltroProcesso& altro, const QString& mio, const QStringList& aperti) {
  ASSERT_TRUE(altro.attendiFine(120000)) << altro.uscita().toStdString();
  const QString uscita = altro.uscita();
  const bool suo = uscita.contains(QStringLiteral("ESITO STAMPATO"));
  ASSERT_TRUE(suo || uscita.contains(QStringLiteral("ESITO NULLA"))) << uscita.toStdString();
  EXPECT_NE(suo, !mio.isEmpty()) << uscita.toStdString();
  const QString messaggio = shared::TestoStampaConcorrente();
  const QString miei = RisponditoreMessaggi::testi().join(QLatin1Char('|'));
  if (suo) {
    EXPECT_TRUE(miei.contains(messaggio)) << miei.toStdString();
    EXPECT_TRUE(aperti.isEmpty());
  } else {
    EXPECT_TRUE(uscita.contains(messaggio)) << uscita.toStdString();
    EXPECT_FALSE(miei.contains(messaggio)) << miei.toStdString();
    EXPECT_EQ(aperti, QStringList{mio});
  }
}

// The second workstation of the test below: composes the VAT register of
// QUORLEN_FIGLIO_REGISTRO (1 sales, 2 purchases) definitively, says "PRONTO", and on
// "VIA" writes and records it; tells what it got.
QUORLEN_ROUTINE_FIGLIO(StampaRegistroIVA) {
  const int tipo = qEnvironmentVariableIntValue("QUORLEN_FIGLIO_REGISTRO");
  ASSERT_TRUE(tipo == 1 || tipo == 2) << "QUORLEN_FIGLIO_REGISTRO";
  SecondaPostazione p;
  ASSERT_TRUE(p.aperta()) << p.errore.toStdString();
  db::Session& s = p.dati;
  QString e;
  const RichiestaRegistroIVA r = StampeFiscali::anno(tipo, true);
  report::Documento d;
  DisegnatoRegistroIVA disegnato;
  ASSERT_TRUE(ComponiRegistroIVA(s, r, &d, &disegnato, &e)) << e.toStdString();
  ASSERT_TRUE(p.pronta());
  const QString file = ScriviStampaDefinitiva(
      d, TitoloFileRegistroIVA(tipo), [&](QString* errore) { return RegistraStampaRegistroIVA(s, 2020, disegnato, errore); });
  p.diciEsito(file);
}

// Two workstations print the same VAT register definitively at once, each from what it
// read before the other recorded: exactly one flags the documents (and the sales
// register's collections); the other reads the message and writes nothing.
TEST_P(StampeFiscali, DuePostazioniStampanoIRegistriIVA) {
  ASSERT_NO_FATAL_FAILURE(anno2020());
  struct Caso {
    int tipo;
    int documenti, incassi;  // flagged in the archive after the register's print
  } casi[] = {{1, 5, 2}, {2, 8, 2}};
  for (const Caso& k : casi) {
    SCOPED_TRACE(k.tipo == 1 ? "vendite" : "acquisti");
    QStringList aperti;
    shared::ImpostaApritoreUrl([&](const QUrl& u) {
      aperti.append(u.toLocalFile());
      return true;
    });
    report::Documento doc;
    DisegnatoRegistroIVA disegnato;
    QString err;
    ASSERT_TRUE(ComponiRegistroIVA(dati(), anno(k.tipo, true), &doc, &disegnato, &err)) << err.toStdString();
    EXPECT_EQ(disegnato.documenti.size(), k.tipo == 1 ? 5 : 3);
    QProcessEnvironment env;
    env.insert(QStringLiteral("QUORLEN_FIGLIO_REGISTRO"), QString::number(k.tipo));
    testsupport::AltroProcesso altro(*archivio, QStringLiteral("StampaRegistroIVA"), env);
    ASSERT_TRUE(altro.pronto()) << altro.uscita().toStdString();
    altro.scrivi("VIA\n");
    RisponditoreMessaggi::azzera();
    const QString mio = ScriviStampaDefinitiva(doc, TitoloFileRegistroIVA(k.tipo), [&](QString* errore) {
      return RegistraStampaRegistroIVA(dati(), 2020, disegnato, errore);
    });
    ASSERT_NO_FATAL_FAILURE(unaSolaStampa(altro, mio, aperti));
    EXPECT_EQ(valore(QStringLiteral("SELECT COUNT(*) FROM FATTURE WHERE STAMPATAREGISTRO = ?"), {true}).toInt(), k.documenti);
    EXPECT_EQ(valore(QStringLiteral("SELECT COUNT(*) FROM MOVIMENTI WHERE STAMPATOIVA = ?"), {true}).toInt(), k.incassi);
  }
}

template <typename T>
T* figlio(QDialog* d, const char* nome) {
  T* w = d->findChild<T*>(QLatin1String(nome));
  EXPECT_NE(w, nullptr) << nome;
  return w;
}

// The numbered sheets' dialog with no register chosen says so and prints nothing. The
// list starts on its first register and a person cannot empty it: the guard is reached
// here only. The dialogs' refusals a person meets are walked from the main window in
// TestPercorsoDialoghiFiscali.cpp.
TEST_P(StampeFiscali, NumerazioneSenzaRegistroScelto) {
  QStringList aperti;
  shared::ImpostaApritoreUrl([&](const QUrl& u) {
    aperti.append(u.toLocalFile());
    return true;
  });
  bool visto = false;
  testsupport::quandoAperto([&](QDialog* dlg) {
    visto = true;
    auto* registro = figlio<QComboBox>(dlg, "cxComboBoxTIPOREGISTRO");
    ASSERT_TRUE(registro);
    registro->setCurrentIndex(-1);
    RisponditoreMessaggi::azzera();
    figlio<QPushButton>(dlg, "ButtonSTAMPA")->click();
    EXPECT_EQ(RisponditoreMessaggi::testi(), QStringList{QStringLiteral("Non è stato selezionato il tipo di registro da stampare.")});
    EXPECT_TRUE(dlg->isVisible());
    dlg->reject();
  });
  EseguiStampaNumerazioneRegistri();
  EXPECT_TRUE(visto);
  EXPECT_TRUE(aperti.isEmpty());
}

// The second workstation of the test below: composes the year's chronological register
// definitively, says "PRONTO", and on "VIA" records and writes it; tells what it got.
QUORLEN_ROUTINE_FIGLIO(StampaCronologica) {
  SecondaPostazione p;
  ASSERT_TRUE(p.aperta()) << p.errore.toStdString();
  db::Session& s = p.dati;
  QString e;
  RichiestaRegistroCronologico r;
  r.anno = 2020;
  r.dal = QDate(2020, 1, 1);
  r.al = QDate(2020, 12, 31);
  r.definitiva = true;
  report::Documento d;
  DisegnatoCronologico dis;
  ASSERT_TRUE(ComponiRegistroCronologico(s, r, &d, &dis, &e)) << e.toStdString();
  ASSERT_TRUE(p.pronta());
  const QString file = ScriviStampaDefinitiva(d, QStringLiteral("Registro cronologico"),
                                              [&](QString* errore) { return RegistraRegistroCronologico(s, 2020, dis, errore); });
  p.diciEsito(file);
}

// Two-row journal entries written straight into the journal, on factory accounts
// (01.01.01 "Cassa", 04.01.01 "Compensi percepiti", 03.01.01 "Altri costi e spese").
class RegistriContabiliFiscali : public StampeFiscali {
 public:
  void movimento(qint64 numero, const QDate& data, const char* descrizione, const char* dare, const char* avere, double importo,
                 bool chiusura = false) {
    int ordine = 0;
    for (const auto& [conto, segno] : {std::pair{dare, "DARE"}, std::pair{avere, "AVERE"}})
      esegui(QStringLiteral("INSERT INTO MOVIMENTI (ANNO, NUMERO, ORDINE, DATA, DESCRIZIONE, CONTOALFA, SEGNO, IMPORTO, "
                            "PROGRESSIVO, IDFATTURA, IDCLIENTEFORNITORE, STAMPATO, MOVIMENTOCHIUSURA, MOVIMENTOAPERTURA) "
                            "VALUES (?, ?, ?, ?, ?, ?, ?, ?, '=', 0, 0, ?, ?, ?)"),
             {data.year(), numero, ++ordine, data, QLatin1String(descrizione), QLatin1String(conto), QLatin1String(segno),
              importo, false, chiusura, false});
  }
  QString cronologico(const RichiestaRegistroCronologico& r, DisegnatoCronologico* dis) {
    report::Documento doc;
    QString errore;
    EXPECT_TRUE(ComponiRegistroCronologico(dati(), r, &doc, dis, &errore)) << errore.toStdString();
    return testo(doc);
  }
  static RichiestaRegistroCronologico periodo(const QDate& dal, const QDate& al, bool definitiva) {
    RichiestaRegistroCronologico r;
    r.anno = 2020;
    r.dal = dal;
    r.al = al;
    r.definitiva = definitiva;
    return r;
  }
};

TEST_P(RegistriContabiliFiscali, RegistroCronologicoENumerazioneDefinitiva) {
  movimento(1, QDate(2020, 1, 10), "Incasso compenso", "01.01.01", "04.01.01", 1000);
  movimento(2, QDate(2020, 2, 5), "Storno compenso", "04.01.01", "01.01.01", 200);
  movimento(3, QDate(2020, 3, 20), "Acquisto cancelleria", "03.01.01", "01.01.01", 100);
  movimento(4, QDate(2020, 12, 31), "Chiusura conti", "04.01.01", "05.03.", 800, true);
  DisegnatoCronologico dis;
  QString t = cronologico(periodo(QDate(2020, 1, 1), QDate(2020, 12, 31), false), &dis);
  contiene(t, {"REGISTRO CRONOLOGICO", "1 10/01/2020 Incasso compenso", "2 05/02/2020 Storno compenso",
               "3 20/03/2020 Acquisto cancelleria", "4 31/12/2020 Chiusura conti", "Cassa 1.000,00 Cassa",
               "Compensi professionali 1.000,00 Compensi percepiti", "Pagina 2020/1"});
  // Totals: cash in 1000, cash out 200 + 100; fees 1000 − 200 (the closing entry counts nowhere); costs 100.
  contiene(t, {"Periodo: 1.000,00 300,00 0,00 0,00", "Periodo: 800,00 0,00 0,00 0,00",
               "Periodo: 0,00 0,00 0,00 0,00 100,00 0,00"});
  EXPECT_EQ(dis.numerati.size(), 4);
  // The first definitive print, January only: entry 1 becomes 0000001, the counter 1.
  ASSERT_FALSE(StampaRegistroCronologico(dati(), periodo(QDate(2020, 1, 1), QDate(2020, 1, 31), true)).isEmpty());
  EXPECT_EQ(valore(QStringLiteral("SELECT PROGCRONOLOGICO FROM PROGRESSIVIANNUALI WHERE ANNO = 2020")).toInt(), 1);
  EXPECT_EQ(valore(QStringLiteral("SELECT COUNT(*) FROM MOVIMENTI WHERE NUMERO = 1 AND PROGRESSIVO = '0000001' AND STAMPATO = ?"),
                   {true}).toInt(), 2);
  // A provisional print of the year: entry 1 with its number, the others counter + 1 …; progressive totals from January.
  t = cronologico(periodo(QDate(2020, 2, 1), QDate(2020, 12, 31), false), &dis);
  contiene(t, {"2 05/02/2020 Storno compenso", "4 31/12/2020 Chiusura conti", "Progressivo: 1.000,00 300,00"});
  EXPECT_FALSE(t.contains(QStringLiteral("Incasso compenso")));
  // The rest of the year, definitive: 2, 3, 4; the counter 4.
  ASSERT_FALSE(StampaRegistroCronologico(dati(), periodo(QDate(2020, 1, 1), QDate(2020, 12, 31), true)).isEmpty());
  EXPECT_EQ(valore(QStringLiteral("SELECT PROGCRONOLOGICO FROM PROGRESSIVIANNUALI WHERE ANNO = 2020")).toInt(), 4);
  // An entry dated before the last numbered one: the warning, and number 5.
  movimento(5, QDate(2020, 6, 15), "Incasso tardivo", "01.01.01", "04.01.01", 50);
  RisponditoreMessaggi::azzera();
  ASSERT_FALSE(StampaRegistroCronologico(dati(), periodo(QDate(2020, 1, 1), QDate(2020, 12, 31), true)).isEmpty());
  EXPECT_TRUE(RisponditoreMessaggi::testi().join(QLatin1Char('|')).contains(QStringLiteral("data antecendente")));
  EXPECT_EQ(valore(QStringLiteral("SELECT PROGRESSIVO FROM MOVIMENTI WHERE NUMERO = 5 AND ORDINE = 1")).toString(),
            QStringLiteral("0000005"));
  // An entry gaining a row after it was numbered: the new row gets the next number, the old ones keep theirs.
  esegui(QStringLiteral("INSERT INTO MOVIMENTI (ANNO, NUMERO, ORDINE, DATA, DESCRIZIONE, CONTOALFA, SEGNO, IMPORTO, PROGRESSIVO, "
                        "IDFATTURA, IDCLIENTEFORNITORE, STAMPATO) VALUES (2020, 1, 3, ?, 'Riga aggiunta', '01.01.01', 'DARE', "
                        "1, '=', 0, 0, ?)"),
         {QDate(2020, 1, 10), false});
  ASSERT_FALSE(StampaRegistroCronologico(dati(), periodo(QDate(2020, 1, 1), QDate(2020, 12, 31), true)).isEmpty());
  EXPECT_EQ(valore(QStringLiteral("SELECT COUNT(*) FROM MOVIMENTI WHERE NUMERO = 1 AND PROGRESSIVO = '0000001'")).toInt(), 2);
  // Another workstation numbered meanwhile: nothing written, the message.
  movimento(6, QDate(2020, 12, 31), "Ultimo", "01.01.01", "04.01.01", 10);
  DisegnatoCronologico altro;
  cronologico(periodo(QDate(2020, 1, 1), QDate(2020, 12, 31), true), &altro);
  esegui(QStringLiteral("UPDATE PROGRESSIVIANNUALI SET PROGCRONOLOGICO = PROGCRONOLOGICO + 1 WHERE ANNO = 2020"));
  QString errore;
  EXPECT_EQ(RegistraRegistroCronologico(dati(), 2020, altro, &errore), EsitoDefinitiva::Concorrente);
  EXPECT_EQ(valore(QStringLiteral("SELECT PROGRESSIVO FROM MOVIMENTI WHERE NUMERO = 6 AND ORDINE = 1")).toString(),
            QStringLiteral("="));
  // Never one number on two entries.
  EXPECT_EQ(valore(QStringLiteral("SELECT COUNT(*) FROM (SELECT PROGRESSIVO FROM MOVIMENTI WHERE PROGRESSIVO <> '=' "
                                  "GROUP BY PROGRESSIVO HAVING COUNT(DISTINCT NUMERO) > 1) X")).toInt(), 0);
  // A year without its counter row: the definitive print makes it.
  esegui(QStringLiteral("DELETE FROM PROGRESSIVIANNUALI WHERE ANNO = 2020"));
  esegui(QStringLiteral("UPDATE MOVIMENTI SET PROGRESSIVO = '=', STAMPATO = ?"), {false});
  ASSERT_FALSE(StampaRegistroCronologico(dati(), periodo(QDate(2020, 1, 1), QDate(2020, 12, 31), true)).isEmpty());
  EXPECT_EQ(valore(QStringLiteral("SELECT PROGCRONOLOGICO FROM PROGRESSIVIANNUALI WHERE ANNO = 2020")).toInt(), 6);
}

// Two workstations print the same register definitively at once: both composed it from
// counter 0; the one that records second reads the message and writes nothing.
TEST_P(RegistriContabiliFiscali, DuePostazioniStampanoInsieme) {
  for (int n = 1; n <= 6; ++n) movimento(n, QDate(2020, n, 10), "Incasso", "01.01.01", "04.01.01", 100 * n);
  QStringList aperti;
  shared::ImpostaApritoreUrl([&](const QUrl& u) {
    aperti.append(u.toLocalFile());
    return true;
  });
  report::Documento doc;
  DisegnatoCronologico dis;
  QString err;
  ASSERT_TRUE(ComponiRegistroCronologico(dati(), periodo(QDate(2020, 1, 1), QDate(2020, 12, 31), true), &doc, &dis, &err))
      << err.toStdString();
  EXPECT_EQ(dis.numerati.size(), 6);
  QProcessEnvironment env;
  testsupport::AltroProcesso altro(*archivio, QStringLiteral("StampaCronologica"), env);
  ASSERT_TRUE(altro.pronto()) << altro.uscita().toStdString();
  altro.scrivi("VIA\n");
  RisponditoreMessaggi::azzera();
  const QString mio = ScriviStampaDefinitiva(doc, QStringLiteral("Registro cronologico"),
                                             [&](QString* errore) { return RegistraRegistroCronologico(dati(), 2020, dis, errore); });
  ASSERT_NO_FATAL_FAILURE(unaSolaStampa(altro, mio, aperti));
  // Numbers 1 to 6 once each, the counter 6.
  EXPECT_EQ(valore(QStringLiteral("SELECT PROGCRONOLOGICO FROM PROGRESSIVIANNUALI WHERE ANNO = 2020")).toInt(), 6);
  for (int n = 1; n <= 6; ++n)
    EXPECT_EQ(valore(QStringLiteral("SELECT COUNT(*) FROM MOVIMENTI WHERE NUMERO = ? AND PROGRESSIVO = ?"),
                     {n, QStringLiteral("%1").arg(n, 7, 10, QLatin1Char('0'))})
                  .toInt(),
              2)
        << n;
  EXPECT_EQ(valore(QStringLiteral("SELECT COUNT(*) FROM (SELECT PROGRESSIVO FROM MOVIMENTI WHERE PROGRESSIVO <> '=' "
                                  "GROUP BY PROGRESSIVO HAVING COUNT(DISTINCT NUMERO) > 1) X")).toInt(), 0);
}

TEST_P(RegistriContabiliFiscali, BilancioPdfEFoglio) {
  // Assets 1500 (cash), liabilities 1300 (personal contributions), costs 800, revenues 1000.
  movimento(1, QDate(2020, 1, 10), "Apporto", "01.01.01", "02.03.06", 1300);
  movimento(2, QDate(2020, 2, 10), "Compensi", "01.01.01", "04.01.01", 1000);
  movimento(3, QDate(2020, 3, 10), "Costi", "03.01.01", "01.01.01", 800);
  RichiestaBilancio r;
  r.anno = 2020;
  r.dal = QDate(2020, 1, 1);
  r.al = QDate(2020, 12, 31);
  Bilancio bil;
  QString errore;
  ASSERT_TRUE(CalcolaBilancio(dati(), r, &bil, &errore)) << errore.toStdString();
  EXPECT_EQ(prova::cent(bil.attivita), 1500);
  EXPECT_EQ(prova::cent(bil.passivita), 1300);
  EXPECT_EQ(prova::cent(bil.costi), 800);
  EXPECT_EQ(prova::cent(bil.ricavi), 1000);
  EXPECT_FALSE(bil.sbilancio);
  EXPECT_EQ(prova::cent(valore(QStringLiteral("SELECT SALDO FROM PIANODEICONTI WHERE CODICEALFA = '01.01.01'")).toDouble()), 1500);
  EXPECT_EQ(prova::cent(valore(QStringLiteral("SELECT SALDO FROM PIANODEICONTI WHERE CODICEALFA = '01.01'")).toDouble()), 1500);
  report::Documento doc;
  ASSERT_TRUE(ComponiBilancio(bil, r, QStringLiteral("Studio"), &doc));
  const QString t = testo(doc);
  contiene(t, {"BILANCIO CONTABILE DAL 01/01/2020 AL 31/12/2020", "01.01.01 Cassa 1.500,00", "TOTALE 1.500,00",
               "TOTALE 1.300,00", "Totale ATTIVITA' 1.500,00", "Totale PASSIVITA' 1.300,00",
               "Utile dell'esercizio corrente 200,00", "Totali Stato Patrimoniale 1.500,00 1.500,00",
               "Totali Conto Economico 1.000,00 1.000,00", "Pagina 5 di 5"});
  EXPECT_FALSE(t.contains(QStringLiteral("ATTENZIONE")));
  EXPECT_EQ(pagine, 5);
  // The workbook: five sheets, the cash on the assets sheet.
  const QString xlsx = cartella.filePath(QStringLiteral("bilancio.xlsx"));
  ASSERT_TRUE(ScriviBilancioXlsx(bil, xlsx, &errore)) << errore.toStdString();
  sheet::CartellaXlsx x;
  ASSERT_TRUE(x.apri(xlsx, &errore)) << errore.toStdString();
  ASSERT_EQ(x.numeroFogli(), 5);
  EXPECT_EQ(x.nomeFoglio(0), QStringLiteral("ATTIVITA"));
  EXPECT_EQ(x.nomeFoglio(4), QStringLiteral("RIEPILOGO"));
  x.setFoglioCorrente(0);
  bool trovato = false;
  for (int riga = 0; riga <= x.ultimaRiga(); ++riga)
    if (x.testo(riga, 0) == QStringLiteral("01.01.01")) trovato = x.valore(riga, 2).toDouble() == 1500;
  EXPECT_TRUE(trovato);
  // A one-sided row lowers the revenues to 950: results 200 and 150, the warning.
  esegui(QStringLiteral("INSERT INTO MOVIMENTI (ANNO, NUMERO, ORDINE, DATA, DESCRIZIONE, CONTOALFA, SEGNO, IMPORTO, PROGRESSIVO, "
                        "IDFATTURA, IDCLIENTEFORNITORE) VALUES (2020, 5, 1, ?, 'Storno', '04.01.01', 'DARE', 50, '=', 0, 0)"),
         {QDate(2020, 4, 10)});
  Bilancio s;
  ASSERT_TRUE(CalcolaBilancio(dati(), r, &s, &errore));
  EXPECT_TRUE(s.sbilancio);
}

TEST(PrimaNota, LarghezzeDelleColonne) {
  double data = 0, descrizione = 0, importo = 0;
  // Every row of the table fills the printable width: 180 mm portrait, 267 mm landscape.
  struct Caso {
    bool verticale, eu;
    int colonne;
    double data, descrizione, importo, larghezza;
  };
  for (const Caso& c : {Caso{true, false, 3, 17, 139, 24, 180}, Caso{true, false, 8, 17, 55, 18, 180},
                        Caso{false, false, 3, 18, 210, 39, 267}, Caso{false, false, 7, 17, 160, 18, 267},
                        Caso{false, true, 4, 17, 190, 30, 267}, Caso{false, true, 14, 17, 34, 18, 267}}) {
    ASSERT_TRUE(LarghezzePrimaNota(c.verticale, c.eu, c.colonne, &data, &descrizione, &importo)) << c.colonne;
    EXPECT_EQ(data, c.data);
    EXPECT_EQ(descrizione, c.descrizione);
    EXPECT_EQ(importo, c.importo);
    EXPECT_EQ(data + descrizione + (c.colonne - 2) * importo, c.larghezza);
  }
  // Receipts and payments never on portrait pages: the plain table.
  ASSERT_TRUE(LarghezzePrimaNota(true, true, 4, &data, &descrizione, &importo));
  EXPECT_EQ(descrizione, 115);
  // No row for nine columns nor for an odd count of split ones.
  EXPECT_FALSE(LarghezzePrimaNota(true, false, 9, &data, &descrizione, &importo));
  EXPECT_FALSE(LarghezzePrimaNota(false, true, 5, &data, &descrizione, &importo));
}

class StampaPrimaNotaFiscale : public StampeFiscali {
 public:
  void voce(const QDate& data, int ordine, const char* descrizione, const char* campo, double importo) {
    esegui(QStringLiteral("INSERT INTO PRIMANOTA (DATA, ORDINE, DESCRIZIONE, ") + QLatin1String(campo) +
               QStringLiteral(", STAMPATO) VALUES (?, ?, ?, ?, ?)"),
           {data, ordine, QLatin1String(descrizione), importo, false});
  }
  QString primaNota(const RichiestaPrimaNota& r, QVector<qint64>* disegnate) {
    report::Documento doc;
    QString errore;
    EXPECT_TRUE(ComponiPrimaNota(dati(), r, &doc, disegnate, &errore)) << errore.toStdString();
    return testo(doc);
  }
};

TEST_P(StampaPrimaNotaFiscale, EntrateUsciteSaldiESegnaStampato) {
  // Cash: 500 in on 10/01, 100 out on 15/02; bank: 300 in on 20/02.
  voce(QDate(2020, 1, 10), 1, "Incasso gennaio", "CASSA", 500);
  voce(QDate(2020, 2, 15), 1, "Pagamento fornitore", "CASSA", -100);
  voce(QDate(2020, 2, 20), 2, "Bonifico cliente", "BANCA1", 300);
  QString errore;
  ASSERT_TRUE(accounting::pagine::RicalcolaProgressivi(dati(), 2020, &errore)) << errore.toStdString();
  RichiestaPrimaNota r;
  r.anno = 2020;
  r.dal = QDate(2020, 2, 1);
  r.al = QDate(2020, 12, 31);
  r.entrataUscita = true;
  r.saldoPrecedente = true;
  r.conti = {{QStringLiteral("CASSA"), QStringLiteral("Cassa")}, {QStringLiteral("BANCA1"), QStringLiteral("Banca")}};
  QVector<qint64> disegnate;
  const QString t = primaNota(r, &disegnate);
  {
    report::Documento composta;
    QVector<qint64> ancora;
    ASSERT_TRUE(ComponiPrimaNota(dati(), r, &composta, &ancora, &errore)) << errore.toStdString();
    EXPECT_EQ(testsupport::RegoleSulTesto(composta).join(QStringLiteral(" | ")).toStdString(), "");
  }
  // The earlier balance: cash 500 (a receipt), bank nothing.
  // The payment of 100 in the payments column, unsigned; page totals: cash out 100, bank in 300;
  // closing balances: cash 500 − 100 = 400, bank 300.
  contiene(t, {"Stampa prima nota dal 01/02/2020 al 31/12/2020", "Cassa - Entrata", "Cassa - Uscita", "Banca - Entrata",
               "Banca - Uscita", "500,00", "15/02/2020 Pagamento fornitore 100,00", "20/02/2020 Bonifico cliente 300,00",
               "Totali della pagina: 100,00 300,00", "400,00 300,00", "Pagina 1 di 1"});
  EXPECT_FALSE(t.contains(QStringLiteral("Incasso gennaio")));
  EXPECT_FALSE(t.contains(QStringLiteral("-100")));
  EXPECT_EQ(disegnate.size(), 2);
  // No amount column: refused.
  RichiestaPrimaNota vuota = r;
  vuota.conti.clear();
  report::Documento doc;
  EXPECT_FALSE(ComponiPrimaNota(dati(), vuota, &doc, &disegnate, &errore));
  // "Segna come stampato": the two entries of the period, once the file is written.
  QStringList aperti;
  shared::ImpostaApritoreUrl([&](const QUrl& u) {
    aperti.append(u.toLocalFile());
    return true;
  });
  r.segnaStampato = true;
  shared::TempPath = QStringLiteral("/proc/quorlen-non-scrivibile");
  EXPECT_TRUE(StampaPrimaNota(dati(), r).isEmpty());
  EXPECT_EQ(valore(QStringLiteral("SELECT COUNT(*) FROM PRIMANOTA WHERE STAMPATO = ?"), {true}).toInt(), 0);
  shared::TempPath = cartella.path();
  const QString uscita = StampaPrimaNota(dati(), r);
  ASSERT_FALSE(uscita.isEmpty());
  EXPECT_EQ(aperti, QStringList{uscita});
  EXPECT_EQ(valore(QStringLiteral("SELECT COUNT(*) FROM PRIMANOTA WHERE STAMPATO = ?"), {true}).toInt(), 2);
  EXPECT_EQ(valore(QStringLiteral("SELECT STAMPATO FROM PRIMANOTA WHERE DESCRIZIONE = 'Incasso gennaio'")).toBool(), false);
}

QUORLEN_SU_OGNI_MOTORE(StampeFiscali);
QUORLEN_SU_OGNI_MOTORE(StampaPrimaNotaFiscale);
QUORLEN_SU_OGNI_MOTORE(RegistriContabiliFiscali);

}  // namespace
