// The fee notes' small dialogs as a studio meets them on the demonstration archive:
// the creation wizard of a quote without a client, a collection held at the residual
// or with a remainder not written off, advance notes deducted by a balance note, a
// practice's services brought into its note and back, and the document picker lent to
// the journal.
#include "PercorsoParcelle.h"

#include "feenotes/Parcella.h"

#include <QAbstractButton>
#include <QAbstractSpinBox>
#include <QDoubleSpinBox>
#include <QLineEdit>
#include <QToolButton>

namespace {

class PercorsoDialoghi : public prova::PercorsoParcelle {
 protected:
  double importo(const char* sql, const QVariantList& valori = {}) {
    return shared::Arrotonda(2, leggi(QString::fromUtf8(sql), valori).toDouble());
  }
  // A check box of the active window brought to `si`, clicked only when it differs.
  bool spunta(const QString& didascalia, bool si) {
    QAbstractButton* b = u.pulsante(didascalia);
    return b && (b->isChecked() == si || u.clicca(b));
  }
  bool spuntato(const QString& didascalia) {
    QAbstractButton* b = u.pulsante(didascalia);
    return b && b->isChecked();
  }
  bool attivo(const char* nome) {
    auto* w = u.finestra()->findChild<QWidget*>(QString::fromLatin1(nome));
    return w && w->isEnabled();
  }
  // The lines of the latest entry of today through the cash account.
  QStringList ultimoIncasso() {
    const QString numero = leggi(QStringLiteral("SELECT MAX(NUMERO) FROM MOVIMENTI WHERE ANNO = 2018 AND DATA = ? AND "
                                                "CONTOALFA = '01.01.01'"),
                                 {QDate(2018, 11, 30)});
    return numero.isEmpty() ? QStringList() : righe(2018, numero.toLongLong());
  }
};

}  // namespace

// A quote appended from "Preventivi" without a client: the wizard names the kind and
// offers no series; the archive holds no template and no quote, so OK stays off on
// their pages. The bank withholding clears the withholding and its rate; the fund
// ticked clears the bank withholding. 122,00 computed back with VAT 22 % and neither
// fund nor INPS: 122 / 1,22 = 100,00 of fee, 22,00 of VAT, 122,00 in all. "No" to the
// missing client writes nothing and leaves the wizard open; "Sì" makes the quote.
TEST_P(PercorsoDialoghi, PreventivoSenzaClienteDaImporto) {
  ASSERT_TRUE(u.clicca(QStringLiteral("Preventivi")));
  ASSERT_NE(u.griglia(QStringLiteral("Importo")), nullptr);
  const QString ritenuta = QStringLiteral("Applica ritenuta d'acconto");
  const QString bancaria = QStringLiteral("Applica ritenuta d'acconto bancaria 8%, Art. 25, L. 122/2010  e ss.mm.ii.");
  const QString cassa = QStringLiteral("Applica cassa di previdenza");
  const QString inps = QStringLiteral("Applica contributo INPS");
  auto preventivi = [&] { return leggi(QStringLiteral("SELECT COUNT(*) FROM FATTURE WHERE TIPODOCUMENTO = 'Preventivo'")).toInt(); };
  ASSERT_EQ(preventivi(), 0);
  bool restaAperto = false;
  u.quandoAppare(
      [&] {
        EXPECT_EQ(u.titolo(), QStringLiteral("Creazione guidata preventivo"));
        QWidget* sezionale = u.campo(QStringLiteral("Sezionale:"));
        EXPECT_TRUE(sezionale && !sezionale->isEnabled());
        QAbstractButton* ok = u.pulsante(QStringLiteral("OK"));
        ASSERT_NE(ok, nullptr);
        for (const char* tipo : {"DA SCHEMA DI PARCELLA", "DA PREVENTIVO"}) {
          ASSERT_TRUE(u.scegli(QStringLiteral("Tipologia:"), QString::fromLatin1(tipo)));
          EXPECT_FALSE(ok->isEnabled()) << tipo;
        }
        ASSERT_TRUE(u.scegli(QStringLiteral("Tipologia:"), QStringLiteral("IMPORTO CALCOLATO")));
        EXPECT_TRUE(ok->isEnabled());
        ASSERT_TRUE(u.compila(QStringLiteral("Totale documento:"), QStringLiteral("122")));
        ASSERT_TRUE(spunta(ritenuta, true) && spunta(cassa, false));
        ASSERT_TRUE(u.clicca(bancaria));
        EXPECT_TRUE(spuntato(bancaria));
        EXPECT_FALSE(spuntato(ritenuta));
        EXPECT_FALSE(attivo("SpinEditALIQUOTARA"));
        ASSERT_TRUE(u.clicca(cassa));
        EXPECT_TRUE(attivo("SpinEditALIQUOTACASSA"));
        EXPECT_FALSE(spuntato(bancaria));
        ASSERT_TRUE(spunta(cassa, false) && spunta(inps, false));
        u.fotografa(QStringLiteral("wizard-preventivo-") + motore());
        u.rispondi(QStringLiteral("No"), QStringLiteral("Non è stato inserito il nominativo del cliente"));
        ASSERT_TRUE(u.clicca(ok));
        ASSERT_TRUE(u.attendiRisposte());
        restaAperto = u.titolo() == QLatin1String("Creazione guidata preventivo");
        EXPECT_EQ(preventivi(), 0);
        u.rispondi(QStringLiteral("Sì"), QStringLiteral("Non è stato inserito il nominativo del cliente"));
        u.clicca(ok);
      },
      QStringLiteral("Creazione guidata preventivo"));
  ASSERT_TRUE(u.clicca(QStringLiteral("Appendi"), programma->main().ToolBarMAIN));
  ASSERT_TRUE(u.attendiRisposte()) << messaggi();
  EXPECT_TRUE(restaAperto);
  ASSERT_NE(righeDellaParcella(), nullptr);
  ASSERT_EQ(preventivi(), 1);
  const qint64 p = leggi(QStringLiteral("SELECT IDUNICO FROM FATTURE WHERE TIPODOCUMENTO = 'Preventivo'")).toLongLong();
  EXPECT_EQ(importo("SELECT SUM(COMPENSONETTO) FROM DETTAGLI WHERE PARCELLA = ?", {p}), 100.0);
  EXPECT_EQ(importo("SELECT TOTALEDOCUMENTO FROM FATTURE WHERE IDUNICO = ?", {p}), 122.0);
  EXPECT_EQ(leggi(QStringLiteral("SELECT CODICECLIENTE FROM FATTURE WHERE IDUNICO = ?"), {p}).toLongLong(), 0);
}

// Note 2 (704,55) collected from the register's pop-up: 1200 typed is held at the
// residual; 694,55 leaves exactly 10,00, asks nothing and writes nothing off, so 10,00
// stays to collect. Note 1 (424,32) with 419,32: the remainder of 5,00 is asked about;
// "Annulla" keeps the dialog open, "No" collects without a write-off: 5,00 stays.
TEST_P(PercorsoDialoghi, IncassoAlResiduoESenzaAbbuono) {
  QAbstractItemView* g = registroParcelle();
  ASSERT_NE(g, nullptr);
  const QString domanda = QStringLiteral("L'importo residuo è inferiore ai 10,00 Euro");
  const qsizetype prima = u.messaggi().size();
  u.quandoAppare(
      [&] {
        auto* campo = qobject_cast<QAbstractSpinBox*>(u.campo(QStringLiteral("Importo incassato:")));
        ASSERT_NE(campo, nullptr);
        ASSERT_TRUE(u.compila(campo, QStringLiteral("1200")));
        EXPECT_EQ(campo->text(), QStringLiteral("704,55"));
        ASSERT_TRUE(u.compila(campo, QStringLiteral("694,55")));
        u.clicca(QStringLiteral("Conferma"));
      },
      QStringLiteral("Incasso parcella"));
  ASSERT_TRUE(u.menuContestuale(g, u.cella(g, QStringLiteral("Importo"), QStringLiteral("704,55")),
                                {QStringLiteral("Incasso parcella ...")}));
  ASSERT_TRUE(u.attendiRisposte()) << messaggi();
  EXPECT_EQ(u.messaggi().size(), prima) << messaggi();
  EXPECT_EQ(importo("SELECT SALDO FROM FATTURE WHERE IDUNICO = 2"), 10.0);
  QStringList incasso = ultimoIncasso();
  EXPECT_TRUE(incasso.contains(QStringLiteral("01.01.01 DARE 694.55"))) << incasso.join(u'|').toStdString();
  EXPECT_TRUE(incasso.filter(QStringLiteral("10.00")).isEmpty()) << incasso.join(u'|').toStdString();

  bool restaAperto = false;
  u.quandoAppare(
      [&] {
        ASSERT_TRUE(u.compila(QStringLiteral("Importo incassato:"), QStringLiteral("419,32")));
        u.rispondi(QStringLiteral("Annulla"), domanda);
        ASSERT_TRUE(u.clicca(QStringLiteral("Conferma")));
        ASSERT_TRUE(u.attendiRisposte());
        restaAperto = u.titolo() == QLatin1String("Incasso parcella");
        u.rispondi(QStringLiteral("No"), domanda);
        u.clicca(QStringLiteral("Conferma"));
      },
      QStringLiteral("Incasso parcella"));
  ASSERT_TRUE(u.menuContestuale(g, u.cella(g, QStringLiteral("Importo"), QStringLiteral("424,32")),
                                {QStringLiteral("Incasso parcella ...")}));
  ASSERT_TRUE(u.attendiRisposte()) << messaggi();
  EXPECT_TRUE(restaAperto);
  EXPECT_EQ(importo("SELECT SALDO FROM FATTURE WHERE IDUNICO = 1"), 5.0);
  incasso = ultimoIncasso();
  EXPECT_TRUE(incasso.contains(QStringLiteral("01.01.01 DARE 419.32"))) << incasso.join(u'|').toStdString();
  EXPECT_TRUE(incasso.filter(QStringLiteral("DARE 5.00")).isEmpty()) << incasso.join(u'|').toStdString();
}

// Note 1 (Fabbri Elisabetta, 300,00 of fees, number 1 of 2018) made an advance note in
// its editor; a new note of hers made a balance note with a free line of 3000,00
// deducts it from the button of " Parcelle in acconto:": 3000 - 300 = 2700,00 of fees,
// the button reading " 1/2018". Confirmed again with its tick shown it stays 2700,00;
// the tick taken away, the note's own 3000,00 come back and the button is empty.
TEST_P(PercorsoDialoghi, AccontoDetrattoDallaNotaASaldo) {
  ASSERT_NE(apriParcella(QStringLiteral("424,32")), nullptr) << messaggi();
  ASSERT_TRUE(u.scegli(QStringLiteral("Tipologia:"), QStringLiteral("Parcella in acconto")));
  ASSERT_TRUE(testsupport::attendiFinche(
      [&] { return leggi(QStringLiteral("SELECT TIPOPARCELLA FROM FATTURE WHERE IDUNICO = 1")) == QLatin1String("1"); }));
  ASSERT_TRUE(u.clicca(QStringLiteral("Torna al registro parcelle emesse")));
  ASSERT_TRUE(u.attendiRisposte()) << messaggi();

  ASSERT_TRUE(appendi(QStringLiteral("Creazione guidata parcella"), QStringLiteral("Fabbri"))) << messaggi();
  auto* f = programma->main().findChild<feenotes::ParcellaForm*>();
  ASSERT_NE(f, nullptr);
  const qint64 saldo = f->nIDParcella;
  ASSERT_TRUE(u.scegli(QStringLiteral("Tipologia:"), QStringLiteral("Parcella a saldo")));
  QAbstractItemView* g = f->GridDETTAGLI;
  ASSERT_TRUE(u.scriviCella(g, u.cella(g, QStringLiteral("Importo lordo"), g->model()->index(0, 0).data().toString()),
                            QStringLiteral("3000"), testsupport::Utente::Avvio::F2));
  auto* pulsante = f->ButtonEditFATTUREACCONTOCGT->findChild<QToolButton*>();
  ASSERT_NE(pulsante, nullptr);
  auto netto = [&] { return importo("SELECT COMPENSONETTO FROM FATTURE WHERE IDUNICO = ?", {saldo}); };
  ASSERT_TRUE(testsupport::attendiFinche([&] { return netto() == 3000.0; })) << netto();

  // The dialog from the button: the advance note's tick as it must show, then as it is left.
  auto acconti = [&](Qt::CheckState mostrata, bool lasciata) {
    u.quandoAppare(
        [&] {
          EXPECT_EQ(u.titolo(), QStringLiteral("Gestione parcelle in acconto [Fabbri Elisabetta]"));
          QAbstractItemView* a = u.griglia(QStringLiteral("NUMERO"));
          ASSERT_NE(a, nullptr);
          ASSERT_EQ(a->model()->rowCount(), 1);  // note 2 is Sartori's, the balance note itself not offered
          EXPECT_EQ(a->model()->index(0, 1).data().toString(), QStringLiteral("1/2018"));
          const QModelIndex spunta = a->model()->index(0, 0);
          EXPECT_EQ(spunta.data(Qt::CheckStateRole).value<Qt::CheckState>(), mostrata);
          if ((mostrata == Qt::Checked) != lasciata) {
            ASSERT_TRUE(u.spuntaCella(a, spunta));
          }
          u.fotografa(QStringLiteral("parcelle-acconto-") + motore());
          u.clicca(QStringLiteral("OK"));
        },
        QStringLiteral("Gestione parcelle in acconto"));
    return u.clicca(pulsante) && u.attendiRisposte();
  };
  ASSERT_TRUE(acconti(Qt::Unchecked, true)) << messaggi();
  EXPECT_EQ(netto(), 2700.0);
  EXPECT_EQ(f->ButtonEditFATTUREACCONTOCGT->text(), QStringLiteral(" 1/2018"));
  ASSERT_TRUE(acconti(Qt::Checked, true)) << messaggi();
  EXPECT_EQ(netto(), 2700.0);
  EXPECT_EQ(leggi(QStringLiteral("SELECT COUNT(*) FROM DETTAGLI WHERE IDPARCELLASALDO = ?"), {saldo}).toInt(),
            leggi(QStringLiteral("SELECT COUNT(*) FROM DETTAGLI WHERE PARCELLA = 1")).toInt());
  ASSERT_TRUE(acconti(Qt::Checked, false)) << messaggi();
  EXPECT_EQ(netto(), 3000.0);
  EXPECT_TRUE(f->ButtonEditFATTUREACCONTOCGT->text().isEmpty());
  EXPECT_TRUE(leggi(QStringLiteral("SELECT FATTUREACCONTO FROM FATTURE WHERE IDUNICO = ?"), {saldo}).isEmpty());
}

// Note 2 (practice 0004/2018) takes the services of its practice from the lines'
// pop-up: four steps of 100,00, 100,00, 200,00 and 50,00 that the practice shows as not
// yet in a fee note (their flag never set), each listed as its task and its own text. Only the first left ticked, with its date: one fee line "23/10/2018 -
// Verifica situazione urbanistica - Accesso al Comune di Avezzano (onorario)" of
// 100,00, and the step is no longer offered. "Ripristina" lists it alone under
// "Ripristino spese e prestazioni"; OK makes it billable again.
TEST_P(PercorsoDialoghi, SpeseEPrestazioniDallaPratica) {
  feenotes::ParcellaForm* f = apriParcella(QStringLiteral("704,55"));
  ASSERT_NE(f, nullptr) << messaggi();
  const int righe = leggi(QStringLiteral("SELECT COUNT(*) FROM DETTAGLI WHERE PARCELLA = 2")).toInt();
  const QString primo = QStringLiteral("Verifica situazione urbanistica - Accesso al Comune di Avezzano");
  auto elenco = [&] {
    QStringList l;
    QAbstractItemView* g = u.griglia(QStringLiteral("Descrizione"));
    for (int r = 0; g && r < g->model()->rowCount(); ++r)
      l << g->model()->index(r, 1).data().toString() + QLatin1Char('|') + g->model()->index(r, 4).data().toString();
    return l;
  };
  u.quandoAppare(
      [&] {
        EXPECT_EQ(elenco(), (QStringList{primo + QStringLiteral("|100,00"),
                                         QStringLiteral("Rilievo e restituzione grafica dello stato attuale dell'immobile - "
                                                        "Verifica visura immobile|100,00"),
                                         QStringLiteral("Stesura elaborati (modulistica) - Prestazione SCIA|200,00"),
                                         QStringLiteral("Presentazione presso lo Sportello Unico - Presentazione presso "
                                                        "Sportello Unico|50,00")}));
        QAbstractItemView* g = u.griglia(QStringLiteral("Descrizione"));
        if (!g || g->model()->rowCount() != 4) {
          u.clicca(QStringLiteral("Annulla"));
          return;
        }
        for (int r = 1; r < g->model()->rowCount(); ++r) {
          ASSERT_TRUE(u.spuntaCella(g, g->model()->index(r, 0))) << r;
        }
        ASSERT_TRUE(u.clicca(QStringLiteral("Importa la data di effettuazione delle spese e prestazioni")));
        u.fotografa(QStringLiteral("importa-spese-") + motore());
        // The note is booked: its new amounts rewrite its entry, once agreed to.
        u.rispondi(QStringLiteral("Sì"), QStringLiteral("è registrata in contabilità"));
        u.clicca(QStringLiteral("OK"));
      },
      QStringLiteral("Importazione spese e prestazioni"));
  ASSERT_TRUE(voceRighe(f, QStringLiteral("Importa spese e prestazioni dalla pratica ...")));
  ASSERT_TRUE(u.attendiRisposte()) << messaggi();
  EXPECT_EQ(leggi(QStringLiteral("SELECT COUNT(*) FROM DETTAGLI WHERE PARCELLA = 2")).toInt(), righe + 1);
  const QVariant riga = QString(QStringLiteral("23/10/2018 - ") + primo + QStringLiteral(" (onorario)"));
  EXPECT_EQ(importo("SELECT COMPENSONETTO FROM DETTAGLI WHERE PARCELLA = 2 AND DESCRIZIONE = ?", {riga}), 100.0);
  // A fee at the studio's VAT code and fees account, as the note's own lines.
  auto diRiga = [&](const char* campo) {
    return leggi(QStringLiteral("SELECT %1 FROM DETTAGLI WHERE PARCELLA = 2 AND DESCRIZIONE = ?").arg(QLatin1String(campo)), {riga});
  };
  EXPECT_EQ(diRiga("TEMPN1").toDouble(), 0.0);
  EXPECT_EQ(diRiga("CODICEIVA"), QStringLiteral("22"));
  EXPECT_EQ(diRiga("CODICEALFACP"), QStringLiteral("04.01.01"));

  u.quandoAppare(
      [&] {
        EXPECT_EQ(elenco().size(), 3);
        if (!u.clicca(QStringLiteral("Ripristina"))) {
          u.clicca(QStringLiteral("Annulla"));
          return;
        }
        EXPECT_EQ(u.titolo(), QStringLiteral("Ripristino spese e prestazioni"));
        EXPECT_EQ(elenco(), QStringList{primo + QStringLiteral("|100,00")});
        EXPECT_TRUE(u.clicca(QStringLiteral("OK")));
        EXPECT_EQ(u.titolo(), QStringLiteral("Importazione spese e prestazioni"));
        EXPECT_EQ(elenco().size(), 4);
        u.clicca(QStringLiteral("Annulla"));
      },
      QStringLiteral("Importazione spese e prestazioni"));
  ASSERT_TRUE(voceRighe(f, QStringLiteral("Importa spese e prestazioni dalla pratica ...")));
  ASSERT_TRUE(u.attendiRisposte()) << messaggi();
  EXPECT_EQ(leggi(QStringLiteral("SELECT COUNT(*) FROM DETTAGLI WHERE PARCELLA = 2")).toInt(), righe + 1);
}

// The document picker the fee notes lend the journal, from a new entry's "Rif. doc."
// (double click): of 2018, the numbered documents of the kind chosen, the issued notes
// first (a new one not numbered left out): note 1 of 09/10/2018 to Fabbri Elisabetta (424,32) and note 2; the received
// invoices of ENERGIA TIRRENA S.P.A. (104,92) and TELEFONIA ALPINA S.R.L. (117,28); no
// credit note. OK on an empty list picks nothing; note 2 picked reads its year and
// number, "2018/2".
TEST_P(PercorsoDialoghi, DocumentoDiRiferimentoDelMovimento) {
  // A new note, not numbered yet: never offered with no kind fixed.
  ASSERT_NE(nuovaParcella(), nullptr) << messaggi();
  QWidget* navigazione = u.senzaTesto(QStringLiteral("NavBarMAIN"));
  ASSERT_TRUE(navigazione && u.clicca(QStringLiteral("Contabilità ordinaria"), navigazione));
  ASSERT_TRUE(u.clicca(QStringLiteral("Registro movimenti cronologico")));
  auto elenco = [&] {
    QStringList l;
    QAbstractItemView* g = u.griglia(QStringLiteral("Soggetto"));
    for (int r = 0; g && r < g->model()->rowCount(); ++r) {
      QStringList c;
      for (int k = 0; k < 4; ++k) c << g->model()->index(r, k).data().toString();
      l << c.join(QLatin1Char('|'));
    }
    return l;
  };
  QString riferimento;
  u.quandoAppare(
      [&] {
        auto* rif = u.finestra()->findChild<QLineEdit*>(QStringLiteral("TextEditRIFDOC"));
        if (!rif) {
          ADD_FAILURE() << "il movimento non mostra il riferimento";
          u.clicca(QStringLiteral("Annulla"));
          return;
        }
        u.quandoAppare(
            [&] {
              EXPECT_EQ(elenco(), (QStringList{QStringLiteral("1|09/10/2018|Fabbri Elisabetta|424,32"),
                                               QStringLiteral("2|23/10/2018|Sartori Barbara|704,55")}));
              u.scegli(QStringLiteral("Tipologia documento:"), QStringLiteral("Fattura passiva"));
              EXPECT_EQ(elenco(), (QStringList{QStringLiteral("1|02/10/2018|ENERGIA TIRRENA S.P.A.|104,92"),
                                               QStringLiteral("2|10/10/2018|TELEFONIA ALPINA S.R.L.|117,28")}));
              u.scegli(QStringLiteral("Tipologia documento:"), QStringLiteral("Nota di credito a cliente"));
              EXPECT_TRUE(elenco().isEmpty());
              u.fotografa(QStringLiteral("selezione-fattura-") + motore());
              u.clicca(QStringLiteral("OK"));
            },
            QStringLiteral("Selezione fattura"));
        u.doppioClic(rif);
        u.attendiRisposte();
        EXPECT_TRUE(rif->text().isEmpty());
        u.quandoAppare(
            [&] {
              QAbstractItemView* g = u.griglia(QStringLiteral("Soggetto"));
              if (g) u.cliccaCella(g, u.cella(g, QStringLiteral("Totale documento"), QStringLiteral("704,55")));
              u.clicca(QStringLiteral("OK"));
            },
            QStringLiteral("Selezione fattura"));
        u.doppioClic(rif);
        u.attendiRisposte();
        riferimento = rif->text();
        u.clicca(QStringLiteral("Annulla"));
      },
      QStringLiteral("Dettaglio movimento contabile"));
  ASSERT_TRUE(u.clicca(QStringLiteral("Appendi"), programma->main().ToolBarMAIN));
  u.attendiRisposte();
  EXPECT_EQ(riferimento, QStringLiteral("2018/2")) << messaggi();
}

QUORLEN_SU_OGNI_MOTORE(PercorsoDialoghi);
