// Equations as the student meets them: "[R_EQ:formula,options]" in block 12
// and R_EQ marked in the stem, which then shows the result, or the equation's
// message on row 24.
#include "tessaly/equationfixture.h"

namespace {

constexpr int DEG = 0, RAD = 1;

struct Case {
  std::string formula;  // with its options after ","
  int angle_mode;
  std::string shown;    // the stem's text, or the error text in quotes
};

std::string failure(const std::string& text) { return "\"" + text + "\""; }

TEST_F(Formula, EquationsGiveTheirNumberTextsOrTheirErrors) {
  const std::string hundred_digits(100, '1');
  const Case cases[] = {
      // Levels, signs and the order of the comparisons.
      {"2+3*4", DEG, "14"},
      {"(2+3)*4", DEG, "20"},
      {"2^3^2", DEG, "64"},
      {"10-2-3", DEG, "5"},
      {"-5^2", DEG, "25"},
      {"7\\2", DEG, "3"},
      {"-7\\2", DEG, "-3"},
      {"7 MOD 3", DEG, "1"},
      {"-(2+3)", DEG, "-5"},
      {"3*-2", DEG, "-6"},
      {"5--3", DEG, "8"},
      {"1<2=1", DEG, "0"},
      {"3<>4", DEG, "1"},
      {"2>=3", DEG, "0"},
      {"2=>2", DEG, "1"},
      {"1=<1", DEG, "1"},
      {"1=2-5", DEG, "0"},
      // A "-" after an operator is the sign of the next number.
      {"1+(2-6)^2", DEG, "17"},
      {"SQR((1-4)^2+(2-6)^2)", DEG, "5"},
      // Single-precision results, exponent forms written out.
      {"1/3", DEG, ".3333333"},
      {"2/3", DEG, ".6666667"},
      {"1/3000", DEG, ".0003333"},
      {"4000*5000", DEG, "20000000"},
      {"0.00000015*1", DEG, "0"},
      // Functions in double precision; degrees by the single-precision factor.
      {"sin(30)", DEG, ".5000000448803511"},
      {"sin(180)", DEG, "-.0000003109401979"},  // not quite 0
      {"cos(60)", DEG, ".4999999102392939"},
      {"tan(270)", DEG, "-2144034.998191179"},
      {"atn(1)", DEG, "44.99999554611018"},
      {"sin(1)", RAD, ".8414709848078965"},
      {"sin(1),R", DEG, ".8414709848078965"},
      {"cos(0),D", RAD, "1"},
      {"log(5)", DEG, "1.6094379124341"},
      {"exp(1)", DEG, "2.718281828459045"},
      {"sqr(2)", DEG, "1.414213562373095"},
      {"abs(0-3)+int(0-2.5)*10+fix(0-2.5)*100+sgn(0-7)*1000", DEG, "-1227"},
      // User functions: the body goes in as it stands, its argument only
      // where "x" stands alone, and a name only where a word begins.
      {"2*f(3)", DEG, "19"},
      {"f(3)*2", DEG, "11"},
      {"2*g(1)", DEG, "5.436563"},
      {"log(5)*1", DEG, "1.609438"},
      // Options: decimals rounded half away from zero, or a whole number.
      {"7/2,2", DEG, "3.50"},
      {"4.99/2,2", DEG, "2.50"},
      {"0-10/3,2", DEG, "-3.33"},
      {"5,3", DEG, "5.000"},
      {"7/2,0", DEG, "4"},
      {"1/3,20", DEG, ".3333333000000000"},
      {"7/2,-1", DEG, "4"},
      {"7/2,-3", DEG, "3.5"},
      // Errors.
      {"1<=-2", DEG, failure("Missing/illegal operand")},
      {"2*", DEG, failure("Missing/illegal operand")},
      {"(1+2", DEG, failure("Miss-matched parenthesis")},
      {"1+2)", DEG, failure("Miss-matched parenthesis")},
      {"(0-2)^.5", DEG, failure("Raising neg. to a non-integer")},
      {"1/0", DEG, failure("Division by zero")},
      {"5\\0.4", DEG, failure("Division by zero")},
      {"7 MOD 0", DEG, failure("Division by zero")},
      {"tan(90)", DEG, failure("Tangent of 90 degrees")},
      {"log(0)", DEG, failure("Log of zero")},
      {"log(0-1)", DEG, failure("Log of negative")},
      {"exp(89)", DEG, failure("EXP operand exceeds 88")},
      {"sqr(0-4)", DEG, failure("Square root of negative")},
      {"10^39", DEG, failure("Overflow")},
      {"exp(88)*10^4", DEG, failure("Overflow")},
      {"3000000000\\2", DEG, failure("Overflow")},
      {"h(1)", DEG, failure("Formula too long")},
      {hundred_digits + "+" + hundred_digits + "+" + hundred_digits, DEG, failure("Formula too long")},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.formula);
    EquationState fresh;
    state = fresh;
    globals({"F(X)=X^2+1", "G(X)=EXP(X)", "H(X)=H(X)+1"});
    question({"[R_EQ:" + c.formula + "]"}, {"{R_EQ}"});
    const int result = run(c.angle_mode);
    if (c.shown.front() == '"') {
      EXPECT_EQ(result, -1);
      EXPECT_EQ(row(24), c.shown + " error in R_EQ equation.  Press <Enter>.");
    } else {
      EXPECT_EQ(result, 1);
      EXPECT_EQ(stem(), c.shown);
    }
  }
}

}  // namespace
