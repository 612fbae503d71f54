// Whole import runs: new and existing banks, every save result, the error
// trap's cases and the hand-over on Quit.
#include <gtest/gtest.h>

#include <sys/stat.h>
#include <sys/wait.h>
#include <unistd.h>

#include "gravelin/gravelinrun.h"
#include "library/settings.h"
#include "platform/heap.h"

namespace {

using GravelinImport = GravelinRun;
using Records = std::vector<std::vector<std::string>>;

const char* const TWO_QUESTIONS =
    "TRUE/FALSE\r\n"
    "Correct: T\r\n1. First.\r\n\r\n\r\n"
    "Correct: F\r\n2. Second.\r\n\r\n\r\n"
    "REFERENCES\r\n"
    "Reference key: fig\r\n3. A figure.\r\n\r\n\r\n";

const Records TWO_RECORDS = {
    {"2 T 0||||", "1:First. "}, {"2 F 0||||", "1:Second. "}, {"5 - 0||FIG||", "1:A figure. "}};

TEST_F(GravelinImport, NewBankThenMoreRecordsAfterTheExistingOnes) {
  EXPECT_EQ(import(TWO_QUESTIONS, 1), 0);
  EXPECT_EQ(saved_bank("BANK"), TWO_RECORDS);
  capture_at(4090);
  EXPECT_EQ(import("TRUE/FALSE\r\nCorrect: F\r\n9. Third.\r\n\r\n\r\nREFERENCE\r\n4. Second figure.\r\n\r\n\r\n", 1), 0);
  Records expected = TWO_RECORDS;
  expected.insert(expected.begin() + 2, {"2 F 0||||", "1:Third. "});
  expected.push_back({"5 - 0||||", "1:Second figure. "});
  EXPECT_EQ(saved_bank("BANK"), expected) << "earlier records unchanged";
  EXPECT_EQ(captured[5], "   2. Second figure.") << "numbered within its kind";
}

// A text that begins with a UTF-8 byte-order mark writes the bank that the
// same text without it writes, byte for byte.
TEST_F(GravelinImport, AByteOrderMarkMakesNoDifference) {
  EXPECT_EQ(import(TWO_QUESTIONS, 1, "", "PLAIN"), 0);
  EXPECT_EQ(import(std::string("\xEF\xBB\xBF") + TWO_QUESTIONS, 1, "", "MARKED"), 0);
  EXPECT_EQ(saved_bank("MARKED"), TWO_RECORDS);
  EXPECT_EQ(drive.read("B/MARKED.QB"), drive.read("B/PLAIN.QB"));
}

TEST_F(GravelinImport, TextWithoutQuestionsCreatesNoBank) {
  EXPECT_EQ(import("TRUE/FALSE\r\n\r\nno numbered line here\r\n", 1), 0);
  EXPECT_FALSE(drive.exists("B/BANK.QB"));
}

// Each save result's message on row 25 and the choice its keys make. The
// fault strikes the save of the first question; the bank holds the three
// records of an earlier import, unless the case starts without it.
struct SaveCase {
  const char* what;
  bool bank_exists;
  void (*fault)();
  const char* keys;
  const char* message;
  std::size_t records_after;
};

class SavePrompts : public GravelinRun, public ::testing::WithParamInterface<SaveCase> {
 protected:
  // Arms the fault once the first question's tail has been read: the next
  // file operation or allocation is the save's.
  void fault_at_first_save() {
    gravelin_step_probe = [armed = false, done = false](int step) mutable {
      if (step == 4190) armed = !done;
      if (step == 5090 && armed) {
        GetParam().fault();
        armed = false;
        done = true;
      }
    };
  }
};

TEST_P(SavePrompts, AnswerTheSaveResult) {
  const SaveCase& c = GetParam();
  if (c.bank_exists) {
    EXPECT_EQ(import(TWO_QUESTIONS, 1), 0);
  }
  fault_at_first_save();
  EXPECT_EQ(import(TWO_QUESTIONS, 1, c.keys), 0) << c.what;
  EXPECT_EQ(saved_bank("BANK").size(), c.records_after) << c.what;
  heap_fail_request(0);
  dos_fault_clear();
  // Once more, stopping at the message.
  if (!c.bank_exists) ::unlink(drive.host("B/BANK.QB").c_str());
  fault_at_first_save();
  drive.write("Q.TXT", TWO_QUESTIONS);
  fill_form("Q", "TXT", 1, "BANK");
  run();
  EXPECT_EQ(row(25), std::string(5, ' ') + c.message) << c.what;
  heap_fail_request(0);
}

const SaveCase SAVE_CASES[] = {
    {"a write error retried until it succeeds", true, [] { dos_fault_plan(DosFaultOp::Write, 1, 57); }, "x\r",
     "Error writing question!  Press <Enter> to retry or <Esc> to abandon.", 6},
    {"a write error abandoned: the records before stay", true, [] { dos_fault_plan(DosFaultOp::Write, 1, 57); },
     "\x1b", "Error writing question!  Press <Enter> to retry or <Esc> to abandon.", 3},
    {"a bank that cannot be created, retried", false, [] { dos_fault_plan(DosFaultOp::Create, 1, 70); }, "\r",
     "Unable to find the file.  Press <Enter> to retry or <Esc> to abandon.", 3},
    {"out of memory ends the run after Enter", true, [] { heap_fail_request(1); }, "\r",
     "Out of memory!  Unable to save question. Press <Enter> to continue.", 3},
    {"out of memory ends the run after Esc", true, [] { heap_fail_request(1); }, "\x1b",
     "Out of memory!  Unable to save question. Press <Enter> to continue.", 3},
};

INSTANTIATE_TEST_SUITE_P(Gravelin, SavePrompts, ::testing::ValuesIn(SAVE_CASES));

TEST_F(GravelinImport, MissingTextFileGivesTonesAndACentredMessage) {
  fill_form("LOST", "DOC", 1, "BANK");
  run();
  const std::string message = "The Ascii file, LOST.DOC, wasn't found.  Press <Enter>.";
  EXPECT_EQ(row(17), std::string((80 - message.size()) / 2 - 1, ' ') + message);
  const std::vector<SoundEvent> tones = {{false, 440, 0.5}, {false, 880, 0.5}, {false, 660, 0.5}};
  EXPECT_EQ(s.sounds(), tones);
}

TEST_F(GravelinImport, MissingTextFileReturnsToTheMenu) {
  fill_form("LOST", "DOC", 1, "BANK");
  s.type("x\r");
  run();
  EXPECT_EQ(row(13), "    Press <I> to import word-processed questions, or <Q> to quit.");
  EXPECT_FALSE(drive.exists("B/BANK.QB"));
}

// A read that fails in the middle of the file ends the run with the generic
// message; it never reads the same line again.
TEST_F(GravelinImport, ReadFailureMidFileShowsTheGenericMessage) {
  std::string text = "TRUE/FALSE\r\nCorrect: T\r\n1. First.\r\n\r\n\r\nCorrect: F\r\n2. Long";
  while (text.size() < 6000) text += "\r\nmore words of the second question";
  drive.write("Q.TXT", text + "\r\n\r\n\r\n");
  int stems = 0;
  on_step(4140, [&] {
    if (++stems == 2) dos_fault_plan(DosFaultOp::Read, 1, 57);
  });
  fill_form("Q", "TXT", 1, "BANK");
  run();
  EXPECT_EQ(row(25), "Error 57 / GRAVELIN 5000 - See Error Messages Appendix; <Enter> to restart.");
  EXPECT_EQ(saved_bank("BANK"), (Records{{"2 T 0||||", "1:First. "}}));
}

TEST_F(GravelinImport, GenericMessageWaitsForEnterAndRestarts) {
  drive.write("Q.TXT", "x");
  int opens = 0;
  on_step(4000, [&] {
    if (++opens == 1) dos_fault_plan(DosFaultOp::Open, 1, 57);
  });
  int starts = 0;
  on_step(50, [&] { ++starts; });
  fill_form("Q", "TXT", 1, "BANK");
  s.type("\x1bq\rq");  // Esc and other keys are ignored; Enter restarts
  EXPECT_EQ(run(), 0);
  EXPECT_EQ(starts, 2);
}

TEST_F(GravelinImport, DriveNotReadyAtTheOpeningIsRetried) {
  drive.write("Q.TXT", TWO_QUESTIONS);
  int opens = 0;
  on_step(4000, [&] {
    if (++opens == 1) dos_fault_plan(DosFaultOp::Open, 1, 71);
  });
  capture_at(9090);
  EXPECT_EQ(import(TWO_QUESTIONS, 1, "\r"), 0);
  EXPECT_EQ(captured[24], "        Check disk drive then press <Enter>, or press <Esc> to restart.");
  EXPECT_EQ(opens, 2);
  EXPECT_EQ(saved_bank("BANK"), TWO_RECORDS);
}

// A bank counts as new only when it does not exist: one whose counts cannot
// be read is left alone, and the run ends.
TEST_F(GravelinImport, BankWhoseCountsCannotBeReadIsNotImportedInto) {
  EXPECT_EQ(import(TWO_QUESTIONS, 1), 0);
  const std::string three_records = drive.read("B/BANK.QB");
  // Not ready at the count (the text file's opening is the first open).
  on_step(4000, [] { dos_fault_plan(DosFaultOp::Open, 2, 71); });
  EXPECT_EQ(import(TWO_QUESTIONS, 1, "x\r"), 0);
  EXPECT_EQ(drive.read("B/BANK.QB"), three_records);
  step_actions.clear();
  // A file of 0 bytes, where the run stops at the message.
  drive.write("B/BANK.QB", "");
  drive.write("Q.TXT", TWO_QUESTIONS);
  fill_form("Q", "TXT", 1, "BANK");
  run();
  EXPECT_EQ(row(25), std::string(14, ' ') + "Unable to open the file.  Press <Enter> to continue.");
  EXPECT_EQ(drive.read("B/BANK.QB"), "");
}

TEST_F(GravelinImport, QuitHandsOverToTheAuthoringProgram) {
  drive.write("Corvale.exe", "#!/bin/sh\necho started > started.txt\n");
  ::chmod(drive.host("Corvale.exe").c_str(), 0755);
  const pid_t pid = ::fork();
  ASSERT_GE(pid, 0);
  if (pid == 0) {
    s.type("q");
    run();
    ::_exit(99);
  }
  int status = 0;
  ::waitpid(pid, &status, 0);
  ASSERT_TRUE(WIFEXITED(status));
  EXPECT_EQ(WEXITSTATUS(status), 0);
  EXPECT_EQ(drive.read("started.txt"), "started\n");
}

TEST_F(GravelinImport, QuitEndsWhenTheAuthoringProgramCannotStart) {
  drive.write("CORVALE.EXE", "not a program");
  s.type("Q");
  EXPECT_EQ(run(), 0);
  EXPECT_EQ(s.screen().find_first_not_of('\n'), std::string::npos);
}

// A restart starts from the default settings: a settings file gone since
// the start leaves none of its values behind.
TEST_F(GravelinImport, RestartReadsTheSettingsAfresh) {
  drive.write("CORVALE4.DEF", "1\r\nA:\r\nC:\\NOWHERE\\\r\n");
  drive.write("Q.TXT", "x");
  on_step(4000, [&] {
    EXPECT_STREQ(Settings.bankDir, "C:\\NOWHERE\\");
    dos_fault_plan(DosFaultOp::Open, 1, 57);
    ::unlink(drive.host("CORVALE4.DEF").c_str());
  });
  fill_form("Q", "TXT", 1, "BANK");
  s.type("\r");
  run();
  EXPECT_EQ(attr(6, 5), 0x07);
  EXPECT_STREQ(Settings.bankDir, "B:");
}

}  // namespace
