// The iter's clipboard routines (a branch pasted by the placement table) and the total
// of a task's bookings below the practice form (the clipboards from the form's
// pop-ups: TestPercorsoAppunti.cpp; the footer's total by the user's rights and the
// fee notes of the analysis page: TestPercorsoAnalisiPratica.cpp).

#include "ArchivioPratiche.h"

#include "practices/form/ComandiRighe.h"
#include "practices/routines/RighePratica.h"
#include "shared/dati/Messaggi.h"
#include "shared/servizi/ServiziAree.h"


using namespace practices;

namespace prova {
namespace {

class AppuntiPratica : public ArchivioPratiche {
 protected:
  void SetUp() override {
    ArchivioPratiche::SetUp();
    if (HasFatalFailure() || IsSkipped()) return;
    registraComandiRighe();
    registraAppuntiPratica();
    origine = pratica(0, QStringLiteral("Origine"));
    destinazione = pratica(0, QStringLiteral("Destinazione"));
    // Origin: step S1 > task T1 > document D1, booking B1 under T1 (billed, by the user).
    s1 = iter(origine, -origine, 1, QStringLiteral("S1"));
    t1 = iter(origine, s1, 2, QStringLiteral("T1"));
    d1 = iter(origine, t1, 3, QStringLiteral("D1"), QStringLiteral("1"));
    b1 = iter(origine, t1, 4, QStringLiteral("B1"), QStringLiteral("2"));
    esegui(QStringLiteral("UPDATE ITER SET FATTODA = 1, PASSATOPARCELLA = ?, TOTALE = 30 WHERE IDUNICO IN (?, ?)"), {true, t1, b1});
    // Destination: step S2 > task T2 > document D2.
    s2 = iter(destinazione, -destinazione, 1, QStringLiteral("S2"));
    t2 = iter(destinazione, s2, 2, QStringLiteral("T2"));
    d2 = iter(destinazione, t2, 3, QStringLiteral("D2"), QStringLiteral("1"));
  }
  void TearDown() override {
    dati().dropMemoryTable(NomeAppuntiIter());
    dati().dropMemoryTable(NomeAppuntiSpese());
    ArchivioPratiche::TearDown();
  }
  // A pasted row by description: its parent's description (or "-" for a step) and flags.
  QString dove(const QString& descrizione) {
    db::Query q(&dati());
    q.setSql(QStringLiteral("SELECT COALESCE(P.DESCRIZIONE, '-'), I.IDPRATICA, CASE WHEN I.PASSATOPARCELLA THEN 1 ELSE 0 END, "
                            "COALESCE(I.FATTODA, 0), I.ORDINE - I.IDUNICO FROM ITER I LEFT JOIN ITER P ON P.IDUNICO = I.PADRE "
                            "WHERE I.DESCRIZIONE = ? AND I.IDPRATICA = ?"));
    q.addBind(descrizione);
    q.addBind(destinazione);
    QStringList r;
    for (q.open(); !q.eof(); q.next())
      r << QStringLiteral("%1|%2|%3|%4").arg(q.value(0).toString(), q.value(1).toLongLong() == destinazione ? "dest" : "altra",
                                             q.value(2).toString(), q.value(3).toString()) +
               (q.value(4).toInt() == 0 ? QString() : QStringLiteral("|ordine?"));
    return r.join(QLatin1Char(' '));
  }
  NodoIncolla nodo(int profondita) {
    NodoIncolla n;
    n.profondita = profondita;
    n.passo = profondita >= 0 ? s2 : 0;
    n.incombenza = profondita >= 1 ? t2 : 0;
    n.nodo = profondita == 0 ? s2 : profondita == 1 ? t2 : profondita == 2 ? d2 : 0;
    return n;
  }
  qint64 origine = 0, destinazione = 0, s1 = 0, t1 = 0, d1 = 0, b1 = 0, s2 = 0, t2 = 0, d2 = 0;
};

TEST_P(AppuntiPratica, RamoIncollatoSecondoLaTabellaDiPosizione) {
  struct Caso {
    const char* nome;
    int copia;   // 0 S1, 1 T1, 2 D1
    bool completa;
    int fuoco;   // depth of the focused row of the destination (-1 none)
    QStringList attesi;  // description = where
  };
  const QList<Caso> casi = {
      // A full copy of a task with a step focused: a task of that step, its rows under it,
      // all of the new practice and not billed.
      {"incombenza sul passo", 1, true, 0, {"T1=S2|dest|0|1", "D1=T1|dest|0|0", "B1=T1|dest|0|1"}},
      // Without a full copy the booking stays behind and the task loses who did it.
      {"incombenza senza spese", 1, false, 0, {"T1=S2|dest|0|0", "D1=T1|dest|0|0", "B1="}},
      // A task pasted with a document focused goes to that document's step.
      {"incombenza sul documento", 1, false, 2, {"T1=S2|dest|0|0", "D1=T1|dest|0|0"}},
      // A document goes under the focused task, or beside the focused document.
      {"documento sull'incombenza", 2, false, 1, {"D1=T2|dest|0|0"}},
      {"documento sul documento", 2, false, 2, {"D1=T2|dest|0|0"}},
      // A step is a new step of the practice wherever it is pasted, its task below it.
      {"passo", 0, false, 2, {"S1=-|dest|0|0", "T1=S1|dest|0|0", "D1=T1|dest|0|0", "B1="}},
      // Nothing focused (an empty iter): only steps, with what hangs below them.
      {"passo senza fuoco", 0, false, -1, {"S1=-|dest|0|0", "T1=S1|dest|0|0"}},
      {"incombenza senza fuoco", 1, false, -1, {"T1=", "D1="}},
  };
  for (const Caso& c : casi) {
    esegui(QStringLiteral("DELETE FROM ITER WHERE IDPRATICA = ? AND IDUNICO NOT IN (?, ?, ?)"), {destinazione, s2, t2, d2});
    QString e;
    ASSERT_TRUE(CopiaRamoIterInAppunti(dati(), QList<qint64>{s1, t1, d1}.at(c.copia), c.completa, &e)) << e.toStdString();
    const QList<qint64> nuove = IncollaRamoIterDaAppunti(dati(), destinazione, nodo(c.fuoco), &e);
    EXPECT_TRUE(e.isEmpty()) << c.nome << ": " << e.toStdString();
    for (const QString& atteso : c.attesi) {
      const QString descrizione = atteso.section(QLatin1Char('='), 0, 0);
      EXPECT_EQ(descrizione + QLatin1Char('=') + dove(descrizione), atteso) << c.nome;
    }
    // The clipboard is kept: a second paste adds the same rows again.
    if (!nuove.isEmpty()) {
      EXPECT_EQ(IncollaRamoIterDaAppunti(dati(), destinazione, nodo(c.fuoco)).size(), nuove.size()) << c.nome;
    }
  }
  // The origin is untouched.
  EXPECT_EQ(valore(QStringLiteral("SELECT COUNT(*) FROM ITER WHERE IDPRATICA = ?"), {origine}).toInt(), 4);
}

TEST_P(AppuntiPratica, TotaleDellIncombenzaSenzaPrestazioni) {
  iter(destinazione, t2, 5, QStringLiteral("Spesa"), QStringLiteral("2"));
  iter(destinazione, t2, 6, QStringLiteral("Prestazione"), QStringLiteral("3"));
  iter(destinazione, t2, 7, QStringLiteral("Anticipo"), QStringLiteral("4"));
  esegui(QStringLiteral("UPDATE ITER SET TOTALE = CASE TIPODSP WHEN '2' THEN 12.5 WHEN '3' THEN 100 ELSE 1000 END "
                        "WHERE PADRE = ?"),
         {t2});
  // 12,50 + 100,00 + 1.000,00; without the services 1.012,50.
  EXPECT_DOUBLE_EQ(TotaleSpeseIncombenza(dati(), t2, true), 1112.5);
  EXPECT_DOUBLE_EQ(TotaleSpeseIncombenza(dati(), t2, false), 1012.5);
}

QUORLEN_SU_OGNI_MOTORE(AppuntiPratica);

}  // namespace
}  // namespace prova
