// The importers' line editor: F1 ends an edit only where the caller allowed
// it, and only once; the save-result prompt's choices.
#include <gtest/gtest.h>

#include <vector>

#include "importers/lineeditor.h"
#include "importers/saveprompt.h"
#include "platform/headless.h"
#include "platform/keys.h"

namespace {

// Drives the line editor and the save-result prompt with scripted keys in a headless session,
// checking the returned codes, the text and the screen. The three edits of the first test build on
// each other: editor and text carry over, so each edit starts from the letters and the F1
// allowance that the one before left.
TEST(ImportersLineEditor, F1EndsTheEditOnlyWhenAllowedAndOnce) {
  HeadlessSession s;
  std::vector<int> steps;
  LineEditor editor([&](int n) { steps.push_back(n); });
  std::string text = "AB";
  // F1 comes first, before it is allowed: if it ended the edit, the C would stay unread and the
  // text would still be AB.
  s.keys({BIOS_F1, 'C', BIOS_ENTER});
  EXPECT_EQ(editor.EditLine(5, 10, 8, text), LineEditor::ENTER);
  EXPECT_EQ(text, "ABC");
  EXPECT_FALSE(editor.ended_by_f1());
  // text() counts rows from 0, so row 5 is text(4); nine blanks stand before column 10.
  EXPECT_EQ(s.text(4), "         ABC") << "the block is blanked at Enter";

  editor.allow_f1();
  s.keys({'D', BIOS_F1});
  EXPECT_EQ(editor.EditLine(5, 10, 8, text), LineEditor::F1);
  EXPECT_TRUE(editor.ended_by_f1());
  EXPECT_EQ(s.text(4), "         ABCD█") << "the block stays";

  s.keys({BIOS_F1, BIOS_ESC});
  EXPECT_EQ(editor.EditLine(5, 10, 8, text), LineEditor::ESC) << "the allowance was used up";
  EXPECT_FALSE(editor.ended_by_f1());
  EXPECT_EQ(steps.front(), 5900);
  EXPECT_EQ(steps.back(), 5932);
}

TEST(ImportersSavePrompt, ChoicesOfEachResult) {
  const struct {
    int result;
    int key;
    int choice;
  } cases[] = {{0, 0, IMP_SAVE_GO_ON},      {-1, BIOS_ENTER, IMP_SAVE_END_RUN}, {-1, BIOS_ESC, IMP_SAVE_END_RUN},
               {-2, BIOS_ENTER, IMP_SAVE_AGAIN}, {-2, BIOS_ESC, IMP_SAVE_END_RUN}, {-3, BIOS_ENTER, IMP_SAVE_AGAIN},
               {-3, BIOS_ESC, IMP_SAVE_END_RUN}, {-7, 0, IMP_SAVE_END_RUN}};
  for (const auto& c : cases) {
    HeadlessSession s;
    // The x must be passed over before the real key counts. Results 0 and -7 get no keys, so they
    // have to return without waiting for one.
    if (c.key != 0) s.keys({'x', c.key});
    EXPECT_EQ(SaveResultPrompt(c.result), c.choice) << c.result;
    EXPECT_EQ(s.text(24), "") << "the message is blanked";
    EXPECT_EQ(s.keys_left(), 0u);
  }
}

}  // namespace
