#include "shell/CampiSettaggi.h"

#include "platform/db/Dialect.h"
#include "platform/db/Session.h"

namespace shell {

namespace {

struct CampoAggiunto {
  const char* nome;
  char tipo;
  int dimensione;
  const char* predefinito;  // the value every existing row gets; nullptr for none
};

// The fields of SETTAGGI newer than the first release, with the value an existing row takes.
const CampoAggiunto kCampi[] = {
    {"DISPOSITIVOTELEFONICO", 'I', 0, "-1"},  // no telephony line chosen yet
};

}  // namespace

bool AggiungiCampiMancantiSettaggi(db::Session& sistema, QString* errore) {
  db::TableDef def;
  if (!sistema.isOpen() || !sistema.describeTable(QStringLiteral("SETTAGGI"), &def, errore)) return false;
  for (const CampoAggiunto& c : kCampi) {
    const QString nome = QString::fromLatin1(c.nome);
    bool presente = false;
    for (const db::FieldDef& f : def.fields) presente = presente || f.name.compare(nome, Qt::CaseInsensitive) == 0;
    if (presente) continue;
    db::FieldDef f;
    f.name = nome;
    f.type = QLatin1Char(c.tipo);
    f.size = c.dimensione;
    if (!sistema.execute(QStringLiteral("ALTER TABLE SETTAGGI ADD COLUMN ") + nome + QLatin1Char(' ') +
                             sistema.dialect().columnType(f),
                         {}, errore))
      return false;
    if (c.predefinito &&
        !sistema.execute(QStringLiteral("UPDATE SETTAGGI SET ") + nome + QStringLiteral(" = ?"),
                         {QString::fromLatin1(c.predefinito)}, errore))
      return false;
  }
  return true;
}

}  // namespace shell
