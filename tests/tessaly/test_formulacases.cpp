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
