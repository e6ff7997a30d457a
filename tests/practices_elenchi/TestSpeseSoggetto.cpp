// The expense and service lists of a subject's practices and of one practice, as a
// studio prints them from the demonstration archive: the subjects page's "Stampe"
// entry on the selected subject, the subject's practices as its card lists them, the
// parties' column kept out although the user ticked it on a practice's list; the
// practice's own list titled with its number; the PDF read back.
#include "DallaPratica.h"

#include "platform/pdf/TestoPdf.h"

#include <QListWidget>
#include <QTabWidget>

namespace prova {
namespace {

class SpeseSoggetto : public DallaPratica {
 protected:
  QString testoPdf() {
    pdf::TestoPdf t;
    if (aperti.isEmpty() || !t.apri(aperti.last())) return {};
    return t.testoDocumento(pdf::FormaTesto::Semplice);
  }
  static QListWidgetItem* voce(QWidget* d, const QString& testo) {
    auto* l = d->findChild<QListWidget*>();
    const QList<QListWidgetItem*> v = l ? l->findItems(testo, Qt::MatchExactly) : QList<QListWidgetItem*>{};
    return v.isEmpty() ? nullptr : v.first();
  }
  const QString kStampaPratica = QStringLiteral("Stampa elenco spese e prestazioni");
};

// Practice 0001/2018 of Amato Francesca: its two cadastral fees (5,00 and 6,00); the
// other practices' entries ("Visure catastali" of 0002/2018) are not hers.
TEST_P(SpeseSoggetto, PraticheDelSoggettoSenzaParti) {
  // On the practice's own list the user leaves the date, the description and the
  // parties ticked and closes: the ticks are kept.
  ASSERT_TRUE(apriPratica(QStringLiteral("Accatastamento fabbricato rurale"))) << messaggi();
  ASSERT_TRUE(u.clicca(QStringLiteral("Analisi economica")));
  u.quandoAppare(
      [&] {
        QListWidgetItem* parti = voce(u.finestra(), QStringLiteral("Parti"));
        ASSERT_NE(parti, nullptr);
        ASSERT_EQ(parti->checkState(), Qt::Unchecked);
        for (const char* colonna : {"Soggetto che ha effettuato la spesa/prestazione", "Breve descrizione della pratica",
                                    "Numero pratica", "Parti", "Unità di misura", "Quantità", "Importo unitario"}) {
          u.clicca(QString::fromUtf8(colonna));
          u.premi(Qt::Key_Space);
        }
        EXPECT_EQ(parti->checkState(), Qt::Checked);
        EXPECT_EQ(voce(u.finestra(), QStringLiteral("Quantità"))->checkState(), Qt::Unchecked);
        u.clicca(QStringLiteral("Chiudi"));
      },
      QStringLiteral("Stampa elenchi spese e prestazioni"));
  ASSERT_TRUE(u.menuPulsante(QStringLiteral("▾"), {kStampaPratica})) << messaggi();
  ASSERT_TRUE(u.attendiRisposte()) << messaggi();
  ASSERT_TRUE(aperti.isEmpty());

  // From the subjects page the column stays out.
  ASSERT_TRUE(soggetto(QStringLiteral("Amato"))) << messaggi();
  bool partiSpente = false;
  u.quandoAppare(
      [&] {
        const QListWidgetItem* parti = voce(u.finestra(), QStringLiteral("Parti"));
        partiSpente = parti && !(parti->flags() & Qt::ItemIsEnabled);
        u.fotografa(QStringLiteral("spese-soggetto"));
        u.clicca(QStringLiteral("Stampa"));
      },
      QStringLiteral("Stampa elenchi spese e prestazioni"));
  ASSERT_TRUE(u.menu({QStringLiteral("Stampe"), QStringLiteral("Stampa elenchi spese e prestazioni del soggetto ...")})) << messaggi();
  ASSERT_TRUE(u.attendiRisposte()) << messaggi();
  EXPECT_TRUE(partiSpente);
  // The card brought its practices tab forward.
  auto* schede = programma->main().findChild<QTabWidget*>(QStringLiteral("PageControlANAGRAFICA"));
  ASSERT_NE(schede, nullptr);
  EXPECT_EQ(schede->tabText(schede->currentIndex()), QStringLiteral("Pratiche "));
  ASSERT_EQ(aperti.size(), 1) << messaggi();
  const QString testo = testoPdf();
  EXPECT_TRUE(testo.contains(QStringLiteral("ELENCO SPESE E PRESTAZIONI"))) << testo.toStdString();
  EXPECT_TRUE(testo.contains(QStringLiteral("Diritti catastali")));
  EXPECT_TRUE(testo.contains(QStringLiteral("Parti")));
  EXPECT_FALSE(testo.contains(QStringLiteral("Amato Francesca")));
  EXPECT_FALSE(testo.contains(QStringLiteral("Visure catastali")));
  EXPECT_TRUE(testo.contains(QStringLiteral("Totale spese, Euro")));

  // A subject without practices: a message, no dialog.
  aperti.clear();
  ASSERT_TRUE(soggetto(QStringLiteral("Abate"))) << messaggi();
  u.rispondi(QStringLiteral("OK"), QStringLiteral("Il soggetto non ha pratiche"));
  ASSERT_TRUE(u.menu({QStringLiteral("Stampe"), QStringLiteral("Stampa elenchi spese e prestazioni del soggetto ...")})) << messaggi();
  ASSERT_TRUE(u.attendiRisposte()) << messaggi();
  EXPECT_TRUE(aperti.isEmpty());
}

// The practice's own list: its one practice, titled with its number and description.
TEST_P(SpeseSoggetto, DallaPraticaColSuoTitolo) {
  ASSERT_TRUE(apriPratica(QStringLiteral("Accatastamento fabbricato rurale"))) << messaggi();
  ASSERT_TRUE(u.clicca(QStringLiteral("Analisi economica")));
  u.quandoAppare([&] { u.clicca(QStringLiteral("Stampa")); }, QStringLiteral("Stampa elenchi spese e prestazioni"));
  ASSERT_TRUE(u.menuPulsante(QStringLiteral("▾"), {kStampaPratica})) << messaggi();
  ASSERT_TRUE(u.attendiRisposte()) << messaggi();
  ASSERT_EQ(aperti.size(), 1) << messaggi();
  const QString testo = testoPdf();
  EXPECT_TRUE(testo.contains(QStringLiteral("ELENCO SPESE E PRESTAZIONI - [0001/2018] Accatastamento fabbricato rurale")))
      << testo.toStdString();
  EXPECT_TRUE(testo.contains(QStringLiteral("Diritti catastali")));
}

QUORLEN_SU_OGNI_MOTORE(SpeseSoggetto);

}  // namespace
}  // namespace prova
