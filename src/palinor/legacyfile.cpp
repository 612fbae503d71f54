#include "palinor/legacyfile.h"

#include "palinor/halfeven.h"
#include "palinor/listinput.h"

namespace {

const LegacyKind KINDS[LEGACY_KINDS] = {
    {1, ".MLT", 768, 6, true, false, "Multiple Choice "},
    {2, ".TF", 256, 1, true, false, "True/False "},
    {3, ".SA", 1024, 2, false, true, "Short Answer "},
    {4, ".MCH", 256, 2, false, false, "Matching "},
};

// The record without its padding: the bytes up to its last non-zero one.
std::string_view content_of(std::span<const std::uint8_t> record) {
  std::size_t n = record.size();
  while (n > 0 && record[n - 1] == 0) --n;
  return {reinterpret_cast<const char*>(record.data()), n};
}

// A stored line ends at its first zero byte: zero bytes inside a line are
// shown as the blanks they stand for on the older products' screens.
std::string as_text(std::string_view bytes) {
  std::string text(bytes);
  for (char& c : text)
    if (c == '\0') c = ' ';
  return text;
}

// The lines of a record, one after the other. A line ends at its CR (the LF
// after it belongs to the line end); a line whose end is not inside the
// record cannot be read.
class RecordLines {
 public:
  explicit RecordLines(std::string_view content) : rest_(content) {}

  bool next(std::string& line) {
    const std::size_t cr = rest_.find('\r');
    if (cr == std::string_view::npos) return false;
    line = as_text(rest_.substr(0, cr));
    rest_.remove_prefix(cr + 1);
    if (!rest_.empty() && rest_.front() == '\n') rest_.remove_prefix(1);
    return true;
  }

 private:
  std::string_view rest_;
};

// One block: up to 12 lines, or fewer ended by the marker line.
bool read_block(RecordLines& lines, std::string& text) {
  text.clear();
  std::string line;
  for (int k = 0; k < LEGACY_BLOCK_LINES; ++k) {
    if (!lines.next(line)) return false;
    if (line.size() == 1 && line[0] == LEGACY_BLOCK_END) break;
    text += line;
  }
  return true;
}

}  // namespace

const LegacyKind* legacy_kind(int type) { return type >= 1 && type <= LEGACY_KINDS ? &KINDS[type - 1] : nullptr; }

long legacy_record_count(long file_length, std::size_t record_length) {
  if (file_length <= 0 || record_length == 0) return 0;
  return round_half_even(file_length, static_cast<long>(record_length));
}

LegacyRead legacy_decode_record(const LegacyKind& kind, std::span<const std::uint8_t> record, LegacyRecord& out) {
  out = LegacyRecord{};
  RecordLines lines(content_of(record));
  std::string unused;
  if (!lines.next(out.tag) || !lines.next(out.topic) || !lines.next(out.difficulty)) return LegacyRead::Overflow;
  if (kind.has_correct && !lines.next(out.correct)) return LegacyRead::Overflow;
  if (kind.has_unused_line && !lines.next(unused)) return LegacyRead::Overflow;
  if (!lines.next(out.refer)) return LegacyRead::Overflow;
  out.blocks.resize(static_cast<std::size_t>(kind.blocks));
  for (std::string& text : out.blocks)
    if (!read_block(lines, text)) return LegacyRead::Overflow;
  return LegacyRead::Ok;
}

LegacyRead legacy_read_tag(std::span<const std::uint8_t> record, std::string& tag) {
  const std::string_view content = content_of(record);
  const std::size_t cr = content.find('\r');
  const std::vector<std::string> items = list_items(as_text(content.substr(0, cr)));
  // Without a line end only a comma inside the record ends the first item.
  if (cr == std::string_view::npos && items.size() < 2) return LegacyRead::Overflow;
  tag = items.front();
  return LegacyRead::Ok;
}
