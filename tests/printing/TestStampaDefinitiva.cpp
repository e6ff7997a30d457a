// The definitive print's numbering below the windows: the typed number and two
// workstations through the registration routine, a booking stand-in counting its
// calls; the print dialog in a state only code reaches; the direct print of a model
// table. The dialog as a person works it is in the walks from the login.
#include "ProvaStampa.h"
#include "SecondaPostazione.h"

#include "printing/GestioneModelli.h"
#include "printing/StampaParcella.h"
#include "shared/dati/FileSistema.h"
#include "shared/servizi/ServiziAree.h"
#include "shared/servizi/ServiziStampe.h"

#include <QApplication>
#include <QLineEdit>
#include <QListWidget>
#include <QPointer>
#include <QSpinBox>
#include <QUrl>

using namespace printing;
using prova::cent;

namespace {

class StampaDefinitiva : public prova::DialogoStampa {
 protected:
  void SetUp() override {
    DialogoStampa::SetUp();
    if (HasFatalFailure() || IsSkipped()) return;
    shared::ServiziAree::stampe().registraEmissione = feenotes::RegistraEmissioneStampa;
    shared::ServiziAree::stampe().ricostruisciTabella = archive::RicostruisciTabella;
    ASSERT_TRUE(dati().createTable(testsupport::definizione("PROVAMARCATORI", {{"IDUNICO", '+'}, {"DOCUMENTO", 'I'}}, {"*Primario:IDUNICO"})));
    feenotes::ImpostaRegistrazioneContabile([this](db::Session& s, const feenotes::DatiEmissione& em, QString* e) {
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
  qint64 doc = 0;
  QStringList aperti;
};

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
  testsupport::AltroProcesso altro(*archivio, QStringLiteral("RegistraDallaSecondaPostazione"), env);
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
