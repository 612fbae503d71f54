// Whole runs of the test-taking program through grading: the tones, the
// correct counter, the total and topic bars read back cell by cell, paging
// the topics, and the subtests linked to the function keys.
#include "platform/dostext.h"
#include "programs/tessalyrun.h"

namespace {

// One true/false question of the builder's source text.
std::string tf(const std::string& topic, const std::string& stem, char answer = 'T', bool subtest = false) {
  return std::string("QUESTION TRUEFALSE\n") + (subtest ? "SUBTEST\n" : "") +
         (topic.empty() ? "" : "TOPIC " + topic + "\n") + "ANSWER " + answer + "\nSTEM\n" + stem + "\nEND\n";
}

std::string exam(const std::string& body, const std::string& instructions = "INSTRUCTIONS\nBegin.\nEND\n") {
  return "EXAM GRADED\nDESCRIPTION Graded\n" + instructions + body;
}

// One column of a graph, rows 5 to 17, one character a row: '#' a full
// block, 'v' a lower half, '^' an upper half, '-' a line; others as shown.
std::string column(const HeadlessSession& s, int col) {
  std::string out;
  for (int r = 5; r <= 17; ++r) {
    const int c = s.ch(r - 1, col - 1);
    out.push_back(c == 0xDB ? '#' : c == 0xDC ? 'v' : c == 0xDF ? '^' : c == 0xC4 ? '-' : static_cast<char>(c));
  }
  return out;
}

// A run of its own: the exam built from its source, the colour screen and
// the picker passed with Enter, then the keys.
OwnRun graded(const std::string& source, const std::vector<int>& keys, const std::string& defaults = "") {
  return OwnRun(
      [&](TempDrive& folder) {
        if (!defaults.empty()) folder.write("TESSALY.DEF", defaults);
        write_source_exam(source);
      },
      std::vector<int>{BIOS_ENTER, BIOS_ENTER} + keys);
}

TEST(Results, GradingSoundsItsTonesAndDrawsTheScoreAndTopicBars) {
  OwnRun r = graded(exam("QUESTION CHOICE\nTOPIC Algebra\nANSWER B\nSTEM\nPick B.\nEND\nCHOICE\na\nEND\nCHOICE\nb\nEND\n" +
                  tf("Algebra", "Two.") +
                  "QUESTION SHORT\nTOPIC Geometry\nSTEM\nThe circle's constant?\nEND\nCHOICE\nPi\nEND\n" +
                  tf("Geometry", "Four.", 'F')),
             std::vector<int>{BIOS_F2, 'b', 'f'} + typed(" pi \r") + std::vector<int>{'f', BIOS_F5});
  const std::vector<SoundEvent> tones = {{false, 247, 2}, {false, 123, 2}, {false, 494, 3}};
  ASSERT_GE(r.s.sounds().size(), 3u);
  EXPECT_EQ(std::vector<SoundEvent>(r.s.sounds().end() - 3, r.s.sounds().end()), tones);
  EXPECT_EQ(r.cells(1, 59, 17), " Correct: 3 of 4 ");
  EXPECT_EQ(r.attr(1, 69), 0x0F);
  EXPECT_EQ(r.row(3), "       Main Test");
  EXPECT_EQ(r.row(4), std::string(9, ' ') + "Score:" + std::string(24, ' ') + "Performance by Topic:");
  EXPECT_EQ(r.attr(4, 40), 0x0F);
  EXPECT_EQ(r.cells(5, 1, 24), dos_text("100% ┬─────────────┬   ┬"));
  EXPECT_EQ(r.cells(5, 77, 1), dos_text("┬"));
  EXPECT_EQ(r.cells(14, 1, 10), dos_text(" 25% ┼────"));
  EXPECT_EQ(r.cells(14, 16, 10), dos_text("────┼   ┼─"));
  EXPECT_EQ(r.cells(16, 1, 24), dos_text("     │    █████    │   │"));
  EXPECT_EQ(r.cells(17, 1, 20), dos_text("  0% ┴────▀▀▀▀▀────┴"));
  EXPECT_EQ(r.cells(7, 11, 5), " 75% ");
  EXPECT_EQ(column(r.s, 13), "- 5v########^");
  EXPECT_EQ(column(r.s, 31), "-  - 0v#####^");  // Algebra, 1 of 2
  EXPECT_EQ(column(r.s, 44), "0###########^");  // Geometry, 2 of 2
  EXPECT_EQ(r.cells(10, 29, 5), " 50% ");
  EXPECT_EQ(r.cells(5, 42, 5), "100% ");
  EXPECT_EQ(r.row(18), "          Total            Algebra     Geometry");
  EXPECT_EQ(r.row(24), "           Press  R  to review this test, or  Esc  to select another.");
  EXPECT_EQ(r.attr(24, 18), 0x70);
  EXPECT_EQ(r.row(4).find("More"), std::string::npos);
  EXPECT_EQ(r.program->step, 2260);
}

// The total bar for a few scores: nothing, a tiny part, an eighth (12.5
// rounds up), a half and everything.
TEST(Results, TotalBarLengthsAndPercentLabels) {
  struct Case {
    int questions, correct;
    const char* column;  // the label's last digit on its row
    int label_row;
    const char* label;
  };
  const Case cases[] = {
      {1, 0, "-  -  -  - 0-", 16, "  0% "}, {30, 1, "-  -  -  - 3^", 16, "  3% "},
      {8, 1, "-  -  -  -3#^", 15, " 13% "},  {2, 1, "-  - 0v#####^", 10, " 50% "},
      {1, 1, "0###########^", 5, "100% "},
  };
  for (const Case& c : cases) {
    std::string body;
    for (int i = 1; i <= c.questions; ++i) body += tf("", "Q" + std::to_string(i));
    OwnRun r = graded(exam(body), std::vector<int>{BIOS_F2} +
                               typed(c.correct == 0 ? "f" : std::string(static_cast<std::size_t>(c.correct), 't')) +
                               std::vector<int>{BIOS_F5, BIOS_F5});
    EXPECT_EQ(column(r.s, 13), c.column) << c.questions << " " << c.correct;
    EXPECT_EQ(r.cells(c.label_row, 11, 5), c.label) << c.questions << " " << c.correct;
  }
}

// Five topics: the first page shows four and the right-arrow mark; Right
// shows the fifth alone with the left-arrow mark, and does nothing more.
TEST(Results, TopicsPageByFourWithTheArrows) {
  std::string body;
  for (int t = 1; t <= 5; ++t) body += tf("T" + std::to_string(t), "Q" + std::to_string(t));
  const std::string first_page = "      T1           T2           T3           T4";
  struct Case {
    std::vector<int> keys;
    std::string labels;    // row 18 from column 24
    std::string marks;     // row 4, columns 24 to 31 and 70 to 77
    const char* column;    // the first place's bar
  };
  const Case cases[] = {
      {{}, first_page, dos_text("        ") + dos_text("More <→>"), "0###########^"},
      {{BIOS_RIGHT}, "      T5", dos_text("<←> More") + "        ", "-  -  -  - 0-"},
      {{BIOS_RIGHT, BIOS_RIGHT}, "      T5", dos_text("<←> More") + "        ", "-  -  -  - 0-"},
      {{BIOS_RIGHT, BIOS_LEFT}, first_page, dos_text("        ") + dos_text("More <→>"), "0###########^"},
  };
  for (const Case& c : cases) {
    OwnRun r = graded(exam(body), std::vector<int>{BIOS_F2, 't', 't', 't', 't', 'f', BIOS_F5} + c.keys);
    EXPECT_EQ(r.row(18).substr(23), c.labels) << c.keys.size();
    EXPECT_EQ(r.cells(4, 24, 8) + r.cells(4, 70, 8), c.marks) << c.keys.size();
    EXPECT_EQ(column(r.s, 31), c.column) << c.keys.size();
    if (c.labels.size() < first_page.size()) {
      EXPECT_EQ(column(r.s, 44), "-  -  -  -  -");  // the grid only
    }
  }
}

// One topic: its bar in the first place, no page marks, the other places
// empty.
TEST(Results, OneTopic) {
  OwnRun r = graded(exam(tf("Only", "One.") + tf("Only", "Two.", 'F')), {BIOS_F2, 't', 't', BIOS_F5, BIOS_RIGHT});
  EXPECT_EQ(r.row(18).substr(23), "     Only");
  EXPECT_EQ(column(r.s, 31), "-  - 0v#####^");
  for (int col : {44, 57, 70}) EXPECT_EQ(column(r.s, col), "-  -  -  -  -") << col;
  EXPECT_EQ(r.row(4).find("More"), std::string::npos);
  EXPECT_EQ(r.program->TopicPageFirst, 1);
}

// Labels are wrapped in up to three centred lines of twelve: after a blank,
// after "(" that follows a letter, or after twelve characters when neither
// comes; what a fourth line would hold is not shown.
// A label longer than 22 characters is cut in the heading.
TEST(Results, TopicLabelsWrapAndTheHeadingLabelIsCut) {
  OwnRun r = graded(exam(tf("Cell(Biology)", "One.") + tf("Ab Cdefghijklm Nopqrstuvwxyz12", "Two.")),
             {BIOS_F2, 't', 't', BIOS_F5}, std::string(85, 'L') + "\r\n");
  EXPECT_EQ(r.row(4).substr(31), "Performance by " + std::string(22, 'L') + ":");
  EXPECT_EQ(r.row(18).substr(25), "   Cell(         Ab");
  EXPECT_EQ(r.row(19).substr(25), " Biology)    Cdefghijklm");
  EXPECT_EQ(r.row(20).substr(25), "             Nopqrstuvwxy");
}

// Subtests link to the first topic of their name, in the order of the
// topics; two of one name are both linked, one that matches no topic gets no
// key. F-n opens its subtest, whose results show what it covered; Esc comes
// back to the main results, which can no longer be reviewed.
TEST(Results, LinkedSubtestsOpenWithTheirKeysAndComeBack) {
  const std::string source =
      exam(tf("Algebra", "Main one.") + tf("Geometry", "Main two.") + tf("algebra", "Sub one.", 'F', true) +
               tf("Algebra", "Sub two.", 'T', true) + tf("Trees", "Sub three.", 'T', true) + tf("Trees", "Sub three b."),
           "INSTRUCTIONS\nMain.\nEND\nSUBTEST-INSTRUCTIONS\nFirst.\nEND\nSUBTEST-INSTRUCTIONS\nSecond.\nEND\n"
           "SUBTEST-INSTRUCTIONS\nThird.\nEND\n");
  const std::vector<int> main_graded = {BIOS_F2, 't', 'f', BIOS_F5};
  {
    OwnRun r = graded(source, main_graded);
    EXPECT_EQ(r.row(18).substr(25), "  Algebra     Geometry");
    EXPECT_EQ(r.row(19).substr(25), "<F1> <F2>");
    EXPECT_EQ(r.program->SubtestCount, 2);
    EXPECT_EQ(r.program->TopicList(1), "Algebra");
  }
  {
    OwnRun r = graded(source, main_graded + std::vector<int>{BIOS_F3, BIOS_F2});
    EXPECT_EQ(r.row(6), "      Second.");  // F3 links nothing; F2 opens subtest 2
  }
  const std::vector<int> subtest = main_graded + std::vector<int>{BIOS_F2, BIOS_F2, 't', BIOS_F5};
  {
    OwnRun r = graded(source, subtest);
    EXPECT_EQ(r.row(3), "        Subtest");
    EXPECT_EQ(r.cells(11, 36, 30), "This subtest covered: Algebra ");
    EXPECT_EQ(r.attr(11, 58), 0x0F);
    EXPECT_EQ(r.cells(1, 59, 17), " Correct: 1 of 1 ");
    EXPECT_EQ(r.row(18), "          Total");
  }
  for (const std::vector<int>& more : {std::vector<int>{BIOS_ESC}, std::vector<int>{BIOS_ESC, 'r'}}) {
    OwnRun r = graded(source, subtest + more);
    EXPECT_EQ(r.program->step, 2260);
    EXPECT_EQ(r.row(3), "       Main Test");
    EXPECT_EQ(r.cells(1, 59, 17), " Correct: 1 of 2 ");
    EXPECT_EQ(r.row(19).substr(25), "<F1> <F2>");
    EXPECT_EQ(r.row(24), "                       Press  Esc  to select another test.");
  }
  OwnRun r = graded(source, subtest + std::vector<int>{BIOS_ESC, BIOS_ESC});
  EXPECT_EQ(r.program->step, 120);  // the next student picks an exam
}

// However the main results come back after a subtest (Esc from one of its
// questions, from its instructions, from its results or from its review),
// row 1 holds only the frame's title and the correct counter.
TEST(Results, RowOneOfTheMainResultsHoldsTheTitleAndTheCounterOnly) {
  const std::string source =
      exam(tf("Algebra", "Main one.") + tf("Geometry", "Main two.") + tf("Algebra", "Sub one.", 'T', true) +
               tf("Algebra", "Sub two.", 'T', true),
           "INSTRUCTIONS\nMain.\nEND\nSUBTEST-INSTRUCTIONS\nFirst.\nEND\nSUBTEST-INSTRUCTIONS\nSecond.\nEND\n");
  const std::vector<int> main_graded = {BIOS_F2, 't', 'f', BIOS_F5};
  const std::vector<int> in_subtest = main_graded + std::vector<int>{BIOS_F1, BIOS_F2};
  const std::vector<int> subtest_graded = in_subtest + std::vector<int>{'t', 't', BIOS_F5};
  const std::string row1 = std::string(36, ' ') + "TESSALY" + std::string(16, ' ') + "Correct: 1 of 2";
  struct Case {
    const char* name;
    std::vector<int> keys;
  };
  const Case cases[] = {
      {"graded", main_graded},
      {"a subtest's question", in_subtest + std::vector<int>{BIOS_ESC}},
      {"a subtest's instructions", main_graded + std::vector<int>{BIOS_F1, BIOS_ESC}},
      {"a subtest's results", subtest_graded + std::vector<int>{BIOS_ESC}},
      {"a subtest's review", subtest_graded + std::vector<int>{'r', BIOS_ESC}},
  };
  for (const Case& c : cases) {
    OwnRun r = graded(source, c.keys);
    EXPECT_EQ(r.program->step, 2260) << c.name;
    EXPECT_EQ(r.row(1), row1) << c.name;
    EXPECT_EQ(r.attr(1, 37), 0x70) << c.name;
  }
}

}  // namespace
