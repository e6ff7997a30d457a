#pragma once
// Paradox tables for the import tests, written with pxlib: alpha, date, number,
// logical, memo and blob fields, a code page in the header, an optional password.

#include <QByteArray>
#include <QDate>
#include <QFile>
#include <QString>
#include <QVariant>
#include <QVector>

// The library's header declares no C linkage of its own.
extern "C" {
#include <paradox.h>
}

#include <cstring>

namespace prova {

struct CampoParadox {
  const char* nome;
  char tipo;  // pxfAlpha, pxfDate, pxfNumber, pxfLogical, pxfMemoBLOb, pxfBLOb
  int lunghezza;
};

// Values: QByteArray (alpha, memo and blob, already in the table's bytes), QDate,
// double, bool; a null QVariant leaves the field empty.
inline bool ScriviParadox(const QString& file, const QVector<CampoParadox>& campi, const QVector<QVariantList>& righe, int codepage,
                          const QString& fileBlob = {}, const char* password = nullptr) {
  pxdoc_t* px = PX_new();
  if (!px) return false;
  auto* f = static_cast<pxfield_t*>(px->malloc(px, sizeof(pxfield_t) * size_t(campi.size()), "campi"));
  for (qsizetype i = 0; i < campi.size(); ++i) {
    f[i].px_fname = PX_strdup(px, campi.at(i).nome);
    f[i].px_ftype = campi.at(i).tipo;
    f[i].px_flen = campi.at(i).lunghezza;
    f[i].px_fdc = 0;
  }
  if (PX_create_file(px, f, int(campi.size()), QFile::encodeName(file).constData(), pxfFileTypNonIndexDB) < 0) {
    PX_delete(px);
    return false;
  }
  PX_set_value(px, "codepage", float(codepage));
  PX_set_tablename(px, "SOGGETTI");
  if (password) PX_set_parameter(px, "password", password);
  if (!fileBlob.isEmpty() && PX_set_blob_file(px, QFile::encodeName(fileBlob).constData()) < 0) {
    PX_close(px);
    PX_delete(px);
    return false;
  }
  QByteArray record(PX_get_recordsize(px), '\0');
  bool ok = true;
  for (const QVariantList& r : righe) {
    record.fill('\0');
    char* p = record.data();
    for (qsizetype i = 0; i < campi.size(); ++i) {
      const CampoParadox& c = campi.at(i);
      const QVariant& v = r.value(i);
      if (!v.isNull()) {
        QByteArray b = v.toByteArray();
        switch (c.tipo) {
          case pxfAlpha: PX_put_data_alpha(px, p, c.lunghezza, b.data()); break;
          case pxfDate: {
            const QDate d = v.toDate();
            PX_put_data_long(px, p, c.lunghezza, int(PX_GregorianToSdn(d.year(), d.month(), d.day()) - 1721425));
            break;
          }
          case pxfNumber: PX_put_data_double(px, p, c.lunghezza, v.toDouble()); break;
          case pxfLogical: PX_put_data_byte(px, p, c.lunghezza, v.toBool() ? 1 : 0); break;
          default: PX_put_data_blob(px, p, c.lunghezza, b.data(), int(b.size()));
        }
      }
      p += c.lunghezza;
    }
    ok = PX_put_record(px, record.data()) >= 0 && ok;
  }
  PX_close(px);
  PX_delete(px);
  return ok;
}

}  // namespace prova
