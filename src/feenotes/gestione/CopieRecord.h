#pragma once
// Whole-row copies of documents and lines: a row read with every field it has, a
// row written with those of its fields the target table knows (an older archive or
// an exchange file may lack some), and the lines of a document copied under another
// with the links of sister expense lines moved to the copies. The callers own the
// transaction.

#include <QPair>
#include <QString>
#include <QVariant>
#include <QVector>
#include <functional>

namespace db {
class Session;
}

namespace feenotes {

using ValoriCampi = QVector<QPair<QString, QVariant>>;

// Replaces the value of a field (names compared without case), or appends it.
void ImpostaCampo(ValoriCampi& valori, const QString& campo, const QVariant& valore);
QVariant ValoreCampo(const ValoriCampi& valori, const QString& campo);
void TogliCampo(ValoriCampi& valori, const QString& campo);

// Every field of the row with that IDUNICO; false when it is not there (no text) or
// the engine refused (the text in *errore).
bool LeggiRiga(db::Session& s, const QString& tabella, qint64 id, ValoriCampi* valori, QString* errore = nullptr);
// INSERT of the fields the table has, the key (IDUNICO, or `chiave`) left to the engine
// unless `mantieniChiave`; the new key, 0 on failure.
qint64 InserisciRiga(db::Session& s, const QString& tabella, const ValoriCampi& valori, QString* errore = nullptr,
                     const QString& chiave = QStringLiteral("IDUNICO"), bool mantieniChiave = false);

// The lines of `origine` in `tabellaOrigine` (on `sorgente`) appended under
// `destinazione` in `tabellaDestinazione` (on `s`), in their order; each sister link
// points to the copy of its line (a link to a line not copied is cleared). `modifica`
// may change a row before it is written. False on failure, with the text.
struct CopiaRighe {
  QString tabellaOrigine = QStringLiteral("DETTAGLI");
  QString tabellaDestinazione = QStringLiteral("DETTAGLI");
  QString campoDocumento = QStringLiteral("PARCELLA");
  qint64 origine = 0;
  qint64 destinazione = 0;
  std::function<void(ValoriCampi&)> modifica;
};
bool CopiaRigheDocumento(db::Session& sorgente, db::Session& s, const CopiaRighe& copia, QString* errore = nullptr);
inline bool CopiaRigheDocumento(db::Session& s, const CopiaRighe& copia, QString* errore = nullptr) {
  return CopiaRigheDocumento(s, s, copia, errore);
}

}  // namespace feenotes
