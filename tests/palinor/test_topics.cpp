// The TOPICS file and the topic a record's topic line names.
#include <gtest/gtest.h>

#include "palinor/topics.h"
#include "support/tempdrive.h"

namespace {

TEST(Topics, TopicLineGivesANumber) {
  // Halves go to the even neighbour, so 2.5 gives 2 and 3.5 gives 4, while 0.51 rounds up to 1.
  // The upper limit is not simply applied to the rounded value: 100.4 gives 100, but 100.5 gives
  // 0. Parsing stops at the first character it does not take, so "1E2" is 1 and "12abc" is 12.
  struct Case { const char* line; int number; } cases[] = {
      {"3", 3}, {" 2.5", 2}, {"3.5", 4}, {"0", 0}, {"-2", 0}, {"x", 0}, {"", 0},
      {"0.5", 0}, {"0.51", 1}, {"1.4999", 1}, {"100.4", 100}, {"100.5", 0}, {"101", 0},
      {"&H10", 0}, {"1E2", 1}, {"+7", 7}, {"99999999999999999999", 0}, {"12abc", 12},
  };
  for (const Case& c : cases) EXPECT_EQ(legacy_topic_number(c.line), c.number) << c.line;
}

class TopicsFile : public ::testing::Test {
 protected:
  TempDrive drive;
  TopicsTable table;

  // The table belongs to the fixture, so a second call in one test loads over the names that the
  // first call left.
  DosLineResult read(const std::string& bytes) {
    drive.write("TOPICS", bytes);
    DosTextFile file;
    EXPECT_TRUE(file.open_read("TOPICS"));
    return topics_read(file, table);
  }
};

TEST_F(TopicsFile, ItemsNameTheTopics) {
  ASSERT_EQ(read("ALGEBRA, GEOMETRY,TRIG\r\n"), DosLineResult::End);
  EXPECT_TRUE(table.loaded);
  EXPECT_EQ(topics_name(table, "3"), "TRIG");
  EXPECT_EQ(topics_name(table, "2.5"), "GEOMETRY");
  EXPECT_EQ(topics_name(table, "4"), "");
  EXPECT_EQ(topics_name(table, "0"), "");
}

TEST_F(TopicsFile, AHundredItemsAtMost) {
  std::string bytes;
  for (int k = 1; k <= 120; ++k) bytes += "Topic " + std::to_string(k) + "\r\n";
  read(bytes);
  EXPECT_EQ(table.name[100], "Topic 100");
  EXPECT_EQ(topics_name(table, "100"), "Topic 100");
  EXPECT_EQ(table.name[0], "");
}

// A load starts from an empty table, so a file with fewer names never keeps
// the names of another disk.
TEST_F(TopicsFile, ALoadForgetsTheLastOne) {
  read("A,B,C,D\r\n");
  read("E\r\n");
  EXPECT_EQ(table.name[1], "E");
  EXPECT_EQ(table.name[2], "");
  // An empty file clears the names too, and leaves the table marked as not loaded.
  read("");
  EXPECT_FALSE(table.loaded);
  EXPECT_EQ(table.name[1], "");
}

}  // namespace
