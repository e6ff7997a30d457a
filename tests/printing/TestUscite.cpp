// The print dialog's file outputs and hand-offs, worked through the user driver with real boxes: the spreadsheet and text-program
// formats, the mail items once the mailer is there, "Modifica" of a template with
// the outside programs' command lines, and the wizard that downloads the
// spreadsheet program from a loopback stand-in of the maker's server.
#include "ProvaStampa.h"

#include "support/ServerDiProva.h"
#include "platform/settings/ImpostazioniInstallazione.h"
#include "platform/settings/Registro.h"
#include "platform/sheet/CartellaXlsx.h"
#include "platform/sheet/LibroXlsx.h"
#include "printing/ProgrammiEsterni.h"
#include "printing/StampaParcella.h"
#include "printing/WizardTivra.h"
#include "shared/dati/FileSistema.h"
#include "shared/dati/Globali.h"
#include "shared/servizi/ServiziAree.h"
#include "shared/servizi/ServiziStampe.h"
#include "support/ServerDiProva.h"

#include <QAbstractButton>
#include <QPointer>
#include <QApplication>
#include <QDir>
#include <QFile>
#include <QLabel>
#include <QListWidget>
#include <QProgressBar>
#include <QPushButton>
#include <QRadioButton>
#include <QTest>
#include <QUrl>

using namespace printing;

namespace {

void registro(const char* chiave, const QString& binPath) {
  settings::Registro r;
  ASSERT_TRUE(r.openKey(QString::fromLatin1(chiave), true));
  ASSERT_TRUE(r.writeString(QStringLiteral("BinPath"), binPath));
  r.sync();
}

class Uscite : public prova::DialogoStampa {
 protected:
  void SetUp() override {
    DialogoStampa::SetUp();
    if (HasFatalFailure() || IsSkipped()) return;
    shared::TempPath = file.filePath(QStringLiteral("temp"));
    QDir().mkpath(shared::TempPath);
    shared::ImpostaApritoreUrl([this](const QUrl& url) {
      aperti << url.toLocalFile();
      return true;
    });
    ImpostaAvviatoreProgrammi([this](const ComandoProgramma& c) {
      avviati << c;
      return true;
    });
    BinPathTivra().clear();
    BinPathPolvane().clear();
    sql(QStringLiteral("INSERT INTO SOGGETTI (CODICE, NATURA, COGNOME_RAGSOC, EMAIL1) VALUES (902, 'PERSONA FISICA', 'Bianchi', 'bianchi@example.org')"));
    doc = documento(QDate(2020, 5, 14), "Preventivo");
    const qint64 r = riga(doc, 300, "22");
    sql(QStringLiteral("UPDATE DETTAGLI SET DESCRIZIONE = 'Sopralluogo' WHERE IDUNICO = ?"), {r});
    imposta(doc, {{"CODICECLIENTE", 902}});
    // The models live in the archive's folder, as the settings row names it.
    apri(main->TableSETTAGGI, "SETTAGGI", &sistemaSessione());
    ASSERT_FALSE(main->TableSETTAGGI.isEmpty());
    ASSERT_TRUE(main->TableSETTAGGI.edit());
    main->TableSETTAGGI.setValue(QStringLiteral("DATABASE"), file.path());
    ASSERT_TRUE(main->TableSETTAGGI.post());
    const QString base = shared::MainForm()->DatabaseDati() + QStringLiteral("/MODELLI");
    ASSERT_EQ(base, file.path() + QStringLiteral("/MODELLI"));
    cartellaXlsx = base + QStringLiteral("/PARCELLE EXCEL");
    cartellaRoviv = base + QStringLiteral("/PARCELLE");
    QDir().mkpath(cartellaXlsx);
    QDir().mkpath(cartellaRoviv);
    sheet::LibroXlsx libro;
    libro.foglio(0).cella(0, 0).valore = QStringLiteral("$ONORARI.DESCRIZIONE");
    QString e;
    ASSERT_TRUE(libro.salva(cartellaXlsx + QStringLiteral("/Standard.xlsx"), &e)) << e.toStdString();
    QFile roviv(cartellaRoviv + QStringLiteral("/Lettera.roviv"));
    ASSERT_TRUE(roviv.open(QIODevice::WriteOnly));
  }
  void TearDown() override {
    shared::ImpostaApritoreUrl({});
    ImpostaAvviatoreProgrammi({});
    BinPathTivra().clear();
    BinPathPolvane().clear();
    shared::ServiziAree::stampe() = {};
    if (main) main->TableSETTAGGI.close();
    DialogoStampa::TearDown();
  }
  // A format's button and a model of its list clicked in the dialog on show.
  void scegli(const char* formato, const QString& modello) {
    ASSERT_TRUE(u.clicca(QString::fromLatin1(formato)));
    auto* lista = nelDialogo<QListWidget>("cxListBoxMODELLI");
    ASSERT_TRUE(lista);
    const QList<QListWidgetItem*> trovati = lista->findItems(modello, Qt::MatchExactly);
    ASSERT_EQ(trovati.size(), 1) << modello.toStdString();
    ASSERT_TRUE(u.cliccaCella(lista, lista->indexFromItem(trovati.first())));
    ASSERT_EQ(lista->currentItem(), trovati.first());
  }
  bool dialogo(const std::function<void()>& azione, bool modifica = false) { return DialogoStampa::dialogo(doc, azione, modifica); }
  qint64 doc = 0;
  QString cartellaXlsx, cartellaRoviv;
  QStringList aperti;
  QList<ComandoProgramma> avviati;
};

TEST_P(Uscite, FormatiXlsxERovivEMailQuandoIlMailerCe) {
  dialogo([&] {
    // Without the composer and the mailer their commands wait.
    auto* roviv = nelDialogo<QPushButton>("SpeedButtonROVIV");
    ASSERT_TRUE(roviv && stampa());
    EXPECT_FALSE(roviv->isEnabled());
    EXPECT_FALSE(stampa()->azione("MenuItemSTANDARD")->isEnabled());
    EXPECT_FALSE(stampa()->azione("MenuItemPEC")->isEnabled());
  });
  struct Composto {
    qint64 documento;
    QString modello, uscita;
    bool apri;
  };
  QList<Composto> composti;
  struct Mail {
    QString file, oggetto;
    bool pec;
    QString destinatario, cliente;
  };
  QList<Mail> mail;
  shared::ServiziAree::stampe().componiTesti = [&](qint64 d, const QString& m, const QString& uscita, bool a) {
    composti.append({d, m, uscita, a});
    return true;
  };
  shared::ServiziAree::stampe().mailer = [&](const QString& allegato, const QString& oggetto, bool fe, bool pec, const QString& dest,
                                             const QString& cliente) {
    EXPECT_FALSE(fe);
    mail.append({allegato, oggetto, pec, dest, cliente});
    return true;
  };
  const QString xlsx = shared::TempPath + QStringLiteral("/Preventivo del 14-05-2020.XLSX");
  QFile vecchio(xlsx);
  ASSERT_TRUE(vecchio.open(QIODevice::WriteOnly));
  vecchio.write("un preventivo di prima");
  vecchio.close();
  QString allegato;
  EXPECT_TRUE(dialogo([&] {
    QPointer<StampaParcellaForm> f = stampa();
    scegli("Formato XLSX", QStringLiteral("STANDARD"));
    u.fotografa(QStringLiteral("stampa-xlsx"));
    ASSERT_TRUE(u.clicca(QStringLiteral("Stampa")));
    ASSERT_TRUE(f);
    allegato = f->cFileNameAllegato();
  }));
  EXPECT_EQ(allegato, xlsx);
  EXPECT_EQ(aperti, QStringList{xlsx});
  sheet::CartellaXlsx c;
  ASSERT_TRUE(c.apri(xlsx));
  EXPECT_EQ(c.testo(0, 0), QStringLiteral("Sopralluogo"));
  EXPECT_TRUE(dialogo([&] {
    QPointer<StampaParcellaForm> f = stampa();
    scegli("Formato ROVIV", QStringLiteral("LETTERA"));
    ASSERT_TRUE(u.clicca(QStringLiteral("Stampa")));
    ASSERT_TRUE(f);
    allegato = f->cFileNameAllegato();
  }));
  ASSERT_EQ(composti.size(), 1);
  EXPECT_EQ(composti[0].documento, doc);
  EXPECT_EQ(composti[0].modello, cartellaRoviv + QStringLiteral("/Lettera.roviv"));
  EXPECT_EQ(composti[0].uscita, shared::TempPath + QStringLiteral("/Preventivo del 14-05-2020.ROVIV"));
  EXPECT_TRUE(composti[0].apri);
  EXPECT_EQ(allegato, composti[0].uscita);
  // The PEC item prints without opening and hands the file over (the dialog closes on
  // it); this client has no PEC address. Then the standard mail, from the dialog anew.
  for (const char* voce : {"Invia documento via PEC", "Invia documento via mail standard"})
    dialogo([&] {
      scegli("Formato XLSX", QStringLiteral("STANDARD"));
      ASSERT_TRUE(u.menuPulsante(QStringLiteral("e-Mail"), {QString::fromUtf8(voce)}));
    });
  ASSERT_EQ(mail.size(), 2);
  EXPECT_EQ(mail[0].file, xlsx);
  EXPECT_EQ(mail[0].oggetto, QStringLiteral("preventivo"));
  EXPECT_TRUE(mail[0].pec);
  EXPECT_EQ(mail[0].destinatario, QString());
  EXPECT_EQ(mail[0].cliente, QStringLiteral("902"));
  EXPECT_FALSE(mail[1].pec);
  EXPECT_EQ(mail[1].destinatario, QStringLiteral("bianchi@example.org"));
  EXPECT_EQ(aperti.size(), 1);
}

TEST_P(Uscite, ModelloXlsxMancanteNonScriveNulla) {
  QString allegato = QStringLiteral("?");
  dialogo([&] {
    scegli("Formato XLSX", QStringLiteral("STANDARD"));
    ASSERT_TRUE(QFile::remove(cartellaXlsx + QStringLiteral("/Standard.xlsx")));
    u.rispondi(QStringLiteral("OK"),
               QStringLiteral("Impossibile compilare il modello di stampa in formato XLSX: nessun documento è stato scritto."));
    ASSERT_TRUE(u.clicca(QStringLiteral("Stampa")));
    ASSERT_TRUE(u.attendiRisposte());
    ASSERT_TRUE(stampa());
    allegato = stampa()->cFileNameAllegato();
  });
  EXPECT_TRUE(allegato.isEmpty());
  EXPECT_TRUE(aperti.isEmpty());
  EXPECT_FALSE(QFile::exists(shared::TempPath + QStringLiteral("/Preventivo del 14-05-2020.XLSX")));
}

TEST_P(Uscite, ModificaDeiModelliConIProgrammiDelProduttore) {
  QTemporaryDir tivra, polvane, altrove;
  for (const QString& p : {tivra.filePath(QStringLiteral("Tivra.exe")), polvane.filePath(QStringLiteral("Polvane.exe")),
                           altrove.filePath(QStringLiteral("Tivra.exe"))}) {
    QFile f(p);
    ASSERT_TRUE(f.open(QIODevice::WriteOnly));
  }
  registro("\\SOFTWARE\\Roviv\\Tivra", tivra.path());
  registro("\\SOFTWARE\\Roviv\\Polvane", polvane.path());
  shared::ServiziAree::stampe().componiTesti = [](qint64, const QString&, const QString&, bool) { return true; };
  const QString modello = cartellaXlsx + QStringLiteral("/Standard.xlsx"), fileVariabili = shared::TempPath + QStringLiteral("/variabili.xml");
  dialogo([&] {
    scegli("Formato XLSX", QStringLiteral("STANDARD"));
    u.fotografa(QStringLiteral("gestione-xlsx"));
    ASSERT_TRUE(u.clicca(QStringLiteral("Modifica")));
    // The registry is read once: a program moved later is still looked for where it was.
    registro("\\SOFTWARE\\Roviv\\Tivra", altrove.path());
    ASSERT_TRUE(u.clicca(QStringLiteral("Modifica")));
    const ComandoProgramma atteso{tivra.filePath(QStringLiteral("Tivra.exe")), {modello, QStringLiteral("/VARIABILI:") + fileVariabili}};
    EXPECT_EQ(avviati, (QList<ComandoProgramma>{atteso, atteso}));
    EXPECT_TRUE(QFile::exists(fileVariabili));
    scegli("Formato ROVIV", QStringLiteral("LETTERA"));
    ASSERT_TRUE(u.clicca(QStringLiteral("Modifica")));
    ASSERT_EQ(avviati.size(), 3);
    EXPECT_EQ(avviati[2], (ComandoProgramma{polvane.filePath(QStringLiteral("Polvane.exe")),
                                            {cartellaRoviv + QStringLiteral("/Lettera.roviv"), QStringLiteral("/REDURUDURO:") + shared::SystemPath,
                                             QStringLiteral("/DEFDIR:") + shared::MainForm()->DatabaseDati() + QStringLiteral("/MODELLI")}}));
    // Without the spreadsheet program the wizard offers the default application: no network, the template opened.
    BinPathTivra().clear();
    registro("\\SOFTWARE\\Roviv\\Tivra", QString());
    ASSERT_TRUE(settings::scrivi(settings::Chiave::IndirizzoTivra, QStringLiteral("https://127.0.0.1:9/tivrasetup.exe")));
    scegli("Formato XLSX", QStringLiteral("STANDARD"));
    u.quandoAppare([&] {
      u.clicca(QStringLiteral("Continuare la modifica del modello di stampa con l'applicazione predefinita per i fogli di calcolo"));
      u.clicca(QStringLiteral("Fine"));
    }, QStringLiteral("Informazione"));
    const qsizetype messaggi = u.messaggi().size();
    ASSERT_TRUE(u.clicca(QStringLiteral("Modifica")));
    ASSERT_TRUE(u.attendiRisposte());
    EXPECT_EQ(aperti, QStringList{modello});
    EXPECT_EQ(avviati.size(), 3);
    EXPECT_EQ(u.messaggi().size(), messaggi);
  }, true);
}

QUORLEN_SU_OGNI_MOTORE(Uscite);

// ---- the wizard, against the loopback stand-in of the maker's server ----

class Wizard : public ::testing::Test {
 protected:
  void SetUp() override {
    ASSERT_TRUE(temp.isValid());
    shared::TempPath = temp.path();
    ASSERT_TRUE(server.avvia(QStringLiteral("server_http.py"), {QStringLiteral("--cert"), testnet::certificatoDiProva().cert,
                                                                QStringLiteral("--chiave"), testnet::certificatoDiProva().chiave}))
        << server.errori().toStdString();
    indirizzo(QStringLiteral("https://127.0.0.1:%1/dati?n=%2").arg(server.porta()).arg(dimensione));
  }
  void TearDown() override {
    settings::scrivi(settings::Chiave::IndirizzoTivra, settings::definizione(settings::Chiave::IndirizzoTivra).predefinito);
  }
  static void indirizzo(const QString& url) { ASSERT_TRUE(settings::scrivi(settings::Chiave::IndirizzoTivra, url)); }
  // Shows the wizard and goes on to the download with "Avanti"; the moves of the bar are counted.
  void avvia(WizardTivraForm& w) {
    w.opzioniTls.fileCaAggiuntivo = testnet::certificatoDiProva().cert;
    QObject::connect(w.ProgressBarDOWNLOAD, &QProgressBar::valueChanged, [this](int v) {
      if (v > 0) ++mosse;
    });
    w.show();
    ASSERT_TRUE(u.attendiFinestra(QStringLiteral("Informazione")));
    ASSERT_TRUE(u.clicca(QStringLiteral("Avanti")));
  }
  QTemporaryDir temp;
  testnet::ServerDiProva server;
  int mosse = 0;
  testsupport::Utente u;
  static constexpr int dimensione = 3 * 1024 * 1024;
};

TEST_F(Wizard, DownloadConAvanzamentoEFine) {
  WizardTivraForm w;
  w.show();
  ASSERT_TRUE(u.attendiFinestra(QStringLiteral("Informazione")));
  u.fotografa(QStringLiteral("wizard-scelta"));
  avvia(w);
  ASSERT_TRUE(QTest::qWaitFor([&] { return w.LabelSALVATO->isVisible(); }, 20000)) << u.messaggi().join(QLatin1Char('\n')).toStdString();
  EXPECT_GT(mosse, 1);
  EXPECT_EQ(QFileInfo(w.cFileName).size(), dimensione);
  EXPECT_EQ(w.LabelSTATO->text(), QStringLiteral("Download in corso (3.072 Kb. di 3.072 Kb.) - 00:00:00 al termine"));
  u.fotografa(QStringLiteral("wizard-download"));
  ASSERT_TRUE(u.clicca(QStringLiteral("Fine")));
  EXPECT_EQ(w.cResult, temp.filePath(QStringLiteral("tivrasetup.exe")));
  EXPECT_TRUE(QFile::exists(w.cResult));
}

TEST_F(Wizard, AnnullatoDuranteIlDownloadNonLasciaFile) {
  // "No" lets the transfer go on; "Sì" stops it.
  for (const bool annulla : {false, true}) {
    WizardTivraForm w;
    bool chiesto = false;
    QObject::connect(w.ProgressBarDOWNLOAD, &QProgressBar::valueChanged, [&] {
      if (chiesto) return;
      chiesto = true;
      u.rispondi(annulla ? QStringLiteral("Sì") : QStringLiteral("No"),
                 QStringLiteral("Annullare il download del programma d'installazione di Tivra?"));
      u.clicca(QStringLiteral("Annulla"));
    });
    avvia(w);
    ASSERT_TRUE(QTest::qWaitFor([&] { return !w.isVisible() || w.LabelSALVATO->isVisible(); }, 20000));
    EXPECT_TRUE(chiesto);
    EXPECT_TRUE(u.attendiRisposte());
    if (!annulla) {
      EXPECT_TRUE(w.isVisible());
      EXPECT_EQ(QFileInfo(w.cFileName).size(), dimensione);
      ASSERT_TRUE(u.clicca(QStringLiteral("Annulla")));  // cancelled once done: the installer goes too
    } else {
      EXPECT_FALSE(w.isVisible());
    }
    EXPECT_EQ(w.cResult, QStringLiteral("ANNULLAOP"));
    EXPECT_FALSE(QFile::exists(w.cFileName));
  }
}

TEST_F(Wizard, IndirizzoNonProtettoRifiutato) {
  indirizzo(QStringLiteral("http://127.0.0.1:%1/dati?n=10").arg(server.porta()));
  WizardTivraForm w;
  u.rispondi(QStringLiteral("OK"), QStringLiteral("L'indirizzo di download di Tivra non è un indirizzo protetto"));
  avvia(w);
  ASSERT_TRUE(u.attendiRisposte());
  EXPECT_EQ(w.currentId(), WizardTivraForm::PaginaScelta);
  EXPECT_FALSE(QFile::exists(w.cFileName));
}

}  // namespace
