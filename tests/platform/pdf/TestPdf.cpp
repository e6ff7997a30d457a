// The PDF layer: a small form (tests/platform/pdf/fixtures/modulo.pdf, made by
// genera_modulo.py) filled, renamed, merged and reread; the page text of a
// generated PDF in both line shapes; pictures placed on pages and turned into pages.

#include "platform/pdf/DocumentoPdf.h"
#include "platform/pdf/TestoPdf.h"
#include "platform/report/Report.h"
#include "platform/report/Uscite.h"

#include <QPainter>
#include <QTemporaryDir>
#include <gtest/gtest.h>

// Readable failures.
inline void PrintTo(const QString& s, std::ostream* os) { *os << '"' << s.toStdString() << '"'; }

using namespace pdf;

namespace {

const QString Modulo = QStringLiteral(QUORLEN_SOURCE_DIR "/tests/platform/pdf/fixtures/modulo.pdf");

class ModuloPdf : public ::testing::Test {
 protected:
  QTemporaryDir dir;
  QString percorso(const QString& nome) const { return dir.filePath(nome); }
};

// The report layer writes the text PDF: runs at known places.
QString pdfDiTesti(const QString& file) {
  report::Report r;
  r.Stampa = [](report::Report& rp) {
    rp.setFont(QStringLiteral("Arial"), 10);
    rp.stampaXY(20, 30, QStringLiteral("Foglio 12"));
    rp.stampaXY(100, 30, QStringLiteral("Mappale 345"));
    rp.setGrassetto(true);
    rp.stampaXY(20, 50, QStringLiteral("DATA \"RICEVUTA\": 05/03/2024"));
    rp.setGrassetto(false);
    rp.setFont(QStringLiteral("Courier New"), 12);
    rp.stampaXY(20, 70, QStringLiteral("ROMA"));
  };
  r.esegui();
  report::salvaPdf(r.documento(), file);
  return file;
}

QStringList campi(const QString& riga) { return riga.split(QLatin1Char(',')); }

}  // namespace

TEST_F(ModuloPdf, CampiTrovatiETipizzati) {
  DocumentoPdf d;
  QString errore;
  ASSERT_TRUE(d.carica(Modulo, &errore)) << errore.toStdString();
  ASSERT_EQ(d.numeroCampi(), 7);
  const QStringList titoli{QStringLiteral("Nome"),    QStringLiteral("Testo2.1.1"), QStringLiteral("PEC  Posta elettronica"),
                           QStringLiteral("Spunta"),  QStringLiteral("Accetto"),    QStringLiteral("Tipo"),
                           QStringLiteral("Invia")};
  const QList<TipoCampo> tipi{TipoCampo::Testo,         TipoCampo::Testo, TipoCampo::Testo,   TipoCampo::CasellaSpunta,
                              TipoCampo::CasellaSpunta, TipoCampo::Radio, TipoCampo::Pulsante};
  for (int i = 1; i <= 7; ++i) {
    EXPECT_EQ(d.titoloCampo(i), titoli[i - 1]);
    EXPECT_EQ(d.tipoCampo(i), tipi[i - 1]) << i;
    EXPECT_EQ(d.trovaCampo(titoli[i - 1]), i);
  }
  EXPECT_EQ(int(d.tipoCampo(4)), 3);  // the callers test 3 for a check box
  EXPECT_EQ(d.trovaCampo(QStringLiteral("PEC Posta elettronica")), 0);  // one blank is another title
  EXPECT_EQ(d.trovaCampo(QStringLiteral("Testo2")), 0);                 // a parent is no field
  EXPECT_EQ(d.titoloCampo(0), QString());
  EXPECT_FALSE(DocumentoPdf().carica(percorso(QStringLiteral("manca.pdf")), &errore));
}

TEST_F(ModuloPdf, CompilaSalvaERilegge) {
  DocumentoPdf d;
  ASSERT_TRUE(d.carica(Modulo));
  d.impostaNeedAppearances(true);
  struct Caso {
    const char* titolo;
    QString valore;
    bool riesce;
    QString letto;
  };
  const QList<Caso> casi{
      {"Nome", QStringLiteral("MARIO ROSSI"), true, QStringLiteral("MARIO ROSSI")},
      {"Testo2.1.1", QStringLiteral("VIA DELL'ORSO, 1 - PERÒ"), true, QStringLiteral("VIA DELL'ORSO, 1 - PERÒ")},
      {"PEC  Posta elettronica", QStringLiteral("mario.rossi@pec.it"), true, QStringLiteral("mario.rossi@pec.it")},
      {"Spunta", QStringLiteral("Sì"), true, QStringLiteral("Yes")},      // ticked on its own state
      {"Accetto", QStringLiteral("Yes"), true, QStringLiteral("Sì")},
      {"Tipo", QStringLiteral("B"), true, QStringLiteral("B")},
      {"Invia", QStringLiteral("x"), false, QString()},
  };
  for (const Caso& c : casi)
    EXPECT_EQ(d.impostaValoreCampo(d.trovaCampo(QString::fromUtf8(c.titolo)), c.valore), c.riesce) << c.titolo;
  EXPECT_FALSE(d.impostaValoreCampo(d.trovaCampo(QStringLiteral("Tipo")), QStringLiteral("C")));  // no such state
  EXPECT_FALSE(d.impostaValoreCampo(0, QStringLiteral("x")));
  // A title given twice keeps the last value.
  EXPECT_TRUE(d.impostaValoreCampo(d.trovaCampo(QStringLiteral("Nome")), QStringLiteral("A")));
  EXPECT_TRUE(d.impostaValoreCampo(d.trovaCampo(QStringLiteral("Nome")), QStringLiteral("MARIO ROSSI")));
  d.impostaInformazione(Informazione::Autore, QStringLiteral("Studio Prova"));
  d.impostaInformazione(Informazione::Titolo, QStringLiteral("Segnalazione certificata per l'agibilità"));
  d.impostaInformazione(Informazione::Creatore, QStringLiteral("Quorlen"));
  d.impostaInformazione(Informazione::Produttore, QStringLiteral("Studio Prova (www.example.org)"));
  const QString file = percorso(QStringLiteral("compilato.pdf"));
  QString errore;
  ASSERT_TRUE(d.salva(file, &errore)) << errore.toStdString();

  DocumentoPdf riletto;
  ASSERT_TRUE(riletto.carica(file));
  for (const Caso& c : casi) {
    if (!c.riesce) continue;
    EXPECT_EQ(riletto.valoreCampo(riletto.trovaCampo(QString::fromUtf8(c.titolo))), c.letto) << c.titolo;
  }
  EXPECT_TRUE(riletto.needAppearances());
  EXPECT_EQ(riletto.informazione(Informazione::Titolo), QStringLiteral("Segnalazione certificata per l'agibilità"));
  EXPECT_EQ(riletto.informazione(Informazione::Produttore), QStringLiteral("Studio Prova (www.example.org)"));

  // The values are drawn in the page itself (appearance streams), so a
  // viewer that ignores the flag shows them too.
  TestoPdf t;
  ASSERT_TRUE(t.apri(file));
  const QString testo = t.testoPagina(1, FormaTesto::Semplice);
  EXPECT_TRUE(testo.contains(QStringLiteral("MARIO ROSSI"))) << testo.toStdString();
  EXPECT_TRUE(testo.contains(QStringLiteral("mario.rossi@pec.it")));
}

TEST_F(ModuloPdf, RinominaEUnisceSenzaConflitti) {
  // As the filings are joined: every field of every part renamed with one running counter, then merged.
  int contatore = 0;
  QStringList parti;
  for (int p = 0; p < 2; ++p) {
    DocumentoPdf d;
    ASSERT_TRUE(d.carica(Modulo));
    for (int i = 1; i <= d.numeroCampi(); ++i) {
      ++contatore;
      const QString prefisso = d.tipoCampo(i) == TipoCampo::CasellaSpunta ? QStringLiteral("CHECK_") : QStringLiteral("TESTO_");
      ASSERT_TRUE(d.impostaTitoloCampo(i, prefisso + QStringLiteral("%1").arg(contatore, 7, 10, QLatin1Char('0'))));
    }
    parti << percorso(QStringLiteral("parte%1.pdf").arg(p));
    ASSERT_TRUE(d.salva(parti.last()));
  }
  DocumentoPdf primo, secondo;
  ASSERT_TRUE(primo.carica(parti[0]));
  ASSERT_TRUE(secondo.carica(parti[1]));
  EXPECT_EQ(primo.titoloCampo(2), QStringLiteral("TESTO_0000002"));  // was Testo2.1.1: now top level
  EXPECT_EQ(primo.titoloCampo(4), QStringLiteral("CHECK_0000004"));
  EXPECT_EQ(secondo.titoloCampo(1), QStringLiteral("TESTO_0000008"));
  QString errore;
  ASSERT_TRUE(primo.unisci(secondo, &errore)) << errore.toStdString();
  const QString unito = percorso(QStringLiteral("unito.pdf"));
  ASSERT_TRUE(primo.salva(unito));

  DocumentoPdf u;
  ASSERT_TRUE(u.carica(unito));
  EXPECT_EQ(u.numeroPagine(), 2);
  ASSERT_EQ(u.numeroCampi(), 14);
  QStringList titoli;
  for (int i = 1; i <= 14; ++i) titoli << u.titoloCampo(i);
  titoli.removeDuplicates();
  EXPECT_EQ(titoli.size(), 14);
  for (int i = 1; i <= 14; ++i)
    EXPECT_TRUE(titoli.contains(QStringLiteral("TESTO_%1").arg(i, 7, 10, QLatin1Char('0'))) ||
                titoli.contains(QStringLiteral("CHECK_%1").arg(i, 7, 10, QLatin1Char('0'))))
        << i;
  // Fields of the two parts are independent.
  ASSERT_TRUE(u.impostaValoreCampo(u.trovaCampo(QStringLiteral("TESTO_0000001")), QStringLiteral("PRIMO")));
  ASSERT_TRUE(u.salva(unito));
  DocumentoPdf v;
  ASSERT_TRUE(v.carica(unito));
  EXPECT_EQ(v.valoreCampo(v.trovaCampo(QStringLiteral("TESTO_0000001"))), QStringLiteral("PRIMO"));
  EXPECT_EQ(v.valoreCampo(v.trovaCampo(QStringLiteral("TESTO_0000008"))), QString());
}

TEST_F(ModuloPdf, ImmagineSullaPaginaInMillimetri) {
  DocumentoPdf d;
  ASSERT_TRUE(d.carica(Modulo));
  QImage rosso(60, 60, QImage::Format_RGB32);
  rosso.fill(Qt::red);
  // A logo's usual place: 157 mm from the left, upper edge 271.3 mm above the bottom, 33 × 33 mm.
  ASSERT_TRUE(d.disegnaImmagine(1, rosso, 157, 271.3, 33, 33));
  EXPECT_FALSE(d.disegnaImmagine(2, rosso, 0, 10, 10, 10));
  const QString file = percorso(QStringLiteral("logo.pdf"));
  ASSERT_TRUE(d.salva(file));
  TestoPdf t;
  ASSERT_TRUE(t.apri(file));
  const QImage pagina = t.immaginePagina(1, 72);
  const double pt = 72 / 25.4;
  auto pixel = [&](double xMm, double yMmDalBasso) {
    return pagina.pixelColor(int(xMm * pt), int(pagina.height() - yMmDalBasso * pt));
  };
  EXPECT_EQ(pixel(157 + 16.5, 271.3 - 16.5), QColor(Qt::red));
  EXPECT_EQ(pixel(157 + 2, 271.3 - 2), QColor(Qt::red));
  EXPECT_NE(pixel(157 - 3, 271.3 - 16.5), QColor(Qt::red));
  EXPECT_NE(pixel(157 + 16.5, 271.3 + 3), QColor(Qt::red));
  EXPECT_TRUE(t.testoPagina(1, FormaTesto::Semplice).contains(QStringLiteral("MODULO DI PROVA")));  // page kept
}

TEST_F(ModuloPdf, TestoNelleDueFormeDiRiga) {
  TestoPdf t;
  ASSERT_TRUE(t.apri(pdfDiTesti(percorso(QStringLiteral("testi.pdf")))));
  const QStringList righe = t.testoPagina(1, FormaTesto::Posizioni).split(QStringLiteral("\r\n"));
  ASSERT_EQ(righe.size(), 4) << righe.join(QLatin1Char('\n')).toStdString();
  // Position first (points from the left edge, two decimals), text last in quotes.
  const QStringList a = campi(righe[0]), b = campi(righe[1]);
  ASSERT_EQ(a.size(), 6);
  EXPECT_EQ(a[0], QStringLiteral("56.69"));  // 20 mm
  EXPECT_EQ(a[5], QStringLiteral("\"Foglio 12\""));
  EXPECT_TRUE(a[4].startsWith(QLatin1Char('"')));  // the fifth field is the first quoted one
  EXPECT_EQ(a[2], QStringLiteral("10.00"));
  EXPECT_EQ(b[0], QStringLiteral("283.46"));  // 100 mm
  EXPECT_EQ(b[5], QStringLiteral("\"Mappale 345\""));
  EXPECT_EQ(a[1], b[1]);  // one printed line, one vertical position
  EXPECT_NEAR(a[1].toDouble(), 842 - 30 * 72 / 25.4 - 2.1, 1.0);  // the box's bottom, below the baseline
  EXPECT_TRUE(righe[2].endsWith(QStringLiteral(",\"DATA \\\"RICEVUTA\\\": 05/03/2024\"")));
  EXPECT_GT(righe[2].section(QLatin1Char(','), 1, 1).toDouble(), 0);

  const QStringList r3 = t.testoPagina(1, FormaTesto::Caratteri).split(QStringLiteral("\r\n"));
  ASSERT_EQ(r3.size(), 4);
  const QStringList c = campi(r3[0]);
  ASSERT_EQ(c.size(), 12);
  EXPECT_TRUE(c[0].startsWith(QLatin1Char('"')) && c[0].endsWith(QLatin1Char('"')));
  EXPECT_EQ(c[11], QStringLiteral("\"Foglio 12\""));
  EXPECT_EQ(c[2], QStringLiteral("10.00"));
  EXPECT_EQ(c[3], QStringLiteral("56.69"));
  EXPECT_EQ(c[4], c[6]);                       // bottom edge
  EXPECT_GT(c[8].toDouble(), c[4].toDouble());  // top above bottom
  EXPECT_GT(c[5].toDouble(), c[3].toDouble());  // right of left
  // The monospaced run keeps its font name (the certificate reader looks for it).
  EXPECT_TRUE(campi(r3[3])[0].toUpper().contains(QStringLiteral("COURIER")) ||
              campi(r3[3])[0].toUpper().contains(QStringLiteral("MONO")))
      << r3[3].toStdString();

  // The whole document: each page preceded by CR LF.
  EXPECT_TRUE(t.testoDocumento(FormaTesto::Posizioni).startsWith(QStringLiteral("\r\n56.69,")));
  EXPECT_EQ(testoFile(percorso(QStringLiteral("manca.pdf")), FormaTesto::Posizioni), QString());
}

TEST_F(ModuloPdf, ImmagineInUnaPagina) {
  QImage img(300, 150, QImage::Format_RGB32);
  img.fill(Qt::blue);
  img.setDotsPerMeterX(int(150 * 39.370079));
  img.setDotsPerMeterY(int(150 * 39.370079));
  const QString png = percorso(QStringLiteral("scansione.png"));
  ASSERT_TRUE(img.save(png));
  const QString file = percorso(QStringLiteral("scansione.pdf"));
  QString errore;
  ASSERT_TRUE(immagineInPdf(png, file, &errore)) << errore.toStdString();
  TestoPdf t;
  ASSERT_TRUE(t.apri(file));
  EXPECT_EQ(t.numeroPagine(), 1);
  EXPECT_NEAR(t.dimensionePagina(1).width(), 144, 0.5);  // 2 inches
  EXPECT_NEAR(t.dimensionePagina(1).height(), 72, 0.5);
  const QImage r = t.immaginePagina(1, 72);
  const QColor c = r.pixelColor(r.width() / 2, r.height() / 2);  // compressed as JPEG: nearly blue
  EXPECT_GT(c.blue(), 240);
  EXPECT_LT(c.red() + c.green(), 20);
  EXPECT_FALSE(immagineInPdf(percorso(QStringLiteral("manca.png")), file, &errore));
}
