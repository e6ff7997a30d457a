// Filling a synthetic template from the field table and joining the filled parts,
// read back through the PDF layer: the last row of a title wins, missing titles in
// one box, dotted and double-blank titles, the Lazio logo by kind and file, the
// running renumbering across parts, a template that cannot be loaded.
#include "permits/CompilaMUE.h"
#include "platform/pdf/DocumentoPdf.h"
#include "platform/pdf/TestoPdf.h"
#include "shared/dati/Globali.h"
#include "support/ModelliProva.h"

#include <QDir>
#include <QFile>
#include <QPainter>
#include <QTemporaryDir>
#include <gtest/gtest.h>

// Inline, so that several test files can carry the same definition without clashing when linked
// together.
inline void PrintTo(const QString& s, std::ostream* os) { *os << '"' << s.toStdString() << '"'; }

using namespace permits;
using testsupport::CampoProva;

namespace {

// A title row with a single cell filled; the empty ones keep the row from reaching the templates
// of the other families.
Titoli titolo(int famiglia, const QString& t) {
  Titoli r;
  r[std::size_t(famiglia)] = t;
  return r;
}

// Gives each test its own temporary folder, where templates are generated and parts saved, and a
// known program title, which ends up in the metadata of the PDF.
class CompilaModello : public ::testing::Test {
 protected:
  void SetUp() override {
    ASSERT_TRUE(dir.isValid());
    // The title is a global of the program: the old value is kept here so that TearDown can put it
    // back for the tests that follow.
    titoloProgramma = shared::TitoloProgramma;
    shared::TitoloProgramma = QStringLiteral("Quorlen prova");
  }
  void TearDown() override { shared::TitoloProgramma = titoloProgramma; }
  // Writes a template holding the given fields and returns its path. The relative path may contain
  // folders, which are created first. A failed write is reported through EXPECT, so the caller
  // still gets the path and carries on.
  QString modello(const QString& relativo, const QList<CampoProva>& campi, int pagine = 1) {
    const QString f = dir.filePath(relativo);
    QDir().mkpath(QFileInfo(f).absolutePath());
    QString e;
    EXPECT_TRUE(testsupport::scriviModelloProva(f, campi, pagine, &e)) << e.toStdString();
    return f;
  }
  // Kept apart from the templates so that a test can count the files in it and know that they were
  // all saved by the code under test. Calling it again is harmless, as mkpath accepts a folder
  // that is already there.
  QString uscita() {
    const QString u = dir.filePath(QStringLiteral("uscita"));
    QDir().mkpath(u);
    return u;
  }
  QTemporaryDir dir;
  QString titoloProgramma;
};

TEST_F(CompilaModello, UltimaRigaVinceTitoliPuntatiEMancantiInUnBox) {
  // Each field covers one difficulty: dots in a title, which in PDF separate the levels of a
  // field's name, two blanks in a row, and boxes whose on-state is not the usual "Yes".
  const QString m = modello(QStringLiteral("SCIA/ABR/Modello.pdf"),
                            {{QStringLiteral("TESTO_1")},
                             {QStringLiteral("Testo2.1.1")},
                             {QStringLiteral("PEC  Posta elettronica")},
                             {QStringLiteral("CHECK_83"), true, QStringLiteral("Sì")},
                             {QStringLiteral("CHECK_84"), true, QStringLiteral("On")}});
  Campi c;
  // Two rows aim at the same field; the later one must win and bring its capitals along, giving
  // AVEZZANO.
  c.aggiungi(QStringLiteral("COMUNE"), titolo(ABR, QStringLiteral("TESTO_1")), QStringLiteral("prima"), false);
  c.aggiungi(QStringLiteral("COMUNE"), titolo(ABR, QStringLiteral("TESTO_1")), QStringLiteral("avezzano"), true);
  c.aggiungi(QStringLiteral("A"), titolo(ABR, QStringLiteral("Testo2.1.1")), QStringLiteral("annidato"), false);
  c.aggiungi(QStringLiteral("B"), titolo(ABR, QStringLiteral("PEC  Posta elettronica")), QStringLiteral("x@pec.it"), false);
  // A box takes its own on-state whatever the word; an empty value clears it.
  c.aggiungi(QStringLiteral("IMMOBILE_CF1"), titolo(ABR, QStringLiteral("CHECK_83")), QStringLiteral("Yes"), false);
  // The box is first ticked and then cleared by a second row, so the Off read back further down is
  // the work of the empty value.
  c.aggiungi(QStringLiteral("IMMOBILE_CT1"), titolo(ABR, QStringLiteral("CHECK_84")), QStringLiteral("Sì"), false);
  c.aggiungi(QStringLiteral("IMMOBILE_CT1"), titolo(ABR, QStringLiteral("CHECK_84")), QString(), false);
  // "?" is a field whose title is not known: nothing written, only counted.
  c.aggiungi(QStringLiteral("IGNOTO"), titolo(ABR, QStringLiteral("?")), QStringLiteral("x"), false);
  // Shares its title with the rows of COMUNE but under another family. It comes after them, so if
  // the column were ignored "mai" would be the value left in the field.
  c.aggiungi(QStringLiteral("ALTRA_FAMIGLIA"), titolo(LAZ, QStringLiteral("TESTO_1")), QStringLiteral("mai"), false);
  // One title is repeated to show that the list of missing fields keeps duplicates and row order,
  // one entry for each row that found no field.
  for (const char* t : {"TESTO_900", "TESTO_901", "TESTO_900"})
    c.aggiungi(QStringLiteral("MANCA"), titolo(ABR, QLatin1String(t)), QStringLiteral("x"), false);
  EsitoModello e;
  ASSERT_TRUE(CompilaModelloMUE(c, m, QStringLiteral("SCIA"), QStringLiteral("Segnalazione certificata di inizio attività"),
                                QStringLiteral("TITOLO_ABR"), {}, uscita(), e))
      << e.errore.toStdString();
  EXPECT_EQ(e.mancanti, (QStringList{"TESTO_900", "TESTO_901", "TESTO_900"}));
  EXPECT_EQ(e.senzaTitolo, 1);
  // Two sections parted by an empty line: the titles not found, listed one by one, and the rows
  // with "?", given just as a count.
  EXPECT_EQ(TestoCampiNonTrovati(e), QStringLiteral("Campi non trovati:\r\n\r\n- TESTO_900\r\n- TESTO_901\r\n- TESTO_900\r\n\r\n"
                                                    "Campi del modello non compilati per mancanza del titolo: 1."));
  EXPECT_EQ(QFileInfo(e.file).fileName(), QStringLiteral("Segnalazione certificata di inizio attività.PDF"));

  pdf::DocumentoPdf d;
  ASSERT_TRUE(d.carica(e.file));
  EXPECT_EQ(d.valoreCampo(d.trovaCampo(QStringLiteral("TESTO_1"))), QStringLiteral("AVEZZANO"));
  EXPECT_EQ(d.valoreCampo(d.trovaCampo(QStringLiteral("Testo2.1.1"))), QStringLiteral("annidato"));
  EXPECT_EQ(d.valoreCampo(d.trovaCampo(QStringLiteral("PEC  Posta elettronica"))), QStringLiteral("x@pec.it"));
  // The row said "Yes", but the state read back is the box's own; a name that the box does not
  // define would not show as ticked.
  EXPECT_EQ(d.valoreCampo(d.trovaCampo(QStringLiteral("CHECK_83"))), QStringLiteral("Sì"));
  EXPECT_EQ(d.valoreCampo(d.trovaCampo(QStringLiteral("CHECK_84"))), QStringLiteral("Off"));
  // The flag asks the viewer to redraw the fields from their values, which were changed after the
  // template had been drawn.
  EXPECT_TRUE(d.needAppearances());
  EXPECT_EQ(d.informazione(pdf::Informazione::Autore), QStringLiteral("Roviv Srl"));
  EXPECT_EQ(d.informazione(pdf::Informazione::Titolo), QStringLiteral("Segnalazione certificata di inizio attività"));
  EXPECT_EQ(d.informazione(pdf::Informazione::Creatore), QStringLiteral("Quorlen prova"));
  EXPECT_TRUE(d.informazione(pdf::Informazione::Produttore).startsWith(QStringLiteral("Roviv Srl")));

  // Saving again under the same name replaces the part.
  c.svuota();
  // The same result object is passed again, so its lists must be emptied by the call. The empty
  // TESTO_1 read below also proves that the first run left the template itself untouched.
  ASSERT_TRUE(CompilaModelloMUE(c, m, QStringLiteral("SCIA"), QStringLiteral("Segnalazione certificata di inizio attività"),
                                QStringLiteral("TITOLO_ABR"), {}, uscita(), e));
  EXPECT_EQ(TestoCampiNonTrovati(e), QString());
  ASSERT_TRUE(d.carica(e.file));
  EXPECT_EQ(d.valoreCampo(d.trovaCampo(QStringLiteral("TESTO_1"))), QString());
  EXPECT_EQ(QDir(uscita()).entryList(QDir::Files).size(), 1);
}

TEST_F(CompilaModello, TestoTroncatoSegnalato) {
  const QString m = modello(QStringLiteral("SCIA/VEN/Modello.pdf"), {{QStringLiteral("TESTO_75")}, {QStringLiteral("TESTO_76")}});
  Campi c;
  std::array<QStringList, NumeroFamiglie> t;
  // Veneto alone gets titles, and two of them for a limit of three rows, so the same table can
  // later be tried on a family that has none.
  t[VEN] = QStringList{QStringLiteral("TESTO_75"), QStringLiteral("TESTO_76")};
  // "uno" and "due" land in the two fields; "tre" becomes the row DESCRIZIONESINTETICA2 with no
  // title left, and "quattro" goes past the limit of three.
  DistribuisciTestoSuCampi(c, 3, 10, QStringLiteral("DESCRIZIONESINTETICA"), t, QStringLiteral("uno\r\ndue\r\ntre\r\nquattro"));
  EsitoModello e;
  ASSERT_TRUE(CompilaModelloMUE(c, m, QStringLiteral("SCIA"), QStringLiteral("Doc"), QStringLiteral("TITOLO_VEN"), {}, uscita(), e));
  // The third line has a row but no field in this template; the fourth no row at all:
  // both are told as the datum and the words lost.
  EXPECT_EQ(e.troncati, (QStringList{QStringLiteral("Oggetto della pratica: \u00ABtre quattro\u00BB")}));
  EXPECT_EQ(TestoCampiNonTrovati(e),
            QStringLiteral("Testi non riportati per intero:\r\n\r\n- Oggetto della pratica: \u00ABtre quattro\u00BB"));
  // A family with no field for the text at all is not told about it.
  ASSERT_TRUE(CompilaModelloMUE(c, m, QStringLiteral("SCIA"), QStringLiteral("Doc"), QStringLiteral("TITOLO_ITA"), {}, uscita(), e));
  // Filling a part does not use up the table: the same rows, run for ITA, give no cut, and the
  // entry left by the Veneto run is gone.
  EXPECT_TRUE(e.troncati.isEmpty());
}

TEST_F(CompilaModello, ModelloIllegibileNonSalvaNulla) {
  const QString m = dir.filePath(QStringLiteral("Modello.pdf"));
  QFile f(m);
  ASSERT_TRUE(f.open(QIODevice::WriteOnly));
  // The header is right and the body is not, so the failure comes from reading the contents and
  // not from a missing file.
  f.write("%PDF-1.7\nnon è un pdf");
  // Closing flushes the text to disk before the template is opened by its path.
  f.close();
  Campi c;
  c.aggiungi(QStringLiteral("COMUNE"), titolo(ITA, QStringLiteral("TESTO_1")), QStringLiteral("x"), false);
  EsitoModello e;
  EXPECT_FALSE(CompilaModelloMUE(c, m, QStringLiteral("SCIA"), QStringLiteral("Doc"), QStringLiteral("TITOLO_ITA"), {}, uscita(), e));
  EXPECT_EQ(e.errore, QStringLiteral("Impossibile aprire il modello ") + QDir::toNativeSeparators(m));
  // A failed load must not leave even an empty part behind.
  EXPECT_TRUE(QDir(uscita()).entryList(QDir::Files).isEmpty());
}

// A template that asks a password to open says so, and nothing is written.
TEST_F(CompilaModello, ModelloProtettoDaPassword) {
  const QString chiaro = dir.filePath(QStringLiteral("Chiaro.pdf"));
  const QString m = dir.filePath(QStringLiteral("Modello.pdf"));
  QString errore;
  ASSERT_TRUE(testsupport::scriviModelloProva(chiaro, {{QStringLiteral("TESTO_1")}}, 1, &errore)) << errore.toStdString();
  // The protected template is made from a readable one, so the password is the sole difference and
  // the cause of the refusal.
  ASSERT_TRUE(testsupport::proteggiConPassword(chiaro, m, QStringLiteral("segreta"), &errore)) << errore.toStdString();
  Campi c;
  c.aggiungi(QStringLiteral("COMUNE"), titolo(ITA, QStringLiteral("TESTO_1")), QStringLiteral("x"), false);
  EsitoModello e;
  EXPECT_FALSE(CompilaModelloMUE(c, m, QStringLiteral("SCIA"), QStringLiteral("Doc"), QStringLiteral("TITOLO_ITA"), {}, uscita(), e));
  // Same opening words as for an unreadable file, with the reason added, so that the user can tell
  // the two apart.
  EXPECT_EQ(e.errore, QStringLiteral("Impossibile aprire il modello ") + QDir::toNativeSeparators(m) +
                          QStringLiteral(": il file è protetto da una password."));
  EXPECT_TRUE(QDir(uscita()).entryList(QDir::Files).isEmpty());
}

// The Lazio logo rules, by kind, family and file name: CILA is not CIL, and
// SCIANOPDC is neither SCIA nor PDC.
TEST(PosizioneLogo, PerTipoFamigliaEFile) {
  LogoPratica l;
  // The size has no bearing on the rectangle, but the image must not be null: the last check
  // passes a logo without one and gets no place.
  l.immagine = QImage(10, 10, QImage::Format_RGB32);
  struct Caso {
    const char* tipo;
    const char* famiglia;
    const char* file;
    bool personale;
    std::optional<RettangoloLogo> atteso;
  };
  // The user's own position is measured from the top and the result from the bottom: on an A4
  // page, 297 mm high, 20 from the top gives 297 - 20 = 277.
  const RettangoloLogo proprio{12, 277, 40, 30};
  // The file name is matched whatever its case, as "MODELLO.PDF" shows. The user's own position
  // moves the logo of SCIA, yet CILA on Soggetti and SCIANOPDC still get no rectangle when it is
  // set.
  const Caso casi[] = {
      {"SCIA", "LAZ", "Soggetti.pdf", false, RettangoloLogo{158, 266.1, 31.5, 31.5}},
      {"SCIA", "LAZ", "Modello.pdf", false, RettangoloLogo{157, 253.6, 33, 33}},
      {"SCIA", "LAZ", "Asseverazione.pdf", false, RettangoloLogo{158, 266.5, 31.5, 31.5}},
      {"PDC", "LAZ", "Soggetti.pdf", false, RettangoloLogo{157, 271.3, 33, 33}},
      {"CIL", "LAZ", "MODELLO.PDF", false, RettangoloLogo{160, 285.3, 33, 33}},
      {"CILA", "LAZ", "Modello.pdf", false, RettangoloLogo{160, 285.3, 33, 33}},
      {"CIL", "LAZ", "Soggetti.pdf", false, std::nullopt},
      {"SCIANOPDC", "LAZ", "Modello.pdf", false, std::nullopt},
      {"SCIA", "TOS", "Modello.pdf", false, std::nullopt},
      {"SCIA", "LAZ", "Soggetti.pdf", true, proprio},
      {"CILA", "LAZ", "Soggetti.pdf", true, std::nullopt},
      {"SCIANOPDC", "LAZ", "Modello.pdf", true, std::nullopt},
  };
  for (const Caso& k : casi) {
    LogoPratica x = l;
    // The user's measures are filled in for every case and just this flag varies, so the rows with
    // false also prove that the measures are ignored without it.
    x.personale = k.personale;
    x.sinistra = 12;
    x.dallAlto = 20;  // the upper edge 277 mm above the bottom of the page
    x.larghezza = 40;
    x.altezza = 30;
    const auto r = PosizioneLogo(QLatin1String(k.tipo), QLatin1String(k.famiglia), QLatin1String(k.file), x);
    const std::string nome = std::string(k.tipo) + "/" + k.famiglia + "/" + k.file;
    // Stops the test at the first disagreement, because the lines below dereference both
    // optionals.
    ASSERT_EQ(r.has_value(), k.atteso.has_value()) << nome;
    if (!r) continue;
    EXPECT_DOUBLE_EQ(r->sinistra, k.atteso->sinistra) << nome;
    EXPECT_DOUBLE_EQ(r->alto, k.atteso->alto) << nome;
    EXPECT_DOUBLE_EQ(r->larghezza, k.atteso->larghezza) << nome;
    EXPECT_DOUBLE_EQ(r->altezza, k.atteso->altezza) << nome;
  }
  EXPECT_FALSE(PosizioneLogo(QStringLiteral("SCIA"), QStringLiteral("LAZ"), QStringLiteral("Soggetti.pdf"), LogoPratica{}));
}

// The logo drawn where the rule says, as pixels of the page: a red square at
// 158 mm from the left, its upper edge 266.1 mm from the bottom.
TEST_F(CompilaModello, LogoSulleSoggettiDelLazio) {
  // A plain colour with no detail, so that one sampled pixel is enough to tell the logo from the
  // page, however the image is scaled.
  LogoPratica logo;
  logo.immagine = QImage(64, 64, QImage::Format_RGB32);
  logo.immagine.fill(Qt::red);
  Campi c;
  EsitoModello e;
  const QString soggetti = modello(QStringLiteral("SCIA/LAZ/Soggetti.pdf"), {{QStringLiteral("TESTO_1")}});
  ASSERT_TRUE(CompilaModelloMUE(c, soggetti, QStringLiteral("SCIA"), QStringLiteral("Con logo"), QStringLiteral("TITOLO_LAZ"),
                                logo, uscita(), e));
  const double dpi = 72;
  // At 72 dpi a pixel is one PDF point. Rounded to the nearest: 158 mm / 25.4 * 72 = 447.9, so
  // column 448.
  const auto px = [dpi](double mm) { return int(mm / 25.4 * dpi + 0.5); };
  pdf::TestoPdf t;
  ASSERT_TRUE(t.apri(e.file));
  const QImage pagina = t.immaginePagina(1, dpi);
  ASSERT_FALSE(pagina.isNull());
  const int altezzaPx = pagina.height();
  // Inside the square, and just outside each edge.
  const int x = px(158 + 31.5 / 2), y = altezzaPx - px(266.1 - 31.5 / 2);
  EXPECT_EQ(QColor(pagina.pixel(x, y)), QColor(Qt::red));
  // Three pixels away from the edge, to stay clear of rounding and of the blended border.
  EXPECT_EQ(QColor(pagina.pixel(px(158) - 3, y)), QColor(Qt::white));
  EXPECT_EQ(QColor(pagina.pixel(x, altezzaPx - px(266.1) - 3)), QColor(Qt::white));
  EXPECT_EQ(QColor(pagina.pixel(px(158 + 31.5) + 3, y)), QColor(Qt::white));

  // Same logo and same file name, but a kind that has no place on this form: the pixel that was
  // red must now be white.
  const QString cil = modello(QStringLiteral("CIL/LAZ/Soggetti.pdf"), {{QStringLiteral("TESTO_1")}});
  ASSERT_TRUE(CompilaModelloMUE(c, cil, QStringLiteral("CIL"), QStringLiteral("Senza logo"), QStringLiteral("TITOLO_LAZ"), logo,
                                uscita(), e));
  ASSERT_TRUE(t.apri(e.file));
  const QImage senza = t.immaginePagina(1, dpi);
  EXPECT_EQ(QColor(senza.pixel(x, y)), QColor(Qt::white));
}

// 120 fields of the model and 40 of an annex page run from 1 to 160 once joined;
// equal titles of two parts become two fields.
TEST_F(CompilaModello, UnioneRinumeraEUnisce) {
  // The model's text fields take the first 110 numbers; the ten boxes on its second page follow as
  // 111 to 120.
  QList<CampoProva> modelloCampi = testsupport::campiNumerati(QStringLiteral("TESTO_"), 110);
  for (int i = 1; i <= 10; ++i) modelloCampi.append({QStringLiteral("CHECK_%1").arg(i), true, QStringLiteral("Yes"), 2});
  const QString m = modello(QStringLiteral("m.pdf"), modelloCampi, 2);
  // These titles repeat the model's first forty, so a join without renumbering would merge fields
  // that hold different data.
  const QString a = modello(QStringLiteral("a.pdf"), testsupport::campiNumerati(QStringLiteral("TESTO_"), 40));
  Campi c;
  c.aggiungi(QStringLiteral("X"), titolo(ITA, QStringLiteral("TESTO_1")), QStringLiteral("MODELLO"), false);
  EsitoModello e1, e2;
  // The parts are saved beside the templates, under two different names so that the second does
  // not replace the first; the output folder is left for the joined file.
  ASSERT_TRUE(CompilaModelloMUE(c, m, QStringLiteral("SCIA"), QStringLiteral("Parte 1"), QStringLiteral("TITOLO_ITA"), {}, dir.path(), e1));
  c.svuota();
  c.aggiungi(QStringLiteral("X"), titolo(ITA, QStringLiteral("TESTO_1")), QStringLiteral("ALLEGATO"), false);
  ASSERT_TRUE(CompilaModelloMUE(c, a, QStringLiteral("SCIA"), QStringLiteral("Parte 2"), QStringLiteral("TITOLO_ITA"), {}, dir.path(), e2));
  QString risultato, errore;
  // The order of this list decides both the order of the pages and the running numbers.
  ASSERT_TRUE(UnisciModelliMUE({e1.file, e2.file}, QStringLiteral("Unito"), uscita(), risultato, &errore)) << errore.toStdString();
  pdf::DocumentoPdf u;
  ASSERT_TRUE(u.carica(risultato));
  EXPECT_EQ(u.numeroPagine(), 3);
  // An ASSERT, because the loop below asks for titles by number, from 1 to 160.
  ASSERT_EQ(u.numeroCampi(), 160);
  QStringList titoli;
  for (int i = 1; i <= 160; ++i) titoli << u.titoloCampo(i);
  for (int i = 1; i <= 160; ++i) {
    // Number padded to seven digits after the old prefix: field 1 is TESTO_0000001.
    const QString testo = QStringLiteral("TESTO_%1").arg(i, 7, 10, QLatin1Char('0'));
    const QString spunta = QStringLiteral("CHECK_%1").arg(i, 7, 10, QLatin1Char('0'));
    // One counter serves both prefixes: after TESTO_0000110 comes CHECK_0000111, and TESTO picks
    // up again at 0000121. Membership is tested and not position, so the order in which the joined
    // file lists its fields does not matter.
    EXPECT_TRUE(titoli.contains(i > 110 && i <= 120 ? spunta : testo)) << i;
  }
  // The former TESTO_1 of both parts, each still with its own value: the annex's has moved to 120
  // + 1 = 121.
  EXPECT_EQ(u.valoreCampo(u.trovaCampo(QStringLiteral("TESTO_0000001"))), QStringLiteral("MODELLO"));
  EXPECT_EQ(u.valoreCampo(u.trovaCampo(QStringLiteral("TESTO_0000121"))), QStringLiteral("ALLEGATO"));
  EXPECT_EQ(u.informazione(pdf::Informazione::Titolo), QStringLiteral("Unito"));
  // The printed text of the pages must survive the join, not just the fields.
  EXPECT_TRUE(pdf::testoFile(risultato, pdf::FormaTesto::Semplice).contains(QStringLiteral("MODELLO DI PROVA")));
}

}  // namespace
