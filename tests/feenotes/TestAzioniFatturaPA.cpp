// The e-invoice commands of a fee note against stand-ins of the electronic-invoicing
// area: the registration question, the protocol folder of a transmission, the files
// the certified mail may send.
#include "ArchivioParcelle.h"

#include "feenotes/gestione/AzioniFatturaPA.h"
#include "shared/documenti/FatturaPAFile.h"
#include "shared/servizi/IngressiFatturaElettronica.h"
#include "shared/dati/Messaggi.h"
#include "shared/dati/OperazioniRecord.h"

#include <QAction>
#include <QDir>
#include <QFile>
#include <QMenu>

using shared::Pulsante;
using shared::RisponditoreMessaggi;
namespace fn = feenotes;

namespace {

class AzioniFatturaPA : public prova::ArchivioParcelle {
 protected:
  void SetUp() override {
    ArchivioParcelle::SetUp();
    if (HasFatalFailure() || IsSkipped()) return;
    if (valore(QStringLiteral("SELECT COUNT(*) FROM IMPOSTAZIONI")).toInt() == 0)
      esegui(QStringLiteral("INSERT INTO IMPOSTAZIONI (TIPODIRBASEPROT) VALUES (1)"));
    esegui(QStringLiteral("UPDATE IMPOSTAZIONI SET TIPODIRBASEPROT = ?, PROTOCOLLIPATH = ?"), {1, protocolli.path()});
    esegui(QStringLiteral("INSERT INTO SOGGETTI (CODICE, COGNOME_RAGSOC, CODFIS, TIPOFATTURAPA, CODICEIPA) "
                          "VALUES (50, 'Comune di Merano', '00436650212', 'PA', 'UFABCD')"));
    doc = documento(QDate(2019, 3, 2));
    imposta(doc, {{"CODICECLIENTE", 50}});
    auto& fe = shared::ingressiFatturaElettronica();
    fe.wizard = [this](qint64 d, bool nuova) {
      ++scritti;
      const qint64 p = nuova ? ++progressivo : progressivo;
      esegui(QStringLiteral("UPDATE FATTURE SET PROGRESSIVOINVIO = ? WHERE IDUNICO = ?"), {p, d});
      const QString f = shared::NomeFileFatturaPA(shared::CartellaProtocollo(fn::CodiceProtocolloFatturaPA(tipo, 2019, p)),
                                                  QString::number(p));
      scrivi(f);
      return f;
    };
    fe.chiediFatturaPAInvio = [](const QString&, const QString&, bool) { return QString(); };
    fe.mailer = [this](const QString& allegato, const QString& testo, bool, qint64, const QString&, bool pec) {
      inviato = allegato;
      testoMail = testo;
      return pec;
    };
  }
  void TearDown() override {
    shared::ingressiFatturaElettronica() = {};
    ArchivioParcelle::TearDown();
  }
  static void scrivi(const QString& f) {
    QFile x(f);
    ASSERT_TRUE(x.open(QIODevice::WriteOnly));
    x.write("<xml/>");
  }
  fn::ContestoFatturaPA contesto() {
    fn::ContestoFatturaPA c;
    c.registra = [this] {
      ++registrazioni;
      imposta(doc, {{"NUMDOCUMENTO", 12}});
      return true;
    };
    c.apriCartella = [this](const QString& d) { aperta = d; };
    c.visualizza = [this](const QString& f) { vista = f; };
    return c;
  }
  void esegui(fn::AzioneFatturaPA a) { fn::EseguiAzioneFatturaPA(dati(), doc, a, contesto()); }
  using ArchivioParcelle::esegui;

  QTemporaryDir protocolli;
  qint64 doc = 0;
  qint64 progressivo = 11;
  QString tipo = QStringLiteral("PA");
  int scritti = 0, registrazioni = 0;
  QString inviato, testoMail, aperta, vista;
};

}  // namespace

TEST(CodiceProtocolloFatturaPA, Forma) {
  EXPECT_EQ(fn::CodiceProtocolloFatturaPA(QStringLiteral("PA"), 2019, 12), QStringLiteral("PA-2019-000012"));
  EXPECT_EQ(fn::CodiceProtocolloFatturaPA(QStringLiteral("PR"), 2020, 3), QStringLiteral("PR-2020-000003"));
  EXPECT_EQ(fn::TestoCartellaAttuale(0), QStringLiteral("Non presente"));
  EXPECT_EQ(fn::TestoCartellaAttuale(12), QStringLiteral("Progressivo invio n. 12 (Attuale) ..."));
  EXPECT_EQ(fn::ProgressiviPrecedenti(QStringLiteral("3\t5\tx")), (QList<qint64>{3, 5}));
}

TEST_P(AzioniFatturaPA, RegistrazioneRifiutataNonCambiaNulla) {
  RisponditoreMessaggi::accodaRisposta(Pulsante::No);
  esegui(fn::AzioneFatturaPA::Esporta);
  EXPECT_EQ(registrazioni, 0);
  EXPECT_EQ(scritti, 0);
  EXPECT_EQ(valore(QStringLiteral("SELECT NUMDOCUMENTO FROM FATTURE WHERE IDUNICO = ?"), {doc}).toInt(), 0);
  // Yes registers, then the file is written in the folder of progressive 12 of 2019.
  RisponditoreMessaggi::accodaRisposta(Pulsante::Yes);
  esegui(fn::AzioneFatturaPA::Esporta);
  EXPECT_EQ(registrazioni, 1);
  EXPECT_EQ(scritti, 1);
  EXPECT_TRUE(QDir(protocolli.path() + QStringLiteral("/PA/2019/000012")).exists());
  // The file is there: viewing shows it, without writing again.
  esegui(fn::AzioneFatturaPA::Visualizza);
  EXPECT_EQ(scritti, 1);
  EXPECT_TRUE(vista.startsWith(protocolli.path() + QStringLiteral("/PA/2019/000012/")));
  esegui(fn::AzioneFatturaPA::Cartella);
  EXPECT_EQ(aperta, protocolli.path() + QStringLiteral("/PA/2019/000012"));
  // A deleted current file goes to NEW even from the view command.
  QFile::remove(vista);
  esegui(fn::AzioneFatturaPA::Visualizza);
  EXPECT_EQ(scritti, 2);
}

TEST_P(AzioniFatturaPA, InvioPecSceglieIlFile) {
  imposta(doc, {{"NUMDOCUMENTO", 12}});
  esegui(fn::AzioneFatturaPA::Esporta);  // writes the unsigned file of progressive 12
  ASSERT_EQ(scritti, 1);
  // A public administration with only the unsigned file: the P7M question instead.
  RisponditoreMessaggi::accodaRisposta(Pulsante::Yes);
  esegui(fn::AzioneFatturaPA::InviaPec);
  EXPECT_TRUE(inviato.isEmpty());
  EXPECT_TRUE(RisponditoreMessaggi::mostrati().last().testo.contains(QStringLiteral("l'estensione P7M")));
  EXPECT_EQ(aperta, protocolli.path() + QStringLiteral("/PA/2019/000012"));
  // A private client with two unsigned files is offered both by name; it takes the chosen one.
  const QString cartella = protocolli.path() + QStringLiteral("/PA/2019/000012");
  scrivi(cartella + QStringLiteral("/altra.xml"));
  const QStringList privati = fn::FileInvioPec(cartella, QString(), true);
  EXPECT_EQ(privati.size(), 2);
  EXPECT_TRUE(fn::FileInvioPec(cartella, QString(), false).isEmpty());
  // The signed copy of the current file goes first.
  const QString corrente = shared::NomeFileFatturaPA(cartella, QStringLiteral("12"));
  scrivi(corrente + QStringLiteral(".p7m"));
  esegui(fn::AzioneFatturaPA::InviaPec);
  EXPECT_EQ(inviato, corrente + QStringLiteral(".p7m"));
  EXPECT_EQ(testoMail, QStringLiteral("Comune di Merano\r\nCodice Fiscale: 00436650212"));
}

TEST_P(AzioniFatturaPA, ClienteSenzaDatiDestinatario) {
  esegui(QStringLiteral("UPDATE SOGGETTI SET CODICEIPA = NULL WHERE CODICE = 50"));
  esegui(fn::AzioneFatturaPA::Esporta);
  EXPECT_EQ(scritti, 0);
  EXPECT_TRUE(RisponditoreMessaggi::mostrati().last().testo.startsWith(
      QStringLiteral("Per avviare la procedura di esportazione di una fattura elettronica")));
}

// The folder submenu: the current transmission, then each earlier one of
// STORICOINVIOPA (the editor's submenu, and an earlier entry opening its own protocol
// folder, are tried from the sign-in, in the editor's walk).
TEST_P(AzioniFatturaPA, CartelleDelleTrasmissioniPrecedenti) {
  imposta(doc, {{"NUMDOCUMENTO", 3}, {"PROGRESSIVOINVIO", 12}, {"STORICOINVIOPA", QStringLiteral("10\t11")}});
  QMenu menu;
  QAction attuale(QStringLiteral("Attuale ..."));
  fn::PreparaMenuCartelle(&menu, &attuale, dati(), doc, contesto());
  QStringList voci;
  for (QAction* a : menu.actions()) voci.append(a->isSeparator() ? QStringLiteral("-") : a->text());
  EXPECT_EQ(voci, (QStringList{QStringLiteral("Progressivo invio n. 12 (Attuale) ..."), QStringLiteral("-"),
                               QStringLiteral("Progressivo invio n. 10 ..."), QStringLiteral("Progressivo invio n. 11 ...")}));
  EXPECT_TRUE(attuale.isEnabled());
  // Prepared again it does not pile up entries; with no transmission "Non presente" is off.
  imposta(doc, {{"PROGRESSIVOINVIO", 0}, {"STORICOINVIOPA", QString()}});
  fn::PreparaMenuCartelle(&menu, &attuale, dati(), doc, contesto());
  ASSERT_EQ(menu.actions().size(), 1);
  EXPECT_EQ(attuale.text(), QStringLiteral("Non presente"));
  EXPECT_FALSE(attuale.isEnabled());
}

QUORLEN_SU_OGNI_MOTORE(AzioniFatturaPA);
