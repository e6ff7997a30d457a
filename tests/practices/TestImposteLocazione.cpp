// The registration tax of a lease: the acts, kinds of property, relief, VAT, the
// rounding at .5 and the minimums worked out by hand; the choice of free F23 lines
// and repeated runs; the legal rate of the factory table. The computation from the
// contract page with the descriptions of the factory TRIBUTI: TestPercorsoLocazione.cpp.

#include "ArchivioPratiche.h"

#include "practices/ServiziPratiche.h"
#include "practices/economia/ImposteLocazione.h"


using namespace practices;

namespace prova {
namespace {

// Builds lease contracts in memory, passes them to CalcolaImposte and compares the two lines it
// returns, the tax first and the copy fee second, with amounts worked out by hand. contratto makes
// the plain case with six free codes, and small lambdas change a copy of it, so a table row shows
// its whole input. The refused contracts must give a message and no lines. Only the legal-rate
// lookup needs the archive: it runs from a fixture, on each engine, once the practice services are
// registered.
DatiLocazione contratto(const char* tipo, const char* atto, double canone, double anni) {
  DatiLocazione d;
  d.tipoContratto = QString::fromLatin1(tipo);
  d.tipologia = QString::fromLatin1(atto);
  d.canone = canone;
  d.durata = anni;
  // The rate is derived from the type just stored, so tipoContratto has to be set first.
  d.aliquota = AliquotaRegistroPerTipo(d.tipoContratto);
  d.codici = QStringList(6, QString());
  return d;
}

// One row of the table: the contract and the legal rate go in; importo and codice are expected on
// the first line, copie and codiceCopie on the second. tasso is a percentage, so 2.5 stands for
// 2.5 %, and 0 removes the discount for paying the whole term at once.
struct CasoImposta {
  const char* nome;
  DatiLocazione dati;
  double tasso;
  double importo;
  const char* codice;
  double copie;
  const char* codiceCopie;
};

TEST(ImposteLocazione, TabellaDegliAtti) {
  // The lambdas take the contract by value and return the changed copy, so they can wrap contratto
  // directly inside the table. Here the fee is 1 copy x 3.72 = 3.72.
  auto conCopie = [](DatiLocazione d) {
    d.applicaDiritti = true;
    d.dirittoCopia = 3.72;
    d.numeroCopie = 1;
    return d;
  };
  auto conIva = [](DatiLocazione d) {
    d.soggettoIva = true;
    return d;
  };
  auto agevolato = [](DatiLocazione d) {
    d.agevolazione = 30;
    return d;
  };
  // Acts "2" and "8" tax a single year: 2 % of 3370 is 67.4, rounded to 67, while 3380 gives 67.6
  // and so 68; 10000 over 4 years gives 200 for act "8", not 800. The 1 % type gives 100 on 10000
  // for one year. With VAT a renewal of "ABITATIVO" falls to the fixed 67, whereas "ALTRI
  // IMMOBILI" still pays 800 - 40 = 760. Act "3" asks for the copy fee but gets none.
  const CasoImposta casi[] = {
      // B = 40000, T = 800, D = 2.5 x 0.5 x 4 x 800 / 100 = 40.
      {"stipula intera durata", conCopie(contratto("ABITATIVO", "1", 10000, 4)), 2.5, 760, "107T", 3.72, "964T"},
      {"stipula senza sconto", contratto("ABITATIVO", "1", 10000, 4), 0, 800, "107T", 0, ""},
      // Rate 0.5: T = 200, D = 10.
      {"fondi rustici", contratto("FONDI RUSTICI", "1", 10000, 4), 2.5, 190, "108T", 0, ""},
      // Relief of 30 %: B = 28000, T = 560, D = 28.
      {"agevolazione", agevolato(contratto("ABITATIVO", "1", 10000, 4)), 2.5, 532, "107T", 0, ""},
      {"strumentali passivi iva", contratto("STRUMENTALI PASSIVI I.V.A.", "1", 10000, 1), 0, 100, "107T", 0, ""},
      {"prima annualita 67", conCopie(contratto("ABITATIVO", "2", 3350, 1)), 2.5, 67, "115T", 3.72, "964T"},
      {"prima annualita 67,4", contratto("ABITATIVO", "2", 3370, 1), 2.5, 67, "115T", 0, ""},
      {"prima annualita 67,6", contratto("ABITATIVO", "2", 3380, 1), 2.5, 68, "115T", 0, ""},
      {"prima annualita sotto il minimo", contratto("ABITATIVO", "2", 1000, 3), 2.5, 67, "115T", 0, ""},
      // The following years have no minimum: 2 % of 2000.
      {"annualita successive 40", conCopie(contratto("ABITATIVO", "3", 2000, 1)), 2.5, 40, "112T", 0, ""},
      {"cessione senza corrispettivo", contratto("ABITATIVO", "4", 10000, 4), 2.5, 67, "110T", 0, ""},
      // T = 2 % of 1012.5 x 2 = 40.5: half away from zero.
      {"cessione con corrispettivo .5", contratto("ABITATIVO", "5", 1012.5, 2), 2.5, 41, "110T", 0, ""},
      {"risoluzione", contratto("ABITATIVO", "6", 10000, 4), 2.5, 67, "113T", 0, ""},
      {"proroga abitativo iva", conIva(contratto("ABITATIVO", "7", 10000, 4)), 2.5, 67, "114T", 0, ""},
      {"proroga altri immobili iva", conIva(contratto("ALTRI IMMOBILI", "7", 10000, 4)), 2.5, 760, "114T", 0, ""},
      // T = 20, D = 0.25: 20 is raised to the minimum.
      {"proroga sotto il minimo", contratto("ABITATIVO", "7", 1000, 1), 2.5, 67, "114T", 0, ""},
      {"proroga prima annualita", contratto("ABITATIVO", "8", 10000, 4), 2.5, 200, "114T", 0, ""},
      {"proroga prima annualita iva", conIva(contratto("ABITATIVO", "8", 10000, 4)), 2.5, 67, "114T", 0, ""},
  };
  for (const CasoImposta& c : casi) {
    SCOPED_TRACE(c.nome);
    const EsitoImposte e = CalcolaImposte(c.dati, c.tasso);
    // Fatal on purpose: a refused contract has no lines, and the at() calls below would run past
    // the end of the list.
    ASSERT_TRUE(e.eseguito) << e.messaggio.toStdString();
    // The second line is present even when no copy fee is due; it then holds amount 0 and an empty
    // code.
    ASSERT_EQ(e.righe.size(), 2);
    EXPECT_EQ(e.righe.at(0).riga, 1);
    EXPECT_DOUBLE_EQ(e.righe.at(0).importo, c.importo);
    EXPECT_EQ(e.righe.at(0).codice, QLatin1String(c.codice));
    EXPECT_EQ(e.righe.at(1).riga, 2);
    EXPECT_DOUBLE_EQ(e.righe.at(1).importo, c.copie);
    EXPECT_EQ(e.righe.at(1).codice, QLatin1String(c.codiceCopie));
  }
  // The suffix tells the two renewals apart: act "7" covers the whole term, act "8" the first year
  // only.
  EXPECT_EQ(CalcolaImposte(contratto("ABITATIVO", "7", 10000, 4), 2.5).righe.at(0).suffisso,
            QStringLiteral(" - INTERA DURATA DEL CONTRATTO"));
  EXPECT_EQ(CalcolaImposte(contratto("ABITATIVO", "8", 10000, 4), 2.5).righe.at(0).suffisso,
            QStringLiteral(" - PRIMA ANNUALITA' DEL CONTRATTO"));
}

TEST(ImposteLocazione, RigheLibereERifiuti) {
  // The result is the 1-based number of the first usable line, and 0 means that none is left.
  EXPECT_EQ(RigaTributoAffitto({"", "", "", "", "", ""}), 1);
  EXPECT_EQ(RigaTributoAffitto({"9001", "1234", "", "", "", ""}), 3);
  EXPECT_EQ(RigaTributoAffitto({"9001", "112T", "", "", "", ""}), 2);  // an earlier result is overwritten
  // All six codes are taken, and "964T", the code of the copy fee, does not count as an earlier
  // tax result to overwrite.
  EXPECT_EQ(RigaTributoAffitto({"9001", "964T", "9002", "9003", "9004", "9005"}), 0);

  DatiLocazione d = contratto("ABITATIVO", "1", 10000, 4);
  d.codici = QStringList{"9001", "1234", "", "", "", ""};
  const EsitoImposte e = CalcolaImposte(d, 2.5);
  ASSERT_EQ(e.righe.size(), 2);
  EXPECT_EQ(e.righe.at(0).riga, 3);
  EXPECT_EQ(e.righe.at(1).riga, 4);

  struct Rifiuto {
    const char* nome;
    DatiLocazione dati;
    const char* messaggio;
  };
  DatiLocazione piene = contratto("ABITATIVO", "1", 10000, 4);
  piene.codici = QStringList{"9001", "9002", "9003", "9004", "9005", "9006"};
  DatiLocazione sesta = piene;
  sesta.codici[5].clear();
  const Rifiuto rifiuti[] = {
      {"tipologia vuota", contratto("ABITATIVO", "", 10000, 4), "Specificare la tipologia del contratto"},
      {"durata 0 prima annualita", contratto("ABITATIVO", "2", 10000, 0), "Specificare la durata del contratto in anni."},
      {"durata 0 successive", contratto("ABITATIVO", "3", 10000, 0), "Specificare la durata del contratto in anni."},
      {"durata 0 proroga annuale", contratto("ABITATIVO", "8", 10000, 0), "Specificare la durata del contratto in anni."},
      {"nessuna riga libera", piene, "Nessuna riga libera"},
      {"solo la sesta libera", sesta, "Nessuna riga libera"},
  };
  for (const Rifiuto& r : rifiuti) {
    SCOPED_TRACE(r.nome);
    const EsitoImposte x = CalcolaImposte(r.dati, 2.5);
    EXPECT_FALSE(x.eseguito);
    EXPECT_TRUE(x.righe.isEmpty());
    // Only the beginning of the message is compared, so text may follow it.
    EXPECT_TRUE(x.messaggio.startsWith(QLatin1String(r.messaggio))) << x.messaggio.toStdString();
  }
  // A whole-term act of 0 years is not refused: it has nothing to divide.
  EXPECT_TRUE(CalcolaImposte(contratto("ABITATIVO", "1", 10000, 0), 2.5).eseguito);
  EXPECT_DOUBLE_EQ(AliquotaRegistroPerTipo(QStringLiteral("FONDI RUSTICI")), 0.5);
  EXPECT_DOUBLE_EQ(AliquotaRegistroPerTipo(QStringLiteral("STRUMENTALI NON PASSIVI I.V.A.")), 2);
}

class LocazioneSuArchivio : public ArchivioPratiche {
 protected:
  void SetUp() override {
    ArchivioPratiche::SetUp();
    // A fatal failure or a skip in the base SetUp ends only that function, so it is checked again
    // here before going on.
    if (HasFatalFailure() || IsSkipped()) return;
    practices::registraServizi();
  }
};

TEST_P(LocazioneSuArchivio, TassoLegaleDellaTabellaDiFabbrica) {
  EXPECT_DOUBLE_EQ(TassoLegaleAllaData(QDate(2024, 5, 10)), 2.5);
  EXPECT_DOUBLE_EQ(TassoLegaleAllaData(QDate(2021, 3, 15)), 0.01);
  // This date and the next are consecutive days on either side of a change of rate: the new rate
  // holds from the first day of its period.
  EXPECT_DOUBLE_EQ(TassoLegaleAllaData(QDate(2025, 12, 31)), 2);
  EXPECT_DOUBLE_EQ(TassoLegaleAllaData(QDate(2026, 1, 1)), 1.6);
  // Before every period: the first row's rate.
  EXPECT_DOUBLE_EQ(TassoLegaleAllaData(QDate(1930, 1, 1)), 5);
}

QUORLEN_SU_OGNI_MOTORE(LocazioneSuArchivio);

}  // namespace
}  // namespace prova
