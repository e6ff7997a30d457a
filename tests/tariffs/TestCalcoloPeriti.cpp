// The industrial experts' calculation kinds over the program's own PER* tables, on
// each engine. The limits, rates and entries are TEST DATA written by the test into
// PERMISURE, PERTABELLE and PERVOCI (the factory ships none): each case gives the
// inputs, the fee worked out by hand and the calculation text line by line. Then the
// domain checks, and the factory tables' missing-figures message.
#include "ProvaTariffari.h"

#include "platform/db/Query.h"
#include "shared/dati/Numeri.h"
#include "tariffs/CalcoloPeriti.h"
#include "tariffs/FormTariffario.h"
#include "tariffs/Scaglioni.h"
#include "tariffs/TariffarioPeriti.h"

#include <functional>

using tariffs::InputPeriti;

namespace {

class CalcoloPeriti : public prova::ProvaTariffari {
 protected:
  // TEST DATA: one limit of a bracket table.
  void misura(const char* codice, double numero) {
    sistemaSql(QStringLiteral("INSERT INTO PERMISURE (CODICE, NUMERO) VALUES (?, ?)"), {QString::fromLatin1(codice), numero});
  }
  // TEST DATA: one cell of a bracket table.
  void aliquota(const char* codice, double imp1, double perc) {
    sistemaSql(QStringLiteral("INSERT INTO PERTABELLE (CODICE, IMP1, PERC) VALUES (?, ?, ?)"),
               {QString::fromLatin1(codice), imp1, perc});
  }
  // TEST DATA: one entry of an item's list (or of a shared list by its negative key).
  struct Voce {
    const char* testo;
    double importo[6] = {0, 0, 0, 0, 0, 0};  // IMPORTO1..5 at 1..5
    double perc = 0, percaum = 0;
    int tipo = 0;
  };
  void voci(int chiave, std::initializer_list<Voce> elenco) {
    sistemaSql(QStringLiteral("DELETE FROM PERVOCI WHERE IDTARIFFA = ?"), {chiave});
    int ordine = 0;
    for (const Voce& v : elenco)
      sistemaSql(QStringLiteral("INSERT INTO PERVOCI (IDTARIFFA, ORDINE, DESCRIZIONE, IMPORTO1, IMPORTO2, IMPORTO3, IMPORTO4, "
                                "IMPORTO5, PERC, PERCAUM, TIPO) VALUES (?, ?, ?, ?, ?, ?, ?, ?, ?, ?, ?)"),
                 {chiave, ++ordine, QString::fromUtf8(v.testo), v.importo[1], v.importo[2], v.importo[3], v.importo[4],
                  v.importo[5], v.perc, v.percaum, v.tipo});
  }
  tariffs::TabelleScaglioni tabelle() {
    tariffs::TabelleScaglioni t{QStringLiteral("3")};
    QString e;
    EXPECT_TRUE(t.carica(sistemaSessione(), QStringLiteral("PER"), &e)) << e.toStdString();
    return t;
  }
  // The item's rows and the shared lists as the form reads them.
  InputPeriti input(int voce) {
    InputPeriti in;
    in.voce = voce;
    in.righe = tariffs::RigheVocePeriti(sistemaSessione(), voce);
    for (int k : {-4, -5, -6, -7, -9}) in.condivise.insert(k, tariffs::RigheVocePeriti(sistemaSessione(), k));
    return in;
  }
  tariffs::EsitoPeriti calcola(const InputPeriti& in) { return tariffs::CalcolaTariffaPeriti(in, tabelle()); }
  QString titolo(int id) {
    return db::scalar(sistemaSessione(), QStringLiteral("SELECT TITOLO FROM PERTARIFFE WHERE IDUNICO = ?"), {id}).toString();
  }
};

QStringList righe(const QString& testo) { return testo.split(QStringLiteral("\r\n")); }
QStringList righe(std::initializer_list<const char*> l) {
  QStringList r;
  for (const char* s : l) r << QString::fromUtf8(s);
  return r;
}
double cent(double v) { return shared::Arrotonda(2, v); }
void tick(InputPeriti& in, const char* lista, std::initializer_list<int> indici, int quanti = 10) {
  QVector<bool> v(quanti, false);
  for (int i : indici) v[i] = true;
  in.spunte.insert(QLatin1String(lista), v);
}

// Item 3: 3.E00 with 5,000 at 4 % and 20,000 at 3 % (the last rate goes on beyond),
// repairs (+20 %) and 25 % urgency.
TEST_P(CalcoloPeriti, MisuraEContabilita) {
  misura("3.E00.01", 5000);
  misura("3.E00.02", 20000);
  aliquota("3.E00.01.01", 0, 4);
  aliquota("3.E00.01.02", 0, 3);
  InputPeriti in = input(3);
  in.importo[1] = 30000;
  in.descrizione[2] = QStringLiteral("Riparazioni e trasformazioni");
  in.logic[9] = true;
  in.urgenzaVoce = 25;
  in.totIncr = true;
  auto e = calcola(in);
  EXPECT_TRUE(e.mancante.isEmpty()) << e.mancante.toStdString();
  EXPECT_DOUBLE_EQ(cent(e.totale), 1425.00);  // 950 x 1.20 x 1.25
  EXPECT_EQ(righe(e.testo), righe({"Onorario applicabile: 950,00", "", "Aumento per tipologia dei lavori: 20%",
                                   "Aumento per urgenza: 25%", ""}));
  EXPECT_EQ(e.descrizione2, QStringLiteral("Riparazioni e trasformazioni"));
  in.totIncr = false;
  EXPECT_DOUBLE_EQ(cent(calcola(in).totale), 1377.50);  // 950 x 1.45
  in.importo[1] = 5000;
  in.logic[9] = false;
  in.descrizione[2] = QStringLiteral("Altro");
  EXPECT_DOUBLE_EQ(cent(calcola(in).totale), 200.00);
}

// Item 24: 405.06 up to 1,000 m³, then 3.N00 (to 2,000 at 0.10 per m³).
TEST_P(CalcoloPeriti, ProspezioneOltreLaSoglia) {
  misura("3.N00.01", 2000);
  aliquota("3.N00.01.01", 0.10, 0);
  InputPeriti in = input(24);
  in.importo[1] = 1500;
  EXPECT_DOUBLE_EQ(cent(calcola(in).totale), 455.06);
  in.importo[1] = 1000;
  EXPECT_DOUBLE_EQ(cent(calcola(in).totale), 405.06);
}

// Item 1: 30.00 an hour, 20.00 for an assistant, hardship 20 %.
TEST_P(CalcoloPeriti, Vacazioni) {
  voci(1, {{.testo = "Perito industriale", .importo = {0, 30, 20}, .perc = 20}});
  InputPeriti in = input(1);
  in.tariffaOraria = in.righe.at(0).importo[1];
  in.tariffaOrariaAiutante = in.righe.at(0).importo[2];
  in.percentualeDisagio = in.righe.at(0).perc;
  in.num[1] = 2.5;  // half to even: 2 hours
  in.num[2] = 1;
  auto e = calcola(in);
  EXPECT_DOUBLE_EQ(cent(e.totale), 80.00);
  EXPECT_EQ(righe(e.testo), righe({"2 ore x 30,00", "1 ora aiutante di concetto x 20,00", ""}));
  in.logic[1] = in.logic[2] = true;
  in.totIncr = true;
  e = calcola(in);
  EXPECT_DOUBLE_EQ(cent(e.totale), 48.00);  // 80 x 1.20 x 0.50
  EXPECT_EQ(righe(e.testo).at(3), QStringLiteral("Aumento per condizioni disagevoli: 20%"));
  in.totIncr = false;
  EXPECT_DOUBLE_EQ(cent(calcola(in).totale), 56.00);  // 80 x (1 + 0.20 - 0.50)
  in.logic[1] = in.logic[2] = false;
  in.num[1] = 3.5;
  in.num[2] = 0;
  EXPECT_DOUBLE_EQ(cent(calcola(in).totale), 120.00);  // 3.5 counts 4
}

// Item 21: 0.723 x (A / 2,582.28) ^ -0.2 %, or 0.4526 and -0.22 with the accounts.
TEST_P(CalcoloPeriti, Collaudi) {
  InputPeriti in = input(21);
  struct {
    double a;
    const char* tipo;
    const char* p;
    double fee;
  } casi[] = {{2582.28, "Collaudo e riparto spese fra condomini, coutenti ecc.", "0,723% di 2.582,28", 18.67},
              {25822.80, "Collaudo e riparto spese fra condomini, coutenti ecc.", "0,4562% di 25.822,80", 117.80},
              {25822.80, "Collaudo ed esame atti contabili", "0,2727% di 25.822,80", 70.42}};
  for (const auto& c : casi) {
    in.importo[1] = c.a;
    in.descrizione[2] = QString::fromUtf8(c.tipo);
    const auto e = calcola(in);
    EXPECT_DOUBLE_EQ(cent(e.totale), c.fee) << c.p;
    EXPECT_EQ(righe(e.testo).first(), QString::fromUtf8(c.p));
  }
}

// Items 9 to 15: the row's a 2 and b 0.2, the whole execution.
TEST_P(CalcoloPeriti, EsecuzioneIntegrale) {
  voci(9, {{.testo = "Opere di prova", .importo = {0, 2}, .percaum = 0.2}});
  voci(-9, {{.testo = "Progetto"}});
  sistemaSql(QStringLiteral("UPDATE PERVOCI SET CODTAB = '3.X00' WHERE IDTARIFFA = 9"));
  InputPeriti in = input(9);
  in.importo[1] = 25822.80;
  in.descrizione[2] = QStringLiteral("Esecuzione integrale");
  const auto e = calcola(in);
  EXPECT_DOUBLE_EQ(cent(e.totale), 325.86);
  EXPECT_EQ(righe(e.testo).first(), QStringLiteral("1,2619% di 25.822,80"));
}

// Item 33: 3.H05 (rough land, hills) "01.00" 10, "02.02" 4, "02.03" 2, "03.00" 1;
// 5 ha, three operations, 7 m (between 5 and 10), the 25 %, roads 2 hm at 13.94, scale 20 %.
TEST_P(CalcoloPeriti, RilieviDiTerreni) {
  for (auto [c, v] : {std::pair{"3.H05.01.00", 10.0}, {"3.H05.02.02", 4.0}, {"3.H05.02.03", 2.0}, {"3.H05.03.00", 1.0}})
    aliquota(c, v, 0);
  InputPeriti in = input(33);
  in.descrizione[2] = QStringLiteral("Terreno accidentato o difficoltosa percorribilità");
  in.conduzione = QStringLiteral("Collina");
  in.importo[1] = 5;
  in.num[1] = 7;
  in.num[2] = 13.94;
  in.num[3] = 2;
  for (int i = 1; i <= 6; ++i) in.logic[i] = true;
  in.perc[1] = 20;
  // (50 + 5 x 3.2 + 5) x 1.25 = 88.75; + 27.88 = 116.63; x 1.20
  const auto e = calcola(in);
  EXPECT_TRUE(e.mancante.isEmpty()) << e.mancante.toStdString();
  EXPECT_DOUBLE_EQ(cent(e.totale), 139.96);
}

// Item 34: 100 + V x (V / 300) ^ -0.28 up to 300 m³; 250 + ... + 62 per further unit.
TEST_P(CalcoloPeriti, CertificazioneEnergetica) {
  InputPeriti in = input(34);
  in.num[1] = 300;
  EXPECT_DOUBLE_EQ(cent(calcola(in).totale), 400.00);
  in.num[1] = 600;
  in.importo[3] = 2;
  in.num[3] = 4;
  EXPECT_DOUBLE_EQ(cent(calcola(in).totale), 930.15);
}

// Items 29 and 30: the fire-prevention fees revalued by I = 106.5 / 123.9 x 1.373 =
// 1,1802 applied as a percentage: (800 + 264,34) x 1,011802 = 1.076,90;
// 550,00 x 1,011802 = 556,49.
TEST_P(CalcoloPeriti, AntincendioRivalutato) {
  const double istat = 106.5 / 123.9 * 1.373;
  voci(-5, {{.testo = "Esame del progetto", .percaum = 100}});
  InputPeriti in = input(29);
  in.istat = istat;
  tick(in, "cxCheckListBoxFASIANTINC", {0});
  in.attivita.append({1, true, QStringLiteral("Attività di prova"), 2, 2, 0, 1});  // q = 500: 2.5 x 500 ^ 0.75 = 264.34
  auto e = calcola(in);
  EXPECT_DOUBLE_EQ(cent(e.totale), 1076.90);
  EXPECT_TRUE(e.testo.contains(QStringLiteral(")) + ") + tariffs::MPeriti(istat) + QStringLiteral("%)*100,00%"))) << e.testo.toStdString();
  InputPeriti d = input(30);
  d.istat = istat;
  d.sceltaDeroga = 2;  // entry "3": three derogations
  d.num[1] = 0.4;      // its coefficient
  e = calcola(d);
  EXPECT_DOUBLE_EQ(cent(e.totale), 556.49);
  EXPECT_TRUE(e.testo.endsWith(QStringLiteral(")+") + tariffs::MPeriti(istat) + QStringLiteral("%"))) << e.testo.toStdString();
}

// Item 37, type 5: 150 + 22 per further unit.
TEST_P(CalcoloPeriti, ImpiantiTermici) {
  voci(37, {{.testo = "Impianto di prova", .tipo = 5}});
  InputPeriti in = input(37);
  in.tempn[3] = 3;
  const auto e = calcola(in);
  EXPECT_DOUBLE_EQ(cent(e.totale), 194.00);
  EXPECT_EQ(righe(e.testo).first(), QStringLiteral("Onorario applicabile: 150 + (22 x 2,00)"));
}

// Item 44: the curve through 100,000 at 5 % and 1,000,000 at 3 % above the floor 1,
// one phase of 0.6 and an increment of 10 %.
TEST_P(CalcoloPeriti, CantieriSullaCurva) {
  voci(44, {{.testo = "Cantiere di prova", .importo = {0, 100000, 1000000, 5, 3, 1}}});
  voci(-7, {{.testo = "Fase di prova", .importo = {0, 0, 0.6}}});
  voci(-6, {{.testo = "Incremento di prova", .importo = {0, 10}}});
  InputPeriti in = input(44);
  tick(in, "cxCheckListBoxFASI", {0});
  tick(in, "cxCheckListBoxINCREMENTI", {0});
  in.importo[1] = 100000;
  EXPECT_DOUBLE_EQ(cent(calcola(in).totale), 3300.00);  // 5 % x 0.6 x 1.1
  in.importo[1] = 300000;
  const auto e = calcola(in);
  // 1 + 10^g x 300,000^e = 3.8736...: base 11,620.92, x 0.6 = 6,972.55, + 10 %
  EXPECT_NEAR(e.totale, 7669.80, 0.01);
  EXPECT_EQ(righe(e.testo).first(), QStringLiteral("Onorario applicabile: ") + tariffs::MPeriti(e.totale));
  EXPECT_EQ(e.descrizione2, QStringLiteral("Fase di prova"));
}

// A power or a logarithm the inputs leave undefined: the message, no fee.
TEST_P(CalcoloPeriti, DominiNonDefiniti) {
  voci(25, {{.testo = "Costruzioni rurali, civili, industriali", .importo = {0, 0, 1}}});
  voci(44, {{.testo = "Cantiere degenere", .importo = {0, 100000, 100000, 5, 3, 1}}});
  voci(-7, {{.testo = "Fase di prova", .importo = {0, 0, 0.6}}});
  InputPeriti v25 = input(25);
  v25.importo[1] = 1000;
  InputPeriti v34 = input(34);
  v34.num[1] = 0;
  InputPeriti v44 = input(44);
  v44.importo[1] = 300000;
  InputPeriti v30 = input(30);
  v30.sceltaDeroga = -1;
  for (const InputPeriti* in : {&v25, &v34, &v44, &v30}) {
    const auto e = calcola(*in);
    EXPECT_EQ(e.errore, tariffs::kImpossibileCalcolare) << in->voce;
    EXPECT_DOUBLE_EQ(e.totale, 0) << in->voce;
  }
}

// On the factory tables the items that read a bracket table or a list stop with the
// rule of the other tariffs; the typed-amount items price.
TEST_P(CalcoloPeriti, TabelleDiFabbricaSenzaValori) {
  struct {
    int voce;
    const char* tabella;
  } casi[] = {{3, "E00"}, {24, "N00"}, {1, "PERVOCI"}, {9, "PERVOCI"}, {29, "PERVOCI"}, {37, "PERVOCI"}, {44, "PERVOCI"}, {22, ""}};
  for (const auto& c : casi) {
    SCOPED_TRACE(c.voce);
    InputPeriti in = input(c.voce);
    in.importo[1] = 50000;
    in.num[1] = 10;
    const auto e = calcola(in);
    EXPECT_EQ(e.mancante, QLatin1String(c.tabella));
    if (*c.tabella == 0) {
      EXPECT_DOUBLE_EQ(e.totale, 50000);
      continue;
    }
    const QString t = titolo(c.voce);
    ASSERT_FALSE(t.isEmpty());
    EXPECT_TRUE(tariffs::MessaggioTariffaMancante(e.mancante, t)
                    .startsWith(QStringLiteral("Tariffa non disponibile: mancano i valori della tabella ") +
                                QLatin1String(c.tabella) + QStringLiteral(" per ") + t + QLatin1Char('.')));
  }
}

QUORLEN_SU_OGNI_MOTORE(CalcoloPeriti);

}  // namespace
