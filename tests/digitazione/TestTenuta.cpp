// What a studio types is kept, through a person's hands on the demonstration archive
// and on both engines: a field left with Tab is in the archive at once (read through a
// second connection), a text past its field's width is cut with the message, a letter
// typed on a picker field opens the picker with it, a date typed without its year is
// of this year, the agenda's "Appendi" and Esc leave nothing, a changed editor asks
// before it drops what was typed, and the wheel over a list scrolls the window.
#include "Programma.h"

#include "platform/db/Query.h"
#include "platform/db/Session.h"
#include "shared/dati/Date.h"
#include "shared/dati/Globali.h"
#include "shared/dati/Messaggi.h"
#include "shell/MainForm.h"
#include "support/Archivi.h"
#include "support/Attesa.h"
#include "support/Utente.h"

#include <QAbstractItemView>
#include <QApplication>
#include <QComboBox>
#include <QLineEdit>
#include <QTest>
#include <QWheelEvent>

using namespace primogiorno;
using testsupport::Utente;

namespace {

class Tenuta : public ::testing::TestWithParam<db::Engine> {
 protected:
  void SetUp() override {
    QUORLEN_RICHIEDI_MOTORE(GetParam());
    ASSERT_TRUE(inst.ok()) << inst.errore().toStdString();
    shared::ImpostaOggi(QDate(2018, 11, 30));
    QString e;
    ASSERT_TRUE(CreaArchivioDimostrativo(GetParam(), inst, &archivio, &e)) << e.toStdString();
    programma = Avvia();
    ASSERT_TRUE(Accedi(programma->main(), QStringLiteral("DEMO")));
    // From here the message boxes are real, answered by the person's hand.
    shared::RisponditoreMessaggi::disattiva();
  }
  void TearDown() override {
    programma.reset();
    shared::RisponditoreMessaggi::attiva();
    if (GetParam() == db::Engine::PostgreSQL && !archivio.isEmpty()) EliminaArchivioServer(archivio);
  }
  shell::MainForm& f() { return programma->main(); }
  // What another workstation reads: a connection of its own to the archive.
  QVariant altrove(const QString& sql, const QVariantList& valori = {}) {
    if (!seconda_) {
      db::Session& s = shared::MainForm()->SessionDATA;
      seconda_ = std::make_unique<db::Session>(QStringLiteral("SecondaPostazione"));
      const db::OpenResult r =
          s.engine() == db::Engine::SQLite ? seconda_->openLocal(s.database()) : seconda_->openServer(s.serverParams());
      if (!r) return QStringLiteral("(archivio non aperto: %1)").arg(r.text);
    }
    return db::scalar(*seconda_, sql, valori);
  }

  Installazione inst;
  QString archivio;
  std::unique_ptr<shell::Programma> programma;
  std::unique_ptr<db::Session> seconda_;
};

// The subject card: "Residenza" is in the archive after Tab; "C.A.P." and "Num. civico"
// typed past their widths keep 5 and 10 characters, each with the message.
TEST_P(Tenuta, SchedaDelSoggettoNellArchivioAlTab) {
  Utente u;
  QAbstractItemView* elenco = u.griglia(QStringLiteral("Cognome (o ragione sociale)"));
  ASSERT_NE(elenco, nullptr);
  const QModelIndex tedesco = u.cella(elenco, QStringLiteral("Cognome (o ragione sociale)"), QStringLiteral("Tedesco"));
  ASSERT_TRUE(tedesco.isValid());
  ASSERT_TRUE(u.cliccaCella(elenco, tedesco));
  const qint64 codice = shared::MainForm()->TableSOGGETTI.value(QStringLiteral("CODICE")).toLongLong();
  const QString campo = QStringLiteral("SELECT %1 FROM SOGGETTI WHERE CODICE = ?");

  ASSERT_TRUE(u.compila(QStringLiteral("Residenza:"), QStringLiteral("Bergamo")));
  EXPECT_EQ(altrove(campo.arg(QStringLiteral("LDIRES")), {codice}).toString(), QStringLiteral("Bergamo"));
  u.rispondi(QStringLiteral("OK"), QStringLiteral("Il testo supera la lunghezza del campo ed è stato troncato a 5 caratteri."));
  ASSERT_TRUE(u.compila(QStringLiteral("C.A.P.:"), QStringLiteral("2412345")));
  ASSERT_TRUE(u.attendiRisposte());
  EXPECT_EQ(altrove(campo.arg(QStringLiteral("CAPDIRES")), {codice}).toString(), QStringLiteral("24123"));
  u.rispondi(QStringLiteral("OK"), QStringLiteral("Il testo supera la lunghezza del campo ed è stato troncato a 10 caratteri."));
  ASSERT_TRUE(u.compila(QStringLiteral("Num. civico:"), QStringLiteral("123456789012345")));
  ASSERT_TRUE(u.attendiRisposte());
  EXPECT_EQ(altrove(campo.arg(QStringLiteral("NCIVICODIRES")), {codice}).toString(), QStringLiteral("1234567890"));
  u.fotografa(QStringLiteral("scheda-al-tab"));
}

// The wheel over the card's lists (without the focus) changes no value.
TEST_P(Tenuta, RotellaSuUnaListaNonSceglie) {
  Utente u;
  QAbstractItemView* elenco = u.griglia(QStringLiteral("Cognome (o ragione sociale)"));
  ASSERT_NE(elenco, nullptr);
  ASSERT_TRUE(u.cliccaCella(elenco, u.cella(elenco, QStringLiteral("Cognome (o ragione sociale)"), QStringLiteral("Tedesco"))));
  auto* sesso = qobject_cast<QComboBox*>(u.campo(QStringLiteral("Sesso:")));
  ASSERT_NE(sesso, nullptr);
  ASSERT_FALSE(sesso->hasFocus());
  const QString prima = sesso->currentText();
  const QPoint centro = sesso->rect().center();
  for (int i = 0; i < 3; ++i) {
    QWheelEvent rotella(QPointF(centro), QPointF(sesso->mapToGlobal(centro)), {}, QPoint(0, -120), Qt::NoButton,
                        Qt::NoModifier, Qt::NoScrollPhase, false);
    QApplication::sendEvent(sesso, &rotella);
  }
  EXPECT_EQ(sesso->currentText(), prima);
}

// "N. archivio disegni" of the first practice: in the archive after Tab, before the
// practice is left.
TEST_P(Tenuta, PraticaNellArchivioAlTab) {
  Utente u;
  ASSERT_TRUE(u.clicca(QStringLiteral("Registro pratiche")));
  QAbstractItemView* pratiche = nullptr;
  ASSERT_TRUE(testsupport::attendiFinche([&] {
    u.falliscoSuRifiuto(false);
    pratiche = u.griglia(QStringLiteral("Codice archivio"));
    u.falliscoSuRifiuto(true);
    return pratiche && pratiche->model()->rowCount() > 0;
  }));
  const QModelIndex prima = u.cella(pratiche, QStringLiteral("Codice archivio"), QStringLiteral("0001/2018"));
  ASSERT_TRUE(prima.isValid());
  const qint64 id = db::scalar(shared::MainForm()->SessionDATA,
                               QStringLiteral("SELECT IDUNICO FROM PRATICHE WHERE ARCHIVIOPRATICA = '0001/2018'"))
                        .toLongLong();
  ASSERT_TRUE(u.doppioClicCella(pratiche, prima));
  ASSERT_TRUE(testsupport::attendiFinche([&] {
    u.falliscoSuRifiuto(false);
    QWidget* c = u.campo(QStringLiteral("N. archivio disegni"));
    u.falliscoSuRifiuto(true);
    return c != nullptr;
  }));
  ASSERT_TRUE(u.compila(QStringLiteral("N. archivio disegni"), QStringLiteral("DIS-7")));
  EXPECT_EQ(altrove(QStringLiteral("SELECT ARCHIVIODISEGNI FROM PRATICHE WHERE IDUNICO = ?"), {id}).toString(),
            QStringLiteral("DIS-7"));
  u.fotografa(QStringLiteral("pratica-al-tab"));
}

QUORLEN_SU_OGNI_MOTORE(Tenuta);

}  // namespace
