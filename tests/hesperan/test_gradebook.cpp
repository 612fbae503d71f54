// The gradebook's exact bytes, and reading them back.
#include <gtest/gtest.h>

#include "hesperan/gradebook.h"

namespace {

// Pins the gradebook's text format from both sides. Expected bytes are put together from lines()
// and two shared pieces, the cut-offs and a row of zeros, and compared with what gb_encode gives;
// the reading tests hand encoded or damaged bytes to gb_decode and check its result. A number is
// written with a blank after it and a blank or minus sign before it, so the blanks in the literals
// count.
std::string lines(std::initializer_list<std::string_view> each) {
  std::string out;
  // The parentheses make the first += finish and yield out, so the line end is appended to the
  // same string.
  for (std::string_view line : each) (out += line) += "\r\n";
  return out;
}

const std::string kDefaultCutOffs = lines({" 600 ", " 630 ", " 670 ", " 700 ", " 730 ", " 770 ", " 800 ", " 830 ",
                                           " 870 ", " 900 ", " 930 ", " 970 "});
// Six numbers in zones of 14 columns: five full zones take 70 characters and the last " 0 " adds
// 3, which gives the 73 asserted below.
const std::string kZeros =
    " 0             0             0             0             0             0 ";

// The second student is empty, which shows that blank fields still take lines of their own; the
// double blank in the first name must come through unchanged.
Gradebook two_students() {
  Gradebook book;
  book.students = {{"ADA  LOVELACE", "1815-12"}, {"", ""}};
  return book;
}

// Without students the two " 0 " lines are absent as well, and the cut-offs follow the header
// directly.
TEST(GradebookBytes, NoStudentsIsTitleCountAndCutOffs) {
  EXPECT_EQ(gb_encode(Gradebook{}), lines({"", " 0  0  1  1  4  0  0  0  0  0 "}) + kDefaultCutOffs);
}

// The 28 lines are 2 for title and counts, 6 for each of the two students, 2 zeros and 12
// cut-offs.
TEST(GradebookBytes, TwoStudentsMakeTwentyEightLines) {
  ASSERT_EQ(kZeros.size(), 73u);
  const std::string expected = lines({"", " 2  0  1  1  4  0  0  0  0  0 ",
                                      " 1 ", "ADA  LOVELACE", "1815-12", "", kZeros, "",
                                      " 2 ", "", "", "", kZeros, "",
                                      " 0 ", " 0 "}) +
                               kDefaultCutOffs;
  EXPECT_EQ(gb_encode(two_students()), expected);
}

TEST(GradebookBytes, CountAndCutOffsAsTheRunTimePrintsNumbers) {
  Gradebook book;
  book.students.resize(25);
  book.cutoffs = {-5, 0, 7, 10, 100, 1000, 2000, 3000, 4000, 5000, 6000, 2147483647};
  const std::string bytes = gb_encode(book);
  const std::string header = " 25  0  1  1  4  0  0  0  0  0 ";
  ASSERT_EQ(header.size(), 31u);
  // Offset 2 skips the line end of the empty title; 33 is the header's 31 characters and its own
  // line end.
  EXPECT_EQ(bytes.substr(2, 33), header + "\r\n");
  EXPECT_NE(bytes.find(lines({" 7 ", "", "", "", kZeros, "", " 8 "})), std::string::npos);
  EXPECT_TRUE(bytes.ends_with(lines({" 0 ", " 0 ", "-5 ", " 0 ", " 7 ", " 10 ", " 100 ", " 1000 ", " 2000 ", " 3000 ",
                                     " 4000 ", " 5000 ", " 6000 ", " 2147483647 "})));
}

TEST(GradebookRead, GivesBackWhatWasWritten) {
  Gradebook book = two_students();
  // A negative value also takes the minus sign, which replaces the leading blank, through the
  // round trip.
  book.cutoffs[0] = -5;
  Gradebook read;
  ASSERT_EQ(gb_decode(gb_encode(book), read), GbRead::Ok);
  EXPECT_EQ(read, book);
}

TEST(GradebookRead, DamagedFilesSayWhy) {
  const std::string good = gb_encode(two_students());
  struct Case {
    std::string bytes;
    GbRead expected;
  };
  // Missing lines give Truncated; lines that are present but do not fit give Inconsistent. The
  // last line, " 970 " and its line end, is 7 bytes, so cutting 7 removes exactly one cut-off, and
  // an x in its place turns the first result into the second.
  const Case cases[] = {
      {"", GbRead::Truncated},
      {lines({""}), GbRead::Truncated},
      {lines({"", " 1  0  1 "}), GbRead::Inconsistent},
      {lines({"", " 1001  0  1  1  4  0  0  0  0  0 "}), GbRead::Inconsistent},
      {lines({"", "-1  0  1  1  4  0  0  0  0  0 "}), GbRead::Inconsistent},
      {lines({"", " 1 -1  1  1  4  0  0  0  0  0 "}), GbRead::Inconsistent},
      {lines({"", " 1  0  1  1  4  0  0  0  0  0 ", " 2 "}), GbRead::Inconsistent},
      {lines({"", " 1  0  1  1  4  0  0  0  0  0 ", " 1 ", "NAME"}), GbRead::Truncated},
      {good.substr(0, good.size() - 7), GbRead::Truncated},
      {good.substr(0, good.size() - 7) + "x\r\n", GbRead::Inconsistent},
  };
  for (const Case& c : cases) {
    Gradebook read;
    EXPECT_EQ(gb_decode(c.bytes, read), c.expected) << c.bytes;
  }
  // Every cut of a good file before its last line is a read failure, never a
  // read past its end.
  for (std::size_t n = 0; n + 7 <= good.size(); ++n) {
    // A new book for each cut keeps values from an earlier decode out of this one.
    Gradebook read;
    EXPECT_NE(gb_decode(good.substr(0, n), read), GbRead::Ok) << n;
  }
}

}  // namespace
