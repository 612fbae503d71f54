// The exam picker, headless with scripted keys, in a temporary folder.
#include <gtest/gtest.h>

#include <cstring>
#include <string>
#include <utility>
#include <vector>

#include "index/idx.h"
#include "library/console.h"
#include "library/topencmd.h"
#include "platform/dosfile.h"
#include "platform/faultplan.h"
#include "platform/headless.h"
#include "platform/heap.h"
#include "platform/keys.h"
#include "support/tempdrive.h"

namespace {

class PickerTest : public ::testing::Test {
 protected:
  TempDrive drive;
  HeadlessSession s;
  char name[PICK_NAME_CHARS] = {};
  char desc[PICK_DESC_CHARS] = {};

  // Planned faults and heap failures outlive the test object, so a test that ends early would pass
  // them on to the next.
  void TearDown() override {
    dos_fault_clear();
    heap_fail_request(0);
  }

  // Writes Exams.Ndx with the records, the first listed being the oldest.
  void make_index(const std::vector<std::pair<const char*, const char*>>& records) {
    IdxHdr hdr;
    const int handle = idx_open(hdr, "Exams.Ndx", IdxOpenMode::Create);
    // An ASSERT failure leaves only this helper, and the calling test goes on without a complete
    // index.
    ASSERT_GE(handle, 0);
    for (const auto& [n, d] : records) {
      IdxDesc r;
      std::strncpy(r.name, n, sizeof r.name - 1);
      std::strncpy(r.description, d, sizeof r.description - 1);
      ASSERT_GT(idx_add_exam_desc(handle, hdr, r), 0);
    }
    idx_close(hdr, handle);
  }
  void files(std::initializer_list<const char*> names) {
    // Four bytes that are no exam are enough, because the listing goes by file name and index
    // record.
    for (const char* n : names) drive.write(n, "exam");
  }
  int pick(std::initializer_list<int> keys) {
    s.keys(keys);
    return pick_exam(std::span<char>(name), std::span<char>(desc), 1);
  }
  // The text of window row r (columns 5-30), trailing blanks removed.
  static std::string shown(const HeadlessSession& on, int r) {
    std::string t = on.row(14 + r).substr(5, 26);
    return t.erase(t.find_last_not_of(' ') + 1);
  }
  // A non-null on reads another session than the fixture's s, for tests that run a second picker.
  std::vector<std::string> window(const HeadlessSession* on = nullptr) const {
    std::vector<std::string> rows;
    for (int r = 0; r < 9 && !shown(on ? *on : s, r).empty(); ++r) rows.push_back(shown(on ? *on : s, r));
    return rows;
  }
  bool blank() const {
    for (int row = 0; row < 25; ++row) {
      if (!s.text(row).empty()) return false;
    }
    return true;
  }
  std::string out_name() const { return std::string(name, sizeof name); }
  std::string out_desc() const { return std::string(desc, sizeof desc); }
  static std::string padded(const std::string& t, std::size_t n) { return t + std::string(n - t.size(), ' '); }
};

TEST_F(PickerTest, WithoutAnIndexFilesAreOfferedByName) {
  files({"B.XF", "A.XF", "C.QB", "NOEXT"});
  EXPECT_THROW(pick({}), HeadlessKeysExhausted);
  // The files were written as B, then A, and come back sorted; those without .XF are left out.
  EXPECT_EQ(window(), (std::vector<std::string>{"A", "B"}));
  EXPECT_EQ(s.row(14).substr(4, 27), padded(" A", 27));
  EXPECT_EQ(s.attr(14, 5), 0x70);
  EXPECT_EQ(s.attr(15, 5), 0x17);
  EXPECT_EQ(s.ch(13, 2), 0xDA);
  EXPECT_EQ(s.ch(23, 32), 0xBC);
  EXPECT_EQ(s.row(14).substr(40, 36), "Use the cursor keys to highlight the");
  EXPECT_EQ(s.row(15).substr(40, 36), "file you want to use, then press the");
  EXPECT_EQ(s.row(16).substr(40, 12), "<Enter> key.");
  EXPECT_EQ(s.row(18).substr(40, 37), "Press <Esc> to exit without selecting");
  EXPECT_EQ(s.row(19).substr(40, 7), "a file.");
}

TEST_F(PickerTest, EnterOnAnEntryWithoutDescriptionGivesItsNameTwice) {
  files({"B.XF", "A.XF"});
  EXPECT_EQ(pick({BIOS_DOWN, BIOS_ENTER}), PICK_CHOSEN);
  EXPECT_EQ(out_name(), padded("B", 9));
  EXPECT_EQ(out_desc(), padded("B", 26));
  EXPECT_TRUE(blank());
  EXPECT_EQ(s.attr(20, 10), 0x17);
}

TEST_F(PickerTest, EscGivesBlanks) {
  files({"A.XF"});
  EXPECT_EQ(pick({BIOS_ESC}), PICK_ESCAPED);
  EXPECT_EQ(out_name(), std::string(9, ' '));
  EXPECT_EQ(out_desc(), std::string(26, ' '));
}

TEST_F(PickerTest, NoExamFilesDrawNothing) {
  make_index({{"ALG1", "Algebra"}});
  files({"ALG1.QB"});
  EXPECT_EQ(pick({}), PICK_NO_FILES);
  EXPECT_TRUE(blank());
  // The name is untouched and still holds the fixture's zeros, where Esc would have written
  // blanks.
  EXPECT_EQ(out_name(), std::string(9, '\0'));
}

TEST_F(PickerTest, RecordsMatchByNameIgnoringCaseButNotBlanks) {
  make_index({{"alg1", "Algebra one"}, {"GEO1 ", "Geometry"}, {"GONE", "No file"}});
  files({"ALG1.XF", "GEO1.XF"});
  const std::string before = drive.read("EXAMS.NDX");
  EXPECT_THROW(pick({}), HeadlessKeysExhausted);
  // "GEO1 " with its trailing blank does not match GEO1.XF, so that file shows by name and comes
  // before the described one. GONE has a record but no file and is not listed.
  EXPECT_EQ(window(), (std::vector<std::string>{"GEO1", "Algebra one"}));
  HeadlessSession again;
  again.keys({BIOS_DOWN, BIOS_ENTER});
  EXPECT_EQ(pick_exam(std::span<char>(name), std::span<char>(desc), 1), PICK_CHOSEN);
  // The name is taken from the record, so it keeps the lower case of alg1.
  EXPECT_EQ(out_name(), padded("alg1", 9));
  EXPECT_EQ(out_desc(), padded("Algebra one", 26));
  EXPECT_EQ(drive.read("EXAMS.NDX"), before) << "the picker only reads the index";
}

TEST_F(PickerTest, LettersAndDigitsJumpWithWrapAround) {
  make_index({{"M2", "Math 2"}, {"M1", "Math 1"}, {"AL", "Algebra"}, {"N9", "9 lives"}});
  files({"AL.XF", "M1.XF", "M2.XF", "N9.XF"});
  // The list is 9 lives, Algebra, Math 1, Math 2, and letters match these texts, not the file
  // names. Two Downs stand on Math 1; m goes on to Math 2, a second m wraps back to Math 1, and z
  // finds nothing and leaves the cursor.
  struct Case {
    std::vector<int> keys;
    const char* chosen;
  } cases[] = {
      {{BIOS_DOWN, BIOS_DOWN, 'm'}, "M2"}, {{BIOS_DOWN, BIOS_DOWN, 'M', 'm'}, "M1"}, {{BIOS_DOWN, BIOS_DOWN, 'z'}, "M1"},
      {{'9'}, "N9"}, {{BIOS_END, 'a'}, "AL"}, {{'M', BIOS_HOME}, "N9"},
  };
  for (const Case& c : cases) {
    HeadlessSession session;
    for (int key : c.keys) session.keys({key});
    session.keys({BIOS_ENTER});
    EXPECT_EQ(pick_exam(std::span<char>(name), std::span<char>(desc), 0), PICK_CHOSEN);
    EXPECT_EQ(out_name(), padded(c.chosen, 9)) << c.chosen;
  }
}

TEST_F(PickerTest, MoreThanNineEntriesScrollAndPage) {
  for (char c = 'A'; c <= 'L'; ++c) drive.write(std::string(1, c) + ".XF", "exam");
  EXPECT_THROW(pick({BIOS_DOWN, BIOS_DOWN, BIOS_DOWN, BIOS_DOWN, BIOS_DOWN, BIOS_DOWN, BIOS_DOWN, BIOS_DOWN, BIOS_DOWN}),
               HeadlessKeysExhausted);
  // Nine Downs from entry 0 reach entry 9, J. The window of nine then has to start at entry 1,
  // with J on its last row, screen row 22.
  EXPECT_EQ(window(), (std::vector<std::string>{"B", "C", "D", "E", "F", "G", "H", "I", "J"}));
  EXPECT_EQ(s.attr(22, 5), 0x70);
  EXPECT_EQ(s.attr(21, 5), 0x17);

  HeadlessSession paged;
  paged.keys({BIOS_PGDN, BIOS_PGDN});
  EXPECT_THROW(pick_exam(std::span<char>(name), std::span<char>(desc), 1), HeadlessKeysExhausted);
  // Twelve entries give a last start of 12 - 9 = 3, so the first PgDn stops at D instead of moving
  // the full 8, and the second moves nothing.
  EXPECT_EQ(shown(paged, 0), "D");
  EXPECT_EQ(paged.attr(14, 5), 0x70) << "PgDn on the last page leaves the cursor";

  HeadlessSession ends;
  ends.keys({BIOS_CTRL_END, BIOS_UP, BIOS_CTRL_HOME, BIOS_ENTER});
  EXPECT_EQ(pick_exam(std::span<char>(name), std::span<char>(desc), 1), PICK_CHOSEN);
  EXPECT_EQ(out_name(), padded("A", 9));
}

TEST_F(PickerTest, EqualDescriptionsKeepTheirOrderAndLongTextsAreCut) {
  make_index({{"OLD", "Same"}, {"NEW", "Same"}, {"LONG", "An exam with a long title here"}});
  files({"OLD.XF", "NEW.XF", "LONG.XF", "ZED.XF", "ABC.XF"});
  EXPECT_THROW(pick({}), HeadlessKeysExhausted);
  // Files without a record, ABC and ZED, come first by name, then the descriptions in order.
  EXPECT_EQ(window(), (std::vector<std::string>{"ABC", "ZED", "An exam with a long title", "Same", "Same"}));
  // The 26 characters end in the blank after "title"; one more blank in column 31 precedes the
  // frame in column 32.
  EXPECT_EQ(s.row(16).substr(5, 28), "An exam with a long title  \xBA") << "cut at 26, the frame whole";
  HeadlessSession again;
  // Three Downs land on the first Same. Both entries show the same text, so only the name tells
  // them apart.
  again.keys({BIOS_DOWN, BIOS_DOWN, BIOS_DOWN, BIOS_ENTER});
  EXPECT_EQ(pick_exam(std::span<char>(name), std::span<char>(desc), 1), PICK_CHOSEN);
  EXPECT_EQ(out_name(), padded("NEW", 9)) << "the newer record comes first in the index";
  EXPECT_EQ(out_desc(), padded("Same", 26));
}

TEST_F(PickerTest, AWriteProtectedIndexIsStillListed) {
  make_index({{"ALG1", "Algebra"}});
  files({"ALG1.XF"});
  dos_fault_plan(DosFaultOp::Write, 1, 70);
  EXPECT_EQ(pick({BIOS_ENTER}), PICK_CHOSEN);
  EXPECT_EQ(out_desc(), padded("Algebra", 26));
  // A count of zero shows that no write was tried at all, so the planned fault had nothing to
  // strike.
  EXPECT_EQ(dos_fault_count(DosFaultOp::Write), 0);
}

TEST_F(PickerTest, OutOfMemoryClosesTheIndexAndDrawsNothing) {
  make_index({{"ALG1", "Algebra"}});
  files({"ALG1.XF", "B.XF"});
  // The handle of a file opened and closed beforehand is the yardstick: the same number comes back
  // later only if the picker gave back the index's handle.
  const int first_free = dos_open("ALG1.XF", DosAccess::Read);
  dos_close(first_free);
  for (long nth : {2L, 3L}) {  // after the index's Diffs: the list, the on-disk marks
    heap_fail_request(nth);
    EXPECT_EQ(pick({}), PICK_OUT_OF_MEMORY) << nth;
    // The planned failure is cancelled before the checks, so that it cannot hit their own
    // requests.
    heap_fail_request(0);
    EXPECT_TRUE(blank());
    const int handle = dos_open("ALG1.XF", DosAccess::Read);
    EXPECT_EQ(handle, first_free) << "the index was closed";
    dos_close(handle);
  }
}

}  // namespace
