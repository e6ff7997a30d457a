// The guideline's vacations, conferences, land-division plans by the parcel and fees at
// discretion, with the rates the form's "Calcola" hands over from the item's inputs;
// the figures are worked out by hand.
#include "ProvaSezioniVQT.h"

using prova::cent;
using prova::CasoSezione;
using namespace tariffs::vqt;

namespace {

using OnorariVQT = prova::ProvaSezioniVQT;

TEST_P(OnorariVQT, TestiEImporti) {
  struct Caso {
    CasoSezione c;
    double p1, p2, p3;  // as "Calcola" passes them: IMPORTO1 and IMPORTO2, or IMPORTO3
  };
  const Caso casi[] = {
      // 3 × 22.47 + 2 × 13.94, all of it time-based; no expenses even when asked for.
      {{"vacazioni33", 33, {{"NUM1", 3}, {"NUM2", 2}, {"LOGICSPESE1", true}, {"PERCSPESE", 10.0}}, 95.29, 95.29, 0, false}, 22.47, 13.94, 0},
      // The assistant alone: 1.5 × 28.41 = 42.615.
      {{"vacazioni34_aiuto", 34, {{"NUM2", 1.5}, {"MEMO1", QStringLiteral("Pratica Bianchi")}}, 42.615, 42.615, 0, false}, 44.93, 28.41, 0},
      {{"conferenze35", 35, {}, 0.339, 0, 0, false}, 0.339, 0, 0},
      // 2.5 parcels are 2 (halves to even), 3.5 are 4; at 0.407 each.
      {{"frazionamento36", 36, {{"NUM3", 2.5}, {"MEMO1", QStringLiteral("Pratica Bianchi")}}, 0.814, 0, 0, false}, 0, 0, 0.407},
      {{"frazionamento36_pari", 36, {{"NUM3", 3.5}}, 1.628, 0, 0, false}, 0, 0, 0.407},
      // No parcels: nothing written, not even the notes.
      {{"frazionamento36_vuoto", 36, {{"NUM3", 0.4}, {"MEMO1", QStringLiteral("Pratica Bianchi")}}, 0, 0, 0, false}, 0, 0, 0.407},
      // 500.00 + 25 % for the hearing; expenses at 10 % of 625.00.
      {{"discrezione44", 44, {{"IMPORTO1", 500.0}, {"LOGIC1", true}, {"NUM1", 25.0}, {"LOGICSPESE1", true}, {"PERCSPESE", 10.0}}, 625, 0, 62.5,
        true},
       500, 0, 0},
      {{"discrezione57_zero", 57, {{"IMPORTO1", 0.0}}, 0, 0, 0, false}, 0, 0, 0},
  };
  for (const Caso& k : casi) {
    ContestoVQT ctx = contesto(k.c);
    const auto t = CalcolaTariffaVQT(ctx, k.p1, k.p2, k.p3);
    prova::VerificaSezione(ctx, k.c, risultati(), t);
  }
  ContestoVQT ctx = contesto({"", 34, {}, 0, 0, 0, false});
  CalcolaTariffaVQT(ctx, 0, 0, 0);
  EXPECT_EQ(risultati().value(QStringLiteral("DESCRIZIONE")).toString(),
            QStringLiteral("ONORARIO PER PRESTAZIONI A VACAZIONE - ART. 32 Legge n. 144 del 02/03/1949 s.m.i."));
}

QUORLEN_SU_OGNI_MOTORE(OnorariVQT);

}  // namespace
