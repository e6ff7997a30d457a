#pragma once
// The 80-bit extended float of the x87 (1 sign bit, 15-bit exponent biased by
// 16383, 64-bit significand with an explicit integer bit), little-endian, as older
// archives stored floating-point values in packed variants. Portable: no long double.

#include <array>
#include <cstdint>

namespace agenda {

using Esteso80 = std::array<std::uint8_t, 10>;

// Every double is exactly representable: the conversion is exact, including
// denormals (which become normal extended numbers), infinities and NaN payloads.
Esteso80 DoubleInEsteso(double valore);

// Rounds to nearest, ties to even, as the x87 stores a double: too large gives an
// infinity, too small a denormal or a signed zero. A NaN keeps its sign and the top
// of its payload and becomes quiet; a pseudo-infinity or pseudo-NaN (integer bit
// clear with the top exponent) reads as a quiet NaN; unnormals read by their value.
double EstesoInDouble(const Esteso80& e);
double EstesoInDouble(const std::uint8_t* dieciByte);

}  // namespace agenda
