// Decoding the terminal's bytes into BIOS key codes. The bytes are read
// here, not by ncurses, so that every common terminal's key sequences are
// known whatever its description says, and an unknown sequence is dropped
// whole instead of arriving as Esc and letters.
#include <poll.h>
#include <unistd.h>

#include <cerrno>
#include <chrono>
#include <cstring>
#include <deque>
#include <stdexcept>
#include <string>

#include "platform/cp437.h"
#include "platform/keys.h"
#include "platform/term_internal.h"

namespace {

struct SequenceKey {
  const char* sequence;  // what follows ESC
  int bios;
};

// The key sequences of xterm, the VT220, the Linux console, tmux, screen and
// rxvt, in both cursor-key modes.
const SequenceKey sequence_keys[] = {
    // The cursor keys, normal and application mode.
    {"[A", BIOS_UP}, {"OA", BIOS_UP}, {"[B", BIOS_DOWN}, {"OB", BIOS_DOWN},
    {"[C", BIOS_RIGHT}, {"OC", BIOS_RIGHT}, {"[D", BIOS_LEFT}, {"OD", BIOS_LEFT},
    // Home and End: xterm, the VT220 and Linux console (and tmux, screen), rxvt.
    {"[H", BIOS_HOME}, {"OH", BIOS_HOME}, {"[1~", BIOS_HOME}, {"[7~", BIOS_HOME},
    {"[F", BIOS_END}, {"OF", BIOS_END}, {"[4~", BIOS_END}, {"[8~", BIOS_END},
    {"[2~", BIOS_INS}, {"[3~", BIOS_DEL}, {"[5~", BIOS_PGUP}, {"[6~", BIOS_PGDN},
    // F1-F4: xterm and the VT100, rxvt, the Linux console (F1-F5).
    {"OP", BIOS_F1}, {"OQ", BIOS_F2}, {"OR", BIOS_F3}, {"OS", BIOS_F4},
    {"[11~", BIOS_F1}, {"[12~", BIOS_F2}, {"[13~", BIOS_F3}, {"[14~", BIOS_F4},
    {"[[A", BIOS_F1}, {"[[B", BIOS_F2}, {"[[C", BIOS_F3}, {"[[D", BIOS_F4}, {"[[E", BIOS_F5},
    {"[15~", BIOS_F5}, {"[17~", BIOS_F6}, {"[18~", BIOS_F7}, {"[19~", BIOS_F8},
    {"[20~", BIOS_F9}, {"[21~", BIOS_F10}, {"[23~", BIOS_F11}, {"[24~", BIOS_F12},
    // Ctrl with the cursor keys: xterm and tmux, older xterm, rxvt.
    {"[1;5D", BIOS_CTRL_LEFT}, {"[1;5C", BIOS_CTRL_RIGHT}, {"[1;5H", BIOS_CTRL_HOME},
    {"[1;5F", BIOS_CTRL_END}, {"[5;5~", BIOS_CTRL_PGUP}, {"[6;5~", BIOS_CTRL_PGDN},
    {"[5D", BIOS_CTRL_LEFT}, {"[5C", BIOS_CTRL_RIGHT},
    {"Od", BIOS_CTRL_LEFT}, {"Oc", BIOS_CTRL_RIGHT}, {"[7^", BIOS_CTRL_HOME},
    {"[8^", BIOS_CTRL_END}, {"[5^", BIOS_CTRL_PGUP}, {"[6^", BIOS_CTRL_PGDN},
    {"[Z", BIOS_SHIFT_TAB}, {"OM", BIOS_ENTER},
};

// Characters that stand for another key on the PC.
struct CharacterKey {
  char32_t ch;
  int bios;
};
const CharacterKey character_keys[] = {
    {'\n', BIOS_ENTER},
    {127, BIOS_BACKSPACE},
};

// The bytes of one key sequence arrive together; a lone Esc is one that
// nothing follows within this time.
constexpr int sequence_wait_ms = 50;
// A sequence longer than this is no key; it is dropped.
constexpr std::size_t longest_sequence = 16;

// A byte of input and the number of the read that brought it.
struct InputByte {
  unsigned char value;
  unsigned long read;
};

int input_fd = -1;
std::deque<InputByte> unread;
unsigned long reads = 0;

// Waits up to timeout_ms (-1: without end) for input, acting on the
// session's events (a resize, a resume) meanwhile. False when none came.
bool wait_for_input(int timeout_ms) {
  const auto end = std::chrono::steady_clock::now() + std::chrono::milliseconds(timeout_ms);
  for (;;) {
    term_session_events();
    int left = -1;
    if (timeout_ms >= 0) {
      const auto now = std::chrono::steady_clock::now();
      left = now >= end ? 0 : static_cast<int>(std::chrono::ceil<std::chrono::milliseconds>(end - now).count());
    }
    pollfd fds[2] = {{input_fd, POLLIN, 0}, {term_wake_fd(), POLLIN, 0}};
    const int n = poll(fds, fds[1].fd >= 0 ? 2 : 1, left);
    if (n < 0 && errno != EINTR) throw std::runtime_error("The terminal cannot be read.");
    if (n > 0 && (fds[0].revents & (POLLIN | POLLHUP | POLLERR))) return true;
    if (n == 0) return false;
  }
}

// The next byte, waiting up to timeout_ms for it. A read takes all that has
// arrived (a paste of a page comes in one).
bool next_byte(int timeout_ms, InputByte& byte) {
  if (unread.empty()) {
    if (!wait_for_input(timeout_ms)) return false;
    unsigned char buffer[4096];
    const ssize_t n = read(input_fd, buffer, sizeof buffer);
    if (n == 0 || (n < 0 && errno != EINTR && errno != EAGAIN)) throw std::runtime_error("The terminal was closed.");
    if (n < 0) return false;
    ++reads;
    for (ssize_t i = 0; i < n; ++i) unread.push_back({buffer[i], reads});
  }
  byte = unread.front();
  unread.pop_front();
  return true;
}

int lookup_sequence(const std::string& sequence) {
  for (const SequenceKey& key : sequence_keys) {
    if (sequence == key.sequence) return key.bios;
  }
  return 0;
}

// After ESC [ or ESC O: parameter bytes, intermediate bytes and one final
// byte; the Linux console's ESC [ [ takes one more byte. The BIOS code of the
// whole sequence, or 0 when it is unknown or broken off (dropped).
int decode_sequence(unsigned char introducer) {
  std::string sequence(1, static_cast<char>(introducer));
  InputByte byte{};
  if (!next_byte(sequence_wait_ms, byte)) return 0;
  if (introducer == '[' && byte.value == '[') {
    sequence += '[';
    if (!next_byte(sequence_wait_ms, byte)) return 0;
  }
  while (byte.value >= 0x20 && byte.value <= 0x3f) {
    if (sequence.size() < longest_sequence) sequence += static_cast<char>(byte.value);
    if (!next_byte(sequence_wait_ms, byte)) return 0;
  }
  if (byte.value < 0x40 || byte.value > 0x7e) {
    unread.push_front(byte);  // not part of a sequence: a key of its own
    return 0;
  }
  sequence += static_cast<char>(byte.value);
  return sequence.size() < longest_sequence ? lookup_sequence(sequence) : 0;
}

int decode_escape() {
  InputByte byte{};
  if (!next_byte(sequence_wait_ms, byte)) return BIOS_ESC;
  if (byte.value == '[' || byte.value == 'O') return decode_sequence(byte.value);
  unread.push_front(byte);  // Esc, and then that key
  return BIOS_ESC;
}

// A character typed as UTF-8; 0 when its bytes are broken.
char32_t decode_utf8(unsigned char lead) {
  int more = 0;
  char32_t ch = 0;
  if ((lead & 0xe0) == 0xc0) {
    more = 1, ch = lead & 0x1f;
  } else if ((lead & 0xf0) == 0xe0) {
    more = 2, ch = lead & 0x0f;
  } else if ((lead & 0xf8) == 0xf0) {
    more = 3, ch = lead & 0x07;
  } else {
    return 0;
  }
  for (; more > 0; --more) {
    InputByte byte{};
    if (!next_byte(sequence_wait_ms, byte)) return 0;
    if ((byte.value & 0xc0) != 0x80) {
      unread.push_front(byte);
      return 0;
    }
    ch = (ch << 6) | (byte.value & 0x3f);
  }
  return ch;
}

int decode_character(char32_t ch) {
  for (const CharacterKey& key : character_keys) {
    if (key.ch == ch) return key.bios;
  }
  if (ch > 0 && ch < 128) return static_cast<int>(ch);
  const int byte = cp437_from_unicode(ch);
  return byte > 0 ? byte : 0;
}

// The key that the next bytes make, 0 when they make none (dropped).
int decode_key(unsigned char byte) {
  if (byte == 0x1b) return decode_escape();
  if (byte < 0x80) return decode_character(byte);
  return decode_character(decode_utf8(byte));
}

}  // namespace

void term_input_start(int fd) {
  input_fd = fd;
  unread.clear();
}

ArrivedKey term_input_read(int timeout_ms) {
  for (;;) {
    InputByte byte{};
    if (!next_byte(timeout_ms, byte)) return {0, 0};
    // A key belongs to the read that brought its first byte.
    if (const int code = decode_key(byte.value)) return {code, byte.read};
  }
}
