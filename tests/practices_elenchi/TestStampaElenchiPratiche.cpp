// The dialog "Stampa Elenchi Pratiche" from the register page on both engines: both
// tabs, the economic columns and the user's rights, the width message, the workbook
// reopened and the PDFs read back.

#include "FileStampati.h"

#include "platform/pdf/TestoPdf.h"
#include "platform/sheet/CartellaXlsx.h"
#include "practices/elenchi/StampaElenchiPdf.h"
#include "practices/elenchi/StampaElenchiPratiche.h"
#include "practices/registro/RegistroPratiche.h"
#include "shared/moduli/EditorData.h"
#include "shared/dati/FileSistema.h"
#include "shared/dati/Globali.h"
#include "shared/dati/Messaggi.h"
#include "shared/dati/OperazioniRecord.h"
#include "shared/servizi/ServiziAree.h"
#include "support/DialogoModale.h"

#include <QComboBox>
#include <QListWidget>
#include <QPushButton>
#include <QTabWidget>
#include <QTemporaryDir>
#include <optional>

using namespace practices;

namespace prova {
namespace {

class StampaElenchi : public StampePratica {
 protected:
  void SetUp() override {
    StampePratica::SetUp();
    if (HasFatalFailure() || IsSkipped()) return;
    esegui(QStringLiteral("UPDATE SOGGETTI SET UTENTI = 'SI' WHERE CODICE = 1"));
    const qint64 a = inserisci(QStringLiteral("INSERT INTO PRATICHE (TIPO, DESCRIZIONEBREVE, STATO, DATAAPERTURA, ARCHIVIOPRATICA, "
                                              "TOTALEDOVUTO, CURATADA) VALUES (0, 'Frazionamento del lotto', '1', ?, '0001/2025', 2000, 1)"),
                               {QDate(2025, 1, 10)});
    inserisci(QStringLiteral("INSERT INTO PRATICHE (TIPO, DESCRIZIONEBREVE, STATO, DATAAPERTURA, ARCHIVIOPRATICA) "
                             "VALUES (0, 'Accatastamento', '1', ?, '0002/2025')"),
              {QDate(2025, 2, 10)});
    inserisci(QStringLiteral("INSERT INTO FATTURE (TIPODOCUMENTO, NUMDOCUMENTO, DATA, PRATICA, TOTALEDOCUMENTO, SALDO, COMPENSONETTO) "
                             "VALUES ('Parcella emessa', 12, ?, ?, 1220, 305, 1000)"),
              {QDate(2025, 3, 5), a});
    registraRegistroPratiche();
  }
  void TearDown() override {
    if (registro) registro->FormDestroy();
    registro.reset();
    StampePratica::TearDown();
  }
  // The register page, and command 12 with the dialog driven by `azione`.
  void stampa(const std::function<void(TStampaElenchiPraticheForm&)>& azione) {
    registro = std::make_unique<TRegistroPraticheForm>();
    registro->resize(1280, 800);
    registro->show();
    ASSERT_TRUE(registro->carica());
    bool visto = false;
    testsupport::quandoAperto([&](QDialog* d) {
      auto* f = qobject_cast<TStampaElenchiPraticheForm*>(d);
      visto = f != nullptr;
      if (f) azione(*f);
      if (d->isVisible()) d->reject();
    });
    ASSERT_TRUE(registro->Trafficator(AzioneRegistroPratiche::Stampa, 0));
    EXPECT_TRUE(visto);
  }
  static void spunta(QListWidget* l, const QString& voce, bool si) {
    l->findItems(voce, Qt::MatchExactly).first()->setCheckState(si ? Qt::Checked : Qt::Unchecked);
  }
  std::unique_ptr<TRegistroPraticheForm> registro;
};

// A user without the economic rights never gets them, whatever his stored ticks say.
TEST_P(StampaElenchi, DirittiEconomiciEStatiSalvati) {
  shared::SalvaStatoControlli(1, QStringLiteral("STAMPAELENCHIPRATICHEFORM"), QStringLiteral("CXCHECKLISTBOXREPORT"),
                              QStringLiteral("11111111111111"), false);
  for (char cifra : {'7', '0'}) {
    SCOPED_TRACE(cifra);
    permessi(conCifra(12, cifra == '7' ? '1' : '0'));
    stampa([&](TStampaElenchiPraticheForm& f) {
      auto* l = f.report.colonne;
      const QListWidgetItem* saldo = l->findItems(QStringLiteral("Saldo"), Qt::MatchExactly).first();
      EXPECT_EQ(saldo->checkState() == Qt::Checked, cifra == '7');
      EXPECT_EQ(bool(saldo->flags() & Qt::ItemIsEnabled), cifra == '7');
      const QListWidgetItem* analisi = f.dettaglio.colonne->item(9);
      EXPECT_EQ(analisi->checkState() == Qt::Checked, cifra == '7');
      // The register lists every state: "TUTTE"; its sort presets the dialog's.
      EXPECT_EQ(f.report.stato->currentText(), QStringLiteral("TUTTE"));
      EXPECT_EQ(f.report.ordinamento->currentText(), QStringLiteral("Numero pratica"));
      EXPECT_EQ(f.report.ordine->currentText(), QStringLiteral("DECRESCENTE"));
      if (cifra == '7') {
        f.grab().save(cartellaSchermate() + QStringLiteral("/stampa-elenchi-report.png"));
        f.PageControl->setCurrentIndex(1);
        f.grab().save(cartellaSchermate() + QStringLiteral("/stampa-elenchi-dettagliata.png"));
        f.PageControl->setCurrentIndex(0);
      }
    });
    registro->FormDestroy();
    registro.reset();
  }
}

// Every report column ticked is far wider than the page: the message, nothing written.
// The workbook of the default columns with "Dati fatture" and the money columns.
TEST_P(StampaElenchi, TroppoLargoEFoglioDiCalcolo) {
  stampa([&](TStampaElenchiPraticheForm& f) {
    for (int i = 0; i < f.report.colonne->count(); ++i) f.report.colonne->item(i)->setCheckState(Qt::Checked);
    f.ButtonSTAMPA->click();
    EXPECT_TRUE(f.isVisible());
    EXPECT_TRUE(f.ButtonSTAMPA->isEnabled());
    for (int i = 0; i < f.report.colonne->count(); ++i) f.report.colonne->item(i)->setCheckState(Qt::Unchecked);
    for (const char* c : {"Numero pratica", "Dati fatture", "Totale dovuto dal cliente", "Saldo"})
      spunta(f.report.colonne, QLatin1String(c), true);
    f.cxImageComboBoxTIPOSTAMPA->setCurrentIndex(1);
    f.ButtonSTAMPA->click();
  });
  ASSERT_EQ(shared::RisponditoreMessaggi::testi().size(), 1);
  // The message box ends the text with its full stop.
  EXPECT_EQ(shared::RisponditoreMessaggi::testi()[0],
            QStringLiteral("La dimensione della stampa supera la lunghezza del foglio.\r\n\r\nDeselezionare una o più colonne."));
  ASSERT_EQ(uscita->aperti.size(), 1);
  sheet::CartellaXlsx c;
  ASSERT_TRUE(c.apri(uscita->aperti[0]));
  EXPECT_EQ(c.nomeFoglio(0), QStringLiteral("Elenchi pratiche"));
  EXPECT_EQ(c.testo(0, 1), QStringLiteral("Dati fatture"));
  EXPECT_EQ(c.formato(0, 1).sfondo, QColor(217, 225, 242));
  // The register's order: Codice archivio descending.
  EXPECT_EQ(c.testo(1, 0), QStringLiteral("0002/2025"));
  EXPECT_EQ(c.testo(2, 0), QStringLiteral("0001/2025"));
  EXPECT_EQ(c.testo(2, 1), QStringLiteral("N. 12 del 5/3/2025 € 1.220,00 (saldo € 305,00)"));
  EXPECT_TRUE(c.formato(2, 1).aCapo);
  EXPECT_DOUBLE_EQ(c.valore(2, 2).toDouble(), 2000);
  EXPECT_DOUBLE_EQ(c.valore(2, 3).toDouble(), 1085);  // 2.000,00 - (1.220,00 - 305,00)
  EXPECT_DOUBLE_EQ(c.valore(3, 2).toDouble(), 2000);  // the totals row
  EXPECT_TRUE(c.formato(3, 2).grassetto);
}

// The report list's PDF: the split caption, the row, the totals; the detailed list's
// economic block.
TEST_P(StampaElenchi, PdfReportEDettagliato) {
  stampa([&](TStampaElenchiPraticheForm& f) {
    spunta(f.report.colonne, QStringLiteral("Saldo"), true);
    f.ButtonSTAMPA->click();
  });
  ASSERT_EQ(uscita->aperti.size(), 1);
  EXPECT_TRUE(uscita->aperti[0].endsWith(QStringLiteral("Elenco pratiche report.PDF"), Qt::CaseInsensitive))
      << uscita->aperti[0].toStdString();
  pdf::TestoPdf t;
  ASSERT_TRUE(t.apri(uscita->aperti[0]));
  t.immaginePagina(1, 80).save(cartellaSchermate() + QStringLiteral("/elenco-pratiche-report.png"));
  const QString testo = t.testoDocumento(pdf::FormaTesto::Semplice);
  EXPECT_TRUE(testo.contains(QStringLiteral("ELENCO PRATICHE REPORT")));
  EXPECT_TRUE(testo.contains(QStringLiteral("Breve descrizione"))) << testo.toStdString();
  EXPECT_TRUE(testo.contains(QStringLiteral("della pratica")));
  EXPECT_TRUE(testo.contains(QStringLiteral("Frazionamento del lotto")));
  EXPECT_TRUE(testo.contains(QStringLiteral("1.085,00")));
  EXPECT_TRUE(testo.contains(QStringLiteral("Pagina 1 di 1")));
  registro->FormDestroy();
  registro.reset();
  uscita->aperti.clear();
  stampa([&](TStampaElenchiPraticheForm& f) {
    f.PageControl->setCurrentIndex(1);
    f.ButtonSTAMPA->click();
  });
  ASSERT_EQ(uscita->aperti.size(), 1);
  ASSERT_TRUE(t.apri(uscita->aperti[0]));
  const QString d = t.testoDocumento(pdf::FormaTesto::Semplice);
  EXPECT_TRUE(d.contains(QStringLiteral("ELENCO PRATICHE DETTAGLIATO")));
  EXPECT_TRUE(d.contains(QStringLiteral("Situazione economica")));
  EXPECT_TRUE(d.contains(QStringLiteral("Totale parcelle pagate")));
  EXPECT_TRUE(d.contains(QStringLiteral("915,00")));
}

// A date range ending before it starts filters every practice out: the PDF prints its
// title, frame and captions with no row and no totals line; the workbook its captions
// with no totals row.
TEST_P(StampaElenchi, DateRovesciateNessunaPratica) {
  const auto scegli = [](TStampaElenchiPraticheForm& f, int formato) {
    spunta(f.report.colonne, QStringLiteral("Totale dovuto dal cliente"), true);
    spunta(f.report.colonne, QStringLiteral("Saldo"), true);
    f.report.inizio->setDate(QDate(2025, 12, 31));
    f.report.fine->setDate(QDate(2025, 1, 1));
    f.cxImageComboBoxTIPOSTAMPA->setCurrentIndex(formato);
    f.ButtonSTAMPA->click();
  };
  stampa([&](TStampaElenchiPraticheForm& f) { scegli(f, 0); });
  ASSERT_EQ(uscita->aperti.size(), 1) << shared::RisponditoreMessaggi::testi().join('|').toStdString();
  pdf::TestoPdf t;
  ASSERT_TRUE(t.apri(uscita->aperti[0]));
  const QString testo = t.testoDocumento(pdf::FormaTesto::Semplice);
  for (const char* c : {"ELENCO PRATICHE REPORT", "Breve descrizione", "della pratica", "Saldo", "Pagina 1 di 1"})
    EXPECT_TRUE(testo.contains(QLatin1String(c))) << c << '\n' << testo.toStdString();
  for (const char* c : {"Frazionamento", "Accatastamento", "0001/2025", "2.000,00", "1.085,00"})
    EXPECT_FALSE(testo.contains(QLatin1String(c))) << c << '\n' << testo.toStdString();
  registro->FormDestroy();
  registro.reset();
  uscita->aperti.clear();
  stampa([&](TStampaElenchiPraticheForm& f) { scegli(f, 1); });
  ASSERT_EQ(uscita->aperti.size(), 1);
  sheet::CartellaXlsx c;
  ASSERT_TRUE(c.apri(uscita->aperti[0]));
  EXPECT_EQ(c.testo(0, 0), QStringLiteral("Data di apertura"));
  EXPECT_EQ(c.ultimaRiga(), 0);  // the captions alone
}

QUORLEN_SU_OGNI_MOTORE(StampaElenchi);

TEST(SpezzaTitoloColonna, UltimoOSecondoSpazio) {
  EXPECT_EQ(SpezzaTitoloColonna(QStringLiteral("Breve descrizione della pratica")),
            (QStringList{QStringLiteral("Breve descrizione"), QStringLiteral("della pratica")}));
  EXPECT_EQ(SpezzaTitoloColonna(QStringLiteral("Totale acconti ricevuti")),
            (QStringList{QStringLiteral("Totale acconti"), QStringLiteral("ricevuti")}));
  EXPECT_EQ(SpezzaTitoloColonna(QStringLiteral("Saldo")), QStringList{QStringLiteral("Saldo")});
}

}  // namespace
}  // namespace prova
