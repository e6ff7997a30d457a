// The single certification's form pages on a synthetic blank A4 model page (made
// here, no ministerial form) with positions of our own: values filled from the
// work rows, spread over boxes, placed where COLONNA, RIGA and DIM put them, as
// editable fields or drawn in the bold face; read back through poppler.
#include "platform/pdf/DocumentoPdf.h"
#include "platform/pdf/TestoPdf.h"
#include "taxfiles/ModuliCertificazioneUnica.h"

#include <QTemporaryDir>
#include <gtest/gtest.h>

// Two tests take one set of positions through the form filler: compila() writes a string into each
// position, and CompilaPaginaCU then puts those strings on a blank model page and saves a new PDF.
// The results are read back from that PDF, so what is checked is the saved file and not the
// library's own state. Positions are in millimetres from the top left, while the extracted text is
// measured in points from the bottom. Each test keeps its model and output in its own
// QTemporaryDir, which must outlive the reading. PrintTo makes failed QString comparisons legible.
inline void PrintTo(const QString& s, std::ostream* os) { *os << '"' << s.toStdString() << '"'; }

namespace {

using taxfiles::PosizioneCU;
// Points per millimetre: the 210 mm page width is about 595.3 points.
constexpr double kPt = 72.0 / 25.4;

PosizioneCU posizione(const char* tabella, int pagina, const char* campo, double colonna, double riga, double dim,
                      const char* giustifica = "SINISTRA", int quanti = 0) {
  PosizioneCU p;
  p.tabella = QLatin1String(tabella);
  p.pagina = pagina;
  p.nomeCampo = QLatin1String(campo);
  p.colonna = colonna;
  p.riga = riga;
  p.dim = dim;
  p.giustifica = QLatin1String(giustifica);
  p.quanti = quanti;
  return p;
}

// The order matters, as the tests address positions by index and by field number: 0 to 2 belong to
// DATI, 3 to 5 to AUTONOMO, 6 to 13 are the date boxes.
QVector<PosizioneCU> posizioni() {
  QVector<PosizioneCU> v{posizione("DATI", 2, "SOSTITUTO-CODFIS", 20, 30, 60), posizione("DATI", 2, "FORNITORE-CARICA", 90, 30, 10),
                         posizione("DATI", 2, "NUMCERTAUTONOMOS", 110, 30, 10),
                         posizione("AUTONOMO", 2, "RITENUTEACC", 20, 50, 40, "DESTRA"),
                         posizione("AUTONOMO", 2, "LORDO", 70, 50, 40, "DESTRA"),
                         posizione("AUTONOMO", 2, "SESSO", 120, 50, 10)};
  // Only the first box carries the field name and the count; the seven nameless ones after it, 5
  // mm apart from 20 to 55, receive the following characters.
  for (int i = 0; i < 8; ++i) v << posizione("AUTONOMO", 2, i == 0 ? "DDINAS" : "", 20 + 5 * i, 70, 5, "CENTRO", i == 0 ? 8 : 0);
  return v;
}

// Each call fills the positions of its own table and leaves the other table's strings in place, so
// both calls are needed for a complete page.
void compila(QVector<PosizioneCU>& p) {
  taxfiles::DatiCU d;
  d.sostitutoCodFis = QStringLiteral("01234567890");
  taxfiles::RigaAutonomo r;
  r.importi[4] = 1234.5;  // RITENUTEACC
  r.sesso = QStringLiteral("M");
  r.dataNascita = QDate(1970, 3, 15);
  taxfiles::CompilaPosizioni(p, QStringLiteral("DATI"), 2, taxfiles::CampiDatiCU(d));
  taxfiles::CompilaPosizioni(p, QStringLiteral("AUTONOMO"), 2, taxfiles::CampiAutonomo(r));
}

QString modello(const QTemporaryDir& cartella) {
  pdf::DocumentoPdf m;
  m.creaVuoto();
  m.aggiungiPagina(210, 297);
  const QString file = cartella.filePath(QStringLiteral("MODULO.PDF"));
  EXPECT_TRUE(m.salva(file));
  return file;
}

TEST(ModuliCU, PosizioniCompilate) {
  QVector<PosizioneCU> p = posizioni();
  compila(p);
  QStringList s;
  for (const PosizioneCU& x : p) s << x.stringa;
  // The unset role and the zero LORDO give empty strings, not "0,00"; 15 March 1970 spreads over
  // eight boxes as 15031970.
  EXPECT_EQ(s, (QStringList{"01234567890", "", "1", "1.234,50", "", "M", "1", "5", "0", "3", "1", "9", "7", "0"}));
  // Six boxes take the short year.
  p[6].quanti = 6;
  compila(p);
  QString caselle;
  for (int i = 6; i < 12; ++i) caselle += p[i].stringa;
  EXPECT_EQ(caselle, QStringLiteral("150370"));
}

TEST(ModuliCU, CampiModificabiliDovePostiERiletti) {
  QTemporaryDir cartella;
  QVector<PosizioneCU> p = posizioni();
  compila(p);
  int numero = 1;
  QString e;
  const QString uscita = cartella.filePath(QStringLiteral("pagina.pdf"));
  ASSERT_TRUE(taxfiles::CompilaPaginaCU(modello(cartella), p, 2, {}, &numero, {}, uscita, &e)) << e.toStdString();
  // Fourteen positions counted from 1 leave 15 as the next number. Empty positions use a number
  // too, which is why RITENUTEACC, the fourth, is CAMPO4.
  EXPECT_EQ(numero, 15);
  pdf::DocumentoPdf letto;
  ASSERT_TRUE(letto.carica(uscita, &e));
  EXPECT_EQ(letto.valoreCampo(letto.trovaCampo(QStringLiteral("CAMPO1"))), QStringLiteral("01234567890"));
  EXPECT_EQ(letto.valoreCampo(letto.trovaCampo(QStringLiteral("CAMPO4"))), QStringLiteral("1.234,50"));
  EXPECT_EQ(letto.informazione(pdf::Informazione::Produttore), QStringLiteral("Roviv Srl"));
  pdf::TestoPdf testo;
  ASSERT_TRUE(testo.apri(uscita, &e));
  bool trovato = false;
  for (const pdf::Frammento& f : testo.frammenti(1))
    if (f.testo == QLatin1String("01234567890")) {
      trovato = true;
      EXPECT_NEAR(f.sinistra, 20 * kPt, 3);
      // Row 30 is 267 mm above the bottom edge; the text must stay within 2.5 mm either side,
      // about 749.8 to 763.9 points, with 2 points of tolerance.
      EXPECT_GT(f.basso, (297 - 32.5) * kPt - 2);
      EXPECT_LT(f.alto, (297 - 27.5) * kPt + 2);
    }
  EXPECT_TRUE(trovato);
}

TEST(ModuliCU, TestoDisegnatoInGrassetto) {
  QTemporaryDir cartella;
  QVector<PosizioneCU> p = posizioni();
  compila(p);
  int numero = 1;
  QString e;
  const QString uscita = cartella.filePath(QStringLiteral("pagina.pdf"));
  ASSERT_TRUE(taxfiles::CompilaPaginaCU(modello(cartella), p, 2, {false, true}, &numero, QStringLiteral("https://esempio.it"), uscita, &e))
      << e.toStdString();
  // Drawn text creates no fields, so the counter does not move.
  EXPECT_EQ(numero, 1);
  pdf::TestoPdf testo;
  ASSERT_TRUE(testo.apri(uscita, &e));
  const QVector<pdf::Frammento> f = testo.frammenti(1);
  ASSERT_FALSE(f.isEmpty());
  for (const pdf::Frammento& x : f) EXPECT_TRUE(x.font.contains(QLatin1String("Courier"))) << x.font.toStdString();
  bool ritenuta = false;
  for (const pdf::Frammento& x : f)
    if (x.testo == QLatin1String("1.234,50")) {
      ritenuta = true;
      EXPECT_NEAR(x.destra, 60 * kPt, 1);  // right-aligned in its 40 mm from column 20
    }
  EXPECT_TRUE(ritenuta);
  pdf::DocumentoPdf letto;
  ASSERT_TRUE(letto.carica(uscita, &e));
  EXPECT_EQ(letto.informazione(pdf::Informazione::Produttore), QStringLiteral("Roviv Srl (https://esempio.it)"));
  // No model page: the print says what is missing.
  EXPECT_FALSE(taxfiles::CompilaPaginaCU(cartella.filePath(QStringLiteral("MODELLOCU/MODULO.PDF")), p, 2, {}, &numero, {}, uscita, &e));
  EXPECT_TRUE(e.startsWith(QStringLiteral("Modelli PDF della Certificazione Unica non installati: "))) << e.toStdString();
}

}  // namespace
