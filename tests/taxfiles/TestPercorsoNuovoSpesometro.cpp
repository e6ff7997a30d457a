// The 2016 communication of VAT-relevant operations as a studio prepares it, on the
// demonstration archive and on both engines, through the user driver with real
// message boxes and folder dialog: sign in, Strumenti -> "Comunicazione operazioni
// I.V.A. 2016 ...", nothing built (the documents are of 2018); then the two fee
// notes and two purchases moved into 2016: the taxpayer refused while its tax code is
// missing, bad input typed and refused, the taxpayer picked from the registry (its
// certified mail preferred), the format coupling, a hand-made DF row appended,
// duplicated and deleted, an SE row picked, the summary printed and the NSP00 file
// written and read back against the stored totals in whole euros.
#include "PercorsoComunicazioni.h"

#include "digitazione/AccessoConDiritti.h"
#include "shared/dati/Permessi.h"

#include "platform/pdf/TestoPdf.h"
#include "shared/dati/Date.h"
#include "shared/dati/FileSistema.h"
#include "shared/dati/Globali.h"
#include "shared/griglie/VistaGriglia.h"
#include "shell/MainForm.h"
#include "support/Archivi.h"
#include "support/Attesa.h"
#include "support/Utente.h"
#include "taxfiles/NuovoSpesometroForm.h"

#include <QAction>
#include <QApplication>
#include <QCheckBox>
#include <QComboBox>
#include <QDir>
#include <QFile>
#include <QFileDialog>
#include <QLineEdit>
#include <QListWidget>
#include <QMenu>
#include <QPushButton>
#include <QStackedWidget>
#include <QTabBar>
#include <QTabWidget>
#include <QTemporaryDir>
#include <QToolButton>
#include <QUrl>

inline void PrintTo(const QString& s, std::ostream* os) { *os << '"' << s.toStdString() << '"'; }

using namespace primogiorno;
using namespace taxfiles;
using testsupport::Utente;

namespace {

const QString kVoce = QStringLiteral("Comunicazione operazioni I.V.A. 2016 ...");

class PercorsoNuovoSpesometro : public PercorsoComunicazione {
 protected:
  // The desktop's viewer is the test's: it notes the files the prints open.
  PercorsoNuovoSpesometro() : PercorsoComunicazione("nsp00-", Installazione::Messaggi::Veri) {
    shared::ImpostaApritoreUrl([this](const QUrl& url) {
      aperti << url.toLocalFile();
      return true;
    });
  }
  ~PercorsoNuovoSpesometro() override { shared::ImpostaApritoreUrl(nullptr); }
  std::string messaggi() const { return u.messaggi().join(QLatin1Char('|')).toStdString(); }
  shell::MainForm& entra() {
    programma = Avvia();
    shell::MainForm& f = programma->main();
    EXPECT_TRUE(testsupport::attendiFinche([&] { return !f.TimerINIZIO->isActive(); }));
    EXPECT_TRUE(Accedi(u, f, QStringLiteral("DEMO"))) << messaggi();
    return f;
  }
  void foto(const QString& nome) { u.fotografa(QStringLiteral("nsp00-") + nome + QLatin1Char('-') + motore()); }
  void foto(const char* nome) { foto(QString::fromUtf8(nome)); }
  // Strumenti -> the communication, `guida` in its window; closed by "Chiudi" after it.
  void conIlForm(const std::function<void(NuovoSpesometroForm*)>& guida) {
    bool aperto = false;
    u.quandoAppare([&] {
      auto* w = dynamic_cast<NuovoSpesometroForm*>(u.finestra());
      aperto = w != nullptr;
      ASSERT_NE(w, nullptr) << u.titolo().toStdString();
      guida(w);
      if (w->isVisible()) {
        EXPECT_TRUE(u.clicca(QStringLiteral("Chiudi")));
      }
    });
    ASSERT_TRUE(u.menu({QStringLiteral("Strumenti"), kVoce}));
    ASSERT_TRUE(u.attendiRisposte(30000)) << messaggi();
    ASSERT_TRUE(aperto);
  }
  // The page's tab clicked (the format's boxes carry the same captions as the tabs).
  void pagina(NuovoSpesometroForm* w, int i) {
    QTabBar* bar = w->PageControl->tabBar();
    ASSERT_TRUE(u.clicca(bar, bar->tabRect(i).center()));
    ASSERT_EQ(w->PageControl->currentIndex(), i);
  }
  // The group's entry in the page's side list clicked.
  void gruppo(NuovoSpesometroForm* w, int p, int i) {
    QListWidget* b = w->Barre[p];
    ASSERT_TRUE(u.cliccaCella(b, b->model()->index(i, 0)));
    ASSERT_EQ(w->Gruppi[p]->currentIndex(), i);
  }
  // A row-menu entry of a frame's grid, right-clicked below its rows.
  void menu(NuovoSpesometroForm* w, int quadro, const char* voce) {
    QWidget* g = w->Griglie[quadro]->viewport();
    ASSERT_TRUE(u.menuContestuale(g, QPoint(g->width() / 2, g->height() - 4), {QString::fromUtf8(voce)}));
  }
  // The window's line edit of that name under `pagina`, typed over.
  void scrivi(QWidget* pagina, const char* nome, const QString& testo) {
    auto* e = pagina->findChild<QLineEdit*>(QLatin1String(nome));
    ASSERT_NE(e, nullptr) << nome;
    ASSERT_TRUE(u.compila(e, testo));
  }
  // The same, answered by a message box that says `atteso`.
  void rifiutato(QWidget* pagina, const char* nome, const QString& testo, const QString& atteso = {}) {
    u.rispondi(QStringLiteral("OK"), atteso);
    scrivi(pagina, nome, testo);
    ASSERT_TRUE(u.attendiRisposte()) << messaggi();
  }
  // The registry's picker: the name typed into its search, "OK".
  void scegliSoggetto(QToolButton* pulsante, const QString& nome) {
    ASSERT_NE(pulsante, nullptr);
    u.quandoAppare([this, nome] {
      QWidget* elenco = u.finestra();
      ASSERT_EQ(elenco->objectName(), QStringLiteral("SelectSoggettiForm"));
      ASSERT_TRUE(u.compila(elenco->findChild<QLineEdit*>(QStringLiteral("TextEditRICERCASOGGETTI")), nome, false));
      testsupport::attendiFinche([] { return false; }, 300);
      ASSERT_TRUE(u.clicca(QStringLiteral("OK")));
    });
    ASSERT_TRUE(u.clicca(pulsante));
    ASSERT_TRUE(u.attendiRisposte()) << messaggi();
  }
  // The folder dialog of "Crea file": the folder typed, Enter; where it opened.
  void scegliCartella(const QString& cartella, QString* inizio = nullptr) {
    u.quandoAppare([this, cartella, inizio] {
      auto* d = qobject_cast<QFileDialog*>(u.finestra());
      ASSERT_NE(d, nullptr) << u.titolo().toStdString();
      if (inizio) *inizio = d->directory().absolutePath();
      ASSERT_TRUE(u.compila(d->findChild<QLineEdit*>(QStringLiteral("fileNameEdit")), QDir::toNativeSeparators(cartella), false));
      ASSERT_TRUE(u.premi(Qt::Key_Return));
    });
  }
  static QString valore(db::Table& t, const char* campo) { return t.value(QLatin1String(campo)).toString(); }

  Utente u;
  QStringList aperti;
};

// The value of a coded field in the data records of a file; "<manca>" when absent.
QString campo(const QByteArray& file, const char* codice) {
  for (int r = 0; r + 1900 <= file.size(); r += 1900) {
    if (file.at(r) != 'D' && file.at(r) != 'C') continue;
    for (int p = 89; p + 24 <= 1889; p += 24)
      if (file.mid(r + p, 8) == codice) return QString::fromLatin1(file.mid(r + p + 8, 16)).trimmed();
  }
  return QStringLiteral("<manca>");
}

TEST_P(PercorsoNuovoSpesometro, DalMenuAlFileNSP00) {
  esegui(QStringLiteral("UPDATE SOGGETTI SET PEC = ? WHERE CODICE = ?"), {QStringLiteral("fabbri@pec.example"), 69});
  shell::MainForm& f = entra();
  ASSERT_FALSE(HasFatalFailure());
  QAction* voce = f.comando(QStringLiteral("btnTrasmissioneTelematica2013"));
  ASSERT_NE(voce, nullptr);
  EXPECT_TRUE(voce->isVisible() && voce->isEnabled());
  EXPECT_EQ(voce->text().trimmed(), kVoce);
  EXPECT_TRUE(f.siSTRUMENTI->actions().contains(voce));

  // The demonstration's documents are of 2018: nothing is built.
  conIlForm([&](NuovoSpesometroForm* w) {
    for (int q = 0; q < NumeroQuadriNSP00; ++q) EXPECT_TRUE(w->tabella(q).isEmpty()) << q;
  });
  ASSERT_FALSE(HasFatalFailure());

  esegui(QStringLiteral("UPDATE FATTURE SET ANNO = ? WHERE IDUNICO IN (1, 2, 11, 12)"), {2016});
  QTemporaryDir cartella;
  conIlForm([&](NuovoSpesometroForm* w) {
    EXPECT_EQ(w->windowTitle(), QStringLiteral("Comunicazione operazioni rilevanti ai fini I.V.A. (Spesometro)"));
    EXPECT_EQ(w->EditANNO->text(), QStringLiteral("2016"));
    EXPECT_FALSE(w->EditANNO->isEnabled());
    EXPECT_EQ(w->ComboTIPOLOGIA->currentText(), QStringLiteral("ORDINARIA"));
    EXPECT_EQ(w->findChild<QComboBox*>(QStringLiteral("ComboCOMUNICAZIONE-CARICA"))->currentData().toString(),
              QStringLiteral("01"));
    for (int p = 1; p < 4; ++p) EXPECT_FALSE(w->PageControl->isTabVisible(p)) << p;
    EXPECT_TRUE(w->Barre[0]->item(1)->isHidden());
    foto("anagrafica");
    // Without the taxpayer's tax code nothing is written and the form stays.
    scegliCartella(cartella.path());
    u.rispondi(QStringLiteral("OK"),
               QStringLiteral("Impossibile proseguire. Inserire il codice fiscale o la partita I.V.A. del contribuente."));
    ASSERT_TRUE(u.clicca(QStringLiteral("Crea file")));
    ASSERT_TRUE(u.attendiRisposte()) << messaggi();
    ASSERT_TRUE(w->isVisible());
    EXPECT_TRUE(QDir(cartella.path()).isEmpty());
    QWidget* contribuente = w->Gruppi[0]->widget(0);
    ASSERT_NO_FATAL_FAILURE(rifiutato(contribuente, "EditCONTRIBUENTE-CODFIS", QStringLiteral("fbblbt66r45g27"),
                                      QStringLiteral("Il codice fiscale deve essere di 16 caratteri (11 per una società).")));
    EXPECT_EQ(valore(w->anagrafica(), "CONTRIBUENTE-CODFIS"), QString());
    // The focus stays in the refused code until it is put right.
    ASSERT_NO_FATAL_FAILURE(scrivi(contribuente, "EditCONTRIBUENTE-CODFIS", QStringLiteral("FBBLBT66R45G273L")));
    ASSERT_NO_FATAL_FAILURE(
        rifiutato(contribuente, "EditCONTRIBUENTE-DDINAS", QStringLiteral("31/02/1966"),
                  QStringLiteral("«31/02/1966» non è una data valida: scrivere giorno, mese e anno (gg/mm/aaaa).")));
    ASSERT_NO_FATAL_FAILURE(scrivi(contribuente, "EditCONTRIBUENTE-DDINAS", QStringLiteral("05/10/1966")));
    // The taxpayer from the registry: her certified mail before her ordinary address.
    ASSERT_NO_FATAL_FAILURE(scegliSoggetto(
        contribuente->findChild<QToolButton*>(QStringLiteral("ButtonSOGGETTOCONTRIBUENTE-COGNOME")), QStringLiteral("Fabbri")));
    EXPECT_EQ(valore(w->anagrafica(), "CONTRIBUENTE-COGNOME"), QStringLiteral("Fabbri")) << messaggi();
    EXPECT_EQ(valore(w->anagrafica(), "CONTRIBUENTE-NOME"), QStringLiteral("Elisabetta"));
    EXPECT_EQ(valore(w->anagrafica(), "CONTRIBUENTE-EMAIL"), QStringLiteral("fabbri@pec.example"));
    EXPECT_EQ(valore(w->anagrafica(), "CONTRIBUENTE-TELEFONO"), QStringLiteral("0101788809"));
    EXPECT_EQ(valore(w->anagrafica(), "CONTRIBUENTE-NATURA"), QStringLiteral("F"));
    EXPECT_EQ(w->findChild<QLineEdit*>(QStringLiteral("EditCONTRIBUENTE-CODFIS"))->text(), QStringLiteral("FBBLBT66R45G273L"));
    ASSERT_NO_FATAL_FAILURE(scrivi(contribuente, "EditCONTRIBUENTE-PIVA", QStringLiteral("04812030965")));
    // The activity and role lists as the agency gives them.
    auto* ateco = contribuente->findChild<QComboBox*>(QStringLiteral("ComboCONTRIBUENTE-CODATECO"));
    ASSERT_NE(ateco, nullptr);
    EXPECT_EQ(ateco->count(), 13);
    EXPECT_EQ(ateco->itemData(8).toString(), QStringLiteral("711230"));
    EXPECT_EQ(ateco->itemText(8), QStringLiteral("Attività tecniche svolte da geometri"));
    auto* cariche = w->findChild<QComboBox*>(QStringLiteral("ComboCOMUNICAZIONE-CARICA"));
    EXPECT_EQ(cariche->count(), 12);
    EXPECT_TRUE(cariche->itemText(10).endsWith(QStringLiteral("interdetto ")));
    // The obliged subject from the registry: a person, "F", the birth data.
    ASSERT_TRUE(u.clicca(w->CheckBoxSOGGETTODIVERSO));
    ASSERT_NO_FATAL_FAILURE(gruppo(w, 0, 1));
    ASSERT_NO_FATAL_FAILURE(scegliSoggetto(
        w->Gruppi[0]->widget(1)->findChild<QToolButton*>(QStringLiteral("ButtonSOGGETTOCOMUNICAZIONE-COGNOME")),
        QStringLiteral("Sartori Barbara")));
    EXPECT_EQ(valore(w->anagrafica(), "COMUNICAZIONE-COGNOME"), QStringLiteral("Sartori")) << messaggi();
    EXPECT_EQ(valore(w->anagrafica(), "COMUNICAZIONE-NOME"), QStringLiteral("Barbara"));
    EXPECT_EQ(valore(w->anagrafica(), "COMUNICAZIONE-CODFIS"), QStringLiteral("SRTBBR40A47F839K"));
    EXPECT_EQ(valore(w->anagrafica(), "COMUNICAZIONE-NATURA"), QStringLiteral("F"));
    EXPECT_EQ(w->anagrafica().value(QStringLiteral("COMUNICAZIONE-DDINAS")).toDate(), QDate(1940, 1, 7));
    foto("comunicazione");
    // Back on the taxpayer's group, where the two boxes are.
    ASSERT_NO_FATAL_FAILURE(gruppo(w, 0, 0));
    ASSERT_TRUE(u.clicca(w->CheckBoxSOGGETTODIVERSO));
    ASSERT_TRUE(u.clicca(w->CheckBoxINVIOINTERMEDIARIO));
    EXPECT_FALSE(w->Barre[0]->item(2)->isHidden());
    ASSERT_NO_FATAL_FAILURE(gruppo(w, 0, 2));
    foto("intermediario");
    ASSERT_NO_FATAL_FAILURE(gruppo(w, 0, 0));
    ASSERT_TRUE(u.clicca(w->CheckBoxINVIOINTERMEDIARIO));
    EXPECT_EQ(w->Gruppi[0]->currentIndex(), 0);

    // The format: one or the other.
    ASSERT_TRUE(u.clicca(w->CheckBoxANALITICI));
    EXPECT_FALSE(w->CheckBoxAGGREGATI->isChecked());
    EXPECT_FALSE(w->PageControl->isTabVisible(1));
    EXPECT_TRUE(w->PageControl->isTabVisible(2) && w->PageControl->isTabVisible(3));
    ASSERT_TRUE(u.clicca(w->CheckBoxAGGREGATI));
    EXPECT_FALSE(w->CheckBoxANALITICI->isChecked());
    EXPECT_TRUE(w->PageControl->isTabVisible(1) && !w->PageControl->isTabVisible(2));
    ASSERT_NO_FATAL_FAILURE(pagina(w, 1));
    EXPECT_EQ(w->Griglie[QuadroFA]->model()->rowCount(), 4);  // one row per counterpart
    for (int i = 0; i < 3; ++i) {
      ASSERT_NO_FATAL_FAILURE(gruppo(w, 1, i));
      foto(QStringLiteral("aggregati%1").arg(i));
    }
    // A BL row by hand: selected, of the non-residents' kind; its panel on while it is there.
    EXPECT_FALSE(w->Dettagli[QuadroBL]->isEnabled());
    ASSERT_NO_FATAL_FAILURE(menu(w, QuadroBL, "Appendi"));
    ASSERT_EQ(w->tabella(QuadroBL).recordCount(), 1);
    EXPECT_EQ(valore(w->tabella(QuadroBL), "TIPO"), QStringLiteral("3"));
    EXPECT_EQ(valore(w->tabella(QuadroBL), "TIPOLOGIA"), QStringLiteral("2"));
    EXPECT_TRUE(w->Dettagli[QuadroBL]->isEnabled());
    foto("bl");
    u.rispondi(QStringLiteral("OK"), QStringLiteral("Eliminare l'operazione selezionata?"));
    ASSERT_NO_FATAL_FAILURE(menu(w, QuadroBL, "Elimina"));
    ASSERT_TRUE(u.attendiRisposte()) << messaggi();
    EXPECT_EQ(w->tabella(QuadroBL).recordCount(), 0);
    EXPECT_FALSE(w->Dettagli[QuadroBL]->isEnabled());
    ASSERT_NO_FATAL_FAILURE(pagina(w, 0));
    ASSERT_TRUE(u.clicca(w->CheckBoxANALITICI));
    EXPECT_TRUE(valore(w->anagrafica(), "DATI-ANALITICI") == QLatin1String("true") ||
                w->anagrafica().value(QStringLiteral("DATI-ANALITICI")).toBool());

    // The analytic rows: the two notes and the two purchases.
    ASSERT_NO_FATAL_FAILURE(pagina(w, 2));
    EXPECT_EQ(w->Gruppi[2]->currentIndex(), 0);
    EXPECT_EQ(w->Griglie[QuadroFE]->model()->rowCount(), 2);
    EXPECT_EQ(w->Griglie[QuadroFR]->model()->rowCount(), 2);
    EXPECT_FALSE(w->Dettagli[QuadroDF]->isEnabled());
    // A double click leaves the second issued note out of the file.
    shared::VistaGriglia* fe = w->Griglie[QuadroFE];
    ASSERT_TRUE(testsupport::attendiFinche([&] { return fe->isVisible() && fe->viewport()->height() > 40; }));
    ASSERT_TRUE(u.cliccaCella(fe, fe->model()->index(1, 2)));
    ASSERT_TRUE(u.doppioClicCella(fe, fe->model()->index(1, 2)));
    EXPECT_FALSE(w->tabella(QuadroFE).value(QStringLiteral("SELEZIONATO")).toBool());

    // "Deseleziona tutto" with FR on show leaves FE alone; "Seleziona tutto" takes them back.
    ASSERT_NO_FATAL_FAILURE(gruppo(w, 2, 1));
    ASSERT_NO_FATAL_FAILURE(menu(w, QuadroFR, "Deseleziona tutto"));
    auto selezionati = [&](int q) {
      int n = 0;
      for (int r = 0; r < w->Griglie[q]->model()->rowCount(); ++r)
        n += w->Griglie[q]->model()->index(r, 0).data(Qt::CheckStateRole).toInt() == Qt::Checked;
      return n;
    };
    EXPECT_EQ(selezionati(QuadroFR), 0);
    EXPECT_EQ(selezionati(QuadroFE), 1);
    ASSERT_NO_FATAL_FAILURE(menu(w, QuadroFR, "Seleziona tutto"));
    EXPECT_EQ(selezionati(QuadroFR), 2);

    // A DF row by hand: appended, its data typed (bad input first), duplicated, the copy deleted.
    ASSERT_NO_FATAL_FAILURE(gruppo(w, 2, 4));
    ASSERT_NO_FATAL_FAILURE(menu(w, QuadroDF, "Appendi"));
    ASSERT_EQ(w->tabella(QuadroDF).recordCount(), 1);
    EXPECT_EQ(valore(w->tabella(QuadroDF), "TIPO"), QStringLiteral("5"));
    EXPECT_TRUE(w->tabella(QuadroDF).value(QStringLiteral("SELEZIONATO")).toBool());
    EXPECT_TRUE(w->Dettagli[QuadroDF]->isEnabled());
    QWidget* df = w->Dettagli[QuadroDF];
    ASSERT_NO_FATAL_FAILURE(scrivi(df, "EditCODFIS", QStringLiteral("RSSMRA80A01H501U")));
    ASSERT_NO_FATAL_FAILURE(rifiutato(df, "EditIMPORTO", QStringLiteral("tremila")));
    ASSERT_NO_FATAL_FAILURE(scrivi(df, "EditIMPORTO", QStringLiteral("3600,01")));
    ASSERT_NO_FATAL_FAILURE(rifiutato(df, "EditDATADOC", QStringLiteral("30/02/2016")));
    ASSERT_NO_FATAL_FAILURE(scrivi(df, "EditDATADOC", QStringLiteral("15/06/2016")));
    // The filled amount edited again keeps its value.
    auto* importo = df->findChild<QLineEdit*>(QStringLiteral("EditIMPORTO"));
    ASSERT_NO_FATAL_FAILURE(scrivi(df, "EditIMPORTO", importo->text()));
    // "Duplica" records the row typed before copying it.
    ASSERT_NO_FATAL_FAILURE(menu(w, QuadroDF, "Duplica"));
    ASSERT_EQ(w->tabella(QuadroDF).recordCount(), 2);
    EXPECT_DOUBLE_EQ(w->tabella(QuadroDF).value(QStringLiteral("IMPORTO")).toDouble(), 3600.01);
    EXPECT_EQ(valore(w->tabella(QuadroDF), "CODFIS"), QStringLiteral("RSSMRA80A01H501U"));
    u.rispondi(QStringLiteral("OK"), QStringLiteral("Eliminare l'operazione selezionata?"));
    ASSERT_NO_FATAL_FAILURE(menu(w, QuadroDF, "Elimina"));
    ASSERT_TRUE(u.attendiRisposte()) << messaggi();
    ASSERT_EQ(w->tabella(QuadroDF).recordCount(), 1);
    EXPECT_DOUBLE_EQ(w->tabella(QuadroDF).value(QStringLiteral("IMPORTO")).toDouble(), 3600.01);
    foto("df");
    for (int i : {0, 1, 2, 3, 5}) {
      ASSERT_NO_FATAL_FAILURE(gruppo(w, 2, i));
      foto(QStringLiteral("analitici%1").arg(i));
    }

    // An SE row: the subject picked fills the name and the foreign address, no tax code.
    ASSERT_NO_FATAL_FAILURE(pagina(w, 3));
    ASSERT_NO_FATAL_FAILURE(menu(w, QuadroSE, "Appendi"));
    ASSERT_NO_FATAL_FAILURE(scegliSoggetto(
        w->Dettagli[QuadroSE]->findChild<QToolButton*>(QStringLiteral("ButtonSOGGETTOCOGNOME%1").arg(QuadroSE)),
        QStringLiteral("Sartori Barbara")));
    EXPECT_EQ(valore(w->tabella(QuadroSE), "COGNOME"), QStringLiteral("Sartori")) << messaggi();
    EXPECT_EQ(valore(w->tabella(QuadroSE), "CODFIS"), QString());
    EXPECT_EQ(w->tabella(QuadroSE).value(QStringLiteral("IDSOGGETTO")).toLongLong(), 160);
    // The nature is the user's: a natural person's name goes into the file.
    ASSERT_TRUE(u.scegli(w->Dettagli[QuadroSE]->findChild<QComboBox*>(QStringLiteral("ComboNATURA")), QStringLiteral("PERSONA FISICA")));
    ASSERT_NO_FATAL_FAILURE(scrivi(w->Dettagli[QuadroSE], "EditIMPORTO", QStringLiteral("500")));
    ASSERT_NO_FATAL_FAILURE(scrivi(w->Dettagli[QuadroSE], "EditIMPOSTA", QStringLiteral("110")));
    foto("se");
    ASSERT_NO_FATAL_FAILURE(gruppo(w, 3, 1));
    foto("tu");

    // The summary: every frame on its page, the unselected note too.
    ASSERT_TRUE(u.clicca(QStringLiteral("Stampa")));
    ASSERT_FALSE(aperti.isEmpty()) << messaggi();
    pdf::TestoPdf pdf;
    ASSERT_TRUE(pdf.apri(aperti.last())) << messaggi();
    EXPECT_EQ(pdf.numeroPagine(), 5);  // frontispiece, FE, FR, DF, SE
    const QString fePagina = pdf.testoPagina(2, pdf::FormaTesto::Semplice).simplified();
    EXPECT_TRUE(fePagina.contains(QStringLiteral("FATTURE EMESSE"))) << fePagina.toStdString();
    EXPECT_TRUE(fePagina.contains(QStringLiteral("Importo: 577,50")));
    EXPECT_TRUE(pdf.testoPagina(1, pdf::FormaTesto::Semplice).contains(QStringLiteral("FBBLBT66R45G273L")));

    // The file into the folder chosen, which starts at the documents' folder.
    QString inizio;
    scegliCartella(cartella.path(), &inizio);
    u.rispondi(QStringLiteral("OK"), QStringLiteral("Il documento FBBLBT66R45G273L_NSP00.nsp è stato creato"));
    ASSERT_TRUE(u.clicca(QStringLiteral("Crea file")));
    ASSERT_TRUE(u.attendiRisposte()) << messaggi();
    EXPECT_EQ(QDir(inizio).canonicalPath(), QDir(shared::CartellaDocumenti).canonicalPath());
    EXPECT_TRUE(w->isVisible()) << messaggi();
    EXPECT_EQ(valore(w->anagrafica(), "CONTRIBUENTE-CODFIS"), QStringLiteral("FBBLBT66R45G273L"));
  });
  ASSERT_FALSE(HasFatalFailure());
  QFile file(cartella.filePath(QStringLiteral("FBBLBT66R45G273L_NSP00.nsp")));
  ASSERT_TRUE(file.open(QIODevice::ReadOnly));
  const QByteArray b = file.readAll();
  ASSERT_EQ(b.size() % 1900, 0);
  EXPECT_EQ(b.at(0), 'A');
  EXPECT_EQ(b.at(b.size() - 1900), 'Z');
  // The selected issued note (Fabbri, 315,00 + 69,30), the purchases by their stored totals.
  EXPECT_EQ(campo(b, "FE001002"), QStringLiteral("FBBLBT66R45G273L"));
  EXPECT_EQ(campo(b, "FE001010"), QStringLiteral("315"));
  EXPECT_EQ(campo(b, "FE001011"), QStringLiteral("69"));
  EXPECT_EQ(campo(b, "FE002002"), QStringLiteral("<manca>"));
  EXPECT_EQ(campo(b, "FR001008"), QStringLiteral("86"));
  EXPECT_EQ(campo(b, "FR002008"), QStringLiteral("96"));
  EXPECT_EQ(campo(b, "DF001001"), QStringLiteral("RSSMRA80A01H501U"));
  EXPECT_EQ(campo(b, "DF001003"), QStringLiteral("3600"));
  EXPECT_EQ(campo(b, "SE001001").toUpper(), QStringLiteral("SARTORI"));
}

// A user the administrator makes without the fee-note right: the entry only says so.
TEST_P(PercorsoNuovoSpesometro, SenzaDirittoSoloIlMessaggio) {
  shell::MainForm& f = entra();
  ASSERT_FALSE(HasFatalFailure());
  ASSERT_TRUE(prova::AccediConDiritti(u, f, QStringLiteral("SENZAPARCELLE"), shared::FunzioneGestioneParcelle, false, false, false))
      << messaggi();
  u.rispondi(QStringLiteral("OK"), QStringLiteral("Non si dispongono i diritti di accesso per la funzione selezionata."));
  ASSERT_TRUE(u.menu({QStringLiteral("Strumenti"), kVoce}));
  ASSERT_TRUE(u.attendiRisposte()) << messaggi();
  EXPECT_EQ(QApplication::activeModalWidget(), nullptr);
}

INSTANTIATE_TEST_SUITE_P(Motori, PercorsoNuovoSpesometro, ::testing::ValuesIn(testsupport::Motori()), testsupport::NomeMotore());

}  // namespace
