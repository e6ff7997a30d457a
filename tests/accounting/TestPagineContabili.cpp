// The double-entry page's numbered commands, routed to it below the windows' paths.
#include "ArchivioContabile.h"

#include "accounting/pagine/ContabilitaOrdinariaForm.h"
#include "shared/dati/Messaggi.h"
#include "shared/servizi/ServiziPagineContabili.h"
#include "shared/griglie/VistaGriglia.h"

namespace {

using namespace accounting::pagine;
using shared::RisponditoreMessaggi;

class PagineContabili : public prova::ArchivioContabile {
 protected:
  void SetUp() override {
    ArchivioContabile::SetUp();
    if (HasFatalFailure() || IsSkipped()) return;
    RisponditoreMessaggi::attiva();
    RisponditoreMessaggi::azzera();
    // The editors the commands open are tried in their own program: here the commands
    // find their entries empty, and the print dialogs only record.
    shared::ServiziAree::pagineContabili() = {};
    shared::ServiziAree::azioniRecord().dettaglioFatturaPassiva = nullptr;
    // The print dialogs of this area are tried on their own; here the commands only record.
    stampeProprie() = {[this](int tipo) { stampe.append(QStringLiteral("mastrini %1").arg(tipo)); },
                       [this] { stampe.append(QStringLiteral("registro cespiti")); },
                       [this] { stampe.append(QStringLiteral("riepilogo cespiti")); }};
    shared::ServiziAree::pagineContabili().stampaContabile = [this](const QString& nome, int arg) {
      stampe.append(nome + QLatin1Char(' ') + QString::number(arg));
    };
    shared::ServiziAree::pagineContabili().stampaRegistrata = [](const QString&, int) { return true; };
  }
  void TearDown() override {
    shared::ServiziAree::pagineContabili() = {};
    stampeProprie() = {};
    RisponditoreMessaggi::disattiva();
    ArchivioContabile::TearDown();
  }

 public:
  QStringList stampe;
};

// Below the windows' paths, where no person acts: the prints' routing by command
// number and variant, and every numbered command routed to the page without a box it
// should not show.
TEST_P(PagineContabili, ComandiNumeratiDellaContabilitaOrdinaria) {
  ContabilitaOrdinariaForm pagina;
  pagina.resize(1200, 700);
  ASSERT_TRUE(pagina.carica());
  pagina.show();

  // Prints: command 12 prints the active tab's register; 13 alone nothing; 12 with
  // variant 22 the VAT settlement; none without the right to view the accounts.
  pagina.PageControl->setCurrentIndex(ContabilitaOrdinariaForm::SchedaCronologico);
  pagina.Trafficator(12, 0);
  pagina.Trafficator(13, 0);
  pagina.Trafficator(12, 22);
  pagina.Trafficator(23, 0);
  EXPECT_EQ(stampe, (QStringList{"EseguiStampaRegistroCronologico 0", "EseguiStampaLiquidazioneIVA 0",
                                 "EseguiStampaAnagraficaClientiFornitori 2020"}));
  permessi("7777777770777777");
  pagina.Trafficator(21, 0);
  EXPECT_EQ(stampe.size(), 3);
  permessi("7777777777777777");

  // Every command by number runs (or does nothing) without a box it should not show.
  RisponditoreMessaggi::azzera();
  for (int n = 1; n <= AzioneContabilita::Numero; ++n) {
    if (n == 7 || n == 25 || n == 28 || n == 29) continue;
    EXPECT_TRUE(pagina.Trafficator(n, 0)) << n;
  }
  EXPECT_TRUE(RisponditoreMessaggi::testi().isEmpty()) << RisponditoreMessaggi::testi().join(QLatin1Char('|')).toStdString();
}

QUORLEN_SU_OGNI_MOTORE(PagineContabili);

}  // namespace
