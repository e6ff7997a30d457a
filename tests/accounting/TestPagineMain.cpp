// The cash-book page's grids as it builds them, on both engines: the studio's bank
// columns over a user's stored layout, and the date columns at a screen scale above 1.
#include "ArchivioContabile.h"

#include "accounting/pagine/PrimaNotaForm.h"
#include "shared/griglie/VistaGriglia.h"

namespace {

using accounting::pagine::PrimaNotaForm;

class PagineMain : public prova::ArchivioContabile {};

// A stored layout of a user hiding the third bank, which the studio shows since (a
// second user showed it again): the studio's choice wins.
TEST_P(PagineMain, LeBancheDelloStudioVinconoSulLayout) {
  parametri(true, false);
  const qint64 utente = valore(QStringLiteral("SELECT CODICE FROM SOGGETTI WHERE LOGIN = 'PROVA'")).toLongLong();
  esegui(QStringLiteral("INSERT INTO GRIDLAYOUT (IDGRID, IDUTENTE, SETTAGGI, DIM) VALUES (170, ?, '11111011', '')"), {utente});
  esegui(QStringLiteral("UPDATE PARAMETRI SET BANCA3VISIBLE = ?"), {true});
  PrimaNotaForm p;
  ASSERT_TRUE(p.carica());
  EXPECT_FALSE(p.GridPRIMANOTA->isColumnHidden(5));  // date, description, cash, banks 1 to 3
  EXPECT_TRUE(p.MenuItemBANCA[2]->isChecked());
}

// At a screen scale above 1 the date columns of the register grids are 10 pixels wider.
TEST_P(PagineMain, ColonneDataAllargateAdAltaScala) {
  parametri(true, false);
  const auto larghezze = [](PrimaNotaForm& p) {
    return QList<int>{p.GridIVAEMESSE->columnWidth(2), p.GridIVAACQUISTI->columnWidth(2), p.GridIVAACQUISTI->columnWidth(4)};
  };
  QList<int> normali;
  {
    PrimaNotaForm p;
    ASSERT_TRUE(p.carica());
    for (int i : {1, 2}) p.PageControl->setCurrentIndex(i);
    normali = larghezze(p);
  }
  // Freed, the page stored its layout: a stored layout is the user's and is not widened.
  EXPECT_EQ(valore(QStringLiteral("SELECT COUNT(*) FROM GRIDLAYOUT WHERE IDGRID IN (171, 172)")).toInt(), 2);
  esegui(QStringLiteral("DELETE FROM GRIDLAYOUT"));
  const double scala = shared::FattoreScalaSchermo;
  shared::FattoreScalaSchermo = 1.25;
  PrimaNotaForm p;
  ASSERT_TRUE(p.carica());
  for (int i : {1, 2}) p.PageControl->setCurrentIndex(i);
  shared::FattoreScalaSchermo = scala;
  EXPECT_EQ(larghezze(p), (QList<int>{normali[0] + 10, normali[1] + 10, normali[2] + 10}));
  // The amounts keep their width.
  EXPECT_EQ(p.GridIVAACQUISTI->columnWidth(7), 100);
}

QUORLEN_SU_OGNI_MOTORE(PagineMain);

}  // namespace
