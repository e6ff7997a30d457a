// The guideline's design phases of the public works priced below the window, on each
// engine's system tables (the window's path is in the user driver's tests): the fee of
// the phases ticked alone, for " Preleva importo dal progetto", and the reduction on a
// design fee typed in.
#include "ProvaSezioniVQT.h"

namespace {

using namespace tariffs::vqt;
using prova::cent;

class ProgettazioneVQT : public prova::ProvaSezioniVQT {};

// TEST DATA (the factory tables ship none): the first class's category priced at 6 %
// (class group 14, c = 5), two parts of the preliminary design at 0.10 and 0.05, the
// reduction "DMR" at 10 % up to 1,000,000. On 100,000 the phases give
// 100,000 x 6 % x (0.10 + 0.05) = 900.00; with a design fee of 900.00 typed in, 10 % of
// it comes off: 810.00, and the flat expenses of the phases, 269.81, stay.
TEST_P(ProgettazioneVQT, PrelevaImportoERiduzioneSulProgetto) {
  sistemaSql(QStringLiteral("UPDATE VQT_MERLONIVOCI SET CODTAB = '1.SIC.01' WHERE IDTARIFFARIO = 14"));
  for (const auto& [ordine, testo, codice] : {std::tuple{1, "Relazione illustrativa", "1.P08.01"}, std::tuple{2, "Planimetria generale", "1.P08.02"}})
    sistemaSql(QStringLiteral("INSERT INTO VQT_MERLONIVOCI (IDTARIFFARIO, ORDINE, DESCRIZIONE, CODTAB) VALUES (8, ?, ?, ?)"),
               {ordine, QString::fromLatin1(testo), QString::fromLatin1(codice)});
  for (const auto& [codice, perc] : {std::pair{"1.SIC.01.01", 0.0}, std::pair{"1.SIC.02.01", 0.0}, std::pair{"1.SIC.03.01", 5.0},
                                     std::pair{"1.P08.01.01", 0.10}, std::pair{"1.P08.01.02", 0.05}})
    sistemaSql(QStringLiteral("INSERT INTO VQT_MERLONITABELLE (CODICE, IMP1, PERC) VALUES (?, 0, ?)"), {QString::fromLatin1(codice), perc});
  sistemaSql(QStringLiteral("INSERT INTO VQT_GEOMISURE (CODICE, NUMERO) VALUES ('1.DMR.01', 1000000)"));
  sistemaSql(QStringLiteral("INSERT INTO VQT_GEOTABELLE (CODICE, IMP1, PERC) VALUES ('1.DMR.01.01', 0, 10)"));
  QString e;
  ASSERT_TRUE(tabelle.carica(sistemaSessione(), &e)) << e.toStdString();
  const QString categoria = db::scalar(sistemaSessione(), QStringLiteral("SELECT DESCRIZIONE FROM VQT_MERLONIVOCI WHERE IDTARIFFARIO = 14")).toString();
  ASSERT_FALSE(categoria.isEmpty());

  ContestoVQT ctx = contesto({"", 159, {{"IMPORTO1", 100000.0}, {"DESCRIZIONE2", categoria}}, 0, 0, 0, false});
  ctx.spunte.insert(QStringLiteral("cxCheckListBoxCOSTRDMPROGPREL"), {true, true});
  ContestoVQT solo = ctx;
  solo.soloImporto = true;
  solo.sistema = nullptr;
  EXPECT_DOUBLE_EQ(cent(CalcolaSezioneVQT(solo).value_or(-1)), 900);
  EXPECT_FALSE(solo.scritto);

  ctx.temporaneo.insert(QStringLiteral("IMPORTO2"), 900.0);
  const auto t = CalcolaTariffaVQT(ctx, 0, 0, 0);
  ASSERT_TRUE(t.has_value()) << ctx.errore.toStdString();
  EXPECT_DOUBLE_EQ(cent(*t), cent(810 + 269.81));
  const tariffs::Record r = risultati();
  EXPECT_DOUBLE_EQ(cent(r.value(QStringLiteral("TOTALE")).toDouble()), 810);
  EXPECT_DOUBLE_EQ(cent(r.value(QStringLiteral("RIMBORSOSPESE1")).toDouble()), cent(269.81));
  const QString calcoli = r.value(QStringLiteral("CALCOLI")).toString();
  EXPECT_TRUE(calcoli.contains(QStringLiteral("RIDUZIONE SU PROGETTO\r\nOnorario di progettazione: € 900,00\r\n"))) << calcoli.toStdString();
}

QUORLEN_SU_OGNI_MOTORE(ProgettazioneVQT);

}  // namespace
