#include "platform/cleanup.h"

#include <atomic>

namespace {

constexpr int kSlots = 8;

struct Slot {
  std::atomic<void (*)(void*)> fn{nullptr};
  void* context = nullptr;
};

Slot slots[kSlots];

}  // namespace

int cleanup_register(void (*fn)(void* context), void* context) {
  if (fn == nullptr) return -1;
  for (int id = 0; id < kSlots; ++id) {
    if (slots[id].fn.load() != nullptr) continue;
    slots[id].context = context;
    slots[id].fn.store(fn);
    return id;
  }
  return -1;
}

void cleanup_unregister(int id) {
  if (id >= 0 && id < kSlots) slots[id].fn.store(nullptr);
}

void cleanup_run_all() {
  for (int id = kSlots - 1; id >= 0; --id) {
    // Taking the function out first makes each clean-up run once, even when
    // a signal arrives while the program itself is running them.
    if (void (*fn)(void*) = slots[id].fn.exchange(nullptr)) fn(slots[id].context);
  }
}
