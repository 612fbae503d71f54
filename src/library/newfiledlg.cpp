// The new-file dialog of the single-select picker, in the right half of rows
// 2-19: a name of up to 8 characters that no listed file has, then a
// description of up to 25. The file itself is made by the caller.
#include <string>

#include "library/console.h"
#include "library/gopencmd.h"
#include "library/pickwin.h"
#include "platform/dosname.h"
#include "platform/keys.h"

namespace {

constexpr const char* NAME_CHARACTERS = "abcdefghijklmnopqrstuvwxyzABCDEFGHIJKLMNOPQRSTUVWXYZ0123456789~!@#$%^&-_";
constexpr std::int16_t ENDS[] = {BIOS_ENTER, BIOS_ESC, 0};

bool listed(const char* name, const PickEntry* entries, int count) {
  for (int i = 0; i < count; ++i) {
    if (dos_same_name(entries[i].name, name)) return true;
  }
  return false;
}

int abandon(int bottom) {
  con_scroll(1, 2, 40, bottom, 79, 0);
  return 0;
}

// The name until it is new; false when abandoned.
bool edit_name(char (&name)[PICK_ENTRY_NAME], const PickEntry* entries, int count) {
  for (;;) {
    const int key = con_edit_line(8, 63, name, PICK_ENTRY_NAME, PICK_ENTRY_NAME - 1, false, ENDS, nullptr, nullptr,
                                  NAME_CHARACTERS);
    if (key == BIOS_ESC || name[0] == '\0') return false;
    if (!listed(name, entries, count)) return true;
    pick_text(24, 9, "That file name is not unique!  Please press <Enter> to re-type.");
    const bool again = pick_wait_enter_or_esc();
    pick_text(24, 9, std::string(63, ' ').c_str());
    if (!again) return false;
  }
}

}  // namespace

int new_file_dialog(char (&name)[PICK_ENTRY_NAME], char (&description)[PICK_ENTRY_DESC], const PickEntry* entries,
                    int count) {
  con_scroll(1, 2, 40, 19, 79, 0);
  name[0] = description[0] = '\0';
  pick_lines(40, {{3, "In the box below, type the name that"},
                  {4, "you want assigned to the new file,"},
                  {5, "then press <Enter>.  Or press <Esc>"},
                  {6, "to abandon."},
                  {8, "Enter a new file name:"}});
  con_box(7, 62, 9, 72);
  if (!edit_name(name, entries, count)) return abandon(18);
  pick_lines(40, {{11, "Now type a description of the file."},
                  {12, "Press <Enter> after typing the des-"},
                  {13, "cription.  Or press <Esc> to back"},
                  {14, "up."}});
  con_box(16, 40, 18, 67);
  const int key = con_edit_line(17, 41, description, PICK_ENTRY_DESC, PICK_ENTRY_DESC - 1, false, ENDS, nullptr,
                                nullptr, nullptr);
  if (key == BIOS_ENTER && description[0] != '\0') return 1;
  return abandon(19);
}
