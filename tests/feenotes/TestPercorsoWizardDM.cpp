// The decree fee wizards as a studio reaches them on the demonstration archive, on
// the factory tables: from a new note's lines' pop-up ("Preleva da D.M. ..."), the
// work chosen in table Z-1, V typed, the services ticked in their phase's grid.
#include "PercorsoParcelle.h"

#include "feenotes/CostantiParcella.h"
#include "feenotes/Parcella.h"
#include "feenotes/gestione/WizardDM.h"
#include "shared/griglie/VistaGriglia.h"

#include <QDoubleSpinBox>
#include <QGroupBox>
#include <QLabel>
#include <QLineEdit>
#include <QTabWidget>
#include <QTableWidget>
#include <QTreeWidget>

namespace fn = feenotes;

namespace {

class PercorsoWizardDM : public prova::PercorsoParcelle {
 protected:
  fn::WizardDMForm* wizard() { return dynamic_cast<fn::WizardDMForm*>(u.finestra()); }
  // The work of table Z-1 whose text starts so, clicked.
  void scegliOpera(fn::WizardDMForm* w, const QString& inizio) {
    for (QTreeWidgetItemIterator i(w->TreeZ1); *i; ++i)
      if ((*i)->text(0).startsWith(inizio)) {
        ASSERT_TRUE(u.cliccaCella(w->TreeZ1, w->TreeZ1->indexFromItem(*i)));
        return;
      }
    FAIL() << inizio.toStdString();
  }
  // The tabs that hold `w` clicked, outermost first, so that it shows.
  void mostra(QWidget* w) {
    QList<std::pair<QTabWidget*, QWidget*>> schede;
    for (QWidget* figlio = w; figlio && figlio->parentWidget(); figlio = figlio->parentWidget())
      if (auto* t = qobject_cast<QTabWidget*>(figlio->parentWidget()->parentWidget()); t && t->indexOf(figlio) >= 0)
        schede.prepend({t, figlio});
    for (const auto& [t, pagina] : schede) {
      const int i = t->indexOf(pagina);
      if (t->currentIndex() != i) {
        ASSERT_TRUE(u.clicca(t->tabBar(), t->tabBar()->tabRect(i).center()));
      }
    }
  }
  // The service of that code ticked in its grid.
  void spunta(fn::WizardDMForm* w, const char* codice) {
    QTableWidget* t = w->grigliaDi(QString::fromLatin1(codice));
    ASSERT_NE(t, nullptr) << codice;
    mostra(t);
    const QModelIndex c = u.cella(t, QStringLiteral("Codice prestazione"), QString::fromLatin1(codice));
    ASSERT_TRUE(c.isValid()) << codice;
    ASSERT_TRUE(u.spuntaCella(t, t->model()->index(c.row(), 0)));
  }
  bool avanti() { return u.clicca(QStringLiteral("Avanti")); }
  int righe() { return leggi(QStringLiteral("SELECT COUNT(*) FROM DETTAGLI WHERE PARCELLA = ?"), {documento}).toInt(); }
};

}  // namespace

// D.M. 17/06/2016 on E.02: V 250.000, G 0,95, Qb.I.01 (0,09) + Qb.II.01 (0,23) = 0,3200,
// P 9,93145 %: CP = 250.000 × 9,9314 % × 0,95 × 0,32 = 7.547,90 on the line, with no
// reduction in 2016; the expenses at their ceiling of 25 % (V up to 1.000.000) make
// line 999. A second decree line closed with "Annulla" is not kept. On another note
// V 13.000.000 lowers the ceiling to 25 − 15 × 12/24 = 17,50 %, and 0 % writes no
// expense line and asks nothing.
TEST_P(PercorsoWizardDM, Decreto2016ConSpese) {
  fn::ParcellaForm* f = nuovaParcella();
  ASSERT_NE(f, nullptr) << messaggi();
  u.quandoAppare(
      [=, this] {
        fn::WizardDMForm* w = wizard();
        ASSERT_NE(w, nullptr);
        EXPECT_TRUE(w->windowTitle().endsWith(QStringLiteral("per opere pubbliche - DM 17/06/2016")));
        scegliOpera(w, QStringLiteral("E.02 "));
        ASSERT_TRUE(avanti());
        ASSERT_TRUE(u.compila(QStringLiteral("Valore dell'opera:"), QStringLiteral("250000")));
        ASSERT_TRUE(avanti());
        spunta(w, "Qb.I.01");
        spunta(w, "Qb.II.01");
        EXPECT_EQ(w->EditTOTALEQ->text(), QStringLiteral("0,3200"));
        ASSERT_TRUE(avanti());
        ASSERT_TRUE(avanti());
        EXPECT_FALSE(w->GroupRIDUZIONE->isVisible());
        EXPECT_EQ(w->SpinEditSPESE->value(), 25.0);
        EXPECT_EQ(w->LabelMASSIMOSPESE->text(), QStringLiteral("% (max. 25,00%)"));
        u.fotografa(QStringLiteral("wizard-dm2016-riepilogo-") + motore());
        u.clicca(QStringLiteral("Fine"));
      },
      QStringLiteral("DM 17/06/2016"));
  ASSERT_TRUE(voceRighe(f, QStringLiteral("Preleva da D.M. 17/06/2016")));
  ASSERT_TRUE(u.attendiRisposte(20000)) << messaggi();
  const qint64 r = leggi(QStringLiteral("SELECT IDUNICO FROM DETTAGLI WHERE PARCELLA = ? AND TIPO = ?"),
                         {documento, int(fn::CodiceTariffa::DM17062016)})
                       .toLongLong();
  ASSERT_GT(r, 0);
  EXPECT_EQ(shared::Arrotonda(2, leggi(QStringLiteral("SELECT COMPENSOLORDO FROM DETTAGLI WHERE IDUNICO = ?"), {r}).toDouble()),
            7547.90);
  EXPECT_EQ(leggi(QStringLiteral("SELECT DESCRIZIONE FROM DETTAGLI WHERE PARCELLA = ? AND ORDINE = 999"), {documento}),
            QStringLiteral("Spese forfettarie di cui all'art. 5. del D.M. 17/06/2016 pari al 25%"));
  EXPECT_EQ(shared::Arrotonda(2, leggi(QStringLiteral("SELECT ALIQUOTACONGLOBAMENTO FROM FATTURE WHERE IDUNICO = ?"), {documento})
                                     .toDouble()),
            25.0);

  const int prima = righe();
  u.quandoAppare([=, this] { u.clicca(QStringLiteral("Annulla")); }, QStringLiteral("DM 17/06/2016"));
  ASSERT_TRUE(voceRighe(f, QStringLiteral("Preleva da D.M. 17/06/2016")));
  ASSERT_TRUE(u.attendiRisposte()) << messaggi();
  EXPECT_EQ(righe(), prima);

  ASSERT_TRUE(u.clicca(QStringLiteral("Torna al registro parcelle emesse")));
  ASSERT_TRUE(u.attendiRisposte()) << messaggi();
  f = nuovaParcella();
  ASSERT_NE(f, nullptr) << messaggi();
  u.quandoAppare(
      [=, this] {
        fn::WizardDMForm* w = wizard();
        ASSERT_NE(w, nullptr);
        scegliOpera(w, QStringLiteral("E.02 "));
        ASSERT_TRUE(avanti());
        ASSERT_TRUE(u.compila(QStringLiteral("Valore dell'opera:"), QStringLiteral("13.000.000")));
        ASSERT_TRUE(avanti());
        spunta(w, "Qb.I.01");
        ASSERT_TRUE(avanti());
        ASSERT_TRUE(avanti());
        EXPECT_EQ(w->SpinEditSPESE->maximum(), 17.5);
        ASSERT_TRUE(u.compila(w->SpinEditSPESE, QStringLiteral("0")));
        EXPECT_EQ(w->SpinEditSPESE->value(), 0.0);
        u.clicca(QStringLiteral("Fine"));
      },
      QStringLiteral("DM 17/06/2016"));
  const int messaggiPrima = int(u.messaggi().size());
  ASSERT_TRUE(voceRighe(f, QStringLiteral("Preleva da D.M. 17/06/2016")));
  ASSERT_TRUE(u.attendiRisposte(20000)) << messaggi();
  EXPECT_EQ(u.messaggi().size(), messaggiPrima) << messaggi();
  EXPECT_GT(leggi(QStringLiteral("SELECT COUNT(*) FROM DETTAGLI WHERE PARCELLA = ? AND TIPO = ?"),
                  {documento, int(fn::CodiceTariffa::DM17062016)})
                .toInt(),
            0);
  EXPECT_EQ(leggi(QStringLiteral("SELECT COUNT(*) FROM DETTAGLI WHERE PARCELLA = ? AND ORDINE = 999"), {documento}).toInt(), 0);
}

QUORLEN_SU_OGNI_MOTORE(PercorsoWizardDM);
