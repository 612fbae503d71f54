// Packing of attribute strings. A stored attribute byte is the attribute
// shifted right by one bit (bit 0 is not kept); a byte with bit 7 set is a
// run of its low 7 bits' count of the following value.
#pragma once

#include <cstddef>
#include <cstdint>

constexpr int QB_RUN_MIN = 3;
constexpr int QB_RUN_MAX = 127;
constexpr std::uint8_t QB_RUN_FLAG = 0x80;

// Packs length bytes in place; returns the stored length: the packed one
// when it is shorter, else length with every byte shifted right by one bit.
long qb_pack_attrs(std::uint8_t* buffer, long length);
// Decodes length packed bytes into a new buffer (tag "dest") of exactly the
// decoded length, set in decoded; null when memory runs out. A buffer of one
// byte stands for an empty result.
std::uint8_t* qb_unpack_attrs(const std::uint8_t* packed, long length, long& decoded);

// Whole-record steps after building and before decoding a text record.
// Records are stored as built, so both leave it as it is.
std::uint8_t* qb_compress_tr(std::uint8_t* record);
std::uint8_t* qb_expand_tr(std::uint8_t* record);
