// A file written under a name of its own before it takes the place of the
// file it is to become. It is removed on every way out of the program, an
// ending signal included (cleanup.h), unless it has taken that place: no
// failure and no signal leaves a partial file behind.
#pragma once

#include <string>
#include <string_view>

#include "platform/removals.h"

class DosTempFile {
 public:
  DosTempFile() = default;
  // Removes the file when it is still held.
  ~DosTempFile() { remove(); }
  DosTempFile(const DosTempFile&) = delete;
  DosTempFile& operator=(const DosTempFile&) = delete;

  // Holds the file at the path, which the caller makes after this, so that
  // a signal from then on removes it. False (dos_last_error set) when the
  // path cannot name a file.
  bool hold(std::string_view dos_path);
  bool held() const { return !path_.empty(); }
  const std::string& path() const { return path_; }
  // Renames the held file over the target (replaced in one step); then it
  // is no longer held. False (dos_last_error set) when the rename failed:
  // the file is still held.
  bool replace(std::string_view target);
  // Deletes the held file and lets it go.
  void remove();

 private:
  DosRemovals removals_;
  std::string path_;
};
