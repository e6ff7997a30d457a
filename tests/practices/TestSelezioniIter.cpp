// The step picker and the task-type picker on both engines, driven as the agenda,
// the multi-practice booking and the practice editor open them (the agenda's event
// editor reaching it from the main window: TestPercorsoSelezioni.cpp; the search of
// the multi-practice booking's picker: TestPercorsoInputMultiplo.cpp).

#include "ArchivioPratiche.h"

#include "practices/registro/SelezioniIter.h"
#include "support/DialogoModale.h"

#include <QCheckBox>
#include <QLineEdit>
#include <QListWidget>
#include <QPushButton>
#include <QTest>
#include <QTreeWidget>
#include <iostream>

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
  static void scegli(QDialog* d, const QString& testo) {
    auto* t = d->findChild<QTreeWidget*>(QStringLiteral("TreeListITER"));
    t->setCurrentItem(t->findItems(testo, Qt::MatchExactly | Qt::MatchRecursive).value(0));
    d->findChild<QPushButton*>(QStringLiteral("ButtonOK"))->click();
  }
  qint64 id = 0, progetto = 0, rilievo = 0, disegni = 0, direzione = 0;
};

TEST_P(SelezioniIter, ModoImputazionePassiOIncombenzeEDaFare) {
  struct Caso {
    bool adempimento, daFare;
    const char* attesi;
  };
  for (const Caso& c : {Caso{true, false, "Progetto|Direzione lavori"}, Caso{false, false, "Rilievo|Disegni"},
                        Caso{false, true, "Disegni"}}) {
    SCOPED_TRACE(c.attesi);
    QStringList elenco;
    testsupport::quandoAperto([&](QDialog* d) {
      elenco = testi(d->findChild<QTreeWidget*>(QStringLiteral("TreeListITER")));
      auto* t = d->findChild<QTreeWidget*>(QStringLiteral("TreeListITER"));
      const QPoint p = t->visualItemRect(t->topLevelItem(0)).center();
      QTest::mouseClick(t->viewport(), Qt::LeftButton, {}, p);
      QTest::mouseDClick(t->viewport(), Qt::LeftButton, {}, p);
    });
    const qint64 scelto = EseguiSelezionaIter(id, true, c.adempimento, false, c.daFare);
    EXPECT_EQ(elenco.join(QLatin1Char('|')), QLatin1String(c.attesi));
    EXPECT_EQ(scelto, c.adempimento ? progetto : c.daFare ? disegni : rilievo);
  }
}

TEST_P(SelezioniIter, SelezioneAdempimentiMultiplaEFiltro) {
  const int fabbrica = int(ModelliAdempimento(dati(), {}).size());
  QList<qint64> modelli;
  for (const char* d : {"Variazione catastale", "Permesso di costruire", "Sconto 50% in fattura", "Agibilità"})
    modelli << inserisci(QStringLiteral("INSERT INTO TIPOLOGIEADEMPIMENTI (PADRE, DESCRIZIONE) VALUES (0, ?)"), {QString::fromUtf8(d)});
  inserisci(QStringLiteral("INSERT INTO TIPOLOGIEADEMPIMENTI (PADRE, DESCRIZIONE) VALUES (?, 'Sopralluogo')"), {modelli.first()});
  // Case and wildcards: "50%" matches itself only, "CATAST" ignores case.
  EXPECT_EQ(ModelliAdempimento(dati(), QStringLiteral("50%")).size(), 1);
  EXPECT_EQ(ModelliAdempimento(dati(), QStringLiteral("_")).size(), 0);
  EXPECT_EQ(ModelliAdempimento(dati(), QStringLiteral("CATAST")).value(0).id, modelli.first());
  testsupport::quandoAperto([&](QDialog* d) {
    auto* l = d->findChild<QListWidget*>(QStringLiteral("GridADEMPIMENTI"));
    EXPECT_EQ(l->count(), fabbrica + 4);
    QTest::keyClicks(d->findChild<QLineEdit*>(QStringLiteral("ButtonEditRICERCA")), QStringLiteral("nulla di simile"));
    EXPECT_EQ(l->count(), fabbrica + 4);  // nothing matches: the whole list
    d->findChild<QLineEdit*>(QStringLiteral("ButtonEditRICERCA"))->clear();
    l->clearSelection();
    for (const char* t : {"Variazione catastale", "Permesso di costruire", "Agibilità"})
      l->findItems(QString::fromUtf8(t), Qt::MatchExactly).value(0)->setSelected(true);
    d->findChild<QPushButton*>(QStringLiteral("ButtonOK"))->click();
  });
  const QStringList scelti = EseguiSelezioneAdempimenti().split(QLatin1Char(' '));
  EXPECT_EQ(scelti.size(), 3);
  for (qint64 m : {modelli.at(0), modelli.at(1), modelli.at(3)}) EXPECT_TRUE(scelti.contains(QString::number(m))) << m;
  testsupport::quandoAperto([](QDialog* d) { d->findChild<QPushButton*>(QStringLiteral("ButtonANNULLA"))->click(); });
  EXPECT_TRUE(EseguiSelezioneAdempimenti().isEmpty());
}

QUORLEN_SU_OGNI_MOTORE(SelezioniIter);

}  // namespace
}  // namespace prova
