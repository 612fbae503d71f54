/*
 * Turns the TOPICS file into a numbered table of names, and a record's topic line into an index
 * into that table. topics_read numbers the items from 1 on across lines, and topics_name finds one
 * through legacy_topic_number. That number stays within 0 to TOPICS_MAX, so the lookup needs no
 * range check, and 0 selects the empty entry.
 */
#include "palinor/topics.h"

#include "palinor/listinput.h"

namespace {

// How the fraction digits of a number compare with one half.
enum class Half { Below, Exactly, Above };

Half compare_half(std::string_view digits) {
  if (digits.empty() || digits[0] < '5') return Half::Below;
  if (digits[0] > '5') return Half::Above;
  return digits.find_first_not_of('0', 1) == std::string_view::npos ? Half::Exactly : Half::Above;
}

}  // namespace

int legacy_topic_number(std::string_view line) {
  std::size_t i = line.find_first_not_of(' ');
  if (i == std::string_view::npos) return 0;
  if (line[i] == '+') ++i;
  else if (line[i] == '-') return 0;  // a negative value, or zero: no topic
  long whole = 0;
  // Digits after the limit is passed are skipped but not added, so a long number cannot overflow:
  // 12345 stops at 123 and gives 0.
  for (; i < line.size() && line[i] >= '0' && line[i] <= '9'; ++i)
    if (whole <= TOPICS_MAX) whole = whole * 10 + (line[i] - '0');
  std::string_view fraction;
  if (i < line.size() && line[i] == '.') {
    const std::size_t from = ++i;
    while (i < line.size() && line[i] >= '0' && line[i] <= '9') ++i;
    fraction = line.substr(from, i - from);
  }
  if (whole > TOPICS_MAX) return 0;
  const Half half = compare_half(fraction);
  if (whole == TOPICS_MAX && half != Half::Below) return 0;  // 100.5 and above
  // Halves go to the even number: 2.5 gives 2 and 3.5 gives 4, but 2.51 gives 3.
  const bool up = half == Half::Above || (half == Half::Exactly && whole % 2 == 1);
  return static_cast<int>(up ? whole + 1 : whole);
}

const std::string& topics_name(const TopicsTable& table, std::string_view topic_line) {
  return table.name[static_cast<std::size_t>(legacy_topic_number(topic_line))];
}

DosLineResult topics_read(DosTextFile& file, TopicsTable& table) {
  table = TopicsTable{};
  std::size_t filled = 0;
  std::string line;
  while (filled < TOPICS_MAX) {
    const DosLineResult got = file.read_whole_line(line);
    if (got != DosLineResult::Line) {
      // Returns before loaded is set, so LoadTopics reads again at the next drive choice.
      if (got == DosLineResult::Failed) return got;
      break;
    }
    for (std::string& item : list_items(line)) {
      if (filled == TOPICS_MAX) break;
      table.name[++filled] = std::move(item);
    }
  }
  table.loaded = filled > 0;
  return DosLineResult::End;
}
