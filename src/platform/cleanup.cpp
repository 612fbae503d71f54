#include "platform/cleanup.h"

#include <atomic>

namespace {

constexpr int kSlots = 8;

struct Slot {
  std::atomic<void (*)(void*)> fn{nullptr};
  void* context = nullptr;
  std::atomic<unsigned long> order{0};  // when it was registered
};

Slot slots[kSlots];
std::atomic<unsigned long> registrations{0};

// The slot registered last of those still to run; -1 when none is left.
int newest() {
  int found = -1;
  for (int id = 0; id < kSlots; ++id) {
    if (slots[id].fn.load() == nullptr) continue;
    if (found < 0 || slots[id].order.load() > slots[found].order.load()) found = id;
  }
  return found;
}

}  // namespace

int cleanup_register(void (*fn)(void* context), void* context) {
  if (fn == nullptr) return -1;
  for (int id = 0; id < kSlots; ++id) {
    if (slots[id].fn.load() != nullptr) continue;
    slots[id].context = context;
    slots[id].order.store(++registrations);
    slots[id].fn.store(fn);
    return id;
  }
  return -1;
}

void cleanup_unregister(int id) {
  if (id >= 0 && id < kSlots) slots[id].fn.store(nullptr);
}

void cleanup_run_all() {
  // Newest first, whatever slot each took: a file made in a folder is
  // removed before the folder. Taking the function out first makes each
  // clean-up run once, even when a signal arrives while the program itself
  // is running them.
  for (int left = kSlots, id = newest(); left > 0 && id >= 0; --left, id = newest()) {
    if (void (*fn)(void*) = slots[id].fn.exchange(nullptr)) fn(slots[id].context);
  }
}
