/*
 * Releases what a question or a raw record owns and resets the owner, so that a second release
 * finds nothing to free. Both question functions share one block routine and differ in the tags
 * they pass to dfree.
 */
#include "newfile/qbfree.h"

#include "alloc/dalloc.h"

namespace {

const char* const SRC = "QBFREE";

struct Tags {
  const char* line;
  const char* attr;
  const char* lines;
  const char* attrs;
};

constexpr Tags BLOCK_TAGS{"Q->q[blk].l[l]", "Q->q[blk].a[l]", "Q->q[blk].l", "Q->q[blk].a"};
constexpr Tags QUESTION_TAGS{"Q->q[block].l[line]", "Q->q[block].a[line]", "Q->q[block].l", "Q->q[block].a"};

void release_block(QbBlock& b, const Tags& tags) {
  // The lines go first, because the arrays released below hold the only pointers to them here.
  if (b.l != nullptr && b.a != nullptr) {
    for (int i = 0; i < b.lnum; ++i) {
      dfree(b.l[i], tags.line, SRC, __LINE__);
      dfree(b.a[i], tags.attr, SRC, __LINE__);
    }
  }
  // The arrays go by lalloc, not lnum, so a block with room but no lines still gives them up when
  // the whole question is released.
  if (b.lalloc != 0) {
    dfree(b.a, tags.attrs, SRC, __LINE__);
    dfree(b.l, tags.lines, SRC, __LINE__);
  }
  b = QbBlock{};
}

}  // namespace

void qb_free_block(QbQuestion& q, int blk) {
  if (q.q == nullptr || blk < 0 || blk >= QB_BLOCKS || q.q[blk].lnum == 0) return;
  release_block(q.q[blk], BLOCK_TAGS);
}

void qb_free_question(QbQuestion& q) {
  if (q.q != nullptr) {
    for (int blk = 0; blk < QB_BLOCKS; ++blk) release_block(q.q[blk], QUESTION_TAGS);
    dfree(q.q, "Q->q", SRC, __LINE__);
  }
  q = QbQuestion{};
}

void qb_free_raw_record(QbRawRecord& record) {
  if (record.HR != nullptr) dfree(record.HR, "RQ->HR", SRC, __LINE__);
  record.HR = nullptr;
  for (auto*& tr : record.TR) {
    if (tr != nullptr) dfree(tr, "RQ->TR[i]", SRC, __LINE__);
    tr = nullptr;
  }
}
