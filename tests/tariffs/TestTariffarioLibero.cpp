// The studio's price list below its window: its fee rules and the PDF catalogue read
// back (the list editor and the calculation for a fee-note line are worked through the
// window in tests/percorso). The lists are written by each test (the archive ships none).
#include "ProvaTariffari.h"

#include "platform/pdf/TestoPdf.h"
#include "platform/report/Documento.h"
#include "platform/report/Uscite.h"
#include "tariffs/CalcoloLibero.h"

using prova::cent;

namespace {

TEST(FormuleLibere, ImportoPercentualeECategoria) {
  const struct {
    const char* tipo;
    double unitario, percentuale, quantita, base, onorario;
    const char* testo;
  } casi[] = {
      {"I", 25, 0, 3, 0, 75, "Onorario Euro: 3,00x25,00\n"},
      {"I", 25, 0, 0, 0, 0, ""},
      {"P", 0, 5, 0, 2000, 100, "Onorario Euro: (2.000,00x5,00)/100\n"},
      {"P", 0, 5, 0, 0, 0, ""},
      {"", 25, 5, 3, 2000, 0, ""},
  };
  for (const auto& c : casi) {
    const tariffs::OnorarioLibero o =
        tariffs::CalcolaVoceLibera(QString::fromLatin1(c.tipo), c.unitario, c.percentuale, c.quantita, c.base);
    EXPECT_DOUBLE_EQ(cent(o.onorario), c.onorario) << c.tipo << " " << c.quantita;
    EXPECT_EQ(o.testo, QString::fromUtf8(c.testo)) << c.tipo << " " << c.quantita;
  }
}

class Libero : public prova::ProvaTariffari {
 protected:
  qint64 riga(qint64 padre, int tipo, const char* titolo, const char* tipoVoce = "", double importo = 0,
              double percentuale = 0, const char* unita = "", const char* note = "") {
    esegui(QStringLiteral("INSERT INTO TARIFFARIOLIBERO (PADRE, TIPO, TITOLO, TIPOVOCE, IMPORTOUNITARIO, PERCENTUALE, "
                          "UNITAMISURA, NOTE) VALUES (?, ?, ?, ?, ?, ?, ?, ?)"),
           {padre, tipo, QString::fromUtf8(titolo), QString::fromLatin1(tipoVoce), importo, percentuale,
            QString::fromUtf8(unita), QString::fromUtf8(note)});
    const qint64 id = valore(QStringLiteral("SELECT MAX(IDUNICO) FROM TARIFFARIOLIBERO")).toLongLong();
    esegui(QStringLiteral("UPDATE TARIFFARIOLIBERO SET ORDINE = IDUNICO WHERE IDUNICO = ?"), {id});
    return id;
  }
};

TEST_P(Libero, CatalogoInPdf) {
  esegui(QStringLiteral("UPDATE INTESTAZIONE SET INTESTA1 = 'Studio Tecnico Bruni'"));
  if (valore(QStringLiteral("SELECT COUNT(*) FROM INTESTAZIONE")).toInt() == 0)
    esegui(QStringLiteral("INSERT INTO INTESTAZIONE (INTESTA1) VALUES ('Studio Tecnico Bruni')"));
  const qint64 rilievi = riga(0, 1, "Rilievi topografici");
  riga(0, 1, "Consulenze");
  riga(rilievi, 2, "Rilievo plano-altimetrico", "I", 1250.5, 0, "ettaro", "Minimo due ettari");
  riga(rilievi, 2, "Frazionamento", "P", 0, 7.5);
  report::Documento doc;
  QString e;
  ASSERT_TRUE(tariffs::DisegnaTariffarioLibero(dati(), &doc, &e)) << e.toStdString();
  const QString pdfFile = prova::fileProva(QStringLiteral("catalogo.pdf"));
  ASSERT_TRUE(report::salvaPdf(doc, pdfFile, &e)) << e.toStdString();
  pdf::TestoPdf letto;
  ASSERT_TRUE(letto.apri(pdfFile, &e)) << e.toStdString();
  EXPECT_EQ(letto.numeroPagine(), 1);
  const QString t = letto.testoDocumento(pdf::FormaTesto::Semplice).simplified();
  for (const char* atteso : {"TARIFFARIO LIBERO", "Studio Tecnico Bruni", "Pagina 1 di 1", "Rilievi topografici", "Consulenze",
                             "Rilievo plano-altimetrico", "Unità di misura", "ettaro", "Importo unitario", "1.250,50",
                             "Frazionamento", "Percentuale", "7,50", "Annotazioni/avvertenze", "Minimo due ettari"})
    EXPECT_TRUE(t.contains(QString::fromUtf8(atteso))) << atteso << " in " << t.toStdString();
  // The empty category shows only its box: nothing between it and the page's end.
  EXPECT_TRUE(t.indexOf(QStringLiteral("Consulenze")) > t.indexOf(QStringLiteral("Minimo due ettari")));
  report::immaginePagina(doc, 1).save(prova::fileProva(QStringLiteral("catalogo.png")));
}

QUORLEN_SU_OGNI_MOTORE(Libero);

}  // namespace
