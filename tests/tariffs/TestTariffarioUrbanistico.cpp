// The calculator frame, driven through the urban-planning calculator as a user
// would: new, reopened and stand-alone calls, the item change, "Calcola",
// "Importa", "Annulla" and the result record.
#include "shared/moduli/EditorData.h"
#include "ProvaTariffari.h"

#include "tariffs/TariffarioUrbanistico.h"

#include <QCheckBox>
#include <QDoubleSpinBox>
#include <QPlainTextEdit>

using prova::cent;
using prova::figlio;
using prova::premi;
using prova::scrivi;
using prova::totale;
using tariffs::TariffarioUrbanisticoForm;

namespace {

class Urbanistico : public prova::ProvaTariffari {
 protected:
  void SetUp() override {
    ProvaTariffari::SetUp();
    if (HasFatalFailure() || IsSkipped()) return;
    // Synthetic brackets (not the circular's): table 5 by inhabitants, table 8 by hectares.
    sistemaSql(QStringLiteral("DELETE FROM URBTABELLE"));
    sistemaSql(QStringLiteral("INSERT INTO URBTABELLE (TABELLA, INTERVALLO1, INTERVALLO2, VALORE1, VALORE2) VALUES "
                              "(5, 0, 10000, 1000, 5000), (8, 0, 10, 1, 1)"));
    descrizioneCalcoli(true);
  }
  bool esegui(qint64 id, bool nuovo, bool standAlone, std::function<void(TariffarioUrbanisticoForm*)> azione) {
    return apri<TariffarioUrbanisticoForm>([=] { return tariffs::EseguiTariffarioUrbanistico(id, nuovo, standAlone); },
                                           azione);
  }
  // The hand-back record of a stored code-5 line.
  void lineaRegolatore() {
    sistemaSql(QStringLiteral("DELETE FROM RITORNATARIFFA"));
    sistemaSql(QStringLiteral("INSERT INTO RITORNATARIFFA (TIPO, TARIFFATIPO, DESCRIZIONE1, NUM1, NUM2, PERC1, LOGIC1, "
                              "LOGIC4, TOTALE) VALUES (6, 5, 'Piano di Sorvale', 2500, 20, 10, ?, ?, 2600)"),
               {true, true});
  }
};

TEST_P(Urbanistico, ScambioProprioDiOgniIstanza) {
  // Another instance of the program on the same installation's system file.
  db::Session altra(QStringLiteral("AltraIstanza"));
  ASSERT_TRUE(altra.openFile(sistemaSessione().database()));
  ASSERT_TRUE(tariffs::PreparaScambio(altra));
  ASSERT_TRUE(tariffs::ScriviRisultati(altra, {{QStringLiteral("TOTALE"), 99.0}}));
  EXPECT_TRUE(risultati().value(QStringLiteral("TOTALE")).isNull());
  ASSERT_TRUE(tariffs::ScriviRisultati(sistemaSessione(), {{QStringLiteral("TOTALE"), 12.5}}));
  EXPECT_DOUBLE_EQ(tariffs::LeggiRisultati(altra).value(QStringLiteral("TOTALE")).toDouble(), 99.0);
  EXPECT_DOUBLE_EQ(risultati().value(QStringLiteral("TOTALE")).toDouble(), 12.5);
}

TEST_P(Urbanistico, NuovoCalcoloEImporta) {
  const bool importato = esegui(0, true, false, [](TariffarioUrbanisticoForm* f) {
    ASSERT_TRUE(f->selezionaVoce(1));
    EXPECT_EQ(figlio<QLineEdit>(f, "cxDBTextEditDESCRIZIONEVACAZIONE")->text(), QStringLiteral("onorari a vacazione"));
    scrivi(f, "cxDBTextEditORE", QStringLiteral("3"));
    scrivi(f, "cxDBTextEditORELAUREATI", QStringLiteral("2"));
    scrivi(f, "cxDBTextEditORECONCETTO", QStringLiteral("4"));
    premi(f, "ButtonIMPORTA");
  });
  EXPECT_TRUE(importato);
  const tariffs::Record r = risultati();
  EXPECT_EQ(r.value(QStringLiteral("TIPO")).toInt(), 6);
  EXPECT_EQ(r.value(QStringLiteral("TARIFFATIPO")).toInt(), 1);
  EXPECT_DOUBLE_EQ(cent(r.value(QStringLiteral("TOTALE")).toDouble()), 15.71);
  EXPECT_EQ(r.value(QStringLiteral("CALCOLI")).toString(), QStringLiteral("Onorario Euro: 8,37 + 3,34 + 4,00\n"));
  // An empty second description adds no empty line.
  EXPECT_EQ(r.value(QStringLiteral("DESCRIZIONE")).toString(),
            QStringLiteral("onorari a vacazione\nOnorario Euro: 8,37 + 3,34 + 4,00\n"));
  EXPECT_DOUBLE_EQ(r.value(QStringLiteral("NUM3")).toDouble(), 4);
}

TEST_P(Urbanistico, CambioVoceInUnNuovoCalcolo) {
  esegui(0, true, false, [](TariffarioUrbanisticoForm* f) {
    ASSERT_TRUE(f->selezionaVoce(5));
    scrivi(f, "cxDBTextEditABITANTI", QStringLiteral("2500"));
    premi(f, "SpeedButtonCALCOLA");
    EXPECT_EQ(totale(f), QStringLiteral("2.000,00 "));
    ASSERT_TRUE(f->selezionaVoce(8));
    EXPECT_EQ(totale(f), QStringLiteral("0,00 "));
    EXPECT_EQ(figlio<QLineEdit>(f, "cxDBTextEditDESCRIZIONELOTTIZZAZIONI")->text(),
              QStringLiteral("Piano paricolareggiato e di zona (lottizzazione)"));
    ASSERT_TRUE(f->selezionaVoce(5));
    EXPECT_EQ(figlio<QLineEdit>(f, "cxDBTextEditABITANTI")->text(), QStringLiteral("0"));
    // A group node: the empty page without warnings, nothing to hand over.
    ASSERT_TRUE(f->selezionaVoce(3));
    EXPECT_EQ(figlio<QStackedWidget>(f, "PageControlURBANISTICO")->currentWidget()->objectName(),
              QStringLiteral("TabSheetEMPTY"));
    EXPECT_FALSE(figlio<QWidget>(f, "PanelNOTE")->isVisible());
    EXPECT_FALSE(figlio<QWidget>(f, "ButtonIMPORTA")->isEnabled());
    premi(f, "SpeedButtonCALCOLA");
    EXPECT_EQ(totale(f), QStringLiteral("0,00 "));
  });
  EXPECT_TRUE(risultati().isEmpty());
}

TEST_P(Urbanistico, RiaperturaDiUnaLineaRegistrata) {
  lineaRegolatore();
  const bool importato = esegui(5, false, false, [](TariffarioUrbanisticoForm* f) {
    EXPECT_EQ(f->voceCorrente(), 5);
    EXPECT_EQ(figlio<QLineEdit>(f, "cxDBTextEditABITANTI")->text(), QStringLiteral("2.500"));
    EXPECT_TRUE(figlio<QCheckBox>(f, "cxDBCheckBoxPOPOLAZIONE")->isChecked());
    EXPECT_TRUE(figlio<QDoubleSpinBox>(f, "cxDBSpinEditPOPOLAZIONE")->isEnabled());
    EXPECT_FALSE(figlio<QDoubleSpinBox>(f, "cxDBSpinEditOROGRAFICO")->isEnabled());
    EXPECT_EQ(totale(f), QStringLiteral("2.600,00 "));
    EXPECT_EQ(figlio<QLineEdit>(f, "cxDateEditISTAT")->text(), QString());
    // Away and back: the stored inputs come back again.
    ASSERT_TRUE(f->selezionaVoce(7));
    EXPECT_EQ(figlio<QLineEdit>(f, "cxDBTextEditABITANTIFAB")->text(), QStringLiteral("0"));
    ASSERT_TRUE(f->selezionaVoce(5));
    EXPECT_EQ(figlio<QLineEdit>(f, "cxDBTextEditABITANTI")->text(), QStringLiteral("2.500"));
    EXPECT_EQ(figlio<QLineEdit>(f, "cxDBTextEditDESCRIZIONEREGOLATORE")->text(), QStringLiteral("Piano di Sorvale"));
    premi(f, "SpeedButtonCALCOLA");
    EXPECT_EQ(totale(f), QStringLiteral("2.600,00 "));
    premi(f, "ButtonANNULLA");
  });
  // "Annulla" after "Calcola": nothing for the caller, the result stays.
  EXPECT_FALSE(importato);
  const tariffs::Record r = risultati();
  EXPECT_DOUBLE_EQ(cent(r.value(QStringLiteral("TOTALE")).toDouble()), 2600);
  EXPECT_EQ(r.value(QStringLiteral("CALCOLI")).toString(), QStringLiteral("Onorario Euro: 2.000,00 + 30,00%\n"));
  EXPECT_TRUE(r.value(QStringLiteral("LOGIC4")).toBool());
  EXPECT_FALSE(r.value(QStringLiteral("LOGIC5")).toBool());
}

TEST_P(Urbanistico, AumentiOltreIlCinquantaPerCento) {
  esegui(0, true, false, [](TariffarioUrbanisticoForm* f) {
    ASSERT_TRUE(f->selezionaVoce(7));
    scrivi(f, "cxDBTextEditABITANTIFAB", QStringLiteral("2500"));
    for (const char* c : {"cxDBCheckBoxARTISTICOFAB", "cxDBCheckBoxOROGRAFICOFAB"}) premi(f, c);
    figlio<QDoubleSpinBox>(f, "cxDBSpinEditARTISTICOFAB")->setValue(30);
    EXPECT_FALSE(figlio<QWidget>(f, "PanelAUMENTIFAB")->isVisible());
    figlio<QDoubleSpinBox>(f, "cxDBSpinEditOROGRAFICOFAB")->setValue(25);
    EXPECT_TRUE(figlio<QWidget>(f, "PanelAUMENTIFAB")->isVisible());
    EXPECT_FALSE(figlio<QWidget>(f, "PanelAUMENTI")->isHidden());
    premi(f, "SpeedButtonCALCOLA");
    // (2,000 + 55 %) × 40 %, the sum not capped.
    EXPECT_EQ(totale(f), QStringLiteral("1.240,00 "));
  });
}

TEST_P(Urbanistico, ArrotondamentoEDescrizioneCalcoliSpenta) {
  descrizioneCalcoli(false);
  esegui(0, true, false, [](TariffarioUrbanisticoForm* f) {
    ASSERT_TRUE(f->selezionaVoce(4));
    scrivi(f, "cxDBTextEditIMPORTOTERRITORIALE", QStringLiteral("1234,565"));
    premi(f, "SpeedButtonCALCOLA");
  });
  tariffs::Record r = risultati();
  EXPECT_DOUBLE_EQ(r.value(QStringLiteral("TOTALE")).toDouble(), 1234.57);
  EXPECT_EQ(r.value(QStringLiteral("DESCRIZIONE")).toString(), QStringLiteral("Piano territoriale di coordinamento"));
  EXPECT_EQ(r.value(QStringLiteral("CALCOLI")).toString(), QStringLiteral("Onorario a discrezione: 1.234,57 Euro\n"));
  esegui(0, true, false, [](TariffarioUrbanisticoForm* f) {
    ASSERT_TRUE(f->selezionaVoce(6));
    scrivi(f, "cxDBTextEditIMPORTOGENERALI", QStringLiteral("10,005"));
    premi(f, "SpeedButtonCALCOLA");
    EXPECT_EQ(totale(f).right(1), QStringLiteral(" "));
  });
  EXPECT_DOUBLE_EQ(risultati().value(QStringLiteral("TOTALE")).toDouble(), 10.01);
}

TEST_P(Urbanistico, StandAloneEIstatMancante) {
  esegui(-1, true, true, [](TariffarioUrbanisticoForm* f) {
    EXPECT_FALSE(figlio<QWidget>(f, "ButtonIMPORTA")->isVisible());
    EXPECT_TRUE(figlio<QWidget>(f, "SpeedButtonCALCOLA")->isVisible());
    EXPECT_TRUE(figlio<QWidget>(f, "ButtonANNULLA")->isVisible());
    ASSERT_TRUE(f->selezionaVoce(5));
    EXPECT_TRUE(figlio<QWidget>(f, "PanelISTAT")->isVisible());
    scrivi(f, "cxDBTextEditABITANTI", QStringLiteral("2500"));
    // The factory indexes start in 1996: February 1976 is missing.
    scrivi(f, "cxDateEditISTAT", QStringLiteral("10/03/2020"));
    premi(f, "SpeedButtonCALCOLA");
    EXPECT_EQ(totale(f), QStringLiteral("0,00 "));
    auto* pagine = figlio<QStackedWidget>(f, "PageControlURBANISTICO");
    for (int id : {1, 2, 4, 5, 6, 7, 8, 9}) {
      f->selezionaVoce(id);
      prova::fotografa(f, pagine, QStringLiteral("urbanistico"));
    }
  });
  EXPECT_TRUE(risultati().isEmpty());
  EXPECT_FALSE(shared::RisponditoreMessaggi::mostrati().isEmpty());
}

QUORLEN_SU_OGNI_MOTORE(Urbanistico);

}  // namespace
