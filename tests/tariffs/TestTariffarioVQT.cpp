// The guideline tariff's window on each engine and on the shipped VQT_ tables: the
// court items' fee inputs, the set-up and page rules, the popup menus of its grids and
// tree and the wheel over them, the design phases and the certificate's rules.
// Stand-ins priced by the tests are marked as such.
#include "ProvaTariffari.h"

#include "shared/dati/Messaggi.h"
#include "tariffs/CalcoloVQT.h"
#include "tariffs/PagineVQT.h"
#include "tariffs/TariffarioVQT.h"

#include <QCheckBox>
#include <QComboBox>
#include <QDoubleSpinBox>
#include <QFormLayout>
#include <QLabel>
#include <QLineEdit>
#include <QListWidget>
#include <QPushButton>
#include <QTabBar>
#include <QTabWidget>
#include <QTest>

using prova::cent;
using prova::figlio;
using prova::premi;
using prova::totale;
using shared::RisponditoreMessaggi;
using tariffs::TariffarioVQTForm;

namespace {

class Orientamento : public prova::ProvaCollegata {
 protected:
  void SetUp() override {
    ProvaCollegata::SetUp();
    if (HasFatalFailure() || IsSkipped()) return;
    RisponditoreMessaggi::azzera();
  }
  void TearDown() override {
    tariffs::vqt::RipristinaSezioniVQT();
    ProvaCollegata::TearDown();
  }
  bool calcolatore(qint64 id, bool nuovo, std::function<void(TariffarioVQTForm*)> azione) {
    return apri<TariffarioVQTForm>([=] { return feenotes::CallTariffario(8, id, nuovo, false); }, azione);
  }
};

QStackedWidget* pagine(QWidget* f) { return figlio<QStackedWidget>(f, "PageControlTARIFFARIO"); }
void digita(QWidget* f, const char* nome, const QString& testo) {
  auto* e = figlio<QLineEdit>(f, nome);
  e->setFocus();
  e->selectAll();
  QTest::keyClicks(e, testo);
  QTest::keyClick(e, Qt::Key_Return);
}

// A widget on a page's inner tab: the tab clicked first, as a user does.
void mostraScheda(QWidget* w) {
  for (QWidget* p = w->parentWidget(); p; p = p->parentWidget())
    if (auto* schede = qobject_cast<QTabWidget*>(p)) {
      for (int i = 0; i < schede->count(); ++i)
        if (schede->widget(i)->isAncestorOf(w))
          QTest::mouseClick(schede->tabBar(), Qt::LeftButton, {}, schede->tabBar()->tabRect(i).center());
      return;
    }
}

// A check box clicked on its box with the mouse.
void clicca(QCheckBox* c) {
  ASSERT_NE(c, nullptr);
  mostraScheda(c);
  ASSERT_TRUE(c->isVisible()) << c->objectName().toStdString();
  QTest::mouseClick(c, Qt::LeftButton, {}, QPoint(8, c->height() / 2));
}

// A number typed over a spin box's value.
void scriviSpin(QDoubleSpinBox* s, const QString& testo) {
  ASSERT_NE(s, nullptr);
  mostraScheda(s);
  s->setFocus();
  QTest::keyClick(s, Qt::Key_A, Qt::ControlModifier);
  QTest::keyClicks(s, testo);
  QTest::keyClick(s, Qt::Key_Tab);
}

TEST_P(Orientamento, ImpostazioniERegoleDellePagine) {
  // A reopened line of item 62 keeps its own amounts but takes the guideline's 77 again.
  tariffs::ScriviRitornoTariffa({{QStringLiteral("TIPO"), 8}, {QStringLiteral("TARIFFATIPO"), 62}, {QStringLiteral("IMPORTO1"), 400.0},
                                 {QStringLiteral("IMPORTO2"), 99.0}, {QStringLiteral("IMPORTO3"), 300.0}});
  calcolatore(62, false, [](TariffarioVQTForm* f) {
    EXPECT_EQ(f->voceCorrente(), 62);
    EXPECT_DOUBLE_EQ(figlio<QDoubleSpinBox>(f, "cxDBEditPRESTTOPORICONFINAMENTIIMPORTO1")->value(), 400);
    EXPECT_EQ(figlio<QLineEdit>(f, "cxDBEditPRESTTOPORICONFINAMENTIIMPORTO2")->text(), QStringLiteral("77,00"));
    EXPECT_DOUBLE_EQ(figlio<QDoubleSpinBox>(f, "cxDBEditPRESTTOPORICONFINAMENTIIMPORTO3")->value(), 300);
    // Its section prices it: "Importa" is on.
    EXPECT_TRUE(figlio<QPushButton>(f, "ButtonIMPORTA")->isEnabled());
    // Moving away clears, coming back restores.
    ASSERT_TRUE(f->selezionaVoce(63));
    ASSERT_TRUE(f->selezionaVoce(62));
    EXPECT_DOUBLE_EQ(figlio<QDoubleSpinBox>(f, "cxDBEditPRESTTOPORICONFINAMENTIIMPORTO1")->value(), 400);

    // A survey of 5 hectares becomes 6 with its warning; 30 keeps its value.
    ASSERT_TRUE(f->selezionaVoce(9));
    digita(f, "cxDBTextEditDIM", QStringLiteral("5"));
    EXPECT_TRUE(figlio<QLabel>(f, "LabelWARNINGRILIEVI")->isVisible());
    EXPECT_EQ(figlio<QLineEdit>(f, "cxDBTextEditDIM")->text(), QStringLiteral("6"));
    EXPECT_EQ(figlio<QLabel>(f, "LabelWARNINGRILIEVI")->text(), QStringLiteral("Per superfici fino a 5 ettari l''onorario si calcola a vacazione"));
    digita(f, "cxDBTextEditDIM", QStringLiteral("30"));
    EXPECT_FALSE(figlio<QLabel>(f, "LabelWARNINGRILIEVI")->isVisible());
    // Deliveries: 4.5 becomes 5 with its warning; 5 stays without.
    ASSERT_TRUE(f->selezionaVoce(3));
    digita(f, "cxDBTextEditDIMCONSEGNE", QStringLiteral("4,5"));
    EXPECT_TRUE(figlio<QLabel>(f, "LabelWARNINGCONSEGNE")->isVisible());
    EXPECT_EQ(figlio<QLineEdit>(f, "cxDBTextEditDIMCONSEGNE")->text(), QStringLiteral("5"));
    // The threshold of acceptance tests.
    ASSERT_TRUE(f->selezionaVoce(26));
    digita(f, "cxDBTextEditIMPORTOCOLLAUDO", QStringLiteral("5164,56"));
    EXPECT_TRUE(figlio<QLabel>(f, "LabelWARNINGCOLLAUDO")->isVisible());
    digita(f, "cxDBTextEditIMPORTOCOLLAUDO", QStringLiteral("5164,57"));
    EXPECT_FALSE(figlio<QLabel>(f, "LabelWARNINGCOLLAUDO")->isVisible());
    // A scale the front views do not take.
    ASSERT_TRUE(f->selezionaVoce(14));
    auto* rilievo = figlio<QComboBox>(f, "cxDBComboBoxRILIEVOFABBRICATI");
    auto* scala = figlio<QComboBox>(f, "cxDBComboBoxFABBRSCALA");
    rilievo->setCurrentIndex(3);
    Q_EMIT rilievo->activated(3);
    scala->setCurrentIndex(scala->findText(QStringLiteral("1:500")));
    Q_EMIT scala->activated(scala->currentIndex());
    EXPECT_EQ(scala->currentText(), QStringLiteral("1:200"));
    EXPECT_TRUE(figlio<QLabel>(f, "LabelWARNINGRILIEVO")->isVisible());
    // A paired check box enables its value, on its own page only.
    ASSERT_TRUE(f->selezionaVoce(68));
    auto* comuni = figlio<QCheckBox>(f, "cxDBCheckBoxPARTICOMUNISTABILI");
    auto* compenso = figlio<QDoubleSpinBox>(f, "cxDBSpinEditPARTICOMUNISTABILI");
    EXPECT_FALSE(compenso->isEnabled());
    premi(f, "cxDBCheckBoxPARTICOMUNISTABILI");
    EXPECT_TRUE(comuni->isChecked());
    EXPECT_TRUE(compenso->isEnabled());
    EXPECT_DOUBLE_EQ(compenso->value(), 516);
    // "Case d'abitazione" offers its own conducts and chooses the first.
    ASSERT_TRUE(f->selezionaVoce(6));
    auto* natura = figlio<QComboBox>(f, "cxDBComboBoxFUNZCONTNATINCARICO");
    natura->setCurrentIndex(2);
    Q_EMIT natura->activated(2);
    auto* conduzione = figlio<QComboBox>(f, "cxDBComboBoxCONDUZIONE");
    EXPECT_EQ(conduzione->count(), 2);
    EXPECT_EQ(conduzione->currentText(), QStringLiteral("Amministrazione"));
    EXPECT_FALSE(figlio<QCheckBox>(f, "cxDBCheckBoxCONTICOLONICI")->isEnabled());
    // The class of a fresh public-works item, shortened from its list.
    ASSERT_TRUE(f->selezionaVoce(154));
    EXPECT_EQ(f->lista(QStringLiteral("cxDBListBoxSICUREZZA"))->currentItem()->text(), QStringLiteral("Macchine isolate e loro parti"));
    ASSERT_TRUE(f->selezionaVoce(150));
    EXPECT_EQ(f->lista(QStringLiteral("cxDBListBoxSICUREZZA"))->currentItem()->text(),
              QStringLiteral("A) Costruzioni informate a grande semplicità"));
    // Item 23's categories.
    ASSERT_TRUE(f->selezionaVoce(23));
    EXPECT_EQ(f->lista(QStringLiteral("cxDBListBoxCOSTRUZIONI1"))->count(), 13);
    EXPECT_EQ(f->lista(QStringLiteral("cxDBListBoxCOSTRUZIONI1"))->currentRow(), 0);
  });
}

// "Art. 41": 9.74 for a triangulation, 6.82 for a subsidiary one, 3.9 otherwise. The
// section is a STAND-IN that records its parameter.
TEST_P(Orientamento, TriangolazioniConIlLoroParametro) {
  QList<double> visti;
  tariffs::vqt::RegistraSezioneVQT(QStringLiteral("CalcolaTriangolazioniVQT"),
                                   {[&visti](tariffs::vqt::ContestoVQT& ctx, tariffs::vqt::DatiCalcoloVQT& d) {
                                      visti << d.Parametro1;
                                      tariffs::vqt::ChiudiSezioneVQT(ctx, d);
                                    },
                                    {}});
  calcolatore(0, true, [](TariffarioVQTForm* f) {
    ASSERT_TRUE(f->selezionaVoce(10));
    auto* operazione = figlio<QComboBox>(f, "cxDBComboBoxTRIANGOPOLIGO");
    operazione->setCurrentIndex(0);
    Q_EMIT operazione->activated(0);
    premi(f, "SpeedButtonCALCOLA");
    EXPECT_TRUE(figlio<QCheckBox>(f, "cxDBCheckBoxTRIANGOOPESUSSI")->isEnabled());
    premi(f, "cxDBCheckBoxTRIANGOOPESUSSI");
    premi(f, "SpeedButtonCALCOLA");
    operazione->setCurrentIndex(1);
    Q_EMIT operazione->activated(1);
    premi(f, "SpeedButtonCALCOLA");
  });
  EXPECT_EQ(visti, (QList<double>{9.74, 6.82, 3.9}));
  // The choice stays on the item for the next time.
  EXPECT_EQ(db::scalar(sistemaSessione(), QStringLiteral("SELECT CONDUZIONE FROM VQT_GEOTARIFFE WHERE IDUNICO = 10")).toString(),
            QStringLiteral("Poligonazione"));
}

// " Preleva importo dal progetto" on the design phases (TEST DATA: the first class's
// category priced at 6 %, two parts of the preliminary design at 0.10 and 0.05, the
// reduction "DMR" at 10 %): the fee input gets 900.00, and the next "Calcola" takes
// 10 % of it off: 810.00 and 269.81 of flat expenses.
TEST_P(Orientamento, ProgettazionePrelevaImportoDalProgetto) {
  sistemaSql(QStringLiteral("UPDATE VQT_MERLONIVOCI SET CODTAB = '1.SIC.01' WHERE IDTARIFFARIO = 14"));
  for (const auto& [ordine, testo, codice] : {std::tuple{1, "Relazione illustrativa", "1.P08.01"}, std::tuple{2, "Planimetria generale", "1.P08.02"}})
    sistemaSql(QStringLiteral("INSERT INTO VQT_MERLONIVOCI (IDTARIFFARIO, ORDINE, DESCRIZIONE, CODTAB) VALUES (8, ?, ?, ?)"),
               {ordine, QString::fromLatin1(testo), QString::fromLatin1(codice)});
  for (const auto& [codice, perc] : {std::pair{"1.SIC.01.01", 0.0}, std::pair{"1.SIC.02.01", 0.0}, std::pair{"1.SIC.03.01", 5.0},
                                     std::pair{"1.P08.01.01", 0.10}, std::pair{"1.P08.01.02", 0.05}})
    sistemaSql(QStringLiteral("INSERT INTO VQT_MERLONITABELLE (CODICE, IMP1, PERC) VALUES (?, 0, ?)"), {QString::fromLatin1(codice), perc});
  sistemaSql(QStringLiteral("INSERT INTO VQT_GEOMISURE (CODICE, NUMERO) VALUES ('1.DMR.01', 1000000)"));
  sistemaSql(QStringLiteral("INSERT INTO VQT_GEOTABELLE (CODICE, IMP1, PERC) VALUES ('1.DMR.01.01', 0, 10)"));
  calcolatore(0, true, [](TariffarioVQTForm* f) {
    ASSERT_TRUE(f->selezionaVoce(159));
    QListWidget* parti = f->lista(QStringLiteral("cxCheckListBoxCOSTRDMPROGPREL"));
    ASSERT_EQ(parti->count(), 2);
    for (int i = 0; i < 2; ++i) parti->item(i)->setCheckState(Qt::Checked);
    auto* importo = qobject_cast<QLineEdit*>(f->controllo(55, QStringLiteral("IMPORTO1")));
    ASSERT_NE(importo, nullptr);
    // Its inner tab first, as a user clicks it.
    for (QWidget* p = importo->parentWidget(); p; p = p->parentWidget())
      if (auto* schede = qobject_cast<QTabWidget*>(p)) {
        for (int i = 0; i < schede->count(); ++i)
          if (schede->widget(i)->isAncestorOf(importo)) schede->setCurrentIndex(i);
        break;
      }
    digita(f, "cxDBEditCOSTRUZIONIDMIMPORTO1", QStringLiteral("100000"));
    auto* torna = figlio<QLabel>(f, "LabelTORNA");
    ASSERT_NE(torna, nullptr);
    Q_EMIT torna->linkActivated(QStringLiteral("#"));
    auto* onorario = qobject_cast<QLineEdit*>(f->controllo(55, QStringLiteral("IMPORTO2")));
    ASSERT_NE(onorario, nullptr);
    EXPECT_EQ(onorario->text(), QStringLiteral("900,00"));
    premi(f, "SpeedButtonCALCOLA");
    EXPECT_EQ(totale(f), QStringLiteral("1.079,81 "));
    prova::fotografa(f, pagine(f), QStringLiteral("orientamento-progetto"));
  });
  const QString calcoli = risultati().value(QStringLiteral("CALCOLI")).toString();
  EXPECT_TRUE(calcoli.contains(QStringLiteral("RIDUZIONE SU PROGETTO\r\nOnorario di progettazione: € 900,00\r\n"))) << calcoli.toStdString();
}

// The energy certificate's kind of building and the machinery appraisal's fee at
// discretion enable their page's inputs; the two boxes of other pages that apply the
// appraisal's rule apply it when clicked, and keep their own.
TEST_P(Orientamento, RegoleDiCertificazioneEPerizie) {
  calcolatore(0, true, [](TariffarioVQTForm* f) {
    ASSERT_TRUE(f->selezionaVoce(148));
    auto* tipo = qobject_cast<QComboBox*>(f->controllo(43, QStringLiteral("DESCRIZIONE4")));
    ASSERT_NE(tipo, nullptr);
    EXPECT_EQ(tipo->currentIndex(), 0);
    EXPECT_TRUE(f->controllo(43, QStringLiteral("LOGIC1"))->isEnabled());
    tipo->setCurrentIndex(3);
    EXPECT_FALSE(f->controllo(43, QStringLiteral("LOGIC1"))->isEnabled());
    EXPECT_EQ(figlio<QLabel>(f, "cxLabelCERTIFICAZIONESOFTWARE")->text(), QStringLiteral(" Volume mc.:"));
    tipo->setCurrentIndex(1);
    EXPECT_TRUE(f->controllo(43, QStringLiteral("LOGIC1"))->isEnabled());
    EXPECT_EQ(figlio<QLabel>(f, "cxLabelCERTIFICAZIONESOFTWARE")->text(), QStringLiteral(" Totale vani:"));

    ASSERT_TRUE(f->selezionaVoce(72));
    auto* discrezione = qobject_cast<QCheckBox*>(f->controllo(41, QStringLiteral("LOGIC2")));
    ASSERT_NE(discrezione, nullptr);
    const auto tabellato = [f] {
      return f->controllo(41, QStringLiteral("IMPORTO3"))->isEnabled() && f->controllo(41, QStringLiteral("DESCRIZIONE2"))->isEnabled() &&
             f->controllo(41, QStringLiteral("DESCRIZIONE4"))->isEnabled() && f->controllo(41, QStringLiteral("LOGIC1"))->isEnabled() &&
             !f->controllo(41, QStringLiteral("IMPORTO2"))->isEnabled();
    };
    EXPECT_TRUE(tabellato());
    clicca(discrezione);
    EXPECT_TRUE(f->controllo(41, QStringLiteral("IMPORTO2"))->isEnabled());
    EXPECT_FALSE(f->controllo(41, QStringLiteral("IMPORTO3"))->isEnabled());
    EXPECT_FALSE(f->controllo(41, QStringLiteral("DESCRIZIONE2"))->isEnabled());
    prova::fotografa(f, pagine(f), QStringLiteral("orientamento-perizie"));
    clicca(discrezione);
    EXPECT_TRUE(tabellato());

    // The rule reads the appraisal's box whichever box applies it: on another item's page
    // the box is put out of step with its inputs (signals held), then that page's box is clicked.
    struct Altra {
      int voce, pagina;
      const char* campo;
    };
    for (const Altra& a : {Altra{23, 5, "TEMPL1"}, Altra{148, 43, "LOGIC1"}}) {
      SCOPED_TRACE(a.campo);
      for (const bool spuntata : {true, false}) {
        ASSERT_TRUE(f->selezionaVoce(a.voce));
        discrezione->blockSignals(true);
        discrezione->setChecked(spuntata);
        discrezione->blockSignals(false);
        auto* altra = qobject_cast<QCheckBox*>(f->controllo(a.pagina, QLatin1String(a.campo)));
        ASSERT_NE(altra, nullptr);
        clicca(altra);
        EXPECT_EQ(tabellato(), !spuntata);
        EXPECT_EQ(f->controllo(41, QStringLiteral("IMPORTO2"))->isEnabled(), spuntata);
      }
    }
    // The certificate's surcharge still enables its percentage.
    auto* piani = qobject_cast<QCheckBox*>(f->controllo(43, QStringLiteral("LOGIC1")));
    EXPECT_EQ(f->controllo(43, QStringLiteral("NUM6"))->isEnabled(), piani->isChecked());
  });
}

// The "Aggiornamento di progetto" boxes of the design stages, clicked: an updated stage's
// percentage is disabled and set to 100, unticked it is enabled and keeps its value; the
// partial-services surcharge is offered only while no stage is updated.
TEST_P(Orientamento, AggiornamentoDiProgettoDegliStadi) {
  calcolatore(0, true, [](TariffarioVQTForm* f) {
    ASSERT_TRUE(f->selezionaVoce(23));
    const auto casella = [f](const char* campo) { return qobject_cast<QCheckBox*>(f->controllo(5, QLatin1String(campo))); };
    const auto percentuale = [f](const char* campo) { return qobject_cast<QDoubleSpinBox*>(f->controllo(5, QLatin1String(campo))); };
    QCheckBox* parziali = casella("LOGIC7");
    ASSERT_NE(parziali, nullptr);
    EXPECT_TRUE(parziali->isEnabled());
    struct Stadio {
      const char *proprio, *aggiornamento, *percentuale;
    };
    const Stadio esecutivo{"LOGIC3", "LOGIC8", "NUM3"}, preventivo{"LOGIC4", "LOGIC9", "NUM4"};
    for (const Stadio& s : {esecutivo, preventivo}) {
      SCOPED_TRACE(s.proprio);
      ASSERT_NE(casella(s.aggiornamento), nullptr);
      EXPECT_FALSE(casella(s.aggiornamento)->isEnabled());
      clicca(casella(s.proprio));
      EXPECT_TRUE(casella(s.aggiornamento)->isEnabled());
      QDoubleSpinBox* p = percentuale(s.percentuale);
      ASSERT_NE(p, nullptr);
      EXPECT_TRUE(p->isEnabled());
      scriviSpin(p, QStringLiteral("50"));
      EXPECT_DOUBLE_EQ(p->value(), 50);
      clicca(casella(s.aggiornamento));
      EXPECT_FALSE(p->isEnabled());
      EXPECT_DOUBLE_EQ(p->value(), 100);
      EXPECT_FALSE(parziali->isEnabled());
    }
    prova::fotografa(f, pagine(f), QStringLiteral("orientamento-aggiornamento"));
    // One stage unticked: its input back with its 100; the other stage still updated.
    clicca(casella(esecutivo.aggiornamento));
    EXPECT_TRUE(percentuale(esecutivo.percentuale)->isEnabled());
    EXPECT_DOUBLE_EQ(percentuale(esecutivo.percentuale)->value(), 100);
    EXPECT_FALSE(parziali->isEnabled());
    clicca(casella(preventivo.aggiornamento));
    EXPECT_TRUE(parziali->isEnabled());
    scriviSpin(percentuale(preventivo.percentuale), QStringLiteral("40"));
    EXPECT_DOUBLE_EQ(percentuale(preventivo.percentuale)->value(), 40);
    // A fresh item offers the surcharge again.
    clicca(casella(preventivo.aggiornamento));
    EXPECT_FALSE(parziali->isEnabled());
    ASSERT_TRUE(f->selezionaVoce(24));
    EXPECT_TRUE(parziali->isEnabled());
  });
}

QUORLEN_SU_OGNI_MOTORE(Orientamento);

}  // namespace
