// The fault sweep over the writers of the disk builder, the roster importer
// and the test-taking program: every open, creation, read, write, rename and
// allocation of the operation failing in turn, and every write also failing
// after half of its bytes (a disk that fills during it), the files read back
// as the user's next run would read them.
#include <gtest/gtest.h>

#include <cstdio>
#include <filesystem>
#include <fstream>
#include <iterator>

#include "dunmarch/filecopy.h"
#include "hesperan/hesperan.h"
#include "index/idx.h"
#include "library/settings.h"
#include "library/faultsweep.h"
#include "platform/headless.h"
#include "platform/keys.h"
#include "support/tempdrive.h"
#include "tessaly/tessaly.h"

namespace {

// The exam records of the Exams.Ndx in dir, by name with their descriptions.
SweepState exam_records(const std::string& dir) {
  IdxHdr hdr;
  const int handle = idx_open(hdr, dir + "Exams.Ndx", IdxOpenMode::ReadOnly);
  if (handle < 0) return {{"index", "does not open"}};
  std::vector<IdxDesc> exams(static_cast<std::size_t>(hdr.exam_count));
  const int n = idx_get_exam_descs(handle, hdr, exams.data());
  SweepState s;
  for (int k = 0; k < n; ++k) s[std::string("exam:") + exams[static_cast<std::size_t>(k)].name] = exams[static_cast<std::size_t>(k)].description;
  idx_close(hdr, handle);
  return s;
}

void add_exams(const std::string& dir, std::initializer_list<const char*> names) {
  IdxHdr hdr;
  const int handle = idx_open(hdr, dir + "Exams.Ndx", IdxOpenMode::Create);
  ASSERT_GE(handle, 0);
  for (const char* name : names) {
    IdxDesc desc;
    std::snprintf(desc.name, sizeof desc.name, "%s", name);
    std::snprintf(desc.description, sizeof desc.description, "About %s", name);
    ASSERT_NE(idx_add_exam_desc(handle, hdr, desc), 0);
  }
  ASSERT_TRUE(idx_close(hdr, handle));
}

// The exams and the teacher's Exams.Ndx in the sub-folder SRC, which the
// operations only read.
void make_source() {
  std::filesystem::create_directory("SRC");
  std::ofstream("SRC/ALG1.XF", std::ios::binary) << std::string(70000, 'a');
  std::ofstream("SRC/GEO1.XF", std::ios::binary) << std::string(100, 'g');
  add_exams("SRC\\", {"ALG1", "GEO1", "GEO2"});
}

// The bytes of a file of the working folder (empty when missing).
std::string bytes_of(const std::string& name) {
  std::ifstream in(name, std::ios::binary);
  return {std::istreambuf_iterator<char>(in), std::istreambuf_iterator<char>()};
}

// Copies the exam of SRC over the older file of that name; a copy that fails
// must leave the older file whole.
bool copy_over_older(const std::string& name) {
  const std::string older = bytes_of(name);
  const bool done = copy_file("SRC\\" + name, name) == COPY_DONE;
  if (!done) {
    EXPECT_EQ(bytes_of(name), older) << name << " after a failed copy";
  }
  return done;
}

// A whole import of the roster into its gradebook over an old one; true
// when it ends at the menu with no notice on the last row.
bool import_roster(const char* name) {
  HeadlessSession session;
  session.type(std::string("I\r") + name + "\rtxt\r\rY\r");
  Hesperan program;
  try {
    program.run();
  } catch (const HeadlessKeysExhausted&) {
  } catch (const HesperanRestart&) {
    return false;
  } catch (const HesperanExit&) {
    return false;
  }
  return session.text(24).find_first_not_of(' ') == std::string::npos &&
         session.text(13).find("Press <I> to import gradebook rosters") != std::string::npos;
}

// The grading step of the test-taking program for a student of the roster,
// as after a main test: the record in GRADED.MRG. An error that asks for the
// drive is left with Esc, which restarts the program without a record.
bool record_result(const char* name, const char* id, int correct) {
  HeadlessSession session;
  session.keys({BIOS_ESC, BIOS_ESC});
  Tessaly program;
  program.RosterName = "CLASS";
  program.ExamName = "GRADED";
  program.RecordedName = name;
  program.RecordedId = id;
  program.CorrectCount = correct;
  program.QuestionCount = 4;
  try {
    return program.RecordResult();
  } catch (const HeadlessKeysExhausted&) {
  } catch (const TessalyRestart&) {
  }
  return false;
}

// The results file as the next grading and a reader of results see it: its
// whole records by number, and any bytes after the last one. A missing file
// and an empty one have no records.
SweepState result_records() {
  std::ifstream in("GRADED.MRG", std::ios::binary);
  const std::string bytes{std::istreambuf_iterator<char>(in), std::istreambuf_iterator<char>()};
  SweepState s;
  std::size_t at = 0;
  for (int n = 1; at + 128 <= bytes.size(); ++n, at += 128) s["record " + std::to_string(n)] = bytes.substr(at, 128);
  if (at < bytes.size()) s["bytes after the last record"] = bytes.substr(at);
  return s;
}

// The test-taking program keeping the values of question n's variables in
// Vn.TMP: fifty long entries, so that the file takes several writes.
bool keep_values(int n, char value) {
  Tessaly program;
  VariableList& list = program.Formula.Variables;
  list.QuestionCount = 50;
  for (int k = 1; k <= 50; ++k) list.Entries(k) = "V" + std::to_string(k) + "=" + std::string(100, value);
  return program.WriteVariableFile(n);
}

// The variable files as the next visits read them: the files' bytes, and the
// values a visit to question 1 takes from its file.
SweepState variable_files() {
  SweepState s = sweep_folder_state();
  Tessaly program;
  program.ReadVariableFile(1);
  const VariableList& list = program.Formula.Variables;
  for (int k = 1; k <= list.QuestionCount; ++k) s["question 1 value " + std::to_string(k)] = list.Entries(k);
  return s;
}

// TESSALY.DEF written onto a disk with fifty long definitions of the
// letter, so that the file takes more than one write.
bool write_settings(char letter) {
  SettingsRecord s;
  for (auto& definition : s.globalDefs)
    std::snprintf(definition, sizeof definition, "%c = %s", letter, std::string(75, letter).c_str());
  return def_write_tessaly(s, "TESSALY.DEF");
}

class WriterSweep : public ::testing::TestWithParam<int> {};

const SweepCase kCases[] = {
    {"a file copied onto a new disk", make_source,
     [] { return copy_file("SRC\\ALG1.XF", "ALG1.XF") == COPY_DONE; },
     [] { return copy_file("SRC\\GEO1.XF", "GEO1.XF") == COPY_DONE; }, sweep_folder_state},
    {"a file copied over an older one",
     [] {
       make_source();
       std::ofstream("ALG1.XF", std::ios::binary) << std::string(50000, 'o');
       std::ofstream("GEO1.XF", std::ios::binary) << "older";
     },
     [] { return copy_over_older("ALG1.XF"); }, [] { return copy_over_older("GEO1.XF"); }, sweep_folder_state},
    {"an exam's record into the disk's index",
     [] {
       make_source();
       add_exams("", {"OLD1"});
     },
     [] { return copy_exam_entry("GEO2", "SRC\\", "") == ENTRY_COPIED; },
     [] { return copy_exam_entry("ALG1", "SRC\\", "") == ENTRY_COPIED; }, [] { return exam_records(""); }},
    {"a gradebook imported over an old one",
     [] {
       std::ofstream("CLASS.TXT", std::ios::binary) << "ADA LOVELACE\r\n1001\r\nBOB\r\n1002\r\n";
       std::ofstream("OTHER.TXT", std::ios::binary) << "CY\r\n7\r\n";
       std::ofstream("CLASS.GB", std::ios::binary) << "OLD\r\n";
       std::ofstream("OTHER.GB", std::ios::binary) << "OLDER\r\n";
     },
     [] { return import_roster("class"); }, [] { return import_roster("other"); }, sweep_folder_state},
    {"a student's result added to the results file",
     [] { std::ofstream("GRADED.MRG", std::ios::binary) << std::string(128, 'x'); },
     [] { return record_result("Ann Lee", "Ab12", 2); }, [] { return record_result("Bo Chan", "", 3); },
     result_records},
    {"the first result in a new results file", [] {}, [] { return record_result("Ann Lee", "Ab12", 2); },
     [] { return record_result("Bo Chan", "", 3); }, result_records},
    {"a question's values kept over the old ones", [] { keep_values(1, '1'); }, [] { return keep_values(1, '2'); },
     [] { return keep_values(2, '3'); }, variable_files},
    {"a question's values kept in a new file", [] {}, [] { return keep_values(1, '2'); },
     [] { return keep_values(2, '3'); }, variable_files},
    {"the test-taking settings written over the old ones", [] { write_settings('a'); },
     [] { return write_settings('b'); }, [] { return true; }, sweep_folder_state},
};

INSTANTIATE_TEST_SUITE_P(Writers, WriterSweep, ::testing::Range(0, static_cast<int>(std::size(kCases))));

TEST_P(WriterSweep, NothingIsLostWhateverFails) {
  TempDrive drive;
  sweep(kCases[GetParam()], SweepWrites::AlsoHalf);
}

}  // namespace
