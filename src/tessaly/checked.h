// Arrays indexed as the program's tables are, from a first to a last index.
// An index outside them is run-time error 9 (subscript out of range).
#pragma once

#include <array>
#include <cstddef>

#include "platform/runerror.h"

constexpr int ERROR_SUBSCRIPT = 9;

template <class T, int First, int Last>
class Checked {
 public:
  T& operator()(int i) { return cells_[place(i)]; }
  const T& operator()(int i) const { return cells_[place(i)]; }
  void fill(const T& value) { cells_.fill(value); }

 private:
  static std::size_t place(int i) {
    if (i < First || i > Last) throw RunError(ERROR_SUBSCRIPT);
    return static_cast<std::size_t>(i - First);
  }
  std::array<T, Last - First + 1> cells_{};
};
