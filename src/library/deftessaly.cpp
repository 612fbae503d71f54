// The test-taking defaults file "TESSALY.DEF": 59 lines, a subset of the
// authoring settings, written onto each test disk and read at start-up.
//
//   1 topicLabel   2 topicShort   3 topicKey (one character)
//   4 diffLabel    5 diffShort    6 diffKey (one character)
//   7 entry 2 of numsB   8 entry 5 of numsB   9 angleMode
//   10-59 the 50 global definitions
// Lines end in CR LF; a key of value 0 is one zero byte.
#include <cstdio>
#include <string>
#include <vector>

#include "library/deffield.h"
#include "library/settings.h"
#include "platform/dosfile.h"
#include "platform/tempfile.h"
#include "platform/tempname.h"
#include "platform/textfile.h"

namespace {

constexpr int kLines = 59;
constexpr int kFirstDef = 10;
// numsB entries 2 and 5 (counted from 1) travel to the test disk.
constexpr int kNumsBFirst = 1;
constexpr int kNumsBSecond = 4;

using Lines = std::vector<std::string>;

template <std::size_t N>
bool write_text(DosTextFile& file, const char (&field)[N]) {
  return file.write_line(def_field_text(field));
}

bool write_key(DosTextFile& file, char key) { return file.write_line(std::string_view(&key, 1)); }

bool write_number(DosTextFile& file, std::int16_t value) { return file.write_line(std::to_string(value)); }

}  // namespace

void def_read_tessaly(SettingsRecord& s, std::string_view path) {
  Lines lines;
  if (!def_read_lines(path, kLines, lines)) return;
  // These lines lose their line feeds but are not trimmed.
  for (auto& line : lines)
    while (!line.empty() && line.back() == '\n') line.pop_back();
  def_put_labels(s, lines, 1);
  s.numsB[kNumsBFirst] = def_number16(lines[7]);
  s.numsB[kNumsBSecond] = def_number16(lines[8]);
  s.angleMode = def_number16(lines[9]);
  for (int i = 0; i < 50; ++i) def_put_text(s.globalDefs[i], lines[kFirstDef + i]);
}

namespace {

bool write_lines(DosTextFile& file, const SettingsRecord& s) {
  bool ok = write_text(file, s.topicLabel) && write_text(file, s.topicShort) && write_key(file, s.topicKey) &&
            write_text(file, s.diffLabel) && write_text(file, s.diffShort) && write_key(file, s.diffKey) &&
            write_number(file, s.numsB[kNumsBFirst]) && write_number(file, s.numsB[kNumsBSecond]) &&
            write_number(file, s.angleMode);
  for (int i = 0; ok && i < 50; ++i) ok = write_text(file, s.globalDefs[i]);
  return ok;
}

}  // namespace

// The new file is written beside the old one and takes its place only once
// it is whole and closed, so a full or failing disk keeps the old file; the
// temporary file is held from before it is made, so that neither a failure
// nor an ending signal leaves it behind.
bool def_write_tessaly(const SettingsRecord& s, std::string_view path) {
  const std::string name = dos_temp_name_beside(path, "TDEF");
  DosTempFile temp;
  DosTextFile file;
  if (name.empty() || !temp.hold(name) || !file.create(name)) return false;
  const bool written = write_lines(file, s);
  return file.close() && written && temp.replace(path);
}
