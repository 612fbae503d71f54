// The single-select file picker: the files of one extension in a directory,
// gradebooks (".GB") shown by the title on their first line, with an entry
// for a new file that leads to the new-file dialog, and Del to delete the
// highlighted file. The disk builder uses it, select-only, to choose the
// roster. Rows 0-24 and columns 0-79 below (BIOS numbering).
#pragma once

#include <span>
#include <string_view>

constexpr int PICK_ENTRY_NAME = 9;   // 8 characters and the terminator
constexpr int PICK_ENTRY_DESC = 26;  // 25 characters and the terminator

struct PickEntry {
  char name[PICK_ENTRY_NAME] = {};
  char description[PICK_ENTRY_DESC] = {};
};

enum GopenResult { GOPEN_CHOSEN = 1, GOPEN_OUT_OF_MEMORY = -1, GOPEN_NO_FILES = -2, GOPEN_ESCAPED = -3 };

// Lists dir + "*" + ext. On GOPEN_CHOSEN (and GOPEN_ESCAPED) the name comes
// back padded with blanks to the 9 bytes of its span and the description to
// the 26 of its span; a caller cuts the name at its first blank. Sets the
// picker colours from colour.
int gopencmd_pick(std::string_view dir, std::span<char, PICK_ENTRY_NAME> name, std::string_view ext,
                  std::span<char, PICK_ENTRY_DESC> description, bool create, bool remove, int colour);
// The picker with a description of its own, discarded.
int gopencmd_select(std::string_view dir, std::string_view ext, std::span<char, PICK_ENTRY_NAME> name, bool create,
                    bool remove, int colour);
// The picker with creating and deleting allowed.
int gopencmd_edit(std::string_view dir, std::span<char, PICK_ENTRY_NAME> name,
                  std::span<char, PICK_ENTRY_DESC> description, std::string_view ext, int colour);

// The first line of dir + name + ".GB", at most 25 characters; empty when the
// file cannot be opened or is shorter than 25 bytes.
void read_gb_description(std::string_view dir, std::string_view name, char (&description)[PICK_ENTRY_DESC]);
// Draws entry on window row 0-13, highlighted or not.
void gopencmd_draw_row(int row, bool highlighted, const PickEntry& entry);
// Asks for a new file's name (unique among the listed entries) and
// description; 1 when both were entered, 0 when abandoned.
int new_file_dialog(char (&name)[PICK_ENTRY_NAME], char (&description)[PICK_ENTRY_DESC], const PickEntry* listed,
                    int count);
