#pragma once
// The main window's data of a benchmark that drives the program's own forms: an
// archive of its own in a temporary folder, holding the factory tables named, as the
// main window's data session. The benchmark fills it, then makes it the main
// window's data, signed in as the one user BENCH (every right) when it has one.

#include "platform/db/Session.h"
#include "shared/dati/Globali.h"
#include "support/TabelleFabbrica.h"

#include <QSqlQuery>
#include <QTemporaryDir>

#include <initializer_list>
#include <memory>

namespace prestazioni {

struct ArchivioMain {
  QTemporaryDir cartella;
  std::unique_ptr<shared::DatiMainForm> main = std::make_unique<shared::DatiMainForm>();

  explicit ArchivioMain(std::initializer_list<const char*> tabelle) {
    QString e;
    if (!dati().openLocal(cartella.path(), &e)) qFatal("%s", qPrintable(e));
    creaTabelleFabbrica(dati(), QStringLiteral(QUORLEN_SISTEMA_FABBRICA), tabelle);
  }
  db::Session& dati() { return main->SessionDATA; }

  // The user BENCH as subject 1, with every right: the first row of SOGGETTI.
  static void inserisciUtente(QSqlQuery& q) {
    esegui(q, QStringLiteral("INSERT INTO SOGGETTI (CODICE, LOGIN, PERMESSI, UTENTI) VALUES (1, 'BENCH', '7777777777777777', 'SI')"),
           {});
  }
  // Once filled: the main window's data, and BENCH its signed-in user when `utente`.
  void attiva(bool utente) {
    shared::ImpostaMainForm(main.get());
    if (!utente) return;
    QString e;
    main->TableUTENTECORRENTE.setSession(&dati());
    main->TableUTENTECORRENTE.setTableName(QStringLiteral("SOGGETTI"));
    if (!main->TableUTENTECORRENTE.open(&e)) qFatal("%s", qPrintable(e));
  }
};

}  // namespace prestazioni
