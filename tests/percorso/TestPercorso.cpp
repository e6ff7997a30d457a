// A studio's main road in one run, on the demonstration archive and on both engines,
// through the user driver only: the program starts as its body starts it, the user
// signs in on the login page and, through the navigation, the menus, the buttons and
// the keyboard, enters a new client (a person, the tax code from the field's own
// action, the postal code from the municipality, the e-invoice recipient on the
// accounting page), opens a practice for them from a practice type, writes a fee note
// with one line priced by the court-appraisal tariff, registers it, writes its FatturaPA
// file (checked against the official schema) and sends it by PEC to a loopback server,
// finds its entries in the journal and prints it through the factory layout. Message
// boxes are real and answered by their buttons. Each step leaves a picture of the whole
// screen beside the test program.
#include "Programma.h"

#include "einvoice/MailerFatturaPA.h"
#include "platform/pdf/TestoPdf.h"
#include "platform/xml/Documento.h"
#include "platform/xml/Schema.h"
#include "shared/dati/Date.h"
#include "shared/dati/FileSistema.h"
#include "shared/dati/OperazioniRecord.h"
#include "shell/MainForm.h"
#include "support/Archivi.h"
#include "support/Attesa.h"
#include "support/ServerDiProva.h"
#include "support/Utente.h"

#include <QAbstractButton>
#include <QAbstractItemView>
#include <QAbstractSpinBox>
#include <QApplication>
#include <QComboBox>
#include <QDir>
#include <QFile>
#include <QJsonArray>
#include <QJsonObject>
#include <QLineEdit>
#include <QListWidget>
#include <QPointer>
#include <QUrl>
#include <QWizard>

using namespace primogiorno;
using testsupport::Utente;

namespace {

class Percorso : public ::testing::TestWithParam<db::Engine> {
 protected:
  void SetUp() override {
    QUORLEN_RICHIEDI_MOTORE(GetParam());
    ASSERT_TRUE(inst.ok()) << inst.errore().toStdString();
    // The installation carries the e-invoice schemas the program validates its files with.
    // The demonstration studio works in 2018.
    shared::ImpostaOggi(QDate(2018, 11, 30));
    QString e;
    ASSERT_TRUE(CreaArchivioDimostrativo(GetParam(), inst, &archivio, &e)) << e.toStdString();
  }
  void TearDown() override {
    programma.reset();
    if (GetParam() == db::Engine::PostgreSQL && !archivio.isEmpty()) EliminaArchivioServer(archivio);
  }
  // The message boxes answered so far, for the failures' text.
  std::string messaggi() const { return u.messaggi().join(QLatin1Char('|')).toStdString(); }
  void foto(const char* passo) { u.fotografa(QLatin1String(passo)); }
  // The text of an input the driver found by its label.
  static QString testo(QWidget* campo) {
    if (auto* e = qobject_cast<QLineEdit*>(campo)) return e->text();
    if (auto* c = qobject_cast<QComboBox*>(campo)) return c->currentText();
    return {};
  }
  // The hosted page on show has that title.
  bool ospitata(shell::MainForm& f, const QString& titolo) {
    return testsupport::attendiFinche(
        [&] { return f.foglioOspitato() && f.foglioOspitato()->windowTitle() == titolo && f.foglioOspitato()->isVisible(); });
  }
  // A value read back from the archive, as its administrator.
  QVariant leggi(const QString& sql, const QVariantList& valori = {}) {
    QString e;
    const QVariant v = LeggiSuArchivio(GetParam(), archivio, sql, valori, &e);
    EXPECT_TRUE(e.isEmpty()) << e.toStdString();
    return v;
  }

  // Message boxes are real: a person answers them.
  Installazione inst{Installazione::Messaggi::Veri};
  Utente u;
  QString archivio;
  std::unique_ptr<shell::Programma> programma;
};

}  // namespace

TEST_P(Percorso, DalClienteAllaParcellaStampata) {
  programma = Avvia();
  shell::MainForm& f = programma->main();
  ASSERT_TRUE(testsupport::attendiFinche([&] { return !f.TimerINIZIO->isActive(); }));
  foto("accesso");
  ASSERT_TRUE(Accedi(u, f, QStringLiteral("DEMO"))) << messaggi();
  QWidget* navigazione = u.senzaTesto(QStringLiteral("NavBarMAIN"));
  ASSERT_NE(navigazione, nullptr);

  // A new client: the subjects list shows all groups, the first being the clients.
  const QString kCognome = QStringLiteral("Cognome (o ragione sociale)");
  QAbstractItemView* soggetti = u.griglia(kCognome);
  ASSERT_NE(soggetti, nullptr);
  ASSERT_TRUE(testsupport::attendiFinche([&] { return soggetti->model() && soggetti->model()->rowCount() > 0; }));
  ASSERT_TRUE(u.clicca(soggetti->viewport()));
  const qint64 soggettiPrima = leggi(QStringLiteral("SELECT COUNT(*) FROM SOGGETTI")).toLongLong();
  u.rispondi(QStringLiteral("Sì"),
             QStringLiteral("Richiesta operazione di inserimento di un nuovo record nell'archivio dei soggetti. Proseguire?"));
  ASSERT_TRUE(u.clicca(QStringLiteral("Appendi")));
  ASSERT_TRUE(u.attendiRisposte()) << messaggi();
  ASSERT_TRUE(testsupport::attendiFinche([&] { return testo(u.campo(QStringLiteral("Cognome:"))) == QStringLiteral("Nuovo soggetto"); }))
      << messaggi();
  EXPECT_EQ(testo(u.campo(QStringLiteral("Natura:"))), QStringLiteral("PERSONA FISICA"));
  ASSERT_TRUE(u.compila(QStringLiteral("Cognome:"), QStringLiteral("Zanichelli")));
  ASSERT_TRUE(u.compila(QStringLiteral("Nome:"), QStringLiteral("Mario")));
  ASSERT_TRUE(u.compila(QStringLiteral("Luogo di nascita:"), QStringLiteral("Castelvetro di Modena")));
  ASSERT_TRUE(u.compila(QStringLiteral("Data di nascita:"), QStringLiteral("17/02/1950")));
  ASSERT_TRUE(u.scegli(QStringLiteral("Sesso:"), QStringLiteral("MASCHILE")));
  EXPECT_EQ(testo(u.campo(QStringLiteral("Sesso:"))), QStringLiteral("MASCHILE"));
  QAbstractButton* calcolo = u.pulsante(QStringLiteral("Calcolo codice fiscale in automatico"));
  ASSERT_NE(calcolo, nullptr);
  if (!calcolo->isChecked()) {
    ASSERT_TRUE(u.clicca(calcolo));
  }
  EXPECT_TRUE(calcolo->isChecked());
  // Entering the tax code computes it from the fields above (C287: Castelvetro di Modena).
  QWidget* codice = u.campo(QStringLiteral("Codice fiscale:"));
  ASSERT_TRUE(u.clicca(codice));
  EXPECT_EQ(testo(codice), QStringLiteral("ZNCMRA50B17C287U")) << messaggi();
  ASSERT_TRUE(u.compila(QStringLiteral("Residenza:"), QStringLiteral("Castelvetro di Modena")));
  // Entering the postal code finds it from the municipality.
  QWidget* cap = u.campo(QStringLiteral("C.A.P.:"));
  ASSERT_TRUE(u.clicca(cap));
  EXPECT_EQ(testo(cap), QStringLiteral("41014"));
  ASSERT_TRUE(u.compila(QStringLiteral("Indirizzo di residenza:"), QStringLiteral("Via Roma")));
  ASSERT_TRUE(u.compila(QStringLiteral("Num. civico:"), QStringLiteral("12")));
  foto("nuovo-cliente");
  // The e-invoice recipient on the card's accounting page: a private client, reached by PEC.
  ASSERT_TRUE(u.clicca(QStringLiteral("Dati contabili")));
  ASSERT_TRUE(u.scegli(QStringLiteral("Tipologia di cliente per fatturazione elettronica:"), QStringLiteral("Privato")));
  EXPECT_EQ(testo(u.campo(QStringLiteral("Tipologia di cliente per fatturazione elettronica:"))), QStringLiteral("Privato"));
  ASSERT_TRUE(u.compila(QStringLiteral("Codice destinatario (fatturazione elettronica privati):"), QStringLiteral("0000000")));
  ASSERT_TRUE(u.compila(QStringLiteral("PEC:"), QStringLiteral("zanichelli@pec.esempio.it")));
  foto("dati-fatturazione");
  // Another row of the list: the card's row is written.
  ASSERT_TRUE(u.cliccaCella(soggetti, u.cella(soggetti, kCognome, QStringLiteral("Zito"))));
  EXPECT_EQ(leggi(QStringLiteral("SELECT COUNT(*) FROM SOGGETTI")).toLongLong(), soggettiPrima + 1);
  const qint64 cliente = leggi(QStringLiteral("SELECT CODICE FROM SOGGETTI WHERE CODFIS = ?"),
                               {QStringLiteral("ZNCMRA50B17C287U")})
                             .toLongLong();
  ASSERT_GT(cliente, 0) << messaggi();
  EXPECT_EQ(leggi(QStringLiteral("SELECT CLIENTI FROM SOGGETTI WHERE CODICE = ?"), {cliente}).toString(), QStringLiteral("SI"));
  EXPECT_EQ(leggi(QStringLiteral("SELECT COGNOME_RAGSOC FROM SOGGETTI WHERE CODICE = ?"), {cliente}).toString(),
            QStringLiteral("Zanichelli"));
  EXPECT_EQ(leggi(QStringLiteral("SELECT CAPDIRES FROM SOGGETTI WHERE CODICE = ?"), {cliente}).toString(),
            QStringLiteral("41014"));
  EXPECT_EQ(leggi(QStringLiteral("SELECT IDIRES FROM SOGGETTI WHERE CODICE = ?"), {cliente}).toString(),
            QStringLiteral("Via Roma"));
  EXPECT_EQ(leggi(QStringLiteral("SELECT LDIRES FROM SOGGETTI WHERE CODICE = ?"), {cliente}).toString().toUpper(),
            QStringLiteral("CASTELVETRO DI MODENA"));

  // A new practice from a practice type, through the practice register's "new practice".
  ASSERT_TRUE(u.clicca(QStringLiteral("Registro pratiche")));
  ASSERT_TRUE(ospitata(f, QStringLiteral("Registro pratiche"))) << messaggi();
  QAbstractItemView* registro = u.griglia(QStringLiteral("Codice archivio"));
  ASSERT_NE(registro, nullptr);
  ASSERT_TRUE(testsupport::attendiFinche([&] { return registro->model() && registro->model()->rowCount() > 0; }));
  ASSERT_TRUE(u.clicca(registro->viewport()));
  const qint64 pratichePrima = leggi(QStringLiteral("SELECT COUNT(*) FROM PRATICHE")).toLongLong();
  bool procedura = false;
  u.quandoAppare(
      [&] {
        procedura = true;
        QPointer<QWidget> guida = u.finestra();
        // The first type under the first category.
        u.clicca(QStringLiteral("S.C.I.A. (Segnalazione certificata di inizio attività)"));
        u.clicca(QStringLiteral("Avanti >"));
        u.compila(QStringLiteral("Nome della nuova pratica:"), QStringLiteral("Perizia di stima Zanichelli"), false);
        foto("nuova-pratica");
        u.clicca(QStringLiteral("Fine"));
        if (guida && guida->isVisible()) u.clicca(QStringLiteral("Annulla"));
      },
      QStringLiteral("Creazione nuova pratica"));
  ASSERT_TRUE(u.clicca(QStringLiteral("Appendi")));
  ASSERT_TRUE(procedura) << messaggi();
  ASSERT_EQ(leggi(QStringLiteral("SELECT COUNT(*) FROM PRATICHE")).toLongLong(), pratichePrima + 1) << messaggi();
  const qint64 pratica = leggi(QStringLiteral("SELECT MAX(IDUNICO) FROM PRATICHE")).toLongLong();
  EXPECT_EQ(leggi(QStringLiteral("SELECT DESCRIZIONEBREVE FROM PRATICHE WHERE IDUNICO = ?"), {pratica}).toString(),
            QStringLiteral("Perizia di stima Zanichelli"));
  ASSERT_TRUE(testsupport::attendiFinche([&] {
    auto* editor = f.foglioOspitato()->findChild<QWidget*>(QStringLiteral("PanelEDITORPRATICA"));
    return editor && editor->isVisible();
  })) << messaggi();
  // The client among its parties: appended from the parties' grid, chosen in the subjects' list.
  QAbstractItemView* parti = u.griglia(QStringLiteral("Grado di parentela"));
  ASSERT_NE(parti, nullptr);
  ASSERT_TRUE(u.clicca(parti->viewport()));
  bool scelta = false;
  u.quandoAppare(
      [&] {
        scelta = true;
        u.compila(QStringLiteral("Ricerca veloce (su cognome o ragione sociale):"), QStringLiteral("Zanichelli"), false);
        testsupport::attendiFinche([] { return false; }, 300);
        foto("scelta-parte");
        u.clicca(QStringLiteral("OK"));
      },
      QStringLiteral("Selezione soggett"));
  ASSERT_TRUE(u.clicca(QStringLiteral("Appendi")));
  ASSERT_TRUE(scelta) << messaggi();
  EXPECT_EQ(leggi(QStringLiteral("SELECT COUNT(*) FROM PARTI WHERE IDPRATICA = ? AND IDSOGGETTO = ?"), {pratica, cliente})
                .toLongLong(),
            1)
      << messaggi();
  foto("pratica");
  // A fee note for the practice, from its economic analysis: the kind asked, the note
  // opened in its editor, then closed.
  ASSERT_TRUE(u.clicca(QStringLiteral("Analisi economica")));
  ASSERT_TRUE(u.clicca(QStringLiteral("Parcelle")));
  QAbstractItemView* parcelle = u.griglia(QStringLiteral("Tipo documento"));
  ASSERT_NE(parcelle, nullptr);
  ASSERT_TRUE(u.clicca(parcelle->viewport()));
  const qint64 ultimaFattura = leggi(QStringLiteral("SELECT MAX(IDUNICO) FROM FATTURE")).toLongLong();
  bool tipoChiesto = false, dettaglio = false;
  u.quandoAppare(
      [&] {
        tipoChiesto = true;
        u.quandoAppare(
            [&] {
              dettaglio = true;
              foto("nuova-parcella");
              u.premi(Qt::Key_Escape);
            },
            QStringLiteral("Dettaglio parcella"));
        u.clicca(QStringLiteral("Parcella emessa"));
      },
      QStringLiteral("Selezionare il tipo di documento da inserire"));
  ASSERT_TRUE(u.clicca(QStringLiteral("Appendi")));
  ASSERT_TRUE(tipoChiesto) << messaggi();
  ASSERT_TRUE(u.attendiRisposte()) << messaggi();
  ASSERT_TRUE(dettaglio) << messaggi();
  const qint64 parcella = leggi(QStringLiteral("SELECT MAX(IDUNICO) FROM FATTURE")).toLongLong();
  ASSERT_GT(parcella, ultimaFattura) << messaggi();
  EXPECT_EQ(leggi(QStringLiteral("SELECT PRATICA FROM FATTURE WHERE IDUNICO = ?"), {parcella}).toLongLong(), pratica);
  EXPECT_EQ(leggi(QStringLiteral("SELECT TIPODOCUMENTO FROM FATTURE WHERE IDUNICO = ?"), {parcella}).toString(),
            QStringLiteral("Parcella emessa"));
  // Then the documents' register, where the note is opened by a double click on its row.
  const QString kIntestazione = QStringLiteral("Intestazione"), kCliente = QStringLiteral("Zanichelli Mario");
  ASSERT_TRUE(u.clicca(QStringLiteral("Fatture e parcelle")));
  ASSERT_TRUE(ospitata(f, QStringLiteral("Registro fatture"))) << messaggi();
  QAbstractItemView* fatture = u.griglia(kIntestazione);
  ASSERT_NE(fatture, nullptr);
  ASSERT_TRUE(testsupport::attendiFinche([&] { return fatture->model() && fatture->model()->rowCount() > 0; }));
  ASSERT_TRUE(u.doppioClicCella(fatture, u.cella(fatture, kIntestazione, kCliente))) << messaggi();
  EXPECT_EQ(leggi(QStringLiteral("SELECT CODICECLIENTE FROM FATTURE WHERE IDUNICO = ?"), {parcella}).toLongLong(), cliente);
  ASSERT_TRUE(testsupport::attendiFinche([&] {
    auto* editor = f.foglioOspitato()->findChild<QWidget*>(QStringLiteral("ParcellaForm"));
    return editor && editor->isVisible();
  })) << messaggi();
  foto("parcella");
  // One line priced by the court-appraisal tariff: item 19, a value of 100.000,00, from
  // the lines' pop-up menu.
  QString totaleTariffa;
  QStringList limitiTariffa;
  bool tariffario = false;
  u.quandoAppare(
      [&] {
        tariffario = true;
        u.clicca(QStringLiteral("Costruzioni, impianti, macchine isolate, opere idrauliche..etc"));
        // The line's text, from the list of the item's page.
        u.clicca(QStringLiteral("Costruzioni, impianti, macchine isolate, opere idrauliche"));
        u.compila(QStringLiteral("Valore complessivo stimato:"), QStringLiteral("100000"));
        u.clicca(QStringLiteral("Calcola"));
        totaleTariffa = testo(u.campo(QStringLiteral("Importo calcolato:")));
        for (const char* limite : {"Onorario minimo:", "Onorario massimo:"})
          limitiTariffa << testo(u.campo(QLatin1String(limite))).trimmed();
        foto("tariffa");
        u.clicca(QStringLiteral("Importa"));
      },
      QStringLiteral("Tariffario D.M. 30 maggio 2002"));
  QAbstractItemView* righe = u.griglia(QStringLiteral("Descrizione specifica"));
  ASSERT_NE(righe, nullptr);
  ASSERT_TRUE(u.menuContestuale(righe->viewport(), QPoint(-1, -1),
                                {QStringLiteral("Preleva da tariffario"), QStringLiteral("Tariffario Giudiziario (D.M. 30 maggio 2002)")}));
  ASSERT_TRUE(u.attendiRisposte()) << messaggi();
  ASSERT_TRUE(tariffario) << messaggi();
  // By hand from table 5.D00.02 on 100.000,00: minimum 2.798,05, maximum 5.601,81; the
  // maximum is proposed and imported.
  EXPECT_TRUE(limitiTariffa.contains(QStringLiteral("2.798,05"))) << limitiTariffa.join(QLatin1Char('|')).toStdString();
  EXPECT_TRUE(limitiTariffa.contains(QStringLiteral("5.601,81"))) << limitiTariffa.join(QLatin1Char('|')).toStdString();
  EXPECT_EQ(totaleTariffa.trimmed(), QStringLiteral("5.601,81"));
  foto("riga-tariffa");
  const auto centesimi = [&](const char* campo) {
    return qRound64(leggi(QStringLiteral("SELECT ") + QLatin1String(campo) + QStringLiteral(" FROM FATTURE WHERE IDUNICO = ?"),
                          {parcella})
                        .toDouble() *
                    100);
  };
  // The line of the court tariff (its kind 5) on item 19, beside the empty line the note starts with.
  const QString riga = QStringLiteral("SELECT %1 FROM DETTAGLI WHERE PARCELLA = ? AND COMPENSOLORDO > 0");
  EXPECT_EQ(leggi(riga.arg(QStringLiteral("COUNT(*)")), {parcella}).toInt(), 1);
  EXPECT_EQ(leggi(riga.arg(QStringLiteral("MAX(TIPO)")), {parcella}).toInt(), 5);
  EXPECT_EQ(leggi(riga.arg(QStringLiteral("MAX(TARIFFATIPO)")), {parcella}).toInt(), 19);
  // A private person: the office's 5 % fund contribution and 22 % VAT, no withholding.
  // 5.601,81 + 280,09 = 5.881,90; VAT 1.294,02; total 7.175,92.
  EXPECT_EQ(centesimi("COMPENSONETTO"), 560181);
  EXPECT_EQ(centesimi("TOTALECASSA"), 28009);
  EXPECT_EQ(centesimi("IMPONIBILE_IVA"), 588190);
  EXPECT_EQ(centesimi("TOTALEIVA"), 129402);
  EXPECT_EQ(centesimi("TOTALERITACC"), 0);
  EXPECT_EQ(centesimi("TOTALEDOCUMENTO"), 717592);
  // Back to the register, the note registered from its row's menu: it takes the next number of its year.
  const qint64 proposto =
      leggi(QStringLiteral("SELECT PARCELLE FROM PROGRESSIVIANNUALI WHERE ANNO = ?"), {2018}).toLongLong() + 1;
  ASSERT_TRUE(u.clicca(QStringLiteral("Torna al registro parcelle emesse")));
  ASSERT_TRUE(testsupport::attendiFinche([&] { return fatture->isVisible(); })) << messaggi();
  bool registrata = false;
  QString incassato;
  u.quandoAppare(
      [&] {
        registrata = true;
        // The first collection proposed is the whole note, shown with its thousands point.
        if (auto* importo = qobject_cast<QAbstractSpinBox*>(u.campo(QStringLiteral("Importo incassato:"))))
          incassato = importo->text().trimmed();
        foto("registrazione");
        u.clicca(QStringLiteral("Registra"));
      },
      QStringLiteral("Registrazione parcella"));
  ASSERT_TRUE(u.menuContestuale(fatture, u.cella(fatture, kIntestazione, kCliente), {QStringLiteral("Registrazione parcella ...")}));
  ASSERT_TRUE(u.attendiRisposte()) << messaggi();
  ASSERT_TRUE(registrata) << messaggi();
  EXPECT_EQ(incassato, QStringLiteral("7.175,92"));
  EXPECT_EQ(leggi(QStringLiteral("SELECT NUMDOCUMENTO FROM FATTURE WHERE IDUNICO = ?"), {parcella}).toLongLong(), proposto)
      << messaggi();
  EXPECT_EQ(centesimi("TOTALEDOCUMENTO"), 717592);
  foto("registrata");
  // Its FatturaPA file from the register's "Fatturazione elettronica", through the guided
  // export, and sent by PEC to a loopback server.
  EXPECT_EQ(leggi(QStringLiteral("SELECT TIPOFATTURAPA FROM SOGGETTI WHERE CODICE = ?"), {cliente}).toString().trimmed(),
            QStringLiteral("PR"));
  EXPECT_EQ(leggi(QStringLiteral("SELECT CODICEIPAPRIVATI FROM SOGGETTI WHERE CODICE = ?"), {cliente}).toString().trimmed(),
            QStringLiteral("0000000"));
  EXPECT_EQ(leggi(QStringLiteral("SELECT PEC FROM SOGGETTI WHERE CODICE = ?"), {cliente}).toString().trimmed(),
            QStringLiteral("zanichelli@pec.esempio.it"));
  const QString kPec = QStringLiteral("studio@pec.esempio.it"), kPassword = QStringLiteral("pec-di-prova-42");
  testnet::ServerSmtp server;
  ASSERT_TRUE(server.avvia(testnet::ServerSmtp::Modo::Implicito, kPec, kPassword)) << server.errori().toStdString();
  einvoice::OpzioniTlsPosta().fileCaAggiuntivo = testnet::certificatoDiProva().cert;
  einvoice::OpzioniTlsPosta().secondiConnessione = 5;
  bool guidaFe = false, dopo = false, posta = false;
  u.quandoAppare(
      [&] {
        guidaFe = true;
        auto* guida = qobject_cast<QWizard*>(u.finestra());
        for (int i = 0; i < 12 && guida && !guida->button(QWizard::FinishButton)->isVisible(); ++i) u.clicca(QStringLiteral("Avanti"));
        foto("fatturapa");
        u.quandoAppare(
            [&] {
              dopo = true;
              u.quandoAppare(
                  [&] {
                    posta = true;
                    u.compila(QStringLiteral("Server SMTP:"), QStringLiteral("127.0.0.1"));
                    u.compila(QStringLiteral("Porta:"), QString::number(server.porta()));
                    u.compila(QStringLiteral("Indirizzo PEC del mittente:"), kPec);
                    u.compila(QStringLiteral("Password:"), kPassword);
                    u.compila(QStringLiteral("Destinatario:"), QStringLiteral("sdi@esempio.it"));
                    foto("pec");
                    u.rispondi(QStringLiteral("Sì"), QStringLiteral("Inviare la fattura elettronica tramite e-mail?"));
                    // No protocol entry for the sent message.
                    u.rispondi(QStringLiteral("No"), QStringLiteral("Si desidera protocollare il file .eml?"));
                    u.rispondi(QStringLiteral("OK"), QStringLiteral("Il messaggio è stato inviato correttamente."));
                    u.clicca(QStringLiteral("Invia"));
                  },
                  QStringLiteral("Invia e-mail"));
              u.clicca(QStringLiteral("Invia fattura XML tramite PEC"));
            },
            QStringLiteral("Richiesta operazione"));
        u.clicca(QStringLiteral("Fine"));
      },
      QStringLiteral("Fatturazione Elettronica"));
  ASSERT_TRUE(u.menuPulsante(QStringLiteral("▾"), {QStringLiteral("Fatturazione elettronica"),
                                                   QStringLiteral("Esporta parcella in formato XML ...")}));
  ASSERT_TRUE(u.attendiRisposte(30000)) << messaggi();
  einvoice::OpzioniTlsPosta() = {};
  ASSERT_TRUE(guidaFe) << messaggi();
  ASSERT_TRUE(dopo) << messaggi();
  ASSERT_TRUE(posta) << messaggi();
  const qint64 progressivo =
      leggi(QStringLiteral("SELECT PROGRESSIVOINVIO FROM FATTURE WHERE IDUNICO = ?"), {parcella}).toLongLong();
  ASSERT_GT(progressivo, 0);
  QJsonObject ricevuto;
  ASSERT_TRUE(server.attendiMessaggio(1, &ricevuto)) << messaggi() << server.errori().toStdString();
  EXPECT_EQ(ricevuto[QStringLiteral("mittente")].toString(), kPec);
  const QJsonObject allegato = ricevuto[QStringLiteral("allegati")].toArray().at(0).toObject();
  const QString scritto = shared::CartellaProtocollo(QStringLiteral("PR-2018-%1").arg(progressivo, 6, 10, QLatin1Char('0'))) +
                          QLatin1Char('/') + allegato[QStringLiteral("nome")].toString();
  QFile xmlScritto(scritto);
  ASSERT_TRUE(xmlScritto.open(QIODevice::ReadOnly)) << scritto.toStdString();
  const QByteArray contenuto = xmlScritto.readAll();
  EXPECT_EQ(QByteArray::fromBase64(allegato[QStringLiteral("contenuto")].toString().toLatin1()), contenuto);
  // The private client reached by PEC, and the note's total.
  EXPECT_TRUE(contenuto.contains("<CodiceDestinatario>0000000</CodiceDestinatario>")) << contenuto.toStdString();
  EXPECT_TRUE(contenuto.contains("<PECDestinatario>zanichelli@pec.esempio.it</PECDestinatario>")) << contenuto.toStdString();
  EXPECT_TRUE(contenuto.contains("<ImportoTotaleDocumento>7175.92</ImportoTotaleDocumento>")) << contenuto.toStdString();
  {
    xml::Schema schema;
    QString e;
    // The official schema, its signature import resolved to the official copy beside it.
    const QString ufficiale = QStringLiteral(QUORLEN_SOURCE_DIR "/../shared/data/fatturapa/v1.2.2");
    const QString firma = QStringLiteral("http://www.w3.org/TR/2002/REC-xmldsig-core-20020212/xmldsig-core-schema.xsd");
    const QString catalogo = inst.percorso(QStringLiteral("temp/catalogo-fatturapa.xml"));
    QFile c(catalogo);
    ASSERT_TRUE(c.open(QIODevice::WriteOnly));
    const QString voce = QUrl::fromLocalFile(QDir(ufficiale).absoluteFilePath(QStringLiteral("xmldsig-core-schema.xsd"))).toString();
    c.write(QStringLiteral("<?xml version=\"1.0\"?><catalog xmlns=\"urn:oasis:names:tc:entity:xmlns:xml:catalog\">"
                           "<uri name=\"%1\" uri=\"%2\"/><system systemId=\"%1\" uri=\"%2\"/></catalog>")
                .arg(firma, voce)
                .toUtf8());
    c.close();
    ASSERT_TRUE(schema.carica(ufficiale + QStringLiteral("/Schema_del_file_xml_FatturaPA_v1.2.2.xsd"), &e, catalogo))
        << e.toStdString();
    xml::Documento doc;
    ASSERT_TRUE(doc.caricaDati(contenuto, &e)) << e.toStdString();
    QList<xml::ErroreXml> errori;
    QStringList testi;
    const bool valido = schema.valida(doc, &errori);
    for (const auto& x : errori) testi << x.testo();
    EXPECT_TRUE(valido) << testi.join(u'\n').toStdString();
  }
  foto("fatturapa-inviata");
  // The journal from the navigation: the note's entry in the note's year, balanced.
  const QVariantList movimento{parcella, 2018};
  const QString movimenti = QStringLiteral("SELECT %1 FROM MOVIMENTI WHERE IDFATTURA = ? AND ANNO = ?");
  ASSERT_GT(leggi(movimenti.arg(QStringLiteral("COUNT(*)")), movimento).toInt(), 1) << messaggi();
  const qint64 dare = qRound64(leggi(movimenti.arg(QStringLiteral("SUM(IMPORTO)")) + QStringLiteral(" AND SEGNO = 'DARE'"),
                                     movimento).toDouble() * 100);
  const qint64 avere = qRound64(leggi(movimenti.arg(QStringLiteral("SUM(IMPORTO)")) + QStringLiteral(" AND SEGNO = 'AVERE'"),
                                      movimento).toDouble() * 100);
  EXPECT_EQ(dare, avere);
  const int numeroMovimento = leggi(movimenti.arg(QStringLiteral("MAX(NUMERO)")), movimento).toInt();
  ASSERT_TRUE(u.clicca(QStringLiteral("Contabilità ordinaria"), navigazione));
  ASSERT_TRUE(ospitata(f, QStringLiteral("Contabilità ordinaria"))) << messaggi();
  ASSERT_TRUE(u.clicca(QStringLiteral("Registro movimenti cronologico")));
  QAbstractItemView* giornale = u.griglia(QStringLiteral("Descrizione del movimento"));
  ASSERT_NE(giornale, nullptr);
  EXPECT_EQ(testo(u.campo(QStringLiteral("Selezione anno contabile:"))), QStringLiteral("2018"));
  int righeNota = 0;
  ASSERT_TRUE(testsupport::attendiFinche([&] {
    righeNota = 0;
    if (!giornale->isVisible() || !giornale->model()) return false;
    for (int r = 0; r < giornale->model()->rowCount(); ++r)
      for (int c = 0; c < giornale->model()->columnCount(); ++c)
        if (giornale->model()->index(r, c).data().toString().contains(QStringLiteral("ZANICHELLI MARIO"))) {
          ++righeNota;
          break;
        }
    return righeNota > 1;
  })) << messaggi() << " movimento " << numeroMovimento;
  EXPECT_EQ(righeNota, leggi(movimenti.arg(QStringLiteral("COUNT(DISTINCT NUMERO)")), movimento).toInt());
  // Each entry of the note balanced on its own: the issue and the collection the registration made.
  const int primo = leggi(movimenti.arg(QStringLiteral("MIN(NUMERO)")), movimento).toInt();
  for (int n = primo; n <= numeroMovimento; ++n) {
    const QVariantList voce{parcella, 2018, n};
    const QString somma =
        movimenti.arg(QStringLiteral("SUM(IMPORTO)")) + QStringLiteral(" AND NUMERO = ? AND SEGNO = '%1'");
    EXPECT_EQ(qRound64(leggi(somma.arg(QStringLiteral("DARE")), voce).toDouble() * 100),
              qRound64(leggi(somma.arg(QStringLiteral("AVERE")), voce).toDouble() * 100))
        << "movimento " << n;
  }
  EXPECT_EQ(leggi(movimenti.arg(QStringLiteral("MIN(DESCRIZIONE)")) + QStringLiteral(" AND NUMERO = ?"),
                  {parcella, 2018, primo})
                .toString(),
            QStringLiteral("Emissione parcella n. %1 del 30/11/2018 (ZANICHELLI MARIO)").arg(proposto));
  // The journal lists "Incasso parcella" twice, each of 7.175,92, and neither is booked
  // twice: the issue puts the note on the client against the suspended revenues; the
  // collection's first entry takes the money in against fees, fund and VAT, its second
  // moves the note from the suspended revenues off the client, so that both end at zero.
  ASSERT_EQ(numeroMovimento, primo + 2);
  const auto lato = [&](int numero, const QString& condizione, const char* segno) {
    return qRound64(leggi(movimenti.arg(QStringLiteral("COALESCE(SUM(IMPORTO), 0)")) + QStringLiteral(" AND NUMERO = ? AND ") +
                              condizione + QStringLiteral(" AND SEGNO = '") + QLatin1String(segno) + QLatin1Char('\''),
                          {parcella, 2018, numero})
                        .toDouble() *
                    100);
  };
  const QString conto = QStringLiteral("CONTOALFA = '%1' AND IDCLIENTEFORNITORE = 0");
  const QString sulCliente = QStringLiteral("IDCLIENTEFORNITORE = %1").arg(cliente);
  EXPECT_EQ(lato(primo, sulCliente, "DARE"), 717592);
  EXPECT_EQ(lato(primo, conto.arg(QStringLiteral("02.03.01")), "AVERE"), 717592);
  EXPECT_EQ(lato(primo + 1, conto.arg(QStringLiteral("01.01.01")), "DARE"), 717592);
  EXPECT_EQ(lato(primo + 1, conto.arg(QStringLiteral("04.01.01")), "AVERE"), 560181);
  EXPECT_EQ(lato(primo + 1, conto.arg(QStringLiteral("02.02.01")), "AVERE"), 28009);
  EXPECT_EQ(lato(primo + 1, conto.arg(QStringLiteral("02.01.02")), "AVERE"), 129402);
  EXPECT_EQ(lato(primo + 1, sulCliente, "AVERE") + lato(primo + 1, conto.arg(QStringLiteral("02.03.01")), "DARE"), 0);
  EXPECT_EQ(lato(primo + 2, conto.arg(QStringLiteral("02.03.01")), "DARE"), 717592);
  EXPECT_EQ(lato(primo + 2, sulCliente, "AVERE"), 717592);
  const QString incasso = QStringLiteral("Incasso parcella n. %1 del 30/11/2018 (ZANICHELLI MARIO)").arg(proposto);
  int righeIncasso = 0;
  for (int r = 0; r < giornale->model()->rowCount(); ++r)
    for (int c = 0; c < giornale->model()->columnCount(); ++c)
      if (giornale->model()->index(r, c).data().toString() == incasso) {
        ++righeIncasso;
        break;
      }
  EXPECT_EQ(righeIncasso, 2);
  foto("giornale");
  // The note printed through the factory layout from the register's "Stampa": the PDF
  // handed to the desktop's viewer carries the stored totals.
  QStringList aperti;
  shared::ImpostaApritoreUrl([&aperti](const QUrl& indirizzo) {
    aperti << indirizzo.toLocalFile();
    return true;
  });
  ASSERT_TRUE(u.clicca(QStringLiteral("Fatture e parcelle")));
  ASSERT_TRUE(ospitata(f, QStringLiteral("Registro fatture"))) << messaggi();
  fatture = u.griglia(kIntestazione);
  ASSERT_NE(fatture, nullptr);
  ASSERT_TRUE(testsupport::attendiFinche([&] { return fatture->isVisible() && fatture->model()->rowCount() > 0; }));
  QString modello;
  bool stampa = false;
  // The note opened from the register, "Stampa" in its editor; an electronic-invoicing
  // regime asks whether to print a courtesy copy.
  ASSERT_TRUE(u.doppioClicCella(fatture, u.cella(fatture, kIntestazione, kCliente)));
  ASSERT_TRUE(testsupport::attendiFinche([&] {
    auto* editor = f.foglioOspitato()->findChild<QWidget*>(QStringLiteral("ParcellaForm"));
    return editor && editor->isVisible();
  })) << messaggi();
  u.rispondi(QStringLiteral("Sì"), QStringLiteral("stampare quindi il documento come \"copia di cortesia\"?"));
  u.quandoAppare(
      [&] {
        stampa = true;
        auto* modelli = u.finestra()->findChild<QListWidget*>();
        if (modelli && !modelli->currentItem()) u.clicca(QStringLiteral("STANDARD"));
        modello = modelli && modelli->currentItem() ? modelli->currentItem()->text() : QString();
        foto("stampa");
        u.clicca(QStringLiteral("Stampa"));
      },
      QStringLiteral("Ristampa parcella"));
  ASSERT_TRUE(u.clicca(QStringLiteral("Stampa")));
  ASSERT_TRUE(u.attendiRisposte()) << messaggi();
  shared::ImpostaApritoreUrl({});
  ASSERT_TRUE(stampa) << messaggi();
  EXPECT_EQ(modello, QStringLiteral("STANDARD"));
  ASSERT_EQ(aperti.size(), 1) << messaggi() << " modello " << modello.toStdString();
  pdf::TestoPdf pdf;
  ASSERT_TRUE(pdf.apri(aperti.first())) << aperti.first().toStdString();
  const QString testo = pdf.testoDocumento(pdf::FormaTesto::Semplice);
  for (const char* importo : {"5.601,81", "280,09", "5.881,90", "1.294,02", "7.175,92"})
    EXPECT_TRUE(testo.contains(QLatin1String(importo))) << importo << "\n" << testo.toStdString();
  EXPECT_TRUE(testo.contains(QStringLiteral("ZNCMRA50B17C287U"))) << testo.toStdString();
  // A copy beside the pictures, to be looked at.
  const QString copia = QCoreApplication::applicationDirPath() + QStringLiteral("/schermo/percorso-14-parcella-") +
                        QString::fromStdString(testsupport::nomeMotore(GetParam())) + QStringLiteral(".pdf");
  QFile::remove(copia);
  QFile::copy(aperti.first(), copia);
}

QUORLEN_SU_OGNI_MOTORE(Percorso);
