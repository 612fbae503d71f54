// The multi-select exam picker, headless with scripted keys, over exams and
// an index in a temporary folder.
#include <gtest/gtest.h>

#include <cstring>
#include <string>
#include <utility>
#include <vector>

#include "index/idx.h"
#include "library/dopencmd.h"
#include "library/pickwin.h"
#include "platform/headless.h"
#include "platform/keys.h"
#include "support/tempdrive.h"

namespace {

class Dopen : public ::testing::Test {
 protected:
  TempDrive drive;
  HeadlessSession s;

  // The attributes expected below, such as 0x17 for a plain entry, hold for this colour.
  Dopen() { pick_set_colour(1); }
  // An index with the records in its exam list (or bank list), the first
  // listed the oldest.
  void make_index(const char* file, bool banks, const std::vector<std::pair<const char*, const char*>>& records) {
    IdxHdr hdr;
    const int handle = idx_open(hdr, file, IdxOpenMode::Create);
    ASSERT_GE(handle, 0);
    for (const auto& [n, d] : records) {
      IdxDesc r;
      // At most size - 1 bytes are copied, so the last byte must already be zero for a name or
      // description that fills its field.
      std::strncpy(r.name, n, sizeof r.name - 1);
      std::strncpy(r.description, d, sizeof r.description - 1);
      ASSERT_GT(banks ? idx_add_qbank_desc(handle, hdr, r) : idx_add_exam_desc(handle, hdr, r), 0);
    }
    idx_close(hdr, handle);
  }
  // Three exams have descriptions, ZED and BETA have only files, and ALG1.QB must not show up in a
  // list of .XF files.
  void exams() {
    make_index("Exams.Ndx", false,
               {{"ALG1", "Algebra one"}, {"GEO1", "Geometry"}, {"LONG", "An exam with a long title here"}});
    for (const char* n : {"ALG1.XF", "GEO1.XF", "LONG.XF", "ZED.XF", "BETA.XF", "ALG1.QB"}) drive.write(n, "x");
  }
  // The marked entries as the caller walks them: name/shown text.
  static std::vector<std::string> marked() {
    // The walk ends when first or next returns 0. After Esc that happens at once and the result is
    // empty.
    std::vector<std::string> out;
    char name[IDX_NAME_SIZE];
    char shown[IDX_DESC_TEXT_SIZE];
    for (int more = dopencmd_first(name, shown); more != 0; more = dopencmd_next(name, shown))
      out.push_back(std::string(name) + "/" + shown);
    return out;
  }
  // Column 4 holds the mark and the 26 after it the text. For a blank row the search gives npos,
  // and npos + 1 wraps to 0, so the whole string is erased.
  std::string shown(int r) const {
    std::string t = s.row(4 + r).substr(4, 27);
    return t.erase(t.find_last_not_of(' ') + 1);
  }
};

TEST_F(Dopen, DescribedExamsComeFirstAndMarksAreDrawn) {
  exams();
  const std::string index = drive.read("EXAMS.NDX");
  // The keys mark row 1, pass Geometry, mark and unmark BETA in row 3, then mark ZED in row 4.
  // There the keys run out, which leaves the window on the screen to be inspected.
  s.keys({BIOS_DOWN, BIOS_INS, BIOS_DOWN, BIOS_DOWN, BIOS_INS, BIOS_INS, BIOS_DOWN, BIOS_INS});
  EXPECT_THROW(OpenCommand(".XF", "", "", true), HeadlessKeysExhausted);
  EXPECT_EQ(shown(0), " Algebra one");
  // The literal is split because the A after \xFE would be read as another hex digit.
  EXPECT_EQ(shown(1), "\xFE" "An exam with a long title") << "cut at 26, the frame whole";
  EXPECT_EQ(s.ch(5, 32), 0xBA);
  EXPECT_EQ(shown(2), " Geometry") << "Ins twice unmarks";
  EXPECT_EQ(shown(3), " BETA");
  EXPECT_EQ(shown(4), "\xFE" "ZED");
  EXPECT_EQ(s.attr(5, 5), 0x1F) << "marked: bright";
  EXPECT_EQ(s.attr(6, 5), 0x17);
  EXPECT_EQ(s.attr(8, 5), 0x70) << "the cursor's entry highlighted with its mark";
  EXPECT_EQ(s.row(4).substr(40, 40), "Use the arrow keys to move the highlight");
  EXPECT_EQ(s.row(13).substr(40, 12), "any file(s).");
  EXPECT_EQ(drive.read("EXAMS.NDX"), index) << "the index is only read";
}

// Enter takes the entry under the cursor only when nothing is marked: after marking ALG1 and ZED,
// the jump to Geometry with g does not add it. Esc drops the marks already made. The returned
// description holds 29 characters, more than the window shows.
TEST_F(Dopen, KeysAndTheMarkedEntries) {
  exams();
  struct Case {
    std::vector<int> keys;
    int result;
    std::vector<std::string> marked;
  } cases[] = {
      {{BIOS_ENTER}, DOPEN_MARKED, {"ALG1/Algebra one"}},
      {{BIOS_END, BIOS_ENTER}, DOPEN_MARKED, {"ZED/ZED"}},
      {{BIOS_INS, 'z', BIOS_INS, 'g', BIOS_ENTER}, DOPEN_MARKED, {"ALG1/Algebra one", "ZED/ZED"}},
      {{BIOS_INS, BIOS_INS, BIOS_DOWN, BIOS_ENTER}, DOPEN_MARKED, {"LONG/An exam with a long title her"}},
      {{BIOS_PGDN, BIOS_INS, BIOS_ESC}, DOPEN_ESCAPED, {}},
  };
  for (const Case& c : cases) {
    HeadlessSession session;
    for (int key : c.keys) session.keys({key});
    EXPECT_EQ(OpenCommand(".XF", "", "", false), c.result);
    EXPECT_EQ(marked(), c.marked);
    char name[IDX_NAME_SIZE];
    EXPECT_EQ(dopencmd_next(name, nullptr), 0) << "the walk stays at its end";
    for (int row = 2; row < 20; ++row) EXPECT_EQ(session.text(row), "") << "rows 3 to 20 cleared";
  }
}

// Without an index the file names serve as entries, sorted, so Down reaches B. The index entry c
// matches C.QB whatever the case, and its own spelling is returned.
TEST_F(Dopen, WithoutAnIndexOrWithBanks) {
  for (const char* n : {"B.XF", "A.XF", "C.QB"}) drive.write(n, "x");
  s.keys({BIOS_DOWN, BIOS_ENTER});
  EXPECT_EQ(OpenCommand(".XF", "", "", true), DOPEN_MARKED);
  EXPECT_EQ(marked(), (std::vector<std::string>{"B/B"}));
  make_index("Question.Ndx", true, {{"c", "Chemistry bank"}});
  HeadlessSession banks;
  banks.keys({BIOS_ENTER});
  EXPECT_EQ(OpenCommand(".qb", "", "", true), DOPEN_MARKED);
  EXPECT_EQ(marked(), (std::vector<std::string>{"c/Chemistry bank"}));
  // No key is queued for this call, so it must return before it waits for one.
  EXPECT_EQ(OpenCommand(".GB", "", "", true), DOPEN_NO_FILES);
}

}  // namespace
