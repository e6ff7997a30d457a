#pragma once
// An XML Schema (XSD) compiled once and reused for many documents. The schemas it
// imports are resolved only on this machine: through the XML catalog "catalog.xml"
// beside the schema (or the one given), else as local files; a schema that would
// need the network fails to compile instead of reaching out. Not thread-safe: use
// one instance per thread (the program validates on the GUI thread).

#include "platform/xml/ErroreXml.h"

#include <QList>
#include <QString>
#include <memory>

namespace xml {

class Documento;

class Schema {
 public:
  Schema();
  ~Schema();
  Schema(Schema&&) noexcept;
  Schema& operator=(Schema&&) noexcept;

  // Empty catalog = "catalog.xml" in the schema's folder, when it exists.
  bool carica(const QString& fileXsd, QString* errore = nullptr, const QString& catalogo = {});
  bool caricato() const;
  const QString& file() const;

  // True when the document is valid; the messages are added to the list otherwise.
  bool valida(const Documento& documento, QList<ErroreXml>* errori = nullptr) const;
  // Reads the file safely (Documento::caricaFile) and validates it; a file that
  // cannot be read gives false with the reader's message as the only error.
  bool validaFile(const QString& percorso, QList<ErroreXml>* errori = nullptr) const;

 private:
  struct Impl;
  std::unique_ptr<Impl> d;
};

}  // namespace xml
