// The decree fee wizards as a studio reaches them on the demonstration archive, on
// the factory tables: from a new note's lines' pop-up ("Preleva da D.M. ..."), the
// work chosen in table Z-1, V typed, the services ticked in their phase's grid.
#include "PercorsoWizardDM.h"

#include "feenotes/CostantiParcella.h"
#include "feenotes/Parcella.h"
#include "shared/griglie/VistaGriglia.h"

#include <QCheckBox>
#include <QDoubleSpinBox>
#include <QGroupBox>
#include <QLabel>
#include <QLineEdit>
#include <QTableWidget>

namespace fn = feenotes;

namespace {

class PercorsoWizardDM : public prova::ConWizardDM {
 protected:
  // The note's line of that decree, 0 when there is none.
  qint64 rigaDecreto(fn::CodiceTariffa codice) {
    return leggi(QStringLiteral("SELECT MIN(IDUNICO) FROM DETTAGLI WHERE PARCELLA = ? AND TIPO = ?"), {documento, int(codice)})
        .toLongLong();
  }
  double importoRiga(qint64 r, const char* c) { return shared::Arrotonda(2, campoRiga(r, c).toDouble()); }
  QString campoRiga(qint64 r, const char* c) {
    return leggi(QStringLiteral("SELECT ") + QLatin1String(c) + QStringLiteral(" FROM DETTAGLI WHERE IDUNICO = ?"), {r});
  }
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
  ASSERT_TRUE(calcola(f, QStringLiteral("17/06/2016"), [=, this] {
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
  })) << messaggi();
  const qint64 r = rigaDecreto(fn::CodiceTariffa::DM17062016);
  ASSERT_GT(r, 0);
  EXPECT_EQ(importoRiga(r, "COMPENSOLORDO"), 7547.90);
  EXPECT_EQ(leggi(QStringLiteral("SELECT DESCRIZIONE FROM DETTAGLI WHERE PARCELLA = ? AND ORDINE = 999"), {documento}),
            QStringLiteral("Spese forfettarie di cui all'art. 5. del D.M. 17/06/2016 pari al 25%"));
  EXPECT_EQ(shared::Arrotonda(2, leggi(QStringLiteral("SELECT ALIQUOTACONGLOBAMENTO FROM FATTURE WHERE IDUNICO = ?"), {documento})
                                     .toDouble()),
            25.0);

  const int prima = righe();
  ASSERT_TRUE(calcola(f, QStringLiteral("17/06/2016"), [=, this] { u.clicca(QStringLiteral("Annulla")); })) << messaggi();
  EXPECT_EQ(righe(), prima);

  ASSERT_TRUE(u.clicca(QStringLiteral("Torna al registro parcelle emesse")));
  ASSERT_TRUE(u.attendiRisposte()) << messaggi();
  f = nuovaParcella();
  ASSERT_NE(f, nullptr) << messaggi();
  const int messaggiPrima = int(u.messaggi().size());
  ASSERT_TRUE(calcola(f, QStringLiteral("17/06/2016"), [=, this] {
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
  })) << messaggi();
  EXPECT_EQ(u.messaggi().size(), messaggiPrima) << messaggi();
  EXPECT_GT(rigaDecreto(fn::CodiceTariffa::DM17062016), 0);
  EXPECT_EQ(leggi(QStringLiteral("SELECT COUNT(*) FROM DETTAGLI WHERE PARCELLA = ? AND ORDINE = 999"), {documento}).toInt(), 0);
}

// D.M. 143/2013 on E.02: V 250.000, G 0,95, Qb.I.01 (0,09) + Qb.II.01 (0,23) = 0,3200,
// P 9,93145 %, CP 250.000 × 9,9314 % × 0,95 × 0,32 = 7.547,90; the 30 % reduction takes
// 2.264,37 and leaves 5.283,53 on the line. Each page refuses to go on without its
// choice; P is floored at V 25.000 (20,4110 for V 10.000). The APE service with 2
// further fulfilments counts 3 × 0,03 = 0,09 (0,4100 in all), halved with its box
// (0,3650). Reopened from the line's detail ("Modifica"): the parameters page, the
// same services, no way back to the destination; "Annulla" keeps the line.
TEST_P(PercorsoWizardDM, Decreto2013ConRiduzione) {
  fn::ParcellaForm* f = nuovaParcella();
  ASSERT_NE(f, nullptr) << messaggi();
  ASSERT_TRUE(calcola(f, QStringLiteral("143/2013"), [=, this] {
    fn::WizardDMForm* w = wizard();
    ASSERT_NE(w, nullptr);
    EXPECT_EQ(w->PageControlMAIN->currentIndex(), fn::WizardDMForm::TavolaZ1);
    EXPECT_FALSE(w->ButtonINDIETRO->isEnabled());
    u.fotografa(QStringLiteral("wizard-dm-z1-") + motore());
    scegliOpera(w, QStringLiteral("EDILIZIA"));
    avantiRifiutato(QStringLiteral("Per proseguire è necessario selezionare una destinazione funzionale valida"));
    scegliOpera(w, QStringLiteral("E.02 "));
    ASSERT_TRUE(avanti());
    ASSERT_EQ(w->PageControlMAIN->currentIndex(), fn::WizardDMForm::ParametriVPG);
    EXPECT_EQ(w->EditTEMPN5->text(), QStringLiteral("0,95"));
    EXPECT_FALSE(w->EditTEMPI1->isVisible());
    avantiRifiutato(QStringLiteral("Per proseguire inserire i valori per il Parametro V ed il Parametro G"));
    ASSERT_TRUE(u.compila(QStringLiteral("Valore dell'opera:"), QStringLiteral("10000"), false));
    EXPECT_EQ(w->EditTEMPN29->text(), QStringLiteral("20,4110"));
    ASSERT_TRUE(u.compila(QStringLiteral("Valore dell'opera:"), QStringLiteral("250.000"), false));
    EXPECT_EQ(w->EditTEMPN29->text(), QStringLiteral("9,9314"));
    ASSERT_TRUE(avanti());
    ASSERT_EQ(w->PageControlMAIN->currentIndex(), fn::WizardDMForm::ParametriQ);
    avantiRifiutato(QStringLiteral("Per proseguire è necessario selezionare almeno una prestazione"));
    spunta(w, "Qb.I.01");
    spunta(w, "Qb.II.01");
    EXPECT_EQ(w->EditTOTALEQ->text(), QStringLiteral("0,3200"));
    spunta(w, "Qd.I.05");
    ASSERT_TRUE(w->CheckBoxLOGIC6->isEnabled());
    ulteriori(w, "Qd.I.05", 2);
    EXPECT_EQ(w->EditTOTALEQ->text(), QStringLiteral("0,4100"));
    ASSERT_TRUE(u.clicca(w->CheckBoxLOGIC6));
    EXPECT_EQ(w->EditTOTALEQ->text(), QStringLiteral("0,3650"));
    u.fotografa(QStringLiteral("wizard-dm-q-") + motore());
    ASSERT_TRUE(u.clicca(w->CheckBoxLOGIC6));
    spunta(w, "Qd.I.05");
    EXPECT_FALSE(w->CheckBoxLOGIC6->isEnabled());
    EXPECT_EQ(w->EditTOTALEQ->text(), QStringLiteral("0,3200"));
    ASSERT_TRUE(avanti());
    ASSERT_EQ(w->PageControlMAIN->currentIndex(), fn::WizardDMForm::GrigliaRiepilogo);
    EXPECT_EQ(w->GridRIEPILOGO->rowCount(), 2);
    ASSERT_TRUE(avanti());
    ASSERT_EQ(w->PageControlMAIN->currentIndex(), fn::WizardDMForm::Riepilogo);
    EXPECT_FALSE(w->GroupSPESE->isVisible());
    ASSERT_TRUE(u.clicca(QStringLiteral("Riduzione del 30% sul compenso")));
    EXPECT_EQ(w->EditTEMPN8->text(), QStringLiteral("2.264,37"));
    EXPECT_EQ(w->EditTEMPN7->text(), QStringLiteral("5.283,53"));
    u.fotografa(QStringLiteral("wizard-dm-riepilogo-") + motore());
    u.clicca(QStringLiteral("Fine"));
  })) << messaggi();
  const qint64 r = rigaDecreto(fn::CodiceTariffa::DM1432013);
  ASSERT_GT(r, 0);
  EXPECT_EQ(importoRiga(r, "COMPENSOLORDO"), 5283.53);
  EXPECT_EQ(importoRiga(r, "TEMPN6"), 7547.90);
  EXPECT_EQ(importoRiga(r, "TEMPN8"), 2264.37);
  EXPECT_EQ(campoRiga(r, "TEMPN29").toDouble(), 9.9314);
  const QString testo = campoRiga(r, "DESCRIZIONE");
  EXPECT_TRUE(testo.startsWith(QStringLiteral("E.02 - "))) << testo.toStdString();
  // 0,09 × 9,93145 % × 250.000 × 0,95 = 2.122,85.
  EXPECT_TRUE(testo.contains(QStringLiteral("Qb.I.01 - Relazioni, planimetrie, elaborati grafici = 2.122,85 €")))
      << testo.toStdString();
  EXPECT_TRUE(testo.contains(QStringLiteral("Totale Q = 0,0900 + 0,2300 = 0,3200")));
  EXPECT_TRUE(testo.contains(QStringLiteral("Totale CP = 250.000,00 € x 9,9314% x 0,95 x 0,3200 = 7.547,90 €")));
  EXPECT_TRUE(testo.contains(QStringLiteral(" = 7.547,90 € - 2.264,37 € = 5.283,53 €")));
  const QStringList scelta = campoRiga(r, "IDPRESTAZIONISELEZIO").split(QStringLiteral("\r\n"));
  ASSERT_EQ(scelta.size(), 4);  // destination, two services, the final line end
  EXPECT_EQ(scelta[0], QStringLiteral("10"));  // E.02's row in table Z-1
  EXPECT_TRUE(scelta[3].isEmpty());

  // The decree line, after the note's own empty one.
  QAbstractItemView* g = f->GridDETTAGLI;
  ASSERT_EQ(g->model()->rowCount(), 2);
  u.quandoAppare(
      [=, this] {
        u.quandoAppare(
            [=, this] {
              fn::WizardDMForm* w = wizard();
              ASSERT_NE(w, nullptr);
              EXPECT_TRUE(w->lModifica);
              EXPECT_EQ(w->PageControlMAIN->currentIndex(), fn::WizardDMForm::ParametriVPG);
              EXPECT_EQ(w->EditTEMPN3->text(), QStringLiteral("250.000,00"));
              EXPECT_FALSE(w->ButtonINDIETRO->isEnabled());
              ASSERT_TRUE(avanti());
              EXPECT_EQ(w->EditTOTALEQ->text(), QStringLiteral("0,3200"));
              ASSERT_TRUE(u.clicca(QStringLiteral("Indietro")));
              EXPECT_EQ(w->PageControlMAIN->currentIndex(), fn::WizardDMForm::ParametriVPG);
              EXPECT_FALSE(w->ButtonINDIETRO->isEnabled());
              u.clicca(QStringLiteral("Annulla"));
            },
            QStringLiteral("DM 143/2013"));
        ASSERT_TRUE(u.clicca(QStringLiteral("Modifica")));
        ASSERT_TRUE(u.attendiRisposte());
        u.clicca(QStringLiteral("Annulla"));
      },
      QStringLiteral("Dettaglio specifica"));
  ASSERT_TRUE(u.cliccaCella(g, g->model()->index(1, 0)));
  ASSERT_TRUE(u.menuContestuale(g, g->model()->index(1, 0), {QStringLiteral("Visualizza dettagli")}));
  ASSERT_TRUE(u.attendiRisposte()) << messaggi();
  EXPECT_EQ(importoRiga(r, "COMPENSOLORDO"), 5283.53);  // kept as it was
}

// A note made by the creation wizard "DA D.M. 143/2013": its editor runs the 2013
// wizard on the empty decree line the creation wrote; closed unfinished, the note has
// no decree line left.
TEST_P(PercorsoWizardDM, DopoLaCreazioneSullaRigaCreata) {
  ASSERT_TRUE(u.clicca(QStringLiteral("Fatture e parcelle")));
  ASSERT_NE(u.griglia(QStringLiteral("Importo")), nullptr);
  bool aperto = false;
  u.quandoAppare(
      [=, this, &aperto] {
        u.scegli(QStringLiteral("Tipologia:"), QStringLiteral("DA D.M. 143/2013"));
        u.rispondi(QStringLiteral("Sì"), QStringLiteral("Non è stato inserito il nominativo del cliente"));
        // Then the decree's own wizard, on the line the creation wrote.
        u.quandoAppare(
            [=, this, &aperto] {
              aperto = wizard() != nullptr;
              u.clicca(QStringLiteral("Annulla"));
            },
            QStringLiteral("DM 143/2013"));
        u.clicca(QStringLiteral("OK"));
      },
      QStringLiteral("Creazione guidata parcella"));
  ASSERT_TRUE(u.clicca(QStringLiteral("Appendi"), programma->main().ToolBarMAIN));
  ASSERT_TRUE(u.attendiRisposte()) << messaggi();
  EXPECT_TRUE(aperto);
  auto* f = programma->main().findChild<fn::ParcellaForm*>();
  ASSERT_NE(f, nullptr);
  EXPECT_EQ(leggi(QStringLiteral("SELECT COUNT(*) FROM DETTAGLI WHERE PARCELLA = ? AND TIPO = ?"),
                  {f->nIDParcella, int(fn::CodiceTariffa::DM1432013)})
                .toInt(),
            0);
}

// D.M. 140/2012: the shipped tables are empty, so the wizard says so and drops the
// new line. On a small set of the decree's tables in this installation's system
// folder: P has no floor at V 10.000 (28,11886… %), G keeps to its range (0,5 to 1,2
// with the arrow keys), "QdI.06" keeps the running total (0,02, + 2 × 0,02, − 0,02,
// then off), a Q of 0 is not offered; 0,09 × 28,1188 % × 10.000 × 1,2 = 303,68.
TEST_P(PercorsoWizardDM, Decreto140SuTabellaDiProva) {
  fn::ParcellaForm* f = nuovaParcella();
  ASSERT_NE(f, nullptr) << messaggi();
  const int prima = righe();
  u.rispondi(QStringLiteral("OK"), QStringLiteral("Le tabelle del D.M. 140/2012"));
  ASSERT_TRUE(voceRighe(f, QStringLiteral("Preleva da D.M. 140/2012")));
  ASSERT_TRUE(u.attendiRisposte()) << messaggi();
  EXPECT_EQ(righe(), prima);

  db::Session& s = shared::MainForm()->SessionSYSTEM;
  ASSERT_TRUE(s.execute(QStringLiteral("INSERT INTO DM1402012_TAVOLAZ1 (IDUNICO, PADRE, DESCRIZIONE) VALUES (1, 0, 'EDILIZIA')")));
  ASSERT_TRUE(s.execute(QStringLiteral("INSERT INTO DM1402012_TAVOLAZ1 (IDUNICO, PADRE, DESCRIZIONE, IDDESTINAZIONEFUNZIONALE, "
                                       "GRADORIDOTTO, GRADOELEVATO, TIPOCATEGORIA) VALUES (2, 1, 'E.01 Edifici rurali', "
                                       "'E.01', 0.5, 1.2, 1)")));
  ASSERT_TRUE(s.execute(QStringLiteral("INSERT INTO DM1402012_TAVOLAZ2 (IDPRESTAZIONE, CODICEPRESTAZIONE, "
                                       "DESCRIZIONEPRESTAZIONE, TIPOFASIPRESTAZIONALI, CAMPO1, IDARTICOLO) VALUES "
                                       "(1, 'QbI.01', 'Relazioni', 2, 0.09, 35), (2, 'QdI.06', 'Collaudo', 4, 0.02, 0), "
                                       "(3, 'QdI.01', 'Altro tipo', 4, 0, 0)")));
  ASSERT_TRUE(calcola(f, QStringLiteral("140/2012"), [=, this] {
    fn::WizardDMForm* w = wizard();
    ASSERT_NE(w, nullptr);
    scegliOpera(w, QStringLiteral("E.01 "));
    ASSERT_TRUE(u.clicca(QStringLiteral("Avanti >")));
    EXPECT_EQ(w->LabelRANGE->text(), QStringLiteral("Range di valori ammissibili da 0,5 a 1,2"));
    EXPECT_EQ(w->SpinEditTEMPN5->value(), 0.5);
    ASSERT_TRUE(u.clicca(w->SpinEditTEMPN5));
    ASSERT_TRUE(u.premi(Qt::Key_Down));
    EXPECT_EQ(w->SpinEditTEMPN5->value(), 0.5);
    ASSERT_TRUE(u.premi(Qt::Key_PageUp));
    EXPECT_EQ(w->SpinEditTEMPN5->value(), 1.2);
    ASSERT_TRUE(u.compila(QStringLiteral("Valore dell'opera:"), QStringLiteral("10000"), false));
    EXPECT_EQ(w->EditTEMPN29->text(), QStringLiteral("28,1189"));
    ASSERT_TRUE(u.clicca(QStringLiteral("Avanti >")));
    ASSERT_EQ(w->PageControlMAIN->currentIndex(), fn::WizardDMForm::ParametriQ);
    EXPECT_EQ(w->grigliaDi(QStringLiteral("QdI.01")), nullptr);
    spunta(w, "QdI.06");
    EXPECT_EQ(w->EditTOTALEQ->text(), QStringLiteral("0,0200"));
    ulteriori(w, "QdI.06", 2);
    EXPECT_EQ(w->EditTOTALEQ->text(), QStringLiteral("0,0600"));
    ulteriori(w, "QdI.06", 1);
    EXPECT_EQ(w->EditTOTALEQ->text(), QStringLiteral("0,0400"));
    spunta(w, "QdI.06");
    EXPECT_EQ(w->EditTOTALEQ->text(), QStringLiteral("0,0000"));
    spunta(w, "QbI.01");
    QTableWidget* t = w->grigliaDi(QStringLiteral("QbI.01"));
    ASSERT_TRUE(u.cliccaCella(t, u.cella(t, QStringLiteral("Descrizione prestazione"), QStringLiteral("QbI.01"))));
    EXPECT_TRUE(w->ButtonVISUALIZZAARTICOLI->isVisible());
    u.fotografa(QStringLiteral("wizard-dm140-q-") + motore());
    ASSERT_TRUE(u.clicca(QStringLiteral("Avanti >")));
    ASSERT_EQ(w->PageControlMAIN->currentIndex(), fn::WizardDMForm::Riepilogo);
    u.clicca(QStringLiteral("Fine"));
  })) << messaggi();
  const qint64 r = rigaDecreto(fn::CodiceTariffa::DM1402012);
  ASSERT_GT(r, 0);
  EXPECT_EQ(importoRiga(r, "COMPENSOLORDO"), 303.68);
  EXPECT_TRUE(campoRiga(r, "IDPRESTAZIONISELEZIO").startsWith(QStringLiteral("E.01\r\n1\r\n")));
  EXPECT_TRUE(campoRiga(r, "DESCRIZIONE").contains(QStringLiteral("QbI.01 - Relazioni = 303,68 €")));
}

QUORLEN_SU_OGNI_MOTORE(PercorsoWizardDM);
