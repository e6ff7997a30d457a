#include "agenda/storage/Esteso80.h"

#include <bit>
#include <cstring>

namespace agenda {

namespace {
constexpr std::uint64_t BitIntero = 1ULL << 63;
constexpr std::uint64_t Frazione52 = (1ULL << 52) - 1;
constexpr std::uint64_t BitQuiete = 1ULL << 51;

Esteso80 componi(bool segno, unsigned esponente, std::uint64_t significando) {
  Esteso80 e{};
  for (int i = 0; i < 8; ++i) e[i] = static_cast<std::uint8_t>(significando >> (8 * i));
  const unsigned alto = (segno ? 0x8000u : 0u) | (esponente & 0x7FFFu);
  e[8] = static_cast<std::uint8_t>(alto);
  e[9] = static_cast<std::uint8_t>(alto >> 8);
  return e;
}

double daBit(std::uint64_t b) { return std::bit_cast<double>(b); }
}  // namespace

Esteso80 DoubleInEsteso(double valore) {
  const std::uint64_t b = std::bit_cast<std::uint64_t>(valore);
  const bool segno = (b >> 63) != 0;
  const unsigned esp = static_cast<unsigned>((b >> 52) & 0x7FF);
  const std::uint64_t fraz = b & Frazione52;
  if (esp == 0) {
    if (fraz == 0) return componi(segno, 0, 0);
    // A denormal double: normalise it, the extended exponent range holds it.
    const int spostamento = std::countl_zero(fraz);
    return componi(segno, static_cast<unsigned>(15372 - spostamento), fraz << spostamento);
  }
  if (esp == 0x7FF) return componi(segno, 0x7FFF, BitIntero | (fraz << 11));
  return componi(segno, esp - 1023 + 16383, BitIntero | (fraz << 11));
}

double EstesoInDouble(const std::uint8_t* p) {
  std::uint64_t m = 0;
  for (int i = 7; i >= 0; --i) m = (m << 8) | p[i];
  const unsigned alto = static_cast<unsigned>(p[8]) | (static_cast<unsigned>(p[9]) << 8);
  const std::uint64_t segno = static_cast<std::uint64_t>(alto >> 15) << 63;
  const int esp = static_cast<int>(alto & 0x7FFF);

  if (esp == 0x7FFF) {
    if ((m & BitIntero) != 0 && (m & ~BitIntero) == 0) return daBit(segno | (0x7FFULL << 52));
    // NaN (or a pseudo-infinity/pseudo-NaN, which the x87 treats as invalid).
    return daBit(segno | (0x7FFULL << 52) | BitQuiete | ((m >> 11) & Frazione52));
  }
  if (m == 0) return daBit(segno);

  // value = m * 2^(e - 16383 - 63), with e = 1 for the denormal exponent 0.
  const int spostamento = std::countl_zero(m);
  m <<= spostamento;
  int e2 = (esp == 0 ? 1 : esp) - 16383 - spostamento;  // value = 1.f * 2^e2
  if (e2 > 1023) return daBit(segno | (0x7FFULL << 52));

  if (e2 >= -1022) {
    std::uint64_t mant = m >> 11;
    const std::uint64_t resto = m & 0x7FF;
    if (resto > 0x400 || (resto == 0x400 && (mant & 1))) ++mant;
    if (mant == (1ULL << 53)) {
      mant >>= 1;
      ++e2;
      if (e2 > 1023) return daBit(segno | (0x7FFULL << 52));
    }
    return daBit(segno | (static_cast<std::uint64_t>(e2 + 1023) << 52) | (mant & Frazione52));
  }

  // Below the normal range: q = round(m * 2^(e2 + 1011)) units of 2^-1074.
  const int destra = -(e2 + 1011);  // at least 12
  std::uint64_t q = 0;
  if (destra < 64) {
    q = m >> destra;
    const std::uint64_t resto = m & ((1ULL << destra) - 1);
    const std::uint64_t meta = 1ULL << (destra - 1);
    if (resto > meta || (resto == meta && (q & 1))) ++q;
  } else if (destra == 64) {
    q = m > BitIntero ? 1 : 0;  // exactly half rounds to the even zero
  }
  // q may reach 2^52: that is the smallest normal, which the same bits encode.
  return daBit(segno | q);
}

double EstesoInDouble(const Esteso80& e) { return EstesoInDouble(e.data()); }

}  // namespace agenda
