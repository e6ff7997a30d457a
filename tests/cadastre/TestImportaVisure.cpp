// The visura rows between the parser and the practice: the work table, the group
// editor's changes, the sizes as numbers and the insertion into IMMOBILI, all or
// nothing, on both engines, on tables made from the factory dictionary.

#include "ArchivioDocfa.h"

#include "cadastre/ImmobiliVisura.h"
#include "cadastre/ImportaVisure.h"
#include "platform/db/Query.h"


using namespace cadastre;

namespace prova {
namespace {

// Municipality and size are read as UTF-8 because they may hold characters such as ², which takes
// two bytes in the source text. The other fields are plain ASCII codes and numbers.
ImmobileVisura riga(const char* catasto, const char* comune, const char* foglio, const char* mappale, const char* categoria,
                    const char* consistenza, double rendita) {
  ImmobileVisura v;
  v.catasto = QLatin1String(catasto);
  v.comune = QString::fromUtf8(comune);
  v.foglio = QLatin1String(foglio);
  v.mappale = QLatin1String(mappale);
  v.categoria = QLatin1String(categoria);
  v.consistenza = QString::fromUtf8(consistenza);
  v.rendita = rendita;
  return v;
}

// Puts four visura rows into a memory table and opens visura_ on it: three building units and, as
// the third row, a parcel of land. The tests refer to them by their number from 1.
class ImportaVisure : public ArchivioDocfa {
 protected:
  void SetUp() override {
    ArchivioDocfa::SetUp();
    // A fatal failure in the base SetUp leaves just that function, so it has to be checked here
    // before the session is used.
    if (HasFatalFailure() || IsSkipped()) return;
    ImmobileVisura a = riga("CF", "ROMA", "12", "345", "A/2", "5,5 vani", 1234.56);
    // Sheet, parcel and subordinate separated by tabs, the last one empty. The insertion turns
    // this into the text "12/346".
    a.graffati = QStringLiteral("12\t346\t");
    ImmobileVisura t = riga("CT", "CASTEL VECCANA", "5", "123", "", "001.23.45", 12.34);
    t.ral = 5.6;
    righe_ = {a, riga("CF", "ROMA", "13", "10", "C/6", "18 m²", 40), t,
              riga("CF", "AVEZZANO", "14", "20", "C/2", "250 m³", 0)};
    QString e;
    ASSERT_TRUE(CreaImmobiliVisura(dati(), righe_, &e)) << e.toStdString();
    visura_.setSession(&dati());
    visura_.setMemory(true);
    visura_.setTableName(kImmobiliVisura);
    ASSERT_TRUE(visura_.open(&e)) << e.toStdString();
  }
  void TearDown() override {
    // The table is closed before it is dropped, and both happen before the base class takes down
    // the session.
    visura_.close();
    dati().dropMemoryTable(kImmobiliVisura);
    ArchivioDocfa::TearDown();
  }
  int immobiliPratica() {
    return db::scalar(dati(), QStringLiteral("SELECT COUNT(*) FROM IMMOBILI WHERE IDPRATICA = ?"), {kPratica}).toInt();
  }
  QVector<ImmobileVisura> righe_;
  db::Table visura_;
};

// Follows the rows from the group editor to the practice. Right and share go to rows 1 to 3
// together and to row 4 by itself, then row 4 is deselected and three rows are inserted.
TEST_P(ImportaVisure, GruppoEInserimento) {
  EXPECT_FALSE(DirittiQuoteCompleti(visura_));
  ModificaGruppo m;
  m.diritto = QStringLiteral("PIENA PROPRIETA'");
  m.quota = std::make_pair(1, 2);
  ASSERT_TRUE(ApplicaModificaGruppo(visura_, 1, 3, m));
  EXPECT_FALSE(DirittiQuoteCompleti(visura_));  // row 4 has neither yet
  ModificaGruppo solo;
  solo.diritto = QStringLiteral("USUFRUTTO");
  solo.quota = std::make_pair(1, 0);  // a denominator of 0 is one part
  ASSERT_TRUE(ApplicaModificaGruppo(visura_, 4, 4, solo));
  EXPECT_TRUE(DirittiQuoteCompleti(visura_));
  ASSERT_TRUE(visura_.first());
  EXPECT_EQ(visura_.value(QStringLiteral("QUOTA")).toString(), QStringLiteral("1/2"));
  // The locate also moves the cursor: the edit below relies on it to deselect row 4.
  EXPECT_TRUE(visura_.locate(QStringLiteral("PROG"), {4}));
  EXPECT_EQ(visura_.value(QStringLiteral("QUOTA")).toString(), QStringLiteral("1/1"));
  // The fourth row left out.
  visura_.edit();
  visura_.setValue(QStringLiteral("SELEZIONE"), false);
  ASSERT_TRUE(visura_.post());

  int inseriti = 0;
  QString e;
  ASSERT_TRUE(InserisciImmobiliVisura(dati(), visura_, kPratica, ProvinciaDaComuni(sistemaSessione()), &inseriti, &e))
      << e.toStdString();
  EXPECT_EQ(inseriti, 3);
  db::Query q(&dati());
  // The practice already has rows with order 10 and 11. The condition leaves them out, so the
  // first row read is the first one inserted, with order 12.
  q.setSql(QStringLiteral("SELECT ORDINE, COMUNE, PROVINCIA, CATASTO, FOGLIO, VANI, METRIQ, METRIC, ETTARI, RAL, "
                          "GRAFFATITESTO, DIVENDO, DIVORE, DIRITTO, CALVAL, VALORE FROM IMMOBILI WHERE IDPRATICA = ? "
                          "AND ORDINE > 11 ORDER BY ORDINE"));
  q.addBind(kPratica);
  ASSERT_TRUE(q.open());
  // After the practice's rows 10 and 11. The value: income × 120 × 1.05 (MULTI) × the share 1/2.
  ASSERT_FALSE(q.eof());
  EXPECT_EQ(q.value(0).toInt(), 12);
  EXPECT_EQ(q.value(1).toString(), QStringLiteral("ROMA"));
  EXPECT_EQ(q.value(2).toString(), QStringLiteral("RM"));
  // The unit of measure picks the column: "5,5 vani" fills VANI and leaves METRIQ null, while the
  // "18 m²" of the next row goes to METRIQ.
  EXPECT_DOUBLE_EQ(q.value(5).toDouble(), 5.5);
  EXPECT_TRUE(q.value(6).isNull());
  EXPECT_TRUE(q.value(9).isNull());  // a building unit has no agrarian income
  EXPECT_EQ(q.value(10).toString(), QStringLiteral("graffato al mappale foglio 12/346"));
  EXPECT_EQ(q.value(11).toInt(), 1);
  EXPECT_EQ(q.value(12).toInt(), 2);
  EXPECT_EQ(q.value(14).toString(), QStringLiteral("SI"));
  EXPECT_NEAR(q.value(15).toDouble(), 77777.28, 0.005);  // 1234.56 × 126 / 2
  q.next();
  EXPECT_EQ(q.value(0).toInt(), 13);
  EXPECT_DOUBLE_EQ(q.value(6).toDouble(), 18);
  EXPECT_NEAR(q.value(15).toDouble(), 2520.00, 0.005);  // 40 × 126 / 2
  q.next();
  // The name written with a blank is found without it, and stored so.
  EXPECT_EQ(q.value(1).toString(), QStringLiteral("CASTELVECCANA"));
  EXPECT_EQ(q.value(2).toString(), QStringLiteral("VA"));
  // 001.23.45 is hectares, ares and centiares: 1 + 23/100 + 45/10000 = 1.2345.
  EXPECT_DOUBLE_EQ(q.value(8).toDouble(), 1.2345);
  EXPECT_NEAR(q.value(9).toDouble(), 5.60, 0.005);
  EXPECT_NEAR(q.value(15).toDouble(), 694.13, 0.005);  // 12.34 × 90 × 1.25 / 2 = 694.125, up to the next cent
  q.next();
  EXPECT_TRUE(q.eof());
}

// A row the engine refuses half-way: the rows before it are undone too.
TEST_P(ImportaVisure, GuastoAMetaNonScriveNulla) {
  // The trigger refuses sheet 5, the third row, when the first two are already in. SQLite's ABORT
  // undoes just the failing statement, so those two disappear only if the insertion rolls back its
  // transaction. PostgreSQL needs a function for the trigger to call.
  if (!pg()) {
    esegui(QStringLiteral("CREATE TRIGGER GUASTO BEFORE INSERT ON IMMOBILI WHEN NEW.FOGLIO = '5' "
                          "BEGIN SELECT RAISE(ABORT, 'guasto di prova'); END"));
  } else {
    esegui(QStringLiteral("CREATE FUNCTION GUASTO() RETURNS trigger AS $$ BEGIN IF NEW.FOGLIO = '5' THEN "
                          "RAISE EXCEPTION 'guasto di prova'; END IF; RETURN NEW; END $$ LANGUAGE plpgsql"));
    esegui(QStringLiteral("CREATE TRIGGER GUASTO BEFORE INSERT ON IMMOBILI FOR EACH ROW EXECUTE FUNCTION GUASTO()"));
  }
  const int prima = immobiliPratica();
  // Starts at -1, so the 0 expected below must have been written by the call itself.
  int inseriti = -1;
  QString e;
  EXPECT_FALSE(InserisciImmobiliVisura(dati(), visura_, kPratica, ProvinciaDaComuni(sistemaSessione()), &inseriti, &e));
  EXPECT_EQ(inseriti, 0);
  EXPECT_EQ(immobiliPratica(), prima);
}

// A size fills one of four fields, chosen by cadastre and unit. Text without a number, such as
// "vani" or "n.d.", fills none. 1234.56.78 shows that the hectares may have more than three
// digits.
TEST(ConsistenzaVisura, NumeriDellaConsistenza) {
  struct Caso {
    const char* catasto;
    const char* testo;
    int campo;  // 0 VANI, 1 METRIQ, 2 METRIC, 3 ETTARI, -1 none
    double valore;
  };
  const Caso casi[] = {{"CF", "5,5 vani", 0, 5.5},    {"CF", "120 m²", 1, 120},   {"CF", "250 m³", 2, 250},
                       {"CT", "001.23.45", 3, 1.2345}, {"CT", "1234.56.78", 3, 1234.5678},
                       {"CF", "vani", -1, 0},         {"CF", "n.d.", -1, 0},      {"CT", "", -1, 0}};
  for (const Caso& c : casi) {
    const ConsistenzaImmobile r = LeggiConsistenza(QLatin1String(c.catasto), QString::fromUtf8(c.testo));
    // The order of this array is the numbering of campo in the table of cases.
    const QVariant campi[] = {r.vani, r.metriq, r.metric, r.ettari};
    for (int i = 0; i < 4; ++i) {
      if (i == c.campo) EXPECT_NEAR(campi[i].toDouble(), c.valore, 1e-9) << c.testo;
      else EXPECT_FALSE(campi[i].isValid()) << c.testo << " campo " << i;
    }
  }
}

QUORLEN_SU_OGNI_MOTORE(ImportaVisure);

}  // namespace
}  // namespace prova
