// The purchase editor's routines below its window: the self-invoice's VAT rate in
// the two accounting modes and the account codes as a person types them. The editor's
// walks from the main window are in TestPercorsoEditoriPassivi.cpp and
// TestPercorsoFattureRicevute.cpp.
#include "ArchivioContabile.h"

#include "accounting/editori/RegistrazionePassiva.h"

namespace {

using namespace accounting;

class EditoriPassivi : public prova::ArchivioContabile {};

TEST_P(EditoriPassivi, AliquotaDellAutofattura) {
  TotaliFatturaPassiva t;
  t.iva = 220;
  t.nettoAPagare = 1000;
  const IvaAutofattura a = IvaAutofatturaPrimaNota(t);
  EXPECT_EQ(a.codice, QStringLiteral("22"));
  EXPECT_EQ(a.descrizione, QStringLiteral("22%"));
  EXPECT_EQ(a.aliquota, 22);
  t.nettoAPagare = 0;
  EXPECT_TRUE(IvaAutofatturaPrimaNota(t).codice.isEmpty());
  const TabellaCodiciIva codici = LeggiTabellaIva(dati());
  EXPECT_EQ(IvaAutofatturaPartitaDoppia(codici, {}).aliquota, 22);
  EXPECT_EQ(IvaAutofatturaPartitaDoppia(codici, QStringLiteral("10")).descrizione, QStringLiteral("10%"));
  EXPECT_EQ(IvaAutofatturaPartitaDoppia(codici, QStringLiteral("ZZ")).descrizione, QStringLiteral("22%"));
  struct {
    const char* digitato;
    const char* atteso;
  } codiciConto[] = {{"030101", "03.01.01"}, {"03.0101", "03.01.01"}, {"03.01.01", "03.01.01"}, {"0301", "0301"},
                     {"0501020", "05.01.020"}};
  for (const auto& c : codiciConto)
    EXPECT_EQ(NormalizzaCodiceConto(QString::fromLatin1(c.digitato)), QString::fromLatin1(c.atteso)) << c.digitato;
}

QUORLEN_SU_OGNI_MOTORE(EditoriPassivi);

}  // namespace
