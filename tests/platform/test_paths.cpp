/*
 * Checks how DOS names, wildcards and paths are carried over to a host file system that tells
 * capitals from small letters. A TempDrive supplies a folder as drive C: and maps further folders
 * to other letters; dos_resolve then turns a DOS path into a host path or a DOS error number.
 * Relative paths depend on the working directory of the process, so tests that need one set it
 * after mapping their drives. The last test also counts folder reads, to hold the cache of folder
 * names to its promise.
 */
#include <gtest/gtest.h>

#include <filesystem>
#include <functional>

#include "platform/doserror.h"
#include "platform/dosdir.h"
#include "platform/dosfile.h"
#include "platform/dosname.h"
#include "platform/drives.h"
#include "platform/foldernames.h"
#include "support/tempdrive.h"

TEST(DosName, Rules) {
  // The limits are eight characters before the dot and three after it: ABCDEFGH.XYZ just fits,
  // ABCDEFGHI is one too long. A dot needs text on both sides, and wildcards are for patterns
  // only.
  struct Case {
    const char* name;
    bool valid;
  } cases[] = {
      {"CHEM1.QB", true}, {"a", true}, {"ABCDEFGH.XYZ", true}, {"EXAMS.NDX", true},
      {"ABCDEFGHI", false}, {"A.ABCD", false}, {"", false}, {".QB", false}, {"A.", false},
      {"A.B.C", false}, {"MY FILE", false}, {"A*B", false}, {"A?", false}, {"A\\B", false},
      {"A/B", false}, {"A:B", false}, {"A\"B", false}, {"A<B", false}, {"A>B", false},
      {"A|B", false}, {"..", false}, {".", false}, {"A\tB", false},
  };
  for (const Case& c : cases) EXPECT_EQ(dos_valid_name(c.name), c.valid) << c.name;
  EXPECT_TRUE(dos_valid_pattern("*.XF"));
  EXPECT_TRUE(dos_valid_pattern("V*.TMP"));
  EXPECT_FALSE(dos_valid_pattern("A\\*.XF"));
}

TEST(DosName, WildcardMatch) {
  // The name and the extension are matched apart. A lone * therefore covers NOEXT but not HAS.EXT,
  // while *.* also takes README, which has no extension. A question mark may stand for no
  // character at the end of a part, so A?.QB matches A.QB but not ABC.QB.
  struct Case {
    const char* pattern;
    const char* name;
    bool match;
  } cases[] = {
      {"*.XF", "CHEM1.XF", true}, {"*.XF", "chem1.xf", true}, {"*.XF", "CHEM1.QB", false},
      {"*.XF", "CHEM1", false},   {"V*.TMP", "V12.TMP", true}, {"V*.TMP", "X12.TMP", false},
      {"*.*", "README", true},    {"*.*", "A.B", true},        {"A?.QB", "AB.QB", true},
      {"A?.QB", "A.QB", true},    {"A?.QB", "ABC.QB", false},  {"*", "NOEXT", true},
      {"*", "HAS.EXT", false},
  };
  for (const Case& c : cases) EXPECT_EQ(dos_match(c.pattern, c.name), c.match) << c.pattern << " " << c.name;
}

TEST(Drives, ResolveTable) {
  TempDrive drive;
  drive.write("work/Sub/Chem1.qb", "x");
  drive.write("work/EXAMS.NDX", "x");
  drive.map_drive('C', "work");
  drive.map_drive('A', "floppy");
  drive.write("floppy/TESSALY.DEF", "x");
  // Paths without a drive or a leading backslash start here, in SUB on drive C:, so this has to
  // come before the table is resolved.
  std::filesystem::current_path(drive.host("work/Sub"));
  std::string w = drive.host("work"), f = drive.host("floppy");
  // Going up stops at the root of the drive: C:..\..\..\EXAMS.NDX starts in work/Sub and ends in
  // work, not above it. ForCreate accepts a missing last name and gives it in capitals (new.xf
  // becomes NEW.XF), but takes the host spelling when the file exists; a missing folder on the way
  // is still an error.
  struct Case {
    const char* path;
    DosResolve mode;
    int error;
    std::string host;
  } cases[] = {
      {"CHEM1.QB", DosResolve::Existing, 0, w + "/Sub/Chem1.qb"},
      {"chem1.QB", DosResolve::Existing, 0, w + "/Sub/Chem1.qb"},
      {".\\CHEM1.QB", DosResolve::Existing, 0, w + "/Sub/Chem1.qb"},
      {"..\\Exams.Ndx", DosResolve::Existing, 0, w + "/EXAMS.NDX"},
      {"C:\\SUB\\CHEM1.QB", DosResolve::Existing, 0, w + "/Sub/Chem1.qb"},
      {"c:/sub/chem1.qb", DosResolve::Existing, 0, w + "/Sub/Chem1.qb"},
      {"\\..\\..\\EXAMS.NDX", DosResolve::Existing, 0, w + "/EXAMS.NDX"},
      {"C:..\\..\\..\\EXAMS.NDX", DosResolve::Existing, 0, w + "/EXAMS.NDX"},
      {"A:TESSALY.DEF", DosResolve::Existing, 0, f + "/TESSALY.DEF"},
      {"A:\\", DosResolve::Existing, 0, f},
      {"A:new.xf", DosResolve::ForCreate, 0, f + "/NEW.XF"},
      {"A:tessaly.def", DosResolve::ForCreate, 0, f + "/TESSALY.DEF"},
      {"A:MISSING.XF", DosResolve::Existing, DOS_FILE_NOT_FOUND, ""},
      {"A:NODIR\\NEW.XF", DosResolve::ForCreate, DOS_FILE_NOT_FOUND, ""},
      {"B:ANY.XF", DosResolve::Existing, DOS_DISK_NOT_READY, ""},
      {"LONGNAME1.XF", DosResolve::ForCreate, DOS_TOO_MANY_FILES, ""},
      {"MY FILE.XF", DosResolve::ForCreate, DOS_TOO_MANY_FILES, ""},
      {"A*.XF", DosResolve::ForCreate, DOS_TOO_MANY_FILES, ""},
  };
  for (const Case& c : cases) {
    std::string host;
    EXPECT_EQ(dos_resolve(c.path, c.mode, host), c.error) << c.path;
    // The host path is compared only on success; after an error its content is left open.
    if (c.error == 0) {
      EXPECT_EQ(host, c.host) << c.path;
    }
  }
}

TEST(Drives, ExactSpellingWinsOverCaseMatch) {
  TempDrive drive;
  drive.write("exam.xf", "lower");
  drive.write("EXAM.XF", "upper");
  drive.write("Exam.Xf", "mixed");
  std::string host;
  ASSERT_EQ(dos_resolve("Exam.Xf", DosResolve::Existing, host), 0);
  EXPECT_EQ(host, drive.host("Exam.Xf"));
  // No file is spelled this way, so all three match by case only. Capitals sort before small
  // letters, which puts EXAM.XF ahead of Exam.Xf and exam.xf.
  ASSERT_EQ(dos_resolve("eXAM.xf", DosResolve::Existing, host), 0);
  EXPECT_EQ(host, drive.host("EXAM.XF")) << "the first in sorted order";
}

TEST(Drives, CurrentDirectoryText) {
  TempDrive drive;
  EXPECT_EQ(dos_current_drive(), 'C');
  EXPECT_EQ(dos_current_dir(), "C:\\") << "an unmapped working directory is the root of C:";
  drive.map_drive('A', "disk");
  std::filesystem::create_directories(drive.host("disk/tests/unit1"));
  std::filesystem::current_path(drive.host("disk"));
  EXPECT_EQ(dos_current_dir(), "A:\\");
  std::filesystem::current_path(drive.host("disk/tests/unit1"));
  EXPECT_EQ(dos_current_dir(), "A:\\TESTS\\UNIT1");
  // Both A: and D: now contain the working directory. A: would give \TESTS\UNIT1, D: the shorter
  // \UNIT1.
  drive.map_drive('D', "disk/tests");
  EXPECT_EQ(dos_current_dir(), "D:\\UNIT1") << "the deepest mapped drive holds the working directory";
}

// A name missing as spelled is looked up among the folder's names, read once
// and kept while the folder is unchanged: this layer's own changes keep them
// current without reading the folder again, a change behind its back is seen.
TEST(Drives, AFolderIsReadOnlyWhenItChanged) {
  TempDrive drive;
  drive.write("Chem1.qb", "x");
  // Closing the new file at once leaves just its folder entry for the lookup to find.
  const auto make = [](const char* name) { return [name] { EXPECT_TRUE(dos_close(dos_create(name))); }; };
  // The cases run in order on one drive and each builds on the files the earlier ones left, so
  // moving or dropping one changes what the later ones find.
  struct Case {
    const char* what;
    std::function<void()> change;
    const char* path;
    DosResolve mode;
    int error;
    const char* host;  // below the drive
    // Folder reads that the lookup alone may cause: 1 for the first lookup and after drive.write
    // went around this layer, 0 where the kept names must do.
    unsigned long reads;
  } cases[] = {
      {"first lookup", [] {}, "CHEM1.QB", DosResolve::Existing, 0, "Chem1.qb", 1},
      {"a new name", [] {}, "NEW.XF", DosResolve::ForCreate, 0, "NEW.XF", 0},
      {"made", make("NEW.XF"), "new.xf", DosResolve::Existing, 0, "NEW.XF", 0},
      {"renamed", [] { EXPECT_TRUE(dos_rename("new.xf", "Old.Xf")); }, "old.xf", DosResolve::Existing, 0, "OLD.XF", 0},
      {"renamed away", [] {}, "NEW.XF", DosResolve::Existing, DOS_FILE_NOT_FOUND, "", 0},
      {"folder made", [] { EXPECT_TRUE(dos_mkdir("Sub")); }, "sub", DosResolve::Existing, 0, "SUB", 0},
      {"deleted", [] { EXPECT_TRUE(dos_delete("OLD.XF")); }, "old.xf", DosResolve::Existing, DOS_FILE_NOT_FOUND, "", 0},
      {"made behind", [&drive] { drive.write("new.xf", "y"); }, "NEW.XF", DosResolve::ForCreate, 0, "new.xf", 1},
      {"folder removed", [] { EXPECT_TRUE(dos_rmdir("SUB")); }, "sub", DosResolve::Existing, DOS_FILE_NOT_FOUND, "", 0},
      {"renamed over", [] { EXPECT_TRUE(dos_rename("CHEM1.QB", "NEW.XF")); }, "NEW.XF", DosResolve::ForCreate, 0,
       "new.xf", 0},
      {"renamed from", [] {}, "chem1.qb", DosResolve::Existing, DOS_FILE_NOT_FOUND, "", 0},
  };
  for (const Case& c : cases) {
    c.change();
    // Taken after the change, so that reads made by the change itself do not count against the
    // lookup.
    const unsigned long before = host_folder_reads();
    std::string host;
    EXPECT_EQ(dos_resolve(c.path, c.mode, host), c.error) << c.what;
    if (c.error == 0) {
      EXPECT_EQ(host, drive.host(c.host)) << c.what;
    }
    EXPECT_EQ(host_folder_reads() - before, c.reads) << c.what;
  }
  // The x written to Chem1.qb has replaced the y in new.xf, and the target kept its own spelling
  // on the host.
  EXPECT_EQ(drive.read("new.xf"), "x");
}
