// The lease page's button that picks an entry of the F23/F24 bank table and copies
// it into the lease's F23 data (the table's own dialog is driven from the main
// window in TestPercorsoBanche.cpp).

#include "ArchivioPratiche.h"

#include "cadastre/TabellaBancheF23F24.h"
#include "cadastre/ValoriOMI.h"
#include "platform/db/Query.h"
#include "practices/ServiziPratiche.h"
#include "shared/dati/Messaggi.h"
#include "shared/servizi/ServiziAree.h"
#include "shared/servizi/ServiziCatasto.h"
#include "support/DialogoModale.h"

#include <QPushButton>
#include <QTest>

using namespace practices;

namespace prova {
namespace {

// Clicks through the lease page to pick a bank entry, then reads the lease's row back with SQL, so
// what is checked is the stored data and not the widgets. The entry is inserted through the system
// session, the lease through the practice archive, and both exist before the form opens. The same
// dialog is then run directly to check the text it returns.
class BancheF23F24 : public ArchivioPratiche {
 protected:
  void SetUp() override {
    ArchivioPratiche::SetUp();
    // A fatal failure or a skip in the base SetUp returns only from that function, so it is
    // checked here before going on.
    if (HasFatalFailure() || IsSkipped()) return;
    practices::registraServizi();
    cadastre::registraServizi();
  }
  void TearDown() override {
    // Reached through a static accessor, the services outlive the fixture; they are emptied so
    // that later tests do not find them.
    shared::ServiziAree::catasto() = {};
    ArchivioPratiche::TearDown();
  }
};

TEST_P(BancheF23F24, BancaDellaLocazioneDallArchivio) {
  ASSERT_TRUE(sistemaSessione().execute(
      QStringLiteral("INSERT INTO BANCHEF23F24 (PADRE, BANCA, AGENZIA, PROVINCIA, CONCESSIO, CODICEAZIENDA, CODICECAB, IBAN) "
                     "VALUES (0, 'Banca Adriatica', 'Filiale 3', 'PU', '', 'AB1', '13300', 'IT60X')")));
  const qint64 id = pratica(TipoPratica::Locazione);
  // The agent starts as 'Vecchio' because a NULL column would also read as empty, even if the pick
  // had copied nothing.
  inserisci(QStringLiteral("INSERT INTO AFFITTI (IDPRATICA, ORDINE, TIPOCONTRATTO, CONCESSIONARIOF23) VALUES (?, 1, 'ABITATIVO', 'Vecchio')"),
            {id});
  TPraticaForm& f = *apriPratica(id).form;
  f.mostraPagina(PaginaPratica::DatiContratto);
  auto* pulsante = f.findChild<QPushButton*>(QStringLiteral("LabelArchivioBanche"));
  ASSERT_TRUE(pulsante);
  ASSERT_TRUE(pulsante->isVisible());
  QString risultato;
  // Set up before the click: the dialog runs inside the click, which returns only once OK has
  // closed it.
  testsupport::quandoAperto([&](QDialog* d) {
    auto* ok = d->findChild<QPushButton*>(QStringLiteral("ButtonOK"));
    EXPECT_TRUE(ok->isVisible());
    QTest::mouseClick(ok, Qt::LeftButton);
  });
  QTest::mouseClick(pulsante, Qt::LeftButton);
  auto leggi = [&](const char* campo) {
    return valore(QStringLiteral("SELECT %1 FROM AFFITTI WHERE IDPRATICA = ?").arg(QLatin1String(campo)), {id}).toString();
  };
  EXPECT_EQ(leggi("DELEGAF23"), QStringLiteral("Banca Adriatica"));
  EXPECT_EQ(leggi("AGENZIAF23"), QStringLiteral("Filiale 3"));
  EXPECT_EQ(leggi("PROVINCIAF23"), QStringLiteral("PU"));
  EXPECT_EQ(leggi("AZIENDA"), QStringLiteral("AB1"));
  EXPECT_EQ(leggi("AZIENDACAB"), QStringLiteral("13300"));
  EXPECT_EQ(leggi("CONCESSIONARIOF23"), QString());  // an empty agent clears it
  f.grab().save(cartellaSchermate() + QStringLiteral("/locazione-banca.png"));
  // The picker's answer: seven lines, each closed by CR LF.
  testsupport::quandoAperto([](QDialog* d) { QTest::mouseClick(d->findChild<QPushButton*>(QStringLiteral("ButtonOK")), Qt::LeftButton); });
  EXPECT_EQ(cadastre::EseguiTabellaBancheF23F24(true),
            QStringLiteral("Banca Adriatica\r\nFiliale 3\r\nPU\r\nAB1\r\n13300\r\nIT60X\r\n\r\n"));
}

QUORLEN_SU_OGNI_MOTORE(BancheF23F24);

}  // namespace
}  // namespace prova
