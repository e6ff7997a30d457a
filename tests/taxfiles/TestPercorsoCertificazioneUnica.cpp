// The single certification from the double-entry accounting page, on the
// demonstration archive and on both engines, through the user driver with real
// message boxes: its purchases are of 2018 without withholding, so "Stampe >
// Certificazione unica ..." only says so; with one of them moved into 2020 with a
// withholding, the window shows its supplier and amounts in the payees' tree,
// refuses a wrong amount typed over a filled one, takes the foreign state from the
// list, ticks and unticks the tree from its pop-up and carries the payee's reason to
// his module, keeps and loads the work through the file dialogs (a damaged work refused),
// writes the CUR21 file into the folder chosen and appends to it; the cash-book
// page opens the same window.
#include "PercorsoDemo.h"

#include "platform/db/Query.h"
#include "platform/pdf/DocumentoPdf.h"
#include "platform/pdf/TestoPdf.h"
#include "platform/zip/Zip.h"
#include "shared/dati/Date.h"
#include "shared/dati/FileSistema.h"
#include "shared/dati/Globali.h"
#include "shared/dati/Numeri.h"
#include "shared/dialoghi/SelectSoggetti.h"
#include "shared/griglie/VistaGriglia.h"
#include "shared/moduli/EditorImporto.h"
#include "shell/MainForm.h"
#include "support/Archivi.h"
#include "support/Attesa.h"
#include "support/Utente.h"
#include "taxfiles/CertificazioneUnicaForm.h"

#include <QApplication>
#include <QCheckBox>
#include <QComboBox>
#include <QDir>
#include <QFile>
#include <QFileDialog>
#include <QGroupBox>
#include <QLineEdit>
#include <QLocale>
#include <QPushButton>
#include <QStackedWidget>
#include <QTableView>
#include <QTemporaryDir>
#include <QTreeView>
#include <QUrl>
#include <QWheelEvent>
#include <tuple>

inline void PrintTo(const QString& s, std::ostream* os) { *os << '"' << s.toStdString() << '"'; }

using namespace primogiorno;
using testsupport::Utente;

namespace {

class PercorsoCertificazioneUnica : public prova::PercorsoDemo {
 protected:
  // The desktop's viewer is the test's: the prints open nothing.
  PercorsoCertificazioneUnica() : PercorsoDemo(Installazione::Messaggi::Veri) {
    shared::ImpostaApritoreUrl([](const QUrl&) { return true; });
  }
  ~PercorsoCertificazioneUnica() override { shared::ImpostaApritoreUrl(nullptr); }
  std::string messaggi() const { return u.messaggi().join(QLatin1Char('|')).toStdString(); }
  QString ultimo() const { return u.messaggi().isEmpty() ? QString() : u.messaggi().last(); }
  // Signed in, "Contabilità ordinaria" in the navigation. The address for a forgotten
  // password is asked at the first sign-in only: the second one just types the password.
  shell::MainForm& contabilita(bool primoAccesso = true) {
    programma = primogiorno::Avvia();
    shell::MainForm& f = programma->main();
    EXPECT_TRUE(testsupport::attendiFinche([&] { return !f.TimerINIZIO->isActive() && f.isVisible() && f.isActiveWindow(); }));
    if (primoAccesso) {
      EXPECT_TRUE(Accedi(u, f, QStringLiteral("DEMO"))) << messaggi();
    } else {
      EXPECT_TRUE(u.compila(QStringLiteral("Password:"), QStringLiteral("DEMO"), false));
      EXPECT_TRUE(u.clicca(QStringLiteral("Accedi")));
      EXPECT_TRUE(testsupport::attendiFinche(
          [&] { return f.PageControlMAIN->currentIndex() == 1 && !f.TimerPAGINAATTIVA->isActive(); }, 20000));
    }
    EXPECT_TRUE(u.clicca(QStringLiteral("Contabilità ordinaria")));
    EXPECT_TRUE(testsupport::attendiFinche([&] { return f.foglioOspitato() && f.PageControlNAVBAR->currentWidget() == f.foglioOspitato(); }));
    return f;
  }
  // The window's own line edit of that name (its captions repeat from section to section).
  QLineEdit* testo(const char* nome) {
    auto* e = u.finestra()->findChild<QLineEdit*>(QLatin1String(nome));
    EXPECT_NE(e, nullptr) << nome;
    return e;
  }
  void scrivi(const char* nome, const QString& t) { ASSERT_TRUE(u.compila(testo(nome), t)); }
  // A file dialog answered as a person does: the path typed into its name box, Enter;
  // where it opened and on which filter, for the checks.
  void scegliFile(const QString& percorso, QString* cartella = nullptr, QString* filtro = nullptr) {
    u.quandoAppare([this, percorso, cartella, filtro] {
      auto* d = qobject_cast<QFileDialog*>(u.finestra());
      ASSERT_NE(d, nullptr) << u.titolo().toStdString();
      if (cartella) *cartella = d->directory().absolutePath();
      if (filtro) *filtro = d->selectedNameFilter();
      ASSERT_TRUE(u.compila(d->findChild<QLineEdit*>(QStringLiteral("fileNameEdit")), QDir::toNativeSeparators(percorso), false));
      ASSERT_TRUE(u.premi(Qt::Key_Return));
    });
  }
  // "Stampe > Certificazione unica ...", `azione` in its window; true once it closed.
  bool certificazione(std::function<void(taxfiles::CertificazioneUnicaForm*)> azione) {
    bool aperta = false;
    u.quandoAppare([&] {
      auto* w = dynamic_cast<taxfiles::CertificazioneUnicaForm*>(u.finestra());
      aperta = w != nullptr;
      if (!w) return;
      azione(w);
      if (w->isVisible()) {
        EXPECT_TRUE(u.clicca(QStringLiteral("Chiudi")));
      }
    }, QStringLiteral("Certificazione unica"));
    EXPECT_TRUE(u.menu({QStringLiteral("Stampe"), QStringLiteral("Certificazione unica ...")}));
    EXPECT_TRUE(u.attendiRisposte(30000)) << messaggi();
    return aperta && !QApplication::activeModalWidget();
  }

  Utente u;
};

TEST_P(PercorsoCertificazioneUnica, DallaContabilitaAlFile) {
  {
    contabilita();
    ASSERT_FALSE(HasFatalFailure());
    u.rispondi(QStringLiteral("OK"),
               QStringLiteral("Non sono presenti fatture passive soggette a ritenuta d'acconto nell'anno contabile 2020"));
    ASSERT_TRUE(u.menu({QStringLiteral("Stampe"), QStringLiteral("Certificazione unica ...")}));
    ASSERT_TRUE(u.attendiRisposte()) << messaggi();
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
  shell::MainForm& f = contabilita(false);
  ASSERT_FALSE(HasFatalFailure());
  // The agency's code of a state, as a studio would fill it in (the factory table has none).
  ASSERT_TRUE(f.dati().SessionSYSTEM.execute(
      QStringLiteral("UPDATE COMUNI SET CODICESTATOESTERO = ? WHERE COMUNE = ? AND PROVINCIA = ?"),
      {QStringLiteral("029"), QStringLiteral("FRANCIA"), QStringLiteral("EE")}));
  QTemporaryDir cartella;
  ASSERT_TRUE(certificazione([&](taxfiles::CertificazioneUnicaForm* w) {
    QAbstractItemModel* albero = w->TreeAUTONOMO->model();
    const QModelIndex payee = albero->index(0, 0), modulo1 = albero->index(0, 0, payee);
    ASSERT_EQ(albero->rowCount(), 1);
    ASSERT_EQ(albero->rowCount(payee), 1);
    EXPECT_TRUE(payee.data().toString().startsWith(fornitore)) << payee.data().toString().toStdString();
    EXPECT_EQ(modulo1.data().toString(), QStringLiteral("Modulo n° 1"));
    // A node is shown by clicking it: the module, its amounts from the document.
    ASSERT_TRUE(u.clicca(QStringLiteral("Lavoro autonomo")));
    ASSERT_TRUE(u.cliccaCella(w->TreeAUTONOMO, modulo1));
    EXPECT_EQ(w->PagineRiga->currentIndex(), 1);
    shared::EditorImporto* lordo = w->importi.value(QStringLiteral("LORDO"));
    // Out of editing the amount shows its thousands point: "1.000,00".
    EXPECT_EQ(lordo->text(), shared::LocaleItaliano().toString(1000.0 + esclusi, 'f', 2));
    EXPECT_EQ(w->importi.value(QStringLiteral("RITENUTEACC"))->text(), QStringLiteral("200,00"));
    const qsizetype visti = u.messaggi().size();
    u.rispondi(QStringLiteral("OK"));
    ASSERT_TRUE(u.compila(lordo, QStringLiteral("12x")));
    ASSERT_TRUE(u.attendiRisposte()) << messaggi();
    EXPECT_EQ(u.messaggi().size(), visti + 1) << messaggi();
    EXPECT_EQ(lordo->text(), shared::LocaleItaliano().toString(1000.0 + esclusi, 'f', 2));
    // The module's code of non-subject sums from its list, its number beside it.
    ASSERT_TRUE(u.clicca(w->CheckBoxANTICIPAZIONE));
    ASSERT_TRUE(u.scegli(w->ComboCODICE, QStringLiteral("Redditi non soggetti a ritenuta")));
    EXPECT_EQ(testo("cxDBTextEditCODICE")->text(), QStringLiteral("7"));
    EXPECT_EQ(w->ComboCODICE->currentText(), QStringLiteral("Redditi non soggetti a ritenuta"));
    u.fotografa(QStringLiteral("cu-modulo-") + motore());
    ASSERT_TRUE(u.cliccaCella(w->TreeAUTONOMO, payee));
    EXPECT_EQ(w->PagineRiga->currentIndex(), 0);
    // The wheel over the payee page's lists, none of them focused (the tree has the
    // focus), scrolls the page and chooses nothing: each wheel turn goes to the widget
    // under the pointer.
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
    // The sex by its letter on the focused list, the events by the arrows.
    ASSERT_TRUE(u.scegli(w->ComboSESSO, w->ComboSESSO->currentText()));
    ASSERT_TRUE(u.premi(Qt::Key_M));
    ASSERT_TRUE(u.scegli(w->ComboEVENTI, w->ComboEVENTI->currentText()));
    ASSERT_TRUE(u.premi(Qt::Key_Down));
    ASSERT_TRUE(u.premi(Qt::Key_Down));
    EXPECT_EQ(w->ComboEVENTI->currentText(), QStringLiteral("Per i contribuenti colpiti da altri eventi eccezionali"));
    scrivi("cxDBTextEditESCLUSIONE", QStringLiteral("3"));
    scrivi("cxDBTextEditSTATOESTERO", QStringLiteral("2x9"));
    EXPECT_EQ(w->EditSTATOESTERO->text(), QStringLiteral("29"));  // digits only
    ASSERT_TRUE(u.clicca(w->CheckBoxNONRESSCHUMAKER));
    // The foreign state from the municipality table's list: its code comes with it.
    ASSERT_TRUE(u.scegli(w->ComboSTATOESTERORES, QStringLiteral("FRANCIA")));
    EXPECT_EQ(w->ComboSTATOESTERORES->currentText(), QStringLiteral("FRANCIA"));
    EXPECT_EQ(w->testi.value(QStringLiteral("CODSTATOESTERORES"))->text(), QStringLiteral("029"));
    u.fotografa(QStringLiteral("cu-percipiente-") + motore());
    // The payee's box in the tree, by the keyboard: the page's box follows, and back.
    ASSERT_TRUE(u.cliccaCella(w->TreeAUTONOMO, payee));
    ASSERT_TRUE(u.premi(Qt::Key_Space));
    EXPECT_EQ(payee.data(Qt::CheckStateRole).toInt(), int(Qt::Unchecked));
    EXPECT_FALSE(w->CheckBoxSELEZIONATO->isChecked());
    ASSERT_TRUE(u.clicca(w->CheckBoxSELEZIONATO));
    EXPECT_EQ(payee.data(Qt::CheckStateRole).toInt(), int(Qt::Checked));
    // "Deseleziona tutto" from the tree's pop-up menu reaches every row, the focused row
    // stays; "Seleziona tutto" ticks them again.
    ASSERT_TRUE(u.menuContestuale(w->TreeAUTONOMO, payee, {QStringLiteral("Deseleziona tutto")}));
    for (const taxfiles::RigaAutonomo& r : w->righe) EXPECT_FALSE(r.selezionato) << r.id;
    EXPECT_EQ(w->TreeAUTONOMO->currentIndex(), payee);
    EXPECT_EQ(payee.data(Qt::CheckStateRole).toInt(), int(Qt::Unchecked));
    EXPECT_FALSE(w->CheckBoxSELEZIONATO->isChecked());
    ASSERT_TRUE(u.menuContestuale(w->TreeAUTONOMO, payee, {QStringLiteral("Seleziona tutto")}));
    for (const taxfiles::RigaAutonomo& r : w->righe) EXPECT_TRUE(r.selezionato) << r.id;
    EXPECT_TRUE(w->CheckBoxSELEZIONATO->isChecked());
    // The reason chosen on the payee goes at once to its module; put back, back on both.
    const auto causali = [&] {
      QStringList c;
      for (const taxfiles::RigaAutonomo& r : w->righe) c << r.causale;
      return c;
    };
    const QString causale = w->ComboCAUSALE->currentText();
    ASSERT_GE(w->ComboCAUSALE->findData(QStringLiteral("M")), 0);
    ASSERT_TRUE(u.scegli(w->ComboCAUSALE, w->ComboCAUSALE->itemText(w->ComboCAUSALE->findData(QStringLiteral("M")))));
    EXPECT_EQ(causali(), (QStringList{QStringLiteral("M"), QStringLiteral("M")}));
    ASSERT_TRUE(u.scegli(w->ComboCAUSALE, causale));
    const QString codiceCausale = w->ComboCAUSALE->currentData().toString();
    EXPECT_EQ(causali(), (QStringList{codiceCausale, codiceCausale}));
    ASSERT_TRUE(u.cliccaCella(w->TreeAUTONOMO, modulo1));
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
    u.rispondi(QStringLiteral("OK"), QStringLiteral("Indicare il codice attività"));
    ASSERT_TRUE(u.clicca(QStringLiteral("Fisconline")));
    ASSERT_TRUE(u.attendiRisposte()) << messaggi();
    EXPECT_TRUE(QDir(cartella.path()).isEmpty());
    ASSERT_TRUE(u.clicca(QStringLiteral("Frontespizio")));
    ASSERT_TRUE(u.scegli(w->ComboATTIVITA, w->ComboATTIVITA->itemText(w->ComboATTIVITA->findData(QStringLiteral("711230")))));
    // The forms: without model pages the print says what is missing; with synthetic
    // blank pages and positions of the test's own, the payee's page and its module's.
    u.rispondi(QStringLiteral("OK"), QStringLiteral("Modelli PDF della Certificazione Unica non installati: "));
    ASSERT_TRUE(u.menuPulsante(QStringLiteral("Stampa"), {QStringLiteral("Modello ordinario (Agenzia delle Entrate)")}));
    ASSERT_TRUE(u.attendiRisposte()) << messaggi();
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
    if (w->CheckBoxMODIFICABILE->isChecked()) {
      ASSERT_TRUE(u.clicca(w->CheckBoxMODIFICABILE));
    }
    ASSERT_TRUE(u.menuPulsante(QStringLiteral("Stampa"), {QStringLiteral("Modello sintetico (percipienti delle somme)")}));
    ASSERT_EQ(w->fileStampati.size(), 1) << messaggi();
    EXPECT_TRUE(w->fileStampati[0].endsWith(QStringLiteral("Certificazioni Uniche 2020.PDF")));
    pdf::TestoPdf stampato;
    ASSERT_TRUE(stampato.apri(w->fileStampati[0]));
    EXPECT_EQ(stampato.numeroPagine(), 2);
    EXPECT_TRUE(stampato.testoPagina(1, pdf::FormaTesto::Semplice).contains(fornitore));
    EXPECT_TRUE(stampato.testoPagina(2, pdf::FormaTesto::Semplice).contains(QStringLiteral("200,00")));
    // A substitution: the payee's earlier-sending fields come on; the work kept and loaded again.
    u.rispondi(QStringLiteral("OK"), QStringLiteral("Selezionare i soli fornitori per i quali si desidera presentare una "
                                                    "certificazione in sostituzione"));
    ASSERT_TRUE(u.clicca(w->CheckBoxSOSTITUZIONE));
    ASSERT_TRUE(u.attendiRisposte()) << messaggi();
    EXPECT_TRUE(w->CheckBoxSOSTITUZIONE->isChecked());
    EXPECT_TRUE(w->testi.value(QStringLiteral("IDENTIFICATIVOST"))->isEnabled());
    auto* precedente = w->findChild<QGroupBox*>(QStringLiteral("cxGroupBoxSOSTITUZIONE"));
    EXPECT_EQ(precedente->title(), QStringLiteral(" Sostituzione della certificazione"));
    // The other kind: substitution unticked, the section named after it.
    u.rispondi(QStringLiteral("OK"), QStringLiteral("Selezionare i soli fornitori per i quali si desidera annullare"));
    ASSERT_TRUE(u.clicca(w->CheckBoxANNULAMENTO));
    ASSERT_TRUE(u.attendiRisposte()) << messaggi();
    EXPECT_FALSE(w->CheckBoxSOSTITUZIONE->isChecked());
    EXPECT_EQ(precedente->title(), QStringLiteral(" Annullamento della certificazione"));
    ASSERT_TRUE(u.clicca(w->CheckBoxANNULAMENTO));
    EXPECT_FALSE(w->testi.value(QStringLiteral("IDENTIFICATIVOST"))->isEnabled());
    EXPECT_EQ(precedente->title(), QStringLiteral(" Annullamento della certificazione"));
    // The work kept and loaded again through "Gestione dati", the file dialogs opening
    // in the temporary folder on the works' filter.
    const auto conDialogo = [&](const char* voce, const QString& file, const QString& messaggio = {}) {
      QString cartellaDialogo, filtro;
      scegliFile(file, &cartellaDialogo, &filtro);
      if (!messaggio.isEmpty()) u.rispondi(QStringLiteral("OK"), messaggio);
      ASSERT_TRUE(u.menuPulsante(QStringLiteral("Gestione dati"), {QLatin1String(voce)}));
      ASSERT_TRUE(u.attendiRisposte()) << messaggi();
      EXPECT_EQ(QDir(cartellaDialogo).canonicalPath(), QDir(shared::TempPath).canonicalPath());
      EXPECT_EQ(filtro, QStringLiteral("Certificazione unica (*.CU)"));
    };
    const QString lavoro = cartella.filePath(QStringLiteral("lavoro.CU"));
    conDialogo("Salva modello ...", lavoro);
    ASSERT_TRUE(QFile::exists(lavoro)) << messaggi();
    ASSERT_TRUE(u.clicca(QStringLiteral("Lavoro autonomo")));
    ASSERT_TRUE(u.menuContestuale(w->TreeAUTONOMO, payee, {QStringLiteral("Deseleziona tutto")}));
    EXPECT_EQ(payee.data(Qt::CheckStateRole).toInt(), int(Qt::Unchecked));
    conDialogo("Carica modello ...", lavoro, QStringLiteral("Certificazione caricata con successo"));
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
    conDialogo("Carica modello ...", guasto,
               QStringLiteral("Il file selezionato non è un lavoro salvato valido della Certificazione unica."));
    EXPECT_TRUE(albero->index(0, 0).data().toString().startsWith(fornitore));
    // Emptying the state empties its code.
    ASSERT_TRUE(u.cliccaCella(w->TreeAUTONOMO, albero->index(0, 0)));
    ASSERT_TRUE(u.scegli(w->ComboSTATOESTERORES, w->ComboSTATOESTERORES->itemText(0)));
    EXPECT_EQ(w->ComboSTATOESTERORES->currentIndex(), 0);
    EXPECT_EQ(w->testi.value(QStringLiteral("CODSTATOESTERORES"))->text(), QString());
    EXPECT_EQ(w->ComboATTIVITA->currentData().toString(), QStringLiteral("711230"));
    EXPECT_EQ(w->ComboSESSO->currentData().toString(), QStringLiteral("M"));
    EXPECT_EQ(w->ComboEVENTI->currentData().toString(), QStringLiteral("15"));
    EXPECT_EQ(w->EditSTATOESTERO->text(), QStringLiteral("29"));
    EXPECT_TRUE(w->CheckBoxNONRESSCHUMAKER->isChecked());
    // Entering a province or post code fills it from the municipality typed; entering
    // the fiscal code computes it from the payee's name, birth and sex.
    const auto entra = [&](const char* nome) {
      QLineEdit* campo = testo(nome);
      EXPECT_TRUE(u.clicca(campo));
      EXPECT_TRUE(u.premi(Qt::Key_Tab));
      return campo ? campo->text() : QString();
    };
    ASSERT_TRUE(u.clicca(QStringLiteral("Frontespizio")));
    scrivi("cxDBTextEditSOSTITUTO-PDIRES", QStringLiteral("XX"));
    scrivi("cxDBTextEditSOSTITUTO-CAPDIRES", QStringLiteral("99999"));
    scrivi("cxDBTextEditSOSTITUTO-LDIRES", QStringLiteral("FRASCATI"));
    EXPECT_EQ(entra("cxDBTextEditSOSTITUTO-PDIRES"), QStringLiteral("RM"));
    EXPECT_EQ(entra("cxDBTextEditSOSTITUTO-CAPDIRES"), QStringLiteral("00044"));
    ASSERT_TRUE(u.clicca(QStringLiteral("Lavoro autonomo")));
    ASSERT_TRUE(u.cliccaCella(w->TreeAUTONOMO, albero->index(0, 0)));
    scrivi("cxDBTextEditCOGNOME-RAGSOC", QStringLiteral("ROSSI"));
    scrivi("cxDBTextEditNOME", QStringLiteral("MARIO"));
    scrivi("cxDBDateEditDDINAS", QStringLiteral("01/01/1980"));
    scrivi("cxDBTextEditLDINAS", QStringLiteral("ROMA"));
    EXPECT_EQ(entra("cxDBTextEditPDINAS"), QStringLiteral("RM"));
    EXPECT_EQ(entra("cxDBTextEditCODFIS"), QStringLiteral("RSSMRA80A01H501U"));
    u.fotografa(QStringLiteral("cu-azioni-") + motore());
    // The signatory from the archive: a company is refused, a natural person copied with role "01".
    ASSERT_TRUE(u.clicca(QStringLiteral("Frontespizio")));
    const auto scegliSoggetto = [&](qint64 codice, const QString& messaggio = {}) {
      u.quandoAppare([&, codice] {
        auto* s = dynamic_cast<shared::SelectSoggettiForm*>(u.finestra());
        ASSERT_NE(s, nullptr) << u.titolo().toStdString();
        QAbstractItemView* g = s->GridSOGGETTI;
        ASSERT_GE(s->rigaDelCodice(codice), 0) << "not listed: " << codice;
        ASSERT_TRUE(u.cliccaCella(g, g->model()->index(s->rigaDelCodice(codice), 1)));
        ASSERT_TRUE(u.clicca(s->ButtonOK));
      });
      if (!messaggio.isEmpty()) u.rispondi(QStringLiteral("OK"), messaggio);
      ASSERT_TRUE(u.clicca(w->findChild<QPushButton*>(QStringLiteral("cxDBButtonEditFORNITORE-COGNOME"))));
    };
    scrivi("cxDBTextEditFORNITORE-COGNOME", QStringLiteral("PRIMA"));
    scegliSoggetto(societa, QStringLiteral("In questa sezione è possibile inserire solo dati di persone fisiche."));
    ASSERT_TRUE(u.attendiRisposte()) << messaggi();
    EXPECT_EQ(w->testi.value(QStringLiteral("FORNITORE-COGNOME"))->text(), QStringLiteral("PRIMA"));
    scegliSoggetto(persona);
    ASSERT_TRUE(u.attendiRisposte()) << messaggi();
    ASSERT_EQ(firmatario.size(), 3);
    EXPECT_EQ(w->testi.value(QStringLiteral("FORNITORE-COGNOME"))->text(), firmatario[0].left(24));
    EXPECT_EQ(w->testi.value(QStringLiteral("FORNITORE-NOME"))->text(), firmatario[1].left(20));
    EXPECT_EQ(w->testi.value(QStringLiteral("FORNITORE-CODFIS"))->text(), firmatario[2].toUpper());
    EXPECT_EQ(w->ComboCARICA->currentData().toString(), QStringLiteral("01"));
    u.fotografa(QStringLiteral("cu-firmatario-") + motore());
    // The file into the folder chosen in the folder dialog: a file already there is
    // kept when the user says "No", replaced on "Sì"; the window stays open either way,
    // with everything typed.
    const QString esistente = cartella.filePath(taxfiles::NomeFileCU(w->datiCU, taxfiles::ModoInvio::Contribuente));
    {
      QFile vecchio(esistente);
      ASSERT_TRUE(vecchio.open(QIODevice::WriteOnly));
      vecchio.write("vecchio");
    }
    scegliFile(cartella.path());
    u.rispondi(QStringLiteral("No"), QStringLiteral("Sovrascrivere il file "));
    ASSERT_TRUE(u.clicca(QStringLiteral("Fisconline")));
    ASSERT_TRUE(u.attendiRisposte()) << messaggi();
    EXPECT_TRUE(w->isVisible());
    QFile kept(esistente);
    ASSERT_TRUE(kept.open(QIODevice::ReadOnly));
    EXPECT_EQ(kept.readAll(), QByteArray("vecchio"));
    scegliFile(cartella.path());
    u.rispondi(QStringLiteral("Sì"), QStringLiteral("Sovrascrivere il file "));
    u.rispondi(QStringLiteral("OK"), QStringLiteral(" è stato creato in "));
    ASSERT_TRUE(u.clicca(QStringLiteral("Fisconline")));
    ASSERT_TRUE(u.attendiRisposte()) << messaggi();
    EXPECT_TRUE(w->isVisible());
    EXPECT_EQ(w->testi.value(QStringLiteral("FORNITORE-COGNOME"))->text(), firmatario[0].left(24));
  }));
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
  QString filtro;
  ASSERT_TRUE(certificazione([&](taxfiles::CertificazioneUnicaForm* w) {
    scegliFile(cur.fileName(), nullptr, &filtro);
    u.rispondi(QStringLiteral("OK"), QStringLiteral(" è stato aggiornato con successo"));
    ASSERT_TRUE(u.menuPulsante(QStringLiteral("Entratel"), {QStringLiteral("Aggiungi a file esistente")}));
    ASSERT_TRUE(u.attendiRisposte()) << messaggi();
    EXPECT_TRUE(w->isVisible());
  }));
  EXPECT_EQ(filtro, QStringLiteral("File flusso invio CU (*.cur)"));
  ASSERT_TRUE(cur.open(QIODevice::ReadOnly));
  const QByteArray aggiunto = cur.readAll();
  EXPECT_EQ(aggiunto.size(), 8 * 1900);  // A, the two communications (B, D, H each), Z
  EXPECT_TRUE(aggiunto.startsWith(tutto.left(4 * 1900)));
  // The cash-book page offers it too; "Chiudi" ends it.
  ASSERT_TRUE(u.clicca(QStringLiteral("Prima nota")));
  ASSERT_TRUE(testsupport::attendiFinche([&] { return f.paginaOspitata() && f.paginaOspitata()->isVisible(); }));
  ASSERT_TRUE(certificazione([&](taxfiles::CertificazioneUnicaForm* w) {
    EXPECT_EQ(w->TreeAUTONOMO->model()->rowCount(), 1);
  })) << messaggi();
  ASSERT_TRUE(u.clicca(QStringLiteral("Contabilità ordinaria")));
}

QUORLEN_SU_OGNI_MOTORE(PercorsoCertificazioneUnica);

}  // namespace
