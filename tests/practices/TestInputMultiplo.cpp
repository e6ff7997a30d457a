// The multi-practice booking on both engines: the rows the agenda proposes and the
// writing of the filled rows with the agenda items marked done (the dialog from the
// main window's menu: TestPercorsoInputMultiplo.cpp).

#include "ArchivioPratiche.h"

#include "practices/registro/InputMultiplo.h"
#include "practices/registro/RegistroPratiche.h"
#include "shared/servizi/ServiziAree.h"


#include <QDateTime>

using namespace practices;

namespace prova {
namespace {

class InputMultiplo : public ArchivioPratiche {
 protected:
  void SetUp() override {
    ArchivioPratiche::SetUp();
    if (HasFatalFailure() || IsSkipped()) return;
    soggetto(2, QStringLiteral("VERDI"));
    esegui(QStringLiteral("UPDATE SOGGETTI SET LOGIN = 'VERDI', UTENTI = 'SI' WHERE CODICE = 2"));
    id = pratica(0, QStringLiteral("Frazionamento"));
    passo = iter(id, -id, 1, QStringLiteral("Rilievo"));
    incombenza = iter(id, passo, 1, QStringLiteral("Misure in sito"));
    proprio = evento(1, QDateTime(QDate(2021, 3, 10), QTime(9, 0)), incombenza, false);
    evento(2, QDateTime(QDate(2021, 3, 11), QTime(9, 0)), 0, true);   // another user's private one
    altrui = evento(2, QDateTime(QDate(2021, 3, 12), QTime(9, 0)), 0, false);
    evento(1, QDateTime(QDate(2021, 2, 1), QTime(9, 0)), 0, false);   // before the dates asked
    esegui(QStringLiteral("INSERT INTO TODOLIST (IDUTENTE, DESCRIZIONE, DONE, TIPOLINK, IDLINK, IDLINK2) VALUES (1, 'Telefonare', ?, 6, 0, ?)"),
           {false, id});
    todo = valore(QStringLiteral("SELECT MAX(IDUNICO) FROM TODOLIST")).toLongLong();
  }
  qint64 evento(qint64 utente, const QDateTime& inizio, qint64 iterCollegato, bool privato) {
    esegui(QStringLiteral("INSERT INTO SCHEDULER (TYPE, START, FINISH, CAPTION, RESOURCEID, TIPOLINK, IDLINK, IDLINK2, DONE, PRIVATE) "
                          "VALUES (0, ?, ?, 'Evento', ?, 6, ?, ?, ?, ?)"),
           {inizio, inizio.addSecs(3600), utente, iterCollegato, id, false, privato});
    return valore(QStringLiteral("SELECT MAX(ID) FROM SCHEDULER")).toLongLong();
  }
  qint64 id = 0, passo = 0, incombenza = 0, proprio = 0, altrui = 0, todo = 0;
};

TEST_P(InputMultiplo, AgendaEScrittura) {
  FiltroAgenda f;
  f.dal = QDate(2021, 3, 1);
  f.al = QDate(2021, 3, 31);
  f.utenteCorrente = 1;
  f.todo = true;
  QList<RigaInputMultiplo> righe = RigheDaAgenda(dati(), f);
  ASSERT_EQ(righe.size(), 3);  // newest first, the private one of VERDI left out, then the to-do item
  EXPECT_EQ(righe.at(0).idScadenzario, altrui);
  EXPECT_EQ(righe.at(0).tipo, QStringLiteral("PG"));
  EXPECT_EQ(righe.at(1).idScadenzario, proprio);
  EXPECT_EQ(righe.at(1).tipo, QStringLiteral("PI"));
  EXPECT_EQ(righe.at(1).iter, incombenza);
  EXPECT_EQ(righe.at(1).descIter, QStringLiteral("Misure in sito"));
  EXPECT_EQ(righe.at(1).descPratica, QStringLiteral("0001/2021 Frazionamento"));
  EXPECT_EQ(righe.at(2).tipoScadenzario, 2);
  EXPECT_EQ(righe.at(2).idScadenzario, todo);
  // Only VERDI's events, his private one included only when he is the one asking.
  f.utente = 2;
  EXPECT_EQ(RigheDaAgenda(dati(), f).size(), 1);  // his public event; no to-do item of his
  f.utenteCorrente = 2;
  f.todo = false;
  EXPECT_EQ(RigheDaAgenda(dati(), f).size(), 2);

  // Three filled rows, the event and the to-do item ticked done; a row without quantity is skipped.
  for (RigaInputMultiplo& r : righe) {
    r.quantita = 2;
    r.unitario = 30;
    r.totale = 60;
    r.descrizione = QStringLiteral("Sopralluogo");
  }
  righe[1].fatto = true;
  righe[2].fatto = true;
  RigaInputMultiplo vuota;
  vuota.pratica = id;
  righe << vuota;
  const EsitoInputMultiplo e = ScriviInputMultiplo(dati(), righe);
  ASSERT_TRUE(e.ok) << e.errore.toStdString();
  EXPECT_EQ(e.scritte, 3);
  EXPECT_EQ(MessaggioInputMultiplo(e.scritte), QStringLiteral("Operazione completata. Sono stati inseriti 3 record"));
  EXPECT_EQ(MessaggioInputMultiplo(1), QStringLiteral("Operazione completata. E' stato inserito un record"));
  EXPECT_EQ(valore(QStringLiteral("SELECT COUNT(*) FROM ITER WHERE TIPODSP = '3' AND PADRE = ?"), {incombenza}).toInt(), 1);
  EXPECT_EQ(valore(QStringLiteral("SELECT COUNT(*) FROM ITER WHERE TIPODSP = '3' AND PADRE = ?"), {-id}).toInt(), 2);
  EXPECT_TRUE(valore(QStringLiteral("SELECT DONE FROM SCHEDULER WHERE ID = ?"), {proprio}).toBool());
  EXPECT_FALSE(valore(QStringLiteral("SELECT DONE FROM SCHEDULER WHERE ID = ?"), {altrui}).toBool());
  EXPECT_TRUE(valore(QStringLiteral("SELECT DONE FROM TODOLIST WHERE IDUNICO = ?"), {todo}).toBool());
}

QUORLEN_SU_OGNI_MOTORE(InputMultiplo);

}  // namespace
}  // namespace prova
