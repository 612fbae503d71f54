// Whole runs with formula questions built by the test-exam builder: the
// values shown in the question, the prompt after a failed equation, and the
// globals of TESSALY.DEF.
#include <set>

#include "mkexam/examtext.h"
#include "mkexam/examwrite.h"
#include "programs/tessalyrun.h"

namespace {

using FormulaRun = TessalyRun;

void build(const std::string& source, bool with_settings) {
  ExamSource exam;
  std::string error;
  ASSERT_TRUE(exam_parse(source, exam, error)) << error;
  ASSERT_TRUE(exam_write(exam, with_settings, error)) << error;
}

// The lines of a TESSALY.DEF with the given global definitions.
std::string defaults_with(const std::vector<std::string>& globals) {
  std::string def = "Topic\r\nTopic\r\nT\r\nDifficulty\r\nDiff.\r\nD\r\n0\r\n0\r\n0\r\n";
  for (std::size_t k = 0; k < 50; ++k) def += (k < globals.size() ? globals[k] : "") + "\r\n";
  return def;
}

TEST_F(FormulaRun, AFormulaQuestionShowsItsValues) {
  build("EXAM FORM\nGLOBAL K=3\nGLOBAL F(X)=X*10\nQUESTION SHORT\nSTEM\nAdd {A} and {K}: {S_EQ}\nEND\n"
        "CHOICE\n{T_EQ}\nEND\nBLOCK 12\n[A:2,4,6]\n[S_EQ:A+K]\n[T_EQ:F(A),1]\nEND\n",
        true);
  into_exam({});
  EXPECT_FALSE(run());
  const std::set<std::string> shown = {"       1. Add 2 and 3: 5", "       1. Add 4 and 3: 7",
                                       "       1. Add 6 and 3: 9"};
  EXPECT_TRUE(shown.count(row(4))) << row(4);
  const VariableList& list = program.Formula.Variables;
  EXPECT_EQ(list.GlobalCount, 2);
  EXPECT_EQ(list.QuestionCount, 3);
  EXPECT_EQ(list.Entries(5), "T_EQ=" + list.Entries(3).substr(2) + "0.0");
}

// After a failed equation the question goes on with what was drawn (Enter)
// or without it (Esc); the text shows the names that had no value yet.
TEST_F(FormulaRun, AFailedEquationAsksWhetherToGoOn) {
  struct Case {
    std::vector<int> keys;
    std::string row24;
    int counted;
  };
  const Case cases[] = {
      {{}, "           \"Division by zero\" error in C_EQ equation.  Press <Enter>.", -1},
      {{BIOS_ENTER}, "                 Press <Enter> to continue, or <Esc> to quit.", -1},
      {{BIOS_ENTER, BIOS_ENTER}, "", 2},
      {{BIOS_ENTER, BIOS_ESC}, "", 0},
  };
  for (const Case& c : cases) {
    TempDrive folder;
    build("EXAM FORM\nQUESTION SHORT\nSTEM\n{A} {B_EQ} {C_EQ}\nEND\nBLOCK 12\n[A:5]\n[B_EQ:A*2]\n[C_EQ:1/0]\nEND\n",
          false);
    HeadlessSession fresh;
    Tessaly program_run;
    fresh.keys({BIOS_ENTER, BIOS_ENTER});
    for (int key : c.keys) fresh.keys({key});
    try {
      program_run.run();
    } catch (const HeadlessKeysExhausted&) {
    }
    const VariableList& list = program_run.Formula.Variables;
    if (c.counted < 0) {
      EXPECT_EQ(fresh.text(23), c.row24);
      continue;
    }
    EXPECT_EQ(fresh.text(3), "       1. A B_EQ C_EQ");
    EXPECT_EQ(list.QuestionCount, c.counted);
    EXPECT_EQ(list.Entries(1), c.counted ? "A=5" : "");
    EXPECT_EQ(list.Entries(2), c.counted ? "B_EQ=10" : "");
  }
}

// Block 12 lines of at most 80 characters, as an author types a long
// definition: the lines after the first go on with it.
std::string block12(const std::vector<std::string>& definitions) {
  std::string out;
  for (const std::string& definition : definitions)
    for (std::size_t at = 0; at < definition.size(); at += 80) out += definition.substr(at, 80) + "\n";
  return out;
}

std::string terms(const std::string& term, int n) {
  std::string out = term;
  for (int k = 1; k < n; ++k) out += "+" + term;
  return out;
}

// The question shows what its author meant: MOD in a user function of
// TESSALY.DEF (written with blanks, read without them), a constant beside a
// user function of its first letter, a value rounded to zero, and formulas
// written short whose numbers and calls make their working text long.
TEST_F(FormulaRun, AQuestionShowsTheAuthorsFormulasWorkedOut) {
  build("EXAM FORM\nGLOBAL H(X)=X MOD 3\nGLOBAL F(X)=X^2+1\nQUESTION SHORT\nSTEM\n"
        "{M_EQ}|{UNIT}|{FF}|{N1_EQ}|{C_EQ}\n{E_EQ}\nEND\nBLOCK 12\n" +
            block12({"[M_EQ:H(4)]", "[UNIT:FEET]", "[FF:FREE-FALL]", "[N1_EQ:0-0.001, 2]",
                     "[C_EQ:" + terms("F(1)", 50) + "]", "[E_EQ:" + terms("EXP(80)", 8) + "]"}) +
            "END\n",
        true);
  into_exam({});
  EXPECT_FALSE(run());
  EXPECT_EQ(row(24), "     Esc  Abandon Test & Take Another");  // no equation failed
  EXPECT_EQ(row(4), "       1. 1|FEET|FREE-FALL|.00|100");
  EXPECT_EQ(row(5), "          443249600000000000000000000000000000");
}

// A definition line of blanks in TESSALY.DEF is an empty global entry; the
// question's entries are still counted after the globals.
TEST_F(FormulaRun, ABlankGlobalLineKeepsTheQuestionsEntriesCounted) {
  build("EXAM FORM\nQUESTION SHORT\nSTEM\n{A} {K} {M}\nEND\nBLOCK 12\n[A:5]\nEND\n", false);
  drive.write("TESSALY.DEF", defaults_with({"K=3", "   ", "M=4"}));
  into_exam({});
  EXPECT_FALSE(run());
  EXPECT_EQ(row(4), "       1. 5 3 4");
  const VariableList& list = program.Formula.Variables;
  EXPECT_EQ(list.GlobalCount, 3);
  EXPECT_EQ(list.Entries(2), "");
  EXPECT_EQ(list.Entries(4), "A=5");
  EXPECT_EQ(list.QuestionCount, 1);
}

}  // namespace

namespace {

// A reference record's variables are drawn when a question names it; the
// question then finds them there and shows the same values.
TEST_F(FormulaRun, AQuestionTakesTheValuesOfItsReference) {
  build("EXAM FORM\nREFERENCE R1\nTEXT\nA block of {M} kg.\nEND\nBLOCK 12\n[M:1 TO 1000]\nEND\n"
        "QUESTION SHORT\nREFER R1\nSTEM\nWhat weighs {M} kg?\nEND\nBLOCK 12\n[N:5]\nEND\n",
        false);
  into_exam({});
  EXPECT_FALSE(run());
  const VariableList& list = program.Formula.Variables;
  ASSERT_EQ(list.Entries(1).substr(0, 2), "M=");
  EXPECT_EQ(row(4), "       1. What weighs " + list.Entries(1).substr(2) + " kg?");
  EXPECT_EQ(list.ReferenceCount, 1);
  EXPECT_EQ(list.QuestionCount, 0);
}

}  // namespace
