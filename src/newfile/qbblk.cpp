/*
 * Turns a block's lines into one text record and back. Packing joins the lines with line feeds in
 * one buffer while a parallel buffer holds an attribute byte for each text byte, then packs the
 * attributes, puts head, text and attributes together and passes the record to qb_compress_tr.
 * Unpacking expands the record, decodes the attributes and cuts the text at the line feeds, using
 * the same offsets in both strings. A failure on either way releases what was built so far.
 */
#include "newfile/qbblk.h"

#include <algorithm>
#include <cstring>

#include "alloc/dalloc.h"
#include "newfile/qbaccess.h"
#include "newfile/qbcomp.h"
#include "newfile/qblayout.h"

namespace {

const char* const SRC = "QBBLK";
constexpr long PACK_STEP = 100;
constexpr int MAX_LINES = 32767;

// The text part and its parallel attribute string while a block is packed.
struct PackBuffers {
  std::uint8_t* text = nullptr;
  std::uint8_t* attrs = nullptr;
  long size = PACK_STEP;
};

void release_buffers(PackBuffers& b) {
  if (b.text != nullptr) dfree(b.text, "TBuff", SRC, __LINE__);
  if (b.attrs != nullptr) dfree(b.attrs, "ABuff", SRC, __LINE__);
  // The reset makes a second release harmless, which qb_pack_block relies on after grow_buffers
  // has failed.
  b = PackBuffers{};
}

bool grow_buffers(PackBuffers& b) {
  const auto bigger = static_cast<std::size_t>(b.size + PACK_STEP);
  // Both are tried before either result is judged. A successful drealloc replaces the old pointer,
  // a failed one leaves it owned, so the release below frees whichever is live for each buffer.
  auto* text = static_cast<std::uint8_t*>(drealloc(b.text, bigger, "TBuff", SRC, __LINE__));
  auto* attrs = static_cast<std::uint8_t*>(drealloc(b.attrs, bigger, "ABuff", SRC, __LINE__));
  if (text != nullptr && attrs != nullptr) {
    b.text = text;
    b.attrs = attrs;
    b.size += PACK_STEP;
    return true;
  }
  if (text != nullptr) dfree(text, "tt", SRC, __LINE__); else dfree(b.text, "TBuff", SRC, __LINE__);
  if (attrs != nullptr) dfree(attrs, "ta", SRC, __LINE__); else dfree(b.attrs, "ABuff", SRC, __LINE__);
  b = PackBuffers{};
  return false;
}

// Appends every line and its line feed; the text part's length, or -1.
long gather_lines(const QbBlock& block, PackBuffers& b) {
  long s = 0;
  for (int i = 0; i < block.lnum; ++i) {
    const auto n = static_cast<long>(std::strlen(block.l[i]));
    // The length is stored in 16 signed bits, so the limit is tested before anything is copied.
    if (s + n + 1 > QB_TEXT_LIMIT) return -1;
    // One step may not be enough: a first line of 250 characters needs more than 252 bytes, so the
    // size goes from 100 to 200 and then to 300.
    while (n + s + 2 >= b.size)
      if (!grow_buffers(b)) return -1;
    std::memcpy(b.text + s, block.l[i], static_cast<std::size_t>(n));
    std::memcpy(b.attrs + s, block.a[i], static_cast<std::size_t>(n));
    // The last line gets a feed too: "ab" and "c" become 5 bytes. The feed's attribute is 0, which
    // keeps both strings equally long.
    b.text[s + n] = '\n';
    b.attrs[s + n] = 0;
    s += n + 1;
  }
  return s;
}

}  // namespace

std::uint8_t* qb_pack_block(const QbBlock& block, int blk) {
  auto* record = static_cast<std::uint8_t*>(dcalloc(QB_TR_PEEK, 1, "RQ.TR[blk]", SRC, __LINE__));
  PackBuffers b;
  b.text = record == nullptr ? nullptr : static_cast<std::uint8_t*>(dmalloc(PACK_STEP, "TBuff", SRC, __LINE__));
  b.attrs = b.text == nullptr ? nullptr : static_cast<std::uint8_t*>(dmalloc(PACK_STEP, "ABuff", SRC, __LINE__));
  const long tlen = b.attrs == nullptr ? -1 : gather_lines(block, b);
  // A length of 0 means a block without lines; it gives null just like a failure, so the caller
  // cannot tell them apart.
  if (tlen <= 0) {
    release_buffers(b);
    if (record != nullptr) dfree(record, "RQ.TR[blk]", SRC, __LINE__);
    return nullptr;
  }
  // The attributes are packed within their own buffer, and from here only its first alen bytes
  // count.
  const long alen = qb_pack_attrs(b.attrs, tlen);
  const QbTrHead head{static_cast<std::int16_t>(blk), static_cast<std::int16_t>(tlen), static_cast<std::int16_t>(alen), 0};
  auto* grown = static_cast<std::uint8_t*>(drealloc(record, static_cast<std::size_t>(qb_tr_size(head)), "TR", SRC, __LINE__));
  if (grown == nullptr) {
    release_buffers(b);
    // The failed drealloc left the small record owned here, so it is released as well.
    dfree(record, "RQ.TR[blk]", SRC, __LINE__);
    return nullptr;
  }
  qb_encode_tr_head(head, grown);
  std::memcpy(grown + QB_TR_HEAD, b.text, static_cast<std::size_t>(tlen));
  std::memcpy(grown + QB_TR_HEAD + tlen, b.attrs, static_cast<std::size_t>(alen));
  grown[qb_tr_size(head) - 1] = 0;
  release_buffers(b);
  return qb_compress_tr(grown);
}

namespace {

void release_unpacked(QbBlock& block) {
  for (int i = 0; i < block.lnum; ++i) {
    dfree(block.l[i], "QBlk->l[line]", SRC, __LINE__);
    dfree(block.a[i], "QBlk->a[line]", SRC, __LINE__);
  }
  if (block.lalloc != 0) {
    dfree(block.l, "QBlk->l", SRC, __LINE__);
    dfree(block.a, "QBlk->a", SRC, __LINE__);
  }
  block = QbBlock{};
}

// Adds the line of n text bytes at text[pos], with the decoded attribute
// bytes at the same place (0 where the decoded string ends early).
bool add_line(QbBlock& block, const std::uint8_t* text, long pos, long n, const std::uint8_t* attrs, long decoded) {
  // The cap cannot run out: a line uses up at least one byte of text, and the text has at most
  // 32767 bytes.
  if (block.lnum == block.lalloc &&
      !qb_size_lines(block, std::min(block.lalloc + QB_LINE_STEP, MAX_LINES), "QBlk->l", "QBlk->a", SRC))
    return false;
  auto* lt = static_cast<char*>(dmalloc(static_cast<std::size_t>(n + 1), "QBlk->l[line]", SRC, __LINE__));
  auto* la = lt == nullptr ? nullptr : static_cast<char*>(dcalloc(static_cast<std::size_t>(n + 1), 1, "QBlk->a[line]", SRC, __LINE__));
  if (la == nullptr) {
    if (lt != nullptr) dfree(lt, "QBlk->l[line]", SRC, __LINE__);
    return false;
  }
  std::memcpy(lt, text + pos, static_cast<std::size_t>(n));
  lt[n] = 0;
  // With a line of 5 at position 10 and 12 decoded bytes, 2 attributes are copied and the other 3
  // stay 0.
  if (pos < decoded) std::memcpy(la, attrs + pos, static_cast<std::size_t>(std::min(n, decoded - pos)));
  block.l[block.lnum] = lt;
  block.a[block.lnum] = la;
  ++block.lnum;
  return true;
}

bool split_lines(QbBlock& block, const std::uint8_t* text, long tlen, const std::uint8_t* attrs, long decoded) {
  // The arrays are made before the first line, so a record with no text gives a block with arrays
  // and no lines.
  if (!qb_size_lines(block, QB_LINE_STEP, "QBlk->l", "QBlk->a", SRC)) return false;
  for (long pos = 0; pos < tlen;) {
    const auto* feed = static_cast<const std::uint8_t*>(std::memchr(text + pos, '\n', static_cast<std::size_t>(tlen - pos)));
    // A last line without a feed runs to the end of the text.
    const long n = feed == nullptr ? tlen - pos : feed - (text + pos);
    if (!add_line(block, text, pos, n, attrs, decoded)) return false;
    // Stepping over the feed means a closing one adds no empty line: for "ab", feed, "c", feed the
    // positions are 0, 3 and 5, where the loop ends with two lines.
    pos += n + 1;
  }
  return true;
}

}  // namespace

int qb_unpack_block(QbBlock& block, std::uint8_t* tr) {
  tr = qb_expand_tr(tr);
  const QbTrHead head = qb_decode_tr_head(tr);
  // A block that already has arrays is refused before anything is built, so the release after a
  // failed split frees only lines made here.
  if (head.tlen < 0 || head.alen < 0 || block.l != nullptr || block.lalloc != 0) return 0;
  long decoded = 0;
  std::uint8_t* attrs = qb_unpack_attrs(tr + QB_TR_HEAD + head.tlen, head.alen, decoded);
  if (attrs == nullptr) return 0;
  const bool done = split_lines(block, tr + QB_TR_HEAD, head.tlen, attrs, decoded);
  if (!done) release_unpacked(block);
  dfree(attrs, "ABuff", SRC, __LINE__);
  return done ? 1 : 0;
}
