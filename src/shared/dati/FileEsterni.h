#pragma once
// Files that come from outside the program (other programs' tables, drawings, received
// invoices, calendars, price lists): what every reader says when one cannot be read,
// so the user always learns which file was refused and that nothing was written.

#include <QFileInfo>
#include <QString>

namespace shared {

// "File non valido o danneggiato: NOME.DBF", with the reason after it when there is one.
inline QString FileNonValido(const QString& file, const QString& motivo = {}) {
  const QString nome = QFileInfo(file).fileName();
  QString t = QStringLiteral("File non valido o danneggiato: ") + (nome.isEmpty() ? file : nome);
  if (!motivo.isEmpty()) t += QStringLiteral(" (") + motivo + QLatin1Char(')');
  return t;
}

}  // namespace shared
