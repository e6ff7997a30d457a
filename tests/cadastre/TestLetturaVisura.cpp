// The visura parser on extracts written to PDF with text at chosen positions: the
// text layer first gives every cell back where it was put, then each kind of
// extract gives the property rows worked out by hand from the column rules, under
// the C locale (the amounts are Italian whatever the process says).

#include "EstrattiVisura.h"

#include "cadastre/LetturaVisura.h"
#include "platform/pdf/TestoPdf.h"

#include <QLocale>
#include <QTemporaryDir>
#include <clocale>
#include <gtest/gtest.h>

using namespace cadastre;

namespace prova {
namespace {

class LocaleC : public ::testing::Test {
 protected:
  void SetUp() override {
    precedente_ = QLocale();
    std::setlocale(LC_ALL, "C");
    QLocale::setDefault(QLocale::c());
  }
  void TearDown() override { QLocale::setDefault(precedente_); }
  QString pdf(const QVector<RigaEstratto>& righe) {
    const QString f = dir_.filePath(QStringLiteral("visura%1.pdf").arg(++n_));
    EXPECT_TRUE(ScriviEstratto(f, righe));
    return f;
  }

 private:
  QLocale precedente_;
  QTemporaryDir dir_;
  int n_ = 0;
};

// One row in one line of text, the amounts with two decimals.
QString descrivi(const ImmobileVisura& v) {
  return QStringList{v.catasto,     v.comune,     v.sezione,   v.foglio,
                     v.mappale,     v.sub,        v.zona,      v.categoria,
                     v.classe,      v.consistenza, QString::number(v.rendita, 'f', 2), QString::number(v.ral, 'f', 2),
                     v.ubicazione,  QString(v.graffati).replace(QLatin1Char('\t'), QLatin1Char('>')).replace(QStringLiteral("\r\n"), QStringLiteral("/"))}
      .join(QLatin1Char('|'));
}

TEST_F(LocaleC, IlTestoRestituisceOgniCellaAlSuoPosto) {
  for (const auto& estratto : {EstrattoFabbricatiSoggetto(), EstrattoTerreniSoggetto(), EstrattoFabbricatiImmobile(),
                               EstrattoTerreniImmobile()}) {
    pdf::TestoPdf t;
    ASSERT_TRUE(t.apri(pdf(estratto)));
    const QVector<pdf::Frammento> f = t.frammenti(1);
    int k = 0;
    for (const RigaEstratto& riga : estratto)
      for (const Cella& c : riga) {
        ASSERT_LT(k, f.size());
        EXPECT_EQ(f[k].testo, c.testo) << c.x;
        EXPECT_NEAR(f[k].sinistra, c.x, 0.5) << c.testo.toStdString();
        ++k;
      }
    EXPECT_EQ(k, f.size());
  }
}

TEST_F(LocaleC, RigheDegliEstratti) {
  const auto sezioni = [](const QString& nome) { return nome == QLatin1String("CELANO PAGANICA") ? QStringLiteral("B") : QString(); };
  struct Caso {
    const char* nome;
    QVector<RigaEstratto> estratto;
    QStringList attese;
  };
  const Caso casi[] = {
      {"fabbricati per soggetto",
       EstrattoFabbricatiSoggetto(),
       {// the linked row below folds into the unit; the income read the Italian way
        "CF|ROMA||12|345|6|1|A/2|3|5,5 vani|1234.56|0.00|VIA ROMA, 5 piano: 1|12>346>",
        // the row number two lines above; the second parcel of the row is linked,
        // and takes the address collected after it
        "CF|ROMA|A|13|10|1||C/6|U|18 m²|40.00|0.00||13>11>4",
        // "col Catasto Terreni" keeps the buildings cadastre; a variation note stops the address
        "CF|ROMA||14|20|1||C/2||250 m³|0.00|0.00|VIA VERDI n. 3| sub. 2",
        // a heading without "(" gives no municipality
        "CF|||15|30|||F/1|||0.00|0.00||"}},
      {"terreni per soggetto",
       EstrattoTerreniSoggetto(),
       {"CT|CELANO|B|5|123|2||||001.23.45|12.34|5.60||", "CT|CELANO|B|5|124||||||0.00|0.00||"}},
      {"fabbricati per immobile",
       EstrattoFabbricatiImmobile(),
       {"CF|AVEZZANO||7|50|3||C/6|U|18 m²|40.00|0.00|VIA MAZZINI n. 1 piano: 1|",
        "CF|AVEZZANO||7|50|4||A/3|2|4 vani|309.87|0.00||"}},
      {"terreni, visura sintetica",
       EstrattoTerreniImmobile(),
       {"CT|AVEZZANO||7|51|1||||000.10.05|1.50|0.80||"}},
  };
  for (const Caso& c : casi) {
    QStringList lette;
    for (const ImmobileVisura& v : AnalizzaTestoVisura(TestoVisuraPdf(pdf(c.estratto)), sezioni)) {
      lette << descrivi(v);
      EXPECT_TRUE(v.selezione);
      EXPECT_EQ(v.quota, QStringLiteral("0/1"));
      EXPECT_EQ(v.divore, 1);
    }
    EXPECT_EQ(lette.join(QLatin1Char('\n')).toStdString(), c.attese.join(QLatin1Char('\n')).toStdString()) << c.nome;
  }
}

// A sheet on the text's second line has no line i−2: it fails the row-number test,
// the row is linked and, with no unit above, nothing is left.
TEST_F(LocaleC, FoglioInTestaAlTesto) {
  const QString testo = QStringLiteral(
      "\r\n200,500,7,0,\"Arial\",\"Immobili siti nel Comune di ROMA (Codice H501) - Catasto dei Fabbricati\"\r\n"
      "116,490,7,0,\"Arial\",\"12\"\r\n165,490,7,0,\"Arial\",\"345\"");
  EXPECT_TRUE(AnalizzaTestoVisura(testo).isEmpty());
  EXPECT_TRUE(AnalizzaTestoVisura(QString()).isEmpty());
  EXPECT_TRUE(TestoVisuraPdf(QStringLiteral("/non/esiste.pdf")).isEmpty());
}

TEST(ValoreInIntervallo, PrefissiDiPosizione) {
  struct Caso {
    const char* testo;
    double lo, hi;
    bool atteso;
  };
  const Caso casi[] = {{"114.00", 114, 122, true},
                       {"38.50,", 0, 500, false},  // six characters of a position below 100 hold the comma
                       {"38.50", 34, 42, true},
                       {"562", 500, 600, true},
                       {"abc", 0, 100, false}};
  for (const Caso& c : casi) EXPECT_EQ(ValoreInIntervallo(QString::fromLatin1(c.testo), c.lo, c.hi), c.atteso) << c.testo;
}

}  // namespace
}  // namespace prova
