// The pieces of the results graphs: the frame with its grid lines, one bar
// with its percent label, and a topic's name wrapped under its bar.
#include <algorithm>
#include <cmath>
#include <cstdio>
#include <string_view>

#include "platform/rtscreen.h"
#include "tessaly/tessaly.h"

namespace {

constexpr int BAR_BASE_ROW = 17;
constexpr int BAR_TOP_ROW = 5;
constexpr int LABEL_WIDTH = 12;
constexpr int LABEL_LINES = 3;

// The percent label of a bar, "###% ": the fraction in single precision,
// an exact half rounded up.
std::string percent_label(float fraction) {
  const float percent = fraction * 100.0f;
  char text[16];
  std::snprintf(text, sizeof text, "%3d%% ", static_cast<int>(std::floor(percent + 0.5f)));
  return text;
}

// Whether a label may break after its position i (1-based; past the end of
// the text is the end).
bool breaks_after(std::string_view text, std::size_t i) {
  const auto at = [&](std::size_t p) { return p >= 1 && p <= text.size() ? text[p - 1] : '\0'; };
  const char c = at(i);
  if ((c == '"' || c == '(') && i > 1 && at(i - 1) != ' ') return true;
  if (c != '\0' && c != ' ' && (at(i + 1) == ')' || at(i + 1) == '"')) return false;
  return c == '\0' || std::string_view(" .,;?!:&%/-+*").find(c) != std::string_view::npos;
}

}  // namespace

void Tessaly::DrawGraphFrame(int top, int left, int width) {
  at(2300);
  const std::string line = dos_repeat("─", width);
  put(top, left, dos_text("┬") + line + dos_text("┬"));
  at(2350);
  for (int group = 0; group < 4; ++group) {
    const int row = top + 1 + 3 * group;
    for (int r = row; r < row + 2; ++r) {
      put(r, left, dos_text("│"));
      put(r, left + width + 1, dos_text("│"));
    }
    const std::string connector = dos_text(group < 3 ? "┼" : "┴");
    put(row + 2, left, connector + line + connector);
  }
}

// The bar grows from row 17 in half rows; its label stands above its top,
// or on row 5 itself when the bar reaches it.
void Tessaly::DrawGraphBar(float fraction, int column) {
  at(5513);
  int halves = static_cast<int>(std::floor((fraction * 600.0f + 7.0f) / 25.0f));
  put(BAR_BASE_ROW, column, dos_repeat(fraction == 0.0f ? "─" : "▀", 5));
  --halves;
  int last = BAR_BASE_ROW;
  for (int row = BAR_BASE_ROW - 1; row >= BAR_TOP_ROW && halves >= 1; --row) {
    put(row, column, dos_repeat(halves == 1 ? "▄" : "█", 5));
    halves -= halves == 1 ? 1 : 2;
    last = row;
  }
  put(last == BAR_TOP_ROW ? BAR_TOP_ROW : last - 1, column, percent_label(fraction));
}

// At most three lines of at most 12 characters, each centred in 12 columns,
// broken after a blank or a mark where one lies within reach.
void Tessaly::WrapTopicLabel(const std::string& text, int row, int column) {
  at(2500);
  std::string rest = text;
  for (int line = 0; line < LABEL_LINES && !rest.empty(); ++line) {
    at(2502);
    const std::size_t reach = std::min<std::size_t>(LABEL_WIDTH, rest.size() + 1);
    std::size_t i = reach;
    while (i >= 1 && !breaks_after(rest, i)) --i;
    if (i == 0) i = LABEL_WIDTH;
    at(2516);
    const int k = i < LABEL_WIDTH ? 1 : 0;
    const auto lead = static_cast<int>(std::nearbyint((LABEL_WIDTH - static_cast<double>(i) - k) / 2));
    put(row + line, column, std::string(static_cast<std::size_t>(lead), ' ') + rest.substr(0, i));
    at(2530);
    rest.erase(0, std::min(i, rest.size()));
    rest.erase(0, rest.find_first_not_of(std::string_view(" \0", 2)));
  }
  at(2548);
}
