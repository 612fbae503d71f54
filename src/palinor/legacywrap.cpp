#include "palinor/legacywrap.h"

namespace {

bool all_blank(std::string_view text) { return text.find_first_not_of(' ') == std::string_view::npos; }

// Where the next line ends within rest (at least 69 characters long).
std::size_t cut_at(std::string_view rest) {
  if (rest[LEGACY_WRAP_AT - 1] == ' ') return LEGACY_WRAP_AT;
  for (std::size_t k = LEGACY_WRAP_AT - 1; k >= 1; --k)
    if (rest[k - 1] == ' ' || rest[k - 1] == '-') return k;
  return LEGACY_WRAP_AT - 1;
}

}  // namespace

std::vector<std::string> legacy_rewrap(std::string_view text) {
  std::vector<std::string> lines;
  std::string_view rest = text;
  while (rest.size() >= LEGACY_WRAP_AT) {
    std::size_t cut = cut_at(rest);
    // A blank cut keeps one more blank on its line, so that the next line
    // does not begin with it.
    if (cut == LEGACY_WRAP_AT && rest.size() > cut && rest[cut] == ' ') ++cut;
    lines.emplace_back(rest.substr(0, cut));
    rest.remove_prefix(cut);
  }
  if (!all_blank(rest)) lines.emplace_back(rest);
  return lines;
}
