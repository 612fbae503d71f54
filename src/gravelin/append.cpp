// Adding text to the current block and line, fitted into stored lines of 68
// columns.
#include "gravelin/gravelin.h"
#include "gravelin/textwords.h"
#include "newfile/qbaccess.h"
#include "newfile/qbfields.h"

namespace {

constexpr int WIDTH = 68;
constexpr char LINE_END_MARK = '\x14';
// No block is ever this long; text that would go past it is dropped, so a
// damaged file can never keep the fitting going.
constexpr int LINE_LIMIT = 30000;

void store(int block, int line, const std::string& text) {
  qb_replace_line(block, line, text, std::string(text.size(), '\0'));
}

bool ends_with_one_of(const std::string& text, std::string_view set) {
  return !text.empty() && set.find(text.back()) != std::string_view::npos;
}

bool is_break(char c) { return c == ' ' || c == LINE_END_MARK; }

}  // namespace

void Gravelin::AppendTextLine() {
  std::string text;
  text.swap(line);
  while (AppendPiece(text)) {
  }
}

// One pass of the fitting: the text (what is left of it) goes onto line
// line_number of the block. True when a part is left for the next line.
bool Gravelin::AppendPiece(std::string& text) {
  if (block > 12 || line_number > LINE_LIMIT) return false;
  std::string current = stored_line(block, line_number);
  if (ends_with_one_of(current, std::string_view(&LINE_END_MARK, 1))) {
    ++line_number;
    text.insert(0, static_cast<std::size_t>(indent), ' ');
    current = stored_line(block, line_number);
  }
  const int room = WIDTH - static_cast<int>(current.size());
  if (!text.empty() && !ends_with_one_of(text, "- \x14")) text += ' ';
  if (block == 2 && qb_get_qtype() >= 3 && text.size() > 4) {
    const std::string opener = text_upper(text.substr(0, 4));
    if (opener == "ANS." || opener == "ANS:") text.erase(0, std::min(text.find_first_not_of(' ', 4), text.size()));
  }
  if (!text.empty() && text[0] == '@') text[0] = ' ';
  if (static_cast<int>(text.size()) <= room) {
    if (!text.empty()) store(block, line_number, current + text);
    return false;
  }
  const auto split_after = [&](std::size_t n) {
    store(block, line_number, current + text.substr(0, n));
    text.erase(0, n);
    ++line_number;
  };
  at(5412);
  const auto r = static_cast<std::size_t>(room);
  if (room >= 0 && is_break(text[r])) {
    const bool two = text[r] == ' ' && r + 1 < text.size() && is_break(text[r + 1]);
    split_after(r + (two ? 2 : 1));
    if (text.empty()) --line_number;
    return !text.empty();
  }
  at(5414);
  if (room < 1) {
    ++line_number;
    return true;
  }
  at(5416);
  const std::size_t cut = text.find_last_of(" -", r - 1);
  if (cut != std::string::npos) {
    split_after(cut + 1);
    return true;
  }
  at(5430);
  if (current.empty()) {
    split_after(WIDTH);
    return true;
  }
  at(5438);
  if (ends_with_one_of(current, " -")) {
    ++line_number;
    return true;
  }
  at(5458);
  const std::size_t last = current.find_last_of(" -");
  if (last != std::string::npos) {
    store(block, line_number, current.substr(0, last + 1));
    store(block, line_number + 1, stored_line(block, line_number + 1) + current.substr(last + 1));
    ++line_number;
    return true;
  }
  at(5490);
  split_after(r);
  return true;
}
