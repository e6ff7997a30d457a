// What the e-invoice wizard proposes and refuses before its first page, and the prompt
// after "Fine", as a studio meets them on the demonstration archive: the clients made
// recipients on their cards, the notes changed in their editors and the general
// "Parametri", the wizard opened from "Fatturazione elettronica" > "Esporta parcella in
// formato XML ..." of the register's or the editor's pop-up, every box a real one.
#include "AvantiWizard.h"
#include "feenotes/PercorsoParcelle.h"

#include "feenotes/Parametri.h"
#include "feenotes/Parcella.h"
#include "shared/dati/FileSistema.h"
#include "shared/dati/OperazioniRecord.h"

#include <QAbstractButton>
#include <QCheckBox>
#include <QComboBox>
#include <QDir>
#include <QFile>
#include <QLabel>
#include <QLineEdit>
#include <QUrl>
#include <QWizard>

namespace {

const QString kEsporta = QStringLiteral("Esporta parcella in formato XML ...");
const QString kEsportaEditor = QStringLiteral("Esporta fattura in formato XML ...");
const QString kFattElettronica = QStringLiteral("Fatturazione elettronica");
const QString kWizard = QStringLiteral("Fatturazione Elettronica");
const QString kRichiesta = QStringLiteral("Richiesta operazione");
const QString kGeometri = QStringLiteral("TC03 - Cassa previdenza e assistenza geometri");

class PercorsoWizardProposte : public prova::PercorsoParcelle {
 protected:
  void SetUp() override {
    PercorsoParcelle::SetUp();
    if (HasFatalFailure() || IsSkipped()) return;
    shared::ImpostaApritoreUrl([this](const QUrl& url) { return aperti << url.toLocalFile(), true; });
  }
  void TearDown() override {
    shared::ImpostaApritoreUrl({});
    PercorsoParcelle::TearDown();
  }
  // The client of that surname on "Anagrafica clienti": the postcode the file needs and
  // the demonstration lacks, then on "Dati contabili" the e-invoice recipient of that
  // kind ("Privato" or "Amministrazione pubblica") with its code typed under `etichetta`.
  void destinatario(const QString& cognome, qint64 codice, const QString& tipo, const QString& etichetta, const QString& valore,
                    const char* campoCodice) {
    ASSERT_TRUE(u.clicca(QStringLiteral("Anagrafica clienti"), u.senzaTesto(QStringLiteral("NavBarMAIN"))));
    const QString colonna = QStringLiteral("Cognome (o ragione sociale)");
    QAbstractItemView* g = u.griglia(colonna);
    ASSERT_NE(g, nullptr);
    ASSERT_TRUE(testsupport::attendiFinche([&] { return g->model() && g->model()->rowCount() > 3; }));
    ASSERT_TRUE(u.cliccaCella(g, u.cella(g, colonna, cognome)));
    ASSERT_TRUE(u.clicca(QStringLiteral("Anagrafica")));
    ASSERT_TRUE(u.compila(QStringLiteral(" C.A.P.:"), QStringLiteral("16121")));
    ASSERT_TRUE(u.clicca(QStringLiteral("Dati contabili")));
    ASSERT_TRUE(u.scegli(QStringLiteral(" Tipologia di cliente per fatturazione elettronica:"), tipo));
    ASSERT_TRUE(u.compila(etichetta, valore));
    const QString sql = QStringLiteral("SELECT ") + QLatin1String(campoCodice) + QStringLiteral(" FROM SOGGETTI WHERE CODICE = ?");
    ASSERT_TRUE(testsupport::attendiFinche([&] { return leggi(sql, {codice}).trimmed() == valore; }))
        << leggi(sql, {codice}).toStdString();
  }
  void privato(const QString& cognome, qint64 codice) {
    destinatario(cognome, codice, QStringLiteral("Privato"),
                 QStringLiteral(" Codice destinatario (fatturazione elettronica privati):"), QStringLiteral("0000000"),
                 "CODICEIPAPRIVATI");
  }
  // "Fatture e parcelle", the note of that total's pop-up: `wizard` acts in the wizard
  // when it shows (null: it must not show), left by "Annulla" if still open.
  void esporta(const QString& importo, std::function<void()> wizard = {}) {
    QAbstractItemView* g = registroParcelle();
    ASSERT_NE(g, nullptr) << messaggi();
    const QModelIndex nota = u.cella(g, QStringLiteral("Importo"), importo);
    ASSERT_TRUE(u.cliccaCella(g, nota));
    inWizard(std::move(wizard));
    ASSERT_TRUE(u.menuContestuale(g, nota, {kFattElettronica, kEsporta})) << messaggi();
    ASSERT_TRUE(u.attendiRisposte()) << messaggi();
  }
  // The same from the open editor's lines' pop-up.
  void esportaDallEditor(feenotes::ParcellaForm* f, std::function<void()> wizard = {}) {
    QAbstractItemView* g = f->GridDETTAGLI;
    inWizard(std::move(wizard));
    ASSERT_TRUE(u.menuContestuale(g, g->model()->index(0, 0), {kFattElettronica, kEsportaEditor})) << messaggi();
    ASSERT_TRUE(u.attendiRisposte(20000)) << messaggi();
  }
  void inWizard(std::function<void()> wizard) {
    if (!wizard) return;
    u.quandoAppare(
        [this, wizard = std::move(wizard)] {
          wizard();
          // Left as a person leaves it, if a step stopped with it still open.
          if (auto* w = qobject_cast<QWizard*>(u.finestra()); w && w->isVisible()) u.clicca(QStringLiteral("Annulla"));
        },
        kWizard);
  }
  int avanti(const QString& messaggio = {}) { return prova::AvantiNelWizard(u, messaggio); }
  // From the studio's page to the document's (page 5); the fund's kind chosen there
  // when the note leaves it to choose.
  void finoAlDocumento() {
    for (int pagina = 1; pagina <= 4; ++pagina) ASSERT_EQ(avanti(), pagina);
    auto* tipo = u.finestra()->findChild<QComboBox*>(QStringLiteral("ComboTIPOCASSA"));
    if (tipo && tipo->isVisible() && tipo->isEnabled()) {
      ASSERT_TRUE(u.scegli(tipo, kGeometri));
    }
  }
  // On to the last page and "Fine": `richiesta` acts in the prompt after it.
  void fine(std::function<void()> richiesta) {
    for (int pagina = 5; pagina <= 6; ++pagina) ASSERT_EQ(avanti(), pagina);
    u.quandoAppare(std::move(richiesta), kRichiesta);
    ASSERT_TRUE(u.clicca(QStringLiteral("Fine")));
  }
  // The wizard's field of that label, its text.
  QString testo(const QString& etichetta) {
    auto* e = qobject_cast<QLineEdit*>(u.campo(etichetta));
    return e ? e->text() : QStringLiteral("?");
  }
  QString codiceTipo() {
    auto* c = qobject_cast<QComboBox*>(u.campo(QStringLiteral(" Tipo documento:")));
    return c ? c->currentData().toString() : QStringLiteral("?");
  }
  template <class T>
  T* widget(const char* nome) {
    return u.finestra() ? u.finestra()->findChild<T*>(QLatin1String(nome)) : nullptr;
  }
  QString progressivo(qint64 nota) {
    return leggi(QStringLiteral("SELECT PROGRESSIVOINVIO FROM FATTURE WHERE IDUNICO = ?"), {nota}).trimmed();
  }
  // The general "Parametri" (File > Tabelle > Parcelle): `azione` in it, then "Chiudi".
  void parametri(std::function<void()> azione) {
    u.quandoAppare(
        [this, azione = std::move(azione)] {
          azione();
          u.clicca(QStringLiteral("Chiudi"));
        },
        QStringLiteral("Parametri"));
    ASSERT_TRUE(u.menu({QStringLiteral("File"), QStringLiteral("Tabelle"), QStringLiteral("Parcelle"), QStringLiteral("Parametri ...")}));
    ASSERT_TRUE(u.attendiRisposte()) << messaggi();
  }
  void spunta(const QString& didascalia, bool si) {
    auto* c = qobject_cast<QCheckBox*>(u.pulsante(didascalia));
    ASSERT_NE(c, nullptr) << didascalia.toStdString();
    if (c->isChecked() != si) {
      ASSERT_TRUE(u.clicca(c));
    }
  }
  static QString tipoCassa(const char* codice) {
    for (const auto& [c, descrizione] : feenotes::TipiCassaPrevidenza())
      if (c == QLatin1String(codice)) return descrizione;
    return {};
  }

  QStringList aperti;  // what the desktop was asked to open
};

}  // namespace

// The progressive proposed. Note 1 (Fabbri) and note 2 (Sartori) each made into a file:
// the studio's transmissions are then 2. Note 1's file made again: "Sì" to a new
// progressive proposes the studio's last + 1 = 3 (not the note's own 1 + 1), "No" the
// note's own 1. The cancelled wizards change neither.
TEST_P(PercorsoWizardProposte, ProgressivoDelloStudioODellaParcella) {
  ASSERT_NO_FATAL_FAILURE(privato(QStringLiteral("Fabbri"), 69));
  ASSERT_NO_FATAL_FAILURE(privato(QStringLiteral("Sartori"), 160));
  for (const QString& importo : {QStringLiteral("424,32"), QStringLiteral("704,55")}) {
    esporta(importo, [this] {
      ASSERT_NO_FATAL_FAILURE(finoAlDocumento());
      fine([this] { u.clicca(QStringLiteral("Annulla")); });
    });
    if (HasFatalFailure()) return;
  }
  ASSERT_EQ(progressivo(1), QStringLiteral("1"));
  ASSERT_EQ(progressivo(2), QStringLiteral("2"));
  ASSERT_EQ(leggi(QStringLiteral("SELECT PROGRESSIVOINVIO FROM INTESTAZIONE")).trimmed(), QStringLiteral("2"));

  for (const auto& [risposta, atteso] : {std::pair(QStringLiteral("Sì"), QStringLiteral("3")),
                                         std::pair(QStringLiteral("No"), QStringLiteral("1"))}) {
    QString proposto;
    QAbstractItemView* g = registroParcelle();
    ASSERT_NE(g, nullptr);
    const QModelIndex nota = u.cella(g, QStringLiteral("Importo"), QStringLiteral("424,32"));
    ASSERT_TRUE(u.cliccaCella(g, nota));
    u.quandoAppare([this] { u.scrivi(QStringLiteral("r")); }, kRichiesta);
    u.rispondi(risposta, QStringLiteral("Creare un nuovo progressivo di invio?"));
    inWizard([&, this] {
      ASSERT_NO_FATAL_FAILURE(finoAlDocumento());
      proposto = testo(QStringLiteral(" Progressivo:"));
    });
    ASSERT_TRUE(u.menuContestuale(g, nota, {kFattElettronica, kEsporta})) << messaggi();
    ASSERT_TRUE(u.attendiRisposte()) << messaggi();
    EXPECT_EQ(proposto, atteso) << risposta.toStdString();
  }
  EXPECT_EQ(progressivo(1), QStringLiteral("1"));
  EXPECT_EQ(leggi(QStringLiteral("SELECT PROGRESSIVOINVIO FROM INTESTAZIONE")).trimmed(), QStringLiteral("2"));
}

// Before the wizard: note 1's client as the demonstration has her, with no recipient
// data, is sent to her card's accounting data and nothing opens. Made a private
// recipient, a new note of hers not yet registered asks to be registered first: "No"
// leaves it without a number and opens nothing.
TEST_P(PercorsoWizardProposte, DestinatarioERegistrazionePrima) {
  u.rispondi(QStringLiteral("OK"), QStringLiteral("Per avviare la procedura di esportazione di una fattura elettronica è "
                                                  "necessario specificare nei dati contabili del cliente"));
  ASSERT_NO_FATAL_FAILURE(esporta(QStringLiteral("424,32")));
  EXPECT_EQ(progressivo(1).toInt(), 0);

  ASSERT_NO_FATAL_FAILURE(privato(QStringLiteral("Fabbri"), 69));
  ASSERT_NE(registroParcelle(), nullptr);
  ASSERT_TRUE(appendi(QStringLiteral("Creazione guidata parcella"), QStringLiteral("Fabbri"))) << messaggi();
  auto* f = programma->main().findChild<feenotes::ParcellaForm*>();
  ASSERT_NE(f, nullptr);
  const qint64 nota = f->nIDParcella;
  u.rispondi(QStringLiteral("No"), QStringLiteral("Per esportare la parcella in formato XML è necessario procedere alla registrazione"));
  ASSERT_NO_FATAL_FAILURE(esportaDallEditor(f));
  EXPECT_EQ(leggi(QStringLiteral("SELECT NUMDOCUMENTO FROM FATTURE WHERE IDUNICO = ?"), {nota}).toInt(), 0);
  EXPECT_EQ(progressivo(nota).toInt(), 0);
}

// The kind proposed: note 1 made "Parcella in acconto" in its editor opens as TD03. A
// credit note appended for Fabbri from the register's pop-up, a line of 100,00 typed,
// registered on the export's question: TD04 with the reference invoice's field, and
// page 5 keeps the user until a reference is chosen.
TEST_P(PercorsoWizardProposte, AccontoENotaDiCredito) {
  ASSERT_NO_FATAL_FAILURE(privato(QStringLiteral("Fabbri"), 69));
  feenotes::ParcellaForm* f = apriParcella(QStringLiteral("424,32"));
  ASSERT_NE(f, nullptr) << messaggi();
  ASSERT_TRUE(u.scegli(QStringLiteral("Tipologia:"), QStringLiteral("Parcella in acconto")));
  ASSERT_TRUE(testsupport::attendiFinche(
      [&] { return leggi(QStringLiteral("SELECT TIPOPARCELLA FROM FATTURE WHERE IDUNICO = 1")) == QLatin1String("1"); }));
  QString acconto;
  esportaDallEditor(f, [&, this] {
    ASSERT_NO_FATAL_FAILURE(finoAlDocumento());
    acconto = codiceTipo();
  });
  if (HasFatalFailure()) return;
  EXPECT_EQ(acconto, QStringLiteral("TD03"));
  ASSERT_TRUE(u.clicca(QStringLiteral("Torna al registro parcelle emesse")));
  ASSERT_TRUE(u.attendiRisposte()) << messaggi();

  QAbstractItemView* registro = registroParcelle();
  ASSERT_NE(registro, nullptr);
  u.quandoAppare(
      [this] {
        u.scegli(QStringLiteral("Tipologia:"), QStringLiteral("VUOTA"));
        u.quandoAppare(
            [this] {
              QAbstractItemView* g = u.griglia(QStringLiteral("Cognome (o ragione sociale)"));
              if (g) u.doppioClicCella(g, u.cella(g, QStringLiteral("Cognome (o ragione sociale)"), QStringLiteral("Fabbri")));
            },
            QStringLiteral("Selezione soggetto"));
        u.clicca(QStringLiteral("Seleziona cliente da archivio soggetti"));
        u.clicca(QStringLiteral("OK"));
      },
      QStringLiteral("Creazione guidata nota di credito"));
  ASSERT_TRUE(u.menuContestuale(registro, registro->model()->index(0, 0), {QStringLiteral("Appendi nota di credito")}))
      << messaggi();
  ASSERT_TRUE(u.attendiRisposte()) << messaggi();
  ASSERT_NE(righeDellaParcella(), nullptr) << messaggi();
  f = programma->main().findChild<feenotes::ParcellaForm*>();
  ASSERT_NE(f, nullptr);
  const qint64 nota = f->nIDParcella;
  ASSERT_EQ(leggi(QStringLiteral("SELECT TIPODOCUMENTO FROM FATTURE WHERE IDUNICO = ?"), {nota}),
            QStringLiteral("Nota di credito a cliente"));
  QAbstractItemView* g = f->GridDETTAGLI;
  ASSERT_TRUE(u.scriviCella(g, u.cella(g, QStringLiteral("Importo lordo"), g->model()->index(0, 0).data().toString()),
                            QStringLiteral("100"), testsupport::Utente::Avvio::F2));

  u.rispondi(QStringLiteral("Sì"), QStringLiteral("Per esportare la parcella in formato XML è necessario procedere alla registrazione"));
  u.quandoAppare(
      [this] {
        auto* incasso = qobject_cast<QCheckBox*>(u.pulsante(QStringLiteral("Registrazione incasso")));
        if (incasso && incasso->isChecked()) u.clicca(incasso);
        u.clicca(QStringLiteral("Registra"));
      },
      QStringLiteral("Registrazione"));
  QString tipo;
  bool riferimento = false;
  int pagina = -1;
  esportaDallEditor(f, [&, this] {
    ASSERT_NO_FATAL_FAILURE(finoAlDocumento());
    tipo = codiceTipo();
    auto* rif = widget<QLineEdit>("EditFATTURARIF");
    riferimento = rif && rif->isVisible();
    u.fotografa(QStringLiteral("nota-di-credito-") + motore());
    pagina = avanti(QStringLiteral("Indicare la fattura di riferimento per la nota di credito."));
  });
  if (HasFatalFailure()) return;
  EXPECT_GT(leggi(QStringLiteral("SELECT NUMDOCUMENTO FROM FATTURE WHERE IDUNICO = ?"), {nota}).toInt(), 0);
  EXPECT_EQ(tipo, QStringLiteral("TD04"));
  EXPECT_TRUE(riferimento);
  EXPECT_EQ(pagina, 4);
}

// What the load refuses. A studio made an association in "Parametri" without its
// shares (none computed: they add up to 0, not 100) is sent to "Calcola aliquota" and
// no wizard opens. Back to a single fund, note 1's first line given 1001 characters in
// its editor: the question names the "prima" line; "No" opens nothing, "Sì" the wizard.
// Its second line emptied as well, the load is refused after the question.
TEST_P(PercorsoWizardProposte, QuoteEDescrizioniRifiutate) {
  ASSERT_NO_FATAL_FAILURE(privato(QStringLiteral("Fabbri"), 69));
  ASSERT_NO_FATAL_FAILURE(parametri([this] {
    spunta(QStringLiteral("Applica cassa di previdenza"), true);
    spunta(QStringLiteral("Studio associato"), true);
  }));
  u.rispondi(QStringLiteral("OK"), QStringLiteral("attraverso la funzione \"Calcola aliquota\" disponibile dal menu "
                                                  "\"File | Tabelle | Parcelle | Parametri\""));
  ASSERT_NO_FATAL_FAILURE(esporta(QStringLiteral("424,32")));
  ASSERT_NO_FATAL_FAILURE(parametri([this] { spunta(QStringLiteral("Studio associato"), false); }));

  feenotes::ParcellaForm* f = apriParcella(QStringLiteral("424,32"));
  ASSERT_NE(f, nullptr) << messaggi();
  QAbstractItemView* g = f->GridDETTAGLI;
  const QString colonna = QStringLiteral("Descrizione specifica");
  ASSERT_TRUE(u.scriviCella(g, u.cella(g, colonna, QStringLiteral("Verifica destinazione urbanistica presso i Comuni")),
                            QString(1001, QLatin1Char('x')), testsupport::Utente::Avvio::F2));
  ASSERT_EQ(leggi(QStringLiteral("SELECT DESCRIZIONE FROM DETTAGLI WHERE PARCELLA = 1 AND ORDINE = 1")).size(), 1001);
  const QString lunga = QStringLiteral("La descrizione della prima riga di specifiche supera la dimensione massima consentita");
  u.rispondi(QStringLiteral("No"), lunga);
  ASSERT_NO_FATAL_FAILURE(esportaDallEditor(f));
  bool aperto = false;
  u.rispondi(QStringLiteral("Sì"), lunga);
  ASSERT_NO_FATAL_FAILURE(esportaDallEditor(f, [&] { aperto = true; }));
  EXPECT_TRUE(aperto);

  ASSERT_TRUE(u.scriviCella(g, u.cella(g, colonna, QStringLiteral("Stesura della dichiarazione, calcolo delle imposte")),
                            QString(), testsupport::Utente::Avvio::F2));
  ASSERT_TRUE(leggi(QStringLiteral("SELECT DESCRIZIONE FROM DETTAGLI WHERE PARCELLA = 1 AND ORDINE = 2")).trimmed().isEmpty());
  u.rispondi(QStringLiteral("Sì"), lunga);
  u.rispondi(QStringLiteral("OK"), QStringLiteral("specificare correttamente la descrizione di tutte le specifiche presenti"));
  ASSERT_NO_FATAL_FAILURE(esportaDallEditor(f));
}

// An associated studio whose two shares (4 % on 60 and on 40) have no kinds: page 5
// has no fund-kind list but "Definizione tipologie", and keeps the user until the
// kinds are given; there "Quote cassa previdenza" takes the kinds alone (TC04 and
// TC03), and page 5 lets the user on.
TEST_P(PercorsoWizardProposte, TipologieDellaCassaDiUnAssociazione) {
  ASSERT_NO_FATAL_FAILURE(parametri([this] {
    spunta(QStringLiteral("Applica cassa di previdenza"), true);
    spunta(QStringLiteral("Studio associato"), true);
    u.quandoAppare(
        [this] {
          QWidget* q = u.finestra();
          for (const auto& [n, parte] : {std::pair(1, QStringLiteral("60")), std::pair(2, QStringLiteral("40"))}) {
            u.compila(q->findChild<QLineEdit*>(QStringLiteral("DBCASSA%1_ALIQUOTA").arg(n)), QStringLiteral("4"));
            u.compila(q->findChild<QLineEdit*>(QStringLiteral("DBCASSA%1_QUOTA").arg(n)), parte);
            u.scegli(q->findChild<QComboBox*>(QStringLiteral("DBCASSA%1_TIPO").arg(n)), tipoCassa("TC03"));
          }
          u.clicca(QStringLiteral("OK"));
        },
        QStringLiteral("Quote cassa previdenza"));
    u.clicca(QStringLiteral("Calcola aliquota"));
    u.attendiRisposte();
  }));
  ASSERT_EQ(leggi(QStringLiteral("SELECT CASSA2_TIPO FROM PARAMETRI")).trimmed(), QStringLiteral("TC03"));
  // Shares kept from before they had kinds: the shares' window no longer stores one
  // without its kind, so only the archive can hold them so.
  QString errore;
  ASSERT_TRUE(primogiorno::EseguiSuArchivio(GetParam(), archivio, QStringLiteral("UPDATE PARAMETRI SET CASSA1_TIPO = '', CASSA2_TIPO = ''"),
                                            {}, &errore))
      << errore.toStdString();
  ASSERT_NO_FATAL_FAILURE(privato(QStringLiteral("Fabbri"), 69));
  bool senzaElenco = false, quoteFisse = false;
  int fermo = -1, oltre = -1;
  esporta(QStringLiteral("424,32"), [&, this] {
    for (int pagina = 1; pagina <= 4; ++pagina) ASSERT_EQ(avanti(), pagina);
    auto* elenco = widget<QComboBox>("ComboTIPOCASSA");
    senzaElenco = elenco && !elenco->isVisible();
    fermo = avanti(QStringLiteral("Indicare le tipologie di aliquota della cassa di previdenza premendo il pulsante "
                                  "\"Definizione tipologie\"."));
    u.quandoAppare(
        [&, this] {
          QWidget* q = u.finestra();
          auto* quota = q->findChild<QLineEdit*>(QStringLiteral("DBCASSA1_QUOTA"));
          quoteFisse = quota && (!quota->isEnabled() || quota->isReadOnly());
          u.scegli(q->findChild<QComboBox*>(QStringLiteral("DBCASSA1_TIPO")), tipoCassa("TC04"));
          u.scegli(q->findChild<QComboBox*>(QStringLiteral("DBCASSA2_TIPO")), tipoCassa("TC03"));
          u.clicca(QStringLiteral("OK"));
        },
        QStringLiteral("Quote cassa previdenza"));
    ASSERT_TRUE(u.clicca(QStringLiteral("Definizione tipologie")));
    ASSERT_TRUE(u.attendiRisposte()) << messaggi();
    oltre = avanti();
  });
  EXPECT_TRUE(senzaElenco);
  EXPECT_EQ(fermo, 4);
  EXPECT_TRUE(quoteFisse);
  EXPECT_EQ(oltre, 5);
  EXPECT_EQ(leggi(QStringLiteral("SELECT CASSA1_TIPO FROM PARAMETRI")).trimmed(), QStringLiteral("TC04"));
  EXPECT_EQ(leggi(QStringLiteral("SELECT CASSA2_TIPO FROM PARAMETRI")).trimmed(), QStringLiteral("TC03"));
}

// The prompt after "Fine". A test file for a private client (after its question): the
// send button shows but is disabled, and "i" does nothing; the note keeps no
// progressive.
TEST_P(PercorsoWizardProposte, FileDiProvaNonSiInvia) {
  ASSERT_NO_FATAL_FAILURE(privato(QStringLiteral("Fabbri"), 69));
  bool visto = false;
  esporta(QStringLiteral("424,32"), [&, this] {
    ASSERT_NO_FATAL_FAILURE(finoAlDocumento());
    ASSERT_TRUE(u.clicca(QStringLiteral("Genera XML di prova (non verrà attribuito il progressivo)")));
    u.rispondi(QStringLiteral("Sì"), QStringLiteral("Attenzione si è scelto di generare un file di prova."));
    fine([&, this] {
      auto* invia = widget<QAbstractButton>("ButtonINVIA");
      ASSERT_NE(invia, nullptr);
      EXPECT_TRUE(invia->isVisible());
      EXPECT_FALSE(invia->isEnabled());
      u.scrivi(QStringLiteral("i"));
      EXPECT_EQ(u.titolo(), kRichiesta);
      visto = true;
      u.fotografa(QStringLiteral("richiesta-prova-") + motore());
      u.clicca(QStringLiteral("Annulla"));
    });
  });
  EXPECT_TRUE(visto) << messaggi();
  EXPECT_EQ(progressivo(1).toInt(), 0);
}

// A public administration's file (Fabbri made one, office code UFABCD): the prompt
// offers its folder and no sending until the signed copy "<file>.p7m" appears beside it
// while the prompt is open; "i" still does nothing there; "c" opens the folder and the
// prompt comes back.
TEST_P(PercorsoWizardProposte, FilePerLaPubblicaAmministrazione) {
  ASSERT_NO_FATAL_FAILURE(destinatario(QStringLiteral("Fabbri"), 69, QStringLiteral("Amministrazione pubblica"),
                                       QStringLiteral(" Codice Univoco ufficio (fatturazione elettronica PA):"),
                                       QStringLiteral("UFABCD"), "CODICEIPA"));
  const QString cartella = shared::CartellaProtocollo(QStringLiteral("PA-2018-000001"));
  bool primaNascosto = false, poiVisibile = false, rimasto = false, tornato = false;
  esporta(QStringLiteral("424,32"), [&, this] {
    ASSERT_NO_FATAL_FAILURE(finoAlDocumento());
    fine([&, this] {
      auto* invia = widget<QAbstractButton>("ButtonINVIA");
      ASSERT_NE(invia, nullptr);
      EXPECT_NE(u.pulsante(QStringLiteral("Visualizza cartella")), nullptr);
      primaNascosto = !invia->isVisible();
      const QStringList file = QDir(cartella).entryList({QStringLiteral("*.xml")}, QDir::Files);
      ASSERT_EQ(file.size(), 1) << cartella.toStdString();
      // The studio's signing program leaves the signed copy beside the file.
      QFile firmato(cartella + QLatin1Char('/') + file.first() + QStringLiteral(".p7m"));
      ASSERT_TRUE(firmato.open(QIODevice::WriteOnly));
      firmato.close();
      poiVisibile = testsupport::attendiFinche([&] { return invia->isVisible(); }, 3000);
      u.fotografa(QStringLiteral("richiesta-pa-") + motore());
      u.scrivi(QStringLiteral("i"));
      rimasto = u.titolo() == kRichiesta;
      u.quandoAppare(
          [&, this] {
            tornato = true;
            u.clicca(QStringLiteral("Annulla"));
          },
          kRichiesta);
      u.scrivi(QStringLiteral("c"));
    });
  });
  EXPECT_TRUE(primaNascosto);
  EXPECT_TRUE(poiVisibile);
  EXPECT_TRUE(rimasto);
  EXPECT_TRUE(tornato);
  ASSERT_EQ(aperti.size(), 1);
  EXPECT_EQ(QDir::cleanPath(aperti.first()), QDir::cleanPath(cartella));
}

// A file that fails its checks (the studio's e-mail "a@b", which the file's format
// refuses): the report says so, and the prompt after it cannot send the file.
TEST_P(PercorsoWizardProposte, FileNonValidoNonSiInvia) {
  ASSERT_NO_FATAL_FAILURE(privato(QStringLiteral("Fabbri"), 69));
  QString etichetta;
  bool inviabile = true;
  esporta(QStringLiteral("424,32"), [&, this] {
    ASSERT_TRUE(u.compila(QStringLiteral(" E-mail:"), QStringLiteral("a@b")));
    ASSERT_NO_FATAL_FAILURE(finoAlDocumento());
    u.rispondi(QStringLiteral("OK"));
    fine([&, this] {
      if (auto* l = widget<QLabel>("LabelTESTO")) etichetta = l->text();
      auto* invia = widget<QAbstractButton>("ButtonINVIA");
      inviabile = !invia || invia->isEnabled();
      u.fotografa(QStringLiteral("richiesta-non-valido-") + motore());
      u.clicca(QStringLiteral("Annulla"));
    });
  });
  ASSERT_FALSE(u.messaggi().isEmpty());
  EXPECT_TRUE(u.messaggi().last().contains(QStringLiteral("File non valido"))) << messaggi();
  EXPECT_TRUE(etichetta.startsWith(QStringLiteral("File non valido"))) << etichetta.toStdString();
  EXPECT_FALSE(inviabile);
}

QUORLEN_SU_OGNI_MOTORE(PercorsoWizardProposte);
