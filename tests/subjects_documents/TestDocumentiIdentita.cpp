// Identity documents on both engines, below the windows a person reaches
// (TestPercorsoDocumentiIdentita.cpp): the document's folder, and the scan through
// SANE's "test" backend driven from the detail dialog's buttons.
#include "platform/scan/ConfigurazioneSane.h"
#include "shared/moduli/EditorData.h"
#include "shared/scansione/SceltaScanner.h"
#include "shared/scansione/SequenzaScansione.h"
#include "shared/servizi/ServiziAree.h"
#include "shared/griglie/VistaGriglia.h"
#include "subjects/ArchivioScheda.h"
#include "subjects/ServiziSoggetti.h"
#include "subjects/documents/CartellaFile.h"
#include "subjects/documents/DettaglioDocIdentita.h"
#include "subjects/documents/ServiziDocumenti.h"
#include "support/Attesa.h"
#include "support/DialogoModale.h"

// This has to come before the qpdf headers, which read it while being included; the value 4 leaves
// qpdf's own PointerHolder type out in favour of std::shared_ptr.
#define POINTERHOLDER_TRANSITION 4
#include <QAction>
#include <QComboBox>
#include <QFileSystemModel>
#include <QLabel>
#include <QLineEdit>
#include <QMenu>
#include <QPointer>
#include <QPushButton>
#include <QSlider>
#include <QTableView>
#include <QTest>
#include <iostream>
#include <qpdf/QPDF.hh>
#include <qpdf/QPDFPageDocumentHelper.hh>
#include <qpdf/QPDFPageObjectHelper.hh>

using shared::Pulsante;
using shared::RisponditoreMessaggi;

namespace {

// A picture of the widget for a person to look at.
void schermata(QWidget* w, const char* nome) {
  const QString png = provascheda::cartellaSchermate() + QLatin1Char('/') + QLatin1String(nome) + QStringLiteral(".png");
  // grab() renders the widget itself, so other windows lying over it on the screen do not get into
  // the picture.
  w->grab().save(png);
  std::cout << "schermata: " << png.toStdString() << std::endl;
}

// The tests build the detail dialog directly on the main window's documents table, so the dialog
// works on whatever row is current there. SetUp() therefore narrows that table to the subject
// Verdi, and documento() puts a row of known key under the cursor.
class Documenti : public provascheda::ArchivioScheda {
 protected:
  void SetUp() override {
    ArchivioScheda::SetUp();
    // A skip in the base SetUp, like a fatal failure, returns from that function only, so both are
    // checked here.
    if (HasFatalFailure() || IsSkipped()) return;
    ASSERT_TRUE(protocolli.isValid() && temporanea.isValid());
    // The UPDATE below has no WHERE clause and would change nothing in an empty table, so a row is
    // made first when none exists.
    if (valore(QStringLiteral("SELECT COUNT(*) FROM IMPOSTAZIONI")).toInt() == 0)
      esegui(QStringLiteral("INSERT INTO IMPOSTAZIONI (TIPODIRBASEPROT) VALUES (1)"));
    esegui(QStringLiteral("UPDATE IMPOSTAZIONI SET TIPODIRBASEPROT = ?, PROTOCOLLIPATH = ?"), {1, protocolli.path()});
    // The kinds are replaced by four known ones. Their keys are left to the database, which is why
    // tipo() looks them up by description.
    esegui(QStringLiteral("DELETE FROM TIPIDOCIDENTITA"));
    for (const char* t : {"Carta d'identità", "Patente di guida", "Passaporto", "Tessera sanitaria"})
      esegui(QStringLiteral("INSERT INTO TIPIDOCIDENTITA (DESCRIZIONE) VALUES (?)"), {QString::fromUtf8(t)});
    // TempPath is shared by the whole program and outlives the test, so its value is kept for
    // TearDown() to put back.
    tempPrima = shared::TempPath;
    shared::TempPath = temporanea.path();
    verdi = soggetto({{"COGNOME-RAGSOC", "VERDI"}, {"NOME", "ANNA"}});
    // The subject was written with SQL behind the table's back: the table is read again before
    // Verdi can be located, and then the documents are limited to that code.
    ASSERT_TRUE(main->TableSOGGETTI.refresh());
    ASSERT_TRUE(main->TableSOGGETTI.locate(QStringLiteral("CODICE"), {verdi}));
    main->TableDOCIDENTITA.setRange(verdi);
    subjects::registraServizi();
  }
  void TearDown() override {
    shared::ServiziAree::azioniRecord() = {};
    shared::TempPath = tempPrima;
    ArchivioScheda::TearDown();
  }
  // A document of Verdi's with that key, current in the main window's table.
  void documento(qint64 id) {
    // The key is given and not drawn by the database because the folder's name is made from it.
    esegui(QStringLiteral("INSERT INTO DOCIDENTITA (IDUNICO, IDSOGGETTO, TIPO) VALUES (?, ?, ?)"),
           {id, verdi, tipo("Patente di guida")});
    db::Table& t = main->TableDOCIDENTITA;
    ASSERT_TRUE(t.refresh());
    ASSERT_TRUE(t.moveToKey(id));
  }
  qint64 tipo(const char* descrizione) {
    return valore(QStringLiteral("SELECT IDUNICO FROM TIPIDOCIDENTITA WHERE DESCRIZIONE = ?"), {QString::fromUtf8(descrizione)})
        .toLongLong();
  }
  QStringList fileIn(const QString& cartella) { return QDir(cartella).entryList(QDir::Files, QDir::Name); }

  // GoogleTest builds a new fixture object for each test, so each one starts with empty folders,
  // which are deleted together with the object.
  QTemporaryDir protocolli, temporanea;
  QString tempPrima;
  qint64 verdi = 0;
};

TEST_P(Documenti, CartellaDelDocumentoDodici) {
  documento(12);
  subjects::DettaglioDocIdentitaForm f(&main->TableDOCIDENTITA);
  // Key 12 is padded to five digits, giving DOC/00012 under the protocol folder. Building the
  // dialog is enough to create the folder; it is never shown here.
  EXPECT_EQ(f.cDirProtocollo, protocolli.path() + QStringLiteral("/DOC/00012"));
  EXPECT_TRUE(QDir(f.cDirProtocollo).exists());
  EXPECT_EQ(f.ShellListViewFILE->cartella(), f.cDirProtocollo);
  EXPECT_EQ(f.ImageComboBoxTIPO->currentText(), QStringLiteral("Patente di guida"));
}

// No scanner: the message and nothing else; a user without right 6 at level 3: nothing at all.
TEST_P(Documenti, ScansioneSenzaScannerOSenzaDiritto) {
  documento(3);
  ASSERT_TRUE(provasane::configura(0));
  subjects::DettaglioDocIdentitaForm f(&main->TableDOCIDENTITA);
  f.show();
  f.ButtonACQUISIZIONE->click();
  EXPECT_EQ(RisponditoreMessaggi::testi(),
            QStringList{shared::TestoMessaggio(QStringLiteral("Impossibile continuare. Nessuno scanner installato"))});
  // An empty state and source -1 are the values from before any scan, unlike "idle", which is
  // where a finished scan ends.
  EXPECT_TRUE(f.scansione()->cScanState().isEmpty());
  EXPECT_EQ(f.scansione()->nTwainSource(), -1);

  // Only the sixth digit drops to 1 while the other fifteen stay at 7, so the refusal below can be
  // put down to that right alone.
  esegui(QStringLiteral("UPDATE SOGGETTI SET PERMESSI = ? WHERE CODICE = ?"), {QStringLiteral("7777717777777777"), utente});
  accedi();
  // After signing in again, the range and the current document are set anew, because the second
  // dialog works on the table's current row.
  main->TableDOCIDENTITA.setRange(verdi);
  ASSERT_TRUE(main->TableDOCIDENTITA.moveToKey(3));
  // The message from the first half has to be cleared, or the check for silence would find it. Two
  // scanners are then configured so that a missing scanner cannot be the reason nothing happens.
  RisponditoreMessaggi::azzera();
  ASSERT_TRUE(provasane::configura(2));
  subjects::DettaglioDocIdentitaForm g(&main->TableDOCIDENTITA);
  g.show();
  g.ButtonACQUISIZIONE->click();
  EXPECT_TRUE(RisponditoreMessaggi::testi().isEmpty());
  EXPECT_FALSE(QApplication::activeModalWidget());
  EXPECT_TRUE(g.scansione()->cScanState().isEmpty());
}

// Two scanners: the chooser; two pages taken from our scanner window while the
// dialog keeps answering; "Fine" ends the scan and the next ticks write one PDF of
// two A4 pages into the document's folder, listed by the dialog.
TEST_P(Documenti, DuePagineDalDialogoInUnPdf) {
  documento(7);
  // Small, delayed reads stretch each page out, leaving time to type in the dialog while the page
  // is still being read.
  ASSERT_TRUE(provasane::configura(2, {QStringLiteral("read-limit true"), QStringLiteral("read-limit-size 1024"),
                                       QStringLiteral("read-delay true"), QStringLiteral("read-delay-duration 200000"),
                                       QStringLiteral("resolution 100.0")}));
  subjects::DettaglioDocIdentitaForm f(&main->TableDOCIDENTITA);
  f.show();
  shared::SequenzaScansione* s = f.scansione();
  QStringList scelta;
  // The handler is set up before the click because the chooser is answered while click() is still
  // running; the checks after it already expect the choice to be made.
  testsupport::quandoAperto([&](QDialog* d) {
    auto* c = qobject_cast<shared::ScannerForm*>(d);
    // An unexpected dialog is rejected so that it cannot hold the test up; the list of devices
    // then stays empty and the size check fails.
    if (!c) return d->reject();
    EXPECT_EQ(c->windowTitle(), QStringLiteral("Scansione documenti"));
    for (int i = 0; i < c->ComboBoxDISPOSITIVO->count(); ++i) scelta << c->ComboBoxDISPOSITIVO->itemText(i);
    EXPECT_EQ(c->ComboBoxDISPOSITIVO->currentIndex(), 0);
    schermata(c, "scansione-scelta-dispositivo");
    // The second device is taken instead of the preselected first one, so a source of 1, counted
    // from 0, proves that the choice was passed on.
    c->ComboBoxDISPOSITIVO->setCurrentIndex(1);
    c->ButtonOK->click();
  });
  f.ButtonACQUISIZIONE->click();
  EXPECT_EQ(scelta.size(), 2);
  EXPECT_EQ(s->nTwainSource(), 1);
  EXPECT_EQ(s->cScanState(), QStringLiteral("start"));
  EXPECT_TRUE(s->timer()->isActive());

  // The timer's next tick opens the scanner and shows its window.
  ASSERT_TRUE(testsupport::attendiFinche([&] { return s->cScanState() == QStringLiteral("scan"); }, 5000));
  shared::AcquisizioneScannerForm* w = s->finestraPagine();
  ASSERT_TRUE(w && w->isVisible());
  ASSERT_TRUE(testsupport::attendiFinche([&] { return w->ButtonACQUISISCIPAGINA->isEnabled(); }));
  for (int pagina = 1; pagina <= 2; ++pagina) {
    w->ButtonACQUISISCIPAGINA->click();
    // The click only starts the reading and returns, so the acquisition must still be under way
    // here.
    EXPECT_TRUE(s->acquisizioneInCorso());
    if (pagina == 1) {
      // The dialog answers while the page is read.
      QTest::keyClicks(f.EditRILASCIATODA, QStringLiteral("Questura"));
      EXPECT_EQ(f.EditRILASCIATODA->text(), QStringLiteral("Questura"));
      EXPECT_TRUE(s->acquisizioneInCorso()) << "the page came too quickly to show the dialog at work";
    }
    // Both conditions matter: the page has to be counted and the reading finished before the next
    // page is requested or "Fine" is pressed.
    ASSERT_TRUE(testsupport::attendiFinche([&] { return s->pagineAcquisite() == pagina && !s->acquisizioneInCorso(); },
                                           20000));
  }
  EXPECT_EQ(w->LabelSTATO->text(), QStringLiteral("Pagine acquisite: 2"));
  schermata(w, "scansione-finestra-pagine");
  w->ButtonFINE->click();
  ASSERT_TRUE(testsupport::attendiFinche([&] { return s->cScanState() == QStringLiteral("idle"); }, 10000));
  EXPECT_FALSE(s->timer()->isActive());
  EXPECT_TRUE(RisponditoreMessaggi::testi().isEmpty()) << RisponditoreMessaggi::testi().join(QLatin1Char('|')).toStdString();

  EXPECT_EQ(fileIn(f.cDirProtocollo), QStringList{QStringLiteral("DOCUMENTO 001.PDF")});
  EXPECT_EQ(s->ultimoPdf(), f.cDirProtocollo + QStringLiteral("/DOCUMENTO 001.PDF"));
  QPDF q;
  q.processFile(QFile::encodeName(s->ultimoPdf()).constData());
  const std::vector<QPDFPageObjectHelper> pagine = QPDFPageDocumentHelper(q).getAllPages();
  ASSERT_EQ(pagine.size(), 2u);
  for (QPDFPageObjectHelper p : pagine) {
    const QPDFObjectHandle::Rectangle m = p.getMediaBox().getArrayAsRectangle();
    // PDF measures are in points, 72 to the inch: 210 mm is 210 * 72 / 25.4 = 595.28 points and
    // 297 mm is 841.89.
    EXPECT_NEAR(m.urx - m.llx, 210 * 72 / 25.4, 0.01);
    EXPECT_NEAR(m.ury - m.lly, 297 * 72 / 25.4, 0.01);
    EXPECT_EQ(p.getImages().size(), 1u);
  }
  // The scan's page files went with it: the temporary folder is as it was.
  EXPECT_TRUE(QDir(temporanea.path()).entryList(QDir::AllEntries | QDir::NoDotAndDotDot).isEmpty());
  // QFileSystemModel reads folders in the background, so the new file's row is waited for and not
  // expected at once.
  QFileSystemModel* m = f.ShellListViewFILE->modelloFile();
  EXPECT_TRUE(testsupport::attendiFinche([&] { return m->rowCount(f.ShellListViewFILE->rootIndex()) == 1; }));
  schermata(&f, "dettaglio-documento-dopo-scansione");

  // A second scan with one scanner skips the chooser; closing its window at once writes nothing.
  ASSERT_TRUE(provasane::configura(1));
  f.ButtonACQUISIZIONE->click();
  EXPECT_EQ(s->nTwainSource(), 0);
  // Calling tick() by hand advances the sequence without waiting for the timer: the first call
  // goes from "start" to "scan", and two more after the window is closed bring it to "idle".
  s->tick();
  ASSERT_EQ(s->cScanState(), QStringLiteral("scan"));
  s->finestraPagine()->close();
  s->tick();
  s->tick();
  EXPECT_EQ(s->cScanState(), QStringLiteral("idle"));
  EXPECT_EQ(fileIn(f.cDirProtocollo), QStringList{QStringLiteral("DOCUMENTO 001.PDF")});
}

QUORLEN_SU_OGNI_MOTORE(Documenti);

}  // namespace
