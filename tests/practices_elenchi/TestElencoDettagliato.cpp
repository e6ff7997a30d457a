// Where the detailed practice list puts things, read back from the PDF's text runs: the
// table's widths by the state box, and a long holder and description shrunk into their
// cells instead of being cut.

#include "platform/pdf/TestoPdf.h"
#include "practices/elenchi/StampaElenchiPdf.h"

#include <QTemporaryDir>
#include <gtest/gtest.h>
#include <optional>

using namespace practices;

namespace {

constexpr double kMmPerPunto = 25.4 / 72;

std::optional<pdf::Frammento> frammento(const pdf::TestoPdf& t, const QString& testo) {
  for (const pdf::Frammento& f : t.frammenti(1))
    if (f.testo.trimmed() == testo) return f;
  return std::nullopt;
}
double centroMm(const pdf::Frammento& f) { return (f.sinistra + f.destra) / 2 * kMmPerPunto; }

class ElencoDettagliato : public ::testing::Test {
 protected:
  void stampa(const QVector<RigaStampaPratiche>& righe, const OpzioniPdfElenco& o) {
    file = cartella.filePath(QStringLiteral("dettagliato.pdf"));
    QString errore;
    ASSERT_TRUE(StampaElencoDettagliatoPdf(righe, o, file, &errore)) << errore.toStdString();
    ASSERT_TRUE(pdf.apri(file, &errore)) << errore.toStdString();
  }
  static RigaStampaPratiche riga() {
    RigaStampaPratiche r;
    r.dataApertura = QDate(2025, 1, 10);
    r.intestatario = QStringLiteral("BIANCHI ANNA");
    r.descrizioneBreve = QStringLiteral("Frazionamento del lotto");
    r.archivioPratica = QStringLiteral("0001/2025");
    r.stato = QStringLiteral("IN CORSO");
    return r;
  }
  QTemporaryDir cartella;
  QString file;
  pdf::TestoPdf pdf;
};

// Five table columns with "Stato": under "IN CORSO" the state takes a quarter of the 180 mm
// (45) and the others share the rest (33,75 each); under "CHIUSA" all are 36 mm. The
// captions sit centred in their cells, from the 15 mm margin.
TEST_F(ElencoDettagliato, LarghezzeDellaTabellaPerStato) {
  const QStringList colonne = {"Numero pratica", "Archivio storico", "Archivio disegni", "Stato", "Curata da"};
  struct Caso {
    const char* stato;
    QList<double> centri;
  };
  const Caso casi[] = {
      {"IN CORSO", {15 + 16.875, 15 + 33.75 + 16.875, 15 + 67.5 + 16.875, 15 + 101.25 + 22.5, 15 + 146.25 + 16.875}},
      {"CHIUSA", {33, 69, 105, 141, 177}},
  };
  for (const Caso& c : casi) {
    SCOPED_TRACE(c.stato);
    OpzioniPdfElenco o;
    o.colonne = colonne;
    o.statoScelto = QLatin1String(c.stato);
    o.intestazione = QStringLiteral("Studio Tecnico");
    stampa({riga()}, o);
    for (int i = 0; i < colonne.size(); ++i) {
      const auto f = frammento(pdf, colonne[i]);
      ASSERT_TRUE(f) << colonne[i].toStdString();
      EXPECT_NEAR(centroMm(*f), c.centri[i], 0.6) << colonne[i].toStdString();
    }
  }
}

// A holder and a description far wider than 100 mm print whole, in a smaller font, within
// 100 mm of their cell's text start; a short holder keeps its 8 points.
TEST_F(ElencoDettagliato, IntestatarioEDescrizioneRidotti) {
  RigaStampaPratiche lunga = riga();
  lunga.intestatario = QStringLiteral("ROSSI MARIO, VERDI GIUSEPPINA, BIANCHI ANNA MARIA, ESPOSITO GENNARO, COLOMBO FRANCESCA");
  lunga.descrizioneBreve =
      QStringLiteral("Frazionamento del lotto edificabile in via delle Rose con accatastamento delle unità e dei posti auto");
  RigaStampaPratiche breve = riga();
  breve.archivioPratica = QStringLiteral("0002/2025");
  OpzioniPdfElenco o;
  o.colonne = {"Intestatario", "Data di apertura", "Breve descrizione della pratica"};
  o.statoScelto = QStringLiteral("TUTTE");
  o.intestazione = QStringLiteral("Studio Tecnico");
  stampa({lunga, breve}, o);
  for (const QString& t : {lunga.intestatario, lunga.descrizioneBreve}) {
    const auto f = frammento(pdf, t);
    ASSERT_TRUE(f) << "cut or missing: " << t.toStdString();
    EXPECT_LT(f->dimensione, 8);
    EXPECT_LE((f->destra - f->sinistra) * kMmPerPunto, 100.5);
    EXPECT_NEAR(f->sinistra * kMmPerPunto, 15 + 30 + 1.27, 0.5);
  }
  const auto corto = frammento(pdf, QStringLiteral("BIANCHI ANNA"));
  ASSERT_TRUE(corto);
  EXPECT_NEAR(corto->dimensione, 8, 0.05);
}

}  // namespace
