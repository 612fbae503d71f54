// Files and a folder removed on every way out: by their owner, and by the
// clean-ups that the terminal's signal handler runs.
#include <gtest/gtest.h>

#include <memory>

#include "platform/cleanup.h"
#include "platform/dosdir.h"
#include "platform/removals.h"
#include "platform/dosfile.h"
#include "platform/tempfile.h"
#include "support/tempdrive.h"

namespace {

TEST(Removals, OnlyWhatWasAddedGoesOnEveryWayOut) {
  TempDrive drive;
  struct Case {
    bool by_signal;   // the signal handler's clean-ups, or the owner's end
    bool stranger;    // a file that was not added
  } cases[] = {{true, false}, {true, true}, {false, false}, {false, true}};
  for (const Case& c : cases) {
    {
      DosRemovals removals;
      ASSERT_TRUE(dos_mkdir("STAGE"));
      ASSERT_TRUE(removals.add_folder("C:\\STAGE"));
      ASSERT_TRUE(removals.add_file("C:\\STAGE\\ROSTER.GB"));
      ASSERT_TRUE(removals.add_file("C:\\STAGE\\NEVER.XF"));  // never made
      drive.write("STAGE/ROSTER.GB", "SMITH, ANN 1234");
      if (c.stranger) drive.write("STAGE/OTHER.TXT", "not ours");
      if (c.by_signal) {
        cleanup_run_all();
        EXPECT_FALSE(drive.exists("STAGE/ROSTER.GB"));
      }
    }
    EXPECT_FALSE(drive.exists("STAGE/ROSTER.GB"));
    EXPECT_EQ(drive.exists("STAGE/OTHER.TXT"), c.stranger);
    EXPECT_EQ(drive.exists("STAGE"), c.stranger) << "a folder with a stranger in it stays";
    std::remove(drive.host("STAGE/OTHER.TXT").c_str());
    std::remove(drive.host("STAGE").c_str());
  }
  DosRemovals none;
  EXPECT_FALSE(none.add_folder("C:\\MISSING"));
  EXPECT_TRUE(none.remove_all());
}

// A temporary file goes by a signal, by a failure and at its owner's end,
// and stays only once it has taken the old file's place.
TEST(TempFiles, GoOnEveryWayOutUnlessTheyTookTheirPlace) {
  TempDrive drive;
  enum class End { Signal, Remove, Owner, Replace };
  for (End end : {End::Signal, End::Remove, End::Owner, End::Replace}) {
    drive.write("CLASS.GB", "OLD");
    {
      DosTempFile temp;
      ASSERT_TRUE(temp.hold("CLASS.$00"));
      drive.write("CLASS.$00", "NEW");
      if (end == End::Signal) cleanup_run_all();
      if (end == End::Remove) temp.remove();
      if (end == End::Replace) {
        ASSERT_TRUE(temp.replace("CLASS.GB"));
      }
      EXPECT_EQ(temp.held(), end == End::Owner || end == End::Signal);
      if (end != End::Owner) {
        EXPECT_FALSE(drive.exists("CLASS.$00"));
      }
      cleanup_run_all();  // a later signal keeps the file that took its place
    }
    EXPECT_FALSE(drive.exists("CLASS.$00"));
    EXPECT_EQ(drive.read("CLASS.GB"), end == End::Replace ? "NEW" : "OLD");
  }
}

// A file held in a folder goes before the folder, also when it was given
// a clean-up place that an earlier one had left.
TEST(TempFiles, GoBeforeTheFolderTheyAreIn) {
  TempDrive drive;
  ASSERT_TRUE(dos_mkdir("STAGE"));
  auto before = std::make_unique<DosTempFile>();  // takes a place, then leaves it
  DosRemovals stage;
  ASSERT_TRUE(stage.add_folder("C:\\STAGE"));
  before.reset();
  DosTempFile temp;
  ASSERT_TRUE(temp.hold("C:\\STAGE\\TDEF0000.TMP"));
  drive.write("STAGE/TDEF0000.TMP", "half a file");
  cleanup_run_all();
  EXPECT_FALSE(drive.exists("STAGE/TDEF0000.TMP"));
  EXPECT_FALSE(drive.exists("STAGE"));
}

}  // namespace
