#pragma once
// An XSLT 1.0 style sheet (libxslt), loaded from a file the program chose (the
// system folder's sheets), applied to documents to produce their HTML view. A
// style sheet named inside a received document (the xml-stylesheet instruction) is
// never looked at. While a sheet runs it may not write files, create folders or
// touch the network; documents it reads are loaded without network or DTDs.

#include <QByteArray>
#include <QMap>
#include <QString>
#include <memory>

namespace xml {

class Documento;

class FoglioStile {
 public:
  FoglioStile();
  ~FoglioStile();
  FoglioStile(FoglioStile&&) noexcept;
  FoglioStile& operator=(FoglioStile&&) noexcept;

  bool carica(const QString& fileXsl, QString* errore = nullptr);
  bool caricato() const;

  // Parameters are passed as strings (the sheet receives them quoted).
  bool trasforma(const Documento& documento, QByteArray* risultato, QString* errore = nullptr,
                 const QMap<QString, QString>& parametri = {}) const;

 private:
  struct Impl;
  std::unique_ptr<Impl> d;
};

}  // namespace xml
