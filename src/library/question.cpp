/*
 * Passes requests about the current question to the qb_ functions and converts their character
 * buffers to std::string. The procedures that touch the question run inside question_call, which
 * records their name and sends run-time errors to the module's trap. The trap state is shared, so
 * the effect of an error depends on earlier calls: in Correct it reaches the caller as RunError
 * while the trap is not installed, but ends the program once GetLine, for example, has run.
 * ReplaceB takes its lines from LineTexts and LineAttrs, which must be filled first.
 */
#include "library/question.h"

#include <algorithm>
#include <span>

#include "library/questiontrap.h"
#include "newfile/qbaccess.h"
#include "newfile/qbfields.h"

std::array<std::string, QUESTION_LINES + 1> LineTexts;
std::array<std::string, QUESTION_LINES + 1> LineAttrs;

namespace {

constexpr std::size_t kLineBuffer = 80;

// A getter's result: a buffer of size zero characters filled by the library,
// of which the first count characters (all of them when count is larger)
// are kept.
template <class Fill>
std::string from_buffer(std::size_t size, Fill fill) {
  std::string buffer(size, '\0');
  const int count = fill(std::span<char>(buffer));
  // The reported count is brought into the range 0 to size before the cut: for size 80, -1 gives
  // an empty string and 100 gives 80 characters.
  buffer.resize(std::min(static_cast<std::size_t>(std::max(count, 0)), size));
  return buffer;
}

// A header getter: as from_buffer, without trailing zero characters.
std::string header_field(const char* name, std::size_t size, int (*getter)(std::span<char>)) {
  return question_call(name, false, [&] {
    std::string value = from_buffer(size, getter);
    return StripNulls(value);
  });
}

// Trailing zero characters stay, unlike in header_field, so the result has the length the library
// reported.
std::string line_field(const char* name, bool installs, int block, int line,
                       int (*getter)(int, int, std::span<char>)) {
  return question_call(name, installs, [&] {
    return from_buffer(kLineBuffer, [&](std::span<char> buffer) { return getter(block, line, buffer); });
  });
}

}  // namespace

// Shortens the caller's own string and returns a copy of it.
std::string StripNulls(std::string& s) {
  while (!s.empty() && s.back() == '\0') s.pop_back();
  return s;
}

int AddLine(int block, const std::string& text, const std::string& attrs) {
  return question_call("AddLine", true, [&] { return qb_add_line(block, text, attrs); });
}

int BlockLe(int block) {
  return question_call("BlockLe", false, [&] { return qb_block_length(block); });
}

void ClearQue() { question_call("ClearQue", true, [] { qb_clear_question(); }); }

std::string Correct() { return header_field("Correct", 5, qb_get_correct); }
std::string Difficu() { return header_field("Difficu", 5, qb_get_difficulty); }
std::string PageStr() { return header_field("Page$", 20, qb_get_page); }
std::string ReferStr() { return header_field("Refer$", 20, qb_get_refer); }
std::string ScramRa() { return header_field("ScramRa", 20, qb_get_scramble_range); }
std::string TopicStr() { return header_field("Topic$", 30, qb_get_topic); }

std::string GetAttr(int block, int line) { return line_field("GetAttr", false, block, line, qb_get_attr); }
std::string GetLine(int block, int line) { return line_field("GetLine", true, block, line, qb_get_line); }

void ReplaceB(int block, int count) {
  question_call("ReplaceB", true, [&] {
    // The old lines go before any new one is added, so a count of 0 or less, or an empty entry 1,
    // leaves the block empty.
    qb_clear_block(block);
    const int last = std::min(count, QUESTION_LINES);
    // With count 200 the loop ends at entry 180; with entry 3 empty it ends after entries 1 and 2.
    for (int i = 1; i <= last && !LineTexts[static_cast<std::size_t>(i)].empty(); ++i) {
      const auto entry = static_cast<std::size_t>(i);
      if (qb_add_line(block, LineTexts[entry], LineAttrs[entry]) == 0) {
        QuestionTextFull();
        return;
      }
    }
  });
}

void ReplaceL(int block, int line, const std::string& text, const std::string& attrs) {
  question_call("ReplaceL", true, [&] { qb_replace_line(block, line, text, attrs); });
}

void SetCorre(const std::string& text) {
  question_call("SetCorre", false, [&] { qb_set_correct(text); });
}

void SetQType(int type) {
  question_call("SetQType", false, [&] { qb_set_qtype(static_cast<std::int16_t>(type)); });
}
