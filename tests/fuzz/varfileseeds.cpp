// Writes a few variable files into the folder given as the argument: the
// seed corpus of the variable-file fuzzer.
#include <unistd.h>

#include <cstdio>
#include <fstream>
#include <string>

int main(int argc, char** argv) {
  if (argc != 2 || chdir(argv[1]) != 0) {
    std::fprintf(stderr, "usage: varfileseeds <folder>\n");
    return 2;
  }
  std::ofstream("ONE", std::ios::binary) << "R=12\r\nA=7\r\n";
  std::ofstream("LONG", std::ios::binary) << std::string(300, 'A') << "=1\n" << "A=1E300\r\n\x1a" << "B=2\r\n";
  std::string many;
  for (int k = 0; k < 60; ++k) many += "X" + std::to_string(k) + "=" + std::to_string(k * 3) + "\r\n";
  std::ofstream("MANY", std::ios::binary) << many;
  return 0;
}
