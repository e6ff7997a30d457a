// The payment dialog of a purchase document as its editor opens it on "Registra":
// a payment not made, a chart without cash or bank accounts, a reverse-charge
// invoice in the cash book. On the demonstration archive, on both engines, through
// the user driver with real message boxes.
#include "PercorsoEditoriPassivi.h"

#include <QCheckBox>
#include <QDoubleSpinBox>

namespace {

using accounting::DettaglioFatturaPassivaForm;
using prova::PercorsoEditoriPassivi;

class PercorsoPagamento : public PercorsoEditoriPassivi {
 protected:
  // "Registra" in the editor: `azione` in the payment dialog it opens.
  void nelPagamento(DettaglioFatturaPassivaForm* f, const std::function<void(QWidget*)>& azione) {
    bool aperto = false;
    u.quandoAppare(
        [&] {
          aperto = true;
          QWidget* d = u.finestra();
          EXPECT_EQ(d->windowTitle(), QStringLiteral("Pagamento fattura passiva"));
          azione(d);
        },
        QStringLiteral("Pagamento fattura passiva"));
    ASSERT_TRUE(u.clicca(f->ButtonOK));
    ASSERT_TRUE(u.attendiRisposte()) << u.messaggi().join(QLatin1Char('|')).toStdString();
    EXPECT_TRUE(aperto) << "nessun dialogo di pagamento";
  }
  template <class T>
  static T* figlio(QWidget* d, const char* nome) {
    T* w = d->findChild<T*>(QLatin1String(nome));
    EXPECT_NE(w, nullptr) << nome;
    return w;
  }
};

// The invoice of 1.490,55 (PercorsoEditoriPassivi's figures) registered with
// "Pagamento effettuato" cleared: the amount, the account and the payment date go
// grey; confirmed, nothing is paid, no account is kept and the whole 1.490,55 stays
// due by the date the dialog showed.
TEST_P(PercorsoPagamento, PagamentoNonEffettuato) {
  ASSERT_NE(registroAcquisti(), nullptr);
  qint64 id = 0;
  QString scadenza;
  ASSERT_NO_FATAL_FAILURE(nuovoAcquisto([&](DettaglioFatturaPassivaForm* f) {
    ASSERT_NO_FATAL_FAILURE(fatturaTipo(f));
    ASSERT_NO_FATAL_FAILURE(nelPagamento(f, [&](QWidget* d) {
      auto* importo = figlio<QDoubleSpinBox>(d, "SpinEditIMPORTO");
      auto* conto = figlio<QWidget>(d, "ImageComboBoxCONTO");
      auto* data = figlio<QWidget>(d, "DateEditPAGAMENTO");
      ASSERT_TRUE(importo && conto && data);
      EXPECT_EQ(importo->value(), 1490.55);
      ASSERT_TRUE(u.clicca(QStringLiteral("Pagamento effettuato")));
      EXPECT_FALSE(importo->isEnabled());
      EXPECT_FALSE(conto->isEnabled());
      EXPECT_FALSE(data->isEnabled());
      EXPECT_TRUE(figlio<QWidget>(d, "DateEditSCADENZA")->isEnabled());
      scadenza = figlio<shared::EditorData>(d, "DateEditSCADENZA")->text();
      foto(QStringLiteral("pagamento-non-effettuato"));
      ASSERT_TRUE(u.clicca(QStringLiteral("Conferma")));
    }));
    id = f->nResult;
  }));
  ASSERT_GT(id, 0);
  EXPECT_EQ(cent(campo(id, "IMPORTOPRIMOINCASSO")), 0);
  EXPECT_EQ(cent(campo(id, "SALDO")), 1490.55);
  EXPECT_EQ(valore(QStringLiteral("SELECT CONTOPRIMOINCASSO FROM FATTURE WHERE IDUNICO = ?"), {id}).toString(), QString());
  EXPECT_EQ(valore(QStringLiteral("SELECT SCADENZA FROM FATTURE WHERE IDUNICO = ?"), {id}).toDate().toString(QStringLiteral("dd/MM/yyyy")),
            scadenza);
  bilanciati();
}

// A chart with neither the cash account nor a bank account. The chart's window keeps
// the cash account (its delete is refused), so no person can come to this: the
// archive is cut below the windows. The dialog then lists nothing and cannot be
// confirmed; "Annulla" saves nothing.
TEST_P(PercorsoPagamento, SenzaContiDiCassaOBancaNonSiConferma) {
  ASSERT_TRUE(dati().execute(
      QStringLiteral("DELETE FROM PIANODEICONTI WHERE CODICEALFA = '01.01.01' OR CODICEALFA LIKE '01.02.%'")));
  ASSERT_NE(registroAcquisti(), nullptr);
  const int prima = documenti();
  ASSERT_NO_FATAL_FAILURE(nuovoAcquisto([&](DettaglioFatturaPassivaForm* f) {
    ASSERT_NO_FATAL_FAILURE(fatturaTipo(f));
    ASSERT_NO_FATAL_FAILURE(nelPagamento(f, [&](QWidget* d) {
      auto* conto = figlio<QComboBox>(d, "ImageComboBoxCONTO");
      auto* conferma = figlio<QPushButton>(d, "ButtonOK");
      ASSERT_TRUE(conto && conferma);
      EXPECT_EQ(conto->count(), 0);
      EXPECT_FALSE(conferma->isEnabled());
      ASSERT_TRUE(u.clicca(QStringLiteral("Annulla")));
    }));
    EXPECT_TRUE(f->isVisible());
  }));
  EXPECT_EQ(documenti(), prima);
}

// A reverse-charge invoice in the cash book (the toolbar's "Prima nota"): taxable
// 1.000,00 and VAT 220,00, so 1.220,00 in all and 1.000,00 to pay, the VAT being
// the studio's. The dialog is locked to the whole amount: only the account can be
// chosen, and "Cassa" stands first. Paid: 1.000,00 out of the cash; the self-invoice
// carries the purchase's 1.000,00 and 220,00.
TEST_P(PercorsoPagamento, ReverseChargeInPrimaNota) {
  ASSERT_TRUE(registroAcquistiInPrimaNota());
  qint64 id = 0;
  ASSERT_NO_FATAL_FAILURE(nuovoAcquisto([&](DettaglioFatturaPassivaForm* f) {
    ASSERT_NO_FATAL_FAILURE(fornitore(f, QStringLiteral("TELEFONIA")));
    ASSERT_TRUE(u.compila(f->DateEditDATA, QStringLiteral("26/11/2018")));
    ASSERT_TRUE(u.compila(QStringLiteral("Totale imponibile:"), QStringLiteral("1000")));
    ASSERT_TRUE(u.compila(QStringLiteral("Totale IVA:"), QStringLiteral("220")));
    ASSERT_TRUE(u.clicca(f->CheckBoxREVERSECHARGE));
    u.rispondi(QStringLiteral("Sì"), QStringLiteral("Attenzione, è stata richiesta la registrazione di una fattura in reverse charge"));
    ASSERT_NO_FATAL_FAILURE(nelPagamento(f, [&](QWidget* d) {
      for (const char* nome : {"CheckBoxPAGAMENTOEFFETTUATO", "SpinEditIMPORTO", "DateEditPAGAMENTO", "DateEditSCADENZA",
                               "ButtonANNULLA"})
        EXPECT_FALSE(figlio<QWidget>(d, nome)->isEnabled()) << nome;
      auto* conto = figlio<QComboBox>(d, "ImageComboBoxCONTO");
      ASSERT_NE(conto, nullptr);
      EXPECT_TRUE(conto->isEnabled());
      EXPECT_EQ(conto->currentText(), QStringLiteral("Cassa"));
      EXPECT_EQ(figlio<QDoubleSpinBox>(d, "SpinEditIMPORTO")->value(), 1000);
      foto(QStringLiteral("pagamento-reverse-charge"));
      // The demonstration has no client nor series for the self-invoice yet: the
      // client made by "Sì", the first series kept by "Chiudi".
      u.rispondi(QStringLiteral("Sì"), QStringLiteral("è necessario inserire un cliente per autofattura"));
      u.rispondi(QStringLiteral("OK"), QStringLiteral("è necessario selezionare il sezionale di default per autofattura"));
      u.quandoAppare([this] { EXPECT_TRUE(u.clicca(QStringLiteral("Chiudi"))); }, QStringLiteral("Selezione sezionale"));
      ASSERT_TRUE(u.clicca(QStringLiteral("Conferma")));
    }));
    id = f->nResult;
  }));
  ASSERT_GT(id, 0);
  EXPECT_EQ(cent(campo(id, "NETTOAPAGARE")), 1000);
  EXPECT_EQ(cent(campo(id, "IMPORTOPRIMOINCASSO")), 1000);
  EXPECT_EQ(valore(QStringLiteral("SELECT CONTOPRIMOINCASSO FROM FATTURE WHERE IDUNICO = ?"), {id}).toString(),
            QStringLiteral("CASSA"));
  EXPECT_EQ(cent(valore(QStringLiteral("SELECT CASSA FROM PRIMANOTA WHERE IDFATTURA = ?"), {id}).toDouble()), -1000);
  // The self-invoice: the purchase's 1.000,00 and 220,00 on the new client, in series 1.
  const qint64 cliente = valore(QStringLiteral("SELECT IDCLIENTEAUTOFATTURA FROM PARAMETRI")).toLongLong();
  ASSERT_GT(cliente, 0);
  EXPECT_EQ(valore(QStringLiteral("SELECT COGNOME_RAGSOC FROM SOGGETTI WHERE CODICE = ?"), {cliente}).toString(),
            QStringLiteral("CLIENTE PER AUTOFATTURA"));
  EXPECT_EQ(valore(QStringLiteral("SELECT SEZREVCHARGE FROM PARAMETRI")).toInt(), 1);
  const qint64 autofattura = valore(QStringLiteral("SELECT MAX(IDUNICO) FROM FATTURE WHERE CODICECLIENTE = ?"), {cliente}).toLongLong();
  ASSERT_GT(autofattura, 0);
  EXPECT_EQ(cent(campo(autofattura, "IMPONIBILE_IVA")), 1000);
  EXPECT_EQ(cent(campo(autofattura, "TOTALEIVA")), 220);
}

INSTANTIATE_TEST_SUITE_P(Motori, PercorsoPagamento, ::testing::ValuesIn(testsupport::Motori()), testsupport::NomeMotore());

}  // namespace
