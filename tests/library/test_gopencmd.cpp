// The single-select file picker and its new-file dialog, headless with
// scripted keys, over gradebooks in a temporary folder.
#include <gtest/gtest.h>

#include <string>
#include <vector>

#include "library/gopencmd.h"
#include "platform/headless.h"
#include "platform/keys.h"
#include "support/tempdrive.h"

namespace {

// Calls within one test share the output buffers, so a result has to be checked before the next
// call overwrites it.
class Gopen : public ::testing::Test {
 protected:
  TempDrive drive;
  HeadlessSession s;
  char name[PICK_ENTRY_NAME] = {};
  char desc[PICK_ENTRY_DESC] = {};

  // The titles end in different ways: blanks and then CR LF, CR LF straight after the text, and a
  // lone LF. P1 and LONGTITL share a title, so tests can tell them apart only by the returned
  // name.
  void gradebooks() {
    drive.write("P2.GB", "Period two - Chemistry    \r\nA\r\n");
    drive.write("P1.GB", "Algebra period one\r\nSMITH, ANN\r\n");
    drive.write("TINY.GB", "short");                  // under 25 bytes: listed by name
    drive.write("LONGTITL.GB", "Algebra period one\nB 1234567890");  // the same title, found later
    drive.write("NOTES.TXT", "not a gradebook");
  }
  // Running out of scripted keys throws HeadlessKeysExhausted and leaves the last screen in s.
  // Tests that look at the open window count on this, so their scripts end before the picker can
  // close.
  int pick(std::initializer_list<int> keys, bool create = false, bool remove = false, const char* ext = ".GB") {
    s.keys(keys);
    return gopencmd_pick("", name, ext, desc, create, remove, 1);
  }
  // Window row r (0-13): the text from column 5, trailing blanks removed.
  std::string shown(int r) const {
    std::string t = s.row(4 + r).substr(5, 26);
    // On a blank row find_last_not_of gives npos, and npos + 1 wraps to 0, so the erase leaves an
    // empty string. window() relies on that to stop.
    return t.erase(t.find_last_not_of(' ') + 1);
  }
  std::vector<std::string> window() const {
    std::vector<std::string> rows;
    for (int r = 0; r < 14 && !shown(r).empty(); ++r) rows.push_back(shown(r));
    return rows;
  }
  std::string out_name() const { return std::string(name, sizeof name); }
  std::string out_desc() const { return std::string(desc, sizeof desc); }
  // t must not be longer than n: the unsigned n - t.size() would wrap to a huge count.
  static std::string padded(const std::string& t, std::size_t n) { return t + std::string(n - t.size(), ' '); }
};

TEST_F(Gopen, GradebooksAreListedByTitleInAStableOrder) {
  gradebooks();
  EXPECT_THROW(pick({}), HeadlessKeysExhausted);
  EXPECT_EQ(window(), (std::vector<std::string>{"TINY", "Algebra period one", "Algebra period one",
                                                "Period two - Chemistry"}));
  EXPECT_EQ(s.attr(4, 5), 0x70);
  EXPECT_EQ(s.attr(5, 5), 0x17);
  EXPECT_EQ(s.ch(3, 2), 0xDA);
  EXPECT_EQ(s.ch(18, 32), 0xBC);
  EXPECT_EQ(s.row(4).substr(40, 36), "Use the cursor keys to highlight the");
  EXPECT_EQ(s.row(9).substr(40, 7), "a file.");
  EXPECT_EQ(s.row(11).substr(40), std::string(40, ' ')) << "no Del help in the select-only form";
}

TEST_F(Gopen, KeysOfTheSelectOnlyForm) {
  gradebooks();
  // A letter searches the shown texts from the entry after the cursor and wraps at the end.
  // Ctrl-End puts the cursor on entry 3, 'a' wraps to entry 1 (LONGTITL) and 'A' goes on to entry
  // 2 (P1).
  struct Case {
    std::vector<int> keys;
    int result;
    const char* name;
    const char* desc;
  } cases[] = {
      {{BIOS_ENTER}, GOPEN_CHOSEN, "TINY", ""},
      {{BIOS_DOWN, BIOS_ENTER}, GOPEN_CHOSEN, "LONGTITL", "Algebra period one"},
      {{'p', BIOS_ENTER}, GOPEN_CHOSEN, "P2", "Period two - Chemistry"},
      {{BIOS_CTRL_END, 'a', 'A', BIOS_ENTER}, GOPEN_CHOSEN, "P1", "Algebra period one"},
      {{BIOS_PGDN, BIOS_ENTER}, GOPEN_CHOSEN, "TINY", ""},  // PgDn is no "Q"
      {{BIOS_DEL, BIOS_ENTER}, GOPEN_CHOSEN, "TINY", ""},   // Del does nothing here
      {{BIOS_ESC}, GOPEN_ESCAPED, "", ""},
  };
  for (const Case& c : cases) {
    HeadlessSession session;
    for (int key : c.keys) session.keys({key});
    EXPECT_EQ(gopencmd_pick("", name, ".GB", desc, false, false, 0), c.result) << c.name;
    // The buffers still hold the previous case's result, so the Esc case also shows that both are
    // overwritten with blanks.
    EXPECT_EQ(out_name(), padded(c.name, 9));
    EXPECT_EQ(out_desc(), padded(c.desc, 26));
    for (int row = 2; row < 20; ++row) EXPECT_EQ(session.text(row), "") << "rows 3 to 20 cleared";
  }
  HeadlessSession other;
  other.keys({BIOS_ENTER});
  EXPECT_EQ(gopencmd_pick("", name, ".TXT", desc, false, false, 1), GOPEN_CHOSEN);
  EXPECT_EQ(out_desc(), std::string(26, ' ')) << "other files carry no description";
}

TEST_F(Gopen, AnEightCharacterNameComesBackWithOneBlank) {
  drive.write("ABCDEFGH.GB", "A title that is long enough\r\n");
  EXPECT_EQ(pick({BIOS_ENTER}), GOPEN_CHOSEN);
  EXPECT_EQ(out_name(), "ABCDEFGH ");
  // The title has 27 characters. The field of 26 takes 25 of them and keeps its last place blank.
  EXPECT_EQ(out_desc(), padded("A title that is long enoug", 26).substr(0, 25) + " ");
}

TEST_F(Gopen, NoFilesAndTheNewFileDialog) {
  EXPECT_EQ(pick({}), GOPEN_NO_FILES);
  EXPECT_EQ(pick({}, false, true, ".GB"), GOPEN_NO_FILES);
  // With no file to list, the edit form goes straight to the dialog, so the first key typed
  // already belongs to the name.
  s.type("NEW1\rThird period\r");
  EXPECT_EQ(gopencmd_edit("", name, desc, ".GB", 1), GOPEN_CHOSEN);
  EXPECT_EQ(out_name(), padded("NEW1", 9));
  EXPECT_EQ(out_desc(), padded("Third period", 26));
  EXPECT_FALSE(drive.exists("NEW1.GB")) << "the caller makes the file";
}

TEST_F(Gopen, TheNewFileDialogRefusesAListedName) {
  gradebooks();
  s.keys({BIOS_ENTER});
  s.type("p1\r");
  EXPECT_THROW(gopencmd_edit("", name, desc, ".GB", 1), HeadlessKeysExhausted);
  EXPECT_EQ(s.text(24).substr(9), "That file name is not unique!  Please press <Enter> to re-type.");
  EXPECT_EQ(s.row(8).substr(40, 22), "Enter a new file name:");
  HeadlessSession again;
  again.keys({BIOS_ENTER});
  again.type("p1\r");
  // Enter closes the message with p1 still in the field, so two backspaces are needed before P3.
  again.keys({BIOS_ENTER, BIOS_BACKSPACE, BIOS_BACKSPACE});
  again.type("P3\rThird\r");
  EXPECT_EQ(gopencmd_edit("", name, desc, ".GB", 1), GOPEN_CHOSEN);
  EXPECT_EQ(out_name(), padded("P3", 9));
  HeadlessSession abandoned;
  abandoned.keys({BIOS_ENTER});
  abandoned.type("p1\r");
  // Back in the list the cursor is on entry 0, so two Downs pass TINY and reach LONGTITL.
  abandoned.keys({BIOS_ESC, BIOS_DOWN, BIOS_DOWN, BIOS_ENTER});
  EXPECT_EQ(gopencmd_edit("", name, desc, ".GB", 1), GOPEN_CHOSEN) << "Esc at the message goes back to the list";
  EXPECT_EQ(out_name(), padded("LONGTITL", 9));
}

TEST_F(Gopen, DelDeletesAfterYesAndAnEmptiedListChoosesNothing) {
  gradebooks();
  // The edit form: entry 0 creates; Del there does nothing.
  s.keys({BIOS_DEL, BIOS_DOWN, BIOS_DEL, 'n', BIOS_DEL, 'y'});
  // The second Del is answered with n and TINY.GB stays; the third, on the same entry, is answered
  // with y and removes it.
  EXPECT_THROW(gopencmd_edit("", name, desc, ".GB", 1), HeadlessKeysExhausted);
  EXPECT_FALSE(drive.exists("TINY.GB"));
  EXPECT_EQ(window(), (std::vector<std::string>{"<Create a New File>", "Algebra period one", "Algebra period one",
                                                "Period two - Chemistry"}));
  EXPECT_EQ(s.text(23), "") << "the question is cleared";
  EXPECT_EQ(s.row(11).substr(40, 37), "Press <Del> to delete the highlighted");
  drive.write("ONLY.LST", "x");
  HeadlessSession emptied;
  // Here the file is under the cursor at once. After its deletion Down and o find no entry, and
  // Enter gives GOPEN_NO_FILES instead of a stale name.
  emptied.keys({BIOS_DEL, 'Y', BIOS_DOWN, 'o', BIOS_ENTER});
  EXPECT_EQ(gopencmd_pick("", name, ".LST", desc, true, true, 1), GOPEN_NO_FILES);
  EXPECT_FALSE(drive.exists("ONLY.LST"));
}

TEST_F(Gopen, AGradebookWithoutATitleGetsOneBeforeUse) {
  drive.write("TINY.GB", "short");
  s.keys({BIOS_DOWN, BIOS_ENTER, BIOS_ENTER});
  s.type("Fourth\r");
  EXPECT_EQ(gopencmd_edit("", name, desc, ".GB", 1), GOPEN_CHOSEN);
  EXPECT_EQ(out_name(), padded("TINY", 9));
  EXPECT_EQ(out_desc(), padded("Fourth", 26));
  HeadlessSession escaped;
  escaped.keys({BIOS_DOWN, BIOS_ENTER, BIOS_ESC, BIOS_ESC});
  EXPECT_EQ(gopencmd_edit("", name, desc, ".GB", 1), GOPEN_ESCAPED);
}

}  // namespace
