#include <gtest/gtest.h>

#include <filesystem>

#include "platform/doserror.h"
#include "platform/dosfind.h"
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
  EXPECT_EQ(names("*.XF"), (V{"ALPHA.XF", "Beta.Xf", "zeta.xf"}));
  EXPECT_EQ(names("*.xf"), (V{"ALPHA.XF", "Beta.Xf", "zeta.xf"}));
  EXPECT_EQ(names("V*.TMP"), (V{"V1.TMP", "V22.TMP"}));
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
