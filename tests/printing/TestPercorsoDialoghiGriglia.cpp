// The fee-note designer's grid dialogs as a studio works them: signed in on the
// demonstration archive, File > Tabelle > Parcelle > "Visual designer parcelle ...",
// a model made from the factory one in the model management and "Modifica"; in the
// designer a grid clicked and its inspector's button: "Gestione colonne e dati" (the
// manual table's rows, columns, variables and alignments), "Gestione colonne" (the
// data grid's column list) and "Gestione avanzata" (the per-page placement). What the
// dialogs confirm goes into the designer's working copy, and prints as it was given.
#include "PercorsoDesigner.h"

#include "platform/pdf/TestoPdf.h"
#include "printing/ModelloStampa.h"
#include "printing/designer/DialogoColonne.h"
#include "printing/designer/DialogoGrigliaManuale.h"
#include "printing/designer/DialogoPosizionamento.h"
#include "shared/griglie/VistaGriglia.h"

#include <QAction>
#include <QCheckBox>
#include <QComboBox>
#include <QGroupBox>
#include <QHeaderView>
#include <QMenu>
#include <QSpinBox>
#include <QTableView>
#include <QToolButton>

using printing::DesignParcellaForm;
using printing::GridColonneForm;
using printing::GridDatiForm;

namespace {

// The factory fee-note model's grids (MODELLOBASEPARCELLA): the details' columns and
// the totals' manual table, 260 wide, two columns, the second conditional, 11 rows.
const QString kColonneDettagli = QStringLiteral("1\tDESCRIZIONE\tDescrizione\t390\t \r\n2\tONORARI\tOnorari\t95\t \r\n3\tSPESE\tSpese\t95\t \r\n");
const QStringList kRigheTotali{QStringLiteral("Totale onorari\t$FATTURE.TOTONORARIO$"),
                               QStringLiteral("Spese imponibili\t$FATTURE.TOTALESPESE$"),
                               QStringLiteral("Cassa previdenza $FATTURE.CALCOLOCASSA$\t$FATTURE.TOTALECASSA$"),
                               QStringLiteral("Imponibile\t$FATTURE.IMPONIBILE-IVA$"),
                               QStringLiteral("IVA $FATTURE.ALIQUOTAIVA$\t$FATTURE.TOTALEIVA$"),
                               QStringLiteral("Spese esenti art. 15\t$FATTURE.TOTALEESCLUSO$"),
                               QStringLiteral("$LINEA$\t$LINEA$"),
                               QStringLiteral("Totale documento\t$FATTURE.TOTALEDOCUMENTO$"),
                               QStringLiteral("Ritenuta d'acconto\t$FATTURE.TOTALERITACC$"),
                               QStringLiteral("$LINEA$\t$LINEA$"),
                               QStringLiteral("Netto a pagare\t$FATTURE.NETTOAPAGARE$")};

QString inRighe(const QStringList& r) { return r.join(QStringLiteral("\r\n")) + QStringLiteral("\r\n"); }

class PercorsoDialoghiGriglia : public prova::DalDesigner {
 protected:
  // The element of that kind (and table) in the working copy.
  static qint64 elemento(const QString& lavoro, int tipo, const QString& tabella = {}) {
    return valore(QStringLiteral("SELECT MIN(IDUNICO) FROM ") + lavoro + QStringLiteral(" WHERE TIPO = ?") +
                      (tabella.isEmpty() ? QString() : QStringLiteral(" AND TABELLA = ?")),
                  tabella.isEmpty() ? QVariantList{tipo} : QVariantList{tipo, tabella})
        .toLongLong();
  }
  // The designer of the fee-note model "GRIGLIE" opened from the File menu's tables
  // (made from the factory model the first time); `azione` acts in it.
  void nelDesigner(const std::function<void(DesignParcellaForm&)>& azione) {
    nelDesignerParcelle(QStringLiteral("GRIGLIE"), QStringLiteral("Griglie"), azione);
  }
  // The selected grid's dialog of that button; `nelDialogo` acts in it.
  template <class Dialogo>
  void dialogo(const QString& pulsante, const QString& titolo, const std::function<void(Dialogo&)>& nelDialogo) {
    u.quandoAppare(
        [&] {
          auto* d = qobject_cast<Dialogo*>(u.finestra());
          ASSERT_NE(d, nullptr) << u.titolo().toStdString();
          nelDialogo(*d);
        },
        titolo);
    ASSERT_TRUE(u.clicca(pulsante));
    ASSERT_TRUE(u.attendiRisposte()) << messaggi();
  }
  void tabellaManuale(const std::function<void(GridDatiForm&)>& nelDialogo) {
    dialogo<GridDatiForm>(QStringLiteral("Gestione colonne e dati"), QStringLiteral("Gestione tabella manuale"), nelDialogo);
  }
  void colonne(const std::function<void(GridColonneForm&)>& nelDialogo) {
    dialogo<GridColonneForm>(QStringLiteral("Gestione colonne"), QStringLiteral("Gestione colonne"), nelDialogo);
  }
  void posizionamento(const std::function<void(printing::DesignParcellaGestAdvForm&)>& nelDialogo) {
    dialogo<printing::DesignParcellaGestAdvForm>(QStringLiteral("Gestione avanzata"), QStringLiteral("Gestione avanzata margini"), nelDialogo);
  }
  // A spin box's value typed over, then Tab.
  bool digita(QSpinBox* s, int valore) { return u.compila(s, QString::number(valore)); }

  // The manual table's cells and its selected cell.
  static QString cella(GridDatiForm& f, int r, int c) { return f.GridDATI->model()->index(r, c).data().toString(); }
  bool selezionaCella(GridDatiForm& f, int r, int c) { return u.cliccaCella(f.GridDATI, f.GridDATI->model()->index(r, c)); }
  bool scriviCella(GridDatiForm& f, int r, int c, const QString& testo) {
    return u.scriviCella(f.GridDATI, f.GridDATI->model()->index(r, c), testo);
  }
  // The column list's cells.
  static QString cella(GridColonneForm& f, int r, int c) { return f.GridCOLONNE->model()->index(r, c).data(Qt::EditRole).toString(); }
  static QStringList colonna(GridColonneForm& f, int c) {
    QStringList r;
    for (int i = 0; i < f.GridCOLONNE->model()->rowCount(); ++i) r << cella(f, i, c);
    return r;
  }
  bool selezionaRiga(GridColonneForm& f, int r) { return u.cliccaCella(f.GridCOLONNE, f.GridCOLONNE->model()->index(r, 1)); }
  // A header section's right border dragged until the column is `larghezza` wide.
  bool larghezzaColonna(QTableView* g, int colonna, int larghezza) {
    // A cell of the column clicked first: the grid scrolls it into view.
    if (!u.cliccaCella(g, g->model()->index(0, colonna))) return false;
    QHeaderView* h = g->horizontalHeader();
    const int bordo = h->sectionViewportPosition(colonna) + h->sectionSize(colonna) - 1;
    const int y = h->height() / 2;
    return u.trascina(h, QPoint(bordo, y), QPoint(bordo - h->sectionSize(colonna) + larghezza, y));
  }
  // The preview of the working copy, as text.
  QString anteprima(DesignParcellaForm& f) {
    aperti.clear();
    const qsizetype dialoghi = u.messaggi().size();
    EXPECT_TRUE(u.clicca(QStringLiteral("Anteprima"), &f));
    EXPECT_EQ(u.messaggi().size(), dialoghi) << messaggi();
    if (aperti.size() != 1) return {};
    pdf::TestoPdf t;
    EXPECT_TRUE(t.apri(aperti.first())) << aperti.first().toStdString();
    return t.testoDocumento(pdf::FormaTesto::Semplice);
  }
};

// The totals' manual table: the grid as wide as the element on the page, the dialog
// never narrower than 320; the variables menu, the three answers on inserting one, the
// alignments, rows appended, inserted and deleted, a third column made conditional and
// narrowed by its header; confirmed, the three texts in the working copy. Opened again,
// fewer columns pull the conditional one back.
TEST_P(PercorsoDialoghiGriglia, TabellaManualeRigheColonneVariabiliEAllineamenti) {
  QString col, rig, al;
  int vistaGriglia = 0, larghezzaDialogo = 0, condizionaleDopo = 0;
  QList<int> larghezze;
  QStringList voci;
  QString tooltip;
  nelDesigner([&](DesignParcellaForm& f) {
    const QString lavoro = f.tabellaLavoro();
    const qint64 totali = elemento(lavoro, printing::GrigliaManuale);
    ASSERT_GT(totali, 0);
    ASSERT_TRUE(seleziona(f, totali));
    // The element's width typed in the inspector: the dialog's grid follows it.
    for (int larghezza : {400, 40}) {
      ASSERT_TRUE(digita(f.SpinWIDTH, larghezza));
      tabellaManuale([&](GridDatiForm& d) {
        larghezze << d.GridDATI->viewport()->width() << d.width();
        u.clicca(QStringLiteral("Annulla"));
      });
    }
    ASSERT_TRUE(digita(f.SpinWIDTH, 260));
    tabellaManuale([&](GridDatiForm& d) {
      vistaGriglia = d.GridDATI->viewport()->width();
      larghezzaDialogo = d.width();
      EXPECT_EQ(d.SpinNUMEROCOLONNE->value(), 2);
      EXPECT_EQ(d.SpinCOLONNACONDIZIONALE->value(), 2);
      tooltip = d.SpinCOLONNACONDIZIONALE->toolTip();
      for (QAction* a : d.PopupMenuVARIABILI->actions()) voci << (a->isSeparator() ? QStringLiteral("-") : a->text());

      // Yes overwrites, No appends after a blank, Cancel leaves the cell.
      struct Caso {
        const char* risposta;
        const char* variabile;
        const char* attesa;
      };
      const Caso casi[] = {{"Sì", "$LINEA$", "$LINEA$"}, {"No", "$FATTURE.DATA$", "$LINEA$ $FATTURE.DATA$"},
                           {"Annulla", "$FATTURE.DATA$", "$LINEA$ $FATTURE.DATA$"}};
      ASSERT_TRUE(selezionaCella(d, 1, 0));
      for (const Caso& c : casi) {
        SCOPED_TRACE(c.risposta);
        u.rispondi(QString::fromUtf8(c.risposta), QStringLiteral("Variabile: ") + QString::fromLatin1(c.variabile));
        ASSERT_TRUE(u.menuPulsante(QStringLiteral("Inserisci variabile"), {QString::fromLatin1(c.variabile)}));
        ASSERT_TRUE(u.attendiRisposte());
        EXPECT_EQ(cella(d, 1, 0), QString::fromLatin1(c.attesa));
      }

      // Alignment: the cell's code shown checked, the items set it.
      ASSERT_TRUE(selezionaCella(d, 0, 1));
      EXPECT_EQ(d.allineamentoCorrente(), QStringLiteral("D"));
      ASSERT_TRUE(u.menuPulsante(QStringLiteral("Allineamento"), {QStringLiteral("Centro")}));
      EXPECT_EQ(d.allineamentoCorrente(), QStringLiteral("C"));

      // Rows: appended at the end (12), inserted empty at the selected one (13), the
      // appended one deleted again (12).
      ASSERT_TRUE(u.clicca(QStringLiteral("Appendi riga")));
      EXPECT_EQ(d.GridDATI->model()->rowCount(), 12);
      ASSERT_TRUE(selezionaCella(d, 1, 1));
      ASSERT_TRUE(u.clicca(QStringLiteral("Inserisci riga")));
      ASSERT_EQ(d.GridDATI->model()->rowCount(), 13);
      EXPECT_EQ(cella(d, 1, 0), QString());
      EXPECT_EQ(d.allineamentoCorrente(), QStringLiteral("A"));  // an empty cell has no code: "Automatico"
      EXPECT_EQ(cella(d, 2, 0), QStringLiteral("$LINEA$ $FATTURE.DATA$"));
      ASSERT_TRUE(scriviCella(d, 1, 0, QStringLiteral("Nuova")));
      ASSERT_TRUE(selezionaCella(d, 12, 0));
      ASSERT_TRUE(u.clicca(QStringLiteral("Elimina riga")));
      EXPECT_EQ(d.GridDATI->model()->rowCount(), 12);

      // Columns: a third one, and the conditional column moved onto it, 40 wide.
      ASSERT_TRUE(digita(d.SpinNUMEROCOLONNE, 3));
      EXPECT_EQ(d.SpinCOLONNACONDIZIONALE->maximum(), 3);
      ASSERT_TRUE(digita(d.SpinCOLONNACONDIZIONALE, 3));
      ASSERT_TRUE(larghezzaColonna(d.GridDATI, 2, 40));
      u.fotografa(QStringLiteral("griglia-manuale"));
      ASSERT_TRUE(u.clicca(QStringLiteral("Conferma")));
    });
    col = campo(lavoro, totali, "COLONNE").toString();
    rig = campo(lavoro, totali, "RIGHE").toString();
    al = campo(lavoro, totali, "ALLINEAMENTI").toString();
    // Fewer columns again: the conditional column cannot stay past the last.
    tabellaManuale([&](GridDatiForm& d) {
      EXPECT_EQ(d.SpinCOLONNACONDIZIONALE->value(), 3);
      ASSERT_TRUE(digita(d.SpinNUMEROCOLONNE, 1));
      condizionaleDopo = d.SpinCOLONNACONDIZIONALE->value();
      u.clicca(QStringLiteral("Annulla"));
    });
    EXPECT_EQ(campo(lavoro, totali, "COLONNE").toString(), col);
  });
  // 400 wide: the grid too, the dialog wider; 40: the dialog stops where its layout
  // does (never below 320), its cells wider than the element.
  ASSERT_EQ(larghezze.size(), 4);
  EXPECT_EQ(larghezze.at(0), 400);
  EXPECT_GE(larghezze.at(1), 400);
  EXPECT_GT(larghezze.at(2), 40);
  EXPECT_GE(larghezze.at(3), 320);
  EXPECT_EQ(vistaGriglia, 260);
  EXPECT_GE(larghezzaDialogo, 320);
  EXPECT_EQ(tooltip, QStringLiteral("Non stampa la riga se il valore nella colonna è nullo"));

  // The variables menu: the rule, the fee-note names, then the fee note's own fields
  // in alphabetical order.
  ASSERT_GT(voci.size(), 24);
  EXPECT_EQ(voci.at(0), QStringLiteral("$LINEA$"));
  EXPECT_EQ(voci.at(1), QStringLiteral("-"));
  EXPECT_EQ(voci.at(2), QStringLiteral("$FATTURE.ALIQUOTAIVA$"));
  EXPECT_EQ(voci.at(21), QStringLiteral("$FATTURE.TOTALESENZASPESE$"));
  EXPECT_EQ(voci.at(22), QStringLiteral("-"));
  const QStringList campi = voci.mid(23);
  QStringList ordinati = campi;
  ordinati.sort();
  EXPECT_EQ(campi, ordinati);
  EXPECT_TRUE(campi.contains(QStringLiteral("$FATTURE.DATA$")));
  EXPECT_TRUE(campi.contains(QStringLiteral("$FATTURE.NUMDOCUMENTO$")));
  ASSERT_GE(u.messaggi().size(), 2);
  EXPECT_TRUE(u.messaggi().at(1).endsWith(
      QStringLiteral("Variabile: $LINEA$\n\nPer sovrascrivere il contenuto della cella selezionata premere SI\n"
                     "Per inserire la variabile in coda alla cella premere NO.")))
      << messaggi();

  // Worked out from the factory rows: row 1 ("Spese imponibili") overwritten by $LINEA$
  // and $FATTURE.DATA$ appended, an empty row inserted above it and "Nuova" typed in,
  // the appended last row deleted: 12 rows, each with the third, empty column.
  QStringList attese{kRigheTotali.at(0), QStringLiteral("Nuova\t "), QStringLiteral("$LINEA$ $FATTURE.DATA$\t$FATTURE.TOTALESPESE$")};
  attese << kRigheTotali.mid(2);
  for (QString& r : attese) r += QStringLiteral("\t ");
  QStringList allineamenti{QStringLiteral("S\tC\tA"), QStringLiteral("A\tA\tA")};
  for (int i = 0; i < 10; ++i) allineamenti << QStringLiteral("S\tD\tA");
  EXPECT_EQ(col, QStringLiteral("1\t160\t0\r\n2\t100\t0\r\n3\t40\t1\r\n"));
  EXPECT_EQ(rig, inRighe(attese));
  EXPECT_EQ(al, inRighe(allineamenti));
  EXPECT_EQ(condizionaleDopo, 1);
}

// A new manual table from the tool: three columns of 64 and three empty rows; Ctrl+Ins
// appends, Ctrl+Del deletes, and the last row stays. The factory table confirmed as it
// came: its text comes back with the other columns' "0" written, byte for byte after.
// The new one changed and restored, confirmed or cancelled, is the same too.
TEST_P(PercorsoDialoghiGriglia, TabellaManualeNuovaEDellaFabbrica) {
  QVector<int> conteggi;
  QString nuoveColonne, nuoveRighe, nuoviAllineamenti, primaCol, dopoCol, dopoRig, dopoAl, secondaCol, secondaRig, secondaAl;
  QStringList ripristinate;
  nelDesigner([&](DesignParcellaForm& f) {
    const QString lavoro = f.tabellaLavoro();
    const qint64 totali = elemento(lavoro, printing::GrigliaManuale);
    primaCol = campo(lavoro, totali, "COLONNE").toString();
    // The page selected, a double click on the manual table's tool: a new one on it.
    ASSERT_TRUE(selezionaPagina(f));
    ASSERT_TRUE(u.doppioClic(f.strumento("SpeedButtonGRIDMANUALE")));
    const qint64 nuova = valore(QStringLiteral("SELECT MAX(IDUNICO) FROM ") + lavoro).toLongLong();
    ASSERT_EQ(campo(lavoro, nuova, "TIPO").toInt(), printing::GrigliaManuale);
    ASSERT_TRUE(seleziona(f, nuova));
    tabellaManuale([&](GridDatiForm& d) {
      conteggi << d.GridDATI->model()->columnCount() << d.GridDATI->model()->rowCount() << d.SpinNUMEROCOLONNE->value()
               << d.SpinCOLONNACONDIZIONALE->value();
      ASSERT_TRUE(selezionaCella(d, 0, 0));
      ASSERT_TRUE(u.premi(Qt::Key_Insert, Qt::ControlModifier));
      conteggi << d.GridDATI->model()->rowCount();
      for (int i = 0; i < 4; ++i) ASSERT_TRUE(u.premi(Qt::Key_Delete, Qt::ControlModifier));
      conteggi << d.GridDATI->model()->rowCount();
      ASSERT_TRUE(u.clicca(QStringLiteral("Conferma")));
    });
    nuoveRighe = campo(lavoro, nuova, "RIGHE").toString();
    nuoviAllineamenti = campo(lavoro, nuova, "ALLINEAMENTI").toString();

    ASSERT_TRUE(seleziona(f, totali));
    tabellaManuale([&](GridDatiForm& d) { ASSERT_TRUE(u.clicca(QStringLiteral("Conferma"))); });
    dopoCol = campo(lavoro, totali, "COLONNE").toString();
    dopoRig = campo(lavoro, totali, "RIGHE").toString();
    dopoAl = campo(lavoro, totali, "ALLINEAMENTI").toString();
    tabellaManuale([&](GridDatiForm& d) {
      bool numero = false;
      for (QAction* a : d.PopupMenuVARIABILI->actions()) numero = numero || a->text() == QStringLiteral("$FATTURE.NUMDOCUMENTO$");
      EXPECT_TRUE(numero);
      u.fotografa(QStringLiteral("griglia-manuale-fabbrica"));
      ASSERT_TRUE(u.clicca(QStringLiteral("Conferma")));
    });
    secondaCol = campo(lavoro, totali, "COLONNE").toString();
    secondaRig = campo(lavoro, totali, "RIGHE").toString();
    secondaAl = campo(lavoro, totali, "ALLINEAMENTI").toString();
    // The new table's cell changed, the columns cut to one and back, the cell and an
    // alignment restored: confirmed and cancelled alike, nothing changes.
    nuoveColonne = campo(lavoro, nuova, "COLONNE").toString();
    ASSERT_TRUE(seleziona(f, nuova));
    for (const QString& pulsante : {QStringLiteral("Conferma"), QStringLiteral("Annulla")}) {
      tabellaManuale([&](GridDatiForm& d) {
        ASSERT_TRUE(scriviCella(d, 0, 0, QStringLiteral("cambiata")));
        ASSERT_TRUE(digita(d.SpinNUMEROCOLONNE, 1));
        ASSERT_TRUE(scriviCella(d, 0, 0, QString()));
        ASSERT_TRUE(digita(d.SpinNUMEROCOLONNE, 3));
        ASSERT_TRUE(selezionaCella(d, 0, 1));
        ASSERT_TRUE(u.menuPulsante(QStringLiteral("Allineamento"), {QStringLiteral("Destra")}));
        ASSERT_TRUE(u.menuPulsante(QStringLiteral("Allineamento"), {QStringLiteral("Automatico")}));
        ASSERT_TRUE(u.clicca(pulsante));
      });
      ripristinate << campo(lavoro, nuova, "COLONNE").toString() + campo(lavoro, nuova, "RIGHE").toString() +
                          campo(lavoro, nuova, "ALLINEAMENTI").toString();
    }
  });
  EXPECT_EQ(conteggi, (QVector<int>{3, 3, 3, 1, 4, 1}));
  EXPECT_EQ(nuoveRighe, QStringLiteral(" \t \t \r\n"));
  EXPECT_EQ(nuoviAllineamenti, QStringLiteral("A\tA\tA\r\n"));
  EXPECT_EQ(nuoveColonne, QStringLiteral("1\t64\t1\r\n2\t64\t0\r\n3\t64\t0\r\n"));
  // The factory list leaves the other columns' "0" out: the dialog writes it.
  EXPECT_EQ(primaCol, QStringLiteral("1\t160\r\n2\t100\t1\r\n"));
  EXPECT_EQ(dopoCol, QStringLiteral("1\t160\t0\r\n2\t100\t1\r\n"));
  EXPECT_EQ(dopoRig, inRighe(kRigheTotali));
  QStringList sd;
  for (int i = 0; i < 11; ++i) sd << QStringLiteral("S\tD");
  EXPECT_EQ(dopoAl, inRighe(sd));
  EXPECT_EQ(secondaCol, dopoCol);
  EXPECT_EQ(secondaRig, dopoRig);
  EXPECT_EQ(secondaAl, dopoAl);
  ASSERT_EQ(ripristinate.size(), 2);
  for (const QString& r : ripristinate) EXPECT_EQ(r, nuoveColonne + nuoveRighe + nuoviAllineamenti);
}

// The details' column list: a column appended and cancelled leaves it alone; then on
// the three factory columns a column appended, its field chosen from the table's list,
// its title and width typed (never below 25), one inserted and deleted (after a refused
// question), two moved; confirmed, the text in the working copy with the serial numbers
// and the new order. The other two factory grids confirmed as they came keep their
// text, the order field renumbered.
TEST_P(PercorsoDialoghiGriglia, ColonneAggiunteInseriteEliminateESpostate) {
  QString testo, prima, annullato;
  QMap<QString, QString> fabbrica, confermate;
  nelDesigner([&](DesignParcellaForm& f) {
    const QString lavoro = f.tabellaLavoro();
    for (const char* t : {"RIEPILOGOIVA", "CASSAPREVIDENZA"}) {
      const qint64 g = elemento(lavoro, printing::GrigliaDati, QString::fromLatin1(t));
      fabbrica[QString::fromLatin1(t)] = campo(lavoro, g, "COLONNE").toString();
      ASSERT_TRUE(seleziona(f, g)) << t;
      colonne([&](GridColonneForm&) { ASSERT_TRUE(u.clicca(QStringLiteral("Conferma"))); });
      confermate[QString::fromLatin1(t)] = campo(lavoro, g, "COLONNE").toString();
    }
    const qint64 dettagli = elemento(lavoro, printing::GrigliaDati, QStringLiteral("DETTAGLI"));
    prima = campo(lavoro, dettagli, "COLONNE").toString();
    ASSERT_TRUE(seleziona(f, dettagli));
    // A column appended, then "Annulla": the text as it was.
    colonne([&](GridColonneForm&) {
      ASSERT_TRUE(u.clicca(QStringLiteral("Appendi")));
      ASSERT_TRUE(u.clicca(QStringLiteral("Annulla")));
    });
    annullato = campo(lavoro, dettagli, "COLONNE").toString();
    colonne([&](GridColonneForm& d) {
      auto* m = d.GridCOLONNE->model();
      EXPECT_EQ(d.GridCOLONNE->currentIndex().row(), 0);
      EXPECT_EQ(m->headerData(0, Qt::Horizontal).toString(), QStringLiteral("#"));
      EXPECT_FALSE(m->flags(m->index(0, 0)) & Qt::ItemIsEditable);

      // Appendi: width 25 at the end.
      ASSERT_TRUE(u.clicca(QStringLiteral("Appendi")));
      EXPECT_EQ(colonna(d, 0), (QStringList{"1", "2", "3", "4"}));
      EXPECT_EQ(cella(d, 3, 3), QStringLiteral("25"));
      EXPECT_EQ(d.GridCOLONNE->currentIndex().row(), 3);
      // What a column prints is chosen from the table's list; the width never below 25.
      ASSERT_TRUE(u.doppioClicCella(d.GridCOLONNE, m->index(3, 1)));
      auto* scelta = d.GridCOLONNE->findChild<QComboBox*>(QStringLiteral("EditorScelta"));
      ASSERT_NE(scelta, nullptr);
      EXPECT_EQ(scelta->itemText(0), QStringLiteral("$DETTAGLI.ONORARI$"));
      EXPECT_GT(scelta->count(), 5);
      ASSERT_TRUE(u.premi(Qt::Key_Escape));
      ASSERT_TRUE(u.doppioClicCella(d.GridCOLONNE, m->index(3, 3)));
      auto* larghezza = d.GridCOLONNE->findChild<QSpinBox*>(QStringLiteral("EditorDIMENSIONE"));
      ASSERT_NE(larghezza, nullptr);
      EXPECT_EQ(larghezza->minimum(), 25);
      ASSERT_TRUE(u.premi(Qt::Key_Escape));
      // The field picked from the cell's list, the title and the width typed through their editors.
      ASSERT_TRUE(u.doppioClicCella(d.GridCOLONNE, m->index(3, 1)));
      scelta = nullptr;  // the editor open now, the one closed by Esc not yet gone
      for (QComboBox* c : d.GridCOLONNE->findChildren<QComboBox*>(QStringLiteral("EditorScelta")))
        if (c->isVisible()) scelta = c;
      ASSERT_TRUE(u.scegli(scelta, QStringLiteral("$DETTAGLI.SPESEART15$")));
      ASSERT_TRUE(u.premi(Qt::Key_Return));
      EXPECT_EQ(cella(d, 3, 1), QStringLiteral("$DETTAGLI.SPESEART15$"));
      ASSERT_TRUE(u.scriviCella(d.GridCOLONNE, m->index(3, 2), QStringLiteral("Esenti")));
      ASSERT_TRUE(u.scriviCella(d.GridCOLONNE, m->index(3, 3), QStringLiteral("10")));
      EXPECT_EQ(cella(d, 3, 3), QStringLiteral("25"));
      ASSERT_TRUE(u.scriviCella(d.GridCOLONNE, m->index(3, 3), QStringLiteral("70")));

      // Inserisci on the second row: it and those after it move on.
      ASSERT_TRUE(selezionaRiga(d, 1));
      ASSERT_TRUE(u.clicca(QStringLiteral("Inserisci")));
      EXPECT_EQ(colonna(d, 0), (QStringList{"1", "2", "3", "4", "5"}));
      EXPECT_EQ(colonna(d, 1), (QStringList{"DESCRIZIONE", "", "ONORARI", "SPESE", "$DETTAGLI.SPESEART15$"}));
      EXPECT_EQ(d.GridCOLONNE->currentIndex().row(), 1);

      // Elimina asks; Cancel keeps the row, OK deletes it.
      u.rispondi(QStringLiteral("Annulla"), QStringLiteral("Eliminare la colonna selezionata?"));
      ASSERT_TRUE(u.clicca(QStringLiteral("Elimina")));
      ASSERT_TRUE(u.attendiRisposte());
      EXPECT_EQ(m->rowCount(), 5);
      u.rispondi(QStringLiteral("OK"), QStringLiteral("Eliminare la colonna selezionata?"));
      ASSERT_TRUE(u.clicca(QStringLiteral("Elimina")));
      ASSERT_TRUE(u.attendiRisposte());
      EXPECT_EQ(colonna(d, 1), (QStringList{"DESCRIZIONE", "ONORARI", "SPESE", "$DETTAGLI.SPESEART15$"}));

      // Sposta su and giù swap ORDINE with the neighbour; only the moved row stays selected.
      ASSERT_TRUE(selezionaRiga(d, 3));
      ASSERT_TRUE(u.clicca(QStringLiteral("Sposta su")));
      EXPECT_EQ(colonna(d, 1), (QStringList{"DESCRIZIONE", "ONORARI", "$DETTAGLI.SPESEART15$", "SPESE"}));
      EXPECT_EQ(d.GridCOLONNE->currentIndex().row(), 2);
      EXPECT_EQ(d.GridCOLONNE->selectionModel()->selectedRows().size(), 1);
      ASSERT_TRUE(selezionaRiga(d, 0));
      ASSERT_TRUE(u.clicca(QStringLiteral("Sposta giù")));
      EXPECT_EQ(colonna(d, 1), (QStringList{"ONORARI", "DESCRIZIONE", "$DETTAGLI.SPESEART15$", "SPESE"}));
      ASSERT_TRUE(selezionaRiga(d, 0));
      ASSERT_TRUE(u.clicca(QStringLiteral("Sposta su")));  // nothing above the first
      EXPECT_EQ(colonna(d, 1).first(), QStringLiteral("ONORARI"));
      u.fotografa(QStringLiteral("colonne-griglia"));
      ASSERT_TRUE(u.clicca(QStringLiteral("Conferma")));
    });
    testo = campo(lavoro, dettagli, "COLONNE").toString();
    // The view rebuilt from the new text, where it was and still selected.
    EXPECT_EQ(f.oControlloCorrente, f.vista(dettagli));
    EXPECT_EQ(f.vista(dettagli)->geometry(), QRect(30, 270, 580, 305));
  });
  EXPECT_EQ(prima, kColonneDettagli);
  EXPECT_EQ(annullato, prima);
  // The serial numbers: the three read first, then the appended (4) and the inserted (5, deleted).
  EXPECT_EQ(testo, QStringLiteral("1\tONORARI\tOnorari\t95\t2\r\n"
                                  "3\tDESCRIZIONE\tDescrizione\t390\t1\r\n"
                                  "4\t$DETTAGLI.SPESEART15$\tEsenti\t70\t4\r\n"
                                  "5\tSPESE\tSpese\t95\t3\r\n"));
  // The same text, the fifth field (blank in the factory's) numbered in ORDINE order.
  EXPECT_EQ(confermate.value(QStringLiteral("RIEPILOGOIVA")),
            QStringLiteral("1\tDESCRIZIONE\tAliquota\t140\t1\r\n2\tIMPONIBILE\tImponibile\t80\t2\r\n3\tIMPORTOIVA\tImposta\t80\t3\r\n"));
  EXPECT_EQ(confermate.value(QStringLiteral("CASSAPREVIDENZA")),
            QStringLiteral("1\tDESCCOMPOSTA\tContributo previdenziale\t220\t1\r\n2\tIMPORTO\tImporto\t80\t2\r\n"));
  EXPECT_TRUE(fabbrica.value(QStringLiteral("CASSAPREVIDENZA")).endsWith(QStringLiteral("\t80\t \r\n")));
  EXPECT_FALSE(shared::MainForm()->SessionDATA.memoryTableExists(QStringLiteral("COLONNE")));
}

// The details grid's placement: "uguale per tutte" renames the first group and leaves
// only it to edit; confirmed, only what changed goes into the working copy and the
// view follows; confirmed without a change or cancelled after one, nothing is written.
TEST_P(PercorsoDialoghiGriglia, PosizionamentoUgualePerTutteConfermaEAnnulla) {
  QStringList titoli;
  QVariantMap cambiUguali, cambiSingola;
  QMap<QString, bool> abilitati;
  QVariantList scritti;
  QRect vista;
  nelDesigner([&](DesignParcellaForm& f) {
    const QString lavoro = f.tabellaLavoro();
    const qint64 g = elemento(lavoro, printing::GrigliaDati, QStringLiteral("DETTAGLI"));
    const auto leggi = [&] {
      QVariantList r;
      for (const char* c : {"UGUALEPERTUTTE", "TOP", "HEIGHT", "TOPFIRST", "HEIGHTFIRST", "TOPOTHERS", "HEIGHTOTHERS", "TOPLAST", "HEIGHTLAST"})
        r << campo(lavoro, g, c);
      return r;
    };
    ASSERT_TRUE(seleziona(f, g));
    posizionamento([&](printing::DesignParcellaGestAdvForm& d) {
      EXPECT_EQ(d.editor(QStringLiteral("TOPOTHERS"))->value(), 60);
      EXPECT_FALSE(d.CheckUGUALEPERTUTTE->isChecked());
      titoli << d.GroupSINGOLA->title();
      ASSERT_TRUE(u.clicca(QStringLiteral("Margini e dimensioni uguali per tutte le pagine")));
      titoli << d.GroupSINGOLA->title();
      // Only the first group's two values can be edited.
      for (const char* c : {"TOP", "HEIGHT", "TOPFIRST", "HEIGHTFIRST", "TOPOTHERS", "HEIGHTOTHERS", "TOPLAST", "HEIGHTLAST"})
        abilitati[QString::fromLatin1(c)] = d.editor(QString::fromLatin1(c))->isEnabled();
      ASSERT_TRUE(digita(d.editor(QStringLiteral("HEIGHT")), 250));
      cambiUguali = d.cambi();
      u.fotografa(QStringLiteral("posizionamento-uguali"));
      ASSERT_TRUE(u.clicca(QStringLiteral("Margini e dimensioni uguali per tutte le pagine")));
      titoli << d.GroupSINGOLA->title();
      EXPECT_TRUE(d.GroupULTIMA->isEnabled());
      ASSERT_TRUE(digita(d.editor(QStringLiteral("TOPLAST")), 120));
      cambiSingola = d.cambi();
      ASSERT_TRUE(u.clicca(QStringLiteral("Conferma")));
    });
    scritti << leggi();
    vista = f.vista(g)->geometry();
    // "Uguale per tutte" ticked and confirmed; then the three ways out.
    posizionamento([&](printing::DesignParcellaGestAdvForm&) {
      ASSERT_TRUE(u.clicca(QStringLiteral("Margini e dimensioni uguali per tutte le pagine")));
      ASSERT_TRUE(u.clicca(QStringLiteral("Conferma")));
    });
    struct Caso {
      const char* nome;
      bool cambia, conferma;
      int top;
    };
    for (const Caso& c : {Caso{"conferma dopo un cambio", true, true, 280}, Caso{"conferma senza cambi", false, true, 280},
                          Caso{"annulla dopo un cambio", true, false, 280}}) {
      SCOPED_TRACE(c.nome);
      posizionamento([&](printing::DesignParcellaGestAdvForm& d) {
        EXPECT_TRUE(d.CheckUGUALEPERTUTTE->isChecked());
        EXPECT_FALSE(d.GroupPRIMA->isEnabled());
        if (c.cambia) {
          ASSERT_TRUE(digita(d.editor(QStringLiteral("TOP")), c.conferma ? 280 : 300));
        }
        ASSERT_TRUE(u.clicca(c.conferma ? QStringLiteral("Conferma") : QStringLiteral("Annulla")));
      });
      EXPECT_EQ(campo(lavoro, g, "TOP").toInt(), c.top);
    }
    scritti << leggi();
  });
  EXPECT_EQ(titoli, (QStringList{QStringLiteral(" Singola pagina: "), QStringLiteral(" Tutte le pagine: "), QStringLiteral(" Singola pagina: ")}));
  for (auto it = abilitati.cbegin(); it != abilitati.cend(); ++it)
    EXPECT_EQ(it.value(), it.key() == QLatin1String("TOP") || it.key() == QLatin1String("HEIGHT")) << it.key().toStdString();
  EXPECT_EQ(cambiUguali, (QVariantMap{{QStringLiteral("UGUALEPERTUTTE"), true}, {QStringLiteral("HEIGHT"), 250}}));
  EXPECT_EQ(cambiSingola, (QVariantMap{{QStringLiteral("HEIGHT"), 250}, {QStringLiteral("TOPLAST"), 120}}));
  ASSERT_EQ(scritti.size(), 18);
  // The factory row: 0, 270, 305, 270, 565, 60, 790, 60, 515; the height and the last
  // page's top changed, the box ticked and unticked (no change).
  const QList<int> attesi{0, 270, 250, 270, 565, 60, 790, 120, 515};
  for (int i = 0; i < 9; ++i) EXPECT_EQ(scritti.at(i).toInt(), attesi.at(i)) << i;
  EXPECT_EQ(vista, QRect(30, 270, 580, 250));
  // Then ticked, the top 280: the rest as before.
  const QList<int> dopo{1, 280, 250, 270, 565, 60, 790, 120, 515};
  for (int i = 0; i < 9; ++i) EXPECT_EQ(scritti.at(9 + i).toInt(), dopo.at(i)) << i;
}

// The factory model's four grids through their dialogs, each confirmed as it came:
// the preview of the working copy reads the same before and after.
TEST_P(PercorsoDialoghiGriglia, LaStampaNonCambiaDopoIDialoghiConfermati) {
  QString prima, dopo;
  nelDesigner([&](DesignParcellaForm& f) {
    const QString lavoro = f.tabellaLavoro();
    prima = anteprima(f);
    for (const char* t : {"DETTAGLI", "RIEPILOGOIVA", "CASSAPREVIDENZA"}) {
      ASSERT_TRUE(seleziona(f, elemento(lavoro, printing::GrigliaDati, QString::fromLatin1(t)))) << t;
      colonne([&](GridColonneForm&) { ASSERT_TRUE(u.clicca(QStringLiteral("Conferma"))); });
    }
    ASSERT_TRUE(seleziona(f, elemento(lavoro, printing::GrigliaManuale)));
    tabellaManuale([&](GridDatiForm&) { ASSERT_TRUE(u.clicca(QStringLiteral("Conferma"))); });
    dopo = anteprima(f);
  });
  EXPECT_TRUE(prima.contains(QStringLiteral("Totale onorari"))) << prima.toStdString();
  EXPECT_TRUE(prima.contains(QStringLiteral("Descrizione"))) << prima.toStdString();
  EXPECT_EQ(dopo, prima);
}

QUORLEN_SU_OGNI_MOTORE(PercorsoDialoghiGriglia);

}  // namespace
