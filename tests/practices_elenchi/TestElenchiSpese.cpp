// The expense and service lists from the register's command 13 on both engines: the
// walk of the steps, the date and user filters, the PDF's totals, invoiced split and
// per-user lines read back, and the workbook reopened.

#include "../practices/ArchivioPratiche.h"

#include "platform/pdf/TestoPdf.h"
#include "platform/sheet/CartellaXlsx.h"
#include "practices/elenchi/ElenchiSpese.h"
#include "practices/registro/RegistroPratiche.h"
#include "shared/moduli/EditorData.h"
#include "shared/dati/FileSistema.h"
#include "shared/dati/Globali.h"
#include "shared/dati/Messaggi.h"
#include "support/DialogoModale.h"

#include <QCheckBox>
#include <QComboBox>
#include <QPushButton>
#include <QTemporaryDir>

using namespace practices;

namespace prova {
namespace {

class ElenchiSpese : public ArchivioPratiche {
 protected:
  void SetUp() override {
    ArchivioPratiche::SetUp();
    if (HasFatalFailure() || IsSkipped()) return;
    shared::RisponditoreMessaggi::azzera();
    shared::TempPath = cartella.path();
    shared::ImpostaApritoreUrl([this](const QUrl& u) {
      file << u.toLocalFile();
      return true;
    });
    esegui(QStringLiteral("UPDATE SOGGETTI SET UTENTI = 'SI' WHERE CODICE = 1"));
    esegui(QStringLiteral("INSERT INTO SOGGETTI (CODICE, LOGIN, UTENTI) VALUES (2, 'ALTRO', 'SI')"));
    id = pratica(0, QStringLiteral("Rilievo del fabbricato"));
    const qint64 passo = iter(id, -id, 1, QStringLiteral("Rilievo"));
    const qint64 sotto = iter(id, passo, 5, QStringLiteral("Misure"));
    voce(passo, 1, "Visure", "2", 1, 100, 1, QDate(2025, 3, 1), true);
    voce(passo, 2, "Sopralluogo", "3", 2, 50, 1, QDate(2025, 3, 2));
    voce(sotto, 1, "Restituzione", "3", 1, 40, 2, QDate(2025, 3, 3));
    voce(passo, 3, "Diritti", "4", 1, 30, 1, QDate());
    registraRegistroPratiche();
  }
  void TearDown() override {
    if (registro) registro->FormDestroy();
    registro.reset();
    shared::ImpostaApritoreUrl(nullptr);
    shared::TempPath.clear();
    ArchivioPratiche::TearDown();
  }
  void voce(qint64 padre, int ordine, const char* d, const char* tipo, double q, double u, qint64 chi, const QDate& il,
            bool fatturata = false) {
    inserisci(QStringLiteral("INSERT INTO ITER (IDPRATICA, PADRE, ORDINE, DESCRIZIONE, TIPODSP, QUANTITA, UNITARIO, TOTALE, FATTODA, "
                             "FATTOIL, PASSATOPARCELLA) VALUES (?, ?, ?, ?, ?, ?, ?, ?, ?, ?, ?)"),
              {id, padre, ordine, QString::fromUtf8(d), QString::fromLatin1(tipo), q, u, q * u, chi,
               il.isValid() ? QVariant(il) : QVariant(QMetaType(QMetaType::QDate)), fatturata});
  }
  void stampa(const std::function<void(TStampaElenchiSPForm&)>& azione) {
    registro = std::make_unique<TRegistroPraticheForm>();
    registro->show();
    ASSERT_TRUE(registro->carica());
    testsupport::quandoAperto([&](QDialog* d) {
      if (auto* f = qobject_cast<TStampaElenchiSPForm*>(d)) azione(*f);
      if (d->isVisible()) d->reject();
    });
    ASSERT_TRUE(registro->Trafficator(AzioneRegistroPratiche::StampaEsp, 0));
  }
  QTemporaryDir cartella;
  QStringList file;
  qint64 id = 0;
  std::unique_ptr<TRegistroPraticheForm> registro;
};

// Expenses 100,00 (invoiced), services 2 x 50,00 + 40,00, an advance 30,00: 270,00 in all,
// of which 100,00 invoiced; the services by user, PROVA 2 hours 100,00, ALTRO 1 hour 40,00.
TEST_P(ElenchiSpese, PdfTotaliFatturatoEUtenti) {
  stampa([](TStampaElenchiSPForm& f) {
    f.grab().save(cartellaSchermate() + QStringLiteral("/stampa-elenchi-spese.png"));
    f.ButtonSTAMPA->click();
  });
  ASSERT_EQ(file.size(), 1);
  pdf::TestoPdf t;
  ASSERT_TRUE(t.apri(file[0]));
  t.immaginePagina(1, 80).save(cartellaSchermate() + QStringLiteral("/elenco-spese-prestazioni.png"));
  QStringList righe;
  for (const QString& r : t.testoDocumento(pdf::FormaTesto::Semplice).split(QStringLiteral("\r\n"))) righe << r.simplified();
  const auto riga = [&](const QString& inizio) {
    for (const QString& r : righe)
      if (r.startsWith(inizio)) return r;
    return QString();
  };
  const QString tutto = righe.join(u'\n');
  EXPECT_EQ(riga(QStringLiteral("01/03/2025")),
            QStringLiteral("01/03/2025 (*FT) Visure PROVA Rilievo del fabbricato 0001/2021 1,00 100,00 100,00"))
      << tutto.toStdString();
  EXPECT_EQ(riga(QStringLiteral("Totale spese, Euro")), QStringLiteral("Totale spese, Euro 100,00"));
  EXPECT_EQ(riga(QStringLiteral("Totale prestazioni, Euro")), QStringLiteral("Totale prestazioni, Euro 140,00"));
  EXPECT_EQ(riga(QStringLiteral("Totale anticipazioni, Euro")), QStringLiteral("Totale anticipazioni, Euro 30,00"));
  EXPECT_EQ(riga(QStringLiteral("- PROVA")), QStringLiteral("- PROVA 2,00 100,00"));
  EXPECT_EQ(riga(QStringLiteral("- ALTRO")), QStringLiteral("- ALTRO 1,00 40,00"));
  EXPECT_EQ(riga(QStringLiteral("Totale, Euro")), QStringLiteral("Totale, Euro 270,00"));
  EXPECT_EQ(righe.count(QStringLiteral("di cui fatturato, Euro 0,00")), 2);  // services and advances
  EXPECT_EQ(righe.count(QStringLiteral("di cui fatturato, Euro 100,00")), 2);  // expenses and the whole list
  EXPECT_TRUE(righe.contains(QStringLiteral("di cui da fatturare, Euro 170,00")));
}

// Input that selects nothing prints the empty totals, no rows and no crash: no kind ticked
// (the PDF's grand total lines, amounts empty or zero, and the workbook's "Totale Euro" row
// alone, on its second row), and a date range ending before it starts (every kind's empty
// subtotal; the undated advance is left out by the start date).
TEST_P(ElenchiSpese, NessunTipoODateRovesciate) {
  const auto testo = [](const QString& f) {
    pdf::TestoPdf t;
    QStringList righe;
    if (t.apri(f))
      for (const QString& r : t.testoDocumento(pdf::FormaTesto::Semplice).split(QStringLiteral("\r\n"))) righe << r.simplified();
    return righe;
  };
  stampa([](TStampaElenchiSPForm& f) {
    for (QCheckBox* c : {f.cxCheckBoxSPESE, f.cxCheckBoxSPESEESENTI, f.cxCheckBoxPRESTAZIONI}) c->setChecked(false);
    f.ButtonSTAMPA->click();
  });
  ASSERT_EQ(file.size(), 1) << shared::RisponditoreMessaggi::testi().join('|').toStdString();
  QStringList righe = testo(file[0]);
  EXPECT_TRUE(righe.contains(QStringLiteral("Totale, Euro"))) << righe.join(u'\n').toStdString();
  EXPECT_TRUE(righe.contains(QStringLiteral("di cui fatturato, Euro 0,00")));
  EXPECT_TRUE(righe.contains(QStringLiteral("di cui da fatturare, Euro 0,00")));
  for (const QString& r : righe) {
    EXPECT_FALSE(r.contains(QStringLiteral("Visure")) || r.contains(QStringLiteral("Totale spese")) ||
                 r.contains(QStringLiteral("Totale prestazioni")))
        << r.toStdString();
  }
  registro->FormDestroy();
  registro.reset();
  stampa([](TStampaElenchiSPForm& f) {
    for (QCheckBox* c : {f.cxCheckBoxSPESE, f.cxCheckBoxSPESEESENTI, f.cxCheckBoxPRESTAZIONI}) c->setChecked(false);
    f.cxImageComboBoxTIPOSTAMPA->setCurrentIndex(1);
    f.ButtonSTAMPA->click();
  });
  ASSERT_EQ(file.size(), 2);
  sheet::CartellaXlsx c;
  ASSERT_TRUE(c.apri(file[1]));
  EXPECT_EQ(c.ultimaRiga(), 1);
  EXPECT_EQ(c.testo(1, 0), QStringLiteral("Totale Euro"));

  registro->FormDestroy();
  registro.reset();
  stampa([](TStampaElenchiSPForm& f) {
    f.cxDateEditINIZIO->setDate(QDate(2025, 3, 10));
    f.cxDateEditFINE->setDate(QDate(2025, 3, 1));
    f.ButtonSTAMPA->click();
  });
  ASSERT_EQ(file.size(), 3) << shared::RisponditoreMessaggi::testi().join('|').toStdString();
  righe = testo(file[2]);
  for (const char* t : {"Totale spese, Euro", "Totale prestazioni, Euro", "Totale anticipazioni, Euro", "Totale, Euro"})
    EXPECT_TRUE(righe.contains(QLatin1String(t))) << t << '\n' << righe.join(u'\n').toStdString();
  for (const QString& r : righe)
    for (const char* voce : {"Visure", "Sopralluogo", "Restituzione", "Diritti"}) EXPECT_FALSE(r.contains(QLatin1String(voce))) << r.toStdString();
}

// A start date leaves out the advance without a date; one user keeps his own services.
TEST_P(ElenchiSpese, FiltriEFoglioDiCalcolo) {
  stampa([](TStampaElenchiSPForm& f) {
    f.cxDateEditINIZIO->setDate(QDate(2025, 1, 1));
    f.cxComboBoxUTENTI->setCurrentIndex(f.cxComboBoxUTENTI->findText(QStringLiteral("PROVA")));
    f.cxImageComboBoxTIPOSTAMPA->setCurrentIndex(1);
    f.ButtonSTAMPA->click();
  });
  ASSERT_EQ(file.size(), 1);
  sheet::CartellaXlsx c;
  ASSERT_TRUE(c.apri(file[0]));
  EXPECT_EQ(c.nomeFoglio(0), QStringLiteral("Spese e prestazioni"));
  EXPECT_EQ(c.testo(0, 0), QStringLiteral("Data"));
  EXPECT_EQ(c.testo(1, 1), QStringLiteral("Visure"));  // no mark in the workbook
  EXPECT_EQ(c.testo(2, 0), QStringLiteral("Totale spese Euro "));
  const int ultima = c.ultimaRiga();
  EXPECT_EQ(c.testo(ultima, 0), QStringLiteral("Totale Euro"));
  EXPECT_DOUBLE_EQ(c.valore(ultima, c.ultimaColonna()).toDouble(), 200);  // 100,00 + 100,00
  // The walk alone: the sub-step's row follows its step's, and the advance has no date.
  ElencoSP e;
  FiltroSP tutti;
  ASSERT_TRUE(RiempiElencoSP(dati(), {id}, tutti, &e));
  ASSERT_EQ(e.righe.size(), 4);
  EXPECT_EQ(e.righe[2].descrizione, QStringLiteral("Diritti"));
  EXPECT_EQ(e.righe[3].descrizione, QStringLiteral("Restituzione"));
  EXPECT_EQ(e.righe[3].adempimento, QStringLiteral("Rilievo"));
  FiltroSP fine;
  fine.al = QDate(2025, 3, 2);
  ASSERT_TRUE(RiempiElencoSP(dati(), {id}, fine, &e));
  EXPECT_EQ(e.righe.size(), 3);  // kept by an end date alone
}

QUORLEN_SU_OGNI_MOTORE(ElenchiSpese);

}  // namespace
}  // namespace prova
