#include "shared/dati/Windows1252.h"

#include <QList>

#include <array>

namespace shared {

namespace {
// 0x80-0x9F: where Windows-1252 differs from Latin-1 (0 = no character).
constexpr std::array<char16_t, 32> kAlti = {
    0x20AC, 0,      0x201A, 0x0192, 0x201E, 0x2026, 0x2020, 0x2021, 0x02C6, 0x2030, 0x0160, 0x2039, 0x0152, 0, 0x017D, 0,
    0,      0x2018, 0x2019, 0x201C, 0x201D, 0x2022, 0x2013, 0x2014, 0x02DC, 0x2122, 0x0161, 0x203A, 0x0153, 0, 0x017E, 0x0178};
}  // namespace

unsigned char ByteWindows1252(char32_t c) {
  if (c < 0x80 || (c >= 0xA0 && c <= 0xFF)) return static_cast<unsigned char>(c);
  // The five unassigned bytes stand for the control codes of the same number, as
  // the system's own conversion does, so any byte string survives a round trip.
  if (c >= 0x80 && c < 0xA0 && kAlti[c - 0x80] == 0) return static_cast<unsigned char>(c);
  for (std::size_t i = 0; i < kAlti.size(); ++i)
    if (kAlti[i] != 0 && kAlti[i] == c) return static_cast<unsigned char>(0x80 + i);
  return 0;
}

QByteArray CodificaWindows1252(const QString& testo) {
  QByteArray r;
  r.reserve(testo.size());
  for (const uint u : testo.toUcs4()) {
    const char32_t c = u;
    if (c == 0) {
      r.append('\0');
      continue;
    }
    unsigned char b = ByteWindows1252(c);
    if (b == 0) {
      // The base letter of a composed character, when the code page has it.
      const QString scomposto = QString::fromUcs4(&c, 1).normalized(QString::NormalizationForm_D);
      const QList<uint> parti = scomposto.toUcs4();
      if (!parti.isEmpty() && parti.first() != u) b = ByteWindows1252(parti.first());
    }
    r.append(static_cast<char>(b == 0 ? ' ' : b));
  }
  return r;
}

QString DecodificaWindows1252(const QByteArray& byte) {
  QString r;
  r.reserve(byte.size());
  for (const char ch : byte) {
    const auto b = static_cast<unsigned char>(ch);
    if (b >= 0x80 && b < 0xA0)
      r.append(kAlti[b - 0x80] ? QChar(kAlti[b - 0x80]) : QChar(b));
    else
      r.append(QChar(b));
  }
  return r;
}

}  // namespace shared
