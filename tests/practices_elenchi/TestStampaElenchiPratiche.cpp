// The dialog "Stampa Elenchi Pratiche" from the register page on both engines: the
// economic columns under the user's rights and the stored ticks; the caption split.

#include "FileStampati.h"

#include "practices/elenchi/StampaElenchiPdf.h"
#include "practices/elenchi/StampaElenchiPratiche.h"
#include "practices/registro/RegistroPratiche.h"
#include "shared/moduli/EditorData.h"
#include "shared/dati/FileSistema.h"
#include "shared/dati/Globali.h"
#include "shared/dati/Messaggi.h"
#include "shared/dati/OperazioniRecord.h"
#include "shared/servizi/ServiziAree.h"
#include "support/DialogoModale.h"

#include <QComboBox>
#include <QListWidget>
#include <QPushButton>
#include <QTabWidget>
#include <QTemporaryDir>
#include <optional>

using namespace practices;

namespace prova {
namespace {

class StampaElenchi : public StampePratica {
 protected:
  void SetUp() override {
    StampePratica::SetUp();
    if (HasFatalFailure() || IsSkipped()) return;
    esegui(QStringLiteral("UPDATE SOGGETTI SET UTENTI = 'SI' WHERE CODICE = 1"));
    const qint64 a = inserisci(QStringLiteral("INSERT INTO PRATICHE (TIPO, DESCRIZIONEBREVE, STATO, DATAAPERTURA, ARCHIVIOPRATICA, "
                                              "TOTALEDOVUTO, CURATADA) VALUES (0, 'Frazionamento del lotto', '1', ?, '0001/2025', 2000, 1)"),
                               {QDate(2025, 1, 10)});
    inserisci(QStringLiteral("INSERT INTO PRATICHE (TIPO, DESCRIZIONEBREVE, STATO, DATAAPERTURA, ARCHIVIOPRATICA) "
                             "VALUES (0, 'Accatastamento', '1', ?, '0002/2025')"),
              {QDate(2025, 2, 10)});
    inserisci(QStringLiteral("INSERT INTO FATTURE (TIPODOCUMENTO, NUMDOCUMENTO, DATA, PRATICA, TOTALEDOCUMENTO, SALDO, COMPENSONETTO) "
                             "VALUES ('Parcella emessa', 12, ?, ?, 1220, 305, 1000)"),
              {QDate(2025, 3, 5), a});
    registraRegistroPratiche();
  }
  void TearDown() override {
    if (registro) registro->FormDestroy();
    registro.reset();
    StampePratica::TearDown();
  }
  // The register page, and command 12 with the dialog driven by `azione`.
  void stampa(const std::function<void(TStampaElenchiPraticheForm&)>& azione) {
    registro = std::make_unique<TRegistroPraticheForm>();
    registro->resize(1280, 800);
    registro->show();
    ASSERT_TRUE(registro->carica());
    bool visto = false;
    testsupport::quandoAperto([&](QDialog* d) {
      auto* f = qobject_cast<TStampaElenchiPraticheForm*>(d);
      visto = f != nullptr;
      if (f) azione(*f);
      if (d->isVisible()) d->reject();
    });
    ASSERT_TRUE(registro->Trafficator(AzioneRegistroPratiche::Stampa, 0));
    EXPECT_TRUE(visto);
  }
  static void spunta(QListWidget* l, const QString& voce, bool si) {
    l->findItems(voce, Qt::MatchExactly).first()->setCheckState(si ? Qt::Checked : Qt::Unchecked);
  }
  std::unique_ptr<TRegistroPraticheForm> registro;
};

// A user without the economic rights never gets them, whatever his stored ticks say.
TEST_P(StampaElenchi, DirittiEconomiciEStatiSalvati) {
  shared::SalvaStatoControlli(1, QStringLiteral("STAMPAELENCHIPRATICHEFORM"), QStringLiteral("CXCHECKLISTBOXREPORT"),
                              QStringLiteral("11111111111111"), false);
  for (char cifra : {'7', '0'}) {
    SCOPED_TRACE(cifra);
    permessi(conCifra(12, cifra == '7' ? '1' : '0'));
    stampa([&](TStampaElenchiPraticheForm& f) {
      auto* l = f.report.colonne;
      const QListWidgetItem* saldo = l->findItems(QStringLiteral("Saldo"), Qt::MatchExactly).first();
      EXPECT_EQ(saldo->checkState() == Qt::Checked, cifra == '7');
      EXPECT_EQ(bool(saldo->flags() & Qt::ItemIsEnabled), cifra == '7');
      const QListWidgetItem* analisi = f.dettaglio.colonne->item(9);
      EXPECT_EQ(analisi->checkState() == Qt::Checked, cifra == '7');
      // The register lists every state: "TUTTE"; its sort presets the dialog's.
      EXPECT_EQ(f.report.stato->currentText(), QStringLiteral("TUTTE"));
      EXPECT_EQ(f.report.ordinamento->currentText(), QStringLiteral("Numero pratica"));
      EXPECT_EQ(f.report.ordine->currentText(), QStringLiteral("DECRESCENTE"));
      if (cifra == '7') {
        f.grab().save(cartellaSchermate() + QStringLiteral("/stampa-elenchi-report.png"));
        f.PageControl->setCurrentIndex(1);
        f.grab().save(cartellaSchermate() + QStringLiteral("/stampa-elenchi-dettagliata.png"));
        f.PageControl->setCurrentIndex(0);
      }
    });
    registro->FormDestroy();
    registro.reset();
  }
}

// The width message, the workbook and the PDFs, printed from the register on the
// demonstration archive: TestPercorsoElenchiPratiche.

QUORLEN_SU_OGNI_MOTORE(StampaElenchi);

TEST(SpezzaTitoloColonna, UltimoOSecondoSpazio) {
  EXPECT_EQ(SpezzaTitoloColonna(QStringLiteral("Breve descrizione della pratica")),
            (QStringList{QStringLiteral("Breve descrizione"), QStringLiteral("della pratica")}));
  EXPECT_EQ(SpezzaTitoloColonna(QStringLiteral("Totale acconti ricevuti")),
            (QStringList{QStringLiteral("Totale acconti"), QStringLiteral("ricevuti")}));
  EXPECT_EQ(SpezzaTitoloColonna(QStringLiteral("Saldo")), QStringList{QStringLiteral("Saldo")});
}

}  // namespace
}  // namespace prova
