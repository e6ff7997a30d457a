// The practice form opened in the register's stand-in on both engines: the pages and
// panels by kind and rights, the ranges of its tables, the commands by number, and
// what closing writes.

#include "ArchivioPratiche.h"

#include "practices/form/CablaggioPratica.h"
#include "practices/form/ModelloAlbero.h"
#include "practices/ServiziPratiche.h"
#include "shared/moduli/Comandi.h"
#include "shared/servizi/ServiziAree.h"
#include "shared/griglie/VistaGriglia.h"

#include <QAction>
#include <QComboBox>
#include <QGroupBox>
#include <QMenu>
#include <QStackedWidget>
#include <QTabWidget>
#include <QTreeView>
#include <iostream>

using namespace practices;
using P = PaginaPratica;

namespace prova {
namespace {

class FormPratica : public ArchivioPratiche {
 protected:
  QStringList pagineVisibili(const TPraticaForm& f) {
    QStringList l;
    for (int i = 0; i < f.PageControlPRATICA()->count(); ++i)
      if (f.PageControlPRATICA()->isTabVisible(i)) l << f.PageControlPRATICA()->tabText(i);
    return l;
  }
  bool colonnaVisibile(TPraticaForm& f, const char* griglia, const char* campo) {
    shared::VistaGriglia* g = f.griglia(QLatin1String(griglia));
    return !g->isColumnHidden(g->modello()->colonnaDi(QLatin1String(campo)));
  }
  void schermata(TPraticaForm& f, const QString& nome) {
    const QString png = cartellaSchermate() + QLatin1Char('/') + nome + QLatin1Char('-') +
                        QString::fromStdString(testsupport::nomeMotore(GetParam())) + QStringLiteral(".png");
    f.window()->grab().save(png);
    std::cout << "schermata: " << png.toStdString() << std::endl;
  }
};

struct CasoTipo {
  const char* nome;
  int tipo;
  bool edilizia;
  QStringList pagine;
  QStringList qualita;
  bool grado, possesso;
};

const QStringList kComuni = {"Dati generali ", "Immobili "};
const QStringList kFinali = {"Iter della pratica ", "Documenti ", "Registro contatti ",
                             "Analisi economica "};

// The five kinds in the form itself: one case per kind, each saved as a screenshot.
TEST_P(FormPratica, PaginePerTipoDiPratica) {
  const CasoTipo casi[] = {
      {"locazione", -1, false, kComuni + QStringList{"Dati del contratto "} + kFinali, {"conduttore", "locatore"}, false, true},
      {"successione", -2, false, kComuni + QStringList{"Dati generali della successione "} + kFinali,
       {"de cuius", "erede", "legatario"}, true, false},
      {"successione-testamento", -6, false, kComuni + QStringList{"Dati generali della successione "} + kFinali,
       {"de cuius", "erede", "legatario"}, true, false},
      {"perizia", -8, false, kComuni + QStringList{"Perizia di stima immobile "} + kFinali, {}, false, false},
      {"propria", 0, false, kComuni + kFinali, {}, false, false},
      {"propria-edilizia", 0, true, kComuni + QStringList{"Pratiche edilizie "} + kFinali, {}, false, false},
  };
  for (const CasoTipo& c : casi) {
    SCOPED_TRACE(c.nome);
    const qint64 id = pratica(c.tipo, QString::fromLatin1(c.nome));
    if (c.edilizia)
      inserisci(QStringLiteral("INSERT INTO PRATICHEEDILIZIE (IDPRATICA, ORDINE, DESCRIZIONE) VALUES (?, 1, 'SCIA')"), {id});
    TPraticaForm& f = *apriPratica(id).form;
    ASSERT_TRUE(f.inizializzata());
    EXPECT_TRUE(f.erroreApertura().isEmpty()) << f.erroreApertura().toStdString();
    EXPECT_EQ(pagineVisibili(f).join(QLatin1Char('|')).toStdString(), c.pagine.join(QLatin1Char('|')).toStdString());
    QComboBox* qualita = f.findChild<QComboBox*>(QStringLiteral("ComboBoxQUALITA"));
    QStringList voci;
    for (int i = 0; i < qualita->count(); ++i) voci << qualita->itemText(i);
    if (!c.qualita.isEmpty()) EXPECT_EQ(voci.join(QLatin1Char('|')).toStdString(), c.qualita.join(QLatin1Char('|')).toStdString());
    else EXPECT_EQ(voci.size(), 9);
    EXPECT_EQ(colonnaVisibile(f, "GridPARTI", "GRADOPARENTELA"), c.grado);
    EXPECT_EQ(colonnaVisibile(f, "GridPARTI", "PERCPOSSESSO"), c.possesso);
    EXPECT_EQ(f.findChild<QWidget*>(QStringLiteral("PanelTESTAMENTO"))->isHidden(), c.tipo != -6);
    // The page of the kind is the one a user looks at first in the screenshot.
    const int propria = f.PageControlPRATICA()->indexOf(f.findChild<QWidget*>(
        c.tipo == -1 ? "TabSheetDATICONTRATTO" : c.tipo == -8 ? "TabSheetPERIZIA" : c.tipo < 0 ? "TabSheetSUCCESSIONE"
        : c.edilizia ? "TabSheetPRATICHEEDILIZIE" : "TabSheetDATIGENERALI"));
    f.PageControlPRATICA()->setCurrentIndex(propria);
    schermata(f, QStringLiteral("pratica-") + QLatin1String(c.nome));
    host.reset();
  }
}

struct CasoAnalisi {
  char cifra;
  bool pagina, visibili, abilitati;
};

TEST_P(FormPratica, DirittiAnalisiEconomica) {
  const qint64 id = pratica(0);
  for (const CasoAnalisi c : {CasoAnalisi{'0', false, false, false}, CasoAnalisi{'1', true, true, false},
                              CasoAnalisi{'7', true, true, true}}) {
    SCOPED_TRACE(c.cifra);
    permessi(conCifra(12, c.cifra));
    TPraticaForm& f = *apriPratica(id).form;
    EXPECT_EQ(f.paginaVisibile(P::AnalisiEconomica), c.pagina);
    for (const char* n : {"GroupBoxPREVENTIVOADEMPIMENTO", "GroupBoxPREVENTIVOINCOMBENZA"}) {
      auto* g = f.findChild<QGroupBox*>(QLatin1String(n));
      EXPECT_EQ(!g->isHidden(), c.visibili) << n;
      EXPECT_EQ(g->isEnabled(), c.abilitati) << n;
    }
    host.reset();
  }
}

TEST_P(FormPratica, TabelleDellaPraticaEIterFiltrato) {
  const qint64 id = pratica(0);
  const qint64 altra = pratica(0, QStringLiteral("Altra"));
  const qint64 passo = iter(id, -id, 1, QStringLiteral("Progetto"));
  const qint64 incombenza = iter(id, passo, 1, QStringLiteral("Rilievo"));
  const qint64 documento = iter(id, incombenza, 1, QStringLiteral("Relazione"), QStringLiteral("1"));
  iter(id, incombenza, 2, QStringLiteral("Sopralluogo"), QStringLiteral("3"));
  iter(id, passo, 2, QStringLiteral("Diritti di segreteria"), QStringLiteral("2"));
  iter(altra, -altra, 1, QStringLiteral("Passo di un'altra pratica"));
  soggetto(20, QStringLiteral("ROSSI"), QStringLiteral("MARIO"));
  parte(id, 20, 1);
  parte(altra, 20, 1);
  TPraticaForm& f = *apriPratica(id).form;
  EXPECT_EQ(f.TablePRATICHE.currentKey(), id);
  EXPECT_EQ(f.TablePARTI.recordCount(), 1);
  // The tree shows steps, tasks and documents; bookings never.
  EXPECT_EQ(f.modelloIter()->nodi(), 3);
  EXPECT_EQ(f.modelloIter()->rowCount(), 1);
  EXPECT_EQ(f.nodoIterCorrente(), passo);
  EXPECT_EQ(f.TableITERSP.recordCount(), 1);  // the step's own expense
  f.selezionaNodoIter(documento);
  EXPECT_EQ(f.profonditaIterCorrente(), 2);
  EXPECT_EQ(f.PageControlDETTAGLIO()->currentIndex(), 2);
  ASSERT_EQ(f.TableITERSP.recordCount(), 1);  // a document shows its task's bookings
  EXPECT_EQ(f.TableITERSP.value(QStringLiteral("DESCRIZIONE")).toString(), QStringLiteral("Sopralluogo"));
  EXPECT_EQ(f.TableITERSPGENERALI.recordCount(), 2);
  EXPECT_FALSE(f.findChild<QWidget*>(QStringLiteral("PanelITERBOTTOM"))->isHidden());
  EXPECT_EQ(f.griglia(QStringLiteral("GridPARTI"))->model()->data(f.griglia(QStringLiteral("GridPARTI"))->model()->index(0, 0)),
            QStringLiteral("ROSSI MARIO"));
  // Every view repaints again once the form is open.
  for (QWidget* w : {static_cast<QWidget*>(f.TreeListITER()), static_cast<QWidget*>(f.griglia(QStringLiteral("GridPARTI")))})
    EXPECT_TRUE(w->updatesEnabled());
}

TEST_P(FormPratica, ComandiPerNumeroAiGestori) {
  const qint64 id = pratica(0);
  QList<int> ricevuti;
  for (AzionePratica a : {AzionePratica::ORDINASPESE, AzionePratica::STAMPAITER, AzionePratica::STAMPAELENCOCONTATTIPRATICA})
    CablaggioPratica::registraAzione(a, [&ricevuti, a](TPraticaForm&) { ricevuti << int(a); });
  HostPratica& h = apriPratica(id);
  EXPECT_TRUE(h.comando(38));
  EXPECT_TRUE(h.comando(13, 28));  // a print button: command 13 with the action's position
  EXPECT_TRUE(h.comando(13, 50));
  EXPECT_FALSE(h.comando(13, 29));  // no handler: the action is disabled
  EXPECT_EQ(ricevuti, (QList<int>{38, 28, 50}));
  EXPECT_EQ(h.form->ActionListPRATICA()->quante(), 61);
  EXPECT_EQ(h.form->azione(AzionePratica::ELIMINA)->shortcut(), QKeySequence(Qt::CTRL | Qt::Key_Delete));
  for (AzionePratica a : {AzionePratica::ORDINASPESE, AzionePratica::STAMPAITER, AzionePratica::STAMPAELENCOCONTATTIPRATICA})
    CablaggioPratica::registraAzione(a, {});
}

// An action whose area is missing is hidden with its entry, not greyed; the
// repertory's page too. Both show once the area fills its entry.
TEST_P(FormPratica, AzioniDiUnAreaAssenteNascoste) {
  practices::registraServizi();
  auto& quotazione = shared::ServiziAree::pratiche().stampaQuotazioneOMI;
  auto& repertorio = shared::ServiziAree::pratiche().repertorioTelematico;
  const auto quotazioneSalvata = quotazione;
  const auto repertorioSalvato = repertorio;
  quotazione = {};
  repertorio = {};
  const qint64 id = pratica(-8, QStringLiteral("perizia"));
  TPraticaForm& f = *apriPratica(id).form;
  QAction* omi = f.azione(AzionePratica::STAMPAQUOTAZIONIOMI);
  EXPECT_FALSE(omi->isVisible());
  EXPECT_TRUE(f.azione(AzionePratica::STAMPAORGANIGRAMMA)->isVisible());
  EXPECT_FALSE(pagineVisibili(f).contains(QStringLiteral("Repertorio telematico")));
  quotazione = [](QWidget*) {};
  f.aggiornaAzioni();
  EXPECT_TRUE(omi->isVisible());
  quotazione = quotazioneSalvata;
  repertorio = repertorioSalvato;
}

TEST_P(FormPratica, ChiusuraScriveTempPartiELayout) {
  const qint64 id = pratica(0);
  // Fourteen parties of 21-character names: 14 x 21 + 13 x 2 = 320 characters.
  for (int i = 0; i < 14; ++i) parte(id, soggetto(100 + i, QStringLiteral("COGNOMELUNGO%1").arg(i, 2, 10, QLatin1Char('0')),
                                                   QStringLiteral("NOMINA")), i + 1);
  QMenu componi;
  componi.addAction(QStringLiteral("Modello 1"));
  componi.addAction(QStringLiteral("Modello 2"));
  shared::ServiziAree::pratiche().menuComponiDocumenti = &componi;
  TPraticaForm& f = *apriPratica(id).form;
  EXPECT_TRUE(dati().memoryTableExists(TPraticaForm::nomeMemoriaRegistro()));
  // A user without a layout sees the ten default columns of the fee notes.
  int visibili = 0;
  shared::VistaGriglia* parcelle = f.griglia(QStringLiteral("GridPARCELLE"));
  for (int c = 0; c < parcelle->model()->columnCount(); ++c) visibili += parcelle->isColumnHidden(c) ? 0 : 1;
  EXPECT_EQ(visibili, 10);
  host.reset();
  const QString parti = valore(QStringLiteral("SELECT TEMPPARTI FROM PRATICHE WHERE IDUNICO = ?"), {id}).toString();
  EXPECT_EQ(parti.size(), 249);
  EXPECT_TRUE(parti.startsWith(QStringLiteral("COGNOMELUNGO00 NOMINA; COGNOMELUNGO01 NOMINA")));
  EXPECT_TRUE(parti.endsWith(QStringLiteral(" ...")));
  EXPECT_EQ(valore(QStringLiteral("SELECT SETTAGGI FROM GRIDLAYOUT WHERE IDGRID = 8 AND IDUTENTE = 1")).toString(),
            QStringLiteral("1111111111000"));
  EXPECT_FALSE(dati().memoryTableExists(TPraticaForm::nomeMemoriaRegistro()));
  EXPECT_FALSE(dati().memoryTableExists(TPraticaForm::nomeMemoriaAnalisi()));
  EXPECT_TRUE(componi.actions().isEmpty());
  shared::ServiziAree::pratiche().menuComponiDocumenti = nullptr;
}

TEST_P(FormPratica, SenzaDirittoDiModificaSoloIlLayout) {
  const qint64 id = pratica(0);
  parte(id, soggetto(20, QStringLiteral("ROSSI"), QStringLiteral("MARIO")), 1);
  permessi(conCifra(8, '1'));
  TPraticaForm& f = *apriPratica(id).form;
  for (db::Table* t : {&f.TablePRATICHE, &f.TablePARTI, &f.TableITER, &f.TableIMMOBILI, &f.TableDOCUMENTI})
    EXPECT_TRUE(t->isReadOnly()) << t->objectName().toStdString();
  host.reset();
  EXPECT_TRUE(valore(QStringLiteral("SELECT TEMPPARTI FROM PRATICHE WHERE IDUNICO = ?"), {id}).toString().isEmpty());
  EXPECT_EQ(valore(QStringLiteral("SELECT COUNT(*) FROM GRIDLAYOUT WHERE IDGRID = 8")).toInt(), 1);
}

TEST_P(FormPratica, PraticaMancanteLasciaIlFormUsabile) {
  TPraticaForm& f = *apriPratica(999).form;
  EXPECT_TRUE(f.inizializzata());
  EXPECT_EQ(f.erroreApertura(), QStringLiteral("Pratica non trovata. Errore nel database."));
  EXPECT_TRUE(f.TreeListITER()->updatesEnabled());
  EXPECT_NE(f.TreeListITER()->model(), nullptr);
}

QUORLEN_SU_OGNI_MOTORE(FormPratica);

}  // namespace
}  // namespace prova
