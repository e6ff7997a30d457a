// The row commands of the practice form as a user gives them: the rows they add
// with their order values and defaults, the copies and deletions of iter subtrees,
// the moves, the steps from the templates; the questions as the responder saw them.

#include "ArchivioPratiche.h"

#include "practices/form/ComandiRighe.h"
#include "shared/griglie/ModelloAlbero.h"
#include "practices/routines/RighePratica.h"
#include "shared/dati/Messaggi.h"
#include "shared/servizi/ServiziAree.h"
#include "shared/griglie/VistaGriglia.h"

#include <QClipboard>
#include <QGuiApplication>
#include <QTabWidget>
#include <QTreeView>

using namespace practices;
using P = PaginaPratica;
using A = AzionePratica;

namespace prova {
namespace {

class ComandiPratica : public ArchivioPratiche {
 protected:
  void SetUp() override {
    ArchivioPratiche::SetUp();
    if (HasFatalFailure() || IsSkipped()) return;
    registraServizi();
    sceltaOriginale = SceltaSoggettiPratica();
    SceltaSoggettiPratica() = [this](bool multipla, int gruppo, qint64 soggettoChiesto) {
      chiesti << QStringLiteral("%1/%2/%3").arg(multipla).arg(gruppo).arg(soggettoChiesto);
      return risposta;
    };
    id = pratica(0);
  }
  void TearDown() override {
    SceltaSoggettiPratica() = sceltaOriginale;
    shared::ServiziAree::pratiche().selezioneAdempimenti = {};
    ArchivioPratiche::TearDown();
  }
  void registraServizi();
  // The rows of a table of the practice as "key:order", in order.
  QStringList ordini(const QString& sql) {
    QStringList l;
    db::Query q(&dati());
    q.setSql(sql);
    q.addBind(id);
    for (q.open(); !q.eof(); q.next()) l << q.value(0).toString() + QLatin1Char(':') + q.value(1).toString();
    return l;
  }
  QStringList parti() {
    return ordini(QStringLiteral("SELECT IDSOGGETTO, CASE WHEN FIRMATARIO THEN 1 ELSE 0 END FROM PARTI WHERE IDPRATICA = ? "
                                 "ORDER BY ORDINE, IDUNICO"));
  }
  TPraticaForm& form(P pagina, const char* vista = nullptr) {
    TPraticaForm& f = *apriPratica(id).form;
    f.mostraPagina(pagina);
    if (vista) f.impostaVistaAttiva(f.findChild<QWidget*>(QLatin1String(vista)));
    return f;
  }
  qint64 id = 0;
  QString risposta;
  QStringList chiesti;
  SceltaSoggetti sceltaOriginale;
};

void ComandiPratica::registraServizi() { registraComandiRighe(); }

TEST_P(ComandiPratica, PartiAggiunteFirmatariESaltate) {
  for (int c : {11, 12, 13, 14, 15, 16, 17}) soggetto(c, QStringLiteral("S%1").arg(c));
  TPraticaForm& f = form(P::DatiGenerali);
  // The first command on a practice without parties: all signatories; 12 twice counts once.
  risposta = QStringLiteral("11;12;12");
  f.Trafficator(int(A::APPENDI), 0);
  EXPECT_EQ(parti(), (QStringList{"11:1", "12:1"})) << parti().join(QLatin1Char(' ')).toStdString();
  // Chosen from the whole list (no fixed group), several at once.
  EXPECT_EQ(chiesti.value(0), QStringLiteral("1/0/0"));
  // Later ones are not; a subject already a party is skipped without a word.
  risposta = QStringLiteral("12;13;14");
  f.Trafficator(int(A::APPENDI), 0);
  EXPECT_EQ(parti(), (QStringList{"11:1", "12:1", "13:0", "14:0"}));
  EXPECT_TRUE(shared::RisponditoreMessaggi::mostrati().isEmpty());
  // Three inserted before the second: consecutive orders, in the order chosen.
  f.TablePARTI.moveTo(1);
  risposta = QStringLiteral("17;15;16");
  f.Trafficator(int(A::INSERISCI), 0);
  EXPECT_EQ(parti(), (QStringList{"11:1", "17:0", "15:0", "16:0", "12:1", "13:0", "14:0"}))
      << parti().join(QLatin1Char(' ')).toStdString();
  // The new subject command asks the picker for one new subject.
  risposta.clear();
  f.Trafficator(int(A::APPENDINUOVAPARTE), 0);
  EXPECT_EQ(chiesti.last(), QStringLiteral("0/6/-1"));
}

TEST_P(ComandiPratica, AdempimentiDaArchivioDopoQuelliEsistenti) {
  iter(id, -id, 1, QStringLiteral("Esistente"));
  // Templates as the practice-type import writes them: a step with an apostrophe in
  // its texts, its tasks and a task's document and booking; a building-practice step.
  auto modello = [&](qint64 padre, int ordine, const QString& d, const QVariant& tipoDsp = QVariant(QMetaType(QMetaType::QString)),
                     bool edilizia = false) {
    return inserisci(QStringLiteral("INSERT INTO TIPOLOGIEADEMPIMENTI (PADRE, ORDINE, DESCRIZIONE, TIPODSP, PRATICAEDILIZIA, DIA, "
                                    "TIPOPRATICAEDILIZIA, PREVENTIVOSPESE) VALUES (?, ?, ?, ?, ?, ?, ?, 10.5)"),
                     {padre, ordine, d, tipoDsp, edilizia, edilizia, edilizia ? QStringLiteral("SCIA") : QString()});
  };
  const qint64 a = modello(0, 1, QStringLiteral("Richiesta d'accesso agli atti"));
  const qint64 a1 = modello(a, 1, QStringLiteral("Domanda all'ufficio"));
  modello(a, 2, QStringLiteral("Ritiro"));
  modello(a1, 1, QStringLiteral("Modulo d'istanza"), QStringLiteral("1"));
  modello(a1, 2, QStringLiteral("Diritti"), QStringLiteral("2"));
  const qint64 b = modello(0, 2, QStringLiteral("S.C.I.A."), QVariant(QMetaType(QMetaType::QString)), true);
  inserisci(QStringLiteral("INSERT INTO TIPIINTERVENTIDIA (DESCRIZIONE, SELEZIONATO) VALUES ('Manutenzione straordinaria', ?)"), {true});
  inserisci(QStringLiteral("INSERT INTO TIPIINTERVENTIDIA (DESCRIZIONE, SELEZIONATO) VALUES ('Restauro', ?)"), {false});
  shared::ServiziAree::pratiche().selezioneAdempimenti = [&] { return QStringLiteral("%1 %2").arg(b).arg(a); };
  TPraticaForm& f = form(P::Iter, "TreeListITER");
  f.Trafficator(int(A::APPENDIADEMPIMENTOARCHIVIO), 0);
  // Steps in the order chosen after the existing one; then tasks, then documents,
  // each level numbered after the rows of the tree before it.
  QStringList albero;
  std::function<void(qint64, int)> visita = [&](qint64 padre, int livello) {
    db::Query q(&dati());
    q.setSql(QStringLiteral("SELECT IDUNICO, DESCRIZIONE, ORDINE, COALESCE(TIPODSP, '-') FROM ITER WHERE PADRE = ? "
                            "ORDER BY ORDINE, IDUNICO"));
    q.addBind(padre);
    QList<qint64> figli;
    for (q.open(); !q.eof(); q.next()) {
      albero << QString(livello, QLatin1Char('.')) + q.value(1).toString() + QLatin1Char(':') + q.value(2).toString() +
                    QLatin1Char(':') + q.value(3).toString();
      figli << q.value(0).toLongLong();
    }
    for (qint64 k : figli) visita(k, livello + 1);
  };
  visita(-id, 0);
  EXPECT_EQ(albero, (QStringList{"Esistente:1:-", "S.C.I.A.:2:-", "Richiesta d'accesso agli atti:3:-",
                                 ".Domanda all'ufficio:4:-", ".Ritiro:5:-", "..Modulo d'istanza:6:1", "..Diritti:7:2"}))
      << albero.join(QLatin1Char(' ')).toStdString();
  EXPECT_EQ(valore(QStringLiteral("SELECT COUNT(*) FROM PRATICHEEDILIZIE WHERE IDPRATICA = ? AND DIA = ?"), {id, true}).toInt(), 1);
  EXPECT_EQ(valore(QStringLiteral("SELECT COUNT(*) FROM INTERVENTIDIA")).toInt(), 2);
  EXPECT_TRUE(f.paginaVisibile(P::PraticheEdilizie));
  EXPECT_EQ(f.paginaCorrente(), P::PraticheEdilizie);
}

TEST_P(ComandiPratica, AdempimentiCheFallisconoLascianoLIter) {
  iter(id, -id, 1, QStringLiteral("Esistente"));
  const qint64 a = inserisci(QStringLiteral("INSERT INTO TIPOLOGIEADEMPIMENTI (PADRE, ORDINE, DESCRIZIONE) VALUES (0, 1, 'Passo')"), {});
  inserisci(QStringLiteral("INSERT INTO TIPOLOGIEADEMPIMENTI (PADRE, ORDINE, DESCRIZIONE) VALUES (?, 1, 'Incombenza')"), {a});
  const qint64 dia = inserisci(QStringLiteral("INSERT INTO TIPOLOGIEADEMPIMENTI (PADRE, ORDINE, DESCRIZIONE, PRATICAEDILIZIA, DIA) "
                                              "VALUES (0, 2, 'D.I.A.', ?, ?)"),
                               {true, true});
  // The works catalogue is gone: the second template fails after the first was written.
  esegui(QStringLiteral("DROP TABLE TIPIINTERVENTIDIA"));
  const EsitoAdempimenti e = AppendiAdempimentiDaArchivio(dati(), id, {a, dia});
  EXPECT_FALSE(e.ok);
  EXPECT_FALSE(e.errore.isEmpty());
  EXPECT_EQ(valore(QStringLiteral("SELECT COUNT(*) FROM ITER")).toInt(), 1);
  EXPECT_EQ(valore(QStringLiteral("SELECT COUNT(*) FROM PRATICHEEDILIZIE")).toInt(), 0);
  // An unknown template is skipped; the others go in.
  const EsitoAdempimenti ok = AppendiAdempimentiDaArchivio(dati(), id, {-5, a});
  ASSERT_TRUE(ok.ok) << ok.errore.toStdString();
  EXPECT_EQ(valore(QStringLiteral("SELECT COUNT(*) FROM ITER")).toInt(), 3);
}

TEST_P(ComandiPratica, SenzaDirittoDiModificaNienteCambia) {
  permessi(conCifra(8, '1'));
  soggetto(11, QStringLiteral("S11"));
  iter(id, -id, 1, QStringLiteral("Progetto"));
  risposta = QStringLiteral("11");
  TPraticaForm& f = form(P::DatiGenerali);
  f.Trafficator(int(A::APPENDI), 0);
  f.mostraPagina(P::Iter);
  f.impostaVistaAttiva(f.TreeListITER());
  for (A a : {A::APPENDI, A::APPENDIADEMPIMENTONUOVO, A::DUPLICA, A::ELIMINA}) f.Trafficator(int(a), 0);
  EXPECT_TRUE(chiesti.isEmpty());
  EXPECT_EQ(valore(QStringLiteral("SELECT COUNT(*) FROM PARTI")).toInt(), 0);
  EXPECT_EQ(valore(QStringLiteral("SELECT COUNT(*) FROM ITER")).toInt(), 1);
  EXPECT_TRUE(shared::RisponditoreMessaggi::mostrati().isEmpty());
}

TEST_P(ComandiPratica, ImmobiliNegliAppunti) {
  esegui(QStringLiteral("INSERT INTO IMMOBILI (IDPRATICA, ORDINE, COMUNE, PROVINCIA, CATASTO, FOGLIO, MAPPALE, SUB, RENDITA) "
                        "VALUES (?, 1, 'AREZZO', 'AR', 'CF', '12', '345', '6', 1234.5)"),
         {id});
  esegui(QStringLiteral("INSERT INTO IMMOBILI (IDPRATICA, ORDINE, CATASTO, FOGLIO, MAPPALE, RENDITA, RAL) "
                        "VALUES (?, 2, 'CT', '3', '77', 10.2, 8)"),
         {id});
  TPraticaForm& f = form(P::Immobili, "GridIMMOBILI");
  shared::VistaGriglia* g = f.griglia(QStringLiteral("GridIMMOBILI"));
  g->selectAll();
  f.Trafficator(int(A::COPIA), 0);
  EXPECT_EQ(QGuiApplication::clipboard()->text(),
            QStringLiteral("- unità immobiliare sita in Comune di AREZZO (AR) identificata al CF del Comune di cui sopra, "
                           "foglio n. 12, mappale 345, sub. 6, R.C. € 1.234,50 e\n"
                           "- unità immobiliare identificata al CT, foglio n. 3, mappale 77, R.D. € 10,20, R.A. € 8,00.\n"));
  EXPECT_EQ(shared::RisponditoreMessaggi::testi().last(),
            QStringLiteral("L'elenco immobili è stato copiato nel blocco degli appunti."));
}

QUORLEN_SU_OGNI_MOTORE(ComandiPratica);

}  // namespace
}  // namespace prova
