// The background-colour screen and the title artwork.
#include "platform/rtscreen.h"
#include "tessaly/tessaly.h"

namespace {

constexpr int BOX_ROW = 6;
constexpr int BOX_COL = 14;
// Rows 6, 7 and 8 hold the frame's top, the heading and the divider, so the colours start three
// rows below BOX_ROW.
constexpr int FIRST_COLOUR_ROW = 9;
constexpr int LAST_COLOUR = 6;

// Indexed by the colour number, so the order and the count of entries must stay in step with
// LAST_COLOUR. Each entry has 20 columns between its borders, the width that the selection bar
// covers.
const char* const colour_rows[] = {
    "│       Black        ║", "│       Blue         ║", "│       Green        ║", "│       Cyan         ║",
    "│       Red          ║", "│       Magenta      ║", "│       Brown        ║",
};

}  // namespace

// Each arrow press changes BackgroundColor at once, and Enter, the only return, merely keeps the
// value reached.
void Tessaly::ChooseBackgroundColor() {
  rt_color(7, 0);
  put(7, 41, "To adjust the color, press");
  put(8, 41, "the up and down arrow keys.");
  put(10, 41, "When the box is colored the");
  put(11, 41, "way you want the entire");
  put(12, 41, "screen to appear, press the");
  put(13, 41, "<Enter> key.");
  DrawColorBox();
  for (;;) {
    const std::string k = rt_inkey_wait();
    const int last = static_cast<unsigned char>(k.back());
    if (k == "\r") return;
    if (k == "\x1b") {
      // The end prompt runs with background 1; the colour chosen so far is put back afterwards, so
      // that returning from the prompt does not lose it.
      const int chosen = BackgroundColor;
      BackgroundColor = 1;
      EndSessionPrompt();
      at(0);
      BackgroundColor = chosen;
    } else if (last == 72 && BackgroundColor > 0) {
      // The whole box is drawn again, which also removes the bar from the row just left.
      --BackgroundColor;
      DrawColorBox();
    } else if (last == 80 && BackgroundColor < LAST_COLOUR) {
      ++BackgroundColor;
      DrawColorBox();
    }
  }
}

// The box in the normal colours of the chosen background, and the selection
// bar made by reading its row back from the screen and writing it in inverse.
void Tessaly::DrawColorBox() {
  normal();
  put(BOX_ROW, BOX_COL, dos_text("┌────────────────────╖"));
  put(BOX_ROW + 1, BOX_COL, dos_text("│  "));
  highlight();
  rt_print_more("Background Color");
  normal();
  rt_print_more(dos_text("  ║"));
  put(BOX_ROW + 2, BOX_COL, dos_text("├────────────────────╢"));
  for (int c = 0; c <= LAST_COLOUR; ++c) put(FIRST_COLOUR_ROW + c, BOX_COL, dos_text(colour_rows[c]));
  put(FIRST_COLOUR_ROW + LAST_COLOUR + 1, BOX_COL, dos_text("╘════════════════════╝"));
  const int row = FIRST_COLOUR_ROW + BackgroundColor;
  inverse();
  // The left border is in column 14 and the right one in 35, so only the 20 columns between them
  // are inverted. Background 4 gives row 9 + 4 = 13, the row of Red.
  for (int col = 15; col <= 34; ++col) put(row, col, std::string(1, static_cast<char>(rt_screen(row, col))));
  normal();
}

void Tessaly::DrawTitleArtwork() {
  static const char* const art[] = {
      "",
      "TTTTT  EEEEE   SSSS   SSSS    AAA   L      Y   Y",
      "  T    E      S      S       A   A  L       Y Y ",
      "  T    EEEE    SSS    SSS    AAAAA  L        Y  ",
      "  T    E          S      S   A   A  L        Y  ",
      "  T    EEEEE  SSSS   SSSS    A   A  LLLLL    Y  ",
      "",
      "The test-taking program",
  };
  int row = 3;
  for (const char* line : art) {
    const std::string text(line);
    // Centres on column 40: a 48-character row starts at 16, the 23-character caption at 29. The
    // artwork rows carry trailing blanks to equal length, since a shorter one would start further
    // right.
    put(row++, 40 - static_cast<int>(text.size() / 2), text);
  }
}
