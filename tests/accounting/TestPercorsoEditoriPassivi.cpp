// The purchase editor as a person works it, on the demonstration archive and on both
// engines, through the user driver with real message boxes: "Contabilità ordinaria",
// its "Registro I.V.A. acquisti", "Appendi", the supplier picked from the registry,
// the lines typed in the grid through its editors, "Registra" with its questions and
// the payment dialog, a saved document opened again from the register. The rows they
// write are checked against figures worked out by hand; the archive's own movements
// are the base the new ones add to.
#include "PercorsoEditoriPassivi.h"
#include "AccessoConDiritti.h"
#include "RegistroIVADefinitivo.h"
#include "shared/dati/Permessi.h"

#include "accounting/editori/RiepilogoMovimentiForm.h"

#include <QCheckBox>
#include <QLabel>
#include <QTreeWidget>

namespace {

using accounting::DettaglioFatturaPassivaForm;
using accounting::RigheCostoModello;
using prova::PercorsoEditoriPassivi;
using testsupport::Utente;

// Lines: 1000.00 at 22 % fully deductible (VAT 220.00), 200.50 at 10 % half
// deductible (VAT 20.05, deductible 10.03 rounded half up from 10.025), 50.00
// excluded (E15). Taxable 1200.50, VAT 240.05 of which 230.03 deductible, total
// 1490.55, paid in full in cash at receipt. The demonstration's two purchases of
// 2018 have protocols 1 and 2: this one takes 3.
TEST_P(PercorsoEditoriPassivi, FatturaRegistrataEModificataTieneIdEProtocollo) {
  ASSERT_NE(registroAcquisti(), nullptr);
  const qint64 fornitore = alpina();
  ASSERT_GT(fornitore, 0);
  const double costi = saldoConto("03.01.01", false), iva = saldoConto("02.01.01", false), cassa = saldoConto("01.01.01", true),
               debito = saldoSoggetto(fornitore);
  const int prima = documenti();
  qint64 id = 0;
  ASSERT_NO_FATAL_FAILURE(nuovoAcquisto([&](DettaglioFatturaPassivaForm* f) {
    ASSERT_NO_FATAL_FAILURE(fatturaTipo(f));
    EXPECT_EQ(f->righe->rowCount(), 15);
    EXPECT_EQ(f->righe->data(f->righe->index(0, RigheCostoModello::Conto)).toString(), QStringLiteral("03.01.01"));
    EXPECT_EQ(f->righe->data(f->righe->index(2, RigheCostoModello::Importo)).toString(), QString());
    EXPECT_EQ(f->TextEditTOTALEDOCUMENTO->text(), QStringLiteral("1.490,55"));
    EXPECT_EQ(f->TextEditNETTOAPAGARE->text(), QStringLiteral("1.490,55"));
    EXPECT_EQ(f->LabelIVADETRAIBILE->text(), QStringLiteral("(di cui I.V.A. Detraibile = 230,03)"));
    foto(QStringLiteral("fattura-passiva-nuova"));
    ASSERT_NO_FATAL_FAILURE(registra(f));
    id = f->nResult;
  }));
  ASSERT_GT(id, 0);
  EXPECT_EQ(documenti(), prima + 1);
  EXPECT_EQ(campo(id, "NUMDOCUMENTO"), 3);
  EXPECT_EQ(cent(campo(id, "IMPONIBILE_IVA")), 1200.50);
  EXPECT_EQ(cent(campo(id, "TOTALEIVA")), 240.05);
  EXPECT_EQ(cent(campo(id, "TOTALEIVADETRAIBILE")), 230.03);
  EXPECT_EQ(cent(campo(id, "TOTALEESCLUSO")), 50);
  EXPECT_EQ(cent(campo(id, "TOTALEDOCUMENTO")), 1490.55);
  EXPECT_EQ(cent(campo(id, "IMPORTOPRIMOINCASSO")), 1490.55);
  EXPECT_EQ(cent(campo(id, "SALDO")), 0);
  const QStringList righe{"1 03.01.01 1000.00 22 220.00 100 220.00", "2 03.01.01 200.50 10 20.05 50 10.03",
                          "4 03.01.01 50.00 E15 0.00 100 0.00"};
  EXPECT_EQ(righeDettagli(id), righe);
  // 10 at 200.50, its non-deductible part, 22 at 1000.00, E15.
  EXPECT_EQ(riepiloghi(id), 4);
  // Costs carry the non-deductible VAT: 1250.50 + 10.02; the deductible VAT on its
  // account; the cash pays the total; the supplier is left as it was.
  EXPECT_EQ(cent(saldoConto("03.01.01", false) - costi), 1260.52);
  EXPECT_EQ(cent(saldoConto("02.01.01", false) - iva), 230.03);
  EXPECT_EQ(cent(saldoConto("01.01.01", true) - cassa), 1490.55);
  EXPECT_EQ(saldoSoggetto(fornitore), debito);
  bilanciati();

  // Linked to a protocol entry, then opened from the register and saved again unchanged.
  ASSERT_TRUE(dati().execute(QStringLiteral("UPDATE FATTURE SET PROTOCOLLO = 'IN-2018-000007' WHERE IDUNICO = ?"), {id}));
  ASSERT_TRUE(u.clicca(QStringLiteral("Registro I.V.A. acquisti")));
  ASSERT_NO_FATAL_FAILURE(apriDalRegistro(QStringLiteral("1.200,50"), [&](DettaglioFatturaPassivaForm* g) {
    EXPECT_EQ(g->ButtonOK->text(), QStringLiteral("Modifica"));
    EXPECT_EQ(g->ButtonANNULLA->text(), QStringLiteral("Chiudi"));
    EXPECT_EQ(g->ButtonEditPROTOCOLLO->text(), QStringLiteral("IN-2018-000007"));
    EXPECT_EQ(g->righe->rowCount(), 15);
    u.rispondi(QStringLiteral("Sì"), QStringLiteral("Verranno apportate modifiche anche al registro dei movimenti"));
    ASSERT_NO_FATAL_FAILURE(registra(g));
    EXPECT_EQ(g->nResult, id);
  }));
  EXPECT_EQ(documenti(), prima + 1);
  EXPECT_EQ(campo(id, "NUMDOCUMENTO"), 3);
  EXPECT_EQ(valore(QStringLiteral("SELECT PROTOCOLLO FROM FATTURE WHERE IDUNICO = ?"), {id}).toString(),
            QStringLiteral("IN-2018-000007"));
  // The lines come back one a row, so the third takes the third position.
  EXPECT_EQ(righeDettagli(id), (QStringList{righe.at(0), righe.at(1), "3 03.01.01 50.00 E15 0.00 100 0.00"}));
  EXPECT_EQ(riepiloghi(id), 4);
  EXPECT_EQ(cent(saldoConto("03.01.01", false) - costi), 1260.52);
  EXPECT_EQ(cent(saldoConto("01.01.01", true) - cassa), 1490.55);
  bilanciati();
}

// The document's date typed without separators over the filled one, and amounts typed
// over filled cells: 704,50 at 22 % (VAT 154,99) and 1.220,00 excluded.
TEST_P(PercorsoEditoriPassivi, DataEImportiDigitatiSopraICampiPieni) {
  ASSERT_NE(registroAcquisti(), nullptr);
  qint64 id = 0;
  ASSERT_NO_FATAL_FAILURE(nuovoAcquisto([&](DettaglioFatturaPassivaForm* f) {
    ASSERT_NO_FATAL_FAILURE(fatturaTipo(f));
    const qsizetype visti = u.messaggi().size();
    ASSERT_TRUE(u.compila(f->DateEditDATAFATTURAPASSIVA, QStringLiteral("05052018")));
    EXPECT_EQ(f->DateEditDATAFATTURAPASSIVA->text(), QStringLiteral("05/05/2018"));
    ASSERT_NO_FATAL_FAILURE(riga(f, 0, "030101", "704.50", "22", "100"));
    ASSERT_NO_FATAL_FAILURE(riga(f, 3, "030101", "1.220,00", "E15", "100"));
    EXPECT_EQ(u.messaggi().size(), visti) << detti(visti).join(QLatin1Char('|')).toStdString();
    ASSERT_NO_FATAL_FAILURE(registra(f));
    id = f->nResult;
  }));
  ASSERT_GT(id, 0);
  EXPECT_EQ(valore(QStringLiteral("SELECT DATAFATTURAPASSIVA FROM FATTURE WHERE IDUNICO = ?"), {id}).toDate(), QDate(2018, 5, 5));
  EXPECT_EQ(righeDettagli(id), (QStringList{"1 03.01.01 704.50 22 154.99 100 154.99", "2 03.01.01 200.50 10 20.05 50 10.03",
                                            "4 03.01.01 1220.00 E15 0.00 100 0.00"}));
}

// The refusals and questions of "Registra", in the accounting year 2018: each answer
// given on the real box by its button.
TEST_P(PercorsoEditoriPassivi, RifiutiEDomandeDiRegistra) {
  ASSERT_NE(registroAcquisti(), nullptr);
  struct Caso {
    const char* nome;
    const char* data;
    const char* dataDocumento;
    const char* importo;
    QStringList risposte;
    Pagamento pagamento;
    bool salvato;
    double pagato, saldo;
    const char* messaggio;
  } casi[] = {
      {"anno precedente", "31/12/2017", "", "100", {"OK"}, Pagamento::NessunDialogo, false, 0, 0,
       "Data non valida. Inserire una data valida per l'anno contabile 2018."},
      {"documento dopo la registrazione", "01/03/2018", "02/03/2018", "100", {"OK"}, Pagamento::NessunDialogo, false, 0, 0,
       "Attenzione la data del documento è successiva alla data di registrazione. Impossibile proseguire con l'operazione "
       "di registrazione."},
      {"importo zero, No", "01/03/2018", "", "0", {"No"}, Pagamento::NessunDialogo, false, 0, 0,
       "L'importo della fattura è pari a zero. Si desidera proseguire con la registrazione?"},
      {"importo zero, Sì", "01/03/2018", "", "0", {"Sì"}, Pagamento::NessunDialogo, true, 0, 0,
       "L'importo della fattura è pari a zero. Si desidera proseguire con la registrazione?"},
      {"netto negativo", "01/03/2018", "", "-100", {"OK"}, Pagamento::NessunDialogo, true, -122, 0,
       "Registrare la fattura con importo negativo?"},
      {"netto negativo annullato", "01/03/2018", "", "-100", {"Annulla"}, Pagamento::NessunDialogo, false, 0, 0,
       "Registrare la fattura con importo negativo?"},
      {"pagamento non effettuato", "01/03/2018", "", "100", {}, Pagamento::SenzaPagamento, true, 0, 122, nullptr},
      {"dialogo annullato", "01/03/2018", "", "100", {}, Pagamento::Annulla, false, 0, 0, nullptr},
  };
  for (const Caso& c : casi) {
    SCOPED_TRACE(c.nome);
    const int prima = documenti();
    qint64 id = 0;
    ASSERT_NO_FATAL_FAILURE(nuovoAcquisto([&](DettaglioFatturaPassivaForm* f) {
      ASSERT_NO_FATAL_FAILURE(fornitore(f, QStringLiteral("TELEFONIA")));
      ASSERT_TRUE(u.compila(f->DateEditDATA, QLatin1String(c.data)));
      if (*c.dataDocumento) {
        ASSERT_TRUE(u.compila(f->DateEditDATAFATTURAPASSIVA, QLatin1String(c.dataDocumento)));
      }
      if (QByteArray(c.importo) != "0") {
        ASSERT_NO_FATAL_FAILURE(riga(f, 0, "03.01.01", c.importo, "22", "100"));
      }
      const qsizetype visti = u.messaggi().size();
      for (const QString& r : c.risposte) u.rispondi(r);
      ASSERT_NO_FATAL_FAILURE(registra(f, c.pagamento));
      if (c.messaggio) {
        ASSERT_FALSE(detti(visti).isEmpty());
        EXPECT_EQ(detti(visti).first(), QString::fromUtf8(c.messaggio));
      }
      id = f->nResult;
    }));
    EXPECT_EQ(documenti(), prima + (c.salvato ? 1 : 0));
    if (!c.salvato) {
      EXPECT_EQ(id, 0);
      continue;
    }
    ASSERT_GT(id, 0);
    EXPECT_EQ(cent(campo(id, "IMPORTOPRIMOINCASSO")), c.pagato);
    EXPECT_EQ(cent(campo(id, "SALDO")), c.saldo);
    if (c.pagamento == Pagamento::SenzaPagamento) {
      EXPECT_TRUE(valore(QStringLiteral("SELECT CONTOPRIMOINCASSO FROM FATTURE WHERE IDUNICO = ?"), {id}).toString().isEmpty());
    }
    bilanciati();
  }
}

TEST_P(PercorsoEditoriPassivi, ReverseChargeRifiutatoOAnnullatoNonSalvaNulla) {
  ASSERT_NE(registroAcquisti(), nullptr);
  const int prima = documenti();
  for (const bool annullaPagamento : {false, true}) {
    SCOPED_TRACE(annullaPagamento ? "pagamento annullato" : "domanda rifiutata");
    ASSERT_NO_FATAL_FAILURE(nuovoAcquisto([&](DettaglioFatturaPassivaForm* f) {
      ASSERT_NO_FATAL_FAILURE(fornitore(f, QStringLiteral("TELEFONIA")));
      ASSERT_TRUE(u.compila(f->DateEditDATA, QStringLiteral("01/03/2018")));
      ASSERT_NO_FATAL_FAILURE(riga(f, 0, "03.01.01", "1000", "22", "100"));
      ASSERT_TRUE(u.clicca(f->CheckBoxREVERSECHARGE));
      ASSERT_TRUE(f->CheckBoxREVERSECHARGE->isChecked());
      const qsizetype visti = u.messaggi().size();
      u.rispondi(annullaPagamento ? QStringLiteral("Sì") : QStringLiteral("No"));
      ASSERT_NO_FATAL_FAILURE(registra(f, annullaPagamento ? Pagamento::Annulla : Pagamento::NessunDialogo));
      ASSERT_FALSE(detti(visti).isEmpty());
      EXPECT_TRUE(detti(visti).first().startsWith(
          QStringLiteral("Attenzione, è stata richiesta la registrazione di una fattura in reverse charge")));
    }));
    EXPECT_EQ(documenti(), prima);
  }
}

// A document printed on the definitive register can only be paid: 490,55 of its
// 1.490,55, leaving 1.000,00. The register is printed from "Stampe" as final.
TEST_P(PercorsoEditoriPassivi, DocumentoNelRegistroSoloPagabile) {
  ASSERT_NE(registroAcquisti(), nullptr);
  qint64 id = 0;
  ASSERT_NO_FATAL_FAILURE(nuovoAcquisto([&](DettaglioFatturaPassivaForm* f) {
    ASSERT_NO_FATAL_FAILURE(fatturaTipo(f));
    ASSERT_NO_FATAL_FAILURE(registra(f, Pagamento::SenzaPagamento));
    id = f->nResult;
  }));
  ASSERT_GT(id, 0);
  const double cassa = saldoConto("01.01.01", true);
  ASSERT_TRUE(prova::StampaRegistroIVADefinitiva(u, QStringLiteral("Stampa registro I.V.A. fatture di acquisto ...")))
      << u.messaggi().join(QLatin1Char('|')).toStdString();
  ASSERT_NE(campo(id, "STAMPATAREGISTRO"), 0);
  ASSERT_TRUE(u.clicca(QStringLiteral("Registro I.V.A. acquisti")));
  ASSERT_NO_FATAL_FAILURE(apriDalRegistro(QStringLiteral("1.200,50"), [&](DettaglioFatturaPassivaForm* g) {
    EXPECT_TRUE(g->windowTitle().endsWith(QStringLiteral(" [NON MODIFICABILE]")));
    EXPECT_FALSE(g->ButtonOK->isEnabled());
    EXPECT_FALSE(g->righe->flags(g->righe->index(0, RigheCostoModello::Importo)) & Qt::ItemIsEditable);
    ASSERT_TRUE(g->ButtonPAGAMENTO->isVisible());
    foto(QStringLiteral("fattura-passiva-non-modificabile"));
    // A double click on the protocol number changes nothing.
    ASSERT_TRUE(u.doppioClic(g->TextEditNUMDOCUMENTO));
    EXPECT_EQ(g->TextEditNUMDOCUMENTO->text(), QStringLiteral("3"));
    u.quandoAppare(
        [this] {
          ASSERT_TRUE(u.compila(QStringLiteral("Importo pagato:"), QStringLiteral("490,55")));
          ASSERT_TRUE(u.clicca(QStringLiteral("Conferma")));
        },
        QStringLiteral("Pagamento fattura passiva"));
    ASSERT_TRUE(u.clicca(g->ButtonPAGAMENTO));
    ASSERT_TRUE(u.attendiRisposte()) << u.messaggi().join(QLatin1Char('|')).toStdString();
    EXPECT_EQ(g->nResult, id);
  }));
  EXPECT_EQ(cent(campo(id, "SALDO")), 1000);
  EXPECT_EQ(cent(saldoConto("01.01.01", true) - cassa), 490.55);
  bilanciati();
}

// Registering asks for the rights of fee notes and of the accounts, both to change. A
// user made in "Gestione utenti" who may only look at fee notes (function 9) writes a
// purchase in the register, and "Registra" says so.
TEST_P(PercorsoEditoriPassivi, SenzaDirittiNonSalva) {
  ASSERT_TRUE(prova::AccediConDiritti(u, programma->main(), QStringLiteral("LUCA"), shared::FunzioneGestioneParcelle, true,
                                      false, false))
      << u.messaggi().join(QLatin1Char('|')).toStdString();
  ASSERT_NE(registroAcquisti(), nullptr);
  const int prima = documenti();
  ASSERT_NO_FATAL_FAILURE(nuovoAcquisto([&](DettaglioFatturaPassivaForm* f) {
    ASSERT_NO_FATAL_FAILURE(fatturaTipo(f));
    const qsizetype visti = u.messaggi().size();
    u.rispondi(QStringLiteral("OK"));
    ASSERT_NO_FATAL_FAILURE(registra(f, Pagamento::NessunDialogo));
    EXPECT_EQ(detti(visti), QStringList{QStringLiteral("L'utente corrente non è abilitato alla registrazione contabile dei documenti.")});
  }));
  EXPECT_EQ(documenti(), prima);
}

// Cash book: taxable 1000, VAT 220 of which 20 non-deductible, paid in cash. The
// mode is the toolbar's "Prima nota"; the supplier's editor there has no lines.
// Booked in the cash book only, the document has no journal entries to show.
TEST_P(PercorsoEditoriPassivi, PrimaNotaTotaliDigitati) {
  ASSERT_TRUE(registroAcquistiInPrimaNota());
  qint64 id = 0;
  ASSERT_NO_FATAL_FAILURE(nuovoAcquisto([&](DettaglioFatturaPassivaForm* f) {
    EXPECT_EQ(f->GridDETTAGLIOFATTURAPASSIVA, nullptr);
    ASSERT_NO_FATAL_FAILURE(fornitore(f, QStringLiteral("TELEFONIA")));
    ASSERT_TRUE(u.compila(f->DateEditDATA, QStringLiteral("02/04/2018")));
    ASSERT_TRUE(u.compila(QStringLiteral("Totale imponibile:"), QStringLiteral("1000")));
    ASSERT_TRUE(u.compila(QStringLiteral("Totale IVA:"), QStringLiteral("220")));
    ASSERT_TRUE(u.compila(QStringLiteral("(di cui indetraibile):"), QStringLiteral("20")));
    EXPECT_EQ(f->TextEditTOTALEDOCUMENTO->text(), QStringLiteral("1.220,00"));
    foto(QStringLiteral("fattura-passiva-prima-nota"));
    ASSERT_NO_FATAL_FAILURE(registra(f));
    id = f->nResult;
  }));
  ASSERT_GT(id, 0);
  EXPECT_EQ(valore(QStringLiteral("SELECT COUNT(*) FROM RIEPILOGOIVA WHERE CODPARCELLA = ?"), {id}).toInt(), 1);
  EXPECT_EQ(cent(valore(QStringLiteral("SELECT IMPONIBILE FROM RIEPILOGOIVA WHERE CODPARCELLA = ?"), {id}).toDouble()), 1000);
  EXPECT_EQ(cent(valore(QStringLiteral("SELECT IMPORTOIVA FROM RIEPILOGOIVA WHERE CODPARCELLA = ?"), {id}).toDouble()), 220);
  EXPECT_EQ(cent(valore(QStringLiteral("SELECT IMPORTOIVADETRAIBILE FROM RIEPILOGOIVA WHERE CODPARCELLA = ?"), {id}).toDouble()), 200);
  EXPECT_EQ(valore(QStringLiteral("SELECT CODICEIVA FROM RIEPILOGOIVA WHERE CODPARCELLA = ?"), {id}).toString(), QString());
  EXPECT_EQ(cent(campo(id, "TOTALEIVADETRAIBILE")), 200);
  EXPECT_EQ(valore(QStringLiteral("SELECT COUNT(*) FROM PRIMANOTA WHERE IDFATTURA = ?"), {id}).toInt(), 1);
  EXPECT_EQ(cent(valore(QStringLiteral("SELECT CASSA FROM PRIMANOTA WHERE IDFATTURA = ?"), {id}).toDouble()), -1220);
  // Back in double entry the document has no journal entries: its movements' summary
  // from the purchases register shows none and offers no change.
  ASSERT_EQ(valore(QStringLiteral("SELECT COUNT(*) FROM MOVIMENTI WHERE IDFATTURA = ?"), {id}).toInt(), 0);
  ASSERT_TRUE(u.clicca(QStringLiteral("Contabilità ordinaria"), programma->main().findChild<QWidget*>(QStringLiteral("ToolBarMAIN"))));
  ASSERT_TRUE(testsupport::attendiFinche([&] { return !valore(QStringLiteral("SELECT PRIMANOTA FROM PARAMETRI")).toBool(); }));
  ASSERT_TRUE(u.clicca(QStringLiteral("Contabilità ordinaria"), u.senzaTesto(QStringLiteral("NavBarMAIN"))));
  ASSERT_TRUE(u.clicca(QStringLiteral("Registro I.V.A. acquisti")));
  QAbstractItemView* registro = u.griglia(QStringLiteral("Imponibile"));
  ASSERT_NE(registro, nullptr);
  const QModelIndex documento = u.cella(registro, QStringLiteral("Imponibile"), QStringLiteral("1.000,00"));
  ASSERT_TRUE(documento.isValid());
  bool visto = false;
  u.quandoAppare(
      [&] {
        auto* f = qobject_cast<accounting::RiepilogoMovimentiForm*>(u.finestra());
        ASSERT_NE(f, nullptr) << u.titolo().toStdString();
        visto = true;
        EXPECT_EQ(f->TreeListMOVIMENTI->topLevelItemCount(), 0);
        EXPECT_FALSE(f->ModificaMovimento->isVisible());
        u.clicca(QStringLiteral("Chiudi"));
      },
      QStringLiteral("Riepilogo movimenti contabili"));
  ASSERT_TRUE(u.menuContestuale(registro, documento, {QStringLiteral("Visualizza movimenti contabili ...")}));
  ASSERT_TRUE(u.attendiRisposte()) << u.messaggi().join(QLatin1Char('|')).toStdString();
  EXPECT_TRUE(visto);
}

INSTANTIATE_TEST_SUITE_P(Motori, PercorsoEditoriPassivi, ::testing::ValuesIn(testsupport::Motori()), testsupport::NomeMotore());

}  // namespace
