// The practice form as a studio opens it from the register, signed in on the
// demonstration archive: the pages and panels of each kind of practice (the three
// demonstration practices and a lease, a succession with a will and a valuation made
// with the new-practice wizard), the iter tree and the bookings it shows, the
// analysis page by the rights of a second user, and what closing the form writes.
#include "PercorsoPratica.h"

#include "digitazione/AccessoConDiritti.h"
#include "platform/db/Session.h"
#include "shared/dati/Globali.h"
#include "shared/dati/Permessi.h"
#include "shared/griglie/ModelloAlbero.h"
#include "shared/griglie/ModelloTabella.h"
#include "shared/griglie/VistaGriglia.h"
#include "shared/servizi/ServiziAree.h"

#include <QComboBox>
#include <QGroupBox>
#include <QLineEdit>
#include <QMenu>
#include <QTreeView>

namespace prova {
namespace {

class PercorsoFormPratica : public PercorsoPratica {
 protected:
  static QStringList pagineVisibili(QTabWidget* p) {
    QStringList l;
    for (int i = 0; p && i < p->count(); ++i)
      if (p->isTabVisible(i)) l << p->tabText(i);
    return l;
  }
  static bool colonnaVisibile(practices::TPraticaForm& f, const char* griglia, const char* campo) {
    shared::VistaGriglia* g = f.griglia(QLatin1String(griglia));
    return !g->isColumnHidden(g->modello()->colonnaDi(QLatin1String(campo)));
  }
  // Back to the list from the practice's editor: the editor goes, and with it the form.
  bool tornaAlRegistro() {
    if (!u.clicca(QStringLiteral("Torna al registro pratiche"))) return false;
    return testsupport::attendiFinche([&] { return main().foglioOspitato()->findChildren<practices::TPraticaForm*>().isEmpty(); });
  }
  bool memoria(const QString& nome) { return shared::MainForm()->SessionDATA.memoryTableExists(nome); }
  // The second user, of that login, with function `funzione` cut to view `v`, change `m`, delete `c`.
  bool comeUtente(const QString& login, int funzione, bool v, bool m, bool c) {
    return AccediConDiritti(u, main(), login, funzione, v, m, c);
  }
};

struct CasoTipo {
  const char* nome;
  const char* tipologia;  // a type of the wizard, or the demonstration's practice
  const char* numero;
  int tipo;
  QStringList pagine;
  QStringList qualita;
  bool grado, possesso;
  const char* propria;  // the tab of the kind
};

const QStringList kComuni = {"Dati generali ", "Immobili "};
// The repertory's page too: the demonstration's user holds right 16.
const QStringList kFinali = {"Iter della pratica ", "Documenti ", "Repertorio telematico", "Registro contatti ",
                             "Analisi economica "};

// The demonstration holds a practice of the studio's own (0001/2018), a succession
// (0002/2018) and a practice of the studio's own with a building practice (0003/2018);
// the lease, the succession with a will and the valuation are the shipped kinds,
// made with the wizard. The page of each kind is pictured.
TEST_P(PercorsoFormPratica, PaginePerTipoDiPratica) {
  const CasoTipo casi[] = {
      {"propria", nullptr, "0001/2018", 0, kComuni + kFinali, {}, false, false, "Dati generali"},
      {"successione", nullptr, "0002/2018", -2, kComuni + QStringList{"Dati generali della successione "} + kFinali,
       {"de cuius", "erede", "legatario"}, true, false, "Dati generali della successione"},
      {"propria-edilizia", nullptr, "0003/2018", 0, kComuni + QStringList{"Pratiche edilizie "} + kFinali, {}, false, false,
       "Pratiche edilizie"},
      {"locazione", "Registrazione contratto di locazione", nullptr, -1, kComuni + QStringList{"Dati del contratto "} + kFinali,
       {"conduttore", "locatore"}, false, true, "Dati del contratto"},
      {"successione-testamento", "Dichiarazione di successione con testamento", nullptr, -6,
       kComuni + QStringList{"Dati generali della successione "} + kFinali, {"de cuius", "erede", "legatario"}, true, false,
       "Dati generali della successione"},
      {"perizia", "Perizia di stima immobile", nullptr, -8, kComuni + QStringList{"Perizia di stima immobile "} + kFinali, {},
       false, false, "Perizia di stima immobile"},
  };
  for (const CasoTipo& c : casi) {
    SCOPED_TRACE(c.nome);
    practices::TPraticaForm* f = nullptr;
    if (c.numero) {
      f = apriPratica(QLatin1String(c.numero));
    } else {
      ASSERT_GT(nuovaPratica(QLatin1String(c.tipologia), QStringLiteral("Pratica ") + QLatin1String(c.nome)), 0) << messaggi();
      const QList<practices::TPraticaForm*> l = main().foglioOspitato()->findChildren<practices::TPraticaForm*>();
      f = l.isEmpty() ? nullptr : l.first();
    }
    ASSERT_NE(f, nullptr) << messaggi();
    EXPECT_EQ(f->TablePRATICHE.value(QStringLiteral("TIPO")).toInt(), c.tipo);
    EXPECT_TRUE(f->erroreApertura().isEmpty()) << f->erroreApertura().toStdString();
    EXPECT_EQ(pagineVisibili(pagine()).join(QLatin1Char('|')).toStdString(), c.pagine.join(QLatin1Char('|')).toStdString());
    auto* qualita = f->findChild<QComboBox*>(QStringLiteral("ComboBoxQUALITA"));
    ASSERT_NE(qualita, nullptr);
    QStringList voci;
    for (int i = 0; i < qualita->count(); ++i) voci << qualita->itemText(i);
    if (!c.qualita.isEmpty())
      EXPECT_EQ(voci.join(QLatin1Char('|')).toStdString(), c.qualita.join(QLatin1Char('|')).toStdString());
    else
      EXPECT_EQ(voci.size(), 9);
    EXPECT_EQ(colonnaVisibile(*f, "GridPARTI", "GRADOPARENTELA"), c.grado);
    EXPECT_EQ(colonnaVisibile(*f, "GridPARTI", "PERCPOSSESSO"), c.possesso);
    EXPECT_EQ(f->findChild<QWidget*>(QStringLiteral("PanelTESTAMENTO"))->isHidden(), c.tipo != -6);
    ASSERT_TRUE(pagina(QLatin1String(c.propria)));
    u.fotografa(QStringLiteral("pratica-") + QLatin1String(c.nome) + QLatin1Char('-') +
                QString::fromStdString(testsupport::nomeMotore(GetParam())));
    ASSERT_TRUE(tornaAlRegistro());
  }
}

// Practice 0002/2018 holds its two parties (Fabbri Elisabetta, order 2; Amato Renato,
// order 3) and 38 iter rows: the 2 steps, their 17 tasks, 11 documents and 8
// bookings (64, 65, 66, 68, 69, 70, 71, 72). The tree shows the 30 rows that are not
// bookings; the task "Visure catastali e richiesta estratto di mappa" (34) books 64,
// 65 and 66, and its document "Promemoria della pratica" (51) shows them.
TEST_P(PercorsoFormPratica, TabelleDellaPraticaEIterFiltrato) {
  practices::TPraticaForm* f = apriPratica(QStringLiteral("0002/2018"));
  ASSERT_NE(f, nullptr) << messaggi();
  EXPECT_EQ(f->TablePRATICHE.currentKey(), 2);
  EXPECT_EQ(f->TablePARTI.recordCount(), 2);
  shared::VistaGriglia* parti = f->griglia(QStringLiteral("GridPARTI"));
  EXPECT_EQ(parti->model()->data(parti->model()->index(0, 0)).toString(), QStringLiteral("Fabbri Elisabetta"));
  ASSERT_TRUE(pagina(QStringLiteral("Iter della pratica")));
  auto* albero = f->findChild<QTreeView*>(QStringLiteral("TreeListITER"));
  ASSERT_NE(albero, nullptr);
  EXPECT_EQ(f->modelloIter()->nodi(), 30);
  EXPECT_EQ(f->modelloIter()->rowCount(), 2);
  // The first step is the current row, with no booking of its own.
  EXPECT_EQ(f->nodoIterCorrente(), 32);
  EXPECT_EQ(f->TableITERSP.recordCount(), 0);
  // Every practice-wide booking is in the analysis page's list.
  EXPECT_EQ(f->TableITERSPGENERALI.recordCount(), 8);
  const QModelIndex promemoria = nodoDiTesto(albero, QStringLiteral("Promemoria della pratica"));
  ASSERT_TRUE(promemoria.isValid());
  ASSERT_TRUE(u.cliccaCella(albero, promemoria));
  EXPECT_EQ(f->nodoIterCorrente(), 51);
  EXPECT_EQ(f->profonditaIterCorrente(), 2);
  EXPECT_EQ(f->PageControlDETTAGLIO()->currentIndex(), 2);
  // A document shows its task's bookings.
  QAbstractItemView* spese = u.griglia(QStringLiteral("U.M."));
  ASSERT_NE(spese, nullptr);
  ASSERT_TRUE(testsupport::attendiFinche([&] { return spese->model()->rowCount() == 3; })) << spese->model()->rowCount();
  EXPECT_EQ(f->TableITERSP.recordCount(), 3);
  EXPECT_FALSE(f->findChild<QWidget*>(QStringLiteral("PanelITERBOTTOM"))->isHidden());
  // Every view repaints again once the form is open.
  for (QWidget* w : {static_cast<QWidget*>(albero), static_cast<QWidget*>(parti)}) EXPECT_TRUE(w->updatesEnabled());
  // The demonstration's user has every right: the analysis page and the estimates are his.
  EXPECT_TRUE(f->paginaVisibile(practices::PaginaPratica::AnalisiEconomica));
  for (const char* n : {"GroupBoxPREVENTIVOADEMPIMENTO", "GroupBoxPREVENTIVOINCOMBENZA"}) {
    auto* g = f->findChild<QGroupBox*>(QLatin1String(n));
    EXPECT_TRUE(!g->isHidden() && g->isEnabled()) << n;
  }
  u.fotografa(QStringLiteral("iter-promemoria-") + QString::fromStdString(testsupport::nomeMotore(GetParam())));
}

// A user without the analysis right sees neither the page nor the estimates.
TEST_P(PercorsoFormPratica, AnalisiEconomicaSenzaDiritto) {
  ASSERT_TRUE(comeUtente(QStringLiteral("LUCA"), shared::FunzioneAnalisiEconomicaPratica, false, false, false)) << messaggi();
  practices::TPraticaForm* f = apriPratica(QStringLiteral("0002/2018"));
  ASSERT_NE(f, nullptr) << messaggi();
  EXPECT_FALSE(pagineVisibili(pagine()).contains(QStringLiteral("Analisi economica ")));
  EXPECT_FALSE(f->paginaVisibile(practices::PaginaPratica::AnalisiEconomica));
  for (const char* n : {"GroupBoxPREVENTIVOADEMPIMENTO", "GroupBoxPREVENTIVOINCOMBENZA"})
    EXPECT_TRUE(f->findChild<QGroupBox*>(QLatin1String(n))->isHidden()) << n;
}

// A user who may only look at the analysis sees the page and the estimates, greyed.
TEST_P(PercorsoFormPratica, AnalisiEconomicaSoloVisione) {
  ASSERT_TRUE(comeUtente(QStringLiteral("LUCA"), shared::FunzioneAnalisiEconomicaPratica, true, false, false)) << messaggi();
  practices::TPraticaForm* f = apriPratica(QStringLiteral("0002/2018"));
  ASSERT_NE(f, nullptr) << messaggi();
  EXPECT_TRUE(pagineVisibili(pagine()).contains(QStringLiteral("Analisi economica ")));
  ASSERT_TRUE(pagina(QStringLiteral("Iter della pratica")));
  for (const char* n : {"GroupBoxPREVENTIVOADEMPIMENTO", "GroupBoxPREVENTIVOINCOMBENZA"}) {
    auto* g = f->findChild<QGroupBox*>(QLatin1String(n));
    EXPECT_FALSE(g->isHidden()) << n;
    EXPECT_FALSE(g->isEnabled()) << n;
  }
}

// Closing the form of 0001/2018 after a second party was chosen in the subjects'
// picker: the parties' text follows ("Amato Francesca" and the new one, in their
// order), the fee notes' layout is kept for the user with its ten default columns,
// the form's memory tables go.
TEST_P(PercorsoFormPratica, ChiusuraScriveTempPartiELayout) {
  practices::TPraticaForm* f = apriPratica(QStringLiteral("0001/2018"));
  ASSERT_NE(f, nullptr) << messaggi();
  const QString registro = practices::TPraticaForm::nomeMemoriaRegistro();
  const QString analisi = practices::TPraticaForm::nomeMemoriaAnalisi();
  EXPECT_TRUE(memoria(registro));
  int visibili = 0;
  shared::VistaGriglia* parcelle = f->griglia(QStringLiteral("GridPARCELLE"));
  for (int c = 0; c < parcelle->model()->columnCount(); ++c) visibili += parcelle->isColumnHidden(c) ? 0 : 1;
  EXPECT_EQ(visibili, 10);
  QAbstractItemView* parti = f->griglia(QStringLiteral("GridPARTI"));
  ASSERT_TRUE(u.cliccaCella(parti, parti->model()->index(0, 0)));
  u.quandoAppare(
      [this] {
        ASSERT_TRUE(u.compila(u.finestra()->findChild<QLineEdit*>(QStringLiteral("TextEditRICERCASOGGETTI")),
                              QStringLiteral("Sartori"), false));
        testsupport::attendiFinche([] { return false; }, 300);
        u.clicca(QStringLiteral("OK"));
      },
      QStringLiteral("Selezione soggetti"));
  ASSERT_TRUE(u.clicca(QStringLiteral("Appendi")));
  ASSERT_TRUE(u.attendiRisposte()) << messaggi();
  ASSERT_TRUE(testsupport::attendiFinche([&] { return f->TablePARTI.recordCount() == 2; })) << messaggi();
  ASSERT_TRUE(tornaAlRegistro());
  EXPECT_EQ(leggi(QStringLiteral("SELECT TEMPPARTI FROM PRATICHE WHERE IDUNICO = 1")).toString(),
            QStringLiteral("Amato Francesca; Sartori Barbara"));
  EXPECT_EQ(leggi(QStringLiteral("SELECT SETTAGGI FROM GRIDLAYOUT WHERE IDGRID = 8 AND IDUTENTE = 1")).toString(),
            QStringLiteral("1111111111000"));
  EXPECT_FALSE(memoria(registro));
  EXPECT_FALSE(memoria(analisi));
  // The main window's (hidden) "Composizione documenti" submenu is emptied.
  QMenu* componi = shared::ServiziAree::pratiche().menuComponiDocumenti;
  ASSERT_NE(componi, nullptr);
  EXPECT_TRUE(componi->actions().isEmpty());
}

// A user who may only look at practices: every table of the form read-only; closing
// keeps only the user's layout of the fee notes.
TEST_P(PercorsoFormPratica, SenzaDirittoDiModificaSoloIlLayout) {
  ASSERT_TRUE(comeUtente(QStringLiteral("LUCA"), shared::FunzioneGestionePratiche, true, false, false)) << messaggi();
  const qint64 luca = leggi(QStringLiteral("SELECT CODICE FROM SOGGETTI WHERE LOGIN = 'LUCA'")).toLongLong();
  ASSERT_GT(luca, 0);
  practices::TPraticaForm* f = apriPratica(QStringLiteral("0001/2018"));
  ASSERT_NE(f, nullptr) << messaggi();
  for (db::Table* t : {&f->TablePRATICHE, &f->TablePARTI, &f->TableITER, &f->TableIMMOBILI, &f->TableDOCUMENTI})
    EXPECT_TRUE(t->isReadOnly()) << t->objectName().toStdString();
  const QString prima = leggi(QStringLiteral("SELECT TEMPPARTI FROM PRATICHE WHERE IDUNICO = 1")).toString();
  ASSERT_TRUE(tornaAlRegistro());
  EXPECT_EQ(leggi(QStringLiteral("SELECT TEMPPARTI FROM PRATICHE WHERE IDUNICO = 1")).toString(), prima);
  EXPECT_EQ(leggi(QStringLiteral("SELECT COUNT(*) FROM GRIDLAYOUT WHERE IDGRID = 8 AND IDUTENTE = ?"), {luca}).toInt(), 1);
}

QUORLEN_SU_OGNI_MOTORE(PercorsoFormPratica);

}  // namespace
}  // namespace prova
