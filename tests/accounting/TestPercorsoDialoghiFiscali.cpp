// The fiscal print dialogs refusing bad input as a studio meets them on the
// demonstration archive (accounting year 2018), through the user driver: "Contabilità
// ordinaria", the "Stampe" menu, the fields typed over, "Stampa", each refusal a real
// box that leaves the dialog open with what was typed; good amounts typed over filled
// boxes reach the settlement as typed, with a comma or a point.
#include "PercorsoContabile.h"

#include "platform/pdf/TestoPdf.h"
#include "shared/moduli/EditorData.h"
#include "shared/moduli/EditorImporto.h"

#include <QCheckBox>
#include <QDialog>
#include <QLineEdit>
#include <QUrl>

namespace {

class PercorsoDialoghiFiscali : public prova::PercorsoContabile {
 protected:
  // The text of the last box answered, without its title.
  QString ultimo() const { return u.messaggi().isEmpty() ? QString() : u.messaggi().last().section(QStringLiteral(": "), 1); }
  // `w` of the dialog, by its name, typed over.
  template <typename T>
  T* figlio(const char* nome) {
    T* w = u.finestra()->findChild<T*>(QLatin1String(nome));
    EXPECT_NE(w, nullptr) << nome;
    return w;
  }
  // "Stampa" refused with one box, answered "OK"; the dialog still open.
  void rifiutato() {
    const qsizetype visti = u.messaggi().size();
    u.rispondi(QStringLiteral("OK"));
    EXPECT_TRUE(u.clicca(QStringLiteral("Stampa")));
    EXPECT_TRUE(u.attendiRisposte());
    // Only one: a box more would show unanswered, fail the test and be closed.
    ASSERT_EQ(u.messaggi().size(), visti + 1) << u.messaggi().join(QLatin1Char('|')).toStdString();
    EXPECT_NE(qobject_cast<QDialog*>(u.finestra()), nullptr);
  }
  int flaggati() { return leggi(QStringLiteral("SELECT COUNT(*) FROM FATTURE WHERE STAMPATAREGISTRO = ?"), {true}).toInt(); }
};

TEST_P(PercorsoDialoghiFiscali, IDialoghiRifiutanoIDatiSbagliati) {
  ASSERT_TRUE(u.clicca(QStringLiteral("Contabilità ordinaria")));
  const int primaFlaggati = flaggati();
  bool visto = false;
  u.quandoAppare(
      [&] {
        visto = true;
        auto* dalla = figlio<shared::EditorData>("cxDateEditDALLA");
        ASSERT_NE(dalla, nullptr);
        u.fotografa(QStringLiteral("registro-iva"));
        // No date: the field refuses it as "Stampa" takes the focus, and "Stampa" says it no second time.
        ASSERT_TRUE(u.compila(dalla, QStringLiteral("31/02/2018"), false));
        ASSERT_NO_FATAL_FAILURE(rifiutato());
        EXPECT_FALSE(ultimo().isEmpty());
        EXPECT_EQ(dalla->text(), QStringLiteral("31/02/2018"));
        // A date of another year than the accounting one: the period goes back to the year's.
        ASSERT_TRUE(u.compila(dalla, QStringLiteral("01/12/2017"), false));
        ASSERT_NO_FATAL_FAILURE(rifiutato());
        EXPECT_TRUE(ultimo().startsWith(QStringLiteral("Impossibile stampare il Registro I.V.A. relativo"))) << ultimo().toStdString();
        EXPECT_EQ(dalla->text(), QStringLiteral("01/01/2018"));
        ASSERT_TRUE(u.clicca(QStringLiteral("Per numero")));
        auto* dalNumero = figlio<QLineEdit>("cxTextEditDALNUMERO");
        ASSERT_NE(dalNumero, nullptr);
        ASSERT_TRUE(u.compila(dalNumero, QStringLiteral("dodici"), false));
        ASSERT_NO_FATAL_FAILURE(rifiutato());
        EXPECT_TRUE(ultimo().contains(QStringLiteral("Dal numero"))) << ultimo().toStdString();
        EXPECT_EQ(dalNumero->text(), QStringLiteral("dodici"));
        EXPECT_TRUE(u.clicca(QStringLiteral("Chiudi")));
      },
      QStringLiteral("Stampa registro I.V.A."));
  ASSERT_TRUE(u.menu({QStringLiteral("Stampe"), QStringLiteral("Stampa registro I.V.A. parcelle emesse ...")}));
  ASSERT_TRUE(u.attendiRisposte()) << u.messaggi().join(QLatin1Char('|')).toStdString();
  EXPECT_TRUE(visto);
  EXPECT_TRUE(aperti.isEmpty());
  EXPECT_EQ(flaggati(), primaFlaggati);

  // The settlement of the fourth quarter: letters refused; then amounts typed over the boxes.
  visto = false;
  u.quandoAppare(
      [&] {
        visto = true;
        auto* credito = figlio<QCheckBox>("cxCheckBoxIVACREDITO");
        auto* debito = figlio<QCheckBox>("cxCheckBoxIVADEBITO");
        auto* importoCredito = figlio<shared::EditorImporto>("cxSpinEditIVACREDITO");
        auto* importoAcconto = figlio<shared::EditorImporto>("cxSpinEditACCONTOIVA");
        auto* tasso = figlio<shared::EditorImporto>("cxSpinEditINTERESSI");
        ASSERT_TRUE(credito && debito && importoCredito && importoAcconto && tasso);
        ASSERT_TRUE(u.compila(QStringLiteral("Dalla data:"), QStringLiteral("01/10/2018")));
        ASSERT_TRUE(u.compila(QStringLiteral("Alla data:"), QStringLiteral("31/12/2018")));
        ASSERT_TRUE(u.clicca(credito));
        EXPECT_FALSE(debito->isChecked());
        ASSERT_TRUE(u.clicca(debito));
        EXPECT_FALSE(credito->isChecked());
        ASSERT_TRUE(u.clicca(credito));
        ASSERT_TRUE(u.compila(importoCredito, QStringLiteral("abc"), false));
        ASSERT_NO_FATAL_FAILURE(rifiutato());
        EXPECT_FALSE(ultimo().isEmpty());
        EXPECT_EQ(importoCredito->text(), QStringLiteral("abc"));
        EXPECT_TRUE(aperti.isEmpty());
        ASSERT_TRUE(u.compila(importoCredito, QStringLiteral("79,20"), false));
        ASSERT_TRUE(u.clicca(QStringLiteral("Importo acconto I.V.A.")));
        ASSERT_TRUE(u.compila(importoAcconto, QStringLiteral("10.50"), false));
        ASSERT_TRUE(u.clicca(QStringLiteral("Applica interessi per liquidazione I.V.A. trimestrale")));
        ASSERT_TRUE(u.compila(tasso, QStringLiteral("1.5"), false));
        u.fotografa(QStringLiteral("liquidazione-iva"));
        EXPECT_TRUE(u.clicca(QStringLiteral("Stampa")));
      },
      QStringLiteral("Stampa liquidazione I.V.A."));
  ASSERT_TRUE(u.menu({QStringLiteral("Stampe"), QStringLiteral("Stampa liquidazione I.V.A. ...")}));
  ASSERT_TRUE(u.attendiRisposte()) << u.messaggi().join(QLatin1Char('|')).toStdString();
  EXPECT_TRUE(visto);
  ASSERT_EQ(aperti.size(), 1) << u.messaggi().join(QLatin1Char('|')).toStdString();
  pdf::TestoPdf letto;
  QString errore;
  ASSERT_TRUE(letto.apri(aperti.first(), &errore)) << errore.toStdString();
  const QString t = letto.testoDocumento(pdf::FormaTesto::Semplice).simplified();
  // The quarter's documents of the demonstration: the fee notes of 09/10 and 23/10
  // (VAT 69,30 and 127,05: 196,35 due) and the purchases of 02/10 and 10/10 (VAT
  // 18,92 and 21,15, all deductible: 40,07). 196,35 - 40,07 - 79,20 of credit -
  // 10,50 of advance = 66,58; 1,5 % of it 1,00 (0,9987); 67,58 to pay.
  for (const char* riga : {"I.V.A. a credito periodo precedente 79,20", "Acconto I.V.A. 10,50", "I.V.A. a debito per il periodo 66,58",
                           "Interessi per liquidazione I.V.A. trimestrale 1,50% 1,00", "I.V.A. da versare 67,58"})
    EXPECT_TRUE(t.contains(QString::fromUtf8(riga))) << riga << "\n" << t.toStdString();
}

INSTANTIATE_TEST_SUITE_P(Motori, PercorsoDialoghiFiscali, ::testing::ValuesIn(testsupport::Motori()), testsupport::NomeMotore());

}  // namespace
