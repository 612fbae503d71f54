// The exam picker: lists the exam files (.XF) of the current directory by the
// descriptions that Exams.Ndx holds for them (or by name), and lets the
// student choose one in a framed window of 9 rows on rows 12-24.
#pragma once

#include <span>

#include "index/idx.h"

constexpr int PICK_NAME_CHARS = 9;
constexpr int PICK_DESC_CHARS = 26;

enum PickResult { PICK_OUT_OF_MEMORY = 0, PICK_CHOSEN = 1, PICK_ESCAPED = -1, PICK_NO_FILES = -2 };

// Sets the attributes from the background colour (normal b*16+7, bar 0x70),
// opens ".\Exams.Ndx" to read only, and runs pick_list. On PICK_CHOSEN the
// name holds the file name without extension and the description the
// entry's description (or its name), both padded with blanks to the length
// of their span; on PICK_ESCAPED both hold only blanks; otherwise they are
// not written.
int pick_exam(std::span<char> name, std::span<char> description, int background);
// The same on an index handle (or -1) with its header; the index is closed
// on every way out.
int pick_list(int handle, IdxHdr& hdr, std::span<char> name, std::span<char> description);
// The order of the shown descriptions, case-insensitive.
int pick_compare(const IdxDesc& a, const IdxDesc& b);
// Draws entry e on window row 0-8, highlighted or not.
void pick_draw_row(int row, bool highlighted, const IdxDesc& entry);
