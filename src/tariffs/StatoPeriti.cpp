/*
 * Converts check-list ticks and grid rows to plain text and back. Each writer fixes the separators
 * its reader splits on, so the two must change together.
 */
#include "tariffs/StatoPeriti.h"

#include <algorithm>

namespace tariffs {

namespace {
const QChar kTab = QLatin1Char('\t');
const QChar kPunto = QChar(0x00B7);
const QString kFineRiga = QStringLiteral("\r\n");
}  // namespace

QString TestoSpunte(const QHash<QString, QVector<bool>>& spunte) {
  QStringList nomi = spunte.keys();
  // QHash has no stable order; sorting makes equal ticks give equal text.
  std::sort(nomi.begin(), nomi.end());
  QString t;
  for (const QString& nome : nomi) {
    QStringList numeri;
    const QVector<bool>& v = spunte.value(nome);
    for (int i = 0; i < v.size(); ++i)
      if (v.at(i)) numeri << QString::number(i);
    // A list without ticks writes no line. False, true, true under "A" becomes "A", TAB, "1;2".
    if (!numeri.isEmpty()) t += nome + kTab + numeri.join(QLatin1Char(';')) + kFineRiga;
  }
  return t;
}

QHash<QString, QVector<bool>> LeggiSpunte(const QString& testo) {
  QHash<QString, QVector<bool>> r;
  for (const QString& riga : testo.split(kFineRiga, Qt::SkipEmptyParts)) {
    const QString nome = riga.section(kTab, 0, 0).trimmed();
    if (nome.isEmpty() || !riga.contains(kTab)) continue;
    QVector<bool> v;
    for (const QString& n : riga.section(kTab, 1).split(QLatin1Char(';'), Qt::SkipEmptyParts)) {
      bool ok = false;
      const int i = n.trimmed().toInt(&ok);
      // The upper limit bounds the resize below, whatever number the text holds.
      if (!ok || i < 0 || i > 999) continue;
      // The vector ends at the highest tick: five entries with 0 and 2 ticked come back as three,
      // so callers must allow for a shorter list.
      if (v.size() <= i) v.resize(i + 1);
      v[i] = true;
    }
    r.insert(nome, v);
  }
  return r;
}

QString TestoGriglia(const QStringList& colonne, const QVector<QStringList>& righe) {
  QString t = QString::number(colonne.size()) + kTab;
  for (const QString& c : colonne) t += c + kTab;
  t += kPunto;
  for (const QStringList& r : righe) {
    // value(i) pads a short row with empty cells, keeping the cell count a multiple of the
    // columns.
    for (int i = 0; i < colonne.size(); ++i) t += r.value(i) + kTab;
    t += kPunto;
  }
  return t;
}

QVector<QStringList> RigheGriglia(const QString& testo) {
  QVector<QStringList> righe;
  QStringList voci = testo.split(kTab);
  // The row mark sticks to the first cell of the next row, since no TAB follows it.
  for (QString& v : voci) v.remove(kPunto);
  bool ok = false;
  const int n = voci.value(0).toInt(&ok);
  if (!ok || n <= 0) return righe;
  // After the count and the captions, the cells in rows of n; the text ends with an empty item.
  QStringList celle = voci.mid(1 + n);
  if (!celle.isEmpty() && celle.last().isEmpty()) celle.removeLast();
  // An incomplete last row is dropped.
  for (int i = 0; i + n <= celle.size(); i += n) righe.append(celle.mid(i, n));
  return righe;
}

}  // namespace tariffs
