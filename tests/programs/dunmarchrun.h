// Whole runs of the disk builder on the headless screen, in a temporary
// working folder (drive C:) with drives A: and B: mapped to sub-folders and
// TMP on C:\TMP.
#pragma once

#include <gtest/gtest.h>
#include <sys/stat.h>
#include <utime.h>

#include <cstring>
#include <filesystem>
#include <map>
#include <string>
#include <utility>
#include <vector>

#include "dunmarch/dunmarch.h"
#include "index/idx.h"
#include "platform/faultplan.h"
#include "platform/headless.h"
#include "platform/heap.h"
#include "platform/keys.h"
#include "support/tempdrive.h"

// A CORVALE4.DEF of 195 lines with the given lines (numbered from 1) and
// the others empty.
inline std::string corvale(const std::vector<std::pair<int, std::string>>& lines) {
  std::vector<std::string> all(196);
  for (const auto& [n, text] : lines) all[n] = text;
  std::string file;
  for (int n = 1; n <= 195; ++n) file += all[n] + "\r\n";
  return file;
}

class DunmarchRun : public ::testing::Test {
 protected:
  TempDrive drive;
  HeadlessSession s;
  int exit_code = -1;
  // The screen as it stood when each step was passed (the last time).
  std::map<int, std::string> seen;

  DunmarchRun() {
    dunmarch_step_probe = [this](int n) { seen[n] = s.screen(); };
    drive.map_drive('A', "a");
    drive.map_drive('B', "b");
    std::filesystem::create_directories(drive.host("TMP"));
    ::setenv("TMP", "C:\\TMP", 1);
  }
  // TMP is a DOS path here, which the host's temporary folders must not see.
  ~DunmarchRun() override { ::unsetenv("TMP"); }
  void TearDown() override {
    dos_fault_clear();
    heap_fail_request(0);
    dunmarch_step_probe = nullptr;
  }

  // Runs until the program ends (true, exit_code set) or the scripted keys
  // run out (false); either way the program's objects are gone afterwards.
  bool run() {
    try {
      exit_code = dunmarch_run();
      return true;
    } catch (const HeadlessKeysExhausted&) {
    }
    return false;
  }
  std::string row(int r) const { return s.text(r - 1); }
  std::uint8_t attr(int r, int c) const { return s.attr(r - 1, c - 1); }
  bool shows(const std::string& text) const { return s.screen().find(text) != std::string::npos; }

  // A file with fixed bytes and a fixed date and time (2 January 2020,
  // 03:04:06).
  void file(const std::string& path, const std::string& bytes) {
    drive.write(path, bytes);
    struct utimbuf times {};
    std::tm tm{};
    tm.tm_year = 120, tm.tm_mon = 0, tm.tm_mday = 2, tm.tm_hour = 3, tm.tm_min = 4, tm.tm_sec = 6, tm.tm_isdst = -1;
    times.actime = times.modtime = std::mktime(&tm);
    ::utime(drive.host(path).c_str(), &times);
  }
  long mtime(const std::string& path) const {
    struct stat st {};
    return ::stat(drive.host(path).c_str(), &st) == 0 ? static_cast<long>(st.st_mtime) : -1;
  }
  // The file on A: holds the source's bytes, with its date and time.
  void expect_copy(const std::string& on_a, const std::string& source) const {
    EXPECT_EQ(drive.read("a/" + on_a), drive.read(source)) << on_a;
    EXPECT_EQ(mtime("a/" + on_a), mtime(source)) << on_a;
  }
  // An index in the host folder with the records, the first listed the oldest.
  void index(const std::string& folder, const std::vector<std::pair<const char*, const char*>>& records) {
    IdxHdr hdr;
    const int handle = idx_open(hdr, folder + "\\Exams.Ndx", IdxOpenMode::Create);
    ASSERT_GE(handle, 0);
    for (const auto& [n, d] : records) {
      IdxDesc r;
      std::strncpy(r.name, n, sizeof r.name - 1);
      std::strncpy(r.description, d, sizeof r.description - 1);
      r.tdq_count = 2;
      r.first_tdq = 1234;  // a link into the source index, carried as it is
      ASSERT_GT(idx_add_exam_desc(handle, hdr, r), 0);
    }
    idx_close(hdr, handle);
  }
  // The bytes of a new index holding the records of the source index
  // "B:Exams.Ndx" for the names, appended in that order, as found.
  std::string expected_index(std::initializer_list<const char*> names) {
    drive.map_drive('E', "expect");
    IdxHdr from, to;
    const int source = idx_open(from, "B:Exams.Ndx", IdxOpenMode::ReadOnly);
    const int target = idx_open(to, "E:Exams.Ndx", IdxOpenMode::Create);
    for (const char* name : names) {
      IdxDesc record;
      EXPECT_GT(idx_find_exam_desc(source, from, &record, name), 0) << name;
      EXPECT_GT(idx_add_exam_desc(target, to, record), 0) << name;
    }
    idx_close(to, target);
    idx_close(from, source);
    const std::string bytes = drive.read("expect/EXAMS.NDX");
    std::filesystem::remove_all(drive.host("expect"));
    ::unsetenv("DOS_DRIVE_E");
    return bytes;
  }
  // The names of the files in a host folder, sorted.
  std::vector<std::string> files_in(const std::string& folder) const { return drive.names_in(folder); }
  // The regular files of a host folder with their bytes.
  std::map<std::string, std::string> contents(const std::string& folder) const {
    return files_in_folder(drive.host(folder));
  }
  // Direct mode: the program runs from drive B: (the working folder), which
  // also holds the exams; the settings put exams on A: and gradebooks on B:.
  void direct_material() {
    drive.map_drive('B', ".");
    file("TESSALY.EXE", "program");
    file("ALG1.XF", "algebra exam bytes");
    index("B:", {{"ALG1", "Algebra one"}});
    drive.write("CORVALE4.DEF", corvale({{1, "1"}, {2, "A:"}, {3, "B:"}, {4, "B:"}, {5, "B:"}, {6, "A:"},
                                         {20, "Unit"}, {21, "Unit"}, {22, "U"}, {23, "Level"}, {24, "Lev."},
                                         {25, "L"}, {27, "7"}, {30, "9"}, {43, "1"}, {146, "x=1"}}));
  }
  // The usual source material: the program on C:, two exams with records
  // and a gradebook on B:.
  void material() {
    file("TESSALY.EXE", std::string("MZ\x90\x00program", 11) + std::string(70000, 'p'));
    file("b/ALG1.XF", "algebra exam bytes");
    file("b/GEO1.XF", "geometry exam bytes");
    index("B:", {{"ALG1", "Algebra one"}, {"GEO1", "Geometry"}});
    file("b/CLASS1.GB", "Period one roster title\r\nSMITH, ANN\r\n");
  }
};

// The built-in settings' TESSALY.DEF.
inline std::string default_tessaly_def() {
  std::string def = "Topic\r\nTopic\r\nT\r\nDifficulty\r\nDiff.\r\nD\r\n0\r\n4\r\n0\r\n";
  for (int i = 0; i < 50; ++i) def += "\r\n";
  return def;
}
