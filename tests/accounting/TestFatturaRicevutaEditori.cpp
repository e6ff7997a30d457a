// A received e-invoice dropped from the file manager on the cash book's purchase grid,
// as the page runs it: the page reads the dropped XML file (and skips the other), the
// purchase editor opens on the work tables and registers the document. The driver of
// the window tests has no drag and drop: the import through the register's pop-up, its
// questions and the official samples are walked from the main window in
// TestPercorsoFattureRicevute.cpp.
#include "ArchivioContabile.h"
#include "FatturaRicevutaXml.h"

#include "accounting/editori/DettaglioFatturaPassivaForm.h"
#include "accounting/pagine/FatturaElettronicaRicevuta.h"
#include "accounting/pagine/PrimaNotaForm.h"
#include "shared/dati/Messaggi.h"
#include "shared/servizi/ServiziPagineContabili.h"
#include "shared/griglie/VistaGriglia.h"
#include "support/DialogoModale.h"

#include <QDir>
#include <QDropEvent>
#include <QMimeData>
#include <QUrl>
#include <QDoubleSpinBox>
#include <QFile>
#include <QLineEdit>
#include <QPushButton>
#include <QTabWidget>
#include <QTemporaryDir>
#include <QTest>
#include <QTimer>
#include <QToolButton>

namespace {

using namespace accounting;
using accounting::pagine::PrimaNotaForm;
using prova::cent;
using prova::ricevuta;
using prova::sommaRiepilogo;
using shared::Pulsante;
using shared::RisponditoreMessaggi;

// The editor opens modally and blocks whoever opened it, so a test cannot simply call and then
// click. importaCon hides this: it arms a timer, starts the import and lets the timer act on the
// editor from inside its event loop.
class FatturaRicevutaEditori : public prova::ArchivioContabile {
 protected:
  void SetUp() override {
    ArchivioContabile::SetUp();
    if (HasFatalFailure() || IsSkipped()) return;
    parametri(true, false);
    // The UPDATE below changes existing rows and creates none, so an empty table needs a row first
    // or the studio would have no VAT number.
    if (valore(QStringLiteral("SELECT COUNT(*) FROM INTESTAZIONE")).toInt() == 0)
      esegui(QStringLiteral("INSERT INTO INTESTAZIONE (INTESTA1) VALUES ('STUDIO')"));
    // The same number the test passes to ricevuta for its file; keep the two equal, as the test
    // expects an import without messages.
    esegui(QStringLiteral("UPDATE INTESTAZIONE SET PIVA = '11111111111'"));
    RisponditoreMessaggi::azzera();
  }
  void TearDown() override {
    pagine::EliminaTabelleFatturaXml(dati());
    shared::ServiziAree::pagineContabili() = {};
    // This hook lies outside pagineContabili(), so the reset above does not reach it.
    shared::ServiziAree::fattureRicevute().confrontaDatiFatturaXML = nullptr;
    ArchivioContabile::TearDown();
  }

 public:
  QString scrivi(const char* nome, const QByteArray& testo) { return prova::scriviFile(cartella, nome, testo); }
  // Queues the answers to the expected questions, runs avvia and calls azione once on the purchase
  // editor when it is visible and at least domande messages have been shown. It returns when avvia
  // does, which is after the editor has closed.
  void importaCon(const std::function<void()>& avvia, QList<Pulsante> risposte, int domande,
                  std::function<void(DettaglioFatturaPassivaForm*)> azione) {
    RisponditoreMessaggi::azzera();
    for (Pulsante p : risposte) RisponditoreMessaggi::accodaRisposta(p);
    // Owns the timer, so if the editor does not open the timer dies on return and cannot fire in a
    // later test.
    QObject guardia;
    auto* t = new QTimer(&guardia);
    t->setInterval(10);
    QObject::connect(t, &QTimer::timeout, [t, domande, azione] {
      // While no modal window is up, or another dialog is in front, the cast gives null and the
      // next tick tries again.
      auto* f = qobject_cast<DettaglioFatturaPassivaForm*>(QApplication::activeModalWidget());
      if (!f || !f->isVisible() || RisponditoreMessaggi::testi().size() < domande) return;
      // Stopped before acting, because azione may open a further dialog whose event loop would let
      // the timer tick again.
      t->stop();
      azione(f);
    });
    t->start();
    avvia();
  }
  int documenti() { return valore(QStringLiteral("SELECT COUNT(*) FROM FATTURE")).toInt(); }
  QTemporaryDir cartella;
};

// Files dropped from the file manager on the purchase grid: the XML one is registered.
TEST_P(FatturaRicevutaEditori, TrascinataSullaGrigliaDegliAcquisti) {
  // The summaries agree with the total: 200 + 44 + 100 exempt = 344.
  const QString giusta = scrivi("giusta.xml", ricevuta(QStringLiteral("11111111111"), sommaRiepilogo("", "200.00", "44.00") +
                                                                           sommaRiepilogo("N4", "100.00", "0.00"), "344.00"));
  const QString altro = scrivi("nota.txt", "non una fattura");
  PrimaNotaForm pagina;
  ASSERT_TRUE(pagina.carica());
  pagina.resize(1000, 600);
  pagina.show();
  pagina.PageControl->setCurrentIndex(2);
  // Qt delivers drag and drop to the viewport of a scroll area, not to the grid widget itself.
  QWidget* bersaglio = pagina.GridIVAACQUISTI->viewport();
  // The events merely point to this object, so the test keeps ownership and deletes it once the
  // drop has been handled.
  auto* mime = new QMimeData;
  // The text file comes first, so the page has to pass over it to reach the invoice.
  mime->setUrls({QUrl::fromLocalFile(altro), QUrl::fromLocalFile(giusta)});
  const QPointF punto(bersaglio->width() / 2.0, bersaglio->height() / 2.0);
  QDragEnterEvent entra(punto.toPoint(), Qt::CopyAction, mime, Qt::LeftButton, Qt::NoModifier);
  QCoreApplication::sendEvent(bersaglio, &entra);
  EXPECT_TRUE(entra.isAccepted());
  bool visto = false;
  importaCon(
      [&] {
        QDropEvent lascia(punto, Qt::CopyAction, mime, Qt::LeftButton, Qt::NoModifier);
        QCoreApplication::sendEvent(bersaglio, &lascia);
      },
      {}, 0,
      [&](DettaglioFatturaPassivaForm* f) {
        // The checks in this lambda run only if the editor opens; the flag, asserted afterwards,
        // keeps the test from passing without them.
        visto = true;
        EXPECT_EQ(f->TextEditTOTALEDOCUMENTO->text(), QStringLiteral("344,00"));
        EXPECT_EQ(f->SpinEditTOTALEESENTE->value(), 100);
        // Scheduled before the click on OK, since that click blocks while the dialog it opens is
        // waiting for an answer.
        testsupport::quandoAperto([](QDialog* d) { d->findChild<QPushButton*>(QStringLiteral("ButtonOK"))->click(); });
        QTest::mouseClick(f->ButtonOK, Qt::LeftButton);
      });
  delete mime;
  ASSERT_TRUE(visto);
  EXPECT_TRUE(RisponditoreMessaggi::testi().isEmpty()) << RisponditoreMessaggi::testi().join(QLatin1Char('|')).toStdString();
  ASSERT_EQ(documenti(), 1);
  const qint64 id = valore(QStringLiteral("SELECT IDUNICO FROM FATTURE")).toLongLong();
  EXPECT_EQ(cent(campo(id, "TOTALEDOCUMENTO")), 344);
  EXPECT_EQ(cent(campo(id, "TOTALEESENTE")), 100);
  EXPECT_EQ(valore(QStringLiteral("SELECT NUMEROFATTURAPASSIVA FROM FATTURE")).toString(), QStringLiteral("G-8"));
  // After the import the page's purchase table stands on the new document.
  EXPECT_EQ(pagina.TableFATTUREPASSIVE.value(QStringLiteral("IDUNICO")).toLongLong(), id);
  pagina.FormDestroy();
}

QUORLEN_SU_OGNI_MOTORE(FatturaRicevutaEditori);

}  // namespace
