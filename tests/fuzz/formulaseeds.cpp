// Writes a few formula questions into the folder given as the argument: the
// seed corpus of the formula fuzzer.
#include <unistd.h>

#include <fstream>
#include <string>
#include <vector>

namespace {

std::string repeated(const std::string& text, int n) {
  std::string out;
  for (int k = 0; k < n; ++k) out += text;
  return out;
}

// A definition as block 12 holds it: lines of 80 characters that go on.
std::string lines_of(const std::string& definition) {
  std::string out;
  for (std::size_t at = 0; at < definition.size(); at += 80) out += definition.substr(at, 80) + "\n";
  return out;
}

}  // namespace

int main(int argc, char** argv) {
  if (argc != 2 || ::chdir(argv[1]) != 0) return 1;
  const std::string nested = repeated("g(", 26) + "1" + repeated(")", 26) + "\n";
  const std::vector<std::string> seeds = {
      "G:F(X)=X^2+1\nG:K=5\n[A:2,4,6]\n[B:1 TO 9 STEP 2]\n[S_EQ:2*F(A)+K MOD 3,2]\nT:{A} {B} {S_EQ} {X.Y}\n",
      "[R_EQ:SQR((1-4)^2+(2-6)^2)]\n[T_EQ:SIN(30)+TAN(270)/EXP(1)-LOG(5),R]\nT:{R_EQ} {T_EQ}\n",
      "G:H(X)=H(X)+1\n[R_EQ:H(1)]\nT:{R_EQ}\n",
      "[A:1.5E-07]\n[B:0 TO 1 STEP .25]\n[C_EQ:1<2=1<>3>=-2]\n[D:1,\n2,3]\nT:{A}{B}{C_EQ}{D}\n",
      "1/3000\n2^3^2\n-5^2\n5--3\n7\\2\n3000000000\\2\n(1+2\n",
      "G:H(X)=XMOD3\nG:F(X)=X*2\n[M_EQ:H(4)+F(2)]\n[UNIT:FEET]\n[N_EQ:0-0.001, 2]\nT:{M_EQ} {UNIT} {N_EQ}\n",
      // Formulas written short whose working text grows: numbers written
      // back, calls of user functions (nested, or one after another, with
      // bodies of many operators or parentheses), values of many operators.
      "G:F(X)=X^2+1\n" + lines_of("[C_EQ:F(1)" + repeated("+F(1)", 49) + "]") +
          lines_of("[E_EQ:EXP(80)" + repeated("+EXP(80)", 7) + "]") + "T:{C_EQ} {E_EQ}\n",
      "G:G(X)=X" + repeated("+1", 1000) + "\n" + repeated(nested, 2) + "[R_EQ:G(G(G(G(1))))]\nT:{R_EQ}\n",
      "G:G(X)=1" + repeated("=1", 1000) + "\n" + repeated("[R_EQ:G(1)+G(1)+G(1)]\n", 3) + "T:{R_EQ}\n",
      lines_of("[A:1" + repeated("<>1", 500) + "]") + repeated("[R_EQ:A+A+A+A+A+A+A+A]\n", 3) + "T:{R_EQ}\n",
      "G:G(X)=(X)" + repeated("(1)", 300) + "\n" + nested,
      "G:G(X)=X" + repeated("+X", 100) + "\n[G_EQ:G(ABS(1E300))]\nT:{G_EQ}\n",
  };
  int k = 0;
  for (const std::string& seed : seeds) {
    std::ofstream out("SEED" + std::to_string(++k) + ".TXT", std::ios::binary);
    out << seed;
    if (!out) return 1;
  }
  return 0;
}
