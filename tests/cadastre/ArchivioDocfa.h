#pragma once
// A practice of a building-cadastre declaration on a fresh archive of each engine,
// its tables made from the factory dictionary: the studio's technician (a user),
// a person who signs and a company among the parties, two properties in Avezzano.

#include "cadastre/DichiarazioneDocfa.h"
#include "support/Ambiente.h"

#include <QByteArray>
#include <QList>
#include <QVariantMap>
#include <QDate>

namespace prova {

class ArchivioDocfa : public testsupport::ProvaArchivio {
 protected:
  static constexpr qint64 kPratica = 7;
  void SetUp() override;
  // A declaration on the archive's practice, its tables made.
  std::unique_ptr<cadastre::DichiarazioneDocfa> nuova();
  void immobile(qint64 id, const char* foglio, const char* mappale, const char* sub, const char* comune = "Avezzano");
};

// Bytes written out by hand: n blanks, n fillers (0xFF), the common end of a record.
inline QByteArray sp(int n) { return QByteArray(n, ' '); }
inline QByteArray ff(int n) { return QByteArray(n, '\xFF'); }
inline QByteArray zeri(int n) { return QByteArray(n, '0'); }
inline QByteArray fineRecord(const QByteArray& codice) { return codice + sp(5 - int(codice.size())) + sp(9) + "D3\r\n"; }
// An import file cut into its records of 350 bytes and CR LF.
inline QList<QByteArray> righe(const QByteArray& file) {
  QList<QByteArray> r;
  for (qsizetype i = 0; i < file.size(); i += 352) r << file.mid(i, 352);
  return r;
}
// A row of a declaration's table given these values.
void imposta(db::Table& t, qint64 nodo, const QVariantMap& valori);

}  // namespace prova
