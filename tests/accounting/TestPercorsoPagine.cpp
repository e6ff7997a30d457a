// The two accounting pages as a studio reaches them on the demonstration archive, on
// both engines: the accounting link, the toolbar's mode buttons switching page and
// storing PARAMETRI.PRIMANOTA, the toolbar's "Appendi" routed to the cash book, a
// column the user widened by dragging its header's border kept in GRIDLAYOUT, the
// studio's bank columns over a user's layout, the date columns on a finer screen, the
// prints of the accounting year and the rights that gate them, a picture of every tab.
#include "PercorsoContabile.h"

#include "digitazione/AccessoConDiritti.h"

#include "accounting/pagine/PrimaNotaForm.h"
#include "accounting/pagine/RegistriContabili.h"
#include "accounting/pagine/TabellePrimaNota.h"
#include "platform/pdf/TestoPdf.h"
#include "shared/dati/FileSistema.h"
#include "shared/griglie/ModelloTabella.h"
#include "shared/griglie/VistaGriglia.h"
#include "shell/BarraNavigazione.h"

#include <QComboBox>
#include <QHeaderView>
#include <QLabel>
#include <QLineEdit>
#include <QListWidget>
#include <QTabBar>
#include <QTabWidget>
#include <QToolBar>
#include <functional>

namespace {

using accounting::pagine::ContabilitaOrdinariaForm;
using accounting::pagine::PrimaNotaForm;

class PercorsoPagine : public prova::PercorsoContabile {
 protected:
  bool primaNota() { return valore(QStringLiteral("SELECT PRIMANOTA FROM PARAMETRI")).toBool(); }
  QString titoloOspitato() {
    QWidget* foglio = programma->main().foglioOspitato();
    return foglio ? foglio->windowTitle() : QString();
  }
  bool linkVisibile(const char* nome) {
    QToolButton* l = programma->main().NavBarMAIN->link(QLatin1String(nome));
    return l && l->isVisibleTo(l->parentWidget());
  }
  // The hosted page once it is the one of that type.
  template <class Pagina>
  Pagina* ospitata() {
    Pagina* p = nullptr;
    testsupport::attendiFinche([&] {
      p = qobject_cast<Pagina*>(programma->main().paginaOspitata());
      return p && p->isVisible();
    });
    return p;
  }
  // Every tab of the page clicked, one picture each; the first tab again at the end.
  void fotografaSchede(QTabWidget* schede, const QString& pagina) {
    QTabBar* barra = schede->tabBar();
    for (int i = 0; i < schede->count(); ++i) {
      EXPECT_TRUE(u.clicca(barra, barra->tabRect(i).center()));
      u.fotografa(pagina + QString::number(i));
    }
    EXPECT_TRUE(u.clicca(barra, barra->tabRect(0).center()));
  }
  // A print's dialog of that title, opened by `apri`, seen and closed.
  bool dialogoDiStampa(const QString& titolo, const std::function<bool()>& apri) {
    bool visto = false;
    u.quandoAppare(
        [this, &visto] {
          visto = true;
          u.chiudi(u.finestra());
        },
        titolo);
    return apri() && u.attendiRisposte() && visto;
  }
  // The cash book's link in the navigation; true once its page shows.
  bool cassaDaNavigazione() {
    return u.clicca(QStringLiteral("Prima nota"), u.senzaTesto(QStringLiteral("NavBarMAIN"))) && ospitata<PrimaNotaForm>() != nullptr;
  }
  // Another hosted page ("Fatture e parcelle"), which frees the one shown before.
  bool altraPagina() {
    return u.clicca(QStringLiteral("Fatture e parcelle"), u.senzaTesto(QStringLiteral("NavBarMAIN"))) &&
           testsupport::attendiFinche([&] { return titoloOspitato() == QStringLiteral("Registro fatture"); });
  }
  // The same from an entry of the "Stampe" menu.
  bool dialogoDiStampa(const QString& titolo, const QString& voce) {
    return dialogoDiStampa(titolo, [this, voce] { return u.menu({QStringLiteral("Stampe"), voce}); });
  }
};

TEST_P(PercorsoPagine, LinkEPulsantiDellaModalitaContabile) {
  shell::MainForm& f = programma->main();
  // The demonstration studio keeps double-entry accounts.
  ASSERT_FALSE(primaNota());
  EXPECT_TRUE(f.btnSelezioneContabilitaOrdinaria->isChecked());
  EXPECT_FALSE(linkVisibile("NavBarMAINItemPRIMANOTA"));
  const qint64 marco = valore(QStringLiteral("SELECT CODICE FROM SOGGETTI WHERE LOGIN = 'MARCO'")).toLongLong();

  // The accounting link hosts the double-entry page.
  ContabilitaOrdinariaForm* ordinaria = contabilita(QStringLiteral("Registro I.V.A. parcelle emesse"));
  ASSERT_NE(ordinaria, nullptr);
  EXPECT_EQ(titoloOspitato(), QStringLiteral("Contabilità ordinaria"));
  fotografaSchede(ordinaria->PageControl, QStringLiteral("ordinaria-"));
  // The user widens the journal's dates by dragging the border of their title (the
  // description takes what the others leave, the amounts end at the grid's edge);
  // leaving the page keeps it for him.
  ASSERT_TRUE(u.clicca(QStringLiteral("Registro movimenti cronologico")));
  // The register shows an entry a row: the demonstration's two issues and two purchases.
  ASSERT_EQ(ordinaria->TableMOVIMENTI.recordCount(), 4);
  QHeaderView* titoli = ordinaria->GridCRONOLOGICO->horizontalHeader();
  const int bordo = titoli->sectionViewportPosition(2) + titoli->sectionSize(2) - 1;
  const int larghezza = titoli->sectionSize(2) + 57;
  ASSERT_TRUE(u.trascina(titoli->viewport(), QPoint(bordo, titoli->height() / 2), QPoint(bordo + 57, titoli->height() / 2)));
  EXPECT_EQ(ordinaria->GridCRONOLOGICO->columnWidth(2), larghezza);

  // "Prima nota" on the toolbar: the mode is stored and the cash-book page takes the
  // double-entry one's place.
  ASSERT_TRUE(u.clicca(QStringLiteral("Prima nota"), f.ToolBarMAIN));
  EXPECT_TRUE(primaNota());
  auto* cassa = ospitata<PrimaNotaForm>();
  ASSERT_NE(cassa, nullptr);
  EXPECT_EQ(titoloOspitato(), QStringLiteral("Prima nota"));
  EXPECT_TRUE(linkVisibile("NavBarMAINItemPRIMANOTA"));
  EXPECT_FALSE(linkVisibile("NavBarMAINItemCONTABILITA"));
  EXPECT_EQ(valore(QStringLiteral("SELECT COUNT(*) FROM GRIDLAYOUT WHERE IDGRID = 133 AND IDUTENTE = ?"), {marco}).toInt(), 1);
  EXPECT_EQ(valore(QStringLiteral("SELECT LASTANNOCONTABILE FROM PARAMETRI")).toInt(), 2018);
  EXPECT_FALSE(cassa->GridPRIMANOTA->isColumnHidden(5));  // date, description, cash, banks 1 to 3
  fotografaSchede(cassa->PageControl, QStringLiteral("primanota-"));

  // The toolbar's "Appendi" reaches the cash book on its tab: a row appended.
  const int righe = valore(QStringLiteral("SELECT COUNT(*) FROM PRIMANOTA")).toInt();
  ASSERT_TRUE(u.clicca(QStringLiteral("Appendi"), f.ToolBarMAIN));
  EXPECT_EQ(valore(QStringLiteral("SELECT COUNT(*) FROM PRIMANOTA")).toInt(), righe + 1);

  // Back to double entry: the page comes again with the widened column.
  ASSERT_TRUE(u.clicca(QStringLiteral("Contabilità ordinaria"), f.ToolBarMAIN));
  EXPECT_FALSE(primaNota());
  ordinaria = ospitata<ContabilitaOrdinariaForm>();
  ASSERT_NE(ordinaria, nullptr);
  EXPECT_EQ(titoloOspitato(), QStringLiteral("Contabilità ordinaria"));
  ASSERT_TRUE(u.clicca(QStringLiteral("Registro movimenti cronologico")));
  EXPECT_EQ(ordinaria->GridCRONOLOGICO->columnWidth(2), larghezza);
  u.fotografa(QStringLiteral("ordinaria-ritorno"));

  // A user who may only view the accounts: the cash book's "Appendi" appends nothing.
  ASSERT_TRUE(accediConDirittiContabili(QStringLiteral("LETTORE"), true, false, false)) << detti();
  // A new user's rights, the tenth function's digit down to view (1).
  EXPECT_EQ(valore(QStringLiteral("SELECT PERMESSI FROM SOGGETTI WHERE LOGIN = 'LETTORE'")).toString(),
            QStringLiteral("7777777771777077"));
  EXPECT_EQ(shared::MainForm()->TableUTENTECORRENTE.value(QStringLiteral("LOGIN")).toString(), QStringLiteral("LETTORE"));
  // Signed in on the start page: the mode button, then the cash book's link.
  ASSERT_TRUE(u.clicca(QStringLiteral("Prima nota"), f.ToolBarMAIN));
  ASSERT_TRUE(u.clicca(QStringLiteral("Prima nota"), u.senzaTesto(QStringLiteral("NavBarMAIN"))));
  ASSERT_NE(ospitata<PrimaNotaForm>(), nullptr);
  u.fotografa(QStringLiteral("primanota-lettore"));
  ASSERT_TRUE(u.clicca(QStringLiteral("Appendi"), f.ToolBarMAIN));
  EXPECT_EQ(valore(QStringLiteral("SELECT COUNT(*) FROM PRIMANOTA")).toInt(), righe + 1);
  EXPECT_TRUE(u.attendiRisposte()) << detti();
}

// The date the withholding of a purchase was paid, from the purchases register's
// pop-up: the demonstration's first purchase given a withholding in its editor, an
// empty date refused, the date typed stored and shown; a user who may only view the
// accounts is not offered the entry.
TEST_P(PercorsoPagine, DataVersamentoDellaRitenutaDalRegistroAcquisti) {
  ASSERT_NE(contabilita(QStringLiteral("Registro I.V.A. acquisti")), nullptr);
  QAbstractItemView* registro = u.griglia(QStringLiteral("Imponibile"));
  ASSERT_NE(registro, nullptr);
  // ENERGIA TIRRENA's invoice of 13/09/2018: 86,00 taxable, 104,92 in all; 20 % withheld is 17,20.
  const QModelIndex energia = u.cella(registro, QStringLiteral("Imponibile"), QStringLiteral("86,00"));
  ASSERT_TRUE(energia.isValid());
  u.quandoAppare([this] {
    QWidget* editor = u.finestra();
    ASSERT_TRUE(u.compila(QStringLiteral("Ritenuta d'acconto:"), QStringLiteral("17,20")));
    u.rispondi(QStringLiteral("Sì"), QStringLiteral("Verranno apportate modifiche anche al registro dei movimenti"));
    u.quandoAppare([this] { EXPECT_TRUE(u.clicca(QStringLiteral("Conferma"))); }, QStringLiteral("Pagamento fattura passiva"));
    ASSERT_TRUE(u.clicca(QStringLiteral("Modifica"), editor));
  });
  ASSERT_TRUE(u.doppioClicCella(registro, energia));
  ASSERT_TRUE(u.attendiRisposte(30000)) << detti();
  const qint64 documento = 11;
  ASSERT_DOUBLE_EQ(shared::Arrotonda(2, valore(QStringLiteral("SELECT TOTALERITACC FROM FATTURE WHERE IDUNICO = ?"), {documento}).toDouble()),
                   17.20);

  const QModelIndex riga = u.cella(registro, QStringLiteral("Imponibile"), QStringLiteral("86,00"));
  ASSERT_TRUE(riga.isValid());
  bool visto = false;
  u.quandoAppare(
      [=, this, &visto] {
        visto = true;
        u.fotografa(QStringLiteral("data-versamento-ra"));
        // "Ok" with no date: refused, the window stays.
        u.rispondi(QStringLiteral("OK"), QStringLiteral("Impostare una data valida"));
        ASSERT_TRUE(u.clicca(QStringLiteral("Ok")));
        ASSERT_TRUE(u.attendiRisposte()) << detti();
        ASSERT_TRUE(u.compila(QStringLiteral("Data versamento R/A:"), QStringLiteral("16/11/2018"), false));
        ASSERT_TRUE(u.clicca(QStringLiteral("Ok")));
      },
      QStringLiteral("Richesta data"));
  ASSERT_TRUE(u.menuContestuale(registro, riga, {QStringLiteral("Imposta data versamento R/A ...")}));
  ASSERT_TRUE(u.attendiRisposte()) << detti();
  ASSERT_TRUE(visto);
  EXPECT_EQ(valore(QStringLiteral("SELECT DATAVERSAMENTORA FROM FATTURE WHERE IDUNICO = ?"), {documento}).toDate(),
            QDate(2018, 11, 16));
  auto* pagina = ospitata<ContabilitaOrdinariaForm>();
  ASSERT_NE(pagina, nullptr);
  EXPECT_EQ(pagina->TableFATTUREPASSIVE.value(QStringLiteral("DATAVERSAMENTORA")).toDate(), QDate(2018, 11, 16));

  // Viewing only, the register's pop-up has no such entry.
  ASSERT_TRUE(accediConDirittiContabili(QStringLiteral("LETTORE"), true, false, false)) << detti();
  ASSERT_NE(contabilita(QStringLiteral("Registro I.V.A. acquisti")), nullptr);
  registro = u.griglia(QStringLiteral("Imponibile"));
  ASSERT_NE(registro, nullptr);
  u.falliscoSuRifiuto(false);
  EXPECT_FALSE(u.menuContestuale(registro, u.cella(registro, QStringLiteral("Imponibile"), QStringLiteral("86,00")),
                                 {QStringLiteral("Imposta data versamento R/A ...")}));
  u.falliscoSuRifiuto(true);
  EXPECT_TRUE(u.ultimoRifiuto().contains(QStringLiteral("nessuna voce"))) << u.ultimoRifiuto().toStdString();
}

// The cash book typed in its grid: the second bank's short name from the banks table
// as its column's title, two rows appended from the toolbar and typed through the
// cells' editors, a date of another year refused, the running cash total, the
// settlement's print, "Apertura conti" twice, a bank hidden that stays hidden, and
// the grid read-only for a user who may only view the accounts.
TEST_P(PercorsoPagine, PrimaNotaModificataInGriglia) {
  shell::MainForm& f = programma->main();
  u.quandoAppare(
      [this] {
        auto* banche = qobject_cast<accounting::pagine::ArchivioBancheForm*>(u.finestra());
        ASSERT_NE(banche, nullptr);
        const QString prima = banche->cxLookupComboBoxBANCHE->itemText(0);
        u.scegli(banche->cxLookupComboBoxBANCHE, QStringLiteral("Banca n. 2"));
        u.compila(banche->campi.value(QStringLiteral("DESCBREVE")), QStringLiteral("Banca Etruria"));
        u.scegli(banche->cxLookupComboBoxBANCHE, prima);
        u.clicca(QStringLiteral("Chiudi"));
      },
      QStringLiteral("Tabella banche studio"));
  ASSERT_TRUE(u.menu({QStringLiteral("File"), QStringLiteral("Tabelle"), QStringLiteral("Contabilità"),
                      QStringLiteral("Prima nota"), QStringLiteral("Tabella banche ...")}));
  ASSERT_TRUE(u.attendiRisposte()) << detti();
  ASSERT_TRUE(u.clicca(QStringLiteral("Prima nota"), f.ToolBarMAIN));
  ASSERT_TRUE(u.clicca(QStringLiteral("Prima nota"), u.senzaTesto(QStringLiteral("NavBarMAIN"))));
  auto* pagina = ospitata<PrimaNotaForm>();
  ASSERT_NE(pagina, nullptr);
  QAbstractItemView* g = pagina->GridPRIMANOTA;
  auto* m = qobject_cast<shared::ModelloTabella*>(g->model());
  ASSERT_NE(m, nullptr);
  EXPECT_EQ(m->headerData(4, Qt::Horizontal).toString(), QStringLiteral("Banca Etruria"));
  // The demonstration's cash book is empty: "Appendi" gives a row of today, 30/11/2018.
  ASSERT_EQ(m->rowCount(), 0);
  ASSERT_TRUE(u.clicca(QStringLiteral("Appendi"), f.ToolBarMAIN));
  ASSERT_EQ(m->rowCount(), 1);
  EXPECT_EQ(m->index(0, 0).data().toString(), QStringLiteral("30/11/2018"));
  EXPECT_TRUE(m->flags(m->index(0, 2)) & Qt::ItemIsEditable);
  ASSERT_TRUE(u.scriviCella(g, m->index(0, 1), QStringLiteral("Fondo")));
  ASSERT_TRUE(u.scriviCella(g, m->index(0, 2), QStringLiteral("50")));
  ASSERT_TRUE(u.clicca(QStringLiteral("Appendi"), f.ToolBarMAIN));
  ASSERT_EQ(m->rowCount(), 2);
  ASSERT_TRUE(u.scriviCella(g, m->index(1, 1), QStringLiteral("Spese postali")));
  ASSERT_TRUE(u.scriviCella(g, m->index(1, 2), QStringLiteral("-80")));
  // A date of another year than the accounts' is not taken.
  u.rispondi(QStringLiteral("OK"), QStringLiteral("La data deve essere compresa tra il 01/01/2018 e il 31/12/2018."));
  ASSERT_TRUE(u.scriviCella(g, m->index(1, 0), QStringLiteral("01/01/2019")));
  ASSERT_TRUE(u.attendiRisposte()) << detti();
  EXPECT_EQ(valore(QStringLiteral("SELECT DATA FROM PRIMANOTA WHERE DESCRIZIONE = 'Spese postali'")).toDate(), QDate(2018, 11, 30));
  // The running cash: 50 − 80.
  EXPECT_DOUBLE_EQ(
      shared::Arrotonda(2, valore(QStringLiteral("SELECT TOTCASSA FROM PRIMANOTA WHERE DESCRIZIONE = 'Spese postali'")).toDouble()),
      -30.0);
  EXPECT_EQ(m->index(1, 2).data(Qt::ForegroundRole).value<QColor>(), QColor(Qt::red));
  EXPECT_TRUE(m->index(1, 2).data(Qt::BackgroundRole).isValid());
  EXPECT_FALSE(m->index(0, 2).data(Qt::BackgroundRole).isValid());
  EXPECT_TRUE(pagina->FooterPRIMANOTA->text().contains(QStringLiteral("Cassa: -30,00"))) << pagina->FooterPRIMANOTA->text().toStdString();
  u.fotografa(QStringLiteral("primanota-0"));
  // The double-entry journal's print is not among this page's prints; the settlement is.
  u.falliscoSuRifiuto(false);
  EXPECT_FALSE(u.menu({QStringLiteral("Stampe"), QStringLiteral("Stampa registro cronologico ...")}));
  u.falliscoSuRifiuto(true);
  EXPECT_TRUE(dialogoDiStampa(QStringLiteral("Stampa liquidazione I.V.A."), QStringLiteral("Stampa liquidazione I.V.A. ...")))
      << detti();
  fotografaSchede(pagina->PageControl, QStringLiteral("primanota-schede-"));

  // "Apertura conti" twice: the second is refused.
  u.rispondi(QStringLiteral("OK"), QStringLiteral("La funzione aggiungerà un record iniziale"));
  ASSERT_TRUE(menuGriglia(g, {QStringLiteral("Apertura conti")}));
  ASSERT_TRUE(u.attendiRisposte()) << detti();
  EXPECT_EQ(m->rowCount(), 3);
  u.rispondi(QStringLiteral("OK"), QStringLiteral("La funzione aggiungerà un record iniziale"));
  u.rispondi(QStringLiteral("OK"), QStringLiteral("Il riporto dei saldi dell'anno precedente è già presente."));
  ASSERT_TRUE(menuGriglia(g, {QStringLiteral("Apertura conti")}));
  ASSERT_TRUE(u.attendiRisposte()) << detti();
  EXPECT_EQ(m->rowCount(), 3);

  // The third bank hidden from the pop-up stays hidden the next time.
  ASSERT_TRUE(menuGriglia(g, {QStringLiteral("Personalizza colonne"), QStringLiteral("Banca n. 3")}));
  EXPECT_TRUE(pagina->GridPRIMANOTA->isColumnHidden(5));
  ASSERT_TRUE(u.clicca(QStringLiteral("Anagrafica clienti"), u.senzaTesto(QStringLiteral("NavBarMAIN"))));
  ASSERT_TRUE(u.clicca(QStringLiteral("Prima nota"), u.senzaTesto(QStringLiteral("NavBarMAIN"))));
  pagina = ospitata<PrimaNotaForm>();
  ASSERT_NE(pagina, nullptr);
  EXPECT_TRUE(pagina->GridPRIMANOTA->isColumnHidden(5));

  // Read only for a user who may only view the accounts.
  ASSERT_TRUE(accediConDirittiContabili(QStringLiteral("LETTORE"), true, false, false)) << detti();
  ASSERT_TRUE(u.clicca(QStringLiteral("Prima nota"), u.senzaTesto(QStringLiteral("NavBarMAIN"))));
  pagina = ospitata<PrimaNotaForm>();
  ASSERT_NE(pagina, nullptr);
  EXPECT_TRUE(pagina->GridPRIMANOTA->isColumnHidden(5));
  EXPECT_FALSE(pagina->GridPRIMANOTA->isColumnHidden(4));
  m = qobject_cast<shared::ModelloTabella*>(pagina->GridPRIMANOTA->model());
  ASSERT_NE(m, nullptr);
  EXPECT_FALSE(m->flags(m->index(0, 2)) & Qt::ItemIsEditable);
  ASSERT_TRUE(u.clicca(QStringLiteral("Appendi"), f.ToolBarMAIN));
  EXPECT_EQ(m->rowCount(), 3);
  EXPECT_EQ(valore(QStringLiteral("SELECT COUNT(*) FROM PRIMANOTA")).toInt(), 3);
  EXPECT_TRUE(u.attendiRisposte()) << detti();
}

// The double-entry page's tabs on the demonstration's documents; the journal printed
// in its final form, a printed entry's delete refused until its flag is cleared from
// the pop-up; the prints of the active tab; a user without the delete right.
TEST_P(PercorsoPagine, ContabilitaOrdinariaSchedeEComandi) {
  shell::MainForm& f = programma->main();
  ContabilitaOrdinariaForm* pagina = contabilita(QStringLiteral("Registro I.V.A. parcelle emesse"));
  ASSERT_NE(pagina, nullptr);
  const QStringList schede{"Registro I.V.A. parcelle emesse ", "Registro I.V.A. acquisti ",
                           "Registro movimenti cronologico ", "Registro cespiti ammortizzabili "};
  QTabBar* barra = pagina->PageControl->tabBar();
  for (int i = 0; i < 4; ++i) {
    EXPECT_EQ(pagina->PageControl->tabText(i), schede.at(i));
    ASSERT_TRUE(u.clicca(barra, barra->tabRect(i).center()));
    EXPECT_EQ(pagina->TitoloPagina->text(), QStringLiteral("     ") + schede.at(i));
    EXPECT_EQ(pagina->ImageComboBoxSEZIONALE->isVisible(), i == 0);
  }
  // The demonstration's two fee notes and two purchases, with their stored totals.
  ASSERT_TRUE(u.clicca(barra, barra->tabRect(0).center()));
  EXPECT_EQ(pagina->TablePARCELLE.recordCount(), 2);
  EXPECT_EQ(pagina->GridIVAEMESSE->model()->index(0, 4).data().toString(), QStringLiteral("FABBRI ELISABETTA"));
  EXPECT_EQ(pagina->GridIVAEMESSE->model()->index(0, 7).data().toString(), QStringLiteral("424,32"));
  ASSERT_TRUE(u.clicca(barra, barra->tabRect(1).center()));
  EXPECT_EQ(pagina->TableFATTUREPASSIVE.recordCount(), 2);
  EXPECT_EQ(pagina->GridIVAACQUISTI->model()->index(0, 6).data().toString(), QStringLiteral("ENERGIA TIRRENA S.P.A."));

  // The journal printed in its final form: every entry numbered, the first (ENERGIA
  // TIRRENA's purchase of 02/10/2018, entry 3) number 1.
  ASSERT_TRUE(u.clicca(barra, barra->tabRect(ContabilitaOrdinariaForm::SchedaCronologico).center()));
  ASSERT_TRUE(giornaleInDefinitivo()) << detti();
  ASSERT_TRUE(testsupport::attendiFinche([&] { return pagina->GridCRONOLOGICO->model()->index(0, 1).data().toString() == QStringLiteral("1"); }))
      << pagina->GridCRONOLOGICO->model()->index(0, 1).data().toString().toStdString();
  ASSERT_EQ(pagina->TableMOVIMENTI.recordCount(), 4);
  EXPECT_EQ(pagina->GridCRONOLOGICO->model()->index(0, 2).data().toString(), QStringLiteral("02/10/2018"));
  EXPECT_EQ(pagina->GridCRONOLOGICO->model()->index(0, 4).data().toString(), QStringLiteral("104,92"));
  // Every title is shown whole.
  for (int c = 1; c < pagina->GridCRONOLOGICO->model()->columnCount(); ++c) {
    const QString titolo = pagina->GridCRONOLOGICO->model()->headerData(c, Qt::Horizontal).toString();
    EXPECT_GE(pagina->GridCRONOLOGICO->columnWidth(c), pagina->GridCRONOLOGICO->fontMetrics().horizontalAdvance(titolo))
        << titolo.toStdString();
  }
  u.fotografa(QStringLiteral("registro-cronologico"));
  QAbstractItemView* giornale = pagina->GridCRONOLOGICO;
  ASSERT_TRUE(u.cliccaCella(giornale, giornale->model()->index(0, 3)));
  u.rispondi(QStringLiteral("OK"), accounting::pagine::MessaggioMovimentoStampato());
  ASSERT_TRUE(u.clicca(QStringLiteral("Elimina"), f.ToolBarMAIN));
  ASSERT_TRUE(u.attendiRisposte()) << detti();
  EXPECT_EQ(valore(QStringLiteral("SELECT COUNT(*) FROM MOVIMENTI WHERE NUMERO = 3")).toInt(), 2);
  u.rispondi(QStringLiteral("OK"), QStringLiteral("Annullare il flag di stampa per il movimento selezionato?"));
  ASSERT_TRUE(u.menuContestuale(giornale, giornale->model()->index(0, 3),
                                {QStringLiteral("Annulla flag \"stampato\""), QStringLiteral("Movimento selezionato")}));
  ASSERT_TRUE(u.attendiRisposte()) << detti();
  u.rispondi(QStringLiteral("OK"), QStringLiteral("Eliminare il movimento selezionato?"));
  ASSERT_TRUE(u.cliccaCella(giornale, giornale->model()->index(0, 3)));
  ASSERT_TRUE(u.clicca(QStringLiteral("Elimina"), f.ToolBarMAIN));
  ASSERT_TRUE(u.attendiRisposte()) << detti();
  EXPECT_EQ(valore(QStringLiteral("SELECT COUNT(*) FROM MOVIMENTI WHERE NUMERO = 3")).toInt(), 0);
  EXPECT_EQ(pagina->TableMOVIMENTI.recordCount(), 3);

  // "Stampa" prints the active tab's register; the settlement and the clients' and
  // suppliers' list have their own entries.
  EXPECT_TRUE(dialogoDiStampa(QStringLiteral("Stampa Registro Cronologico"),
                              [&] { return u.clicca(QStringLiteral("Stampa"), f.ToolBarMAIN); }))
      << detti();
  EXPECT_TRUE(dialogoDiStampa(QStringLiteral("Stampa liquidazione I.V.A."), QStringLiteral("Stampa liquidazione I.V.A. ...")))
      << detti();

  // Without the right to delete, "Elimina" does nothing and says nothing.
  ASSERT_TRUE(accediConDirittiContabili(QStringLiteral("SENZAELIMINA"), true, true, false)) << detti();
  pagina = contabilita(QStringLiteral("Registro movimenti cronologico"));
  ASSERT_NE(pagina, nullptr);
  giornale = pagina->GridCRONOLOGICO;
  ASSERT_TRUE(u.cliccaCella(giornale, giornale->model()->index(0, 3)));
  const qsizetype detto = u.messaggi().size();
  ASSERT_TRUE(u.clicca(QStringLiteral("Elimina"), f.ToolBarMAIN));
  EXPECT_EQ(u.messaggi().size(), detto) << detti();
  EXPECT_EQ(pagina->TableMOVIMENTI.recordCount(), 3);
  EXPECT_EQ(valore(QStringLiteral("SELECT COUNT(DISTINCT NUMERO) FROM MOVIMENTI WHERE ANNO = 2018")).toInt(), 3);
}

// The summary of the fee-note register's documents: the dialog's dates kept inside
// the year, a date that does not exist, a subject that is no client, sixteen columns
// that do not fit, and one client's summary printed from the demonstration's stored
// figures; the ticks stay for the next time.
TEST_P(PercorsoPagine, IlDialogoRifiutaIDatiSbagliati) {
  ASSERT_TRUE(u.clicca(QStringLiteral("Fatture e parcelle"), u.senzaTesto(QStringLiteral("NavBarMAIN"))));
  ASSERT_TRUE(testsupport::attendiFinche([&] { return titoloOspitato() == QStringLiteral("Registro fatture"); }))
      << titoloOspitato().toStdString();
  bool visto = false;
  u.quandoAppare(
      [this, &visto] {
        visto = true;
        QWidget* dlg = u.finestra();
        auto* inizio = dlg->findChild<QLineEdit*>(QStringLiteral("cxDateEditINIZIO"));
        auto* fine = dlg->findChild<QLineEdit*>(QStringLiteral("cxDateEditFINE"));
        auto* soggetti = dlg->findChild<QComboBox*>(QStringLiteral("cxImageComboBoxSOGGETTI"));
        auto* colonne = dlg->findChild<QListWidget*>(QStringLiteral("cxCheckListBoxREPORT"));
        ASSERT_TRUE(inizio && fine && soggetti && colonne);
        // "Stampa" refused: the messages said before it answered, the dialog still there.
        const auto rifiutata = [this, dlg] {
          return u.clicca(QStringLiteral("Stampa"), dlg) && u.attendiRisposte() && dlg->isVisible();
        };
        EXPECT_EQ(soggetti->count(), 3);  // "Tutti i soggetti", Fabbri, Sartori
        // A start in another year goes back to 1 January; an end before the start moves to it.
        u.compila(inizio, QStringLiteral("15/06/2017"));
        u.compila(fine, QString());
        EXPECT_EQ(inizio->text(), QStringLiteral("01/01/2018"));
        u.compila(fine, QStringLiteral("01/03/2018"));
        u.compila(inizio, QStringLiteral("10/05/2018"));
        u.compila(fine, QString());
        EXPECT_EQ(inizio->text(), QStringLiteral("01/03/2018"));
        u.compila(fine, QStringLiteral("01/02/2018"));
        u.compila(inizio, QString());
        EXPECT_EQ(fine->text(), QStringLiteral("01/03/2018"));
        // An impossible date: the message, the dialog and what was typed stay.
        u.compila(fine, QStringLiteral("31/02/2018"), false);
        // Said once, by the field as the click takes the focus away: the print's own check
        // does not say it again.
        u.rispondi(QStringLiteral("OK"), QStringLiteral("«31/02/2018» non è una data valida"));
        ASSERT_TRUE(rifiutata()) << detti();
        EXPECT_EQ(fine->text(), QStringLiteral("31/02/2018"));
        u.compila(fine, QStringLiteral("31/12/2018"));
        // A subject that is not a client of the year's documents.
        u.compila(soggetti, QStringLiteral("Zito"));
        u.rispondi(QStringLiteral("OK"), QStringLiteral("non è tra i clienti"));
        ASSERT_TRUE(rifiutata()) << detti();
        EXPECT_EQ(soggetti->currentText(), QStringLiteral("Zito"));
        u.compila(soggetti, QStringLiteral("Fabbri Elisabetta"));
        u.compila(inizio, QStringLiteral("01/01/2018"));
        // All sixteen columns do not fit the page.
        for (int i = 0; i < colonne->count(); ++i)
          if (colonne->item(i)->checkState() != Qt::Checked) u.spuntaCella(colonne, colonne->model()->index(i, 0));
        u.rispondi(QStringLiteral("OK"), QStringLiteral("La dimensione della stampa supera la lunghezza del foglio."));
        ASSERT_TRUE(rifiutata()) << detti();
        EXPECT_TRUE(aperti.isEmpty());
        for (int i : {3, 13, 14, 15})  // Pratica, Saldo, Totale esente, Data incasso
          u.spuntaCella(colonne, colonne->model()->index(i, 0));
        u.fotografa(QStringLiteral("elenco-fatture"));
        ASSERT_TRUE(u.clicca(QStringLiteral("Stampa"), dlg));
      },
      QStringLiteral("Quadro riassuntivo parcelle e note di credito"));
  ASSERT_TRUE(u.menu({QStringLiteral("Stampe"), QStringLiteral("Stampa elenco parcelle e note di credito ...")}));
  ASSERT_TRUE(u.attendiRisposte(30000)) << detti();
  ASSERT_TRUE(visto);
  ASSERT_EQ(aperti.size(), 1) << detti();
  EXPECT_TRUE(aperti.first().endsWith(QStringLiteral("Elenco parcelle dell'anno 2018.PDF"))) << aperti.first().toStdString();
  pdf::TestoPdf t;
  ASSERT_TRUE(t.apri(aperti.first()));
  const QString testo = t.testoDocumento(pdf::FormaTesto::Semplice).simplified();
  EXPECT_TRUE(testo.contains(QStringLiteral("ELENCO PARCELLE DAL 01/01/2018 AL 31/12/2018"))) << testo.toStdString();
  // Fabbri's fee note 1 of 09/10/2018 as stored: fees 300,00; fund 5 % 15,00; VAT
  // taxable 315,00 and its 22 % 69,30; excluded 40,02; total 315 + 69,30 + 40,02 = 424,32,
  // all to pay (no withholding, no I.N.P.S.: their columns stay empty).
  EXPECT_TRUE(testo.contains(QStringLiteral("TOTALE 300,00 15,00 315,00 69,30 40,02 424,32 424,32"))) << testo.toStdString();
  EXPECT_FALSE(testo.contains(QStringLiteral("SARTORI"))) << testo.toStdString();

  // The ticks stay for this user: the next dialog shows the twelve.
  int spuntate = 0;
  u.quandoAppare(
      [this, &spuntate] {
        auto* colonne = u.finestra()->findChild<QListWidget*>(QStringLiteral("cxCheckListBoxREPORT"));
        for (int i = 0; colonne && i < colonne->count(); ++i) spuntate += colonne->item(i)->checkState() == Qt::Checked;
        u.chiudi(u.finestra());
      },
      QStringLiteral("Quadro riassuntivo parcelle e note di credito"));
  ASSERT_TRUE(u.menu({QStringLiteral("Stampe"), QStringLiteral("Stampa elenco parcelle e note di credito ...")}));
  ASSERT_TRUE(u.attendiRisposte()) << detti();
  EXPECT_EQ(spuntate, 12);
}

// The bank columns shown are the studio's choice, kept in "Parametri", over what a
// user's stored layout says of them: the demonstration's user hides the third bank
// (his layout of the cash book keeps it hidden), a second user shows it again, and the
// first one finds it shown though his layout still hides it.
TEST_P(PercorsoPagine, LeBancheDelloStudioVinconoSulLayout) {
  shell::MainForm& f = programma->main();
  const QString layout = QStringLiteral("SELECT SETTAGGI FROM GRIDLAYOUT WHERE IDGRID = 170 AND IDUTENTE = ?");
  const auto utente = [&](const char* login) {
    return valore(QStringLiteral("SELECT CODICE FROM SOGGETTI WHERE LOGIN = ?"), {QLatin1String(login)}).toLongLong();
  };
  ASSERT_TRUE(u.clicca(QStringLiteral("Prima nota"), f.ToolBarMAIN));
  ASSERT_TRUE(cassaDaNavigazione());
  auto* pagina = ospitata<PrimaNotaForm>();
  ASSERT_NE(pagina, nullptr);
  ASSERT_FALSE(pagina->GridPRIMANOTA->isColumnHidden(5));  // date, description, cash, banks 1 to 3
  ASSERT_TRUE(menuGriglia(pagina->GridPRIMANOTA, {QStringLiteral("Personalizza colonne"), QStringLiteral("Banca n. 3")}));
  ASSERT_TRUE(pagina->GridPRIMANOTA->isColumnHidden(5));
  // Leaving the page stores both: the user's layout (date, description, cash, five banks) and the studio's banks.
  ASSERT_TRUE(altraPagina());
  EXPECT_EQ(valore(layout, {utente("MARCO")}).toString(), QStringLiteral("11111011"));
  EXPECT_FALSE(valore(QStringLiteral("SELECT BANCA3VISIBLE FROM PARAMETRI")).toBool());

  // A second user finds it hidden and shows it again.
  ASSERT_TRUE(accediConDirittiContabili(QStringLiteral("SECONDO"), true, true, true)) << detti();
  ASSERT_TRUE(cassaDaNavigazione());
  pagina = ospitata<PrimaNotaForm>();
  ASSERT_NE(pagina, nullptr);
  EXPECT_TRUE(pagina->GridPRIMANOTA->isColumnHidden(5));
  ASSERT_TRUE(menuGriglia(pagina->GridPRIMANOTA, {QStringLiteral("Personalizza colonne"), QStringLiteral("Banca n. 3")}));
  EXPECT_FALSE(pagina->GridPRIMANOTA->isColumnHidden(5));
  ASSERT_TRUE(altraPagina());
  EXPECT_TRUE(valore(QStringLiteral("SELECT BANCA3VISIBLE FROM PARAMETRI")).toBool());

  // The first user again: his layout hides the bank, the studio shows it.
  // (The lost-password question was put to him at the first sign-in of the run.)
  ASSERT_TRUE(prova::Disconnetti(u, f));
  ASSERT_TRUE(prova::AccediCome(u, f, QStringLiteral("MARCO"), QStringLiteral("DEMO"), false)) << detti();
  ASSERT_TRUE(cassaDaNavigazione());
  pagina = ospitata<PrimaNotaForm>();
  ASSERT_NE(pagina, nullptr);
  EXPECT_EQ(valore(layout, {utente("MARCO")}).toString(), QStringLiteral("11111011"));
  EXPECT_FALSE(pagina->GridPRIMANOTA->isColumnHidden(5));
  EXPECT_TRUE(pagina->MenuItemBANCA[2]->isChecked());
  u.fotografa(QStringLiteral("primanota-banche-dello-studio"));
}

// On a screen of 120 dots per inch (a scale of 1,25) the date columns of the cash
// book's registers are 10 pixels wider than designed for a user who has no stored
// layout of them; a stored layout is the user's and keeps its widths. The amounts keep
// their designed 100 pixels.
TEST_P(PercorsoPagine, ColonneDataAllargateAdAltaScala) {
  shell::MainForm& f = programma->main();
  const double scala = shared::FattoreScalaSchermo;
  struct Ripristino {
    double v;
    ~Ripristino() { shared::FattoreScalaSchermo = v; }
  } ripristino{scala};
  ASSERT_LE(scala, 1.0);
  // The registers' date columns: the sales' date, the purchases' date and their own date.
  const auto larghezze = [&]() -> QList<int> {
    auto* p = ospitata<PrimaNotaForm>();
    if (!p) return {};
    QTabBar* barra = p->PageControl->tabBar();
    for (int i : {1, 2}) EXPECT_TRUE(u.clicca(barra, barra->tabRect(i).center()));
    return {p->GridIVAEMESSE->columnWidth(2), p->GridIVAACQUISTI->columnWidth(2), p->GridIVAACQUISTI->columnWidth(4),
            p->GridIVAACQUISTI->columnWidth(7)};
  };
  const QString salvati = QStringLiteral("SELECT COUNT(*) FROM GRIDLAYOUT WHERE IDGRID IN (171, 172) AND IDUTENTE = "
                                         "(SELECT CODICE FROM SOGGETTI WHERE LOGIN = ?)");
  ASSERT_EQ(valore(salvati, {QStringLiteral("MARCO")}).toInt(), 0);
  ASSERT_TRUE(u.clicca(QStringLiteral("Prima nota"), f.ToolBarMAIN));
  ASSERT_TRUE(cassaDaNavigazione());
  const QList<int> normali = larghezze();
  ASSERT_EQ(normali.size(), 4);
  EXPECT_EQ(normali[3], 100);
  // Leaving the page stores the user's layout of both registers.
  ASSERT_TRUE(altraPagina());
  EXPECT_EQ(valore(salvati, {QStringLiteral("MARCO")}).toInt(), 2);

  // The same user on the finer screen: his stored widths.
  shared::FattoreScalaSchermo = 1.25;
  ASSERT_TRUE(cassaDaNavigazione());
  EXPECT_EQ(larghezze(), normali);

  // A user with no layout of his own: the three dates widened by 10.
  ASSERT_TRUE(accediConDirittiContabili(QStringLiteral("ALTOSCHERMO"), true, true, true)) << detti();
  shared::FattoreScalaSchermo = 1.25;
  ASSERT_TRUE(cassaDaNavigazione());
  EXPECT_EQ(larghezze(), (QList<int>{normali[0] + 10, normali[1] + 10, normali[2] + 10, 100}));
  u.fotografa(QStringLiteral("primanota-alta-scala"));
}

// The double-entry page's commands: "Incolla" says nothing on any tab; the
// clients' and suppliers' list of the accounting year from the "Stampe" menu (2018:
// the demonstration's fee notes to Fabbri and Sartori); for a user who may not view the
// accounts, the page refused and none of its prints offered.
TEST_P(PercorsoPagine, StampeEComandiDellaContabilitaOrdinaria) {
  shell::MainForm& f = programma->main();
  ContabilitaOrdinariaForm* pagina = contabilita(QStringLiteral("Registro I.V.A. parcelle emesse"));
  ASSERT_NE(pagina, nullptr);
  QTabBar* barra = pagina->PageControl->tabBar();
  // "Incolla" has nothing to do on the registers: no box, on any tab.
  const qsizetype primaDeiComandi = u.messaggi().size();
  for (int i = 0; i < pagina->PageControl->count(); ++i) {
    ASSERT_TRUE(u.clicca(barra, barra->tabRect(i).center()));
    EXPECT_TRUE(u.clicca(QStringLiteral("Incolla"), f.ToolBarMAIN)) << i;
  }
  EXPECT_EQ(u.messaggi().size(), primaDeiComandi) << detti();
  u.quandoAppare(
      [this] {
        EXPECT_TRUE(u.clicca(QStringLiteral("Stampa"), u.finestra()));
        if (u.finestra() && u.titolo().contains(QStringLiteral("Stampa anagrafica clienti fornitori"))) u.chiudi(u.finestra());
      },
      QStringLiteral("Stampa anagrafica clienti fornitori"));
  ASSERT_TRUE(u.menu({QStringLiteral("Stampe"), QStringLiteral("Stampa anagrafica clienti fornitori ...")}));
  ASSERT_TRUE(u.attendiRisposte(30000)) << detti();
  ASSERT_EQ(aperti.size(), 1) << detti();
  pdf::TestoPdf t;
  ASSERT_TRUE(t.apri(aperti.first()));
  const QString testo = t.testoDocumento(pdf::FormaTesto::Semplice).simplified();
  // Fabbri: 315,00 taxable, 69,30 of VAT, 40,02 excluded, 424,32 in all; Sartori: 577,50
  // taxable and its 22 % 127,05, 704,55.
  EXPECT_TRUE(testo.contains(QStringLiteral("Fabbri Elisabetta FBBLBT66R45G273L 315,00 40,02 69,30 424,32"))) << testo.toStdString();
  EXPECT_TRUE(testo.contains(QStringLiteral("Sartori Barbara SRTBBR40A47F839K 577,50 127,05 704,55"))) << testo.toStdString();

  // Without the right to view the accounts neither the page nor its prints are offered.
  ASSERT_TRUE(accediConDirittiContabili(QStringLiteral("SENZACONTI"), false, false, false)) << detti();
  // The accounting link says so and hosts nothing.
  u.rispondi(QStringLiteral("OK"), QStringLiteral("L'utente corrente non è abilitato all'utilizzo della funzione \"Contabilità\"."));
  ASSERT_TRUE(u.clicca(QStringLiteral("Contabilità ordinaria"), u.senzaTesto(QStringLiteral("NavBarMAIN"))));
  ASSERT_TRUE(u.attendiRisposte()) << detti();
  EXPECT_NE(titoloOspitato(), QStringLiteral("Contabilità ordinaria"));
  u.falliscoSuRifiuto(false);
  for (const char* voce : {"Stampa bilancio contabile ...", "Stampa anagrafica clienti fornitori ...",
                           "Stampa liquidazione I.V.A. ..."}) {
    EXPECT_FALSE(u.menu({QStringLiteral("Stampe"), QLatin1String(voce)})) << voce;
    EXPECT_TRUE(u.ultimoRifiuto().startsWith(QStringLiteral("nessuna voce"))) << u.ultimoRifiuto().toStdString();
  }
  u.falliscoSuRifiuto(true);
  EXPECT_EQ(aperti.size(), 1);
}

QUORLEN_SU_OGNI_MOTORE(PercorsoPagine);

}  // namespace
