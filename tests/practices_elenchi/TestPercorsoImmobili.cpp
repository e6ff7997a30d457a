// The properties' worksheet and workbook of practice 0002/2018 as a studio prints
// them, on the demonstration archive: its flat (A/4 of 3 rooms, income 1.237,82,
// value 155.965,32, the whole share) and the rows typed into its properties' grid,
// the page's "Stampa" and the pop-up's "Esporta immobili"; the files read back.
#include "DallaPratica.h"

#include "platform/pdf/TestoPdf.h"
#include "platform/sheet/CartellaXlsx.h"
#include "practices/elenchi/StampaBrogliaccio.h"
#include "practices/form/PraticaForm.h"

#include <QCoreApplication>
#include <QFileInfo>
#include <QToolBar>
#include <utility>

namespace prova {
namespace {

using Cella = std::pair<const char*, const char*>;

class PercorsoImmobili : public DallaPratica {
 protected:
  const QString kSuccessione = QStringLiteral("Denuncia di Successione di Amato Renato");
  // The practice's properties page and its grid.
  QAbstractItemView* immobili(const QString& pratica) {
    if (!apriPratica(pratica) || !u.clicca(QStringLiteral("Immobili"))) return nullptr;
    return u.griglia(QStringLiteral("R.C. / R.D."));
  }
  // A row appended from the page's pop-up and its cells typed.
  void riga(QAbstractItemView* g, std::initializer_list<Cella> celle) {
    ASSERT_TRUE(u.menuPulsante(QStringLiteral("▾"), {QStringLiteral("Appendi")})) << messaggi();
    for (const auto& [colonna, testo] : celle)
      ASSERT_TRUE(u.scriviCella(g, u.cella(g, QString::fromUtf8(colonna), {}), QString::fromUtf8(testo))) << colonna;
  }
  practices::TPraticaForm* pratica() { return programma->main().findChild<practices::TPraticaForm*>(); }
  QString esporta(const char* formato) {
    const qsizetype prima = aperti.size();
    EXPECT_TRUE(u.menuPulsante(QStringLiteral("▾"), {QStringLiteral("Esporta immobili"), QString::fromUtf8(formato)})) << messaggi();
    return aperti.size() == prima + 1 ? aperti.last() : QString();
  }
};

TEST_P(PercorsoImmobili, BrogliaccioDegliImmobili) {
  QAbstractItemView* g = immobili(kSuccessione);
  ASSERT_NE(g, nullptr) << messaggi();
  // Land with its income and a share over 0; a garage with nothing to measure.
  riga(g, {{"Comune", "PESARO"}, {"Catasto", "CT"}, {"Foglio", "12"}, {"Mappale", "345"}, {"R.C. / R.D.", "84,50"},
           {"Quota", "3"}, {"/", "0"}});
  riga(g, {{"Comune", "PESARO"}, {"Foglio", "12"}, {"Mappale", "346"}, {"Cat.", "C/6"}, {"Quota", "1"}, {"/", "1"}});
  u.fotografa(QStringLiteral("immobili-digitati"));
  ASSERT_TRUE(u.clicca(QStringLiteral("Stampa"), programma->main().ToolBarMAIN));
  ASSERT_EQ(aperti.size(), 1) << messaggi();
  EXPECT_TRUE(aperti[0].endsWith(QStringLiteral("/BROGLIACCIO IMMOBILI.PDF")));
  pdf::TestoPdf pdf;
  ASSERT_TRUE(pdf.apri(aperti[0]));
  pdf.immaginePagina(1, 70).save(QCoreApplication::applicationDirPath() + QStringLiteral("/brogliaccio-immobili.png"));
  EXPECT_EQ(pdf.numeroPagine(), 1);
  EXPECT_GT(pdf.dimensionePagina(1).width(), pdf.dimensionePagina(1).height());  // landscape
  const QString t = pdf.testoDocumento(pdf::FormaTesto::Semplice);
  for (const char* atteso : {"BROGLIACCIO IMMOBILI", "Studio Tecnico Geom. Marco Bertoni", "Denuncia di Successione di Amato Renato",
                             "Pagina 1 di 1", "Consistenza", "1.237,82", "155.965,32", "1/1", "3/1", "84,50"})
    EXPECT_TRUE(t.contains(QString::fromUtf8(atteso))) << atteso << "\n" << t.toStdString();

  // The same rows as read for the print: the rooms as the consistency, the garage's empty.
  ASSERT_NE(pratica(), nullptr);
  const QVector<practices::RigaBrogliaccio> righe = practices::RigheBrogliaccio(pratica()->TableIMMOBILI);
  ASSERT_EQ(righe.size(), 3);
  EXPECT_EQ(righe[0].consistenza, QStringLiteral("3"));
  EXPECT_EQ(righe[2].consistenza, QString());
  EXPECT_EQ(righe[1].quota, QStringLiteral("3/1"));

  // A practice without properties: the frame and headings on one page.
  aperti.clear();
  ASSERT_NE(immobili(QStringLiteral("Accatastamento fabbricato rurale")), nullptr) << messaggi();
  ASSERT_TRUE(u.clicca(QStringLiteral("Stampa"), programma->main().ToolBarMAIN));
  ASSERT_EQ(aperti.size(), 1) << messaggi();
  ASSERT_TRUE(pdf.apri(aperti[0]));
  EXPECT_EQ(pdf.numeroPagine(), 1);
  EXPECT_TRUE(pdf.testoDocumento(pdf::FormaTesto::Semplice).contains(QStringLiteral("Ubicazione")));
}

// The flat of Castellammare di Stabia, then two typed rows of Fano: land, and a garage
// of no income. The workbook goes by register, then municipality.
TEST_P(PercorsoImmobili, EsportazioneImmobiliPerCatastoEComune) {
  QAbstractItemView* g = immobili(kSuccessione);
  ASSERT_NE(g, nullptr) << messaggi();
  riga(g, {{"Comune", "FANO"}, {"Catasto", "CT"}, {"Foglio", "7"}, {"Mappale", "101"}, {"R.C. / R.D.", "12,50"},
           {"Quota", "1"}, {"/", "1"}});
  riga(g, {{"Comune", "FANO"}, {"Catasto", "CF"}, {"Foglio", "7"}, {"Mappale", "103"}, {"Cat.", "C/6"}, {"Quota", "1"},
           {"/", "1"}});
  const QString file = esporta("Formato Excel");
  ASSERT_FALSE(file.isEmpty());
  EXPECT_TRUE(file.endsWith(QStringLiteral("/Brogliaccio immobili.XLSX")));
  sheet::CartellaXlsx c;
  ASSERT_TRUE(c.apri(file));
  ASSERT_EQ(c.numeroFogli(), 2);
  EXPECT_EQ(c.nomeFoglio(0), QStringLiteral("Catasto fabbricati"));
  EXPECT_EQ(c.nomeFoglio(1), QStringLiteral("Catasto terreni"));
  // Castellammare before Fano, each with its title (the municipality as stored), an empty row and its headings.
  EXPECT_EQ(c.testo(0, 0), QStringLiteral("COMUNE DI Castellammare di Stabia (CATASTO FABBRICATI)"));
  EXPECT_EQ(c.testo(2, 9), QStringLiteral("CONS"));
  EXPECT_EQ(c.testo(3, 9), QStringLiteral("3 vani"));
  EXPECT_EQ(c.testo(3, 11), QStringLiteral("1/1"));
  EXPECT_EQ(c.testo(5, 0), QStringLiteral("COMUNE DI FANO (CATASTO FABBRICATI)"));
  EXPECT_EQ(c.testo(8, 3), QStringLiteral("103"));
  EXPECT_EQ(c.testo(8, 10).trimmed(), QString());  // a zero income is empty
  EXPECT_TRUE(c.unioni().contains(QRect(QPoint(0, 5), QPoint(13, 5))));
  ASSERT_TRUE(c.setFoglioCorrente(1));
  EXPECT_EQ(c.testo(0, 0), QStringLiteral("COMUNE DI FANO (CATASTO TERRENI)"));
  EXPECT_EQ(c.testo(2, 7), QStringLiteral("SUP"));
  EXPECT_EQ(c.testo(3, 3), QStringLiteral("101"));

  // Buildings only, the land deleted from the pop-up after its question: the second sheet is there and empty.
  ASSERT_TRUE(u.cliccaCella(g, u.cella(g, QStringLiteral("Catasto"), QStringLiteral("CT"))));
  u.rispondi(QStringLiteral("OK"), QStringLiteral("Eliminare l'immobile selezionato?"));
  ASSERT_TRUE(u.menuPulsante(QStringLiteral("▾"), {QStringLiteral("Elimina")})) << messaggi();
  ASSERT_TRUE(u.attendiRisposte()) << messaggi();
  EXPECT_EQ(leggi(QStringLiteral("SELECT COUNT(*) FROM IMMOBILI WHERE IDPRATICA = 2 AND CATASTO = 'CT'")), QStringLiteral("0"));
  const QString soli = esporta("Formato Excel");
  ASSERT_FALSE(soli.isEmpty());
  sheet::CartellaXlsx soloFabbricati;
  ASSERT_TRUE(soloFabbricati.apri(soli));
  ASSERT_EQ(soloFabbricati.numeroFogli(), 2);
  ASSERT_TRUE(soloFabbricati.setFoglioCorrente(1));
  EXPECT_EQ(soloFabbricati.ultimaRiga(), -1);

  // The text document.
  const QString word = esporta("Formato Word");
  ASSERT_FALSE(word.isEmpty());
  EXPECT_TRUE(word.endsWith(QStringLiteral("/Brogliaccio immobili.DOC")));
  EXPECT_GT(QFileInfo(word).size(), 0);
}

QUORLEN_SU_OGNI_MOTORE(PercorsoImmobili);

}  // namespace
}  // namespace prova
