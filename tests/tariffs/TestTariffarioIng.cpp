// The engineers' and architects' calculator on entries, points, values and rates the
// factory tables do not ship (what the factory tables allow is walked through the main
// window by the user's path tests): the partial services and their restore, the
// entries that carry their own amount or label, a survey reopened on its third kind,
// the price update reopened. The rows added here are synthetic.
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

using prova::figlio;
using prova::premi;
using prova::scrivi;
using prova::totale;
using tariffs::TariffarioIngForm;

namespace {

// Seeds synthetic entries, brackets and rates in the system tables, drives the engineers'
// calculator through its widgets and handlers, then compares the totals shown and the result
// record left behind. The fixture's helpers prepare the window's two inputs: the tariff rows, and
// the hand-back record a reopened line starts from, written directly or taken from a stored
// fee-note line. Both must be in place before the window opens. The survey test goes the full way
// round: calculate, import into a fee note, reopen.
class Ingegneri : public prova::ProvaCollegata {
 protected:
  // azione receives the open form, so checks on widgets belong inside it and checks on the stored
  // record after this call. The tests pass id 0 with nuovo true and pick the item in the window,
  // or the item's number with nuovo false to reopen it from the hand-back record.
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
  // Replaces the entries under one key and numbers them from 1. Without the deletion, rows already
  // under that key would mix with the new ones and shift the row numbers the tests select. An
  // empty list just clears the key.
  void voci(int chiave, std::initializer_list<Voce> elenco) {
    sistemaSql(QStringLiteral("DELETE FROM INGVOCI WHERE VOCE = ?"), {chiave});
    int ordine = 0;
    for (const Voce& v : elenco)
      sistemaSql(QStringLiteral("INSERT INTO INGVOCI (VOCE, ORDINE, DESCRIZIONE, CODTAB, IMPORTO1, PERC) VALUES (?, ?, ?, ?, ?, ?)"),
                 {chiave, ++ordine, QString::fromUtf8(v.testo), QString::fromLatin1(v.codtab), v.importo1, v.perc});
  }
  // Adds a row and deletes nothing, unlike voci. The matching rate's code extends the point's code
  // by one part: the point at 2.110.01 goes with the rate at 2.110.01.01.
  void punto(const char* codice, double numero) {
    sistemaSql(QStringLiteral("INSERT INTO INGMISURE (CODICE, NUMERO) VALUES (?, ?)"), {QString::fromLatin1(codice), numero});
  }
  // The callers fill either imp1, a unit amount, or perc, and leave the other at 0. The scale of
  // perc depends on the row: 8 means 8 %, while a service's share is a plain factor such as 0.1.
  void valore(const char* codice, double imp1, double perc) {
    sistemaSql(QStringLiteral("INSERT INTO INGTABELLE (CODICE, IMP1, PERC) VALUES (?, ?, ?)"),
               {QString::fromLatin1(codice), imp1, perc});
  }
  // Class I on 10,000.00 at 8 % with four partial services of shares 0.1 to 0.4.
  void classePrima() {
    voci(12, {{"Edifici residenziali", "2.110.01"}});
    // The partial services live in the same table as the class entries, under the item's number
    // with its sign changed.
    voci(-12, {{"Progetto di massima", "2.B10.01"}, {"Progetto esecutivo", "2.B10.02"}, {"Direzione lavori", "2.B10.03"},
               {"Liquidazione", "2.B10.04"}});
    punto("2.110.01", 10000);
    valore("2.110.01.01", 0, 8);
    // The service's own number comes last in the code of its share: the service 2.B10.04 finds its
    // 0.4 at 2.B10.01.04.
    for (auto [c, s] : {std::pair{"2.B10.01.01", 0.1}, {"2.B10.01.02", 0.2}, {"2.B10.01.03", 0.3}, {"2.B10.01.04", 0.4}})
      valore(c, 0, s);
  }
  // Leaves exactly one hand-back record, whatever was there before. The placeholders are counted
  // from valori, so campi must name as many columns, in the same order; a column left out keeps
  // the table's default.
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
    // The hand-back record is built from the table's current row, so the move has to come first.
    // EXPECT is used because gtest's ASSERT macros do not compile in a function that returns a
    // value; after a failure here the code runs on.
    EXPECT_TRUE(t.moveToKey(riga));
    feenotes::ingressi().ritornaTariffa(feenotes::RecordRitornoTariffa(t));
    const qint64 voce = t.value(QStringLiteral("TARIFFATIPO")).toLongLong();
    return apri<TariffarioIngForm>([voce] { return feenotes::CallTariffario(2, voce, false, false); }, azione);
  }
  qint64 importa() {
    QString e;
    // Takes the result record the calculator last wrote, so the window must have been worked
    // before this call. The key returned is what modifica needs to find the line again.
    const qint64 riga = feenotes::ImportaRisultatoTariffa(dati(), {documento(), false}, feenotes::ingressi().risultati(), &e);
    EXPECT_GT(riga, 0) << e.toStdString();
    return riga;
  }
};

// Only finds the widget by name; whether it is visible is for the caller to ask.
QWidget* visibile(QWidget* f, const char* nome) { return figlio<QWidget>(f, nome); }
QString testoDi(const tariffs::Record& r, const char* c) { return r.value(QString::fromLatin1(c)).toString(); }

// Class I with partial services (not shipped): the line's text is the class's first
// entry; services 0 and 3 ticked on 10.000,00 at 8 %: (0,1 + 0,4) x 1,5 x 800 x 1,25.
TEST_P(Ingegneri, ClasseDiOpereNuova) {
  classePrima();
  esegui(0, true, false, [](TariffarioIngForm* f) {
    ASSERT_TRUE(f->selezionaVoce(12));
    EXPECT_EQ(figlio<QLineEdit>(f, "cxDBTextEditDESCRIZIONEPRESTAZIONIESECUZIONE")->text(), QStringLiteral("Edifici residenziali"));
    auto* opera = figlio<QComboBox>(f, "cxDBComboBoxDESCRIZIONE2");
    auto* servizi = figlio<QListWidget>(f, "cxCheckListBoxESECUZIONENONINTEGRALE");
    ASSERT_EQ(servizi->count(), 4);
    opera->setCurrentIndex(1);
    // Qt emits activated only for a user's choice, not for setCurrentIndex, so the test calls the
    // change handler itself.
    f->cxDBComboBoxDESCRIZIONE2PropertiesChange();
    for (int i : {0, 3}) servizi->item(i)->setCheckState(Qt::Checked);
    auto* importo = figlio<QLineEdit>(f, "cxDBTextEditIMPORTOCOSTRUZIONI");
    importo->setText(QStringLiteral("10000"));
    // setText moves no focus and emits no editingFinished, so the exit handler is called by hand
    // to have the amount taken in.
    f->cxDBTextEditExit(importo);
    premi(f, "SpeedButtonCALCOLA");
    EXPECT_EQ(totale(f), QStringLiteral("750,00 "));
  });
  const tariffs::Record r = risultati();
  EXPECT_EQ(r.value(QStringLiteral("TIPO")).toInt(), 2);
  EXPECT_EQ(r.value(QStringLiteral("TARIFFATIPO")).toInt(), 12);
  EXPECT_DOUBLE_EQ(r.value(QStringLiteral("TOTALE")).toDouble(), 750);
  EXPECT_EQ(testoDi(r, "DESCRIZIONE2"), QStringLiteral("Esecuzione non integrale"));
  // Service row i is kept in LOGIC(10 + i), so rows 0 and 3 give LOGIC10 and LOGIC13. The loop
  // also checks that the other marks up to LOGIC20 stay off; a null reads as false.
  for (int n = 10; n <= 20; ++n)
    EXPECT_EQ(r.value(QStringLiteral("LOGIC%1").arg(n)).toBool(), n == 10 || n == 13) << n;
  EXPECT_EQ(testoDi(r, "CALCOLI").split(QLatin1Char('\n')).first(), QStringLiteral("Progetto di massima: "));
}

// Entries the factory lists lack: the certificates' own amount, and the industrial
// plants' inventory, whose amount is the estimated value and whose rented goods swap
// the two amounts; the surveys' hectare warnings, which need an entry with a rate.
TEST_P(Ingegneri, ControlliCheSeguonoLaVoce) {
  voci(11, {{"Spese"}, {"Rilascio di certificati", "", 25}});
  voci(27, {{"Inventari e consegne di beni rustici"}, {"Inventari di impianti industriali"}});
  voci(30, {{"Rilievo celerimetrico", "", 5}});
  voci(31, {{"Rilievo di abitato", "", 5}});
  esegui(0, true, true, [](TariffarioIngForm* f) {
    ASSERT_TRUE(f->selezionaVoce(11));
    auto* lista = figlio<QListWidget>(f, "cxDBListBoxONORARIDISCREZIONE");
    ASSERT_EQ(lista->count(), 2);
    lista->setCurrentRow(1);
    // setCurrentRow does not emit itemClicked, so the signal is sent by hand. The click has to
    // copy the entry's first rate, 25, into the amount field.
    Q_EMIT lista->itemClicked(lista->item(1));
    EXPECT_EQ(figlio<QLineEdit>(f, "cxDBTextEditIMPORTODISCREZIONE")->text(), QStringLiteral("25,00"));
    ASSERT_TRUE(f->selezionaVoce(27));
    auto* inventari = figlio<QListWidget>(f, "cxDBListBoxINVENTARIBENIRUSTICI");
    inventari->setCurrentRow(1);
    f->cxDBListBoxClick(inventari);
    EXPECT_EQ(figlio<QLabel>(f, "cxLabelSUPETTARI")->text(), QStringLiteral(" Importo di stima del bene:"));
    premi(f, "cxDBCheckBoxBENIAFFITTO");
    EXPECT_FALSE(figlio<QWidget>(f, "cxDBTextEditIMPORTOSTIMABENE")->isEnabled());
    // The second press unticks the box, which must give the estimated value's field back to the
    // user.
    premi(f, "cxDBCheckBoxBENIAFFITTO");
    EXPECT_TRUE(figlio<QWidget>(f, "cxDBTextEditIMPORTOSTIMABENE")->isEnabled());
    // The hectare warnings of the surveys, on entries with a first rate.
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
    // The cases stand on both sides of each limit: item 30 warns at 10 hectares and no longer at
    // 11, item 31 at 5 and no longer at 6.
    for (const auto& c : casi) {
      // isVisible is true only when the widget's parents are visible too, so the item's own page
      // must be showing before its warning is checked.
      ASSERT_TRUE(f->selezionaVoce(c.voce));
      auto* e = figlio<QLineEdit>(f, c.editor);
      e->setText(QString::fromLatin1(c.ettari));
      f->cxDBTextEditExit(e);
      EXPECT_EQ(visibile(f, c.avviso)->isVisible(), c.mostrato) << c.voce << " " << c.ettari;
    }
  });
}

TEST_P(Ingegneri, RilievoRiapertoSullaTerzaVoce) {
  voci(30, {{"Rilievo tacheometrico"}, {"Rilievo celerimetrico", "", 0, 10}, {"Rilievo con strumenti di precisione", "", 0, 20}});
  valore("2.340.01.01", 100, 0);
  // The scale and the kind of land are set on the item's stored row, before the window opens, and
  // not through its controls.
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
  // 12 x 100,00 = 1.200,00, and the third entry's 20 % adds 240,00.
  EXPECT_DOUBLE_EQ(risultati().value(QStringLiteral("TOTALE")).toDouble(), 1440);
  EXPECT_EQ(testoDi(risultati(), "CALCOLI"), QStringLiteral("12,00 ettari x 100,00\n\nVariazione in base al tipo di rilievo: 20%\n"));
  const qint64 riga = importa();
  ASSERT_TRUE(modifica(riga, [](TariffarioIngForm* f) {
    // The hand-back record must lead to the third entry, row 2 counted from zero. The total is
    // compared before a button is pressed, so reopening alone has to bring it back.
    EXPECT_EQ(figlio<QListWidget>(f, "cxDBListBoxRILIEVITERRENI")->currentRow(), 2);
    EXPECT_EQ(f->nNum, 2);
    EXPECT_EQ(totale(f), QStringLiteral("1.440,00 "));
    premi(f, "ButtonIMPORTA");
  }));
}

TEST_P(Ingegneri, EsecuzioneParzialeRiaperta) {
  classePrima();
  // LOGIC12 is left out on purpose: the gap at row 2 shows that the marks return to their own rows
  // and are not just counted from the top.
  ritorno(QStringLiteral("TIPO, TARIFFATIPO, DESCRIZIONE1, DESCRIZIONE2, IMPORTO1, LOGIC10, LOGIC11, LOGIC13, URGENZA"),
          {2, 12, QStringLiteral("Edifici residenziali"), QStringLiteral("Esecuzione non integrale"), 10000, true, true, true, 0});
  esegui(12, false, false, [](TariffarioIngForm* f) {
    auto* servizi = figlio<QListWidget>(f, "cxCheckListBoxESECUZIONENONINTEGRALE");
    ASSERT_EQ(servizi->count(), 4);
    for (int i = 0; i < 4; ++i) EXPECT_EQ(servizi->item(i)->checkState(), i == 2 ? Qt::Unchecked : Qt::Checked) << i;
    EXPECT_TRUE(servizi->isEnabled());
    // 800 × 0.7 × 1.25.
    EXPECT_EQ(totale(f), QStringLiteral("700,00 "));
    // Going to another item and back must not lose the restored marks; row 1 stands for them here.
    ASSERT_TRUE(f->selezionaVoce(13));
    ASSERT_TRUE(f->selezionaVoce(12));
    EXPECT_EQ(servizi->item(1)->checkState(), Qt::Checked);
    premi(f, "ButtonIMPORTA");
  });
  const tariffs::Record r = risultati();
  // The import must write back the same three marks it was given, including the gap at LOGIC12.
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
    // Run twice, after the reopening and after the return from item 24, so that both ways of
    // reaching item 23 must show the same controls.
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
    // Item 24 shows the revision panel and the accounting box that item 23 hides, so the return
    // has something to undo.
    ASSERT_TRUE(f->selezionaVoce(24));
    EXPECT_TRUE(visibile(f, "PanelREVISIONE")->isVisible());
    EXPECT_TRUE(visibile(f, "cxDBComboBoxCONTABILITA")->isVisible());
    ASSERT_TRUE(f->selezionaVoce(23));
    controlli();
    premi(f, "SpeedButtonCALCOLA");
  });
  // The choice and the mark came in with the hand-back record and were not touched in the window;
  // they must still reach the results after the change of item.
  EXPECT_EQ(testoDi(risultati(), "DESCRIZIONE2"), QStringLiteral("Semplici variazioni percentuali"));
  EXPECT_TRUE(risultati().value(QStringLiteral("LOGIC1")).toBool());
}

// A TEST_P body runs only when its suite is instantiated with parameters; here they are the
// database engines.
QUORLEN_SU_OGNI_MOTORE(Ingegneri);

}  // namespace
