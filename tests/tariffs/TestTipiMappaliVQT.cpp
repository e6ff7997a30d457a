// The guideline's cadastral-map and land-division types, every edition; the figures
// are worked out by hand.
#include "ProvaSezioniVQT.h"

using prova::cent;
using prova::CasoSezione;
using namespace tariffs::vqt;

namespace {

using TipiMappaliVQT = prova::ProvaSezioniVQT;

TEST_P(TipiMappaliVQT, TestiEImportiPerEdizione) {
  const CasoSezione casi[] = {
      // 3 points at 7.75, no fixed fee: D7 alone with the count written 3,00.
      {"mappale78_punti", 78, {{"NUM1", 3}, {"LOGIC1", false}}, 23.25, 0, 0, false},
      {"mappale78_fissi", 78, {{"NUM1", 3}}, 361.52 + 23.25, 0, 0, false},
      // 400 + 3 × 9 = 427; vacations 2 × 22.47 + 13.94 = 58.88; expenses 10 % of 427.
      {"mappale82_completo", 82, {{"NUM1", 3}, {"NUM2", 2}, {"NUM3", 1}, {"LOGICSPESE1", true}, {"PERCSPESE", 10.0}},
       485.88, 58.88, 42.70, true},
      // 2 × 10 + "Allegato F" 30; the edition-9 heading with "Legge".
      {"mappale88_allegato", 88, {{"LOGIC1", false}, {"NUM1", 2}, {"NUM2", 1}, {"LOGIC3", true}}, 50 + 22.47, 22.47, 0, false},
      // Edition 10 ignores "Allegato F": the letter alone, after the notes.
      {"mappale93_lettera", 93, {{"LOGIC1", false}, {"LOGIC3", true}, {"LOGIC5", true}, {"MEMO1", QStringLiteral("Pratica Rossi")}},
       30, 0, 0, false},
      // Hours without the map type: the vacation block alone; expenses on 0.
      {"conformita79_vacazioni", 79, {{"LOGIC1", false}, {"NUM2", 2}, {"LOGICSPESE1", true}, {"PERCSPESE", 10.0}},
       44.94, 44.94, 0, true},
      {"conformita83_vuoto", 83, {{"LOGIC1", false}}, 0, 0, 0, false},
      // 300 + 30 + 30; vacations 22.47 + 2 × 13.94 = 50.35.
      {"conformita89_estesi", 89, {{"NUM2", 1}, {"NUM5", 2}, {"LOGIC3", true}, {"LOGIC5", true}}, 360 + 50.35, 50.35, 0, false},
      // Full map type: 160 + 2 monographs at 80 + the document 260 + 30 + 30.
      {"mappale87_monografie", 87, {{"LOGIC6", true}, {"NUM4", 2}, {"LOGIC7", true}, {"LOGIC3", true}, {"LOGIC5", true}}, 640, 0, 0, false},
      // 4 points at 10.00 raised by 25 %: the line states the raised amount.
      {"mappale81_rilievo", 81, {{"TEMPN30", 4}, {"IMPORTO12", 10.0}, {"LOGIC2", true}}, 50, 0, 0, false},
      // Monographs with hours only: their heading and the vacation; 2 benchmarks at 70; the sketch.
      {"mappale92_vacazioni", 92, {{"NUM8", 1}, {"NUM10", 2}, {"TEMPN6", 1}}, 140 + 44.94, 44.94, 0, false},
      {"frazionamento80_deposito", 80, {{"LOGIC5", true}, {"LOGIC3", true}}, 129.11 + 51.65, 0, 0, false},
      // 51.65 + 0 (2 nominal parcels at 0) + 2 × 25.82 + 51.65 + 2 × 7.75 + 25.82; vacations 2 × 22.47.
      {"frazionamento80_completo", 80,
       {{"NUM4", 1}, {"NUM9", 2}, {"IMPORTO9", 0.0}, {"TEMPN30", 2}, {"TEMPN3", 1}, {"LOGIC4", true}, {"TEMPN5", 2}, {"LOGIC7", true},
        {"TEMPN6", 1}},
       196.26 + 44.94, 44.94, 0, false},
      // The document's 260 and the three-line deposit at 70; edition 8 writes no extra form.
      {"frazionamento84_documento", 84, {{"LOGIC8", true}, {"LOGIC4", true}, {"LOGIC6", true}, {"LOGIC3", true}}, 330, 0, 0, false},
      // Without the document the extras stay out: 2 × 20 + 3 × 28 + the deposit 50.
      {"frazionamento90_senza_documento", 90,
       {{"LOGIC4", true}, {"LOGIC6", true}, {"TEMPN12", 1}, {"TEMPN5", 2}, {"TEMPN7", 3}, {"LOGIC3", true}}, 174 + 22.47, 22.47, 0, false},
      // Pregeo 7.50: 129.11 + (154.94 + 5 × 15.49) × 1.25 + the map 206.58.
      {"mappale77_pregeo750", 77, {{"LOGIC3", true}, {"LOGIC1", true}, {"TEMPN30", 5}, {"LOGIC2", true}, {"LOGIC4", true}}, 626.18, 0, 0, false},
  };
  const tariffs::vqt::ImpostazioneVQT* i82 = ImpostazioneDi(82);
  ASSERT_NE(i82, nullptr);
  EXPECT_DOUBLE_EQ(ValoriImpostazione(i82->sempre).value(QStringLiteral("IMPORTO2")).toDouble(), 400);
  for (const CasoSezione& c : casi) {
    ContestoVQT ctx = contesto(c);
    const auto t = CalcolaTariffaVQT(ctx, 0, 0, 0);
    prova::VerificaSezione(ctx, c, risultati(), t);
  }
  // The expenses of item 82 on the fixed and counted fees only.
  ContestoVQT ctx = contesto(casi[2]);
  CalcolaTariffaVQT(ctx, 0, 0, 0);
  EXPECT_TRUE(risultati().value(QStringLiteral("DESCRIMBORSOSPESE1")).toString().endsWith(QStringLiteral("TOTALE € 427,00 x 10,00% = € 42,70\r\n")));
}

TEST_P(TipiMappaliVQT, TitoliPerEdizione) {
  const std::pair<int, const char*> titoli[] = {
      {78, "TIPO MAPPALE SEMPLIFICATO CON PREGEO (ver. 7.50)"},
      {82, "TIPO MAPPALE SEMPLIFICATO CON PREGEO (ver. 8.0)"},
      {88, "TIPO MAPPALE SEMPLIFICATO CON PREGEO (ver. 9.0)"},
      {93, "TIPO MAPPALE SEMPLIFICATO CON PREGEO (ver. 10.0)"},
      {79, "TIPO MAPPALE PER CONFORMITA' (da utilizzare prima di PREGEO ver. 8.0)"},
      {83, "TIPO MAPPALE PER CONFORMITA' CON PREGEO (ver. 8.0)"},
      {89, "TIPO MAPPALE PER CONFORMITA' CON PREGEO (ver. 9.0)"},
      {94, "TIPO MAPPALE PER CONFORMITA' CON PREGEO (ver. 10.0)"},
      {77, "TIPO MAPPALE CON PREGEO (ver. 7.50)"},
      {81, "TIPO MAPPALE CON PREGEO (ver. 8.0)"},
      {87, "TIPO MAPPALE CON PREGEO (ver. 9.0)"},
      {92, "TIPO MAPPALE CON PREGEO (ver. 10.0)"},
      {80, "TIPO DI FRAZIONAMENTO CON PREGEO (ver. 7.50)"},
      {84, "TIPO DI FRAZIONAMENTO CON PREGEO (ver. 8.0)"},
      {90, "TIPO DI FRAZIONAMENTO CON PREGEO (ver. 9.0)"},
      {95, "TIPO DI FRAZIONAMENTO CON PREGEO (ver. 10.0)"},
  };
  for (const auto& [id, titolo] : titoli) {
    ContestoVQT ctx = contesto({"", id, {}, 0, 0, 0, false});
    ASSERT_TRUE(CalcolaTariffaVQT(ctx, 0, 0, 0).has_value()) << id;
    EXPECT_EQ(risultati().value(QStringLiteral("DESCRIZIONE")).toString(), QString::fromLatin1(titolo)) << id;
  }
}

QUORLEN_SU_OGNI_MOTORE(TipiMappaliVQT);

}  // namespace
