// Saving and loading whole questions: round trips, running out of memory
// and failing writes at every step.
#include <gtest/gtest.h>

#include <random>

#include "bankfixture.h"
#include "alloc/dalloc.h"
#include "newfile/newfile.h"
#include "newfile/qbcheck.h"
#include "newfile/qbfree.h"
#include "newfile/qbsave.h"
#include "platform/faultplan.h"
#include "platform/heap.h"

namespace {

QbQuestion random_question(std::mt19937& rng) {
  QbQuestion q;
  auto pick = [&](int n) { return static_cast<int>(rng() % static_cast<unsigned>(n)); };
  q.QType = static_cast<std::int16_t>(1 + pick(5));
  q.Correct = static_cast<char>('A' + pick(10));
  q.Difficulty = static_cast<std::int16_t>(pick(2000) - 1000);
  for (int i = 0, n = pick(31); i < n; ++i) q.Topic[i] = static_cast<char>('a' + pick(26));
  for (int i = 0, n = pick(13); i < n; ++i) q.Refer[i] = static_cast<char>('A' + pick(26));
  for (int blk = 0; blk < QB_BLOCKS; ++blk) {
    if (pick(3) == 0) continue;
    for (int l = 0, lines = 1 + pick(25); l < lines; ++l) {
      std::string text;
      std::vector<std::uint8_t> attrs;
      for (int c = 0, n = pick(90); c < n; ++c) {
        text.push_back(static_cast<char>(' ' + pick(95)));
        attrs.push_back(pick(4) == 0 ? static_cast<std::uint8_t>(rng()) : 4);  // runs and literals
      }
      add_line(q, blk, text, attrs);
    }
  }
  return q;
}

// What a question reads back as: attribute bit 0 is not kept.
std::string stored_form(const QbQuestion& q) {
  for (int blk = 0; q.q != nullptr && blk < QB_BLOCKS; ++blk)
    for (int i = 0; i < q.q[blk].lnum; ++i)
      for (char* a = q.q[blk].a[i]; a < q.q[blk].a[i] + std::string_view(q.q[blk].l[i]).size(); ++a) *a &= ~1;
  return describe(q);
}

// After an operation run under heap_fail_request(n): whether its failing
// request came during the operation. If it did not, one of n probes fails.
bool failure_came(long n) {
  bool came = true;
  for (long i = 0; i < n && came; ++i) {
    void* probe = dmalloc(1, "probe", "TEST", __LINE__);
    came = probe != nullptr;
    if (probe != nullptr) dfree(probe, "probe", "TEST", __LINE__);
  }
  heap_fail_request(0);
  return came;
}

class SaveLoad : public BankTest {
 protected:
  // Three earlier questions that every failure must leave readable.
  void make_bank() {
    std::mt19937 rng(7);
    for (int i = 0; i < 3; ++i) {
      QbQuestion q = random_question(rng);
      ASSERT_EQ(save(q, -1), QB_SAVED);
      q.number = static_cast<std::int16_t>(i);  // the number given out
      earlier_.push_back(stored_form(q));
      qb_free_question(q);
    }
    base_ = bytes();
  }
  void expect_earlier_intact() {
    for (int i = 0; i < 3; ++i) {
      QbQuestion back;
      ASSERT_EQ(load(back, i), 1);
      EXPECT_EQ(describe(back), earlier_[static_cast<std::size_t>(i)]);
      qb_free_question(back);
    }
  }
  std::vector<std::string> earlier_;
  std::vector<std::uint8_t> base_;
};

TEST_F(SaveLoad, RandomQuestionsRoundTrip) {
  std::mt19937 rng(2024);
  std::vector<std::string> saved;
  for (int i = 0; i < 60; ++i) {
    QbQuestion q = random_question(rng);
    ASSERT_EQ(save(q, -1, i % 2), QB_SAVED);
    q.number = static_cast<std::int16_t>(i / 2);
    saved.push_back(stored_form(q));
    qb_free_question(q);
  }
  const QbFileHeader header = header_of();
  EXPECT_EQ(header.nquest, 30);
  EXPECT_EQ(header.nref, 30);
  for (int i = 0; i < 60; ++i) {
    QbQuestion back;
    ASSERT_EQ(load(back, i / 2, i % 2), 1);
    EXPECT_EQ(describe(back), saved[static_cast<std::size_t>(i)]);
    qb_free_question(back);
  }
  QbQuestion past;
  EXPECT_EQ(load(past, 30), 0);
}

TEST_F(SaveLoad, QuestionWithoutTextIsCounted) {
  QbQuestion empty;
  empty.Topic[0] = 'E';
  ASSERT_EQ(save(empty, -1), QB_SAVED);
  ASSERT_EQ(save(empty, -1), QB_SAVED);
  EXPECT_EQ(header_of().nquest, 2);
  QbQuestion back;
  EXPECT_EQ(load(back, 1), 1);
  EXPECT_EQ(describe(back), "number 1 type 0 correct 0 topic 'E' difficulty 0 refer '' page '' scramble ''\n");
  qb_free_question(back);
}

TEST_F(SaveLoad, OutOfMemoryAtEachAllocation) {
  make_bank();
  std::mt19937 rng(99);
  QbQuestion q = random_question(rng);
  q.number = 3;
  const std::string expected = stored_form(q);
  const std::size_t blocks = heap_blocks_in_use();
  int failures = 0;
  for (long request = 1;; ++request) {
    put_bytes(base_);
    heap_fail_request(request);
    const int result = save(q, -1);
    const bool came = failure_came(request);
    ASSERT_EQ(heap_blocks_in_use(), blocks);
    ASSERT_TRUE(result == QB_SAVED || result == QB_SAVE_NO_MEMORY) << result;
    expect_earlier_intact();
    if (result == QB_SAVED) {  // a packing buffer that was not had only makes a longer record
      QbQuestion back;
      ASSERT_EQ(load(back, 3), 1);
      EXPECT_EQ(describe(back), expected) << "request " << request;
      qb_free_question(back);
    }
    failures += result == QB_SAVE_NO_MEMORY;
    if (!came) break;
  }
  EXPECT_GT(failures, 10);

  // And while loading: a missing header record gives 0, a block that cannot
  // be read stays empty; nothing is left on the heap.
  put_bytes(base_);
  int partial = 0;
  for (long request = 1;; ++request) {
    QbQuestion back;
    heap_fail_request(request);
    const int result = load(back, 2);
    const bool came = failure_came(request);
    const std::string got = describe(back);
    qb_free_question(back);
    ASSERT_EQ(heap_blocks_in_use(), blocks);
    if (!came) {
      EXPECT_EQ(got, earlier_[2]);
      break;
    }
    EXPECT_TRUE(result == 0 || (result == 1 && got != earlier_[2])) << "request " << request;
    partial += result == 1;
  }
  EXPECT_GT(partial, 10);
  EXPECT_EQ(bytes(), base_);
  qb_free_question(q);
}

TEST_F(SaveLoad, FailedWriteAtEachWrite) {
  make_bank();
  std::mt19937 rng(5);
  QbQuestion fresh = random_question(rng);
  QbQuestion rewrite = random_question(rng);
  for (int number : {-1, 1}) {  // a new record, and a rewrite of an existing one
    QbQuestion& q = number < 0 ? fresh : rewrite;
    int write = 1;
    for (;; ++write) {
      put_bytes(base_);
      dos_fault_plan(DosFaultOp::Write, write, 61);
      const int result = save(q, number);
      const bool hit = dos_fault_count(DosFaultOp::Write) >= write;
      dos_fault_clear();
      if (!hit) {
        EXPECT_EQ(result, QB_SAVED);
        break;
      }
      EXPECT_EQ(result, QB_SAVE_WRITE_ERROR) << "write " << write;
      for (int i = 0; i < 3; ++i) {
        if (i == number) continue;  // the record being rewritten may be half new
        QbQuestion back;
        ASSERT_EQ(load(back, i), 1) << "write " << write;
        EXPECT_EQ(describe(back), earlier_[static_cast<std::size_t>(i)]) << "write " << write;
        qb_free_question(back);
      }
    }
    EXPECT_GT(write, 3);  // at the least what is new, then the slot, then the file header
  }
  qb_free_question(fresh);
  qb_free_question(rewrite);
}

// A save that fails at any of its writes, whole or after a part of it, as
// a disk that fills writes what it has room for, leaves a bank that may
// still be added to: nothing in it points past its end. (A link of four
// bytes is taken to go whole or not at all.)
TEST_F(SaveLoad, AFailedSaveLeavesTheBankAddable) {
  make_bank();
  std::mt19937 rng(11);
  QbQuestion fresh = random_question(rng);
  QbQuestion rewrite = random_question(rng);
  for (int number : {-1, 1}) {
    for (std::size_t part : {std::size_t{0}, std::size_t{5}, std::size_t{100}}) {
      for (int write = 1;; ++write) {
        SCOPED_TRACE("number " + std::to_string(number) + ", write " + std::to_string(write) + ", part " + std::to_string(part));
        put_bytes(base_);
        if (part == 0) dos_fault_plan(DosFaultOp::Write, write, 61);
        else dos_fault_plan_part(write, part, 61);
        save(number < 0 ? fresh : rewrite, number);
        const bool hit = dos_fault_count(DosFaultOp::Write) >= write;
        dos_fault_clear();
        QbFileHeader header;
        const int handle = qb_open(header, "TEST.QB", false);
        ASSERT_GE(handle, 0);
        EXPECT_EQ(qb_check_bank(header, handle), QbRead::Ok);
        qb_close(header, handle);
        if (!hit) break;
      }
    }
  }
  qb_free_question(fresh);
  qb_free_question(rewrite);
}

TEST_F(SaveLoad, RetryAfterAFailedHeaderWriteSparesWhatCameBetween) {
  make_bank();
  std::mt19937 rng(9);
  QbQuestion q = random_question(rng);
  // The record is whole at the end of the file (the first write) but the
  // write of its slot fails; a reference record then follows it in the
  // file, and the question is saved again.
  dos_fault_plan(DosFaultOp::Write, 2, 61);
  EXPECT_EQ(save(q, -1), QB_SAVE_WRITE_ERROR);
  dos_fault_clear();
  QbQuestion ref = random_question(rng);
  ASSERT_EQ(save(ref, -1, 1), QB_SAVED);
  ASSERT_EQ(save(q, -1), QB_SAVED);
  q.number = 3;
  ref.number = 0;
  const std::string saved = stored_form(q), saved_ref = stored_form(ref);

  QbQuestion back;
  ASSERT_EQ(load(back, 0, 1), 1);
  EXPECT_EQ(describe(back), saved_ref);
  ASSERT_EQ(load(back, 3), 1);
  EXPECT_EQ(describe(back), saved);
  qb_free_question(back);
  expect_earlier_intact();
  qb_free_question(q);
  qb_free_question(ref);
}

TEST_F(SaveLoad, NumbersWhoseCountWouldOverflowAreRefused) {
  QbQuestion q;
  add_line(q, 0, "x");
  EXPECT_EQ(save(q, 32767), QB_SAVE_WRITE_ERROR);
  EXPECT_EQ(save(q, 32766), QB_SAVED);
  EXPECT_EQ(header_of().nquest, 32767);
  EXPECT_EQ(save(q, -1), QB_SAVE_WRITE_ERROR);
  QbQuestion back;
  EXPECT_EQ(load(back, 32766), 1);
  qb_free_question(back);

  QbQuestion big;
  add_line(big, 0, std::string(20000, 'a'));
  add_line(big, 0, std::string(20000, 'b'));  // 40002 bytes of text in one record
  EXPECT_EQ(save(big, 0), QB_SAVE_NO_MEMORY);
  qb_free_question(big);
  qb_free_question(q);
}

}  // namespace
