// The subject lists: the column groups and their widths and the lists rendered to
// PDF by their routine and read back, on both engines (the dialog's moves and print, the fit test,
// the rights and the year asked, from the sign-in: TestPercorsoElenchi.cpp).
#include "AmbienteStampe.h"
#include "subjects/prints/ColonneElenco.h"
#include "subjects/prints/StampaElenchi.h"
#include "subjects/prints/StampaElenchiForm.h"
#include "subjects/prints/AzioniStampe.h"
#include "subjects/prints/SoggettiStampa.h"

#include <QComboBox>
#include <gtest/gtest.h>

using namespace subjects::prints;

namespace {

// Checks the subject lists at two levels: the column and text rules as plain functions, then whole
// lists printed to PDF and read back. The fixtures build on each other: Elenchi adds three
// subjects to the archive, and ElenchiEconomici adds their documents, whose signed sums decide the
// amounts and who is listed. A printed list is followed through the opener's record of files, so
// the checks read the PDF the program last handed to the viewer. W is the width in mm that the
// column fractions are taken from.
constexpr double W = 267;

TEST(ColonneElenco, LarghezzeEAdattamento) {
  // The initial choice: 1/6.8 + (1/12 + 1/7 + 1/32) + (1/5 + 1/20 + 1/7 + 1/32) of W are fixed.
  const ColonneElenco iniziale = GestioneColonne(GruppiSceltiIniziali(), W);
  // Eight fixed columns plus the name column make the nine names checked below. The name column
  // takes what is left: 267 * (1 - 0.8286) is about 45.8 mm.
  const double fissi = 1 / 6.8 + 1. / 12 + 1. / 7 + 1. / 32 + 1. / 5 + 1. / 20 + 1. / 7 + 1. / 32;
  EXPECT_NEAR(fissi, 0.8286, 1e-4);
  EXPECT_TRUE(iniziale.stampabile);
  ASSERT_EQ(iniziale.nomi.size(), 9);
  EXPECT_EQ(iniziale.nomi[0], QStringLiteral("COGNOME-RAGSOC;NOME|COGNOME-RAGSOC"));
  EXPECT_NEAR(iniziale.larghezzeRisolte(W)[0], W * (1 - fissi), 1e-9);  // about 45.8 mm
  EXPECT_NEAR(iniziale.larghezzeRisolte(W)[1], W / 6.8, 1e-9);
  EXPECT_EQ(iniziale.titoli, (QStringList{"Nominativo", "Cod. Fis / P. Iva", "Dati di nascita", "Dati di residenza"}));
  EXPECT_NEAR(iniziale.larghezzeTitoliRisolte(W)[3], W / 5 + W / 20 + W / 7 + W / 32, 1e-9);

  // Every group: about 1.96 W, refused.
  const ColonneElenco tutti = GestioneColonne(GruppiDisponibiliIniziali(true) + GruppiSceltiIniziali(), W);
  // A choice that is too wide is still fully measured: dimensione and the title widths stay
  // readable, and only stampabile turns false.
  EXPECT_FALSE(tutti.stampabile);
  EXPECT_NEAR(tutti.dimensione / W, 1.96, 0.01);
  EXPECT_NEAR(tutti.larghezzeTitoli[3], 2 * W / 7 + W / 6 + 2 * W / 20 + W / 32 + W / 8, 1e-9);

  // Without the name group no column takes the rest.
  const ColonneElenco senzaNome = GestioneColonne({GruppoCodice, GruppoNote}, W);
  // In larghezze a 0 marks the column that takes the rest, and larghezzeRisolte puts the real
  // width in its place. With no name group there must be no such mark.
  EXPECT_FALSE(senzaNome.larghezze.contains(0.0));
  EXPECT_TRUE(senzaNome.stampabile);
  // Fixed columns adding up to W exactly fit, and leave the name column nothing.
  const ColonneElenco pari = GestioneColonne({GruppoNominativo, GruppoNote, GruppoNote, GruppoNote}, W);
  EXPECT_TRUE(pari.stampabile);
  EXPECT_NEAR(pari.larghezzeRisolte(W)[0], 0, 1e-9);
}

// A column name is a small formula: the fields left of the bar serve a natural person, those on
// its right a legal one, and a semicolon joins fields with a blank. $ORDER$ stands for the row
// number passed in, here 4.
TEST(ColonneElenco, TestiComposti) {
  struct Caso {
    const char* nome;
    QVariantMap campi;
    const char* atteso;
  };
  // Both the home and the registered-office fields are filled, so a formula that took the wrong
  // side of the bar would give a visibly different text.
  const QVariantMap persona{{"NATURA", "PERSONA FISICA"}, {"COGNOME-RAGSOC", "Rossi"}, {"NOME", "Mario"},
                            {"IDIRES", "Via Roma"},        {"NCIVICODIRES", ""},      {"ISEDELEG", "Via Sede"},
                            {"CODFIS", "RSSMRA80A01H501U"}, {"PIVA", "01234567890"}};
  QVariantMap ditta = persona;
  ditta[QStringLiteral("NATURA")] = QStringLiteral("PERSONA GIURIDICA");
  ditta[QStringLiteral("NCIVICOSEDELEG")] = QStringLiteral("12");
  // With the street empty and the number 7 the result must be "7", without a leading blank: empty
  // fields are left out before joining.
  QVariantMap soloCivico = persona;
  soloCivico[QStringLiteral("IDIRES")] = QString();
  soloCivico[QStringLiteral("NCIVICODIRES")] = QStringLiteral("7");
  const Caso casi[] = {
      {"COGNOME-RAGSOC;NOME|COGNOME-RAGSOC", persona, "Rossi Mario"},
      {"COGNOME-RAGSOC;NOME|COGNOME-RAGSOC", ditta, "Rossi"},
      {"CODFIS|PIVA", persona, "RSSMRA80A01H501U"},
      {"CODFIS|PIVA", ditta, "01234567890"},
      {"IDIRES;NCIVICODIRES|ISEDELEG;NCIVICOSEDELEG", persona, "Via Roma"},  // no trailing blank
      {"IDIRES;NCIVICODIRES|ISEDELEG;NCIVICOSEDELEG", soloCivico, "7"},
      {"IDIRES;NCIVICODIRES|ISEDELEG;NCIVICOSEDELEG", ditta, "Via Sede 12"},
      {"$ORDER$", persona, "4"},
  };
  for (const Caso& c : casi) {
    // A field missing from the map reads as an empty string, the same as one present but blank.
    const LettoreCampo campo = [&](const QString& f) { return c.campi.value(f).toString(); };
    EXPECT_EQ(TestoColonna(QString::fromLatin1(c.nome), campo, 4), QString::fromUtf8(c.atteso)) << c.nome;
  }
}

// The sign tells how a document enters the sums: +1 for fee notes and suppliers' credit notes, -1
// for purchases and credit notes to clients, 0 for what is not counted. "Avviso di parcella" must
// stay 0 although it contains the word for a fee note.
TEST(ColonneElenco, SegniRigheEAnni) {
  EXPECT_EQ(SegnoDocumento(QStringLiteral("Parcella emessa")), 1);
  EXPECT_EQ(SegnoDocumento(QStringLiteral("Nota di credito da fornitore")), 1);
  EXPECT_EQ(SegnoDocumento(QStringLiteral("Fattura passiva")), -1);
  EXPECT_EQ(SegnoDocumento(QStringLiteral("Nota di credito a cliente")), -1);
  EXPECT_EQ(SegnoDocumento(QStringLiteral("Preventivo")), 0);
  EXPECT_EQ(SegnoDocumento(QStringLiteral("Avviso di parcella")), 0);
  // Two lines are needed only when both codes are present and differ; equal codes, or a single
  // one, take one line.
  EXPECT_EQ(RigheCodiciSoggetto(QStringLiteral("01234567890"), QStringLiteral("01234567890")), 1);
  EXPECT_EQ(RigheCodiciSoggetto(QStringLiteral("01234567890"), QStringLiteral("RSSMRA80A01H501U")), 2);
  EXPECT_EQ(RigheCodiciSoggetto(QString(), QStringLiteral("RSSMRA80A01H501U")), 1);
  const QStringList anni = AnniSelezionabili(2026);
  // "TUTTI" plus the years 2006 to 2026 make 1 + 21 = 22 entries. A current year before 2006
  // leaves "TUTTI" alone.
  EXPECT_EQ(anni.size(), 22);
  EXPECT_EQ(anni.first(), QStringLiteral("TUTTI"));
  EXPECT_EQ(anni[1], QStringLiteral("2006"));
  EXPECT_EQ(anni.last(), QStringLiteral("2026"));
  EXPECT_EQ(AnniSelezionabili(2005), QStringList{QStringLiteral("TUTTI")});
}

class Elenchi : public prova::Stampe {
 protected:
  void SetUp() override {
    prova::Stampe::SetUp();
    // A fatal failure or a skip in the base SetUp returns only from that call, so it is tested
    // here before the archive is used.
    if (HasFatalFailure() || IsSkipped()) return;
    // Each subject carries a trap: Rossi also has an office address and Alfa a home address that
    // must not be printed, Alfa's two codes are equal, and Bianchi has no birth date.
    rossi = soggetto(QStringLiteral("Rossi"),
                     {{"NOME", "Mario"}, {"NATURA", "PERSONA FISICA"}, {"CODICEUTENTE", "7"}, {"CODFIS", "RSSMRA80A01H501U"},
                      {"DDINAS", QDate(1980, 1, 1)}, {"LDINAS", "Roma"}, {"PDINAS", "RM"}, {"IDIRES", "Via Roma"},
                      {"NCIVICODIRES", "5"}, {"CAPDIRES", "47121"}, {"LDIRES", "Forlì"}, {"PDIRES", "FC"},
                      {"ISEDELEG", "Via Sede"}, {"CLIENTI", "SI"}});
    alfa = soggetto(QStringLiteral("Alfa Srl"),
                    {{"NATURA", "PERSONA GIURIDICA"}, {"CODICEUTENTE", "8"}, {"PIVA", "01234567890"},
                     {"CODFIS", "01234567890"}, {"ISEDELEG", "Corso Italia"}, {"LSEDELEG", "Milano"}, {"PSEDELEG", "MI"},
                     {"IDIRES", "Via Casa"}, {"FORNITORI", "SI"}});
    bianchi = soggetto(QStringLiteral("Bianchi"), {{"NOME", "Rosa"}, {"NATURA", "PERSONA FISICA"}, {"CODICEUTENTE", "9"},
                                                   {"LDINAS", "Lodi"}, {"PDINAS", "LO"}});
  }
  // All subjects as the page hands them to the list routines: the group, the current row.
  SoggettiStampa tutti() {
    // Reloads the table first, so that subjects a test added after SetUp are listed too. The
    // result points to the main window's table and does not own it.
    main->TableSOGGETTI.refresh();
    SoggettiStampa s;
    s.soggetti = &main->TableSOGGETTI;
    s.testoGruppo = QStringLiteral("TUTTI I SOGGETTI");
    s.corrente = main->TableSOGGETTI.currentKey();
    // Key 0 means there is no current row; the selection then stays empty.
    if (s.corrente) s.selezionati << s.corrente;
    return s;
  }
  qint64 rossi = 0, alfa = 0, bianchi = 0;
};

TEST_P(Elenchi, PiuPagine) {
  // The two-digit numbers make text order equal to numeric order, which puts "Zeta 39" on the last
  // page.
  for (int i = 0; i < 40; ++i) soggetto(QStringLiteral("Zeta %1").arg(i, 2, 10, QLatin1Char('0')));
  EseguiStampaElenchi(tutti(), 2, QStringLiteral("TUTTI"));
  const QStringList pagine = pagineAperte();
  // Fatal, because pagine.last() below needs a page; the list is empty when no PDF was opened.
  ASSERT_GE(pagine.size(), 2);
  const QString totale = QString::number(pagine.size());
  for (int i = 0; i < pagine.size(); ++i) {
    EXPECT_TRUE(pagine[i].contains(QStringLiteral("Pagina %1 di %2").arg(i + 1).arg(totale))) << i;
    EXPECT_TRUE(pagine[i].contains(QStringLiteral("NOMINATIVO / RAGIONE SOCIALE"))) << i;
  }
  EXPECT_TRUE(pagine.last().contains(QStringLiteral("Zeta 39")));
}

// Two years, four kinds and an estimate; sums worked out by hand.
class ElenchiEconomici : public Elenchi {
 protected:
  void SetUp() override {
    Elenchi::SetUp();
    if (HasFatalFailure() || IsSkipped()) return;
    documento(rossi, "Parcella emessa", QDate(2025, 3, 10), 1000, 220, 1220);
    documento(rossi, "Nota di credito a cliente", QDate(2025, 12, 31), 200, 44, 244);
    // The exempt 30 is part of the total: 500 + 110 + 30 = 640.
    documento(rossi, "Parcella emessa", QDate(2026, 1, 15), 500, 110, 640, 30);
    // An estimate has sign 0; its large amounts would show at once in any sum that took it in.
    documento(rossi, "Preventivo", QDate(2025, 6, 1), 9999, 9999, 9999);
    documento(alfa, "Fattura passiva", QDate(2025, 5, 5), 500, 0, 500);
    documento(alfa, "Nota di credito da fornitore", QDate(2026, 2, 2), 100, 22, 122);
  }
  // Returns the first line holding the name, with column gaps reduced to one blank. An amount of
  // zero prints as nothing, so it leaves no trace in the expected line; a missing name gives an
  // empty string.
  QString rigaDi(const QString& testo, const char* nome) {
    for (const QString& r : testo.split(QStringLiteral("\r\n")))
      if (r.contains(QLatin1String(nome))) return r.simplified();
    return {};
  }
};

TEST_P(ElenchiEconomici, SommePerAnnoETipo) {
  EseguiStampaElenchi(tutti(), 3, QStringLiteral("2025"));
  pdf::TestoPdf pdf;
  QString t = pagineAperte(&pdf).value(0);
  prova::salvaPagina(pdf, 1, "elenco-dati-economici");
  // 2025: 1,000 - 200 taxable, 220 - 44 VAT, 1,220 - 244 total; the supplier's purchase as a positive 500.
  EXPECT_EQ(rigaDi(t, "Rossi"), QStringLiteral("7 Rossi Mario RSSMRA80A01H501U 800,00 176,00 976,00"));
  EXPECT_EQ(rigaDi(t, "Alfa"), QStringLiteral("8 Alfa Srl 01234567890 500,00 500,00"));
  EXPECT_FALSE(t.contains(QStringLiteral("Bianchi")));  // no documents: all sums 0
  EXPECT_TRUE(t.contains(QStringLiteral("IMPORTO NON")));

  // Forgets the earlier file; otherwise a print that opened nothing would be checked against the
  // previous PDF.
  aperti.clear();
  // Rossi over both years: 1,000 - 200 + 500 = 1,300 taxable, 30 exempt, 220 - 44 + 110 = 286 VAT,
  // 1,220 - 244 + 640 = 1,616 total. Alfa's sums are -400, +22 and -378, yet all print without a
  // sign: each amount loses its own sign, the row is not negated as a whole.
  EseguiStampaElenchi(tutti(), 3, QStringLiteral("TUTTI"));
  t = pagineAperte().value(0);
  EXPECT_EQ(rigaDi(t, "Rossi"), QStringLiteral("7 Rossi Mario RSSMRA80A01H501U 1.300,00 30,00 286,00 1.616,00"));
  // -500 + 100 taxable, 22 VAT, -500 + 122 total.
  EXPECT_EQ(rigaDi(t, "Alfa"), QStringLiteral("8 Alfa Srl 01234567890 400,00 22,00 378,00"));

  // A fee note and its credit note cancel out: the subject leaves the list.
  documento(bianchi, "Parcella emessa", QDate(2025, 1, 1), 1000, 220, 1220);
  documento(bianchi, "Nota di credito a cliente", QDate(2025, 2, 1), 1000, 220, 1220);
  aperti.clear();
  EseguiStampaElenchi(tutti(), 3, QStringLiteral("2025"));
  EXPECT_FALSE(pagineAperte().value(0).contains(QStringLiteral("Bianchi")));
}

TEST_P(ElenchiEconomici, DatiAnagraficiPerAnno) {
  // With every year chosen, documents do not matter: Bianchi has none and is still listed.
  EseguiStampaElenchi(tutti(), 2, QStringLiteral("TUTTI"));
  pdf::TestoPdf pdf;
  QString t = pagineAperte(&pdf).value(0);
  prova::salvaPagina(pdf, 1, "elenco-dati-anagrafici");
  for (const char* atteso : {"nato a Roma (RM) il 01/01/1980", "residente in Forlì (FC), Via Roma 5",
                             "sede in Milano (MI), Corso Italia", "Bianchi Rosa", "nato a Lodi (LO)"})
    EXPECT_TRUE(t.contains(QString::fromUtf8(atteso))) << atteso << "\n" << t.toStdString();
  EXPECT_FALSE(t.contains(QStringLiteral("nato a Lodi (LO) il")));
  // The document dated 31 December 2025 counts for 2025 only; a year keeps the subjects with sums.
  aperti.clear();
  // Rossi stays for the January fee note and Alfa for the February credit note.
  EseguiStampaElenchi(tutti(), 2, QStringLiteral("2026"));
  t = pagineAperte().value(0);
  EXPECT_TRUE(t.contains(QStringLiteral("Rossi Mario")));
  EXPECT_TRUE(t.contains(QStringLiteral("Alfa Srl")));
  EXPECT_FALSE(t.contains(QStringLiteral("Bianchi")));
}

// The page's group selector is disabled in this product: a group other than all
// subjects is set here (the year asked on all subjects: TestPercorsoElenchi.cpp).
TEST_P(ElenchiEconomici, AzioniDellaPagina) {
  subjects::PaginaSoggetti& p = mostraPagina();
  // Fatal, because entry 3 is selected next and must exist.
  ASSERT_GT(p.LookupComboBoxGRUPPI->count(), 3);
  p.LookupComboBoxGRUPPI->setCurrentIndex(3);
  const QString gruppo = p.LookupComboBoxGRUPPI->currentText();
  esegui("ActionSTAMPAELENCODATIECONOMICI");
  EXPECT_EQ(shared::RisponditoreMessaggi::testi(),
            QStringList{QStringLiteral("La stampa è disponibile solo per i gruppi Clienti e Fornitori.")});
  // With nothing opened by the refused list, the single file counted further down can only come
  // from the personal-data list.
  EXPECT_TRUE(aperti.isEmpty());
  // Past the suppliers the personal-data list takes every year without asking.
  esegui("ActionSTAMPAELENCODATIANAGRAFICI");
  ASSERT_EQ(aperti.size(), 1);
  EXPECT_TRUE(pagineAperte().value(0).contains(QStringLiteral("ELENCO ") + gruppo));
}

// gtest runs a TEST_P suite only once it is instantiated, and by suite name, so the derived
// fixture needs its own line.
QUORLEN_SU_OGNI_MOTORE(Elenchi);
QUORLEN_SU_OGNI_MOTORE(ElenchiEconomici);

}  // namespace
