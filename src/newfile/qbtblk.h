// Reading and writing the text records of a record's chain. A text record
// in memory holds its file bytes: head, text part, packed attribute part and
// a pad byte of 0.
#pragma once

#include <cstdint>

#include "newfile/qbtrwalk.h"

// Each takes the chain of hr as one operation's calls keep it (a new
// QbTrChain for the first of them).
//
// The text record of block blk, read from the chain of the header record hr
// (tag "TR"); null when the chain has none, it cannot be read, or memory
// runs out.
std::uint8_t* qb_read_tr(QbTrChain& chain, const std::uint8_t* hr, int handle, int blk);
// Writes the text record into hr's chain, in place when it is not longer
// than the one it replaces, else at the end of the file; may change hr's
// firsttr. The record is written whole before a link points to it. 1 when
// written; 0 when hr or tr is missing, the handle is -1, or a read of the
// chain or a write fails.
int qb_write_tr(QbTrChain& chain, std::uint8_t* hr, int handle, std::uint8_t* tr);
