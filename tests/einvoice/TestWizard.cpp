// The e-invoice wizard's load below its window: the shares' sum it refuses, and the
// lists it adapts to the document's date.

#include "einvoice/ArchivioFatture.h"
#include "einvoice/WizardFatturaPA.h"
#include "shared/dati/Messaggi.h"

namespace {

using shared::RisponditoreMessaggi;

QString ultimo() { return RisponditoreMessaggi::testi().isEmpty() ? QString() : RisponditoreMessaggi::testi().constLast(); }

class Wizard : public prova::ArchivioConServizi {
 protected:
  std::unique_ptr<einvoice::WizardFatturaElettronicaForm> apri() {
    auto w = std::make_unique<einvoice::WizardFatturaElettronicaForm>(dati(), &sistemaSessione());
    w->nIDParcella = documento;
    return w;
  }
};

// The walk from the fee notes' register through the seven pages, "Annulla" and a value
// the file refuses, on the demonstration archive: TestPercorsoWizard.

// The attachments chosen, described and deleted across two exports: TestPercorsoWizard.

// The proposals, the refusals of the load and the prompt after "Fine", from the
// register and the editor on the demonstration archive: TestPercorsoWizardProposte.

// Shares that add up to 99.99 are refused as shares that add up to nothing: the
// shares' own window does not store them, so the sum is tried on the load itself.
TEST_P(Wizard, QuoteCheNonFannoCento) {
  esegui(QStringLiteral("UPDATE PARAMETRI SET ASSOCIATO = ?, CASSA1_QUOTA = 50, CASSA2_QUOTA = 49.99, CASSA3_QUOTA = 0, "
                        "CASSA4_QUOTA = 0"),
         {true});
  RisponditoreMessaggi::azzera();
  EXPECT_FALSE(apri()->CaricaDatiFattura());
  EXPECT_TRUE(ultimo().contains(QStringLiteral("\"Calcola aliquota\""))) << ultimo().toStdString();
  // 50 + 50 passes.
  esegui(QStringLiteral("UPDATE PARAMETRI SET CASSA2_QUOTA = 50"));
  EXPECT_TRUE(apri()->CaricaDatiFattura());
}

TEST(ListeWizard, PerDataDelDocumento) {
  const QStringList prima = einvoice::CausaliRitenuta(QDate(2019, 7, 29));
  const QStringList dopo = einvoice::CausaliRitenuta(QDate(2019, 7, 30));
  EXPECT_EQ(prima.size(), 24);
  EXPECT_FALSE(prima.contains(QStringLiteral("J")) || prima.contains(QStringLiteral("K")) || prima.contains(QStringLiteral("L1")));
  for (const char* c : {"L1", "M1", "M2", "O1", "V1", "ZO"}) EXPECT_TRUE(dopo.contains(QString::fromLatin1(c))) << c;
  auto codici = [](const QDate& d) {
    QStringList l;
    for (const auto& [c, t] : einvoice::TipiDocumentoFatturaPA(d)) l.append(c);
    return l;
  };
  EXPECT_EQ(codici(QDate(2020, 5, 3)).join(u',').toStdString(), "TD01,TD02,TD03,TD04,TD06,TD24,TD25,TD26,TD27");
  const QStringList nuovi = codici(QDate(2020, 5, 4));
  EXPECT_EQ(nuovi.at(4), QStringLiteral("TD05"));
  EXPECT_EQ(nuovi.count(QStringLiteral("TD24")), 1);  // once, with the long description
  EXPECT_EQ(nuovi.size(), 18);
}

QUORLEN_SU_OGNI_MOTORE(Wizard);

}  // namespace
