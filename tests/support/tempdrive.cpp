/*
 * Gives a test a folder of its own by moving the process there, then moves back and deletes the
 * folder when the object ends. The working directory and the environment belong to the whole
 * process, so objects alive at the same time share them. Drive letters are mapped through
 * environment variables, and dos_drives_reset follows each change to these.
 */
#include "support/tempdrive.h"

#include "platform/dosfile.h"
#include "platform/drives.h"

#include <sys/stat.h>
#include <unistd.h>

#include <algorithm>
#include <cstdlib>
#include <filesystem>
#include <fstream>
#include <iterator>
#include <sstream>
#include <stdexcept>

namespace fs = std::filesystem;

TempDrive::TempDrive() {
  old_cwd_ = fs::current_path().string();
  std::string pattern = (fs::temp_directory_path() / "suite-test-XXXXXX").string();
  // mkdtemp writes the name it chose over the X's in pattern itself, so from here on pattern names
  // the real folder.
  if (!::mkdtemp(pattern.data())) throw std::runtime_error("mkdtemp failed");
  root_ = fs::canonical(pattern).string();
  fs::current_path(root_);
  // Mappings inherited from the environment or left by an earlier object would otherwise still be
  // set in this test.
  for (char letter = 'A'; letter <= 'Z'; ++letter) {
    std::string var = "DOS_DRIVE_";
    var += letter;
    ::unsetenv(var.c_str());
  }
  ::unsetenv("TMP");
  dos_drives_reset();
}

TempDrive::~TempDrive() {
  // With an error code neither call throws out of the destructor; the process leaves the folder
  // before it is removed.
  std::error_code ec;
  fs::current_path(old_cwd_, ec);
  fs::remove_all(root_, ec);
}

std::string TempDrive::host(std::string_view relative) const { return root_ + "/" + std::string(relative); }

std::string TempDrive::map_drive(char letter, std::string_view relative) {
  std::string dir = host(relative);
  fs::create_directories(dir);
  std::string var = "DOS_DRIVE_";
  var += letter;
  ::setenv(var.c_str(), dir.c_str(), 1);
  dos_drives_reset();
  return dir;
}

void TempDrive::write(std::string_view relative, std::string_view bytes) const {
  fs::path p = host(relative);
  fs::create_directories(p.parent_path());
  std::ofstream out(p, std::ios::binary);
  out.write(bytes.data(), static_cast<std::streamsize>(bytes.size()));
  out.close();
  dos_stamps_reset();  // written behind the file layer's back
}

std::string TempDrive::read(std::string_view relative) const {
  std::ifstream in(host(relative), std::ios::binary);
  std::ostringstream s;
  s << in.rdbuf();
  return s.str();
}

bool TempDrive::exists(std::string_view relative) const { return fs::exists(host(relative)); }

std::vector<std::string> TempDrive::names_in(std::string_view relative) const {
  std::vector<std::string> names;
  std::error_code ec;
  // With ec, a missing folder gives an empty loop instead of an exception.
  for (const auto& e : fs::directory_iterator(host(relative), ec)) names.push_back(e.path().filename());
  std::sort(names.begin(), names.end());
  return names;
}

std::map<std::string, std::string> files_in_folder(const std::string& host_folder) {
  std::map<std::string, std::string> files;
  std::error_code ec;
  for (const auto& e : fs::directory_iterator(host_folder, ec)) {
    if (!e.is_regular_file()) continue;
    std::ifstream in(e.path(), std::ios::binary);
    files[e.path().filename().string()] = {std::istreambuf_iterator<char>(in), std::istreambuf_iterator<char>()};
  }
  return files;
}
