// The definitive print: number and booking in one transaction, from the print
// dialog worked through the user driver (real boxes answered by their buttons), the typed number, two workstations at once; the
// direct print of a model table.
#include "ProvaStampa.h"

#include "feenotes/Numerazione.h"
#include "printing/GestioneModelli.h"
#include "printing/StampaDefinitiva.h"
#include "printing/StampaParcella.h"
#include "shared/dati/FileSistema.h"
#include "shared/servizi/ServiziAree.h"
#include "shared/servizi/ServiziStampe.h"

#include <QApplication>
#include <QCheckBox>
#include <QLineEdit>
#include <QListWidget>
#include <QMessageBox>
#include <QPointer>
#include <QSpinBox>
#include <QUrl>
#include <cstdio>

using namespace printing;
using prova::cent;

namespace {

// The second workstation: prints its document definitively on the proposed number when told to.
QUORLEN_ROUTINE_FIGLIO(Registra) {
  const qint64 documento = qEnvironmentVariable("QUORLEN_FIGLIO_STAMPA").toLongLong();
  ASSERT_GT(documento, 0) << "QUORLEN_FIGLIO_STAMPA";
  db::Session s(QStringLiteral("SecondaPostazione"));
  QString e;
  ASSERT_TRUE(testsupport::apriArchivioDelPadre(s, &e)) << e.toStdString();
  shared::ServiziAree::stampe().registraEmissione = feenotes::RegistraEmissioneStampa;
  std::printf("PRONTO\n");
  std::fflush(stdout);
  char via[8];
  ASSERT_NE(std::fgets(via, sizeof via, stdin), nullptr);
  DatiRegistrazione r;
  r.documento = documento;
  r.tipoDocumento = QStringLiteral("Parcella emessa");
  qint64 numero = 0;
  ASSERT_TRUE(RegistraDocumento(s, r, &numero, &e)) << e.toStdString();
  std::printf("NUMERO %lld\n", numero);
}

class StampaDefinitiva : public prova::DialogoStampa {
 protected:
  void SetUp() override {
    DialogoStampa::SetUp();
    if (HasFatalFailure() || IsSkipped()) return;
    shared::ServiziAree::stampe().registraEmissione = feenotes::RegistraEmissioneStampa;
    shared::ServiziAree::stampe().ricostruisciTabella = archive::RicostruisciTabella;
    ASSERT_TRUE(dati().createTable(testsupport::definizione("PROVAMARCATORI", {{"IDUNICO", '+'}, {"DOCUMENTO", 'I'}}, {"*Primario:IDUNICO"})));
    feenotes::ImpostaRegistrazioneContabile([this](db::Session& s, const feenotes::DatiEmissione& em, QString* e) {
      if (fallisci) {
        if (e) *e = QStringLiteral("Registrazione rifiutata");
        return false;
      }
      return s.execute(QStringLiteral("INSERT INTO PROVAMARCATORI (DOCUMENTO) VALUES (?)"), {em.documento}, e);
    });
    shared::TempPath = file.path();
    shared::ImpostaApritoreUrl([this](const QUrl& url) {
      aperti << url.toLocalFile();
      return true;
    });
    QString e;
    ASSERT_TRUE(NuovoModello(dati(), sistemaSessione(), TipoModello::Parcella, QStringLiteral("Standard"), &e)) << e.toStdString();
    ASSERT_TRUE(feenotes::AssicuraAnnoProgressivi(dati(), 2020));
    sql(QStringLiteral("UPDATE PROGRESSIVIANNUALI SET PARCELLE = 12 WHERE ANNO = 2020"));
    doc = documento();
    riga(doc, 100, "22");
    imposta(doc, {{"NETTOAPAGARE", 122}, {"TOTALEDOCUMENTO", 122}, {"IMPORTOPRIMOINCASSO", 5}, {"SCADENZA", QDate(2020, 1, 1)}});
  }
  void TearDown() override {
    feenotes::ImpostaRegistrazioneContabile({});
    shared::ImpostaApritoreUrl({});
    shared::ServiziAree::stampe() = {};
    DialogoStampa::TearDown();
  }
  QVariant campoDoc(const char* c, qint64 d = 0) {
    return valore(QStringLiteral("SELECT %1 FROM FATTURE WHERE IDUNICO = ?").arg(QString::fromLatin1(c)), {d ? d : doc});
  }
  qint64 contatore() { return valore(QStringLiteral("SELECT PARCELLE FROM PROGRESSIVIANNUALI WHERE ANNO = 2020")).toLongLong(); }
  int marcatori() { return valore(QStringLiteral("SELECT COUNT(*) FROM PROVAMARCATORI")).toInt(); }
  void nienteScritto() {
    EXPECT_EQ(contatore(), 12);
    EXPECT_EQ(campoDoc("NUMDOCUMENTO").toLongLong(), 0);
    EXPECT_FALSE(campoDoc("STAMPATA").toBool());
    EXPECT_EQ(cent(campoDoc("IMPORTOPRIMOINCASSO").toDouble()), 5);
    EXPECT_EQ(campoDoc("SCADENZA").toDate(), QDate(2020, 1, 1));
    EXPECT_EQ(marcatori(), 0);
  }
  bool dialogo(const std::function<void()>& azione, bool modifica = false) { return DialogoStampa::dialogo(doc, azione, modifica); }
  // The error box of a refused booking: its text and the reason in its details.
  void rispondiErrore(QString* dettagli) {
    u.quandoAppare([this, dettagli] {
      auto* box = qobject_cast<QMessageBox*>(u.finestra());
      ASSERT_TRUE(box);
      EXPECT_TRUE(box->text().contains(QStringLiteral("Impossibile registrare il documento"))) << box->text().toStdString();
      *dettagli = box->detailedText();
      u.clicca(QStringLiteral("OK"));
    });
  }
  bool fallisci = false;
  qint64 doc = 0;
  QStringList aperti;
};

const QString kDefinitiva = QStringLiteral("Stampa definitiva e conseguente registrazione");
const QString kConferma = QStringLiteral("Stampa definitiva del documento, attribuzione del numero progressivo");

TEST_P(StampaDefinitiva, DalDialogoNumeroERegistrazioneInsieme) {
  const bool accettato = dialogo([&] {
    auto* numero = nelDialogo<QSpinBox>("cxSpinEditNUMDOCUMENTO");
    auto* def = nelDialogo<QCheckBox>("cxCheckBoxDEF");
    ASSERT_TRUE(numero && def);
    EXPECT_EQ(numero->value(), 13);
    EXPECT_TRUE(def->isEnabled());
    ASSERT_TRUE(u.clicca(kDefinitiva));
    EXPECT_TRUE(def->isChecked());
    u.fotografa(QStringLiteral("stampa-parcella"));
    // Cancelling the confirmation writes nothing and keeps the dialog open.
    u.rispondi(QStringLiteral("Annulla"), kConferma);
    ASSERT_TRUE(u.clicca(QStringLiteral("Stampa")));
    ASSERT_TRUE(u.attendiRisposte());
    nienteScritto();
    EXPECT_TRUE(aperti.isEmpty());
    EXPECT_EQ(u.titolo(), QStringLiteral("Stampa parcella"));
    u.rispondi(QStringLiteral("OK"), kConferma);
    ASSERT_TRUE(u.clicca(QStringLiteral("Stampa")));
  });
  EXPECT_EQ(campoDoc("NUMDOCUMENTO").toLongLong(), 13);
  EXPECT_EQ(contatore(), 13);
  EXPECT_TRUE(campoDoc("STAMPATA").toBool());
  EXPECT_EQ(cent(campoDoc("IMPORTOPRIMOINCASSO").toDouble()), 122);
  EXPECT_EQ(campoDoc("SCADENZA").toDate(), QDate(2020, 5, 14));
  EXPECT_EQ(marcatori(), 1);
  ASSERT_EQ(aperti.size(), 1);
  EXPECT_TRUE(aperti.first().endsWith(QStringLiteral("Parcella emessa n. 13 del 14-05-2020.PDF"))) << aperti.first().toStdString();
  EXPECT_TRUE(accettato);
}

TEST_P(StampaDefinitiva, UnaRegistrazioneCheFallisceNonLasciaNulla) {
  fallisci = true;
  QString dettagli;
  const bool accettato = dialogo([&] {
    ASSERT_TRUE(u.clicca(kDefinitiva));
    u.rispondi(QStringLiteral("OK"), kConferma);
    rispondiErrore(&dettagli);
    ASSERT_TRUE(u.clicca(QStringLiteral("Stampa")));
    ASSERT_TRUE(u.attendiRisposte());
    nienteScritto();
    EXPECT_TRUE(aperti.isEmpty());
    // The dialog stays open on the refusal.
    EXPECT_EQ(u.titolo(), QStringLiteral("Stampa parcella"));
    EXPECT_TRUE(dettagli.contains(QStringLiteral("Registrazione rifiutata"))) << dettagli.toStdString();
    // Without the definitive box the print shows the proposed number and writes nothing.
    ASSERT_TRUE(u.clicca(kDefinitiva));
    ASSERT_TRUE(u.clicca(QStringLiteral("Stampa")));
  });
  EXPECT_TRUE(accettato);
  nienteScritto();
  ASSERT_EQ(aperti.size(), 1);
  EXPECT_TRUE(aperti.first().endsWith(QStringLiteral("Parcella emessa n. 13 del 14-05-2020.PDF"))) << aperti.first().toStdString();
}

TEST_P(StampaDefinitiva, UnDocumentoGiaNumeratoTieneIlSuoNumero) {
  imposta(doc, {{"NUMDOCUMENTO", 5}});
  dialogo([&] {
    auto* numero = nelDialogo<QSpinBox>("cxSpinEditNUMDOCUMENTO");
    ASSERT_TRUE(numero);
    EXPECT_TRUE(numero->isHidden());
    ASSERT_TRUE(u.clicca(kDefinitiva));
    u.rispondi(QStringLiteral("OK"), kConferma);
    ASSERT_TRUE(u.clicca(QStringLiteral("Stampa")));
  });
  EXPECT_EQ(campoDoc("NUMDOCUMENTO").toLongLong(), 5);
  EXPECT_TRUE(campoDoc("STAMPATA").toBool());
  EXPECT_EQ(contatore(), 12);
  EXPECT_EQ(marcatori(), 1);
}

TEST_P(StampaDefinitiva, UnNumeroDigitatoNonAbbassaIlContatore) {
  DatiRegistrazione r;
  r.documento = doc;
  r.tipoDocumento = QStringLiteral("Parcella emessa");
  r.numeroDigitato = 8;
  qint64 numero = 0;
  QString e;
  ASSERT_TRUE(RegistraDocumento(dati(), r, &numero, &e)) << e.toStdString();
  EXPECT_EQ(numero, 8);
  EXPECT_EQ(campoDoc("NUMDOCUMENTO").toLongLong(), 8);
  EXPECT_EQ(contatore(), 12);
  // The same number again is refused; a number above the counter raises it.
  const qint64 altro = documento();
  r.documento = altro;
  EXPECT_FALSE(RegistraDocumento(dati(), r, &numero, &e));
  EXPECT_EQ(e, QStringLiteral("Il numero 8 è già stato assegnato"));
  EXPECT_EQ(campoDoc("NUMDOCUMENTO", altro).toLongLong(), 0);
  r.numeroDigitato = 57;
  ASSERT_TRUE(RegistraDocumento(dati(), r, &numero, &e)) << e.toStdString();
  EXPECT_EQ(contatore(), 57);
  EXPECT_EQ(marcatori(), 2);
  EXPECT_EQ(ResiduoArrotondabile(122, 121.99), 0.01);
  EXPECT_EQ(ResiduoArrotondabile(122, 112), 0);
  EXPECT_EQ(ResiduoArrotondabile(122, 0), 0);
}

TEST_P(StampaDefinitiva, DuePostazioniSulNumeroProposto) {
  const qint64 secondo = documento();
  QProcessEnvironment env;
  env.insert(QStringLiteral("QUORLEN_FIGLIO_STAMPA"), QString::number(secondo));
  testsupport::AltroProcesso altro(*archivio, QStringLiteral("Registra"), env);
  ASSERT_TRUE(altro.pronto()) << altro.uscita().toStdString();
  altro.scrivi("VIA\n");
  DatiRegistrazione r;
  r.documento = doc;
  r.tipoDocumento = QStringLiteral("Parcella emessa");
  qint64 numero = 0;
  QString e;
  ASSERT_TRUE(RegistraDocumento(dati(), r, &numero, &e)) << e.toStdString();
  ASSERT_TRUE(altro.attendiFine(120000)) << altro.uscita().toStdString();
  QList<qint64> numeri{campoDoc("NUMDOCUMENTO").toLongLong(), campoDoc("NUMDOCUMENTO", secondo).toLongLong()};
  std::sort(numeri.begin(), numeri.end());
  EXPECT_EQ(numeri, (QList<qint64>{13, 14}));
  EXPECT_EQ(contatore(), 14);
}

// "Stampa" without a model says why and prints nothing.
TEST_P(StampaDefinitiva, StampaSenzaModelloSceltoLoDice) {
  dialogo([&] {
    // The list always proposes its first model; no model chosen is a state of the
    // list that only code reaches, kept here for the message it gives.
    auto* lista = nelDialogo<QListWidget>("cxListBoxMODELLI");
    ASSERT_TRUE(lista);
    lista->setCurrentItem(nullptr);
    u.rispondi(QStringLiteral("OK"), QStringLiteral("Selezionare il modello di stampa da utilizzare."));
    ASSERT_TRUE(u.clicca(QStringLiteral("Stampa")));
  });
  EXPECT_TRUE(aperti.isEmpty());
  nienteScritto();
}

// The direct print of a model table, as the designers' preview asks for it.
TEST_P(StampaDefinitiva, StampaDirettaDiUnaTabellaModello) {
  // The direct print of a model table shows no window and opens the PDF.
  ASSERT_TRUE(EseguiStampaParcella(doc, false, {}, QStringLiteral("_STANDARD"), false, 1));
  ASSERT_EQ(aperti.size(), 1);
  EXPECT_TRUE(aperti.first().endsWith(QStringLiteral(".PDF")));
  for (QWidget* w : QApplication::topLevelWidgets()) EXPECT_FALSE(w->isVisible()) << w->objectName().toStdString();
  // A model table that cannot be opened: a plain message and no file.
  u.rispondi(QStringLiteral("OK"), QStringLiteral("Impossibile aprire il modello di stampa: verificare che esista ancora."));
  EXPECT_FALSE(EseguiStampaParcella(doc, false, {}, QStringLiteral("_MANCANTE"), false, 1));
  EXPECT_TRUE(u.attendiRisposte());
  EXPECT_EQ(aperti.size(), 1);
}

QUORLEN_SU_OGNI_MOTORE(StampaDefinitiva);

}  // namespace
