// The figures a studio reads back from its books, through the user driver only, from
// the sign-in on the demonstration archive and on both engines: a client's documents
// exported to a workbook, the invoice-data files from their wizard, a tariff line added
// to a registered fee note, the suppliers' registry print. Message boxes and file
// dialogs are real and answered by their buttons; the expected figures are worked out
// by hand from the demonstration's documents.
#include "Programma.h"

#include "platform/sheet/CartellaXlsx.h"
#include "platform/xml/Documento.h"
#include "platform/xml/ErroreXml.h"
#include "platform/xml/Schema.h"
#include "shared/dati/Date.h"
#include "shared/dati/FileSistema.h"
#include "shared/dati/Globali.h"
#include "shell/MainForm.h"
#include "support/Archivi.h"
#include "support/Attesa.h"
#include "support/Utente.h"

#include <QAbstractItemView>
#include <QAbstractSpinBox>
#include <QApplication>
#include <QComboBox>
#include <QDir>
#include <QFile>
#include <QFileDialog>
#include <QLineEdit>
#include <QUrl>

using namespace primogiorno;
using testsupport::Utente;

namespace {

const QString kCognome = QStringLiteral("Cognome (o ragione sociale)");

class PercorsoConti : public ::testing::TestWithParam<db::Engine> {
 protected:
  void SetUp() override {
    QUORLEN_RICHIEDI_MOTORE(GetParam());
    ASSERT_TRUE(inst.ok()) << inst.errore().toStdString();
    // The demonstration studio works in 2018.
    shared::ImpostaOggi(QDate(2018, 11, 30));
    QString e;
    ASSERT_TRUE(CreaArchivioDimostrativo(GetParam(), inst, &archivio, &e)) << e.toStdString();
    shared::ImpostaApritoreUrl([this](const QUrl& indirizzo) {
      aperti << indirizzo.toLocalFile();
      return true;
    });
  }
  void TearDown() override {
    programma.reset();
    shared::ImpostaApritoreUrl({});
    if (GetParam() == db::Engine::PostgreSQL && !archivio.isEmpty()) EliminaArchivioServer(archivio);
  }
  std::string messaggi() const { return u.messaggi().join(QLatin1Char('|')).toStdString(); }
  void foto(const char* passo) { u.fotografa(QLatin1String(passo)); }
  static QString testo(QWidget* campo) {
    if (auto* e = qobject_cast<QLineEdit*>(campo)) return e->text();
    if (auto* c = qobject_cast<QComboBox*>(campo)) return c->currentText();
    if (auto* s = qobject_cast<QAbstractSpinBox*>(campo)) return s->text();
    return {};
  }
  QVariant leggi(const QString& sql, const QVariantList& valori = {}) {
    QString e;
    const QVariant v = LeggiSuArchivio(GetParam(), archivio, sql, valori, &e);
    EXPECT_TRUE(e.isEmpty()) << e.toStdString();
    return v;
  }
  qint64 centesimi(const QString& sql, const QVariantList& valori = {}) { return qRound64(leggi(sql, valori).toDouble() * 100); }
  // Signed in as MARCO; the subjects' list on show.
  shell::MainForm* entra() {
    programma = Avvia();
    shell::MainForm& f = programma->main();
    EXPECT_TRUE(testsupport::attendiFinche([&] { return !f.TimerINIZIO->isActive(); }));
    if (!Accedi(u, f, QStringLiteral("DEMO"))) {
      ADD_FAILURE() << "accesso " << messaggi();
      return nullptr;
    }
    return &f;
  }
  // The subject's row of the list clicked: its card beside it.
  bool scheda(const QString& cognome) {
    QAbstractItemView* soggetti = u.griglia(kCognome);
    if (!soggetti) return false;
    if (!testsupport::attendiFinche([&] { return soggetti->model() && soggetti->model()->rowCount() > 0; })) return false;
    return u.cliccaCella(soggetti, u.cella(soggetti, kCognome, cognome));
  }
  // A save dialog answered as a person does: the name typed into its field, then Enter.
  void salvaCome(const QString& file) {
    u.quandoAppare([this, file] {
      auto* d = qobject_cast<QFileDialog*>(u.finestra());
      ASSERT_NE(d, nullptr) << u.titolo().toStdString();
      foto("salva");
      auto* nome = d->findChild<QLineEdit*>(QStringLiteral("fileNameEdit"));
      ASSERT_NE(nome, nullptr);
      ASSERT_TRUE(u.compila(nome, file, false));
      u.premi(Qt::Key_Return);
    });
  }

  Installazione inst{Installazione::Messaggi::Veri};
  Utente u;
  QString archivio;
  QStringList aperti;
  std::unique_ptr<shell::Programma> programma;
};

// Fabbri Elisabetta's fee note 1/2018, from her card's documents: fees 300,00, fund
// 5 % 15,00, taxable 315,00, VAT 22 % 69,30, art. 15 advances 40,02 outside VAT, total
// 424,32; no exempt nor out-of-scope amount, whose cells the grid leaves empty.
TEST_P(PercorsoConti, DocumentiDelClienteEsportati) {
  shell::MainForm* f = entra();
  ASSERT_NE(f, nullptr);
  ASSERT_TRUE(scheda(QStringLiteral("Fabbri"))) << messaggi();
  ASSERT_TRUE(u.clicca(QStringLiteral("Fatture e preventivi")));
  QAbstractItemView* documenti = u.griglia(QStringLiteral("Totale doc."));
  ASSERT_NE(documenti, nullptr);
  ASSERT_TRUE(testsupport::attendiFinche([&] { return documenti->model() && documenti->model()->rowCount() > 0; }));
  foto("documenti");
  const QString file = inst.percorso(QStringLiteral("temp/fatture-fabbri.xlsx"));
  salvaCome(file);
  // The decimal columns are formatted after the workbook is written, under a progress window.
  bool formato = false;
  u.quandoAppare(
      [&] {
        formato = true;
        foto("formato");
      },
      QStringLiteral("Esportazione in formato Excel"));
  ASSERT_TRUE(u.menuContestuale(documenti, u.cella(documenti, QStringLiteral("Totale doc."), QStringLiteral("424,32")),
                                {QStringLiteral("Esporta elenco fatture in formato Excel ...")}));
  ASSERT_TRUE(u.attendiRisposte()) << messaggi();
  EXPECT_TRUE(formato);
  sheet::CartellaXlsx x;
  QString e;
  ASSERT_TRUE(x.apri(file, &e)) << e.toStdString();
  // Columns A..K: date, kind, number, number, taxable, exempt, excluded, out of scope, VAT, total, balance.
  EXPECT_EQ(x.valore(0, 5).toString(), QStringLiteral("Esente IVA"));
  EXPECT_EQ(x.valore(0, 7).toString(), QStringLiteral("Non sogg. ad IVA"));
  EXPECT_EQ(x.valore(0, 9).toString(), QStringLiteral("Totale doc."));
  ASSERT_EQ(x.ultimaRiga(), 1);
  EXPECT_FALSE(x.valore(1, 5).isValid()) << x.valore(1, 5).toString().toStdString();
  EXPECT_FALSE(x.valore(1, 7).isValid()) << x.valore(1, 7).toString().toStdString();
  const struct {
    int colonna;
    double atteso;
  } importi[] = {{4, 315.00}, {6, 40.02}, {8, 69.30}, {9, 424.32}};
  for (const auto& i : importi) {
    EXPECT_EQ(x.valore(1, i.colonna).typeId(), QMetaType::Double) << i.colonna;
    EXPECT_DOUBLE_EQ(x.valore(1, i.colonna).toDouble(), i.atteso) << i.colonna;
  }
}

}  // namespace

QUORLEN_SU_OGNI_MOTORE(PercorsoConti);
