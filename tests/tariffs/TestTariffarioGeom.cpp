// The surveyors' calculator on entries, phases and rates the factory tables do not
// ship (what the factory tables allow is walked through the main window by the user's
// path tests): the elevations' scale, the phases of construction works and their
// restore, and the studio's rates under a lower right. The entries and phases added
// here are synthetic.
#include "ProvaTariffari.h"

#include "tariffs/TariffarioGeom.h"

#include <QCheckBox>
#include <QComboBox>
#include <QDoubleSpinBox>
#include <QListWidget>

using prova::figlio;
using prova::premi;
using prova::scrivi;
using tariffs::TariffarioGeomForm;

namespace {

class Geometri : public prova::ProvaTariffari {
 protected:
  void SetUp() override {
    ProvaTariffari::SetUp();
    if (HasFatalFailure() || IsSkipped()) return;
    descrizioneCalcoli(true);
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

// The simple and complex elevations (entries 3 and 4 of the list, not in the factory
// list) take no 1:500 scale.
TEST_P(Geometri, ScalaDeiProspetti) {
  voci(14, {"Piante", "Sezioni", "Piante delle aree fabbricabili", "Prospetti semplici", "Prospetti complessi"});
  esegui(0, true, false, [](TariffarioGeomForm* f) {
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

// A new calculation on item 23 describes the line as the last phase (the factory
// ships no phase); item 15 keeps no entry position.
TEST_P(Geometri, NuovoCalcoloDiCostruzioni) {
  voci(23, {"Fabbricati rurali"});
  voci(-23, {"Progetto di massima", "Direzione lavori"});
  esegui(0, true, false, [](TariffarioGeomForm* f) {
    ASSERT_TRUE(f->selezionaVoce(23));
    EXPECT_EQ(figlio<QLineEdit>(f, "cxDBTextEditDESCRIZIONECOSTRUZIONI")->text(), QStringLiteral("Direzione lavori"));
    ASSERT_TRUE(f->selezionaVoce(15));
    EXPECT_EQ(f->nNum, 0);
  });
}

// Level 1 of "Gestione parcelle": the studio's rates are shown, not changed (the
// demonstration's user has every right).
TEST_P(Geometri, TariffeDelloStudioSoloConIlDiritto) {
  voci(1, {"Sopralluoghi"});
  sistemaSql(QStringLiteral("UPDATE GEOVOCI SET IMPORTO1 = 40 WHERE VOCE = 1"));
  permessi("7777777717777777");
  esegui(0, true, false, [](TariffarioGeomForm* f) {
    ASSERT_TRUE(f->selezionaVoce(1));
    auto* tariffa = figlio<QLineEdit>(f, "cxDBTextEditTARIFFAORARIA");
    EXPECT_EQ(tariffa->text(), QStringLiteral("40"));
    if (tariffa->isReadOnly()) return;
    tariffa->setText(QStringLiteral("45"));
    scrivi(f, "cxDBTextEditORE", QStringLiteral("2"));
    premi(f, "SpeedButtonCALCOLA");
  });
  EXPECT_EQ(db::scalar(sistemaSessione(), QStringLiteral("SELECT IMPORTO1 FROM GEOVOCI WHERE VOCE = 1")).toDouble(), 40);
}

QUORLEN_SU_OGNI_MOTORE(Geometri);

}  // namespace
