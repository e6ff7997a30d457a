// The office windows on the demonstration archive, reached from the main window after
// MARCO signs in, through the user driver with real message boxes: the document
// window of a base text ("File > Tabelle > Testi base > Modifica testi base ..."),
// which keeps the text on a save that fails and writes it on the next "Salva".

#include "ProvaDemo.h"

#include "office/FinestraDocumento.h"
#include "platform/text/Formats.h"
#include "shared/dati/FileSistema.h"
#include "shared/dati/Globali.h"
#include "shared/documenti/DocumentiTesto.h"
#include "support/Utente.h"

#include <QApplication>
#include <QDir>
#include <QFileDialog>
#include <QLineEdit>
#include <QTextEdit>

using namespace primogiorno;

namespace {

class FinestreUfficioDemo : public ProvaDemoUtente {
 protected:
  void TearDown() override {
    for (QWidget* w : QApplication::topLevelWidgets())
      if (qobject_cast<office::FinestraDocumento*>(w)) w->close();
    ProvaDemoUtente::TearDown();
  }
  QString motore() const { return QString::fromStdString(testsupport::nomeMotore(GetParam())); }
  // The next file dialog answered as a person does: the path typed into its name box, Enter.
  void scegliFile(const QString& percorso) {
    u.quandoAppare([this, percorso] {
      auto* d = qobject_cast<QFileDialog*>(u.finestra());
      ASSERT_NE(d, nullptr) << u.titolo().toStdString();
      ASSERT_TRUE(u.compila(d->findChild<QLineEdit*>(QStringLiteral("fileNameEdit")), QDir::toNativeSeparators(percorso), false));
      ASSERT_TRUE(u.premi(Qt::Key_Return));
    });
  }
};

TEST_P(FinestreUfficioDemo, FinestraDocumentoSalvaEFileNonScrivibile) {
  ASSERT_TRUE(QDir().mkpath(shared::CartellaModelli()));
  const QString file = shared::CartellaModelli() + QStringLiteral("/Lettera.ROVIV");
  {
    shared::SuperficieTesto s;
    s.cursore.insertText(QStringLiteral("Gentile cliente"));
    shared::RecordPagina r;
    ASSERT_TRUE(shared::SalvaDocumentoTX(file, 0, nullptr, r, false, s));
  }
  // Without a companion program the base text opens in the program's window.
  shared::CartellaProgrammaTesti.clear();
  scegliFile(file);
  ASSERT_TRUE(u.menu({QStringLiteral("File"), QStringLiteral("Tabelle"), QStringLiteral("Testi base"),
                      QStringLiteral("Modifica testi base ...")}));
  ASSERT_TRUE(u.attendiRisposte()) << messaggi();
  office::FinestraDocumento* w = nullptr;
  ASSERT_TRUE(testsupport::attendiFinche([&] {
    for (QWidget* x : QApplication::topLevelWidgets())
      if (auto* d = qobject_cast<office::FinestraDocumento*>(x); d && d->isVisible() && d->isActiveWindow()) w = d;
    return w != nullptr;
  }));
  EXPECT_EQ(w->windowTitle(), QStringLiteral("LETTERA.ROVIV[*]"));
  ASSERT_TRUE(u.clicca(w->TextEditDOCUMENTO));
  ASSERT_TRUE(u.premi(Qt::Key_End, Qt::ControlModifier));
  ASSERT_TRUE(u.scrivi(QStringLiteral(", saluti")));
  // Saved into a folder that does not exist: told, the text kept as modified.
  scegliFile(QStringLiteral("/nonesiste/x.ROVIV"));
  u.rispondi(QStringLiteral("OK"), QStringLiteral("Errore nel salvare il file"));
  ASSERT_TRUE(u.menu({QStringLiteral("File"), QStringLiteral("Salva come ...")}));
  ASSERT_TRUE(u.attendiRisposte()) << messaggi();
  EXPECT_TRUE(w->superficie.documento.body().isModified());
  ASSERT_TRUE(testsupport::attendiFinche([&] { return w->isActiveWindow(); }));
  ASSERT_TRUE(u.menu({QStringLiteral("File"), QStringLiteral("Salva")}));
  shared::SuperficieTesto letto;
  shared::RecordPagina r;
  ASSERT_TRUE(shared::ApriDocumentoTX(file, text::Format::Native, false, r, false, letto, nullptr));
  EXPECT_EQ(letto.documento.body().toPlainText(), QStringLiteral("Gentile cliente, saluti"));
  u.fotografa(QStringLiteral("finestra-documento-") + motore());
}

QUORLEN_SU_OGNI_MOTORE(FinestreUfficioDemo);

}  // namespace
