// Whole runs of the disk builder with drive A: on a folder that the disk's
// files come from: the run is refused before anything is copied, and no
// source folder gains, loses or changes a file.
#include <cstdlib>

#include "programs/dunmarchrun.h"

namespace {

const char* const kRefusal = "Drive A: holds the source files.  Press <Enter> to continue.";
const char* const kRoster = "Period one roster title\r\nSMITH, ANN\r\n";

using Folders = std::map<std::string, std::map<std::string, std::string>>;

class Sources : public DunmarchRun {
 protected:
  // The folders that hold the teacher's files: the working folder (C:'s
  // root, and B: for a run from a floppy) with the program, an exam, its
  // index and a roster; on the hard disk EXAMS, GRADES and INDEX.
  const std::vector<std::string> folders = {".", "EXAMS", "GRADES", "INDEX"};

  Sources() { teachers_files(); }
  // The folders made anew with only the teacher's files in them.
  void teachers_files() {
    for (const auto& e : std::filesystem::directory_iterator(drive.path())) std::filesystem::remove_all(e.path());
    std::filesystem::create_directories(drive.host("TMP"));
    drive.map_drive('C', ".");
    file("TESSALY.EXE", "program");
    file("ALG1.XF", "algebra exam bytes");
    file("CLASS1.GB", kRoster);
    index("C:", {{"ALG1", "Algebra one"}});
    file("EXAMS/ALG1.XF", "algebra exam bytes");
    file("EXAMS/GEO1.XF", "geometry exam bytes");
    file("GRADES/CLASS1.GB", kRoster);
    std::filesystem::create_directories(drive.host("INDEX"));
    index("C:\\INDEX", {{"ALG1", "Algebra one"}, {"GEO1", "Geometry"}});
  }
  Folders all_contents() const {
    Folders all;
    for (const std::string& folder : folders) all[folder] = contents(folder);
    return all;
  }
  // Runs the keys, then Quit.
  void run_keys(const std::vector<int>& keys) {
    HeadlessSession session;
    for (int key : keys) session.keys({key});
    session.keys({'q'});
    ASSERT_TRUE(run()) << headless_screen_dump();
    EXPECT_EQ(exit_code, 0);
  }
  // Runs the first n keys: the program waits at the refusal.
  std::string refusal_after(const std::vector<int>& keys, std::size_t n) {
    HeadlessSession session;
    for (std::size_t k = 0; k < n; ++k) session.keys({keys[k]});
    EXPECT_FALSE(run());
    return row(25);
  }
};

// The exams, the gradebooks and the index all in the folder that A: is
// mapped on: the staged disk would replace the index by its own, rewrite the
// exams and drop the program and its settings among them.
TEST_F(Sources, AStagedDiskOntoTheExamFolder) {
  drive.write("CORVALE4.DEF", corvale({{2, "C:\\EXAMS\\"}, {4, "C:\\EXAMS\\"}, {6, "C:\\EXAMS\\"}}));
  index("C:\\EXAMS", {{"ALG1", "Algebra one"}, {"GEO1", "Geometry"}, {"TRIG", "Trigonometry"}});
  file("EXAMS/CLASS1.GB", kRoster);
  drive.map_drive('A', "EXAMS");
  const Folders before = all_contents();
  const std::vector<int> keys = {'c', BIOS_ENTER, BIOS_ENTER, 'n', BIOS_ENTER};
  run_keys(keys);
  EXPECT_EQ(all_contents(), before);
  EXPECT_TRUE(files_in("TMP").empty()) << "the staging folder is gone";
  EXPECT_EQ(refusal_after(keys, 2), kRefusal) << headless_screen_dump();
  EXPECT_EQ(seen.count(51), 0u) << "nothing was copied";
}

// Drive A: on each of the run's source folders in turn, in both modes.
TEST_F(Sources, EachSourceFolderInEachMode) {
  const std::string staged = corvale({{2, "C:\\EXAMS\\"}, {4, "C:\\GRADES\\"}, {6, "C:\\INDEX\\"}});
  const std::vector<int> staged_keys = {'c', BIOS_ENTER, BIOS_ENTER, 'y', BIOS_ENTER, BIOS_ENTER};
  // From a floppy, the Utilities diskette is asked for too.
  const std::vector<int> floppy_keys = {'c', BIOS_ENTER, BIOS_ENTER, BIOS_ENTER, 'y', BIOS_ENTER, BIOS_ENTER};
  const std::vector<int> direct_keys = {'c',        BIOS_ENTER, BIOS_ENTER, BIOS_ENTER, BIOS_ENTER,
                                        BIOS_ENTER, 'n',        'y',        BIOS_ENTER, BIOS_ENTER};
  struct Case {
    const char* what;
    std::string settings;
    const char* a;  // the folder A: is mapped on
    const char* b;
    std::vector<int> keys;  // a whole run as it would go on without the refusal
    std::size_t to_refusal;
  } cases[] = {
      {"staged, A: on the exam folder", staged, "EXAMS", "b", staged_keys, 2},
      {"staged, A: on the gradebook folder", staged, "GRADES", "b", staged_keys, 2},
      {"staged, A: on the index folder", staged, "INDEX", "b", staged_keys, 2},
      // A: on the working folder is the current drive: the program comes from B:.
      {"staged, A: on the program's folder", staged, ".", ".", floppy_keys, 2},
      {"direct, A: on B: (the program, exams, gradebooks and index)", corvale({{2, "A:"}, {4, "B:"}, {6, "A:"}}),
       ".", ".", direct_keys, 3},
      {"direct, A: on the index folder of the hard disk", corvale({{2, "A:"}, {4, "B:"}, {6, "C:\\INDEX\\"}}),
       "INDEX", ".", direct_keys, 3},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.what);
    teachers_files();
    drive.write("CORVALE4.DEF", c.settings);
    drive.map_drive('A', c.a);
    drive.map_drive('B', c.b);
    const Folders before = all_contents();
    run_keys(c.keys);
    EXPECT_EQ(all_contents(), before);
    EXPECT_TRUE(files_in("TMP").empty());
    EXPECT_EQ(refusal_after(c.keys, c.to_refusal), kRefusal) << headless_screen_dump();
  }
}

// The target disk of a staged run goes in only at the end: a disk that is a
// source folder then is refused too, and the prompt comes back for another.
TEST_F(Sources, TheTargetInsertedAtTheEndOfAStagedRun) {
  drive.write("CORVALE4.DEF", corvale({{2, "C:\\EXAMS\\"}, {4, "C:\\GRADES\\"}, {6, "C:\\INDEX\\"}}));
  const Folders before = all_contents();
  const std::string exams = drive.host("EXAMS"), target = drive.map_drive('A', "a");
  // The exam folder is in drive A: at the first target prompt, the target
  // disk at the second.
  int prompts = 0;
  dunmarch_step_probe = [&](int n) {
    if (n == 91) ::setenv("DOS_DRIVE_A", ++prompts == 1 ? exams.c_str() : target.c_str(), 1);
  };
  const std::vector<int> keys = {'c', BIOS_ENTER, BIOS_ENTER, 'y', BIOS_ENTER, BIOS_ENTER, BIOS_ENTER, BIOS_ENTER};
  run_keys(keys);
  EXPECT_EQ(prompts, 2);
  EXPECT_EQ(all_contents(), before);
  EXPECT_EQ(files_in("a"), (std::vector<std::string>{"ALG1.XF", "CLASS1.GB", "EXAMS.NDX", "TESSALY.DEF",
                                                      "TESSALY.EXE"}));
  expect_copy("ALG1.XF", "EXAMS/ALG1.XF");
  EXPECT_TRUE(files_in("TMP").empty());

  prompts = 0;
  EXPECT_EQ(refusal_after(keys, 6), kRefusal) << headless_screen_dump();
}

}  // namespace
