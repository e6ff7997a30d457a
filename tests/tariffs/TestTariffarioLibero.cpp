// The studio's price list's fee rules below its window (the list editor, its printed
// catalogue and the calculation for a fee-note line are worked through the window in
// tests/percorso).
#include "ProvaTariffari.h"

#include "tariffs/CalcoloLibero.h"

using prova::cent;

namespace {

TEST(FormuleLibere, ImportoPercentualeECategoria) {
  const struct {
    const char* tipo;
    double unitario, percentuale, quantita, base, onorario;
    const char* testo;
  } casi[] = {
      {"I", 25, 0, 3, 0, 75, "Onorario Euro: 3,00x25,00\n"},
      {"I", 25, 0, 0, 0, 0, ""},
      {"P", 0, 5, 0, 2000, 100, "Onorario Euro: (2.000,00x5,00)/100\n"},
      {"P", 0, 5, 0, 0, 0, ""},
      {"", 25, 5, 3, 2000, 0, ""},
  };
  for (const auto& c : casi) {
    const tariffs::OnorarioLibero o =
        tariffs::CalcolaVoceLibera(QString::fromLatin1(c.tipo), c.unitario, c.percentuale, c.quantita, c.base);
    EXPECT_DOUBLE_EQ(cent(o.onorario), c.onorario) << c.tipo << " " << c.quantita;
    EXPECT_EQ(o.testo, QString::fromUtf8(c.testo)) << c.tipo << " " << c.quantita;
  }
}

}  // namespace
