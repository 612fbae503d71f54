// The records of the question-bank library: the current question with its
// text blocks, an open file's header, a record in its file form, and an entry
// of an exam's question table.
#pragma once

#include <array>
#include <cstdint>

constexpr int QB_BLOCKS = 12;       // blocks of every question
constexpr int QB_LINE_STEP = 10;    // line arrays are made and grown by this many
constexpr int QB_TOPIC_MAX = 30;
constexpr int QB_REFER_MAX = 12;
constexpr int QB_PAGE_MAX = 8;
constexpr int QB_SCRAMBLE_MAX = 4;
constexpr int QB_NUMBER_LIMIT = 32767;  // numbers 0..32766: the count must fit 16 bits

// Question type codes kept in QType.
enum QbType : std::int16_t {
  QB_TYPE_NONE = 0,
  QB_TYPE_CHOICE = 1,
  QB_TYPE_TRUE_FALSE = 2,
  QB_TYPE_SHORT_ANSWER = 3,
  QB_TYPE_MATCHING = 4,
  QB_TYPE_REFERENCE = 5,
};

// One text block: lnum lines, each a zero-terminated text l[i] with a
// parallel attribute string a[i] of as many bytes as the text has characters.
struct QbBlock {
  std::int16_t lnum = 0;
  std::int16_t lalloc = 0;  // entries of l and a; 0 when the block has no arrays
  char** l = nullptr;
  char** a = nullptr;
};

struct QbQuestion {
  std::int16_t number = 0;  // 0-based within its kind
  std::int16_t QType = 0;
  char Correct = 0;
  char Topic[QB_TOPIC_MAX + 1] = {};
  std::int16_t Difficulty = 0;
  char Refer[QB_REFER_MAX + 1] = {};
  char Page[QB_PAGE_MAX + 1] = {};
  char ScrambleRange[QB_SCRAMBLE_MAX + 1] = {};
  std::int16_t nblocks = 0;
  std::int16_t nalloc = 0;
  QbBlock* q = nullptr;  // QB_BLOCKS blocks, or null while there is no text
};

// The 26-byte header at offset 0, as held in memory while the file is open.
struct QbFileHeader {
  std::int16_t reserved = 0;
  std::int16_t version = 0;
  std::int32_t refpage = 0;
  std::int32_t qpage = 0;
  std::int32_t filerec = 0;
  std::int32_t table = 0;
  std::int16_t nflagged = 0;
  std::int16_t nquest = 0;
  std::int16_t nref = 0;
};

// A record in its file form: the header record's bytes (HR) and the text
// record of each block (TR), each a buffer of the tracked heap or null.
struct QbRawRecord {
  std::int16_t number = 0;  // -1 for the file-level record
  std::int32_t offset = 0;  // the record prefix, once placed
  std::uint8_t* HR = nullptr;
  std::uint8_t* TR[QB_BLOCKS] = {};
};

// One entry of an exam's question table.
struct QbTableEntry {
  std::array<std::uint8_t, 40> data{};  // the authoring product's; carried as is
  std::int16_t flags = 0;               // negative: the first question of a subtest
};
