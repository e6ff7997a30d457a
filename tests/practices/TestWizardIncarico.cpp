// The assignment wizard's rules: pages and defaults by model, the ceiling rate, and
// the data taken from a fee document on both engines (numbered services, the decree
// services of the super-bonus model with their fulfilments, the flat-rate line).

#include "ArchivioPratiche.h"

#include "office/ServiziUfficio.h"
#include "practices/registro/RegistroPratiche.h"
#include "practices/registro/WizardIncarico.h"
#include "shared/dati/Messaggi.h"
#include "shared/servizi/ServiziAree.h"
#include "support/DialogoModale.h"

#include <QCheckBox>
#include <QComboBox>
#include <QTest>
#include <QDoubleSpinBox>
#include <QLabel>
#include <QPlainTextEdit>
#include <QToolButton>

using namespace practices;

namespace prova {
namespace {

using P = PaginaIncarico;

TEST(RegoleIncarico, PagineDefaultEMassimale) {
  const struct {
    const char* modello;
    QList<P> pagine;
    int tipo;
  } casi[] = {
      {"ST", {P::Setup, P::Oggetto, P::Descrizione, P::CompensiST}, 2},
      {"GM", {P::Setup, P::Oggetto, P::Descrizione, P::CompensiGM, P::AltriGM}, 3},
      {"AI", {P::Setup, P::Oggetto, P::Descrizione, P::CompensiAI, P::AltriAI}, 4},
      {"LP", {P::Setup, P::Oggetto, P::Descrizione, P::CompensiAI, P::AltriAI}, 5},
      {"SP", {P::Setup, P::Descrizione, P::CompensiGM, P::AltriGM}, 6},
  };
  for (const auto& c : casi) {
    const QString m = QString::fromLatin1(c.modello);
    EXPECT_EQ(PagineIncarico(m), c.pagine) << c.modello;
    EXPECT_EQ(TipoComposizioneIncarico(m), c.tipo) << c.modello;
  }
  EXPECT_EQ(ModelloInizialeIncarico(false, QStringLiteral("Architetto")), QStringLiteral("AI"));
  EXPECT_EQ(ModelloInizialeIncarico(false, QStringLiteral("Ingegnere")), QStringLiteral("AI"));
  EXPECT_EQ(ModelloInizialeIncarico(false, QStringLiteral("Geometra")), QStringLiteral("GM"));
  EXPECT_EQ(ModelloInizialeIncarico(true, QStringLiteral("Architetto")), QStringLiteral("SP"));

  QVariantMap d{{QStringLiteral("ALLEGATOPREVENTIVO"), true}};
  DefaultModelloIncarico(d, QStringLiteral("GM"));
  EXPECT_FALSE(d.value(QStringLiteral("ALLEGATOPREVENTIVO")).toBool());
  DefaultModelloIncarico(d, QStringLiteral("SP"));
  EXPECT_TRUE(d.value(QStringLiteral("ALLEGATOPREVENTIVO")).toBool());
  EXPECT_EQ(d.value(QStringLiteral("NUMEROCOPIE")).toInt(), 2);
  DefaultModelloIncarico(d, QStringLiteral("LP"));
  EXPECT_EQ(d.value(QStringLiteral("CASO1")).toString(), QStringLiteral("NO"));
  d.insert(QStringLiteral("OPZIONECASO2"), true);
  ImpostaCasiIncarico(d);
  EXPECT_EQ(d.value(QStringLiteral("CASO1")).toString() + d.value(QStringLiteral("CASO2")).toString(), QStringLiteral("NOSI"));
  d.insert(QStringLiteral("OPZIONEA"), true);
  DefaultModelloIncarico(d, QStringLiteral("ST"));
  EXPECT_EQ(d.value(QStringLiteral("TEMPIESPLETAMENTO")).toString(), QStringLiteral("Non sono richieste con carattere d'urgenza"));
  EXPECT_EQ(d.value(QStringLiteral("MODALITADETERMINAZIONECOMPENSI")).toString(), QStringLiteral("OPZIONEA"));
  EXPECT_EQ(ModalitaCompensi(true, true), QStringLiteral("OPZIONEAB"));
  EXPECT_EQ(ModalitaCompensi(false, true), QStringLiteral("OPZIONEB"));
  EXPECT_EQ(ModalitaCompensi(false, false), QString());
  EXPECT_EQ(MassimoVariazioneIncarico(QStringLiteral("GM")), 10);
  EXPECT_EQ(MassimoVariazioneIncarico(QStringLiteral("SP")), 0);

  EXPECT_EQ(PercentualeMassimale(5000000.00), 10);
  EXPECT_EQ(PercentualeMassimale(5000000.01), 20);
}

class PrelievoIncarico : public ArchivioPratiche {
 protected:
  void SetUp() override {
    ArchivioPratiche::SetUp();
    if (HasFatalFailure() || IsSkipped()) return;
    office::registraServizi();
    documento(10, 4, 15, QStringLiteral("Ristrutturazione villino"));
    documento(11, 0, 10, QString());
    riga(10, 1, 0, QStringLiteral("Rilievo"), 1000, QString());
    riga(10, 2, 1, QStringLiteral("Bollo"), 77, QString());  // neither a service nor the flat-rate line
    riga(10, 3, 0, QStringLiteral("Progettazione"), 500, QStringLiteral("E.01\r\n12\t2\r\n15\r\n"));
    riga(10, 999, 1, QStringLiteral("Spese forfettarie"), 150, QString());
    riga(11, 1, 0, QStringLiteral("Pratica catastale"), 300, QString());
    riga(11, 999, 1, QStringLiteral("Spese"), 0.004, QString());
    esegui(QStringLiteral("CREATE TABLE TAVOLAZ1 (IDDESTINAZIONEFUNZIONALE VARCHAR(10))"));
    esegui(QStringLiteral("CREATE TABLE TAVOLAZ2 (IDPRESTAZIONE VARCHAR(10), DESCRIZIONEPRESTAZIONE VARCHAR(200))"));
    esegui(QStringLiteral("INSERT INTO TAVOLAZ1 VALUES ('E.01')"));
    esegui(QStringLiteral("INSERT INTO TAVOLAZ2 VALUES ('12', 'Progetto definitivo'), ('13', 'Relazione geologica'), "
                          "('15', 'Direzione lavori')"));
  }
  void documento(qint64 id, int numero, double perc, const QString& oggetto) {
    esegui(QStringLiteral("INSERT INTO FATTURE (IDUNICO, TIPODOCUMENTO, NUMDOCUMENTO, DATA, ALIQUOTACONGLOBAMENTO, OGGETTO) "
                          "VALUES (?, ?, ?, ?, ?, ?)"),
           {id, QStringLiteral("Preventivo"), numero, QDate(2024, 2, 3), perc, oggetto});
  }
  void riga(qint64 doc, int ordine, int tipo, const QString& descrizione, double compenso, const QString& scelta) {
    esegui(QStringLiteral("INSERT INTO DETTAGLI (PARCELLA, ORDINE, TEMPN1, DESCRIZIONE, COMPENSONETTO, IDPRESTAZIONISELEZIO) "
                          "VALUES (?, ?, ?, ?, ?, ?)"),
           {doc, ordine, tipo, descrizione, compenso, scelta});
  }
  static double num(const QVariantMap& d, const char* campo) { return d.value(QString::fromLatin1(campo)).toDouble(); }
  // The posted row of the engagement record, as the composer reads it.
  QVariantMap recordPosted() {
    QVariantMap r;
    if (!dati().memoryTableExists(QStringLiteral("DOCUMENTO"))) return r;
    db::Query q(&dati());
    q.setSql(QStringLiteral("SELECT * FROM ") + dati().memoryTableSql(QStringLiteral("DOCUMENTO")));
    EXPECT_TRUE(q.open());
    EXPECT_FALSE(q.eof());
    const QStringList campi = q.fieldNames();
    for (int i = 0; !q.eof() && i < campi.size(); ++i) r.insert(campi.at(i).toUpper(), q.value(i));
    q.next();
    EXPECT_TRUE(q.eof()) << "one row only";
    return r;
  }
};

TEST_P(PrelievoIncarico, EtichettaOggettoServiziESpese) {
  EXPECT_EQ(EtichettaDocumentoIncarico(dati(), -10), QStringLiteral("Preventivo n. 4 del 03-02-2024"));
  EXPECT_EQ(EtichettaDocumentoIncarico(dati(), 11), QStringLiteral("Preventivo del 03-02-2024"));
  EXPECT_EQ(EtichettaDocumentoIncarico(dati(), 99), QString());

  QVariantMap d;
  PrelevaDaDocumentoIncarico(dati(), &dati(), 10, DestinazionePrelievo::Oggetto, QStringLiteral("GM"), d);
  EXPECT_EQ(d, (QVariantMap{{QStringLiteral("OGGETTO"), QStringLiteral("Ristrutturazione villino")}}));

  // Other models number the lines' own descriptions and take the services only.
  d.clear();
  PrelevaDaDocumentoIncarico(dati(), &dati(), 10, DestinazionePrelievo::ImportoEDescrizione, QStringLiteral("GM"), d);
  EXPECT_EQ(d.value(QStringLiteral("DESCRIZIONEINCARICO")).toString(), QStringLiteral("1) Rilievo\r\n\r\n2) Progettazione"));
  EXPECT_DOUBLE_EQ(num(d, "IMPORTOONORARIO"), 1500);
  EXPECT_FALSE(d.contains(QStringLiteral("IMPORTOSPESE")));

  // The super-bonus model lists the decree services chosen on a line, with count + 1 fulfilments.
  d.clear();
  PrelevaDaDocumentoIncarico(dati(), &dati(), -10, DestinazionePrelievo::ImportoEDescrizione, QStringLiteral("SP"), d);
  EXPECT_EQ(d.value(QStringLiteral("DESCRIZIONEINCARICO")).toString(),
            QStringLiteral("1) Rilievo\r\n\r\n2) Progetto definitivo (3 adempimenti)\r\n\r\n3) Direzione lavori"));
  EXPECT_DOUBLE_EQ(num(d, "IMPORTOONORARIO"), 1650);
  EXPECT_DOUBLE_EQ(num(d, "IMPORTOPRESTAZIONI"), 1500);
  EXPECT_DOUBLE_EQ(num(d, "IMPORTOSPESE"), 150);
  EXPECT_DOUBLE_EQ(num(d, "PERCSPESE"), 15);

  // Expenses that round to 0,00 clear the rate; the amount target leaves the text alone.
  d = {{QStringLiteral("DESCRIZIONEINCARICO"), QStringLiteral("scritto a mano")}};
  PrelevaDaDocumentoIncarico(dati(), &dati(), 11, DestinazionePrelievo::Importo, QStringLiteral("SP"), d);
  EXPECT_EQ(d.value(QStringLiteral("DESCRIZIONEINCARICO")).toString(), QStringLiteral("scritto a mano"));
  EXPECT_DOUBLE_EQ(num(d, "IMPORTOPRESTAZIONI"), 300);
  EXPECT_TRUE(d.contains(QStringLiteral("PERCSPESE")));
  EXPECT_FALSE(d.value(QStringLiteral("PERCSPESE")).isValid());

  // A document that is not found gives an empty text and zero amounts.
  d.clear();
  PrelevaDaDocumentoIncarico(dati(), &dati(), 99, DestinazionePrelievo::ImportoEDescrizione, QStringLiteral("GM"), d);
  EXPECT_EQ(d.value(QStringLiteral("DESCRIZIONEINCARICO")).toString(), QString());
  EXPECT_DOUBLE_EQ(num(d, "IMPORTOONORARIO"), 0);
}

// The wizard driven as a user would: the pages each model walks through, the ceiling
// rate typed on the works' amount, the super-bonus Next taking the caller's estimate,
// and "Fine" without the composer.
TEST_P(PrelievoIncarico, WizardPagineAvantiEFine) {
  esegui(QStringLiteral("UPDATE SOGGETTI SET TITOLOPROFESSIONALE = 'Ingegnere' WHERE CODICE = 1"));
  ASSERT_TRUE(main->TableUTENTECORRENTE.refresh());
  shared::RisponditoreMessaggi::azzera();
  shared::RisponditoreMessaggi::attiva();
  {
    TWizardIncaricoForm w(1, 0, false);
    w.show();
    EXPECT_EQ(w.modello(), QStringLiteral("AI"));
    EXPECT_EQ(w.documento().value(QStringLiteral("NOMESOGGETTO")).toString(), QStringLiteral("BIANCHI ANNA"));
    EXPECT_EQ(w.documento().value(QStringLiteral("CURATADA")).toString(), QStringLiteral("1"));
    for (const QString& m : ModelliIncarico()) {
      w.impostaModello(m);
      w.restart();
      QList<PaginaIncarico> viste{PaginaIncarico(w.currentId())};
      while (w.nextId() >= 0) {
        w.next();
        viste << PaginaIncarico(w.currentId());
      }
      EXPECT_EQ(viste, PagineIncarico(m)) << m.toStdString();
    }
    // Standard: option A's fields follow its tick; Enter moves on from a memo.
    w.impostaModello(QStringLiteral("ST"));
    auto* vacazioni = w.findChild<QDoubleSpinBox*>(QStringLiteral("cxDBIMPORTOORARIOVACAZIONI_INCARICO_ST"));
    auto* opzioneA = w.findChild<QCheckBox*>(QStringLiteral("cxDBOPZIONEA_INCARICO_ST"));
    ASSERT_TRUE(vacazioni && opzioneA);
    EXPECT_FALSE(vacazioni->isEnabled());
    opzioneA->setChecked(true);
    EXPECT_TRUE(vacazioni->isEnabled());
    EXPECT_EQ(w.documento().value(QStringLiteral("MODALITADETERMINAZIONECOMPENSI")).toString(), QStringLiteral("OPZIONEA"));
    w.restart();
    w.next();
    auto* oggetto = w.findChild<QPlainTextEdit*>(QStringLiteral("cxDBOGGETTO_INCARICO_1"));
    ASSERT_NE(oggetto, nullptr);
    oggetto->setFocus();
    QTest::keyClicks(oggetto, QStringLiteral("Rilievo della villa"));
    QTest::keyClick(oggetto, Qt::Key_Return);
    EXPECT_EQ(oggetto->toPlainText(), QStringLiteral("Rilievo della villa"));
    EXPECT_FALSE(oggetto->hasFocus());
    EXPECT_EQ(w.documento().value(QStringLiteral("OGGETTO")).toString(), QStringLiteral("Rilievo della villa"));
    // Private works: the second button of "Modalità e tempi di svolgimento:" takes the analytic description.
    w.impostaModello(QStringLiteral("AI"));
    auto* descrizione = w.findChild<QPlainTextEdit*>(QStringLiteral("cxDBDESCRIZIONEINCARICO_INCARICO_2"));
    auto* tempi = w.findChild<QPlainTextEdit*>(QStringLiteral("cxDBTEMPISVOLGIMENTO_INCARICO_2"));
    auto* prelevaTempi = w.findChild<QToolButton*>(QStringLiteral("ButtonTEMPISVOLGIMENTO"));
    ASSERT_TRUE(descrizione && tempi && prelevaTempi);
    w.restart();
    w.next();
    w.next();
    ASSERT_EQ(w.currentId(), int(PaginaIncarico::Descrizione));
    EXPECT_TRUE(prelevaTempi->isVisible());
    descrizione->setPlainText(QStringLiteral("Progetto e direzione lavori"));
    shared::RisponditoreMessaggi::azzera();
    shared::RisponditoreMessaggi::accodaRisposta(shared::Pulsante::No);
    prelevaTempi->click();
    EXPECT_EQ(tempi->toPlainText(), QString());
    shared::RisponditoreMessaggi::accodaRisposta(shared::Pulsante::Yes);
    prelevaTempi->click();
    EXPECT_EQ(shared::RisponditoreMessaggi::testi().value(0), QStringLiteral("Prelevare il testo dalla descrizione analitica dell'incarico?"));
    EXPECT_EQ(tempi->toPlainText(), QStringLiteral("Progetto e direzione lavori"));
    EXPECT_EQ(w.documento().value(QStringLiteral("TEMPISVOLGIMENTO")).toString(), QStringLiteral("Progetto e direzione lavori"));
    w.grab().save(cartellaSchermate() + QStringLiteral("/wizard_incarico_tempi.png"));
    shared::RisponditoreMessaggi::azzera();
    w.impostaModello(QStringLiteral("LP"));
    auto* opera = w.findChild<QDoubleSpinBox*>(QStringLiteral("cxDBIMPORTOPRESUNTOOPERA_INCARICO_AI"));
    ASSERT_NE(opera, nullptr);
    opera->setValue(5000000.01);
    EXPECT_EQ(w.documento().value(QStringLiteral("PERCMASSIMALE")).toDouble(), 20);
    opera->setValue(5000000.00);
    EXPECT_EQ(w.documento().value(QStringLiteral("PERCMASSIMALE")).toDouble(), 10);
    w.grab().save(cartellaSchermate() + QStringLiteral("/wizard_incarico.png"));
    // "Fine" hands the record to the office area's composer, which looks for the kind's
    // template before it asks about a protocol number: with none, it says so and asks nothing.
    w.accept();
    EXPECT_TRUE(shared::RisponditoreMessaggi::testi().value(0).startsWith(
        QStringLiteral("Il modello associato all'adempimento non è presente")))
        << shared::RisponditoreMessaggi::testi().join(QLatin1Char('|')).toStdString();
    EXPECT_FALSE(shared::RisponditoreMessaggi::testi().contains(QStringLiteral("Si vuole protocollare l'incarico professionale?")));
    // "Fine" posted the one row: what was typed and what the rules set.
    const QVariantMap r = recordPosted();
    EXPECT_EQ(r.value(QStringLiteral("IMPORTOPRESUNTOOPERA")).toDouble(), 5000000.00);
    EXPECT_EQ(r.value(QStringLiteral("PERCMASSIMALE")).toDouble(), 10);
    EXPECT_EQ(r.value(QStringLiteral("OGGETTO")).toString(), QStringLiteral("Rilievo della villa"));
    EXPECT_EQ(r.value(QStringLiteral("TEMPISVOLGIMENTO")).toString(), QStringLiteral("Progetto e direzione lavori"));
    EXPECT_EQ(r.value(QStringLiteral("NOMESOGGETTO")).toString(), QStringLiteral("BIANCHI ANNA"));
    EXPECT_EQ(r.value(QStringLiteral("CURATADA")).toString(), QStringLiteral("1"));
    EXPECT_EQ(r.value(QStringLiteral("MODALITADETERMINAZIONECOMPENSI")).toString(), QStringLiteral("OPZIONEA"));
    EXPECT_EQ(r.value(QStringLiteral("CASO1")).toString(), QStringLiteral("NO"));
    EXPECT_TRUE(w.documento().isEmpty());
  }
  // The record goes with the wizard.
  EXPECT_FALSE(dati().memoryTableExists(QStringLiteral("DOCUMENTO")));
  {
    // Super-bonus without a document: No keeps the page and asks again at each Next.
    TWizardIncaricoForm w(1, 0, true);
    w.show();
    EXPECT_EQ(w.modello(), QStringLiteral("SP"));
    EXPECT_FALSE(w.cxImageComboBoxMODELLO->isVisible());
    EXPECT_EQ(w.documento().value(QStringLiteral("NUMEROCOPIE")).toInt(), 2);
    shared::RisponditoreMessaggi::azzera();
    shared::RisponditoreMessaggi::accodaRisposta(shared::Pulsante::No);
    shared::RisponditoreMessaggi::accodaRisposta(shared::Pulsante::No);
    w.next();
    w.next();
    EXPECT_EQ(w.currentId(), int(PaginaIncarico::Setup));
    EXPECT_EQ(shared::RisponditoreMessaggi::testi().size(), 2);
  }
  {
    // With the caller's estimate every Next takes its services and amounts again.
    TWizardIncaricoForm w(1, 10, true);
    w.show();
    EXPECT_EQ(w.LabelPREVENTIVO->text(), QStringLiteral("Preventivo n. 4 del 03-02-2024"));
    w.next();
    EXPECT_EQ(w.currentId(), int(PaginaIncarico::Descrizione));
    EXPECT_DOUBLE_EQ(w.documento().value(QStringLiteral("IMPORTOONORARIO")).toDouble(), 1650);
    auto* testo = w.findChild<QPlainTextEdit*>(QStringLiteral("cxDBDESCRIZIONEINCARICO_INCARICO_2"));
    ASSERT_NE(testo, nullptr);
    EXPECT_TRUE(testo->toPlainText().contains(QStringLiteral("2) Progetto definitivo (3 adempimenti)")));
    shared::RisponditoreMessaggi::azzera();
    shared::RisponditoreMessaggi::accodaRisposta(shared::Pulsante::No);
    w.accept();
    const QVariantMap r = recordPosted();
    EXPECT_DOUBLE_EQ(r.value(QStringLiteral("IMPORTOONORARIO")).toDouble(), 1650);
    EXPECT_DOUBLE_EQ(r.value(QStringLiteral("IMPORTOPRESTAZIONI")).toDouble(), 1500);
    EXPECT_DOUBLE_EQ(r.value(QStringLiteral("IMPORTOSPESE")).toDouble(), 150);
    EXPECT_DOUBLE_EQ(r.value(QStringLiteral("PERCSPESE")).toDouble(), 15);
    EXPECT_EQ(r.value(QStringLiteral("NUMEROCOPIE")).toInt(), 2);
    EXPECT_TRUE(r.value(QStringLiteral("ALLEGATOPREVENTIVO")).toBool());
    EXPECT_TRUE(r.value(QStringLiteral("DESCRIZIONEINCARICO")).toString().contains(QStringLiteral("2) Progetto definitivo (3 adempimenti)")));
  }
  shared::RisponditoreMessaggi::disattiva();
}

// The entry the main window's two actions call: the fee register's estimate and the
// super-bonus flag reach the wizard, which shows modally.
TEST_P(PrelievoIncarico, ApertoDallaVoceDelMainWindow) {
  registraRegistroPratiche();
  const auto wizard = shared::ServiziAree::registroPratiche().wizardIncarico;
  shared::ServiziAree::registroPratiche() = {};
  ASSERT_TRUE(bool(wizard));
  bool visto = false;
  testsupport::quandoAperto([&](QDialog* d) {
    auto* w = dynamic_cast<TWizardIncaricoForm*>(d);
    ASSERT_NE(w, nullptr);
    visto = true;
    EXPECT_EQ(w->modello(), QStringLiteral("SP"));
    EXPECT_EQ(w->idFattura(), -10);
    EXPECT_EQ(w->LabelPREVENTIVO->text(), QStringLiteral("Preventivo n. 4 del 03-02-2024"));
    EXPECT_EQ(w->documento().value(QStringLiteral("NOMESOGGETTO")).toString(), QStringLiteral("BIANCHI ANNA"));
    w->reject();
  });
  wizard(1, 10, true);
  EXPECT_TRUE(visto);
  EXPECT_FALSE(dati().memoryTableExists(QStringLiteral("DOCUMENTO")));
}

QUORLEN_SU_OGNI_MOTORE(PrelievoIncarico);

}  // namespace
}  // namespace prova
