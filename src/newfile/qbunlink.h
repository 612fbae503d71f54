// Taking a block's text record out of its record's chain.
#pragma once

#include <cstdint>

#include "newfile/qbtrwalk.h"

// The predecessor's link is rewritten in the file, or hr's firsttr changes in
// memory. A block not in the chain changes nothing. 0 when a read of the
// chain or the write fails.
int qb_unlink_tr(QbTrChain& chain, std::uint8_t* hr, int handle, int blk);
