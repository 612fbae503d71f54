// A real terminal for the smoke tests: a tmux server of the test's own runs
// one program in a pane of 80x25 (or fewer rows); keys are sent to it and the pane read back.
// After the program the shell reports its status ("EXIT=n") and the terminal
// modes it was left in ("icanon echo" when they were restored).
#pragma once

#include <unistd.h>

#include <chrono>
#include <cstdio>
#include <cstdlib>
#include <sstream>
#include <string>
#include <thread>

inline bool tmux_installed() { return std::system("command -v tmux >/dev/null 2>&1") == 0; }

class TmuxPane {
  static inline int panes = 0;  // each pane a server of its own

 public:
  // The program runs on the terminal type, in a pane of 80 columns and the
  // rows.
  TmuxPane(const std::string& dir, const std::string& program, const std::string& name,
           const std::string& term = "xterm-256color", int rows = 25)
      : socket_(name + std::to_string(getpid()) + "-" + std::to_string(++panes)) {
    tmux("new-session -d -x 80 -y " + std::to_string(rows) + " -c '" + dir + "' 'TERM=" + term + " " + program +
         "; echo EXIT=$?; stty -a | tr \" ;\" \"\\n\\n\" | grep -x -e icanon -e echo | tr \"\\n\" \" \"; sleep 30'");
  }
  ~TmuxPane() { tmux("kill-server"); }
  TmuxPane(const TmuxPane&) = delete;
  TmuxPane& operator=(const TmuxPane&) = delete;

  std::string tmux(const std::string& args) const { return output_of("tmux -L " + socket_ + " " + args + " 2>/dev/null"); }
  // The pane's text, a line the terminal wrapped joined again.
  std::string pane() const { return tmux("capture-pane -p -J"); }
  void keys(const std::string& k) const { tmux("send-keys " + k); }
  bool wait_for(const std::string& text) const { return wait([&] { return pane().find(text) != std::string::npos; }); }
  // Waits for the text with a finer step, for timing what a program does.
  bool wait_closely(const std::string& text, int seconds) const {
    for (int i = 0; i < seconds * 100; ++i) {
      if (pane().find(text) != std::string::npos) return true;
      std::this_thread::sleep_for(std::chrono::milliseconds(10));
    }
    return false;
  }
  // The process id of the program the pane's shell started; 0 when none.
  long program_pid() const { return std::atol(output_of("pgrep -P " + tmux("display -p '#{pane_pid}'")).c_str()); }
  // The processor time (user and system) a process has used, in seconds.
  static double cpu_seconds(long pid) {
    std::string stat = output_of("cat /proc/" + std::to_string(pid) + "/stat 2>/dev/null");
    const std::size_t end = stat.rfind(')');
    if (end == std::string::npos) return -1;
    std::istringstream fields(stat.substr(end + 2));
    std::string field;
    double ticks = 0;
    for (int n = 3; fields >> field && n <= 15; ++n) {
      if (n >= 14) ticks += std::atof(field.c_str());
    }
    return ticks / static_cast<double>(sysconf(_SC_CLK_TCK));
  }
  bool wait_gone(const std::string& text) const { return wait([&] { return pane().find(text) == std::string::npos; }); }
  // For menus that drop keys typed before they are ready: the key is sent
  // again until the text shows.
  bool press_until(const std::string& key, const std::string& text) const {
    for (int tries = 0; tries < 5 && pane().find(text) == std::string::npos; ++tries) {
      keys(key);
      wait_for(text);
    }
    return wait_for(text);
  }

 private:
  static std::string output_of(const std::string& command) {
    std::string out;
    if (FILE* pipe = popen(command.c_str(), "r")) {
      char buffer[4096];
      for (std::size_t n; (n = fread(buffer, 1, sizeof buffer, pipe)) > 0;) out.append(buffer, n);
      pclose(pipe);
    }
    return out;
  }
  template <class Done>
  static bool wait(Done done) {
    for (int i = 0; i < 100; ++i) {
      if (done()) return true;
      std::this_thread::sleep_for(std::chrono::milliseconds(50));
    }
    return false;
  }
  std::string socket_;
};
