/*
 * Checks wildcard searches over a host folder that also holds names DOS could not have. Results
 * come back in upper case and in name order, either all at once or one by one through a DosFind
 * that carries the search from the first call to the next. The last test ties the listing to
 * dos_resolve, so that the entry shown and the file opened are the same.
 */
#include <gtest/gtest.h>

#include <filesystem>

#include "platform/doserror.h"
#include "platform/dosfind.h"
#include "platform/drives.h"
#include "support/tempdrive.h"

namespace {
std::vector<std::string> names(const char* pattern) {
  std::vector<std::string> out;
  for (const DosFindEntry& e : dos_find_all(pattern)) out.push_back(e.name);
  return out;
}
}  // namespace

TEST(DosFind, PatternsCaseOrderAndInvalidNames) {
  TempDrive drive;
  for (const char* n : {"zeta.xf", "ALPHA.XF", "Beta.Xf", "CHEM.QB", "V1.TMP", "V22.TMP", "X.TMP",
                        "long name.xf", "toolongname.xf", "README"}) {
    drive.write(n, "12345");
  }
  std::filesystem::create_directories(drive.host("DIR.XF"));
  using V = std::vector<std::string>;
  // Left out are the name with a space, the one with more than eight characters before the dot,
  // and the folder DIR.XF.
  EXPECT_EQ(names("*.XF"), (V{"ALPHA.XF", "BETA.XF", "ZETA.XF"}));
  EXPECT_EQ(names("*.xf"), (V{"ALPHA.XF", "BETA.XF", "ZETA.XF"}));
  EXPECT_EQ(names("V*.TMP"), (V{"V1.TMP", "V22.TMP"}));
  // "*.*" also matches README, which has no extension.
  EXPECT_EQ(names("*.*").size(), 8u);
  EXPECT_EQ(names("NONE*.XF"), V{});

  DosFind find;
  DosFindEntry e;
  ASSERT_TRUE(dos_find_first("C:\\*.QB", find, e));
  EXPECT_EQ(e.name, "CHEM.QB");
  EXPECT_EQ(e.size, 5);
  EXPECT_NE(e.date, 0);
  EXPECT_FALSE(dos_find_next(find, e));
  EXPECT_EQ(dos_last_error(), DOS_FILE_NOT_FOUND);
  EXPECT_FALSE(dos_find_first("*.GB", find, e));
  EXPECT_EQ(dos_last_error(), DOS_FILE_NOT_FOUND);
  EXPECT_FALSE(dos_find_first("Q:*.GB", find, e));
  EXPECT_EQ(dos_last_error(), DOS_DISK_NOT_READY);
}

// Host files whose names differ only in case are one DOS name, listed once
// with the size of the file that opening the name reaches: the upper-case
// spelling when there is one, else the first in byte order.
TEST(DosFind, OneEntryForNamesThatDifferOnlyInCase) {
  TempDrive drive;
  drive.write("lower.tf", "1");
  drive.write("LOWER.TF", "22");
  drive.write("Mixed.tf", "333");
  drive.write("mixed.TF", "4444");
  const std::vector<DosFindEntry> found = dos_find_all("*.TF");
  ASSERT_EQ(found.size(), 2u);
  EXPECT_EQ(found[0].name, "LOWER.TF");
  EXPECT_EQ(found[0].size, 2);
  EXPECT_EQ(found[1].name, "MIXED.TF");
  // "Mixed.tf" comes before "mixed.TF" because a capital M sorts below a small one in byte order,
  // so the size is 3, not 4.
  EXPECT_EQ(found[1].size, 3);
  std::string host;
  ASSERT_EQ(dos_resolve(found[1].name, DosResolve::Existing, host), 0);
  EXPECT_EQ(host, drive.host("Mixed.tf"));
}
