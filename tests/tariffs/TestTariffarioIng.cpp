// The engineers' and architects' calculator driven as a user would, on the factory
// tables: the page set-ups and defaults, the controls that follow the chosen entry,
// the warnings, the restore of a stored calculation, and lines priced, imported
// into a fee note and reopened through the line's own hand-back. Points, values,
// rates and the entries the factory lists do not hold are synthetic, written here.
#include "ProvaTariffari.h"

#include "feenotes/Ingressi.h"
#include "feenotes/RigheSorelle.h"
#include "feenotes/RisultatiTariffa.h"
#include "platform/db/Query.h"
#include "platform/db/Table.h"
#include "tariffs/ServiziTariffari.h"
#include "tariffs/TariffarioIng.h"

#include <QCheckBox>
#include <QComboBox>
#include <QDoubleSpinBox>
#include <QListWidget>

using prova::cent;
using prova::figlio;
using prova::premi;
using prova::scrivi;
using prova::totale;
using tariffs::TariffarioIngForm;

namespace {

class Ingegneri : public prova::ProvaCollegata {
 protected:
  bool esegui(qint64 id, bool nuovo, bool standAlone, std::function<void(TariffarioIngForm*)> azione) {
    return apri<TariffarioIngForm>([=] { return tariffs::EseguiTariffarioIng(id, nuovo, standAlone); }, azione);
  }
  // Entries of a list: text, column, first rate, percentage.
  struct Voce {
    const char* testo;
    const char* codtab = "";
    double importo1 = 0;
    double perc = 0;
  };
  void voci(int chiave, std::initializer_list<Voce> elenco) {
    sistemaSql(QStringLiteral("DELETE FROM INGVOCI WHERE VOCE = ?"), {chiave});
    int ordine = 0;
    for (const Voce& v : elenco)
      sistemaSql(QStringLiteral("INSERT INTO INGVOCI (VOCE, ORDINE, DESCRIZIONE, CODTAB, IMPORTO1, PERC) VALUES (?, ?, ?, ?, ?, ?)"),
                 {chiave, ++ordine, QString::fromUtf8(v.testo), QString::fromLatin1(v.codtab), v.importo1, v.perc});
  }
  void punto(const char* codice, double numero) {
    sistemaSql(QStringLiteral("INSERT INTO INGMISURE (CODICE, NUMERO) VALUES (?, ?)"), {QString::fromLatin1(codice), numero});
  }
  void valore(const char* codice, double imp1, double perc) {
    sistemaSql(QStringLiteral("INSERT INTO INGTABELLE (CODICE, IMP1, PERC) VALUES (?, ?, ?)"),
               {QString::fromLatin1(codice), imp1, perc});
  }
  // Class I on 10,000.00 at 8 % with four partial services of shares 0.1 to 0.4.
  void classePrima() {
    voci(12, {{"Edifici residenziali", "2.110.01"}});
    voci(-12, {{"Progetto di massima", "2.B10.01"}, {"Progetto esecutivo", "2.B10.02"}, {"Direzione lavori", "2.B10.03"},
               {"Liquidazione", "2.B10.04"}});
    punto("2.110.01", 10000);
    valore("2.110.01.01", 0, 8);
    for (auto [c, s] : {std::pair{"2.B10.01.01", 0.1}, {"2.B10.01.02", 0.2}, {"2.B10.01.03", 0.3}, {"2.B10.01.04", 0.4}})
      valore(c, 0, s);
  }
  void ritorno(const QString& campi, const QVariantList& valori) {
    sistemaSql(QStringLiteral("DELETE FROM RITORNATARIFFA"));
    QStringList segnaposto;
    for (int i = 0; i < valori.size(); ++i) segnaposto << QStringLiteral("?");
    sistemaSql(QStringLiteral("INSERT INTO RITORNATARIFFA (") + campi + QStringLiteral(") VALUES (") + segnaposto.join(QLatin1Char(',')) +
                   QLatin1Char(')'),
               valori);
  }
  // "Modifica" on a stored line: its hand-back record, then its calculator reopened on it.
  bool modifica(qint64 riga, std::function<void(TariffarioIngForm*)> azione) {
    db::Table t;
    t.setSession(&dati());
    t.setTableName(QStringLiteral("DETTAGLI"));
    EXPECT_TRUE(t.open());
    EXPECT_TRUE(t.moveToKey(riga));
    feenotes::ingressi().ritornaTariffa(feenotes::RecordRitornoTariffa(t));
    const qint64 voce = t.value(QStringLiteral("TARIFFATIPO")).toLongLong();
    return apri<TariffarioIngForm>([voce] { return feenotes::CallTariffario(2, voce, false, false); }, azione);
  }
  qint64 importa() {
    QString e;
    const qint64 riga = feenotes::ImportaRisultatoTariffa(dati(), {documento(), false}, feenotes::ingressi().risultati(), &e);
    EXPECT_GT(riga, 0) << e.toStdString();
    return riga;
  }
  double lordo(qint64 riga) {
    return db::scalar(dati(), QStringLiteral("SELECT COMPENSOLORDO FROM DETTAGLI WHERE IDUNICO = ?"), {riga}).toDouble();
  }
};

QWidget* visibile(QWidget* f, const char* nome) { return figlio<QWidget>(f, nome); }
QString testoDi(const tariffs::Record& r, const char* c) { return r.value(QString::fromLatin1(c)).toString(); }

TEST_P(Ingegneri, ClasseDiOpereNuova) {
  classePrima();
  esegui(0, true, false, [](TariffarioIngForm* f) {
    ASSERT_TRUE(f->selezionaVoce(12));
    EXPECT_EQ(figlio<QStackedWidget>(f, "PageControlTARIFFARIO")->currentWidget()->objectName(),
              QStringLiteral("TabSheetPRESTAZIONIESECUZIONE"));
    EXPECT_EQ(figlio<QLineEdit>(f, "cxDBTextEditDESCRIZIONEPRESTAZIONIESECUZIONE")->text(), QStringLiteral("Edifici residenziali"));
    auto* opera = figlio<QComboBox>(f, "cxDBComboBoxDESCRIZIONE2");
    EXPECT_EQ(opera->currentText(), QStringLiteral("Esecuzione integrale"));
    EXPECT_DOUBLE_EQ(figlio<QDoubleSpinBox>(f, "cxDBSpinEditPERCDIRLAV")->value(), 50);
    EXPECT_FALSE(figlio<QDoubleSpinBox>(f, "cxDBSpinEditPERCDIRLAV")->isEnabled());
    auto* servizi = figlio<QListWidget>(f, "cxCheckListBoxESECUZIONENONINTEGRALE");
    ASSERT_EQ(servizi->count(), 4);
    EXPECT_FALSE(servizi->isEnabled());
    opera->setCurrentIndex(1);
    f->cxDBComboBoxDESCRIZIONE2PropertiesChange();
    EXPECT_TRUE(servizi->isEnabled());
    for (int i : {0, 3}) servizi->item(i)->setCheckState(Qt::Checked);
    auto* importo = figlio<QLineEdit>(f, "cxDBTextEditIMPORTOCOSTRUZIONI");
    for (auto [testo, avviso] : {std::pair{"129,10", true}, {"129,11", false}, {"10000", false}}) {
      importo->setText(QString::fromLatin1(testo));
      f->cxDBTextEditExit(importo);
      EXPECT_EQ(visibile(f, "LabelWARNINGCOSTRUZIONI")->isVisible(), avviso) << testo;
    }
    premi(f, "SpeedButtonCALCOLA");
    EXPECT_EQ(totale(f), QStringLiteral("750,00 "));
  });
  const tariffs::Record r = risultati();
  EXPECT_EQ(r.value(QStringLiteral("TIPO")).toInt(), 2);
  EXPECT_EQ(r.value(QStringLiteral("TARIFFATIPO")).toInt(), 12);
  EXPECT_DOUBLE_EQ(r.value(QStringLiteral("TOTALE")).toDouble(), 750);
  EXPECT_EQ(testoDi(r, "DESCRIZIONE2"), QStringLiteral("Esecuzione non integrale"));
  for (int n = 10; n <= 20; ++n)
    EXPECT_EQ(r.value(QStringLiteral("LOGIC%1").arg(n)).toBool(), n == 10 || n == 13) << n;
  EXPECT_EQ(testoDi(r, "CALCOLI").split(QLatin1Char('\n')).first(), QStringLiteral("Progetto di massima: "));
}

TEST_P(Ingegneri, ControlliCheSeguonoLaVoce) {
  voci(11, {{"Spese"}, {"Rilascio di certificati", "", 25}});
  voci(27, {{"Inventari e consegne di beni rustici"}, {"Inventari di impianti industriali"}});
  voci(30, {{"Rilievo celerimetrico", "", 5}});
  voci(31, {{"Rilievo di abitato", "", 5}});
  esegui(0, true, true, [](TariffarioIngForm* f) {
    EXPECT_FALSE(visibile(f, "ButtonIMPORTA")->isVisible());
    // Discretionary fees: "Spese" shows the exemption, "Rilascio di certificati" takes its amount.
    ASSERT_TRUE(f->selezionaVoce(11));
    auto* lista = figlio<QListWidget>(f, "cxDBListBoxONORARIDISCREZIONE");
    ASSERT_EQ(lista->count(), 2);
    EXPECT_TRUE(visibile(f, "cxDBCheckBoxSPESAESENTE")->isVisible());
    lista->setCurrentRow(1);
    Q_EMIT lista->itemClicked(lista->item(1));
    EXPECT_FALSE(visibile(f, "cxDBCheckBoxSPESAESENTE")->isVisible());
    EXPECT_EQ(figlio<QLineEdit>(f, "cxDBTextEditIMPORTODISCREZIONE")->text(), QStringLiteral("25,00"));
    // Inventories: the rented goods box swaps the two amounts.
    ASSERT_TRUE(f->selezionaVoce(27));
    EXPECT_TRUE(figlio<QWidget>(f, "cxDBTextEditIMPORTOCANONE")->isEnabled());
    EXPECT_EQ(figlio<QLabel>(f, "cxLabelSUPETTARIUM")->text(), QStringLiteral("ha"));
    auto* inventari = figlio<QListWidget>(f, "cxDBListBoxINVENTARIBENIRUSTICI");
    inventari->setCurrentRow(1);
    f->cxDBListBoxClick(inventari);
    EXPECT_EQ(figlio<QLabel>(f, "cxLabelSUPETTARI")->text(), QStringLiteral(" Importo di stima del bene:"));
    premi(f, "cxDBCheckBoxBENIAFFITTO");
    EXPECT_FALSE(figlio<QWidget>(f, "cxDBTextEditIMPORTOSTIMABENE")->isEnabled());
    premi(f, "cxDBCheckBoxBENIAFFITTO");
    EXPECT_TRUE(figlio<QWidget>(f, "cxDBTextEditIMPORTOSTIMABENE")->isEnabled());
    // Handover balances: the hectares only for the rural entries.
    ASSERT_TRUE(f->selezionaVoce(28));
    auto* bilanci = figlio<QListWidget>(f, "cxDBListBoxBILANCI");
    for (int i = 0; i < 4; ++i) {
      bilanci->setCurrentRow(i);
      f->cxDBListBoxClick(bilanci);
      EXPECT_EQ(figlio<QWidget>(f, "cxDBTextEditNUMETTARI")->isEnabled(), i >= 2) << i;
      EXPECT_EQ(figlio<QWidget>(f, "cxDBTextEditCUMULO")->isEnabled(), i != 3) << i;
      EXPECT_EQ(visibile(f, "PanelRIDUZIONEALIQUOTAAFFITTO")->isVisible(), i < 2) << i;
    }
    // The hectare warnings of the surveys.
    struct {
      int voce;
      const char* editor;
      const char* avviso;
      const char* ettari;
      bool mostrato;
    } casi[] = {{30, "cxDBTextEditIMPORTODIMETTARITERRENO", "LabelWARNINGDIMETTARITERRENO", "10", true},
                {30, "cxDBTextEditIMPORTODIMETTARITERRENO", "LabelWARNINGDIMETTARITERRENO", "11", false},
                {31, "cxDBTextEditIMPORTODIMETTARIABITATO", "LabelWARNINGDIMETTARIABITATO", "5", true},
                {31, "cxDBTextEditIMPORTODIMETTARIABITATO", "LabelWARNINGDIMETTARIABITATO", "6", false}};
    for (const auto& c : casi) {
      ASSERT_TRUE(f->selezionaVoce(c.voce));
      auto* e = figlio<QLineEdit>(f, c.editor);
      e->setText(QString::fromLatin1(c.ettari));
      f->cxDBTextEditExit(e);
      EXPECT_EQ(visibile(f, c.avviso)->isVisible(), c.mostrato) << c.voce << " " << c.ettari;
    }
    // A group node computes nothing.
    ASSERT_TRUE(f->selezionaVoce(2));
    premi(f, "SpeedButtonCALCOLA");
    EXPECT_EQ(totale(f), QStringLiteral("0,00 "));
  });
  EXPECT_TRUE(risultati().isEmpty());
}

TEST_P(Ingegneri, DallaParcellaEDiNuovo) {
  // Item 4 on 10,000.00 for new works, with 10 % urgency: 172.59 × 1.10.
  const bool importato = apri<TariffarioIngForm>([] { return feenotes::CallTariffario(2, 0, true, false); }, [](TariffarioIngForm* f) {
    ASSERT_TRUE(f->selezionaVoce(4));
    EXPECT_FALSE(visibile(f, "cxDBComboBoxPREZZI")->isVisible());
    EXPECT_EQ(figlio<QComboBox>(f, "cxDBComboBoxCONTABILITA")->currentText(), QStringLiteral("Nuove opere"));
    scrivi(f, "cxDBTextEditIMPORTOMISURACONTABILITA", QStringLiteral("10000"));
    premi(f, "cxDBCheckBoxURGENZA");
    EXPECT_TRUE(figlio<QDoubleSpinBox>(f, "cxDBSpinEditURGENZA")->isEnabled());
    figlio<QDoubleSpinBox>(f, "cxDBSpinEditURGENZA")->setValue(10);
    premi(f, "ButtonIMPORTA");
  });
  ASSERT_TRUE(importato);
  const tariffs::Record r = risultati();
  EXPECT_EQ(testoDi(r, "DESCRIZIONE1"), QStringLiteral("Classe 1ª - Misura e contabilità di costruzioni edilizie"));
  EXPECT_EQ(testoDi(r, "DESCRIZIONE2"), QStringLiteral("Nuove opere"));
  EXPECT_EQ(testoDi(r, "CALCOLI"), QStringLiteral("- 1,8397% di € 2.582,28\n- 1,6863% di € 7.417,72\n\nAumento per urgenza: 10%\n"));
  EXPECT_DOUBLE_EQ(r.value(QStringLiteral("URGENZA")).toDouble(), 10);
  EXPECT_TRUE(r.value(QStringLiteral("LOGIC2")).toBool());
  const qint64 riga = importa();
  EXPECT_DOUBLE_EQ(cent(lordo(riga)), 189.85);
  // The item's urgency changed since: the reopened line brings its own back.
  sistemaSql(QStringLiteral("UPDATE INGTARIFFE SET PERC2 = 0 WHERE IDUNICO = 4"));
  ASSERT_TRUE(modifica(riga, [](TariffarioIngForm* f) {
    EXPECT_EQ(f->voceCorrente(), 4);
    EXPECT_EQ(totale(f), QStringLiteral("189,85 "));
    premi(f, "ButtonIMPORTA");
  }));
  EXPECT_DOUBLE_EQ(risultati().value(QStringLiteral("TOTALE")).toDouble(), 189.85);
}

TEST_P(Ingegneri, RilievoRiapertoSullaTerzaVoce) {
  voci(30, {{"Rilievo tacheometrico"}, {"Rilievo celerimetrico", "", 0, 10}, {"Rilievo con strumenti di precisione", "", 0, 20}});
  valore("2.340.01.01", 100, 0);
  sistemaSql(QStringLiteral("UPDATE INGTARIFFE SET AMMCUR = '1:1000', CONDUZIONE = 'Pianura' WHERE IDUNICO = 30"));
  // 12 hectares at 100.00 on flat land at 1:1000, the third kind of survey (+20 %).
  esegui(0, true, false, [](TariffarioIngForm* f) {
    ASSERT_TRUE(f->selezionaVoce(30));
    auto* l = figlio<QListWidget>(f, "cxDBListBoxRILIEVITERRENI");
    l->setCurrentRow(2);
    Q_EMIT l->itemClicked(l->item(2));
    scrivi(f, "cxDBTextEditIMPORTODIMETTARITERRENO", QStringLiteral("12"));
    premi(f, "ButtonIMPORTA");
  });
  EXPECT_DOUBLE_EQ(risultati().value(QStringLiteral("TOTALE")).toDouble(), 1440);
  EXPECT_EQ(testoDi(risultati(), "CALCOLI"), QStringLiteral("12,00 ettari x 100,00\n\nVariazione in base al tipo di rilievo: 20%\n"));
  const qint64 riga = importa();
  ASSERT_TRUE(modifica(riga, [](TariffarioIngForm* f) {
    EXPECT_EQ(figlio<QListWidget>(f, "cxDBListBoxRILIEVITERRENI")->currentRow(), 2);
    EXPECT_EQ(f->nNum, 2);
    EXPECT_EQ(totale(f), QStringLiteral("1.440,00 "));
    premi(f, "ButtonIMPORTA");
  }));
}

TEST_P(Ingegneri, EsecuzioneParzialeRiaperta) {
  classePrima();
  ritorno(QStringLiteral("TIPO, TARIFFATIPO, DESCRIZIONE1, DESCRIZIONE2, IMPORTO1, LOGIC10, LOGIC11, LOGIC13, URGENZA"),
          {2, 12, QStringLiteral("Edifici residenziali"), QStringLiteral("Esecuzione non integrale"), 10000, true, true, true, 0});
  esegui(12, false, false, [](TariffarioIngForm* f) {
    auto* servizi = figlio<QListWidget>(f, "cxCheckListBoxESECUZIONENONINTEGRALE");
    ASSERT_EQ(servizi->count(), 4);
    for (int i = 0; i < 4; ++i) EXPECT_EQ(servizi->item(i)->checkState(), i == 2 ? Qt::Unchecked : Qt::Checked) << i;
    EXPECT_TRUE(servizi->isEnabled());
    // 800 × 0.7 × 1.25.
    EXPECT_EQ(totale(f), QStringLiteral("700,00 "));
    ASSERT_TRUE(f->selezionaVoce(13));
    ASSERT_TRUE(f->selezionaVoce(12));
    EXPECT_EQ(servizi->item(1)->checkState(), Qt::Checked);
    premi(f, "ButtonIMPORTA");
  });
  const tariffs::Record r = risultati();
  for (int n = 10; n <= 20; ++n) EXPECT_EQ(r.value(QStringLiteral("LOGIC%1").arg(n)).toBool(), n == 10 || n == 11 || n == 13) << n;
  EXPECT_DOUBLE_EQ(r.value(QStringLiteral("TOTALE")).toDouble(), 700);
}

TEST_P(Ingegneri, AggiornamentoPrezziRiaperto) {
  voci(23, {{"Aggiornamento prezzi classe I", "2.T01.01"}});
  // A synthetic point and rate (not the tariff's): 100 % up to 1.000,00.
  punto("2.T01.01", 1000);
  valore("2.T01.01.01", 0, 100);
  ritorno(QStringLiteral("TIPO, TARIFFATIPO, DESCRIZIONE1, DESCRIZIONE2, IMPORTO1, LOGIC1"),
          {2, 23, QStringLiteral("Aggiornamento prezzi classe I"), QStringLiteral("Semplici variazioni percentuali"), 10, true});
  esegui(23, false, false, [](TariffarioIngForm* f) {
    auto controlli = [f] {
      EXPECT_TRUE(visibile(f, "cxDBComboBoxPREZZI")->isVisible());
      EXPECT_FALSE(visibile(f, "cxDBComboBoxCONTABILITA")->isVisible());
      EXPECT_TRUE(visibile(f, "cxDBCheckBoxPROGPROF")->isVisible());
      EXPECT_FALSE(visibile(f, "cxDBCheckBoxINCARICATOSVOLOPERA")->isVisible());
      EXPECT_FALSE(visibile(f, "PanelREVISIONE")->isVisible());
      EXPECT_EQ(figlio<QComboBox>(f, "cxDBComboBoxPREZZI")->currentText(), QStringLiteral("Semplici variazioni percentuali"));
    };
    controlli();
    // 10,00 x 100 % x 20 % = 2,00, raised by 25 % for a project by another professional.
    EXPECT_EQ(totale(f), QStringLiteral("2,50 "));
    ASSERT_TRUE(f->selezionaVoce(24));
    EXPECT_TRUE(visibile(f, "PanelREVISIONE")->isVisible());
    EXPECT_TRUE(visibile(f, "cxDBComboBoxCONTABILITA")->isVisible());
    ASSERT_TRUE(f->selezionaVoce(23));
    controlli();
    premi(f, "SpeedButtonCALCOLA");
  });
  EXPECT_EQ(testoDi(risultati(), "DESCRIZIONE2"), QStringLiteral("Semplici variazioni percentuali"));
  EXPECT_TRUE(risultati().value(QStringLiteral("LOGIC1")).toBool());
}

TEST_P(Ingegneri, OgniPagina) {
  esegui(-1, true, true, [](TariffarioIngForm* f) {
    auto* pagine = figlio<QStackedWidget>(f, "PageControlTARIFFARIO");
    EXPECT_EQ(pagine->count(), 22);
    QSet<int> viste;
    for (int id = 1; id <= 41; ++id) {
      ASSERT_TRUE(f->selezionaVoce(id)) << id;
      if (viste.contains(pagine->currentIndex())) continue;
      viste.insert(pagine->currentIndex());
      prova::fotografa(f, pagine, QStringLiteral("ingegneri"));
    }
    EXPECT_EQ(viste.size(), 22);
  });
}

QUORLEN_SU_OGNI_MOTORE(Ingegneri);

}  // namespace
