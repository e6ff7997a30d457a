#pragma once
// One fixed-width record of an outside party's file (the land agency's import
// files, the revenue agency's communications): fields placed by position and
// width, each cut to its width when longer and filled when shorter, the whole
// record Windows-1252 bytes. The record knows its length and says when a field
// fell outside it or a stretch was left unwritten, so a layout mistake is caught
// where it is made and never reaches the agency.
//
//   RecordFisso r(350);
//   r.accoda(4, "0001").accoda(3, QString::number(n), Allinea::Destra, '0');
//   r.campo(349, 2, "D3");
//   if (!r.completo()) ...;  r.byte()

#include <QByteArray>
#include <QString>
#include <QVector>

namespace shared {

enum class Allinea { Sinistra, Destra };

class RecordFisso {
 public:
  explicit RecordFisso(int lunghezza);

  // The field at `posizione` (counted from 1) and `larghezza` bytes: the value's
  // first bytes when longer; when shorter, filled with `riempimento` after the
  // value (left-aligned) or before it (right-aligned).
  RecordFisso& campo(int posizione, int larghezza, const QString& valore, Allinea allinea = Allinea::Sinistra,
                     char riempimento = ' ');
  // The field placed after the last one written.
  RecordFisso& accoda(int larghezza, const QString& valore, Allinea allinea = Allinea::Sinistra, char riempimento = ' ');
  // `larghezza` bytes of one byte (a filler such as 0xFF).
  RecordFisso& ripeti(int larghezza, char byte);

  int lunghezza() const { return int(dati_.size()); }
  int posizione() const { return cursore_ + 1; }  // where accoda() writes next
  // Every byte written exactly once and no field outside the record.
  bool completo() const;
  // What is wrong with the layout, empty when completo().
  QString errore() const;
  const QByteArray& byte() const { return dati_; }

  // A value fitted to a width, in bytes.
  static QByteArray adatta(const QString& valore, int larghezza, Allinea allinea, char riempimento);

 private:
  void scrivi(int inizio, const QByteArray& b);
  QByteArray dati_;
  QVector<unsigned char> scritti_;
  int cursore_ = 0;
  QString errore_;
};

}  // namespace shared
