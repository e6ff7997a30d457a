// The iter's clipboards driven from the practice form's pop-ups, signed in on the
// demonstration archive: a document copied and pasted by the tree's pop-up (refused on
// a step), the question of "Copia" on a task, a booking copied in the bookings grid
// and pasted with a document focused.
#include "DallaPratica.h"

#include "practices/routines/RighePratica.h"

#include <QApplication>
#include <QTreeView>

namespace {

class PercorsoAppunti : public prova::DallaPratica {
 protected:
  // The iter tree's row of that text (the first in the tree's order).
  QModelIndex nodo(QTreeView* albero, const char* testo) {
    const QModelIndexList m = albero->model()->match(albero->model()->index(0, 0), Qt::DisplayRole, QString::fromUtf8(testo), 1,
                                                     Qt::MatchRecursive | Qt::MatchExactly);
    EXPECT_EQ(m.size(), 1) << testo;
    return m.value(0);
  }
  int appunti() { return practices::RigheAppunti(shared::MainForm()->SessionDATA, practices::NomeAppuntiIter()); }
};

// In practice 0002/2018: the step "DENUNCIA DI SUCCESSIONE LEGITTIMA" (32) holds the
// tasks "Visure catastali e richiesta estratto di mappa" (34, with the service
// "Visure catastali" of 25,00) and "Controllo beni immobili ..." (35, with the
// document "Dichiarazione sostitutiva dell'atto di notorietà"); the task "Redazione
// della domanda di voltura" (45) holds one document and one booking.
TEST_P(PercorsoAppunti, MenuEPrenotazioneDalForm) {
  practices::TPraticaForm* f = apriPratica(QStringLiteral("0002/2018"));
  ASSERT_NE(f, nullptr) << messaggi();
  ASSERT_TRUE(pagina(QStringLiteral("Iter della pratica")));
  auto* albero = f->findChild<QTreeView*>(QStringLiteral("TreeListITER"));
  ASSERT_NE(albero, nullptr);
  const QString domanda = QStringLiteral("Copiare anche tutte le relative proprietà, le spese e le prestazioni effettuate?");

  // A document copied; it cannot be pasted with a step focused, it can under a task.
  u.rispondi(QStringLiteral("No"), domanda);
  ASSERT_TRUE(u.menuContestuale(albero, nodo(albero, "Certificato di morte"), {QStringLiteral("Copia")}));
  ASSERT_TRUE(u.attendiRisposte()) << messaggi();
  EXPECT_EQ(appunti(), 1);
  u.falliscoSuRifiuto(false);
  const bool sulPasso =
      u.menuContestuale(albero, nodo(albero, "DENUNCIA DI SUCCESSIONE LEGITTIMA"), {QStringLiteral("Incolla")});
  u.falliscoSuRifiuto(true);
  EXPECT_FALSE(sulPasso);
  EXPECT_TRUE(u.ultimoRifiuto().contains(QStringLiteral("«Incolla» è disabilitata"))) << u.ultimoRifiuto().toStdString();
  if (QApplication::activePopupWidget()) u.premi(Qt::Key_Escape);
  ASSERT_TRUE(u.menuContestuale(albero, nodo(albero, "Visure catastali e richiesta estratto di mappa"), {QStringLiteral("Incolla")}));
  EXPECT_EQ(leggi(QStringLiteral("SELECT COUNT(*) FROM ITER WHERE IDPRATICA = 2 AND PADRE = 34 AND DESCRIZIONE = 'Certificato di morte'"))
                .toInt(),
            1);

  // "Copia" of the tree asks whether to take the bookings too (No: left out): the task and its document.
  u.rispondi(QStringLiteral("No"), domanda);
  ASSERT_TRUE(u.menuContestuale(albero, nodo(albero, "Redazione della domanda di voltura"), {QStringLiteral("Copia")}));
  ASSERT_TRUE(u.attendiRisposte()) << messaggi();
  EXPECT_TRUE(u.messaggi().last().endsWith(domanda)) << messaggi();
  EXPECT_EQ(appunti(), 2);

  // A booking copied in the bookings grid, pasted with a document focused: under the document's task.
  ASSERT_TRUE(u.cliccaCella(albero, nodo(albero, "Visure catastali e richiesta estratto di mappa")));
  QAbstractItemView* spese = u.griglia(QStringLiteral("U.M."));
  ASSERT_NE(spese, nullptr);
  ASSERT_TRUE(testsupport::attendiFinche([&] { return spese->model()->rowCount() == 3; })) << spese->model()->rowCount();
  ASSERT_TRUE(u.menuContestuale(spese, u.cella(spese, QStringLiteral("Descrizione"), QStringLiteral("Visure catastali")),
                                {QStringLiteral("Copia")}));
  ASSERT_TRUE(u.cliccaCella(albero, nodo(albero, "Dichiarazione sostitutiva dell'atto di notorietà")));
  u.fotografa(QStringLiteral("iter-documento-") + motore());
  ASSERT_TRUE(u.menuContestuale(spese->viewport(), QPoint(40, 10), {QStringLiteral("Incolla")}));
  const QString copia = QStringLiteral("FROM ITER WHERE IDPRATICA = 2 AND DESCRIZIONE = 'Visure catastali' AND TIPODSP = '3' AND IDUNICO <> 65");
  EXPECT_EQ(leggi(QStringLiteral("SELECT PADRE ") + copia).toLongLong(), 35);
  EXPECT_EQ(leggi(QStringLiteral("SELECT COUNT(*) ") + copia).toInt(), 1);
  EXPECT_EQ(leggi(QStringLiteral("SELECT CASE WHEN PASSATOPARCELLA THEN 1 ELSE 0 END ") + copia).toInt(), 0);
}

QUORLEN_SU_OGNI_MOTORE(PercorsoAppunti);

}  // namespace
