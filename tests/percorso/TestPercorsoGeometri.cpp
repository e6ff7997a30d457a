// The surveyors' tariff (L. 144/1949) from the real main window, on the demonstration
// archive and on both engines, through the user driver only and on the factory tables
// the program ships: the calculator on its own from File ▸ Tabelle ▸ Parcelle ▸
// Tariffari, every item by its title, the fields that react to what is typed; then a
// new fee note, "Preleva da tariffario" ▸ the surveyors' tariff, a discretionary fee
// priced, imported and reopened through the line's "Modifica". The factory tables carry
// no rate of the tariff: the figures below come from amounts and rates typed on screen.
#include "PercorsoTariffe.h"

#include <QCheckBox>
#include <QSet>

using namespace primogiorno;

namespace {

class PercorsoGeometri : public PercorsoTariffe {
 protected:
  PercorsoGeometri() {
    finestra_ = "Tariffario dei Geometri";
    menu_ = "Tariffario Geometri (L. 144/1949 e succ. agg.ti)";
    prefisso_ = "geometri-";
  }
  // Item 8: the entry "Spese" clicked, `importo` typed, urgency at `urgenza` %, the
  // calculation text asked into the line, "Calcola": the amount.
  QString calcolaDiscrezione(const QString& importoTariffa, const QString& urgenza) {
    if (!voce(QStringLiteral("ONORARI A DISCREZIONE")) || !u->clicca(QStringLiteral("Spese")) ||
        !u->compila(QStringLiteral(" Importo:"), importoTariffa) || !aumento(QStringLiteral("Urgenza (massimo 25%)"), urgenza) ||
        !spuntata(QStringLiteral("     Descrizione calcolo tariffa")) || !u->clicca(QStringLiteral("Calcola")))
      return {};
    return importo();
  }
};

// On its own: "Calcola" in the place of "Importa"; every item of the shipped tree
// reached by its title (each page pictured once); a group node shows the empty page
// without warnings. Then the fields that follow what is typed, as the form's rules fix
// them: the hectares of a survey (up to 5 raised to 6 with the warning; the reduction
// shown above 25: 10 up to 50, 15 up to 100, 20 beyond), the land types of the
// handovers, the amount under 5.164,57 of a testing, the building land's options, the
// kinds of construction works; an item with no rate shipped stops with its message.
TEST_P(PercorsoGeometri, DaSoloOgniVoceEICampiCheReagiscono) {
  const QVector<VoceAlbero> voci = vociDiSistema("GEOTARIFFE");
  ASSERT_EQ(voci.size(), 29);
  ASSERT_TRUE(accedi()) << messaggi();
  bool importa = true, calcola = false, noteGruppo = true, listaLottizzazioni = true, urgenzaEspropri = true;
  QStringList nonRaggiunte;
  QSet<QString> pagine;
  QString paginaGruppo, totaleGruppo, totaleEspropri;
  struct Ettari {
    const char* scritti;
    const char* campo;
    const char* riduzione;
    bool avviso, mostrata;
    QString letto, ridotto;
    bool avvisoLetto = false, mostrataLetta = false;
  } ettari[] = {{"5", "6", "0", true, false},       {"25", "25", "0", false, false},  {"25,5", "25,5", "10", false, true},
                {"50", "50", "10", false, true},    {"50,5", "50,5", "15", false, true}, {"100", "100", "15", false, true},
                {"100,5", "100,5", "20", false, true}};
  QString terrenoPredefinito, consegneEttari;
  bool colturaPianura = false, colturaVigneti = true, colturaMontagna = true, avvisoConsegne = false;
  QStringList operazioniVigneti, operazioniMontagna;
  struct Collaudo {
    const char* importo;
    bool avviso, letto = false;
  } collaudi[] = {{"5164,56", true}, {"0", true}, {"5164,57", false}, {"0", false}};
  bool altoValore = false, avvisoScala = true;
  QString scala;
  QString opera, direzione, totaleVacazione;
  bool fasiIntegrale = true, parzialiNonIntegrale = false, fasiNonIntegrale = false, parzialiAggiornamento = true,
       parzialiAbilitato = true;
  QString mancante;
  ASSERT_TRUE(dalMenu([&] {
    importa = mostrato("ButtonIMPORTA");
    calcola = mostrato("SpeedButtonCALCOLA");
    nonRaggiunte = ogniVoce(voci, &pagine);
    ASSERT_TRUE(voce(QStringLiteral("RILIEVI")));
    paginaGruppo = pagina();
    noteGruppo = mostrato("PanelNOTE");
    ASSERT_TRUE(u->clicca(QStringLiteral("Calcola")));
    totaleGruppo = importo();

    ASSERT_TRUE(voce(QStringLiteral("Rilievi Topografici")));
    for (Ettari& c : ettari) {
      ASSERT_TRUE(u->compila(QStringLiteral(" Dimensioni (in ettari) del terreno:"), QString::fromUtf8(c.scritti)));
      c.letto = testoDi("cxDBTextEditDIM");
      c.ridotto = testoDi("cxDBTextEditRIDUZIONE");
      c.avvisoLetto = mostrato("LabelWARNINGRILIEVI");
      c.mostrataLetta = mostrato("cxDBTextEditRIDUZIONE");
    }
    foto("rilievi");

    ASSERT_TRUE(voce(QStringLiteral("CONSEGNE, RICONSEGNE, INVENTARI, BILANCI DI FONDI RUSTICI")));
    terrenoPredefinito = testo(u->campo(QStringLiteral(" Tipologia di terreno:")));
    colturaPianura = mostrato("cxDBComboBoxCOLTURA");
    ASSERT_TRUE(u->scegli(QStringLiteral(" Tipologia di terreno:"), QStringLiteral("Vigneti, frutteti, vivai, boschi ad alto fusto")));
    operazioniVigneti = vociDi("cxDBComboBoxOPERAZIONE");
    colturaVigneti = mostrato("cxDBComboBoxCOLTURA");
    ASSERT_TRUE(u->scegli(QStringLiteral(" Tipologia di terreno:"), QStringLiteral("Montagna")));
    operazioniMontagna = vociDi("cxDBComboBoxOPERAZIONE");
    colturaMontagna = mostrato("LabelCOLTURA");
    ASSERT_TRUE(u->compila(QStringLiteral(" Dimensioni (in ettari) del terreno:"), QStringLiteral("4,9")));
    consegneEttari = testoDi("cxDBTextEditDIMCONSEGNE");
    avvisoConsegne = mostrato("LabelWARNINGCONSEGNE");
    foto("consegne");

    ASSERT_TRUE(voce(QStringLiteral("Collaudi opere di terzi")));
    for (Collaudo& c : collaudi) {
      ASSERT_TRUE(u->compila(QStringLiteral(" Importo o valore dell'opera:"), QString::fromLatin1(c.importo)));
      c.letto = mostrato("LabelWARNINGCOLLAUDO");
    }

    ASSERT_TRUE(voce(QStringLiteral("Rilievo di fabbricati e delle aree fabbricabili")));
    ASSERT_TRUE(u->clicca(QStringLiteral("Piante delle aree fabbricabili")));
    altoValore = mostrato("cxDBCheckBoxALTOVALORE");
    ASSERT_TRUE(u->scegli(QStringLiteral(" Scala:"), QStringLiteral("1:500")));
    scala = testoDi("cxDBComboBoxFABBRSCALA");
    avvisoScala = mostrato("LabelWARNINGRILIEVO");
    ASSERT_TRUE(voce(QStringLiteral("Lottizzazioni")));
    listaLottizzazioni = mostrato("cxDBListBoxRILIEVOFABBRICATI");
    ASSERT_TRUE(voce(QStringLiteral("Espropriazioni")));
    urgenzaEspropri = mostrato("PanelURGENZA");
    ASSERT_TRUE(u->clicca(QStringLiteral("Calcola")));
    totaleEspropri = importo();

    // Time-based fees of a land division: the studio's own hourly and parcel rates typed
    // (the factory ships none): 2 hours at 45,00 and 3 new parcels at 20,00:
    // 2 x 45 + 3 x 20 = 150,00.
    ASSERT_TRUE(voce(QStringLiteral("ONORARI A VACAZIONE")));
    ASSERT_TRUE(u->compila(QStringLiteral(" Numero ore o frazione di ora: "), QStringLiteral("2")));
    ASSERT_TRUE(u->compila(QStringLiteral(" Tariffa oraria:"), QStringLiteral("45")));
    ASSERT_TRUE(u->compila(QStringLiteral(" Num. nuove particelle risultanti dal frazionamento:"), QStringLiteral("3")));
    ASSERT_TRUE(u->compila(QStringLiteral(" Tariffa unitaria:"), QStringLiteral("20")));
    ASSERT_TRUE(u->clicca(QStringLiteral("Calcola")));
    totaleVacazione = importo();
    foto("vacazione");

    ASSERT_TRUE(voce(QStringLiteral("Costruzioni rurali, civili e industriale")));
    opera = testo(u->campo(QStringLiteral(" Tipo di opera:")));
    direzione = testoDi("cxDBSpinEditPERCDIRLAV");
    fasiIntegrale = abilitato("cxCheckListBoxESECUZIONENONINTEGRALE");
    ASSERT_TRUE(u->scegli(QStringLiteral(" Tipo di opera:"), QStringLiteral("Esecuzione non integrale")));
    auto* parziali = qobject_cast<QCheckBox*>(widget("cxDBCheckBoxPRESTAZIONIPARZIALI"));
    ASSERT_NE(parziali, nullptr);
    parzialiNonIntegrale = parziali->isChecked();
    fasiNonIntegrale = abilitato("cxCheckListBoxESECUZIONENONINTEGRALE");
    ASSERT_TRUE(u->scegli(QStringLiteral(" Tipo di opera:"), QStringLiteral("Aggiornamento di progetto")));
    parzialiAggiornamento = parziali->isChecked();
    parzialiAbilitato = parziali->isEnabled();
    ASSERT_TRUE(u->scegli(QStringLiteral(" Tipo di opera:"), QStringLiteral("Esecuzione integrale")));
    ASSERT_TRUE(u->compila(QStringLiteral(" Importo lavori:"), QStringLiteral("100000")));
    u->rispondi(QStringLiteral("OK"), QStringLiteral("Tariffa non disponibile"));
    ASSERT_TRUE(u->clicca(QStringLiteral("Calcola")));
    ASSERT_TRUE(u->attendiRisposte());
    mancante = u->messaggi().isEmpty() ? QString() : u->messaggi().last();
    foto("costruzioni");
  })) << messaggi();
  EXPECT_FALSE(importa);
  EXPECT_TRUE(calcola);
  EXPECT_TRUE(nonRaggiunte.isEmpty()) << nonRaggiunte.join(QLatin1Char(' ')).toStdString();
  // 20 pages: the empty one and 19 of inputs (the estimates' group page of the form
  // stays unseen: a group node shows the empty page).
  EXPECT_EQ(pagine.size(), 20);
  EXPECT_EQ(paginaGruppo, QStringLiteral("TabSheetEMPTY"));
  EXPECT_FALSE(noteGruppo);
  EXPECT_EQ(totaleGruppo, QStringLiteral("0,00"));
  for (const Ettari& c : ettari) {
    EXPECT_EQ(c.letto, QString::fromUtf8(c.campo)) << c.scritti;
    EXPECT_EQ(c.ridotto, QString::fromUtf8(c.riduzione)) << c.scritti;
    EXPECT_EQ(c.avvisoLetto, c.avviso) << c.scritti;
    EXPECT_EQ(c.mostrataLetta, c.mostrata) << c.scritti;
  }
  EXPECT_EQ(terrenoPredefinito, QStringLiteral("Pianura a coltura"));
  EXPECT_TRUE(colturaPianura);
  EXPECT_EQ(operazioniVigneti, (QStringList{QStringLiteral("Consegne e Inventari"), QStringLiteral("Inventari e riass. piante")}));
  EXPECT_FALSE(colturaVigneti);
  EXPECT_EQ(operazioniMontagna, (QStringList{QStringLiteral("Consegne e Inventari"), QStringLiteral("Bilanci")}));
  EXPECT_FALSE(colturaMontagna);
  EXPECT_EQ(consegneEttari, QStringLiteral("6"));
  EXPECT_TRUE(avvisoConsegne);
  for (const Collaudo& c : collaudi) EXPECT_EQ(c.letto, c.avviso) << c.importo;
  EXPECT_TRUE(altoValore);
  EXPECT_EQ(scala, QStringLiteral("1:500"));
  EXPECT_FALSE(avvisoScala);
  EXPECT_FALSE(listaLottizzazioni);
  EXPECT_FALSE(urgenzaEspropri);
  EXPECT_EQ(totaleEspropri, QStringLiteral("0,00"));
  EXPECT_EQ(totaleVacazione, QStringLiteral("150,00"));
  // The rates typed are the studio's own from now on.
  EXPECT_DOUBLE_EQ(diSistema(QStringLiteral("SELECT IMPORTO1 FROM GEOVOCI WHERE VOCE = 1")).toDouble(), 45);
  EXPECT_DOUBLE_EQ(diSistema(QStringLiteral("SELECT IMPORTO3 FROM GEOVOCI WHERE VOCE = 1")).toDouble(), 20);
  EXPECT_TRUE(diSistema(QStringLiteral("SELECT PERSONALIZZATO FROM GEOVOCI WHERE VOCE = 1")).toBool());
  EXPECT_EQ(opera, QStringLiteral("Esecuzione integrale"));
  EXPECT_EQ(direzione, QStringLiteral("40,00 %"));
  EXPECT_FALSE(fasiIntegrale);
  EXPECT_TRUE(parzialiNonIntegrale);
  EXPECT_TRUE(fasiNonIntegrale);
  EXPECT_FALSE(parzialiAggiornamento);
  EXPECT_FALSE(parzialiAbilitato);
  EXPECT_TRUE(mancante.contains(QStringLiteral("Costruzioni rurali, civili e industriale"))) << mancante.toStdString();
}

// From a new fee note: item 8, the entry "Spese", 1.500,00 and urgency 10 %:
// 1.500 x 1,10 = 1.650,00, the calculation text asked into the line. Then the item's
// urgency changed to 20 % on the calculator on its own, and the line reopened: its own
// 10 % comes back, the amount shows without a click and again after another item,
// "Importa" rewrites the same line, and the item's urgency is the line's again.
TEST_P(PercorsoGeometri, DiscrezioneImportataERiaperta) {
  QAbstractItemView* righe = nuovaParcella();
  ASSERT_NE(righe, nullptr) << messaggi();
  QString totale, descrizione;
  bool esente = false;
  ASSERT_TRUE(dalTariffario(righe, [&] {
    totale = calcolaDiscrezione(QStringLiteral("1500"), QStringLiteral("10"));
    descrizione = testo(u->campo(QStringLiteral(" Descrizione voce riportata in fattura:")));
    esente = mostrato("cxDBCheckBoxSPESEESENTE");
    foto("discrezione");
    u->clicca(QStringLiteral("Importa"));
  })) << messaggi();
  EXPECT_EQ(totale, QStringLiteral("1.650,00"));
  EXPECT_EQ(descrizione, QStringLiteral("Spese"));
  EXPECT_TRUE(esente);
  ASSERT_EQ(righeDi(1), 1) << messaggi();
  EXPECT_EQ(centesimi(diRiga(1, "COMPENSOLORDO", 8)), 165000);
  EXPECT_EQ(diRiga(1, "DESCRIZIO1", 8).toString(), QStringLiteral("Spese"));
  EXPECT_EQ(centesimi(diRiga(1, "IMPORTO1", 8)), 150000);
  EXPECT_TRUE(diRiga(1, "LOGIC2", 8).toBool());
  EXPECT_DOUBLE_EQ(diRiga(1, "URGENZA", 8).toDouble(), 10);
  const QString calcoli = QStringLiteral("Onorario a discrezione: 1.500\n\nAumento per urgenza: 10%\n");
  EXPECT_EQ(diRiga(1, "CALCOLI", 8).toString(), calcoli);
  EXPECT_EQ(diRiga(1, "DESCRIZIONE", 8).toString(), QString(QStringLiteral("Spese\n") + calcoli));
  EXPECT_EQ(nettoNota(), 165000);

  // On its own, a new calculation: an amount typed, then another item (its title
  // proposed as the line's text) and back: the amount is cleared to 0.
  QString urgenzaSola, altraDescrizione, importoTornato;
  ASSERT_TRUE(dalMenu([&] {
    ASSERT_TRUE(voce(QStringLiteral("ONORARI A DISCREZIONE")));
    ASSERT_TRUE(u->compila(QStringLiteral(" Importo:"), QStringLiteral("900")));
    ASSERT_TRUE(voce(QStringLiteral("PRESTAZIONI PER COMPRAVENDITE ED AFFITTI")));
    altraDescrizione = testo(u->campo(QStringLiteral(" Descrizione voce riportata in fattura:")));
    ASSERT_TRUE(voce(QStringLiteral("ONORARI A DISCREZIONE")));
    importoTornato = testo(u->campo(QStringLiteral(" Importo:")));
    urgenzaSola = testo(accanto(QStringLiteral("Urgenza (massimo 25%)")));
    ASSERT_TRUE(aumento(QStringLiteral("Urgenza (massimo 25%)"), QStringLiteral("20")));
    ASSERT_TRUE(u->clicca(QStringLiteral("Calcola")));
  })) << messaggi();
  EXPECT_EQ(altraDescrizione, QStringLiteral("Prestazioni per compravendite, affitti e colonie parziali."));
  EXPECT_EQ(importoTornato, QStringLiteral("0,00"));
  // The urgency typed on the note's calculation is the item's own until changed.
  EXPECT_EQ(urgenzaSola, QStringLiteral("10,00 %"));
  EXPECT_DOUBLE_EQ(diSistema(QStringLiteral("SELECT PERC2 FROM GEOTARIFFE WHERE IDUNICO = 8")).toDouble(), 20);

  QString riaperto, urgenza, importoRiaperto, descrizioneRiaperta, importoRitornato;
  bool spuntata = false;
  ASSERT_TRUE(riapri(righe, QStringLiteral("1.650,00"), [&] {
    riaperto = importo();
    urgenza = testo(accanto(QStringLiteral("Urgenza (massimo 25%)")));
    if (QAbstractButton* b = u->pulsante(QStringLiteral("Urgenza (massimo 25%)"))) spuntata = b->isChecked();
    importoRiaperto = testo(u->campo(QStringLiteral(" Importo:")));
    descrizioneRiaperta = testo(u->campo(QStringLiteral(" Descrizione voce riportata in fattura:")));
    foto("discrezione-riaperta");
    // Another item and back: the line's inputs come back each time.
    ASSERT_TRUE(voce(QStringLiteral("PRESTAZIONI PER COMPRAVENDITE ED AFFITTI")));
    ASSERT_TRUE(voce(QStringLiteral("ONORARI A DISCREZIONE")));
    importoRitornato = testo(u->campo(QStringLiteral(" Importo:")));
    u->clicca(QStringLiteral("Importa"));
  })) << messaggi();
  EXPECT_EQ(riaperto, QStringLiteral("1.650,00"));
  EXPECT_EQ(urgenza, QStringLiteral("10,00 %"));
  EXPECT_TRUE(spuntata);
  EXPECT_EQ(importoRiaperto, QStringLiteral("1.500,00"));
  EXPECT_EQ(descrizioneRiaperta, QStringLiteral("Spese"));
  EXPECT_EQ(importoRitornato, QStringLiteral("1.500,00"));
  EXPECT_EQ(righeDi(1), 1);
  EXPECT_EQ(centesimi(diRiga(1, "COMPENSOLORDO", 8)), 165000);
  EXPECT_DOUBLE_EQ(diSistema(QStringLiteral("SELECT PERC2 FROM GEOTARIFFE WHERE IDUNICO = 8")).toDouble(), 10);
}

// A surveyors' line imported after a guideline's line with time-based fees and
// expenses (item 82: 485,88 of fees of which 58,88 time-based, 42,70 of expenses on
// its sister line, as the guideline's own amounts give them) takes nothing of it: no
// time-based part, no expense line. Item 8 at 700,00 without urgency: 700,00; the
// note's net fees 485,88 + 42,70 + 700,00 = 1.228,58.
TEST_P(PercorsoGeometri, DopoUnaRigaDellOrientamento) {
  QAbstractItemView* righe = nuovaParcella();
  ASSERT_NE(righe, nullptr) << messaggi();
  finestra_ = "Orientamento tariffario";
  menu_ = "Tariffario Collegio dei Geometri di Ostrenia e Provincia";
  ASSERT_TRUE(dalTariffario(righe, [&] {
    ASSERT_TRUE(voce(QStringLiteral("Tipo mappale semplificato (aggiornato)")));
    ASSERT_TRUE(u->compila(QStringLiteral(" Punti determinati oltre i primi due (n°):"), QStringLiteral("3")));
    ASSERT_TRUE(u->compila(QStringLiteral(" Sessioni all'Agenzia: vacazioni del professionista (ore):"), QStringLiteral("2")));
    ASSERT_TRUE(u->compila(QStringLiteral(" Sessioni all'Agenzia: vacazioni dell'aiuto di concetto (ore):"), QStringLiteral("1")));
    ASSERT_TRUE(spuntata(QStringLiteral("Percentuale rimborso spese")));
    ASSERT_TRUE(u->compila(QStringLiteral(" Rimborso spese (%):"), QStringLiteral("10")));
    ASSERT_TRUE(u->clicca(QStringLiteral("Importa")));
  })) << messaggi();
  // Item 82 on the guideline's own amounts: 3 points at 9,00 and the fixed 400,00, 2
  // professional hours at 22,47 and 1 assistant hour at 13,94; expenses at 10 % of
  // the fees without the time-based part.
  ASSERT_EQ(righeDi(8), 1) << messaggi();
  EXPECT_EQ(centesimi(diRiga(8, "COMPENSOLORDO", 82)), 48588);
  EXPECT_EQ(centesimi(diRiga(8, "ONORARIOVACAZIONE", 82)), 5888);
  EXPECT_EQ(sorelle(8), 1);
  finestra_ = "Tariffario dei Geometri";
  menu_ = "Tariffario Geometri (L. 144/1949 e succ. agg.ti)";
  QString totale;
  ASSERT_TRUE(dalTariffario(righe, [&] {
    ASSERT_TRUE(voce(QStringLiteral("ONORARI A DISCREZIONE")));
    ASSERT_TRUE(u->compila(QStringLiteral(" Importo:"), QStringLiteral("700")));
    ASSERT_TRUE(u->clicca(QStringLiteral("Calcola")));
    totale = importo();
    u->clicca(QStringLiteral("Importa"));
  })) << messaggi();
  EXPECT_EQ(totale, QStringLiteral("700,00"));
  ASSERT_EQ(righeDi(1), 1) << messaggi();
  EXPECT_EQ(centesimi(diRiga(1, "COMPENSOLORDO", 8)), 70000);
  EXPECT_EQ(centesimi(diRiga(1, "ONORARIOVACAZIONE", 8)), 0);
  EXPECT_EQ(sorelle(1), 0);
  EXPECT_EQ(sorelle(8), 1);
  EXPECT_EQ(nettoNota(), 122858);
  // The result it was imported from carries nothing of the guideline's.
  EXPECT_EQ(risultato("TIPO").toInt(), 1);
  for (const char* c : {"TOTALEVACAZIONI", "RIMBORSOSPESE1"}) EXPECT_EQ(centesimi(risultato(c)), 0) << c;
  for (const char* c : {"DESCRIMBORSOSPESE1", "TEMPA1", "DESCRIZIONE4"}) EXPECT_TRUE(risultato(c).toString().isEmpty()) << c;
  EXPECT_TRUE(diRiga(1, "TEMPA1", 8).toString().isEmpty());
}

QUORLEN_SU_OGNI_MOTORE(PercorsoGeometri);

}  // namespace
