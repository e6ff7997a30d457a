// The studio's price list printed as a person prints it: the list made in its window
// from the pop-up menu (the archive ships none), then "Stampa", and the PDF the
// program hands to the desktop read back. What the desktop's program would do with
// it is outside the program: the test records the file it is given.
#include "UtenteTariffario.h"

#include "platform/pdf/TestoPdf.h"
#include "shared/dati/FileSistema.h"

#include <QUrl>

using namespace primogiorno;

namespace {

class CatalogoListino : public UtenteTariffario {
 protected:
  CatalogoListino() {
    finestra_ = "Tariffario libero";
    menu_ = "Tariffario Libero";
    prefisso_ = "catalogo-";
  }
  void SetUp() override {
    UtenteTariffario::SetUp();
    shared::ImpostaApritoreUrl([this](const QUrl& indirizzo) {
      aperti << indirizzo.toLocalFile();
      return true;
    });
  }
  void TearDown() override {
    UtenteTariffario::TearDown();
    shared::ImpostaApritoreUrl(nullptr);
  }
  QStringList aperti;
};

// Two categories, the first with an item by amount (its unit and a warning typed) and
// one by percentage, the second empty: one page with the studio's heading, the page
// count, each item's columns and figures in Italian, and the empty category's box
// alone at the end.
TEST_P(CatalogoListino, StampaInPdf) {
  ASSERT_TRUE(accedi()) << messaggi();
  const QString intestazione = leggi(QStringLiteral("SELECT MAX(INTESTA1) FROM INTESTAZIONE")).toString();
  ASSERT_TRUE(nelListino([&] {
    ASSERT_TRUE(nuovaCategoria(QStringLiteral("Rilievi topografici")));
    ASSERT_TRUE(nuovaVoce(QStringLiteral("Rilievo plano-altimetrico"), QStringLiteral("Importo"), QStringLiteral("1250,50"),
                          QStringLiteral("ettaro")));
    ASSERT_TRUE(u->compila(QStringLiteral(" Avvertenze"), QStringLiteral("Minimo due ettari"), false));
    ASSERT_TRUE(nuovaVoce(QStringLiteral("Frazionamento"), QStringLiteral("Percentuale"), QStringLiteral("7,50")));
    ASSERT_TRUE(nuovaCategoria(QStringLiteral("Consulenze")));
    foto("elenco");
    ASSERT_TRUE(dalMenuDelListino({QStringLiteral("Stampa")}));
    ASSERT_TRUE(testsupport::attendiFinche([&] { return !aperti.isEmpty(); }));
  })) << messaggi();
  ASSERT_EQ(aperti.size(), 1);
  EXPECT_TRUE(aperti.first().endsWith(QStringLiteral("TARIFFARIO LIBERO.PDF"))) << aperti.first().toStdString();
  pdf::TestoPdf letto;
  QString e;
  ASSERT_TRUE(letto.apri(aperti.first(), &e)) << e.toStdString();
  EXPECT_EQ(letto.numeroPagine(), 1);
  const QString t = letto.testoDocumento(pdf::FormaTesto::Semplice).simplified();
  QStringList attesi{QStringLiteral("TARIFFARIO LIBERO"), QStringLiteral("Pagina 1 di 1"), QStringLiteral("Rilievi topografici"),
                     QStringLiteral("Consulenze"), QStringLiteral("Rilievo plano-altimetrico"), QStringLiteral("Unità di misura"),
                     QStringLiteral("ettaro"), QStringLiteral("Importo unitario"), QStringLiteral("1.250,50"),
                     QStringLiteral("Frazionamento"), QStringLiteral("Percentuale"), QStringLiteral("7,50"),
                     QStringLiteral("Annotazioni/avvertenze"), QStringLiteral("Minimo due ettari")};
  if (!intestazione.trimmed().isEmpty()) attesi << intestazione.simplified();
  for (const QString& atteso : attesi) EXPECT_TRUE(t.contains(atteso)) << atteso.toStdString() << " in " << t.toStdString();
  // The empty category shows only its box: nothing between it and the page's end.
  EXPECT_GT(t.indexOf(QStringLiteral("Consulenze")), t.indexOf(QStringLiteral("Minimo due ettari")));
}

QUORLEN_SU_OGNI_MOTORE(CatalogoListino);

}  // namespace
