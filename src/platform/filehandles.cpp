#include "platform/filehandles.h"

#include <array>

namespace {

// DOS keeps handles 0 to 4 for its standard devices; files start at 5.
constexpr int kFirstHandle = 5;
constexpr int kHandles = 40;
std::array<int, kHandles> fds = [] {
  std::array<int, kHandles> a{};
  a.fill(-1);
  return a;
}();

}  // namespace

int handle_add(int fd) {
  for (int i = kFirstHandle; i < kHandles; ++i) {
    if (fds[i] < 0) {
      fds[i] = fd;
      return i;
    }
  }
  return -1;
}

int handle_fd(int handle) { return (handle >= kFirstHandle && handle < kHandles) ? fds[handle] : -1; }

void handle_remove(int handle) {
  if (handle >= kFirstHandle && handle < kHandles) fds[handle] = -1;
}
