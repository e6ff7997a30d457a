// The factory tariff tables carry no figure of the surveyors', engineers', public
// works and urban-planning tariffs: every item that needs one says which table lacks
// it and prices nothing, while the time-based, discretionary and typed-amount items
// and the court appraisals (whose tables ship whole) compute as they are. The same
// through the calculators' windows is in tests/percorso.
#include "ProvaTariffari.h"

#include "platform/db/Query.h"
#include "tariffs/CalcoloGeom.h"
#include "tariffs/CalcoloGiud.h"
#include "tariffs/CalcoloIng.h"
#include "tariffs/CalcoloMerloni.h"
#include "tariffs/CalcoloUrbanistico.h"
#include "tariffs/FormTariffario.h"

namespace {

class TariffeMancanti : public prova::ProvaTariffari {
 protected:
  QString titolo(const char* tabella, int id) {
    db::Query q(&sistemaSessione());
    q.setSql(QStringLiteral("SELECT TITOLO FROM ") + QLatin1String(tabella) + QStringLiteral(" WHERE IDUNICO = ?"));
    q.addBind(id);
    EXPECT_TRUE(q.open()) << q.lastError().toStdString();
    return q.eof() ? QString() : q.value(0).toString();
  }
  tariffs::TabelleScaglioni tabelle(const char* tariffa, const char* prefisso) {
    tariffs::TabelleScaglioni t{QLatin1String(tariffa)};
    QString e;
    EXPECT_TRUE(t.carica(sistemaSessione(), QLatin1String(prefisso), &e)) << e.toStdString();
    return t;
  }
};

// Each item run on the factory tables with amounts, quantities and hours typed and
// the shipped entries' rates (none): the table it says it lacks, "" for the items
// that price as shipped (time-based at a typed rate, discretionary, the engineers'
// measurement and accounting with its brackets in the program).
struct Voce {
  char tariffa;  // G surveyors, I engineers, M public works, U urban planning
  int id;
  const char* tabella;
};
const Voce kVoci[] = {
    {'G', 1, "GEOVOCI"}, {'G', 3, "E20"},   {'G', 7, "650"},   {'G', 8, ""},      {'G', 9, "A2C"},   {'G', 10, "GEOVOCI"},
    {'G', 11, "GEOVOCI"}, {'G', 12, "B2A"}, {'G', 13, "C2B"},  {'G', 14, "D2A"},  {'G', 15, "D2A"},  {'G', 16, "F30"},
    {'G', 17, "490"},    {'G', 18, "500"},  {'G', 19, "G30"},  {'G', 20, "F30"},  {'G', 22, "540"},  {'G', 23, "H40"},
    {'G', 24, "H40"},    {'G', 25, "H40"},  {'G', 26, "N00"},  {'G', 27, "M20"},  {'G', 28, "L20"},  {'G', 29, "L20"},
    {'I', 1, "INGVOCI"}, {'I', 4, ""},      {'I', 11, ""},     {'I', 12, "INGVOCI"}, {'I', 13, "INGVOCI"}, {'I', 14, "INGVOCI"},
    {'I', 15, "INGVOCI"}, {'I', 16, "INGVOCI"}, {'I', 17, "INGVOCI"}, {'I', 18, "INGVOCI"}, {'I', 19, "INGVOCI"},
    {'I', 20, "INGVOCI"}, {'I', 21, "C00"}, {'I', 22, "INGVOCI"}, {'I', 23, "INGVOCI"}, {'I', 24, "E00"}, {'I', 25, "INGVOCI"},
    {'I', 26, "280"},    {'I', 27, "INGVOCI"},  {'I', 28, "INGVOCI"},  {'I', 29, "310"},  {'I', 30, "340"},  {'I', 31, "350"},
    {'I', 32, "43A"},    {'I', 33, "460"},  {'I', 34, "480"},  {'I', 35, "500"},  {'I', 36, "550"},  {'I', 37, "560"},
    {'I', 38, "570"},    {'I', 39, "580"},  {'I', 40, "590"},  {'I', 41, "INGVOCI"},
    {'M', 1, ""},        {'M', 5, "B4A"},   {'M', 6, "B50"},   {'M', 7, "MERLONIVOCI"}, {'M', 10, "B3A"}, {'M', 11, "B3B"},
    {'M', 12, "B3D"},    {'M', 13, "B3E"},
    {'U', 1, ""},        {'U', 4, ""},      {'U', 5, "5"},     {'U', 6, ""},      {'U', 7, "5"},     {'U', 8, "8"},     {'U', 9, "8"},
};

// The quantities, hours and amounts typed on every page.
template <typename Input>
void digitato(Input& in) {
  in.num[0] = 10, in.num[1] = 5, in.num[2] = 3;
  in.importo[0] = 100000, in.importo[1] = 50000;
}

TEST_P(TariffeMancanti, OgniVoceDiceLaTabellaCheLeManca) {
  const auto geo = tabelle("1", "GEO");
  const auto ing = tabelle("2", "ING");
  const auto mer = tabelle("4", "MERLONI");
  QVector<Voce> voci(std::begin(kVoci), std::end(kVoci));
  // The classes of works and of safety read their class entry, which ships without its table code.
  for (int id = 14; id <= 22; ++id) voci.append({'M', id, "MERLONIVOCI"});
  for (int id = 32; id <= 40; ++id) voci.append({'M', id, "MERLONIVOCI"});
  for (const Voce& v : voci) {
    SCOPED_TRACE(std::string(1, v.tariffa) + " " + std::to_string(v.id));
    QString mancante, titoloVoce;
    bool calcolato = false;
    double totale = 0;
    const auto prendi = [&](const auto& e) { calcolato = e.calcolato, mancante = e.mancante, totale = e.totale; };
    switch (v.tariffa) {
      case 'G': {
        tariffs::InputGeom in;
        in.voce = v.id;
        in.tipo = 1;
        digitato(in);
        // The typed amount of the sales, administrations and discretionary items; the
        // entry's rates (none shipped) of the others.
        if (v.id == 7 || v.id == 8 || v.id >= 28) in.a1 = 100000;
        prendi(tariffs::CalcolaTariffaGeom(in, geo));
        titoloVoce = titolo("GEOTARIFFE", v.id);
        break;
      }
      case 'I': {
        tariffs::InputIng in;
        in.voce = v.id;
        digitato(in);
        // The kinds the shipped entries of items 27 and 28 carry (without their table codes).
        if (v.id == 27) in.tipoVoce = 20;
        if (v.id == 28) in.tipoVoce = 23;
        prendi(tariffs::CalcolaTariffaIng(in, ing));
        titoloVoce = titolo("INGTARIFFE", v.id);
        break;
      }
      case 'M': {
        tariffs::InputMerloni in;
        in.voce = v.id;
        in.titolo = titoloVoce = titolo("MERLONITARIFFE", v.id);
        digitato(in);
        if (v.id == 10) in.descrizione[2] = QStringLiteral("- Scala - 1:500; 70 Pt per ettaro; Equidistanza 50 cm");
        if (v.id == 11) in.descrizione[1] = QStringLiteral("- Scala profili - 1:2000 (lunghezze); 1:200 (altezze)");
        prendi(tariffs::CalcolaTariffaMerloni(in, mer));
        break;
      }
      default: {
        tariffs::InputUrbanistico in;
        in.num[0] = 2500, in.num[1] = 3;
        in.importo[0] = 1500;
        QVector<tariffs::RigaUrbanistica> righe;  // URBTABELLE ships without rows
        db::Query q(&sistemaSessione());
        q.setSql(QStringLiteral("SELECT COUNT(*) FROM URBTABELLE"));
        ASSERT_TRUE(q.open());
        ASSERT_EQ(q.value(0).toInt(), 0);
        prendi(tariffs::CalcolaUrbanistico(v.id, in, righe, 1));
        titoloVoce = titolo("URBTARIFFE", v.id);
      }
    }
    ASSERT_TRUE(calcolato);
    EXPECT_EQ(mancante, QLatin1String(v.tabella));
    if (*v.tabella == 0) {
      EXPECT_GT(totale, 0);
      continue;
    }
    ASSERT_FALSE(titoloVoce.isEmpty());
    const bool dalloStudio = v.tabella == std::string("GEOVOCI") || v.tabella == std::string("INGVOCI");
    EXPECT_EQ(tariffs::MessaggioTariffaMancante(mancante, titoloVoce),
              QStringLiteral("Tariffa non disponibile: mancano i valori della tabella ") + QLatin1String(v.tabella) +
                  QStringLiteral(" per ") + titoloVoce + QLatin1Char('.') +
                  (dalloStudio ? QStringLiteral(" Le tariffe della voce si possono inserire nel calcolatore da un utente con il "
                                                "diritto 9 al livello 3.")
                               : QString()));
  }
}

// The court tables ship whole: one item per bracket code, figures worked out by hand
// from the factory brackets (each bracket's width at its two percentages, the sums
// rounded to the cent), with no table reported missing.
TEST_P(TariffeMancanti, PerizieGiudiziarieSulleTabelleDiFabbrica) {
  tariffs::TabelleGiud t;
  tariffs::VociGiud v;
  QString errore;
  ASSERT_TRUE(t.carica(sistemaSessione(), &errore)) << errore.toStdString();
  ASSERT_TRUE(tariffs::CaricaVociGiud(sistemaSessione(), &v, &errore)) << errore.toStdString();
  struct Caso {
    const char* codici;
    int voce;
    int posizione;
    double a, b;
    double minimo, massimo;
  };
  const Caso casi[] = {
      {"5.A00.01", 11, 0, 20000, 0, 708.09, 1418.53},
      {"5.A00.03 + 5.A00.04", 13, 0, 100000, 100000, 263.67 + 93.20, 527.35 + 187.90},
      {"5.A00.05", 34, 0, 20000, 0, 664.38, 1330.78},
      {"5.A00.06", 34, 1, 20000, 0, 336.72, 673.78},
      {"5.A00.07", 17, 1, 100000, 0, 328.40, 656.90},
      {"5.A00.08", 17, 0, 100000, 0, 663.20, 1310.60},
      {"5.D00.02", 19, 0, 20000, 0, 944.87, 1891.38},
      {"5.D00.03", 21, 0, 20000, 0, 182.06, 367.26},
      {"5.D00.04", 23, 0, 20000, 0, 166.50, 333.82},
      {"5.E00.01", 3, 0, 20000, 0, 356.37, 712.74},
  };
  for (const Caso& c : casi) {
    SCOPED_TRACE(c.codici);
    tariffs::InputGiud in;
    in.a = c.a;
    in.b = c.b;
    in.posizione = c.posizione;
    in.d2 = QStringLiteral("Perizia");
    const tariffs::EsitoGiud e = tariffs::CalcolaGiud(c.voce, in, v, t);
    ASSERT_TRUE(e.calcolato);
    EXPECT_EQ(e.mancante, QString());
    ASSERT_TRUE(e.riquadri.has_value());
    EXPECT_DOUBLE_EQ(prova::cent(e.riquadri->minimo), c.minimo);
    EXPECT_DOUBLE_EQ(prova::cent(e.riquadri->massimo), c.massimo);
    EXPECT_DOUBLE_EQ(prova::cent(e.onorario), c.massimo);
  }
}

QUORLEN_SU_OGNI_MOTORE(TariffeMancanti);

}  // namespace
