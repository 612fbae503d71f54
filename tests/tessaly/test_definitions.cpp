// Variables as a formula question shows them: the values that definitions
// give over many seeds of the generator, the list entries a run leaves, the
// marked text rewritten, and the message and prompt of a failed equation.
#include <set>

#include "newfile/qbaccess.h"
#include "platform/keys.h"
#include "platform/random.h"
#include "tessaly/equationfixture.h"

namespace {

using Texts = std::set<std::string>;

Texts numbers(int from, int to, int by = 1) {
  Texts out;
  for (int v = from; v <= to; v += by) out.insert(std::to_string(v));
  return out;
}

// The tenths from `from` to `to` written with one decimal.
Texts tenths(int from, int to) {
  Texts out;
  for (int v = from; v <= to; ++v) out.insert(std::to_string(v / 10) + "." + std::to_string(v % 10));
  return out;
}

struct Case {
  const char* what;
  std::vector<std::string> globals, definitions, stem;
  Texts shown;     // every stem that may be shown
  bool every = true;  // and over the seeds each of them is
};

TEST_F(Formula, DefinitionsGiveTheirValues) {
  const Case cases[] = {
      {"two lists take one position", {}, {"[A:2,4,6]", "[B:1,3,5]"}, {"{A} {B}"}, {"2 1", "4 3", "6 5"}},
      {"a short list gives its last", {}, {"[A:2,4,6]", "[B:1,3]"}, {"{A} {B}"}, {"2 1", "4 3", "6 3"}},
      {"an empty item", {}, {"[A:1,,3]"}, {"<{A}>"}, {"<1>", "<>", "<3>"}},
      {"a reversed range", {}, {"[A:5 TO 1]"}, {"{A}"}, numbers(1, 5)},
      {"a negative range", {}, {"[A:-3 TO -1]"}, {"{A}"}, numbers(-3, -1)},
      {"a step below 1", {}, {"[A:0 TO 1 STEP .25]"}, {"{A}"}, {"0.00", "0.25", "0.50", "0.75", "1.00"}},
      {"a whole step", {}, {"[A:1 TO 9 STEP 2]"}, {"{A}"}, numbers(1, 9, 2)},
      {"decimals from the name", {}, {"[A.B:1 TO 5]"}, {"{A.B}"}, tenths(10, 50)},
      {"an undefined name", {}, {}, {"{X}"}, numbers(1, 9)},
      {"an undefined name with decimals", {}, {}, {"{AB.C}"}, tenths(100, 999), false},
      {"a blank before the name", {}, {"[ A:5]"}, {"{A}"}, numbers(1, 9)},
      {"a name in lower case", {}, {"[A:4]"}, {"{a}"}, {"4"}},
      {"constants", {}, {"[A:FREE-FALL]", "[B:1.5E-07]", "[C:2E+07]"}, {"{A} {B} {C}"}, {"FREE-FALL 0 20000000"}},
      {"an equation of a list", {}, {"[A:2,4,6]", "[S_EQ:A*2]"}, {"{S_EQ}"}, {"4", "8", "12"}},
      {"an equation of an earlier one", {}, {"[A_EQ:2+3]", "[B_EQ:A_EQ*2]"}, {"{B_EQ}"}, {"10"}},
      {"a later equation read as a constant", {}, {"[A_EQ:B_EQ+1]", "[B_EQ:5]"}, {"{A_EQ} {B_EQ}"}, {"6 5"}},
      {"a definition over two lines", {}, {"[A:1,", "2,3]"}, {"{A}"}, {"1", "2", "3"}},
      {"a continuation that starts anew", {}, {"[A:7", "[B:8]"}, {"{A}-{B}"}, {"7-8"}},
      {"a global constant", {"K=5"}, {"[R_EQ:K*2]"}, {"{K} {R_EQ}"}, {"5 10"}},
      {"a user function", {"F(X)=X^2+1"}, {"[A:3]", "[R_EQ:2*F(A)]"}, {"{R_EQ}"}, {"19"}},
      {"a function name inside a name", {"G(X)=EXP(X)"}, {"[ANGLE:10]", "[R_EQ:ANGLE*2]"}, {"{R_EQ}"}, {"20"}},
      {"two lines of text", {}, {"[A:1,2]"}, {"{A}", "and {A} again"}, {"1", "2"}},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.what);
    Texts seen;
    for (std::uint32_t seed = 1; seed <= 1000; ++seed) {
      state = EquationState{};
      globals(c.globals);
      question(c.definitions, c.stem);
      rnd_seed(seed);
      ASSERT_EQ(run(), 1);
      const std::string shown = stem();
      ASSERT_TRUE(c.shown.count(shown)) << shown;
      seen.insert(shown);
      if (c.stem.size() > 1) {
        EXPECT_EQ(stem(2), "and " + shown + " again");
      }
    }
    if (c.every) {
      EXPECT_EQ(seen, c.shown);
    }
  }
}

// Entries found in the list (read back from a variable file) keep their
// values: the equation is not evaluated again and the list not drawn.
TEST_F(Formula, EntriesInTheListKeepTheirValues) {
  globals({"K=1"});
  state.Variables.Entries(2) = "A=7";
  state.Variables.Entries(3) = "S_EQ=99";
  question({"[A:1,2]", "[S_EQ:A*2]"}, {"{S_EQ} {A} {N}"});
  ASSERT_EQ(run(), 1);
  EXPECT_EQ(stem(), "99 7 " + state.Variables.Entries(4).substr(2));
  EXPECT_EQ(state.Variables.Entries(4).substr(0, 2), "N=");
  EXPECT_EQ(state.Variables.Entries(5), "");
}

// The value takes the attribute of the name's first character without the
// mark; the attributes around it stay.
TEST_F(Formula, ValuesTakeTheNamesAttributeWithoutTheMark) {
  question({"[LONGNAME:5]"}, {});
  qb_add_line(1, "x=LONGNAME.", std::string("\x02\x02\x0c\x0d\x0d\x0d\x0d\x0d\x0d\x0d\x03", 11));
  ASSERT_EQ(run(), 1);
  EXPECT_EQ(stem(), "x=5.");
  EXPECT_EQ(GetAttr(1, 1), std::string("\x02\x02\x08\x03", 4));
}

// A full list appends nothing: a new name is shown empty and an equation's
// result is not stored.
TEST_F(Formula, AFullListTakesNoNewEntries) {
  std::vector<std::string> full;
  for (int k = 1; k <= VARIABLE_LIST_SIZE; ++k) full.push_back("V" + std::to_string(k) + "=" + std::to_string(k));
  globals(full);
  question({"[R_EQ:2+2]"}, {"<{NEW}|{R_EQ}|{V3}>"});
  ASSERT_EQ(run(), 1);
  EXPECT_EQ(stem(), "<||3>");
  EXPECT_EQ(state.Variables.Entries(VARIABLE_LIST_SIZE), "V50=50");
}

// Block 12 is read up to its 180th line.
TEST_F(Formula, DefinitionsPastLine180AreNotRead) {
  std::vector<std::string> lines(184, "text");
  lines[0] = "[A:5]";
  lines.push_back("[ZZ:123]");
  question(lines, {"{A} {ZZ}"});
  ASSERT_EQ(run(), 1);
  EXPECT_EQ(stem().substr(0, 2), "5 ");
  EXPECT_NE(stem(), "5 123");
}

// A failed equation beeps, shows its message centred on row 24 and waits for
// Enter; the run ends there, with what it appended before kept.
TEST_F(Formula, AFailedEquationIsShownUntilEnter) {
  question({"[A:5]", "[B_EQ:A*2]", "[C_EQ:1/0]", "[D_EQ:1]"}, {"{D_EQ}"});
  EXPECT_EQ(run(), -1);
  const std::string message = "\"Division by zero\" error in C_EQ equation.  Press <Enter>.";
  EXPECT_EQ(s.text(23), std::string((80 - message.size()) / 2, ' ') + message);
  EXPECT_EQ(s.sounds(), (std::vector<SoundEvent>{{true, 0, 0}}));
}

TEST_F(Formula, EnterEndsTheRunOfAFailedEquation) {
  question({"[A:5]", "[B_EQ:A*2]", "[C_EQ:1/0]", "[D_EQ:1]"}, {"{D_EQ}"});
  s.burst({'x'});  // typed before the message: not its answer
  s.keys({'y', BIOS_ENTER});
  EXPECT_EQ(run(), 0);
  EXPECT_EQ(s.keys_left(), 0u);
  EXPECT_EQ(row(24), "");
  EXPECT_EQ(stem(), "D_EQ");
  EXPECT_EQ(state.Variables.Entries(1), "A=5");
  EXPECT_EQ(state.Variables.Entries(2), "B_EQ=10");
  EXPECT_EQ(state.Variables.Entries(3), "");
  for (const std::string& line : LineTexts) EXPECT_EQ(line, "");
}

// The first function step that finds no user function in the list stops
// looking for them for the rest of the run of the program: a name before a
// "(" is then no function.
TEST_F(Formula, UserFunctionsAreLookedForUntilNoneIsFound) {
  question({"[R_EQ:2*(3)]"}, {"{R_EQ}"});
  ASSERT_EQ(run(), 1);
  EXPECT_EQ(state.UserFunctions, 2);
  state.Variables.Entries(1) = "F(X)=X+1";
  question({"[R_EQ:2*f(3)]"}, {"{R_EQ}"});
  EXPECT_EQ(run(), -1);
  EXPECT_EQ(row(24), "\"Missing/illegal operand\" error in R_EQ equation.  Press <Enter>.");
}

}  // namespace

namespace {

// A constant is shown as it stands, unless it is a number in exponent form,
// which is written out as a plain decimal text.
TEST_F(Formula, ConstantsInExponentFormAreWrittenOut) {
  const struct {
    const char* constant;
    const char* shown;
  } cases[] = {
      {"3.333333E-04", ".0003333"}, {"1.5E-07", "0"},          {"2E+07", "20000000"},
      {"1.5E+07", "15000000"},      {"-1.5E+07", "-15000000"}, {"1D+16", "10000000000000000"},
      {"-1.234567D-03", "-.0012345"}, {"FREE-FALL", "FREE-FALL"}, {"ONE+TWO", "ONE+TWO"},
      {"1E-400", "1E-400"},         {"1.2.3E-04", "1.2.3E-04"}, {"2E+07CM", "2E+07CM"},
  };
  for (const auto& c : cases) {
    SCOPED_TRACE(c.constant);
    question({std::string("[A:") + c.constant + "]"}, {"{A}"});
    ASSERT_EQ(run(), 1);
    EXPECT_EQ(stem(), c.shown);
    state = EquationState{};
  }
}

}  // namespace
