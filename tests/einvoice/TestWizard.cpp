// The e-invoice wizard opened through the fee notes' dispatcher and driven page by
// page through its named buttons, its load with the refusals and proposals, and
// the two prompts with their keys.

#include "einvoice/ArchivioFatture.h"
#include "einvoice/RichiesteFatturaPA.h"
#include "einvoice/ServiziEinvoice.h"
#include "einvoice/WizardFatturaPA.h"
#include "feenotes/gestione/AzioniFatturaPA.h"
#include "shared/servizi/IngressiFatturaElettronica.h"
#include "shared/dati/Messaggi.h"
#include "shared/servizi/ServiziAree.h"
#include "shared/servizi/ServiziParcelle.h"
#include "support/DialogoModale.h"

#include <QAbstractButton>
#include <QApplication>
#include <QCheckBox>
#include <QComboBox>
#include <QGroupBox>
#include <QLabel>
#include <QPushButton>
#include <QTableWidget>
#include <QTest>

namespace {

using shared::RisponditoreMessaggi;

QString ultimo() { return RisponditoreMessaggi::testi().isEmpty() ? QString() : RisponditoreMessaggi::testi().constLast(); }

class Wizard : public prova::ArchivioConServizi {
 protected:
  QVariant campo(const char* tabella, const char* nome, const QString& dove = QStringLiteral("1 = 1")) {
    return db::scalar(dati(), QStringLiteral("SELECT %1 FROM %2 WHERE %3").arg(QString::fromLatin1(nome), QString::fromLatin1(tabella), dove));
  }
  std::unique_ptr<einvoice::WizardFatturaElettronicaForm> apri(bool nuovo = false, qint64 doc = 0) {
    auto w = std::make_unique<einvoice::WizardFatturaElettronicaForm>(dati(), &sistemaSessione());
    w->nIDParcella = doc ? doc : documento;
    w->lNuovoInvio = nuovo;
    return w;
  }
};

// The walk from the fee notes' register through the seven pages, "Annulla" and a value
// the file refuses, on the demonstration archive: TestPercorsoWizard.

// The attachments chosen, described and deleted across two exports: TestPercorsoWizard.

TEST_P(Wizard, CaricamentoProposteERifiuti) {
  // Re-creation keeps the document's progressive; a new transmission takes the studio's next.
  aggiorna("FATTURE", {{"PROGRESSIVOINVIO", 42}});
  aggiorna("INTESTAZIONE", {{"PROGRESSIVOINVIO", 57}});
  for (const auto& [nuovo, atteso] : {std::pair(false, "42"), std::pair(true, "58")}) {
    auto w = apri(nuovo);
    ASSERT_TRUE(w->CaricaDatiFattura());
    EXPECT_EQ(w->EditPROGRESSIVO->text().toStdString(), atteso);
  }
  // Kinds proposed: a down payment TD03; a credit note TD04 with its reference editor.
  aggiorna("FATTURE", {{"TIPOPARCELLA", "1"}});
  {
    auto w = apri();
    ASSERT_TRUE(w->CaricaDatiFattura());
    EXPECT_EQ(w->ComboTIPODOCUMENTO->currentData().toString(), QStringLiteral("TD03"));
  }
  aggiorna("FATTURE", {{"TIPODOCUMENTO", "Nota di credito a cliente"}, {"TIPOPARCELLA", "0"}});
  {
    auto w = apri();
    ASSERT_TRUE(w->CaricaDatiFattura());
    EXPECT_EQ(w->ComboTIPODOCUMENTO->currentData().toString(), QStringLiteral("TD04"));
    EXPECT_FALSE(w->EditFATTURARIF->isHidden());
    // No reference chosen: page 5 keeps the user.
    w->show();
    while (w->currentId() < 4) w->button(QWizard::NextButton)->click();
    RisponditoreMessaggi::azzera();
    w->button(QWizard::NextButton)->click();
    EXPECT_EQ(w->currentId(), 4);
    EXPECT_EQ(ultimo(), QStringLiteral("Indicare la fattura di riferimento per la nota di credito."));
    w->hide();
  }
  aggiorna("FATTURE", {{"TIPODOCUMENTO", "Parcella emessa"}});

  // An association whose quotas add up to 99.99 is refused.
  esegui(QStringLiteral("UPDATE PARAMETRI SET ASSOCIATO = ?, CASSA1_QUOTA = 50, CASSA2_QUOTA = 49.99, CASSA3_QUOTA = 0, "
                        "CASSA4_QUOTA = 0"),
         {true});
  {
    RisponditoreMessaggi::azzera();
    auto w = apri();
    EXPECT_FALSE(w->CaricaDatiFattura());
    EXPECT_TRUE(ultimo().contains(QStringLiteral("\"Calcola aliquota\""))) << ultimo().toStdString();
  }
  esegui(QStringLiteral("UPDATE PARAMETRI SET ASSOCIATO = ?"), {false});

  // A first line of 1001 characters asks to cut it, naming "prima"; No refuses the load.
  aggiorna("DETTAGLI", {{"DESCRIZIONE", QString(1001, QLatin1Char('x'))}}, QStringLiteral("ORDINE = 1"));
  RisponditoreMessaggi::azzera();
  RisponditoreMessaggi::accodaRisposta(shared::Pulsante::No);
  EXPECT_FALSE(apri()->CaricaDatiFattura());
  EXPECT_TRUE(ultimo().startsWith(QStringLiteral("La descrizione della prima riga di specifiche supera la dimensione massima")));
  RisponditoreMessaggi::accodaRisposta(shared::Pulsante::Yes);
  EXPECT_TRUE(apri()->CaricaDatiFattura());
  // An empty description refuses outright.
  aggiorna("DETTAGLI", {{"DESCRIZIONE", " "}}, QStringLiteral("ORDINE = 2"));
  RisponditoreMessaggi::azzera();
  RisponditoreMessaggi::accodaRisposta(shared::Pulsante::Yes);
  EXPECT_FALSE(apri()->CaricaDatiFattura());
  EXPECT_TRUE(ultimo().endsWith(QStringLiteral("la descrizione di tutte le specifiche presenti.")));
}

TEST_P(Wizard, TipologieDellaCassaDiUnAssociazione) {
  // Two shares without their kind: page 5 asks for them; "Definizione tipologie" defines them.
  esegui(QStringLiteral("UPDATE PARAMETRI SET ASSOCIATO = ?, CASSA1_QUOTA = 60, CASSA2_QUOTA = 40, CASSA3_QUOTA = 0, "
                        "CASSA4_QUOTA = 0, CASSA1_ALIQUOTA = 4, CASSA2_ALIQUOTA = 4, CASSA1_TIPO = '', CASSA2_TIPO = ''"),
         {true});
  bool chiesto = false;
  shared::ServiziAree::parcelle().quoteCassaPrev = [&](bool soloTipologie) {
    EXPECT_TRUE(soloTipologie);
    chiesto = true;
    esegui(QStringLiteral("UPDATE PARAMETRI SET CASSA1_TIPO = 'TC04', CASSA2_TIPO = 'TC03'"));
    return 4.0;
  };
  auto w = apri();
  ASSERT_TRUE(w->CaricaDatiFattura());
  EXPECT_TRUE(w->ComboTIPOCASSA->isHidden());
  EXPECT_FALSE(w->ButtonTIPOLOGIE->isHidden());
  w->show();
  while (w->currentId() < 4) w->button(QWizard::NextButton)->click();
  RisponditoreMessaggi::azzera();
  w->button(QWizard::NextButton)->click();
  EXPECT_EQ(w->currentId(), 4);
  EXPECT_EQ(ultimo(), QStringLiteral("Indicare le tipologie di aliquota della cassa di previdenza premendo il pulsante "
                                     "\"Definizione tipologie\"."));
  w->ButtonTIPOLOGIE->click();
  EXPECT_TRUE(chiesto);
  w->button(QWizard::NextButton)->click();
  EXPECT_EQ(w->currentId(), 5);
  w->hide();
  shared::ServiziAree::parcelle().quoteCassaPrev = {};
}

TEST(ListeWizard, PerDataDelDocumento) {
  const QStringList prima = einvoice::CausaliRitenuta(QDate(2019, 7, 29));
  const QStringList dopo = einvoice::CausaliRitenuta(QDate(2019, 7, 30));
  EXPECT_EQ(prima.size(), 24);
  EXPECT_FALSE(prima.contains(QStringLiteral("J")) || prima.contains(QStringLiteral("K")) || prima.contains(QStringLiteral("L1")));
  for (const char* c : {"L1", "M1", "M2", "O1", "V1", "ZO"}) EXPECT_TRUE(dopo.contains(QString::fromLatin1(c))) << c;
  auto codici = [](const QDate& d) {
    QStringList l;
    for (const auto& [c, t] : einvoice::TipiDocumentoFatturaPA(d)) l.append(c);
    return l;
  };
  EXPECT_EQ(codici(QDate(2020, 5, 3)).join(u',').toStdString(), "TD01,TD02,TD03,TD04,TD06,TD24,TD25,TD26,TD27");
  const QStringList nuovi = codici(QDate(2020, 5, 4));
  EXPECT_EQ(nuovi.at(4), QStringLiteral("TD05"));
  EXPECT_EQ(nuovi.count(QStringLiteral("TD24")), 1);  // once, with the long description
  EXPECT_EQ(nuovi.size(), 18);
}

TEST(RichiesteFatturaPA, TastiEPulsanti) {
  // The question on a file already made, by its keys: TestPercorsoWizard. Here the
  // prompt after "Fine" for the files the demonstration's walk does not make.
  QTemporaryDir dir;
  const QString xml = dir.filePath(QStringLiteral("IT01234567897_00042.xml"));
  {
    // A private test file: the send button is there but disabled, "I" does nothing.
    einvoice::ChiediFatturaPAInvioForm f(xml, QStringLiteral("PR"), true);
    f.show();
    EXPECT_TRUE(f.ButtonINVIA->isVisible());
    EXPECT_FALSE(f.ButtonINVIA->isEnabled());
    QTest::keyClick(&f, Qt::Key_I);
    EXPECT_TRUE(f.cResult.isEmpty());
    EXPECT_TRUE(f.isVisible());
  }
  {
    // A public-administration file: the button appears with the signed copy; "I" never acts.
    einvoice::ChiediFatturaPAInvioForm f(xml, QStringLiteral("PA"), false);
    f.show();
    EXPECT_FALSE(f.ButtonINVIA->isVisible());
    EXPECT_TRUE(f.ButtonCARTELLA->isVisible());
    QFile firmato(xml + QStringLiteral(".p7m"));
    ASSERT_TRUE(firmato.open(QIODevice::WriteOnly));
    firmato.close();
    QTRY_VERIFY_WITH_TIMEOUT(f.ButtonINVIA->isVisible(), 3000);
    QTest::keyClick(&f, Qt::Key_I);
    EXPECT_TRUE(f.cResult.isEmpty());
    QTest::keyClick(&f, Qt::Key_C);
    EXPECT_EQ(f.cResult, QStringLiteral("VIEWDIR"));
  }
  {
    // A file that failed its checks cannot be sent.
    einvoice::ChiediFatturaPAInvioForm f(xml, QStringLiteral("PR"), false, false);
    f.show();
    EXPECT_TRUE(f.LabelTESTO->text().startsWith(QStringLiteral("File non valido")));
    EXPECT_FALSE(f.ButtonINVIA->isEnabled());
  }
}

QUORLEN_SU_OGNI_MOTORE(Wizard);

}  // namespace
