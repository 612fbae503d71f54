// A real program in a real terminal (tmux): a pane of 80x25 in a folder,
// keys sent to it and its text read back. After the program the shell
// reports its exit status ("EXIT=n") and the terminal modes it was left in.
#pragma once

#include <unistd.h>

#include <chrono>
#include <cstdio>
#include <string>
#include <thread>

inline std::string output_of(const std::string& command) {
  std::string out;
  if (FILE* pipe = popen(command.c_str(), "r")) {
    char buffer[4096];
    for (std::size_t n; (n = fread(buffer, 1, sizeof buffer, pipe)) > 0;) out.append(buffer, n);
    pclose(pipe);
  }
  return out;
}

class Tmux {
 public:
  // environment: assignments put before the program ("DOS_DRIVE_A=/x ").
  Tmux(const std::string& dir, const std::string& program, const std::string& environment = "")
      : socket_("suite" + std::to_string(getpid())) {
    tmux("new-session -d -x 80 -y 25 -c '" + dir + "' '" + environment + "TERM=xterm-256color " + program +
         "; echo EXIT=$?; stty -a | tr \" ;\" \"\\n\\n\" | grep -x -e icanon -e echo | tr \"\\n\" \" \"; sleep 30'");
  }
  ~Tmux() { tmux("kill-server"); }
  Tmux(const Tmux&) = delete;
  Tmux& operator=(const Tmux&) = delete;

  std::string tmux(const std::string& args) const { return output_of("tmux -L " + socket_ + " " + args + " 2>/dev/null"); }
  std::string pane() const { return tmux("capture-pane -p"); }
  void keys(const std::string& k) const { tmux("send-keys " + k); }
  // The process id of the program in the pane (the shell's child).
  std::string program_pid() const {
    const std::string shell = tmux("list-panes -F '#{pane_pid}'");
    return output_of("pgrep -P " + shell.substr(0, shell.find('\n')) + " | head -n 1");
  }
  bool wait_for(const std::string& text) const {
    for (int i = 0; i < 100; ++i) {
      if (pane().find(text) != std::string::npos) return true;
      std::this_thread::sleep_for(std::chrono::milliseconds(50));
    }
    return false;
  }

 private:
  std::string socket_;
};
