#pragma once
// A table of another program read for an import: its fields with their types and its
// rows in order. The dBase, Paradox and Access readers all answer this one interface,
// so the importers never know which format they read.

#include <QString>
#include <QStringList>
#include <QVariant>
#include <QVector>

namespace archive::importazione {

struct CampoEsterno {
  QString nome;   // as the source writes it
  QChar tipo;     // the dictionary's code: A text, M memo, N number, I integer, D date, L logical, B binary
  int lunghezza = 0;
};

class TabellaEsterna {
 public:
  virtual ~TabellaEsterna() = default;
  virtual QStringList nomiTabelle() const = 0;  // one name for a single-table file
  virtual bool apri(const QString& tabella, QString* errore) = 0;
  virtual QVector<CampoEsterno> campi() const = 0;
  // The next row (values in field order); false at the end or on an error (see errore()).
  virtual bool prossimaRiga(QVariantList* riga) = 0;
  virtual QString errore() const = 0;
};

// The names of the fields, upper-cased, as the mapping offers them.
QStringList NomiCampiMaiuscoli(const TabellaEsterna& t);

// Tables copied from Windows arrive as "SOGGETTI.DB", "soggetti.db" or "Soggetti.db":
// the file of that name in the folder whatever its letter case (empty when none), and
// a path whose file name is matched the same way (the path itself when none matches).
QString FileSenzaMaiuscole(const QString& cartella, const QString& nome);
QString PercorsoSenzaMaiuscole(const QString& percorso);

}  // namespace archive::importazione
