#pragma once
// The window tests' start: the demonstration archive of an installation on the
// engine of the case, 30 November 2018, the real program started and signed into
// through the user driver, every message box from there on a real one.
#include "Programma.h"

#include "platform/db/Query.h"
#include "shared/dati/Date.h"
#include "shared/dati/Globali.h"
#include "shared/dati/Messaggi.h"
#include "shared/dati/Numeri.h"
#include "shell/MainForm.h"
#include "support/Archivi.h"
#include "support/Attesa.h"
#include "support/Utente.h"

#include <QAbstractItemView>
#include <QLineEdit>
#include <QPushButton>
#include <QStackedWidget>
#include <QTimer>

namespace prova {

class DallAccesso : public ::testing::TestWithParam<db::Engine> {
 protected:
  void SetUp() override {
    QUORLEN_RICHIEDI_MOTORE(GetParam());
    ASSERT_TRUE(inst.ok()) << inst.errore().toStdString();
    shared::ImpostaOggi(QDate(2018, 11, 30));
    QString e;
    ASSERT_TRUE(primogiorno::CreaArchivioDimostrativo(GetParam(), inst, &archivio, &e)) << e.toStdString();
    programma = primogiorno::Avvia();
    // Every box from here on is a real one, answered by the driver.
    shared::RisponditoreMessaggi::disattiva();
    shell::MainForm& f = programma->main();
    ASSERT_TRUE(testsupport::attendiFinche([&] { return !f.TimerINIZIO->isActive() && f.isVisible(); }));
    ASSERT_TRUE(u.clicca(f.TextEditPASSWORD));
    ASSERT_TRUE(u.scrivi(QStringLiteral("DEMO")));
    // The demonstration's user has no e-mail for a lost password: not now.
    u.rispondi(QStringLiteral("No"), QStringLiteral("recupero della password"));
    ASSERT_TRUE(u.clicca(f.ButtonLOGIN));
    ASSERT_TRUE(testsupport::attendiFinche(
        [&] { return f.PageControlMAIN->currentIndex() == 1 && !f.TimerPAGINAATTIVA->isActive(); }, 20000));
    ASSERT_TRUE(u.attendiRisposte());
  }
  void TearDown() override {
    programma.reset();
    if (GetParam() == db::Engine::PostgreSQL && !archivio.isEmpty()) primogiorno::EliminaArchivioServer(archivio);
  }
  QString leggi(const QString& sql, const QVariantList& valori = {}) {
    QString e;
    return primogiorno::LeggiSuArchivio(GetParam(), archivio, sql, valori, &e).toString();
  }
  // The fee note's lines grid once its editor shows, else null.
  QAbstractItemView* righeDellaParcella() {
    QAbstractItemView* righe = nullptr;
    testsupport::attendiFinche([&] {
      u.falliscoSuRifiuto(false);
      righe = u.griglia(QStringLiteral("Importo lordo"));
      u.falliscoSuRifiuto(true);
      return righe != nullptr;
    });
    return righe;
  }
  QString motore() const { return QString::fromStdString(testsupport::nomeMotore(GetParam())); }
  // The lines of a journal entry, in their order: "account SIDE amount", "cliente" for a client's line.
  QStringList righe(int anno, qint64 numero) {
    db::Query q(&shared::MainForm()->SessionDATA);
    q.setSql(QStringLiteral("SELECT CONTOALFA, IDCLIENTEFORNITORE, SEGNO, IMPORTO FROM MOVIMENTI WHERE ANNO = ? AND NUMERO = ? "
                            "ORDER BY ORDINE"));
    q.addBind(anno);
    q.addBind(numero);
    QStringList r;
    for (q.open(); q.isActive() && !q.eof(); q.next())
      r << (q.value(1).toLongLong() > 0 ? QStringLiteral("cliente") : q.value(0).toString()) + QLatin1Char(' ') +
               q.value(2).toString() + QLatin1Char(' ') + QString::number(shared::Arrotonda(2, q.value(3).toDouble()), 'f', 2);
    return r;
  }

  primogiorno::Installazione inst;
  QString archivio;
  std::unique_ptr<shell::Programma> programma;
  testsupport::Utente u;
};

}  // namespace prova
