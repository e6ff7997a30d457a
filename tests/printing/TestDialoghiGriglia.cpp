// The grid elements' dialogs: the stored texts read and written byte for byte, the
// column list over its work table on both engines, the manual grid's rows, variables
// and alignments, and the per-page placement; each driven through its buttons.
#include "ProvaStampa.h"

#include "platform/pdf/TestoPdf.h"
#include "platform/report/Uscite.h"
#include "printing/DatiDocumento.h"
#include "printing/RenderParcella.h"
#include "printing/designer/DialogoColonne.h"
#include "printing/designer/DialogoGrigliaManuale.h"
#include "printing/designer/DialogoPosizionamento.h"
#include "shared/dati/Messaggi.h"
#include "shared/griglie/VistaGriglia.h"
#include "support/DialogoModale.h"
#include "support/Utente.h"

#include <QAction>
#include <QApplication>
#include <QCheckBox>
#include <QComboBox>
#include <QDir>
#include <QGroupBox>
#include <QMenu>
#include <QPushButton>
#include <QSpinBox>
#include <QTableView>
#include <QTest>
#include <QToolButton>

using namespace printing;

namespace {

void fotografia(QWidget& w, const QString& nome) {
  w.show();
  QApplication::processEvents();
  QDir().mkpath(QStringLiteral("/tmp/griglie-foto"));
  EXPECT_TRUE(w.grab().save(QStringLiteral("/tmp/griglie-foto/") + nome + QStringLiteral(".png")));
}

void clicca(QWidget* w) {
  ASSERT_NE(w, nullptr);
  ASSERT_TRUE(w->isEnabled()) << w->objectName().toStdString();
  QTest::mouseClick(w, Qt::LeftButton);
}

template <class T>
T* figlio(QWidget& f, const char* nome) {
  T* w = f.findChild<T*>(QString::fromLatin1(nome));
  EXPECT_NE(w, nullptr) << nome;
  return w;
}

// --- Stored texts -----------------------------------------------------------------

TEST(TestiGrigliaDati, LetturaEScrittura) {
  struct Caso {
    const char* nome;
    QString testo;
    QVector<ColonnaGrigliaDati> attese;
    QString riscritto;  // with the fifth field as read
  };
  const Caso casi[] = {
      {"titolo vuoto: un blank letto e riscritto",
       QStringLiteral("1\tDESCRIZIONE\t \t390\t \r\n"),
       {{1, QStringLiteral("DESCRIZIONE"), QStringLiteral(" "), 390, 0}},
       QStringLiteral("1\tDESCRIZIONE\t \t390\t0\r\n")},
      {"righe vuote saltate, LF accettato",
       QStringLiteral("\r\n1\t$DETTAGLI.ONORARI$\tOnorari\t95\t7\n\n2\tSPESE\tSpese\t80\t8\r\n"),
       {{1, QStringLiteral("$DETTAGLI.ONORARI$"), QStringLiteral("Onorari"), 95, 7}, {2, QStringLiteral("SPESE"), QStringLiteral("Spese"), 80, 8}},
       QStringLiteral("1\t$DETTAGLI.ONORARI$\tOnorari\t95\t7\r\n2\tSPESE\tSpese\t80\t8\r\n")},
      {"riga scritta a mano, corta e senza numeri",
       QStringLiteral("x\tDESCRIZIONE\r\n"),
       {{1, QStringLiteral("DESCRIZIONE"), QString(), DimensioneMinimaColonna, 0}},
       QStringLiteral("1\tDESCRIZIONE\t \t25\t0\r\n")},
      {"testo vuoto", QString(), {}, QString()},
  };
  for (const Caso& c : casi) {
    SCOPED_TRACE(c.nome);
    const QVector<ColonnaGrigliaDati> lette = LeggiColonneGrigliaDati(c.testo);
    EXPECT_EQ(lette, c.attese);
    EXPECT_EQ(ScriviColonneGrigliaDati(lette), c.riscritto);
  }
}

TEST(TestiGrigliaManuale, LetturaEScrittura) {
  struct Caso {
    const char* nome;
    QString colonne, righe, allineamenti;
    int numeroColonne, righeDati, condizionale;
    QString colonneScritte, righeScritte, allineamentiScritti;
  };
  const Caso casi[] = {
      {"forma scritta dal dialogo: tale e quale",
       QStringLiteral("1\t160\t0\r\n2\t100\t1\r\n"), QStringLiteral("Totale\t$FATTURE.TOTONORARIO$\r\n \t$LINEA$\r\n"),
       QStringLiteral("S\tD\r\nA\tC\r\n"), 2, 2, 2,
       QStringLiteral("1\t160\t0\r\n2\t100\t1\r\n"), QStringLiteral("Totale\t$FATTURE.TOTONORARIO$\r\n \t$LINEA$\r\n"),
       QStringLiteral("S\tD\r\nA\tC\r\n")},
      {"testi vuoti: tre colonne, tre righe",
       QString(), QString(), QString(), 3, 3, 1,
       QStringLiteral("1\t64\t1\r\n2\t64\t0\r\n3\t64\t0\r\n"), QStringLiteral(" \t \t \r\n \t \t \r\n \t \t \r\n"),
       QStringLiteral("A\tA\tA\r\nA\tA\tA\r\nA\tA\tA\r\n")},
      {"nessuna colonna marcata: la prima; il marcatore vale solo su tre campi",
       QStringLiteral("1\t50\r\n2\t60\t1\tx\r\n"), QStringLiteral("a\tb\r\n"), QStringLiteral("D\r\n"), 2, 1, 1,
       QStringLiteral("1\t50\t1\r\n2\t60\t0\r\n"), QStringLiteral("a\tb\r\n"), QStringLiteral("D\tA\r\n")},
      {"celle oltre le colonne e codici oltre la griglia lasciati",
       QStringLiteral("1\t70\t1\r\n"), QStringLiteral("a\tb\r\n"), QStringLiteral("C\tD\r\nS\r\n"), 1, 1, 1,
       QStringLiteral("1\t70\t1\r\n"), QStringLiteral("a\r\n"), QStringLiteral("C\r\n")},
      {"larghezza non numerica: quella della griglia; righe vuote saltate",
       QStringLiteral("1\tlarga\t1\r\n\r\n"), QStringLiteral("\r\nx\r\n"), QString(), 1, 1, 1,
       QStringLiteral("1\t64\t1\r\n"), QStringLiteral("x\r\n"), QStringLiteral("A\r\n")},
  };
  for (const Caso& c : casi) {
    SCOPED_TRACE(c.nome);
    const TabellaManuale t = LeggiTabellaManuale(c.colonne, c.righe, c.allineamenti);
    EXPECT_EQ(t.larghezze.size(), c.numeroColonne);
    EXPECT_EQ(t.celle.size(), c.righeDati);
    EXPECT_EQ(t.colonnaCondizionale, c.condizionale);
    QString col, rig, al;
    ScriviTabellaManuale(t, col, rig, al);
    EXPECT_EQ(col, c.colonneScritte);
    EXPECT_EQ(rig, c.righeScritte);
    EXPECT_EQ(al, c.allineamentiScritti);
  }
}

// --- Manual grid dialog -------------------------------------------------------------

// Worked through the user driver, its boxes real.
class DialogoTabellaManuale : public ::testing::Test {
 protected:
  static QString cella(GridDatiForm& f, int r, int c) { return f.GridDATI->model()->index(r, c).data().toString(); }
  void seleziona(GridDatiForm& f, int r, int c) { EXPECT_TRUE(u.cliccaCella(f.GridDATI, f.GridDATI->model()->index(r, c))); }
  bool scriviCella(GridDatiForm& f, int r, int c, const QString& testo) {
    return u.scriviCella(f.GridDATI, f.GridDATI->model()->index(r, c), testo);
  }
  // The dialog shown and active, as the designer shows it.
  bool mostra(GridDatiForm& f) {
    f.show();
    return u.attendiFinestra(QStringLiteral("Gestione tabella manuale"));
  }
  testsupport::Utente u;
};

TEST_F(DialogoTabellaManuale, LarghezzaDellaGrigliaComeSullaPagina) {
  const QString col = QStringLiteral("1\t160\t0\r\n2\t100\t1\r\n");
  for (int larghezza : {260, 400, 560}) {
    GridDatiForm f(col, QString(), QString(), larghezza, {});
    f.show();
    QApplication::processEvents();
    EXPECT_EQ(f.GridDATI->viewport()->width(), larghezza) << larghezza;
    EXPECT_GE(f.width(), 320);
  }
  // A small element: the dialog stops at 320, its cells wider than the element.
  GridDatiForm f(col, QString(), QString(), 40, {});
  f.show();
  QApplication::processEvents();
  EXPECT_EQ(f.width(), 320);
}

TEST_F(DialogoTabellaManuale, RigheColonneVariabiliEAllineamenti) {
  GridDatiForm f(QStringLiteral("1\t160\t0\r\n2\t100\t1\r\n"), QStringLiteral("Totale\t$FATTURE.TOTONORARIO$\r\nNetto\t$FATTURE.NETTOAPAGARE$\r\n"),
                 QStringLiteral("S\tD\r\nS\tD\r\n"), 260, {QStringLiteral("NUMDOCUMENTO"), QStringLiteral("DATA")});
  ASSERT_TRUE(mostra(f));
  EXPECT_EQ(f.SpinNUMEROCOLONNE->value(), 2);
  EXPECT_EQ(f.SpinCOLONNACONDIZIONALE->value(), 2);
  EXPECT_EQ(f.SpinCOLONNACONDIZIONALE->toolTip(), QStringLiteral("Non stampa la riga se il valore nella colonna è nullo"));

  // The variables menu: the rule, the fee-note names, the fields in alphabetical order.
  const QList<QAction*> voci = f.PopupMenuVARIABILI->actions();
  ASSERT_GT(voci.size(), 24);
  EXPECT_EQ(voci.at(0)->text(), QStringLiteral("$LINEA$"));
  EXPECT_TRUE(voci.at(1)->isSeparator());
  EXPECT_EQ(voci.at(2)->text(), QStringLiteral("$FATTURE.ALIQUOTAIVA$"));
  EXPECT_EQ(voci.at(21)->text(), QStringLiteral("$FATTURE.TOTALESENZASPESE$"));
  EXPECT_TRUE(voci.at(22)->isSeparator());
  EXPECT_EQ(voci.at(23)->text(), QStringLiteral("$FATTURE.DATA$"));
  EXPECT_EQ(voci.at(24)->text(), QStringLiteral("$FATTURE.NUMDOCUMENTO$"));

  // Yes overwrites, No appends after a blank, Cancel leaves the cell.
  struct Caso {
    const char* risposta;
    const char* variabile;
    const char* attesa;
  };
  const Caso casi[] = {{"Sì", "$LINEA$", "$LINEA$"}, {"No", "$FATTURE.DATA$", "$LINEA$ $FATTURE.DATA$"},
                       {"Annulla", "$FATTURE.DATA$", "$LINEA$ $FATTURE.DATA$"}};
  seleziona(f, 1, 0);
  for (const Caso& c : casi) {
    SCOPED_TRACE(c.risposta);
    u.rispondi(QString::fromUtf8(c.risposta), QStringLiteral("Variabile: ") + QString::fromLatin1(c.variabile));
    ASSERT_TRUE(u.menuPulsante(QStringLiteral("Inserisci variabile"), {QString::fromLatin1(c.variabile)}));
    ASSERT_TRUE(u.attendiRisposte());
    EXPECT_EQ(cella(f, 1, 0), QString::fromLatin1(c.attesa));
  }
  ASSERT_FALSE(u.messaggi().isEmpty());
  EXPECT_TRUE(u.messaggi().first().endsWith(
      QStringLiteral("Variabile: $LINEA$\n\nPer sovrascrivere il contenuto della cella selezionata premere SI\n"
                     "Per inserire la variabile in coda alla cella premere NO.")))
      << u.messaggi().first().toStdString();

  // Alignment: the cell's code shown checked, the items set it.
  seleziona(f, 0, 1);
  EXPECT_EQ(f.allineamentoCorrente(), QStringLiteral("D"));
  ASSERT_TRUE(u.menuPulsante(QStringLiteral("Allineamento"), {QStringLiteral("Centro")}));
  EXPECT_EQ(f.allineamentoCorrente(), QStringLiteral("C"));

  // Rows: appended at the end, inserted empty at the selected one, deleted.
  clicca(figlio<QPushButton>(f, "ButtonAPPENDIRIGA"));
  EXPECT_EQ(f.GridDATI->model()->rowCount(), 3);
  seleziona(f, 1, 1);
  clicca(figlio<QPushButton>(f, "ButtonINSERISCIRIGA"));
  ASSERT_EQ(f.GridDATI->model()->rowCount(), 4);
  EXPECT_EQ(cella(f, 1, 0), QString());
  EXPECT_EQ(f.allineamentoCorrente(), QStringLiteral("A"));  // an empty cell has no code: "Automatico"
  EXPECT_EQ(cella(f, 2, 0), QStringLiteral("$LINEA$ $FATTURE.DATA$"));
  ASSERT_TRUE(scriviCella(f, 1, 0, QStringLiteral("Nuova")));
  seleziona(f, 3, 0);
  clicca(figlio<QPushButton>(f, "ButtonELIMINARIGA"));
  EXPECT_EQ(f.GridDATI->model()->rowCount(), 3);

  // Columns: a third one, and the conditional column moved onto it.
  f.SpinNUMEROCOLONNE->setValue(3);
  EXPECT_EQ(f.SpinCOLONNACONDIZIONALE->maximum(), 3);
  f.SpinCOLONNACONDIZIONALE->setValue(3);
  f.GridDATI->setColumnWidth(2, 40);
  fotografia(f, QStringLiteral("griglia-manuale"));

  QString col, rig, al;
  f.testi(col, rig, al);
  EXPECT_EQ(col, QStringLiteral("1\t160\t0\r\n2\t100\t0\r\n3\t40\t1\r\n"));
  EXPECT_EQ(rig, QStringLiteral("Totale\t$FATTURE.TOTONORARIO$\t \r\nNuova\t \t \r\n$LINEA$ $FATTURE.DATA$\t$FATTURE.NETTOAPAGARE$\t \r\n"));
  EXPECT_EQ(al, QStringLiteral("S\tC\tA\r\nA\tA\tA\r\nS\tD\tA\r\n"));

  // Fewer columns again: the conditional column cannot stay past the last.
  f.SpinNUMEROCOLONNE->setValue(1);
  EXPECT_EQ(f.SpinCOLONNACONDIZIONALE->value(), 1);
}

TEST_F(DialogoTabellaManuale, TestiVuotiTreColonneETreRighe) {
  GridDatiForm f(QString(), QString(), QString(), 200, {});
  EXPECT_EQ(f.GridDATI->model()->columnCount(), 3);
  EXPECT_EQ(f.GridDATI->model()->rowCount(), 3);
  EXPECT_EQ(f.SpinNUMEROCOLONNE->value(), 3);
  EXPECT_EQ(f.SpinCOLONNACONDIZIONALE->value(), 1);
  // The commands' keys: Ctrl+Ins appends, Ctrl+Del deletes.
  f.show();
  f.activateWindow();
  f.GridDATI->setFocus();
  QApplication::processEvents();
  QTest::keyClick(f.GridDATI, Qt::Key_Insert, Qt::ControlModifier);
  EXPECT_EQ(f.GridDATI->model()->rowCount(), 4);
  QTest::keyClick(f.GridDATI, Qt::Key_Delete, Qt::ControlModifier);
  EXPECT_EQ(f.GridDATI->model()->rowCount(), 3);
}

TEST_F(DialogoTabellaManuale, LaGrigliaTieneUnaRiga) {
  GridDatiForm f(QStringLiteral("1\t100\t1\r\n"), QStringLiteral("sola\r\n"), QStringLiteral("D\r\n"), 200, {});
  ASSERT_TRUE(mostra(f));
  seleziona(f, 0, 0);
  clicca(figlio<QPushButton>(f, "ButtonELIMINARIGA"));
  EXPECT_EQ(f.GridDATI->model()->rowCount(), 1);
  QString col, rig, al;
  f.testi(col, rig, al);
  EXPECT_EQ(rig, QStringLiteral(" \r\n"));
  EXPECT_EQ(al, QStringLiteral("A\r\n"));
}

TEST_F(DialogoTabellaManuale, ConfermaEAnnullaDallIngresso) {
  const QString col0 = QStringLiteral("1\t120\t1\r\n2\t90\t0\r\n"), rig0 = QStringLiteral("a\t$FATTURE.TOTALESPESE$\r\n"),
                al0 = QStringLiteral("S\tD\r\n");
  for (bool conferma : {true, false}) {
    QString col = col0, rig = rig0, al = al0;
    u.quandoAppare([this, conferma] {
      auto& f = *qobject_cast<GridDatiForm*>(u.finestra());
      ASSERT_TRUE(scriviCella(f, 0, 0, QStringLiteral("cambiata")));
      f.SpinNUMEROCOLONNE->setValue(1);
      ASSERT_TRUE(scriviCella(f, 0, 0, QStringLiteral("a")));
      f.SpinNUMEROCOLONNE->setValue(2);
      f.GridDATI->setColumnWidth(1, 90);
      ASSERT_TRUE(scriviCella(f, 0, 1, QStringLiteral("$FATTURE.TOTALESPESE$")));
      seleziona(f, 0, 1);
      ASSERT_TRUE(u.menuPulsante(QStringLiteral("Allineamento"), {QStringLiteral("Destra")}));
      seleziona(f, 0, 0);
      ASSERT_TRUE(u.menuPulsante(QStringLiteral("Allineamento"), {QStringLiteral("Sinistra")}));
      u.clicca(conferma ? f.ButtonCONFERMA : f.ButtonANNULLA);
    }, QStringLiteral("Gestione tabella manuale"));
    EXPECT_EQ(EseguiGridDati(nullptr, col, rig, al, 300), conferma);
    ASSERT_TRUE(u.attendiRisposte());
    EXPECT_EQ(col, col0);
    EXPECT_EQ(rig, rig0);
    EXPECT_EQ(al, al0);
  }
}

// --- Advanced placement ---------------------------------------------------------------

TEST(Posizionamento, UgualePerTutteRinominaEDisabilita) {
  const QVariantMap riga{{QStringLiteral("IDUNICO"), 7},         {QStringLiteral("TOP"), 300},        {QStringLiteral("HEIGHT"), 200},
                         {QStringLiteral("TOPFIRST"), 310},      {QStringLiteral("HEIGHTFIRST"), 190}, {QStringLiteral("topothers"), 100},
                         {QStringLiteral("HEIGHTOTHERS"), 600},  {QStringLiteral("TOPLAST"), 100},    {QStringLiteral("HEIGHTLAST"), 400},
                         {QStringLiteral("UGUALEPERTUTTE"), QVariant()}};
  DesignParcellaGestAdvForm f(riga);
  EXPECT_EQ(f.editor(QStringLiteral("TOPOTHERS"))->value(), 100);
  EXPECT_FALSE(f.CheckUGUALEPERTUTTE->isChecked());
  EXPECT_EQ(f.GroupSINGOLA->title(), QStringLiteral(" Singola pagina: "));
  f.CheckUGUALEPERTUTTE->click();
  EXPECT_EQ(f.GroupSINGOLA->title(), QStringLiteral(" Tutte le pagine: "));
  // Only the first group's two values can be edited.
  for (const char* c : {"TOP", "HEIGHT", "TOPFIRST", "HEIGHTFIRST", "TOPOTHERS", "HEIGHTOTHERS", "TOPLAST", "HEIGHTLAST"})
    EXPECT_EQ(f.editor(QString::fromLatin1(c))->isEnabled(), QByteArray(c) == "TOP" || QByteArray(c) == "HEIGHT") << c;
  f.editor(QStringLiteral("HEIGHT"))->setValue(250);
  fotografia(f, QStringLiteral("posizionamento-uguali"));
  EXPECT_EQ(f.cambi(), (QVariantMap{{QStringLiteral("UGUALEPERTUTTE"), true}, {QStringLiteral("HEIGHT"), 250}}));
  f.CheckUGUALEPERTUTTE->click();
  EXPECT_EQ(f.GroupSINGOLA->title(), QStringLiteral(" Singola pagina: "));
  EXPECT_TRUE(f.GroupULTIMA->isEnabled());
  f.editor(QStringLiteral("TOPLAST"))->setValue(120);
  EXPECT_EQ(f.cambi(), (QVariantMap{{QStringLiteral("HEIGHT"), 250}, {QStringLiteral("TOPLAST"), 120}}));
}

TEST(Posizionamento, ConfermaEAnnullaDallIngresso) {
  const QVariantMap riga{{QStringLiteral("TOP"), 300}, {QStringLiteral("HEIGHT"), 200}, {QStringLiteral("UGUALEPERTUTTE"), 1}};
  struct Caso {
    const char* nome;
    bool cambia, conferma;
    QVariantMap attesi;
  };
  const Caso casi[] = {{"conferma dopo un cambio", true, true, {{QStringLiteral("TOP"), 280}}},
                       {"conferma senza cambi", false, true, {}},
                       {"annulla dopo un cambio", true, false, {}}};
  for (const Caso& c : casi) {
    SCOPED_TRACE(c.nome);
    testsupport::quandoAperto([c](QDialog* d) {
      auto& f = *qobject_cast<DesignParcellaGestAdvForm*>(d);
      EXPECT_TRUE(f.CheckUGUALEPERTUTTE->isChecked());
      EXPECT_FALSE(f.GroupPRIMA->isEnabled());
      if (c.cambia) f.editor(QStringLiteral("TOP"))->setValue(280);
      clicca(c.conferma ? f.ButtonCONFERMA : f.ButtonANNULLA);
    });
    QVariantMap cambi{{QStringLiteral("prima"), 1}};
    EXPECT_EQ(EseguiDesignParcellaGestAdv(nullptr, riga, cambi), c.conferma);
    EXPECT_EQ(cambi, c.attesi);
  }
}

// --- On both engines: the work table, the factory models ---------------------------

class DialoghiGriglia : public prova::ArchivioStampa {
 protected:
  // The stored texts of the factory base model's grids of a kind, by IDUNICO.
  QVector<QVariantList> fabbrica(int tipo) {
    QVector<QVariantList> r;
    db::Query q(&sistemaSessione());
    q.setSql(QStringLiteral("SELECT IDUNICO, TABELLA, COLONNE, RIGHE, ALLINEAMENTI, WIDTH FROM MODELLOBASEPARCELLA WHERE TIPO = ? ORDER BY IDUNICO"));
    q.addBind(tipo);
    EXPECT_TRUE(q.open());
    for (; !q.eof(); q.next())
      r << QVariantList{q.value(0), q.value(1), q.value(2), q.value(3), q.value(4), q.value(5)};
    return r;
  }
  static QString senzaQuinto(const QString& testo) {
    QStringList righe = testo.split(QStringLiteral("\r\n"));
    for (QString& r : righe) {
      QStringList f = r.split(QLatin1Char('\t'));
      if (f.size() == 5) f[4] = QStringLiteral("#");
      r = f.join(QLatin1Char('\t'));
    }
    return righe.join(QStringLiteral("\r\n"));
  }
  static QStringList quinti(const QString& testo) {
    QStringList r;
    for (const ColonnaGrigliaDati& c : LeggiColonneGrigliaDati(testo)) r << QString::number(c.idunico);
    return r;
  }
  static QString cella(GridColonneForm& f, int r, int c) { return f.GridCOLONNE->model()->index(r, c).data(Qt::EditRole).toString(); }
  static QStringList colonna(GridColonneForm& f, int c) {
    QStringList r;
    for (int i = 0; i < f.GridCOLONNE->model()->rowCount(); ++i) r << cella(f, i, c);
    return r;
  }
  QVariant campo(const QString& tabella, qint64 id, const char* nome) {
    return valore(QStringLiteral("SELECT %1 FROM %2 WHERE IDUNICO = ?").arg(db::nomeSql(QString::fromLatin1(nome)), tabella), {id});
  }
  static void seleziona(GridColonneForm& f, int r) { f.GridCOLONNE->setCurrentIndex(f.GridCOLONNE->model()->index(r, 1)); }
};

TEST_P(DialoghiGriglia, ScelteDelCampoPerTabella) {
  const QStringList dettagli = ScelteCampoGrigliaDati(dati(), QStringLiteral("DETTAGLI"));
  ASSERT_GT(dettagli.size(), 5);
  EXPECT_EQ(dettagli.mid(0, 4), (QStringList{QStringLiteral("$DETTAGLI.ONORARI$"), QStringLiteral("$DETTAGLI.SPESE$"),
                                             QStringLiteral("$DETTAGLI.SPESEART15$"), QStringLiteral("$DETTAGLI.SPESEIMPONIBILI$")}));
  EXPECT_TRUE(dettagli.contains(QStringLiteral("DESCRIZIONE")));
  EXPECT_TRUE(dettagli.contains(QStringLiteral("COMPENSONETTO")));
  const QStringList iva = ScelteCampoGrigliaDati(dati(), QStringLiteral("RIEPILOGOIVA"));
  ASSERT_FALSE(iva.isEmpty());
  EXPECT_FALSE(iva.first().startsWith(QLatin1Char('$')));
  EXPECT_EQ(ScelteCampoGrigliaDati(dati(), QStringLiteral("CASSAPREVIDENZA")),
            (QStringList{QStringLiteral("$CASSAPREVIDENZA.TIPO$"), QStringLiteral("$CASSAPREVIDENZA.DESCRIZIONE$"),
                         QStringLiteral("$CASSAPREVIDENZA.DESCCOMPOSTA$"), QStringLiteral("$CASSAPREVIDENZA.ALIQUOTA$"),
                         QStringLiteral("$CASSAPREVIDENZA.QUOTA$"), QStringLiteral("$CASSAPREVIDENZA.IMPORTO$")}));
  const QStringList fatture = ScelteCampoGrigliaDati(dati(), QStringLiteral("FATTURE"));
  ASSERT_FALSE(fatture.isEmpty());
  EXPECT_EQ(fatture.first(), QStringLiteral("$FATTURE.DESCRIZIONE$"));
  EXPECT_TRUE(fatture.contains(QStringLiteral("NUMDOCUMENTO")));
}

TEST_P(DialoghiGriglia, ColonneDellaFabbricaConfermateTaliEQuali) {
  const QVector<QVariantList> griglie = fabbrica(printing::GrigliaDati);
  ASSERT_EQ(griglie.size(), 3);
  for (const QVariantList& g : griglie) {
    SCOPED_TRACE(g.at(1).toString().toStdString());
    const QString prima = g.at(2).toString();
    QString testo = prima;
    testsupport::quandoAperto([](QDialog* d) { clicca(qobject_cast<GridColonneForm*>(d)->ButtonCONFERMA); });
    ASSERT_TRUE(EseguiGridColonne(nullptr, g.at(1).toString(), testo));
    // The same text, the fifth field renumbered by the work table in ORDINE order.
    EXPECT_EQ(senzaQuinto(testo), senzaQuinto(prima));
    QStringList attesi;
    for (int i = 1; i <= LeggiColonneGrigliaDati(prima).size(); ++i) attesi << QString::number(i);
    EXPECT_EQ(quinti(testo), attesi);
    EXPECT_FALSE(dati().memoryTableExists(QStringLiteral("COLONNE")));
  }
  // Lines out of ORDINE come back in ORDINE order, a title longer than the dialog's
  // own whole; "Annulla" leaves the text alone.
  const QString lungo = QString(60, QLatin1Char('x'));
  QString testo = QStringLiteral("2\tSPESE\t") + lungo + QStringLiteral("\t95\t \r\n1\tDESCRIZIONE\t \t390\t \r\n");
  const QString prima = testo;
  testsupport::quandoAperto([](QDialog* d) { clicca(qobject_cast<GridColonneForm*>(d)->ButtonANNULLA); });
  EXPECT_FALSE(EseguiGridColonne(nullptr, QStringLiteral("DETTAGLI"), testo));
  EXPECT_EQ(testo, prima);
  testsupport::quandoAperto([](QDialog* d) { clicca(qobject_cast<GridColonneForm*>(d)->ButtonCONFERMA); });
  ASSERT_TRUE(EseguiGridColonne(nullptr, QStringLiteral("DETTAGLI"), testo));
  EXPECT_EQ(testo, QStringLiteral("1\tDESCRIZIONE\t \t390\t2\r\n2\tSPESE\t") + lungo + QStringLiteral("\t95\t1\r\n"));
}

TEST_P(DialoghiGriglia, ColonneAggiunteInseriteEliminateESpostate) {
  GridColonneForm f(dati(), QStringLiteral("DETTAGLI"),
                    QStringLiteral("1\tDESCRIZIONE\tDescrizione\t390\t \r\n2\tONORARI\tOnorari\t95\t \r\n3\tSPESE\tSpese\t95\t \r\n"));
  QString e;
  ASSERT_TRUE(f.pronto(&e)) << e.toStdString();
  // Worked through the user driver, its boxes real.
  shared::RisponditoreMessaggi::disattiva();
  testsupport::Utente u;
  f.show();
  ASSERT_TRUE(u.attendiFinestra(f.windowTitle()));
  EXPECT_EQ(f.GridCOLONNE->currentIndex().row(), 0);
  EXPECT_EQ(f.GridCOLONNE->model()->headerData(0, Qt::Horizontal).toString(), QStringLiteral("#"));
  EXPECT_FALSE(f.GridCOLONNE->model()->flags(f.GridCOLONNE->model()->index(0, 0)) & Qt::ItemIsEditable);

  // Appendi: width 25 at the end.
  clicca(figlio<QPushButton>(f, "ButtonAPPENDI"));
  EXPECT_EQ(colonna(f, 0), (QStringList{"1", "2", "3", "4"}));
  EXPECT_EQ(cella(f, 3, 3), QStringLiteral("25"));
  EXPECT_EQ(f.GridCOLONNE->currentIndex().row(), 3);
  // What a column prints is chosen from the table's list; the width never below 25.
  auto* m = f.GridCOLONNE->model();
  ASSERT_TRUE(u.doppioClicCella(f.GridCOLONNE, m->index(3, 1)));
  auto* scelta = f.GridCOLONNE->findChild<QComboBox*>(QStringLiteral("EditorScelta"));
  ASSERT_NE(scelta, nullptr);
  EXPECT_EQ(scelta->itemText(0), QStringLiteral("$DETTAGLI.ONORARI$"));
  EXPECT_EQ(scelta->count(), ScelteCampoGrigliaDati(dati(), QStringLiteral("DETTAGLI")).size());
  ASSERT_TRUE(u.premi(Qt::Key_Escape));
  ASSERT_TRUE(u.doppioClicCella(f.GridCOLONNE, m->index(3, 3)));
  auto* larghezza = f.GridCOLONNE->findChild<QSpinBox*>(QStringLiteral("EditorDIMENSIONE"));
  ASSERT_NE(larghezza, nullptr);
  EXPECT_EQ(larghezza->minimum(), 25);
  ASSERT_TRUE(u.premi(Qt::Key_Escape));
  // The field picked from the cell's list, the title and the width typed through their editors.
  ASSERT_TRUE(u.doppioClicCella(f.GridCOLONNE, m->index(3, 1)));
  scelta = nullptr;  // the editor open now, the one closed by Esc not yet gone
  for (QComboBox* c : f.GridCOLONNE->findChildren<QComboBox*>(QStringLiteral("EditorScelta")))
    if (c->isVisible()) scelta = c;
  ASSERT_TRUE(u.scegli(scelta, QStringLiteral("$DETTAGLI.SPESEART15$")));
  ASSERT_TRUE(u.premi(Qt::Key_Return));
  EXPECT_EQ(cella(f, 3, 1), QStringLiteral("$DETTAGLI.SPESEART15$"));
  ASSERT_TRUE(u.scriviCella(f.GridCOLONNE, m->index(3, 2), QStringLiteral("Esenti")));
  ASSERT_TRUE(u.scriviCella(f.GridCOLONNE, m->index(3, 3), QStringLiteral("10")));
  EXPECT_EQ(cella(f, 3, 3), QStringLiteral("25"));
  ASSERT_TRUE(u.scriviCella(f.GridCOLONNE, m->index(3, 3), QStringLiteral("70")));

  // Inserisci on the second row: it and those after it move on.
  seleziona(f, 1);
  clicca(figlio<QPushButton>(f, "ButtonINSERISCI"));
  EXPECT_EQ(colonna(f, 0), (QStringList{"1", "2", "3", "4", "5"}));
  EXPECT_EQ(colonna(f, 1), (QStringList{"DESCRIZIONE", "", "ONORARI", "SPESE", "$DETTAGLI.SPESEART15$"}));
  EXPECT_EQ(f.GridCOLONNE->currentIndex().row(), 1);

  // Elimina asks; Cancel keeps the row, OK deletes it.
  u.rispondi(QStringLiteral("Annulla"), QStringLiteral("Eliminare la colonna selezionata?"));
  ASSERT_TRUE(u.clicca(figlio<QPushButton>(f, "ButtonELIMINA")));
  ASSERT_TRUE(u.attendiRisposte());
  EXPECT_EQ(m->rowCount(), 5);
  u.rispondi(QStringLiteral("OK"), QStringLiteral("Eliminare la colonna selezionata?"));
  ASSERT_TRUE(u.clicca(figlio<QPushButton>(f, "ButtonELIMINA")));
  ASSERT_TRUE(u.attendiRisposte());
  EXPECT_EQ(colonna(f, 1), (QStringList{"DESCRIZIONE", "ONORARI", "SPESE", "$DETTAGLI.SPESEART15$"}));

  // Sposta su and giù swap ORDINE with the neighbour; only the moved row stays selected.
  seleziona(f, 3);
  clicca(figlio<QPushButton>(f, "ButtonSPOSTASU"));
  EXPECT_EQ(colonna(f, 1), (QStringList{"DESCRIZIONE", "ONORARI", "$DETTAGLI.SPESEART15$", "SPESE"}));
  EXPECT_EQ(f.GridCOLONNE->currentIndex().row(), 2);
  EXPECT_EQ(f.GridCOLONNE->selectionModel()->selectedRows().size(), 1);
  seleziona(f, 0);
  clicca(figlio<QPushButton>(f, "ButtonSPOSTAGIU"));
  EXPECT_EQ(colonna(f, 1), (QStringList{"ONORARI", "DESCRIZIONE", "$DETTAGLI.SPESEART15$", "SPESE"}));
  seleziona(f, 0);
  clicca(figlio<QPushButton>(f, "ButtonSPOSTASU"));  // nothing above the first
  EXPECT_EQ(colonna(f, 1).first(), QStringLiteral("ONORARI"));
  fotografia(f, QStringLiteral("colonne-griglia"));

  // The serial numbers: the three read first, then the appended (4) and the inserted (5, deleted).
  EXPECT_EQ(f.testoColonne(), QStringLiteral("1\tONORARI\tOnorari\t95\t2\r\n"
                                             "3\tDESCRIZIONE\tDescrizione\t390\t1\r\n"
                                             "4\t$DETTAGLI.SPESEART15$\tEsenti\t70\t4\r\n"
                                             "5\tSPESE\tSpese\t95\t3\r\n"));
}

TEST_P(DialoghiGriglia, GrigliaManualeDellaFabbricaEDaTestoAMano) {
  const QVector<QVariantList> griglie = fabbrica(printing::GrigliaManuale);
  ASSERT_EQ(griglie.size(), 1);
  const QVariantList& g = griglie.first();
  QString col = g.at(2).toString(), rig = g.at(3).toString(), al = g.at(4).toString();
  testsupport::quandoAperto([](QDialog* d) { clicca(qobject_cast<GridDatiForm*>(d)->ButtonCONFERMA); });
  ASSERT_TRUE(EseguiGridDati(nullptr, col, rig, al, g.at(5).toInt()));
  // The factory list leaves the other columns' "0" out: the dialog writes it.
  EXPECT_EQ(g.at(2).toString(), QStringLiteral("1\t160\r\n2\t100\t1\r\n"));
  EXPECT_EQ(col, QStringLiteral("1\t160\t0\r\n2\t100\t1\r\n"));
  EXPECT_EQ(rig, g.at(3).toString());
  EXPECT_EQ(al, g.at(4).toString());
  // Its own form comes back byte for byte, FATTURE's fields in the menu.
  const QString col0 = col, rig0 = rig, al0 = al;
  testsupport::quandoAperto([](QDialog* d) {
    auto& f = *qobject_cast<GridDatiForm*>(d);
    bool numero = false;
    for (QAction* a : f.PopupMenuVARIABILI->actions()) numero = numero || a->text() == QStringLiteral("$FATTURE.NUMDOCUMENTO$");
    EXPECT_TRUE(numero);
    fotografia(f, QStringLiteral("griglia-manuale-fabbrica"));
    clicca(f.ButtonCONFERMA);
  });
  ASSERT_TRUE(EseguiGridDati(nullptr, col, rig, al, g.at(5).toInt()));
  EXPECT_EQ(col, col0);
  EXPECT_EQ(rig, rig0);
  EXPECT_EQ(al, al0);
}

// What the dialogs write back prints as what they were given.
TEST_P(DialoghiGriglia, LaStampaNonCambiaDopoIDialoghiConfermati) {
  const QString m = QStringLiteral("_GRIGLIE");
  QVector<qint64> griglie;
  {
    db::Query q(&sistemaSessione());
    q.setSql(QStringLiteral("SELECT * FROM MODELLOBASEPARCELLA WHERE TIPO = 3 OR TIPO = 7 ORDER BY IDUNICO"));
    ASSERT_TRUE(q.open());
    for (; !q.eof(); q.next()) {
      QVariantMap r;
      for (const QString& c : q.fieldNames())
        if (c.compare(QLatin1String("IDUNICO"), Qt::CaseInsensitive) != 0 && c.compare(QLatin1String("IMAGE"), Qt::CaseInsensitive) != 0)
          r.insert(c.toUpper(), q.value(c));
      griglie << elemento(m, r);
    }
  }
  ASSERT_EQ(griglie.size(), 4);
  const qint64 d = documento();
  riga(d, 1500, "22");
  riga(d, 120, "22", 0, 1);
  imposta(d, {{"TOTALEDOCUMENTO", 1976.40}, {"COMPENSONETTO", 1620}, {"TOTALESPESEIMPONIBILI", 120}});
  auto stampa = [&](const QString& nome) {
    Modello modello;
    DatiDocumento dd;
    QString e;
    EXPECT_TRUE(CaricaModello(dati(), m, &modello, &e)) << e.toStdString();
    EXPECT_TRUE(dd.carica(dati(), d, &e)) << e.toStdString();
    dd.titolo = QStringLiteral("PARCELLA");
    RenderParcella r(modello, dd, FormatoUscita::Pdf);
    const QString pdf = file.filePath(nome);
    EXPECT_TRUE(report::salvaPdf(r.esegui(), pdf, &e)) << e.toStdString();
    pdf::TestoPdf t;
    EXPECT_TRUE(t.apri(pdf));
    return t.testoDocumento(pdf::FormaTesto::Semplice);
  };
  const QString prima = stampa(QStringLiteral("prima.pdf"));
  EXPECT_TRUE(prima.contains(QStringLiteral("Totale onorari"))) << prima.toStdString();
  EXPECT_TRUE(prima.contains(QStringLiteral("Descrizione"))) << prima.toStdString();
  for (const qint64 id : griglie) {
    const QString tabella = campo(m, id, "TABELLA").toString();
    QString col = campo(m, id, "COLONNE").toString(), rig = campo(m, id, "RIGHE").toString(), al = campo(m, id, "ALLINEAMENTI").toString();
    if (campo(m, id, "TIPO").toInt() == printing::GrigliaDati) {
      testsupport::quandoAperto([](QDialog* dlg) { clicca(qobject_cast<GridColonneForm*>(dlg)->ButtonCONFERMA); });
      ASSERT_TRUE(EseguiGridColonne(nullptr, tabella, col));
    } else {
      testsupport::quandoAperto([](QDialog* dlg) { clicca(qobject_cast<GridDatiForm*>(dlg)->ButtonCONFERMA); });
      ASSERT_TRUE(EseguiGridDati(nullptr, col, rig, al, campo(m, id, "WIDTH").toInt()));
    }
    sql(QStringLiteral("UPDATE ") + m + QStringLiteral(" SET COLONNE = ?, RIGHE = ?, ALLINEAMENTI = ? WHERE IDUNICO = ?"),
        {col, rig.isEmpty() ? QVariant() : QVariant(rig), al.isEmpty() ? QVariant() : QVariant(al), id});
  }
  EXPECT_EQ(stampa(QStringLiteral("dopo.pdf")), prima);
}

QUORLEN_SU_OGNI_MOTORE(DialoghiGriglia);

}  // namespace
