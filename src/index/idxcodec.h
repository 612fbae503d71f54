// The on-disk layout of each index record: its size, one encoder and one
// decoder. Decoders read negative counts as 0 and force a NUL at the last
// byte of every text field.
#pragma once

#include <cstddef>
#include <cstdint>

#include "index/idx.h"

constexpr std::size_t IDX_HDR_SIZE = 20;
constexpr std::size_t IDX_HDR_TOPIC_COUNT = 0;  // where the header keeps the topic count
constexpr std::size_t IDX_BLOCK_SIZE = 14;
constexpr std::size_t IDX_BLOCK_VALUES = 5;
constexpr std::size_t IDX_DESC_SIZE = 58;
constexpr std::size_t IDX_TOPIC_SIZE = 36;
constexpr std::size_t IDX_TDQ_SIZE = 12;
constexpr std::int32_t IDX_DIFFS_AT = 20;

void idx_encode(const IdxHdr& hdr, std::uint8_t* bytes);
void idx_decode(const std::uint8_t* bytes, IdxHdr& hdr);
void idx_encode(const IdxDesc& desc, std::uint8_t* bytes);
void idx_decode(const std::uint8_t* bytes, IdxDesc& desc);
void idx_encode(const IdxTopic& topic, std::uint8_t* bytes);
void idx_decode(const std::uint8_t* bytes, IdxTopic& topic);
void idx_encode(const TDQ& tdq, std::uint8_t* bytes);
void idx_decode(const std::uint8_t* bytes, TDQ& tdq);

template <class Record> constexpr std::size_t idx_record_size();
template <> constexpr std::size_t idx_record_size<IdxDesc>() { return IDX_DESC_SIZE; }
template <> constexpr std::size_t idx_record_size<IdxTopic>() { return IDX_TOPIC_SIZE; }
template <> constexpr std::size_t idx_record_size<TDQ>() { return IDX_TDQ_SIZE; }
