// The single certification from the double-entry accounting page, on the
// demonstration archive and on both engines: its purchases are of 2018 without
// withholding, so the command only says so; with one of them moved into 2020 with a
// withholding, the window shows its supplier and amounts in the payees' tree,
// refuses a wrong amount typed over a filled one, takes the foreign state from the
// list, keeps and loads the work through the file dialogs (a damaged work refused),
// writes the CUR21 file into the folder chosen and appends to it; the cash-book
// page opens the same window.
#include "PercorsoDemo.h"

#include "platform/db/Query.h"
#include "platform/pdf/DocumentoPdf.h"
#include "platform/pdf/TestoPdf.h"
#include "shared/dati/Globali.h"
#include "shared/dati/Date.h"
#include "shared/dati/Messaggi.h"
#include "shared/dati/Numeri.h"
#include "shared/dialoghi/SelectSoggetti.h"
#include "shared/griglie/VistaGriglia.h"
#include "shared/moduli/EditorImporto.h"
#include "shell/BarraNavigazione.h"
#include "shell/MainForm.h"
#include "support/Archivi.h"
#include "support/Attesa.h"
#include "support/DialogoModale.h"
#include "platform/zip/Zip.h"
#include "taxfiles/CertificazioneUnicaForm.h"

#include <QAction>
#include <QApplication>
#include <QCheckBox>
#include <QComboBox>
#include <QDir>
#include <QLocale>
#include <QFile>
#include <QLineEdit>
#include <QTemporaryDir>
#include <QStackedWidget>
#include <QTabWidget>
#include <QPushButton>
#include <QTest>
#include <QWheelEvent>
#include <QToolButton>
#include <QFileDialog>
#include <QGroupBox>
#include <QMenu>
#include <QTreeView>
#include <tuple>

inline void PrintTo(const QString& s, std::ostream* os) { *os << '"' << s.toStdString() << '"'; }

using namespace primogiorno;
using shared::RisponditoreMessaggi;

namespace {

class PercorsoCertificazioneUnica : public prova::PercorsoDemo {
 protected:
  shell::MainForm& contabilita() {
    shell::MainForm& f = entra();
    QToolButton* l = f.NavBarMAIN->link(QStringLiteral("NavBarMAINItemCONTABILITA"));
    EXPECT_TRUE(l && l->isVisible());
    if (l) Clicca(l);
    EXPECT_TRUE(testsupport::attendiFinche([&] { return f.foglioOspitato() && f.PageControlNAVBAR->currentWidget() == f.foglioOspitato(); }));
    return f;
  }

};

TEST_P(PercorsoCertificazioneUnica, DallaContabilitaAlFile) {
  {
    shell::MainForm& f = contabilita();
    ASSERT_FALSE(HasFatalFailure());
    QAction* cu = f.comando(QStringLiteral("btnCertificazioneUnica"));
    ASSERT_NE(cu, nullptr);
    ASSERT_TRUE(cu->isEnabled());
    cu->trigger();
    EXPECT_TRUE(RisponditoreMessaggi::testi().contains(
        QStringLiteral("Non sono presenti fatture passive soggette a ritenuta d'acconto nell'anno contabile 2020.")))
        << messaggi();
    programma.reset();
  }
  // The test's copy: a purchase moved into 2020, with a withholding on its base.
  QString e;
  const QVariant id = LeggiSuArchivio(GetParam(), archivio,
                                      QStringLiteral("SELECT MIN(IDUNICO) FROM FATTURE WHERE TIPODOCUMENTO = 'Fattura passiva'"), {}, &e);
  ASSERT_TRUE(id.isValid()) << e.toStdString();
  ASSERT_TRUE(EseguiSuArchivio(GetParam(), archivio,
                               QStringLiteral("UPDATE FATTURE SET ANNO = 2020, IMPONIBILERA = 1000, TOTALERITACC = 200 WHERE IDUNICO = ?"),
                               {id}, &e))
      << e.toStdString();
  const QString fornitore = LeggiSuArchivio(GetParam(), archivio,
                                            QStringLiteral("SELECT S.COGNOME_RAGSOC FROM SOGGETTI S JOIN FATTURE F ON "
                                                           "F.CODICECLIENTE = S.CODICE WHERE F.IDUNICO = ?"),
                                            {id}, &e)
                                .toString()
                                .toUpper();
  const double esclusi = LeggiSuArchivio(GetParam(), archivio,
                                         QStringLiteral("SELECT COALESCE(TOTALENONIMPONIBILE, 0) + COALESCE(TOTALEESENTE, 0) + "
                                                        "COALESCE(TOTALEESCLUSO, 0) FROM FATTURE WHERE IDUNICO = ?"),
                                         {id}, &e)
                             .toDouble();
  // A natural person and a company of the archive, for the signatory's picker.
  const auto soggetto = [&](const char* natura) {
    return LeggiSuArchivio(GetParam(), archivio,
                           QStringLiteral("SELECT MIN(CODICE) FROM SOGGETTI WHERE NATURA %1 'PERSONA FISICA'")
                               .arg(QLatin1String(natura)),
                           {}, &e)
        .toLongLong();
  };
  const qint64 persona = soggetto("="), societa = soggetto("<>");
  ASSERT_GT(persona, 0) << e.toStdString();
  ASSERT_GT(societa, 0) << e.toStdString();
  // The picker lists the clients.
  ASSERT_TRUE(EseguiSuArchivio(GetParam(), archivio, QStringLiteral("UPDATE SOGGETTI SET CLIENTI = 'SI' WHERE CODICE IN (?, ?)"),
                               {persona, societa}, &e))
      << e.toStdString();
  const QStringList firmatario =
      LeggiSuArchivio(GetParam(), archivio, QStringLiteral("SELECT COGNOME_RAGSOC || '|' || NOME || '|' || CODFIS FROM SOGGETTI WHERE CODICE = ?"),
                      {persona}, &e)
          .toString()
          .split(QLatin1Char('|'));
  shell::MainForm& f = contabilita();
  ASSERT_FALSE(HasFatalFailure());
  // The agency's code of a state, as a studio would fill it in (the factory table has none).
  ASSERT_TRUE(f.dati().SessionSYSTEM.execute(
      QStringLiteral("UPDATE COMUNI SET CODICESTATOESTERO = ? WHERE COMUNE = ? AND PROVINCIA = ?"),
      {QStringLiteral("029"), QStringLiteral("FRANCIA"), QStringLiteral("EE")}));
  QTemporaryDir cartella;
  bool aperta = false;
  testsupport::quandoAperto([&](QDialog* d) {
    auto* w = dynamic_cast<taxfiles::CertificazioneUnicaForm*>(d);
    aperta = w != nullptr;
    if (!w) return d->reject();
    QAbstractItemModel* albero = w->TreeAUTONOMO->model();
    const QModelIndex payee = albero->index(0, 0), modulo1 = albero->index(0, 0, payee);
    ASSERT_EQ(albero->rowCount(), 1);
    ASSERT_EQ(albero->rowCount(payee), 1);
    EXPECT_TRUE(payee.data().toString().startsWith(fornitore)) << payee.data().toString().toStdString();
    EXPECT_EQ(modulo1.data().toString(), QStringLiteral("Modulo n° 1"));
    // A node is shown by clicking it: the module, its amounts from the document.
    w->findChild<QTabWidget*>(QStringLiteral("cxPageControl"))->setCurrentIndex(1);
    const auto clicca = [w](const QModelIndex& i) {
      QTest::mouseClick(w->TreeAUTONOMO->viewport(), Qt::LeftButton, {}, w->TreeAUTONOMO->visualRect(i).center());
    };
    clicca(modulo1);
    EXPECT_EQ(w->PagineRiga->currentIndex(), 1);
    shared::EditorImporto* lordo = w->importi.value(QStringLiteral("LORDO"));
    // Out of editing the amount shows its thousands point: "1.000,00".
    EXPECT_EQ(lordo->text(), shared::LocaleItaliano().toString(1000.0 + esclusi, 'f', 2));
    EXPECT_EQ(w->importi.value(QStringLiteral("RITENUTEACC"))->text(), QStringLiteral("200,00"));
    Scrivi(w, "cxDBCurrencyEditLORDO", QStringLiteral("12x"));
    EXPECT_TRUE(RisponditoreMessaggi::testi().size() > 0) << messaggi();
    EXPECT_EQ(lordo->text(), shared::LocaleItaliano().toString(1000.0 + esclusi, 'f', 2));
    // The lists and boxes as typed: the module's code of non-subject sums by the keyboard, its number beside it.
    const auto tasti = [](QWidget* c, Qt::Key tasto, int volte) {
      c->setFocus();
      for (int k = 0; k < volte; ++k) QTest::keyClick(c, tasto);
    };
    Clicca(w->CheckBoxANTICIPAZIONE);
    tasti(w->ComboCODICE, Qt::Key_Down, 4);
    EXPECT_EQ(w->findChild<QLineEdit*>(QStringLiteral("cxDBTextEditCODICE"))->text(), QStringLiteral("7"));
    EXPECT_EQ(w->ComboCODICE->currentText(), QStringLiteral("Redditi non soggetti a ritenuta"));
    Schermata(w, QStringLiteral("cu-modulo-") + motore());
    clicca(payee);
    EXPECT_EQ(w->PagineRiga->currentIndex(), 0);
    // The wheel over the payee page's lists, none of them focused, scrolls the page and
    // chooses nothing: each wheel turn goes to the widget under the pointer.
    w->TreeAUTONOMO->setFocus();
    for (QComboBox* c : {w->ComboSTATOESTERORES, w->ComboSESSO, w->ComboEVENTI}) {
      const QString prima = c->currentText();
      const QPoint centro = c->rect().center();
      QWidget* sotto = c->childAt(centro) ? c->childAt(centro) : c;
      const QPoint punto = sotto->mapFrom(c, centro);
      for (int k = 0; k < 3; ++k) {
        QWheelEvent rotella(QPointF(punto), QPointF(sotto->mapToGlobal(punto)), {}, QPoint(0, -120), Qt::NoButton,
                            Qt::NoModifier, Qt::NoScrollPhase, false);
        QApplication::sendEvent(sotto, &rotella);
      }
      EXPECT_EQ(c->currentText(), prima) << c->objectName().toStdString();
    }
    tasti(w->ComboSESSO, Qt::Key_M, 1);
    tasti(w->ComboEVENTI, Qt::Key_Down, 2);
    EXPECT_EQ(w->ComboEVENTI->currentText(), QStringLiteral("Per i contribuenti colpiti da altri eventi eccezionali"));
    Scrivi(w, "cxDBTextEditESCLUSIONE", QStringLiteral("3"));
    Scrivi(w, "cxDBTextEditSTATOESTERO", QStringLiteral("2x9"));
    EXPECT_EQ(w->EditSTATOESTERO->text(), QStringLiteral("29"));  // digits only
    Clicca(w->CheckBoxNONRESSCHUMAKER);
    // The foreign state from the municipality table's list: its code comes with it.
    w->ComboSTATOESTERORES->setFocus();
    QTest::keyClicks(w->ComboSTATOESTERORES, QStringLiteral("FRANCIA"));
    EXPECT_EQ(w->ComboSTATOESTERORES->currentText(), QStringLiteral("FRANCIA"));
    EXPECT_EQ(w->testi.value(QStringLiteral("CODSTATOESTERORES"))->text(), QStringLiteral("029"));
    Schermata(w, QStringLiteral("cu-percipiente-") + motore());
    // The payee's box in the tree, by the keyboard: the page's box follows, and back.
    w->TreeAUTONOMO->setFocus();
    QTest::keyClick(w->TreeAUTONOMO, Qt::Key_Space);
    EXPECT_EQ(payee.data(Qt::CheckStateRole).toInt(), int(Qt::Unchecked));
    EXPECT_FALSE(w->CheckBoxSELEZIONATO->isChecked());
    Clicca(w->CheckBoxSELEZIONATO);
    EXPECT_EQ(payee.data(Qt::CheckStateRole).toInt(), int(Qt::Checked));
    clicca(modulo1);
    const taxfiles::RigaAutonomo& percipiente = w->righe[0].tipo == 0 ? w->righe[0] : w->righe[1];
    const taxfiles::RigaAutonomo& modulo = w->righe[0].tipo == 0 ? w->righe[1] : w->righe[0];
    EXPECT_EQ(percipiente.sesso, QStringLiteral("M"));
    EXPECT_EQ(percipiente.eventi, 15);
    EXPECT_EQ(percipiente.esclusione, 3);
    EXPECT_EQ(percipiente.statoEstero, 29);
    EXPECT_EQ(percipiente.statoEsteroRes, QStringLiteral("FRANCIA"));
    EXPECT_EQ(percipiente.codStatoEsteroRes, QStringLiteral("029"));
    EXPECT_TRUE(percipiente.selezionato);
    EXPECT_TRUE(percipiente.nonResidenteSchumaker);
    EXPECT_EQ(modulo.codice, QStringLiteral("7"));
    EXPECT_TRUE(modulo.anticipazione);
    // Back on the module, its choices stay on show.
    EXPECT_EQ(w->ComboCODICE->currentData().toString(), QStringLiteral("7"));
    EXPECT_TRUE(w->CheckBoxANTICIPAZIONE->isChecked());
    // Without the activity code nothing is written.
    EXPECT_FALSE(w->scriviFile(cartella.path(), taxfiles::ModoInvio::Contribuente));
    EXPECT_EQ(RisponditoreMessaggi::testi().last(), QStringLiteral("Indicare il codice attività."));
    w->ComboATTIVITA->setCurrentIndex(w->ComboATTIVITA->findData(QStringLiteral("711230")));
    // The forms: without model pages the print says what is missing; with synthetic
    // blank pages and positions of the test's own, the payee's page and its module's.
    EXPECT_FALSE(w->stampa(QStringLiteral("MODELLOCU")));
    EXPECT_TRUE(RisponditoreMessaggi::testi().last().startsWith(
        QStringLiteral("Modelli PDF della Certificazione Unica non installati: ")));
    const QString modelli = shared::SystemPath + QStringLiteral("/MODELLIPDF/MODELLOCUSINTETICO");
    ASSERT_TRUE(QDir().mkpath(modelli));
    for (const char* nome : {"PERCIPIENTE.PDF", "MODULO.PDF"}) {
      pdf::DocumentoPdf bianca;
      bianca.creaVuoto();
      bianca.aggiungiPagina(210, 297);
      ASSERT_TRUE(bianca.salva(modelli + QLatin1Char('/') + QLatin1String(nome)));
    }
    for (const auto& [pagina, campo, riga] : {std::tuple{1, "COGNOME-RAGSOC", 30}, std::tuple{2, "RITENUTEACC", 60}})
      ASSERT_TRUE(f.dati().SessionSYSTEM.execute(
          QStringLiteral("INSERT INTO POSIZIONI (TABELLA, PAGINA, MODELLO, ORDINE, NOMECAMPO, COLONNA, RIGA, DIM, FONT, FONTSIZE, "
                         "GIUSTIFICA, QUANTI) VALUES ('AUTONOMO', ?, 'MODELLOCUSINTETICO', 1, ?, 20, ?, 80, 4, 10, 'SINISTRA', 0)"),
          {pagina, QLatin1String(campo), riga}));
    w->CheckBoxMODIFICABILE->setChecked(false);
    ASSERT_TRUE(w->stampa(QStringLiteral("MODELLOCUSINTETICO"))) << messaggi();
    ASSERT_EQ(w->fileStampati.size(), 1);
    EXPECT_TRUE(w->fileStampati[0].endsWith(QStringLiteral("Certificazioni Uniche 2020.PDF")));
    pdf::TestoPdf stampato;
    ASSERT_TRUE(stampato.apri(w->fileStampati[0]));
    EXPECT_EQ(stampato.numeroPagine(), 2);
    EXPECT_TRUE(stampato.testoPagina(1, pdf::FormaTesto::Semplice).contains(fornitore));
    EXPECT_TRUE(stampato.testoPagina(2, pdf::FormaTesto::Semplice).contains(QStringLiteral("200,00")));
    // A substitution: the payee's earlier-sending fields come on; the work kept and loaded again.
    const qsizetype visti = RisponditoreMessaggi::testi().size();
    Clicca(w->CheckBoxSOSTITUZIONE);
    EXPECT_TRUE(w->CheckBoxSOSTITUZIONE->isChecked());
    EXPECT_TRUE(RisponditoreMessaggi::testi().value(visti).startsWith(QStringLiteral("Selezionare i soli fornitori per i quali si "
                                                                                      "desidera presentare una certificazione in sostituzione")))
        << messaggi();
    EXPECT_TRUE(w->testi.value(QStringLiteral("IDENTIFICATIVOST"))->isEnabled());
    auto* precedente = w->findChild<QGroupBox*>(QStringLiteral("cxGroupBoxSOSTITUZIONE"));
    EXPECT_EQ(precedente->title(), QStringLiteral(" Sostituzione della certificazione"));
    Clicca(w->CheckBoxANNULAMENTO);  // the other kind: substitution unticked, the section named after it
    EXPECT_FALSE(w->CheckBoxSOSTITUZIONE->isChecked());
    EXPECT_EQ(precedente->title(), QStringLiteral(" Annullamento della certificazione"));
    Clicca(w->CheckBoxANNULAMENTO);
    EXPECT_FALSE(w->testi.value(QStringLiteral("IDENTIFICATIVOST"))->isEnabled());
    EXPECT_EQ(precedente->title(), QStringLiteral(" Annullamento della certificazione"));
    // The work kept and loaded again through "Gestione dati", the file dialogs opening
    // in the temporary folder on the works' filter.
    const auto voce = [w](const char* testo) {
      for (QAction* a : w->ButtonDATI->menu()->actions())
        if (a->text() == QLatin1String(testo)) return a;
      return static_cast<QAction*>(nullptr);
    };
    const auto conDialogo = [](QAction* azione, const QString& file) {
      QString cartellaDialogo, filtro;
      testsupport::quandoAperto([&](QDialog* dd) {
        auto* dialogo = qobject_cast<QFileDialog*>(dd);
        if (!dialogo) return dd->reject();
        cartellaDialogo = dialogo->directory().absolutePath();
        filtro = dialogo->selectedNameFilter();
        testsupport::scegliFile(dialogo, file);
      });
      azione->trigger();
      EXPECT_EQ(QDir(cartellaDialogo).canonicalPath(), QDir(shared::TempPath).canonicalPath());
      EXPECT_EQ(filtro, QStringLiteral("Certificazione unica (*.CU)"));
    };
    const QString lavoro = cartella.filePath(QStringLiteral("lavoro.CU"));
    conDialogo(voce("Salva modello ..."), lavoro);
    ASSERT_TRUE(QFile::exists(lavoro)) << messaggi();
    w->selezionaTutto(false);
    EXPECT_EQ(payee.data(Qt::CheckStateRole).toInt(), int(Qt::Unchecked));
    conDialogo(voce("Carica modello ..."), lavoro);
    EXPECT_EQ(RisponditoreMessaggi::testi().last(), QStringLiteral("Certificazione caricata con successo.")) << messaggi();
    const QModelIndex caricato = albero->index(0, 0);
    EXPECT_EQ(caricato.data(Qt::CheckStateRole).toInt(), int(Qt::Checked));
    EXPECT_EQ(albero->rowCount(caricato), 1);
    EXPECT_EQ(w->ComboSTATOESTERORES->currentText(), QStringLiteral("FRANCIA"));
    EXPECT_EQ(w->testi.value(QStringLiteral("CODSTATOESTERORES"))->text(), QStringLiteral("029"));
    // A work whose archive climbs out of its folder is refused; the work in hand stays.
    QByteArray dati;
    ASSERT_TRUE(compressione::LeggiVoceZip(lavoro, QStringLiteral("DATI.DAT"), &dati));
    const QString guasto = cartella.filePath(QStringLiteral("guasto.CU"));
    ASSERT_TRUE(compressione::CreaZipDaDati(guasto, {{QStringLiteral("../DATI.DAT"), dati}, {QStringLiteral("AUTONOMO.DAT"), dati}}));
    conDialogo(voce("Carica modello ..."), guasto);
    EXPECT_EQ(RisponditoreMessaggi::testi().last(),
              QStringLiteral("Il file selezionato non è un lavoro salvato valido della Certificazione unica.")) << messaggi();
    EXPECT_TRUE(albero->index(0, 0).data().toString().startsWith(fornitore));
    // Emptying the state empties its code.
    w->ComboSTATOESTERORES->setFocus();
    QTest::keyClick(w->ComboSTATOESTERORES, Qt::Key_Home);
    EXPECT_EQ(w->testi.value(QStringLiteral("CODSTATOESTERORES"))->text(), QString());
    EXPECT_EQ(w->ComboATTIVITA->currentData().toString(), QStringLiteral("711230"));
    EXPECT_EQ(w->ComboSESSO->currentData().toString(), QStringLiteral("M"));
    EXPECT_EQ(w->ComboEVENTI->currentData().toString(), QStringLiteral("15"));
    EXPECT_EQ(w->EditSTATOESTERO->text(), QStringLiteral("29"));
    EXPECT_TRUE(w->CheckBoxNONRESSCHUMAKER->isChecked());
    // Entering a province or post code fills it from the municipality typed; entering
    // the fiscal code computes it from the payee's name, birth and sex.
    const auto entra = [w](const char* nome) {
      auto* campo = w->findChild<QLineEdit*>(QLatin1String(nome));
      Clicca(campo);
      QTest::keyClick(campo, Qt::Key_Tab);
      return campo->text();
    };
    w->findChild<QTabWidget*>(QStringLiteral("cxPageControl"))->setCurrentIndex(0);
    Scrivi(w, "cxDBTextEditSOSTITUTO-PDIRES", QStringLiteral("XX"));
    Scrivi(w, "cxDBTextEditSOSTITUTO-CAPDIRES", QStringLiteral("99999"));
    Scrivi(w, "cxDBTextEditSOSTITUTO-LDIRES", QStringLiteral("FRASCATI"));
    EXPECT_EQ(entra("cxDBTextEditSOSTITUTO-PDIRES"), QStringLiteral("RM"));
    EXPECT_EQ(entra("cxDBTextEditSOSTITUTO-CAPDIRES"), QStringLiteral("00044"));
    w->findChild<QTabWidget*>(QStringLiteral("cxPageControl"))->setCurrentIndex(1);
    clicca(albero->index(0, 0));
    Scrivi(w, "cxDBTextEditCOGNOME-RAGSOC", QStringLiteral("ROSSI"));
    Scrivi(w, "cxDBTextEditNOME", QStringLiteral("MARIO"));
    Scrivi(w, "cxDBDateEditDDINAS", QStringLiteral("01/01/1980"));
    Scrivi(w, "cxDBTextEditLDINAS", QStringLiteral("ROMA"));
    EXPECT_EQ(entra("cxDBTextEditPDINAS"), QStringLiteral("RM"));
    EXPECT_EQ(entra("cxDBTextEditCODFIS"), QStringLiteral("RSSMRA80A01H501U"));
    Schermata(w, QStringLiteral("cu-azioni-") + motore());
    // The signatory from the archive: a company is refused, a natural person copied with role "01".
    w->findChild<QTabWidget*>(QStringLiteral("cxPageControl"))->setCurrentIndex(0);
    const auto scegliSoggetto = [w](qint64 codice) {
      testsupport::quandoAperto([codice](QDialog* picker) {
        auto* s = qobject_cast<shared::SelectSoggettiForm*>(picker);
        if (!s) return picker->reject();
        QTableView* g = s->GridSOGGETTI;
        if (s->rigaDelCodice(codice) < 0) {
          ADD_FAILURE() << "not listed: " << codice;
          return picker->reject();
        }
        const QModelIndex riga = g->model()->index(s->rigaDelCodice(codice), 1);
        g->scrollTo(riga);
        QTest::mouseClick(g->viewport(), Qt::LeftButton, {}, g->visualRect(riga).center());
        Clicca(s->ButtonOK);
      });
      Clicca(w->findChild<QPushButton*>(QStringLiteral("cxDBButtonEditFORNITORE-COGNOME")));
    };
    Scrivi(w, "cxDBTextEditFORNITORE-COGNOME", QStringLiteral("PRIMA"));
    scegliSoggetto(societa);
    EXPECT_EQ(RisponditoreMessaggi::testi().last(), QStringLiteral("In questa sezione è possibile inserire solo dati di persone fisiche."));
    EXPECT_EQ(w->testi.value(QStringLiteral("FORNITORE-COGNOME"))->text(), QStringLiteral("PRIMA"));
    scegliSoggetto(persona);
    ASSERT_EQ(firmatario.size(), 3);
    EXPECT_EQ(w->testi.value(QStringLiteral("FORNITORE-COGNOME"))->text(), firmatario[0].left(24));
    EXPECT_EQ(w->testi.value(QStringLiteral("FORNITORE-NOME"))->text(), firmatario[1].left(20));
    EXPECT_EQ(w->testi.value(QStringLiteral("FORNITORE-CODFIS"))->text(), firmatario[2].toUpper());
    EXPECT_EQ(w->ComboCARICA->currentData().toString(), QStringLiteral("01"));
    Schermata(w, QStringLiteral("cu-firmatario-") + motore());
    // The file into the folder chosen in the folder dialog: a file already there is
    // kept when the user says "No", replaced on "Sì"; the window stays open either way,
    // with everything typed.
    const QString esistente = cartella.filePath(taxfiles::NomeFileCU(w->datiCU, taxfiles::ModoInvio::Contribuente));
    {
      QFile vecchio(esistente);
      ASSERT_TRUE(vecchio.open(QIODevice::WriteOnly));
      vecchio.write("vecchio");
    }
    const auto fisconline = [&] {
      testsupport::quandoAperto([&](QDialog* dd) {
        auto* dialogo = qobject_cast<QFileDialog*>(dd);
        if (!dialogo) return dd->reject();
        testsupport::scegliFile(dialogo, cartella.path());
      });
      Clicca(w->ButtonFISCONLINE);
    };
    RisponditoreMessaggi::accodaRisposta(shared::Pulsante::No);
    fisconline();
    EXPECT_TRUE(RisponditoreMessaggi::testi().last().startsWith(QStringLiteral("Sovrascrivere il file "))) << messaggi();
    EXPECT_TRUE(w->isVisible());
    QFile kept(esistente);
    ASSERT_TRUE(kept.open(QIODevice::ReadOnly));
    EXPECT_EQ(kept.readAll(), QByteArray("vecchio"));
    RisponditoreMessaggi::accodaRisposta(shared::Pulsante::Yes);
    fisconline();
    EXPECT_TRUE(w->isVisible());
    EXPECT_EQ(w->testi.value(QStringLiteral("FORNITORE-COGNOME"))->text(), firmatario[0].left(24));
    Clicca(w->ButtonCHIUDI);
  });
  f.comando(QStringLiteral("btnCertificazioneUnica"))->trigger();
  ASSERT_TRUE(testsupport::attendiFinche([&] { return aperta && !QApplication::activeModalWidget(); }, 30000)) << messaggi();
  const QStringList file = QDir(cartella.path()).entryList({QStringLiteral("*_CUR21.cur")});
  ASSERT_EQ(file.size(), 1) << messaggi();
  QFile cur(cartella.filePath(file[0]));
  ASSERT_TRUE(cur.open(QIODevice::ReadOnly));
  const QByteArray tutto = cur.readAll();
  EXPECT_EQ(tutto.size(), 5 * 1900);
  EXPECT_TRUE(tutto.contains("AU001001A")) << tutto.left(200).toStdString();
  cur.close();
  // Again: this year's communication appended to that file through Entratel's
  // "Aggiungi a file esistente", the file picked in its dialog; the window stays.
  bool riaperta = false;
  QString filtro;
  testsupport::quandoAperto([&](QDialog* d) {
    auto* w = dynamic_cast<taxfiles::CertificazioneUnicaForm*>(d);
    riaperta = w != nullptr;
    if (!w) return d->reject();
    for (QAction* a : w->ButtonENTRATEL->menu()->actions()) {
      if (a->text() != QLatin1String("Aggiungi a file esistente")) continue;
      testsupport::quandoAperto([&](QDialog* dd) {
        auto* dialogo = qobject_cast<QFileDialog*>(dd);
        if (!dialogo) return dd->reject();
        filtro = dialogo->selectedNameFilter();
        testsupport::scegliFile(dialogo, cur.fileName());
      });
      a->trigger();
    }
    EXPECT_TRUE(w->isVisible());
    Clicca(w->ButtonCHIUDI);
  });
  f.comando(QStringLiteral("btnCertificazioneUnica"))->trigger();
  ASSERT_TRUE(testsupport::attendiFinche([&] { return riaperta && !QApplication::activeModalWidget(); }, 30000)) << messaggi();
  EXPECT_EQ(filtro, QStringLiteral("File flusso invio CU (*.cur)"));
  EXPECT_TRUE(RisponditoreMessaggi::testi().last().endsWith(QStringLiteral(" è stato aggiornato con successo."))) << messaggi();
  ASSERT_TRUE(cur.open(QIODevice::ReadOnly));
  const QByteArray aggiunto = cur.readAll();
  EXPECT_EQ(aggiunto.size(), 8 * 1900);  // A, the two communications (B, D, H each), Z
  EXPECT_TRUE(aggiunto.startsWith(tutto.left(4 * 1900)));
  // The cash-book page offers it too; "Chiudi" ends it.
  f.btnSelezionePrimaNota->trigger();
  ASSERT_TRUE(testsupport::attendiFinche([&] { return f.paginaOspitata() && f.paginaOspitata()->isVisible(); }));
  int finestra = 0;  // 1 the certification's window, 2 another
  testsupport::quandoAperto([&](QDialog* d) {
    auto* w = dynamic_cast<taxfiles::CertificazioneUnicaForm*>(d);
    finestra = w ? 1 : 2;
    if (!w) return d->reject();
    EXPECT_EQ(w->TreeAUTONOMO->model()->rowCount(), 1);
    Clicca(w->ButtonCHIUDI);
  });
  f.comando(QStringLiteral("btnCertificazioneUnica"))->trigger();
  ASSERT_TRUE(testsupport::attendiFinche([&] { return finestra != 0 && !QApplication::activeModalWidget(); }, 30000)) << messaggi();
  EXPECT_EQ(finestra, 1) << messaggi();
  f.btnSelezioneContabilitaOrdinaria->trigger();
}

QUORLEN_SU_OGNI_MOTORE(PercorsoCertificazioneUnica);

}  // namespace
