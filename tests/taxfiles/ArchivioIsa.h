/*
 * Gives each test a fresh archive, built by the program's own creation and update routines, and
 * fills it through SQL inserts. SetUp waits for the base fixture's sessions, creates the tables,
 * brings them to the new-archive version and sets the accounting year to 2020. The row helpers
 * chain by key: pratica returns the id that nota takes, and nota the id that riga takes. Two
 * private counters number notes and lines through the whole test, while codice writes its rows
 * through the system session.
 */
#pragma once
// An archive made by the program's own dictionary and brought up to date, with the
// factory system tables; helpers that write practices, fee notes and their lines as
// the fee-note editor leaves them, and synthetic ISA code rows (the factory tables
// ship empty: these rows are the tests' own, not agency data).
#include "accounting/RiepilogoIVA.h"
#include "accounting/TotaliPrimaNota.h"
#include "archive/AggiornaArchivio.h"
#include "archive/CreaArchivio.h"
#include "archive/PassiVersione.h"
#include "platform/db/Query.h"
#include "platform/db/Table.h"
#include "shared/dati/Globali.h"
#include "support/Ambiente.h"

#include <QDate>
#include <QTemporaryDir>

namespace prova {

class ArchivioIsa : public testsupport::ProvaArchivio {
 protected:
  void SetUp() override {
    ProvaArchivio::SetUp();
    // A fatal failure or skip in the base ends only the base's SetUp, so without this test the
    // code below would go on without a ready archive.
    if (HasFatalFailure() || IsSkipped()) return;
    archive::RoutineContabili() = {accounting::AggiornaRiepilogoIVA, accounting::AggiornaTotaliPrimaNota};
    QString e;
    ASSERT_EQ(archive::CreaTabelleArchivio(dati(), sistemaSessione(), cartella.path(), {}, false, &e),
              archive::EsitoCreazione::Eseguita)
        << e.toStdString();
    const archive::EsitoAggiornamento a =
        archive::AggiornaArchivio(dati(), sistemaSessione(), cartella.path(), QString::fromLatin1(archive::VersioneNuovoArchivio));
    ASSERT_TRUE(a.errore.isEmpty()) << a.errore.toStdString();
    shared::AnnoContabile = 2020;
  }

  // Without a closing date a typed null is stored. The id returned is the highest in the table, so
  // it is the new row's only while nothing else inserts.
  qint64 pratica(const QDate& apertura, const QDate& chiusura = {}) {
    esegui(QStringLiteral("INSERT INTO PRATICHE (DATAAPERTURA, DATACHIUSURA, DESCRIZIONEBREVE) VALUES (?, ?, ?)"),
           {apertura, chiusura.isValid() ? QVariant(chiusura) : QVariant(QMetaType(QMetaType::QDate)),
            QStringLiteral("Pratica di prova")});
    return db::scalar(dati(), QStringLiteral("SELECT MAX(IDUNICO) FROM PRATICHE")).toLongLong();
  }
  // A numbered, printed note of 2020 of the client type, on the practice (0: none).
  qint64 nota(qint64 pratica, const QString& clientela, double compenso, bool credito = false, int anno = 2020) {
    esegui(QStringLiteral("INSERT INTO FATTURE (ANNO, TIPODOCUMENTO, NUMDOCUMENTO, DATA, PRATICA, STAMPATA, SS_CLIENTELA, "
                          "COMPENSONETTO) VALUES (?, ?, ?, ?, ?, ?, ?, ?)"),
           {anno, credito ? QStringLiteral("Nota di credito a cliente") : QStringLiteral("Parcella emessa"), ++numero_,
            QDate(anno, 6, 1), pratica, true, clientela.isNull() ? QVariant(QMetaType(QMetaType::QString)) : QVariant(clientela),
            compenso});
    return db::scalar(dati(), QStringLiteral("SELECT MAX(IDUNICO) FROM FATTURE")).toLongLong();
  }
  // Empty area or activity texts become NULL. ORDINE does not restart with each note: after a note
  // with two lines, the next note's first line gets 3.
  qint64 riga(qint64 nota, double compenso, const QString& area, const QString& attivita = {}) {
    const auto testo = [](const QString& t) { return t.isEmpty() ? QVariant(QMetaType(QMetaType::QString)) : QVariant(t); };
    esegui(QStringLiteral("INSERT INTO DETTAGLI (PARCELLA, ORDINE, DESCRIZIONE, COMPENSONETTO, SS_AREE, SS_ATTIVITA) "
                          "VALUES (?, ?, ?, ?, ?, ?)"),
           {nota, ++ordine_, QStringLiteral("Prestazione"), compenso, testo(area), testo(attivita)});
    return db::scalar(dati(), QStringLiteral("SELECT MAX(IDUNICO) FROM DETTAGLI")).toLongLong();
  }
  // The signed-in user, with these rights on every function.
  void utente(const QString& permessi) {
    // Removing the row first lets a test call this again with other rights.
    esegui(QStringLiteral("DELETE FROM SOGGETTI WHERE CODICE = 9001"));
    esegui(QStringLiteral("INSERT INTO SOGGETTI (CODICE, COGNOME_RAGSOC, LOGIN, PERMESSI) VALUES (9001, ?, ?, ?)"),
           {QStringLiteral("ROSSI"), QStringLiteral("ROSSI"), permessi});
    db::Table& t = main->TableUTENTECORRENTE;
    // The table is closed before its session and name change, then reopened and left on row 9001,
    // the row that stands for the current user.
    t.close();
    t.setSession(&dati());
    t.setTableName(QStringLiteral("SOGGETTI"));
    ASSERT_TRUE(t.open());
    ASSERT_TRUE(t.locate(QStringLiteral("CODICE"), {9001}));
  }
  void codice(const char* tabella, const char* tipo, const char* codice, const char* descrizione) {
    // The table name is joined into the statement because SQL cannot bind an identifier; the three
    // values are bound.
    ASSERT_TRUE(sistemaSessione().execute(QStringLiteral("INSERT INTO ") + QLatin1String(tabella) +
                                              QStringLiteral(" (TIPO, CODICE, DESCRIZIONE) VALUES (?, ?, ?)"),
                                          {QLatin1String(tipo), QLatin1String(codice), QString::fromUtf8(descrizione)}));
  }

 QTemporaryDir cartella;

 private:
  int numero_ = 0, ordine_ = 0;
};

}  // namespace prova
