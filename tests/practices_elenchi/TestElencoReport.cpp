// Where the report list puts a wrapped column that outgrows the page, read back from
// the PDF's text runs: the "Dati fatture" lines go on at the top of the next page, in
// the same column, and the one-line columns are not printed again.

#include "../practices/ArchivioPratiche.h"

#include "platform/pdf/TestoPdf.h"
#include "practices/elenchi/StampaElenchiPdf.h"

#include <QTemporaryDir>
#include <algorithm>
#include <gtest/gtest.h>
#include <optional>

using namespace practices;

namespace {

constexpr double kMmPerPunto = 25.4 / 72;

// The run of page `pagina` whose text begins with `inizio`.
std::optional<pdf::Frammento> runDa(const pdf::TestoPdf& t, int pagina, const QString& inizio) {
  for (const pdf::Frammento& f : t.frammenti(pagina))
    if (f.testo.trimmed().startsWith(inizio)) return f;
  return std::nullopt;
}

// The numbers of the fee-note lines of a page, in the order they go down the page.
QList<int> fattureDellaPagina(const pdf::TestoPdf& t, int pagina) {
  QList<std::pair<double, int>> righe;
  for (const pdf::Frammento& f : t.frammenti(pagina)) {
    const QString s = f.testo.trimmed();
    if (!s.startsWith(QStringLiteral("N. "))) continue;
    righe.append({-f.baseline, s.section(QLatin1Char(' '), 1, 1).toInt()});
  }
  std::sort(righe.begin(), righe.end());
  QList<int> n;
  for (const auto& r : righe) n << r.second;
  return n;
}

// One practice with 90 fee notes: its "Dati fatture" lines, far more than a landscape
// page holds, fill the first page's column and go on at the top of the second's, each
// page starting at the same height and in the column that starts 15 + 267 / 13 mm from
// the page's edge (text 1 mm inside). The practice number is printed once, on the first
// page; the next practice follows the last fee-note line.
TEST(ElencoReport, DatiFattureContinuanoNellaColonnaSullaPaginaSeguente) {
  constexpr int kFatture = 90;
  RigaStampaPratiche lunga;
  lunga.archivioPratica = QStringLiteral("0001/2025");
  lunga.descrizioneBreve = QStringLiteral("Frazionamento del lotto");
  QStringList linee;
  for (int i = 1; i <= kFatture; ++i) linee << QStringLiteral("N. %1 del 5/3/2025 € 1.220,00").arg(i);
  lunga.fatturata = linee.join(QStringLiteral("\r\n"));
  lunga.conFatture = true;
  RigaStampaPratiche dopo;
  dopo.archivioPratica = QStringLiteral("0002/2025");
  dopo.descrizioneBreve = QStringLiteral("Accatastamento");

  OpzioniPdfElenco o;
  o.colonne = {QStringLiteral("Numero pratica"), QStringLiteral("Dati fatture"), QStringLiteral("Breve descrizione della pratica")};
  o.larghezze = {267.0 / 13, 267.0 / 4, 267 - 267.0 / 13 - 267.0 / 4};
  o.statoScelto = QStringLiteral("TUTTE");
  o.intestazione = QStringLiteral("Studio Tecnico");
  QTemporaryDir cartella;
  const QString file = cartella.filePath(QStringLiteral("report.pdf"));
  QString errore;
  ASSERT_TRUE(StampaElencoReportPdf({lunga, dopo}, o, file, &errore)) << errore.toStdString();
  pdf::TestoPdf t;
  ASSERT_TRUE(t.apri(file, &errore)) << errore.toStdString();
  ASSERT_GE(t.numeroPagine(), 2);
  t.immaginePagina(2, 60).save(prova::cartellaSchermate() + QStringLiteral("/elenco-report-dati-fatture-pagina-2.png"));

  // Every line once, in order, across the pages.
  QList<int> tutte;
  QList<int> perPagina;
  for (int p = 1; p <= t.numeroPagine(); ++p) {
    const QList<int> n = fattureDellaPagina(t, p);
    perPagina << int(n.size());
    tutte << n;
  }
  QList<int> attese;
  for (int i = 1; i <= kFatture; ++i) attese << i;
  ASSERT_EQ(tutte, attese);
  ASSERT_GT(perPagina[0], 10);
  ASSERT_GT(perPagina[1], 0);

  const int primaSeguente = perPagina[0] + 1;
  const auto prima = runDa(t, 1, QStringLiteral("N. 1 del"));
  const auto ultimaPrima = runDa(t, 1, QStringLiteral("N. %1 del").arg(perPagina[0]));
  const auto seguente = runDa(t, 2, QStringLiteral("N. %1 del").arg(primaSeguente));
  ASSERT_TRUE(prima && ultimaPrima && seguente);
  const double sinistra = 15 + 267.0 / 13 + 1;
  EXPECT_NEAR(prima->sinistra * kMmPerPunto, sinistra, 0.3);
  EXPECT_NEAR(ultimaPrima->sinistra * kMmPerPunto, sinistra, 0.3);
  EXPECT_NEAR(seguente->sinistra * kMmPerPunto, sinistra, 0.3);
  // The top of the next page's body, where the first practice began on the first page.
  EXPECT_NEAR(seguente->baseline, prima->baseline, 0.5);
  // The last line of the first page sits near the frame's bottom (5,5 mm above the 15 mm margin).
  EXPECT_LT(ultimaPrima->baseline * kMmPerPunto, 15 + 5.5 + 8);

  // The one-line columns print once, on the row's first line.
  ASSERT_TRUE(runDa(t, 1, QStringLiteral("0001/2025")));
  EXPECT_FALSE(runDa(t, 2, QStringLiteral("0001/2025")));
  const auto descrizione = runDa(t, 1, QStringLiteral("Frazionamento del lotto"));
  ASSERT_TRUE(descrizione);
  EXPECT_NEAR(descrizione->baseline, prima->baseline, 0.5);
  // The next practice comes after the last fee-note line (the page is chosen so it does
  // not end on the page's last lines).
  ASSERT_GT(perPagina.back(), 0) << "the next practice should share the last fee-note page";
  const int ultimaPagina = t.numeroPagine();
  const auto ultima = runDa(t, ultimaPagina, QStringLiteral("N. %1 del").arg(kFatture));
  const auto seconda = runDa(t, ultimaPagina, QStringLiteral("0002/2025"));
  ASSERT_TRUE(ultima && seconda);
  EXPECT_LT(seconda->baseline, ultima->baseline);
}

}  // namespace
