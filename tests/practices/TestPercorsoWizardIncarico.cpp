// The engagement wizard as a studio walks it, from the menu bar's "Stampe" ->
// "Composizione incarico professionale": from the subjects list on a client's row,
// the pages each model walks through by "Avanti" and "Indietro", option A's fields
// following its tick, Enter leaving the object's memo, the execution times taken
// from the analytic description on a real question, the ceiling rate following the
// works' amount typed, and "Fine" handing the record to the composer, which finds no
// template for the kind (the installation ships none). From the fee registers: the
// super-bonus entry on an empty list asks at each "Avanti" and stays; on a fee note
// it takes the note's services and amounts.
#include "digitazione/DallAccesso.h"

#include "shell/BarraNavigazione.h"
#include "practices/registro/WizardIncarico.h"

#include <QCheckBox>
#include <QComboBox>
#include <QDoubleSpinBox>
#include <QLabel>
#include <QPlainTextEdit>
#include <QToolButton>
#include <QWizard>

namespace {

using practices::PaginaIncarico;
using practices::TWizardIncaricoForm;

const QString kTitolo = QStringLiteral("Autocomposizione incarico professionale (Legge 4 agosto 2017, n. 124)");
const QString kComponi = QStringLiteral("Composizione incarico professionale");
const QString kSenzaModello = QStringLiteral("Il modello associato all'adempimento non è presente");

class PercorsoWizardIncarico : public prova::DallAccesso {
 protected:
  std::string messaggi() const { return u.messaggi().join(QLatin1Char('|')).toStdString(); }
  // The wizard of the menu's entry (`superBonus`: the super-bonus one): `guida` in it.
  void wizard(bool superBonus, const std::function<void(TWizardIncaricoForm*)>& guida) {
    bool aperto = false;
    u.quandoAppare(
        [&] {
          auto* w = dynamic_cast<TWizardIncaricoForm*>(u.finestra());
          aperto = w != nullptr;
          ASSERT_NE(w, nullptr) << u.titolo().toStdString();
          guida(w);
          if (w->isVisible()) {
            EXPECT_TRUE(u.clicca(QStringLiteral("Annulla")));
          }
        },
        kTitolo);
    ASSERT_TRUE(u.menu({QStringLiteral("Stampe"), kComponi,
                        superBonus ? QStringLiteral("Procedura guidata incarico professionale (Superbonus 110%) ...")
                                   : QStringLiteral("Procedura guidata incarico professionale ...")}));
    ASSERT_TRUE(u.attendiRisposte(20000)) << messaggi();
    ASSERT_TRUE(aperto);
  }
  // "Avanti" while it shows: the pages reached, the one shown first included.
  QList<PaginaIncarico> finoAllaFine(QWizard* w) {
    QList<PaginaIncarico> viste{PaginaIncarico(w->currentId())};
    while (w->button(QWizard::NextButton)->isVisible() && u.clicca(w->button(QWizard::NextButton)))
      viste << PaginaIncarico(w->currentId());
    return viste;
  }
  void allInizio(QWizard* w) {
    while (w->currentId() != int(PaginaIncarico::Setup) && u.clicca(w->button(QWizard::BackButton))) {
    }
  }
  void avanti(QWizard* w, int volte) {
    for (int i = 0; i < volte; ++i) ASSERT_TRUE(u.clicca(w->button(QWizard::NextButton)));
  }
  // "Fine": the composer's message read and closed, the record it was handed read
  // while the wizard still holds it.
  QVariantMap fine(QWizard* w) {
    QVariantMap r;
    QString testo;
    u.quandoAppare([&] {
      testo = u.testoMessaggio();
      db::Session& s = shared::MainForm()->SessionDATA;
      if (s.memoryTableExists(QStringLiteral("DOCUMENTO"))) {
        db::Query q(&s);
        q.setSql(QStringLiteral("SELECT * FROM ") + s.memoryTableSql(QStringLiteral("DOCUMENTO")));
        if (q.open()) {
          const QStringList campi = q.fieldNames();
          for (int i = 0; !q.eof() && i < campi.size(); ++i) r.insert(campi.at(i).toUpper(), q.value(i));
          q.next();
          EXPECT_TRUE(q.eof()) << "one row only";
        }
      }
      EXPECT_TRUE(u.clicca(QStringLiteral("OK")));
    });
    EXPECT_TRUE(u.clicca(w->button(QWizard::FinishButton)));
    EXPECT_TRUE(u.attendiRisposte()) << messaggi();
    EXPECT_TRUE(testo.contains(kSenzaModello)) << testo.toStdString();
    EXPECT_FALSE(testo.contains(QStringLiteral("protocollare")));
    return r;
  }
  // The register of the navigation's "Registro documenti" link, its list on show.
  QAbstractItemView* registroDocumenti(const QString& link) {
    if (!u.clicca(link, programma->main().NavBarMAIN)) return nullptr;
    QAbstractItemView* g = nullptr;
    testsupport::attendiFinche([&] {
      u.falliscoSuRifiuto(false);
      g = u.griglia(QStringLiteral("Data"));
      u.falliscoSuRifiuto(true);
      return g != nullptr;
    });
    return g;
  }
};

TEST_P(PercorsoWizardIncarico, PagineRegoleEFineDallElencoSoggetti) {
  const QString cliente = leggi(QStringLiteral("SELECT MIN(CODICE) FROM SOGGETTI WHERE CLIENTI = 'SI'"));
  // The wizard shows the client's surname and name in capitals.
  const QString nome = leggi(QStringLiteral("SELECT UPPER(TRIM(COGNOME_RAGSOC || ' ' || COALESCE(NOME, ''))) FROM SOGGETTI WHERE CODICE = ?"),
                             {cliente.toLongLong()});
  const QString cognome = leggi(QStringLiteral("SELECT COGNOME_RAGSOC FROM SOGGETTI WHERE CODICE = ?"), {cliente.toLongLong()});
  const QString colonna = QStringLiteral("Cognome (o ragione sociale)");
  QAbstractItemView* soggetti = u.griglia(colonna);
  ASSERT_NE(soggetti, nullptr);
  ASSERT_TRUE(u.cliccaCella(soggetti, u.cella(soggetti, colonna, cognome)));
  QVariantMap r;
  ASSERT_NO_FATAL_FAILURE(wizard(false, [&](TWizardIncaricoForm* w) {
    // MARCO, who signs in, is a surveyor: the surveyors' model; he signs the engagement.
    EXPECT_EQ(w->cxImageComboBoxMODELLO->currentText(), QStringLiteral("GEOMETRI"));
    EXPECT_EQ(w->findChild<QLineEdit*>(QStringLiteral("cxDBTextEditNOMESOGGETTO"))->text(), nome);
    EXPECT_EQ(w->documento().value(QStringLiteral("CURATADA")).toString(), QStringLiteral("1"));
    using P = PaginaIncarico;
    const std::pair<const char*, QList<P>> modelli[] = {
        {"STANDARD", {P::Setup, P::Oggetto, P::Descrizione, P::CompensiST}},
        {"GEOMETRI", {P::Setup, P::Oggetto, P::Descrizione, P::CompensiGM, P::AltriGM}},
        {"ARCHITETTI / INGEGNERI (LAVORI PRIVATI)", {P::Setup, P::Oggetto, P::Descrizione, P::CompensiAI, P::AltriAI}},
        {"ARCHITETTI / INGEGNERI (LAVORI PUBBLICI)", {P::Setup, P::Oggetto, P::Descrizione, P::CompensiAI, P::AltriAI}},
        {"SUPERBONUS 110%", {P::Setup, P::Descrizione, P::CompensiGM, P::AltriGM}},
    };
    for (const auto& [voce, pagine] : modelli) {
      ASSERT_TRUE(u.scegli(QStringLiteral("Modello di riferimento:"), QString::fromUtf8(voce)));
      EXPECT_EQ(finoAllaFine(w), pagine) << voce;
      allInizio(w);
    }

    // Standard: the object typed, Enter moves on from the memo; option A's fields follow its tick.
    ASSERT_TRUE(u.scegli(QStringLiteral("Modello di riferimento:"), QStringLiteral("STANDARD")));
    ASSERT_NO_FATAL_FAILURE(avanti(w, 1));
    auto* oggetto = w->findChild<QPlainTextEdit*>(QStringLiteral("cxDBOGGETTO_INCARICO_1"));
    ASSERT_NE(oggetto, nullptr);
    ASSERT_TRUE(u.clicca(oggetto));
    ASSERT_TRUE(u.scrivi(QStringLiteral("Rilievo della villa")));
    ASSERT_TRUE(u.premi(Qt::Key_Return));
    EXPECT_EQ(oggetto->toPlainText(), QStringLiteral("Rilievo della villa"));
    EXPECT_FALSE(oggetto->hasFocus());
    EXPECT_EQ(w->documento().value(QStringLiteral("OGGETTO")).toString(), QStringLiteral("Rilievo della villa"));
    ASSERT_NO_FATAL_FAILURE(avanti(w, 2));
    ASSERT_EQ(w->currentId(), int(P::CompensiST));
    auto* vacazioni = w->findChild<QDoubleSpinBox*>(QStringLiteral("cxDBIMPORTOORARIOVACAZIONI_INCARICO_ST"));
    ASSERT_NE(vacazioni, nullptr);
    EXPECT_FALSE(vacazioni->isEnabled());
    ASSERT_TRUE(u.clicca(QStringLiteral("Opzione A - Determinati prima dell'esecuzione della prestazione")));
    EXPECT_TRUE(vacazioni->isEnabled());
    EXPECT_EQ(w->documento().value(QStringLiteral("MODALITADETERMINAZIONECOMPENSI")).toString(), QStringLiteral("OPZIONEA"));
    allInizio(w);

    // Private works: the "..." of "Modalità e tempi di svolgimento:" takes the analytic description, "No" first.
    ASSERT_TRUE(u.scegli(QStringLiteral("Modello di riferimento:"), QStringLiteral("ARCHITETTI / INGEGNERI (LAVORI PRIVATI)")));
    ASSERT_NO_FATAL_FAILURE(avanti(w, 2));
    ASSERT_EQ(w->currentId(), int(P::Descrizione));
    auto* tempi = w->findChild<QPlainTextEdit*>(QStringLiteral("cxDBTEMPISVOLGIMENTO_INCARICO_2"));
    ASSERT_NE(tempi, nullptr);
    ASSERT_TRUE(u.compila(w->findChild<QPlainTextEdit*>(QStringLiteral("cxDBDESCRIZIONEINCARICO_INCARICO_2")),
                          QStringLiteral("Progetto e direzione lavori"), false));
    const QString domanda = QStringLiteral("Prelevare il testo dalla descrizione analitica dell'incarico?");
    u.rispondi(QStringLiteral("No"), domanda);
    ASSERT_TRUE(u.clicca(QStringLiteral("Prelevare il testo dalla descrizione analitica dell'incarico")));
    ASSERT_TRUE(u.attendiRisposte()) << messaggi();
    EXPECT_EQ(tempi->toPlainText(), QString());
    u.rispondi(QStringLiteral("Sì"), domanda);
    ASSERT_TRUE(u.clicca(QStringLiteral("Prelevare il testo dalla descrizione analitica dell'incarico")));
    ASSERT_TRUE(u.attendiRisposte()) << messaggi();
    EXPECT_EQ(tempi->toPlainText(), QStringLiteral("Progetto e direzione lavori"));
    EXPECT_EQ(w->documento().value(QStringLiteral("TEMPISVOLGIMENTO")).toString(), QStringLiteral("Progetto e direzione lavori"));
    u.fotografa(QStringLiteral("wizard-incarico-tempi-") + motore());
    allInizio(w);

    // Public works: above 5,000,000.00 of works the ceiling is 20 %, up to it 10 %.
    ASSERT_TRUE(u.scegli(QStringLiteral("Modello di riferimento:"), QStringLiteral("ARCHITETTI / INGEGNERI (LAVORI PUBBLICI)")));
    ASSERT_NO_FATAL_FAILURE(avanti(w, 3));
    ASSERT_EQ(w->currentId(), int(P::CompensiAI));
    ASSERT_TRUE(u.compila(QStringLiteral("Importo presunto dell'opera:"), QStringLiteral("5000000,01")));
    EXPECT_EQ(w->documento().value(QStringLiteral("PERCMASSIMALE")).toDouble(), 20);
    ASSERT_TRUE(u.compila(QStringLiteral("Importo presunto dell'opera:"), QStringLiteral("5000000")));
    EXPECT_EQ(w->documento().value(QStringLiteral("PERCMASSIMALE")).toDouble(), 10);
    ASSERT_NO_FATAL_FAILURE(avanti(w, 1));
    u.fotografa(QStringLiteral("wizard-incarico-") + motore());
    r = fine(w);
  }));
  // "Fine" handed over the one row: what was typed and what the rules set.
  EXPECT_EQ(r.value(QStringLiteral("IMPORTOPRESUNTOOPERA")).toDouble(), 5000000.00);
  EXPECT_EQ(r.value(QStringLiteral("PERCMASSIMALE")).toDouble(), 10);
  EXPECT_EQ(r.value(QStringLiteral("OGGETTO")).toString(), QStringLiteral("Rilievo della villa"));
  EXPECT_EQ(r.value(QStringLiteral("TEMPISVOLGIMENTO")).toString(), QStringLiteral("Progetto e direzione lavori"));
  EXPECT_EQ(r.value(QStringLiteral("NOMESOGGETTO")).toString(), nome);
  EXPECT_EQ(r.value(QStringLiteral("IDSOGGETTO")).toString(), cliente);
  EXPECT_EQ(r.value(QStringLiteral("CURATADA")).toString(), QStringLiteral("1"));
  EXPECT_EQ(r.value(QStringLiteral("MODALITADETERMINAZIONECOMPENSI")).toString(), QStringLiteral("OPZIONEA"));
  EXPECT_EQ(r.value(QStringLiteral("CASO1")).toString(), QStringLiteral("NO"));
  // The record goes with the wizard.
  EXPECT_FALSE(shared::MainForm()->SessionDATA.memoryTableExists(QStringLiteral("DOCUMENTO")));
}

// The estimates' register is empty in the demonstration: the super-bonus wizard has no
// document, and "No" to its question keeps the first page at each "Avanti".
TEST_P(PercorsoWizardIncarico, SuperbonusSenzaPreventivoChiedeAdOgniAvanti) {
  ASSERT_NE(registroDocumenti(QStringLiteral("Preventivi")), nullptr);
  ASSERT_NO_FATAL_FAILURE(wizard(true, [&](TWizardIncaricoForm* w) {
    EXPECT_EQ(w->modello(), QStringLiteral("SP"));
    EXPECT_FALSE(w->cxImageComboBoxMODELLO->isVisible());
    EXPECT_EQ(w->documento().value(QStringLiteral("NUMEROCOPIE")).toInt(), 2);
    const qsizetype prima = u.messaggi().size();
    for (int i = 0; i < 2; ++i) {
      u.rispondi(QStringLiteral("No"), QStringLiteral("Continuare senza selezionare il preventivo di riferimento?"));
      ASSERT_TRUE(u.clicca(w->button(QWizard::NextButton)));
      ASSERT_TRUE(u.attendiRisposte()) << messaggi();
      EXPECT_EQ(w->currentId(), int(PaginaIncarico::Setup));
    }
    EXPECT_EQ(u.messaggi().size(), prima + 2);
  }));
  // "Annulla" drops the record with the wizard.
  EXPECT_FALSE(shared::MainForm()->SessionDATA.memoryTableExists(QStringLiteral("DOCUMENTO")));
}

// Fee note 1 of the demonstration, its row clicked in "Fatture e parcelle": the super-bonus wizard
// names it, and "Avanti" takes its services. Its lines of kind 0 (the services) are
// 50.00 + 125.00 + 75.00 + 25.00 + 25.00 = 300.00; it has no flat-rate expenses line
// (order 999), so the expenses are 0.00 and their rate is left empty.
TEST_P(PercorsoWizardIncarico, SuperbonusDallaParcellaNePrendeLePrestazioni) {
  QAbstractItemView* g = registroDocumenti(QStringLiteral("Fatture e parcelle"));
  ASSERT_NE(g, nullptr);
  ASSERT_TRUE(testsupport::attendiFinche([&] { return g->model()->rowCount() > 0; }));
  ASSERT_TRUE(u.cliccaCella(g, u.cella(g, QStringLiteral("Data"), QStringLiteral("09/10/2018"))));
  QVariantMap r;
  ASSERT_NO_FATAL_FAILURE(wizard(true, [&](TWizardIncaricoForm* w) {
    EXPECT_EQ(w->LabelPREVENTIVO->text(), QStringLiteral("Parcella emessa n. 1 del 09-10-2018"));
    ASSERT_NO_FATAL_FAILURE(avanti(w, 1));
    EXPECT_EQ(w->currentId(), int(PaginaIncarico::Descrizione));
    const QString testo = w->findChild<QPlainTextEdit*>(QStringLiteral("cxDBDESCRIZIONEINCARICO_INCARICO_2"))->toPlainText();
    EXPECT_TRUE(testo.startsWith(QStringLiteral("1) Verifica destinazione urbanistica presso"))) << testo.toStdString();
    EXPECT_TRUE(testo.contains(QStringLiteral("5) Visure catastali"))) << testo.toStdString();
    EXPECT_FALSE(testo.contains(QStringLiteral("6) ")));
    EXPECT_DOUBLE_EQ(w->documento().value(QStringLiteral("IMPORTOONORARIO")).toDouble(), 300);
    EXPECT_TRUE(w->documento().contains(QStringLiteral("PERCSPESE")));
    EXPECT_TRUE(w->documento().value(QStringLiteral("PERCSPESE")).isNull());
    ASSERT_NO_FATAL_FAILURE(avanti(w, 2));
    r = fine(w);
  }));
  EXPECT_DOUBLE_EQ(r.value(QStringLiteral("IMPORTOONORARIO")).toDouble(), 300);
  EXPECT_DOUBLE_EQ(r.value(QStringLiteral("IMPORTOPRESTAZIONI")).toDouble(), 300);
  EXPECT_DOUBLE_EQ(r.value(QStringLiteral("IMPORTOSPESE")).toDouble(), 0);
  EXPECT_EQ(r.value(QStringLiteral("NUMEROCOPIE")).toInt(), 2);
  EXPECT_TRUE(r.value(QStringLiteral("ALLEGATOPREVENTIVO")).toBool());
  EXPECT_EQ(r.value(QStringLiteral("IDSOGGETTO")).toString(), leggi(QStringLiteral("SELECT CODICECLIENTE FROM FATTURE WHERE IDUNICO = 1")));
}

QUORLEN_SU_OGNI_MOTORE(PercorsoWizardIncarico);

}  // namespace
