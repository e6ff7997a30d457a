#pragma once
// Access databases (".MDB") read through libmdb, read-only: the tables of its
// catalogue, their rows in order. Jet 3 text is Windows-1252, Jet 4 text Unicode;
// the library hands both over as UTF-8.

#include "archive/importazione/TabellaEsterna.h"

#include <memory>

namespace archive::importazione {

class LettoreMdb : public TabellaEsterna {
 public:
  explicit LettoreMdb(QString file);
  ~LettoreMdb() override;
  LettoreMdb(const LettoreMdb&) = delete;
  LettoreMdb& operator=(const LettoreMdb&) = delete;
  // Opens the database (once: a file that cannot be opened is not tried again).
  bool apriDatabase(QString* errore);
  QStringList nomiTabelle() const override { return tabelle_; }
  bool apri(const QString& tabella, QString* errore) override;
  QVector<CampoEsterno> campi() const override { return campi_; }
  bool prossimaRiga(QVariantList* riga) override;
  QString errore() const override { return errore_; }

  // A value as the library writes it (dates as "yyyy-MM-dd HH:mm:ss", numbers with a
  // point, logicals as 1 and 0) turned into the value of the field's type code.
  static QVariant Valore(QChar tipo, const QByteArray& testo, bool nullo);
  static QChar TipoColonna(int tipoMdb);

  struct Stato;

 private:
  QString file_;
  std::unique_ptr<Stato> s_;
  QStringList tabelle_;
  QVector<CampoEsterno> campi_;
  QString errore_;
};

}  // namespace archive::importazione
