// The court-appraisal calculator from the real main window, on the demonstration
// archive and the factory tables of D.M. 30 maggio 2002 (which ship whole), through
// the user driver only: on its own from the menu (every item's page, the start texts,
// the warnings against an entry's fees and the value limits, the previous balance
// sheets), then from a new fee note's "Preleva da tariffario": a fee on the factory
// brackets imported and reopened, a time-based fee, and the herd examinations whose
// coefficient the factory lacks.
#include "UtenteTariffario.h"

#include "tariffs/TariffarioGiudiziario.h"

#include <QSet>
#include <QStackedWidget>
#include <QTableWidget>

using namespace primogiorno;

namespace {

constexpr const char* kValore = " Valore complessivo stimato:";
constexpr const char* kPerizia = " Onorario per la perizia:";
constexpr const char* kDescrizione = " Descrizione voce riportata in fattura:";

class PercorsoGiudiziario : public CalcolatoreDiFabbrica {
 protected:
  PercorsoGiudiziario() {
    finestra_ = "Tariffario D.M. 30 maggio 2002";
    menu_ = "Tariffario Giudiziario (D.M. 30 maggio 2002)";
    prefisso_ = "giudiziario-";
    tabella_ = "GIUDTARIFFE";
    pagine_ = "PageControlGIUDIZIARIO";
    codice_ = 5;
  }
  tariffs::TariffarioGiudiziarioForm* giudiziario() const {
    return qobject_cast<tariffs::TariffarioGiudiziarioForm*>(u->finestra());
  }
  QString scritta(const char* nome) const {
    auto* w = qobject_cast<QLabel*>(widget(nome));
    return w ? w->text() : QStringLiteral("(assente)");
  }
  QString casella(const char* nome) const {
    auto* w = qobject_cast<QLineEdit*>(widget(nome));
    return w ? w->text() : QStringLiteral("(assente)");
  }
};

TEST_P(PercorsoGiudiziario, DaSoloPagineTestiEAvvisi) {
  ASSERT_TRUE(accedi()) << messaggi();
  bool importa = true, notePerGruppo = true;
  int numeroPagine = 0, paginaGruppo = -1;
  QStringList fuoriPosto;
  QString medicoLegale, aziende;
  QString sottoMinimo, avvisoMinimo, avvisoMassimo, calcolato;
  bool avvisoPsico = false, avvisoPsicoDopo = true;
  bool equilibrioAlLimite = true, equilibrioOltre = false, avarieComuni = true, avarieParticolari = false;
  QString avvisoEquilibrio, avvisoAvarie, terzoBilancio;
  int bilanci3 = 0, bilanci1 = 0;
  bool commerciale = true, nonCommercialeSpuntata = false;
  ASSERT_TRUE(dalMenu([&] {
    importa = visibile("ButtonIMPORTA");
    numeroPagine = pagine()->count();
    // A group node: the empty page, no warnings panel.
    ASSERT_TRUE(vai(2));
    paginaGruppo = pagine()->currentIndex();
    notePerGruppo = visibile("PanelNOTE");
    QSet<int> viste;
    for (auto i = tariffs::TariffarioGiudiziarioForm::PaginaDiVoce().cbegin();
         i != tariffs::TariffarioGiudiziarioForm::PaginaDiVoce().cend(); ++i) {
      if (!vai(i.key())) {
        fuoriPosto << QStringLiteral("%1 non raggiunta").arg(i.key());
        continue;
      }
      if (pagine()->currentIndex() != i.value())
        fuoriPosto << QStringLiteral("%1 sulla pagina %2 invece di %3").arg(i.key()).arg(pagine()->currentIndex()).arg(i.value());
      if (!viste.contains(i.value())) {
        viste.insert(i.value());
        foto(("pagina-" + std::to_string(i.value())).c_str());
      }
    }
    // Start texts: item 25 in lower case, item 12 as it is.
    ASSERT_TRUE(vai(25));
    medicoLegale = testo(u->campo(QString::fromUtf8(kDescrizione)));
    ASSERT_TRUE(vai(12));
    aziende = testo(u->campo(QString::fromUtf8(kDescrizione)));

    // A fee under the entry's minimum (96,58) warns and stays; above its maximum (387,86) too.
    ASSERT_TRUE(vai(7));
    ASSERT_TRUE(u->compila(QString::fromUtf8(kPerizia), QStringLiteral("50")));
    avvisoPsico = visibile("PanelWARNINGPSICO");
    avvisoMinimo = scritta("LabelWARNINGPSICO");
    ASSERT_TRUE(u->clicca(QStringLiteral("Calcola")));
    sottoMinimo = importo();
    ASSERT_TRUE(u->compila(QString::fromUtf8(kPerizia), QStringLiteral("400")));
    avvisoMassimo = scritta("LabelWARNINGPSICO");
    ASSERT_TRUE(u->compila(QString::fromUtf8(kPerizia), QStringLiteral("200")));
    avvisoPsicoDopo = visibile("PanelWARNINGPSICO");
    foto("psichiatria");

    // Value limits: the balance analysis at its limit and a cent above.
    ASSERT_TRUE(vai(17));
    ASSERT_TRUE(u->clicca(QStringLiteral("Accertamento di equilibrio tecnico finanziario di gestioni previdenziali")));
    const QString ultimo = QStringLiteral(" Ammontare dell'ultimo bilancio analizzato:");
    ASSERT_TRUE(u->compila(ultimo, QStringLiteral("25822844,95")));
    equilibrioAlLimite = visibile("PanelEQUILIBRIO");
    ASSERT_TRUE(u->compila(ultimo, QStringLiteral("25822844,96")));
    equilibrioOltre = visibile("PanelEQUILIBRIO");
    avvisoEquilibrio = scritta("LabelEQUILIBRIO");
    // Three previous balance sheets, then one.
    const QString precedenti = QStringLiteral(" Numero di bilanci precedenti:");
    ASSERT_TRUE(u->compila(precedenti, QStringLiteral("3")));
    bilanci3 = giudiziario()->cxGridBILANCIO->rowCount();
    if (bilanci3 == 3) terzoBilancio = giudiziario()->cxGridBILANCIO->item(2, 0)->text();
    foto("bilanci");
    ASSERT_TRUE(u->compila(precedenti, QStringLiteral("1")));
    bilanci1 = giudiziario()->cxGridBILANCIO->rowCount();

    // The two kinds of averages: only the particular ones have a limit.
    ASSERT_TRUE(vai(34));
    ASSERT_TRUE(u->clicca(QStringLiteral("Avarie comuni")));
    ASSERT_TRUE(u->compila(QString::fromUtf8(kValore), QStringLiteral("200000")));
    avarieComuni = visibile("PanelAVARIE");
    ASSERT_TRUE(u->clicca(QStringLiteral("Avarie particolari")));
    ASSERT_TRUE(u->compila(QString::fromUtf8(kValore), QStringLiteral("200000")));
    avarieParticolari = visibile("PanelAVARIE");
    avvisoAvarie = scritta("LabelAVARIE");
    foto("avarie");

    // "Enti pubblici" hides the non-commercial option, whose tick stays.
    ASSERT_TRUE(vai(13));
    ASSERT_TRUE(spuntata(QStringLiteral("Società che non svolgono attività commerciale")));
    ASSERT_TRUE(spuntata(QStringLiteral("Enti pubblici")));
    commerciale = visibile("PanelCOMMERCIALE");
    if (auto* b = u->finestra()->findChild<QAbstractButton*>(QStringLiteral("cxDBCheckBox1"))) nonCommercialeSpuntata = b->isChecked();
    foto("enti-pubblici");
  })) << messaggi();
  EXPECT_FALSE(importa);
  EXPECT_EQ(numeroPagine, 29);
  EXPECT_EQ(paginaGruppo, 0);
  EXPECT_FALSE(notePerGruppo);
  EXPECT_TRUE(fuoriPosto.isEmpty()) << fuoriPosto.join(QStringLiteral("; ")).toStdString();
  EXPECT_EQ(medicoLegale, QStringLiteral("perizie medico-legali"));
  EXPECT_EQ(aziende, QStringLiteral("Valutazione di aziende, enti patrimoniali, situazioni aziendali"));
  EXPECT_TRUE(avvisoPsico);
  EXPECT_EQ(avvisoMinimo, QStringLiteral(" L'onorario minimo non deve essere inferiore a 96,58 Euro"));
  EXPECT_EQ(sottoMinimo, QStringLiteral("50,00"));
  EXPECT_EQ(avvisoMassimo, QStringLiteral(" L'onorario massimo non deve essere superiore a 387,86 Euro"));
  EXPECT_FALSE(avvisoPsicoDopo);
  EXPECT_FALSE(equilibrioAlLimite);
  EXPECT_TRUE(equilibrioOltre);
  EXPECT_EQ(avvisoEquilibrio, QStringLiteral("L'importo massimo consentito è di Euro 25.822.844,95"));
  EXPECT_EQ(bilanci3, 3);
  EXPECT_EQ(terzoBilancio, QStringLiteral("Bilancio"));
  EXPECT_EQ(bilanci1, 1);
  EXPECT_FALSE(avarieComuni);
  EXPECT_TRUE(avarieParticolari);
  EXPECT_EQ(avvisoAvarie, QStringLiteral("L'importo massimo consentito è di Euro 103.291,38"));
  EXPECT_FALSE(commerciale);
  EXPECT_TRUE(nonCommercialeSpuntata);
}

// Art. 2 on 10.000,00 by the factory brackets: minimum 423,91, maximum 848,65 (the
// brackets' own figures). Imported with the calculation text, reopened from the line's
// editor with the typed value and the amount at once. Then item 1 on the factory
// time-based rates: 14,68 for the first and 8,15 for each further one, 3 typed:
// 14,68 + 2 x 8,15 = 30,98.
TEST_P(PercorsoGiudiziario, ScaglioniDiFabbricaImportatiERiaperti) {
  QAbstractItemView* righe = nuovaParcella();
  ASSERT_NE(righe, nullptr) << messaggi();
  QString minimo, massimo, totale, totaleCasella;
  bool casellaTotale = false;
  ASSERT_TRUE(dalTariffario(righe, [&] {
    ASSERT_TRUE(vai(11));
    ASSERT_TRUE(u->compila(QString::fromUtf8(kValore), QStringLiteral("10000")));
    ASSERT_TRUE(u->clicca(QStringLiteral("Calcola")));
    minimo = testo(u->campo(QStringLiteral(" Onorario minimo:")));
    massimo = testo(u->campo(QStringLiteral(" Onorario massimo:")));
    totale = importo();
    totaleCasella = casella("cxTextEditTOTALE");
    casellaTotale = visibile("cxTextEditTOTALE");
    foto("01-consulenza");
    u->clicca(QStringLiteral("Importa"));
  })) << messaggi();
  EXPECT_EQ(minimo, QStringLiteral("423,91"));
  EXPECT_EQ(massimo, QStringLiteral("848,65"));
  EXPECT_EQ(totale, QStringLiteral("848,65"));
  EXPECT_EQ(totaleCasella, QStringLiteral("848,65 "));
  EXPECT_TRUE(casellaTotale);
  ASSERT_EQ(righeDellaTariffa(), 1) << messaggi();
  EXPECT_EQ(qRound64(diRiga("COMPENSOLORDO", 11).toDouble() * 100), 84865);
  EXPECT_EQ(senzaCr(diRiga("CALCOLI", 11).toString()), QStringLiteral("Onorario Euro: Minimo (423,91) Massimo (848,65)\n"));
  EXPECT_EQ(senzaCr(diRiga("DESCRIZIONE", 11).toString()),
            QStringLiteral("Consulenza tecnica in materia amministrativa, contabile e fiscale\n"
                           "Onorario Euro: Minimo (423,91) Massimo (848,65)\n"));
  foto("02-riga");

  // Reopened: the item, the stored value and the amount at once.
  int voceRiaperta = 0;
  QString valoreRiaperto, riaperto;
  ASSERT_TRUE(riapri(righe, QStringLiteral("848,65"), [&] {
    voceRiaperta = calcolatore() ? calcolatore()->voceCorrente() : 0;
    riaperto = importo();
    valoreRiaperto = testo(u->campo(QString::fromUtf8(kValore)));
    foto("03-riaperta");
    u->clicca(QStringLiteral("Importa"));
  })) << messaggi();
  EXPECT_EQ(voceRiaperta, 11);
  EXPECT_EQ(riaperto, QStringLiteral("848,65"));
  EXPECT_EQ(valoreRiaperto, QStringLiteral("10.000,00"));
  EXPECT_EQ(righeDellaTariffa(), 1);
  EXPECT_EQ(qRound64(diRiga("COMPENSOLORDO", 11).toDouble() * 100), 84865);

  QString descrizione, vacazioni;
  ASSERT_TRUE(dalTariffario(righe, [&] {
    ASSERT_TRUE(vai(1));
    descrizione = testo(u->campo(QString::fromUtf8(kDescrizione)));
    ASSERT_TRUE(u->compila(QStringLiteral(" Numero di vacazioni:"), QStringLiteral("3")));
    ASSERT_TRUE(u->clicca(QStringLiteral("Calcola")));
    vacazioni = importo();
    u->clicca(QStringLiteral("Importa"));
  })) << messaggi();
  EXPECT_EQ(descrizione, QStringLiteral("onorari a vacazione"));
  EXPECT_EQ(vacazioni, QStringLiteral("30,98"));
  EXPECT_EQ(qRound64(diRiga("COMPENSOLORDO", 1).toDouble() * 100), 3098);
  EXPECT_EQ(righeDellaTariffa(), 2);
}

// A clinical visit with a report on 100,00: on herds the factory entry lacks its
// coefficient, so "Importa" says which table and writes nothing; on a single animal
// the typed fee goes to the note as it is.
TEST_P(PercorsoGiudiziario, EsamiSuMandrieSenzaCoefficiente) {
  QAbstractItemView* righe = nuovaParcella();
  ASSERT_NE(righe, nullptr) << messaggi();
  const auto diagnosi = [&](bool mandrie) {
    return dalTariffario(righe, [&, mandrie] {
      ASSERT_TRUE(vai(8));
      ASSERT_TRUE(u->clicca(QStringLiteral("Visita clinica con presentazione di relazione")));
      ASSERT_TRUE(u->compila(QString::fromUtf8(kPerizia), QStringLiteral("100")));
      if (mandrie) {
        ASSERT_TRUE(spuntata(QStringLiteral("Esami su mandrie")));
        u->rispondi(QStringLiteral("OK"),
                    QStringLiteral("Tariffa non disponibile: mancano i valori della tabella GIUDVOCI per DIAGNOSI SU ANIMALI."));
      }
      ASSERT_TRUE(u->clicca(QStringLiteral("Importa")));
      ASSERT_TRUE(u->attendiRisposte());
      foto(mandrie ? "mandrie" : "animale");
    });
  };
  ASSERT_TRUE(diagnosi(true)) << messaggi();
  EXPECT_EQ(righeDellaTariffa(), 0) << messaggi();
  ASSERT_TRUE(diagnosi(false)) << messaggi();
  EXPECT_EQ(righeDellaTariffa(), 1) << messaggi();
  EXPECT_EQ(qRound64(diRiga("COMPENSOLORDO", 8).toDouble() * 100), 10000);
}

QUORLEN_SU_OGNI_MOTORE(PercorsoGiudiziario);

}  // namespace
