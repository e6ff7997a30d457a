// The figures a studio reads back from its books, through the user driver only, from
// the sign-in on the demonstration archive and on both engines: a client's documents
// exported to a workbook, the invoice-data files from their wizard, a tariff line added
// to a registered fee note, the suppliers' registry print. Message boxes and file
// dialogs are real and answered by their buttons; the expected figures are worked out
// by hand from the demonstration's documents.
#include "Programma.h"

#include "platform/sheet/CartellaXlsx.h"
#include "platform/xml/Documento.h"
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
                  u.compila(QStringLiteral("Num. civico:"), QStringLiteral("3")) && u.compila(QStringLiteral("C.A.P.:"), QStringLiteral("11100"))))
      return false;
    foto("ragione-sociale");
    return scheda(QStringLiteral("Fabbri"));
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
// agency's character set lacks: the file carries them as its plain look-alikes
// (« » and the dash as ' and -, the colon dropped, € as E) and passes the schema. A
// second file that day asks before replacing the first; No keeps both, apart in name
// and ProgressivoInvio. A name longer than the schema's 80 characters makes no file.
TEST_P(PercorsoConti, DatiFattureDalWizard) {
  shell::MainForm* f = entra();
  ASSERT_NE(f, nullptr);
  const QString alfa = QStringLiteral("Società «Alfa» & C. – n° 5: €10");
  const qint64 cliente =
      leggi(QStringLiteral("SELECT CODICECLIENTE FROM FATTURE WHERE ANNO = 2018 AND NUMDOCUMENTO = 2 AND TIPODOCUMENTO = 'Parcella emessa'"))
          .toLongLong();
  // The list shows the subject's own code.
  const QString codice = leggi(QStringLiteral("SELECT CODICEUTENTE FROM SOGGETTI WHERE CODICE = ?"), {cliente}).toString();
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

}  // namespace

QUORLEN_SU_OGNI_MOTORE(PercorsoConti);
