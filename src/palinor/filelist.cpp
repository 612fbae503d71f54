// The list of the drive's older files of one kind: four 18-column cells a
// row from row 6, the current cell in inverse.
#include "palinor/palinor.h"
#include "platform/doserror.h"
#include "platform/runerror.h"
#include "platform/dosfind.h"
#include "platform/keys.h"
#include "platform/rtscreen.h"

namespace {

constexpr int CELLS_PER_ROW = 4;
constexpr int CELL_WIDTH = 18;

std::string padded(const std::string& text, std::size_t width) {
  std::string out = text.substr(0, width);
  out.resize(width, ' ');
  return out;
}

int key_code(const std::string& k) {
  if (k.size() == 2 && k[0] == '\0') return 256 + static_cast<unsigned char>(k[1]);
  return k.empty() ? 0 : static_cast<unsigned char>(k[0]);
}

int last_row(int shown) { return LIST_FIRST_ROW + (shown - 1) / CELLS_PER_ROW; }

}  // namespace

// The base names of the matching files in the order of the listing.
std::vector<std::string> Palinor::ListFiles(const std::string& pattern) {
  DosFind find;
  DosFindEntry entry;
  if (!dos_find_first(pattern, find, entry)) throw RunError(dos_last_error());
  std::vector<std::string> names;
  do {
    names.push_back(entry.name.substr(0, entry.name.find('.')));
  } while (dos_find_next(find, entry));
  return names;
}

// The first `cells` names: the list never covers the rows below its own.
void Palinor::ShowFileCells(const std::vector<std::string>& names, int cells) {
  normal();
  const int shown = std::min(static_cast<int>(names.size()), cells);
  for (int i = 0; i < shown; ++i) ShowCell(names, i, false);
}

void Palinor::ShowCell(const std::vector<std::string>& names, int index, bool current) {
  if (current) inverse();
  put(LIST_FIRST_ROW + index / CELLS_PER_ROW, 1 + CELL_WIDTH * (index % CELLS_PER_ROW),
      padded(names[static_cast<std::size_t>(index)], 8));
  normal();
}

// Moves over the cells shown; true with the name on Enter, false on Esc.
// Either way the list rows are blanked.
bool Palinor::PickFromList(const std::vector<std::string>& names, std::string& name) {
  const int shown = std::min(static_cast<int>(names.size()), LIST_PICK_CELLS);
  int i = 0;
  for (;;) {
    at(1924);
    ShowCell(names, i, true);
    const std::string candidate = padded(names[static_cast<std::size_t>(i)], 8);
    at(1926);
    put(18, 18, padded(candidate, 9));
    at(1928);
    const int k = key_code(rt_inkey_wait());
    int next = i;
    if (k == BIOS_ESC || k == BIOS_ENTER) {
      ShowCell(names, i, false);
      ClearRows(4, last_row(shown));
      name = k == BIOS_ENTER ? candidate : std::string();
      return k == BIOS_ENTER;
    }
    if (k == BIOS_UP && i >= CELLS_PER_ROW) next = i - CELLS_PER_ROW;
    if (k == BIOS_DOWN && i + CELLS_PER_ROW < shown) next = i + CELLS_PER_ROW;
    if (k == BIOS_LEFT && i > 0) next = i - 1;
    if (k == BIOS_RIGHT && i + 1 < shown) next = i + 1;
    if (next != i) ShowCell(names, i, false);
    i = next;
  }
}

void Palinor::NoFilesFound() {
  put(6, 31, std::string("No ") + Kind->extension + " files found");
  BriefPause();
  ClearRows(4, 6);
}
