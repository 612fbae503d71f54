// Converting a text block to its text record and back.
#pragma once

#include <cstdint>

#include "newfile/qbtypes.h"

// A new text record of the block's lines as block number blk; null when
// memory runs out or the text part would pass 32767 bytes. The block has at
// least one line.
std::uint8_t* qb_pack_block(const QbBlock& block, int blk);
// Fills an empty block with the lines of a text record; 1, or 0 when memory
// runs out (the block is then left empty).
int qb_unpack_block(QbBlock& block, std::uint8_t* tr);
