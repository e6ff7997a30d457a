// The court-appraisal calculator driven as a user would, on the factory tables of
// D.M. 30 maggio 2002: the start texts, the warnings against an entry's fees and the
// value limits, the previous balance sheets, a fee on the factory brackets, and a
// line priced, imported and reopened.
#include "ProvaTariffari.h"

#include "feenotes/Ingressi.h"
#include "feenotes/RisultatiTariffa.h"
#include "tariffs/TariffarioGiudiziario.h"

#include <QCheckBox>
#include <QLabel>
#include <QListWidget>
#include <QSpinBox>
#include <QTableWidget>

using prova::cent;
using prova::figlio;
using prova::premi;
using prova::scrivi;
using prova::totale;
using tariffs::TariffarioGiudiziarioForm;

namespace {

// Adds to the shared fixture just the typed way to open this calculator. The tests are TEST_P, so
// each body runs once per parameter the suite is instantiated with.
class Giudiziario : public prova::ProvaCollegata {
 protected:
  // Hands the open form to azione, where a test does its checks, and returns what apri reports.
  // The opening lambda captures by value, so it holds its own copies of the three arguments.
  bool esegui5(qint64 id, bool nuovo, bool standAlone, std::function<void(TariffarioGiudiziarioForm*)> azione) {
    return apri<TariffarioGiudiziarioForm>([=] { return tariffs::EseguiTariffarioGiudiziario(id, nuovo, standAlone); }, azione);
  }
};

// Types into an edit and leaves it.
void esci(QWidget* f, const char* nome, const QString& testo) {
  // QLineEdit::setText does not emit editingFinished, so the signal is emitted by hand; without
  // it, whatever reacts to leaving the field would not run.
  auto* e = figlio<QLineEdit>(f, nome);
  e->setText(testo);
  Q_EMIT e->editingFinished();
}
void scegli(QWidget* f, const char* lista, const QString& voce) {
  auto* l = figlio<QListWidget>(f, lista);
  // Exactly one entry must match the whole text: a missing or a duplicated one fails here. The
  // ASSERT returns from this helper only, so the calling test goes on with the old selection.
  const auto trovate = l->findItems(voce, Qt::MatchExactly);
  ASSERT_EQ(trovate.size(), 1) << voce.toStdString();
  l->setCurrentItem(trovate.first());
  // Changing the current item in code emits no itemClicked, so the click is signalled separately,
  // after the selection is already in place.
  Q_EMIT l->itemClicked(trovate.first());
}
// isVisible is also false when a parent is hidden, for instance a page that is not the current
// one. Select the entry before expecting false, or the check passes for the wrong reason.
bool visibile(QWidget* f, const char* nome) { return figlio<QWidget>(f, nome)->isVisible(); }

// All the blocks share one open form, and what they type or select stays in it, so each block
// selects its own entry first. A failed ASSERT leaves the lambda and skips the blocks after it.
TEST_P(Giudiziario, PagineTestiEAvvisi) {
  esegui5(-1, true, true, [](TariffarioGiudiziarioForm* f) {
    EXPECT_FALSE(visibile(f, "ButtonIMPORTA"));
    auto* pagine = figlio<QStackedWidget>(f, "PageControlGIUDIZIARIO");
    EXPECT_EQ(pagine->count(), 29);
    // A group node: the empty page, no warnings panel.
    ASSERT_TRUE(f->selezionaVoce(2));
    EXPECT_EQ(pagine->currentIndex(), 0);
    EXPECT_FALSE(visibile(f, "PanelNOTE"));
    // Walks the form's own map from entry to page, so an entry added there is covered without
    // touching the test.
    for (int id : TariffarioGiudiziarioForm::PaginaDiVoce().keys()) {
      ASSERT_TRUE(f->selezionaVoce(id)) << id;
      EXPECT_EQ(pagine->currentIndex(), TariffarioGiudiziarioForm::PaginaDiVoce().value(id)) << id;
      prova::fotografa(f, pagine, QStringLiteral("giudiziario"));
    }
    // Start texts: item 25 in lower case, item 12 as it is.
    ASSERT_TRUE(f->selezionaVoce(25));
    EXPECT_EQ(figlio<QLineEdit>(f, "cxDBTextEditDESCRIZIONEMEDICOLEGALE")->text(), QStringLiteral("perizie medico-legali"));
    ASSERT_TRUE(f->selezionaVoce(12));
    EXPECT_EQ(figlio<QLineEdit>(f, "cxDBTextEditDESCRIZIONEAZIENDE")->text(),
              QStringLiteral("Valutazione di aziende, enti patrimoniali, situazioni aziendali"));

    // A fee under the entry's minimum (96.58) warns and stays.
    ASSERT_TRUE(f->selezionaVoce(7));
    esci(f, "cxDBTextEditPSICO", QStringLiteral("50"));
    EXPECT_TRUE(visibile(f, "PanelWARNINGPSICO"));
    EXPECT_EQ(figlio<QLabel>(f, "LabelWARNINGPSICO")->text(), QStringLiteral(" L'onorario minimo non deve essere inferiore a 96,58 Euro"));
    // The total is the typed 50, not raised to the minimum: the warning informs but does not
    // correct the fee.
    premi(f, "SpeedButtonCALCOLA");
    EXPECT_EQ(totale(f), QStringLiteral("50,00 "));
    esci(f, "cxDBTextEditPSICO", QStringLiteral("400"));
    EXPECT_EQ(figlio<QLabel>(f, "LabelWARNINGPSICO")->text(), QStringLiteral(" L'onorario massimo non deve essere superiore a 387,86 Euro"));
    // 200 lies between 96.58 and 387.86, so the panel left showing by the two earlier values has
    // to disappear.
    esci(f, "cxDBTextEditPSICO", QStringLiteral("200"));
    EXPECT_FALSE(visibile(f, "PanelWARNINGPSICO"));

    // Value limits: balance analysis at its limit and a cent above; the two kinds of avarie.
    ASSERT_TRUE(f->selezionaVoce(17));
    scegli(f, "cxDBListBoxEQUILIBRIO", QStringLiteral("Accertamento di equilibrio tecnico finanziario di gestioni previdenziali"));
    // The limit itself is accepted: 25822844,95 shows no panel, while 25822844,96 does. Amounts
    // are typed with a decimal comma and no thousands separator; the message prints both.
    esci(f, "cxDBTextEditEQUILIBRIO", QStringLiteral("25822844,95"));
    EXPECT_FALSE(visibile(f, "PanelEQUILIBRIO"));
    esci(f, "cxDBTextEditEQUILIBRIO", QStringLiteral("25822844,96"));
    EXPECT_TRUE(visibile(f, "PanelEQUILIBRIO"));
    EXPECT_EQ(figlio<QLabel>(f, "LabelEQUILIBRIO")->text(), QStringLiteral("L'importo massimo consentito è di Euro 25.822.844,95"));
    // Three previous balance sheets, then one.
    auto* numero = figlio<QSpinBox>(f, "cxDBSpinEditNUM");
    // The grid's rows follow the spin box in both directions. With 3, the last row is index 2 and
    // already has its text; going down to 1 removes the surplus rows.
    numero->setValue(3);
    EXPECT_EQ(f->cxGridBILANCIO->rowCount(), 3);
    EXPECT_EQ(f->cxGridBILANCIO->item(2, 0)->text(), QStringLiteral("Bilancio"));
    numero->setValue(1);
    EXPECT_EQ(f->cxGridBILANCIO->rowCount(), 1);
    ASSERT_TRUE(f->selezionaVoce(34));
    scegli(f, "cxDBListBoxAVARIE", QStringLiteral("Avarie comuni"));
    esci(f, "cxDBTextEditAVARIE", QStringLiteral("200000"));
    EXPECT_FALSE(visibile(f, "PanelAVARIE"));
    scegli(f, "cxDBListBoxAVARIE", QStringLiteral("Avarie particolari"));
    // The same 200000 passed for the other kind but exceeds the 103.291,38 of this one, so the
    // limit depends on the selected kind. The amount is entered again to have it checked against
    // the new selection.
    esci(f, "cxDBTextEditAVARIE", QStringLiteral("200000"));
    EXPECT_TRUE(visibile(f, "PanelAVARIE"));
    EXPECT_EQ(figlio<QLabel>(f, "LabelAVARIE")->text(), QStringLiteral("L'importo massimo consentito è di Euro 103.291,38"));

    // "Enti pubblici" hides the non-commercial option, whose tick stays.
    ASSERT_TRUE(f->selezionaVoce(13));
    // Ticked before the panel is hidden, so that the last check can tell hiding the option from
    // clearing it.
    premi(f, "cxDBCheckBox1");
    premi(f, "cxDBCheckBoxPUBBLICO");
    EXPECT_FALSE(visibile(f, "PanelCOMMERCIALE"));
    EXPECT_TRUE(figlio<QCheckBox>(f, "cxDBCheckBox1")->isChecked());
  });
}

// Follows one line through its whole path: priced and imported from the form, read back as a
// result record, turned into a document row, then reopened from a stored record.
TEST_P(Giudiziario, ScaglioniDiFabbricaImportatiERiaperti) {
  const qint64 doc = documento();
  // Art. 2 on 10,000.00: minimum 423.91, maximum 848.65 (the brackets' own test).
  const bool importato = apri<TariffarioGiudiziarioForm>([] { return feenotes::CallTariffario(5, 0, true, false); },
                                                         [](TariffarioGiudiziarioForm* f) {
                                                           ASSERT_TRUE(f->selezionaVoce(11));
                                                           scrivi(f, "cxDBTextEditAMM", QStringLiteral("10000"));
                                                           premi(f, "SpeedButtonCALCOLA");
                                                           EXPECT_EQ(figlio<QLineEdit>(f, "cxTextEditAMMONORAMIN")->text(), QStringLiteral("423,91"));
                                                           EXPECT_EQ(figlio<QLineEdit>(f, "cxTextEditAMMONORAMAX")->text(), QStringLiteral("848,65"));
                                                           // With both a minimum and a maximum computed, the
                                                           // total takes the maximum.
                                                           EXPECT_EQ(f->cxTextEditTOTALE->text(), QStringLiteral("848,65 "));
                                                           EXPECT_TRUE(f->cxTextEditTOTALE->isVisible());
                                                           premi(f, "ButtonIMPORTA");
                                                         });
  ASSERT_TRUE(importato);
  tariffs::Record r = risultati();
  EXPECT_EQ(r.value(QStringLiteral("TIPO")).toInt(), 5);
  EXPECT_EQ(r.value(QStringLiteral("TARIFFATIPO")).toInt(), 11);
  EXPECT_EQ(cent(r.value(QStringLiteral("TOTALE")).toDouble()), 848.65);
  // CALCOLI holds just the fee line with its closing newline; DESCRIZIONE puts the entry's text
  // before that same line.
  EXPECT_EQ(r.value(QStringLiteral("CALCOLI")).toString(), QStringLiteral("Onorario Euro: Minimo (423,91) Massimo (848,65)\n"));
  EXPECT_EQ(r.value(QStringLiteral("DESCRIZIONE")).toString(),
            QStringLiteral("Consulenza tecnica in materia amministrativa, contabile e fiscale\n"
                           "Onorario Euro: Minimo (423,91) Massimo (848,65)\n"));
  QString e;
  // A positive return is the id of the new row, which the next query needs, so the test stops
  // otherwise and prints the error text from e.
  const qint64 riga = feenotes::ImportaRisultatoTariffa(dati(), {doc, false}, feenotes::ingressi().risultati(), &e);
  ASSERT_GT(riga, 0) << e.toStdString();
  EXPECT_EQ(cent(valore(QStringLiteral("SELECT COMPENSOLORDO FROM DETTAGLI WHERE IDUNICO = ?"), {riga}).toDouble()), 848.65);

  // Reopened as the line editor hands it back: the stored value, the amount at once.
  sistemaSql(QStringLiteral("DELETE FROM RITORNATARIFFA"));
  // Becomes the table's only row. Its TIPO 5 and TARIFFATIPO 11 match the arguments of the
  // CallTariffario call below.
  sistemaSql(QStringLiteral("INSERT INTO RITORNATARIFFA (TIPO, TARIFFATIPO, DESCRIZIONE1, IMPORTO1, TOTALE) VALUES "
                            "(5, 11, 'Consulenza tecnica in materia amministrativa, contabile e fiscale', 10000, 848.65)"));
  QString mostrato;
  const bool riaperto = apri<TariffarioGiudiziarioForm>([] { return feenotes::CallTariffario(5, 11, false, false); },
                                                        [&mostrato](TariffarioGiudiziarioForm* f) {
                                                          EXPECT_EQ(f->voceCorrente(), 11);
                                                          // Read before any press of the calculate button, so
                                                          // the amount must come from opening the form. The
                                                          // string is captured by reference to be checked
                                                          // after the form closes.
                                                          mostrato = totale(f);
                                                          premi(f, "ButtonIMPORTA");
                                                        });
  ASSERT_TRUE(riaperto);
  EXPECT_EQ(mostrato, QStringLiteral("848,65 "));
  // Item 1 on the factory vacazioni: 14.68 + 2 × 8.15 = 30.98.
  esegui5(0, true, false, [](TariffarioGiudiziarioForm* f) {
    ASSERT_TRUE(f->selezionaVoce(1));
    EXPECT_EQ(figlio<QLineEdit>(f, "cxDBTextEditDESCRIZIONEVACAZIONE")->text(), QStringLiteral("onorari a vacazione"));
    // The 3 includes the first unit, the only one at 14.68; the other two cost 8.15 each. A flat 3
    // × 14.68 would give 44.04.
    scrivi(f, "cxDBTextEdit11", QStringLiteral("3"));
    premi(f, "SpeedButtonCALCOLA");
    EXPECT_EQ(totale(f), QStringLiteral("30,98 "));
  });
}

// TEST_P bodies do not run until their suite is instantiated, so this line has to stay with the
// fixture.
QUORLEN_SU_OGNI_MOTORE(Giudiziario);

}  // namespace
