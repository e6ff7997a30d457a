// The subjects page's "Stampa elenchi spese e prestazioni" on both engines: the main
// window's command on the page, the subject's practices as its card lists them, the
// parties' column disabled, the PDF read back.

#include "FileStampati.h"

#include "platform/pdf/TestoPdf.h"
#include "practices/economia/StampePratica.h"
#include "practices/elenchi/ElenchiSpese.h"
#include "shared/moduli/Comandi.h"
#include "shared/dati/Messaggi.h"
#include "shared/dati/OperazioniRecord.h"
#include "shared/servizi/ServiziAree.h"
#include "subjects/PaginaSoggetti.h"
#include "subjects/scheda/SchedaSoggetto.h"
#include "support/DialogoModale.h"

#include <QAction>
#include <QListWidget>
#include <QPushButton>
#include <QTabWidget>
#include <optional>

using namespace practices;

namespace prova {
namespace {

class SpeseSoggetto : public StampePratica {
 protected:
  void SetUp() override {
    StampePratica::SetUp();
    if (HasFatalFailure() || IsSkipped()) return;
    azioni = std::make_unique<shared::ElencoAzioni>(nullptr, &shared::NomeAzioneMain, shared::NumeroAzioniMain);
    shared::ImpostaActionListMAIN(azioni.get());
    for (const auto& [t, nome] : {std::pair{&main->TableSOGGETTI, "SOGGETTI"}, std::pair{&main->TableGRUPPI, "GRUPPI"},
                                  std::pair{&main->TableLABEL, "LABEL"}, std::pair{&main->TableFATTURE, "FATTURE"},
                                  std::pair{&main->TableRUOLI, "RUOLI"}, std::pair{&main->TableDOCIDENTITA, "DOCIDENTITA"}})
      apri(*t, nome);
    registraStampeSpese();
  }
  void TearDown() override {
    pagina.reset();
    shared::ImpostaActionListMAIN(nullptr);
    azioni.reset();
    shared::ServiziAree::registroPratiche().stampaSpeseSoggetto = {};
    StampePratica::TearDown();
  }
  // The subjects page with its card, as the main window hosts it, on the subject.
  void mostraPagina(qint64 soggetto) {
    ASSERT_TRUE(main->TableSOGGETTI.refresh());
    pagina = std::make_unique<subjects::PaginaSoggetti>();
    card = new subjects::SchedaSoggetto(&main->TableSOGGETTI);
    pagina->impostaScheda(card);
    pagina->resize(1100, 700);
    pagina->dopoAccesso();
    pagina->show();
    ASSERT_TRUE(main->TableSOGGETTI.locate(QStringLiteral("CODICE"), {soggetto}));
  }
  void comando() {
    QAction* a = azioni->perNome(QStringLiteral("ActionSTAMPAELENCHISPSOGGETTO"));
    ASSERT_TRUE(a);
    a->trigger();
  }
  std::unique_ptr<shared::ElencoAzioni> azioni;
  std::unique_ptr<subjects::PaginaSoggetti> pagina;
  subjects::SchedaSoggetto* card = nullptr;
};

TEST_P(SpeseSoggetto, PraticheDelSoggettoSenzaParti) {
  soggetto(11, QStringLiteral("ROSSI"), QStringLiteral("MARIO"));
  soggetto(12, QStringLiteral("VERDI"), QStringLiteral("ANNA"));
  const qint64 sua = pratica(0, QStringLiteral("Frazionamento Rossi"));
  const qint64 altra = pratica(0, QStringLiteral("Pratica di altri"));
  parte(sua, 11, 1);
  esegui(QStringLiteral("UPDATE PRATICHE SET TEMPPARTI = 'ROSSI MARIO' WHERE IDUNICO = ?"), {sua});
  const auto spesa = [&](qint64 p, const char* descrizione, double totale) {
    const qint64 k = iter(p, -p, 1, QString::fromLatin1(descrizione), QStringLiteral("2"));
    esegui(QStringLiteral("UPDATE ITER SET TOTALE = ?, QUANTITA = 1, UNITARIO = ?, FATTOIL = ? WHERE IDUNICO = ?"),
           {totale, totale, QDate(2021, 3, 2), k});
  };
  spesa(sua, "Visura ipotecaria", 20);
  spesa(altra, "Spesa di altri", 99);
  // The stored ticks ask for the parties: from the subjects page they stay out.
  shared::SalvaStatoControlli(1, QStringLiteral("STAMPAELENCHISPFORM"), QStringLiteral("CXCHECKLISTBOXDETTAGLIO"),
                              QStringLiteral("1010001000"), false);
  mostraPagina(11);
  bool partiSpente = false;
  testsupport::quandoAperto([&](QDialog* d) {
    auto* f = qobject_cast<TStampaElenchiSPForm*>(d);
    ASSERT_TRUE(f);
    const QListWidgetItem* parti = f->cxCheckListBoxDETTAGLIO->item(6);
    partiSpente = parti->text() == QLatin1String("Parti") && !(parti->flags() & Qt::ItemIsEnabled);
    f->grab().save(cartellaSchermate() + QStringLiteral("/spese-soggetto.png"));
    f->ButtonSTAMPA->click();
  });
  comando();
  EXPECT_TRUE(partiSpente);
  EXPECT_EQ(card->PageControlANAGRAFICA->currentWidget(), card->TabSheetSOGGETTIPRATICHE);
  ASSERT_EQ(uscita->aperti.size(), 1) << shared::RisponditoreMessaggi::testi().join('|').toStdString();
  pdf::TestoPdf t;
  ASSERT_TRUE(t.apri(uscita->aperti[0]));
  const QString testo = t.testoDocumento(pdf::FormaTesto::Semplice);
  EXPECT_TRUE(testo.contains(QStringLiteral("ELENCO SPESE E PRESTAZIONI"))) << testo.toStdString();
  EXPECT_TRUE(testo.contains(QStringLiteral("Visura ipotecaria")));
  EXPECT_TRUE(testo.contains(QStringLiteral("Parti")));
  EXPECT_FALSE(testo.contains(QStringLiteral("ROSSI MARIO")));
  EXPECT_FALSE(testo.contains(QStringLiteral("Spesa di altri")));
  EXPECT_TRUE(testo.contains(QStringLiteral("Totale spese, Euro")));

  // A subject without practices: a message, no dialog.
  uscita->aperti.clear();
  shared::RisponditoreMessaggi::azzera();
  pagina.reset();
  mostraPagina(12);
  comando();
  EXPECT_TRUE(uscita->aperti.isEmpty());
  ASSERT_EQ(shared::RisponditoreMessaggi::testi().size(), 1);
  EXPECT_TRUE(shared::RisponditoreMessaggi::testi()[0].startsWith(QStringLiteral("Il soggetto non ha pratiche")));
}

// The practice form's "Stampa elenco spese e prestazioni": its one practice, and the list
// titled with its number and description.
TEST_P(SpeseSoggetto, DallaPraticaColSuoTitolo) {
  registraStampePratica();
  const qint64 id = pratica(0, QStringLiteral("Frazionamento Rossi"));
  const qint64 k = iter(id, -id, 1, QStringLiteral("Visura ipotecaria"), QStringLiteral("2"));
  esegui(QStringLiteral("UPDATE ITER SET TOTALE = 20 WHERE IDUNICO = ?"), {k});
  TPraticaForm& f = *apriPratica(id).form;
  testsupport::quandoAperto([](QDialog* d) {
    if (auto* b = d->findChild<QPushButton*>(QStringLiteral("ButtonSTAMPA"))) b->click();
  });
  f.aggiornaAzioni();
  QAction* a = f.azione(AzionePratica::STAMPASPESEPRESTAZIONI);
  ASSERT_TRUE(a && a->isEnabled());
  a->trigger();
  ASSERT_EQ(uscita->aperti.size(), 1) << shared::RisponditoreMessaggi::testi().join('|').toStdString();
  pdf::TestoPdf t;
  ASSERT_TRUE(t.apri(uscita->aperti[0]));
  const QString testo = t.testoDocumento(pdf::FormaTesto::Semplice);
  EXPECT_TRUE(testo.contains(QStringLiteral("ELENCO SPESE E PRESTAZIONI - [0001/2021] Frazionamento Rossi"))) << testo.toStdString();
  EXPECT_TRUE(testo.contains(QStringLiteral("Visura ipotecaria")));
}

QUORLEN_SU_OGNI_MOTORE(SpeseSoggetto);

}  // namespace
}  // namespace prova
