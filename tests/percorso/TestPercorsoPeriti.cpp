// The industrial experts' tariff from the real main window, on the demonstration
// archive and on both engines, through the user driver: after the sign-in the tariff's
// menu entry opens the calculator on its own ("Calcola" in the place of "Importa");
// then a new fee note for a demonstration client, "Preleva da tariffario" ▸ the
// industrial experts' tariff, item 3 priced and imported, the note's totals, and the
// line reopened through its editor's "Modifica" with its inputs. The bracket table
// 3.E00 is TEST DATA written into the installation's system file before the start (the
// factory ships no figures of this tariff). Each step leaves a picture beside the test
// program.
#include "UtenteTariffario.h"

#include <QListWidget>
#include <QPushButton>

using namespace primogiorno;

namespace {

class PercorsoPeriti : public UtenteTariffario {
 protected:
  PercorsoPeriti() {
    finestra_ = "Tariffario dei Periti Industriali";
    menu_ = "Tariffario Periti Industriali (Legge 146/1957 e succ. agg.ti)";
    prefisso_ = "periti-";
  }
  void datiDiSistema() override {
    // TEST DATA: 3.E00 with 5,000 at 4 % and 20,000 at 3 %, the last rate going on.
    scriviSistema({"INSERT INTO PERMISURE (CODICE, NUMERO) VALUES ('3.E00.01', 5000)",
                   "INSERT INTO PERMISURE (CODICE, NUMERO) VALUES ('3.E00.02', 20000)",
                   "INSERT INTO PERTABELLE (CODICE, IMP1, PERC) VALUES ('3.E00.01.01', 0, 4)",
                   "INSERT INTO PERTABELLE (CODICE, IMP1, PERC) VALUES ('3.E00.01.02', 0, 3)"});
  }
  // Item 3 of the tree clicked, 30,000.00 typed, "Altro" chosen, "Calcola": the amount.
  QString calcolaContabilita() {
    if (!voce(QStringLiteral("Misura e contabilità dei lavori")) ||
        !u->compila(QStringLiteral(" Importo stimato (€):"), QStringLiteral("30000")) ||
        !u->scegli(QStringLiteral(" Tipologia lavori:"), QStringLiteral("Altro")) || !u->clicca(QStringLiteral("Calcola")))
      return {};
    return importo();
  }
  static bool visibile(QWidget* w, const char* nome) {
    auto* b = w ? w->findChild<QPushButton*>(QLatin1String(nome)) : nullptr;
    return b && b->isVisible();
  }
};

TEST_P(PercorsoPeriti, DallaFinestraPrincipaleAllaRigaRiaperta) {
  ASSERT_TRUE(accedi()) << messaggi();

  // The menu entry: the calculator on its own, "Calcola" in the place of "Importa".
  mani();
  bool solo = false, importa = true, calcola = false;
  QString totaleSolo;
  u->quandoAppare(
      [&] {
        solo = true;
        importa = visibile(u->finestra(), "ButtonIMPORTA");
        calcola = visibile(u->finestra(), "SpeedButtonCALCOLA");
        nelCalcolatore([&] {
          totaleSolo = calcolaContabilita();
          foto("01-da-solo");
        });
      },
      QString::fromUtf8(finestra_));
  ASSERT_TRUE(u->menu({QStringLiteral("File"), QStringLiteral("Tabelle"), QStringLiteral("Parcelle"), QStringLiteral("Tariffari"),
                       QString::fromUtf8(menu_)}));
  ASSERT_TRUE(u->attendiRisposte());
  ASSERT_TRUE(solo) << messaggi();
  EXPECT_FALSE(importa);
  EXPECT_TRUE(calcola);
  EXPECT_EQ(totaleSolo, QStringLiteral("950,00"));

  // A new fee note from the documents' register for a demonstration client.
  const qint64 altra = leggi(QStringLiteral("SELECT MIN(IDUNICO) FROM FATTURE")).toLongLong();
  const double altraTotale = leggi(QStringLiteral("SELECT TOTALEDOCUMENTO FROM FATTURE WHERE IDUNICO = ?"), {altra}).toDouble();
  QAbstractItemView* righe = nuovaParcella();
  ASSERT_NE(righe, nullptr) << messaggi();

  // "Preleva da tariffario" ▸ the industrial experts' tariff: item 3, 950.00, "Importa".
  QString totaleTariffa;
  ASSERT_TRUE(dalTariffario(righe, [&] {
    totaleTariffa = calcolaContabilita();
    foto("02-preleva");
    u->clicca(QStringLiteral("Importa"));
  })) << messaggi();
  EXPECT_EQ(totaleTariffa, QStringLiteral("950,00")) << messaggi();
  foto("03-riga");
  const QString riga = QStringLiteral("SELECT %1 FROM DETTAGLI WHERE PARCELLA = ? AND TIPO = 3");
  ASSERT_EQ(leggi(riga.arg(QStringLiteral("COUNT(*)")), {parcella}).toInt(), 1) << messaggi();
  EXPECT_EQ(leggi(riga.arg(QStringLiteral("MAX(TARIFFATIPO)")), {parcella}).toInt(), 3);
  EXPECT_EQ(qRound64(leggi(riga.arg(QStringLiteral("MAX(COMPENSOLORDO)")), {parcella}).toDouble() * 100), 95000);
  EXPECT_EQ(leggi(riga.arg(QStringLiteral("MAX(DESCRIZIO2)")), {parcella}).toString(), QStringLiteral("Altro"));
  EXPECT_EQ(qRound64(leggi(QStringLiteral("SELECT COMPENSONETTO FROM FATTURE WHERE IDUNICO = ?"), {parcella}).toDouble() * 100),
            95000);
  EXPECT_DOUBLE_EQ(leggi(QStringLiteral("SELECT TOTALEDOCUMENTO FROM FATTURE WHERE IDUNICO = ?"), {altra}).toDouble(), altraTotale);

  // The line's editor, its "Modifica": the item, the amount typed and the kind come back.
  QString riaperto, importoRiaperto, tipoRiaperto;
  ASSERT_TRUE(riapri(righe, QStringLiteral("950,00"), [&] {
    riaperto = importo();
    importoRiaperto = testo(u->campo(QStringLiteral(" Importo stimato (€):")));
    tipoRiaperto = testo(u->campo(QStringLiteral(" Tipologia lavori:")));
    foto("04-riaperta");
    u->clicca(QStringLiteral("Importa"));
  })) << messaggi();
  EXPECT_EQ(riaperto, QStringLiteral("950,00")) << messaggi();
  EXPECT_EQ(importoRiaperto, QStringLiteral("30.000,00"));
  EXPECT_EQ(tipoRiaperto, QStringLiteral("Altro"));
  EXPECT_EQ(leggi(riga.arg(QStringLiteral("COUNT(*)")), {parcella}).toInt(), 1);
  EXPECT_EQ(qRound64(leggi(riga.arg(QStringLiteral("MAX(COMPENSOLORDO)")), {parcella}).toDouble() * 100), 95000);
  foto("05-fine");
}

QUORLEN_SU_OGNI_MOTORE(PercorsoPeriti);

// The industrial experts' tariff through the user driver only (UtenteTariffario.h), on
// the test's own system rows (TEST DATA: the factory ships no figures of this tariff);
// grid cells typed through their editors. Figures worked out by hand from the mines'
// rules and the conformity assessment's.
class UtentePeriti : public PercorsoPeriti {
 protected:
  void datiDiSistema() override {
    scriviSistema({
             // 3.P01: up to 100 m³ at 1,00 a m³, up to 1.000 at 0,50; item 122's blasts underground + 10 %.
             "INSERT INTO PERMISURE (CODICE, NUMERO) VALUES ('3.P01.01', 100)",
             "INSERT INTO PERMISURE (CODICE, NUMERO) VALUES ('3.P01.02', 1000)",
             "INSERT INTO PERTABELLE (CODICE, IMP1, PERC) VALUES ('3.P01.01.01', 1, 0)",
             "INSERT INTO PERTABELLE (CODICE, IMP1, PERC) VALUES ('3.P01.01.02', 0.5, 0)",
             "INSERT INTO PERVOCI (IDTARIFFA, ORDINE, DESCRIZIONE, PERC, PERCAUM) VALUES (122, 1, 'Cava di prova', 0, 10)",
             // Item 29: one activity of rule 11 (the product of its quantities) and weight 1; one phase at 100 %.
             "INSERT INTO PERONORARI (IDTARIFFA, ORDINE, DESCRIZIONE, TIPO, ORE) VALUES (29, 1, 'Attività di prova', 11, 1)",
             "INSERT INTO PERVOCI (IDTARIFFA, ORDINE, DESCRIZIONE, PERCAUM) VALUES (-5, 1, 'Fase di prova', 100)"});
  }
  // The cell of `g` in the column titled `titolo`, row `r`.
  static QModelIndex cella(QAbstractItemView* g, const QString& titolo, int r) {
    for (int c = 0; c < g->model()->columnCount(); ++c)
      if (g->model()->headerData(c, Qt::Horizontal).toString() == titolo) return g->model()->index(r, c);
    return {};
  }
};

TEST_P(UtentePeriti, GriglieScritteDallUtenteERiaperte) {
  QAbstractItemView* righe = nuovaParcella();
  ASSERT_NE(righe, nullptr) << messaggi();
  const QString roccia = QStringLiteral("Quantità di roccia (m³)");

  // Mines: 2 rows, 80 and 300 m³ typed: 80 x 80 + 300 x (100 + 100) = 66.400,00;
  // blasts underground + 10 %: 73.040,00.
  QString totale, sotterraneo;
  ASSERT_TRUE(dalTariffario(righe, [&] {
    ASSERT_TRUE(voce(QStringLiteral("Mine in cave")));
    ASSERT_TRUE(u->compila(QStringLiteral("Mine (n°):"), QStringLiteral("2")));
    QAbstractItemView* g = u->griglia(roccia);
    ASSERT_NE(g, nullptr);
    ASSERT_EQ(g->model()->rowCount(), 2);
    ASSERT_TRUE(u->scriviCella(g, cella(g, roccia, 0), QStringLiteral("80")));
    ASSERT_TRUE(u->scriviCella(g, cella(g, roccia, 1), QStringLiteral("300"), testsupport::Utente::Avvio::F2, Qt::Key_Tab));
    ASSERT_TRUE(u->clicca(QStringLiteral("Calcola")));
    totale = importo();
    ASSERT_TRUE(u->clicca(QStringLiteral("Volate in sotterraneo")));
    ASSERT_TRUE(u->clicca(QStringLiteral("Calcola")));
    sotterraneo = importo();
    foto("01-mine");
    u->clicca(QStringLiteral("Importa"));
  })) << messaggi();
  EXPECT_EQ(totale, QStringLiteral("66.400,00"));
  EXPECT_EQ(sotterraneo, QStringLiteral("73.040,00"));
  EXPECT_EQ(righeNota("COMPENSOLORDO", "TARIFFATIPO = '122'"), 7304000);
  QStringList quantita;
  ASSERT_TRUE(riapri(righe, QStringLiteral("73.040,00"), [&] {
    QAbstractItemView* g = u->griglia(roccia);
    ASSERT_NE(g, nullptr);
    for (int r = 0; r < g->model()->rowCount(); ++r) quantita << cella(g, roccia, r).data().toString();
    totale = importo();
    foto("02-mine-riaperte");
    u->clicca(QStringLiteral("Importa"));
  })) << messaggi();
  EXPECT_EQ(quantita, (QStringList{QStringLiteral("80"), QStringLiteral("300")}));
  EXPECT_EQ(totale, QStringLiteral("73.040,00"));
  EXPECT_EQ(righeNota("COMPENSOLORDO", "TARIFFATIPO = '122'"), 7304000);

  // Item 29: the activity ticked with Space, 4 and 4 typed (q 16), the phase ticked, ISTAT
  // at 01/01/2005 (coefficient 1, applied as a percentage): 2,5 x 16^0,75 = 20,00;
  // (800 + 20) + (800 + 20) / 100 x 1 = 828,20.
  const QString attivita = QStringLiteral("Attività di prova");
  ASSERT_TRUE(dalTariffario(righe, [&] {
    ASSERT_TRUE(voce(QStringLiteral("Valutazione di conformità di attività soggette ai controlli di prevenzione incendi")));
    QAbstractItemView* g = u->griglia(QStringLiteral("Seconda quantità"));
    ASSERT_NE(g, nullptr);
    ASSERT_TRUE(u->cliccaCella(g, u->cella(g, QStringLiteral("Calcolato"), attivita)));
    ASSERT_TRUE(u->premi(Qt::Key_Space));
    ASSERT_TRUE(u->scriviCella(g, u->cella(g, QStringLiteral("Quantità"), attivita), QStringLiteral("4"),
                               testsupport::Utente::Avvio::Digitando));
    ASSERT_TRUE(u->scriviCella(g, u->cella(g, QStringLiteral("Seconda quantità"), attivita), QStringLiteral("4")));
    ASSERT_TRUE(u->clicca(QStringLiteral("Fase di prova")));
    ASSERT_TRUE(u->premi(Qt::Key_Space));
    ASSERT_TRUE(u->compila(QStringLiteral(" Applicazione Istat:"), QStringLiteral("01/01/2005")));
    ASSERT_TRUE(u->clicca(QStringLiteral("Calcola")));
    totale = importo();
    foto("03-conformita");
    u->clicca(QStringLiteral("Importa"));
  })) << messaggi();
  EXPECT_EQ(totale, QStringLiteral("828,20"));
  EXPECT_EQ(righeNota("COMPENSOLORDO", "TARIFFATIPO = '29'"), 82820);
  bool spuntata = false, fase = false;
  QStringList celle;
  QString istat;
  ASSERT_TRUE(riapri(righe, QStringLiteral("828,20"), [&] {
    QAbstractItemView* g = u->griglia(QStringLiteral("Seconda quantità"));
    ASSERT_NE(g, nullptr);
    spuntata = u->cella(g, QStringLiteral("Calcolato"), attivita).data(Qt::CheckStateRole).toInt() == Qt::Checked;
    celle << u->cella(g, QStringLiteral("Quantità"), attivita).data().toString()
          << u->cella(g, QStringLiteral("Seconda quantità"), attivita).data().toString();
    auto* fasi = qobject_cast<QListWidget*>(u->campo(QStringLiteral(" Fasi:")));
    fase = fasi && fasi->count() == 1 && fasi->item(0)->checkState() == Qt::Checked;
    if (auto* data = qobject_cast<QLineEdit*>(u->campo(QStringLiteral(" Applicazione Istat:")))) istat = data->text();
    totale = importo();
    foto("04-conformita-riaperta");
    u->clicca(QStringLiteral("Importa"));
  })) << messaggi();
  EXPECT_TRUE(spuntata);
  EXPECT_EQ(celle, (QStringList{QStringLiteral("4"), QStringLiteral("4")}));
  EXPECT_TRUE(fase);
  EXPECT_EQ(istat, QStringLiteral("01/01/2005"));  // the line's own date, not today's
  EXPECT_EQ(totale, QStringLiteral("828,20"));
  EXPECT_EQ(righeNota("COMPENSOLORDO", "TARIFFATIPO = '29'"), 82820);
  foto("05-righe");
}

QUORLEN_SU_OGNI_MOTORE(UtentePeriti);

}  // namespace
