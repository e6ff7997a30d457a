// The payment dialog of purchase documents and the VAT codes table, driven offscreen
// as a user would; their screenshots go to the temporary folder.
#include "ArchivioContabile.h"

#include "accounting/PagamentoFatturaForm.h"
#include "accounting/TabellaCodIVAForm.h"
#include "platform/pdf/TestoPdf.h"
#include "platform/report/Documento.h"
#include "shared/moduli/EditorData.h"
#include "support/DialogoModale.h"

#include <QAction>
#include <QCheckBox>
#include <QComboBox>
#include <QDir>
#include <QDoubleSpinBox>
#include <QLineEdit>
#include <QPushButton>
#include <QTableView>
#include <QTest>

namespace {

using prova::cent;

using namespace accounting;

void fotografa(QWidget& w, const QString& nome) {
  const QString cartella = QDir::tempPath() + QStringLiteral("/quorlen-contabilita");
  QDir().mkpath(cartella);
  EXPECT_TRUE(w.grab().save(cartella + QLatin1Char('/') + nome + QStringLiteral(".png")));
}

class Dialoghi : public prova::ArchivioContabile {
 public:
  template <class T>
  T* figlio(QWidget& w, const char* nome) {
    T* c = w.findChild<T*>(QLatin1String(nome));
    EXPECT_NE(c, nullptr) << nome;
    return c;
  }
  QStringList voci(QComboBox* c) {
    QStringList l;
    for (int i = 0; i < c->count(); ++i) l.append(c->itemText(i) + QStringLiteral(" = ") + c->itemData(i).toString());
    return l;
  }
};

// The payment dialog where its editor cannot open it as here: the payment made
// optional, a chart without cash or bank accounts (which the chart's window keeps).
// The paid amount and the account chosen are tried from the invoice's editor.
TEST_P(Dialoghi, PagamentoInPartitaDoppia) {
  shared::PagamentoFattura v;
  v.importo = 122;
  v.dataPagamento = QDate(2020, 3, 10);
  v.scadenza = QDate(2020, 4, 30);
  // Nothing paid: amount 0, no account, the dates as shown.
  PagamentoFatturaForm g(dati(), v, false);
  g.show();
  QTest::mouseClick(figlio<QCheckBox>(g, "CheckBoxPAGAMENTOEFFETTUATO"), Qt::LeftButton);
  EXPECT_FALSE(figlio<QDoubleSpinBox>(g, "SpinEditIMPORTO")->isEnabled());
  EXPECT_FALSE(figlio<QComboBox>(g, "ImageComboBoxCONTO")->isEnabled());
  QTest::mouseClick(figlio<QPushButton>(g, "ButtonOK"), Qt::LeftButton);
  EXPECT_EQ(g.valori().importo, 0);
  EXPECT_TRUE(g.valori().conto.isEmpty());
  EXPECT_EQ(g.valori().dataPagamento, QDate(2020, 3, 10));
  // No cash or bank account in the chart: nothing can be confirmed.
  esegui(QStringLiteral("DELETE FROM PIANODEICONTI WHERE CODICEALFA = '01.01.01' OR CODICEALFA LIKE '01.02.%'"));
  PagamentoFatturaForm h(dati(), v, false);
  EXPECT_EQ(figlio<QComboBox>(h, "ImageComboBoxCONTO")->count(), 0);
  EXPECT_FALSE(figlio<QPushButton>(h, "ButtonOK")->isEnabled());
}

// A reverse-charge invoice's payment, which the demonstration archive has none of;
// the cash book's accounts are chosen from an invoice's editor.
TEST_P(Dialoghi, PagamentoInPrimaNotaEReverseCharge) {
  parametri(true, false);
  // Reverse charge: all of it is paid, only the account can be chosen.
  shared::PagamentoFattura rc;
  rc.importo = 1000;
  rc.reverseCharge = true;
  PagamentoFatturaForm f(dati(), rc, true);
  f.show();
  EXPECT_EQ(f.windowTitle(), QStringLiteral("Pagamento fattura passiva"));
  for (const char* nome : {"CheckBoxPAGAMENTOEFFETTUATO", "SpinEditIMPORTO", "DateEditPAGAMENTO", "DateEditSCADENZA",
                           "ButtonANNULLA"})
    EXPECT_FALSE(figlio<QWidget>(f, nome)->isEnabled()) << nome;
  EXPECT_TRUE(figlio<QComboBox>(f, "ImageComboBoxCONTO")->isEnabled());
  fotografa(f, QStringLiteral("pagamento-reverse-charge"));
  QTest::mouseClick(figlio<QPushButton>(f, "ButtonOK"), Qt::LeftButton);
  EXPECT_EQ(f.valori().importo, 1000);
  EXPECT_EQ(f.valori().conto, QStringLiteral("CASSA"));
}

TEST_P(Dialoghi, NatureDal2021) {
  const auto codici = [](const QDate& oggi) {
    QStringList l;
    for (const auto& [codice, testo] : NatureFatturaElettronica(oggi)) l.append(codice);
    return l;
  };
  EXPECT_EQ(NatureSpesometro().size(), 8);
  EXPECT_TRUE(codici(QDate(2020, 12, 31)).contains(QStringLiteral("N6")));
  EXPECT_EQ(codici(QDate(2020, 12, 31)).size(), 25);
  const QStringList dopo = codici(QDate(2021, 1, 1));
  EXPECT_EQ(dopo.size(), 22);
  for (const char* c : {"N2", "N3", "N6"}) EXPECT_FALSE(dopo.contains(QLatin1String(c))) << c;
  EXPECT_TRUE(dopo.contains(QStringLiteral("N6.9")));
  // The dialog takes the list of today's date.
  for (const QDate& oggi : {QDate(2020, 6, 1), QDate(2021, 6, 1)}) {
    shared::ImpostaOggi(oggi);
    TabellaCodIVAForm f(dati());
    EXPECT_EQ(figlio<QComboBox>(f, "ComboBoxNATURAFATT")->count(), oggi.year() == 2020 ? 25 : 22);
    if (oggi.year() == 2021) {
      f.show();
      fotografa(f, QStringLiteral("tabella-codici-iva-2021"));
    }
  }
}

TEST_P(Dialoghi, StampaSuDuePagine) {
  QTemporaryDir temp;
  shared::TempPath = temp.path();
  esegui(QStringLiteral("UPDATE INTESTAZIONE SET INTESTA1 = 'Studio Tecnico Prova'"));
  if (valore(QStringLiteral("SELECT COUNT(*) FROM INTESTAZIONE")).toInt() == 0)
    esegui(QStringLiteral("INSERT INTO INTESTAZIONE (INTESTA1) VALUES ('Studio Tecnico Prova')"));
  for (int i = 1; i <= 70; ++i)
    esegui(QStringLiteral("INSERT INTO TABELLAIVA (CODICEIVA, DESCRIZIONECODICE, PERCENTUALE, RITACCONTO) VALUES (?, ?, 0, ?)"),
           {QStringLiteral("X%1").arg(i), QStringLiteral("Codice di prova %1").arg(i), i % 2 == 0});
  TabellaCodIVAForm f(dati());
  const QString pdfFile = f.StampaTabellaPDF();
  ASSERT_FALSE(pdfFile.isEmpty());
  EXPECT_EQ(QFileInfo(pdfFile).fileName(), QStringLiteral("Tabella Codici IVA.PDF"));
  pdf::TestoPdf pdf;
  ASSERT_TRUE(pdf.apri(pdfFile));
  ASSERT_EQ(pdf.numeroPagine(), 2);
  for (int p = 1; p <= 2; ++p) {
    const QString t = pdf.testoPagina(p, pdf::FormaTesto::Semplice);
    EXPECT_TRUE(t.contains(QStringLiteral("Pagina %1 di 2").arg(p))) << p;
    EXPECT_TRUE(t.contains(QStringLiteral("Tabella Codici I.V.A."))) << p;
    EXPECT_TRUE(t.contains(QStringLiteral("Studio Tecnico Prova"))) << p;
    EXPECT_TRUE(t.contains(QStringLiteral("% I.V.A."))) << p;
  }
  const QString primo = pdf.testoPagina(1, pdf::FormaTesto::Semplice);
  EXPECT_TRUE(primo.contains(QStringLiteral("Escluso art.15/2")));
  EXPECT_TRUE(pdf.testoPagina(2, pdf::FormaTesto::Semplice).contains(QStringLiteral("Codice di prova 70")));
  EXPECT_TRUE(pdf.immaginePagina(1, 60).save(QDir::tempPath() + QStringLiteral("/quorlen-contabilita/stampa-codici-iva.png")));
}

QUORLEN_SU_OGNI_MOTORE(Dialoghi);

}  // namespace
