// The step picker's filter of the rows still to do, which no window of the program
// asks for yet, and the search of the step templates below their picker (the picker
// of the agenda's event editor: TestPercorsoSelezioni.cpp; of the multi-practice
// booking: TestPercorsoInputMultiplo.cpp and TestPercorsoSelezioneIter.cpp; the step
// templates' picker of the practice's iter: TestPercorsoComandiPratica.cpp).

#include "ArchivioPratiche.h"

#include "practices/registro/SelezioniIter.h"
#include "support/DialogoModale.h"

#include <QTest>
#include <QTreeWidget>

using namespace practices;

namespace prova {
namespace {

class SelezioniIter : public ArchivioPratiche {
 protected:
  void SetUp() override {
    ArchivioPratiche::SetUp();
    if (HasFatalFailure() || IsSkipped()) return;
    id = pratica(0, QStringLiteral("Ristrutturazione"));
    progetto = iter(id, -id, 1, QStringLiteral("Progetto"));
    rilievo = iter(id, progetto, 1, QStringLiteral("Rilievo"));
    esegui(QStringLiteral("UPDATE ITER SET FATTOIL = ? WHERE IDUNICO = ?"), {QDate(2021, 2, 1), rilievo});
    disegni = iter(id, progetto, 2, QStringLiteral("Disegni"));
    iter(id, disegni, 1, QStringLiteral("Tavola 1"), QStringLiteral("1"));
    direzione = iter(id, -id, 2, QStringLiteral("Direzione lavori"));
  }
  static QStringList testi(QTreeWidget* t) {
    QStringList l;
    for (QTreeWidgetItemIterator it(t); *it; ++it) l << (*it)->text(0);
    return l;
  }
  qint64 id = 0, progetto = 0, rilievo = 0, disegni = 0, direzione = 0;
};

// The booking mode with the to-do filter: only the tasks not done yet ("Rilievo" was
// done on 1 February 2021).
TEST_P(SelezioniIter, SoloIncombenzeDaFare) {
  QStringList elenco;
  testsupport::quandoAperto([&](QDialog* d) {
    auto* t = d->findChild<QTreeWidget*>(QStringLiteral("TreeListITER"));
    elenco = testi(t);
    const QPoint p = t->visualItemRect(t->topLevelItem(0)).center();
    QTest::mouseClick(t->viewport(), Qt::LeftButton, {}, p);
    QTest::mouseDClick(t->viewport(), Qt::LeftButton, {}, p);
  });
  EXPECT_EQ(EseguiSelezionaIter(id, true, false, false, true), disegni);
  EXPECT_EQ(elenco.join(QLatin1Char('|')), QStringLiteral("Disegni"));
}

TEST_P(SelezioniIter, RicercaDeiModelliDiAdempimento) {
  QList<qint64> modelli;
  for (const char* d : {"Variazione catastale", "Permesso di costruire", "Sconto 50% in fattura", "Agibilità"})
    modelli << inserisci(QStringLiteral("INSERT INTO TIPOLOGIEADEMPIMENTI (PADRE, DESCRIZIONE) VALUES (0, ?)"), {QString::fromUtf8(d)});
  inserisci(QStringLiteral("INSERT INTO TIPOLOGIEADEMPIMENTI (PADRE, DESCRIZIONE) VALUES (?, 'Sopralluogo')"), {modelli.first()});
  // Case and wildcards: "50%" matches itself only, "CATAST" ignores case; a task never shows.
  EXPECT_EQ(ModelliAdempimento(dati(), QStringLiteral("50%")).size(), 1);
  EXPECT_EQ(ModelliAdempimento(dati(), QStringLiteral("_")).size(), 0);
  EXPECT_EQ(ModelliAdempimento(dati(), QStringLiteral("CATAST")).value(0).id, modelli.first());
  EXPECT_TRUE(ModelliAdempimento(dati(), QStringLiteral("Sopralluogo")).isEmpty());
}

QUORLEN_SU_OGNI_MOTORE(SelezioniIter);

}  // namespace
}  // namespace prova
