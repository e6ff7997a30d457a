// The studio's frontispiece as a person meets it, on the demonstration archive and on
// both engines, through the user driver from the login on: after the file is written
// the single certification's window and the 2016 VAT communication's stay open with
// everything typed and say where the file went; at the next opening the studio's part
// (activity and office codes, signatory and role; taxpayer, obliged subject,
// intermediary and each foreign counterpart's kind of operation) is filled in.
#include "Programma.h"

#include "shared/dati/Date.h"
#include "shell/MainForm.h"
#include "support/Archivi.h"
#include "support/Attesa.h"
#include "support/Utente.h"

#include <QAbstractButton>
#include <QAbstractItemView>
#include <QCheckBox>
#include <QComboBox>
#include <QDir>
#include <QFileDialog>
#include <QLineEdit>
#include <QTemporaryDir>

using namespace primogiorno;
using testsupport::Utente;

namespace {

class FrontespiziStudio : public ::testing::TestWithParam<db::Engine> {
 protected:
  void SetUp() override {
    QUORLEN_RICHIEDI_MOTORE(GetParam());
    ASSERT_TRUE(inst.ok()) << inst.errore().toStdString();
    shared::ImpostaOggi(QDate(2018, 12, 20));
    QString e;
    ASSERT_TRUE(CreaArchivioDimostrativo(GetParam(), inst, &archivio, &e)) << e.toStdString();
  }
  void TearDown() override {
    programma.reset();
    if (GetParam() == db::Engine::PostgreSQL && !archivio.isEmpty()) EliminaArchivioServer(archivio);
  }
  std::string messaggi() const { return u.messaggi().join(QLatin1Char('|')).toStdString(); }
  void esegui(const QString& sql, const QVariantList& valori = {}) {
    QString e;
    ASSERT_TRUE(EseguiSuArchivio(GetParam(), archivio, sql, valori, &e)) << e.toStdString();
  }
  shell::MainForm& entra() {
    programma = Avvia();
    shell::MainForm& f = programma->main();
    EXPECT_TRUE(testsupport::attendiFinche([&] { return !f.TimerINIZIO->isActive(); }));
    EXPECT_TRUE(Accedi(u, f, QStringLiteral("DEMO"))) << messaggi();
    return f;
  }
  // The folder dialog answered as a person does: the folder typed, Enter.
  void scegliCartella(const QString& cartella) {
    u.quandoAppare([this, cartella] {
      auto* d = qobject_cast<QFileDialog*>(u.finestra());
      ASSERT_NE(d, nullptr);
      ASSERT_TRUE(u.compila(d->findChild<QLineEdit*>(QStringLiteral("fileNameEdit")), QDir::toNativeSeparators(cartella), false));
      ASSERT_TRUE(u.premi(Qt::Key_Return));
    });
  }
  // A text of the window found by its object name (the labels repeat from section
  // to section), typed over as a person does.
  void compila(const char* nome, const QString& testo) {
    auto* e = u.finestra()->findChild<QLineEdit*>(QLatin1String(nome));
    ASSERT_NE(e, nullptr) << nome;
    ASSERT_TRUE(u.compila(e, testo));
  }
  // A check box ticked on its box, where a person clicks it (its row may be far wider than its text).
  bool spunta(const QString& didascalia) {
    QAbstractButton* b = u.pulsante(didascalia);
    return b && u.clicca(b, QPoint(8, b->height() / 2));
  }
  QString testo(const char* nome) {
    auto* e = u.finestra()->findChild<QLineEdit*>(QLatin1String(nome));
    return e ? e->text() : QStringLiteral("<manca>");
  }
  QString voce(const QString& etichetta) {
    auto* c = qobject_cast<QComboBox*>(u.campo(etichetta));
    return c ? c->currentText() : QStringLiteral("<manca>");
  }

  Installazione inst{Installazione::Messaggi::Veri};
  Utente u;
  QString archivio;
  std::unique_ptr<shell::Programma> programma;
};

TEST_P(FrontespiziStudio, CertificazioneRestaApertaERicordaLoStudio) {
  // A purchase of the demonstration moved into the certified year, with a withholding.
  esegui(QStringLiteral("UPDATE FATTURE SET ANNO = 2020, IMPONIBILERA = 1000, TOTALERITACC = 200 WHERE IDUNICO = "
                        "(SELECT MIN(IDUNICO) FROM FATTURE WHERE TIPODOCUMENTO = 'Fattura passiva')"));
  ASSERT_FALSE(HasFatalFailure());
  shell::MainForm& f = entra();
  ASSERT_FALSE(HasFatalFailure());
  ASSERT_TRUE(u.clicca(QStringLiteral("Contabilità ordinaria")));
  ASSERT_TRUE(testsupport::attendiFinche([&] { return f.foglioOspitato() && f.foglioOspitato()->isVisible(); }));
  QTemporaryDir cartella;
  const QString kAttivita = QStringLiteral("711230 - Attività tecniche svolte da geometri");
  const QString kCarica = QStringLiteral("Rappresentante legale, socio amministratore");
  bool vista = false;
  u.quandoAppare(
      [&] {
        vista = true;
        QWidget* w = u.finestra();
        ASSERT_TRUE(u.scegli(QStringLiteral("Codice attività:"), kAttivita));
        ASSERT_TRUE(u.compila(QStringLiteral("Codice sede:"), QStringLiteral("7")));
        ASSERT_NO_FATAL_FAILURE(compila("cxDBTextEditFORNITORE-COGNOME", QStringLiteral("Bianchi")));
        ASSERT_NO_FATAL_FAILURE(compila("cxDBTextEditFORNITORE-NOME", QStringLiteral("Lucia")));
        ASSERT_NO_FATAL_FAILURE(compila("cxDBTextEditFORNITORE-CODFIS", QStringLiteral("bnclcu70a41f257x")));
        ASSERT_TRUE(u.scegli(QStringLiteral("Codice carica:"), kCarica));
        scegliCartella(cartella.path());
        u.rispondi(QStringLiteral("OK"), QStringLiteral("è stato creato in"));
        ASSERT_TRUE(u.clicca(QStringLiteral("Fisconline")));
        ASSERT_TRUE(u.attendiRisposte()) << messaggi();
        // The message names the folder; the window is still there, as typed.
        EXPECT_TRUE(u.messaggi().last().contains(QDir::toNativeSeparators(cartella.path()))) << messaggi();
        EXPECT_EQ(u.finestra(), w);
        EXPECT_EQ(testo("cxDBTextEditFORNITORE-COGNOME"), QStringLiteral("Bianchi"));
        EXPECT_EQ(voce(QStringLiteral("Codice attività:")), kAttivita);
        u.fotografa("cu-dopo-il-file");
        ASSERT_TRUE(u.clicca(QStringLiteral("Chiudi")));
      },
      QStringLiteral("Certificazione unica"));
  ASSERT_TRUE(u.menu({QStringLiteral("Stampe"), QStringLiteral("Certificazione unica ...")}));
  ASSERT_TRUE(u.attendiRisposte()) << messaggi();
  ASSERT_TRUE(vista);
  EXPECT_EQ(QDir(cartella.path()).entryList({QStringLiteral("*_CUR21.cur")}).size(), 1) << messaggi();

  // The next certification proposes the studio's part.
  vista = false;
  u.quandoAppare(
      [&] {
        vista = true;
        EXPECT_EQ(voce(QStringLiteral("Codice attività:")), kAttivita);
        EXPECT_EQ(testo("cxDBTextEditSOSTITUTO-CODSEDE"), QStringLiteral("7"));
        EXPECT_EQ(testo("cxDBTextEditFORNITORE-COGNOME"), QStringLiteral("Bianchi"));
        EXPECT_EQ(testo("cxDBTextEditFORNITORE-NOME"), QStringLiteral("Lucia"));
        EXPECT_EQ(testo("cxDBTextEditFORNITORE-CODFIS"), QStringLiteral("BNCLCU70A41F257X"));
        EXPECT_EQ(voce(QStringLiteral("Codice carica:")), kCarica);
        u.fotografa("cu-riaperta");
        ASSERT_TRUE(u.clicca(QStringLiteral("Chiudi")));
      },
      QStringLiteral("Certificazione unica"));
  ASSERT_TRUE(u.menu({QStringLiteral("Stampe"), QStringLiteral("Certificazione unica ...")}));
  ASSERT_TRUE(u.attendiRisposte()) << messaggi();
  EXPECT_TRUE(vista);
}

TEST_P(FrontespiziStudio, ComunicazioneIVARestaApertaERicordaLoStudio) {
  // A fee note of the demonstration moved into 2016, to a client resident abroad: a BL counterpart.
  esegui(QStringLiteral("UPDATE FATTURE SET ANNO = 2016 WHERE IDUNICO = 1"));
  esegui(QStringLiteral("UPDATE SOGGETTI SET PDIRES = 'EE' WHERE CODICE = (SELECT CODICECLIENTE FROM FATTURE WHERE IDUNICO = 1)"));
  ASSERT_FALSE(HasFatalFailure());
  entra();
  ASSERT_FALSE(HasFatalFailure());
  QTemporaryDir cartella;
  const QString kTipologia = QStringLiteral("Acquisti di servizi da non residenti");
  const QString kTitolo = QStringLiteral("Comunicazione operazioni rilevanti ai fini I.V.A.");
  const QString kBL = QStringLiteral("Operaz./acquisto servizi da/con soggetti non residenti/Black-List - Quadro BL");
  const auto righeBL = [&] {
    QAbstractItemView* g = u.griglia(QStringLiteral("Cognome/Rag.Soc."));
    return g && g->model() ? g->model()->rowCount() : -1;
  };
  bool vista = false;
  u.quandoAppare(
      [&] {
        vista = true;
        QWidget* w = u.finestra();
        ASSERT_TRUE(u.compila(QStringLiteral("Codice fiscale:"), QStringLiteral("FBBLBT66R45G273L")));
        ASSERT_TRUE(u.compila(QStringLiteral("Cognome / Ragione sociale:"), QStringLiteral("Fabbri")));
        ASSERT_TRUE(spunta(QStringLiteral("Invio tramite intermediario")));
        ASSERT_TRUE(u.clicca(QStringLiteral("Dati del soggetto che assume l'impegno alla trasmissione telematica")));
        ASSERT_TRUE(u.compila(QStringLiteral("Codice fiscale:"), QStringLiteral("RSSMRA80A01H501U")));
        // The foreign client's row, its kind chosen.
        ASSERT_TRUE(spunta(QStringLiteral("Dati aggregati")));  // the format's box
        ASSERT_TRUE(u.clicca(QStringLiteral("Dati aggregati"), w->findChild<QWidget*>(QStringLiteral("PageControlSPESOMETRO"))));
        ASSERT_TRUE(u.clicca(kBL));
        ASSERT_EQ(righeBL(), 1) << messaggi();
        ASSERT_TRUE(u.scegli(QStringLiteral("Tipologia operazione:"), kTipologia));
        scegliCartella(cartella.path());
        u.rispondi(QStringLiteral("OK"), QStringLiteral("è stato creato in"));
        ASSERT_TRUE(u.clicca(QStringLiteral("Crea file")));
        ASSERT_TRUE(u.attendiRisposte()) << messaggi();
        EXPECT_TRUE(u.messaggi().last().contains(QDir::toNativeSeparators(cartella.path()))) << messaggi();
        // Still open, as typed: the print can follow what was filed.
        EXPECT_EQ(u.finestra(), w);
        EXPECT_EQ(voce(QStringLiteral("Tipologia operazione:")), kTipologia);
        u.fotografa("nsp00-dopo-il-file");
        ASSERT_TRUE(u.clicca(QStringLiteral("Chiudi")));
      },
      kTitolo);
  ASSERT_TRUE(u.menu({QStringLiteral("Strumenti"), QStringLiteral("Comunicazione operazioni I.V.A. 2016 ...")}));
  ASSERT_TRUE(u.attendiRisposte()) << messaggi();
  ASSERT_TRUE(vista);
  EXPECT_EQ(QDir(cartella.path()).entryList({QStringLiteral("FBBLBT66R45G273L_NSP00.nsp")}).size(), 1) << messaggi();

  // Next time: the taxpayer, the intermediary and the counterpart's kind are proposed.
  vista = false;
  u.quandoAppare(
      [&] {
        vista = true;
        QWidget* w = u.finestra();
        EXPECT_EQ(testo("EditCONTRIBUENTE-CODFIS"), QStringLiteral("FBBLBT66R45G273L"));
        EXPECT_EQ(testo("EditCONTRIBUENTE-COGNOME"), QStringLiteral("Fabbri"));
        auto* intermediario = w->findChild<QCheckBox*>(QStringLiteral("CheckBoxINVIOINTERMEDIARIO"));
        ASSERT_NE(intermediario, nullptr);
        EXPECT_TRUE(intermediario->isChecked());
        EXPECT_EQ(testo("EditINTERMEDIARIO-CODFIS"), QStringLiteral("RSSMRA80A01H501U"));
        // The format is this communication's own choice: chosen again.
        ASSERT_TRUE(spunta(QStringLiteral("Dati aggregati")));
        ASSERT_TRUE(u.clicca(QStringLiteral("Dati aggregati"), w->findChild<QWidget*>(QStringLiteral("PageControlSPESOMETRO"))));
        ASSERT_TRUE(u.clicca(kBL));
        ASSERT_EQ(righeBL(), 1);
        EXPECT_EQ(voce(QStringLiteral("Tipologia operazione:")), kTipologia);
        u.fotografa("nsp00-riaperta");
        ASSERT_TRUE(u.clicca(QStringLiteral("Chiudi")));
      },
      kTitolo);
  ASSERT_TRUE(u.menu({QStringLiteral("Strumenti"), QStringLiteral("Comunicazione operazioni I.V.A. 2016 ...")}));
  ASSERT_TRUE(u.attendiRisposte()) << messaggi();
  EXPECT_TRUE(vista);
}

QUORLEN_SU_OGNI_MOTORE(FrontespiziStudio);

}  // namespace
