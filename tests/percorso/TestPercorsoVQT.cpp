// The guideline tariff from the real main window, on the demonstration archive and on
// both engines, through the user driver: after the sign-in its menu entry opens the
// calculator on its own ("Calcola" in the place of "Importa"), a second call reuses the
// window; then a new fee note for a demonstration client, "Preleva da tariffario" ▸ the
// guideline, item 68 (OR. 9, condominium administration, the guideline's own amounts
// 5.00 and 25.00) priced with its expenses and imported, and the line reopened through
// its editor's "Modifica". Each step leaves a picture beside the test program.
#include "UtenteTariffario.h"

#include "shared/dati/Globali.h"
#include "shared/dati/Numeri.h"
#include "shell/MainForm.h"
#include "tariffs/PagineVQT.h"
#include "tariffs/TariffarioVQT.h"

#include <QApplication>
#include <QCheckBox>
#include <QDoubleSpinBox>
#include <QComboBox>
#include <QLineEdit>
#include <QListWidget>
#include <QPushButton>
#include <QSet>
#include <QStackedWidget>
#include <QStandardItemModel>
#include <QStyledItemDelegate>
#include <QTabBar>
#include <QTabWidget>
#include <QTableView>
#include <QTreeView>

using namespace primogiorno;

namespace {

class PercorsoVQT : public UtenteTariffario {
 protected:
  PercorsoVQT() {
    finestra_ = "Orientamento tariffario";
    menu_ = "Tariffario Collegio dei Geometri di Ostrenia e Provincia";
    prefisso_ = "vqt-";
  }
  // An item of the tree under the branch titled `ramo` (two items share a title), clicked.
  bool voceSotto(const QString& ramo, const QString& titolo) {
    auto* albero = qobject_cast<QAbstractItemView*>(u->senzaTesto(QStringLiteral("cxDBTreeListTARIFFARIO")));
    if (!albero) return false;
    QAbstractItemModel* m = albero->model();
    const QModelIndexList rami = m->match(m->index(0, 0), Qt::DisplayRole, ramo, 1, Qt::MatchExactly | Qt::MatchRecursive);
    if (rami.isEmpty()) return false;
    const QModelIndexList l = m->match(m->index(0, 0, rami.first()), Qt::DisplayRole, titolo, 1, Qt::MatchExactly | Qt::MatchRecursive);
    return !l.isEmpty() && u->cliccaCella(albero, l.first());
  }
  // Item 68 clicked, the base fee ticked, 10 boxes, 20 other units and lifts at 10 %
  // typed, expenses at 10 %, "Calcola": the amount.
  QString calcolaAmministrazione() {
    if (!voce(QStringLiteral("09) Compensi per amministrazione di immobili. Edifici in condominio")) ||
        !spuntata(QStringLiteral("Compenso fisso di minimo base (€. 516,00)")) ||
        !u->compila(QStringLiteral(" Numero di box (n°):"), QStringLiteral("10")) ||
        !u->compila(QStringLiteral(" Numero di unità per altre destinazioni (n°):"), QStringLiteral("20")) ||
        !u->compila(QStringLiteral(" Edificio con ascensori (%):"), QStringLiteral("10")) ||
        !spuntata(QStringLiteral("Percentuale rimborso spese")) || !u->compila(QStringLiteral(" Rimborso spese (%):"), QStringLiteral("10")) ||
        !u->clicca(QStringLiteral("Calcola")))
      return {};
    return importo();
  }

  // A sum over the notes up to `fino`, in cents.
  qint64 totaleFino(const char* campo, qint64 fino) {
    return qRound64(leggi(QStringLiteral("SELECT SUM(") + QLatin1String(campo) + QStringLiteral(") FROM FATTURE WHERE IDUNICO <= ?"), {fino})
                        .toDouble() *
                    100);
  }
  // The demonstration notes' last id and totals, which a new note must leave as shipped.
  struct TotaliDemo {
    qint64 ultima = 0, documenti = 0, compensi = 0;
  };
  TotaliDemo totaliDemo() {
    TotaliDemo t;
    t.ultima = leggi(QStringLiteral("SELECT MAX(IDUNICO) FROM FATTURE")).toLongLong();
    t.documenti = totaleFino("TOTALEDOCUMENTO", t.ultima);
    t.compensi = totaleFino("COMPENSONETTO", t.ultima);
    return t;
  }
  void verificaDemo(const TotaliDemo& t) {
    EXPECT_EQ(totaleFino("TOTALEDOCUMENTO", t.ultima), t.documenti);
    EXPECT_EQ(totaleFino("COMPENSONETTO", t.ultima), t.compensi);
  }
  // `colonne` of a note's fee lines of kind 8 (not their sister lines), and of their sister lines.
  static QString righeTariffa(const char* colonne) {
    return QStringLiteral("SELECT ") + QLatin1String(colonne) +
           QStringLiteral(" FROM DETTAGLI WHERE PARCELLA = ? AND TIPO = 8 AND COALESCE(IDSPECIFICASORELLA, 0) = 0");
  }
  static QString righeSorelle(const char* colonne) {
    return QStringLiteral("SELECT ") + QLatin1String(colonne) +
           QStringLiteral(" FROM DETTAGLI S JOIN DETTAGLI R ON S.IDSPECIFICASORELLA = R.IDUNICO WHERE R.PARCELLA = ? AND R.TIPO = 8");
  }
  qint64 centesimi(const QString& sql, qint64 p) { return qRound64(leggi(sql, {p}).toDouble() * 100); }
  QWidget* dellaPagina(const char* nome) const { return u->finestra()->findChild<QWidget*>(QLatin1String(nome)); }

  // An input of the page, among the 846 of the guideline's pages a named one: its inner
  // tab clicked first, then ticked, chosen or typed into through the driver.
  bool imposta(const QString& nome, const QString& testo) {
    QWidget* w = u->finestra()->findChild<QWidget*>(nome);
    if (!w) return false;
    for (QWidget* p = w->parentWidget(); p; p = p->parentWidget())
      if (auto* schede = qobject_cast<QTabWidget*>(p)) {
        for (int i = 0; i < schede->count(); ++i)
          if (schede->widget(i)->isAncestorOf(w) && schede->currentIndex() != i &&
              !u->clicca(schede->tabBar(), schede->tabBar()->tabRect(i).center()))
            return false;
        break;
      }
    if (auto* c = qobject_cast<QCheckBox*>(w)) return c->isChecked() || (u->clicca(c) && c->isChecked());
    if (auto* c = qobject_cast<QComboBox*>(w)) {
      // The entry that begins with the text, picked from the opened list.
      const int i = c->findText(testo, Qt::MatchStartsWith);
      return i >= 0 && u->scegli(c, c->itemText(i)) && c->currentIndex() == i;
    }
    return u->compila(w, testo);
  }
  // "Appendi…" of a grid's or the tree's pop-up menu, opened with a right click below the rows.
  bool appendiDalMenu(QAbstractItemView* v, const char* voceMenu) {
    return v && u->menuContestuale(v->viewport(), QPoint(v->viewport()->width() / 2, v->viewport()->height() - 3),
                                   {QString::fromUtf8(voceMenu)});
  }
  // A grid row appended from its pop-up menu, its description and amount typed into the cells' editors.
  bool rigaGriglia(const char* griglia, const char* descrizione, const char* importoRiga) {
    auto* f = qobject_cast<tariffs::TariffarioVQTForm*>(u->finestra());
    QTableView* v = f ? f->vistaGriglia(QLatin1String(griglia)) : nullptr;
    if (!appendiDalMenu(v, "Appendi")) return false;
    const int r = v->model()->rowCount() - 1;
    return u->scriviCella(v, v->model()->index(r, 0), QString::fromUtf8(descrizione)) &&
           u->scriviCella(v, v->model()->index(r, 1), QString::fromUtf8(importoRiga));
  }
  // Entries of a check list ticked as a person does: each clicked, then the space bar.
  bool spunta(const char* nome, const std::vector<int>& righe) {
    auto* l = qobject_cast<QListWidget*>(dellaPagina(nome));
    if (!l || !l->isVisible()) return false;
    for (int r : righe) {
      QListWidgetItem* i = l->item(r);
      if (!i || !u->cliccaCella(l, l->indexFromItem(i)) || !u->premi(Qt::Key_Space) || i->checkState() != Qt::Checked) return false;
    }
    return true;
  }
  // What a person types, ticks and appends on an item's page.
  struct Immissioni {
    std::vector<std::pair<const char*, const char*>> campi;  // a field's name and what is typed or chosen
    std::vector<std::pair<const char*, const char*>> righe;  // rows of `griglia`: description and amount
    const char* griglia = nullptr;
    std::vector<std::pair<const char*, std::vector<int>>> spunte;  // check lists and the entries ticked
  };
  // "Preleva da tariffario" ▸ the guideline from the note: the item clicked in the tree
  // (`ramo` its branch when another item shares its title), its inputs entered,
  // "Calcola", a picture, "Importa". The calculator's total; `mancante` the first input
  // that could not be entered.
  QString prezzaDallaParcella(QAbstractItemView* righe, const QString& ramo, const QString& titolo, const Immissioni& in,
                              const QByteArray& passo, QString* mancante) {
    QString totaleTariffa;
    const bool aperto = dalTariffario(righe, [&] {
      if (!(ramo.isEmpty() ? voce(titolo) : voceSotto(ramo, titolo))) {
        *mancante = titolo;
        return;
      }
      const auto manca = [mancante](const char* n) {
        if (mancante->isEmpty()) *mancante = QLatin1String(n);
      };
      for (const auto& [nome, testo] : in.campi)
        if (!imposta(QLatin1String(nome), QString::fromUtf8(testo))) manca(nome);
      for (const auto& [descrizione, importoRiga] : in.righe)
        if (!rigaGriglia(in.griglia, descrizione, importoRiga)) manca(in.griglia);
      for (const auto& [lista, voci] : in.spunte)
        if (!spunta(lista, voci)) manca(lista);
      u->clicca(QStringLiteral("Calcola"));
      totaleTariffa = importo();
      foto(passo.constData());
      u->clicca(QStringLiteral("Importa"));
    });
    if (!aperto && mancante->isEmpty()) *mancante = QStringLiteral("il calcolatore");
    return totaleTariffa;
  }
};

TEST_P(PercorsoVQT, DallaFinestraPrincipaleAllaRigaRiaperta) {
  ASSERT_TRUE(accedi()) << messaggi();
  const QStringList voceMenu{QStringLiteral("File"), QStringLiteral("Tabelle"), QStringLiteral("Parcelle"), QStringLiteral("Tariffari"),
                             QStringLiteral("Orientamento tariffario Collegio dei Geometri di Ostrenia")};

  // The menu entry: the calculator on its own, "Calcola" in the place of "Importa".
  mani();
  bool solo = false, importa = true, calcola = false;
  QString totaleSolo, didascaliaSolo;
  QPointer<QWidget> finestra;
  u->quandoAppare(
      [&] {
        solo = true;
        finestra = u->finestra();
        importa = finestra->findChild<QPushButton*>(QStringLiteral("ButtonIMPORTA"))->isVisible();
        calcola = finestra->findChild<QPushButton*>(QStringLiteral("SpeedButtonCALCOLA"))->isVisible();
        nelCalcolatore([&] {
          totaleSolo = calcolaAmministrazione();
          didascaliaSolo = diCui();
          foto("01-da-solo");
        });
      },
      QString::fromUtf8(finestra_));
  ASSERT_TRUE(u->menu(voceMenu));
  ASSERT_TRUE(u->attendiRisposte());
  ASSERT_TRUE(solo) << messaggi();
  EXPECT_FALSE(importa);
  EXPECT_TRUE(calcola);
  EXPECT_EQ(totaleSolo, QStringLiteral("1.233,10"));
  EXPECT_EQ(didascaliaSolo, QStringLiteral("di cui [rimborso spese = 112,10]"));
  // The second call: the same window.
  mani();
  bool stessa = false;
  u->quandoAppare(
      [&] {
        stessa = finestra && u->finestra() == finestra;
        u->clicca(QStringLiteral("Annulla"));
      },
      QString::fromUtf8(finestra_));
  ASSERT_TRUE(u->menu(voceMenu));
  ASSERT_TRUE(u->attendiRisposte());
  EXPECT_TRUE(stessa);

  // The demonstration notes' totals, which the new note must leave as shipped.
  const TotaliDemo demo = totaliDemo();
  QAbstractItemView* righe = nuovaParcella();
  ASSERT_NE(righe, nullptr) << messaggi();

  // "Preleva da tariffario" ▸ the guideline: item 68, 1,121.00 and 112.10 of expenses, "Importa".
  QString totaleTariffa;
  ASSERT_TRUE(dalTariffario(righe, [&] {
    totaleTariffa = calcolaAmministrazione();
    foto("02-preleva");
    u->clicca(QStringLiteral("Importa"));
  })) << messaggi();
  EXPECT_EQ(totaleTariffa, QStringLiteral("1.233,10")) << messaggi();
  foto("03-riga");
  // The expenses on the sister line of the fee line.
  const auto spese = [&] { return centesimi(righeSorelle("SUM(S.COMPENSOLORDO)"), parcella); };
  ASSERT_EQ(leggi(righeTariffa("COUNT(*)"), {parcella}).toInt(), 1) << messaggi();
  EXPECT_EQ(leggi(righeTariffa("MAX(TARIFFATIPO)"), {parcella}).toInt(), 68);
  EXPECT_EQ(centesimi(righeTariffa("MAX(COMPENSOLORDO)"), parcella), 112100);
  EXPECT_EQ(spese(), 11210);
  // The note's net fees: the fee line and its expenses.
  EXPECT_EQ(centesimi(QStringLiteral("SELECT COMPENSONETTO FROM FATTURE WHERE IDUNICO = ?"), parcella), 123310);
  verificaDemo(demo);
  EXPECT_EQ(leggi(righeTariffa("MAX(CODICEIVA)"), {parcella}).toString(), QStringLiteral("22"));

  // The line's editor, its "Modifica": the item, the amount typed and the kind come back.
  QString riaperto, boxRiaperti;
  bool baseRiaperta = false;
  ASSERT_TRUE(riapri(righe, QStringLiteral("1.121,00"), [&] {
    riaperto = importo();
    boxRiaperti = testo(u->campo(QStringLiteral(" Numero di box (n°):")));
    QAbstractButton* base = u->pulsante(QStringLiteral("Compenso fisso di minimo base (€. 516,00)"));
    baseRiaperta = base && base->isChecked();
    foto("04-riaperta");
    u->clicca(QStringLiteral("Importa"));
  })) << messaggi();
  EXPECT_EQ(riaperto, QStringLiteral("1.233,10")) << messaggi();
  EXPECT_EQ(boxRiaperti, QStringLiteral("10"));
  EXPECT_TRUE(baseRiaperta);
  EXPECT_EQ(spese(), 11210);
  EXPECT_EQ(leggi(righeTariffa("COUNT(*)"), {parcella}).toInt(), 1);
  EXPECT_EQ(centesimi(righeTariffa("MAX(COMPENSOLORDO)"), parcella), 112100);
  foto("05-fine");
}

// Item 82 (simplified map type, Pregeo 8) with the guideline's own amounts: 3 points at
// 9.00 and the fixed 400.00, 2 professional hours at 22.47 and 1 assistant hour at
// 13.94, expenses at 10 % of the fees without the vacations: 427.00 + 58.88 = 485.88
// and 42.70 of expenses. Letters in the points first: a message and no price.
TEST_P(PercorsoVQT, MappaleSemplificatoDallaParcella) {
  ASSERT_TRUE(accedi()) << messaggi();
  const TotaliDemo demo = totaliDemo();
  QAbstractItemView* righe = nuovaParcella();
  ASSERT_NE(righe, nullptr) << messaggi();

  const QString punti = QStringLiteral(" Punti determinati oltre i primi due (n°):");
  QString dopoLettere, totaleTariffa, messaggioLettere;
  bool fissiSpuntati = false;
  ASSERT_TRUE(dalTariffario(righe, [&] {
    ASSERT_TRUE(voce(QStringLiteral("Tipo mappale semplificato (aggiornato)")));
    auto* fissi = qobject_cast<QCheckBox*>(dellaPagina("cxDBEditMAPPALESEMPLPREGEO750LOGIC1"));
    fissiSpuntati = fissi && fissi->isChecked();
    // The letters are refused as the field is left, with a real message; "Calcola" takes
    // the focus from the field, which refuses them again, and refuses to price without
    // saying it a third time.
    const QString lettere = QStringLiteral("«tre» non è un numero valido");
    u->rispondi(QStringLiteral("OK"), lettere);
    ASSERT_TRUE(u->compila(punti, QStringLiteral("tre")));
    ASSERT_TRUE(u->attendiRisposte());
    u->rispondi(QStringLiteral("OK"), lettere);
    ASSERT_TRUE(u->clicca(QStringLiteral("Calcola")));
    ASSERT_TRUE(u->attendiRisposte());
    messaggioLettere = u->messaggi().isEmpty() ? QString() : u->messaggi().last();
    dopoLettere = importo();
    ASSERT_TRUE(u->compila(punti, QStringLiteral("3")));
    ASSERT_TRUE(u->compila(QStringLiteral(" Sessioni all'Agenzia: vacazioni del professionista (ore):"), QStringLiteral("2")));
    ASSERT_TRUE(u->compila(QStringLiteral(" Sessioni all'Agenzia: vacazioni dell'aiuto di concetto (ore):"), QStringLiteral("1")));
    ASSERT_TRUE(spuntata(QStringLiteral("Percentuale rimborso spese")));
    ASSERT_TRUE(u->compila(QStringLiteral(" Rimborso spese (%):"), QStringLiteral("10")));
    ASSERT_TRUE(u->clicca(QStringLiteral("Calcola")));
    totaleTariffa = importo();
    foto("11-mappale");
    u->clicca(QStringLiteral("Importa"));
  })) << messaggi();
  EXPECT_TRUE(fissiSpuntati);
  EXPECT_FALSE(messaggioLettere.isEmpty());
  EXPECT_EQ(dopoLettere, QStringLiteral("0,00"));
  EXPECT_EQ(totaleTariffa, QStringLiteral("528,58")) << messaggi();
  foto("12-mappale-riga");

  ASSERT_EQ(leggi(righeTariffa("COUNT(*)"), {parcella}).toInt(), 1) << messaggi();
  EXPECT_EQ(leggi(righeTariffa("MAX(TARIFFATIPO)"), {parcella}).toInt(), 82);
  EXPECT_EQ(centesimi(righeTariffa("MAX(COMPENSOLORDO)"), parcella), 48588);
  EXPECT_EQ(centesimi(righeTariffa("MAX(ONORARIOVACAZIONE)"), parcella), 5888);
  EXPECT_EQ(leggi(righeSorelle("COUNT(*)"), {parcella}).toInt(), 1);
  EXPECT_EQ(centesimi(righeSorelle("SUM(S.COMPENSOLORDO)"), parcella), 4270);
  EXPECT_EQ(centesimi(QStringLiteral("SELECT COMPENSONETTO FROM FATTURE WHERE IDUNICO = ?"), parcella), 52858);
  verificaDemo(demo);

  // "Modifica" on the line: the same amount; the points changed by one digit typed at
  // their end (31 points: 400 + 279 + 58.88 + 67.90 of expenses), then left without importing.
  QString riaperto, puntiRiaperti, ricalcolato;
  ASSERT_TRUE(riapri(righe, QStringLiteral("485,88"), [&] {
    riaperto = importo();
    QWidget* campoPunti = u->campo(punti);
    ASSERT_TRUE(u->clicca(campoPunti));
    ASSERT_TRUE(u->premi(Qt::Key_End));
    ASSERT_TRUE(u->scrivi(QStringLiteral("1")));
    ASSERT_TRUE(u->premi(Qt::Key_Tab));
    puntiRiaperti = testo(campoPunti);
    ASSERT_TRUE(u->clicca(QStringLiteral("Calcola")));
    ricalcolato = importo();
    foto("13-mappale-riaperta");
  })) << messaggi();
  EXPECT_EQ(riaperto, QStringLiteral("528,58")) << messaggi();
  EXPECT_EQ(puntiRiaperti, QStringLiteral("31"));
  EXPECT_EQ(ricalcolato, QStringLiteral("805,78"));
  EXPECT_EQ(centesimi(righeTariffa("MAX(COMPENSOLORDO)"), parcella), 48588);
  EXPECT_EQ(centesimi(righeSorelle("SUM(S.COMPENSOLORDO)"), parcella), 4270);
}

// Item 23 (constructions, Art. 57) on TEST DATA written into the installation's system
// tables (the factory ones ship none): table H4 category A at 5 % up to 500,000, the
// shares 0.30, 0.50 and 0.30 of phases 01, 03 and 07, table M2 at 2 % up to 200,000.
// Design on 100,000 with phase 03 at 50 %: 0.55 × 5,000; direction: 0.30 raised to
// 0.45 by the 80 % rule; accounting 2,000 + 20 % + 60 %. Each block's expenses (10 %,
// 10 %, 5 %) come back as a sister line of their own: 275.00, 225.00, 180.00.
TEST_P(PercorsoVQT, CostruzioniConTreRimborsi) {
  ASSERT_TRUE(accedi()) << messaggi();
  const std::pair<const char*, double> misure[] = {{"1.H40.01", 500000}, {"1.M20.01", 200000}};
  const std::pair<const char*, double> percentuali[] = {
      {"1.H40.01.01", 5}, {"1.I20.01.01", 0.3}, {"1.I20.01.03", 0.5}, {"1.I20.01.07", 0.3}, {"1.M20.01.01", 2}};
  QString e;
  for (const auto& [codice, numero] : misure)
    ASSERT_TRUE(shared::MainForm()->SessionSYSTEM.execute(QStringLiteral("INSERT INTO VQT_GEOMISURE (CODICE, NUMERO) VALUES (?, ?)"),
                                                          {QString::fromLatin1(codice), numero}, &e))
        << e.toStdString();
  for (const auto& [codice, perc] : percentuali)
    ASSERT_TRUE(shared::MainForm()->SessionSYSTEM.execute(
        QStringLiteral("INSERT INTO VQT_GEOTABELLE (CODICE, IMP1, PERC) VALUES (?, 0, ?)"), {QString::fromLatin1(codice), perc}, &e))
        << e.toStdString();
  const TotaliDemo demo = totaliDemo();
  QAbstractItemView* righe = nuovaParcella();
  ASSERT_NE(righe, nullptr) << messaggi();

  QString mancante;
  const QString totaleTariffa = prezzaDallaParcella(
      righe, {}, QStringLiteral("Art. 57 - I Lettera"),
      {{{"cxDBTextEditIMPORTOCOSTRUZIONI", "100000"},
        {"cxDBEditCOSTRUZIONILOGIC1", ""},
        {"cxDBEditCOSTRUZIONILOGIC3", ""},
        {"cxDBEditCOSTRUZIONINUM3", "50"},
        {"cxDBEditCOSTRUZIONILOGIC18", ""},
        {"cxDBEditCOSTRUZIONITEMPN2", "10"},
        {"cxDBEditCOSTRUZIONIIMPORTO2", "100000"},
        {"cxDBEditCOSTRUZIONILOGIC12", ""},
        {"cxDBEditCOSTRUZIONILOGIC19", ""},
        {"cxDBEditCOSTRUZIONITEMPN3", "10"},
        {"cxDBEditCOSTRUZIONITEMPL1", ""},
        {"cxDBEditCOSTRUZIONIIMPORTO3", "100000"},
        {"cxDBEditCOSTRUZIONITEMPL2", ""},
        {"cxDBEditCOSTRUZIONITEMPL4", ""},
        {"cxDBEditCOSTRUZIONITEMPL5", ""},
        {"cxDBEditCOSTRUZIONITEMPN4", "5"}},
       {},
       nullptr,
       {}},
      "21-costruzioni", &mancante);
  EXPECT_EQ(mancante, QString());
  EXPECT_EQ(totaleTariffa, QStringLiteral("9.280,00")) << messaggi();
  foto("22-costruzioni-righe");

  ASSERT_EQ(leggi(righeTariffa("COUNT(*)"), {parcella}).toInt(), 1) << messaggi();
  EXPECT_EQ(leggi(righeTariffa("MAX(TARIFFATIPO)"), {parcella}).toInt(), 23);
  EXPECT_EQ(centesimi(righeTariffa("MAX(COMPENSOLORDO)"), parcella), 860000);
  EXPECT_EQ(leggi(righeSorelle("COUNT(*)"), {parcella}).toInt(), 3);
  EXPECT_EQ(centesimi(righeSorelle("MIN(S.COMPENSOLORDO)"), parcella), 18000);
  EXPECT_EQ(centesimi(righeSorelle("MAX(S.COMPENSOLORDO)"), parcella), 27500);
  EXPECT_EQ(centesimi(righeSorelle("SUM(S.COMPENSOLORDO)"), parcella), 68000);
  EXPECT_EQ(centesimi(QStringLiteral("SELECT COMPENSONETTO FROM FATTURE WHERE IDUNICO = ?"), parcella), 928000);
  verificaDemo(demo);

  // "Modifica" on the fee line gives the same amount again.
  QString riaperto, importoRiaperto;
  ASSERT_TRUE(riapri(righe, QStringLiteral("8.600,00"), [&] {
    riaperto = importo();
    if (auto* valore = qobject_cast<QLineEdit*>(dellaPagina("cxDBTextEditIMPORTOCOSTRUZIONI"))) importoRiaperto = valore->text();
    foto("23-costruzioni-riaperta");
  })) << messaggi();
  EXPECT_EQ(riaperto, QStringLiteral("9.280,00")) << messaggi();
  // The works value comes back as it was typed.
  bool numero = false;
  EXPECT_EQ(shared::LocaleItaliano().toDouble(importoRiaperto.remove(shared::LocaleItaliano().groupSeparator()), &numero), 100000)
      << importoRiaperto.toStdString();
  EXPECT_TRUE(numero);
  EXPECT_EQ(leggi(righeSorelle("COUNT(*)"), {parcella}).toInt(), 3);
}

// Items 96 (OR. 2/III/A), 117 (art. 11 on the shipped court brackets), 74 (OR. RS) and
// 172 (art. 15 advances) priced one after the other into a new fee note, typed into
// their pages' widgets and grid cells: 442.00 + 58.88 of vacazioni with 44.20 of
// expenses; 1,891.38; 52.00 + 64.08 + 10.00 as a reimbursement line; 125.50 as an
// advance line out of the fees.
TEST_P(PercorsoVQT, CatastoGiudiziarieERimborsiDallaParcella) {
  ASSERT_TRUE(accedi()) << messaggi();
  const TotaliDemo demo = totaliDemo();
  QAbstractItemView* righe = nuovaParcella();
  ASSERT_NE(righe, nullptr) << messaggi();
  struct Voce {
    int id;
    const char* titolo;
    std::vector<std::pair<const char*, const char*>> campi, righe;
    const char* griglia;
    const char* atteso;
  };
  const Voce voci[] = {
      {96,
       "Dichiarazione di unità immobiliare urbana",
       {{"cxDBEditPRATICAUNITACTNUM1", "2"}, {"cxDBEditPRATICAUNITACTNUM2", "1"}, {"cxDBEditPRATICAUNITACTTEMPN18", "13"},
        {"cxDBEditPRATICAUNITACTLOGIC1", ""}, {"cxDBEditPRATICAUNITACTLOGIC2", ""}, {"cxDBCheckBoxSPESE", ""}, {"cxDBSpinEditSPESE", "10"}},
       {}, nullptr, "545,08"},
      {117, "Art. 11 - Consulenza in materia di costruzioni, impianti, etc.",
       {{"cxDBEditGIUDIZAMMINISTRATIVAIMPORTO4", "20000"}, {"cxDBComboBoxGIUDIZAMMINISTRATIVA", "Massimo"}}, {}, nullptr, "1.891,38"},
      {74, "RS. Rimborso spese", {{"cxDBEditRIMBORSOSPESENUM1", "100"}, {"cxDBEditRIMBORSOSPESETEMPN3", "20"}}, {{"Spedizioni", "10"}},
       "cxGridTableViewRIMBORSOSPESE", "126,08"},
      {172, "Spese escluse ai sensi dell'art. 15", {}, {{"Diritti di segreteria", "100"}, {"Bolli", "25,50"}},
       "cxGridRIMBORSOSPESENONIMPONIBILITableView", "125,50"},
  };
  for (const Voce& v : voci) {
    SCOPED_TRACE(v.id);
    QString mancante;
    const QString totaleTariffa = prezzaDallaParcella(righe, {}, QString::fromUtf8(v.titolo), {v.campi, v.righe, v.griglia, {}},
                                                      QByteArray("3-" + QByteArray::number(v.id)), &mancante);
    EXPECT_EQ(mancante, QString());
    EXPECT_EQ(totaleTariffa, QLatin1String(v.atteso)) << messaggi();
  }
  foto("34-righe");
  const auto riga = [&](const char* colonna, int voce) {
    return qRound64(leggi(QStringLiteral("SELECT ") + QLatin1String(colonna) +
                              QStringLiteral(" FROM DETTAGLI WHERE PARCELLA = ? AND TARIFFATIPO = ? AND COALESCE(IDSPECIFICASORELLA, 0) = 0"),
                          {parcella, voce})
                        .toDouble() *
                    100);
  };
  EXPECT_EQ(riga("COMPENSOLORDO", 96), 50088);
  EXPECT_EQ(riga("ONORARIOVACAZIONE", 96), 5888);
  EXPECT_EQ(centesimi(righeSorelle("SUM(S.COMPENSOLORDO)"), parcella), 4420);
  EXPECT_EQ(riga("COMPENSOLORDO", 117), 189138);
  EXPECT_EQ(riga("COMPENSOLORDO", 74), 12608);
  EXPECT_EQ(riga("TEMPN1", 74), 100);
  EXPECT_EQ(riga("COMPENSOLORDO", 172), 12550);
  EXPECT_EQ(riga("TEMPN1", 172), 200);
  // The new note's fees: 500.88 + 44.20 + 1,891.38 + 126.08; the advance stays out of them.
  EXPECT_EQ(centesimi(QStringLiteral("SELECT COMPENSONETTO FROM FATTURE WHERE IDUNICO = ?"), parcella), 256254);
  verificaDemo(demo);
}

// Item 73 (OR. 14) with a paper request of 8 parcels typed into its grid and a request
// made with the program whose note of 6 parcels is typed into the tree: 77 + 15 and
// 60 + 5; imported, then "Modifica" on the line brings back the grid, the tree and
// the amount.
TEST_P(PercorsoVQT, SuccessioneConGrigliaEAlberoRiaperta) {
  ASSERT_TRUE(accedi()) << messaggi();
  const TotaliDemo demo = totaliDemo();
  QAbstractItemView* righe = nuovaParcella();
  ASSERT_NE(righe, nullptr) << messaggi();
  QString totaleTariffa;
  bool scritti = false;
  ASSERT_TRUE(dalTariffario(righe, [&] {
    auto* c = qobject_cast<tariffs::TariffarioVQTForm*>(u->finestra());
    ASSERT_NE(c, nullptr);
    ASSERT_TRUE(voce(QStringLiteral("14) Pratiche di successione e volture")));
    scritti = rigaGriglia("cxGridDOMVOLTURATableView1", "Voltura Rossi", "8");
    QTreeView* albero = c->alberoVolture();
    scritti = appendiDalMenu(albero, "Appendi voltura") && c->volture()->rowCount() == 1 && scritti;
    scritti = scritti && u->scriviCella(albero, c->volture()->item(0)->child(0, 1)->index(), QStringLiteral("6"));
    ASSERT_TRUE(u->clicca(QStringLiteral("Calcola")));
    totaleTariffa = importo();
    foto("41-successione");
    u->clicca(QStringLiteral("Importa"));
  })) << messaggi();
  EXPECT_TRUE(scritti);
  EXPECT_EQ(totaleTariffa, QStringLiteral("157,00")) << messaggi();
  EXPECT_EQ(centesimi(righeTariffa("MAX(COMPENSOLORDO)"), parcella), 15700);
  verificaDemo(demo);

  QString riaperto, voltura;
  int righeVolture = -1, note = -1;
  double particelle = -1;
  ASSERT_TRUE(riapri(righe, QStringLiteral("157,00"), [&] {
    auto* c = qobject_cast<tariffs::TariffarioVQTForm*>(u->finestra());
    riaperto = importo();
    if (c) {
      QStandardItemModel* g = c->griglia(QStringLiteral("cxGridDOMVOLTURATableView1"));
      righeVolture = g->rowCount();
      voltura = g->index(0, 0).data().toString();
      if (c->volture()->rowCount() == 1) {
        note = c->volture()->item(0)->rowCount();
        particelle = c->volture()->item(0)->child(0, 1)->data(Qt::EditRole).toDouble();
      }
    }
    foto("42-successione-riaperta");
  })) << messaggi();
  EXPECT_EQ(riaperto, QStringLiteral("157,00")) << messaggi();
  EXPECT_EQ(righeVolture, 1);
  EXPECT_EQ(voltura, QStringLiteral("Voltura Rossi"));
  EXPECT_EQ(note, 1);
  EXPECT_EQ(particelle, 6);
}

// OR. 11 to 15 and the public works priced one after the other into a new fee note, typed
// and ticked into their pages, each line then reopened through its editor's "Modifica".
// OR. 11 to 13 and OR. 15 take the amounts the set-up writes; OR. 13's rates, the public
// works' coefficients and shares and the accounting brackets are TEST DATA written into
// the installation's system tables (the factory ones ship none). Figures by hand:
// - OR. 11: 10 units searched × 26 = 260, 12 inspected 124 + 138 + 2 × 18 = 298, less 20 %
//   of 558 = 111.60, copies 10 × 41 = 410: 856.40;
// - OR. 12: 3 × 26 + (50 + 4 × 5) + (50 + 3 × 15) + (52 + 3 × 5) = 310.00;
// - OR. 13: 30,000 between 2 % at 10,000 and 1 % at 50,000 is 1.5 %: 450, + 20 % for
//   difficulty, halved for a summary appraisal: 270.00;
// - OR. 15: kind Ib with 6 rooms 290, several levels + 10 % 29, 20 and 80 for the two
//   boxes, 2 meeting vacazioni at the guideline's 44.93: 508.86 with 89.86 by time,
//   expenses 10 % of the 419 of fees: 41.90;
// - safety, class group 14 with c = 5 (P = 6 %) on 100,000, phase share 0.20, increments
//   10 and 20 and risk 5: 6,000 × 0.26 × 1.05 = 1,638.00, flat expenses 29.9784 %: 491.05;
// - design, preliminary parts 0.10 and 0.05 on 100,000 at 6 %: 900.00, expenses 269.81;
// - works accounting on 150,000: 2 % of 100,000 + 1 % of 50,000 = 2,500.00, expenses 10 %: 250.00.
TEST_P(PercorsoVQT, OrientamentiEOperePubblicheDallaParcella) {
  ASSERT_TRUE(accedi()) << messaggi();
  db::Session& sistema = shared::MainForm()->SessionSYSTEM;
  QString e;
  const auto scrivi = [&](const char* sql, const QVariantList& valori) {
    EXPECT_TRUE(sistema.execute(QString::fromLatin1(sql), valori, &e)) << e.toStdString();
  };
  for (const auto& [codice, numero] : {std::pair{"1.R13.01", 10000}, std::pair{"1.R13.02", 50000}, std::pair{"1.M20.01", 100000},
                                       std::pair{"1.M20.02", 200000}})
    scrivi("INSERT INTO VQT_GEOMISURE (CODICE, NUMERO) VALUES (?, ?)", {QString::fromLatin1(codice), numero});
  for (const auto& [codice, perc] : {std::pair{"1.R13.01.01", 2}, std::pair{"1.R13.01.02", 1}, std::pair{"1.M20.01.01", 2},
                                     std::pair{"1.M20.01.02", 1}})
    scrivi("INSERT INTO VQT_GEOTABELLE (CODICE, IMP1, PERC) VALUES (?, 0, ?)", {QString::fromLatin1(codice), perc});
  scrivi("UPDATE VQT_MERLONIVOCI SET CODTAB = '1.SIC.01' WHERE IDTARIFFARIO = 14", {});
  for (const auto& [gruppo, ordine, testo, codice] :
       {std::tuple{41, 1, "Fase di progettazione", "1.FAS.01"}, std::tuple{42, 1, "Incremento primo", "1.INC.01"},
        std::tuple{42, 2, "Incremento secondo", "1.INC.02"}, std::tuple{42, 3, "Incremento terzo", "1.INC.03"},
        std::tuple{42, 4, "Rischio primo", "1.RIS.01"}, std::tuple{8, 1, "Relazione illustrativa", "1.P08.01"},
        std::tuple{8, 2, "Planimetria generale", "1.P08.02"}})
    scrivi("INSERT INTO VQT_MERLONIVOCI (IDTARIFFARIO, ORDINE, DESCRIZIONE, CODTAB) VALUES (?, ?, ?, ?)",
           {gruppo, ordine, QString::fromLatin1(testo), QString::fromLatin1(codice)});
  for (const auto& [codice, perc] :
       {std::pair{"1.SIC.01.01", 0.0}, std::pair{"1.SIC.02.01", 0.0}, std::pair{"1.SIC.03.01", 5.0}, std::pair{"1.FAS.01.01", 0.2},
        std::pair{"1.INC.01.01", 10.0}, std::pair{"1.INC.02.01", 20.0}, std::pair{"1.INC.03.01", 30.0}, std::pair{"1.RIS.01.01", 5.0},
        std::pair{"1.P08.01.01", 0.10}, std::pair{"1.P08.01.02", 0.05}})
    scrivi("INSERT INTO VQT_MERLONITABELLE (CODICE, IMP1, PERC) VALUES (?, 0, ?)", {QString::fromLatin1(codice), perc});

  const TotaliDemo demo = totaliDemo();
  QAbstractItemView* righe = nuovaParcella();
  ASSERT_NE(righe, nullptr) << messaggi();
  struct Voce {
    int id;
    const char* ramo;  // the branch, when another item shares the title
    const char* titolo;
    std::vector<std::pair<const char*, const char*>> campi;
    std::vector<std::pair<const char*, std::vector<int>>> spunte;  // check lists and the entries ticked
    const char* atteso;   // the calculator's total
    qint64 riga, sorella;  // the fee line and its sister expense line, in cents
    qint64 vacazioni;
  };
  const Voce voci[] = {
      {70, nullptr, "11) Vendita di alloggi di edilizia pubblica",
       {{"cxDBEditVENDITABENIEDILIZIANUM1", "10"}, {"cxDBEditVENDITABENIEDILIZIANUM3", "12"}, {"cxDBEditVENDITABENIEDILIZIANUM9", "10"},
        {"cxDBEditVENDITABENIEDILIZIALOGIC1", ""}, {"cxDBEditVENDITABENIEDILIZIAIMPORTO7", "20"}},
       {}, "856,40", 85640, 0, 0},
      {71, nullptr, "12) Ricerche catastali, ipotecarie e anagrafiche",
       {{"cxDBEditINDAGINIIPONUM2", "3"}, {"cxDBEditINDAGINIIPONUM8", "4"}, {"cxDBEditINDAGINIIPONUM9", "3"},
        {"cxDBEditINDAGINIIPONUM7", "8"}},
       {}, "310,00", 31000, 0, 0},
      {72, nullptr, "13) Stime di macchinari, mobili e attrezzature",
       {{"cxDBEditPERIZIEESTIMATIVEIMPORTO3", "30000"}, {"cxDBComboBoxPERIZIEESTIMATIVETIPO", "Perizia sommaria"},
        {"cxDBEditPERIZIEESTIMATIVELOGIC1", ""}, {"cxDBEditPERIZIEESTIMATIVEIMPORTO1", "20"}},
       {}, "270,00", 27000, 0, 0},
      {148, nullptr, "15 - Certificazione energetica",
       {{"cxDBComboBoxCERTIFICAZIONETIPOEDIFICIO", "Appartamento in edificio a disposizione regolare con consistenza fino"},
        {"cxDBTextEditCERTIFICAZIONESOFTWARE", "6"}, {"cxDBEditCERTIFICAZIONELOGIC1", ""}, {"cxDBEditCERTIFICAZIONENUM6", "10"},
        {"cxDBEditCERTIFICAZIONELOGIC2", ""}, {"cxDBEditCERTIFICAZIONELOGIC3", ""}, {"cxDBEditCERTIFICAZIONENUM1", "2"},
        {"cxDBCheckBoxSPESE", ""}, {"cxDBSpinEditSPESE", "10"}},
       {}, "550,76", 50886, 4190, 8986},
      {150, "Sicurezza sul lavoro", "Classe I - Edilizia", {{"cxDBEditSICUREZZAIMPORTO1", "100000"}},
       {{"cxCheckListBoxSICUREZZA", {0}}, {"cxCheckListBoxMAGGIORAZIONISIC", {0, 1, 3}}}, "2.129,05", 163800, 49105, 0},
      {159, "Progettazione e direzione lavori", "Classe I - Edilizia", {{"cxDBEditCOSTRUZIONIDMIMPORTO1", "100000"}}, {{"cxCheckListBoxCOSTRDMPROGPREL", {0, 1}}}, "1.169,81", 90000, 26981, 0},
      {168, nullptr, "Contabilità dei lavori", {{"cxDBEditCONTABILITAIMPORTO1", "150000"}, {"cxDBEditCONTABILITALOGIC1", ""}, {"cxDBEditCONTABILITANUM1", "10"}}, {},
       "2.750,00", 250000, 25000, 0},
  };
  for (const Voce& v : voci) {
    SCOPED_TRACE(v.id);
    QString mancante;
    const QString totaleTariffa =
        prezzaDallaParcella(righe, v.ramo ? QString::fromUtf8(v.ramo) : QString(), QString::fromUtf8(v.titolo),
                            {v.campi, {}, nullptr, v.spunte}, QByteArray("5-" + QByteArray::number(v.id)), &mancante);
    EXPECT_EQ(mancante, QString());
    EXPECT_EQ(totaleTariffa, QLatin1String(v.atteso)) << messaggi();
  }
  foto("56-righe");
  qint64 netto = 0;
  for (const Voce& v : voci) {
    SCOPED_TRACE(v.id);
    const QString riga = QStringLiteral(" FROM DETTAGLI WHERE PARCELLA = ? AND TARIFFATIPO = ? AND COALESCE(IDSPECIFICASORELLA, 0) = 0");
    EXPECT_EQ(leggi(QStringLiteral("SELECT COUNT(*)") + riga, {parcella, v.id}).toInt(), 1);
    EXPECT_EQ(qRound64(leggi(QStringLiteral("SELECT COMPENSOLORDO") + riga, {parcella, v.id}).toDouble() * 100), v.riga);
    EXPECT_EQ(qRound64(leggi(QStringLiteral("SELECT ONORARIOVACAZIONE") + riga, {parcella, v.id}).toDouble() * 100), v.vacazioni);
    EXPECT_EQ(qRound64(leggi(QStringLiteral("SELECT SUM(S.COMPENSOLORDO) FROM DETTAGLI S JOIN DETTAGLI R ON S.IDSPECIFICASORELLA = R.IDUNICO "
                                            "WHERE R.PARCELLA = ? AND R.TARIFFATIPO = ?"),
                             {parcella, v.id})
                           .toDouble() *
                       100),
              v.sorella);
    netto += v.riga + v.sorella;
  }
  // 856.40 + 310 + 270 + 508.86 + 41.90 + 1,638 + 491.05 + 900 + 269.81 + 2,500 + 250.
  EXPECT_EQ(netto, 803602);
  EXPECT_EQ(centesimi(QStringLiteral("SELECT COMPENSONETTO FROM FATTURE WHERE IDUNICO = ?"), parcella), 803602);
  verificaDemo(demo);

  // Each line reopened through "Modifica": the same total, its inputs back.
  for (const Voce& v : voci) {
    SCOPED_TRACE(v.id);
    const QString importoRiga = shared::LocaleItaliano().toString(v.riga / 100.0, 'f', 2);
    QString riaperto, primo;
    int voce = 0;
    ASSERT_TRUE(riapri(righe, importoRiga, [&] {
      riaperto = importo();
      if (auto* t = qobject_cast<tariffs::TariffarioVQTForm*>(u->finestra())) voce = t->voceCorrente();
      primo = testo(dellaPagina(v.campi.front().first));
      foto(QByteArray("5-" + QByteArray::number(v.id) + "-riaperta").constData());
    })) << importoRiga.toStdString() << messaggi();
    EXPECT_EQ(voce, v.id);
    EXPECT_EQ(riaperto, QLatin1String(v.atteso)) << messaggi();
    // The first input as it was typed (a number in the program's own format, or the entry chosen).
    const QString typed = QString::fromUtf8(v.campi.front().second);
    const auto numero = [](QString t) {
      bool ok = false;
      const double x = shared::LocaleItaliano().toDouble(t.remove(shared::LocaleItaliano().groupSeparator()), &ok);
      return ok ? x : -1;
    };
    if (typed.contains(QLatin1Char(' ')))
      EXPECT_TRUE(primo.startsWith(typed)) << primo.toStdString();
    else
      EXPECT_DOUBLE_EQ(numero(primo), numero(typed)) << primo.toStdString();
  }
  EXPECT_EQ(centesimi(QStringLiteral("SELECT COMPENSONETTO FROM FATTURE WHERE IDUNICO = ?"), parcella), 803602);
}

QUORLEN_SU_OGNI_MOTORE(PercorsoVQT);

// The guideline tariff as a studio works it (UtenteTariffario.h). Figures worked out by
// hand from the guideline's rules and the shipped court brackets.
class UtenteVQT : public UtenteTariffario {
 protected:
  UtenteVQT() {
    finestra_ = "Orientamento tariffario";
    menu_ = "Tariffario Collegio dei Geometri di Ostrenia e Provincia";
    prefisso_ = "vqt-";
  }
};

TEST_P(UtenteVQT, DalleDidascalieAlleRigheRiaperte) {
  QAbstractItemView* righe = nuovaParcella();
  ASSERT_NE(righe, nullptr) << messaggi();
  foto("01-parcella");

  // Item 82: 5 points, 3 hours of the professional and 2 of the assistant, the map type
  // ticked, expenses at 5 %: 400,00 + 5 x 9,00 = 445,00; 3 x 22,47 + 2 x 13,94 = 95,29;
  // expenses 22,25 on 445,00; 445,00 + 95,29 + 22,25 = 562,54.
  QString totale, split;
  ASSERT_TRUE(dalTariffario(righe, [&] {
    ASSERT_TRUE(voce(QStringLiteral("Tipo mappale semplificato (aggiornato)")));
    ASSERT_TRUE(u->compila(QStringLiteral(" Punti determinati oltre i primi due (n°):"), QStringLiteral("5")));
    ASSERT_TRUE(u->compila(QStringLiteral(" Sessioni all'Agenzia: vacazioni del professionista (ore):"), QStringLiteral("3")));
    ASSERT_TRUE(u->compila(QStringLiteral(" Sessioni all'Agenzia: vacazioni dell'aiuto di concetto (ore):"), QStringLiteral("2")));
    auto* tipo = u->pulsante(QStringLiteral("Redazione del tipo mappale"));
    ASSERT_NE(tipo, nullptr);
    if (!tipo->isChecked()) {
      ASSERT_TRUE(u->clicca(tipo));
    }
    ASSERT_TRUE(u->clicca(QStringLiteral("Percentuale rimborso spese")));
    ASSERT_TRUE(u->compila(QStringLiteral(" Rimborso spese (%):"), QStringLiteral("5")));
    ASSERT_TRUE(u->clicca(QStringLiteral("Calcola")));
    totale = importo();
    split = diCui();
    foto("02-mappale");
    u->clicca(QStringLiteral("Importa"));
  })) << messaggi();
  EXPECT_EQ(totale, QStringLiteral("562,54"));
  EXPECT_EQ(split, QStringLiteral("di cui [onorari a vacazione = 95,29 | rimborso spese = 22,25]"));
  EXPECT_EQ(righeNota("COMPENSOLORDO", "TARIFFATIPO = '82' AND COALESCE(IDSPECIFICASORELLA, 0) = 0"), 54029);
  EXPECT_EQ(righeNota("COMPENSOLORDO", "TARIFFATIPO = '82' AND IDSPECIFICASORELLA > 0"), 2225);

  // OR. 9: the base fee, 8 boxes at 7,00, 12 units at 28,00, lifts + 5 %, expenses at 10 %:
  // B = 56 + 336 = 392,00; lifts 19,60; fee 516 + 392 + 19,60 = 927,60; expenses 92,76;
  // 1.020,36. Reopened: the rates as typed, the amount before any "Calcola".
  ASSERT_TRUE(dalTariffario(righe, [&] {
    ASSERT_TRUE(voce(QStringLiteral("09) Compensi per amministrazione di immobili. Edifici in condominio")));
    auto* base = u->pulsante(QStringLiteral("Compenso fisso di minimo base (€. 516,00)"));
    ASSERT_NE(base, nullptr);
    if (!base->isChecked()) {
      ASSERT_TRUE(u->clicca(base));
    }
    ASSERT_TRUE(u->compila(QStringLiteral(" Numero di box (n°):"), QStringLiteral("8")));
    ASSERT_TRUE(u->compila(QStringLiteral(" Per ogni box (minimo €. 5,00)"), QStringLiteral("7")));
    ASSERT_TRUE(u->compila(QStringLiteral(" Numero di unità per altre destinazioni (n°):"), QStringLiteral("12")));
    ASSERT_TRUE(u->compila(QStringLiteral(" Per le altre destinazioni (minimo €. 25,00)"), QStringLiteral("28")));
    ASSERT_TRUE(u->compila(QStringLiteral(" Edificio con ascensori (%):"), QStringLiteral("5")));
    ASSERT_TRUE(u->clicca(QStringLiteral("Percentuale rimborso spese")));
    ASSERT_TRUE(u->compila(QStringLiteral(" Rimborso spese (%):"), QStringLiteral("10")));
    ASSERT_TRUE(u->clicca(QStringLiteral("Calcola")));
    totale = importo();
    foto("03-amministrazione");
    u->clicca(QStringLiteral("Importa"));
  })) << messaggi();
  EXPECT_EQ(totale, QStringLiteral("1.020,36"));
  EXPECT_EQ(righeNota("COMPENSOLORDO", "TARIFFATIPO = '68' AND COALESCE(IDSPECIFICASORELLA, 0) = 0"), 92760);
  EXPECT_EQ(righeNota("COMPENSOLORDO", "TARIFFATIPO = '68' AND IDSPECIFICASORELLA > 0"), 9276);
  QString box, altre;
  ASSERT_TRUE(riapri(righe, QStringLiteral("927,60"), [&] {
    totale = importo();
    box = testo(u->campo(QStringLiteral(" Per ogni box (minimo €. 5,00)")));
    altre = testo(u->campo(QStringLiteral(" Per le altre destinazioni (minimo €. 25,00)")));
    foto("04-amministrazione-riaperta");
    u->clicca(QStringLiteral("Importa"));
  })) << messaggi();
  EXPECT_EQ(totale, QStringLiteral("1.020,36"));
  EXPECT_EQ(box, QStringLiteral("7,00"));
  EXPECT_EQ(altre, QStringLiteral("28,00"));
  EXPECT_EQ(righeNota("COMPENSOLORDO", "TARIFFATIPO = '68' AND COALESCE(IDSPECIFICASORELLA, 0) = 0"), 92760);
  EXPECT_EQ(righeNota("COMPENSOLORDO", "TARIFFATIPO = '68' AND IDSPECIFICASORELLA > 0"), 9276);

  // Art. 13 at the maximum on 20.000,00: 106,83 + 97,04 + 163,39 = 367,26; reopened on "Massimo".
  QString livello;
  ASSERT_TRUE(dalTariffario(righe, [&] {
    ASSERT_TRUE(voce(QStringLiteral("Art. 13 - Compensi in materia di estimo")));
    ASSERT_TRUE(u->compila(QStringLiteral(" Importo stimato (€):"), QStringLiteral("20000")));
    ASSERT_TRUE(u->scegli(QStringLiteral(" Livello dell'onorario:"), QStringLiteral("Massimo")));
    ASSERT_TRUE(u->clicca(QStringLiteral("Calcola")));
    totale = importo();
    foto("05-estimo");
    u->clicca(QStringLiteral("Importa"));
  })) << messaggi();
  EXPECT_EQ(totale, QStringLiteral("367,26"));
  ASSERT_TRUE(riapri(righe, QStringLiteral("367,26"), [&] {
    totale = importo();
    livello = testo(u->campo(QStringLiteral(" Livello dell'onorario:")));
    u->clicca(QStringLiteral("Importa"));
  })) << messaggi();
  EXPECT_EQ(livello, QStringLiteral("Massimo"));
  EXPECT_EQ(totale, QStringLiteral("367,26"));

  // Art. 3 (factor 0,5) at the maximum on 10.000,00: 848,65 x 0,5 = 424,325: label and line 424,33.
  ASSERT_TRUE(dalTariffario(righe, [&] {
    ASSERT_TRUE(voce(QStringLiteral("Art. 3) Perizia in materia di valutazione di aziende, enti patrimoniali ecc..")));
    ASSERT_TRUE(u->compila(QStringLiteral(" Importo stimato (€):"), QStringLiteral("10000")));
    ASSERT_TRUE(u->scegli(QStringLiteral(" Livello dell'onorario:"), QStringLiteral("Massimo")));
    ASSERT_TRUE(u->clicca(QStringLiteral("Calcola")));
    totale = importo();
    u->clicca(QStringLiteral("Importa"));
  })) << messaggi();
  EXPECT_EQ(totale, QStringLiteral("424,33"));
  EXPECT_EQ(righeNota("COMPENSOLORDO", "TARIFFATIPO = '101'"), 42433);

  // Item 3 on 30 ha: its table 1.E20 is not shipped; the message, and no line.
  const qint64 prima = leggi(QStringLiteral("SELECT COUNT(*) FROM DETTAGLI WHERE PARCELLA = ?"), {parcella}).toLongLong();
  ASSERT_TRUE(dalTariffario(righe, [&] {
    ASSERT_TRUE(voce(QStringLiteral("Consegne, riconsegne, inventari, bilanci di fondi rustici")));
    ASSERT_TRUE(u->compila(QStringLiteral(" Superficie (ha):"), QStringLiteral("30")));
    u->rispondi(QStringLiteral("OK"), QStringLiteral("Tariffa non disponibile: mancano i valori della tabella 1.E20 per Consegne, "
                                                    "riconsegne, inventari, bilanci di fondi rustici."));
    ASSERT_TRUE(u->clicca(QStringLiteral("Calcola")));
    ASSERT_TRUE(u->attendiRisposte());
    totale = importo();
    u->rispondi(QStringLiteral("OK"), QStringLiteral("Tariffa non disponibile"));
    ASSERT_TRUE(u->clicca(QStringLiteral("Importa")));
    ASSERT_TRUE(u->attendiRisposte());
    u->clicca(QStringLiteral("Annulla"));
  })) << messaggi();
  EXPECT_EQ(totale, QStringLiteral("0,00"));
  EXPECT_EQ(leggi(QStringLiteral("SELECT COUNT(*) FROM DETTAGLI WHERE PARCELLA = ?"), {parcella}).toLongLong(), prima);

  // Art. 15: "Diritti di segreteria" 52 and "Marche" 16,5 typed into the grid: 52,00 and 16,50, 68,50.
  QStringList celle;
  ASSERT_TRUE(dalTariffario(righe, [&] {
    ASSERT_TRUE(voce(QStringLiteral("Spese escluse ai sensi dell'art. 15")));
    QAbstractItemView* spese = u->griglia(QStringLiteral("Descrizione spesa"));
    ASSERT_NE(spese, nullptr);
    const std::pair<const char*, const char*> voci[] = {{"Diritti di segreteria", "52"}, {"Marche", "16,5"}};
    for (const auto& [descrizione, valore] : voci) {
      ASSERT_TRUE(u->menuContestuale(spese->viewport(), QPoint(spese->viewport()->width() / 2, spese->viewport()->height() - 3),
                                    {QStringLiteral("Appendi")}));
      const int r = spese->model()->rowCount() - 1;
      ASSERT_TRUE(u->scriviCella(spese, spese->model()->index(r, 0), QString::fromUtf8(descrizione)));
      ASSERT_TRUE(u->scriviCella(spese, spese->model()->index(r, 1), QString::fromUtf8(valore)));
    }
    for (int r = 0; r < spese->model()->rowCount(); ++r) {
      const QModelIndex i = spese->model()->index(r, 1);
      auto* d = qobject_cast<QStyledItemDelegate*>(spese->itemDelegateForIndex(i));
      celle << (d ? d->displayText(i.data(), spese->locale()) : i.data().toString());
    }
    ASSERT_TRUE(u->clicca(QStringLiteral("Calcola")));
    totale = importo();
    foto("06-spese-art15");
    u->clicca(QStringLiteral("Importa"));
  })) << messaggi();
  EXPECT_EQ(celle, (QStringList{QStringLiteral("52,00"), QStringLiteral("16,50")}));
  EXPECT_EQ(totale, QStringLiteral("68,50"));
  EXPECT_EQ(righeNota("COMPENSOLORDO", "TARIFFATIPO = '172'"), 6850);
  foto("07-righe");
}

QUORLEN_SU_OGNI_MOTORE(UtenteVQT);

// The guideline's items one by one from the menu and from a fee note, through the user
// driver only, on the factory tables; figures worked out by hand from the guideline's
// own amounts.
class VociVQT : public PercorsoVQT {
 protected:
  VociVQT() { voceTariffari_ = "Orientamento tariffario Collegio dei Geometri di Ostrenia"; }
  QStackedWidget* pagine() const {
    return u->finestra() ? u->finestra()->findChild<QStackedWidget*>(QStringLiteral("PageControlTARIFFARIO")) : nullptr;
  }
  int voceCorrente() const {
    auto* f = qobject_cast<tariffs::TariffarioVQTForm*>(u->finestra());
    return f ? f->voceCorrente() : 0;
  }
  // The note's only fee line of the guideline, its column.
  QVariant diRiga(const char* colonna) { return leggi(righeTariffa(colonna), {parcella}); }
};

// Every item of the shipped tree, clicked by its title under its branch, reaches its
// page (an item without a page of its own leaves the last one) with nothing priced;
// each of the 57 pages pictured once.
TEST_P(VociVQT, OgniVoceRaggiungeLaSuaPagina) {
  ASSERT_EQ(tariffs::vqt::PagineVQT().size(), 57);
  const QVector<VoceAlbero> voci = vociDiSistema("VQT_GEOTARIFFE");
  ASSERT_GT(voci.size(), 150);
  ASSERT_TRUE(accedi()) << messaggi();
  QStringList fuoriPosto;
  QSet<int> viste;
  ASSERT_TRUE(dalMenu([&] {
    int prima = pagine()->currentIndex();
    for (const VoceAlbero& v : voci) {
      if (!(v.ramo.isEmpty() ? voce(v.titolo) : voceSotto(v.ramo, v.titolo)) || voceCorrente() != v.id) {
        fuoriPosto << QStringLiteral("%1 non raggiunta").arg(v.id);
        continue;
      }
      const int attesa = tariffs::vqt::PaginaVoceVQT(v.id, v.padre, v.figli);
      if (pagine()->currentIndex() != (attesa < 0 ? prima : attesa))
        fuoriPosto << QStringLiteral("%1 sulla pagina %2 invece di %3").arg(v.id).arg(pagine()->currentIndex()).arg(attesa);
      if (importo() != QLatin1String("0,00")) fuoriPosto << QStringLiteral("%1 con importo %2").arg(v.id).arg(importo());
      prima = pagine()->currentIndex();
      if (!viste.contains(prima)) {
        viste.insert(prima);
        foto(("pagina-" + std::to_string(prima)).c_str());
      }
    }
  })) << messaggi();
  EXPECT_TRUE(fuoriPosto.isEmpty()) << fuoriPosto.join(QStringLiteral("; ")).toStdString();
  EXPECT_EQ(viste.size(), 57);
}

// OR. 9 with the base fee, 8 boxes at 7,00 and 12 other units at 28,00 (above the
// guideline's minima of 5,00 and 25,00), lifts + 5 % and expenses at 10 %:
// B = 8 x 7 + 12 x 28 = 392,00, lifts 5 % x 392 = 19,60, fee 516 + 392 + 19,60 = 927,60,
// expenses 92,76, total 1.020,36; imported, then reopened with the rates as typed, not
// the minima.
TEST_P(VociVQT, AmministrazioneImportataERiaperta) {
  QAbstractItemView* righe = nuovaParcella();
  ASSERT_NE(righe, nullptr) << messaggi();
  const QString box = QStringLiteral(" Per ogni box (minimo €. 5,00)"), altre = QStringLiteral(" Per le altre destinazioni (minimo €. 25,00)");
  QString pagina, boxIniziale, altreIniziale, totale, diCuiSpese;
  bool importaAttivo = false;
  ASSERT_TRUE(dalTariffario(righe, [&] {
    ASSERT_TRUE(voce(QStringLiteral("09) Compensi per amministrazione di immobili. Edifici in condominio")));
    pagina = pagine()->currentWidget()->objectName();
    boxIniziale = testo(u->campo(box));
    altreIniziale = testo(u->campo(altre));
    ASSERT_TRUE(spuntata(QStringLiteral("Compenso fisso di minimo base (€. 516,00)")));
    ASSERT_TRUE(u->compila(QStringLiteral(" Numero di box (n°):"), QStringLiteral("8")));
    ASSERT_TRUE(u->compila(box, QStringLiteral("7")));
    ASSERT_TRUE(u->compila(QStringLiteral(" Numero di unità per altre destinazioni (n°):"), QStringLiteral("12")));
    ASSERT_TRUE(u->compila(altre, QStringLiteral("28")));
    ASSERT_TRUE(u->compila(QStringLiteral(" Edificio con ascensori (%):"), QStringLiteral("5")));
    ASSERT_TRUE(spuntata(QStringLiteral("Percentuale rimborso spese")));
    ASSERT_TRUE(u->compila(QStringLiteral(" Rimborso spese (%):"), QStringLiteral("10")));
    importaAttivo = u->pulsante(QStringLiteral("Importa")) && u->pulsante(QStringLiteral("Importa"))->isEnabled();
    ASSERT_TRUE(u->clicca(QStringLiteral("Calcola")));
    totale = importo();
    diCuiSpese = diCui();
    u->clicca(QStringLiteral("Importa"));
  })) << messaggi();
  EXPECT_EQ(pagina, QStringLiteral("TabSheetAMMIMMOBILIARE"));
  EXPECT_EQ(boxIniziale, QStringLiteral("5,00"));
  EXPECT_EQ(altreIniziale, QStringLiteral("25,00"));
  EXPECT_TRUE(importaAttivo);
  EXPECT_EQ(totale, QStringLiteral("1.020,36"));
  EXPECT_EQ(diCuiSpese, QStringLiteral("di cui [rimborso spese = 92,76]"));
  ASSERT_EQ(diRiga("COUNT(*)").toInt(), 1) << messaggi();
  EXPECT_EQ(diRiga("MAX(TARIFFATIPO)").toInt(), 68);
  EXPECT_EQ(centesimi(righeTariffa("MAX(COMPENSOLORDO)"), parcella), 92760);
  EXPECT_EQ(diRiga("MAX(TEMPA1)").toString(), QStringLiteral("22"));
  EXPECT_TRUE(diRiga("MAX(CALCOLI)").toString().contains(QStringLiteral("- Edificio con ascensori: 5,00% x € 392,00 = € 19,60\r\n")));
  EXPECT_EQ(centesimi(righeSorelle("SUM(S.COMPENSOLORDO)"), parcella), 9276);

  QString riaperto, boxRiaperto, altreRiaperto, numeroBox;
  bool base = false;
  ASSERT_TRUE(riapri(righe, QStringLiteral("927,60"), [&] {
    riaperto = importo();
    boxRiaperto = testo(u->campo(box));
    altreRiaperto = testo(u->campo(altre));
    numeroBox = testo(u->campo(QStringLiteral(" Numero di box (n°):")));
    if (QAbstractButton* b = u->pulsante(QStringLiteral("Compenso fisso di minimo base (€. 516,00)"))) base = b->isChecked();
    u->clicca(QStringLiteral("Importa"));
  })) << messaggi();
  EXPECT_EQ(riaperto, QStringLiteral("1.020,36"));
  EXPECT_EQ(boxRiaperto, QStringLiteral("7,00"));
  EXPECT_EQ(altreRiaperto, QStringLiteral("28,00"));
  EXPECT_EQ(numeroBox, QStringLiteral("8"));
  EXPECT_TRUE(base);
  EXPECT_EQ(diRiga("COUNT(*)").toInt(), 1);
  EXPECT_EQ(centesimi(righeTariffa("MAX(COMPENSOLORDO)"), parcella), 92760);
  EXPECT_EQ(centesimi(righeSorelle("SUM(S.COMPENSOLORDO)"), parcella), 9276);
}

// One window for the whole session: from the menu, "Calcola" in the place of "Importa",
// 4 boxes at the minimum 5,00: 20,00; from a note the same window, with an emptied
// scratch record and "Importa" back; "Annulla" after "Calcola" writes no line.
TEST_P(VociVQT, UnaFinestraPerTuttaLaSessione) {
  ASSERT_TRUE(accedi()) << messaggi();
  QPointer<QWidget> prima;
  bool importaDaSolo = true, calcolaDaSolo = false;
  QString daSolo;
  ASSERT_TRUE(dalMenu([&] {
    prima = u->finestra();
    importaDaSolo = prima->findChild<QPushButton*>(QStringLiteral("ButtonIMPORTA"))->isVisible();
    calcolaDaSolo = prima->findChild<QPushButton*>(QStringLiteral("SpeedButtonCALCOLA"))->isVisible();
    ASSERT_TRUE(voce(QStringLiteral("09) Compensi per amministrazione di immobili. Edifici in condominio")));
    ASSERT_TRUE(u->compila(QStringLiteral(" Numero di box (n°):"), QStringLiteral("4")));
    ASSERT_TRUE(u->clicca(QStringLiteral("Calcola")));
    daSolo = importo();
  })) << messaggi();
  EXPECT_FALSE(importaDaSolo);
  EXPECT_TRUE(calcolaDaSolo);
  EXPECT_EQ(daSolo, QStringLiteral("20,00"));

  QAbstractItemView* righe = nuovaParcella();
  ASSERT_NE(righe, nullptr) << messaggi();
  bool stessa = false, importaDallaNota = false;
  QString boxVuoto = QStringLiteral("?"), dallaNota;
  ASSERT_TRUE(dalTariffario(righe, [&] {
    stessa = prima && u->finestra() == prima;
    importaDallaNota = u->finestra()->findChild<QPushButton*>(QStringLiteral("ButtonIMPORTA"))->isVisible();
    ASSERT_TRUE(voce(QStringLiteral("09) Compensi per amministrazione di immobili. Edifici in condominio")));
    boxVuoto = testo(u->campo(QStringLiteral(" Numero di box (n°):")));
    ASSERT_TRUE(u->clicca(QStringLiteral("Calcola")));
    dallaNota = importo();
    u->clicca(QStringLiteral("Annulla"));
  })) << messaggi();
  EXPECT_TRUE(stessa);
  EXPECT_TRUE(importaDallaNota);
  EXPECT_EQ(boxVuoto, QString());
  EXPECT_EQ(dallaNota, QStringLiteral("0,00"));
  EXPECT_EQ(diRiga("COUNT(*)").toInt(), 0);
}

// Letters in an amount and a word in a grid's amount cell, typed: an Italian message,
// nothing lost, the next "Calcola" computes (3 boxes at 5,00: 15,00); a stored survey
// of 30,5 hectares changed by one digit is read as typed.
TEST_P(VociVQT, ImmissioniErrate) {
  QAbstractItemView* righe = nuovaParcella();
  ASSERT_NE(righe, nullptr) << messaggi();
  const QString numeroBox = QStringLiteral(" Numero di box (n°):");
  QString lettere, tre;
  int dopoLettere = -1, dopoTre = -1;
  struct Cella {
    QString voce;
    double dopoLaParola = 0, corretta = 0;
  };
  QVector<Cella> celle;
  ASSERT_TRUE(dalTariffario(righe, [&] {
    ASSERT_TRUE(voce(QStringLiteral("09) Compensi per amministrazione di immobili. Edifici in condominio")));
    ASSERT_TRUE(u->compila(numeroBox, QStringLiteral("abc"), false));
    u->rispondi(QStringLiteral("OK"), QStringLiteral("«abc» non è un numero valido"));
    ASSERT_TRUE(u->clicca(QStringLiteral("Calcola")));
    ASSERT_TRUE(u->attendiRisposte());
    dopoLettere = u->messaggi().size();
    lettere = testo(u->campo(numeroBox));
    ASSERT_TRUE(u->compila(numeroBox, QStringLiteral("3"), false));
    ASSERT_TRUE(u->clicca(QStringLiteral("Calcola")));
    tre = importo();
    dopoTre = u->messaggi().size();

    // Each of the four grids: a row appended, 12,5 typed, then a word, then 13,5.
    for (const char* titolo : {"14) Pratiche di successione e volture", "RS. Rimborso spese", "RS bis - Rimborso spese",
                               "Spese escluse ai sensi dell'art. 15"}) {
      Cella c{QString::fromUtf8(titolo)};
      ASSERT_TRUE(voce(c.voce)) << titolo;
      QAbstractItemView* v = nullptr;
      for (QAbstractItemView* g : u->finestra()->findChildren<QTableView*>())
        if (g->isVisible() && g->model() && g->model()->columnCount() == 2) v = g;
      ASSERT_NE(v, nullptr) << titolo;
      ASSERT_TRUE(appendiDalMenu(v, "Appendi")) << titolo;
      const int r = v->model()->rowCount() - 1;
      const QModelIndex cella = v->model()->index(r, 1);
      ASSERT_TRUE(u->scriviCella(v, v->model()->index(r, 0), QStringLiteral("Visure")));
      ASSERT_TRUE(u->scriviCella(v, cella, QStringLiteral("12,5")));
      u->rispondi(QStringLiteral("OK"), QStringLiteral("non è un importo valido"));
      u->scriviCella(v, cella, QStringLiteral("dodici"));
      ASSERT_TRUE(u->attendiRisposte()) << titolo;
      // The refused text still in its editor: Esc drops it (only there: Esc elsewhere
      // would close the calculator).
      if (auto* editore = qobject_cast<QLineEdit*>(QApplication::focusWidget()); editore && v->viewport()->isAncestorOf(editore))
        u->premi(Qt::Key_Escape);
      c.dopoLaParola = cella.data(Qt::EditRole).toDouble();
      ASSERT_TRUE(u->scriviCella(v, cella, QStringLiteral("13,5")));
      c.corretta = cella.data(Qt::EditRole).toDouble();
      celle << c;
    }
    u->clicca(QStringLiteral("Annulla"));
  })) << messaggi();
  EXPECT_EQ(lettere, QStringLiteral("abc"));
  EXPECT_EQ(tre, QStringLiteral("15,00"));
  EXPECT_EQ(dopoTre, dopoLettere);
  ASSERT_EQ(celle.size(), 4);
  for (const Cella& c : celle) {
    EXPECT_DOUBLE_EQ(c.dopoLaParola, 12.5) << c.voce.toStdString();
    EXPECT_DOUBLE_EQ(c.corretta, 13.5) << c.voce.toStdString();
  }

  // A survey of 30,5 hectares priced and imported; reopened, a 1 typed at the end of
  // its surface reads 30,51.
  const QString superficie = QStringLiteral(" Superficie (ha):");
  ASSERT_TRUE(dalTariffario(righe, [&] {
    ASSERT_TRUE(voce(QStringLiteral("Art. 40 - Rilievi topografici")));
    ASSERT_TRUE(u->compila(superficie, QStringLiteral("30,5")));
    ASSERT_TRUE(u->clicca(QStringLiteral("Calcola")));
    u->clicca(QStringLiteral("Importa"));
  })) << messaggi();
  ASSERT_EQ(diRiga("COUNT(*)").toInt(), 1) << messaggi();
  QString riaperta, cambiata;
  // The survey's line, found by the beginning of its description.
  QString descrizione;
  for (int r = 0; r < righe->model()->rowCount() && descrizione.isEmpty(); ++r)
    for (int c = 0; c < righe->model()->columnCount(); ++c)
      if (const QString t = righe->model()->index(r, c).data().toString(); t.startsWith(QLatin1String("RILIEVI TOPOGRAFICI"))) descrizione = t;
  ASSERT_TRUE(riapri(righe, descrizione, [&] {
    QWidget* campo = u->campo(superficie);
    riaperta = testo(campo);
    ASSERT_TRUE(u->clicca(campo));
    ASSERT_TRUE(u->premi(Qt::Key_End));
    ASSERT_TRUE(u->scrivi(QStringLiteral("1")));
    ASSERT_TRUE(u->premi(Qt::Key_Tab));
    cambiata = testo(campo);
    u->clicca(QStringLiteral("Annulla"));
  })) << messaggi();
  EXPECT_EQ(riaperta, QStringLiteral("30,5"));
  EXPECT_EQ(cambiata, QStringLiteral("30,51"));
}

// Item 73's paper requests and registrations tree edited through its pop-up menus:
// with no node "Appendi nota" is off and "Elimina" asks nothing; a request with notes 1
// to 4 (the fourth appended on the third), a refused and a confirmed deletion, a second
// request emptied of its note, given "Nota n. 1" again and deleted with it; the
// parcels typed; priced (77 + 17,50 + 77 for 8,5 and 3 parcels on paper, 60 + 5 + 20 +
// 20 for notes of 6, 2 and no parcels: 276,50), imported and reopened with the same
// grid, tree and amount; there the 8,50 changed by a digit in front reads 18,5, and
// letters in a note's parcels are refused with a message, its 6 kept.
TEST_P(VociVQT, GriglieEAlberoModificatiERiaperti) {
  QAbstractItemView* righe = nuovaParcella();
  ASSERT_NE(righe, nullptr) << messaggi();
  const QString elimina = QStringLiteral("Eliminare il record selezionato?");
  bool notaSpenta = false, eliminaMuta = false, noteFisse = false;
  QStringList note, griglia;
  QString totale;
  int richieste = -1;
  ASSERT_TRUE(dalTariffario(righe, [&] {
    auto* c = qobject_cast<tariffs::TariffarioVQTForm*>(u->finestra());
    ASSERT_NE(c, nullptr);
    ASSERT_TRUE(voce(QStringLiteral("14) Pratiche di successione e volture")));
    QStandardItemModel* a = c->volture();
    QTreeView* albero = c->alberoVolture();
    u->falliscoSuRifiuto(false);
    notaSpenta = !appendiDalMenu(albero, "Appendi nota") && u->ultimoRifiuto().contains(QStringLiteral("è disabilitata"));
    u->falliscoSuRifiuto(true);
    const int prima = u->messaggi().size();
    eliminaMuta = appendiDalMenu(albero, "Elimina") && u->messaggi().size() == prima && a->rowCount() == 0;
    ASSERT_TRUE(appendiDalMenu(albero, "Appendi voltura"));
    ASSERT_EQ(a->rowCount(), 1);
    QStandardItem* richiesta = a->item(0);
    EXPECT_EQ(richiesta->text(), QStringLiteral("Domanda di voltura"));
    ASSERT_EQ(richiesta->rowCount(), 1);
    EXPECT_EQ(richiesta->child(0)->text(), QStringLiteral("Nota n. 1"));
    noteFisse = !(a->index(0, 1).flags() & Qt::ItemIsEditable);
    ASSERT_TRUE(u->menuContestuale(albero, richiesta->index(), {QStringLiteral("Appendi nota")}));         // on the request
    ASSERT_TRUE(u->menuContestuale(albero, richiesta->child(1)->index(), {QStringLiteral("Appendi nota")}));  // on a note
    ASSERT_TRUE(u->menuContestuale(albero, richiesta->child(2)->index(), {QStringLiteral("Appendi nota")}));  // on the third
    ASSERT_EQ(richiesta->rowCount(), 4);
    u->rispondi(QStringLiteral("Annulla"), elimina);
    ASSERT_TRUE(u->menuContestuale(albero, richiesta->child(3)->index(), {QStringLiteral("Elimina")}));
    ASSERT_TRUE(u->attendiRisposte());
    EXPECT_EQ(richiesta->rowCount(), 4);
    u->rispondi(QStringLiteral("OK"), elimina);
    ASSERT_TRUE(u->menuContestuale(albero, richiesta->child(3)->index(), {QStringLiteral("Elimina")}));
    ASSERT_TRUE(u->attendiRisposte());
    ASSERT_EQ(richiesta->rowCount(), 3);
    // A second request: its only note deleted, "Nota n. 1" again, then the request with its note.
    ASSERT_TRUE(u->menuContestuale(albero, richiesta->child(2)->index(), {QStringLiteral("Appendi voltura")}));
    ASSERT_EQ(a->rowCount(), 2);
    QStandardItem* seconda = a->item(1);
    u->rispondi(QStringLiteral("OK"), elimina);
    ASSERT_TRUE(u->menuContestuale(albero, seconda->child(0)->index(), {QStringLiteral("Elimina")}));
    ASSERT_TRUE(u->attendiRisposte());
    ASSERT_EQ(seconda->rowCount(), 0);
    ASSERT_TRUE(u->menuContestuale(albero, seconda->index(), {QStringLiteral("Appendi nota")}));
    ASSERT_EQ(seconda->rowCount(), 1);
    EXPECT_EQ(seconda->child(0)->text(), QStringLiteral("Nota n. 1"));
    u->rispondi(QStringLiteral("OK"), elimina);
    ASSERT_TRUE(u->menuContestuale(albero, seconda->index(), {QStringLiteral("Elimina")}));
    ASSERT_TRUE(u->attendiRisposte());
    ASSERT_EQ(a->rowCount(), 1);
    ASSERT_TRUE(u->scriviCella(albero, richiesta->child(0, 1)->index(), QStringLiteral("6")));
    ASSERT_TRUE(u->scriviCella(albero, richiesta->child(1, 1)->index(), QStringLiteral("2")));
    for (int i = 0; i < richiesta->rowCount(); ++i) note << richiesta->child(i)->text();

    ASSERT_TRUE(rigaGriglia("cxGridDOMVOLTURATableView1", "Voltura Rossi", "8,5"));
    ASSERT_TRUE(rigaGriglia("cxGridDOMVOLTURATableView1", "Voltura Bianchi", "3"));
    ASSERT_TRUE(rigaGriglia("cxGridDOMVOLTURATableView1", "Di troppo", "1"));
    QTableView* v = c->vistaGriglia(QStringLiteral("cxGridDOMVOLTURATableView1"));
    QAbstractItemModel* g = v->model();
    ASSERT_EQ(g->rowCount(), 3);
    u->rispondi(QStringLiteral("Annulla"), elimina);
    ASSERT_TRUE(u->menuContestuale(v, g->index(2, 0), {QStringLiteral("Elimina")}));
    ASSERT_TRUE(u->attendiRisposte());
    EXPECT_EQ(g->rowCount(), 3);
    u->rispondi(QStringLiteral("OK"), elimina);
    ASSERT_TRUE(u->menuContestuale(v, g->index(2, 0), {QStringLiteral("Elimina")}));
    ASSERT_TRUE(u->attendiRisposte());
    for (int r = 0; r < g->rowCount(); ++r) griglia << g->index(r, 0).data().toString();
    richieste = a->rowCount();
    ASSERT_TRUE(u->clicca(QStringLiteral("Calcola")));
    totale = importo();
    foto("volture");
    u->clicca(QStringLiteral("Importa"));
  })) << messaggi();
  EXPECT_TRUE(notaSpenta);
  EXPECT_TRUE(eliminaMuta);
  EXPECT_TRUE(noteFisse);
  EXPECT_EQ(note, (QStringList{QStringLiteral("Nota n. 1"), QStringLiteral("Nota n. 2"), QStringLiteral("Nota n. 3")}));
  EXPECT_EQ(griglia, (QStringList{QStringLiteral("Voltura Rossi"), QStringLiteral("Voltura Bianchi")}));
  EXPECT_EQ(richieste, 1);
  EXPECT_EQ(totale, QStringLiteral("276,50"));
  EXPECT_EQ(centesimi(righeTariffa("MAX(COMPENSOLORDO)"), parcella), 27650);

  QString riaperto, editoreRiaperto;
  QStringList noteRiaperte, grigliaRiaperta;
  double particelleNota = -1, cambiata = -1, dopoLettere = -1;
  ASSERT_TRUE(riapri(righe, QStringLiteral("276,50"), [&] {
    auto* c = qobject_cast<tariffs::TariffarioVQTForm*>(u->finestra());
    ASSERT_NE(c, nullptr);
    riaperto = importo();
    QStandardItemModel* a = c->volture();
    ASSERT_EQ(a->rowCount(), 1);
    for (int i = 0; i < a->item(0)->rowCount(); ++i) noteRiaperte << a->item(0)->child(i)->text();
    particelleNota = a->item(0)->child(0, 1)->data(Qt::EditRole).toDouble();
    QTableView* v = c->vistaGriglia(QStringLiteral("cxGridDOMVOLTURATableView1"));
    for (int r = 0; r < v->model()->rowCount(); ++r) grigliaRiaperta << v->model()->index(r, 0).data().toString();
    // The 8,50 opened by a double click, a 1 typed in front of it.
    const QModelIndex cella = v->model()->index(0, 1);
    v->scrollTo(cella);
    ASSERT_TRUE(u->doppioClicCella(v, cella));
    if (auto* e = qobject_cast<QLineEdit*>(QApplication::focusWidget())) editoreRiaperto = e->text();
    ASSERT_TRUE(u->premi(Qt::Key_Home));
    ASSERT_TRUE(u->scrivi(QStringLiteral("1")));
    ASSERT_TRUE(u->premi(Qt::Key_Return));
    cambiata = cella.data(Qt::EditRole).toDouble();
    const QModelIndex parti = a->item(0)->child(0, 1)->index();
    u->rispondi(QStringLiteral("OK"), QStringLiteral("non è un importo valido"));
    u->scriviCella(c->alberoVolture(), parti, QStringLiteral("sei"));
    ASSERT_TRUE(u->attendiRisposte());
    if (auto* e = qobject_cast<QLineEdit*>(QApplication::focusWidget()); e && c->alberoVolture()->viewport()->isAncestorOf(e))
      u->premi(Qt::Key_Escape);
    dopoLettere = parti.data(Qt::EditRole).toDouble();
    u->clicca(QStringLiteral("Annulla"));
  })) << messaggi();
  EXPECT_EQ(riaperto, QStringLiteral("276,50"));
  EXPECT_EQ(noteRiaperte, note);
  EXPECT_DOUBLE_EQ(particelleNota, 6);
  EXPECT_EQ(grigliaRiaperta, griglia);
  EXPECT_EQ(editoreRiaperto, QStringLiteral("8,50"));
  EXPECT_DOUBLE_EQ(cambiata, 18.5);
  EXPECT_DOUBLE_EQ(dopoLettere, 6);
}

// The four grids through their pop-up menus and the wheel: two rows appended, the
// wheel towards the person moves the focus one row down and selects only that row,
// away back up; "Elimina" on a row refused, then confirmed.
TEST_P(VociVQT, MenuERotellaDelleQuattroGriglie) {
  ASSERT_TRUE(accedi()) << messaggi();
  QStringList difetti;
  ASSERT_TRUE(dalMenu([&] {
    auto* c = qobject_cast<tariffs::TariffarioVQTForm*>(u->finestra());
    ASSERT_NE(c, nullptr);
    const std::pair<const char*, const char*> griglie[] = {
        {"14) Pratiche di successione e volture", "cxGridDOMVOLTURATableView1"},
        {"RS. Rimborso spese", "cxGridTableViewRIMBORSOSPESE"},
        {"RS bis - Rimborso spese", "cxGridTableViewRIMBORSOSPESEBIS"},
        {"Spese escluse ai sensi dell'art. 15", "cxGridRIMBORSOSPESENONIMPONIBILITableView"}};
    for (const auto& [titolo, nome] : griglie) {
      const QString g = QLatin1String(nome);
      ASSERT_TRUE(voce(QString::fromUtf8(titolo))) << titolo;
      QTableView* v = c->vistaGriglia(g);
      ASSERT_TRUE(v && v->isVisible()) << nome;
      QAbstractItemModel* m = v->model();
      ASSERT_EQ(m->rowCount(), 0) << nome;
      ASSERT_TRUE(appendiDalMenu(v, "Appendi") && appendiDalMenu(v, "Appendi")) << nome;
      ASSERT_EQ(m->rowCount(), 2) << nome;
      ASSERT_TRUE(u->scriviCella(v, m->index(0, 0), QStringLiteral("Prima")));
      ASSERT_TRUE(u->scriviCella(v, m->index(1, 0), QStringLiteral("Seconda")));
      ASSERT_TRUE(u->cliccaCella(v, m->index(0, 0)));
      const auto sola = [&](int riga) {
        return v->currentIndex().row() == riga && v->selectionModel()->isRowSelected(riga, {}) &&
               !v->selectionModel()->isRowSelected(1 - riga, {});
      };
      ASSERT_TRUE(u->rotella(v->viewport(), -1, QPoint(5, 5)));
      if (!sola(1)) difetti << g + QStringLiteral(": la rotella verso di sé non scende di una riga");
      ASSERT_TRUE(u->rotella(v->viewport(), 1, QPoint(5, 5)));
      if (!sola(0)) difetti << g + QStringLiteral(": la rotella in avanti non risale di una riga");
      const QString elimina = QStringLiteral("Eliminare il record selezionato?");
      u->rispondi(QStringLiteral("Annulla"), elimina);
      ASSERT_TRUE(u->menuContestuale(v, m->index(1, 0), {QStringLiteral("Elimina")}));
      ASSERT_TRUE(u->attendiRisposte());
      if (m->rowCount() != 2) difetti << g + QStringLiteral(": la riga è eliminata senza conferma");
      u->rispondi(QStringLiteral("OK"), elimina);
      ASSERT_TRUE(u->menuContestuale(v, m->index(1, 0), {QStringLiteral("Elimina")}));
      ASSERT_TRUE(u->attendiRisposte());
      if (m->rowCount() != 1 || m->index(0, 0).data().toString() != QLatin1String("Prima"))
        difetti << g + QStringLiteral(": l'eliminazione confermata non lascia la prima riga");
      foto(("griglia-" + std::string(nome)).c_str());
    }
  })) << messaggi();
  EXPECT_TRUE(difetti.isEmpty()) << difetti.join(QStringLiteral("; ")).toStdString();
}

// The court items' fee inputs: caption and limits by the item and, on the medical and
// animals' pages, by the entry chosen from the list with the mouse; each input found
// by its caption, as a person reads it.
TEST_P(VociVQT, IntervalliDegliOnorariGiudiziari) {
  ASSERT_TRUE(accedi()) << messaggi();
  struct Caso {
    const char *ramo, *voce;
    const char* combo;   // the page's list, or nullptr
    const char* scelta;  // the entry chosen
    const char* spin;
    const char* didascalia;
    double minimo, massimo;
  };
  const char* giudiziaria = "TARIFFA GIUDIZIARIA (D.M. 30 maggio 2002)";
  const char* medico = "cxDBComboBoxMEDICORELAZIONE";
  const char* animali = "cxDBComboBoxGIUDIZANIMALI";
  const char* art10 = "Art. 10 - Perizia in materia di accertamento di retribuzioni o di contributi previdenziali, assicurativi ecc..";
  const char* art25 =
      "Art. 25 - Perizia avente ad oggetto diagnosi su materiale biologico o su tracce biologiche o valutazioni sui risultati di "
      "indagini di laboratorio.";
  const char* art20 = "Art. 20 - Perizia in materia medico-legale";
  const char* art26 = "Art. 26 - Perizia avente ad oggetto accertamenti diagnostici su animali";
  const Caso casi[] = {
      {giudiziaria, art10, nullptr, nullptr, "cxDBSpinEditGIUDIZINVENTARI", " Onorario (minimo € 145,12 - massimo € 582,05)", 145.12, 582.05},
      {"Art. 18 - Perizie in materia di esplosivi e di balistica", "B) Perizia in materia di balistica.", nullptr, nullptr,
       "cxDBSpinEditGIUDIZPITTURA", " Onorario (minimo € 241,70 - massimo € 4.852,11)", 241.70, 4852.11},
      {art20, "B) In caso di relazione scritta", medico, "Visita medico-legale", "cxDBSpinEditMEDICORELAZIONE",
       " Onorario (minimo € 48,03 - massimo € 145,12)", 48.03, 145.12},
      {art20, "B) In caso di relazione scritta", medico, "Accertamenti su cadavere", "cxDBSpinEditMEDICORELAZIONE",
       " Onorario (minimo € 116,20 - massimo € 387,26)", 116.20, 387.26},
      {giudiziaria, art25, medico, "Analisi qualitativa", "cxDBSpinEditMEDICORELAZIONE", " Onorario (minimo € 67,66 - massimo € 193,67)",
       67.66, 193.67},
      {giudiziaria, art25, medico, "Analisi quantitativa", "cxDBSpinEditMEDICORELAZIONE", " Onorario (minimo € 48,03 - massimo € 145,12)",
       48.03, 145.12},
      {"Art. 27 - Perizie su reperti", "A) Reperti non biologici.", medico, "Analisi quantitativa", "cxDBSpinEditMEDICORELAZIONE",
       " Onorario (minimo € 67,66 - massimo € 193,67)", 67.66, 193.67},
      {art26, "B) In caso di relazione scritta.", animali, "Visita clinica", "cxDBSpinEditGIUDIZACCANIMALI",
       " Onorario (minimo € 48,03 - massimo € 145,12)", 48.03, 145.12},
      {art26, "B) In caso di relazione scritta.", animali, "Esame necroscopico", "cxDBSpinEditGIUDIZACCANIMALI",
       " Onorario (minimo € 96,58 - massimo € 290,77)", 96.58, 290.77},
  };
  QStringList difetti;
  bool sostanzeMedico = true, sostanzeReperti = false, onorarioAnimaliA = true, campioni = false;
  QString sceltaReperti;
  ASSERT_TRUE(dalMenu([&] {
    auto* f = u->finestra();
    QString aperta;
    for (const Caso& c : casi) {
      const QString dove = QString::fromUtf8(c.voce) + (c.scelta ? QStringLiteral(" / ") + QString::fromUtf8(c.scelta) : QString());
      if (aperta != QString::fromUtf8(c.voce)) {
        ASSERT_TRUE(voceSotto(QString::fromUtf8(c.ramo), QString::fromUtf8(c.voce))) << c.voce;
        aperta = QString::fromUtf8(c.voce);
      }
      if (c.combo) {
        auto* combo = f->findChild<QComboBox*>(QLatin1String(c.combo));
        ASSERT_NE(combo, nullptr) << c.combo;
        if (combo->currentText() != QString::fromUtf8(c.scelta)) {
          ASSERT_TRUE(u->scegli(combo, QString::fromUtf8(c.scelta))) << c.scelta;
        }
      }
      auto* spin = f->findChild<QDoubleSpinBox*>(QLatin1String(c.spin));
      ASSERT_NE(spin, nullptr) << c.spin;
      if (!spin->isVisible()) difetti << dove + QStringLiteral(": onorario non visibile");
      if (spin->minimum() != c.minimo || spin->maximum() != c.massimo)
        difetti << dove + QStringLiteral(": limiti %1 - %2").arg(spin->minimum()).arg(spin->maximum());
      u->falliscoSuRifiuto(false);
      if (u->campo(QString::fromUtf8(c.didascalia)) != spin) difetti << dove + QStringLiteral(": la didascalia non nomina l'onorario");
      u->falliscoSuRifiuto(true);
    }
    // The number of substances is not asked for the medical visit; the animals' fee not for item 139.
    const auto visibile = [f](const char* nome) {
      auto* w = f->findChild<QWidget*>(QLatin1String(nome));
      return w && w->isVisible();
    };
    ASSERT_TRUE(voceSotto(QString::fromUtf8(art20), QStringLiteral("B) In caso di relazione scritta")));
    sostanzeMedico = visibile("cxDBTextEditGIUDIZNUMSOSTANZE");
    foto("giudiziaria-medico");
    ASSERT_TRUE(voce(QStringLiteral("Art. 27 - B) Reperti biologici.")));
    sostanzeReperti = visibile("cxDBTextEditGIUDIZNUMSOSTANZE");
    sceltaReperti = f->findChild<QComboBox*>(QLatin1String(medico))->currentText();
    ASSERT_TRUE(voceSotto(QString::fromUtf8(art26), QStringLiteral("A) In caso di immediata espressione del giudizio raccolta a verbale.")));
    onorarioAnimaliA = visibile("cxDBSpinEditGIUDIZACCANIMALI");
    ASSERT_TRUE(voce(QStringLiteral("Art. 22 - Perizia avente ad oggetto l'esame alcoolimetrico")));
    u->falliscoSuRifiuto(false);
    campioni = u->campo(QStringLiteral(" Numero di campioni:")) != nullptr;
    u->falliscoSuRifiuto(true);
    foto("giudiziaria-alcoolimetrico");
  })) << messaggi();
  EXPECT_TRUE(difetti.isEmpty()) << difetti.join(QStringLiteral("; ")).toStdString();
  EXPECT_FALSE(sostanzeMedico);
  EXPECT_TRUE(sostanzeReperti);
  EXPECT_EQ(sceltaReperti, QStringLiteral("Analisi qualitativa"));
  EXPECT_FALSE(onorarioAnimaliA);
  EXPECT_TRUE(campioni);
}

QUORLEN_SU_OGNI_MOTORE(VociVQT);

}  // namespace
