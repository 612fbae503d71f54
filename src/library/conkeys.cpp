#include <cstring>

#include "library/console.h"
#include "platform/keys.h"

// Only a character (1-255) can be in a set: a key code of 256 or more would
// otherwise be cut to its low byte, and 256 itself would find the terminator.
int con_in_set(int ch, const char* set) {
  if (ch <= 0 || ch > 255 || set == nullptr) return 0;
  return std::strchr(set, ch) != nullptr ? ch : 0;
}

int con_key_in_list(int key, const std::int16_t* list) {
  for (; list != nullptr && *list != 0; ++list) {
    if (*list == key) return key;
  }
  return 0;
}

bool con_key_in_lists(int key, const std::int16_t* l1, const std::int16_t* l2, const std::int16_t* l3) {
  return con_key_in_list(key, l1) || con_key_in_list(key, l2) || con_key_in_list(key, l3);
}

int con_get_key() { return kbd_wait(); }
