/*
 * Builds the whole table in memory, header, field descriptors and then records, and writes it in
 * one go. Memo texts collect in a second buffer while the records are built, and the record keeps
 * only their block number. The memo file is written last, and only if its name is given.
 */
#pragma once
// A small dBase writer for the import tests: character, numeric, date, logical and
// memo fields (dBase III memos in a ".DBT"), deleted records, a language-driver byte.

#include <QByteArray>
#include <QDate>
#include <QFile>
#include <QString>
#include <QVector>
#include <QtEndian>

namespace prova {

struct CampoDbf {
  const char* nome;
  char tipo;  // C N D L M
  int lunghezza;
  int decimali = 0;
};

struct RigaDbf {
  QVector<QByteArray> valori;  // already in the file's bytes
  bool cancellata = false;
};

inline bool ScriviDbf(const QString& file, const QVector<CampoDbf>& campi, const QVector<RigaDbf>& righe, quint8 driver,
                      const QString& fileMemo = {}) {
  QByteArray memo(512, '\0');  // block 0: the header
  // Starts at 1 for the deletion mark that precedes the fields of a record.
  int lunghezzaRiga = 1;
  for (const CampoDbf& c : campi) lunghezzaRiga += c.lunghezza;
  QByteArray h(32, '\0');
  h[0] = char(fileMemo.isEmpty() ? 0x03 : 0x83);
  h[1] = char(126);
  h[2] = 1;
  h[3] = 1;
  qToLittleEndian<quint32>(quint32(righe.size()), h.data() + 4);
  // Offset of the first record: with two fields, 32 + 64 + 1 = 97, the last byte being the '\r'
  // after the descriptors.
  qToLittleEndian<quint16>(quint16(32 + 32 * campi.size() + 1), h.data() + 8);
  qToLittleEndian<quint16>(quint16(lunghezzaRiga), h.data() + 10);
  h[29] = char(driver);
  for (const CampoDbf& c : campi) {
    QByteArray d(32, '\0');
    d.replace(0, int(qstrlen(c.nome)), c.nome);
    d[11] = c.tipo;
    d[16] = char(c.lunghezza);
    d[17] = char(c.decimali);
    h += d;
  }
  h += '\r';
  for (const RigaDbf& r : righe) {
    h += r.cancellata ? '*' : ' ';
    for (qsizetype i = 0; i < campi.size(); ++i) {
      QByteArray v = r.valori.value(i);
      if (campi.at(i).tipo == 'M' && !v.isEmpty()) {
        // Memos start on 512-byte boundaries. The first goes to block 1; four bytes of text plus
        // two terminators bring the buffer to 518, so 506 zeros pad it to 1024 and the next memo
        // gets block 2.
        const int blocco = int(memo.size() / 512);
        memo += v + "\x1A\x1A";
        memo.append(QByteArray((512 - memo.size() % 512) % 512, '\0'));
        v = QByteArray::number(blocco);
      }
      if (campi.at(i).tipo == 'N' || campi.at(i).tipo == 'M')
        v = v.rightJustified(campi.at(i).lunghezza, ' ');
      else
        v = v.leftJustified(campi.at(i).lunghezza, ' ');
      // Padding never shortens, so a longer value is cut here to keep records at the declared
      // length.
      h += v.left(campi.at(i).lunghezza);
    }
  }
  h += '\x1A';
  QFile f(file);
  if (!f.open(QIODevice::WriteOnly) || f.write(h) != h.size()) return false;
  if (fileMemo.isEmpty()) return true;
  // The memo header can be filled only now: it holds the next free block, known once the memos are
  // in.
  qToLittleEndian<quint32>(quint32(memo.size() / 512), memo.data());
  QFile m(fileMemo);
  return m.open(QIODevice::WriteOnly) && m.write(memo) == memo.size();
}

}  // namespace prova
