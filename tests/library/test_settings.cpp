/*
 * Fills settings records from two kinds of line-based file and checks them field by field:
 * CORVALE4.DEF with 195 lines, and TESSALY.DEF with nine lines before its 50 definitions, which is
 * also written. The readers change a record in place: an absent file leaves it as it was, while a
 * short one empties the fields it does not reach. The last tests run the start-up calls on the
 * global Settings and Q, then ask qb_file_path for a name to show that the directories just set
 * are the ones in use.
 */
#include <gtest/gtest.h>

#include <cstdio>
#include <filesystem>
#include <functional>
#include <string>
#include <vector>

#include "library/settings.h"
#include "newfile/qbaccess.h"
#include "newfile/qbfree.h"
#include "newfile/qbname.h"
#include "platform/faultplan.h"
#include "support/signalnow.h"
#include "support/tempdrive.h"

namespace {

// A settings file of 195 lines, all empty until a test sets them.
struct DefFile {
  // There are 196 entries so that index n is line n of the file; entry 0 is not written.
  std::vector<std::string> lines = std::vector<std::string>(196);
  std::string bytes(std::size_t count = 195) const {
    std::string out;
    // Every other line ends in LF alone: both ends are read alike.
    for (std::size_t n = 1; n <= count; ++n) out += lines[n] + (n % 2 ? "\r\n" : "\n");
    return out;
  }
};

std::string text(const char* field) { return field; }

struct LineCase {
  int line;
  std::string content;
  std::function<bool(const SettingsRecord&)> check;
};

const std::string kTwenty = "ABCDEFGHIJKLMNOPQRST";

std::vector<LineCase> line_cases() {
  using S = const SettingsRecord&;
  return {
      {1, "   3  ", [](S s) { return s.color == 3; }},
      {2, "\t C:\\TESTS\\ \r", [](S s) { return text(s.examDir) == "C:\\TESTS\\"; }},
      {3, "B:", [](S s) { return text(s.bankDir) == "B:"; }},
      {6, "", [](S s) { return text(s.indexDir).empty(); }},
      {7, "ignored", [](S s) { return text(s.spareDir).empty(); }},
      {17, "-12abc", [](S s) { return s.numsA[0] == -12; }},
      {18, "70000", [](S s) { return s.numsA[1] == 4464; }},  // low 16 bits
      {19, "x5", [](S s) { return s.numsA[2] == 0; }},
      {20, kTwenty, [](S s) { return text(s.topicLabel) == kTwenty.substr(0, 15); }},
      {21, " Top ", [](S s) { return text(s.topicShort) == "Top"; }},
      {22, "  kind", [](S s) { return s.topicKey == 'k'; }},
      {23, std::string("Diff\0xyz", 8), [](S s) { return text(s.diffLabel) == "Diff"; }},
      {25, "", [](S s) { return s.diffKey == 0; }},
      {27, "+7", [](S s) { return s.numsB[1] == 7; }},
      {39, "-1", [](S s) { return s.numsB[13] == -1; }},
      {40, "ALLTHEWAY", [](S s) { return text(s.textA) == "ALLTHEW"; }},
      {42, "8", [](S s) { return s.numF == 8; }},
      {43, "1", [](S s) { return s.angleMode == 1; }},
      {49, "9", [](S s) { return s.numsG[5] == 9; }},
      {52, "650", [](S s) { return s.cutOff[1] == 650 && s.cutOff[0] == 0; }},
      {63, "3000000000", [](S s) { return s.cutOff[12] == -1294967296; }},  // low 32 bits
      {66, ".9", [](S s) { return text(s.textB) == ".9"; }},
      {75, "77", [](S s) { return s.numsE[7] == 77; }},
      {86, "RUN\x03", [](S s) { return text(s.keyText[0]) == "RUN\r"; }},
      {87, std::string(40, 'k'), [](S s) { return text(s.keyText[1]) == std::string(29, 'k'); }},
      {96, std::string(100, 'a'), [](S s) { return text(s.linesA[0]) == std::string(79, 'a'); }},
      {141, "  footer  ", [](S s) { return text(s.linesC[0]) == "footer"; }},
      {146, "  x = 2  ", [](S s) { return text(s.globalDefs[0]) == "x = 2"; }},
      {195, "LAST", [](S s) { return text(s.globalDefs[49]) == "LAST"; }},
  };
}

}  // namespace

TEST(SettingsCorvale, LinesFillTheirFields) {
  TempDrive drive;
  DefFile file;
  auto cases = line_cases();
  // All cases share one file, so a reader that slipped by a line would fill neighbouring fields
  // wrongly and fail here.
  for (const auto& c : cases) file.lines[c.line] = c.content;
  drive.write("CORVALE4.DEF", file.bytes());
  SettingsRecord s;
  def_read_corvale(s);
  for (const auto& c : cases) EXPECT_TRUE(c.check(s)) << "line " << c.line << ": " << c.content;
}

TEST(SettingsCorvale, MissingFileKeepsTheDefaults) {
  TempDrive drive;
  SettingsRecord s;
  def_read_corvale(s);
  EXPECT_EQ(text(s.examDir), "A:");
  EXPECT_EQ(text(s.indexDir), "A:");
  EXPECT_EQ(text(s.bankDir), "B:");
  EXPECT_EQ(text(s.gradeDir), "B:");
  EXPECT_EQ(s.cutOff[12], 970);
  // The default keeps its 34 leading blanks, which a line read from the file would lose, as
  // "footer" does in the cases above.
  EXPECT_EQ(text(s.linesC[0]), std::string(34, ' ') + "Page PG#");
}

TEST(SettingsCorvale, LinesPastTheEndReadAsEmpty) {
  TempDrive drive;
  DefFile file;
  file.lines[1] = "5";
  file.lines[2] = "C:\\";
  drive.write("CORVALE4.DEF", file.bytes(3));
  SettingsRecord s;
  def_read_corvale(s);
  EXPECT_EQ(s.color, 5);
  EXPECT_EQ(text(s.examDir), "C:\\");
  EXPECT_EQ(text(s.bankDir), "");
  EXPECT_EQ(text(s.topicLabel), "");
  EXPECT_EQ(s.topicKey, 0);
  EXPECT_EQ(s.numsB[4], 0);
  EXPECT_EQ(s.cutOff[1], 0);
  EXPECT_EQ(text(s.linesC[0]), "");
}

TEST(SettingsCorvale, LongLineSplitsAfter254Characters) {
  TempDrive drive;
  DefFile file;
  file.lines[2] = std::string(254, 'x') + "B:REST";
  file.lines[3] = "G:";
  drive.write("CORVALE4.DEF", file.bytes());
  SettingsRecord s;
  def_read_corvale(s);
  EXPECT_EQ(text(s.examDir), std::string(127, 'x'));
  EXPECT_EQ(text(s.bankDir), "B:REST");
  EXPECT_EQ(text(s.gradeDir), "G:");
}

namespace {

SettingsRecord tessaly_sample() {
  SettingsRecord s;
  std::snprintf(s.topicLabel, sizeof s.topicLabel, "Chapter");
  std::snprintf(s.topicShort, sizeof s.topicShort, "Chap.");
  s.topicKey = 'C';
  s.diffKey = 0;
  s.numsB[1] = -3;
  s.numsB[4] = 12;
  s.angleMode = 1;
  std::snprintf(s.globalDefs[0], sizeof s.globalDefs[0], "g = 9.81");
  std::snprintf(s.globalDefs[49], sizeof s.globalDefs[49], "h = 2");
  return s;
}

}  // namespace

TEST(SettingsTessaly, WritesTheExactBytes) {
  TempDrive drive;
  ASSERT_TRUE(def_write_tessaly(tessaly_sample(), "TESSALY.DEF"));
  std::string expected = "Chapter\r\nChap.\r\nC\r\nDifficulty\r\nDiff.\r\n";
  // The key 0 is written as a real zero byte, not as an empty line. The length constructor is
  // needed, since the literal "\0" would add nothing.
  expected += std::string(1, '\0') + "\r\n-3\r\n12\r\n1\r\ng = 9.81\r\n";
  for (int i = 0; i < 48; ++i) expected += "\r\n";
  expected += "h = 2\r\n";
  EXPECT_EQ(drive.read("TESSALY.DEF"), expected);
}

TEST(SettingsTessaly, ReadsBackWhatWasWritten) {
  TempDrive drive;
  drive.map_drive('A', "disk");
  SettingsRecord written = tessaly_sample();
  ASSERT_TRUE(def_write_tessaly(written, "A:TESSALY.DEF"));
  SettingsRecord s;
  std::snprintf(s.globalDefs[1], sizeof s.globalDefs[1], "stale");
  def_read_tessaly(s, "A:TESSALY.DEF");
  EXPECT_EQ(text(s.topicLabel), "Chapter");
  EXPECT_EQ(text(s.topicShort), "Chap.");
  EXPECT_EQ(s.topicKey, 'C');
  EXPECT_EQ(text(s.diffLabel), "Difficulty");
  EXPECT_EQ(text(s.diffShort), "Diff.");
  EXPECT_EQ(s.diffKey, 0);
  EXPECT_EQ(s.numsB[1], -3);
  EXPECT_EQ(s.numsB[4], 12);
  EXPECT_EQ(s.angleMode, 1);
  for (int i = 0; i < 50; ++i) EXPECT_EQ(text(s.globalDefs[i]), text(written.globalDefs[i])) << i;
}

TEST(SettingsTessaly, NineLineFileLeavesTheDefinitionsEmpty) {
  TempDrive drive;
  // The nine lines are three for the topic, three for the difficulty, then numsB[1], numsB[4] and
  // angleMode. The file ends before the definitions, which are then emptied, the old one included.
  drive.write("TESSALY.DEF", "T\nT\nT\nD\nD\nD\n1\n2\n0\n");
  SettingsRecord s;
  std::snprintf(s.globalDefs[0], sizeof s.globalDefs[0], "old");
  def_read_tessaly(s, "TESSALY.DEF");
  EXPECT_EQ(s.numsB[4], 2);
  for (const auto& def : s.globalDefs) EXPECT_EQ(text(def), "");
}

TEST(SettingsTessaly, FailuresAreHandled) {
  TempDrive drive;
  SettingsRecord s;
  def_read_tessaly(s, "NONE.DEF");  // missing: unchanged
  EXPECT_EQ(text(s.topicLabel), "Topic");
  EXPECT_FALSE(def_write_tessaly(s, "Q:TESSALY.DEF"));  // drive not ready
  dos_fault_plan(DosFaultOp::Write, 1, 61);               // disk full
  EXPECT_FALSE(def_write_tessaly(s, "TESSALY.DEF"));
  dos_fault_clear();
}

// An ending signal while the new file is written, or just before it takes
// the old one's place: the clean-ups leave the old file as it was and no
// temporary file beside it.
TEST(SettingsTessaly, ASignalWhileWritingLeavesTheOldFile) {
  TempDrive drive;
  drive.map_drive('A', "disk");
  for (DosFaultOp moment : {DosFaultOp::Write, DosFaultOp::Rename}) {
    drive.write("disk/TESSALY.DEF", "old settings\r\n");
    // left stays empty unless the signal comes at the chosen moment, so ASSERT_TRUE tells a signal
    // that never came from a clean-up that failed.
    std::optional<FolderTree> left;
    signal_at(moment, 1, left);
    def_write_tessaly(tessaly_sample(), "A:TESSALY.DEF");
    dos_fault_clear();
    ASSERT_TRUE(left) << static_cast<int>(moment);
    // The whole tree is compared, so a temporary file beside the old one would show up as a
    // further entry.
    EXPECT_EQ(*left, (FolderTree{{"disk/", ""}, {"disk/TESSALY.DEF", "old settings\r\n"}})) << static_cast<int>(moment);
    std::filesystem::remove_all(drive.host("disk"));
    std::filesystem::create_directory(drive.host("disk"));
  }
}

namespace {

// The program's own record and Q, back to their start-up state afterwards.
class StartUp : public ::testing::Test {
 protected:
  // Q starts filled, so the checks for a null Q.q show that the start-up call really emptied it.
  void SetUp() override { ASSERT_EQ(qb_add_line(1, "left over", "xxxxxxxxx"), 1); }
  void TearDown() override {
    qb_free_question(Q);
    Settings = SettingsRecord{};
  }
  TempDrive drive_;
};

}  // namespace

TEST_F(StartUp, TessalyAtADriveRootUsesOneBackslash) {
  drive_.write("TESSALY.DEF", "Unit\n");
  def_init_tessaly();
  EXPECT_EQ(text(Settings.topicLabel), "Unit");
  for (const char* dir : {Settings.examDir, Settings.bankDir, Settings.indexDir}) EXPECT_EQ(text(dir), "C:\\");
  EXPECT_EQ(Q.q, nullptr);
}

TEST_F(StartUp, TessalyBelowTheRootAddsTheBackslash) {
  drive_.map_drive('C', "disk");
  // The file at the root is a decoy: reading it would give Root instead of Unit.
  drive_.write("disk/TESSALY.DEF", "Root\n");
  drive_.write("disk/TESTS/TESSALY.DEF", "Unit\n");
  std::filesystem::current_path(drive_.host("disk/TESTS"));
  def_init_tessaly();
  EXPECT_EQ(text(Settings.topicLabel), "Unit");
  EXPECT_EQ(text(Settings.indexDir), "C:\\TESTS\\");
  std::string path;
  ASSERT_TRUE(qb_file_path("CHEM1", 1, path));  // the operations by name follow
  EXPECT_EQ(path, "C:\\TESTS\\CHEM1.XF");
}

TEST_F(StartUp, TessalyInADirectoryTooDeepForItsTextIsNeverCut) {
  // C:\ then eight names of 8 characters and one of 3: a parent of 78
  // characters, whose cut at 79 would name the parent with its backslash.
  std::string parent = "disk";
  for (int i = 0; i < 8; ++i) parent += "/FOLDER0" + std::to_string(i);
  parent += "/ABC";
  drive_.map_drive('C', "disk");
  drive_.write(parent + "/TESSALY.DEF", "Parent\n");
  drive_.write(parent + "/EXAMS/TESSALY.DEF", "Deep\n");
  std::filesystem::current_path(drive_.host(parent + "/EXAMS"));
  def_init_tessaly();
  EXPECT_EQ(text(Settings.topicLabel), "Deep");
  // The directories are left empty instead of being cut, so qb_file_path gives a bare name, which
  // refers to the current directory.
  for (const char* dir : {Settings.examDir, Settings.bankDir, Settings.indexDir}) EXPECT_EQ(text(dir), "");
  std::string path;
  ASSERT_TRUE(qb_file_path("CHEM1", 1, path));  // the exams of this directory
  EXPECT_EQ(path, "CHEM1.XF");
}

TEST_F(StartUp, CorvaleFillsTheRecordAndZeroesQ) {
  DefFile file;
  file.lines[3] = "C:\\BANKS\\";
  drive_.write("CORVALE4.DEF", file.bytes());
  def_init_corvale();
  EXPECT_EQ(Q.q, nullptr);
  std::string path;
  ASSERT_TRUE(qb_file_path("CHEM1", 0, path));
  EXPECT_EQ(path, "C:\\BANKS\\CHEM1.QB");
  // The length of 8 carries the zero and the junk into the string; the directory ends at the zero.
  def_set_bank_dir(std::string("B:\\\0junk", 8));
  ASSERT_TRUE(qb_file_path("CHEM1", 0, path));
  EXPECT_EQ(path, "B:\\CHEM1.QB");
}
