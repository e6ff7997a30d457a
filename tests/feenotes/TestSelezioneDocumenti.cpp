// The document picker and the date prompt other areas open (the date prompt itself is
// walked from the sign-in).
#include "ArchivioParcelle.h"
#include "support/DialogoModale.h"

#include "feenotes/Ingressi.h"
#include "feenotes/ServiziParcelle.h"
#include "feenotes/gestione/SelezioneDocumenti.h"
#include "shared/servizi/ServiziAree.h"
#include "shared/servizi/ServiziContabilita.h"
#include "shared/servizi/ServiziParcelle.h"

#include <QComboBox>
#include <QPushButton>
#include <QTableWidget>

namespace fn = feenotes;

namespace {
class SelezioneDocumenti : public prova::ArchivioParcelle {
 protected:
  void SetUp() override {
    ArchivioParcelle::SetUp();
    if (HasFatalFailure() || IsSkipped()) return;
    shared::AnnoContabile = 2020;
    esegui(QStringLiteral("INSERT INTO SOGGETTI (CODICE, COGNOME_RAGSOC, NOME) VALUES (50, 'Rossi', 'Anna')"));
  }
};
}  // namespace

TEST_P(SelezioneDocumenti, ElencoPerTipoEAnno) {
  const qint64 preventivo = documento(QDate(2020, 5, 14), "Preventivo");
  documento(QDate(2019, 5, 14), "Preventivo");

  // With no kind fixed (the journal's reference) the picker is walked from the sign-in;
  // with one fixed it is the engagement's and the e-invoice's, other areas' windows.
  fn::SelectFattureForm p;
  p.cTipoDocumento = QStringLiteral("Preventivo");
  p.FormShow();
  EXPECT_TRUE(p.ComboBoxTIPOLOGIADOC->isHidden());
  ASSERT_EQ(p.GridSELECTFATTURA->rowCount(), 1);
  p.ButtonOK->click();
  EXPECT_EQ(p.nResult, preventivo);
  // A year without documents: OK gives 0.
  fn::SelectFattureForm v;
  v.cTipoDocumento = QStringLiteral("Avviso di parcella");
  v.FormShow();
  EXPECT_EQ(v.GridSELECTFATTURA->rowCount(), 0);
  v.ButtonOK->click();
  EXPECT_EQ(v.nResult, 0);
}

// The prompt's label (the prompt itself is walked from the sign-in, from a practice's
// task marked done).
TEST(RichiestaData, TitoloEServizio) {
  EXPECT_EQ(fn::TitoloRichiestaData(QStringLiteral("Data esecuzione:")), QStringLiteral(" Data esecuzione:"));
  EXPECT_EQ(fn::TitoloRichiestaData(QStringLiteral(" Data esecuzione incombenza:")),
            QStringLiteral(" Data esecuzione incombenza:"));
  EXPECT_EQ(fn::TitoloRichiestaData(QString()), QString());
  // The practice form reaches it through the shared services.
  const fn::Ingressi salvati = fn::ingressi();
  fn::registraServizi();
  EXPECT_TRUE(bool(shared::ServiziAree::parcelle().giveMeDate));
  EXPECT_TRUE(bool(shared::ServiziAree::parcelle().selectFatture));
  shared::ServiziAree::parcelle() = {};
  shared::ServiziAree::fattureRicevute() = {};
  fn::ingressi() = salvati;
}

// The received-invoice editors reach the series picker, the document picker and the
// protocol entry through the fee notes once these register.
TEST_P(SelezioneDocumenti, ServiziDelleFattureRicevute) {
  const qint64 nota = documento(QDate(2020, 5, 14), "Nota di credito a cliente");
  imposta(nota, {{"NUMDOCUMENTO", 3}, {"CODICECLIENTE", 50}});
  esegui(QStringLiteral("UPDATE SEZIONALI SET SIGLA = 'AF', DESCRIZIONE = 'Autofatture' WHERE IDUNICO = 3"));
  fn::registraServizi();
  const auto& s = shared::ServiziAree::fattureRicevute();
  ASSERT_TRUE(s.chiediSezionale && s.selectFatture && s.dettaglioRegistro);

  testsupport::quandoAperto([](QDialog* d) {
    auto* c = d->findChild<QComboBox*>(QStringLiteral("ImageComboBoxSEZIONALE"));
    c->setCurrentIndex(c->findData(3));
    d->grab().save(QStringLiteral("chiedi_sezionale_ricevute.png"));
    d->findChild<QPushButton*>(QStringLiteral("ButtonCHIUDI"))->click();
  });
  EXPECT_EQ(s.chiediSezionale(), 3);

  testsupport::quandoAperto([](QDialog* d) {
    auto* f = qobject_cast<fn::SelectFattureForm*>(d);
    ASSERT_NE(f, nullptr);
    f->ComboBoxTIPOLOGIADOC->setCurrentIndex(1);  // credit notes
    f->CaricaElenco();
    f->ButtonOK->click();
  });
  EXPECT_EQ(s.selectFatture(), nota);
  testsupport::quandoAperto([](QDialog* d) { qobject_cast<fn::SelectFattureForm*>(d)->ButtonANNULLA->click(); });
  EXPECT_EQ(s.selectFatture(), 0);

  // The protocol entry opens in whatever shows register entries; none: nothing happens.
  EXPECT_FALSE(s.dettaglioRegistro(7));
  qint64 aperta = 0;
  shared::ServiziAree::azioniRecord().dettaglioRegistro = [&](qint64 v) {
    aperta = v;
    return true;
  };
  EXPECT_TRUE(s.dettaglioRegistro(7));
  EXPECT_EQ(aperta, 7);
  shared::ServiziAree::azioniRecord().dettaglioRegistro = {};
  shared::ServiziAree::fattureRicevute() = {};
  shared::ServiziAree::parcelle() = {};
}

QUORLEN_SU_OGNI_MOTORE(SelezioneDocumenti);
