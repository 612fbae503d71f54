// The older question files: one question type per file, told apart by the
// extension, each a file of fixed-length records without a header. A record's
// bytes are short text lines ended by CR LF: the tag, the topic number, the
// difficulty, the kind's answer and reference lines, then its text blocks of
// at most 12 lines each. Zero bytes at the end of a record are padding.
#pragma once

#include <cstddef>
#include <cstdint>
#include <span>
#include <string>
#include <string_view>
#include <vector>

// One kind of older file, indexed by the question type it gives (1 to 4).
struct LegacyKind {
  int type;
  const char* extension;     // also the tag of the file's first record
  std::size_t record_length;
  int blocks;                // text blocks per record
  bool has_correct;          // a correct-answer line after the difficulty
  bool has_unused_line;      // a line read and dropped before the reference
  const char* display_name;  // the all-files heading and the totals
};

constexpr int LEGACY_KINDS = 4;
constexpr int LEGACY_BLOCK_LINES = 12;  // lines of a block that has no end marker
constexpr int LEGACY_MAX_BLOCKS = 6;
constexpr char LEGACY_BLOCK_END = '\x01';  // a line holding only this ends a block early
constexpr std::size_t LEGACY_RECORD_MAX = 1024;

// The kind of type 1 to 4; nullptr for any other type.
const LegacyKind* legacy_kind(int type);

// Records in a file of this length: the length divided by the record length,
// rounded to the nearest whole number, halves to the even one.
long legacy_record_count(long file_length, std::size_t record_length);

// Why a record could not be read.
enum class LegacyRead {
  Ok,
  Overflow,  // a line the kind needs does not end inside the record
};

// A record's lines as the kind reads them: every text as it stands, with
// zero bytes turned into blanks; each block's lines joined end to end.
struct LegacyRecord {
  std::string tag;
  std::string topic;
  std::string difficulty;
  std::string correct;  // empty for the kinds without the line
  std::string refer;
  std::vector<std::string> blocks;  // the kind's number of joined texts
};

LegacyRead legacy_decode_record(const LegacyKind& kind, std::span<const std::uint8_t> record, LegacyRecord& out);

// The first list item of the record (the tag as a first record carries it):
// up to a comma or the end of the first line. Overflow when neither lies
// inside the record.
LegacyRead legacy_read_tag(std::span<const std::uint8_t> record, std::string& tag);
