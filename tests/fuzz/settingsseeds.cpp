// Writes a few settings files into the folder given as the argument: the
// seed corpus of the settings fuzzer. TESSALY.DEF files come from the
// library's writer; a CORVALE4.DEF has a value on every line of its map.
#include <unistd.h>

#include <cstdio>
#include <fstream>
#include <string>

#include "library/settings.h"

namespace {

void write_corvale(const char* name) {
  std::ofstream out(name, std::ios::binary);
  for (int line = 1; line <= 195; ++line) {
    if (line == 1) out << " 3 ";
    else if (line <= 6) out << "C:\\DIR" << line << "\\";
    else if (line <= 85) out << (line % 3 ? std::to_string(line * 37 - 1000) : "Label " + std::to_string(line));
    else if (line <= 95) out << "RUN" << '\3';
    else out << "x" << line << " = " << line / 7;
    out << (line % 2 ? "\r\n" : "\n");
  }
}

}  // namespace

int main(int argc, char** argv) {
  if (argc != 2 || chdir(argv[1]) != 0) {
    std::fprintf(stderr, "usage: settingsseeds <folder>\n");
    return 2;
  }
  SettingsRecord s;
  if (!def_write_tessaly(s, "DEFAULT.DEF")) return 1;
  std::snprintf(s.topicLabel, sizeof s.topicLabel, "Chapter");
  s.diffKey = 0;
  s.angleMode = 1;
  std::snprintf(s.globalDefs[0], sizeof s.globalDefs[0], "g = 9.81");
  std::snprintf(s.globalDefs[49], sizeof s.globalDefs[49], "h = rnd(1, 6)");
  if (!def_write_tessaly(s, "FULL.DEF")) return 1;
  write_corvale("CORVALE.DEF");
  return 0;
}
