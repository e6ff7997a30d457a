// The F23/F24 bank table over the factory system table: entries appended, typed,
// duplicated and deleted in the dialog, the tree's texts, and the lease page's
// button that picks an entry and copies it into the lease's F23 data.

#include "ArchivioPratiche.h"

#include "cadastre/TabellaBancheF23F24.h"
#include "cadastre/ValoriOMI.h"
#include "platform/db/Query.h"
#include "practices/ServiziPratiche.h"
#include "shared/dati/Messaggi.h"
#include "shared/servizi/ServiziAree.h"
#include "shared/servizi/ServiziCatasto.h"
#include "support/DialogoModale.h"

#include <QAction>
#include <QLineEdit>
#include <QPushButton>
#include <QTest>
#include <QTreeView>

using namespace practices;
using shared::Pulsante;
using shared::RisponditoreMessaggi;

namespace prova {
namespace {

class BancheF23F24 : public ArchivioPratiche {
 protected:
  void SetUp() override {
    ArchivioPratiche::SetUp();
    if (HasFatalFailure() || IsSkipped()) return;
    practices::registraServizi();
    cadastre::registraServizi();
  }
  void TearDown() override {
    shared::ServiziAree::catasto() = {};
    ArchivioPratiche::TearDown();
  }
  QVariant sistema(const QString& sql) { return db::scalar(sistemaSessione(), sql); }
  static void digita(QDialog* d, const char* campo, const QString& testo) {
    auto* e = d->findChild<QLineEdit*>(QStringLiteral("cxDBTextEdit") + QLatin1String(campo));
    ASSERT_TRUE(e) << campo;
    e->setFocus();
    e->selectAll();
    QTest::keyClick(e, Qt::Key_Backspace);
    QTest::keyClicks(e, testo);
    QTest::keyClick(e, Qt::Key_Tab);
  }
  static QStringList voci(QDialog* d) {
    auto* albero = d->findChild<QTreeView*>(QStringLiteral("cxDBTreeListTIPOLOGIE"));
    QStringList l;
    for (int i = 0; albero && i < albero->model()->rowCount(); ++i) l << albero->model()->index(i, 0).data().toString();
    return l;
  }
};

TEST_P(BancheF23F24, TabellaDelleBanche) {
  ASSERT_EQ(sistema(QStringLiteral("SELECT COUNT(*) FROM BANCHEF23F24")).toInt(), 0);  // shipped empty
  bool aperta = false;
  testsupport::quandoAperto([&](QDialog* d) {
    aperta = true;
    d->activateWindow();
    EXPECT_TRUE(QTest::qWaitForWindowActive(d));
    EXPECT_EQ(d->windowTitle(), QStringLiteral("Tabella banche e concessionari per modelli F23 e F24"));
    EXPECT_FALSE(d->findChild<QPushButton*>(QStringLiteral("ButtonOK"))->isVisible());
    // Duplicating and deleting on an empty table ask nothing.
    d->findChild<QAction*>(QStringLiteral("ActionDUPLICABANCA"))->trigger();
    d->findChild<QAction*>(QStringLiteral("ActionELIMINABANCA"))->trigger();
    EXPECT_TRUE(RisponditoreMessaggi::mostrati().isEmpty());
    // A new bank, typed; the codes go upper case.
    RisponditoreMessaggi::accodaRisposta(Pulsante::OK);
    d->findChild<QAction*>(QStringLiteral("ActionAPPENDIBANCA"))->trigger();
    ASSERT_EQ(RisponditoreMessaggi::testi(), QStringList{QStringLiteral("Inserire una nuova banca/concessionario?")});
    EXPECT_EQ(voci(d), QStringList{QStringLiteral("Nuova banca")});
    digita(d, "BANCA", QStringLiteral("Banca Adriatica"));
    digita(d, "AGENZIA", QStringLiteral("Filiale 3"));
    digita(d, "PROVINCIA", QStringLiteral("pu"));
    digita(d, "CODICECAB", QStringLiteral("13300"));
    digita(d, "IBAN", QStringLiteral("it60x0542811101000000123456"));
    EXPECT_EQ(voci(d), QStringList{QStringLiteral("Banca Adriatica Filiale 3")});
    // Its copy, then without a bank name: the agent and the agency.
    RisponditoreMessaggi::accodaRisposta(Pulsante::OK);
    d->findChild<QAction*>(QStringLiteral("ActionDUPLICABANCA"))->trigger();
    digita(d, "BANCA", QString());
    digita(d, "CONCESSIO", QStringLiteral("Agente della riscossione"));
    EXPECT_EQ(voci(d), (QStringList{QStringLiteral("Banca Adriatica Filiale 3"), QStringLiteral("Agente della riscossione Filiale 3")}))
        << voci(d).join('|').toStdString();
    // A double click outside the picker does nothing.
    auto* albero = d->findChild<QTreeView*>(QStringLiteral("cxDBTreeListTIPOLOGIE"));
    const QRect r = albero->visualRect(albero->model()->index(0, 0));
    QTest::mouseDClick(albero->viewport(), Qt::LeftButton, {}, r.center());
    EXPECT_TRUE(d->isVisible());
    d->grab().save(cartellaSchermate() + QStringLiteral("/tabella-banche.png"));
    // The copy deleted after its question; a refused question keeps it.
    RisponditoreMessaggi::accodaRisposta(Pulsante::Cancel);
    d->findChild<QAction*>(QStringLiteral("ActionELIMINABANCA"))->trigger();
    EXPECT_EQ(voci(d).size(), 2);
    RisponditoreMessaggi::accodaRisposta(Pulsante::OK);
    d->findChild<QAction*>(QStringLiteral("ActionELIMINABANCA"))->trigger();
    EXPECT_EQ(voci(d).size(), 1);
    QTest::mouseClick(d->findChild<QPushButton*>(QStringLiteral("ButtonCHIUDI")), Qt::LeftButton);
  });
  EXPECT_TRUE(cadastre::EseguiTabellaBancheF23F24(false).isEmpty());
  ASSERT_TRUE(aperta);
  EXPECT_EQ(sistema(QStringLiteral("SELECT COUNT(*) FROM BANCHEF23F24")).toInt(), 1)
      << sistema(QStringLiteral("SELECT GROUP_CONCAT(BANCA || '/' || COALESCE(IBAN, '-') || '/' || COALESCE(CONCESSIO, '-'), ';') FROM BANCHEF23F24")).toString().toStdString();
  EXPECT_EQ(sistema(QStringLiteral("SELECT PROVINCIA FROM BANCHEF23F24")).toString(), QStringLiteral("PU"));
  EXPECT_EQ(sistema(QStringLiteral("SELECT IBAN FROM BANCHEF23F24")).toString(), QStringLiteral("IT60X0542811101000000123456"));
  EXPECT_EQ(sistema(QStringLiteral("SELECT PADRE FROM BANCHEF23F24")).toInt(), 0);
}

TEST_P(BancheF23F24, BancaDellaLocazioneDallArchivio) {
  ASSERT_TRUE(sistemaSessione().execute(
      QStringLiteral("INSERT INTO BANCHEF23F24 (PADRE, BANCA, AGENZIA, PROVINCIA, CONCESSIO, CODICEAZIENDA, CODICECAB, IBAN) "
                     "VALUES (0, 'Banca Adriatica', 'Filiale 3', 'PU', '', 'AB1', '13300', 'IT60X')")));
  const qint64 id = pratica(TipoPratica::Locazione);
  inserisci(QStringLiteral("INSERT INTO AFFITTI (IDPRATICA, ORDINE, TIPOCONTRATTO, CONCESSIONARIOF23) VALUES (?, 1, 'ABITATIVO', 'Vecchio')"),
            {id});
  TPraticaForm& f = *apriPratica(id).form;
  f.mostraPagina(PaginaPratica::DatiContratto);
  auto* pulsante = f.findChild<QPushButton*>(QStringLiteral("LabelArchivioBanche"));
  ASSERT_TRUE(pulsante);
  ASSERT_TRUE(pulsante->isVisible());
  QString risultato;
  testsupport::quandoAperto([&](QDialog* d) {
    auto* ok = d->findChild<QPushButton*>(QStringLiteral("ButtonOK"));
    EXPECT_TRUE(ok->isVisible());
    QTest::mouseClick(ok, Qt::LeftButton);
  });
  QTest::mouseClick(pulsante, Qt::LeftButton);
  auto leggi = [&](const char* campo) {
    return valore(QStringLiteral("SELECT %1 FROM AFFITTI WHERE IDPRATICA = ?").arg(QLatin1String(campo)), {id}).toString();
  };
  EXPECT_EQ(leggi("DELEGAF23"), QStringLiteral("Banca Adriatica"));
  EXPECT_EQ(leggi("AGENZIAF23"), QStringLiteral("Filiale 3"));
  EXPECT_EQ(leggi("PROVINCIAF23"), QStringLiteral("PU"));
  EXPECT_EQ(leggi("AZIENDA"), QStringLiteral("AB1"));
  EXPECT_EQ(leggi("AZIENDACAB"), QStringLiteral("13300"));
  EXPECT_EQ(leggi("CONCESSIONARIOF23"), QString());  // an empty agent clears it
  f.grab().save(cartellaSchermate() + QStringLiteral("/locazione-banca.png"));
  // The picker's answer: seven lines, each closed by CR LF.
  testsupport::quandoAperto([](QDialog* d) { QTest::mouseClick(d->findChild<QPushButton*>(QStringLiteral("ButtonOK")), Qt::LeftButton); });
  EXPECT_EQ(cadastre::EseguiTabellaBancheF23F24(true),
            QStringLiteral("Banca Adriatica\r\nFiliale 3\r\nPU\r\nAB1\r\n13300\r\nIT60X\r\n\r\n"));
}

QUORLEN_SU_OGNI_MOTORE(BancheF23F24);

}  // namespace
}  // namespace prova
