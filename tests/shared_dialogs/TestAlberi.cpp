/*
 * Checks the helpers that walk a parent/child table, look for a protocol number in a set of nodes,
 * work out the next order number and list a subject's files. Each test creates its table in the
 * fixture's archive, fills it with a handful of rows and compares the result with a list worked
 * out by hand. Where a helper moves the table's cursor or changes its index, the test also checks
 * that it is put back.
 */
#include "support/Ambiente.h"
#include "StampaQt.h"
#include "shared/dati/Alberi.h"

using namespace shared;

namespace {

class Alberi : public testsupport::ProvaArchivio {
 protected:
  void SetUp() override {
    testsupport::ProvaArchivio::SetUp();
    // A failed ASSERT in the base SetUp only returns from that function, so without this check the
    // table would be created on a session that may not be open.
    if (HasFatalFailure()) return;
    crea(testsupport::definizione("ITER", {{"IDUNICO", '+'}, {"PADRE", 'I'}, {"ORDINE", 'I'}, {"PROTOCOLLO", 'A', 30}},
                            {"*Primario:PADRE;ORDINE;IDUNICO", "CodIndex:IDUNICO"}));
  }
  // The ids are given explicitly, so parents can be named before they exist and the expected lists
  // can be written as literals.
  void nodo(int id, int padre, int ordine, const char* protocollo = "") {
    esegui(QStringLiteral("INSERT INTO ITER (IDUNICO, PADRE, ORDINE, PROTOCOLLO) VALUES (?, ?, ?, ?)"),
           {id, padre, ordine, QString::fromLatin1(protocollo)});
  }
};

// The tree is 1 with children 2 and 3, and 4 under 2; 5 is a separate root. A depth-first visit
// from 1 gives 1, 2, 4, 3.
TEST_P(Alberi, DiscendentiInOrdineDiVisita) {
  nodo(1, 0, 1);
  nodo(2, 1, 1);
  nodo(3, 1, 2);
  nodo(4, 2, 1);
  nodo(5, 0, 2);
  db::Table t;
  apri(t, "ITER", nullptr, "CodIndex");
  QStringList tutti;
  RaccogliDiscendenti(t, 1, tutti);
  EXPECT_EQ(tutti, (QStringList{"1", "2", "4", "3"}));
  EXPECT_EQ(t.indexName(), QStringLiteral("CodIndex"));  // put back

  db::Table perPadre;
  apri(perPadre, "ITER");
  QStringList daDataset;
  RaccogliDiscendentiDataSet(perPadre, 1, daDataset);
  EXPECT_EQ(daDataset, (QStringList{"1", "2", "4", "3"}));

  // A node without children yields itself, because the starting node is part of the result.
  QStringList foglia;
  RaccogliDiscendenti(t, 4, foglia);
  EXPECT_EQ(foglia, QStringList{"4"});
}

// Nodes 1 and 2 are each other's parent. The walk from 1 reaches 2, meets 1 again and must stop
// there, listing each once.
TEST_P(Alberi, UnCicloNeiDatiNonBlocca) {
  nodo(1, 2, 1);
  nodo(2, 1, 1);
  db::Table t;
  apri(t, "ITER");
  QStringList elenco;
  RaccogliDiscendentiDataSet(t, 1, elenco);
  EXPECT_EQ(elenco, (QStringList{"1", "2"}));
}

TEST_P(Alberi, ProtocolloNeiNodi) {
  nodo(1, 0, 1);
  nodo(2, 1, 1, "2019-IN-3");
  nodo(3, 1, 2);
  db::Table t;
  apri(t, "ITER");
  t.moveTo(2);
  EXPECT_FALSE(EsisteProtocolloInNodi(t, {}));
  EXPECT_FALSE(EsisteProtocolloInNodi(t, {"1", "3"}));
  EXPECT_TRUE(EsisteProtocolloInNodi(t, {"3", "2"}));
  EXPECT_EQ(t.recNo(), 2);  // position kept
}

struct CasoOrdine {
  const char* nome;
  QList<int> ordini;
  int atteso;
};
class Ordini : public testsupport::ProvaArchivio {};

TEST_P(Ordini, ProssimoOrdineSaltaLeRigheDiChiusura) {
  crea(testsupport::definizione("DETTAGLI", {{"IDUNICO", '+'}, {"PARCELLA", 'I'}, {"ORDINE", 'I'}},
                          {"*Primario:PARCELLA;ORDINE;IDUNICO"}));
  // The next number follows the highest ordinary one: 1, 2, 5 gives 6, gaps are not filled, and
  // 998 to 1000 are left out of the count.
  const QList<CasoOrdine> casi{{"ConChiusure", {1, 2, 5, 999, 1000}, 6},
                               {"SoloChiusure", {998, 1000}, 1},
                               {"Ordinarie", {1, 2, 3}, 4},
                               {"Vuota", {}, 1}};
  int parcella = 0;
  for (const CasoOrdine& c : casi) {
    // A parcella of its own for each case keeps the rows of earlier cases outside the range.
    ++parcella;
    for (int o : c.ordini) esegui(QStringLiteral("INSERT INTO DETTAGLI (PARCELLA, ORDINE) VALUES (?, ?)"), {parcella, o});
    db::Table t;
    apri(t, "DETTAGLI");
    t.setRange(parcella);
    t.first();
    const int posizione = t.recNo();
    EXPECT_EQ(ProssimoOrdine(t), c.atteso) << c.nome;
    EXPECT_EQ(t.recNo(), posizione) << c.nome;
  }
}

TEST_P(Ordini, PraticheDelSoggettoConRipetizioni) {
  crea(testsupport::definizione("PARTI", {{"IDUNICO", '+'}, {"IDPRATICA", 'I'}, {"IDSOGGETTO", 'I'}, {"ORDINE", 'I'}},
                          {"*Primario:IDPRATICA;ORDINE;IDUNICO", "SoggettiIndex:IDSOGGETTO"}));
  for (auto [pratica, soggetto] : QList<QPair<int, int>>{{10, 7}, {11, 8}, {10, 7}, {12, 7}})
    esegui(QStringLiteral("INSERT INTO PARTI (IDPRATICA, IDSOGGETTO, ORDINE) VALUES (?, ?, 1)"), {pratica, soggetto});
  // The 99 already in the list must survive, since results are appended. Subject 7 appears twice
  // on 10, and both are kept.
  QStringList elenco{"99"};
  ElencoPraticheSoggetto(7, elenco);
  elenco.sort();
  EXPECT_EQ(elenco, (QStringList{"10", "10", "12", "99"}));
}

QUORLEN_SU_OGNI_MOTORE(Alberi);
QUORLEN_SU_OGNI_MOTORE(Ordini);

}  // namespace
