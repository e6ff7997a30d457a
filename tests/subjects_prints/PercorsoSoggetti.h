#pragma once
// The subjects area's window tests: the demonstration archive signed into through
// the user driver (prova::DallAccesso), with what they share: the answered messages
// for a failure, counts read from the archive, and a second user under other rights.
#include "DallAccesso.h"
#include "digitazione/AccessoConDiritti.h"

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
  // A second user of the studio with the rights of `permessi` (a digit per function, as
  // the archive keeps them: view 1, change 2, delete 4), made by the administrator in
  // "Gestione utenti ..." and signed in; true once the main page is up.
  bool riaccediConPermessi(const QString& permessi) {
    std::vector<Diritti> tagli;
    for (int i = 0; i < permessi.size(); ++i)
      if (const int d = permessi.at(i).digitValue(); d >= 0 && d != 7) tagli.push_back({i + 1, bool(d & 1), bool(d & 2), bool(d & 4)});
    return AccediConDiritti(u, programma->main(), QStringLiteral("LETTORE"), tagli);
  }
  // The administrator with the rights of `permessi`: his own rights are not cut in the
  // users' window, so they are written into the archive, as an older archive or
  // another workstation may leave them; he signs out and in again.
  bool riaccediAmministratoreConPermessi(const QString& permessi) {
    shell::MainForm& f = programma->main();
    if (!Disconnetti(u, f)) return false;
    QString e;
    if (!primogiorno::EseguiSuArchivio(GetParam(), archivio, QStringLiteral("UPDATE SOGGETTI SET PERMESSI = ? WHERE LOGIN = ?"),
                                       {permessi, QStringLiteral("MARCO")}, &e)) {
      ADD_FAILURE() << e.toStdString();
      return false;
    }
    return AccediCome(u, f, QStringLiteral("MARCO"), QStringLiteral("DEMO"), false);
  }
};

}  // namespace prova
