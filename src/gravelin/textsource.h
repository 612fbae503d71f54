// The text file of an import run, read one whole line at a time, with a test
// for its end before a read; a UTF-8 byte-order mark at its start is dropped.
#pragma once

#include <optional>
#include <string>
#include <string_view>

#include "platform/textfile.h"

class TextSource {
 public:
  bool open(std::string_view dos_path);
  void close();
  bool is_open() const { return file_.is_open(); }
  // True when no line is left (a failed read is not the end: the read that
  // follows reports it).
  bool at_end();
  // The next line (End when none is left, Failed on a read error, with
  // dos_last_error telling which).
  DosLineResult read(std::string& line);

 private:
  DosTextFile file_;
  std::optional<DosLineResult> ahead_;
  std::string ahead_line_;
  int ahead_error_ = 0;
};
