// The document window as a studio uses it, on the demonstration archive and on both
// engines, through the user driver from the login on: a base text opened from
// "Modifica testi base ...", turned to A4 landscape with 2 cm margins, a bold
// coloured centred title in a larger font, a bordered table of three rows and two
// columns, a picture, "Pagina" and the page number in the footer; saved as ROVIV
// and as RTF and opened again from each, everything still there; its PDF numbers
// every page. The dialogs (margins, table, font, colour, files) are answered as a
// person answers them.

#include "Programma.h"

#include "office/FinestraDocumento.h"
#include "platform/pdf/TestoPdf.h"
#include "shared/dati/Date.h"
#include "shared/dati/Globali.h"
#include "shared/documenti/DocumentiTesto.h"
#include "shell/MainForm.h"
#include "support/Archivi.h"
#include "support/Attesa.h"
#include "support/Utente.h"

#include <QApplication>
#include <QDir>
#include <QFile>
#include <QFileDialog>
#include <QImage>
#include <QLineEdit>
#include <QTemporaryDir>
#include <QTextBlock>
#include <QTextEdit>
#include <QTextFrame>
#include <QTextTable>
#include <QtEndian>

using namespace primogiorno;
using testsupport::Utente;

namespace {

class FinestraDocumentoDemo : public ::testing::TestWithParam<db::Engine> {
 protected:
  void SetUp() override {
    QUORLEN_RICHIEDI_MOTORE(GetParam());
    ASSERT_TRUE(inst.ok()) << inst.errore().toStdString();
    shared::ImpostaOggi(QDate(2018, 11, 30));
    QString e;
    ASSERT_TRUE(CreaArchivioDimostrativo(GetParam(), inst, &archivio, &e)) << e.toStdString();
  }
  void TearDown() override {
    for (QWidget* w : QApplication::topLevelWidgets())
      if (auto* f = qobject_cast<office::FinestraDocumento*>(w)) {
        // Closed without saving: its texts' changes dropped, a changed page answered "No".
        for (QTextDocument* d : {&f->superficie.documento.body(), &f->superficie.documento.header(), &f->superficie.documento.footer()})
          d->setModified(false);
        const bool domanda = f->isWindowModified();
        if (domanda) u.rispondi(QStringLiteral("No"), QStringLiteral("Salvare le modifiche al documento?"));
        f->close();
        if (domanda) u.attendiRisposte();
      }
    programma.reset();
    shared::ImpostaOggi(QDate());
    if (GetParam() == db::Engine::PostgreSQL && !archivio.isEmpty()) EliminaArchivioServer(archivio);
  }
  std::string messaggi() const { return u.messaggi().join(QLatin1Char('|')).toStdString(); }
  // A file dialog answered as a person does: the whole name typed, Enter.
  void rispondiFile(const QString& file) {
    u.quandoAppare([this, file] {
      auto* d = qobject_cast<QFileDialog*>(u.finestra());
      ASSERT_NE(d, nullptr);
      ASSERT_TRUE(u.compila(d->findChild<QLineEdit*>(QStringLiteral("fileNameEdit")), QDir::toNativeSeparators(file), false));
      ASSERT_TRUE(u.premi(Qt::Key_Return));
    });
  }
  office::FinestraDocumento* finestra() {
    for (QWidget* w : QApplication::topLevelWidgets())
      if (auto* f = qobject_cast<office::FinestraDocumento*>(w); f && f->isVisible()) return f;
    return nullptr;
  }
  // File > Tabelle > Testi base > "Modifica testi base ...", the document chosen in its dialog.
  office::FinestraDocumento* apri(const QString& file) {
    rispondiFile(file);
    EXPECT_TRUE(u.menu({QStringLiteral("File"), QStringLiteral("Tabelle"), QStringLiteral("Testi base"),
                        QStringLiteral("Modifica testi base ...")}));
    EXPECT_TRUE(u.attendiRisposte()) << messaggi();
    EXPECT_TRUE(testsupport::attendiFinche([&] { return finestra() && QApplication::activeWindow() == finestra(); }))
        << (finestra() ? "aperta" : "non aperta") << " "
        << (QApplication::activeWindow() ? QApplication::activeWindow()->objectName().toStdString() : std::string("-")) << " "
        << messaggi();
    return finestra();
  }
  // What must come back from a saved file: the page, the title's format, the table
  // and its borders, the picture and the footer's page number.
  void verifica(office::FinestraDocumento* w, const QString& come) {
    SCOPED_TRACE(come.toStdString());
    const text::TextDocument& d = w->superficie.documento;
    EXPECT_EQ(d.page, (text::PageSetup{16837, 11906, 1134, 1134, 1134, 1134}));
    bool titolo = false, immagine = false;
    QTextTable* tabella = nullptr;
    for (QTextBlock b = d.body().begin(); b.isValid(); b = b.next()) {
      for (auto it = b.begin(); !it.atEnd(); ++it) {
        const QTextCharFormat f = it.fragment().charFormat();
        if (f.isImageFormat()) immagine = true;
        if (it.fragment().text().contains(QStringLiteral("Relazione tecnica")))
          titolo = f.fontWeight() >= QFont::Bold && qRound(f.fontPointSize()) == 16 &&
                   f.foreground().color() == QColor(0xc0, 0, 0) && (b.blockFormat().alignment() & Qt::AlignHCenter);
      }
    }
    for (QTextFrame* fr : d.body().rootFrame()->childFrames())
      if ((tabella = qobject_cast<QTextTable*>(fr))) break;
    EXPECT_TRUE(titolo);
    EXPECT_TRUE(immagine);
    ASSERT_NE(tabella, nullptr);
    EXPECT_EQ(tabella->rows(), 3);
    EXPECT_EQ(tabella->columns(), 2);
    EXPECT_EQ(text::columnWidths(*tabella), (QList<int>{CentimetriInTwips(5), CentimetriInTwips(5)}));
    for (int r = 0; r < 3; ++r)
      for (int c = 0; c < 2; ++c) {
        int b[4];
        text::cellBorders(tabella->cellAt(r, c).format().toTableCellFormat(), b);
        EXPECT_EQ(QList<int>(b, b + 4), (QList<int>{20, 20, 20, 20})) << r << "," << c;
      }
    const QTextCursor a1(tabella->cellAt(0, 0).firstCursorPosition());
    EXPECT_EQ(a1.block().text(), QStringLiteral("Voce"));
    EXPECT_TRUE(d.footerEnabled);
    EXPECT_EQ(text::TextDocument::withPageNumber(d.footer(), 3)->toPlainText(), QStringLiteral("Pagina 3"));
  }
  static int CentimetriInTwips(double cm) { return qRound(cm * 1440 / 2.54); }

  Installazione inst{Installazione::Messaggi::Veri};
  Utente u;
  QString archivio;
  std::unique_ptr<shell::Programma> programma;
};

TEST_P(FinestraDocumentoDemo, PaginaTabellaImmagineEPieDiPagina) {
  programma = Avvia();
  shell::MainForm& f = programma->main();
  ASSERT_TRUE(testsupport::attendiFinche([&] { return !f.TimerINIZIO->isActive(); }));
  ASSERT_TRUE(Accedi(u, f, QStringLiteral("DEMO"))) << messaggi();
  // No companion text program: the base texts open in the program's own window.
  shared::CartellaProgrammaTesti.clear();
  // A base text of the studio and a picture of its own, as files on its disk.
  const QString modello = shared::CartellaModelli() + QStringLiteral("/Relazione.ROVIV");
  ASSERT_TRUE(QDir().mkpath(shared::CartellaModelli()));
  {
    shared::SuperficieTesto s;
    shared::RecordPagina r;
    ASSERT_TRUE(shared::SalvaDocumentoTX(modello, 0, nullptr, r, false, s));
  }
  QTemporaryDir cartella;
  const QString foto = cartella.filePath(QStringLiteral("logo.png"));
  {
    QImage logo(120, 60, QImage::Format_RGB32);
    logo.fill(Qt::darkBlue);
    ASSERT_TRUE(logo.save(foto));
  }
  office::FinestraDocumento* w = apri(modello);
  ASSERT_NE(w, nullptr);

  // The page: A4 landscape, 2 cm all round.
  ASSERT_TRUE(u.menu({QStringLiteral("Pagina"), QStringLiteral("A4 orizzontale")}));
  u.quandoAppare([&] {
    for (const char* lato : {"Sinistro (cm):", "Superiore (cm):", "Destro (cm):", "Inferiore (cm):"})
      ASSERT_TRUE(u.compila(QLatin1String(lato), QStringLiteral("2")));
    ASSERT_TRUE(u.clicca(QStringLiteral("OK")));
  });
  ASSERT_TRUE(u.menu({QStringLiteral("Pagina"), QStringLiteral("Margini ...")}));
  ASSERT_TRUE(u.attendiRisposte());

  // The title: 16 points, dark red, bold, centred.
  ASSERT_TRUE(u.clicca(w->TextEditDOCUMENTO->viewport()));
  ASSERT_TRUE(u.menu({QStringLiteral("Formato"), QStringLiteral("Allineamento"), QStringLiteral("Al centro")}));
  u.quandoAppare([&] {
    ASSERT_TRUE(u.compila(QStringLiteral("Dimensione"), QStringLiteral("16")));
    ASSERT_TRUE(u.clicca(QStringLiteral("OK")));
  });
  ASSERT_TRUE(u.menu({QStringLiteral("Formato"), QStringLiteral("Carattere ...")}));
  u.quandoAppare([&] {
    ASSERT_TRUE(u.compila(QStringLiteral("HTML:"), QStringLiteral("#c00000")));
    ASSERT_TRUE(u.clicca(QStringLiteral("OK")));
  });
  ASSERT_TRUE(u.menu({QStringLiteral("Formato"), QStringLiteral("Colore ...")}));
  ASSERT_TRUE(u.menu({QStringLiteral("Formato"), QStringLiteral("Grassetto")}));
  ASSERT_TRUE(u.scrivi(QStringLiteral("Relazione tecnica")));
  ASSERT_TRUE(u.premi(Qt::Key_Return));
  ASSERT_TRUE(u.menu({QStringLiteral("Formato"), QStringLiteral("Grassetto")}));
  ASSERT_TRUE(u.menu({QStringLiteral("Formato"), QStringLiteral("Allineamento"), QStringLiteral("A sinistra")}));

  // A table of three rows and two columns of 5 cm, with 1-point lines.
  u.quandoAppare([&] {
    ASSERT_TRUE(u.compila(QStringLiteral("Righe:"), QStringLiteral("3")));
    ASSERT_TRUE(u.compila(QStringLiteral("Colonne:"), QStringLiteral("2")));
    ASSERT_TRUE(u.compila(QStringLiteral("Larghezza colonne (cm, 0 automatica):"), QStringLiteral("5")));
    ASSERT_TRUE(u.compila(QStringLiteral("Spessore bordi (punti, 0 senza):"), QStringLiteral("1")));
    ASSERT_TRUE(u.clicca(QStringLiteral("OK")));
  });
  ASSERT_TRUE(u.menu({QStringLiteral("Inserisci"), QStringLiteral("Tabella ...")}));
  ASSERT_TRUE(u.attendiRisposte());
  ASSERT_TRUE(u.scrivi(QStringLiteral("Voce")));
  // Out of the table, the picture and enough lines for a second page.
  ASSERT_TRUE(u.premi(Qt::Key_End, Qt::ControlModifier));
  rispondiFile(foto);
  ASSERT_TRUE(u.menu({QStringLiteral("Inserisci"), QStringLiteral("Immagine ...")}));
  ASSERT_TRUE(u.attendiRisposte());
  for (int i = 1; i <= 40; ++i) {
    ASSERT_TRUE(u.premi(Qt::Key_Return));
    ASSERT_TRUE(u.scrivi(QStringLiteral("Riga %1").arg(i)));
  }

  // The footer: "Pagina " and the number.
  ASSERT_TRUE(u.menu({QStringLiteral("Piè di pagina"), QStringLiteral("Modifica piè di pagina")}));
  ASSERT_TRUE(u.clicca(w->TextEditDOCUMENTO->viewport()));
  ASSERT_TRUE(u.scrivi(QStringLiteral("Pagina ")));
  ASSERT_TRUE(u.menu({QStringLiteral("Inserisci"), QStringLiteral("Numero di pagina")}));
  u.fotografa("piede");
  ASSERT_TRUE(u.menu({QStringLiteral("Piè di pagina"), QStringLiteral("Torna al testo")}));
  u.fotografa("documento");

  // Saved as ROVIV, as RTF and as PDF.
  const QString roviv = cartella.filePath(QStringLiteral("Relazione.ROVIV"));
  const QString rtf = cartella.filePath(QStringLiteral("Relazione.RTF"));
  const QString pdf = cartella.filePath(QStringLiteral("Relazione.PDF"));
  for (const QString& file : {roviv, rtf}) {
    rispondiFile(file);
    // Back in the document's window once the file dialog has gone, as a person is.
    ASSERT_TRUE(u.attendiFinestra(w->windowTitle()));
    ASSERT_TRUE(u.menu({QStringLiteral("File"), QStringLiteral("Salva come ...")}));
    ASSERT_TRUE(u.attendiRisposte()) << messaggi();
  }
  rispondiFile(pdf);
  ASSERT_TRUE(u.attendiFinestra(w->windowTitle()));
  ASSERT_TRUE(u.menu({QStringLiteral("File"), QStringLiteral("Esporta in PDF ...")}));
  ASSERT_TRUE(u.attendiRisposte()) << messaggi();
  EXPECT_FALSE(w->modificato());
  ASSERT_TRUE(u.menu({QStringLiteral("File"), QStringLiteral("Chiudi")}));
  ASSERT_TRUE(testsupport::attendiFinche([&] { return finestra() == nullptr; }));

  // The ROVIV header: the page record, little-endian, behind version and flag.
  QFile file(roviv);
  ASSERT_TRUE(file.open(QIODevice::ReadOnly));
  const QByteArray b = file.readAll();
  ASSERT_GE(b.size(), 32);
  const auto intero = [&](int at) { return qFromLittleEndian<qint32>(b.constData() + at); };
  EXPECT_EQ(intero(0), 700);
  EXPECT_EQ(intero(22), 11906);  // height
  EXPECT_EQ(intero(26), 16837);  // width
  for (int at : {6, 10, 14, 18}) EXPECT_EQ(intero(at), 1134) << at;

  // Every page of the PDF says its number.
  pdf::TestoPdf testo;
  ASSERT_TRUE(testo.apri(pdf));
  ASSERT_GE(testo.numeroPagine(), 2);
  for (int p = 1; p <= testo.numeroPagine(); ++p)
    EXPECT_TRUE(testo.testoPagina(p, pdf::FormaTesto::Semplice).contains(QStringLiteral("Pagina %1").arg(p))) << p;

  // Opened again, from each file.
  for (const QString& di : {roviv, rtf}) {
    office::FinestraDocumento* riaperta = apri(di);
    ASSERT_NE(riaperta, nullptr);
    verifica(riaperta, di);
    u.fotografa(di == roviv ? "riaperto-roviv" : "riaperto-rtf");
    ASSERT_TRUE(u.menu({QStringLiteral("File"), QStringLiteral("Chiudi")}));
    ASSERT_TRUE(testsupport::attendiFinche([&] { return finestra() == nullptr; }));
  }
}

QUORLEN_SU_OGNI_MOTORE(FinestraDocumentoDemo);

}  // namespace
