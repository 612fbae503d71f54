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

// n copies of a term with a separator between them.
std::string terms(const std::string& term, int n, const std::string& between = "+") {
  std::string out = term;
  for (int k = 1; k < n; ++k) out += between + term;
  return out;
}

std::string failed(const std::string& text, const std::string& name) {
  return "\"" + text + "\" error in " + name + " equation.  Press <Enter>.";
}

TEST_F(Formula, WhatAuthorsWriteIsWhatStudentsSee) {
  const std::string exp80 = terms("EXP(80)", 8);                 // 63 characters
  const std::string calls50 = terms("F(1)", 50), calls51 = terms("F(1)", 51);  // 249 and 254
  const std::string sum255 = "1" + terms("+1", 127, ""), sum256 = "1" + sum255;
  const std::string e35 = "443249600000000000000000000000000000";
  // A constant of 2000 additions (over 51 lines), and a run of equations on
  // it of 8004 steps each: 12 of them make 96048 steps.
  const std::string adds = "[A:1" + terms("+1", 2000, "") + "]";
  std::vector<std::string> run13 = {adds};
  for (int k = 1; k <= 13; ++k) run13.push_back("[R" + std::to_string(k) + "_EQ:A+A+A+A]");
  // Each call puts in 300 pairs and grows the argument by 299 digits.
  const std::string pairs = "G(X)=(X)" + terms("(1)", 299, "");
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
      // A formula written within 255 characters may grow as it is worked.
      {"numbers written back", {}, {"[E_EQ:" + exp80 + "]"}, "{E_EQ}", e35},
      {"50 calls", {"F(X)=X^2+1"}, {"[C_EQ:" + calls50 + "]"}, "{C_EQ}", "100"},
      {"values put in", {}, {"[A:1234567890.123456]", "[S_EQ:" + terms("A", 50) + "]"}, "{S_EQ}", "61728480000"},
      {"255 written", {}, {"[S_EQ:" + sum255 + "]"}, "{S_EQ}", "128"},
      {"256 written", {}, {"[S_EQ:" + sum256 + "]"}, "{S_EQ}", failed("Formula too long", "S_EQ")},
      {"51 calls", {"F(X)=X^2+1"}, {"[C_EQ:" + calls51 + "]"}, "{C_EQ}", failed("Formula too long", "C_EQ")},
      {"steps within the bound", {}, {adds, "[S_EQ:A+A+A+A]"}, "{S_EQ}", "8004"},
      {"steps past the bound", {}, {adds, "[S_EQ:A+A+A+A+A]"}, "{S_EQ}", failed("Formula too long", "S_EQ")},
      {"steps past the run's bound", {}, run13, "{R12_EQ}", failed("Formula too long", "R13_EQ")},
      {"pairs within the bound", {pairs}, {"[P_EQ:" + terms("G(", 33, "") + "1" + std::string(33, ')') + "]"},
       "{P_EQ}", std::string(80, '1')},  // 9868 digits, of which the line shows 80
      {"pairs past the bound", {pairs}, {"[P_EQ:" + terms("G(", 34, "") + "1" + std::string(34, ')') + "]"},
       "{P_EQ}", failed("Formula too long", "P_EQ")},
      {"a body within the text limit", {"G(X)=" + terms("X", 108)}, {"[G_EQ:G(ABS(1E300))]"}, "{G_EQ}",
       failed("Overflow", "G_EQ")},
      {"a body past the text limit", {"G(X)=" + terms("X", 109)}, {"[G_EQ:G(ABS(1E300))]"}, "{G_EQ}",
       failed("Formula too long", "G_EQ")},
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
