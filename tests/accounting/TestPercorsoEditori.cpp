// The guided movement, unbilled-expense and fixed-asset dialogs as a studio reaches
// them on the demonstration archive, on both engines: signed in, "Contabilità
// ordinaria" in the navigation, the register's tab, its pop-up; fields typed, cells
// typed through their editors, real message boxes answered by their buttons. The
// rows the dialogs write are checked against figures worked out by hand; the
// demonstration year 2018 holds four journal entries, so a new one is number 5.
#include "PercorsoContabile.h"

#include "accounting/PagamentoFatturaForm.h"
#include "accounting/editori/CespitiForm.h"
#include "accounting/editori/MovimentoGuidatoForm.h"
#include "accounting/editori/RegistraSpeseForm.h"
#include "accounting/editori/RiepilogoMovimentiForm.h"
#include "accounting/pagine/ContabilitaOrdinariaForm.h"
#include "accounting/pagine/PaginaContabile.h"
#include "accounting/pagine/TabellePrimaNota.h"
#include "shared/griglie/VistaGriglia.h"
#include "shared/moduli/EditorData.h"
#include "shell/MainForm.h"

#include <QComboBox>
#include <QDoubleSpinBox>
#include <QLabel>
#include <QLineEdit>
#include <QPushButton>
#include <QSpinBox>
#include <QTableView>
#include <QTableWidget>
#include <QToolButton>
#include <QTreeWidget>

namespace {

using accounting::pagine::ContabilitaOrdinariaForm;

// Drives the accounting dialogs through the user driver u and then reads the archive to see what
// they wrote. A dialog blocks the action that opens it, so each test first queues a handler with
// quandoAppare, and the answers to message boxes with rispondi, then triggers the menu or button
// and waits with attendiRisposte. An ASSERT inside a handler leaves only that handler, so flags
// and values set there are checked again outside. The tests count on the fixed contents of the
// demonstration archive, such as four journal entries in 2018 and a current date of 30 November
// 2018, and several switch the program between double entry and cash book.
class PercorsoEditori : public prova::PercorsoContabile {};

TEST_P(PercorsoEditori, MovimentoGuidatoDaConfermare) {
  ContabilitaOrdinariaForm* pagina = contabilita(QStringLiteral("Registro movimenti cronologico"));
  ASSERT_NE(pagina, nullptr) << detti();
  // Baseline for the later counts: the four entries of the demonstration hold eight lines. The
  // confirmed movement adds two, and the cancelled and blocked ones must leave the count at ten.
  ASSERT_EQ(righeGiornale(), 8);
  // Kind 4 from the pop-up: its year, no date.
  bool aperto = false;
  // Queued before the menu is used, because the dialog keeps control until it closes. The whole
  // exchange, refusals included, happens inside this one handler.
  u.quandoAppare(
      [&] {
        auto* f = qobject_cast<accounting::RegistrazioneMovimentoGuidatoForm*>(u.finestra());
        ASSERT_NE(f, nullptr);
        aperto = true;
        EXPECT_EQ(f->windowTitle(), QStringLiteral("Registrazione movimento guidato"));
        EXPECT_EQ(f->TextEditDESCRIZIONE->text(), QStringLiteral("Apporto personale"));
        EXPECT_EQ(f->LabelBANCA->text(), QStringLiteral(" Conto in cui si effettua il versamento:"));
        EXPECT_EQ(f->LabelIMPORTO->text(), QStringLiteral(" Importo versato:"));
        EXPECT_GE(f->ImageComboBoxBANCA->count(), 2);
        // Cash is the first account in the list. The test never selects another, which is why the
        // entry is booked on 01.01.01.
        EXPECT_EQ(f->ImageComboBoxBANCA->itemText(0), QStringLiteral("01.01.01  CASSA"));
        EXPECT_EQ(f->ImageComboBoxBANCA->itemData(1).toString(), QStringLiteral("01.02.01"));
        EXPECT_TRUE(f->DateEditDATA->text().trimmed().isEmpty());
        // Only the accounting year's dates.
        EXPECT_EQ(f->DateEditDATA->maximumDate(), QDate(2018, 12, 31));
        const qsizetype da = u.messaggi().size();
        // The answer is tied to the text of the expected box and must be queued first: typing a
        // date of 2019 makes the field itself complain, before any confirmation.
        u.rispondi(QStringLiteral("OK"), QStringLiteral("La data deve essere compresa tra il 01/01/2018 e il 31/12/2018"));
        u.compila(f->DateEditDATA, QStringLiteral("01/03/2019"));
        EXPECT_TRUE(u.attendiRisposte()) << detti();
        // Emptied on purpose, so that the next confirmations run without a date and the dialog has
        // two things to object to.
        u.compila(f->DateEditDATA, QString());
        EXPECT_TRUE(f->DateEditDATA->valore().isNull());
        // Amount and date are both wrong here, but only the amount is reported, so it is checked
        // first. Once 150,5 is typed, the second confirmation gets as far as the date.
        u.rispondi(QStringLiteral("OK"), QStringLiteral("minore o uguale a zero"));
        u.compila(f->SpinEditIMPORTO, QStringLiteral("0"));
        u.clicca(QStringLiteral("Conferma"));
        u.rispondi(QStringLiteral("OK"), QStringLiteral("Data di registrazione non valida"));
        u.compila(f->SpinEditIMPORTO, QStringLiteral("150,5"));
        u.clicca(QStringLiteral("Conferma"));
        EXPECT_TRUE(u.attendiRisposte()) << detti();
        // mid(1) skips the box raised by the date field, leaving the two refusals of the
        // confirmation in the order they appeared.
        EXPECT_EQ(testiDa(da).mid(1),
                  (QStringList{"Impossibile inserire un movimento in contabilità con importo minore o uguale a zero.",
                               "Data di registrazione non valida. Impossibile inserire il movimento in contabilità."}));
        EXPECT_TRUE(f->isVisible());
        // Only the date is typed again: a refusal keeps the dialog open with its contents, so the
        // 150,5 entered earlier is what gets booked.
        u.compila(f->DateEditDATA, QStringLiteral("03/06/2018"));
        u.fotografa(QStringLiteral("movimento-guidato"));
        u.clicca(QStringLiteral("Conferma"));
      },
      QStringLiteral("Registrazione movimento guidato"));
  ASSERT_TRUE(menuGriglia(pagina->GridCRONOLOGICO, {QStringLiteral("Movimento guidato"), QStringLiteral("Apporto personale")}));
  ASSERT_TRUE(u.attendiRisposte()) << detti();
  ASSERT_TRUE(aperto);
  // One entry of two lines, numbered 5 after the year's four: cash receives 150.50 and 02.03.06 is
  // the other side.
  EXPECT_EQ(movimenti(QStringLiteral("ANNO = 2018 AND NUMERO > 4")),
            (QStringList{"5.1 01.01.01 DARE 150.50", "5.2 02.03.06 AVERE 150.50"}));
  bilanciati();

  // Cancelled: nothing written.
  u.quandoAppare([&] { u.clicca(QStringLiteral("Annulla")); }, QStringLiteral("Registrazione movimento guidato"));
  ASSERT_TRUE(menuGriglia(pagina->GridCRONOLOGICO, {QStringLiteral("Movimento guidato"), QStringLiteral("Versamento in banca")}));
  ASSERT_TRUE(u.attendiRisposte()) << detti();
  EXPECT_EQ(righeGiornale(), 10);

  // The chart's only bank account deleted in the chart of accounts: kinds 1 and 2 say
  // so and cannot be confirmed.
  u.quandoAppare(
      [&] {
        // The account is removed through the chart's own dialog, not with SQL, so the program goes
        // through its normal deletion, question included.
        auto* albero = u.finestra()->findChild<QTreeWidget*>(QStringLiteral("TreeListPIANODEICONTI"));
        ASSERT_NE(albero, nullptr);
        ASSERT_GT(albero->topLevelItemCount(), 0);
        // An item inside a collapsed branch has no visible row for the context menu to open on, so
        // the branches are expanded first.
        apriRami(albero);
        // The item text goes on after the code, hence the match on its start, and accounts lie
        // below the top level, hence the recursive search. Exactly one hit is required before
        // anything is deleted.
        const QList<QTreeWidgetItem*> banca =
            albero->findItems(QStringLiteral("01.02.01"), Qt::MatchStartsWith | Qt::MatchRecursive);
        ASSERT_EQ(banca.size(), 1);
        const QModelIndex i = albero->indexFromItem(banca.first());
        u.rispondi(QStringLiteral("OK"), QStringLiteral("Cancellazione del "));
        u.menuContestuale(albero, i, {QStringLiteral("Elimina")});
        EXPECT_TRUE(u.attendiRisposte()) << detti();
        u.clicca(QStringLiteral("Chiudi"));
      },
      QStringLiteral("Piano dei conti"));
  ASSERT_TRUE(u.menu(pianoDeiConti()));
  ASSERT_TRUE(u.attendiRisposte()) << detti();
  // Makes sure that no account under 01.02 is left; otherwise the dialog would still have a bank
  // to offer and the check below would mean nothing.
  ASSERT_EQ(valore(QStringLiteral("SELECT COUNT(*) FROM PIANODEICONTI WHERE CODICEALFA LIKE '01.02.%'")).toInt(), 0);
  const qsizetype da = u.messaggi().size();
  u.rispondi(QStringLiteral("OK"), QStringLiteral("Non sono presenti banche"));
  // Starts as false so that a handler that never ran fails the check after the dialog has closed.
  // The button can be read only while the window exists.
  bool disabilitato = false;
  u.quandoAppare(
      [&] {
        disabilitato = !u.finestra()->findChild<QPushButton*>(QStringLiteral("ButtonOK"))->isEnabled();
        u.clicca(QStringLiteral("Annulla"));
      },
      QStringLiteral("Registrazione movimento guidato"));
  ASSERT_TRUE(menuGriglia(pagina->GridCRONOLOGICO, {QStringLiteral("Movimento guidato"), QStringLiteral("Prelevamento da banca")}));
  ASSERT_TRUE(u.attendiRisposte()) << detti();
  EXPECT_TRUE(disabilitato);
  EXPECT_EQ(testiDa(da),
            QStringList{"Non sono presenti banche all'interno del piano dei conti. Impossibile registrare il movimento."});
  EXPECT_EQ(righeGiornale(), 10);
}

TEST_P(PercorsoEditori, SpeseNonFatturateDigitate) {
  ContabilitaOrdinariaForm* pagina = contabilita(QStringLiteral("Registro movimenti cronologico"));
  ASSERT_NE(pagina, nullptr) << detti();
  bool aperto = false;
  // Filled inside the handler from the dialog's own field, because the form is not available to
  // the checks after the menu call returns.
  qint64 ultimo = 0;
  u.quandoAppare(
      [&] {
        auto* f = qobject_cast<accounting::RegistraSpeseForm*>(u.finestra());
        ASSERT_NE(f, nullptr);
        aperto = true;
        QTableWidget* g = f->GridSPESE;
        // Types through the cell's editor instead of setting the item text, so the formatting and
        // account lookup that follow an edit really take place.
        const auto cella = [&](int r, int c, const QString& testo) {
          EXPECT_TRUE(u.scriviCella(g, g->model()->index(r, c), testo)) << r << "," << c;
        };
        EXPECT_EQ(f->windowTitle(), QStringLiteral("Registrazione pagamento spese non fatturate"));
        // The grid opens with twenty lines ready. Only the first has a date; another gets its own
        // when an amount is entered on it.
        EXPECT_EQ(g->rowCount(), 20);
        EXPECT_EQ(g->item(0, 0)->text(), QStringLiteral("30/11/2018"));  // today
        EXPECT_TRUE(g->item(1, 0)->text().isEmpty());
        EXPECT_EQ(f->ImageComboBoxCONTO->itemData(0).toString(), QStringLiteral("01.01.01"));
        // The bank is located by its account code and then chosen by the text it shows, so the
        // test does not depend on its position in the list.
        u.scegli(f->ImageComboBoxCONTO, f->ImageComboBoxCONTO->itemText(f->ImageComboBoxCONTO->findData(QStringLiteral("01.02.01"))));
        EXPECT_EQ(f->ImageComboBoxCONTO->currentData().toString(), QStringLiteral("01.02.01"));
        cella(0, 1, QStringLiteral("Francobolli"));
        // Six digits without dots are turned into 03.01.01, and the account's name is filled in
        // beside them.
        cella(0, 2, QStringLiteral("030101"));
        EXPECT_EQ(g->item(0, 2)->text(), QStringLiteral("03.01.01"));
        EXPECT_EQ(g->item(0, 3)->text(), QStringLiteral("Acquisti di beni e servizi"));
        cella(0, 4, QStringLiteral("10"));
        // The second line takes the date of the first once its amount is typed; "." is the
        // decimal comma in the amounts only, the codes keep their dots.
        cella(1, 2, QStringLiteral("03.01.01"));
        cella(1, 4, QStringLiteral("1234.5"));
        EXPECT_EQ(g->item(1, 0)->text(), QStringLiteral("30/11/2018"));
        EXPECT_EQ(g->item(1, 4)->text(), QStringLiteral("1.234,50"));
        // A line of 0 is not used; a code of four characters stays as typed and finds no account.
        cella(2, 2, QStringLiteral("03.01.01"));
        // The zero is cleared from the cell and the line does not count as used, although it has
        // an account. It gets no entry and no number.
        cella(2, 4, QStringLiteral("0"));
        EXPECT_TRUE(g->item(2, 4)->text().isEmpty());
        cella(3, 2, QStringLiteral("0203"));
        cella(3, 4, QStringLiteral("4"));
        EXPECT_EQ(g->item(3, 2)->text(), QStringLiteral("0203"));
        EXPECT_TRUE(g->item(3, 3)->text().isEmpty());
        u.fotografa(QStringLiteral("spese-non-fatturate"));
        // Remembers how many boxes have been shown, so that testiDa(da) returns only the later
        // ones and the check after the second attempt can prove that no other box appeared.
        const qsizetype da = u.messaggi().size();
        u.rispondi(QStringLiteral("OK"), QStringLiteral("E' necessario selezionare un conto esistente."));
        u.clicca(QStringLiteral("Registra"));
        EXPECT_TRUE(u.attendiRisposte()) << detti();
        EXPECT_EQ(testiDa(da), QStringList{"Registrazione non corretta. E' necessario selezionare un conto esistente."});
        EXPECT_TRUE(f->isVisible());
        // Nothing is written when one line is wrong: the first two lines are complete, yet the
        // journal still has its eight rows.
        EXPECT_EQ(righeGiornale(), 8);
        // Correcting the one bad code is enough; the other lines stayed in the grid and are
        // registered with it.
        cella(3, 2, QStringLiteral("03.01.01"));
        u.clicca(QStringLiteral("Registra"));
        EXPECT_EQ(u.messaggi().size(), da + 1) << detti();
        EXPECT_FALSE(f->isVisible());
        // Read after the dialog has closed but still inside the handler, where the form can be
        // reached. It holds the number of the last entry written.
        ultimo = f->nNumeroMovimentoInserito;
      },
      QStringLiteral("Registrazione pagamento spese non fatturate"));
  ASSERT_TRUE(menuGriglia(pagina->GridCRONOLOGICO,
                          {QStringLiteral("Movimento guidato"), QStringLiteral("Pagamento spese non fatturate")}));
  ASSERT_TRUE(u.attendiRisposte()) << detti();
  ASSERT_TRUE(aperto);
  // One entry a used line, after the year's four: 5, 6 and 7.
  EXPECT_EQ(ultimo, 7);
  // Each used line gives its own balanced entry, with the cost against the chosen bank. The
  // skipped zero line leaves no gap, so the fourth grid line becomes entry 7.
  EXPECT_EQ(movimenti(QStringLiteral("ANNO = 2018 AND NUMERO > 4")),
            (QStringList{"5.1 03.01.01 DARE 10.00", "5.2 01.02.01 AVERE 10.00", "6.1 03.01.01 DARE 1234.50",
                         "6.2 01.02.01 AVERE 1234.50", "7.1 03.01.01 DARE 4.00", "7.2 01.02.01 AVERE 4.00"}));
  bilanciati();
}

// Cost 1000 at 30 %: 300 a year, the fourth year capped at 100 (rate 10), a fifth
// refused. The demonstration's accounting year is 2018: the years run 2016 to 2019.
TEST_P(PercorsoEditori, CespiteConLeSueAnnualita) {
  ContabilitaOrdinariaForm* pagina = contabilita(QStringLiteral("Registro cespiti ammortizzabili"));
  ASSERT_NE(pagina, nullptr) << detti();
  // Set in the handler as soon as the editor opens, then used after it closes to find the same
  // asset in the tables.
  qint64 id = 0;
  u.quandoAppare(
      [&] {
        auto* f = qobject_cast<accounting::DettaglioCespiteForm*>(u.finestra());
        ASSERT_NE(f, nullptr);
        // A new asset is in the register as soon as its editor opens.
        EXPECT_EQ(f->TextEditDESCRIZIONE->text(), QStringLiteral("Nuovo cespite"));
        id = f->nIdCespite;
        ASSERT_GT(id, 0);
        EXPECT_EQ(valore(QStringLiteral("SELECT DESCRIZIONE FROM REGISTROCESPITI WHERE IDUNICO = ?"), {id}).toString(),
                  QStringLiteral("Nuovo cespite"));
        QTableWidget* g = f->GridANNUALITA;
        // Shared by refusals and insertions alike: the caller queues the box or dialog it expects
        // before calling this.
        const auto inserisci = [&] { EXPECT_TRUE(menuGriglia(g, {QStringLiteral("Inserisci annualità")})); };
        // Without cost, then without rate: refused with the Part's words.
        const qsizetype da = u.messaggi().size();
        // Two attempts, each with its own refusal: the first lacks the cost, the second has a cost
        // of 1000 but no rate. Neither gets as far as the dialog for the year.
        u.rispondi(QStringLiteral("OK"));
        inserisci();
        u.compila(f->SpinEditIMPORTO, QStringLiteral("1000"));
        u.rispondi(QStringLiteral("OK"));
        inserisci();
        EXPECT_TRUE(u.attendiRisposte()) << detti();
        EXPECT_EQ(testiDa(da),
                  (QStringList{"Per inserire una nuova annualità è necessario indicare l'importo del cespite indicato nella "
                               "fattura di acquisto.",
                               "Per inserire una nuova annualità è necessario indicare la percentuale di ammortamento."}));
        u.compila(f->TextEditDESCRIZIONE, QStringLiteral("Plotter A0"));
        u.compila(f->SpinEditPERCAMM, QStringLiteral("30"));
        u.compila(f->TextEditDATADOC, QStringLiteral("03/02/2016"));
        // The editor has no save step here: the description is already in the table while the
        // dialog is still open, and so is the document date below.
        EXPECT_EQ(valore(QStringLiteral("SELECT DESCRIZIONE FROM REGISTROCESPITI WHERE IDUNICO = ?"), {id}).toString(),
                  QStringLiteral("Plotter A0"));
        EXPECT_EQ(valore(QStringLiteral("SELECT DATADOC FROM REGISTROCESPITI WHERE IDUNICO = ?"), {id}).toDate(),
                  QDate(2016, 2, 3));
        // "Nuova annualità" proposes the accounting year and the asset's rate.
        const auto anno = [&](int a, bool conferma = true, const char* perc = "30") {
          u.quandoAppare(
              [&, a, conferma, perc] {
                auto* p = qobject_cast<accounting::GetDatiAnnualitaForm*>(u.finestra());
                ASSERT_NE(p, nullptr);
                EXPECT_EQ(p->SpinEditANNO->value(), 2018);
                EXPECT_EQ(p->SpinEditPERCAMM->value(), 30);
                u.compila(p->SpinEditANNO, QString::number(a));
                u.compila(p->SpinEditPERCAMM, QLatin1String(perc));
                u.clicca(conferma ? QStringLiteral("OK") : QStringLiteral("Annulla"));
              },
              QStringLiteral("Nuova annualità"));
          inserisci();
          EXPECT_TRUE(u.attendiRisposte()) << detti();
        };
        // Years may be entered before the accounting year and after it. The cancelled 2017 leaves
        // one row, and the loop then adds it for real.
        anno(2016);
        anno(2017, false);  // "Annulla" writes nothing
        EXPECT_EQ(g->rowCount(), 1);
        for (int a : {2017, 2018, 2019}) anno(a);
        const auto righe = [g] {
          QStringList l;
          for (int r = 0; r < g->rowCount(); ++r)
            l.append(g->item(r, 0)->text() + QLatin1Char(' ') + g->item(r, 1)->text() + QLatin1Char(' ') + g->item(r, 2)->text());
          return l;
        };
        // After three years 900,00 is set aside and 100,00 remains, less than the 300,00 that 30 %
        // would take. The row for 2019 gets the remainder and the rate it amounts to: 100 / 1000 =
        // 10 %.
        EXPECT_EQ(righe(), (QStringList{"2016 30,00 300,00", "2017 30,00 300,00", "2018 30,00 300,00", "2019 10,00 100,00"}));
        EXPECT_EQ(f->TextEditACCANTONATO->text(), QStringLiteral("1.000,00"));
        EXPECT_EQ(f->TextEditRESIDUO->text(), QStringLiteral("0,00"));
        u.fotografa(QStringLiteral("cespite"));
        const qsizetype dopo = u.messaggi().size();
        // No handler is queued for the year's dialog, because a residue of zero is refused before
        // that dialog would open.
        u.rispondi(QStringLiteral("OK"));
        inserisci();
        EXPECT_TRUE(u.attendiRisposte()) << detti();
        EXPECT_EQ(testiDa(dopo), QStringList{"Il cespite risulta essere completamente ammortizzato in quanto l'importo "
                                             "residuo è uguale a zero."});
        // Deleting the middle year (OK to the question) keeps the later years as they were.
        u.rispondi(QStringLiteral("OK"), QStringLiteral("Eliminare l'annualità selezionata?"));
        EXPECT_TRUE(u.menuContestuale(g, g->model()->index(1, 0), {QStringLiteral("Elimina annualità")}));
        EXPECT_TRUE(u.attendiRisposte()) << detti();
        // With 2017 gone the rows add up to 300 + 300 + 100 = 700, so 300,00 is left again. The
        // row of 2019 keeps its 10 % and is not raised to fill the gap.
        EXPECT_EQ(righe(), (QStringList{"2016 30,00 300,00", "2018 30,00 300,00", "2019 10,00 100,00"}));
        EXPECT_EQ(f->TextEditRESIDUO->text(), QStringLiteral("300,00"));
        // Overwriting 2018 at 40 % ("Sì") recomputes every year from its own rate: 300, 400, 100.
        u.quandoAppare(
            [&] {
              auto* p = qobject_cast<accounting::GetDatiAnnualitaForm*>(u.finestra());
              ASSERT_NE(p, nullptr);
              u.compila(p->SpinEditPERCAMM, QStringLiteral("40"));
              u.clicca(QStringLiteral("OK"));
            },
            QStringLiteral("Nuova annualità"));
        u.rispondi(QStringLiteral("Sì"), QStringLiteral("Una annualità di ammortamento per l'anno 2018 esiste già. Sovrascriverla?"));
        inserisci();
        EXPECT_TRUE(u.attendiRisposte()) << detti();
        EXPECT_EQ(righe(), (QStringList{"2016 30,00 300,00", "2018 40,00 400,00", "2019 10,00 100,00"}));
        // 1000 - 300 - 400 - 100 = 200. The new rate applies to 2018 alone, as 2019 stays at its
        // own 10 %.
        EXPECT_EQ(f->TextEditRESIDUO->text(), QStringLiteral("200,00"));
        u.clicca(QStringLiteral("Chiudi"));
      },
      QStringLiteral("Dettaglio cespite"));
  ASSERT_TRUE(menuGriglia(pagina->GridREGISTROCESPITI, {QStringLiteral("Appendi")}));
  ASSERT_TRUE(u.attendiRisposte()) << detti();
  ASSERT_GT(id, 0);
  EXPECT_EQ(valore(QStringLiteral("SELECT DESCRIZIONE FROM REGISTROCESPITI WHERE IDUNICO = ?"), {id}).toString(),
            QStringLiteral("Plotter A0"));
  // Three years remain stored: four were added, one was deleted, and overwriting 2018 replaced its
  // row instead of adding a second one.
  EXPECT_EQ(valore(QStringLiteral("SELECT COUNT(*) FROM REGISTROCESPITIANNUALITA WHERE IDCESPITE = ?"), {id}).toInt(), 3);
}

TEST_P(PercorsoEditori, CategorieDeiCespiti) {
  ContabilitaOrdinariaForm* pagina = contabilita(QStringLiteral("Registro cespiti ammortizzabili"));
  ASSERT_NE(pagina, nullptr) << detti();
  // The trailing underscore keeps this flag from hiding the fixture's scelta(), which is called
  // below to reach the field's button.
  bool scelta_ = false;
  // The asset editor's "..." beside "Categoria" opens the list to choose from.
  u.quandoAppare(
      [&] {
        auto* cespite = qobject_cast<accounting::DettaglioCespiteForm*>(u.finestra());
        ASSERT_NE(cespite, nullptr);
        // The inner handler is queued while the asset editor is open, because the list appears on
        // top of it and has to be answered before the editor can go on.
        u.quandoAppare(
            [&] {
              auto* f = qobject_cast<accounting::CategorieCespitiForm*>(u.finestra());
              ASSERT_NE(f, nullptr);
              EXPECT_EQ(f->windowTitle(), QStringLiteral("Categorie cespiti ammortizzabili"));
              QTableWidget* g = f->GridCATEGORIE;
              // The list may already hold categories, so rows are counted from here: the two new
              // ones are at prima and prima + 1.
              const int prima = g->rowCount();
              for (const char* nome : {"Macchine d'ufficio", "Arredi"}) {
                EXPECT_TRUE(menuGriglia(g, {QStringLiteral("Appendi")}));
                // A new row must be both last and current, since the name is typed into the
                // current row.
                ASSERT_EQ(g->currentRow(), g->rowCount() - 1);
                EXPECT_TRUE(u.scriviCella(g, g->model()->index(g->currentRow(), 0), QString::fromUtf8(nome)));
              }
              EXPECT_EQ(g->rowCount(), prima + 2);
              // Checked while the list is still open: the names are stored as they are typed,
              // without waiting for the confirmation.
              EXPECT_EQ(valore(QStringLiteral("SELECT COUNT(*) FROM CATEGORIECESPITI WHERE DESCRIZIONE IN ('Arredi', "
                                              "'Macchine d''ufficio')"))
                            .toInt(),
                        2);
              // Deleting asks first ("Annulla" keeps the row).
              u.rispondi(QStringLiteral("Annulla"), QStringLiteral("Eliminare il record selezionato?"));
              EXPECT_TRUE(u.menuContestuale(g, g->model()->index(prima, 0), {QStringLiteral("Elimina")}));
              EXPECT_TRUE(u.attendiRisposte()) << detti();
              EXPECT_EQ(g->rowCount(), prima + 2);
              u.fotografa(QStringLiteral("categorie-cespiti"));
              // The chosen row is the answer.
              u.cliccaCella(g, g->model()->index(prima + 1, 0));
              u.clicca(QStringLiteral("Conferma"));
              scelta_ = true;
            },
            QStringLiteral("Categorie cespiti ammortizzabili"));
        u.clicca(scelta(cespite->ButtonEditCATEGORIA));
        EXPECT_TRUE(u.attendiRisposte()) << detti();
        EXPECT_EQ(cespite->ButtonEditCATEGORIA->text(), QStringLiteral("Arredi"));
        u.clicca(QStringLiteral("Chiudi"));
      },
      QStringLiteral("Dettaglio cespite"));
  ASSERT_TRUE(menuGriglia(pagina->GridREGISTROCESPITI, {QStringLiteral("Appendi")}));
  ASSERT_TRUE(u.attendiRisposte()) << detti();
  ASSERT_TRUE(scelta_);
  // The asset never got a description of its own, so it is found by the one given to new assets.
  EXPECT_EQ(valore(QStringLiteral("SELECT CATEGORIA FROM REGISTROCESPITI WHERE DESCRIZIONE = 'Nuovo cespite'")).toString(),
            QStringLiteral("Arredi"));
  // In management mode nothing is chosen. No window opens the list that way: the
  // asset editor is its only way in, in choose mode.
  accounting::CategorieCespitiForm g(shared::MainForm()->SessionDATA, true);
  // The form is never shown, so isVisible() would be false for any of its buttons. isVisibleTo()
  // tells whether this one would appear along with the form.
  EXPECT_FALSE(g.ButtonOK->isVisibleTo(&g));
  EXPECT_EQ(g.ButtonANNULLA->text(), QStringLiteral("Chiudi"));
}

// "Appendi" of a purchase document on the accounting page: the supplier is chosen in
// the editor, whatever subject the main window's list stands on.
TEST_P(PercorsoEditori, AppendiAcquistoLasciaScegliereIlFornitore) {
  // Requires a current subject in the main list. Without one, an empty supplier field in the
  // editor would not prove that the list is ignored.
  ASSERT_TRUE(shared::MainForm()->TableSOGGETTI.currentKey() > 0);
  ContabilitaOrdinariaForm* pagina = contabilita(QStringLiteral("Registro I.V.A. acquisti"));
  ASSERT_NE(pagina, nullptr) << detti();
  // Both flags start as false and are set only from the widgets found, so a missing button or
  // field, or a dialog that never opened, fails the test.
  bool scelta = false, intestazioneVuota = false;
  u.quandoAppare(
      [&] {
        QWidget* d = u.finestra();
        auto* seleziona = d->findChild<QWidget*>(QStringLiteral("ButtonSELEZIONAFORNITORE"));
        auto* nuovo = d->findChild<QWidget*>(QStringLiteral("ButtonNUOVOFORNITORE"));
        auto* intestazione = d->findChild<QLineEdit*>(QStringLiteral("ButtonEditINTESTAZIONE"));
        scelta = seleziona && nuovo && seleziona->isVisible() && seleziona->isEnabled() && nuovo->isVisible() &&
                 nuovo->isEnabled();
        intestazioneVuota = intestazione && intestazione->text().trimmed().isEmpty();
        // Left by cancelling, so that looking at the new document does not add it to the archive.
        u.clicca(QStringLiteral("Annulla"));
      },
      QStringLiteral("Dettaglio fattura passiva"));
  ASSERT_TRUE(menuGriglia(pagina->GridIVAACQUISTI, {QStringLiteral("Appendi")}));
  ASSERT_TRUE(u.attendiRisposte()) << detti();
  EXPECT_TRUE(scelta);
  EXPECT_TRUE(intestazioneVuota);
}

// The passive-document editor as the windows open it: of the mode asked, on the
// subject current in the list for a new document ("Appendi" of the card's documents),
// on the document for its row's double click, on a copy for the accounting page's
// "Duplica". The demonstration's supplier ENERGIA TIRRENA S.P.A. has one invoice.
TEST_P(PercorsoEditori, EditoriPassiviDalleAzioniDelRecord) {
  shell::MainForm& f = programma->main();
  auto* elenco = f.findChild<QLineEdit*>(QStringLiteral("TextEditRICERCAVELOCE"));
  ASSERT_NE(elenco, nullptr);
  // Taken before any editor is opened and compared at the very end: the new documents and the copy
  // are all cancelled, so the count must not change.
  const int documenti = valore(QStringLiteral("SELECT COUNT(*) FROM FATTURE")).toInt();
  struct Visto {
    QString oggetto, titolo, fornitore;
  };
  // The editor read, then left without saving ("Chiudi" on a saved document asks first).
  const auto atteso = [&](Visto* v, bool chiede) {
    // The handler runs after this lambda has returned, so it captures the pointer and the flag by
    // value; references to the parameters would no longer be valid by then.
    u.quandoAppare(
        [this, v, chiede] {
          QWidget* d = u.finestra();
          // The object name tells which of the two editors was opened, which the title alone would
          // not show.
          v->oggetto = d->objectName();
          v->titolo = d->windowTitle();
          v->fornitore = d->findChild<QLineEdit*>(QStringLiteral("ButtonEditINTESTAZIONE"))->text();
          // The question comes up when "Chiudi" is clicked, so its answer has to be waiting
          // already. A new document is left with "Annulla", for which no answer is queued.
          if (chiede) u.rispondi(QStringLiteral("OK"), QStringLiteral("Chiudere senza salvare le eventuali modifiche apportate?"));
          u.clicca(chiede ? QStringLiteral("Chiudi") : QStringLiteral("Annulla"));
        },
        QStringLiteral("Dettaglio"));
  };
  const auto controlla = [&](const Visto& v, const char* oggetto, const char* titolo) {
    SCOPED_TRACE(titolo);
    EXPECT_EQ(v.oggetto, QLatin1String(oggetto));
    EXPECT_EQ(v.titolo, QString::fromUtf8(titolo));
    EXPECT_TRUE(v.fornitore.contains(QStringLiteral("ENERGIA TIRRENA"))) << v.fornitore.toStdString();
  };
  // The supplier found in the list, its documents' tab.
  const auto documentiDelFornitore = [&]() -> QAbstractItemView* {
    // Each failed step returns a null pointer, because a lambda with a return value cannot use
    // ASSERT. The callers check the result and print the driver's messages.
    if (!u.clicca(QStringLiteral("Anagrafica clienti"), u.senzaTesto(QStringLiteral("NavBarMAIN")))) return nullptr;
    if (!u.compila(elenco, QStringLiteral("ENERGIA"), false)) return nullptr;
    // The list follows the typed text with a delay. Opening the documents before the supplier, key
    // 182, is current would show those of another subject.
    if (!testsupport::attendiFinche([&] { return shared::MainForm()->TableSOGGETTI.currentKey() == 182; }, 5000)) return nullptr;
    if (!u.clicca(QStringLiteral("Fatture e preventivi"))) return nullptr;
    return u.griglia(QStringLiteral("Tipo documento"));
  };
  // A new invoice: "Appendi", the kind chosen.
  const auto nuovo = [&](const QString& tipo, Visto* v) {
    // Two windows follow each other: the choice of the kind, then the editor. Both handlers are
    // queued before "Appendi", which the search is limited to the toolbar to find.
    u.quandoAppare([&] { u.clicca(tipo); }, QStringLiteral("Selezionare il tipo di documento"));
    atteso(v, false);
    return u.clicca(QStringLiteral("Appendi"), f.findChild<QWidget*>(QStringLiteral("ToolBarMAIN"))) && u.attendiRisposte();
  };

  QAbstractItemView* griglia = documentiDelFornitore();
  ASSERT_NE(griglia, nullptr) << detti();
  Visto appeso, aperto, copia, nota;
  ASSERT_TRUE(nuovo(QStringLiteral("Fattura passiva"), &appeso)) << detti();
  controlla(appeso, "DettaglioFatturaPassivaForm", "Dettaglio fattura passiva");
  // Still the supplier's one invoice: the editor just cancelled left nothing behind, and row 0 is
  // surely the document to open.
  ASSERT_EQ(griglia->model()->rowCount(), 1);
  atteso(&aperto, true);
  ASSERT_TRUE(u.doppioClicCella(griglia, griglia->model()->index(0, 1)));
  ASSERT_TRUE(u.attendiRisposte()) << detti();
  controlla(aperto, "DettaglioFatturaPassivaForm", "Dettaglio fattura passiva");

  ContabilitaOrdinariaForm* pagina = contabilita(QStringLiteral("Registro I.V.A. acquisti"));
  ASSERT_NE(pagina, nullptr) << detti();
  const QModelIndex energia = cellaCon(pagina->GridIVAACQUISTI, QStringLiteral("ENERGIA TIRRENA"));
  ASSERT_TRUE(energia.isValid());
  // The question comes before the editor with the copy, so the answer and the reader are both
  // queued before the menu is used.
  u.rispondi(QStringLiteral("OK"), QStringLiteral("Duplicare la fattura selezionata?"));
  atteso(&copia, false);
  ASSERT_TRUE(u.menuContestuale(pagina->GridIVAACQUISTI, energia, {QStringLiteral("Duplica")}));
  ASSERT_TRUE(u.attendiRisposte()) << detti();
  controlla(copia, "DettaglioFatturaPassivaForm", "Dettaglio fattura passiva [DUPLICAZIONE]");

  // In the cash-book mode a supplier's credit note has the cash book's editor.
  ASSERT_TRUE(u.clicca(QStringLiteral("Prima nota"), f.findChild<QWidget*>(QStringLiteral("ToolBarMAIN"))));
  // Waits until the mode is stored, as the kind of editor opened next depends on it.
  ASSERT_TRUE(testsupport::attendiFinche([&] { return valore(QStringLiteral("SELECT PRIMANOTA FROM PARAMETRI")).toBool(); }));
  // The grid is looked up again after the visit to the accounting page and the change of mode, not
  // reused through the earlier pointer.
  griglia = documentiDelFornitore();
  ASSERT_NE(griglia, nullptr) << detti();
  ASSERT_TRUE(nuovo(QStringLiteral("Nota di credito"), &nota)) << detti();
  controlla(nota, "DettaglioFatturaPassivaPrimaNotaForm", "Dettaglio nota di credito da fornitore");
  EXPECT_EQ(valore(QStringLiteral("SELECT COUNT(*) FROM FATTURE")).toInt(), documenti);
}

// The practice side in the cash book: an advance among a practice's expenses, passed
// to the accounts, opens kind 7 with the expense's date and amount; the date's year
// has its counters, so the accounting year follows it. The demonstration keeps the
// counters of 2018 only: those of 2019 are added in their table and the cash book
// moved to 2019, so the advance of today, 30 November 2018, brings the year back.
TEST_P(PercorsoEditori, SpesaAnticipataInPrimaNota) {
  shell::MainForm& f = programma->main();
  QWidget* barra = f.findChild<QWidget*>(QStringLiteral("ToolBarMAIN"));
  // Two controls bear the text "Prima nota": the one in the toolbar switches the mode, the one in
  // the navigation bar, clicked later, opens the page. The container given to the click tells them
  // apart.
  ASSERT_TRUE(u.clicca(QStringLiteral("Prima nota"), barra));
  ASSERT_TRUE(testsupport::attendiFinche([&] { return valore(QStringLiteral("SELECT PRIMANOTA FROM PARAMETRI")).toBool(); }));
  ASSERT_TRUE(nuovoAnnoContabile(2019)) << detti();
  u.quandoAppare(
      [&] {
        auto* banche = qobject_cast<accounting::pagine::ArchivioBancheForm*>(u.finestra());
        ASSERT_NE(banche, nullptr);
        u.scegli(banche->cxLookupComboBoxBANCHE, QStringLiteral("Banca n. 2"));
        // The second bank gets a name of its own so that the list in the movement dialog can show
        // whether it uses these names.
        u.compila(banche->campi.value(QStringLiteral("DESCESTESA")), QStringLiteral("Banca Due"));
        u.clicca(QStringLiteral("Chiudi"));
      },
      QStringLiteral("Tabella banche studio"));
  ASSERT_TRUE(u.menu({QStringLiteral("File"), QStringLiteral("Tabelle"), QStringLiteral("Contabilità"),
                      QStringLiteral("Prima nota"), QStringLiteral("Tabella banche ...")}));
  ASSERT_TRUE(u.attendiRisposte()) << detti();

  ASSERT_TRUE(u.clicca(QStringLiteral("Prima nota"), u.senzaTesto(QStringLiteral("NavBarMAIN"))));
  accounting::pagine::PaginaContabile* cassa = nullptr;
  ASSERT_TRUE(testsupport::attendiFinche([&] {
    // The cast gives null as long as another page is hosted, so the condition covers both the
    // arrival of the page and its becoming visible.
    cassa = qobject_cast<accounting::pagine::PaginaContabile*>(f.paginaOspitata());
    return cassa && cassa->isVisible();
  }));
  // The year's list opened, 2019 below 2018 taken with the keys.
  ASSERT_EQ(cassa->LookupComboBoxANNO->currentText(), QStringLiteral("2018"));
  ASSERT_EQ(cassa->LookupComboBoxANNO->itemText(cassa->LookupComboBoxANNO->currentIndex() + 1), QStringLiteral("2019"));
  ASSERT_TRUE(u.clicca(cassa->LookupComboBoxANNO));
  // The keyboard is used on the open list: one step down from 2018 reaches 2019, whose position
  // was checked just before.
  ASSERT_TRUE(u.premi(Qt::Key_Down) && u.premi(Qt::Key_Return));
  ASSERT_EQ(shared::AnnoContabile, 2019);

  // The register's first practice, an advance of 80 among its expenses.
  ASSERT_TRUE(u.cliccaCella(f.TreeListPRATICHE, f.TreeListPRATICHE->model()->index(0, 0)));
  ASSERT_TRUE(testsupport::attendiFinche(
      [&] { return f.foglioOspitato() && f.foglioOspitato()->windowTitle() == QStringLiteral("Registro pratiche"); }));
  auto* registro = f.foglioOspitato()->findChild<QAbstractItemView*>(QStringLiteral("GridREGISTROPRATICHE"));
  ASSERT_TRUE(registro && testsupport::attendiFinche([&] { return registro->model() && registro->model()->rowCount() > 0; }));
  const QModelIndex numero = u.cella(registro, QStringLiteral("Codice archivio"), QString());
  ASSERT_TRUE(numero.isValid());
  // Makes the first practice current, so that the expense added below belongs to it. Its archive
  // number is kept for the description expected in the dialog.
  ASSERT_TRUE(u.cliccaCella(registro, registro->model()->index(0, numero.column())));
  const QString archivioPratica = registro->model()->index(0, numero.column()).data().toString();
  auto* spese = f.foglioOspitato()->findChild<QAbstractItemView*>(QStringLiteral("cxGridSPESEDBTableView1"));
  ASSERT_NE(spese, nullptr);
  const int righe = spese->model()->rowCount();
  ASSERT_TRUE(menuGriglia(spese, {QStringLiteral("Appendi ...")})) << detti();
  ASSERT_TRUE(testsupport::attendiFinche([&] { return spese->model()->rowCount() == righe + 1; }));
  const auto cella = [&](const char* colonna, const QString& testo) {
    // The cell is looked up again for each value, because a model index is not meant to be kept
    // across changes to the model.
    const QModelIndex i = u.cella(spese, QString::fromUtf8(colonna), QString());
    ASSERT_TRUE(i.isValid()) << colonna;
    EXPECT_TRUE(u.scriviCella(spese, i, testo)) << colonna;
  };
  cella("Tipo", QStringLiteral("Anticipazione"));
  EXPECT_EQ(u.cella(spese, QStringLiteral("Data"), QString()).data().toString(), QStringLiteral("30/11/2018"));
  cella("Quantità", QStringLiteral("1"));
  cella("Importo unitario", QStringLiteral("80"));
  // Quantity 1 times unit price 80 is worked out by the grid; the total was not typed, and it is
  // the amount the dialog must propose.
  EXPECT_EQ(u.cella(spese, QStringLiteral("Importo totale"), QString()).data().toString(), QStringLiteral("80,00"));
  bool visto = false;
  u.quandoAppare(
      [&] {
        auto* d = qobject_cast<accounting::RegistrazioneMovimentoGuidatoForm*>(u.finestra());
        ASSERT_NE(d, nullptr);
        visto = true;
        EXPECT_EQ(d->TextEditDESCRIZIONE->text(),
                  QStringLiteral("Spese anticipate per conto del cliente (pratica ") + archivioPratica + QLatin1Char(')'));
        EXPECT_EQ(d->DateEditDATA->date(), QDate(2018, 11, 30));
        EXPECT_EQ(d->SpinEditIMPORTO->text(), QStringLiteral("80,00"));
        QComboBox* conti = d->ImageComboBoxBANCA;
        ASSERT_GE(conti->count(), 3);
        // The accounts are the cash book's, not those of the chart. The second bank shows its new
        // name, while the first keeps the default one.
        EXPECT_EQ((QStringList{conti->itemText(0), conti->itemText(1), conti->itemText(2)}),
                  (QStringList{"Cassa", "Banca n. 1", "Banca Due"}));
        u.scegli(conti, QStringLiteral("Banca Due"));
        u.fotografa(QStringLiteral("spesa-anticipata"));
        u.clicca(QStringLiteral("Conferma"));
      },
      QStringLiteral("Registrazione movimento guidato"));
  ASSERT_TRUE(menuGriglia(spese, {QStringLiteral("Passa spesa esente in contabilità ...")}));
  ASSERT_TRUE(u.attendiRisposte()) << detti();
  ASSERT_TRUE(visto);
  // The page was on 2019; the expense dated 30 November 2018 brings the accounting year back,
  // since the counters of 2018 exist.
  EXPECT_EQ(shared::AnnoContabile, 2018);
  // The amount is an outflow, hence negative, and stands in the third column, that of the bank
  // chosen; the other two stay at zero.
  EXPECT_EQ(righePrimaNota(QStringLiteral("DESCRIZIONE LIKE ?"), {QStringLiteral("Spese anticipate per conto del cliente%")}),
            QStringList{"30/11/2018 0.00 0.00 -80.00"});
}

// A date typed over a practice's expense cell stays as typed; one that is no date is
// refused by a real box and the cell keeps the last good one.
TEST_P(PercorsoEditori, DataDigitataNellaCellaDellaSpesa) {
  shell::MainForm& f = programma->main();
  ASSERT_TRUE(u.cliccaCella(f.TreeListPRATICHE, f.TreeListPRATICHE->model()->index(0, 0)));
  ASSERT_TRUE(testsupport::attendiFinche(
      [&] { return f.foglioOspitato() && f.foglioOspitato()->windowTitle() == QStringLiteral("Registro pratiche"); }));
  auto* registro = f.foglioOspitato()->findChild<QAbstractItemView*>(QStringLiteral("GridREGISTROPRATICHE"));
  ASSERT_TRUE(registro && testsupport::attendiFinche([&] { return registro->model() && registro->model()->rowCount() > 0; }));
  ASSERT_TRUE(u.cliccaCella(registro, registro->model()->index(0, 0)));
  auto* spese = f.foglioOspitato()->findChild<QAbstractItemView*>(QStringLiteral("cxGridSPESEDBTableView1"));
  ASSERT_NE(spese, nullptr);
  const int righe = spese->model()->rowCount();
  ASSERT_TRUE(menuGriglia(spese, {QStringLiteral("Appendi ...")})) << detti();
  ASSERT_TRUE(testsupport::attendiFinche([&] { return spese->model()->rowCount() == righe + 1; }));
  // A function and not a stored index, so every use finds the cell as it is after the previous
  // edit.
  const auto data = [&] { return u.cella(spese, QStringLiteral("Data"), QString()); };
  ASSERT_TRUE(data().isValid());
  EXPECT_TRUE(u.scriviCella(spese, data(), QStringLiteral("08/02/2018")));
  EXPECT_EQ(data().data().toString(), QStringLiteral("08/02/2018"));
  // The box quotes the text as typed. Its answer is queued first because the box appears while the
  // cell's editor is being closed.
  u.rispondi(QStringLiteral("OK"), QStringLiteral("«31/02/2018» non è una data valida"));
  EXPECT_TRUE(u.scriviCella(spese, data(), QStringLiteral("31/02/2018")));
  EXPECT_TRUE(u.attendiRisposte()) << detti();
  // The refused text does not replace the value or empty the cell: the date entered before it is
  // still there.
  EXPECT_EQ(data().data().toString(), QStringLiteral("08/02/2018"));
}

// The movements of one document, from the purchase tab's pop-up: the demonstration's
// invoice of ENERGIA TIRRENA S.P.A. was booked in one entry of two lines, 104,92 on the
// suspended costs and on the supplier.
TEST_P(PercorsoEditori, RiepilogoMovimentiDiUnDocumento) {
  ContabilitaOrdinariaForm* pagina = contabilita(QStringLiteral("Registro I.V.A. acquisti"));
  ASSERT_NE(pagina, nullptr) << detti();
  const QModelIndex energia = cellaCon(pagina->GridIVAACQUISTI, QStringLiteral("ENERGIA TIRRENA"));
  ASSERT_TRUE(energia.isValid());
  bool visto = false;
  u.quandoAppare(
      [&] {
        auto* f = qobject_cast<accounting::RiepilogoMovimentiForm*>(u.finestra());
        ASSERT_NE(f, nullptr);
        visto = true;
        // One top-level item per entry, with the entry's lines as its children. Column 0 holds the
        // text, column 1 the first side's amount and column 2 the side of a credit line.
        ASSERT_EQ(f->TreeListMOVIMENTI->topLevelItemCount(), 1);
        QTreeWidgetItem* e = f->TreeListMOVIMENTI->topLevelItem(0);
        EXPECT_EQ(e->text(0), QStringLiteral("02/10/2018 - Ricevimento fattura prot. n. 1 del 02/10/2018 (ENERGIA TIRRENA S.P.A.)"));
        ASSERT_EQ(e->childCount(), 2);
        EXPECT_EQ(e->child(0)->text(0), QStringLiteral("Fatture passive da pagare (costi sospesi)"));
        EXPECT_EQ(e->child(0)->text(1), QStringLiteral("104,92"));
        EXPECT_EQ(e->child(1)->text(0), QStringLiteral("ENERGIA TIRRENA S.P.A."));
        EXPECT_EQ(e->child(1)->text(2), QStringLiteral("AVERE"));
        EXPECT_TRUE(f->ModificaMovimento->isVisible());
        u.fotografa(QStringLiteral("riepilogo-movimenti"));
        u.clicca(QStringLiteral("Chiudi"));
      },
      QStringLiteral("Riepilogo movimenti contabili"));
  ASSERT_TRUE(u.menuContestuale(pagina->GridIVAACQUISTI, energia, {QStringLiteral("Visualizza movimenti contabili ...")}));
  ASSERT_TRUE(u.attendiRisposte()) << detti();
  ASSERT_TRUE(visto);
}

// The payment of the demonstration's unpaid invoice of ENERGIA TIRRENA S.P.A. (86,00 of
// electricity on 03.03.04 and 18,92 of VAT, 104,92 to pay) from its editor's
// "Pagamento", in double entry: typed above what is due, the amount stays within it;
// 100,50 paid by bank is booked at once on the invoice's date. Ratio 100,50 / 104,92:
// cost 86,00 x r = 82,38 and VAT 18,92 x r = 18,12 against the bank, then the supplier
// against the suspended costs for the amount.
TEST_P(PercorsoEditori, PagamentoInPartitaDoppia) {
  ContabilitaOrdinariaForm* pagina = contabilita(QStringLiteral("Registro I.V.A. acquisti"));
  ASSERT_NE(pagina, nullptr) << detti();
  const QModelIndex energia = cellaCon(pagina->GridIVAACQUISTI, QStringLiteral("ENERGIA TIRRENA"));
  ASSERT_TRUE(energia.isValid());
  // The invoice's editor, its "Pagamento" and there `azione`.
  const auto paga = [&](std::function<void(accounting::PagamentoFatturaForm*)> azione) {
    u.quandoAppare(
        [&] {
          u.quandoAppare(
              [&] {
                auto* d = qobject_cast<accounting::PagamentoFatturaForm*>(u.finestra());
                ASSERT_NE(d, nullptr);
                EXPECT_EQ(d->windowTitle(), QStringLiteral("Pagamento fattura passiva"));
                azione(d);
              },
              QStringLiteral("Pagamento fattura passiva"));
          u.clicca(QStringLiteral("Pagamento"));
          EXPECT_TRUE(u.attendiRisposte()) << detti();
        },
        QStringLiteral("Dettaglio fattura passiva"));
    // Returns a bool so that the caller can assert on it. The payment is finished when it does,
    // since attendiRisposte waits for both handlers.
    return u.menuContestuale(pagina->GridIVAACQUISTI, energia, {QStringLiteral("Dettagli fattura")}) && u.attendiRisposte();
  };
  ASSERT_TRUE(paga([&](accounting::PagamentoFatturaForm* d) {
    auto* conti = d->findChild<QComboBox*>(QStringLiteral("ImageComboBoxCONTO"));
    auto* importo = d->findChild<QDoubleSpinBox*>(QStringLiteral("SpinEditIMPORTO"));
    ASSERT_TRUE(conti && importo);
    QStringList voci;
    for (int i = 0; i < conti->count(); ++i)
      voci << conti->itemText(i) + QStringLiteral(" = ") + conti->itemData(i).toString();
    // In double entry the choices are accounts of the chart, and the data of each item is the code
    // that ends up in the movement.
    EXPECT_EQ(voci, (QStringList{"01.01.01  Cassa = 01.01.01", "01.02.01  Banca c/c = 01.02.01"}));
    // The document allows 104,92 at most, so 500 cannot be entered. The good amount is then typed
    // over whatever the field kept.
    u.compila(importo, QStringLiteral("500"));
    EXPECT_LE(importo->value(), 104.92);
    u.compila(importo, QStringLiteral("100,50"));
    u.scegli(conti, QStringLiteral("01.02.01  Banca c/c"));
    u.fotografa(QStringLiteral("pagamento-partita-doppia"));
    u.clicca(QStringLiteral("Conferma"));
  })) << detti();
  // The two shares add up to the payment, 82.38 + 18.12 = 100.50, so the entry balances against
  // the bank.
  EXPECT_EQ(righe(2018, 5), (QStringList{"03.03.04 DARE 82.38", "02.01.01 DARE 18.12", "01.02.01 AVERE 100.50"}));
  // The row text says "cliente" for any subject, so the query on subject 182 further down is what
  // proves that this is the supplier. On 01.04.02, 104.92 - 100.50 = 4.42 remains suspended.
  EXPECT_EQ(righe(2018, 6), (QStringList{"cliente DARE 100.50", "01.04.02 AVERE 100.50"}));
  // One distinct date over both entries, and it is the invoice's, 2 October, not the current day.
  EXPECT_EQ(valore(QStringLiteral("SELECT COUNT(DISTINCT DATA) FROM MOVIMENTI WHERE ANNO = 2018 AND NUMERO IN (5, 6)")).toInt(), 1);
  EXPECT_EQ(valore(QStringLiteral("SELECT DISTINCT DATA FROM MOVIMENTI WHERE ANNO = 2018 AND NUMERO = 6")).toDate(),
            QDate(2018, 10, 2));
  EXPECT_EQ(valore(QStringLiteral("SELECT DISTINCT IDCLIENTEFORNITORE FROM MOVIMENTI WHERE ANNO = 2018 AND NUMERO = 6 AND "
                                  "SEGNO = 'DARE'")).toLongLong(),
            182);
  bilanciati();
}

// The same invoice paid in the cash-book mode: the cash book's columns to choose from,
// the whole 104,92 due paid from the second bank, one cash-book row of -104,92 on it.
TEST_P(PercorsoEditori, PagamentoInPrimaNota) {
  shell::MainForm& f = programma->main();
  ASSERT_TRUE(u.clicca(QStringLiteral("Prima nota"), f.findChild<QWidget*>(QStringLiteral("ToolBarMAIN"))));
  ASSERT_TRUE(u.clicca(QStringLiteral("Prima nota"), u.senzaTesto(QStringLiteral("NavBarMAIN"))));
  accounting::pagine::PaginaContabile* cassa = nullptr;
  ASSERT_TRUE(testsupport::attendiFinche([&] {
    cassa = qobject_cast<accounting::pagine::PaginaContabile*>(f.paginaOspitata());
    return cassa && cassa->isVisible();
  }));
  ASSERT_TRUE(u.clicca(QStringLiteral("Registro I.V.A. acquisti")));
  // The search runs in the cash-book page's own purchase grid, which is a different object from
  // the one on the double-entry page.
  const QModelIndex energia = cellaCon(cassa->GridIVAACQUISTI, QStringLiteral("ENERGIA TIRRENA"));
  ASSERT_TRUE(energia.isValid());
  bool pagato = false;
  u.quandoAppare(
      [&] {
        u.quandoAppare(
            [&] {
              QWidget* d = u.finestra();
              auto* conti = d->findChild<QComboBox*>(QStringLiteral("ImageComboBoxCONTO"));
              ASSERT_NE(conti, nullptr);
              QStringList voci;
              // Only the first three choices are compared by name and code; the count below covers
              // the rest of the list.
              for (int i = 0; i < 3; ++i) voci << conti->itemText(i) + QStringLiteral(" = ") + conti->itemData(i).toString();
              EXPECT_EQ(voci, (QStringList{"Cassa = CASSA", "Banca n. 1 = BANCA1", "Banca n. 2 = BANCA2"}));
              EXPECT_EQ(conti->count(), 6);
              // The whole amount due is proposed, so the test confirms it without typing.
              EXPECT_EQ(d->findChild<QDoubleSpinBox*>(QStringLiteral("SpinEditIMPORTO"))->value(), 104.92);
              u.scegli(conti, QStringLiteral("Banca n. 2"));
              u.fotografa(QStringLiteral("pagamento-prima-nota"));
              u.clicca(QStringLiteral("Conferma"));
              // Set last, so the flag is true only if no ASSERT above left the handler early.
              pagato = true;
            },
            QStringLiteral("Pagamento fattura passiva"));
        u.clicca(QStringLiteral("Pagamento"));
        EXPECT_TRUE(u.attendiRisposte()) << detti();
        u.clicca(QStringLiteral("Chiudi"));
      },
      QStringLiteral("Dettaglio fattura passiva"));
  ASSERT_TRUE(u.menuContestuale(cassa->GridIVAACQUISTI, energia, {QStringLiteral("Visualizza dettagli")}));
  ASSERT_TRUE(u.attendiRisposte()) << detti();
  ASSERT_TRUE(pagato);
  // A single row and no split between cost and VAT, unlike double entry. The negative amount is in
  // the third column, the second bank's, and 11 is the key of the demonstration's invoice.
  EXPECT_EQ(righePrimaNota(QStringLiteral("IDFATTURA = 11")), QStringList{"02/10/2018 0.00 0.00 -104.92"});
  EXPECT_TRUE(valore(QStringLiteral("SELECT DESCRIZIONE FROM PRIMANOTA WHERE IDFATTURA = 11")).toString().startsWith(
      QStringLiteral("Pagamento fattura n.")));
}

// Without an instantiation for this fixture the parameterised tests above would be defined but
// have no parameter to run with.
QUORLEN_SU_OGNI_MOTORE(PercorsoEditori);

}  // namespace
