// The engineers' and architects' tariff (L. 143/1949) from the real main window, on the
// demonstration archive and on both engines, through the user driver only and on the
// factory tables the program ships: the calculator on its own from File ▸ Tabelle ▸
// Parcelle ▸ Tariffari, every item by its title, the controls that follow the chosen
// entry and what is typed; then a new fee note, "Preleva da tariffario" ▸ the
// engineers' tariff, measurement and accounting and a discretionary fee priced,
// imported and reopened through the line's "Modifica". The brackets of measurement
// and accounting are the program's own; the factory tables carry no other rate.
#include "PercorsoTariffe.h"

#include <QCheckBox>
#include <QSet>

using namespace primogiorno;

namespace {

class PercorsoIngegneri : public PercorsoTariffe {
 protected:
  PercorsoIngegneri() {
    finestra_ = "Tariffario degli Architetti/Ingegneri";
    menu_ = "Tariffario Architetti ed Ingegneri (L. 143/1949 e succ. agg.ti)";
    prefisso_ = "ingegneri-";
  }
  static constexpr const char* kUrgenza = "Speciale urgenza (15%)";
};

// On its own: "Calcola" in the place of "Importa"; every item of the shipped tree
// reached by its title, 22 pages (each pictured once). Then, as the form's rules fix
// them: the discretionary entries ("Spese" offers the exemption, the certificates take
// their own amount, none shipped: 0), the rural goods' inventory (in hectares, with its
// rent, never "Beni in affitto"), the inputs each kind of handover balance reads, no
// hectare warning on the surveys (their check runs only for an entry with a first
// rate, and the factory ships no survey entry), the price update's own controls (also
// after the review was shown), the class of works' defaults and its amount under
// 129,11, which stops with its message for the rates the factory lacks; a group node
// computes nothing and leaves no result.
TEST_P(PercorsoIngegneri, DaSoloOgniVoceEIControlliCheLaSeguono) {
  const QVector<VoceAlbero> voci = vociDiSistema("INGTARIFFE");
  ASSERT_EQ(voci.size(), 41);
  ASSERT_TRUE(accedi()) << messaggi();
  bool importa = true, calcola = false;
  QStringList nonRaggiunte;
  QSet<QString> pagine;
  QStringList discrezione;
  bool esenteSpese = false, esenteCertificati = true;
  QString importoCertificati;
  bool canone = false, affitto = true;
  QString unita, superficie;
  struct Bilancio {
    bool ettari = false, cumulo = false, riduzione = false;
  } bilanci[4];
  QStringList vociBilanci;
  struct Ettari {
    const char* voce;
    const char* campo;
    const char* avviso;
    const char* ettari;
    bool mostrato, letto = false;
  } casi[] = {{"Rilievi e planimetrie di terreni", " Introduci le dimensioni del terreno: ", "LabelWARNINGDIMETTARITERRENO", "10", false},
              {"Rilievi e planimetrie di terreni", " Introduci le dimensioni del terreno: ", "LabelWARNINGDIMETTARITERRENO", "11", false},
              {"Rilievi e planimetrie di abitati", " Dimensioni del centro abitato: ", "LabelWARNINGDIMETTARIABITATO", "5", false},
              {"Rilievi e planimetrie di abitati", " Dimensioni del centro abitato: ", "LabelWARNINGDIMETTARIABITATO", "6", false}};
  QString opera, direzione;
  bool direzioneAbilitata = true, serviziIntegrale = true, serviziNonIntegrale = false;
  struct Importo {
    const char* scritto;
    bool avviso, letto = false;
  } importi[] = {{"129,10", true}, {"129,11", false}, {"10000", false}};
  QString mancante, totaleGruppo;
  // The price update's controls, not those of measurement and accounting or of the review.
  struct Controlli {
    bool prezzi = false, contabilita = true, progettoAltrui = false, incaricato = true, revisione = true;
  } aggiornamento, dopoRevisione;
  bool revisione = false, contabilitaRevisione = false;
  ASSERT_TRUE(dalMenu([&] {
    importa = mostrato("ButtonIMPORTA");
    calcola = mostrato("SpeedButtonCALCOLA");
    nonRaggiunte = ogniVoce(voci, &pagine);

    ASSERT_TRUE(voce(QStringLiteral("ONORARI A DISCREZIONE")));
    discrezione = vociDi("cxDBListBoxONORARIDISCREZIONE");
    ASSERT_TRUE(u->clicca(QStringLiteral("Spese")));
    esenteSpese = mostrato("cxDBCheckBoxSPESAESENTE");
    ASSERT_TRUE(u->clicca(QStringLiteral("Rilascio di certificati")));
    esenteCertificati = mostrato("cxDBCheckBoxSPESAESENTE");
    importoCertificati = testo(u->campo(QStringLiteral(" Introduci l'importo:")));

    ASSERT_TRUE(voce(QStringLiteral("Inventari e consegne di beni stabili e impianti industriali")));
    canone = abilitato("cxDBTextEditIMPORTOCANONE");
    if (auto* l = qobject_cast<QLabel*>(widget("cxLabelSUPETTARIUM"))) unita = l->text();
    affitto = abilitato("cxDBCheckBoxBENIAFFITTO");
    if (auto* l = qobject_cast<QLabel*>(widget("cxLabelSUPETTARI"))) superficie = l->text();

    ASSERT_TRUE(voce(QStringLiteral("Bilanci di consegna e riconsegna")));
    vociBilanci = vociDi("cxDBListBoxBILANCI");
    for (int i = 0; i < 4 && i < vociBilanci.size(); ++i) {
      ASSERT_TRUE(u->clicca(vociBilanci.at(i)));
      bilanci[i] = {abilitato("cxDBTextEditNUMETTARI"), abilitato("cxDBTextEditCUMULO"), mostrato("PanelRIDUZIONEALIQUOTAAFFITTO")};
    }
    foto("bilanci");

    for (Ettari& c : casi) {
      ASSERT_TRUE(voce(QString::fromUtf8(c.voce)));
      ASSERT_TRUE(u->compila(QString::fromUtf8(c.campo), QString::fromLatin1(c.ettari)));
      c.letto = mostrato(c.avviso);
    }

    ASSERT_TRUE(voce(QStringLiteral("Costruzioni edilizie (classe I)")));
    opera = testo(u->campo(QStringLiteral(" Tipo di opera:")));
    direzione = testoDi("cxDBSpinEditPERCDIRLAV");
    direzioneAbilitata = abilitato("cxDBSpinEditPERCDIRLAV");
    serviziIntegrale = abilitato("cxCheckListBoxESECUZIONENONINTEGRALE");
    ASSERT_TRUE(u->scegli(QStringLiteral(" Tipo di opera:"), QStringLiteral("Esecuzione non integrale")));
    serviziNonIntegrale = abilitato("cxCheckListBoxESECUZIONENONINTEGRALE");
    for (Importo& i : importi) {
      ASSERT_TRUE(u->compila(QStringLiteral(" Importo lavori:"), QString::fromLatin1(i.scritto)));
      i.letto = mostrato("LabelWARNINGCOSTRUZIONI");
    }
    foto("classe-prima");
    u->rispondi(QStringLiteral("OK"), QStringLiteral("Tariffa non disponibile"));
    ASSERT_TRUE(u->clicca(QStringLiteral("Calcola")));
    ASSERT_TRUE(u->attendiRisposte());
    mancante = u->messaggi().isEmpty() ? QString() : u->messaggi().last();

    const auto controlli = [&] {
      return Controlli{mostrato("cxDBComboBoxPREZZI"), mostrato("cxDBComboBoxCONTABILITA"), mostrato("cxDBCheckBoxPROGPROF"),
                       mostrato("cxDBCheckBoxINCARICATOSVOLOPERA"), mostrato("PanelREVISIONE")};
    };
    ASSERT_TRUE(voce(QStringLiteral("Aggiornamento dei prezzi")));
    aggiornamento = controlli();
    ASSERT_TRUE(voce(QStringLiteral("Revisione dei prezzi")));
    revisione = mostrato("PanelREVISIONE");
    contabilitaRevisione = mostrato("cxDBComboBoxCONTABILITA");
    ASSERT_TRUE(voce(QStringLiteral("Aggiornamento dei prezzi")));
    dopoRevisione = controlli();

    ASSERT_TRUE(voce(QStringLiteral("CLASSI E CATEGORIE DI OPERE")));
    ASSERT_TRUE(u->clicca(QStringLiteral("Calcola")));
    totaleGruppo = importo();
  })) << messaggi();
  EXPECT_FALSE(importa);
  EXPECT_TRUE(calcola);
  EXPECT_TRUE(nonRaggiunte.isEmpty()) << nonRaggiunte.join(QLatin1Char(' ')).toStdString();
  EXPECT_EQ(pagine.size(), 22);
  EXPECT_EQ(discrezione, (QStringList{QStringLiteral("Spese"), QStringLiteral("Rilascio di certificati")}));
  EXPECT_TRUE(esenteSpese);
  EXPECT_FALSE(esenteCertificati);
  EXPECT_EQ(importoCertificati, QStringLiteral("0,00"));
  EXPECT_TRUE(canone);
  EXPECT_EQ(unita, QStringLiteral("ha"));
  EXPECT_FALSE(affitto);
  EXPECT_EQ(superficie, QStringLiteral(" Superficie:"));
  ASSERT_EQ(vociBilanci.size(), 4);
  for (int i = 0; i < 4; ++i) {
    EXPECT_EQ(bilanci[i].ettari, i >= 2) << i;
    EXPECT_EQ(bilanci[i].cumulo, i != 3) << i;
    EXPECT_EQ(bilanci[i].riduzione, i < 2) << i;
  }
  for (const Ettari& c : casi) EXPECT_EQ(c.letto, c.mostrato) << c.voce << " " << c.ettari;
  EXPECT_EQ(opera, QStringLiteral("Esecuzione integrale"));
  EXPECT_EQ(direzione, QStringLiteral("50,00 %"));
  EXPECT_FALSE(direzioneAbilitata);
  EXPECT_FALSE(serviziIntegrale);
  EXPECT_TRUE(serviziNonIntegrale);
  for (const Importo& i : importi) EXPECT_EQ(i.letto, i.avviso) << i.scritto;
  EXPECT_TRUE(mancante.contains(QStringLiteral("Costruzioni edilizie (classe I)"))) << mancante.toStdString();
  for (const Controlli& c : {aggiornamento, dopoRevisione}) {
    EXPECT_TRUE(c.prezzi);
    EXPECT_FALSE(c.contabilita);
    EXPECT_TRUE(c.progettoAltrui);
    EXPECT_FALSE(c.incaricato);
    EXPECT_FALSE(c.revisione);
  }
  EXPECT_TRUE(revisione);
  EXPECT_TRUE(contabilitaRevisione);
  EXPECT_EQ(totaleGruppo, QStringLiteral("0,00"));
  EXPECT_TRUE(risultato("TIPO").isNull());
}

// From a new fee note: item 4 on 10.000,00 of new works, urgency 10 %. The program's
// brackets: up to 5 million lire (2.582,28 €) at 1,8397 %, the rest at 1,6863 %:
// 2.582,2845 x 1,8397 % = 47,5063 and 7.417,7155 x 1,6863 % = 125,0850, 172,5913;
// x 1,10 = 189,85. The item's urgency then changed to 20 % on the calculator on its
// own; the line reopened brings its own 10 % back and 189,85 without a click, and
// "Importa" rewrites the same line.
TEST_P(PercorsoIngegneri, MisuraEContabilitaImportataERiaperta) {
  QAbstractItemView* righe = nuovaParcella();
  ASSERT_NE(righe, nullptr) << messaggi();
  QString totale, lavori;
  bool prezzi = true;
  ASSERT_TRUE(dalTariffario(righe, [&] {
    ASSERT_TRUE(voce(QStringLiteral("MISURA E CONTABILITA' DEI LAVORI")));
    prezzi = mostrato("cxDBComboBoxPREZZI");
    lavori = testo(u->campo(QStringLiteral(" Tipo di lavori:")));
    ASSERT_TRUE(u->compila(QStringLiteral(" Importo lavori:"), QStringLiteral("10000")));
    ASSERT_TRUE(aumento(QString::fromLatin1(kUrgenza), QStringLiteral("10")));
    ASSERT_TRUE(u->clicca(QStringLiteral("Calcola")));
    totale = importo();
    foto("misura");
    u->clicca(QStringLiteral("Importa"));
  })) << messaggi();
  EXPECT_FALSE(prezzi);
  EXPECT_EQ(lavori, QStringLiteral("Nuove opere"));
  EXPECT_EQ(totale, QStringLiteral("189,85"));
  ASSERT_EQ(righeDi(2), 1) << messaggi();
  EXPECT_EQ(centesimi(diRiga(2, "COMPENSOLORDO", 4)), 18985);
  EXPECT_EQ(diRiga(2, "DESCRIZIO1", 4).toString(), QStringLiteral("Classe 1ª - Misura e contabilità di costruzioni edilizie"));
  EXPECT_EQ(diRiga(2, "DESCRIZIO2", 4).toString(), QStringLiteral("Nuove opere"));
  EXPECT_EQ(diRiga(2, "CALCOLI", 4).toString(),
            QStringLiteral("- 1,8397% di € 2.582,28\n- 1,6863% di € 7.417,72\n\nAumento per urgenza: 10%\n"));
  EXPECT_DOUBLE_EQ(diRiga(2, "URGENZA", 4).toDouble(), 10);
  EXPECT_TRUE(diRiga(2, "LOGIC2", 4).toBool());
  EXPECT_EQ(nettoNota(), 18985);

  ASSERT_TRUE(dalMenu([&] {
    ASSERT_TRUE(voce(QStringLiteral("MISURA E CONTABILITA' DEI LAVORI")));
    ASSERT_TRUE(aumento(QString::fromLatin1(kUrgenza), QStringLiteral("20")));
    ASSERT_TRUE(u->clicca(QStringLiteral("Calcola")));
  })) << messaggi();
  EXPECT_DOUBLE_EQ(diSistema(QStringLiteral("SELECT PERC2 FROM INGTARIFFE WHERE IDUNICO = 4")).toDouble(), 20);

  QString riaperto, urgenza, importoRiaperto;
  ASSERT_TRUE(riapri(righe, QStringLiteral("189,85"), [&] {
    riaperto = importo();
    urgenza = testo(accanto(QString::fromLatin1(kUrgenza)));
    importoRiaperto = testo(u->campo(QStringLiteral(" Importo lavori:")));
    foto("misura-riaperta");
    u->clicca(QStringLiteral("Importa"));
  })) << messaggi();
  EXPECT_EQ(riaperto, QStringLiteral("189,85"));
  EXPECT_EQ(urgenza, QStringLiteral("10,00 %"));
  EXPECT_EQ(importoRiaperto, QStringLiteral("10.000,00"));
  EXPECT_EQ(righeDi(2), 1);
  EXPECT_EQ(centesimi(diRiga(2, "COMPENSOLORDO", 4)), 18985);
}

// A discretionary fee on the second entry of its list, "Rilascio di certificati", at
// 300,00 typed: 300,00. Reopened, the list shows that entry, not the first, and the
// amount computed at show is the line's; 500,00 typed and computed, then "Annulla":
// the line keeps its 300,00.
TEST_P(PercorsoIngegneri, DiscrezioneRiapertaSullaSuaVoce) {
  QAbstractItemView* righe = nuovaParcella();
  ASSERT_NE(righe, nullptr) << messaggi();
  QString totale;
  ASSERT_TRUE(dalTariffario(righe, [&] {
    ASSERT_TRUE(voce(QStringLiteral("ONORARI A DISCREZIONE")));
    ASSERT_TRUE(u->clicca(QStringLiteral("Rilascio di certificati")));
    ASSERT_TRUE(u->compila(QStringLiteral(" Introduci l'importo:"), QStringLiteral("300")));
    ASSERT_TRUE(u->clicca(QStringLiteral("Calcola")));
    totale = importo();
    u->clicca(QStringLiteral("Importa"));
  })) << messaggi();
  EXPECT_EQ(totale, QStringLiteral("300,00"));
  EXPECT_EQ(centesimi(diRiga(2, "COMPENSOLORDO", 11)), 30000);
  EXPECT_EQ(diRiga(2, "DESCRIZIO1", 11).toString(), QStringLiteral("Rilascio di certificati"));
  QString riaperto, scelta, ricalcolato;
  ASSERT_TRUE(riapri(righe, QStringLiteral("300,00"), [&] {
    riaperto = importo();
    if (auto* l = qobject_cast<QListWidget*>(widget("cxDBListBoxONORARIDISCREZIONE")))
      scelta = l->currentItem() ? l->currentItem()->text() : QString();
    foto("discrezione-riaperta");
    ASSERT_TRUE(u->compila(QStringLiteral(" Introduci l'importo:"), QStringLiteral("500")));
    ASSERT_TRUE(u->clicca(QStringLiteral("Calcola")));
    ricalcolato = importo();
    u->clicca(QStringLiteral("Annulla"));
  })) << messaggi();
  EXPECT_EQ(riaperto, QStringLiteral("300,00"));
  EXPECT_EQ(ricalcolato, QStringLiteral("500,00"));
  EXPECT_EQ(scelta, QStringLiteral("Rilascio di certificati"));
  EXPECT_EQ(righeDi(2), 1);
  EXPECT_EQ(centesimi(diRiga(2, "COMPENSOLORDO", 11)), 30000);
  EXPECT_EQ(centesimi(diRiga(2, "IMPORTO1", 11)), 30000);
}

QUORLEN_SU_OGNI_MOTORE(PercorsoIngegneri);

}  // namespace
