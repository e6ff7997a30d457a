// The print dialog's file outputs and hand-offs as a studio meets them on the
// demonstration archive: a new note for Fabbri with one line, "Sopralluogo" of 300,00,
// printed from its editor in the spreadsheet and text-program formats and sent by the
// two mail items; "Modifica" of a template from the File menu's model management,
// with the outside programs' command lines and, without the spreadsheet program, its
// wizard. The templates are files a studio copies into the models' folders.
//
// The note is unnumbered and the demonstration's counter for 2018 reads 2: a print
// that is not definitive names its file with the number it would take, 3, and the
// note's date, 30/11/2018.
#include "PercorsoStampa.h"

#include "einvoice/MailerFatturaPA.h"
#include "platform/settings/ImpostazioniInstallazione.h"
#include "platform/settings/Registro.h"
#include "platform/sheet/CartellaXlsx.h"
#include "platform/sheet/LibroXlsx.h"
#include "platform/text/Roviv.h"
#include "printing/ProgrammiEsterni.h"
#include "printing/StampaParcella.h"
#include "shared/dati/Globali.h"

#include <QComboBox>
#include <QDir>
#include <QFile>
#include <QLineEdit>
#include <QListWidget>
#include <QPlainTextEdit>
#include <QTemporaryDir>

namespace {

using printing::ComandoProgramma;

void registro(const char* chiave, const QString& binPath) {
  settings::Registro r;
  ASSERT_TRUE(r.openKey(QString::fromLatin1(chiave), true));
  ASSERT_TRUE(r.writeString(QStringLiteral("BinPath"), binPath));
  r.sync();
}

class PercorsoUscite : public prova::PercorsoStampa {
 protected:
  void SetUp() override {
    PercorsoStampa::SetUp();
    if (HasFatalFailure() || IsSkipped()) return;
    printing::ImpostaAvviatoreProgrammi([this](const ComandoProgramma& c) {
      avviati << c;
      return true;
    });
    printing::BinPathTivra().clear();
    printing::BinPathPolvane().clear();
    // The models' folders: the server's shared folder in server mode, else the
    // archive's folder as the settings row names it.
    const QString radice = shared::ModalitaServer ? shared::PercorsoDatabaseServer : shared::MainForm()->DatabaseDati();
    ASSERT_FALSE(radice.isEmpty());
    base = radice + QStringLiteral("/MODELLI");
    cartellaXlsx = base + QStringLiteral("/PARCELLE EXCEL");
    cartellaRoviv = base + QStringLiteral("/PARCELLE");
    ASSERT_TRUE(QDir().mkpath(cartellaXlsx));
    ASSERT_TRUE(QDir().mkpath(cartellaRoviv));
    sheet::LibroXlsx libro;
    libro.foglio(0).cella(0, 0).valore = QStringLiteral("$ONORARI.DESCRIZIONE");
    QString e;
    ASSERT_TRUE(libro.salva(cartellaXlsx + QStringLiteral("/Standard.xlsx"), &e)) << e.toStdString();
    // A letter of the text program, saved as the program saves its documents.
    text::TextDocument lettera;
    lettera.body().setPlainText(QStringLiteral("Lettera di accompagnamento"));
    text::PageRecord pagina;
    QFile roviv(cartellaRoviv + QStringLiteral("/Lettera.roviv"));
    ASSERT_TRUE(roviv.open(QIODevice::WriteOnly));
    roviv.write(text::writeRoviv(lettera, 0, pagina));
    roviv.close();
    uscita = shared::TempPath + QStringLiteral("/Parcella emessa n. 3 del 30-11-2018");
  }
  void TearDown() override {
    printing::ImpostaAvviatoreProgrammi({});
    printing::BinPathTivra().clear();
    printing::BinPathPolvane().clear();
    // The server's shared folder outlives the test's database: its models go with the test.
    if (GetParam() == db::Engine::PostgreSQL && !base.isEmpty()) QDir(base).removeRecursively();
    PercorsoStampa::TearDown();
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
  // "Stampa" in the dialog on show: the file it produced.
  QString stampaEAllegato() {
    QPointer<printing::StampaParcellaForm> f = qobject_cast<printing::StampaParcellaForm*>(u.finestra());
    EXPECT_TRUE(f);
    EXPECT_TRUE(u.clicca(QStringLiteral("Stampa")));
    return f ? f->cFileNameAllegato() : QString();
  }
  QString base, cartellaXlsx, cartellaRoviv, uscita;
  QList<ComandoProgramma> avviati;
};

// The spreadsheet format fills the template's "$ONORARI.DESCRIZIONE" with the note's
// line, replaces a file of the same name without asking and opens it. The mail items
// print without opening and hand the file to the mail form: the subject and text name
// the dialog's title in lower case, the recipient is the client's PEC address (Fabbri
// has none) or her e-mail.
TEST_P(PercorsoUscite, FormatoXlsxEMail) {
  ASSERT_NE(nuovaNota(QStringLiteral("300"), QStringLiteral("Sopralluogo")), nullptr) << messaggi();
  const QString xlsx = uscita + QStringLiteral(".XLSX");
  QFile vecchio(xlsx);
  ASSERT_TRUE(vecchio.open(QIODevice::WriteOnly));
  vecchio.write("una parcella di prima");
  vecchio.close();
  QString allegato, titolo;
  stampa([&] {
    scegli("Formato XLSX", QStringLiteral("STANDARD"));
    titolo = nelDialogo<QComboBox>("cxComboBoxTIPODOC")->currentText();
    u.fotografa(QStringLiteral("stampa-xlsx-") + motore());
    allegato = stampaEAllegato();
  });
  EXPECT_EQ(allegato, xlsx);
  EXPECT_EQ(aperti, QStringList{xlsx});
  sheet::CartellaXlsx c;
  ASSERT_TRUE(c.apri(xlsx));
  EXPECT_EQ(c.testo(0, 0), QStringLiteral("Sopralluogo"));
  // A fee note of an archive that sends electronic invoices prints as their courtesy copy.
  EXPECT_EQ(titolo, QStringLiteral("COPIA FATTURA"));

  // The text-program format: the composer fills the template into the output file,
  // which opens; nothing goes to the desktop.
  stampa([&] {
    scegli("Formato ROVIV", QStringLiteral("LETTERA"));
    allegato = stampaEAllegato();
  });
  // The composed letter opens in the program's own document window.
  EXPECT_TRUE(u.attendiFinestra(QStringLiteral("PARCELLA EMESSA N. 3 DEL 30-11-2018.ROVIV")));
  u.fotografa(QStringLiteral("roviv-") + motore());
  ASSERT_TRUE(u.chiudi(u.finestra()));
  u.lasciaAttese();
  ASSERT_TRUE(u.attendiFinestra(QStringLiteral("Quorlen")));
  EXPECT_EQ(allegato, uscita + QStringLiteral(".ROVIV"));
  QFile composta(uscita + QStringLiteral(".ROVIV"));
  ASSERT_TRUE(composta.open(QIODevice::ReadOnly));
  text::TextDocument letta;
  text::PageRecord paginaLetta;
  ASSERT_TRUE(text::readRoviv(composta.readAll(), letta, paginaLetta).ok);
  EXPECT_EQ(letta.body().toPlainText().trimmed(), QStringLiteral("Lettera di accompagnamento"));
  EXPECT_EQ(aperti, QStringList{xlsx}) << messaggi();

  struct Mail {
    QString file, oggetto, testo;
    bool pec;
    QString destinatario;
    qint64 cliente;
  };
  QList<Mail> mail;
  for (const char* voce : {"Invia documento via PEC", "Invia documento via mail standard"})
    stampa([&] {
      scegli("Formato XLSX", QStringLiteral("STANDARD"));
      u.quandoAppare(
          [&] {
            auto* m = dynamic_cast<einvoice::MailerForm*>(u.finestra());
            ASSERT_TRUE(m);
            mail.append({m->cPathAllegato, m->EditOGGETTO->text(), m->MemoTESTO->toPlainText(), m->lPEC, m->cIndirizzoMail,
                          m->nIDSoggetto});
            u.fotografa(QStringLiteral("mail-") + motore());
            u.clicca(QStringLiteral("Annulla"));
          },
          QStringLiteral("Invia e-mail"));
      ASSERT_TRUE(u.menuPulsante(QStringLiteral("e-Mail"), {QString::fromUtf8(voce)}));
    });
  ASSERT_EQ(mail.size(), 2);
  EXPECT_EQ(mail[0].file, xlsx);
  EXPECT_EQ(mail[0].oggetto, QStringLiteral("Invio copia fattura"));
  EXPECT_EQ(mail[0].testo, QStringLiteral("Si allega copia fattura in formato XLSX"));
  EXPECT_TRUE(mail[0].pec);
  EXPECT_EQ(mail[0].destinatario, QString());
  EXPECT_EQ(mail[0].cliente, 69);
  EXPECT_EQ(mail[1].file, xlsx);
  EXPECT_FALSE(mail[1].pec);
  EXPECT_EQ(mail[1].destinatario, QStringLiteral("e.fabbri@example.net"));
  EXPECT_EQ(mail[1].cliente, 69);
  EXPECT_EQ(aperti.size(), 1);
}

// A template gone between the choice and "Stampa": the message says nothing was
// written, no file is left or opened, the dialog stays open.
TEST_P(PercorsoUscite, ModelloXlsxMancanteNonScriveNulla) {
  ASSERT_NE(nuovaNota(QStringLiteral("300"), QStringLiteral("Sopralluogo")), nullptr) << messaggi();
  QString allegato = QStringLiteral("?");
  stampa([&] {
    scegli("Formato XLSX", QStringLiteral("STANDARD"));
    ASSERT_TRUE(QFile::remove(cartellaXlsx + QStringLiteral("/Standard.xlsx")));
    u.rispondi(QStringLiteral("OK"),
               QStringLiteral("Impossibile compilare il modello di stampa in formato XLSX: nessun documento è stato scritto."));
    allegato = stampaEAllegato();
    ASSERT_TRUE(u.attendiRisposte());
    EXPECT_EQ(u.titolo(), QStringLiteral("Stampa parcella"));
  });
  EXPECT_TRUE(allegato.isEmpty());
  EXPECT_TRUE(aperti.isEmpty());
  EXPECT_FALSE(QFile::exists(uscita + QStringLiteral(".XLSX")));
}

// "Modifica" in the model management of File > Tabelle > Parcelle: the spreadsheet
// template goes to Tivra with the variables file, the text-program one to Polvane
// with the system and models folders; the registry is read once. Without Tivra the
// wizard offers the desktop's spreadsheet program: no download, the template opened.
TEST_P(PercorsoUscite, ModificaDeiModelliConIProgrammiDelProduttore) {
  QTemporaryDir tivra, polvane, altrove;
  for (const QString& p : {tivra.filePath(QStringLiteral("Tivra.exe")), polvane.filePath(QStringLiteral("Polvane.exe")),
                           altrove.filePath(QStringLiteral("Tivra.exe"))}) {
    QFile f(p);
    ASSERT_TRUE(f.open(QIODevice::WriteOnly));
  }
  registro("\\SOFTWARE\\Roviv\\Tivra", tivra.path());
  registro("\\SOFTWARE\\Roviv\\Polvane", polvane.path());
  const QString modello = cartellaXlsx + QStringLiteral("/Standard.xlsx"), fileVariabili = shared::TempPath + QStringLiteral("/variabili.xml");
  u.quandoAppare(
      [&] {
        scegli("Formato XLSX", QStringLiteral("STANDARD"));
        u.fotografa(QStringLiteral("gestione-xlsx-") + motore());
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
                                                 QStringLiteral("/DEFDIR:") + base}}));
        // Without the spreadsheet program the wizard offers the default application: no network, the template opened.
        printing::BinPathTivra().clear();
        registro("\\SOFTWARE\\Roviv\\Tivra", QString());
        ASSERT_TRUE(settings::scrivi(settings::Chiave::IndirizzoTivra, QStringLiteral("https://127.0.0.1:9/tivrasetup.exe")));
        scegli("Formato XLSX", QStringLiteral("STANDARD"));
        u.quandoAppare(
            [&] {
              u.clicca(QStringLiteral("Continuare la modifica del modello di stampa con l'applicazione predefinita per i fogli di calcolo"));
              u.clicca(QStringLiteral("Fine"));
            },
            QStringLiteral("Informazione"));
        const qsizetype messaggi = u.messaggi().size();
        ASSERT_TRUE(u.clicca(QStringLiteral("Modifica")));
        ASSERT_TRUE(u.attendiRisposte());
        EXPECT_EQ(aperti, QStringList{modello});
        EXPECT_EQ(avviati.size(), 3);
        EXPECT_EQ(u.messaggi().size(), messaggi);
        u.clicca(QStringLiteral("Chiudi"));
      },
      QStringLiteral("Gestione modelli di stampa"));
  ASSERT_TRUE(u.menu({QStringLiteral("File"), QStringLiteral("Tabelle"), QStringLiteral("Parcelle"),
                      QStringLiteral("Visual designer parcelle ...")}))
      << messaggi();
  ASSERT_TRUE(u.attendiRisposte()) << messaggi();
  settings::scrivi(settings::Chiave::IndirizzoTivra, settings::definizione(settings::Chiave::IndirizzoTivra).predefinito);
}

QUORLEN_SU_OGNI_MOTORE(PercorsoUscite);

}  // namespace
