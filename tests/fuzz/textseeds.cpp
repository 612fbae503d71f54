// Writes a few plain-text question files of both layouts into the folder
// given as the argument: the seed corpus of the plain-text fuzzer. The first
// byte of each seed chooses the layout ('1' for layout 1, '2' for layout 2).
#include <cstdio>
#include <string>

namespace {

const char* const SEEDS[] = {
    "1MULTIPLE CHOICE QUESTIONS:\r\n\r\nTopic: Sums  Page: 3\r\nCorrect: b\r\n1. Two plus two?\r\nA) Three\r\n"
    "B) Four\r\nC) None of the above\r\nD) All of the above\r\n\r\nRtn: Counting.\r\n\r\n\r\n"
    "TRUE/FALSE\r\n\r\nAnswer: T\r\n2. The sky is blue.\r\n\r\n\r\n",
    "1SHORT ANSWER\r\n\r\nDifficulty: -2\r\n3. Why?\r\n\r\nAns: Because\r\nit is.\r\n\r\nRtn: See page 4\x14\r\n"
    "   indented @line\r\n\r\n\r\nREFERENCES\r\nReference key: fig1\r\n1. A figure.\r\n\r\n\r\n",
    "2MULTIPLE CHOICE\r\n1. Pick one.\r\nA) Up\r\nB) Down\r\n\r\nCorrect: a  Scramble range: a-b\r\n"
    "Rtn: No reason.\r\n\r\n\r\nSHORT ANSWER\r\n2. Name one.\r\nTopic: Colour\r\n3. Name another.\r\n"
    "Ans: Green\r\n\r\nMATCHING\r\n4. Premise\r\n\r\nMatch\r\n\r\n",
};

}  // namespace

int main(int argc, char** argv) {
  if (argc != 2) return 2;
  int n = 0;
  for (const char* seed : SEEDS) {
    const std::string path = std::string(argv[1]) + "/seed" + std::to_string(++n);
    std::FILE* f = std::fopen(path.c_str(), "wb");
    if (f == nullptr) return 1;
    std::fputs(seed, f);
    std::fclose(f);
  }
  return 0;
}
