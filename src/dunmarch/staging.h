// The staging folder of one run on a hard disk: a private folder that
// gathers the test disk's files before they go to drive A. It removes the
// files it was given and itself on every way out of the run (its end, Esc,
// an error, a signal), and nothing else.
#pragma once

#include <string>
#include <string_view>

#include "platform/removals.h"

class Staging {
 public:
  // Makes the folder (in TMP when that names a folder, else in C:).
  Staging();

  // False when the folder could not be made: then nothing may be put there
  // and error() tells why.
  bool made() const { return !path_.empty(); }
  int error() const { return error_; }
  // The folder with a final backslash, so that a file name can follow.
  const std::string& path() const { return path_; }
  // The path of a file about to be put there, noted for the removal; empty
  // when the folder was not made (error() tells why).
  std::string place(std::string_view name);
  // Removes the files put there and the folder.
  void remove_all() { removals_.remove_all(); }

 private:
  DosRemovals removals_;
  std::string path_;
  int error_ = 0;
};
