// Identity documents on both engines: the detail dialog opened from the subjects
// page's identity tab (un-hidden, as the product hides it), its folder, editors and
// drops; the scan through SANE's "test" backend driven from the dialog's buttons;
// the types table from the File menu's entry.
#include "platform/scan/ConfigurazioneSane.h"
#include "shared/moduli/EditorData.h"
#include "shared/moduli/Comandi.h"
#include "shared/dati/AzioniRecord.h"
#include "shared/dati/OperazioniRecord.h"
#include "shared/moduli/Pagina.h"
#include "shared/scansione/SceltaScanner.h"
#include "shared/scansione/SequenzaScansione.h"
#include "shared/servizi/ServiziAree.h"
#include "shared/griglie/VistaGriglia.h"
#include "subjects/ArchivioScheda.h"
#include "subjects/PaginaSoggetti.h"
#include "subjects/ServiziSoggetti.h"
#include "subjects/documents/CartellaFile.h"
#include "subjects/documents/DettaglioDocIdentita.h"
#include "subjects/documents/ServiziDocumenti.h"
#include "subjects/documents/TabellaDocumentiIdentita.h"
#include "subjects/scheda/SchedaSoggetto.h"
#include "support/Attesa.h"
#include "support/DialogoModale.h"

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
  w->grab().save(png);
  std::cout << "schermata: " << png.toStdString() << std::endl;
}

class Documenti : public provascheda::ArchivioScheda {
 protected:
  void SetUp() override {
    ArchivioScheda::SetUp();
    if (HasFatalFailure() || IsSkipped()) return;
    ASSERT_TRUE(protocolli.isValid() && temporanea.isValid());
    if (valore(QStringLiteral("SELECT COUNT(*) FROM IMPOSTAZIONI")).toInt() == 0)
      esegui(QStringLiteral("INSERT INTO IMPOSTAZIONI (TIPODIRBASEPROT) VALUES (1)"));
    esegui(QStringLiteral("UPDATE IMPOSTAZIONI SET TIPODIRBASEPROT = ?, PROTOCOLLIPATH = ?"), {1, protocolli.path()});
    esegui(QStringLiteral("DELETE FROM TIPIDOCIDENTITA"));
    for (const char* t : {"Carta d'identità", "Patente di guida", "Passaporto", "Tessera sanitaria"})
      esegui(QStringLiteral("INSERT INTO TIPIDOCIDENTITA (DESCRIZIONE) VALUES (?)"), {QString::fromUtf8(t)});
    tempPrima = shared::TempPath;
    shared::TempPath = temporanea.path();
    verdi = soggetto({{"COGNOME-RAGSOC", "VERDI"}, {"NOME", "ANNA"}});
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

  QTemporaryDir protocolli, temporanea;
  QString tempPrima;
  qint64 verdi = 0;
};

// The Appendi and Visualizza commands of the identity tab open the dialog on the
// document; its editors write the row (the number in capitals, Delete clearing a
// date) and its folder is the protocol folder DOC-nnnnn, which takes dropped files.
TEST_P(Documenti, DialogoDallaSchedaConCartellaEditori) {
  shared::ElencoAzioni azioni(nullptr, &shared::NomeAzioneMain, shared::NumeroAzioniMain);
  shared::ImpostaActionListMAIN(&azioni);
  auto pagina = shared::RegistroPagine::creaIncorporata(shared::PaginaMain::ElencoSoggetti);
  auto* p = dynamic_cast<subjects::PaginaSoggetti*>(pagina.get());
  ASSERT_TRUE(p);
  auto* card = p->findChild<subjects::SchedaSoggetto*>();
  ASSERT_TRUE(card);
  card->impostaConfigurazioneProdotto(false);  // the product hides the tab: shown for the test
  p->resize(1100, 760);
  p->dopoAccesso();
  p->show();
  ASSERT_TRUE(main->TableSOGGETTI.locate(QStringLiteral("CODICE"), {verdi}));
  card->PageControlANAGRAFICA->setCurrentWidget(card->TabSheetDOCUMENTIIDENTITA);

  QString cartella;
  QTemporaryDir fuori;
  const QString lettera = fuori.filePath(QStringLiteral("delega.pdf"));
  QFile(lettera).open(QIODevice::WriteOnly);
  testsupport::quandoAperto([&](QDialog* d) {
    auto* f = qobject_cast<subjects::DettaglioDocIdentitaForm*>(d);
    if (!f) return d->reject();
    cartella = f->cDirProtocollo;
    EXPECT_EQ(f->windowTitle(), QStringLiteral("Dettaglio documento di identità"));
    EXPECT_EQ(f->ImageComboBoxTIPO->count(), 4);
    EXPECT_EQ(f->TrackBarCOMPRESSIONE->value(), 50);
    f->ImageComboBoxTIPO->setCurrentText(QStringLiteral("Passaporto"));
    f->EditNUMERO->setFocus();
    QTest::keyClicks(f->EditNUMERO, QStringLiteral("ya1234"));
    EXPECT_EQ(f->EditNUMERO->text(), QStringLiteral("YA1234"));
    f->DateEditDATAVALIDITA->setFocus();
    QTest::keyClicks(f->DateEditDATAVALIDITA, QStringLiteral("03/02/2020"));
    QTest::keyClick(f->DateEditDATAVALIDITA, Qt::Key_Tab);
    f->DateEditDATASCADENZA->setFocus();
    QTest::keyClicks(f->DateEditDATASCADENZA, QStringLiteral("02/02/2030"));
    QTest::keyClick(f->DateEditDATASCADENZA, Qt::Key_Delete);
    EXPECT_TRUE(f->DateEditDATASCADENZA->text().isEmpty());
    QTest::keyClicks(f->EditRILASCIATODA, QStringLiteral("Comune di Lodi"));
    // A file dropped as a copy, the same name again refused, nothing replaced.
    EXPECT_EQ(subjects::RiceviFileInCartella({QUrl::fromLocalFile(lettera)}, cartella, false), 1);
    EXPECT_EQ(subjects::RiceviFileInCartella({QUrl::fromLocalFile(lettera)}, cartella, false), 0);
    QFileSystemModel* m = f->ShellListViewFILE->modelloFile();
    EXPECT_TRUE(testsupport::attendiFinche([&] { return m->rowCount(f->ShellListViewFILE->rootIndex()) == 1; }));
    schermata(f, "dettaglio-documento-identita");
    f->ButtonCHIUDI->click();
  });
  RisponditoreMessaggi::accodaRisposta(Pulsante::OK);
  azioni.perNome(QStringLiteral("ActionAPPENDI"))->trigger();
  EXPECT_EQ(RisponditoreMessaggi::testi().value(0),
            QStringLiteral("Inserire un nuovo documento di identità per il soggetto selezionato?"));
  ASSERT_EQ(RisponditoreMessaggi::mostrati().size(), 2) << RisponditoreMessaggi::testi().join(QLatin1Char('|')).toStdString();
  EXPECT_EQ(RisponditoreMessaggi::mostrati().at(1).tipo, shared::TipoBox::Errore) << "the refused second drop";

  const qint64 id = valore(QStringLiteral("SELECT MAX(IDUNICO) FROM DOCIDENTITA")).toLongLong();
  EXPECT_TRUE(cartella.endsWith(QStringLiteral("/DOC/%1").arg(id, 5, 10, QLatin1Char('0')))) << cartella.toStdString();
  EXPECT_EQ(fileIn(cartella), QStringList{QStringLiteral("delega.pdf")});
  auto campo = [&](const char* f) {
    return valore(QStringLiteral("SELECT %1 FROM DOCIDENTITA WHERE IDUNICO = ?").arg(QLatin1String(f)), {id});
  };
  EXPECT_EQ(campo("IDSOGGETTO").toLongLong(), verdi);
  EXPECT_EQ(campo("TIPO").toLongLong(), tipo("Passaporto"));
  EXPECT_EQ(campo("NUMERO").toString(), QStringLiteral("YA1234"));
  EXPECT_EQ(campo("DATAVALIDITA").toDate(), QDate(2020, 2, 3));
  EXPECT_TRUE(campo("DATASCADENZA").isNull());
  EXPECT_EQ(campo("RILASCIATODA").toString(), QStringLiteral("Comune di Lodi"));

  // Visualizza on the same row opens it again, with what was saved.
  bool aperto = false;
  testsupport::quandoAperto([&](QDialog* d) {
    auto* f = qobject_cast<subjects::DettaglioDocIdentitaForm*>(d);
    aperto = f && f->EditNUMERO->text() == QStringLiteral("YA1234") &&
             f->ImageComboBoxTIPO->currentText() == QStringLiteral("Passaporto");
    d->reject();
  });
  azioni.perNome(QStringLiteral("ActionVISUALIZZAEDITOR"))->trigger();
  EXPECT_TRUE(aperto);
  shared::ImpostaActionListMAIN(nullptr);
}

TEST_P(Documenti, CartellaDelDocumentoDodici) {
  documento(12);
  subjects::DettaglioDocIdentitaForm f(&main->TableDOCIDENTITA);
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
  EXPECT_TRUE(f.scansione()->cScanState().isEmpty());
  EXPECT_EQ(f.scansione()->nTwainSource(), -1);

  esegui(QStringLiteral("UPDATE SOGGETTI SET PERMESSI = ? WHERE CODICE = ?"), {QStringLiteral("7777717777777777"), utente});
  accedi();
  main->TableDOCIDENTITA.setRange(verdi);
  ASSERT_TRUE(main->TableDOCIDENTITA.moveToKey(3));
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
  ASSERT_TRUE(provasane::configura(2, {QStringLiteral("read-limit true"), QStringLiteral("read-limit-size 1024"),
                                       QStringLiteral("read-delay true"), QStringLiteral("read-delay-duration 200000"),
                                       QStringLiteral("resolution 100.0")}));
  subjects::DettaglioDocIdentitaForm f(&main->TableDOCIDENTITA);
  f.show();
  shared::SequenzaScansione* s = f.scansione();
  QStringList scelta;
  testsupport::quandoAperto([&](QDialog* d) {
    auto* c = qobject_cast<shared::ScannerForm*>(d);
    if (!c) return d->reject();
    EXPECT_EQ(c->windowTitle(), QStringLiteral("Scansione documenti"));
    for (int i = 0; i < c->ComboBoxDISPOSITIVO->count(); ++i) scelta << c->ComboBoxDISPOSITIVO->itemText(i);
    EXPECT_EQ(c->ComboBoxDISPOSITIVO->currentIndex(), 0);
    schermata(c, "scansione-scelta-dispositivo");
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
    EXPECT_TRUE(s->acquisizioneInCorso());
    if (pagina == 1) {
      // The dialog answers while the page is read.
      QTest::keyClicks(f.EditRILASCIATODA, QStringLiteral("Questura"));
      EXPECT_EQ(f.EditRILASCIATODA->text(), QStringLiteral("Questura"));
      EXPECT_TRUE(s->acquisizioneInCorso()) << "the page came too quickly to show the dialog at work";
    }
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
    EXPECT_NEAR(m.urx - m.llx, 210 * 72 / 25.4, 0.01);
    EXPECT_NEAR(m.ury - m.lly, 297 * 72 / 25.4, 0.01);
    EXPECT_EQ(p.getImages().size(), 1u);
  }
  // The scan's page files went with it: the temporary folder is as it was.
  EXPECT_TRUE(QDir(temporanea.path()).entryList(QDir::AllEntries | QDir::NoDotAndDotDot).isEmpty());
  QFileSystemModel* m = f.ShellListViewFILE->modelloFile();
  EXPECT_TRUE(testsupport::attendiFinche([&] { return m->rowCount(f.ShellListViewFILE->rootIndex()) == 1; }));
  schermata(&f, "dettaglio-documento-dopo-scansione");

  // A second scan with one scanner skips the chooser; closing its window at once writes nothing.
  ASSERT_TRUE(provasane::configura(1));
  f.ButtonACQUISIZIONE->click();
  EXPECT_EQ(s->nTwainSource(), 0);
  s->tick();
  ASSERT_EQ(s->cScanState(), QStringLiteral("scan"));
  s->finestraPagine()->close();
  s->tick();
  s->tick();
  EXPECT_EQ(s->cScanState(), QStringLiteral("idle"));
  EXPECT_EQ(fileIn(f.cDirProtocollo), QStringList{QStringLiteral("DOCUMENTO 001.PDF")});
}

// The File menu's entry: append (OK, then renamed in place and Enter moves on),
// a Cancel that changes nothing, delete; afterwards the card's grid reads the kinds
// again. Without right 1 at level 3 the list is only shown.
TEST_P(Documenti, TabellaTipologieDalMenu) {
  QWidget finestra;
  auto* card = new subjects::SchedaSoggetto(&main->TableSOGGETTI);
  card->setParent(&finestra);
  main->finestra = &finestra;
  documento(5);
  const qint64 patente = tipo("Patente di guida");

  testsupport::quandoAperto([&](QDialog* d) {
    auto* f = qobject_cast<subjects::TabellaDocumentiIdentitaForm*>(d);
    if (!f) return d->reject();
    EXPECT_EQ(f->windowTitle(), QStringLiteral("Tabella tipologie documenti di identita"));
    EXPECT_EQ(f->GridTIPI->model()->rowCount(), 4);
    EXPECT_TRUE(f->ActionAPPENDI->isEnabled() && f->ActionELIMINA->isEnabled());
    RisponditoreMessaggi::accodaRisposta(Pulsante::Cancel);
    f->ActionAPPENDI->trigger();
    EXPECT_EQ(f->GridTIPI->model()->rowCount(), 4);
    RisponditoreMessaggi::accodaRisposta(Pulsante::OK);
    f->ActionAPPENDI->trigger();
    ASSERT_EQ(f->GridTIPI->model()->rowCount(), 5);
    EXPECT_EQ(f->GridTIPI->currentIndex().row(), 4);
    EXPECT_EQ(f->GridTIPI->currentIndex().data().toString(), QStringLiteral("Nuova tipologia di documento..."));
    // The new row is being edited: the typed name replaces the proposal.
    QPointer<QLineEdit> editor = f->GridTIPI->viewport()->findChild<QLineEdit*>();
    ASSERT_TRUE(editor);
    editor->selectAll();
    QTest::keyClicks(editor, QStringLiteral("Porto d'armi"));
    QTest::keyClick(editor, Qt::Key_Return);  // the view commits it from its event loop
    EXPECT_TRUE(testsupport::attendiFinche([&] { return !editor || !editor->isVisible(); }));
    EXPECT_EQ(f->GridTIPI->model()->index(4, 0).data().toString(), QStringLiteral("Porto d'armi"));
    // Enter on the second row moves to the third.
    f->GridTIPI->setCurrentIndex(f->GridTIPI->model()->index(1, 0));
    QTest::keyClick(f->GridTIPI, Qt::Key_Return);
    EXPECT_EQ(f->GridTIPI->currentIndex().row(), 2);
    schermata(f, "tabella-tipologie-documenti");
    // The second row is the driving licence, which the document uses: deleted all the same.
    f->GridTIPI->setCurrentIndex(f->GridTIPI->model()->index(1, 0));
    RisponditoreMessaggi::accodaRisposta(Pulsante::OK);
    f->ActionELIMINA->trigger();
    EXPECT_EQ(f->GridTIPI->model()->rowCount(), 4);
    f->ButtonCHIUDI->click();
  });
  EXPECT_FALSE(subjects::VoceTabellaDocumentiIdentita());
  EXPECT_EQ(RisponditoreMessaggi::testi(),
            (QStringList{QStringLiteral("Inserire una nuova tipologia di documento di identità?"),
                         QStringLiteral("Inserire una nuova tipologia di documento di identità?"),
                         QStringLiteral("Eliminare la tipologia selezionata?")}));
  EXPECT_EQ(valore(QStringLiteral("SELECT COUNT(*) FROM TIPIDOCIDENTITA WHERE IDUNICO = ?"), {patente}).toInt(), 0);
  EXPECT_GT(tipo("Porto d'armi"), 0);
  // The card's documents grid shows no type for the orphaned document, the new kinds for the others.
  card->PageControlANAGRAFICA->setCurrentWidget(card->TabSheetDOCUMENTIIDENTITA);
  esegui(QStringLiteral("INSERT INTO DOCIDENTITA (IDSOGGETTO, TIPO) VALUES (?, ?)"), {verdi, tipo("Porto d'armi")});
  main->TableDOCIDENTITA.refresh();
  QStringList tipi;
  for (int r = 0; r < card->GridDOCUMENTIIDENTITA->model()->rowCount(); ++r)
    tipi << card->GridDOCUMENTIIDENTITA->model()->index(r, 0).data().toString();
  tipi.sort();  // the rows' order follows keys the engines draw differently
  EXPECT_EQ(tipi, (QStringList{QString(), QStringLiteral("Porto d'armi")}));

  // Read-only without the right.
  esegui(QStringLiteral("UPDATE SOGGETTI SET PERMESSI = ? WHERE CODICE = ?"), {QStringLiteral("1777777777777777"), utente});
  accedi();
  subjects::TabellaDocumentiIdentitaForm f;
  EXPECT_FALSE(f.ActionAPPENDI->isEnabled());
  EXPECT_FALSE(f.ActionELIMINA->isEnabled());
  EXPECT_FALSE(f.GridTIPI->model()->flags(f.GridTIPI->model()->index(0, 0)) & Qt::ItemIsEditable);
  EXPECT_FALSE(f.appendi());
  main->finestra = nullptr;
}

QUORLEN_SU_OGNI_MOTORE(Documenti);

}  // namespace
