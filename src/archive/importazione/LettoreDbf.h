#pragma once
// dBase III and IV tables (".DBF" with their ".DBT" memos): the header, the field
// descriptors, fixed-length records with the deleted flag. Character fields are
// decoded by the code page of the header's language-driver byte (Windows-1252 when
// it names none); memo text is taken byte for byte, each byte the character of that
// code, for ConvertiAccentiDOS to mend.

#include "archive/importazione/TabellaEsterna.h"

#include <QFile>
#include <memory>

namespace archive::importazione {

class LettoreDbf : public TabellaEsterna {
 public:
  explicit LettoreDbf(QString file);
  QStringList nomiTabelle() const override;
  bool apri(const QString& tabella, QString* errore) override;
  QVector<CampoEsterno> campi() const override { return campi_; }
  bool prossimaRiga(QVariantList* riga) override;
  QString errore() const override { return errore_; }

  // The code page a language-driver byte names ("IBM 850", "windows-1252" …).
  static QByteArray CodificaDriver(quint8 driver);

 private:
  QVariant memo(const QByteArray& riferimento);
  QString file_;
  QFile dbf_, dbt_;
  QVector<CampoEsterno> campi_;
  QVector<int> posizioni_;
  quint32 righe_ = 0, letta_ = 0;
  quint16 lunghezzaIntestazione_ = 0, lunghezzaRiga_ = 0, bloccoMemo_ = 512;
  bool dbase4_ = false;
  QByteArray codifica_;
  QString errore_;
};

}  // namespace archive::importazione
