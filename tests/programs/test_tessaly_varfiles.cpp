// Whole runs with formula questions: the values of a question kept in
// V<n>.TMP and those of a reference record in V-<n>.TMP, read again at the
// next visit, a file longer than the list, and one that cannot be written.
#include "platform/foldernames.h"
#include "programs/tessalyrun.h"

namespace {

const char* const kExam =
    "EXAM FORM\nREFERENCE RF\nTEXT\nThe rod is {R} cm.\nEND\nBLOCK 12\n[R:1 TO 99]\nEND\n"
    "QUESTION TRUEFALSE\nANSWER T\nREFER RF\nSTEM\nIs {A} odd?\nEND\nBLOCK 12\n[A:1 TO 99]\nEND\n"
    "QUESTION TRUEFALSE\nANSWER T\nSTEM\nNo formula.\nEND\n"
    "QUESTION TRUEFALSE\nANSWER T\nREFER RF\nSTEM\nAgain.\nEND\n";

// Runs the exam with the keys; at the n-th full load of a question (from 1)
// at_load may look at or change the folder.
struct Visits {
  std::function<void(int, TempDrive&)> at_load;
  int loads = 0;
  OwnRun run;
  Visits(const std::vector<int>& keys, std::function<void(int, TempDrive&)> look, const std::string& exam = kExam)
      : at_load(std::move(look)),
        run(
            [this, &exam](TempDrive& folder) {
              write_source_exam(exam);
              tessaly_step_probe = [this, &folder](int step) {
                if (step == 6000) at_load(++loads, folder);
              };
            },
            std::vector<int>{BIOS_ENTER, BIOS_ENTER} + keys) {
    tessaly_step_probe = nullptr;
    dos_fault_clear();
  }
};

// Question 1 writes its value; at the next visit the file is read, so a
// value put there is the one shown and kept. A question without formulas
// writes an empty file.
TEST(VariableFiles, QuestionValuesAreKeptAcrossVisits) {
  std::string first_file;
  Visits v({BIOS_F2, BIOS_F1}, [&](int load, TempDrive& folder) {
    if (load == 2) first_file = folder.read("V1.TMP");
    if (load == 3) folder.write("V1.TMP", "A=77\r\n");
  });
  const OwnRun& r = v.run;
  ASSERT_EQ(first_file.rfind("A=", 0), 0u) << first_file;
  EXPECT_EQ(first_file.substr(first_file.size() - 2), "\r\n");
  EXPECT_EQ(r.row(4), "       1. Is 77 odd?");
  EXPECT_EQ(r.folder.read("V1.TMP"), "A=77\r\n");
  EXPECT_EQ(r.folder.read("V2.TMP"), "");
  EXPECT_TRUE(r.folder.exists("V2.TMP"));
}

// The reference record's values are kept under its number with a minus
// sign; a question without a reference forgets them, and the next question
// naming the reference reads them back from its file.
TEST(VariableFiles, ReferenceValuesComeBackFromTheirFile) {
  std::string reference_file;
  Visits v({BIOS_F2, BIOS_F2}, [&](int load, TempDrive& folder) {
    if (load == 2) reference_file = folder.read("V-1.TMP");
    if (load == 3) folder.write("V-1.TMP", "R=55\r\n");
  });
  const OwnRun& r = v.run;
  EXPECT_EQ(reference_file.rfind("R=", 0), 0u) << reference_file;
  const VariableList& list = r.program->Formula.Variables;
  EXPECT_EQ(list.ReferenceCount, 1);
  EXPECT_EQ(list.Entries(1), "R=55");
  EXPECT_EQ(r.program->ReferenceLines.at(0).first, "The rod is 55 cm.");
  EXPECT_EQ(r.row(4), "       3. Again.");
}

// Question 1 of a subtest and question 1 of the main test share V1.TMP.
TEST(VariableFiles, ASubtestQuestionSharesTheMainQuestionsFile) {
  const std::string source =
      "EXAM SHARE\nQUESTION TRUEFALSE\nTOPIC Rods\nANSWER T\nSTEM\nMain {A}.\nEND\nBLOCK 12\n[A:1 TO 99]\nEND\n"
      "QUESTION TRUEFALSE\nSUBTEST\nTOPIC Rods\nANSWER T\nSTEM\nSub {A}.\nEND\nBLOCK 12\n[A:1 TO 99]\nEND\n"
      "QUESTION TRUEFALSE\nTOPIC Rods\nANSWER T\nSTEM\nSub two.\nEND\n";
  std::string main_file;
  int loads = 0;
  TempDrive* folder = nullptr;
  tessaly_step_probe = [&](int step) {
    if (step == 6000 && ++loads == 2) main_file = folder->read("V1.TMP");
  };
  OwnRun r(
      [&](TempDrive& f) {
        folder = &f;
        write_source_exam(source);
      },
      {BIOS_ENTER, BIOS_ENTER, 't', BIOS_F5, BIOS_F1});
  tessaly_step_probe = nullptr;
  ASSERT_EQ(main_file.rfind("A=", 0), 0u) << main_file;
  const std::string value = main_file.substr(2, main_file.size() - 4);
  EXPECT_EQ(r.row(4), "       1. Sub " + value + ".");
}

// A file of 60 lines fills the list up to entry 50, and is written back so.
TEST(VariableFiles, ALongFileFillsTheListToItsEnd) {
  std::string lines;
  for (int k = 1; k <= 60; ++k) lines += "Z" + std::to_string(k) + "=" + std::to_string(k) + "\r\n";
  std::string fifty;
  for (int k = 1; k <= 50; ++k) fifty += "Z" + std::to_string(k) + "=" + std::to_string(k) + "\r\n";
  Visits v({BIOS_F2}, [&](int load, TempDrive& folder) {
    if (load == 2) folder.write("V2.TMP", lines);
  });
  const OwnRun& r = v.run;
  const VariableList& list = r.program->Formula.Variables;
  EXPECT_EQ(list.QuestionCount, 50);
  EXPECT_EQ(list.Entries(50), "Z50=50");
  EXPECT_EQ(r.folder.read("V2.TMP"), fifty);
}

// A variable file that cannot be written is skipped without a message.
TEST(VariableFiles, AFileThatCannotBeWrittenIsSkipped) {
  Visits v({}, [&](int load, TempDrive&) {
    if (load == 1) dos_fault_plan(DosFaultOp::Create, 1, 70);
  });
  const OwnRun& r = v.run;
  EXPECT_TRUE(r.folder.exists("V-1.TMP") != r.folder.exists("V1.TMP"));  // one of the two was skipped
  EXPECT_EQ(r.row(25), "");
  EXPECT_EQ(r.row(4).rfind("       1. Is ", 0), 0u);
}

// Visiting formula questions reads the current folder no more, however many
// questions were visited: each visit opens its file, makes VNEW.TMP and
// renames it, all names the folder may lack, without listing the folder.
TEST(VariableFiles, AVisitListsNoFolder) {
  constexpr int kQuestions = 60;
  std::string source = "EXAM MANY\n";
  for (int q = 1; q <= kQuestions; ++q)
    source += "QUESTION TRUEFALSE\nANSWER T\nSTEM\nIs {A} odd?\nEND\nBLOCK 12\n[A:1 TO 99]\nEND\n";
  std::vector<int> keys(kQuestions - 1, BIOS_F2);
  keys.insert(keys.end(), 20, BIOS_F1);  // back over questions visited before
  std::vector<unsigned long> reads;
  Visits v(keys, [&](int, TempDrive&) { reads.push_back(host_folder_reads()); }, source);
  const OwnRun& r = v.run;
  ASSERT_EQ(reads.size(), static_cast<std::size_t>(kQuestions + 20));
  EXPECT_EQ(reads.back() - reads[1], 0u) << "folder reads from the second visit on";
  EXPECT_TRUE(r.folder.exists("V60.TMP"));
  EXPECT_FALSE(r.folder.exists("VNEW.TMP"));
  EXPECT_EQ(r.row(4).rfind("      40. Is ", 0), 0u) << r.row(4);
}

}  // namespace
