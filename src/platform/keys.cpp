#include "platform/keys.h"

#include <array>
#include <deque>

#include "platform/screen_backend.h"

namespace {

std::deque<int> buffer;   // the BIOS keyboard buffer
std::deque<int> typing;   // the rest of a function-key text being typed
std::array<std::string, 10> fkey_texts;

void fill(KeyNeed need) {
  scr_refresh();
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
  const int code = buffer.front();
  buffer.pop_front();
  if (const std::string* text = text_of(code)) {
    for (char c : *text) typing.push_back(c == 3 ? int{BIOS_ENTER} : static_cast<unsigned char>(c));
    return take_typed();
  }
  return code;
}

}  // namespace

int kbd_wait() {
  if (typing.empty()) fill(KeyNeed::Wait);
  return typing.empty() ? take() : take_typed();
}

bool kbd_hit() {
  if (!typing.empty()) return true;
  fill(KeyNeed::Poll);
  return !buffer.empty();
}

int kbd_poll() { return kbd_hit() ? kbd_wait() : 0; }

void kbd_flush() {
  fill(KeyNeed::None);
  buffer.clear();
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
  typing.clear();
  fkey_texts = {};
}
