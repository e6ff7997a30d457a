// The definitive print: number and booking in one transaction, from the print
// dialog driven offscreen, the typed number, two workstations at once; the
// dialog's management shape and the direct print of a model table.
#include "ProvaStampa.h"

#include "feenotes/Numerazione.h"
#include "printing/GestioneModelli.h"
#include "printing/StampaDefinitiva.h"
#include "printing/StampaParcella.h"
#include "shared/dati/FileSistema.h"
#include "shared/servizi/ServiziAree.h"
#include "shared/servizi/ServiziStampe.h"

#include <QAction>
#include <QApplication>
#include <QCheckBox>
#include <QDir>
#include <QListWidget>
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

class StampaDefinitiva : public prova::ArchivioStampa {
 protected:
  void SetUp() override {
    ArchivioStampa::SetUp();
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
    shared::ImpostaApritoreUrl([this](const QUrl& u) {
      aperti << u.toLocalFile();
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
    ArchivioStampa::TearDown();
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
  void fotografia(QWidget& w, const QString& nome) {
    w.show();
    QApplication::processEvents();
    QDir().mkpath(QStringLiteral("/tmp/stampa-foto"));
    w.grab().save(QStringLiteral("/tmp/stampa-foto/") + nome + QStringLiteral(".png"));
  }
  bool fallisci = false;
  qint64 doc = 0;
  QStringList aperti;
};

TEST_P(StampaDefinitiva, DalDialogoNumeroERegistrazioneInsieme) {
  StampaParcellaForm f(doc, false, {}, {}, false, 1);
  auto* numero = f.findChild<QSpinBox*>(QStringLiteral("cxSpinEditNUMDOCUMENTO"));
  auto* def = f.findChild<QCheckBox*>(QStringLiteral("cxCheckBoxDEF"));
  ASSERT_TRUE(numero && def);
  EXPECT_EQ(numero->value(), 13);
  EXPECT_TRUE(def->isEnabled());
  def->click();
  fotografia(f, QStringLiteral("stampa-parcella"));
  // Cancelling the confirmation writes nothing and keeps the dialog open.
  shared::RisponditoreMessaggi::accodaRisposta(shared::Pulsante::Cancel);
  f.azione("ActionSTAMPA")->trigger();
  nienteScritto();
  EXPECT_TRUE(aperti.isEmpty());
  EXPECT_TRUE(f.isVisible());
  shared::RisponditoreMessaggi::accodaRisposta(shared::Pulsante::OK);
  f.azione("ActionSTAMPA")->trigger();
  EXPECT_EQ(campoDoc("NUMDOCUMENTO").toLongLong(), 13);
  EXPECT_EQ(contatore(), 13);
  EXPECT_TRUE(campoDoc("STAMPATA").toBool());
  EXPECT_EQ(cent(campoDoc("IMPORTOPRIMOINCASSO").toDouble()), 122);
  EXPECT_EQ(campoDoc("SCADENZA").toDate(), QDate(2020, 5, 14));
  EXPECT_EQ(marcatori(), 1);
  ASSERT_EQ(aperti.size(), 1);
  EXPECT_TRUE(aperti.first().endsWith(QStringLiteral("Parcella emessa n. 13 del 14-05-2020.PDF"))) << aperti.first().toStdString();
  EXPECT_EQ(f.result(), QDialog::Accepted);
}

TEST_P(StampaDefinitiva, UnaRegistrazioneCheFallisceNonLasciaNulla) {
  fallisci = true;
  StampaParcellaForm f(doc, false, {}, {}, false, 1);
  f.findChild<QCheckBox*>(QStringLiteral("cxCheckBoxDEF"))->click();
  shared::RisponditoreMessaggi::accodaRisposta(shared::Pulsante::OK);
  f.azione("ActionSTAMPA")->trigger();
  nienteScritto();
  EXPECT_TRUE(aperti.isEmpty());
  EXPECT_NE(f.result(), QDialog::Accepted);
  ASSERT_FALSE(shared::RisponditoreMessaggi::mostrati().isEmpty());
  EXPECT_TRUE(shared::RisponditoreMessaggi::mostrati().last().dettagli.contains(QStringLiteral("Registrazione rifiutata")));
  // Without the definitive box the print shows the proposed number and writes nothing.
  f.findChild<QCheckBox*>(QStringLiteral("cxCheckBoxDEF"))->click();
  f.azione("ActionSTAMPA")->trigger();
  nienteScritto();
  ASSERT_EQ(aperti.size(), 1);
  EXPECT_TRUE(aperti.first().endsWith(QStringLiteral("Parcella emessa n. 13 del 14-05-2020.PDF"))) << aperti.first().toStdString();
}

TEST_P(StampaDefinitiva, UnDocumentoGiaNumeratoTieneIlSuoNumero) {
  imposta(doc, {{"NUMDOCUMENTO", 5}});
  StampaParcellaForm f(doc, false, {}, {}, false, 1);
  EXPECT_TRUE(f.findChild<QSpinBox*>(QStringLiteral("cxSpinEditNUMDOCUMENTO"))->isHidden());
  f.findChild<QCheckBox*>(QStringLiteral("cxCheckBoxDEF"))->click();
  shared::RisponditoreMessaggi::accodaRisposta(shared::Pulsante::OK);
  f.azione("ActionSTAMPA")->trigger();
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
TEST_P(StampaDefinitiva, StampaSenzaModelloLoDice) {
  {
    StampaParcellaForm f(doc, false, {}, {}, false, 1);
    auto* lista = f.findChild<QListWidget*>(QStringLiteral("cxListBoxMODELLI"));
    ASSERT_TRUE(lista);
    lista->setCurrentItem(nullptr);
    f.azione("ActionSTAMPA")->trigger();
    EXPECT_EQ(shared::RisponditoreMessaggi::mostrati().last().testo, QStringLiteral("Selezionare il modello di stampa da utilizzare."));
  }
  ASSERT_TRUE(dati().dropTable(QStringLiteral("_STANDARD")));
  StampaParcellaForm f(doc, false, {}, {}, false, 1);
  f.azione("ActionSTAMPA")->trigger();
  EXPECT_EQ(shared::RisponditoreMessaggi::mostrati().last().testo,
            QStringLiteral("Nessun modello di stampa disponibile per questo formato: crearne uno con \"Nuovo modello\" prima "
                           "di stampare."));
  EXPECT_TRUE(aperti.isEmpty());
  nienteScritto();
}

TEST_P(StampaDefinitiva, GestioneModelliEStampaDiretta) {
  StampaParcellaForm f(doc, true, {}, {}, false, 1);
  auto* lista = f.findChild<QListWidget*>(QStringLiteral("cxListBoxMODELLI"));
  ASSERT_TRUE(lista);
  EXPECT_EQ(f.windowTitle(), QStringLiteral("Gestione modelli di stampa"));
  shared::RisponditoreInput::accoda({QStringLiteral("Nuovo modello")});
  f.azione("MenuItemNUOVO")->trigger();
  shared::RisponditoreInput::accoda({QStringLiteral("Nuovo modello")});
  f.azione("MenuItemNUOVO")->trigger();
  EXPECT_EQ(shared::RisponditoreMessaggi::mostrati().last().testo, QStringLiteral("Il modello NUOVO MODELLO è già esistente. Impossibile continuare."));
  lista->setCurrentRow(0);
  shared::RisponditoreInput::accoda({QStringLiteral("a/b")});
  f.azione("MemuItemDUPLICA")->trigger();
  QStringList nomi;
  for (int i = 0; i < lista->count(); ++i) nomi << lista->item(i)->text();
  EXPECT_EQ(nomi, (QStringList{QStringLiteral("A B"), QStringLiteral("NUOVO MODELLO"), QStringLiteral("STANDARD")}));
  fotografia(f, QStringLiteral("gestione-modelli"));
  f.hide();

  // The direct print of a model table shows no window and opens the PDF.
  ASSERT_TRUE(EseguiStampaParcella(doc, false, {}, QStringLiteral("_STANDARD"), false, 1));
  ASSERT_EQ(aperti.size(), 1);
  EXPECT_TRUE(aperti.first().endsWith(QStringLiteral(".PDF")));
  for (QWidget* w : QApplication::topLevelWidgets()) EXPECT_FALSE(w->isVisible()) << w->objectName().toStdString();
  // A model table that cannot be opened: a plain message and no file.
  EXPECT_FALSE(EseguiStampaParcella(doc, false, {}, QStringLiteral("_MANCANTE"), false, 1));
  EXPECT_EQ(aperti.size(), 1);
  EXPECT_EQ(shared::RisponditoreMessaggi::mostrati().last().testo,
            QStringLiteral("Impossibile aprire il modello di stampa: verificare che esista ancora."));
}

QUORLEN_SU_OGNI_MOTORE(StampaDefinitiva);

}  // namespace
