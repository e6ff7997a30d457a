// The 2016 communication of VAT-relevant operations as a studio prepares it, on the
// demonstration archive and on both engines: sign in, Strumenti -> "Comunicazione
// operazioni I.V.A. 2016 ...", nothing built (the documents are of 2018); then the
// two fee notes and two purchases moved into 2016: the taxpayer refused while its
// tax code is missing, bad input typed and refused, the taxpayer picked from the
// registry (its certified mail preferred), the format coupling, a hand-made DF row
// appended, duplicated and deleted, an SE row picked, the summary printed and the
// NSP00 file written and read back against the stored totals in whole euros.
#include "PercorsoComunicazioni.h"

#include "platform/pdf/TestoPdf.h"
#include "shared/dati/Date.h"
#include "shared/dati/Globali.h"
#include "shared/dati/Messaggi.h"
#include "shared/griglie/VistaGriglia.h"
#include "shell/MainForm.h"
#include "support/Archivi.h"
#include "support/Attesa.h"
#include "support/DialogoModale.h"
#include "taxfiles/NuovoSpesometroForm.h"

#include <QAction>
#include <QApplication>
#include <QCheckBox>
#include <QComboBox>
#include <QFile>
#include <QLineEdit>
#include <QListWidget>
#include <QMenu>
#include <QPushButton>
#include <QStackedWidget>
#include <QTabBar>
#include <QTabWidget>
#include <QTemporaryDir>
#include <QTest>
#include <QToolButton>

inline void PrintTo(const QString& s, std::ostream* os) { *os << '"' << s.toStdString() << '"'; }

using namespace primogiorno;
using shared::RisponditoreMessaggi;
using namespace taxfiles;

namespace {

class PercorsoNuovoSpesometro : public PercorsoComunicazione {
 protected:
  PercorsoNuovoSpesometro() : PercorsoComunicazione("nsp00-") {}
  void conIlForm(shell::MainForm& f, const std::function<void(NuovoSpesometroForm*)>& guida) {
    PercorsoComunicazione::conIlForm<NuovoSpesometroForm>(f, "btnTrasmissioneTelematica2013", guida);
  }
  // The last box shown, and the count of boxes moved on by one.
  void ultimo(int* visti, const QString& atteso) {
    const QStringList t = RisponditoreMessaggi::testi();
    ASSERT_EQ(t.size(), *visti + 1) << messaggi();
    EXPECT_EQ(t.last(), atteso);
    *visti = int(t.size());
  }
  static void pagina(NuovoSpesometroForm* w, int i) {
    QTabBar* bar = w->PageControl->tabBar();
    QTest::mouseClick(bar, Qt::LeftButton, {}, bar->tabRect(i).center());
    ASSERT_EQ(w->PageControl->currentIndex(), i);
  }
  static void gruppo(NuovoSpesometroForm* w, int p, int i) {
    QListWidget* b = w->Barre[p];
    QTest::mouseClick(b->viewport(), Qt::LeftButton, {}, b->visualItemRect(b->item(i)).center());
    ASSERT_EQ(w->Gruppi[p]->currentIndex(), i);
  }
  // A row-menu entry of a frame's grid, with the focus in the grid as a right click leaves it.
  static void menu(NuovoSpesometroForm* w, int quadro, const char* azione) {
    shared::VistaGriglia* g = w->Griglie[quadro];
    w->activateWindow();  // back from a picker the form may not be the active window yet
    testsupport::attendiFinche([&] { return QApplication::activeWindow() == w; });
    g->setFocus();
    ASSERT_TRUE(testsupport::attendiFinche([&] { return g->hasFocus(); }))
        << (QApplication::focusWidget() ? QApplication::focusWidget()->objectName().toStdString() : std::string("nessuno"))
        << " " << (QApplication::activeModalWidget() ? QApplication::activeModalWidget()->objectName().toStdString() : std::string("-"));
    auto* a = g->findChild<QAction*>(QLatin1String(azione));
    ASSERT_NE(a, nullptr) << azione;
    a->trigger();
  }
  // The registry's picker: the name searched, "OK".
  static void scegliSoggetto(QToolButton* pulsante, const QString& nome) {
    ASSERT_NE(pulsante, nullptr);
    testsupport::quandoAperto([nome](QDialog* elenco) {
      if (elenco->objectName() != QStringLiteral("SelectSoggettiForm")) return elenco->reject();
      auto* cerca = elenco->findChild<QLineEdit*>(QStringLiteral("TextEditRICERCASOGGETTI"));
      Clicca(cerca);
      QTest::keyClicks(cerca, nome);
      testsupport::attendiFinche([] { return false; }, 300);
      Clicca(elenco->findChild<QPushButton*>(QStringLiteral("ButtonOK")));
      if (elenco->isVisible()) elenco->reject();
    });
    Clicca(pulsante);
  }
  static QString valore(db::Table& t, const char* campo) { return t.value(QLatin1String(campo)).toString(); }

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
  EXPECT_EQ(voce->text(), QStringLiteral("Comunicazione operazioni I.V.A. 2016 ..."));
  EXPECT_TRUE(f.siSTRUMENTI->actions().contains(voce));

  // The demonstration's documents are of 2018: nothing is built.
  conIlForm(f, [&](NuovoSpesometroForm* w) {
    for (int q = 0; q < NumeroQuadriNSP00; ++q) EXPECT_TRUE(w->tabella(q).isEmpty()) << q;
    Clicca(w->ButtonCHIUDI);
  });
  ASSERT_FALSE(HasFatalFailure());

  esegui(QStringLiteral("UPDATE FATTURE SET ANNO = ? WHERE IDUNICO IN (1, 2, 11, 12)"), {2016});
  QTemporaryDir cartella;
  conIlForm(f, [&](NuovoSpesometroForm* w) {
    int visti = int(RisponditoreMessaggi::testi().size());
    EXPECT_EQ(w->windowTitle(), QStringLiteral("Comunicazione operazioni rilevanti ai fini I.V.A. (Spesometro)"));
    EXPECT_EQ(w->EditANNO->text(), QStringLiteral("2016"));
    EXPECT_FALSE(w->EditANNO->isEnabled());
    EXPECT_EQ(w->ComboTIPOLOGIA->currentText(), QStringLiteral("ORDINARIA"));
    EXPECT_EQ(w->findChild<QComboBox*>(QStringLiteral("ComboCOMUNICAZIONE-CARICA"))->currentData().toString(),
              QStringLiteral("01"));
    for (int p = 1; p < 4; ++p) EXPECT_FALSE(w->PageControl->isTabVisible(p)) << p;
    EXPECT_TRUE(w->Barre[0]->item(1)->isHidden());
    schermata(w, "anagrafica");
    w->scegliCartella = [&](const QString& inizio) {
      EXPECT_EQ(inizio, shared::CartellaDocumenti);
      return cartella.path();
    };
    // Without the taxpayer's tax code nothing is written and the form stays.
    Clicca(w->ButtonCREAFILE);
    ASSERT_NO_FATAL_FAILURE(
        ultimo(&visti, QStringLiteral("Impossibile proseguire. Inserire il codice fiscale o la partita I.V.A. del contribuente.")));
    ASSERT_TRUE(w->isVisible());
    QWidget* contribuente = w->Gruppi[0]->widget(0);
    ASSERT_NO_FATAL_FAILURE(Scrivi(contribuente, "EditCONTRIBUENTE-CODFIS", QStringLiteral("fbblbt66r45g27")));
    ASSERT_NO_FATAL_FAILURE(
        ultimo(&visti, QStringLiteral("Il codice fiscale deve essere di 16 caratteri (11 per una società).")));
    EXPECT_EQ(valore(w->anagrafica(), "CONTRIBUENTE-CODFIS"), QString());
    // The focus stays in the refused code until it is put right.
    ASSERT_NO_FATAL_FAILURE(Scrivi(contribuente, "EditCONTRIBUENTE-CODFIS", QStringLiteral("FBBLBT66R45G273L")));
    ASSERT_NO_FATAL_FAILURE(Scrivi(contribuente, "EditCONTRIBUENTE-DDINAS", QStringLiteral("31/02/1966")));
    ASSERT_NO_FATAL_FAILURE(
        ultimo(&visti, QStringLiteral("«31/02/1966» non è una data valida: scrivere giorno, mese e anno (gg/mm/aaaa).")));
    ASSERT_NO_FATAL_FAILURE(Scrivi(contribuente, "EditCONTRIBUENTE-DDINAS", QStringLiteral("05/10/1966")));
    // The taxpayer from the registry: her certified mail before her ordinary address.
    ASSERT_NO_FATAL_FAILURE(scegliSoggetto(
        contribuente->findChild<QToolButton*>(QStringLiteral("ButtonSOGGETTOCONTRIBUENTE-COGNOME")), QStringLiteral("Fabbri")));
    EXPECT_EQ(valore(w->anagrafica(), "CONTRIBUENTE-COGNOME"), QStringLiteral("Fabbri")) << messaggi();
    EXPECT_EQ(valore(w->anagrafica(), "CONTRIBUENTE-NOME"), QStringLiteral("Elisabetta"));
    EXPECT_EQ(valore(w->anagrafica(), "CONTRIBUENTE-EMAIL"), QStringLiteral("fabbri@pec.example"));
    EXPECT_EQ(valore(w->anagrafica(), "CONTRIBUENTE-TELEFONO"), QStringLiteral("0101788809"));
    EXPECT_EQ(valore(w->anagrafica(), "CONTRIBUENTE-NATURA"), QStringLiteral("F"));
    EXPECT_EQ(w->findChild<QLineEdit*>(QStringLiteral("EditCONTRIBUENTE-CODFIS"))->text(), QStringLiteral("FBBLBT66R45G273L"));
    ASSERT_NO_FATAL_FAILURE(Scrivi(contribuente, "EditCONTRIBUENTE-PIVA", QStringLiteral("04812030965")));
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
    spunta(w->CheckBoxSOGGETTODIVERSO);
    ASSERT_NO_FATAL_FAILURE(gruppo(w, 0, 1));
    ASSERT_NO_FATAL_FAILURE(scegliSoggetto(
        w->Gruppi[0]->widget(1)->findChild<QToolButton*>(QStringLiteral("ButtonSOGGETTOCOMUNICAZIONE-COGNOME")),
        QStringLiteral("Sartori Barbara")));
    EXPECT_EQ(valore(w->anagrafica(), "COMUNICAZIONE-COGNOME"), QStringLiteral("Sartori")) << messaggi();
    EXPECT_EQ(valore(w->anagrafica(), "COMUNICAZIONE-NOME"), QStringLiteral("Barbara"));
    EXPECT_EQ(valore(w->anagrafica(), "COMUNICAZIONE-CODFIS"), QStringLiteral("SRTBBR40A47F839K"));
    EXPECT_EQ(valore(w->anagrafica(), "COMUNICAZIONE-NATURA"), QStringLiteral("F"));
    EXPECT_EQ(w->anagrafica().value(QStringLiteral("COMUNICAZIONE-DDINAS")).toDate(), QDate(1940, 1, 7));
    schermata(w, "comunicazione");
    spunta(w->CheckBoxSOGGETTODIVERSO);
    spunta(w->CheckBoxINVIOINTERMEDIARIO);
    EXPECT_FALSE(w->Barre[0]->item(2)->isHidden());
    ASSERT_NO_FATAL_FAILURE(gruppo(w, 0, 2));
    schermata(w, "intermediario");
    spunta(w->CheckBoxINVIOINTERMEDIARIO);
    EXPECT_EQ(w->Gruppi[0]->currentIndex(), 0);

    // The format: one or the other.
    spunta(w->CheckBoxANALITICI);
    EXPECT_FALSE(w->CheckBoxAGGREGATI->isChecked());
    EXPECT_FALSE(w->PageControl->isTabVisible(1));
    EXPECT_TRUE(w->PageControl->isTabVisible(2) && w->PageControl->isTabVisible(3));
    spunta(w->CheckBoxAGGREGATI);
    EXPECT_FALSE(w->CheckBoxANALITICI->isChecked());
    EXPECT_TRUE(w->PageControl->isTabVisible(1) && !w->PageControl->isTabVisible(2));
    ASSERT_NO_FATAL_FAILURE(pagina(w, 1));
    EXPECT_EQ(w->Griglie[QuadroFA]->model()->rowCount(), 4);  // one row per counterpart
    for (int i = 0; i < 3; ++i) {
      ASSERT_NO_FATAL_FAILURE(gruppo(w, 1, i));
      schermata(w, QStringLiteral("aggregati%1").arg(i));
    }
    // A BL row by hand: selected, of the non-residents' kind; its panel on while it is there.
    EXPECT_FALSE(w->Dettagli[QuadroBL]->isEnabled());
    ASSERT_NO_FATAL_FAILURE(menu(w, QuadroBL, "ActionAPPENDI"));
    ASSERT_EQ(w->tabella(QuadroBL).recordCount(), 1);
    EXPECT_EQ(valore(w->tabella(QuadroBL), "TIPO"), QStringLiteral("3"));
    EXPECT_EQ(valore(w->tabella(QuadroBL), "TIPOLOGIA"), QStringLiteral("2"));
    EXPECT_TRUE(w->Dettagli[QuadroBL]->isEnabled());
    schermata(w, "bl");
    RisponditoreMessaggi::accodaRisposta(shared::Pulsante::OK);
    ASSERT_NO_FATAL_FAILURE(menu(w, QuadroBL, "ActionELIMINA"));
    ASSERT_NO_FATAL_FAILURE(ultimo(&visti, QStringLiteral("Eliminare l'operazione selezionata?")));
    EXPECT_EQ(w->tabella(QuadroBL).recordCount(), 0);
    EXPECT_FALSE(w->Dettagli[QuadroBL]->isEnabled());
    ASSERT_NO_FATAL_FAILURE(pagina(w, 0));
    spunta(w->CheckBoxANALITICI);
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
    QTest::qWait(50);
    const QRect cella = fe->visualRect(fe->model()->index(1, 2));
    QTest::mouseClick(fe->viewport(), Qt::LeftButton, {}, cella.center());
    QTest::mouseDClick(fe->viewport(), Qt::LeftButton, {}, cella.center());
    EXPECT_FALSE(w->tabella(QuadroFE).value(QStringLiteral("SELEZIONATO")).toBool());

    // "Deseleziona tutto" with FR on show leaves FE alone; "Seleziona tutto" takes them back.
    ASSERT_NO_FATAL_FAILURE(gruppo(w, 2, 1));
    ASSERT_NO_FATAL_FAILURE(menu(w, QuadroFR, "ActionDESELEZIONATUTTO"));
    auto selezionati = [&](int q) {
      int n = 0;
      for (int r = 0; r < w->Griglie[q]->model()->rowCount(); ++r)
        n += w->Griglie[q]->model()->index(r, 0).data(Qt::CheckStateRole).toInt() == Qt::Checked;
      return n;
    };
    EXPECT_EQ(selezionati(QuadroFR), 0);
    EXPECT_EQ(selezionati(QuadroFE), 1);
    ASSERT_NO_FATAL_FAILURE(menu(w, QuadroFR, "ActionSELEZIONATUTTO"));
    EXPECT_EQ(selezionati(QuadroFR), 2);

    // A DF row by hand: appended, its data typed (bad input first), duplicated, the copy deleted.
    ASSERT_NO_FATAL_FAILURE(gruppo(w, 2, 4));
    ASSERT_NO_FATAL_FAILURE(menu(w, QuadroDF, "ActionAPPENDI"));
    ASSERT_EQ(w->tabella(QuadroDF).recordCount(), 1);
    EXPECT_EQ(valore(w->tabella(QuadroDF), "TIPO"), QStringLiteral("5"));
    EXPECT_TRUE(w->tabella(QuadroDF).value(QStringLiteral("SELEZIONATO")).toBool());
    EXPECT_TRUE(w->Dettagli[QuadroDF]->isEnabled());
    QWidget* df = w->Dettagli[QuadroDF];
    ASSERT_NO_FATAL_FAILURE(Scrivi(df, "EditCODFIS", QStringLiteral("RSSMRA80A01H501U")));
    ASSERT_NO_FATAL_FAILURE(Scrivi(df, "EditIMPORTO", QStringLiteral("tremila")));
    ASSERT_EQ(int(RisponditoreMessaggi::testi().size()), visti + 1) << messaggi();
    visti += 1;
    ASSERT_NO_FATAL_FAILURE(Scrivi(df, "EditIMPORTO", QStringLiteral("3600,01")));
    ASSERT_NO_FATAL_FAILURE(Scrivi(df, "EditDATADOC", QStringLiteral("30/02/2016")));
    ASSERT_EQ(int(RisponditoreMessaggi::testi().size()), visti + 1) << messaggi();
    visti += 1;
    ASSERT_NO_FATAL_FAILURE(Scrivi(df, "EditDATADOC", QStringLiteral("15/06/2016")));
    // The filled amount edited again keeps its value.
    auto* importo = df->findChild<QLineEdit*>(QStringLiteral("EditIMPORTO"));
    ASSERT_NO_FATAL_FAILURE(Scrivi(df, "EditIMPORTO", importo->text()));
    ASSERT_TRUE(w->Griglie[QuadroDF]->registraModifiche());
    EXPECT_DOUBLE_EQ(w->tabella(QuadroDF).value(QStringLiteral("IMPORTO")).toDouble(), 3600.01);
    EXPECT_EQ(valore(w->tabella(QuadroDF), "CODFIS"), QStringLiteral("RSSMRA80A01H501U"));
    ASSERT_NO_FATAL_FAILURE(menu(w, QuadroDF, "ActionDUPLICA"));
    ASSERT_EQ(w->tabella(QuadroDF).recordCount(), 2);
    RisponditoreMessaggi::accodaRisposta(shared::Pulsante::OK);
    ASSERT_NO_FATAL_FAILURE(menu(w, QuadroDF, "ActionELIMINA"));
    ASSERT_NO_FATAL_FAILURE(ultimo(&visti, QStringLiteral("Eliminare l'operazione selezionata?")));
    ASSERT_EQ(w->tabella(QuadroDF).recordCount(), 1);
    schermata(w, "df");
    for (int i : {0, 1, 2, 3, 5}) {
      ASSERT_NO_FATAL_FAILURE(gruppo(w, 2, i));
      schermata(w, QStringLiteral("analitici%1").arg(i));
    }

    // An SE row: the subject picked fills the name and the foreign address, no tax code.
    ASSERT_NO_FATAL_FAILURE(pagina(w, 3));
    ASSERT_NO_FATAL_FAILURE(menu(w, QuadroSE, "ActionAPPENDI"));
    ASSERT_NO_FATAL_FAILURE(scegliSoggetto(
        w->Dettagli[QuadroSE]->findChild<QToolButton*>(QStringLiteral("ButtonSOGGETTOCOGNOME%1").arg(QuadroSE)),
        QStringLiteral("Sartori Barbara")));
    EXPECT_EQ(valore(w->tabella(QuadroSE), "COGNOME"), QStringLiteral("Sartori")) << messaggi();
    EXPECT_EQ(valore(w->tabella(QuadroSE), "CODFIS"), QString());
    EXPECT_EQ(w->tabella(QuadroSE).value(QStringLiteral("IDSOGGETTO")).toLongLong(), 160);
    // The nature is the user's: a natural person's name goes into the file.
    ASSERT_NO_FATAL_FAILURE(scegli(w->Dettagli[QuadroSE]->findChild<QComboBox*>(QStringLiteral("ComboNATURA")),
                                   QStringLiteral("PERSONA FISICA")));
    ASSERT_NO_FATAL_FAILURE(Scrivi(w->Dettagli[QuadroSE], "EditIMPORTO", QStringLiteral("500")));
    ASSERT_NO_FATAL_FAILURE(Scrivi(w->Dettagli[QuadroSE], "EditIMPOSTA", QStringLiteral("110")));
    schermata(w, "se");
    ASSERT_NO_FATAL_FAILURE(gruppo(w, 3, 1));
    schermata(w, "tu");
    EXPECT_EQ(int(RisponditoreMessaggi::testi().size()), visti) << messaggi();

    // The summary: every frame on its page, the unselected note too.
    const QString stampa = w->StampaRiepilogo();
    pdf::TestoPdf pdf;
    ASSERT_TRUE(pdf.apri(stampa)) << messaggi();
    EXPECT_EQ(pdf.numeroPagine(), 5);  // frontispiece, FE, FR, DF, SE
    const QString fePagina = pdf.testoPagina(2, pdf::FormaTesto::Semplice).simplified();
    EXPECT_TRUE(fePagina.contains(QStringLiteral("FATTURE EMESSE"))) << fePagina.toStdString();
    EXPECT_TRUE(fePagina.contains(QStringLiteral("Importo: 577,50")));
    EXPECT_TRUE(pdf.testoPagina(1, pdf::FormaTesto::Semplice).contains(QStringLiteral("FBBLBT66R45G273L")));

    Clicca(w->ButtonCREAFILE);
    EXPECT_TRUE(w->isVisible()) << messaggi();
    EXPECT_EQ(valore(w->anagrafica(), "CONTRIBUENTE-CODFIS"), QStringLiteral("FBBLBT66R45G273L"));
    Clicca(w->ButtonCHIUDI);
  });
  ASSERT_FALSE(HasFatalFailure());
  EXPECT_TRUE(RisponditoreMessaggi::testi().last().startsWith(QStringLiteral("Il documento FBBLBT66R45G273L_NSP00.nsp è stato creato")))
      << messaggi();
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

TEST_P(PercorsoNuovoSpesometro, SenzaDirittoSoloIlMessaggio) {
  esegui(QStringLiteral("UPDATE SOGGETTI SET PERMESSI = ? WHERE LOGIN = ?"),
         {QStringLiteral("7777777707777777"), QStringLiteral("MARCO")});
  shell::MainForm& f = entra();
  ASSERT_FALSE(HasFatalFailure());
  const int visti = int(RisponditoreMessaggi::testi().size());
  DalloStrumenti(f, "btnTrasmissioneTelematica2013");
  ASSERT_TRUE(testsupport::attendiFinche([&] { return RisponditoreMessaggi::testi().size() > visti; })) << messaggi();
  EXPECT_EQ(RisponditoreMessaggi::testi().last(),
            QStringLiteral("Non si dispongono i diritti di accesso per la funzione selezionata."));
  EXPECT_EQ(QApplication::activeModalWidget(), nullptr);
}

INSTANTIATE_TEST_SUITE_P(Motori, PercorsoNuovoSpesometro, ::testing::ValuesIn(testsupport::Motori()), testsupport::NomeMotore());

}  // namespace
