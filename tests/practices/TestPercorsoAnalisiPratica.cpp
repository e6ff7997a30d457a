// A practice's figures as a studio reads them, signed in on the demonstration archive:
// the total of a task's bookings under the iter, with and without the right to see
// the services, and a new credit note from the fee notes of the analysis page, its
// kind asked, its customer and withholding taken from the practice's first party.
#include "digitazione/RegistroIVADefinitivo.h"
#include "PercorsoPratica.h"

#include "digitazione/AccessoConDiritti.h"
#include "shared/dati/Permessi.h"

#include <QCheckBox>
#include <QLabel>
#include <QTabWidget>
#include <QTreeView>

namespace prova {
namespace {

class PercorsoAnalisiPratica : public PercorsoPratica {
 protected:
  // The footer's total under the iter of 0002/2018 with the task "Visure catastali e
  // richiesta estratto di mappa" focused, else empty.
  QString totaleDellIncombenza() {
    practices::TPraticaForm* f = apriPratica(QStringLiteral("0002/2018"));
    if (!f || !pagina(QStringLiteral("Iter della pratica"))) return {};
    auto* albero = f->findChild<QTreeView*>(QStringLiteral("TreeListITER"));
    if (!albero || !u.cliccaCella(albero, nodoDiTesto(albero, QStringLiteral("Visure catastali e richiesta estratto di mappa"))))
      return {};
    auto* totale = f->findChild<QLabel*>(QStringLiteral("LabelTOTALESPESE"));
    return totale ? totale->text() : QString();
  }
};

// The task books the expenses "Diritti catastali" 2,58 and 1,29 and the service
// "Visure catastali" 25,00: 28,87 for MARCO, who has every right; 3,87 for a user who
// may only look at the services (right 13 at view only).
TEST_P(PercorsoAnalisiPratica, TotaleDelPiedeSenzaPrestazioniPerChiNonHaIlDiritto) {
  EXPECT_EQ(totaleDellIncombenza(), QStringLiteral("28,87")) << messaggi();
  u.fotografa(QStringLiteral("totale-incombenza-") + QString::fromStdString(testsupport::nomeMotore(GetParam())));
  ASSERT_TRUE(u.clicca(QStringLiteral("Torna al registro pratiche")));
  ASSERT_TRUE(AccediConDiritti(u, main(), QStringLiteral("LUCA"), shared::FunzioneImputazionePrestazioniIter, true, false, false))
      << messaggi();
  EXPECT_EQ(totaleDellIncombenza(), QStringLiteral("3,87")) << messaggi();
}

// The demonstration's fee note 1 of 2018 (key 1) of 0002/2018, once in the VAT
// registers, cannot be deleted. Fabbri Elisabetta (69), the practice's first party
// (order 2), made a withholding agent in her accounting data; "Appendi" in the
// practice's fee notes asks the
// kind (the customers' page only) and makes a credit note of the year for her, with
// withholding, of the practice and its description; the fee note's editor opens on it.
TEST_P(PercorsoAnalisiPratica, NotaDiCreditoDallAnalisiEconomica) {
  ASSERT_TRUE(u.clicca(QStringLiteral("Anagrafica clienti"), u.senzaTesto(QStringLiteral("NavBarMAIN"))));
  QAbstractItemView* soggetti = u.griglia(QStringLiteral("Cognome (o ragione sociale)"));
  ASSERT_NE(soggetti, nullptr);
  ASSERT_TRUE(u.cliccaCella(soggetti, u.cella(soggetti, QStringLiteral("Cognome (o ragione sociale)"), QStringLiteral("Fabbri"))));
  ASSERT_TRUE(u.clicca(QStringLiteral("Dati contabili")));
  ASSERT_TRUE(u.clicca(QStringLiteral("Soggetto tenuto ad effettuare la ritenuta d'acconto")));
  // The issued notes' VAT register printed as final from the accounts' "Stampe": notes
  // 1 and 2 of the demonstration are on it.
  ASSERT_TRUE(prova::StampaRegistroIVADefinitiva(u, QStringLiteral("Stampa registro I.V.A. parcelle emesse ...")))
      << messaggi();
  practices::TPraticaForm* f = apriPratica(QStringLiteral("0002/2018"));
  ASSERT_NE(f, nullptr) << messaggi();
  ASSERT_TRUE(leggi(QStringLiteral("SELECT SOGGETTORA FROM SOGGETTI WHERE CODICE = 69")).toBool());
  ASSERT_TRUE(pagina(QStringLiteral("Analisi economica")));
  ASSERT_TRUE(u.clicca(QStringLiteral("Parcelle")));
  QAbstractItemView* parcelle = u.griglia(QStringLiteral("Numero progr."));
  ASSERT_NE(parcelle, nullptr);
  ASSERT_TRUE(u.cliccaCella(parcelle, parcelle->model()->index(0, 0)));
  u.rispondi(QStringLiteral("OK"), QStringLiteral("La parcella selezionata risulta già essere stampata nei registri IVA. "
                                                  "Impossibile completare l'operazione"));
  ASSERT_TRUE(u.clicca(QStringLiteral("Elimina")));
  ASSERT_TRUE(u.attendiRisposte()) << messaggi();
  EXPECT_EQ(leggi(QStringLiteral("SELECT COUNT(*) FROM FATTURE WHERE IDUNICO = 1")).toInt(), 1);
  const qint64 ultima = leggi(QStringLiteral("SELECT MAX(IDUNICO) FROM FATTURE")).toLongLong();
  bool fornitori = true, editor = false;
  u.quandoAppare(
      [&] {
        fornitori = u.finestra()->findChild<QWidget*>(QStringLiteral("TabSheetFORNITORI")) &&
                    u.finestra()->findChild<QTabWidget*>(QStringLiteral("PageControlTIPODOC"))->isTabVisible(1);
        u.quandoAppare(
            [&] {
              editor = true;
              u.fotografa(QStringLiteral("nota-di-credito"));
              u.chiudi(u.finestra());
            },
            QStringLiteral("Dettaglio parcella"));
        u.clicca(QStringLiteral("Nota di credito"));
      },
      QStringLiteral("Selezionare il tipo di documento da inserire"));
  ASSERT_TRUE(u.clicca(QStringLiteral("Appendi")));
  ASSERT_TRUE(u.attendiRisposte()) << messaggi();
  EXPECT_FALSE(fornitori);
  EXPECT_TRUE(editor);
  const qint64 nuova = leggi(QStringLiteral("SELECT MAX(IDUNICO) FROM FATTURE")).toLongLong();
  ASSERT_GT(nuova, ultima);
  EXPECT_EQ(leggi(QStringLiteral("SELECT TIPODOCUMENTO || '/' || CAST(CODICECLIENTE AS VARCHAR(10)) || '/' || "
                                 "CAST(PRATICA AS VARCHAR(10)) || '/' || CASE WHEN CALCOLARA THEN '1' ELSE '0' END || '/' || "
                                 "CAST(ANNO AS VARCHAR(10)) FROM FATTURE WHERE IDUNICO = ?"),
                  {nuova})
                .toString(),
            QStringLiteral("Nota di credito a cliente/69/2/1/2018"));
}

QUORLEN_SU_OGNI_MOTORE(PercorsoAnalisiPratica);

}  // namespace
}  // namespace prova
