// The accounting tables of the "File" menu as a studio edits them on the
// demonstration archive, on both engines: the VAT codes, the cash book's banks and
// descriptions. Entries of the tables' pop-ups, fields and cells typed, real boxes.
#include "PercorsoContabile.h"

#include "accounting/editori/PianoDeiContiForm.h"
#include "accounting/pagine/TabellePrimaNota.h"
#include "platform/pdf/TestoPdf.h"
#include "shared/griglie/VistaGriglia.h"

#include <QCheckBox>
#include <QComboBox>
#include <QDoubleSpinBox>
#include <QFileInfo>
#include <QLineEdit>
#include <QTableView>
#include <QTreeWidget>

namespace {

// Works through the table windows as a user would and compares what the widgets show with what the
// database then holds. In each test a callback is registered with quandoAppare under the title of
// the expected window, and only then does u.menu open that window; the callback acts inside it and
// ends by clicking Chiudi. Most SQL checks follow attendiRisposte, once the window is done with. A
// failed ASSERT inside a callback leaves only the callback, so flags such as visto, or the list of
// opened files, tell the test body that it really ran.
class PercorsoTabelle : public prova::PercorsoContabile {
 protected:
  // The row of a grid whose first column reads `testo`.
  static QModelIndex riga(QAbstractItemView* g, const QString& testo) {
    // Only column 0 of the top-level rows is compared, by its displayed text, and the first match
    // wins.
    for (int r = 0; r < g->model()->rowCount(); ++r)
      if (g->model()->index(r, 0).data().toString() == testo) return g->model()->index(r, 0);
    // No match gives an invalid index, which the caller must test with isValid() before opening a
    // menu on it.
    return {};
  }
};

TEST_P(PercorsoTabelle, TabellaCodiciIva) {
  // Counted before the window opens, so the checks do not depend on how many codes the archive
  // starts with: prima + 1 after the insertion, prima again after the deletion.
  const int prima = valore(QStringLiteral("SELECT COUNT(*) FROM TABELLAIVA")).toInt();
  const QStringList voce{QStringLiteral("File"), QStringLiteral("Tabelle"), QStringLiteral("Parcelle"),
                         QStringLiteral("Tabella codici I.V.A. ...")};
  bool visto = false;
  // The callback has to be in place before u.menu below opens the window it waits for.
  u.quandoAppare(
      [&] {
        QWidget* d = u.finestra();
        visto = true;
        EXPECT_EQ(d->windowTitle(), QStringLiteral("Tabella codici I.V.A."));
        auto* griglia = d->findChild<QTableView*>(QStringLiteral("GridTABELLAIVA"));
        ASSERT_NE(griglia, nullptr);
        EXPECT_TRUE(menuGriglia(griglia, {QStringLiteral("Nuovo Codice IVA")}));
        // The pop-up entry adds a row that starts as "New" with 22 per cent and the
        // CheckBoxRITACCONTO box ticked. The percentage is never typed here, so the 22 read from
        // the table later is this default, stored as it stood.
        auto* codice = d->findChild<QLineEdit*>(QStringLiteral("EditCODICEIVA"));
        EXPECT_EQ(codice->text(), QStringLiteral("New"));
        EXPECT_EQ(d->findChild<QDoubleSpinBox*>(QStringLiteral("SpinEditPERCENTUALE"))->value(), 22);
        EXPECT_TRUE(d->findChild<QCheckBox*>(QStringLiteral("CheckBoxRITACCONTO"))->isChecked());
        // A second new code while the first still is "New": moved to it, and told why.
        const qsizetype da = u.messaggi().size();
        // The answer is prepared ahead of the menu entry that raises the box, so that it is ready
        // when the box opens.
        u.rispondi(QStringLiteral("OK"));
        EXPECT_TRUE(menuGriglia(griglia, {QStringLiteral("Nuovo Codice IVA")}));
        EXPECT_TRUE(u.attendiRisposte()) << detti();
        // da is the message count before the second attempt, so the comparison covers what that
        // attempt added. A list of exactly one text also rules out a further box.
        EXPECT_EQ(testiDa(da), QStringList{"Modificare il codice del nuovo codice I.V.A. prima di inserirne un altro."});
        EXPECT_EQ(codice->text(), QStringLiteral("New"));
        // Replacing "New" gives the row its real key; the check after closing expects no row with
        // that placeholder to remain.
        u.compila(codice, QStringLiteral("5"));
        // The entry is picked by its description, but the table keeps a code: the query on
        // NATURAFATT below expects N2.2 for this text.
        u.scegli(d->findChild<QComboBox*>(QStringLiteral("ComboBoxNATURAFATT")), QStringLiteral("Non soggette - altri casi"));
        u.fotografa(QStringLiteral("tabella-codici-iva"));
        u.clicca(QStringLiteral("Chiudi"));
      },
      QStringLiteral("Tabella codici I.V.A."));
  ASSERT_TRUE(u.menu(voce));
  ASSERT_TRUE(u.attendiRisposte()) << detti();
  ASSERT_TRUE(visto);
  // One row more and not two: the refused second entry must leave nothing behind.
  EXPECT_EQ(valore(QStringLiteral("SELECT COUNT(*) FROM TABELLAIVA")).toInt(), prima + 1);
  EXPECT_EQ(valore(QStringLiteral("SELECT COUNT(*) FROM TABELLAIVA WHERE CODICEIVA = 'New'")).toInt(), 0);
  EXPECT_EQ(valore(QStringLiteral("SELECT PERCENTUALE FROM TABELLAIVA WHERE CODICEIVA = '5'")).toDouble(), 22);
  EXPECT_EQ(valore(QStringLiteral("SELECT NATURAFATT FROM TABELLAIVA WHERE CODICEIVA = '5'")).toString(), QStringLiteral("N2.2"));
  // Delete, after OK.
  u.quandoAppare(
      [&] {
        auto* griglia = u.finestra()->findChild<QTableView*>(QStringLiteral("GridTABELLAIVA"));
        ASSERT_NE(griglia, nullptr);
        // The window is opened a second time, so this also shows that the new code is read back
        // from the archive into the grid.
        EXPECT_EQ(griglia->model()->rowCount(), prima + 1);
        const QModelIndex cinque = riga(griglia, QStringLiteral("5"));
        ASSERT_TRUE(cinque.isValid());
        u.rispondi(QStringLiteral("OK"), QStringLiteral("Eliminare il codice IVA selezionato ?"));
        // The menu is opened on the row found by its code, not on whichever row is current, since
        // the entry deletes the row it is called for.
        EXPECT_TRUE(u.menuContestuale(griglia, cinque, {QStringLiteral("Elimina Codice IVA")}));
        EXPECT_TRUE(u.attendiRisposte()) << detti();
        u.clicca(QStringLiteral("Chiudi"));
      },
      QStringLiteral("Tabella codici I.V.A."));
  ASSERT_TRUE(u.menu(voce));
  ASSERT_TRUE(u.attendiRisposte()) << detti();
  // The two checks belong together: the count shows that a single row went, the search for '5'
  // that it was the right one.
  EXPECT_EQ(valore(QStringLiteral("SELECT COUNT(*) FROM TABELLAIVA")).toInt(), prima);
  EXPECT_EQ(valore(QStringLiteral("SELECT COUNT(*) FROM TABELLAIVA WHERE CODICEIVA = '5'")).toInt(), 0);
}

// The nature list of the electronic invoice follows today's date: on the demonstration's
// 30/11/2018 it offers all 25 natures, N2, N3 and N6 among them; from 1 January 2021
// those three give way to their sub-natures, 22 in all.
TEST_P(PercorsoTabelle, NatureDellaFatturaElettronicaSecondoLaData) {
  const QStringList voce{QStringLiteral("File"), QStringLiteral("Tabelle"), QStringLiteral("Parcelle"),
                         QStringLiteral("Tabella codici I.V.A. ...")};
  for (const QDate& oggi : {QDate(2018, 11, 30), QDate(2021, 6, 1)}) {
    SCOPED_TRACE(oggi.toString(Qt::ISODate).toStdString());
    // The date has to be set before the menu opens the window, because the list under test is the
    // one that window offers.
    shared::ImpostaOggi(oggi);
    // Declared inside the loop so that each pass starts from an empty list; kept across passes,
    // the sizes would add up to 25 + 22 = 47.
    QStringList codici;
    u.quandoAppare(
        [&] {
          auto* nature = u.finestra()->findChild<QComboBox*>(QStringLiteral("ComboBoxNATURAFATT"));
          ASSERT_NE(nature, nullptr);
          // The codes are held in the item data, whereas the visible text is a description, so the
          // data is what can be compared with N2 or N6.9.
          for (int i = 0; i < nature->count(); ++i) codici << nature->itemData(i).toString();
          if (oggi.year() == 2021) {
            // The list is dropped down for the picture only; Escape closes it again before Chiudi
            // is clicked.
            ASSERT_TRUE(u.clicca(nature));
            // The engine's name is part of the picture's name, so the run on one engine does not
            // overwrite the picture of the other.
            u.fotografa(QStringLiteral("nature-2021-") + motore());
            ASSERT_TRUE(u.premi(Qt::Key_Escape));
          }
          u.clicca(QStringLiteral("Chiudi"));
        },
        QStringLiteral("Tabella codici I.V.A."));
    ASSERT_TRUE(u.menu(voce));
    ASSERT_TRUE(u.attendiRisposte()) << detti();
    const bool dal2021 = oggi.year() >= 2021;
    EXPECT_EQ(codici.size(), dal2021 ? 22 : 25);
    for (const char* c : {"N2", "N3", "N6"}) EXPECT_EQ(codici.contains(QLatin1String(c)), !dal2021) << c;
    // Expected at both dates: the sub-natures are already offered in 2018 beside their parents,
    // and the later list is the same idea with the parents taken out.
    EXPECT_TRUE(codici.contains(QStringLiteral("N6.9")));
  }
}

// "Stampa tabella codici I.V.A." of the table's pop-up writes "Tabella Codici IVA.PDF"
// and opens it: the title, the studio's heading, the columns and every code of the
// table, on one page for the factory's ten codes.
TEST_P(PercorsoTabelle, StampaDellaTabellaCodiciIva) {
  u.quandoAppare(
      [&] {
        auto* griglia = u.finestra()->findChild<QTableView*>(QStringLiteral("GridTABELLAIVA"));
        ASSERT_NE(griglia, nullptr);
        EXPECT_TRUE(menuGriglia(griglia, {QStringLiteral("Stampa tabella codici I.V.A.")}));
        u.clicca(QStringLiteral("Chiudi"));
      },
      QStringLiteral("Tabella codici I.V.A."));
  ASSERT_TRUE(u.menu({QStringLiteral("File"), QStringLiteral("Tabelle"), QStringLiteral("Parcelle"),
                      QStringLiteral("Tabella codici I.V.A. ...")}));
  ASSERT_TRUE(u.attendiRisposte()) << detti();
  // Has to stop the test on failure, since aperti.first() needs a non-empty list. It also proves
  // that the callback reached the print entry, so no separate flag is kept here.
  ASSERT_EQ(aperti.size(), 1) << detti();
  EXPECT_EQ(QFileInfo(aperti.first()).fileName(), QStringLiteral("Tabella Codici IVA.PDF"));
  pdf::TestoPdf pdf;
  ASSERT_TRUE(pdf.apri(aperti.first()));
  ASSERT_EQ(pdf.numeroPagine(), 1);
  const QString t = pdf.testoPagina(1, pdf::FormaTesto::Semplice);
  // The heading is read from the archive instead of being written here; the ordering by key makes
  // the choice of row definite when there are several.
  const QString studio = valore(QStringLiteral("SELECT INTESTA1 FROM INTESTAZIONE ORDER BY IDUNICO")).toString();
  // Every text contains the empty one, so without this check an empty heading would pass the loop
  // below and prove nothing.
  ASSERT_FALSE(studio.isEmpty());
  for (const QString& atteso : {QStringLiteral("Tabella Codici I.V.A."), QStringLiteral("Pagina 1 di 1"), studio,
                                QStringLiteral("% I.V.A."), QStringLiteral("Escluso art.15/2"), QStringLiteral("Minimi")})
    EXPECT_TRUE(t.contains(atteso)) << atteso.toStdString() << "\n" << t.toStdString();
}

TEST_P(PercorsoTabelle, BancheEDescrizioni) {
  bool viste = false;
  u.quandoAppare(
      [&] {
        // The cast gives null when the window is of another class, which the ASSERT turns into a
        // failure before any field is touched.
        auto* banche = qobject_cast<accounting::pagine::ArchivioBancheForm*>(u.finestra());
        ASSERT_NE(banche, nullptr);
        viste = true;
        QComboBox* elenco = banche->cxLookupComboBoxBANCHE;
        ASSERT_EQ(elenco->count(), 5);
        // The first bank's own text is kept because the test returns to it later by that text.
        const QString prima = elenco->itemText(0);
        EXPECT_EQ(elenco->itemText(1), QStringLiteral("Banca n. 2"));
        // The first bank's IBAN edited, another bank picked: the edit is kept; a new short
        // name shows in the picker.
        u.compila(banche->campi.value(QStringLiteral("IBAN")), QStringLiteral("IT60X0542811101000000123456"));
        // No save button is clicked: changing the bank is the step that has to keep the IBAN just
        // typed. The next field typed therefore belongs to the second bank.
        u.scegli(elenco, QStringLiteral("Banca n. 2"));
        u.compila(banche->campi.value(QStringLiteral("DESCBREVE")), QStringLiteral("Banca Etruria"));
        u.scegli(elenco, prima);
        EXPECT_EQ(banche->campi.value(QStringLiteral("IBAN"))->text(), QStringLiteral("IT60X0542811101000000123456"));
        EXPECT_EQ(elenco->itemText(1), QStringLiteral("Banca Etruria"));
        // Read while the window is still open, so the new name must have been written by the
        // change of bank and not by closing.
        EXPECT_EQ(valore(QStringLiteral("SELECT DESCBREVE FROM PRIMANOTABANCHE WHERE NOMECAMPO = 'BANCA2'")).toString(),
                  QStringLiteral("Banca Etruria"));
        u.fotografa(QStringLiteral("banche"));
        u.clicca(QStringLiteral("Chiudi"));
      },
      QStringLiteral("Tabella banche studio"));
  ASSERT_TRUE(u.menu({QStringLiteral("File"), QStringLiteral("Tabelle"), QStringLiteral("Contabilità"),
                      QStringLiteral("Prima nota"), QStringLiteral("Tabella banche ...")}));
  ASSERT_TRUE(u.attendiRisposte()) << detti();
  ASSERT_TRUE(viste);
  // Kept on the first bank only.
  EXPECT_EQ(valore(QStringLiteral("SELECT COUNT(*) FROM PRIMANOTABANCHE WHERE IBAN = 'IT60X0542811101000000123456' AND "
                                  "NOMECAMPO <> 'BANCA2'")).toInt(),
            1);

  bool descrizioni = false;
  u.quandoAppare(
      [&] {
        auto* d = qobject_cast<accounting::pagine::DescrizionePrimaNotaForm*>(u.finestra());
        ASSERT_NE(d, nullptr);
        descrizioni = true;
        QAbstractItemView* g = d->Grid;
        EXPECT_TRUE(menuGriglia(g, {QStringLiteral("Appendi")}));
        EXPECT_TRUE(menuGriglia(g, {QStringLiteral("Appendi")}));
        // Two entries in a row are accepted here, unlike the VAT codes, where an unfinished new
        // row blocks the next. A count of exactly 2 also means that the table was empty at the
        // start.
        ASSERT_EQ(g->model()->rowCount(), 2);
        EXPECT_TRUE(u.scriviCella(g, g->model()->index(1, 0), QStringLiteral("Spese bancarie")));
        EXPECT_EQ(valore(QStringLiteral("SELECT COUNT(*) FROM PRIMANOTADESCRIZIONI")).toInt(), 2);  // the empty one stays
        // The row deleted is row 0, the one left empty; the one with text is row 1 and must be the
        // survivor checked after closing.
        u.rispondi(QStringLiteral("OK"), QStringLiteral("Eliminare il record selezionato?"));
        EXPECT_TRUE(u.menuContestuale(g, g->model()->index(0, 0), {QStringLiteral("Elimina")}));
        EXPECT_TRUE(u.attendiRisposte()) << detti();
        u.fotografa(QStringLiteral("descrizioni"));
        u.clicca(QStringLiteral("Chiudi"));
      },
      QStringLiteral("Descrizioni prima nota"));
  ASSERT_TRUE(u.menu({QStringLiteral("File"), QStringLiteral("Tabelle"), QStringLiteral("Contabilità"),
                      QStringLiteral("Prima nota"), QStringLiteral("Tabella descrizioni ...")}));
  ASSERT_TRUE(u.attendiRisposte()) << detti();
  ASSERT_TRUE(descrizioni);
  EXPECT_EQ(valore(QStringLiteral("SELECT DESCRIZIONE FROM PRIMANOTADESCRIZIONI")).toString(), QStringLiteral("Spese bancarie"));
  EXPECT_EQ(valore(QStringLiteral("SELECT COUNT(*) FROM PRIMANOTADESCRIZIONI")).toInt(), 1);
}

// The chart of accounts' pop-up by level: a group takes masters only, a master both,
// an account accounts only.
TEST_P(PercorsoTabelle, MenuDelPianoDeiContiPerLivello) {
  bool visto = false;
  u.quandoAppare(
      [&] {
        auto* f = qobject_cast<accounting::PianoDeiContiForm*>(u.finestra());
        ASSERT_NE(f, nullptr);
        visto = true;
        QTreeWidget* albero = f->TreeListPIANODEICONTI;
        // A node inside a closed branch has no place on the screen to click, so the branches are
        // opened before the loop.
        apriRami(albero);
        // One case for each level, seen from the number of parts in the code. The two booleans are
        // the expected state of AppendiConto and AppendiMastro.
        const struct {
          const char* codice;
          bool conto, mastro;
        } menu[] = {{"01", false, true}, {"01.02", true, true}, {"01.02.01", true, false}};
        for (const auto& c : menu) {
          SCOPED_TRACE(c.codice);
          // The space after the code makes the prefix match exact: "01" alone would also fit
          // "01.02" and "01.02.01", while "01 " fits only the node with that code. The recursive
          // flag is needed to reach nodes below the top level.
          const QList<QTreeWidgetItem*> voce =
              albero->findItems(QLatin1String(c.codice) + QLatin1Char(' '), Qt::MatchStartsWith | Qt::MatchRecursive);
          ASSERT_EQ(voce.size(), 1);
          // The two actions are read after the click because their state depends on the node that
          // is selected.
          ASSERT_TRUE(u.cliccaCella(albero, albero->indexFromItem(voce.first())));
          EXPECT_EQ(f->AppendiConto->isEnabled(), c.conto);
          EXPECT_EQ(f->AppendiMastro->isEnabled(), c.mastro);
        }
        u.fotografa(QStringLiteral("piano-dei-conti"));
        u.clicca(QStringLiteral("Chiudi"));
      },
      QStringLiteral("Piano dei conti"));
  ASSERT_TRUE(u.menu(pianoDeiConti()));
  ASSERT_TRUE(u.attendiRisposte()) << detti();
  ASSERT_TRUE(visto);
}

// Bodies written with TEST_P run only for the parameters a suite is instantiated with; this line
// supplies the engines.
QUORLEN_SU_OGNI_MOTORE(PercorsoTabelle);

}  // namespace
