// A new note's line in "Dettaglio specifica", opened from the lines' pop-up on the
// demonstration archive: its discount against the time-based fees, its VAT code's
// flags, a typed text kept from a tariff's replacement. The calculators are the
// tariff area's windows: here a stand-in leaves what they leave.
#include "PercorsoWizardDM.h"

#include "RisultatoLavoriPubblici.h"

#include "feenotes/DettaglioSpecifica.h"
#include "feenotes/Ingressi.h"
#include "feenotes/Parcella.h"
#include "feenotes/RigheSorelle.h"
#include "feenotes/gestione/SchemiParcelle.h"
#include "shared/griglie/Griglie.h"
#include "shared/griglie/VistaGriglia.h"

#include <QCheckBox>
#include <QComboBox>
#include <QDoubleSpinBox>
#include <QLabel>
#include <QLineEdit>
#include <QListWidget>
#include <QPlainTextEdit>
#include <QTabWidget>
#include <QTableWidget>
#include <QToolButton>

namespace {

class PercorsoDettaglioSpecifica : public prova::ConWizardDM {
 protected:
  // A new empty note from the register; its one line's key in `riga`.
  feenotes::ParcellaForm* nuovaParcellaConRiga() {
    feenotes::ParcellaForm* f = nuovaParcella();
    if (f) riga = leggi(QStringLiteral("SELECT MIN(IDUNICO) FROM DETTAGLI WHERE PARCELLA = ?"), {documento}).toLongLong();
    return f;
  }
  feenotes::DettaglioSpecificaForm* modulo() { return dynamic_cast<feenotes::DettaglioSpecificaForm*>(u.finestra()); }
  QString campo(const char* nome) {
    return leggi(QStringLiteral("SELECT ") + QLatin1String(nome) + QStringLiteral(" FROM DETTAGLI WHERE IDUNICO = ?"), {riga});
  }
  double importo(const char* nome) { return shared::Arrotonda(2, campo(nome).toDouble()); }
  bool vero(QCheckBox* c) { return c && c->isChecked(); }
  void esegui(const QString& sql) {
    QString e;
    ASSERT_TRUE(primogiorno::EseguiSuArchivio(GetParam(), archivio, sql, {}, &e)) << e.toStdString();
  }

  qint64 riga = 0;
};

}  // namespace

// A priced line of 1000,00 of which 200,00 are time-based fees: 10 % is taken off the
// other 800,00 (80,00, net 920,00); in euro the percentage follows the amount. The
// time-based part changed to 300,00 by a double click: 10 % of 700,00 is 70,00, net
// 930,00. A gross made only of time-based fees (300,00): "%" keeps its 10 with no
// discount, "€" clears both; the net is the gross.
TEST_P(PercorsoDettaglioSpecifica, ScontoSulLordoMenoVacazioni) {
  feenotes::ParcellaForm* f = nuovaParcellaConRiga();
  ASSERT_NE(f, nullptr) << messaggi();
  feenotes::ingressi().tariffario = [](int, qint64, bool, bool) { return true; };
  feenotes::ingressi().risultati = [] {
    return feenotes::RecordRisultati{{QStringLiteral("TIPO"), 4},
                                     {QStringLiteral("TARIFFATIPO"), 17},
                                     {QStringLiteral("DESCRIZIONE"), QStringLiteral("Direzione lavori")},
                                     {QStringLiteral("TOTALE"), 1000.0},
                                     {QStringLiteral("TOTALEVACAZIONI"), 200.0}};
  };
  ASSERT_TRUE(dettaglio(f, [=, this] {
    feenotes::DettaglioSpecificaForm* d = modulo();
    ASSERT_NE(d, nullptr);
    ASSERT_TRUE(u.menuPulsante(QStringLiteral("Tariffari"), {feenotes::NomeTariffario(4)}));
    EXPECT_TRUE(d->LabelVACAZIONE->isVisible());
    EXPECT_EQ(d->LabelVACAZIONE->text(), QStringLiteral("€ di cui 200,00 € a vacazione"));
    ASSERT_TRUE(u.scegli(d->DBImageComboBoxTIPOSCONTO, QStringLiteral("Sconto %:")));
    EXPECT_TRUE(d->DBTextEditSCONTO->isReadOnly());
    ASSERT_TRUE(u.compila(d->DBTextEditSCONTOPERC, QStringLiteral("10")));
    EXPECT_EQ(d->DBTextEditSCONTO->text(), QStringLiteral("80"));
    EXPECT_EQ(d->DBTextEditCOMPENSONETTO->text(), QStringLiteral("920"));
    EXPECT_EQ(d->LabelPERC->text(), QStringLiteral("% di 800,00 €"));
    ASSERT_TRUE(u.scegli(d->DBImageComboBoxTIPOSCONTO, QStringLiteral("Sconto €:")));
    EXPECT_FALSE(d->DBTextEditSCONTO->isReadOnly());
    EXPECT_TRUE(d->DBTextEditSCONTOPERC->isReadOnly());
    EXPECT_EQ(d->DBTextEditSCONTOPERC->text(), QStringLiteral("10"));
    u.fotografa(QStringLiteral("dettaglio-sconto-vacazioni-") + motore());
    u.clicca(QStringLiteral("OK"));
  })) << messaggi();
  EXPECT_EQ(importo("SCONTO"), 80.0);
  EXPECT_EQ(importo("COMPENSONETTO"), 920.0);
  EXPECT_EQ(campo("TIPOSCONTO"), QStringLiteral("€"));

  ASSERT_TRUE(dettaglio(f, [=, this] {
    feenotes::DettaglioSpecificaForm* d = modulo();
    ASSERT_NE(d, nullptr);
    ASSERT_TRUE(u.scegli(d->DBImageComboBoxTIPOSCONTO, QStringLiteral("Sconto %:")));
    u.quandoAppare(
        [=, this] {
          u.compila(QStringLiteral("Importo onorario a vacazione:"), QStringLiteral("300"), false);
          u.clicca(QStringLiteral("OK"));
        },
        QStringLiteral("Modifica"));
    ASSERT_TRUE(u.doppioClic(d->LabelVACAZIONE));
    ASSERT_TRUE(u.attendiRisposte());
    EXPECT_EQ(d->LabelVACAZIONE->text(), QStringLiteral("€ di cui 300,00 € a vacazione"));
    u.clicca(QStringLiteral("OK"));
  })) << messaggi();
  EXPECT_EQ(importo("ONORARIOVACAZIONE"), 300.0);
  EXPECT_EQ(importo("SCONTO"), 70.0);
  EXPECT_EQ(importo("COMPENSONETTO"), 930.0);

  struct Caso {
    const char* tipo;
    double perc;
  };
  for (const Caso& c : {Caso{"%", 10}, Caso{"€", 0}}) {
    SCOPED_TRACE(c.tipo);
    const QString tipo = QStringLiteral("Sconto %1:").arg(QString::fromUtf8(c.tipo));
    ASSERT_TRUE(dettaglio(f, [=, this] {
      feenotes::DettaglioSpecificaForm* d = modulo();
      ASSERT_NE(d, nullptr);
      // From a discounted gross of 1000,00 (70,00 off) to the time-based part alone.
      ASSERT_TRUE(u.compila(d->DBTextEditCOMPENSOLORDO, QStringLiteral("1000")));
      ASSERT_TRUE(u.scegli(d->DBImageComboBoxTIPOSCONTO, tipo));
      ASSERT_TRUE(u.compila(d->DBTextEditCOMPENSOLORDO, QStringLiteral("300")));
      u.clicca(QStringLiteral("OK"));
    })) << messaggi();
    EXPECT_EQ(importo("SCONTO"), 0.0);
    EXPECT_EQ(importo("SCONTOPERC"), c.perc);
    EXPECT_EQ(importo("COMPENSONETTO"), 300.0);
  }
}

// Choosing "Forfetario" (no withholding, fund and INPS due, as the factory table has
// it) sets the line's three flags from the code; "Annulla" keeps the line's "22".
TEST_P(PercorsoDettaglioSpecifica, CodiceIvaPortaIFlag) {
  feenotes::ParcellaForm* f = nuovaParcellaConRiga();
  ASSERT_NE(f, nullptr) << messaggi();
  ASSERT_EQ(campo("CODICEIVA"), QStringLiteral("22"));
  ASSERT_TRUE(dettaglio(f, [=, this] {
    feenotes::DettaglioSpecificaForm* d = modulo();
    ASSERT_NE(d, nullptr);
    ASSERT_TRUE(u.clicca(QStringLiteral("Dati fiscali e contabili ")));
    EXPECT_TRUE(vero(d->DBCheckBoxCALCOLARA));
    ASSERT_TRUE(u.scegli(QStringLiteral("Codice aliquota IVA:"), QStringLiteral("Forfetario")));
    EXPECT_FALSE(vero(d->DBCheckBoxCALCOLARA));
    EXPECT_TRUE(vero(d->DBCheckBoxCALCOLACASSA));
    EXPECT_TRUE(vero(d->DBCheckBoxCALCOLAINPS));
    u.clicca(QStringLiteral("Annulla"));
  })) << messaggi();
  EXPECT_EQ(campo("CODICEIVA"), QStringLiteral("22"));
}

// A typed text asks before a tariff replaces it: "Annulla" calls no calculator; "OK"
// does, and a calculator closed without a result, then "Annulla" on the detail, leave
// the line a free one with its first text.
TEST_P(PercorsoDettaglioSpecifica, TestoModificatoChiedePrimaDiSostituire) {
  feenotes::ParcellaForm* f = nuovaParcellaConRiga();
  ASSERT_NE(f, nullptr) << messaggi();
  const QString prima = campo("DESCRIZIONE");
  int chiamate = 0;
  feenotes::ingressi().tariffario = [&chiamate](int, qint64, bool, bool) { return ++chiamate, false; };
  ASSERT_TRUE(dettaglio(f, [=, this, &chiamate] {
    feenotes::DettaglioSpecificaForm* d = modulo();
    ASSERT_NE(d, nullptr);
    ASSERT_TRUE(u.clicca(d->DBMemoDESCRIZIONE->viewport()));
    ASSERT_TRUE(u.premi(Qt::Key_A, Qt::ControlModifier));
    ASSERT_TRUE(u.scrivi(QStringLiteral("Rilievo")));
    const QString domanda = QStringLiteral("Sostituire questa specifica con una scelta dal tariffario?");
    u.rispondi(QStringLiteral("Annulla"), domanda);
    ASSERT_TRUE(u.menuPulsante(QStringLiteral("Tariffari"), {feenotes::NomeTariffario(1)}));
    ASSERT_TRUE(u.attendiRisposte());
    EXPECT_EQ(chiamate, 0);
    u.rispondi(QStringLiteral("OK"), domanda);
    ASSERT_TRUE(u.menuPulsante(QStringLiteral("Tariffari"), {feenotes::NomeTariffario(1)}));
    ASSERT_TRUE(u.attendiRisposte());
    EXPECT_EQ(chiamate, 1);
    u.clicca(QStringLiteral("Annulla"));
  })) << messaggi();
  EXPECT_EQ(chiamate, 1);
  EXPECT_EQ(campo("DESCRIZIONE"), prima);
  EXPECT_EQ(campo("TIPO").toInt(), 0);
}

// A public-works result of 1500,00 with a 120,00 expense whose expense line the
// archive refuses (a trigger of this archive): "OK" writes neither the line nor its
// expense, says so and keeps the dialog on the result; once the archive takes them,
// "OK" writes both (1500 + 120 = 1620,00 on the note).
TEST_P(PercorsoDettaglioSpecifica, RigheDiSpesaRifiutateNonScrivonoLaSpecifica) {
  feenotes::ParcellaForm* f = nuovaParcellaConRiga();
  ASSERT_NE(f, nullptr) << messaggi();
  feenotes::ingressi().tariffario = [](int, qint64, bool, bool) { return true; };
  feenotes::ingressi().risultati = [] { return prova::lavoriPubblici(120); };
  const bool server = GetParam() == db::Engine::PostgreSQL;
  if (server) {
    esegui(QStringLiteral("CREATE FUNCTION RIFIUTASORELLE() RETURNS trigger LANGUAGE plpgsql AS $$ BEGIN "
                          "IF NEW.IDSPECIFICASORELLA > 0 THEN RAISE EXCEPTION 'righe di spesa rifiutate'; END IF; "
                          "RETURN NEW; END $$"));
    esegui(QStringLiteral("CREATE TRIGGER RIFIUTASORELLE BEFORE INSERT ON DETTAGLI FOR EACH ROW "
                          "EXECUTE FUNCTION RIFIUTASORELLE()"));
  } else {
    esegui(QStringLiteral("CREATE TRIGGER RIFIUTASORELLE BEFORE INSERT ON DETTAGLI WHEN NEW.IDSPECIFICASORELLA > 0 "
                          "BEGIN SELECT RAISE(ABORT, 'righe di spesa rifiutate'); END"));
  }
  const QString prima = campo("DESCRIZIONE");
  auto sorelle = [=, this] {
    return leggi(QStringLiteral("SELECT COUNT(*) FROM DETTAGLI WHERE IDSPECIFICASORELLA = ?"), {riga}).toInt();
  };
  ASSERT_TRUE(dettaglio(f, [=, this] {
    feenotes::DettaglioSpecificaForm* d = modulo();
    ASSERT_NE(d, nullptr);
    ASSERT_TRUE(u.menuPulsante(QStringLiteral("Tariffari"), {feenotes::NomeTariffario(4)}));
    u.rispondi(QStringLiteral("OK"),
               QStringLiteral("La specifica non è stata registrata: non è stato possibile scrivere le sue righe di spesa"));
    ASSERT_TRUE(u.clicca(QStringLiteral("OK")));
    ASSERT_TRUE(u.attendiRisposte());
    EXPECT_EQ(u.titolo(), QStringLiteral("Dettaglio specifica"));
    EXPECT_EQ(campo("DESCRIZIONE"), prima);
    EXPECT_EQ(importo("COMPENSOLORDO"), 0.0);
    EXPECT_EQ(sorelle(), 0);
    EXPECT_EQ(d->DBMemoDESCRIZIONE->toPlainText(), QStringLiteral("Direzione lavori"));
    esegui(server ? QStringLiteral("DROP TRIGGER RIFIUTASORELLE ON DETTAGLI") : QStringLiteral("DROP TRIGGER RIFIUTASORELLE"));
    u.clicca(QStringLiteral("OK"));
  })) << messaggi();
  EXPECT_EQ(campo("DESCRIZIONE"), QStringLiteral("Direzione lavori"));
  EXPECT_EQ(importo("COMPENSOLORDO"), 1500.0);
  EXPECT_EQ(sorelle(), 1);
  EXPECT_EQ(shared::Arrotonda(2, leggi(QStringLiteral("SELECT COMPENSONETTO FROM FATTURE WHERE IDUNICO = ?"), {documento})
                                     .toDouble()),
            1620.0);
}

// A template's line priced from its detail (File > Tabelle > Parcelle > "Schemi di
// parcella ..."): no tab of the electronic-invoice data, and the result's expense
// becomes a sister among the template's lines, none among the notes' lines.
TEST_P(PercorsoDettaglioSpecifica, SchemaTieneLeSorelleTraLeSueRighe) {
  feenotes::ingressi().tariffario = [](int, qint64, bool, bool) { return true; };
  feenotes::ingressi().risultati = [] { return prova::lavoriPubblici(120); };
  u.quandoAppare(
      [=, this] {
        auto* s = dynamic_cast<feenotes::SchemiParcelleForm*>(u.finestra());
        ASSERT_NE(s, nullptr);
        ASSERT_TRUE(u.menuContestuale(s->GridSCHEMIPARCELLE->viewport(), QPoint(40, 20), {QStringLiteral("Appendi")}));
        ASSERT_TRUE(u.compila(QStringLiteral("Descrizione schema di parcella:"), QStringLiteral("Direzione lavori")));
        ASSERT_NE(s->editor, nullptr);
        QAbstractItemView* g = s->editor->GridDETTAGLI;
        u.quandoAppare(
            [=, this] {
              u.scegli(QStringLiteral("Tipologia specifica:"), QStringLiteral("Onorario libero"));
              u.clicca(QStringLiteral("OK"));
            },
            QStringLiteral("Nuova specifica"));
        ASSERT_TRUE(u.menuContestuale(g->viewport(), QPoint(60, 30), {QStringLiteral("Appendi")}));
        ASSERT_TRUE(u.attendiRisposte());
        ASSERT_TRUE(testsupport::attendiFinche([&] { return g->model()->rowCount() > 0; }));
        u.quandoAppare(
            [=, this] {
              feenotes::DettaglioSpecificaForm* d = modulo();
              ASSERT_NE(d, nullptr);
              EXPECT_FALSE(d->PageControl->isTabVisible(3));
              ASSERT_TRUE(u.menuPulsante(QStringLiteral("Tariffari"), {feenotes::NomeTariffario(4)}));
              u.clicca(QStringLiteral("OK"));
            },
            QStringLiteral("Dettaglio specifica"));
        ASSERT_TRUE(u.cliccaCella(g, g->model()->index(0, 0)));
        ASSERT_TRUE(u.menuContestuale(g, g->model()->index(0, 0), {QStringLiteral("Visualizza dettagli")}));
        ASSERT_TRUE(u.attendiRisposte());
        u.clicca(QStringLiteral("Chiudi"));
      },
      QStringLiteral("Archivio schemi di parcella"));
  ASSERT_TRUE(u.menu({QStringLiteral("File"), QStringLiteral("Tabelle"), QStringLiteral("Parcelle"),
                      QStringLiteral("Schemi di parcella ...")}));
  ASSERT_TRUE(u.attendiRisposte()) << messaggi();
  const qint64 r = leggi(QStringLiteral("SELECT MIN(IDUNICO) FROM SCHEMIPARCELLEDETTAGLI")).toLongLong();
  ASSERT_GT(r, 0);
  EXPECT_EQ(leggi(QStringLiteral("SELECT COUNT(*) FROM SCHEMIPARCELLEDETTAGLI WHERE IDSPECIFICASORELLA = ?"), {r}).toInt(), 1);
  EXPECT_EQ(leggi(QStringLiteral("SELECT COUNT(*) FROM DETTAGLI WHERE IDSPECIFICASORELLA = ?"), {r}).toInt(), 0);
}

// The line's other management data, from the edit button of their field: a row
// without "Tipo" keeps the dialog open; with it, the row is written as its text
// (tab-separated, the number with two decimals). Every row deleted after the question
// leaves an empty text.
TEST_P(PercorsoDettaglioSpecifica, AltriDatiGestionali) {
  feenotes::ParcellaForm* f = nuovaParcellaConRiga();
  ASSERT_NE(f, nullptr) << messaggi();
  // The data's dialog from the edit button of their field (on the electronic-invoice
  // tab of the line's detail), `azione` acting on its grid; the detail then confirmed.
  auto altriDati = [=, this](std::function<void(QTableWidget*)> azione) {
    return dettaglio(f, [=, this] {
      feenotes::DettaglioSpecificaForm* d = modulo();
      ASSERT_NE(d, nullptr);
      ASSERT_TRUE(u.clicca(QStringLiteral("Dati fattura elettronica ")));
      QAction* a = d->findChild<QAction*>(QStringLiteral("ModificaALTRIDATIGESTIONALI"));
      QToolButton* b = nullptr;
      for (QToolButton* t : d->DBButtonEditALTRIDATIGESTIONALI->findChildren<QToolButton*>())
        if (t->defaultAction() == a) b = t;
      ASSERT_NE(b, nullptr);
      u.quandoAppare(
          [=, this] {
            auto* g = u.finestra()->findChild<QTableWidget*>(QStringLiteral("GridALTRIDATI"));
            ASSERT_NE(g, nullptr);
            azione(g);
            u.clicca(QStringLiteral("OK"));
          },
          QStringLiteral("Altri dati gestionali"));
      ASSERT_TRUE(u.clicca(b));
      ASSERT_TRUE(u.attendiRisposte());
      u.clicca(QStringLiteral("OK"));
    });
  };
  ASSERT_TRUE(altriDati([=, this](QTableWidget* g) {
    ASSERT_TRUE(u.menuContestuale(g->viewport(), QPoint(40, 10), {QStringLiteral("Appendi")}));
    ASSERT_EQ(g->rowCount(), 1);
    ASSERT_TRUE(u.scriviCella(g, u.cella(g, QStringLiteral("Numero"), QString()), QStringLiteral("3")));
    u.rispondi(QStringLiteral("OK"), QStringLiteral("Indicare il codice che identifica la tipologia di informazione"));
    ASSERT_TRUE(u.clicca(QStringLiteral("OK")));
    ASSERT_TRUE(u.attendiRisposte());
    EXPECT_EQ(u.titolo(), QStringLiteral("Altri dati gestionali per fatturazione elettronica"));
    ASSERT_TRUE(u.scriviCella(g, u.cella(g, QStringLiteral("Tipo"), QString()), QStringLiteral("ODA")));
    u.fotografa(QStringLiteral("altri-dati-gestionali-") + motore());
  })) << messaggi();
  EXPECT_EQ(campo("ALTRIDATIGESTIONALI"), QStringLiteral("ODA\t\t3,00\t"));

  ASSERT_TRUE(altriDati([=, this](QTableWidget* g) {
    ASSERT_EQ(g->rowCount(), 1);
    u.rispondi(QStringLiteral("Sì"), QStringLiteral("Eliminare il record selezionato?"));
    ASSERT_TRUE(u.menuContestuale(g, g->model()->index(0, 0), {QStringLiteral("Elimina")}));
    ASSERT_TRUE(u.attendiRisposte());
    EXPECT_EQ(g->rowCount(), 0);
  })) << messaggi();
  EXPECT_TRUE(campo("ALTRIDATIGESTIONALI").isEmpty());
}

// The detail's buttons and fields by the kind of line, on a note made as a studio
// makes it: its own free line, an expense, a public-works tariff's line with its
// expense as a sister, a D.M. 17/06/2016 line (no flat expenses), an art. 15 advance.
// Only a free line offers the tariffs and decrees, only a priced one "Modifica";
// expenses and sisters take no discount; an advance stays one (three kinds shown, the
// kind locked); the lump-sum box and the sector-studies tab never show.
TEST_P(PercorsoDettaglioSpecifica, PulsantiSecondoLaRiga) {
  feenotes::ParcellaForm* f = nuovaParcellaConRiga();
  ASSERT_NE(f, nullptr) << messaggi();
  feenotes::ingressi().tariffario = [](int, qint64, bool, bool) { return true; };
  feenotes::ingressi().risultati = [] { return prova::lavoriPubblici(30); };
  auto nuova = [=, this](const char* tipo) {
    u.quandoAppare(
        [=, this] {
          u.scegli(QStringLiteral("Tipologia specifica:"), QString::fromUtf8(tipo));
          u.clicca(QStringLiteral("OK"));
        },
        QStringLiteral("Nuova specifica"));
    return voceRighe(f, QStringLiteral("Appendi")) && u.attendiRisposte();
  };
  ASSERT_TRUE(nuova("Spesa")) << messaggi();
  ASSERT_TRUE(nuova("Spesa esclusa art. 15 (anticipazione)")) << messaggi();
  ASSERT_TRUE(u.menuContestuale(f->GridDETTAGLI, f->GridDETTAGLI->model()->index(0, 0),
                                {QStringLiteral("Preleva da tariffario"), feenotes::NomeTariffario(4)}));
  ASSERT_TRUE(u.attendiRisposte()) << messaggi();
  ASSERT_TRUE(calcola(f, QStringLiteral("17/06/2016"), [=, this] {
    feenotes::WizardDMForm* w = wizard();
    ASSERT_NE(w, nullptr);
    scegliOpera(w, QStringLiteral("E.02 "));
    ASSERT_TRUE(avanti());
    ASSERT_TRUE(u.compila(QStringLiteral("Valore dell'opera:"), QStringLiteral("250000")));
    ASSERT_TRUE(avanti());
    spunta(w, "Qb.I.01");
    ASSERT_TRUE(avanti());
    ASSERT_TRUE(avanti());
    ASSERT_TRUE(u.compila(w->SpinEditSPESE, QStringLiteral("0")));
    u.clicca(QStringLiteral("Fine"));
  })) << messaggi();

  auto chiave = [=, this](const char* dove) {
    return leggi(QStringLiteral("SELECT MIN(IDUNICO) FROM DETTAGLI WHERE PARCELLA = ? AND ") + QLatin1String(dove), {documento})
        .toLongLong();
  };
  const qint64 prezzata = chiave("TIPO = 4 AND (IDSPECIFICASORELLA IS NULL OR IDSPECIFICASORELLA = 0)");
  struct Caso {
    const char* nome;
    qint64 riga;
    bool tariffari, modifica, decreti, scontoAttivo, tipologiaAttiva;
    int voci;  // kinds offered
  } casi[] = {
      {"libera", riga, true, false, true, true, true, 2},
      {"spesa", chiave("DESCRIZIONE = 'Nuova spesa'"), false, false, false, false, true, 2},
      {"prezzata", prezzata, false, true, false, true, true, 2},
      {"decreto", chiave("TIPO = 11"), false, true, false, true, true, 2},
      {"sorella", chiave("IDSPECIFICASORELLA > 0"), false, false, false, false, true, 2},
      {"anticipo", chiave("TEMPN1 = 2"), false, false, false, false, false, 3},
  };
  QAbstractItemView* g = f->GridDETTAGLI;
  for (const Caso& c : casi) {
    SCOPED_TRACE(c.nome);
    ASSERT_GT(c.riga, 0);
    // The line's row, found by its record's key.
    QModelIndex i;
    for (int r = 0; r < g->model()->rowCount() && !i.isValid(); ++r)
      if (g->model()->index(r, 0).data(shared::RuoloChiave).toLongLong() == c.riga) i = g->model()->index(r, 0);
    ASSERT_TRUE(i.isValid());
    u.quandoAppare(
        [=, this] {
          feenotes::DettaglioSpecificaForm* d = modulo();
          ASSERT_NE(d, nullptr);
          EXPECT_EQ(d->SpeedButtonTARIFFARI->isVisible(), c.tariffari);
          EXPECT_EQ(d->SpeedButtonTARIFFARIO->isVisible(), c.modifica);
          EXPECT_EQ(d->SpeedButtonTARIFFARIO->text(), QStringLiteral("Modifica"));
          EXPECT_EQ(d->SpeedButtonDM1402012->isVisible(), c.decreti);
          EXPECT_EQ(d->SpeedButtonDM1432013->isVisible(), c.decreti);
          EXPECT_EQ(d->DBTextEditSCONTOPERC->isEnabled(), c.scontoAttivo);
          EXPECT_EQ(d->DBImageComboBoxTIPOLOGIA->isEnabled(), c.tipologiaAttiva);
          EXPECT_EQ(d->DBImageComboBoxTIPOLOGIA->count(), c.voci);
          EXPECT_FALSE(d->DBCheckBoxCONGLOBAMENTO->isVisible());
          EXPECT_FALSE(d->PageControl->isTabVisible(4));
          u.clicca(QStringLiteral("Annulla"));
        },
        QStringLiteral("Dettaglio specifica"));
    ASSERT_TRUE(u.cliccaCella(g, i));
    ASSERT_TRUE(u.menuContestuale(g, i, {QStringLiteral("Visualizza dettagli")}));
    ASSERT_TRUE(u.attendiRisposte()) << messaggi();
  }
}

// A line gone from the archive (another workstation deleted it while the note's grid
// still lists it): "Visualizza dettagli" says so and the detail does not open.
TEST_P(PercorsoDettaglioSpecifica, RigaMancante) {
  feenotes::ParcellaForm* f = nuovaParcellaConRiga();
  ASSERT_NE(f, nullptr) << messaggi();
  ASSERT_GT(riga, 0);
  QAbstractItemView* g = f->GridDETTAGLI;
  ASSERT_TRUE(u.cliccaCella(g, g->model()->index(0, 0)));
  esegui(QStringLiteral("DELETE FROM DETTAGLI WHERE IDUNICO = %1").arg(riga));
  ASSERT_GT(g->model()->rowCount(), 0);
  u.rispondi(QStringLiteral("OK"), QStringLiteral("ID non trovato"));
  ASSERT_TRUE(voceRighe(f, QStringLiteral("Visualizza dettagli")));
  ASSERT_TRUE(u.attendiRisposte()) << messaggi();
  EXPECT_EQ(programma->main().findChild<feenotes::DettaglioSpecificaForm*>(), nullptr);
  EXPECT_NE(u.titolo(), QStringLiteral("Dettaglio specifica"));
}

// A user who may only view the fee notes (the ninth function's digit down to 1) opens
// the detail of note 1's first line: nothing in it takes typing, a tariff chosen from
// "Tariffari" calls no calculator and a double click on the time-based fees asks
// nothing; the note keeps its lines.
TEST_P(PercorsoDettaglioSpecifica, SoloVisioneSenzaModifiche) {
  ASSERT_TRUE(accediConDiritti(QStringLiteral("LETTORE"), shared::FunzioneGestioneParcelle, true, false, false)) << messaggi();
  EXPECT_EQ(leggi(QStringLiteral("SELECT PERMESSI FROM SOGGETTI WHERE LOGIN = 'LETTORE'")), QStringLiteral("7777777717777077"));
  int chiamate = 0;
  feenotes::ingressi().tariffario = [&](int, qint64, bool, bool) { return ++chiamate, true; };
  feenotes::ParcellaForm* f = apriParcella(QStringLiteral("424,32"));
  ASSERT_NE(f, nullptr) << messaggi();
  const QString lordo = leggi(QStringLiteral("SELECT COMPENSOLORDO FROM DETTAGLI WHERE IDUNICO = 2"));
  ASSERT_TRUE(dettaglio(f, [&] {
    feenotes::DettaglioSpecificaForm* d = modulo();
    ASSERT_NE(d, nullptr);
    EXPECT_EQ(d->nIDSpecifica, 2);
    EXPECT_TRUE(d->TableDETTAGLI.isReadOnly());
    EXPECT_TRUE(d->DBTextEditCOMPENSOLORDO->isReadOnly());
    u.fotografa(QStringLiteral("dettaglio-sola-visione-") + motore());
    if (d->SpeedButtonTARIFFARI->isVisible() && d->SpeedButtonTARIFFARI->isEnabled()) {
      EXPECT_TRUE(u.menuPulsante(d->SpeedButtonTARIFFARI, {feenotes::NomeTariffario(1)}));
    }
    if (d->LabelVACAZIONE->isVisible()) {
      EXPECT_TRUE(u.doppioClic(d->LabelVACAZIONE));
    }
    u.clicca(QStringLiteral("Annulla"));
  })) << messaggi();
  EXPECT_EQ(chiamate, 0);
  EXPECT_EQ(leggi(QStringLiteral("SELECT COMPENSOLORDO FROM DETTAGLI WHERE IDUNICO = 2")), lordo);
  // Nor does "Appendi" on the toolbar add a line to the note (8 lines).
  u.falliscoSuRifiuto(false);
  u.clicca(QStringLiteral("Appendi"), programma->main().ToolBarMAIN);
  u.falliscoSuRifiuto(true);
  EXPECT_TRUE(u.attendiRisposte()) << messaggi();
  EXPECT_EQ(leggi(QStringLiteral("SELECT COUNT(*) FROM DETTAGLI WHERE PARCELLA = 1")).toInt(), 8);
}

QUORLEN_SU_OGNI_MOTORE(PercorsoDettaglioSpecifica);
