// The import dialogs driven offscreen from where the main window opens them: the
// tools menu's entries and the action "Importa soggetti da visura (PDF) ...".
#include "Visura.h"
#include "elenco_soggetti/Ambiente.h"
#include "shared/moduli/Comandi.h"
#include "shared/dialoghi/Input.h"
#include "shared/dati/Password.h"
#include "subjects/imports/ImportaAnagraficheDaRoviv.h"
#include "subjects/imports/ImportaSoggettiVisure.h"
#include "subjects/imports/ImportaTXT.h"
#include "subjects/imports/Importazioni.h"
#include "subjects/PaginaSoggetti.h"
#include "support/DialogoModale.h"

#include <QAction>
#include <QApplication>
#include <QClipboard>
#include <QLabel>
#include <QListWidget>
#include <QMenu>
#include <QPushButton>
#include <QRadioButton>
#include <QSpinBox>
#include <QStackedWidget>
#include <QTableView>
#include <QTest>
#include <QTimer>
#include <gtest/gtest.h>

using namespace subjects::imports;

namespace {

class Dialoghi : public prova::Soggetti {
 protected:
  void SetUp() override {
    prova::Soggetti::SetUp();
    if (HasFatalFailure()) return;
    ASSERT_TRUE(cartella.isValid());
    apri(main->TableGRUPPI, "GRUPPI");
    accedi(QStringLiteral("7777777777777777"));
    shared::RisponditoreInput::attiva();
    shared::RisponditoreInput::azzera();
  }
  void TearDown() override {
    shared::RisponditoreInput::disattiva();
    prova::Soggetti::TearDown();
  }
  // Runs the tools menu's entry as the menu does.
  bool voce(const char* nome) {
    for (const auto& [n, azione] : VociImportazione())
      if (n == QLatin1String(nome)) return azione();
    ADD_FAILURE() << "voce mancante " << nome;
    return false;
  }
  QString scrivi(const QString& nome, const QByteArray& contenuto) {
    QFile f(cartella.filePath(nome));
    EXPECT_TRUE(f.open(QIODevice::WriteOnly));
    f.write(contenuto);
    return f.fileName();
  }
  // A double-click on a cell, after the click that makes it current, as a mouse does.
  static void doppioClic(QTableView* g, int riga) {
    const QPoint p = g->visualRect(g->model()->index(riga, 1)).center();
    QTest::mouseClick(g->viewport(), Qt::LeftButton, {}, p);
    QTest::mouseDClick(g->viewport(), Qt::LeftButton, {}, p);
  }
  static void clic(QWidget* d, const char* pulsante) {
    auto* b = d->findChild<QPushButton*>(QLatin1String(pulsante));
    ASSERT_TRUE(b) << pulsante;
    ASSERT_TRUE(b->isEnabled()) << pulsante;
    QTest::mouseClick(b, Qt::LeftButton);
  }
  QTemporaryDir cartella;
};

TEST_P(Dialoghi, ImportazioneGuidataDaFileDiTesto) {
  const QString file = scrivi(QStringLiteral("clienti.csv"), "Cognome;Nome;Citt\xE0\r\nRossi;Mario;Forl\xEC\r\nBianchi;Anna;Roma\r\n");
  shared::RisponditoreInput::accoda({file});
  bool fatto = false;
  testsupport::quandoAperto([&](QDialog* d) {
    auto* form = qobject_cast<ImportaTXTForm*>(d);
    ASSERT_TRUE(form);
    auto* pagine = form->PageControlMAIN;
    prova::schermata(form, "importatxt-0-tipo");
    form->SpinEditRIGA->setValue(2);
    clic(form, "ButtonAVANTI");
    ASSERT_EQ(pagine->currentIndex(), 1);
    form->RadioButtonPUNTOEVIRGOLA->click();
    ASSERT_EQ(form->GridDELIMITATI->model()->columnCount(), 3);
    EXPECT_EQ(form->GridDELIMITATI->model()->index(0, 2).data().toString(), QStringLiteral("Forlì"));
    prova::schermata(form, "importatxt-1-delimitati");
    clic(form, "ButtonAVANTI");
    ASSERT_EQ(pagine->currentIndex(), 3);
    EXPECT_EQ(form->ButtonAVANTI->text(), QStringLiteral("Fine"));
    QAbstractItemModel* mappa = form->GridASSOCIAZIONE->model();
    ASSERT_EQ(mappa->rowCount(), 3);
    EXPECT_EQ(mappa->index(0, 0).data().toString(), QStringLiteral("Rossi"));
    // Back and forth: delimited text gets its map anew, targets empty.
    ASSERT_TRUE(mappa->setData(mappa->index(0, 1), QStringLiteral("COGNOME-RAGSOC")));
    clic(form, "ButtonINDIETRO");
    EXPECT_EQ(pagine->currentIndex(), 1);
    EXPECT_EQ(form->ButtonAVANTI->text(), QStringLiteral("Avanti >>"));
    clic(form, "ButtonAVANTI");
    mappa = form->GridASSOCIAZIONE->model();
    EXPECT_TRUE(mappa->index(0, 1).data().toString().isEmpty());
    EXPECT_FALSE(mappa->setData(mappa->index(0, 1), QStringLiteral("NONESISTE")));
    ASSERT_TRUE(mappa->setData(mappa->index(0, 1), QStringLiteral("COGNOME-RAGSOC")));
    ASSERT_TRUE(mappa->setData(mappa->index(1, 1), QStringLiteral("NOME")));
    ASSERT_TRUE(mappa->setData(mappa->index(2, 1), QStringLiteral("LDIRES")));
    // Categories: client (checked from the start) and supplier.
    QListWidget* categorie = form->CheckComboBoxTIPOLOGIA;
    ASSERT_GE(categorie->count(), 2);
    EXPECT_EQ(categorie->item(0)->checkState(), Qt::Checked);
    categorie->item(1)->setCheckState(Qt::Checked);
    prova::schermata(form, "importatxt-3-associazione");
    clic(form, "ButtonAVANTI");
    fatto = true;
  });
  EXPECT_TRUE(voce("btnImportaSoggettiDaFileDiTesto"));
  ASSERT_TRUE(fatto);
  EXPECT_EQ(conta(QStringLiteral("SOGGETTI WHERE TIPOLOGIA = '11000000' AND CLIENTI = 'SI' AND FORNITORI = 'SI'")), 2);
  EXPECT_EQ(conta(QStringLiteral("SOGGETTI WHERE COGNOME_RAGSOC = ? AND LDIRES = ?"), {QStringLiteral("Rossi"), QStringLiteral("Forlì")}), 1);
}

// A spreadsheet's UTF-8 export through the wizard, with the subjects' list open: the
// names arrive as written and the list's caption counts the new subjects.
TEST_P(Dialoghi, FileUtf8ELaDidascaliaDellElenco) {
  shared::ElencoAzioni azioni(nullptr, &shared::NomeAzioneMain, shared::NumeroAzioniMain);
  shared::ImpostaActionListMAIN(&azioni);
  subjects::PaginaSoggetti pagina;
  pagina.resize(1000, 640);
  pagina.dopoAccesso();
  pagina.show();
  const int prima = conta(QStringLiteral("SOGGETTI"));
  EXPECT_EQ(pagina.TitoloPanelRovivSOGGETTI->text(), QStringLiteral("     Elenco soggetti (%1)").arg(prima));
  const QString file = scrivi(QStringLiteral("foglio.csv"), "Niccol\xC3\xB2;Forl\xC3\xAC\r\nFran\xC3\xA7ois;Aosta\r\n");
  shared::RisponditoreInput::accoda({file});
  bool fatto = false;
  testsupport::quandoAperto([&](QDialog* d) {
    auto* form = qobject_cast<ImportaTXTForm*>(d);
    ASSERT_TRUE(form);
    clic(form, "ButtonAVANTI");
    form->RadioButtonPUNTOEVIRGOLA->click();
    clic(form, "ButtonAVANTI");
    QAbstractItemModel* mappa = form->GridASSOCIAZIONE->model();
    ASSERT_TRUE(mappa->setData(mappa->index(0, 1), QStringLiteral("COGNOME-RAGSOC")));
    ASSERT_TRUE(mappa->setData(mappa->index(1, 1), QStringLiteral("LDIRES")));
    clic(form, "ButtonAVANTI");
    fatto = true;
  });
  EXPECT_TRUE(voce("btnImportaSoggettiDaFileDiTesto"));
  ASSERT_TRUE(fatto);
  EXPECT_EQ(conta(QStringLiteral("SOGGETTI WHERE COGNOME_RAGSOC = ? AND LDIRES = ?"), {QStringLiteral("Niccolò"), QStringLiteral("Forlì")}), 1);
  EXPECT_EQ(conta(QStringLiteral("SOGGETTI WHERE COGNOME_RAGSOC = ?"), {QStringLiteral("François")}), 1);
  EXPECT_EQ(pagina.TitoloPanelRovivSOGGETTI->text(), QStringLiteral("     Elenco soggetti (%1)").arg(prima + 2));
  shared::ImpostaActionListMAIN(nullptr);
}

TEST_P(Dialoghi, AppuntiALarghezzaFissaConservanoLeDimensioni) {
  QApplication::clipboard()->setText(QStringLiteral("ROSSI Mario\r\n\r\nVERDI Luca \r\n"));
  bool fatto = false;
  testsupport::quandoAperto([&](QDialog* d) {
    auto* form = qobject_cast<ImportaTXTForm*>(d);
    ASSERT_TRUE(form);
    EXPECT_EQ(form->procedura.righe().size(), 2);  // the clipboard's empty line dropped
    form->RadioButtonLARGHEZZAFISSA->click();
    form->SpinEditNCOLONNE->setValue(2);
    clic(form, "ButtonAVANTI");
    ASSERT_EQ(form->PageControlMAIN->currentIndex(), 2);
    QAbstractItemModel* dimensioni = form->GridDIMENSIONI->model();
    ASSERT_TRUE(dimensioni->setData(dimensioni->index(0, 1), QStringLiteral("6")));
    EXPECT_EQ(form->GridLARGHEZZAFISSA->model()->index(0, 1).data().toString(), QStringLiteral("Mario"));
    prova::schermata(form, "importatxt-2-larghezza");
    clic(form, "ButtonAVANTI");
    QAbstractItemModel* mappa = form->GridASSOCIAZIONE->model();
    ASSERT_TRUE(mappa->setData(mappa->index(0, 1), QStringLiteral("COGNOME-RAGSOC")));
    ASSERT_TRUE(mappa->setData(mappa->index(1, 1), QStringLiteral("COGNOME-RAGSOC")));
    // Back to page 0 and forward unchanged: widths and targets stay.
    clic(form, "ButtonINDIETRO");
    clic(form, "ButtonINDIETRO");
    clic(form, "ButtonAVANTI");
    EXPECT_EQ(form->GridDIMENSIONI->model()->index(0, 1).data().toInt(), 6);
    clic(form, "ButtonAVANTI");
    EXPECT_EQ(form->GridASSOCIAZIONE->model()->index(1, 1).data().toString(), QStringLiteral("COGNOME-RAGSOC"));
    clic(form, "ButtonAVANTI");
    fatto = true;
  });
  EXPECT_TRUE(voce("btnImportaSoggettiDaClipBoard"));
  ASSERT_TRUE(fatto);
  EXPECT_EQ(conta(QStringLiteral("SOGGETTI WHERE COGNOME_RAGSOC = ?"), {QStringLiteral("ROSSI Mario")}), 1);
  EXPECT_EQ(conta(QStringLiteral("SOGGETTI WHERE COGNOME_RAGSOC = ?"), {QStringLiteral("VERDI Luca")}), 1);
}

TEST_P(Dialoghi, SenzaDirittoNienteDialogo) {
  main->TableUTENTECORRENTE.edit();
  main->TableUTENTECORRENTE.setValue(QStringLiteral("PERMESSI"), QStringLiteral("1111111111111111"));
  ASSERT_TRUE(main->TableUTENTECORRENTE.post());
  voce("btnImportaSoggettiDaClipBoard");
  EXPECT_EQ(shared::RisponditoreMessaggi::testi(),
            QStringList{QStringLiteral("Non si dispongono i diritti di accesso per la funzione selezionata.")});
}

TEST_P(Dialoghi, SoggettiDaPraticaKopr) {
  QString r1(238, QLatin1Char(' ')), r2(238, QLatin1Char(' '));
  r1.replace(0, 2, QStringLiteral("04")).replace(12, 5, QStringLiteral("ROSSI")).replace(113, 9, QStringLiteral("030419751"));
  r1.replace(123, 16, QStringLiteral("RSSMRA75D03H501X"));
  r2.replace(0, 2, QStringLiteral("04")).replace(12, 5, QStringLiteral("VERDI")).replace(113, 9, QStringLiteral("010119802"));
  r2.replace(123, 16, QStringLiteral("VRDNNA80A41H501Y"));
  const QString file = scrivi(QStringLiteral("pratica.KOPR"), shared::TestoInAnsi(r1 + QStringLiteral("\r\n") + r2 + QStringLiteral("\r\n")));
  shared::RisponditoreInput::accoda({file});
  bool fatto = false;
  testsupport::quandoAperto([&](QDialog* d) {
    auto* form = qobject_cast<ImportaAnagraficheDaRovivForm*>(d);
    ASSERT_TRUE(form);
    EXPECT_EQ(form->windowTitle(), QStringLiteral("Importazione soggetti da pratica di KO.P.R II"));
    QTableView* g = form->GridPRELEVASOGGETTI;
    ASSERT_EQ(g->model()->rowCount(), 2);
    EXPECT_EQ(g->model()->index(1, 0).data(Qt::CheckStateRole).toInt(), int(Qt::Checked));
    // Unticking asks first; Cancel keeps the tick, OK takes it off.
    doppioClic(g, 1);
    EXPECT_EQ(g->model()->index(1, 0).data(Qt::CheckStateRole).toInt(), int(Qt::Checked));
    shared::RisponditoreMessaggi::accodaRisposta(shared::Pulsante::OK);
    doppioClic(g, 1);
    EXPECT_EQ(g->model()->index(1, 0).data(Qt::CheckStateRole).toInt(), int(Qt::Unchecked));
    EXPECT_TRUE(shared::RisponditoreMessaggi::testi().contains(QStringLiteral("Escludere il soggetto selezionato dall'elenco?")));
    prova::schermata(form, "importaroviv-kopr");
    clic(form, "ButtonIMPORTA");
    fatto = true;
  });
  EXPECT_TRUE(voce("btnIMPORTAKOPR"));
  ASSERT_TRUE(fatto);
  EXPECT_TRUE(shared::RisponditoreMessaggi::testi().contains(QStringLiteral("Operazione terminata.")));
  EXPECT_EQ(conta(QStringLiteral("SOGGETTI WHERE CODFIS = ? AND SESSO = 'MASCHILE' AND CLIENTI = 'SI'"),
                  {QStringLiteral("RSSMRA75D03H501X")}),
            1);
  EXPECT_EQ(conta(QStringLiteral("SOGGETTI WHERE CODFIS = ?"), {QStringLiteral("VRDNNA80A41H501Y")}), 0);
}

TEST_P(Dialoghi, ArchivioNonLeggibileNonMostraLElenco) {
  const QString file = scrivi(QStringLiteral("SOGGETTI.DAT"), "dati del motore");
  shared::RisponditoreInput::accoda({file});
  // A guard of this test only: a list shown by mistake is closed and noted.
  bool aperto = false;
  QTimer guardia;
  guardia.setInterval(10);
  QObject::connect(&guardia, &QTimer::timeout, [&] {
    if (auto* d = qobject_cast<QDialog*>(QApplication::activeModalWidget())) {
      aperto = true;
      d->reject();
    }
  });
  guardia.start();
  voce("btnIMPORTAICI");
  EXPECT_FALSE(aperto);
  ASSERT_EQ(shared::RisponditoreMessaggi::mostrati().size(), 1);
  EXPECT_TRUE(shared::RisponditoreMessaggi::testi()[0].contains(QStringLiteral("Formato di archivio non supportato")));
  EXPECT_EQ(conta(QStringLiteral("SOGGETTI WHERE UTENTI = 'NO' OR UTENTI IS NULL")), 0);
}

TEST_P(Dialoghi, SoggettiDaVisuraDallAzioneDelMain) {
  const QString file = cartella.filePath(QStringLiteral("visura.PDF"));
  prova::scriviVisura(file, {{QStringLiteral("NERI Ada nata a SIENA (SI) il 01/02/1990"), QStringLiteral("NREDAA90B41I726T")},
                             {QStringLiteral("NERI Bruno nato a SIENA (SI) il 01/02/1992"), QStringLiteral("NREBRN92B01I726Q")}});
  shared::ElencoAzioni azioni(nullptr, shared::NomeAzioneMain, shared::NumeroAzioniMain);
  shared::ImpostaActionListMAIN(&azioni);
  CollegaAzioniImportazione(&azioni);
  shared::RisponditoreInput::accoda({file});
  bool fatto = false;
  testsupport::quandoAperto([&](QDialog* d) {
    auto* form = qobject_cast<ImportaSoggettiVisureForm*>(d);
    ASSERT_TRUE(form);
    QTableView* g = form->GridSOGGETTIVISURA;
    ASSERT_EQ(g->model()->rowCount(), 2);
    EXPECT_EQ(g->model()->index(0, 5).data().toString(), QStringLiteral("NREBRN92B01I726Q"));
    // A double-click takes the tick off without asking; the menu puts every tick back.
    doppioClic(g, 0);
    EXPECT_EQ(g->model()->index(0, 0).data(Qt::CheckStateRole).toInt(), int(Qt::Unchecked));
    form->findChild<QAction*>(QStringLiteral("MenuItemDESELEZIONATUTTI"))->trigger();
    EXPECT_EQ(g->model()->index(1, 0).data(Qt::CheckStateRole).toInt(), int(Qt::Unchecked));
    doppioClic(g, 1);
    prova::schermata(form, "importavisura");
    clic(form, "ButtonINSERISCI");
    fatto = true;
  });
  ASSERT_TRUE(azioni.perNome(QStringLiteral("ActionIMPORTASOGGETTIVOLTURA")));
  azioni.perNome(QStringLiteral("ActionIMPORTASOGGETTIVOLTURA"))->trigger();
  shared::ImpostaActionListMAIN(nullptr);
  ASSERT_TRUE(fatto);
  EXPECT_EQ(conta(QStringLiteral("SOGGETTI WHERE CODFIS = ? AND SESSO = 'FEMMINILE'"), {QStringLiteral("NREDAA90B41I726T")}), 1);
  EXPECT_EQ(conta(QStringLiteral("SOGGETTI WHERE CODFIS = ?"), {QStringLiteral("NREBRN92B01I726Q")}), 0);
}

QUORLEN_SU_OGNI_MOTORE(Dialoghi);

}  // namespace
