// The roster page: 17 rows of three cells, each a student's number and name,
// the highlight on the selected name, and the help rows.
#include <cstdio>

#include "tessaly/tessaly.h"

namespace {

constexpr int FIRST_ROW = 4, LAST_ROW = 20;
constexpr int ROWS = LAST_ROW - FIRST_ROW + 1;
constexpr int CELL_WIDTH = 26;
constexpr std::size_t NAME_WIDTH = 20;
constexpr std::size_t HIGHLIGHT_WIDTH = 18;

// The text padded with blanks to width and cut to at most limit characters.
std::string fitted(const std::string& text, std::size_t width, std::size_t limit) {
  std::string out = text.substr(0, limit);
  if (out.size() < width) out.resize(width, ' ');
  return out;
}

// " 12. " for a student of three digits at most, "1000. " beyond, so that a
// cell is always 26 columns.
std::string number_text(int i) {
  char text[16];
  std::snprintf(text, sizeof text, i < 1000 ? " %3d. " : "%d. ", i);
  return text;
}

}  // namespace

void Tessaly::ShowRosterPage() {
  at(10100);
  for (int row = FIRST_ROW; row <= LAST_ROW; ++row) {
    std::string line;
    for (int column = 0; column < 3; ++column) {
      const int i = RosterFirst + (row - FIRST_ROW) + ROWS * column;
      line += i <= StudentCount ? number_text(i) + fitted(StudentNames(i), NAME_WIDTH, NAME_WIDTH)
                                : std::string(CELL_WIDTH, ' ');
    }
    put(row, 1, line);
  }
}

// The last highlight is printed again in the normal colours before the new
// one; a name is cut to the 20 columns of its cell.
void Tessaly::HighlightStudent() {
  at(10200);
  normal();
  put(RosterRow, RosterColumn, RosterHighlight);
  RosterRow = RosterSelected - RosterFirst + FIRST_ROW;
  RosterColumn = 7;
  while (RosterRow > LAST_ROW) {
    RosterRow -= ROWS;
    RosterColumn += CELL_WIDTH;
  }
  RosterHighlight = fitted(StudentNames(RosterSelected), HIGHLIGHT_WIDTH, NAME_WIDTH);
  inverse();
  put(RosterRow, RosterColumn, RosterHighlight);
  normal();
}

void Tessaly::ShowRosterHelp() {
  at(10400);
  put(23, 1, "  Press <PgDn> and <PgUp> until you find your name on the list.  Use the arrow");
  put(24, 1, "  keys to highlight your name, then press <Enter>.");
}
