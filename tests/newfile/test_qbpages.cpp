// A bank read and written in one run: what later opens take over from
// earlier ones never hides a change made to the file between them.
#include <gtest/gtest.h>

#include <fstream>
#include <string>

#include "bankfixture.h"
#include "newfile/qbfree.h"
#include "platform/dosfile.h"

namespace {

class KeptPages : public BankTest {
 protected:
  // Saves questions first..first+count-1 of the given tag, one open each.
  static void fill(const char* name, int count, const std::string& tag) {
    for (int n = 0; n < count; ++n) {
      QbQuestion q;
      add_line(q, 0, tag + " question " + std::to_string(n));
      ASSERT_EQ(save(q, n, 0, name), 0);
      qb_free_question(q);
    }
  }
  // The question's first line, or "none" when it does not load.
  static std::string stem(int number) {
    QbQuestion q;
    const int loaded = load(q, number);
    std::string text = loaded == 1 && q.q != nullptr && q.q[0].lnum > 0 ? q.q[0].l[0] : "none";
    qb_free_question(q);
    return text;
  }
};

TEST_F(KeptPages, ABankReplacedByAnotherOfOtherLengthReadsAsTheNewOne) {
  fill("TEST.QB", 120, "first");
  ASSERT_EQ(stem(110), "first question 110");
  fill("OTHER.QB", 60, "second bank's");
  {
    const std::vector<std::uint8_t> other = bytes("OTHER.QB");
    std::ofstream out("TEST.QB", std::ios::binary | std::ios::trunc);  // no reset: the length tells
    out.write(reinterpret_cast<const char*>(other.data()), static_cast<std::streamsize>(other.size()));
  }
  EXPECT_EQ(stem(55), "second bank's question 55");
  EXPECT_EQ(stem(110), "none");
}

TEST_F(KeptPages, APageLinkCutInPlaceEndsTheChainThere) {
  fill("TEST.QB", 120, "first");
  ASSERT_EQ(stem(110), "first question 110");
  std::vector<std::uint8_t> b = bytes();
  const std::uint32_t page1 = le32(b, le32(b, 8));
  for (int i = 0; i < 4; ++i) b[page1 + static_cast<std::uint32_t>(i)] = 0;
  put_bytes(b);  // the same length: the stamps are reset
  EXPECT_EQ(stem(99), "first question 99");
  EXPECT_EQ(stem(110), "none");
}

}  // namespace
