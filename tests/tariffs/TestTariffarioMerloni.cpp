// The public-works calculator's phase marks: a design priced with them, imported into
// a fee note with its sister expense line and reopened with the stored marks. The
// factory tables ship no class codes, phase entries or coefficients, so a person
// cannot reach this through the window (tests/percorso works the calculator on the
// factory tables); the class column, the phase entries and the coefficients here are
// synthetic.
#include "ProvaTariffari.h"

#include "feenotes/Ingressi.h"
#include "feenotes/RigheSorelle.h"
#include "feenotes/RisultatiTariffa.h"
#include "platform/db/Query.h"
#include "platform/db/Table.h"
#include "tariffs/ServiziTariffari.h"
#include "tariffs/TariffarioMerloni.h"

#include <QCheckBox>
#include <QComboBox>
#include <QDoubleSpinBox>
#include <QListWidget>

using prova::cent;
using prova::figlio;
using prova::premi;
using prova::scrivi;
using prova::totale;
using tariffs::TariffarioMerloniForm;

namespace {

// Prices a preliminary design in the public-works window, imports the result into a fee note and
// reopens the stored line, checking amounts and phase marks on the way. SetUp adds the class code,
// phases and coefficients the price depends on, before a window opens. The one test then hands
// state along in order: ticked phases and a base amount become a result record, the record becomes
// a fee line and an expense line, and a hand-back record refills the window.
class LavoriPubblici : public prova::ProvaCollegata {
 protected:
  void SetUp() override {
    ProvaCollegata::SetUp();
    // A fatal failure or a skip in the base SetUp ends only that function, so it is tested here
    // before the tables are written.
    if (HasFatalFailure() || IsSkipped()) return;
    // Class I, category 05 (synthetic rows): p = 5 + 10^0 × A^0 = 6; two preliminary phases of shares 0.10 and 0.05.
    sistemaSql(QStringLiteral("UPDATE MERLONIVOCI SET CODTAB = '4.A1A.05' WHERE GRUPPO = 14"));
    int ordine = 0;
    for (auto [testo, codice] : {std::pair{"Relazione illustrativa", "4.B1P.01"}, {"Planimetria generale", "4.B1P.02"}})
      sistemaSql(QStringLiteral("INSERT INTO MERLONIVOCI (GRUPPO, ORDINE, DESCRIZIONE, CODTAB) VALUES (8, ?, ?, ?)"),
                 {++ordine, QString::fromLatin1(testo), QString::fromLatin1(codice)});
    // The category 05 comes last in the codes of the three coefficients but third in those of the
    // shares, where the phase's number is last.
    for (auto [codice, perc] : {std::pair{"4.A1A.01.05", 0.0}, {"4.A1A.02.05", 0.0}, {"4.A1A.03.05", 5.0}, {"4.B1P.05.01", 0.10},
                                {"4.B1P.05.02", 0.05}})
      sistemaSql(QStringLiteral("INSERT INTO MERLONITABELLE (CODICE, PERC) VALUES (?, ?)"), {QString::fromLatin1(codice), perc});
  }
};

TEST_P(LavoriPubblici, ProgettoImportatoERiaperto) {
  const bool importato = apri<TariffarioMerloniForm>([] { return feenotes::CallTariffario(4, 0, true, false); }, [](TariffarioMerloniForm* f) {
    ASSERT_TRUE(f->selezionaVoce(14));
    EXPECT_EQ(figlio<QLineEdit>(f, "cxDBTextEditDESCRIZIONEPROGDLLBASE")->text(),
              QStringLiteral("CAT. A - Prog. e D.LL. - Costruzioni informate a grande semplicità"));
    EXPECT_EQ(figlio<QListWidget>(f, "cxDBListBoxPROGDLLBASE")->currentRow(), 0);
    auto* importo = figlio<QLineEdit>(f, "cxDBTextEditIMPORTOPROGETTAZIONE");
    // The warning must go out between 25.822,83 and 25.822,84, and an amount of 0 warns too. Keep
    // 100000 last: it stays in the field and is the base of the calculation below.
    for (auto [testo, avviso] : {std::pair{"25822,83", true}, {"0", true}, {"25822,84", false}, {"100000", false}}) {
      importo->setText(QString::fromLatin1(testo));
      f->cxDBTextEditExit(importo);
      EXPECT_EQ(figlio<QWidget>(f, "LabelWARNINGPROGETTAZIONE")->isVisible(), avviso) << testo;
    }
    auto* preliminare = figlio<QListWidget>(f, "cxCheckListBoxCOSTRDMPROGPREL");
    ASSERT_EQ(preliminare->count(), 2);
    for (int i : {0, 1}) preliminare->item(i)->setCheckState(Qt::Checked);
    premi(f, "SpeedButtonCALCOLA");
    // 100.000,00 x 6 % x (0,10 + 0,05) = 900,00, plus flat expenses of 29,9784 %, 269,81.
    EXPECT_EQ(totale(f), QStringLiteral("1.169,81 "));
    premi(f, "ButtonIMPORTA");
  });
  ASSERT_TRUE(importato);
  const tariffs::Record r = risultati();
  EXPECT_EQ(r.value(QStringLiteral("TIPO")).toInt(), 4);
  // TOTALE holds the fee alone; the expenses travel in their own fields, from which the sister
  // line is made.
  EXPECT_DOUBLE_EQ(r.value(QStringLiteral("TOTALE")).toDouble(), 900);
  EXPECT_DOUBLE_EQ(cent(r.value(QStringLiteral("RIMBORSOSPESE1")).toDouble()), 269.81);
  EXPECT_EQ(r.value(QStringLiteral("DESCRIMBORSOSPESE1")).toString(),
            QStringLiteral("SPESE PER PROGETTAZIONE PRELIMINARE - D.M. 4 aprile 2001\n"
                           "Spese forfettarie su progetto preliminare : €. 900,00 x 29,9784% = €. 269,81\n"));
  // The preliminary phases are marked from LOGIC1 on, so rows 0 and 1 give LOGIC1 and LOGIC2.
  for (int n = 1; n <= 20; ++n) EXPECT_EQ(r.value(QStringLiteral("LOGIC%1").arg(n)).toBool(), n <= 2) << n;
  EXPECT_TRUE(r.value(QStringLiteral("CALCOLI")).toString().startsWith(QStringLiteral("PROGETTO PRELIMINARE - D.M. 4 aprile 2001\n")));
  QString e;
  const qint64 doc = documento();
  const qint64 riga = feenotes::ImportaRisultatoTariffa(dati(), {doc, false}, r, &e);
  ASSERT_GT(riga, 0) << e.toStdString();
  db::Query q(&dati());
  q.setSql(QStringLiteral("SELECT COMPENSOLORDO FROM DETTAGLI WHERE PARCELLA = ? ORDER BY ORDINE, IDUNICO"));
  q.addBind(doc);
  ASSERT_TRUE(q.open());
  QList<double> importi;
  // Rounded to the cent because the list is compared for exact equality, which also fixes the
  // order and the number of lines.
  for (; !q.eof(); q.next()) importi << cent(q.value(0).toDouble());
  EXPECT_EQ(importi, QList<double>({900, 269.81}));
  // "Modifica": the stored marks come back and the same amount shows.
  db::Table t;
  t.setSession(&dati());
  t.setTableName(QStringLiteral("DETTAGLI"));
  ASSERT_TRUE(t.open());
  ASSERT_TRUE(t.moveToKey(riga));
  // Must follow the move to the line and precede the opening below, which passes nuovo as false
  // and so starts from this record.
  feenotes::ingressi().ritornaTariffa(feenotes::RecordRitornoTariffa(t));
  apri<TariffarioMerloniForm>([] { return feenotes::CallTariffario(4, 14, false, false); }, [](TariffarioMerloniForm* f) {
    EXPECT_EQ(f->voceCorrente(), 14);
    auto* preliminare = figlio<QListWidget>(f, "cxCheckListBoxCOSTRDMPROGPREL");
    ASSERT_EQ(preliminare->count(), 2);
    EXPECT_EQ(preliminare->item(0)->checkState(), Qt::Checked);
    EXPECT_EQ(preliminare->item(1)->checkState(), Qt::Checked);
    // The expenses are part of the total again, although the note keeps them on a line of their
    // own.
    EXPECT_EQ(totale(f), QStringLiteral("1.169,81 "));
  });
}

QUORLEN_SU_OGNI_MOTORE(LavoriPubblici);

}  // namespace
