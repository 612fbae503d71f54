// The result record's bytes: three lines with CR LF, blanks to 128 bytes.
#include <gtest/gtest.h>

#include "tessaly/resultrecord.h"

namespace {

TEST(ResultRecord, ScoreTexts) {
  struct Case {
    int correct, total;
    const char* text;
  };
  for (const Case& c : {Case{1, 1, " 100 "}, Case{1, 2, " 50 "}, Case{0, 4, " 0 "}, Case{1, 3, " 33.33334 "},
                        Case{2, 3, " 66.66667 "}, Case{1, 499, " .2004008 "}, Case{499, 500, " 99.8 "}})
    EXPECT_EQ(result_score_text(c.correct, c.total), c.text) << c.correct << " of " << c.total;
}

TEST(ResultRecord, ThreeLinesAndBlanks) {
  const std::string record = result_record_encode("Ann Lee", "", " 50 ");
  EXPECT_EQ(record, "Ann Lee\r\n\r\n 50 \r\n" + std::string(128 - 17, ' '));
}

// Name and number are cut to 56 characters each, so the longest score
// still ends inside the record.
TEST(ResultRecord, LongTextsAreCutToFit) {
  const std::string record = result_record_encode(std::string(70, 'N'), std::string(90, '7'), " .2004008 ");
  ASSERT_EQ(record.size(), 128u);
  EXPECT_EQ(record, std::string(56, 'N') + "\r\n" + std::string(56, '7') + "\r\n .2004008 \r\n");
}

}  // namespace
