// The walk along a record's chain of text records, shared by reading,
// writing and unlinking. It reads only heads, and stops wherever the chain
// leaves the file, loops, or runs longer than one record per block.
//
// One operation walks a record's chain once: the chain it read is kept in a
// QbTrChain and changed with each record written or taken out. A chain whose
// walk did not end cleanly (a damaged one, whose end may lead elsewhere once
// the file grows) or one of whose heads a write has overlapped is walked
// again before its next use, as the file then stands.
#pragma once

#include <cstdint>

#include "newfile/qblayout.h"

struct QbTrChain {
  bool current = false;            // the records below are what a walk of the file would read now
  QbRead end = QbRead::Missing;    // how the walk ended: Missing (cleanly), Failed (a read), or the guard's stop
  int count = 0;
  long pos[QB_BLOCKS] = {};
  QbTrHead head[QB_BLOCKS] = {};
};

struct QbTrFind {
  QbRead result = QbRead::Missing;  // Ok: the block's record was found; Failed: a read failed
  int index = -1;                   // the found record's place in the chain
  long pos = 0;                     // the found record
  long prev = 0;                    // the record before it; 0 when it is the first
  long last = 0;                    // not found: the last record reached; 0 for none
  QbTrHead head;                    // the found record's head
  long file_length = 0;
};

// The block's record in the chain from firsttr, walking it first unless the
// chain is current. Once a read of the chain has failed, only the records
// read before are found: the chain is not walked again in that operation.
QbTrFind qb_find_tr(QbTrChain& chain, int handle, std::int32_t firsttr, int blk);
// Points the link of the chain's record index, which lies at before, to pos;
// when before is 0, hr's firsttr in memory. False when the write fails.
bool qb_relink_tr(QbTrChain& chain, std::uint8_t* hr, int handle, int index, long before, long pos);

// Changes of a current chain after the file was changed alike. Each keeps
// the chain current only when its walk ended cleanly.
void qb_chain_wrote(QbTrChain& chain, long pos, long size, int own);  // bytes written, meant for record own (or -1)
void qb_chain_put(QbTrChain& chain, int index, long pos, const QbTrHead& head);  // record index replaced, or appended at count
void qb_chain_remove(QbTrChain& chain, int index);
