// The surveyors' calculator driven as a user would: the page handlers, the lists,
// the restore of a stored calculation, and a line priced, imported into a fee note
// and reopened through the fee notes' own entry and importer. The entries and
// phases added here are synthetic (the factory lists hold only the entries the
// program tests by name).
#include "ProvaTariffari.h"

#include "feenotes/Ingressi.h"
#include "feenotes/RisultatiTariffa.h"
#include "tariffs/ServiziTariffari.h"
#include "tariffs/TariffarioGeom.h"

#include <QCheckBox>
#include <QComboBox>
#include <QDoubleSpinBox>
#include <QListWidget>

using prova::cent;
using prova::figlio;
using prova::premi;
using prova::scrivi;
using prova::totale;
using tariffs::TariffarioGeomForm;

namespace {

class Geometri : public prova::ProvaTariffari {
 protected:
  void SetUp() override {
    ProvaTariffari::SetUp();
    if (HasFatalFailure() || IsSkipped()) return;
    descrizioneCalcoli(true);
    // The fee notes reach the calculators as the start-up wires them.
    feenotes::ingressi().tariffario = [](int codice, qint64 id, bool nuovo, bool standAlone) {
      return tariffs::EseguiTariffario(codice, id, nuovo, standAlone);
    };
    feenotes::ingressi().risultati = [] { return tariffs::RisultatiTariffa(); };
  }
  void TearDown() override {
    feenotes::ingressi().tariffario = {};
    feenotes::ingressi().risultati = {};
    ProvaTariffari::TearDown();
  }
  bool esegui(qint64 id, bool nuovo, bool standAlone, std::function<void(TariffarioGeomForm*)> azione) {
    return apri<TariffarioGeomForm>([=] { return tariffs::EseguiTariffarioGeom(id, nuovo, standAlone); }, azione);
  }
  void voci(int chiave, std::initializer_list<const char*> testi) {
    sistemaSql(QStringLiteral("DELETE FROM GEOVOCI WHERE VOCE = ?"), {chiave});
    int ordine = 0;
    for (const char* t : testi)
      sistemaSql(QStringLiteral("INSERT INTO GEOVOCI (VOCE, ORDINE, DESCRIZIONE) VALUES (?, ?, ?)"),
                 {chiave, ++ordine, QString::fromUtf8(t)});
  }
};

QWidget* visibile(QWidget* f, const char* nome) { return figlio<QWidget>(f, nome); }

TEST_P(Geometri, EttariDelRilievoTopografico) {
  esegui(0, true, false, [](TariffarioGeomForm* f) {
    ASSERT_TRUE(f->selezionaVoce(9));
    EXPECT_EQ(figlio<QStackedWidget>(f, "PageControlTARIFFARIO")->currentIndex(), 2);
    struct {
      const char* ettari;
      const char* campo;
      const char* riduzione;
      bool avviso, mostrata;
    } casi[] = {{"5", "6", "0", true, false},    {"25", "25", "0", false, false}, {"25,5", "25,5", "10", false, true},
                {"50", "50", "10", false, true}, {"50,5", "50,5", "15", false, true}, {"100,5", "100,5", "20", false, true}};
    for (const auto& c : casi) {
      scrivi(f, "cxDBTextEditDIM", QString::fromLatin1(c.ettari));
      f->cxDBTextEditDIMExit();
      EXPECT_EQ(figlio<QLineEdit>(f, "cxDBTextEditDIM")->text(), QString::fromLatin1(c.campo)) << c.ettari;
      EXPECT_EQ(figlio<QLineEdit>(f, "cxDBTextEditRIDUZIONE")->text(), QString::fromLatin1(c.riduzione)) << c.ettari;
      EXPECT_EQ(visibile(f, "LabelWARNINGRILIEVI")->isVisible(), c.avviso) << c.ettari;
      EXPECT_EQ(visibile(f, "cxDBTextEditRIDUZIONE")->isVisible(), c.mostrata) << c.ettari;
    }
  });
}

TEST_P(Geometri, AvvisiDiImportoEScala) {
  voci(14, {"Piante", "Sezioni", "Piante delle aree fabbricabili", "Prospetti semplici", "Prospetti complessi"});
  esegui(0, true, false, [](TariffarioGeomForm* f) {
    ASSERT_TRUE(f->selezionaVoce(26));
    auto* importo = figlio<QLineEdit>(f, "cxDBTextEditIMPORTOCOLLAUDO");
    for (auto [testo, avviso] : {std::pair{"5164,56", true}, {"0", true}, {"5164,57", false}, {"0", false}}) {
      importo->setText(QString::fromLatin1(testo));
      f->cxDBTextEditExit(importo);
      EXPECT_EQ(visibile(f, "LabelWARNINGCOLLAUDO")->isVisible(), avviso) << testo;
    }
    ASSERT_TRUE(f->selezionaVoce(14));
    auto* lista = figlio<QListWidget>(f, "cxDBListBoxRILIEVOFABBRICATI");
    auto* scala = figlio<QComboBox>(f, "cxDBComboBoxFABBRSCALA");
    for (int voce : {2, 3, 4}) {
      lista->setCurrentRow(voce);
      f->cxDBListBoxClick(lista);
      EXPECT_EQ(visibile(f, "cxDBCheckBoxALTOVALORE")->isVisible(), voce == 2);
      scala->setCurrentText(QStringLiteral("1:500"));
      f->cxDBComboBoxFABBRSCALAExit();
      EXPECT_EQ(scala->currentText(), voce == 2 ? QStringLiteral("1:500") : QStringLiteral("1:200")) << voce;
      EXPECT_EQ(visibile(f, "LabelWARNINGRILIEVO")->isVisible(), voce != 2) << voce;
    }
  });
}

TEST_P(Geometri, TipoDiTerrenoDelleConsegne) {
  esegui(0, true, false, [](TariffarioGeomForm* f) {
    ASSERT_TRUE(f->selezionaVoce(3));
    auto* terreno = figlio<QComboBox>(f, "cxDBComboBoxTIPOTERRENO");
    auto* operazione = figlio<QComboBox>(f, "cxDBComboBoxOPERAZIONE");
    auto voci = [operazione] {
      QStringList l;
      for (int i = 0; i < operazione->count(); ++i) l << operazione->itemText(i);
      return l;
    };
    EXPECT_EQ(terreno->currentText(), QStringLiteral("Pianura a coltura"));
    EXPECT_TRUE(visibile(f, "cxDBComboBoxCOLTURA")->isVisible());
    terreno->setCurrentText(QStringLiteral("Vigneti, frutteti, vivai, boschi ad alto fusto"));
    f->cxDBComboBoxTIPOTERRENOPropertiesChange();
    EXPECT_EQ(voci(), QStringList({QStringLiteral("Consegne e Inventari"), QStringLiteral("Inventari e riass. piante")}));
    EXPECT_FALSE(visibile(f, "cxDBComboBoxCOLTURA")->isVisible());
    terreno->setCurrentText(QStringLiteral("Montagna"));
    f->cxDBComboBoxTIPOTERRENOPropertiesChange();
    EXPECT_EQ(voci(), QStringList({QStringLiteral("Consegne e Inventari"), QStringLiteral("Bilanci")}));
    EXPECT_FALSE(visibile(f, "LabelCOLTURA")->isVisible());
    scrivi(f, "cxDBTextEditDIMCONSEGNE", QStringLiteral("4,9"));
    f->cxDBTextEditDIMENSIONEExit(figlio<QLineEdit>(f, "cxDBTextEditDIMCONSEGNE"));
    EXPECT_EQ(figlio<QLineEdit>(f, "cxDBTextEditDIMCONSEGNE")->text(), QStringLiteral("6"));
    EXPECT_TRUE(visibile(f, "LabelWARNINGCONSEGNE")->isVisible());
  });
}

TEST_P(Geometri, EsecuzioneParzialeRiaperta) {
  voci(23, {"Fabbricati rurali", "Fabbricati civili"});
  voci(-23, {"Progetto di massima", "Progetto esecutivo", "Direzione lavori", "Liquidazione"});
  // Synthetic bracket and shares of civil buildings (not the tariff's), so that the item prices.
  sistemaSql(QStringLiteral("INSERT INTO GEOMISURE (CODICE, NUMERO) VALUES ('1.H40.01', 1000000)"));
  for (const char* riga : {"1.H40.01.01", "1.I20.01.01", "1.I20.01.02", "1.I20.01.03", "1.I20.01.04", "1.I20.01.05",
                           "1.I20.01.06", "1.I20.01.07", "1.I20.01.08", "1.I20.01.09"})
    sistemaSql(QStringLiteral("INSERT INTO GEOTABELLE (CODICE, IMP1, PERC) VALUES (?, 0, 5)"), {QString::fromLatin1(riga)});
  // A partial execution computed before: phases 0 and 2 ticked.
  sistemaSql(QStringLiteral("DELETE FROM RITORNATARIFFA"));
  sistemaSql(QStringLiteral("INSERT INTO RITORNATARIFFA (TIPO, TARIFFATIPO, DESCRIZIONE1, DESCRIZIONE2, IMPORTO1, LOGIC10, "
                            "LOGIC12, CONTRAD, URGENZA) VALUES (1, 23, 'Fabbricati civili', 'Esecuzione non integrale', "
                            "100000, ?, ?, 20, 5)"),
             {true, true});
  esegui(23, false, false, [](TariffarioGeomForm* f) {
    auto* fasi = figlio<QListWidget>(f, "cxCheckListBoxESECUZIONENONINTEGRALE");
    ASSERT_EQ(fasi->count(), 4);
    EXPECT_EQ(fasi->item(0)->checkState(), Qt::Checked);
    EXPECT_EQ(fasi->item(1)->checkState(), Qt::Unchecked);
    EXPECT_EQ(fasi->item(2)->checkState(), Qt::Checked);
    EXPECT_TRUE(fasi->isEnabled());
    EXPECT_EQ(figlio<QListWidget>(f, "cxDBListBoxCOSTRUZIONI1")->currentRow(), 1);
    EXPECT_DOUBLE_EQ(figlio<QDoubleSpinBox>(f, "cxDBSpinEditURGENZA")->value(), 5);
    // Re-editing: the kind of works changes neither the phases' state nor the 25 % box.
    EXPECT_FALSE(figlio<QCheckBox>(f, "cxDBCheckBoxPRESTAZIONIPARZIALI")->isChecked());
    auto* opera = figlio<QComboBox>(f, "cxDBComboBoxDESCRIZIONE2");
    opera->setCurrentIndex(2);
    f->cxDBComboBoxDESCRIZIONE2PropertiesChange();
    EXPECT_FALSE(fasi->item(0)->flags() & Qt::ItemIsEnabled);
    EXPECT_TRUE(fasi->item(1)->flags() & Qt::ItemIsEnabled);
    opera->setCurrentIndex(0);
    f->cxDBComboBoxDESCRIZIONE2PropertiesChange();
    EXPECT_FALSE(fasi->isEnabled());
    opera->setCurrentIndex(1);
    premi(f, "SpeedButtonCALCOLA");
  });
  const tariffs::Record r = risultati();
  EXPECT_TRUE(r.value(QStringLiteral("LOGIC10")).toBool());
  EXPECT_FALSE(r.value(QStringLiteral("LOGIC11")).toBool());
  EXPECT_TRUE(r.value(QStringLiteral("LOGIC12")).toBool());
  EXPECT_DOUBLE_EQ(r.value(QStringLiteral("URGENZA")).toDouble(), 5);
  EXPECT_DOUBLE_EQ(r.value(QStringLiteral("CONTRAD")).toDouble(), 20);
}

TEST_P(Geometri, NuovoCalcoloDiCostruzioni) {
  voci(23, {"Fabbricati rurali"});
  voci(-23, {"Progetto di massima", "Direzione lavori"});
  esegui(0, true, false, [](TariffarioGeomForm* f) {
    ASSERT_TRUE(f->selezionaVoce(23));
    EXPECT_EQ(figlio<QLineEdit>(f, "cxDBTextEditDESCRIZIONECOSTRUZIONI")->text(), QStringLiteral("Direzione lavori"));
    EXPECT_EQ(figlio<QComboBox>(f, "cxDBComboBoxDESCRIZIONE2")->currentText(), QStringLiteral("Esecuzione integrale"));
    EXPECT_DOUBLE_EQ(figlio<QDoubleSpinBox>(f, "cxDBSpinEditPERCDIRLAV")->value(), 40);
    auto* opera = figlio<QComboBox>(f, "cxDBComboBoxDESCRIZIONE2");
    opera->setCurrentIndex(1);
    f->cxDBComboBoxDESCRIZIONE2PropertiesChange();
    EXPECT_TRUE(figlio<QCheckBox>(f, "cxDBCheckBoxPRESTAZIONIPARZIALI")->isChecked());
    ASSERT_TRUE(f->selezionaVoce(15));
    EXPECT_FALSE(visibile(f, "cxDBListBoxRILIEVOFABBRICATI")->isVisible());
    EXPECT_EQ(f->nNum, 0);
    ASSERT_TRUE(f->selezionaVoce(21));
    EXPECT_FALSE(visibile(f, "PanelURGENZA")->isVisible());
    premi(f, "SpeedButtonCALCOLA");
    EXPECT_EQ(totale(f), QStringLiteral("0,00 "));
  });
}

TEST_P(Geometri, RisultatoDopoQuelloDiUnAltroCalcolatore) {
  // What the guideline calculator would have left: time-based part, expenses, VAT code.
  tariffs::Record vecchio{{QStringLiteral("TIPO"), 8},
                          {QStringLiteral("TOTALEVACAZIONI"), 300.0},
                          {QStringLiteral("RIMBORSOSPESE1"), 50.0},
                          {QStringLiteral("TEMPA1"), QStringLiteral("E15")},
                          {QStringLiteral("DESCRIZIONE7"), QStringLiteral("vecchia")}};
  ASSERT_TRUE(tariffs::ScriviRisultati(sistemaSessione(), vecchio));
  esegui(0, true, false, [](TariffarioGeomForm* f) {
    ASSERT_TRUE(f->selezionaVoce(8));
    scrivi(f, "cxDBTextEditIMPORTODISCREZIONE", QStringLiteral("1500"));
    premi(f, "SpeedButtonCALCOLA");
    EXPECT_EQ(totale(f), QStringLiteral("1.500,00 "));
  });
  const tariffs::Record r = risultati();
  EXPECT_EQ(r.value(QStringLiteral("TIPO")).toInt(), 1);
  EXPECT_DOUBLE_EQ(r.value(QStringLiteral("TOTALE")).toDouble(), 1500);
  for (const char* c : {"TOTALEVACAZIONI", "RIMBORSOSPESE1", "TEMPA1", "DESCRIZIONE7"})
    EXPECT_TRUE(r.value(QString::fromLatin1(c)).isNull() || r.value(QString::fromLatin1(c)).toString().isEmpty()) << c;
}

TEST_P(Geometri, DalTariffarioAllaParcellaEDiNuovo) {
  voci(8, {"Perizia", "Spese"});
  esegui(-1, true, true, [](TariffarioGeomForm* f) {
    EXPECT_FALSE(visibile(f, "ButtonIMPORTA")->isVisible());
    auto* pagine = figlio<QStackedWidget>(f, "PageControlTARIFFARIO");
    for (int id = 1; id <= 29; ++id) {
      f->selezionaVoce(id);
      prova::fotografa(f, pagine, QStringLiteral("geometri"));
    }
  });
  const qint64 doc = documento();
  // "Preleva da tariffario": item 8, the entry "Perizia", 1,500.00 with 10 % urgency.
  const bool importato = apri<TariffarioGeomForm>([] { return feenotes::CallTariffario(1, 0, true, false); },
                                                  [](TariffarioGeomForm* f) {
                                                    ASSERT_TRUE(f->selezionaVoce(8));
                                                    EXPECT_EQ(figlio<QLineEdit>(f, "cxDBTextEditDESCRIZIONEONORARIDISCREZIONE")->text(),
                                                              QStringLiteral("Spese"));
                                                    auto* l = figlio<QListWidget>(f, "cxDBListBoxDISCREZIONE");
                                                    l->setCurrentRow(0);
                                                    Q_EMIT l->itemClicked(l->item(0));
                                                    scrivi(f, "cxDBTextEditIMPORTODISCREZIONE", QStringLiteral("1500"));
                                                    premi(f, "cxDBCheckBoxURGENZA");
                                                    figlio<QDoubleSpinBox>(f, "cxDBSpinEditURGENZA")->setValue(10);
                                                    premi(f, "ButtonIMPORTA");
                                                  });
  ASSERT_TRUE(importato);
  QString e;
  const qint64 riga = feenotes::ImportaRisultatoTariffa(dati(), {doc, false}, feenotes::ingressi().risultati(), &e);
  ASSERT_GT(riga, 0) << e.toStdString();
  db::Query q(&dati());
  q.setSql(QStringLiteral("SELECT TIPO, TARIFFATIPO, COMPENSOLORDO, DESCRIZIO1, IMPORTO1, LOGIC2, URGENZA, CALCOLI, DESCRIZIONE "
                          "FROM DETTAGLI WHERE IDUNICO = ?"));
  q.addBind(riga);
  ASSERT_TRUE(q.open());
  EXPECT_EQ(q.value(0).toInt(), 1);
  EXPECT_EQ(q.value(1).toInt(), 8);
  EXPECT_DOUBLE_EQ(cent(q.value(2).toDouble()), 1650);
  EXPECT_EQ(q.value(3).toString(), QStringLiteral("Perizia"));
  EXPECT_DOUBLE_EQ(cent(q.value(4).toDouble()), 1500);
  EXPECT_TRUE(q.value(5).toBool());
  EXPECT_DOUBLE_EQ(q.value(6).toDouble(), 10);
  EXPECT_EQ(q.value(7).toString(), QStringLiteral("Onorario a discrezione: 1.500\n\nAumento per urgenza: 10%\n"));
  EXPECT_EQ(q.value(8).toString(),
            QStringLiteral("Perizia\nOnorario a discrezione: 1.500\n\nAumento per urgenza: 10%\n"));
  ASSERT_TRUE(calcola(doc));
  EXPECT_DOUBLE_EQ(cent(campo(doc, "COMPENSONETTO")), 1650);
  // "Modifica": the line editor hands the line back; "Importa" with nothing changed.
  sistemaSql(QStringLiteral("DELETE FROM RITORNATARIFFA"));
  sistemaSql(QStringLiteral("INSERT INTO RITORNATARIFFA (TIPO, TARIFFATIPO, DESCRIZIONE1, IMPORTO1, LOGIC2, URGENZA, TOTALE) "
                            "VALUES (1, 8, 'Perizia', 1500, ?, 10, 1650)"),
             {true});
  sistemaSql(QStringLiteral("UPDATE GEOTARIFFE SET PERC2 = 0 WHERE IDUNICO = 8"));
  const bool riaperto = apri<TariffarioGeomForm>([] { return feenotes::CallTariffario(1, 8, false, false); },
                                                 [](TariffarioGeomForm* f) {
                                                   EXPECT_EQ(f->voceCorrente(), 8);
                                                   EXPECT_EQ(totale(f), QStringLiteral("1.650,00 "));
                                                   premi(f, "ButtonIMPORTA");
                                                 });
  ASSERT_TRUE(riaperto);
  const tariffs::Record r = risultati();
  EXPECT_DOUBLE_EQ(r.value(QStringLiteral("TOTALE")).toDouble(), 1650);
  EXPECT_EQ(r.value(QStringLiteral("DESCRIZIONE1")).toString(), QStringLiteral("Perizia"));
  EXPECT_DOUBLE_EQ(r.value(QStringLiteral("IMPORTO1")).toDouble(), 1500);
}

TEST_P(Geometri, TariffeDelloStudioSoloConIlDiritto) {
  voci(1, {"Sopralluoghi"});
  sistemaSql(QStringLiteral("UPDATE GEOVOCI SET IMPORTO1 = 40 WHERE VOCE = 1"));
  auto tariffaOraria = [this](const char* nuova) {
    esegui(0, true, false, [nuova](TariffarioGeomForm* f) {
      ASSERT_TRUE(f->selezionaVoce(1));
      auto* tariffa = figlio<QLineEdit>(f, "cxDBTextEditTARIFFAORARIA");
      EXPECT_EQ(tariffa->text(), QStringLiteral("40"));
      if (tariffa->isReadOnly()) return;
      tariffa->setText(QString::fromLatin1(nuova));
      scrivi(f, "cxDBTextEditORE", QStringLiteral("2"));
      premi(f, "SpeedButtonCALCOLA");
      EXPECT_EQ(totale(f), QStringLiteral("90,00 "));
    });
  };
  // Level 1 of "Gestione parcelle": the studio's rates are shown, not changed.
  permessi("7777777717777777");
  tariffaOraria("45");
  EXPECT_EQ(db::scalar(sistemaSessione(), QStringLiteral("SELECT IMPORTO1 FROM GEOVOCI WHERE VOCE = 1")).toDouble(), 40);
  permessi("7777777777777777");
  tariffaOraria("45");
  EXPECT_EQ(db::scalar(sistemaSessione(), QStringLiteral("SELECT IMPORTO1 FROM GEOVOCI WHERE VOCE = 1")).toDouble(), 45);
}

QUORLEN_SU_OGNI_MOTORE(Geometri);

}  // namespace
