#include "platform/keys.h"

#include <array>
#include <deque>

#include "platform/idle.h"
#include "platform/screen_backend.h"

namespace {

std::deque<ArrivedKey> buffer;  // the BIOS keyboard buffer
std::deque<int> typing;         // the rest of a function-key text being typed
std::array<std::string, 10> fkey_texts;
unsigned long last_read = 0;  // the read of the last key the program took

// A program about to wait sees its screen first. A poll does not send it:
// a loop that polls between pieces of work would send a screen a piece,
// and what it writes goes out meanwhile anyway (screen.h).
void fill(KeyNeed need) {
  if (need == KeyNeed::Wait) scr_refresh();
  scr_backend().take_keys(buffer, need);
}

// The function-key text a key types, or nullptr.
const std::string* text_of(int code) {
  if (code < BIOS_F1 || code > BIOS_F10) return nullptr;
  const std::string& text = fkey_texts[code - BIOS_F1];
  return text.empty() ? nullptr : &text;
}

int take_typed() {
  const int code = typing.front();
  typing.pop_front();
  return code;
}

// Takes the next key from the buffer, typing a function key's text in its
// place.
int take() {
  const int code = buffer.front().code;
  last_read = buffer.front().read;
  buffer.pop_front();
  if (const std::string* text = text_of(code)) {
    for (char c : *text) typing.push_back(c == 3 ? int{BIOS_ENTER} : static_cast<unsigned char>(c));
    return take_typed();
  }
  return code;
}

}  // namespace

int kbd_wait() {
  idle_note_work();
  if (typing.empty()) fill(KeyNeed::Wait);
  return typing.empty() ? take() : take_typed();
}

bool kbd_hit() {
  if (!typing.empty()) return true;
  fill(idle_poll() ? KeyNeed::Idle : KeyNeed::Poll);
  return !buffer.empty();
}

int kbd_poll() { return kbd_hit() ? kbd_wait() : 0; }

// Keys that came in one read with the last key taken were sent together
// with it (a paste): they stay. Every other key arrived while the program
// was busy.
void kbd_flush() {
  fill(KeyNeed::None);
  std::erase_if(buffer, [](const ArrivedKey& key) { return key.read != last_read; });
  typing.clear();
}

std::string kbd_key_form(int code) {
  if (code < 256) return std::string(1, static_cast<char>(code));
  return std::string{'\0', static_cast<char>(code - 256)};
}

void kbd_set_fkey_text(int n, std::string_view text) {
  if (n >= 1 && n <= 10) fkey_texts[n - 1] = std::string(text);
}

void kbd_reset() {
  buffer.clear();
  last_read = 0;
  typing.clear();
  fkey_texts = {};
}
