// Lines and blocks of a question, in two layers: the question-explicit one
// (0-based block and line numbers, plain character sources) and the
// current-question one that works on Q (1-based numbers, descriptors).
#pragma once

#include <cstddef>
#include <span>
#include <string_view>

#include "newfile/qbtypes.h"

// The current question: one per program, zero at start.
extern QbQuestion Q;

// Question-explicit layer. Block numbers outside 0..11 and line numbers
// below 0 find nothing.
int qb_copy_line(const QbQuestion& q, int blk, int line, std::span<char> buffer);
int qb_copy_attr(const QbQuestion& q, int blk, int line, std::span<char> buffer);
int qb_line_count(const QbQuestion& q, int blk);
// Appends a line of n bytes of text and n attribute bytes; 1, or 0 when
// memory ran out (the block is then as it was).
int qb_append_line(QbQuestion& q, int blk, const char* text, const char* attrs, std::size_t n);
// Stores line k, replacing it or extending the block with empty lines up to
// it. When memory runs out the block keeps its lines as they were.
void qb_put_line(QbQuestion& q, int blk, int k, const char* text, const char* attrs, std::size_t n);
void qb_exchange_blocks(QbQuestion& q, int blk1, int blk2);
// Replaces the block's lines by texts.size() lines. A text ends at its first
// zero character or at its end; attribute bytes missing from attrs are 0.
void qb_fill_block(QbQuestion& q, int blk, std::span<const std::string_view> texts,
                   std::span<const std::string_view> attrs);

// The 12 zeroed blocks of a question (tag "Q->q" for the given source file).
QbBlock* qb_alloc_blocks(const char* file, unsigned line);
// Gives the block line arrays of `entries` entries, keeping its lines; a
// block without arrays gets new ones and no lines. False when memory ran out
// or the count does not fit; the block then keeps its lines.
bool qb_size_lines(QbBlock& block, int entries, const char* ltag, const char* atag, const char* file);

// Current-question layer: block 1..12, line from 1.
int qb_get_line(int block, int line, std::span<char> buffer);
int qb_get_attr(int block, int line, std::span<char> buffer);
int qb_block_length(int block);
int qb_total_lines();
int qb_add_line(int block, std::string_view text, std::string_view attrs);
void qb_replace_line(int block, int line, std::string_view text, std::string_view attrs);
void qb_swap_blocks(int block1, int block2);
void qb_set_block_lines(int block, int count, const std::string_view* texts, const std::string_view* attrs);
void qb_clear_block(int block);
void qb_clear_question();
