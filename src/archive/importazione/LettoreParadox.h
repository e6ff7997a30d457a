#pragma once
// Paradox tables (".DB" with their ".MB" blobs) read through pxlib. Text is decoded
// by the code page the table's header names; a password-protected table is read
// without its password (the earlier edition protects its users table), where the
// caller reads it at all.

#include "archive/importazione/TabellaEsterna.h"

namespace archive::importazione {

class LettoreParadox : public TabellaEsterna {
 public:
  explicit LettoreParadox(QString file);
  ~LettoreParadox() override;
  LettoreParadox(const LettoreParadox&) = delete;
  LettoreParadox& operator=(const LettoreParadox&) = delete;
  QStringList nomiTabelle() const override;
  bool apri(const QString& tabella, QString* errore) override;
  QVector<CampoEsterno> campi() const override { return campi_; }
  bool prossimaRiga(QVariantList* riga) override;
  QString errore() const override { return errore_; }

  // The code page the header names, as a codec name ("IBM850", "windows-1252" …).
  QByteArray codifica() const { return codifica_; }
  // Whether the table's header says it is password-protected (read from the header
  // alone: false for a file that is no Paradox table).
  static bool Protetta(const QString& file);

  struct Documento;  // the library's handle and its last error

 private:
  void chiudi();
  QString file_;
  Documento* doc_ = nullptr;
  QVector<CampoEsterno> campi_;
  QVector<int> tipi_, posizioni_;
  int righe_ = 0, letta_ = 0;
  QByteArray codifica_;
  QString errore_;
};

}  // namespace archive::importazione
