// Formulas as authors write them, each with what the student is shown: MOD
// in the body of a user function, definitions shown as they were written
// beside function names, rounded zeros without a sign, and short formulas
// whose working text grows long.
#include "platform/random.h"
#include "tessaly/equationfixture.h"

namespace {

struct Case {
  const char* what;
  std::vector<std::string> globals;  // as start-up stores them: no blanks
  std::vector<std::string> definitions;
  std::string stem;
  std::string shown;  // the stem, or row 24 when it begins with a quote
};

TEST_F(Formula, WhatAuthorsWriteIsWhatStudentsSee) {
  const Case cases[] = {
      // MOD beside the argument of a user function is the operator.
      {"x MOD 3", {"H(X)=XMOD3"}, {"[M_EQ:H(4)]"}, "{M_EQ}", "1"},
      {"3 MOD x", {"H3(X)=3MODX"}, {"[M_EQ:H3(2)]"}, "{M_EQ}", "1"},
      {"x MOD x", {"H(X)=XMODX"}, {"[M_EQ:H(5)+H(7)]"}, "{M_EQ}", "0"},
      {"(x) MOD 3", {"H(X)=(X)MOD3"}, {"[M_EQ:H(4)]"}, "{M_EQ}", "1"},
      {"MOD beside a function", {"G(X)=EXP(X)MODX"}, {"[M_EQ:G(3)]"}, "{M_EQ}", "2"},
      {"an x inside a name", {"G(X)=EXP(X)"}, {"[M_EQ:2*G(1)]"}, "{M_EQ}", "5.436563"},
      // Constants and list items keep the author's text.
      {"a constant and a function F", {"F(X)=X*2"}, {"[UNIT:FEET]"}, "{UNIT}", "FEET"},
      {"list items and a function F", {"F(X)=X*2"}, {"[DIR:FORWARD, FORWARD]"}, "{DIR}", "FORWARD"},
      {"a constant and a function AREA", {"AREA(X)=X*X"}, {"[SITE:AREA 51]"}, "{SITE}", "AREA 51"},
      {"built-in names in a constant", {}, {"[T1:SIN(X) AND LOG(Y)]"}, "{T1}", "SIN(X) AND LOG(Y)"},
      {"MOD in a constant", {}, {"[T2:A MOD B]"}, "{T2}", "A MOD B"},
      {"a name and its value beside F", {"F(X)=X*2"}, {"[FF:FREE-FALL]"}, "{FF}", "FREE-FALL"},
      {"an exponent form beside a function E", {"E(X)=X"}, {"[B:1.5E-07]"}, "{B}", "0"},
      // ... and an equation that uses them still finds its functions.
      {"a constant's function in an equation", {}, {"[A:SIN(30)]", "[R_EQ:A*2,2]"}, "{A} {R_EQ}", "SIN(30) 1.00"},
      {"a constant's user function", {"F(X)=X*2"}, {"[A:F(3)]", "[R_EQ:A+1]"}, "{A} {R_EQ}", "F(3) 7"},
      {"a constant's MOD", {}, {"[A:7 MOD 3]", "[R_EQ:A+1]"}, "{A} {R_EQ}", "7 MOD 3 2"},
      // A value rounded or drawn to zero has no sign.
      {"two decimals", {}, {"[N1_EQ:0-0.001, 2]"}, "{N1_EQ}", ".00"},
      {"one decimal", {}, {"[N1_EQ:0-0.04,1]"}, "{N1_EQ}", ".0"},
      {"away from zero", {}, {"[N1_EQ:0-0.005,2]"}, "{N1_EQ}", "-.01"},
      {"a whole zero", {}, {"[N1_EQ:0-0.4,0]"}, "{N1_EQ}", "0"},
      {"a drawn step", {}, {"[A:-0.001 TO 0 STEP .01]"}, "{A}", "0.00"},
      {"drawn decimals of the name", {}, {"[A.B:-0.04 TO 0]"}, "{A.B}", "0.0"},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.what);
    state = EquationState{};
    globals(c.globals);
    question(c.definitions, {c.stem});
    rnd_seed(7);
    const int result = run();
    if (c.shown.front() == '"') {
      EXPECT_EQ(result, -1);
      EXPECT_EQ(row(24), c.shown);
    } else {
      EXPECT_EQ(result, 1) << row(24);
      EXPECT_EQ(stem(), c.shown);
    }
  }
}

}  // namespace
