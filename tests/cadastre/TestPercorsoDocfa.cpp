// The building-cadastre declaration as a studio makes it, on the demonstration
// archive and on both engines: sign in, "Registro pratiche", practice 4 opened,
// Strumenti -> "Esportazione DOCFA 4.0 ...", every page of the wizard driven by its
// buttons, named actions and pickers, bad input typed into the detail panels, "Fine";
// then the import file checked against the practice's stored property and the
// package reopened from the practice's documents by a double click; the change of
// crop quality of the same practice likewise.
#include "Programma.h"

#include "ArchivioDocfa.h"
#include "cadastre/EsportazioneDocfa.h"
#include "cadastre/EsportazioneDocte.h"
#include "platform/db/Query.h"
#include "platform/db/Session.h"
#include "platform/zip/Zip.h"
#include "shared/dati/Date.h"
#include "shared/dati/Messaggi.h"
#include "shell/MainForm.h"
#include "support/Archivi.h"
#include "support/Attesa.h"
#include "support/DialogoModale.h"
#include "support/Utente.h"

#include <QAction>
#include <QApplication>
#include <QCheckBox>
#include <QComboBox>
#include <QDir>
#include <QFile>
#include <QLabel>
#include <QLineEdit>
#include <QMenu>
#include <QMenuBar>
#include <QPushButton>
#include <QRadioButton>
#include <QStackedWidget>
#include <QTabBar>
#include <QTabWidget>
#include <QTableView>
#include <QTemporaryDir>
#include <QTest>
#include <QTimer>
#include <QToolButton>
#include <QTreeView>
#include <QTreeWidget>
#include <QWizard>
#include <functional>

using namespace primogiorno;
using testsupport::Utente;

namespace {

class PercorsoDocfa : public ::testing::TestWithParam<db::Engine> {
 protected:
  void SetUp() override {
    QUORLEN_RICHIEDI_MOTORE(GetParam());
    ASSERT_TRUE(inst.ok()) << inst.errore().toStdString();
    shared::ImpostaOggi(QDate(2018, 11, 30));
    QString e;
    ASSERT_TRUE(CreaArchivioDimostrativo(GetParam(), inst, &archivio, &e)) << e.toStdString();
  }
  void TearDown() override {
    programma.reset();
    if (GetParam() == db::Engine::PostgreSQL && !archivio.isEmpty()) EliminaArchivioServer(archivio);
  }
  std::string messaggi() const { return u.messaggi().join(QLatin1Char('|')).toStdString(); }
  QString motore() const { return QString::fromStdString(testsupport::nomeMotore(GetParam())); }
  void schermata(const char* nome) { u.fotografa(QStringLiteral("docfa-") + QLatin1String(nome) + QLatin1Char('-') + motore()); }
  QVariant leggi(const QString& sql, const QVariantList& valori = {}) {
    QString e;
    const QVariant v = LeggiSuArchivio(GetParam(), archivio, sql, valori, &e);
    EXPECT_TRUE(e.isEmpty()) << e.toStdString();
    return v;
  }
  // The line edit of that name clicked, its text selected, the text typed, Tab.
  void scrivi(QWidget* pagina, const char* nome, const QString& testo) {
    auto* e = pagina->findChild<QLineEdit*>(QLatin1String(nome));
    ASSERT_NE(e, nullptr) << nome;
    ASSERT_TRUE(u.compila(e, testo)) << nome;
    EXPECT_FALSE(e->hasFocus()) << nome;
  }
  // Typed text its message refuses: the box read and closed.
  void scriviRifiutato(QWidget* pagina, const char* nome, const QString& testo, const QString& messaggio) {
    u.rispondi(QStringLiteral("OK"), messaggio);
    scrivi(pagina, nome, testo);
    EXPECT_TRUE(u.attendiRisposte()) << messaggi() << nome;
  }
  void clicNodo(QAbstractItemView* albero, const QModelIndex& i) { u.cliccaCella(albero, i); }
  // A tree's pop-up entry, from a right click on its current node (on an empty tree, inside it).
  bool voce(QAbstractItemView* albero, const QString& testo) {
    if (albero->currentIndex().isValid()) return u.menuContestuale(albero, albero->currentIndex(), {testo});
    return u.menuContestuale(albero->viewport(), QPoint(40, 20), {testo});
  }
  // The next picker of properties: its first row chosen with the mouse, then OK.
  void sceltaImmobile(bool* visto) {
    u.quandoAppare([this, visto] {
      QWidget* d = u.finestra();
      auto* g = d->findChild<QTableView*>(QStringLiteral("GridIMMOBILI"));
      ASSERT_TRUE(g && g->model()->rowCount() == 1);
      *visto = true;
      u.cliccaCella(g, g->model()->index(0, 3));
      u.fotografa(QStringLiteral("docfa-selezione-immobili"));
      u.clicca(QStringLiteral("OK"));
    });
  }
  // The next subjects' picker: its first row, then OK.
  void sceltaSoggetto(bool* visto) {
    u.quandoAppare([this, visto] {
      QWidget* d = u.finestra();
      auto* g = d->findChild<QTableView*>(QStringLiteral("GridSOGGETTI"));
      ASSERT_TRUE(g && testsupport::attendiFinche([g] { return g->model() && g->model()->rowCount() > 0; }));
      *visto = true;
      u.cliccaCella(g, g->model()->index(0, 0));
      u.fotografa(QStringLiteral("docfa-selezione-soggetti"));
      u.clicca(QStringLiteral("OK"));
    });
  }

  // Signed in as DEMO, practice 4 opened in the register's editor by a double
  // click; the command stays off until the practice shows.
  void apriPratica4(const char* comando) {
    programma = Avvia();
    shell::MainForm& f = programma->main();
    ASSERT_TRUE(testsupport::attendiFinche([&] { return !f.TimerINIZIO->isActive(); }));
    ASSERT_TRUE(Accedi(u, f, QStringLiteral("DEMO"))) << messaggi();
    QAction* voce = f.comando(QLatin1String(comando));
    ASSERT_NE(voce, nullptr);
    // On the subjects list the entry is there and off.
    ASSERT_TRUE(testsupport::attendiFinche([&] { return voce->isVisible(); }));
    EXPECT_FALSE(voce->isEnabled());

    ASSERT_TRUE(u.clicca(QStringLiteral("Registro pratiche"), u.senzaTesto(QStringLiteral("NavBarMAIN"))));
    QAbstractItemView* registro = u.griglia(QStringLiteral("Codice archivio"));
    ASSERT_NE(registro, nullptr);
    ASSERT_TRUE(testsupport::attendiFinche([&] { return registro->model() && registro->model()->rowCount() > 0; }));
    EXPECT_FALSE(voce->isEnabled());
    const QModelIndex riga = u.cella(registro, QStringLiteral("Codice archivio"), QStringLiteral("Sanatoria opere interne"));
    ASSERT_TRUE(riga.isValid());
    ASSERT_TRUE(u.doppioClicCella(registro, riga));
    ASSERT_TRUE(testsupport::attendiFinche([&] {
      auto* e = f.foglioOspitato()->findChild<QWidget*>(QStringLiteral("PanelEDITORPRATICA"));
      return e && e->isVisible();
    })) << messaggi();
    ASSERT_TRUE(testsupport::attendiFinche([&] { return voce->isVisible() && voce->isEnabled(); }));
  }

  // The practice's documents page, clicked, and the row of a document named
  // (shown without its extension).
  void paginaDocumenti(const QString& nome, QTreeView** documenti, QModelIndex* voce) {
    shell::MainForm& f = programma->main();
    ASSERT_TRUE(u.clicca(QStringLiteral("Documenti"), u.senzaTesto(QStringLiteral("PageControlPRATICA"))));
    *documenti = f.foglioOspitato()->findChild<QTreeView*>(QStringLiteral("TreeListDOCUMENTI"));
    ASSERT_NE(*documenti, nullptr);
    ASSERT_TRUE(testsupport::attendiFinche([&] {
      const QModelIndexList m = (*documenti)->model()->match((*documenti)->model()->index(0, 0), Qt::DisplayRole,
                                                          nome, 1,
                                                          Qt::MatchRecursive | Qt::MatchExactly);
      if (!m.isEmpty()) *voce = m.first();
      return voce->isValid();
    })) << messaggi();
  }

  // An impossible date refused with its message, then the right one typed.
  void dataRifiutataPoiScritta(QWidget* pagina, const char* nome, const QString& data) {
    scriviRifiutato(pagina, nome, QStringLiteral("31/02/2018"),
                    QStringLiteral("La data \"31/02/2018\" non è valida: scriverla come gg/mm/aaaa."));
    // The refused text stays for the user to correct.
    EXPECT_EQ(pagina->findChild<QLineEdit*>(QLatin1String(nome))->text(), QStringLiteral("31/02/2018")) << nome;
    scrivi(pagina, nome, data);
  }
  // A document of the practice's documents page opened by a double click: the
  // wizard it opens is handed to `verifica`, then closed from its title bar.
  void apriDocumento(const QString& nome, const std::function<bool(QWizard*)>& verifica) {
    QTreeView* documenti = nullptr;
    QModelIndex voce;
    paginaDocumenti(nome, &documenti, &voce);
    ASSERT_FALSE(HasFatalFailure());
    schermata("documenti");
    bool riaperto = false;
    u.quandoAppare([&] {
      auto* w = qobject_cast<QWizard*>(u.finestra());
      ASSERT_NE(w, nullptr);
      riaperto = verifica(w);
      u.chiudi(w);
    });
    ASSERT_TRUE(u.doppioClicCella(documenti, voce));
    ASSERT_TRUE(u.attendiRisposte(20000)) << messaggi();
    EXPECT_TRUE(riaperto);
  }

  Installazione inst{Installazione::Messaggi::Veri};
  Utente u;
  QString archivio;
  std::unique_ptr<shell::Programma> programma;
};

TEST_P(PercorsoDocfa, VariazioneDellaPratica4) {
  apriPratica4("btnEsportaDocfa");
  ASSERT_FALSE(HasFatalFailure());
  QTemporaryDir uscita;
  const QString dc3 = uscita.filePath(QStringLiteral("ncv0003.DC3"));
  bool guidato = false, finito = false, soggettiVisti = false, tecnicoVisto = false;
  u.quandoAppare([&] {
    auto* w = qobject_cast<QWizard*>(u.finestra());
    ASSERT_TRUE(w && w->objectName() == QStringLiteral("EsportazioneDocfaForm"));
    guidato = true;
    QWidget* p0 = w->page(cadastre::EsportazioneDocfaForm::Generali);
    auto* nome = w->findChild<QLineEdit*>(QStringLiteral("EditNOMEFILE"));
    EXPECT_TRUE(nome->text().endsWith(QStringLiteral("/nca0003.DC3"))) << nome->text().toStdString();
    schermata("01-dati-generali");
    // An afferent unit first: its page, its identifier from the property picker.
    auto* causale0 = p0->findChild<QComboBox*>(QStringLiteral("ComboBoxTIPOCAUSALE"));
    u.scegli(causale0, QStringLiteral("Denuncia di Unità Afferente [AFF]"));
    EXPECT_EQ(causale0->currentText(), QStringLiteral("Denuncia di Unità Afferente [AFF]"));
    u.clicca(w->button(QWizard::NextButton));
    QWidget* pf = w->page(cadastre::EsportazioneDocfaForm::Afferenti);
    ASSERT_TRUE(pf->isVisible());
    bool afferente = false;
    sceltaImmobile(&afferente);
    u.menuPulsante(pf->findChild<QToolButton*>(QStringLiteral("ButtonMENUAFFERENTI")), {QStringLiteral("Inserisci Dati Unità Afferente")});
    EXPECT_TRUE(u.attendiRisposte()) << messaggi();
    EXPECT_TRUE(afferente);
    EXPECT_FALSE(pf->findChild<QLineEdit*>(QStringLiteral("EditAFFMAPPALE"))->text().isEmpty());
    schermata("01-afferenti");
    // Then a new building: the tree of firms, subjects, units and identifiers.
    u.clicca(w->button(QWizard::NextButton));
    QWidget* pa = w->page(cadastre::EsportazioneDocfaForm::Accatastamento);
    auto* albero = pa->findChild<QTreeView*>(QStringLiteral("TreeACCATASTAMENTO"));
    ASSERT_TRUE(albero->isVisible());
    ASSERT_EQ(albero->model()->rowCount(), 1);
    clicNodo(albero, albero->model()->index(0, 0));
    schermata("02-ditta");
    tecnicoVisto = false;
    sceltaSoggetto(&tecnicoVisto);
    u.clicca(pa->findChild<QPushButton*>(QStringLiteral("ButtonTECNICO")));
    sceltaSoggetto(&soggettiVisti);
    voce(albero, QStringLiteral("Aggiungi Soggetto"));
    EXPECT_TRUE(u.attendiRisposte()) << messaggi();
    schermata("03-soggetto");
    EXPECT_EQ(pa->findChild<QStackedWidget*>(QStringLiteral("StackedDETTAGLI"))->currentWidget()->objectName(),
              QStringLiteral("PanelSOGGETTO"));
    clicNodo(albero, albero->model()->index(0, 0));
    voce(albero, QStringLiteral("Aggiungi Unità immobiliare"));
    schermata("04-unita");
    bool visto = false;
    sceltaImmobile(&visto);
    voce(albero, QStringLiteral("Aggiungi Identificativo immobile"));
    EXPECT_TRUE(u.attendiRisposte()) << messaggi();
    EXPECT_TRUE(visto);
    schermata("05-identificativo");
    EXPECT_EQ(pa->findChild<QStackedWidget*>(QStringLiteral("StackedDETTAGLI"))->currentWidget()->objectName(),
              QStringLiteral("PanelIDENTIFICATIVO"));
    u.clicca(w->button(QWizard::BackButton));
    u.clicca(w->button(QWizard::BackButton));
    ASSERT_EQ(w->currentId(), int(cadastre::EsportazioneDocfaForm::Generali));

    // Then the variation the file is made of.
    u.clicca(p0->findChild<QRadioButton*>(QStringLiteral("RadioButtonVARIAZIONE")));
    EXPECT_TRUE(nome->text().endsWith(QStringLiteral("/ncv0003.DC3")));
    auto* causale = p0->findChild<QComboBox*>(QStringLiteral("ComboBoxTIPOCAUSALE"));
    EXPECT_EQ(causale->currentText(), QStringLiteral("Altre Variazioni [VAR]"));
    scrivi(p0, "EditALTREVARIAZIONI", QStringLiteral("Diversa distribuzione degli spazi interni"));
    scriviRifiutato(p0, "EditNUMPROTOCOLLO", QStringLiteral("12a"),
                    QStringLiteral("Il numero di protocollo \"12a\" non è un numero valido."));
    scrivi(p0, "EditNUMPROTOCOLLO", QStringLiteral("4521"));
    // "Divisione [DIV]": its flag joins the earlier one.
    u.scegli(causale, QStringLiteral("Divisione [DIV]"));
    u.scegli(causale, QStringLiteral("Altre Variazioni [VAR]"));
    EXPECT_EQ(causale->currentText(), QStringLiteral("Altre Variazioni [VAR]"));
    schermata("06-variazione");
    u.clicca(w->button(QWizard::NextButton));
    QWidget* pv = w->page(cadastre::EsportazioneDocfaForm::Variazioni);
    EXPECT_TRUE(pv->findChild<QCheckBox*>(QStringLiteral("CheckBoxVARDIVISIONE"))->isChecked());
    EXPECT_TRUE(pv->findChild<QCheckBox*>(QStringLiteral("CheckBoxVARALTRE"))->isChecked());
    {
      // On its box: a wide check box answers only on its indicator and text.
      auto* spazi = pv->findChild<QCheckBox*>(QStringLiteral("CheckBoxVARSPAZIINTERNI"));
      u.clicca(spazi, QPoint(spazi->height() / 2, spazi->height() / 2));
      EXPECT_TRUE(spazi->isChecked());
    }
    dataRifiutataPoiScritta(pv, "EditDATAREALVAR", QStringLiteral("15/10/2018"));
    schermata("07-variazioni-effettuate");
    u.clicca(w->button(QWizard::NextButton));

    QWidget* pt = w->page(cadastre::EsportazioneDocfaForm::AlberoVariazione);
    auto* var = pt->findChild<QTreeView*>(QStringLiteral("TreeVARIAZIONE"));
    ASSERT_EQ(var->model()->rowCount(), 3);
    clicNodo(var, var->model()->index(0, 0));
    schermata("08-gruppo");
    sceltaSoggetto(&visto);
    u.clicca(pt->findChild<QPushButton*>(QStringLiteral("ButtonDICHIARANTE")));
    EXPECT_TRUE(u.attendiRisposte()) << messaggi();
    u.falliscoSuRifiuto(false);
    EXPECT_FALSE(voce(var, QStringLiteral("Elimina Unità immobiliare")));
    u.falliscoSuRifiuto(true);
    EXPECT_TRUE(u.ultimoRifiuto().contains(QStringLiteral("è disabilitata"))) << u.ultimoRifiuto().toStdString();
    voce(var, QStringLiteral("Aggiungi Unità immobiliare"));
    EXPECT_EQ(pt->findChild<QLabel*>(QStringLiteral("LabelTITOLO"))->text(), QStringLiteral(" Unità Immobiliare 01"));
    // Bad input in the unit's editors, a filled one included: the message, nothing lost.
    scriviRifiutato(pt, "EditRENDITA", QStringLiteral("mille"), QStringLiteral("\"mille\" non è un importo valido."));
    EXPECT_EQ(pt->findChild<QLineEdit*>(QStringLiteral("EditRENDITA"))->text(), QStringLiteral("mille"));
    scrivi(pt, "EditRENDITA", QStringLiteral("1.034,59"));
    scrivi(pt, "EditPIANO", QStringLiteral("3"));
    scrivi(pt, "EditINTERNO", QStringLiteral("2"));
    scrivi(pt, "EditZONA", QStringLiteral("1"));
    scrivi(pt, "EditCLASSE", QStringLiteral("3"));
    scriviRifiutato(pt, "EditSUPCATASTALE", QStringLiteral("cento"), QStringLiteral("\"cento\" non è un numero intero valido."));
    scrivi(pt, "EditSUPCATASTALE", QStringLiteral("95"));
    auto* categoria = pt->findChild<QComboBox*>(QStringLiteral("ComboBoxCATEGORIA"));
    u.scegli(categoria, QStringLiteral("A/3"));
    EXPECT_EQ(categoria->currentText(), QStringLiteral("A/3"));
    schermata("09-unita-variata");
    for (int volta = 0; volta < 2; ++volta) {
      bool scelto = false;
      clicNodo(var, var->model()->index(0, 0, var->model()->index(0, 0)));
      sceltaImmobile(&scelto);
      voce(var, QStringLiteral("Aggiungi Identificativo immobile"));
      EXPECT_TRUE(u.attendiRisposte()) << messaggi();
      EXPECT_TRUE(scelto);
    }
    // The first identifier's house number, typed into its editor.
    clicNodo(var, var->model()->index(0, 0, var->model()->index(0, 0, var->model()->index(0, 0))));
    scrivi(pt, "EditNCIVICO", QStringLiteral("13/a"));
    schermata("10-identificativo-variato");
    u.clicca(w->button(QWizard::NextButton));

    QWidget* pn = w->page(cadastre::EsportazioneDocfaForm::NomeFile);
    EXPECT_FALSE(pn->findChild<QCheckBox*>(QStringLiteral("CheckBoxAVVIADOCFA"))->isEnabled());
    scrivi(pn, "EditNOMEFILE", dc3);
    schermata("11-nome-file");
    u.rispondi(QStringLiteral("OK"), QStringLiteral("Il file di esportazione è stato creato."));
    u.clicca(w->button(QWizard::FinishButton));
    EXPECT_TRUE(u.attendiRisposte()) << messaggi();
    finito = !w->isVisible();
    if (w->isVisible()) u.chiudi(w);
  });
  ASSERT_TRUE(u.menu({QStringLiteral("Strumenti"), QStringLiteral("Esportazione DOCFA 4.0 ...")}));
  ASSERT_TRUE(u.attendiRisposte(60000)) << messaggi();
  ASSERT_TRUE(guidato);
  ASSERT_FALSE(HasFailure()) << messaggi();
  EXPECT_TRUE(finito) << messaggi();
  EXPECT_TRUE(soggettiVisti);
  EXPECT_TRUE(tecnicoVisto);

  // The file: the stored property of practice 4 in the unit's C3 and first C4 slot.
  QFile dat(uscita.filePath(QStringLiteral("ncv0003.DAT")));
  ASSERT_TRUE(dat.open(QIODevice::ReadOnly));
  const QByteArray file = dat.readAll();
  const QList<QByteArray> r = prova::righe(file);
  ASSERT_EQ(r.size(), 5);  // A1, C3, C4, L9, MA
  const QString codice = leggi(QStringLiteral("SELECT COMUNE FROM IMMOBILI WHERE IDPRATICA = 4")).toString();
  EXPECT_EQ(codice, QStringLiteral("Avezzano"));
  {
    db::Session sistema(QStringLiteral("DocfaSistema"));
    QString e;
    ASSERT_TRUE(sistema.openFile(inst.percorso(QStringLiteral("sistema/sistema.db")), &e)) << e.toStdString();
    EXPECT_EQ(db::scalar(sistema, QStringLiteral("SELECT CODICE FROM COMUNI WHERE COMUNE = ? AND DATAFINE IS NULL"),
                         {codice.toUpper()})
                  .toString(),
              QStringLiteral("A515"));
  }
  const QByteArray fine = prova::fineRecord("A515");
  using prova::ff;
  using prova::sp;
  using prova::zeri;
  const QByteArray a1 = "0001000A001000001" + QByteArray("15102018") + "VAR" + "00004521" + "30112018" + sp(12) +
                        "10000010000010" + "000000" + "001000000000001000" + "001001001" + "00010001000100010001" + "0000" +
                        sp(70) + "DIVERSA DISTRIBUZIONE DEGLI SPAZI I" + sp(40) + sp(2) + ff(9) + sp(2) + zeri(19) + sp(1) +
                        zeri(22) + sp(7) + fine;
  EXPECT_EQ(r[0].toStdString(), a1.toStdString());
  const QByteArray c3 = "0001000C001000003" + sp(7) + "V" + "  4" + "566/" + "00004" + "0000" + "0002" + "VIA GARTIBALDI 13/A" +
                        sp(31) + "0013/a" + sp(12) + "   3" + sp(8) + sp(2) + "  2" + sp(2) + sp(2) + sp(13) + "0000" + sp(4) +
                        "1000" + "100" + "A03" + "30" + sp(7) + zeri(15) + sp(31) + zeri(7) + "0" + ff(44) + sp(62) + fine;
  EXPECT_EQ(r[1].toStdString(), c3.toStdString());
  QByteArray c4 = "0001000C00100001" "4" "  4" "566/" "00004" "0000" "0002";
  for (int i = 0; i < 9; ++i) c4 += sp(3) + "0000" + "00000" + "0000" + "0000";
  c4 += ff(117) + fine;
  EXPECT_EQ(r[2].toStdString(), c4.toStdString());
  EXPECT_EQ(r[3], "0001000L00100000" "9" + sp(317) + fine);
  EXPECT_EQ(r[4].mid(0, 17), QByteArray("0001000M00100000A"));
  QList<compressione::VoceArchivio> voci;
  ASSERT_TRUE(compressione::ElencoZip(dc3, &voci));
  ASSERT_EQ(voci.size(), 1);
  QByteArray dentro;
  ASSERT_TRUE(compressione::LeggiVoceZip(dc3, QStringLiteral("ncv0003.DAT"), &dentro));
  EXPECT_EQ(dentro, file);

  // The package among the practice's documents (shown without its extension),
  // reopened by a double click.
  const QString cartella = leggi(QStringLiteral("SELECT PATHDOCUMENTI FROM PRATICHE WHERE IDUNICO = 4")).toString();
  ASSERT_FALSE(cartella.isEmpty());
  const QString doa = QDir(cartella).filePath(QStringLiteral("Sanatoria opere interne.DOA"));
  ASSERT_TRUE(QFileInfo::exists(doa)) << doa.toStdString();
  apriDocumento(QStringLiteral("Sanatoria opere interne"), [this](QWizard* w) {
    schermata("13-pratica-riaperta");
    return w->findChild<QRadioButton*>(QStringLiteral("RadioButtonVARIAZIONE"))->isChecked() &&
           w->findChild<QLineEdit*>(QStringLiteral("EditNUMPROTOCOLLO"))->text() == QStringLiteral("4521");
  });
}

// The change of crop quality of the same practice: Strumenti -> "Esportazione
// DOCTE ...", the municipality typed, a bad date refused, the parcel taken from the
// practice's property by the picker, its quality chosen, "Fine"; the DOCTE file
// against the stored property and the ".DTE" package reopened from the documents.
TEST_P(PercorsoDocfa, CambioDiColturaDellaPratica4) {
  apriPratica4("btnEsportaDocte");
  ASSERT_FALSE(HasFatalFailure());
  QTemporaryDir uscita;
  const QString dat = uscita.filePath(QStringLiteral("NCM003.DAT"));
  bool guidato = false, finito = false, scelto = false;
  QString qualita;
  u.quandoAppare([&] {
    auto* w = qobject_cast<QWizard*>(u.finestra());
    ASSERT_TRUE(w && w->objectName() == QStringLiteral("EsportazioneDocteForm"));
    guidato = true;
    QWidget* p0 = w->page(cadastre::EsportazioneDocteForm::Generali);
    scrivi(p0, "EditCOMUNE", QStringLiteral("Avezzano"));
    scrivi(p0, "EditNUMPROTOCOLLO", QStringLiteral("123"));
    scrivi(p0, "EditMOTIVODENUNCIA", QStringLiteral("Cambio di coltura"));
    // The section typed in lower case; the sections picker: no sections are shipped, so
    // it says so and offers no OK, and cancelling it keeps the section.
    scrivi(p0, "EditSEZIONE", QStringLiteral("a"));
    bool sezioni = false;
    u.quandoAppare([&] {
      QWidget* picker = u.finestra();
      auto* vuoto = picker->findChild<QLabel*>(QStringLiteral("LabelNESSUNASEZIONE"));
      auto* ok = picker->findChild<QPushButton*>(QStringLiteral("ButtonOK"));
      sezioni = vuoto && vuoto->isVisible() &&
                vuoto->text() ==
                    QStringLiteral("La tabella delle sezioni catastali non è compilata: scrivere la sezione nel campo Sez.") &&
                ok && !ok->isEnabled();
      u.fotografa(QStringLiteral("docfa-docte-sezioni"));
      u.chiudi(picker);
    });
    u.clicca(p0->findChild<QPushButton*>(QStringLiteral("ButtonSEZIONE")));
    EXPECT_TRUE(u.attendiRisposte()) << messaggi();
    EXPECT_TRUE(sezioni);
    dataRifiutataPoiScritta(p0, "EditDATAVALIDITA", QStringLiteral("01/01/2018"));
    schermata("docte-01-dati-generali");
    u.clicca(w->button(QWizard::NextButton));

    QWidget* pp = w->page(cadastre::EsportazioneDocteForm::Particelle);
    auto* albero = pp->findChild<QTreeView*>(QStringLiteral("TreeVARIAZIONI"));
    ASSERT_NE(albero, nullptr);
    sceltaImmobile(&scelto);
    voce(albero, QStringLiteral("Appendi Particella da pratica"));
    EXPECT_TRUE(u.attendiRisposte()) << messaggi();
    EXPECT_TRUE(scelto);
    ASSERT_EQ(albero->model()->rowCount(), 1);
    EXPECT_EQ(pp->findChild<QStackedWidget*>(QStringLiteral("StackedDETTAGLI"))->currentWidget()->objectName(),
              QStringLiteral("PanelPARTICELLA"));
    auto* combo = pp->findChild<QComboBox*>(QStringLiteral("ComboBoxQUALITAPARTICELLA"));
    ASSERT_NE(combo, nullptr);
    // The entry after the current one, picked from the list.
    u.scegli(combo, combo->itemText(combo->currentIndex() + 1));
    qualita = combo->currentData().toString();
    EXPECT_FALSE(qualita.isEmpty());
    schermata("docte-02-particella");
    // Every other node kind under the parcel, each with its panel.
    const std::pair<const char*, const char*> figli[] = {{"Appendi Annotazione", "PanelANNOTAZIONE"},
                                                         {"Appendi Riserva", "PanelRISERVA"},
                                                         {"Appendi Deduzione", "PanelDEDUZIONE"},
                                                         {"Appendi Porzione", "PanelPORZIONE"}};
    for (const auto& [testo, pannello] : figli) {
      clicNodo(albero, albero->model()->index(0, 0));
      voce(albero, QString::fromUtf8(testo));
      EXPECT_EQ(pp->findChild<QStackedWidget*>(QStringLiteral("StackedDETTAGLI"))->currentWidget()->objectName(),
                QLatin1String(pannello));
      schermata(QByteArray(QByteArray("docte-03-") + pannello).constData());
    }
    EXPECT_EQ(albero->model()->rowCount(albero->model()->index(0, 0)), 4);
    // The portion's surface: a word refused with its message, then the number.
    scrivi(pp, "EditIDENTPORZIONE", QStringLiteral("A"));
    scriviRifiutato(pp, "EditSUPAPORZIONE", QStringLiteral("dieci"), QStringLiteral("\"dieci\" non è un numero intero valido."));
    EXPECT_EQ(pp->findChild<QLineEdit*>(QStringLiteral("EditSUPAPORZIONE"))->text(), QStringLiteral("dieci"));
    scrivi(pp, "EditSUPAPORZIONE", QStringLiteral("10"));
    u.clicca(w->button(QWizard::NextButton));

    QWidget* pn = w->page(cadastre::EsportazioneDocteForm::NomeFile);
    EXPECT_FALSE(pn->findChild<QCheckBox*>(QStringLiteral("CheckBoxAVVIADOCTE"))->isEnabled());
    scrivi(pn, "EditNOMEFILE", dat);
    scrivi(pn, "EditDESCRIZIONEDOCUMENTO", QStringLiteral("Cambio coltura"));
    schermata("docte-04-nome-file");
    u.rispondi(QStringLiteral("OK"), QStringLiteral("Il file di esportazione è stato creato."));
    u.clicca(w->button(QWizard::FinishButton));
    EXPECT_TRUE(u.attendiRisposte()) << messaggi();
    finito = !w->isVisible();
    if (w->isVisible()) u.chiudi(w);
  });
  ASSERT_TRUE(u.menu({QStringLiteral("Strumenti"), QStringLiteral("Esportazione DOCTE ...")}));
  ASSERT_TRUE(u.attendiRisposte(60000)) << messaggi();
  ASSERT_TRUE(guidato);
  ASSERT_FALSE(HasFailure()) << messaggi();
  EXPECT_TRUE(finito);

  // The header and the parcel: the stored sheet and parcel, Avezzano's code with the
  // section and the protocol at the end of each record.
  QFile file(dat);
  ASSERT_TRUE(file.open(QIODevice::ReadOnly));
  const QList<QByteArray> r = prova::righe(file.readAll());
  ASSERT_EQ(r.size(), 4);  // the header, the parcel, its portions, its annotation
  const QByteArray coda = QByteArray("A515A") + "000123" + "00100\r\n";
  for (const QByteArray& record : r) EXPECT_TRUE(record.endsWith(coda)) << record.toStdString();
  EXPECT_EQ(r[0].mid(0, 17), QByteArray("T001001A00100000" "1"));
  EXPECT_EQ(r[1].mid(0, 17), QByteArray("T001001P00100000A"));
  const QString foglio = leggi(QStringLiteral("SELECT FOGLIO FROM IMMOBILI WHERE IDPRATICA = 4")).toString();
  const QString mappale = leggi(QStringLiteral("SELECT MAPPALE FROM IMMOBILI WHERE IDPRATICA = 4")).toString();
  ASSERT_FALSE(foglio.isEmpty());
  EXPECT_EQ(r[1].mid(27, 5), foglio.left(5).leftJustified(5).toLatin1());
  EXPECT_EQ(r[1].mid(32, 5), mappale.left(5).leftJustified(5).toLatin1());
  EXPECT_EQ(r[1].mid(159, 3), qualita.rightJustified(3, QLatin1Char('0')).toLatin1());
  EXPECT_EQ(r[1].mid(17, 4), QByteArray("1111"));  // annotation, deduction, reserve, portions
  EXPECT_EQ(r[2].mid(0, 17), QByteArray("T001001P001" "03" "001" "B"));
  EXPECT_EQ(r[2].mid(17, 11), QByteArray("A " "00000" "10" "00"));
  EXPECT_EQ(r[3].mid(0, 16), QByteArray("T001001P001" "09" "001"));

  // The package, named after the description, reopened by a double click.
  const QString cartella = leggi(QStringLiteral("SELECT PATHDOCUMENTI FROM PRATICHE WHERE IDUNICO = 4")).toString();
  ASSERT_TRUE(QFileInfo::exists(QDir(cartella).filePath(QStringLiteral("Cambio coltura.DTE"))));
  apriDocumento(QStringLiteral("Cambio coltura"), [this](QWizard* w) {
    schermata("docte-05-pratica-riaperta");
    return w->objectName() == QStringLiteral("EsportazioneDocteForm") &&
           w->findChild<QLineEdit*>(QStringLiteral("EditNUMPROTOCOLLO"))->text() == QStringLiteral("123") &&
           w->findChild<QTreeView*>(QStringLiteral("TreeVARIAZIONI"))->model()->rowCount() == 1;
  });
}

QUORLEN_SU_OGNI_MOTORE(PercorsoDocfa);

}  // namespace
