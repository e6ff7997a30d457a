// The iter documents' models and where they lead; the covers' commands, with
// stand-ins for the other areas; the organisation chart. (The prints by page:
// TestPercorsoStampeFisse.cpp; the advance posted to the accounts and a model in the
// archive's folder, the server's on PostgreSQL: TestPercorsoStampePratica.cpp; the
// done and to-do marks and the bookings ordered by date: TestPercorsoIter.cpp.)

#include "ArchivioPratiche.h"

#include "platform/pdf/TestoPdf.h"
#include "practices/economia/Organigramma.h"
#include "practices/economia/StampePratica.h"
#include "practices/form/ComandiRighe.h"
#include "practices/form/DocumentiPratica.h"
#include "shared/dati/FileSistema.h"
#include "shared/dati/Globali.h"
#include "shared/dati/Messaggi.h"
#include "shared/servizi/ServiziAree.h"
#include "shared/servizi/ServiziStampe.h"

#include <QDir>
#include <QFile>
#include <QFileInfo>
#include <QTemporaryDir>
#include <QUrl>
#include <QTabWidget>

using namespace practices;
using P = PaginaPratica;
using A = AzionePratica;

namespace prova {
namespace {

TEST(StampePratica, DestinoDelModelloDellIter) {
  struct Caso {
    const char* modello;
    DestinoModello::Tipo tipo;
    A azione;
  };
  const Caso casi[] = {{"MODELLI\\Lettera.roviv", DestinoModello::Componi, A(0)},
                       {"modello 69.pdf", DestinoModello::Azione, A::STAMPAMOD69},
                       {"Modello F23.PDF", DestinoModello::Azione, A::STAMPAMODF23},
                       {"Esportazione KO.P.R. II", DestinoModello::Azione, A::ESPORTAZIONEKOPR},
                       {"ESPORTAZIONE DO.C.FA.", DestinoModello::Azione, A::ESPORTADOCFA},
                       {"modello_scianopdc.pdf", DestinoModello::Azione, A::STAMPA_SCIANOPDC},
                       {"C:\\Moduli\\Domanda.pdf", DestinoModello::Apri, A(0)},
                       {"www.esempio.it/modulo", DestinoModello::Apri, A(0)},
                       {"  ", DestinoModello::Nessuno, A(0)}};
  for (const Caso& c : casi) {
    const DestinoModello d = DestinoModelloIter(QString::fromUtf8(c.modello));
    EXPECT_EQ(d.tipo, c.tipo) << c.modello;
    EXPECT_EQ(d.azione, c.azione) << c.modello;
  }
  QTemporaryDir archivio;
  QFile f(archivio.path() + QStringLiteral("/Modulo.pdf"));
  ASSERT_TRUE(f.open(QIODevice::WriteOnly));
  f.close();
  EXPECT_EQ(PercorsoModelloIter(QStringLiteral("www.esempio.it/modulo"), archivio.path()), QStringLiteral("www.esempio.it/modulo"));
  EXPECT_EQ(PercorsoModelloIter(QStringLiteral("Modulo.pdf"), archivio.path()), archivio.path() + QStringLiteral("/Modulo.pdf"));
  EXPECT_EQ(PercorsoModelloIter(QStringLiteral("Manca.pdf"), archivio.path()), QString());
}

class StampeSuArchivio : public ArchivioPratiche {
 protected:
  void SetUp() override {
    ArchivioPratiche::SetUp();
    if (HasFatalFailure() || IsSkipped()) return;
    registraComandiRighe();
    registraDocumentiPratica();
    registraStampePratica();
    id = pratica(0);
    passo = iter(id, -id, 1, QStringLiteral("Passo"));
    t1 = iter(id, passo, 2, QStringLiteral("T1"));
    doc = iter(id, t1, 4, QStringLiteral("Documento"), QStringLiteral("1"));
  }
  void TearDown() override {
    auto& p = shared::ServiziAree::pratiche();
    p.stampaCopertine = {};
    shared::ServiziAree::stampe().stampaCopertina = {};
    ArchivioPratiche::TearDown();
  }
  qint64 id = 0, passo = 0, t1 = 0, doc = 0;
};

// The covers: the main window's command 13 with the form's sub-commands (their menu
// entries are never shown in this product; the iter's and the register's prints by
// page, from the main window: TestPercorsoStampeFisse.cpp).
TEST_P(StampeSuArchivio, CopertineDalComandoDellaFinestra) {
  QStringList chiamate;
  auto& p = shared::ServiziAree::pratiche();
  p.stampaCopertine = [&](qint64 k, int tipo) { chiamate << QStringLiteral("copertine %1 %2").arg(k == id).arg(tipo); };
  shared::ServiziAree::stampe().stampaCopertina = [&](qint64 k, bool modifica, const QString& t) {
    chiamate << QStringLiteral("copertina %1 %2 %3").arg(k == id).arg(modifica).arg(t.isEmpty());
    return true;
  };
  apriPratica(id);
  host->comando(13, int(A::STAMPACOPERTINAA4DORSINO));
  host->comando(13, int(A::STAMPACOPERTINAINTERNA));
  host->comando(13, int(A::STAMPACOPERTINE));
  EXPECT_EQ(chiamate, (QStringList{"copertine 1 1", "copertine 1 4", "copertina 1 0 1"}))
      << chiamate.join(QLatin1Char(',')).toStdString();
}

TEST_P(StampeSuArchivio, OrganigrammaInPdf) {
  // Seven roles filled (one by a subject who is no professional: caption, no card) and
  // the firm; the firm, the 18th position, is the eighth filled role.
  soggetto(40, QStringLiteral("ROSSI"), QStringLiteral("MARIO"));
  soggetto(41, QStringLiteral("NERI"), QStringLiteral("ANNA"));
  esegui(QStringLiteral("UPDATE SOGGETTI SET PROFESSIONISTI = 'SI', TITOLO = 'Ing.', IDIRES = 'Via Roma', NCIVICODIRES = '3', "
                        "LDIRES = 'AREZZO', PDIRES = 'AR', TELUFF1 = '0575 1234', CELLULARE2 = '333 9999' WHERE CODICE = 40"));
  esegui(QStringLiteral("UPDATE PRATICHE SET PROGETTISTAARCHITETTONICO = '40', DLARCHITETTONICO = '40', GEOLOGO = '41', "
                        "COLLAUDATORE = '40', DIRETTORECANTIERE = '40', MEDICOCOMPETENTE = '40', CERTIFICATOREENERGETICO = '40', "
                        "IMPRESA = 'EDILIZIA SRL', ARCHIVIOPRATICA = '12/2021', STATO = '3', DATACHIUSURA = ? WHERE IDUNICO = ?"),
         {QDate(2021, 6, 30), id});
  EXPECT_EQ(DatiProfessionista(dati(), 40), QStringLiteral("Ing. ROSSI MARIO\r\nVia Roma n. 3, AREZZO (AR)\r\nTel. 0575 1234\r\nCell. 333 9999"));
  EXPECT_EQ(DatiProfessionista(dati(), 41), QString());
  const QList<RuoloOrganigramma> ruoli = RuoliOrganigramma(dati(), id);
  QStringList posti;
  for (const RuoloOrganigramma& r : ruoli) posti << QStringLiteral("%1@%2.%3").arg(r.posizione).arg(r.riga).arg(r.colonna);
  EXPECT_EQ(posti, (QStringList{"1@0.0", "2@0.1", "10@0.2", "11@0.3", "14@0.4", "15@0.5", "17@1.0", "18@1.1"}))
      << posti.join(QLatin1Char(' ')).toStdString();
  QTemporaryDir d;
  const QString uscita = d.path() + QStringLiteral("/Organigramma della pratica.PDF");
  QString e;
  ASSERT_TRUE(StampaOrganigramma(dati(), id, uscita, &e)) << e.toStdString();
  pdf::TestoPdf t;
  ASSERT_TRUE(t.apri(uscita));
  EXPECT_EQ(t.numeroPagine(), 1);
  const QString testo = t.testoDocumento(pdf::FormaTesto::Semplice);
  for (const char* atteso : {"STAMPA ORGANIGRAMMA DELLA PRATICA", "Pratica n. 12/2021 - Pratica di prova",
                             "Aperta il 01/03/2021Chiusa il 30/06/2021", "ARCHITETTONICO", "GEOLOGO", "IMPRESA", "EDILIZIA SRL",
                             "Ing. ROSSI MARIO", "Cell. 333 9999"})
    EXPECT_TRUE(testo.contains(QString::fromUtf8(atteso))) << atteso;
  // Captions in box order: the designer before the tester, the tester before the firm.
  EXPECT_LT(testo.indexOf(QStringLiteral("PROGETTISTA")), testo.indexOf(QStringLiteral("COLLAUDATORE")));
  EXPECT_LT(testo.indexOf(QStringLiteral("COLLAUDATORE")), testo.indexOf(QStringLiteral("IMPRESA")));
  t.immaginePagina(1, 60).save(cartellaSchermate() + QStringLiteral("/organigramma.png"));
}

QUORLEN_SU_OGNI_MOTORE(StampeSuArchivio);

}  // namespace
}  // namespace prova
