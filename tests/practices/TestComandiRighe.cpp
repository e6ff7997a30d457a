// The templates' steps appended by the routine below the practice form's command: a
// failure half-way leaves the iter as it was, an unknown template is skipped (the
// commands themselves are given from the main window in TestPercorsoComandiPratica.cpp
// and TestPercorsoComandiRighe.cpp).

#include "ArchivioPratiche.h"

#include "practices/routines/RighePratica.h"

using namespace practices;

namespace prova {
namespace {

class ComandiPratica : public ArchivioPratiche {
 protected:
  void SetUp() override {
    ArchivioPratiche::SetUp();
    if (HasFatalFailure() || IsSkipped()) return;
    id = pratica(0);
  }
  qint64 id = 0;
};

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

QUORLEN_SU_OGNI_MOTORE(ComandiPratica);

}  // namespace
}  // namespace prova
