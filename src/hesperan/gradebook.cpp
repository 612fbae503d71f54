/*
 * Turns a gradebook into the bytes of its file and back. The encoder appends line after line in
 * the fixed order of the layout; the decoder splits the bytes into lines first and takes them in
 * that same order through one LineReader, which keeps the position. The first result other than Ok
 * goes straight up to the caller. Score lines are counted past but not looked into, so decoding
 * and encoding again writes zeros in their place.
 */
#include "hesperan/gradebook.h"

#include <charconv>
#include <utility>

#include "platform/rtscreen.h"

namespace {

constexpr std::string_view kLineEnd = "\r\n";
// A gradebook of the authoring product keeps at most this many score lines
// per student; a header asking for more is not a gradebook.
constexpr long kMaxScoreLines = 1000;

void put_line(std::string& out, std::string_view text) {
  out += text;
  out += kLineEnd;
}

// Six zeros in print zones: each but the last padded to its zone.
std::string zero_zones() {
  std::string line;
  // The padded zones end at columns 14, 28 and so on up to 70; with the last " 0 " left unpadded
  // the line is 73 characters long.
  for (int zone = 1; zone < GB_ZONES; ++zone) {
    line += rt_number(0);
    line.resize(static_cast<std::size_t>(zone) * GB_ZONE_WIDTH, ' ');
  }
  return line + rt_number(0);
}

// The text's lines without their ends (CR LF or LF).
std::vector<std::string_view> split_lines(std::string_view bytes) {
  std::vector<std::string_view> lines;
  while (!bytes.empty()) {
    std::size_t end = bytes.find('\n');
    std::string_view line = bytes.substr(0, end);
    if (!line.empty() && line.back() == '\r') line.remove_suffix(1);
    lines.push_back(line);
    // A line end at the very end of the bytes adds no empty line after it, while a last line
    // without an end still counts.
    bytes = end == std::string_view::npos ? std::string_view() : bytes.substr(end + 1);
  }
  return lines;
}

// The numbers of a line, each after its blanks; false when something else
// stands there.
bool read_numbers(std::string_view line, std::vector<long>& numbers) {
  numbers.clear();
  const char* p = line.data();
  const char* end = p + line.size();
  for (;;) {
    while (p < end && *p == ' ') ++p;
    if (p == end) return true;
    long value = 0;
    // from_chars takes a minus sign but no plus, and reports a number too large for long as an
    // error, which fails the whole line.
    const auto [next, error] = std::from_chars(p, end, value);
    if (error != std::errc()) return false;
    numbers.push_back(value);
    p = next;
  }
}

// Walks the lines, so that no read passes their end.
class LineReader {
 public:
  explicit LineReader(std::string_view bytes) : lines_(split_lines(bytes)) {}
  bool text(std::string_view& line) {
    if (next_ >= lines_.size()) return false;
    line = lines_[next_++];
    return true;
  }
  // One line holding exactly `count` numbers.
  GbRead numbers(std::size_t count, std::vector<long>& out) {
    std::string_view line;
    if (!text(line)) return GbRead::Truncated;
    return read_numbers(line, out) && out.size() == count ? GbRead::Ok : GbRead::Inconsistent;
  }

 private:
  std::vector<std::string_view> lines_;
  std::size_t next_ = 0;
};

GbRead read_student(LineReader& in, long number, GbStudent& student) {
  std::vector<long> n;
  if (GbRead r = in.numbers(1, n); r != GbRead::Ok) return r;
  if (n[0] != number) return GbRead::Inconsistent;
  std::string_view name, id, skipped;
  if (!in.text(name) || !in.text(id)) return GbRead::Truncated;
  for (int k = 4; k <= GB_LINES_PER_STUDENT; ++k)
    if (!in.text(skipped)) return GbRead::Truncated;
  student = {std::string(name), std::string(id)};
  return GbRead::Ok;
}

}  // namespace

std::string gb_encode(const Gradebook& book) {
  std::string out;
  put_line(out, book.title);
  std::string header = rt_number(static_cast<long>(book.students.size()));
  for (int value : GB_HEADER_FIXED) header += rt_number(value);
  put_line(out, header);
  const std::string zeros = zero_zones();
  long number = 0;
  for (const GbStudent& student : book.students) {
    put_line(out, rt_number(++number));
    put_line(out, student.name);
    put_line(out, student.id);
    put_line(out, "");
    put_line(out, zeros);
    put_line(out, "");
  }
  // One score line per student, matching the 0 that GB_HEADER_FIXED puts second in the header,
  // which the decoder reads as 0 + 1 lines.
  for (std::size_t i = 0; i < book.students.size(); ++i) put_line(out, rt_number(0));
  for (std::int32_t cutoff : book.cutoffs) put_line(out, rt_number(cutoff));
  return out;
}

GbRead gb_decode(std::string_view bytes, Gradebook& book) {
  LineReader in(bytes);
  std::string_view title;
  if (!in.text(title)) return GbRead::Truncated;
  std::vector<long> header;
  if (GbRead r = in.numbers(GB_HEADER_NUMBERS, header); r != GbRead::Ok) return r;
  const long count = header[0], score_lines = header[1] + 1;
  // Tested before the resize and the loops below, because both numbers set their size.
  if (count < 0 || count > GB_MAX_STUDENTS || score_lines < 1 || score_lines > kMaxScoreLines)
    return GbRead::Inconsistent;
  // Filled apart and moved into book only at the end, so a failed read leaves the caller's
  // gradebook as it was.
  Gradebook read;
  read.title = std::string(title);
  read.students.resize(static_cast<std::size_t>(count));
  for (long i = 0; i < count; ++i)
    if (GbRead r = read_student(in, i + 1, read.students[static_cast<std::size_t>(i)]); r != GbRead::Ok) return r;
  std::string_view skipped;
  for (long i = 0; i < count * score_lines; ++i)
    if (!in.text(skipped)) return GbRead::Truncated;
  std::vector<long> cutoff;
  for (std::int32_t& value : read.cutoffs) {
    if (GbRead r = in.numbers(1, cutoff); r != GbRead::Ok) return r;
    value = static_cast<std::int32_t>(cutoff[0]);
  }
  book = std::move(read);
  return GbRead::Ok;
}
