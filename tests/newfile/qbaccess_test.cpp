// The current question: lines, blocks and header fields.
#include <gtest/gtest.h>

#include <string>

#include "bankfixture.h"
#include "newfile/qbaccess.h"
#include "newfile/qbfields.h"
#include "newfile/qbfree.h"
#include "platform/heap.h"

namespace {

class CurrentQuestion : public BankTest {
 protected:
  void TearDown() override {
    qb_free_question(Q);
    BankTest::TearDown();
  }
  static std::string line(int block, int n) {
    char buffer[200] = {};
    const int len = qb_get_line(block, n, buffer);
    return std::string(buffer, static_cast<std::size_t>(std::min(len, 200)));
  }
};

TEST_F(CurrentQuestion, ClearingKeepsOnlyTheType) {
  qb_set_qtype(QB_TYPE_CHOICE);
  qb_set_topic(std::string_view("Cells\0", 6));
  ASSERT_EQ(qb_add_line(3, "text", "aaaa"), 1);
  qb_clear_question();
  EXPECT_EQ(qb_get_qtype(), QB_TYPE_CHOICE);
  EXPECT_EQ(qb_total_lines(), 0);
  char topic[31];
  EXPECT_EQ(qb_get_topic(topic), 0);
  char correct[2] = {'x', 'x'};
  EXPECT_EQ(qb_get_correct(correct), 1);
  EXPECT_EQ(correct[0], 0);
  char one[1];
  EXPECT_EQ(qb_get_correct(one), 0);
  EXPECT_EQ(heap_blocks_in_use(), 0u);
}

TEST_F(CurrentQuestion, LinesGrowAndExtend) {
  ASSERT_EQ(qb_add_line(1, "abc", "\x04\x04"), 1);  // the shorter length wins
  char attrs[8] = {9, 9, 9, 9, 9, 9, 9, 9};
  EXPECT_EQ(qb_get_attr(1, 1, attrs), 2);
  EXPECT_EQ(std::string(attrs, 3), std::string("\x04\x04\x09", 3));
  EXPECT_EQ(line(1, 1), "ab");
  for (int i = 2; i <= 21; ++i) ASSERT_EQ(qb_add_line(1, "x", "\0"), 1);
  EXPECT_EQ(Q.q[0].lalloc, 30);
  EXPECT_EQ(qb_block_length(1), 21);

  qb_replace_line(2, 5, "fifth", "\1\1\1\1\1");
  EXPECT_EQ(qb_block_length(2), 5);
  EXPECT_EQ(line(2, 1), "");
  EXPECT_EQ(line(2, 5), "fifth");
  qb_replace_line(2, 5, "v", "\2");
  EXPECT_EQ(line(2, 5), "v");
  EXPECT_EQ(qb_get_line(2, 6, attrs), 0);
  qb_replace_line(5, 15, "deep", "\3\3\3\3");  // past the first 10 entries of a new block
  EXPECT_EQ(qb_block_length(5), 15);
  EXPECT_EQ(Q.q[4].lalloc, 24);
  EXPECT_EQ(line(5, 15), "deep");

  const std::string hundred(100, 'h');
  ASSERT_EQ(qb_add_line(3, hundred, std::string(100, '\0')), 1);
  char narrow[80];
  EXPECT_EQ(qb_get_line(3, 1, narrow), 100);
  EXPECT_EQ(std::string(narrow, 80), hundred.substr(0, 80));

  qb_swap_blocks(2, 3);
  EXPECT_EQ(qb_block_length(2), 1);
  qb_clear_block(2);
  EXPECT_EQ(qb_block_length(2), 0);
}

TEST_F(CurrentQuestion, OutOfMemoryLeavesLinesWhole) {
  ASSERT_EQ(qb_add_line(1, "keep", "\2\2\2\2"), 1);
  const std::size_t blocks = heap_blocks_in_use();
  const auto store = [](int n) {
    if (n == 1) qb_replace_line(1, 1, "longer line", "\4\4\4\4\4\4\4\4\4\4\4");
    if (n == 4) qb_replace_line(1, 4, "far", "\6\6\6");
  };
  for (int target : {1, 4}) {
    int failures = 0;
    for (long request = 1;; ++request, ++failures) {
      heap_fail_request(request);
      store(target);
      heap_fail_request(0);
      if (line(1, target) != "keep" && qb_block_length(1) >= target) break;  // enough memory this time
      ASSERT_EQ(line(1, 1), "keep");
      ASSERT_EQ(qb_block_length(1), 1);
      ASSERT_EQ(heap_blocks_in_use(), blocks);
    }
    EXPECT_GE(failures, 2) << "line " << target;
    qb_replace_line(1, 1, "keep", "\2\2\2\2");
  }
}

TEST_F(CurrentQuestion, SettingBlockLinesReleasesTheRest) {
  for (int i = 0; i < 5; ++i) ASSERT_EQ(qb_add_line(4, "old", "\0\0\0"), 1);
  const std::string_view texts[] = {std::string_view("one\0", 4), std::string_view("two\0", 4)};
  const std::string_view attrs[] = {"\1", "\2\2\2"};  // a short attribute string reads as zeros
  qb_set_block_lines(4, 2, texts, attrs);
  EXPECT_EQ(qb_block_length(4), 2);
  EXPECT_EQ(line(4, 2), "two");
  char a[4];
  qb_get_attr(4, 1, a);
  EXPECT_EQ(std::string(a, 3), std::string("\1\0\0", 3));
  qb_clear_question();
  EXPECT_EQ(heap_blocks_in_use(), 0u);
}

TEST_F(CurrentQuestion, HeaderFields) {
  qb_set_correct(std::string_view("  b\0", 4));
  EXPECT_EQ(Q.Correct, 'b');
  qb_set_correct(std::string_view("\0", 1));
  EXPECT_EQ(Q.Correct, 0);

  qb_set_topic(std::string(40, 't'));
  char topic[30];
  EXPECT_EQ(qb_get_topic(topic), 30);
  EXPECT_EQ(std::string(Q.Topic), std::string(30, 't'));

  qb_set_refer("FIG1");
  qb_set_page("p. 12");
  qb_set_scramble_range("A-C");
  char refer[20], page[20], range[3];
  EXPECT_EQ(qb_get_refer(refer), 4);
  EXPECT_EQ(qb_get_page(page), 5);
  EXPECT_EQ(qb_get_scramble_range(range), 3);
  EXPECT_EQ(std::string(range, 3), "A-C");

  struct {
    const char* text;
    int value;
  } const difficulties[] = {{" -3x", -3}, {"+12", 12}, {"\t7", 7}, {"x1", 0}, {"", 0}, {"70000", 4464}, {"-32768", -32768}};
  for (const auto& d : difficulties) {
    qb_set_difficulty(d.text);
    EXPECT_EQ(Q.Difficulty, d.value) << d.text;
  }
  qb_set_difficulty(" -3x");
  char difficulty[5] = {9, 9, 9, 9, 9};
  EXPECT_EQ(qb_get_difficulty(difficulty), 2);
  EXPECT_EQ(std::string(difficulty, 5), std::string("-3\0\0\0", 5));
}

}  // namespace
