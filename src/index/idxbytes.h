// Fixed-width little-endian fields at an offset of a byte buffer. Every index
// record codec reads and writes its fields through these four helpers.
#pragma once

#include <cstddef>
#include <cstdint>

inline std::int16_t idx_get16(const std::uint8_t* bytes, std::size_t at) {
  return static_cast<std::int16_t>(static_cast<std::uint16_t>(bytes[at] | (bytes[at + 1] << 8)));
}

inline std::int32_t idx_get32(const std::uint8_t* bytes, std::size_t at) {
  std::uint32_t value = 0;
  for (std::size_t i = 4; i-- > 0;) value = (value << 8) | bytes[at + i];
  return static_cast<std::int32_t>(value);
}

inline void idx_put16(std::uint8_t* bytes, std::size_t at, std::int16_t value) {
  const auto bits = static_cast<std::uint16_t>(value);
  bytes[at] = static_cast<std::uint8_t>(bits & 0xFF);
  bytes[at + 1] = static_cast<std::uint8_t>(bits >> 8);
}

inline void idx_put32(std::uint8_t* bytes, std::size_t at, std::int32_t value) {
  auto bits = static_cast<std::uint32_t>(value);
  for (std::size_t i = 0; i < 4; ++i, bits >>= 8) bytes[at + i] = static_cast<std::uint8_t>(bits & 0xFF);
}
