// Little-endian fixed-width fields at byte offsets. Every codec of the
// question-bank container reads and writes its fields through these, so that
// no structure is ever laid over a buffer and byte order is decided in one
// place.
#pragma once

#include <cstddef>
#include <cstdint>

inline void qb_put16(std::uint8_t* buf, std::size_t at, std::int32_t value) {
  const auto v = static_cast<std::uint16_t>(value);
  buf[at] = static_cast<std::uint8_t>(v & 0xFF);
  buf[at + 1] = static_cast<std::uint8_t>(v >> 8);
}

inline void qb_put32(std::uint8_t* buf, std::size_t at, std::int64_t value) {
  const auto v = static_cast<std::uint32_t>(value);
  for (std::size_t i = 0; i < 4; ++i) buf[at + i] = static_cast<std::uint8_t>((v >> (8 * i)) & 0xFF);
}

// Fields are signed unless a layout says otherwise.
inline std::int16_t qb_get16(const std::uint8_t* buf, std::size_t at) {
  const auto v = static_cast<std::uint16_t>(buf[at] | (buf[at + 1] << 8));
  return static_cast<std::int16_t>(v);
}

inline std::int32_t qb_get32(const std::uint8_t* buf, std::size_t at) {
  std::uint32_t v = 0;
  for (std::size_t i = 0; i < 4; ++i) v |= static_cast<std::uint32_t>(buf[at + i]) << (8 * i);
  return static_cast<std::int32_t>(v);
}
