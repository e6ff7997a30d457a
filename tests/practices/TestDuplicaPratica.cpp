// Practice duplication on both engines: the three expense options, the detail tables,
// and a failure that leaves nothing behind (the dialog: TestPercorsoDuplica.cpp).

#include "ArchivioPratiche.h"

#include "practices/registro/DuplicaPratica.h"
#include "shared/dati/Messaggi.h"

using namespace practices;

namespace prova {
namespace {

// Every test duplicates the same source. Step A holds an expense of 100, a service of 250, a
// document and the sub-step B with a service of 80; an expense of 40 hangs from the practice
// itself. A party, a succession and a folder with one document complete it, so that each table
// copied has something to show.
class DuplicaPratiche : public ArchivioPratiche {
 protected:
  void SetUp() override {
    ArchivioPratiche::SetUp();
    if (HasFatalFailure() || IsSkipped()) return;
    // The queued answers are shared by the whole process, so those left by an earlier test are
    // dropped.
    shared::RisponditoreMessaggi::azzera();
    sorgente = pratica(-6, QStringLiteral("Successione Rossi"));
    passoA = iter(sorgente, -sorgente, 1, QStringLiteral("A"));
    voce(passoA, 1, "Visure", "2", 100);
    voce(passoA, 2, "Dichiarazione", "3", 250);
    voce(passoA, 3, "Modello", "1", 0);
    sottoB = iter(sorgente, passoA, 4, QStringLiteral("B"));
    voce(sottoB, 1, "Sopralluogo", "3", 80);
    // Bolli has no step above it. When expenses become estimates there is no row to carry its 40,
    // which is why that case expects an additional row.
    voce(-sorgente, 2, "Bolli", "2", 40);
    parte(sorgente, soggetto(7, QStringLiteral("ROSSI")), 1);
    inserisci(QStringLiteral("INSERT INTO SUCCESSIONI (IDPRATICA, TIPODICHIARAZIONE) VALUES (?, '2')"), {sorgente});
    // The folder's ORDINE is -1 here, a value that differs from the negated id its copy must have.
    const qint64 cartella = inserisci(
        QStringLiteral("INSERT INTO DOCUMENTI (IDPRATICA, PADRE, TIPO, NOMECOMPOSTO, ORDINE) VALUES (?, 0, 0, 'Atti', -1)"), {sorgente});
    inserisci(QStringLiteral("INSERT INTO DOCUMENTI (IDPRATICA, PADRE, TIPO, NOMECOMPOSTO, ORDINE) VALUES (?, ?, 1, 'atto.pdf', 5)"),
              {sorgente, cartella});
  }
  // With a quantity of 1 the unit price equals the total, so the row's amounts agree with each
  // other.
  qint64 voce(qint64 padre, int ordine, const char* descrizione, const char* tipo, double totale) {
    const qint64 k = iter(sorgente, padre, ordine, QString::fromLatin1(descrizione), QString::fromLatin1(tipo));
    esegui(QStringLiteral("UPDATE ITER SET TOTALE = ?, QUANTITA = 1, UNITARIO = ? WHERE IDUNICO = ?"), {totale, totale, k});
    return k;
  }
  // The common options; a test changes the single field it is about on the returned copy.
  OpzioniDuplica opzioni(CopiaSpese s) {
    OpzioniDuplica o;
    o.sorgente = sorgente;
    o.spese = s;
    o.successione = true;
    o.utente = 1;
    o.apertura = QDate(2021, 3, 15);
    return o;
  }
  // The copy's iter rows as "parent-description > description [kind] estimate-expenses/services total".
  QStringList iterCopia(qint64 id) {
    QStringList l;
    db::Query q(&dati());
    // The LEFT JOIN keeps the rows directly under the practice: their PADRE is negative, matches
    // no IDUNICO, and the parent is shown as "-".
    q.setSql(QStringLiteral("SELECT COALESCE(P.DESCRIZIONE, '-'), I.DESCRIZIONE, COALESCE(I.TIPODSP, ''), COALESCE(I.PREVENTIVOSPESE, 0), "
                            "COALESCE(I.PREVENTIVOPRESTAZIONI, 0), COALESCE(I.TOTALE, 0) FROM ITER I LEFT JOIN ITER P ON P.IDUNICO = I.PADRE "
                            "WHERE I.IDPRATICA = ? ORDER BY I.PADRE > 0, P.ORDINE, I.ORDINE, I.IDUNICO"));
    q.addBind(id);
    for (q.open(); q.isActive() && !q.eof(); q.next())
      l << QStringLiteral("%1>%2[%3]%4/%5 %6")
               .arg(q.value(0).toString(), q.value(1).toString(), q.value(2).toString())
               .arg(q.value(3).toDouble())
               .arg(q.value(4).toDouble())
               .arg(q.value(5).toDouble());
    // Sorted again in memory, as the expected rows are, so the comparison does not depend on how
    // each engine orders text. The order of the rows is therefore not checked here.
    l.sort();
    return l;
  }
  qint64 sorgente = 0, passoA = 0, sottoB = 0;
};

TEST_P(DuplicaPratiche, OpzioniSpeseEPrestazioni) {
  struct Caso {
    CopiaSpese spese;
    QStringList righe;
  };
  // No copies steps and documents without any booking. ComePreventivo turns bookings into
  // estimates on the step directly above them: A gets 100/250, while the 80 of Sopralluogo stays
  // on B and is not added to A. Si copies the bookings with their totals and leaves the estimates
  // at 0. The document Modello is copied in all three.
  const Caso casi[] = {
      {CopiaSpese::No, {"-" ">A[]0/0 0", "A>B[]0/0 0", "A>Modello[1]0/0 0"}},
      {CopiaSpese::ComePreventivo,
       {"-" ">A[]100/250 0", "-" ">PREVENTIVO SPESE E PRESTAZIONI DELLA PRATICA[]40/0 0", "A>B[]0/80 0", "A>Modello[1]0/0 0"}},
      {CopiaSpese::Si,
       {"-" ">A[]0/0 0", "-" ">Bolli[2]0/0 40", "A>B[]0/0 0", "A>Dichiarazione[3]0/0 250", "A>Modello[1]0/0 0",
        "A>Visure[2]0/0 100", "B>Sopralluogo[3]0/0 80"}},
  };
  // The three copies are made from one source in the same archive, so a duplication that altered
  // its source would upset the next case. iterCopia reads only the rows of the id it is given.
  for (const Caso& c : casi) {
    SCOPED_TRACE(int(c.spese));
    QString e;
    const qint64 id = DuplicaPratica(dati(), opzioni(c.spese), &e);
    ASSERT_GT(id, 0) << e.toStdString();
    QStringList attese = c.righe;
    attese.sort();
    EXPECT_EQ(iterCopia(id).join(QLatin1Char('|')).toStdString(), attese.join(QLatin1Char('|')).toStdString());
  }
}

TEST_P(DuplicaPratiche, DettagliDellaPraticaCopiati) {
  const qint64 id = DuplicaPratica(dati(), opzioni(CopiaSpese::No));
  ASSERT_GT(id, 0);
  EXPECT_EQ(valore(QStringLiteral("SELECT DESCRIZIONEBREVE || '/' || STATO || '/' || TIPO FROM PRATICHE WHERE IDUNICO = ?"), {id})
                .toString(),
            QStringLiteral("Successione Rossi/1/-6"));
  EXPECT_EQ(valore(QStringLiteral("SELECT ARCHIVIOPRATICA FROM PRATICHE WHERE IDUNICO = ?"), {id}).toString(), QStringLiteral("0001/2021"));
  // The copy's party points to the same subject 7; the subject itself is not duplicated.
  EXPECT_EQ(valore(QStringLiteral("SELECT IDSOGGETTO FROM PARTI WHERE IDPRATICA = ?"), {id}).toLongLong(), 7);
  EXPECT_EQ(valore(QStringLiteral("SELECT TIPODICHIARAZIONE FROM SUCCESSIONI WHERE IDPRATICA = ?"), {id}).toString(), QStringLiteral("2"));
  // The document hangs under the copy of its folder; the folder keeps a negative order.
  const qint64 cartella =
      valore(QStringLiteral("SELECT IDUNICO FROM DOCUMENTI WHERE IDPRATICA = ? AND NOMECOMPOSTO = 'Atti'"), {id}).toLongLong();
  // The folder's order is the negative of its own new id, not the source's -1.
  EXPECT_EQ(valore(QStringLiteral("SELECT ORDINE FROM DOCUMENTI WHERE IDUNICO = ?"), {cartella}).toLongLong(), -cartella);
  EXPECT_EQ(valore(QStringLiteral("SELECT PADRE FROM DOCUMENTI WHERE IDPRATICA = ? AND NOMECOMPOSTO = 'atto.pdf'"), {id}).toLongLong(),
            cartella);
  // Without the box the succession stays behind.
  OpzioniDuplica o = opzioni(CopiaSpese::No);
  o.successione = false;
  const qint64 altra = DuplicaPratica(dati(), o);
  EXPECT_EQ(valore(QStringLiteral("SELECT COUNT(*) FROM SUCCESSIONI WHERE IDPRATICA = ?"), {altra}).toInt(), 0);
}

TEST_P(DuplicaPratiche, ErroreNonLasciaNulla) {
  // The trigger refuses every insert into DOCUMENTI from here on; the source's two documents are
  // already in from SetUp. PostgreSQL needs a function for the trigger to call, while SQLite
  // raises the error in the trigger's body.
  if (pg()) {
    esegui(QStringLiteral("CREATE FUNCTION NEGA() RETURNS trigger AS $$ BEGIN RAISE EXCEPTION 'negato'; END $$ LANGUAGE plpgsql"));
    esegui(QStringLiteral("CREATE TRIGGER NEGA BEFORE INSERT ON DOCUMENTI FOR EACH ROW EXECUTE FUNCTION NEGA()"));
  } else {
    esegui(QStringLiteral("CREATE TRIGGER NEGA BEFORE INSERT ON DOCUMENTI BEGIN SELECT RAISE(ABORT, 'negato'); END"));
  }
  // Counted before the attempt, so that ITER rows left by a half-made copy would show as a
  // difference.
  const int righe = valore(QStringLiteral("SELECT COUNT(*) FROM ITER")).toInt();
  QString e;
  EXPECT_EQ(DuplicaPratica(dati(), opzioni(CopiaSpese::Si), &e), 0);
  EXPECT_FALSE(e.isEmpty());
  // The one practice left is the source.
  EXPECT_EQ(valore(QStringLiteral("SELECT COUNT(*) FROM PRATICHE")).toInt(), 1);
  EXPECT_EQ(valore(QStringLiteral("SELECT COUNT(*) FROM ITER")).toInt(), righe);
  // The practice counter must be back as well, otherwise a failed copy would use up a number.
  // COALESCE accepts a counter still NULL.
  EXPECT_EQ(valore(QStringLiteral("SELECT COALESCE(PRATICHE, 0) FROM PROGRESSIVI")).toInt(), 0);
}

QUORLEN_SU_OGNI_MOTORE(DuplicaPratiche);

}  // namespace
}  // namespace prova
