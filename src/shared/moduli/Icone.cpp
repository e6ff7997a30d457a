/*
 * Looks icons up by theme name, with a same-named SVG resource as fallback and an empty icon when
 * neither exists.
 */
#include "shared/moduli/Icone.h"

#include <QFile>

namespace shared {

QIcon Icona(const QString& nomeTema) {
  const QString spedita = QStringLiteral(":/icone/") + nomeTema + QStringLiteral(".svg");
  return QIcon::fromTheme(nomeTema, QFile::exists(spedita) ? QIcon(spedita) : QIcon());
}

QIcon IconaProgramma() { return QIcon(QStringLiteral(":/icone/quorlen.svg")); }

}  // namespace shared
