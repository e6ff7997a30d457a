// The practice form's cover prints on both engines, driven from the form's print
// actions (their menu entries are never shown in this product), the PDFs read back;
// the OMI arithmetic by hand. (The work-flow's print, also under limited rights:
// TestPercorsoStampeFisse.cpp; the valuation's: TestPercorsoStampePerizia.cpp.)

#include "FileStampati.h"

#include "cadastre/ValoriOMI.h"
#include "platform/pdf/TestoPdf.h"
#include "practices/economia/ZoneOMI.h"
#include "practices/economia/StampePratica.h"
#include "practices/elenchi/RegistraStampe.h"
#include "practices/elenchi/StampaCopertine.h"
#include "practices/elenchi/StampaIter.h"
#include "practices/elenchi/StampaPerizia.h"
#include "shared/dati/Messaggi.h"
#include "shared/servizi/ServiziAree.h"
#include "shared/servizi/ServiziCatasto.h"

#include <QAction>
#include <QCheckBox>
#include <QDir>
#include <QFile>
#include <QPushButton>
#include <optional>

using namespace practices;

namespace prova {
namespace {

using A = AzionePratica;
using P = PaginaPratica;

// Returns the PDF's plain text, or an empty string when the file cannot be opened. A contains
// check then fails by itself, but a check that some text is absent would pass on an unreadable
// file, so pair it with one that expects text.
QString testoPdf(const QString& file, const QString& schermata = {}) {
  pdf::TestoPdf t;
  if (!t.apri(file)) return {};
  if (!schermata.isEmpty()) {
    // The page as a picture and the file itself, for a person to look at.
    t.immaginePagina(1, 70).save(cartellaSchermate() + QLatin1Char('/') + schermata);
    // The copy takes the picture's name with its ending replaced: copertina-a4.png gives
    // copertina-a4.pdf. A name without .png would leave both names equal, and the copy would then
    // take the place of the picture just saved.
    const QString copia = cartellaSchermate() + QLatin1Char('/') + QString(schermata).replace(QStringLiteral(".png"), QStringLiteral(".pdf"));
    // QFile::copy refuses to overwrite, so without this removal the PDF of an earlier run would
    // stay in the folder beside the new picture.
    QFile::remove(copia);
    QFile::copy(file, copia);
  }
  return t.testoDocumento(pdf::FormaTesto::Semplice);
}

class StampeFisse : public StampePratica {
 protected:
  void SetUp() override {
    StampePratica::SetUp();
    // A fatal failure or a skip in the base set-up returns only from that function, so it has to
    // be asked for here before going on.
    if (HasFatalFailure() || IsSkipped()) return;
    registraStampePratica();
    registraStampeFissePratica();
    cadastre::registraServizi();
  }
  void TearDown() override {
    // The cadastre services are reached through a static accessor and outlive the fixture;
    // emptying them keeps this test's registration from reaching the next one.
    shared::ServiziAree::catasto() = {};
    StampePratica::TearDown();
  }
};

// ---- Covers ----

TEST_P(StampeFisse, QuattroCopertine) {
  const qint64 id = pratica(0, QStringLiteral("Accatastamento villetta"));
  esegui(QStringLiteral("UPDATE PRATICHE SET DESCRIZIONEESTESA = ?, ARCHIVIODISEGNI = 'D-7' WHERE IDUNICO = ?"),
           {QStringLiteral("Nuovo accatastamento della villetta con autorimessa"), id});
  // The surname column's name comes from cognome() and is joined into the SQL text, because a
  // column name cannot be bound as a parameter.
  esegui(QStringLiteral("INSERT INTO SOGGETTI (CODICE, ") + cognome() +
             QStringLiteral(", NOME, NATURA, CODFIS, IDIRES, NCIVICODIRES, CAPDIRES, LDIRES, PDIRES, TELABI1, CELLULARE1, DDINAS, "
                            "LDINAS, PDINAS) VALUES (11, 'Rossi', 'Mario', 'PERSONA FISICA', 'RSSMRA80A01H501U', 'Via Roma', '12', "
                            "'00100', 'Roma', 'RM', '06 1234567', '333 1234567', ?, 'Roma', 'RM')"),
         {QDate(1980, 1, 1)});
  // The company's name goes into the same surname column, and its residence columns stay unset:
  // the address expected on the cover can come only from the registered office.
  esegui(QStringLiteral("INSERT INTO SOGGETTI (CODICE, ") + cognome() +
         QStringLiteral(", NATURA, PIVA, ISEDELEG, NCIVICOSEDELEG, CAPSEDELEG, LSEDELEG, PSEDELEG) VALUES (12, 'Edilcasa Srl', "
                        "'PERSONA GIURIDICA', '01234567890', 'Viale Europa', '3', '20100', 'Milano', 'MI')"));
  parte(id, 11, 1);
  parte(id, 12, 2);
  TPraticaForm& f = *apriPratica(id).form;
  // The order of these actions is the order of the paths in uscita->aperti; the list of names and
  // the indexes 0 to 3 below depend on it.
  for (A a : {A::STAMPACOPERTINAA4DORSINO, A::STAMPACOPERTINAA4, A::STAMPACOPERTINASEMPLIFICATO, A::STAMPACOPERTINAINTERNA})
    azione(f, a);
  ASSERT_EQ(uscita->aperti.size(), 4);
  const QStringList nomi = {"STAMPA COPERTINA A4 DORSINO.PDF", "STAMPA COPERTINA A4.PDF", "STAMPA COPERTINA RIDOTTO.PDF",
                            "STAMPA COPERTINA INTERNA.PDF"};
  // The slash before the name makes the whole file name match, not just its ending.
  for (int i = 0; i < 4; ++i) EXPECT_TRUE(uscita->aperti[i].endsWith(QLatin1Char('/') + nomi[i])) << uscita->aperti[i].toStdString();

  const QString dorsino = testoPdf(uscita->aperti[0], QStringLiteral("copertina-dorsino.png"));
  EXPECT_TRUE(dorsino.contains(QStringLiteral("Pratica: 0001/2021 del 01/03/2021 - Archivio Disegni/Lucidi: D-7"))) << dorsino.toStdString();
  EXPECT_TRUE(dorsino.contains(QStringLiteral("Nuovo accatastamento della villetta")));
  // The sixteen characters are grouped as 3, 3, 5 and 5: RSSMRA80A01H501U becomes RSS MRA 80A01
  // H501U.
  EXPECT_TRUE(dorsino.contains(QStringLiteral("Codice Fiscale: RSS MRA 80A01 H501U")));
  EXPECT_TRUE(dorsino.contains(QStringLiteral("00100 - Roma (RM)")));
  // The company shows its registered office and its VAT number alone.
  EXPECT_TRUE(dorsino.contains(QStringLiteral("Viale Europa 3")));
  EXPECT_TRUE(dorsino.contains(QStringLiteral("Partita IVA: 01234567890")));
  EXPECT_TRUE(dorsino.contains(QStringLiteral("Archivio n. _________________ / ________ in data ________________")));
  // The comparison is case-sensitive and the name is stored as Rossi Mario, so the capitals tell
  // the label from a party listed with its name as stored.
  EXPECT_TRUE(dorsino.contains(QStringLiteral("ROSSI MARIO")));  // the spine label

  const QString a4 = testoPdf(uscita->aperti[1], QStringLiteral("copertina-a4.png"));
  EXPECT_TRUE(a4.contains(QStringLiteral("0001/2021")));
  // This cover puts only the surname in capitals, unlike the spine label and the reduced cover, so
  // the three spellings are not interchangeable.
  EXPECT_TRUE(a4.contains(QStringLiteral("ROSSI Mario")));
  EXPECT_TRUE(a4.contains(QStringLiteral("P. IVA - CF:")));
  EXPECT_TRUE(a4.contains(QStringLiteral("RSS MRA 80A01 H501U")));
  EXPECT_TRUE(a4.contains(QStringLiteral("333 1234567")));
  EXPECT_TRUE(a4.contains(QStringLiteral("DESCRIZIONE:")));

  const QString ridotta = testoPdf(uscita->aperti[2]);
  EXPECT_TRUE(ridotta.contains(QStringLiteral("Pratica: 0001/2021 del 01/03/2021 - Archivio Disegni: D-7")));
  EXPECT_TRUE(ridotta.contains(QStringLiteral("Rossi Mario")));

  const QString interna = testoPdf(uscita->aperti[3], QStringLiteral("copertina-interna.png"));
  for (const char* c : {"ACCONTI", "PARC. N°", "ANTICIPAZIONI", "DATA DI NASCITA", "NUMERO PRATICA", "DESCRIZIONE PRATICA"})
    EXPECT_TRUE(interna.contains(QString::fromUtf8(c))) << c;
  // The inner card also splits off the final control letter, the grouping that
  // CodiceFiscaleRaggruppato gives when its second argument is true.
  EXPECT_TRUE(interna.contains(QStringLiteral("RSS MRA 80A01 H501 U")));
  EXPECT_TRUE(interna.contains(QStringLiteral("01/01/1980")));
  EXPECT_TRUE(interna.contains(QStringLiteral("Roma(RM)")));
  EXPECT_TRUE(interna.contains(QStringLiteral("06 1234567")));

  // A practice without parties: the inner card's tables and captions only, and the folder cover's box.
  uscita->aperti.clear();
  const qint64 vuota = pratica(0, QStringLiteral("Senza parti"));
  // Called directly, the routine returns the path of the file written, or an empty string when it
  // prints nothing. Number 4 is the inner card and 1 the folder cover with its spine.
  EXPECT_FALSE(EseguiStampaCopertine(vuota, 4).isEmpty());
  EXPECT_FALSE(EseguiStampaCopertine(vuota, 1).isEmpty());
  // Number 5 selects no cover: the result is empty and no file is opened, which is why the count
  // below stays at two.
  EXPECT_TRUE(EseguiStampaCopertine(vuota, 5).isEmpty());
  ASSERT_EQ(uscita->aperti.size(), 2);
  EXPECT_TRUE(testoPdf(uscita->aperti[0]).contains(QStringLiteral("CODICE FISCALE")));
  EXPECT_TRUE(testoPdf(uscita->aperti[1]).contains(QStringLiteral("Archivio n. ____")));
  EXPECT_TRUE(shared::RisponditoreMessaggi::testi().isEmpty()) << shared::RisponditoreMessaggi::testi().join('|').toStdString();
}

// Many parties: the folder cover lists those that fit above the archive box, on one
// page, and still prints the box (with the closing date in words) and the spine label.
TEST_P(StampeFisse, DorsinoConMolteParti) {
  const qint64 id = pratica(0, QStringLiteral("Divisione ereditaria"));
  esegui(QStringLiteral("UPDATE PRATICHE SET ARCHIVIOSTORICO = '12/B', DATACHIUSURA = ? WHERE IDUNICO = ?"), {QDate(2024, 3, 5), id});
  // Twelve parties with codes 20 to 31; the padding to two digits names them Erede01 to Erede12,
  // and the lone x is their first name.
  for (int i = 0; i < 12; ++i) {
    esegui(QStringLiteral("INSERT INTO SOGGETTI (CODICE, ") + cognome() +
               QStringLiteral(", NOME, NATURA, IDIRES, CAPDIRES, LDIRES, PDIRES) VALUES (?, ?, 'x', 'PERSONA FISICA', 'Via A', "
                              "'00100', 'Roma', 'RM')"),
           {20 + i, QStringLiteral("Erede%1").arg(i + 1, 2, 10, QLatin1Char('0'))});
    parte(id, 20 + i, i + 1);
  }
  const QString scritto = EseguiStampaCopertine(id, 1);
  ASSERT_FALSE(scritto.isEmpty());
  pdf::TestoPdf pdf;
  ASSERT_TRUE(pdf.apri(scritto));
  // A single page shows that the parties in excess are dropped, not carried over to a second
  // sheet.
  EXPECT_EQ(pdf.numeroPagine(), 1);
  const QString t = pdf.testoDocumento(pdf::FormaTesto::Semplice);
  EXPECT_TRUE(t.contains(QStringLiteral("Erede01 x")));
  // Only the first and the last party are checked, so the number that fits is left open: a change
  // of layout passes as long as the twelfth stays out.
  EXPECT_FALSE(t.contains(QStringLiteral("Erede12 x")));
  EXPECT_TRUE(t.contains(QStringLiteral("Archivio n. 12/B in data 5 marzo 2024")));
  EXPECT_TRUE(t.contains(QStringLiteral("EREDE01 X")));  // the spine label
}

QUORLEN_SU_OGNI_MOTORE(StampeFisse);

// ---- The arithmetic, by hand ----

TEST(ValoriOMI, FattoriKEValoreUnitario) {
  // Each case holds a floor code, an area and the three expected results: k1 from the area, k2
  // from the floor, and k, which weighs the floor three times as much, (k1 + 3 x k2) / 4. For 0.3
  // and 0.2 that is 0.9 / 4 = 0.225.
  struct Caso {
    const char* nome;
    int piano;
    double superficie, k1, k2, k;
  };
  // The areas sit on the edges of the bands, whose upper limit is included: 45 still gives 1 and
  // 46 drops to 0.8, 150 gives 0.3 and 151 gives 0. Floor 0, not indicated, counts 0 like floor 1.
  const Caso casi[] = {
      {"100 m2 intermedio", 4, 100, 0.5, 0.5, 0.5},     {"150 m2 esatti", 2, 150, 0.3, 0.2, 0.225},
      {"151 m2 attico", 6, 151, 0, 1, 0.75},             {"45 m2 esatti seminterrato", 1, 45, 1, 0, 0.25},
      {"46 m2 ultimo", 5, 46, 0.8, 0.8, 0.8},            {"70 m2 primo", 3, 70, 0.8, 0.4, 0.5},
      {"piano non indicato", 0, 121, 0.3, 0, 0.075},
  };
  for (const Caso& c : casi) {
    SCOPED_TRACE(c.nome);
    EXPECT_DOUBLE_EQ(cadastre::FattoreSuperficieKOMI(c.superficie), c.k1);
    EXPECT_DOUBLE_EQ(cadastre::FattorePianoKOMI(c.piano), c.k2);
    // The weighted sum of decimals such as 0.3 is not exact in binary, hence a tolerance here.
    EXPECT_NEAR(cadastre::CoefficienteKOMI(c.piano, c.superficie), c.k, 1e-12);
  }
  // The unit value moves from the minimum to the maximum in proportion to K: 1000 + 400 x 0.5 =
  // 1200, and below 1000 + 200 x 0.275 = 1055.
  EXPECT_DOUBLE_EQ(cadastre::ValoreUnitarioOMI(1000, 1400, 0.5), 1200);
  EXPECT_DOUBLE_EQ(cadastre::ValoreUnitarioOMI(1000, 1200, 0.275), 1055);
}

TEST(StampeFissePratica, TestiDiServizio) {
  EXPECT_TRUE(ImmobileResidenziale(QStringLiteral("A/2")));
  // A/10 belongs to group A and is still not residential, so looking at the letter alone would not
  // do.
  EXPECT_FALSE(ImmobileResidenziale(QStringLiteral("A/10")));
  EXPECT_FALSE(ImmobileResidenziale(QStringLiteral("C/1")));
  // The floor codes are those of the K factors above, where 2 has the factor 0.2; code 0, no floor
  // indicated, has no text.
  EXPECT_EQ(TestoPianoOMI(2), QStringLiteral("Terreno"));
  EXPECT_EQ(TestoPianoOMI(0), QString());
  EXPECT_EQ(CodiceFiscaleRaggruppato(QStringLiteral("RSSMRA80A01H501U")), QStringLiteral("RSS MRA 80A01 H501U"));
  EXPECT_EQ(CodiceFiscaleRaggruppato(QStringLiteral("RSSMRA80A01H501U"), true), QStringLiteral("RSS MRA 80A01 H501 U"));
  // An eleven-digit number is not a personal code and comes back ungrouped.
  EXPECT_EQ(CodiceFiscaleRaggruppato(QStringLiteral("01234567890")), QStringLiteral("01234567890"));
  EXPECT_EQ(TestoArchivioStorico(QStringLiteral("123"), QDate(2024, 3, 5)), QStringLiteral(" Archivio n. 123 in data 5 marzo 2024"));
  EXPECT_EQ(TestoArchivioStorico(QStringLiteral("123"), {}), QStringLiteral(" Archivio n. 123"));
  // The values are positional: assigned user 1, executing user 2, due date, completion date.
  // Neighbours share a type, so reordering the struct's fields would swap them without a compile
  // error.
  const RigaIterStampa entrambi{1, 0, {}, {}, 0, 1, 2, QDate(2021, 3, 5), QDate(2021, 3, 10)};
  const QHash<qint64, QString> utenti{{1, QStringLiteral("ANNA")}, {2, QStringLiteral("LUCA")}};
  // With both users known, the completed task wins over the assignment.
  EXPECT_EQ(TestoUtenteIter(entrambi, utenti), QStringLiteral("FATTO DA LUCA IL 10/03/2021"));
  // User 9 is not in the table and there is no completion date, so the text falls back to the
  // assignment and its due date.
  EXPECT_EQ(TestoUtenteIter({1, 0, {}, {}, 0, 1, 9, QDate(2021, 3, 5), {}}, utenti), QStringLiteral("ASSEGNATO A ANNA SCADE IL 05/03/2021"));
  EXPECT_EQ(TestoUtenteIter({1, 0, {}, {}, 0, 7, 9, {}, {}}, utenti), QString());
}

}  // namespace
}  // namespace prova
