// Labels as a studio prints them: signed in on the demonstration archive. The label
// sheet window of "Stampa etichette ..." filled from the list's selection, its format
// edited, a subject's data put in a label, rows taken away, formats added, the sheet
// printed; a format of three labels by two rows made there, seven subjects selected
// in the list, then "Stampa etichette per i soggetti selezionati ..." on that format
// (the PDF handed to the viewer is recorded and read back).
#include "PercorsoSoggetti.h"

#include "platform/pdf/TestoPdf.h"
#include "subjects/prints/Etichette.h"
#include "subjects/prints/StampaEtichetteForm.h"
#include "subjects/prints/UscitaStampa.h"

#include <QComboBox>
#include <QDoubleSpinBox>
#include <QSpinBox>
#include <QTableView>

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
  // The first `n` rows of the list selected: a click on the first, Shift+Down for the others.
  bool selezionaPrimi(int n) {
    const QString kCognome = QStringLiteral("Cognome (o ragione sociale)");
    QAbstractItemView* g = u.griglia(kCognome);
    if (!g || !u.cliccaCella(g, u.cella(g, kCognome, QStringLiteral("Abate")))) return false;
    for (int i = 1; i < n; ++i)
      if (!u.premi(Qt::Key_Down, Qt::ShiftModifier)) return false;
    return g->selectionModel()->selectedRows().size() == n;
  }
  StampaEtichetteForm* finestraEtichette() {
    if (!u.menu({QStringLiteral("Stampe"), QStringLiteral("Stampa etichette ...")}) ||
        !u.attendiFinestra(QStringLiteral("Stampa etichette")))
      return nullptr;
    return subjects::prints::FinestraEtichette();
  }
  // "Nuovo" in the label window, the name typed in its question (empty: cancelled).
  bool nuovoFormato(const QString& nome) {
    u.quandoAppare(
        [this, nome] {
          if (!nome.isEmpty()) u.scrivi(nome);
          u.clicca(nome.isEmpty() ? QStringLiteral("Annulla") : QStringLiteral("OK"));
        },
        QStringLiteral("Inserire nuovo formato"));
    return u.clicca(QStringLiteral("Nuovo")) && u.attendiRisposte();
  }
  prova::ApertureRegistrate registro{true};
};

// The demonstration's first three subjects, living where they were born without a
// postcode and with no salutation: "Abate Monica" / "Via Corta 79" / " - Genova (GE)",
// then Agostini Angelo, Albanese Maria Grazia, left to right. The archive has no label
// format: the window makes the standard one.
TEST_P(PercorsoEtichette, FoglioFormatiEStampa) {
  ASSERT_TRUE(selezionaPrimi(3));
  StampaEtichetteForm* f = finestraEtichette();
  ASSERT_NE(f, nullptr);
  EXPECT_EQ(leggi(QStringLiteral("SELECT COUNT(*) FROM IMPOSTAZIONIETICHETTE")), QStringLiteral("1"));
  EXPECT_EQ(f->ComboBoxFORMATO->currentText(), QStringLiteral("Formato standard"));
  EXPECT_EQ(f->foglio().testo(0, 0), QStringLiteral("Abate Monica\r\nVia Corta 79\r\n - Genova (GE)"));
  EXPECT_EQ(f->foglio().testo(0, 1), QStringLiteral("Agostini Angelo\r\nViale Giovanni XXIII 117\r\n - Milano (MI)"));
  EXPECT_EQ(f->foglio().testo(0, 2), QStringLiteral("Albanese Maria Grazia\r\nVia Aurelia 22\r\n - Milano (MI)"));

  // The format's editors write to it at once; the sheet follows the counts.
  for (const auto& [campo, valore] : {std::pair{"MARGINLEFT", "10"}, std::pair{"DISTANZAETICHETTEH", "2"},
                                      std::pair{"INTERNALMARGINLEFT", "3"}})
    ASSERT_TRUE(u.compila(f->misure.value(QLatin1String(campo)), QString::fromLatin1(valore))) << campo;
  ASSERT_TRUE(u.compila(f->SpinEditNUMEROCOLONNE, QStringLiteral("4")));
  EXPECT_EQ(f->foglio().colonne(), 4);
  EXPECT_EQ(leggi(QStringLiteral("SELECT NUMEROCOLONNE FROM IMPOSTAZIONIETICHETTE")), QStringLiteral("4"));
  ASSERT_TRUE(u.compila(f->SpinEditNUMEROCOLONNE, QStringLiteral("3")));
  EXPECT_EQ(f->foglio().testo(0, 2), QStringLiteral("Albanese Maria Grazia\r\nVia Aurelia 22\r\n - Milano (MI)"));

  // The list's current subject, the last selected, into row 3, column 2 from the pop-up.
  QAbstractItemView* g = f->GridETICHETTE;
  u.rispondi(QStringLiteral("OK"), QStringLiteral("Inserire i dati di ALBANESE MARIA GRAZIA nell'etichetta selezionata?"));
  ASSERT_TRUE(u.cliccaCella(g, g->model()->index(2, 1)));
  ASSERT_TRUE(u.menuContestuale(g, g->model()->index(2, 1), {QStringLiteral("Preleva dati del soggetto selezionato")}));
  ASSERT_TRUE(u.attendiRisposte()) << messaggi();
  EXPECT_EQ(f->foglio().testo(2, 1), QStringLiteral("Albanese Maria Grazia\r\nVia Aurelia 22\r\n - Milano (MI)"));
  // Fewer rows: the question for a row that holds labels; Yes moves them up.
  u.rispondi(QStringLiteral("Sì"),
             QStringLiteral("La riga che si sta eleminando non è vuota. Spostare il contenuto nella riga precedente?"));
  ASSERT_TRUE(u.compila(f->SpinEditNUMERORIGHE, QStringLiteral("2")));
  ASSERT_TRUE(u.attendiRisposte()) << messaggi();
  EXPECT_EQ(f->foglio().righe(), 2);
  EXPECT_FALSE(f->foglio().testo(1, 1).isEmpty());

  // Formats: deleting is offered only with two or more; a new one is appended and
  // shown, a new one cancelled adds nothing; the first shows its own measures again.
  u.falliscoSuRifiuto(false);
  EXPECT_FALSE(u.menuContestuale(g, g->model()->index(0, 1), {QStringLiteral("Elimina Formato")}));
  EXPECT_TRUE(u.ultimoRifiuto().contains(QStringLiteral("è disabilitata"))) << u.ultimoRifiuto().toStdString();
  u.falliscoSuRifiuto(true);
  ASSERT_TRUE(nuovoFormato(QStringLiteral("Avery L7160"))) << messaggi();
  EXPECT_EQ(f->ComboBoxFORMATO->count(), 2);
  EXPECT_EQ(f->ComboBoxFORMATO->currentIndex(), 1);
  EXPECT_EQ(f->SpinEditNUMEROCOLONNE->value(), 3);
  ASSERT_TRUE(nuovoFormato(QString())) << messaggi();
  EXPECT_EQ(f->ComboBoxFORMATO->count(), 2);
  ASSERT_TRUE(u.scegli(f->ComboBoxFORMATO, QStringLiteral("Formato standard")));
  EXPECT_EQ(f->misure.value(QStringLiteral("MARGINLEFT"))->value(), 10);

  // The sheet on one page: three labels of (210 - 2 x 10 - 2 x 2) / 3 = 62 mm with 2 mm
  // between, the third at 10 + 2 x 64 = 138 mm; texts 3 mm in.
  ASSERT_TRUE(u.clicca(QStringLiteral("Stampa")));
  ASSERT_EQ(registro.aperti.size(), 1);
  EXPECT_EQ(registro.aperti.last(), subjects::prints::FileStampa(QStringLiteral("Stampa etichette")));
  pdf::TestoPdf pdf;
  QString errore;
  ASSERT_TRUE(pdf.apri(registro.aperti.last(), &errore)) << errore.toStdString();
  ASSERT_EQ(pdf.numeroPagine(), 1);
  EXPECT_NEAR(sinistraMm(pdf, 1, QStringLiteral("Albanese Maria Grazia")), 138 + 3, 0.3);
  EXPECT_NEAR(sinistraMm(pdf, 1, QStringLiteral("Abate Monica")), 10 + 3, 0.3);
  u.fotografa(QStringLiteral("stampa-etichette"));
  ASSERT_TRUE(u.clicca(QStringLiteral("Chiudi")));
}

// The demonstration's first seven subjects in the list's order: Abate Monica,
// Agostini Angelo, Albanese Maria Grazia, Albanese Vincenzo, Alberti Lorenzo, Amato
// Francesca, Amato Renato. Six labels fill the first sheet; the seventh opens the
// second at row 1, column 1: 5 mm sheet margin + 2 mm label margin from the left.
TEST_P(PercorsoEtichette, SelezioneSuPiuFogli) {
  StampaEtichetteForm* f = finestraEtichette();
  ASSERT_NE(f, nullptr) << messaggi();
  ASSERT_TRUE(nuovoFormato(QStringLiteral("Tre per due"))) << messaggi();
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

  ASSERT_TRUE(selezionaPrimi(7));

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
