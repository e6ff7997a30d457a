// What the fee notes lend the other areas: the date prompt's label and the services
// of the received-invoice editors. The document picker with a kind fixed (the
// engagement's quotes) or chosen (the journal's reference) and the date prompt are
// walked from the sign-in.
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
// protocol entry through the fee notes once these register. (The document picker
// itself is walked from the journal's movement editor; the series picker from a
// reverse-charge purchase, where the first series is kept: here a third one chosen.)
TEST_P(SelezioneDocumenti, ServiziDelleFattureRicevute) {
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

  // The protocol entry opens as the protocol register opens it, without the related
  // record's button; no editor there: nothing happens.
  EXPECT_FALSE(s.dettaglioRegistro(7));
  qint64 aperta = 0;
  shared::ChiamanteRegistro da = shared::ChiamanteRegistro::Diario;
  shared::ServiziAree::azioniRecord().dettaglioRegistro = [&](qint64 v, shared::ChiamanteRegistro c) {
    aperta = v;
    da = c;
    return true;
  };
  EXPECT_TRUE(s.dettaglioRegistro(7));
  EXPECT_EQ(aperta, 7);
  EXPECT_EQ(da, shared::ChiamanteRegistro::Protocolli);
  shared::ServiziAree::azioniRecord().dettaglioRegistro = {};
  shared::ServiziAree::fattureRicevute() = {};
  shared::ServiziAree::parcelle() = {};
}

QUORLEN_SU_OGNI_MOTORE(SelezioneDocumenti);
