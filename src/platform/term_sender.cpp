// The thread that sends the screen while the program works. A program that
// writes a message and then copies a large file, or computes for a while,
// makes no keyboard call that would send its screen; this thread sends
// what changed a few hundredths of a second after the change, so that the
// user sees the message while the work runs.
//
// It waits without waking while nothing changes. It draws only through
// scr_refresh, which the program's flow also calls: one sending at a time,
// and under the terminal's lock. Every signal is blocked in it, so that the
// session's handlers run in the program's flow; a handler that gives the
// terminal back first waits for a sending in progress to end.
#include <poll.h>
#include <pthread.h>
#include <signal.h>

#include <atomic>
#include <chrono>
#include <thread>

#include "platform/screen.h"
#include "platform/term_internal.h"

namespace {

// Changes gathered before they are sent: a program that writes all the time
// is sent at most this often, and each change shows within it.
constexpr std::chrono::milliseconds gather_time{20};

std::thread* sender = nullptr;
std::atomic<bool> stopping{false};
std::atomic<bool> sending{false};

void send_changes() {
  while (!stopping.load()) {
    scr_wait_for_change();
    if (stopping.load()) break;
    std::this_thread::sleep_for(gather_time);
    sending.store(true);
    scr_refresh();
    sending.store(false);
  }
}

}  // namespace

void term_sender_start() {
  if (sender != nullptr) return;
  stopping.store(false);
  sigset_t all, before;
  sigfillset(&all);
  pthread_sigmask(SIG_BLOCK, &all, &before);
  sender = new std::thread(send_changes);
  pthread_sigmask(SIG_SETMASK, &before, nullptr);
}

void term_sender_stop() {
  if (sender == nullptr || sender->get_id() == std::this_thread::get_id()) return;
  stopping.store(true);
  scr_wake_waiters();
  sender->join();
  delete sender;
  sender = nullptr;
}

// poll with nothing to watch is a pause that a signal handler may make.
void term_sender_wait_idle() {
  for (int i = 0; i < 100 && sending.load(); ++i) poll(nullptr, 0, 1);
}
