// The figures a studio reads back from its books, through the user driver only, from
// the sign-in on the demonstration archive and on both engines: a client's documents
// exported to a workbook, the invoice-data and VAT-settlement files from their wizards,
// a court tariff line added to a registered fee note and one rounded to the cent, the
// suppliers' registry print after two credit notes. Message boxes and file dialogs are
// real and answered by their buttons; the expected figures are worked out by hand from
// the demonstration's documents and the tariff's tables.
#include "Programma.h"

#include "platform/db/Session.h"
#include "platform/pdf/TestoPdf.h"
#include "platform/sheet/CartellaXlsx.h"
#include "platform/xml/ErroreXml.h"
#include "platform/xml/Schema.h"
#include "shared/dati/Date.h"
#include "shared/dati/FileSistema.h"
#include "shared/dati/Globali.h"
#include "shell/MainForm.h"
#include "support/Archivi.h"
#include "support/Attesa.h"
#include "support/Utente.h"

#include <QAbstractButton>
#include <QAbstractItemView>
#include <QAbstractSpinBox>
#include <QApplication>
#include <QComboBox>
#include <QDir>
#include <QFile>
#include <QFileDialog>
#include <QHash>
#include <QLabel>
#include <QPointer>
#include <QLineEdit>
#include <QUrl>
#include <QXmlStreamReader>
#include <functional>

using namespace primogiorno;
using testsupport::Utente;

namespace {

const QString kCognome = QStringLiteral("Cognome (o ragione sociale)");

class PercorsoConti : public ::testing::TestWithParam<db::Engine> {
 protected:
  void SetUp() override {
    QUORLEN_RICHIEDI_MOTORE(GetParam());
    ASSERT_TRUE(inst.ok()) << inst.errore().toStdString();
    // The demonstration studio works in 2018.
    shared::ImpostaOggi(QDate(2018, 11, 30));
    QString e;
    ASSERT_TRUE(CreaArchivioDimostrativo(GetParam(), inst, &archivio, &e)) << e.toStdString();
    shared::ImpostaApritoreUrl([this](const QUrl& indirizzo) {
      aperti << indirizzo.toLocalFile();
      return true;
    });
  }
  void TearDown() override {
    programma.reset();
    shared::ImpostaApritoreUrl({});
    if (GetParam() == db::Engine::PostgreSQL && !archivio.isEmpty()) EliminaArchivioServer(archivio);
  }
  std::string messaggi() const { return u.messaggi().join(QLatin1Char('|')).toStdString(); }
  void foto(const char* passo) { u.fotografa(QLatin1String(passo)); }
  static QString testo(QWidget* campo) {
    if (auto* e = qobject_cast<QLineEdit*>(campo)) return e->text();
    if (auto* c = qobject_cast<QComboBox*>(campo)) return c->currentText();
    if (auto* s = qobject_cast<QAbstractSpinBox*>(campo)) return s->text();
    return {};
  }
  QVariant leggi(const QString& sql, const QVariantList& valori = {}) {
    QString e;
    const QVariant v = LeggiSuArchivio(GetParam(), archivio, sql, valori, &e);
    EXPECT_TRUE(e.isEmpty()) << e.toStdString();
    return v;
  }
  qint64 centesimi(const QString& sql, const QVariantList& valori = {}) { return qRound64(leggi(sql, valori).toDouble() * 100); }
  // Signed in as MARCO; the subjects' list on show.
  shell::MainForm* entra() {
    programma = Avvia();
    shell::MainForm& f = programma->main();
    EXPECT_TRUE(testsupport::attendiFinche([&] { return !f.TimerINIZIO->isActive(); }));
    if (!Accedi(u, f, QStringLiteral("DEMO"))) {
      ADD_FAILURE() << "accesso " << messaggi();
      return nullptr;
    }
    return &f;
  }
  // The subject's row of the list clicked: its card beside it.
  bool scheda(const QString& testoRiga, const QString& colonna = kCognome) {
    QAbstractItemView* soggetti = u.griglia(kCognome);
    if (!soggetti) return false;
    if (!testsupport::attendiFinche([&] { return soggetti->model() && soggetti->model()->rowCount() > 0; })) return false;
    return u.cliccaCella(soggetti, u.cella(soggetti, colonna, testoRiga));
  }
  // The invoice-data wizard from the tools menu, its fourth quarter of 2018, the issued
  // documents only, "Fine" clicked: `risposte` says first what its message boxes get.
  bool datiFatture(const std::function<void()>& risposte) {
    bool aperta = false;
    u.quandoAppare(
        [&] {
          aperta = true;
          u.scegli(QStringLiteral("Periodo:"), QStringLiteral("Quarto trimestre"));
          QAbstractButton* ricevute = u.pulsante(QStringLiteral("Dati fatture ricevute"));
          // On its box: the check box spans the group, its middle is empty.
          if (ricevute && ricevute->isChecked()) u.clicca(ricevute, QPoint(8, ricevute->height() / 2));
          EXPECT_TRUE(ricevute && !ricevute->isChecked());
          // The demonstration's letterhead has no VAT number.
          QWidget* piva = u.campo(QStringLiteral("Partita IVA:"));
          if (piva && testo(piva).isEmpty()) u.compila(piva, QStringLiteral("04812030965"));
          foto("periodo");
          u.clicca(QStringLiteral("Avanti"));
          foto("fatture");
          risposte();
          QPointer<QWidget> guida = u.finestra();
          u.clicca(QStringLiteral("Fine"));
          if (!testsupport::attendiFinche([&] { return !guida || !guida->isVisible(); }, 3000)) {
            foto("rimasta");
            u.clicca(QStringLiteral("Annulla"));
          }
        },
        QStringLiteral("Comunicazione dati fatture"));
    // The main window active again after what came before.
    testsupport::attendiFinche([this] { return programma->main().isActiveWindow() && !QApplication::activeModalWidget(); });
    if (!u.menu({QStringLiteral("Strumenti"), QStringLiteral("Comunicazione dati fatture (art. 4, comma 1, D.L. 193/2016) ...")}))
      return false;
    return u.attendiRisposte(30000) && aperta;
  }
  // The issued documents' files of the folder, by name.
  static QStringList fileEmesse() {
    return QDir(shared::TempPath).entryList({QStringLiteral("IT*_DF_*E.xml")}, QDir::Files, QDir::Name);
  }
  // The texts of an XML file's elements of that name, and its ProgressivoInvio.
  static QStringList elementi(const QString& file, const QString& nome) {
    QFile f(QDir(shared::TempPath).filePath(file));
    if (!f.open(QIODevice::ReadOnly)) return {QStringLiteral("(illeggibile)")};
    QXmlStreamReader r(&f);
    QStringList l;
    while (!r.atEnd())
      if (r.readNext() == QXmlStreamReader::StartElement && r.name() == nome) l << r.readElementText();
    return l;
  }
  static void valido(const QString& file) {
    xml::Schema s;
    QString e;
    ASSERT_TRUE(s.carica(QStringLiteral(QUORLEN_SOURCE_DIR "/../shared/data/agenzia/dat20/DatiFatturav2.0.xsd"), &e,
                         QStringLiteral(QUORLEN_SOURCE_DIR "/../shared/data/agenzia/dat20/catalog.xml")))
        << e.toStdString();
    QList<xml::ErroreXml> errori;
    EXPECT_TRUE(s.validaFile(QDir(shared::TempPath).filePath(file), &errori))
        << file.toStdString() << ": " << (errori.isEmpty() ? std::string() : errori.first().testo().toStdString());
  }
  // The subject of that code made a company on its card, with its name and, the first
  // time, its registered office; its row then left for another, so that it is written.
  bool ragioneSociale(const QString& codice, const QString& nome, bool sede) {
    if (!scheda(codice, QStringLiteral("Codice")) || !u.clicca(QStringLiteral("Anagrafica"))) return false;
    if (testo(u.campo(QStringLiteral("Natura:"))) != QStringLiteral("PERSONA GIURIDICA") &&
        !u.scegli(QStringLiteral("Natura:"), QStringLiteral("PERSONA GIURIDICA")))
      return false;
    if (!u.compila(QStringLiteral("Ragione sociale:"), nome)) return false;
    if (sede && !(u.compila(QStringLiteral("Sede legale in:"), QStringLiteral("Aosta")) &&
                  u.compila(QStringLiteral("Indirizzo:"), QStringLiteral("Via Roma")) &&
                  u.compila(QStringLiteral("Num. civico:"), QStringLiteral("3")) &&
                  u.compila(QStringLiteral("C.A.P.:"), QStringLiteral("11100"))))
      return false;
    foto("ragione-sociale");
    return scheda(QStringLiteral("Fabbri"));
  }
  // Every registered fee note of the demonstration agrees with its books: its total is
  // the sum of its VAT summary's taxable and VAT, and the debit side of its issue entry.
  void concordano() {
    for (const qint64 d : {1, 2}) {
      const qint64 totale = centesimi(QStringLiteral("SELECT TOTALEDOCUMENTO FROM FATTURE WHERE IDUNICO = ?"), {d});
      EXPECT_EQ(centesimi(QStringLiteral("SELECT SUM(IMPONIBILE + IMPORTOIVA) FROM RIEPILOGOIVA WHERE CODPARCELLA = ?"), {d}), totale)
          << d;
      EXPECT_EQ(centesimi(QStringLiteral("SELECT SUM(IMPORTO) FROM MOVIMENTI WHERE IDFATTURA = ? AND SEGNO = 'DARE' AND NUMERO = "
                                         "(SELECT MIN(NUMERO) FROM MOVIMENTI WHERE IDFATTURA = ?)"),
                          {d, d}),
                totale)
          << d;
    }
  }
  // The register of the issued documents on show, its grid.
  QAbstractItemView* registroFatture() {
    if (!u.clicca(QStringLiteral("Fatture e parcelle"))) return nullptr;
    QAbstractItemView* g = u.griglia(QStringLiteral("Intestazione"));
    if (!g || !testsupport::attendiFinche([&] { return g->isVisible() && g->model() && g->model()->rowCount() > 0; })) return nullptr;
    return g;
  }
  // The note of that client opened from the register by a double click on its row.
  bool apriNota(QAbstractItemView* registro, const QString& intestazione) {
    if (!u.doppioClicCella(registro, u.cella(registro, QStringLiteral("Intestazione"), intestazione))) return false;
    return testsupport::attendiFinche([&] {
      auto* editor = programma->main().foglioOspitato()->findChild<QWidget*>(QStringLiteral("ParcellaForm"));
      return editor && editor->isVisible();
    });
  }
  // The court tariff's estimation consultancy, an appraisal on 100.000,00, imported from
  // the lines' menu of the open note; the calculated fee as the window shows it.
  QString periziaDiEstimo(const QString& risposta) {
    QString calcolato;
    u.quandoAppare(
        [&] {
          u.clicca(QStringLiteral("Consulenza in materia di estimo"));
          u.compila(QStringLiteral("Valore complessivo stimato:"), QStringLiteral("100000"));
          u.scegli(QStringLiteral("Tipo di consulenza:"), QStringLiteral("Perizia"));
          u.clicca(QStringLiteral("Calcola"));
          calcolato = testo(u.campo(QStringLiteral("Importo calcolato:"))).trimmed();
          foto("estimo");
          u.clicca(QStringLiteral("Importa"));
        },
        QStringLiteral("Tariffario D.M. 30 maggio 2002"));
    u.rispondi(risposta, QStringLiteral("La parcella n. 2 del 23/10/2018 è registrata in contabilità con il movimento n. 2/2018"));
    EXPECT_TRUE(u.menuPulsante(QStringLiteral("▾"), {QStringLiteral("Preleva da tariffario"),
                                                      QStringLiteral("Tariffario Giudiziario (D.M. 30 maggio 2002)")}));
    EXPECT_TRUE(u.attendiRisposte()) << messaggi();
    return calcolato;
  }
  // A supplier's credit note appended from the purchases register's menu: the supplier
  // chosen from the subjects, dated 20/11/2018, one line of `importo` on the account at 22 %.
  bool notaDiCredito(QAbstractItemView* registro, const QString& fornitore, const QString& numero, const QString& conto,
                     const QString& importo) {
    bool editor = false;
    u.quandoAppare(
        [&] {
          editor = true;
          u.quandoAppare(
              [&] {
                u.compila(QStringLiteral("Ricerca veloce (su cognome o ragione sociale):"), fornitore, false);
                testsupport::attendiFinche([] { return false; }, 300);
                u.clicca(QStringLiteral("OK"));
              },
              QStringLiteral("Selezione soggett"));
          u.clicca(QStringLiteral("Seleziona fornitore da archivio soggetti"));
          u.compila(QStringLiteral("Data di registrazione:"), QStringLiteral("20/11/2018"));
          u.compila(QStringLiteral("Data del documento:"), QStringLiteral("20/11/2018"));
          u.compila(QStringLiteral("Numero del documento:"), numero);
          QAbstractItemView* righe = u.griglia(QStringLiteral("Importo, €"));
          if (!righe) return;
          u.scriviCella(righe, righe->model()->index(0, 0), conto);
          u.scriviCella(righe, righe->model()->index(0, 2), importo);
          u.scriviCella(righe, righe->model()->index(0, 3), QStringLiteral("22"));
          foto("nota-di-credito");
          // Negative amounts are asked about; a positive note's refund is offered, not yet
          // made: registered without a payment.
          if (importo.startsWith(QLatin1Char('-')))
            u.rispondi(QStringLiteral("OK"), QStringLiteral("Registrare la fattura con importo negativo?"));
          else
            u.quandoAppare(
              [&] {
                if (QAbstractButton* pagato = u.pulsante(QStringLiteral("Pagamento effettuato")); pagato && pagato->isChecked())
                  u.clicca(pagato, QPoint(8, pagato->height() / 2));
                foto("senza-pagamento");
                u.clicca(QStringLiteral("Conferma"));
              },
              QStringLiteral("Incasso nota di credito"));
          u.clicca(QStringLiteral("Registra"));
        },
        QStringLiteral("Dettaglio"));
    return u.menuContestuale(registro, u.cella(registro, QStringLiteral("Imponibile"), QStringLiteral("86,00")),
                             {QStringLiteral("Appendi nota di credito ...")}) &&
           u.attendiRisposte() && editor;
  }
  // The periodic VAT settlement's wizard from the tools menu, the fourth quarter of 2018
  // with a credit of 10.000,00 from the year before, "Fine" clicked; `risposte` says
  // first what its message boxes get. The amounts the second page shows, by field.
  QHash<QString, QString> liquidazione(const std::function<void()>& risposte) {
    QHash<QString, QString> visti;
    bool aperta = false;
    u.quandoAppare(
        [&] {
          aperta = true;
          QPointer<QWidget> guida = u.finestra();
          u.scegli(QStringLiteral("Trimestre:"), QStringLiteral("Quarto"));
          QWidget* piva = u.campo(QStringLiteral("Partita IVA:"));
          if (piva && testo(piva).isEmpty()) u.compila(piva, QStringLiteral("04812030965"));
          u.clicca(QStringLiteral("Avanti"));
          // In the credit column, right of the row's empty debit.
          u.compila(u.senzaTesto(QStringLiteral("EditCREDITOANNOPREC")), QStringLiteral("10000"));
          for (const char* nome : {"EditIVADOVUTA", "EditCREDITOANNOPREC", "EditIMPORTOACREDITO"})
            if (auto* e = guida->findChild<QLineEdit*>(QLatin1String(nome))) visti.insert(QLatin1String(nome), e->text());
          foto("liquidazione");
          risposte();
          u.clicca(QStringLiteral("Fine"));
          if (!testsupport::attendiFinche([&] { return !guida || !guida->isVisible(); }, 3000)) {
            foto("rimasta");
            u.clicca(QStringLiteral("Annulla"));
          }
        },
        QStringLiteral("Comunicazione liquidazioni periodiche"));
    testsupport::attendiFinche([this] { return programma->main().isActiveWindow() && !QApplication::activeModalWidget(); });
    EXPECT_TRUE(u.menu({QStringLiteral("Strumenti"), QStringLiteral("Comunicazione liquidazioni periodiche I.V.A. ...")}));
    EXPECT_TRUE(u.attendiRisposte(30000)) << messaggi();
    EXPECT_TRUE(aperta);
    return visti;
  }
  // A save dialog answered as a person does: the name typed into its field, then Enter.
  void salvaCome(const QString& file) {
    u.quandoAppare([this, file] {
      auto* d = qobject_cast<QFileDialog*>(u.finestra());
      ASSERT_NE(d, nullptr) << u.titolo().toStdString();
      foto("salva");
      auto* nome = d->findChild<QLineEdit*>(QStringLiteral("fileNameEdit"));
      ASSERT_NE(nome, nullptr);
      ASSERT_TRUE(u.compila(nome, file, false));
      u.premi(Qt::Key_Return);
    });
  }

  Installazione inst{Installazione::Messaggi::Veri};
  Utente u;
  QString archivio;
  QStringList aperti;
  std::unique_ptr<shell::Programma> programma;
};

// Fabbri Elisabetta's fee note 1/2018, from her card's documents: fees 300,00, fund
// 5 % 15,00, taxable 315,00, VAT 22 % 69,30, art. 15 advances 40,02 outside VAT, total
// 424,32; no exempt nor out-of-scope amount, whose cells the grid leaves empty.
TEST_P(PercorsoConti, DocumentiDelClienteEsportati) {
  shell::MainForm* f = entra();
  ASSERT_NE(f, nullptr);
  ASSERT_TRUE(scheda(QStringLiteral("Fabbri"))) << messaggi();
  ASSERT_TRUE(u.clicca(QStringLiteral("Fatture e preventivi")));
  QAbstractItemView* documenti = u.griglia(QStringLiteral("Totale doc."));
  ASSERT_NE(documenti, nullptr);
  ASSERT_TRUE(testsupport::attendiFinche([&] { return documenti->model() && documenti->model()->rowCount() > 0; }));
  foto("documenti");
  const QString file = inst.percorso(QStringLiteral("temp/fatture-fabbri.xlsx"));
  salvaCome(file);
  // The decimal columns are formatted after the workbook is written, under a progress window.
  bool formato = false;
  u.quandoAppare(
      [&] {
        formato = true;
        foto("formato");
      },
      QStringLiteral("Esportazione in formato Excel"));
  ASSERT_TRUE(u.menuContestuale(documenti, u.cella(documenti, QStringLiteral("Totale doc."), QStringLiteral("424,32")),
                                {QStringLiteral("Esporta elenco fatture in formato Excel ...")}));
  ASSERT_TRUE(u.attendiRisposte()) << messaggi();
  EXPECT_TRUE(formato);
  sheet::CartellaXlsx x;
  QString e;
  ASSERT_TRUE(x.apri(file, &e)) << e.toStdString();
  // Columns A..K: date, kind, number, number, taxable, exempt, excluded, out of scope, VAT, total, balance.
  EXPECT_EQ(x.valore(0, 5).toString(), QStringLiteral("Esente IVA"));
  EXPECT_EQ(x.valore(0, 7).toString(), QStringLiteral("Non sogg. ad IVA"));
  EXPECT_EQ(x.valore(0, 9).toString(), QStringLiteral("Totale doc."));
  ASSERT_EQ(x.ultimaRiga(), 1);
  EXPECT_FALSE(x.valore(1, 5).isValid()) << x.valore(1, 5).toString().toStdString();
  EXPECT_FALSE(x.valore(1, 7).isValid()) << x.valore(1, 7).toString().toStdString();
  const struct {
    int colonna;
    double atteso;
  } importi[] = {{4, 315.00}, {6, 40.02}, {8, 69.30}, {9, 424.32}};
  for (const auto& i : importi) {
    EXPECT_EQ(x.valore(1, i.colonna).typeId(), QMetaType::Double) << i.colonna;
    EXPECT_DOUBLE_EQ(x.valore(1, i.colonna).toDouble(), i.atteso) << i.colonna;
  }
}


// Sartori Barbara, client of note 2/2018, made a company of a name full of marks the
// agency's character set lacks, first with no registered office (refused, the message
// says what is missing), then with one: the file carries them as its plain look-alikes
// (« » and the dash as ' and -, the colon dropped, € as E) and passes the schema. A
// second file that day asks before replacing the first; No keeps both, apart in name
// and ProgressivoInvio. A name longer than the schema's 80 characters makes no file.
TEST_P(PercorsoConti, DatiFattureDalWizard) {
  shell::MainForm* f = entra();
  ASSERT_NE(f, nullptr);
  const QString alfa = QStringLiteral("Società «Alfa» & C. – n° 5: €10");
  const qint64 cliente =
      leggi(QStringLiteral("SELECT CODICECLIENTE FROM FATTURE WHERE ANNO = 2018 AND NUMDOCUMENTO = 2 AND "
                           "TIPODOCUMENTO = 'Parcella emessa'"))
          .toLongLong();
  // The list shows the subject's own code.
  const QString codice = leggi(QStringLiteral("SELECT CODICEUTENTE FROM SOGGETTI WHERE CODICE = ?"), {cliente}).toString();
  // A company with no registered office: refused, the message names the address it lacks.
  ASSERT_TRUE(ragioneSociale(codice, alfa, false)) << messaggi();
  ASSERT_TRUE(datiFatture([&] { u.rispondi(QStringLiteral("OK"), QStringLiteral("dove è atteso Indirizzo")); })) << messaggi();
  EXPECT_TRUE(fileEmesse().isEmpty());
  ASSERT_TRUE(ragioneSociale(codice, alfa, true)) << messaggi();
  EXPECT_EQ(leggi(QStringLiteral("SELECT COGNOME_RAGSOC FROM SOGGETTI WHERE CODICE = ?"), {cliente}).toString(), alfa);
  EXPECT_EQ(leggi(QStringLiteral("SELECT NATURA FROM SOGGETTI WHERE CODICE = ?"), {cliente}).toString(),
            QStringLiteral("PERSONA GIURIDICA"));
  ASSERT_TRUE(fileEmesse().isEmpty());
  ASSERT_TRUE(datiFatture([&] { u.rispondi(QStringLiteral("No"), QStringLiteral("è stato creato in")); })) << messaggi();
  const QStringList primo = fileEmesse();
  ASSERT_EQ(primo.size(), 1) << messaggi();
  valido(primo.first());
  EXPECT_TRUE(elementi(primo.first(), QStringLiteral("Denominazione")).contains(QStringLiteral("SOCIETÀ 'ALFA' & C. - N° 5 E10")))
      << elementi(primo.first(), QStringLiteral("Denominazione")).join(QLatin1Char('|')).toStdString();
  {
    QFile grezzo(QDir(shared::TempPath).filePath(primo.first()));
    ASSERT_TRUE(grezzo.open(QIODevice::ReadOnly));
    EXPECT_TRUE(QString::fromUtf8(grezzo.readAll()).contains(QStringLiteral("SOCIETÀ 'ALFA' &amp; C. - N° 5 E10")));
  }

  // The same day again: asked, No, a file of its own beside the first.
  ASSERT_TRUE(datiFatture([&] {
    u.rispondi(QStringLiteral("No"), QStringLiteral("Il file ") + primo.first() + QStringLiteral(" esiste già. Sostituirlo?"));
    u.rispondi(QStringLiteral("No"), QStringLiteral("è stato creato in"));
  })) << messaggi();
  const QStringList due = fileEmesse();
  ASSERT_EQ(due.size(), 2) << messaggi();
  EXPECT_TRUE(due.contains(primo.first()));
  QStringList progressivi;
  for (const QString& x : due) {
    valido(x);
    progressivi << elementi(x, QStringLiteral("ProgressivoInvio"));
    EXPECT_TRUE(x.endsWith(QStringLiteral("_DF_") + progressivi.last() + QStringLiteral(".xml"))) << x.toStdString();
  }
  ASSERT_EQ(progressivi.size(), 2);
  EXPECT_NE(progressivi.at(0), progressivi.at(1));

  // 90 characters: refused with the element and the reason, no file, nothing said made.
  const QString lungo = QStringLiteral("Costruzioni ") + QString(78, QLatin1Char('A'));
  ASSERT_EQ(lungo.size(), 90);
  ASSERT_TRUE(ragioneSociale(codice, lungo, false)) << messaggi();
  const int detti = int(u.messaggi().size());
  ASSERT_TRUE(datiFatture([&] { u.rispondi(QStringLiteral("OK"), QStringLiteral("Elemento Denominazione")); })) << messaggi();
  EXPECT_EQ(fileEmesse(), due);
  const QStringList nuovi = u.messaggi().mid(detti);
  ASSERT_EQ(nuovi.size(), 1) << messaggi();
  EXPECT_TRUE(nuovi.last().contains(QStringLiteral("non è stato creato"))) << nuovi.last().toStdString();
  EXPECT_TRUE(nuovi.last().contains(QStringLiteral("80"))) << nuovi.last().toStdString();
  for (const QString& m : nuovi) EXPECT_FALSE(m.contains(QStringLiteral("è stato creato in"))) << m.toStdString();
}


// Note 2/2018 (fees 550,00, fund 5 % 27,50, taxable 577,50, VAT 127,05, total 704,55,
// entry 2018/2) takes the court tariff's estimation consultancy on 100.000,00. By hand
// from table 5.D00.03, the maximum: 5.164,57 × 2,0685 % + 5.164,57 × 1,8790 % +
// 15.493,70 × 1,6895 % + 25.822,85 × 1,1211 % + 48.354,31 × 0,7579 % = 1.121,61.
// Refused, nothing moves. Accepted: fees 1.671,61, fund 83,58, taxable 1.755,19, VAT
// 22 % 386,14, total 2.141,33 in the note, its balance, its summary and entry 2018/2,
// same number and date. Once 100,00 is collected the lines' tariffs are off.
TEST_P(PercorsoConti, TariffaSuNotaRegistrata) {
  shell::MainForm* f = entra();
  ASSERT_NE(f, nullptr);
  const QString importo = QStringLiteral("SELECT %1 FROM FATTURE WHERE IDUNICO = 2");
  const QString riepilogo = QStringLiteral("SELECT SUM(%1) FROM RIEPILOGOIVA WHERE CODPARCELLA = 2");
  const QString movimento = QStringLiteral("SELECT SUM(IMPORTO) FROM MOVIMENTI WHERE ANNO = 2018 AND NUMERO = 2 AND SEGNO = '%1'");
  const int righe = leggi(QStringLiteral("SELECT COUNT(*) FROM DETTAGLI WHERE PARCELLA = 2")).toInt();
  QAbstractItemView* registro = registroFatture();
  ASSERT_NE(registro, nullptr) << messaggi();
  ASSERT_TRUE(apriNota(registro, QStringLiteral("Sartori Barbara"))) << messaggi();
  foto("nota");

  EXPECT_EQ(periziaDiEstimo(QStringLiteral("No")), QStringLiteral("1.121,61"));
  EXPECT_EQ(leggi(QStringLiteral("SELECT COUNT(*) FROM DETTAGLI WHERE PARCELLA = 2")).toInt(), righe);
  EXPECT_EQ(centesimi(importo.arg(QStringLiteral("TOTALEDOCUMENTO"))), 70455);
  EXPECT_EQ(centesimi(importo.arg(QStringLiteral("SALDO"))), 70455);
  EXPECT_EQ(centesimi(riepilogo.arg(QStringLiteral("IMPONIBILE"))), 57750);
  EXPECT_EQ(centesimi(riepilogo.arg(QStringLiteral("IMPORTOIVA"))), 12705);
  EXPECT_EQ(centesimi(movimento.arg(QStringLiteral("DARE"))), 70455);
  EXPECT_EQ(centesimi(movimento.arg(QStringLiteral("AVERE"))), 70455);
  concordano();
  foto("rifiutata");

  EXPECT_EQ(periziaDiEstimo(QStringLiteral("Sì")), QStringLiteral("1.121,61"));
  EXPECT_EQ(leggi(QStringLiteral("SELECT COUNT(*) FROM DETTAGLI WHERE PARCELLA = 2")).toInt(), righe + 1);
  EXPECT_EQ(centesimi(importo.arg(QStringLiteral("COMPENSONETTO"))), 167161);
  EXPECT_EQ(centesimi(importo.arg(QStringLiteral("TOTALECASSA"))), 8358);
  EXPECT_EQ(centesimi(importo.arg(QStringLiteral("IMPONIBILE_IVA"))), 175519);
  EXPECT_EQ(centesimi(importo.arg(QStringLiteral("TOTALEIVA"))), 38614);
  EXPECT_EQ(centesimi(importo.arg(QStringLiteral("TOTALEDOCUMENTO"))), 214133);
  EXPECT_EQ(centesimi(importo.arg(QStringLiteral("SALDO"))), 214133);
  EXPECT_EQ(leggi(importo.arg(QStringLiteral("NUMDOCUMENTO"))).toInt(), 2);
  EXPECT_EQ(leggi(importo.arg(QStringLiteral("DATA"))).toDate(), QDate(2018, 10, 23));
  EXPECT_EQ(centesimi(riepilogo.arg(QStringLiteral("IMPONIBILE"))), 175519);
  EXPECT_EQ(centesimi(riepilogo.arg(QStringLiteral("IMPORTOIVA"))), 38614);
  EXPECT_EQ(centesimi(movimento.arg(QStringLiteral("DARE"))), 214133);
  EXPECT_EQ(centesimi(movimento.arg(QStringLiteral("AVERE"))), 214133);
  EXPECT_EQ(leggi(QStringLiteral("SELECT MIN(DATA) FROM MOVIMENTI WHERE ANNO = 2018 AND NUMERO = 2")).toDate(), QDate(2018, 10, 23));
  EXPECT_EQ(leggi(QStringLiteral("SELECT MIN(NUMERO) FROM MOVIMENTI WHERE IDFATTURA = 2")).toInt(), 2);
  concordano();
  foto("riscritta");

  // 100,00 collected from the register's row menu.
  ASSERT_TRUE(u.clicca(QStringLiteral("Torna al registro parcelle emesse")));
  ASSERT_TRUE(testsupport::attendiFinche([&] { return registro->isVisible(); })) << messaggi();
  bool incasso = false;
  u.quandoAppare(
      [&] {
        incasso = true;
        u.compila(QStringLiteral("Importo incassato:"), QStringLiteral("100,00"));
        foto("incasso");
        u.clicca(QStringLiteral("Conferma"));
      },
      QStringLiteral("Incasso parcella"));
  ASSERT_TRUE(u.menuContestuale(registro, u.cella(registro, QStringLiteral("Intestazione"), QStringLiteral("Sartori Barbara")),
                                {QStringLiteral("Incasso parcella ...")}));
  ASSERT_TRUE(u.attendiRisposte()) << messaggi();
  ASSERT_TRUE(incasso);
  EXPECT_EQ(centesimi(importo.arg(QStringLiteral("SALDO"))), 204133);
  concordano();
  // Reopened: the amounts are read-only, the note says why and how to correct them.
  ASSERT_TRUE(apriNota(registro, QStringLiteral("Sartori Barbara"))) << messaggi();
  foto("bloccata");
  bool avviso = false;
  for (auto* l : programma->main().foglioOspitato()->findChildren<QLabel*>())
    if (l->isVisible() && l->text().contains(QStringLiteral("nota di credito"))) avviso = true;
  EXPECT_TRUE(avviso);
  u.falliscoSuRifiuto(false);
  EXPECT_FALSE(u.menuPulsante(QStringLiteral("▾"), {QStringLiteral("Preleva da tariffario"),
                                                     QStringLiteral("Tariffario Giudiziario (D.M. 30 maggio 2002)")}));
  EXPECT_FALSE(u.ultimoRifiuto().isEmpty());
  EXPECT_EQ(u.lasciaAttese(), 0);
  // Nor does the main toolbar's line command add to it.
  const int prima = leggi(QStringLiteral("SELECT COUNT(*) FROM DETTAGLI WHERE PARCELLA = 2")).toInt();
  if (QAbstractButton* inserisci = u.pulsante(QStringLiteral("Inserisci")); inserisci && inserisci->isEnabled()) {
    u.clicca(inserisci);
    u.lasciaAttese();
    foto("inserisci");
  }
  u.falliscoSuRifiuto(true);
  EXPECT_EQ(leggi(QStringLiteral("SELECT COUNT(*) FROM DETTAGLI WHERE PARCELLA = 2")).toInt(), prima) << messaggi();
  EXPECT_EQ(centesimi(importo.arg(QStringLiteral("TOTALEDOCUMENTO"))), 214133);
  concordano();
}


// The suppliers' registry of 2018: the demonstration's purchases of 86,00 + 18,92 and
// 96,13 + 21,15, each supplier then sending a credit note, one typed with positive
// amounts (10,00 at 22 %: 2,20) and one with negative ones (−20,00: −4,40). Each lowers
// its supplier's sums by its magnitude: 76,00 / 16,72 / 92,72 and 76,13 / 16,75 / 92,88.
TEST_P(PercorsoConti, AnagraficaFornitoriConNoteDiCredito) {
  shell::MainForm* f = entra();
  ASSERT_NE(f, nullptr);
  ASSERT_TRUE(u.clicca(QStringLiteral("Contabilità ordinaria")));
  ASSERT_TRUE(u.clicca(QStringLiteral("Registro I.V.A. acquisti")));
  QAbstractItemView* registro = u.griglia(QStringLiteral("Imponibile"));
  ASSERT_NE(registro, nullptr);
  ASSERT_TRUE(notaDiCredito(registro, QStringLiteral("ENERGIA TIRRENA"), QStringLiteral("NC1"), QStringLiteral("03.03.04"),
                            QStringLiteral("10,00")))
      << messaggi();
  ASSERT_TRUE(notaDiCredito(registro, QStringLiteral("TELEFONIA ALPINA"), QStringLiteral("NC2"), QStringLiteral("03.03.01"),
                            QStringLiteral("-20,00")))
      << messaggi();
  // One stored positive, one negative.
  const QString nota = QStringLiteral("SELECT TOTALEDOCUMENTO FROM FATTURE WHERE TIPODOCUMENTO = 'Nota di credito da fornitore' AND "
                                      "NUMEROFATTURAPASSIVA = ?");
  EXPECT_EQ(centesimi(nota, {QStringLiteral("NC1")}), 1220);
  EXPECT_EQ(centesimi(nota, {QStringLiteral("NC2")}), -2440);
  bool dialogo = false;
  u.quandoAppare(
      [&] {
        dialogo = true;
        u.scegli(QStringLiteral("Selezione tipologia:"), QStringLiteral("FORNITORI"));
        foto("anagrafica");
        u.clicca(QStringLiteral("Stampa"));
      },
      QStringLiteral("Stampa anagrafica clienti fornitori"));
  ASSERT_TRUE(u.menu({QStringLiteral("Stampe"), QStringLiteral("Stampa anagrafica clienti fornitori ...")}));
  ASSERT_TRUE(u.attendiRisposte()) << messaggi();
  ASSERT_TRUE(dialogo);
  ASSERT_EQ(aperti.size(), 1) << messaggi();
  pdf::TestoPdf pdf;
  ASSERT_TRUE(pdf.apri(aperti.first())) << aperti.first().toStdString();
  const QString t = pdf.testoDocumento(pdf::FormaTesto::Semplice).simplified();
  for (const char* atteso : {"ELENCO FORNITORI", "76,00 16,72 92,72", "76,13 16,75 92,88"})
    EXPECT_TRUE(t.contains(QString::fromUtf8(atteso))) << atteso << "\n" << t.toStdString();
}


// The fourth quarter of 2018 owes 156,28 of VAT (the demonstration's settlement); a
// credit of 10.000,00 from the year before leaves 9.843,72 to carry, both shown with
// their thousands point and written in the agency's form. A second file that day asks
// before replacing the first; No keeps both, each valid, each named apart.
TEST_P(PercorsoConti, LiquidazioneDalWizard) {
  shell::MainForm* f = entra();
  ASSERT_NE(f, nullptr);
  const QStringList filtro{QStringLiteral("IT*_LI_*.xml")};
  ASSERT_TRUE(QDir(shared::TempPath).entryList(filtro, QDir::Files).isEmpty());
  const QHash<QString, QString> visti =
      liquidazione([&] { u.rispondi(QStringLiteral("OK"), QStringLiteral("è stato creato in")); });
  EXPECT_EQ(visti.value(QStringLiteral("EditIVADOVUTA")), QStringLiteral("156,28"));
  EXPECT_EQ(visti.value(QStringLiteral("EditCREDITOANNOPREC")), QStringLiteral("10.000,00"));
  EXPECT_EQ(visti.value(QStringLiteral("EditIMPORTOACREDITO")), QStringLiteral("9.843,72"));
  const QStringList primo = QDir(shared::TempPath).entryList(filtro, QDir::Files);
  ASSERT_EQ(primo.size(), 1) << messaggi();
  const auto valida = [](const QString& file) {
    xml::Schema s;
    QString e;
    ASSERT_TRUE(s.carica(QStringLiteral(QUORLEN_SOURCE_DIR "/../shared/data/agenzia/ivp18/ivp/2018/fornituraIvp_2018_v1.xsd"), &e))
        << e.toStdString();
    QList<xml::ErroreXml> errori;
    EXPECT_TRUE(s.validaFile(QDir(shared::TempPath).filePath(file), &errori))
        << file.toStdString() << ": " << (errori.isEmpty() ? std::string() : errori.first().testo().toStdString());
  };
  valida(primo.first());
  EXPECT_EQ(elementi(primo.first(), QStringLiteral("CreditoAnnoPrecedente")), QStringList{QStringLiteral("10000,00")});
  EXPECT_EQ(elementi(primo.first(), QStringLiteral("ImportoACredito")), QStringList{QStringLiteral("9843,72")});

  liquidazione([&] {
    u.rispondi(QStringLiteral("No"), QStringLiteral("Il file ") + primo.first() + QStringLiteral(" esiste già. Sostituirlo?"));
    u.rispondi(QStringLiteral("OK"), QStringLiteral("è stato creato in"));
  });
  const QStringList due = QDir(shared::TempPath).entryList(filtro, QDir::Files);
  ASSERT_EQ(due.size(), 2) << messaggi();
  EXPECT_TRUE(due.contains(primo.first()));
  for (const QString& x : due) valida(x);
}


// A factor of 0,3 in this installation's court tariff for business valuations: on
// 10.000,00 the consultancy brackets give a maximum of 848,65 (the tariff's own test),
// × 0,3 = 254,595, shown and imported alike as 254,60.
TEST_P(PercorsoConti, TariffaArrotondataComeImportata) {
  {
    db::Session sistema(QStringLiteral("sistema-prova"));
    QString e;
    ASSERT_TRUE(sistema.openFile(inst.percorso(QStringLiteral("sistema/sistema.db")), &e)) << e.toStdString();
    ASSERT_TRUE(sistema.execute(QStringLiteral("UPDATE GIUDVOCI SET PERCAUM1 = 0.3 WHERE VOCE = 12"), {}, &e)) << e.toStdString();
  }
  shell::MainForm* f = entra();
  ASSERT_NE(f, nullptr);
  QAbstractItemView* registro = registroFatture();
  ASSERT_NE(registro, nullptr) << messaggi();
  ASSERT_TRUE(apriNota(registro, QStringLiteral("Fabbri Elisabetta"))) << messaggi();
  const QString voce = QStringLiteral("Valutazione di aziende, enti patrimoniali, situazioni aziendali");
  QString calcolato, massimo;
  u.quandoAppare(
      [&] {
        u.clicca(voce);
        u.compila(QStringLiteral("Valore complessivo stimato:"), QStringLiteral("10000"));
        u.clicca(QStringLiteral("Calcola"));
        calcolato = testo(u.campo(QStringLiteral("Importo calcolato:"))).trimmed();
        massimo = testo(u.campo(QStringLiteral("Onorario massimo:"))).trimmed();
        foto("aziende");
        u.clicca(QStringLiteral("Importa"));
      },
      QStringLiteral("Tariffario D.M. 30 maggio 2002"));
  // Note 1 is registered: its books follow the new line.
  u.rispondi(QStringLiteral("Sì"), QStringLiteral("La parcella n. 1 del 09/10/2018 è registrata in contabilità"));
  ASSERT_TRUE(u.menuPulsante(QStringLiteral("▾"), {QStringLiteral("Preleva da tariffario"),
                                                    QStringLiteral("Tariffario Giudiziario (D.M. 30 maggio 2002)")}));
  ASSERT_TRUE(u.attendiRisposte()) << messaggi();
  EXPECT_EQ(calcolato, QStringLiteral("254,60"));
  EXPECT_EQ(massimo, QStringLiteral("254,60"));
  const QString riga = QStringLiteral("SELECT %1 FROM DETTAGLI WHERE PARCELLA = 1 AND TIPO = 5");
  EXPECT_EQ(centesimi(riga.arg(QStringLiteral("COMPENSOLORDO"))), 25460);
  // The line's text says the same maximum (the minimum: 423,91 × 0,3 = 127,173).
  EXPECT_TRUE(leggi(riga.arg(QStringLiteral("DESCRIZIONE"))).toString().contains(QStringLiteral("Minimo (127,17); Massimo (254,60)")))
      << leggi(riga.arg(QStringLiteral("DESCRIZIONE"))).toString().toStdString();
  foto("importata");
}

}  // namespace

QUORLEN_SU_OGNI_MOTORE(PercorsoConti);
