/*
 * Cleans a line of text and tells by whole-text comparison what it opens. The word tests and
 * heading_type compare an upper-cased copy, so the case of a to z does not matter and the caller's
 * text stays as it is; trim_text changes its argument in place. Nothing here keeps state between
 * calls.
 */
#include "gravelin/textwords.h"

#include <initializer_list>

namespace {

bool is_one_of(std::string_view text, std::initializer_list<std::string_view> list) {
  for (std::string_view item : list)
    if (text == item) return true;
  return false;
}

struct Heading {
  std::string_view text;
  int type;
};

constexpr Heading HEADINGS[] = {
    {"MULTIPLE CHOICE", 1},   {"MULTIPLE-CHOICE", 1}, {"TRUE/FALSE", 2},        {"TRUE FALSE", 2},
    {"TRUE-FALSE", 2},        {"SHORT ANSWER", 3},    {"SHORT-ANSWER", 3},      {"ESSAY", 3},
    {"FILL-IN-THE-BLANK", 3}, {"FILL IN THE BLANK", 3}, {"MATCHING", 4},        {"REFERENCE", 5},
    {"REFERENCES", 5},
};

void drop_suffix(std::string& text, std::string_view suffix) {
  if (text.size() >= suffix.size() && std::string_view(text).substr(text.size() - suffix.size()) == suffix)
    text.erase(text.size() - suffix.size());
}

}  // namespace

std::size_t trim_text(std::string& text) {
  // The length 2 is given because a plain literal would end at its zero byte, and zeros would no
  // longer be trimmed.
  const std::string_view ends(" \0", 2);
  const std::size_t first = text.find_first_not_of(ends);
  if (first == std::string::npos) {
    const std::size_t removed = text.size();
    text.clear();
    return removed;
  }
  text = text.substr(first, text.find_last_not_of(ends) - first + 1);
  return first;
}

std::string text_upper(std::string_view text) {
  std::string out(text);
  for (char& c : out)
    if (c >= 'a' && c <= 'z') c = static_cast<char>(c - 'a' + 'A');
  return out;
}

bool opens_answer(std::string_view word) { return is_one_of(text_upper(word), {"ANS", "ANS.", "ANS:", "ANSWER:"}); }

bool opens_rationale(std::string_view word) {
  return is_one_of(text_upper(word), {"RTN", "RTN.", "RTN:", "RATIONALE:"});
}

// Upper-cased and trimmed; one trailing ":" removed, then a trailing
// "QUESTION", then a trailing "QUESTIONS", then trailing blanks.
int heading_type(std::string_view line) {
  std::string rest = text_upper(line);
  trim_text(rest);
  drop_suffix(rest, ":");
  // "ESSAY QUESTIONS:" has lost its colon by now, passes this step unchanged because it ends in
  // "S", loses "QUESTIONS" in the next, and matches "ESSAY" as type 3 once the blank is gone.
  drop_suffix(rest, "QUESTION");
  drop_suffix(rest, "QUESTIONS");
  while (!rest.empty() && rest.back() == ' ') rest.pop_back();
  for (const Heading& heading : HEADINGS)
    if (rest == heading.text) return heading.type;
  return 0;
}
