#pragma once
// The subjects area's window tests: the demonstration archive signed into through
// the user driver (prova::DallAccesso), with what they share: the answered messages
// for a failure, counts read from the archive, and a second sign-in under other rights.
#include "DallAccesso.h"

#include "shared/dati/FileSistema.h"

#include <QUrl>

namespace prova {

// The addresses the program hands to the desktop, recorded instead of opened (a
// file's as its local path), while it lives.
class ApertureRegistrate {
 public:
  explicit ApertureRegistrate(bool comeFile = false) {
    shared::ImpostaApritoreUrl([this, comeFile](const QUrl& indirizzo) {
      aperti << (comeFile ? indirizzo.toLocalFile() : indirizzo.toString());
      return true;
    });
  }
  ~ApertureRegistrate() { shared::ImpostaApritoreUrl({}); }
  ApertureRegistrate(const ApertureRegistrate&) = delete;
  ApertureRegistrate& operator=(const ApertureRegistrate&) = delete;
  QStringList aperti;
};

class PercorsoSoggetti : public DallAccesso {
 protected:
  std::string messaggi() const { return u.messaggi().join(QLatin1Char('|')).toStdString(); }
  int conta(const QString& sql, const QVariantList& valori = {}) {
    return leggi(QStringLiteral("SELECT COUNT(*) FROM ") + sql, valori).toInt();
  }
  // Signs out, gives MARCO these rights, signs in again (the lost-password address was
  // asked at the first sign-in only); true once the main page is up.
  bool riaccediConPermessi(const QString& permessi) {
    shell::MainForm& f = programma->main();
    if (!u.menu({QStringLiteral("File"), QStringLiteral("Disconnetti utente")}) ||
        !testsupport::attendiFinche([&] { return f.PageControlMAIN->currentIndex() == 0; }))
      return false;
    QString e;
    if (!primogiorno::EseguiSuArchivio(GetParam(), archivio, QStringLiteral("UPDATE SOGGETTI SET PERMESSI = ? WHERE LOGIN = ?"),
                                       {permessi, QStringLiteral("MARCO")}, &e)) {
      ADD_FAILURE() << e.toStdString();
      return false;
    }
    return u.compila(QStringLiteral("Password:"), QStringLiteral("DEMO"), false) && u.clicca(QStringLiteral("Accedi")) &&
           testsupport::attendiFinche(
               [&] { return f.PageControlMAIN->currentIndex() == 1 && !f.TimerPAGINAATTIVA->isActive(); }, 20000);
  }
};

}  // namespace prova
