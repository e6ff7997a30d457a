// The practice form opened in the register's stand-in on both engines, for what the
// real program cannot show: the commands by number reaching handlers of the test's own,
// the actions of an area the program lacks, a practice gone before its form opened
// (the pages by kind and rights, the iter and what closing writes are walked from
// the main window in TestPercorsoFormPratica.cpp).

#include "ArchivioPratiche.h"

#include "practices/form/CablaggioPratica.h"
#include "practices/ServiziPratiche.h"
#include "shared/moduli/Comandi.h"
#include "shared/servizi/ServiziAree.h"

#include <QAction>
#include <QTabWidget>
#include <QTreeView>

using namespace practices;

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
};

// The numbered commands reach handlers the test registers, one left without any.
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
// repertory's page too. Both show once the area fills its entry. The program itself
// is always built with every area, so only the stand-in can lack one.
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

// A practice another workstation deleted after the register listed it.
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
