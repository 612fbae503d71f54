// Decoding the terminal's keys into BIOS key codes, by tables.
#include <curses.h>

#include <cstdlib>

#include "platform/cp437.h"
#include "platform/keys.h"
#include "platform/term_internal.h"

namespace {

struct CursesKey {
  int curses;
  int bios;
};

// The keys ncurses decodes from the terminal description.
const CursesKey curses_keys[] = {
    {KEY_F(1), BIOS_F1},   {KEY_F(2), BIOS_F2},     {KEY_F(3), BIOS_F3},       {KEY_F(4), BIOS_F4},
    {KEY_F(5), BIOS_F5},   {KEY_F(6), BIOS_F6},     {KEY_F(7), BIOS_F7},       {KEY_F(8), BIOS_F8},
    {KEY_F(9), BIOS_F9},   {KEY_F(10), BIOS_F10},   {KEY_F(11), BIOS_F11},     {KEY_F(12), BIOS_F12},
    {KEY_HOME, BIOS_HOME}, {KEY_UP, BIOS_UP},       {KEY_PPAGE, BIOS_PGUP},    {KEY_LEFT, BIOS_LEFT},
    {KEY_RIGHT, BIOS_RIGHT}, {KEY_END, BIOS_END},   {KEY_DOWN, BIOS_DOWN},     {KEY_NPAGE, BIOS_PGDN},
    {KEY_IC, BIOS_INS},    {KEY_DC, BIOS_DEL},      {KEY_BACKSPACE, BIOS_BACKSPACE},
    {KEY_ENTER, BIOS_ENTER}, {KEY_BTAB, BIOS_SHIFT_TAB}, {KEY_A1, BIOS_HOME},  {KEY_C1, BIOS_END},
    {KEY_A3, BIOS_PGUP},   {KEY_C3, BIOS_PGDN},
};

struct SequenceKey {
  const char* sequence;
  int bios;
};

// Sequences that terminal descriptions often lack, as xterm, tmux and rxvt
// send them. They are taught to ncurses with codes of their own.
const SequenceKey sequence_keys[] = {
    {"\x1b[1;5D", BIOS_CTRL_LEFT}, {"\x1b[1;5C", BIOS_CTRL_RIGHT}, {"\x1b[1;5H", BIOS_CTRL_HOME},
    {"\x1b[1;5F", BIOS_CTRL_END},  {"\x1b[5D", BIOS_CTRL_LEFT},    {"\x1b[5C", BIOS_CTRL_RIGHT},
    {"\x1bOd", BIOS_CTRL_LEFT},    {"\x1bOc", BIOS_CTRL_RIGHT},    {"\x1b[7^", BIOS_CTRL_HOME},
    {"\x1b[8^", BIOS_CTRL_END},    {"\x1b[1~", BIOS_HOME},         {"\x1b[4~", BIOS_END},
    {"\x1b[7~", BIOS_HOME},        {"\x1b[8~", BIOS_END},          {"\x1b[H", BIOS_HOME},
    {"\x1b[F", BIOS_END},          {"\x1bOH", BIOS_HOME},          {"\x1bOF", BIOS_END},
    {"\x1b[5;5~", BIOS_CTRL_PGUP}, {"\x1b[6;5~", BIOS_CTRL_PGDN},
};

// Extended terminal capabilities for the same keys.
const SequenceKey capability_keys[] = {
    {"kLFT5", BIOS_CTRL_LEFT}, {"kRIT5", BIOS_CTRL_RIGHT}, {"kHOM5", BIOS_CTRL_HOME},
    {"kEND5", BIOS_CTRL_END},  {"kPRV5", BIOS_CTRL_PGUP},  {"kNXT5", BIOS_CTRL_PGDN},
};

// Characters that stand for another key on the PC.
const CursesKey character_keys[] = {
    {'\n', BIOS_ENTER},
    {127, BIOS_BACKSPACE},
};

// Codes given to taught sequences: this base + the BIOS code.
constexpr int taught_base = 0x4000;

int lookup(const CursesKey* begin, const CursesKey* end, int code) {
  for (const CursesKey* key = begin; key != end; ++key) {
    if (key->curses == code) return key->bios;
  }
  return 0;
}

void teach(const char* sequence, int bios) {
  if (sequence != nullptr && sequence != reinterpret_cast<char*>(-1) && sequence[0] == '\x1b') {
    define_key(sequence, taught_base + bios);
  }
}

int decode_function_key(int code) {
  if (code == KEY_RESIZE) {
    term_display_resized();
    return 0;
  }
  if (code > taught_base) return code - taught_base;
  return lookup(std::begin(curses_keys), std::end(curses_keys), code);
}

int decode_character(wint_t ch) {
  if (const int bios = lookup(std::begin(character_keys), std::end(character_keys), static_cast<int>(ch))) {
    return bios;
  }
  if (ch > 0 && ch < 128) return static_cast<int>(ch);
  const int byte = cp437_from_unicode(static_cast<char32_t>(ch));
  return byte > 0 ? byte : 0;
}

}  // namespace

void term_input_start() {
  keypad(stdscr, TRUE);
  meta(stdscr, TRUE);
  for (const SequenceKey& key : sequence_keys) teach(key.sequence, key.bios);
  for (const SequenceKey& key : capability_keys) teach(tigetstr(key.sequence), key.bios);
}

int term_input_read(int timeout_ms) {
  wtimeout(stdscr, timeout_ms);
  wint_t ch = 0;
  switch (wget_wch(stdscr, &ch)) {
    case KEY_CODE_YES:
      return decode_function_key(static_cast<int>(ch));
    case OK:
      return decode_character(ch);
    default:
      return 0;
  }
}
