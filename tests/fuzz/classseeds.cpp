// Writes a few rosters and gradebooks into the folder given as the argument:
// the seed corpus of the roster and gradebook fuzzers. The gradebooks come
// from the roster importer's own writer.
#include <unistd.h>

#include <cstdio>
#include <fstream>
#include <string>

#include "hesperan/gradebook.h"

namespace {

void write(const char* name, const std::string& bytes) { std::ofstream(name, std::ios::binary) << bytes; }

}  // namespace

int main(int argc, char** argv) {
  if (argc != 2 || chdir(argv[1]) != 0) {
    std::fprintf(stderr, "usage: classseeds <folder>\n");
    return 2;
  }
  write("ROSTER1", "ADA LOVELACE\r\n1001\r\nBOB\r\n1002\r\n");
  write("ROSTER2", "   A\n1\nB\r\r\n2\n\x1a" "C\n3\n");
  Gradebook book;
  book.title = "Period 3 Algebra";
  book.students = {{"ADA LOVELACE", "1001"}, {"BOB", "1002"}, {"CY", ""}};
  write("BOOK1", gb_encode(book));
  write("BOOK0", gb_encode(Gradebook{}));
  return 0;
}
