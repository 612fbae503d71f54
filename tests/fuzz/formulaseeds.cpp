// Writes a few formula questions into the folder given as the argument: the
// seed corpus of the formula fuzzer.
#include <unistd.h>

#include <fstream>
#include <string>

int main(int argc, char** argv) {
  if (argc != 2 || ::chdir(argv[1]) != 0) return 1;
  const char* seeds[] = {
      "G:F(X)=X^2+1\nG:K=5\n[A:2,4,6]\n[B:1 TO 9 STEP 2]\n[S_EQ:2*F(A)+K MOD 3,2]\nT:{A} {B} {S_EQ} {X.Y}\n",
      "[R_EQ:SQR((1-4)^2+(2-6)^2)]\n[T_EQ:SIN(30)+TAN(270)/EXP(1)-LOG(5),R]\nT:{R_EQ} {T_EQ}\n",
      "G:H(X)=H(X)+1\n[R_EQ:H(1)]\nT:{R_EQ}\n",
      "[A:1.5E-07]\n[B:0 TO 1 STEP .25]\n[C_EQ:1<2=1<>3>=-2]\n[D:1,\n2,3]\nT:{A}{B}{C_EQ}{D}\n",
      "1/3000\n2^3^2\n-5^2\n5--3\n7\\2\n3000000000\\2\n(1+2\n",
  };
  int k = 0;
  for (const char* seed : seeds) {
    std::ofstream out("SEED" + std::to_string(++k) + ".TXT", std::ios::binary);
    out << seed;
    if (!out) return 1;
  }
  return 0;
}
