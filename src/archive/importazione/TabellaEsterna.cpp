#include "archive/importazione/TabellaEsterna.h"

#include <QDir>
#include <QFileInfo>

namespace archive::importazione {

QStringList NomiCampiMaiuscoli(const TabellaEsterna& t) {
  QStringList l;
  for (const CampoEsterno& c : t.campi()) l.append(c.nome.toUpper());
  return l;
}

QString FileSenzaMaiuscole(const QString& cartella, const QString& nome) {
  const QDir d(cartella);
  if (QFileInfo(d.filePath(nome)).isFile()) return d.filePath(nome);
  for (const QString& f : d.entryList(QDir::Files))
    if (f.compare(nome, Qt::CaseInsensitive) == 0) return d.filePath(f);
  return {};
}

QString PercorsoSenzaMaiuscole(const QString& percorso) {
  const QFileInfo fi(percorso);
  const QString trovato = FileSenzaMaiuscole(fi.path(), fi.fileName());
  return trovato.isEmpty() ? percorso : trovato;
}

}  // namespace archive::importazione
