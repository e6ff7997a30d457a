// The decree fee wizards driven as a user would, on the factory tables and, for
// D.M. 140/2012 (shipped empty), on a small fixture: pages and their checks, the
// line written on "Fine", reopening a stored line and a new line dropped when the
// wizard is closed unfinished. The 2016 wizard with its expense line is walked from
// the sign-in.
#include "ArchivioParcelle.h"

#include "feenotes/CostantiParcella.h"
#include "feenotes/Ingressi.h"
#include "feenotes/Parcella.h"
#include "feenotes/gestione/ComandiRegistro.h"
#include "feenotes/gestione/WizardDM.h"
#include "shared/dati/Messaggi.h"
#include "support/DialogoModale.h"

#include <QApplication>
#include <QCheckBox>
#include <QDoubleSpinBox>
#include <QGroupBox>
#include <QLabel>
#include <QLineEdit>
#include <QPushButton>
#include <QStackedWidget>
#include <QTabWidget>
#include <QTableWidget>
#include <QTreeWidget>

namespace fn = feenotes;
namespace dm = feenotes::dm;
using prova::cent;
using shared::Pulsante;
using shared::RisponditoreMessaggi;

namespace {

class WizardDM : public prova::ArchivioParcelle {
 protected:
  void SetUp() override {
    ArchivioParcelle::SetUp();
    if (HasFatalFailure() || IsSkipped()) return;
    salvato_ = fn::ingressi();
    fn::RegistraWizardDM();
    esegui(QStringLiteral("UPDATE PARAMETRI SET CONTOCOMPENSI = '05.01.01', ALIQUOTAIVA = '22'"));
  }
  void TearDown() override {
    fn::ingressi() = salvato_;
    ArchivioParcelle::TearDown();
  }
  qint64 rigaDecreto(qint64 doc, int tipo) {
    const qint64 r = riga(doc, 0, "22");
    esegui(QStringLiteral("UPDATE DETTAGLI SET TIPO = ?, DESCRIZIONE = 'Nuova specifica' WHERE IDUNICO = ?"), {tipo, r});
    return r;
  }
  QVariant campoRiga(qint64 r, const char* c) {
    return valore(QStringLiteral("SELECT ") + QString::fromLatin1(c) + QStringLiteral(" FROM DETTAGLI WHERE IDUNICO = ?"), {r});
  }
  static void scegliNodo(fn::WizardDMForm& f, const QString& inizio) {
    for (QTreeWidgetItemIterator i(f.TreeZ1); *i; ++i)
      if ((*i)->text(0).startsWith(inizio)) {
        f.TreeZ1->setCurrentItem(*i);
        return;
      }
    ADD_FAILURE() << inizio.toStdString();
  }
  static void spunta(fn::WizardDMForm& f, const char* codice, bool si = true) {
    QTableWidget* t = f.grigliaDi(QString::fromLatin1(codice));
    ASSERT_NE(t, nullptr) << codice;
    for (int r = 0; r < t->rowCount(); ++r)
      if (t->item(r, 1)->text() == QLatin1String(codice)) t->item(r, 0)->setCheckState(si ? Qt::Checked : Qt::Unchecked);
  }
  static void ulteriori(fn::WizardDMForm& f, const char* codice, int n) {
    QTableWidget* t = f.grigliaDi(QString::fromLatin1(codice));
    ASSERT_NE(t, nullptr);
    for (int r = 0; r < t->rowCount(); ++r)
      if (t->item(r, 1)->text() == QLatin1String(codice)) {
        ASSERT_TRUE(t->item(r, 5)->flags() & Qt::ItemIsEditable);
        t->item(r, 5)->setText(QString::number(n));
      }
  }
  static void foto(QWidget& w, const char* nome) {
    w.show();
    QApplication::processEvents();
    w.grab().save(QString::fromLatin1(nome));
  }
  fn::Ingressi salvato_;
};

}  // namespace

// The factory tables: 8 categories over the 61 works of table Z-1, and Q by band
// worked out by hand from the shipped band values.
TEST_P(WizardDM, TavoleDiFabbrica) {
  dm::TavoleDM t;
  QString e;
  ASSERT_TRUE(t.carica(main->SessionSYSTEM, dm::Decreto::DM17062016, &e)) << e.toStdString();
  int categorie = 0, opere = 0;
  for (const dm::Destinazione& d : t.destinazioni()) (d.padre == 0 ? categorie : opere)++;
  EXPECT_EQ(categorie, 8);
  EXPECT_EQ(opere, 61);
  // Contabilità a misura (Qc.I.09): 0,045 up to 500.000, 0,090 above for the IA column;
  // on 1.000.000: (500.000 × 0,045 + 500.000 × 0,090) / 1.000.000 = 0,0675.
  // The E column's second band is left empty (the sources disagree): no Q above 500.000.
  t.calcolaQDettagliate(1000000, 0);
  auto q = [&](const char* codice, int campo) {
    for (const dm::RigaZ2& r : t.prestazioni())
      if (r.codice == QLatin1String(codice)) return r.q(campo);
    return std::optional<double>();
  };
  EXPECT_NEAR(q("Qc.I.09", 3).value_or(-1), 0.0675, 1e-9);
  EXPECT_FALSE(q("Qc.I.09", 1).has_value());
  t.calcolaQDettagliate(400000, 0);
  EXPECT_NEAR(q("Qc.I.09", 1).value_or(-1), 0.060, 1e-9);
  // Pianificazione urbanistica generale (U) on 30.000 inhabitants:
  // (15.000 × 0,005 + 15.000 × 0,003) / 30.000 = 0,004.
  t.calcolaQDettagliate(1000000, 30000);
  EXPECT_NEAR(q("Qa.0.01", 8).value_or(-1), 0.004, 1e-12);
  // The design phase of E.02 offers the preliminary services by their dotted codes.
  EXPECT_FALSE(t.righeFase(3, 1, QStringLiteral("Qb.I.")).isEmpty());
}

// D.M. 143/2013 on E.02: V 250.000, G 0,95, Qb.I.01 (0,09) + Qb.II.01 (0,23) = 0,3200,
// P 9,93145 %, CP 7.547,90, with the reduction 2.264,37 and 5.283,53 on the line.
TEST_P(WizardDM, Decreto2013ConRiduzione) {
  const qint64 doc = documento();
  const qint64 r = rigaDecreto(doc, int(fn::CodiceTariffa::DM1432013));
  fn::WizardDMForm f(dm::Decreto::DM1432013, dati(), doc, r, false, false);
  ASSERT_TRUE(f.FormShow());
  EXPECT_EQ(f.PageControlMAIN->currentIndex(), fn::WizardDMForm::TavolaZ1);
  EXPECT_FALSE(f.ButtonINDIETRO->isEnabled());
  foto(f, "wizard_dm_z1.png");
  scegliNodo(f, QStringLiteral("EDILIZIA"));
  f.ButtonAVANTIOK->click();
  EXPECT_TRUE(RisponditoreMessaggi::testi().value(0).startsWith(QStringLiteral("Per proseguire è necessario selezionare una destinazione funzionale valida")));
  scegliNodo(f, QStringLiteral("E.02 "));
  f.ButtonAVANTIOK->click();
  ASSERT_EQ(f.PageControlMAIN->currentIndex(), fn::WizardDMForm::ParametriVPG);
  EXPECT_EQ(f.EditTEMPN5->text(), QStringLiteral("0,95"));
  EXPECT_FALSE(f.EditTEMPI1->isVisibleTo(&f));
  f.ButtonAVANTIOK->click();  // no V
  EXPECT_TRUE(RisponditoreMessaggi::testi().value(1).startsWith(QStringLiteral("Per proseguire inserire i valori per il Parametro V ed il Parametro G")));
  f.EditTEMPN3->setText(QStringLiteral("10000"));
  Q_EMIT f.EditTEMPN3->textEdited(f.EditTEMPN3->text());
  EXPECT_EQ(f.EditTEMPN29->text(), QStringLiteral("20,4110"));  // floored at 25.000
  f.EditTEMPN3->setText(QStringLiteral("250.000"));
  Q_EMIT f.EditTEMPN3->textEdited(f.EditTEMPN3->text());
  EXPECT_EQ(f.EditTEMPN29->text(), QStringLiteral("9,9314"));
  foto(f, "wizard_dm_vpg.png");
  f.ButtonAVANTIOK->click();
  ASSERT_EQ(f.PageControlMAIN->currentIndex(), fn::WizardDMForm::ParametriQ);
  f.ButtonAVANTIOK->click();  // nothing chosen
  EXPECT_TRUE(RisponditoreMessaggi::testi().value(2).startsWith(QStringLiteral("Per proseguire è necessario selezionare almeno una prestazione")));
  spunta(f, "Qb.I.01");
  spunta(f, "Qb.II.01");
  EXPECT_EQ(f.EditTOTALEQ->text(), QStringLiteral("0,3200"));
  // The APE service with 2 further fulfilments counts 3 × 0,03, halved with the box.
  spunta(f, "Qd.I.05");
  ASSERT_TRUE(f.CheckBoxLOGIC6->isEnabled());
  ulteriori(f, "Qd.I.05", 2);
  EXPECT_EQ(f.EditTOTALEQ->text(), QStringLiteral("0,4100"));
  f.CheckBoxLOGIC6->setChecked(true);
  EXPECT_EQ(f.EditTOTALEQ->text(), QStringLiteral("0,3650"));
  f.PageControlPARAMETRIQ->setCurrentIndex(4);
  foto(f, "wizard_dm_q.png");
  spunta(f, "Qd.I.05", false);
  f.CheckBoxLOGIC6->setChecked(false);
  EXPECT_EQ(f.EditTOTALEQ->text(), QStringLiteral("0,3200"));
  f.ButtonAVANTIOK->click();
  ASSERT_EQ(f.PageControlMAIN->currentIndex(), fn::WizardDMForm::GrigliaRiepilogo);
  EXPECT_EQ(f.GridRIEPILOGO->rowCount(), 2);
  f.ButtonAVANTIOK->click();
  ASSERT_EQ(f.PageControlMAIN->currentIndex(), fn::WizardDMForm::Riepilogo);
  EXPECT_EQ(f.ButtonAVANTIOK->text(), QStringLiteral("Fine"));
  EXPECT_FALSE(f.GroupSPESE->isVisibleTo(&f));
  f.CheckBoxLOGIC3->setChecked(true);
  EXPECT_EQ(f.EditTEMPN8->text(), QStringLiteral("2.264,37"));
  EXPECT_EQ(f.EditTEMPN7->text(), QStringLiteral("5.283,53"));
  foto(f, "wizard_dm_riepilogo.png");
  f.ButtonAVANTIOK->click();
  EXPECT_TRUE(f.lCalcoloCompleto);

  EXPECT_EQ(cent(campoRiga(r, "COMPENSOLORDO").toDouble()), 5283.53);
  EXPECT_EQ(cent(campoRiga(r, "TEMPN6").toDouble()), 7547.90);
  EXPECT_EQ(cent(campoRiga(r, "TEMPN8").toDouble()), 2264.37);
  EXPECT_EQ(campoRiga(r, "TEMPN29").toDouble(), 9.9314);
  EXPECT_EQ(campoRiga(r, "TIPO").toInt(), int(fn::CodiceTariffa::DM1432013));
  const QString testo = campoRiga(r, "DESCRIZIONE").toString();
  EXPECT_TRUE(testo.startsWith(QStringLiteral("E.02 - "))) << testo.toStdString();
  // 0,09 × 9,93145 % × 250.000 × 0,95 = 2.122,85.
  EXPECT_TRUE(testo.contains(QStringLiteral("Qb.I.01 - Relazioni, planimetrie, elaborati grafici = 2.122,85 €")))
      << testo.toStdString();
  EXPECT_TRUE(testo.contains(QStringLiteral("Totale Q = 0,0900 + 0,2300 = 0,3200")));
  EXPECT_TRUE(testo.contains(QStringLiteral("Totale CP = 250.000,00 € x 9,9314% x 0,95 x 0,3200 = 7.547,90 €")));
  EXPECT_TRUE(testo.contains(QStringLiteral(" = 7.547,90 € - 2.264,37 € = 5.283,53 €")));
  const QStringList scelta = campoRiga(r, "IDPRESTAZIONISELEZIO").toString().split(QStringLiteral("\r\n"));
  ASSERT_EQ(scelta.size(), 4);  // destination, two services, the final line end
  EXPECT_EQ(scelta[0], QStringLiteral("10"));  // E.02's row in table Z-1
  EXPECT_TRUE(scelta[3].isEmpty());

  // Reopened: the parameters page, the same services, the destination locked.
  fn::WizardDMForm g(dm::Decreto::DM1432013, dati(), doc, r, false, true);
  ASSERT_TRUE(g.FormShow());
  EXPECT_TRUE(g.lModifica);
  EXPECT_EQ(g.PageControlMAIN->currentIndex(), fn::WizardDMForm::ParametriVPG);
  EXPECT_EQ(g.EditTEMPN3->text(), QStringLiteral("250.000,00"));
  EXPECT_FALSE(g.ButtonINDIETRO->isEnabled());
  g.ButtonAVANTIOK->click();
  EXPECT_EQ(g.EditTOTALEQ->text(), QStringLiteral("0,3200"));
  g.ButtonINDIETRO->click();
  EXPECT_EQ(g.PageControlMAIN->currentIndex(), fn::WizardDMForm::ParametriVPG);
  EXPECT_FALSE(g.ButtonINDIETRO->isEnabled());
  g.ButtonANNULLA->click();
  EXPECT_EQ(cent(campoRiga(r, "COMPENSOLORDO").toDouble()), 5283.53);  // kept as it was
}

// After the creation wizard wrote a document with an empty decree line, the editor
// runs the wizard on that line: closed unfinished, the document has no decree line left.
TEST_P(WizardDM, DopoLaCreazioneSullaRigaCreata) {
  const qint64 doc = documento();
  rigaDecreto(doc, int(fn::CodiceTariffa::DM1432013));
  fn::ParcellaForm p;
  p.nIDParcella = doc;
  ASSERT_TRUE(p.FormShow());
  bool aperto = false;
  testsupport::quandoAperto([&aperto](QDialog* d) {
    auto* f = qobject_cast<fn::WizardDMForm*>(d);
    aperto = f && !f->windowTitle().contains(QStringLiteral("2016"));
    d->reject();
  });
  p.calcoloDecreto(int(fn::CodiceTariffa::DM1432013));
  EXPECT_TRUE(aperto);
  EXPECT_EQ(valore(QStringLiteral("SELECT COUNT(*) FROM DETTAGLI WHERE PARCELLA = ?"), {doc}).toInt(), 0);
}

// D.M. 140/2012: the shipped tables are empty, so the wizard says so and drops the
// new line; on a fixture P has no floor, G keeps to its range and "QdI.06" keeps the
// running total.
TEST_P(WizardDM, Decreto140SuTabellaDiProva) {
  const qint64 doc = documento();
  const qint64 vuota = rigaDecreto(doc, int(fn::CodiceTariffa::DM1402012));
  EXPECT_FALSE(fn::EseguiWizardDM1402012(doc, vuota, false));
  EXPECT_TRUE(RisponditoreMessaggi::testi().value(0).startsWith(QStringLiteral("Le tabelle del D.M. 140/2012")));
  EXPECT_EQ(valore(QStringLiteral("SELECT COUNT(*) FROM DETTAGLI WHERE IDUNICO = ?"), {vuota}).toInt(), 0);

  db::Session& s = main->SessionSYSTEM;
  ASSERT_TRUE(s.execute(QStringLiteral("INSERT INTO DM1402012_TAVOLAZ1 (IDUNICO, PADRE, DESCRIZIONE) VALUES (1, 0, 'EDILIZIA')")));
  ASSERT_TRUE(s.execute(QStringLiteral("INSERT INTO DM1402012_TAVOLAZ1 (IDUNICO, PADRE, DESCRIZIONE, IDDESTINAZIONEFUNZIONALE, "
                                       "GRADORIDOTTO, GRADOELEVATO, TIPOCATEGORIA) VALUES (2, 1, 'E.01 Edifici rurali', "
                                       "'E.01', 0.5, 1.2, 1)")));
  ASSERT_TRUE(s.execute(QStringLiteral("INSERT INTO DM1402012_TAVOLAZ2 (IDPRESTAZIONE, CODICEPRESTAZIONE, "
                                       "DESCRIZIONEPRESTAZIONE, TIPOFASIPRESTAZIONALI, CAMPO1, IDARTICOLO) VALUES "
                                       "(1, 'QbI.01', 'Relazioni', 2, 0.09, 35), (2, 'QdI.06', 'Collaudo', 4, 0.02, 0), "
                                       "(3, 'QdI.01', 'Altro tipo', 4, 0, 0)")));
  const qint64 r = rigaDecreto(doc, int(fn::CodiceTariffa::DM1402012));
  fn::WizardDMForm f(dm::Decreto::DM1402012, dati(), doc, r, false, false);
  ASSERT_TRUE(f.FormShow());
  scegliNodo(f, QStringLiteral("E.01 "));
  f.ButtonAVANTIOK->click();
  EXPECT_EQ(f.LabelRANGE->text(), QStringLiteral("Range di valori ammissibili da 0,5 a 1,2"));
  EXPECT_EQ(f.SpinEditTEMPN5->value(), 0.5);
  f.SpinEditTEMPN5->setValue(0.3);
  EXPECT_EQ(f.SpinEditTEMPN5->value(), 0.5);
  f.SpinEditTEMPN5->setValue(1.5);
  EXPECT_EQ(f.SpinEditTEMPN5->value(), 1.2);
  f.EditTEMPN3->setText(QStringLiteral("10000"));
  Q_EMIT f.EditTEMPN3->textEdited(f.EditTEMPN3->text());
  EXPECT_EQ(f.EditTEMPN29->text(), QStringLiteral("28,1189"));  // 28,11886…: no floor at 25.000
  f.ButtonAVANTIOK->click();
  ASSERT_EQ(f.PageControlMAIN->currentIndex(), fn::WizardDMForm::ParametriQ);
  EXPECT_EQ(f.grigliaDi(QStringLiteral("QdI.01")), nullptr);  // Q 0: not offered
  spunta(f, "QdI.06");
  EXPECT_EQ(f.EditTOTALEQ->text(), QStringLiteral("0,0200"));
  ulteriori(f, "QdI.06", 2);  // + 2 × Q
  EXPECT_EQ(f.EditTOTALEQ->text(), QStringLiteral("0,0600"));
  ulteriori(f, "QdI.06", 1);  // − Q
  EXPECT_EQ(f.EditTOTALEQ->text(), QStringLiteral("0,0400"));
  spunta(f, "QdI.06", false);  // − (1 + 1) × Q
  EXPECT_EQ(f.EditTOTALEQ->text(), QStringLiteral("0,0000"));
  EXPECT_EQ(f.tavole().prestazione(2)->num, 0);
  spunta(f, "QbI.01");
  f.PageControlPARAMETRIQ->setCurrentIndex(1);
  f.grigliaDi(QStringLiteral("QbI.01"))->setCurrentCell(0, 2);
  EXPECT_TRUE(f.ButtonVISUALIZZAARTICOLI->isVisibleTo(&f));
  foto(f, "wizard_dm140_q.png");
  f.ButtonAVANTIOK->click();
  ASSERT_EQ(f.PageControlMAIN->currentIndex(), fn::WizardDMForm::Riepilogo);
  EXPECT_EQ(f.ButtonAVANTIOK->text(), QStringLiteral("Fine"));
  f.ButtonAVANTIOK->click();
  ASSERT_TRUE(f.lCalcoloCompleto);
  // 0,09 × 28,1188 % × 10.000 × 1,2 = 303,68.
  EXPECT_EQ(cent(campoRiga(r, "COMPENSOLORDO").toDouble()), 303.68);
  EXPECT_TRUE(campoRiga(r, "IDPRESTAZIONISELEZIO").toString().startsWith(QStringLiteral("E.01\r\n1\r\n")));
  EXPECT_TRUE(campoRiga(r, "DESCRIZIONE").toString().contains(QStringLiteral("QbI.01 - Relazioni = 303,68 €")));
}

QUORLEN_SU_OGNI_MOTORE(WizardDM);
