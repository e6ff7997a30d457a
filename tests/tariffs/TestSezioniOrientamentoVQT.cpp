// The guideline's sections OR. 2/III, OR. 11 to OR. 15, the expense sections, the court
// articles and the public works after the D.M. 4 aprile 2001, with the amounts the form's
// set-up writes for the item; the figures are worked out by hand. The court articles and
// item 99 run on the shipped court tables; every other bracket, coefficient and share row
// is TEST DATA written here into the system session's tables (the factory tables ship none).
#include "ProvaSezioniVQT.h"

#include "platform/db/Query.h"

#include <QStandardItemModel>

using prova::CasoSezione;
using namespace tariffs::vqt;

namespace {

class SezioniOrientamentoVQT : public prova::ProvaSezioniVQT {
 protected:
  QStandardItemModel griglia{0, 2};
  QStandardItemModel albero{0, 2};

  void SetUp() override {
    ProvaSezioniVQT::SetUp();
    if (HasFatalFailure() || IsSkipped()) return;
    // TEST DATA: building estimates, one point of 1.2 at 200,000 (column 03 of G3).
    misura(QStringLiteral("1.G30.01"), 200000);
    aliquota(QStringLiteral("1.G30.03.01"), 0, 1.2);
    // TEST DATA: machinery appraisals (R13), complete plants at 2 % up to 10,000 and 1 % up to 50,000.
    misura(QStringLiteral("1.R13.01"), 10000);
    misura(QStringLiteral("1.R13.02"), 50000);
    aliquota(QStringLiteral("1.R13.01.01"), 0, 2);
    aliquota(QStringLiteral("1.R13.01.02"), 0, 1);
    // TEST DATA: works accounting (M2) at 2 % up to 100,000 and 1 % up to 200,000.
    misura(QStringLiteral("1.M20.01"), 100000);
    misura(QStringLiteral("1.M20.02"), 200000);
    aliquota(QStringLiteral("1.M20.01.01"), 0, 2);
    aliquota(QStringLiteral("1.M20.01.02"), 0, 1);
    // TEST DATA: the public works: a category of class group 14 with c = 5 (P = 6 %), the
    // first safety phase at 0.20, increments 10 and 20 and a risk factor 5, and two parts
    // of the preliminary design at 0.10 and 0.05.
    merloniVoce(14, 1, "Categoria di prova", "1.SIC.01");
    for (const char* c : {"1.SIC.01.01", "1.SIC.02.01"}) coefficiente(c, 0);
    coefficiente("1.SIC.03.01", 5);
    merloniVoce(41, 1, "Fase di progettazione", "1.FAS.01");
    coefficiente("1.FAS.01.01", 0.2);
    merloniVoce(42, 1, "Incremento primo", "1.INC.01");
    merloniVoce(42, 2, "Incremento secondo", "1.INC.02");
    merloniVoce(42, 3, "Incremento terzo", "1.INC.03");
    merloniVoce(42, 4, "Rischio primo", "1.RIS.01");
    coefficiente("1.INC.01.01", 10);
    coefficiente("1.INC.02.01", 20);
    coefficiente("1.INC.03.01", 30);
    coefficiente("1.RIS.01.01", 5);
    merloniVoce(8, 1, "Relazione illustrativa", "1.P08.01");
    merloniVoce(8, 2, "Planimetria generale", "1.P08.02");
    coefficiente("1.P08.01.01", 0.10);
    coefficiente("1.P08.01.02", 0.05);
    QString e;
    ASSERT_TRUE(tabelle.carica(sistemaSessione(), &e)) << e.toStdString();
  }
  void misura(const QString& codice, double numero) {
    sistemaSql(QStringLiteral("INSERT INTO VQT_GEOMISURE (CODICE, NUMERO) VALUES (?, ?)"), {codice, numero});
  }
  void aliquota(const QString& codice, double imp1, double perc) {
    sistemaSql(QStringLiteral("INSERT INTO VQT_GEOTABELLE (CODICE, IMP1, PERC) VALUES (?, ?, ?)"), {codice, imp1, perc});
  }
  void coefficiente(const char* codice, double perc) {
    sistemaSql(QStringLiteral("INSERT INTO VQT_MERLONITABELLE (CODICE, IMP1, PERC) VALUES (?, 0, ?)"), {QString::fromLatin1(codice), perc});
  }
  void merloniVoce(int gruppo, int ordine, const char* testo, const char* codice) {
    sistemaSql(QStringLiteral("INSERT INTO VQT_MERLONIVOCI (IDTARIFFARIO, ORDINE, DESCRIZIONE, CODTAB) VALUES (?, ?, ?, ?)"),
               {gruppo, ordine, QString::fromLatin1(testo), QString::fromLatin1(codice)});
  }
  static void righe(QStandardItemModel* m, std::initializer_list<std::pair<const char*, QVariant>> r) {
    m->removeRows(0, m->rowCount());
    for (const auto& [testo, valore] : r) m->appendRow({new QStandardItem(QString::fromUtf8(testo)), new QStandardItem(valore.toString())});
  }
  void verifica(ContestoVQT& ctx, const CasoSezione& c) {
    const auto t = CalcolaTariffaVQT(ctx, 0, 0, 0);
    prova::VerificaSezione(ctx, c, risultati(), t);
  }
  // The fee alone of a case whose text is not compared.
  double totale(int id, std::initializer_list<std::pair<const char*, QVariant>> campi) {
    CasoSezione c{"", id, {}, 0, 0, 0, false};
    for (const auto& p : campi) c.campi.push_back(p);
    ContestoVQT ctx = contesto(c);
    const auto t = CalcolaTariffaVQT(ctx, 0, 0, 0);
    EXPECT_TRUE(t.has_value()) << id << ctx.errore.toStdString() << ctx.avviso.toStdString();
    return prova::cent(t.value_or(-1));
  }
};

TEST_P(SezioniOrientamentoVQT, CatastoFabbricatiEVacazioniGiudiziarie) {
  const CasoSezione casi[] = {
      // 207 + 3 × 10 for 13 sub-units, the deposit 50 and the fixed 155; the searches by time
      // apart (2 × 22.47 + 13.94); expenses at 10 % on 442.
      {"or2iii_a_subalterni", 96,
       {{"NUM1", 2}, {"NUM2", 1}, {"TEMPN18", 13}, {"LOGIC1", true}, {"LOGIC2", true}, {"LOGICSPESE1", true}, {"PERCSPESE", 10.0}},
       500.88, 58.88, 44.20, true},
      // 200,000 × 1.2 × 50 %: no procedure text.
      {"or2iii_a_stima", 96, {{"IMPORTO12", 200000.0}}, 1200, 0, 0, false},
      // Two units of the first kind and one of the fifth at 40.00.
      {"or2iii_b_variazioni", 97, {{"TEMPN30", 2}, {"TEMPN5", 1}}, 120, 0, 0, false},
      // 14.68 + 2 × 8.15 on the shipped court row, all of it by time.
      {"art1_vacazioni", 99, {{"NUM1", 3}}, 30.98, 30.98, 0, false},
  };
  for (const CasoSezione& c : casi) {
    ContestoVQT ctx = contesto(c);
    verifica(ctx, c);
  }
  // 10 sub-units are the fixed 207 alone; item 98 ignores areas, deposit and sub-units.
  EXPECT_EQ(totale(96, {{"TEMPN18", 10}}), 207);
  EXPECT_EQ(totale(98, {{"NUM5", 100}, {"LOGIC1", true}, {"TEMPN18", 12}, {"TEMPN30", 1}}), 40);
  // Larger shop areas need their unit count.
  EXPECT_EQ(totale(96, {{"TEMPN4", 300}}), 0);
  // A shop of 120 m² is priced by its count alone.
  EXPECT_EQ(totale(96, {{"TEMPN3", 1}, {"TEMPN4", 120}}), 207);
}

TEST_P(SezioniOrientamentoVQT, VenditaEdiliziaIndaginiESuccessioni) {
  // Grid rows of 3, 0 and 8 parcels; documents of one municipality of 3 parcels and of two of 6 and 2.
  righe(&griglia, {{"Voltura Rossi", 3}, {"Voltura vuota", QVariant()}, {"Voltura Bianchi", 8}});
  albero.removeRows(0, albero.rowCount());
  auto documento = [this](const char* nome, std::initializer_list<std::pair<const char*, int>> comuni) {
    auto* d = new QStandardItem(QString::fromLatin1(nome));
    albero.appendRow({d, new QStandardItem()});
    for (const auto& [comune, n] : comuni) {
      auto* p = new QStandardItem();
      p->setData(n, Qt::EditRole);
      d->appendRow({new QStandardItem(QString::fromLatin1(comune)), p});
    }
  };
  documento("Atto 1", {{"Ostrenia", 3}});
  documento("Atto 2", {{"Ostrenia", 6}, {"Valdorno", 2}});
  const CasoSezione casi[] = {
      // 10 × 26 + (124 + 138 + 2 × 18) = 558, less 20 %, then copies 10 × 41.
      {"or11_vendita", 70, {{"NUM1", 10}, {"NUM3", 12}, {"NUM9", 10}, {"LOGIC1", true}, {"IMPORTO7", 20.0}}, 856.40, 0, 0, false},
      // 3 × 26 + (50 + 4 × 5) + (50 + 3 × 15) + (52 + 3 × 5).
      {"or12_indagini", 71, {{"NUM2", 3}, {"NUM8", 4}, {"NUM9", 3}, {"NUM7", 8}}, 310, 0, 0, false},
      // 30,000 between 2 % and 1 %: 1.5 %, raised by 20 %, halved for a summary appraisal.
      {"or13_perizia", 72,
       {{"IMPORTO3", 30000.0}, {"DESCRIZIONE2", QStringLiteral("Perizia sommaria")},
        {"DESCRIZIONE4", QStringLiteral("Impianti industriali completi")}, {"LOGIC1", true}, {"IMPORTO1", 20.0}},
       270, 0, 0, false},
      // The fee at discretion alone, whatever the value: 100.00.
      {"or13_discrezione", 72, {{"IMPORTO3", 30000.0}, {"LOGIC2", true}, {"IMPORTO2", 100.0}}, 100, 0, 0, false},
      // 10,000 on the first row, its 2 % without interpolation, doubled for an analytical appraisal.
      {"or13_analitica_su_riga", 72,
       {{"IMPORTO3", 10000.0}, {"DESCRIZIONE2", QStringLiteral("Perizia analitica")},
        {"DESCRIZIONE4", QStringLiteral("Impianti industriali completi")}},
       400, 0, 0, false},
      // 103 + (77 + 77 + 15) + (60 + 60 + 5 + 20), then + 50 %.
      {"or14_successioni", 73, {{"LOGIC1", true}, {"LOGIC5", true}, {"TEMPN5", 50.0}}, 625.50, 0, 0, false},
  };
  for (const CasoSezione& c : casi) {
    ContestoVQT ctx = contesto(c);
    ctx.griglie.insert(QStringLiteral("cxGridDOMVOLTURATableView1"), &griglia);
    ctx.volture = &albero;
    verifica(ctx, c);
  }
  // The inspections' bands: 4, 4.5, 5 and 11 units; the copies are not reduced.
  EXPECT_EQ(totale(70, {{"NUM3", 4}}), 124);
  EXPECT_EQ(totale(70, {{"NUM3", 4.5}}), 139.50);
  EXPECT_EQ(totale(70, {{"NUM3", 5}}), 147);
  EXPECT_EQ(totale(70, {{"NUM3", 11}}), 280);
  EXPECT_EQ(totale(70, {{"LOGIC1", true}}), 0);
  EXPECT_EQ(totale(71, {{"NUM7", 5}}), 52);
  EXPECT_EQ(totale(71, {{"NUM7", 7}}), 62);
  // OR. 13: 30,000 between the rows at 2 % and 1 % gives 1.5 %, halved for a summary
  // appraisal; raised by 20 % for difficulty; the fee at discretion alone when chosen.
  const QString sommaria = QStringLiteral("Perizia sommaria"), completi = QStringLiteral("Impianti industriali completi");
  EXPECT_EQ(totale(72, {{"IMPORTO3", 30000.0}, {"DESCRIZIONE2", sommaria}, {"DESCRIZIONE4", completi}}), 225);
  EXPECT_EQ(totale(72, {{"IMPORTO3", 30000.0}, {"DESCRIZIONE2", sommaria}, {"DESCRIZIONE4", completi}, {"LOGIC1", true}, {"IMPORTO1", 20.0}}),
            270);
  EXPECT_EQ(totale(72, {{"IMPORTO3", 30000.0}, {"LOGIC2", true}, {"IMPORTO2", 0.0}}), 0);
}

TEST_P(SezioniOrientamentoVQT, RimborsiSpeseESpeseEscluse) {
  righe(&griglia, {{"Spedizioni", 10.0}, {"Riga vuota", QVariant()}});
  QStandardItemModel art15(0, 2);
  righe(&art15, {{"Diritti di segreteria", 100.0}, {"Riga vuota", QVariant()}, {"Bolli", QStringLiteral("25,5")}});
  const CasoSezione casi[] = {
      // 100 km at 0.52, 12 photographs at 3.62 and 8 at 2.58, and the generic row.
      {"rs_rimborsi", 74, {{"NUM1", 100}, {"TEMPN3", 20}}, 126.08, 0, 0, false, 1},
      {"art15_anticipazioni", 172, {}, 125.50, 0, 0, false, 2, "E15"},
      // 42 + 8 × 2.50 for 20 photographs, 10 A4 copies at 0.12 and 2 m of drawings at 5.00.
      {"rsbis_copie", 75, {{"NUM8", 20}, {"TEMPN30", 10}, {"TEMPN13", 2}}, 73.20, 0, 0, false, 1},
      // 10 photographs all at 3.50, 4 m² of heliography at 2.50 and 3 pages of text at 2.00,
      // each under its own group's heading.
      {"rsbis_eliografia", 75, {{"NUM8", 10}, {"TEMPN18", 4}, {"TEMPN23", 3}}, 51, 0, 0, false, 1},
  };
  for (const CasoSezione& c : casi) {
    ContestoVQT ctx = contesto(c);
    ctx.griglie.insert(QStringLiteral("cxGridTableViewRIMBORSOSPESE"), &griglia);
    ctx.griglie.insert(QStringLiteral("cxGridRIMBORSOSPESENONIMPONIBILITableView"), &art15);
    verifica(ctx, c);
  }
  // OR. RS bis: 42 + 8 × 2.50 for 20 photographs; the expense sections take no reimbursement.
  EXPECT_EQ(totale(75, {{"NUM8", 20}, {"LOGICSPESE1", true}, {"PERCSPESE", 10.0}}), 62);
  // A colour-copies count of -1: the group's heading without a line under it.
  {
    CasoSezione bis{"", 75, {{"TEMPN9", -1}}, 0, 0, 0, false};
    ContestoVQT c = contesto(bis);
    ASSERT_TRUE(CalcolaTariffaVQT(c, 0, 0, 0).has_value());
    EXPECT_TRUE(risultati().value(QStringLiteral("CALCOLI")).toString().endsWith(QStringLiteral("Fotocopie a colori:\r\n")));
  }
  // Art. 15 without rows writes nothing.
  CasoSezione vuoto{"", 172, {}, 0, 0, 0, false};
  ContestoVQT ctx = contesto(vuoto);
  QStandardItemModel nessuna(0, 2);
  ctx.griglie.insert(QStringLiteral("cxGridRIMBORSOSPESENONIMPONIBILITableView"), &nessuna);
  EXPECT_FALSE(CalcolaTariffaVQT(ctx, 0, 0, 0).has_value());
  EXPECT_FALSE(ctx.scritto);
}

TEST_P(SezioniOrientamentoVQT, ArticoliGiudiziariSugliScaglioniDiFabbrica) {
  const CasoSezione casi[] = {
      {"art11_massimo", 117, {{"IMPORTO4", 20000.0}, {"DESCRIZIONE2", QStringLiteral("Massimo")}}, 1891.38, 0, 0, false},
      // Halved by the article's factor 0.5.
      {"art15_riduzione", 123, {{"IMPORTO4", 20000.0}, {"DESCRIZIONE2", QStringLiteral("Massimo")}}, 945.69, 0, 0, false},
  };
  for (const CasoSezione& c : casi) {
    ContestoVQT ctx = contesto(c);
    verifica(ctx, c);
    // The three fees the page shows under "ONORARI".
    EXPECT_DOUBLE_EQ(prova::cent(ctx.temporaneo.value(QStringLiteral("IMPORTO1")).toDouble()), 944.87);
    EXPECT_DOUBLE_EQ(prova::cent(ctx.temporaneo.value(QStringLiteral("IMPORTO2")).toDouble()), 1418.12);
    EXPECT_DOUBLE_EQ(prova::cent(ctx.temporaneo.value(QStringLiteral("IMPORTO3")).toDouble()), 1891.38);
  }
  // 65.69 and 32.64 raised to the articles' minimum fees.
  EXPECT_EQ(totale(117, {{"IMPORTO4", 1000.0}, {"DESCRIZIONE2", QStringLiteral("Minimo")}}), 145.12);
  EXPECT_EQ(totale(125, {{"IMPORTO4", 300.0}, {"DESCRIZIONE2", QStringLiteral("Medio")}}), 38.73);
  EXPECT_EQ(totale(117, {{"DESCRIZIONE2", QStringLiteral("Minimo")}}), 0);
  // Exhibits, samples and animals.
  EXPECT_EQ(totale(115, {{"NUM1", 4}, {"IMPORTO1", 100.0}, {"DESCRIZIONE2", QStringLiteral("Riduzione di 1/3")}}), 200);
  EXPECT_EQ(totale(115, {{"NUM1", 4}, {"IMPORTO1", 100.0}, {"DESCRIZIONE2", QStringLiteral("Riduzione di 2/3")}}), 300);
  EXPECT_EQ(totale(134, {{"NUM1", 3}}), 43.38);
  EXPECT_EQ(totale(139, {{"DESCRIZIONE2", QStringLiteral("Visita clinica")}}), 19.11);
  EXPECT_EQ(totale(140, {{"IMPORTO1", 150.0}, {"LOGIC1", true}}), 300);
  EXPECT_EQ(totale(131, {{"DESCRIZIONE2", QStringLiteral("Autopsia su cadavere esumato")}}), 96.58);
  // No level: a message and no result.
  CasoSezione c{"", 117, {{"IMPORTO4", 20000.0}, {"DESCRIZIONE2", QString()}}, 0, 0, 0, false};
  ContestoVQT ctx = contesto(c);
  EXPECT_FALSE(CalcolaTariffaVQT(ctx, 0, 0, 0).has_value());
  EXPECT_EQ(ctx.avviso, QStringLiteral("Selezionare il livello degli onorari (minimo, medio, massimo)"));
  EXPECT_FALSE(ctx.scritto);
}

TEST_P(SezioniOrientamentoVQT, CertificazioneELavoriPubblici) {
  CasoSezione certificazione{"or15_certificazione", 148,
                             {{"DESCRIZIONE4", TipiEdificioVQT().at(1)}, {"NUM5", 6}, {"LOGIC1", true}, {"NUM6", 10.0},
                              {"LOGIC2", true}, {"LOGIC3", true}, {"NUM1", 2}, {"IMPORTO1", 50.0}, {"LOGICSPESE1", true},
                              {"PERCSPESE", 10.0}},
                             519, 100, 41.90, true};
  ContestoVQT ctx = contesto(certificazione);
  verifica(ctx, certificazione);
  // The kinds Ia and II: 4 and 7 rooms, 7 with 30 % on several levels, 3 rooms of a house.
  EXPECT_EQ(totale(148, {{"DESCRIZIONE4", TipiEdificioVQT().at(0)}, {"NUM5", 4}}), 200);
  EXPECT_EQ(totale(148, {{"DESCRIZIONE4", TipiEdificioVQT().at(0)}, {"NUM5", 7}}), 275);
  EXPECT_EQ(totale(148, {{"DESCRIZIONE4", TipiEdificioVQT().at(0)}, {"NUM5", 7}, {"LOGIC1", true}, {"NUM6", 30.0}}), 357.50);
  EXPECT_EQ(totale(148, {{"DESCRIZIONE4", TipiEdificioVQT().at(2)}, {"NUM5", 3}}), 405);
  // 100,000 × 6 % × 0.20; then × 1.30 × 1.05 with the increments and the risk factor.
  const CasoSezione sicurezza{"dm_sicurezza", 150,
                              {{"IMPORTO1", 100000.0}, {"DESCRIZIONE2", QStringLiteral("Categoria di prova")}}, 1638, 0, 491.05,
                              false};
  ctx = contesto(sicurezza);
  ctx.voce.insert(QStringLiteral("TITOLO"), QStringLiteral("Classe di prova"));
  ctx.spunte.insert(QStringLiteral("cxCheckListBoxSICUREZZA"), {true});
  ctx.spunte.insert(QStringLiteral("cxCheckListBoxMAGGIORAZIONISIC"), {true, true, false, true});
  verifica(ctx, sicurezza);
  EXPECT_TRUE(risultati().value(QStringLiteral("DESCRIMBORSOSPESE1")).toString().endsWith(QStringLiteral("Totale spese: € 491,05")));
  // The preliminary design: shares 0.15 on 100,000 at 6 %.
  const CasoSezione progetto{"dm_progetto_preliminare", 159,
                             {{"IMPORTO1", 100000.0}, {"DESCRIZIONE2", QStringLiteral("Categoria di prova")}}, 900, 0, 269.81, false};
  ctx = contesto(progetto);
  ctx.voce.insert(QStringLiteral("TITOLO"), QStringLiteral("Classe di prova"));
  ctx.spunte.insert(QStringLiteral("cxCheckListBoxCOSTRDMPROGPREL"), {true, true});
  ContestoVQT solo = ctx;
  solo.soloImporto = true;
  solo.sistema = nullptr;
  EXPECT_EQ(prova::cent(CalcolaSezioneVQT(solo).value_or(-1)), 900);
  EXPECT_FALSE(solo.scritto);
  verifica(ctx, progetto);
  // Works accounting: 2,000 + 500, expenses at 10 %.
  const CasoSezione contabilita{"dm_contabilita", 168, {{"IMPORTO1", 150000.0}, {"LOGIC1", true}, {"NUM1", 10.0}}, 2500, 0, 250, false};
  ctx = contesto(contabilita);
  verifica(ctx, contabilita);
}

// The guideline's court brackets are the court tariff's own.
TEST_P(SezioniOrientamentoVQT, ScaglioniGiudiziariComeLaTariffa) {
  auto righe = [this](const char* tabella) {
    db::Query q(&sistemaSessione());
    q.setSql(QStringLiteral("SELECT CODTAB, IMPORTO1, IMPORTO2, PERC1, PERC2 FROM ") + QLatin1String(tabella) +
             QStringLiteral(" ORDER BY CODTAB, IMPORTO1"));
    QStringList r;
    EXPECT_TRUE(q.open());
    for (; !q.eof(); q.next())
      r << QStringLiteral("%1;%2;%3;%4;%5").arg(q.value(0).toString()).arg(q.value(1).toDouble()).arg(q.value(2).toDouble())
               .arg(q.value(3).toDouble()).arg(q.value(4).toDouble());
    return r;
  };
  const QStringList giud = righe("GIUDTABELLE");
  EXPECT_EQ(giud.size(), 67);
  EXPECT_EQ(righe("VQT_GIUDTABELLE"), giud);
}

QUORLEN_SU_OGNI_MOTORE(SezioniOrientamentoVQT);

}  // namespace
