// The protocol register on the demonstration archive, after MARCO signs in to the
// real main window: the link opens the register, a new incoming protocol is
// numbered and edited in its editor (a wrong date refused, the text kept). (A
// practice's contacts, their follow-up, reminder and print, are walked from its
// register tab.)

#include "ProvaDemo.h"

#include "office/DettaglioRegistro.h"
#include "office/NuovaMail.h"
#include "office/RegistroProtocolli.h"
#include "office/StampaRegistro.h"
#include "platform/pdf/TestoPdf.h"
#include "shared/dati/Date.h"
#include "shared/dati/FileSistema.h"
#include "shared/dati/Messaggi.h"
#include "shared/griglie/VistaGriglia.h"
#include "shared/moduli/EditorData.h"
#include "shared/servizi/ServiziPratiche.h"
#include "shell/BarraNavigazione.h"
#include "shell/MainForm.h"
#include "support/Archivi.h"
#include "support/Attesa.h"
#include "support/Utente.h"

#include <QAction>
#include <QFile>
#include <QFileDialog>
#include <QTemporaryDir>
#include <QMenu>
#include <QLineEdit>
#include <QApplication>
#include <QLabel>
#include <QPlainTextEdit>
#include <QPushButton>
#include <QTest>
#include <QToolBar>
#include <QToolButton>
#include <QUrl>

using namespace primogiorno;

namespace {

// Real message boxes, MARCO signed in through the user driver; the files the program
// opens on the desktop are collected.
class ProtocolliDemo : public ProvaDemoUtente {
 protected:
  void SetUp() override {
    shared::ImpostaApritoreUrl([this](const QUrl& url) {
      aperti << url.toLocalFile();
      return true;
    });
    ProvaDemoUtente::SetUp();
  }
  void TearDown() override {
    shared::ImpostaApritoreUrl({});
    ProvaDemoUtente::TearDown();
  }
  QVariant leggi(const QString& sql) {
    QString e;
    return LeggiSuArchivio(GetParam(), archivio, sql, {}, &e);
  }
  QString motore() const { return QString::fromStdString(testsupport::nomeMotore(GetParam())); }
  QStringList aperti;
};

// The register's pop-up menu, with real message boxes and file dialog: before a
// direction is shown the detail and the export are off; with the incoming list on
// show the export writes its workbook, and on a new protocol "Visualizza dettaglio"
// opens its editor.
TEST_P(ProtocolliDemo, DettaglioEdEsportazioneSoloConUnElenco) {
  ASSERT_TRUE(u.clicca(QStringLiteral("Registro dei protocolli")));
  office::RegistroProtocolliForm* pagina = paginaOspitata<office::RegistroProtocolliForm>();
  ASSERT_NE(pagina, nullptr);
  QWidget* griglia = pagina->GridREGISTRO->viewport();
  const QString esporta = QStringLiteral("Esporta elenco protocolli in formato Excel ...");
  u.falliscoSuRifiuto(false);
  for (const QString& voce : {QStringLiteral("Visualizza dettaglio"), esporta}) {
    EXPECT_FALSE(u.menuContestuale(griglia, QPoint(-1, -1), {voce})) << voce.toStdString();
    EXPECT_TRUE(u.ultimoRifiuto().contains(QStringLiteral("è disabilitata"))) << u.ultimoRifiuto().toStdString();
  }
  u.falliscoSuRifiuto(true);

  ASSERT_TRUE(u.clicca(QStringLiteral("IN")));
  EXPECT_EQ(pagina->cTipoProtocollo, QStringLiteral("IN"));
  QTemporaryDir cartella;
  const QString file = cartella.filePath(QStringLiteral("protocolli.xlsx"));
  u.quandoAppare([&] {
    auto* d = qobject_cast<QFileDialog*>(u.finestra());
    ASSERT_NE(d, nullptr) << u.titolo().toStdString();
    ASSERT_TRUE(u.compila(d->findChild<QLineEdit*>(QStringLiteral("fileNameEdit")), file, false));
    ASSERT_TRUE(u.premi(Qt::Key_Return));
  });
  ASSERT_TRUE(u.menuContestuale(griglia, QPoint(-1, -1), {esporta}));
  ASSERT_TRUE(u.attendiRisposte()) << messaggi();
  EXPECT_TRUE(QFile::exists(file)) << messaggi();

  // A new incoming protocol, confirmed and closed in its editor; then opened again
  // from the menu on its row.
  int editor = 0;
  const auto chiudiEditor = [&] {
    auto* e = dynamic_cast<office::DettaglioRegistroForm*>(u.finestra());
    ASSERT_NE(e, nullptr) << u.titolo().toStdString();
    ++editor;
    EXPECT_EQ(e->LabelPROTOCOLLO->text(), QStringLiteral("IN-2018-000001"));
    ASSERT_TRUE(u.clicca(e->ButtonCHIUDI));
  };
  u.rispondi(QStringLiteral("OK"), QStringLiteral("Inserire un nuovo protocollo IN?"));
  u.quandoAppare(chiudiEditor);
  ASSERT_TRUE(u.menuContestuale(griglia, QPoint(-1, -1), {QStringLiteral("Appendi")}));
  ASSERT_TRUE(u.attendiRisposte()) << messaggi();
  ASSERT_TRUE(testsupport::attendiFinche([&] { return pagina->GridREGISTRO->model()->rowCount() == 1; }));
  u.quandoAppare(chiudiEditor);
  ASSERT_TRUE(u.menuContestuale(pagina->GridREGISTRO, pagina->GridREGISTRO->model()->index(0, 2),
                                {QStringLiteral("Visualizza dettaglio")}));
  ASSERT_TRUE(u.attendiRisposte()) << messaggi();
  EXPECT_EQ(editor, 2);
  u.fotografa(QStringLiteral("protocolli-menu"));
}

// The link opens the register; "IN" shows the incoming list; "Appendi" on the toolbar
// asks and numbers a new protocol, whose editor refuses a wrong date and keeps the text.
TEST_P(ProtocolliDemo, DallaBarraUnNuovoProtocollo) {
  shell::MainForm& f = programma->main();
  ASSERT_TRUE(u.clicca(QStringLiteral("Registro dei protocolli")));
  office::RegistroProtocolliForm* pagina = paginaOspitata<office::RegistroProtocolliForm>();
  ASSERT_NE(pagina, nullptr);
  ASSERT_TRUE(u.clicca(QStringLiteral("IN")));
  EXPECT_EQ(pagina->cTipoProtocollo, QStringLiteral("IN"));
  EXPECT_EQ(pagina->GridREGISTRO->model()->rowCount(), 0);  // the demo's diary entries carry no number

  // Appendi: confirmed, then the editor, where a wrong date is refused and the text kept.
  QStringList dopoData;
  const qsizetype primi = u.messaggi().size();  // the sign-in's question
  u.rispondi(QStringLiteral("OK"), QStringLiteral("Inserire un nuovo protocollo IN?"));
  u.quandoAppare([&] {
    auto* editor = dynamic_cast<office::DettaglioRegistroForm*>(u.finestra());
    ASSERT_NE(editor, nullptr) << u.titolo().toStdString();
    EXPECT_EQ(editor->LabelPROTOCOLLO->text(), QStringLiteral("IN-2018-000001"));
    u.rispondi(QStringLiteral("OK"));
    ASSERT_TRUE(u.compila(editor->EditDATA, QStringLiteral("31/02/2018")));
    ASSERT_TRUE(u.attendiRisposte());
    dopoData = u.messaggi().mid(primi);
    EXPECT_EQ(editor->EditDATA->date(), QDate(2018, 11, 30));
    // The user types it again, right this time: nothing stays blocked.
    ASSERT_TRUE(testsupport::attendiFinche([editor] { return editor->EditDATA->hasFocus(); }, 1000));
    ASSERT_TRUE(u.compila(editor->EditDATA, QStringLiteral("15/11/2018")));
    ASSERT_TRUE(u.compila(editor->MemoDESCRIZIONE, QStringLiteral("Lettera del Comune"), false));
    u.fotografa(QStringLiteral("protocolli-editor-") + motore());
    ASSERT_TRUE(u.clicca(editor->ButtonCHIUDI));
  });
  ASSERT_TRUE(u.clicca(QStringLiteral("Appendi"), f.ToolBarMAIN));
  ASSERT_TRUE(u.attendiRisposte()) << messaggi();
  ASSERT_EQ(dopoData.size(), 2) << messaggi();
  EXPECT_TRUE(dopoData.at(0).contains(QStringLiteral("Inserire un nuovo protocollo IN?"))) << messaggi();
  EXPECT_TRUE(dopoData.at(1).contains(QStringLiteral("data"), Qt::CaseInsensitive)) << dopoData.at(1).toStdString();
  EXPECT_EQ(leggi(QStringLiteral("SELECT PROTOCOLLO || '|' || DESCRIZIONE FROM REGISTRO WHERE ICONA = 1")).toString(),
            QStringLiteral("IN-2018-000001|Lettera del Comune"));
  EXPECT_EQ(leggi(QStringLiteral("SELECT DATA FROM REGISTRO WHERE ICONA = 1")).toDate(), QDate(2018, 11, 15));
  EXPECT_EQ(leggi(QStringLiteral("SELECT PROTOCOLLIIN FROM PROGRESSIVI")).toInt(), 1);
  ASSERT_TRUE(testsupport::attendiFinche([&] { return pagina->GridREGISTRO->model()->rowCount() == 1; }));
  u.fotografa(QStringLiteral("protocolli-pagina-") + motore());
}

TEST_P(ProtocolliDemo, VoceDelMenuStrumenti) {
  QString titolo;
  u.quandoAppare([&] {
    titolo = u.finestra()->windowTitle();
    u.fotografa(QStringLiteral("protocolli-calcolatrice-") + motore());
    EXPECT_TRUE(u.chiudi(u.finestra()));
  });
  ASSERT_TRUE(u.menu({QStringLiteral("Strumenti"), QStringLiteral("Calcolatrice date ...")}));
  ASSERT_TRUE(u.attendiRisposte());
  EXPECT_EQ(titolo, QStringLiteral("Calcolatrice Date"));
}

// Shown OUT, "Appendi" asks: Cancel adds nothing, OK numbers the next outgoing
// protocol. Three incoming ones made the same way; searching a number's beginning finds
// the newest that starts so; the print takes the rows shown in their order; a
// protocol is never deleted.
TEST_P(ProtocolliDemo, NuovoProtocolloRicercaEStampa) {
  shell::MainForm& f = programma->main();
  ASSERT_TRUE(u.clicca(QStringLiteral("Registro dei protocolli")));
  office::RegistroProtocolliForm* pagina = paginaOspitata<office::RegistroProtocolliForm>();
  ASSERT_NE(pagina, nullptr);
  const auto chiudiEditor = [this] {
    auto* e = dynamic_cast<office::DettaglioRegistroForm*>(u.finestra());
    ASSERT_NE(e, nullptr) << u.titolo().toStdString();
    ASSERT_TRUE(u.clicca(e->ButtonCHIUDI));
  };
  ASSERT_TRUE(u.clicca(pagina->ButtonOUT));
  u.rispondi(QStringLiteral("Annulla"), QStringLiteral("Inserire un nuovo protocollo OUT?"));
  ASSERT_TRUE(u.clicca(QStringLiteral("Appendi"), f.ToolBarMAIN));
  ASSERT_TRUE(u.attendiRisposte()) << messaggi();
  EXPECT_EQ(leggi(QStringLiteral("SELECT COUNT(*) FROM REGISTRO WHERE ICONA = 2")).toInt(), 0);
  u.rispondi(QStringLiteral("OK"), QStringLiteral("Inserire un nuovo protocollo OUT?"));
  u.quandoAppare(chiudiEditor);
  ASSERT_TRUE(u.clicca(QStringLiteral("Appendi"), f.ToolBarMAIN));
  ASSERT_TRUE(u.attendiRisposte()) << messaggi();
  // MARCO is subject 1; the demonstration had no outgoing protocol yet.
  EXPECT_EQ(leggi(QStringLiteral("SELECT PROTOCOLLO || '|' || ICONA || '|' || INSERITODA FROM REGISTRO WHERE ICONA = 2")).toString(),
            QStringLiteral("OUT-2018-000001|2|1"));
  ASSERT_TRUE(testsupport::attendiFinche([&] { return pagina->GridREGISTRO->model()->rowCount() == 1; }));
  EXPECT_EQ(pagina->GridREGISTRO->model()->index(0, 2).data().toString(), QStringLiteral("OUT-2018-000001"));

  ASSERT_TRUE(u.clicca(pagina->ButtonIN));
  for (int i = 0; i < 3; ++i) {
    u.rispondi(QStringLiteral("OK"), QStringLiteral("Inserire un nuovo protocollo IN?"));
    u.quandoAppare(chiudiEditor);
    ASSERT_TRUE(u.clicca(QStringLiteral("Appendi"), f.ToolBarMAIN));
    ASSERT_TRUE(u.attendiRisposte()) << messaggi();
  }
  QAbstractItemModel* m = pagina->GridREGISTRO->model();
  ASSERT_TRUE(testsupport::attendiFinche([&] { return m->rowCount() == 3; }));
  // Newest first: the last row is the first protocol.
  ASSERT_TRUE(u.cliccaCella(pagina->GridREGISTRO, m->index(2, 2)));
  ASSERT_TRUE(u.compila(QStringLiteral("Ricerca protocollo:"), QStringLiteral("IN-2018-00"), false));
  EXPECT_EQ(pagina->TableREGISTRO.text(QStringLiteral("PROTOCOLLO")), QStringLiteral("IN-2018-000003"));
  ASSERT_TRUE(u.compila(QStringLiteral("Ricerca protocollo:"), QStringLiteral("IN-2018-000001"), false));
  EXPECT_EQ(pagina->GridREGISTRO->currentIndex().row(), 2);
  // The register's print takes the rows shown, in their order, whatever the sort lists say.
  office::SelezioneRegistro sel;
  sel.tabella = &pagina->TableREGISTRO;
  sel.ordinamento = 2;
  QVector<office::RigaStampaRegistro> righe;
  ASSERT_TRUE(office::LeggiRigheRegistro(shared::MainForm()->SessionDATA, sel, &righe));
  QStringList numeri;
  for (const auto& r : righe) numeri << r.testi[4];
  EXPECT_EQ(numeri, (QStringList{"IN-2018-000003", "IN-2018-000002", "IN-2018-000001"}));
  // Protocols are never deleted.
  u.rispondi(QStringLiteral("OK"), QStringLiteral("Impossibile eliminare un protocollo"));
  ASSERT_TRUE(u.clicca(QStringLiteral("Elimina"), f.ToolBarMAIN));
  ASSERT_TRUE(u.attendiRisposte()) << messaggi();
  EXPECT_EQ(leggi(QStringLiteral("SELECT COUNT(*) FROM REGISTRO WHERE ICONA = 1")).toInt(), 3);
}

}  // namespace

QUORLEN_SU_OGNI_MOTORE(ProtocolliDemo);
