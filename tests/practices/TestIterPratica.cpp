// The iter page with stand-ins for the agenda: linking and unlinking a task's due
// date, the done marks of the linked entries, the tree's texts and the status memo.

#include "ArchivioPratiche.h"

#include "practices/ServiziPratiche.h"
#include "practices/form/ModelloAlbero.h"
#include "practices/routines/TestiIter.h"
#include "shared/dati/Messaggi.h"
#include "shared/servizi/ServiziAree.h"

#include <QAbstractItemModelTester>
#include <QPlainTextEdit>
#include <QTreeView>

using namespace practices;

namespace prova {
namespace {

// Each test starts from one practice with a two-level tree: passo hangs directly under the
// practice, which is written as the practice's negated id in the parent position, and compito
// hangs under passo. Subject 7 carries the login GVERDI, the name that the node texts and the
// status memo are expected to show.
class IterPratica : public ArchivioPratiche {
 protected:
  void SetUp() override {
    ArchivioPratiche::SetUp();
    // A fatal failure or a skip in the base SetUp returns from that function only, so it has to be
    // checked here before anything touches the archive.
    if (HasFatalFailure() || IsSkipped()) return;
    practices::registraServizi();
    id = pratica(0);
    passo = iter(id, -id, 1, QStringLiteral("Progetto"));
    compito = iter(id, passo, 1, QStringLiteral("Rilievo"));
    soggetto(7, QStringLiteral("VERDI"));
    esegui(QStringLiteral("UPDATE SOGGETTI SET LOGIN = 'GVERDI', UTENTI = 'SI' WHERE CODICE = 7"));
  }
  void TearDown() override {
    // The callbacks outlive a test, while the lambdas put into them capture the test's local
    // variables by reference. They are emptied here so that no later call reaches variables that
    // are gone.
    shared::ServiziAree::azioniRecord().inserisciEvento = {};
    shared::ServiziAree::pratiche() = {};
    ArchivioPratiche::TearDown();
  }
  qint64 id = 0, passo = 0, compito = 0;
};

TEST_P(IterPratica, ScadenzaCollegataEScollegata) {
  QList<shared::NuovaVoceAgenda> chieste;
  // The agenda stand-in stores a to-do entry for user 7 and says so when asked.
  shared::ServiziAree::azioniRecord().inserisciEvento = [&](const shared::NuovaVoceAgenda& v) {
    chieste << v;
    // The link columns are filled from the request itself, so the stored row is tied to the step
    // the page asked for and the later unlinking can find it.
    return inserisci(QStringLiteral("INSERT INTO TODOLIST (IDUTENTE, TIPOLINK, IDLINK, IDLINK2, DONE, DESCRIZIONE) "
                                    "VALUES (7, ?, ?, ?, ?, 'voce')"),
                     {v.tipoLink, v.idLink, id, false});
  };
  // The arguments are ignored: the answer is a found entry assigned to 7, in agreement with the
  // row stored above.
  shared::ServiziAree::pratiche().voceCollegata = [&](int, qint64) {
    shared::VoceAgendaCollegata v;
    v.trovata = true;
    v.assegnatario = 7;
    return v;
  };
  int filtrata = 0;
  // Checked only at the end, where 1 stands for linking and unlinking taken together.
  shared::ServiziAree::pratiche().filtraToDoListUtente = [&] { ++filtrata; };
  // Written before the form opens, so that the step is already loaded with the place the request
  // must carry.
  esegui(QStringLiteral("UPDATE ITER SET DATASCADENZA = ?, LOCALITA = 'Arezzo' WHERE IDUNICO = ?"), {QDate(2021, 4, 30), compito});
  TPraticaForm& f = *apriPratica(id).form;
  // InserisciScadenzaIter takes no argument and works on the selected node, so the selection comes
  // first.
  f.selezionaNodoIter(compito);
  f.InserisciScadenzaIter();
  ASSERT_EQ(chieste.size(), 1);
  EXPECT_EQ(chieste.first().tipoLink, 6);
  EXPECT_EQ(chieste.first().idLink, compito);
  EXPECT_EQ(chieste.first().titolo, QStringLiteral("Rilievo [Pratica 0001/2021]"));
  EXPECT_EQ(chieste.first().descrizione, QStringLiteral("Esame attività per Pratica di prova"));
  EXPECT_EQ(chieste.first().luogo, QStringLiteral("Arezzo"));
  EXPECT_EQ(valore(QStringLiteral("SELECT ASSEGNATOA FROM ITER WHERE IDUNICO = ?"), {compito}).toLongLong(), 7);
  auto* stato = f.findChild<QPlainTextEdit*>(QStringLiteral("MemoSTATO"));
  EXPECT_EQ(stato->toPlainText(), QStringLiteral(" Assegnato a GVERDI."));
  // Again: the entry is linked, so the question comes and Yes unlinks.
  shared::RisponditoreMessaggi::accodaRisposta(shared::Pulsante::Yes);
  // The reply has to be queued before this call, because the question is asked and answered inside
  // it.
  f.InserisciScadenzaIter();
  EXPECT_EQ(shared::RisponditoreMessaggi::testi().last(), QStringLiteral("Eliminare gli eventi correlati al record selezionato?"));
  EXPECT_EQ(valore(QStringLiteral("SELECT COUNT(*) FROM TODOLIST")).toInt(), 0);
  // toLongLong turns NULL into 0 as well, so this accepts either way of clearing the assignee. The
  // due date below must be really NULL.
  EXPECT_EQ(valore(QStringLiteral("SELECT ASSEGNATOA FROM ITER WHERE IDUNICO = ?"), {compito}).toLongLong(), 0);
  EXPECT_TRUE(valore(QStringLiteral("SELECT DATASCADENZA FROM ITER WHERE IDUNICO = ?"), {compito}).isNull());
  EXPECT_EQ(filtrata, 1);
  // Still one request: the second call took the unlinking branch and did not ask the agenda for
  // another entry.
  EXPECT_EQ(chieste.size(), 1);
}

TEST_P(IterPratica, SegnaFattiGliEventiCollegati) {
  for (int i = 0; i < 2; ++i)
    esegui(QStringLiteral("INSERT INTO SCHEDULER (TIPOLINK, IDLINK, IDLINK2, RESOURCEID, DONE) VALUES (6, ?, ?, 1, ?)"),
           {compito, id, false});
  esegui(QStringLiteral("INSERT INTO SCHEDULER (TIPOLINK, IDLINK, IDLINK2, RESOURCEID, DONE) VALUES (5, ?, ?, 1, ?)"),
         {compito, id, false});  // another kind of link with the same number
  inserisci(QStringLiteral("INSERT INTO TODOLIST (IDUTENTE, TIPOLINK, IDLINK, DONE) VALUES (1, 6, ?, ?)"), {compito, false});
  // Without the agenda's storage the rows are marked directly.
  QString e;
  ASSERT_TRUE(SegnaEventiIter(dati(), compito, true, &e)) << e.toStdString();
  // Three SCHEDULER rows carry the number of compito. A count of 2 shows that the row of type 5
  // was left alone, so the type is matched together with the number.
  EXPECT_EQ(valore(QStringLiteral("SELECT COUNT(*) FROM SCHEDULER WHERE DONE = ?"), {true}).toInt(), 2);
  EXPECT_EQ(valore(QStringLiteral("SELECT COUNT(*) FROM TODOLIST WHERE DONE = ?"), {true}).toInt(), 1);
  // With it, the events go through the storage.
  QList<qint64> segnati;
  shared::ServiziAree::pratiche().segnaVoceFatta = [&](const shared::VoceAgendaCollegata& v, bool fatto) {
    // The sign records the flag next to the id: row 3 marked done gives 3, row 3 reopened gives
    // -3.
    segnati << (fatto ? v.id : -v.id);
    return true;
  };
  ASSERT_TRUE(SegnaEventiIter(dati(), compito, false, &e)) << e.toStdString();
  // Two calls for the two events of type 6. The to-do entry does not pass through the callback;
  // its row is still changed directly, which the last count confirms.
  ASSERT_EQ(segnati.size(), 2);
  EXPECT_LT(segnati.first(), 0);
  EXPECT_EQ(valore(QStringLiteral("SELECT COUNT(*) FROM TODOLIST WHERE DONE = ?"), {false}).toInt(), 1);
}

TEST_P(IterPratica, AlberoConTestiEModelloCorretto) {
  esegui(QStringLiteral("UPDATE ITER SET FATTODA = 7, FATTOIL = ? WHERE IDUNICO = ?"), {QDate(2021, 3, 2), compito});
  const qint64 documento = iter(id, compito, 1, QStringLiteral("Tavola"), QStringLiteral("1"));
  esegui(QStringLiteral("UPDATE ITER SET MODELLODSP = 'modulo.pdf' WHERE IDUNICO = ?"), {documento});
  TPraticaForm& f = *apriPratica(id).form;
  // It stays attached to the model until the test ends, so the refresh further down is watched
  // too. In Warning mode it logs what it finds and does not stop the run.
  QAbstractItemModelTester tester(f.modelloIter(), QAbstractItemModelTester::FailureReportingMode::Warning);
  ModelloAlbero* m = f.modelloIter();
  const QModelIndex p = m->indiceDi(passo);
  const QModelIndex c = m->indiceDi(compito);
  EXPECT_EQ(m->data(c).toString(), QStringLiteral("Rilievo {FATTO DA GVERDI IL 02/03/2021}"));
  EXPECT_TRUE(m->data(p, Qt::FontRole).value<QFont>().strikeOut());  // its only task is done
  EXPECT_EQ(m->data(m->indiceDi(documento), Qt::UserRole + 0x60).toInt(), 5);
  EXPECT_EQ(m->parent(c), p);
  // The node asked for comes first, followed by its child and its grandchild.
  EXPECT_EQ(m->discendenti(passo), (QList<qint64>{passo, compito, documento}));
  f.selezionaNodoIter(compito);
  EXPECT_EQ(f.findChild<QPlainTextEdit*>(QStringLiteral("MemoSTATO"))->toPlainText(),
            QStringLiteral(" Fatto da GVERDI il 02/03/2021."));
  // A change of the table reaches the tree.
  esegui(QStringLiteral("UPDATE ITER SET DESCRIZIONE = 'Progetto esecutivo' WHERE IDUNICO = ?"), {passo});
  // The UPDATE went straight to the database, past the form's own table, so the form has to be
  // told to read again.
  f.aggiornaTabella(f.TableITER);
  // The index is looked up afresh because a plain QModelIndex, such as p, must not be kept across
  // a change of the model.
  EXPECT_EQ(m->data(m->indiceDi(passo)).toString(), QStringLiteral("Progetto esecutivo"));
}

TEST_P(IterPratica, TotaleDellaPrenotazioneSegueQuantitaEPrezzo) {
  iter(id, compito, 1, QStringLiteral("Visura"), QStringLiteral("2"));
  TPraticaForm& f = *apriPratica(id).form;
  f.selezionaNodoIter(compito);
  db::Table& t = f.TableITERSP;
  ASSERT_EQ(t.recordCount(), 1);
  ASSERT_TRUE(t.edit());
  t.setValue(QStringLiteral("QUANTITA"), 3.5);
  t.setValue(QStringLiteral("UNITARIO"), 12.4);
  // The test sets only quantity and unit price; the total has to be in the stored row once post
  // returns, since it is read back with SQL.
  ASSERT_TRUE(t.post());
  // 3.5 x 12.40 = 43.40, worked by hand.
  EXPECT_DOUBLE_EQ(valore(QStringLiteral("SELECT TOTALE FROM ITER WHERE TIPODSP = '2'")).toDouble(), 43.4);
}

QUORLEN_SU_OGNI_MOTORE(IterPratica);

}  // namespace
}  // namespace prova
