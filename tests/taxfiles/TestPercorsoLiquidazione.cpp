// The periodic VAT settlement communication as a studio sends it, on the
// demonstration archive and on both engines, through the user driver with real
// message boxes: sign in, Strumenti -> "Comunicazione liquidazioni periodiche I.V.A.
// ...", the fourth quarter of 2018 computed from the archive, bad input typed into the
// real editors, amounts typed by hand, "Fine", and the IVP18 file read back against
// the agency's schema. Without the accounting right the entry only says so.
#include "PercorsoComunicazioni.h"

#include "digitazione/AccessoConDiritti.h"
#include "shared/dati/Permessi.h"

#include "platform/xml/Documento.h"
#include "platform/xml/ErroreXml.h"
#include "platform/xml/Schema.h"
#include "shared/dati/Globali.h"
#include "shared/dati/Numeri.h"
#include "shell/MainForm.h"
#include "support/Attesa.h"
#include "support/Utente.h"
#include "taxfiles/InvioLiquidazioneIVAForm.h"

#include <QAction>
#include <QApplication>
#include <QCheckBox>
#include <QComboBox>
#include <QDir>
#include <QGroupBox>
#include <QLineEdit>
#include <QMenu>
#include <QTableWidget>

// Readable texts in the failure messages.
inline void PrintTo(const QString& s, std::ostream* os) { *os << '"' << s.toStdString() << '"'; }

using namespace primogiorno;

namespace {

const QString kSchemaIVP = QStringLiteral(QUORLEN_SOURCE_DIR "/../shared/data/agenzia/ivp18/ivp/2018/fornituraIvp_2018_v1.xsd");
const QString kVoce = QStringLiteral("Comunicazione liquidazioni periodiche I.V.A. ...");

class PercorsoLiquidazione : public PercorsoUtente {
 protected:
  PercorsoLiquidazione() : PercorsoUtente("liquidazione-") {}
  void conIlWizard(const std::function<void(taxfiles::InvioLiquidazioneIVAForm*)>& guida) {
    conIlForm<taxfiles::InvioLiquidazioneIVAForm>(kVoce, QStringLiteral("Annulla"), guida);
  }
  static QString testo(QWidget* w, const char* nome) {
    auto* e = w->findChild<QLineEdit*>(QLatin1String(nome));
    return e ? e->text() : QStringLiteral("<manca %1>").arg(QLatin1String(nome));
  }
  static double campo(taxfiles::InvioLiquidazioneIVAForm* w, const char* nome) {
    return shared::Arrotonda(2, w->liquidazione().tabella().value(QLatin1String(nome)).toDouble());
  }
  // A wizard button clicked, with a refusal that says `atteso` answered "OK".
  void rifiutaPulsante(QAbstractButton* b, const QString& atteso) {
    u.rispondi(QStringLiteral("OK"), atteso);
    ASSERT_TRUE(u.clicca(b));
    ASSERT_TRUE(u.attendiRisposte()) << messaggi();
    EXPECT_EQ(ultimoMessaggio(), atteso);
  }
  // A typed value refused by a box that says exactly `atteso`.
  void rifiutatoEsatto(QWidget* w, const char* nome, const QString& testo, const QString& atteso) {
    ASSERT_NO_FATAL_FAILURE(rifiutato(w, nome, testo, atteso));
    EXPECT_EQ(ultimoMessaggio(), atteso);
  }
};

TEST_P(PercorsoLiquidazione, QuartoTrimestreDalMenuAlFile) {
  shell::MainForm& f = entra();
  ASSERT_FALSE(HasFatalFailure());
  QAction* voce = f.comando(QStringLiteral("btnLiquidazioneIVAXML"));
  ASSERT_NE(voce, nullptr);
  EXPECT_TRUE(voce->isVisible() && voce->isEnabled());
  EXPECT_EQ(voce->text(), QStringLiteral("Comunicazione liquidazioni periodiche I.V.A. ... "));
  EXPECT_TRUE(f.siSTRUMENTI->actions().contains(voce));
  EXPECT_FALSE(f.siSTAMPE->actions().contains(voce));
  const QString cartella = shared::TempPath;
  QString file;
  conIlWizard([&](taxfiles::InvioLiquidazioneIVAForm* w) {
    EXPECT_EQ(w->ComboTRIMESTRI->currentText(), QStringLiteral("Terzo"));
    EXPECT_EQ(testo(w, "EditANNOIMPOSTA"), QStringLiteral("2018"));
    // Interest is for the first three quarters: the fourth clears and disables the box.
    ASSERT_TRUE(u.clicca(w->CheckBoxINTERESSI));
    EXPECT_TRUE(w->CheckBoxINTERESSI->isChecked());
    // The rate refuses a text and a rate above 100, each with its message.
    ASSERT_NO_FATAL_FAILURE(rifiutato(w, "EditTASSO", QStringLiteral("uno")));
    ASSERT_NO_FATAL_FAILURE(rifiutatoEsatto(w, "EditTASSO", QStringLiteral("150"), QStringLiteral("Il tasso degli interessi va da 0 a 100.")));
    const qsizetype visti = u.messaggi().size();
    ASSERT_NO_FATAL_FAILURE(scrivi(w, "EditTASSO", QStringLiteral("2,5")));
    ASSERT_TRUE(u.scegli(w->ComboTRIMESTRI, QStringLiteral("Quarto")));
    EXPECT_FALSE(w->CheckBoxINTERESSI->isChecked());
    EXPECT_FALSE(w->CheckBoxINTERESSI->isEnabled());
    foto("pagina1");
    // A date that does not exist is refused, the intermediary then unticked.
    ASSERT_TRUE(u.clicca(w->CheckBoxINTERMEDIARIO));
    ASSERT_TRUE(w->GroupINTERMEDIARIO->isEnabled());
    ASSERT_NO_FATAL_FAILURE(rifiutatoEsatto(w, "EditDATAIMPEGNO", QStringLiteral("31/02/2019"),
                                            QStringLiteral("«31/02/2019» non è una data valida: scrivere giorno, mese e anno (gg/mm/aaaa).")));
    ASSERT_NO_FATAL_FAILURE(scrivi(w, "EditDATAIMPEGNO", QStringLiteral("15/01/2019")));
    EXPECT_EQ(u.messaggi().size(), visti + 1) << messaggi();
    ASSERT_TRUE(u.clicca(w->CheckBoxINTERMEDIARIO));
    EXPECT_FALSE(w->CheckBoxINTERMEDIARIO->isChecked());
    // A natural person's tax code of 11 characters: refused, the wizard stays.
    const QString cf = testo(w, "EditCONTRIBUENTECODFIS");
    ASSERT_NO_FATAL_FAILURE(scrivi(w, "EditCONTRIBUENTECODFIS", QStringLiteral("04812030965")));
    ASSERT_NO_FATAL_FAILURE(rifiutaPulsante(w->button(QWizard::NextButton), QStringLiteral("Codice fiscale del contribuente non corretto.")));
    EXPECT_EQ(w->currentId(), 0);
    ASSERT_NO_FATAL_FAILURE(scrivi(w, "EditCONTRIBUENTECODFIS", cf));
    if (testo(w, "EditCONTRIBUENTEPIVA").isEmpty()) {
      ASSERT_NO_FATAL_FAILURE(rifiutaPulsante(w->button(QWizard::NextButton), QStringLiteral("Indicare la partita IVA del contribuente.")));
      ASSERT_NO_FATAL_FAILURE(scrivi(w, "EditCONTRIBUENTEPIVA", QStringLiteral("04812030965")));
    }
    ASSERT_TRUE(u.clicca(w->button(QWizard::NextButton)));
    ASSERT_EQ(w->currentId(), 1) << messaggi();
    // The demonstration archive's fourth quarter, as the settlement print gives it.
    EXPECT_EQ(testo(w, "EditTOTOPERAZIONIATTIVE"), QStringLiteral("932,52"));
    EXPECT_EQ(testo(w, "EditIVAESIGIBILE"), QStringLiteral("196,35"));
    EXPECT_EQ(testo(w, "EditTOTOPERAZIONIPASSIVE"), QStringLiteral("182,13"));
    EXPECT_EQ(testo(w, "EditIVADETRATTA"), QStringLiteral("40,07"));
    EXPECT_EQ(testo(w, "EditIVADOVUTA"), QStringLiteral("156,28"));
    EXPECT_EQ(testo(w, "EditIMPORTODAVERSARE"), QStringLiteral("156,28"));
    EXPECT_TRUE(w->GridPERIODI->isColumnHidden(1));
    EXPECT_EQ(w->GridPERIODI->item(0, 0)->text(), QStringLiteral("Quarto trimestre"));
    // Above its maximum, a text for an amount: refused with the stored value kept.
    ASSERT_NO_FATAL_FAILURE(rifiutatoEsatto(w, "EditDEBITOPREC", QStringLiteral("30"), QStringLiteral("L'importo non può superare 25,82.")));
    EXPECT_EQ(campo(w, "DEBITOPREC"), 0.0);
    ASSERT_NO_FATAL_FAILURE(scrivi(w, "EditDEBITOPREC", QStringLiteral("10")));
    EXPECT_EQ(campo(w, "IMPORTODAVERSARE"), 166.28);
    ASSERT_NO_FATAL_FAILURE(rifiutato(w, "EditCREDITIIMPOSTA", QStringLiteral("cento")));
    EXPECT_EQ(campo(w, "CREDITIIMPOSTA"), 0.0);
    ASSERT_NO_FATAL_FAILURE(rifiutatoEsatto(w, "EditCREDITIIMPOSTA", QStringLiteral("200"), QStringLiteral("L'importo non può superare 166,28.")));
    const qsizetype prima = u.messaggi().size();
    ASSERT_NO_FATAL_FAILURE(scrivi(w, "EditCREDITIIMPOSTA", QStringLiteral("100")));
    EXPECT_EQ(campo(w, "IMPORTODAVERSARE"), 66.28);
    // A filled amount entered again and left keeps its value.
    ASSERT_TRUE(u.clicca(w->findChild<QLineEdit*>(QStringLiteral("EditCREDITIIMPOSTA"))));
    ASSERT_TRUE(u.premi(Qt::Key_Tab));
    EXPECT_EQ(campo(w, "CREDITIIMPOSTA"), 100.0);
    EXPECT_EQ(testo(w, "EditCREDITIIMPOSTA"), QStringLiteral("100,00"));
    EXPECT_EQ(testo(w, "EditIMPORTODAVERSARE"), QStringLiteral("66,28"));
    EXPECT_EQ(u.messaggi().size(), prima) << messaggi();
    foto("pagina2");
    u.rispondi(QStringLiteral("OK"), QStringLiteral("è stato creato in"));
    ASSERT_TRUE(u.clicca(w->button(QWizard::FinishButton)));
    ASSERT_TRUE(u.attendiRisposte()) << messaggi();
    file = w->cFileCreato;
    EXPECT_EQ(u.messaggi().size(), prima + 1) << messaggi();
  });
  ASSERT_FALSE(HasFatalFailure());
  ASSERT_FALSE(file.isEmpty()) << messaggi();
  EXPECT_EQ(QFileInfo(file).fileName(), QStringLiteral("IT") + QStringLiteral("BRTMRC68E14E463R_LI_12204.xml"));
  EXPECT_EQ(QFileInfo(file).absolutePath(), QDir(cartella).absolutePath());
  EXPECT_EQ(ultimoMessaggio(), QStringLiteral("Il file ") + QFileInfo(file).fileName() + QStringLiteral(" è stato creato in ") +
                                   QDir::toNativeSeparators(QFileInfo(file).absolutePath() + QLatin1Char('/')) +
                                   QLatin1Char('.'));
  xml::Schema s;
  ASSERT_TRUE(s.carica(kSchemaIVP));
  QList<xml::ErroreXml> errori;
  EXPECT_TRUE(s.validaFile(file, &errori)) << (errori.isEmpty() ? std::string() : errori.first().testo().toStdString());
  xml::Documento d;
  ASSERT_TRUE(d.caricaFile(file));
  const xml::Nodo m = d.radice().trova(QStringLiteral("Comunicazione/DatiContabili/Modulo"));
  EXPECT_EQ(m.testoDi(QStringLiteral("Trimestre")), QStringLiteral("4"));
  EXPECT_EQ(m.testoDi(QStringLiteral("TotaleOperazioniAttive")), QStringLiteral("932,52"));
  EXPECT_EQ(m.testoDi(QStringLiteral("IvaEsigibile")), QStringLiteral("196,35"));
  EXPECT_EQ(m.testoDi(QStringLiteral("IvaDetratta")), QStringLiteral("40,07"));
  EXPECT_EQ(m.testoDi(QStringLiteral("DebitoPrecedente")), QStringLiteral("10,00"));
  EXPECT_EQ(m.testoDi(QStringLiteral("CreditiImposta")), QStringLiteral("100,00"));
  EXPECT_EQ(m.testoDi(QStringLiteral("ImportoDaVersare")), QStringLiteral("66,28"));
  EXPECT_FALSE(d.radice().trova(QStringLiteral("Comunicazione/Frontespizio/CFIntermediario")).valido());
}

// With the purchase option the invoice its supplier dated 13/09/2018 (86,00 and 18,92)
// drops out of the fourth quarter, leaving the one of 03/10/2018 (96,13 and 21,15); three months make three rows and "Indietro" keeps the first alone.
TEST_P(PercorsoLiquidazione, OpzioneAcquistiEMesi) {
  entra();
  ASSERT_FALSE(HasFatalFailure());
  conIlWizard([&](taxfiles::InvioLiquidazioneIVAForm* w) {
    if (testo(w, "EditCONTRIBUENTEPIVA").isEmpty()) {
      ASSERT_NO_FATAL_FAILURE(scrivi(w, "EditCONTRIBUENTEPIVA", QStringLiteral("04812030965")));
    }
    ASSERT_TRUE(u.scegli(w->ComboTRIMESTRI, QStringLiteral("Quarto")));
    ASSERT_TRUE(u.clicca(w->CheckBoxPASSIVE));
    ASSERT_TRUE(u.clicca(w->button(QWizard::NextButton)));
    ASSERT_EQ(w->currentId(), 1) << messaggi();
    EXPECT_EQ(testo(w, "EditTOTOPERAZIONIPASSIVE"), QStringLiteral("96,13"));
    EXPECT_EQ(testo(w, "EditIVADETRATTA"), QStringLiteral("21,15"));
    EXPECT_EQ(testo(w, "EditIVADOVUTA"), QStringLiteral("175,20"));
    ASSERT_TRUE(u.clicca(w->button(QWizard::BackButton)));
    ASSERT_EQ(w->currentId(), 0);
    ASSERT_TRUE(u.scegli(w->ComboTIPOLOGIA, QStringLiteral("MENSILE")));
    ASSERT_TRUE(u.scegli(w->ComboTRIMESTRIMESE, QStringLiteral("Quarto")));
    for (int m : {10, 11, 12}) ASSERT_TRUE(u.clicca(w->CheckBoxMESI[m - 1])) << m;
    EXPECT_EQ(w->MesiSelezionati(), (QStringList{QStringLiteral("10"), QStringLiteral("11"), QStringLiteral("12")}));
    ASSERT_TRUE(u.clicca(w->button(QWizard::NextButton)));
    ASSERT_EQ(w->currentId(), 1) << messaggi();
    ASSERT_EQ(w->GridPERIODI->rowCount(), 3);
    EXPECT_EQ(w->GridPERIODI->item(2, 1)->text(), QStringLiteral("Dicembre"));
    EXPECT_FALSE(w->GridPERIODI->isColumnHidden(1));
    foto("mesi");
    ASSERT_TRUE(u.clicca(w->button(QWizard::BackButton)));
    EXPECT_EQ(w->liquidazione().tabella().recordCount(), 1);
    // Changing the quarter clears the ticked months.
    ASSERT_TRUE(u.scegli(w->ComboTRIMESTRIMESE, QStringLiteral("Terzo")));
    EXPECT_TRUE(w->MesiSelezionati().isEmpty());
    ASSERT_TRUE(u.clicca(w->button(QWizard::CancelButton)));
  });
}

// A user the administrator makes without the accounting right: the entry only says so.
TEST_P(PercorsoLiquidazione, SenzaDirittoContabileSoloIlMessaggio) {
  shell::MainForm& f = entra();
  ASSERT_FALSE(HasFatalFailure());
  ASSERT_TRUE(prova::AccediConDiritti(u, f, QStringLiteral("SENZACONTABILITA"), shared::FunzioneGestioneContabilita, false,
                                      false, false))
      << messaggi();
  u.rispondi(QStringLiteral("OK"), QStringLiteral("Non si dispongono i diritti di accesso per la funzione selezionata"));
  ASSERT_TRUE(u.menu({QStringLiteral("Strumenti"), kVoce}));
  ASSERT_TRUE(u.attendiRisposte()) << messaggi();
  EXPECT_EQ(ultimoMessaggio(), QStringLiteral("Non si dispongono i diritti di accesso per la funzione selezionata."));
  EXPECT_EQ(QApplication::activeModalWidget(), nullptr);
}

INSTANTIATE_TEST_SUITE_P(Motori, PercorsoLiquidazione, ::testing::ValuesIn(testsupport::Motori()), testsupport::NomeMotore());

}  // namespace
