// The field table's four routines, each as one table of the cases its rules name,
// and the title tables: every row complete, the "?" cells where no title is known.
#include "permits/Campi.h"
#include "permits/RichiedentiModello.h"
#include "permits/RoutineModelli.h"
#include "permits/SoggettiPratica.h"
#include "permits/TitoliModelli.h"

#include <QFile>
#include <QProcess>
#include <QRegularExpression>
#include <gtest/gtest.h>

// GoogleTest looks this printer up through the namespace of QString, which is the global one, so
// it has to stay outside the anonymous namespace below. Without it a failed comparison would show
// the string through the generic printer.
inline void PrintTo(const QString& s, std::ostream* os) { *os << '"' << s.toStdString() << '"'; }

using namespace permits;

namespace {

// The table as "key=value[family:title,…]" lines, the families with a title only.
QStringList dump(const Campi& c) {
  QStringList r;
  for (const RigaCampi& x : c.righe()) {
    QStringList t;
    // Titles come out in family index order, whatever order they were set in, so expected strings
    // list ITA before PUG. A "?" would be printed too, since just the empty title is skipped.
    for (int f = 0; f < NumeroFamiglie; ++f)
      if (!x.titoli[std::size_t(f)].isEmpty()) t << CodiciFamiglia()[std::size_t(f)] + QLatin1Char(':') + x.titoli[std::size_t(f)];
    r << x.campo + QLatin1Char('=') + x.valore + QLatin1Char('[') + t.join(QLatin1Char(',')) + QLatin1Char(']');
  }
  return r;
}

// A subject counts as placed only when a field of known title took it: a "?" slot
// or a row without this family's title leaves it for the annex.
TEST(Campi, SegnatoSoloConTitoloNoto) {
  // The expected mark depends on the title alone: the row's key, value and family are the same in
  // the three cases.
  struct Caso {
    const char* nome;
    QString titolo;
    int stampato;
  };
  for (const Caso& k : {Caso{"TitoloNoto", QStringLiteral("TESTO_6"), 1}, Caso{"TitoloIgnoto", QStringLiteral("?"), 0},
                        Caso{"SenzaTitolo", QString(), 0}}) {
    Campi c;
    ContestoModello contesto;
    contesto.campi = &c;
    contesto.famiglia = LAZ;
    SoggettoPratica s;
    Titoli t;
    t[LAZ] = k.titolo;
    // The callback adds a row with a value in every case, so a mark given merely because the table
    // grew would fail the last two cases.
    ScriviSegnando(contesto, s, [&] { c.aggiungi(QStringLiteral("TITOLARE_COGNOME"), t, QStringLiteral("Rossi"), true); });
    EXPECT_EQ(s.stampato, k.stampato) << k.nome;
  }
}

// The same key and titles go in twice, differing in the last argument, the one that asks for
// capitals. Both rows must survive in order of insertion, with idunico counting from 1. "però"
// becoming "PERÒ" covers a letter outside ASCII, while the key keeps its own case.
TEST(Campi, AggiungiCampoMaiuscoloEOrdine) {
  Campi c;
  Titoli t;
  t[ITA] = QStringLiteral("Testo1");
  t[PUG] = QStringLiteral("Titolo pugliese");
  AggiungiCampo(c, QStringLiteral("Chiave_x"), t, QStringLiteral("però"), true);
  AggiungiCampo(c, QStringLiteral("Chiave_x"), t, QStringLiteral("però"), false);
  EXPECT_EQ(dump(c), (QStringList{"Chiave_x=PERÒ[ITA:Testo1,PUG:Titolo pugliese]", "Chiave_x=però[ITA:Testo1,PUG:Titolo pugliese]"}));
  EXPECT_EQ(c.righe()[0].idunico, 1);
  EXPECT_EQ(c.righe()[1].idunico, 2);
}

// One call that spreads a text a character per row. A title is prefix, position and suffix, so
// "pr39_", 2 and "B" give "pr39_2B". Each case fills one prefix, Lazio's or Campania's, and that
// choice names the family expected in the record of a cut.
struct CasoCarattere {
  const char* nome;
  QString testo;
  int massimo;
  QString lazio, campania, suffisso;
  // Number of the first row, used both in the key and in the title: starting at 32, the second
  // character lands in TITOLARE_CF33 under Text33.
  int inizio;
  QStringList atteso;
  // The default lets the cases that lose nothing leave this out; an empty string here means that
  // no cut may be recorded.
  QString tagliato = {};  // what is told as lost, for the family of the boxes
};

class Carattere : public ::testing::TestWithParam<CasoCarattere> {};

TEST_P(Carattere, UnaRigaPerCarattere) {
  const CasoCarattere& k = GetParam();
  Campi c;
  // The start number sits between the two prefixes, so this call does not follow the order of the
  // struct's fields.
  AggiungiCampiCarattere(c, QStringLiteral("TITOLARE_CF"), k.testo, k.massimo, k.lazio, k.inizio, k.campania, k.suffisso);
  const QStringList d = dump(c);
  // Has to be an ASSERT: the loop below indexes both lists by the size of the first and would run
  // past the end of a shorter one.
  ASSERT_EQ(d.size(), k.atteso.size()) << d.join(QLatin1Char('|')).toStdString();
  for (int i = 0; i < d.size(); ++i) EXPECT_EQ(d[i], k.atteso[i]);
  // One record for the whole tail, not one per lost character: twenty letters over sixteen fields
  // leave the single entry "qrst".
  ASSERT_EQ(c.troncamenti().size(), k.tagliato.isEmpty() ? 0u : 1u);
  // Must come before front(), which is undefined on an empty container.
  if (k.tagliato.isEmpty()) return;
  const Campi::Troncamento& t = c.troncamenti().front();
  EXPECT_EQ(t.famiglia, k.lazio.isEmpty() ? int(CAM) : int(LAZ));
  EXPECT_EQ(t.dato, QStringLiteral("Codice fiscale"));  // "TITOLARE_CF..." in the studio's words
  // The lost tail keeps the case it was typed in, while the rows that were written are in
  // capitals.
  EXPECT_EQ(t.perso, k.tagliato);
}

// Builds the expected rows for positions 1 to n. The text must already be in capitals, as it is
// copied unchanged: with "RSSMRA80A01H501U" and "cf1_", i = 4 gives TITOLARE_CF4=M[LAZ:cf1_4].
QStringList righeLazio(const QString& testo, const QString& prefisso, const QString& suffisso, int n) {
  QStringList r;
  for (int i = 1; i <= n; ++i)
    r << QStringLiteral("TITOLARE_CF") + QString::number(i) + QLatin1Char('=') + testo.mid(i - 1, 1) + QStringLiteral("[LAZ:") +
             prefisso + QString::number(i) + suffisso + QLatin1Char(']');
  return r;
}

// An empty text gives no row at all, and two characters with room for sixteen give two rows,
// without padding. Sixteen over sixteen is the boundary that must not count as a cut. The names
// end up in the test names, so they must be unique and made of letters and digits.
INSTANTIATE_TEST_SUITE_P(
    Casi, Carattere,
    ::testing::Values(
        CasoCarattere{"Vuoto", {}, 16, "cf1_", {}, {}, 1, {}},
        CasoCarattere{"CodiceFiscaleLazio", "RSSMRA80A01H501U", 16, "cf1_", {}, {}, 1,
                      righeLazio("RSSMRA80A01H501U", "cf1_", {}, 16)},
        CasoCarattere{"OltreIlMassimo", "abcdefghijklmnopqrst", 16, "cf1_", {}, {}, 1,
                      righeLazio("ABCDEFGHIJKLMNOP", "cf1_", {}, 16), "qrst"},
        CasoCarattere{"ProvinciaConSuffisso", "rm", 2, "pr39_", {}, "B", 1, {"TITOLARE_CF1=R[LAZ:pr39_1B]", "TITOLARE_CF2=M[LAZ:pr39_2B]"}},
        CasoCarattere{"CampaniaDa32", "AB", 16, {}, "Text", {}, 32, {"TITOLARE_CF32=A[CAM:Text32]", "TITOLARE_CF33=B[CAM:Text33]"}}),
    [](const auto& i) { return std::string(i.param.nome); });

// One text to be laid over numbered fields: campi caps the source lines that get a row, lunghezza
// is the width in characters at which a line is wrapped.
struct CasoTesto {
  const char* nome;
  QString testo;
  int campi, lunghezza;
  QStringList atteso;      // key=value of each row
  QStringList troncati;    // keys recorded as cut
};

class Distribuzione : public ::testing::TestWithParam<CasoTesto> {};

TEST_P(Distribuzione, RigheECampi) {
  const CasoTesto& k = GetParam();
  // Six titles are made for every family, Emilia-Romagna included, as many as the largest campi
  // used below.
  std::array<QStringList, NumeroFamiglie> titoli;
  for (int f = 0; f < NumeroFamiglie; ++f)
    for (int i = 1; i <= 6; ++i) titoli[std::size_t(f)] << CodiciFamiglia()[std::size_t(f)] + QString::number(i);
  Campi c;
  DistribuisciTestoSuCampi(c, k.campi, k.lunghezza, QStringLiteral("D"), titoli, k.testo);
  QStringList r;
  for (const RigaCampi& x : c.righe()) {
    r << x.campo + QLatin1Char('=') + x.valore;
    // That family was handed titles like the others, so an empty cell shows that the routine
    // leaves it out on purpose.
    EXPECT_TRUE(x.titoli[EMR].isEmpty());
    // The size is read after the append, so the first row is checked against VEN1.
    EXPECT_EQ(x.titoli[VEN], QStringLiteral("VEN%1").arg(r.size()));  // the k-th row takes the k-th title
  }
  EXPECT_EQ(r, k.atteso);
  QStringList t;
  for (const auto& x : c.troncamenti()) t << x.campo;
  EXPECT_EQ(t, k.troncati);
}

// The number in a key is that of the source line, so wrapped pieces repeat it. At width 10 "alfa
// beta" takes 9 characters and "gamma" would make 15; "gamma delta" is 11, hence three D0 rows. A
// word longer than the width stays whole, empty lines keep their row, and "aa  bb" fits a width of
// 6 exactly because both blanks count.
INSTANTIATE_TEST_SUITE_P(
    Casi, Distribuzione,
    ::testing::Values(
        CasoTesto{"QuattroRigheTreCampi", "uno\r\ndue\r\ntre\r\nquattro", 3, 89, {"D0=uno", "D1=due", "D2=tre"}, {"D3"}},
        CasoTesto{"ParoleAvvolte", "alfa beta gamma delta", 6, 10, {"D0=alfa beta", "D0=gamma", "D0=delta"}, {}},
        CasoTesto{"ParolaLungaInTesta", "supercalifragilistico breve", 6, 10, {"D0=supercalifragilistico", "D0=breve"}, {}},
        CasoTesto{"RigheVuoteTenute", "\r\nuno\r\n", 6, 10, {"D0=", "D1=uno", "D2="}, {}},
        CasoTesto{"TestoVuoto", "", 6, 10, {"D0="}, {}},
        // A text box types LF; an old text may carry a lone CR.
        CasoTesto{"RigheConLF", "uno\ndue\rtre\r\nquattro", 6, 89, {"D0=uno", "D1=due", "D2=tre", "D3=quattro"}, {}},
        CasoTesto{"DoppioSpazioTenuto", "aa  bb cccccccccc", 6, 6, {"D0=aa  bb", "D0=cccccccccc"}, {}}),
    [](const auto& i) { return std::string(i.param.nome); });

// One address line and the three parts expected from it; an empty tipo or numero means that the
// part was not recognised.
struct CasoIndirizzo {
  const char* nome;
  QString indirizzo, tipo, via, numero;
};

class Indirizzo : public ::testing::TestWithParam<CasoIndirizzo> {};

TEST_P(Indirizzo, Diviso) {
  const CasoIndirizzo& k = GetParam();
  // via goes in holding the whole address and comes out holding the street, so it must be loaded
  // before the call; the other two start empty and are results.
  QString via = k.indirizzo, numero, tipo;
  DividiIndirizzo(via, numero, tipo);
  EXPECT_EQ(tipo, k.tipo);
  EXPECT_EQ(via, k.via);
  EXPECT_EQ(numero, k.numero);
}

// Without a recognised number at the end nothing is split, so "Via Roma bis" keeps even its "Via".
// "snc" passes as a number and a lone "N." before the number is dropped. "Corso" stays in the
// street, as it is not taken for a type here. Repeated blanks shrink to one, and letters keep
// their case.
INSTANTIATE_TEST_SUITE_P(
    Casi, Indirizzo,
    ::testing::Values(CasoIndirizzo{"ViaRoma", "Via Roma 12", "Via", "Roma", "12"},
                      CasoIndirizzo{"ParolaNumero", "VIA GIUSEPPE VERDI N. 7/A", "VIA", "GIUSEPPE VERDI", "7/A"},
                      CasoIndirizzo{"SenzaTipo", "Corso Italia 5", {}, "Corso Italia", "5"},
                      CasoIndirizzo{"DueParole", "Via Roma", {}, "Via Roma", {}},
                      CasoIndirizzo{"UltimaNonNumero", "Via Roma bis", {}, "Via Roma bis", {}},
                      CasoIndirizzo{"SenzaNumeroCivico", "Loc. Campi snc", {}, "Loc. Campi", "snc"},
                      CasoIndirizzo{"ViaVuota", "VIA N. 5", "VIA", {}, "5"},
                      CasoIndirizzo{"BlanchiRipetuti", "  Piazza   Garibaldi   3 ", "Piazza", "Garibaldi", "3"},
                      CasoIndirizzo{"Vuoto", {}, {}, {}, {}}),
    [](const auto& i) { return std::string(i.param.nome); });

// Every block is a full table: fourteen title columns on every row, no Emilia-Romagna
// title in the blocks this filler family writes, and the telling rows as the forms name them.
TEST(TitoliModelli, TabelleComplete) {
  const QStringList blocchi = BlocchiTitoli();
  // The list is compared whole and in order, so adding, removing or renaming a block with this
  // prefix means updating it here.
  EXPECT_EQ(blocchi.filter(QRegularExpression(QStringLiteral("^scia_"))), (QStringList{"scia_firma", "scia_impresa", "scia_modello", "scia_professionisti", "scia_titolare_ditta",
                                  "scia_titolare_persona"}));
  for (const QString& b : blocchi) {
    // The resource is read raw, apart from the parser, so that the row count further down compares
    // two independent readings.
    QFile f(QStringLiteral(":/permits/titoli/") + b + QStringLiteral(".csv"));
    ASSERT_TRUE(f.open(QIODevice::ReadOnly)) << b.toStdString();
    int righe = 0;
    for (const QByteArray& l : f.readAll().split('\n')) {
      if (l.isEmpty() || l.startsWith('#')) continue;
      ++righe;
      // A key and fourteen titles are fifteen cells, hence fourteen commas. The count is plain, so
      // a title holding a comma of its own would fail here.
      EXPECT_EQ(l.count(',') , NumeroFamiglie) << b.toStdString() << ": " << l.toStdString();
    }
    // The first counted line is the header, which RigheBlocco does not return: ten lines must give
    // nine rows.
    EXPECT_EQ(righe - 1, RigheBlocco(b).size());
    // The report, the CIL blocks, the regional annexes' and the general model's serve Emilia-Romagna too.
    if (b.startsWith(QLatin1String("asseverazione")) || b.startsWith(QLatin1String("cil_")) ||
        b.startsWith(QLatin1String("regionale_")) || b.startsWith(QLatin1String("generale_")) || b == QLatin1String("fine_lavori") ||
        b.startsWith(QLatin1String("allegato_generico")) || b == QLatin1String("agibilita"))
      continue;
    for (const QString& r : RigheBlocco(b)) EXPECT_TRUE(TitoliRiga(b, r)[EMR].isEmpty()) << r.toStdString();
  }
  const Titoli cf = TitoliRiga(QStringLiteral("scia_titolare_persona"), QStringLiteral("TITOLARE_CF"));
  EXPECT_EQ(cf[ABR], QStringLiteral("TESTO_13"));
  EXPECT_EQ(cf[CAL], QStringLiteral("Testo250"));
  EXPECT_EQ(cf[FVG], QStringLiteral("Campo di testo 1_6"));
  const Titoli nominativo = TitoliRiga(QStringLiteral("scia_titolare_persona"), QStringLiteral("TITOLARE_NOMINATIVO"));
  // "?" and the empty string are different answers: the first marks a field whose title is
  // unknown, the second a family without that row.
  EXPECT_EQ(nominativo[ITA], QStringLiteral("?"));
  EXPECT_EQ(nominativo[FVG], QString());
  // The log of missing rows is shared by all lookups in the process. It is cleared first so that
  // the check below sees one entry, and cleared afterwards so that the deliberate miss does not
  // stay behind.
  AzzeraRigheMancanti();
  EXPECT_TRUE(TitoliRiga(QStringLiteral("scia_modello"), QStringLiteral("NON_ESISTE"))[ITA].isEmpty());
  EXPECT_EQ(RigheMancanti(), QStringList{"scia_modello/NON_ESISTE"});
  AzzeraRigheMancanti();
  // The part from "#" or "@" on tells variants of a row apart and is dropped to find the row in
  // the title tables.
  EXPECT_EQ(ChiaveRiga(QStringLiteral("LUOGO#data")), QStringLiteral("LUOGO"));
  EXPECT_EQ(ChiaveRiga(QStringLiteral("DESCRIZIONESINTETICA@3")), QStringLiteral("DESCRIZIONESINTETICA"));
}

// The developers' list of unknown titles runs on the real tables.
TEST(TitoliModelli, ElencoDeiTitoliDaCompletare) {
  QProcess p;
  // Needs python3 on the path and the source tree still in place at run time, since script and
  // tables are read from there and not from the resources.
  p.start(QStringLiteral("python3"), {QStringLiteral(QUORLEN_SOURCE_DIR "/tools/titoli-mue-mancanti"),
                                      QStringLiteral(QUORLEN_SOURCE_DIR "/data/templates/MUE/titoli")});
  // An ASSERT, as exit code and output mean nothing for a process that never started or has not
  // ended within thirty seconds.
  ASSERT_TRUE(p.waitForFinished(30000));
  EXPECT_EQ(p.exitCode(), 0) << p.readAllStandardError().toStdString();
  const QString uscita = QString::fromUtf8(p.readAllStandardOutput());
  // The two cells are those checked in the test above: the nominative has "?" for ITA and must be
  // listed, the tax code has TESTO_13 for ABR and must not.
  EXPECT_TRUE(uscita.contains(QStringLiteral("scia_titolare_persona,TITOLARE_NOMINATIVO,ITA"))) << uscita.left(400).toStdString();
  EXPECT_FALSE(uscita.contains(QStringLiteral("scia_titolare_persona,TITOLARE_CF,ABR")));
}

}  // namespace
