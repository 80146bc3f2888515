// Counts the set bits of the 16-bit masks that 16-byte block scans give
// (one bit per byte). The baseline x86-64 has no popcount instruction, and
// std::popcount there calls a library routine: a table of byte counts is
// cheaper.
#pragma once

#include <array>
#include <bit>
#include <cstddef>
#include <cstdint>

namespace source {

inline constexpr std::array<std::uint8_t, 256> kByteBitCounts = [] {
  std::array<std::uint8_t, 256> t{};
  for (unsigned i = 0; i < 256; ++i) t[i] = static_cast<std::uint8_t>(std::popcount(i));
  return t;
}();

inline std::size_t CountBits16(unsigned mask) {
  return kByteBitCounts[mask & 0xFFu] + kByteBitCounts[(mask >> 8) & 0xFFu];
}

}  // namespace source
