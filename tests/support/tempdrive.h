// A fresh temporary folder that a test works in: the working directory moves
// there for the test's life, and drive letters can be mapped to sub-folders.
#pragma once

#include <map>
#include <string>
#include <string_view>
#include <vector>

// The regular files of a host folder by name, with their bytes (none when
// the folder is missing).
std::map<std::string, std::string> files_in_folder(const std::string& host_folder);

class TempDrive {
 public:
  TempDrive();
  ~TempDrive();
  TempDrive(const TempDrive&) = delete;
  TempDrive& operator=(const TempDrive&) = delete;

  // The host folder (the working directory while the object lives).
  const std::string& path() const { return root_; }
  // The host path of a name below the folder.
  std::string host(std::string_view relative) const;
  // Makes a sub-folder and maps the drive letter to it (DOS_DRIVE_<letter>).
  std::string map_drive(char letter, std::string_view relative);
  // Writes a host file with the given bytes.
  void write(std::string_view relative, std::string_view bytes) const;
  // The bytes of a host file (empty when missing).
  std::string read(std::string_view relative) const;
  bool exists(std::string_view relative) const;
  // The names in a host folder, sorted (none when it is missing).
  std::vector<std::string> names_in(std::string_view relative) const;

 private:
  std::string root_;
  std::string old_cwd_;
};
