// What the OMI consultation page's text means to the embedded browser, as a table
// of cases. The browser's window itself is walked from a valuation's zone box, against
// the site's stand-in (TestPercorsoBrowserOMI).

#include "cadastre/WebBrowserRovivOMI.h"

#include <gtest/gtest.h>

namespace {

TEST(BrowserOMI, EsitoDellaPagina) {
  const struct {
    const char* pagina;
    int esito;
  } casi[] = {
      {"<th>Tipologia</th>", 1},
      {"Il campo Codice di sicurezza non e' corretto", 2},
      {"Il campo Codice di sicurezza", 0},  // without its trailing space
      {"Selezionare la destinazione ... Tipologia", 0},
      {"Il campo Codice di sicurezza errato ... Tipologia", 1},
      {"<th>TIPOLOGIA</th>", 0},  // case counts
      {"", 0},
  };
  for (const auto& c : casi) EXPECT_EQ(cadastre::EsitoPaginaOMI(QString::fromLatin1(c.pagina)), c.esito) << c.pagina;
}

}  // namespace
