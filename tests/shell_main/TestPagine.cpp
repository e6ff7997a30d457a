// Page hosting, the navigation bar, command routing and command states of the main
// window, with stand-in page forms for the register (9), the fee-note editor (10)
// and the accounting page (13).
#include "Installazione.h"
#include "shared/moduli/Comandi.h"
#include "shared/moduli/Pagina.h"
#include "shared/servizi/ServiziAree.h"
#include "shell/BarraNavigazione.h"
#include "shell/MainForm.h"
#include "shell/StatoComandi.h"
#include "support/Attesa.h"

#include <QStackedWidget>
#include <QTimer>
#include <gtest/gtest.h>

using namespace shared;
using shell::Destinazione;

namespace {

struct Registro {
  QList<Comando> ricevuti;
  QList<int> riusi;  // the register kind K of each re-use
  QHash<int, int> creati;
};
// Being a function-local static, the log is built at first use and outlives the windows and pages
// that write to it.
Registro& registro() {
  static Registro r;
  return r;
}

class PaginaProva : public Pagina {
 public:
  explicit PaginaProva(int tipo) : Pagina(tipo) {}
  // Answering true for any pair reports each command as handled, so the log shows what was routed
  // here and not what a real page would accept.
  bool Trafficator(int comando, int variante) override {
    registro().ricevuti << Comando{comando, variante};
    return true;
  }
  // The kind is logged from the incoming parameters before the base class runs, so the entry does
  // not depend on what the page held until then.
  void riusa(const ParametriPagina& p) override {
    registro().riusi << p.tipoDocumento;
    Pagina::riusa(p);
  }
  // The document kind is overwritten from the page's current parameters, so setting it in
  // fattiProva has no effect; the other facts come back as the test set them.
  FattiPagina fatti() const override {
    FattiPagina f = fattiProva;
    f.tipoDocumento = parametri().tipoDocumento;
    return f;
  }
  FattiPagina fattiProva;
};

class Pagine : public Installazione {
 protected:
  void SetUp() override {
    Installazione::SetUp();
    registro() = {};
    for (int tipo : {9, 10, 13})
      RegistroPagine::registra(tipo, [tipo] {
        ++registro().creati[tipo];
        return std::make_unique<PaginaProva>(tipo);
      });
    f = std::make_unique<shell::MainForm>();
    f->resize(1100, 750);
    f->show();
    f->activateWindow();
    // The page is switched only once the start-up timer has stopped, so that start-up work cannot
    // overlap with the test's own steps.
    ASSERT_TRUE(testsupport::attendiFinche([&] { return !f->TimerINIZIO->isActive() && f->isActiveWindow(); }));
    f->PageControlMAIN->setCurrentIndex(1);
    // Drops messages collected during start-up, otherwise a test that expects silence could fail
    // on one of them.
    RisponditoreMessaggi::azzera();
  }
  void TearDown() override {
    f.reset();
    for (int tipo : {9, 10, 13}) RegistroPagine::registra(tipo, {});
    Installazione::TearDown();
  }
  // The cast holds only for types 9, 10 and 13, whose factories build PaginaProva; with no hosted
  // page the result is null.
  PaginaProva* ospitata() const { return static_cast<PaginaProva*>(f->paginaOspitata()); }
  QString titolo() const { return f->foglioOspitato() ? f->foglioOspitato()->windowTitle() : QString(); }
  std::unique_ptr<shell::MainForm> f;
};

}  // namespace

TEST_F(Pagine, IdDiPraticaNegatoDaUnaPaginaVuota) {
  // Starting from page 1 gives the later checks a known index to compare with.
  f->PageControlNAVBAR->setCurrentIndex(1);
  f->CreaFormInTabSheet(-42);
  EXPECT_EQ(titolo(), QStringLiteral("Pratica"));
  EXPECT_EQ(f->paginaOspitata(), nullptr);
  EXPECT_EQ(f->PageControlNAVBAR->currentIndex(), 1);  // no page became active
  EXPECT_EQ(f->nLastActivePageIndex, 1);
  // A practice page never survives either.
  f->CreaFormInTabSheet(9);
  EXPECT_EQ(titolo(), QStringLiteral("Registro fatture"));
}

// The accounting link clicked by the program's own code while nobody has the right
// (nobody signed in): nothing opens and nothing is said.
TEST_F(Pagine, LinkDalCodiceSenzaDirittoTace) {
  f->NavBarMAINLinkClick(nullptr, f->NavBarMAIN->link(QStringLiteral("NavBarMAINItemCONTABILITA")));
  // Lets events already queued run, so a message posted for later would be seen by the next check.
  QCoreApplication::processEvents();
  EXPECT_TRUE(RisponditoreMessaggi::testi().isEmpty()) << RisponditoreMessaggi::testi().join(QLatin1Char('|')).toStdString();
  EXPECT_EQ(f->foglioOspitato(), nullptr);
}

TEST(Instradamento, TabellaDeiCasi) {
  struct Caso {
    int comando, variante, pagina;
    Destinazione attesa;
  };
  // Commands 13 and 14, both without a variant on the hosted page, mark the two sides of the
  // threshold. On the agenda, command 5 without a variant goes to the main window while 14 with
  // variant 14 goes to the hosted page.
  const Caso casi[] = {
      {12, 0, PaginaMain::ElencoSoggetti, Destinazione::AzioneMain},  // the subjects page prints itself
      {12, 0, PaginaMain::Standard, Destinazione::PaginaOspitata},     // a hosted register prints itself
      {14, 14, PaginaMain::Agenda, Destinazione::PaginaOspitata},      // a variant always goes to the hosted page
      {14, 0, PaginaMain::Standard, Destinazione::AzioneMain},         // from 14 on, without variant: the main window
      {13, 0, PaginaMain::Standard, Destinazione::PaginaOspitata},
      {5, 0, PaginaMain::Agenda, Destinazione::AzioneMain},
  };
  for (const Caso& c : casi)
    EXPECT_EQ(shell::InstradaComando(c.comando, c.variante, c.pagina, PaginaMain::Standard), c.attesa)
        << c.comando << "," << c.variante << " pagina " << c.pagina;
}

TEST(StatoComandi, TabellaDeiCasi) {
  struct Caso {
    const char* nome;
    int pagina;
    const char* ospitata;
    bool elenco;
    int k;
    const char* voce;
    bool visibile;
    const char* testo;
  };
  // Page 4 with a title means the hosted page is on show; a title with page 1 or 3 means it is
  // open behind another. That is enough to hide the register's lists (RegistroNonAttivo), but not
  // the fee note's print (ParcellaNonAttiva) or the XML entry for kind 1.
  const Caso casi[] = {
      {"SoggettiStampaScheda", 1, "", true, 0, "btnStampaScheda", true, ""},
      {"SoggettiIncarico", 1, "", true, 0, "btnComponiIncaricoProfessionale", true, ""},
      {"SoggettiNienteRichiestaDati", 1, "", true, 0, "btnStampaRichiestaDati", false, ""},
      {"RegistroParcelle", 4, "Registro fatture", true, 1, "btnStampaElenchiParcelleAvvisiPreventivi", true,
       "Stampa elenco parcelle (completo)"},
      {"RegistroAvvisiScadenzario", 4, "Registro fatture", true, 2, "btnStampaElenchiParcelleDaPagare", true,
       "Stampa scadenzario avvisi di parcella ..."},
      {"RegistroPreventiviNoScadenzario", 4, "Registro fatture", true, 3, "btnStampaElenchiParcelleDaPagare", false, ""},
      {"RegistroIsaNoAvanzato", 4, "Registro fatture", true, 4, "btnStampaElencoParcelleAvanzato", false, ""},
      {"RegistroConFatturaAperta", 4, "Registro fatture", false, 1, "btnStampaParcella", true, ""},
      {"RegistroNonAttivo", 3, "Registro fatture", true, 1, "btnStampaElenchiParcelleAvvisiPreventivi", false, ""},
      {"ParcellaNonAttiva", 1, "Dettaglio parcella", true, 0, "btnStampaParcella", true, ""},
      {"FattureXmlConRegistroK1", 3, "Registro fatture", true, 1, "BarSubItemFATTUREXML", true, ""},
      {"FattureXmlConRegistroK2", 4, "Registro fatture", true, 2, "BarSubItemFATTUREXML", false, ""},
      {"AgendaToDo", 3, "", true, 0, "btnStampaToDoList", true, ""},
      {"ContabilitaMastrini", 4, "Contabilità ordinaria", true, 0, "btnStampaMastriniContabili", true, ""},
      {"PrimaNotaIva", 4, "Prima nota", true, 0, "btnStampaRegistroIvaParcelleEmesse", true, ""},
      {"PrimaNotaNoMastrini", 4, "Prima nota", true, 0, "btnStampaMastriniContabili", false, ""},
      {"TipologiaMaiVisibile", 1, "", true, 0, "CheckComboBoxTIPOLOGIA", false, ""},
  };
  for (const Caso& c : casi) {
    SCOPED_TRACE(c.nome);
    shell::IngressoStatoComandi in;
    in.paginaAttiva = c.pagina;
    in.paginaPrincipale = true;
    in.titoloOspitata = QString::fromUtf8(c.ospitata);
    in.fatti.elencoVisibile = c.elenco;
    in.fatti.tipoDocumento = c.k;
    const shell::StatoComandi s = shell::CalcolaStatoComandi(in);
    const shell::StatoVoce v = s.value(QLatin1String(c.voce));
    // An undecided visibility is replaced by the opposite of the expected one, so it fails the
    // case: where false is expected, an empty optional reads as true.
    EXPECT_EQ(v.visibile.value_or(!c.visibile), c.visibile);
    EXPECT_EQ(v.testo, QString::fromUtf8(c.testo));
  }
}

TEST(StatoComandi, AbilitazioniDaPaginaDirittiEFocus) {
  shell::IngressoStatoComandi in;
  in.paginaAttiva = 3;  // the agenda: its to-do print enables insert and the moves
  in.paginaPrincipale = false;
  // Grants just function 12 at level 1, so anything that asks for another right is refused.
  in.diritto = [](int f, int l) { return f == 12 && l == 1; };
  shell::StatoComandi s = shell::CalcolaStatoComandi(in);
  // The state is an optional, and an empty one equals neither true nor false: the checks against
  // false need an explicit refusal, not a missing answer.
  EXPECT_EQ(s.value(QStringLiteral("btnInserisci")).abilitato, true);
  EXPECT_EQ(s.value(QStringLiteral("btnSpostaGiu")).abilitato, true);
  EXPECT_EQ(s.value(QStringLiteral("btnStampa")).abilitato, false);  // the login page
  EXPECT_EQ(s.value(QStringLiteral("btnTaglia")).abilitato, false);
  EXPECT_EQ(s.value(QStringLiteral("btnStampaElenchiSpesePrestazioni")).abilitato, false);  // right 13 missing
  // The same input is reused, so paginaPrincipale stays false: cut becomes enabled through the
  // text focus, and insert is lost by leaving the agenda.
  in.paginaAttiva = 1;
  in.focusTesto = true;
  in.diritto = [](int f, int l) { return (f == 12 && l == 1) || (f == 13 && l == 7); };
  s = shell::CalcolaStatoComandi(in);
  EXPECT_EQ(s.value(QStringLiteral("btnInserisci")).abilitato, false);
  EXPECT_EQ(s.value(QStringLiteral("btnTaglia")).abilitato, true);
  EXPECT_EQ(s.value(QStringLiteral("btnStampaElenchiSpesePrestazioni")).abilitato, true);
  in.titoloOspitata = QStringLiteral("Modulistica PDF");
  // With this title the print command must be left undecided, although the same input still says
  // the main page is not on show.
  EXPECT_FALSE(shell::CalcolaStatoComandi(in).value(QStringLiteral("btnStampa")).abilitato.has_value());
}

TEST(LineaSuggerimenti, ParoleChiaveNonMostrate) {
  EXPECT_FALSE(shell::SuggerimentoDaMostrare(QStringLiteral("TROVAPROVINCIA;LDIRES")));
  // A single keyword has no semicolon, so a rule that looked only for the separator would fail
  // here.
  EXPECT_FALSE(shell::SuggerimentoDaMostrare(QStringLiteral("VERIFICAPIVA")));
  EXPECT_TRUE(shell::SuggerimentoDaMostrare(QStringLiteral("Elenco soggetti")));
}
