// The hypertext search as a studio uses it: signed in on the demonstration archive,
// "Ricerca ipertestuale" in the navigation, the words typed in lower case (the box
// shows them in capitals, the stop word "di" searched for no more), Enter; then the
// print menu's "Stampa risultato della ricerca ...", the PDF handed to the viewer
// read back.
#include "subjects_prints/PercorsoStampeSoggetti.h"

#include "platform/pdf/TestoPdf.h"
#include "subjects/ricerca/PaginaRicerca.h"

#include <QLineEdit>
#include <QTextBrowser>

namespace {

using PercorsoRicerca = prova::PercorsoStampeSoggetti;

TEST_P(PercorsoRicerca, CercaEStampa) {
  shell::MainForm& f = programma->main();
  const auto detti = u.messaggi().size();  // the sign-in's question
  ASSERT_TRUE(u.clicca(QStringLiteral("Ricerca ipertestuale"), u.senzaTesto(QStringLiteral("NavBarMAIN"))));
  auto* pagina = f.findChild<subjects::ricerca::PaginaRicerca*>();
  ASSERT_NE(pagina, nullptr);
  ASSERT_TRUE(testsupport::attendiFinche([&] { return pagina->isVisible(); }));
  // The link puts the cursor in the search box: the words go there as typed.
  ASSERT_TRUE(u.scrivi(QStringLiteral("sartori di")));
  EXPECT_EQ(pagina->ButtonEditRICERCAIPERTESTUALE->text(), QStringLiteral("SARTORI DI"));
  ASSERT_TRUE(u.premi(Qt::Key_Return));
  const QString risultato = pagina->RichEditRICERCAIPERTESTUALE->toPlainText();
  // The demonstration's only Sartori is a subject, Barbara: her title opens the report.
  ASSERT_TRUE(risultato.startsWith(QStringLiteral("- SARTORI Barbara"))) << risultato.toStdString();
  EXPECT_EQ(pagina->cTestoRicercaIpertestuale(), QStringLiteral("'SARTORI DI'"));
  // One row of the links table per title of the report, her own the first.
  const int titoli = int(risultato.count(QStringLiteral("\n- "))) + 1;
  ASSERT_TRUE(shared::MainForm()->TableTXTSEARCH.isActive());
  EXPECT_EQ(shared::MainForm()->TableTXTSEARCH.recordCount(), titoli);
  u.fotografa(QStringLiteral("ricerca-ipertestuale"));

  ASSERT_TRUE(u.menu({QStringLiteral("Stampe"), QStringLiteral("Stampa risultato della ricerca ...")})) << messaggi();
  const QString pdf = temp.filePath(QStringLiteral("Ricerca ipertestuale.PDF"));
  ASSERT_TRUE(testsupport::attendiFinche([&] { return !aperti.isEmpty(); })) << messaggi();
  EXPECT_EQ(aperti, QStringList{pdf});
  pdf::TestoPdf letto;
  ASSERT_TRUE(letto.apri(pdf));
  const QString pagina1 = letto.testoPagina(1, pdf::FormaTesto::Semplice);
  EXPECT_TRUE(pagina1.contains(QStringLiteral("Risultato della ricerca per \"SARTORI DI\""))) << pagina1.toStdString();
  EXPECT_TRUE(pagina1.contains(QStringLiteral("Pagina 1 di ") + QString::number(letto.numeroPagine())));
  EXPECT_TRUE(pagina1.contains(QStringLiteral("SARTORI Barbara"))) << pagina1.toStdString();
  EXPECT_GT(letto.dimensionePagina(1).width(), letto.dimensionePagina(1).height());  // landscape
  EXPECT_EQ(u.messaggi().size(), detti) << messaggi();
}

QUORLEN_SU_OGNI_MOTORE(PercorsoRicerca);

}  // namespace
