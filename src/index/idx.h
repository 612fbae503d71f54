// Index files (Exams.Ndx, Question.Ndx): the header with its difficulty
// values, the two record lists, the sorted topic list and the
// topic/difficulty/question records of every listed file.
//
// Handles are DOS file handles (-1 none). Operations that read or write "at
// the current position" work at the handle's file position, set by the
// caller. Offsets are absolute byte offsets in the file; -1 ends a list and 0
// (the header's place) is never a record, so the finders return 0 for none.
//
// Index files come from diskettes and are not trusted: every walk of a list
// or chain is bounded by its count and ends at a link that is 0, below -1,
// past the end of the file or met again; negative counts read as 0; text
// fields always end in a NUL.
#pragma once

#include <cstddef>
#include <cstdint>
#include <string_view>

constexpr int IDX_NAME_SIZE = 10;
constexpr int IDX_DESC_TEXT_SIZE = 30;
constexpr int IDX_TOPIC_NAME_SIZE = 32;
constexpr int IDX_TOPIC_MAX_CHARS = 25;

struct IdxHdr {
  std::int16_t topic_count = 0;
  std::int32_t first_topic = -1;
  std::int16_t bank_count = 0;
  std::int32_t first_bank = -1;
  std::int16_t exam_count = 0;
  std::int32_t first_exam = -1;
  std::int16_t diffs_count = 0;
  std::int16_t* diffs = nullptr;  // owned from idx_open to idx_close

  // Kept by idx_open for idx_close: a read-only index is never written back;
  // another is written back when it was created, when its header differs
  // from the one read, or when a caller that changed Diffs values in place
  // sets changed.
  bool read_only = false;
  bool created = false;
  bool changed = false;
  std::uint8_t stored[20] = {};
};

struct IdxDesc {
  char name[IDX_NAME_SIZE] = {};
  char description[IDX_DESC_TEXT_SIZE] = {};
  std::int16_t first_flag = 0;
  std::uint8_t reserved[4] = {};
  std::int16_t tdq_count = 0;
  std::int32_t first_tdq = -1;
  std::int16_t second_flag = 0;
  std::int32_t next = -1;
};

struct IdxTopic {
  char name[IDX_TOPIC_NAME_SIZE] = {};
  std::int32_t next = -1;
};

struct TDQ {
  std::int32_t next = -1;
  std::int32_t topic = 0;
  std::int16_t difficulty = 0;
  std::int16_t count = 0;
  std::int16_t* quests = nullptr;  // owned by the holder of the TDQ
};

enum class IdxOpenMode {
  ReadWrite,  // an existing index, for reading and writing
  Create,     // as ReadWrite; a missing file is created as the empty index
  ReadOnly,   // an existing index, only read; idx_close writes nothing
};

// --- opening, header, number chains (idxopen, idxchain) ---------------------
int idx_open(IdxHdr& hdr, std::string_view path, IdxOpenMode mode);
// Writes the header and Diffs back when they changed, frees Diffs and closes
// the file; true when all of it was written and the file closed. After a
// failure the file still opens with its lists of before.
bool idx_close(IdxHdr& hdr, int handle);
bool idx_read_header(int handle, IdxHdr& hdr);
bool idx_write_header(int handle, const IdxHdr& hdr);
bool idx_read_block_list(int handle, std::int16_t* values, int count);
bool idx_write_block_list(int handle, const std::int16_t* values, int count);

// --- TDQ records (idxtdq) ----------------------------------------------------
bool idx_read_tdq(int handle, TDQ& tdq, bool with_numbers);
bool idx_write_tdq(int handle, const TDQ& tdq, bool with_numbers);
// Frees a TDQ's numbers (tag given by the caller's source) and clears them.
void idx_free_quests(TDQ& tdq, const char* tag, const char* file, unsigned line);

// --- record lists and queries (idxget) ----------------------------------------
int idx_read_descs(int handle, int count, std::int32_t first, IdxDesc* out);
int idx_get_exam_descs(int handle, IdxHdr& hdr, IdxDesc* out);
int idx_get_qbank_descs(int handle, IdxHdr& hdr, IdxDesc* out);

bool idx_desc_has_topic(int handle, const IdxDesc& desc, std::int32_t topic);
bool idx_desc_has_diff(int handle, const IdxDesc& desc, std::int16_t difficulty);
// Result arrays are allocated here and owned by the caller (dfree); a result
// of 0 leaves *out null.
int idx_descs_by_topic(int handle, IdxHdr& hdr, std::int32_t topic, IdxDesc** out);
int idx_descs_by_diff(int handle, const IdxHdr& hdr, std::int16_t difficulty, IdxDesc** out);
// out holds topic_count + 1 entries; entry 0 is "<ANY>" with link 0.
int idx_get_topics(int handle, const IdxHdr& hdr, IdxTopic* out);
// out holds desc.tdq_count entries; each read with its numbers.
int idx_read_tdqs(int handle, const IdxDesc& desc, TDQ* out);
int idx_topics_of_tdqs(int handle, const TDQ* tdqs, int count, IdxTopic** out, bool with_any);
int idx_topics_for_diff(int handle, const IdxDesc* descs, int count, std::int16_t difficulty,
                        IdxTopic** out);
int idx_diffs_for_topic(int handle, const IdxDesc* descs, int count, std::int32_t topic,
                        std::int16_t** out);
int idx_diffs_of_tdqs(const TDQ* tdqs, int count, std::int16_t** out);

// --- writers (idxadd) ----------------------------------------------------------
std::int32_t idx_add_desc(int handle, std::int16_t& count, std::int32_t& head, IdxDesc& desc);
std::int32_t idx_add_qbank_desc(int handle, IdxHdr& hdr, IdxDesc& desc);
std::int32_t idx_add_exam_desc(int handle, IdxHdr& hdr, IdxDesc& desc);
std::int32_t idx_add_topic(int handle, IdxHdr& hdr, std::string_view name);
bool idx_add_diff(IdxHdr& hdr, std::int16_t value);
bool idx_add_tdq(int handle, IdxDesc& desc, TDQ& tdq);
int idx_compare_numbers(const std::int16_t& a, const std::int16_t& b);

// --- finders (idxfind) ---------------------------------------------------------
std::int32_t idx_find_desc(int handle, int count, std::int32_t head, IdxDesc* out,
                           std::string_view name);
std::int32_t idx_find_qbank_desc(int handle, const IdxHdr& hdr, IdxDesc* out, std::string_view name);
std::int32_t idx_find_exam_desc(int handle, const IdxHdr& hdr, IdxDesc* out, std::string_view name);
std::int32_t idx_find_desc_by_text(int handle, int count, std::int32_t head, IdxDesc* out,
                                   std::string_view description);
std::int32_t idx_find_qbank_desc_by_text(int handle, const IdxHdr& hdr, IdxDesc* out,
                                         std::string_view description);
std::int32_t idx_find_exam_desc_by_text(int handle, const IdxHdr& hdr, IdxDesc* out,
                                        std::string_view description);
std::int32_t idx_find_topic(int handle, const IdxHdr& hdr, std::string_view name);
bool idx_collect_quests(int handle, const IdxDesc& desc, TDQ& out, std::int16_t difficulty,
                        std::int32_t topic);
void idx_trim_blanks(char* text);

// --- texts (idxtext) -------------------------------------------------------------
// Compares with the letters A-Z folded to a-z and every other byte as an
// unsigned value: below 0, 0 or above 0.
int idx_compare_folded(std::string_view a, std::string_view b);
// The text of a NUL-terminated field of size bytes (up to its first NUL).
std::string_view idx_field_text(const char* field, std::size_t size);
