// The built-in practice kinds, the valuation, the property prints and the F23 banks
// from the real main window, on the demonstration archive and on both engines,
// through the user driver on real message boxes: the new-practice wizard offers the
// valuation, lease and succession types the archive got at its creation; an archive
// made without them imports them from File > Tabelle > Pratiche; the File menu's bank
// table gets a bank; practice 0002/2018's worksheet and property workbook from its
// properties page; a valuation practice's popup prints; a lease practice takes the
// bank typed before; the OMI values of a valuation's properties from the zones of
// the consultation site and the semester's published copy; a DOCFA date refused by
// its message and kept. Each step leaves a picture of the whole screen.
#include "Programma.h"

#include "platform/db/Session.h"
#include "platform/settings/ImpostazioniInstallazione.h"
#include "platform/pdf/TestoPdf.h"
#include "platform/sheet/CartellaXlsx.h"
#include "practices/economia/PaginaPerizia.h"
#include "practices/economia/QuotazioniOMI.h"
#include "practices/economia/ZoneOMI.h"
#include "shared/dati/FileSistema.h"
#include "shared/dati/Globali.h"
#include "shell/MainForm.h"
#include "support/Archivi.h"
#include "support/Attesa.h"
#include "support/ServerDiProva.h"
#include "support/Utente.h"

#include <QAbstractButton>
#include <QAbstractItemView>
#include <QComboBox>
#include <QApplication>
#include <QCoreApplication>
#include <QDir>
#include <QLineEdit>
#include <QLabel>
#include <QPointer>
#include <QTemporaryDir>
#include <QTabWidget>
#include <QToolBar>
#include <QTreeWidget>
#include <QUrl>

using namespace primogiorno;
using testsupport::Utente;

namespace {

const char* const kTipi[] = {"Perizia di stima immobile", "Registrazione contratto di locazione", "Dichiarazione di successione",
                             "Dichiarazione di successione con testamento"};
const char* const kPacchetti[] = {"TIPOLOGIA_PERIZIA.ITR", "TIPOLOGIA_LOCAZIONE.ITR", "TIPOLOGIA_SUCCESSIONE.ITR",
                                  "TIPOLOGIA_SUCCESSIONE_TESTAMENTO.ITR"};

class PercorsoPerizia : public ::testing::TestWithParam<db::Engine> {
 protected:
  void SetUp() override {
    QUORLEN_RICHIEDI_MOTORE(GetParam());
    ASSERT_TRUE(inst.ok()) << inst.errore().toStdString();
    QString e;
    ASSERT_TRUE(CreaArchivioDimostrativo(GetParam(), inst, &archivio, &e)) << e.toStdString();
    shared::ImpostaApritoreUrl([this](const QUrl& indirizzo) {
      aperti << indirizzo.toLocalFile();
      return true;
    });
  }
  void TearDown() override {
    practices::TlsConsultazioneOMI() = {};
    shared::ImpostaApritoreUrl({});
    programma.reset();
    if (GetParam() == db::Engine::PostgreSQL && !archivio.isEmpty()) EliminaArchivioServer(archivio);
  }
  std::string messaggi() const { return u.messaggi().join(QLatin1Char('|')).toStdString(); }
  QVariant leggi(const QString& sql, const QVariantList& valori = {}) {
    QString e;
    const QVariant v = LeggiSuArchivio(GetParam(), archivio, sql, valori, &e);
    EXPECT_TRUE(e.isEmpty()) << e.toStdString();
    return v;
  }
  shell::MainForm& accedi() {
    programma = Avvia();
    shell::MainForm& f = programma->main();
    EXPECT_TRUE(testsupport::attendiFinche([&] { return !f.TimerINIZIO->isActive(); }));
    EXPECT_TRUE(Accedi(u, f, QStringLiteral("DEMO"))) << messaggi();
    return f;
  }
  bool editorAperto(shell::MainForm& f) {
    return testsupport::attendiFinche([&] {
      auto* e = f.foglioOspitato() ? f.foglioOspitato()->findChild<QWidget*>(QStringLiteral("PanelEDITORPRATICA")) : nullptr;
      return e && e->isVisible();
    });
  }
  // The register from the navigation, its grid clicked so that "Appendi" reaches it.
  void registro(shell::MainForm& f) {
    if (auto* torna = f.foglioOspitato() ? f.foglioOspitato()->findChild<QWidget*>(QStringLiteral("LabelTORNA")) : nullptr;
        torna && torna->isVisible()) {
      ASSERT_TRUE(u.clicca(torna));
    } else {
      ASSERT_TRUE(u.clicca(QStringLiteral("Registro pratiche"), u.senzaTesto(QStringLiteral("NavBarMAIN"))));
    }
    ASSERT_TRUE(testsupport::attendiFinche([&] {
      return f.foglioOspitato() && f.foglioOspitato()->windowTitle() == QStringLiteral("Registro pratiche") && f.foglioOspitato()->isVisible();
    })) << messaggi();
    QAbstractItemView* g = u.griglia(QStringLiteral("Codice archivio"));
    ASSERT_NE(g, nullptr);
    ASSERT_TRUE(testsupport::attendiFinche([&] { return g->isVisible() && g->model() && g->model()->rowCount() > 0; }));
    ASSERT_TRUE(u.clicca(g->viewport()));
  }
  // The wizard's tree of types, as it shows them.
  QStringList tipiDellaGuida() {
    QStringList tipi;
    if (auto* albero = u.finestra()->findChild<QTreeWidget*>())
      for (QTreeWidgetItemIterator i(albero); *i; ++i) tipi << (*i)->text(0);
    return tipi;
  }
  // A new practice of that type through the wizard; its id, 0 when none was made.
  qint64 nuovaPratica(shell::MainForm& f, const QString& tipo, const QString& nome) {
    registro(f);
    const qint64 prima = leggi(QStringLiteral("SELECT MAX(IDUNICO) FROM PRATICHE")).toLongLong();
    u.quandoAppare(
        [&] {
          QPointer<QWidget> guida = u.finestra();
          u.clicca(tipo);
          u.clicca(QStringLiteral("Avanti >"));
          u.compila(QStringLiteral("Nome della nuova pratica:"), nome, false);
          u.clicca(QStringLiteral("Fine"));
          if (guida && guida->isVisible()) u.clicca(QStringLiteral("Annulla"));
        },
        QStringLiteral("Creazione nuova pratica"));
    if (!u.clicca(QStringLiteral("Appendi"))) return 0;
    const qint64 id = leggi(QStringLiteral("SELECT MAX(IDUNICO) FROM PRATICHE")).toLongLong();
    return id > prima && editorAperto(f) ? id : 0;
  }
  // File > Tabelle > Pratiche > "Importa tipologia di pratica ...", the package's
  // path typed into the file dialog, the message answered.
  void importa(const QString& pacchetto, const QString& messaggio) {
    u.quandoAppare(
        [&] {
          u.scrivi(pacchetto);
          u.premi(Qt::Key_Return);
        },
        QStringLiteral("Importa tipologia di pratica"));
    u.rispondi(QStringLiteral("OK"), messaggio);
    // The main window comes back to the front once the last box closed.
    ASSERT_TRUE(testsupport::attendiFinche([] { return QApplication::activeModalWidget() == nullptr && QApplication::activeWindow(); }));
    ASSERT_TRUE(u.menu({QStringLiteral("File"), QStringLiteral("Tabelle"), QStringLiteral("Pratiche"),
                        QStringLiteral("Importa tipologia di pratica ...")}));
    ASSERT_TRUE(u.attendiRisposte()) << messaggi();
  }
  static QString testo(QWidget* campo) {
    if (auto* e = qobject_cast<QLineEdit*>(campo)) return e->text();
    if (auto* c = qobject_cast<QComboBox*>(campo)) return c->currentText();
    return {};
  }
  QString pacchetto(const char* nome) const { return QDir(shared::SystemPath).filePath(QLatin1String(nome)); }

  Installazione inst{Installazione::Messaggi::Veri};
  Utente u;
  QString archivio;
  std::unique_ptr<shell::Programma> programma;
  QStringList aperti;
};

TEST_P(PercorsoPerizia, TipologieIncluseNelNuovoArchivio) {
  shell::MainForm& f = accedi();
  registro(f);
  QStringList tipi;
  u.quandoAppare(
      [&] {
        tipi = tipiDellaGuida();
        u.fotografa(QStringLiteral("tipologie"));
        u.clicca(QStringLiteral("Annulla"));
      },
      QStringLiteral("Creazione nuova pratica"));
  ASSERT_TRUE(u.clicca(QStringLiteral("Appendi")));
  for (const char* t : kTipi) EXPECT_TRUE(tipi.contains(QString::fromUtf8(t))) << t << "\n" << tipi.join('|').toStdString();

  // The valuation opens on its own page.
  const qint64 perizia = nuovaPratica(f, QStringLiteral("Perizia di stima immobile"), QStringLiteral("Stima via Po"));
  ASSERT_GT(perizia, 0) << messaggi();
  EXPECT_EQ(leggi(QStringLiteral("SELECT TIPO FROM PRATICHE WHERE IDUNICO = ?"), {perizia}).toInt(), -8);
  EXPECT_EQ(leggi(QStringLiteral("SELECT METODOSTIMA FROM PRATICHE WHERE IDUNICO = ?"), {perizia}).toString(), QStringLiteral("1"));
  auto* schede = f.foglioOspitato()->findChild<QTabWidget*>(QStringLiteral("PageControlPRATICA"));
  ASSERT_NE(schede, nullptr);
  EXPECT_EQ(schede->tabText(schede->currentIndex()), QStringLiteral("Perizia di stima immobile "));
  u.fotografa(QStringLiteral("perizia"));

  // The lease gets its contract's defaults.
  const qint64 locazione = nuovaPratica(f, QStringLiteral("Registrazione contratto di locazione"), QStringLiteral("Locazione Bianchi"));
  ASSERT_GT(locazione, 0) << messaggi();
  EXPECT_EQ(leggi(QStringLiteral("SELECT TIPO FROM PRATICHE WHERE IDUNICO = ?"), {locazione}).toInt(), -1);
  EXPECT_EQ(leggi(QStringLiteral("SELECT COUNT(*) FROM AFFITTI WHERE IDPRATICA = ?"), {locazione}).toInt(), 1);
  const QString affitto = QStringLiteral("SELECT %1 FROM AFFITTI WHERE IDPRATICA = ?");
  const auto campo = [&](const char* c) { return leggi(affitto.arg(QLatin1String(c)), {locazione}); };
  EXPECT_EQ(campo("TIPOCONTRATTO").toString(), QStringLiteral("ABITATIVO"));
  EXPECT_EQ(campo("TIPORATE").toString(), QStringLiteral("mensili"));
  EXPECT_EQ(campo("NATURAATTO").toString(), QStringLiteral("CONTRATTO DI LOCAZIONE"));
  EXPECT_DOUBLE_EQ(campo("ALIQUOTAREGISTRO").toDouble(), 2.0);
  EXPECT_NEAR(campo("IMPTS").toDouble(), 3.72, 0.005);
  EXPECT_EQ(campo("NUMCOPIE").toInt(), 1);

  // The package again: the type is there already.
  importa(pacchetto(kPacchetti[0]), QStringLiteral("La tipologia di pratica \"Perizia di stima immobile\" è già presente in archivio"));
}

TEST_P(PercorsoPerizia, ArchivioPrecedenteImportaLeTipologie) {
  // TEST DATA: an archive made and used before the program shipped these kinds has none of them.
  QString e;
  ASSERT_TRUE(EseguiSuArchivio(GetParam(), archivio, QStringLiteral("UPDATE VERSIONE SET CURRENTVERSION = ?"), {QStringLiteral("2.21b")}, &e))
      << e.toStdString();
  for (const char* t : kTipi)
    ASSERT_TRUE(EseguiSuArchivio(GetParam(), archivio, QStringLiteral("DELETE FROM TIPOLOGIEPRATICHE WHERE DESCRIZIONE = ?"),
                                 {QString::fromUtf8(t)}, &e))
        << e.toStdString();
  shell::MainForm& f = accedi();
  for (const char* p : kPacchetti) importa(pacchetto(p), QStringLiteral("Importazione tipologia pratica terminata con successo"));
  registro(f);
  QStringList tipi;
  u.quandoAppare(
      [&] {
        tipi = tipiDellaGuida();
        u.clicca(QStringLiteral("Annulla"));
      },
      QStringLiteral("Creazione nuova pratica"));
  ASSERT_TRUE(u.clicca(QStringLiteral("Appendi")));
  for (const char* t : kTipi) EXPECT_TRUE(tipi.contains(QString::fromUtf8(t))) << t << "\n" << tipi.join('|').toStdString();
  // One category holds them.
  EXPECT_EQ(leggi(QStringLiteral("SELECT COUNT(*) FROM TIPOLOGIEPRATICHE WHERE DESCRIZIONE = ?"),
                  {QStringLiteral("ESTIMI, LOCAZIONI E SUCCESSIONI")})
                .toInt(),
            1);
}

TEST_P(PercorsoPerizia, SemestriStampeEBanche) {
  shell::MainForm& f = accedi();

  // The bank table: nothing to type into while it is empty; a bank appended and typed.
  u.quandoAppare(
      [&] {
        auto* banca = u.finestra()->findChild<QLineEdit*>(QStringLiteral("cxDBTextEditBANCA"));
        ASSERT_NE(banca, nullptr);
        EXPECT_FALSE(banca->isEnabled());
        u.rispondi(QStringLiteral("OK"), QStringLiteral("Inserire una nuova banca/concessionario?"));
        QWidget* albero = u.senzaTesto(QStringLiteral("cxDBTreeListTIPOLOGIE"));
        ASSERT_NE(albero, nullptr);
        // "Appendi nuova banca" from its key on the tree.
        u.clicca(static_cast<QAbstractItemView*>(albero)->viewport());
        u.premi(Qt::Key_Insert, Qt::ControlModifier);
        EXPECT_TRUE(banca->isEnabled());
        u.compila(QStringLiteral("Banca:"), QStringLiteral("CASSA RURALE"));
        u.compila(QStringLiteral("Provincia:"), QStringLiteral("tn"));
        u.compila(QStringLiteral("CAB:"), QStringLiteral("35100"));
        u.fotografa(QStringLiteral("banche"));
        u.clicca(QStringLiteral("Chiudi"));
      },
      QStringLiteral("Tabella banche e concessionari"));
  ASSERT_TRUE(u.menu({QStringLiteral("File"), QStringLiteral("Tabelle"), QStringLiteral("Modulistica PDF"), QStringLiteral("Modello F24"),
                      QStringLiteral("Tabella banche/concessionari ...")}));
  ASSERT_TRUE(u.attendiRisposte()) << messaggi();

  // A valuation with no semester yet: the page and "Carica Zone" say where to look.
  const qint64 perizia = nuovaPratica(f, QStringLiteral("Perizia di stima immobile"), QStringLiteral("Stima via Po"));
  ASSERT_GT(perizia, 0) << messaggi();
  const QString cartella = QDir::toNativeSeparators(shared::SystemPath + QStringLiteral("/PERIZIE"));
  auto* avviso = f.foglioOspitato()->findChild<QWidget*>(QStringLiteral("LabelNESSUNSEMESTRE"));
  ASSERT_NE(avviso, nullptr);
  EXPECT_TRUE(avviso->isVisible());
  u.fotografa(QStringLiteral("nessun-semestre"));
  u.rispondi(QStringLiteral("OK"), cartella);
  ASSERT_TRUE(u.clicca(QStringLiteral("Carica Zone")));
  ASSERT_TRUE(u.attendiRisposte()) << messaggi();
  EXPECT_TRUE(u.messaggi().last().contains(QDir::toNativeSeparators(shared::CommonPath + QStringLiteral("/OMI.aaaa.0s"))))
      << messaggi();
  EXPECT_FALSE(QDir(cartella).exists());

  // "Nuovo semestre ...": an old one refused, 2020.02 made and chosen.
  u.quandoAppare(
      [&] {
        u.scrivi(QStringLiteral("2009.02"));
        u.premi(Qt::Key_Return);
      },
      QStringLiteral("Nuovo semestre"));
  u.rispondi(QStringLiteral("OK"), QStringLiteral("Il semestre \"2009.02\" non è valido"));
  ASSERT_TRUE(u.clicca(QStringLiteral("Nuovo semestre ...")));
  ASSERT_TRUE(u.attendiRisposte()) << messaggi();
  u.quandoAppare(
      [&] {
        u.scrivi(QStringLiteral("2020.02"));
        u.premi(Qt::Key_Return);
      },
      QStringLiteral("Nuovo semestre"));
  ASSERT_TRUE(u.clicca(QStringLiteral("Nuovo semestre ...")));
  ASSERT_TRUE(u.attendiRisposte()) << messaggi();
  EXPECT_EQ(testo(f.foglioOspitato()->findChild<QComboBox*>(QStringLiteral("ComboBoxSEMESTRESTIMA"))), QStringLiteral("2° semestre 2020"));
  EXPECT_FALSE(avviso->isVisible());
  EXPECT_EQ(leggi(QStringLiteral("SELECT SEMESTRESTIMA FROM PRATICHE WHERE IDUNICO = ?"), {perizia}).toString(), QStringLiteral("2020.02"));
  {
    db::Session s(QStringLiteral("semestre-prova"));
    ASSERT_TRUE(s.openLocal(shared::SystemPath + QStringLiteral("/PERIZIE/2020.02")));
    EXPECT_TRUE(s.tableExists(QStringLiteral("OMIZONE")));
    EXPECT_TRUE(s.tableExists(QStringLiteral("OMIVALORI")));
  }
  // With the semester and no municipality, "Carica Zone" says so.
  u.rispondi(QStringLiteral("OK"), QStringLiteral("Indicare il comune dell'immobile"));
  ASSERT_TRUE(u.clicca(QStringLiteral("Carica Zone")));
  ASSERT_TRUE(u.attendiRisposte()) << messaggi();
  // A municipality unknown to the table of municipalities is named; leaving the field stores it at once.
  ASSERT_TRUE(u.compila(u.senzaTesto(QStringLiteral("EditCOMUNEIMMOBILESTIMA")), QStringLiteral("TORINOX")));
  EXPECT_EQ(leggi(QStringLiteral("SELECT COMUNEIMMOBILE FROM PRATICHE WHERE IDUNICO = ?"), {perizia}).toString(), QStringLiteral("TORINOX"));
  u.rispondi(QStringLiteral("OK"), QStringLiteral("Il comune \"TORINOX\" non è nella tabella dei comuni"));
  ASSERT_TRUE(u.clicca(QStringLiteral("Carica Zone")));
  ASSERT_TRUE(u.attendiRisposte()) << messaggi();
  u.fotografa(QStringLiteral("semestre"));

  // The valuation's popup: its three prints by their captions.
  const QString menu = QStringLiteral("▾");
  // No property yet: the calculation's print says there is nothing to print.
  u.rispondi(QStringLiteral("OK"), QStringLiteral("Nessun immobile della pratica ha una tipologia OMI"));
  ASSERT_TRUE(u.menuPulsante(menu, {QStringLiteral("Stampa calcolo OMI (formato PDF)")})) << messaggi();
  ASSERT_TRUE(u.attendiRisposte()) << messaggi();
  ASSERT_TRUE(u.menuPulsante(menu, {QStringLiteral("Stampa calcolo OMI (formato XLS)")})) << messaggi();
  ASSERT_EQ(aperti.size(), 1) << messaggi();
  EXPECT_TRUE(aperti.last().endsWith(QStringLiteral("/CalcoloOmi.XLSX"))) << aperti.last().toStdString();
  ASSERT_TRUE(u.menuPulsante(menu, {QStringLiteral("Stampa quotazioni OMI (formato PDF)")})) << messaggi();
  ASSERT_EQ(aperti.size(), 2) << messaggi();
  pdf::TestoPdf pdf;
  ASSERT_TRUE(pdf.apri(aperti.last()));
  const QString quotazioni = pdf.testoDocumento(pdf::FormaTesto::Semplice).simplified();
  EXPECT_TRUE(quotazioni.contains(QStringLiteral("manca il file"))) << quotazioni.toStdString();
  // The path is wrapped where the line ends, wherever that falls in it.
  EXPECT_TRUE(QString(quotazioni).remove(QLatin1Char(' ')).contains(QStringLiteral("OMI.2020.02"))) << quotazioni.toStdString();

  // A lease takes the bank typed above.
  const qint64 locazione = nuovaPratica(f, QStringLiteral("Registrazione contratto di locazione"), QStringLiteral("Locazione Bianchi"));
  ASSERT_GT(locazione, 0) << messaggi();
  ASSERT_TRUE(u.clicca(QStringLiteral("Dati del contratto")));
  u.quandoAppare(
      [&] {
        u.clicca(QStringLiteral("CASSA RURALE"));
        u.fotografa(QStringLiteral("scelta-banca"));
        u.clicca(QStringLiteral("OK"));
      },
      QStringLiteral("Tabella banche e concessionari"));
  ASSERT_TRUE(u.clicca(QStringLiteral("Preleva dati da archivio banche")));
  ASSERT_TRUE(u.attendiRisposte()) << messaggi();
  const QString affitto = QStringLiteral("SELECT %1 FROM AFFITTI WHERE IDPRATICA = ?");
  EXPECT_EQ(leggi(affitto.arg(QStringLiteral("DELEGAF23")), {locazione}).toString(), QStringLiteral("CASSA RURALE"));
  EXPECT_EQ(leggi(affitto.arg(QStringLiteral("PROVINCIAF23")), {locazione}).toString(), QStringLiteral("TN"));
  EXPECT_EQ(leggi(affitto.arg(QStringLiteral("AZIENDACAB")), {locazione}).toString(), QStringLiteral("35100"));
  u.fotografa(QStringLiteral("locazione"));
}

// The OMI figures of a valuation, worked out by hand from the published method:
// A/2, 100 m², floor "Intermedio": K1 0.5, K2 0.5, K = (0.5 + 3 × 0.5) / 4 = 0.5;
// unit value 1600 + (2200 − 1600) × 0.5 = 1900; value 100 × 1900 = 190000, and as a
// new building in the "NORMALE" state (the zone quotes no "OTTIMO") × 1.3 = 247000.
// C/6, 18 m²: not residential, the middle of the "Box" band (1000 + 1400) / 2 = 1200,
// 18 × 1200 = 21600. Total 268600.
TEST_P(PercorsoPerizia, ValoreOMIDaZoneEQuotazioni) {
  // TEST DATA: the consultation site's stand-in lists one zone of Pesaro; the
  // published copy of the semester quotes it for civil dwellings and boxes only.
  QTemporaryDir pagine;
  {
    QFile pagina(pagine.filePath(QStringLiteral("G479.html")));
    ASSERT_TRUE(pagina.open(QIODevice::WriteOnly));
    pagina.write("<html><body><select name=\"linkzona\">"
                 "<option value=\"G479B1\">B1 - Centrale/CENTRO STORICO</option></select></body></html>");
  }
  testnet::ServerDiProva sito;
  ASSERT_TRUE(sito.avvia(QStringLiteral("../practices/server_omi.py"),
                         {QStringLiteral("--cartella"), pagine.path(), QStringLiteral("--registro"), pagine.filePath(QStringLiteral("r.txt")),
                          QStringLiteral("--cert"), testnet::certificatoDiProva().cert, QStringLiteral("--chiave"),
                          testnet::certificatoDiProva().chiave}))
      << sito.errori().toStdString();
  shell::MainForm& f = accedi();
  const qsizetype messaggiAccesso = u.messaggi().size();
  ASSERT_TRUE(settings::scrivi(settings::Chiave::SitoConsultazioneOMI, QStringLiteral("https://127.0.0.1:%1").arg(sito.porta())));
  net::OpzioniTls tls;
  tls.fileCaAggiuntivo = testnet::certificatoDiProva().cert;
  tls.secondiConnessione = 5;
  tls.secondiInattivita = 5;
  practices::TlsConsultazioneOMI() = tls;
  {
    // The copy is made elsewhere and its files put into the common folder, as a studio copies them.
    QTemporaryDir altrove;
    db::Session* s = practices::SessioneSemestreOMI(altrove.path());
    ASSERT_NE(s, nullptr);
    ASSERT_TRUE(practices::ScriviZoneOMI(*s, QStringLiteral("G479"), {{QStringLiteral("G479B1"), QStringLiteral("B1 - Centrale/CENTRO STORICO")}}));
    ASSERT_TRUE(practices::ScriviQuotazioniOMI(
        *s, QStringLiteral("G479B1"),
        {{QStringLiteral("G479B1"), 1, QStringLiteral("01"), QStringLiteral("NORMALE"), 1600, 2200},
         {QStringLiteral("G479B1"), 1, QStringLiteral("07"), QStringLiteral("NORMALE"), 1000, 1400}}));
    practices::ChiudiSessioniOMI();
    const QString copia = practices::CartellaLocaleOMI(QStringLiteral("2020.02"));
    ASSERT_TRUE(QDir().mkpath(copia));
    for (const QString& file : QDir(altrove.path()).entryList(QDir::Files))
      ASSERT_TRUE(QFile::copy(altrove.filePath(file), QDir(copia).filePath(file)));
  }

  const qint64 perizia = nuovaPratica(f, QStringLiteral("Perizia di stima immobile"), QStringLiteral("Stima via Po"));
  ASSERT_GT(perizia, 0) << messaggi();
  u.quandoAppare(
      [&] {
        u.scrivi(QStringLiteral("2020.02"));
        u.premi(Qt::Key_Return);
      },
      QStringLiteral("Nuovo semestre"));
  ASSERT_TRUE(u.clicca(QStringLiteral("Nuovo semestre ...")));
  ASSERT_TRUE(u.attendiRisposte()) << messaggi();
  EXPECT_EQ(testo(f.foglioOspitato()->findChild<QComboBox*>(QStringLiteral("ComboBoxSEMESTRESTIMA"))), QStringLiteral("2° semestre 2020"));

  // The municipality, its zones from the site, the zone's quotations from the copy.
  QWidget* comune = u.senzaTesto(QStringLiteral("EditCOMUNEIMMOBILESTIMA"));
  ASSERT_TRUE(u.compila(comune, QStringLiteral("PESARO")));
  ASSERT_TRUE(u.clicca(QStringLiteral("Carica Zone")));
  auto* zona = qobject_cast<QComboBox*>(u.senzaTesto(QStringLiteral("LookupComboBoxFASCIAZONASTIMA")));
  ASSERT_NE(zona, nullptr);
  ASSERT_EQ(zona->count(), 1) << messaggi();
  ASSERT_TRUE(u.scegli(zona, QStringLiteral("B1 - Centrale/CENTRO STORICO")));
  ASSERT_TRUE(u.premi(Qt::Key_Tab));
  EXPECT_EQ(leggi(QStringLiteral("SELECT FASCIAZONASTIMA FROM PRATICHE WHERE IDUNICO = ?"), {perizia}).toString(), QStringLiteral("G479B1"));
  EXPECT_EQ(u.messaggi().size(), messaggiAccesso) << messaggi();

  // The two properties typed into the valuation grid.
  const QString menu = QStringLiteral("▾");
  QAbstractItemView* g = u.griglia(QStringLiteral("Tipologia OMI"));
  ASSERT_NE(g, nullptr);
  auto immobile = [&](const QString& categoria, const QString& superficie, const QString& piano) {
    ASSERT_TRUE(u.menuPulsante(menu, {QStringLiteral("Appendi")})) << messaggi();
    ASSERT_TRUE(u.scriviCella(g, u.cella(g, QStringLiteral("Cat."), {}), categoria)) << messaggi();
    ASSERT_TRUE(u.scriviCella(g, u.cella(g, QStringLiteral("Sup. (mq)"), {}), superficie)) << messaggi();
    // The floor picked from its list, opened in the cell.
    ASSERT_TRUE(u.doppioClicCella(g, u.cella(g, QStringLiteral("Piano"), {}))) << messaggi();
    auto* elenco = qobject_cast<QComboBox*>(QApplication::focusWidget());
    ASSERT_NE(elenco, nullptr);
    ASSERT_TRUE(u.scegli(elenco, piano)) << messaggi();
    ASSERT_TRUE(u.premi(Qt::Key_Return));
  };
  const QString campo = QStringLiteral("SELECT %1 FROM IMMOBILI WHERE IDPRATICA = ? AND CATEGORIA = ?");
  auto valore = [&](const char* nome, const char* categoria) {
    return leggi(campo.arg(QLatin1String(nome)), {perizia, QLatin1String(categoria)}).toDouble();
  };
  immobile(QStringLiteral("A/2"), QStringLiteral("100"), QStringLiteral("Intermedio"));
  EXPECT_EQ(leggi(campo.arg(QStringLiteral("OMITIPOLOGIA")), {perizia, QStringLiteral("A/2")}).toString(), QStringLiteral("Abitazioni civili"));
  EXPECT_EQ(leggi(campo.arg(QStringLiteral("OMISTATO")), {perizia, QStringLiteral("A/2")}).toString(), QStringLiteral("NORMALE"));
  EXPECT_EQ(leggi(campo.arg(QStringLiteral("OMIPIANO")), {perizia, QStringLiteral("A/2")}).toInt(), 4);
  EXPECT_DOUBLE_EQ(valore("OMISUPMQ", "A/2"), 100);
  EXPECT_DOUBLE_EQ(valore("OMIFATTOREK", "A/2"), 0.5);
  EXPECT_DOUBLE_EQ(valore("OMIVALORE", "A/2"), 190000);
  ASSERT_TRUE(u.cliccaCella(g, u.cella(g, QStringLiteral("Nuova costr."), {})));
  ASSERT_TRUE(u.premi(Qt::Key_Space));
  EXPECT_DOUBLE_EQ(valore("OMIVALORE", "A/2"), 247000);
  immobile(QStringLiteral("C/6"), QStringLiteral("18"), QStringLiteral("Terreno"));
  EXPECT_EQ(leggi(campo.arg(QStringLiteral("OMITIPOLOGIA")), {perizia, QStringLiteral("C/6")}).toString(), QStringLiteral("Box"));
  EXPECT_EQ(leggi(campo.arg(QStringLiteral("OMIPIANO")), {perizia, QStringLiteral("C/6")}).toInt(), 2);
  EXPECT_DOUBLE_EQ(valore("OMIVALORE", "C/6"), 21600);
  auto* piede = qobject_cast<QLabel*>(u.senzaTesto(QStringLiteral("LabelTOTALEPERIZIA")));
  ASSERT_NE(piede, nullptr);
  EXPECT_EQ(piede->text(), QStringLiteral("Totale: 268.600,00"));
  u.fotografa(QStringLiteral("valore-omi"));

  // The workbook's total.
  ASSERT_TRUE(u.menuPulsante(menu, {QStringLiteral("Stampa calcolo OMI (formato XLS)")})) << messaggi();
  ASSERT_FALSE(aperti.isEmpty()) << messaggi();
  sheet::CartellaXlsx cartella;
  ASSERT_TRUE(cartella.apri(aperti.last()));
  QString totale;
  for (int r = 0; r <= cartella.ultimaRiga(); ++r)
    if (cartella.testo(r, 7) == QStringLiteral("TOTALE")) totale = cartella.testo(r, 8);
  EXPECT_EQ(totale, QStringLiteral("€ 268600"));

  // Another municipality: every value back to 0 as the field is left.
  ASSERT_TRUE(u.compila(comune, QStringLiteral("TORINO")));
  EXPECT_EQ(leggi(QStringLiteral("SELECT COUNT(*) FROM IMMOBILI WHERE IDPRATICA = ? AND OMIVALORE <> 0"), {perizia}).toInt(), 0);
  EXPECT_EQ(leggi(QStringLiteral("SELECT COUNT(*) FROM IMMOBILI WHERE IDPRATICA = ?"), {perizia}).toInt(), 2);
  for (int r = 0; r < g->model()->rowCount(); ++r)
    EXPECT_TRUE(g->model()->index(r, u.cella(g, QStringLiteral("Valore (Euro)"), {}).column()).data().toString().isEmpty());
  EXPECT_TRUE(piede->text().isEmpty() || piede->text() == QStringLiteral("Totale: 0,00")) << piede->text().toStdString();
  u.fotografa(QStringLiteral("valore-omi-torino"));
}

// Practice 0002/2018's property: sheet "234/78" whole on the worksheet and in the workbook.
TEST_P(PercorsoPerizia, ImmobiliDellaPratica2Interi) {
  shell::MainForm& f = accedi();
  registro(f);
  QAbstractItemView* g = u.griglia(QStringLiteral("Codice archivio"));
  ASSERT_NE(g, nullptr);
  ASSERT_TRUE(u.doppioClicCella(g, u.cella(g, QStringLiteral("Codice archivio"), QStringLiteral("0002/2018"))));
  ASSERT_TRUE(editorAperto(f)) << messaggi();
  ASSERT_TRUE(u.clicca(QStringLiteral("Immobili")));
  QAbstractItemView* immobili = u.griglia(QStringLiteral("R.C. / R.D."));
  ASSERT_NE(immobili, nullptr);
  ASSERT_TRUE(u.cliccaCella(immobili, u.cella(immobili, QStringLiteral("Foglio"), QStringLiteral("234/78"))));
  ASSERT_TRUE(u.clicca(QStringLiteral("Stampa"), f.ToolBarMAIN));
  ASSERT_EQ(aperti.size(), 1) << messaggi();
  pdf::TestoPdf pdf;
  ASSERT_TRUE(pdf.apri(aperti.last()));
  pdf.immaginePagina(1, 70).save(QCoreApplication::applicationDirPath() + QStringLiteral("/perizia-brogliaccio.png"));
  const QString testo = pdf.testoDocumento(pdf::FormaTesto::Semplice);
  for (const char* atteso : {"BROGLIACCIO IMMOBILI", "234/78", "1.237,82", "1/1", "155.965,32"})
    EXPECT_TRUE(testo.contains(QLatin1String(atteso))) << atteso << "\n" << testo.toStdString();
  ASSERT_TRUE(u.menuPulsante(QStringLiteral("▾"), {QStringLiteral("Esporta immobili"), QStringLiteral("Formato Excel")})) << messaggi();
  ASSERT_EQ(aperti.size(), 2) << messaggi();
  sheet::CartellaXlsx cartella;
  ASSERT_TRUE(cartella.apri(aperti.last()));
  ASSERT_EQ(cartella.numeroFogli(), 2);
  EXPECT_EQ(cartella.nomeFoglio(0), QStringLiteral("Catasto fabbricati"));
  QStringList celle;
  for (int c = 0; c <= cartella.ultimaColonna(); ++c) celle << cartella.testo(3, c);
  EXPECT_TRUE(celle.contains(QStringLiteral("234/78"))) << celle.join('|').toStdString();
  EXPECT_DOUBLE_EQ(cartella.valore(3, 10).toDouble(), 1237.82) << celle.join('|').toStdString();
  EXPECT_EQ(cartella.testo(3, 11), QStringLiteral("1/1"));
  EXPECT_DOUBLE_EQ(cartella.valore(3, 12).toDouble(), 155965.32);
}

// A DOCFA owner's birth date typed without its slashes: the real message says how to
// write it and the typed text stays in the field for the user to correct.
TEST_P(PercorsoPerizia, DataDocfaRifiutataRestaNelCampo) {
  shell::MainForm& f = accedi();
  registro(f);
  QAbstractItemView* g = u.griglia(QStringLiteral("Codice archivio"));
  ASSERT_NE(g, nullptr);
  ASSERT_TRUE(u.doppioClicCella(g, u.cella(g, QStringLiteral("Codice archivio"), QStringLiteral("Sanatoria opere interne"))));
  ASSERT_TRUE(editorAperto(f)) << messaggi();
  QString rimasto;
  u.quandoAppare(
      [&] {
        ASSERT_TRUE(u.clicca(QStringLiteral("Avanti >")));
        auto* albero = u.finestra()->findChild<QAbstractItemView*>(QStringLiteral("TreeACCATASTAMENTO"));
        ASSERT_NE(albero, nullptr);
        ASSERT_TRUE(testsupport::attendiFinche([&] { return albero->model()->rowCount() > 0; }));
        u.quandoAppare(
            [&] {
              auto* soggetti = u.finestra()->findChild<QAbstractItemView*>(QStringLiteral("GridSOGGETTI"));
              ASSERT_NE(soggetti, nullptr);
              ASSERT_TRUE(testsupport::attendiFinche([&] { return soggetti->model() && soggetti->model()->rowCount() > 0; }));
              u.cliccaCella(soggetti, soggetti->model()->index(0, 0));
              u.clicca(QStringLiteral("OK"));
            });
        ASSERT_TRUE(u.menuContestuale(albero, albero->model()->index(0, 0), {QStringLiteral("Aggiungi Soggetto")}));
        ASSERT_TRUE(u.attendiRisposte()) << messaggi();
        QWidget* data = u.campo(QStringLiteral("Data nascita:"));
        ASSERT_NE(data, nullptr) << messaggi();
        u.rispondi(QStringLiteral("OK"), QStringLiteral("La data \"05031961\" non è valida: scriverla come gg/mm/aaaa."));
        u.compila(data, QStringLiteral("05031961"));
        ASSERT_TRUE(u.attendiRisposte()) << messaggi();
        // Another field of the owner written meanwhile reloads the panel: the refused text stays.
        u.compila(QStringLiteral("Luogo nascita:"), QStringLiteral("ROMA"));
        rimasto = testo(data);
        u.fotografa(QStringLiteral("docfa-data-rifiutata"));
        u.clicca(QStringLiteral("Annulla"));
      },
      QStringLiteral("Esportazione Docfa"));
  ASSERT_TRUE(u.menu({QStringLiteral("Strumenti"), QStringLiteral("Esportazione DOCFA 4.0 ...")})) << messaggi();
  ASSERT_TRUE(u.attendiRisposte()) << messaggi();
  EXPECT_EQ(rimasto, QStringLiteral("05031961"));
}

QUORLEN_SU_OGNI_MOTORE(PercorsoPerizia);

}  // namespace
