// The e-invoice wizard as a studio meets it, signed in on the demonstration archive:
// the client of fee note 1 (Fabbri Elisabetta) made a private recipient on her card,
// then "Fatture e parcelle", the note's pop-up "Fatturazione elettronica" > "Esporta
// parcella in formato XML ...". The wizard keeps its size and place from page to page
// inside the screen, its "Avanti" and "Annulla" can be clicked on every page and no
// two of its buttons share an Alt letter; each page's checks are met by typing, the
// IBAN taken from the studio's accounts, and the file written at "Fine".
#include "AvantiWizard.h"
#include "digitazione/AccessoConDiritti.h"
#include "digitazione/DallAccesso.h"

#include "PostaDiProva.h"
#include "einvoice/MailerFatturaPA.h"
#include "shared/dati/FileSistema.h"
#include "shared/dati/OperazioniRecord.h"
#include "shared/dati/Permessi.h"

#include <QAbstractButton>
#include <QComboBox>
#include <QDir>
#include <QFile>
#include <QFileDialog>
#include <QFileInfo>
#include <QTableWidget>
#include <QTemporaryDir>
#include <QHash>
#include <QJsonArray>
#include <QJsonObject>
#include <QLabel>
#include <QListWidget>
#include <QPlainTextEdit>
#include <QUrl>
#include <QWizard>

namespace {

class PercorsoWizard : public prova::DallAccesso {
 protected:
  void SetUp() override {
    prova::DallAccesso::SetUp();
    if (HasFatalFailure() || IsSkipped()) return;
    shared::ImpostaApritoreUrl([](const QUrl&) { return true; });
  }
  void TearDown() override {
    shared::ImpostaApritoreUrl({});
    prova::DallAccesso::TearDown();
  }
  std::string messaggi() const { return u.messaggi().join(QLatin1Char('|')).toStdString(); }
  QString campo(const char* tabella, const char* nome, const QString& dove = QStringLiteral("1 = 1")) {
    return leggi(QStringLiteral("SELECT %1 FROM %2 WHERE %3").arg(QLatin1String(nome), QLatin1String(tabella), dove)).trimmed();
  }
  // Fabbri Elisabetta's card: her postcode, and on "Dati contabili" a private client
  // with the recipient code of who has no channel.
  void destinatarioPrivato() {
    ASSERT_TRUE(u.clicca(QStringLiteral("Anagrafica clienti"), u.senzaTesto(QStringLiteral("NavBarMAIN"))));
    const QString colonna = QStringLiteral("Cognome (o ragione sociale)");
    QAbstractItemView* g = u.griglia(colonna);
    ASSERT_NE(g, nullptr);
    ASSERT_TRUE(testsupport::attendiFinche([&] { return g->model() && g->model()->rowCount() > 3; }));
    ASSERT_TRUE(u.cliccaCella(g, u.cella(g, colonna, QStringLiteral("Fabbri"))));
    // Her residence's postcode, which the file needs and the demonstration lacks.
    ASSERT_TRUE(u.compila(QStringLiteral(" C.A.P.:"), QStringLiteral("16121")));
    ASSERT_TRUE(u.clicca(QStringLiteral("Dati contabili")));
    ASSERT_TRUE(u.scegli(QStringLiteral(" Tipologia di cliente per fatturazione elettronica:"), QStringLiteral("Privato")));
    ASSERT_TRUE(u.compila(QStringLiteral(" Codice destinatario (fatturazione elettronica privati):"), QStringLiteral("0000000")));
    ASSERT_TRUE(testsupport::attendiFinche(
        [&] { return campo("SOGGETTI", "CODICEIPAPRIVATI", QStringLiteral("CODICE = 69")) == QStringLiteral("0000000"); }))
        << campo("SOGGETTI", "CODICEIPAPRIVATI", QStringLiteral("CODICE = 69")).toStdString();
  }
  // "Fatture e parcelle", fee note 1's pop-up: the wizard's walk said beforehand in `azione`.
  void esporta(std::function<void()> azione) {
    ASSERT_TRUE(u.clicca(QStringLiteral("Fatture e parcelle")));
    QAbstractItemView* g = u.griglia(QStringLiteral("Importo"));
    ASSERT_NE(g, nullptr);
    ASSERT_TRUE(testsupport::attendiFinche([&] { return g->model()->rowCount() > 0; }));
    const QModelIndex nota = u.cella(g, QStringLiteral("Importo"), QStringLiteral("424,32"));
    ASSERT_TRUE(u.cliccaCella(g, nota));
    // A walk that stopped on a failure leaves the wizard as a person would, by "Annulla";
    // right after "Fine" the wizard may still be the active window while it closes.
    u.quandoAppare(
        [this, azione = std::move(azione)] {
          azione();
          if (auto* w = qobject_cast<QWizard*>(u.finestra()); w && w->isVisible()) u.clicca(QStringLiteral("Annulla"));
        },
        QStringLiteral("Fatturazione Elettronica"));
    ASSERT_TRUE(u.menuContestuale(g, nota, {QStringLiteral("Fatturazione elettronica"), QStringLiteral("Esporta parcella in formato XML ...")}))
        << messaggi();
    ASSERT_TRUE(u.attendiRisposte()) << messaggi();
  }
  // Fee note 1's export again, its file made: `tasti` in the question on that file,
  // `nuovoProgressivo` the answer to the new progressive's question when it is asked,
  // `wizard` in the wizard when one opens.
  void riesporta(std::function<void()> tasti, const QString& nuovoProgressivo = {}, std::function<void()> wizard = {}) {
    ASSERT_TRUE(u.clicca(QStringLiteral("Fatture e parcelle")));
    QAbstractItemView* g = u.griglia(QStringLiteral("Importo"));
    ASSERT_NE(g, nullptr);
    const QModelIndex nota = u.cella(g, QStringLiteral("Importo"), QStringLiteral("424,32"));
    ASSERT_TRUE(u.cliccaCella(g, nota));
    u.quandoAppare(
        [=, this] {
          EXPECT_NE(u.pulsante(QStringLiteral("Ricrea file XML")), nullptr);
          tasti();
        },
        QStringLiteral("Richiesta operazione"));
    if (!nuovoProgressivo.isEmpty()) u.rispondi(nuovoProgressivo, QStringLiteral("Creare un nuovo progressivo di invio?"));
    if (wizard)
      u.quandoAppare(
          [=, this] {
            wizard();
            if (auto* w = qobject_cast<QWizard*>(u.finestra()); w && w->isVisible()) u.clicca(QStringLiteral("Annulla"));
          },
          QStringLiteral("Fatturazione Elettronica"));
    ASSERT_TRUE(u.menuContestuale(
        g, nota, {QStringLiteral("Fatturazione elettronica"), QStringLiteral("Esporta parcella in formato XML ...")}))
        << messaggi();
    ASSERT_TRUE(u.attendiRisposte()) << messaggi();
  }
  // The file dialog that opens next, of that title: the file's path typed into its
  // name box, Enter.
  void sceltaFile(const QString& percorso, const QString& titolo) {
    u.quandoAppare([=, this] {
      auto* d = qobject_cast<QFileDialog*>(u.finestra());
      ASSERT_NE(d, nullptr) << u.titolo().toStdString();
      EXPECT_EQ(d->windowTitle(), titolo);
      ASSERT_TRUE(u.compila(d->findChild<QLineEdit*>(QStringLiteral("fileNameEdit")), QDir::toNativeSeparators(percorso), false));
      ASSERT_TRUE(u.premi(Qt::Key_Return));
    });
  }
  // From the studio's page to the document's (page 5), the fund's kind chosen there.
  void finoAlDocumento() {
    for (int pagina = 1; pagina <= 4; ++pagina) ASSERT_EQ(avanti(), pagina);
    ASSERT_TRUE(u.scegli(QStringLiteral(" Tipologia:"), QStringLiteral("TC03 - Cassa previdenza e assistenza geometri")));
  }
  // The line edit of the wizard named so (the IBAN and BIC boxes share one label).
  QLineEdit* casella(const char* nome) {
    QLineEdit* e = nullptr;
    if (QWidget* w = u.finestra())
      for (QLineEdit* c : w->findChildren<QLineEdit*>())
        if (c->objectName() == QLatin1String(nome)) e = c;
    return e;
  }
  // "Fine", then "Invia fattura XML tramite PEC" on the prompt after it: `mail` acts in
  // the mail form.
  void pecDopoFine(std::function<void()> mail) {
    u.quandoAppare(
        [=, this] {
          u.quandoAppare(mail, QStringLiteral("Invia e-mail"));
          u.clicca(QStringLiteral("Invia fattura XML tramite PEC"));
        },
        QStringLiteral("Richiesta operazione"));
    u.clicca(QStringLiteral("Fine"));
  }
  // The sender's certified mail typed into the mail form, towards the loopback server.
  void mittentePec(const testnet::ServerSmtp& server, const QString& pec, const QString& password) {
    u.compila(QStringLiteral(" Indirizzo PEC del mittente:"), pec);
    u.compila(QStringLiteral(" Password:"), password);
    u.compila(QStringLiteral(" Server SMTP:"), QStringLiteral("127.0.0.1"));
    u.compila(QStringLiteral(" Porta:"), QString::number(server.porta()));
  }
  // What a person sees of the wizard on each page: the same place and size, within the
  // screen; "Avanti" (or "Fine") and "Annulla" clickable; no Alt letter twice.
  void guarda(QWizard* w, QRect* primo) {
    const QRect ora = w->frameGeometry();
    if (primo->isNull()) *primo = ora;
    EXPECT_EQ(ora, *primo) << "pagina " << w->currentId() + 1;
    EXPECT_TRUE(QRect(0, 0, 1280, 800).contains(ora)) << "pagina " << w->currentId() + 1 << ": " << ora.x() << "," << ora.y() << " "
                                                      << ora.width() << "x" << ora.height();
    QAbstractButton* avanti = w->button(w->currentId() == 6 ? QWizard::FinishButton : QWizard::NextButton);
    EXPECT_EQ(testsupport::Utente::ostacolo(avanti), QString()) << "pagina " << w->currentId() + 1;
    EXPECT_EQ(testsupport::Utente::ostacolo(w->button(QWizard::CancelButton)), QString()) << "pagina " << w->currentId() + 1;
    QHash<QChar, QString> lettere;
    for (QAbstractButton* b : w->findChildren<QAbstractButton*>()) {
      if (!b->isVisible()) continue;
      const QString t = b->text();
      const qsizetype i = t.indexOf(QLatin1Char('&'));
      if (i < 0 || i + 1 >= t.size()) continue;
      const QChar l = t.at(i + 1).toLower();
      EXPECT_FALSE(lettere.contains(l)) << "pagina " << w->currentId() + 1 << ": Alt+" << QString(l).toStdString() << " in \""
                                        << lettere.value(l).toStdString() << "\" e \"" << t.toStdString() << "\"";
      lettere.insert(l, t);
    }
  }
  int avanti(const QString& messaggio = {}) { return prova::AvantiNelWizard(u, messaggio); }
};

TEST_P(PercorsoWizard, DalRegistroAlFileAttraversoLeSettePagine) {
  destinatarioPrivato();
  if (HasFatalFailure()) return;

  // A four-digit postcode passes the page's check but not the file's: "Fine" brings
  // the user back to the studio's page; "Annulla" then writes nothing, neither the
  // typed telephone nor the progressive nor a file.
  esporta([=, this] {
    auto* w = qobject_cast<QWizard*>(u.finestra());
    ASSERT_NE(w, nullptr);
    ASSERT_TRUE(u.compila(QStringLiteral(" Telefono:"), QStringLiteral("999")));
    ASSERT_TRUE(u.compila(QStringLiteral(" C.A.P.:"), QStringLiteral("2012")));
    for (int pagina = 1; pagina <= 4; ++pagina) ASSERT_EQ(avanti(), pagina);
    ASSERT_TRUE(u.scegli(QStringLiteral(" Tipologia:"), QStringLiteral("TC03 - Cassa previdenza e assistenza geometri")));
    for (int pagina = 5; pagina <= 6; ++pagina) ASSERT_EQ(avanti(), pagina);
    u.rispondi(QStringLiteral("OK"), QStringLiteral("deve essere di cinque cifre (2012)"));
    ASSERT_TRUE(u.clicca(QStringLiteral("Fine")));
    ASSERT_TRUE(u.attendiRisposte()) << messaggi();
    EXPECT_TRUE(w->isVisible());
    EXPECT_EQ(w->currentId(), 0);
    u.clicca(QStringLiteral("Annulla"));
  });
  if (HasFatalFailure()) return;
  EXPECT_EQ(campo("INTESTAZIONE", "TELEFONO"), QStringLiteral("023456789"));
  EXPECT_EQ(campo("INTESTAZIONE", "SEDECAP"), QStringLiteral("20100"));
  EXPECT_EQ(campo("FATTURE", "PROGRESSIVOINVIO", QStringLiteral("IDUNICO = 1")).toInt(), 0);
  EXPECT_EQ(campo("INTESTAZIONE", "PROGRESSIVOINVIO").toInt(), 0);
  const QString cartella = shared::CartellaProtocollo(QStringLiteral("PR-2018-000001"));
  EXPECT_TRUE(QDir(cartella).entryList({QStringLiteral("*.xml")}, QDir::Files).isEmpty()) << cartella.toStdString();

  QStringList pagine;
  bool finito = false;
  esporta([=, this, &pagine, &finito] {
    auto* w = qobject_cast<QWizard*>(u.finestra());
    ASSERT_NE(w, nullptr);
    QRect primo;
    // Page 1: the studio; each datum missing or wrong keeps the page with its message.
    guarda(w, &primo);
    pagine << u.fotografa(QStringLiteral("wizard-1"));
    ASSERT_TRUE(u.compila(QStringLiteral(" Partita IVA:"), QString()));
    EXPECT_EQ(avanti(QStringLiteral("Indicare la partita IVA")), 0);
    ASSERT_TRUE(u.compila(QStringLiteral(" Partita IVA:"), QStringLiteral("04812030964")));
    EXPECT_EQ(avanti(QStringLiteral("Partita IVA non corretta")), 0);
    ASSERT_TRUE(u.compila(QStringLiteral(" Partita IVA:"), QStringLiteral("04812030965")));
    ASSERT_TRUE(u.compila(QStringLiteral(" C.A.P.:"), QString()));
    EXPECT_EQ(avanti(QStringLiteral("Indicare il CAP dello studio")), 0);
    ASSERT_TRUE(u.compila(QStringLiteral(" C.A.P.:"), QStringLiteral("20121")));
    ASSERT_TRUE(u.compila(QStringLiteral(" Telefono:"), QStringLiteral("02 7654321")));
    EXPECT_EQ(avanti(), 1);
    // Page 2: the studio's regime, RF01 from its settings; "Socio unico" left unticked.
    guarda(w, &primo);
    pagine << u.fotografa(QStringLiteral("wizard-2"));
    EXPECT_EQ(avanti(), 2);
    // Page 3: the private client's code, and an order reference without its number.
    guarda(w, &primo);
    pagine << u.fotografa(QStringLiteral("wizard-3"));
    EXPECT_NE(u.gruppo(QStringLiteral(" Dati cliente ")), nullptr);
    ASSERT_TRUE(u.compila(QStringLiteral(" Codice destinatario:"), QString()));
    EXPECT_EQ(avanti(QStringLiteral("Indicare il codice assegnato dal SDI")), 2);
    ASSERT_TRUE(u.compila(QStringLiteral(" Codice destinatario:"), QStringLiteral("abc1234")));
    ASSERT_TRUE(u.clicca(QStringLiteral("2")));
    ASSERT_TRUE(u.scegli(QStringLiteral(" Tipo:"), QStringLiteral("CONTRATTO")));
    ASSERT_TRUE(u.clicca(QStringLiteral("1")));
    // Brought back to the second set, the one that lacks its number.
    EXPECT_EQ(avanti(QStringLiteral("Indicare il numero della commessa/convenzione/acquisto")), 2);
    ASSERT_TRUE(u.compila(QStringLiteral("Numero"), QStringLiteral("C-77")));
    EXPECT_EQ(avanti(), 3);
    // Page 4: nothing to add.
    guarda(w, &primo);
    pagine << u.fotografa(QStringLiteral("wizard-4"));
    EXPECT_EQ(avanti(), 4);
    // Page 5: a fee note (TD06), the studio's first progressive; the geometers' fund
    // asked for (the note adds the fund, the studio is no association); a bank transfer
    // needs a right IBAN, taken from the studio's accounts.
    guarda(w, &primo);
    pagine << u.fotografa(QStringLiteral("wizard-5"));
    auto* tipo = qobject_cast<QComboBox*>(u.campo(QStringLiteral(" Tipo documento:")));
    ASSERT_NE(tipo, nullptr);
    EXPECT_EQ(tipo->currentData().toString(), QStringLiteral("TD06"));
    auto* progressivo = qobject_cast<QLineEdit*>(u.campo(QStringLiteral(" Progressivo:")));
    ASSERT_NE(progressivo, nullptr);
    EXPECT_EQ(progressivo->text(), QStringLiteral("1"));
    EXPECT_EQ(avanti(QStringLiteral("Indicare la tipologia della cassa di previdenza")), 4);
    ASSERT_TRUE(u.scegli(QStringLiteral(" Tipologia:"), QStringLiteral("TC03 - Cassa previdenza e assistenza geometri")));
    ASSERT_TRUE(u.scegli(QStringLiteral(" Modalità del pagamento:"), QStringLiteral("MP05 - Bonifico")));
    QLineEdit* iban = nullptr;
    for (QLineEdit* e : w->findChildren<QLineEdit*>())
      if (e->objectName() == QLatin1String("EditIBAN")) iban = e;
    ASSERT_NE(iban, nullptr);
    EXPECT_EQ(iban->text(), QStringLiteral("IT60X0542811101000000123456"));  // the studio's, on choosing the transfer
    ASSERT_TRUE(u.compila(iban, QString()));
    EXPECT_EQ(avanti(QStringLiteral("Indicare il codice IBAN dello studio")), 4);
    ASSERT_TRUE(u.compila(iban, QStringLiteral("IT60X0542811101000000123457")));
    EXPECT_EQ(avanti(QStringLiteral("Il codice IBAN dello studio non risulta essere corretto")), 4);
    // The studio's accounts to pick from: "Annulla" leaves the field, a double click takes the account.
    u.quandoAppare(
        [=, this] {
          u.falliscoSuRifiuto(false);
          EXPECT_EQ(u.pulsante(QStringLiteral("Aggiungi")), nullptr);
          u.falliscoSuRifiuto(true);
          u.clicca(QStringLiteral("Annulla"));
        },
        QStringLiteral("Coordinate bancarie dello studio"));
    ASSERT_TRUE(u.clicca(QStringLiteral("Selezione IBAN da archivio")));
    ASSERT_TRUE(u.attendiRisposte()) << messaggi();
    EXPECT_EQ(iban->text(), QStringLiteral("IT60X0542811101000000123457"));
    u.quandoAppare(
        [=, this] {
          QAbstractItemView* conti = u.griglia(QStringLiteral("IBAN"));
          ASSERT_NE(conti, nullptr);
          auto* e = qobject_cast<QLineEdit*>(u.finestra()->findChild<QLineEdit*>(QStringLiteral("EditIBAN")));
          ASSERT_NE(e, nullptr);
          EXPECT_TRUE(e->isReadOnly());
          u.fotografa(QStringLiteral("scelta-iban"));
          u.doppioClicCella(conti, conti->model()->index(0, 0));
        },
        QStringLiteral("Coordinate bancarie dello studio"));
    ASSERT_TRUE(u.clicca(QStringLiteral("Selezione IBAN da archivio")));
    ASSERT_TRUE(u.attendiRisposte()) << messaggi();
    EXPECT_EQ(iban->text(), QStringLiteral("IT60X0542811101000000123456"));
    EXPECT_EQ(avanti(), 5);
    // Page 6: no attachment, no description.
    guarda(w, &primo);
    pagine << u.fotografa(QStringLiteral("wizard-6"));
    u.falliscoSuRifiuto(false);
    EXPECT_EQ(u.gruppo(QStringLiteral(" Descrizione: ")), nullptr);
    u.falliscoSuRifiuto(true);
    EXPECT_EQ(avanti(), 6);
    // Page 7: a 2018 note may still use the older layout, proposed as today is before 2021.
    guarda(w, &primo);
    pagine << u.fotografa(QStringLiteral("wizard-7"));
    auto* versione = qobject_cast<QComboBox*>(w->findChild<QComboBox*>(QStringLiteral("ComboVXML")));
    ASSERT_NE(versione, nullptr);
    EXPECT_EQ(versione->count(), 2);
    EXPECT_EQ(versione->currentData().toString(), QStringLiteral("1.3"));
    // The prompt after "Fine": a private client's file may be sent as it is.
    u.quandoAppare(
        [=, this, &finito] {
          auto* testo = u.finestra()->findChild<QLabel*>(QStringLiteral("LabelTESTO"));
          EXPECT_TRUE(testo && testo->text().contains(QStringLiteral("fra privati")));
          EXPECT_NE(u.pulsante(QStringLiteral("Invia fattura XML tramite PEC")), nullptr);
          u.falliscoSuRifiuto(false);
          EXPECT_EQ(u.pulsante(QStringLiteral("Visualizza cartella")), nullptr);
          u.falliscoSuRifiuto(true);
          u.fotografa(QStringLiteral("richiesta-invio"));
          finito = true;
          u.clicca(QStringLiteral("Annulla"));
        },
        QStringLiteral("Richiesta operazione"));
    u.clicca(QStringLiteral("Fine"));
  });
  if (HasFatalFailure()) return;
  ASSERT_TRUE(finito) << messaggi();
  EXPECT_EQ(pagine.size(), 7);
  // The studio's first transmission: progressive 1 on the note and the studio, the
  // file named after the studio's fiscal code in the PR-2018-000001 folder.
  EXPECT_EQ(campo("FATTURE", "PROGRESSIVOINVIO", QStringLiteral("IDUNICO = 1")).toInt(), 1);
  EXPECT_EQ(campo("INTESTAZIONE", "PROGRESSIVOINVIO").toInt(), 1);
  // What the pages changed reached the rows at "Fine".
  EXPECT_EQ(campo("INTESTAZIONE", "TELEFONO"), QStringLiteral("02 7654321"));
  EXPECT_EQ(campo("INTESTAZIONE", "SEDECAP"), QStringLiteral("20121"));
  EXPECT_EQ(campo("INTESTAZIONE", "REASOCIOUNICO"), QStringLiteral("SM"));
  EXPECT_EQ(campo("SOGGETTI", "CODICEIPAPRIVATI", QStringLiteral("CODICE = 69")), QStringLiteral("ABC1234"));
  EXPECT_EQ(campo("FATTURE", "TIPOCOMMESSA2", QStringLiteral("IDUNICO = 1")), QStringLiteral("2"));
  EXPECT_EQ(campo("FATTURE", "NUMCOMMESSA2", QStringLiteral("IDUNICO = 1")), QStringLiteral("C-77"));
  EXPECT_EQ(campo("FATTURE", "TIPOCASSA", QStringLiteral("IDUNICO = 1")), QStringLiteral("TC03"));
  EXPECT_EQ(campo("FATTURE", "IBAN", QStringLiteral("IDUNICO = 1")), QStringLiteral("IT60X0542811101000000123456"));
  QFile f(cartella + QStringLiteral("/ITBRTMRC68E14E463R_00001.xml"));
  ASSERT_TRUE(f.open(QIODevice::ReadOnly)) << f.fileName().toStdString();
  const QByteArray xml = f.readAll();
  for (const char* atteso : {"<CodiceDestinatario>ABC1234</CodiceDestinatario>", "<IdDocumento>C-77</IdDocumento>",
                             "<Telefono>027654321</Telefono>", "<TipoDocumento>TD06</TipoDocumento>", "<TipoCassa>TC03</TipoCassa>",
                             "<IBAN>IT60X0542811101000000123456</IBAN>", "<ImportoTotaleDocumento>424.32</ImportoTotaleDocumento>"})
    EXPECT_TRUE(xml.contains(atteso)) << atteso << "\n" << xml.toStdString();
}

// The file sent by certified mail from the prompt after "Fine": the checks before
// connecting, a provider's standard server, the message over TLS with its login, the copy registered under the
// client's protocol, the settings stored with the password sealed.
TEST_P(PercorsoWizard, PecDellaFatturaElettronicaConProtocollo) {
  const prova::PostaDiProva posta;
  const QString pec = QStringLiteral("studio@pec.esempio.it"), password = QStringLiteral("pàssword-segreta-42");
  testnet::ServerSmtp server;
  ASSERT_TRUE(server.avvia(testnet::ServerSmtp::Modo::Implicito, pec, password)) << server.errori().toStdString();
  destinatarioPrivato();
  if (HasFatalFailure()) return;
  QString testo;
  esporta([=, this, &server, &testo] {
    for (int pagina = 1; pagina <= 4; ++pagina) ASSERT_EQ(avanti(), pagina);
    ASSERT_TRUE(u.scegli(QStringLiteral(" Tipologia:"), QStringLiteral("TC03 - Cassa previdenza e assistenza geometri")));
    for (int pagina = 5; pagina <= 6; ++pagina) ASSERT_EQ(avanti(), pagina);
    pecDopoFine([=, this, &server, &testo] {
      // No recipient used before: the exchange system's address.
      auto* destinatario = qobject_cast<QLineEdit*>(u.campo(QStringLiteral(" Destinatario:")));
      ASSERT_NE(destinatario, nullptr);
      EXPECT_EQ(destinatario->text(), QString::fromLatin1(einvoice::IndirizzoPecSdi));
      if (auto* memo = u.finestra()->findChild<QPlainTextEdit*>(QStringLiteral("MemoTESTO"))) testo = memo->toPlainText();
      u.rispondi(QStringLiteral("OK"), QStringLiteral("Indicare i dati del server di posta certificata"));
      u.clicca(QStringLiteral("Invia"));
      EXPECT_TRUE(u.attendiRisposte()) << messaggi();
      // A provider's standard server: only providers with a server are offered.
      u.quandoAppare(
          [=, this] {
            auto* elenco = u.finestra()->findChild<QListWidget*>();
            ASSERT_NE(elenco, nullptr);
            EXPECT_TRUE(elenco->findItems(QStringLiteral("Poste"), Qt::MatchExactly).isEmpty());
            const QList<QListWidgetItem*> voci = elenco->findItems(QStringLiteral("InfoCert"), Qt::MatchExactly);
            ASSERT_EQ(voci.size(), 1);
            u.cliccaCella(elenco, elenco->indexFromItem(voci.first()));
            u.clicca(QStringLiteral("OK"));
          },
          QStringLiteral("Selezione fornitore PEC"));
      u.clicca(QStringLiteral("Seleziona parametri standard"));
      EXPECT_TRUE(u.attendiRisposte()) << messaggi();
      auto* serverPec = qobject_cast<QLineEdit*>(u.campo(QStringLiteral(" Server SMTP:")));
      auto* portaPec = qobject_cast<QLineEdit*>(u.campo(QStringLiteral(" Porta:")));
      ASSERT_TRUE(serverPec && portaPec);
      EXPECT_EQ(serverPec->text(), QStringLiteral("sendm.cert.legalmail.it"));
      EXPECT_EQ(portaPec->text(), QStringLiteral("465"));
      mittentePec(server, pec, password);
      // The test sends to an address of its own.
      u.compila(destinatario, QStringLiteral("sdi@esempio.it"));
      u.fotografa(QStringLiteral("invia-pec"));
      u.rispondi(QStringLiteral("Sì"), QStringLiteral("Inviare la fattura elettronica tramite e-mail?"));
      u.rispondi(QStringLiteral("Sì"), QStringLiteral("Si desidera protocollare il file .eml?"));
      u.rispondi(QStringLiteral("OK"), QStringLiteral("Il messaggio è stato inviato correttamente."));
      u.clicca(QStringLiteral("Invia"));
    });
  });
  if (HasFatalFailure()) return;
  EXPECT_TRUE(testo.startsWith(QStringLiteral("Si allega fattura in formato elettronico indirizzata a:"))) << testo.toStdString();
  EXPECT_TRUE(testo.contains(QStringLiteral("Fabbri Elisabetta"))) << testo.toStdString();
  QJsonObject ricevuto;
  QByteArray grezzo;
  ASSERT_TRUE(server.attendiMessaggio(1, &ricevuto, &grezzo)) << messaggi();
  EXPECT_TRUE(ricevuto[QStringLiteral("tls")].toBool());
  EXPECT_TRUE(ricevuto[QStringLiteral("autenticato")].toBool());
  EXPECT_EQ(ricevuto[QStringLiteral("mittente")].toString(), pec);
  EXPECT_EQ(ricevuto[QStringLiteral("allegati")].toArray().at(0)[QStringLiteral("nome")].toString(),
            QStringLiteral("ITBRTMRC68E14E463R_00001.xml"));
  // The studio's first outgoing protocol of 2018, for the client found from the file's folder.
  EXPECT_EQ(campo("REGISTRO", "IDSOGGETTO", QStringLiteral("PROTOCOLLO IS NOT NULL")), QStringLiteral("69"));
  EXPECT_EQ(campo("REGISTRO", "PROTOCOLLO", QStringLiteral("PROTOCOLLO IS NOT NULL")), QStringLiteral("OUT-2018-000001"));
  EXPECT_EQ(campo("REGISTRO", "MEDIA", QStringLiteral("PROTOCOLLO IS NOT NULL")), QStringLiteral("LETTERA"));
  EXPECT_EQ(campo("REGISTRO", "DESCRIZIONE", QStringLiteral("PROTOCOLLO IS NOT NULL")), QStringLiteral("Invio fattura elettronica"));
  QFile copia(shared::CartellaProtocollo(QStringLiteral("OUT-2018-000001")) + QStringLiteral("/email.eml"));
  ASSERT_TRUE(copia.open(QIODevice::ReadOnly)) << copia.fileName().toStdString();
  EXPECT_EQ(copia.readAll(), grezzo);
  // The recipient used and the server stored back; the password sealed.
  EXPECT_EQ(campo("INTESTAZIONE", "EMAILSDI"), QStringLiteral("sdi@esempio.it"));
  EXPECT_EQ(campo("INTESTAZIONE", "SERVERPEC"), QStringLiteral("127.0.0.1"));
  const QString sigillata = campo("INTESTAZIONE", "PASSWORDPEC");
  EXPECT_FALSE(sigillata.isEmpty());
  EXPECT_FALSE(sigillata.contains(QStringLiteral("segreta")) || sigillata.contains(QStringLiteral("pàssword")));
}

// A user who may only see the protocols' register (function 6 cut to view) sends the
// e-invoice by certified mail from the prompt after "Fine": no question about the
// register; the copy of the message stays next to the invoice, in its own folder.
TEST_P(PercorsoWizard, PecSenzaDirittoAiProtocolliLaCopiaRestaAccantoAllaFattura) {
  ASSERT_TRUE(prova::AccediConDiritti(u, programma->main(), QStringLiteral("SEGRETERIA"), shared::FunzioneRegistroProtocolli,
                                      true, false, false))
      << messaggi();
  const prova::PostaDiProva posta;
  const QString pec = QStringLiteral("studio@pec.esempio.it"), password = QStringLiteral("pàssword-segreta-42");
  testnet::ServerSmtp server;
  ASSERT_TRUE(server.avvia(testnet::ServerSmtp::Modo::Implicito, pec, password)) << server.errori().toStdString();
  destinatarioPrivato();
  if (HasFatalFailure()) return;
  const qsizetype da = u.messaggi().size();
  esporta([=, this, &server] {
    ASSERT_NO_FATAL_FAILURE(finoAlDocumento());
    for (int pagina = 5; pagina <= 6; ++pagina) ASSERT_EQ(avanti(), pagina);
    pecDopoFine([=, this, &server] {
      mittentePec(server, pec, password);
      u.compila(QStringLiteral(" Destinatario:"), QStringLiteral("sdi@esempio.it"));
      u.rispondi(QStringLiteral("Sì"), QStringLiteral("Inviare la fattura elettronica tramite e-mail?"));
      u.rispondi(QStringLiteral("OK"), QStringLiteral("Il messaggio è stato inviato correttamente."));
      u.clicca(QStringLiteral("Invia"));
    });
  });
  if (HasFatalFailure()) return;
  const QString detti = u.messaggi().mid(da).join(QLatin1Char('|'));
  EXPECT_EQ(u.messaggi().size() - da, 2) << detti.toStdString();
  EXPECT_FALSE(detti.contains(QStringLiteral("protocollare"))) << detti.toStdString();
  QByteArray grezzo;
  ASSERT_TRUE(server.attendiMessaggio(1, nullptr, &grezzo)) << messaggi();
  EXPECT_EQ(leggi(QStringLiteral("SELECT COUNT(*) FROM REGISTRO WHERE PROTOCOLLO IS NOT NULL")), QStringLiteral("0"));
  QFile copia(shared::CartellaProtocollo(QStringLiteral("PR-2018-000001")) + QStringLiteral("/email.eml"));
  ASSERT_TRUE(copia.open(QIODevice::ReadOnly)) << copia.fileName().toStdString();
  EXPECT_EQ(copia.readAll(), grezzo);
}

// A studio with no account at all: the IBAN and BIC emptied in the general settings
// (the demonstration's only account is the main one). On the document's page the
// transfer brings no IBAN; what was typed there is emptied by "Selezione IBAN da
// archivio", whose empty list's OK picks an account with neither.
TEST_P(PercorsoWizard, SceltaIbanDaUnElencoVuoto) {
  u.quandoAppare(
      [=, this] {
        ASSERT_TRUE(u.clicca(QStringLiteral("Dati contabili dello studio")));
        ASSERT_TRUE(u.compila(QStringLiteral("IBAN:"), QString()));
        ASSERT_TRUE(u.compila(QStringLiteral("BIC:"), QString()));
        u.clicca(QStringLiteral("Chiudi"));
      },
      QStringLiteral("Impostazioni generali"));
  ASSERT_TRUE(u.menu({QStringLiteral("Strumenti"), QStringLiteral("Impostazioni generali ...")}));
  ASSERT_TRUE(u.attendiRisposte()) << messaggi();
  ASSERT_EQ(campo("INTESTAZIONE", "IBAN") + campo("INTESTAZIONE", "BIC") + campo("INTESTAZIONE", "ALTRIIBAN"), QString());
  destinatarioPrivato();
  if (HasFatalFailure()) return;
  bool vuoto = false;
  QString iban = QStringLiteral("?"), bic = QStringLiteral("?");
  esporta([&, this] {
    ASSERT_NO_FATAL_FAILURE(finoAlDocumento());
    ASSERT_TRUE(u.scegli(QStringLiteral(" Modalità del pagamento:"), QStringLiteral("MP05 - Bonifico")));
    QLineEdit* e = casella("EditIBAN");
    QLineEdit* b = casella("EditBIC");
    ASSERT_TRUE(e && b);
    EXPECT_EQ(e->text(), QString());
    ASSERT_TRUE(u.compila(e, QStringLiteral("IT60X0542811101000000123456")));
    ASSERT_TRUE(u.compila(b, QStringLiteral("BPMOIT22")));
    u.quandoAppare(
        [&, this] {
          QAbstractItemView* conti = u.griglia(QStringLiteral("IBAN"));
          vuoto = conti && conti->model()->rowCount() == 0;
          u.fotografa(QStringLiteral("scelta-iban-vuota"));
          u.clicca(QStringLiteral("OK"));
        },
        QStringLiteral("Coordinate bancarie dello studio"));
    ASSERT_TRUE(u.clicca(QStringLiteral("Selezione IBAN da archivio")));
    ASSERT_TRUE(u.attendiRisposte()) << messaggi();
    iban = e->text();
    bic = b->text();
  });
  EXPECT_TRUE(vuoto);
  EXPECT_EQ(iban, QString());
  EXPECT_EQ(bic, QString());
}

// A note whose file was made asks, on "Esporta parcella in formato XML ...", what to do
// with it, by keys as by buttons: "c" opens its folder; Esc nothing; "x" shows the
// file; "r" asks for a new progressive, "Sì" opens the wizard with the studio's next
// (2), "No" with the note's own (1).
TEST_P(PercorsoWizard, FileGiaCreatoScelteDaiTasti) {
  QStringList aperti;
  shared::ImpostaApritoreUrl([&](const QUrl& url) {
    aperti << url.toLocalFile();
    return true;
  });
  destinatarioPrivato();
  if (HasFatalFailure()) return;
  esporta([=, this] {
    ASSERT_NO_FATAL_FAILURE(finoAlDocumento());
    for (int pagina = 5; pagina <= 6; ++pagina) ASSERT_EQ(avanti(), pagina);
    u.quandoAppare([=, this] { u.clicca(QStringLiteral("Annulla")); }, QStringLiteral("Richiesta operazione"));
    u.clicca(QStringLiteral("Fine"));
  });
  if (HasFatalFailure()) return;
  ASSERT_EQ(campo("FATTURE", "PROGRESSIVOINVIO", QStringLiteral("IDUNICO = 1")).toInt(), 1);
  const QString cartella = shared::CartellaProtocollo(QStringLiteral("PR-2018-000001"));

  // The question's own keys, typed in it; the wizard shown or not after it.
  const auto scelta = [&, this](std::function<void()> tasti, QString* progressivo, const QString& nuovoProgressivo = {}) {
    if (!progressivo) return riesporta(tasti);
    riesporta(tasti, nuovoProgressivo, [=, this] {
      // The fund's kind stays as the first file stored it.
      for (int pagina = 1; pagina <= 4; ++pagina) EXPECT_EQ(avanti(), pagina);
      if (auto* e = qobject_cast<QLineEdit*>(u.campo(QStringLiteral(" Progressivo:")))) *progressivo = e->text();
    });
  };
  scelta([=, this] { u.scrivi(QStringLiteral("c")); }, nullptr);
  ASSERT_EQ(aperti.size(), 1);
  EXPECT_EQ(QDir::cleanPath(aperti.at(0)), QDir::cleanPath(cartella));
  scelta([=, this] { u.premi(Qt::Key_Escape); }, nullptr);
  EXPECT_EQ(aperti.size(), 1);
  // "x": the file shown as a page of the desktop's program.
  scelta([=, this] { u.scrivi(QStringLiteral("x")); }, nullptr);
  ASSERT_EQ(aperti.size(), 2);
  EXPECT_TRUE(QFileInfo::exists(aperti.at(1))) << aperti.at(1).toStdString();
  QString nuovo, stesso;
  scelta([=, this] { u.scrivi(QStringLiteral("r")); }, &nuovo, QStringLiteral("Sì"));
  EXPECT_EQ(nuovo, QStringLiteral("2"));
  scelta([=, this] { u.scrivi(QStringLiteral("r")); }, &stesso, QStringLiteral("No"));
  EXPECT_EQ(stesso, QStringLiteral("1"));
  // Cancelled wizards change nothing.
  EXPECT_EQ(campo("FATTURE", "PROGRESSIVOINVIO", QStringLiteral("IDUNICO = 1")).toInt(), 1);
  EXPECT_EQ(campo("INTESTAZIONE", "PROGRESSIVOINVIO").toInt(), 1);
  shared::ImpostaApritoreUrl({});
}

// The invoice's attachments on the wizard's sixth page, kept from one export to the
// next: "Computo.pdf" chosen in the file dialog and described, stored with the note at
// "Fine"; the file made again (the same progressive), the page shows it with its
// description; "Relazione.pdf" added and described, the first deleted after its
// question: the note keeps the second only, and the file names it alone.
TEST_P(PercorsoWizard, AllegatiDaUnEsportazioneAllAltra) {
  QTemporaryDir documenti;
  const QString computo = documenti.filePath(QStringLiteral("Computo.pdf"));
  const QString relazione = documenti.filePath(QStringLiteral("Relazione.pdf"));
  for (const QString& p : {computo, relazione}) {
    QFile f(p);
    ASSERT_TRUE(f.open(QIODevice::WriteOnly) && f.write("%PDF-1.4\n%prova\n") > 0);
  }
  destinatarioPrivato();
  if (HasFatalFailure()) return;
  const auto fine = [this] {
    EXPECT_EQ(avanti(), 6);
    u.quandoAppare([this] { u.clicca(QStringLiteral("Annulla")); }, QStringLiteral("Richiesta operazione"));
    u.clicca(QStringLiteral("Fine"));
  };
  esporta([=, this] {
    ASSERT_NO_FATAL_FAILURE(finoAlDocumento());
    ASSERT_EQ(avanti(), 5);
    sceltaFile(computo, QStringLiteral("Selezione allegato"));
    ASSERT_TRUE(u.clicca(QStringLiteral("Inserisci allegato alla fattura")));
    ASSERT_TRUE(u.attendiRisposte()) << messaggi();
    ASSERT_TRUE(u.compila(casella("EditDESCRIZIONEALLEGATO"), QStringLiteral("Computo metrico")));
    fine();
  });
  if (HasFatalFailure()) return;
  EXPECT_EQ(campo("FATTURE", "ALLEGATI", QStringLiteral("IDUNICO = 1")), computo + QStringLiteral("\tComputo metrico"));

  int righePrima = -1, righeDopo = -1;
  QString descrizionePrima, descrizioneDopo;
  riesporta([this] { u.scrivi(QStringLiteral("r")); }, QStringLiteral("No"), [&, this] {
    for (int pagina = 1; pagina <= 4; ++pagina) ASSERT_EQ(avanti(), pagina);
    ASSERT_EQ(avanti(), 5);
    auto* g = qobject_cast<QTableWidget*>(u.griglia(QStringLiteral("Nome del file")));
    ASSERT_NE(g, nullptr);
    righePrima = g->rowCount();
    descrizionePrima = casella("EditDESCRIZIONEALLEGATO")->text();
    sceltaFile(relazione, QStringLiteral("Selezione allegato"));
    ASSERT_TRUE(u.clicca(QStringLiteral("Inserisci allegato alla fattura")));
    ASSERT_TRUE(u.attendiRisposte()) << messaggi();
    ASSERT_TRUE(u.compila(casella("EditDESCRIZIONEALLEGATO"), QStringLiteral("Relazione tecnica")));
    ASSERT_TRUE(u.cliccaCella(g, g->model()->index(0, 0)));
    u.rispondi(QStringLiteral("Sì"), QStringLiteral("Eliminare l'allegato selezionato?"));
    ASSERT_TRUE(u.clicca(QStringLiteral("Elimina allegato")));
    ASSERT_TRUE(u.attendiRisposte()) << messaggi();
    righeDopo = g->rowCount();
    descrizioneDopo = casella("EditDESCRIZIONEALLEGATO")->text();
    u.fotografa(QStringLiteral("allegati"));
    fine();
  });
  if (HasFatalFailure()) return;
  EXPECT_EQ(righePrima, 1);
  EXPECT_EQ(descrizionePrima, QStringLiteral("Computo metrico"));
  EXPECT_EQ(righeDopo, 1);
  EXPECT_EQ(descrizioneDopo, QStringLiteral("Relazione tecnica"));
  EXPECT_EQ(campo("FATTURE", "ALLEGATI", QStringLiteral("IDUNICO = 1")), relazione + QStringLiteral("\tRelazione tecnica"));
  QFile f(shared::CartellaProtocollo(QStringLiteral("PR-2018-000001")) + QStringLiteral("/ITBRTMRC68E14E463R_00001.xml"));
  ASSERT_TRUE(f.open(QIODevice::ReadOnly)) << f.fileName().toStdString();
  const QByteArray xml = f.readAll();
  EXPECT_TRUE(xml.contains("<NomeAttachment>Relazione.pdf</NomeAttachment>"));
  EXPECT_FALSE(xml.contains("Computo.pdf"));
}

QUORLEN_SU_OGNI_MOTORE(PercorsoWizard);

}  // namespace
