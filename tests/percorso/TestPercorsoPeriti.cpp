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

#include "tariffs/PaginePeriti.h"
#include "tariffs/TariffarioPeriti.h"

#include <QCheckBox>
#include <QListWidget>
#include <QPushButton>
#include <QSet>
#include <QStackedWidget>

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
  // The cell of `g` in the column titled `titolo`, row `r`.
  static QModelIndex cella(QAbstractItemView* g, const QString& titolo, int r) {
    for (int c = 0; c < g->model()->columnCount(); ++c)
      if (g->model()->headerData(c, Qt::Horizontal).toString() == titolo) return g->model()->index(r, c);
    return {};
  }
  static bool visibile(QWidget* w, const char* nome) {
    auto* b = w ? w->findChild<QPushButton*>(QLatin1String(nome)) : nullptr;
    return b && b->isVisible();
  }
};

TEST_P(PercorsoPeriti, DallaFinestraPrincipaleAllaRigaRiaperta) {
  ASSERT_TRUE(accedi()) << messaggi();

  // The menu entry: the calculator on its own, "Calcola" in the place of "Importa".
  bool solo = false, importa = true, calcola = false;
  QString totaleSolo;
  ASSERT_TRUE(dalMenu([&] {
    solo = true;
    importa = visibile(u->finestra(), "ButtonIMPORTA");
    calcola = visibile(u->finestra(), "SpeedButtonCALCOLA");
    totaleSolo = calcolaContabilita();
    foto("01-da-solo");
  }));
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

// The calculator's items one by one, priced, imported and reopened from a fee note,
// through the user driver only, on the test's own system rows (TEST DATA: the factory
// ships no figures of this tariff):
// - 3.E00: up to 5.000 at 4 %, up to 20.000 at 3 %, the last rate going on;
// - 3.P01: 2,00 a unit up to 1.000.000; item 122 (mines in quarries) + 10 %, its
//   blasts underground + 20 %;
// - item 43 (safety at work): four services at 10, 20, 30 and 40.
class VociPeriti : public PercorsoPeriti {
 protected:
  void datiDiSistema() override {
    PercorsoPeriti::datiDiSistema();
    scriviSistema({"INSERT INTO PERMISURE (CODICE, NUMERO) VALUES ('3.P01.01', 1000000)",
                   "INSERT INTO PERTABELLE (CODICE, IMP1, PERC) VALUES ('3.P01.01.01', 2, 0)",
                   "INSERT INTO PERVOCI (IDTARIFFA, ORDINE, DESCRIZIONE, PERC, PERCAUM) VALUES (122, 1, 'Cava di prova', 10, 20)",
                   "INSERT INTO PERVOCI (IDTARIFFA, ORDINE, DESCRIZIONE, IMPORTO1, IMPORTO3) VALUES (43, 1, 'Valutazione dei rischi', 10, 10)",
                   "INSERT INTO PERVOCI (IDTARIFFA, ORDINE, DESCRIZIONE, IMPORTO1, IMPORTO3) VALUES (43, 2, 'Piano di emergenza', 20, 20)",
                   "INSERT INTO PERVOCI (IDTARIFFA, ORDINE, DESCRIZIONE, IMPORTO1, IMPORTO3) VALUES (43, 3, 'Formazione', 30, 30)",
                   "INSERT INTO PERVOCI (IDTARIFFA, ORDINE, DESCRIZIONE, IMPORTO1, IMPORTO3) VALUES (43, 4, 'Consulenza', 40, 40)"});
  }
  tariffs::TariffarioPeritiForm* calcolatore() const { return qobject_cast<tariffs::TariffarioPeritiForm*>(u->finestra()); }
  QStackedWidget* pagine() const {
    return u->finestra() ? u->finestra()->findChild<QStackedWidget*>(QStringLiteral("PageControlTARIFFARIO")) : nullptr;
  }
  // A line of the note of kind 3 (the industrial experts'), its column.
  QVariant diRiga(const char* colonna, const char* voceTariffa) {
    return leggi(QStringLiteral("SELECT MAX(") + QLatin1String(colonna) +
                     QStringLiteral(") FROM DETTAGLI WHERE PARCELLA = ? AND TIPO = 3 AND TARIFFATIPO = ?"),
                 {parcella, QLatin1String(voceTariffa)});
  }
  // Entries of a check list ticked as a person ticks them: each clicked, then the space bar.
  bool spunta(const QString& etichetta, const std::vector<int>& righe) {
    auto* l = qobject_cast<QListWidget*>(u->campo(etichetta));
    if (!l) return false;
    for (int r : righe) {
      QListWidgetItem* i = l->item(r);
      if (!i || !u->cliccaCella(l, l->indexFromItem(i)) || !u->premi(Qt::Key_Space) || i->checkState() != Qt::Checked) return false;
    }
    return true;
  }
};

// Every item of the shipped tree clicked by its title reaches its page (each page
// pictured once); a new calculation starts with the partial engagement ticked.
TEST_P(VociPeriti, OgniVoceRaggiungeLaSuaPagina) {
  ASSERT_EQ(tariffs::PaginePeriti().size(), 101);
  const QVector<VoceAlbero> voci = vociDiSistema("PERTARIFFE");
  ASSERT_EQ(voci.size(), 122);
  ASSERT_TRUE(accedi()) << messaggi();
  QStringList fuoriPosto;
  bool parziale = false;
  ASSERT_TRUE(dalMenu([&] {
    QSet<int> viste;
    for (const VoceAlbero& v : voci) {
      if (!voce(v.titolo) || calcolatore()->voceCorrente() != v.id) {
        fuoriPosto << QStringLiteral("%1 non raggiunta").arg(v.id);
        continue;
      }
      const int attesa = tariffs::PaginaVocePeriti(v.id, v.padre, v.figli);
      if (pagine()->currentIndex() != attesa || pagine()->currentWidget()->objectName() != tariffs::PaginePeriti().at(attesa).nome)
        fuoriPosto << QStringLiteral("%1 sulla pagina %2 invece di %3").arg(v.id).arg(pagine()->currentIndex()).arg(attesa);
      if (!viste.contains(attesa)) {
        viste.insert(attesa);
        foto(("pagina-" + std::to_string(attesa)).c_str());
      }
    }
    // A new calculation starts with the partial engagement ticked.
    if (voce(QStringLiteral("Impianti industriali")))
      if (auto* b = u->finestra()->findChild<QCheckBox*>(QStringLiteral("cxDBCheckBoxMAGGINCARICOPARZIALE"))) parziale = b->isChecked();
  })) << messaggi();
  EXPECT_TRUE(fuoriPosto.isEmpty()) << fuoriPosto.join(QStringLiteral("; ")).toStdString();
  EXPECT_TRUE(parziale);
}

// Item 3 on 30.000,00: 5.000 x 4 % + 25.000 x 3 % = 950,00; repairs + 20 % and 25 %
// urgency, one after the other (the archive's parameters): 950 x 1,20 x 1,25 = 1.425,00.
// Imported, reopened with its inputs after the item's own urgency changed in the
// tables, imported again unchanged.
TEST_P(VociPeriti, ContabilitaImportataERiaperta) {
  QAbstractItemView* righe = nuovaParcella();
  ASSERT_NE(righe, nullptr) << messaggi();
  ASSERT_TRUE(leggi(QStringLiteral("SELECT TOTINCR FROM PARAMETRI")).toBool());
  QString totale, pagina;
  ASSERT_TRUE(dalTariffario(righe, [&] {
    ASSERT_TRUE(voce(QStringLiteral("Misura e contabilità dei lavori")));
    pagina = pagine()->currentWidget()->objectName();
    ASSERT_TRUE(u->compila(QStringLiteral(" Importo stimato (€):"), QStringLiteral("30000")));
    ASSERT_TRUE(u->scegli(QStringLiteral(" Tipologia lavori:"), QStringLiteral("Riparazioni e trasformazioni")));
    ASSERT_TRUE(spuntata(QStringLiteral("Speciale urgenza (25%)")));
    ASSERT_TRUE(u->compila(QStringLiteral(" Percentuale di urgenza (%):"), QStringLiteral("25")));
    ASSERT_TRUE(u->clicca(QStringLiteral("Calcola")));
    totale = importo();
    foto("contabilita-calcolata");
    u->clicca(QStringLiteral("Importa"));
  })) << messaggi();
  EXPECT_EQ(pagina, QStringLiteral("TabSheetCONTABILITA"));
  EXPECT_EQ(totale, QStringLiteral("1.425,00"));
  EXPECT_EQ(qRound64(diRiga("COMPENSOLORDO", "3").toDouble() * 100), 142500);
  EXPECT_DOUBLE_EQ(diRiga("URGENZA", "3").toDouble(), 25);
  EXPECT_EQ(diRiga("DESCRIZIO2", "3").toString(), QStringLiteral("Riparazioni e trasformazioni"));
  EXPECT_EQ(diRiga("CALCOLI", "3").toString().split(QStringLiteral("\r\n")),
            QStringList({QStringLiteral("Onorario applicabile: 950,00"), QString(), QStringLiteral("Aumento per tipologia dei lavori: 20%"),
                         QStringLiteral("Aumento per urgenza: 25%"), QString()}));

  // The item's urgency changed since: the line brings its own back.
  scriviSistema({"UPDATE PERTARIFFE SET PERC2 = 0 WHERE IDUNICO = 3"});
  QString riaperto, importoRiaperto, tipoRiaperto;
  bool urgente = false;
  ASSERT_TRUE(riapri(righe, QStringLiteral("1.425,00"), [&] {
    riaperto = importo();
    importoRiaperto = testo(u->campo(QStringLiteral(" Importo stimato (€):")));
    tipoRiaperto = testo(u->campo(QStringLiteral(" Tipologia lavori:")));
    if (QAbstractButton* b = u->pulsante(QStringLiteral("Speciale urgenza (25%)"))) urgente = b->isChecked();
    foto("contabilita-riaperta");
    u->clicca(QStringLiteral("Importa"));
  })) << messaggi();
  EXPECT_EQ(riaperto, QStringLiteral("1.425,00"));
  EXPECT_EQ(importoRiaperto, QStringLiteral("30.000,00"));
  EXPECT_EQ(tipoRiaperto, QStringLiteral("Riparazioni e trasformazioni"));
  EXPECT_TRUE(urgente);
  EXPECT_EQ(leggi(QStringLiteral("SELECT COUNT(*) FROM DETTAGLI WHERE PARCELLA = ? AND TIPO = 3"), {parcella}).toInt(), 1);
  EXPECT_EQ(qRound64(diRiga("COMPENSOLORDO", "3").toDouble() * 100), 142500);
}

// Item 122 with three mine rows of 10, 20 and 30 typed through the grid's editor (each
// way a person opens it): 2 x q x q each, 2 x (100 + 400 + 900) = 2.800,00; blasts
// underground + 20 %: 3.360,00. Reopened with its rows; moving to another item empties
// the grid, coming back restores the line's rows.
TEST_P(VociPeriti, MineRiaperteConLaRiga) {
  QAbstractItemView* righe = nuovaParcella();
  ASSERT_NE(righe, nullptr) << messaggi();
  const QString roccia = QStringLiteral("Quantità di roccia (m³)");
  QString totale;
  ASSERT_TRUE(dalTariffario(righe, [&] {
    ASSERT_TRUE(voce(QStringLiteral("Mine in cave")));
    ASSERT_TRUE(u->compila(QStringLiteral("Mine (n°):"), QStringLiteral("3")));
    QAbstractItemView* g = u->griglia(roccia);
    ASSERT_NE(g, nullptr);
    ASSERT_EQ(g->model()->rowCount(), 3);
    const testsupport::Utente::Avvio avvii[] = {testsupport::Utente::Avvio::DoppioClic, testsupport::Utente::Avvio::F2,
                                                testsupport::Utente::Avvio::Digitando};
    for (int i = 0; i < 3; ++i)
      ASSERT_TRUE(u->scriviCella(g, cella(g, roccia, i), QString::number(10 * (i + 1)), avvii[i], i == 1 ? Qt::Key_Tab : Qt::Key_Return));
    ASSERT_TRUE(spuntata(QStringLiteral("Volate in sotterraneo")));
    ASSERT_TRUE(u->clicca(QStringLiteral("Calcola")));
    totale = importo();
    foto("mine");
    u->clicca(QStringLiteral("Importa"));
  })) << messaggi();
  EXPECT_EQ(totale, QStringLiteral("3.360,00"));
  EXPECT_EQ(qRound64(diRiga("COMPENSOLORDO", "122").toDouble() * 100), 336000);
  EXPECT_EQ(diRiga("DESCRIZIO2", "122").toString(), QStringLiteral("Volate in sotterraneo"));
  EXPECT_FALSE(diRiga("MEMO2", "122").toString().isEmpty());

  QStringList quantita, ritornate;
  int gallerie = -1;
  ASSERT_TRUE(riapri(righe, QStringLiteral("3.360,00"), [&] {
    QAbstractItemView* g = u->griglia(roccia);
    ASSERT_NE(g, nullptr);
    for (int r = 0; r < g->model()->rowCount(); ++r) quantita << cella(g, roccia, r).data().toString();
    totale = importo();
    ASSERT_TRUE(voce(QStringLiteral("Volate in galleria")));
    if (auto* v = u->finestra()->findChild<QAbstractItemView*>(QStringLiteral("cxGridGALLERIE"))) gallerie = v->model()->rowCount();
    ASSERT_TRUE(voce(QStringLiteral("Mine in cave")));
    g = u->griglia(roccia);
    ASSERT_NE(g, nullptr);
    for (int r = 0; r < g->model()->rowCount(); ++r) ritornate << cella(g, roccia, r).data().toString();
    u->clicca(QStringLiteral("Annulla"));
  })) << messaggi();
  const QStringList attese{QStringLiteral("10"), QStringLiteral("20"), QStringLiteral("30")};
  EXPECT_EQ(quantita, attese);
  EXPECT_EQ(totale, QStringLiteral("3.360,00"));
  EXPECT_EQ(gallerie, 0);
  EXPECT_EQ(ritornate, attese);
}

// Item 43 with two of its four services ticked: 10 workers, 3 work places:
// (10 x 5 + 10) + (20 x 3 + 20 / 2) = 130,00; the line brings both ticks back.
TEST_P(VociPeriti, SpunteRiaperteConLaRiga) {
  QAbstractItemView* righe = nuovaParcella();
  ASSERT_NE(righe, nullptr) << messaggi();
  QString totale;
  ASSERT_TRUE(dalTariffario(righe, [&] {
    ASSERT_TRUE(voce(QStringLiteral("Sicurezza nei luoghi di lavoro")));
    auto* l = qobject_cast<QListWidget*>(u->campo(QStringLiteral(" Prestazioni:")));
    ASSERT_NE(l, nullptr);
    ASSERT_EQ(l->count(), 4);
    ASSERT_TRUE(spunta(QStringLiteral(" Prestazioni:"), {0, 1}));
    ASSERT_TRUE(u->compila(QStringLiteral(" Numero addetti:"), QStringLiteral("10")));
    ASSERT_TRUE(u->compila(QStringLiteral(" Numero postazioni di lavoro:"), QStringLiteral("3")));
    ASSERT_TRUE(u->clicca(QStringLiteral("Calcola")));
    totale = importo();
    u->clicca(QStringLiteral("Importa"));
  })) << messaggi();
  EXPECT_EQ(totale, QStringLiteral("130,00"));
  EXPECT_EQ(qRound64(diRiga("COMPENSOLORDO", "43").toDouble() * 100), 13000);
  EXPECT_EQ(diRiga("DESCRIZIO2", "43").toString(), QStringLiteral("Valutazione dei rischi\r\nPiano di emergenza"));
  QVector<bool> spunte;
  ASSERT_TRUE(riapri(righe, QStringLiteral("130,00"), [&] {
    if (auto* l = qobject_cast<QListWidget*>(u->campo(QStringLiteral(" Prestazioni:"))))
      for (int i = 0; i < l->count(); ++i) spunte << (l->item(i)->checkState() == Qt::Checked);
    totale = importo();
    u->clicca(QStringLiteral("Annulla"));
  })) << messaggi();
  EXPECT_EQ(spunte, (QVector<bool>{true, true, false, false}));
  EXPECT_EQ(totale, QStringLiteral("130,00"));
}

// Letters in an amount and an impossible ISTAT date, typed: "Calcola" says so once, in
// Italian, and keeps the text as typed; the field, left for another item with its text
// still wrong, says it again. Then the next "Calcola" computes: 950,00 + 20 % for the
// first kind of works, 1.140,00.
TEST_P(VociPeriti, ImmissioniErrate) {
  ASSERT_TRUE(accedi()) << messaggi();
  const QString numero = QStringLiteral("«abc» non è un numero valido");
  const QString data = QStringLiteral("«31/02/2020» non è una data valida");
  QString lettere, dataScritta, totale;
  QStringList visti;
  ASSERT_TRUE(dalMenu([&] {
    ASSERT_TRUE(voce(QStringLiteral("Perizie estimative")));
    ASSERT_TRUE(u->compila(QStringLiteral(" Importo stimato (€):"), QStringLiteral("abc"), false));
    u->rispondi(QStringLiteral("OK"), numero);
    ASSERT_TRUE(u->clicca(QStringLiteral("Calcola")));
    ASSERT_TRUE(u->attendiRisposte());
    lettere = testo(u->campo(QStringLiteral(" Importo stimato (€):")));
    u->rispondi(QStringLiteral("OK"), numero);
    ASSERT_TRUE(voce(QStringLiteral("Richiesta di deroga")));
    ASSERT_TRUE(u->attendiRisposte());
    ASSERT_TRUE(u->compila(QStringLiteral(" Applicazione Istat:"), QStringLiteral("31/02/2020"), false));
    u->rispondi(QStringLiteral("OK"), data);
    ASSERT_TRUE(u->clicca(QStringLiteral("Calcola")));
    ASSERT_TRUE(u->attendiRisposte());
    dataScritta = testo(u->campo(QStringLiteral(" Applicazione Istat:")));
    u->rispondi(QStringLiteral("OK"), data);
    ASSERT_TRUE(voce(QStringLiteral("Misura e contabilità dei lavori")));
    ASSERT_TRUE(u->attendiRisposte());
    ASSERT_TRUE(u->compila(QStringLiteral(" Importo stimato (€):"), QStringLiteral("30000"), false));
    ASSERT_TRUE(u->clicca(QStringLiteral("Calcola")));
    totale = importo();
    visti = u->messaggi();
  })) << messaggi();
  EXPECT_EQ(visti.size(), 4) << visti.join(QLatin1Char('|')).toStdString();
  EXPECT_EQ(lettere, QStringLiteral("abc"));
  EXPECT_EQ(dataScritta, QStringLiteral("31/02/2020"));
  EXPECT_EQ(totale, QStringLiteral("1.140,00"));
}

QUORLEN_SU_OGNI_MOTORE(VociPeriti);

// On the factory tables item 3 lacks 3.E00: the rule of the other tariffs, a message
// and no line written.
class PeritiDiFabbrica : public PercorsoPeriti {
 protected:
  void datiDiSistema() override {}
};

TEST_P(PeritiDiFabbrica, TabellaDiFabbricaMancante) {
  QAbstractItemView* righe = nuovaParcella();
  ASSERT_NE(righe, nullptr) << messaggi();
  ASSERT_TRUE(dalTariffario(righe, [&] {
    ASSERT_TRUE(voce(QStringLiteral("Misura e contabilità dei lavori")));
    ASSERT_TRUE(u->compila(QStringLiteral(" Importo stimato (€):"), QStringLiteral("30000")));
    u->rispondi(QStringLiteral("OK"), QStringLiteral("Tariffa non disponibile: mancano i valori della tabella E00 per "
                                                     "Misura e contabilità dei lavori."));
    ASSERT_TRUE(u->clicca(QStringLiteral("Importa")));
    ASSERT_TRUE(u->attendiRisposte());
  })) << messaggi();
  EXPECT_EQ(leggi(QStringLiteral("SELECT COUNT(*) FROM DETTAGLI WHERE PARCELLA = ? AND TIPO = 3"), {parcella}).toInt(), 0);
}

QUORLEN_SU_OGNI_MOTORE(PeritiDiFabbrica);

}  // namespace
