// The on-disk structures of a .QB/.XF file: for each one its layout, an
// encoder and a decoder side by side. Offsets are byte positions from the
// start of the file; 0 is "no position" because the file header lives there.
#pragma once

#include <cstddef>
#include <cstdint>

#include "newfile/qbtypes.h"

// Why a structure could not be read. Every reader of the container says
// which of these stopped it; none of them reads outside its buffer.
enum class QbRead {
  Ok,
  Missing,       // nothing there: a zero slot or offset, an empty chain, no match
  Truncated,     // the file ends before the structure does
  Inconsistent,  // lengths or offsets that contradict each other or the file
  NoMemory,
  Failed,        // a read of the file itself failed (not the same as the end of a chain)
};

// File header: 26 bytes at offset 0.
constexpr std::size_t QB_FH_SIZE = 26;
constexpr std::size_t QB_FH_RESERVED = 0;
constexpr std::size_t QB_FH_VERSION = 2;
constexpr std::size_t QB_FH_REFPAGE = 4;
constexpr std::size_t QB_FH_QPAGE = 8;
constexpr std::size_t QB_FH_FILEREC = 12;
constexpr std::size_t QB_FH_TABLE = 16;
constexpr std::size_t QB_FH_NFLAGGED = 20;
constexpr std::size_t QB_FH_NQUEST = 22;
constexpr std::size_t QB_FH_NREF = 24;
constexpr std::int16_t QB_FH_NEW_VERSION = 1;

void qb_encode_file_header(const QbFileHeader& header, std::uint8_t* out);
QbFileHeader qb_decode_file_header(const std::uint8_t* in);

// Index page: a link to the next page of the kind and 50 record slots.
constexpr std::size_t QB_PAGE_SIZE = 204;
constexpr std::size_t QB_PAGE_NEXT = 0;
constexpr std::size_t QB_PAGE_SLOT0 = 4;
constexpr int QB_PAGE_SLOTS = 50;
// A number below QB_NUMBER_LIMIT lies at most this many pages down the chain.
constexpr int QB_PAGE_CHAIN_MAX = QB_NUMBER_LIMIT / QB_PAGE_SLOTS + 1;

struct QbIndexPage {
  std::int32_t next = 0;
  std::int32_t slot[QB_PAGE_SLOTS] = {};
};

void qb_encode_page(const QbIndexPage& page, std::uint8_t* out);
QbIndexPage qb_decode_page(const std::uint8_t* in);
// A walk reads and rewrites single fields of a page in place.
constexpr std::size_t qb_page_slot_at(int slot) { return QB_PAGE_SLOT0 + 4 * static_cast<std::size_t>(slot); }

// Record prefix: 2 reserved bytes, then the length of the header record.
// A length of 0 marks a slot given out whose header record is still to come.
constexpr std::size_t QB_PREFIX_SIZE = 4;
constexpr std::size_t QB_PREFIX_LEN = 2;

void qb_encode_prefix(std::int16_t len, std::uint8_t* out);
std::int16_t qb_decode_prefix(const std::uint8_t* in);

// Header record: fixed fields, then the five texts in this order.
constexpr std::size_t QB_HR_QTYPE = 4;
constexpr std::size_t QB_HR_LENGTHS = 6;  // five 16-bit lengths
constexpr std::size_t QB_HR_CORRECT = 16;
constexpr std::size_t QB_HR_FIRSTTR = 17;
constexpr std::size_t QB_HR_FIXED = 21;
enum QbHrText { QB_HR_TOPIC, QB_HR_PAGE, QB_HR_REFER, QB_HR_SCRAMBLE, QB_HR_DIFFICULTY, QB_HR_TEXTS };

struct QbHrFields {
  std::int16_t qtype = 0;
  std::int16_t lengths[QB_HR_TEXTS] = {};
  std::uint8_t correct = 0;
  std::int32_t firsttr = 0;
};

void qb_encode_hr_fields(const QbHrFields& fields, std::uint8_t* out);
QbHrFields qb_decode_hr_fields(const std::uint8_t* in);
// 21 + the five text lengths, the length the prefix must carry.
long qb_hr_length(const QbHrFields& fields);
// Ok when a header record of prefix length len has these fixed fields.
QbRead qb_check_hr(const QbHrFields& fields, long len);
// Where text t starts within the header record.
std::size_t qb_hr_text_at(const QbHrFields& fields, int t);

// The chain link of a header record held in memory.
std::int32_t qb_hr_firsttr(const std::uint8_t* hr);
void qb_hr_set_firsttr(std::uint8_t* hr, std::int32_t firsttr);

// Text record: head, text part, packed attribute part, pad byte.
constexpr std::size_t QB_TR_BLK = 0;
constexpr std::size_t QB_TR_TLEN = 2;
constexpr std::size_t QB_TR_ALEN = 4;
constexpr std::size_t QB_TR_NEXT = 6;
constexpr std::size_t QB_TR_ZERO = 10;
constexpr std::size_t QB_TR_HEAD = 11;
constexpr std::size_t QB_TR_PEEK = 12;  // a chain walk reads the head and one more byte
constexpr long QB_TEXT_LIMIT = 32767;   // tlen and alen are 16-bit

struct QbTrHead {
  std::int16_t blk = 0;
  std::int16_t tlen = 0;
  std::int16_t alen = 0;
  std::int32_t next = 0;
};

void qb_encode_tr_head(const QbTrHead& head, std::uint8_t* out);
QbTrHead qb_decode_tr_head(const std::uint8_t* in);
// tlen + alen: the record's parts, between head and pad byte.
long qb_tr_body(const QbTrHead& head);
// The whole record as written: head, parts, pad byte.
inline long qb_tr_size(const QbTrHead& head) { return static_cast<long>(QB_TR_HEAD) + qb_tr_body(head) + 1; }
// Ok when a record with this head fits at pos in a file of file_length bytes.
QbRead qb_check_tr(const QbTrHead& head, long pos, long file_length);

// Question-table entry.
constexpr std::size_t QB_TE_SIZE = 42;
constexpr std::size_t QB_TE_FLAGS = 40;

void qb_encode_table_entry(const QbTableEntry& entry, std::uint8_t* out);
QbTableEntry qb_decode_table_entry(const std::uint8_t* in);
