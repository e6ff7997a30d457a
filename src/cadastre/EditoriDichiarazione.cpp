#include "cadastre/EditoriDichiarazione.h"

#include "platform/db/Table.h"
#include "shared/Messaggi.h"

#include <QDate>
#include <QLocale>

namespace cadastre {

namespace {
const QLocale kItaliano(QLocale::Italian, QLocale::Italy);
}

QString TestoEditore(const db::Table& t, const QString& campo) {
  const QVariant v = t.value(campo);
  if (v.isNull()) return {};
  switch (t.fieldType(campo).unicode()) {
    case 'D': return v.toDate().toString(QStringLiteral("dd/MM/yyyy"));
    case '#': return v.toDouble() == 0 ? QString() : kItaliano.toString(v.toDouble(), 'f', 2);
    case 'I': return QString::number(v.toLongLong());
    default: return v.toString();
  }
}

bool ValoreEditore(QChar tipo, const QString& scritto, QVariant* valore) {
  const QString testo = scritto.trimmed();
  bool ok = true;
  *valore = QVariant();
  switch (tipo.unicode()) {
    case 'I':
      if (!testo.isEmpty()) *valore = testo.toLongLong(&ok);
      if (!ok) shared::MostraMessaggio(QStringLiteral("\"%1\" non è un numero intero valido.").arg(testo));
      return ok;
    case '#':
      if (!testo.isEmpty()) *valore = kItaliano.toDouble(testo, &ok);
      if (!ok) shared::MostraMessaggio(QStringLiteral("\"%1\" non è un importo valido.").arg(testo));
      return ok;
    case 'D':
      if (testo.isEmpty()) return true;
      *valore = QDate::fromString(testo, QStringLiteral("dd/MM/yyyy"));
      if (!valore->toDate().isValid()) {
        shared::MostraMessaggio(QStringLiteral("La data \"%1\" non è valida: scriverla come gg/mm/aaaa.").arg(testo));
        return false;
      }
      return true;
    default: *valore = scritto; return true;
  }
}

}  // namespace cadastre
