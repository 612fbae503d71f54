/*
 * Keeps the lines of a question's blocks in memory: reading, appending, replacing, filling,
 * swapping and clearing them. A block holds two parallel arrays, l for texts and a for attribute
 * strings; lnum entries are in use and lalloc are allocated. The 1-based functions at the end
 * subtract 1 and pass Q to the 0-based ones, which do the work on the question they are given.
 * Blocks and arrays are allocated at the first store, and entries from lnum up hold nothing that
 * may be read or freed. New strings are allocated before old ones are released, so running out of
 * memory never leaves half a line.
 */
#include "newfile/qbaccess.h"

#include <algorithm>
#include <cstring>
#include <new>

#include "alloc/dalloc.h"
#include "newfile/qbfields.h"
#include "newfile/qbfree.h"

QbQuestion Q;

namespace {

const char* const SRC = "QBACCESS";
// lnum and lalloc are 16-bit signed, and this is the largest count they hold.
constexpr int MAX_ENTRIES = 32767;

QbBlock* block_of(const QbQuestion& q, int blk) {
  if (q.q == nullptr || blk < 0 || blk >= QB_BLOCKS) return nullptr;
  return &q.q[blk];
}

// The attributes are handed out only when the line exists; on null the caller's pointer is
// unchanged.
const char* line_text(const QbQuestion& q, int blk, int line, const char** attrs) {
  const QbBlock* b = block_of(q, blk);
  if (b == nullptr || b->l == nullptr || b->lalloc == 0 || line < 0 || line >= b->lnum) return nullptr;
  *attrs = b->a[line];
  return b->l[line];
}

char* copy_bytes(const char* source, std::size_t n, const char* tag) {
  // The extra byte holds the closing zero. Attribute bytes may be 0 themselves, so an attribute
  // string's length is always taken from its text, never measured.
  auto* out = static_cast<char*>(dmalloc(n + 1, tag, SRC, __LINE__));
  if (out == nullptr) return nullptr;
  // With n of 0 the source may be null, as the data of an empty view can be, so it is not touched.
  if (n > 0) std::memcpy(out, source, n);
  out[n] = 0;
  return out;
}

// A line is made whole or not at all: its text and its attribute string.
bool make_line(const char* text, const char* attrs, std::size_t n, const char* ltag, const char* atag,
               char*& lout, char*& aout) {
  lout = copy_bytes(text, n, ltag);
  aout = lout == nullptr ? nullptr : copy_bytes(attrs, n, atag);
  if (aout != nullptr) return true;
  // Both outputs are null after a failure, so the caller has nothing to release.
  if (lout != nullptr) dfree(lout, ltag, SRC, __LINE__);
  lout = nullptr;
  return false;
}

bool ensure_blocks(QbQuestion& q) {
  // A question without blocks is valid and reads as empty; the 12 blocks appear when something is
  // first stored.
  if (q.q == nullptr) q.q = qb_alloc_blocks(SRC, __LINE__);
  return q.q != nullptr;
}

std::size_t line_length(std::string_view text, std::string_view attrs) { return std::min(text.size(), attrs.size()); }

}  // namespace

QbBlock* qb_alloc_blocks(const char* file, unsigned line) {
  void* raw = dcalloc(QB_BLOCKS, sizeof(QbBlock), "Q->q", file, line);
  if (raw == nullptr) return nullptr;
  auto* blocks = static_cast<QbBlock*>(raw);
  for (int i = 0; i < QB_BLOCKS; ++i) new (&blocks[i]) QbBlock{};
  return blocks;
}

bool qb_size_lines(QbBlock& b, int entries, const char* ltag, const char* atag, const char* file) {
  // When growing or shrinking, entries must not be below lnum, or lines in use would fall outside
  // the arrays.
  if (entries <= 0 || entries > MAX_ENTRIES) return false;
  const auto bytes = static_cast<std::size_t>(entries) * sizeof(char*);
  if (b.l == nullptr || b.lalloc == 0) {
    auto** l = static_cast<char**>(dcalloc(static_cast<std::size_t>(entries), sizeof(char*), ltag, file, __LINE__));
    auto** a = l == nullptr ? nullptr
                            : static_cast<char**>(dcalloc(static_cast<std::size_t>(entries), sizeof(char*), atag, file, __LINE__));
    // A block must never own one array without the other, so the first is given back when the
    // second fails.
    if (a == nullptr) {
      if (l != nullptr) dfree(l, ltag, file, __LINE__);
      return false;
    }
    b = QbBlock{0, static_cast<std::int16_t>(entries), l, a};
    return true;
  }
  // Entries gained by growing are not zeroed, unlike those of new arrays; they stay out of reach
  // until a line is stored and lnum is raised.
  auto** l = static_cast<char**>(drealloc(b.l, bytes, ltag, file, __LINE__));
  if (l == nullptr) return false;
  b.l = l;  // larger than lalloc says until both have grown: harmless
  auto** a = static_cast<char**>(drealloc(b.a, bytes, atag, file, __LINE__));
  if (a == nullptr) return false;
  b.a = a;
  // lalloc is raised last, so it never promises more than the smaller of the two arrays holds.
  b.lalloc = static_cast<std::int16_t>(entries);
  return true;
}

int qb_copy_line(const QbQuestion& q, int blk, int line, std::span<char> buffer) {
  const char* attrs = nullptr;
  const char* text = line_text(q, blk, line, &attrs);
  if (text == nullptr) return 0;
  // The result is the full length even when the buffer is shorter: a text of 10 in a buffer of 4
  // copies 4 characters, adds no closing zero and returns 10. A missing line returns 0 like an
  // empty one, but leaves the buffer untouched.
  const std::size_t n = std::strlen(text);
  const std::size_t k = std::min(n, buffer.size());
  std::copy(text, text + k, buffer.begin());
  std::fill(buffer.begin() + static_cast<std::ptrdiff_t>(k), buffer.end(), '\0');
  return static_cast<int>(n);
}

int qb_copy_attr(const QbQuestion& q, int blk, int line, std::span<char> buffer) {
  const char* attrs = nullptr;
  const char* text = line_text(q, blk, line, &attrs);
  if (text == nullptr) return 0;
  // The text gives the length, as the attributes may contain zeros. Unlike qb_copy_line, this
  // leaves the rest of the buffer as it was.
  const std::size_t n = std::strlen(text);
  std::copy(attrs, attrs + std::min(n, buffer.size()), buffer.begin());
  return static_cast<int>(n);
}

int qb_line_count(const QbQuestion& q, int blk) {
  const QbBlock* b = block_of(q, blk);
  return b == nullptr || b->l == nullptr ? 0 : b->lnum;
}

int qb_append_line(QbQuestion& q, int blk, const char* text, const char* attrs, std::size_t n) {
  if (blk < 0 || blk >= QB_BLOCKS || !ensure_blocks(q)) return 0;
  QbBlock& b = q.q[blk];
  if (b.lalloc == 0 || b.l == nullptr) {
    if (!qb_size_lines(b, QB_LINE_STEP, "Q->q[blk].l", "Q->q[blk].a", SRC)) return 0;
  } else if (b.lalloc <= b.lnum && !qb_size_lines(b, b.lalloc + QB_LINE_STEP, "Q->q[blk].l", "Q->q[blk].a", SRC)) {
    return 0;
  }
  char* lt = nullptr;
  char* la = nullptr;
  if (!make_line(text, attrs, n, "Q->q[blk].l[Q->q[blk].lnum]", "Q->q[blk].a[Q->q[blk].lnum]", lt, la)) return 0;
  // The pointers are stored only after both strings exist, and lnum rises last, so a failure above
  // leaves the lines unchanged.
  b.l[b.lnum] = lt;
  b.a[b.lnum] = la;
  ++b.lnum;
  return 1;
}

namespace {

void replace_line(QbBlock& b, int k, const char* text, const char* attrs, std::size_t n) {
  char* lt = nullptr;
  char* la = nullptr;
  if (!make_line(text, attrs, n, "Q->q[blk].l[ln]", "Q->q[blk].a[ln]", lt, la)) return;
  // The old strings go after the copies are made, so text and attrs may point into the very line
  // being replaced.
  dfree(b.l[k], "Q->q[blk].l[ln]", SRC, __LINE__);
  dfree(b.a[k], "Q->q[blk].a[ln]", SRC, __LINE__);
  b.l[k] = lt;
  b.a[k] = la;
}

void release_lines(QbBlock& b, int from, int to) {
  for (int i = from; i < to; ++i) {
    dfree(b.l[i], "Q->q[blk].l[ll]", SRC, __LINE__);
    dfree(b.a[i], "Q->q[blk].a[ll]", SRC, __LINE__);
  }
}

// Empty lines from lnum up to k, then the line itself at k; all or nothing.
void extend_block(QbBlock& b, int k, const char* text, const char* attrs, std::size_t n) {
  // With lnum 2 and k 5, empty lines go to 2, 3 and 4, the text to 5, and lnum becomes 6. Until
  // then the new entries lie beyond lnum, so undoing them is just a matter of freeing them.
  for (int i = b.lnum; i < k; ++i) {
    if (!make_line("", "", 0, "Q->q[blk].l[ll]", "Q->q[blk].a[ll]", b.l[i], b.a[i])) {
      release_lines(b, b.lnum, i);
      return;
    }
  }
  if (!make_line(text, attrs, n, "Q->q[blk].l[ln]", "Q->q[blk].a[ln]", b.l[k], b.a[k])) {
    release_lines(b, b.lnum, k);
    return;
  }
  b.lnum = static_cast<std::int16_t>(k + 1);
}

}  // namespace

void qb_put_line(QbQuestion& q, int blk, int k, const char* text, const char* attrs, std::size_t n) {
  if (blk < 0 || blk >= QB_BLOCKS || k < 0 || !ensure_blocks(q)) return;
  QbBlock& b = q.q[blk];
  if (k < b.lnum) {
    replace_line(b, k, text, attrs, n);
    return;
  }
  if (b.l == nullptr || b.a == nullptr || b.lalloc == 0) {
    if (!qb_size_lines(b, QB_LINE_STEP, "Q->q[blk].l", "Q->q[blk].a", SRC)) return;
  }
  // The arrays must reach index k before extend_block writes there; the added step leaves room for
  // further lines.
  if (b.lalloc <= k && !qb_size_lines(b, k + QB_LINE_STEP, "Q->q[blk].l", "Q->q[blk].a", SRC)) return;
  extend_block(b, k, text, attrs, n);
}

void qb_exchange_blocks(QbQuestion& q, int blk1, int blk2) {
  QbBlock* b1 = block_of(q, blk1);
  QbBlock* b2 = block_of(q, blk2);
  // Only the counts and array pointers change places, so no line is copied and no memory is
  // needed.
  if (b1 != nullptr && b2 != nullptr) std::swap(*b1, *b2);
}

namespace {

// Line i of a fill: allocated apart before the old line goes.
bool fill_line(QbBlock& b, int i, int old_lnum, std::string_view text, std::string_view attrs) {
  // The text alone sets the length: extra attribute bytes are cut off, and missing ones stay 0
  // from dcalloc.
  const std::size_t n = text.size();
  auto* lt = static_cast<char*>(dmalloc(n + 1, "Q->q[blk].l[i]", SRC, __LINE__));
  auto* la = lt == nullptr ? nullptr : static_cast<char*>(dcalloc(n + 1, 1, "Q->q[blk].a[i]", SRC, __LINE__));
  if (la == nullptr) {
    if (lt != nullptr) dfree(lt, "Q->q[blk].l[i]", SRC, __LINE__);
    return false;
  }
  std::copy(text.begin(), text.end(), lt);
  lt[n] = 0;
  std::copy_n(attrs.begin(), std::min(n, attrs.size()), la);
  // Past old_lnum the entry holds no line, and its pointers must not be freed.
  if (i < old_lnum) {
    dfree(b.l[i], "Q->q[blk].l[l]", SRC, __LINE__);
    dfree(b.a[i], "Q->q[blk].a[l]", SRC, __LINE__);
  }
  b.l[i] = lt;
  b.a[i] = la;
  return true;
}

void release_old_lines(QbBlock& b, int from, int to) {
  for (int i = from; i < to; ++i) {
    dfree(b.l[i], "Q->q[blk].l[l]", SRC, __LINE__);
    dfree(b.a[i], "Q->q[blk].a[l]", SRC, __LINE__);
  }
}

}  // namespace

void qb_fill_block(QbQuestion& q, int blk, std::span<const std::string_view> texts,
                   std::span<const std::string_view> attrs) {
  if (blk < 0 || blk >= QB_BLOCKS || texts.size() > static_cast<std::size_t>(MAX_ENTRIES) || !ensure_blocks(q)) return;
  QbBlock& b = q.q[blk];
  const int count = static_cast<int>(texts.size());
  // Arrays are only enlarged here. If that fails the old lines all remain; a count of 0 drops the
  // lines but keeps the arrays.
  if (b.lalloc < count && !qb_size_lines(b, count, "Q->q[blk].l", "Q->q[blk].a", SRC)) return;
  const int old_lnum = b.lnum;
  for (int i = 0; i < count; ++i) {
    const std::string_view a = static_cast<std::size_t>(i) < attrs.size() ? attrs[i] : std::string_view{};
    // Old line i is freed once its successor is ready, so a text or attribute view may refer to
    // the old line at its own index or a later one, but not to an earlier one.
    if (!fill_line(b, i, old_lnum, qb_up_to_zero(texts[i]), a)) {
      // The new lines before i stay and the old ones from i on go: with 5 old lines and a failure
      // at index 1, the block ends with one new line.
      release_old_lines(b, i, old_lnum);
      b.lnum = static_cast<std::int16_t>(i);
      return;
    }
  }
  release_old_lines(b, count, old_lnum);
  b.lnum = static_cast<std::int16_t>(count);
}

int qb_get_line(int block, int line, std::span<char> buffer) { return qb_copy_line(Q, block - 1, line - 1, buffer); }

int qb_get_attr(int block, int line, std::span<char> buffer) { return qb_copy_attr(Q, block - 1, line - 1, buffer); }

int qb_block_length(int block) { return qb_line_count(Q, block - 1); }

int qb_total_lines() {
  int total = 0;
  for (int block = 1; block <= QB_BLOCKS; ++block) total += qb_block_length(block);
  return total;
}

int qb_add_line(int block, std::string_view text, std::string_view attrs) {
  // The shorter of the two sets the length, so 10 characters with 7 attributes store a line of 7.
  // qb_set_block_lines differs: there the text decides and attributes are filled up with 0.
  return qb_append_line(Q, block - 1, text.data(), attrs.data(), line_length(text, attrs));
}

void qb_replace_line(int block, int line, std::string_view text, std::string_view attrs) {
  qb_put_line(Q, block - 1, line - 1, text.data(), attrs.data(), line_length(text, attrs));
}

void qb_swap_blocks(int block1, int block2) { qb_exchange_blocks(Q, block1 - 1, block2 - 1); }

void qb_set_block_lines(int block, int count, const std::string_view* texts, const std::string_view* attrs) {
  // A negative count works as 0 and empties the block. Both arrays must hold count views.
  const auto n = static_cast<std::size_t>(std::max(count, 0));
  qb_fill_block(Q, block - 1, std::span<const std::string_view>(texts, n), std::span<const std::string_view>(attrs, n));
}

void qb_clear_block(int block) { qb_free_block(Q, block - 1); }

void qb_clear_question() {
  // The type is put back after the release, so clearing the content does not change what kind of
  // question is being edited.
  const std::int16_t qtype = Q.QType;
  qb_free_question(Q);
  Q.QType = qtype;
}
