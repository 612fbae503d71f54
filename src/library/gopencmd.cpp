// The single-select picker's list and key loop: rows 2-19 hold the frame
// (3, 2)-(18, 32) with a window of 14 rows and the help at column 40.
#include "library/gopencmd.h"

#include <algorithm>
#include <cstring>
#include <string>

#include "library/console.h"
#include "index/idx.h"
#include "alloc/dalloc.h"
#include "library/pickwin.h"
#include "platform/dosfile.h"
#include "platform/dosfind.h"
#include "platform/dosname.h"
#include "platform/keys.h"

namespace {

// Lets the user choose one file of a directory, name a new gradebook or delete a file.
// gopencmd_pick builds the list as a local, puts the creation entry in front when it applies,
// sorts the rest and lets GradebookPicker run the keys on that same list. The answer is gathered
// in zero-terminated buffers and copied out padded with blanks at the end. gopencmd_select and
// gopencmd_edit are the same picker with some arguments fixed.
constexpr const char* SOURCE = "gopencmd";
constexpr PickArea AREA{4, 3, 31, 14};
constexpr const char* CREATE_TEXT = "<Create a New File>";

struct EntryList {
  PickEntry* items = nullptr;
  int count = 0;
  int room = 0;
  bool creation = false;  // entry 0 is the creation entry
};

bool grow(EntryList& list) {
  const int room = list.room + 10;
  void* grown = list.items == nullptr
                    ? dcalloc(static_cast<std::size_t>(room), sizeof(PickEntry), "list", SOURCE, __LINE__)
                    : drealloc(list.items, static_cast<std::size_t>(room) * sizeof(PickEntry), "list", SOURCE, __LINE__);
  if (grown == nullptr) return false;
  list.items = static_cast<PickEntry*>(grown);
  // New entries must start blank: shown falls back on the name when the description is empty, and
  // add_files fills the description for gradebooks only.
  for (int i = list.room; i < room; ++i) list.items[i] = PickEntry{};
  list.room = room;
  return true;
}

void release(EntryList& list) {
  if (list.items != nullptr) dfree(list.items, "list", SOURCE, __LINE__);
  list = EntryList{};
}

const char* shown(const PickEntry& entry) { return entry.description[0] != '\0' ? entry.description : entry.name; }

// Copies text into out, cut to its size and padded with blanks.
void pad(std::span<char> out, const char* text) {
  // The result has no terminator: MATH padded into 9 bytes is the four letters and five blanks.
  const std::size_t n = strnlen(text, out.size());
  std::memcpy(out.data(), text, n);
  std::memset(out.data() + n, ' ', out.size() - n);
}

template <std::size_t N>
void copy_text(char (&field)[N], std::string_view text) {
  // At most N - 1 characters are taken, so the terminator fits: 8 for a name, 25 for a
  // description.
  const std::size_t n = std::min(text.size(), N - 1);
  std::memcpy(field, text.data(), n);
  field[n] = '\0';
}

bool add_files(EntryList& list, std::string_view dir, bool gb, const std::vector<DosFindEntry>& files) {
  for (const DosFindEntry& file : files) {
    if (list.count == list.room && !grow(list)) return false;
    // This reference must be taken after grow, which can move the array.
    PickEntry& entry = list.items[list.count++];
    copy_text(entry.name, std::string_view(file.name).substr(0, file.name.rfind('.')));
    if (gb) read_gb_description(dir, entry.name, entry.description);
  }
  return true;
}

// Insertion sort, stable, behind the creation entry: gradebooks by their
// description, other files by name, both without regard to case.
void sort_entries(EntryList& list, bool gb) {
  const auto key = [gb](const PickEntry& e) { return std::string_view(gb ? e.description : e.name); };
  // Starts at the second entry to be sorted: index 2 behind a creation entry, otherwise 1. The
  // inner loop stops at the same boundary, so the creation entry stays at 0.
  for (int i = (list.creation ? 1 : 0) + 1; i < list.count; ++i) {
    const PickEntry entry = list.items[i];
    int j = i;
    for (; j > (list.creation ? 1 : 0) && idx_compare_folded(key(entry), key(list.items[j - 1])) < 0; --j)
      list.items[j] = list.items[j - 1];
    list.items[j] = entry;
  }
}

void clear_work_area() { con_scroll(1, 2, 0, 19, 79, 0); }
void clear_right(int bottom) { con_scroll(1, 2, 40, bottom, 79, 0); }

// A description typed into the frame (16, 40)-(18, 67); the key that ended it.
int edit_description(char (&description)[PICK_ENTRY_DESC]) {
  static const std::int16_t ends[] = {BIOS_ENTER, BIOS_ESC, 0};
  con_box(16, 40, 18, 67);
  return con_edit_line(17, 41, description, PICK_ENTRY_DESC, PICK_ENTRY_DESC - 1, false, ends, nullptr, nullptr,
                       nullptr);
}

// Runs the keys for one pick. It works on the caller's list without owning it, so the list must
// outlive the picker. The cursor's callbacks capture this, so a picker must not be copied or
// moved: the callbacks would still point to the old object.
class GradebookPicker {
 public:
  GradebookPicker(EntryList& list, std::string_view dir, std::string_view ext, bool remove)
      : list_(list), dir_(dir), ext_(ext), remove_(remove),
        cursor_(AREA, [this](int row, int index, bool hl) { gopencmd_draw_row(row, hl, list_.items[index]); },
                [this](int index) { return shown(list_.items[index]); }) {}

  int run(char (&name)[PICK_ENTRY_NAME], char (&description)[PICK_ENTRY_DESC]) {
    clear_work_area();
    con_box(3, 2, 18, 32);
    cursor_.reset(list_.count);
    bool help = true;
    bool redraw = true;
    for (;;) {
      if (help) draw_help();
      if (redraw) cursor_.draw_all();
      // Both flags last for one pass: the help is drawn again after an abandoned choice, which may
      // have written over it, and the list after a deletion.
      help = redraw = false;
      cursor_.draw_cursor();
      const int key = con_get_key();
      if (cursor_.act(key)) continue;
      if (key == BIOS_ESC) return GOPEN_ESCAPED;
      if (key == BIOS_ENTER) {
        // A list emptied by Del offers nothing to choose.
        if (list_.count == 0) return GOPEN_NO_FILES;
        if (choose(name, description)) return GOPEN_CHOSEN;
        help = true;
      } else if (key == BIOS_DEL) {
        redraw = delete_highlighted();
      }
    }
  }

 private:
  bool on_creation_entry() const { return list_.creation && cursor_.cursor() == 0; }

  void draw_help() const {
    clear_right(19);
    pick_lines(40, {{4, "Use the cursor keys to highlight the"},
                    {5, "file you want to use, then press the"},
                    {6, "<Enter> key."},
                    {8, "Press <Esc> to exit without selecting"},
                    {9, "a file."}});
    if (remove_) pick_lines(40, {{11, "Press <Del> to delete the highlighted"}, {12, "file."}});
    if (list_.creation)
      pick_lines(40, {{14, "Select <Create a New File> to start"},
                      {15, "a new file.  You will be asked to"},
                      {16, "supply a new file name and description."}});
  }

  // True when a file was chosen (or a new one named); false to go on.
  bool choose(char (&name)[PICK_ENTRY_NAME], char (&description)[PICK_ENTRY_DESC]) {
    // The creation entry is kept out of the names the dialog gets: of 4 entries it receives the 3
    // behind entry 0.
    if (on_creation_entry()) return new_file_dialog(name, description, list_.items + 1, list_.count - 1) == 1;
    const PickEntry& entry = list_.items[cursor_.cursor()];
    // Stored before a description is asked for, so the name stays filled when that is abandoned.
    // Callers must go by the result, not by a filled name.
    copy_text(name, entry.name);
    // A picker that may delete insists on a description for a gradebook; a select-only one accepts
    // an empty text. What is typed goes back to the caller and is not put into the list or the
    // file here.
    if (remove_ && dos_same_name(ext_, ".GB") && entry.description[0] == '\0') return ask_description(description);
    copy_text(description, entry.description);
    return true;
  }

  static bool ask_description(char (&description)[PICK_ENTRY_DESC]) {
    clear_right(19);
    pick_lines(40, {{7, "You must enter a description for this"},
                    {8, "file before you use it."},
                    {10, "Press <Enter> when finished"},
                    {12, "            -OR-"},
                    {14, "Press <ESC> to abandon."}});
    description[0] = '\0';
    // Enter on an empty line asks again; Esc is the way out without a text.
    while (description[0] == '\0') {
      if (edit_description(description) == BIOS_ESC) {
        clear_right(19);
        return false;
      }
    }
    return true;
  }

  // True when the file went and the list is to be drawn again.
  bool delete_highlighted() {
    // The creation entry stands for no file, so Del must pass it by.
    if (!remove_ || list_.count == 0 || on_creation_entry()) return false;
    // Row 23 lies outside the work area that is cleared later, so the question is wiped here with
    // 59 blanks, its exact length. It starts in column 11, which puts its < in column 67 and the
    // blinking block at 68 between < and >.
    pick_text(23, 11, "Are you sure you want to delete this file ? (Y/N)       < >");
    pick_blink_block(23, 68);
    const int answer = pick_wait_yes_no();
    pick_text(23, 11, std::string(59, ' ').c_str());
    if (answer != 'Y') return false;
    const int at = cursor_.cursor();
    dos_delete(dir_ + list_.items[at].name + ext_);  // a failure is not reported; the entry goes all the same
    // Closes the gap: deleting entry 2 of 5 moves entries 3 and 4 to 2 and 3. The ranges overlap,
    // which std::copy allows because the target begins before the source.
    std::copy(list_.items + at + 1, list_.items + list_.count, list_.items + at);
    --list_.count;
    cursor_.reset(list_.count);
    return true;
  }

  EntryList& list_;
  std::string dir_;
  std::string ext_;
  bool remove_;
  PickCursor cursor_;
};

}  // namespace

void gopencmd_draw_row(int row, bool highlighted, const PickEntry& entry) {
  if (highlighted) con_set_attr(pick_colours.highlight);
  // One blank, the text padded to 26 characters and the terminator. The fixed width makes a short
  // text cover a longer one drawn in the same row before.
  char text[PICK_ENTRY_DESC + 2];
  text[0] = ' ';
  pad(std::span<char>(text + 1, PICK_ENTRY_DESC), shown(entry));
  text[PICK_ENTRY_DESC + 1] = '\0';
  pick_text(AREA.top + row, 4, text);
  // The normal colour is set only after a highlight, so other rows rely on the caller having set
  // it, as gopencmd_pick does at its start.
  if (highlighted) con_set_attr(pick_colours.normal);
}

void read_gb_description(std::string_view dir, std::string_view name, char (&description)[PICK_ENTRY_DESC]) {
  // Cleared first, so that each failure below leaves an empty description.
  description[0] = '\0';
  const int handle = dos_open(std::string(dir) + std::string(name) + ".GB", DosAccess::Read);
  if (handle < 0) return;
  char bytes[PICK_ENTRY_DESC - 1];
  if (dos_read(handle, bytes, sizeof bytes)) {
    // Counts up to the line end or to 25 bytes: Physics 1 followed by a carriage return gives n =
    // 9.
    std::size_t n = 0;
    while (n < sizeof bytes && bytes[n] != '\r' && bytes[n] != '\n') ++n;
    copy_text(description, std::string_view(bytes, n));
  }
  dos_close(handle);
}

int gopencmd_pick(std::string_view dir, std::span<char, PICK_ENTRY_NAME> name, std::string_view ext,
                  std::span<char, PICK_ENTRY_DESC> description, bool create, bool remove, int colour) {
  const bool gb = dos_same_name(ext, ".GB");
  pick_set_colour(colour);
  con_set_attr(pick_colours.normal);
  EntryList list;
  // Room is needed before the directory is read, because the creation entry goes into items[0].
  if (!grow(list)) return GOPEN_OUT_OF_MEMORY;
  if (gb && create) {
    list.creation = true;
    list.count = 1;
    // Its name stays empty; the row shows this text because shown prefers the description.
    copy_text(list.items[0].description, CREATE_TEXT);
  }
  // Zeroed, so that Esc before any choice gives the caller blanks.
  char chosen_name[PICK_ENTRY_NAME] = {};
  char chosen_desc[PICK_ENTRY_DESC] = {};
  int result;
  const std::vector<DosFindEntry> files = dos_find_all(std::string(dir) + "*" + std::string(ext));
  if (files.empty()) {
    // With no files the key loop is skipped: when a gradebook may be created the dialog opens at
    // once, with no names to compare against, and otherwise the result is GOPEN_NO_FILES.
    result = !list.creation ? GOPEN_NO_FILES
             : new_file_dialog(chosen_name, chosen_desc, nullptr, 0) == 1 ? GOPEN_CHOSEN
                                                                          : GOPEN_ESCAPED;
  } else if (!add_files(list, dir, gb, files)) {
    release(list);
    return GOPEN_OUT_OF_MEMORY;
  } else {
    sort_entries(list, gb);
    result = GradebookPicker(list, dir, ext, remove).run(chosen_name, chosen_desc);
  }
  // With the other results the caller's spans are left untouched.
  if (result == GOPEN_CHOSEN || result == GOPEN_ESCAPED) {
    pad(name, chosen_name);
    pad(description, chosen_desc);
  }
  release(list);
  clear_work_area();
  return result;
}

int gopencmd_select(std::string_view dir, std::string_view ext, std::span<char, PICK_ENTRY_NAME> name, bool create,
                    bool remove, int colour) {
  char description[PICK_ENTRY_DESC];
  return gopencmd_pick(dir, name, ext, description, create, remove, colour);
}

int gopencmd_edit(std::string_view dir, std::span<char, PICK_ENTRY_NAME> name,
                  std::span<char, PICK_ENTRY_DESC> description, std::string_view ext, int colour) {
  // Creating takes effect for .GB alone; with another extension this is a picker with Del but
  // without a creation entry.
  return gopencmd_pick(dir, name, ext, description, true, true, colour);
}
