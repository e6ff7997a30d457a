#pragma once
// A studio's archive as the program makes it (every table of the factory
// dictionary, the default rows, then the version steps), the main window's data on
// it and a signed-in user with every right, on each engine. Documents and lines are
// written through the program's own routines, so a line's flags come from its code.

#include "accounting/RiepilogoIVA.h"
#include "accounting/TotaliPrimaNota.h"
#include "archive/AggiornaArchivio.h"
#include "archive/CreaArchivio.h"
#include "archive/PassiVersione.h"
#include "feenotes/Calcoli.h"
#include "feenotes/Ingressi.h"
#include "platform/db/Definizioni.h"
#include "platform/db/Query.h"
#include "shared/dati/Date.h"
#include "shared/dati/DocumentiParcella.h"
#include "shared/dialoghi/Input.h"
#include "shared/dati/Numeri.h"
#include "support/Ambiente.h"

#include <QTemporaryDir>
#include <gtest/gtest.h>

namespace prova {

inline double cent(double v) { return shared::Arrotonda(2, v); }

class ArchivioParcelle : public testsupport::ProvaArchivio {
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
    esegui(QStringLiteral("INSERT INTO SOGGETTI (LOGIN, PERMESSI) VALUES ('PROVA', '7777777777777777')"));
    apri(main->TableUTENTECORRENTE, "SOGGETTI");
    ASSERT_TRUE(main->TableUTENTECORRENTE.setFilter(QStringLiteral("LOGIN = ?"), {QStringLiteral("PROVA")}));
    ASSERT_FALSE(main->TableUTENTECORRENTE.isEmpty());
    shared::RisponditoreInput::attiva();
    shared::ImpostaOggi(QDate(2020, 5, 14));
    // What a case registers (the shell's wiring, stand-ins) ends with it.
    ingressi_ = feenotes::ingressi();
  }
  void TearDown() override {
    feenotes::ingressi() = ingressi_;
    shared::ImpostaOggi({});
    shared::RisponditoreInput::disattiva();
    if (main) main->TableUTENTECORRENTE.close();
    ProvaArchivio::TearDown();
  }

 public:  // the cases of a table build their documents through these

  void permessi(const char* p) {
    esegui(QStringLiteral("UPDATE SOGGETTI SET PERMESSI = ? WHERE LOGIN = 'PROVA'"), {QString::fromLatin1(p)});
    ASSERT_TRUE(main->TableUTENTECORRENTE.refresh());
  }

  // A fee note with contributions and withholding off.
  qint64 documento(const QDate& data = QDate(2020, 5, 14), const char* tipo = "Parcella emessa") {
    shared::DatiNuovoDocumento d;
    d.tipoDocumento = QString::fromUtf8(tipo);
    d.anno = data.year();
    d.cliente = 1;
    QString e;
    const qint64 id = shared::NuovoDocumento(dati(), d, &e);
    EXPECT_GT(id, 0) << e.toStdString();
    imposta(id, {{"DATA", data}, {"CALCOLACASSA", false}, {"CALCOLARA", false}, {"CALCOLAINPS", false}});
    return id;
  }
  void imposta(qint64 id, std::initializer_list<std::pair<const char*, QVariant>> campi) {
    for (const auto& [campo, valore] : campi)
      esegui(QStringLiteral("UPDATE FATTURE SET ") + db::nomeSql(QString::fromLatin1(campo)) +
                 QStringLiteral(" = ? WHERE IDUNICO = ?"),
             {valore, id});
  }
  qint64 riga(qint64 doc, double importo, const char* codice, int ordine = 0, int tipoRiga = 0) {
    shared::DatiRigaDettaglio r;
    r.documento = doc;
    r.importo = importo;
    r.codiceIva = QString::fromLatin1(codice);
    r.ordine = ordine > 0 ? ordine : 1 + db::scalar(dati(), QStringLiteral("SELECT COUNT(*) FROM DETTAGLI WHERE PARCELLA = ?"),
                                                    {doc}).toInt();
    r.tipoRiga = tipoRiga;
    QString e;
    const qint64 id = shared::AggiungiRigaDettaglio(dati(), QStringLiteral("DETTAGLI"), r, &e);
    EXPECT_GT(id, 0) << e.toStdString();
    return id;
  }
  bool calcola(qint64 doc) {
    feenotes::Calcoli c(dati());
    QString e;
    const bool ok = c.esegui(doc, &e);
    EXPECT_TRUE(ok) << e.toStdString();
    return ok && c.eseguito();
  }
  double campo(qint64 doc, const char* nome) {
    return db::scalar(dati(), QStringLiteral("SELECT ") + db::nomeSql(QString::fromLatin1(nome)) +
                                  QStringLiteral(" FROM FATTURE WHERE IDUNICO = ?"),
                      {doc})
        .toDouble();
  }
  QVariant valore(const QString& sql, const QVariantList& p = {}) { return db::scalar(dati(), sql, p); }
  // The summary rows as "code imponibile/iva", in code order.
  QStringList riepilogo(qint64 doc) {
    QStringList l;
    db::Query q(&dati());
    q.setSql(QStringLiteral("SELECT CODICEIVA, IMPONIBILE, IMPORTOIVA FROM RIEPILOGOIVA WHERE CODPARCELLA = ? "
                            "ORDER BY CODICEIVA"));
    q.addBind(doc);
    for (q.open(); !q.eof(); q.next())
      l.append(QStringLiteral("%1 %2/%3").arg(q.value(0).toString(), QString::number(cent(q.value(1).toDouble()), 'f', 2),
                                              QString::number(cent(q.value(2).toDouble()), 'f', 2)));
    return l;
  }

  QTemporaryDir file;

 private:
  feenotes::Ingressi ingressi_;
};

}  // namespace prova
