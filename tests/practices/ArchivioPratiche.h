#pragma once
// A studio's archive as the program makes it (every table of the factory
// dictionary, the default rows, the version steps), the main window's data on it and
// a signed-in user, on each engine; practices and their rows are written with plain
// inserts into the factory tables. HostPratica stands in for the practice register:
// it owns the container the form is created into and forwards commands as the
// register does.

#include "accounting/RiepilogoIVA.h"
#include "accounting/TotaliPrimaNota.h"
#include "archive/AggiornaArchivio.h"
#include "archive/CreaArchivio.h"
#include "archive/PassiVersione.h"
#include "platform/db/Query.h"
#include "practices/form/PraticaForm.h"
#include "shared/dati/Date.h"
#include "shared/dialoghi/Input.h"
#include "support/Ambiente.h"
#include "support/Attesa.h"

#include <QCoreApplication>
#include <QDir>
#include <QTemporaryDir>
#include <QVBoxLayout>
#include <gtest/gtest.h>
#include <memory>

namespace prova {

inline QString cartellaSchermate() {
  const QString d = QCoreApplication::applicationDirPath() + QStringLiteral("/../screenshots");
  QDir().mkpath(d);
  return QDir(d).absolutePath();
}

// The register's stand-in: a container panel, the form inside it, commands
// forwarded as Trafficator(sub-command when not 0, else command; 0).
class HostPratica : public QWidget {
 public:
  explicit HostPratica(qint64 pratica) {
    setObjectName(QStringLiteral("RegistroPraticheProva"));
    resize(1280, 800);
    auto* l = new QVBoxLayout(this);
    contenitore = new QWidget;
    contenitore->setObjectName(QStringLiteral("PanelCONTAINER"));
    l->addWidget(contenitore);
    form = new practices::TPraticaForm(contenitore);
    form->impostaPratica(pratica);
    show();
    testsupport::attendiFinche([this] { return form->inizializzata(); }, 2000);
  }
  bool comando(int numero, int sottoComando = 0) { return form->Trafficator(sottoComando != 0 ? sottoComando : numero, 0); }
  QWidget* contenitore = nullptr;
  practices::TPraticaForm* form = nullptr;
};

class ArchivioPratiche : public testsupport::ProvaArchivio {
 protected:
  void SetUp() override {
    ProvaArchivio::SetUp();
    if (HasFatalFailure() || IsSkipped()) return;
    // The accounting routines the version steps run, as the login lends them.
    archive::RoutineContabili() = {accounting::AggiornaRiepilogoIVA, accounting::AggiornaTotaliPrimaNota};
    QString e;
    ASSERT_EQ(archive::CreaTabelleArchivio(dati(), sistemaSessione(), file.path(), {}, false, &e),
              archive::EsitoCreazione::Eseguita)
        << e.toStdString();
    const archive::EsitoAggiornamento a =
        archive::AggiornaArchivio(dati(), sistemaSessione(), file.path(), QString::fromLatin1(archive::VersioneNuovoArchivio));
    ASSERT_TRUE(a.errore.isEmpty()) << a.errore.toStdString();
    esegui(QStringLiteral("INSERT INTO SOGGETTI (CODICE, LOGIN, PERMESSI, UTENTI, ") + cognome() +
           QStringLiteral(", NOME) VALUES (1, 'PROVA', '7777777777777777', 'SI', 'BIANCHI', 'ANNA')"));
    apri(main->TableUTENTECORRENTE, "SOGGETTI");
    ASSERT_TRUE(main->TableUTENTECORRENTE.setFilter(QStringLiteral("LOGIN = ?"), {QStringLiteral("PROVA")}));
    ASSERT_FALSE(main->TableUTENTECORRENTE.isEmpty());
    shared::RisponditoreInput::attiva();
    shared::ImpostaOggi(QDate(2021, 3, 15));
  }
  void TearDown() override {
    host.reset();
    shared::ImpostaOggi({});
    shared::RisponditoreInput::disattiva();
    if (main) main->TableUTENTECORRENTE.close();
    ProvaArchivio::TearDown();
  }

 public:
  static QString cognome() { return db::nomeSql(QStringLiteral("COGNOME-RAGSOC")); }
  void permessi(const QString& p) {
    esegui(QStringLiteral("UPDATE SOGGETTI SET PERMESSI = ? WHERE LOGIN = 'PROVA'"), {p});
    ASSERT_TRUE(main->TableUTENTECORRENTE.refresh());
  }
  // Rights with one function's digit changed (1-based).
  static QString conCifra(int funzione, char cifra) {
    QString p = QStringLiteral("7777777777777777");
    p[funzione - 1] = QLatin1Char(cifra);
    return p;
  }
  qint64 inserisci(const QString& sql, const QVariantList& valori) {
    db::Query q(&dati());
    q.setSql(sql + QStringLiteral(" RETURNING IDUNICO"));
    for (const QVariant& v : valori) q.addBind(v);
    QString e;
    EXPECT_TRUE(q.exec(&e)) << e.toStdString();
    return q.lastInsertId().toLongLong();
  }
  qint64 pratica(int tipo, const QString& descrizione = QStringLiteral("Pratica di prova")) {
    return inserisci(QStringLiteral("INSERT INTO PRATICHE (TIPO, DESCRIZIONEBREVE, STATO, DATAAPERTURA, ARCHIVIOPRATICA, "
                                    "AUTOTOTALEDOVUTO) VALUES (?, ?, '1', ?, ?, ?)"),
                     {tipo, descrizione, QDate(2021, 3, 1), QStringLiteral("0001/2021"), true});
  }
  qint64 soggetto(qint64 codice, const QString& cognomeSoggetto, const QString& nome = {}) {
    esegui(QStringLiteral("INSERT INTO SOGGETTI (CODICE, ") + cognome() + QStringLiteral(", NOME) VALUES (?, ?, ?)"),
           {codice, cognomeSoggetto, nome});
    return codice;
  }
  qint64 parte(qint64 pratica, qint64 soggetto, int ordine) {
    return inserisci(QStringLiteral("INSERT INTO PARTI (IDPRATICA, IDSOGGETTO, ORDINE) VALUES (?, ?, ?)"),
                     {pratica, soggetto, ordine});
  }
  // An iter row: a step under -pratica, a task or document under its parent, a booking.
  qint64 iter(qint64 pratica, qint64 padre, int ordine, const QString& descrizione, const QVariant& tipoDsp = QVariant()) {
    return inserisci(QStringLiteral("INSERT INTO ITER (IDPRATICA, PADRE, ORDINE, DESCRIZIONE, TIPODSP) VALUES (?, ?, ?, ?, ?)"),
                     {pratica, padre, ordine, descrizione, tipoDsp.isValid() ? tipoDsp : QVariant(QMetaType(QMetaType::QString))});
  }
  QVariant valore(const QString& sql, const QVariantList& p = {}) { return db::scalar(dati(), sql, p); }
  HostPratica& apriPratica(qint64 id) {
    host = std::make_unique<HostPratica>(id);
    return *host;
  }
  std::unique_ptr<HostPratica> host;
  QTemporaryDir file;
};

}  // namespace prova
