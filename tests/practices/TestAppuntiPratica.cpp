// The iter's clipboards (a branch pasted by the placement table, one booking), the
// bookings' footer and the fee-note commands of the analysis page, as the practice
// form gives them (the clipboards from the form's pop-ups: TestPercorsoAppunti.cpp;
// the tasks from the task templates: TestPercorsoIter.cpp).

#include "ArchivioPratiche.h"

#include "practices/form/ComandiRighe.h"
#include "shared/griglie/ModelloAlbero.h"
#include "practices/routines/RighePratica.h"
#include "shared/dati/Messaggi.h"
#include "shared/servizi/ServiziAree.h"
#include "shared/servizi/ServiziPagineContabili.h"

#include <QLabel>
#include <QTabWidget>

using namespace practices;
using P = PaginaPratica;
using A = AzionePratica;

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
    shared::ServiziAree::pratiche().editorSpesa = {};
    shared::ServiziAree::azioniRecord().tipoDocumento = {};
    shared::ServiziAree::pagineContabili().dettaglioParcella = {};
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

TEST_P(AppuntiPratica, TotaleDelPiedeSenzaPrestazioniPerChiNonHaIlDiritto) {
  iter(destinazione, t2, 5, QStringLiteral("Spesa"), QStringLiteral("2"));
  iter(destinazione, t2, 6, QStringLiteral("Prestazione"), QStringLiteral("3"));
  iter(destinazione, t2, 7, QStringLiteral("Anticipo"), QStringLiteral("4"));
  esegui(QStringLiteral("UPDATE ITER SET TOTALE = CASE TIPODSP WHEN '2' THEN 12.5 WHEN '3' THEN 100 ELSE 1000 END "
                        "WHERE PADRE = ?"),
         {t2});
  EXPECT_DOUBLE_EQ(TotaleSpeseIncombenza(dati(), t2, true), 1112.5);
  EXPECT_DOUBLE_EQ(TotaleSpeseIncombenza(dati(), t2, false), 1012.5);
  for (const auto& [cifra, atteso] : {std::pair{'7', "1.112,50"}, std::pair{'1', "1.012,50"}}) {
    permessi(conCifra(13, cifra));
    TPraticaForm& f = *apriPratica(destinazione).form;
    f.mostraPagina(P::Iter);
    f.selezionaNodoIter(t2);
    EXPECT_EQ(f.findChild<QLabel*>(QStringLiteral("LabelTOTALESPESE"))->text(), QLatin1String(atteso)) << cifra;
  }
}

TEST_P(AppuntiPratica, ParcelleDellAnalisiEconomica) {
  soggetto(20, QStringLiteral("ROSSI"));
  esegui(QStringLiteral("UPDATE SOGGETTI SET SOGGETTORA = ? WHERE CODICE = 20"), {true});
  parte(destinazione, 0, 1);
  parte(destinazione, 20, 2);
  const qint64 doc = inserisci(QStringLiteral("INSERT INTO FATTURE (ANNO, TIPODOCUMENTO, PRATICA, NUMDOCUMENTO, STAMPATA, "
                                              "STAMPATAREGISTRO, SALDO, IMPORTOPRIMOINCASSO, CONTOPRIMOINCASSO, DATA) "
                                              "VALUES (2021, 'Parcella emessa', ?, 7, ?, ?, 100, 50, 'CASSA', ?)"),
                               {destinazione, true, false, QDate(2021, 1, 10)});
  QList<qint64> aperte;
  shared::ServiziAree::pagineContabili().dettaglioParcella = [&](qint64 k) { aperte << k; };
  shared::ServiziAree::azioniRecord().tipoDocumento = [](const QString& stato) { return stato == QLatin1String("10") ? 3 : 0; };
  TPraticaForm& f = *apriPratica(destinazione).form;
  f.mostraPagina(P::AnalisiEconomica);
  f.findChild<QTabWidget*>(QStringLiteral("PageControlANALISI"))->setCurrentIndex(1);
  // One in the VAT registers is refused (the duplicate and the deletion of a printed
  // one are walked from the main window in TestPercorsoParcelle.cpp).
  esegui(QStringLiteral("UPDATE FATTURE SET STAMPATAREGISTRO = ? WHERE IDUNICO = ?"), {true, doc});
  f.aggiornaTabella(f.TableFATTURE, doc);
  f.Trafficator(int(A::ELIMINA), 0);
  EXPECT_EQ(shared::RisponditoreMessaggi::testi().last(),
            QStringLiteral("La parcella selezionata risulta già essere stampata nei registri IVA. Impossibile completare "
                           "l'operazione."));
  EXPECT_EQ(valore(QStringLiteral("SELECT COUNT(*) FROM FATTURE WHERE IDUNICO = ?"), {doc}).toInt(), 1);
  // A new one: the kind asked for customers, the first party with a subject, its
  // withholding, the practice's description; then the editor opens on it.
  f.Trafficator(int(A::APPENDI), 0);
  const qint64 nuova = valore(QStringLiteral("SELECT MAX(IDUNICO) FROM FATTURE")).toLongLong();
  ASSERT_GT(nuova, doc);
  EXPECT_EQ(valore(QStringLiteral("SELECT TIPODOCUMENTO || '/' || CODICECLIENTE || '/' || PRATICA || '/' || "
                                  "CASE WHEN CALCOLARA THEN 1 ELSE 0 END FROM FATTURE WHERE IDUNICO = ?"),
                   {nuova})
                .toString(),
            QStringLiteral("Nota di credito a cliente/20/%1/1").arg(destinazione));
  EXPECT_EQ(aperte, QList<qint64>{nuova});
  // The bookings' inner page hands the modes to the booking editor.
  QList<int> modi;
  shared::ServiziAree::pratiche().editorSpesa = [&](QWidget*, int modo) { modi << modo; };
  iter(destinazione, t2, 9, QStringLiteral("Spesa"), QStringLiteral("2"));
  f.aggiornaElencoSpese();
  f.findChild<QTabWidget*>(QStringLiteral("PageControlANALISI"))->setCurrentIndex(0);
  f.Trafficator(int(A::APPENDI), 0);
  f.Trafficator(int(A::DUPLICA), 0);
  f.Trafficator(int(A::VISUALIZZAEDITOR), 0);
  shared::RisponditoreMessaggi::accodaRisposta(shared::Pulsante::OK);
  f.Trafficator(int(A::ELIMINA), 0);
  EXPECT_EQ(modi, (QList<int>{1, 2, 0, 3}));
}

QUORLEN_SU_OGNI_MOTORE(AppuntiPratica);

}  // namespace
}  // namespace prova
