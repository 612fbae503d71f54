// The menu, the form with its editor and the summary screen, as the user
// sees them. A run stops where the scripted keys run out, so each test
// scripts the keys up to the screen it reads.
#include <gtest/gtest.h>

#include <utility>

#include "gravelin/gravelinrun.h"
#include "platform/screen.h"

namespace {

using GravelinScreens = GravelinRun;

std::string repeat(const std::string& glyph, int n) {
  std::string out;
  for (int k = 0; k < n; ++k) out += glyph;
  return out;
}

// A screen row of plain texts placed at their columns (1-80).
std::string placed(std::initializer_list<std::pair<int, std::string>> pieces) {
  std::string row;
  for (const auto& [col, text] : pieces) {
    row.resize(static_cast<std::size_t>(col - 1), ' ');
    row += text;
  }
  while (!row.empty() && row.back() == ' ') row.pop_back();
  return row;
}

TEST_F(GravelinScreens, Menu) {
  drive.write("CORVALE4.DEF", "1\r\n");
  s.type("z");
  EXPECT_EQ(run(), -1);
  EXPECT_EQ(row(1), "                     " + std::string("  IMPORT WORD-PROCESSED QUESTIONS"));
  EXPECT_EQ(attr(1, 22), 0x70);
  EXPECT_EQ(attr(1, 21), 0x17);
  EXPECT_EQ(row(2), repeat("═", 80));
  EXPECT_EQ(row(21), repeat("═", 80));
  EXPECT_EQ(row(6), "    This program transfers questions from word-processed files into files");
  EXPECT_EQ(row(10), "    manual's Utilities Section for information about these formats.");
  EXPECT_EQ(row(13), "    Press <I> to import word-processed questions, or <Q> to quit.");
  EXPECT_EQ(row(22), placed({{1, " Import     Quit "}, {77, "<█>"}}));
  EXPECT_EQ(attr(22, 78), 0x80 | 0x17) << "the block blinks";
  EXPECT_FALSE(scr_cursor_visible()) << "the editor draws its own cursor";
}

TEST_F(GravelinScreens, MenuTakesIAndQInEitherCase) {
  s.type("yq");
  EXPECT_EQ(run(), 0) << "without CORVALE.EXE the program ends";
  EXPECT_EQ(s.screen().find_first_not_of('\n'), std::string::npos) << "the screen is cleared";
  s.type("zi");
  run();
  EXPECT_EQ(row(22), placed({{1, " Import     Quit "}, {77, "<I>"}}));
  EXPECT_EQ(attr(22, 1), 0x70);
  EXPECT_EQ(row(17), placed({{19, "(Press <Esc> to return to the Command Line.)"}}));
}

TEST_F(GravelinScreens, BackgroundOutsideTheColoursIsTakenAsBlack) {
  drive.write("CORVALE4.DEF", "20\r\n");
  EXPECT_EQ(run(), -1) << "the menu is reached";
  EXPECT_EQ(attr(6, 5), 0x07);
}

// Each field's checks: refused values are edited again, accepted ones are
// upper-cased, shown without their frame and offered by the next form.
TEST_F(GravelinScreens, FormFieldsAreCheckedAndRemembered) {
  s.type("I");
  s.type("1\r");    // not a drive letter: edited again from empty
  s.type("b\r");    // stored as "B:"
  s.type("a.b\r");  // a name with "." is edited again
  s.type("a*b\r");  // and so is one the DOS-name check refuses
  s.type("notes\r");
  s.type("t t\r");  // an extension that makes no DOS name
  s.type("txt\r");
  s.keys({BIOS_BACKSPACE});
  s.type("3\r");  // only 1 and 2
  s.type("2\r");
  s.keys({BIOS_LEFT, BIOS_LEFT, BIOS_LEFT});  // Left is a Backspace
  s.type("zz\x1b");                           // Esc on the bank name: back to the menu
  s.type("I");
  run();
  EXPECT_EQ(row(6), placed({{6, "In which disk drive is the word-processed file (A-Z)? ......"}, {66, "│B█║"}}))
      << "the drive is offered again";
  EXPECT_EQ(row(8), placed({{6, "What is the name of the word-processed file? ..............."}}));
  EXPECT_EQ(row(10), placed({{6, "What is that file's extension (eg DOC, TXT, etc.)? ......... TXT"}}));
  EXPECT_EQ(row(12), placed({{6, "What is the format of the word processed file (1 - 2)? ..... 2"}}));
  EXPECT_EQ(row(14), placed({{6, "Into what KESTIN IV file should questions be imported? ......."}}));
}

TEST_F(GravelinScreens, AcceptedFieldsAreShownWithoutTheirFrames) {
  s.type("I\rnotes\rtxt\r");
  s.keys({BIOS_BACKSPACE});
  s.type("2\r");
  s.keys({BIOS_BACKSPACE, BIOS_BACKSPACE, BIOS_BACKSPACE});
  s.type("zz");
  run();
  EXPECT_EQ(row(8), placed({{6, "What is the name of the word-processed file? ..............."}, {66, "│NOTES    ║"}}));
  EXPECT_EQ(attr(8, 66), 0x00) << "the frame is drawn in the background colour";
  EXPECT_EQ(attr(8, 67), 0x07);
  EXPECT_EQ(row(14), placed({{6, "Into what KESTIN IV file should questions be imported? ......."}, {66, "│NOzz█    ║"}}));
  EXPECT_EQ(attr(14, 66), 0x07);
  EXPECT_EQ(row(15), placed({{66, "╘═════════╝"}}));
}

TEST_F(GravelinScreens, EditorIgnoresKeysPastTheWidthAndOutsideItsCodes) {
  s.type("I\r");
  s.keys({BIOS_F1, BIOS_HOME, 200, 124, 31});
  s.type("ABCDEFGHIJ");
  run();
  EXPECT_EQ(row(8), placed({{6, "What is the name of the word-processed file? ..............."}, {66, "│ABCDEFGH█║"}}));
}

TEST_F(GravelinScreens, EmptyFileNameEndsTheForm) {
  s.type("I\r\r");
  EXPECT_EQ(run(), -1);
  EXPECT_EQ(row(13), "    Press <I> to import word-processed questions, or <Q> to quit.");
}

// The summary screen of a multiple-choice question without a letter, where
// the correct-letter prompt stops the run until a letter it offers is typed.
TEST_F(GravelinScreens, SummaryAndTheCorrectLetterPrompt) {
  drive.write("Q.TXT",
              "MULTIPLE CHOICE\r\n\r\n"
              "Topic: Algebra  Page: 12  Refer to: fig1\r\n"
              "Difficulty: 3\r\n"
              "7. What is two plus two?\r\n"
              "A) Three\r\n"
              "B) Four\r\n"
              "C) Five\r\n"
              "D) All of the above\r\n"
              "E) None of the above\r\n"
              "\r\n"
              "Rtn: Counting.\r\n"
              "\r\n\r\n");
  fill_form("Q", "TXT", 1, "BANK");
  s.type("f");
  run();
  EXPECT_EQ(row(1), "BANK - Multiple Choice");
  EXPECT_EQ(row(3), placed({{2, "Correct:"}, {19, "Difficulty: 3"}, {39, "Page: 12"}, {56, "Refer to: FIG1"}}));
  EXPECT_EQ(row(4), placed({{2, "Topic: Algebra"}, {56, "Scramble Range: A-D"}}));
  EXPECT_EQ(row(6), "   1. What is two plus two?");
  EXPECT_EQ(row(7), "    A) Three");
  EXPECT_EQ(row(11), "    E) None of the above");
  EXPECT_EQ(row(12), "");
  EXPECT_EQ(row(13), "  Rtn. Counting.");
  EXPECT_EQ(row(25), placed({{20, "Type letter of correct answer (A-E):  <█>"}}));
  EXPECT_EQ(attr(25, 59), 0x87);
  const std::vector<SoundEvent> tones = {{false, 440, 0.5}, {false, 220, 0.5}, {false, 880, 0.5}};
  EXPECT_EQ(s.sounds(), tones);
}

TEST_F(GravelinScreens, CorrectLetterPromptTakesOnlyTheOfferedLetters) {
  capture_at(4090);
  EXPECT_EQ(import("TRUE/FALSE\r\n1. The sky is blue.\r\n\r\n\r\n"
                   "MULTIPLE CHOICE\r\nCorrect: c\r\n2. Pick.\r\nA) Yes\r\nB) No\r\n\r\n\r\n",
                   1, "xat" "kcb"),
            0);
  EXPECT_EQ(captured[24], placed({{20, "Type letter of correct answer (A-B):  <B>"}}));
  EXPECT_EQ(saved_bank("BANK"), (std::vector<std::vector<std::string>>{{"2 T 0||||", "1:The sky is blue. "},
                                                                      {"1 B 0||||", "1:Pick. ", "2:Yes ", "3:No "}}));
}

// The summary of the other types, as it stands when the run ends.
TEST_F(GravelinScreens, SummaryOfEachType) {
  struct Case {
    const char* text;
    std::vector<std::string> rows;  // rows 1 to 9
  };
  const Case cases[] = {
      {"TRUE/FALSE\r\nAnswer: T\r\n1. The sky is blue.\r\n\r\n\r\n",
       {"BANK - True/False", "", placed({{2, "Correct: T"}, {19, "Difficulty: 0"}, {39, "Page:"}, {56, "Refer to:"}}),
        " Topic:", "", "   1. The sky is blue.", "", "", ""}},
      {"ESSAY QUESTIONS\r\nTopic: Optics\r\n2. Why is the sky blue?\r\n\r\nScattering\r\nof light.\r\n\r\n\r\n",
       {"BANK - Short Answer/Essay/Fill-in-the-Blank", "",
        placed({{2, "Difficulty: 0"}, {39, "Page:"}, {56, "Refer to:"}}), " Topic: Optics", "",
        "   2. Why is the sky blue?", "", "      Scattering of light.", ""}},
      {"REFERENCES\r\nReference key: a-very-long-key\r\n1. A figure.\r\n\r\n\r\n",
       {"BANK - Reference", "", "Reference Key: A-VERY-LONG-", "", "", "   1. A figure.", "", "", ""}},
  };
  capture_at(4090);
  for (const Case& c : cases) {
    EXPECT_EQ(import(c.text, 1), 0);
    for (int r = 1; r <= 9; ++r) EXPECT_EQ(captured[r - 1], c.rows[static_cast<std::size_t>(r - 1)]) << c.text << " row " << r;
  }
}

}  // namespace
