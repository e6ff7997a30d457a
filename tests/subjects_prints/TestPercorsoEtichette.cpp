// Labels as a studio prints them: signed in on the demonstration archive, a format of
// three labels by two rows made in "Stampa etichette ...", seven subjects selected in
// the list, then "Stampa etichette per i soggetti selezionati ..." on that format
// (the PDF handed to the viewer is recorded and read back).
#include "PercorsoSoggetti.h"

#include "platform/pdf/TestoPdf.h"
#include "subjects/prints/StampaEtichetteForm.h"
#include "subjects/prints/UscitaStampa.h"

#include <QComboBox>
#include <QDoubleSpinBox>
#include <QSpinBox>

namespace {

using subjects::prints::StampaEtichetteForm;

class PercorsoEtichette : public prova::PercorsoSoggetti {
 protected:
  void TearDown() override {
    if (StampaEtichetteForm* f = subjects::prints::FinestraEtichette()) delete f;
    prova::PercorsoSoggetti::TearDown();
  }
  static double sinistraMm(const pdf::TestoPdf& p, int pagina, const QString& testo) {
    for (const pdf::Frammento& f : p.frammenti(pagina))
      if (f.testo.trimmed() == testo) return f.sinistra * 25.4 / 72;
    return -1;
  }
  prova::ApertureRegistrate registro{true};
};

// The demonstration's first seven subjects in the list's order: Abate Monica,
// Agostini Angelo, Albanese Maria Grazia, Albanese Vincenzo, Alberti Lorenzo, Amato
// Francesca, Amato Renato. Six labels fill the first sheet; the seventh opens the
// second at row 1, column 1: 5 mm sheet margin + 2 mm label margin from the left.
TEST_P(PercorsoEtichette, SelezioneSuPiuFogli) {
  ASSERT_TRUE(u.menu({QStringLiteral("Stampe"), QStringLiteral("Stampa etichette ...")}));
  ASSERT_TRUE(u.attendiFinestra(QStringLiteral("Stampa etichette"))) << messaggi();
  StampaEtichetteForm* f = subjects::prints::FinestraEtichette();
  ASSERT_NE(f, nullptr);
  u.quandoAppare(
      [this] {
        u.scrivi(QStringLiteral("Tre per due"));
        u.clicca(QStringLiteral("OK"));
      },
      QStringLiteral("Inserire nuovo formato"));
  ASSERT_TRUE(u.clicca(QStringLiteral("Nuovo")));
  ASSERT_TRUE(u.attendiRisposte()) << messaggi();
  EXPECT_EQ(f->ComboBoxFORMATO->currentText(), QStringLiteral("Tre per due"));
  for (const auto& [campo, valore] : {std::pair{"MARGINLEFT", "5"}, std::pair{"MARGINTOP", "5"},
                                      std::pair{"INTERNALMARGINLEFT", "2"}, std::pair{"INTERNALMARGINTOP", "2"},
                                      std::pair{"DISTANZAETICHETTEH", "0"}, std::pair{"DISTANZAETICHETTEV", "0"}})
    ASSERT_TRUE(u.compila(f->misure.value(QLatin1String(campo)), QString::fromLatin1(valore))) << campo;
  ASSERT_TRUE(u.compila(f->SpinEditNUMERORIGHE, QStringLiteral("2")));
  ASSERT_TRUE(u.compila(f->SpinEditNUMEROCOLONNE, QStringLiteral("3")));
  EXPECT_EQ(leggi(QStringLiteral("SELECT NUMERORIGHE FROM IMPOSTAZIONIETICHETTE WHERE NOME = ?"), {QStringLiteral("Tre per due")}),
            QStringLiteral("2"));
  ASSERT_TRUE(u.clicca(QStringLiteral("Chiudi")));
  ASSERT_TRUE(testsupport::attendiFinche([&] { return !subjects::prints::FinestraEtichette() || !f->isVisible(); }));

  // The first seven rows of the list: a click on the first, Shift+Down six times.
  const QString kCognome = QStringLiteral("Cognome (o ragione sociale)");
  QAbstractItemView* g = u.griglia(kCognome);
  ASSERT_NE(g, nullptr);
  ASSERT_TRUE(u.cliccaCella(g, u.cella(g, kCognome, QStringLiteral("Abate"))));
  for (int i = 0; i < 6; ++i) ASSERT_TRUE(u.premi(Qt::Key_Down, Qt::ShiftModifier));
  ASSERT_EQ(g->selectionModel()->selectedRows().size(), 7);

  u.quandoAppare(
      [this] {
        u.scegli(u.finestra()->findChild<QComboBox*>(QStringLiteral("ComboBoxFORMATO")), QStringLiteral("Tre per due"));
        u.fotografa(QStringLiteral("stampa-etichette-selezione"));
        u.clicca(QStringLiteral("Stampa"));
      },
      QStringLiteral("Stampa etichette dei soggetti selezionati"));
  ASSERT_TRUE(u.menu({QStringLiteral("Stampe"), QStringLiteral("Stampa etichette per i soggetti selezionati ...")}));
  ASSERT_TRUE(u.attendiRisposte()) << messaggi();
  ASSERT_EQ(registro.aperti,
            QStringList{subjects::prints::FileStampa(QStringLiteral("Stampa etichette dei soggetti selezionati"))});
  pdf::TestoPdf pdf;
  QString errore;
  ASSERT_TRUE(pdf.apri(registro.aperti.last(), &errore)) << errore.toStdString();
  ASSERT_EQ(pdf.numeroPagine(), 2);
  const QString primo = pdf.testoPagina(1, pdf::FormaTesto::Semplice);
  const QString secondo = pdf.testoPagina(2, pdf::FormaTesto::Semplice);
  EXPECT_TRUE(primo.contains(QStringLiteral("Abate Monica"))) << primo.toStdString();
  EXPECT_TRUE(primo.contains(QStringLiteral("Amato Francesca"))) << primo.toStdString();
  EXPECT_FALSE(primo.contains(QStringLiteral("Amato Renato")));
  EXPECT_TRUE(secondo.contains(QStringLiteral("Amato Renato"))) << secondo.toStdString();
  EXPECT_NEAR(sinistraMm(pdf, 2, QStringLiteral("Amato Renato")), 5 + 2, 0.3);
}

QUORLEN_SU_OGNI_MOTORE(PercorsoEtichette);

}  // namespace
