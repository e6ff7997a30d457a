// What the practice form shows by kind and rights, the parties' list text, and the
// action list the register addresses by position.

#include "practices/form/AzioniPratica.h"
#include "practices/form/RegolePratica.h"

#include <gtest/gtest.h>

using namespace practices;
using P = PaginaPratica;

namespace {

// Builds a string of sixteen rights, all '7', and overwrites the given ones. Functions are
// numbered from 1, so {12, '0'} changes index 11; a number outside 1 to 16 would index out of the
// string.
QString permessiCon(std::initializer_list<std::pair<int, char>> cifre) {
  QString p = QStringLiteral("7777777777777777");
  for (auto [f, c] : cifre) p[f - 1] = QLatin1Char(c);
  return p;
}

// One kind of practice and what its form must show. A negative tipo marks the special kinds in the
// table; 0 and 3 are ordinary practices.
struct CasoPagine {
  const char* nome;
  int tipo;
  // Whether the practice has building practice rows.
  bool edilizie;
  QList<P> proprie;  // pages shown beyond the five every practice has with full rights
  QStringList qualita;
  // The column for the degree of kinship, the column for possession and the will panel, in this
  // order.
  bool grado, possesso, testamento;
};

class PaginePerTipo : public ::testing::TestWithParam<CasoPagine> {};

// Full rights are used throughout, so a difference between cases comes only from the kind and the
// building practice flag.
TEST_P(PaginePerTipo, PagineColonneEQualita) {
  const CasoPagine& c = GetParam();
  const AspettoPratica a = AspettoPerTipo(c.tipo, c.edilizie, DirittiPratica::daPermessi(permessiCon({})));
  // Pages expected for every kind in the table; the case adds its own to them.
  QList<P> attese{P::DatiGenerali, P::Immobili, P::Iter, P::Documenti, P::Repertorio, P::Contatti, P::AnalisiEconomica};
  for (P p : c.proprie) attese << p;
  // Goes through every page index, so a page shown by mistake fails just like one that is missing.
  for (int p = 0; p < NumeroPaginePratica; ++p) EXPECT_EQ(a.pagina[p], attese.contains(P(p))) << "pagina " << p;
  EXPECT_EQ(a.qualita, c.qualita);
  EXPECT_EQ(a.colonnaGradoParentela, c.grado);
  EXPECT_EQ(a.colonnaPossesso, c.possesso);
  EXPECT_EQ(a.pannelloTestamento, c.testamento);
}

// Comparison of string lists is by position, so the order of the entries is part of what is
// checked.
const QStringList kQualitaStandard = {"affittuario", "coniuge", "comproprietaria", "comproprietario", "de cuius",
                                      "erede", "legatario", "proprietaria", "proprietario"};
const QStringList kQualitaSuccessione = {"de cuius", "erede", "legatario"};

// The building practice flag adds its page for kind 3 but not for -1. Kinds -2 and -6 differ only
// in the will panel. The last argument turns nome into the test's name, which gtest requires to be
// unique and without blanks.
INSTANTIATE_TEST_SUITE_P(
    Tipi, PaginePerTipo,
    ::testing::Values(
        CasoPagine{"Locazione", -1, false, {P::DatiContratto}, {"conduttore", "locatore"}, false, true, false},
        // A lease never shows building practices, even with rows of them.
        CasoPagine{"LocazioneConEdilizie", -1, true, {P::DatiContratto}, {"conduttore", "locatore"}, false, true, false},
        CasoPagine{"Successione", -2, false, {P::Successione}, kQualitaSuccessione, true, false, false},
        CasoPagine{"SuccessioneTestamento", -6, false, {P::Successione}, kQualitaSuccessione, true, false, true},
        CasoPagine{"Perizia", -8, false, {P::Perizia}, kQualitaStandard, false, false, false},
        CasoPagine{"PropriaSenzaEdilizie", 0, false, {}, kQualitaStandard, false, false, false},
        CasoPagine{"PropriaConEdilizie", 3, true, {P::PraticheEdilizie}, kQualitaStandard, false, false, false}),
    [](const auto& caso) { return std::string(caso.param.nome); });

// The rights string of a user and the panels, pages and edit right it must give.
struct CasoDiritti {
  const char* nome;
  QString permessi;
  bool analisi, preventiviVisibili, preventiviAbilitati, spese, parcelle, contatti, repertorio, modifica;
};

class DirittiForm : public ::testing::TestWithParam<CasoDiritti> {};

// Kind 0 without building practices is fixed, so only the rights vary. The edit right is read from
// the decoded rights, the other expectations from the form's appearance.
TEST_P(DirittiForm, PannelliEPagine) {
  const CasoDiritti& c = GetParam();
  const DirittiPratica d = DirittiPratica::daPermessi(c.permessi);
  const AspettoPratica a = AspettoPerTipo(0, false, d);
  EXPECT_EQ(a.visibile(P::AnalisiEconomica), c.analisi);
  EXPECT_EQ(a.preventiviVisibili, c.preventiviVisibili);
  EXPECT_EQ(a.preventiviAbilitati, c.preventiviAbilitati);
  EXPECT_EQ(a.pannelloSpese, c.spese);
  EXPECT_EQ(a.paginaParcelle, c.parcelle);
  EXPECT_EQ(a.visibile(P::Contatti), c.contatti);
  EXPECT_EQ(a.visibile(P::Repertorio), c.repertorio);
  EXPECT_EQ(d.modifica, c.modifica);
}

// Digit 12 has three outcomes: 0 hides the analysis and the estimates, 1 shows them with the
// estimates disabled, 7 enables them. An eleven-digit string lacks functions 12, 13 and 16, so
// analysis, estimates, expenses and repertory go, while contacts, governed by digit 5, remain.
INSTANTIATE_TEST_SUITE_P(
    Cifre, DirittiForm,
    ::testing::Values(CasoDiritti{"Tutti", permessiCon({}), true, true, true, true, true, true, true, true},
                      CasoDiritti{"Analisi0", permessiCon({{12, '0'}}), false, false, false, true, true, true, true, true},
                      CasoDiritti{"Analisi1", permessiCon({{12, '1'}}), true, true, false, true, true, true, true, true},
                      CasoDiritti{"SenzaImputazione", permessiCon({{13, '0'}}), true, true, true, false, true, true, true, true},
                      CasoDiritti{"SenzaParcelle", permessiCon({{9, '0'}}), true, true, true, true, false, true, true, true},
                      CasoDiritti{"SenzaRegistro", permessiCon({{5, '0'}, {16, '0'}}), true, true, true, true, true, false,
                                  false, true},
                      CasoDiritti{"PraticheSoloVisione", permessiCon({{8, '1'}}), true, true, true, true, true, true, true,
                                  false},
                      // A string too short for a function grants nothing of it.
                      CasoDiritti{"StringaCorta", QStringLiteral("77777777777"), false, false, false, false, true, true,
                                  false, true}),
    [](const auto& caso) { return std::string(caso.param.nome); });

// Checks both sides of the limit: 248 characters come back whole, 256 are cut.
TEST(TestoParti, TagliatoOltre250Caratteri) {
  EXPECT_EQ(TestoPartiPratica({}), QString());
  EXPECT_EQ(TestoPartiPratica({"ROSSI MARIO", "BIANCHI ANNA"}), QStringLiteral("ROSSI MARIO; BIANCHI ANNA"));
  // 25 names of 8 characters joined by "; ": exactly 248 characters stay whole.
  QStringList nomi;
  // The number is padded to two digits, so each name has 4 + 2 + 2 = 8 characters; with 24
  // separators of two, 200 + 48 = 248.
  for (int i = 0; i < 25; ++i) nomi << QStringLiteral("NOME%1XX").arg(i % 10, 2, 10, QLatin1Char('0'));
  EXPECT_EQ(TestoPartiPratica(nomi).size(), 248);
  // Two characters of separator and six of name bring the full text to 256, over the limit.
  nomi << QStringLiteral("ULTIMO");
  const QString t = TestoPartiPratica(nomi);
  // A cut text keeps its first 245 characters and gains the four of " ...", hence 249, even if the
  // cut falls inside a name.
  EXPECT_EQ(t.size(), 249);
  EXPECT_TRUE(t.endsWith(QStringLiteral(" ...")));
  EXPECT_EQ(t.left(245), nomi.join(QStringLiteral("; ")).left(245));
}

// Positions count from 1 and callers send them as plain numbers, so inserting or moving an action
// in the middle of the list would make those numbers run a different one.
TEST(ElencoAzioni, PosizioniENomi) {
  // The positions the main window's print buttons send, and the ends of the list.
  const std::pair<int, const char*> casi[] = {
      {1, "ActionTAGLIA"}, {9, "ActionSPOSTAGIU"}, {11, "ActionVISUALIZZAEDITOR"}, {19, "ActionAPPENDIADEMPIMENTOARCHIVIO"},
      {24, "ActionSTAMPACOPERTINAA4DORSINO"}, {25, "ActionSTAMPACOPERTINAA4"}, {26, "ActionSTAMPACOPERTINASEMPLIFICATO"},
      {27, "ActionSTAMPARIEPILOGOECONOMICOPRATICA"}, {28, "ActionSTAMPAITER"}, {29, "ActionSTAMPABROGLIACCIO"},
      {32, "ActionSTAMPASPESEPRESTAZIONI"}, {34, "ActionSTAMPACOPERTINAINTERNA"}, {36, "ActionSTAMPAORGANIGRAMMA"},
      {37, "ActionAPPENDINUOVAPARTE"}, {39, "ActionSTAMPAPREVENTIVO"}, {43, "ActionSTAMPACOPERTINE"},
      {44, "ActionSTAMPA_SCIA"}, {50, "ActionSTAMPAELENCOCONTATTIPRATICA"}, {53, "ActionESPORTAZIONEKOPRX"},
      {59, "ActionSTAMPA_ASSEVERAZIONE_CILA"}, {60, "ActionAPPENDIINCOMBEZAARC"}, {61, "ActionSVUOTAITERSP"}};
  for (auto [n, nome] : casi) EXPECT_EQ(NomeAzionePratica(n), QLatin1String(nome)) << n;
  // 0 and 62 lie just outside the list of 61 and give an empty name.
  EXPECT_TRUE(NomeAzionePratica(0).isEmpty());
  EXPECT_TRUE(NomeAzionePratica(62).isEmpty());
  // The last enumerator equals the number of actions, which keeps the enum aligned with the
  // positions counted from 1.
  EXPECT_EQ(int(AzionePratica::SVUOTAITERSP), NumeroAzioniPratica);
  EXPECT_EQ(ScorciatoiaAzionePratica(int(AzionePratica::DUPLICA)), QKeySequence(Qt::Key_F7));
  EXPECT_EQ(ScorciatoiaAzionePratica(int(AzionePratica::APPENDIINCOMBEZAARC)),
            QKeySequence(Qt::CTRL | Qt::SHIFT | Qt::Key_Insert));
  EXPECT_EQ(ScorciatoiaAzionePratica(int(AzionePratica::SPOSTAGIU)), QKeySequence(Qt::CTRL | Qt::Key_PageDown));
  // An action without a shortcut gives an empty key sequence.
  EXPECT_TRUE(ScorciatoiaAzionePratica(int(AzionePratica::STAMPA)).isEmpty());
}

}  // namespace
