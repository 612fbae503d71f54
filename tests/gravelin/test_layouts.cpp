// The two plain-text layouts: small fixture texts and the records that an
// import of each saves.
#include <gtest/gtest.h>

#include "gravelin/gravelinrun.h"

namespace {

using Records = std::vector<std::vector<std::string>>;

struct LayoutCase {
  const char* what;
  int layout;
  const char* text;
  const char* keys;  // answers to the correct-letter prompts
  Records records;
};

class Layouts : public GravelinRun, public ::testing::WithParamInterface<LayoutCase> {};

TEST_P(Layouts, SaveTheRecords) {
  const LayoutCase& c = GetParam();
  s.type(c.keys);
  import(c.text, c.layout);
  EXPECT_EQ(saved_bank("BANK"), c.records) << c.what << "\n" << headless_screen_dump();
}

const LayoutCase CASES[] = {
    {"layout 1: heading, key lines before the stem, labels and a range phrase", 1,
     "Multiple choice questions:\r\n"
     "\r\n"
     "Topic: Algebra  Page: 12\r\n"
     "Difficulty: -2 hard\r\n"
     "Correct: b\r\n"
     "1. What is two plus two?\r\n"
     "A) Three\r\n"
     "B) Four\r\n"
     "C) Five\r\n"
     "D) None of the above\r\n"
     "\r\n"
     "\r\n",
     "",
     {{"1 B 2|Algebra||12|A-C", "1:What is two plus two? ", "2:Three ", "3:Four ", "4:Five ", "5:None of the above "}}},
};

INSTANTIATE_TEST_SUITE_P(Gravelin, Layouts, ::testing::ValuesIn(CASES));

}  // namespace
