// The multi-select exam picker of the disk builder: the files of one
// extension in a directory, each shown by the description that the index of
// the index directory holds for it (Exams.Ndx, or Question.Ndx for ".QB"),
// marked and unmarked with Ins. The marked entries are then handed over one
// at a time. Rows 0-24 and columns 0-79 below (BIOS numbering); the colours
// are the program's (pick_set_colour).
#pragma once

#include <string_view>

#include "index/idx.h"

enum DopenResult { DOPEN_OUT_OF_MEMORY = 0, DOPEN_MARKED = 1, DOPEN_ESCAPED = -1, DOPEN_NO_FILES = -2 };

// Opens the index only to read (a missing or damaged one lists every file by
// its name), runs dopencmd_pick and closes the index. After DOPEN_MARKED the
// caller walks the marked entries with dopencmd_first and dopencmd_next.
int OpenCommand(std::string_view ext, std::string_view dir, std::string_view index_dir, bool help);
int dopencmd_pick(int handle, IdxHdr& hdr, bool exam_list, std::string_view dir, std::string_view ext, bool help);

// The first (next) marked entry: its name and, when shown is not null, the
// text it is shown by (IDX_DESC_TEXT_SIZE bytes); 1, or 0 past the last
// marked entry, when the list is released (a further call gives 0 too).
int dopencmd_first(char (&name)[IDX_NAME_SIZE], char* shown);
int dopencmd_next(char (&name)[IDX_NAME_SIZE], char* shown);

// Entries with a description first, by description; then the others by
// name; without regard to case.
int dopencmd_compare(const IdxDesc& a, const IdxDesc& b);
// Draws entry on window row 0-13: the mark (254) or a blank, then its text.
void dopencmd_draw_row(int row, bool highlighted, const IdxDesc& entry, bool marked);
