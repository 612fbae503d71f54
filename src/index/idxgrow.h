// Result arrays of the index queries: allocated at the first entry and grown
// by 10 entries at a time through the tracked allocation.
#pragma once

#include "alloc/dalloc.h"

template <class T>
struct IdxGrowing {
  T* items = nullptr;
  int count = 0;
  int room = 0;
  const char* first_tag;
  const char* grow_tag;
  const char* file;

  // Appends value; false when the memory cannot be had (the entries so far
  // stay).
  bool push(const T& value, unsigned line) {
    if (count == room) {
      const std::size_t bytes = static_cast<std::size_t>(room + 10) * sizeof(T);
      void* block = items == nullptr ? dmalloc(bytes, first_tag, file, line)
                                     : drealloc(items, bytes, grow_tag, file, line);
      if (block == nullptr) return false;
      items = static_cast<T*>(block);
      room += 10;
    }
    items[count++] = value;
    return true;
  }

  bool contains(const T& value) const {
    for (int k = 0; k < count; ++k) {
      if (items[k] == value) return true;
    }
    return false;
  }

  // Appends value unless it is there already.
  bool push_distinct(const T& value, unsigned line) { return contains(value) || push(value, line); }

  // Hands the array to the caller: the count, and *out (null when empty).
  int give(T** out) {
    *out = items;
    items = nullptr;
    return count;
  }

  void release(unsigned line) {
    if (items != nullptr) dfree(items, first_tag, file, line);
    items = nullptr;
    count = room = 0;
  }
};
