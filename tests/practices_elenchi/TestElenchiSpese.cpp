// The expense and service list's walk of a practice's steps, on both engines.

#include "../practices/ArchivioPratiche.h"

#include "practices/elenchi/ElenchiSpese.h"

using namespace practices;

namespace prova {
namespace {

class ElenchiSpese : public ArchivioPratiche {
 protected:
  void SetUp() override {
    ArchivioPratiche::SetUp();
    if (HasFatalFailure() || IsSkipped()) return;
    esegui(QStringLiteral("UPDATE SOGGETTI SET UTENTI = 'SI' WHERE CODICE = 1"));
    esegui(QStringLiteral("INSERT INTO SOGGETTI (CODICE, LOGIN, UTENTI) VALUES (2, 'ALTRO', 'SI')"));
    id = pratica(0, QStringLiteral("Rilievo del fabbricato"));
    const qint64 passo = iter(id, -id, 1, QStringLiteral("Rilievo"));
    const qint64 sotto = iter(id, passo, 5, QStringLiteral("Misure"));
    voce(passo, 1, "Visure", "2", 1, 100, 1, QDate(2025, 3, 1), true);
    voce(passo, 2, "Sopralluogo", "3", 2, 50, 1, QDate(2025, 3, 2));
    voce(sotto, 1, "Restituzione", "3", 1, 40, 2, QDate(2025, 3, 3));
    voce(passo, 3, "Diritti", "4", 1, 30, 1, QDate());
  }
  void voce(qint64 padre, int ordine, const char* d, const char* tipo, double q, double u, qint64 chi, const QDate& il,
            bool fatturata = false) {
    inserisci(QStringLiteral("INSERT INTO ITER (IDPRATICA, PADRE, ORDINE, DESCRIZIONE, TIPODSP, QUANTITA, UNITARIO, TOTALE, FATTODA, "
                             "FATTOIL, PASSATOPARCELLA) VALUES (?, ?, ?, ?, ?, ?, ?, ?, ?, ?, ?)"),
              {id, padre, ordine, QString::fromUtf8(d), QString::fromLatin1(tipo), q, u, q * u, chi,
               il.isValid() ? QVariant(il) : QVariant(QMetaType(QMetaType::QDate)), fatturata});
  }
  qint64 id = 0;
};

// The prints, their totals, filters and formats, from a practice's page on the
// demonstration archive: TestPercorsoElenchiSpese. Here the walk that fills the list:
// the sub-step's row follows its step's, the advance has no date, an end date alone
// keeps the rows up to it.
TEST_P(ElenchiSpese, RigheDelPercorsoDeiPassi) {
  ElencoSP e;
  FiltroSP tutti;
  ASSERT_TRUE(RiempiElencoSP(dati(), {id}, tutti, &e));
  ASSERT_EQ(e.righe.size(), 4);
  EXPECT_EQ(e.righe[2].descrizione, QStringLiteral("Diritti"));
  EXPECT_EQ(e.righe[3].descrizione, QStringLiteral("Restituzione"));
  EXPECT_EQ(e.righe[3].adempimento, QStringLiteral("Rilievo"));
  FiltroSP fine;
  fine.al = QDate(2025, 3, 2);
  ASSERT_TRUE(RiempiElencoSP(dati(), {id}, fine, &e));
  EXPECT_EQ(e.righe.size(), 3);  // kept by an end date alone
}

QUORLEN_SU_OGNI_MOTORE(ElenchiSpese);

}  // namespace
}  // namespace prova
