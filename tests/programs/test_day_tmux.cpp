// A school's day with the real programs in a real terminal (tmux), on one
// set of folders mapped as drives: the teacher imports questions into a bank
// on B:, builds an exam from it, imports the class roster and builds the
// test disk on A:; two students then take the test from A:. Each step is
// checked on the screen and in the files; every program gives the terminal
// back. The README's walkthrough is this day.
#include <gtest/gtest.h>
#include <sys/stat.h>

#include <cctype>
#include <cstdlib>
#include <filesystem>
#include <fstream>
#include <iterator>
#include <string>
#include <thread>
#include <vector>

#include "hesperan/gradebook.h"
#include "newfile/newfile.h"
#include "newfile/qbfree.h"
#include "newfile/qbload.h"
#include "palinor/legacyfixture.h"
#include "programs/tmuxpane.h"
#include "support/tempdrive.h"

namespace {

namespace fs = std::filesystem;

// The day's files are the README's: demo/day holds the plain-text
// questions CHEM.TXT, the older-format QUIZ.TF with its TOPICS, the exam
// source DAY.TXT and the roster CLASS.TXT.
std::string day_file(const std::string& name) {
  std::ifstream in(std::string(DAY_FOLDER) + "/" + name, std::ios::binary);
  return {std::istreambuf_iterator<char>(in), std::istreambuf_iterator<char>()};
}

// One record of a bank or an exam as the library reads it: its fields and
// its lines with their attributes.
std::string record_text(const std::string& path, int number) {
  QbFileHeader header;
  const int handle = qb_open_read(header, path);
  if (handle < 0) return "cannot open " + path;
  QbQuestion q;
  std::string text = "unreadable";
  if (qb_read_question(header, handle, number, 0, q) == 1) {
    text = std::to_string(q.QType) + " " + q.Correct + " " + q.Topic + " " + std::to_string(q.Difficulty);
    for (int b = 0; b < QB_BLOCKS && q.q != nullptr; ++b)
      for (int i = 0; i < q.q[b].lnum; ++i) text += "|" + std::to_string(b) + ":" + q.q[b].l[i] + "/" + q.q[b].a[i];
  }
  qb_free_question(q);
  qb_close(header, handle);
  return text;
}

class SchoolDay : public ::testing::Test {
 protected:
  TempDrive drive;
  std::string a, b;

  void SetUp() override {
    if (!tmux_installed()) GTEST_SKIP() << "tmux is not installed";
    a = drive.map_drive('A', "a");
    b = drive.map_drive('B', "b");
    fs::create_directories(drive.host("TMP"));
  }
  // The drives as every program of the day sees them.
  std::string drives() const { return "DOS_DRIVE_A=" + a + " DOS_DRIVE_B=" + b + " TMP=C:/TMP "; }
  // Waits for each text after sending its keys (none for the first).
  static void play(const TmuxPane& t, const std::vector<std::pair<const char*, const char*>>& steps) {
    for (const auto& [keys, shown] : steps) {
      if (keys != nullptr) t.keys(keys);
      ASSERT_TRUE(t.wait_for(shown)) << (keys ? keys : "") << " -> " << shown << "\n" << t.pane();
    }
  }
  // Types the text a key at a time, each once the field shows the ones
  // before: the program empties the keyboard buffer between keys, as a
  // person types.
  static void type(const TmuxPane& t, const std::string& text) {
    for (std::size_t k = 0; k < text.size(); ++k) {
      t.keys(std::string(1, text[k]));
      ASSERT_TRUE(t.wait_for(text.substr(0, k + 1) + "█")) << t.pane();
    }
  }
  // The letter shown beside a match of a matching section's right column.
  static std::string letter_of(const std::string& pane, const std::string& match) {
    const std::size_t at = pane.find(". " + match);
    if (at == std::string::npos || at == 0) return "?";
    return std::string(1, static_cast<char>(std::tolower(static_cast<unsigned char>(pane[at - 1]))));
  }
  static void given_back(const TmuxPane& t) {
    ASSERT_TRUE(t.wait_for("EXIT=0")) << t.pane();
    EXPECT_TRUE(t.wait_for("icanon echo")) << "the terminal modes are restored\n" << t.pane();
  }
};

TEST_F(SchoolDay, FromAQuestionFileToTwoGradedTests) {
  // 1. The questions into the bank CHEM.QB on B:.
  drive.write("b/CHEM.TXT", day_file("CHEM.TXT"));
  drive.write("b/STARS.TXT", day_file("STARS.TXT"));
  drive.write("b/CORVALE4.DEF", "0\r\n");
  {
    TmuxPane t(b, drives() + GRAVELIN_BINARY, "day-gravelin");
    play(t, {{nullptr, "IMPORT WORD-PROCESSED QUESTIONS"},
             {"i", "In which disk drive is the word-processed file"},
             {"Enter chem Enter txt Enter Enter", "CHEM"},
             {"Enter", "Press <I> to import word-processed questions"},
             {"i", "In which disk drive is the word-processed file"},
             {"Enter stars Enter txt Enter", "(1 - 2)?"}});
    std::this_thread::sleep_for(std::chrono::milliseconds(300));
    play(t, {{"BSpace", "(1 - 2)?"}});
    std::this_thread::sleep_for(std::chrono::milliseconds(300));
    play(t, {{"2 Enter", "STARS"}});
    std::this_thread::sleep_for(std::chrono::milliseconds(300));
    play(t, {{"BSpace BSpace BSpace BSpace BSpace chem", "chem█"}});
    play(t, {{"Enter", "Press <I> to import word-processed questions"}});
    play(t, {{"q", "EXIT="}});
    given_back(t);
  }
  ASSERT_TRUE(drive.exists("b/CHEM.QB"));
  // The second file, in layout 2, went after the first file's questions.
  const struct {
    int number;
    std::vector<std::string> parts;
  } imported[] = {
      {0, {"2 T ", "|0:Water boils at 100 degrees at sea level. /"}},
      {1, {"1 B ", "|0:Which gas do plants take in? /", "|2:Carbon dioxide "}},
      {2, {"1 B Planets ", "|0:Which planet is largest? /", "|2:Jupiter ", "|11:Jupiter holds more mass"}},
      {3, {"3 ", "Stars", "|0:Name the closest star. /", "|1:The Sun "}},
  };
  for (const auto& r : imported)
    for (const std::string& part : r.parts)
      EXPECT_NE(record_text("B:CHEM.QB", r.number).find(part), std::string::npos)
          << r.number << ": " << part << " in " << record_text("B:CHEM.QB", r.number);

  // The older-format file QUIZ.TF and its TOPICS, on D:, into the bank
  // QUIZ.QB on B:.
  const std::string d = drive.map_drive('D', "d");
  drive.write("d/TOPICS", day_file("TOPICS"));
  drive.write("d/QUIZ.TF", day_file("QUIZ.TF"));
  ASSERT_EQ(day_file("QUIZ.TF"), legacy_question(2, "1", "0", {"The sky is blue."}, "T"))
      << "one true/false record of topic 1";
  {
    TmuxPane t(drive.path(), drives() + "DOS_DRIVE_D=" + d + " " PALINOR_BINARY, "day-palinor");
    ASSERT_TRUE(t.wait_for("Press <I> to import questions")) << t.pane();
    ASSERT_TRUE(t.press_until("i", "Individual files")) << t.pane();
    play(t, {{"i d", "Which format:"},
             {"t q u i z Enter", "Enter name of KESTIN IV file to import work to: │QUIZ"},
             {"Enter", "(Press <F1> to see a list of available files.)"},
             {"Enter Enter", "Press <I> to import questions"}});
    ASSERT_TRUE(t.press_until("q", "EXIT=0")) << t.pane();
    given_back(t);
  }
  ASSERT_TRUE(drive.exists("b/QUIZ.QB"));
  EXPECT_NE(record_text("B:QUIZ.QB", 0).find("Sky"), std::string::npos) << record_text("B:QUIZ.QB", 0);

  // 2. The exam DAY.XF and its record in B:'s Exams.Ndx, from the bank.
  ASSERT_EQ(std::system((drives() + MKEXAM_BINARY " '" DAY_FOLDER "/DAY.TXT' '" + b + "' --settings >/dev/null").c_str()), 0);
  for (int n = 0; n < 2; ++n) EXPECT_EQ(record_text("B:DAY.XF", n), record_text("B:CHEM.QB", n)) << n;
  EXPECT_EQ(record_text("B:DAY.XF", 2), record_text("B:QUIZ.QB", 0));
  EXPECT_NE(record_text("B:DAY.XF", 0).find("Water boils"), std::string::npos);

  // 3. The class roster into the gradebook CLASS.GB on B:.
  drive.write("b/CLASS.TXT", day_file("CLASS.TXT"));
  {
    TmuxPane t(b, drives() + HESPERAN_BINARY, "day-hesperan");
    play(t, {{nullptr, "IMPORT GRADEBOOK ROSTER"},
             {"i", "In which disk drive is the Roster file"},
             {"Enter class Enter txt Enter Enter", "Roster containing 2 students imported."},
             {"Enter", "Press <I> to import gradebook rosters"},
             {"q", "EXIT="}});
    given_back(t);
  }
  Gradebook book;
  book.students = {{"Ada Lovelace", "1815"}, {"Alan Turing", "1912"}};
  EXPECT_EQ(drive.read("b/CLASS.GB"), gb_encode(book));

  // 4. The test disk on A:, staged: the program, the exam, its record, the
  // gradebook.
  fs::copy_file(TESSALY_BINARY, drive.host("TESSALY.EXE"));
  {
    TmuxPane t(drive.path(), drives() + DUNMARCH_BINARY, "day-dunmarch");
    play(t, {{nullptr, "TESSALY DISK CREATION"},
             {"c", "Locate these diskettes"},
             {"Enter", "Insert the disk containing your examination(s)"},
             {"Enter", "Use the arrow keys"},
             {"Enter", "another diskette (Y/N)"},
             {"n", "students' grades may be recorded"},
             {"y", "appropriate Gradebook file"},
             {"Enter", "CLASS"},
             {"Enter", "Tessaly disk, or press <Esc> to cancel."},
             {"Enter", "Create a tessaly disk"},
             {"q", "EXIT="}});
    given_back(t);
  }
  EXPECT_EQ(drive.read("a/DAY.XF"), drive.read("b/DAY.XF"));
  EXPECT_EQ(drive.read("a/CLASS.GB"), drive.read("b/CLASS.GB"));
  EXPECT_EQ(drive.read("a/TESSALY.EXE"), drive.read("TESSALY.EXE"));
  EXPECT_TRUE(fs::is_empty(drive.host("TMP")));
  ASSERT_EQ(::chmod((a + "/TESSALY.EXE").c_str(), 0755), 0);

  // 5. The class at the disk: each student picks a name from the roster,
  // confirms it with the identification number, takes the test and grades
  // it; the results go to the exam's DAY.MRG.
  {
    TmuxPane t(a, drives() + "./TESSALY.EXE", "day-tessaly");
    play(t, {{nullptr, "To adjust the color, press"}, {"Enter", "Student Roster"}});
    EXPECT_NE(t.pane().find("   1. Ada Lovelace"), std::string::npos) << t.pane();
    EXPECT_NE(t.pane().find("   2. Alan Turing"), std::string::npos) << t.pane();
    // Each item of the matching section is answered with the letter shown
    // beside its own match (its letters change from run to run), or by the
    // second student with that of the next item's match.
    struct Student {
      const char *pick, *id, *tf, *choice, *sky, *sum, *times;
      int shift;
      const char *correct, *arithmetic, *compounds;
    } const students[] = {
        {"", "1815", "t", "b", "t", "5", "b", 0, "Correct: 8 of 8", "100%", "100%"},
        {"Down", "1912", "f", "a", "t", "5", "a", 1, "Correct: 2 of 8", " 50%", "  0%"},
    };
    for (const Student& s : students) {
      SCOPED_TRACE(s.id);
      if (*s.pick != '\0') {
        // The roster empties the keyboard before each key, as a person
        // presses them.
        t.keys(s.pick);
        std::this_thread::sleep_for(std::chrono::milliseconds(300));
      }
      play(t, {{"Enter", "Enter your ID number:"}});
      type(t, s.id);
      play(t, {{"Enter", "Use the cursor keys"},
               {"Enter", "Answer every question."},
               {"F2", "1. Water boils at 100 degrees at sea level."},
               {s.tf, "2. Which gas do plants take in?"},
               {s.choice, "3. The sky is blue."},
               {s.sky, "4. Add 3 and 2."}});
      type(t, s.sum);
      // The reference passage, then the answer; with a roster the
      // rejoinders stay hidden: the test moves on at once.
      play(t, {{"Enter", "5. What is 2 x 4?"}, {"F7", "Two times four is eight."}});
      t.keys("F7");
      ASSERT_TRUE(t.wait_gone("Two times four is eight.")) << t.pane();
      std::this_thread::sleep_for(std::chrono::milliseconds(300));
      play(t, {{s.times, "6. Water"}});
      EXPECT_EQ(t.pane().find("Proceed to Next Question"), std::string::npos) << t.pane();
      const std::string section = t.pane();
      const char* const matches[] = {"H2O", "NaCl", "SiO2"};
      for (int item = 0; item < 3; ++item) {
        const std::string letter = letter_of(section, matches[(item + s.shift) % 3]);
        ASSERT_NE(letter, "?") << section;
        play(t, {{letter.c_str(), ("Answered: " + std::to_string(6 + item) + " of 8").c_str()}});
      }
      play(t, {{nullptr, "You have answered 8 of 8 questions."}});
      play(t, {{"F5", "Performance by Topic:"}});
      EXPECT_NE(t.pane().find(s.correct), std::string::npos) << t.pane();
      EXPECT_NE(t.pane().find("Sky"), std::string::npos) << t.pane();
      EXPECT_NE(t.pane().find("Arithmetic"), std::string::npos) << t.pane();
      EXPECT_NE(t.pane().find("<F1>"), std::string::npos) << "the subtest linked to its topic\n" << t.pane();
      EXPECT_NE(t.pane().find(std::string(s.arithmetic)), std::string::npos) << t.pane();
      EXPECT_NE(t.pane().find("Compounds"), std::string::npos) << t.pane();
      EXPECT_NE(t.pane().find(std::string(s.compounds)), std::string::npos) << t.pane();
      if (s.pick[0] == '\0') {
        // Review, back to the graphs, and the linked subtest.
        play(t, {{"r", "Correct answer is under arrow."},
                 {"F5", "Performance by Topic:"},
                 {"F1", "A subtest on arithmetic."},
                 {"F2", "1. Two and two make four."},
                 {"t", "2. Three and three make six."},
                 {"t", "You have answered 2 of 2 questions."},
                 {"F5", "This subtest covered: Arithmetic"},
                 {"Escape", "Performance by Topic:"}});
      }
      play(t, {{"Escape", "Student Roster"}});
    }
    play(t, {{"Escape", "End this session of Tessaly (Y/N)?"}, {"y", "EXIT="}});
    given_back(t);
  }
  const auto record = [](const std::string& lines) { return lines + std::string(128 - lines.size(), ' '); };
  EXPECT_EQ(drive.read("a/DAY.MRG"),
            record("Ada Lovelace\r\n1815\r\n 100 \r\n") + record("Alan Turing\r\n1912\r\n 25 \r\n"));
  for (const auto& entry : fs::directory_iterator(a))
    EXPECT_FALSE(entry.path().filename().string().starts_with("V")) << entry.path() << ": no variable file is left";

  // 6. A copy of the disk without the gradebook: no roster, and a question
  // with rejoinders opens the rejoinder window after the answer.
  const std::string copy = drive.host("copy");
  fs::copy(a, copy);
  fs::remove(copy + "/CLASS.GB");
  fs::remove(copy + "/DAY.MRG");
  {
    TmuxPane t(copy, "DOS_DRIVE_A=" + copy + " ./TESSALY.EXE", "day-tessaly-copy");
    play(t, {{nullptr, "To adjust the color, press"},
             {"Enter", "Use the cursor keys"},
             {"Enter", "Answer every question."},
             {"F2", "1. Water boils at 100 degrees at sea level."},
             {"F4", "Jump to which question (1 - 8)?"}});
    type(t, "5");
    play(t, {{"Enter", "5. What is 2 x 4?"}, {"a", "Proceed to Next Question"}});
    EXPECT_NE(t.pane().find("6 is 2 x 3."), std::string::npos) << t.pane();
    t.keys("Escape");  // the window closes on the same question
    ASSERT_TRUE(t.wait_gone("Proceed to Next Question")) << t.pane();
    std::this_thread::sleep_for(std::chrono::milliseconds(300));
    play(t, {{"Escape", "to continue taking this test"},
             {"Escape", "Use the cursor keys"},
             {"Escape", "End this session of Tessaly (Y/N)?"},
             {"y", "EXIT="}});
    given_back(t);
  }
  EXPECT_FALSE(fs::exists(copy + "/DAY.MRG")) << "without a roster no result is recorded";
}

}  // namespace
