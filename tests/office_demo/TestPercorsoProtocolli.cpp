// The protocol's direction asked as a studio meets it: "Registro dei protocolli" from
// the navigation, no direction shown yet, the toolbar's "Appendi" opens "Inserimento
// protocollo". Esc and the title bar's close add nothing; the key "o", "I" with Shift
// and the "IN" button each number a protocol of their direction, whose editor opens.
// A user who may only view the register makes none.
#include "DallAccesso.h"

#include "digitazione/AccessoConDiritti.h"
#include "shared/dati/Permessi.h"
#include "shared/griglie/VistaGriglia.h"

#include "shell/BarraNavigazione.h"
#include "office/ChiediProtocollo.h"
#include "office/DettaglioRegistro.h"
#include "office/RegistroProtocolli.h"

#include <QFile>
#include <QTemporaryDir>
#include <QToolBar>
#include <QToolButton>

namespace {

class PercorsoProtocolli : public prova::DallAccesso {
 protected:
  // The register opened afresh by its navigation link: another page first, so that
  // the register shows anew, with no direction chosen.
  office::RegistroProtocolliForm* registro() {
    shell::MainForm& f = programma->main();
    const auto mostrato = [&f] {
      auto* p = f.foglioOspitato() ? f.foglioOspitato()->findChild<office::RegistroProtocolliForm*>() : nullptr;
      return p && p->isVisible() ? p : nullptr;
    };
    EXPECT_TRUE(u.clicca(QStringLiteral("Registro pratiche"), f.NavBarMAIN));
    EXPECT_TRUE(testsupport::attendiFinche([&] { return !mostrato() && f.foglioOspitato() && f.foglioOspitato()->isVisible(); }));
    EXPECT_TRUE(u.clicca(QStringLiteral("Registro dei protocolli"), f.NavBarMAIN));
    office::RegistroProtocolliForm* p = nullptr;
    testsupport::attendiFinche([&] { return (p = mostrato()) != nullptr; });
    EXPECT_NE(p, nullptr);
    if (p) {
      EXPECT_EQ(p->cTipoProtocollo, QString());
    }
    return p;
  }
  // "Appendi": `scelta` acts in the direction's window; when it chose one, the new
  // protocol's editor is closed.
  void appendi(const std::function<void()>& scelta, bool numera) {
    shell::MainForm& f = programma->main();
    u.quandoAppare(
        [this, scelta, numera] {
          EXPECT_EQ(u.titolo(), QStringLiteral("Inserimento protocollo"));
          if (numera)
            u.quandoAppare([this] {
              auto* e = dynamic_cast<office::DettaglioRegistroForm*>(u.finestra());
              ASSERT_NE(e, nullptr) << u.titolo().toStdString();
              EXPECT_TRUE(u.clicca(e->ButtonCHIUDI));
            });
          scelta();
        },
        QStringLiteral("Inserimento protocollo"));
    ASSERT_TRUE(u.clicca(QStringLiteral("Appendi"), f.ToolBarMAIN));
    ASSERT_TRUE(u.attendiRisposte()) << u.messaggi().join(QLatin1Char('|')).toStdString();
  }
  QString numerati() {
    return leggi(QStringLiteral("SELECT COUNT(*) || '|' || COALESCE(MAX(PROTOCOLLO), '') FROM REGISTRO WHERE PROTOCOLLO <> ''"));
  }
};

TEST_P(PercorsoProtocolli, DirezioneDaTastiPulsantiEdEsc) {
  office::RegistroProtocolliForm* p = registro();
  ASSERT_NE(p, nullptr);
  // The demonstration's register holds diary entries only, none numbered.
  EXPECT_EQ(numerati(), QStringLiteral("0|"));
  ASSERT_NO_FATAL_FAILURE(appendi(
      [this] {
        EXPECT_EQ(u.pulsante(QStringLiteral("OUT"))->toolTip(), QStringLiteral("Inserisci protocollo OUT"));
        EXPECT_EQ(u.pulsante(QStringLiteral("IN"))->toolTip(), QStringLiteral("Inserisci protocollo IN"));
        u.fotografa(QStringLiteral("chiedi-protocollo-") + motore());
        EXPECT_TRUE(u.premi(Qt::Key_Escape));
      },
      false));
  ASSERT_NO_FATAL_FAILURE(appendi([this] { EXPECT_TRUE(u.chiudi(u.finestra())); }, false));
  EXPECT_EQ(numerati(), QStringLiteral("0|"));
  EXPECT_EQ(p->cTipoProtocollo, QString());

  // "o" (no Shift): the first outgoing number of 2018, and the register shows OUT.
  ASSERT_NO_FATAL_FAILURE(appendi([this] { EXPECT_TRUE(u.premi(Qt::Key_O)); }, true));
  EXPECT_EQ(numerati(), QStringLiteral("1|OUT-2018-000001"));
  EXPECT_EQ(p->cTipoProtocollo, QStringLiteral("OUT"));

  p = registro();
  ASSERT_NE(p, nullptr);
  ASSERT_NO_FATAL_FAILURE(appendi([this] { EXPECT_TRUE(u.premi(Qt::Key_I, Qt::ShiftModifier)); }, true));
  EXPECT_EQ(leggi(QStringLiteral("SELECT PROTOCOLLO || '|' || ICONA FROM REGISTRO WHERE PROTOCOLLO LIKE 'IN-%'")),
            QStringLiteral("IN-2018-000001|1"));
  EXPECT_EQ(p->cTipoProtocollo, QStringLiteral("IN"));

  p = registro();
  ASSERT_NE(p, nullptr);
  ASSERT_NO_FATAL_FAILURE(appendi([this] { EXPECT_TRUE(u.clicca(QStringLiteral("IN"))); }, true));
  EXPECT_EQ(leggi(QStringLiteral("SELECT COUNT(*) FROM REGISTRO WHERE PROTOCOLLO LIKE 'IN-2018-%'")), QStringLiteral("2"));
  EXPECT_EQ(leggi(QStringLiteral("SELECT PROTOCOLLIIN || '/' || PROTOCOLLIOUT FROM PROGRESSIVI")), QStringLiteral("2/1"));
}

// A user who may only view the protocols (the sixth function's digit down to 1) makes
// none: on the incoming list the toolbar's "Appendi" adds nothing, a mail file dropped
// from the file manager on the list adds nothing, and no box is shown.
TEST_P(PercorsoProtocolli, SoloVisioneNessunProtocollo) {
  ASSERT_TRUE(prova::AccediConDiritti(u, programma->main(), QStringLiteral("LETTORE"), shared::FunzioneRegistroProtocolli, true,
                                      false, false))
      << u.messaggi().join(QLatin1Char('|')).toStdString();
  const QString voci = leggi(QStringLiteral("SELECT COUNT(*) FROM REGISTRO"));
  const qsizetype detti = u.messaggi().size();
  office::RegistroProtocolliForm* p = registro();
  ASSERT_NE(p, nullptr);
  ASSERT_TRUE(u.clicca(p->ButtonIN));
  ASSERT_EQ(p->cTipoProtocollo, QStringLiteral("IN"));
  u.falliscoSuRifiuto(false);
  u.clicca(QStringLiteral("Appendi"), programma->main().ToolBarMAIN);
  u.falliscoSuRifiuto(true);
  QTemporaryDir cartella;
  const QString posta = cartella.filePath(QStringLiteral("Risposta del Comune.eml"));
  {
    QFile f(posta);
    ASSERT_TRUE(f.open(QIODevice::WriteOnly));
    f.write("Subject: Risposta del Comune\r\n\r\ntesto");
  }
  ASSERT_TRUE(u.lasciaFile(p->GridREGISTRO->viewport(), {posta}));
  EXPECT_TRUE(u.attendiRisposte());
  EXPECT_EQ(u.messaggi().size(), detti) << u.messaggi().join(QLatin1Char('|')).toStdString();
  EXPECT_EQ(leggi(QStringLiteral("SELECT COUNT(*) FROM REGISTRO")), voci);
  EXPECT_EQ(numerati(), QStringLiteral("0|"));
}

QUORLEN_SU_OGNI_MOTORE(PercorsoProtocolli);

}  // namespace
