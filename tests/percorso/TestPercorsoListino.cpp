// The studio's price list as a person keeps it, from the main window after the
// sign-in, on the real message boxes: the list made and edited from its pop-up menu,
// its amounts raised by a percentage, and an item priced into a fee note's line and
// reopened. The archive ships no list: each test makes its own in the window.
#include "UtenteTariffario.h"

#include <QPushButton>

using namespace primogiorno;

namespace {

// The tests share this fixture. What a window shows is gathered inside the callbacks given to
// nelListino(), dalTariffario() and riapri(); what was stored is read back with SQL through
// leggi() once they return.
class PercorsoListino : public UtenteTariffario {
 protected:
  PercorsoListino() {
    finestra_ = "Tariffario libero";
    menu_ = "Tariffario Libero";
    prefisso_ = "listino-";
  }
  // The list's rows: parent, kind and title, in the list's order.
  QStringList elenco() {
    // One query per row: the count is read first and bounds the OFFSET. Ordering by PADRE puts the
    // roots, whose parent is 0, ahead of the items; a category at the top reads "0 1 Nuova
    // categoria".
    QStringList l;
    const int n = leggi(QStringLiteral("SELECT COUNT(*) FROM TARIFFARIOLIBERO")).toInt();
    for (int i = 0; i < n; ++i)
      l << leggi(QStringLiteral("SELECT CAST(PADRE AS VARCHAR(20)) || ' ' || CAST(TIPO AS VARCHAR(20)) || ' ' || TITOLO "
                               "FROM TARIFFARIOLIBERO ORDER BY PADRE, ORDINE LIMIT 1 OFFSET ?"),
                 {i})
               .toString();
    return l;
  }
  qint64 id(const char* titolo) {
    // The title has to be unique in the list for this to identify a row. A null result converts to
    // 0, which is why callers check that the id is greater than 0.
    return leggi(QStringLiteral("SELECT IDUNICO FROM TARIFFARIOLIBERO WHERE TITOLO = ?"), {QString::fromUtf8(titolo)}).toLongLong();
  }
  qint64 centesimi(qint64 voce, const char* campo = "IMPORTOUNITARIO") {
    // A column name cannot be a bound parameter, so it is spliced into the text while the id is
    // bound. Rounding after the product absorbs binary fractions: 110,00 reads as 11000, and a
    // PERCENTUALE of 7 as 700.
    return qRound64(leggi(QStringLiteral("SELECT %1 FROM TARIFFARIOLIBERO WHERE IDUNICO = ?").arg(QLatin1String(campo)), {voce}).toDouble() *
                    100);
  }
  static bool visibile(QWidget* w, const char* nome) {
    // A missing window or child counts as not visible, so a negated check also holds when the
    // widget does not exist at all.
    auto* c = w ? w->findChild<QWidget*>(QLatin1String(nome)) : nullptr;
    return c && c->isVisible();
  }
  // An entry of the list, by its title, clicked.
  bool scegliVoce(const QString& titolo) { return voce(titolo); }
};

TEST_P(PercorsoListino, ModificaDellElenco) {
  ASSERT_TRUE(accedi()) << messaggi();
  // Starts at the value the final check rejects, so a callback that stops early cannot pass: an
  // ASSERT inside a lambda leaves only the lambda.
  bool soloElenco = false;
  ASSERT_TRUE(nelListino([&] {
    QWidget* f = u->finestra();
    soloElenco = !visibile(f, "SpeedButtonCALCOLA") && !visibile(f, "ButtonIMPORTA") && !visibile(f, "cxLabelTOTALE") &&
                 !visibile(f, "cxCheckBoxDESCRIZIONECALCOLI") && u->pulsante(QStringLiteral("Chiudi"));
    // "Voce" on an empty list makes a category; then an item under it, and one beside it.
    ASSERT_TRUE(dalMenuDelListino({QStringLiteral("Appendi"), QStringLiteral("Voce")}));
    ASSERT_TRUE(dalMenuDelListino({QStringLiteral("Appendi"), QStringLiteral("Voce")}));
    // The entry just appended is the current one, so this renames it. The next append then leaves
    // a single "Nuova voce" to duplicate.
    ASSERT_TRUE(u->compila(QStringLiteral(" Descrizione voce: "), QStringLiteral("Sopralluogo"), false));
    ASSERT_TRUE(dalMenuDelListino({QStringLiteral("Appendi"), QStringLiteral("Voce")}));
    foto("01-elenco");
    // The copy of a copy.
    u->rispondi(QStringLiteral("Sì"), QStringLiteral("Duplicare la voce selezionata?"));
    // The answer is lined up before the command that raises the question, and waited for before
    // the next step.
    ASSERT_TRUE(dalMenuDelListino({QStringLiteral("Duplica")}));
    ASSERT_TRUE(u->attendiRisposte());
    u->rispondi(QStringLiteral("Sì"), QStringLiteral("Duplicare la voce selezionata?"));
    // No selection in between: the first copy has become the current entry, hence the doubled
    // prefix "Copia di Copia di Nuova voce".
    ASSERT_TRUE(dalMenuDelListino({QStringLiteral("Duplica")}));
    ASSERT_TRUE(u->attendiRisposte());
    // Appended while an item is current, the category still goes to the top level, with parent 0,
    // and not inside the first category.
    ASSERT_TRUE(dalMenuDelListino({QStringLiteral("Appendi"), QStringLiteral("Categoria")}));
    foto("02-elenco");
  })) << messaggi();
  EXPECT_TRUE(soloElenco);
  // The first category was created first, so it has the lowest id. The id is read, not assumed,
  // and becomes the parent expected on the four items.
  const QString c = QString::number(leggi(QStringLiteral("SELECT MIN(IDUNICO) FROM TARIFFARIOLIBERO")).toLongLong());
  EXPECT_EQ(elenco(), (QStringList{QStringLiteral("0 1 Nuova categoria"), QStringLiteral("0 1 Nuova categoria"),
                                   c + QStringLiteral(" 2 Sopralluogo"), c + QStringLiteral(" 2 Nuova voce"),
                                   c + QStringLiteral(" 2 Copia di Nuova voce"), c + QStringLiteral(" 2 Copia di Copia di Nuova voce")}));
  EXPECT_EQ(leggi(QStringLiteral("SELECT COUNT(*) FROM TARIFFARIOLIBERO WHERE TIPOVOCE = 'I' AND TIPO = 2")).toInt(), 4);

  // Moves stay inside the category; deleting an item removes one row, a category its items too.
  const qint64 sopralluogo = id("Sopralluogo");
  qint64 dopo = 0;
  ASSERT_TRUE(nelListino([&] {
    ASSERT_TRUE(scegliVoce(QStringLiteral("Sopralluogo")));
    // Sopralluogo starts as the first item: down makes it second, up makes it first again, and the
    // last up finds no item above it in the category. It must remain the current entry, because
    // "Elimina" acts on whichever entry is current.
    ASSERT_TRUE(dalMenuDelListino({QStringLiteral("Sposta giù")}));
    ASSERT_TRUE(dalMenuDelListino({QStringLiteral("Sposta su")}));
    ASSERT_TRUE(dalMenuDelListino({QStringLiteral("Sposta su")}));
    if (auto* t = qobject_cast<tariffs::FormTariffario*>(u->finestra())) dopo = t->voceCorrente();
    u->rispondi(QStringLiteral("Sì"), QStringLiteral("Eliminare la voce selezionata?"));
    ASSERT_TRUE(dalMenuDelListino({QStringLiteral("Elimina")}));
    ASSERT_TRUE(u->attendiRisposte());
  })) << messaggi();
  EXPECT_EQ(dopo, sopralluogo);
  // Six rows less the deleted item: two categories and three items.
  EXPECT_EQ(elenco().size(), 5);
  ASSERT_TRUE(nelListino([&] {
    // The first category, the one holding the items.
    auto* albero = qobject_cast<QAbstractItemView*>(u->senzaTesto(QStringLiteral("cxDBTreeListTARIFFARIO")));
    ASSERT_NE(albero, nullptr);
    // Both categories have the same title, so this one is picked by position, as the first root
    // row. Deleting it takes its three items along: 5 - 4 = 1 row left.
    ASSERT_TRUE(u->cliccaCella(albero, albero->model()->index(0, 0)));
    u->rispondi(QStringLiteral("Sì"), QStringLiteral("Eliminare la categoria selezionata e le relative voci figlie?"));
    ASSERT_TRUE(dalMenuDelListino({QStringLiteral("Elimina")}));
    ASSERT_TRUE(u->attendiRisposte());
  })) << messaggi();
  EXPECT_EQ(elenco(), QStringList{QStringLiteral("0 1 Nuova categoria")});
}

// One item of each kind, so that the percentage can be seen to change the unit amount and leave
// the item priced by percentage alone.
TEST_P(PercorsoListino, AggiornaImportiInPercentuale) {
  ASSERT_TRUE(accedi()) << messaggi();
  ASSERT_TRUE(nelListino([&] {
    ASSERT_TRUE(nuovaCategoria(QStringLiteral("Rilievi")));
    ASSERT_TRUE(nuovaVoce(QStringLiteral("Rilievo"), QStringLiteral("Importo"), QStringLiteral("100")));
    ASSERT_TRUE(nuovaVoce(QStringLiteral("Direzione"), QStringLiteral("Percentuale"), QStringLiteral("7")));
  })) << messaggi();
  const qint64 a = id("Rilievo"), p = id("Direzione");
  ASSERT_GT(a, 0);
  ASSERT_GT(p, 0);
  EXPECT_EQ(centesimi(a), 10000);
  // "Aggiorna importi (in percentuale)" with the rate typed into its prompt.
  const auto aggiorna = [&](const char* risposta, const QString& messaggio = {}) {
    return nelListino([&] {
      // The prompt's handler is registered before the command that opens the prompt; it types the
      // rate and confirms as soon as "Richiesta dati" appears.
      u->quandoAppare(
          [&] {
            u->compila(QStringLiteral("Percentuale di incremento:"), QString::fromLatin1(risposta), false);
            u->clicca(QStringLiteral("OK"));
          },
          QStringLiteral("Richiesta dati"));
      // Only a rejected rate brings a second box, so its answer is lined up only when a message is
      // expected.
      if (!messaggio.isEmpty()) u->rispondi(QStringLiteral("OK"), messaggio);
      ASSERT_TRUE(dalMenuDelListino({QStringLiteral("Aggiorna importi (in percentuale)")}));
      ASSERT_TRUE(u->attendiRisposte());
    });
  };
  ASSERT_TRUE(aggiorna("10")) << messaggi();
  // 100,00 x 1,10 = 110,00.
  EXPECT_EQ(centesimi(a), 11000);
  // The amount typed back to 100,00 in the list.
  ASSERT_TRUE(nelListino([&] {
    ASSERT_TRUE(scegliVoce(QStringLiteral("Rilievo")));
    // Back to a known base before the decrease: 100,00 less 10 % is 90,00, whereas from 110,00 it
    // would be 99,00.
    ASSERT_TRUE(u->compila(QStringLiteral(" Importo unitario:"), QStringLiteral("100")));
  })) << messaggi();
  EXPECT_EQ(centesimi(a), 10000);
  ASSERT_TRUE(aggiorna("-10")) << messaggi();
  EXPECT_EQ(centesimi(a), 9000);
  // Text that is not a number gets the message and changes no amount: the 90,00 stays.
  ASSERT_TRUE(aggiorna("dieci", QStringLiteral("Il valore inserito non è un numero."))) << messaggi();
  EXPECT_EQ(centesimi(a), 9000);
  EXPECT_EQ(centesimi(p, "PERCENTUALE"), 700);
}

TEST_P(PercorsoListino, CalcoloImportaERiapertura) {
  ASSERT_TRUE(accedi()) << messaggi();
  ASSERT_TRUE(nelListino([&] {
    ASSERT_TRUE(nuovaCategoria(QStringLiteral("Rilievi")));
    ASSERT_TRUE(nuovaVoce(QStringLiteral("Rilievo celerimetrico"), QStringLiteral("Importo"), QStringLiteral("25"), QStringLiteral("ha")));
    ASSERT_TRUE(nuovaVoce(QStringLiteral("Direzione lavori"), QStringLiteral("Percentuale"), QStringLiteral("5")));
  })) << messaggi();
  const qint64 a = id("Rilievo celerimetrico"), p = id("Direzione lavori");
  QAbstractItemView* righe = nuovaParcella();
  ASSERT_NE(righe, nullptr) << messaggi();
  // Lines of type 7 come from the price list, and TARIFFATIPO holds the IDUNICO of the item, so
  // each of the two items priced here finds its own line.
  const QString dettaglio = QStringLiteral("SELECT %1 FROM DETTAGLI WHERE PARCELLA = ? AND TIPO = 7 AND TARIFFATIPO = ?");
  const auto riga = [&](const char* campo, qint64 voce) { return leggi(dettaglio.arg(QLatin1String(campo)), {parcella, voce}); };
  const auto righeListino = [&] {
    return leggi(QStringLiteral("SELECT COUNT(*) FROM DETTAGLI WHERE PARCELLA = ? AND TIPO = 7"), {parcella}).toInt();
  };

  // A category computes nothing and hands nothing over.
  bool importaSpento = false;
  ASSERT_TRUE(dalTariffario(righe, [&] {
    ASSERT_TRUE(scegliVoce(QStringLiteral("Rilievi")));
    QAbstractButton* importa = u->pulsante(QStringLiteral("Importa"));
    importaSpento = importa && !importa->isEnabled();
  })) << messaggi();
  EXPECT_TRUE(importaSpento);
  EXPECT_EQ(righeListino(), 0);

  // 3 ha at 25.00.
  bool pannelli = false;
  QString unitario, unita;
  ASSERT_TRUE(dalTariffario(righe, [&] {
    ASSERT_TRUE(scegliVoce(QStringLiteral("Rilievo celerimetrico")));
    pannelli = visibile(u->finestra(), "PanelIMPORTOCALC") && !visibile(u->finestra(), "PanelPERCENTCALC");
    unitario = testo(u->campo(QStringLiteral(" Importo unitario:")));
    unita = testo(u->campo(QStringLiteral(" Unità di misura:")));
    ASSERT_TRUE(u->compila(QStringLiteral(" Quantità:"), QStringLiteral("3")));
    foto("01-calcolo");
    // "Calcola" is not clicked: importing computes the amount itself, 3,00 x 25,00 = 75,00.
    u->clicca(QStringLiteral("Importa"));
  })) << messaggi();
  EXPECT_TRUE(pannelli);
  EXPECT_EQ(unitario, QStringLiteral("25,00"));
  EXPECT_EQ(unita, QStringLiteral("ha"));
  ASSERT_EQ(righeListino(), 1);
  EXPECT_EQ(qRound64(riga("COMPENSOLORDO", a).toDouble() * 100), 7500);
  EXPECT_EQ(riga("CALCOLI", a).toString(), QStringLiteral("Onorario Euro: 3,00x25,00\n"));
  // With the calculation text switched on, the line's text is the title followed by the content of
  // CALCOLI, final newline included.
  EXPECT_EQ(riga("DESCRIZIONE", a).toString(), QStringLiteral("Rilievo celerimetrico\nOnorario Euro: 3,00x25,00\n"));
  EXPECT_EQ(riga("DESCRIZIO1", a).toString(), QStringLiteral("Rilievo celerimetrico"));
  EXPECT_EQ(riga("DESCRIZIO3", a).toString(), QString());
  // The line stores its own quantity and unit amount; reopening relies on these and not on the
  // list.
  EXPECT_EQ(qRound64(riga("NUM2", a).toDouble() * 100), 300);
  EXPECT_EQ(qRound64(riga("IMPORTO1", a).toDouble() * 100), 2500);

  // 5 % of 2,000.00, with the calculation text left out of the line's text: the box
  // "Descrizione calcolo tariffa" of a calculator that shows it unticked first, and kept
  // by its "Calcola" (leaving with "Annulla" forgets it).
  menu_ = "Tariffario Geometri (L. 144/1949 e succ. agg.ti)";
  // The helpers open whatever menu_ and finestra_ name, so both are pointed at another calculator
  // here and must be set back before the price list is used again.
  finestra_ = "Tariffario dei Geometri";
  ASSERT_TRUE(dalTariffario(righe, [&] {
    QAbstractButton* descrizione = u->pulsante(QStringLiteral("     Descrizione calcolo tariffa"));
    ASSERT_NE(descrizione, nullptr);
    // A click toggles the box, so it is clicked only if ticked.
    if (descrizione->isChecked()) {
      ASSERT_TRUE(u->clicca(descrizione));
    }
    ASSERT_TRUE(voce(QStringLiteral("ONORARI A VACAZIONE")));
    ASSERT_TRUE(u->clicca(QStringLiteral("Calcola")));
  })) << messaggi();
  // The choice is stored in PARAMETRI, not on a line, which is how it reaches the price list's
  // next import.
  EXPECT_FALSE(leggi(QStringLiteral("SELECT DESCRIZIONECALCOLI FROM PARAMETRI")).toBool());
  menu_ = "Tariffario Libero";
  finestra_ = "Tariffario libero";
  bool percentuale = false;
  ASSERT_TRUE(dalTariffario(righe, [&] {
    ASSERT_TRUE(scegliVoce(QStringLiteral("Direzione lavori")));
    percentuale = visibile(u->finestra(), "PanelPERCENTCALC");
    ASSERT_TRUE(u->compila(QStringLiteral(" Importo:"), QStringLiteral("2000")));
    u->clicca(QStringLiteral("Importa"));
  })) << messaggi();
  EXPECT_TRUE(percentuale);
  EXPECT_EQ(qRound64(riga("COMPENSOLORDO", p).toDouble() * 100), 10000);
  // 2.000,00 x 5,00 / 100 = 100,00. The working is still stored in CALCOLI; only DESCRIZIONE
  // leaves it out.
  EXPECT_EQ(riga("CALCOLI", p).toString(), QStringLiteral("Onorario Euro: (2.000,00x5,00)/100\n"));
  EXPECT_EQ(riga("DESCRIZIONE", p).toString(), QStringLiteral("Direzione lavori"));

  // The stored line reopened: its item, its quantity and unit amount (the list's has
  // changed since), and the amount at once.
  ASSERT_TRUE(nelListino([&] {
    ASSERT_TRUE(scegliVoce(QStringLiteral("Rilievo celerimetrico")));
    // With 30,00 in the list, a line repriced from it would show 90,00; the 75,00 expected below
    // can only come from the line's stored 25,00.
    ASSERT_TRUE(u->compila(QStringLiteral(" Importo unitario:"), QStringLiteral("30")));
  })) << messaggi();
  EXPECT_EQ(centesimi(a), 3000);
  qint64 voceRiaperta = 0;
  QString mostrato;
  ASSERT_TRUE(riapri(righe, QStringLiteral("75,00"), [&] {
    if (auto* t = qobject_cast<tariffs::FormTariffario*>(u->finestra())) voceRiaperta = t->voceCorrente();
    mostrato = importo();
    // Importing again without a change must leave the line at 75,00 even though the list now says
    // 30,00.
    u->clicca(QStringLiteral("Importa"));
  })) << messaggi();
  EXPECT_EQ(voceRiaperta, a);
  EXPECT_EQ(mostrato, QStringLiteral("75,00"));
  EXPECT_EQ(qRound64(riga("COMPENSOLORDO", a).toDouble() * 100), 7500);
}

QUORLEN_SU_OGNI_MOTORE(PercorsoListino);

}  // namespace
