// "Dati fornitore" as a studio meets it: a received e-invoice of a supplier the
// archive knows, imported from the purchases register's pop-up into the cash book,
// "Registra" in the editor, and the comparison window that offers what the file says
// otherwise. "Annulla" and a window with every row unticked leave the supplier as
// it was; with the telephone unticked by a double click on its row, OK writes the
// name and the address and keeps the archive's telephone.
#include "FatturaRicevutaXml.h"
#include "PercorsoEditoriPassivi.h"

#include <QDir>
#include <QFile>
#include <QFileDialog>
#include <QTableWidget>
#include <QTemporaryDir>

namespace {

using prova::PercorsoEditoriPassivi;

// TELEFONIA ALPINA S.R.L. (VAT 09026815374) of the demonstration lives at Corso Magenta 2,
// 20123 Milano (MI), with no telephone. The file names it "Telefonia Alpina Srl", at Via
// Tortona 2 in the same town, telephone 02 1234: three rows differ (name, address,
// telephone); number, postcode, town and province agree. 100.00 at 22 %: 122.00.
QByteArray fatturaAlpina(const char* numero) {
  return prova::ricevuta(QStringLiteral("04812030965"), prova::sommaRiepilogo("", "100.00", "22.00"), "122.00")
      .replace("99988877766", "09026815374")
      .replace("Studio Gamma Srl", "Telefonia Alpina Srl")
      .replace("<Numero>G-8</Numero>", QByteArray(QByteArray("<Numero>") + numero + "</Numero>"))
      .replace("</DatiAnagrafici></CedentePrestatore>",
               "</DatiAnagrafici><Sede><Indirizzo>Via Tortona</Indirizzo><NumeroCivico>2</NumeroCivico><CAP>20123</CAP>"
               "<Comune>Milano</Comune><Provincia>MI</Provincia><Nazione>IT</Nazione></Sede>"
               "<Contatti><Telefono>02 1234</Telefono></Contatti></CedentePrestatore>");
}

class PercorsoConfronto : public PercorsoEditoriPassivi {
 protected:
  QString indirizzo(qint64 codice) {
    return valore(QStringLiteral("SELECT ISEDELEG FROM SOGGETTI WHERE CODICE = ?"), {codice}).toString().trimmed();
  }
  // The file imported from the register's pop-up (the path typed into the file dialog),
  // "Registra" in the editor that opens; `confronto` acts in "Dati fornitore", then the
  // payment is confirmed.
  void importaERegistra(const char* numero, const std::function<void(QTableWidget*)>& confronto) {
    const QString file = cartella.filePath(QStringLiteral("alpina-%1.xml").arg(QLatin1String(numero)));
    {
      QFile f(file);
      const QByteArray testo = fatturaAlpina(numero);
      ASSERT_TRUE(f.open(QIODevice::WriteOnly) && f.write(testo) == testo.size());
    }
    u.quandoAppare([this, file] {
      auto* d = qobject_cast<QFileDialog*>(u.finestra());
      ASSERT_NE(d, nullptr) << u.titolo().toStdString();
      ASSERT_TRUE(u.compila(d->findChild<QLineEdit*>(QStringLiteral("fileNameEdit")), QDir::toNativeSeparators(file), false));
      ASSERT_TRUE(u.premi(Qt::Key_Return));
    });
    bool editor = false, visto = false;
    u.quandoAppare([&] {
      auto* f = dynamic_cast<DettaglioFatturaPassivaForm*>(u.finestra());
      editor = f != nullptr;
      ASSERT_NE(f, nullptr) << u.titolo().toStdString();
      u.quandoAppare(
          [&] {
            visto = true;
            EXPECT_EQ(u.finestra()->windowTitle(), QStringLiteral("Dati fornitore [Telefonia Alpina Srl]"));
            auto* g = qobject_cast<QTableWidget*>(u.griglia(QStringLiteral("Fattura XML")));
            ASSERT_NE(g, nullptr);
            confronto(g);
          },
          QStringLiteral("Dati fornitore"));
      ASSERT_NO_FATAL_FAILURE(registra(f));
    });
    QAbstractItemView* registro = u.griglia(QStringLiteral("Imponibile"));
    ASSERT_TRUE(registro && registro->model() && registro->model()->rowCount() > 0);
    ASSERT_TRUE(u.menuContestuale(registro, registro->model()->index(0, 0), {QStringLiteral("Importa fattura elettronica ...")}));
    ASSERT_TRUE(u.attendiRisposte(30000)) << u.messaggi().join(QLatin1Char('|')).toStdString();
    EXPECT_TRUE(editor);
    EXPECT_TRUE(visto) << numero;
  }
  QTemporaryDir cartella;
};

TEST_P(PercorsoConfronto, SovrascriveSoloIDatiSpuntati) {
  ASSERT_TRUE(u.clicca(QStringLiteral("Contabilità ordinaria")));
  ASSERT_TRUE(u.clicca(QStringLiteral("Prima nota")));
  ASSERT_TRUE(testsupport::attendiFinche([&] { return valore(QStringLiteral("SELECT PRIMANOTA FROM PARAMETRI")).toBool(); }));
  ASSERT_TRUE(u.clicca(QStringLiteral("Registro I.V.A. acquisti")));
  const qint64 alpina = this->alpina();
  ASSERT_GT(alpina, 0);
  const int soggettiPrima = valore(QStringLiteral("SELECT COUNT(*) FROM SOGGETTI")).toInt();

  // "Annulla": nothing written.
  ASSERT_NO_FATAL_FAILURE(importaERegistra("G-8", [&](QTableWidget*) { EXPECT_TRUE(u.clicca(QStringLiteral("Annulla"))); }));
  EXPECT_EQ(indirizzo(alpina), QStringLiteral("Corso Magenta"));

  // Every row offered ticked; each box clicked off, then OK: nothing either.
  ASSERT_NO_FATAL_FAILURE(importaERegistra("G-9", [&](QTableWidget* g) {
    ASSERT_EQ(g->rowCount(), 3);
    for (int r = 0; r < g->rowCount(); ++r) {
      EXPECT_EQ(g->item(r, 0)->checkState(), Qt::Checked) << r;
      EXPECT_TRUE(u.spuntaCella(g, g->model()->index(r, 0))) << r;
      EXPECT_EQ(g->item(r, 0)->checkState(), Qt::Unchecked) << r;
    }
    EXPECT_TRUE(u.clicca(QStringLiteral("OK")));
  }));
  EXPECT_EQ(indirizzo(alpina), QStringLiteral("Corso Magenta"));

  // The telephone's row double-clicked off, the rest taken by OK.
  ASSERT_NO_FATAL_FAILURE(importaERegistra("G-10", [&](QTableWidget* g) {
    ASSERT_EQ(g->rowCount(), 3);
    QStringList righe;
    for (int r = 0; r < g->rowCount(); ++r)
      righe << g->item(r, 1)->text() + QLatin1Char('|') + g->item(r, 2)->text() + QLatin1Char('|') + g->item(r, 3)->text();
    EXPECT_EQ(righe, (QStringList{QStringLiteral("Ragione sociale|Telefonia Alpina Srl|TELEFONIA ALPINA S.R.L."),
                                  QStringLiteral("Indirizzo|Via Tortona|Corso Magenta"), QStringLiteral("Telefono|02 1234|")}));
    EXPECT_TRUE(u.doppioClicCella(g, g->model()->index(2, 1)));
    EXPECT_EQ(g->item(2, 0)->checkState(), Qt::Unchecked);
    foto(QStringLiteral("confronto-fornitore"));
    EXPECT_TRUE(u.clicca(QStringLiteral("OK")));
  }));
  EXPECT_EQ(indirizzo(alpina), QStringLiteral("Via Tortona"));
  EXPECT_EQ(valore(QStringLiteral("SELECT COGNOME_RAGSOC FROM SOGGETTI WHERE CODICE = ?"), {alpina}).toString().trimmed(),
            QStringLiteral("Telefonia Alpina Srl"));
  EXPECT_EQ(valore(QStringLiteral("SELECT COALESCE(TELUFF1, '') FROM SOGGETTI WHERE CODICE = ?"), {alpina}).toString().trimmed(),
            QString());
  EXPECT_EQ(valore(QStringLiteral("SELECT COUNT(*) FROM SOGGETTI")).toInt(), soggettiPrima);
  EXPECT_EQ(valore(QStringLiteral("SELECT COUNT(*) FROM FATTURE WHERE CODICECLIENTE = ? AND NUMEROFATTURAPASSIVA LIKE 'G-%'"),
                   {alpina})
                .toInt(),
            3);
}

QUORLEN_SU_OGNI_MOTORE(PercorsoConfronto);

}  // namespace
