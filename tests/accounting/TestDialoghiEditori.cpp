// The guided movement, unbilled-expense and fixed-asset dialogs driven offscreen as a
// user would: opened from their entry points, fields typed, buttons clicked and
// actions triggered by name; the rows they write are checked against figures worked
// out by hand, and a screenshot of each is saved.
#include "ArchivioContabile.h"

#include "accounting/editori/CespitiForm.h"
#include "accounting/editori/DettaglioFatturaPassivaForm.h"
#include "accounting/editori/Editori.h"
#include "accounting/editori/MovimentoGuidatoForm.h"
#include "accounting/editori/RegistraSpeseForm.h"
#include "shared/moduli/EditorData.h"
#include "shared/dati/Messaggi.h"
#include "support/DialogoModale.h"

#include <QAction>
#include <QComboBox>
#include <QDir>
#include <QDoubleSpinBox>
#include <QLabel>
#include <QLineEdit>
#include <QPushButton>
#include <QSpinBox>
#include <QTableWidget>
#include <QTest>

namespace {

using namespace accounting;
using prova::cent;
using prova::fotografa;
using shared::Pulsante;
using shared::RisponditoreMessaggi;

// Types into a field and leaves it with Tab, as a user moving on does.
void digita(QWidget* campo, const QString& testo) {
  campo->setFocus();
  if (auto* s = qobject_cast<QAbstractSpinBox*>(campo)) s->selectAll();
  if (auto* e = qobject_cast<QLineEdit*>(campo)) e->selectAll();
  QTest::keyClicks(campo, testo);
  QTest::keyClick(campo, Qt::Key_Tab);
}

class DialoghiEditori : public prova::ArchivioContabile {
 public:
  // A cell of a grid of typed lines: moving onto it opens its editor, the text is
  // typed and Enter posts it.
  void cella(QTableWidget* g, int riga, int colonna, const QString& testo) {
    g->setFocus();
    g->setCurrentCell(riga, colonna);
    g->edit(g->model()->index(riga, colonna));
    QLineEdit* e = nullptr;
    for (QLineEdit* c : g->viewport()->findChildren<QLineEdit*>())
      if (c->isVisible()) e = c;
    ASSERT_NE(e, nullptr) << riga << "," << colonna;
    e->selectAll();
    QTest::keyClicks(e, testo);
    QTest::keyClick(e, Qt::Key_Return);
    QCoreApplication::processEvents();
  }
  void attiva(QWidget& w) {
    w.show();
    w.activateWindow();
    ASSERT_TRUE(QTest::qWaitForWindowActive(&w));
  }
};

TEST_P(DialoghiEditori, MovimentoGuidatoDaConfermare) {
  parametri(false, false);
  // Opened as the double-entry page opens it: kind 4, its year, no date.
  testsupport::quandoAperto([&](QDialog* d) {
    auto* f = qobject_cast<RegistrazioneMovimentoGuidatoForm*>(d);
    ASSERT_NE(f, nullptr);
    EXPECT_EQ(f->windowTitle(), QStringLiteral("Registrazione movimento guidato"));
    EXPECT_EQ(f->TextEditDESCRIZIONE->text(), QStringLiteral("Apporto personale"));
    EXPECT_EQ(f->LabelBANCA->text(), QStringLiteral(" Conto in cui si effettua il versamento:"));
    EXPECT_EQ(f->LabelIMPORTO->text(), QStringLiteral(" Importo versato:"));
    ASSERT_GE(f->ImageComboBoxBANCA->count(), 2);
    EXPECT_EQ(f->ImageComboBoxBANCA->itemText(0), QStringLiteral("01.01.01  CASSA"));
    EXPECT_EQ(f->ImageComboBoxBANCA->itemData(1).toString(), QStringLiteral("01.02.01"));
    EXPECT_TRUE(f->DateEditDATA->text().trimmed().isEmpty());
    // Only the accounting year's dates.
    EXPECT_EQ(f->DateEditDATA->maximumDate(), QDate(2020, 12, 31));
    f->DateEditDATA->setDate(QDate(2021, 3, 1));
    EXPECT_EQ(f->DateEditDATA->date().year(), 2020);
    ImpostaDataCampo(f->DateEditDATA, {});
    RisponditoreMessaggi::azzera();
    digita(f->SpinEditIMPORTO, QStringLiteral("0"));
    QTest::mouseClick(f->ButtonOK, Qt::LeftButton);
    digita(f->SpinEditIMPORTO, QStringLiteral("150,5"));
    QTest::mouseClick(f->ButtonOK, Qt::LeftButton);
    EXPECT_EQ(RisponditoreMessaggi::testi(),
              (QStringList{"Impossibile inserire un movimento in contabilità con importo minore o uguale a zero.",
                           "Data di registrazione non valida. Impossibile inserire il movimento in contabilità."}));
    EXPECT_TRUE(f->isVisible());
    ImpostaDataCampo(f->DateEditDATA, QDate(2020, 6, 3));
    fotografa(*f, QStringLiteral("movimento-guidato"));
    QTest::mouseClick(f->ButtonOK, Qt::LeftButton);
  });
  ASSERT_EQ(EseguiRegistrazioneMovimentoGuidato(4, QString(), 2020, QDate(), 0), 1);
  EXPECT_EQ(movimenti(QStringLiteral("ANNO = 2020"), {}),
            (QStringList{"1.1 01.01.01 DARE 150.50", "1.2 02.03.06 AVERE 150.50"}));
  bilanciati();

  // Cancelled: nothing written, 0 back.
  testsupport::quandoAperto([](QDialog* d) { d->findChild<QPushButton*>(QStringLiteral("ButtonANNULLA"))->click(); });
  EXPECT_EQ(EseguiRegistrazioneMovimentoGuidato(1, QString(), 2020, QDate(), 0), 0);
  // Without banks, kinds 1 and 2 say so and cannot be confirmed.
  esegui(QStringLiteral("DELETE FROM PIANODEICONTI WHERE CODICEALFA LIKE '01.02.%'"));
  RisponditoreMessaggi::azzera();
  RegistrazioneMovimentoGuidatoForm senzaBanche(dati(), 2, QString(), 2020, QDate(), 0);
  EXPECT_FALSE(senzaBanche.ButtonOK->isEnabled());
  EXPECT_EQ(RisponditoreMessaggi::testi(),
            QStringList{"Non sono presenti banche all'interno del piano dei conti. Impossibile registrare il movimento."});
  EXPECT_EQ(valore(QStringLiteral("SELECT COUNT(*) FROM MOVIMENTI")).toInt(), 2);
}

// The practice side in the cash book: kind 7 with the expense's date and amount; the
// date's year has its counters, so the accounting year follows it.
TEST_P(DialoghiEditori, SpesaAnticipataInPrimaNota) {
  parametri(true, false);
  esegui(QStringLiteral("INSERT INTO PROGRESSIVIANNUALI (ANNO) VALUES (2021)"));
  esegui(QStringLiteral("UPDATE PRIMANOTABANCHE SET DESCESTESA = 'Banca Due' WHERE NOMECAMPO = 'BANCA2'"));
  qint64 id = 0;
  testsupport::quandoAperto([&](QDialog* d) {
    auto* f = qobject_cast<RegistrazioneMovimentoGuidatoForm*>(d);
    ASSERT_NE(f, nullptr);
    EXPECT_EQ(f->TextEditDESCRIZIONE->text(), QStringLiteral("Spese anticipate per conto del cliente (pratica 21/7)"));
    EXPECT_EQ(f->DateEditDATA->date(), QDate(2021, 2, 8));
    EXPECT_EQ(f->SpinEditIMPORTO->text(), QStringLiteral("80,00"));
    const QStringList voci{f->ImageComboBoxBANCA->itemText(0), f->ImageComboBoxBANCA->itemText(1),
                           f->ImageComboBoxBANCA->itemText(2)};
    EXPECT_EQ(voci, (QStringList{"Cassa", "Banca n. 1", "Banca Due"}));
    f->ImageComboBoxBANCA->setCurrentIndex(2);
    QTest::mouseClick(f->ButtonOK, Qt::LeftButton);
  });
  id = EseguiRegistrazioneMovimentoGuidato(7, QStringLiteral("(pratica 21/7)"), 0, QDate(2021, 2, 8), 80);
  EXPECT_EQ(shared::AnnoContabile, 2021);
  shared::AnnoContabile = 2020;
  ASSERT_GT(id, 0);
  db::Query q(&dati());
  q.setSql(QStringLiteral("SELECT DATA, CASSA, BANCA1, BANCA2 FROM PRIMANOTA WHERE IDUNICO = ?"));
  q.addBind(id);
  ASSERT_TRUE(q.open() && !q.eof());
  EXPECT_EQ(q.value(0).toDate(), QDate(2021, 2, 8));
  EXPECT_EQ(cent(q.value(1).toDouble()), 0);
  EXPECT_EQ(cent(q.value(2).toDouble()), 0);
  EXPECT_EQ(cent(q.value(3).toDouble()), -80);
}

TEST_P(DialoghiEditori, SpeseNonFatturateDigitate) {
  parametri(false, false);
  // The year already has entries up to 5.
  esegui(QStringLiteral("INSERT INTO MOVIMENTI (ANNO, NUMERO, ORDINE, CONTOALFA, SEGNO, IMPORTO, IDCLIENTEFORNITORE, "
                        "IDFATTURA, PROGRESSIVO) VALUES (2020, 5, 1, '01.01.01', 'DARE', 0, 0, 0, '=')"));
  esegui(QStringLiteral("INSERT INTO MOVIMENTI (ANNO, NUMERO, ORDINE, CONTOALFA, SEGNO, IMPORTO, IDCLIENTEFORNITORE, "
                        "IDFATTURA, PROGRESSIVO) VALUES (2020, 5, 2, '01.01.01', 'AVERE', 0, 0, 0, '=')"));
  RegistraSpeseForm f(dati());
  attiva(f);
  QTableWidget* g = f.GridSPESE;
  EXPECT_EQ(f.windowTitle(), QStringLiteral("Registrazione pagamento spese non fatturate"));
  EXPECT_EQ(g->rowCount(), 20);
  EXPECT_EQ(g->item(0, 0)->text(), QStringLiteral("14/05/2020"));
  EXPECT_TRUE(g->item(1, 0)->text().isEmpty());
  EXPECT_EQ(f.ImageComboBoxCONTO->itemData(0).toString(), QStringLiteral("01.01.01"));
  f.ImageComboBoxCONTO->setCurrentIndex(f.ImageComboBoxCONTO->findData(QStringLiteral("01.02.01")));
  cella(g, 0, 1, QStringLiteral("Francobolli"));
  cella(g, 0, 2, QStringLiteral("030101"));
  EXPECT_EQ(g->item(0, 2)->text(), QStringLiteral("03.01.01"));
  EXPECT_EQ(g->item(0, 3)->text(), QStringLiteral("Acquisti di beni e servizi"));
  cella(g, 0, 4, QStringLiteral("10"));
  // The second line takes the date of the first once its amount is typed; "." is the decimal
  // comma in the amounts only, the codes keep their dots.
  cella(g, 1, 2, QStringLiteral("03.01.01"));
  cella(g, 1, 4, QStringLiteral("1234.5"));
  EXPECT_EQ(g->item(1, 0)->text(), QStringLiteral("14/05/2020"));
  EXPECT_EQ(g->item(1, 4)->text(), QStringLiteral("1.234,50"));
  // A line of 0 is not used; a code of four characters stays as typed and finds no account.
  cella(g, 2, 2, QStringLiteral("03.01.01"));
  cella(g, 2, 4, QStringLiteral("0"));
  EXPECT_TRUE(g->item(2, 4)->text().isEmpty());
  cella(g, 3, 2, QStringLiteral("0203"));
  cella(g, 3, 4, QStringLiteral("4"));
  EXPECT_EQ(g->item(3, 2)->text(), QStringLiteral("0203"));
  EXPECT_TRUE(g->item(3, 3)->text().isEmpty());
  fotografa(f, QStringLiteral("spese-non-fatturate"));
  RisponditoreMessaggi::azzera();
  QTest::mouseClick(f.ButtonOK, Qt::LeftButton);
  EXPECT_EQ(RisponditoreMessaggi::testi(),
            QStringList{"Registrazione non corretta. E' necessario selezionare un conto esistente."});
  EXPECT_TRUE(f.isVisible());
  EXPECT_EQ(valore(QStringLiteral("SELECT COUNT(*) FROM MOVIMENTI")).toInt(), 2);
  cella(g, 3, 2, QStringLiteral("03.01.01"));
  RisponditoreMessaggi::azzera();
  QTest::mouseClick(f.ButtonOK, Qt::LeftButton);
  EXPECT_EQ(RisponditoreMessaggi::testi(), QStringList());
  EXPECT_FALSE(f.isVisible());
  EXPECT_EQ(f.nNumeroMovimentoInserito, 8);
  EXPECT_EQ(movimenti(QStringLiteral("ANNO = 2020 AND NUMERO > 5"), {}),
            (QStringList{"6.1 03.01.01 DARE 10.00", "6.2 01.02.01 AVERE 10.00", "7.1 03.01.01 DARE 1234.50",
                         "7.2 01.02.01 AVERE 1234.50", "8.1 03.01.01 DARE 4.00", "8.2 01.02.01 AVERE 4.00"}));
  bilanciati();
}

// Cost 1000 at 30 %: 300 a year, the fourth year capped at 100 (rate 10), a fifth refused.
TEST_P(DialoghiEditori, CespiteConLeSueAnnualita) {
  // A new asset is in the register as soon as its editor opens.
  qint64 id = 0;
  testsupport::quandoAperto([&](QDialog* d) {
    auto* f = qobject_cast<DettaglioCespiteForm*>(d);
    ASSERT_NE(f, nullptr);
    EXPECT_EQ(f->TextEditDESCRIZIONE->text(), QStringLiteral("Nuovo cespite"));
    id = f->nIdCespite;
    f->ButtonCHIUDI->click();
  });
  const qint64 restituito = EseguiDettaglioCespite(-1);
  EXPECT_EQ(restituito, id);
  ASSERT_GT(id, 0);
  EXPECT_EQ(valore(QStringLiteral("SELECT DESCRIZIONE FROM REGISTROCESPITI WHERE IDUNICO = ?"), {id}).toString(),
            QStringLiteral("Nuovo cespite"));

  DettaglioCespiteForm f(dati(), id);
  attiva(f);
  // Without cost, then without rate: refused with the Part's words.
  RisponditoreMessaggi::azzera();
  f.InserisciAnnualita->trigger();
  digita(f.SpinEditIMPORTO, QStringLiteral("1000"));
  f.InserisciAnnualita->trigger();
  EXPECT_EQ(RisponditoreMessaggi::testi(),
            (QStringList{"Per inserire una nuova annualità è necessario indicare l'importo del cespite indicato nella "
                         "fattura di acquisto.",
                         "Per inserire una nuova annualità è necessario indicare la percentuale di ammortamento."}));
  digita(f.TextEditDESCRIZIONE, QStringLiteral("Plotter A0"));
  digita(f.SpinEditPERCAMM, QStringLiteral("30"));
  digita(f.TextEditDATADOC, QStringLiteral("03/02/2018"));
  EXPECT_EQ(valore(QStringLiteral("SELECT DESCRIZIONE FROM REGISTROCESPITI WHERE IDUNICO = ?"), {id}).toString(),
            QStringLiteral("Plotter A0"));
  EXPECT_EQ(valore(QStringLiteral("SELECT DATADOC FROM REGISTROCESPITI WHERE IDUNICO = ?"), {id}).toDate(), QDate(2018, 2, 3));
  // "Nuova annualità" proposes the accounting year and the asset's rate.
  const auto anno = [&f](int a, bool conferma = true, double perc = 30) {
    testsupport::quandoAperto([a, conferma, perc](QDialog* d) {
      auto* p = qobject_cast<GetDatiAnnualitaForm*>(d);
      ASSERT_NE(p, nullptr);
      EXPECT_EQ(p->SpinEditANNO->value(), 2020);
      EXPECT_EQ(p->SpinEditPERCAMM->value(), 30);
      p->SpinEditANNO->setValue(a);
      p->SpinEditPERCAMM->setValue(perc);
      d->findChild<QPushButton*>(conferma ? QStringLiteral("ButtonOK") : QStringLiteral("ButtonANNULLA"))->click();
    });
    f.InserisciAnnualita->trigger();
  };
  anno(2018);
  anno(2019, false);  // "Annulla" writes nothing
  EXPECT_EQ(f.GridANNUALITA->rowCount(), 1);
  for (int a : {2019, 2020, 2021}) anno(a);
  const auto righe = [&f] {
    QStringList l;
    for (int r = 0; r < f.GridANNUALITA->rowCount(); ++r)
      l.append(f.GridANNUALITA->item(r, 0)->text() + QLatin1Char(' ') + f.GridANNUALITA->item(r, 1)->text() +
               QLatin1Char(' ') + f.GridANNUALITA->item(r, 2)->text());
    return l;
  };
  EXPECT_EQ(righe(), (QStringList{"2018 30,00 300,00", "2019 30,00 300,00", "2020 30,00 300,00", "2021 10,00 100,00"}));
  EXPECT_EQ(f.TextEditACCANTONATO->text(), QStringLiteral("1.000,00"));
  EXPECT_EQ(f.TextEditRESIDUO->text(), QStringLiteral("0,00"));
  fotografa(f, QStringLiteral("cespite"));
  RisponditoreMessaggi::azzera();
  f.InserisciAnnualita->trigger();
  EXPECT_EQ(RisponditoreMessaggi::testi(),
            QStringList{"Il cespite risulta essere completamente ammortizzato in quanto l'importo residuo è uguale a zero."});
  // Deleting the middle year (OK to the question) keeps the later years as they were.
  f.GridANNUALITA->setCurrentCell(1, 0);
  RisponditoreMessaggi::accodaRisposta(Pulsante::OK);
  f.EliminaAnnualita->trigger();
  EXPECT_EQ(righe(), (QStringList{"2018 30,00 300,00", "2020 30,00 300,00", "2021 10,00 100,00"}));
  EXPECT_EQ(f.TextEditRESIDUO->text(), QStringLiteral("300,00"));
  // Overwriting 2020 at 40 % (Yes) recomputes every year from its own rate: 300, 400, 100.
  RisponditoreMessaggi::azzera();
  RisponditoreMessaggi::accodaRisposta(Pulsante::Yes);
  anno(2020, true, 40);
  EXPECT_EQ(RisponditoreMessaggi::testi(),
            QStringList{"Una annualità di ammortamento per l'anno 2020 esiste già. Sovrascriverla?"});
  EXPECT_EQ(righe(), (QStringList{"2018 30,00 300,00", "2020 40,00 400,00", "2021 10,00 100,00"}));
  EXPECT_EQ(f.TextEditRESIDUO->text(), QStringLiteral("200,00"));
}

TEST_P(DialoghiEditori, CategorieDeiCespiti) {
  CategorieCespitiForm f(dati(), false);
  attiva(f);
  EXPECT_EQ(f.windowTitle(), QStringLiteral("Categorie cespiti ammortizzabili"));
  const int prima = f.GridCATEGORIE->rowCount();
  for (const char* nome : {"Macchine d'ufficio", "Arredi"}) {
    f.findChild<QAction*>(QStringLiteral("Appendi"))->trigger();
    ASSERT_EQ(f.GridCATEGORIE->currentRow(), f.GridCATEGORIE->rowCount() - 1);
    cella(f.GridCATEGORIE, f.GridCATEGORIE->currentRow(), 0, QString::fromUtf8(nome));
  }
  EXPECT_EQ(f.GridCATEGORIE->rowCount(), prima + 2);
  EXPECT_EQ(valore(QStringLiteral("SELECT COUNT(*) FROM CATEGORIECESPITI WHERE DESCRIZIONE IN ('Arredi', 'Macchine d''ufficio')"))
                .toInt(),
            2);
  // Deleting asks first (Cancel keeps the row); the chosen row is the answer.
  f.GridCATEGORIE->setCurrentCell(prima, 0);
  RisponditoreMessaggi::accodaRisposta(Pulsante::Cancel);
  f.findChild<QAction*>(QStringLiteral("Elimina"))->trigger();
  EXPECT_EQ(f.GridCATEGORIE->rowCount(), prima + 2);
  fotografa(f, QStringLiteral("categorie-cespiti"));
  f.GridCATEGORIE->setCurrentCell(prima + 1, 0);
  QTest::mouseClick(f.ButtonOK, Qt::LeftButton);
  EXPECT_EQ(f.cResult, QStringLiteral("Arredi"));
  // In management mode nothing is chosen.
  CategorieCespitiForm g(dati(), true);
  EXPECT_FALSE(g.ButtonOK->isVisibleTo(&g));
  EXPECT_EQ(g.ButtonANNULLA->text(), QStringLiteral("Chiudi"));
}

// The entry the main window's record actions call: the editor of the mode asked, on
// the subject current in the list for a new document, on a copy for a negated key.
TEST_P(DialoghiEditori, EditoriPassiviDalleAzioniDelRecord) {
  apri(main->TableSOGGETTI, "SOGGETTI");
  ASSERT_TRUE(main->TableSOGGETTI.locate(QStringLiteral("CODICE"), {fornitore}));
  const qint64 salvata = salva("Fattura passiva", QDate(2020, 3, 1), {prova::costo(100, "22")}, 0);
  const struct {
    int tipo;
    qint64 documento;
    bool partitaDoppia;
    const char* oggetto;
    const char* titolo;
  } casi[] = {
      {4, 0, true, "DettaglioFatturaPassivaForm", "Dettaglio fattura passiva"},
      {5, 0, false, "DettaglioFatturaPassivaPrimaNotaForm", "Dettaglio nota di credito da fornitore"},
      {4, -salvata, true, "DettaglioFatturaPassivaForm", "Dettaglio fattura passiva [DUPLICAZIONE]"},
      {4, salvata, true, "DettaglioFatturaPassivaForm", "Dettaglio fattura passiva"},
  };
  for (const auto& c : casi) {
    SCOPED_TRACE(c.titolo);
    QString oggetto, titolo, fornitoreMostrato;
    testsupport::quandoAperto([&](QDialog* d) {
      oggetto = d->objectName();
      titolo = d->windowTitle();
      fornitoreMostrato = d->findChild<QLineEdit*>(QStringLiteral("ButtonEditINTESTAZIONE"))->text();
      RisponditoreMessaggi::accodaRisposta(Pulsante::OK);  // leave without saving
      d->reject();
    });
    EXPECT_EQ(shared::ServiziAree::azioniRecord().dettaglioFatturaPassiva(c.tipo, c.documento, c.partitaDoppia), 0);
    EXPECT_EQ(oggetto, QLatin1String(c.oggetto));
    EXPECT_EQ(titolo, QString::fromUtf8(c.titolo));
    EXPECT_TRUE(fornitoreMostrato.contains(QStringLiteral("BIANCHI SRL"))) << fornitoreMostrato.toStdString();
  }
  EXPECT_EQ(valore(QStringLiteral("SELECT COUNT(*) FROM FATTURE")).toInt(), 1);
  main->TableSOGGETTI.close();
}

QUORLEN_SU_OGNI_MOTORE(DialoghiEditori);

}  // namespace
