/*
 * Builds a fixed-length record of Windows-1252 bytes beside a map of the positions already
 * written. Fields go in at a 1-based position or at the cursor, and all pass through scrivi. The
 * first error is kept, so calls can be chained and checked once at the end.
 */
#include "shared/dati/RecordFisso.h"

#include "shared/dati/Windows1252.h"

namespace shared {

RecordFisso::RecordFisso(int lunghezza) : dati_(qMax(lunghezza, 0), ' '), scritti_(qMax(lunghezza, 0), 0) {}

// Width counts encoded bytes. "42" in width 5, right-aligned with '0', gives "00042"; a longer
// value loses its right end under either alignment.
QByteArray RecordFisso::adatta(const QString& valore, int larghezza, Allinea allinea, char riempimento) {
  QByteArray b = CodificaWindows1252(valore);
  if (larghezza <= 0) return {};
  if (b.size() > larghezza) return b.left(larghezza);
  const QByteArray pieno(larghezza - b.size(), riempimento);
  return allinea == Allinea::Sinistra ? b + pieno : pieno + b;
}

void RecordFisso::scrivi(int inizio, const QByteArray& b) {
  // A field that does not fit writes nothing and leaves the cursor where it was.
  if (inizio < 0 || inizio + b.size() > dati_.size()) {
    if (errore_.isEmpty())
      errore_ = QStringLiteral("Campo fuori dal tracciato: posizione %1, larghezza %2, record di %3")
                    .arg(inizio + 1)
                    .arg(b.size())
                    .arg(dati_.size());
    return;
  }
  for (int i = 0; i < b.size(); ++i) {
    if (scritti_[inizio + i] && errore_.isEmpty())
      errore_ = QStringLiteral("Campi sovrapposti alla posizione %1").arg(inizio + i + 1);
    scritti_[inizio + i] = 1;
    dati_[inizio + i] = b[i];
  }
  // After campo(5, 3, ...) the cursor is 7, so accoda goes on at position 8.
  cursore_ = inizio + int(b.size());
}

RecordFisso& RecordFisso::campo(int posizione, int larghezza, const QString& valore, Allinea allinea, char riempimento) {
  scrivi(posizione - 1, adatta(valore, larghezza, allinea, riempimento));
  return *this;
}

RecordFisso& RecordFisso::accoda(int larghezza, const QString& valore, Allinea allinea, char riempimento) {
  scrivi(cursore_, adatta(valore, larghezza, allinea, riempimento));
  return *this;
}

RecordFisso& RecordFisso::ripeti(int larghezza, char byte) {
  scrivi(cursore_, QByteArray(qMax(larghezza, 0), byte));
  return *this;
}

bool RecordFisso::completo() const { return errore().isEmpty(); }

QString RecordFisso::errore() const {
  if (!errore_.isEmpty()) return errore_;
  // Initial blanks do not count as written, so a gap must be filled explicitly, for instance with
  // ripeti.
  for (int i = 0; i < scritti_.size(); ++i)
    if (!scritti_[i]) return QStringLiteral("Posizione %1 del record non scritta").arg(i + 1);
  return {};
}

}  // namespace shared
