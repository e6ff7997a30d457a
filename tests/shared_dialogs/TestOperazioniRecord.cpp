/*
 * Checks the record helpers by preparing small tables with SQL, calling a helper, and reading the
 * outcome back with SQL, from the helper's return value or from the open table. The parameterised
 * cases share one fixture that supplies the archive, the counters row and the ordered tree rows;
 * each case creates the tables it needs before calling anything. Row ids are not written in the
 * inserts, so the expected numbers depend on the order of insertion. The two plain cases at the
 * end need no archive and work in temporary folders.
 */
#include "support/Ambiente.h"
#include "StampaQt.h"
#include "shared/griglie/Griglie.h"
#include "shared/dati/OperazioniRecord.h"

#include <QComboBox>
#include <QDir>
#include <QSortFilterProxyModel>
#include <QStandardItemModel>
#include <QTableView>
#include <QTemporaryDir>

using namespace shared;

namespace {

class OperazioniRecord : public testsupport::ProvaArchivio {
 protected:
  // One row holds all the counters, a column each. The three start values differ on purpose: zero,
  // a number already in use, and null.
  void progressivi() {
    crea(testsupport::definizione("PROGRESSIVI", {{"IDUNICO", '+'}, {"SOGGETTI", 'I'}, {"PRATICHE", 'I'}, {"PROTOCOLLIIN", 'I'}}));
    esegui(QStringLiteral("INSERT INTO PROGRESSIVI (SOGGETTI, PRATICHE, PROTOCOLLIIN) VALUES (0, 4, NULL)"));
  }
  // The column name is pasted into the text because SQL cannot bind an identifier, so pass only
  // literal names here. A null counter reads as 0.
  qint64 contatore(const char* nome) {
    return db::scalar(dati(), QStringLiteral("SELECT %1 FROM PROGRESSIVI").arg(QString::fromLatin1(nome))).toLongLong();
  }
  // The ids come out as 1 to 4 in insertion order, and ordini() and the tests count on that. The
  // index starts with PADRE, which lets a range on one value hold the children of a single node,
  // already in ORDINE sequence.
  void righeOrdinate() {
    crea(testsupport::definizione("ITER", {{"IDUNICO", '+'}, {"PADRE", 'I'}, {"ORDINE", 'I'}},
                            {"*Primario:PADRE;ORDINE;IDUNICO"}));
    // node 10 with children a(1) b(2) c(3); node 20 with child d(1)
    for (auto [padre, ordine] : QList<QPair<int, int>>{{10, 1}, {10, 2}, {10, 3}, {20, 1}})
      esegui(QStringLiteral("INSERT INTO ITER (PADRE, ORDINE) VALUES (?, ?)"), {padre, ordine});
  }
  // The result is listed by id and not by current position: element 0 is id 1, element 3 is id 4.
  // After a move the rows keep their places in the list and only the numbers change.
  QList<int> ordini() {
    QList<int> o;
    for (int id = 1; id <= 4; ++id)
      o << db::scalar(dati(), QStringLiteral("SELECT ORDINE FROM ITER WHERE IDUNICO = ?"), {id}).toInt();
    return o;
  }
};

TEST_P(OperazioniRecord, ProgressivoSemplice) {
  progressivi();
  EXPECT_EQ(ProssimoProgressivo(QStringLiteral("SOGGETTI")), 1);
  EXPECT_EQ(ProssimoProgressivo(QStringLiteral("SOGGETTI")), 2);
  EXPECT_EQ(ProssimoProgressivo(QStringLiteral("PROTOCOLLIIN")), 1);  // a null counter starts from 1
  EXPECT_EQ(contatore("SOGGETTI"), 2);
  // The argument names a column, so text that is not a known counter must be turned away before it
  // reaches a statement. 0 is the answer for no number drawn, and the counter read afterwards is
  // still 2.
  EXPECT_EQ(ProssimoProgressivo(QStringLiteral("SOGGETTI; DROP TABLE PROGRESSIVI")), 0);
  EXPECT_EQ(ProssimoProgressivo(QStringLiteral("INESISTENTE")), 0);
  EXPECT_EQ(contatore("SOGGETTI"), 2);
}

TEST_P(OperazioniRecord, ProgressivoSaltaIValoriGiaUsati) {
  progressivi();
  crea(testsupport::definizione("PRATICHE", {{"IDUNICO", '+'}, {"PROGRESSIVO", 'A', 20}}));
  // The counter stands at 4, so the draw would give 5. With the check on, 5 and 6 are found in the
  // table and skipped, 7 is returned, and the counter is stored as 7 and not as 5.
  esegui(QStringLiteral("INSERT INTO PRATICHE (PROGRESSIVO) VALUES ('5')"));
  esegui(QStringLiteral("INSERT INTO PRATICHE (PROGRESSIVO) VALUES ('6')"));
  db::Table pratiche;
  apri(pratiche, "PRATICHE");
  ASSERT_TRUE(pratiche.append());
  EXPECT_EQ(ProssimoProgressivo(QStringLiteral("PRATICHE"), &pratiche, QStringLiteral("PROGRESSIVO"), true), 7);
  EXPECT_EQ(contatore("PRATICHE"), 7);
  // The number is already in the field but the record is left open in Edit, so the caller still
  // has to post it.
  EXPECT_EQ(pratiche.state(), db::DataSetState::Edit);
  EXPECT_EQ(pratiche.text(QStringLiteral("PROGRESSIVO")), QStringLiteral("7"));
  ASSERT_TRUE(pratiche.post());
  // Without the check the value is taken as drawn.
  ASSERT_TRUE(pratiche.append());
  EXPECT_EQ(ProssimoProgressivo(QStringLiteral("PRATICHE"), &pratiche, QStringLiteral("PROGRESSIVO"), false), 8);
  EXPECT_EQ(pratiche.text(QStringLiteral("PROGRESSIVO")), QStringLiteral("8"));
}

TEST_P(OperazioniRecord, ProgressivoDentroLaTransazioneDelChiamante) {
  progressivi();
  {
    // Leaving the block without a commit rolls everything back. The draw has to join this
    // transaction: if it committed by itself, the counter would read 1 below instead of 0.
    db::Transaction salvataggio(dati(), QStringLiteral("Salvataggio del soggetto"));
    EXPECT_EQ(ProssimoProgressivo(QStringLiteral("SOGGETTI")), 1);
    // the save fails: the number goes back with it
  }
  EXPECT_EQ(contatore("SOGGETTI"), 0);
  // A second workstation draws after the first: never the same number.
  QString errore;
  // A second session on the same archive moves the counter from 1 to 2 behind the first one's
  // back. The next draw must give 3; a value remembered from the previous draw would give 2 again.
  auto altra = archivio->nuovaSessione(QStringLiteral("Postazione2"), &errore);
  ASSERT_TRUE(altra) << errore.toStdString();
  EXPECT_EQ(ProssimoProgressivo(QStringLiteral("SOGGETTI")), 1);
  ASSERT_TRUE(altra->execute(QStringLiteral("UPDATE PROGRESSIVI SET SOGGETTI = SOGGETTI + 1")));
  EXPECT_EQ(ProssimoProgressivo(QStringLiteral("SOGGETTI")), 3);
}

TEST_P(OperazioniRecord, OrdineDaIdUnicoESpostamenti) {
  righeOrdinate();
  db::Table t;
  apri(t, "ITER");
  t.setRange(10);  // the children of node 10
  ASSERT_TRUE(t.locate(QStringLiteral("IDUNICO"), {2}));
  // Starting at the current row, orders 2 and 3 become 4 and 5, while id 1 before it and id 4
  // outside the range keep theirs. ORDINE is part of the index being walked, so a changed row
  // moves within it; each row must still be shifted once only, and the cursor must return to the
  // starting row.
  EXPECT_EQ(SpostaOrdineSuccessivi(t, QStringLiteral("ORDINE"), 2), 2);
  EXPECT_EQ(ordini(), (QList<int>{1, 4, 5, 1}));  // from b on, two places later
  EXPECT_EQ(t.currentKey(), 2);

  // Row 4 belongs to node 20 and cannot be located while the range on node 10 is in force.
  t.cancelRange();
  ASSERT_TRUE(t.locate(QStringLiteral("IDUNICO"), {4}));
  // The row takes its own id as its order: id 4 goes from 1 to 4, and the other rows are not
  // touched.
  ASSERT_TRUE(ImpostaOrdineDaIdUnico(t, QStringLiteral("IDUNICO"), QStringLiteral("ORDINE")));
  EXPECT_EQ(ordini(), (QList<int>{1, 4, 5, 4}));
}

TEST_P(OperazioniRecord, SpostaRigaTraFratelli) {
  righeOrdinate();
  db::Table t;
  apri(t, "ITER");
  // A failed ASSERT in here leaves only the lambda, not the test. The key is checked after each
  // move because the swap changes the row's place in the index, and the cursor has to follow the
  // row.
  auto sposta = [&](int id, bool su) {
    ASSERT_TRUE(t.locate(QStringLiteral("IDUNICO"), {id}));
    SpostaRecordInOrdine(t, su, QStringLiteral("PADRE"), QStringLiteral("ORDINE"), QStringLiteral("IDUNICO"));
    EXPECT_EQ(t.currentKey(), id);
  };
  sposta(1, true);  // first child of its node: nothing changes
  EXPECT_EQ(ordini(), (QList<int>{1, 2, 3, 1}));
  // Moving up exchanges the two order values: id 2 goes from 2 to 1 and id 1 from 1 to 2. No other
  // row is renumbered.
  sposta(2, true);
  EXPECT_EQ(ordini(), (QList<int>{2, 1, 3, 1}));
  t.refresh();
  sposta(3, false);  // last child of node 10: the next row belongs to node 20
  EXPECT_EQ(ordini(), (QList<int>{2, 1, 3, 1}));
  sposta(2, false);  // b is first now; down swaps it with a
  EXPECT_EQ(ordini(), (QList<int>{1, 2, 3, 1}));
}

TEST_P(OperazioniRecord, Sezionali) {
  crea(testsupport::definizione("SEZIONALI", {{"IDUNICO", '+'},
                                        {"DESCRIZIONE", 'A', 20},
                                        {"SIGLA", 'A', 2},
                                        {"SISTEMA", 'L'},
                                        {"PRDEFAULT", 'I'},
                                        {"OPZIONE1", 'I'},
                                        {"OPZIONE2", 'I'}}));
  const QString ins =
      QStringLiteral("INSERT INTO SEZIONALI (DESCRIZIONE, SIGLA, SISTEMA, PRDEFAULT, OPZIONE1, OPZIONE2) VALUES (?, ?, ?, ?, ?, ?)");
  esegui(ins, {QStringLiteral("Principale"), QStringLiteral("A"), true, 0, 2, 1});
  esegui(ins, {QStringLiteral("Note"), QString(), true, 1, 0, 0});
  esegui(ins, {QStringLiteral("Nascosto"), QString(), false, 0, 0, 0});
  esegui(ins, {QStringLiteral("Estero"), QStringLiteral("E"), false, 0, 1, 3});

  // Section 0 gives the same form as section 1. The options are applied in sequence: 2 adds the
  // year and 1 the SIGLA, so 2 then 1 makes 12/2019/A, while 1 then 3 makes 12/E for section 4.
  // Options at 0, or a section that does not exist, leave the bare number.
  EXPECT_EQ(NumeroDocumentoConSezionale(12, 0, QDate(2019, 3, 1)), QStringLiteral("12/2019/A"));
  EXPECT_EQ(NumeroDocumentoConSezionale(12, 4, QDate(2019, 3, 1)), QStringLiteral("12/E"));  // option 3 adds nothing
  EXPECT_EQ(NumeroDocumentoConSezionale(12, 2, QDate(2019, 3, 1)), QStringLiteral("12"));
  EXPECT_EQ(NumeroDocumentoConSezionale(12, 9, QDate(2019, 3, 1)), QStringLiteral("12"));
  // The mark alone does not decide: section 2 carries it and the answer is 1, the same as with no
  // mark at all. On section 4 the mark is followed.
  EXPECT_EQ(SezionaleDefault(), 1);  // section 2 marked default
  esegui(QStringLiteral("UPDATE SEZIONALI SET PRDEFAULT = 0"));
  EXPECT_EQ(SezionaleDefault(), 1);
  esegui(QStringLiteral("UPDATE SEZIONALI SET PRDEFAULT = 1 WHERE IDUNICO = 4"));
  EXPECT_EQ(SezionaleDefault(), 4);

  QComboBox combo;
  CaricaComboSezionali(&combo, true);
  // One entry for all sections, with 0 as its data, plus three of the four rows. The row left out,
  // Nascosto, has neither a SIGLA nor the SISTEMA flag; Note has the flag and Estero has a SIGLA.
  ASSERT_EQ(combo.count(), 4);
  EXPECT_EQ(combo.itemText(0), QStringLiteral("Tutti i sezionali"));
  EXPECT_EQ(combo.itemText(3), QStringLiteral("Estero"));
  EXPECT_EQ(combo.currentData().toInt(), 0);
  combo.setCurrentIndex(3);
  // The choice is kept by the id in the item data, not by position: without the leading entry
  // Estero moves from index 3 to index 2.
  CaricaComboSezionali(&combo, false);  // the chosen section stays chosen
  EXPECT_EQ(combo.count(), 3);
  EXPECT_EQ(combo.currentData().toInt(), 4);
  QComboBox nuova;
  CaricaComboSezionali(&nuova, false);
  // With no earlier choice the combo stands on section 1, even though the default section is 4 by
  // now.
  EXPECT_EQ(nuova.currentData().toInt(), 1);
}

TEST_P(OperazioniRecord, SottostatiEVocePerDescrizione) {
  crea(testsupport::definizione("SOTTOSTATI", {{"IDUNICO", '+'}, {"ORDINE", 'I'}, {"DESCRIZIONE", 'A', 100}}));
  esegui(QStringLiteral("INSERT INTO SOTTOSTATI (DESCRIZIONE) VALUES ('In attesa')"));
  esegui(QStringLiteral("INSERT INTO SOTTOSTATI (DESCRIZIONE) VALUES ('Sospesa')"));
  QComboBox combo;
  CaricaComboSottostati(&combo, true);
  // The leading empty entry makes three, so the id 2 is found at index 2.
  ASSERT_EQ(combo.count(), 3);
  EXPECT_EQ(combo.itemText(0), QString());
  EXPECT_EQ(combo.itemData(2).toInt(), 2);
  SelezionaVoceComboPerDescrizione(&combo, QStringLiteral("Sospesa"));
  EXPECT_EQ(combo.currentIndex(), 2);
  SelezionaVoceComboPerDescrizione(&combo, QStringLiteral("sospesa"));  // exact text only
  // An empty description is ignored. Entry 0 has empty text, so treating this as a normal search
  // would move the choice there.
  SelezionaVoceComboPerDescrizione(&combo, QString());
  EXPECT_EQ(combo.currentIndex(), 2);
}

// The last argument tells showing from closing. On showing, the stored state is returned, or the
// given one is stored if there is none yet; on closing, the given state replaces the stored one.
// The caller applies whatever comes back.
TEST_P(OperazioniRecord, StatoDeiControlli) {
  crea(testsupport::definizione("SETTAGGISTAMPE", {{"IDUNICO", '+'},
                                             {"IDUTENTE", 'I'},
                                             {"NOMEFORM", 'A', 100},
                                             {"NOMECOMPONENT", 'A', 100},
                                             {"STATUSSTRING", 'M'}},
                          {"*Primario:IDUTENTE;NOMEFORM;NOMECOMPONENT"}));
  const QString f = QStringLiteral("TSTAMPAFORM"), c = QStringLiteral("CHECKBOXLOGO");
  EXPECT_EQ(SalvaStatoControlli(3, f, c, QStringLiteral("1"), false), QStringLiteral("1"));   // first time: stored
  EXPECT_EQ(SalvaStatoControlli(3, f, c, QStringLiteral("0"), false), QStringLiteral("1"));   // shown: the stored one
  EXPECT_EQ(SalvaStatoControlli(3, f, c, QStringLiteral("0"), true), QStringLiteral("0"));    // closed: saved
  EXPECT_EQ(SalvaStatoControlli(4, f, c, QStringLiteral("X"), false), QStringLiteral("X"));   // per user
  // Four calls leave two rows, one for each user: saving again updates the row for the same user,
  // form and component instead of adding another.
  EXPECT_EQ(db::scalar(dati(), QStringLiteral("SELECT COUNT(*) FROM SETTAGGISTAMPE")).toInt(), 2);
}

TEST_P(OperazioniRecord, EliminaRigheSelezionate) {
  crea(testsupport::definizioneFabbrica(QStringLiteral("SOGGETTI")));
  // Each function has one digit, counted from 1: the ninth is 3 and stops the deletion for
  // function 9, while the 7 in eighth place lets function 8 get as far as the question.
  esegui(QStringLiteral("INSERT INTO SOGGETTI (PERMESSI) VALUES ('7777777737777777')"));  // function 9: modify only
  apri(main->TableUTENTECORRENTE, "SOGGETTI");
  crea(testsupport::definizione("TODOLIST", {{"IDUNICO", '+'}, {"DESCRIZIONE", 'A', 20}}));
  for (const char* d : {"a", "b", "c", "d"})
    esegui(QStringLiteral("INSERT INTO TODOLIST (DESCRIZIONE) VALUES (?)"), {QString::fromLatin1(d)});
  db::Table t;
  apri(t, "TODOLIST");
  // These items carry no key, so the selected view rows 1 and 3 stand for the table's second and
  // fourth records, b and d.
  QStandardItemModel modello(4, 1);
  QTableView griglia;
  griglia.setModel(&modello);
  griglia.setSelectionBehavior(QAbstractItemView::SelectRows);
  griglia.setSelectionMode(QAbstractItemView::MultiSelection);
  griglia.selectRow(1);
  griglia.selectRow(3);
  const QString una = QStringLiteral("Eliminare la voce?"), piu = QStringLiteral("Eliminare le voci selezionate?");

  EXPECT_FALSE(EliminaRigheSelezionate(t, &griglia, una, piu, 9));  // no delete right: nothing, no message
  EXPECT_TRUE(RisponditoreMessaggi::mostrati().isEmpty());
  // The answer has to be queued before the call, because the question is asked and answered inside
  // it.
  RisponditoreMessaggi::accodaRisposta(Pulsante::Cancel);
  EXPECT_FALSE(EliminaRigheSelezionate(t, &griglia, una, piu, 8));
  ASSERT_EQ(RisponditoreMessaggi::mostrati().size(), 1);
  // Two rows are selected, so the plural text is used, and Cancel is the preselected button.
  EXPECT_EQ(RisponditoreMessaggi::mostrati()[0].testo, piu);
  EXPECT_EQ(RisponditoreMessaggi::mostrati()[0].predefinito, Pulsante::Cancel);
  RisponditoreMessaggi::accodaRisposta(Pulsante::OK);
  EXPECT_TRUE(EliminaRigheSelezionate(t, &griglia, una, piu, -1));
  EXPECT_EQ(db::scalar(dati(), QStringLiteral("SELECT COUNT(*) FROM TODOLIST WHERE DESCRIZIONE IN ('a', 'c')")).toInt(), 2);
  EXPECT_EQ(t.recordCount(), 2);
  // No question: the focused row goes at once.
  RisponditoreMessaggi::azzera();
  t.first();
  EXPECT_TRUE(EliminaRigheSelezionate(t, &griglia, QString(), QString(), -1));
  EXPECT_TRUE(RisponditoreMessaggi::mostrati().isEmpty());
  EXPECT_EQ(t.recordCount(), 1);
}

// The rows go by the keys the view shows, through its sorting proxy; with nothing
// selected, the grid's focused row.
TEST_P(OperazioniRecord, EliminaRigheSelezionatePerChiave) {
  crea(testsupport::definizione("TODOLIST", {{"IDUNICO", '+'}, {"DESCRIZIONE", 'A', 20}}));
  for (const char* d : {"a", "b", "c", "d"})
    esegui(QStringLiteral("INSERT INTO TODOLIST (DESCRIZIONE) VALUES (?)"), {QString::fromLatin1(d)});
  db::Table t;
  apri(t, "TODOLIST");
  QStandardItemModel modello;
  for (t.first(); !t.eof(); t.next()) {
    auto* voce = new QStandardItem(t.text(QStringLiteral("DESCRIZIONE")));
    // The key travels with the item, and the proxy hands it on unchanged, so a view row leads to
    // its record whatever the sorting.
    voce->setData(t.currentKey(), RuoloChiave);
    modello.appendRow(voce);
  }
  QSortFilterProxyModel ordinato;
  ordinato.setSourceModel(&modello);
  ordinato.sort(0, Qt::DescendingOrder);  // d c b a
  QTableView griglia;
  griglia.setModel(&ordinato);
  griglia.setSelectionBehavior(QAbstractItemView::SelectRows);
  griglia.setSelectionMode(QAbstractItemView::MultiSelection);
  // View rows 0 and 2 are d and b. Taken as table positions they would be a and c, so the check on
  // the two survivors tells the two readings apart.
  griglia.selectRow(0);  // d
  griglia.selectRow(2);  // b
  t.first();
  EXPECT_TRUE(EliminaRigheSelezionate(t, &griglia, QString(), QString(), -1));
  EXPECT_EQ(db::scalar(dati(), QStringLiteral("SELECT COUNT(*) FROM TODOLIST WHERE DESCRIZIONE IN ('a', 'c')")).toInt(), 2);
  EXPECT_EQ(t.recordCount(), 2);

  griglia.selectionModel()->clearSelection();
  // In multi-selection mode setting the current index also selects it, hence the second
  // clearSelection(). That call empties the selection but keeps the current index, which leaves a
  // focused row with nothing selected.
  griglia.setCurrentIndex(ordinato.index(1, 0));  // c, among d c b a still shown
  griglia.selectionModel()->clearSelection();
  t.first();  // the table stands on a
  EXPECT_TRUE(EliminaRigheSelezionate(t, &griglia, QString(), QString(), -1));
  EXPECT_EQ(db::scalar(dati(), QStringLiteral("SELECT DESCRIZIONE FROM TODOLIST")).toString(), QStringLiteral("a"));
}

TEST_P(OperazioniRecord, CartellaDelProtocollo) {
  QTemporaryDir base;
  crea(testsupport::definizione("IMPOSTAZIONI", {{"IDUNICO", '+'}, {"TIPODIRBASEPROT", 'I'}, {"PROTOCOLLIPATH", 'A', 250}}));
  esegui(QStringLiteral("INSERT INTO IMPOSTAZIONI (TIPODIRBASEPROT, PROTOCOLLIPATH) VALUES (1, ?)"), {base.path()});
  struct Caso {
    const char* codice;
    const char* cartella;  // under the base, "" = none
  };
  // A code may begin with the year or with the kind, and its parts become nested folders with the
  // digits kept as written, leading zeros included. A year followed only by a number is refused,
  // and so are codes with dots, slashes or spaces, which could otherwise lead outside the base
  // folder.
  const QList<Caso> casi{{"2019-IN-15", "2019/IN/15"},      {"2019-DOCFA", "2019/DOCFA"}, {"2019-PLANIMETRIE", "2019/PLANIMETRIE"},
                         {"2019-15", ""},                   {"", ""},                     {"2019-..-15", ""},
                         {"2019-IN/../../x-15", ""},        {"A-B-C-D", ""},              {"IN-2021-000125", "IN/2021/000125"},
                         {"IN-2021-../x", ""},              {"IN- 2021-000001", ""},      {"OUT-2021-1000000", "OUT/2021/1000000"}};
  for (const Caso& c : casi) {
    const QString atteso = *c.cartella ? base.path() + QLatin1Char('/') + QString::fromLatin1(c.cartella) : QString();
    EXPECT_EQ(CartellaProtocollo(QString::fromLatin1(c.codice)), atteso) << c.codice;
    if (!atteso.isEmpty()) {
      // The temporary base starts empty, so the folder can exist only because the call created it.
      EXPECT_TRUE(QDir(atteso).exists()) << c.codice;
    }
  }
}

TEST_P(OperazioniRecord, CopiaStudiDiSettore) {
  crea(testsupport::definizione("FATTURE", {{"IDUNICO", '+'}, {"ANNO", 'I'}, {"TIPODOCUMENTO", 'A', 40}, {"TIPOPARCELLA", 'A', 1}}));
  crea(testsupport::definizione("DETTAGLI", {{"IDUNICO", '+'},
                                       {"PARCELLA", 'I'},
                                       {"ORDINE", 'I'},
                                       {"SS_AREE", 'A', 7},
                                       {"SS_ATTIVITA", 'A', 7},
                                       {"SS_COMPLEMENTARI", 'A', 7}}));
  const QString fattura = QStringLiteral("INSERT INTO FATTURE (ANNO, TIPODOCUMENTO, TIPOPARCELLA) VALUES (?, ?, ?)");
  esegui(fattura, {2019, QStringLiteral("Parcella emessa"), QStringLiteral("1")});   // 1: copied
  esegui(fattura, {2018, QStringLiteral("Parcella emessa"), QStringLiteral("1")});   // 2: other year
  esegui(fattura, {2019, QStringLiteral("Parcella emessa"), QStringLiteral("0")});   // 3: other kind
  const QString riga =
      QStringLiteral("INSERT INTO DETTAGLI (PARCELLA, ORDINE, SS_AREE, SS_ATTIVITA, SS_COMPLEMENTARI) VALUES (?, ?, ?, ?, ?)");
  esegui(riga, {1, 2, QStringLiteral("A2"), QStringLiteral("B2"), QStringLiteral("C2")});
  esegui(riga, {1, 1, QStringLiteral("A1"), QStringLiteral("B1"), QStringLiteral("C1")});
  // A copy's lines carry the invoice id with the sign changed: -1 belongs to invoice 1, -2 to
  // invoice 2.
  esegui(riga, {-1, 1, QString(), QString(), QString()});  // copy line 1
  esegui(riga, {2, 1, QStringLiteral("Z"), QStringLiteral("Z"), QStringLiteral("Z")});
  esegui(riga, {-2, 1, QString(), QString(), QString()});
  // The year is a global read by the copy, so it is set before the call and put back to 0 at the
  // end, or later tests would inherit it.
  AnnoContabile = 2019;
  EXPECT_TRUE(CopiaStudiSettoreDettagli());
  auto valore = [&](int parcella) {
    return db::scalar(dati(), QStringLiteral("SELECT SS_AREE || SS_ATTIVITA || SS_COMPLEMENTARI FROM DETTAGLI WHERE PARCELLA = ?"),
                      {parcella})
        .toString();
  };
  EXPECT_EQ(valore(-1), QStringLiteral("A1B1C1"));  // position by position, in line order
  EXPECT_EQ(valore(-2), QString());
  AnnoContabile = 0;
}

// TEST_P bodies run only through an instantiation, which this line provides for the whole fixture.
QUORLEN_SU_OGNI_MOTORE(OperazioniRecord);

}  // namespace

// ---- Without the archive ----

#include "platform/report/Report.h"
#include "platform/settings/ImpostazioniInstallazione.h"

#include <QFile>

namespace {

TEST(ProvinceCollegio, CodiciDellaRegione) {
  QTemporaryDir cartella;
  // Points the settings at a file in the temporary folder, so the value written below stays out of
  // the machine's own settings. It has to come before the first lookup.
  qputenv("QUORLEN_REGISTRY", cartella.filePath(QStringLiteral("registro.ini")).toUtf8());
  for (const char* p : {"AL", "AT", "BI", "CN", "NO", "TO", "VB", "VC"}) EXPECT_TRUE(ProvinciaDelCollegio(QString::fromLatin1(p))) << p;
  // The comparison is on one whole code and respects case: "to" and "TO;AL" both fail although TO
  // is accepted.
  for (const char* p : {"MI", "to", "", "TO;AL", "AO"}) EXPECT_FALSE(ProvinciaDelCollegio(QString::fromLatin1(p))) << p;
  // A stored list replaces the built-in one and does not extend it: AO is now accepted and TO no
  // longer is.
  settings::scrivi(settings::Chiave::ProvinceCollegio, QStringLiteral("AO"));
  EXPECT_TRUE(ProvinciaDelCollegio(QStringLiteral("AO")));
  EXPECT_FALSE(ProvinciaDelCollegio(QStringLiteral("TO")));
  qunsetenv("QUORLEN_REGISTRY");
}

TEST(EsportaRtf, FileConEstensioneRtf) {
  RisponditoreMessaggi::attiva();
  QTemporaryDir cartella;
  report::Report r;
  r.Stampa = [](report::Report& rep) { rep.inizio();
    rep.stampa(QStringLiteral("Parcella n. 12")); };
  ASSERT_TRUE(r.esegui());
  // Only the last extension is replaced: the requested .pdf becomes .rtf, and the dot inside
  // 12.2019 stays.
  ASSERT_TRUE(EsportaReportRTF(r, cartella.filePath(QStringLiteral("Parcella 12.2019.pdf")), false));
  QFile f(cartella.filePath(QStringLiteral("Parcella 12.2019.rtf")));
  ASSERT_TRUE(f.open(QIODevice::ReadOnly));
  const QByteArray testo = f.readAll();
  EXPECT_TRUE(testo.startsWith("{\\rtf"));
  EXPECT_TRUE(testo.contains("Parcella n. 12"));
  EXPECT_FALSE(EsportaReportRTF(r, QStringLiteral("/cartella/inesistente/x.pdf"), false));
  // The one message comes from the export to the folder that does not exist; the successful export
  // showed none.
  EXPECT_EQ(RisponditoreMessaggi::mostrati().size(), 1);
  RisponditoreMessaggi::disattiva();
}

}  // namespace
