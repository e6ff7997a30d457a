// The public-works and urban-planning calculators from the real main window, on the
// demonstration archive and the factory tables, through the user driver only. The
// factory tables carry none of the two tariffs' brackets, coefficients or phase
// entries: the items that need them say so, and the time-based and discretionary
// items are priced, imported into a new fee note and reopened from its line's editor.
#include "UtenteTariffario.h"

#include <QDoubleSpinBox>
#include <QFormLayout>
#include <QListWidget>
#include <QSet>
#include <QStackedWidget>

using namespace primogiorno;

namespace {

// ---- Public works (D.M. 4 aprile 2001).

class PercorsoLavoriPubblici : public CalcolatoreDiFabbrica {
 protected:
  PercorsoLavoriPubblici() {
    finestra_ = "Tariffario D.M. 4 aprile 2001";
    menu_ = "Tariffario Opere Pubbliche (D.M. 4 aprile 2001)";
    prefisso_ = "lavoripubblici-";
    tabella_ = "MERLONITARIFFE";
    pagine_ = "PageControlMERLONI";
    codice_ = 4;
  }
};

// On its own from the menu: no "Importa"; each of the twelve pages (a group's empty
// one among them) reached from an item of the tree; the slope's surcharge enabled by its tick; the works' amount and
// the non-integrated services off while the service asks for neither; the building's
// first scale; a complete design priced at nothing (it has no calculation).
TEST_P(PercorsoLavoriPubblici, PagineEGestori) {
  ASSERT_TRUE(accedi()) << messaggi();
  bool importa = true, pendenzaPrima = true, pendenzaDopo = false, opere = true, rdp = true;
  double pendenza = 0;
  QString scala, integrale;
  int numeroPagine = 0;
  QSet<int> viste;
  ASSERT_TRUE(dalMenu([&] {
    importa = visibile("ButtonIMPORTA");
    numeroPagine = pagine()->count();
    ASSERT_TRUE(vai(10));
    if (auto* s = qobject_cast<QDoubleSpinBox*>(widget("cxDBSpinEditMAGTERRENO"))) pendenza = s->value();
    pendenzaPrima = abilitato("cxDBSpinEditMAGTERRENO");
    ASSERT_TRUE(spuntata(QStringLiteral("Terreni con pendenza superiore al 3%")));
    pendenzaDopo = abilitato("cxDBSpinEditMAGTERRENO");
    foto("rilievi");
    ASSERT_TRUE(vai(7));
    opere = abilitato("cxDBTextEditIMPORTORDPOPERE");
    rdp = abilitato("cxCheckListBoxRDPNONINTEGR");
    ASSERT_TRUE(vai(13));
    scala = testo(u->campo(QStringLiteral(" Scala:")));
    ASSERT_TRUE(vai(23));
    ASSERT_TRUE(u->clicca(QStringLiteral("Calcola")));
    integrale = importo();
    for (int id = 1; id <= 40; ++id) {
      if (!vai(id) || viste.contains(pagine()->currentIndex())) continue;
      viste.insert(pagine()->currentIndex());
      foto(("pagina-" + std::to_string(pagine()->currentIndex())).c_str());
    }
  })) << messaggi();
  EXPECT_FALSE(importa);
  EXPECT_EQ(numeroPagine, 12);
  EXPECT_DOUBLE_EQ(pendenza, 3.25);
  EXPECT_FALSE(pendenzaPrima);
  EXPECT_TRUE(pendenzaDopo);
  EXPECT_FALSE(opere);
  EXPECT_FALSE(rdp);
  EXPECT_EQ(scala, QStringLiteral("1:10"));
  EXPECT_EQ(integrale, QStringLiteral("0,00"));
  EXPECT_EQ(viste.size(), 12);
}

// Class I of design and works direction: the factory's only category of it shows
// chosen, the works' amount warns below 25.822,84 (a zero keeps the warning as it
// was), and "Importa" says the class entry's table is missing and writes nothing. The
// discretionary fee of 1.500,00 is imported as typed and reopened from its line.
TEST_P(PercorsoLavoriPubblici, ClasseSenzaTabellaEDiscrezioneImportata) {
  QAbstractItemView* righe = nuovaParcella();
  ASSERT_NE(righe, nullptr) << messaggi();
  QString categoria;
  QStringList avvisi;
  ASSERT_TRUE(dalTariffario(righe, [&] {
    ASSERT_TRUE(vai(14));
    if (auto* l = qobject_cast<QListWidget*>(widget("cxDBListBoxPROGDLLBASE")); l && l->currentItem()) categoria = l->currentItem()->text();
    for (const char* importoLavori : {"25822,83", "0", "25822,84", "100000"}) {
      ASSERT_TRUE(u->compila(QStringLiteral(" Importo lavori:"), QString::fromLatin1(importoLavori)));
      avvisi << QString::fromLatin1(importoLavori) + (visibile("LabelWARNINGPROGETTAZIONE") ? QStringLiteral(" avviso") : QString());
    }
    u->rispondi(QStringLiteral("OK"), mancante("MERLONIVOCI", QStringLiteral("Classe I")));
    ASSERT_TRUE(u->clicca(QStringLiteral("Importa")));
    ASSERT_TRUE(u->attendiRisposte());
    foto("01-classe");
  })) << messaggi();
  EXPECT_EQ(categoria, QStringLiteral("CAT. A - Prog. e D.LL. - Costruzioni informate a grande semplicità"));
  EXPECT_EQ(avvisi, (QStringList{QStringLiteral("25822,83 avviso"), QStringLiteral("0 avviso"), QStringLiteral("25822,84"),
                                 QStringLiteral("100000")}));
  EXPECT_EQ(righeDellaTariffa(), 0);

  QString totale;
  ASSERT_TRUE(dalTariffario(righe, [&] {
    ASSERT_TRUE(vai(1));
    ASSERT_TRUE(u->compila(QStringLiteral(" Importo:"), QStringLiteral("1500")));
    ASSERT_TRUE(u->clicca(QStringLiteral("Calcola")));
    totale = importo();
    foto("02-discrezione");
    u->clicca(QStringLiteral("Importa"));
  })) << messaggi();
  EXPECT_EQ(totale, QStringLiteral("1.500,00"));
  ASSERT_EQ(righeDellaTariffa(), 1);
  EXPECT_EQ(qRound64(diRiga("COMPENSOLORDO", 1).toDouble() * 100), 150000);
  QString riaperto, importoRiaperto;
  int voceRiaperta = 0;
  ASSERT_TRUE(riapri(righe, QStringLiteral("1.500,00"), [&] {
    voceRiaperta = calcolatore() ? calcolatore()->voceCorrente() : 0;
    riaperto = importo();
    importoRiaperto = testo(u->campo(QStringLiteral(" Importo:")));
    u->clicca(QStringLiteral("Importa"));
  })) << messaggi();
  EXPECT_EQ(voceRiaperta, 1);
  EXPECT_EQ(riaperto, QStringLiteral("1.500,00"));
  EXPECT_EQ(importoRiaperto, QStringLiteral("1.500,00"));
  EXPECT_EQ(righeDellaTariffa(), 1);
}

QUORLEN_SU_OGNI_MOTORE(PercorsoLavoriPubblici);

// ---- Urban planning (C.M.LL.PP. 1 dicembre 1969, n. 6679).

class PercorsoUrbanistico : public CalcolatoreDiFabbrica {
 protected:
  PercorsoUrbanistico() {
    finestra_ = "Tariffario per le prestazioni urbanistiche";
    menu_ = "Tariffario Urbanistico (C.M.LL.PP. 1 dicembre 1969, n. 6679)";
    prefisso_ = "urbanistico-";
    tabella_ = "URBTARIFFE";
    pagine_ = "PageControlURBANISTICO";
    codice_ = 6;
  }
  static constexpr const char* kAbitanti = " Abitanti del comune o comprensorio:";
  // The spin box a person sees beside a ticked surcharge, on its row.
  QWidget* accanto(const QString& didascalia) {
    QAbstractButton* b = u->pulsante(didascalia);
    auto* l = b ? qobject_cast<QFormLayout*>(b->parentWidget()->layout()) : nullptr;
    int riga = -1;
    QFormLayout::ItemRole ruolo;
    if (l) l->getWidgetPosition(b, &riga, &ruolo);
    QLayoutItem* campo = riga >= 0 ? l->itemAt(riga, QFormLayout::FieldRole) : nullptr;
    return campo ? campo->widget() : nullptr;
  }
};

// Item 1 on the factory time-based rates, 3 hours, 2 of graduate helpers, 4 of
// skilled ones: 8,37 + 3,34 + 4,00 = 15,71 (the amounts the calculation text gives);
// the empty second description adds no empty line to the line's text. Reopened from
// the line: the hours come back, and come back again after a visit to another item;
// "Annulla" after "Calcola" leaves the line as it was.
TEST_P(PercorsoUrbanistico, VacazioneImportataERiaperta) {
  QAbstractItemView* righe = nuovaParcella();
  ASSERT_NE(righe, nullptr) << messaggi();
  QString descrizione, totale;
  ASSERT_TRUE(dalTariffario(righe, [&] {
    ASSERT_TRUE(vai(1));
    descrizione = testo(u->campo(QStringLiteral(" Descrizione voce riportata in fattura:")));
    ASSERT_TRUE(u->compila(QStringLiteral(" Numero ore o frazione di ora: "), QStringLiteral("3")));
    ASSERT_TRUE(u->compila(QStringLiteral(" Numero ore di aiutanti laureati:"), QStringLiteral("2")));
    ASSERT_TRUE(u->compila(QStringLiteral(" Numero ore di aiutanti di concetto:"), QStringLiteral("4")));
    ASSERT_TRUE(u->clicca(QStringLiteral("Calcola")));
    totale = importo();
    foto("01-vacazione");
    u->clicca(QStringLiteral("Importa"));
  })) << messaggi();
  EXPECT_EQ(descrizione, QStringLiteral("onorari a vacazione"));
  EXPECT_EQ(totale, QStringLiteral("15,71"));
  ASSERT_EQ(righeDellaTariffa(), 1) << messaggi();
  EXPECT_EQ(qRound64(diRiga("COMPENSOLORDO", 1).toDouble() * 100), 1571);
  EXPECT_EQ(senzaCr(diRiga("CALCOLI", 1).toString()), QStringLiteral("Onorario Euro: 8,37 + 3,34 + 4,00\n"));
  EXPECT_EQ(senzaCr(diRiga("DESCRIZIONE", 1).toString()), QStringLiteral("onorari a vacazione\nOnorario Euro: 8,37 + 3,34 + 4,00\n"));

  QStringList ore, oreDiNuovo;
  QString riaperto, altrove, ricalcolato;
  const auto leggiOre = [&](QStringList* l) {
    for (const char* c : {" Numero ore o frazione di ora: ", " Numero ore di aiutanti laureati:", " Numero ore di aiutanti di concetto:"})
      *l << testo(u->campo(QString::fromUtf8(c)));
  };
  ASSERT_TRUE(riapri(righe, QStringLiteral("15,71"), [&] {
    riaperto = importo();
    leggiOre(&ore);
    ASSERT_TRUE(vai(4));
    altrove = testo(u->campo(QStringLiteral(" Importo:")));
    ASSERT_TRUE(vai(1));
    leggiOre(&oreDiNuovo);
    ASSERT_TRUE(u->clicca(QStringLiteral("Calcola")));
    ricalcolato = importo();
    foto("02-riaperta");
    u->clicca(QStringLiteral("Annulla"));
  })) << messaggi();
  const QStringList attese{QStringLiteral("3"), QStringLiteral("2"), QStringLiteral("4")};
  EXPECT_EQ(riaperto, QStringLiteral("15,71"));
  EXPECT_EQ(ore, attese);
  EXPECT_EQ(altrove, QStringLiteral("0,00"));
  EXPECT_EQ(oreDiNuovo, attese);
  EXPECT_EQ(ricalcolato, QStringLiteral("15,71"));
  EXPECT_EQ(righeDellaTariffa(), 1);
  EXPECT_EQ(qRound64(diRiga("COMPENSOLORDO", 1).toDouble() * 100), 1571);
}

// A new calculation: the town plan's inhabitants typed, "Calcola" says table 5 is
// missing and shows 0,00; the inputs are dropped at the change of item; a group node
// shows the empty page without the notes and cannot be imported. The surcharges'
// boxes enable their spin boxes; more than 50 % together warns, as a warning only.
TEST_P(PercorsoUrbanistico, CambioVoceEAumenti) {
  QAbstractItemView* righe = nuovaParcella();
  ASSERT_NE(righe, nullptr) << messaggi();
  QString totale, lottizzazione, totaleLottizzazione, abitanti, paginaGruppo, totaleGruppo;
  bool noteGruppo = true, importaGruppo = true, popolazione = false, orografico = true;
  bool avvisoA30 = true, avvisoA55 = false;
  ASSERT_TRUE(dalTariffario(righe, [&] {
    ASSERT_TRUE(vai(5));
    ASSERT_TRUE(u->compila(QString::fromUtf8(kAbitanti), QStringLiteral("2500")));
    u->rispondi(QStringLiteral("OK"), mancante("5", QStringLiteral("Piano regolatore a livello comprensoriale e comunale")));
    ASSERT_TRUE(u->clicca(QStringLiteral("Calcola")));
    ASSERT_TRUE(u->attendiRisposte());
    totale = importo();
    ASSERT_TRUE(spuntata(QStringLiteral("Incremento della popolazione superiore al 50% in 20 anni (20% ÷ 30%)")));
    popolazione = abilitato("cxDBSpinEditPOPOLAZIONE");
    orografico = abilitato("cxDBSpinEditOROGRAFICO");
    ASSERT_TRUE(vai(8));
    totaleLottizzazione = importo();
    lottizzazione = testo(u->campo(QStringLiteral(" Descrizione voce riportata in fattura:")));
    ASSERT_TRUE(vai(5));
    abitanti = testo(u->campo(QString::fromUtf8(kAbitanti)));
    ASSERT_TRUE(vai(3));
    paginaGruppo = pagine()->currentWidget()->objectName();
    noteGruppo = visibile("PanelNOTE");
    importaGruppo = abilitato("ButtonIMPORTA");
    ASSERT_TRUE(u->clicca(QStringLiteral("Calcola")));
    totaleGruppo = importo();

    // The building programme: 30 % and then 25 % more, 55 % in all.
    ASSERT_TRUE(vai(7));
    ASSERT_TRUE(u->compila(QString::fromUtf8(kAbitanti), QStringLiteral("2500")));
    const QString artistico = QStringLiteral("Carattere storico artistico, paesistico o turistico (10% ÷30 %)");
    const QString orografia = QStringLiteral("Complessità orografiche, geologiche o idrologiche (5% ÷ 30%)");
    ASSERT_TRUE(spuntata(artistico));
    ASSERT_TRUE(spuntata(orografia));
    ASSERT_TRUE(u->compila(accanto(artistico), QStringLiteral("30")));
    avvisoA30 = visibile("PanelAUMENTIFAB");
    ASSERT_TRUE(u->compila(accanto(orografia), QStringLiteral("25")));
    avvisoA55 = visibile("PanelAUMENTIFAB");
    foto("aumenti");
  })) << messaggi();
  EXPECT_EQ(totale, QStringLiteral("0,00"));
  EXPECT_TRUE(popolazione);
  EXPECT_FALSE(orografico);
  EXPECT_EQ(totaleLottizzazione, QStringLiteral("0,00"));
  EXPECT_EQ(lottizzazione, QStringLiteral("Piano paricolareggiato e di zona (lottizzazione)"));
  EXPECT_EQ(abitanti, QStringLiteral("0"));
  EXPECT_EQ(paginaGruppo, QStringLiteral("TabSheetEMPTY"));
  EXPECT_FALSE(noteGruppo);
  EXPECT_FALSE(importaGruppo);
  EXPECT_EQ(totaleGruppo, QStringLiteral("0,00"));
  EXPECT_FALSE(avvisoA30);
  EXPECT_TRUE(avvisoA55);
  EXPECT_EQ(righeDellaTariffa(), 0);
}

// "Descrizione calcolo tariffa" unticked in the calculator: the line's text is the
// item's title alone. Discretionary amounts typed with three decimals reach the line
// rounded to the cent: 1.234,565 to 1.234,57, 10,005 to 10,01.
TEST_P(PercorsoUrbanistico, ArrotondamentoEDescrizioneCalcoliSpenta) {
  QAbstractItemView* righe = nuovaParcella();
  ASSERT_NE(righe, nullptr) << messaggi();
  const QString descrizioneCalcolo = QStringLiteral("Descrizione calcolo tariffa");
  QString territoriale;
  ASSERT_TRUE(dalTariffario(righe, [&] {
    ASSERT_TRUE(vai(4));
    if (QAbstractButton* b = u->pulsante(descrizioneCalcolo); b && b->isChecked()) {
      ASSERT_TRUE(u->clicca(b));
    }
    ASSERT_TRUE(u->compila(QStringLiteral(" Importo:"), QStringLiteral("1234,565")));
    ASSERT_TRUE(u->clicca(QStringLiteral("Calcola")));
    territoriale = importo();
    u->clicca(QStringLiteral("Importa"));
  })) << messaggi();
  EXPECT_EQ(territoriale, QStringLiteral("1.234,57"));
  EXPECT_EQ(qRound64(diRiga("COMPENSOLORDO", 4).toDouble() * 100), 123457);
  EXPECT_EQ(senzaCr(diRiga("DESCRIZIONE", 4).toString()), QStringLiteral("Piano territoriale di coordinamento"));
  EXPECT_EQ(senzaCr(diRiga("CALCOLI", 4).toString()), QStringLiteral("Onorario a discrezione: 1.234,57 Euro\n"));
  EXPECT_FALSE(leggi(QStringLiteral("SELECT DESCRIZIONECALCOLI FROM PARAMETRI")).toBool());

  bool spenta = false;
  ASSERT_TRUE(dalTariffario(righe, [&] {
    ASSERT_TRUE(vai(6));
    if (QAbstractButton* b = u->pulsante(descrizioneCalcolo)) spenta = !b->isChecked();
    ASSERT_TRUE(u->compila(QStringLiteral(" Importo:"), QStringLiteral("10,005")));
    u->clicca(QStringLiteral("Importa"));
  })) << messaggi();
  EXPECT_TRUE(spenta);
  EXPECT_EQ(qRound64(diRiga("COMPENSOLORDO", 6).toDouble() * 100), 1001);
}

// On its own from the menu: "Calcola" and "Annulla" in the place of "Importa"; the
// town plan shows the ISTAT date, and a date whose indexes the factory table lacks
// (it starts in 1996, the circular's base is February 1976) says so and prices nothing.
TEST_P(PercorsoUrbanistico, DaSoloEIstatMancante) {
  ASSERT_TRUE(accedi()) << messaggi();
  bool importa = true, calcola = false, annulla = false, istat = false;
  QString totale;
  QStringList visti;
  ASSERT_TRUE(dalMenu([&] {
    importa = visibile("ButtonIMPORTA");
    calcola = visibile("SpeedButtonCALCOLA");
    annulla = visibile("ButtonANNULLA");
    ASSERT_TRUE(vai(5));
    istat = visibile("PanelISTAT");
    ASSERT_TRUE(u->compila(QString::fromUtf8(kAbitanti), QStringLiteral("2500")));
    ASSERT_TRUE(u->compila(QStringLiteral(" Applicazione Istat:"), QStringLiteral("10/03/2020")));
    u->rispondi(QStringLiteral("OK"));
    ASSERT_TRUE(u->clicca(QStringLiteral("Calcola")));
    ASSERT_TRUE(u->attendiRisposte());
    totale = importo();
    visti = u->messaggi();
    for (int id : {1, 2, 4, 5, 6, 7, 8, 9})
      if (vai(id)) foto(("pagina-" + std::to_string(id)).c_str());
  })) << messaggi();
  EXPECT_FALSE(importa);
  EXPECT_TRUE(calcola);
  EXPECT_TRUE(annulla);
  EXPECT_TRUE(istat);
  EXPECT_EQ(totale, QStringLiteral("0,00"));
  ASSERT_EQ(visti.size(), 1) << visti.join(QLatin1Char('|')).toStdString();
  EXPECT_TRUE(visti.first().contains(QStringLiteral("1976"))) << visti.first().toStdString();
}

QUORLEN_SU_OGNI_MOTORE(PercorsoUrbanistico);

}  // namespace
